// The writers of the program generator: the statements that objects and
// the scheme writer append for one object.
#include "language/ScrGenData.h"

#include <algorithm>

#include "core/KindIds.h"
#include "core/KindNames.h"
#include "core/NumberTexts.h"
#include "document/Undo.h"
#include "figures/Trans.h"
#include "objects/MyObj.h"
#include "objects/ProgramText.h"
#include "objects/ShapeObj.h"

int s_scriptPrecision = 4;

namespace {

constexpr int kMaxScriptPrecision = 15;

ProgramCommentsSource s_commentsSource = nullptr;

} // namespace

void SetProgramCommentsSource(ProgramCommentsSource source) { s_commentsSource = source; }

CScrGenData::CScrGenData()
    : m_comments(s_commentsSource == nullptr || s_commentsSource()),
      m_precision(std::clamp(s_scriptPrecision, 0, kMaxScriptPrecision))
{
}

CScrGenData::~CScrGenData()
{
    if (m_ownsSnapshot)
        delete m_snapshot;
}

bool CScrGenData::TakeSnapshot(CKorvalineDoc* doc)
{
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
    if (title.Right(2) == " *")
        title = title.Left(title.GetLength() - 2);
    if (title.Find('.') >= 0 && title.GetLength() > 4)
        title = title.Left(title.GetLength() - 4);
    return title + "_script";
}

void CScrGenData::Comment(const CString& text)
{
    if (!m_comments)
        return;
    m_text += "           //  ";
    m_text += text;
    m_text += "\r\n";
}

CString CScrGenData::VariableOf(const CMyObj* obj) const
{
    const auto found = m_varNames.find(obj);
    return found != m_varNames.end() ? found->second : CString();
}

void CScrGenData::WriteCreate(const CString& var, int kind, CString& out) const
{
    out.AppendFormat("  %s \t= Create( %s );\r\n", var.GetString(), GetKindNameOrNotFound(kind).GetString());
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
    if (!trans->m_params.IsEmpty())
        WriteObjectParameters(trans->m_params, false, out);
    else
        AppendMatrixParameters(trans->m_matrix, out);
}

void CScrGenData::WriteDepKind(int kind, CString& out) const
{
    out.AppendFormat("  DepKind( %s );\r\n", GetKindNameOrNotFound(kind).GetString());
}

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
    out += list.Left(list.GetLength() - 1);
    out += ");\r\n";
}
