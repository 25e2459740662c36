/*
 * Turns numbers, points, strings and values into text of the generated program's language and
 * appends whole statements to the caller's string. HasProgramLiteral and ProgramValueText branch
 * over the same value types and recurse into lists; the first decides whether a value can be
 * written, the second writes it, so the test belongs before the text. Coordinates take their
 * decimals from a hooked precision source, while matrix entries go through ProgramRealText, which
 * fits the decimals to the number. The two hooks are state shared by all writers and have to be
 * bound before the first statement that relies on them.
 */
#include "objects/ProgramText.h"

#include <algorithm>
#include <cmath>

#include "core/NumberTexts.h"
#include "platform/Hooks.h"

namespace {

constexpr int kDefaultPrecision = 4;
constexpr int kValueDecimals = 10;
// What a double quote of a text is written as.
constexpr char kQuoteStandIn = '\'';

KVL_HOOK_SLOT(ProgramPrecisionSource, s_precisionSource, "SetProgramPrecisionSource", "objects/ProgramText.h");
ProgramSideFileWriters s_sideFileWriters;
const ListedHook kSideFileHookListed(
    "SetProgramSideFileWriters", "objects/ProgramText.h", s_sideFileWriters, [](const auto& h) {
        return h.defineProgram != nullptr && h.useFile != nullptr;
    });

// At least six decimals, and as many as keep a number's significant digits:
// the small projective entries of a map of a large figure, or the entries of
// a map of a small one, lose their figure in six.
constexpr int kRealLeastDecimals = 6;
constexpr int kRealDigits = 15;
constexpr int kRealMostDecimals = 30;

} // namespace

CString ProgramRealText(double v)
{
    // 0.00012345 has leading -3 and gets 15 + 3 = 18 decimals; 1234.5 has leading 4, gets 11, and
    // loses its end zeros down to 1234.500000. Zero has no logarithm, so it keeps six decimals, as
    // do infinities and NaN. Below 1e-16 the cap of 30 decimals cuts into the 15 digits.
    int decimals = kRealLeastDecimals;
    if (std::isfinite(v) && v != 0) {
        const int leading = static_cast<int>(std::floor(std::log10(std::fabs(v)))) + 1;
        decimals = std::clamp(kRealDigits - leading, kRealLeastDecimals, kRealMostDecimals);
    }
    CString text;
    text.Format("%.*f", decimals, v);
    // decimals counts what is left after each cut; stopping at six keeps the loop away from the
    // point and the zeros before it.
    for (; decimals > kRealLeastDecimals && text.Right(1) == "0"; --decimals)
        text = text.Left(text.GetLength() - 1);
    return text;
}

void SetProgramPrecisionSource(ProgramPrecisionSource source) { s_precisionSource = source; }

// Replaces both writers at once, so a caller that sets only one of them unbinds the other.
void SetProgramSideFileWriters(const ProgramSideFileWriters& writers) { s_sideFileWriters = writers; }

bool WriteDefineProgramCode(CScrGenData* writer, const CString& var, CProgram* program, int functionIndex, int second,
                            CString& out)
{
    return writer != nullptr && s_sideFileWriters.defineProgram != nullptr &&
           s_sideFileWriters.defineProgram(writer, var, program, functionIndex, second, out);
}

bool WriteUseFileCode(CScrGenData* writer, const CString& var, const CString& extension, CMyObj* obj,
                      bool (*save)(CMyObj* obj, const CString& path), CString& out)
{
    return writer != nullptr && s_sideFileWriters.useFile != nullptr &&
           s_sideFileWriters.useFile(writer, var, extension, obj, save, out);
}

CString QuoteProgramText(const CString& text)
{
    CString quoted = text;
    quoted.Replace('"', kQuoteStandIn);
    return "\"" + quoted + "\"";
}

void AppendQuoteChangeNote(const CString& var, const CString& text, CString& out)
{
    // Expects the raw text: a result of QuoteProgramText holds its enclosing quotes and would
    // bring the note every time. The line break ends the comment, so the statement after it is
    // still compiled.
    if (text.Find('"') >= 0)
        out.AppendFormat("  // %s: the double quotes of its text are written as apostrophes\r\n", var.GetString());
}

int ProgramPrecisionOf(const CScrGenData* writer)
{
    if (writer == nullptr || s_precisionSource == nullptr)
        return kDefaultPrecision;
    return s_precisionSource(writer);
}

void AppendSetPnt(const CScrGenData* writer, const CString& var, int i, const Ccmplx& p, CString& out)
{
    CString coords;
    FormatPointCoords(p, coords, ProgramPrecisionOf(writer));
    out.AppendFormat("  SetPnt( %s , %d , Pnt( %s ) );\r\n", var.GetString(), i, coords.GetString());
}

