// Until the executor is there, the program entries answer "not available",
// which a compile error of the parser never gives.
#include <gtest/gtest.h>

#include "core/StandIn.h"
#include "language/LastError.h"
#include "language/Program.h"

namespace {

TEST(ProgramStandIn, EntriesAnswerNotAvailable)
{
    CProgram program("int a = 1;", "p");
    LastErrorText = "";
    EXPECT_FALSE(program.Compile());
    EXPECT_EQ(LastErrorText, kNotAvailableText);
    EXPECT_FALSE(program.m_compiled);

    CVec<CVnt> values;
    LastErrorText = "";
    EXPECT_FALSE(EvaluateExpression("1 + 2", values));
    EXPECT_EQ(LastErrorText, kNotAvailableText);

    CNamedVarVec<CVnt> variables;
    LastErrorText = "";
    EXPECT_FALSE(RunTextWithGlobalProgram("int a = 1;", variables));
    EXPECT_EQ(LastErrorText, kNotAvailableText);
}

} // namespace
