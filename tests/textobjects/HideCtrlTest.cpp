// Hide controls: clicks on the button of a control in a real view, the hide
// commands that put objects into controls, removing and absorbing, the
// record and program text of controls, and old drawings whose hidden
// objects go into one control.
#include <gtest/gtest.h>

#include <filesystem>

#include "TestSupport.h"
#include "TextViewFixture.h"
#include "core/KindIds.h"
#include "document/DocumentFiles.h"
#include "document/KorvalineDoc.h"
#include "objects/DepData.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"
#include "platform/Archive.h"
#include "platform/KeyState.h"
#include "support/ArchiveBytes.h"
#include "textobjects/HideCtrl.h"

namespace {

using texttest::TextViewTest;

// Runs in the document and view that TextViewTest sets up. The helpers read controls and sets back
// from the document on each call, so a test sees the result of its last command and not a list it
// kept itself.
class HideCtrlTest : public TextViewTest {
protected:
    // Walks the document's live object list and keeps the objects that are hide controls. A
    // control taken out by undo or by absorbing is therefore not in the next result, and the
    // pointers can be compared with ones fetched earlier.
    std::vector<CHideCtrl*> Controls() const
    {
        std::vector<CHideCtrl*> out;
        for (CMyObj* obj : ObjectListToVector(m_doc->m_objects))
            if (auto* c = dynamic_cast<CHideCtrl*>(obj))
                out.push_back(c);
        return out;
    }
    // The set is the master list of the control's set record. A control without such a record
    // counts as 0, the same answer as for a record with no masters.
    int SetSize(const CHideCtrl* control) const
    {
        const CDepData* record = control->GetSetRecord();
        return record != nullptr ? record->m_masters.GetCount() : 0;
    }
    // The middle of the control's button, in the view's pixels.
    static CPoint ButtonPoint(CHideCtrl* control)
    {
        CRect r;
        control->GetScreenRect(&r);
        // Left has to be the smaller side before half the button width is added to it, or the
        // point would fall outside the button.
        r.NormalizeRect();
        return CPoint(r.left + control->m_buttonWidth / 2, (r.top + r.bottom) / 2);
    }
};

TEST_F(HideCtrlTest, AClickOnTheButtonHidesAndShowsTheSetAndAnEmptyControlStays)
{
    CHideCtrl* empty = CreateHideCtrl();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->m_state, kHideStateEmpty);
    EXPECT_EQ(empty->m_title, CString("κρυφό"));
    EXPECT_GT(empty->m_buttonWidth, 1);
    m_view.PaintPending();
    // With no set there is nothing to hide or show, so the click must leave both the state and the
    // yellow colour alone.
    Click(ButtonPoint(empty));
    EXPECT_EQ(empty->m_state, kHideStateEmpty);
    EXPECT_EQ(empty->m_stateColor, RGB(255, 255, 0));

    CMyObj* a = AddPoint(Ccmplx(-6, -4));
    CMyObj* b = AddPoint(Ccmplx(5, -3));
    CHideCtrl* control = AddToHideCtrl(m_doc.get(), a, false);
    // The waiting empty control is taken into use and no second one is made. The rest of the test
    // relies on both pointers naming the same object.
    ASSERT_EQ(control, empty);
    control->AddHiddenObject(m_doc.get(), b, false);
    EXPECT_EQ(control->m_state, kHideStateHidden);
    EXPECT_TRUE(a->IsHidden());
    EXPECT_TRUE(b->IsHidden());
    m_view.PaintPending();

    // The set starts hidden, so the first click shows it (green) and the second hides it again
    // (red). Both members have to change together with the state each time.
    Click(ButtonPoint(control));
    EXPECT_EQ(control->m_state, kHideStateShown);
    EXPECT_EQ(control->m_stateColor, RGB(0, 255, 0));
    EXPECT_FALSE(a->IsHidden());
    EXPECT_FALSE(b->IsHidden());
    Click(ButtonPoint(control));
    EXPECT_EQ(control->m_state, kHideStateHidden);
    EXPECT_EQ(control->m_stateColor, RGB(255, 0, 0));
    EXPECT_TRUE(a->IsHidden());
    EXPECT_TRUE(b->IsHidden());
}

