// Undo and redo by whole-drawing snapshots: every step gives back the very
// drawing it should, byte for byte, within the stacks' depth.
#include <gtest/gtest.h>

#include <deque>
#include <random>

#include "DocumentTestSupport.h"
#include "core/KindIds.h"
#include "document/KorvalineDoc.h"
#include "document/SheetZoom.h"
#include "figures/Trans.h"
#include "objects/MyObj.h"
#include "objects/Scheme.h"

namespace {

using Bytes = std::vector<BYTE>;

// A transformation that copies as itself.
class CopyingTrans : public CTrans {
public:
    // The copy constructor carries over the kind and the other fields, so a copy restored from a
    // snapshot has the same type and kind as its source.
    CMyObj* Clone() const override { return new CopyingTrans(*this); }
};

class UndoTest : public kvltest::DocumentTest {
protected:
    // Picks from index 1 on, because the head of the list is the axes object, which the edits must
    // not delete or move. With the axes alone there is nothing to pick and the result is null; the
    // range 1 to 0 would not be valid for the distribution.
    CMyObj* RandomObject(std::mt19937& rng)
    {
        const int count = static_cast<int>(m_doc->m_objects.GetCount());
        if (count < 2)
            return nullptr;
        const int index = std::uniform_int_distribution<int>(1, count - 1)(rng);
        return static_cast<CMyObj*>(m_doc->m_objects.GetAt(m_doc->m_objects.FindIndex(index)));
    }

