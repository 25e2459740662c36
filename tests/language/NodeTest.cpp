// Syntax-tree nodes: copies, queries, signatures, display names, the plot-data
// listing, and trees too long for recursive walks.
#include <memory>

#include "LanguageTest.h"
#include "language/Node.h"
#include "language/TokenCodes.h"
#include "platform/ListBox.h"
#include "support/ListBoxRows.h"

namespace langtest {
namespace {

// Expression hands the compiled tree to the caller, who owns it, while Function returns a
// reference into the tables that is valid until they are cleared.
class NodeTest : public ParserTest {
protected:
    std::unique_ptr<CNode> Expression(const char* text)
    {
        std::unique_ptr<CNode> tree(parser.CompileExpression(CString(text)));
        EXPECT_NE(tree, nullptr) << Shown();
        return tree;
    }
    const CFunNode& Function(int i) const
    {
        // m_functions holds indexes into m_nodes, where other roots may lie in between, so i is
        // the number of the function and not of the root. The cast relies on these entries being
        // definitions.
        return *static_cast<const CFunNode*>(tables.m_nodes[tables.m_functions[i]]);
    }
};

TEST_F(NodeTest, ANewNodeHasNoValueType)
{
    std::unique_ptr<CNode> node(NewNode(nullptr, nullptr, tokPlus, 3));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->m_type, tokPlus);
    EXPECT_EQ(node->m_index, 3);
    // Code that reuses this field depends on the -1: printing a CreateTrans node takes a negative
    // value to mean there is no second function.
    EXPECT_EQ(node->m_valueType, -1);
    std::unique_ptr<CFunNode> def(NewFunNode(vntPoint, "f"));
    EXPECT_EQ(def->m_type, tokFunctionDef);
    EXPECT_EQ(def->m_valueType, vntPoint);
}

TEST_F(NodeTest, CommasAndValueTypesOfLists)
{
    EXPECT_EQ(Expression("1")->CountCommas(), 0);
    const auto list = Expression("1, 2.5, \"s\"");
    EXPECT_EQ(list->CountCommas(), 2);
    CVec<int> types;
    // The 99 is a marker that must survive: types are appended and the vector is not emptied
    // first, so three list elements make four entries.
    types.Add(99);
    list->CollectValueTypes(types);
    ASSERT_EQ(types.GetCount(), 4);
    EXPECT_EQ(types[1], vntInt);
    EXPECT_EQ(types[2], vntDouble);
    EXPECT_EQ(types[3], vntString);
}

TEST_F(NodeTest, SignaturesOfFunctions)
{
    ASSERT_TRUE(Compile("void s( ) { return; } double f( double a, double b ) { return a; } "
                        "double g( ) { return 1.0; } point c( double t ) { return Pnt( t, t ); }"));
    CVec<int> signature;
    EXPECT_TRUE(Function(0).IsVoidNoParams(signature));
    // A signature is the result type followed by the parameter types. A function without
    // parameters still has two entries, the second being the marker for none.
    ASSERT_EQ(signature.GetCount(), 2);
    EXPECT_EQ(signature[1], kTypeNoParameters);
    EXPECT_FALSE(Function(1).IsVoidNoParams(signature));
    int nArgs = 0;
    EXPECT_TRUE(Function(1).IsDoubleFunction(nArgs));
    EXPECT_EQ(nArgs, 2);
    // g returns a double but takes nothing, and c takes a double but returns a point; both the
    // result and at least one parameter are required.
    EXPECT_FALSE(Function(2).IsDoubleFunction(nArgs));
    EXPECT_FALSE(Function(3).IsDoubleFunction(nArgs));
    CVec<int> wanted;
    wanted.Add(vntPoint);
    wanted.Add(vntDouble);
    EXPECT_TRUE(Function(3).HasSignature(wanted));
    wanted.Add(vntDouble);
    // The extra double makes the wanted list longer than the signature of c, and a matching
    // beginning is not enough.
    EXPECT_FALSE(Function(3).HasSignature(wanted));
}

TEST_F(NodeTest, PreOrderQueries)
{
    // (a + 1) * (2 + b): the product, then its left sum, then the right sum.
    ASSERT_TRUE(Compile("double a = 1; double b = 2; double c = (a + 1) * (2 + b);"));
    // The third root is the assignment to c, so its right side is the expression under test.
    CNode* tree = tables.m_nodes[2]->m_right;
    ASSERT_EQ(tree->m_type, tokTimes);
    EXPECT_TRUE(tree->ContainsType(tokGlobal));
    EXPECT_FALSE(tree->ContainsType(tokMinus));
    // FindNode matches type and index together: index 1 is b, the right operand of the right sum.
    EXPECT_EQ(tree->FindNode(tokGlobal, 1), tree->m_right->m_right);
    EXPECT_EQ(tree->FindNode(tokGlobal, 7), nullptr);

    int n = 0;
    EXPECT_EQ(tree->FindNthOfType(tokTimes, n), tree);
    // The argument says how many matches to skip and is counted down in place, so it must be set
    // again before each search. Starting from 5, the two sums of this tree leave 3.
    n = 1;
    EXPECT_EQ(tree->FindNthOfType(tokPlus, n), tree->m_right);
    n = 5;
    EXPECT_EQ(tree->FindNthOfType(tokPlus, n), nullptr);
    EXPECT_EQ(n, 3);

    int count = 0;
    // Counts the nodes of the same type met before this one is found, so count must start at 0.
    // The left sum precedes the right one and gives 1.
    EXPECT_TRUE(tree->m_right->OrdinalOfType(tree, count));
    EXPECT_EQ(count, 1);
    count = 0;
    EXPECT_TRUE(tree->m_left->m_left->OrdinalOfType(tree, count));
    EXPECT_EQ(count, 0);
    const std::unique_ptr<CNode> other(NewNode(nullptr, nullptr, tokPlus, 0));
    count = 0;
    // The node is sought by identity, not by content: this sum is not in the tree, so both sums
    // are counted and the answer is false.
    EXPECT_FALSE(other->OrdinalOfType(tree, count));
    EXPECT_EQ(count, 2);
}

TEST_F(NodeTest, AClonedTreeIsIndependent)
{
    ASSERT_TRUE(Compile("int fact( int n ) { if ( n <= 1 ) { return 1; } return n * fact( n - 1 ); }"));
    const std::string before = TreeText(tables);
    std::unique_ptr<CNode> copy(tables.m_nodes[0]->Clone());
    const auto* def = dynamic_cast<const CFunNode*>(copy.get());
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->m_name, CString("fact"));
    EXPECT_EQ(def->m_paramCount, 1);
    EXPECT_EQ(def->m_index, 0);
    EXPECT_EQ(NodeText(tables, copy.get()), before);
    // Nothing of the copy is shared with the original.
    EXPECT_NE(copy->m_right, tables.m_nodes[0]->m_right);
    // The search needs an index as well as a type, so the index is taken from the literal in the
    // original.
    const CNode* literal = copy->FindNode(tokInteger, tables.m_nodes[0]->FindNode(tokInteger, 0)->m_index);
    ASSERT_NE(literal, nullptr);
    EXPECT_EQ(literal->m_value.GetInt(), 1);
    // Frees the original tree; the copy must remain readable afterwards, which shows that it owns
    // all it points to here.
    tables.Clear();
    EXPECT_EQ(copy->m_right->m_left->m_type, tokIf);
}

