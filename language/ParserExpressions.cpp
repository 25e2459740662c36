// Expressions: lists, sums, terms, powers, factors and calls, with their
// static types.
#include "language/BuiltinTable.h"
#include "language/LanguageTables.h"
#include "language/Parser.h"
#include "language/ParserSupport.h"
#include "language/TokenCodes.h"
#include "language/TypeRules.h"

using namespace parsing;

namespace {

// The signature of a function definition without its result type.
CVec<int> ParameterTypes(const CNode& definition)
{
    CVec<int> signature;
    definition.GetSignature(signature);
    CVec<int> parameters;
    // Entry 0 is the result type, so a definition with signature (double, int, point) gives (int,
    // point).
    for (int i = 1; i < signature.GetCount(); ++i)
        parameters.Add(signature[i]);
    return parameters;
}

} // namespace

CParser::NodePtr CParser::ParseList(int hint) { return ParseCommaChain(&CParser::ParseExpression, hint); }

// Each element routine must leave the token after its element in m_token, since that decides
// whether the chain goes on. The tree leans right: a, b, c becomes comma(a, comma(b, c)), and a
// single element comes back bare, with no comma node and so without the hint.
CParser::NodePtr CParser::ParseCommaChain(NodePtr (CParser::*element)(), int hint)
{
    NodeChain chain;
    for (;;) {
        NodePtr next = (this->*element)();
        if (!chain.Add(std::move(next), m_token == tokComma, tokComma, hint))
            break;
    }
    return chain.Release();
}

// Reads its own first token through ParseFactor, so the caller must still stand on the token
// before the expression. On return m_token holds the first token that is not part of it, which the
// caller tests.
CParser::NodePtr CParser::ParseExpression()
{
    // Each operator of a chain is read in the loop: only parentheses, calls
    // and blocks nest.
    NestingGuard nesting(*this);
    NodePtr result = ParseTerm();
    // Every operator takes its type from the first term, not from the
    // result so far.
    const int firstType = result->m_valueType;
    while (m_token == tokPlus || m_token == tokMinus) {
        // Saved first, because ParseTerm moves m_token on to the token after the term.
        const int op = m_token;
        NodePtr term = ParseTerm();
        const int type = ResultTypeOf(firstType, term->m_valueType, false);
        // The result so far becomes the left child, so a - b + c is built as (a - b) + c.
        result = MakeNode(std::move(result), std::move(term), op, 0, type);
    }
    return result;
}

CParser::NodePtr CParser::ParseTerm()
{
    NodePtr result = ParsePower();
    const int firstType = result->m_valueType;
    while (m_token == tokTimes || m_token == tokDivide || m_token == tokModulo) {
        const int op = m_token;
        NodePtr power = ParsePower();
        int type = vntInt;
        if (op == tokModulo) {
            if (firstType != vntInt || power->m_valueType != vntInt)
                Fail(kExpectedIntegers);
        } else {
            // The last argument tells ResultTypeOf whether this is a division, as the operand
            // types alone do not.
            type = ResultTypeOf(firstType, power->m_valueType, op == tokDivide);
        }
        result = MakeNode(std::move(result), std::move(power), op, 0, type);
    }
    return result;
}

// The exponent is a factor, which may begin with a minus. That minus reads a whole power of its
// own, so 2^-3^2 is built as 2^(-(3^2)).
CParser::NodePtr CParser::ParsePower()
{
    NodePtr base = ParseFactor();
    if (m_token != tokPower)
        return base;
    // One '^' only: a second one ends the term.
    NodePtr exponent = ParseFactor();
    const int type = ResultTypeOf(base->m_valueType, exponent->m_valueType, false);
    return MakeNode(std::move(base), std::move(exponent), tokPower, 0, type);
}

