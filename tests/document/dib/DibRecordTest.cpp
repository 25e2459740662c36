// The archive record of a bitmap: header size, header block, image bytes;
// records that are not valid bitmaps are refused and leave the bitmap empty.
#include <gtest/gtest.h>

#include "DibTestSupport.h"
#include "platform/Archive.h"
#include "platform/PictureBytes.h"

namespace {

using namespace kvltest;

std::vector<BYTE> RecordOf(CDib& dib)
{
    std::vector<BYTE> bytes;
    CArchive ar(bytes, CArchive::store);
    dib.Serialize(ar);
    // Closing ends the writing, so the vector holds the whole record before it is returned.
    ar.Close();
    return bytes;
}

// Takes the bytes by value, since the archive needs a vector it may change. An exception from
// Serialize passes through to the caller.
void LoadRecord(CDib& dib, std::vector<BYTE> bytes)
{
    CArchive ar(bytes, CArchive::load);
    dib.Serialize(ar);
}

TEST(DibRecord, HoldsTheHeaderSizeTheHeaderBlockAndTheImage)
{
    // A full table of 256 entries, no table, and a table shortened to 5 entries.
    for (const DibShape& s : {DibShape{.width = 5, .height = 3, .bits = 8}, DibShape{.width = 3, .height = 1, .bits = 24},
                             DibShape{.width = 4, .height = 4, .bits = 4, .clrUsed = 5}}) {
        const auto dib = DibOf(s);
        const std::vector<BYTE> record = RecordOf(*dib);
        const DWORD headerSize = 40 + 4 * static_cast<DWORD>(dib->GetColorEntries());
        // For the first shape: 4 + 1064 + 3 rows of 8 bytes = 1092.
        ASSERT_EQ(record.size(), 4 + headerSize + dib->GetImageSize());
        EXPECT_EQ(kvl_picture::GetDword(record.data()), headerSize);
        EXPECT_TRUE(std::equal(dib->GetHeaderBlock().begin(), dib->GetHeaderBlock().end(), record.begin() + 4));
        EXPECT_TRUE(std::equal(dib->GetImage().begin(), dib->GetImage().end(), record.begin() + 4 + headerSize));

        CDib back;
        LoadRecord(back, record);
        EXPECT_EQ(ContentOf(back), ContentOf(*dib));
        EXPECT_EQ(back.GetColorEntries(), dib->GetColorEntries());
        // The palette is not part of the record, so loading has to build it again from the colour
        // table.
        EXPECT_EQ(back.GetPalette() != nullptr, dib->GetPalette() != nullptr);
    }
}

TEST(DibRecord, ARecordWithALargerHeaderSizeKeepsTheBitmapsOwnPart)
{
    const auto dib = DibOf({.width = 3, .height = 1, .bits = 24});
    std::vector<BYTE> record = RecordOf(*dib);
    // The size grows from 40 to 48, and 8 filler bytes go in at offset 44, right after the header.
    // The loader must step over them to find the image and must not keep them in the header block.
    kvl_picture::PutDword(record.data(), 48);
    record.insert(record.begin() + 44, 8, 0xEE);
    CDib back;
    LoadRecord(back, record);
    EXPECT_EQ(ContentOf(back), ContentOf(*dib));
}

TEST(DibRecord, AnEmptyBitmapIsItsHeaderSizeAlone)
{
    CDib empty;
    const std::vector<BYTE> record = RecordOf(empty);
    EXPECT_EQ(record, (std::vector<BYTE>{0, 0, 0, 0}));
    CDib back;
    LoadRecord(back, record);
    EXPECT_TRUE(back.IsEmpty());
}

TEST(DibRecord, RecordsThatAreNotBitmapsAreRefused)
{
    // 20 colours make a header block of 120 bytes and the image takes 24, so the record is 148
    // bytes long.
    const auto dib = DibOf({.width = 5, .height = 3, .bits = 8, .clrUsed = 20});
    const std::vector<BYTE> good = RecordOf(*dib);
    struct Case {
        const char* what;
        void (*damage)(std::vector<BYTE>&);
        const char* text;
    };
    // Offsets start with 4 for the leading size, then the field's place in the header: 8 is the
    // height, 20 the image size, 32 the colour count. The size limit 1064 is 40 + 4 * 256; it
    // passes the range check here but runs past the data. A count of 30 needs 160 bytes where the
    // block has 120.
    const Case cases[] = {
        {"a header size below 40", [](auto& b) { kvl_picture::PutDword(b.data(), 30); }, "header size"},
        {"a negative header size", [](auto& b) { kvl_picture::PutDword(b.data(), 0xFFFFFFF0); }, "header size"},
        {"a header size over 1064", [](auto& b) { kvl_picture::PutDword(b.data(), 1068); }, "header size"},
        {"a header size past the end", [](auto& b) { kvl_picture::PutDword(b.data(), 1064); }, "bitmap header"},
        {"a core header", [](auto& b) { b[4] = 12; }, "OS/2"},
        {"a header shorter than its table", [](auto& b) { kvl_picture::PutDword(&b[4 + 32], 30); }, "colour table"},
        {"more than 256 colours", [](auto& b) { kvl_picture::PutDword(&b[4 + 32], 1000); }, "at most 256"},
        {"a zero height", [](auto& b) { kvl_picture::PutDword(&b[4 + 8], 0); }, "not allowed"},
        {"bits past the end", [](auto& b) { b.pop_back(); }, "bitmap bits"},
        {"a huge image size", [](auto& b) { kvl_picture::PutDword(&b[4 + 20], 0x7FFFFFFF); }, "bitmap bits"},
    };
    for (const Case& c : cases) {
        std::vector<BYTE> bytes = good;
        c.damage(bytes);
        CDib back;
        try {
            LoadRecord(back, bytes);
            ADD_FAILURE() << c.what << " was read";
        } catch (const CArchiveException& e) {
            // The text tells which check refused the record, so a case that fails for some other
            // reason is not taken for a pass.
            EXPECT_NE(std::string(e.what()).find(c.text), std::string::npos) << c.what << ": " << e.what();
        }
        // Parts read before the error must not stay behind in the bitmap.
        EXPECT_TRUE(back.IsEmpty()) << c.what;
    }
}

TEST(DibRecord, TheClassRecordIsNamedCDibWithSchemaOne)
{
    // Archives store the class name and schema with an object, so a change to either would break
    // the loading of saved drawings.
    const CRuntimeClass* cls = CRuntimeClass::FromName("CDib");
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->m_schema, 1u);
    std::unique_ptr<CObject> made(cls->CreateObject());
    // Has to stop the test on failure, because the cast below relies on the type.
    ASSERT_NE(dynamic_cast<CDib*>(made.get()), nullptr);
    EXPECT_TRUE(static_cast<CDib*>(made.get())->IsEmpty());
}

} // namespace
