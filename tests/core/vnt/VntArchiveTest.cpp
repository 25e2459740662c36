#include <climits>

#include "VntTestSupport.h"
#include "support/ArchiveBytes.h"

using namespace vnttest;

namespace {

class VntArchive : public VntLinksTest {};

std::vector<BYTE> Bytes(std::initializer_list<int> values)
{
    std::vector<BYTE> out;
    for (int v : values)
        out.push_back(static_cast<BYTE>(v));
    return out;
}

void AppendInt(std::vector<BYTE>& out, int v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<BYTE>(static_cast<unsigned>(v) >> (8 * i)));
}

CVnt ListOf(std::initializer_list<CVnt> values)
{
    CVnt list = CVnt::MakeList();
    for (const CVnt& v : values)
        list.GetList()->Add(v);
    return list;
}

// n lists, each holding the next, the innermost empty.
std::vector<BYTE> NestedLists(int n)
{
    std::vector<BYTE> out;
    for (int i = 0; i < n; ++i) {
        AppendInt(out, vntList);
        AppendInt(out, i + 1 < n ? 1 : 0);
    }
    return out;
}

struct StoredCase {
    const char* name;
    CVnt value;
    std::vector<BYTE> bytes;
};

std::vector<StoredCase> StoredCases()
{
    return {
        {"empty", E(), Bytes({0xFF, 0xFF, 0xFF, 0xFF})},
        {"int", I(5), Bytes({0, 0, 0, 0, 5, 0, 0, 0})},
        {"negative int", I(-2), Bytes({0, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF})},
        {"double", D(1.5), Bytes({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F})},
        {"point x then y", P(1, 2),
         Bytes({2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0x40})},
        {"object", CVnt::MakeObject(FakePointer<CMyObj>(0x1234)), Bytes({3, 0, 0, 0, 7, 0})},
        {"null object", CVnt::MakeObject(nullptr), Bytes({3, 0, 0, 0, 0xFF, 0xFF})},
        {"string", S("ab"), Bytes({4, 0, 0, 0, 2, 'a', 'b'})},
        {"Greek string", S("αΩ"), Bytes({4, 0, 0, 0, 2, 0xE1, 0xD9})},
        {"matrix", CVnt(Matrix(1, 2, {1, 2})),
         Bytes({5, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0x40})},
        {"list", ListOf({I(1), S("a")}),
         Bytes({14, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 4, 0, 0, 0, 1, 'a'})},
        {"empty list", CVnt::MakeList(), Bytes({14, 0, 0, 0, 0, 0, 0, 0})},
        {"kind", K(251), Bytes({25, 0, 0, 0, 7, 'k', 'C', 'i', 'r', 'c', 'l', 'e'})},
        {"unknown kind", K(9999), Bytes({25, 0, 0, 0, 8, 'n', 'o', 't', 'F', 'o', 'u', 'n', 'd'})},
        {"rational", R(6, 3), Bytes({33, 0, 0, 0, 6, 0, 0, 0, 3, 0, 0, 0})},
        {"rational over 0", R(-1, 0), Bytes({33, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0})},
    };
}

} // namespace

TEST_F(VntArchive, StoredFormsAreByteExact)
{
    for (const StoredCase& c : StoredCases())
        EXPECT_EQ(Hex(Stored(c.value)), Hex(c.bytes)) << c.name;
}

TEST_F(VntArchive, StoredFormsReadBack)
{
    for (const StoredCase& c : StoredCases()) {
        if (c.value.GetType() == vntObject)
            continue; // read back as a number, below
        const CVnt back = Loaded(c.bytes);
        if (c.value.GetType() == vntList) {
            ASSERT_NE(back.GetList(), nullptr) << c.name;
            EXPECT_EQ(Hex(Stored(back)), Hex(c.bytes)) << c.name;
        } else if (c.value.GetType() == vntSymbolic && c.value.GetInt() == 9999) {
            EXPECT_TRUE(SameValue(back, K(-1))) << c.name; // "notFound" is no kind
        } else {
            EXPECT_TRUE(SameValue(back, c.value)) << c.name;
        }
    }
}

