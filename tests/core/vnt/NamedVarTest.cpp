#include "VntTestSupport.h"
#include "core/NamedVar.h"

using namespace vnttest;

TEST(NamedVar, DefaultStates)
{
    const CVar<CVnt> value;
    EXPECT_TRUE(value.m_name.IsEmpty());
    EXPECT_EQ(value.m_value.GetType(), vntEmpty);

    const CVar<int> number;
    EXPECT_TRUE(number.m_name.IsEmpty());

    const CVar<CVec<int>> signature;
    EXPECT_EQ(signature.m_value.GetCount(), 0);
    EXPECT_EQ(signature.m_value.GetStep(), 20);
}

TEST(NamedVar, FindOrAddAppendsOnlyNewNames)
{
    CNamedVarVec<CVnt> vars;
    EXPECT_EQ(vars.FindOrAdd("x"), 0);
    ASSERT_EQ(vars.GetCount(), 1);
    EXPECT_EQ(vars[0].m_name, "x");
    EXPECT_EQ(vars[0].m_value.GetType(), vntEmpty);
    EXPECT_EQ(vars.FindOrAdd("x"), 0);
    EXPECT_EQ(vars.GetCount(), 1);

    EXPECT_EQ(vars.FindOrAdd("γωνία"), 1);
    EXPECT_EQ(vars.IndexOf("γωνία"), 1);
    EXPECT_EQ(vars.IndexOf("X"), -1); // names compare with letter case
    EXPECT_EQ(vars.IndexOf("x "), -1);
    EXPECT_EQ(vars.IndexOf(""), -1);
}

TEST(NamedVar, TheFirstOfEqualNamesWins)
{
    CNamedVarVec<int> vars;
    vars.Add(CVar<int>("a", 1));
    vars.Add(CVar<int>("b", 2));
    vars.Add(CVar<int>("a", 3));
    EXPECT_EQ(vars.IndexOf("a"), 0);
    EXPECT_EQ(vars.FindOrAdd("a"), 0);
    EXPECT_EQ(vars.FindOrAdd("c"), 3);
    EXPECT_EQ(vars[3].m_value, 0);
}

TEST(NamedVar, CopiesShareTheHeapValues)
{
    CNamedVarVec<CVnt> vars;
    for (int i = 0; i < 25; ++i) // past one growth step
        vars.ElementAt(vars.FindOrAdd(CString('a' + i % 26, 1 + i / 26))).m_value = S("t");
    ASSERT_EQ(vars.GetCount(), 25);
    EXPECT_EQ(vars.IndexOf("y"), 24);

    CNamedVarVec<CVnt> copy(vars);
    copy[24].m_value += S("u");
    EXPECT_EQ(vars[24].m_value.ToText(), "tu");
    EXPECT_EQ(copy[24].m_name, "y");

    CNamedVarVec<CVnt> assigned;
    assigned = vars;
    EXPECT_TRUE(assigned[3].m_value == vars[3].m_value);
}

TEST(NamedVar, SignatureTables)
{
    CNamedVarVec<CVec<int>> table;
    const int i = table.FindOrAdd("Pnt");
    table[i].m_value.Add(1);
    table[i].m_value.Add(1);
    table[i].m_value.Add(2);
    EXPECT_EQ(table.FindOrAdd("Pnt"), i);
    EXPECT_EQ(table[i].m_value.GetCount(), 3);
    const CNamedVarVec<CVec<int>> copy(table);
    EXPECT_EQ(copy[0].m_value[2], 2);
}
