// The keyboard of the drawing view, driven through its window with Qt key
// events: Tab through the selection and through the objects under the mouse,
// the arrows, the digits of the regular-polygon tools, F4's labels, Delete,
// the Up key on a trace family, and keys that meet nothing to act on.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <cmath>
#include <memory>
#include <numbers>
#include <set>
#include <vector>

#include "DrawingViewTest.h"
#include "TestSupport.h"
#include "core/KindIds.h"
#include "core/Settings.h"
#include "document/DocClipboard.h"
#include "figures/Circle.h"
#include "figures/Point.h"
#include "figures/RegularPoly.h"
#include "figures/Trans.h"
#include "kinds/TraceRoutines.h"
#include "objects/AutoNames.h"
#include "objects/DepData.h"
#include "objects/GroupObj.h"
#include "objects/HoverSettings.h"
#include "objects/KindRoutines.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"
#include "platform/Clipboard.h"
#include "platform/KeyState.h"
#include "support/ToolStages.h"
#include "support/UpdateRoutines.h"
#include "textobjects/MyList.h"
#include "textobjects/TextObj.h"
#include "view/ViewKeyServices.h"
#include "view/ViewTextMeasure.h"
#include "view/VirtualKeys.h"

namespace {

using kvltest::Messages;
using viewtest::SheetPixel;

// The virtual key codes that count as held during a test. Tests fill this set instead of sending
// modifiers, because Press sends its key without them.
std::set<int> s_heldInKeys;
bool HeldInKeysTest(int key) { return s_heldInKeys.count(key) != 0; }

std::vector<UINT> s_typed;
// Takes the place of typing into the drawing. It answers true, that the character was taken, so
// the view counts the key as a typed character with its undo step.
bool RecordTyped(CKorvalineView* /*view*/, UINT ch, UINT /*flags*/)
{
    s_typed.push_back(ch);
    return true;
}

// The traced object of the family tests: a point standing on its master.
CMyObj* OnMaster(CMyObj* obj)
{
    // The first master in the object's own record is the object it was built on. The routine
    // therefore needs an object that is already in a scheme.
    const CDepData* record = obj->m_scheme->GetRecord(obj);
    obj->SetPoint(0, record->m_masters.GetHead()->GetPoint(0, 0));
    obj->RecalcExtent();
    return obj;
}

bool NearPoint(const Ccmplx& a, const Ccmplx& b, double tolerance = 1e-6) { return a.Distance(b) <= tolerance; }

class ViewKeysTest : public viewtest::DrawingViewTest {
protected:
    void SetUp() override
    {
        DrawingViewTest::SetUp();
        s_currentTool = &m_tool;
        m_window.reset(static_cast<QAbstractScrollArea*>(m_view.CreateWidget(nullptr)));
        m_window->resize(260, 240);
        m_window->show();
        s_heldInKeys.clear();
        s_typed.clear();
        // From here on the question whether a key is held is answered from s_heldInKeys, so the
        // real keyboard cannot influence a test.
        SetKeyStateSource(&HeldInKeysTest);
        // Only typeChar is filled in. The remaining services stay at their defaults, and the test
        // of function keys without dialogs depends on that.
        ViewKeyServices services;
        services.typeChar = &RecordTyped;
        SetViewKeyServices(services);
        // Some tests write this static setting, so its value is saved here and put back in
        // TearDown.
        m_hoverAllow = CHoverSettings::s_hoverAllow;
    }
    void TearDown() override
    {
        CHoverSettings::s_hoverAllow = m_hoverAllow;
        // Services, key source and label alphabet are shared by the whole process. They are reset
        // here so that nothing set by one test is still in force in the next.
        SetViewKeyServices({});
        SetKeyStateSource(nullptr);
        FollowKeyboardForLabels();
        m_window.reset();
        s_currentTool = nullptr;
        DrawingViewTest::TearDown();
    }
    void Press(Qt::Key key) { QTest::keyClick(m_window.get(), key); }
    // Sends the move straight to the viewport, at the sheet pixel of p. With 10 pixels a unit and
    // the origin at pixel 100, (0, 0) becomes (100, 100). Sheet and viewport pixels agree only
    // while the view is not scrolled.
    void MoveMouseTo(const Ccmplx& p)
    {
        const CPoint at = SheetPixel(p);
        const QPointF local(at.x, at.y);
        QWidget* client = m_window->viewport();
        QMouseEvent event(QEvent::MouseMove, local, client->mapToGlobal(local), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(client, &event);
    }
    std::vector<CMyObj*> Order() { return ObjectListToVector(m_doc->m_objects); }
    std::vector<CMyObj*> Selection() { return ObjectListToVector(m_doc->m_selection); }
    void SelectOnly(CMyObj* obj)
    {
        m_doc->ClearSelection();
        obj->Select();
    }

    CMyTool m_tool;
    std::unique_ptr<QAbstractScrollArea> m_window;
    int m_hoverAllow = 1;
};

// --- Tab ----------------------------------------------------------------------

TEST_F(ViewKeysTest, TabStepsTheSelectionThroughTheDrawingOrderPastTheAxes)
{
    CAxes* axes = m_doc->GetSheetAxes();
    ASSERT_NE(axes, nullptr);
    CMyObj* a = AddPoint({-5, 5});
    CMyObj* b = AddPoint({0, 5});
    CMyObj* c = AddPoint({5, 5});
    // With an object under the mouse, Tab would rotate the stack there, as in the tests further
    // down, instead of stepping the selection.
    ASSERT_EQ(m_view.GetHoverObject(), nullptr);

    // Nothing selected: the last object, then on from the last to the
    // second object (the axes never), then onward.
    const std::vector<CMyObj*> expected = {c, a, b, c, a};
    for (size_t i = 0; i < expected.size(); ++i) {
        Press(Qt::Key_Tab);
        EXPECT_EQ(Selection(), std::vector<CMyObj*>{expected[i]}) << "Tab " << i + 1;
        EXPECT_EQ(axes->m_selected, 0);
    }
    // Tab leaves the drawing order and the window's focus as they were.
    EXPECT_EQ(Order(), (std::vector<CMyObj*>{axes, a, b, c}));
}

TEST_F(ViewKeysTest, TabWithOnlyTheAxesSelectsNothing)
{
    Press(Qt::Key_Tab);
    // The axes are the last object here as well as the only one, so the rule that Tab starts with
    // the last object must not apply to them.
    EXPECT_TRUE(m_doc->m_selection.IsEmpty());
    EXPECT_EQ(m_doc->GetSheetAxes()->m_selected, 0);
}

TEST_F(ViewKeysTest, TabOverStackedObjectsRotatesTheirDrawingOrder)
{
    CHoverSettings::s_hoverAllow = 1;
    CAxes* axes = m_doc->GetSheetAxes();
    CMyObj* s1 = AddSegment({-4, 0}, {4, 0});
    CMyObj* far = AddPoint({6, 6});
    CMyObj* s2 = AddSegment({0, -4}, {0, 4});
    CMyObj* s3 = AddSegment({-3, -3}, {3, 3});
    MoveMouseTo({0, 0});
    // All three segments pass through the origin, and the hover object is the one drawn last.
    ASSERT_EQ(m_view.GetHoverObject(), s3);

    // The topmost goes below the other two; an object elsewhere keeps its place.
    Press(Qt::Key_Tab);
    // The stacked objects hold places 1, 3 and 4 of the drawing order. The former topmost, s3,
    // takes the lowest of these places and s1 and s2 each move up one, while the point at place 2
    // is not touched.
    EXPECT_EQ(Order(), (std::vector<CMyObj*>{axes, s3, far, s1, s2}));
    EXPECT_EQ(m_view.GetHoverObject(), s2);
    Press(Qt::Key_Tab);
    EXPECT_EQ(Order(), (std::vector<CMyObj*>{axes, s2, far, s3, s1}));
    EXPECT_EQ(m_view.GetHoverObject(), s1);
    // Without the button down, Tab changes the order only and selects nothing.
    EXPECT_TRUE(m_doc->m_selection.IsEmpty());
}

TEST_F(ViewKeysTest, TabWithTheButtonDownRotatesAndSelectsTheFormerTopmost)
{
    CMyObj* s1 = AddSegment({-4, 0}, {4, 0});
    CMyObj* s2 = AddSegment({0, -4}, {0, 4});
    MoveMouseTo({0, 0});
    // The flag is set by hand instead of sending a press, so no tool stage runs. It is cleared
    // again before the checks.
    m_view.m_bButtonDown = 1;
    Press(Qt::Key_Tab);
    m_view.m_bButtonDown = 0;
    EXPECT_EQ(Order(), (std::vector<CMyObj*>{m_doc->GetSheetAxes(), s2, s1}));
    // The selected object is s2, which was on top before the key, not s1, which is on top
    // afterwards.
    EXPECT_EQ(Selection(), std::vector<CMyObj*>{s2});
}

TEST_F(ViewKeysTest, TabAfterTheMouseLeftTheWindowCyclesNothing)
{
    CHoverSettings::s_hoverAllow = 1;
    CMyObj* s1 = AddSegment({-4, 0}, {4, 0});
    CMyObj* s2 = AddSegment({0, -4}, {0, 4});
    MoveMouseTo({0, 0});
    ASSERT_NE(m_view.GetHoverObject(), nullptr);
    // The last mouse position still lies over both segments. Only the leave event tells the view
    // that nothing is under the mouse any more, and without it Tab would rotate the two.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(m_window.get(), &leave);
    Press(Qt::Key_Tab);
    EXPECT_EQ(Order(), (std::vector<CMyObj*>{m_doc->GetSheetAxes(), s1, s2}));
}

// --- Digits and typing ----------------------------------------------------------

TEST_F(ViewKeysTest, DigitsSetTheSideCountOfTheRegularPolygonToolsAndAreTypedElsewhere)
{
    struct Case {
        int command;
        Qt::Key key;
        UINT ch;
        int sides; // the side count afterwards (6 before)
        bool typed;
    };
    // Tools 3940, 3673 and 3675 take digits from 3 up as a side count. A 2 is too small for a
    // polygon and is typed like a letter, and under any other tool in the table a digit is typed
    // too.
    const Case cases[] = {
        {3940, Qt::Key_3, '3', 3, false}, {3940, Qt::Key_9, '9', 9, false}, {3673, Qt::Key_5, '5', 5, false},
        {3675, Qt::Key_7, '7', 7, false}, {3940, Qt::Key_2, '2', 6, true},  {3940, Qt::Key_A, 'a', 6, true},
        {3503, Qt::Key_4, '4', 6, true},  {0, Qt::Key_8, '8', 6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tool " << c.command << ", key " << static_cast<char>(c.ch));
        m_tool.m_command = c.command;
        s_regularPolygonSides = 6;
        s_typed.clear();
        // Cleared before each key, so that the check at the end of the loop shows that this very
        // key set the flag.
        m_doc->SetModifiedFlag(FALSE);
        const int undo = m_doc->m_undo.GetUndoCount();
        Press(c.key);
        EXPECT_EQ(s_regularPolygonSides, c.sides);
        EXPECT_EQ(s_typed, c.typed ? std::vector<UINT>{c.ch} : std::vector<UINT>{});
        // Only a character that went into the drawing is an undo step.
        EXPECT_EQ(m_doc->m_undo.GetUndoCount(), undo + (c.typed ? 1 : 0));
        // The modified flag is set in both outcomes, even when the digit only changed the side
        // count and added no undo state.
        EXPECT_TRUE(m_doc->IsModified());
    }
}

TEST_F(ViewKeysTest, BoldToggleOfASelectedTextIsOneUndoStep)
{
    // Starting from the current services keeps RecordTyped in place, and only the bold toggle is
    // replaced.
    ViewKeyServices services = GetViewKeyServices();
    services.toggleBold = [](CMyObj* obj) { static_cast<CTextObj*>(obj)->m_style.m_bold ^= 1; };
    SetViewKeyServices(services);
    auto* text = AddToDocument(new CTextObj);
    text->m_kind = kText;
    text->m_text = "b1";
    SelectOnly(text);
    // B toggles bold only while F6 is held; otherwise it would be an ordinary typed character.
    s_heldInKeys = {static_cast<int>(kKeyF6)};
    const int undo = m_doc->m_undo.GetUndoCount();
    Press(Qt::Key_B);
    EXPECT_EQ(text->m_style.m_bold, 1);
    EXPECT_EQ(m_doc->m_undo.GetUndoCount(), undo + 1);
    m_doc->m_undo.Undo();
    // The text is looked up again after Undo, because the restored drawing need not contain the
    // object that `text` points to. Its kind is enough to find it, as the drawing has just one
    // text.
    CMyObj* back = nullptr;
    for (POSITION pos = m_doc->m_objects.GetHeadPosition(); pos != nullptr;)
        if (CMyObj* obj = m_doc->m_objects.GetNext(pos); obj->m_kind == kText)
            back = obj;
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(static_cast<CTextObj*>(back)->m_style.m_bold, 0);
}

TEST_F(ViewKeysTest, BoldToggleWithoutASelectedTextLeavesNoUndoState)
{
    s_heldInKeys = {static_cast<int>(kKeyF6)};
    m_doc->SetModifiedFlag(FALSE);
    const int undo = m_doc->m_undo.GetUndoCount();
    Press(Qt::Key_B);
    // With F6 held the B is used up even when there is no text to act on: it is not typed and
    // leaves no undo state, yet the drawing is marked as modified.
    EXPECT_TRUE(s_typed.empty());
    EXPECT_EQ(m_doc->m_undo.GetUndoCount(), undo);
    EXPECT_TRUE(m_doc->IsModified());
}

// --- F4 ---------------------------------------------------------------------------

TEST_F(ViewKeysTest, F4RestartsTheLabelsAtTheAlphabetsFirstLetterOrAtASelectedText)
{
    auto* text = AddToDocument(new CTextObj);
    text->m_kind = kText;
    text->m_text = "b1";
    struct Case {
        const char* what;
        bool greek;
        bool selectText;
        int command;
        char letter;
    };
    // With nothing selected the letter becomes the first of the chosen alphabet. With the text
    // "b1" selected, tool 3503 takes its first character in upper case, B, and tool 3940 leaves
    // the letter as it was, Q.
    const Case cases[] = {
        {"nothing selected, Greek", true, false, 0, '\xC1'},
        {"nothing selected, Latin", false, false, 0, 'A'},
        {"a text with the vertex-letter tool", true, true, 3503, 'B'},
        {"a text with another tool", false, true, 3940, 'Q'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetLabelAlphabetGreek(c.greek);
        // No restart in the table leads to Q, so a Q afterwards means that F4 left the letter
        // alone.
        SetVertexLetter('Q');
        m_doc->ClearSelection();
        if (c.selectText)
            text->Select();
        m_tool.m_command = c.command;
        Press(Qt::Key_F4);
        EXPECT_EQ(GetVertexLetter(), c.letter);
    }
}

// --- Arrows -------------------------------------------------------------------------

TEST_F(ViewKeysTest, ArrowsMoveAFreeObjectOnePixelWhateverIsHeld)
{
    struct Case {
        Qt::Key key;
        std::set<int> held;
        Ccmplx shift; // one pixel in world units, y upwards
    };
    const Case cases[] = {
        {Qt::Key_Left, {}, {-0.1, 0}},
        {Qt::Key_Right, {static_cast<int>(kKeyControl)}, {0.1, 0}},
        {Qt::Key_Up, {static_cast<int>(kKeyShift)}, {0, 0.1}},
        {Qt::Key_Down, {113, static_cast<int>(kKeyControl)}, {0, -0.1}},
    };
    CMyObj* point = AddPoint({1, 1});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key);
        SelectOnly(point);
        // The cases share one point and each starts where the last one ended: (1, 1), (0.9, 1),
        // (1, 1), (1, 1.1) and back to (1, 1). The shift is therefore measured from the current
        // position.
        const Ccmplx before = point->GetPoint(0, 0);
        const int count = m_doc->m_objects.GetCount();
        s_heldInKeys = c.held;
        Press(c.key);
        EXPECT_TRUE(NearPoint(point->GetPoint(0, 0), before + c.shift)) << point->GetPoint(0, 0).x << ", " << point->GetPoint(0, 0).y;
        // Shift with an arrow duplicates a segment, as a later test shows. The unchanged count
        // proves that a point is moved and not copied.
        EXPECT_EQ(m_doc->m_objects.GetCount(), count);
    }
}

TEST_F(ViewKeysTest, EachArrowThatMovesSomethingIsOneUndoStep)
{
    CMyObj* point = AddPoint({1, 1});
    const int undo = m_doc->m_undo.GetUndoCount();
    // A key that moves nothing must not leave an undo state, or the user would have to undo a step
    // without any effect.
    Press(Qt::Key_Right); // nothing selected: nothing moves
    EXPECT_EQ(m_doc->m_undo.GetUndoCount(), undo);
    SelectOnly(point);
    Press(Qt::Key_Right);
    Press(Qt::Key_Up);
    EXPECT_EQ(m_doc->m_undo.GetUndoCount(), undo + 2);
    m_doc->m_undo.Undo();
    CMyObj* back = nullptr;
    for (POSITION pos = m_doc->m_objects.GetHeadPosition(); pos != nullptr;)
        if (CMyObj* obj = m_doc->m_objects.GetNext(pos); obj->m_kind == point->m_kind)
            back = obj;
    ASSERT_NE(back, nullptr);
    // Right and Up took the point to (1.1, 1.1). One undo takes back only the Up, which leaves
    // (1.1, 1).
    EXPECT_TRUE(NearPoint(back->GetPoint(0, 0), Ccmplx(1.1, 1)));
}

TEST_F(ViewKeysTest, ShiftWithAnArrowDuplicatesAShapeAndLeavesTheOriginal)
{
    CMyObj* segment = AddSegment({-2, 0}, {2, 0});
    SelectOnly(segment);
    const int count = m_doc->m_objects.GetCount();
    s_heldInKeys = {static_cast<int>(kKeyShift)};
    Press(Qt::Key_Right);
    // One object more, with the original's first end still at (-2, 0), means that the step was
    // applied to a copy.
    EXPECT_EQ(m_doc->m_objects.GetCount(), count + 1);
    EXPECT_TRUE(NearPoint(segment->GetPoint(0, 0), Ccmplx(-2, 0)));
}

TEST_F(ViewKeysTest, ArrowsStepTheVertexCountOfASelectedFreeRegularPolygon)
{
    // A new regular polygon takes its vertex count from this setting, so the steps below start
    // from 6.
    s_regularPolygonSides = 6;
    const Ccmplx centre(0, 0);
    auto* hexagon = dynamic_cast<CRegPoly*>(CreateObjectOfKind(kRegPolygon, &centre, 0));
    ASSERT_NE(hexagon, nullptr);
    // Vertex 0 at (3, 0) with the centre at the origin gives the polygon a radius of 3.
    hexagon->PlaceVertex(Ccmplx(3, 0), 0);
    hexagon->RecalcExtent();
    AddToDocument(hexagon);
    SelectOnly(hexagon);
    // Right adds a vertex and Left removes one: 7, 6, 5, 4, 3. The last Left stays at 3, the
    // fewest vertices a polygon can have.
    const struct {
        Qt::Key key;
        int vertices;
    } steps[] = {{Qt::Key_Right, 7}, {Qt::Key_Left, 6}, {Qt::Key_Left, 5}, {Qt::Key_Left, 4},
                 {Qt::Key_Left, 3}, {Qt::Key_Left, 3}};
    for (const auto& step : steps) {
        Press(step.key);
        EXPECT_EQ(hexagon->m_count, step.vertices);
    }
}

TEST_F(ViewKeysTest, ArrowsWithoutASingleSelectedObjectDoNothing)
{
    CMyObj* a = AddPoint({1, 1});
    CMyObj* b = AddPoint({2, 2});
    // The first round has nothing selected and the second has two objects selected. Arrows act
    // only on exactly one.
    for (bool both : {false, true}) {
        m_doc->ClearSelection();
        if (both) {
            a->Select();
            b->Select();
        }
        Press(Qt::Key_Left);
        Press(Qt::Key_Up);
        EXPECT_TRUE(NearPoint(a->GetPoint(0, 0), Ccmplx(1, 1)));
        EXPECT_TRUE(NearPoint(b->GetPoint(0, 0), Ccmplx(2, 2)));
    }
}

TEST_F(ViewKeysTest, UpAndDownStepATransformationsLabelSizeButNotBelowFive)
{
    const Ccmplx at(0, 0);
    auto* trans = dynamic_cast<CTrans*>(AddToDocument(CreateObjectOfKind(kTranslation, &at, 0)));
    ASSERT_NE(trans, nullptr);
    struct Case {
        UINT before;
        Qt::Key key;
        UINT after;
    };
    // Down stops at 5 and Up leaves that bound again. Left and Right do not touch the size.
    const Case cases[] = {
        {7, Qt::Key_Down, 6}, {6, Qt::Key_Down, 5}, {5, Qt::Key_Down, 5},
        {5, Qt::Key_Up, 6},   {9, Qt::Key_Left, 9}, {9, Qt::Key_Right, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " key " << c.key);
        SelectOnly(trans);
        trans->m_labelStyle.m_size = c.before;
        Press(c.key);
        EXPECT_EQ(trans->m_labelStyle.m_size, c.after);
    }
}

TEST_F(ViewKeysTest, ArrowsMoveAPointOnAnOutlineAlongItByTheHeldKeysStep)
{
    CMyObj* segment = AddSegment({-5, 0}, {5, 0});
    struct Case {
        Qt::Key key;
        std::set<int> held;
        Ccmplx expected; // from (0, 0)
    };
    // The plain step is 0.1 units, which is one pixel. Shift makes it a tenth of that and Control
    // a hundredth. Up has no meaning along an outline, so the point stays.
    const Case cases[] = {
        {Qt::Key_Right, {}, {0.1, 0}},
        {Qt::Key_Left, {static_cast<int>(kKeyShift)}, {-0.01, 0}},
        {Qt::Key_Right, {static_cast<int>(kKeyControl)}, {0.001, 0}},
        {Qt::Key_Up, {}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key);
        // A new point for each case, because the expected positions are counted from (0, 0) and
        // the previous point has moved along the segment.
        CMyObj* point = AddPoint({0, 0});
        ASSERT_NE(JoinScheme(segment, point, kPointOn, nullptr), nullptr);
        SelectOnly(point);
        s_heldInKeys = c.held;
        Press(c.key);
        EXPECT_TRUE(NearPoint(point->GetPoint(0, 0), c.expected, 1e-9))
            << point->GetPoint(0, 0).x << ", " << point->GetPoint(0, 0).y;
    }
}

// --- Texts given to objects with F4 -------------------------------------------------

bool MeasureByLength(const CString& text, const CTextStyle& /*style*/, bool /*markup*/, CSize* out)
{
    *out = CSize(8 * text.GetLength(), 14);
    // Answers that the text could be measured. At 8 pixels a character "T1" is 16 by 14 pixels,
    // whatever fonts the machine has.
    return true;
}

class TextToObjectTest : public ViewKeysTest {
protected:
    void SetUp() override
    {
        ViewKeysTest::SetUp();
        SetViewTextMeasurer(&MeasureByLength);
    }
    void TearDown() override
    {
        // The measurer the start-up binds, which later tests rely on.
        SetViewTextMeasurer(&MeasureTextForActiveView);
        ViewKeysTest::TearDown();
    }
    // Makes a text in no scheme, which is what F4 can give away and Enter can convert. Its box
    // runs from the top left corner (-8, 8) to the bottom right corner (-6, 7), away from the
    // targets.
    CTextObj* FreeText(const char* text)
    {
        auto* obj = AddToDocument(new CTextObj);
        obj->m_kind = kText;
        obj->m_text = text;
        obj->m_a = Ccmplx(-8, 8);
        obj->m_b = Ccmplx(-6, 7);
        return obj;
    }
    // Selects in the order given, so that a test can show whether the order of the two objects
    // matters to F4.
    void SelectInOrder(std::initializer_list<CMyObj*> objects)
    {
        m_doc->ClearSelection();
        for (CMyObj* obj : objects)
            obj->Select();
    }
};

TEST_F(TextToObjectTest, F4WithTwoSelectedGivesTheFreeTextToTheOther)
{
    const Ccmplx at(0, 0);
    enum Target { kTransFirst, kTransSecond, kLabel, kListTitle, kListValueText, kPlainPoint };
    struct Case {
        const char* what;
        Target target;
        bool shift;
        bool measured; // the view can measure the transformation's new label
        bool textGoes;
    };
    const Case cases[] = {
        {"transformation, then text", kTransFirst, false, true, true},
        {"text, then transformation", kTransSecond, false, true, true},
        {"a transformation refusing a name it cannot measure", kTransFirst, false, false, false},
        {"a point's label", kLabel, false, true, true},
        {"a list's title", kListTitle, false, true, true},
        {"a list's value text with Shift", kListValueText, true, true, true},
        {"a plain point takes nothing", kPlainPoint, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without a measurer the transformation cannot find the size of its new label. It then
        // refuses the name, and the text has to stay in the drawing.
        SetViewTextMeasurer(c.measured ? &MeasureByLength : nullptr);
        CTextObj* text = FreeText("T1");
        CMyObj* target = nullptr;
        // Points to the field of the target that should receive "T1". It stays null for the plain
        // point, which has no such field to check.
        CString* received = nullptr;
        switch (c.target) {
        case kTransFirst:
        case kTransSecond: {
            auto* trans = dynamic_cast<CTrans*>(AddToDocument(CreateObjectOfKind(kTranslation, &at, 0)));
            ASSERT_NE(trans, nullptr);
            target = trans;
            received = &trans->m_name;
            break;
        }
        case kLabel: {
            CMyObj* point = AddPoint({3, 3});
            auto* label = AddToDocument(new CTextObj);
            label->m_kind = kText;
            label->m_text = "old";
            // Giver and receiver are both texts in this case. Being joined to a point is what
            // marks this one as the label that receives, while "T1" is free.
            ASSERT_NE(JoinScheme(point, label, kText, nullptr), nullptr);
            target = label;
            received = &label->m_text;
            break;
        }
        case kListTitle:
        case kListValueText: {
            auto* list = dynamic_cast<CMyList*>(AddToDocument(CreateObjectOfKind(kListObject, &at, 0)));
            ASSERT_NE(list, nullptr);
            list->m_values.Add(CVnt(2.5));
            target = list;
            // Shift decides between the two fields of a list: without it the text becomes the
            // title, with it the value text.
            received = c.target == kListTitle ? &list->m_text : &list->m_valueText;
            break;
        }
        case kPlainPoint:
            target = AddPoint({4, 4});
            break;
        }
        if (c.target == kTransSecond)
            SelectInOrder({text, target});
        else
            SelectInOrder({target, text});
        s_heldInKeys = c.shift ? std::set<int>{static_cast<int>(kKeyShift)} : std::set<int>{};
        Press(Qt::Key_F4);
        // The text leaves the drawing exactly when it was given away. Comparing with FALSE turns
        // the BOOL answer into a bool that can be matched against textGoes.
        EXPECT_EQ(m_doc->ContainsObject(text) == FALSE, c.textGoes);
        EXPECT_TRUE(m_doc->ContainsObject(target));
        if (received != nullptr) {
            // This checks both directions: where the text is refused, the field must not contain
            // "T1" either.
            EXPECT_EQ(*received == CString("T1"), c.textGoes);
        }
    }
}

// --- Enter ----------------------------------------------------------------------------

std::vector<CMyObj*> s_converted;
bool s_formulaAnswer = false;
bool s_variableAnswer = false;
bool ConvertToFormula(CKorvalineDoc* /*doc*/, CMyObj* text)
{
    // Both converters log to the same list, so its length tells how many of them were asked about
    // a text.
    s_converted.push_back(text);
    return s_formulaAnswer;
}
bool ConvertToVariable(CKorvalineDoc* /*doc*/, CMyObj* text)
{
    s_converted.push_back(text);
    return s_variableAnswer;
}

TEST_F(TextToObjectTest, EnterOnAFreeTextConvertsItAndTheConvertedTextGoes)
{
    struct Case {
        const char* what;
        bool formula, variable, inScheme;
        size_t asked;
        bool goes;
    };
    // The formula is tried first, and the variable only if that fails: one question for a formula,
    // two for a variable or for neither. A label is not offered to either converter, although both
    // would accept it here.
    const Case cases[] = {
        {"a formula", true, false, false, 1, true},
        {"a variable", false, true, false, 2, true},
        {"neither", false, false, false, 2, false},
        {"a label is never converted", true, true, true, 0, false},
    };
    ViewKeyServices services = GetViewKeyServices();
    services.convertTextToFormula = &ConvertToFormula;
    // Both converters are set in every case, so the counts below depend on their answers and not
    // on which of them exists.
    services.convertTextToVariable = &ConvertToVariable;
    SetViewKeyServices(services);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s_converted.clear();
        s_formulaAnswer = c.formula;
        s_variableAnswer = c.variable;
        CTextObj* text = FreeText("x = 2");
        if (c.inScheme) {
            ASSERT_NE(JoinScheme(AddPoint({1, 1}), text, kText, nullptr), nullptr);
        }
        SelectInOrder({text});
        Press(Qt::Key_Return);
        EXPECT_EQ(s_converted.size(), c.asked);
        EXPECT_EQ(m_doc->ContainsObject(text) == FALSE, c.goes);
    }
}

TEST_F(TextToObjectTest, EnterWithSeveralSelectedStacksTheListsOnly)
{
    const Ccmplx at(0, 0);
    auto* first = dynamic_cast<CMyList*>(AddToDocument(CreateObjectOfKind(kListObject, &at, 0)));
    auto* second = dynamic_cast<CMyList*>(AddToDocument(CreateObjectOfKind(kListObject, &at, 0)));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    first->m_a = Ccmplx(-5, 5);
    first->m_b = Ccmplx(-2, 4);
    second->m_a = Ccmplx(3, -3);
    second->m_b = Ccmplx(6, -4);
    CMyObj* point = AddPoint({1, 1});
    // The point is selected between the two lists, so that the stacking has to step over it to
    // find the second list.
    SelectInOrder({first, point, second});
    Press(Qt::Key_Return);
    CRect top;
    CRect below;
    first->GetScreenRect(&top);
    second->GetScreenRect(&below);
    // World y grows upwards and screen y downwards. Normalising makes top the smaller value, so
    // the edges can be compared whichever corner came first.
    top.NormalizeRect();
    below.NormalizeRect();
    // The second list moves under the first: same left edge, its top on the first one's bottom.
    // The first list and the point keep their places.
    EXPECT_EQ(below.left, top.left);
    EXPECT_EQ(below.top, top.bottom);
    EXPECT_TRUE(NearPoint(first->m_a, Ccmplx(-5, 5)));
    EXPECT_TRUE(NearPoint(point->GetPoint(0, 0), Ccmplx(1, 1)));
}

// --- F11 and F12 ----------------------------------------------------------------------

std::vector<UINT> s_sheetKeys;
int s_textDialogs = 0;
void RecordSheetKey(CKorvalineDoc* /*doc*/, UINT key) { s_sheetKeys.push_back(key); }
// Acts as a dialog closed with OK: it writes all three texts through its references and answers
// true. The test follows only the last one, which ends up in m_strData.
bool EditTexts(CString& version, CString& format, CString& data)
{
    ++s_textDialogs;
    version = "v";
    format = "f";
    data = "d";
    return true;
}

TEST_F(ViewKeysTest, F11AndF12ChangeTheSheetOrWithHomeCtrlShiftEditTheHeaderTexts)
{
    ViewKeyServices services = GetViewKeyServices();
    services.changeSheetByKey = &RecordSheetKey;
    services.editDocumentTexts = &EditTexts;
    SetViewKeyServices(services);
    const int home = static_cast<int>(kKeyHome);
    const int ctrl = static_cast<int>(kKeyControl);
    const int shift = static_cast<int>(kKeyShift);
    struct Case {
        Qt::Key key;
        std::set<int> held;
        std::vector<UINT> sheetKeys;
        int dialogs;
    };
    // Without Home the key goes to the sheet, whether or not Control is held. With Home the sheet
    // is left alone, and the header texts are edited only if Control and Shift are held as well.
    const Case cases[] = {
        {Qt::Key_F11, {}, {kKeyF11}, 0},          {Qt::Key_F12, {ctrl}, {kKeyF12}, 0},
        {Qt::Key_F11, {home}, {}, 0},             {Qt::Key_F12, {home, ctrl}, {}, 0},
        {Qt::Key_F11, {home, ctrl, shift}, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << ", " << c.held.size() << " held");
        s_sheetKeys.clear();
        s_textDialogs = 0;
        m_doc->m_strData = "data";
        s_heldInKeys = c.held;
        Press(c.key);
        EXPECT_EQ(s_sheetKeys, c.sheetKeys);
        EXPECT_EQ(s_textDialogs, c.dialogs);
        EXPECT_EQ(m_doc->m_strData, CString(c.dialogs == 1 ? "d" : "data"));
    }
}

TEST_F(ViewKeysTest, FunctionKeysWithoutTheirDialogsAnswerNotAvailable)
{
    // Messages collected before this point would upset the count of exactly one.
    Messages().Clear();
    Press(Qt::Key_F11);
    ASSERT_EQ(Messages().messages.size(), 1U);
    EXPECT_EQ(Messages().messages[0].text, CString("not available"));
}

// --- The held keys --------------------------------------------------------------------

TEST_F(ViewKeysTest, TheWindowRecordsWhichKeysAreHeld)
{
    const int f6 = static_cast<int>(kKeyF6);
    // These presses are real key events without a release. The record tested here is the window's
    // own and has nothing to do with s_heldInKeys.
    QTest::keyPress(m_window.get(), Qt::Key_F6);
    QTest::keyPress(m_window.get(), Qt::Key_Home);
    EXPECT_TRUE(IsKeyHeldInViews(f6));
    EXPECT_TRUE(IsKeyHeldInViews(static_cast<int>(kKeyHome)));
    QTest::keyRelease(m_window.get(), Qt::Key_F6);
    EXPECT_FALSE(IsKeyHeldInViews(f6));
    EXPECT_TRUE(IsKeyHeldInViews(static_cast<int>(kKeyHome)));
    // A key released after the focus has gone is not reported to this window. Losing the focus
    // therefore has to clear the record, or Home would seem held for good.
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(m_window.get(), &out);
    EXPECT_FALSE(IsKeyHeldInViews(static_cast<int>(kKeyHome)));
    // Codes outside the range of virtual keys answer false and must not be used to index the
    // record.
    EXPECT_FALSE(IsKeyHeldInViews(-1));
    EXPECT_FALSE(IsKeyHeldInViews(100000));
}

TEST(VirtualKeysTest, QtKeysGiveTheirVirtualKeyCodes)
{
    // Several Qt keys can share one code: Tab and Backtab give 9, Return and Enter give 13. Digits
    // and letters give their character codes, such as 51 for 3 and 90 for Z. A key without a code
    // gives 0.
    const std::pair<int, unsigned> cases[] = {
        {Qt::Key_Tab, 9},   {Qt::Key_Backtab, 9}, {Qt::Key_Return, 13}, {Qt::Key_Enter, 13}, {Qt::Key_Delete, 46},
        {Qt::Key_Left, 37}, {Qt::Key_Down, 40},   {Qt::Key_3, 51},      {Qt::Key_Z, 90},     {Qt::Key_F1, 112},
        {Qt::Key_F12, 123}, {Qt::Key_Home, 36},   {Qt::Key_Backspace, 8}, {Qt::Key_Eacute, 0},
    };
    for (const auto& [qt, vk] : cases)
        EXPECT_EQ(VirtualKeyOfQtKey(qt), vk) << qt;
}

// --- Delete and Backspace -------------------------------------------------------------

class DeleteKeyTest : public ViewKeysTest, public testing::WithParamInterface<Qt::Key> {
protected:
    void SetUp() override
    {
        ViewKeysTest::SetUp();
        // The hook replaces the question to the user with a counted yes, so that deleting an
        // object with dependants goes ahead without a dialog.
        SetConfirmDeleteTreeHook(&Confirm);
        s_confirmations = 0;
        // The clipboard outlasts a single test. Starting empty lets the group test conclude from
        // an empty clipboard that Delete put nothing there.
        ClipboardClear();
    }
    void TearDown() override
    {
        SetConfirmDeleteTreeHook(nullptr);
        ClipboardClear();
        ViewKeysTest::TearDown();
    }
    // Static because the hook is a plain function pointer, and so is the counter it raises.
    static bool Confirm()
    {
        ++s_confirmations;
        return true;
    }
    static inline int s_confirmations = 0;
};

TEST_P(DeleteKeyTest, DeletesBySelectionRulesAndKeepsTheClipboard)
{
    CMyObj* kept = AddPoint({-6, -6});
    CMyObj* base = AddPoint({1, 1});
    CMyObj* built = AddPoint({2, 2});
    ASSERT_NE(JoinScheme(base, built, kMiddle, nullptr), nullptr);
    SelectOnly(kept);
    m_doc->OnEditCopy();
    // The copied bytes of another object are kept for comparison, to show that a deletion is no
    // cut and leaves them as they are.
    const std::vector<BYTE> clipboard = ClipboardGetFormat(kOwnClipboardFormat);
    ASSERT_FALSE(clipboard.empty());

    const int count = m_doc->m_objects.GetCount();
    const int undo = m_doc->m_undo.GetUndoCount();
    SelectOnly(base);
    Press(GetParam());
    // One question for the whole deletion: `built` depends on `base` and goes with it, which also
    // explains the count of two fewer below.
    EXPECT_EQ(s_confirmations, 1);
    EXPECT_FALSE(m_doc->ContainsObject(base));
    EXPECT_FALSE(m_doc->ContainsObject(built));
    EXPECT_EQ(m_doc->m_objects.GetCount(), count - 2);
    EXPECT_EQ(ClipboardGetFormat(kOwnClipboardFormat), clipboard);
    // One undo state, and undoing it brings both back.
    EXPECT_EQ(m_doc->m_undo.GetUndoCount(), undo + 1);
    m_doc->m_undo.Undo();
    EXPECT_EQ(m_doc->m_objects.GetCount(), count);
}

TEST_P(DeleteKeyTest, AGroupMemberTakesItsGroupAndNothingSelectedDeletesNothing)
{
    CMyObj* p = AddPoint({0, 0});
    CMyObj* m1 = AddPoint({1, 0});
    CMyObj* m2 = AddPoint({2, 0});
    auto* group = AddToDocument(new CGroupObj);
    group->m_members.AddTail(m1);
    group->m_members.AddTail(m2);
    CScheme* scheme = JoinScheme(p, group, kGroup, nullptr);
    ASSERT_NE(scheme, nullptr);
    // The members take over the group's scheme, so that the view can get from a selected member to
    // the group it belongs to.
    group->SetMembersScheme(scheme);

    const int count = m_doc->m_objects.GetCount();
    const int undo = m_doc->m_undo.GetUndoCount();
    // Nothing is selected yet, so this first press must neither delete an object nor leave an undo
    // state.
    Press(GetParam());
    EXPECT_EQ(m_doc->m_objects.GetCount(), count);
    EXPECT_EQ(m_doc->m_undo.GetUndoCount(), undo);

    SelectOnly(m1);
    Press(GetParam());
    // Deleting one member takes the group and the other member along. The point `p` is the group's
    // master, does not depend on it, and stays.
    EXPECT_FALSE(m_doc->ContainsObject(group));
    EXPECT_FALSE(m_doc->ContainsObject(m1));
    EXPECT_FALSE(m_doc->ContainsObject(m2));
    EXPECT_TRUE(m_doc->ContainsObject(p));
    EXPECT_TRUE(ClipboardGetFormat(kOwnClipboardFormat).empty());
}

// The last argument names the two runs Delete and Backspace in the test output, in place of the
// numbers 0 and 1.
INSTANTIATE_TEST_SUITE_P(DeletionKeys, DeleteKeyTest, testing::Values(Qt::Key_Delete, Qt::Key_Backspace),
                         [](const testing::TestParamInfo<Qt::Key>& info) {
                             return info.param == Qt::Key_Delete ? "Delete" : "Backspace";
                         });

// --- A trace family -------------------------------------------------------------------

class TraceKeyTest : public ViewKeysTest {
protected:
    void SetUp() override
    {
        ViewKeysTest::SetUp();
        // For the length of the test kMiddle only puts the object on its first master. The traced
        // point then always lies on the driver, and the expected positions of the copies are
        // simply points of the circle.
        m_routines.Set(kMiddle, &OnMaster);
        m_circle = AddCircle({0, 0}, kRadius);
        // The driver starts at the bottom of the circle, outside the quarter from X1 at (5, 0) to
        // X2 at (0, 5). A driver left somewhere on the traced arc would therefore be noticed.
        m_driver = AddPoint({0, -kRadius});
        ASSERT_NE(JoinScheme(m_circle, m_driver, kPointOn, nullptr), nullptr);
        m_traced = AddPoint({0, -kRadius});
        ASSERT_NE(JoinScheme(m_driver, m_traced, kMiddle, nullptr), nullptr);
        m_x1 = AddPoint({kRadius, 0});
        m_x2 = AddPoint({0, kRadius});
    }
    // Builds the family as the trace tool would after its last pick. It needs m_tool to be the
    // current tool and to have no stages yet, and returns the group, which the tests check for
    // null.
    CGroupObj* Family(int count)
    {
        m_count = count;
        BindTraceCount(&m_count);
        // The order of the stages carries the meaning of the picks: the traced object, its driver,
        // then the two ends of the arc.
        for (CMyObj* pick : {m_traced, m_driver, m_x1, m_x2})
            kvltest::AddToolStage(m_tool, pick, 1);
        m_tool.m_currentStage = m_tool.GetStageCount() - 1;
        const Ccmplx click;
        CMyObj* made = LookupBuildFunction(kTrace)(kTrace, &click, 0);
        // The binding points into this fixture, so it is taken away as soon as the family is
        // built.
        BindTraceCount(nullptr);
        // The build function may already have put its result into the drawing, and adding it again
        // would list it twice.
        if (made != nullptr && !m_doc->ContainsObject(made))
            AddToDocument(made);
        return AsGroup(made);
    }
    static CDepData* Record(CMyObj* obj) { return obj->m_scheme->GetRecord(obj); }
    // Member i lies at arc length i L / (N - 1) from X1 along the circle.
    void ExpectEvenlySpaced(CGroupObj* family, int n)
    {
        ASSERT_EQ(family->m_members.GetCount(), n);
        // Parameter 1 of the record is the length of the arc from X1 to X2, here a quarter of the
        // circle: 5 times pi / 2, about 7.854.
        const double length = Record(family)->m_params[1].GetDouble();
        EXPECT_NEAR(length, kRadius * std::numbers::pi / 2, 1e-6);
        for (int i = 0; i < n; ++i) {
            // Arc length divided by the radius is the angle. Four members have three steps between
            // them, so they lie at 0, 30, 60 and 90 degrees.
            const double angle = i * (length / (n - 1)) / kRadius;
            const Ccmplx expected(kRadius * std::cos(angle), kRadius * std::sin(angle));
            EXPECT_TRUE(NearPoint(family->GetMember(i)->GetPoint(0, 0), expected))
                << "member " << i << " at " << family->GetMember(i)->GetPoint(0, 0).x << ", "
                << family->GetMember(i)->GetPoint(0, 0).y;
        }
        EXPECT_TRUE(NearPoint(family->GetMember(0)->GetPoint(0, 0), m_x1->GetPoint(0, 0)));
        EXPECT_TRUE(NearPoint(family->GetMember(n - 1)->GetPoint(0, 0), m_x2->GetPoint(0, 0)));
    }

