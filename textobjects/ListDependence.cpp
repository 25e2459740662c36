// Tables of measurements taken from other objects: the data of one object,
// one datum of many objects or of many arcs and circles, each closed by the
// summaries the list definition asked for.
//
// A title is joined to the caption column by the line break "<br>"; both
// columns are drawn with that break as a line of its own (see DrawTable),
// and the value column starts with an empty line for it, so row i of the
// captions stays level with row i of the values. A footer ends the caption
// column after its last line feed, where no value stands.
#include "core/Dms.h"
#include "core/KindIds.h"
#include "core/KindListTexts.h"
#include "core/NumberTexts.h"
#include "core/TextSearch.h"
#include "core/Tolerance.h"
#include "figures/Arc.h"
#include "figures/Circle.h"
#include "objects/DepData.h"
#include "objects/DrawingBase.h"
#include "objects/Scheme.h"
#include "objects/ShapeObj.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "textobjects/ListDefinition.h"
#include "textobjects/MyList.h"

#include <cmath>
#include <limits>

namespace {

// The record's first parameters: the datum, then the four summary switches;
// the item pairs follow.
constexpr int kTableDatumParam = 0;
// The four switches stand at parameters 1 to 4 in the order sum, alternating sum, product,
// alternating quotient. The switch array, the caption strings and the value array further down are
// indexed in this same order and must change together.
constexpr int kTableFirstSummaryParam = 1;
constexpr int kTableSummaryCount = 4;
// Each item takes two parameters, its master and then a vertex or side index, so item i begins at
// 5 + 2 * i.
constexpr int kTableFirstItemParam = 5;

// RebuildCaption looks for this exact text after the title to find where the items begin, so the
// writing and the searching side must use the same constant.
const char* const kTableBreak = "<br>";

// One set of choices shared by the whole program. A new table copies the title, footer, factor and
// switches it needs, so later changes in the dialog do not reach tables already made.
ListDefinitionSettings s_listDefinition;

int TableItemCount(const CDepData* rec)
{
    // A record shorter than the fixed part would give a negative count, which is held to 0. With
    // 11 parameters there are (11 - 5) / 2 = 3 items.
    const int n = rec != nullptr ? (rec->m_params.GetCount() - kTableFirstItemParam) / 2 : 0;
    return n > 0 ? n : 0;
}

// Gives the position of the item's master among the parameters, not the master itself; the item's
// index sits one place further. Item 2 has its master at 9 and its index at 10.
int TableItemMaster(int i) { return kTableFirstItemParam + 2 * i; }

void SetTableParam(CDepData* rec, int k, int value)
{
    // Fills any gap with zeros, and since the switches are tested against 1, a padded switch reads
    // as off.
    while (rec->m_params.GetCount() <= k)
        rec->m_params.Add(CVnt(0));
    rec->m_params[k] = CVnt(value);
}

bool IsStraightKind(int kind) { return kind == kSegment || kind == kHalfLine || kind == kLine; }

// The list definition's set for the table kind.
ListDefinitionKind& TableSettings(int listKind)
{
    // The reverse of the mapping in InitListDependence from the dialog's 0, 1, 2 to a list kind;
    // the two have to agree.
    return GetListDefinitionKind(listKind == kData ? 0 : listKind == kList ? 1 : 2);
}

// Recovers the dialog's datum number from the value kind, as the reverse of the choices in
// InitListDependence. The table type matters because kSide is datum 2, the radius, in an arc table
// and datum 1 in a polygon table.
int DatumOfValueKind(int valueKind, bool arcs)
{
    if (arcs)
        return valueKind == kArea ? 3 : valueKind == kArc ? 0 : valueKind == kSide ? 2 : 1;
    return valueKind == kSide ? 1 : valueKind == kAngle ? 0 : 2;
}

// What a summary shows when it has no value: the alternating quotient of
// items one of whose divisors is zero.
constexpr char kUndefinedSummaryText[] = " δεν ορίζεται";

// Collects the four summaries in one pass over the items, which must come in table order. Items 2,
// 4, 8 give the sum 14, the alternating sum 2 - 4 + 8 = 6, the product 64 and the alternating
// quotient 2 / 4 * 8 = 4.
struct TableSums {
    double sum = 0;
    double alternating = 0;
    double product = 1;
    // NaN once a divisor was zero: the quotient has no value then, whatever
    // the later items are, while the other summaries go on.
    double quotient = 1;