TEST_F(HideCtrlTest, CtrlHPutsTheSelectionIntoOneControlAndHidesIt)
{
    CMyObj* a = AddPoint(Ccmplx(-6, -4));
    CMyObj* b = AddSegment(Ccmplx(1, 1), Ccmplx(4, 2));
    CMyObj* c = AddPoint(Ccmplx(3, -2));
    a->Select();
    b->Select();
    // The command goes straight to the document and works on the selection: a and b are selected
    // and c is not, so the new set has two members and c stays visible.
    ASSERT_TRUE(m_doc->OnCommand(5662));
    const std::vector<CHideCtrl*> controls = Controls();
    ASSERT_EQ(controls.size(), 1u);
    EXPECT_EQ(controls[0]->m_state, kHideStateHidden);
    EXPECT_EQ(SetSize(controls[0]), 2);
    EXPECT_TRUE(a->IsHidden());
    EXPECT_TRUE(b->IsHidden());
    EXPECT_FALSE(c->IsHidden());
    EXPECT_EQ(FindHideCtrlHolding(m_doc.get(), a), controls[0]);
    // One undo step, which shows them again.
    EXPECT_EQ(m_doc->m_undo.GetUndoCount(), 1);
    m_doc->m_undo.Undo();
    EXPECT_TRUE(Controls().empty());
    m_doc->m_undo.Redo();
    ASSERT_EQ(Controls().size(), 1u);
    // Pointers are compared here: redo has to bring back the very control that undo took out. The
    // steps below go on using the pointer fetched before the undo.
    EXPECT_EQ(Controls()[0], controls[0]);

    // Shown again, then hidden again by its member: the same control.
    controls[0]->SetSetHidden(false);
    // b still belongs to the control, so the command hides the whole set, a included, and puts
    // nothing into a new control.
    b->Select();
    ASSERT_TRUE(m_doc->OnCommand(5662));
    EXPECT_EQ(Controls().size(), 1u);
    EXPECT_TRUE(a->IsHidden());
}

// The key source is a plain function passed by address and can carry no state of its own, so the
// held keys are kept at file scope.
int s_hideCommandKeys[3] = {0, 0, 0}; // Shift, Ctrl, F2

// Answers for the three keys above only; any other key counts as not held, whatever the real
// keyboard does.
bool HideCommandHeldKey(int key)
{
    return (key == kVirtualKeyShift && s_hideCommandKeys[0] != 0) ||
           (key == kVirtualKeyControl && s_hideCommandKeys[1] != 0) || (key == 113 && s_hideCommandKeys[2] != 0);
}

// Installs the key function for one test. The destructor also runs when an ASSERT leaves the test
// early, so no key stays held for the tests that follow.
struct HideCommandKeyScope {
    HideCommandKeyScope() { SetKeyStateSource(&HideCommandHeldKey); }
    ~HideCommandKeyScope()
    {
        SetKeyStateSource(nullptr);
        s_hideCommandKeys[0] = s_hideCommandKeys[1] = s_hideCommandKeys[2] = 0;
    }
};

