// The built-ins that compute with numbers, points, matrices and lists, as
// expressions and programs evaluate them, and the run-time errors of their
// indexes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "BuiltinTest.h"
#include "core/Matrix.h"
#include "core/Settings.h"
#include "language/ExecuteError.h"
#include "language/LastError.h"
#include "language/Program.h"
#include "platform/Messages.h"
#include "support/ProgramGlobals.h"
#include "core/Cmplx.h"

namespace {

using langtest::BuiltinTest;
using langtest::ErrorText;

// One expression with the type and value it must give. An int result is also written in x as a
// double, and y is not looked at unless the type is vntPoint.
struct ValueCase {
    const char* expression;
    int type;
    double x;
    double y; // points only
};

// Characteristic is 1 on the closed interval, both ends included, and 0 outside it, as at 1.5 for
// the interval from 0 to 1. Angle has its vertex at the first point and is signed: from (1, 0) to
// (0, 1) it is pi/2, to (0, -1) it is -pi/2. SetMatrixInit fills row by row, so 1, 2, 3, 4 in a 2
// by 2 matrix puts 3 at row 2, column 1.
TEST_F(BuiltinTest, ExpressionsGiveTheBuiltinsValues)
{
    // Rotate turns its last point about the first: (2, 1) lies at offset (1, 0) from (1, 1), a
    // quarter turn makes that (0, 1), and the result is (1, 2). In the relative frame n is b - a
    // turned a quarter counterclockwise, with the same length. For a = (1, 1) and b = (1, 3), b -
    // a is (0, 2) and n is (-2, 0), so t = 1, s = 1 gives (-1, 3). When a and b coincide there is
    // no frame, and GetRelative gives (0, 0).
    const ValueCase table[] = {
        {"Max( 2.0, 2.0 )", vntDouble, 2.0, 0},
        {"Min( 2.0, 2.0 )", vntDouble, 2.0, 0},
        {"Max( -1.0, 3.5 )", vntDouble, 3.5, 0},
        {"Min( -1.0, 3.5 )", vntDouble, -1.0, 0},
        {"Characteristic( 0.0, 1.0, 1.5 )", vntDouble, 0.0, 0},
        {"Characteristic( 0.0, 1.0, 1.0 )", vntDouble, 1.0, 0},
        {"Characteristic( 0.0, 1.0, 0.0 )", vntDouble, 1.0, 0},
        {"Angle( Pnt( 0.0, 0.0 ), Pnt( 1.0, 0.0 ), Pnt( 0.0, -1.0 ) )", vntDouble, -kPi / 2, 0},
        {"Angle( Pnt( 0.0, 0.0 ), Pnt( 1.0, 0.0 ), Pnt( 0.0, 1.0 ) )", vntDouble, kPi / 2, 0},
        {"Angle( Pnt( 0.0, 0.0 ), Pnt( 1.0, 0.0 ), Pnt( 2.0, 0.0 ) )", vntDouble, 0.0, 0},
        {"Distance( Pnt( 1.0, 1.0 ), Pnt( 4.0, 5.0 ) )", vntDouble, 5.0, 0},
        {"Pnt( 3.0, 4.0 )", vntPoint, 3.0, 4.0},
        {"Proj( Pnt( 3.0, 4.0 ), 0 )", vntDouble, 3.0, 0},
        {"Proj( Pnt( 3.0, 4.0 ), 1 )", vntDouble, 4.0, 0},
        {"Rotate( Pnt( 1.0, 1.0 ), 1.5707963267948966, Pnt( 2.0, 1.0 ) )", vntPoint, 1.0, 2.0},
        {"Reflect( Pnt( 0.0, 0.0 ), Pnt( 1.0, 1.0 ), Pnt( 2.0, 0.0 ) )", vntPoint, 0.0, 2.0},
        {"LineIntersect( Pnt( 0.0, 0.0 ), Pnt( 2.0, 2.0 ), Pnt( 0.0, 2.0 ), Pnt( 2.0, 0.0 ) )", vntPoint, 1.0, 1.0},
        // The frame of the segment from a to b is not unit: p = a + t (b - a) + s n.
        {"GetRelative( Pnt( 1.0, 0.0 ), Pnt( 3.0, 0.0 ), Pnt( 2.0, 4.0 ) )", vntPoint, 0.5, 2.0},
        {"SetRelative( Pnt( 1.0, 0.0 ), Pnt( 3.0, 0.0 ), Pnt( 0.5, 2.0 ) )", vntPoint, 2.0, 4.0},
        {"SetRelative( Pnt( 1.0, 1.0 ), Pnt( 1.0, 3.0 ), Pnt( 1.0, 1.0 ) )", vntPoint, -1.0, 3.0},
        {"GetRelative( Pnt( 1.0, 1.0 ), Pnt( 1.0, 1.0 ), Pnt( 5.0, 5.0 ) )", vntPoint, 0.0, 0.0},
        {"Elmt( SetMatrixInit( 2, 2, 1.0, 2.0, 3.0, 4.0 ), 2, 1 )", vntDouble, 3.0, 0},
        {"GetListElmsCount( CreateList( 4 ) )", vntInt, 4.0, 0},
        {"GetListElmsCount( BuildList( 1, 2.0, Pnt( 1.0, 1.0 ) ) )", vntInt, 3.0, 0},
    };
    for (const ValueCase& row : table) {
        CVec<CVnt> out;
        ASSERT_TRUE(EvaluateExpression(CString(row.expression), out)) << row.expression << " " << LastError();
        ASSERT_EQ(out.GetCount(), 1) << row.expression;
        // The type is checked apart from the value, since GetReal below serves int and double
        // results alike and would not tell 4 from 4.0.
        EXPECT_EQ(out[0].GetType(), row.type) << row.expression;
        if (row.type == vntPoint) {
            EXPECT_NEAR(out[0].GetPoint().x, row.x, 1e-12) << row.expression;
            EXPECT_NEAR(out[0].GetPoint().y, row.y, 1e-12) << row.expression;
        } else {
            EXPECT_NEAR(out[0].GetReal(), row.x, 1e-12) << row.expression;
        }
    }
}

TEST_F(BuiltinTest, AnIntWhereADoubleIsDeclaredDoesNotCompile)
{
    CVec<CVnt> out;
    // The literals 3 and 4 are ints and Pnt takes doubles; no conversion is made, so the
    // expression is refused at compile time.
    EXPECT_FALSE(EvaluateExpression(CString("Pnt( 3, 4 )"), out));
    // Calling back() on an empty vector is undefined, so the test stops here if nothing was
    // reported.
    ASSERT_FALSE(kvltest::Messages().messages.empty());
    // The report holds more than string 1024, so that text is searched for within it.
    EXPECT_NE(kvltest::Messages().messages.back().text.ToUtf8().find(LoadResString(1024).ToUtf8()), std::string::npos);
}

TEST_F(BuiltinTest, MatrixElementsAreSetAndReadFromOne)
{
    // Element (2, 3) is the last one of a 2 by 3 matrix, which shows that rows and columns count
    // from 1. Element (1, 2) is never set and must read as 0.
    ASSERT_TRUE(Run("matrix m; double a, b, c; m = SetMatrixType( 2, 3 ); "
                    "SetElmt( m, 1, 1, 5.0 ); SetElmt( m, 2, 3, 7.5 ); "
                    "a = Elmt( m, 1, 1 ); b = Elmt( m, 2, 3 ); c = Elmt( m, 1, 2 );",
                    {"m", "a", "b", "c"}))
        << LastError();
    EXPECT_DOUBLE_EQ(Var("a").GetDouble(), 5.0);
    EXPECT_DOUBLE_EQ(Var("b").GetDouble(), 7.5);
    EXPECT_DOUBLE_EQ(Var("c").GetDouble(), 0.0);
    const TMatrix<double>* m = Var("m").GetMatrix();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetRows(), 2);
    EXPECT_EQ(m->GetCols(), 3);
}

