// The transition callbacks of the versatile stage: for picks of given kinds
// (and Ctrl, and the tool's command) whether they are complete, which build
// routine is left, what the next pick accepts, the pick mode, the cursor and
// the number of picks the build reads. Then two tools driven by the mouse.
#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

#include "PickStageTest.h"
#include "core/KindIds.h"
#include "kinds/KindRegistry.h"
#include "objects/Scheme.h"
#include "TestSupport.h"
#include "textobjects/MyList.h"
#include "textobjects/TextObj.h"
#include "view/StageCallbacks.h"

using namespace viewtest;

namespace {

// Build routines that only say which one was called.
int s_marked = 0;
// The tests tell build routines apart by address, so each kind gets its own instantiation.
// Marker<kRatio1> and Marker<kRatio2> are different functions, and comparing m_build with one of
// them shows which kind the callback chose.
template <int Kind>
CMyObj* Marker(int, const Ccmplx*, int)
{
    s_marked = Kind;
    return nullptr;
}
// A kind named in the build column of kRows has to be listed here, because SetUp registers a
// marker just for these. For a kind left out, LookupBuildFunction would not return a marker from
// this test.
constexpr int kBuildKinds[] = {kApollonian, kDerivative, kGeoLocus,   kFrame,        kHarmonic,   kHomothetic,
                               kHomothety,  kIntersection, kInverted, kODESolution,  kPerspectivity, kPosition,
                               kProjectiveBase, kRange,  kRangeNumeric, kRatio1,   kRatio2,     kRotated,
                               kRotation,   kSimilarity, kVectorfield};
// Expands the index pack into one marker address per entry: I = 0 gives &Marker<kApollonian>, I =
// 1 gives &Marker<kDerivative>, and so on. Entry i therefore belongs to kBuildKinds[i], which
// SetUp relies on when it registers them.
template <size_t... I>
constexpr std::array<BuildFunction, sizeof...(I)> MarkersOf(std::index_sequence<I...>)
{
    return {&Marker<kBuildKinds[I]>...};
}
// The length comes from kBuildKinds itself, so adding a kind there extends this array without a
// second edit.
const auto kMarkers = MarkersOf(std::make_index_sequence<std::size(kBuildKinds)>());
// Ratio of two points is not looked up by kind but through its own setter, so it needs a routine
// outside the marker array. Rows ask for it with kTwoPointsSide.
CMyObj* RatioOfTwoPoints(int, const Ccmplx*, int) { return nullptr; }
// Put into m_build before each callback runs. A callback that leaves the build alone keeps this
// address, which differs from one that clears it to null.
CMyObj* StartBuild(int, const Ccmplx*, int) { return nullptr; }

// Codes of the expected build routine and accepted kinds beside kinds.
constexpr int kNoFlags = 0;
// Used in the build column only. It shares the value -1 with kStraight, and kUnchanged shares -2
// with kCircleLike, without a clash: the build column is decoded in the table test and the kinds
// column in Expand.
constexpr int kTwoPointsSide = -1;
// Build column: the callback must not touch m_build, so StartBuild is still expected there.
constexpr int kUnchanged = -2;
// From here to kSame the codes belong to the kinds column. They stand for whole kind lists that
// are read when Expand runs, so constructing kRows does not depend on those lists being filled
// already.
constexpr int kStraight = -1;
constexpr int kCircleLike = -2;
constexpr int kCurves = -3;
constexpr int kTransforms = -4;
constexpr int kExtras = -5;
constexpr int kStartList = -6; // the starting list: kPoint, kLine
// Expands to the same two kinds as kStartList. It marks rows where the starting list is expected
// again, but the comparison cannot tell a list left alone from one rewritten with the same
// content.
constexpr int kSame = -7;
// Differs from the modes 0 and 1 that rows expect, so a write by the callback shows up.
// kStartCursor does the same for the cursors.
constexpr int kStartMode = 5;
constexpr int kStartCursor = 999;

// An aggregate, so rows can write just the leading members: {kText} is a plain object, {kPoint,
// kLine} a point bound to a line, {kListObject, 0, 2} an unbound number with value 2.
struct CallbackPick {
    int kind;
    int carrier = 0; // a point bound to an outline of this kind
    double value = 0; // a number's value
};

// One case: the state given to a callback and the state expected afterwards. Rows are filled by
// position, so a later field needs the earlier ones spelled out. The tail "-1, 227, -1, 3609"
// means mode unchanged, cursor 227, stage count unchanged, command 3609.
struct Row {
    const char* what;
    PickTransition callback;
    // In the order they were picked; the last one is the pick that has just been made.
    std::vector<CallbackPick> picks;
    bool ctrl;
    bool complete;
    int build;
    std::vector<int> kinds;
    int mode = -1;       // -1: unchanged
    int cursor = -1;     // -1: unchanged
    // Unchanged means 1 here, the count the test expects with its single stage added.
    int stageCount = -1; // -1: unchanged
    int command = 0;
};

// Turns the kinds column into the exact list expected in m_acceptedKinds. Order and repeats are
// kept, since the vectors are compared element by element: {kStartList, kTriangle, kLine} becomes
// kPoint, kLine, kTriangle, kLine, with kLine twice.
std::vector<int> Expand(const std::vector<int>& codes)
{
    std::vector<int> out;
    auto add = [&](const CVec<int>& list) {
        for (int i = 0; i < list.GetCount(); ++i)
            out.push_back(list[i]);
    };
    for (int code : codes) {
        // List codes are negative and everything else passes through as a kind, so this works as
        // long as no real kind has one of the values -1 to -7.
        switch (code) {
        case kStraight: add(s_polygonKinds); break;
        case kCircleLike: add(s_circleKinds); break;
        case kCurves: add(s_curveKinds); break;
        case kTransforms: add(s_transformKinds); break;
        case kExtras: add(s_extraKinds); break;
        case kStartList:
        case kSame: out.push_back(kPoint); out.push_back(kLine); break;
        default: out.push_back(code); break;
        }
    }
    return out;
}

// Copies to a std::vector so that EXPECT_EQ can compare the whole list and print both sides when
// they differ.
std::vector<int> Kinds(const CVec<int>& list)
{
    std::vector<int> out;
    for (int i = 0; i < list.GetCount(); ++i)
        out.push_back(list[i]);
    return out;
}

// Short names keep a row of the table on one or two lines. The explicit PickTransition type makes
// the compiler check each callback's signature here.
const PickTransition Apollonius = &ApolloniusPickTransition;
const PickTransition Derivative = &DerivativePickTransition;
const PickTransition Envelope = &EnvelopePickTransition;
const PickTransition Frame = &FramePickTransition;
const PickTransition Locus = &LocusPickTransition;
const PickTransition Harmonic = &FourthHarmonicPickTransition;
const PickTransition Homothetic = &HomotheticPickTransition;
const PickTransition Homothety = &HomothetyPickTransition;
const PickTransition Intersection = &IntersectionPickTransition;
const PickTransition Inverse = &InversePickTransition;
const PickTransition Ode = &OdeSolutionPickTransition;
const PickTransition Perspectivity = &PerspectivityPickTransition;
const PickTransition Position = &SpecialPositionPickTransition;
const PickTransition Projective = &ProjectiveBasePickTransition;
const PickTransition Field = &FieldThroughPointPickTransition;
const PickTransition Numeric = &NumericFieldPickTransition;
const PickTransition Ratio = &RatioFromTwoPickTransition;
const PickTransition Rotated = &RotatedPickTransition;
const PickTransition Rotation = &RotationPickTransition;
const PickTransition Similarity = &SimilarityPickTransition;
const PickTransition Vector = &VectorFieldPickTransition;

const CallbackPick P{kPoint};
const CallbackPick L{kLine};
const CallbackPick S{kSegment};
const CallbackPick C{kCircle};
const CallbackPick N{kListObject};
const CallbackPick T{kTriangle};
const CallbackPick F{kFunction};
// A point lying on a segment. NewPick creates the carrier and the scheme that ties them, which is
// what separates the bound rows from the free ones using P.
const CallbackPick Bound{kPoint, kSegment};

// clang-format off
const Row kRows[] = {
    {"Apollonius: a triangle with Ctrl", Apollonius, {T}, true, true, kApollonian, {kSame}},
    {"Apollonius: a triangle alone", Apollonius, {T}, false, false, kNoFlags, {kSame}},
    {"Apollonius: a number and a segment", Apollonius, {N, S}, false, true, kApollonian, {kSame}},
    {"Apollonius: a number and a point", Apollonius, {N, P}, false, false, kNoFlags, {kPoint}},
    {"Apollonius: a number and two points", Apollonius, {N, P, P}, false, true, kApollonian,
     {kStraight, kListObject, kPoint}},
    {"Apollonius: three picks that fit nothing", Apollonius, {P, N, P}, false, true, kNoFlags,
     {kStraight, kListObject, kPoint}},
    {"Derivative: a function first", Derivative, {F}, false, false, kNoFlags, {kPoint, kListObject, kFunction}},
    {"Derivative: a point first", Derivative, {P}, false, false, kNoFlags, {kFunction}, -1, 226},
    {"Derivative: the second pick", Derivative, {P, F}, false, true, kDerivative, {kPoint, kListObject}, -1, 238},
    {"Envelope: the driving point", Envelope, {P}, false, false, kNoFlags, {kStraight}, -1, 233},
    {"Envelope: a bound driving point and its line", Envelope, {Bound, L}, false, true, kGeoLocus, {kPoint}, -1,
     3029},
    {"Envelope: a free driving point and its line", Envelope, {P, L}, false, false, kNoFlags,
     {kStraight, kCircleLike, kCurves}, -1, 227},
    {"Envelope: and its path", Envelope, {P, L, C}, false, true, kGeoLocus, {kPoint}, -1, 3029},
    {"Frame: a text", Frame, {{kText}}, false, true, kFrame, {kSame}},
    {"Frame: a point", Frame, {P}, false, false, kFrame, {kSame}},
    {"Frame: more objects", Frame, {P, S}, false, false, kFrame, {kSame}},
    {"Frame: the pick with Ctrl", Frame, {P, S}, true, true, kFrame, {kSame}},
    {"Locus: the driving point", Locus, {P}, false, false, kNoFlags, {kStartList, kStraight, kCircleLike}, -1, 226},
    {"Locus: a bound driving point", Locus, {Bound, P}, false, true, kGeoLocus, {kPoint}, -1, 3029},
    {"Locus: a free driving point", Locus, {P, P}, false, false, kNoFlags, {kStraight, kCircleLike, kCurves}, -1,
     227},
    {"Locus: and its path", Locus, {P, P, L}, false, true, kGeoLocus, {kPoint}, -1, 3029},
    {"Harmonic: three points", Harmonic, {P, P, P}, false, true, kHarmonic, {kSame}},
    {"Harmonic: a number and three", Harmonic, {N, P, S, P}, false, true, kHarmonic, {kSame}},
    {"Harmonic: a number and two", Harmonic, {N, P, P}, false, false, kNoFlags, {kSame}},
    {"Harmonic: four points", Harmonic, {P, P, P, P}, false, false, kNoFlags, {kSame}},
    {"Homothetic: the centre", Homothetic, {P}, false, false, kNoFlags, {kStartList, kListObject}, 1},
    {"Homothetic: a number", Homothetic, {P, N}, false, false, kNoFlags, {kPoint}, 0},
    {"Homothetic: a segment", Homothetic, {P, S}, false, false, kNoFlags, {kPoint}},
    {"Homothetic: centre, number, object", Homothetic, {P, N, P}, false, true, kHomothetic, {kSame}},
    {"Homothetic: centre and two segments", Homothetic, {P, S, S}, false, false, kNoFlags, {kSame}, 0},
    {"Homothetic: and the object", Homothetic, {P, S, S, P}, false, true, kHomothetic, {kSame}},
    {"Homothetic: four that fit nothing", Homothetic, {P, P, S, P}, false, true, kNoFlags, {kSame}},
    {"Homothety: centre and number", Homothety, {P, N}, false, true, kHomothety, {kSame}, 0},
    {"Homothety: centre and a segment", Homothety, {P, S}, false, false, kNoFlags, {kPoint}},
    {"Homothety: centre and two segments", Homothety, {P, S, S}, false, true, kHomothety, {kStartList, kListObject}, 0},
    {"Intersection: two objects", Intersection, {C, C}, false, true, kIntersection, {kSame}, -1, -1, 2},
    {"Intersection: Ctrl at the second", Intersection, {C, C}, true, false, kNoFlags, {kStraight, kPoint}, 0},
    {"Intersection: the point near it", Intersection, {C, C, P}, false, true, kIntersection,
     {kStartList, kStraight, kCurves, kCircleLike, kExtras}, 1, -1, 3},
    {"Intersection: Ctrl at the third", Intersection, {C, C, P}, true, false, kNoFlags, {kStraight}, 1},
    {"Intersection: and a line", Intersection, {C, C, P, L}, false, true, kIntersection,
     {kStartList, kCurves, kCircleLike, kExtras}, -1, -1, 4},
    {"Inverse: a circle first", Inverse, {C}, false, false, kNoFlags, {kStartList, kListObject}, 0},
    {"Inverse: a centre first", Inverse, {P}, false, false, kNoFlags, {kStartList, kListObject}, 1},
    {"Inverse: circle and object", Inverse, {C, P}, false, true, kInverted, {kSame}, 1},
    {"Inverse: centre and a radius", Inverse, {P, S}, false, false, kNoFlags, {}, 0},
    {"Inverse: centre, radius, object", Inverse, {P, S, P}, false, true, kInverted,
     {kStartList, kListObject, kCircle}, 0},
    {"Inverse: three that fit nothing", Inverse, {P, P, P}, false, true, kNoFlags, {kStartList, kListObject, kCircle}, 0},
    {"ODE: through a segment", Ode, {P}, false, false, kNoFlags, {kSegment}, -1, 227, -1, 3609},
    {"ODE: through a point", Ode, {P}, false, false, kNoFlags, {kPoint}, -1, 227, -1, 3608},
    {"ODE: the first number", Ode, {P, P}, false, false, kNoFlags, {kListObject}, -1, 228},
    {"ODE: the second number", Ode, {P, P, N}, false, false, kNoFlags, {kSame}, -1, 229},
    {"ODE: complete", Ode, {P, P, N, N}, false, true, kODESolution, {kTransforms}, -1, 226},
    {"Perspectivity: point and line", Perspectivity, {P, L}, false, true, kPerspectivity, {kSame}},
    {"Perspectivity: line and point", Perspectivity, {L, P}, false, false, kNoFlags, {kSame}},
    {"Perspectivity: number, point, line", Perspectivity, {N, P, L}, false, true, kPerspectivity, {kSame}},
    {"Perspectivity: three that fit nothing", Perspectivity, {P, P, L}, false, true, kNoFlags, {kSame}},
    {"Position: the first point", Position, {P}, false, false, kNoFlags,
     {kStraight, kCircleLike, kPoint, kEllipse, kHyperbola, kParabola, kListObject}},
    {"Position: a second point", Position, {P, P}, false, false, kNoFlags, {kPoint}},
    {"Position: an object second", Position, {P, S}, false, false, kNoFlags, {kListObject}},
    {"Position: complete", Position, {P, S, N}, false, true, kPosition, {kPoint}, -1, -1, 3},
    {"Projective: the first pick", Projective, {P}, false, false, kNoFlags, {kPoint, kLine}, -1, 227},
    {"Projective: two points and lines", Projective, {P, L}, false, false, kNoFlags, {kSame}, -1, 228},
    {"Projective: a triangle and one more", Projective, {T, P}, false, true, kProjectiveBase,
     {kStartList, kTriangle, kIsTriangle, kOrTriangle, kFixTriangle, kRegPolygon, kLine}, -1, 226},
    {"Projective: four with two lines", Projective, {P, L, P, L}, false, true, kProjectiveBase,
     {kStartList, kTriangle, kIsTriangle, kOrTriangle, kFixTriangle, kRegPolygon, kLine}, -1, 226},
    {"Projective: three lines", Projective, {L, L, L, P}, false, true, kNoFlags,
     {kStartList, kTriangle, kIsTriangle, kOrTriangle, kFixTriangle, kRegPolygon, kLine}, -1, 226},
    {"Range: a free point", Field, {P}, false, false, kUnchanged, {kSame}},
    {"Range: a point on a line", Field, {{kPoint, kLine}}, false, true, kRange, {kSame}},
    {"Range: a point on a segment", Field, {Bound}, false, false, kNoFlags, {kListObject}, -1, 277},
    {"Range: on a half-line, one number", Field, {{kPoint, kHalfLine}, N}, false, true, kRange, {kPoint}, -1, 3029},
    {"Range: on a segment, one number", Field, {Bound, N}, false, false, kNoFlags, {kSame}, -1, 278},
    {"Range: on a segment, two numbers", Field, {Bound, N, N}, false, true, kRange, {kPoint}, -1, 3029},
    {"Numeric range: the first number", Numeric, {N}, false, false, kNoFlags, {kSame}, -1, 278},
    {"Numeric range: a greater second", Numeric, {{kListObject, 0, 1}, {kListObject, 0, 2}}, false, true,
     kRangeNumeric, {kSame}, -1, 277},
    {"Numeric range: an equal second", Numeric, {{kListObject, 0, 2}, {kListObject, 0, 2}}, false, true, kNoFlags,
     {kSame}, -1, 277},
    {"Ratio: two points", Ratio, {P, P}, false, true, kTwoPointsSide, {kSame}},
    {"Ratio: a number and a segment", Ratio, {N, S}, false, true, kRatio1, {kSame}},
    {"Ratio: a segment and a point", Ratio, {S, P}, false, false, kNoFlags, {kSame}},
    {"Ratio: a number and two points", Ratio, {N, P, P}, false, true, kRatio1, {kSame}},
    {"Ratio: three segments", Ratio, {S, S, S}, false, true, kRatio2, {kSame}},
    {"Ratio: three that fit nothing", Ratio, {P, S, S}, false, true, kNoFlags, {kSame}},
    {"Rotated: the centre", Rotated, {P}, false, false, kNoFlags, {kStartList, kListObject}},
    {"Rotated: the angle", Rotated, {P, N}, false, false, kNoFlags, {kPoint}},
    {"Rotated: centre, number, object", Rotated, {P, N, P}, false, true, kRotated, {kSame}},
    {"Rotated: three that fit nothing", Rotated, {P, P, P}, false, true, kNoFlags, {kSame}},
    {"Rotation: centre and number", Rotation, {P, N}, false, true, kRotation, {kPoint}},
    {"Rotation: two points", Rotation, {P, P}, false, true, kNoFlags, {kPoint}},
    {"Similarity: the centre", Similarity, {P}, false, false, kNoFlags, {kStartList, kListObject}},
    {"Similarity: the angle", Similarity, {P, S}, false, false, kNoFlags, {kSame}, 1},
    {"Similarity: centre, angle, number", Similarity, {P, S, N}, false, true, kSimilarity, {kPoint}},
    {"Similarity: centre, angle, segment", Similarity, {P, S, S}, false, false, kNoFlags, {kPoint}},
    {"Similarity: and a second segment", Similarity, {P, N, S, S}, false, true, kSimilarity, {kSame}, 0},
    {"Vector field: the transformation", Vector, {P}, false, false, kNoFlags,
     {kQuadrangle, kTrapezium, kParallelogram, kIsoTrapezium, kRhombus, kRect, kScreenRect, kCirQuadrangle,
      kBicircular, kCyclic}, -1, 232},
    {"Vector field: the quadrangle", Vector, {P, {kQuadrangle}}, false, true, kVectorfield,
     {kTransforms}, -1, 226},
};
// clang-format on

class StageCallbacksTest : public PickStageTest {
protected:
    // The base fixture is set up first, then the real build routines are replaced by markers, so
    // the callbacks pick up addresses the test knows.
    void SetUp() override
    {
        PickStageTest::SetUp();
        for (size_t i = 0; i < std::size(kBuildKinds); ++i)
            UseBuild(kBuildKinds[i], kMarkers[i]);
        // The setter changes a value that outlives this fixture, so the old routine is kept for
        // TearDown; otherwise later tests would build ratios with the stub.
        m_savedRatio = GetRatioTwoPointsBuild();
        SetRatioTwoPointsBuild(&RatioOfTwoPoints);
    }
    void TearDown() override
    {
        // Undone before the base class tears down, the reverse of the order in SetUp.
        SetRatioTwoPointsBuild(m_savedRatio);
        PickStageTest::TearDown();
    }