TEST_F(HideCtrlTest, TheHideCommandTakesTheSelectionWithShiftAndNeverASelectedControl)
{
    const HideCommandKeyScope keys;
    // An object already behind a control, whose control is selected too.
    CMyObj* held = AddPoint(Ccmplx(-3, 5));
    CHideCtrl* other = AddToHideCtrl(m_doc.get(), held, false);
    ASSERT_NE(other, nullptr);
    // held becomes visible but remains a member of other. That membership is what must keep it out
    // of the new set below.
    other->SetSetHidden(false);
    CMyObj* a = AddPoint(Ccmplx(-6, -4));
    CMyObj* b = AddSegment(Ccmplx(1, 1), Ccmplx(4, 2));
    CMyObj* c = AddPoint(Ccmplx(3, -2));
    b->Select();
    c->Select();
    held->Select();
    other->Select();
    s_hideCommandKeys[0] = 1;
    // The command is given a, which is not selected, and Shift adds the selection to it. Of b, c,
    // held and other only b and c go along, because held already has a control and other is one
    // itself: a, b and c make three.
    HideObjectCommand(m_doc.get(), a);
    CHideCtrl* control = FindHideCtrlHolding(m_doc.get(), a);
    ASSERT_NE(control, nullptr);
    EXPECT_NE(control, other);
    EXPECT_EQ(SetSize(control), 3);
    EXPECT_EQ(FindHideCtrlHolding(m_doc.get(), b), control);
    EXPECT_EQ(FindHideCtrlHolding(m_doc.get(), c), control);
    EXPECT_EQ(FindHideCtrlHolding(m_doc.get(), held), other);
    EXPECT_EQ(SetSize(other), 1);
    EXPECT_TRUE(a->IsHidden() && b->IsHidden() && c->IsHidden());
    EXPECT_FALSE(other->IsHidden());
    EXPECT_EQ(control->m_state, kHideStateHidden);

    // Without Shift only the object goes; the command on a member hides
    // its whole set again.
    s_hideCommandKeys[0] = 0;
    control->SetSetHidden(false);
    m_doc->DeselectAll();
    CMyObj* d = AddPoint(Ccmplx(7, 7));
    CMyObj* e = AddPoint(Ccmplx(8, -7));
    // e is selected only to show that the selection is ignored without Shift: the control made for
    // d holds one object and e stays visible.
    e->Select();
    HideObjectCommand(m_doc.get(), d);
    CHideCtrl* alone = FindHideCtrlHolding(m_doc.get(), d);
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(SetSize(alone), 1);
    EXPECT_FALSE(e->IsHidden());
    // b is already in a set, so no control is made for it; its own control goes back to hidden and
    // takes a and c with it.
    HideObjectCommand(m_doc.get(), b);
    EXPECT_EQ(control->m_state, kHideStateHidden);
    EXPECT_TRUE(a->IsHidden() && c->IsHidden());

    // On a control: the control itself, with F2 every selected control.
    s_hideCommandKeys[2] = 1;
    alone->Select();
    // other is passed to the command while alone is reached through the selection. Both are hidden
    // as objects, and e, which is not a control, must stay visible.
    HideObjectCommand(m_doc.get(), other);
    EXPECT_TRUE(other->IsHidden());
    EXPECT_TRUE(alone->IsHidden());
    EXPECT_FALSE(e->IsHidden());
}

CString s_hideMacroFolder;

CString HideMacroFolder() { return s_hideMacroFolder; }

// Looks in the given folder alone, not below it, and adds nothing to the name, so the name must
// arrive with its extension. The output string is written only when the file exists.
bool FindHideMacroIn(const CString& folder, const CString& name, CString& found)
{
    const std::filesystem::path p = std::filesystem::path(folder.ToUtf8()) / name.ToUtf8();
    if (!std::filesystem::exists(p))
        return false;
    found = CString::FromUtf8(p.string());
    return true;
}

