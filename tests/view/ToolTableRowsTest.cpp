// The rows of the tool table checked over the whole table: every command of
// the table is there with its tool kind and the kind its building stage hands
// on, under every key variant; kind ids, cursors and modes are real; the
// rows made by the family pattern agree with the rows given in full.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/KindIds.h"
#include "core/KindNames.h"
#include "kinds/KindRegistry.h"
#include "objects/KindRoutines.h"
#include "support/ObjectModelTest.h"
#include "view/ToolTableRows.h"

namespace {

// Stands in the tool kind column for a row that carries an action instead of stages. It must stay
// a value that no kind id takes, or the row of that kind would be checked as an action and its
// stages never compared.
constexpr int kActionRow = -1;

// One line of the expected list. Command and keys together pick the row, so a command with key
// variants has one line per variant: 3552 has three, for no keys, F2 and F3.
struct ExpectedRow {
    int command;
    // Zero asks for the row without keys; otherwise a kToolKey bit, passed unchanged to
    // FindToolRow.
    unsigned keys;
    int toolKind; // kActionRow: an action
    // Compared with the kind field of the building stage, not with its build field, so it may
    // differ from the tool kind: 3552 without keys has tool kind kParallel and stage kind
    // kSegment. It is not read for action rows or for rows whose stages come from the list dialog.
    int stageKind;
};

// Command, keys, tool kind and the kind the building stage hands to its
// build routine, as the table's list of rows names them.
const ExpectedRow kExpectedRows[] = {
    {3428, 0, kOperation, kOperation},
    {3428, kToolKeyCtrl, kOperation2, kListObject},
    {3429, 0, kOperation, kOperation},
    {3430, 0, kOperation, kOperation},
    {3430, kToolKeyCtrl, kOperation2, kListObject},
    {3431, 0, kOperation, kOperation},
    {3432, 0, kOperation, kOperation},
    {3503, 0, kTextLabel, kText},
    {3504, 0, kFrame, kScreenRect},
    {3505, 0, kVariable, kPerimeter},
    {3506, 0, kVariable, kArea},
    {3507, 0, kVariable, kLength},
    {3508, 0, kVariable, kAngleLabel},
    {3509, 0, kRatioLabel, kRatio},
    {3511, 0, kListDependence, kListDependence},
    {3512, 0, kListDependence, kListDependence},
    {3513, 0, kListDependence, kListDependence},
    {3514, 0, kAngleGauge, kRadicalAxis},
    {3515, 0, kLengthGauge, kLengthGauge},
    {3517, 0, kTextRotatedDep, kTextRotated},
    {3518, 0, kCrossRatio, kPoint},
    {3519, 0, kFractalSocket, kFractalSocket},
    {3520, 0, kSchemeSocket, kSchemeSocket},
    {3522, 0, kProjection, kPoint},
    {3523, 0, kProjectPara, kPoint},
    {3524, 0, kParallelEq, kPoint},
    {3525, 0, kReflected, kPoint},
    {3526, 0, kSymmetric, kPoint},
    {3527, 0, kRotated, kPoint},
    {3528, 0, kHomothetic, kPoint},
    {3529, 0, kInverted, kPoint},
    {3530, 0, kHarmonic, kPoint},
    {3531, 0, kRatio, kPoint},
    {3532, 0, kRatio1, kPoint},
    {3533, 0, kCompasses, kPoint},
    {3534, 0, kGravity, kPoint},
    {3535, 0, kDivideSeg, kPoint},
    {3537, 0, kPolarity, kPolarity},
    {3538, 0, kFrame, kFrame},
    {3538, kToolKeyCtrl, kFixed, kFixed},
    {3539, 0, kMoving, kMoving},
    {3541, 0, kCoordinates, kPoint},
    {3542, 0, kVectorSum, kPoint},
    {3543, 0, kComplexProduct, kPoint},
    {3544, 0, kLinearCombination, kPoint},
    {3545, 0, kNumberOnLine, kNumberOnLine},
    {3546, 0, kSubtractSubscheme, kSubtractSubscheme},
    {3547, 0, kNFoldSocket, kNFoldSocket},
    {3549, 0, kApplyFunction, kApplyFunction},
    {3550, 0, kIntegralRegion, kIntegralRegion},
    {3552, 0, kParallel, kSegment},
    {3552, kToolKeyF2, kParallel, kLine},
    {3552, kToolKeyF3, kParallel, kHalfLine},
    {3553, 0, kOrthogonal, kSegment},
    {3553, kToolKeyF2, kOrthogonal, kLine},
    {3553, kToolKeyF3, kOrthogonal, kHalfLine},
    {3554, 0, kAtOrthogonal, kSegment},
    {3555, 0, kSegmentUpTo, kSegment},
    {3556, 0, kTangentFrom, kSegment},
    {3556, kToolKeyF3, kTangentFrom, kHalfLine},
    {3557, 0, kTangentAt, kSegment},
    {3558, 0, kCommon, kSegment},
    {3559, 0, kComplete, kComplete},
    {3560, 0, kStick, kSegment},
    {3561, 0, kPartitionRegion, kPartitionRegion},
    {3563, 0, kFunctionAffine, kFunctionAffine},
    {3564, 0, kCompoEnd, kCompoEnd},
    {3565, 0, kMeanValue, kMeanValue},
    {3566, 0, kAttachToFrame, kMoving},
    {3567, 0, kMinMaxDistance, kMinMaxDistance},
    {3567, kToolKeyCtrl, kMinMaxSegment, kMinMaxSegment},
    {3568, 0, kMinMaxPoint, kMinMaxPoint},
    {3569, 0, kRatio1, kRatio1},
    {3570, 0, kHarmonicCommon, kGroup},
    {3572, 0, kOrthogonal, kLine},
    {3573, 0, kAtOrthogonal, kLine},
    {3574, 0, kParallel, kLine},
    {3575, 0, kMiddleOrtho, kMiddleOrtho},
    {3576, 0, kTangentAt, kLine},
    {3576, kToolKeyCtrl, kTangentAt, kSegment},
    {3577, 0, kTangentFrom, kLine},
    {3577, kToolKeyF3, kTangentFrom, kHalfLine},
    {3578, 0, kCommon, kLine},
    {3579, 0, kPolar, kPoint},
    {3580, 0, kPolar2Lines, kPoint},
    {3581, 0, kHalfLine, kHalfLine},
    {3582, 0, kOrthogonal, kHalfLine},
    {3582, kToolKeyF2, kOrthogonal, kLine},
    {3583, 0, kAtOrthogonal, kHalfLine},
    {3584, 0, kParallel, kHalfLine},
    {3584, kToolKeyF2, kParallel, kLine},
    {3585, 0, kOtherPoint, kPoint},
    {3586, 0, kHideAbsorb, kHideAbsorb},
    {3587, 0, kMessage, kMessage},
    {3588, 0, kTrace, kTrace},
    {3589, 0, kConicPivot, kConicPivot},
    {3591, 0, kPickMove, kPickMove},
    {3593, 0, kPointMatchEx, kPointMatchEx},
    {3596, 0, kCopy, kCopy},
    {3597, 0, kArrowArc, kArrow},
    {3598, 0, kSideMarkDep, kSideMark},
    {3599, 0, kArcMarkDep, kSideMark},
    {3600, 0, kVectorfield, kVectorfield},
    {3602, 0, kAngleCompasses, kAngle},
    {3603, 0, kFixAngle, kFixAngle},
    {3604, 0, kAngle2Angle, kAngle},
    {3605, 0, kActionRow, 0},
    {3606, 0, kAngleDivision, kLine},
    {3606, kToolKeyF2, kAngleDivision, kSegment},
    {3606, kToolKeyF3, kAngleDivision, kHalfLine},
    {3607, 0, kAngleDivision2, kLine},
    {3607, kToolKeyF2, kAngleDivision2, kSegment},
    {3607, kToolKeyF3, kAngleDivision2, kHalfLine},
    {3608, 0, kODESolution, kODESolution},
    {3609, 0, kODESolution2, kODESolution2},
    {3611, 0, kSimilarityCenter, kSimilarityCenter},
    {3612, 0, kSegmentDirected, kSegmentDirected},
    {3613, 0, kPolygonArc, kPoint},
    {3614, 0, kPolygonGroupPts, kPoint},
    {3622, 0, kFixTriangle, kFixTriangle},
    {3623, 0, kMedian, kMedian},
    {3624, 0, kHeight, kHeight},
    {3625, 0, kBisector, kBisector},
    {3626, 0, kEnclosing, kEuler},
    {3627, 0, kEulerLine, kEulerLine},
    {3628, 0, kInscribed, kInscribed},
    {3629, 0, kEnclosing, kEnclosing},
    {3630, 0, kCevian, kCevian},
    {3631, 0, kTriangle3, kTriangle},
    {3632, 0, kActionRow, 0},
    {3633, 0, kActionRow, 0},
    {3634, 0, kTrilinearPolar, kLine},
    {3635, 0, kSimson, kSimson},
    {3636, 0, kOrthopole, kOrthopole},
    {3637, 0, kCevianPoints, kCevianPoints},
    {3637, kToolKeyCtrl, kCevian, kCevian},
    {3638, 0, kPosition, kPoint},
    {3639, 0, kLineEquation, kLineEquation},
    {3640, 0, kLineCoefficients, kLineCoefficients},
    {3641, 0, kDerivative, kDerivative},
    {3642, 0, kDerivative2, kDerivative2},
    {3643, 0, kApplyVectorfield, kApplyVectorfield},
    {3650, 0, kOrbit, kOrbit},
    {3652, 0, kPoly, kSegment},
    {3653, 0, kPoly, kSegment},
    {3654, 0, kPoly, kSegment},
    {3655, 0, kPoly, kSegment},
    {3656, 0, kPoly, kSegment},
    {3657, 0, kScreenRect, kScreenRect},
    {3658, 0, kRhombus, kRhombus},
    {3659, 0, kIsoTrapezium, kIsoTrapezium},
    {3661, 0, kProjectiveCoordinates, kProjectiveCoordinates},
    {3662, 0, kProjectiveCoordinatesFrom, kProjectiveCoordinatesFrom},
    {3663, 0, kProjectiveLineCoefficients, kProjectiveLineCoefficients},
    {3664, 0, kProjectiveLineCoefficientsFrom, kProjectiveLineCoefficientsFrom},
    {3665, 0, kProjectiveConicCoefficients, kProjectiveConicCoefficients},
    {3666, 0, kProjectiveConicCoefficientsFrom, kProjectiveConicCoefficientsFrom},
    {3671, 0, kPoly, kSegment},
    {3673, 0, kRegularC, kRegPolygon},
    {3674, 0, kPoly, kSegment},
    {3675, 0, kPoly, kSegment},
    {3691, 0, kCircleRad, kCircleRad},
    {3692, 0, kTangentCentered, kCircle},
    {3693, 0, kTwoPointsTangent, kCircle},
    {3694, 0, kTangent2Pts, kGroup},
    {3695, 0, kPoint2Circles, kPoint},
    {3695, kToolKeyCtrl, kPoint2CirclesSel, kCircle},
    {3696, 0, k3CirclesTangent, k3CirclesTangent},
    {3696, kToolKeyCtrl, k3CirclesTangentSel, k3CirclesTangentSel},
    {3697, 0, kOrthogonalCentered, kCircle},
    {3698, 0, kOrthogonal2AndPt, kPoint},
    {3699, 0, kOrthogonal2Pts, kCircle},
    {3700, 0, kRadicalAxis, kRadicalAxis},
    {3701, 0, kInversionInter, kCircle},
    {3702, 0, kApollonian, kApollonian},
    {3703, 0, k3PointsCircle, kCircle},
    {3703, kToolKeyShift, k3PointsCircleSel, k3PointsCircleSel},
    {3704, 0, kTangent2At, kCircle},
    {3706, 0, kPointDistance, kPointDistance},
    {3707, 0, kAngle2Lines, kAngle2Lines},
    {3708, 0, kDividePoly, kDividePoly},
    {3709, 0, kRange, kListObject},
    {3710, 0, kRangeNumeric, kListObject},
    {3711, 0, kArcLength, kListObject},
    {3712, 0, kRatio3, kPoint},
    {3722, 0, kArcViewing, kArc},
    {3723, 0, kArcFixed, kArcFixed},
    {3724, 0, kArcAngle, kArc},
    {3726, 0, kArcYLine, kArcYLine},
    {3727, 0, kArcYHalfLine, kArcYHalfLine},
    {3728, 0, kArcYSegment, kArcYSegment},
    {3729, 0, kArcYNext, kArcYHalfLine},
    {3729, kToolKeyF2, kArcYNext, kArcYLine},
    {3730, 0, kArcYOrtho, kArcYSegment},
    {3730, kToolKeyF3, kArcYOrtho, kArcYHalfLine},
    {3730, kToolKeyF2, kArcYOrtho, kArcYLine},
    {3741, 0, kEllipseAB, kHyperbola},
    {3742, 0, kEllipseFPt, kHyperbola},
    {3744, 0, kEllipseABL, kHyperbola},
    {3745, 0, kHyperbolaR, kPoint},
    {3746, 0, kHyperbolaConj, kConic},
    {3747, 0, kAsymptotic, kLine},
    {3761, 0, kParabolaAx, kParabola},
    {3762, 0, kParabolaDF, kParabola},
    {3763, 0, kParabola4, kPoint},
    {3783, 0, kEllipseABL, kEllipse},
    {3801, 0, kEllipseAB, kEllipse},
    {3802, 0, kEllipseFPt, kEllipse},
    {3803, 0, kConicDFPt, kConic},
    {3804, 0, kMorePoints, kConic},
    {3805, 0, kConicFoci, kConic},
    {3806, 0, kConicAxes, kConic},
    {3807, 0, kConicDirectrix, kConic},
    {3809, 0, kConicConjDiam, kPoint},
    {3810, 0, kConicDual, kConic},
    {3811, 0, kTangentFrom, kSegment},
    {3811, kToolKeyF3, kTangentFrom, kHalfLine},
    {3812, 0, kConicFromCoefficients, kConicFromCoefficients},
    {3813, 0, kPascalLines, kPascalLines},
    {3813, kToolKeyCtrl, kPascalLines5, kPascalLines5},
    {3814, 0, kConic5Tans, kConic},
    {3816, 0, kConicFamily, kPoint},
    {3817, 0, kConicFamily, kPoint},
    {3818, 0, kConicFamily, kPoint},
    {3819, 0, kSingularConic, kSingularConic},
    {3822, 0, kOscillating, kPoint},
    {3823, 0, kConicLevel, kPoint},
    {3825, 0, kConicMatrix, kConic},
    {3841, 0, 3841, kSegment},
    {3842, 0, 3842, kSegment},
    {3852, 0, kPen, kPen},
    {3853, 0, kEnvelopePen, kEnvelopePen},
    {3855, 0, kEnvelope, kEnvelope},
    {3856, 0, kImplicit, kImplicit},
    {3857, 0, kImplicitRestricted, kImplicitRestricted},
    {3860, 0, kPointCoordinates, kPointCoordinates},
    {3861, 0, kPointCoordinates, kPolarCoordinates},
    {3862, 0, kPointCoordinates, kTrilinear},
    {3863, 0, kFromTrilinear, kFromTrilinear},
    {3871, 0, kPictBMP, kPictBMP},
    {3872, 0, kPictEMF, kPictEMF},
    {3873, 0, kActionRow, 0},
    {3874, 0, kActionRow, 0},
    {3875, 0, kPictBMP, kPictBMP},
    {3876, 0, kActionRow, 0},
    {3877, 0, kPictBMP, kPictBMP},
    {3878, 0, kVariable, kSlope},
    {3894, 0, kShapeCompasses, kEqual},
    {3896, 0, kSplitPolygon, kCloPoly},
    {3897, 0, kJoinPolygons, kCloPoly},
    {3900, 0, kActionRow, 0},
    {3901, 0, kTranslation, kTranslation},
    {3902, 0, kRotation, kRotation},
    {3903, 0, kSimilarity, kSimilarity},
    {3904, 0, kHomothety, kHomothety},
    {3905, 0, kInversion, kInversion},
    {3906, 0, kReflexion, kReflexion},
    {3907, 0, kSymmetry, kSymmetry},
    {3908, 0, kMoebius, kPoint},
    {3909, 0, kIsogonal, kIsogonal},
    {3910, 0, kIsotomic, kIsotomic},
    {3911, 0, kHomography, kPoint},
    {3912, 0, kConicHomography, kPoint},
    {3913, 0, kConicHomography2, kPoint},
    {3914, 0, kIsogonalGeneral, kIsogonalGeneral},
    {3915, 0, kPerspectivity, kPerspectivity},
    {3916, 0, kAffineReflexion, kAffineReflexion},
    {3917, 0, kAffinity, kPoint},
    {3920, 0, kActionRow, 0},
    {3932, 0, kSelection, kSelection},
    {3933, 0, kPoint, kPoint},
    {3934, 0, kIntersection, kPoint},
    {3935, 0, kSegment, kSegment},
    {3936, 0, kLine, kLine},
    {3937, 0, kAngle, kAngle},
    {3938, 0, kTriangle, kTriangle},
    {3939, 0, kParallelogram, kParallelogram},
    {3940, 0, kRegPolygon, kRegPolygon},
    {3940, kToolKeyCtrl, kRegularC, kRegPolygon},
    {3941, 0, kArc, kArc},
    {3941, kToolKeyShift, kArcFixed, kArcFixed},
    {3942, 0, kCircle, kCircle},
    // 3942 with Ctrl: the tool of 3703
    {3943, 0, kConic5Pts, kPoint},
    {3944, 0, kGeoLocus, kGeoLocus},
    {3946, 0, kText, kText},
    {3947, 0, kZoomClipDep, kZoomClip},
    {3948, 0, kProjectiveBase, kProjectiveBase},
    {4499, 0, kActionRow, 0},
    {5642, 0, kFormulaDependence, kListObject},
    {5643, 0, kTransImage, kTransImage},};

// The stage that builds (the last with a build routine), else the last.
const StageDescriptor* BuildingStage(const ToolRow& row)
{
    // Walking from the back makes the first hit the last stage that builds. A stage counts as
    // building if it names a build routine or a special build. For 3694 the first stage has build
    // 0 and the second has the tool kind, so the second is returned. The pointer leads into the
    // row's own vector and lives only as long as that vector is unchanged.
    for (auto it = row.stages.rbegin(); it != row.stages.rend(); ++it) {
        if (it->build != 0 || it->special != SpecialBuild::None)
            return &*it;
    }
    // A row whose stages build nothing still yields its last stage, so null means one thing only:
    // the row has no stages. Callers assert on null before they read the result.
    return row.stages.empty() ? nullptr : &row.stages.back();
}

// A kind id is real here if it has a name. Zero for "none" and the negative sign of a release id
// are not handled here; callers deal with both before asking.
bool IsKind(int id) { return s_kindNames.count(id) != 0; }

// Adds nothing to the object model fixture; it only gives these tests a suite name of their own.
class ToolTableRowsTest : public kvltest::ObjectModelTest {};

// Goes from the expected list to the table. The opposite direction, a command in the table that
// the list lacks, is caught by the set comparison in the next test. That one compares commands
// without keys, so a new key variant needs its own line in the list to have its kinds checked.
TEST_F(ToolTableRowsTest, EveryListedRowHasItsToolKindAndStageKind)
{
    for (const ExpectedRow& e : kExpectedRows) {
        // Adds command and keys to each failure in this pass of the loop, since the kind
        // comparisons below print only bare numbers.
        SCOPED_TRACE(::testing::Message() << "command " << e.command << " keys " << e.keys);
        const ToolRow* row = FindToolRow(e.command, e.keys);
        // An assertion rather than an expectation because the row is dereferenced next. It ends
        // the whole test, so the lines after a missing row are not checked in that run.
        ASSERT_NE(row, nullptr);
        // An action row has an action and no stages; any other listed row must have no action. The
        // branch leaves the loop pass before the building stage is looked up, which would be null
        // for a row without stages.
        if (e.toolKind == kActionRow) {
            EXPECT_NE(row->action, ToolAction::None);
            EXPECT_TRUE(row->stages.empty());
            continue;
        }
        EXPECT_EQ(row->action, ToolAction::None);
        EXPECT_EQ(row->toolKind, e.toolKind);
        // The tool kind of such a row is already checked above; only the stage kind is left out,
        // because the table itself does not hold the stage.
        if (row->listStages)
            continue; // the list dialog adds the stage
        const StageDescriptor* building = BuildingStage(*row);
        ASSERT_NE(building, nullptr);
        // Two key variants that the table of keys gives more closely than
        // the list: the Ctrl form of 3637 clicks a stage of kind 0, and the
        // Shift form of 3703 picks under k3PointsCircle.
        int stageKind = e.stageKind;
        // The override replaces the list's value for these two variants alone: 3637 with Ctrl is
        // listed with kCevian but is expected to have stage kind 0. The keys are part of the
        // condition, so the rows of 3637 and 3703 without keys are still held to the list.
        if (e.command == 3637 && e.keys == kToolKeyCtrl)
            stageKind = 0;
        else if (e.command == 3703 && e.keys == kToolKeyShift)
            stageKind = k3PointsCircle;
        EXPECT_EQ(building->kind, stageKind);
    }
}

TEST_F(ToolTableRowsTest, TheTableHas262CommandsOfWhichNineAreActions)
{
    // Sets, because a command has one row per key variant: the three rows of 3552 count once
    // towards the total.
    std::set<int> commands;
    std::set<int> actions;
    for (const ToolRow& row : AllToolRows()) {
        commands.insert(row.command);
        if (row.action != ToolAction::None)
            actions.insert(row.command);
    }
    // A new command changes this number as well as the expected list; a new key variant of an
    // existing command leaves it as it is.
    EXPECT_EQ(commands.size(), 262U);
    // Names the action commands one by one, so turning a tool into an action, or the reverse,
    // fails even when the total stays the same.
    EXPECT_EQ(actions, (std::set<int>{3605, 3632, 3633, 3873, 3874, 3876, 3900, 3920, 4499}));
    std::set<int> listed;
    for (const ExpectedRow& e : kExpectedRows)
        listed.insert(e.command);
    // Equality of the sets works both ways: it fails for a command in the table that the list
    // lacks and for a listed command that has no row.
    EXPECT_EQ(commands, listed);
    // The lookup must answer null for an id without a row, not some neighbouring or default row.
    // Three of these ids, 3516, 3705 and 3895, appear again in the last test as commands of kinds
    // that have no row.
    for (int id : {3501, 3502, 3510, 3516, 3705, 3895, 4000, 4500, 5644})
        EXPECT_EQ(FindToolRow(id, 0), nullptr) << id;
}

// Fixes the order of the variants inside the table: those with keys first, then exactly one
// without. Keys in the order Ctrl, 0 pass; in the order 0, Ctrl they fail twice, once for the last
// entry and once for the early zero. It also proves that each command has a row for no keys.
TEST_F(ToolTableRowsTest, EachCommandEndsWithItsRowWithoutKeys)
{
    // Grouping by command keeps the table order within each group, and works even if the rows of
    // one command do not stand next to each other.
    std::map<int, std::vector<unsigned>> variants;
    for (const ToolRow& row : AllToolRows())
        variants[row.command].push_back(row.keys);
    for (const auto& [command, keys] : variants) {
        // Reading the last entry is valid because a group comes into being only when a row is
        // added to it, so none is empty.
        EXPECT_EQ(keys.back(), 0U) << command;
        // Covers all entries but the last. Adding one to the index, instead of subtracting one
        // from the unsigned size, avoids wrapping round at zero.
        for (size_t i = 0; i + 1 < keys.size(); ++i)
            EXPECT_NE(keys[i], 0U) << command << " has two rows without keys";
    }
}

// Checks each row by itself, without the expected list, so it also reaches a row that someone adds
// to the table and forgets to list.
TEST_F(ToolTableRowsTest, StagesNameRealKindsCursorsAndModes)
{
    // Cursors allowed for stages that do not pick, next to 217 and 226 below. Some numbers are
    // valid on both sides: 3066 and 3092 are also allowed for picking stages, as is 226. A tool
    // with a new drawing cursor needs its number added here.
    const std::set<int> drawingCrosses = {3030, 3035, 3036, 3047, 3048, 3049, 3050, 3053, 3054, 3060, 3061, 3062,
                                          3065, 3066, 3067, 3070, 3075, 3083, 3091, 3092};
    for (const ToolRow& row : AllToolRows()) {
        SCOPED_TRACE(::testing::Message() << "command " << row.command << " keys " << row.keys);
        // These three sorts of row have no stages of their own to check: an action, a row that
        // sends the choice on to another command (3942 with Ctrl goes to 3703), and a row whose
        // stage the list dialog adds.
        if (row.action != ToolAction::None || row.selectInstead != 0 || row.listStages)
            continue;
        EXPECT_FALSE(row.stages.empty());
        const bool bezier = row.command == 3841 || row.command == 3842; // their tool kind is the command
        EXPECT_TRUE(bezier || IsKind(row.toolKind)) << row.toolKind;
        for (const StageDescriptor& s : row.stages) {
            // The two limits rely on kStagePlain being the lowest and kStageVersatile the highest
            // stage type. A type numbered outside them needs the limits moved.
            EXPECT_GE(s.type, kStagePlain);
            EXPECT_LE(s.type, kStageVersatile);
            // Zero is allowed in the kind fields and means that the stage names none: the building
            // stage of 3637 with Ctrl has kind 0. Any other value must be a named kind.
            EXPECT_TRUE(s.kind == 0 || IsKind(s.kind)) << s.kind;
            EXPECT_TRUE(s.build == 0 || IsKind(s.build)) << s.build;
            EXPECT_TRUE(s.drag == 0 || IsKind(s.drag)) << s.drag;
            // The sign tells which routine handles the release and is not part of the kind, so it
            // is taken off before the lookup: a release of -kTriangle is checked as kTriangle.
            EXPECT_TRUE(s.release == 0 || IsKind(s.release < 0 ? -s.release : s.release)) << s.release;
            EXPECT_TRUE(s.nextKind == 0 || IsKind(s.nextKind));
            // The list mixes kind ids with codes for whole groups of kinds, such as
            // kAcceptStraight. The codes run from kAcceptExtra at the low end to kAcceptStraight
            // at the high end, so a new code has to lie between them to pass.
            for (int kind : s.accepted)
                EXPECT_TRUE((kind <= kAcceptStraight && kind >= kAcceptExtra) || IsKind(kind)) << kind;
            EXPECT_TRUE(s.flags == 0 || s.flags == 1) << s.flags;
            // The four stage types that pick an existing object. The split decides which cursors
            // are allowed and whether the stage may have a list of accepted kinds, so a new
            // picking type belongs here too.
            const bool picks = s.type == kStagePickEx || s.type == kStagePickExMany ||
                               s.type == kStageVersatile || s.type == kStagePickMove;
            if (picks) {
                const bool pickCross = (s.cursor >= 225 && s.cursor <= 241) || (s.cursor >= 277 && s.cursor <= 282);
                EXPECT_TRUE(pickCross || s.cursor == 3022 || s.cursor == 3029 || s.cursor == 3066 ||
                            s.cursor == 3071 || s.cursor == 3092 || s.cursor == 3094 || s.cursor == 3272)
                    << s.cursor;
            } else {
                // A stage that does not pick must leave the list empty; kinds entered there by
                // mistake show up here.
                EXPECT_TRUE(s.accepted.empty());
                EXPECT_TRUE(drawingCrosses.count(s.cursor) != 0 || s.cursor == 217 || s.cursor == 226) << s.cursor;
            }
            // Comparing the two truth values checks both directions at once: a versatile stage
            // must name a transition, and a stage of any other type must not.
            EXPECT_EQ(s.transition != StageTransition::None, s.type == kStageVersatile);
        }
    }
}

// Holds sample rows to their length. A key variant can be longer or shorter than its plain form:
// Ctrl takes 3695 from three stages to four, but 3813 from six to five.
TEST_F(ToolTableRowsTest, StageCountsAndPicks)
{
    const struct {
        int command;
        unsigned keys;
        size_t stages;
        // Two values occur in these cases, -1 and 0. The cases with 0 all have a single stage, but
        // one stage does not imply 0: 3932 and 3935 have one stage and -1.
        int requiredPicks;
    } cases[] = {
        {3932, 0, 1, -1}, {3935, 0, 1, -1}, {3941, 0, 2, -1}, {3941, kToolKeyShift, 1, -1},
        {3943, 0, 5, -1}, {3908, 0, 6, -1}, {3911, 0, 8, -1}, {3917, 0, 6, -1},
        {3703, 0, 2, -1}, {3703, kToolKeyShift, 3, -1}, {3695, 0, 3, -1}, {3695, kToolKeyCtrl, 4, -1},
        {3696, 0, 3, -1}, {3696, kToolKeyCtrl, 4, -1}, {3813, 0, 6, -1}, {3813, kToolKeyCtrl, 5, -1},
        {3814, 0, 5, -1}, {3812, 0, 6, -1}, {3940, 0, 1, -1}, {3940, kToolKeyCtrl, 2, -1},
        {3542, 0, 1, 0}, {3543, 0, 1, 0}, {3544, 0, 1, 0}, {3567, 0, 1, 0}, {3567, kToolKeyCtrl, 1, 0},
        {3428, kToolKeyCtrl, 1, 0}, {3428, 0, 2, -1}, {5642, 0, 1, -1}, {3947, 0, 3, -1},
    };
    for (const auto& c : cases) {
        const ToolRow* row = FindToolRow(c.command, c.keys);
        // A missing row ends the test here, before its stage count is read through a null pointer.
        ASSERT_NE(row, nullptr) << c.command;
        EXPECT_EQ(row->stages.size(), c.stages) << c.command << " keys " << c.keys;
        EXPECT_EQ(row->requiredPicks, c.requiredPicks) << c.command << " keys " << c.keys;
    }
}

// Asks with key combinations that have no row of their own as well as with exact ones. A key
// without a variant falls back to the row without keys: 3572 with F3 still gives kLine, and 3940
// with Shift still gives kRegPolygon.
TEST_F(ToolTableRowsTest, KeysChooseTheVariant)
{
    // Which key wins when two are held depends on the command: F2 with F3 gives the F2 form for
    // 3552, 3553 and 3730, but the F3 form, kHalfLine, for 3606. Reordering the variants of a
    // command or changing the lookup must keep both results.
    const struct {
        int command;
        unsigned keys;
        // Counted from zero, so 1 is the second stage. The cases for 3606 and 3607 look at stage 0
        // because the key already changes the kind there.
        size_t stage;
        int kind;
    } cases[] = {
        {3552, 0, 1, kSegment}, {3552, kToolKeyF2, 1, kLine}, {3552, kToolKeyF3, 1, kHalfLine},
        {3552, kToolKeyF2 | kToolKeyF3, 1, kLine}, // F2 wins over F3
        {3606, 0, 0, kLine}, {3606, kToolKeyF2, 0, kSegment}, {3606, kToolKeyF2 | kToolKeyF3, 0, kHalfLine},
        {3607, kToolKeyF3, 0, kHalfLine}, {3607, kToolKeyF3, 1, kHalfLine},
        {3553, 0, 1, kSegment}, {3553, kToolKeyF3, 1, kHalfLine}, {3553, kToolKeyF2 | kToolKeyF3, 1, kLine},
        {3572, kToolKeyF3, 1, kLine}, {3582, 0, 1, kHalfLine}, {3582, kToolKeyF2, 1, kLine},
        {3574, kToolKeyF3, 1, kLine}, {3584, 0, 1, kHalfLine}, {3584, kToolKeyF2, 1, kLine},
        {3556, 0, 1, kSegment}, {3556, kToolKeyF3, 1, kHalfLine}, {3577, 0, 1, kLine}, {3577, kToolKeyF3, 1, kHalfLine},
        {3557, kToolKeyCtrl, 1, kSegment}, {3576, 0, 1, kLine}, {3576, kToolKeyCtrl, 1, kSegment},
        {3729, 0, 1, kArcYHalfLine}, {3729, kToolKeyF2, 1, kArcYLine},
        {3730, 0, 1, kArcYSegment}, {3730, kToolKeyF3, 1, kArcYHalfLine}, {3730, kToolKeyF2 | kToolKeyF3, 1, kArcYLine},
        {3538, 0, 1, kFrame}, {3538, kToolKeyCtrl, 1, kFixed}, {3940, kToolKeyShift, 0, kRegPolygon},
    };
    for (const auto& c : cases) {
        const ToolRow* row = FindToolRow(c.command, c.keys);
        ASSERT_NE(row, nullptr) << c.command;
        // Guards the index below: a row that has become too short fails with its command number
        // instead of reading past the end of the vector.
        ASSERT_GT(row->stages.size(), c.stage) << c.command;
        EXPECT_EQ(row->stages[c.stage].kind, c.kind) << c.command << " keys " << c.keys;
    }
    // The Ctrl form of the circle tool names the command to take instead; the plain form has 0,
    // meaning no such switch.
    EXPECT_EQ(FindToolRow(3942, kToolKeyCtrl)->selectInstead, 3703);
    EXPECT_EQ(FindToolRow(3942, 0)->selectInstead, 0);
}

// Two stages count as the same when the nine fields below agree. Next kind, transition and special
// build are not compared, so a pattern that should reproduce one of those needs a further line
// here.
void ExpectSameStages(const std::vector<StageDescriptor>& made, const std::vector<StageDescriptor>& given)
{
    // Keeps the index into the second vector in range. A fatal failure leaves only this helper and
    // not the calling test, which goes on with its next case; such assertions also require the
    // function to return void.
    ASSERT_EQ(made.size(), given.size());
    for (size_t i = 0; i < made.size(); ++i) {
        // Reports stages counted from 1, while the case tables in this suite index them from 0.
        SCOPED_TRACE(::testing::Message() << "stage " << i + 1);
        const StageDescriptor& a = made[i];
        const StageDescriptor& b = given[i];
        EXPECT_EQ(a.type, b.type);
        EXPECT_EQ(a.kind, b.kind);
        EXPECT_EQ(a.cursor, b.cursor);
        EXPECT_EQ(a.point, b.point);
        EXPECT_EQ(a.flags, b.flags);
        EXPECT_EQ(a.build, b.build);
        EXPECT_EQ(a.drag, b.drag);
        EXPECT_EQ(a.release, b.release);
        EXPECT_EQ(a.accepted, b.accepted);
    }
}

// The family pattern written as letters reproduces the rows given stage by
// stage, so the derived rows follow the same pattern.
TEST_F(ToolTableRowsTest, ThePatternOfTheFamiliesReproducesTheGivenRows)
{
    const struct {
        int command;
        unsigned keys;
        int toolKind;
        int stageKind;
        // One letter makes one stage: "CC+" gives the three stages of 3695, "CCp*" the four of its
        // Ctrl form. A text starting with an equals sign refers to another command instead, so
        // "=3652" must expand to the stages of 3652.
        const char* letters;
    } cases[] = {
        {3428, 0, kOperation, kOperation, "NZ"},
        {3552, 0, kParallel, kSegment, "LP"},
        {3552, kToolKeyF2, kParallel, kLine, "LP"},
        {3695, 0, kPoint2Circles, kPoint, "CC+"},
        {3695, kToolKeyCtrl, kPoint2CirclesSel, kCircle, "CCp*"},
        {3943, 0, kConic5Pts, kPoint, "pppp+"},
        {3911, 0, kHomography, kPoint, "ppppppp+"},
        {3653, 0, kPoly, kSegment, "=3652"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "command " << c.command << " " << c.letters);
        // Points into what GivenToolRows returns and is used after the loop, so that function has
        // to return a reference to lasting rows and not a fresh copy.
        const ToolRow* given = nullptr;
        for (const ToolRow& row : GivenToolRows()) {
            // The keys must match exactly here, with no fallback to the row without keys as in
            // FindToolRow. 3653 is compared with the given row of 3652, the command its pattern
            // refers to.
            if (row.command == (c.command == 3653 ? 3652 : c.command) && row.keys == c.keys)
                given = &row;
        }
        ASSERT_NE(given, nullptr);
        ExpectSameStages(ExpandStageLetters(c.toolKind, c.stageKind, c.letters), given->stages);
    }
    // The drawn shapes: the segment stage, then the shape moving its third point.
    const std::vector<StageDescriptor> triangle = ExpandStageLetters(kTriangle, kTriangle, "sh", 3060, kTriangle);
    // The exact size is asserted first because both elements are indexed below.
    ASSERT_EQ(triangle.size(), 2U);
    EXPECT_EQ(triangle[0].flags, kNoBind);
    EXPECT_EQ(triangle[1].point, 3);
    // The negative sign sets this apart from the pen and the screen rectangle, whose release is
    // the positive kind id.
    EXPECT_EQ(triangle[1].release, -kTriangle);
    // One unknown letter empties the whole result, although L alone is valid and would give a
    // stage. A mistyped pattern therefore shows as a row without stages, which the test of the
    // derived rows rejects, rather than as a tool that is one step short.
    EXPECT_TRUE(ExpandStageLetters(kPoint, kPoint, "L?").empty());
}

TEST_F(ToolTableRowsTest, TheCirclesThroughTwoNewPointsTakeOnePickAndTheirClick)
{
    // The build routines make both points at the click: one pick of the line
    // or circle, then the plain stage that builds.
    for (const int command : {3694, 3699}) {
        SCOPED_TRACE(command);
        const ToolRow* row = FindToolRow(command, 0);
        ASSERT_NE(row, nullptr);
        // Exactly two stages: a third would ask the user for a point that the build routine
        // already makes itself.
        ASSERT_EQ(row->stages.size(), 2U);
        EXPECT_EQ(row->stages[0].type, kStagePickEx);
        // Vectors are compared element by element, so the order of the accepted kinds counts as
        // well as their number.
        EXPECT_EQ(row->stages[0].accepted, (std::vector<int>{kAcceptStraight, kCircle}));
        EXPECT_EQ(row->stages[0].build, 0);
        EXPECT_EQ(row->stages[1].type, kStagePlain);
        // The pick must not build and the click must, with the tool's own routine: each command is
        // held to its own tool kind, kTangent2Pts for 3694 and kOrthogonal2Pts for 3699.
        EXPECT_EQ(row->stages[1].build, row->toolKind);
        EXPECT_EQ(row->stages[1].drag, kPoint);
    }
}

TEST_F(ToolTableRowsTest, TheHideControlMergeTakesTwoHideControlsOnly)
{
    const ToolRow* row = FindToolRow(3586, 0);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->stages.size(), 2U);
    // Both picks are held to the same single kind, so widening either one, even by a group code,
    // fails.
    for (const auto& stage : row->stages) {
        EXPECT_EQ(stage.type, kStagePickEx);
        EXPECT_EQ(stage.accepted, (std::vector<int>{kHideCtrl}));
    }
}

