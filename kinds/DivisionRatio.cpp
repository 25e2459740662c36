/*
 * Cuts sides, lines and circles into equal parts and places points by ratio, by harmonic division
 * or as Cevian groups. Builders read the picks and the held keys once and store the outcome as
 * parameters of the dependence record; updates work from that record alone, so later key presses
 * do not change an existing object. What a parameter means depends on the kind and number of the
 * masters, so each builder and its update have to change together. A single point without a finite
 * position is handed to PlacePointIfExists as not existing.
 */
#include "kinds/DivisionRatio.h"

#include <cmath>
#include <utility>

#include "core/KindIds.h"
#include "core/Settings.h"
#include "core/SmallUtilities.h"
#include "core/Tolerance.h"
#include "figures/Point.h"
#include "kinds/Fabric.h"
#include "kinds/FreePlace.h"
#include "kinds/GroupMemberWrites.h"
#include "kinds/LineConstructions.h"
#include "kinds/RoutineFrame.h"
#include "kinds/ToolPicks.h"
#include "kinds/TransformConstructions.h"
#include "objects/DepData.h"
#include "objects/GroupObj.h"
#include "objects/KindRoutineTable.def"
#include "objects/KindRoutines.h"
#include "objects/KindTests.h"
#include "objects/ObjectLists.h"
#include "platform/KeyState.h"
#include "textobjects/MyList.h"
#include "textobjects/TextObj.h"
#include "kinds/RecordMasters.h"