    // The sign and the choice between multiplying and dividing follow the item's index, not the
    // number of items added. An item skipped by ComputeArcTable thus leaves the parity of the
    // later ones unchanged.
    void Add(const double& v, int i)
    {
        sum += v;
        alternating += i % 2 == 0 ? v : -v;
        product *= v;
        if (i % 2 == 0)
            quotient *= v;
        else
            quotient = v != 0 ? quotient / v : std::numeric_limits<double>::quiet_NaN();
    }
};

// An arc's radius and angle; a circle's angle is a whole turn.
bool ArcOrCircle(CMyObj* obj, double& radius, double& angle, bool& circle)
{
    // The circle cast comes first and must succeed for arcs as well; the arc cast then only tells
    // the two apart. On false the outputs are not touched.
    const auto* round = dynamic_cast<const CCircleObj*>(obj);
    if (round == nullptr)
        return false;
    radius = round->m_radius;
    const auto* arc = dynamic_cast<const CArcObj*>(obj);
    circle = arc == nullptr;
    angle = arc != nullptr ? arc->m_angle : 2 * kPi;
    return true;
}

CString TableDecimals(const double& v, int precision)
{
    CString out;
    FormatNumberSpaced(v, out, precision);
    return out;
}

CString TableFixed(const double& v, int precision)
{
    CString out;
    // The line feed stands in front of the number, unlike the rows built with TableDecimals, where
    // the caller adds it behind. Rows of the two styles cannot be exchanged without shifting the
    // column.
    out.Format("\n%.*f", precision, v);
    return out;
}

void InvalidateTable(CMyList* list)
{
    // The document is checked to be live before its pointer is used below.
    if (!CDrawingBase::IsLiveDocument(list->m_doc))
        return;
    CRect r;
    list->GetScreenRect(&r);
    // The rectangle may come with its corners swapped, and Windows treats one whose right or
    // bottom edge is not beyond the left or top as empty.
    r.NormalizeRect();
    list->m_doc->InvalidateInViews(r, FALSE);
}

} // namespace

ListDefinitionSettings& GetListDefinition() { return s_listDefinition; }

ListDefinitionKind& GetListDefinitionKind(int kind)
{
    return s_listDefinition.kinds[kind >= 0 && kind < 3 ? kind : 0];
}

// --- Setting up ------------------------------------------------------------------

