/*
 * Walks the text objects of a drawing from top to bottom and highlights one match at a time.
 * m_position holds the current object and offset, and m_highlightedPhrase the text whose highlight
 * has to come off again. FindNext, ReplaceCurrent and Reset all go through ClearHighlight, so
 * offsets are taken in text without this search's markup. Every search enters itself in a shared
 * list, through which the free functions reach the searches of a drawing.
 */
#include "document/TextSearch.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "core/TaggedText.h"
#include "objects/DrawingBase.h"
#include "objects/ObjectLists.h"
#include "textobjects/TextObj.h"

namespace {

int TextSearchTopOf(CTextObj* text)
{
    CRect box;
    text->GetScreenRect(&box);
    return box.top;
}

// Built on first use, inside a search's constructor, so it also outlives searches of static
// lifetime.
std::vector<CTextSearch*>& LiveTextSearches()
{
    static std::vector<CTextSearch*> live;
    return live;
}

} // namespace

CTextSearch::CTextSearch(CDrawingBase* doc) : m_doc(doc) { LiveTextSearches().push_back(this); }

CTextSearch::~CTextSearch()
{
    // Needs m_doc to be null or still alive, which is why ReleaseTextSearches must run before a
    // drawing goes.
    Reset();
    std::vector<CTextSearch*>& live = LiveTextSearches();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void ClearTextSearchHighlights(const CDrawingBase* doc)
{
    for (CTextSearch* search : LiveTextSearches())
        if (doc != nullptr && search->GetDocument() == doc)
            search->ClearHighlight();
}

void ReleaseTextSearches(const CDrawingBase* doc)
{
    for (CTextSearch* search : LiveTextSearches())
        if (doc != nullptr && search->GetDocument() == doc)
            search->SetDocument(nullptr);
}

void CTextSearch::SetDocument(CDrawingBase* doc)
{
    if (doc == m_doc)
        return;
    // Must come before the assignment: CurrentText looks for the highlighted object in the old
    // document's list.
    Reset();
    m_doc = doc;
}

// The object of the position while it is still a text object of the
// document: a text deleted meanwhile is never touched.
CTextObj* CTextSearch::CurrentText() const
{
    if (m_doc == nullptr || m_position.object == nullptr)
        return nullptr;
    // Only the pointer is compared until the list proves that the object still exists.
    for (CMyObj* obj : ObjectListToVector(m_doc->m_objects))
        if (obj == m_position.object)
            return obj->IsKindOf(RUNTIME_CLASS(CTextObj)) ? static_cast<CTextObj*>(obj) : nullptr;
    return nullptr;
}

// Texts with equal tops: the first in list order; those level with the
// current one are passed over.
CTextObj* CTextSearch::NextText(int minLength) const
{
    if (m_doc == nullptr)
        return nullptr;
    CTextObj* current = CurrentText();
    // When the current text is gone, the search starts again from the topmost text.
    const int after = current != nullptr ? TextSearchTopOf(current) : INT_MIN;
    const bool fromTop = current == nullptr;
    CTextObj* best = nullptr;
    int bestTop = INT_MAX;
    for (CMyObj* obj : ObjectListToVector(m_doc->m_objects)) {
        if (obj == nullptr || obj == current || !obj->IsKindOf(RUNTIME_CLASS(CTextObj)))
            continue;
        auto* text = static_cast<CTextObj*>(obj);
        if (text->m_text.GetLength() < minLength)
            continue;
        const int top = TextSearchTopOf(text);
        // From a current top of 10, tops 30, 10 and 20 in list order give 30 first, then 20 takes
        // its place as the nearest one below.
        if ((fromTop || top > after) && top < bestTop) {
            best = text;
            bestTop = top;
        }
    }
    return best;
}

TextSearchStep CTextSearch::FindNext(const CString& phrase)
{
    if (phrase.IsEmpty() || m_doc == nullptr) {
        Reset();
        return TextSearchStep::PassNotFound;
    }
    // Moves the position past the last match, so matches do not overlap: "ana" in "banana" is
    // found at 1, the search goes on at 4, and the one at 3 is not reported.
    ClearHighlight();
    for (;;) {
        if (CTextObj* text = CurrentText()) {
            const int at = text->m_text.Find(phrase, m_position.position);
            if (at >= 0) {
                HighlightText(text->m_text, at, phrase.GetLength(), true);
                text->Update(false);
                SetFindPosition(m_position, text, at, true);
                m_position.state = 660;
                m_highlightedPhrase = phrase;
                return TextSearchStep::Highlighted;
            }
        }
        CTextObj* next = NextText(phrase.GetLength());
        if (next == nullptr)
            break;
        SetFindPosition(m_position, next, 0, false);
    }
    // State 660 is set with each highlight; here it tells a pass that ran out of matches from one
    // that had none.
    const bool found = m_position.state == 660;
    ResetFindPosition(m_position);
    return found ? TextSearchStep::PassFound : TextSearchStep::PassNotFound;
}

void CTextSearch::ClearHighlight()
{
    if (!m_position.highlighted)
        return;
    const int length = m_highlightedPhrase.GetLength();
    if (CTextObj* text = CurrentText()) {
        HighlightText(text->m_text, m_position.position, length, false);
        text->Update(false);
        SetFindPosition(m_position, text, m_position.position + length, false);
    } else {
        ResetFindPosition(m_position);
    }
    m_highlightedPhrase.Empty();
}

TextSearchStep CTextSearch::ReplaceCurrent(const CString& phrase, const CString& replacement)
{
    CTextObj* text = m_position.highlighted ? CurrentText() : nullptr;
    if (text != nullptr) {
        // Both values are copied first, because ClearHighlight moves the position and empties the
        // phrase.
        const int at = m_position.position;
        const CString match = m_highlightedPhrase;
        ClearHighlight();
        // A text edited since the highlight no longer holds the match there:
        // nothing of it is deleted.
        if (text->m_text.Mid(at, match.GetLength()) == match) {
            text->m_text = text->m_text.Left(at) + replacement + text->m_text.Mid(at + match.GetLength());
            text->Update(false);
            m_doc->SetModifiedFlag();
            // The search goes on behind the replacement, so replacing "a" by "aa" does not find
            // its own result again. With "two" at 4 replaced by "three", the position becomes 9.
            SetFindPosition(m_position, text, at + replacement.GetLength(), false);
        }
    }
    return FindNext(phrase);
}

int CTextSearch::ReplaceAll(const CString& phrase, const CString& replacement)
{
    // Takes the highlight out first, so the replacement works on texts without its markup.
    Reset();
    if (phrase.IsEmpty() || m_doc == nullptr)
        return 0;
    const int count = ReplaceInAllTexts(m_doc, phrase, replacement);
    if (count > 0)
        m_doc->SetModifiedFlag();
    return count;
}

void CTextSearch::Reset()
{
    ClearHighlight();
    ResetFindPosition(m_position);
    m_highlightedPhrase.Empty();
}
