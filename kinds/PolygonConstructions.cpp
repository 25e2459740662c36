/*
 * Builds polygons and frames that depend on other objects, and recomputes them when those objects
 * change. The build routines take the picks from CFabric or from the tool stages, check them,
 * create the result and store its parameters in a dependence record. The matching update routines
 * read that record by position, so both sides must agree on the parameter order. Where a result
 * may have been moved away from its source, the update notes its first two vertices, rewrites the
 * vertex list and lays the new shape back on the noted pair. Division at a vertex leaves no record
 * and works directly on the picked polygon.
 */
#include "kinds/PolygonConstructions.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "core/KindIds.h"
#include "core/PolylineCut.h"
#include "core/Tolerance.h"
#include "core/WorldHelpers.h"
#include "core/CmplxAdvance.h"
#include "core/CmplxPointArrays.h"
#include "core/CmplxRect.h"
#include "figures/Arc.h"
#include "figures/FrameCoords.h"
#include "figures/Poly.h"
#include "figures/Quad.h"
#include "figures/RegularPoly.h"
#include "kinds/Fabric.h"
#include "kinds/FigureRoutines.h"
#include "kinds/PolylinePieces.h"
#include "kinds/RoutineFrame.h"
#include "kinds/ToolPicks.h"
#include "objects/DepData.h"
#include "objects/DrawingBase.h"
#include "objects/GroupObj.h"
#include "objects/KindRoutineTable.def"
#include "objects/KindRoutines.h"
#include "objects/KindTests.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"
#include "platform/Messages.h"
#include "textobjects/MyList.h"
#include "textobjects/TextObj.h"
#include "platform/KeyState.h"

namespace {


// The kinds of the closed figures: triangles and quadrilaterals.
constexpr int kFirstClosedKind = 101;
// Both ends of the range are included when BuildDividePoly tests for a closed figure.
constexpr int kLastClosedKind = 141;

// Parameters of the joined polygon.
constexpr int kJoinEqualParam = 4;
// Positions 0 to 3 hold the four picked vertex numbers, so these two follow directly.
// BuildJoinPolygons must add its parameters in the same order.
constexpr int kJoinSideParam = 5;

// Parameters of the split polygon's group: (position, point number) of x, A, B.
constexpr int kSplitFirstPair = 2;
// The pair of x itself sits at position 0, which is why the pairs of A and B start at 2 and 4.
constexpr int kSplitSecondPair = 4;

// The % operator keeps the sign of i, so the second addition is needed: for i = -1 and n = 5 it
// gives -1, then 4. n must be above zero.
int Wrap(int i, int n) { return ((i % n) + n) % n; }

// The step from one picked vertex to its neighbour: when the two straddle
// the end of the vertex list, the step that goes round the end.
int NeighbourStep(int d)
{
    if (std::abs(d) == 1)
        return d;
    // In a list of five, going from vertex 0 to vertex 4 gives d = 4 and the step -1; going from 4
    // to 0 gives d = -4 and the step 1. Picks that are not neighbours still get a step of one.
    return -d < 1 ? -1 : 1;
}

// Deletes obj from its document (or outright when it is in none).
void TakeOut(CMyObj* obj)
{
    if (obj == nullptr)
        return;
    // An object can exist before its document lists it, so membership is tested and not just
    // m_doc. The caller must not use obj afterwards.
    if (obj->m_doc != nullptr && obj->m_doc->ContainsObject(obj))
        obj->m_doc->DeleteObject(obj);
    else
        obj->Delete();
}

// The object of tool stage i while it is still in the drawing.
CMyObj* LiveStageObject(int i)
{
    const CStagePicks* stage = GetCurrentToolStagePicks(i);
    CMyObj* obj = stage != nullptr ? stage->m_object : nullptr;
    // A null stage makes obj null, and the test stops before stage is used.
    return obj != nullptr && stage->IsInDocument(obj) ? obj : nullptr;
}

// The point bindings of a record: (master position, master point, own vertex).
struct Binding {
    Ccmplx point;
    int vertex = 0;
};

// Triples whose vertex lies outside 0 to n - 1 or whose master is gone are skipped, as is an
// incomplete one at the end. The rest keep the record's order, on which UpdateRegPolygon depends.
std::vector<Binding> PointBindings(const CDepData& record, int n)
{
    std::vector<Binding> bindings;
    for (int k = 0; k + 2 < record.m_params.GetCount(); k += 3) {
        const int vertex = record.GetParamInt(k + 2);
        if (vertex < 0 || vertex >= n || record.GetMasterAtParam(k) == nullptr)
            continue;
        Binding b;
        b.vertex = vertex;
        record.GetMasterPoint(&b.point, k);
        bindings.push_back(b);
    }
    return bindings;
}

// The first two vertices of obj.
bool FirstPair(CMyObj* obj, Ccmplx pair[2])
{
    if (obj == nullptr || obj->GetPointCount(0) < 2)
        return false;
    pair[0] = obj->GetPoint(0, 0);
    pair[1] = obj->GetPoint(1, 0);
    return true;
}

// A group's member i, refused unless it is a polygon with room for a pair.
CPoly* PolygonMember(CGroupObj* group, int i)
{
    // Two vertices are the least that FirstPair can note and PlaceOnSegment can work from. A
    // missing member fails the cast and comes back as null.
    auto* poly = group != nullptr ? dynamic_cast<CPoly*>(group->GetMember(i)) : nullptr;
    return poly != nullptr && poly->m_count >= 2 ? poly : nullptr;
}

// The variable lists are the only dependants under which a regular
// polygon's vertex count may change.
bool IsVariableList(const CMyObj* obj)
{
    // The class alone is not enough: both the object's kind and the list's own kind must match.
    // RegisterPolygonConstructions hands this test to the regular polygon code.
    const auto* list = dynamic_cast<const CMyList*>(obj);
    return list != nullptr && obj->m_kind == kListObject && list->m_listKind == kVariable;
}

} // namespace