TEST_F(VntArchive, ObjectValuesReadAsNumbersUntilResolved)
{
    CVnt v = Loaded(Bytes({3, 0, 0, 0, 0x34, 0x12}));
    EXPECT_EQ(v.GetType(), vntObject);
    EXPECT_TRUE(v.IsObjectNumberPending());
    EXPECT_EQ(v.GetPendingObjectNumber(), 0x1234);
    EXPECT_EQ(v.GetObject(), nullptr);
    // Written again before it is resolved, it keeps its number.
    EXPECT_EQ(Hex(Stored(v)), "03 00 00 00 34 12");

    CMyObj* obj = FakePointer<CMyObj>(0x5000);
    v.ResolveObject(obj);
    EXPECT_FALSE(v.IsObjectNumberPending());
    EXPECT_EQ(v.GetObject(), obj);
    EXPECT_TRUE(v == CVnt::MakeObject(obj));
}

TEST_F(VntArchive, AnObjectOutsideTheNumberingIsWrittenAsNone)
{
    SetVntObjectNumbers(nullptr);
    EXPECT_EQ(Hex(Stored(CVnt::MakeObject(FakePointer<CMyObj>(0x1234)))), "03 00 00 00 FF FF");
}

TEST_F(VntArchive, PointerAndUnknownTypesAreWrittenAsEmpty)
{
    CVnt unknown;
    unknown.SetType(7);
    const CVnt values[] = {CVnt::MakeStage(FakePointer<CToolStage>(0x1000)),
                           CVnt::MakeTool(FakePointer<CMyTool>(0x1000)), unknown};
    for (const CVnt& v : values) {
        EXPECT_EQ(Hex(Stored(v)), "FF FF FF FF") << Describe(v);
        EXPECT_TRUE(SameValue(Loaded(Stored(v)), E()));
    }
}

TEST_F(VntArchive, EveryTruncationIsRefused)
{
    std::vector<StoredCase> cases = StoredCases();
    cases.push_back({"nested list", ListOf({ListOf({R(1, 2), P(3, 4)}), CVnt(Matrix(2, 1, {5, 6})), K(31)}), {}});
    for (StoredCase& c : cases) {
        const std::vector<BYTE> whole = c.bytes.empty() ? Stored(c.value) : c.bytes;
        for (size_t n = 0; n < whole.size(); ++n) {
            std::vector<BYTE> cut(whole.begin(), whole.begin() + static_cast<long>(n));
            CVnt target = I(42);
            EXPECT_THROW(
                {
                    CArchive ar(cut, CArchive::load);
                    ar >> target;
                },
                CArchiveException)
                << c.name << " cut at " << n;
            EXPECT_TRUE(SameValue(target, I(42))) << c.name << " cut at " << n;
        }
    }
}

TEST_F(VntArchive, BadTypeCodesAreRefused)
{
    for (int code : {-2, 6, 7, 13, 15, 19, 22, 24, 26, 32, 34, 100, INT_MAX, INT_MIN}) {
        std::vector<BYTE> bytes;
        AppendInt(bytes, code);
        AppendInt(bytes, 0);
        AppendInt(bytes, 0);
        try {
            Loaded(bytes);
            ADD_FAILURE() << "code " << code << " was read";
        } catch (const CArchiveException& e) {
            EXPECT_NE(std::string(e.what()).find("unknown type code " + std::to_string(code)), std::string::npos)
                << e.what();
        }
    }
}

TEST_F(VntArchive, StoredPointersAreRefused)
{
    const struct {
        int code;
        const char* name;
    } cases[] = {{vntStage, "(tool stage)"}, {vntTool, "(tool)"}};
    for (const auto& c : cases) {
        std::vector<BYTE> bytes;
        AppendInt(bytes, c.code);
        for (int i = 0; i < 16; ++i)
            bytes.push_back(0xAB); // what a pointer would have left
        try {
            Loaded(bytes);
            ADD_FAILURE() << "type " << c.code << " was read";
        } catch (const CArchiveException& e) {
            EXPECT_NE(std::string(e.what()).find(c.name), std::string::npos) << e.what();
        }
    }
    // Also inside a list.
    std::vector<BYTE> list;
    AppendInt(list, vntList);
    AppendInt(list, 2);
    AppendInt(list, vntInt);
    AppendInt(list, 1);
    AppendInt(list, vntStage);
    AppendInt(list, 0);
    AppendInt(list, 0);
    EXPECT_THROW(Loaded(list), CArchiveException);
}

