/*
 * Turns a template line with `#name]` markers into finished text about one object. Split cuts the
 * line into plain pieces and markers, and ExpandAt then walks them from left to right, overwriting
 * a marker with text or taking the elements after it as its arguments. Reset must come before
 * Expand, since it sets the object, its record and the defaults that markers change on the way.
 * Afterwards JoinAll gives the sentence and GetToolText the tool's piece. Base objects that
 * markers refer to are also gathered in a list shared by all parsers.
 */
#include "language/DescTemplates.h"

#include <cstdlib>

#include "core/KindGreekNames.h"
#include "core/KindIds.h"
#include "core/KindNames.h"
#include "core/TextScan.h"
#include "figures/Point.h"
#include "objects/DepData.h"
#include "objects/GroupObj.h"
#include "objects/KindTests.h"
#include "objects/MyObj.h"
#include "objects/ObjectLists.h"
#include "objects/ProgAux.h"
#include "objects/Scheme.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"
#include "textobjects/MyList.h"
#include "textobjects/TextObj.h"

namespace {

// Length at which a master's text is cut: 15 letters or more come out as the first 15 and "...",
// 18 characters in all.
constexpr int kMasterTextLetters = 15;
// The same limit for the described object's own text, so a text of exactly 10 letters also gets
// the dots.
constexpr int kOwnTextLetters = 10;

// The decimal integer at the start of text (blanks and a sign allowed); 0
// without one.
int DescDecimal(const CString& text) { return std::atoi(static_cast<const char*>(text)); }

// A null obj gives null here, because dynamic_cast passes null through; callers can hand over a
// missing master untested.
const CMyList* AsDescList(const CMyObj* obj) { return dynamic_cast<const CMyList*>(obj); }

CString DescListValue(const CMyObj* obj)
{
    const CMyList* list = AsDescList(obj);
    return list != nullptr ? list->m_valueText : CString();
}

// Like the three helpers below, gives an empty string for a null object, so a marker whose master
// is missing expands to nothing.
CString DescLabel(const CMyObj* obj)
{
    CString out;
    if (obj != nullptr)
        GetObjectLabel(obj, out);
    return out;
}

CString DescKindAndLabel(const CMyObj* obj)
{
    CString out;
    if (obj != nullptr)
        FormatKindAndLabel(obj, out);
    return out;
}

CString DescVertex(CMyObj* obj, int i)
{
    CString out;
    if (obj != nullptr)
        GetVertexLabel(obj, i, out);
    return out;
}

CString DescSide(CMyObj* obj, int i)
{
    CString out;
    if (obj != nullptr)
        GetSideLabel(obj, i, out);
    return out;
}

// The kind as the account names it: its Greek name, its file name without
// the leading k when it has none.
CString DescKindName(int kind)
{
    CString out;
    GetKindGreekName(kind, out);
    if (out.IsEmpty())
        GetKindNameNoK(kind, out);
    return out;
}

// The first letters of a text object's text, "..." after them when the
// text had at least that many.
CString DescTextStart(const CMyObj* obj, int letters)
{
    const auto* text = dynamic_cast<const CTextObj*>(obj);
    if (text == nullptr)
        return CString();
    CString part = text->m_text.Left(letters);
    if (part.GetLength() == letters)
        part += "...";
    return part;
}

// Null when obj is no group; DescLabel and DescSide then turn that into empty text.
CMyObj* DescGroupMember(const CMyObj* obj, int i)
{
    const CGroupObj* group = AsGroup(obj);
    return group != nullptr ? group->GetMember(i) : nullptr;
}

} // namespace

// One list for the whole program, built on first use. Reset leaves it alone, so mentions add up
// from object to object until a caller empties it.
CObList& MentionedBaseObjects()
{
    static CObList mentioned;
    return mentioned;
}