namespace {

constexpr double kGoldenRatio = 0.6180339887498949;

bool Held(int n) { return IsKeyHeld(FunctionKeyCode(n)); }





// NaN stands for a point that cannot be read. It runs through the callers' arithmetic and fails
// their finite tests.
Ccmplx FirstPoint(CMyObj* obj) { return obj != nullptr && obj->GetPointCount(0) > 0 ? obj->GetPoint(0, 0) : Ccmplx(NAN, NAN); }

// P - A = r (P - B); none for r = 1.
bool DivisionPoint(const Ccmplx& a, const Ccmplx& b, double r, Ccmplx& out)
{
    // Solved for P this is (A - rB)/(1 - r), which has no value at r = 1. For A = 0, B = 3 and r =
    // -2 the point is 6/3 = 2, between A and B; a positive r puts it outside.
    if (!std::isfinite(r) || IsZero(r - 1.0))
        return false;
    out = a.DivisionPoint(b, r);
    return IsFinitePoint(out);
}

// --- Equal parts --------------------------------------------------------------------

struct DivideContext {
    Ccmplx click;
    int keyFlags;
    int count;
    int reverse; // the first parameter of a line or ray; -1 for sides
};

// Makes one group with a fabric of its own on each call. A count below 1 makes nothing, as for a
// segment cut into one part.
CMyObj* DivideOneSide(void* context, int side, int /*data*/)
{
    const auto* c = static_cast<const DivideContext*>(context);
    CFabric fabric(kDivideSeg, c->click, c->keyFlags);
    if (c->count < 1 || !fabric.CollectMasters(1, 0) || !fabric.CreateGroupOfKind(kPoint, c->count))
        return nullptr;
    // Parameter 0 is a direction flag for a line or ray and a side index for other carriers.
    // UpdateDivideSeg tells them apart by the carrier's kind, so it must treat the same kinds as
    // lines as BuildDivideSeg does.
    fabric.AddParam(CVnt(c->reverse >= 0 ? c->reverse : side));
    fabric.AddParam(CVnt(c->count));
    return fabric.RecordAndFinish(0, 0, true);
}

// --- Ratio points -------------------------------------------------------------------

struct RatioContext {
    Ccmplx click;
    int keyFlags;
    // Position along the side: 0 is its first end, 1 its second.
    double t;
    CMyObj* object; // the side's object when there are no tool stages
};

CMyObj* RatioOnOneSide(void* context, int side, int /*data*/)
{
    const auto* c = static_cast<const RatioContext*>(context);
    CFabric fabric(kRatio, c->click, c->keyFlags);
    // The given object becomes the only master. UpdateRatio takes a count of one as the sign that
    // the ends are a side and that the ratio is parameter 1.
    if (c->object != nullptr)
        fabric.m_masters.Add(c->object);
    else if (!fabric.CollectMasters(1, 0))
        return nullptr;
    if (!fabric.CreateObjects({kPoint}))
        return nullptr;
    fabric.AddParam(CVnt(side));
    fabric.AddParam(CVnt(c->t));
    return fabric.RecordAndFinish(0, 0, true);
}

// A throwaway fabric reads the side index of the pick; without a pick the side is 0.
int PickedSide()
{
    CFabric probe(kRatio, Ccmplx(), 0);
    if (!probe.CollectMasters(1, 0) || probe.m_pointIndex.IsEmpty())
        return 0;
    return probe.m_pointIndex[0];
}

CMyObj* PickedObject(int i)
{
    const CStagePicks* stage = GetCurrentToolStagePicks(i);
    return stage != nullptr ? stage->m_object : nullptr;
}

// The two points of a harmonic pair on line AB harmonic to {A, B} and
// {C, D}; false when c + d - 1 vanishes (no finite pair).
bool CommonHarmonic(const Ccmplx& a, const Ccmplx& b, const Ccmplx& c, const Ccmplx& d, Ccmplx out[2])
{
    const Ccmplx ab = b - a;
    const double length2 = Dot(ab, ab);
    if (IsBelowEps(length2))
        return false;
    // C and D enter by their projections on AB, measured with A at 0 and B at 1.
    const double pc = Dot(c - a, ab) / length2, pd = Dot(d - a, ab) / length2;
    if (IsZero(pc + pd - 1.0))
        return false;
    // Positions x and y harmonic to 0 and 1 satisfy xy = (x + y)/2, so half their sum and their
    // product are both l, and the pair is l ± √(l² - l). For C at 2 and D at 3, l = 6/4 = 1.5 and
    // the pair lies at about 2.37 and 0.63.
    const double l = pc * pd / (pc + pd - 1.0);
    const double disc = l * l - l;
    if (disc >= 0) {
        const double root = std::sqrt(disc);
        out[0] = a + (l + root) * ab;
        out[1] = a + (l - root) * ab;
    } else {
        // The solutions are complex when the pairs AB and CD separate each other, and are drawn
        // off the line, at equal distances on both sides of position l. For C at 0.5 and D at 2, l
        // = 2/3 and q is √(2/9), about 0.47 lengths of AB.
        const double q = std::sqrt(-disc);
        const Ccmplx across = Ccmplx(0, 1) * ab;
        out[0] = a + l * ab + q * across;
        out[1] = a + l * ab - q * across;
    }
    return IsFinitePoint(out[0]) && IsFinitePoint(out[1]);
}

} // namespace

double RatioParameterFromKeys(int keyFlags)
{
    double t = s_sideDivisionRatio.m_value;
    // One preset at most replaces the stored ratio, the first match winning. The later changes
    // build on each other in this order: keys 5 and 4 with Shift give 2, then -2, then 3, and key
    // 6 on top gives 3/2.
    if (Held(2))
        t = 0.5;
    else if (Held(3))
        t = kGoldenRatio;
    else if (Held(5))
        t = 2.0;
    else if (Held(7))
        t = -1.0;
    if ((keyFlags & kShiftFlag) != 0)
        t = -t;
    if (Held(4))
        t = 1.0 - t;
    // Converts a division ratio (P - A)/(P - B) into the parameter: -2 gives 2/3, two thirds of
    // the way to B. At t = 1 the quotient is infinite, and UpdateRatio then reports no point.
    if (Held(6))
        t = t / (t - 1.0);
    return t;
}

