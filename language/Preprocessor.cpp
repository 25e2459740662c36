#include "language/Preprocessor.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/FileMessages.h"
#include "core/FilePaths.h"
#include "core/FolderTree.h"
#include "core/UserFolders.h"
#include "core/WholeFiles.h"
#include "language/LastError.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"

namespace {

// A program joins at most this many files.
constexpr size_t kMaxFiles = 1000;

// The found path in one spelling, so that two names of one file agree.
CString CanonicalPath(const CString& path)
{
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::weakly_canonical(ToFileSystemPath(path), ec);
    return ec ? path : FromFileSystemPath(p);
}

// The next '#' at or after p that the lexer reads as a directive, -1 when
// none: a '#' inside a string literal or a comment is part of it. Strings run
// to the next '"', block comments to "*/", line comments to the line's end,
// as the lexer reads them.
int NextDirective(const CString& text, int p)
{
    const std::string& s = text.Bytes();
    const auto after = [&s](size_t at) { return at == std::string::npos ? s.size() : at; };
    for (size_t i = static_cast<size_t>(std::max(p, 0)); i < s.size(); ++i) {
        const char c = s[i];
        const char next = i + 1 < s.size() ? s[i + 1] : '\0';
        if (c == '#')
            return static_cast<int>(i);
        if (c == '"')
            i = after(s.find('"', i + 1));
        else if (c == '/' && next == '*')
            i = after(s.find("*/", i + 2)) + 1;
        else if (c == '/' && next == '/')
            i = after(s.find_first_of("\r\n", i + 2));
    }
    return -1;
}

} // namespace

void CMyError::Report()
{
    LastErrorText = LoadResString(static_cast<UINT>(m_messageId));
    ShowMessage(LastErrorText, MB_OK | MB_ICONEXCLAMATION);
}

CDepDt* CFileGraph::NodeOf(const CFileDescr* file)
{
    for (size_t i = 0; i < m_files.size(); ++i)
        if (m_files[i].get() == file)
            return m_nodes[i].get();
    return nullptr;
}

CFileDescr* CFileGraph::FileOf(const CString& path)
{
    for (const auto& file : m_files)
        if (!path.IsEmpty() && file->m_path == path)
            return file.get();
    return nullptr;
}

void CFileGraph::ScanIncludes(CFileDescr* file, CDepDt* node)
{
    const CString& text = file->m_text;
    const CString programName = m_roots.empty() ? CString() : GetFileNamePart(m_roots.front()->m_name);
    for (int p = 0;;) {
        const int hash = NextDirective(text, p);
        if (hash < 0)
            return;
        // The lexer skips a directive up to its first '>' or the line's end;
        // an include is a '<' in it and the name up to that '>'.
        const int afterHash = text.Mid(hash + 1).FindOneOf(CString("\r\n>"));
        const int close = afterHash < 0 ? -1 : hash + 1 + afterHash;
        const int open = text.Find('<', hash);
        if (close < 0 || text[close] != '>' || open < 0 || open > close) {
            // No include in this directive.
            p = close < 0 ? text.GetLength() : close;
            continue;
        }
        CString name = text.Mid(open + 1, close - open - 1);
        name.Trim();
        if (!programName.IsEmpty() && name.CompareNoCase(programName) == 0)
            throw CMyError(kIncludeCycleText);
        CString path;
        if (!IsPlainFileName(name) || !FindFileInFolderTree(GetAppFolder(), name, path)) {
            ShowSearchFileError(GetAppFolder(), name);
            return;
        }
        path = CanonicalPath(path);
        CFileDescr* included = FileOf(path);
        if (included == nullptr) {
            CString includedText;
            if (!LoadDocumentText(path, includedText))
                return;
            if (m_files.size() >= kMaxFiles)
                throw CMyError(kTooManyIncludesText);
            m_files.push_back(std::make_unique<CFileDescr>(name, includedText, path));
            m_nodes.push_back(std::make_unique<CDepDt>());
            included = m_files.back().get();
        }
        if (std::find(node->m_dependants.begin(), node->m_dependants.end(), included) == node->m_dependants.end())
            node->m_dependants.push_back(included);
        p = close;
    }
}

void CFileGraph::Build(const CString& name, const CString& text)
{
    m_files.push_back(std::make_unique<CFileDescr>(name, text, CString()));
    m_nodes.push_back(std::make_unique<CDepDt>());
    m_roots.push_back(m_files.front().get());

    // Depth first from the program's file, each file scanned once; a file
    // met again on the chain of includes that leads to it is a cycle.
    struct Step {
        CFileDescr* file;
        size_t next = 0; // the next dependant to follow
        bool scanned = false;
    };
    std::vector<Step> chain{Step{m_roots.front()}};
    std::vector<CFileDescr*> done;
    const auto onChain = [&chain](const CFileDescr* file) {
        return std::any_of(chain.begin(), chain.end(), [file](const Step& s) { return s.file == file; });
    };
    while (!chain.empty()) {
        Step& top = chain.back();
        CDepDt* node = NodeOf(top.file);
        if (!top.scanned) {
            top.scanned = true;
            AddDependants(top.file, node);
        }
        if (top.next < node->m_dependants.size()) {
            CFileDescr* next = node->m_dependants[top.next++];
            if (onChain(next))
                throw CMyError(kIncludeCycleText);
            if (std::find(done.begin(), done.end(), next) == done.end())
                chain.push_back(Step{next});
            continue;
        }
        done.push_back(top.file);
        chain.pop_back();
    }

    // Levels: the longest chain of includes to each file. done holds every
    // file after the files it includes, so in reverse each file comes
    // before them.
    for (auto it = done.rbegin(); it != done.rend(); ++it) {
        const CDepDt* node = NodeOf(*it);
        for (CFileDescr* dependant : node->m_dependants) {
            CDepDt* below = NodeOf(dependant);
            below->m_level = std::max(below->m_level, node->m_level + 1);
        }
    }
}

void CPreprocessor::Preprocess(CString& joined, CVec<FileAndOff>& table)
{
    joined.Empty();
    table.RemoveAll();
    m_graph.Build(m_name, m_text);

    // Deepest first, the program's own file last; files of one level in the
    // order they were met.
    m_order.clear();
    for (const auto& file : m_graph.m_files)
        m_order.push_back(file.get());
    std::stable_sort(m_order.begin(), m_order.end(), [this](const CFileDescr* a, const CFileDescr* b) {
        const auto level = [this](const CFileDescr* f) {
            for (size_t i = 0; i < m_graph.m_files.size(); ++i)
                if (m_graph.m_files[i].get() == f)
                    return m_graph.m_nodes[i]->m_level;
            return 0;
        };
        return level(a) > level(b);
    });

    CString text;
    for (const CFileDescr* file : m_order) {
        text += file->m_text;
        FileAndOff entry;
        entry.m_endOffset = text.GetLength();
        entry.m_fileName = file->m_name;
        table.Add(entry);
    }
    joined = text;
    m_graph.m_files.clear();
    m_graph.m_nodes.clear();
    m_graph.m_roots.clear();
}

int MapJoinedOffset(const CVec<FileAndOff>& table, int& offset)
{
    for (int i = 0; i < table.GetCount(); ++i) {
        if (table[i].m_endOffset > offset) {
            if (i > 0)
                offset -= table[i - 1].m_endOffset;
            return i;
        }
    }
    return -1;
}
