// The pick-and-move stage dragging the axes by their unit points and their
// origin: new scales and the factor, and the moves it refuses; and points
// bound to a carrier moved along it, their dependants following.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PickStageTest.h"
#include "core/KindIds.h"
#include "document/KorvalineDoc.h"
#include "figures/Circle.h"
#include "kinds/LineConstructions.h"
#include "objects/ObjectFactory.h"
#include "objects/Scheme.h"
#include "textobjects/Motor.h"
#include "textobjects/MyList.h"

using namespace viewtest;

namespace {

class PickMoveStageTest : public PickStageTest {
protected:
    void SetUp() override
    {
        PickStageTest::SetUp();
        m_stage = static_cast<CToolStagePickMove*>(m_tool.AddStage(kStagePickMove));
        m_doc->m_sheet.sclx = 40;
        m_doc->m_sheet.scly = 40;
        m_doc->ComputeWorldWindow();
        m_doc->ActivateSheet();
        // The axes' points as the drawing holds them: the unit points bound
        // to their places, the origin an intersection.
        CMyObj* anchor = AddPoint({-2, -2});
        auto* scheme = new CScheme(anchor);
        scheme->AddMember(anchor, AddPoint({1, 0}), kPointMatch, nullptr);
        scheme->AddMember(anchor, AddPoint({0, 1}), kPointMatch, nullptr);
        scheme->AddMember(anchor, AddPoint({0, 0}), kIntersection, nullptr);
        m_doc->AddScheme(scheme);
    }

    // A drag of the stage from one logical pixel to another.
    void Drag(CPoint from, CPoint to)
    {
        m_pickView.OnLButtonDown(0, from);
        m_pickView.OnMouseMove(0, to);
        m_pickView.OnLButtonUp(0, to);
    }

    // The pixel of a world point on the sheet of 40 pixels per unit.
    static CPoint Pixel(const Ccmplx& p)
    {
        return CPoint(100 + static_cast<int>(std::lround(40 * p.x)), 100 - static_cast<int>(std::lround(40 * p.y)));
    }

    // A free point bound to the carrier with the parameters of its kind.
    CMyObj* PointOn(CMyObj* carrier, const std::vector<CVnt>& values)
    {
        CMyObj* point = AddPoint({3, 3});
        CVec<CVnt> params;
        for (const CVnt& v : values)
            params.Add(v);
        JoinScheme(carrier, point, kPointOn, &params);
        RunUpdateFunction(kPointOn, point);
        return point;
    }

    void RecomputeFrom(CMyObj* obj)
    {
        obj->RecalcExtent();
        CRect dirty;
        obj->m_scheme->UpdateDependents(&dirty, obj);
    }

