#pragma once
// Programs run with the global program over a drawing of their own: what a
// run leaves (its variables, the drawing's objects) and the text of the
// run-time error that ended it.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/NamedVar.h"
#include "core/Vnt.h"
#include "language/Program.h"
#include "support/DrawingTest.h"

class CMyObj;

namespace langtest {

// The report of a run-time error of that kind and cause.
std::string ErrorText(int kind, int cause);

class BuiltinTest : public kvltest::DrawingTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs a program whose one global is the list that the function Main
    // returns: the functions, then Main made of body (its local declarations
    // first) returning the values of the names in results. True when it
    // compiles and runs without an error.
    bool Run(const std::string& body, std::vector<std::string> results = {}, const std::string& functions = "");
    // The value of a result name of the last run that ended without an error.
    CVnt Var(const char* name) const;
    CMyObj* Object(const char* name) const { return Var(name).GetObject(); }
    // The report of the error that ended the last run ("" when none).
    std::string LastError() const;

    // A program of the test's own, compiled (its top-level statements run);
    // false after a compile or run-time error.
    bool CompileOwn(const std::string& text);
    // Runs the function of that program with the arguments: the (kind,
    // cause) of the run-time error it ended with, (0, 0) when none.
    std::pair<int, int> CallOwn(const char* function, const std::vector<CVnt>& args = {});
    // What the last CallOwn returned.
    CVnt m_ownResult;

    CNamedVarVec<CVnt> m_vars;
    std::vector<std::string> m_results;
    std::unique_ptr<CProgram> m_program;
};

} // namespace langtest
