// Programs that compile, with the trees they give, the static types of
// expressions, and what the tables record beside the trees.
#include "LanguageTest.h"
#include "language/TokenCodes.h"

namespace langtest {
namespace {

// Programs that compile are checked here by what the parser builds from them. Most cases compare
// the text that TreeText makes of the tables with an expected string, in which globals, parameters
// and locals are numbered and operators are bracketed, so that precedence and grouping can be
// seen. A second table checks the static type at the root of an expression. The remaining tests
// look directly at node values, signatures, offsets and recorded names, and at a second compile
// with the same parser.
struct TreeCase {
    const char* source;
    // Top-level items stand in source order, joined by " | ". A local shows as l? where it is
    // declared and as l0, l1 where it is used, and an empty block shows as _.
    const char* tree;
};

std::ostream& operator<<(std::ostream& out, const TreeCase& c) { return out << c.source; }

class ParserTreeTest : public ParserTest, public ::testing::WithParamInterface<TreeCase> {};

TEST_P(ParserTreeTest, CompilesToItsTree)
{
    const TreeCase& c = GetParam();
    // Stops the case on failure, because a failed compile keeps the declarations before the error
    // and comparing that partial tree would only mislead.
    ASSERT_TRUE(Compile(CString(c.source))) << Shown();
    EXPECT_EQ(TreeText(tables), c.tree);
    EXPECT_TRUE(kvltest::Messages().messages.empty());
}

// Variables in one comma list become separate items, g0 and g1. Named constants stay names in the
// tree: true and kCircle are not replaced by numbers. In the last case the #include line and both
// kinds of comment leave no node.
INSTANTIATE_TEST_SUITE_P(
    Declarations, ParserTreeTest,
    ::testing::Values(
        TreeCase{"double a = 1, b = 2.5;", "g0 = 1 | g1 = 2.5"},
        TreeCase{"string s = \"abc\"; int t = true; int k = kCircle;", "g0 = \"abc\" | g1 = true | g2 = kCircle"},
        // The initialiser's type is not tested against the variable's.
        TreeCase{"int a = 2.5; point p = 1;", "g0 = 2.5 | g1 = 1"},
        TreeCase{"double a = 1; double b = a * 2;", "g0 = 1 | g1 = (g0 * 2)"},
        TreeCase{"#include <a.txt>\n/* c */ int a = 1; // x", "g0 = 1"}));

// Literals keep their kind in the text, so 1 and 1.0 can be told apart. fact calls itself, which
// works only because its name is known before its body is compiled. In q( 1.0 : 2.0 ) the colon
// separates arguments just as a comma does, and the tree shows no difference.
INSTANTIATE_TEST_SUITE_P(
    Functions, ParserTreeTest,
    ::testing::Values(
        // A bare condition is the condition.
        TreeCase{"int f( int x ) { int r; r = 0; if ( x ) { r = 1; } return r; }",
                 "int f(int p0) {int l?; l0 = 0; if (p0) {l0 = 1;}; return l0;}"},
        TreeCase{"int f( int x ) { while ( x ) { return 1; } return 0; }",
                 "int f(int p0) {while (p0) {return 1;}; return 0;}"},
        TreeCase{"int f( int n ) { int i; i = 0; while ( i < n ) { i = i + 1; } return i; }",
                 "int f(int p0) {int l?; l0 = 0; while ((l0 < p0)) {l0 = (l0 + 1);}; return l0;}"},
        TreeCase{"int g( int n ) { if ( n != 2 ) { } return n; }", "int g(int p0) {if ((p0 != 2)) {_}; return p0;}"},
        TreeCase{"point p( double a, double b ) { return Pnt( a, b ); }",
                 "point p(double p0, double p1) {return Pnt(p0, p1);}"},
        TreeCase{"double f( ) { double a, b; a = 1.0; b = a; return b; }",
                 "double f() {double l?, double l?; l0 = 1.0; l1 = l0; return l1;}"},
        TreeCase{"double one( ) { return 1.0; } double f( ) { return one( ) * 2; }",
                 "double one() {return 1.0;} | double f() {return (one() * 2);}"},
        TreeCase{"int fact( int n ) { if ( n <= 1 ) { return 1; } return n * fact( n - 1 ); }",
                 "int fact(int p0) {if ((p0 <= 1)) {return 1;}; return (p0 * fact((p0 - 1)));}"},
        TreeCase{"void a( ) { return; } void b( ) { a( ); return; }", "void a() {return;} | void b() {a(); return;}"},
        // A return is all a body needs; its value's type is not tested.
        TreeCase{"double f( ) { return kCircle; }", "double f() {return kCircle;}"},
        TreeCase{"double q( double x, double y ) { return x; } double w = q( 1.0 : 2.0 );",
                 "double q(double p0, double p1) {return p0;} | g0 = q(1.0, 2.0)"},
        // Declared later, known later: the global comes after the function.
        TreeCase{"double f( ) { return 1.0; } double v = f( );", "double f() {return 1.0;} | g0 = f()"}));

// Operators of equal rank group from the left: 7 % 2 / 3 becomes (7 % 2) / 3. Since '^' binds
// before the minus, -2 ^ 2 means -(2 ^ 2), that is -4 and not 4. Brackets in the source add no
// node, so ( 1.5 ) is just 1.5. In the last case .5 is shown as 0.5, and 1.2.3 counts as 1.2, with
// nothing of the rest in the tree.
INSTANTIATE_TEST_SUITE_P(
    Expressions, ParserTreeTest,
    ::testing::Values(
        TreeCase{"double f( ) { return 1 + 2.5 * 3 - 4; }", "double f() {return ((1 + (2.5 * 3)) - 4);}"},
        // Unary minus is looser than '^'.
        TreeCase{"double f( ) { return -2 ^ 2; }", "double f() {return -((2 ^ 2));}"},
        TreeCase{"double f( ) { return - - 1.5; }", "double f() {return -(-(1.5));}"},
        TreeCase{"double f( double x ) { return sin( x ) + pi; }", "double f(double p0) {return (sin(p0) + pi);}"},
        TreeCase{"int f( ) { return 7 % 2 / 3; }", "int f() {return ((7 % 2) / 3);}"},
        TreeCase{"double f( ) { return ( 1.5 ); }", "double f() {return 1.5;}"},
        TreeCase{"double f( ) { return .5 + 1.2.3; }", "double f() {return (0.5 + 1.2);}"}));

// A function handed to plot, CreateTrans or CreateTool is shown by its name without a call, as in
// "plot g(100, -(5.1), 5.33)"; there -5.1 is a minus applied to 5.1, not a negative literal. The
// last case gives a row of built-ins the single argument 1. It compiles, so their argument counts
// are not tested by the parser, SetMatrixInit among them, which takes six arguments in an earlier
// case.
INSTANTIATE_TEST_SUITE_P(
    Statements, ParserTreeTest,
    ::testing::Values(
        TreeCase{"void s( ) { shape p; p = Create( kPoint ); SetPointList( p, 1, Pnt( 1.0, 2.0 ) ); return; }",
                 "void s() {shape l?; l0 = Create(kPoint); SetPointList(l0, 1, Pnt(1.0, 2.0)); return;}"},
        // A matrix from SetMatrixInit can be assigned to a matrix.
        TreeCase{"void s( ) { list l; matrix m; l = BuildList( 1, 2.5 ); m = SetMatrixInit( 2, 2, 1.0, 0.0, 0.0, "
                 "1.0 ); return; }",
                 "void s() {list l?; matrix l?; l0 = BuildList(1, 2.5); l1 = SetMatrixInit(2, 2, 1.0, 0.0, 0.0, 1.0); "
                 "return;}"},
        // A list can be assigned to anything.
        TreeCase{"double f( ) { double d; d = BuildList( 1 ); return d; }",
                 "double f() {double l?; l0 = BuildList(1); return l0;}"},
        TreeCase{"void s( ) { calc( 1 + 1 ); return; }", "void s() {calc (1 + 1); return;}"},
        TreeCase{"double g( double x ) { return x * x; } void s( ) { plot( g, 100, -5.1, 5.33 ); return; }",
                 "double g(double p0) {return (p0 * p0);} | void s() {plot g(100, -(5.1), 5.33); return;}"},
        TreeCase{"point T( point z ) { return z; } int S( point z ) { return 0; } void t( ) { CreateTrans( T, S ); "
                 "CreateTrans( T ); return; }",
                 "point T(point p0) {return p0;} | int S(point p0) {return 0;} | void t() {CreateTrans T S; "
                 "CreateTrans T; return;}"},
        TreeCase{"void u( stage a ) { return; } void t( ) { tool k; stage s; s = CreateStage( 501, 0, 0 ); k = "
                 "CreateTool( u, s ); return; }",
                 "void u(stage p0) {return;} | void t() {tool l?; stage l?; l1 = CreateStage(501, 0, 0); l0 = "
                 "CreateTool u(l1); return;}"},
        TreeCase{"void s( ) { shape o; o = GetLastObject( ); RelMasters( o, o ); return; }",
                 "void s() {shape l?; l0 = GetLastObject(); RelMasters(l0, l0); return;}"},
        TreeCase{"void s( ) { ObjectParameters( 1 ); StageSelects( 1 ); SetDataEx( 1 ); CopyAllData( 1 ); "
                 "AddListElements( 1 ); SetListElm( 1 ); DependenceParameters( 1 ); StageDefines( 1 ); "
                 "SetMatrix( 1 ); BuildList( 1 ); SetMatrixInit( 1 ); return; }",
                 "void s() {ObjectParameters(1); StageSelects(1); SetDataEx(1); CopyAllData(1); AddListElements(1); "
                 "SetListElm(1); DependenceParameters(1); StageDefines(1); SetMatrix(1); BuildList(1); "
                 "SetMatrixInit(1); return;}"}));

// Pairs an expression with the m_valueType expected at its root. The plain cases show the codes in
// use: true gives 0, pi gives 1 and a sum of strings gives 4. A comma list, a quotient of strings
// and a shape plus a number give -1, yet they still compile.
struct TypeCase {
    const char* expression;
    int type;
};

class ExpressionTypeTest : public ParserTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(ExpressionTypeTest, GivesItsStaticType)
{
    const TypeCase& c = GetParam();
    // CompileExpression hands over a raw pointer that the caller owns, so the unique_ptr is what
    // frees the tree.
    std::unique_ptr<CNode> tree(parser.CompileExpression(CString(c.expression)));
    ASSERT_NE(tree, nullptr) << Shown();
    EXPECT_EQ(tree->m_valueType, c.type) << c.expression;
}

// The rule shows in 1 + 2.5 + 3: the second '+' pairs the type of the first term, 1, with that of
// 3, and two ints give 0, although 2.5 stands between them. In 1 + 2.5 the only '+' meets an int
// and a real and gives 1.
INSTANTIATE_TEST_SUITE_P(
    Expressions, ExpressionTypeTest,
    ::testing::Values(
        // Every operator of a sum takes the first term's type.
        TypeCase{"1 + 2.5 + 3", 0}, TypeCase{"2.5 + 1", 1}, TypeCase{"1 + 2.5", 1}, TypeCase{"1 / 2", 0},
        TypeCase{"Pnt( 1.0, 2.0 ) * 2", 2}, TypeCase{"\"a\" + \"b\"", 4}, TypeCase{"\"a\" / \"b\"", -1},
        TypeCase{"-Pnt( 1.0, 1.0 )", 2}, TypeCase{"2 ^ 0.5", 1}, TypeCase{"7 % 2", 0}, TypeCase{"sin( 1 )", 1},
        TypeCase{"kCircle", 0}, TypeCase{"pi", 1}, TypeCase{"true", 0}, TypeCase{"BuildList( 1 )", 14},
        TypeCase{"SetMatrixInit( 1, 1, 1.0 )", 5}, TypeCase{"GetLastObject( )", 3},
        TypeCase{"Clone( GetLastObject( ) )", 3}, TypeCase{"1, 2.5", -1}, TypeCase{"Create( kPoint ) + 1", -1}));

TEST_F(ParserTest, LiteralsAndConstantsCarryTheirValues)
{
    // A comma list is a chain to the right: each comma node has one item in m_left and the rest in
    // m_right. Five items need four such nodes, so pi, the last, is found in m_right of the fourth
    // and not in an m_left.
    std::unique_ptr<CNode> tree(parser.CompileExpression("2.5, 3, \"s\", kCircle, pi"));
    ASSERT_NE(tree, nullptr);
    const CNode* n = tree.get();
    EXPECT_EQ(n->m_left->m_value.GetDouble(), 2.5);
    // For a literal, m_index is its place in the constant pool, and the first literal of the text
    // takes entry 0.
    EXPECT_EQ(n->m_left->m_index, 0);
    n = n->m_right;
    EXPECT_EQ(n->m_left->m_value.GetInt(), 3);
    n = n->m_right;
    // GetString gives a pointer. It is followed here to compare the text and compared as an
    // address below, so the node relies on the pool entry staying alive and in place.
    EXPECT_EQ(*n->m_left->m_value.GetString(), CString("s"));
    // The pool entry itself, not a copy of its text.
    EXPECT_EQ(n->m_left->m_value.GetString(), tables.m_constants[n->m_left->m_index].GetString());
    n = n->m_right;
    // A symbolic constant holds its own index as its value, not the number it stands for, whereas
    // pi already carries its double.
    EXPECT_EQ(n->m_left->m_value.GetType(), vntSymbolic);
    EXPECT_EQ(n->m_left->m_value.GetInt(), n->m_left->m_index);
    EXPECT_DOUBLE_EQ(n->m_right->m_value.GetDouble(), 3.141592653589793);
}

// An empty parameter list is stored as one parameter of type kTypeNoParameters, so m_paramCount is
// 1 for f( ) as well. Code that must tell f( ) from a function of one argument has to look at the
// signature, not at the count.
TEST_F(ParserTest, AParameterlessFunctionHasTheSentinelParameter)
{
    ASSERT_TRUE(Compile("double f( ) { return 1.0; } void g( double x, point y ) { return; }"));
    // m_functions holds positions in m_nodes, hence the double lookup. The cast gives null if the
    // node found is not a function.
    const auto* f = dynamic_cast<const CFunNode*>(tables.m_nodes[tables.m_functions[0]]);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->m_paramCount, 1);
    CVec<int> signature;
    f->GetSignature(signature);
    // The signature starts with the result type, so its length is the parameter count plus one.
    ASSERT_EQ(signature.GetCount(), 2);
    EXPECT_EQ(signature[0], vntDouble);
    EXPECT_EQ(signature[1], kTypeNoParameters);
    const auto* g = dynamic_cast<const CFunNode*>(tables.m_nodes[tables.m_functions[1]]);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->m_paramCount, 2);
    EXPECT_EQ(g->m_index, 1);
    EXPECT_EQ(g->m_name, CString("g"));
}