// --- Regular polygons ----------------------------------------------------------------

CMyObj* DragRegPolygon(CMyObj* obj, int pointIndex, const Ccmplx* mouse, int /*keyFlags*/, int /*component*/)
{
    auto* poly = dynamic_cast<CRegPoly*>(obj);
    if (poly == nullptr || mouse == nullptr || poly->m_count < 2 || poly->m_pts == nullptr)
        return obj;
    const int n = poly->m_count;
    const int i = Wrap(pointIndex, n);
    // The vertex before the dragged one stays fixed, and the edge between it and the mouse
    // determines the new centre. For vertex 0 the fixed one is n - 1. The centre has to be set
    // before PlaceVertex spreads the other vertices around it.
    poly->m_centre = RegularPolygonCentre(n, poly->m_pts[Wrap(i - 1, n)], *mouse);
    poly->PlaceVertex(*mouse, i);
    return obj;
}

CMyObj* UpdateRegPolygon(CMyObj* obj)
{
    auto* poly = dynamic_cast<CRegPoly*>(obj);
    const CDepData* record = RecordOf(obj);
    if (poly == nullptr || record == nullptr || poly->m_count < 2)
        return obj;
    const int n = poly->m_count;
    const std::vector<Binding> bindings = PointBindings(*record, n);
    // A single binding leaves the centre where it is; the polygon turns and scales about it until
    // the bound vertex meets its point.
    if (bindings.size() == 1) {
        poly->PlaceVertex(bindings[0].point, bindings[0].vertex);
    } else if (bindings.size() > 1) {
        const Ccmplx first = bindings[0].point;
        // Each pass overwrites the centre and vertices of the one before, so with several bindings
        // the last one, paired with the first, decides the shape.
        for (size_t k = 1; k < bindings.size(); ++k) {
            poly->m_centre = RegularPolygonCentre(n, first, bindings[k].point);
            poly->PlaceVertex(bindings[k].point, bindings[k].vertex);
        }
    }
    poly->RecalcExtent();
    return obj;
}

