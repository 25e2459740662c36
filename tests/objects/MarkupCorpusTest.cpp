// Every text kept for the markup fuzzer (its starting inputs and what it
// finds later) goes through the tokenizer, the drawer and the measuring
// under the sanitizers without a fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz/DrawMarkupBytes.h"

namespace {

TEST(MarkupCorpusTest, EveryKeptTextDrawsAndMeasures)
{
    const std::filesystem::path corpus = std::filesystem::path(KVL_TEST_SOURCE_DIR) / "data/fuzz/markup";
    int replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<BYTE> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        DrawMarkupBytes(bytes);
        ++replayed;
    }
    EXPECT_GE(replayed, 10);
}

} // namespace
