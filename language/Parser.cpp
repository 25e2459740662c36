// The grammar of the construction language, read by recursive descent.
//
// Every parse routine reads the first token of its construct itself and
// leaves the token after the construct as the current one. Partial trees are
// held by unique pointers, so a compile error thrown anywhere frees them.
#include <new>
#include <utility>

#include "language/BuiltinTable.h"
#include "language/CompError.h"
#include "language/LanguageTables.h"
#include "language/Parser.h"
#include "language/TokenCodes.h"
#include "language/TypeRules.h"

namespace {

constexpr int kExpectedRightParen = 819;   // "Αναμενόταν δεξιά παρένθεση !"
constexpr int kExpectedFactor = 820;       // "Αναμενόταν πρώτος"
constexpr int kExpectedStatement = 833;    // "Αναμενόταν εντολή ."
constexpr int kBadResultType = 840;
constexpr int kExpectedParenOrEquals = 843;
constexpr int kBadParameterList = 858;
constexpr int kBadFunctionBody = 859;
constexpr int kObjectTypeGlobal = 874;
constexpr int kExpectedSemicolon = 875;
constexpr int kTextAfterExpression = 889;
constexpr int kExpectedRightBrace = 1006;
constexpr int kDeclarationAfterStatement = 1008;
constexpr int kNoExecutableStatement = 1009;
constexpr int kNoReturn = 1011;
constexpr int kBadPlotCount = 1012;
constexpr int kBadPlotFunction = 1013;
constexpr int kNonVoidCall = 1022;
constexpr int kExpectedNumber = 1023;
constexpr int kSignatureMismatch = 1024;
constexpr int kAssignmentMismatch = 1026;
constexpr int kBadPlotArguments = 1027;
constexpr int kExpectedIntegers = 1032;

// The list hint of lists that have none.
constexpr int kNoHint = -1;

bool IsIntOrDouble(int type) { return type == vntInt || type == vntDouble; }

bool IsRelational(int code)
{
    return (code >= tokGreater && code <= tokLessEqual) || code == tokEqual || code == tokNotEqual;
}

// The node code of a keyword statement's word; -1 for other words.
int KeywordStatementCode(int word)
{
    switch (word) {
    case kwRelMasters: return tokRelMasters;
    case kwDependenceParameters: return tokDependenceParameters;
    case kwSetPointList: return tokSetPointList;
    case kwSetMatrix: return tokSetMatrix;
    case kwObjectParameters: return tokObjectParameters;
    case kwStageSelects: return tokStageSelects;
    case kwStageDefines: return tokStageDefines;
    case kwBuildList: return tokBuildList;
    case kwSetDataEx: return tokSetDataEx;
    case kwSetListElm: return tokSetListElm;
    case kwCopyAllData: return tokCopyAllData;
    case kwAddListElements: return tokAddListElements;
    case kwSetMatrixInit: return tokSetMatrixInit;
    default: return -1;
    }
}

// The signature of a function definition without its result type.
CVec<int> ParameterTypes(const CNode& definition)
{
    CVec<int> signature;
    definition.GetSignature(signature);
    CVec<int> parameters;
    for (int i = 1; i < signature.GetCount(); ++i)
        parameters.Add(signature[i]);
    return parameters;
}

bool HasSignature(const CNode* definition, int result, int parameter)
{
    CVec<int> wanted;
    wanted.Add(result);
    wanted.Add(parameter);
    return definition != nullptr && definition->HasSignature(wanted);
}

void AddOrThrow(CVec<int>& v, int value)
{
    if (v.Add(value) < 0)
        throw std::bad_alloc();
}

void AddPair(CVec<int>& v, int first, int second)
{
    AddOrThrow(v, first);
    AddOrThrow(v, second);
}

template <class V>
void DropLast(V& v)
{
    V kept;
    for (int i = 0; i + 1 < v.GetCount(); ++i)
        kept.Add(v[i]);
    v = kept;
}

using NodePtr = std::unique_ptr<CNode>;

NodePtr MakeNode(NodePtr left, NodePtr right, int type, int index, int valueType = -1)
{
    CNode* node = NewNode(nullptr, nullptr, type, index);
    if (node == nullptr)
        throw std::bad_alloc(); // the out-of-memory message has been shown
    node->m_left = left.release();
    node->m_right = right.release();
    node->m_valueType = valueType;
    return NodePtr(node);
}

// Elements joined down the right spine by nodes of one code, as lists and
// statement sequences are.
class NodeChain {
public:
    NodeChain() = default;
    NodeChain(const NodeChain&) = delete;
    NodeChain& operator=(const NodeChain&) = delete;
    ~NodeChain() { delete m_head; }