void CMyList::InitListDependence(const Ccmplx& at)
{
    const ListDefinitionSettings& settings = GetListDefinition();
    // The kind is settled first because the choice of settings, the captions and the values below
    // all branch on it.
    m_listKind = settings.listKind == 0 ? kData : settings.listKind == 1 ? kList : kArc;
    CDepData* rec = m_scheme != nullptr ? m_scheme->GetRecord(this) : nullptr;
    if (rec == nullptr || rec->m_masters.IsEmpty())
        return;
    const ListDefinitionKind& kind = TableSettings(m_listKind);
    CString& caption = m_text;
    caption.Empty();
    m_title.Empty();
    if (kind.titleOn != 0) {
        // The title is also kept apart from the caption: the value column tests it to leave a line
        // free, and RebuildCaption uses it to find the start of the items.
        m_title = kind.title;
        caption += m_title + kTableBreak;
    }
    // For these tables m_unit holds the footer text. It joins the caption only at the end, after
    // the summaries have been appended.
    if (kind.footerOn != 0)
        m_unit = kind.footer;
    m_valueWidth = 1;
    m_factor = kind.factor;
    if (m_listKind == kData) {
        // The data of one object has no switches to choose, so the fixed parameters are simply set
        // to 1; ComputeDataTable does not read them. They are appended, which presumes a record
        // without parameters so far.
        for (int k = 0; k < kTableFirstItemParam; ++k)
            rec->m_params.Add(CVnt(1));
        CMyObj* master = rec->m_masters.GetHead();
        AppendKindAndName(master->m_kind, master->m_name, caption);
        // The caption takes one of three forms: a single length, the data of a circle, or the
        // polygon sections. ComputeDataTable branches on the same tests, and both must change
        // together to keep the columns level.
        if (IsStraightKind(master->m_kind)) {
            caption += LoadResString(kTableLengthText);
        } else if (master->m_kind == kCircle) {
            caption += LoadResString(kTableCircleDataText);
        } else {
            AppendPolygonAngleCaptions(master, caption);
            AppendPolygonSideCaptions(master, caption);
            caption += LoadResString(kTableAreaHeading);
        }
    } else if (m_listKind == kArc) {
        const int datum = settings.arcDatum;
        // The value kind has to be set before the captions are made, since they choose their words
        // by it. In an arc table kSide stands for the radius.
        m_valueKind = datum == 1 ? kAngle : datum == 2 ? kSide : datum == 3 ? kArea : kArc;
        MakeArcCaptions(rec, caption, datum);
    } else {
        const int datum = settings.polygonDatum;
        m_valueKind = datum == 1 ? kSide : datum == 2 ? kArea : kAngle;
        MakeListCaptions(rec, caption, datum);
    }
    if (kind.footerOn != 0)
        caption += m_unit + kTableBreak;
    m_a = at;
    // Only a starting size, before the box is fitted below. With a factor of 2 and a value width
    // of 1, a table of several objects starts 2 * (1 + 1) = 4 units wide.
    const double width = m_listKind == kData ? 1.0 : m_factor * (m_valueWidth + 1);
    m_b = at + s_unitFactor * Ccmplx(width, -1);
    // The values are computed before the fitting, so that the box is fitted to both columns.
    UpdateListDependence(rec);
    FitBoxToText();
}

void CMyList::UpdateListDependence(CDepData* rec)
{
    // A variable goes to the single-number computation and the three table kinds to their own; any
    // other list kind is left alone.
    switch (m_listKind) {
    case kVariable: ComputeVariableValue(rec); break;
    case kArc: ComputeArcTable(rec); break;
    case kList: ComputeListTable(rec); break;
    case kData: ComputeDataTable(rec); break;
    default: break;
    }
}

// --- Captions --------------------------------------------------------------------

void CMyList::MakeListCaptions(CDepData* rec, CString& caption, int datum)
{
    if (rec == nullptr)
        return;
    // The wording of the rows follows m_valueKind; the datum argument is only handed on to
    // AppendSummaryCaptions, where a negative one marks a rebuild.
    const int n = TableItemCount(rec);
    int titleId = 0;
    for (int i = 0; i < n; ++i) {
        CMyObj* obj = rec->GetMasterAtParam(TableItemMaster(i));
        if (obj == nullptr)
            continue;
        const int k = rec->GetParamInt(TableItemMaster(i) + 1);
        CString line;
        if (m_valueKind == kAngle) {
            line.Format("%s-<(%s)\n", obj->m_name.GetString(), ListVertexName(obj, k).GetString());
            titleId = kAngleText;
        } else if (m_valueKind == kSide) {
            // The side is named by its index and the next, with the wrap in ListVertexName: side 2
            // of a triangle ABC is written as CA.
            line.Format("%s-|%s%s|\n", obj->m_name.GetString(), ListVertexName(obj, k).GetString(),
                        ListVertexName(obj, k + 1).GetString());
            titleId = kTableSideText;
        } else if (m_valueKind == kArea) {
            line.Format("%s-p(%s%s%s..)\n", obj->m_name.GetString(), ListVertexName(obj, 0).GetString(),
                        ListVertexName(obj, 1).GetString(),
                        obj->GetPointCount(0) > 2 ? ListVertexName(obj, 2).GetString() : "");
            titleId = kTableAreaText;
        }
        caption += line;
    }
    // Without a usable item no title was chosen, and the summaries then carry an empty title
    // instead of loading string 0.
    AppendSummaryCaptions(rec, datum, titleId != 0 ? LoadResString(titleId) : CString(), n, caption);
}