CMyObj* BuildDivideSeg(int, const Ccmplx* click, int keyFlags)
{
    CFabric probe(kDivideSeg, Ccmplx(), 0);
    if (!probe.CollectMasters(1, 0))
        return nullptr;
    CMyObj* master = probe.GetMaster(0);
    int n = s_sideDivisionParts;
    PickCountByFunctionKey(&IsKeyHeld, n, s_sideDivisionParts);
    DivideContext context{click != nullptr ? *click : Ccmplx(), keyFlags, 0, -1};
    int side = probe.m_pointIndex.IsEmpty() ? 0 : probe.m_pointIndex[0];
    if (master->m_kind == kHalfLine || master->m_kind == kLine) {
        // On a line or ray n steps laid end to end need n + 1 points, the start included.
        context.count = n + 1;
        context.reverse = (keyFlags & kCtrlFlag) != 0 ? 1 : 0;
        return DivideOneSide(&context, side, 0);
    }
    // A closed circle cut in n parts needs n points, an open side n - 1 inner ones: 4 and 3 for n
    // = 4.
    context.count = master->m_kind == kCircle ? n : n - 1;
    return BuildOverPolygonSides(&DivideOneSide, master, &context, side, 0);
}

CMyObj* UpdateDivideSeg(CMyObj* obj)
{
    CGroupObj* group = AsGroup(obj);
    const CDepData* record = RecordOf(obj);
    CMyObj* carrier = FirstMaster(record);
    if (group == nullptr || carrier == nullptr)
        return obj;
    const int first = record->GetParamInt(0);
    if ((carrier->m_kind == kLine || carrier->m_kind == kHalfLine) && carrier->GetPointCount(0) >= 2) {
        const Ccmplx a = carrier->GetPoint(0, 0);
        // One step is the distance between the carrier's two defining points. With these at 0 and
        // 2, four members lie at 0, 2, 4 and 6, or at 0, -2, -4 and -6 when reversed.
        const Ccmplx step = (first != 0 ? -1.0 : 1.0) * (carrier->GetPoint(1, 0) - a);
        int k = 0;
        for (CMyObj* member : ObjectListToVector(group->m_members))
            MoveMemberTo(member, a + static_cast<double>(k++) * step);
        return obj;
    }
    group->UpdateDivideSeg(carrier, first);
    return obj;
}

CMyObj* BuildRatio(int, const Ccmplx* click, int keyFlags)
{
    RatioContext context{click != nullptr ? *click : Ccmplx(), keyFlags, RatioParameterFromKeys(keyFlags), nullptr};
    return BuildOverPolygonSides(&RatioOnOneSide, PickedObject(0), &context, PickedSide(), 0);
}

CMyObj* BuildRatioOnSide(CMyObj* object, int side, const Ccmplx& click)
{
    if (object == nullptr)
        return nullptr;
    // The caller counts sides from 1, the record from 0. No modifier flags are passed, but held
    // function keys still change the ratio.
    RatioContext context{click, 0, RatioParameterFromKeys(0), object};
    return BuildOverPolygonSides(&RatioOnOneSide, object, &context, side - 1, 0);
}

CMyObj* BuildMiddleOfSide(CMyObj* object, int side, const Ccmplx& click)
{
    if (object == nullptr)
        return nullptr;
    RatioContext context{click, 0, 0.5, object};
    // Calls the side routine directly, so a polygon gets one midpoint on the given side, and no
    // key affects the ratio.
    return RatioOnOneSide(&context, side - 1, 0);
}

CMyObj* BuildRatioTwoPoints(int, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(kRatio, click != nullptr ? *click : Ccmplx(), keyFlags);
    if (!fabric.CollectMasters(2, 0) || fabric.m_masters.GetCount() != 2 || !fabric.CreateObjects({kPoint}))
        return nullptr;
    fabric.AddParam(CVnt(RatioParameterFromKeys(keyFlags)));
    return fabric.RecordAndFinish(0, 0, true);
}

