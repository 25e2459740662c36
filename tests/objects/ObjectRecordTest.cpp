// The shared object record, byte for byte, and the class tags in front of it.
#include <memory>

#include "ObjectsTestSupport.h"
#include "figures/Poly.h"
#include "support/ArchiveBytes.h"

using namespace objtest;
using namespace kvltest;

namespace {

// One row drives both directions: the first fields fill an object, storedKind and sharedSize
// describe the bytes it must produce, and readKind is what loading must give. The two kinds differ
// only when the registry has no name for the number: 9999 is stored as "notFound" and comes back
// as -1.
struct RecordCase {
    const char* what;
    int kind;
    CString name;
    int selected;
    int attrs[5];
    Ccmplx a;
    Ccmplx b;
    const char* storedKind; // the kind name as written
    int readKind;           // the kind read back
    size_t sharedSize;      // bytes of the shared part
};

// Builds the expected bytes without calling Serialize, so a change of field order or width in the
// record shows up as a mismatch. For the plain polyline the parts are 2 + 6 + 32 + 2 + 2 + 4 + 4 +
// 20 = 72 bytes, each string counting its length prefix.
std::vector<BYTE> SharedPart(const RecordCase& c)
{
    std::vector<BYTE> out;
    AppendWord(out, static_cast<WORD>(c.selected));
    const std::vector<BYTE> kind = StringBytes(c.storedKind);
    out.insert(out.end(), kind.begin(), kind.end());
    AppendDouble(out, c.a.x);
    AppendDouble(out, c.a.y);
    AppendDouble(out, c.b.x);
    AppendDouble(out, c.b.y);
    const std::vector<BYTE> name = StringBytes(c.name);
    out.insert(out.end(), name.begin(), name.end());
    AppendWord(out, 0); // no scheme
    AppendInt(out, 0);  // no binding
    // The attribute count goes before the values because loading also accepts records with fewer
    // than five.
    AppendInt(out, 5);
    for (int v : c.attrs)
        AppendInt(out, v);
    return out;
}

// The tag of a class met for the first time: the 0xFFFF marker, schema 0, the name's length and
// the name without a terminating zero. It takes 6 bytes plus the name, so 12 for "CMyObj".
std::vector<BYTE> NewClassTag(const char* name)
{
    std::vector<BYTE> out;
    AppendWord(out, 0xFFFF);
    AppendWord(out, 0);
    AppendWord(out, static_cast<WORD>(std::strlen(name)));
    out.insert(out.end(), name, name + std::strlen(name));
    return out;
}

// The 30 in the sizes is the fixed tail: scheme word 2, binding 4, count 4 and five attributes 20.
// Names of 254 and 255 characters lie on either side of the point where the length prefix grows
// from one byte to three, hence 255 and 258 bytes.
const RecordCase kCases[] = {
    {"plain polyline", kPoly, "a", 0, {0, 0, 0, 0, 0}, {1, 2}, {3, -4}, "kPoly", kPoly, 72},
    {"254-character name", kCircle, CString('n', 254), 0, {0, 0, 0, 0, 0}, {0, 0}, {0, 0}, "kCircle", kCircle,
     2 + 8 + 32 + 255 + 30},
    {"255-character name", kCircle, CString('n', 255), 0, {0, 0, 0, 0, 0}, {0, 0}, {0, 0}, "kCircle", kCircle,
     2 + 8 + 32 + 258 + 30},
    {"selected with attributes", kPoint, "B", 1, {1, 10, 7, -1, 65536}, {-1.5, 2.25}, {1e10, -1e-10}, "kPoint",
     kPoint, 2 + 7 + 32 + 2 + 30},
    {"Greek name", kText, "ΑΒΓ", 0, {0, 0, 0, 0, 0}, {0, 1}, {1, 0}, "kText", kText, 2 + 6 + 32 + 4 + 30},
    {"kind the registry does not know", 9999, "x", 0, {0, 0, 0, 0, 0}, {0, 0}, {0, 0}, "notFound", -1,
     2 + 9 + 32 + 2 + 30},
};

} // namespace

