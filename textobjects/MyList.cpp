// The list object: its record, its values and their texts, and the
// operations that create lists and that programs call.
#include "textobjects/MyList.h"

#include "core/Dms.h"
#include "core/KindIds.h"
#include "core/KindNames.h"
#include "core/NumberTexts.h"
#include "core/TextParse.h"
#include "objects/DepData.h"
#include "objects/DrawingBase.h"
#include "objects/ObjectLists.h"
#include "objects/ObjectOfClass.h"
#include "objects/Placement.h"
#include "objects/ProgramText.h"
#include "objects/Scheme.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "core/Tolerance.h"
#include "textobjects/TextCode.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

// Keeps a list's values in step with the text that shows them, and carries lists through archives
// and generated programs. Typed text goes through ReadTypedListNumber to a CVnt, then into
// m_values and, formatted, into m_valueText; creation measures the box last, since it depends on
// that text. The free functions read value 0 for other constructions, differing in which lists
// they accept and how they report a missing number. WriteListCode and SetParameters form a pair,
// as do the two halves of Serialize: a change to one side needs the matching change in the other.
IMPLEMENT_SERIAL(CMyList, CTextObj, 0)

int CMyList::s_intStep = 1;
double CMyList::s_realStep = 0.1;
// The default constructor copies this into m_positiveAngles as 0 or 1, so a list already built
// keeps its own flag when the preference changes.
int angPos = 0;
int less180 = 1;

namespace {

// The first file version whose lists store their precisions.
constexpr int kFirstVersionWithListPrecision = 10;

// Marks the values statement of a generated program whose first value is a
// string or a kind, which would otherwise read as something else.
constexpr int kValuesMarkerKind = kListObject;

// The range test relies on the arithmetic kinds having consecutive ids from kAddition to kPercent;
// a kind id placed between them would count as single-valued here and as arithmetic in
// IsArithmetic.
bool IsSingleValuedListKindCode(int k)
{
    return k == kVariable || k == kConstant || (k >= kAddition && k <= kPercent) || k == kEvaluation;
}

// Checks both the kind and the runtime class, because the kind alone would not justify the
// static_cast. Null and other objects give null, so callers need only one test.
const CMyList* AsListObject(const CMyObj* obj)
{
    if (obj == nullptr || obj->m_kind != kListObject || !obj->IsKindOf(RUNTIME_CLASS(CMyList)))
        return nullptr;
    return static_cast<const CMyList*>(obj);
}

// Parameter lists are created and looked up through this same function, so both sides agree on the
// kind of a given value.
int ValueKindOfNumber(const CVnt& v) { return v.GetType() == vntDouble ? kReal : kInteger; }

// An int, a real or a quotient of ints; not a complex value.
bool IsListRealNumber(const CVnt& v)
{
    return v.GetType() == vntInt || v.GetType() == vntDouble || v.GetType() == vntRational;
}

} // namespace

// The settings are wrapped into range here, not clamped: a decimals setting of 17 gives 17 % 16 =
// 1. A negative remainder is then raised to 0 by SetPrecision or SetDmsParts.
CMyList::CMyList()
{
    SetPrecision(CTextObj::s_labelPrecision % kPrecisionCount);
    SetDmsParts(CTextObj::s_anglePrecision % kDmsPartCount);
    m_positiveAngles = angPos != 0 ? 1 : 0;
}

CMyList::CMyList(const CMyList& src) : CTextObj(src) { CopyListFields(src); }

// The copy constructor depends on this for the list's own fields, so a new field has to be added
// here as well as to Serialize. m_drawn is left out on purpose: it is a cache of the last drawing
// and can be built again.
void CMyList::CopyListFields(const CMyList& src)
{
    m_title = src.m_title;
    m_unit = src.m_unit;
    m_valueText = src.m_valueText;
    m_captionWidth = src.m_captionWidth;
    m_valueWidth = src.m_valueWidth;
    m_dms = src.m_dms;
    m_factor = src.m_factor;
    m_valueKind = src.m_valueKind;
    m_listKind = src.m_listKind;
    m_unitWidth = src.m_unitWidth;
    m_anchor = src.m_anchor;
    m_values = src.m_values;
    SetPrecision(src.m_precision);
    SetDmsParts(src.m_dmsParts);
    m_positiveAngles = src.m_positiveAngles;
}