CMyObj* UpdateRatio(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    if (record == nullptr || record->m_masters.IsEmpty())
        return obj;
    Ccmplx a, b;
    double t = NAN;
    // One master means a side of it, with the parameters side and ratio. Otherwise the first and
    // last masters are the ends and the ratio is parameter 0. A ratio that is not recorded stays
    // NaN and fails the finite test below.
    if (record->m_masters.GetCount() == 1) {
        Ccmplx side[2];
        if (!record->GetFirstMasterSide(0, side) || record->m_params.GetCount() < 2)
            return PlacePointIfExists(obj, false, Ccmplx());
        a = side[0];
        b = side[1];
        t = record->m_params[1].GetReal();
    } else {
        a = FirstPoint(FirstMaster(record));
        b = FirstPoint(LastMaster(record));
        t = record->m_params.GetCount() > 0 ? record->m_params[0].GetReal() : NAN;
    }
    const Ccmplx p = a + t * (b - a);
    return PlacePointIfExists(obj, std::isfinite(t) && IsFinitePoint(p), p);
}

CMyObj* BuildRatio1(int, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(kRatio1, click != nullptr ? *click : Ccmplx(), keyFlags);
    if (!fabric.CollectMasters(2, 0) || fabric.m_masters.GetCount() < 2 || !fabric.CreateObjects({kPoint}))
        return nullptr;
    // A number and one other master mean that the ends are a side of that master, and the stored
    // indices find the side again. With a number and two points the masters are enough.
    if (fabric.m_masters.GetCount() == 2)
        fabric.AddPointIndexParams();
    return fabric.RecordAndFinish(0, 0, true);
}

CMyObj* UpdateRatio1(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    if (record == nullptr || record->m_masters.GetCount() < 2)
        return obj;
    const double r = ValueOfObject(FirstMaster(record));
    Ccmplx ab[2];
    if (record->m_masters.GetCount() == 2) {
        if (!record->GetLastMasterSide(1, ab))
            return PlacePointIfExists(obj, false, Ccmplx());
    } else {
        ab[0] = FirstPoint(GetObjectAt(record->m_masters, 1));
        ab[1] = FirstPoint(GetObjectAt(record->m_masters, 2));
    }
    Ccmplx p;
    const bool exists = DivisionPoint(ab[0], ab[1], r, p);
    return PlacePointIfExists(obj, exists, p);
}

CMyObj* BuildRatio2(int, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(kRatio2, click != nullptr ? *click : Ccmplx(), keyFlags);
    if (!fabric.CollectMasters(3, 0) || fabric.m_masters.GetCount() != 3 || !fabric.CreateObjects({kPoint}))
        return nullptr;
    // Writes parameters 0 to 5, two for each master, which is why the updates address the masters
    // as 0, 2 and 4. The two signs follow as 6 and 7.
    fabric.AddMasterParams();
    fabric.AddParam(CVnt((keyFlags & kShiftFlag) != 0 ? -1 : 1));
    fabric.AddParam(CVnt(Held(2) ? -1 : 1));
    fabric.SetResult(0, 0, true);
    if (!fabric.CreateDependence(nullptr))
        return nullptr;
    return fabric.Finish(2, true, true);
}

CMyObj* UpdateRatio2(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    if (record == nullptr || record->m_params.GetCount() < 8)
        return obj;
    const double a = record->GetMasterSideLength(0), b = record->GetMasterSideLength(2);
    Ccmplx sc[2];
    if (IsBelowEps(b) || !record->GetMasterSide(4, sc))
        return PlacePointIfExists(obj, false, Ccmplx());
    if (record->GetParamInt(7) < 0)
        std::swap(sc[0], sc[1]);
    Ccmplx p;
    // The minus sign makes inner division the default: lengths 2 and 1 on a side from 0 to 3 give
    // r = -2 and the point 2. With Shift held at build time r is 2 and the point is 6; equal
    // lengths then give r = 1 and no point.
    const bool exists = DivisionPoint(sc[0], sc[1], -record->GetParamInt(6) * a / b, p);
    return PlacePointIfExists(obj, exists, p);
}