CMyObj* BuildRegularC(int kind, const Ccmplx* click, int keyFlags)
{
    // click is dereferenced at once, so it must not be null.
    CFabric fabric(kRegularC, *click, keyFlags);
    // Created objects are numbered in list order: the point is 0 and the polygon 1, the index
    // passed to RecordAndFinish below.
    if (!fabric.CollectMasters(1, 0) || !fabric.CreateObjects({kPoint, kind}))
        return nullptr;
    // The polygon carries the record; the point is the stage's to place.
    return fabric.RecordAndFinish(1, 0, false);
}

CMyObj* UpdateRegularC(CMyObj* obj)
{
    auto* poly = dynamic_cast<CRegPoly*>(obj);
    const CDepData* record = RecordOf(obj);
    if (poly == nullptr || record == nullptr || record->m_masters.IsEmpty())
        return obj;
    // The first master is the centre and the last gives vertex 0, so the order of the masters
    // matters. The centre is set first because PlaceVertex works around it.
    poly->m_centre = record->m_masters.GetHead()->GetPoint(0, 0);
    poly->PlaceVertex(record->m_masters.GetTail()->GetPoint(0, 0), 0);
    poly->RecalcExtent();
    return obj;
}

// --- Polygons in a circle or a conic ----------------------------------------------

namespace {

// The polygon of kind through the first `given` points of stage i's object,
// its next vertex placed at the click by drag; the stage's object goes.
template <class Polygon>
CMyObj* BuildThroughStagePoints(int kind, const Ccmplx* click, int stage, int given, DragFunction drag)
{
    // The stage's object is checked before anything is created, so a refusal here leaves the
    // drawing unchanged.
    CMyObj* stageObject = LiveStageObject(stage);
    if (stageObject == nullptr || stageObject->GetPointCount(0) < given)
        return nullptr;
    CMyObj* made = CreateObjectOfKind(kind, click, 0);
    auto* polygon = dynamic_cast<Polygon*>(made);
    // There must be room for the copied points and the one placed at the click: with given = 2, at
    // least three vertices.
    if (polygon == nullptr || polygon->m_count < given + 1) {
        TakeOut(made);
        return nullptr;
    }
    for (int i = 0; i < given; ++i)
        polygon->m_pts[i] = stageObject->GetPoint(i, 0);
    // The drag routine moves the vertex just after the copied ones, so those must already be in
    // place. With given = 2 it moves vertex 2.
    drag(polygon, given, click, 0, 0);
    polygon->RecalcExtent();
    polygon->Update(false);
    // Deleted last, because its points are read above and a failure before this must leave it in
    // the drawing.
    TakeOut(stageObject);
    return polygon;
}

} // namespace

CMyObj* BuildCyclicPoly(int kind, const Ccmplx* click, int /*keyFlags*/)
{
    // Stage 0 supplies vertices 0 and 1, and the click places vertex 2.
    return BuildThroughStagePoints<CCyclicPoly>(kind, click, 0, 2, &DragCyclicPoly);
}

CMyObj* BuildConicPoly(int kind, const Ccmplx* click, int /*keyFlags*/)
{
    // Stage 1 supplies vertices 0 to 2, and the click places vertex 3.
    return BuildThroughStagePoints<CConicPoly>(kind, click, 1, 3, &DragConicPoly);
}

// --- The portion of a polygon and the polyline of a group ---------------------------

CMyObj* BuildPolygonArc(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(kPolygonArc, *click, keyFlags);
    // The two ends are two different points.
    if (!fabric.CollectMasters(3, 0) || !fabric.CheckMasters())
        return nullptr;
    // The choice is stored as a parameter, so later updates keep the same portion when Ctrl is no
    // longer held.
    const CVnt otherPortion((keyFlags & kCtrlFlag) != 0 ? 1 : 0);
    // Ends off the carrier give no portion: nothing is made rather than a
    // polyline lying at the click.
    CDepData trial;
    // The trial record gets the same three masters and the same parameter as the real one, so the
    // probe runs the calculation that the updates will repeat. Both are local, and a refusal
    // leaves nothing in the document.
    for (int i = 0; i < 3; ++i)
        trial.AddMaster(fabric.GetMaster(i));
    trial.AddParam(otherPortion);
    CPoly probe;
    probe.SetPolygonArc(trial);
    if (probe.m_count < 2 || !fabric.CreateObjects({kPoly}))
        return nullptr;
    fabric.AddParam(otherPortion);
    fabric.SetResult(0, 0, true);
    if (!fabric.CreateDependence(nullptr))
        return nullptr;
    auto* polyline = dynamic_cast<CPoly*>(fabric.GetCreated(0));
    // The record exists only once CreateDependence has succeeded, so the vertices are filled in
    // here and not at creation.
    if (const CDepData* record = RecordOf(polyline))
        polyline->SetPolygonArc(*record);
    return fabric.Finish(0, true, true);
}