class ObjectRecordTest : public ObjectsTest {};

TEST_F(ObjectRecordTest, SharedPartIsWrittenFieldByFieldAndReadBack)
{
    for (const RecordCase& c : kCases) {
        SCOPED_TRACE(c.what);
        CMyObj obj;
        obj.m_kind = c.kind;
        obj.m_name = c.name;
        obj.m_selected = c.selected;
        obj.m_a = c.a;
        obj.m_b = c.b;
        for (int i = 0; i < 5; ++i)
            obj.m_attr[i] = c.attrs[i];

        const std::vector<BYTE> bytes = Store([&](CArchive& ar) { ar.WriteObject(&obj); });
        std::vector<BYTE> expected = NewClassTag("CMyObj");
        const std::vector<BYTE> shared = SharedPart(c);
        // The size worked out by hand checks SharedPart itself before its bytes are used as the
        // expectation.
        EXPECT_EQ(shared.size(), c.sharedSize);
        expected.insert(expected.end(), shared.begin(), shared.end());
        EXPECT_EQ(bytes, expected);

        std::vector<BYTE> copy = bytes;
        CArchive in(copy, CArchive::load);
        std::unique_ptr<CObject> read(in.ReadObject(RUNTIME_CLASS(CMyObj)));
        auto* back = static_cast<CMyObj*>(read.get());
        EXPECT_EQ(back->m_kind, c.readKind);
        EXPECT_EQ(back->m_name, c.name);
        EXPECT_EQ(back->m_selected, c.selected);
        EXPECT_EQ(back->m_a, c.a);
        EXPECT_EQ(back->m_b, c.b);
        EXPECT_EQ(back->m_scheme, nullptr);
        EXPECT_EQ(back->m_progAux, nullptr);
        EXPECT_EQ(back->m_attrCount, 5);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(back->m_attr[i], c.attrs[i]);
        // Loading must use up the whole record; bytes left over would be taken for the start of
        // the next object in a list.
        EXPECT_EQ(in.GetRemaining(), 0u);
    }
}

TEST_F(ObjectRecordTest, NameOf255CharactersHasTheThreeBytePrefix)
{
    CMyObj obj;
    obj.m_kind = kPoly;
    obj.m_name = CString('n', 255);
    // Serialize is called directly, so no class tag shifts the offsets.
    const std::vector<BYTE> bytes = Store([&](CArchive& ar) { obj.Serialize(ar); });
    // selected (2), "kPoly" (6), box (32), then the name's prefix
    ASSERT_GT(bytes.size(), 43u);
    // Offset 40 is 2 + 6 + 32. The byte 0xFF announces a longer length, and the word after it
    // holds 255 with the low byte first: 0xFF, 0x00.
    EXPECT_EQ(bytes[40], 0xFF);
    EXPECT_EQ(bytes[41], 0xFF);
    EXPECT_EQ(bytes[42], 0x00);
}

TEST_F(ObjectRecordTest, ClassIsDescribedOnceThenReferredToByIndex)
{
    CMyObj first;
    CMyObj second;
    CPoly poly;
    CMyObj third;
    CMyObjList list;
    list.AddTail(&first);
    list.AddTail(&second);
    list.AddTail(&poly);
    list.AddTail(&third);
    const std::vector<BYTE> bytes = Store([&](CArchive& ar) { WriteObjectList(list, ar); });

    const size_t record = 2 + 1 + 32 + 1 + 2 + 4 + 4 + 20; // kind 0 is "kNoKind"
    const size_t kindExtra = std::strlen("kNoKind");
    // 66 + 7 = 73 bytes for each shared part here, as all four objects have kind 0 and an empty
    // name.
    const size_t rec = record + kindExtra;
    size_t at = 4; // the int count
    auto word = [&](size_t i) { return static_cast<WORD>(bytes[i] | (bytes[i + 1] << 8)); };
    EXPECT_EQ(word(0), 4);
    EXPECT_EQ(word(at), 0xFFFF); // CMyObj: class 1, object 2
    at += 6 + 6 + rec;
    // The high bit marks a class already described and the low bits give its index. Classes and
    // objects draw on one counter, which is why CPoly becomes class 4 after objects 2 and 3.
    EXPECT_EQ(word(at), 0x8001); // CMyObj again: object 3
    at += 2 + rec;
    EXPECT_EQ(word(at), 0xFFFF); // CPoly: class 4, object 5
    EXPECT_EQ(word(at + 4), 5);
    // a polyline is a shape: style (2 + 16 + 2 + 12 + 2) and a point count (4)
    // follow, then its capacity (4)
    at += 6 + 5 + rec + 38 + 4;
    EXPECT_EQ(word(at), 0x8001); // CMyObj: still class 1
    at += 2 + rec;
    // The offsets run 4, 89, 164, 290 and end at 365, so no byte of the list is unaccounted for.
    EXPECT_EQ(at, bytes.size());
}