// Gives null when the object's memory cannot be allocated, so the caller has to test the result.
CMyObj* CMyList::Clone() const { return new (std::nothrow) CMyList(*this); }

void CMyList::Serialize(CArchive& ar)
{
    CTextObj::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_title << m_unit << m_valueText;
        ar << m_captionWidth << m_valueWidth << m_dms;
        ar << m_factor;
        // Kinds are stored by name and looked up again on loading, so the file does not depend on
        // the numeric ids.
        ar << GetKindNameOrNotFound(m_valueKind) << GetKindNameOrNotFound(m_listKind);
        ar << m_unitWidth;
        ar << m_anchor.x << m_anchor.y;
        m_values.Store(ar);
        ar << m_precision << m_dmsParts << m_positiveAngles;
        return;
    }
    // Reading goes into locals because an archive throws on short or bad data; the list's fields
    // are assigned only after the last read has succeeded.
    CString title, unit, valueText, valueKind, listKind;
    int captionWidth = 0, valueWidth = 0, dms = 0, unitWidth = 0;
    double factor = 1.0;
    Ccmplx anchor;
    ar >> title >> unit >> valueText;
    ar >> captionWidth >> valueWidth >> dms;
    ar >> factor;
    ar >> valueKind >> listKind;
    ar >> unitWidth;
    ar >> anchor.x >> anchor.y;
    const bool withPrecision = GetArchiveFileVersion(ar) >= kFirstVersionWithListPrecision;
    // Files below version 10 hold one extra number at this place. It must be consumed, or the
    // values after it would be read from the wrong position.
    if (!withPrecision) {
        UINT ignored = 0;
        ar >> ignored;
    }
    CVec<CVnt> values(nullptr, 0, 20);
    values.Load(ar);
    // An older file has no precisions, so the list keeps those it had before loading, which for a
    // newly constructed list come from the current settings.
    int precision = m_precision, dmsParts = m_dmsParts;
    BYTE positive = m_positiveAngles;
    if (withPrecision) {
        ar >> precision >> dmsParts >> positive;
        positive = positive != 0 ? 1 : 0;
    }
    // Only a whole record changes the object.
    m_title = title;
    m_unit = unit;
    m_valueText = valueText;
    m_captionWidth = captionWidth;
    m_valueWidth = valueWidth;
    m_dms = dms;
    m_factor = factor;
    m_valueKind = GetKindFromName(valueKind);
    m_listKind = GetKindFromName(listKind);
    m_unitWidth = unitWidth;
    m_anchor = anchor;
    m_values = values;
    SetPrecision(precision);
    SetDmsParts(dmsParts);
    m_positiveAngles = positive;
}

void CMyList::SetPrecision(int decimals) { m_precision = std::clamp(decimals, 0, kPrecisionCount - 1); }

void CMyList::SetDmsParts(int parts) { m_dmsParts = std::clamp(parts, 0, kDmsPartCount - 1); }

void CMyList::SetAllPoints(const Ccmplx& p)
{
    m_a = p;
    m_b = p;
    m_inEdit = 0;
    m_valueWidth = 1;
    m_captionWidth = 1;
    m_factor = 1.0;
    m_dms = 0;
}

// --- Values ---------------------------------------------------------------------

CVnt& CMyList::ValueAt(int i)
{
    // Past the count the values grow to i with empty values: a reference
    // beyond the count would be lost on the next append.
    const int index = i < 0 ? 0 : i;
    // With two values and i = 4, three empty ones are added and the count becomes 5. Even a call
    // meant only to read therefore lengthens a list that is too short.
    while (m_values.GetCount() <= index) {
        if (m_values.Add(CVnt()) < 0)
            throw std::bad_alloc();
    }
    return m_values[index];
}

// Writes decimal text even when m_dms is set; SetValueAndUpdate is the variant that respects the
// sexagesimal display. Neither changes m_valueKind or refits the box.
void CMyList::SetValue(const double& v)
{
    ValueAt(0) = CVnt(v);
    FormatNumberSpaced(v, m_valueText, m_precision);
}

void CMyList::SetValueAndUpdate(const double& v)
{
    ValueAt(0) = CVnt(v);
    SetValueText(v);
}