CMyObj* UpdatePolygonArc(CMyObj* obj)
{
    auto* polyline = dynamic_cast<CPoly*>(obj);
    if (const CDepData* record = RecordOf(obj); polyline != nullptr && record != nullptr)
        polyline->SetPolygonArc(*record);
    return obj;
}

CMyObj* BuildPolygonGroupPts(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(kPolygonGroupPts, *click, keyFlags);
    if (!fabric.CollectMasters(1, 0))
        return nullptr;
    // The pick is a point, but the polyline is to depend on the group that the point belongs to.
    // The group is found as the first master of the point's membership record.
    CMyObj* point = fabric.GetMaster(0);
    const CDepData* pointRecord = RecordOf(point);
    if (pointRecord == nullptr || pointRecord->m_depKind != kGroupMember || pointRecord->m_masters.IsEmpty())
        return nullptr;
    auto* group = dynamic_cast<CGroupObj*>(pointRecord->m_masters.GetHead());
    if (group == nullptr || group->m_kind != kGroup)
        return nullptr;
    // The group replaces the picked point as the sole master. m_masters and m_pointIndex run in
    // parallel, so both are emptied and refilled together before the dependence is created.
    fabric.m_masters.RemoveAll();
    fabric.m_masters.Add(group);
    fabric.m_pointIndex.RemoveAll();
    fabric.m_pointIndex.Add(0);
    if (!fabric.CreateObjects({kPoly}))
        return nullptr;
    fabric.SetResult(0, 0, true);
    if (!fabric.CreateDependence(nullptr))
        return nullptr;
    auto* polyline = dynamic_cast<CPoly*>(fabric.GetCreated(0));
    if (polyline != nullptr)
        polyline->SetFromGroupPoints(group);
    return polyline;
}

CMyObj* UpdatePolygonGroupPts(CMyObj* obj)
{
    auto* polyline = dynamic_cast<CPoly*>(obj);
    const CDepData* record = RecordOf(obj);
    // The vertices are taken afresh from the group, by the same call as at the build.
    if (polyline != nullptr && record != nullptr && !record->m_masters.IsEmpty())
        polyline->SetFromGroupPoints(dynamic_cast<CGroupObj*>(record->m_masters.GetHead()));
    return obj;
}

// --- Division at a vertex ------------------------------------------------------------

CMyObj* BuildDividePoly(int /*kind*/, const Ccmplx* /*click*/, int /*keyFlags*/)
{
    const CStagePicks* stage = GetCurrentStagePicks();
    CMyObj* obj = stage != nullptr ? stage->m_object : nullptr;
    auto* poly = dynamic_cast<CPoly*>(obj);
    if (poly == nullptr || !stage->IsInDocument(obj))
        return nullptr;
    // Two vertices or fewer leave no inner vertex to divide at, which the user hears as a beep.
    if (poly->m_count <= 2) {
        MessageBeep(0);
        return nullptr;
    }
    // Bindings name vertices by index and a division may renumber them, so a polygon that belongs
    // to a scheme is left alone.
    if (poly->m_scheme != nullptr)
        return nullptr;
    // Passed on as the stage counts it, from 1, without the subtraction other routines make.
    const int k = stage->m_pointNumber;
    auto* closed = dynamic_cast<CPolyClos*>(poly);
    const bool closedKind = poly->m_kind >= kFirstClosedKind && poly->m_kind <= kLastClosedKind;
    // A closed figure is opened at the vertex and stays one object; other polylines are split
    // there. OpenPolygonAt takes a CPolyClos, so the cast must have succeeded whatever the kind
    // says.
    if (closed != nullptr && (closedKind || poly->IsKindOf(RUNTIME_CLASS(CPolyClos))))
        return OpenPolygonAt(closed, k);
    return SplitPolyline(poly, k);
}