// State 0 is plain text and state 1 a marker, kept without its `#` and `]`. "AB#ms]#0] x" gives
// "AB" (0), "ms" (1), "0" (1) and " x" (0). On a marker with no `]` it reports and returns false,
// with the pieces found so far left in out.
bool CDescSplitter::Split(const CString& text, std::vector<DescString>& out)
{
    out.clear();
    int at = 0;
    const int n = text.GetLength();
    while (at < n) {
        const int hash = text.Find('#', at);
        if (hash < 0)
            break;
        // No empty piece is stored between adjacent markers. ExpandAt counts on this: it looks for
        // arguments at index + 1 and index + 2, which an empty element in between would shift.
        if (hash > at)
            out.push_back({0, text.Mid(at, hash - at)});
        const int close = text.Find(']', hash + 1);
        if (close < 0) {
            ShowMessage("Variable not properly formated:\nBad string = \n" + text, MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        out.push_back({1, text.Mid(hash + 1, close - hash - 1)});
        at = close + 1;
    }
    if (at < n)
        out.push_back({0, text.Mid(at)});
    return true;
}

void CDescSplitsParser::Reset(CMyObj* obj, CScheme* scheme)
{
    m_obj = obj;
    m_scheme = scheme;
    // The record holds the masters and parameters. Without one, MasterCount and Param give 0 and
    // Master gives null, so master markers still expand, to empty text.
    m_record = scheme != nullptr && obj != nullptr ? scheme->GetRecord(obj) : nullptr;
    m_depKind = m_record != nullptr ? m_record->m_depKind : 0;
    m_kind = obj != nullptr ? obj->m_kind : 0;
    // Stride and tool slot go back to their defaults because the "index" and "tool" markers of an
    // earlier template may have changed them.
    m_stride = 1;
    m_toolSlot = 2;
    m_elements.clear();
}

void CDescSplitsParser::Expand(const CString& text)
{
    CDescSplitter::Split(text, m_elements);
    int index = 0;
    // ExpandAt returns the index after the marker and its arguments, so arguments are not expanded
    // themselves. The number of elements stays fixed throughout, which keeps indexes and
    // references into the vector valid.
    while (index < static_cast<int>(m_elements.size()))
        index = ExpandAt(index);
}

// Replaces out, with an empty string if the slot lies past the end. State is ignored, so the
// tool's piece is found here even after "tool" has taken it out of the sentence.
void CDescSplitsParser::GetToolText(CString& out) const
{
    out = m_toolSlot >= 0 && m_toolSlot < static_cast<int>(m_elements.size())
              ? m_elements[static_cast<size_t>(m_toolSlot)].m_text
              : CString();
}

// Appends to out without clearing it first. Elements in state -1, the used arguments and silent
// markers, are left out.
void CDescSplitsParser::JoinAll(CString& out) const
{
    for (const DescString& element : m_elements) {
        if (element.m_state != -1)
            out += element.m_text;
    }
}

void CDescSplitsParser::SetText(int index, const CString& text)
{
    if (index >= 0 && index < static_cast<int>(m_elements.size()))
        m_elements[static_cast<size_t>(index)].m_text = text;
}

// Reads an element as a number and takes it out of the sentence in the same step. Plain text
// serves as well as a marker, but the whole element goes: "3 of" gives 3 and "of" is lost. Past
// the end it gives 0.
int CDescSplitsParser::Argument(int index)
{
    if (index < 0 || index >= static_cast<int>(m_elements.size()))
        return 0;
    DescString& element = m_elements[static_cast<size_t>(index)];
    element.m_state = -1;
    return DescDecimal(element.m_text);
}

void CDescSplitsParser::Consume(int index)
{
    if (index >= 0 && index < static_cast<int>(m_elements.size()))
        m_elements[static_cast<size_t>(index)].m_state = -1;
}

// An index outside the parameters gives 0, which callers go on to use as a master position or
// vertex number.
int CDescSplitsParser::Param(int k) const
{
    if (m_record == nullptr || k < 0 || k >= m_record->m_params.GetSize())
        return 0;
    return m_record->m_params[k].GetInt();
}

int CDescSplitsParser::MasterCount() const { return m_record != nullptr ? m_record->m_masters.GetCount() : 0; }

CMyObj* CDescSplitsParser::Master(int n) const
{
    if (MasterCount() == 0)
        return nullptr;
    return GetObjectAtClamped(m_record->m_masters, n);
}

CMyObj* CDescSplitsParser::FirstOrLastMaster(int m) const
{
    if (MasterCount() == 0)
        return nullptr;
    return m != 0 ? m_record->m_masters.GetTail() : m_record->m_masters.GetHead();
}

// Notes obj once, and only if it belongs to the scheme's base; null and other objects are passed
// over, so callers need no test. Though const, it changes the shared list.
void CDescSplitsParser::Mention(CMyObj* obj) const
{
    if (obj == nullptr || m_scheme == nullptr || !m_scheme->IsBaseMember(obj))
        return;
    CObList& mentioned = MentionedBaseObjects();
    if (mentioned.Find(obj) == nullptr)
        mentioned.AddTail(obj);
}

int CDescSplitsParser::ExpandAt(int index)
{
    DescString& element = m_elements[static_cast<size_t>(index)];
    if (element.m_state != 1)
        return index + 1;
    const CString name = element.m_text;
    auto set = [&](const CString& text) { m_elements[static_cast<size_t>(index)].m_text = text; };
    if (IsNumericText(name)) {
        const int number = DescDecimal(name);
        set(DescVertex(m_obj, number));
        // For a point match, parameter 3 * number holds a master position: `#2]` writes vertex 2
        // and mentions the master found through parameter 6.
        if (m_depKind == kPointMatch)
            Mention(Master(Param(3 * number)));
        return index + 1;
    }
    if (name == "ms" || name == "mss") {
        const int k = Argument(index + 1);
        // Two neighbouring parameters give the master position and its vertex or side. With stride
        // 1, k = 3 reads parameters 3 and 4; after `#index]#2]` it reads 6 and 7.
        const int pos = Param(m_stride * k);
        const int v = Param(m_stride * k + 1);
        CMyObj* master = Master(pos);
        if (name == "mss")
            set(DescSide(master, v));
        else if (AsDescList(master) != nullptr)
            set("{" + DescListValue(master) + "}");
        else
            set(DescVertex(master, v));
        Mention(master);
        return index + 2;
    }
    if (name == "mhta" || name == "mhtai" || name == "mhts" || name == "mhtsi") {
        CMyObj* master = FirstOrLastMaster(Argument(index + 1));
        int i = Argument(index + 2);
        // The names ending in i give the number of a parameter that holds the vertex or side, not
        // the vertex or side itself.
        if (name == "mhtai" || name == "mhtsi")
            i = Param(i);
        // For length and ratio lists "mhts" is indirect too, so its argument is again a parameter
        // number.
        if (name == "mhts" && m_depKind == kListDependence) {
            const CMyList* list = AsDescList(m_obj);
            if (list != nullptr && (list->m_valueKind == kLength || list->m_valueKind == kRatio))
                i = Param(i);
        }
        set(name == "mhta" || name == "mhtai" ? DescVertex(master, i) : DescSide(master, i));
        Mention(master);
        return index + 3;
    }
    if (name == "mc") {
        set(DescLabel(Master(Argument(index + 1))));
        return index + 2;
    }
    if (name == "crLab") {
        set(DescLabel(m_obj));
        return index + 1;
    }
    if (name == "crKnd") {
        set(DescKindName(m_kind));
        return index + 1;
    }
    if (name == "crNum") {
        if (AsDescList(m_obj) != nullptr)
            set("{" + DescListValue(m_obj) + "}");
        return index + 1;
    }
    if (name == "msLab" || name == "msLab2" || name == "msLab1" || name == "msNum" || name == "msTxt") {
        CMyObj* master = Master(Argument(index + 1));
        if (name == "msLab") {
            set(DescKindAndLabel(master));
        } else if (name == "msLab2") {
            set(DescLabel(master));
        } else if (name == "msLab1") {
            // Writes nothing in place: the label joins the end of the tool's piece and the marker
            // itself is dropped.
            if (m_toolSlot >= 0 && m_toolSlot < static_cast<int>(m_elements.size()))
                m_elements[static_cast<size_t>(m_toolSlot)].m_text += DescLabel(master);
            Consume(index);
        } else if (name == "msNum") {
            if (AsDescList(master) != nullptr)
                set("{" + DescListValue(master) + "}");
        } else {
            set(DescTextStart(master, kMasterTextLetters));
        }
        Mention(master);
        return index + 2;
    }
    if (name == "msmsLab") {
        CMyObj* outer = Master(Argument(index + 1));
        const int n = Argument(index + 2);
        // Goes one step further back: the outer master's own record in the scheme supplies the
        // masters from which the n-th is named.
        const CDepData* own = outer != nullptr && m_scheme != nullptr ? m_scheme->GetRecord(outer) : nullptr;
        CMyObj* inner = own != nullptr && !own->m_masters.IsEmpty()
                            ? GetObjectAtClamped(const_cast<CDepData*>(own)->m_masters, n)
                            : nullptr;
        set(DescKindAndLabel(inner));
        Mention(inner);
        return index + 3;
    }
    if (name == "msArg") {
        const int s = Argument(index + 1);
        int c = Argument(index + 2);
        // A count of -1 means through to the last master: with 5 masters and s = 2, c becomes 3
        // and masters 2 to 4 are read. Those that are not lists add nothing.
        if (c == -1)
            c = MasterCount() - s;
        CString text;
        for (int i = s; i < s + c && i < MasterCount(); ++i) {
            CMyObj* master = Master(i);
            if (AsDescList(master) != nullptr) {
                text += " {" + DescListValue(master) + "}";
                Mention(master);
            }
        }
        set(text);
        return index + 3;
    }
    if (name == "msts") {
        CString text;
        for (int i = 0; i < MasterCount(); ++i) {
            CMyObj* master = Master(i);
            text += DescKindName(master->m_kind) + " " + DescLabel(master) + ", ";
            Mention(master);
        }
        set(text);
        return index + 1;
    }
    if (name == "mLab") {
        // Only 1 picks the last master here and other numbers pick the first, whereas "mhta" and
        // its kin take the last for any nonzero number.
        CMyObj* master = FirstOrLastMaster(Argument(index + 1) == 1 ? 1 : 0);
        set(DescKindAndLabel(master));
        Mention(master);
        return index + 2;
    }
    if (name == "grMem") {
        set(DescLabel(DescGroupMember(m_obj, Argument(index + 1))));
        return index + 2;
    }
    if (name == "grMems") {
        CMyObj* member = DescGroupMember(m_obj, Argument(index + 1));
        set(DescSide(member, Argument(index + 2)));
        return index + 3;
    }
    if (name == "nra") {
        CString text;
        text.Format(" {%d} ", m_obj != nullptr ? m_obj->GetPointCount() : 0);
        set(text);
        return index + 1;
    }
    if (name == "txt") {
        const int n = Argument(index + 1);
        const CString start = DescTextStart(m_obj, kOwnTextLetters);
        // A nonzero argument puts the text in the marker's place; 0 attaches it to the element
        // before, and a marker that comes first then writes nothing.
        if (n != 0) {
            set(start);
        } else {
            Consume(index);
            if (index > 0)
                m_elements[static_cast<size_t>(index - 1)].m_text += start;
        }
        return index + 2;
    }
    if (name == "trc") {
        CString text;
        if (m_record != nullptr)
            Mention(Master(0));
        if (const CProgAux* aux = m_obj != nullptr ? m_obj->m_progAux : nullptr) {
            // A triangle centre has its wording in m_text, used only when the object is a point;
            // for other kinds the marker becomes empty.
            if (aux->m_kind != kTriangleCentreAuxKind)
                text = aux->m_functionName + " (  " + aux->m_programName + " ). ";
            else if (m_kind == kPoint)
                text = aux->m_text;
        }
        set(text);
        return index + 1;
    }
    if (name == "conFam") {
        ExpandConicFamily(index);
        return index + 1;
    }
    if (name == "index") {
        // Acts only on "ms" and "mss" markers further right, so it has to stand before them in the
        // template.
        m_stride = Argument(index + 1);
        Consume(index);
        return index + 2;
    }
    if (name == "tool") {
        Consume(index);
        if (index + 1 < static_cast<int>(m_elements.size())) {
            // The next element becomes the tool's piece and leaves the sentence. Later "addTool"
            // and "msLab1" markers add to this slot, so "tool" must come before them.
            m_toolSlot = index + 1;
            Consume(index + 1);
        }
        return index + 2;
    }
    if (name == "addTool") {
        // The following element is added as it stands, without being expanded, and is then dropped
        // from the sentence.
        if (index + 1 < static_cast<int>(m_elements.size()) && m_toolSlot >= 0 &&
            m_toolSlot < static_cast<int>(m_elements.size()))
            m_elements[static_cast<size_t>(m_toolSlot)].m_text += m_elements[static_cast<size_t>(index + 1)].m_text;
        Consume(index);
        Consume(index + 1);
        return index + 2;
    }
    if (name == "save") {
        // Has no effect on the text beyond removing itself and its argument.
        Consume(index);
        Consume(index + 1);
        return index + 2;
    }
    if (name == "lit") {
        const int n = Argument(index + 1);
        const int size = static_cast<int>(m_elements.size());
        // The offset counts from the marker and may be negative: at element 4, an offset of 3 adds
        // element 6 to the end of element 7, and -1 adds it to element 3. Offsets 0 to 2 point at
        // the marker's own three elements, which are dropped, so nothing shows.
        if (index + 2 < size && index + n >= 0 && index + n < size)
            m_elements[static_cast<size_t>(index + n)].m_text += m_elements[static_cast<size_t>(index + 2)].m_text;
        Consume(index);
        Consume(index + 2);
        return index + 3;
    }
    // This and "addMMs" write nothing; they only mention the object, or all its masters, for
    // templates whose text does not name them.
    if (name == "addcr") {
        Consume(index);
        if (m_scheme != nullptr)
            Mention(m_obj);
        return index + 1;
    }
    if (name == "addMMs") {
        Consume(index);
        if (m_scheme != nullptr) {
            for (int i = 0; i < MasterCount(); ++i)
                Mention(Master(i));
        }
        return index + 1;
    }
    // A name outside the table is written as it stands.
    return index + 1;
}

void CDescSplitsParser::ExpandConicFamily(int index)
{
    const CString a = DescKindAndLabel(Master(0));
    const CString b = DescKindAndLabel(Master(1));
    Mention(Master(0));
    Mention(Master(1));
    // Parameter 0 selects the wording, and with it how many masters are named: two, three or four.
    const int f = Param(0);
    CString text;
    // Mentions the third master only when called, so families worded with two leave it
    // unmentioned.
    auto third = [&] {
        Mention(Master(2));
        return DescKindAndLabel(Master(2));
    };
    const CString shift = LoadResString(kConicFamilyShiftText);
    if (f == 3012 || f == 3026 || f == 3027) {
        text.Format(LoadResString(kConicFamilyTwoText) + shift, a.GetString(), b.GetString());
    } else if (f == 3014 || f == 3022 || f == 3023 || f == 3024) {
        const CString c = third();
        text.Format(LoadResString(kConicFamilyThreeText), a.GetString(), b.GetString(), c.GetString());
    } else if (f == 3025) {
        // The last two masters appear by label alone, without their kind, unlike the first two.
        const CString c = DescLabel(Master(2));
        const CString d = DescLabel(Master(3));
        Mention(Master(2));
        Mention(Master(3));
        text.Format(LoadResString(kConicFamilyPairsText), a.GetString(), b.GetString(), c.GetString(),
                    d.GetString());
    } else if (f == 3029) {
        const CString c = third();
        text.Format(LoadResString(kConicFamilyThreeText) + shift, a.GetString(), b.GetString(), c.GetString());
    } else if (f >= 3011 && f <= 3029) {
        // Must stay last, since its range also covers the numbers tested above. 3028 ends here
        // with two masters; a number outside 3011 to 3029 leaves text empty, which blanks the
        // marker.
        text.Format(LoadResString(kConicFamilyTwoText), a.GetString(), b.GetString());
    }
    m_elements[static_cast<size_t>(index)].m_text = text;
}

