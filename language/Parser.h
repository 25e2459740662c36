#pragma once
// The parser of the construction language, with its two lexers.
//
// GetToken is the parser's lexer: it skips white space, comments and '#'
// lines and raises compile errors. NextToken is the scanning lexer of the
// editor's colouring, the drawing-statement scan and the formula parameters:
// it raises nothing, returns comments, directives and other white space as
// tokens of their own and records where each name, literal, directive and
// comment starts and ends (byte offsets into the text).
//
// The parser is recursive descent over GetToken and checks static types as
// it goes; it fills the program's tables (one tree per function definition and
// per global declaration). A name is known as a variable or function only
// after its declaration or definition has been read.
#include <climits>
#include <memory>
#include <vector>

#include "core/NamedVar.h"
#include "core/Vnt.h"
#include "language/Node.h"
#include "language/ProgramTables.h"
#include "language/SourceStream.h"
#include "platform/CString.h"

// One token the scanning lexer read: its code, where it starts and ends in
// the text, and for names and literals their text.
struct LexedToken {
    int code = 0;
    int start = 0;
    int end = 0;
    CString text;
};

class CParser {
public:
    // The deepest nesting of expressions, factors and statements the parser
    // follows; deeper text fails with message kNestingTooDeep.
    static constexpr int kMaxNesting = 1000;
    // m_statementDepth while no statement is being read.
    static constexpr int kNoStatement = INT_MIN;

    CParser(CProgramTables* tables, const CString* text, const CString* joinedText);
    CParser(const CParser&) = delete;
    CParser& operator=(const CParser&) = delete;
    ~CParser();

    // Lexer.
    // The input stream over a copy of text; false (with a message) when it
    // cannot be made.
    bool AttachSource(const CString& text);
    void CloseSource();
    int GetToken();
    int NextToken();
    // The token code of a name, m_tokenValue set (and m_calleeType for a
    // user function).
    int ClassifyName(const CString& name);
    CString GetLastName() const { return m_lastName; }
    // Reads text with GetToken and gives the code, value and last name of
    // token n (from 0; the end counts as a token): returns n, or -1 when the
    // text ends before or cannot be read. The tables stay as they were.
    int GetTokenAt(const CString& text, int n, int& code, int& value, CString& name);
    // The stream position after the first token past from whose name is
    // name (names, variables, functions, words, constants, built-ins, kinds);
    // -1 when none, when from is negative or the text cannot be read. The
    // tables stay as they were.
    int FindNameOffset(const CString& name, int from, const CString& text);
    // Reads text with the scanning lexer: every token before the end, at
    // most limit of them. False when the text cannot be read. The tables stay
    // as they were.
    bool ListTokens(const CString& text, std::vector<LexedToken>& out, int limit = 4096);
    // The index of m_lastName among the parameters, appended when absent.
    int FindParameter();
    // m_errorOffset := the error's position (the stream position, or for a
    // missing ';' the end of the token it should follow), and
    // m_errorTokenStart, m_errorTokenEnd := the token the error is about;
    // out := up to 25 characters of the text after the position, up to the
    // end of its line (the next line that is not blank when the rest of its
    // own is), so the report shows one line of the text.
    void ReadAhead(CString& out);

    // Parser.
    // Empties the tables (their trees deleted), clears the error flag and the
    // token.
    void Reset();
    // Compiles a whole program into the tables. True when no error was
    // reported and at least one root was made.
    bool CompileProgram(const CString& text);
    // Compiles a comma-separated expression list; the tree belongs to the
    // caller. Null after a reported error.
    CNode* CompileExpression(const CString& text);
    // Whether the joined text draws: plot, CreateTrans, or a call of Clone or
    // Create. When it does, a drawing is opened first if none is open (through
    // the new-drawing hook). The tables stay as they were. Always true.
    bool ScanForDrawingStatements(bool& found);

