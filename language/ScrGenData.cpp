// The writers of the program generator: the statements that objects and
// the scheme writer append for one object.
#include "language/ScrGenData.h"

#include <algorithm>
#include <cmath>

#include "core/KindIds.h"
#include "core/KindNames.h"
#include "core/NumberTexts.h"
#include "document/Undo.h"
#include "figures/Point.h"
#include "figures/Trans.h"
#include "objects/HigherClasses.h"
#include "objects/MyObj.h"
#include "objects/ProgramText.h"
#include "objects/ShapeObj.h"

// Decimals for generated coordinates. The constructor reads it once per writer and clamps it to 0
// to 15, so 20 counts as 15 and a later change does not reach an existing writer.
int s_scriptPrecision = 4;

namespace {

constexpr int kMaxScriptPrecision = 15;

ProgramCommentsSource s_commentsSource = nullptr;

} // namespace

void SetProgramCommentsSource(ProgramCommentsSource source) { s_commentsSource = source; }

// Comments are on unless a bound source says otherwise. The setting is copied from m_precision, so
// m_precision must be declared before it in the class.
CScrGenData::CScrGenData()
    : m_comments(s_commentsSource == nullptr || s_commentsSource()),
      m_precision(std::clamp(s_scriptPrecision, 0, kMaxScriptPrecision)), m_precisionSetting(m_precision)
{
}

// Finds how many decimals keep a small figure distinct. The setting is enough for a figure of size
// 1 or more; below that, one decimal is added for each power of ten. With a setting of 4 and a
// size of 0.02, log10 is about -1.7, its floor is -2, and the result is 6. Without a snapshot the
// setting is returned.
int CScrGenData::FigureDecimals() const
{
    double left = 0, right = 0, bottom = 0, top = 0, largest = 0;
    bool any = false;
    for (POSITION pos = m_snapshot != nullptr ? m_snapshot->m_objects.GetHeadPosition() : nullptr; pos != nullptr;) {
        CMyObj* obj = m_snapshot->m_objects.GetNext(pos);
        if (obj->m_kind == kAxes)
            continue;
        // A point's further points only place its label.
        const int count = dynamic_cast<const CPointObj*>(obj) != nullptr ? std::min(1, obj->GetPointCount(0))
                                                                         : obj->GetPointCount(0);
        for (int i = 0; i < count; ++i) {
            const Ccmplx p = obj->GetPoint(i, 0);
            // One NaN or infinite coordinate would spoil the extent and the logarithm taken from
            // it.
            if (!std::isfinite(p.x) || !std::isfinite(p.y))
                continue;
            // The first point sets the box. Starting from 0 instead would stretch the box of a
            // figure far from the origin until it reached the origin.
            left = any ? std::min(left, p.x) : p.x;
            right = any ? std::max(right, p.x) : p.x;
            bottom = any ? std::min(bottom, p.y) : p.y;
            top = any ? std::max(top, p.y) : p.y;
            largest = std::max({largest, std::fabs(p.x), std::fabs(p.y)});
            any = true;
        }
    }
    double scale = std::max(right - left, top - bottom);
    // A single point, or points that coincide, have no extent, so the largest coordinate serves as
    // the size: a lone point at (0.03, 0.01) gives 0.03 and two more decimals.
    if (!(scale > 0))
        scale = largest;
    if (!(scale > 0) || scale >= 1)
        return m_precisionSetting;
    const double more = -std::floor(std::log10(scale));
    // The limit is applied before the conversion to int: a size of 1e-300 asks for some 300 more
    // decimals and gets 15 in all.
    return static_cast<int>(std::min<double>(kMaxScriptPrecision, m_precisionSetting + more));
}

CScrGenData::~CScrGenData()
{
    // A snapshot that was not taken by TakeSnapshot belongs to someone else and is left alone.
    if (m_ownsSnapshot)
        delete m_snapshot;
}

bool CScrGenData::TakeSnapshot(CKorvalineDoc* doc)
{
    // The old snapshot goes before the pointer is replaced. Even when the result is false, the new
    // one is owned here and freed with the writer.
    if (m_ownsSnapshot)
        delete m_snapshot;
    m_doc = doc;
    m_snapshot = doc != nullptr ? new DocState(doc, TRUE) : nullptr;
    m_ownsSnapshot = m_snapshot != nullptr;
    // A failed copy leaves the state empty, though the drawing has its axes.
    return m_snapshot != nullptr && !m_snapshot->m_objects.IsEmpty();
}

CString CScrGenData::ScriptTitleOf(const CString& drawingTitle)
{
    CString title = drawingTitle;
    // The mark of a changed drawing must go first, or the cut of four characters below would hit
    // the wrong ones: "plan.abc *" becomes "plan.abc", then "plan", then "plan_script".
    if (title.Right(2) == " *")
        title = title.Left(title.GetLength() - 2);
    // The length test keeps a title such as ".abc" from being cut to nothing.
    if (title.Find('.') >= 0 && title.GetLength() > 4)
        title = title.Left(title.GetLength() - 4);
    return title + "_script";
}

