// The list and control placeholders of the object model (KVL_STANDIN: the
// list and control objects replace them).
#include "textobjects/TextObj.h"

#include "core/KindGreekNames.h"
#include "core/KindIds.h"
#include "core/WorldHelpers.h"
#include "objects/DepData.h"
#include "objects/DrawingBase.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"

// Gives list objects their text-box behaviour: a computed entry stores a value, builds its title
// and its "title = value" text, and sizes its box from character counts. A hide control acts on
// the masters of its own scheme record. Two free functions work across objects, one reading a
// whole number out of a single-valued list, the other replacing a string in the texts of a
// document. FitBoxToText works from the title, value text and unit, so these must be set before it
// runs.
IMPLEMENT_SERIAL(CMyList, CTextObj, 0)
IMPLEMENT_SERIAL(CKvlCtrl, CMyList, 0)
IMPLEMENT_SERIAL(CHideCtrl, CKvlCtrl, 0)

namespace {
bool IsSingleValuedListKind(int k)
{
    // The operations are tested as a range, so any kind numbered between kAddition and kPercent
    // counts as single-valued.
    return k == kVariable || k == kConstant || (k >= kAddition && k <= kPercent) || k == kEvaluation;
}
} // namespace

bool GetListIntValue(const CMyObj* obj, int* out)
{
    if (obj == nullptr || obj->m_kind != kListObject || !obj->IsKindOf(RUNTIME_CLASS(CMyList)))
        return false;
    const auto* list = static_cast<const CMyList*>(obj);
    if (!IsSingleValuedListKind(list->m_listKind) || list->m_valueKind != kInteger)
        return false;
    // An empty list still succeeds and yields the integer of a default value; a null out only asks
    // whether the object qualifies.
    if (out != nullptr)
        *out = list->m_values.IsEmpty() ? CVnt().GetInt() : list->m_values[0].GetInt();
    return true;
}

// --- Computed list entries --------------------------------------------------------

namespace {

// The character cell used to size a list box while there is no text
// measuring: pixels per character, per row, and the margin around the text.
constexpr int kCharWidthPixels = 8;
constexpr int kRowHeightPixels = 16;
constexpr int kMarginPixels = 2;

CString EntryLabelOf(const CMyObj* obj)
{
    if (!obj->m_name.IsEmpty())
        return obj->m_name;
    CString kindName;
    GetKindGreekName(obj->m_kind, kindName);
    return kindName;
}

} // namespace

void CMyList::InitComputedEntry(CMyObj* a, int kind, CMyObj* b, int /*flags*/)
{
    m_values.Add(CVnt(1.0));
    m_title.Empty();
    if (a != nullptr)
        m_title = EntryLabelOf(a);
    // An operand used twice is named once. Objects labelled A and B with kind 5 give the title "A,
    // B[5]" and the text "A, B[5] = 1".
    if (b != nullptr && b != a)
        m_title += (m_title.IsEmpty() ? CString() : CString(", ")) + EntryLabelOf(b);
    if (kind >= 0)
        m_title.AppendFormat("[%d]", kind);
    m_valueText.Format("%g", m_values[m_values.GetCount() - 1].GetReal());
    m_text = m_title + " = " + m_valueText;
    FitBoxToText();
}

void CMyList::FitBoxToText()
{
    // The 3 counts the " = " between title and value. For "A, B[5]" and "1" that is 11 characters,
    // so 92 by 20 pixels with the margins.
    int chars = m_title.GetLength() + 3 + m_valueText.GetLength();
    if (!m_unit.IsEmpty())
        chars += 1 + m_unit.GetLength();
    Ccmplx size;
    PixelsToWorldVector(chars * kCharWidthPixels + 2 * kMarginPixels, kRowHeightPixels + 2 * kMarginPixels, &size);
    m_b = Ccmplx(m_a.x + size.x, m_a.y - size.y);
}

void CMyList::SetAllPoints(const Ccmplx& p)
{
    m_a = p;
    m_b = p;
    m_inEdit = 0;
}

void CMyList::Draw(CDC* /*dc*/) {}

void CMyList::FinishTextEdit(CView* /*view*/, CDC* /*dc*/, CString* /*edited*/)
{
    FitBoxToText();
    Update(false);
}

int CHideCtrl::SetSetHidden(bool hide)
{
    const CDepData* record = m_scheme != nullptr ? m_scheme->GetRecord(this) : nullptr;
    if (record == nullptr)
        return 0;
    for (POSITION pos = record->m_masters.GetHeadPosition(); pos != nullptr;) {
        CMyObj* obj = record->m_masters.GetNext(pos);
        if (obj == nullptr)
            continue;
        // The control's own document comes first, then the master's; a master with neither alive
        // is skipped.
        CDrawingBase* doc = CDrawingBase::IsLiveDocument(m_doc) ? m_doc : obj->m_doc;
        if (!CDrawingBase::IsLiveDocument(doc))
            continue;
        if (hide)
            doc->HideObject(obj);
        else
            doc->ShowObject(obj);
    }
    return 1;
}

int ReplaceInAllTexts(CDrawingBase* doc, const CString& find, const CString& replace)
{
    if (doc == nullptr || find.IsEmpty())
        return 0;
    int total = 0;
    for (CMyObj* obj : ObjectListToVector(doc->m_objects)) {
        if (obj == nullptr || !obj->IsKindOf(RUNTIME_CLASS(CTextObj)))
            continue;
        auto* text = static_cast<CTextObj*>(obj);
        // Replaces in m_text alone, so a list keeps its title and value text; unchanged texts are
        // not updated.
        const int n = text->m_text.Replace(find, replace);
        if (n > 0) {
            total += n;
            text->Update(false);
        }
    }
    return total;
}
