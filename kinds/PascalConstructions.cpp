/*
 * Builds and updates groups of 60 lines, each through two meets of opposite sides of a hexagon on
 * six points or of a pentagon on five. A builder collects the points as masters, makes the group,
 * names the members from the tables and passes them to the hide control maker. An update reads the
 * points back from the record and places each member again from the same table entry, so the order
 * of the group's members must stay as created. The maker has to be set before the first build.
 */
#include "kinds/PascalConstructions.h"

#include "core/KindGreekNames.h"
#include "core/KindIds.h"
#include "core/StandIn.h"
#include "core/CmplxElementary.h"
#include "kinds/Fabric.h"
#include "kinds/RoutineFrame.h"
#include "objects/DepData.h"
#include "objects/GroupObj.h"
#include "objects/KindRoutineTable.def"
#include "objects/KindRoutines.h"
#include "objects/ObjectLists.h"
#include "platform/Hooks.h"
#include "platform/Messages.h"

// clang-format off
const int s_pascalHexagons[60][5] = {
    {5, 4, 3, 1, 2}, {4, 5, 3, 1, 2}, {4, 3, 5, 1, 2}, {4, 3, 1, 5, 2}, {4, 3, 1, 2, 5},
    {5, 3, 4, 1, 2}, {3, 5, 4, 1, 2}, {3, 4, 5, 1, 2}, {3, 4, 1, 5, 2}, {3, 4, 1, 2, 5},
    {5, 3, 1, 4, 2}, {3, 5, 1, 4, 2}, {3, 1, 5, 4, 2}, {3, 1, 4, 5, 2}, {3, 1, 4, 2, 5},
    {5, 3, 1, 2, 4}, {3, 5, 1, 2, 4}, {3, 1, 5, 2, 4}, {3, 1, 2, 5, 4}, {3, 1, 2, 4, 5},
    {5, 4, 1, 3, 2}, {4, 5, 1, 3, 2}, {4, 1, 5, 3, 2}, {4, 1, 3, 5, 2}, {4, 1, 3, 2, 5},
    {5, 1, 4, 3, 2}, {1, 5, 4, 3, 2}, {1, 4, 5, 3, 2}, {1, 4, 3, 5, 2}, {1, 4, 3, 2, 5},
    {5, 1, 3, 4, 2}, {1, 5, 3, 4, 2}, {1, 3, 5, 4, 2}, {1, 3, 4, 5, 2}, {1, 3, 4, 2, 5},
    {5, 1, 3, 2, 4}, {1, 5, 3, 2, 4}, {1, 3, 5, 2, 4}, {1, 3, 2, 5, 4}, {1, 3, 2, 4, 5},
    {5, 4, 1, 2, 3}, {4, 5, 1, 2, 3}, {4, 1, 5, 2, 3}, {4, 1, 2, 5, 3}, {4, 1, 2, 3, 5},
    {5, 1, 4, 2, 3}, {1, 5, 4, 2, 3}, {1, 4, 5, 2, 3}, {1, 4, 2, 5, 3}, {1, 4, 2, 3, 5},
    {5, 1, 2, 4, 3}, {1, 5, 2, 4, 3}, {1, 2, 5, 4, 3}, {1, 2, 4, 5, 3}, {1, 2, 4, 3, 5},
    {5, 1, 2, 3, 4}, {1, 5, 2, 3, 4}, {1, 2, 5, 3, 4}, {1, 2, 3, 5, 4}, {1, 2, 3, 4, 5},
};

// Point 0 stands first and a pentagon and its reverse count once, which leaves 4!/2 = 12 rows.
const int s_pascalPentagons[12][5] = {
    {0, 1, 2, 3, 4}, {0, 1, 2, 4, 3}, {0, 1, 3, 2, 4}, {0, 1, 3, 4, 2}, {0, 1, 4, 2, 3}, {0, 1, 4, 3, 2},
    {0, 2, 1, 3, 4}, {0, 2, 1, 4, 3}, {0, 2, 3, 1, 4}, {0, 2, 4, 1, 3}, {0, 3, 1, 2, 4}, {0, 3, 2, 1, 4},
};
// clang-format on

namespace {

// One line for each of the 5!/2 = 60 hexagon rows, or for each of the 12 pentagons in its 5
// rotations.
constexpr int kPascalLineCount = 60;

KVL_HOOK_SLOT(HideControlMaker, s_hideControlMaker, "SetHideControlMaker", "kinds/PascalConstructions.h");

bool PascalMeet(const Ccmplx& a, const Ccmplx& b, const Ccmplx& c, const Ccmplx& d, Ccmplx& out)
{
    const Ccmplx first[2] = {a, b};
    const Ccmplx second[2] = {c, d};
    return IntersectLines(first, second, out);
}

// The pentagon element k places after the start of line i.
int PentagonElement(int i, int k) { return s_pascalPentagons[i / 5][(i % 5 + k) % 5]; }

CMyObj* BuildPascalGroup(int kind, int points, const Ccmplx* click, int keyFlags)
{
    CFabric fabric(kind, click != nullptr ? *click : Ccmplx(), keyFlags);
    if (!fabric.CollectMasters(points, 0) || !fabric.MastersInOneScheme() ||
        !fabric.CreateGroupOfKind(kLine, kPascalLineCount))
        return nullptr;
    fabric.AddMasterParams();
    CMyObj* made = fabric.RecordAndFinish(0, 0, true);
    CGroupObj* group = AsGroup(made);
    if (group == nullptr)
        return nullptr;
    std::vector<CMyObj*> lines = ObjectListToVector(group->m_members);
    // The position in the member list is the table index: it gives the name here and the place in
    // UpdatePascalGroup.
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        CString label;
        if (points == 6)
            FormatPascalLabel6(i, label);
        else
            FormatPascalLabel5(i, label);
        lines[static_cast<size_t>(i)]->m_name = label;
    }
    CString caption;
    GetKindGreekName(kind, caption);
    // The message below appears only while no maker is set; a maker that returns false ends the
    // build without one from here.
    if (s_hideControlMaker == nullptr || !s_hideControlMaker(lines, caption)) {
        // Sixty lines in view with no control to hide them are no result.
        fabric.TakeOut();
        if (s_hideControlMaker == nullptr)
            ShowMessage(CString(kNotAvailableText));
        return nullptr;
    }
    return group;
}

