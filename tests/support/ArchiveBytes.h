#pragma once
// Archive bytes for storage tests: what a store writes, and hand-made
// streams in the archive's little-endian form.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Archive.h"
#include "platform/CString.h"
#include "platform/Types.h"

class CDocument;

namespace kvltest {

// Writes with fn into a memory archive of the document and returns the bytes.
std::vector<BYTE> Store(const std::function<void(CArchive&)>& fn, CDocument* doc = nullptr);
// The archive string form of text (Windows-1253 bytes).
std::vector<BYTE> StringBytes(const CString& text);
void AppendWord(std::vector<BYTE>& out, WORD w);
void AppendInt(std::vector<BYTE>& out, std::int32_t v);
void AppendDword(std::vector<BYTE>& out, DWORD v);
void AppendDouble(std::vector<BYTE>& out, double v);
// The stored form of a program binding after its base part (the kind
// "kTriangle" and an empty text): the program's name and text, the function
// index, a zero flag, the program's name again and the function's name, the
// joined text when withJoined, and no object indexes.
std::vector<BYTE> ProgramBindingBytes(const CString& programName, const CString& text, int index,
                                      const CString& functionName, const CString& joined, bool withJoined);
// The bytes of a file under tests/data (name relative to it, such as
// "fuzz/rows-without-columns.bin"); the test fails when it cannot be read.
std::vector<BYTE> TestDataBytes(const std::string& name);

} // namespace kvltest