void CMyList::MakeArcCaptions(CDepData* rec, CString& caption, int datum)
{
    if (rec == nullptr)
        return;
    const int n = TableItemCount(rec);
    for (int i = 0; i < n; ++i) {
        CMyObj* obj = rec->GetMasterAtParam(TableItemMaster(i));
        CString line;
        line.Format("%s - \n", obj != nullptr ? obj->m_name.GetString() : "");
        caption += line;
    }
    // The title goes in front of each summary's name. What is neither an arc length, an angle nor
    // a radius is titled as an area.
    const int titleId = m_valueKind == kArc     ? kTableArcText
                        : m_valueKind == kAngle ? kAngleText
                        : m_valueKind == kSide  ? kTableRadiiText
                                                : kTableAreaText;
    AppendSummaryCaptions(rec, datum, LoadResString(titleId), n, caption);
}

void CMyList::AppendSummaryCaptions(CDepData* rec, int datum, const CString& title, int rows, CString& caption)
{
    if (rec == nullptr)
        return;
    // A rebuild after names changed (datum -1) keeps the switches the table
    // was made with; only a new table takes the dialog's.
    if (datum < 0) {
        // A rebuild brings no datum of its own, so it is worked out from the value kind the table
        // already has.
        SetTableParam(rec, kTableDatumParam, DatumOfValueKind(m_valueKind, m_listKind == kArc));
    } else {
        const ListDefinitionKind& kind = TableSettings(m_listKind);
        SetTableParam(rec, kTableDatumParam, datum);
        const int switches[kTableSummaryCount] = {kind.sum, kind.alternatingSum, kind.product, kind.quotient};
        for (int s = 0; s < kTableSummaryCount; ++s)
            SetTableParam(rec, kTableFirstSummaryParam + s, switches[s] != 0 ? 1 : 0);
    }
    for (int s = 0; s < kTableSummaryCount; ++s) {
        if (rec->GetParamInt(kTableFirstSummaryParam + s) != 1)
            continue;
        CString line;
        // The names are loaded by counting up from kListSumText, so the four string ids must stay
        // consecutive and in the order of the switches.
        line.Format("%s-%s:\n", title.GetString(), LoadResString(kListSumText + s).GetString());
        caption += line;
        ++rows;
    }
    // Cuts the stored values to the rows the table now has, keeping the leading ones. Three items
    // with two summaries keep at most 5 entries, and nothing from a longer table stays behind.
    CVec<CVnt> kept(nullptr, 0, 20);
    for (int i = 0; i < rows && i < m_values.GetCount(); ++i)
        kept.Add(m_values[i]);
    m_values = kept;
    // Called only to bring the list up to its last row, for the case that fewer values were stored
    // than there are rows.
    if (rows > 0)
        ValueAt(rows - 1);
}

// Writes a heading, a line for each vertex and the line of the sum. AppendPolygonAngleValues fills
// the same rows in the value column, and RebuildCaption counts these line feeds, so a line added
// here must be added in both places.
void AppendPolygonAngleCaptions(CMyObj* shape, CString& caption)
{
    caption += LoadResString(kTableAnglesHeading);
    const int n = shape != nullptr ? shape->GetPointCount(0) : 0;
    for (int i = 0; i < n; ++i) {
        CString line;
        line.Format("<(%s)\n", ListVertexName(shape, i).GetString());
        caption += line;
    }
    caption += LoadResString(kTableAngleSumText);
}

