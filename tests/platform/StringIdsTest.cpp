// Every string-table entry the code names has a text: the named ids of
// platform/StringIds.h are read from the header itself, so an id added
// there without its line in resources/strings.txt shows an empty caption,
// prompt or message and fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Messages.h"

namespace {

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

// The columns of the settings table editor, as the dialog heads them.
TEST(StringIdsTest, TheSettingsEditorColumnsHaveTheirHeadings)
{
    const std::pair<unsigned, const char*> columns[] = {
        {362, "** Όνομα παραμέτρου **"}, {363, "Τιμή"}, {364, "Είδος"}};
    for (const auto& [id, text] : columns)
        EXPECT_EQ(LoadResString(id).ToUtf8(), text) << id;
}

} // namespace
