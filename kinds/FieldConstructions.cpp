/*
 * Builds and updates objects that depend on a transformation read as a vector field or on a
 * function graph. The build routines collect the picked masters, create the result and record its
 * dependency under a kind. The update routines later read the masters back from that record by
 * position, so the master order at building and at updating must agree. A master that does not
 * serve makes an update return the object early, mostly with its last state kept. Numbers and
 * counts come from list objects, with NaN standing for a missing number.
 */
#include "kinds/FieldConstructions.h"

#include <cmath>

#include "core/KindIds.h"
#include "core/Settings.h"
#include "figures/MultiPoly.h"
#include "figures/Point.h"
#include "figures/Poly.h"
#include "figures/ProgramCurve.h"
#include "figures/ProgramCurveHost.h"
#include "figures/Trans.h"
#include "kinds/Fabric.h"
#include "kinds/RecordMasters.h"
#include "kinds/RoutineFrame.h"
#include "kinds/ToolPicks.h"
#include "kinds/UpdateSubject.h"
#include "objects/AutoNames.h"
#include "objects/DepData.h"
#include "objects/DrawingBase.h"
#include "objects/GroupObj.h"
#include "objects/KindRoutineTable.def"
#include "objects/KindRoutines.h"
#include "objects/ObjectLists.h"
#include "objects/Placement.h"
#include "objects/Scheme.h"
#include "platform/Messages.h"
#include "textobjects/MyList.h"

namespace {

// The first value of a number master; NaN without one.
double FieldNumber(const CMyObj* obj)
{
    // The list's own double value is tried first; failing that, the first stored value is read.
    // NaN covers null, an object that is no list and an empty list, so callers test with
    // std::isfinite.
    double v = NAN;
    if (GetListDoubleValue(obj, &v))
        return v;
    const auto* list = dynamic_cast<const CMyList*>(obj);
    return list != nullptr && !list->m_values.IsEmpty() ? list->m_values[0].GetReal() : NAN;
}

bool FieldCount(const CMyObj* obj, int low, int high, int* out) { return ListCountWithin(obj, low, high, out); }

// The x of an abscissa source: a point's x, or a number's value.
bool Abscissa(CMyObj* source, double* x)
{
    if (source == nullptr)
        return false;
    // Lists are told apart by kind; another object gives the x of its first point. A list without
    // a number yields NaN and so false, and *x must not be used then.
    if (source->m_kind == kListObject) {
        *x = FieldNumber(source);
        return std::isfinite(*x);
    }
    *x = source->GetPoint(0, 0).x;
    return std::isfinite(*x);
}

// The cast of a null pointer is null, so callers can pass a master lookup straight in and test
// once.
CProgMulPol* AsCurve(CMyObj* obj) { return dynamic_cast<CProgMulPol*>(obj); }

void DiscardFieldObject(CMyObj* obj)
{
    // An object that a live document holds has to leave through that document, which would
    // otherwise keep a pointer to it; one held by no live document is deleted directly.
    if (obj->m_doc != nullptr && CDrawingBase::IsLiveDocument(obj->m_doc) && obj->m_doc->ContainsObject(obj))
        obj->m_doc->DeleteObject(obj);
    else
        obj->Delete();
}

// Builds the polyline of an equation's solution on the builder's masters
// with the count from the last one.
CMyObj* BuildSolutionPolyline(CFabric& fabric)
{
    // The count is checked before anything is created, so a refused count leaves nothing to take
    // out again.
    int n = 0;
    if (!FieldCount(fabric.GetMaster(fabric.m_masters.GetCount() - 1), 1, kMaxOdeHalfCount, &n))
        return nullptr;
    if (!fabric.CreateObjects({kPoly}))
        return nullptr;
    auto* poly = dynamic_cast<CPoly*>(fabric.GetCreated(0));
    // A half count n gives 2n - 1 points: n = 1 gives a single point, n = 50 gives 99. The count
    // is read back below because the polyline may not have taken the requested size.
    if (poly != nullptr)
        poly->SetPointCount(2 * n - 1);
    if (poly == nullptr || poly->GetPointCount(0) != 2 * n - 1) {
        // Made but never added to the drawing.
        if (CMyObj* made = fabric.GetCreated(0))
            made->Delete();
        // The builder must not keep a pointer to the object just deleted.
        fabric.m_created.RemoveAll();
        return nullptr;
    }
    return fabric.RecordAndFinish(0, 0, true);
}

} // namespace

