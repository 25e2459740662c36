// Every string-table entry the code asks for has a text: the named ids of
// platform/StringIds.h are read from the header itself, and the ids the
// sources pass as plain numbers (to the loaders, the message boxes, the
// status bar and the dialogs' balloon tables) are read from the sources, so
// an id without its line in resources/strings.txt, which would show an
// empty caption, prompt or message, fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <cctype>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Messages.h"

namespace stringidstest {

struct NamedStringId {
    std::string name;
    unsigned id;
};

// "constexpr UINT kName = 123;" (or int): one named id a line.
std::vector<NamedStringId> ReadNamedStringIds()
{
    std::ifstream header(std::filesystem::path(KVL_TEST_SOURCE_DIR) / ".." / "platform" / "StringIds.h");
    const std::regex named(R"(^\s*constexpr\s+(?:UINT|int|unsigned)\s+(k\w+)\s*=\s*(\d+)\s*;)");
    std::vector<NamedStringId> ids;
    for (std::string line; std::getline(header, line);) {
        std::smatch match;
        if (std::regex_search(line, match, named))
            ids.push_back({match[1].str(), static_cast<unsigned>(std::stoul(match[2].str()))});
    }
    return ids;
}

namespace fs = std::filesystem;

std::string ReadSource(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The number at text[at] after blanks, when a ',' or ')' (or '}') ends it;
// -1 otherwise.
long NumberAt(const std::string& text, std::size_t at)
{
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])) != 0)
        ++at;
    const std::size_t start = at;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0)
        ++at;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])) != 0)
        ++at;
    if (at == start || at >= text.size() || (text[at] != ',' && text[at] != ')' && text[at] != '}'))
        return -1;
    return std::stol(text.substr(start, at - start));
}

struct LiteralStringId {
    unsigned id;
    std::string where;
};

// The ids one source passes as numbers: first arguments of the loaders and
// message boxes, last arguments of the balloon and dialog-text setters, and
// the second member of each entry of a balloon table.
void CollectLiteralStringIds(const fs::path& path, std::vector<LiteralStringId>& out)
{
    const std::string text = ReadSource(path);
    const std::string where = path.filename().string();
    static const char* const kFirstArgument[] = {"LoadResString(",    "MessageBoxString(",  "MessageBoxFormat(",
                                                 "MessageBoxFormat3(", "ErrorOutOfMemory(",  "ShowStatusMessage(",
                                                 "SetStatusString(",   "AppendString("};
    for (const char* call : kFirstArgument) {
        const std::string name(call);
        for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
            if (at > 0 && (std::isalnum(static_cast<unsigned char>(text[at - 1])) != 0 || text[at - 1] == '_'))
                continue;
            if (const long id = NumberAt(text, at + name.size()); id >= 0)
                out.push_back({static_cast<unsigned>(id), where});
        }
    }
    static const char* const kLastArgument[] = {"AddTool(", "SetItemString("};
    for (const char* call : kLastArgument) {
        const std::string name(call);
        for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
            const std::size_t end = text.find(';', at);
            const std::size_t comma = text.rfind(',', end);
            if (end == std::string::npos || comma == std::string::npos || comma < at)
                continue;
            if (const long id = NumberAt(text, comma + 1); id >= 0)
                out.push_back({static_cast<unsigned>(id), where});
        }
    }
    const std::string table = "DialogBalloonString";
    for (std::size_t at = text.find(table); at != std::string::npos; at = text.find(table, at + 1)) {
        const std::size_t open = text.find("= {", at);
        const std::size_t close = text.find("};", at);
        if (open == std::string::npos || close == std::string::npos || open > close)
            continue;
        for (std::size_t entry = text.find('{', open + 3); entry < close; entry = text.find('{', entry + 1)) {
            const std::size_t comma = text.find(',', entry);
            if (const long id = comma < close ? NumberAt(text, comma + 1) : -1; id >= 0)
                out.push_back({static_cast<unsigned>(id), where});
        }
    }
}

std::vector<LiteralStringId> ReadLiteralStringIds()
{
    std::vector<LiteralStringId> ids;
    const fs::path root = fs::path(KVL_TEST_SOURCE_DIR) / "..";
    for (const char* folder : {"platform", "core", "objects", "figures", "kinds", "document", "view", "language",
                               "textobjects", "dialogs", "shell"}) {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder)) {
            const fs::path& path = entry.path();
            if (entry.is_regular_file() && (path.extension() == ".cpp" || path.extension() == ".h"))
                CollectLiteralStringIds(path, ids);
        }
    }
    return ids;
}

// Ids the code names whose text no description of the program gives; they
// show empty until one is written. None at present.
const std::set<unsigned> kIdsWithoutAGivenText = {};

TEST(StringIdsTest, EveryNamedIdHasItsText)
{
    const std::vector<NamedStringId> ids = ReadNamedStringIds();
    // The header is read, not a handful of lines of it.
    ASSERT_GT(ids.size(), 200u);
    std::ostringstream missing;
    int missingCount = 0;
    for (const NamedStringId& named : ids) {
        if (kIdsWithoutAGivenText.count(named.id) != 0)
            continue;
        if (LoadResString(named.id).IsEmpty()) {
            ++missingCount;
            missing << "\n  " << named.id << " " << named.name;
        }
    }
    EXPECT_EQ(missingCount, 0) << "named ids without a text:" << missing.str();
    // An id listed as without a text that has one has left the list.
    for (unsigned id : kIdsWithoutAGivenText)
        EXPECT_TRUE(LoadResString(id).IsEmpty()) << id;
}

TEST(StringIdsTest, EveryIdTheSourcesPassAsANumberHasItsText)
{
    const std::vector<LiteralStringId> ids = ReadLiteralStringIds();
    // The sources are read: the balloon tables alone name dozens.
    ASSERT_GT(ids.size(), 30u);
    std::ostringstream missing;
    int missingCount = 0;
    for (const LiteralStringId& literal : ids) {
        if (kIdsWithoutAGivenText.count(literal.id) == 0 && LoadResString(literal.id).IsEmpty()) {
            ++missingCount;
            missing << "\n  " << literal.id << " in " << literal.where;
        }
    }
    EXPECT_EQ(missingCount, 0) << "ids without a text:" << missing.str();
}

// The columns of the settings table editor, as the dialog heads them.
TEST(StringIdsTest, TheSettingsEditorColumnsHaveTheirHeadings)
{
    const std::pair<unsigned, const char*> columns[] = {
        {362, "** Όνομα παραμέτρου **"}, {363, "Τιμή"}, {364, "Είδος"}};
    for (const auto& [id, text] : columns)
        EXPECT_EQ(LoadResString(id).ToUtf8(), text) << id;
}

} // namespace stringidstest