TEST_F(HideCtrlTest, AnInsertedMacroHidesAgainOnlyTheSetsOfControlsThatHidThem)
{
    // One scheme: a control whose set is shown and which is hidden itself,
    // and a visible control whose set is hidden.
    CMyObj* a = AddPoint(Ccmplx(-6, -4));
    CMyObj* c = AddPoint(Ccmplx(3, 2));
    // Joining a and c first puts them into one scheme, so the two controls that take them end up
    // there as well. The checks below make sure of it, since the insertion is to bring both
    // controls over together.
    ASSERT_NE(JoinScheme(a, c, kText, nullptr), nullptr);
    CHideCtrl* shown = CreateHideCtrl();
    CHideCtrl* hiding = CreateHideCtrl();
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(hiding, nullptr);
    shown->AddHiddenObject(m_doc.get(), a, false);
    hiding->AddHiddenObject(m_doc.get(), c, false);
    ASSERT_EQ(shown->m_scheme, hiding->m_scheme);
    ASSERT_EQ(m_doc->m_schemes.GetCount(), 1);
    shown->SetSetHidden(false);
    // Hiding the control itself leaves its set alone, so a stays visible. The control's own
    // visibility and its state now say opposite things, which is what the insertion has to keep
    // apart.
    m_doc->HideObject(shown);
    ASSERT_TRUE(shown->IsHidden());
    ASSERT_FALSE(a->IsHidden());

    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kvl_hide_macro_insert";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "hidemacro.kvl").string();
    ASSERT_TRUE(m_doc->OnSaveDocument(path.c_str()));
    const DrawingFileServices saved = GetDrawingFileServices();
    s_hideMacroFolder = CString::FromUtf8(folder.string());
    DrawingFileServices services;
    services.appFolder = &HideMacroFolder;
    services.findInFolderTree = &FindHideMacroIn;
    SetDrawingFileServices(services);

    // A second document receives the macro, so the controls found in it can only be inserted ones
    // and not the originals.
    CKorvalineDoc other;
    other.InsertSchemeFromFile(nullptr, CString("hidemacro"));
    // The services are shared by the whole program, so they are put back before the first ASSERT
    // that could leave the test.
    SetDrawingFileServices(saved);
    std::filesystem::remove_all(folder);
    CHideCtrl* insertedShown = nullptr;
    CHideCtrl* insertedHiding = nullptr;
    // The two controls are told apart by their own visibility. If both came in hidden, or both
    // visible, one pointer would stay null and the ASSERT below would stop the test.
    for (CMyObj* obj : ObjectListToVector(other.m_objects))
        if (auto* control = dynamic_cast<CHideCtrl*>(obj))
            (control->IsHidden() ? insertedShown : insertedHiding) = control;
    ASSERT_NE(insertedShown, nullptr);
    ASSERT_NE(insertedHiding, nullptr);
    const CDepData* shownSet = insertedShown->GetSetRecord();
    const CDepData* hidingSet = insertedHiding->GetSetRecord();
    ASSERT_NE(shownSet, nullptr);
    ASSERT_NE(hidingSet, nullptr);
    ASSERT_EQ(shownSet->m_masters.GetCount(), 1);
    ASSERT_EQ(hidingSet->m_masters.GetCount(), 1);
    EXPECT_EQ(insertedShown->m_state, kHideStateShown);
    EXPECT_FALSE(shownSet->m_masters.GetHead()->IsHidden());
    EXPECT_EQ(insertedHiding->m_state, kHideStateHidden);
    EXPECT_TRUE(hidingSet->m_masters.GetHead()->IsHidden());
}

TEST_F(HideCtrlTest, RemovingTheLastObjectFreesTheControlUnlessSomethingDependsOnIt)
{
    CMyObj* a = AddPoint(Ccmplx(-6, -4));
    CMyObj* b = AddPoint(Ccmplx(2, 2));
    CHideCtrl* control = AddToHideCtrl(m_doc.get(), a, false);
    ASSERT_NE(control, nullptr);
    // The result is the number of objects left in the set. b is not a member yet, so nothing is
    // removed and a alone gives 1.
    EXPECT_EQ(control->RemoveHiddenObject(b), 1);
    control->AddHiddenObject(m_doc.get(), b, false);
    EXPECT_EQ(control->RemoveHiddenObject(a), 1);
    EXPECT_FALSE(a->IsHidden());
    // With the last object gone and nothing depending on the control, it leaves its scheme and
    // turns empty, and the document keeps no scheme at all.
    EXPECT_EQ(control->RemoveHiddenObject(b), 0);
    EXPECT_EQ(control->m_scheme, nullptr);
    EXPECT_EQ(control->m_state, kHideStateEmpty);
    // A control without a set answers -1, which keeps this case apart from the 0 for a set that
    // has just become empty.
    EXPECT_EQ(control->RemoveHiddenObject(b), -1);
    EXPECT_TRUE(m_doc->m_schemes.IsEmpty());

    // A control something is built on stays in its scheme in its state.
    control->AddHiddenObject(m_doc.get(), a, false);
    CMyObj* label = AddPoint(Ccmplx(0, 0));
    // label now depends on the control. Emptying the set still returns 0, but the control may not
    // leave the scheme that label hangs on.
    ASSERT_NE(JoinScheme(control, label, kText, nullptr), nullptr);
    EXPECT_EQ(control->RemoveHiddenObject(a), 0);
    EXPECT_NE(control->m_scheme, nullptr);
    EXPECT_EQ(control->m_state, kHideStateHidden);
}