    // Appends element; with more, under a joining node (code, index) whose
    // right side takes what comes next. Returns more.
    bool Add(NodePtr element, bool more, int code, int index)
    {
        CNode* raw = more ? MakeNode(std::move(element), nullptr, code, index).release() : element.release();
        *m_end = raw;
        m_end = &raw->m_right;
        return more;
    }
    std::unique_ptr<CNode> Release()
    {
        m_end = &m_head;
        return std::unique_ptr<CNode>(std::exchange(m_head, nullptr));
    }

private:
    CNode* m_head = nullptr;
    CNode** m_end = &m_head;
};

} // namespace

// Counts one level of nesting while it lives; past the limit the compile
// fails with a clear message instead of running out of stack.
class CParser::NestingGuard {
public:
    // levels: how many levels the guarded routine itself adds (0 or 1).
    explicit NestingGuard(CParser& parser, int levels = 1) : m_parser(parser)
    {
        if (levels > 0)
            Deeper();
    }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;
    ~NestingGuard() { m_parser.m_nesting -= m_levels; }

    // One level more, as for each operator of a chain, whose tree grows one
    // level deeper with every operand.
    void Deeper()
    {
        if (m_parser.m_nesting >= kMaxNesting)
            m_parser.Fail(kNestingTooDeep);
        ++m_parser.m_nesting;
        ++m_levels;
    }

private:
    CParser& m_parser;
    int m_levels = 0;
};

void CParser::Fail(int messageId) { throw CompError(this, messageId, m_token); }

void CParser::FailAt(int messageId, int token) { throw CompError(this, messageId, token); }

void CParser::Expect(int code)
{
    GetToken();
    if (m_token != code)
        throw CompErrorRequest(this, code, m_token);
}

const CNode* CParser::FunctionAt(int index) const { return m_tables->m_nodes.GetAt(index); }

int CParser::VariableType(int code, int index) const
{
    switch (code) {
    case tokGlobal: return m_tables->m_variables[index].m_value.GetType();
    case tokParam: return m_params[index].m_value.GetType();
    case tokLocal: return m_locals[index].m_value.GetType();
    case tokConstant: return ConstantTable[index].m_value.GetType();
    default: return -1;
    }
}

void CParser::Reset()
{
    m_tables->Clear();
    m_error = 0;
    m_token = 0;
}

bool CParser::CompileProgram(const CString& text)
{
    Reset();
    m_params.RemoveAll();
    m_locals.RemoveAll();
    m_nesting = 0;
    if (!AttachSource(text))
        return false;
    try {
        ParseProgram();
    } catch (CompError& error) {
        error.Report();
    } catch (const std::bad_alloc&) {
        m_error = 1; // the out-of-memory message has been shown
    }
    if (m_error) {
        m_params.RemoveAll();
        m_locals.RemoveAll();
    }
    m_nodeCount = m_tables->m_nodes.GetCount();
    CloseSource();
    return !m_error && m_nodeCount > 0;
}

CNode* CParser::CompileExpression(const CString& text)
{
    if (!AttachSource(text))
        return nullptr;
    Reset();
    m_params.RemoveAll();
    m_locals.RemoveAll();
    m_nesting = 0;
    NodePtr list;
    try {
        list = ParseList(kNoHint);
        if (m_token != tokEnd)
            Fail(kTextAfterExpression);
    } catch (CompError& error) {
        list.reset();
        error.Report();
    } catch (const std::bad_alloc&) {
        list.reset();
        m_error = 1;
    }
    CloseSource();
    return list.release();
}