    // Creates the object for one pick, adds it to the document and returns it without putting it
    // in a pick list; the caller does that.
    CMyObj* NewPick(const CallbackPick& pick)
    {
        CMyObj* obj = nullptr;
        // Numbers need a real CMyList with a value, because a callback may compare them: in the
        // numeric range rows 1 then 2 gives kRangeNumeric, while 2 then 2 leaves no build. For the
        // other picks the kind on a plain CMyObj is enough.
        if (pick.kind == kListObject) {
            auto* number = new CMyList;
            number->m_kind = kListObject;
            number->m_values.Add(CVnt(pick.value));
            obj = number;
        } else {
            obj = new CMyObj;
            obj->m_kind = pick.kind;
        }
        AddToDocument(obj);
        // Zero means no carrier, so the point stays free and no scheme is made.
        if (pick.carrier != 0) {
            auto* carrier = AddToDocument(new CMyObj);
            carrier->m_kind = pick.carrier;
            auto* scheme = new CScheme(carrier);
            // The kPointOn membership is what binds the point to its carrier. Only the point is
            // returned, so the carrier never counts as a pick itself.
            scheme->AddMember(carrier, obj, kPointOn, nullptr);
            m_doc->AddScheme(scheme);
        }
        return obj;
    }

    BuildFunction m_savedRatio = nullptr;
};

// Calls the callback directly, without the mouse. All picks of a row are placed in the list
// beforehand and the callback runs once, so each row checks one transition by itself and not the
// chain of transitions leading up to it.
TEST_F(StageCallbacksTest, EachRowDecidesTheNextPickAndTheBuild)
{
    for (const Row& row : kRows) {
        // Failed EXPECT checks do not stop the loop, so the trace is needed to tell which row a
        // failure belongs to.
        SCOPED_TRACE(row.what);
        // Stage, count and command are set afresh for each row, so nothing a callback wrote
        // carries over. The objects of earlier rows do stay in the document.
        m_tool.m_stages.DeleteAll();
        m_tool.m_stageCount = -1;
        // Matters to the ODE rows: with the same single point picked, command 3609 must ask for a
        // kSegment and 3608 for a kPoint.
        m_tool.m_command = row.command;
        // Has to stay equal to what Expand produces for kSame and kStartList.
        CVec<int> start;
        start.Add(kPoint);
        start.Add(kLine);
        auto* stage = static_cast<CToolStageVersatile*>(m_tool.AddStage(kStageVersatile, &start));
        // These three presets are the values that count as "unchanged" in the checks below.
        stage->m_build = &StartBuild;
        stage->m_flags = kStartMode;
        stage->m_cursor = kStartCursor;
        for (const CallbackPick& pick : row.picks)
            stage->m_pickList.AddTail(NewPick(pick));
        // Pressed only after the picks are in place and released right after the call, so the key
        // state reaches the callback and not the next row.
        if (row.ctrl)
            Hold(kVirtualKeyControl);
        // Some rows raise a message, for example three lines for a projective base; clearing keeps
        // them from piling up over the table.
        kvltest::Messages().Clear();

        EXPECT_EQ(row.callback(stage), row.complete);
        Release(kVirtualKeyControl);

        // Null stays expected for kNoFlags, which also covers rows that are complete but fit no
        // build. Kinds are looked up in the registry, so kRatio1 yields the marker registered in
        // SetUp.
        BuildFunction expected = nullptr;
        if (row.build == kTwoPointsSide)
            expected = &RatioOfTwoPoints;
        else if (row.build == kUnchanged)
            expected = &StartBuild;
        else if (row.build != kNoFlags)
            expected = LookupBuildFunction(row.build);
        EXPECT_EQ(stage->m_build, expected);
        // Compares order as well as content, so reordering a callback's list fails here.
        EXPECT_EQ(Kinds(stage->m_acceptedKinds), Expand(row.kinds));
        EXPECT_EQ(stage->m_flags, row.mode < 0 ? kStartMode : row.mode);
        EXPECT_EQ(stage->m_cursor, row.cursor < 0 ? kStartCursor : row.cursor);
        // Only some rows change the count. The intersection rows go from 2 for two circles to 3
        // with a point and 4 with a further line, so there the count equals the number of picks.
        EXPECT_EQ(m_tool.m_stageCount, row.stageCount < 0 ? 1 : row.stageCount);
    }
}

// Covers m_cursorCycling, which the table does not check. A bound driving point already has its
// path, so the second pick completes the construction; a free one still needs a path as third
// pick.
TEST_F(StageCallbacksTest, ABoundDrivingPointStopsTheCursorCycling)
{
    for (PickTransition callback : {Locus, Envelope}) {
        m_tool.m_stages.DeleteAll();
        auto* stage = static_cast<CToolStageVersatile*>(m_tool.AddStage(kStageVersatile));
        stage->m_pickList.AddTail(NewPick(Bound));
        stage->m_pickList.AddTail(NewPick(L));
        EXPECT_TRUE(callback(stage));
        EXPECT_EQ(stage->m_cursorCycling, 0);
        // A free driving point keeps it.
        stage->m_cursorCycling = 1;
        // The same stage is used again, so the bound point has to leave the list: the driving
        // point is the first pick. Cycling was set back to 1 above because the first half has just
        // turned it off.
        stage->m_pickList.RemoveAll();
        stage->m_pickList.AddTail(NewPick(P));
        stage->m_pickList.AddTail(NewPick(L));
        // Not complete, since the path is still to be picked.
        EXPECT_FALSE(callback(stage));
        EXPECT_EQ(stage->m_cursorCycling, 1);
    }
}

// Three lines among four picks end the selection with a message and no build: the callback returns
// true while m_build is null.
TEST_F(StageCallbacksTest, ThreeLinesOfAProjectiveBaseShowOneMessage)
{
    auto* stage = static_cast<CToolStageVersatile*>(m_tool.AddStage(kStageVersatile));
    for (const CallbackPick& pick : {L, L, L, P})
        stage->m_pickList.AddTail(NewPick(pick));
    EXPECT_TRUE(ProjectiveBasePickTransition(stage));
    // ASSERT, because the next line reads element 0 and must not run on an empty list.
    ASSERT_EQ(kvltest::Messages().messages.size(), 1u);
    // Loads the expected text from the same resource, so the test holds whatever the wording is.
    EXPECT_EQ(kvltest::Messages().messages[0].text, LoadResString(368));
    EXPECT_EQ(stage->m_build, nullptr);
}

// Checks the three ways to reach a callback, and that each gives null when nothing matches.
TEST_F(StageCallbacksTest, CallbacksAreFoundByNameByPositionAndByCommand)
{
    EXPECT_EQ(FindPickTransition("IntersectionPickTransition"), &IntersectionPickTransition);
    EXPECT_EQ(FindPickTransition("NoSuchTransition"), nullptr);
    // Pins both ends of the table, so moving the first or last entry fails here.
    EXPECT_EQ(GetPickTransition(0), &ApolloniusPickTransition);
    EXPECT_EQ(GetPickTransition(kPickTransitionCount - 1), &VectorFieldPickTransition);
    // One past the end and -1 are the two nearest bad positions; both must give null and not read
    // outside the table.
    EXPECT_EQ(GetPickTransition(kPickTransitionCount), nullptr);
    EXPECT_EQ(GetPickTransition(-1), nullptr);
    struct Case {
        int command;
        PickTransition expected;
    };
    // Commands 3641 and 3642 share a callback, as do 3608 and 3609. Command 0 must find nothing
    // even though 0 also marks an empty command slot in the entries.
    const Case cases[] = {
        {3934, &IntersectionPickTransition}, {3641, &DerivativePickTransition}, {3642, &DerivativePickTransition},
        {3608, &OdeSolutionPickTransition},  {3609, &OdeSolutionPickTransition}, {3532, &RatioFromTwoPickTransition},
        {3942, nullptr},                     {0, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetPickTransitionForCommand(c.command), c.expected) << c.command;
    // 21 callbacks for 23 tools.
    int tools = 0;
    // Also walks every entry to see that its name leads back to its own transition, which would
    // fail if two different callbacks had the same name.
    for (int i = 0; i < kPickTransitionCount; ++i) {
        const PickTransitionEntry& entry = GetPickTransitionEntry(i);
        EXPECT_EQ(FindPickTransition(entry.name), entry.transition);
        // A slot holding 0 is empty and not counted. An entry with two commands adds 2, which is
        // how the total of tools can exceed the number of callbacks.
        tools += (entry.commands[0] != 0 ? 1 : 0) + (entry.commands[1] != 0 ? 1 : 0);
    }
    EXPECT_EQ(tools, 23);
}

// --- Through the mouse -------------------------------------------------------

class VersatileToolTest : public PickStageTest {
protected:
    // An intersection stage set up by hand. It accepts the polygon kinds followed by the circle
    // kinds, and m_transition connects the callback so that clicks go through it.
    CToolStageVersatile* IntersectionTool()
    {
        std::vector<int> kinds = Kinds(s_polygonKinds);
        for (int kind : Kinds(s_circleKinds))
            kinds.push_back(kind);
        auto* stage = static_cast<CToolStageVersatile*>(AddPickStage(kStageVersatile, kinds, kIntersection, 0));
        stage->m_kind = kPoint;
        stage->m_transition = &IntersectionPickTransition;
        return stage;
    }
};

// Two rounds with the same stage: the first builds at the second click, the second uses Ctrl to
// ask for a nearby point first. The second round works only if the stage starts over after a
// build.
TEST_F(VersatileToolTest, TwoCirclesIntersectAtOnceOrNearAPointPickedWithCtrl)
{
    CToolStageVersatile* stage = IntersectionTool();
    // Each click lies on one circle only: with radius 4 around (-2, 0) the point (-6, 0) is on the
    // first circle and 8 away from the centre of the second. (6, 0) mirrors this.
    CMyObj* first = AddCircle({-2, 0}, 4);
    CMyObj* second = AddCircle({2, 0}, 4);
    // About 6.3 from both centres and so some 2.3 outside both circles, which leaves the point as
    // the only object under the click at (0, 6).
    CMyObj* near = AddPoint({0, 6});
    Click({-6, 0});
    Click({6, 0});
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0].picks, (std::vector<CMyObj*>{first, second}));
    EXPECT_EQ(Calls()[0].stageCount, 2);
    EXPECT_EQ(stage->m_cursor, 226);