// For a sexagesimal list v is in radians, as ReadTypedListNumber delivers it; only the text is in
// degrees.
void CMyList::SetValueText(const double& v)
{
    if (m_dms != 0)
        m_valueText = FormatDms(v, m_dmsParts);
    else
        FormatNumberSpaced(v, m_valueText, m_precision);
}

// The text follows the value set last, whatever its index. A value of a type without a number
// format is still stored, while the old text stays.
void CMyList::SetValueFromVnt(const CVnt& v, int i)
{
    ValueAt(i) = v;
    SetValueTextFromVnt(v);
}

// A complex result of list arithmetic and a rational a program hands over
// are numbers too: left out, their list would go on showing the value
// before the recompute.
void CMyList::SetValueTextFromVnt(const CVnt& v)
{
    switch (v.GetType()) {
    case vntInt:
        FormatIntCell(v.GetInt(), m_valueText);
        break;
    case vntDouble:
    case vntRational:
        SetValueText(v.GetReal());
        break;
    case vntPoint: {
        const Ccmplx z = v.GetPoint();
        // With two decimals the point (1.5, -2) becomes " (1.50, -2.00)".
        m_valueText.Format(" (%.*f, %.*f)", m_precision, z.x, m_precision, z.y);
        break;
    }
    default:
        break;
    }
}

bool CMyList::SetValueFromText(const CString& text)
{
    CVnt value;
    bool sexagesimal = false;
    if (!ReadTypedListNumber(text, value, sexagesimal))
        return false;
    // Keeps an integer list integer: typing 2.6 into a list that holds 4 stores 3. Halves round
    // away from zero, so 2.5 also gives 3.
    if (value.GetType() == vntDouble && ValueAt(0).GetType() == vntInt) {
        const double rounded = std::round(value.GetReal());
        // Tested before the cast, since converting a double outside the int range is undefined.
        // Written as a negation so that NaN, which fails any comparison, is refused too.
        if (!(std::fabs(rounded) <= INT_MAX)) {
            MessageBeep(0);
            return false;
        }
        value = CVnt(static_cast<int>(rounded));
    }
    SetValueFromVnt(value, 0);
    return true;
}

bool CMyList::IsArithmetic() const { return m_listKind >= kAddition && m_listKind <= kPercent; }

bool CMyList::IsTable() const { return m_listKind == kArc || m_listKind == kList || m_listKind == kData; }

bool CMyList::IsSingleValued() const { return IsSingleValuedListKindCode(m_listKind); }

// An empty integer list still answers true, with 0. A null out is allowed when only the test
// matters.
bool GetListIntValue(const CMyObj* obj, int* out)
{
    const CMyList* list = AsListObject(obj);
    if (list == nullptr || !list->IsSingleValued() || list->m_valueKind != kInteger)
        return false;
    if (out != nullptr)
        *out = list->m_values.IsEmpty() ? 0 : list->m_values[0].GetInt();
    return true;
}

// Accepts integer lists as well as real ones; an empty list of a single-valued kind answers true
// with 0.0.
bool GetListDoubleValue(const CMyObj* obj, double* out)
{
    const CMyList* list = AsListObject(obj);
    if (list == nullptr || !list->IsSingleValued())
        return false;
    if (out != nullptr)
        *out = list->m_values.IsEmpty() ? 0.0 : list->m_values[0].GetReal();
    return true;
}

// Looks only at the class, not at the list kind, so tables are read as well, unlike in
// GetListDoubleValue. A result of 0 may mean a value of 0 or no value; ListRealValueZero tells
// them apart.
double ListValueZero(const CMyObj* obj)
{
    const auto* list = dynamic_cast<const CMyList*>(obj);
    return list != nullptr && !list->m_values.IsEmpty() ? list->m_values[0].GetReal() : 0.0;
}

bool ListRealValueZero(const CMyObj* obj, double* out)
{
    const auto* list = dynamic_cast<const CMyList*>(obj);
    if (list == nullptr || list->m_values.IsEmpty() || !IsListRealNumber(list->m_values[0]))
        return false;
    if (out != nullptr)
        *out = list->m_values[0].GetReal();
    return true;
}

