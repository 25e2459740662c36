/*
 * Builds the hand-written part of the tool table, one row per command and key combination. Small
 * helpers fill stage descriptors, rows wrap them, and the list is made once and then shared by
 * reference. The order of rows is part of their meaning: FindToolRow takes the first row whose
 * keys are all held, so a command's keyless row has to follow its keyed ones. The derived rows
 * come after these and may copy the stages of a keyless row here, so a change to such a row also
 * changes its copies.
 */
#include "view/ToolTableRows.h"

#include "core/KindIds.h"

namespace {

// Short forms for the accepted lists below. T here is the list of transformations, not the
// triangle that the letter T picks in the derived rows.
constexpr int S = kAcceptStraight;
constexpr int C = kAcceptCircleLike;
constexpr int T = kAcceptTransform;

} // namespace

// Fields without a parameter keep the descriptor's defaults. A build of 0 marks a stage that only
// collects its pick; a later stage of the row does the building.
StageDescriptor PickStage(int type, int kind, int cursor, int flags, int build, std::vector<int> accepted)
{
    StageDescriptor s;
    s.type = type;
    s.kind = kind;
    s.cursor = cursor;
    s.flags = flags;
    s.build = build;
    s.accepted = std::move(accepted);
    return s;
}

// The sign of release chooses the routine: -kPoint releases through the drag routine of kPoint,
// +kPoint through its second drag routine, and 0 means no release routine. The accepted list stays
// empty because a plain stage is not given objects to pick.
StageDescriptor PlainStage(int kind, int cursor, int point, int flags, int build, int drag, int release)
{
    StageDescriptor s = PickStage(kStagePlain, kind, cursor, flags, build, {});
    s.point = point;
    s.drag = drag;
    s.release = release;
    return s;
}

