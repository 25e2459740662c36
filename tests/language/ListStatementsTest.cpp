// The keyword statements that fill lists, matrices and point lists and copy
// data: the values they leave, and the run-time errors of wrong arguments.
#include <gtest/gtest.h>

#include <string>

#include "BuiltinTest.h"
#include "core/KindIds.h"
#include "core/Matrix.h"
#include "language/ExecuteError.h"
#include "objects/ShapeObj.h"

namespace {

using langtest::BuiltinTest;
using langtest::ErrorText;

// CopyAllData and SetDataEx end with this text too, even when both sides of the copy are matrices,
// as the table below shows.
std::string ListError() { return ErrorText(execerr::kListNotSet, execerr::kBadParameterOrder); }
std::string MatrixError() { return ErrorText(execerr::kBadMatrix, execerr::kBadMatrixSize); }

TEST_F(BuiltinTest, WrongListStatementsEndTheRun)
{
    // Each row breaks one rule. Index 5 is just past a list of five, whose last index is 4.
    // AddListElements refuses a single value, though two are accepted in the next test.
    // CopyAllData needs its third argument and matrices of equal size. The sizes -1 and -1
    // multiply to 1, the number of values given, so checking the product alone would let that row
    // through.
    const struct {
        const char* body;
        std::string error;
    } table[] = {
        {"l = CreateList( 5 ); SetListElm( l, 5, 1.0 );", ListError()},
        {"l = CreateList( 5 ); SetListElm( l, -1, 1.0 );", ListError()},
        {"SetListElm( d, 0, 1.0 );", ListError()},
        {"l = CreateList( 1 ); AddListElements( l, 1.0 );", ListError()},
        {"AddListElements( d, 1.0, 2.0 );", ListError()},
        {"l = CreateList( 1 ); CopyAllData( l, d, 0 );", ListError()},
        {"l = CreateList( 1 ); k = CreateList( 1 ); CopyAllData( l, k );", ListError()},
        {"CopyAllData( d, e, 0 );", ListError()},
        {"m = SetMatrixType( 2, 2 ); n = SetMatrixType( 2, 3 ); CopyAllData( m, n, 0 );", ListError()},
        {"SetDataEx( d, 0, 1.0 );", ListError()},
        {"m = SetMatrixInit( 2, 2, 1.0, 2.0, 3.0 );", MatrixError()},
        {"m = SetMatrixInit( -1, -1, 1.0 );", MatrixError()},
        {"m = SetMatrixType( 2, 2 ); SetMatrix( m, 1.0, 2.0, 3.0, 4.0, 5.0 );", MatrixError()},
        {"SetMatrix( d, 1.0 );", MatrixError()},
    };
    for (const auto& row : table) {
        // The shared declarations give every body the same names. d and e are doubles with values,
        // used where a list or matrix is required, so the error comes from the type and not from
        // an unset variable.
        EXPECT_FALSE(Run(std::string("list l, k; double d, e; matrix m, n; d = 1.0; e = 2.0; ") + row.body)) << row.body;
        EXPECT_EQ(LastError(), row.error) << row.body;
    }
}

TEST_F(BuiltinTest, ListStatementsFillTheirLists)
{
    // The order of statements matters: c is copied from a before element 0 of a becomes 5. The
    // names in braces are the variables read back below; c is checked through n and first.
    ASSERT_TRUE(Run("list l, a, c, first; int n; l = CreateList( 5 ); SetListElm( l, 1.0, 9.0 ); "
                    "SetListElm( l, 4, 7.5 ); a = BuildList( 1 ); AddListElements( a, 2.0, \"x\" ); "
                    "c = CreateList( 0 ); CopyAllData( c, a, 0 ); SetListElm( a, 0, 5 ); "
                    "n = GetListElmsCount( c ); first = GetListElm( c, 0 );",
                    {"l", "a", "n", "first"}))
        << LastError();
    const CVec<CVnt>* l = Var("l").GetList();
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(l->GetCount(), 5);
    EXPECT_EQ((*l)[1].GetType(), vntEmpty); // a double index changes nothing
    EXPECT_DOUBLE_EQ((*l)[4].GetDouble(), 7.5);
    const CVec<CVnt>* a = Var("a").GetList();
    // BuildList gives one element and AddListElements appends two.
    ASSERT_EQ(a->GetCount(), 3);
    EXPECT_EQ((*a)[0].GetInt(), 5);
    EXPECT_DOUBLE_EQ((*a)[1].GetDouble(), 2.0);
    // The copy is a list of its own.
    EXPECT_EQ(Var("n").GetInt(), 3);
    // Still the old value 1 although a now starts with 5. The copy also grew c from 0 to 3
    // elements.
    EXPECT_EQ(Var("first").GetInt(), 1);
}

TEST_F(BuiltinTest, MatricesAreFilledRowByRow)
{
    // c is copied before SetElmt changes m, so c keeps 1.0 in its first cell while m has 9.0
    // there.
    ASSERT_TRUE(Run("matrix m, n, c; m = SetMatrixInit( 2, 2, 1.0, 2.0, 3.0, 4.0 ); "
                    "n = SetMatrixType( 2, 3 ); SetMatrix( n, 1.0, 2.0, 3.0, 4.0, 5.0, 6 ); "
                    "c = SetMatrixType( 2, 2 ); CopyAllData( c, m, 0 ); SetElmt( m, 1, 1, 9.0 );",
                    {"m", "n", "c"}))
        << LastError();
    const TMatrix<double>* m = Var("m").GetMatrix();
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->GetRows(), 2);
    ASSERT_EQ(m->GetCols(), 2);
    // SetElmt counts rows and columns from 1, the C++ accessor from 0, so cell 1, 1 of the program
    // is (0, 0) here.
    EXPECT_DOUBLE_EQ((*m)(0, 0), 9.0);
    EXPECT_DOUBLE_EQ((*m)(0, 1), 2.0);
    EXPECT_DOUBLE_EQ((*m)(1, 0), 3.0);
    const TMatrix<double>* n = Var("n").GetMatrix();
    EXPECT_DOUBLE_EQ((*n)(0, 2), 3.0);
    // Six values fill two rows of three: 1, 2, 3 and then 4, 5, 6. The last is written as an
    // integer and is stored as a double.
    EXPECT_DOUBLE_EQ((*n)(1, 2), 6.0);
    const TMatrix<double>* c = Var("c").GetMatrix();
    EXPECT_DOUBLE_EQ((*c)(0, 0), 1.0);
    EXPECT_DOUBLE_EQ((*c)(1, 1), 4.0);
}