int CParser::ParseProgram()
{
    GetToken();
    while (m_token == tokReserved) {
        const int type = m_tokenValue;
        m_declStart = m_stream->Tell();
        Expect(tokNewName);
        ParseFunctionDefinition(type);
        GetToken();
    }
    if (m_token != tokEnd)
        Fail(kExpectedStatement);
    return m_tables->m_nodes.GetCount();
}

void CParser::ParseFunctionDefinition(int type)
{
    GetToken();
    if (m_token == tokLeftParen) {
        ParseBlock(type);
        AddPair(m_tables->m_funcOffsets, m_declStart, m_stream->Tell());
    } else if (m_token == tokAssign) {
        ParseDeclarations(type);
    } else {
        Fail(kExpectedParenOrEquals);
    }
}

void CParser::ParseDeclarations(int type)
{
    if (type == vntObject || type == vntStage || type == vntTool)
        Fail(kObjectTypeGlobal);
    for (;;) {
        // Each declaration is a top-level statement of its own.
        const int variable = m_tables->m_variables.FindOrAdd(m_lastName);
        if (variable < 0)
            throw std::bad_alloc();
        m_tables->m_variables[variable].m_value.SetType(type);
        NodePtr target = MakeNode(nullptr, nullptr, tokGlobal, variable, type);
        NodePtr value = ParseExpression();
        NodePtr declaration = MakeNode(std::move(target), std::move(value), tokAssign, 0, type);
        const int root = m_tables->m_nodes.Add(declaration.get());
        if (root < 0)
            throw std::bad_alloc();
        declaration.release();
        AddOrThrow(m_tables->m_statements, root);
        AddPair(m_tables->m_declOffsets, m_declStart, m_stream->Tell());
        if (m_token != tokComma)
            break;
        m_declStart = m_stream->Tell();
        Expect(tokNewName);
        Expect(tokAssign);
    }
    if (m_token != tokSemicolon)
        Fail(kExpectedSemicolon);
}

void CParser::ParseBlock(int resultType)
{
    if (!((resultType >= vntInt && resultType <= kTypeVoid) || resultType == vntList))
        Fail(kBadResultType);
    CFunNode* definition = NewFunNode(resultType, m_lastName);
    if (definition == nullptr)
        throw std::bad_alloc();
    const int index = m_tables->m_nodes.Add(definition);
    if (index < 0) {
        delete definition;
        throw std::bad_alloc();
    }
    definition->m_index = index;
    AddOrThrow(m_tables->m_functions, index);
    m_params.RemoveAll();
    m_locals.RemoveAll();

    // These errors take the half-made definition away before they are raised.
    const auto discard = [this, definition](int messageId) {
        DropLast(m_tables->m_nodes);
        DropLast(m_tables->m_functions);
        delete definition;
        Fail(messageId);
    };
    NodePtr parameters = ParseParameters();
    if (!parameters)
        discard(kBadParameterList);
    if (m_token != tokRightParen)
        discard(kExpectedRightParen);
    definition->m_left = parameters.release();
    definition->m_paramCount = m_params.GetCount();
    Expect(tokLeftBrace);
    NodePtr body = ParseFunctionBody(resultType);
    if (!body)
        discard(kBadFunctionBody);
    definition->m_right = body.release();
    m_params.RemoveAll();
}

CParser::NodePtr CParser::ParseParameters()
{
    NodeChain chain;
    for (;;) {
        NodePtr parameter = ParseParameter();
        if (!chain.Add(std::move(parameter), m_token == tokComma, tokComma, tokParam))
            break;
    }
    return chain.Release();
}