namespace {

// The transition is installed later by InstallStageTransition, which refuses a versatile stage
// whose transition is None, so each call here has to name one.
StageDescriptor Versatile(int kind, int cursor, int flags, int build, std::vector<int> accepted,
                    StageTransition transition)
{
    StageDescriptor s = PickStage(kStageVersatile, kind, cursor, flags, build, std::move(accepted));
    s.transition = transition;
    return s;
}

// A stage of one of the classes that take a whole descriptor.
StageDescriptor Described(int type, int kind, int cursor, int point, int flags, int build, int drag, int release)
{
    // PlainStage writes kStagePlain into the type, so the real type has to be set after it.
    StageDescriptor s = PlainStage(kind, cursor, point, flags, build, drag, release);
    s.type = type;
    return s;
}

// Leaves the action, the list fields and the number of picks at their defaults; callers that need
// others set them on the returned row.
ToolRow Row(int command, int toolKind, std::vector<StageDescriptor> stages, unsigned keys = 0)
{
    ToolRow row;
    row.command = command;
    row.keys = keys;
    row.toolKind = toolKind;
    row.stages = std::move(stages);
    return row;
}

// Such a row has neither stages nor a tool kind: choosing its command runs the action and installs
// no tool.
ToolRow Action(int command, ToolAction action)
{
    ToolRow row;
    row.command = command;
    row.action = action;
    return row;
}

// A count of 0 lets the user go on picking until a Ctrl-click ends the series.
ToolRow WithPicks(ToolRow row, int picks)
{
    row.requiredPicks = picks;
    return row;
}

StageDescriptor WithNext(StageDescriptor s, int nextKind)
{
    s.nextKind = nextKind;
    return s;
}

// A free point: the press puts it, the drag and the release move it.
StageDescriptor FreePoint() { return PlainStage(kPoint, 3070, 1, kBind, kPoint, kPoint, -kPoint); }
// Differs from FreePoint in the sign of release alone, which selects the second drag routine of
// kPoint.
StageDescriptor FreePointDrag2() { return PlainStage(kPoint, 3070, 1, kBind, kPoint, kPoint, kPoint); }
// The first side of a shape drawn from a segment.
StageDescriptor FirstSide(int cursor) { return PlainStage(kSegment, cursor, 2, kNoBind, kSegment, kSegment, -kSegment); }

// The first click puts a free point, the second stage builds kRegularC. Shared by 3940 with Ctrl
// and by 3673, so both change together.
std::vector<StageDescriptor> RegularPolygonAboutPoint()
{
    return {FreePointDrag2(), PlainStage(kRegPolygon, 3050, 1, kBind, kRegularC, kPoint, kPoint)};
}

// The first pick is the direction and builds nothing; the second is the point, and its kind tells
// the builder of kParallel which line to make. Rows 3574 and 3584 copy the keyless row made from
// this and replace just that last kind.
std::vector<StageDescriptor> ParallelStages(int lineKind)
{
    return {PickStage(kStagePickEx, kParallel, 233, kPickSide, 0, {S}),
            PickStage(kStagePickEx, lineKind, 238, kPickVertex, kParallel, {S, C, kPoint})};
}

// Add a keyed row above the keyless row of its command. Keys of 0 match whatever is held, so if
// the plain 3942 row came first, its Ctrl row could not be reached.
std::vector<ToolRow> MakeGivenRows()
{
    std::vector<ToolRow> rows;
    auto add = [&rows](ToolRow row) { rows.push_back(std::move(row)); };

    // Drag tools and shapes drawn from a segment.
    add(Row(3932, kSelection, {Described(kStageSelect, kSelection, 217, 1, 1, 0, 0, 0)}));
    add(Row(3933, kPoint, {FreePointDrag2()}));
    add(Row(3935, kSegment, {PlainStage(kSegment, 3030, 2, kBind, kSegment, kSegment, -kSegment)}));
    // A line is drawn by the same two points as a segment, so it borrows the segment's drag
    // routine.
    add(Row(3936, kLine, {PlainStage(kLine, 3030, 2, kBind, kLine, kSegment, -kSegment)}));
    {
        // A redirection without stages: Ctrl on the circle command leads to command 3703. With
        // Ctrl alone held, a lookup of 3703 passes over its Shift row and ends at the keyless one.
        ToolRow threePoints;
        threePoints.command = 3942;
        threePoints.keys = kToolKeyCtrl;
        threePoints.selectInstead = 3703;
        add(threePoints);
    }
    add(Row(3942, kCircle, {PlainStage(kCircle, 3036, 2, kBind, kCircle, kCircle, -kCircle)}));
    {
        // The routine that builds from three picks belongs to no kind, so build stays 0 and
        // special names it. LastBuildingStage counts either of the two as building.
        StageDescriptor third = PickStage(kStagePickEx, k3PointsCircle, 240, kPickVertex, 0, {S, C, kPoint});
        third.special = SpecialBuild::ThreePointsCircleFromPicks;
        add(Row(3703, k3PointsCircleSel,
                {PickStage(kStagePickEx, k3PointsCircle, 238, kPickVertex, 0, {S, C, kPoint}),
                 PickStage(kStagePickEx, k3PointsCircle, 239, kPickVertex, 0, {S, C, kPoint}), third},
                kToolKeyShift));
    }
    // The first stage builds an ordinary circle and the second the circle through three points;
    // both already use the drag routine of k3PointsCircle.
    add(Row(3703, k3PointsCircle,
            {PlainStage(kCircle, 3036, 2, kBind, kCircle, k3PointsCircle, -k3PointsCircle),
             PlainStage(kCircle, 3036, 2, kBind, k3PointsCircle, k3PointsCircle, -k3PointsCircle)}));
    add(Row(3941, kArcFixed, {PlainStage(kArcFixed, 3062, 2, kBind, kArcFixed, kArc, -kArc)}, kToolKeyShift));
    add(Row(3941, kArc, {FirstSide(3075), PlainStage(kArc, 3062, 3, kBind, kArc, kArc, -kArc)}));
    // The angle has no builder named here: the triangle's routine is called and receives kAngle as
    // the stage kind.
    add(Row(3937, kAngle, {FirstSide(3048), PlainStage(kAngle, 3061, 3, kBind, kTriangle, kAngle, -kAngle)}));
    add(Row(3938, kTriangle, {FirstSide(3049), PlainStage(kTriangle, 3060, 3, kBind, kTriangle, kTriangle, -kTriangle)}));
    add(Row(3940, kRegularC, RegularPolygonAboutPoint(), kToolKeyCtrl));
    add(Row(3940, kRegPolygon, {PlainStage(kRegPolygon, 3050, 2, kBind, kRegPolygon, kRegPolygon, -kRegPolygon)}));
    add(Row(3673, kRegularC, RegularPolygonAboutPoint()));

    // Free points, then the figure.
    add(Row(3943, kConic5Pts,
            {FreePoint(), FreePoint(), FreePoint(), FreePoint(), PlainStage(kPoint, 3070, 1, kBind, kConic5Pts, kPoint, -kPoint)}));
    // All six stages build points, the last one too. The transformation is named by nextKind on
    // the sixth stage, not by a build field.
    add(Row(3908, kMoebius,
            {FreePointDrag2(), FreePointDrag2(), FreePointDrag2(), FreePointDrag2(), FreePointDrag2(),
             WithNext(FreePointDrag2(), kMoebius)}));
    // Seven free points, then an eighth click that supplies the last point and builds: four pairs
    // of points determine a homography.
    add(Row(3911, kHomography,
            {FreePoint(), FreePoint(), FreePoint(), FreePoint(), FreePoint(), FreePoint(), FreePoint(),
             PlainStage(kPoint, 3070, 1, kBind, kHomography, kPoint, -kPoint)}));

    // One versatile stage with its transition callback.
    add(Row(3934, kIntersection,
            {Versatile(kPoint, 226, kPickVertex, kIntersection, {S, C, kAcceptCurve, kAcceptExtra},
                       StageTransition::Intersection)}));
    add(Row(3944, kGeoLocus, {Versatile(kGeoLocus, 3029, kPickVertex, kGeoLocus, {kPoint}, StageTransition::Locus)}));
    add(Row(3504, kFrame, {Versatile(kScreenRect, 226, kPickVertex, kFrame, {S, kText, kPoint}, StageTransition::Frame)}));
    {
        // The helper has no parameter for the cursor, so fixedCursor is set afterwards; installing
        // the transition then turns cursor cycling off for this stage.
        StageDescriptor field = Versatile(kListObject, 3029, kPickSide, kRange, {kPoint}, StageTransition::FieldThroughPoint);
        field.fixedCursor = true;
        add(Row(3709, kRange, {field}));
    }
    add(Row(3608, kODESolution,
            {Versatile(kODESolution, 226, kPickVertex, kODESolution, {T}, StageTransition::OdeSolution)}));
    add(Row(3609, kODESolution2,
            {Versatile(kODESolution2, 226, kPickVertex, kODESolution2, {T}, StageTransition::OdeSolution)}));
    add(Row(3702, kApollonian,
            {Versatile(kApollonian, 226, kPickSide, kApollonian, {S, kListObject, kPoint}, StageTransition::Apollonius)}));
    // The two commands differ in kind alone, which serves as tool, stage and build kind: 3641
    // gives kDerivative, 3642 gives kDerivative2.
    for (int command : {3641, 3642}) {
        const int kind = command == 3641 ? kDerivative : kDerivative2;
        add(Row(command, kind, {Versatile(kind, 238, kPickVertex, kind, {kPoint, kListObject}, StageTransition::Derivative)}));
    }
    add(Row(3855, kEnvelope, {Versatile(kEnvelope, 3029, kPickVertex, kEnvelope, {kPoint}, StageTransition::Envelope)}));
    add(Row(3530, kHarmonic,
            {Versatile(kPoint, 226, kPickVertex, kHarmonic, {S, kListObject, kPoint}, StageTransition::FourthHarmonic)}));
    add(Row(3528, kHomothetic, {Versatile(kPoint, 226, kPickVertex, kHomothetic, {S, kPoint}, StageTransition::Homothetic)}));
    add(Row(3904, kHomothety, {Versatile(kHomothety, 226, kPickVertex, kHomothety, {S, kPoint}, StageTransition::Homothety)}));
    add(Row(3529, kInverted, {Versatile(kPoint, 226, kPickVertex, kInverted, {S, kPoint, kCircle}, StageTransition::Inverse)}));
    add(Row(3915, kPerspectivity,
            {Versatile(kPerspectivity, 226, kPickVertex, kPerspectivity, {S, kPoint, kListObject},
                       StageTransition::Perspectivity)}));
    add(Row(3638, kPosition, {Versatile(kPoint, 226, kPickVertex, kPosition, {kPoint}, StageTransition::SpecialPosition)}));
    add(Row(3948, kProjectiveBase,
            {Versatile(kProjectiveBase, 226, kPickSide, kProjectiveBase,
                       {kPoint, kTriangle, kIsTriangle, kOrTriangle, kFixTriangle, kRegPolygon, kLine},
                       StageTransition::ProjectiveBase)}));
    add(Row(3710, kRangeNumeric,
            {Versatile(kListObject, 277, kPickSide, kRangeNumeric, {kListObject}, StageTransition::NumericField)}));
    add(Row(3532, kRatio1,
            {Versatile(kPoint, 226, kPickSide, kRatio1, {S, kListObject, kPoint}, StageTransition::RatioFromTwo)}));
    add(Row(3527, kRotated, {Versatile(kPoint, 226, kPickVertex, kRotated, {S, kPoint}, StageTransition::Rotated)}));
    add(Row(3902, kRotation, {Versatile(kRotation, 226, kPickVertex, kRotation, {S, kPoint}, StageTransition::Rotation)}));
    add(Row(3903, kSimilarity,
            {Versatile(kSimilarity, 226, kPickVertex, kSimilarity, {S, kPoint}, StageTransition::Similarity)}));
    add(Row(3600, kVectorfield, {Versatile(kVectorfield, 226, kPickVertex, kVectorfield, {T}, StageTransition::VectorField)}));

    // Stages of the other classes.
    add(Row(3519, kFractalSocket, {Described(kStageFractalSocket, kFractalSocket, 226, 0, 1, 0, 0, 0)}));
    // Build, drag and release are all 0 in the socket rows, so the stage type carries the
    // difference from other tools.
    add(Row(3520, kSchemeSocket, {Described(kStageSchemeSocket, kSchemeSocket, 226, 0, 1, 0, 0, 0)}));
    add(Row(3546, kSubtractSubscheme, {Described(kStageSubscheme, kSubtractSubscheme, 226, 0, 1, 0, 0, 0)}));
    add(Row(3547, kNFoldSocket, {Described(kStageNFoldSocket, kNFoldSocket, 226, 0, 1, 0, 0, 0)}));
    // The sides are built as segments while the drag belongs to kPoly. The rows 3653 to 3656,
    // 3671, 3674 and 3675 copy this stage with the same tool and stage kind, so they differ from
    // it by command number alone.
    add(Row(3652, kPoly, {Described(kStagePoly, kSegment, 3050, 2, 1, kSegment, kPoly, -kPoly)}));
    // The command number itself is the tool kind here, which keeps the two curves apart although
    // their stages are identical.
    for (int command : {3841, 3842})
        add(Row(command, command, {Described(kStageBezier, kSegment, 3050, 2, 1, kSegment, kPoly, -kPoly)}));
    add(Row(3871, kPictBMP, {Described(kStageRect, kPictBMP, 3091, 2, 1, kPictBMP, 0, 0)}));
    // Built by the routine of kPictBMP, which is handed kPictEMF as the stage kind.
    add(Row(3872, kPictEMF, {Described(kStageRect, kPictEMF, 3091, 2, 1, kPictBMP, 0, 0)}));
    add(Row(3591, kPickMove, {PickStage(kStagePickMove, kPickMove, 3071, kPickSide, 0, {kPoint, kSideMark})}));

    // Picks, the last of which builds.
    for (int command : {3428, 3430})
        add(WithPicks(Row(command, kOperation2,
                          {PickStage(kStagePickExMany, kListObject, 226, kPickSide, kOperation2, {kListObject})},
                          kToolKeyCtrl),
                      0));
    // Also the source for the derived rows 3429 to 3432. The keyless 3430 is among those, and they
    // are appended after all rows here, so the Ctrl row of 3430 above is still tried first.
    add(Row(3428, kOperation,
            {PickStage(kStagePickEx, kOperation, 277, kPickSide, 0, {kListObject}),
             PickStage(kStagePickEx, kOperation, 227, kPickSide, kOperation,
                  {S, kListObject, kCircle, kArc, kAngle, kFixAngle, kPoint})}));
    {
        ToolRow list = Row(3511, kListDependence,
                           {PickStage(kStagePickEx, kListDependence, 225, kPickSide, kListDependence, {S, kCircle})});
        list.listKind = 0;
        add(list);
        // Kinds 1 and 2 give commands 3512 and 3513. Their stage lists stay empty; listStages
        // marks that, and listKind tells the two rows apart.
        for (int kind : {1, 2}) {
            ToolRow many = Row(3511 + kind, kListDependence, {});
            many.listKind = kind;
            many.listStages = true;
            add(many);
        }
    }
    add(WithPicks(Row(3542, kVectorSum, {PickStage(kStagePickExMany, kPoint, 226, kPickVertex, kVectorSum, {S, kPoint})}), 0));
    // Unlike the vector sum above, this multi-pick row keeps the default number of picks.
    add(Row(5642, kFormulaDependence,
            {PickStage(kStagePickExMany, kListObject, 226, kPickSide, kFormulaDependence, {kListObject})}));
    add(Row(5643, kTransImage,
            {PickStage(kStagePickEx, kTransImage, 3272, kPickSide, kTransImage,
                  {S, kPoint, kCircle, kArc, kArcFixed, kHyperbola, kEllipse, kParabola, kGeoLocus, kEnvelope, kCurve})}));
    // The stage kinds differ on purpose: the second pick hands kRatio to the builder of kVariable,
    // and the tool kind kRatioLabel appears in neither stage.
    add(Row(3509, kRatioLabel,
            {PickStage(kStagePickEx, kVariable, 233, kPickSide, 0, {S}), PickStage(kStagePickEx, kRatio, 234, kPickSide, kVariable, {S})}));
    // With F2 and F3 both held this row wins, being first, and the result is a line.
    add(Row(3552, kParallel, ParallelStages(kLine), kToolKeyF2));
    add(Row(3552, kParallel, ParallelStages(kHalfLine), kToolKeyF3));
    add(Row(3552, kParallel, ParallelStages(kSegment)));
    // The curve is picked first, then the point on the vertex cursor. The two 3576 rows copy this
    // and change the last stage's kind to kSegment with Ctrl, or to kLine without keys.
    add(Row(3557, kTangentAt,
            {PickStage(kStagePickEx, kTangentAt, 225, kPickSide, 0,
                  {S, kCircle, kEllipse, kArc, kArcFixed, kGeoLocus, kEnvelope, kMultiPolygon, kHyperbola, kParabola,
                   kFunction, kCurve, kBezier, kBezierQuad, kImplicit}),
             PickStage(kStagePickEx, kSegment, 3092, kPickVertex, kTangentAt, {S, C, kPoint})}));
    // The keyless entry stands last so that the F3 and F2 rows are tried before it. Writing
    // std::pair once fixes the element type for the braces that follow.
    for (const auto& [keys, kind] : {std::pair{kToolKeyF3, kHalfLine}, {kToolKeyF2, kSegment}, {0U, kLine}})
        add(Row(3606, kAngleDivision, {PickStage(kStagePickEx, kind, 3066, kPickVertex, kAngleDivision, {S, C, kPoint})}, keys));
    {
        // The same two picks serve both rows. The Ctrl row copies them first; only then are they
        // given the other kind for the keyless row, so the order of these steps matters.
        StageDescriptor picks[2] = {PickStage(kStagePickEx, kPoint2CirclesSel, 226, kPickSide, 0, {S, kCircle}),
                              PickStage(kStagePickEx, kPoint2CirclesSel, 227, kPickSide, 0, {S, kCircle})};
        add(Row(3695, kPoint2CirclesSel,
                {picks[0], picks[1], FreePoint(), PlainStage(kCircle, 3070, 1, kBind, kPoint2CirclesSel, 0, 0)}, kToolKeyCtrl));
        for (StageDescriptor& pick : picks)
            pick.kind = kPoint2Circles;
        add(Row(3695, kPoint2Circles, {picks[0], picks[1], PlainStage(kPoint, 3070, 1, kBind, kPoint2Circles, kPoint, -kPoint)}));
    }
    add(Row(3538, kFixed,
            {PickStage(kStagePickEx, kFixed, 238, kPickVertex, 0, {S, C, kPoint, kPoint}),
             PlainStage(kFixed, 3070, 1, kBind, kFixed, kPoint, -kPoint)},
            kToolKeyCtrl));
    // Without Ctrl a side is picked instead of a vertex, and the builder of kFixed is handed
    // kFrame.
    add(Row(3538, kFrame,
            {PickStage(kStagePickEx, kFixed, 238, kPickSide, 0, {S}), PlainStage(kFrame, 3070, 1, kBind, kFixed, kPoint, -kPoint)}));
    {
        // A pick that also drags, here point 4, needs more fields than PickStage takes. Described
        // leaves the accepted list empty, so it is filled in afterwards.
        StageDescriptor arc = Described(kStagePickEx, kArc, 225, 4, kPickVertex, kArcAngle, kArc, -kArc);
        arc.accepted = {S};
        add(Row(3724, kArcAngle, {arc}));
    }
    // A point, a number, then a rectangle drawn by dragging point 3: the last stage hands
    // kZoomClip to the builder of kZoomClipDep.
    add(Row(3947, kZoomClipDep,
            {PickStage(kStagePickEx, kZoomClipDep, 3022, kPickVertex, 0, {kPoint}),
             PickStage(kStagePickEx, kZoomClipDep, 277, kPickSide, 0, {kListObject}),
             PlainStage(kZoomClip, 3054, 3, kBind, kZoomClipDep, kZoomClip, -kZoomClip)}));

    // Actions.
    add(Action(3605, ToolAction::FixedAngleDialog));
    add(Action(3632, ToolAction::TriangleDialog));
    add(Action(3633, ToolAction::TriangleCentres));
    add(Action(3873, ToolAction::ImportPicture));
    add(Action(3874, ToolAction::ExportPicture));
    add(Action(3876, ToolAction::OverviewDialog));
    add(Action(3900, ToolAction::CompiledObjects));
    add(Action(3920, ToolAction::TransformWizard));
    add(Action(4499, ToolAction::PromotePoints));
    return rows;
}

} // namespace

// Made at the first call and kept for the rest of the run. CopyStages searches this list and not
// AllToolRows, so a derived row can copy a row given here but not another derived row; searching
// the full list would re-enter it while it is still being built.
const std::vector<ToolRow>& GivenToolRows()
{
    static const std::vector<ToolRow> rows = MakeGivenRows();
    return rows;
}
