#pragma once
// Includes: a program file names another with '#' and the file's name
// between '<' and '>' on the same line, outside string literals and comments
// (where the lexer reads a '#' as part of them). Before a program is compiled the
// preprocessor joins the texts of the included files, deepest first, with
// the program's own text last, into one text, and records which stretch of
// it came from which file.
//
// An include names a file of the application folder tree by its name alone
// (no separator, no "..", no drive or absolute path); the file is searched in
// the application folder and then, depth first, in its sub-folders. Files are
// told apart by the path found: a file included more than once is joined
// once, before every file that includes it. A file that includes itself,
// directly or through others, stops the compile with CMyError.
#include <memory>
#include <vector>

#include "core/Vec.h"
#include "platform/CString.h"

// One file of the joined text: where its text ends in the joined text and
// its name (as written in the include, the program name for the program's
// own file).
struct FileAndOff {
    int m_endOffset = 0;
    CString m_fileName;
};

// The error of the include graph: a string-table id, shown in a message box.
class CMyError {
public:
    explicit CMyError(int messageId) : m_messageId(messageId) {}
    CMyError(const CMyError&) = default;
    CMyError& operator=(const CMyError&) = default;
    virtual ~CMyError() = default;
    // The text in a message box (exclamation icon), also kept as LastErrorText.
    virtual void Report();

    int m_messageId;
};

// One file of the graph.
class CFileDescr {
public:
    CFileDescr(const CString& name, const CString& text, const CString& path) : m_name(name), m_text(text), m_path(path) {}
    virtual ~CFileDescr() = default;

    CString m_name;
    CString m_text;
    CString m_path; // empty for the program's own file
};

// The graph node of a file: the files it includes, in the order of its
// include lines, and its depth (the longest chain of includes from the
// program's file).
class CDepDt {
public:
    virtual ~CDepDt() = default;
    std::vector<CFileDescr*> m_dependants;
    int m_level = 0;
};

class CDep {
public:
    CDep() = default;
    CDep(const CDep&) = delete;
    CDep& operator=(const CDep&) = delete;
    virtual ~CDep() = default;
    // Fills node with the files that file includes.
    virtual void AddDependants(CFileDescr* /*file*/, CDepDt* /*node*/) {}

    // The files in the order they were met, each with its node.
    std::vector<std::unique_ptr<CFileDescr>> m_files;
    std::vector<std::unique_ptr<CDepDt>> m_nodes;
    std::vector<CFileDescr*> m_roots;
};

class CFileGraph : public CDep {
public:
    void AddDependants(CFileDescr* file, CDepDt* node) override { ScanIncludes(file, node); }
    // Appends to node a file for each include of file's text; a name that is
    // not found or not read is reported and ends the scan of that file.
    void ScanIncludes(CFileDescr* file, CDepDt* node);

    // Adds the program's own file and, through the includes, every file it
    // needs. Throws CMyError for a cycle or too many files.
    void Build(const CString& name, const CString& text);

private:
    // The file already in the graph at path, null when none.
    CFileDescr* FileOf(const CString& path);
    CDepDt* NodeOf(const CFileDescr* file);
};

class CPreprocessor {
public:
    CPreprocessor(const CString& name, const CString& text) : m_name(name), m_text(text) {}
    virtual ~CPreprocessor() = default;

    // joined := the texts in join order; table := one entry per file. Throws
    // CMyError (with nothing joined).
    void Preprocess(CString& joined, CVec<FileAndOff>& table);

    CFileGraph m_graph;
    CString m_name;
    CString m_text;
    std::vector<CFileDescr*> m_order;
};

// The entry of the file that holds the joined-text offset (the first whose
// end lies beyond it); offset becomes relative to that file's start. -1 when
// the offset is at or past the last end.
int MapJoinedOffset(const CVec<FileAndOff>& table, int& offset);