CMyObj* BuildRatio3(int, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(kRatio3, click != nullptr ? *click : Ccmplx(), keyFlags);
    if (!fabric.CollectMasters(3, 0) || !fabric.CreateObjects({kListObject}))
        return nullptr;
    fabric.AddMasterParams();
    CMyObj* made = fabric.RecordAndFinish(0, 0, true);
    auto* list = dynamic_cast<CMyList*>(made);
    if (list == nullptr)
        return made;
    CString labels[3];
    for (int i = 0; i < 3; ++i)
        GetVertexLabel(fabric.GetMaster(i), fabric.m_pointIndex[i], labels[i]);
    // Picks A, B, C read BA/BC=, both lengths starting at the second pick. The caption is set
    // before the box is fitted, and the list is placed once its box is known.
    list->Caption().Format("%s%s/%s%s=", labels[1].GetString(), labels[0].GetString(), labels[1].GetString(),
                         labels[2].GetString());
    list->m_valueKind = kRatio3;
    list->FitBoxToText();
    PlaceBelowPreviousListObject(list);
    return list;
}

CMyObj* UpdateRatio3(CMyObj* obj)
{
    auto* list = dynamic_cast<CMyList*>(obj);
    const CDepData* record = RecordOf(obj);
    if (list == nullptr || record == nullptr || record->m_params.GetCount() < 6)
        return obj;
    Ccmplx a(NAN, NAN), b(NAN, NAN), c(NAN, NAN);
    record->GetMasterPoint(&a, 0);
    record->GetMasterPoint(&b, 2);
    record->GetMasterPoint(&c, 4);
    // For points on one line this is the signed ratio BA/BC: B at 0, A at 1 and C at 4 give
    // (1·3)/(3·4) = 1/4. With C on A or on B the quotient is not finite and the list keeps its
    // last value.
    const double value = Dot(a - b, c - a) / Dot(c - a, c - b);
    if (!std::isfinite(value))
        return obj;
    list->SetValue(value);
    return obj;
}

CMyObj* BuildHarmonic(int, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(kHarmonic, click != nullptr ? *click : Ccmplx(), keyFlags);
    // A number first makes four picks.
    if (!fabric.CollectMasters(GetCurrentToolStageCount() >= 4 ? 4 : 3, 0))
        return nullptr;
    const bool number = fabric.m_masters.GetCount() > 0 && fabric.GetMaster(0) != nullptr &&
                        fabric.GetMaster(0)->m_kind == kListObject;
    // A leading number has no point to compare, so the pairwise test starts after it.
    for (int i = number ? 1 : 0; i < fabric.m_masters.GetCount(); ++i)
        for (int j = i + 1; j < fabric.m_masters.GetCount(); ++j)
            if (!fabric.PickedPointsDiffer(i, j))
                return nullptr;
    return fabric.BuildWithMasterParams(kPoint, 0, nullptr);
}