// --- Splitting along a chord ---------------------------------------------------------

CMyObj* BuildSplitPolygon(int kind, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(kSplitPolygon, *click, keyFlags);
    if (!fabric.CollectMasters(3, 0))
        return nullptr;
    CMyObj* x = fabric.GetMaster(0);
    auto* xShape = dynamic_cast<CShapeObj*>(x);
    // Colour and frame flag are noted before the calls below can change them, so that fail can put
    // them back. An object that is not a shape has neither and is skipped.
    const COLORREF frameBefore = xShape != nullptr ? xShape->m_pen.lopnColor : 0;
    const int hadFrame = xShape != nullptr ? xShape->m_hasFrame : 0;
    int count = 0;
    if (!fabric.CheckPointsOnPolyline(&count))
        return nullptr;
    // The split polygon shows in grey from here on; a failed build gives
    // it its colour back.
    auto fail = [&]() -> CMyObj* {
        if (xShape != nullptr) {
            xShape->m_pen.lopnColor = frameBefore;
            xShape->m_hasFrame = hadFrame;
        }
        return nullptr;
    };
    // Two points on one edge cut nothing: no halves are made.
    PolylineCut probe;
    probe.Init(x->GetPoints(0), x->GetPointCount(0), fabric.GetMasterPoint(1), fabric.GetMasterPoint(2));
    // Both pieces are counted before anything is created; one with fewer than two vertices could
    // not serve as a polygon.
    if (!probe.Locate() || probe.NeededFirstCount() < 2 || probe.NeededSecondCount() < 2)
        return fail();
    // The group is object 0, and the two polygons after it are expected as its members 0 and 1.
    if (!fabric.CreateObjects({kGroup, kind, kind}))
        return fail();
    // This stores the pairs of position and point number for x, A and B that UpdateSplitPolygon
    // reads back.
    fabric.AddMasterParams();
    auto* group = dynamic_cast<CGroupObj*>(fabric.GetCreated(0));
    // The update needs both halves as polygons with at least two vertices, so a group without them
    // is removed again.
    if (group == nullptr || PolygonMember(group, 0) == nullptr || PolygonMember(group, 1) == nullptr) {
        TakeOut(fabric.GetCreated(0));
        return fail();
    }
    fabric.SetResult(0, 0, true);
    x->Update(false);
    if (!fabric.CreateDependence(nullptr))
        return fail();
    fabric.BuildFromCurveIntersection();
    return fabric.Finish(0, true, true);
}

CMyObj* UpdateSplitPolygon(CMyObj* obj)
{
    auto* group = dynamic_cast<CGroupObj*>(obj);
    const CDepData* record = RecordOf(obj);
    if (group == nullptr || record == nullptr || record->m_masters.IsEmpty())
        return obj;
    CPoly* first = PolygonMember(group, 0);
    CPoly* second = PolygonMember(group, 1);
    CMyObj* x = record->m_masters.GetHead();
    if (first == nullptr || second == nullptr || x == nullptr)
        return obj;
    Ccmplx a;
    Ccmplx b;
    record->GetMasterPoint(&a, kSplitFirstPair);
    record->GetMasterPoint(&b, kSplitSecondPair);
    // A cut point that has slid from a vertex into an edge, or back, since
    // the last update changes the pieces' vertex counts: each half takes its
    // whole new piece, as at the build, rather than stopping short of it.
    PolylinePieces pieces;
    // When the ends no longer cut x into two usable pieces, both halves keep their last shape
    // until a later update succeeds.
    if (!CutPolylineInTwo(x->GetPoints(0), x->GetPointCount(0), a, b, pieces) || pieces.firstCount < 2 ||
        pieces.secondCount < 2)
        return obj;
    Ccmplx firstPair[2];
    Ccmplx secondPair[2];
    // Noted before TakePoints overwrites the vertices. The results need no check, as PolygonMember
    // has already made sure of two vertices in each half.
    FirstPair(first, firstPair);
    FirstPair(second, secondPair);
    if (!first->TakePoints(pieces.first.get(), pieces.firstCount) ||
        !second->TakePoints(pieces.second.get(), pieces.secondCount))
        return obj;
    // The new pieces are computed on x itself. Laying them on the noted pairs keeps a half that
    // was moved away where it was.
    PlaceOnSegment(first, firstPair);
    PlaceOnSegment(second, secondPair);
    first->RecalcExtent();
    second->RecalcExtent();
    // The group comes last, after the extents of its two members are up to date.
    group->RecalcExtent();
    return obj;
}