CParser::NodePtr CParser::ParseParameter()
{
    GetToken();
    if (m_token == tokRightParen) {
        // No parameters: one unnamed entry of its own type.
        CVar<CVnt> entry;
        entry.m_value.SetType(kTypeNoParameters);
        const int i = m_params.Add(entry);
        if (i < 0)
            throw std::bad_alloc();
        return MakeNode(nullptr, nullptr, tokParam, i, kTypeNoParameters);
    }
    if (m_token != tokReserved)
        throw CompErrorRequest(this, tokReserved, m_token);
    const int type = m_tokenValue;
    Expect(tokNewName);
    CVar<CVnt> entry(m_lastName, CVnt());
    entry.m_value.SetType(type);
    const int i = m_params.Add(entry);
    if (i < 0)
        throw std::bad_alloc();
    NodePtr parameter = MakeNode(nullptr, nullptr, tokParam, i, type);
    GetToken();
    return parameter;
}

CParser::NodePtr CParser::ParseFunctionBody(int resultType)
{
    m_execCount = 0;
    m_declCount = 0;
    m_returnCount = 0;
    NodePtr body = ParseStatements(resultType);
    if (m_token != tokRightBrace)
        Fail(kExpectedRightBrace);
    if (m_execCount == 0)
        Fail(kNoExecutableStatement);
    if (m_returnCount == 0)
        Fail(kNoReturn);
    m_locals.RemoveAll();
    return body;
}

CParser::NodePtr CParser::ParseStatements(int resultType)
{
    NodeChain chain;
    for (;;) {
        NodePtr statement = ParseStatement(resultType);
        if (!statement || !chain.Add(std::move(statement), m_token == tokSemicolon, tokSemicolon, resultType))
            break;
    }
    return chain.Release();
}

CParser::NodePtr CParser::ParseStatement(int resultType)
{
    NestingGuard nesting(*this);
    GetToken();
    switch (m_token) {
    case tokGlobal:
    case tokLocal:
        return ParseAssignment();
    case tokCall: {
        if (m_calleeType != kTypeVoid)
            Fail(kNonVoidCall);
        NodePtr call = ParseCall();
        ++m_execCount;
        return call;
    }
    case tokBuiltin: {
        NodePtr call = ParseBuiltinCall();
        ++m_execCount;
        return call;
    }
    case tokReserved:
        break;
    default:
        return nullptr;
    }
    NodePtr statement;
    switch (const int word = m_tokenValue) {
    case kwInt:
    case kwDouble:
    case kwPoint:
    case kwShape:
    case kwString:
    case kwMatrix:
    case kwList:
    case kwStage:
    case kwTool:
        return ParseLocalDeclaration(word);
    case kwReturn: {
        NodePtr value;
        if (resultType == kTypeVoid)
            GetToken();
        else
            value = ParseExpression();
        ++m_returnCount;
        statement = MakeNode(std::move(value), nullptr, tokReturn, 0);
        break;
    }
    case kwIf:
        return ParseConditional(resultType, tokIf);
    case kwWhile:
        return ParseConditional(resultType, tokWhile);
    case kwPlot:
        statement = ParsePlot();
        break;
    case kwCalc:
        statement = MakeNode(ParseExpression(), nullptr, tokCalc, 0);
        break;
    case kwCreateTrans:
        statement = ParseCreateTrans();
        break;
    case kwCreateTool:
        statement = ParseCreateTool();
        break;
    default: {
        const int code = KeywordStatementCode(word);
        if (code < 0)
            return nullptr; // void, else, GetListElmObsolete, GetLastObject
        statement = ParseKeywordStatement(code);
        break;
    }
    }
    ++m_execCount;
    return statement;
}

