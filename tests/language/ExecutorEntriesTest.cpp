// The executor's entries that re-run parts of a compiled program: the
// statements that compute when a parameter changes, the statements that use
// one variable, and the callbacks through which graphs and curves sample a
// function.
#include <gtest/gtest.h>

#include "BuiltinTest.h"
#include "core/Vnt.h"
#include "language/Executor.h"
#include "language/Program.h"

namespace {

using langtest::BuiltinTest;

class ExecutorEntriesTest : public BuiltinTest {
protected:
    CVnt& Global(const char* name)
    {
        CNamedVarVec<CVnt>& variables = m_program->m_tables.m_variables;
        const int i = variables.IndexOf(CString(name));
        EXPECT_GE(i, 0) << name;
        return variables[i < 0 ? 0 : i].m_value;
    }
    void Set(const char* name, int value) { Global(name) = CVnt(value); }
    int IntValue(const char* name) { return Global(name).GetInt(); }
};

TEST_F(ExecutorEntriesTest, RunSelectedRunsOnlyTheStatementsThatCompute)
{
    ASSERT_TRUE(CompileOwn("int a = 5; int b = a; int c = a + 1; int d = a * 2; int e = 7 % 4; "
                           "double m = Max( 1.0, 2.0 ); list l = BuildList( a ); int k = 3;"))
        << LastError();
    Set("a", 10);
    Set("b", 0);
    Set("c", 0);
    Set("d", 0);
    Set("e", 0);
    Global("m") = CVnt(0.0);
    Global("l") = CVnt();
    Set("k", 0);
    ASSERT_TRUE(m_program->GetExecutor()->RunSelected()) << LastError();
    // A constant or a plain copy is not run again: the parameter keeps what
    // was set.
    EXPECT_EQ(IntValue("a"), 10);
    EXPECT_EQ(IntValue("b"), 0);
    EXPECT_EQ(IntValue("k"), 0);
    // Arithmetic, built-in calls and list building are.
    EXPECT_EQ(IntValue("c"), 11);
    EXPECT_EQ(IntValue("d"), 20);
    EXPECT_EQ(IntValue("e"), 3);
    EXPECT_EQ(Global("m").GetReal(), 2.0);
    ASSERT_NE(Global("l").GetList(), nullptr);
    ASSERT_EQ(Global("l").GetList()->GetCount(), 1);
    EXPECT_EQ((*Global("l").GetList())[0].GetInt(), 10);
}

TEST_F(ExecutorEntriesTest, RerunStatementsUsingRunsThoseThatReadTheVariable)
{
    ASSERT_TRUE(CompileOwn("int a = 5; int b = 2; int c = a + 1; int d = b + 1; int e = a;")) << LastError();
    const int a = m_program->m_tables.m_variables.IndexOf(CString("a"));
    ASSERT_GE(a, 0);
    Set("a", 20);
    Set("c", 0);
    Set("d", 0);
    Set("e", 0);
    m_program->GetExecutor()->RerunStatementsUsing(a);
    EXPECT_EQ(IntValue("a"), 20); // its own statement does not read it
    EXPECT_EQ(IntValue("c"), 21);
    EXPECT_EQ(IntValue("e"), 20);
    EXPECT_EQ(IntValue("d"), 0); // reads b only
}

TEST_F(ExecutorEntriesTest, CallbacksSampleGraphsAndCurves)
{
    ASSERT_TRUE(CompileOwn("double F( double t ) { return t * t + 1.0; } "
                           "point C( double t ) { return Pnt( t, 2.0 * t ); } "
                           "double G( double t ) { return 3; }"))
        << LastError();
    CExecutor* executor = m_program->GetExecutor();
    const auto node = [this](const char* name) {
        int index = -1;
        EXPECT_TRUE(m_program->FindFunctionByName(CString(name), index)) << name;
        return m_program->GetFunctionNode(index);
    };
    const CExecutor::Callback graph = executor->SelectCallback(node("F"));
    EXPECT_EQ(graph, &CExecutor::EvalGraphCallback);
    const Ccmplx onGraph = graph(executor, 1.5e3);
    EXPECT_EQ(onGraph.x, 1.5e3);
    EXPECT_DOUBLE_EQ(onGraph.y, 1.5e3 * 1.5e3 + 1.0);
    const CExecutor::Callback curve = executor->SelectCallback(node("C"));
    EXPECT_EQ(curve, &CExecutor::EvalPointCallback);
    const Ccmplx onCurve = curve(executor, -2.5e-3);
    EXPECT_DOUBLE_EQ(onCurve.x, -2.5e-3);
    EXPECT_DOUBLE_EQ(onCurve.y, -5e-3);
    // The int a double function hands back is its value on the graph.
    const Ccmplx constant = executor->SelectCallback(node("G"))(executor, 7.0);
    EXPECT_EQ(constant.y, 3.0);
    EXPECT_EQ(executor->GetHeight(), 0); // the samples leave nothing behind
}

} // namespace