TEST_F(HideCtrlTest, AbsorbingTakesTheOtherSetOnlyFromTheSameScheme)
{
    CMyObj* a = AddPoint(Ccmplx(-6, -4));
    CMyObj* b = AddPoint(Ccmplx(2, 2));
    auto* first = CreateHideCtrl();
    auto* second = CreateHideCtrl();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    first->AddHiddenObject(m_doc.get(), a, false);
    second->AddHiddenObject(m_doc.get(), b, false);
    // Two schemes: nothing happens.
    first->AbsorbHideCtrl(second);
    EXPECT_EQ(Controls().size(), 2u);
    kvltest::Messages().Clear();
    // Absorbing itself must change nothing; otherwise the control would take its own member twice
    // or remove itself from the document.
    first->AbsorbHideCtrl(first);
    EXPECT_EQ(SetSize(first), 1);

    CMyObj* c = AddPoint(Ccmplx(1, -1));
    // c joins the scheme of a, so the control that takes c lands in the scheme of first. That is
    // the condition for absorbing, and it is checked before the call.
    ASSERT_NE(JoinScheme(a, c, kText, nullptr), nullptr);
    auto* third = CreateHideCtrl();
    third->AddHiddenObject(m_doc.get(), c, false);
    ASSERT_EQ(third->m_scheme, first->m_scheme);
    // The set is shown first so that the hidden state afterwards comes from the absorbing. first
    // then holds a and c, both hidden, and third is gone from the document.
    first->SetSetHidden(false);
    first->AbsorbHideCtrl(third);
    EXPECT_FALSE(m_doc->ContainsObject(third));
    EXPECT_EQ(SetSize(first), 2);
    EXPECT_EQ(first->m_state, kHideStateHidden);
    EXPECT_TRUE(a->IsHidden());
    EXPECT_TRUE(c->IsHidden());
}

TEST_F(HideCtrlTest, TheRecordAndTheProgramTextKeepEveryField)
{
    CHideCtrl* control = CreateHideCtrl();
    ASSERT_NE(control, nullptr);
    control->m_title = "πρώτο";
    control->m_unit = "δεύτερο";
    control->SetState(kHideStateHidden);
    // The two widths differ from each other, so a record that swapped them on reading would be
    // noticed.
    control->m_buttonWidth = 17;
    control->m_boxWidth = 9;
    const std::vector<BYTE> bytes = kvltest::Store([&](CArchive& ar) { control->Serialize(ar); }, m_doc.get());
    std::vector<BYTE> input = bytes;
    CArchive ar(input, CArchive::load);
    ar.m_pDocument = m_doc.get();
    CHideCtrl copy;
    copy.Serialize(ar);
    EXPECT_EQ(copy.m_title, CString("πρώτο"));
    EXPECT_EQ(copy.m_unit, CString("δεύτερο"));
    EXPECT_EQ(copy.m_state, kHideStateHidden);
    EXPECT_EQ(copy.m_stateColor, RGB(255, 0, 0));
    EXPECT_EQ(copy.m_flag, 1);
    EXPECT_EQ(copy.m_buttonWidth, 17);
    EXPECT_EQ(copy.m_boxWidth, 9);

    // The statement's values, as the language reads them back.
    CString name("H"), text;
    control->WriteCode(nullptr, name, text);
    EXPECT_NE(text.Find(", 1, 1 );"), -1) << text.GetString();
    CVec<CVnt> values;
    // The leading >> marks a text value and is cut off on reading: the first text becomes the
    // title eins, the second the unit zwei.
    values.Add(CVnt(CString(">>eins")));
    values.Add(CVnt(CString(">>zwei")));
    for (int v : {3, 4, 0})
        values.Add(CVnt(v));
    values.Add(CVnt(1.5));
    values.Add(CVnt(kConstant));
    values.Add(CVnt(kReal));
    values.Add(CVnt(-1));
    values.Add(CVnt(0.25));
    values.Add(CVnt(-0.5));
    // These last two of the thirteen values are the state and the flag. The plain control keeps
    // the 2 as its state number, while the hide control below turns to shown from the same value.
    values.Add(CVnt(2));
    values.Add(CVnt(1));
    CKvlCtrl plain;
    plain.SetParameters(values);
    EXPECT_EQ(plain.m_title, CString("eins"));
    EXPECT_EQ(plain.m_unit, CString("zwei"));
    EXPECT_EQ(plain.m_captionWidth, 3);
    EXPECT_EQ(plain.m_factor, 1.5);
    EXPECT_EQ(plain.m_state, 2);
    EXPECT_EQ(plain.m_flag, 1);
    // A hide control then shows its set; entries left out read as 0.
    CVec<CVnt> shorter(values.GetData(), 12);
    // Only the first twelve values are passed, so just the flag is left out: it becomes 0 although
    // the copy had loaded 1 from the record.
    copy.SetParameters(shorter);
    EXPECT_EQ(copy.m_state, kHideStateShown);
    EXPECT_EQ(copy.m_stateColor, RGB(0, 255, 0));
    EXPECT_EQ(copy.m_flag, 0);
}