// --- Vector fields ----------------------------------------------------------------

CMyObj* BuildVectorfield(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(kVectorfield, click != nullptr ? *click : Ccmplx(), keyFlags);
    if (!fabric.CollectMasters(2, 0))
        return nullptr;
    const int m = s_MVectorfield;
    const int n = s_NVectorfield;
    if (m < 2 || n < 2 || m > kMaxVectorfieldSide || n > kMaxVectorfieldSide)
        return nullptr;
    // The creation order fixes the indices used below: the segment group is created object 0, the
    // lists M, N and scale are 1, 2 and 3. With m = 10 and n = 8 the group gets 80 segments.
    if (!fabric.CreateGroupOfKind(kSegment, m * n) || !fabric.CreateObjects({kListObject, kListObject, kListObject}))
        return nullptr;
    fabric.SetResult(0, 0, true);
    if (!fabric.CreateDependence(nullptr))
        return nullptr;
    // The lists M, N and the scale are the record's last three masters.
    const CVnt values[3] = {CVnt(m), CVnt(n), CVnt(s_ScaleVectorfield)};
    const int below[3] = {4, 3, 2};
    for (int i = 0; i < 3; ++i) {
        auto* list = dynamic_cast<CMyList*>(fabric.GetCreated(1 + i));
        if (list == nullptr)
            return nullptr;
        // The lists get their values after the dependency is recorded but before Finish, whose
        // update run reads M, N and the scale back from them.
        list->InitFromValue(values[i]);
        AlignBelowNthListObject(list, below[i]);
    }
    return fabric.Finish(0, true, true);
}

CMyObj* UpdateVectorfield(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    CGroupObj* group = AsGroup(obj);
    // Five masters are expected: field, quadrilateral, M, N and scale, at positions 0 to 4.
    if (record == nullptr || group == nullptr || record->m_masters.GetCount() < 5)
        return obj;
    auto* field = dynamic_cast<CTrans*>(MasterAt(*record, 0));
    CMyObj* quad = MasterAt(*record, 1);
    int m = 0;
    int n = 0;
    const double scale = FieldNumber(MasterAt(*record, 4));
    // Counts below 2 or beyond the bound leave the segments as they are.
    if (field == nullptr || quad == nullptr || !FieldCount(MasterAt(*record, 2), 2, kMaxVectorfieldSide, &m) ||
        !FieldCount(MasterAt(*record, 3), 2, kMaxVectorfieldSide, &n) || !std::isfinite(scale))
        return obj;
    group->UpdateVectorfield(field, quad, m, n, scale);
    ShowSolutions(group, m * n);
    return obj;
}

// Works without the builder: the field is the active transformation, not a pick, and the result
// starts as a clone of the picked object, which the update routine then displaces.
CMyObj* BuildApplyVectorfield(int /*kind*/, const Ccmplx* /*click*/, int /*keyFlags*/)
{
    CTrans* field = GetCurrentTransform();
    const CStagePicks* stage = GetCurrentToolStagePicks(0);
    if (field == nullptr || stage == nullptr || !stage->IsInDocument(field)) {
        MessageBeep(0);
        // A beep alone goes unheard: the tool says which field to activate.
        TellWhichTransformToActivate();
        return nullptr;
    }
    if (stage->m_object == nullptr || !stage->IsInDocument(stage->m_object)) {
        MessageBeep(0);
        return nullptr;
    }
    CMyObj* source = stage->m_object;
    CMyObj* image = source->Clone();
    if (image == nullptr)
        return nullptr;
    CNameDispatcher names(image);
    image->AddToDocument();
    CMyObjList masters;
    // Field first and source last is the order UpdateApplyVectorfield relies on.
    masters.AddTail(field);
    masters.AddTail(source);
    if (JoinSchemeMany(masters, image, kApplyVectorfield, nullptr) == nullptr) {
        // The clone is already in the document here, so a failed recording has to remove it again.
        DiscardFieldObject(image);
        return nullptr;
    }
    // The update may hand back a different object than it was given, so its return value replaces
    // the pointer before further use.
    image = UpdateApplyVectorfield(image);
    image->Update(false);
    return image;
}