CParser::NodePtr CParser::ParseAssignment()
{
    const int code = m_token;
    const int index = m_tokenValue;
    const CString name = m_lastName;
    const int type = VariableType(code, index);
    NodePtr target = MakeNode(nullptr, nullptr, code, index, type);
    const CNode* targetNode = target.get();
    Expect(tokAssign);
    if (type == vntTool) {
        GetToken();
        if (m_token != tokReserved || m_tokenValue != kwCreateTool)
            return nullptr;
        NodePtr tool = ParseCreateTool();
        ++m_execCount;
        // No ';' is required after the construct.
        return MakeNode(std::move(target), std::move(tool), tokAssign, 0, type);
    }
    NodePtr value = ParseExpression();
    const int valueType = value->m_valueType;
    if (valueType != type && valueType != vntList && !(IsIntOrDouble(type) && IsIntOrDouble(valueType)))
        Fail(kAssignmentMismatch);
    NodePtr assignment = MakeNode(std::move(target), std::move(value), tokAssign, 0, type);
    ++m_execCount;
    if (m_token != tokSemicolon)
        Fail(kExpectedSemicolon);
    if (code == tokLocal && type == vntObject)
        m_tables->m_nodeNames[targetNode] = name;
    return assignment;
}

CParser::NodePtr CParser::ParseLocalDeclaration(int type)
{
    if (m_execCount > 0)
        Fail(kDeclarationAfterStatement);
    NodeChain chain;
    for (;;) {
        Expect(tokNewName);
        CVar<CVnt> entry(m_lastName, CVnt());
        entry.m_value.SetType(type);
        if (m_locals.Add(entry) < 0)
            throw std::bad_alloc();
        // The slot is made in declaration order; the index stays -1 here.
        NodePtr local = MakeNode(nullptr, nullptr, tokLocal, -1, type);
        GetToken();
        if (!chain.Add(std::move(local), m_token == tokComma, tokComma, tokLocal))
            break;
    }
    ++m_declCount;
    return chain.Release();
}

CParser::NodePtr CParser::ParseConditional(int resultType, int code)
{
    GetToken(); // the opening parenthesis, not tested
    NodePtr condition = ParseExpression();
    if (IsRelational(m_token)) {
        const int relation = m_token;
        NodePtr right = ParseExpression();
        condition = MakeNode(std::move(condition), std::move(right), relation, 0);
    }
    // Without a relation the expression itself is the condition, which holds
    // when its value is the int 1. The token that ends it is not tested.
    Expect(tokLeftBrace);
    NodePtr body = ParseStatements(resultType);
    if (m_token != tokRightBrace)
        Fail(kExpectedRightBrace);
    // The next statement follows without a semicolon.
    m_token = tokSemicolon;
    ++m_execCount;
    return MakeNode(std::move(condition), std::move(body), code, 0);
}

CParser::NodePtr CParser::ParseKeywordStatement(int code)
{
    Expect(tokLeftParen);
    NodePtr arguments = ParseList(kNoHint);
    if (m_token != tokRightParen)
        Fail(kExpectedRightParen);
    GetToken();
    return MakeNode(std::move(arguments), nullptr, code, 0);
}

CParser::NodePtr CParser::ParsePlot()
{
    GetToken(); // the opening parenthesis
    Expect(tokCall);
    const int function = m_tokenValue;
    const CNode* definition = FunctionAt(function);
    if (!HasSignature(definition, vntDouble, vntDouble) && !HasSignature(definition, vntPoint, vntDouble))
        FailAt(kBadPlotFunction, -1);
    GetToken(); // the comma
    NodePtr arguments = ParseList(definition->m_valueType);
    const int count = arguments->CountCommas() + 1;
    if (count % 2 == 0 || count < 3)
        Fail(kBadPlotCount);
    CVec<int> types;
    arguments->CollectValueTypes(types);
    if (types[0] != vntInt)
        Fail(kBadPlotArguments);
    for (int i = 1; i < types.GetCount(); ++i)
        if (!IsIntOrDouble(types[i]))
            Fail(kBadPlotArguments);
    GetToken(); // the token after the closing parenthesis, which is not tested
    return MakeNode(nullptr, std::move(arguments), tokPlot, function);
}

