// The stored shape part, copies by Clone, and damaged shape records.
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>

#include "ShapesTestSupport.h"
#include "support/ArchiveBytes.h"

using namespace shapetest;
using namespace kvltest;

namespace {

class ShapeStorageTest : public ShapesTest {};

// The shape base itself: the figure classes add their own parts.
std::unique_ptr<CShapeObj> StyledTriangle()
{
    // No style member is zero and the two pen widths differ, so a field that is skipped or swapped
    // shows up in the byte comparisons.
    auto shape = MakeShape<CShapeObj>(kTriangle, {{1, 2}, {-3.5, 4}, {0.25, -8}});
    shape->m_name = "t";
    shape->m_hasFrame = 1;
    shape->m_pen = {PS_DASH, {3, 7}, RGB(10, 20, 30)};
    shape->m_hasFill = 1;
    shape->m_brush = {BS_HATCHED, RGB(40, 50, 60), HS_CROSS};
    shape->m_transparent = 1;
    return shape;
}

std::vector<BYTE> Serialized(CMyObj& obj)
{
    // Serialize is called directly, so the bytes hold only the object's own fields, without the
    // class information that WriteObject adds and ReadBack needs.
    return Store([&](CArchive& ar) { obj.Serialize(ar); });
}

std::unique_ptr<CObject> ReadBack(std::vector<BYTE> bytes)
{
    // The archive reads the by-value parameter, which lives until the return. ReadObject creates
    // the object and the unique_ptr takes ownership; a damaged record leaves by CArchiveException.
    CArchive in(bytes, CArchive::load);
    return std::unique_ptr<CObject>(in.ReadObject(RUNTIME_CLASS(CMyObj)));
}

void ExpectSameShape(CShapeObj& a, CShapeObj& b)
{
    EXPECT_EQ(a.GetRuntimeClass(), b.GetRuntimeClass());
    EXPECT_EQ(a.m_kind, b.m_kind);
    EXPECT_EQ(a.m_name, b.m_name);
    // Different counts stop the helper here, before the loop can index past the shorter array. The
    // calling test still goes on.
    ASSERT_EQ(a.m_count, b.m_count);
    for (int i = 0; i < a.m_count; ++i)
        EXPECT_EQ(a.m_pts[i], b.m_pts[i]);
    EXPECT_EQ(Serialized(a), Serialized(b));
}

} // namespace

TEST_F(ShapeStorageTest, ShapePartFollowsTheSharedRecordFieldByField)
{
    auto shape = StyledTriangle();
    // Copying into a CMyObj keeps only the base part, so its bytes are the exact prefix that the
    // shape's record must start with.
    CMyObj shared(*shape);
    const std::vector<BYTE> head = Serialized(shared);
    const std::vector<BYTE> bytes = Serialized(*shape);

    std::vector<BYTE> expected = head;
    AppendWord(expected, 1);                 // frame flag
    AppendDword(expected, PS_DASH);          // pen style
    AppendDword(expected, 3);                // width x
    AppendDword(expected, 7);                // width y
    AppendDword(expected, RGB(10, 20, 30));  // pen colour 0x00BBGGRR
    AppendWord(expected, 1);                 // fill flag
    AppendDword(expected, BS_HATCHED);
    AppendDword(expected, RGB(40, 50, 60));
    AppendDword(expected, HS_CROSS);
    AppendWord(expected, 1);                 // transparent
    AppendDword(expected, 3);                // point count
    const std::vector<Ccmplx> points = {{1, 2}, {-3.5, 4}, {0.25, -8}};
    for (const Ccmplx& p : points) {
        AppendDouble(expected, p.x);
        AppendDouble(expected, p.y);
    }
    EXPECT_EQ(bytes, expected);
    // The fixed part is 2 (frame flag) + 16 (pen) + 2 (fill flag) + 12 (brush) + 2 (transparent) +
    // 4 (count) = 38 bytes, and each point adds two doubles. The tests that count offsets back
    // from the end rely on this layout.
    EXPECT_EQ(bytes.size(), head.size() + 38 + 3 * 16);
}

TEST_F(ShapeStorageTest, ShapesLoadBackToTheByteAndKeepTheirClass)
{
    std::vector<std::unique_ptr<CShapeObj>> shapes;
    shapes.push_back(StyledTriangle());
    shapes.push_back(MakeLine(kSegment, {0, 0}, {5, 1}));
    shapes.push_back(MakeCircle({2, 3}, 4));
    shapes.push_back(std::make_unique<CShapeObj>()); // no points
    for (auto& shape : shapes) {
        const std::vector<BYTE> bytes = Store([&](CArchive& ar) { ar.WriteObject(shape.get()); });
        std::unique_ptr<CObject> read = ReadBack(bytes);
        auto* back = dynamic_cast<CShapeObj*>(read.get());
        ASSERT_NE(back, nullptr);
        ExpectSameShape(*shape, *back);
        ShapeStyle a;
        ShapeStyle b;
        shape->GetStyle(&a);
        back->GetStyle(&b);
        EXPECT_EQ(0, std::memcmp(&a, &b, sizeof a));
        EXPECT_EQ(Store([&](CArchive& ar) { ar.WriteObject(back); }), bytes);
    }
}

