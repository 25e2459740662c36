// The file record, information rows and program text of implicit curves.
#include "core/ListRows.h"
#include "figures/Implicit.h"
#include "objects/DefaultStyles.h"
#include "objects/ProgramText.h"
#include "platform/Archive.h"

// The record has no field tags: the base part comes first, then values in a fixed sequence. Both
// branches must name the same fields in the same order and width, so a field added to one side
// only would shift every later value on loading.
void CImplicit::Serialize(CArchive& ar)
{
    CMultiPoly::Serialize(ar);
    if (ar.IsStoring()) {
        ar << hTangential << dSearchWidth << binSearchError;
        // Both flags take 16 bits in the record, which is why loading goes through WORD variables.
        ar << static_cast<WORD>(bUpdate) << static_cast<WORD>(bSimleCalc);
        ar << nRepeat << nPixelsHorizontal << nPixelsVertical << onFailRepeat << initialNPoints << nrOfChords;
        ar << startPosition << m_clipTopLeft << m_clipBottomRight;
        return;
    }
    WORD update = 0, simple = 0;
    ar >> hTangential >> dSearchWidth >> binSearchError;
    ar >> update >> simple;
    // Any non-zero stored value becomes 1.
    bUpdate = update != 0 ? 1 : 0;
    bSimleCalc = simple != 0 ? 1 : 0;
    ar >> nRepeat >> nPixelsHorizontal >> nPixelsVertical >> onFailRepeat >> initialNPoints >> nrOfChords;
    ar >> startPosition >> m_clipTopLeft >> m_clipBottomRight;
    // Runs last, so it works with the loaded values, and only on loading.
    PrepareSteps();
}

int CImplicit::GetInfo(CStringArray& list)
{
    // The list may already hold rows; the result counts just those added here, base rows included.
    const int before = list.GetSize();
    CMultiPoly::GetInfo(list);
    // An object outside a scheme shows its base rows only.
    if (m_scheme != nullptr) {
        list.Add(ListHeadingText("IMPLICIT-DATA"));
        list.Add(ListRowIntText("bSimleCalc ", '=', bSimleCalc));
        list.Add(ListRowIntText("bUpdate ", '=', bUpdate));
        list.Add(ListRowIntText("nRepeat ", '=', nRepeat));
        list.Add(ListRowIntText("nPixelsHorizontal ", '=', nPixelsHorizontal));
        list.Add(ListRowIntText("nPixelsVertical ", '=', nPixelsVertical));
        list.Add(ListRowIntText("onFailRepeat ", '=', onFailRepeat));
        list.Add(ListRowIntText("initialNPoints ", '=', initialNPoints));
        list.Add(ListRowIntText("nrOfChords ", '=', nrOfChords));
        list.Add(ListRowDoubleText("hTangential ", '=', hTangential));
        list.Add(ListRowDoubleText("dSearchWidth ", '=', dSearchWidth));
        list.Add(ListRowDoubleText("binSearchError ", '=', binSearchError));
        list.Add(ListRowDoubleText(CString("startPosition") + " x", '=', startPosition.x));
        list.Add(ListRowDoubleText(CString("startPosition") + " y", '=', startPosition.y));
    }
    return list.GetSize() - before;
}

void CImplicit::WriteCode(CScrGenData* writer, CString& name, CString& text)
{
    // Each component appends its own point list to the same text; style and fill follow once for
    // the whole curve.
    for (int i = 0; i < GetCompoCount(); ++i) {
        const Compo* c = GetCompo(i);
        AppendSetPointList(writer, name, c->m_points, c->m_count, text);
    }
    WriteStyleCode(name, *GetDefaultStyle2(), text);
    WriteFillColorCode(name, *GetDefaultStyle2(), text);
}