    // One editing step, with its snapshot first as the view takes it.
    void Edit(std::mt19937& rng)
    {
        // The state is pushed before the kind of edit is chosen, so an edit that finds no object
        // still adds a state. The test's own stack counts it in the same way.
        m_doc->m_undo.PushState();
        std::uniform_real_distribution<double> coord(-5, 5);
        switch (std::uniform_int_distribution<int>(0, 4)(rng)) {
        case 0:
            AddPoint(Ccmplx(coord(rng), coord(rng)));
            break;
        case 1: {
            CMyObj* a = AddPoint(Ccmplx(coord(rng), coord(rng)));
            CMyObj* b = AddPoint(Ccmplx(coord(rng), coord(rng)));
            // The scheme depends on both points, so a later deletion of one of them through
            // DeleteWithDependants has something more to take along.
            AddSchemeOver(a, b, kPoint);
            break;
        }
        case 2:
            if (CMyObj* obj = RandomObject(rng))
                m_doc->DeleteWithDependants(obj);
            break;
        case 3:
            if (CMyObj* obj = RandomObject(rng)) {
                CMyObjList list;
                list.AddTail(obj);
                // The second coordinate of the target is fixed at 1, so start and target differ
                // whatever number is drawn.
                m_doc->MoveObjects(nullptr, Ccmplx(0, 0), Ccmplx(coord(rng), 1), &list);
            }
            break;
        default:
            if (CMyObj* obj = RandomObject(rng))
                obj->Select(), m_doc->m_selection.AddTail(obj);
            break;
        }
    }
};

// The test's model of a stack with a depth limit: the newest state is at the back and the oldest
// falls off the front. With a limit of 4, the fifth push drops the first state. The bytes are
// taken by value, so a caller's current state stays intact when it is passed in.
void PushLimited(std::deque<Bytes>& stack, Bytes bytes, size_t limit)
{
    stack.push_back(std::move(bytes));
    while (stack.size() > limit)
        stack.pop_front();
}

TEST_F(UndoTest, RandomEditsUndosAndRedosGiveBackTheSavedForms)
{
    // With 150 steps, a depth of 4 overflows soon, while 100 leaves room for long runs of undo and
    // redo. The depth is also the seed of the random numbers, so a failing step can be repeated.
    for (const int depth : {100, 4}) {
        SCOPED_TRACE(depth);
        NewDrawing();
        m_doc->m_undo.SetDepthLimit(depth);
        // Undo keeps the modified flag, and with it the title that B carries.
        m_doc->SetModifiedFlag(TRUE);
        std::mt19937 rng(static_cast<unsigned>(depth));
        std::deque<Bytes> undo;
        std::deque<Bytes> redo;
        Bytes now = SavedBytes();
        for (int step = 0; step < 150; ++step) {
            SCOPED_TRACE(step);
            const int what = std::uniform_int_distribution<int>(0, 3)(rng);
            // Half of the steps are edits and a quarter each are undos and redos. An edit leaves
            // the redo model as it is, so the counts compared below also demand that PushState
            // keeps the redo stack.
            if (what <= 1) {
                PushLimited(undo, now, static_cast<size_t>(depth));
                Edit(rng);
            } else if (what == 2) {
                m_doc->m_undo.Undo();
                if (!undo.empty()) {
                    // The present state goes to the other stack before it is overwritten by the
                    // one taken back. On an empty stack the model does nothing, and the document
                    // must not change either.
                    PushLimited(redo, now, static_cast<size_t>(depth));
                    now = undo.back();
                    undo.pop_back();
                }
            } else {
                m_doc->m_undo.Redo();
                if (!redo.empty()) {
                    PushLimited(undo, now, static_cast<size_t>(depth));
                    now = redo.back();
                    redo.pop_back();
                }
            }
            const Bytes saved = SavedBytes();
            // After an edit the document itself supplies the new state, as its outcome is random.
            // After an undo or redo the state is the model's prediction, and the comparison below
            // is the real test.
            if (what <= 1)
                now = saved;
            ASSERT_EQ(saved, now);
            ASSERT_EQ(m_doc->m_undo.GetUndoCount(), static_cast<int>(undo.size()));
            ASSERT_EQ(m_doc->m_undo.GetRedoCount(), static_cast<int>(redo.size()));
            ASSERT_EQ(static_cast<CMyObj*>(m_doc->m_objects.GetHead())->m_kind, kAxes);
        }
    }
}

TEST_F(UndoTest, UndoOnAnEmptyStackChangesNothingAndRedoGivesTheVeryObjects)
{
    m_doc->m_undo.Undo();
    // An undo that had nothing to restore must not leave a state for redo. The one object counted
    // next is the axes.
    EXPECT_FALSE(m_doc->m_undo.CanRedo());
    EXPECT_EQ(m_doc->m_objects.GetCount(), 1);

    m_doc->m_undo.PushState();
    CMyObj* point = AddPoint(Ccmplx(1, 1));
    // The flag is cleared by hand after the edit, so the checks below show that neither undo nor
    // redo sets it.
    m_doc->SetModifiedFlag(FALSE);
    m_doc->m_undo.Undo();
    EXPECT_FALSE(m_doc->ContainsObject(point));
    EXPECT_FALSE(m_doc->IsModified());
    m_doc->m_undo.Redo();
    // The check is by pointer: redo brings back the object itself and not a copy, so pointers held
    // from before the undo are good again.
    EXPECT_TRUE(m_doc->ContainsObject(point));
    EXPECT_FALSE(m_doc->IsModified());
}

TEST_F(UndoTest, TheDepthLimitDropsTheOldestSnapshots)
{
    EXPECT_EQ(m_doc->m_undo.GetDepthLimit(), 100);
    // State i holds i points. Of the states 0 to 104 the limit keeps 5 to 104, so a hundred undos
    // end at the drawing with 5 points and the axes.
    for (int i = 0; i < 105; ++i) {
        m_doc->m_undo.PushState();
        AddPoint(Ccmplx(i, 0));
    }
    EXPECT_EQ(m_doc->m_undo.GetUndoCount(), 100);
    for (int i = 0; i < 100; ++i)
        m_doc->m_undo.Undo();
    // The five oldest steps cannot be undone any more.
    EXPECT_EQ(m_doc->m_objects.GetCount(), 1 + 5);
    m_doc->m_undo.SetDepthLimit(3);
    // A lower limit takes effect at once and trims the redo stack too, not just later pushes.
    EXPECT_EQ(m_doc->m_undo.GetRedoCount(), 3);
}

TEST_F(UndoTest, TheCurrentTransformationNeverOutlivesItsObject)
{
    m_doc->m_undo.PushState();
    auto* trans = new CopyingTrans;
    trans->m_kind = kTranslation;
    AddToDocument(trans);
    m_doc->SetCurrentTrans(trans);

    m_doc->m_undo.Undo(); // to a drawing without it and without a current one
    EXPECT_FALSE(m_doc->ContainsObject(trans));
    EXPECT_EQ(m_doc->GetCurrentTrans(), nullptr);
    // Undo had put the live objects aside for redo, so this gives back the same transformation and
    // makes it current again.
    m_doc->m_undo.Redo();
    EXPECT_TRUE(m_doc->ContainsObject(trans));
    EXPECT_EQ(m_doc->GetCurrentTrans(), trans);

    // A snapshot taken with it current restores its copy as the current one.
    m_doc->m_undo.PushState();
    m_doc->DeleteObject(trans);
    m_doc->SetCurrentTrans(nullptr);
    m_doc->m_undo.Undo();
    CMyObj* current = m_doc->GetCurrentTrans();
    ASSERT_NE(current, nullptr);
    // The current transformation has to be the copy that is in the restored drawing. A pointer to
    // the deleted original, or to a copy outside the list, would not pass these checks.
    EXPECT_TRUE(m_doc->ContainsObject(current));
    EXPECT_EQ(current->m_kind, kTranslation);
    EXPECT_NE(current, trans);
}

} // namespace