TEST_F(BuiltinTest, PointListsReplaceTheDefiningPoints)
{
    ASSERT_TRUE(Run("shape s, p; int n; double side; s = Create( kSegment ); "
                    "SetPointList( s, 2, Pnt( 1.0, 1.0 ), Pnt( 3.0, 2.0 ) ); "
                    "p = Create( kPoly ); SetPointList( p, 4, Pnt( 0.0, 0.0 ), Pnt( 1.0, 0.0 ), "
                    "Pnt( 1.0, 1.0 ), Pnt( 0.0, 1.0 ) ); n = GetNumPnts( p ); side = SideLength( p, 2 );",
                    {"s", "p", "n", "side"}))
        << LastError();
    CMyObj* s = Object("s");
    // Index 1 is the second point of the segment, which SetPointList set to (3, 2).
    EXPECT_EQ(s->GetPoint(1, 0).x, 3.0);
    EXPECT_EQ(s->GetPoint(1, 0).y, 2.0);
    EXPECT_EQ(Var("n").GetInt(), 4);
    EXPECT_EQ(Object("p")->GetPoint(3, 0).y, 1.0);
    EXPECT_DOUBLE_EQ(Var("side").GetDouble(), 1.0);
    const std::string bad = ErrorText(execerr::kInvalidObject, execerr::kBadIndexValues);
    // The count must be that of the points given, and a circle does not grow.
    for (const char* body : {"s = Create( kSegment ); SetPointList( s, 3, Pnt( 1.0, 1.0 ) );",
                             "s = Create( kCircle ); SetPointList( s, 5, Pnt( 1.0, 1.0 ), Pnt( 1.0, 1.0 ), "
                             "Pnt( 1.0, 1.0 ), Pnt( 1.0, 1.0 ), Pnt( 1.0, 1.0 ) );"}) {
        // In the segment body the count 3 does not match the single point. In the circle body the
        // count 5 is right, so the refusal comes from the kind of object.
        EXPECT_FALSE(Run(std::string("shape s; ") + body)) << body;
        EXPECT_EQ(LastError(), bad) << body;
    }
}

TEST_F(BuiltinTest, CopyAllDataCopiesBetweenObjects)
{
    // The string copy is there to show that it raises no error; its result is not read back.
    ASSERT_TRUE(Run("shape a, b; string s, t; a = Create( kSegment ); SetColor( a, 10, 20, 30 ); "
                    "b = Create( kSegment ); CopyAllData( b, a, kAll ); s = \"x\"; t = \"y\"; CopyAllData( s, t, 0 );",
                    {"a", "b"}))
        << LastError();
    auto* a = dynamic_cast<CShapeObj*>(Object("a"));
    auto* b = dynamic_cast<CShapeObj*>(Object("b"));
    ASSERT_NE(b, nullptr);
    // b had no SetColor call of its own, so the colour must have come with the copy.
    EXPECT_EQ(b->m_pen.lopnColor, a->m_pen.lopnColor);
}

} // namespace