TEST_F(NodeTest, DisplayNames)
{
    std::unique_ptr<CNode> sum(NewNode(nullptr, nullptr, tokPlus, 0));
    EXPECT_EQ(Utf8(sum->GetTypeName()), "Έμβλημα (πράξης) αθροίσματος");
    const struct {
        int code;
        const char* name;
    } shifted[] = {{tokBuildList, "Έμβλημα BuildList "}, {tokSetDataEx, "Έμβλημα SetDataEx "},
                   {tokGetLastObject, "Έμβλημα GetLastObject "}, {tokSetMatrixInit, "Έμβλημα SetMatrixInit "},
                   {tokSetMatrix, "Έμβλημα SetMatrix "}, {tokCreateTool, "Έμβλημα CreateTool "}};
    for (const auto& s : shifted) {
        std::unique_ptr<CNode> node(NewNode(nullptr, nullptr, s.code, 0));
        EXPECT_EQ(Utf8(node->GetTypeName()), s.name);
    }
    std::unique_ptr<CFunNode> def(NewFunNode(vntDouble, "area"));
    // A definition answers with its own name instead of a fixed display text.
    EXPECT_EQ(def->GetTypeName(), CString("area"));
}

TEST_F(NodeTest, PlotDataListsTheCountAndTheIntervalEnds)
{
    ASSERT_TRUE(Compile("double g( double x ) { return x * x; } double b = 5.33; "
                        "void s( ) { plot( g, 100, -5.1, b, 0, 1.5 ); return; }"));
    const CNode* plot = tables.m_nodes[2]->m_right->m_left;
    ASSERT_EQ(plot->m_type, tokPlot);
    // One value for each plot argument after the function, in the same order. The text takes the
    // place of the 0 that starts the second interval, and since it is not a number it gets no row.
    CVec<CVnt> values;
    values.Add(CVnt(100));
    values.Add(CVnt(-5.1));
    values.Add(CVnt(5.33));
    values.Add(CVnt(CString("skipped")));
    values.Add(CVnt(1.5));
    CListBox box;
    EXPECT_EQ(plot->ListPlotData(&box, values), 6);
    // The end given by the variable b is shown with a colon, those written as numbers with an
    // equals sign.
    EXPECT_EQ(kvltest::RowsOf(box), (std::vector<std::string>{"InterPnts  =  100", "interv-0 a =  -5.100000",
                                                               "interv-0 b :  5.330000", "interv-1 b =  1.500000"}));
    EXPECT_EQ(box.GetItemData(0), 0u);
    EXPECT_EQ(box.GetItemData(2), 2u);
    // The item data is the index in values, not the row: the skipped entry 3 leaves the fourth row
    // pointing at 4.
    EXPECT_EQ(box.GetItemData(3), 4u);
}

