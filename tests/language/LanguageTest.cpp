/*
 * Gives the language tests their shared tools: value comparison, fixture set-up, the expected
 * texts of compile-error reports, and a printed form of compiled trees. The report helpers cut the
 * source after the error offset and insert that text and the token names into resource strings, so
 * a test can compare a whole message. For trees, TreeText passes each root to NodeText, which lets
 * a short-lived Printer walk the nodes recursively. The Printer borrows the program tables because
 * calls, plots and tools store a function as a node index, not as a name.
 */
#include "LanguageTest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <cctype>
#include <cstring>

#include "kinds/KindRegistry.h"
#include "language/BuiltinTable.h"
#include "language/LanguageTables.h"
#include "language/TokenCodes.h"
#include "platform/StringTable.h"

namespace langtest {

namespace {

// Compares the stored bytes, not the numbers: 0.0 and -0.0 count as different, and a NaN matches a
// NaN of the same bits. The == operator would answer the other way in both cases.
bool SameBits(double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; }

} // namespace

void ExpectSameValue(const CVnt& expected, const CVnt& actual, const std::string& what)
{
    // A mismatch leaves this function at once, so the switch below does not ask actual for a
    // payload of a type it does not hold. The calling test still runs on.
    ASSERT_EQ(actual.GetType(), expected.GetType()) << what;
    switch (expected.GetType()) {
    case vntInt:
        EXPECT_EQ(actual.GetInt(), expected.GetInt()) << what;
        break;
    // Both parts must agree as stored; nothing is cross-multiplied, so a stored 2/4 does not match
    // a stored 1/2.
    case vntRational:
        EXPECT_EQ(actual.GetNumerator(), expected.GetNumerator()) << what;
        EXPECT_EQ(actual.GetDenominator(), expected.GetDenominator()) << what;
        break;
    case vntDouble:
        EXPECT_TRUE(SameBits(actual.GetDouble(), expected.GetDouble()))
            << what << ": " << actual.GetDouble() << " against " << expected.GetDouble();
        break;
    case vntPoint:
        EXPECT_TRUE(SameBits(actual.GetPoint().x, expected.GetPoint().x) &&
                    SameBits(actual.GetPoint().y, expected.GetPoint().y))
            << what << ": (" << actual.GetPoint().x << ", " << actual.GetPoint().y << ") against ("
            << expected.GetPoint().x << ", " << expected.GetPoint().y << ")";
        break;
    default:
        EXPECT_EQ(Utf8(actual.ToText()), Utf8(expected.ToText())) << what;
        break;
    }
}

void LanguageTest::SetUp()
{
    kvltest::MessagesTest::SetUp();
    BuildLanguageTables();
    LoadLanguageTemplates();
}

std::string ParserTest::Shown() const
{
    const auto& messages = kvltest::Messages().messages;
    // Calling back() on an empty container is undefined, so the empty case is answered first.
    return messages.empty() ? std::string() : messages.back().text.ToUtf8();
}

// With "a @  \n  b c" and offset 3, the first non-blank is at 8 and the line break at 5, so the
// result is "b c". With "a @ b\nc" and offset 3, the non-blank at 4 comes before the break, so the
// start stays put and the result is " b", leading blank included.
CString TextAfterError(const CString& text, int offset)
{
    const std::string& bytes = text.Bytes();
    // substr throws when its start lies past the end, so a larger offset is cut to the length. The
    // offset must not be negative, as the cast would make it huge.
    size_t from = static_cast<size_t>(std::min(offset, text.GetLength()));
    const size_t blankEnd = bytes.find_first_not_of(" \t\r\n\v\f", from);
    const size_t lineBreak = bytes.find_first_of("\r\n", from);
    // When only blanks remain, blankEnd is npos, the largest size_t, so the comparison still holds
    // if there is a line break, and the start moves to the end of the text.
    if (lineBreak != std::string::npos && lineBreak < blankEnd)
        from = blankEnd == std::string::npos ? bytes.size() : blankEnd;
    std::string ahead = bytes.substr(from, 25);
    ahead = ahead.substr(0, ahead.find_first_of("\r\n"));
    return CString::FromBytes(ahead);
}

CString OrdinaryReport(int id, int token, const CString& lastName, const CString& text, int offset)
{
    // The message of id is joined on unformatted; only the text of resource 1071 has its places
    // filled from the list.
    return LoadResString(static_cast<UINT>(id)) +
           FormatWithStrings(LoadResString(1071), {TokenName(token), lastName, TextAfterError(text, offset)});
}

CString RequestReport(int expected, int token, const CString& lastName, const CString& text, int offset)
{
    return FormatWithStrings(LoadResString(1088),
                             {TokenName(expected), TokenName(token), lastName, TextAfterError(text, offset)});
}

namespace {

std::string Str(const CString& s) { return s.ToUtf8(); }

std::string TypeName(int type)
{
    if (type == kTypeNoParameters)
        return "";
    const CString name = TypeCodeName(type);
    // A code without a name prints as its number, so two unnamed types stay distinguishable in the
    // output.
    return name.IsEmpty() ? "type" + std::to_string(type) : Str(name);
}

std::string FunctionName(const CProgramTables& tables, int nodeIndex)
{
    // The cast yields null for a null node as well as for one that is not a function definition;
    // both print as "f#" and the index.
    const auto* def = dynamic_cast<const CFunNode*>(tables.m_nodes.GetAt(nodeIndex));
    return def != nullptr ? Str(def->m_name) : "f#" + std::to_string(nodeIndex);
}

// Keeps a reference to the tables, which must therefore outlive the Printer.
class Printer {
public:
    explicit Printer(const CProgramTables& tables) : m_tables(tables) {}