// --- Joining along an edge -----------------------------------------------------------

CMyObj* BuildJoinPolygons(int kind, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(kJoinPolygons, *click, keyFlags);
    // The picks come in pairs: 0 and 1 are the ends of an edge of x, 2 and 3 those of an edge of
    // y.
    if (!fabric.CollectMasters(4, 0))
        return nullptr;
    int count = 0;
    int equal = 0;
    if (!fabric.CountJoinedVertices(&count, &equal) || !fabric.CreateObjects({kind}))
        return nullptr;
    auto* polygon = dynamic_cast<CPoly*>(fabric.GetCreated(0));
    // The polygon is sized before its record exists; the second test catches a count that was not
    // taken over exactly.
    if (polygon == nullptr || polygon->SetPointCount(count) == 0 || polygon->m_count != count) {
        // Not in the document yet: nothing else holds it.
        TakeOut(fabric.GetCreated(0));
        return nullptr;
    }
    // The order is fixed: four vertex numbers, the equal flag at position 4 and the side at 5.
    // UpdateJoinPolygons reads these six and leaves the later ones alone.
    fabric.AddPointIndexParams();
    fabric.AddParam(CVnt(equal));
    // Ctrl stores -1, which makes the update reflect x's part across the shared edge.
    fabric.AddParam(CVnt((keyFlags & kCtrlFlag) != 0 ? -1 : 1));
    Ccmplx offset;
    // The pixel offset is converted at the scale in force now and stored as a world vector.
    PixelsToWorldVector(0, -10, &offset);
    fabric.AddParam(CVnt(offset));
    fabric.AddParam(CVnt(1));
    fabric.AddParam(CVnt(1));
    fabric.SetResult(0, 0, true);
    if (!fabric.CreateDependence(nullptr))
        return nullptr;
    CMyObj* y = fabric.GetMaster(2);
    const int ny = y->GetPointCount(0);
    const int a2 = fabric.m_pointIndex[2];
    const int step = NeighbourStep(a2 - fabric.m_pointIndex[3]);
    // The first two vertices are set to where the update will compute them. The pair it notes then
    // matches the result, and PlaceOnSegment leaves the new polygon on y.
    polygon->m_pts[0] = y->GetPoint(Wrap(a2, ny), 0);
    polygon->m_pts[1] = y->GetPoint(Wrap(a2 + step, ny), 0);
    return fabric.Finish(0, true, true);
}