TEST_F(ObjectRecordTest, SelectedObjectReadsBackSelectedButNotInTheSelection)
{
    CKorvalineDoc doc;
    CMyObj obj;
    obj.m_kind = kPoint;
    obj.m_selected = 1;
    std::vector<BYTE> bytes = Store([&](CArchive& ar) { ar.WriteObject(&obj); });
    CArchive in(bytes, CArchive::load);
    // The document must be set before ReadObject, since the object takes its m_doc from the
    // archive while loading.
    in.m_pDocument = &doc;
    std::unique_ptr<CObject> read(in.ReadObject(RUNTIME_CLASS(CMyObj)));
    auto* back = static_cast<CMyObj*>(read.get());
    EXPECT_EQ(back->m_selected, 1);
    EXPECT_EQ(back->m_doc, &doc);
    EXPECT_TRUE(doc.m_selection.IsEmpty());
}

TEST_F(ObjectRecordTest, AttributeCountsAboveFiveAreRefusedAndSmallerOnesRead)
{
    struct Case {
        int count;
        bool accepted;
    } cases[] = {{0, true}, {3, true}, {5, true}, {6, false}, {1000, false}, {-1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        std::vector<BYTE> bytes;
        AppendWord(bytes, 0);
        const std::vector<BYTE> kind = StringBytes("kPoint");
        bytes.insert(bytes.end(), kind.begin(), kind.end());
        for (int i = 0; i < 4; ++i)
            AppendDouble(bytes, 0);
        bytes.push_back(0); // empty name
        AppendWord(bytes, 0);
        AppendInt(bytes, 0);
        AppendInt(bytes, c.count);
        // At most eight values are written, so a count of 1000 needs no huge buffer; a count of 6
        // has all its values present and is still refused.
        for (int i = 0; i < std::max(c.count, 0) && i < 8; ++i)
            AppendInt(bytes, 40 + i);
        CArchive in(bytes, CArchive::load);
        CMyObj obj;
        if (!c.accepted) {
            EXPECT_THROW(obj.Serialize(in), CArchiveException);
            continue;
        }
        obj.Serialize(in);
        EXPECT_EQ(obj.m_attrCount, c.count);
        // Slots beyond the stored count stay 0: a count of 3 gives 40, 41, 42, 0, 0.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(obj.m_attr[i], i < c.count ? 40 + i : 0);
    }
}

TEST_F(ObjectRecordTest, RecordsOfEveryLengthShorterThanWholeAreRefused)
{
    CMyObj obj;
    obj.m_kind = kCircle;
    obj.m_name = "circle";
    const std::vector<BYTE> bytes = Store([&](CArchive& ar) { ar.WriteObject(&obj); });
    // Cuts the record at each length from 0 to one byte short, so the end falls inside the tag,
    // the strings and the numbers in turn.
    for (size_t n = 0; n < bytes.size(); ++n) {
        std::vector<BYTE> cut(bytes.begin(), bytes.begin() + static_cast<long>(n));
        CArchive in(cut, CArchive::load);
        // The delete frees the object should a read succeed unexpectedly.
        EXPECT_THROW(delete in.ReadObject(RUNTIME_CLASS(CMyObj)), CArchiveException) << n;
    }
}