// Has as many side lines as the shape has points, the last one closing the polygon: a triangle ABC
// gives AB, BC and CA. The perimeter's line ends the section, as the total does in
// AppendPolygonSideValues.
void AppendPolygonSideCaptions(CMyObj* shape, CString& caption)
{
    caption += LoadResString(kTableSidesHeading);
    const int n = shape != nullptr ? shape->GetPointCount(0) : 0;
    for (int i = 0; i < n; ++i) {
        CString line;
        line.Format("|%s%s|\n", ListVertexName(shape, i).GetString(), ListVertexName(shape, i + 1).GetString());
        caption += line;
    }
    caption += LoadResString(kTablePerimeterText);
}

// Renews the names in the caption after objects were renamed, without computing any value. The
// title, the footer, the summary switches and the user's choice of display are kept.
void CMyList::RebuildCaption()
{
    CDepData* rec = m_scheme != nullptr ? m_scheme->GetRecord(this) : nullptr;
    if (rec == nullptr || rec->m_masters.IsEmpty())
        return;
    CMyObj* first = rec->m_masters.GetHead();
    switch (m_listKind) {
    case kVariable: {
        // Composing an angle's caption shows it in degrees, as a new one is;
        // new names leave the display the user switched to, and its unit.
        const int dms = m_dms;
        // Only a ratio keeps a second index, for the side of its last master; the other kinds use
        // the first parameter for both.
        ComposeCaption(first, rec->GetParamInt(0), rec->m_masters.GetTail(),
                       rec->GetParamInt(m_valueKind == kRatio ? 1 : 0));
        if (m_dms != dms) {
            m_dms = dms;
            GetUnitText(m_unit, m_valueKind, m_dms != 0);
        }
        break;
    }
    case kArc:
    case kList: {
        CString items;
        if (m_listKind == kArc)
            MakeArcCaptions(rec, items, -1);
        else
            MakeListCaptions(rec, items, -1);
        // The title (joined by its break) and what follows the last line
        // feed (the footer) stay.
        const CString head = m_title.IsEmpty() ? CString() : m_title + kTableBreak;
        // The title is skipped only if the text really begins with it and its break. Otherwise the
        // start is 0, and everything up to the last line feed is replaced.
        const int start = !head.IsEmpty() && m_text.Left(head.GetLength()) == head ? head.GetLength() : 0;
        const int last = m_text.ReverseFind('\n');
        // In "T<br>a\nb\nF<br>" the items start at 5 and the last line feed is at 8, so the tail
        // is "F<br>". If no line feed follows the title, all the text after it counts as the tail
        // and the items go in before it.
        const CString tail = last >= start ? m_text.Mid(last + 1) : m_text.Mid(start);
        m_text = m_text.Left(start) + items + tail;
        break;
    }
    case kData: {
        // The captions of straight objects and circles name no vertices, so there is nothing to
        // renew in them.
        if (IsStraightKind(first->m_kind) || first->m_kind == kCircle)
            break;
        CString lines;
        AppendPolygonAngleCaptions(first, lines);
        AppendPolygonSideCaptions(first, lines);
        // The title has no line feed of its own: the lines after the kind
        // and name line, up to the perimeter's.
        const int n = first->GetPointCount(0);
        // Each point adds one angle line and one side line, hence 2 * n; with 4 points the
        // replaced part ends at line feed 13. A text without that many line feeds is left as it
        // is.
        if (FindNthChar(m_text, '\n', 1) >= 0 && FindNthChar(m_text, '\n', 2 * n + 5) >= 0)
            ReplaceBetweenNthChars(m_text, '\n', 1, '\n', 2 * n + 5, lines);
        break;
    }
    default:
        break;
    }
}

bool RefreshListDependence(CMyObj* obj)
{
    auto* list = dynamic_cast<CMyList*>(obj);
    if (list == nullptr || obj->GetDepKind() != kListDependence)
        return false;
    // The table is invalidated both before and after the change because its box can shrink or
    // move: the old area has to be repainted as well as the new one.
    InvalidateTable(list);
    list->RebuildCaption();
    list->FitBoxToText();
    InvalidateTable(list);
    return true;
}

