// The rows that follow the pattern of their family, all in one table.
//
// Each row: command, keys held (0: the row without keys, tested last), tool
// kind, stage kind (the kind the building stage hands to its build routine),
// stages, and for the drawn shapes their cursor and drag kind, for the
// multi-pick rows the number of picks (0: until a Ctrl-click), whether a
// drawn shape is released through the second drag routine of its drag kind
// instead of its drag routine, and the kind whose build routine the
// building stage calls where that is not the tool kind's (a kind that
// shares another kind's builder and has none of its own).
//
// Stages are one letter each. Picks (one object per stage, point 1):
//   L  a line or side:        side mode,   straight,                                  cursors 233, 234, ... 237
//   P  a point or vertex:     vertex mode, straight + circle-like + kPoint,           cursors 238, 239, ... 241
//   D  a point object:        vertex mode, kPoint,                                    cursors as P (one series)
//   V  a vertex, numbered:    vertex mode, straight + circle-like + kPoint,           cursor 226 + position
//   N  a number:              side mode,   kListObject,                               cursors 277, 278, ... 282
//   T  a triangle:            side mode,   straight,                                  cursor 3094
//   Q  a rectangle:           side mode,   straight,                                  cursor 232
//   X  a transformation:      side mode,   transformation,                            cursor 3272
//   C  a line or circle:      side mode,   straight + kCircle,                        generic cursor
//   I  a circle:              side mode,   kCircle,                                   generic cursor
//   R  a line, circle or arc: side mode,   straight + circle-like,                    generic cursor
//   K  a circle or conic:     side mode,   circle-like + kEllipse, kHyperbola, kParabola, kConic
//   S  a shape:               side mode,   straight + circle-like + kPoint,           generic cursor
//   O  any figure:            side mode,   straight + circle-like + curve + extra,    generic cursor
//   E  any object:            side mode,   every kind,                                generic cursor
//   F  a function graph:      side mode,   kFunction,                                 generic cursor
//   A  an arc:                side mode,   kArc + kArcFixed,                          generic cursor
//   W  a text:                side mode,   kText,                                     generic cursor
//   Y  a motor:               side mode,   kMotor,                                    generic cursor
//   Z  an operand:            side mode,   straight + kListObject, kCircle, kArc, kAngle, kFixAngle, kPoint
// The generic cursor is 225 for a tool of one stage, else 226 + the stage's
// position (up to 231). Earlier picks carry the tool kind and build nothing;
// the last pick carries the stage kind and builds the tool kind. A leading
// ! gives every stage the stage kind.
// Multi-pick (type 6, cursor 226, vertex mode, builds the tool kind):
//   M  accepts straight + kPoint;  m  accepts straight + kPoint + kListObject.
// Plain stages (cursor 3070, point 1, bind):
//   p  a free point: builds kPoint, drag and release the drag of kPoint;
//   +  the result (last): the stage kind, builds the tool kind, drag and
//      release the drag of kPoint;
//   *  the result (last): the stage kind, builds the tool kind, no drag, no
//      release routine.
// Drawn shapes (plain, bind, build the tool kind, drag and release the drag
// routine of the drag kind, the row's cursor):
//   g  dragging point 2;  G  dragging point 1;
//   s  the first side: kSegment, cursor 3047, point 2, no bind;
//   h  the shape after the first side, dragging point 3.
// =NNNN: the stages of row NNNN (its row without keys); the tool kind
// replaces that row's tool kind in every stage, and the building stage
// carries the stage kind.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/KindIds.h"
#include "view/ToolTableRows.h"