CMyObj* UpdateApplyVectorfield(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    auto* field = dynamic_cast<CTrans*>(FirstMaster(record));
    CMyObj* source = LastMaster(record);
    // With a single master in the record, first and last are the same object; the field is then
    // not applied to itself.
    if (field == nullptr || source == nullptr || source == field)
        return obj;
    CMyObj* image = obj;
    // The image is passed by address and may be exchanged by the call, hence the return of image
    // rather than obj.
    if (field->ApplyAsVectorField(source, &image) && image != nullptr)
        image->RecalcExtent();
    return image != nullptr ? image : obj;
}

// --- Differential equations -------------------------------------------------------

CMyObj* BuildODESolution(int kind, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(kind == kODESolution2 ? kODESolution2 : kODESolution, click != nullptr ? *click : Ccmplx(),
                   keyFlags);
    // A multi-pick stage delivers its picks whatever their number, so the count is checked again:
    // field, start object, step and count must be exactly four.
    if (!fabric.CollectMasters(4, 0) || fabric.m_masters.GetCount() != 4)
        return nullptr;
    return BuildSolutionPolyline(fabric);
}

CMyObj* BuildODESolutionOneSecond(CObList& masters)
{
    if (masters.GetCount() != 5)
        return nullptr;
    // The caller supplies the masters instead of the tool's picks, and their order is the one
    // UpdateODESolutionOneSecond reads: field, u0, slope, step, count.
    CFabric fabric(kODESolutionOneSecond, Ccmplx(), 0);
    fabric.AddMasters(masters);
    return BuildSolutionPolyline(fabric);
}

namespace {

// The masters of a first- or second-order solution: the field, the start
// object, the step and the count; false when one of them does not serve.
struct SolutionMasters {
    CPoly* poly = nullptr;
    CTrans* field = nullptr;
    CMyObj* start = nullptr;
    double h = NAN;
    int n = 0;
};

// On false, out may be partly filled and must not be used. On true the pointers are set, h is
// finite and n lies within 1 to kMaxOdeHalfCount.
bool ReadSolutionMasters(CMyObj* obj, SolutionMasters& out)
{
    const CDepData* record = RecordOf(obj);
    out.poly = dynamic_cast<CPoly*>(obj);
    if (record == nullptr || out.poly == nullptr || record->m_masters.GetCount() < 4)
        return false;
    out.field = dynamic_cast<CTrans*>(MasterAt(*record, 0));
    out.start = MasterAt(*record, 1);
    out.h = FieldNumber(MasterAt(*record, 2));
    return out.field != nullptr && out.start != nullptr && std::isfinite(out.h) &&
           FieldCount(MasterAt(*record, 3), 1, kMaxOdeHalfCount, &out.n);
}

} // namespace

CMyObj* UpdateODESolution(CMyObj* obj)
{
    SolutionMasters m;
    if (ReadSolutionMasters(obj, m))
        m.poly->SetODESolution(m.field, m.start->GetPoint(0, 0), m.h, m.n);
    return obj;
}

CMyObj* UpdateODESolution2(CMyObj* obj)
{
    SolutionMasters m;
    // The second-order start needs two points: the initial position and the tip of the initial
    // velocity.
    if (!ReadSolutionMasters(obj, m) || m.start->GetPointCount(0) < 2)
        return obj;
    const Ccmplx p0 = m.start->GetPoint(0, 0);
    // The velocity is passed as a difference: points (1, 2) and (4, 6) give the start (1, 2) and
    // the velocity (3, 4).
    m.poly->SetODESolution2(m.field, p0, m.start->GetPoint(1, 0) - p0, m.h, m.n);
    return obj;
}

CMyObj* UpdateODESolutionOneSecond(CMyObj* obj)
{
    auto [record, poly] = SubjectOf<CPoly>(obj, 5);
    if (poly == nullptr)
        return obj;
    auto* field = dynamic_cast<CTrans*>(MasterAt(*record, 0));
    const double u0 = FieldNumber(MasterAt(*record, 1));
    const double slope = FieldNumber(MasterAt(*record, 2));
    const double h = FieldNumber(MasterAt(*record, 3));
    int n = 0;
    if (field == nullptr || !std::isfinite(u0) || !std::isfinite(slope) || !std::isfinite(h) ||
        !FieldCount(MasterAt(*record, 4), 1, kMaxOdeHalfCount, &n))
        return obj;
    poly->SetODESolutionOneSecond(field, u0, slope, h, n);
    return obj;
}

// --- Function graphs --------------------------------------------------------------

