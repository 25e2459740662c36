// Texts bound as labels: made at a vertex, along the sides, by the
// command-line bar's names mode, and placed again by their binding when
// their master moves, at every size and away from the origin.
#include <gtest/gtest.h>

#include <cmath>

#include "TextViewFixture.h"
#include "core/KindIds.h"
#include "figures/FrameCoords.h"
#include "kinds/TextConstructions.h"
#include "objects/AutoNames.h"
#include "objects/DepData.h"
#include "objects/KindTests.h"
#include "objects/ObjectFactory.h"
#include "objects/Scheme.h"
#include "platform/KeyState.h"
#include "support/ToolStages.h"
#include "textobjects/TextCreation.h"
#include "textobjects/TextObj.h"

namespace {

using texttest::TextViewTest;

// Labels a figure through each of the creation calls, then reads back the record that binds the
// text to its master. In such a record parameter 0 holds the text kind, 1 the place (at a vertex
// or along a side), 2 the vertex or side counted from one, and 3 and 4 the offsets. LabelsOf finds
// the labels through these records, so a text that was made but not bound would not be counted.
// Placement is checked by calling PlaceLabel after the master has changed. The first number of
// vertex labels is static state shared by all tests, so the fixture saves it and puts it back.
class TextLabelsTest : public TextViewTest {
protected:
    void TearDown() override
    {
        // The setting is static and would otherwise leak from a test that changes it into the next
        // one. It goes back before the base class takes the document down.
        CTextObj::s_VerticesLabelsFirstIndex = m_firstIndex;
        TextViewTest::TearDown();
    }
    CMyObj* AddTriangle(const Ccmplx& a, const Ccmplx& b, const Ccmplx& c)
    {
        const Ccmplx pts[3] = {a, b, c};
        return CreateShapeWithPoints(kTriangle, pts, 3);
    }
    static const CDepData* RecordOf(const CMyObj* obj)
    {
        // An object that was never joined to anything has no scheme, so callers must expect null
        // here as well as from GetRecord.
        return obj->m_scheme != nullptr ? obj->m_scheme->GetRecord(obj) : nullptr;
    }
    // The labels bound to master, in drawing order.
    std::vector<CTextObj*> LabelsOf(const CMyObj* master) const
    {
        std::vector<CTextObj*> labels;
        for (CTextObj* text : Texts()) {
            const CDepData* record = RecordOf(text);
            // The order of the tests matters: the masters are read after the record is known to
            // exist and to belong to a label. The first master is the figure that carries the
            // label.
            if (record != nullptr && IsTextLabelMember(text) && record->m_masters.GetHead() == master)
                labels.push_back(text);
        }
        return labels;
    }