    std::string Node(const CNode* n) const
    {
        // An absent child prints as "_", so a hole in the tree shows up in the compared text.
        if (n == nullptr)
            return "_";
        const int t = n->m_type;
        switch (t) {
        case tokReal: {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%g", n->m_value.GetDouble());
            std::string s = buf;
            // "%g" writes 2.0 as "2", which would look like an integer literal, so ".0" is added.
            // The letters in the search leave "1e+06" and "inf" as they are. Six significant
            // digits are kept, so nearly equal reals can print alike.
            if (s.find_first_of(".ei") == std::string::npos)
                s += ".0";
            return s;
        }
        case tokInteger:
            return std::to_string(n->m_value.GetInt());
        case tokString:
            return "\"" + Str(*n->m_value.GetString()) + "\"";
        case tokKindName: {
            CString name;
            GetKindName(n->m_index, name);
            return Str(name);
        }
        case tokConstant:
            return Str(ConstantTable[n->m_index].m_name);
        case tokGlobal:
            return "g" + std::to_string(n->m_index);
        case tokParam:
            return "p" + std::to_string(n->m_index);
        case tokLocal:
            return n->m_index < 0 ? TypeName(n->m_valueType) + " l?" : "l" + std::to_string(n->m_index);
        case tokComma:
            return Elements(n, ", ");
        case tokSemicolon:
            return Elements(n, "; ");
        case tokAssign:
            return Node(n->m_left) + " = " + Node(n->m_right);
        case tokNegate:
            return "-(" + Node(n->m_left) + ")";
        case tokMath:
            return Str(MathFunctionTable[n->m_index].m_name) + "(" + Node(n->m_left) + ")";
        case tokBuiltin:
            return Str(BuiltinTable[n->m_index].m_name) + Arguments(n->m_left);
        case tokCall:
            return FunctionName(m_tables, n->m_index) + Arguments(n->m_left);
        case tokFunctionDef: {
            const auto* def = static_cast<const CFunNode*>(n);
            return TypeName(def->m_valueType) + " " + Str(def->m_name) + "(" + Parameters(n->m_left) + ") {" +
                   Node(n->m_right) + "}";
        }
        case tokIf:
        case tokWhile:
            return std::string(t == tokIf ? "if (" : "while (") + Node(n->m_left) + ") {" + Node(n->m_right) + "}";
        case tokReturn:
            return n->m_left != nullptr ? "return " + Node(n->m_left) : "return";
        case tokCalc:
            return "calc " + Node(n->m_left);
        case tokPlot:
            // The arguments of a plot hang on the right side, as with CreateTool, while those of
            // calls and built-ins hang on the left.
            return "plot " + FunctionName(m_tables, n->m_index) + Arguments(n->m_right);
        case tokCreateTrans:
            // In this node m_valueType holds the node index of a second function; a negative
            // value, which NewNode leaves by default, means there is none.
            return "CreateTrans " + FunctionName(m_tables, n->m_index) +
                   (n->m_valueType >= 0 ? " " + FunctionName(m_tables, n->m_valueType) : "");
        case tokCreateTool:
            return "CreateTool " + FunctionName(m_tables, n->m_index) + Arguments(n->m_right);
        case tokGetLastObject:
            return "GetLastObject()";
        default:
            break;
        }
        // A null from Operator means the code is not a binary operator. The parentheses show the
        // shape of the tree: a product under a sum prints as "(g0 + (g1 * g2))".
        if (const char* op = Operator(t))
            return "(" + Node(n->m_left) + " " + op + " " + Node(n->m_right) + ")";
        // Keyword statements by their display name: "Έμβλημα " and the word.
        std::string name = Str(n->GetTypeName()).substr(std::string("Έμβλημα ").size());
        // Display names may end in a blank: "Έμβλημα BuildList " first loses its prefix, then this
        // blank, and gives "BuildList".
        while (!name.empty() && name.back() == ' ')
            name.pop_back();
        return name + Arguments(n->m_left);
    }

private:
    static const char* Operator(int t)
    {
        switch (t) {
        case tokPlus: return "+";
        case tokMinus: return "-";
        case tokTimes: return "*";
        case tokDivide: return "/";
        case tokModulo: return "%";
        case tokPower: return "^";
        case tokGreater: return ">";
        case tokLess: return "<";
        case tokGreaterEqual: return ">=";
        case tokLessEqual: return "<=";
        case tokEqual: return "==";
        case tokNotEqual: return "!=";
        default: return nullptr;
        }
    }