CMyObj* UpdateJoinPolygons(CMyObj* obj)
{
    auto* polygon = dynamic_cast<CPoly*>(obj);
    CDepData* record = RecordOf(obj);
    // Position 5 is the highest one read below, so at least six parameters are needed.
    if (polygon == nullptr || record == nullptr || record->m_masters.IsEmpty() ||
        record->m_params.GetCount() <= kJoinSideParam)
        return obj;
    CMyObj* x = record->m_masters.GetHead();
    CMyObj* y = record->m_masters.GetTail();
    const int nx = x->GetPointCount(0);
    const int ny = y->GetPointCount(0);
    if (x == y || nx < 2 || ny < 2)
        return obj;
    // Noted before the array is resized and rewritten, so that a joined polygon that was moved can
    // be put back in its place.
    Ccmplx noted[2];
    const bool placed = FirstPair(polygon, noted);

    const int a = record->GetParamInt(0);
    const int b = record->GetParamInt(1);
    const int a2 = record->GetParamInt(2);
    const int b2 = record->GetParamInt(3);
    const Ccmplx pa = x->GetPoint(Wrap(a, nx), 0);
    const Ccmplx pb = x->GetPoint(Wrap(b, nx), 0);
    const Ccmplx pa2 = y->GetPoint(Wrap(a2, ny), 0);
    const Ccmplx pb2 = y->GetPoint(Wrap(b2, ny), 0);

    // The shift v carries pa onto pa2, and phi is the turn about pa2 that then brings pb into the
    // direction of pb2. With pa (0, 0), pb (1, 0), pa2 (5, 5) and pb2 (5, 6), pb is shifted to (6,
    // 5) and a quarter turn puts it on (5, 6).
    const Ccmplx v = pa2 - pa;
    const double phi = OrientedAngle(pa2, pb + v, pb2, true);
    // With edges of equal length, within the tolerance of IsZero, pb lands on pb2 and the two
    // count as one vertex.
    const int equal = IsZero(pa.Distance(pb) - pa2.Distance(pb2)) ? 1 : 0;
    // pa always falls on pa2 and is dropped. A square y and a triangle x give 4 + 3 - 1 - 1 = 5
    // vertices with equal edges and 6 with unequal ones.
    const int count = ny + nx - 1 - equal;
    // The array follows the edges' state; the flag written back keeps it
    // from being rebuilt again at the next update.
    if (equal != record->GetParamInt(kJoinEqualParam) || polygon->m_count != count) {
        polygon->SetPointCount(count);
        if (polygon->m_count != count)
            return obj;
        record->m_params[kJoinEqualParam] = CVnt(equal);
    }

    int w = 0;
    // The step leads away from b2, so y's vertices start at a2 and end at b2, next to the shared
    // edge. With ny = 4, a2 = 1 and b2 = 2 the order is 1, 0, 3, 2.
    const int s = NeighbourStep(a2 - b2);
    for (int k = 0; k < ny; ++k)
        polygon->m_pts[w++] = y->GetPoint(Wrap(a2 + k * s, ny), 0);
    // This step leads from a to b and on, so x's vertices begin at b, or just past it when the
    // edges are equal, and stop before a. With nx = 4, a = 0 and b = 1 they are 2, 3 for equal
    // edges and 1, 2, 3 otherwise.
    const int t = NeighbourStep(b - a);
    const bool mirrored = record->GetParamInt(kJoinSideParam) < 0;
    // If pa2 and pb2 coincide there is no line to reflect across, so the part stays unmirrored.
    const bool canMirror = !PointsCoincide(pa2, pb2);
    for (int k = 0; k < nx - 1 - equal; ++k) {
        Ccmplx p = x->GetPoint(Wrap(b + t * (equal + k), nx), 0) + v;
        // The turn follows the shift because its centre is pa2, where pa now lies. The reflection
        // comes after both, since its axis is y's edge.
        p = p.RotateAbout(pa2, phi);
        if (mirrored && canMirror)
            ReflectPoints(&p, 1, pa2, pb2);
        polygon->m_pts[w++] = p;
    }
    if (placed)
        PlaceOnSegment(polygon, noted);
    polygon->RecalcExtent();
    return obj;
}

// --- Frames --------------------------------------------------------------------------

CMyObj* BuildFrame(int /*kind*/, const Ccmplx* click, int /*keyFlags*/)
{
    const CStagePicks* stage = GetCurrentStagePicks();
    if (stage == nullptr)
        return nullptr;
    CMyObjList picked;
    CVec<int> numbers;
    for (POSITION pos = stage->m_pickList.GetHeadPosition(); pos != nullptr;)
        picked.AddTail(stage->m_pickList.GetNext(pos));
    numbers = stage->m_pickPoints;
    // With an empty pick list the stage's single object stands in, its number lowered by one to
    // count from 0.
    if (picked.IsEmpty() && stage->m_object != nullptr) {
        picked.AddTail(stage->m_object);
        numbers.RemoveAll();
        numbers.Add(stage->m_pointNumber - 1);
    }
    CMyObj* text = nullptr;
    // The first text found takes precedence: the frame then follows that text and ignores the
    // other picks.
    for (POSITION pos = picked.GetHeadPosition(); pos != nullptr && text == nullptr;)
        if (CMyObj* obj = picked.GetNext(pos); obj != nullptr && obj->m_kind == kText)
            text = obj;

    CMyObj* frame = CreateObjectOfKind(kScreenRect, click, 0);
    if (frame == nullptr)
        return nullptr;
    frame->AddToDocument();
    CScheme* scheme = nullptr;
    if (text != nullptr) {
        // A text is joined without parameters, while picked points get pairs of master position
        // and point number. UpdateFrame tells the two cases apart by the parameter count.
        scheme = JoinScheme(text, frame, kFrame, nullptr);
    } else if (!picked.IsEmpty()) {
        CObList distinct;
        CVec<CVnt> params;
        AddListParams(picked, numbers, distinct, params);
        scheme = JoinSchemeMany(distinct, frame, kFrame, &params);
    }
    // This also covers an empty selection, for which no join was tried and scheme is still null.
    if (scheme == nullptr) {
        // A frame of nothing would be left lying at the click.
        TakeOut(frame);
        return nullptr;
    }
    CMyObj* updated = UpdateFrame(frame);
    updated->Update(false);
    return updated;
}

