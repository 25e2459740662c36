#pragma once
// Fixtures of the language tests: the language tables, a parser over tables
// of its own, the expected texts of compile-error reports, and a compact
// printed form of compiled trees.
#include <string>

#include "TestSupport.h"
#include "core/Vnt.h"
#include "language/Parser.h"
#include "language/ProgramTables.h"
#include "platform/CString.h"

namespace langtest {

// The language tables built once, messages cleared before each test.
class LanguageTest : public kvltest::MessagesTest {
protected:
    void SetUp() override;
};

// A parser over tables of its own.
class ParserTest : public LanguageTest {
protected:
    bool Compile(const CString& text) { return parser.CompileProgram(text); }
    // The text of the one message shown so far ("" when none).
    std::string Shown() const;

    CProgramTables tables;
    CString text;
    CString joined;
    CParser parser{&tables, &text, &joined};
};

// The text a report shows after the error at offset: at most 25 characters
// up to the end of the line, or of the next non-blank line (from its first
// character that is not blank) when the rest of the error's line is blank.
CString TextAfterError(const CString& text, int offset);
// What the report of an ordinary compile error shows: the message of id,
// then the token's name, the last name and the text that follows offset.
CString OrdinaryReport(int id, int token, const CString& lastName, const CString& text, int offset);
// The report of a request error: the expected and the current token.
CString RequestReport(int expected, int token, const CString& lastName, const CString& text, int offset);

// The compiled roots, one after another, separated by " | ".
std::string TreeText(const CProgramTables& tables);
std::string NodeText(const CProgramTables& tables, const CNode* node);

// Program texts in UTF-8 with a readable name for test output.
inline std::string Utf8(const CString& s) { return s.ToUtf8(); }

// The same type and payload: ints and rationals exactly, reals and points to
// the bit, other values by their text.
void ExpectSameValue(const CVnt& expected, const CVnt& actual, const std::string& what);

} // namespace langtest
