#pragma once
// The templates of the construction description: literal text with
// variables written #name] that name the described object, its masters,
// their vertices and sides, list values and parameters. The splitter cuts a
// template into elements; the parser expands each variable for one object
// (a variable may take the elements after it as numeric arguments, hide
// elements, or collect text into the "tool" element that heads the
// description group) and joins what is left.
#include <vector>

#include "platform/CString.h"
#include "platform/ObList.h"

class CDepData;
class CMyObj;
class CScheme;

struct DescString {
    int m_state = 0; // 0 literal, 1 variable, -1 consumed (not written)
    CString m_text;  // the literal, or the variable's name until expanded
};

class CDescSplitter {
public:
    // The elements of the template; a '#' without its ']' shows a message
    // and keeps the elements made so far (false).
    static bool Split(const CString& text, std::vector<DescString>& out);
};

class CDescSplitsParser {
public:
    void Reset(CMyObj* obj, CScheme* scheme);
    void Expand(const CString& text);
    // Expands the element at index; the index expansion goes on at.
    int ExpandAt(int index);
    void GetToolText(CString& out) const;
    void JoinAll(CString& out) const;
    void SetText(int index, const CString& text);
    const std::vector<DescString>& Elements() const { return m_elements; }

private:
    // The element's text as a decimal integer (0 without one or past the
    // end), marked consumed.
    int Argument(int index);
    void Consume(int index);
    // Parameter k of the record read as an integer; 0 past the end.
    int Param(int k) const;
    // Master n of the record, clamped into the list; null without masters.
    CMyObj* Master(int n) const;
    CMyObj* FirstOrLastMaster(int m) const;
    int MasterCount() const;
    void Mention(CMyObj* obj) const;
    void ExpandConicFamily(int index);

    CScheme* m_scheme = nullptr;
    CMyObj* m_obj = nullptr;
    CDepData* m_record = nullptr;
    int m_depKind = 0;
    int m_kind = 0;
    int m_stride = 1;
    int m_toolSlot = 2;
    CString m_spare;
    std::vector<DescString> m_elements;
};

// The base members of the scheme being described that the variables
// mention, each once; emptied at the start of each scheme.
CObList& MentionedBaseObjects();