// The arrowhead builds on a line, ray, segment or side as on an arc: its
// pick takes every one of them, and no circle (which has no side and no ends).
TEST_F(ToolTableRowsTest, TheArrowheadPicksStraightCarriersAndArcs)
{
    const ToolRow* row = FindToolRow(3597, 0);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->stages.size(), 1U);
    EXPECT_EQ(row->stages[0].type, kStagePickEx);
    // The whole list is compared, so adding kCircle fails just as dropping kArcFixed would.
    EXPECT_EQ(row->stages[0].accepted, (std::vector<int>{kAcceptStraight, kArc, kArcFixed}));
}

TEST_F(ToolTableRowsTest, ThePenAndTheScreenRectangleAreReleasedThroughTheirSecondDragRoutines)
{
    const struct {
        int command;
        int kind;
        // Expected in the point field of the single stage: 1 for the pen, 2 for the rectangle.
        int point;
    } cases[] = {{3852, kPen, 1}, {3657, kScreenRect, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const ToolRow* row = FindToolRow(c.command, 0);
        ASSERT_NE(row, nullptr);
        ASSERT_EQ(row->stages.size(), 1U);
        // Drag and release name the same kind, so one stage covers the whole gesture.
        EXPECT_EQ(row->stages[0].drag, c.kind);
        EXPECT_EQ(row->stages[0].release, c.kind); // positive: the second drag routine
        EXPECT_EQ(row->stages[0].point, c.point);
    }
}

TEST_F(ToolTableRowsTest, DerivedRowsAreMarkedAndMadeWhole)
{
    // Keyed by command and keys together: a command may have one variant given in full and another
    // derived, and only the same pair in both sets is a clash.
    std::set<std::pair<int, unsigned>> given;
    for (const ToolRow& row : GivenToolRows())
        given.insert({row.command, row.keys});
    for (const ToolRow& row : DerivedToolRows()) {
        EXPECT_TRUE(row.derived);
        EXPECT_FALSE(row.stages.empty()) << row.command;
        // A pair present in both sets would give the table two rows for the same command and keys.
        // When a derived row is written out in full, its derived form has to go.
        EXPECT_EQ(given.count({row.command, row.keys}), 0U) << row.command << " is given and derived";
        const StageDescriptor* building = BuildingStage(row);
        ASSERT_NE(building, nullptr);
        // The tool kind's own routine builds, except where the kind shares
        // the routine of another kind and has none of its own.
        const std::map<int, int> sharedBuilders = {{kPoly, kSegment},          {kRhombus, kParallelogram},
                                                   {kIsoTrapezium, kParallelogram}, {kHeight, kMedian},
                                                   {kBisector, kMedian}};
        const auto shared = sharedBuilders.find(row.toolKind);
        // For 3658 the tool kind kRhombus is found in the map and kParallelogram is expected; a
        // kind that is not in the map must build with itself. A new kind that borrows a routine
        // needs an entry in the map.
        EXPECT_EQ(building->build, shared != sharedBuilders.end() ? shared->second : row.toolKind) << row.command;
        // Goes beyond the id being right: the build table must really hold a routine under it, or
        // the tool would take its clicks and have nothing to build with.
        EXPECT_NE(RoutineName(RoutineTable::Build, building->build), nullptr) << row.command;
    }
}

} // namespace

namespace {

// Every kind's tool command has a row, except the commands that the drawing
// document handles itself (min/max pair 3540, ODE solution 3610, align 3649,
// restrict to frame 3660, sectors 3705, implicit curves 3846, 3847), 4601
// beyond the tool range, and those that no tool serves.
TEST_F(ToolTableRowsTest, KindCommandsHaveRows)
{
    // Collects commands rather than kinds, so several kinds that share a command without a row add
    // it once.
    std::set<int> withoutRow;
    for (const auto& [kind, command] : s_kindCommands) {
        // Asking without keys is enough, since each command in the table ends with a row for no
        // keys.
        if (FindToolRow(command, 0) == nullptr)
            withoutRow.insert(command);
    }
    // An exact match, so it fails both when a kind's command loses its row and when one of these
    // commands gains one. Giving such a command a tool means taking it out here, and for 3516,
    // 3705 and 3895 also out of the list of absent ids further up.
    EXPECT_EQ(withoutRow, (std::set<int>{3516, 3540, 3610, 3646, 3647, 3648, 3649, 3660, 3705, 3846, 3847, 3858,
                                         3859, 3869, 3895, 4601, 5664}));
}

} // namespace
