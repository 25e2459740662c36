// Damaged archives are refused with an archive exception that says what was wrong.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>

#include "StorageTestClasses.h"

namespace {

using Bytes = std::vector<BYTE>;

void Append(Bytes& out, std::initializer_list<int> bytes)
{
    for (int b : bytes)
        out.push_back(static_cast<BYTE>(b));
}

void AppendText(Bytes& out, const char* text)
{
    for (const char* p = text; *p != '\0'; ++p)
        out.push_back(static_cast<BYTE>(*p));
}

Bytes NewClassTag(int schema, const char* name)
{
    Bytes out;
    Append(out, {0xFF, 0xFF, schema & 0xFF, schema >> 8, static_cast<int>(std::strlen(name)), 0});
    AppendText(out, name);
    return out;
}

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

const Bytes kInt5 = {5, 0, 0, 0};

// A small document-like stream: a count, objects of three classes with
// strings and references, and a closing string.
Bytes ValidStream()
{
    TrackedObjects tracked;
    auto* a = new CTestItem;
    a->m_value = 3;
    auto* d = new CTestDerived;
    d->m_name = "Τρίγωνο ΑΒΓ";
    auto* link = new CTestLink;
    link->m_other = d;
    Bytes buf;
    CArchive ar(buf, CArchive::store);
    ar << 4;
    ar.WriteObject(a);
    ar.WriteObject(d);
    ar.WriteObject(link);
    ar.WriteObject(a);
    ar << CString("τέλος");
    ar.Close();
    return buf;
}

// Reads what ValidStream wrote.
void ReadStream(CArchive& ar)
{
    int count = 0;
    ar >> count;
    ar.RequireRemaining(static_cast<std::uint64_t>(count), 2, "objects");
    for (int i = 0; i < count; ++i) {
        if (ar.ReadObject(RUNTIME_CLASS(CTestBase)) == nullptr)
            throw CArchiveException(CArchiveException::generic, "missing object");
    }
    CString tail;
    ar >> tail;
}

TEST(ArchiveCorrupt, ValidStreamReads)
{
    TrackedObjects tracked;
    Bytes buf = ValidStream();
    CArchive ar(buf, CArchive::load);
    EXPECT_NO_THROW(ReadStream(ar));
    EXPECT_EQ(ar.GetRemaining(), 0u);
}

TEST(ArchiveCorrupt, TruncatedAtEveryByteIsRefused)
{
    const Bytes full = ValidStream();
    for (size_t length = 0; length < full.size(); ++length) {
        TrackedObjects tracked;
        Bytes cut(full.begin(), full.begin() + static_cast<long>(length));
        CArchive ar(cut, CArchive::load);
        try {
            ReadStream(ar);
            ADD_FAILURE() << "cut at " << length << " accepted";
        } catch (const CArchiveException& e) {
            EXPECT_TRUE(e.m_cause == CArchiveException::endOfFile || e.m_cause == CArchiveException::badLength)
                << "cut at " << length << ": " << e.what();
        }
    }
}

struct CorruptCase {
    const char* what;
    Bytes bytes;
    const CRuntimeClass* expected;
    CArchiveException::Cause cause;
    const char* mentions; // a word the message must contain
};

void PrintTo(const CorruptCase& c, std::ostream* os)
{
    *os << c.what;
}

class ArchiveCorruptCases : public ::testing::TestWithParam<CorruptCase> {};

TEST_P(ArchiveCorruptCases, RefusedWithCauseAndText)
{
    TrackedObjects tracked;
    const CorruptCase& c = GetParam();
    Bytes buf = c.bytes;
    CArchive ar(buf, CArchive::load);
    try {
        for (;;)
            ar.ReadObject(c.expected);
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, c.cause) << e.what();
        EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
    }
}

