/*
 * Runs the pick-stage tests through a real view: Click turns a world point into a press and a
 * release, the stage under test picks and builds, and the routine registered for the kind notes
 * what it saw in the static Calls list. AddPickStage swaps in the recording routine unless a test
 * routine is already there. SetUp replaces the base fixture's view, key source and current tool,
 * and TearDown puts them back before the base fixture ends.
 */
#include "PickStageTest.h"

#include "core/KindIds.h"
#include "core/MyException.h"
#include "document/KorvalineDoc.h"
#include "kinds/ToolPicks.h"
#include "objects/ActiveDrawing.h"
#include "objects/DrawingBase.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"
#include "platform/KeyState.h"
#include "platform/StringIds.h"

namespace viewtest {

// Static because the key source is a plain function, which has no fixture object to ask; SetUp
// empties it so no key stays held from one test to the next.
std::set<int> PickStageTest::s_held;

namespace {

bool HeldInTest(int virtualKey) { return PickStageTest::s_held.count(virtualKey) != 0; }

CMyObj* NewPointInDrawing(const Ccmplx& at)
{
    CDrawingBase* doc = GetActiveDrawing();
    CMyObj* point = CreateObjectOfKind(kPoint, &at, 0);
    point->m_doc = doc;
    doc->AddObject(point);
    return point;
}

} // namespace

std::vector<BuildCall>& PickStageTest::Calls()
{
    static std::vector<BuildCall> calls;
    return calls;
}

// A stage with a pick list supplies all picks itself; otherwise one pick is read from each stage
// until the lookup gives null. List numbers are taken as they are, while m_pointNumber counts from
// 1, so a 2 there is recorded as 1.
CMyObj* RecordingBuild(int kind, const Ccmplx* p, int flags)
{
    BuildCall call;
    call.kind = kind;
    call.point = *p;
    call.flags = flags;
    CStagePicks* stage = GetCurrentStagePicks();
    if (stage != nullptr && !stage->m_pickList.IsEmpty()) {
        call.picks = ObjectListToVector(stage->m_pickList);
        for (int i = 0; i < stage->m_pickPoints.GetCount(); ++i)
            call.pointNumbers.push_back(stage->m_pickPoints[i]);
    } else {
        for (int i = 0; CStagePicks* picks = GetCurrentToolStagePicks(i); ++i) {
            call.picks.push_back(picks->m_object);
            call.pointNumbers.push_back(picks->m_pointNumber - 1);
        }
    }
    if (CToolPicks* tool = GetCurrentToolPicks())
        call.stageCount = tool->GetStageCount();
    PickStageTest::Calls().push_back(call);
    return NewPointInDrawing(*p);
}

CMyObj* ThrowingBuild(int /*kind*/, const Ccmplx* p, int /*flags*/)
{
    CStagePicks* stage = GetCurrentStagePicks();
    CMyObj* master = nullptr;
    if (stage != nullptr && !stage->m_pickList.IsEmpty())
        master = stage->m_pickList.GetHead();
    else if (CStagePicks* first = GetCurrentToolStagePicks(0))
        master = first->m_object;
    // A part of the construction is in place when it fails: a member built
    // on the pick, in a scheme founded for it, and a free helper point.
    CMyObj* built = NewPointInDrawing(*p);
    // Without a pick there is no scheme, and just the two free points are left behind at the
    // throw.
    if (master != nullptr) {
        auto* scheme = new CScheme(master);
        scheme->AddMember(master, built, kMiddle, nullptr);
        GetActiveDrawing()->AddScheme(scheme);
    }
    NewPointInDrawing(*p + Ccmplx(1, 1));
    throw CMyException(kPointAlreadyDependentText);
}

void PickView::ChooseCandidate(int /*x*/, int /*y*/, CObList& candidates, CVec<int>& /*parts*/)
{
    ++m_menus;
    // With m_choice at -1 this is just a start value: the loop replaces it by the index of the
    // first candidate that is not the axes, and it stays -1 if there is none. Skipped axes still
    // count, so axes followed by a segment give 1.
    s_chosenCandidate = m_choice == kClosedWithoutChoice ? -1 : m_choice;
    if (m_choice != -1)
        return;
    int i = 0;
    for (CMyObj* obj : ObjectListToVector(candidates)) {
        if (obj->m_kind != kAxes) {
            s_chosenCandidate = i;
            return;
        }
        ++i;
    }
}

void PickStageTest::SetUp()
{
    DrawingViewTest::SetUp();
    m_doc->RemoveView(&m_view);
    m_doc->AddView(&m_pickView);
    m_pickView.SetClientSize(260, 240);
    s_held.clear();
    Calls().clear();
    SetKeyStateSource(&HeldInTest);
    s_currentTool = &m_tool;
}

void PickStageTest::TearDown()
{
    s_currentTool = nullptr;
    SetKeyStateSource(nullptr);
    m_doc->RemoveView(&m_pickView);
    m_doc->AddView(&m_view);
    // Newest first, so that a kind replaced twice ends with its first routine: saved as original,
    // then recording, it gets recording back and then the original.
    for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it)
        RegisterBuildFunction(it->first, it->second);
    DrawingViewTest::TearDown();
}

void PickStageTest::UseBuild(int kind, BuildFunction routine)
{
    // The lookup must come before the registration, or the replacement would be saved as the
    // previous routine.
    m_saved.emplace_back(kind, LookupBuildFunction(kind));
    RegisterBuildFunction(kind, routine);
}

CToolStagePickEx* PickStageTest::AddPickStage(int type, std::vector<int> kinds, int buildKind, int mode)
{
    CVec<int> accepted;
    for (int kind : kinds)
        accepted.Add(kind);
    auto* stage = static_cast<CToolStagePickEx*>(m_tool.AddStage(type, &accepted));
    stage->m_kind = buildKind;
    stage->m_cursor = 226;
    stage->m_point = 1;
    stage->m_flags = mode;
    if (buildKind != 0) {
        // A ThrowingBuild set by UseBuild beforehand is kept, and no test routine is saved over
        // itself.
        if (LookupBuildFunction(buildKind) != &RecordingBuild && LookupBuildFunction(buildKind) != &ThrowingBuild)
            UseBuild(buildKind, &RecordingBuild);
        stage->m_build = LookupBuildFunction(buildKind);
    }
    return stage;
}

void PickStageTest::Click(const Ccmplx& at, UINT flags)
{
    const CPoint pixel = SheetPixel(at);
    // False when the test already holds Ctrl, so that the release below does not let go of a key
    // the test still wants down.
    const bool ctrl = (flags & kMouseCtrl) != 0 && s_held.count(kVirtualKeyControl) == 0;
    if (ctrl)
        Hold(kVirtualKeyControl);
    m_pickView.OnLButtonDown(flags, pixel);
    m_pickView.OnLButtonUp(flags, pixel);
    if (ctrl)
        Release(kVirtualKeyControl);
}

std::vector<CMyObj*> PickStageTest::Objects() const { return ObjectListToVector(m_doc->m_objects); }

} // namespace viewtest