namespace {

struct DerivedRow {
    int command;
    unsigned keys;
    int toolKind;
    int stageKind;
    const char* stages;
    int cursor = 0;
    int drag = 0;
    int picks = -1;
    bool releaseDrag2 = false;
    int builder = 0; // 0: the tool kind
};

constexpr unsigned Ctrl = kToolKeyCtrl;
constexpr unsigned F2 = kToolKeyF2;
constexpr unsigned F3 = kToolKeyF3;

// clang-format off
const DerivedRow kDerivedRows[] = {
    // Drag tools: one plain stage that creates the object and moves a point.
    {3581, 0, kHalfLine, kHalfLine, "g", 3030, kSegment},
    {3603, 0, kFixAngle, kFixAngle, "g", 3061, kFixAngle},
    {3622, 0, kFixTriangle, kFixTriangle, "g", 3060, kFixTriangle},
    // The screen rectangle's release mirrors its corner order, the pen's may drop it.
    {3657, 0, kScreenRect, kScreenRect, "g", 3054, kScreenRect, -1, true},
    {3723, 0, kArcFixed, kArcFixed, "g", 3062, kArc},
    {3726, 0, kArcYLine, kArcYLine, "g", 3062, kArcYLine},
    {3727, 0, kArcYHalfLine, kArcYHalfLine, "g", 3062, kArcYHalfLine},
    {3728, 0, kArcYSegment, kArcYSegment, "g", 3062, kArcYSegment},
    {3852, 0, kPen, kPen, "G", 3070, kPen, -1, true},
    {3946, 0, kText, kText, "g", 3083, kText},
    // A segment, then the shape.
    // Built by the parallelogram's routine, which makes the class of the kind it is handed.
    {3658, 0, kRhombus, kRhombus, "sh", 3065, kRhombus, -1, false, kParallelogram},
    {3659, 0, kIsoTrapezium, kIsoTrapezium, "sh", 3067, kIsoTrapezium, -1, false, kParallelogram},
    {3939, 0, kParallelogram, kParallelogram, "sh", 3053, kParallelogram},
    // Free points, then the figure.
    {3742, 0, kEllipseFPt, kHyperbola, "pp+"},
    {3745, 0, kHyperbolaR, kPoint, "p+"},
    {3761, 0, kParabolaAx, kParabola, "p+"},
    {3763, 0, kParabola4, kPoint, "ppp+"},
    {3802, 0, kEllipseFPt, kEllipse, "pp+"},
    {3917, 0, kAffinity, kPoint, "ppppp+"},
    // Picks, the last of which builds.
    {3429, 0, kOperation, kOperation, "=3428"},
    {3430, 0, kOperation, kOperation, "=3428"},
    {3431, 0, kOperation, kOperation, "=3428"},
    {3432, 0, kOperation, kOperation, "=3428"},
    {3503, 0, kTextLabel, kText, "S"},
    {3505, 0, kVariable, kPerimeter, "S"},
    {3506, 0, kVariable, kArea, "S"},
    {3507, 0, kVariable, kLength, "L"},
    {3508, 0, kVariable, kAngleLabel, "P"},
    {3514, 0, kAngleGauge, kRadicalAxis, "LP"},
    {3515, 0, kLengthGauge, kLengthGauge, "LP"},
    {3517, 0, kTextRotatedDep, kTextRotated, "LW"},
    {3518, 0, kCrossRatio, kPoint, "PPPP"},
    {3522, 0, kProjection, kPoint, "PL"},
    {3523, 0, kProjectPara, kPoint, "PLL"},
    {3524, 0, kParallelEq, kPoint, "PPP"},
    {3525, 0, kReflected, kPoint, "LP"},
    {3526, 0, kSymmetric, kPoint, "PP"},
    {3531, 0, kRatio, kPoint, "L"},
    {3533, 0, kCompasses, kPoint, "PPPP"},
    {3534, 0, kGravity, kPoint, "S"},
    {3535, 0, kDivideSeg, kPoint, "C"},
    {3537, 0, kPolarity, kPolarity, "KL"},
    // A point object (on an outline or at a fixed distance), then its motor.
    {3539, 0, kMoving, kMoving, "DY"},
    {3541, 0, kCoordinates, kPoint, "NN"},
    {3545, 0, kNumberOnLine, kNumberOnLine, "CN"},
    {3549, 0, kApplyFunction, kApplyFunction, "FP"},
    {3550, 0, kIntegralRegion, kIntegralRegion, "PFP"},
    {3554, 0, kAtOrthogonal, kSegment, "LP"},
    {3555, 0, kSegmentUpTo, kSegment, "PPC"},
    {3558, 0, kCommon, kSegment, "KK"},
    {3559, 0, kComplete, kComplete, "LL"},
    {3560, 0, kStick, kSegment, "PLC"},
    {3561, 0, kPartitionRegion, kPartitionRegion, "PFPN"},
    {3563, 0, kFunctionAffine, kFunctionAffine, "FL"},
    {3564, 0, kCompoEnd, kCompoEnd, "F"},
    {3565, 0, kMeanValue, kMeanValue, "PFP"},
    {3566, 0, kAttachToFrame, kMoving, "QE"},
    {3568, 0, kMinMaxPoint, kMinMaxPoint, "PFP"},
    {3569, 0, kRatio1, kRatio1, "NL"},
    {3570, 0, kHarmonicCommon, kGroup, "PPPP"},
    {3573, 0, kAtOrthogonal, kLine, "LP"},
    {3574, 0, kParallel, kLine, "=3552"},
    {3575, 0, kMiddleOrtho, kMiddleOrtho, "L"},
    {3576, Ctrl, kTangentAt, kSegment, "=3557"},
    {3576, 0, kTangentAt, kLine, "=3557"},
    {3578, 0, kCommon, kLine, "KK"},
    {3579, 0, kPolar, kPoint, "KP"},
    {3580, 0, kPolar2Lines, kPoint, "LLP"},
    {3583, 0, kAtOrthogonal, kHalfLine, "LP"},
    {3584, F2, kParallel, kLine, "=3552"},
    {3584, 0, kParallel, kHalfLine, "=3552"},
    {3585, 0, kOtherPoint, kPoint, "KLP"},
    {3586, 0, kHideAbsorb, kHideAbsorb, "HH"},
    {3587, 0, kMessage, kMessage, "NN"},
    {3588, 0, kTrace, kTrace, "OPPP"},
    {3589, 0, kConicPivot, kConicPivot, "KPPP"},
    {3593, 0, kPointMatchEx, kPointMatchEx, "PP"},
    {3596, 0, kCopy, kCopy, "E"},
    {3597, 0, kArrowArc, kArrow, "A"},
    {3598, 0, kSideMarkDep, kSideMark, "L"},
    {3599, 0, kArcMarkDep, kSideMark, "LL"},
    {3602, 0, kAngleCompasses, kAngle, "PPP"},
    {3604, 0, kAngle2Angle, kAngle, "P"},
    {3607, F3, kAngleDivision2, kHalfLine, "!LL"},
    {3607, F2, kAngleDivision2, kSegment, "!LL"},
    {3607, 0, kAngleDivision2, kLine, "!LL"},
    {3611, 0, kSimilarityCenter, kSimilarityCenter, "LL"},
    {3612, 0, kSegmentDirected, kSegmentDirected, "PNN"},
    {3613, 0, kPolygonArc, kPoint, "LPP"},
    {3614, 0, kPolygonGroupPts, kPoint, "P"},
    {3623, 0, kMedian, kMedian, "T"},
    // The medians' routine makes the group of the kind it is handed.
    {3624, 0, kHeight, kHeight, "T", 0, 0, -1, false, kMedian},
    {3625, 0, kBisector, kBisector, "T", 0, 0, -1, false, kMedian},
    {3626, 0, kEnclosing, kEuler, "T"},
    {3627, 0, kEulerLine, kEulerLine, "T"},
    {3628, 0, kInscribed, kInscribed, "T"},
    {3629, 0, kEnclosing, kEnclosing, "S"},
    {3631, 0, kTriangle3, kTriangle, "NNN"},
    {3634, 0, kTrilinearPolar, kLine, "TP"},
    {3635, 0, kSimson, kSimson, "TP"},
    {3636, 0, kOrthopole, kOrthopole, "TL"},
    {3637, Ctrl, kCevian, 0, "T+"},
    {3637, 0, kCevianPoints, kCevianPoints, "TD"},
    {3639, 0, kLineEquation, kLineEquation, "NNN"},
    {3640, 0, kLineCoefficients, kLineCoefficients, "L"},
    {3643, 0, kApplyVectorfield, kApplyVectorfield, "O"},
    {3650, 0, kOrbit, kOrbit, "XNO"},
    {3661, 0, kProjectiveCoordinates, kProjectiveCoordinates, "WP"},
    {3662, 0, kProjectiveCoordinatesFrom, kProjectiveCoordinatesFrom, "WNNN"},
    {3663, 0, kProjectiveLineCoefficients, kProjectiveLineCoefficients, "WL"},
    {3664, 0, kProjectiveLineCoefficientsFrom, kProjectiveLineCoefficientsFrom, "WNNN"},
    {3665, 0, kProjectiveConicCoefficients, kProjectiveConicCoefficients, "WK"},
    {3666, 0, kProjectiveConicCoefficientsFrom, kProjectiveConicCoefficientsFrom, "WNNNNNN"},
    {3691, 0, kCircleRad, kCircleRad, "PL"},
    {3696, Ctrl, k3CirclesTangentSel, k3CirclesTangentSel, "CCC*"},
    {3696, 0, k3CirclesTangent, k3CirclesTangent, "CCC"},
    {3700, 0, kRadicalAxis, kRadicalAxis, "CC"},
    {3701, 0, kInversionInter, kCircle, "OO"},
    {3704, 0, kTangent2At, kCircle, "CPC"},
    {3706, 0, kPointDistance, kPointDistance, "PP"},
    {3707, 0, kAngle2Lines, kAngle2Lines, "LL"},
    {3708, 0, kDividePoly, kDividePoly, "P"},
    {3711, 0, kArcLength, kListObject, "OPP"},
    {3712, 0, kRatio3, kPoint, "PPP"},
    {3722, 0, kArcViewing, kArc, "PPP"},
    {3746, 0, kHyperbolaConj, kConic, "K"},
    {3747, 0, kAsymptotic, kLine, "K"},
    {3804, 0, kMorePoints, kConic, "K"},
    {3805, 0, kConicFoci, kConic, "K"},
    {3806, 0, kConicAxes, kConic, "K"},
    {3807, 0, kConicDirectrix, kConic, "K"},
    {3810, 0, kConicDual, kConic, "K"},
    {3812, 0, kConicFromCoefficients, kConicFromCoefficients, "NNNNNN"},
    {3813, Ctrl, kPascalLines5, kPascalLines5, "VVVVV"},
    {3813, 0, kPascalLines, kPascalLines, "VVVVVV"},
    {3814, 0, kConic5Tans, kConic, "LLLLL"},
    {3819, 0, kSingularConic, kSingularConic, "KK"},
    {3825, 0, kConicMatrix, kConic, "K"},
    {3853, 0, kEnvelopePen, kEnvelopePen, "L"},
    {3856, 0, kImplicit, kImplicit, "PN"},
    {3857, 0, kImplicitRestricted, kImplicitRestricted, "PNQ"},
    {3860, 0, kPointCoordinates, kPointCoordinates, "P"},
    {3861, 0, kPointCoordinates, kPolarCoordinates, "P"},
    {3862, 0, kPointCoordinates, kTrilinear, "TPP"},
    {3863, 0, kFromTrilinear, kFromTrilinear, "TPNNN"},
    {3878, 0, kVariable, kSlope, "L"},
    {3894, 0, kShapeCompasses, kEqual, "SPP"},
    {3896, 0, kSplitPolygon, kCloPoly, "LPP"},
    {3897, 0, kJoinPolygons, kCloPoly, "PPPP"},
    // The translation by one side's vector, from its first point to its second.
    {3901, 0, kTranslation, kTranslation, "L"},
    // The inversion in a circle: the circle's centre and radius, one pick.
    {3905, 0, kInversion, kInversion, "I"},
    {3906, 0, kReflexion, kReflexion, "L"},
    {3907, 0, kSymmetry, kSymmetry, "P"},
    {3909, 0, kIsogonal, kIsogonal, "T"},
    {3910, 0, kIsotomic, kIsotomic, "T"},
    {3914, 0, kIsogonalGeneral, kIsogonalGeneral, "TP"},
    {3916, 0, kAffineReflexion, kAffineReflexion, "LL"},
    // Picks, then a plain stage whose click builds the result.
    {3553, F2, kOrthogonal, kLine, "L+"},
    {3553, F3, kOrthogonal, kHalfLine, "L+"},
    {3553, 0, kOrthogonal, kSegment, "L+"},
    {3556, F3, kTangentFrom, kHalfLine, "K+"},
    {3556, 0, kTangentFrom, kSegment, "K+"},
    {3572, 0, kOrthogonal, kLine, "L+"},
    {3577, F3, kTangentFrom, kHalfLine, "K+"},
    {3577, 0, kTangentFrom, kLine, "K+"},
    {3582, F2, kOrthogonal, kLine, "L+"},
    {3582, 0, kOrthogonal, kHalfLine, "L+"},
    {3630, 0, kCevian, kCevian, "T+"},
    {3692, 0, kTangentCentered, kCircle, "C+"},
    {3693, 0, kTwoPointsTangent, kCircle, "CP+"},
    // The build makes both points at the click: no pick gives them.
    {3694, 0, kTangent2Pts, kGroup, "C+"},
    {3697, 0, kOrthogonalCentered, kCircle, "C+"},
    {3698, 0, kOrthogonal2AndPt, kPoint, "CC+"},
    {3699, 0, kOrthogonal2Pts, kCircle, "C+"},
    {3729, F2, kArcYNext, kArcYLine, "R+"},
    {3729, 0, kArcYNext, kArcYHalfLine, "R+"},
    {3730, F2, kArcYOrtho, kArcYLine, "R+"},
    {3730, F3, kArcYOrtho, kArcYHalfLine, "R+"},
    {3730, 0, kArcYOrtho, kArcYSegment, "R+"},
    {3741, 0, kEllipseAB, kHyperbola, "L+"},
    {3744, 0, kEllipseABL, kHyperbola, "Lp+"},
    {3762, 0, kParabolaDF, kParabola, "L+"},
    {3783, 0, kEllipseABL, kEllipse, "Lp+"},
    {3801, 0, kEllipseAB, kEllipse, "L+"},
    {3803, 0, kConicDFPt, kConic, "L+"},
    {3809, 0, kConicConjDiam, kPoint, "K+"},
    {3811, F3, kTangentFrom, kHalfLine, "K+"},
    {3811, 0, kTangentFrom, kSegment, "K+"},
    {3816, 0, kConicFamily, kPoint, "KK+"},
    {3817, 0, kConicFamily, kPoint, "LLK+"},
    {3818, 0, kConicFamily, kPoint, "LLLL+"},
    {3822, 0, kOscillating, kPoint, "K+"},
    {3823, 0, kConicLevel, kPoint, "K+"},
    {3912, 0, kConicHomography, kPoint, "KPPPPP+"},
    {3913, 0, kConicHomography2, kPoint, "KKPPPPP+"},
    // One multi-pick stage.
    {3543, 0, kComplexProduct, kPoint, "M", 0, 0, 0},
    {3544, 0, kLinearCombination, kPoint, "m", 0, 0, 0},
    {3567, Ctrl, kMinMaxSegment, kMinMaxSegment, "M", 0, 0, 0},
    {3567, 0, kMinMaxDistance, kMinMaxDistance, "M", 0, 0, 0},
    // Stages of the other classes.
    {3653, 0, kPoly, kSegment, "=3652"},
    {3654, 0, kPoly, kSegment, "=3652"},
    {3655, 0, kPoly, kSegment, "=3652"},
    {3656, 0, kPoly, kSegment, "=3652"},
    {3671, 0, kPoly, kSegment, "=3652"},
    {3674, 0, kPoly, kSegment, "=3652"},
    {3675, 0, kPoly, kSegment, "=3652"},
    {3875, 0, kPictBMP, kPictBMP, "=3871"},
    {3877, 0, kPictBMP, kPictBMP, "=3871"},
};
// clang-format on


struct PickLetter {
    char letter;
    int flags;
    int cursorBase; // 0: the generic cursor
    int cursorLast;
    std::vector<int> accepted;
};

const std::vector<PickLetter>& PickLetters()
{
    static const std::vector<PickLetter> letters = {
        {'L', kPickSide, 233, 237, {kAcceptStraight}},
        {'P', kPickVertex, 238, 241, {kAcceptStraight, kAcceptCircleLike, kPoint}},
        {'D', kPickVertex, 238, 241, {kPoint}},
        {'V', kPickVertex, 0, 0, {kAcceptStraight, kAcceptCircleLike, kPoint}},
        {'N', kPickSide, 277, 282, {kListObject}},
        {'T', kPickSide, 3094, 3094, {kAcceptStraight}},
        {'Q', kPickSide, 232, 232, {kAcceptStraight}},
        {'X', kPickSide, 3272, 3272, {kAcceptTransform}},
        {'C', kPickSide, 0, 0, {kAcceptStraight, kCircle}},
        {'I', kPickSide, 0, 0, {kCircle}},
        {'R', kPickSide, 0, 0, {kAcceptStraight, kAcceptCircleLike}},
        {'K', kPickSide, 0, 0, {kAcceptCircleLike, kEllipse, kHyperbola, kParabola, kConic}},
        {'S', kPickSide, 0, 0, {kAcceptStraight, kAcceptCircleLike, kPoint}},
        {'O', kPickSide, 0, 0, {kAcceptStraight, kAcceptCircleLike, kAcceptCurve, kAcceptExtra}},
        {'E', kPickSide, 0, 0, {}},
        {'F', kPickSide, 0, 0, {kFunction}},
        // The arrowhead's carriers: a line, ray, segment or side, or an arc.
        {'A', kPickSide, 0, 0, {kAcceptStraight, kArc, kArcFixed}},
        {'W', kPickSide, 0, 0, {kText}},
        {'H', kPickSide, 0, 0, {kHideCtrl}},
        {'Y', kPickSide, 0, 0, {kMotor}},
        {'Z', kPickSide, 0, 0, {kAcceptStraight, kListObject, kCircle, kArc, kAngle, kFixAngle, kPoint}},
    };
    return letters;
}

const PickLetter* FindPickLetter(char letter)
{
    for (const PickLetter& pick : PickLetters()) {
        if (pick.letter == letter)
            return &pick;
    }
    return nullptr;
}

// The series a numbered cursor counts in: P and D share one.
char CursorSeries(char letter) { return letter == 'D' ? 'P' : letter; }

const ToolRow* FindGivenDefaultRow(int command)
{
    for (const ToolRow& row : GivenToolRows()) {
        if (row.command == command && row.keys == 0)
            return &row;
    }
    return nullptr;
}

int LastBuildingStage(const std::vector<StageDescriptor>& stages)
{
    for (int i = static_cast<int>(stages.size()) - 1; i >= 0; --i) {
        if (stages[static_cast<size_t>(i)].build != 0 || stages[static_cast<size_t>(i)].special != SpecialBuild::None)
            return i;
    }
    return -1;
}

std::vector<StageDescriptor> CopyStages(const DerivedRow& d)
{
    const ToolRow* source = FindGivenDefaultRow(std::atoi(d.stages + 1));
    if (source == nullptr)
        return {};
    std::vector<StageDescriptor> stages = source->stages;
    for (StageDescriptor& s : stages) {
        if (s.kind == source->toolKind)
            s.kind = d.toolKind;
        if (s.build == source->toolKind)
            s.build = d.toolKind;
    }
    const int building = LastBuildingStage(stages);
    if (building >= 0)
        stages[static_cast<size_t>(building)].kind = d.stageKind;
    return stages;
}

} // namespace