    // Initialised when the fixture object is built, which is before SetUp and the test body, so it
    // holds the value from before any change the test makes.
    int m_firstIndex = CTextObj::s_VerticesLabelsFirstIndex;
};

TEST_F(TextLabelsTest, EveryVertexGetsItsLabelOnceCountedFromTheSetting)
{
    // Set explicitly because the expected texts below count from it: with 1 the three labels read
    // 1, 2 and 3 in subscript after the A.
    CTextObj::s_VerticesLabelsFirstIndex = 1;
    CMyObj* triangle = AddTriangle({-4, -2}, {4, -2}, {0, 4});
    LabelVertices(&m_view, triangle, CString("A"));
    const std::vector<CTextObj*> labels = LabelsOf(triangle);
    ASSERT_EQ(labels.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        CTextObj* label = labels[static_cast<size_t>(i)];
        CString expected;
        expected.Format("A<sub>%d</sub>", i + 1);
        EXPECT_EQ(label->m_text, expected);
        const CDepData* record = RecordOf(label);
        EXPECT_EQ(record->m_params[1].GetInt(), kLabelAtVertex);
        // The stored vertex number counts from one while GetPoint counts from zero: the label with
        // 3 in its record stands at GetPoint(2, 0).
        EXPECT_EQ(record->m_params[2].GetInt(), i + 1);
        EXPECT_NEAR(label->m_a.Distance(triangle->GetPoint(i, 0)), 0, 1e-12);
    }
    // Labelled already: nothing more.
    LabelVertices(&m_view, triangle, CString("B"));
    // The second call brings another letter, so a repeated labelling that ignored the existing
    // labels would show up as six.
    EXPECT_EQ(LabelsOf(triangle).size(), 3u);
}

// A triangle built on three points: its vertices are named through the
// points, so naming its vertices makes no label, at every size and away
// from the origin; a free triangle beside it still gets its three.
TEST_F(TextLabelsTest, ATriangleOnPointsGetsNoVertexLabels)
{
    for (double size : {1e-3, 1.0, 1e4}) {
        // Near the origin rounding hides mistakes; a small figure at (5000, -7000) shows whether
        // coincidence with the points is judged well at that distance.
        for (const Ccmplx& centre : {Ccmplx(0, 0), Ccmplx(5e3, -7e3)}) {
            SCOPED_TRACE(testing::Message() << "size " << size << " at " << centre.x);
            const Ccmplx corners[3] = {centre + size * Ccmplx(-1, 0), centre + size * Ccmplx(1, 0),
                                       centre + size * Ccmplx(0, 2)};
            CObList points;
            for (const Ccmplx& corner : corners)
                points.AddTail(AddPoint(corner));
            CMyObj* triangle = AddTriangle(corners[0], corners[1], corners[2]);
            // Joining makes the three points the masters of the triangle. Lying on the same
            // coordinates is not what is tested here, the binding is.
            ASSERT_NE(JoinSchemeMany(points, triangle, kTriangle, nullptr), nullptr);
            const size_t textsBefore = Texts().size();
            LabelVertices(&m_view, triangle, CString("A"));
            EXPECT_TRUE(LabelsOf(triangle).empty());
            // LabelsOf sees labels whose master is the triangle. The total count also catches a
            // label that was made but bound to one of the points, or to nothing.
            EXPECT_EQ(Texts().size(), textsBefore);

            // Shifted by three sizes, the free triangle covers x from 2 to 4 sizes from the centre
            // while the first covers -1 to 1, so the two share no corner.
            CMyObj* free = AddTriangle(corners[0] + Ccmplx(3 * size, 0), corners[1] + Ccmplx(3 * size, 0),
                                       corners[2] + Ccmplx(3 * size, 0));
            LabelVertices(&m_view, free, CString("B"));
            EXPECT_EQ(LabelsOf(free).size(), 3u);
        }
    }
}

TEST_F(TextLabelsTest, SideLabelsStandOppositeTheirVertexOnATriangle)
{
    CMyObj* triangle = AddTriangle({-4, -2}, {4, -2}, {0, 4});
    LabelSides(&m_view, triangle, CString("a"));
    const std::vector<CTextObj*> labels = LabelsOf(triangle);
    ASSERT_EQ(labels.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Sides count from zero here and from one in the record: labels 0, 1 and 2 stand on sides
        // 1, 2 and 0, and their records hold 2, 3 and 1.
        const int side = (i + 1) % 3;
        CTextObj* label = labels[static_cast<size_t>(i)];
        const CDepData* record = RecordOf(label);
        EXPECT_EQ(record->m_params[1].GetInt(), kLabelAlongSide);
        EXPECT_EQ(record->m_params[2].GetInt(), side + 1);
        Ccmplx ends[2];
        ASSERT_TRUE(triangle->GetSide(side, ends, 0));
        const Ccmplx middle = 0.5 * (ends[0] + ends[1]);
        // Placed by its binding, the label's corner is the side's middle.
        label->PlaceLabel(triangle, record->m_params);
        EXPECT_NEAR(label->m_a.Distance(middle), 0, 1e-9);
    }
    // An open figure of one side: the bare name.
    CMyObj* segment = AddSegment({1, 1}, {3, 1});
    // With a single side there is nothing to number or tell apart, so the name is used without any
    // addition.
    LabelSides(&m_view, segment, CString("s"));
    ASSERT_EQ(LabelsOf(segment).size(), 1u);
    EXPECT_EQ(LabelsOf(segment)[0]->m_text, CString("s"));
}

TEST_F(TextLabelsTest, ALabelFollowsItsMasterAndKeepsTheOffsetItWasDraggedTo)
{
    // Triangles of every size, far from the origin; the labels are placed
    // by their bindings, so only world geometry counts.
    for (double size : {1e-3, 1.0, 37.0, 1e4}) {
        for (const Ccmplx& centre : {Ccmplx(0, 0), Ccmplx(5e3, -7e3)}) {
            SCOPED_TRACE(testing::Message() << "size " << size << " at " << centre.x);
            CMyObj* triangle =
                AddTriangle(centre + size * Ccmplx(-1, 0), centre + size * Ccmplx(1, 0), centre + size * Ccmplx(0, 2));
            auto* vertexLabel = static_cast<CTextObj*>(AddText(CString("V"), centre, centre));
            // Vertex 3 in the binding is GetPoint(2, 0). Both offsets start at zero and are
            // replaced by the drag below.
            ASSERT_NE(BindTextLabel(triangle, vertexLabel, kLabelAtVertex, 3, 0.0, 0.0, 0), nullptr);
            auto* sideLabel = static_cast<CTextObj*>(AddText(CString("s"), centre, centre));
            // Bound to side 1 at a quarter of its length, and 0.3 sizes away from it.
            ASSERT_NE(BindTextLabel(triangle, sideLabel, kLabelAlongSide, 1, 0.25, 0.3 * size, 0), nullptr);

            // Dragged: the new offsets are taken into the binding.
            vertexLabel->Translate(size * Ccmplx(0.2, 0.1) + (triangle->GetPoint(2, 0) - vertexLabel->m_a));
            // The move just made leaves the label's corner at the vertex plus (0.2, 0.1) sizes,
            // wherever it stood before. UpdateParameters must work that difference out again: for
            // size 37 it stores 7.4 and 3.7.
            vertexLabel->UpdateParameters(0, 0);
            const CDepData* vertexRecord = RecordOf(vertexLabel);
            EXPECT_NEAR(vertexRecord->m_params[3].GetReal(), 0.2 * size, 1e-9 * size);
            EXPECT_NEAR(vertexRecord->m_params[4].GetReal(), 0.1 * size, 1e-9 * size);

            // The master turns and grows about its first vertex.
            const Ccmplx pivot = triangle->GetPoint(0, 0);
            // Multiplying by (0, 1) is a quarter turn and 1.5 is the growth. The pivot is a copy
            // taken beforehand, so writing vertex 0, which maps onto itself, does not disturb the
            // other two.
            for (int i = 0; i < 3; ++i)
                triangle->SetPoint(i, pivot + 1.5 * (triangle->GetPoint(i, 0) - pivot) * Ccmplx(0, 1));
            triangle->RecalcExtent();
            // The points were set directly, so the test asks for the new placement itself and
            // hands over the parameters stored by the drag.
            vertexLabel->PlaceLabel(triangle, vertexRecord->m_params);
            // The offset of a vertex label is a fixed vector in world units: it neither turns nor
            // grows with the master, so it is still (0.2, 0.1) sizes.
            EXPECT_NEAR(vertexLabel->m_a.Distance(triangle->GetPoint(2, 0) + size * Ccmplx(0.2, 0.1)), 0, 1e-9 * size);

            const CDepData* sideRecord = RecordOf(sideLabel);
            sideLabel->PlaceLabel(triangle, sideRecord->m_params);
            double t = 0;
            double s = 0;
            // Converts the label's corner back into the terms of the binding. Side 0 here is the
            // side the record calls 1.
            SideCoordinatesOfPoint(triangle, sideLabel->m_a, 0, &t, &s, 0);
            EXPECT_NEAR(t, 0.25, 1e-9);
            // The first coordinate is a share of the side and the second a distance. The side is
            // now 1.5 times as long, yet the label stays at a quarter of it and 0.3 of the
            // original size away.
            EXPECT_NEAR(s, 0.3 * size, 1e-9 * size);
        }
    }
}

TEST_F(TextLabelsTest, APointLabelMadeAtItsVertexStoresItsActualOffsets)
{
    CMyObj* point = AddPoint({2, 3});
    // The vertex is passed counted from zero and stored counted from one, which is why parameter 2
    // is expected to be 1 below.
    CTextObj* label = CreatePointLabel(&m_view, point, 0, CString("P"));
    ASSERT_NE(label, nullptr);
    EXPECT_NEAR(label->m_a.Distance(Ccmplx(2, 3)), 0, 1e-12);
    const CDepData* record = RecordOf(label);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->m_params.GetCount(), kLabelParameterCount);
    EXPECT_EQ(record->m_params[0].GetInt(), kTextLabel);
    EXPECT_EQ(record->m_params[2].GetInt(), 1);
    EXPECT_NEAR(record->m_params[3].GetReal(), 0, 1e-12);
    // The label must come with a box of some width, not just a corner at the point.
    EXPECT_GT(label->m_b.x, label->m_a.x);
}

