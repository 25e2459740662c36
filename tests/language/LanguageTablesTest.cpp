// The vocabulary tables and the texts the editor's bars show.
#include <cmath>

#include "LanguageTest.h"
#include "language/BuiltinTable.h"
#include "language/LanguageTables.h"
#include "language/TokenCodes.h"

namespace langtest {
namespace {

using LanguageTablesTest = LanguageTest;

// Uses the kw constants as subscripts into KeywordTable, so a word inserted or moved without the
// same change to its constant shows up as a mismatch. Nine of the 33 words are compared; for the
// others only the count is held.
TEST_F(LanguageTablesTest, ReservedWordsStandAtTheirIndexes)
{
    // An ASSERT, because the loop below subscripts the table: with a wrong count the test ends
    // here.
    ASSERT_EQ(KeywordTable.GetCount(), 33);
    const struct {
        int index;
        const char* word;
    } words[] = {{kwInt, "int"},         {kwVoid, "void"},         {kwElse, "else"},
                 {kwList, "list"},       {kwStage, "stage"},       {kwTool, "tool"},
                 {kwCreateTool, "CreateTool"}, {kwBuildList, "BuildList"}, {kwSetMatrixInit, "SetMatrixInit"}};
    for (const auto& w : words)
        EXPECT_EQ(KeywordTable[w.index], CString(w.word)) << w.word;
}

TEST_F(LanguageTablesTest, MathFunctionsComputeTheirFunction)
{
    ASSERT_EQ(MathFunctionTable.GetCount(), 16);
    // Row i is compared with table entry i, so these rows must keep the table's order. Where
    // rounding matters the argument tells the choices apart: floor of -1.2 is -2, while cutting
    // off the fraction would give -1.
    const struct {
        const char* name;
        double x;
        double y;
    } cases[] = {{"cos", 0.0, 1.0},   {"exp", 1.0, std::exp(1.0)}, {"sin", 0.0, 0.0},  {"log", 1.0, 0.0},
                 {"atan", 1.0, std::atan(1.0)}, {"tan", 0.0, 0.0}, {"acos", 1.0, 0.0}, {"asin", 0.0, 0.0},
                 {"sqrt", 9.0, 3.0},  {"abs", -2.5, 2.5},          {"sinh", 0.0, 0.0}, {"cosh", 0.0, 1.0},
                 {"tanh", 0.0, 0.0},  {"ceil", 1.2, 2.0},          {"floor", -1.2, -2.0}, {"sign", -3.0, -1.0}};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(MathFunctionTable[i].m_name, CString(cases[i].name));
        EXPECT_DOUBLE_EQ(MathFunctionTable[i].m_value(cases[i].x), cases[i].y) << cases[i].name;
    }
    // The rows above cover only a negative argument (-3.0 gives -1.0); zero and a positive number
    // complete the three results of sign.
    const int sign = MathFunctionTable.IndexOf("sign");
    EXPECT_EQ(MathFunctionTable[sign].m_value(0.0), 0.0);
    EXPECT_EQ(MathFunctionTable[sign].m_value(4.0), 1.0);
}

TEST_F(LanguageTablesTest, ConstantsHaveTheirTypesAndValues)
{
    ASSERT_EQ(ConstantTable.GetCount(), 7);
    EXPECT_EQ(ConstantTable[0].m_name, CString("pi"));
    EXPECT_DOUBLE_EQ(ConstantTable[0].m_value.GetDouble(), 3.141592653589793);
    EXPECT_DOUBLE_EQ(ConstantTable[2].m_value.GetDouble(), 0.6180339887498949);
    EXPECT_EQ(ConstantTable[3].m_name, CString("true"));
    // Truth values are plain ints in the language: true is 1, and the entry after it is 0.
    EXPECT_EQ(ConstantTable[3].m_value.GetType(), vntInt);
    EXPECT_EQ(ConstantTable[3].m_value.GetInt(), 1);
    EXPECT_EQ(ConstantTable[4].m_value.GetInt(), 0);
    EXPECT_EQ(ConstantTable[6].m_name, CString("infinity"));
    EXPECT_EQ(ConstantTable[6].m_value.GetType(), vntDouble);
    // The language's infinity is a finite double, so a larger number such as 2e10 still compares
    // greater than it.
    EXPECT_DOUBLE_EQ(ConstantTable[6].m_value.GetDouble(), 1e10);
}

TEST_F(LanguageTablesTest, BuiltinsHaveTheirSignatures)
{
    ASSERT_EQ(BuiltinTable.GetCount(), 55);
    EXPECT_EQ(BuiltinTable[0].m_name, CString("AddGroupMember"));
    EXPECT_EQ(BuiltinTable[54].m_name, CString("UseFile"));
    const int pnt = BuiltinTable.IndexOf("Pnt");
    // Ends the test on a wrong index, since the next line subscripts the table with it.
    ASSERT_EQ(pnt, 28);
    const CVec<int>& types = BuiltinTable[pnt].m_value;
    // The parameter types come first and the result type last: two doubles give a point.
    ASSERT_EQ(types.GetCount(), 3);
    EXPECT_EQ(types[0], vntDouble);
    EXPECT_EQ(types[1], vntDouble);
    EXPECT_EQ(types[2], vntPoint);
    EXPECT_EQ(BuiltinTable.IndexOf("Clone"), 5);
    EXPECT_EQ(BuiltinTable.IndexOf("Create"), 6);
}

// A repeated build must not append to the filled tables: 33 keywords stay 33 and do not become 66.
// Only the counts are compared, not the entries.
TEST_F(LanguageTablesTest, BuildingAgainChangesNothing)
{
    BuildLanguageTables();
    LoadLanguageTemplates();
    EXPECT_EQ(KeywordTable.GetCount(), 33);
    EXPECT_EQ(MathFunctionTable.GetCount(), 16);
    EXPECT_EQ(ConstantTable.GetCount(), 7);
    EXPECT_EQ(BuiltinTable.GetCount(), 55);
    EXPECT_EQ(LanguageTemplateNames.GetCount(), 9);
    EXPECT_EQ(MathFunctionSignatures.GetCount(), 16);
}

TEST_F(LanguageTablesTest, TemplatesAndSignaturesComeFromTheStringTable)
{
    EXPECT_EQ(Utf8(LanguageTemplateNames[0]), "Συνάρτησης πρότυπο");
    EXPECT_EQ(Utf8(LanguageTemplateNames[8]), "Σκριπτ πρότυπο");
    EXPECT_EQ(Utf8(LanguageTemplateText(0)), "double    aName( double x ) {  return  x*x; }");
    // Spaces and spelling are compared exactly, so an edit to the text in the string table has to
    // be repeated here.
    EXPECT_EQ(Utf8(LanguageTemplateText(2)),
              "double     aVar = 3.3  ,  bVr = 2.2 ;  // allways initialize globals !   ");
    EXPECT_EQ(Utf8(LanguageTemplateText(8)), "void   myScript(){ plot( myFun, 150, -5.5, 5.5); return; }");
    // With nine templates the last index is 8; one past it gives an empty text.
    EXPECT_TRUE(LanguageTemplateText(9).IsEmpty());
    // Signatures share the indexes of MathFunctionTable: 0 is cos, 5 is tan and 15 is sign in
    // both.
    EXPECT_EQ(Utf8(MathFunctionSignatures[0]), "double  cos( double )");
    EXPECT_EQ(Utf8(MathFunctionSignatures[5]), "double  tan(  double  )");
    EXPECT_EQ(Utf8(MathFunctionSignatures[15]), "double  sign( double )");
}

TEST_F(LanguageTablesTest, TypeCodesHaveTheirNames)
{
    // The codes have gaps: 7 lies between void at 6 and list at 14 and has no name. Such codes,
    // and negative ones, give an empty text.
    const struct {
        int code;
        const char* name;
    } names[] = {{0, "int"},    {1, "double"}, {2, "point"}, {3, "shape"},   {4, "string"}, {5, "matrix"},
                 {6, "void"},   {14, "list"},  {20, "stage"}, {21, "tool"},  {25, "symbolic"},
                 {-1, ""},      {33, ""},      {-111, ""},   {7, ""}};
    for (const auto& n : names)
        EXPECT_EQ(Utf8(TypeCodeName(n.code)), n.name) << n.code;
}

TEST_F(LanguageTablesTest, TokenNamesComeFromTheStringTable)
{
    EXPECT_EQ(Utf8(TokenName(tokStart)), "Έμβλημα Εκκίνησης μεταγλώττισης ");
    EXPECT_EQ(Utf8(TokenName(tokReal)), "Έμβλημα αριθμού");
    EXPECT_EQ(Utf8(TokenName(tokLeftBrace)), "{  Έμβλημα");
    EXPECT_EQ(Utf8(TokenName(tokModulo)), "Έμβλημα ακέραιας διαίρεσης ακεραίων");
    // An empty text does not tell a token without a name from a code that is no token, as -1 gives
    // the same.
    EXPECT_TRUE(TokenName(tokFunctionDef).IsEmpty());
    EXPECT_TRUE(TokenName(-1).IsEmpty());
    EXPECT_TRUE(TokenName(tokDirective).IsEmpty());
}

} // namespace
} // namespace langtest