std::vector<StageDescriptor> ExpandStageLetters(int toolKind, int stageKind, const char* stageLetters, int cursor, int dragKind,
                                               bool releaseDrag2, int builder)
{
    const DerivedRow d{0, 0, toolKind, stageKind, stageLetters, cursor, dragKind, -1, releaseDrag2, builder};
    if (d.stages[0] == '=')
        return CopyStages(d);
    const bool everyStageKind = d.stages[0] == '!';
    const char* letters = everyStageKind ? d.stages + 1 : d.stages;
    const int count = static_cast<int>(std::strlen(letters));
    const int drag = d.drag != 0 ? d.drag : d.toolKind;
    const int build = d.builder != 0 ? d.builder : d.toolKind;
    std::vector<StageDescriptor> stages;
    int seriesCount[128] = {};
    for (int i = 0; i < count; ++i) {
        const char letter = letters[i];
        const bool last = i == count - 1;
        const int kind = last || everyStageKind ? d.stageKind : d.toolKind;
        if (const PickLetter* pick = FindPickLetter(letter)) {
            int cursor = 0;
            if (pick->cursorBase == 0) {
                cursor = count == 1 ? 225 : std::min(226 + i, 231);
            } else {
                int& n = seriesCount[static_cast<unsigned char>(CursorSeries(letter))];
                cursor = std::min(pick->cursorBase + n, pick->cursorLast);
                ++n;
            }
            stages.push_back(
                PickStage(kStagePickEx, kind, cursor, pick->flags, last ? build : 0, pick->accepted));
            continue;
        }
        switch (letter) {
        case 'M':
        case 'm':
            stages.push_back(PickStage(kStagePickExMany, kind, 226, kPickVertex, build,
                                       letter == 'M' ? std::vector<int>{kAcceptStraight, kPoint}
                                                     : std::vector<int>{kAcceptStraight, kPoint, kListObject}));
            break;
        case 'p':
            stages.push_back(PlainStage(kPoint, 3070, 1, kBind, kPoint, kPoint, -kPoint));
            break;
        case '+':
            stages.push_back(PlainStage(kind, 3070, 1, kBind, build, kPoint, -kPoint));
            break;
        case '*':
            stages.push_back(PlainStage(kind, 3070, 1, kBind, build, 0, 0));
            break;
        case 'g':
        case 'G':
            stages.push_back(PlainStage(kind, d.cursor, letter == 'g' ? 2 : 1, kBind, build, drag,
                                        d.releaseDrag2 ? drag : -drag));
            break;
        case 's':
            stages.push_back(PlainStage(kSegment, 3047, 2, kNoBind, kSegment, kSegment, -kSegment));
            break;
        case 'h':
            stages.push_back(PlainStage(kind, d.cursor, 3, kBind, build, drag, -drag));
            break;
        default:
            return {}; // an unknown letter makes no row
        }
    }
    return stages;
}

namespace {

std::vector<ToolRow> MakeDerivedRows()
{
    std::vector<ToolRow> rows;
    for (const DerivedRow& d : kDerivedRows) {
        ToolRow row;
        row.command = d.command;
        row.keys = d.keys;
        row.toolKind = d.toolKind;
        row.stages = ExpandStageLetters(d.toolKind, d.stageKind, d.stages, d.cursor, d.drag, d.releaseDrag2, d.builder);
        row.requiredPicks = d.picks;
        row.derived = true;
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace

const std::vector<ToolRow>& DerivedToolRows()
{
    static const std::vector<ToolRow> rows = MakeDerivedRows();
    return rows;
}

const std::vector<ToolRow>& AllToolRows()
{
    static const std::vector<ToolRow> rows = [] {
        std::vector<ToolRow> all = GivenToolRows();
        all.insert(all.end(), DerivedToolRows().begin(), DerivedToolRows().end());
        return all;
    }();
    return rows;
}

const ToolRow* FindToolRow(int command, unsigned heldKeys)
{
    for (const ToolRow& row : AllToolRows()) {
        if (row.command == command && (row.keys & heldKeys) == row.keys)
            return &row;
    }
    return nullptr;
}