Ccmplx ListComplexValueZero(const CMyObj* obj)
{
    const auto* list = dynamic_cast<const CMyList*>(obj);
    if (list == nullptr || list->m_values.IsEmpty())
        return Ccmplx();
    const CVnt& v = list->m_values[0];
    if (v.GetType() == vntPoint)
        return v.GetPoint();
    return IsListRealNumber(v) ? Ccmplx(v.GetReal(), 0) : Ccmplx();
}

// Walks the dependents of obj's record, not its masters. Having none gives true; a single
// dependent that is not a kVariable list gives false.
bool MastersAreVariables(CMyObj* obj)
{
    if (obj == nullptr || obj->m_scheme == nullptr)
        return true;
    const CDepData* record = obj->m_scheme->GetRecord(obj);
    if (record == nullptr)
        return true;
    for (POSITION pos = record->m_dependents.GetHeadPosition(); pos != nullptr;) {
        const CMyList* list = AsListObject(record->m_dependents.GetNext(pos));
        if (list == nullptr || list->m_listKind != kVariable)
            return false;
    }
    return true;
}

// --- Creation -------------------------------------------------------------------

void CMyList::InitFromValue(const CVnt& v)
{
    m_listKind = kConstant;
    m_dms = 0;
    m_valueKind = ValueKindOfNumber(v);
    // Appends, so the list must be empty here: otherwise value 0 would remain the earlier number
    // while the text shows v.
    m_values.Add(v);
    if (v.GetType() == vntDouble)
        FormatNumberSpaced(v.GetReal(), m_valueText, m_precision);
    else
        FormatIntCell(v.GetInt(), m_valueText);
    RefitBox(m_valueText);
    CRect ignored;
    // Called to cache the widths of the parts; the rectangle it reports is not needed.
    MeasureParts(&ignored, 0);
}

bool ReadTypedListNumber(const CString& typed, CVnt& out, bool& sexagesimal)
{
    sexagesimal = typed.Find(':') >= 0;
    if (sexagesimal) {
        CString text = typed;
        text.Trim();
        // A trailing ':' is completed with a zero part, so "30:" is parsed as "30:0" and "30:15:"
        // as "30:15:0".
        if (text.IsEmpty() || text[text.GetLength() - 1] == ':')
            text += "0";
        DegMinSec dms;
        if (!dms.Parse(text))
            return false;
        double radians = 0;
        DmsToRadians(dms, radians);
        out = CVnt(radians);
        return true;
    }
    CString text = typed;
    text.Trim();
    const char* begin = text.GetString();
    char* end = nullptr;
    const double v = std::strtod(begin, &end);
    // Refuses empty text, text without a leading number, leftovers as in "12a", and the infinities
    // and NaN that strtod accepts or returns on overflow.
    if (text.IsEmpty() || end == begin || *end != '\0' || !std::isfinite(v)) {
        MessageBeep(0);
        return false;
    }
    // The '.' decides the type, not the value: "2" becomes an integer and "2.0" a real. The range
    // is checked before the cast, so 2147483648 is refused, not converted.
    if (text.Find('.') < 0) {
        if (v < -2147483648.0 || v > 2147483647.0) {
            MessageBeep(0);
            return false;
        }
        out = CVnt(static_cast<int>(v));
    } else {
        out = CVnt(v);
    }
    return true;
}

namespace {

// A constant of the value's kind at at, in the drawing, without caption.
CMyList* NewConstantListAt(const Ccmplx& at, const CVnt& value)
{
    // The list enters the document with its kinds set but without its value; both callers append
    // the value right after this returns.
    auto* list = CreateObjectOfClass<CMyList>(kListObject, &at);
    if (list == nullptr)
        return nullptr;
    list->AddToDocument();
    list->m_text.Empty();
    list->m_listKind = kConstant;
    list->m_dms = 0;
    list->m_valueKind = ValueKindOfNumber(value);
    return list;
}

CDrawingBase* ListDocumentOf(CMyObj* obj)
{
    return obj != nullptr && CDrawingBase::IsLiveDocument(obj->m_doc) ? obj->m_doc : nullptr;
}

} // namespace