// --- Steps that may come to nothing or span several actions ------------------------

TEST_F(UndoTest, AStepIsPushedOnlyWhenItChangedTheDrawingAndUndoesAsOne)
{
    CMyObj* point = AddPoint(Ccmplx(1234.5, -0.002));
    const Bytes before = SavedBytes();

    // Only selected: no state.
    unsigned step = m_doc->m_undo.OpenStep();
    // A ticket is never 0 here, and it is what CloseStep and IsStepOpen go by.
    ASSERT_NE(step, 0u);
    EXPECT_TRUE(m_doc->m_undo.IsStepOpen(step));
    m_doc->SelectObject(point);
    m_doc->m_undo.CloseStep(step);
    EXPECT_FALSE(m_doc->m_undo.IsStepOpen(step));
    EXPECT_EQ(m_doc->m_undo.GetUndoCount(), 0);
    EXPECT_FALSE(m_doc->m_undo.CanUndo());
    m_doc->DeselectAll();

    // Two actions of one step (two stages of one construction): one state,
    // one undo gives back the drawing before both.
    step = m_doc->m_undo.OpenStep();
    AddPoint(Ccmplx(1234.6, -0.002));
    m_doc->m_undo.NoteStepChange();
    // The step is still open and nothing has been pushed, yet a noted change already counts as
    // something to undo.
    EXPECT_TRUE(m_doc->m_undo.CanUndo());
    AddPoint(Ccmplx(1234.7, -0.002));
    m_doc->m_undo.NoteStepChange();
    m_doc->m_undo.CloseStep(step);
    EXPECT_EQ(m_doc->m_undo.GetUndoCount(), 1);
    m_doc->m_undo.Undo();
    EXPECT_EQ(SavedBytes(), before);
    EXPECT_EQ(m_doc->m_undo.GetUndoCount(), 0);
    EXPECT_EQ(m_doc->m_undo.GetRedoCount(), 1);
}