CMyObj* BuildApplyFunction(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    return BuildOneFromMasters(kApplyFunction, kPoint, 2, click, keyFlags);
}

CMyObj* UpdateApplyFunction(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    CProgMulPol* curve = AsCurve(FirstMaster(record));
    double x = 0;
    // A negative interval index means x lies in no definition interval; the point then stays where
    // it was.
    if (curve == nullptr || !Abscissa(LastMaster(record), &x) || curve->FindInterval(x) < 0)
        return obj;
    // Starting from NaN means that an evaluation which writes nothing is caught by the finite test
    // below and does not move the point.
    Ccmplx p(NAN, NAN);
    try {
        curve->EvaluateAt(x, p);
    } catch (...) {
        return obj; // a run-time error of the program: the point stays
    }
    if (IsFinitePoint(p))
        CPointObj::MoveTo(obj, p);
    return obj;
}

CMyObj* BuildDerivative(int kind, const Ccmplx* click, int keyFlags)
{
    const int depKind = kind == kDerivative2 ? kDerivative2 : kDerivative;
    const Ccmplx at = click != nullptr ? *click : Ccmplx();
    CFabric fabric(depKind, at, keyFlags);
    if (!fabric.CollectMasters(2, 0) || !fabric.CreateObjects({kListObject}))
        return nullptr;
    fabric.SetResult(0, 0, true);
    if (!fabric.CreateDependence(nullptr))
        return nullptr;
    // The update routine is held back here because the list has neither its kinds nor its text
    // yet; RunUpdateFunction runs it below, once they are set.
    auto* list = dynamic_cast<CMyList*>(fabric.Finish(0, false, false));
    if (list == nullptr)
        return nullptr;
    list->m_listKind = kVariable;
    list->m_valueKind = depKind;
    list->m_anchor = at;
    list->InitAngleOrLength(FALSE);
    list->m_text = CString(depKind == kDerivative ? "df/dx = " : "d^2f/dx^2 = ");
    RunUpdateFunction(depKind, list);
    // The box is fitted after the update, when the value is in the list as well as the prefix.
    list->FitBoxToText();
    AlignBelowNthListObject(list, 2);
    return list;
}

namespace {

// The master order is the reverse of the applied function's: the abscissa source comes first and
// the curve last.
CMyObj* UpdateDerivativeOfOrder(CMyObj* obj, bool second)
{
    const CDepData* record = RecordOf(obj);
    auto* list = dynamic_cast<CMyList*>(obj);
    CProgMulPol* curve = AsCurve(LastMaster(record));
    double x = 0;
    if (list == nullptr || curve == nullptr || !Abscissa(FirstMaster(record), &x))
        return obj;
    // Outside every definition interval there is no derivative: the list
    // is hidden with its last value.
    if (!ShowIfExists(obj, curve->FindInterval(x) >= 0))
        return obj;
    double value = NAN;
    try {
        if (second)
            curve->SecondDerivativeAt(Ccmplx(x, 0), value);
        else
            curve->DerivativeAt(Ccmplx(x, 0), value);
    } catch (...) {
        // A run-time error of the program counts as no derivative, so the list is hidden just as
        // for a non-finite result.
        value = NAN;
    }
    if (ShowIfExists(obj, std::isfinite(value)))
        list->SetValue(value);
    return obj;
}

} // namespace

CMyObj* UpdateDerivative(CMyObj* obj) { return UpdateDerivativeOfOrder(obj, false); }
CMyObj* UpdateDerivative2(CMyObj* obj) { return UpdateDerivativeOfOrder(obj, true); }

CMyObj* BuildMeanValue(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    return BuildOneFromMasters(kMeanValue, kPoint, 3, click, keyFlags);
}

CMyObj* UpdateMeanValue(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    // The curve is the middle one of three masters; the first and the last are handed on as the
    // two other arguments.
    CProgMulPol* curve = record != nullptr ? AsCurve(MasterAt(*record, 1)) : nullptr;
    if (curve == nullptr)
        return obj;
    try {
        curve->MoveToMeanValuePoint(FirstMaster(record), LastMaster(record), obj);
    } catch (...) {
    }
    return obj;
}

CMyObj* BuildFunctionAffine(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    return BuildOneFromMasters(kFunctionAffine, kMultiPolygon, 2, click, keyFlags);
}