TEST_F(TextLabelsTest, TheNamesModeOfTheCommandBarLabelsAndRenamesTexts)
{
    CMyObj* point = AddPoint({2, 3});
    // The last argument chooses what is named: false labels the vertices, true labels the sides,
    // as the triangle below shows.
    EXPECT_EQ(NameWithText(&m_view, point, CString("P<sub>1</sub>"), false), CommandBarTextNaming::Done);
    ASSERT_EQ(LabelsOf(point).size(), 1u);
    EXPECT_EQ(LabelsOf(point)[0]->m_text, CString("P<sub>1</sub>"));
    // A point labelled already refuses another label.
    EXPECT_EQ(NameWithText(&m_view, point, CString("Q"), false), CommandBarTextNaming::Failed);
    EXPECT_EQ(LabelsOf(point).size(), 1u);

    CTextObj* text = AddText(CString("a much longer text than the new one"), {-5, 5}, {3, 4});
    // Given a text as its target, the call replaces that text's content and binds no new label.
    EXPECT_EQ(NameWithText(&m_view, text, CString("νέο"), false), CommandBarTextNaming::Done);
    EXPECT_EQ(text->m_text, CString("νέο"));
    // The right edge stood at x = 3 for the long text. Renaming fits the box again, so the shorter
    // text pulls the edge back instead of leaving it wide.
    EXPECT_LT(text->m_b.x, 3);

    CMyObj* triangle = AddTriangle({-4, -2}, {4, -2}, {0, 4});
    EXPECT_EQ(NameWithText(&m_view, triangle, CString("K"), true), CommandBarTextNaming::Done);
    ASSERT_EQ(LabelsOf(triangle).size(), 3u);
    EXPECT_EQ(RecordOf(LabelsOf(triangle)[0])->m_params[1].GetInt(), kLabelAlongSide);
    EXPECT_TRUE(m_doc->m_selection.IsEmpty());

    const Ccmplx at(0, 0);
    CMyObj* circle = AddToDocument(CreateObjectOfKind(kCircle, &at, 0));
    // NotText is distinct from Failed: it tells the caller that a circle's name is not shown by a
    // text at all, while a missing object is a failure.
    EXPECT_EQ(NameWithText(&m_view, circle, CString("c"), false), CommandBarTextNaming::NotText);
    EXPECT_EQ(NameWithText(&m_view, nullptr, CString("c"), false), CommandBarTextNaming::Failed);
}

