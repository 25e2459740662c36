/*
 * Gives each test a new drawing and a temporary folder of its own, and turns drawings into bytes
 * that can be compared or altered. SetUp starts the base fixture first and the drawing last;
 * TearDown ends with the base fixture. Points and schemes are added straight to m_doc. SavedBytes
 * saves into the folder and reads the file back, and WithHeader builds on it to put a different
 * header before the same contents.
 */
#include "DocumentTestSupport.h"

#include <unistd.h>

#include <fstream>
#include <iterator>

#include "core/KindIds.h"
#include "document/DocumentFiles.h"
#include "objects/MyObj.h"
#include "objects/ObjectFactory.h"
#include "objects/Scheme.h"
#include "shell/ActiveObjects.h"
#include "support/ArchiveBytes.h"

namespace kvltest {

namespace {

// A fixed save time, so that two saves of one drawing give the same bytes.
std::tm FixedTime()
{
    // tm counts months from 0 and years from 1900, so a tm_mon of 2 is March.
    std::tm t{};
    t.tm_mday = 2;
    t.tm_mon = 2;
    t.tm_year = 126;
    t.tm_hour = 10;
    t.tm_min = 20;
    t.tm_sec = 30;
    return t;
}

} // namespace

void DocumentTest::SetUp()
{
    DrawingTest::SetUp();
    SetSaveTimeSource(&FixedTime);
    static int counter = 0;
    // The process id keeps test programs that run side by side apart, and the counter does the
    // same for the tests within one of them.
    m_folder = std::filesystem::temp_directory_path() /
               ("kvl-doc-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(m_folder);
    NewDrawing();
}

void DocumentTest::TearDown()
{
    SetSaveTimeSource(nullptr);
    std::error_code ec;
    // With an error code the removal does not throw, so a folder that cannot be deleted does not
    // stop the rest of the clearing up.
    std::filesystem::remove_all(m_folder, ec);
    DrawingTest::TearDown();
}

void DocumentTest::NewDrawing()
{
    FreshDocument();
    ASSERT_TRUE(m_doc->OnNewDocument());
    m_doc->SetTitle(CString("Fig"));
}

CMyObj* DocumentTest::AddPoint(const Ccmplx& z)
{
    CMyObj* point = CreateObjectFromKind(kPoint, &z);
    EXPECT_NE(point, nullptr);
    if (point != nullptr)
        m_doc->AddObject(point);
    return point;
}

CScheme* DocumentTest::AddSchemeOver(CMyObj* master, CMyObj* obj, int depKind)
{
    auto* scheme = new CScheme(master);
    scheme->AddMember(master, obj, depKind, nullptr);
    m_doc->AddScheme(scheme);
    return scheme;
}

std::string DocumentTest::PathOf(const std::string& name) const { return (m_folder / name).string(); }

std::vector<BYTE> DocumentTest::ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void DocumentTest::WriteBytes(const std::string& path, const std::vector<BYTE>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<BYTE> DocumentTest::SavedBytes(const std::string& name)
{
    const std::string path = PathOf(name);
    const BOOL wasModified = m_doc->IsModified();
    const CString title = m_doc->GetTitle();
    EXPECT_TRUE(m_doc->OnSaveDocument(path.c_str()));
    // Saving may change the flag and the title, so both are put back and the call does not disturb
    // the test.
    m_doc->SetModifiedFlag(wasModified);
    m_doc->SetTitle(title);
    return ReadBytes(path);
}

std::vector<BYTE> DocumentTest::WithHeader(const CString& a, const CString& b, const CString& c, int count)
{
    const std::vector<BYTE> sound = SavedBytes();
    // Length of the header to cut off: three strings, the count of 4 bytes, and 8 bytes for each
    // reserved word.
    const size_t header = StringBytes(CString(CKorvalineDoc::s_versionText)).size() +
                          StringBytes(m_doc->m_strFormat).size() + StringBytes(m_doc->m_strData).size() + 4 +
                          8 * kReservedWords;
    std::vector<BYTE> out = StringBytes(a);
    for (const CString& text : {b, c}) {
        const std::vector<BYTE> t = StringBytes(text);
        out.insert(out.end(), t.begin(), t.end());
    }
    AppendInt(out, count);
    // Each reserved word is two ints, so a count of 3 is followed by 24 zero bytes. A negative
    // count is written with nothing behind it.
    for (int i = 0; i < 2 * count; ++i)
        AppendInt(out, 0);
    out.insert(out.end(), sound.begin() + static_cast<std::ptrdiff_t>(header), sound.end());
    return out;
}

} // namespace kvltest