CMyObj* UpdateFrame(CMyObj* obj)
{
    auto* frame = dynamic_cast<CShapeObj*>(obj);
    const CDepData* record = RecordOf(obj);
    if (frame == nullptr || record == nullptr || frame->m_count < 4)
        return obj;
    Ccmplx corners[4];
    bool boxed = false;
    // Two or more parameters mean a box around single points; with fewer, the frame goes around
    // the first master as a whole.
    if (record->m_params.GetCount() >= 2) {
        Ccmplx topLeft;
        Ccmplx bottomRight;
        for (int i = 0; i + 1 < record->m_params.GetCount(); i += 2) {
            Ccmplx p;
            // A point whose master is gone is left out, and the box closes around the remaining
            // ones.
            if (record->GetMasterAtParam(i) == nullptr)
                continue;
            record->GetMasterPoint(&p, i);
            // The first point found sets both corners; starting from default values could stretch
            // the box to a place where no point lies. Points (2, 3) and (5, 1) give a box over x
            // from 2 to 5 and y from 1 to 3.
            if (!boxed) {
                topLeft = bottomRight = p;
                boxed = true;
            }
            ExtendTopLeft(p, topLeft);
            ExtendBottomRight(p, bottomRight);
        }
        if (boxed)
            MakeRectCorners(corners, topLeft, bottomRight);
    } else if (!record->m_masters.IsEmpty()) {
        CMyObj* master = record->m_masters.GetHead();
        const int kind = master != nullptr ? master->m_kind : 0;
        if (IsPointLikeKind(master)) {
            // The master's m_a and m_b are the starting bounds. A circle keeps them, an arc
            // supplies its own, and other figures use their vertices if they have some.
            Ccmplx topLeft = master->m_a;
            Ccmplx bottomRight = master->m_b;
            if (auto* arc = dynamic_cast<CArcObj*>(master)) {
                arc->GetArcBounds(topLeft, bottomRight);
            } else if (kind != kCircle) {
                const Ccmplx* pts = master->GetPoints(0);
                const int n = master->GetPointCount(0);
                if (pts != nullptr && n > 0)
                    PolylineBounds(pts, n, topLeft, bottomRight);
            }
            MakeRectCorners(corners, topLeft, bottomRight);
            boxed = true;
        } else if (auto* rect = dynamic_cast<CScrRect*>(obj)) {
            // FitToText works on the rectangle directly. boxed stays false, so the corners, never
            // filled in this case, are not written over it.
            rect->FitToText(master);
        }
    }
    // Without a box, as when no bound point is left, the frame keeps its present corners.
    if (boxed)
        frame->SetPoints(corners, 4);
    frame->RecalcExtent();
    return obj;
}

// --- Registration --------------------------------------------------------------------

void RegisterPolygonConstructions()
{
    // The list of routines is a macro that takes the binding macro as its argument. The call after
    // it installs IsVariableList as the test for dependants of regular polygons.
    KVL_POLYGON_CONSTRUCTIONS(KVL_BIND_ROUTINE)
    SetRegPolyDependantTest(&IsVariableList);
}