CMyObj* UpdateFunctionAffine(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    auto* image = dynamic_cast<CMultiPoly*>(obj);
    auto* source = dynamic_cast<CMultiPoly*>(FirstMaster(record));
    CMyObj* frame = LastMaster(record);
    // The frame must have at least three points, or the image keeps its shape.
    if (image == nullptr || source == nullptr || frame == nullptr || frame->GetPointCount(0) < 3)
        return obj;
    image->AffineImageOf(*source, frame);
    image->RecalcExtent();
    return obj;
}

CMyObj* BuildCompoEnd(int /*kind*/, const Ccmplx* click, int keyFlags)
{
    const Ccmplx at = click != nullptr ? *click : Ccmplx();
    CFabric fabric(kCompoEnd, at, keyFlags);
    if (!fabric.CollectMasters(1, 0))
        return nullptr;
    auto* curve = dynamic_cast<CMultiPoly*>(fabric.GetMaster(0));
    if (curve == nullptr || !fabric.CreateObjects({kPoint}))
        return nullptr;
    const CStagePicks* stage = GetCurrentStagePicks();
    // Parameter 0 is the index of the component hit, measured at the stage's mouse position, or at
    // the click when there is no current stage.
    fabric.AddParam(CVnt(curve->HitCompo(stage != nullptr ? stage->GetMouseWorld() : at)));
    // Only the presence of this second parameter counts: UpdateCompoEnd takes the component's last
    // point with it and the first point without it.
    if ((keyFlags & 8) != 0)
        fabric.AddParam(CVnt(1));
    return fabric.RecordAndFinish(0, 0, true);
}

CMyObj* UpdateCompoEnd(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    auto* curve = dynamic_cast<CMultiPoly*>(FirstMaster(record));
    if (curve == nullptr || record->m_params.IsEmpty())
        return obj;
    const int c = record->GetParamInt(0);
    // The index was stored at building, and the curve may have fewer components by now.
    if (c < 0 || c >= curve->GetCompoCount())
        return obj;
    int count = 0;
    int closed = 0;
    const Ccmplx* pts = curve->GetCompoPoints(c, &count, &closed);
    if (pts == nullptr || count < 1)
        return obj;
    const Ccmplx end = record->m_params.GetCount() > 1 ? pts[count - 1] : pts[0];
    if (IsFinitePoint(end))
        CPointObj::MoveTo(obj, end);
    return obj;
}

CMyObj* UpdateFunctionPara(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    CProgMulPol* curve = AsCurve(obj);
    auto* map = dynamic_cast<CTranScript*>(obj);
    CProgram* program = obj != nullptr ? obj->GetProgram() : nullptr;
    ProgramCurveHost* host = GetProgramCurveHost();
    if (record == nullptr || (curve == nullptr && map == nullptr) || program == nullptr || host == nullptr)
        return obj;
    int i = 0;
    for (CMyObj* master : ObjectListToVector(record->m_masters)) {
        // Master i feeds global i. A master without a finite number leaves its global alone but
        // still uses up its index: values 3, none, 7 set globals 0 and 2.
        const double v = FieldNumber(master);
        if (std::isfinite(v)) {
            if (curve != nullptr)
                curve->SetGlobalValue(i, CVnt(v));
            else
                host->SetGlobal(program, i, CVnt(v));
        }
        ++i;
    }
    // A second pass, so that each argument is evaluated with the new globals already in place. The
    // first one that throws ends the loop, and the later ones are not evaluated.
    if (curve != nullptr) {
        try {
            for (int g = 0; g < i; ++g)
                curve->EvaluateArguments(g);
        } catch (...) {
            // Arguments that cannot be computed keep their values.
        }
    }
    // Values the program derives from its globals follow them; a map reads
    // them at its next point, a curve when it is sampled again.
    host->RunSelected(program);
    if (curve != nullptr) {
        // Resampling comes after RunSelected so that the new points use the derived values too.
        curve->Resample();
        curve->CopyGlobals();
    }
    return obj;
}

CMyObj* DragCurve(CMyObj* obj, int /*pointIndex*/, const Ccmplx* /*mouse*/, int /*keyFlags*/, int /*component*/)
{
    // Mouse and point index are ignored, since the curve's points follow from its program; an
    // object of another type is returned untouched.
    if (CProgMulPol* curve = AsCurve(obj))
        curve->Resample();
    return obj;
}

void RegisterFieldConstructions() { KVL_FIELD_CONSTRUCTIONS(KVL_BIND_ROUTINE) }
