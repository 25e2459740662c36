/*
 * Binds an object that a stage's release has just built to whatever its press and release snapped
 * to. BindStageEnds checks the snap records against the document's live objects, gathers them with
 * the tool's state in one Binding and passes that through three steps: the polyline merge, the
 * rebinding of a point already in a scheme, and the rule for the object's kind. Either of the
 * first two may settle the matter and stop the run. Objects with several defining points also read
 * the snaps of the tool's other stages.
 */
#include "view/EndBinding.h"

#include "core/KindIds.h"
#include "core/Vnt.h"
#include "document/KorvalineDoc.h"
#include "figures/Poly.h"
#include "objects/DepData.h"
#include "objects/KindRoutines.h"
#include "objects/Scheme.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"
#include "view/KorvalineView.h"
#include "view/MyTool.h"
#include "view/Snapping.h"

namespace {

// The tools that make circles: by centre and point, and through three points.
constexpr int kCircleCommand = 3942;
constexpr int kThreePointCircleCommand = 3703;
// The arc of the kinds table without a name of its own.
constexpr int kArcOfThreePoints = 262;

// press and release refer to locals of BindStageEnds, so a Binding must not be kept beyond that
// call.
struct Binding {
    CToolStage& stage;
    CMyObj* obj;
    int a;
    const SnapRecord& press;
    const SnapRecord& release;
    int toolKind;
    int toolIndex;
    int command;
    int releaseFlags; // the key flags of the release, whatever snapped
};

// Gives 0 both for an object outside any scheme and for one its scheme has no record of, so
// callers can compare kinds without a null check.
int DependencyKind(const CMyObj* obj)
{
    const CDepData* record = obj->m_scheme != nullptr ? obj->m_scheme->GetRecord(obj) : nullptr;
    return record != nullptr ? record->m_depKind : 0;
}

CVec<CVnt> Params(std::initializer_list<int> values)
{
    CVec<CVnt> params;
    for (int value : values)
        params.Add(CVnt(value));
    return params;
}

void RunOwnUpdate(CMyObj* obj, int kind)
{
    if (const UpdateFunction update = LookupUpdateFunction(kind))
        update(obj);
}

// A segment drawn from an end of a free polyline: the polyline takes it.
bool MergeIntoPolyline(Binding& b)
{
    // Only a free segment can be merged; one already in a scheme goes on to the later steps.
    if (b.obj->m_scheme != nullptr || b.obj->m_kind != kSegment)
        return false;
    SegmentSnaps snaps;
    snaps.segment = b.obj;
    snaps.object[0] = b.press.object;
    snaps.object[1] = b.release.object;
    snaps.vertex[0] = b.press.vertex;
    snaps.vertex[1] = b.release.vertex;
    CMyObj* result = JoinDrawnSegment(b.obj, snaps);
    if (result == nullptr)
        return false;
    // The joined result replaces the segment as the stage's object. The caller returns at once and
    // does not use b.obj again.
    b.stage.SetStageObject(result);
    return true;
}

// A point that its construction already holds is rebound to the vertex it
// was released on; true when that settles its binding.
bool RebindPoint(Binding& b)
{
    const int depKind = DependencyKind(b.obj);
    // These two kinds count as settled as they are: returning true keeps BindByKind from adding a
    // second binding.
    if (depKind == kIntersection || depKind == kPointOn)
        return true;
    if (b.obj->m_kind != kPoint)
        return false;
    bool handled = false;
    if (b.release.vertex >= 0 && b.release.object != nullptr) {
        BindPointMatchMerge(b.release.object, b.release.vertex, b.obj);
        handled = true;
    }
    // With these two tools the press belongs to another point than the released one: the second
    // master of the object's first dependant. A missing dependant or master leaves the press
    // unbound.
    if ((b.toolKind == kTangent2Pts || b.toolKind == kOrthogonal2Pts) && b.press.vertex >= 0 &&
        b.press.object != nullptr && b.obj->m_scheme != nullptr) {
        CMyObj* dependant = b.obj->m_scheme->GetDependentAt(b.obj, 0);
        CMyObj* second = dependant != nullptr ? b.obj->m_scheme->GetMasterAt(dependant, 1) : nullptr;
        if (second != nullptr) {
            BindPointMatchMerge(b.press.object, b.press.vertex, second);
            handled = true;
        }
    }
    return handled;
}

// Passes on the dependency kind the object already has, so one rule serves both straight lines and
// arc lines. Only the release counts; a release on vertex 2 gives the parameters {2}.
void OrthogonalRule(Binding& b)
{
    const int depKind = DependencyKind(b.obj);
    if ((depKind != kOrthogonal && depKind != kArcYOrtho) || b.release.vertex < 0 || b.release.object == nullptr)
        return;
    CVec<CVnt> params = Params({b.release.vertex});
    JoinScheme(b.release.object, b.obj, depKind, &params);
}

// Mirrors OrthogonalRule but takes the press, and does not ask for an earlier dependency of the
// object.
void ParallelRule(Binding& b)
{
    if (b.press.vertex < 0 || b.press.object == nullptr)
        return;
    CVec<CVnt> params = Params({b.press.vertex});
    JoinScheme(b.press.object, b.obj, kParallel, &params);
}

// The circle on the diameter between the two snapped vertices.
void DiameterRule(Binding& b)
{
    if (b.press.vertex < 0 || b.release.vertex < 0 || b.press.object == nullptr || b.release.object == nullptr)
        return;
    CObList masters;
    masters.AddTail(b.release.object);
    // An object that supplies both vertices is entered as a master once, while the parameters
    // still name both, release first: release on vertex 2 and press on vertex 0 of one triangle
    // give one master and {2, 0}. ThreePointRule relies on this order.
    if (b.press.object != b.release.object)
        masters.AddTail(b.press.object);
    CVec<CVnt> params = Params({b.release.vertex, b.press.vertex});
    JoinSchemeMany(masters, b.obj, kDiameterMatch, &params);
}

// The second stage of the three-point circle: the diameter circle of the
// first stage passes through the vertex released on as well.
void ThreePointRule(Binding& b)
{
    CMyObj* third = b.release.object;
    CScheme* scheme = b.obj->m_scheme;
    if (b.release.vertex < 0 || third == nullptr || scheme == nullptr)
        return;
    // Without the diameter record of the first stage there is nothing to extend, as when that
    // stage did not snap to a vertex at both ends.
    CDepData* record = scheme->GetRecord(b.obj);
    if (record == nullptr || record->m_depKind != kDiameterMatch)
        return;
    // Objects of two different schemes are not joined: the user gets a message and the circle
    // stays a diameter circle.
    if (third->m_scheme != nullptr && third->m_scheme != scheme) {
        MessageBoxString(kEndOtherSchemeText);
        return;
    }
    if (third->m_scheme == nullptr && scheme->AddBaseMember(third) == nullptr)
        return;
    // The old parameters and the number of masters must be read before AddMaster and SetParams
    // change the record.
    const int oldFirst = record->GetParamInt(0);
    const int oldSecond = record->GetParamInt(1);
    const bool hadTwoMasters = record->m_masters.GetCount() == 2;
    record->AddMaster(third);
    // The position is searched for rather than taken to be the last, so it also holds when third
    // was a master before.
    int position = 0;
    for (POSITION pos = record->m_masters.GetHeadPosition(); pos != nullptr; ++position) {
        if (record->m_masters.GetNext(pos) == third)
            break;
    }
    record->m_depKind = k3PointsCircle;
    // Three pairs of master position and vertex. Old parameters {2, 0} with a single master, and a
    // release on vertex 1 of an object found at position 1, become {0, 2, 0, 0, 1, 1}; with two
    // old masters the third number would be 1.
    record->SetParams(Params({0, oldFirst, hadTwoMasters ? 1 : 0, oldSecond, position, b.release.vertex}));
    if (CDepData* thirdRecord = scheme->GetRecord(third))
        thirdRecord->AddDependent(b.obj);
    // The circle has to lie one level above its highest master, the new one included: masters at
    // levels 0 and 2 give 3.
    scheme->RaiseLevels(b.obj, scheme->MaxLevel(record->m_masters) + 1);
}

// Point a of the stage object from stage 0's press and release, and point
// a + 1 + i from the release of stage i, for the first n - 1 stages.
void BindFromStages(Binding& b, int n, int a)
{
    CMyTool* tool = b.stage.m_tool;
    CToolStage* first = tool != nullptr ? tool->GetStage(0) : nullptr;
    if (first == nullptr)
        return;
    // Earlier stages snapped before the objects of this release were built:
    // what they snapped to may be gone.
    const CObList& objects = b.stage.m_doc->m_objects;
    BindPointToVertex(first->m_snaps[0].LiveIn(objects), b.obj, a);
    BindPointToVertex(first->m_snaps[1].LiveIn(objects), b.obj, a + 1);
    // With n = 3 and a = 0 the loop runs once and binds point 2 from stage 1, after points 0 and 1
    // from stage 0. With n = 2 it does not run.
    for (int i = 1; i <= n - 2; ++i) {
        if (CToolStage* stage = tool->GetStage(i))
            BindPointToVertex(stage->m_snaps[1].LiveIn(objects), b.obj, a + 1 + i);
    }
}

// The object's kind picks the rule first; for lines, circles and arc lines the tool and its stage,
// counted from 0, then decide between variants.
void BindByKind(Binding& b)
{
    const bool secondStage = b.toolIndex == 1;
    switch (b.obj->m_kind) {
    case kPoint:
    case kPen:
        BindReleaseOnly(b.press, b.release, b.obj, b.a);
        // Runs only if the point is in a scheme after binding, with the update of the dependency
        // it has by then.
        if (b.obj->m_scheme != nullptr)
            RunOwnUpdate(b.obj, DependencyKind(b.obj));
        break;
    case kSegment:
    case kHalfLine:
    case kLine:
        if (b.toolKind == kOrthogonal && secondStage)
            OrthogonalRule(b);
        else if (b.toolKind == kParallel && secondStage)
            ParallelRule(b);
        else
            BindPressAndRelease(b.press, b.release, b.obj, b.a);
        break;
    case kAngle:
    case kTriangle:
    case kIsoTrapezium:
    case kParallelogram:
    case kArc:
    case kArcOfThreePoints:
    case kArcAngle:
    case kArcYNext:
    case kArcViewing:
        BindFromStages(b, 3, 0);
        break;
    case kFixAngle:
        BindFixedAngleEnds(b.press, b.release, b.obj, b.a);
        break;
    case kOrTriangle:
    case kIsTriangle:
    case kRect:
    case kArcFixed:
        BindFromStages(b, 2, 0);
        break;
    case kRhombus:
        BindFromStages(b, 2, 0);
        // Only a rhombus in a scheme is updated, first by itself and then by the function of its
        // kind, which may return null.
        if (b.obj->m_scheme != nullptr) {
            b.obj->Update(false);
            if (const UpdateFunction update = LookupUpdateFunction(kRhombus)) {
                if (CMyObj* result = update(b.obj))
                    result->Update(false);
            }
        }
        break;
    case kScreenRect:
        // The press gives point 0 and the release point 2; the points between them get no match.
        BindPointToVertex(b.press, b.obj, 0);
        BindPointToVertex(b.release, b.obj, 2);
        break;
    case kCircle:
        // Ctrl is read from the release, so it must be held at that moment. The three-point tool
        // makes a diameter circle at stage 0, which ThreePointRule extends at stage 1.
        if (b.command == kCircleCommand && (b.releaseFlags & kMouseCtrl) != 0)
            DiameterRule(b);
        else if (b.command == kThreePointCircleCommand && b.toolIndex == 0)
            DiameterRule(b);
        else if (b.command == kThreePointCircleCommand && secondStage)
            ThreePointRule(b);
        else
            BindPressAndRelease(b.press, b.release, b.obj, b.a);
        break;
    case kArcYLine:
    case kArcYSegment:
    case kArcYHalfLine:
        // Outside the orthogonal tool's second stage the snapped points start at different
        // numbers: 4 and 5 for kArcYLine, 1 and 2 for kArcYSegment.
        if (b.toolKind == kArcYOrtho && secondStage)
            OrthogonalRule(b);
        else if (b.obj->m_kind == kArcYLine)
            BindFromStages(b, 2, 4);
        else if (b.obj->m_kind == kArcYSegment)
            BindFromStages(b, 2, 1);
        else
            BindArcEnds(b.press, b.release, b.obj);
        break;
    case kText:
        break;
    default:
        BindPressAndRelease(b.press, b.release, b.obj, b.a);
        break;
    }
}

} // namespace

void BindStageEnds(CToolStage& stage, UINT flags)
{
    CMyObj* obj = stage.GetLiveObject();
    // Written before the null test, so a null object also replaces what the record held.
    stage.m_snaps[2].Set(obj, stage.m_point, static_cast<int>(flags), 0);
    if (obj == nullptr)
        return;
    CMyTool* tool = stage.m_tool;
    const SnapRecord press = stage.m_snaps[0].LiveIn(stage.m_doc->m_objects);
    const SnapRecord release = stage.m_snaps[1].LiveIn(stage.m_doc->m_objects);
    Binding b{stage,
              obj,
              stage.m_point,
              press,
              release,
              tool != nullptr ? tool->m_kind : 0,
              tool != nullptr ? tool->m_currentStage : 0,
              tool != nullptr ? tool->m_command : 0,
              static_cast<int>(flags)};
    if (MergeIntoPolyline(b))
        return;
    if (obj->m_scheme != nullptr && RebindPoint(b))
        return;
    BindByKind(b);
}
