/*
 * Checks when two tagged values count as equal, and how copies of a value share the data behind
 * them. Numbers, points and rationals compare by content, while strings, lists, matrices and
 * pointers compare by identity, so two strings built from the same text differ but copies of one
 * string match. The vector test relies on the same comparison inside AddUnique and IndexOf. The
 * sharing tests change, drop or overwrite one holder and then read the data through another.
 */
#include <cmath>

#include "VntTestSupport.h"

using namespace vnttest;

TEST(VntEquality, RulesByType)
{
    // Built once so that a case can hold two copies of the same value; cases that call the maker
    // twice get separate data and must differ.
    const CVnt text = S("ab");
    const CVnt list = CVnt::MakeList();
    const CVnt matrix(Matrix(1, 1, {1}));
    CMyObj* low = FakePointer<CMyObj>(0x0000000100001000ull);
    CMyObj* high = FakePointer<CMyObj>(0x0000000200001000ull); // same low 32 bits
    // 1/2 and 2/4 match since 1 * 4 == 2 * 2, but 1/0 and -1/0 also give 0 == 0, so zero
    // denominators need a rule of their own. 65536/1 against 0/65536 compares 65536 * 65536 with
    // 0; a 32-bit product would wrap to 0 and make them equal.
    const struct {
        const char* name;
        CVnt a, b;
        bool equal;
    } cases[] = {
        {"empty values", E(), E(), true},
        {"same int", I(3), I(3), true},
        {"different ints", I(3), I(4), false},
        {"int and double of one number", I(1), D(1), false},
        {"same double", D(0.5), D(0.5), true},
        {"zero and minus zero", D(0.0), D(-0.0), true},
        {"NaN equals nothing", D(std::nan("")), D(std::nan("")), false},
        {"same point", P(1, 2), P(1, 2), true},
        {"points differing in y", P(1, 2), P(1, 3), false},
        {"rationals by cross product", R(1, 2), R(2, 4), true},
        {"rationals with signs", R(1, -2), R(-1, 2), true},
        {"different rationals", R(1, 2), R(1, 3), false},
        {"cross product beyond 32 bits", R(65536, 1), R(0, 65536), false},
        {"n/0 and m/0 of one sign", R(1, 0), R(5, 0), true},
        {"n/0 and m/0 of opposite signs", R(1, 0), R(-1, 0), false},
        {"0/0 equals nothing", R(0, 0), R(0, 0), false},
        {"0/0 and a rational", R(0, 0), R(1, 2), false},
        {"n/0 and a rational", R(1, 0), R(1, 2), false},
        {"same kind", K(251), K(251), true},
        {"kind and int", K(251), I(251), false},
        {"copies of one string", text, text, true},
        {"equal texts in two strings", S("ab"), S("ab"), false},
        {"copies of one list", list, list, true},
        {"two empty lists", CVnt::MakeList(), CVnt::MakeList(), false},
        {"copies of one matrix", matrix, matrix, true},
        {"equal matrices", CVnt(Matrix(1, 1, {1})), CVnt(Matrix(1, 1, {1})), false},
        {"same object", CVnt::MakeObject(low), CVnt::MakeObject(low), true},
        {"objects with the same low 32 bits", CVnt::MakeObject(low), CVnt::MakeObject(high), false},
        {"stages with the same low 32 bits", CVnt::MakeStage(FakePointer<CToolStage>(0x100001000ull)),
         CVnt::MakeStage(FakePointer<CToolStage>(0x200001000ull)), false},
        {"same tool", CVnt::MakeTool(FakePointer<CMyTool>(0x1000)), CVnt::MakeTool(FakePointer<CMyTool>(0x1000)), true},
        {"tools with the same low 32 bits", CVnt::MakeTool(FakePointer<CMyTool>(0x100001000ull)),
         CVnt::MakeTool(FakePointer<CMyTool>(0x200001000ull)), false},
        {"stage and tool of one pointer", CVnt::MakeStage(FakePointer<CToolStage>(0x1000)),
         CVnt::MakeTool(FakePointer<CMyTool>(0x1000)), false},
        {"pending number and null object", Loaded({3, 0, 0, 0, 0, 0}), CVnt::MakeObject(nullptr), false},
        {"same pending number", Loaded({3, 0, 0, 0, 5, 0}), Loaded({3, 0, 0, 0, 5, 0}), true},
        {"different pending numbers", Loaded({3, 0, 0, 0, 5, 0}), Loaded({3, 0, 0, 0, 6, 0}), false},
    };
    for (const auto& c : cases) {
        // Equality must not depend on operand order, and != must stay the exact opposite of ==,
        // even for NaN and 0/0.
        EXPECT_EQ(c.a == c.b, c.equal) << c.name;
        EXPECT_EQ(c.b == c.a, c.equal) << c.name;
        EXPECT_EQ(c.a != c.b, !c.equal) << c.name;
    }
}

