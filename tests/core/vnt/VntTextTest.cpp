/*
 * Pins down the three text forms of a tagged value: the full text, the short text with a chosen
 * number of decimals, and the short text paired with a type name. Each table runs one value per
 * row through the calls and compares exact strings. Types without a full text give an empty
 * string, whereas types without a short text leave the output untouched, so the outputs are filled
 * beforehand to tell the two apart.
 */
#include "VntTestSupport.h"

using namespace vnttest;

namespace {

class VntText : public VntLinksTest {};

} // namespace

TEST_F(VntText, ToTextOfEveryType)
{
    const struct {
        CVnt value;
        const char* text;
    } cases[] = {
        {I(5), " 5"},
        {I(-5), " -5"},
        {D(1.5), "1.5000000000"},
        {D(-2.0 / 3), "-0.6666666667"},
        {P(1, 2), "(1.0000000000, 2.0000000000)"},
        {S("αβγ"), "αβγ"},
        {CVnt(Matrix(2, 2, {1, 2, 3, 4})), "   1.000000   2.000000<br>   3.000000   4.000000"},
        {K(251), "kCircle"},
        {K(9999), "notFound"},
        {R(6, 3), " 6, 3"},
        {R(-1, 0), " -1, 0"},
        {E(), ""},
        {CVnt::MakeObject(FakePointer<CMyObj>(0x1000)), ""},
        {CVnt::MakeStage(FakePointer<CToolStage>(0x1000)), ""},
        {CVnt::MakeTool(FakePointer<CMyTool>(0x1000)), ""},
        {CVnt::MakeList(), ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.ToText(), CString::FromUtf8(c.text)) << Describe(c.value);
        // The old content shows that this overload replaces the text, even where the result is
        // empty, and does not append.
        CString out = "old";
        c.value.ToText(out);
        EXPECT_EQ(out, CString::FromUtf8(c.text));
    }
}

TEST_F(VntText, UnknownKindIsNotFound)
{
    EXPECT_EQ(K(9999).ToText(), "notFound");
}

TEST_F(VntText, ShortAndTypedTexts)
{
    const struct {
        CVnt value;
        const char* shortText; // null: out unchanged
        const char* typeName;
    } cases[] = {
        {I(-5), "-5", "int"},
        {D(1.5), "1.500", "double"},
        {P(1, 2), "Pnt(1.000, 2.000)", "point"},
        {K(31), "kPoint", "symbolic"},
        {S("ab"), nullptr, nullptr},
        {CVnt(Matrix(1, 1, {1})), nullptr, nullptr},
        {R(1, 2), nullptr, nullptr},
        {E(), nullptr, nullptr},
        {CVnt::MakeList(), nullptr, nullptr},
        {CVnt::MakeObject(FakePointer<CMyObj>(0x1000)), nullptr, nullptr},
    };
    for (const auto& c : cases) {
        // A null shortText in the table means that this preset must survive the call.
        CString out = "keep";
        c.value.ToShortText(out, 3);
        EXPECT_EQ(out, CString(c.shortText != nullptr ? c.shortText : "keep")) << Describe(c.value);

        CString type = "keepType", text = "keepText";
        // Two different presets, so a call that mixed up its two outputs would be noticed.
        c.value.ToTypedText(type, text, 3);
        EXPECT_EQ(type, CString(c.typeName != nullptr ? c.typeName : "keepType")) << Describe(c.value);
        EXPECT_EQ(text, CString(c.shortText != nullptr ? c.shortText : "keepText")) << Describe(c.value);
    }
}

TEST_F(VntText, DecimalsOfTheShortText)
{
    CString out;
    // Zero decimals round and drop the point: 0.667 becomes "1", not "0".
    D(2.0 / 3).ToShortText(out, 0);
    EXPECT_EQ(out, "1");
    D(2.0 / 3).ToShortText(out, 12);
    EXPECT_EQ(out, "0.666666666667");
    // The decimals apply to both coordinates, and a million stays in fixed notation.
    P(-0.5, 1e6).ToShortText(out, 1);
    EXPECT_EQ(out, "Pnt(-0.5, 1000000.0)");
}