    CToolStagePickMove* m_stage = nullptr;
};

TEST_F(PickMoveStageTest, UnitPointsScaleTheAxesAndTheOriginMovesThem)
{
    // The sheet: origin at pixel (100, 100), 40 pixels per unit, so the
    // unit points lie at (140, 100) and (100, 60).
    struct Case {
        const char* what;
        CPoint from;
        CPoint to;
        int scale;
        double factor;
        CPoint origin;
    };
    const Case cases[] = {
        {"x unit 5 pixels right", {140, 100}, {145, 100}, 45, 1.125, {100, 100}},
        {"x unit 31 pixels left", {140, 100}, {109, 100}, 40, 1, {100, 100}},
        {"y unit 8 pixels up", {100, 60}, {100, 52}, 48, 1.2, {100, 100}},
        {"origin moved", {100, 100}, {60, 130}, 40, 1, {60, 130}},
        {"origin within 9 pixels of the left border", {100, 100}, {9, 100}, 40, 1, {100, 100}},
        {"origin within 9 pixels of the bottom border", {100, 100}, {100, 191}, 40, 1, {100, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_doc->m_sheet.sclx = m_doc->m_sheet.scly = 40;
        m_doc->m_sheet.ox = m_doc->m_sheet.oy = 100;
        m_doc->ComputeWorldWindow();
        m_doc->ActivateSheet();
        Drag(c.from, c.to);
        EXPECT_EQ(m_doc->m_sheet.sclx, c.scale);
        EXPECT_EQ(m_doc->m_sheet.scly, c.scale);
        EXPECT_DOUBLE_EQ(m_stage->m_scaleFactor, c.factor);
        EXPECT_EQ(m_doc->m_sheet.ox, c.origin.x);
        EXPECT_EQ(m_doc->m_sheet.oy, c.origin.y);
        EXPECT_EQ(m_tool.m_currentStage, 0);
    }
}

// Boxes are kept in world units: the view divides the boxes of texts,
// transformations and motors by the change of the unit length, each about
// its first corner, and leaves other objects alone.
TEST_F(PickMoveStageTest, RescalingDividesTheBoxesOfTextsTransformationsAndMotors)
{
    const Ccmplx corners[] = {{-1.5, 1.25}, {0.75, -2}, {-4, -1}};
    const Ccmplx sizes[] = {{2, -0.5}, {1e-3, -1e-3}, {40, -25}};
    std::vector<CMyObj*> boxes;
    for (int i = 0; i < 3; ++i) {
        CMyObj* box = i == 0 ? CreateObjectOfKind(kText, &corners[i], 0)
                     : i == 1 ? CreateObjectOfKind(kTranslation, &corners[i], 0)
                              : CreateMotor();
        ASSERT_NE(box, nullptr);
        if (i < 2)
            AddToDocument(box);
        box->m_a = corners[i];
        box->m_b = corners[i] + sizes[i];
        boxes.push_back(box);
    }
    CMyObj* point = AddPoint({2.5, -1.5});
    m_pickView.RescaleBoxes(1.25);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(boxes[i]->m_a, corners[i]);
        const Ccmplx size = boxes[i]->m_b - boxes[i]->m_a;
        EXPECT_NEAR((size - 0.8 * sizes[i]).Abs(), 0, 1e-9 * sizes[i].Abs());
    }
    EXPECT_EQ(point->GetPoint(0), Ccmplx(2.5, -1.5));
}

// Each move of a unit point rescales the boxes by its own change of the
// unit, not by the change since the press: 40 to 45, then 45 to 50.
TEST_F(PickMoveStageTest, EachMoveOfAUnitPointRescalesByItsOwnStep)
{
    m_pickView.OnLButtonDown(0, CPoint(140, 100));
    m_pickView.OnMouseMove(0, CPoint(145, 100));
    EXPECT_DOUBLE_EQ(m_stage->m_scaleFactor, 45.0 / 40.0);
    m_pickView.OnMouseMove(0, CPoint(150, 100));
    EXPECT_DOUBLE_EQ(m_stage->m_scaleFactor, 50.0 / 45.0);
    m_pickView.OnMouseMove(0, CPoint(150, 100));
    EXPECT_DOUBLE_EQ(m_stage->m_scaleFactor, 1.0);
    m_pickView.OnLButtonUp(0, CPoint(150, 100));
    EXPECT_EQ(m_doc->m_sheet.sclx, 50);
}

// A point that a free number places on an axis is dragged by its number:
// the number takes the mouse's coordinate as typed with the labels' digits
// (an integer number stays an integer), and the point follows it.
TEST_F(PickMoveStageTest, APointPlacedByANumberDragsTheNumber)
{
    struct Case {
        const char* what;
        bool onX;
        CVnt value;
        Ccmplx mouse;
        CVnt expected;
    };
    const Case cases[] = {
        {"x from a real", true, CVnt(1.25), {2.5, 0.75}, CVnt(2.5)},
        {"y from a real", false, CVnt(0.5), {-0.3, 1.775}, CVnt(1.775)},
        {"x from an integer", true, CVnt(2), {3.1, -0.5}, CVnt(3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Ccmplx at(-2, 2);
        auto* number = dynamic_cast<CMyList*>(CreateObjectOfKind(kListObject, &at, 0));
        ASSERT_NE(number, nullptr);
        number->InitFromValue(c.value);
        number->m_a = at;
        number->m_b = at + Ccmplx(1, -0.5);
        AddToDocument(number);
        CMyObj* point = c.onX ? BuildNumToX(number) : BuildNumToY(number);
        ASSERT_NE(point, nullptr);
        Drag(Pixel(point->GetPoint(0)), Pixel(c.mouse));
        const CVnt& value = number->ValueAt(0);
        EXPECT_EQ(value.GetType(), c.expected.GetType());
        EXPECT_NEAR(value.GetReal(), c.expected.GetReal(), 1e-12);
        const double v = c.expected.GetReal();
        EXPECT_NEAR((point->GetPoint(0) - (c.onX ? Ccmplx(v, 0) : Ccmplx(0, v))).Abs(), 0, 1e-12);
    }
}

TEST_F(PickMoveStageTest, FreeObjectsAreNotGrabbed)
{
    CMyObj* point = AddPoint({-1, 1});
    Drag(CPoint(60, 140), CPoint(80, 120));
    EXPECT_EQ(m_stage->GetLiveObject(), nullptr);
    EXPECT_NEAR(point->GetPoint(0).x, -1, 1e-12);
    EXPECT_EQ(m_doc->m_sheet.ox, 100);
    EXPECT_EQ(m_doc->m_sheet.sclx, 40);
}

struct CarrierCase {
    const char* what;
    int carrierKind;
    Ccmplx from;     // the point's place before the drag
    Ccmplx mouse;    // where the drag ends
    Ccmplx expected; // the point's place after it
};

class PointOnCarrierMoveTest : public PickMoveStageTest, public ::testing::WithParamInterface<CarrierCase> {};

TEST_P(PointOnCarrierMoveTest, ThePointMovesAlongItsCarrierAndItsDependantsFollow)
{
    const CarrierCase& c = GetParam();
    CMyObj* point = nullptr;
    if (c.carrierKind == kSegment)
        point = PointOn(AddSegment({-2, -1}, {2, -1}), {CVnt(0.25), CVnt(0), CVnt(0)});
    else
        point = PointOn(AddCircle({0.5, -0.5}, 1), {CVnt(M_PI / 2)});
    ASSERT_NEAR(point->GetPoint(0).x, c.from.x, 1e-9);
    ASSERT_NEAR(point->GetPoint(0).y, c.from.y, 1e-9);
    // A segment glued to the point follows it.
    CMyObj* glued = AddSegment({-2, 2}, {-1, 2});
    CVec<CVnt> glue;
    for (int v : {0, 0, 0})
        glue.Add(CVnt(v));
    JoinScheme(point, glued, kPointMatch, &glue);

    Drag(Pixel(c.from), Pixel(c.mouse));

    EXPECT_NEAR(point->GetPoint(0).x, c.expected.x, 1e-9);
    EXPECT_NEAR(point->GetPoint(0).y, c.expected.y, 1e-9);
    EXPECT_NEAR(glued->GetPoint(0).x, c.expected.x, 1e-9);
    EXPECT_NEAR(glued->GetPoint(0).y, c.expected.y, 1e-9);
    EXPECT_EQ(point->GetDepKind(), kPointOn);
    EXPECT_EQ(m_tool.m_currentStage, 0);
}

std::vector<CarrierCase> CarrierCases()
{
    return {
        {"AlongASegment", kSegment, {-1, -1}, {1, -0.5}, {1, -1}},     // to the foot of the mouse
        {"NotBeyondItsEnds", kSegment, {-1, -1}, {2.5, -1.5}, {-1, -1}}, // the segment keeps the point
        {"RoundACircle", kCircle, {0.5, 0.5}, {-1.5, -0.5}, {-0.5, -0.5}}, // to the mouse's direction
    };
}

std::string CarrierCaseName(const ::testing::TestParamInfo<CarrierCase>& info) { return info.param.what; }

INSTANTIATE_TEST_SUITE_P(Carriers, PointOnCarrierMoveTest, ::testing::ValuesIn(CarrierCases()), CarrierCaseName);

// A point at a fixed offset from a point, and one in the frame of a side:
// dragged, it takes the mouse's offset (with Ctrl only its direction, at
// the distance it had), and keeps it when its base moves.
TEST_F(PickMoveStageTest, APointAtAFixedOffsetTakesTheMousesOffsetAndKeepsIt)
{
    CMyObj* base = AddPoint({-1, -1});
    CMyObj* fixed = AddPoint({0, -1});
    CVec<CVnt> offset;
    offset.Add(CVnt(0));
    offset.Add(CVnt(Ccmplx(1, 0)));
    JoinScheme(base, fixed, kFixed, &offset);
    RunUpdateFunction(kFixed, fixed);
    CMyObj* side = AddSegment({-2, 1}, {0, 1});
    CMyObj* onSide = AddPoint({-1, 1.5});
    CVec<CVnt> local;
    local.Add(CVnt(0));
    local.Add(CVnt(1.0));
    local.Add(CVnt(0.5));
    JoinScheme(side, onSide, kFixed, &local);
    RunUpdateFunction(kFixed, onSide);
    ASSERT_NEAR((onSide->GetPoint(0) - Ccmplx(-1, 1.5)).Abs(), 0, 1e-9);

    Drag(Pixel({0, -1}), Pixel({-1, 0.5}));
    EXPECT_NEAR((fixed->GetPoint(0) - Ccmplx(-1, 0.5)).Abs(), 0, 1e-9);
    base->SetPoint(0, {0, 0});
    RecomputeFrom(base);
    EXPECT_NEAR((fixed->GetPoint(0) - Ccmplx(0, 1.5)).Abs(), 0, 1e-9);

    // With Ctrl: the direction of the mouse at the distance 1.5.
    Hold(kVirtualKeyControl);
    m_pickView.OnLButtonDown(kMouseCtrl, Pixel({0, 1.5}));
    m_pickView.OnMouseMove(kMouseCtrl, Pixel({1, 0}));
    m_pickView.OnLButtonUp(kMouseCtrl, Pixel({1, 0}));
    Release(kVirtualKeyControl);
    EXPECT_NEAR((fixed->GetPoint(0) - Ccmplx(1.5, 0)).Abs(), 0, 1e-9);

    Drag(Pixel({-1, 1.5}), Pixel({-0.5, 0.5}));
    EXPECT_NEAR((onSide->GetPoint(0) - Ccmplx(-0.5, 0.5)).Abs(), 0, 1e-9);
    // The side turned a quarter about its first point: the point turns with it.
    side->SetPoint(1, {-2, 3});
    RecomputeFrom(side);
    EXPECT_NEAR((onSide->GetPoint(0) - Ccmplx(-1.5, 2.5)).Abs(), 0, 1e-9);
}

} // namespace

// A point a motor drives along a segment is dragged along it; its record
// keeps the new place, so the point follows when the segment moves.
TEST_F(PickMoveStageTest, AMovingPointIsDraggedAlongItsCarrierAndKeepsItsPlace)
{
    CMyObj* side = AddSegment({-2, 0}, {2, 0});
    CMyObj* anchor = AddPoint({-1, 0});
    CVec<CVnt> on;
    on.Add(CVnt(0));
    ASSERT_NE(JoinScheme(side, anchor, kPointOn, &on), nullptr);
    CMotionObj* motor = CreateMotor();
    ASSERT_NE(motor, nullptr);
    CMyObj* moving = AddPoint({-1, 0});
    CMyObjList masters;
    masters.AddTail(anchor);
    masters.AddTail(motor);
    CVec<CVnt> params;
    params.Add(CVnt(0.01));
    params.Add(CVnt(-1));
    params.Add(CVnt(0));
    params.Add(CVnt(Ccmplx()));
    ASSERT_NE(JoinSchemeMany(masters, moving, kMoving, &params), nullptr);
    ASSERT_TRUE(ResetMovingPoints(m_doc.get(), motor));

    Drag(Pixel({-1, 0}), Pixel({0.5, 0.3}));
    EXPECT_NEAR((moving->GetPoint(0) - Ccmplx(0.5, 0)).Abs(), 0, 1e-9);
    const CVnt& place = moving->m_scheme->GetRecord(moving)->m_params[kMovingFramePoint];
    EXPECT_NEAR((place.GetPoint() - Ccmplx(2.5, 0)).Abs(), 0, 1e-9);
    // The anchor stays where it was.
    EXPECT_NEAR((anchor->GetPoint(0) - Ccmplx(-1, 0)).Abs(), 0, 1e-9);
    side->SetPoint(0, {-2, 1});
    side->SetPoint(1, {2, 1});
    RecomputeFrom(side);
    EXPECT_NEAR((moving->GetPoint(0) - Ccmplx(0.5, 1)).Abs(), 0, 1e-9);
}
