/*
 * Fills the global tables that describe construction kinds: a map from kind to tool command and
 * five lists of kinds grouped by sort. RegisterKinds clears and refills them, so a repeated call
 * leaves no duplicates. InitKindTables runs it first, then adds the Greek names and lets each
 * construction family enter its routines. Lookups before that find empty tables, and
 * GetKindCommandId answers 0.
 */
#include "kinds/KindRegistry.h"

#include <cstddef>

#include "core/KindGreekNames.h"
#include "kinds/AngleConstructions.h"
#include "kinds/ArcConstructions.h"
#include "kinds/ConicDerivedConstructions.h"
#include "kinds/ListRoutines.h"
#include "kinds/NumberConstructions.h"
#include "kinds/PascalConstructions.h"
#include "kinds/PolygonConstructions.h"
#include "kinds/QuadConstructions.h"
#include "kinds/TextConstructions.h"
#include "kinds/TriangleConstructions.h"

std::map<int, int> s_kindCommands;

CVec<int> s_polygonKinds;
CVec<int> s_circleKinds;
CVec<int> s_curveKinds;
CVec<int> s_transformKinds;
CVec<int> s_extraKinds;

namespace {

// In the order the readers rely on (the creation dialog lists transformations so).
const int kPolygonKindMembers[] = {
    kAngle, kBicircular, kCirQuadrangle, kCloPoly, kConicPoly, kCyclic,
    kCyclicPoly, kEquilateral, kFixAngle, kFixTriangle, kHalfLine, kInscribed,
    kIsoTrapezium, kIsTriangle, kLine, kMultiPolygon, kOrTriangle, kParallelogram,
    kPoly, kQuadrangle, kRect, kRegPolygon, kRhombus, kScreenRect,
    kSegment, kTrapezium, kTriangle,
};

const int kCurveKindMembers[] = {
    kCurve, kEllipse, kEnvelope, kFunction, kGeoLocus, kHyperbola, kParabola,
};

const int kTransformKindMembers[] = {
    kAffineReflexion, kAffinity, kConicHomography, kConicHomography2,
    kHomography, kHomothety, kInversion, kIsogonalGeneral,
    kMoebius, kPerspectivity, kReflexion, kRotation,
    kSimilarity, kSymmetry, kTranslation, kTranScript,
};

const int kExtraKindMembers[] = {kBezier, kBezierQuad};

// The arc block, named ids or not.
constexpr int kFirstArcId = 261;
// Both ends belong to the block, so it covers 20 ids and the circle list ends up with 21 entries,
// kCircle being first.
constexpr int kLastArcId = 280;

// The array is taken by reference so that its length N is deduced; adding a kind to a member array
// needs no count changed elsewhere.
template <std::size_t N>
void FillList(CVec<int>& list, const int (&members)[N])
{
    list.RemoveAll();
    list.Append(members, static_cast<int>(N));
}

} // namespace

void RegisterKinds()
{
    RegisterKindNames();
    s_kindCommands.clear();
    // Rows with command 0 are left out of the map, which gives the same answer as a missing kind.
    // If two rows share an id, the later one wins.
    for (int i = 0; i < s_kindTableSize; ++i) {
        const KindTableRow& row = s_kindTable[i];
        if (row.command != 0)
            s_kindCommands.insert_or_assign(row.id, row.command);
    }

    FillList(s_polygonKinds, kPolygonKindMembers);
    FillList(s_curveKinds, kCurveKindMembers);
    FillList(s_transformKinds, kTransformKindMembers);
    FillList(s_extraKinds, kExtraKindMembers);

    s_circleKinds.RemoveAll();
    s_circleKinds.Add(kCircle);
    for (int id = kFirstArcId; id <= kLastArcId; ++id)
        s_circleKinds.Add(id);
}

int GetKindCommandId(int kind)
{
    // Uses find because the index operator would insert an entry for each unknown kind asked
    // about.
    const auto found = s_kindCommands.find(kind);
    return found == s_kindCommands.end() ? 0 : found->second;
}

void InitKindTables()
{
    RegisterKinds();
    RegisterKindGreekNames();
    // Before the routine tables are filled, which keep what is entered here.
    RegisterPolygonConstructions();
    RegisterTriangleConstructions();
    RegisterQuadConstructions();
    RegisterAngleConstructions();
    RegisterArcConstructions();
    RegisterConicDerivedConstructions();
    RegisterTextConstructions();
    RegisterPascalConstructions();
    RegisterNumberConstructions();
    RegisterListRoutines();
}
