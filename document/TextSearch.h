#pragma once
// The search through one drawing's text objects behind the find and replace
// dialog: one match at a time, highlighted in its text, replaced singly or
// all at once. The highlight is markup inside the text object's text, so it
// is always removed with the length of the phrase that was highlighted,
// whatever the phrase edit holds by then.
// The script view keeps an int of the same name, so the type is named as a
// struct here.
#include "core/FindPosition.h"
#include "platform/CString.h"
#include "platform/NonCopyable.h"

class CDrawingBase;
class CTextObj;

// How a search step ended.
enum class TextSearchStep {
    Highlighted,   // a match is highlighted
    PassFound,     // the pass ended after finding matches
    PassNotFound,  // the pass ended without a match
};

class CTextSearch : private CNonCopyable {
public:
    explicit CTextSearch(CDrawingBase* doc = nullptr);
    ~CTextSearch();

    // The highlight goes before the document changes.
    void SetDocument(CDrawingBase* doc);
    CDrawingBase* GetDocument() const { return m_doc; }
    const struct FindPosition& Position() const { return m_position; }
    bool IsHighlighted() const { return m_position.highlighted; }

    // The next match of phrase from the position, in the current object and
    // then in the following ones by the top of their boxes; a pass that ends
    // resets the position.
    TextSearchStep FindNext(const CString& phrase);
    // Removes the current highlight; the position moves past the match.
    void ClearHighlight();
    // The highlighted match becomes replacement, then the next match of
    // phrase. Without a highlighted match only the search goes on.
    TextSearchStep ReplaceCurrent(const CString& phrase, const CString& replacement);
    // Every occurrence in every text object; the number replaced.
    int ReplaceAll(const CString& phrase, const CString& replacement);
    // The highlight removed and the position back at the top.
    void Reset();

private:
    CTextObj* CurrentText() const;
    CTextObj* NextText(int minLength) const;

    CDrawingBase* m_doc = nullptr;
    struct FindPosition m_position;
    CString m_highlightedPhrase;
};

// Every live search of doc removes its highlight: called before the drawing
// is saved or copied, so the markup never leaves the program.
void ClearTextSearchHighlights(const CDrawingBase* doc);
// A drawing that goes: every search of it lets go (its highlight removed
// while the drawing is whole).
void ReleaseTextSearches(const CDrawingBase* doc);
