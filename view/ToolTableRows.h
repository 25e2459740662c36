#pragma once
// The rows of the tool table: for each construction command (and for some
// of them each set of keys held when the command is chosen) the recipe of
// the tool's stages. A stage is a descriptor of the tool machine plus the
// extras of the pick stages: accepted kinds, follow-up kind, transition
// callback. Rows are data; ToolTable.cpp makes tools from them.
#include <vector>

#include "view/StageTypes.h"

// Keys read while a command is chosen.
constexpr unsigned kToolKeyCtrl = 1;
constexpr unsigned kToolKeyShift = 2;
constexpr unsigned kToolKeyF2 = 4;
constexpr unsigned kToolKeyF3 = 8;

// Accepted kinds are kind ids and these named lists, expanded in order when
// a stage is made: straight (s_polygonKinds), circle-like (s_circleKinds),
// curve, transformation and extra (kBezier, kBezierQuad).
constexpr int kAcceptStraight = -1;
constexpr int kAcceptCircleLike = -2;
constexpr int kAcceptCurve = -3;
constexpr int kAcceptTransform = -4;
constexpr int kAcceptExtra = -5;

// The transition callbacks of the versatile stages, by the tools that use
// them.
enum class StageTransition {
    None,
    Apollonius,
    Derivative,
    Envelope,
    Frame,
    Locus,
    FourthHarmonic,
    Homothetic,
    Homothety,
    Intersection,
    Inverse,
    OdeSolution,
    Perspectivity,
    SpecialPosition,
    ProjectiveBase,
    FieldThroughPoint,
    NumericField,
    RatioFromTwo,
    Rotated,
    Rotation,
    Similarity,
    VectorField,
};

// Build routines that are no kind's own.
enum class SpecialBuild { None, ThreePointsCircleFromPicks };


// Pick modes of the pick stages (their flags word) and the plain stages'
// binding of snapped ends.
constexpr int kPickVertex = 0;
constexpr int kPickSide = 1;
constexpr int kNoBind = 0;
constexpr int kBind = 1;

struct StageDescriptor {
    int type = kStagePlain;
    int kind = 0;   // handed to the build routine
    int cursor = 0;
    int point = 1;  // 1-based point the drag and release routines move
    int flags = 0;
    int build = 0;  // kind whose build routine the stage calls; 0 none
    int drag = 0;   // kind whose drag routine runs on moves; 0 none
    // The release: > 0 the second drag routine of that kind, < 0 the drag
    // routine of the negated kind, 0 none.
    int release = 0;
    std::vector<int> accepted;
    int nextKind = 0;
    StageTransition transition = StageTransition::None;
    bool fixedCursor = false; // a versatile stage that keeps its cursor
    SpecialBuild special = SpecialBuild::None;
};

// A stage of the given pick type: its picks are of the accepted kinds.
StageDescriptor PickStage(int type, int kind, int cursor, int flags, int build, std::vector<int> accepted);
// A plain stage: the press builds, the drag and the release move the point.
StageDescriptor PlainStage(int kind, int cursor, int point, int flags, int build, int drag, int release);

// The nine commands of the tool range that run an action instead.
enum class ToolAction {
    None,
    FixedAngleDialog,    // 3605
    TriangleDialog,      // 3632
    TriangleCentres,     // 3633
    ImportPicture,       // 3873
    ExportPicture,       // 3874
    OverviewDialog,      // 3876
    CompiledObjects,     // 3900
    TransformWizard,     // 3920
    PromotePoints,       // 4499
};

struct ToolRow {
    int command = 0;
    unsigned keys = 0; // the row applies when all these keys are held
    int toolKind = 0;
    std::vector<StageDescriptor> stages;
    int requiredPicks = -1; // the tool's stage count afterwards; -1 as made
    ToolAction action = ToolAction::None;
    int selectInstead = 0;  // another command is selected in its place
    int listKind = -1;      // the list dialog's list kind to set; -1 none
    bool listStages = false; // the list dialog adds the stages
    bool derived = false;   // written by the family pattern (DerivedToolRows)
};

// The rows that the table gives stage by stage, the action rows and the
// rows of the other stage classes.
const std::vector<ToolRow>& GivenToolRows();
// The rows made by the pattern of their family.
const std::vector<ToolRow>& DerivedToolRows();
// Every row: for a command, its key variants in the order they are tested,
// the one without keys last.
const std::vector<ToolRow>& AllToolRows();

// The stages that the letters of a derived row stand for (the legend is
// in ToolTableDerivedRows.cpp); empty for letters that name nothing.
// releaseDrag2: drawn shapes are released through the second drag routine
// of the drag kind; builder: the kind whose build routine the building
// stage calls, 0 for the tool kind's.
std::vector<StageDescriptor> ExpandStageLetters(int toolKind, int stageKind, const char* letters, int cursor = 0,
                                                int dragKind = 0, bool releaseDrag2 = false, int builder = 0);

// The row of command under the keys held; null when it has none.
const ToolRow* FindToolRow(int command, unsigned heldKeys);
