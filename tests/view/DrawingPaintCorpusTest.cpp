// The drawings the painting is fuzzed from (make fuzz), and every drawing kept
// from fuzzing: each shown in a view and repainted whole at three zooms makes
// the same picture on one thread as on four.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/ImageMagick.h"
#include "fuzz/PaintDrawingBytes.h"

namespace {

const std::filesystem::path kDrawingCorpus = std::filesystem::path(KVL_TEST_SOURCE_DIR) / "data/fuzz/drawings";

TEST(DrawingPaintCorpusTest, EveryKeptDrawingPaintsTheSameOnOneThreadAsOnFour)
{
    int painted = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kDrawingCorpus)) {
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_TRUE(PaintDrawingBytes(kvltest::FileBytes(entry.path().string())));
        ++painted;
    }
    EXPECT_GE(painted, 30);
}

} // namespace