// text is input and output: on success it is replaced by the formatted form shown in the list, and
// a refused number leaves it unchanged.
CMyList* CreateConstantFromText(const CString& caption, CString& text, const Ccmplx& at)
{
    CVnt value;
    bool sexagesimal = false;
    if (!ReadTypedListNumber(text, value, sexagesimal))
        return nullptr;
    CMyList* list = NewConstantListAt(at, value);
    if (list == nullptr)
        return nullptr;
    list->m_values.Add(value);
    if (value.GetType() == vntInt) {
        FormatIntCell(value.GetInt(), text);
    } else if (sexagesimal) {
        // Setting m_dms keeps later updates through SetValueText sexagesimal too; the stored value
        // stays in radians.
        list->m_dms = 1;
        text = FormatDms(value.GetReal(), list->m_dmsParts);
        list->m_unit = LoadResString(kDegreesText);
    } else {
        FormatNumberSpaced(value.GetReal(), text, list->m_precision);
    }
    list->m_valueText = text;
    if (!caption.IsEmpty())
        list->m_text = caption;
    list->RefitBox(list->m_valueText);
    CRect ignored;
    list->MeasureParts(&ignored, 0);
    AlignBelowNthListObject(list, 2);
    return list;
}

CMyList* ConvertTextToConstant(CTextObj* text, bool deleteText)
{
    // A text that belongs to a scheme is refused, so only a free one can be replaced and deleted.
    if (text == nullptr || text->m_scheme != nullptr)
        return nullptr;
    CString caption, number;
    if (!ParseNameNumber(text->m_text, caption, number))
        return nullptr;
    // The name comes through its '='.
    caption += " ";
    CMyList* list = CreateConstantFromText(caption, number, text->m_a);
    if (list == nullptr)
        return nullptr;
    CDrawingBase* doc = ListDocumentOf(text);
    list->SelectOnlyAndRedraw();
    // The deletion comes last, after the new list exists and is selected, so a failed conversion
    // leaves the text in place. After a deletion the caller must no longer use text.
    if (deleteText && doc != nullptr && doc->ContainsObject(text))
        doc->DeleteObject(text);
    return list;
}

CMyList* FindListByCaption(CDrawingBase* doc, const CString& caption, int valueKind)
{
    if (doc == nullptr)
        return nullptr;
    // The whole caption must match, spaces included: for "a" it is "a = ", the form
    // CreateParameterList writes.
    const CString wanted = caption + " = ";
    for (POSITION pos = doc->m_objects.GetHeadPosition(); pos != nullptr;) {
        auto* list = const_cast<CMyList*>(AsListObject(doc->m_objects.GetNext(pos)));
        if (list != nullptr && list->m_text == wanted && list->m_valueKind == valueKind)
            return list;
    }
    return nullptr;
}

// Only the type of value matters here; the number itself is not compared.
CMyList* FindParameterList(CDrawingBase* doc, const CString& name, const CVnt& value)
{
    return FindListByCaption(doc, name, ValueKindOfNumber(value));
}

CMyList* CreateParameterList(const CString& name, const CVnt& value, const Ccmplx& at)
{
    CMyList* list = NewConstantListAt(at, value);
    if (list == nullptr)
        return nullptr;
    // An index equal to the count makes ValueAt grow the list by one, so this appends the value
    // and sets its text in one call.
    list->SetValueFromVnt(value, list->m_values.GetCount());
    list->m_text = name + " = ";
    list->RefitBox(list->m_valueText);
    CRect ignored;
    list->MeasureParts(&ignored, 0);
    AlignBelowNthListObject(list, 2);
    list->Update(false);
    return list;
}

// --- Program interface ------------------------------------------------------------

void CMyList::SetTextFromProgram(const CString& s)
{
    // WriteListCode puts this prefix before the value text, which is how the two text statements
    // of one list are told apart when read back.
    if (s.Left(2) == ">>")
        m_valueText = s.Mid(2);
    else
        m_text = s;
    m_inEdit = 0;
    SetStyle(GetDefaultTextStyle(), kStyleFieldAll);
}

void CMyList::WriteCode(CScrGenData* writer, CString& name, CString& text)
{
    WriteListCode(writer, name, text, CString());
}