TEST_F(NodeTest, LongTreesAreCopiedAndDeletedWithoutRecursion)
{
    // Deep enough that a call per level could exhaust the stack. For the same reason sum should
    // not be given to NodeText, which recurses down the left side.
    constexpr int kLength = 300000;
    // A right spine (a long list) and a left spine (a long sum).
    CNode* list = NewNode(nullptr, nullptr, tokInteger, 0);
    CNode* sum = NewNode(nullptr, nullptr, tokInteger, 0);
    for (int i = 0; i < kLength; ++i) {
        list = NewNode(NewNode(nullptr, nullptr, tokInteger, i), list, tokComma, 0);
        sum = NewNode(sum, NewNode(nullptr, nullptr, tokInteger, i), tokPlus, 0);
    }
    std::unique_ptr<CNode> listCopy(list->Clone());
    std::unique_ptr<CNode> sumCopy(sum->Clone());
    EXPECT_EQ(listCopy->CountCommas(), kLength);
    // The tree holds kLength + 1 integers, so skipping kLength of them asks for the last and
    // forces a walk over the whole tree.
    int n = kLength;
    EXPECT_NE(sumCopy->FindNthOfType(tokInteger, n), nullptr);
    EXPECT_TRUE(sumCopy->ContainsType(tokPlus));
    // Deleting a root frees everything below it, so each original is deleted once here, and the
    // copies go with their pointers.
    delete list;
    delete sum;
}

} // namespace
} // namespace langtest
