// The grammar of the construction language, read by recursive descent: the
// compile entries, the program's definitions and declarations, and the
// function bodies.
//
// Every parse routine reads the first token of its construct itself and
// leaves the token after the construct as the current one. Partial trees are
// held by unique pointers, so a compile error thrown anywhere frees them.
#include "language/CompError.h"
#include "language/LanguageTables.h"
#include "language/Parser.h"
#include "language/ParserSupport.h"
#include "language/TokenCodes.h"
#include "platform/StringIds.h"

using namespace parsing;

namespace {

// Turns a failed Add, reported as a negative index, into the exception that both compile entries
// catch.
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

// Rebuilds the container from all elements but the last; an empty one stays empty. Dropped
// pointers are not deleted, which is left to the caller.
template <class V>
void DropLast(V& v)
{
    V kept;
    for (int i = 0; i + 1 < v.GetCount(); ++i)
        kept.Add(v[i]);
    v = kept;
}

} // namespace

void CParser::Fail(int messageId) { throw CompError(this, messageId, m_token); }

void CParser::FailAt(int messageId, int token) { throw CompError(this, messageId, token); }

// The missing semicolon belongs after the previous token, so the error position is moved back
// there before the exception is raised.
void CParser::FailMissingSemicolon()
{
    m_errorAt = m_previousTokenEnd;
    m_errorFrom = m_previousTokenBegin;
    m_errorTo = m_previousTokenEnd;
    Fail(kExpectedSemicolon);
}

// Reads the next token and demands that it has this code. On return it is the current token, so
// callers can use what it left behind, such as m_lastName after tokNewName.
void CParser::Expect(int code)
{
    GetToken();
    if (m_token != code)
        throw CompErrorRequest(this, code, m_token);
}

const CNode* CParser::FunctionAt(int index) const { return m_tables->m_nodes.GetAt(index); }

// Looks the type up in the table that the code selects, and gives -1 for any other code. The index
// is not checked, so it must come from that same table.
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

// Clears the program tables and the scanning state. Parameters, locals and the nesting depth are
// not touched, so both compile entries reset those themselves.
void CParser::Reset()
{
    m_tables->Clear();
    m_error = 0;
    m_token = 0;
    m_tokenBegin = 0;
    m_previousTokenBegin = 0;
    m_previousTokenEnd = 0;
    m_errorAt = -1;
    m_errorFrom = -1;
    m_errorTo = -1;
    m_parenDepth = 0;
    m_statementDepth = kNoStatement;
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
    // Text without any definition parses without an error but leaves no nodes, and so counts as a
    // failure.
    return !m_error && m_nodeCount > 0;
}

// The caller owns the returned tree; null means failure. Reset also empties the program tables, so
// definitions held there do not survive this call, unless attaching the text has already failed.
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
        // ParseList stops at the first token it cannot use, so anything but the end here is
        // left-over text.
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
    // Each round begins with a type and a new name. The definition leaves its closing brace or
    // semicolon as the current token, and the GetToken at the end of the round steps past it.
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

// The token after the name decides: a left parenthesis begins a function, an equals sign a global
// variable with its initial value.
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
    // In "double a = 1, b = 2;" the loop runs twice with the same type, giving two assignment
    // trees, two statement entries and two offset pairs.
    for (;;) {
        // Each declaration is a top-level statement of its own.
        const StatementScope statement(*this, m_parenDepth);
        const int variable = m_tables->m_variables.FindOrAdd(m_lastName);
        if (variable < 0)
            throw std::bad_alloc();
        m_tables->m_variables[variable].m_value.SetType(type);
        NodePtr target = MakeNode(nullptr, nullptr, tokGlobal, variable, type);
        NodePtr value = ParseExpression();
        NodePtr declaration = MakeNode(std::move(target), std::move(value), tokAssign, 0, type);
        // The unique pointer lets go only after Add has succeeded, so a failed Add still frees the
        // tree.
        const int root = m_tables->m_nodes.Add(declaration.get());
        if (root < 0)
            throw std::bad_alloc();
        declaration.release();
        AddOrThrow(m_tables->m_statements, root);
        AddPair(m_tables->m_declOffsets, m_declStart, m_stream->Tell());
        if (m_token != tokComma)
            break;
        // The next declaration's text begins after the comma, so each offset pair covers one
        // variable.
        m_declStart = m_stream->Tell();
        Expect(tokNewName);
        Expect(tokAssign);
    }
    if (m_token != tokSemicolon)
        FailMissingSemicolon();
}

void CParser::ParseBlock(int resultType)
{
    if (!((resultType >= vntInt && resultType <= kTypeVoid) || resultType == vntList))
        Fail(kBadFunctionText);
    CFunNode* definition = NewFunNode(resultType, m_lastName);
    if (definition == nullptr)
        throw std::bad_alloc();
    // The definition is listed before its parameters and body are parsed, so its index is already
    // fixed while the body is read.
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
        // This relies on the definition still being the last entry of both lists. It leaves them
        // before it is deleted, so neither refers to a freed node when the error is raised.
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
    // A function without parameters gets 1 here, because ParseParameter adds one unnamed entry for
    // it.
    definition->m_paramCount = m_params.GetCount();
    Expect(tokLeftBrace);
    NodePtr body = ParseFunctionBody(resultType);
    if (!body)
        discard(kBadFunctionBody);
    definition->m_right = body.release();
    // The locals were already cleared by ParseFunctionBody.
    m_params.RemoveAll();
}

CParser::NodePtr CParser::ParseParameters() { return ParseCommaChain(&CParser::ParseParameter, tokParam); }

// Adds the parameter to m_params and returns a leaf with its index there. Either way the token
// after the parameter is current on return: a right parenthesis is not read past, and after a
// named parameter the next token is fetched.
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
    // The counters cover one function only, so they start again before its statements are parsed.
    m_execCount = 0;
    m_declCount = 0;
    m_returnCount = 0;
    NodePtr body = ParseStatements(resultType);
    if (m_token != tokRightBrace)
        Fail(kExpectedRightBrace);
    if (m_execCount == 0)
        Fail(kNoExecutableStatement);
    // The result type is not consulted, so a void function without a counted return is refused
    // too.
    if (m_returnCount == 0)
        Fail(kNoReturn);
    m_locals.RemoveAll();
    return body;
}