// The ObjectParameters statement has eleven arguments in the order SetParameters reads by index,
// the list kind before the value kind. moreArgs comes after them, so it does not shift those
// positions; it must bring its own leading comma.
void CMyList::WriteListCode(CScrGenData* writer, CString& name, CString& text, const CString& moreArgs)
{
    WriteTextBoxCode(writer, name, this, text);
    if (!m_text.IsEmpty())
        WriteTextCode(writer, name, m_text, text);
    WriteTextCode(writer, name, ">>" + m_valueText, text);
    WriteStyleProgramText(name, text);
    AppendQuoteChangeNote(name, m_title + m_unit, text);
    // The factor and the anchor keep their digits at every figure size.
    text.AppendFormat("  ObjectParameters( %s , %s,  %d , %d, %d ,\t%s , %s, %s, %d, %s, %s%s );\r\n",
                      QuoteProgramText(">>" + m_title).GetString(), QuoteProgramText(">>" + m_unit).GetString(),
                      m_captionWidth, m_valueWidth, m_dms, ProgramRealText(m_factor).GetString(),
                      GetKindNameOrNotFound(m_listKind).GetString(), GetKindNameOrNotFound(m_valueKind).GetString(),
                      m_unitWidth, ProgramRealText(m_anchor.x).GetString(), ProgramRealText(m_anchor.y).GetString(),
                      moreArgs.GetString());
    if (m_values.IsEmpty())
        return;
    // Values whose first is a string would read back as a text style (or,
    // with ">>", as the parameters above); after the marker they read as
    // values. A first kind is marked too, so that no value is taken for it.
    const int firstType = m_values[0].GetType();
    if (firstType != vntString && firstType != vntSymbolic) {
        AppendObjectParameters(m_values, text, false);
        return;
    }
    // Values "a", 2 are written as the marker, "a", 2; SetParameters drops the marker and restores
    // the two.
    CVec<CVnt> marked;
    marked.Add(CVnt::MakeKind(kValuesMarkerKind));
    marked.AppendAll(m_values);
    AppendObjectParameters(marked, text, false);
}

// The first value decides the meaning: the marker kind or any non-string starts a set of values, a
// string with ">>" starts the list parameters, and any other string goes to the text object. The
// marker has to be tested first, or it would be stored as value 0.
void CMyList::SetParameters(CVec<CVnt>& values)
{
    if (values.IsEmpty())
        return;
    if (values[0].GetType() == vntSymbolic && values[0].GetInt() == kValuesMarkerKind) {
        CVec<CVnt> rest;
        for (int i = 1; i < values.GetCount(); ++i)
            rest.Add(values[i]);
        m_values = rest;
        return;
    }
    if (values[0].GetType() != vntString) {
        m_values = values;
        return;
    }
    const CString first = *values[0].GetString();
    if (first.Left(2) != ">>") {
        CTextObj::SetParameters(values);
        return;
    }
    // Indices 0 to 10 are read below, so a shorter statement is ignored as a whole and not applied
    // in part.
    if (values.GetCount() < 11)
        return;
    const CString title = first.Mid(2);
    // An empty title or unit leaves the present one, so this statement can replace them but not
    // clear them.
    if (!title.IsEmpty())
        m_title = title;
    if (values[1].GetType() == vntString) {
        const CString unit = values[1].GetString()->Mid(2);
        if (!unit.IsEmpty())
            m_unit = unit;
    }
    m_captionWidth = values[2].GetInt();
    m_valueWidth = values[3].GetInt();
    m_dms = values[4].GetInt();
    m_factor = values[5].GetReal();
    m_listKind = values[6].GetInt();
    m_valueKind = values[7].GetInt();
    m_unitWidth = values[8].GetInt();
    m_anchor = Ccmplx(values[9].GetReal(), values[10].GetReal());
}

void CMyList::SetValues(CVec<CVnt>& in)
{
    // Uses in[1] as the kind selector and in[2] as the new value 0; in[0] is not read. A selector
    // other than kInteger or kReal changes nothing, and m_valueKind stays as it was in either
    // case.
    if (in.GetCount() < 3)
        return;
    const int selector = in[1].GetInt();
    if (selector != kInteger && selector != kReal)
        return;
    SetValueFromVnt(in[2], 0);
    // The larger of the two differences is tested, so the box is fitted only when its corners
    // coincide in both directions, as SetAllPoints leaves them. A box that already has a size
    // keeps it.
    if (IsBelowEps(std::max(std::fabs(m_a.x - m_b.x), std::fabs(m_a.y - m_b.y))))
        FitBoxToText();
}