const CorruptCase kCorruptCases[] = {
    {"unknown class", Concat({NewClassTag(1, "CNoSuchThing"), kInt5}), nullptr, CArchiveException::badClass,
     "CNoSuchThing"},
    {"unknown class with control bytes", Concat({NewClassTag(1, "C\x01\x7F")}), nullptr,
     CArchiveException::badClass, "unknown class"},
    {"class name with a NUL inside", Concat({{0xFF, 0xFF, 1, 0, 10, 0}, {'C', 'T', 'e', 's', 't', 'I', 't', 'e', 'm', 0}}),
     nullptr, CArchiveException::badClass, "unknown class"},
    {"wrong schema", Concat({NewClassTag(2, "CTestItem"), kInt5}), nullptr, CArchiveException::badSchema,
     "CTestItem"},
    {"not serialisable", Concat({NewClassTag(0xFFFF, "CObject")}), nullptr, CArchiveException::badClass, "CObject"},
    {"cannot be created", Concat({NewClassTag(1, "CTestNoFactory")}), nullptr, CArchiveException::badClass,
     "CTestNoFactory"},
    {"class name past the end", {0xFF, 0xFF, 1, 0, 0xFF, 0xFF, 'C'}, nullptr, CArchiveException::badLength,
     "class name"},
    {"object index before anything", {0x05, 0x00}, nullptr, CArchiveException::badIndex, "5"},
    {"class index before anything", {0x01, 0x80}, nullptr, CArchiveException::badIndex, "class index 1"},
    {"class index 0", {0x00, 0x80}, nullptr, CArchiveException::badIndex, "class index 0"},
    {"object index naming a class", Concat({NewClassTag(1, "CTestItem"), kInt5, {0x01, 0x00}}), nullptr,
     CArchiveException::badIndex, "names a class"},
    {"class index naming an object", Concat({NewClassTag(1, "CTestItem"), kInt5, {0x02, 0x80}}), nullptr,
     CArchiveException::badIndex, "names an object"},
    {"object index past the last", Concat({NewClassTag(1, "CTestItem"), kInt5, {0x03, 0x00}}), nullptr,
     CArchiveException::badIndex, "3"},
    {"escaped object index 0", {0xFF, 0x7F, 0, 0, 0, 0}, nullptr, CArchiveException::badIndex, "0"},
    {"escaped class index 0", {0xFF, 0x7F, 0, 0, 0, 0x80}, nullptr, CArchiveException::badIndex, "class index 0"},
    {"escaped huge object index", {0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0x7F}, nullptr, CArchiveException::badIndex,
     "2147483647"},
    {"escaped huge class index", {0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF}, nullptr, CArchiveException::badIndex,
     "2147483647"},
    {"escape cut short", {0xFF, 0x7F, 0x01}, nullptr, CArchiveException::endOfFile, "end"},
    {"class not the expected one", Concat({NewClassTag(1, "CTestItem"), kInt5}), RUNTIME_CLASS(CTestDerived),
     CArchiveException::badClass, "CTestDerived"},
    {"reference of the wrong class",
     Concat({NewClassTag(1, "CTestLink"), NewClassTag(1, "CTestEmpty"), {0x04, 0x00}}), RUNTIME_CLASS(CTestLink),
     CArchiveException::badClass, "CTestEmpty"},
    {"string in a record too long", Concat({NewClassTag(2, "CTestDerived"), kInt5, {0xFF, 0x10, 0x27, 'x'}}),
     nullptr, CArchiveException::badLength, "string"},
    {"unknown class inside a record",
     Concat({NewClassTag(1, "CTestLink"), NewClassTag(1, "CTestLink"), {0xFF, 0xFF, 1, 0, 1, 0, 'Q'}}), nullptr,
     CArchiveException::badClass, "Q"},
};

std::string CaseName(const ::testing::TestParamInfo<CorruptCase>& info)
{
    std::string name;
    for (const char* p = info.param.what; *p != '\0'; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(All, ArchiveCorruptCases, ::testing::ValuesIn(kCorruptCases), CaseName);

// A caller that goes on after a failed record must not reach the object
// that was freed when its reading failed.
TEST(ArchiveCorrupt, FailedObjectCannotBeReferredTo)
{
    TrackedObjects tracked;
    // Object 2 fails in its string (the wide mark twice); then a reference to it.
    Bytes buf = Concat({NewClassTag(2, "CTestDerived"), kInt5, {0xFF, 0xFE, 0xFF, 0xFF, 0xFE, 0xFF}, {0x02, 0x00}});
    CArchive ar(buf, CArchive::load);
    EXPECT_THROW(ar.ReadObject(nullptr), CArchiveException);
    EXPECT_EQ(CTestBase::LiveCount(), 0);
    try {
        ar.ReadObject(nullptr);
        FAIL() << "reference to a freed object accepted";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badIndex);
        EXPECT_NE(std::string(e.what()).find("failed"), std::string::npos) << e.what();
    }
}

TEST(ArchiveCorrupt, DeepNestingIsRefusedWithoutExhaustingTheStack)
{
    TrackedObjects tracked;
    Bytes buf = NewClassTag(1, "CTestLink");
    for (int i = 0; i < 100000; ++i)
        Append(buf, {0x01, 0x80});
    Append(buf, {0x00, 0x00});
    CArchive ar(buf, CArchive::load);
    try {
        ar.ReadObject(nullptr);
        FAIL() << "accepted";
    } catch (const CArchiveException& e) {
        EXPECT_NE(std::string(e.what()).find("nested"), std::string::npos) << e.what();
    }
    // Whatever was made on the way down was freed on the way up.
    EXPECT_EQ(CTestBase::LiveCount(), 0);
}

TEST(ArchiveCorrupt, ModerateNestingReads)
{
    TrackedObjects tracked;
    Bytes buf = NewClassTag(1, "CTestLink");
    for (int i = 0; i < 200; ++i)
        Append(buf, {0x01, 0x80});
    Append(buf, {0x00, 0x00});
    CArchive ar(buf, CArchive::load);
    EXPECT_NE(ar.ReadObject(nullptr), nullptr);
    EXPECT_EQ(CTestBase::LiveCount(), 201);
}

} // namespace