CParser::NodePtr CParser::ParseCreateTrans()
{
    GetToken(); // the opening parenthesis
    Expect(tokCall);
    const int transformation = m_tokenValue;
    if (!HasSignature(FunctionAt(transformation), vntPoint, vntPoint))
        FailAt(kBadPlotFunction, -1);
    int test = -1;
    GetToken();
    if (m_token == tokComma) {
        Expect(tokCall);
        test = m_tokenValue;
        if (!HasSignature(FunctionAt(test), vntInt, vntPoint))
            FailAt(kBadPlotFunction, -1);
        GetToken();
    }
    GetToken();
    return MakeNode(nullptr, nullptr, tokCreateTrans, transformation, test);
}

CParser::NodePtr CParser::ParseCreateTool()
{
    GetToken(); // the opening parenthesis
    Expect(tokCall);
    const int function = m_tokenValue;
    const CNode* definition = FunctionAt(function);
    GetToken(); // the comma
    NodePtr stages = ParseList(definition != nullptr ? definition->m_valueType : kNoHint);
    GetToken(); // the token after the closing parenthesis, which is not tested
    return MakeNode(nullptr, std::move(stages), tokCreateTool, function);
}

CParser::NodePtr CParser::ParseList(int hint)
{
    NodeChain chain;
    for (;;) {
        NodePtr element = ParseExpression();
        if (!chain.Add(std::move(element), m_token == tokComma, tokComma, hint))
            break;
    }
    return chain.Release();
}

CParser::NodePtr CParser::ParseExpression()
{
    NestingGuard nesting(*this);
    NodePtr result = ParseTerm();
    // Every operator takes its type from the first term, not from the
    // result so far.
    const int firstType = result->m_valueType;
    while (m_token == tokPlus || m_token == tokMinus) {
        const int op = m_token;
        nesting.Deeper();
        NodePtr term = ParseTerm();
        const int type = ResultTypeOf(firstType, term->m_valueType, false);
        result = MakeNode(std::move(result), std::move(term), op, 0, type);
    }
    return result;
}

CParser::NodePtr CParser::ParseTerm()
{
    NestingGuard nesting(*this, 0);
    NodePtr result = ParsePower();
    const int firstType = result->m_valueType;
    while (m_token == tokTimes || m_token == tokDivide || m_token == tokModulo) {
        const int op = m_token;
        nesting.Deeper();
        NodePtr power = ParsePower();
        int type = vntInt;
        if (op == tokModulo) {
            if (firstType != vntInt || power->m_valueType != vntInt)
                Fail(kExpectedIntegers);
        } else {
            type = ResultTypeOf(firstType, power->m_valueType, op == tokDivide);
        }
        result = MakeNode(std::move(result), std::move(power), op, 0, type);
    }
    return result;
}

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
    const int index = m_tokenValue;
    const CNode* definition = FunctionAt(index);
    if (definition == nullptr)
        Fail(kSignatureMismatch);
    const int resultType = definition->m_valueType;
    const CVec<int> parameters = ParameterTypes(*definition);
    NodePtr arguments;
    if (parameters.GetCount() == 1 && parameters[0] == kTypeNoParameters) {
        GetToken(); // its parentheses, not tested
        GetToken();
    } else {
        GetToken(); // the opening parenthesis, not tested
        arguments = ParseList(resultType);
        CVec<int> types;
        arguments->CollectValueTypes(types);
        if (!SameTypeLists(types, parameters))
            Fail(kSignatureMismatch);
    }
    GetToken(); // the token after the closing parenthesis, which is not tested
    return MakeNode(std::move(arguments), nullptr, tokCall, index, resultType);
}

CParser::NodePtr CParser::ParseBuiltinCall()
{
    const int index = m_tokenValue;
    const CVec<int>& signature = BuiltinTable[index].m_value;
    CVec<int> parameters;
    for (int i = 0; i + 1 < signature.GetCount(); ++i)
        parameters.Add(signature[i]);
    NodePtr argument = ParseFactor();
    CVec<int> types;
    argument->CollectValueTypes(types);
    if (!SameTypeLists(types, parameters))
        Fail(kSignatureMismatch);
    return MakeNode(std::move(argument), nullptr, tokBuiltin, index, signature[signature.GetCount() - 1]);
}