// The points named by the record's pairs, in pair order; false without them.
bool PascalPoints(const CDepData& record, Ccmplx* out, int n)
{
    // Each point takes two parameters, so point k starts at 2k and six points need 12.
    if (record.m_params.GetCount() < 2 * n)
        return false;
    for (int k = 0; k < n; ++k)
        if (record.GetMasterPoint(&out[k], 2 * k) == nullptr)
            return false;
    return true;
}

template <class Line>
CMyObj* UpdatePascalGroup(CMyObj* obj, int n, Line line)
{
    CGroupObj* group = AsGroup(obj);
    const CDepData* record = RecordOf(obj);
    Ccmplx points[6];
    if (group == nullptr || record == nullptr || !PascalPoints(*record, points, n))
        return obj;
    int i = 0;
    for (CMyObj* member : ObjectListToVector(group->m_members)) {
        Ccmplx ends[2];
        // Without two meets the member keeps its last ends; i still advances, so the later members
        // stay matched to their table entries.
        if (i < kPascalLineCount && member->GetPointCount(0) >= 2 && line(i, points, ends)) {
            member->SetPoint(0, ends[0]);
            member->SetPoint(1, ends[1]);
        }
        member->RecalcExtent();
        ++i;
    }
    group->RecalcExtent();
    return obj;
}

} // namespace

void SetHideControlMaker(HideControlMaker maker) { s_hideControlMaker = maker; }

bool GetPascalLine6(int i, const Ccmplx P[6], Ccmplx out[2])
{
    if (i < 0 || i >= kPascalLineCount)
        return false;
    const int* r = s_pascalHexagons[i];
    Ccmplx found[3];
    int count = 0;
    // A pair of parallel sides leaves count as it is, so the next meet fills the same slot. For
    // the row {1, 2, 3, 4, 5} the pairs are 01 and 34, 12 and 45, 23 and 50. If 01 and 34 do not
    // meet, the line runs through the other two meets; on a conic all three lie on it.
    if (PascalMeet(P[0], P[r[0]], P[r[2]], P[r[3]], found[count]))
        ++count;
    if (PascalMeet(P[r[0]], P[r[1]], P[r[3]], P[r[4]], found[count]))
        ++count;
    if (count < 2 && PascalMeet(P[r[1]], P[r[2]], P[r[4]], P[0], found[count]))
        ++count;
    if (count < 2)
        return false;
    out[0] = found[0];
    out[1] = found[1];
    return true;
}

bool GetPascalLine5(int i, const Ccmplx P[5], Ccmplx out[2])
{
    if (i < 0 || i >= kPascalLineCount)
        return false;
    Ccmplx q[5];
    for (int k = 0; k < 5; ++k)
        q[k] = P[PentagonElement(i, k)];
    Ccmplx x, y;
    // The doubled vertex is q[2]: its tangent would be the side between q1q2 and q2q3, opposite
    // q4q0. That third pair is not computed, so both meets here are required. The five rotations
    // double each vertex of the pentagon once.
    if (!PascalMeet(q[0], q[1], q[2], q[3], x) || !PascalMeet(q[1], q[2], q[3], q[4], y))
        return false;
    out[0] = x;
    out[1] = y;
    return true;
}

void FormatPascalLabel6(int i, CString& out)
{
    if (i < 0 || i >= kPascalLineCount)
        return;
    const int* r = s_pascalHexagons[i];
    // All three pairs are named, whichever two place the line: row 0 gives
    // "(05,31),(54,12),(43,20)".
    out.Format("(%d%d,%d%d),(%d%d,%d%d),(%d%d,%d%d)", 0, r[0], r[2], r[3], r[0], r[1], r[3], r[4], r[1], r[2], r[4], 0);
}

void FormatPascalLabel5(int i, CString& out)
{
    if (i < 0 || i >= kPascalLineCount)
        return;
    int e[5];
    for (int k = 0; k < 5; ++k)
        e[k] = PentagonElement(i, k);
    out.Format("(%d%d,%d%d),(%d%d,%d%d)", e[0], e[1], e[2], e[3], e[1], e[2], e[3], e[4]);
}

CMyObj* BuildPascalLines(int, const Ccmplx* click, int keyFlags) { return BuildPascalGroup(kPascalLines, 6, click, keyFlags); }

CMyObj* BuildPascalLines5(int, const Ccmplx* click, int keyFlags)
{
    return BuildPascalGroup(kPascalLines5, 5, click, keyFlags);
}

CMyObj* UpdatePascalLines(CMyObj* obj) { return UpdatePascalGroup(obj, 6, &GetPascalLine6); }
CMyObj* UpdatePascalLines5(CMyObj* obj) { return UpdatePascalGroup(obj, 5, &GetPascalLine5); }

void RegisterPascalConstructions() { KVL_PASCAL_CONSTRUCTIONS(KVL_BIND_ROUTINE) }