TEST_F(HideCtrlTest, AnOldDrawingsHiddenObjectsLoadIntoOneHiddenControl)
{
    CMyObj* a = AddPoint(Ccmplx(-6, -4));
    CMyObj* b = AddPoint(Ccmplx(2, 2));
    CMyObj* c = AddPoint(Ccmplx(3, 3));
    a->m_attr[0] = 1;
    c->m_attr[0] = 1;
    CMyObjList list;
    for (CMyObj* obj : {a, b, c})
        list.AddTail(obj);
    // a and c carry the old mark in their first attribute and b does not, so one control with two
    // members is made from the three objects.
    m_doc->RebuildHiddenAndSuppressed(list, 2);
    std::vector<CHideCtrl*> controls = Controls();
    ASSERT_EQ(controls.size(), 1u);
    EXPECT_EQ(controls[0]->m_state, kHideStateHidden);
    EXPECT_EQ(controls[0]->m_stateColor, RGB(255, 0, 0));
    EXPECT_EQ(controls[0]->m_buttonWidth, 20);
    EXPECT_EQ(controls[0]->m_boxWidth, 20);
    // The control made for an old drawing is hidden itself as well, and the document lists it
    // among its hidden controls.
    EXPECT_TRUE(controls[0]->IsHidden());
    EXPECT_EQ(SetSize(controls[0]), 2);
    EXPECT_NE(m_doc->m_hiddenHideCtrls.Find(controls[0]), nullptr);
    // Shown through the control, both come back.
    controls[0]->SetSetHidden(false);
    EXPECT_FALSE(a->IsHidden());
    EXPECT_FALSE(c->IsHidden());

    // A new document leaves the first control behind. With no marked object in the list, no
    // control may be made, not even an empty one.
    FreshDocument();
    ASSERT_TRUE(m_doc->OnNewDocument());
    CMyObj* d = AddPoint(Ccmplx(1, 1));
    CMyObjList none;
    none.AddTail(d);
    m_doc->RebuildHiddenAndSuppressed(none, 2);
    EXPECT_TRUE(Controls().empty());
}

} // namespace

namespace {

TEST_F(HideCtrlTest, UpAndDownStepTheCaptionSizeOfASelectedControlDownToFive)
{
    CHideCtrl* control = CreateHideCtrl();
    ASSERT_NE(control, nullptr);
    control->m_style.m_size = 6;
    control->Select();
    // Taken before any key is sent, to show that the button keeps its width while the caption size
    // changes.
    const int width = control->m_buttonWidth;
    m_view.OnKeyDown(38, 1, 0);
    EXPECT_EQ(control->m_style.m_size, 7u);
    // Three steps down from 7 would give 4, but the size goes 6, 5 and then stays at 5, the
    // smallest the keys allow.
    for (int i = 0; i < 3; ++i)
        m_view.OnKeyDown(40, 1, 0);
    EXPECT_EQ(control->m_style.m_size, 5u);
    // The box follows the caption.
    EXPECT_EQ(control->m_buttonWidth, width);
    EXPECT_EQ(control->m_unit, CString("κρυφό"));
}

} // namespace
