/*
 * Produces the byte vectors that storage tests compare with or read from. Bytes come from three
 * sources: a real archive run over a caller's function, streams put together by hand, and files in
 * the test data folder. The hand-made streams grow by appending to one vector, low byte first, so
 * the order of the calls is the order of the fields.
 */
#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace kvltest {

std::vector<BYTE> Store(const std::function<void(CArchive&)>& fn, CDocument* doc)
{
    std::vector<BYTE> bytes;
    CArchive ar(bytes, CArchive::store);
    ar.m_pDocument = doc;
    fn(ar);
    // Closed before the bytes are returned, so anything the archive still writes on closing is
    // included.
    ar.Close();
    return bytes;
}

std::vector<BYTE> StringBytes(const CString& text)
{
    std::vector<BYTE> out;
    const std::string& b = text.Bytes();
    // Lengths up to 254 take one byte; from 255 on, 0xFF announces a 16-bit length. A text of 300
    // bytes starts FF 2C 01.
    if (b.size() < 255) {
        out.push_back(static_cast<BYTE>(b.size()));
    } else {
        out.push_back(0xFF);
        AppendWord(out, static_cast<WORD>(b.size()));
    }
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

void AppendWord(std::vector<BYTE>& out, WORD w)
{
    out.push_back(static_cast<BYTE>(w & 0xFF));
    out.push_back(static_cast<BYTE>(w >> 8));
}

void AppendDword(std::vector<BYTE>& out, DWORD v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<BYTE>((v >> (8 * i)) & 0xFF));
}

void AppendInt(std::vector<BYTE>& out, std::int32_t v) { AppendDword(out, static_cast<DWORD>(v)); }

void AppendDouble(std::vector<BYTE>& out, double v)
{
    std::uint64_t u = 0;
    // Copies the bit pattern; a cast would convert the number and lose its fraction. 1.0 comes out
    // as six zero bytes, then F0 3F.
    std::memcpy(&u, &v, sizeof u);
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<BYTE>((u >> (8 * i)) & 0xFF));
}

std::vector<BYTE> ProgramBindingBytes(const CString& programName, const CString& text, int index,
                                      const CString& functionName, const CString& joined, bool withJoined)
{
    std::vector<BYTE> out;
    auto str = [&](const CString& s) {
        const std::vector<BYTE> b = StringBytes(s);
        out.insert(out.end(), b.begin(), b.end());
    };
    str("kTriangle");
    str("");
    str(programName);
    str(text);
    AppendInt(out, index);
    out.push_back(0);
    str(programName);
    str(functionName);
    // Without the joined text not even a length byte is written, while an empty one with
    // withJoined set still adds a zero byte.
    if (withJoined)
        str(joined);
    AppendInt(out, 0);
    return out;
}

std::vector<BYTE> TestDataBytes(const std::string& name)
{
    const std::string path = std::string(KVL_TEST_DATA_DIR) + "/" + name;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // Does not stop the caller, which goes on with an empty vector.
        ADD_FAILURE() << "cannot read " << path;
        return {};
    }
    return std::vector<BYTE>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace kvltest