TEST_F(VntArchive, CountsAreBoundedByTheRemainingBytes)
{
    std::vector<BYTE> list;
    AppendInt(list, vntList);
    AppendInt(list, INT_MAX);
    AppendInt(list, vntInt);
    AppendInt(list, 1);
    EXPECT_THROW(Loaded(list), CArchiveException);

    std::vector<BYTE> matrix;
    AppendInt(matrix, vntMatrix);
    AppendInt(matrix, 100000);
    AppendInt(matrix, 100000);
    EXPECT_THROW(Loaded(matrix), CArchiveException);

    std::vector<BYTE> negative;
    AppendInt(negative, vntMatrix);
    AppendInt(negative, -1);
    AppendInt(negative, 2);
    EXPECT_THROW(Loaded(negative), CArchiveException);

    std::vector<BYTE> string = Bytes({4, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a'});
    EXPECT_THROW(Loaded(string), CArchiveException);
}

TEST_F(VntArchive, AFuzzedMatrixValueOfRowsWithoutColumnsIsRefused)
{
    try {
        Loaded(kvltest::TestDataBytes("fuzz/matrix-rows-without-columns.bin"));
        ADD_FAILURE() << "accepted";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badLength);
        EXPECT_STREQ(e.what(), "archive: matrix of 2147483647 x 0, rows and columns must lie in 0 .. 10000");
    }
}

TEST_F(VntArchive, ListNestingIsBounded)
{
    const CVnt deep = Loaded(NestedLists(100));
    EXPECT_EQ(Hex(Stored(deep)), Hex(NestedLists(100)));
    EXPECT_THROW(Loaded(NestedLists(101)), CArchiveException);
    EXPECT_THROW(Loaded(NestedLists(100000)), CArchiveException);
    // The failed reads leave the depth count as it was.
    EXPECT_NO_THROW(Loaded(NestedLists(100)));
}

TEST_F(VntArchive, AListThatHoldsItselfIsRefusedWhenStored)
{
    CVnt list = CVnt::MakeList();
    list.GetList()->Add(list);
    std::vector<BYTE> bytes;
    CArchive ar(bytes, CArchive::store);
    EXPECT_THROW(ar << list, CArchiveException);
    (*list.GetList())[0] = CVnt(); // break the cycle so the list is freed
}

TEST_F(VntArchive, ValueVectorsStoreAndLoad)
{
    CVec<CVnt> values;
    values.Add(I(1));
    values.Add(S("x"));
    values.Add(R(1, 2));
    std::vector<BYTE> bytes;
    {
        CArchive ar(bytes, CArchive::store);
        values.Store(ar);
        ar.Close();
    }
    EXPECT_EQ(Hex(bytes), "03 00 00 00 00 00 00 00 01 00 00 00 04 00 00 00 01 78 21 00 00 00 01 00 00 00 02 00 00 00");

    CVec<CVnt> back;
    back.Add(D(9)); // loading appends
    {
        CArchive ar(bytes, CArchive::load);
        back.Load(ar);
    }
    ASSERT_EQ(back.GetCount(), 4);
    EXPECT_TRUE(SameValue(back[0], D(9)));
    EXPECT_TRUE(SameValue(back[1], I(1)));
    EXPECT_TRUE(SameValue(back[2], S("x")));
    EXPECT_TRUE(SameValue(back[3], R(1, 2)));

    // A count larger than the remaining bytes could hold.
    std::vector<BYTE> huge;
    AppendInt(huge, 1000);
    AppendInt(huge, vntInt);
    AppendInt(huge, 1);
    CVec<CVnt> refused;
    CArchive ar(huge, CArchive::load);
    EXPECT_THROW(refused.Load(ar), CArchiveException);
}
