// The table of built-in functions as programs and the help bar see it: the
// dispatch indexes, the printed signatures, the help lines, and a routine
// behind every built-in and keyword statement.
#include <gtest/gtest.h>

#include <string>

#include "LanguageTest.h"
#include "language/BuiltinIndexes.h"
#include "language/BuiltinRoutines.h"
#include "language/BuiltinTable.h"
#include "language/TokenCodes.h"

namespace {

using langtest::LanguageTest;

// Gives the printed signature as UTF-8 in a std::string, so that it compares with plain literals
// and a failed expectation shows it as readable text.
std::string Signature(int index)
{
    CString out;
    FormatBuiltinSignature(BuiltinTable[index], out);
    return out.ToUtf8();
}

TEST_F(LanguageTest, BuiltinsSitAtTheirAlphabeticalIndexes)
{
    // An assertion, since the fixed indexes below, up to 54, are read only if the table has that
    // many entries. Adding or removing a built-in changes this count and may shift the indexes
    // after it.
    ASSERT_EQ(BuiltinTable.GetCount(), 55);
    EXPECT_EQ(BuiltinTable[0].m_name, CString("AddGroupMember"));
    EXPECT_EQ(BuiltinTable[28].m_name, CString("Pnt"));
    EXPECT_EQ(BuiltinTable[54].m_name, CString("UseFile"));
    // Each name is compared with its predecessor without regard to case. The result must be
    // strictly negative, so two equal names, or names that differ only in case, fail as well as a
    // wrong order.
    for (int i = 1; i < BuiltinTable.GetCount(); ++i)
        EXPECT_LT(BuiltinTable[i - 1].m_name.CompareNoCase(BuiltinTable[i].m_name), 0) << i;
}

TEST_F(LanguageTest, SignaturesPrintResultNameAndArgumentTypes)
{
    // The rows go through the bi constants, so an entry that moves in the table without its
    // constant shows up here as the signature of another function.
    const struct {
        int index;
        const char* text;
    } table[] = {
        {biDistance, "double   Distance( point, point )"},
        {biSetColor, "void   SetColor( shape, int, int, int )"},
        {biCreateList, "list   CreateList( int )"},
        {biCreateStage, "stage   CreateStage( int, int, int )"},
        {biSetMatrixType, "matrix   SetMatrixType( int, int )"},
        {biSetDefineProgram, "void   SetDefineProgram( shape, string, string, int, int )"},
        {biGetPnt, "point   GetPnt( shape, int )"},
    };
    for (const auto& row : table)
        EXPECT_EQ(Signature(row.index), row.text) << row.index;
}

TEST_F(LanguageTest, HelpLinesFollowTheSignatures)
{
    // Stops the test before index 18, the last of 19 lines, is read from a shorter table.
    ASSERT_EQ(BuiltinHelpLines.GetCount(), 19);
    EXPECT_EQ(BuiltinHelpLines[0], CString(" **** SPECIAL HARDWIRED ****"));
    EXPECT_EQ(BuiltinHelpLines[1], CString("void   AddListElements( list, obj1,...,objk )"));
    EXPECT_EQ(BuiltinHelpLines[10], CString("void   plot( funName, nPts, 2*n doubles (intervals) )"));
    EXPECT_EQ(BuiltinHelpLines[18], CString("void   StageSelects( stg-name, symbConst-1,..., symbConst-k )"));
}

TEST_F(LanguageTest, EveryBuiltinAndKeywordStatementHasItsRoutine)
{
    for (int i = 0; i < BuiltinTable.GetCount(); ++i)
        EXPECT_NE(GetBuiltinRoutine(i), nullptr) << BuiltinTable[i].m_name.ToUtf8();
    // Keyword statements are looked up by token code, not by table index, and this list is kept by
    // hand: a new statement is checked only once its code is added here.
    const int statements[] = {tokPlot,          tokRelMasters, tokDependenceParameters, tokSetPointList,
                              tokSetMatrix,     tokObjectParameters, tokCreateTrans,     tokStageSelects,
                              tokStageDefines,  tokCreateTool, tokBuildList,            tokSetDataEx,
                              tokSetListElm,    tokCopyAllData, tokAddListElements,     tokSetMatrixInit};
    for (const int code : statements)
        EXPECT_NE(GetStatementRoutine(code), nullptr) << code;
}

} // namespace
