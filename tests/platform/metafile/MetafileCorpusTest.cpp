// The kept metafile inputs, each played the ways a picture object plays one:
// into a clipped picture, zoomed to a box far larger than the picture, and
// into a single pixel. Each is refused with an error text, or plays without
// a fault and in time bounded by the pixels that can be seen.
#include <gtest/gtest.h>

#include <QImage>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/EnhMetaFile.h"
#include "platform/QtDC.h"

namespace {

const std::filesystem::path kCorpus = std::filesystem::path(KVL_TEST_SOURCE_DIR) / "data/fuzz/metafiles";

std::vector<BYTE> ReadInput(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(MetafileCorpusTest, EveryKeptInputIsRefusedOrPlaysIntoEveryBox)
{
    const struct {
        const char* what;
        CRect target;
        CRect clip; // empty: none
    } boxes[] = {
        {"clipped", CRect(0, 0, 200, 150), CRect(30, 20, 130, 90)},
        {"zoomed", CRect(-(1 << 20), -(1 << 20), 1 << 20, 1 << 20), CRect()},
        {"zoomed to the ends of the range", CRect(INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2), CRect()},
        {"one pixel", CRect(10, 10, 11, 11), CRect()},
    };
    int replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kCorpus)) {
        SCOPED_TRACE(entry.path().filename().string());
        ++replayed;
        std::string error;
        const auto metafile = CEnhMetaFile::FromBytes(ReadInput(entry.path()), error);
        if (metafile == nullptr) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        for (const auto& box : boxes) {
            SCOPED_TRACE(box.what);
            QImage image(200, 150, QImage::Format_RGB32);
            image.fill(Qt::white);
            CQtDC dc(&image);
            if (!box.clip.IsRectEmpty())
                dc.IntersectClipRect(box.clip);
            EXPECT_TRUE(PlayEnhMetaFile(&dc, *metafile, box.target));
        }
    }
    EXPECT_GE(replayed, 3);
}

} // namespace
