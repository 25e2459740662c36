// The registry keeps a program while something uses it: bindings find the
// compiled program of that name and text again, and a program nobody uses
// leaves the registry.
#include <gtest/gtest.h>

#include "LanguageTest.h"
#include "core/KindIds.h"
#include "language/LastError.h"
#include "language/Program.h"
#include "objects/ProgAux.h"
#include "support/PointsObject.h"

namespace {

using langtest::LanguageTest;

int Registered(const CString& name)
{
    int n = 0;
    for (POSITION pos = ProgramRegistry.GetHeadPosition(); pos != nullptr;)
        if (ProgramRegistry.GetNext(pos)->m_name == name)
            ++n;
    return n;
}

class ProgramRegistryTest : public LanguageTest {};

TEST_F(ProgramRegistryTest, BindingsShareOneCompiledProgram)
{
    const CString name("sharedBinding");
    const CString text("void f( ) { return; }\n");
    kvltest::PointsObject first(kTriangle, {{0, 0}, {1, 0}, {0, 1}});
    kvltest::PointsObject second(kTriangle, {{0, 0}, {2, 0}, {0, 2}});
    for (int round = 0; round < 3; ++round) {
        BindObjectToProgram(&first, name, text, 0, 0, '%');
        BindObjectToProgram(&second, name, text, 0, 0, '%');
    }
    ASSERT_NE(first.m_progAux, nullptr);
    ASSERT_NE(second.m_progAux, nullptr);
    EXPECT_EQ(first.m_progAux->m_program, second.m_progAux->m_program);
    EXPECT_EQ(Registered(name), 1);
    EXPECT_EQ(first.m_progAux->m_program->GetUserCount(), 2);
}

TEST_F(ProgramRegistryTest, UnusedProgramsLeaveTheRegistry)
{
    const CString name("shortLived");
    CProgram* program = FindOrCreateProgram(name, "int a = 1;", "");
    RetainProgram(program);
    EXPECT_EQ(FindOrCreateProgram(name, "int a = 1;", ""), program);
    EXPECT_EQ(Registered(name), 1);
    ReleaseProgram(program);
    EXPECT_EQ(Registered(name), 0);

    // Made but never used: gone at the next look-up.
    FindOrCreateProgram(name, "int a = 2;", "");
    EXPECT_EQ(Registered(name), 1);
    RemoveUnusedPrograms();
    EXPECT_EQ(Registered(name), 0);
}

TEST_F(ProgramRegistryTest, AChangedTextMakesASecondProgramOfTheName)
{
    const CString name("twoTexts");
    CProgram* first = FindOrCreateProgram(name, "int a = 1;", "");
    RetainProgram(first);
    CProgram* second = FindOrCreateProgram(name, "int a = 2;", "");
    RetainProgram(second);
    EXPECT_NE(first, second);
    EXPECT_EQ(Registered(name), 2);
    // The look-up stops at the first program of the name whose text differs:
    // the second one is not found again through the first.
    CProgram* third = FindOrCreateProgram(name, "int a = 2;", "");
    RetainProgram(third);
    EXPECT_NE(third, second);
    EXPECT_EQ(FindOrCreateProgram(name, "int a = 1;", ""), first);
    EXPECT_EQ(Registered(name), 3);
    for (CProgram* p : {first, second, third})
        ReleaseProgram(p);
    EXPECT_EQ(Registered(name), 0);
}

TEST_F(ProgramRegistryTest, AProgramOfCommentsOnlyDoesNotCompileWithoutAMessageBoxButWithItsReason)
{
    const CString name("onlyComments");
    CProgram* program = FindOrCreateProgram(name, "/* nothing */\n// here either\n", "");
    RetainProgram(program);
    LastErrorText.Empty();
    EXPECT_FALSE(program->Compile());
    EXPECT_FALSE(program->m_compiled);
    EXPECT_TRUE(kvltest::Messages().messages.empty());
    // The results bar still has the reason to show.
    EXPECT_EQ(LastErrorText.ToUtf8(), "Αναμενόταν εντολή .");
    ReleaseProgram(program);
}

} // namespace