// --- Values ------------------------------------------------------------------------

void CMyList::ComputeArcTable(CDepData* rec)
{
    if (rec == nullptr)
        return;
    m_valueText = m_title.IsEmpty() ? CString() : CString("\n");
    TableSums sums;
    const int n = TableItemCount(rec);
    for (int i = 0; i < n; ++i) {
        double r = 0, angle = 0;
        bool circle = false;
        if (!ArcOrCircle(rec->GetMasterAtParam(TableItemMaster(i)), r, angle, circle))
            continue;
        // The sign is dropped before the angle is used, so it affects lengths and areas too:
        // radius 2 and angle -1 give a length of 2 and an area of 2 instead of negative ones.
        if (m_positiveAngles != 0)
            angle = std::fabs(angle);
        double v = 0;
        if (m_valueKind == kAngle) {
            v = angle;
            m_valueText += FormatDms(v, m_dmsParts) + "\n";
        } else {
            // An arc of radius 3 and angle 2 has the length 6 and the sector area 9 * 2 / 2 = 9. A
            // circle has its own formulas, which equal the arc's at a whole turn.
            if (m_valueKind == kSide)
                v = r;
            else if (m_valueKind == kArea)
                v = circle ? kPi * r * r : r * r * angle / 2;
            else
                v = circle ? 2 * kPi * r : r * angle;
            m_valueText += TableDecimals(v, m_precision) + "\n";
        }
        sums.Add(v, i);
        // Entries 0 to n - 1 belong to the items by index; the summaries are stored from n on.
        ValueAt(i) = CVnt(v);
    }
    AppendSummaryValues(rec, sums.sum, sums.alternating, sums.product, sums.quotient, n);
}

void CMyList::ComputeListTable(CDepData* rec)
{
    if (rec == nullptr)
        return;
    m_valueText = m_title.IsEmpty() ? CString() : CString("\n");
    // Other value kinds stop here, with the text column already reset and the stored values
    // untouched.
    if (m_valueKind != kAngle && m_valueKind != kSide && m_valueKind != kArea)
        return;
    TableSums sums;
    const int n = TableItemCount(rec);
    for (int i = 0; i < n; ++i) {
        const int at = TableItemMaster(i);
        double v = 0;
        if (m_valueKind == kAngle) {
            // The record is asked by parameter position, not by object, as is the side length
            // below; the position comes from TableItemMaster.
            v = rec->GetMasterAngle(at);
            if (m_positiveAngles != 0)
                v = std::fabs(v);
            m_valueText += FormatDms(v, m_dmsParts) + "\n";
        } else {
            if (m_valueKind == kSide) {
                v = rec->GetMasterSideLength(at);
            } else if (CMyObj* obj = rec->GetMasterAtParam(at)) {
                v = obj->GetArea();
            }
            m_valueText += TableDecimals(v, m_precision) + "\n";
        }
        sums.Add(v, i);
        ValueAt(i) = CVnt(v);
    }
    AppendSummaryValues(rec, sums.sum, sums.alternating, sums.product, sums.quotient, n);
}

void CMyList::AppendSummaryValues(CDepData* rec, const double& sum, const double& alt, const double& product,
                                  const double& quotient, int n)
{
    if (rec == nullptr)
        return;
    const double values[kTableSummaryCount] = {sum, alt, product, quotient};
    // Advances only for summaries that are switched on, so they are stored without gaps. With 3
    // items and only sum and product on, these take entries 3 and 4, matching the rows counted in
    // AppendSummaryCaptions.
    int next = n;
    for (int s = 0; s < kTableSummaryCount; ++s) {
        if (rec->GetParamInt(kTableFirstSummaryParam + s) != 1)
            continue;
        // A summary without a value keeps its row, marked, and an empty
        // value in its place.
        if (std::isnan(values[s])) {
            m_valueText += CString(kUndefinedSummaryText) + "\n";
            ValueAt(next++) = CVnt();
            continue;
        }
        // Products and quotients of angles are no angles.
        const bool degrees = m_valueKind == kAngle && s < 2;
        m_valueText += (degrees ? FormatDms(values[s], m_dmsParts) : TableDecimals(values[s], m_precision)) + "\n";
        ValueAt(next++) = CVnt(values[s]);
    }
}