    static constexpr double kRadius = 5;
    kvltest::RoutineScope m_routines;
    int m_count = 0;
    CMyObj* m_circle = nullptr;
    CMyObj* m_driver = nullptr;
    CMyObj* m_traced = nullptr;
    CMyObj* m_x1 = nullptr;
    CMyObj* m_x2 = nullptr;
};

TEST_F(TraceKeyTest, CopiesLieAtEqualArcStepsAndUpOnAMemberAddsOne)
{
    CGroupObj* family = Family(4);
    ASSERT_NE(family, nullptr);
    ExpectEvenlySpaced(family, 4);
    // Whatever positions the build went through to place the copies, the driver has to be back
    // where the user left it.
    EXPECT_TRUE(NearPoint(m_driver->GetPoint(0, 0), Ccmplx(0, -kRadius)));

    // A member is selected, not the group, and Up still has to reach the family's count.
    SelectOnly(family->GetMember(2));
    Press(Qt::Key_Up);
    // Parameter 2 is the number of copies. Going from 4 to 5 changes the step from 30 to 22.5
    // degrees, so the inner members have to move as well and are all checked again.
    EXPECT_EQ(Record(family)->m_params[2].GetInt(), 5);
    ExpectEvenlySpaced(family, 5);
    EXPECT_TRUE(NearPoint(m_driver->GetPoint(0, 0), Ccmplx(0, -kRadius)));
    EXPECT_TRUE(NearPoint(m_traced->GetPoint(0, 0), Ccmplx(0, -kRadius)));
}

TEST_F(TraceKeyTest, UpAtTheBoundAddsNoCopy)
{
    CGroupObj* family = Family(3);
    ASSERT_NE(family, nullptr);
    // Only the recorded count is raised to the bound, while the group keeps its three members. If
    // Up went on regardless, the count or the number of members would change.
    Record(family)->m_params[2] = CVnt(kMaxTraceCount);
    SelectOnly(family->GetMember(0));
    const Ccmplx before = family->GetMember(0)->GetPoint(0, 0);
    Press(Qt::Key_Up);
    EXPECT_EQ(Record(family)->m_params[2].GetInt(), kMaxTraceCount);
    EXPECT_EQ(family->m_members.GetCount(), 3);
    EXPECT_TRUE(NearPoint(family->GetMember(0)->GetPoint(0, 0), before));
}

// --- Keys with nothing to act on ------------------------------------------------------

TEST_F(ViewKeysTest, KeysWithNothingToActOnAreHarmless)
{
    const UINT keys[] = {kKeyBackspace, kKeyTab, kKeyEnter, kKeyLeft, kKeyUp, kKeyRight, kKeyDown, kKeyDelete,
                         '3', kKeyF4, kKeyF5, kKeyF6, kKeyF11, kKeyF12, 0, 255, 0xFFFFFFFF};
    // A view without a drawing.
    CKorvalineView lone;
    for (UINT key : keys) {
        // The handlers are called directly, without a window, so that codes can be sent that no Qt
        // key produces.
        lone.OnKeyDown(key, 0, 0);
        lone.OnChar(key, 0, 0);
    }
    // The drawing with the axes alone, then with two objects selected that
    // are neither lists nor texts.
    CMyObj* a = AddPoint({1, 1});
    CMyObj* b = AddSegment({-1, -1}, {1, -1});
    // The first round leaves both objects unselected and the second selects them together, so each
    // key also meets a selection it cannot use.
    for (bool selected : {false, true}) {
        m_doc->ClearSelection();
        if (selected) {
            a->Select();
            b->Select();
        }
        for (UINT key : keys) {
            if (key == kKeyBackspace || key == kKeyDelete)
                continue; // they delete the selection
            m_view.OnKeyDown(key, 0, 0);
            m_view.OnChar(key, 0, 0);
        }
    }
    // Only the presence of the two objects is checked. The rest of the test is that no call fails.
    EXPECT_TRUE(m_doc->ContainsObject(a));
    EXPECT_TRUE(m_doc->ContainsObject(b));
}

} // namespace