// The labelling tool on a figure it picked: the unlabelled vertices get the
// next automatic letters and the figure its name from them; with Shift the
// name stays; with Ctrl every point-like member of the figure's scheme is
// labelled, and figures of other schemes are not.
class LabellingToolTest : public TextLabelsTest {
protected:
    void SetUp() override
    {
        TextLabelsTest::SetUp();
        // Alphabet and next letter are shared by all labelling, so both are set here to make the
        // expected letters independent of the tests run before.
        SetLabelAlphabetGreek(false);
        SetVertexLetter('A');
    }
    void TearDown() override
    {
        FollowKeyboardForLabels();
        TextLabelsTest::TearDown();
    }
    // Runs the labelling tool as if its one stage had picked obj and the user clicked on the
    // figure's first vertex.
    void LabelWithTool(CMyObj* obj, int keyFlags)
    {
        CMyTool tool;
        kvltest::AddToolStage(tool, obj, 1)->m_view = &m_view;
        tool.m_currentStage = 0;
        // The global points at a local tool from here until it is set back to the fixture's tool
        // below. The check in between is an EXPECT so that a failure does not return early and
        // leave the pointer dangling.
        s_currentTool = &tool;
        const Ccmplx click = obj->GetPoint(0, 0);
        EXPECT_EQ(BuildTextLabel(kTextLabel, &click, keyFlags), obj);
        s_currentTool = &m_tool;
    }
    std::vector<std::string> LabelTexts(const CMyObj* master) const
    {
        std::vector<std::string> texts;
        for (CTextObj* label : LabelsOf(master))
            texts.push_back(label->m_text.ToUtf8());
        return texts;
    }
};

