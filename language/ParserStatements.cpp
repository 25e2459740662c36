// The statements of function bodies: assignments, local declarations,
// conditions and loops, the keyword statements and the drawing constructs.
#include "language/Parser.h"
#include "language/ParserSupport.h"
#include "language/TokenCodes.h"

using namespace parsing;

namespace {

bool IsRelational(int code)
{
    // The first test needs the codes from tokGreater to tokLessEqual to stay contiguous, with
    // nothing but relations between them.
    return (code >= tokGreater && code <= tokLessEqual) || code == tokEqual || code == tokNotEqual;
}

// The node code of a keyword statement's word; -1 for other words.
int KeywordStatementCode(int word)
{
    // BuildList and SetMatrixInit stand here as statements; inside an expression ParseWordFactor
    // reads them instead.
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

// Matches functions of exactly one parameter, the result type coming first. A null definition
// gives false, so the result of FunctionAt can be passed straight in, and a caller that fails on
// false may use the pointer afterwards.
bool HasSignature(const CNode* definition, int result, int parameter)
{
    CVec<int> wanted;
    wanted.Add(result);
    wanted.Add(parameter);
    return definition != nullptr && definition->HasSignature(wanted);
}

} // namespace

// Reads until a token begins no statement and leaves that token in m_token for the caller to test.
// Every statement gets a joining node, the last too: s1; s2; becomes ;(s1, ;(s2, null)). An empty
// block gives null.
CParser::NodePtr CParser::ParseStatements(int resultType)
{
    NodeChain chain;
    for (;;) {
        NodePtr statement;
        {
            // The scope also covers the read of the token after the statement, because that is
            // where the lexer meets a name that shows a missing ';'.
            const StatementScope scope(*this, m_parenDepth);
            statement = ParseStatement(resultType);
        }
        if (!statement)
            break;
        // Every statement ends with ';', the last one before '}' too; the
        // '}' of an if or while block stands for it.
        if (m_token != tokSemicolon)
            FailMissingSemicolon();
        chain.Add(std::move(statement), true, tokSemicolon, resultType);
    }
    return chain.Release();
}

// Null means that no statement begins at the current token. Otherwise m_token is the token after
// the statement, which ParseStatements expects to be ';'. Parameters have no case here, so a
// statement cannot begin by assigning to one.
CParser::NodePtr CParser::ParseStatement(int resultType)
{
    NestingGuard nesting(*this);
    GetToken();
    switch (m_token) {
    case tokGlobal:
    case tokLocal:
        return ParseAssignment();
    case tokCall: {
        // The lexer set m_calleeType when it classified the name. Only user functions are held to
        // void; a built-in may stand as a statement whatever its result type.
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
        // The keyword's code is used unchanged as the value type, so the two numberings must agree
        // for these words. Declarations leave m_execCount alone, so that several can follow one
        // another.
        return ParseLocalDeclaration(word);
    case kwReturn: {
        NodePtr value;
        // Both branches end on the token after the statement: ParseExpression reads ahead by
        // itself, while a void return has to do it here.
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
    // Reached only by the cases that break; those that return directly do their own counting.
    ++m_execCount;
    return statement;
}

CParser::NodePtr CParser::ParseAssignment()
{
    const int code = m_token;
    const int index = m_tokenValue;
    // Copied now because names in the value replace m_lastName.
    const CString name = m_lastName;
    const int type = VariableType(code, index);
    NodePtr target = MakeNode(nullptr, nullptr, code, index, type);
    // The target is moved into the assignment below, but the node stays at the same address, so
    // this pointer remains its key.
    const CNode* targetNode = target.get();
    Expect(tokAssign);
    if (type == vntTool) {
        GetToken();
        if (m_token != tokReserved || m_tokenValue != kwCreateTool)
            return nullptr;
        NodePtr tool = ParseCreateTool();
        ++m_execCount;
        return MakeNode(std::move(target), std::move(tool), tokAssign, 0, type);
    }
    NodePtr value = ParseExpression();
    const int valueType = value->m_valueType;
    // Accepted are equal types, a list value for any target, and int and double in either
    // direction: a double value may go to an int variable, but a point may not.
    if (valueType != type && valueType != vntList && !(IsIntOrDouble(type) && IsIntOrDouble(valueType)))
        Fail(kAssignmentMismatch);
    NodePtr assignment = MakeNode(std::move(target), std::move(value), tokAssign, 0, type);
    ++m_execCount;
    // The map is keyed by the node's address, so an entry has meaning only while the tree lives.
    if (code == tokLocal && type == vntObject)
        m_tables->m_nodeNames[targetNode] = name;
    return assignment;
}

CParser::NodePtr CParser::ParseLocalDeclaration(int type)
{
    // Declarations must come before the first statement that counts as executable.
    if (m_execCount > 0)
        Fail(kDeclarationAfterStatement);
    NodeChain chain;
    for (;;) {
        // A name already known as something else has another token code and is refused here.
        Expect(tokNewName);
        CVar<CVnt> entry(m_lastName, CVnt());
        entry.m_value.SetType(type);
        // A negative index from Add is treated as running out of memory.
        if (m_locals.Add(entry) < 0)
            throw std::bad_alloc();
        // The slot is made in declaration order; the index stays -1 here.
        NodePtr local = MakeNode(nullptr, nullptr, tokLocal, -1, type);
        GetToken();
        if (!chain.Add(std::move(local), m_token == tokComma, tokComma, tokLocal))
            break;
    }
    // Counts declarations, not names: int a, b; adds two locals but only 1 here.
    ++m_declCount;
    return chain.Release();
}

CParser::NodePtr CParser::ParseConditional(int resultType, int code)
{
    NodePtr condition;
    {
        // A name right after the condition is a block without its '{', not
        // a statement without its ';'.
        const StatementScope outside(*this, kNoStatement);
        GetToken(); // the opening parenthesis, not tested
        condition = ParseExpression();
        // Relations are read only here, never inside ParseExpression. So a > b works directly in
        // the condition's parentheses, but in a second pair, as in ((a > b)), the '>' stands where
        // ')' is expected.
        if (IsRelational(m_token)) {
            const int relation = m_token;
            NodePtr right = ParseExpression();
            condition = MakeNode(std::move(condition), std::move(right), relation, 0);
        }
        // Without a relation the expression itself is the condition, which
        // holds when its value is the int 1. The token that ends it is not
        // tested.
        Expect(tokLeftBrace);
    }
    // The body stops at the first token that begins no statement, which must be the '}'. Nothing
    // is read past it, so the next ParseStatement still gets the token that follows.
    NodePtr body = ParseStatements(resultType);
    if (m_token != tokRightBrace)
        Fail(kExpectedRightBrace);
    // The next statement follows without a semicolon.
    m_token = tokSemicolon;
    // Counted after the body, so a declaration at the head of the body is refused because of
    // earlier statements, not because of this one.
    ++m_execCount;
    return MakeNode(std::move(condition), std::move(body), code, 0);
}

CParser::NodePtr CParser::ParseKeywordStatement(int code)
{
    Expect(tokLeftParen);
    // At least one argument is needed, since ParseFactor fails on an immediate ')'. Their number
    // and types are not checked here.
    NodePtr arguments = ParseList(kNoHint);
    if (m_token != tokRightParen)
        Fail(kExpectedRightParen);
    GetToken();
    return MakeNode(std::move(arguments), nullptr, code, 0);
}

// The function is given by name alone, without parentheses, so its index is read from the token
// and ParseCall is not used.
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
    // The count must be odd and at least 3, one int followed by pairs of numbers: 3 and 5
    // arguments pass, 2 and 4 fail.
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

// Takes a function from point to point and, after a comma, an optional test from point to int.
CParser::NodePtr CParser::ParseCreateTrans()
{
    GetToken(); // the opening parenthesis
    Expect(tokCall);
    const int transformation = m_tokenValue;
    if (!HasSignature(FunctionAt(transformation), vntPoint, vntPoint))
        FailAt(kBadPlotFunction, -1);
    int test = -1;
    // This reads the comma or the closing parenthesis. With a test, the GetToken in the branch
    // reads the parenthesis instead, so the last GetToken moves past it in both forms.
    GetToken();
    if (m_token == tokComma) {
        Expect(tokCall);
        test = m_tokenValue;
        if (!HasSignature(FunctionAt(test), vntInt, vntPoint))
            FailAt(kBadPlotFunction, -1);
        GetToken();
    }
    GetToken();
    // The last argument fills the node's value type field, which here holds the test function's
    // index, or -1 without a test, and not a type.
    return MakeNode(nullptr, nullptr, tokCreateTrans, transformation, test);
}

// Called with the word as the current token, from a statement or as the value assigned to a tool
// variable. Both callers raise m_execCount themselves.
CParser::NodePtr CParser::ParseCreateTool()
{
    GetToken(); // the opening parenthesis
    Expect(tokCall);
    const int function = m_tokenValue;
    const CNode* definition = FunctionAt(function);
    GetToken(); // the comma
    // The function's result type serves only as the list hint; without a definition the list is
    // read with no hint.
    NodePtr stages = ParseList(definition != nullptr ? definition->m_valueType : kNoHint);
    GetToken(); // the token after the closing parenthesis, which is not tested
    return MakeNode(nullptr, std::move(stages), tokCreateTool, function);
}