TEST_F(ParserTest, TheTablesRecordStatementsFunctionsAndOffsets)
{
    const CString source("double a = 1, b = 2;\nint f( ) { return 1; } int c = 3;");
    ASSERT_TRUE(Compile(source));
    // Nodes are numbered in source order: a is 0, b is 1, f is 2 and c is 3. The two index lists
    // share them out, with 0, 1 and 3 in m_statements and 2 in m_functions.
    EXPECT_EQ(parser.m_nodeCount, 4);
    ASSERT_EQ(tables.m_statements.GetCount(), 3);
    EXPECT_EQ(tables.m_statements[0], 0);
    EXPECT_EQ(tables.m_statements[1], 1);
    EXPECT_EQ(tables.m_statements[2], 3);
    ASSERT_EQ(tables.m_functions.GetCount(), 1);
    EXPECT_EQ(tables.m_functions[0], 2);
    // From just after the type word (or comma) to just after the comma or
    // semicolon that ends the initialiser.
    ASSERT_EQ(tables.m_declOffsets.GetCount(), 6);
    // Each variable adds a start and an end, so three variables give six entries. For a the pair
    // is 6 and 13, for b 13 and 20: within a comma list one end is the next start.
    EXPECT_EQ(Utf8(source.Mid(tables.m_declOffsets[0], tables.m_declOffsets[1] - tables.m_declOffsets[0])), " a = 1,");
    EXPECT_EQ(Utf8(source.Mid(tables.m_declOffsets[2], tables.m_declOffsets[3] - tables.m_declOffsets[2])), " b = 2;");
    EXPECT_EQ(Utf8(source.Mid(tables.m_declOffsets[4], tables.m_declOffsets[5] - tables.m_declOffsets[4])), " c = 3;");
    // From just after the result type to just after the closing brace.
    ASSERT_EQ(tables.m_funcOffsets.GetCount(), 2);
    // Functions use the same scheme of pairs. Here it is 24 and 43, counted from the start of the
    // whole text and not of the line.
    EXPECT_EQ(Utf8(source.Mid(tables.m_funcOffsets[0], tables.m_funcOffsets[1] - tables.m_funcOffsets[0])),
              " f( ) { return 1; }");
    // Declaring a variable gives its value the declared type.
    EXPECT_EQ(tables.m_variables[0].m_name, CString("a"));
    // The type is set by compiling alone, before anything runs. m_variables counts variables only,
    // so c is entry 2 although its node is number 3.
    EXPECT_EQ(tables.m_variables[0].m_value.GetType(), vntDouble);
    EXPECT_EQ(tables.m_variables[2].m_value.GetType(), vntInt);
}