TEST_F(BuiltinTest, IndexesOutsideTheirMatrixListOrPointEndTheRun)
{
    // Matrix indexes run from 1 to the size, so 0 and 3 both fail on a 2 by 2 matrix. Lists count
    // from 0, so 3 is already past the end of a list of three, and Proj accepts just 0 and 1.
    const std::string bad = ErrorText(execerr::kInvalidObject, execerr::kBadIndexValues);
    // The last three rows are about sizes, not indexes, and each has its own report: a negative
    // size, a matrix of 10,000,000,000 elements, and a list beyond the length limit.
    const struct {
        const char* text;
        std::string error;
    } table[] = {
        {"m = SetMatrixType( 2, 2 ); d = Elmt( m, 3, 1 );", bad},
        {"m = SetMatrixType( 2, 2 ); d = Elmt( m, 1, 0 );", bad},
        {"m = SetMatrixType( 2, 2 ); SetElmt( m, 0, 1, 1.0 );", bad},
        {"m = SetMatrixType( 2, 2 ); SetElmt( m, 1, 3, 1.0 );", bad},
        {"d = Proj( Pnt( 1.0, 2.0 ), 2 );", bad},
        {"d = Proj( Pnt( 1.0, 2.0 ), -1 );", bad},
        {"l = CreateList( 3 ); e = GetListElm( l, 3 );", bad},
        {"l = CreateList( 3 ); e = GetListElm( l, -1 );", bad},
        {"m = SetMatrixType( -1, 2 );", ErrorText(execerr::kBadMatrix, execerr::kBadMatrixSize)},
        {"m = SetMatrixType( 100000, 100000 );", ErrorText(execerr::kNoMemoryForObject, execerr::kTooLargeRequest)},
        {"l = CreateList( 2000000000 );", ErrorText(execerr::kListTooLong, execerr::kSizeLimit)},
    };
    for (const auto& row : table) {
        // The declarations in front cover the variables of all rows, so a row fails for its own
        // statement and not for an undeclared name.
        EXPECT_FALSE(Run(std::string("matrix m; double d; list l, e; ") + row.text)) << row.text;
        EXPECT_EQ(LastError(), row.error) << row.text;
    }
}