// The leaf cases break to the shared GetToken at the end. The other cases return directly because
// they have already read the token after the factor; another read there would lose a token.
CParser::NodePtr CParser::ParseFactor()
{
    NestingGuard nesting(*this);
    GetToken();
    NodePtr leaf;
    switch (m_token) {
    case tokReal:
    case tokInteger:
    case tokString: {
        const int type = m_token == tokReal ? vntDouble : m_token == tokInteger ? vntInt : vntString;
        leaf = MakeNode(nullptr, nullptr, m_token, m_tokenValue, type);
        // For literals m_tokenValue is an index into the constants table. The node keeps the index
        // and also takes the value at parse time.
        leaf->m_value = m_tables->m_constants[m_tokenValue];
        break;
    }
    case tokKindName:
        leaf = MakeNode(nullptr, nullptr, tokKindName, m_tokenValue, vntInt);
        leaf->m_value = CVnt::MakeKind(m_tokenValue);
        break;
    case tokConstant:
        leaf = MakeNode(nullptr, nullptr, tokConstant, m_tokenValue, VariableType(m_token, m_tokenValue));
        leaf->m_value = ConstantTable[m_tokenValue].m_value;
        break;
    case tokGlobal:
    case tokParam:
    case tokLocal:
        leaf = MakeNode(nullptr, nullptr, m_token, m_tokenValue, VariableType(m_token, m_tokenValue));
        break;
    case tokCall:
        return ParseCall();
    case tokBuiltin:
        return ParseBuiltinCall();
    case tokMath: {
        // Kept because reading the argument overwrites m_tokenValue. The argument is one factor,
        // so a '^' after it applies to the function's result: f(x)^2 is (f(x))^2. A list such as
        // (1, 2) comes back as a comma node of value type -1 and is refused.
        const int function = m_tokenValue;
        NodePtr argument = ParseFactor();
        if (!IsIntOrDouble(argument->m_valueType))
            Fail(kSignatureMismatch);
        return MakeNode(std::move(argument), nullptr, tokMath, function, vntDouble);
    }
    case tokMinus: {
        // Looser than '^': -2^2 is -(2^2).
        NodePtr operand = ParsePower();
        const int type = operand->m_valueType;
        if (type != vntInt && type != vntDouble && type != vntPoint)
            Fail(kExpectedNumber);
        return MakeNode(std::move(operand), nullptr, tokNegate, 0, type);
    }
    case tokLeftParen: {
        // Parentheses may hold a list, which is how built-ins get several arguments from a single
        // ParseFactor call. One element keeps its own node and type.
        NodePtr list = ParseList(kNoHint);
        if (m_token != tokRightParen)
            Fail(kExpectedRightParen);
        GetToken();
        return list;
    }
    case tokReserved:
        return ParseWordFactor();
    default:
        Fail(kExpectedFactor);
    }
    GetToken();
    return leaf;
}

// These words also raise m_execCount, on top of the count for the statement around them, so that
// field is not a number of statements.
CParser::NodePtr CParser::ParseWordFactor()
{
    switch (m_tokenValue) {
    case kwGetLastObject:
        ++m_execCount;
        GetToken(); // its parentheses, not tested
        GetToken();
        GetToken();
        return MakeNode(nullptr, nullptr, tokGetLastObject, 0, vntObject);
    case kwBuildList:
        ++m_execCount;
        // The node code is the one the statement form of the word uses, but here the node carries
        // a value type so that the surrounding expression can be checked.
        return MakeNode(ParseFactor(), nullptr, tokBuildList, 0, vntList);
    case kwSetMatrixInit:
        // A matrix, so that it can be assigned to a matrix variable.
        ++m_execCount;
        return MakeNode(ParseFactor(), nullptr, tokSetMatrixInit, 0, vntMatrix);
    default:
        Fail(kExpectedFactor);
    }
}

CParser::NodePtr CParser::ParseCall()
{
    // Must be taken before the arguments are read, as they overwrite m_tokenValue.
    const int index = m_tokenValue;
    const CNode* definition = FunctionAt(index);
    if (definition == nullptr)
        Fail(kSignatureMismatch);
    const int resultType = definition->m_valueType;
    const CVec<int> parameters = ParameterTypes(*definition);
    NodePtr arguments;
    // A function without parameters is marked by this single entry, not by an empty list.
    if (parameters.GetCount() == 1 && parameters[0] == kTypeNoParameters) {
        GetToken(); // its parentheses, not tested
        GetToken();
    } else {
        GetToken(); // the opening parenthesis, not tested
        arguments = ParseList(resultType);
        CVec<int> types;
        // The argument tree is flattened to its types in order, then compared with the parameters
        // as a whole list.
        arguments->CollectValueTypes(types);
        if (!SameTypeLists(types, parameters))
            Fail(kSignatureMismatch);
    }
    GetToken(); // the token after the closing parenthesis, which is not tested
    return MakeNode(std::move(arguments), nullptr, tokCall, index, resultType);
}

// A built-in's signature ends with its result type, while a definition's begins with it: (int,
// point, double) means parameters int and point, result double.
CParser::NodePtr CParser::ParseBuiltinCall()
{
    const int index = m_tokenValue;
    const CVec<int>& signature = BuiltinTable[index].m_value;
    CVec<int> parameters;
    for (int i = 0; i + 1 < signature.GetCount(); ++i)
        parameters.Add(signature[i]);
    // ParseFactor takes the parentheses and the token after them, so no GetToken follows here as
    // it does in ParseCall.
    NodePtr argument = ParseFactor();
    CVec<int> types;
    argument->CollectValueTypes(types);
    if (!SameTypeLists(types, parameters))
        Fail(kSignatureMismatch);
    return MakeNode(std::move(argument), nullptr, tokBuiltin, index, signature[signature.GetCount() - 1]);
}