    Click({-6, 0});
    // Ctrl at the second pick puts off the build, so the number of calls stays at 1 and the mode
    // drops to 0 while a point is awaited.
    Click({6, 0}, kMouseCtrl);
    EXPECT_EQ(Calls().size(), 1u);
    EXPECT_EQ(stage->m_flags, 0);
    // Without Ctrl the third pick completes, and the build gets all three objects in the order
    // they were clicked.
    Click({0, 6});
    ASSERT_EQ(Calls().size(), 2u);
    EXPECT_EQ(Calls()[1].picks, (std::vector<CMyObj*>{first, second, near}));
    EXPECT_EQ(Calls()[1].stageCount, 3);
    // Back to no picks after the build, ready for another round.
    EXPECT_EQ(stage->m_pickCount, 0);
}

// Runs one stage over two bound points that differ in the kind of their carrier. On a line a
// single click builds; on a segment the same click must lead to a request for numbers.
TEST_F(VersatileToolTest, ARangeNeedsOnePickOnALineAndThreeOnASegment)
{
    auto* stage = static_cast<CToolStageVersatile*>(AddPickStage(kStageVersatile, {kPoint}, kRange, 1));
    stage->m_kind = kListObject;
    stage->m_cursor = 3029;
    stage->m_cursorCycling = 0;
    stage->m_transition = &FieldThroughPointPickTransition;
    // Places a point in the middle of a horizontal carrier 6 long and binds the two. The carrier
    // always has the geometry of a segment; only m_kind is overwritten, and that is what the
    // callback decides on.
    auto boundPoint = [&](int carrierKind, const Ccmplx& at) {
        CMyObj* carrier = AddSegment(at - Ccmplx(3, 0), at + Ccmplx(3, 0));
        carrier->m_kind = carrierKind;
        CMyObj* point = AddPoint(at);
        auto* scheme = new CScheme(carrier);
        scheme->AddMember(carrier, point, kPointOn, nullptr);
        m_doc->AddScheme(scheme);
        return point;
    };
    // The carriers run from x = -8 to -2 at heights 7 and -7, far enough apart that a click on one
    // point cannot reach the other.
    CMyObj* onLine = boundPoint(kLine, {-5, 7});
    boundPoint(kSegment, {-5, -7});
    Click({-5, 7});
    ASSERT_EQ(Calls().size(), 1u);
    // The carrier passes through the clicked spot too, but the stage accepts only kPoint, and the
    // point is the pick that must arrive.
    EXPECT_EQ(Calls()[0].picks, std::vector<CMyObj*>{onLine});
    Click({-5, -7});
    // Still the one call from the line: the click on the segment's point has only moved the stage
    // on, to cursor 277 and a number as the next pick.
    EXPECT_EQ(Calls().size(), 1u);
    EXPECT_EQ(stage->m_cursor, 277);
    EXPECT_EQ(Kinds(stage->m_acceptedKinds), std::vector<int>{kListObject});
}

} // namespace
