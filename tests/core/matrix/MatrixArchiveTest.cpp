// The stored form of TMatrix<double>: int32 rows, int32 cols, row-major
// doubles, little-endian; damaged records are refused, never trusted.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

#include "MatrixTestSupport.h"
#include "core/Matrix.h"
#include "platform/Archive.h"
#include "support/ArchiveBytes.h"

using matrixtest::Elements;
using matrixtest::Mat;

namespace {

using Bytes = std::vector<BYTE>;

Bytes Stored(const TMatrix<double>& m)
{
    Bytes buf;
    CArchive ar(buf, CArchive::store);
    m.Store(ar);
    return buf;
}

void AppendInt(Bytes& out, int v)
{
    for (int k = 0; k < 4; ++k)
        out.push_back(static_cast<BYTE>(static_cast<unsigned>(v) >> (8 * k)));
}

void AppendDouble(Bytes& out, double v)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    for (int k = 0; k < 8; ++k)
        out.push_back(static_cast<BYTE>(bits >> (8 * k)));
}

void LoadInto(TMatrix<double>& m, Bytes bytes)
{
    CArchive ar(bytes, CArchive::load);
    m.Load(ar);
}

TEST(MatrixArchive, StoredFormIsByteExact)
{
    Bytes expected;
    AppendInt(expected, 2);
    AppendInt(expected, 3);
    for (double v : {1.0, -2.5, 0.0, 1e300, 3.25, -0.125})
        AppendDouble(expected, v);
    EXPECT_EQ(Stored(Mat(2, 3, {1.0, -2.5, 0.0, 1e300, 3.25, -0.125})), expected);

    // Hand-checked bytes of the smallest record with an element.
    EXPECT_EQ(Stored(Mat(1, 1, {1.0})), (Bytes{1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));
    // A 0 x 0 matrix stores two zero ints.
    EXPECT_EQ(Stored(TMatrix<double>()), Bytes(8, 0));
}

TEST(MatrixArchive, RoundTripsKeepShapeAndElements)
{
    const TMatrix<double> cases[] = {
        TMatrix<double>(),
        TMatrix<double>(0, 5),
        TMatrix<double>(kStoredMatrixSideLimit, 0),
        Mat(1, 1, {-7.5}),
        Mat(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9.125}),
        Mat(2, 4, {1e-300, -0.0, 42, 1.0 / 3, -1e10, 2, 3, 4}),
    };
    for (const TMatrix<double>& original : cases) {
        SCOPED_TRACE(testing::Message() << original.GetRows() << " x " << original.GetCols());
        TMatrix<double> loaded = Mat(1, 2, {8, 9}); // replaced by the load
        LoadInto(loaded, Stored(original));
        EXPECT_EQ(loaded.GetRows(), original.GetRows());
        EXPECT_EQ(loaded.GetCols(), original.GetCols());
        EXPECT_EQ(loaded.HasBlock(), original.HasBlock());
        EXPECT_EQ(Elements(loaded), Elements(original));
    }
}

TEST(MatrixArchive, LoadReadsOnlyItsOwnRecord)
{
    Bytes bytes = Stored(Mat(1, 2, {1, 2}));
    AppendInt(bytes, 77);
    CArchive ar(bytes, CArchive::load);
    TMatrix<double> m;
    m.Load(ar);
    int after = 0;
    ar >> after;
    EXPECT_EQ(after, 77);
}

TEST(MatrixArchive, EveryTruncationIsRefusedAndLeavesTheMatrixAsItWas)
{
    const Bytes full = Stored(Mat(2, 2, {1, 2, 3, 4}));
    for (size_t length = 0; length < full.size(); ++length) {
        SCOPED_TRACE(length);
        TMatrix<double> m = Mat(1, 1, {5});
        EXPECT_THROW(LoadInto(m, Bytes(full.begin(), full.begin() + static_cast<long>(length))),
                     CArchiveException);
        EXPECT_EQ(m.GetRows(), 1);
        EXPECT_EQ(Elements(m), std::vector<double>{5});
    }
}

struct CorruptHeader {
    const char* name;
    int rows, cols;
    CArchiveException::Cause cause;
};

TEST(MatrixArchive, CorruptSizesAreRefusedBeforeAnythingIsAllocated)
{
    const int big = std::numeric_limits<int>::max();
    const CorruptHeader cases[] = {
        {"negative rows", -1, 3, CArchiveException::badLength},
        {"negative cols", 2, -2, CArchiveException::badLength},
        {"both negative", -4, -4, CArchiveException::badLength},
        {"more elements than bytes", 2, 3, CArchiveException::badLength},
        {"huge", big, big, CArchiveException::badLength},
        {"huge rows", big, 1, CArchiveException::badLength},
        // Shapes without elements need no bytes, only the side limit stops them.
        {"huge rows without columns", big, 0, CArchiveException::badLength},
        {"huge columns without rows", 0, big, CArchiveException::badLength},
        {"rows past the limit", kStoredMatrixSideLimit + 1, 0, CArchiveException::badLength},
        {"columns past the limit", 0, kStoredMatrixSideLimit + 1, CArchiveException::badLength},
    };
    for (const CorruptHeader& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bytes;
        AppendInt(bytes, c.rows);
        AppendInt(bytes, c.cols);
        AppendDouble(bytes, 1.0); // one element, fewer than announced
        TMatrix<double> m = Mat(1, 1, {5});
        try {
            LoadInto(m, bytes);
            ADD_FAILURE() << "accepted";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, c.cause);
        }
        EXPECT_EQ(Elements(m), std::vector<double>{5});
    }
}

TEST(MatrixArchive, AFuzzedRecordOfRowsWithoutColumnsIsRefusedNamingItsShape)
{
    TMatrix<double> m = Mat(1, 1, {5});
    try {
        LoadInto(m, kvltest::TestDataBytes("fuzz/rows-without-columns.bin"));
        ADD_FAILURE() << "accepted";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badLength);
        EXPECT_STREQ(e.what(), "archive: matrix of 2147483647 x 0, rows and columns must lie in 0 .. 10000");
    }
    EXPECT_EQ(m.GetRows(), 1);
    EXPECT_EQ(Elements(m), std::vector<double>{5});
}

} // namespace