// Only the assignment to the shape p is recorded; the one to the double d leaves no entry, which
// is why the size must be 1.
TEST_F(ParserTest, AssignmentsToLocalShapesRecordTheVariableName)
{
    ASSERT_TRUE(Compile("void s( ) { shape p; double d; p = Create( kPoint ); d = 1.0; return; }"));
    ASSERT_EQ(tables.m_nodeNames.size(), 1u);
    const CNode* body = tables.m_nodes[0]->m_right;
    // The body is a chain to the right like a comma list. Two steps pass the declarations of p and
    // d, and m_left then gives the first assignment.
    const CNode* assignment = body->m_right->m_right->m_left;
    ASSERT_EQ(assignment->m_type, tokAssign);
    // The key is the address of the node on the left of '=', so an entry has meaning only while
    // that tree exists.
    EXPECT_EQ(tables.m_nodeNames.at(assignment->m_left), CString("p"));
}

// The second program declares the same two names in the other order. Had anything stayed from the
// first, g would no longer count as a new name, or more than two nodes would be found.
TEST_F(ParserTest, CompilingAgainStartsFromEmptyTables)
{
    ASSERT_TRUE(Compile("double f( ) { return 1.0; } double g( ) { return 2.0; }"));
    ASSERT_TRUE(Compile("double g( ) { return 2.0; } double f( ) { return 1.0; }"));
    EXPECT_EQ(tables.m_nodes.GetCount(), 2);
    EXPECT_EQ(TreeText(tables), "double g() {return 2.0;} | double f() {return 1.0;}");
}

} // namespace
} // namespace langtest
