/*
 * Runs source text as programs and keeps what they leave for a test to inspect. Run wraps a body
 * in a function Main and executes it with the global program; Var then finds a value by matching
 * the position of its name in m_results with the position in the returned list. CompileOwn and
 * CallOwn work on a separate program instead, and CompileOwn has to come first because CallOwn
 * uses m_program unchecked. The global LastErrorText is emptied around each test and before each
 * Run, so an error read afterwards belongs to the latest run.
 */
#include "BuiltinTest.h"

#include <gtest/gtest.h>

#include "language/ExecuteError.h"
#include "language/LastError.h"
#include "language/Program.h"
#include "language/UserTools.h"
#include "platform/Messages.h"
#include "platform/StringTable.h"

namespace langtest {

void BuiltinTest::SetUp()
{
    DrawingTest::SetUp();
    LastErrorText.Empty();
}

void BuiltinTest::TearDown()
{
    m_program.reset();
    ClearUserTools();
    // Nothing of this test's drawing stays in the run state of the global
    // program.
    if (CProgram* global = GetGlobalProgram(); global != nullptr && global->GetExecutor() != nullptr)
        global->GetExecutor()->Reset();
    LastErrorText.Empty();
    DrawingTest::TearDown();
}

bool BuiltinTest::Run(const std::string& body, std::vector<std::string> results, const std::string& functions)
{
    // Emptied before the run, so that after a failure Var cannot find a value of an earlier run.
    m_vars.RemoveAll();
    m_results = std::move(results);
    std::string values;
    for (const std::string& name : m_results)
        values += (values.empty() ? "" : ", ") + name;
    // For the body "double a; a = 1.0;" and the result a, Main ends with "return BuildList( a );".
    // Without results it returns CreateList( 0 ), because Main is declared to return a list in
    // either case.
    const std::string text = functions + " list Main( ) { " + body + " return " +
                             (values.empty() ? std::string("CreateList( 0 )") : "BuildList( " + values + " )") +
                             "; } list out = Main( );";
    LastErrorText.Empty();
    return RunTextWithGlobalProgram(CString::FromUtf8(text.c_str()), m_vars);
}

CVnt BuiltinTest::Var(const char* name) const
{
    // IndexOf gives a negative number when the run left no out, and list then stays null. That
    // case, an unknown name and a list that is too short all end in the failure below.
    const int out = m_vars.IndexOf(CString("out"));
    const CVec<CVnt>* list = out >= 0 ? m_vars[out].m_value.GetList() : nullptr;
    for (size_t i = 0; i < m_results.size(); ++i)
        if (m_results[i] == name && list != nullptr && static_cast<int>(i) < list->GetCount())
            return (*list)[static_cast<int>(i)];
    ADD_FAILURE() << "no result " << name;
    return CVnt();
}

std::string BuiltinTest::LastError() const { return LastErrorText.ToUtf8(); }

std::string ErrorText(int kind, int cause)
{
    // The kind and the cause are themselves string resource numbers; their texts fill string 465,
    // kind first.
    const CString k = LoadResString(static_cast<UINT>(kind));
    const CString c = LoadResString(static_cast<UINT>(cause));
    return FormatWithStrings(LoadResString(465), {k.GetString(), c.GetString()}).ToUtf8();
}

bool BuiltinTest::CompileOwn(const std::string& text)
{
    m_program.reset(NewProgram(CString::FromUtf8(text.c_str()), CString("own")));
    return m_program != nullptr && m_program->Compile(RunLimit::CallDepthOnly);
}

std::pair<int, int> BuiltinTest::CallOwn(const char* function, const std::vector<CVnt>& args)
{
    // An unknown function gives (-1, -1), distinct from the (0, 0) of a call that succeeded.
    int index = -1;
    if (!m_program->FindFunctionByName(CString(function), index))
        return {-1, -1};
    // Cleared first, so a call that throws does not leave the result of the previous one.
    m_ownResult = CVnt();
    try {
        m_program->GetExecutor()->EvaluateCall(m_program->GetFunctionNode(index), args.data(),
                                               static_cast<int>(args.size()), m_ownResult);
    } catch (const CExecuteError& error) {
        return {error.m_kind, error.m_cause};
    }
    return {0, 0};
}

} // namespace langtest
