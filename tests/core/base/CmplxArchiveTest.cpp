// Stored forms of points and point arrays, byte for byte.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "core/Cmplx.h"
#include "platform/Archive.h"

namespace {

void AppendDouble(std::vector<BYTE>& out, double v)
{
    BYTE b[8];
    std::memcpy(b, &v, 8); // the build host is little-endian, as the stored form
    out.insert(out.end(), b, b + 8);
}

void AppendInt(std::vector<BYTE>& out, int v)
{
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<BYTE>(u >> (8 * i)));
}

TEST(CmplxArchive, PointIsXThenYSixteenBytes)
{
    std::vector<BYTE> bytes;
    {
        CArchive ar(bytes, CArchive::store);
        ar << Ccmplx(1.5, -0.0);
        ar.Close();
    }
    std::vector<BYTE> expected;
    AppendDouble(expected, 1.5);
    AppendDouble(expected, -0.0);
    EXPECT_EQ(bytes, expected);

    CArchive in(bytes, CArchive::load);
    Ccmplx p(9, 9);
    in >> p;
    EXPECT_EQ(p.x, 1.5);
    EXPECT_EQ(p.y, 0.0);
    EXPECT_TRUE(std::signbit(p.y));
    EXPECT_EQ(in.GetRemaining(), 0u);
}

TEST(CmplxArchive, CountedPointsRoundTrip)
{
    const Ccmplx points[3] = {{1, 2}, {-3, 4.25}, {1e300, -1e-300}};
    std::vector<BYTE> bytes;
    {
        CArchive ar(bytes, CArchive::store);
        WriteCountedPoints(ar, 3, points);
        WritePoints(ar, points, 1); // no count
        ar.Close();
    }
    std::vector<BYTE> expected;
    AppendInt(expected, 3);
    for (const Ccmplx& p : points) {
        AppendDouble(expected, p.x);
        AppendDouble(expected, p.y);
    }
    AppendDouble(expected, 1);
    AppendDouble(expected, 2);
    EXPECT_EQ(bytes, expected);

    CArchive in(bytes, CArchive::load);
    int n = 0;
    Ccmplx* read = nullptr;
    ReadCountedPoints(in, n, read);
    ASSERT_EQ(n, 3);
    ASSERT_NE(read, nullptr);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(read[i], points[i]);
    delete[] read;
    Ccmplx single;
    ReadPoints(in, &single, 1);
    EXPECT_EQ(single, points[0]);
}

TEST(CmplxArchive, CountBelowOneReadsNothingMore)
{
    for (int count : {0, -1, -2147483647 - 1}) {
        SCOPED_TRACE(count);
        std::vector<BYTE> bytes;
        AppendInt(bytes, count);
        AppendDouble(bytes, 7); // must stay unread
        CArchive in(bytes, CArchive::load);
        int n = 99;
        Ccmplx dummy;
        Ccmplx* read = &dummy;
        ReadCountedPoints(in, n, read);
        EXPECT_EQ(n, count);
        EXPECT_EQ(read, nullptr);
        EXPECT_EQ(in.GetRemaining(), 8u);
    }
}

TEST(CmplxArchive, CorruptCountIsAnArchiveErrorNotAnAllocation)
{
    // Huge counts, and one that is a single point more than the data holds.
    for (int count : {2147483647, 1 << 30, 2}) {
        SCOPED_TRACE(count);
        std::vector<BYTE> bytes;
        AppendInt(bytes, count);
        AppendDouble(bytes, 1);
        AppendDouble(bytes, 2);
        CArchive in(bytes, CArchive::load);
        int n = 0;
        Ccmplx* read = nullptr;
        try {
            ReadCountedPoints(in, n, read);
            FAIL() << "no exception";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::badLength);
        }
        EXPECT_EQ(read, nullptr);
    }
}

TEST(CmplxArchive, TruncatedPointsRaiseEndOfFile)
{
    std::vector<BYTE> bytes;
    AppendDouble(bytes, 1);
    AppendDouble(bytes, 2);
    AppendDouble(bytes, 3);
    CArchive in(bytes, CArchive::load);
    Ccmplx points[2];
    EXPECT_THROW(ReadPoints(in, points, 2), CArchiveException);
    EXPECT_EQ(points[0], Ccmplx(1, 2));
}

} // namespace