TEST(VntEquality, ValueVectorsFindAndAddByValueEquality)
{
    CVec<CVnt> values;
    const CVnt text = S("x");
    // AddUnique returns the index of the value, found or just appended, so a repeated index means
    // that nothing was added.
    EXPECT_EQ(values.AddUnique(E()), 0);
    EXPECT_EQ(values.AddUnique(E()), 0);
    EXPECT_EQ(values.AddUnique(R(1, 2)), 1);
    EXPECT_EQ(values.AddUnique(R(2, 4)), 1);
    EXPECT_EQ(values.AddUnique(text), 2);
    EXPECT_EQ(values.AddUnique(text), 2);
    EXPECT_EQ(values.AddUnique(S("x")), 3); // another heap string
    // A NaN does not match the stored one, so both calls append: nine calls leave six values.
    EXPECT_EQ(values.AddUnique(D(std::nan(""))), 4);
    EXPECT_EQ(values.AddUnique(D(std::nan(""))), 5);
    EXPECT_EQ(values.GetCount(), 6);

    EXPECT_EQ(values.IndexOf(E()), 0);
    // -3/-6 finds the stored 1/2 because -3 * 2 == 1 * -6.
    EXPECT_EQ(values.IndexOf(R(-3, -6)), 1);
    EXPECT_EQ(values.IndexOf(I(1)), -1);

    CVec<CVnt> more;
    more.Add(I(7));
    more.AppendAll(values);
    // One value plus the six appended; the string moves from index 2 to index 3.
    ASSERT_EQ(more.GetCount(), 7);
    EXPECT_TRUE(more[3] == text); // the copy shares the string
}

TEST(VntSharing, CopiesShareAndTheLastOneFrees)
{
    // On the heap so that this holder can be destroyed while b and c are still in scope.
    CVnt* a = new CVnt(S("ab"));
    CVnt b = *a;
    CVnt c;
    c = b;
    EXPECT_EQ(a->GetString(), c.GetString());
    delete a; // b and c keep the string alive
    // Appending edits the shared string in place instead of giving c its own, so b reads the
    // longer text too.
    c += S("c");
    EXPECT_EQ(b.ToText(), "abc");

    CVnt list = CVnt::MakeList();
    list.GetList()->Add(b);
    const CVnt listCopy = list;
    list.GetList()->Add(I(1));
    EXPECT_EQ(listCopy.GetList()->GetCount(), 2);
    list = I(0); // listCopy still holds the list and the string in it
    EXPECT_EQ((*listCopy.GetList())[0].ToText(), "abc");

    CVnt self = S("s");
    const CVnt& same = self;
    // Self-assignment: releasing the old share before taking the new one would free the only
    // string.
    self = same;
    EXPECT_EQ(self.ToText(), "s");
}

TEST(VntSharing, ValueArraysGrowWithoutLosingShares)
{
    const CVnt text = S("shared");
    CVec<CVnt> values;
    // Even indexes share one string and odd ones hold separate matrices, so growth has to carry
    // both over.
    for (int i = 0; i < 45; ++i)
        values.Add(i % 2 == 0 ? text : CVnt(Matrix(1, 1, {static_cast<double>(i)})));
    CVec<CVnt> copy(values);
    const CVec<CVnt>& sameArray = copy;
    copy = sameArray;
    EXPECT_TRUE(copy[44] == text);
    *copy[0].GetString() += "!";
    // Indexes 0 and 44 are both even, so the change made through the copied array shows in the
    // original.
    EXPECT_EQ(values[44].ToText(), "shared!");
}