    CProgramTables* m_tables;
    const CString* m_text;
    const CString* m_joinedText;
    char m_error = 0;
    int m_token = 0;
    int m_tokenValue = 0;
    int m_calleeType = 0;
    CString m_lastName;
    std::unique_ptr<CSourceStream> m_stream;
    int m_nodeCount = 0;
    int m_declStart = 0;
    int m_execCount = 0;
    int m_declCount = 0;
    int m_returnCount = 0;
    int m_errorOffset = 0;
    int m_tokenStart = 0;
    int m_tokenEnd = 0;
    // Where the current token and the one before it begin, and where that
    // one ended (GetToken).
    int m_tokenBegin = 0;
    int m_previousTokenBegin = 0;
    int m_previousTokenEnd = 0;
    // The position an error names when it is not the stream position; -1
    // for the stream position.
    int m_errorAt = -1;
    // The token the error is about, when it is not the current one (from the
    // start of the current token to the stream position); -1 for that.
    int m_errorFrom = -1;
    int m_errorTo = -1;
    // The token the last reported error is about, set with m_errorOffset.
    int m_errorTokenStart = 0;
    int m_errorTokenEnd = 0;
    // '(' read less ')' read since the reset (GetToken).
    int m_parenDepth = 0;
    // m_parenDepth when the statement being read began; kNoStatement outside
    // statements (and while an if or while reads its condition).
    int m_statementDepth = kNoStatement;
    CNamedVarVec<CVnt> m_locals;
    CNamedVarVec<CVnt> m_params;

private:
    using NodePtr = std::unique_ptr<CNode>;
    class NestingGuard;
    class StatementScope;
    class TablesAside;
    // Runs scan over text with the lexer's tables set aside: its answer, -1
    // when the text does not read (a compile error, no memory).
    template <class Scan>
    int ScanAside(const CString& text, Scan&& scan);

    // Lexer parts shared by both lexers.
    int SetToken(int code, int value = 0);
    bool Follows(int c);
    // c, just read, is the end of the text: kEnd or a NUL byte.
    bool EndsText(int c);
    // The operators and brackets both lexers read alike; -1 for any other
    // character.
    int ReadOperator(int c);
    void ReadName(int first);
    int ReadNumber(int first);
    int ReadString();
    void SkipDirective();
    bool SkipBlockComment();
    // After a '/': tokComment for a comment skipped, -1 for a block comment
    // the text ends in, tokDivide (the character after it put back) otherwise.
    int ReadAfterSlash();
    void SkipLineComment();
    // Reads a token and raises the request error for code when it is another.
    void Expect(int code);
    [[noreturn]] void Fail(int messageId);
    [[noreturn]] void FailAt(int messageId, int token);
    // A statement or declaration not ended by ';' (875), reported just
    // after its last token, where the ';' belongs, not at the token after it
    // (which may stand lines further on); the error is about that last token.
    [[noreturn]] void FailMissingSemicolon();
    // A name right after an operand that a name may not follow without an
    // operator (817); its first letter has just been read. At the level of
    // the statement being read, a name that begins a statement means that
    // the statement's ';' is missing, and that is reported instead.
    [[noreturn]] void FailMissingOperator();
    // Whether a name of code (as ClassifyName gave it) that ends at offset
    // end can begin a statement: a reserved word, a built-in, a void user
    // function, or a variable that '=' follows.
    bool NameBeginsStatement(int code, int end) const;

    int ParseProgram();
    void ParseFunctionDefinition(int type);
    void ParseDeclarations(int type);
    void ParseBlock(int resultType);
    NodePtr ParseParameters();
    NodePtr ParseParameter();
    NodePtr ParseFunctionBody(int resultType);
    NodePtr ParseStatements(int resultType);
    NodePtr ParseStatement(int resultType);
    NodePtr ParseAssignment();
    NodePtr ParseLocalDeclaration(int type);
    NodePtr ParseConditional(int resultType, int code);
    NodePtr ParseKeywordStatement(int code);
    NodePtr ParsePlot();
    NodePtr ParseCreateTrans();
    NodePtr ParseCreateTool();
    NodePtr ParseList(int hint);
    // Elements read by element, separated by commas, chained under hint.
    NodePtr ParseCommaChain(NodePtr (CParser::*element)(), int hint);
    NodePtr ParseExpression();
    NodePtr ParseTerm();
    NodePtr ParsePower();
    NodePtr ParseFactor();
    // GetLastObject, BuildList and SetMatrixInit inside an expression.
    NodePtr ParseWordFactor();
    NodePtr ParseCall();
    NodePtr ParseBuiltinCall();
    // The definition node of the user function whose node index is index.
    const CNode* FunctionAt(int index) const;
    int VariableType(int code, int index) const;

    int m_nesting = 0;
};

// The message of text nested deeper than CParser::kMaxNesting.
constexpr int kNestingTooDeep = 1025;

// While it lives, the parser fills scratch tables of its own, so that a scan
// or search leaves the program's compiled tables as they were.
class CParser::TablesAside {
public:
    explicit TablesAside(CParser& parser) : m_parser(parser), m_saved(parser.m_tables) { parser.m_tables = &m_scratch; }
    TablesAside(const TablesAside&) = delete;
    TablesAside& operator=(const TablesAside&) = delete;
    ~TablesAside() { m_parser.m_tables = m_saved; }

private:
    CParser& m_parser;
    CProgramTables* m_saved;
    CProgramTables m_scratch;
};