using LabelList = std::vector<std::string>;

TEST_F(LabellingToolTest, AFigureIsLabelledAndNamedUnlessShiftIsHeld)
{
    for (double size : {1e-3, 1.0, 1e4}) {
        SCOPED_TRACE(size);
        // The round before used the letters up to F, so the count starts again at A for each size.
        SetVertexLetter('A');
        const Ccmplx at(3e3, -2e3);
        CMyObj* triangle = AddTriangle(at, at + size * Ccmplx(2, 0), at + size * Ccmplx(0, 1));
        triangle->m_name = "t";
        m_doc->SelectObject(triangle);
        LabelWithTool(triangle, 0);
        EXPECT_EQ(LabelTexts(triangle), (LabelList{"A", "B", "C"}));
        EXPECT_EQ(triangle->m_name, CString("ABC"));
        EXPECT_TRUE(m_doc->m_selection.IsEmpty());
        EXPECT_EQ(triangle->m_selected, 0);
        // Labelled already: nothing more.
        LabelWithTool(triangle, 0);
        // The second run must also use up no letters, which the labels of the next triangle prove
        // by starting at D.
        EXPECT_EQ(LabelsOf(triangle).size(), 3u);

        // Shares its first corner with the labelled triangle but is not bound to it, so that
        // corner still gets a label of its own.
        CMyObj* other = AddTriangle(at, at + size * Ccmplx(0, -2), at + size * Ccmplx(-1, 0));
        other->m_name = "q";
        LabelWithTool(other, kShiftFlag);
        EXPECT_EQ(LabelTexts(other), (LabelList{"D", "E", "F"}));
        EXPECT_EQ(other->m_name, CString("q"));
    }
}

TEST_F(LabellingToolTest, CtrlLabelsEveryPointLikeMemberOfTheScheme)
{
    CMyObj* triangle = AddTriangle({-4, -2}, {4, -2}, {0, 4});
    CMyObj* segment = AddSegment({-8, -6}, {8, -6});
    CMyObj* point = AddPoint({1, 1});
    CMyObj* apart = AddSegment({5, 5}, {6, 6});
    CMyObj* text = AddText(CString("note"), {-6, 6}, {-4, 5});
    CVec<CVnt> none;
    // These joins put four figures into one scheme: the triangle leads to the segment and the
    // text, and the segment leads to the point. What matters below is membership, not where the
    // figures lie.
    ASSERT_NE(JoinScheme(triangle, segment, kMiddle, &none), nullptr);
    ASSERT_NE(JoinScheme(segment, point, kPointOn, &none), nullptr);
    ASSERT_NE(JoinScheme(triangle, text, kAttachToFrame, &none), nullptr);
    // One vertex of the triangle is labelled already and keeps its label.
    ASSERT_NE(CreatePointLabel(&m_view, triangle, 1, CString("K")), nullptr);

    // Started from the segment, the labelling has to reach both its master, the triangle, and its
    // dependent, the point.
    LabelWithTool(segment, kCtrlFlag);
    // The kept K and two new letters make three; a vertex labelled twice would make four.
    EXPECT_EQ(LabelsOf(triangle).size(), 3u);
    EXPECT_EQ(LabelsOf(segment).size(), 2u);
    EXPECT_EQ(LabelsOf(point).size(), 1u);
    EXPECT_TRUE(LabelsOf(apart).empty());
    // The text belongs to the scheme but has no vertices to name, so being a member is not enough.
    EXPECT_TRUE(LabelsOf(text).empty());
    // Each figure is named after its labels; the kept K stays in place.
    CString label;
    ASSERT_NE(GetPointLabelAt(triangle, 1, label), nullptr);
    EXPECT_EQ(label, CString("K"));
    // Compares lengths because the letters a figure gets depend on the order in which the members
    // are visited. The kept K counts as one of the three.
    EXPECT_EQ(triangle->m_name.GetLength(), 3);
    EXPECT_EQ(segment->m_name.GetLength(), 2);

    // Without a scheme Ctrl labels the figure alone.
    LabelWithTool(apart, kCtrlFlag);
    EXPECT_EQ(LabelsOf(apart).size(), 2u);
}

} // namespace