    // The elements of a comma or sequence chain; a chain that ends in an
    // empty right side ends with the separator.
    std::string Elements(const CNode* n, const char* separator) const
    {
        std::string s;
        const int code = n->m_type;
        // Follows the right side in a loop, so a long chain does not deepen the recursion. For 1,
        // 2, 3 it collects "1, 2, " and stops at the 3, which the last return appends.
        for (; n != nullptr && n->m_type == code; n = n->m_right) {
            s += Node(n->m_left) + separator;
            // Cuts just the blank of the separator: "x; " becomes "x;".
            if (n->m_right == nullptr)
                return s.substr(0, s.size() - 1);
        }
        return s + Node(n);
    }

    // A parameter list: each parameter with its type; nothing for none.
    static std::string Parameters(const CNode* n)
    {
        std::string s;
        // A comma node yields its left side and leads on to its right; any other node is the last
        // parameter and ends the loop.
        for (; n != nullptr; n = n->m_type == tokComma ? n->m_right : nullptr) {
            const CNode* p = n->m_type == tokComma ? n->m_left : n;
            // An empty parameter list is stored as an entry of this type, which must not be
            // printed as a parameter.
            if (p->m_valueType != kTypeNoParameters)
                s += (s.empty() ? "" : ", ") + TypeName(p->m_valueType) + " p" + std::to_string(p->m_index);
        }
        return s;
    }

    std::string Arguments(const CNode* n) const { return "(" + (n != nullptr ? Node(n) : std::string()) + ")"; }

    const CProgramTables& m_tables;
};

} // namespace

std::string NodeText(const CProgramTables& tables, const CNode* node) { return Printer(tables).Node(node); }

std::string TreeText(const CProgramTables& tables)
{
    std::string s;
    // Null roots print as "_" too, so the position of a piece in the text equals its index in
    // m_nodes.
    for (int i = 0; i < tables.m_nodes.GetCount(); ++i)
        s += (i > 0 ? " | " : "") + NodeText(tables, tables.m_nodes[i]);
    return s;
}

} // namespace langtest
