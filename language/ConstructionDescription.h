#pragma once
// The construction description of a drawing: for every object a line of
// the tool-descriptions file, chosen by the kind that made it and filled
// from the object, its masters and its parameters, grouped by kind within
// each level of each scheme, placed into the drawing as one text with
// markup.
#include <map>
#include <utility>
#include <vector>

#include "language/DescTemplates.h"
#include "platform/CString.h"
#include "platform/ObList.h"

class CKorvalineDoc;
class CMyObj;
class CScheme;

constexpr char kToolDescriptionsFile[] = "KVL_ToolDescriptions.dat";

using DescKey = std::pair<int, int>; // (kind, variant)

struct CPairAndStringList {
    DescKey m_key{0, 0};
    std::vector<CString> m_strings;
};

class CDesStringSystem {
public:
    void AddBaseDescription(int kind, const CString& text, int variant, bool onlyNew);
    void AddKindDescription(int objKind, int depKind, int level, const CString& text, int variant, bool onlyNew);
    void FlushKindTable(int newLevel);
    void FlushBaseTable();
    void FinishScheme();
    void Reset();

    const std::vector<CString>& OutputLines() const { return m_output; }

private:
    void Add(std::vector<CPairAndStringList>& table, const DescKey& key, const CString& text, bool onlyNew);

    std::vector<CPairAndStringList> m_baseTable;
    std::vector<CPairAndStringList> m_kindTable;
    std::vector<CString> m_first;
    std::vector<CString> m_levelLines;
    std::vector<CString> m_output;
    int m_level = 0;
    DescKey m_lastFlushed{0, 0};
};

class CDocAnalyser {
public:
    explicit CDocAnalyser(CKorvalineDoc* doc);

    // Reads the descriptions: false (reported) when the file is missing.
    bool LoadDescriptions();
    // The descriptions as lines of text, for tests and the fuzzer.
    void SetDescriptionLines(const std::vector<CString>& lines);
    // Describes every scheme, the unlabelled base objects and the free
    // objects into the collector.
    void DescribeAll();
    // The whole account, the output lines joined.
    CString OutputText() const;

    bool LookupDescription(CScheme* scheme, CMyObj* obj, int kind, CString& heading, CString& text, int& variant);
    int ChooseVariant(CScheme* scheme, CMyObj* obj, int kind) const;
    bool FindDescriptionLine(int kind, CString& line, int n) const;

private:
    void DescribeScheme(CScheme* scheme);
    void DescribeObject(CScheme* scheme, CMyObj* obj);
    void DescribeBaseObjects(CScheme* scheme, CObList& list);
    void DescribeFreeObjects();

    CKorvalineDoc* m_doc;
    CObList m_schemes;
    CObList m_free;
    CObList m_unlabelled;
    CDescSplitsParser m_parser;
    CDesStringSystem m_strings;
    // The descriptions of each kind name, in file order, up to the first
    // line too short to hold one.
    std::map<CString, std::vector<CString>> m_lines;
};

// Command 5570: the description of doc placed as a text in its first view.
void DescribeDocument(CKorvalineDoc* doc);
