// The document's level point and level curve commands: enabled only for a
// selection that begins with a point, a value computed from it (and a
// line), in that order; a selection that does not fit changes nothing, one
// that fits builds the construction as one undoable step.
#include <gtest/gtest.h>

#include <vector>

#include "DocumentTestSupport.h"
#include "core/KindIds.h"
#include "document/KorvalineDoc.h"
#include "objects/MyObj.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"
#include "platform/CmdTarget.h"
#include "textobjects/MyList.h"
#include "textobjects/TextObj.h"

namespace {

// Both ids go through the same two document calls, OnUpdateCommand for the enabled state and
// OnCommand for running the command.
constexpr UINT kLevelPointsOnLine = 3846;
constexpr UINT kLevelCurveThrough = 3847;

class LevelCurveCommandsTest : public kvltest::DocumentTest {
protected:
    // The base SetUp has to come first, because the helpers below add to m_doc. The two values are
    // built alike except that only m_value is joined to the point, so a test that swaps in
    // m_freeValue checks that link alone.
    void SetUp() override
    {
        DocumentTest::SetUp();
        m_point = AddPoint({1, 1});
        m_value = AddValue(0.5);
        // A fatal failure here ends SetUp, and GoogleTest then skips the test body, so no test
        // runs with a value that is not tied to the point.
        ASSERT_NE(JoinScheme(m_point, m_value, kSingularity, nullptr), nullptr);
        m_freeValue = AddValue(2.0);
        const Ccmplx at(0, -1);
        m_line = CreateObjectFromKind(kLine, &at);
        ASSERT_NE(m_line, nullptr);
        m_doc->AddObject(m_line);
    }

    // Makes a list holding one real number and adds it to the document.
    CMyObj* AddValue(double value)
    {
        const Ccmplx at(5, 5);
        auto* list = dynamic_cast<CMyList*>(CreateObjectOfKind(kListObject, &at, 0));
        EXPECT_NE(list, nullptr);
        list->m_valueKind = kReal;
        list->m_values.Add(CVnt(value));
        m_doc->AddObject(list);
        return list;
    }

    // Replaces the selection, keeping the order of the vector, since the commands depend on which
    // object comes first.
    void Select(const std::vector<CMyObj*>& objects)
    {
        m_doc->DeselectAll();
        // Selecting an object of the drawing already lists it.
        for (CMyObj* obj : objects) {
            obj->Select();
            // A second entry for the same object would shift the positions of those after it.
            if (m_doc->m_selection.Find(obj) == nullptr)
                m_doc->m_selection.AddTail(obj);
        }
    }

    // The return value of OnUpdateCommand is expected to be true even for a disabled command; the
    // answer is in ui.m_enabled.
    bool Enabled(UINT id)
    {
        CCmdUI ui(id);
        EXPECT_TRUE(m_doc->OnUpdateCommand(&ui));
        return ui.m_enabled;
    }

    int CountOfKind(int kind)
    {
        int n = 0;
        for (CMyObj* obj : ObjectListToVector(m_doc->m_objects))
            n += obj->m_kind == kind ? 1 : 0;
        return n;
    }

    CMyObj* m_point = nullptr;
    CMyObj* m_value = nullptr;
    CMyObj* m_freeValue = nullptr;
    CMyObj* m_line = nullptr;
};

// The third case shows that an extra object after a fitting start does no harm, while {0, 3, 1}
// fails because the line stands where the value belongs.
TEST_F(LevelCurveCommandsTest, EnabledOnlyForPointValueAndLineInOrder)
{
    // Selections as indices: 0 the point, 1 the value computed from it, 2 a
    // free value, 3 the line; then whether each command is enabled.
    const std::vector<std::pair<std::vector<int>, std::pair<bool, bool>>> cases = {
        {{0, 1, 3}, {true, true}},
        {{0, 1}, {false, true}},
        {{0, 1, 3, 2}, {true, true}},
        {{1, 0, 3}, {false, false}},
        {{0, 2, 3}, {false, false}},
        {{0, 3, 1}, {false, false}},
        {{3}, {false, false}},
        {{}, {false, false}},
    };
    // The order here must match the indices used in the cases.
    const CMyObj* const objects[] = {m_point, m_value, m_freeValue, m_line};
    for (const auto& [order, expected] : cases) {
        std::vector<CMyObj*> selection;
        for (int i : order)
            selection.push_back(const_cast<CMyObj*>(objects[i]));
        Select(selection);
        EXPECT_EQ(Enabled(kLevelPointsOnLine), expected.first) << ::testing::PrintToString(order);
        EXPECT_EQ(Enabled(kLevelCurveThrough), expected.second) << ::testing::PrintToString(order);
    }
}

TEST_F(LevelCurveCommandsTest, SelectionThatDoesNotFitChangesNothing)
{
    Select({m_value, m_point, m_line});
    const int before = static_cast<int>(m_doc->m_objects.GetCount());
    // The commands are run without asking whether they are enabled, so the handler itself has to
    // turn the selection down. OnCommand still returns true.
    for (UINT id : {kLevelPointsOnLine, kLevelCurveThrough}) {
        EXPECT_TRUE(m_doc->OnCommand(id)) << id;
        EXPECT_EQ(static_cast<int>(m_doc->m_objects.GetCount()), before) << id;
        EXPECT_FALSE(m_doc->m_undo.CanUndo()) << id;
    }
}

TEST_F(LevelCurveCommandsTest, LevelCurveThroughBuildsPolylineAndItsTwoLists)
{
    Select({m_point, m_value});
    // The fixture's values are lists too, so the new ones are counted against this baseline.
    const int lists = CountOfKind(kListObject);
    ASSERT_TRUE(m_doc->OnCommand(kLevelCurveThrough));
    EXPECT_EQ(CountOfKind(kPoly), 1);
    EXPECT_EQ(CountOfKind(kListObject), lists + 2);
    EXPECT_TRUE(m_doc->m_undo.CanUndo());
    // A single Undo must take away the polyline and both lists together.
    m_doc->m_undo.Undo();
    EXPECT_EQ(CountOfKind(kPoly), 0);
    EXPECT_EQ(CountOfKind(kListObject), lists);
}

TEST_F(LevelCurveCommandsTest, LevelPointsOnLineBuildsGroup)
{
    Select({m_point, m_value, m_line});
    ASSERT_TRUE(m_doc->OnCommand(kLevelPointsOnLine));
    EXPECT_EQ(CountOfKind(kGroup), 1);
    EXPECT_TRUE(m_doc->m_undo.CanUndo());
}

} // namespace