// Fills only the text column; the numbers of a data table are not stored in m_values.
void CMyList::ComputeDataTable(CDepData* rec)
{
    if (rec == nullptr || rec->m_masters.IsEmpty())
        return;
    CMyObj* master = rec->m_masters.GetHead();
    // The space takes the first row, beside the object's kind and name, where no value belongs.
    m_valueText = " ";
    if (IsStraightKind(master->m_kind) || master->m_kind == kCircle) {
        // The title is a line of its own in the caption column.
        if (!m_title.IsEmpty())
            m_valueText += "\n";
        if (master->m_kind == kCircle) {
            const auto* circle = dynamic_cast<const CCircleObj*>(master);
            const double r = circle != nullptr ? circle->m_radius : 0;
            // The rows follow the order radius, perimeter, area, each starting with its own line
            // feed, so the caption text for circles has to list them in this order.
            m_valueText += TableFixed(r, m_precision) + TableFixed(master->GetPerimeter(), m_precision) +
                           TableFixed(master->GetArea(), m_precision);
        } else {
            Ccmplx side[2];
            // An object that gives no side shows a length of 0, so the row is still there.
            const double length = master->GetSide(0, side) ? side[0].Distance(side[1]) : 0;
            m_valueText += TableFixed(length, m_precision);
        }
        return;
    }
    // The sections come in the order in which InitListDependence wrote their captions: angles,
    // sides, area.
    AppendPolygonAngleValues(master);
    AppendPolygonSideValues(master);
    AppendAreaValue(master);
}

void CMyList::AppendPolygonAngleValues(CMyObj* shape)
{
    // Two line feeds step past the kind and name row and the heading of the angles; a title takes
    // one row more.
    m_valueText += m_title.IsEmpty() ? "\n\n" : "\n\n\n";
    // A shape that is not a CShapeObj shows zeros for each of its points, which keeps the number
    // of rows equal to the captions.
    auto* polygon = dynamic_cast<CShapeObj*>(shape);
    const int n = shape != nullptr ? shape->GetPointCount(0) : 0;
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        double v = polygon != nullptr ? polygon->GetAngleAt(i) : 0;
        // The sign is dropped before the sum is taken, so the last row adds the angles as shown:
        // 1.5 and -0.5 give 2, not 1.
        if (m_positiveAngles != 0)
            v = std::fabs(v);
        sum += v;
        m_valueText += FormatDms(v, m_dmsParts) + "\n";
    }
    m_valueText += FormatDms(sum, m_dmsParts) + "\n";
}

void CMyList::AppendPolygonSideValues(CMyObj* shape)
{
    // Leaves the row beside the heading of the sides empty.
    m_valueText += "\n";
    auto* polygon = dynamic_cast<CShapeObj*>(shape);
    const int n = shape != nullptr ? shape->GetPointCount(0) : 0;
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        const double v = polygon != nullptr ? polygon->GetSideLength(i) : 0;
        sum += v;
        m_valueText += TableDecimals(v, m_precision) + "\n";
    }
    // The perimeter adds the unrounded lengths, so its last digit can differ from the sum of the
    // rows as shown.
    m_valueText += TableDecimals(sum, m_precision) + "\n";
}

void CMyList::AppendAreaValue(CMyObj* shape)
{
    // Ends the column with the area; a null shape shows 0 so that the row is not lost.
    m_valueText += TableDecimals(shape != nullptr ? shape->GetArea() : 0, m_precision) + "\n";
}