TEST_F(BuiltinTest, ListElementsAreCopiesOfWhatTheyHold)
{
    // List indexes start at 0: index 1 is the double 2.5 and index 2 the string. Each element
    // keeps the type it was put in with, and an empty list is valid and counts 0.
    ASSERT_TRUE(Run("list l, a, b, e; int n, z; l = BuildList( 1, 2.5, \"abc\" ); a = GetListElm( l, 1 ); "
                    "b = GetListElm( l, 2 ); n = GetListElmsCount( l ); e = CreateList( 0 ); "
                    "z = GetListElmsCount( e );",
                    {"a", "b", "n", "z"}))
        << LastError();
    EXPECT_EQ(Var("a").GetType(), vntDouble);
    EXPECT_DOUBLE_EQ(Var("a").GetDouble(), 2.5);
    ASSERT_NE(Var("b").GetString(), nullptr);
    EXPECT_EQ(*Var("b").GetString(), CString("abc"));
    EXPECT_EQ(Var("n").GetInt(), 3);
    EXPECT_EQ(Var("z").GetInt(), 0);
}

TEST_F(BuiltinTest, SetGapHandsBackThePreviousGap)
{
    kvltest::ProgramGlobalsGuard guard;
    // A known starting value, since the first SetGap returns whatever the program-wide gap was
    // before.
    s_graphGap.SetValue(5.0);
    // The first call returns 5.0 and sets 2.5; the second returns that 2.5 and leaves 1.0 in
    // s_graphGap.
    ASSERT_TRUE(Run("double a, b; a = SetGap( 2.5 ); b = SetGap( 1.0 );", {"a", "b"})) << LastError();
    EXPECT_DOUBLE_EQ(Var("a").GetDouble(), 5.0);
    EXPECT_DOUBLE_EQ(Var("b").GetDouble(), 2.5);
    EXPECT_DOUBLE_EQ(s_graphGap.m_value, 1.0);
}

} // namespace