// Goes straight to m_text, whereas the Write functions append to the text they are given; a caller
// that collects statements separately must mind the order.
void CScrGenData::Comment(const CString& text)
{
    if (!m_comments)
        return;
    m_text += "           //  ";
    m_text += text;
    m_text += "\r\n";
}

// An empty result means that the object has no variable in the program; WriteRelMasters relies on
// this.
CString CScrGenData::VariableOf(const CMyObj* obj) const
{
    const auto found = m_varNames.find(obj);
    return found != m_varNames.end() ? found->second : CString();
}

void CScrGenData::WriteCreate(const CString& var, int kind, CString& out) const
{
    out.AppendFormat("  %s \t= Create( %s );\r\n", var.GetString(), GetKindNameOrNotFound(kind).GetString());
}

void CScrGenData::WriteObjectName(const CMyObj* obj, const CString& var, CString& out) const
{
    // A name equal to the variable needs no statement, and neither does an unnamed object. Text
    // objects are left out as well.
    if (obj == nullptr || obj->m_name.IsEmpty() || obj->m_name == var || IsOfHigherClass(obj, HigherClass::Text))
        return;
    // The note about changed quotes goes before the statement it concerns.
    AppendQuoteChangeNote(var, obj->m_name, out);
    out.AppendFormat("  SetObjData( %s , %s , BuildList( %s ) );\r\n", var.GetString(),
                     GetKindNameOrNotFound(kName).GetString(), QuoteProgramText(obj->m_name).GetString());
}

void CScrGenData::WriteShapeDecl(const CMyObj* obj, const CString& var, CString& out) const
{
    CString kind;
    GetKindNameNoK(obj->m_kind, kind);
    out.AppendFormat("  shape  %s ; \t//%s\r\n", var.GetString(), kind.GetString());
}

void CScrGenData::WriteSetPnt(const CString& var, CMyObj* obj, int i, CString& out) const
{
    AppendSetPnt(this, var, i, obj->GetPoint(i, 0), out);
}

void CScrGenData::WriteSetEnclosing(const CString& var, CMyObj* obj, CString& out)
{
    CString a, b;
    // Both points are written with m_precision decimals, so a change of precision must come before
    // this call.
    FormatPointCoords(obj->m_a, a, m_precision);
    FormatPointCoords(obj->m_b, b, m_precision);
    out.AppendFormat("  SetEnclosing( %s , Pnt( %s ), Pnt( %s ) );\r\n", var.GetString(), a.GetString(),
                     b.GetString());
}

void CScrGenData::WriteShapePoints(const CString& var, CShapeObj* shape, CString& out)
{
    WriteSetPointList(var, shape->GetPoints(0), shape->GetPointCount(0), out);
}

void CScrGenData::WriteSetPointList(const CString& var, const Ccmplx* points, int n, CString& out) const
{
    AppendSetPointList(this, var, points, n, out);
}

void CScrGenData::WriteSetText(const CString& var, const CString& text, CString& out)
{
    AppendQuoteChangeNote(var, text, out);
    out.AppendFormat("  SetText( %s , %s );\r\n", var.GetString(), QuoteProgramText(text).GetString());
}

void CScrGenData::WriteObjectParameters(const CVec<CVnt>& values, bool dependence, CString& out) const
{
    AppendObjectParameters(values, out, dependence);
}

void CScrGenData::WriteMatrixParameters(const CTrans* trans, CString& out) const
{
    // Parameters stored with the transformation are preferred; the matrix itself is written only
    // when there are none.
    if (!trans->m_params.IsEmpty())
        WriteObjectParameters(trans->m_params, false, out);
    else
        AppendMatrixParameters(trans->m_matrix, out);
}

void CScrGenData::WriteDepKind(int kind, CString& out) const
{
    out.AppendFormat("  DepKind( %s );\r\n", GetKindNameOrNotFound(kind).GetString());
}

// Masters without a variable are left out, since the program could not name them. If none is left,
// no statement is written at all.
void CScrGenData::WriteRelMasters(const CObList& masters, CString& out) const
{
    CString list;
    for (POSITION pos = masters.GetHeadPosition(); pos != nullptr;) {
        const auto* master = static_cast<const CMyObj*>(masters.GetNext(pos));
        const CString var = VariableOf(master);
        if (!var.IsEmpty())
            list.AppendFormat(" %s ,", var.GetString());
    }
    if (list.IsEmpty())
        return;
    out += "  RelMasters(";
    // Each entry ends in a comma, so the last character is cut: " a , b ," gives "RelMasters( a ,
    // b );".
    out += list.Left(list.GetLength() - 1);
    out += ");\r\n";
}