void AppendSetPointList(const CScrGenData* writer, const CString& var, const Ccmplx* points, int n, CString& out)
{
    const int precision = ProgramPrecisionOf(writer);
    out.AppendFormat("  SetPointList( %s , %d ", var.GetString(), n);
    for (int i = 0; points != nullptr && i < n; ++i) {
        CString coords;
        FormatPointCoords(points[i], coords, precision);
        out += ", Pnt( ";
        out += coords;
        out += " )";
        // With 7 points the line breaks after the third and the sixth; with 6 only after the
        // third, as nothing follows the sixth.
        if ((i + 1) % 3 == 0 && i + 1 < n)
            out += "\r\n                      ";
    }
    out += " );\r\n";
}

bool HasProgramLiteral(const CVnt& value)
{
    switch (value.GetType()) {
    case vntInt:
    case vntDouble:
    case vntPoint:
    case vntSymbolic:
    case vntRational:
        return true;
    case vntString:
        return value.GetString() != nullptr;
    case vntMatrix: {
        // A matrix without data passes only when it has no entries, so that ProgramValueText,
        // which relies on this test, reads no entry through a null pointer.
        const TMatrix<double>* m = value.GetMatrix();
        return m != nullptr && (m->GetData() != nullptr || m->GetRows() * m->GetCols() == 0);
    }
    case vntList: {
        const CVec<CVnt>* list = value.GetList();
        if (list == nullptr)
            return false;
        // One element that cannot be written, at whatever depth, rules out the whole list; an
        // empty list passes.
        for (int i = 0; i < list->GetCount(); ++i)
            if (!HasProgramLiteral((*list)[i]))
                return false;
        return true;
    }
    default:
        return false;
    }
}

CString ProgramValueText(const CVnt& value)
{
    CString text;
    switch (value.GetType()) {
    case vntRational:
        // Read back from its quotient of ints.
        text.Format("%d/%d", value.GetNumerator(), value.GetDenominator());
        return text;
    case vntString:
        return value.GetString() != nullptr ? QuoteProgramText(*value.GetString()) : text;
    case vntMatrix: {
        // Built again row by row.
        const TMatrix<double>* m = value.GetMatrix();
        if (!HasProgramLiteral(value))
            return text;
        text.Format("SetMatrixInit( %d , %d", m->GetRows(), m->GetCols());
        const int n = m->GetRows() * m->GetCols();
        for (int k = 0; k < n; ++k)
            text += " , " + ProgramRealText(m->GetData()[k]);
        return text + " )";
    }
    case vntList: {
        const CVec<CVnt>* list = value.GetList();
        if (list == nullptr)
            return text;
        if (list->IsEmpty())
            return "CreateList( 0 )";
        text = "BuildList( ";
        for (int i = 0; i < list->GetCount(); ++i) {
            if (i > 0)
                text += " , ";
            // Elements are not tested here, so the caller has to have asked HasProgramLiteral
            // about the whole list first.
            text += ProgramValueText((*list)[i]);
        }
        return text + " )";
    }
    default:
        value.ToShortText(text, kValueDecimals);
        return text;
    }
}

void AppendObjectParameters(const CVec<CVnt>& values, CString& out, bool dependence)
{
    if (values.IsEmpty())
        return;
    // A value the language cannot write would leave an empty place, and the
    // whole program would not compile.
    for (int i = 0; i < values.GetCount(); ++i)
        if (!HasProgramLiteral(values[i]))
            return;
    CString text = dependence ? "  DependenceParameters( " : "  ObjectParameters( ";
    for (int i = 0; i < values.GetCount(); ++i) {
        text += ProgramValueText(values[i]);
        text += " ,";
    }
    // Each value left " ," behind it; cutting the last character drops the final comma and keeps
    // the blank. The rationals 1/2 and 1/3 give "ObjectParameters( 1/2 ,1/3 );".
    text = text.Left(text.GetLength() - 1) + ")";
    out += text;
    out += ";\r\n";
}

void AppendMatrixParameters(const TMatrix<double>& m, CString& out)
{
    if (m.GetData() == nullptr)
        return;
    CString text = "  ObjectParameters( ";
    const int n = m.GetRows() * m.GetCols();
    for (int k = 0; k < n; ++k)
        text += "  " + ProgramRealText(m.GetData()[k]) + ",";
    // The cut removes the comma after the last entry. A matrix with no entries loses the blank
    // after the bracket instead, which the added blank restores.
    text = text.Left(text.GetLength() - 1) + " ";
    out += text;
    out += " );\r\n";
}