// Each case leaves a changed step open and then calls something else. Undo pushes the step and
// takes it back at once, leaving 0 states. A push adds its own state to that of the step, which
// makes 2. A new step that changes nothing adds none, which leaves 1.
TEST_F(UndoTest, UndoPushesAndNewStepsCloseAStepLeftOpenFirst)
{
    struct Case {
        const char* what;
        void (*then)(CUndo& undo);
        int undoCount; // after then
    };
    const Case cases[] = {
        {"undo", [](CUndo& undo) { undo.Undo(); }, 0},
        {"a push", [](CUndo& undo) { undo.PushState(); }, 2},
        {"a new step", [](CUndo& undo) { undo.CloseStep(undo.OpenStep()); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewDrawing();
        // Undo keeps the modified flag, and with it the title that the file carries.
        m_doc->SetModifiedFlag(TRUE);
        const Bytes empty = SavedBytes();
        const unsigned step = m_doc->m_undo.OpenStep();
        AddPoint(Ccmplx(-0.001, 9999));
        m_doc->m_undo.NoteStepChange();
        c.then(m_doc->m_undo);
        EXPECT_FALSE(m_doc->m_undo.IsStepOpen(step));
        EXPECT_EQ(m_doc->m_undo.GetUndoCount(), c.undoCount);
        // The step's own ticket closes nothing any more.
        m_doc->m_undo.CloseStep(step);
        EXPECT_EQ(m_doc->m_undo.GetUndoCount(), c.undoCount);
        // However the step was closed, undoing all that is left must lead back to the drawing
        // before it.
        while (m_doc->m_undo.CanUndo())
            m_doc->m_undo.Undo();
        EXPECT_EQ(SavedBytes(), empty);
    }
    // Clear drops an open step without pushing it.
    const unsigned step = m_doc->m_undo.OpenStep();
    AddPoint(Ccmplx(5, 5));
    m_doc->m_undo.NoteStepChange();
    m_doc->m_undo.Clear();
    EXPECT_FALSE(m_doc->m_undo.IsStepOpen(step));
    EXPECT_FALSE(m_doc->m_undo.CanUndo());
}

TEST_F(UndoTest, TheStoredContentSeesEveryChangeButTheSelection)
{
    CMyObj* a = AddPoint(Ccmplx(0.001, 0.002));
    CMyObj* b = AddPoint(Ccmplx(2000, -3000));
    AddSchemeOver(a, b, kPoint);
    const Bytes before = StoredDrawingContent(*m_doc);
    // Two empty results would be equal and let the next comparison pass for nothing.
    ASSERT_FALSE(before.empty());
    CMyObjList both;
    both.AddTail(a);
    both.AddTail(b);
    m_doc->SelectList(both);
    EXPECT_EQ(StoredDrawingContent(*m_doc), before);
    // The selection is as it was.
    EXPECT_NE(a->m_selected, 0);
    EXPECT_EQ(m_doc->m_selection.GetCount(), 2);
    CMyObjList moved;
    moved.AddTail(b);
    // A shift as small as 0.0005 at a coordinate of 2000 must show in the content.
    m_doc->MoveObjects(nullptr, Ccmplx(0, 0), Ccmplx(0.0005, 0), &moved);
    EXPECT_NE(StoredDrawingContent(*m_doc), before);
}

TEST_F(UndoTest, TheAxesKeepTheSheetTheDrawingIsSeenOnThroughUndoAndRedo)
{
    ASSERT_NE(m_doc->GetSheetAxes(), nullptr);
    m_doc->m_undo.PushState();
    AddPoint(Ccmplx(1, 1));
    // A zoom after the step: the axes take the enlarged sheet, no step is made.
    AxesRange zoomed = m_doc->m_sheet;
    zoomed.sclx *= 2;
    zoomed.scly *= 2;
    m_doc->m_sheet = zoomed;
    m_doc->PutSheetIntoAxes();
    for (int i = 0; i < 2; ++i) {
        if (i == 0)
            m_doc->m_undo.Undo();
        else
            m_doc->m_undo.Redo();
        EXPECT_EQ(m_doc->m_objects.GetCount(), i == 0 ? 1 : 2);
        EXPECT_TRUE(SameSheet(m_doc->GetSheetAxes()->m_range, m_doc->m_sheet)) << (i == 0 ? "undo" : "redo");
        EXPECT_TRUE(SameSheet(m_doc->m_sheet, zoomed));
    }
}
