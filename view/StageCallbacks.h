#pragma once
// The transition callbacks of the versatile pick stages. After each pick a
// callback looks at the objects picked so far (the new one counted) and
// answers whether they are complete; on the way it may replace what the
// next pick accepts, the build routine (none: nothing is built), the pick
// mode (m_flags: 1 side, 0 vertex), the cursor, the cursor cycling, and the
// number of picks the build routine reads (the tool's m_stageCount). What a
// callback leaves stays for the next construction of the same stage.
//
// The tool table stores one in CToolStageVersatile::m_transition, found by
// its name ("IntersectionPickTransition"), by its position in the table
// below, or by the command of its tool.
#include "objects/KindRoutines.h"
#include "view/PickStages.h"

bool ApolloniusPickTransition(CToolStageVersatile* stage);
bool DerivativePickTransition(CToolStageVersatile* stage);
bool EnvelopePickTransition(CToolStageVersatile* stage);
bool FramePickTransition(CToolStageVersatile* stage);
bool LocusPickTransition(CToolStageVersatile* stage);
bool FourthHarmonicPickTransition(CToolStageVersatile* stage);
bool HomotheticPickTransition(CToolStageVersatile* stage);
bool HomothetyPickTransition(CToolStageVersatile* stage);
bool IntersectionPickTransition(CToolStageVersatile* stage);
bool InversePickTransition(CToolStageVersatile* stage);
bool OdeSolutionPickTransition(CToolStageVersatile* stage);
bool PerspectivityPickTransition(CToolStageVersatile* stage);
bool SpecialPositionPickTransition(CToolStageVersatile* stage);
bool ProjectiveBasePickTransition(CToolStageVersatile* stage);
bool FieldThroughPointPickTransition(CToolStageVersatile* stage);
bool NumericFieldPickTransition(CToolStageVersatile* stage);
bool RatioFromTwoPickTransition(CToolStageVersatile* stage);
bool RotatedPickTransition(CToolStageVersatile* stage);
bool RotationPickTransition(CToolStageVersatile* stage);
bool SimilarityPickTransition(CToolStageVersatile* stage);
bool VectorFieldPickTransition(CToolStageVersatile* stage);

struct PickTransitionEntry {
    const char* name;
    PickTransition transition;
    int commands[2]; // the tools that install it; 0 for none
};

// The 21 callbacks in the order above.
constexpr int kPickTransitionCount = 21;
const PickTransitionEntry& GetPickTransitionEntry(int i);
// Null for an unknown name, a position outside 0 .. 20 or a command that
// installs none.
PickTransition FindPickTransition(const char* name);
PickTransition GetPickTransition(int i);
PickTransition GetPickTransitionForCommand(int command);

// The routine that makes a ratio from two picked points. It is not in the
// kinds' build table; start-up binds it (unbound a ratio of two points
// builds nothing).
void SetRatioTwoPointsBuild(BuildFunction routine);
BuildFunction GetRatioTwoPointsBuild();
