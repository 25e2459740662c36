// Tools made by programs: stages made and configured, and CreateTool, which
// installs a user tool among the installed tools when its function fits the
// stages and refuses it otherwise.
#include <gtest/gtest.h>

#include <string>

#include "BuiltinTest.h"
#include "core/KindIds.h"
#include "language/ExecuteError.h"
#include "language/UserTools.h"
#include "objects/ProgAux.h"
#include "platform/Messages.h"
#include "view/MyTool.h"

namespace {

using langtest::BuiltinTest;
using langtest::ErrorText;

CToolStage* StageOf(const CVnt& v) { return v.GetStage(); }

TEST_F(BuiltinTest, StagesAreMadeAsTheirTypeSays)
{
    ASSERT_TRUE(Run("stage a, b, c; a = CreateStage( 501, 21, 9 ); b = CreateStage( 0, 0, 0 ); "
                    "c = CreateStage( 501, 0, 3 ); StageSelects( a, kPoint, kCircle ); StageSelects( b, kPoint ); "
                    "StageDefines( a, kSegment, 2.5 );",
                    {"a", "b", "c"}))
        << LastError();
    const CToolStage* a = StageOf(Var("a"));
    const CToolStage* b = StageOf(Var("b"));
    const CToolStage* c = StageOf(Var("c"));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->m_type, kStagePickEx);
    EXPECT_EQ(a->m_cursor, 227);
    EXPECT_EQ(a->m_flags, 1);
    EXPECT_EQ(c->m_cursor, 228);
    EXPECT_EQ(c->m_flags, 0);
    EXPECT_EQ(b->m_type, kStagePlain);
    EXPECT_EQ(b->m_cursor, 3070);
    ASSERT_EQ(a->m_acceptedKinds.GetCount(), 2);
    EXPECT_EQ(a->m_acceptedKinds[1], kCircle);
    EXPECT_TRUE(b->m_acceptedKinds.IsEmpty()); // a plain stage stays as it was
    EXPECT_EQ(a->m_kind, kSegment);
    const CVec<CVnt>* values = GetLooseStageValues(a);
    ASSERT_NE(values, nullptr);
    ASSERT_EQ(values->GetCount(), 2);
    EXPECT_DOUBLE_EQ((*values)[1].GetDouble(), 2.5);
}

TEST_F(BuiltinTest, CreateToolInstallsAUserToolOfTheFunction)
{
    ASSERT_TRUE(Run("stage a, b; tool t; a = CreateStage( 501, 21, 0 ); b = CreateStage( 501, 21, 0 ); "
                    "StageSelects( a, kPoint ); StageSelects( b, kPoint ); t = CreateTool( Mid, a, b );",
                    {"a", "t"}, "shape Mid( shape A, shape B, shape R ) { return R; }"))
        << LastError();
    ASSERT_EQ(GetUserToolCount(), 1);
    CMyTool* tool = GetUserTool(0);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(Var("t").GetTool(), tool);
    EXPECT_EQ(tool->m_kind, kUserTool);
    EXPECT_EQ(tool->GetStageCount(), 2);
    EXPECT_EQ(tool->m_currentStage, 0);
    EXPECT_EQ(tool->GetStage(0), StageOf(Var("a")));
    EXPECT_EQ(tool->GetStage(1)->m_tool, tool);
    EXPECT_EQ(GetLooseStageValues(StageOf(Var("a"))), nullptr); // the tool holds it now
    const UserToolRecord* record = GetUserToolRecord(0);
    EXPECT_EQ(record->name, CString("Mid"));
    ASSERT_NE(record->binding, nullptr);
    EXPECT_EQ(record->binding->m_functionName, CString("Mid"));
    EXPECT_EQ(record->binding->m_functionIndex, 0);
    EXPECT_EQ(FindUserToolByName(CString("Mid")), 0);
    EXPECT_EQ(FindUserToolByName(CString("mid")), -1); // the case of a tool's name counts
    EXPECT_EQ(FindUserToolByName(CString("MID")), -1);
    EXPECT_EQ(GetUserTool(1), nullptr);
}

TEST_F(BuiltinTest, ToolsThatDoNotFitTheirFunctionAreRefused)
{
    const std::string mismatch = ErrorText(execerr::kStagesMismatch, execerr::kStagesMismatch);
    const std::string order = ErrorText(execerr::kBadParameterOrder, execerr::kUnknownError);
    const struct {
        const char* function;
        const char* body;
        std::string error;
        bool formMessage;
    } table[] = {
        // Two leading shapes, one stage.
        {"shape F( shape A, shape B, shape R ) { return R; }", "t = CreateTool( F, a );", mismatch, false},
        // A double parameter is not of the form.
        {"shape F( shape A, double d, shape R ) { return R; }", "t = CreateTool( F, a );", mismatch, true},
        // A shape after the ints that is not the last parameter.
        {"shape F( shape A, int i, shape B, int j, shape R ) { return R; }", "t = CreateTool( F, a );", mismatch,
         true},
        // No shape after the ints: the function has no place for the object
        // the tool makes.
        {"shape F( shape A, int i ) { return A; }", "t = CreateTool( F, a );", mismatch, true},
        {"shape F( shape A ) { return A; }", "t = CreateTool( F, a );", mismatch, false},
        // A tool function hands back a shape.
        {"int F( shape R ) { return 1; }", "t = CreateTool( F, a );", mismatch, true},
        {"int F( shape A, shape R ) { return 1; }", "t = CreateTool( F, a );", mismatch, true},
        {"shape F( ) { return GetLastObject( ); }", "t = CreateTool( F, a );", mismatch, true},
        // One stage twice.
        {"shape F( shape A, shape B, shape R ) { return R; }", "t = CreateTool( F, a, a );", order, false},
        // A stage without the value that gives its kind.
        {"", "StageDefines( a );", order, false},
    };
    for (const auto& row : table) {
        kvltest::Messages().Clear();
        EXPECT_FALSE(Run(std::string("stage a; tool t; a = CreateStage( 501, 21, 0 ); ") + row.body, {},
                         row.function))
            << row.body;
        EXPECT_EQ(LastError(), row.error) << row.function;
        EXPECT_EQ(GetUserToolCount(), 0) << row.function;
        bool form = false;
        for (const auto& m : kvltest::Messages().messages)
            form = form || m.text == LoadResString(886);
        EXPECT_EQ(form, row.formMessage) << row.function;
    }
}

TEST_F(BuiltinTest, AStageAlreadyInAToolIsNotTakenAgain)
{
    EXPECT_FALSE(Run("stage a; tool t; a = CreateStage( 501, 21, 0 ); t = CreateTool( F, a ); StageSelects( a, kPoint );",
                     {}, "shape F( shape A, shape R ) { return R; }"));
    EXPECT_EQ(LastError(), ErrorText(execerr::kBadParameterOrder, execerr::kUnknownError));
    EXPECT_EQ(GetUserToolCount(), 1);
}

} // namespace