CMyObj* UpdateHarmonic(CMyObj* obj)
{
    const CDepData* record = RecordOf(obj);
    if (record == nullptr || record->m_masters.IsEmpty())
        return obj;
    CMyObj* first = FirstMaster(record);
    const bool number = first != nullptr && first->m_kind == kListObject;
    const int offset = number ? 2 : 0;
    Ccmplx a(NAN, NAN), b(NAN, NAN), c(NAN, NAN);
    record->GetMasterPoint(&a, offset);
    record->GetMasterPoint(&b, offset + 2);
    record->GetMasterPoint(&c, offset + 4);
    // D has to make (A - D)/(B - D) equal to w/k for a given cross ratio k, and to -w in the
    // harmonic case, which is k = -1. For A = 0, B = 3 and C = 2, w is -2 and D = -6/-1 = 6.
    const Ccmplx w = (a - c) / (b - c);
    Ccmplx d(NAN, NAN);
    if (!IsFinitePoint(w)) {
        // C on B: no fourth point.
    } else if (number) {
        const double k = ValueOfObject(first);
        // As k goes to 0 the ratio wanted for D grows without bound, which brings D to B.
        if (IsBelowEps(std::fabs(k))) {
            d = b;
        } else {
            const Ccmplx t = (1.0 / k) * w;
            if (!PointsCoincide(t, Ccmplx(1, 0)))
                d = (t * b - a) / (t - Ccmplx(1, 0));
        }
    } else if (!PointsCoincide(w, Ccmplx(-1, 0))) {
        // The excluded w = -1 means that C is the midpoint of AB, whose harmonic partner is at
        // infinity.
        d = (a + w * b) / (Ccmplx(1, 0) + w);
    }
    return PlacePointIfExists(obj, IsFinitePoint(d), d);
}

CMyObj* BuildHarmonicCommon(int, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(kHarmonicCommon, click != nullptr ? *click : Ccmplx(), keyFlags);
    if (!fabric.CollectMasters(4, 0) || !fabric.MastersPointsDistinct() ||
        !fabric.CreateObjects({kGroup, kPoint, kPoint}))
        return nullptr;
    return fabric.RecordAndFinish(0, 0, true);
}

CMyObj* UpdateHarmonicCommon(CMyObj* obj)
{
    CGroupObj* group = AsGroup(obj);
    const CDepData* record = RecordOf(obj);
    if (group == nullptr || record == nullptr || record->m_masters.GetCount() < 4)
        return obj;
    Ccmplx p[4];
    for (int i = 0; i < 4; ++i)
        p[i] = FirstPoint(GetObjectAt(record->m_masters, i));
    Ccmplx pair[2];
    const bool exists = CommonHarmonic(p[0], p[1], p[2], p[3], pair);
    int i = 0;
    for (CMyObj* member : ObjectListToVector(group->m_members)) {
        if (i < 2)
            PlacePointIfExists(member, exists, pair[i]);
        ++i;
    }
    return obj;
}

CMyObj* BuildCevianPoints(int, const Ccmplx* click, int keyFlags)
{
    // Both kinds take the same two masters and make three points; they differ in the CGroupObj
    // solver that places them.
    const int kind = (keyFlags & kCtrlFlag) != 0 ? kHarmonicAssociates : kCevianPoints;
    CFabric fabric(kind, click != nullptr ? *click : Ccmplx(), keyFlags);
    if (!fabric.CollectMasters(2, 0) || !fabric.CreateObjects({kGroup, kPoint, kPoint, kPoint}))
        return nullptr;
    return fabric.RecordAndFinish(0, 0, true);
}

namespace {

// The group obj solved by solve from its record's masters; obj unchanged
// when it is no group or has no record.
CMyObj* SolveGroupFromMasters(CMyObj* obj, void (CGroupObj::*solve)(const CObList&))
{
    CGroupObj* group = AsGroup(obj);
    const CDepData* record = RecordOf(obj);
    if (group != nullptr && record != nullptr)
        (group->*solve)(record->m_masters);
    return obj;
}

} // namespace

CMyObj* UpdateCevianPoints(CMyObj* obj) { return SolveGroupFromMasters(obj, &CGroupObj::UpdateCevianPoints); }

CMyObj* UpdateHarmonicAssociates(CMyObj* obj)
{
    return SolveGroupFromMasters(obj, &CGroupObj::UpdateHarmonicAssociates);
}

void RegisterDivisionRatioRoutines() { KVL_DIVISION_RATIO_ROUTINES(KVL_BIND_ROUTINE) }