TEST_F(ShapeStorageTest, FlagsAreWidenedWithoutSign)
{
    auto shape = StyledTriangle();
    std::vector<BYTE> bytes = Serialized(*shape);
    // Back from the end: 48 bytes of points, 4 of count, 2 of the flag itself. With both bytes
    // 0xFF a signed 16-bit read would give -1 instead of 65535.
    const size_t flag = bytes.size() - 3 * 16 - 4 - 2; // the transparent flag
    bytes[flag] = 0xFF;
    bytes[flag + 1] = 0xFF;
    CShapeObj back;
    CArchive in(bytes, CArchive::load);
    back.Serialize(in);
    EXPECT_EQ(back.m_transparent, 0xFFFF);
}

// A damaged record's pen widths are held to the widths the program draws
// with, the thinnest (0) to the widest (255); the others load as stored.
TEST_F(ShapeStorageTest, PenWidthsAreHeldToThePensOfTheProgramWhenRead)
{
    struct Case {
        std::int32_t stored;
        LONG read;
    };
    // The values sit on both sides of each limit. -1279 is stored as 0xFFFFFB01: cut to its low
    // byte it would read as 1, and compared unsigned it would become 255, but the signed limit
    // gives 0.
    const Case cases[] = {{-1279, 0}, {-1, 0}, {0, 0}, {1, 1}, {9, 9}, {100, 100}, {101, 101}, {255, 255}, {256, 255}, {1 << 30, 255},
                          {INT32_MIN, 0}};
    auto shape = StyledTriangle();
    const std::vector<BYTE> bytes = Serialized(*shape);
    // This is 6 bytes into the shape part, after the frame flag (2) and the pen style (4). The
    // last 12 subtracted are width x, width y and the colour.
    const size_t widthAt = bytes.size() - 3 * 16 - 4 - 2 - 12 - 2 - 12; // width x, then width y
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        std::vector<BYTE> damaged = bytes;
        const auto stored = static_cast<std::uint32_t>(c.stored);
        // Low byte first, so 256 becomes 00 01 00 00.
        for (size_t i = 0; i < 4; ++i) {
            damaged[widthAt + i] = static_cast<BYTE>((stored >> (8 * i)) & 0xFF);
            damaged[widthAt + 4 + i] = static_cast<BYTE>((stored >> (8 * i)) & 0xFF);
        }
        CShapeObj back;
        CArchive in(damaged, CArchive::load);
        back.Serialize(in);
        EXPECT_EQ(back.m_pen.lopnWidth.x, c.read);
        EXPECT_EQ(back.m_pen.lopnWidth.y, c.read);
        EXPECT_EQ(back.m_pen.lopnStyle, static_cast<UINT>(PS_DASH));
        EXPECT_EQ(back.m_pen.lopnColor, RGB(10, 20, 30));
    }
}

TEST_F(ShapeStorageTest, CloneIsADeepCopyOfTheSameClass)
{
    auto shape = StyledTriangle();
    std::unique_ptr<CMyObj> copy(shape->Clone());
    auto* clone = dynamic_cast<CShapeObj*>(copy.get());
    ASSERT_NE(clone, nullptr);
    ExpectSameShape(*shape, *clone);
    EXPECT_NE(clone->m_pts, shape->m_pts);
    clone->SetPoint(0, {9, 9});
    EXPECT_EQ(shape->GetPoint(0), Ccmplx(1, 2));

    CShapeObj assigned;
    // The target starts without points and must get its own array of three; sharing the source's
    // array would tie the two shapes together.
    assigned = *shape;
    EXPECT_EQ(assigned.m_count, 3);
    EXPECT_NE(assigned.m_pts, shape->m_pts);
    EXPECT_EQ(assigned.m_pen.lopnWidth.y, 7);
}

TEST_F(ShapeStorageTest, DamagedRecordsAreRefused)
{
    auto shape = StyledTriangle();
    const std::vector<BYTE> whole = Store([&](CArchive& ar) { ar.WriteObject(shape.get()); });
    // Every proper prefix is tried, from no bytes to one byte short. The record has no optional
    // tail, so each cut must end in the exception.
    for (size_t n = 0; n < whole.size(); ++n) {
        const std::vector<BYTE> cut(whole.begin(), whole.begin() + static_cast<long>(n));
        EXPECT_THROW(ReadBack(cut), CArchiveException) << "truncated to " << n;
    }

    // The point count sits before the three points.
    const size_t countAt = whole.size() - 3 * 16 - 4;
    // 4 is the smallest count that is too large: it needs 64 bytes where 48 remain. 0x7FFFFFFF
    // times 16 does not fit in 32 bits, and the last two are negative when read as int.
    const DWORD badCounts[] = {4, 1000, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
    for (DWORD count : badCounts) {
        std::vector<BYTE> bad = whole;
        for (int i = 0; i < 4; ++i)
            bad[countAt + static_cast<size_t>(i)] = static_cast<BYTE>((count >> (8 * i)) & 0xFF);
        EXPECT_THROW(ReadBack(bad), CArchiveException) << "count " << count;
    }
}

TEST_F(ShapeStorageTest, ZeroPointsLoadWithoutAnArray)
{
    CShapeObj empty;
    std::vector<BYTE> bytes = Serialized(empty);
    // The target starts with two points, so loading an empty record has to drop an existing array.
    // GetPoint must then return a zero value instead of reading through the null pointer.
    auto target = MakeShape<CShapeObj>(kPoly, {{1, 1}, {2, 2}});
    CArchive in(bytes, CArchive::load);
    target->Serialize(in);
    EXPECT_EQ(target->m_count, 0);
    EXPECT_EQ(target->m_pts, nullptr);
    EXPECT_EQ(target->GetPoint(0), Ccmplx());
}
