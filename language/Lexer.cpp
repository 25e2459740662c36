// The two lexers of the parser and the searches built on the parser's lexer.
#include <charconv>
#include <climits>
#include <cmath>
#include <new>
#include <string>

#include "kinds/KindRegistry.h"
#include "language/BuiltinTable.h"
#include "language/CompError.h"
#include "language/LanguageTables.h"
#include "language/Parser.h"
#include "language/ParserSupport.h"
#include "language/TokenCodes.h"
#include "platform/Messages.h"

namespace {

// The most characters of source text that ReadAhead quotes in an error report.
constexpr int kReadAheadLength = 25;

constexpr int kEnd = CSourceStream::kEnd;

// Plain ASCII ranges, independent of the locale: accented letters are not part of a name.
bool IsLetter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(int c) { return c >= '0' && c <= '9'; }
bool IsNameChar(int c) { return IsLetter(c) || IsDigit(c) || c == '_'; }
bool IsWhiteSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The codes whose token is a name of some table, or a new name.
bool IsNameToken(int code)
{
    // For these codes m_lastName holds the name just read. After an operator it still holds an
    // earlier one, and after a string the text of the literal.
    switch (code) {
    case tokNewName:
    case tokGlobal:
    case tokCall:
    case tokParam:
    case tokMath:
    case tokReserved:
    case tokConstant:
    case tokLocal:
    case tokBuiltin:
    case tokKindName:
        return true;
    default:
        return false;
    }
}

// The longest leading part of digits and dots that reads as a double: up to
// the second dot; nothing readable gives 0.
double RealValue(const std::string& literal)
{
    // For "1.2.3" the second dot is at index 3, so only "1.2" is read.
    const size_t first = literal.find('.');
    const size_t second = first == std::string::npos ? std::string::npos : literal.find('.', first + 1);
    const size_t length = second == std::string::npos ? literal.size() : second;
    double value = 0.0;
    const auto [end, ec] = std::from_chars(literal.data(), literal.data() + length, value);
    (void)end;
    // from_chars leaves value unchanged here, so the result is chosen by hand. A nonzero digit
    // before the dot means too large, as with 400 nines and ".0"; otherwise, as with "0." and 400
    // zeros before a 1, the number is too small and gives 0.
    if (ec == std::errc::result_out_of_range) {
        // Digits only: too large or too small a number.
        const bool large = literal.find_first_of("123456789") < first;
        return large ? HUGE_VAL : 0.0;
    }
    return ec == std::errc() ? value : 0.0;
}

// A decimal integer; beyond the int range the largest int.
int IntegerValue(const std::string& literal)
{
    // from_chars does not store a value that overflows, so 2147483648 would read as 0 without the
    // test below.
    int value = 0;
    const auto [end, ec] = std::from_chars(literal.data(), literal.data() + literal.size(), value);
    (void)end;
    return ec == std::errc::result_out_of_range ? INT_MAX : value;
}

} // namespace

CParser::CParser(CProgramTables* tables, const CString* text, const CString* joinedText)
    : m_tables(tables), m_text(text), m_joinedText(joinedText)
{
}

CParser::~CParser() = default;

// Replaces the stream of any earlier source but leaves the token state alone; callers that need a
// fresh start call Reset as well. After a failure there is no stream, and both lexers then report
// tokEnd.
bool CParser::AttachSource(const CString& text)
{
    try {
        m_stream = std::make_unique<CSourceStream>(text);
    } catch (const std::bad_alloc&) {
        m_stream.reset();
        ShowMessage("Memory Error: could not allocate instream", MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

void CParser::CloseSource() { m_stream.reset(); }

// Both lexers record their tokens here. Until the next call m_token is therefore the previous
// token, which GetToken consults to find errors between neighbours.
int CParser::SetToken(int code, int value)
{
    m_token = code;
    m_tokenValue = value;
    return code;
}

// Consumes the next character only if it is c; otherwise it is put back, so "=5" reads as an
// assignment followed by 5.
bool CParser::Follows(int c)
{
    const int next = m_stream->Get();
    if (next == c)
        return true;
    m_stream->PutBack(next);
    return false;
}

bool CParser::EndsText(int c)
{
    if (c == 0) {
        // The text ends at a NUL byte, for every later read too.
        m_stream->PutBack(c);
        return true;
    }
    return c == kEnd;
}

// Gives -1 for a character that is no operator by itself. The characters on which the two lexers
// differ, and "/" with its comments, are handled by them beforehand; GetToken also takes ")"
// first, to count it.
int CParser::ReadOperator(int c)
{
    switch (c) {
    case '+': return tokPlus;
    case '-': return tokMinus;
    case '*': return tokTimes;
    case '^': return tokPower;
    case '%': return tokModulo;
    case '{': return tokLeftBrace;
    case '}': return tokRightBrace;
    case ')': return tokRightParen;
    case ',': return tokComma;
    case '=': return Follows('=') ? tokEqual : tokAssign;
    case '<': return Follows('=') ? tokLessEqual : tokLess;
    case '>': return Follows('=') ? tokGreaterEqual : tokGreater;
    default: return -1;
    }
}

// first is already consumed. The character that ends the name is put back, since it belongs to the
// next token.
void CParser::ReadName(int first)
{
    std::string name(1, static_cast<char>(first));
    int c = m_stream->Get();
    for (; IsNameChar(c); c = m_stream->Get())
        name += static_cast<char>(c);
    m_stream->PutBack(c);
    m_lastName = CString::FromBytes(name);
}

// Takes every digit and dot in a row as one literal, so "1.2.3" is a single token. A dot anywhere
// makes it real: "12" is an integer, "12." a real. The token value is the index in the number
// pool, not the number itself.
int CParser::ReadNumber(int first)
{
    std::string literal(1, static_cast<char>(first));
    int c = m_stream->Get();
    for (; IsDigit(c) || c == '.'; c = m_stream->Get())
        literal += static_cast<char>(c);
    m_stream->PutBack(c);
    m_lastName = CString::FromBytes(literal);
    if (literal.find('.') != std::string::npos)
        return SetToken(tokReal, m_tables->PoolNumber(CVnt(RealValue(literal))));
    return SetToken(tokInteger, m_tables->PoolNumber(CVnt(IntegerValue(literal))));
}

// There are no escape sequences: a backslash is an ordinary character and line breaks are kept.
// The quotes themselves are not part of the text.
int CParser::ReadString()
{
    std::string text;
    for (int c = m_stream->Get(); c != kEnd && c != '"'; c = m_stream->Get())
        text += static_cast<char>(c);
    m_lastName = CString::FromBytes(text);
    return SetToken(tokString, m_tables->PoolString(m_lastName));
}

// Stops after a ">" as well as at a line break, so what follows "#include <x>" on the same line is
// read as tokens again.
void CParser::SkipDirective()
{
    for (int c = m_stream->Get(); c != kEnd && c != '\n' && c != '\r' && c != '>'; c = m_stream->Get()) {
    }
}

bool CParser::SkipBlockComment()
{
    bool star = false;
    for (int c = m_stream->Get(); c != kEnd; c = m_stream->Get()) {
        if (star && c == '/')
            return true;
        star = c == '*';
    }
    return false;
}

// Gives tokDivide, tokComment, or -1 for a block comment without an end. It sets no token, so each
// lexer decides for itself what a comment or the missing end means.
int CParser::ReadAfterSlash()
{
    const int next = m_stream->Get();
    if (next == '*')
        return SkipBlockComment() ? tokComment : -1;
    if (next == '/') {
        SkipLineComment();
        return tokComment;
    }
    m_stream->PutBack(next);
    return tokDivide;
}

void CParser::SkipLineComment()
{
    for (int c = m_stream->Get(); c != kEnd && c != '\n' && c != '\r'; c = m_stream->Get()) {
    }
}

// The order of the look-ups is the order of precedence: a name found in an earlier table hides the
// same name in a later one. A parameter or local thus hides a program variable, but not a math
// function, reserved word or built-in.
int CParser::ClassifyName(const CString& name)
{
    int i = MathFunctionTable.IndexOf(name);
    if (i >= 0)
        return SetToken(tokMath, i);
    if ((i = KeywordTable.IndexOf(name)) >= 0)
        return SetToken(tokReserved, i);
    if ((i = BuiltinTable.IndexOf(name)) >= 0)
        return SetToken(tokBuiltin, i);
    if ((i = m_params.IndexOf(name)) >= 0)
        return SetToken(tokParam, i);
    if ((i = m_locals.IndexOf(name)) >= 0)
        return SetToken(tokLocal, i);
    for (int f = 0; f < m_tables->m_functions.GetCount(); ++f) {
        const int node = m_tables->m_functions[f];
        const auto* definition = dynamic_cast<const CFunNode*>(m_tables->m_nodes.GetAt(node));
        if (definition != nullptr && definition->m_name == name) {
            // NameBeginsStatement needs the result type to recognise void calls. The token value
            // is the node index of the function, not its place in m_functions.
            m_calleeType = definition->m_valueType;
            return SetToken(tokCall, node);
        }
    }
    if ((i = m_tables->m_variables.IndexOf(name)) >= 0)
        return SetToken(tokGlobal, i);
    if ((i = ConstantTable.IndexOf(name)) >= 0)
        return SetToken(tokConstant, i);
    if ((i = GetKindFromName(name)) >= 0)
        return SetToken(tokKindName, i);
    // No table has the name, hence the value -1; the caller finds the name in m_lastName.
    return SetToken(tokNewName, -1);
}

// The lexer for compiling: it skips comments and directives, counts parentheses and reports
// misplaced symbols through FailAt. NextToken is its lenient counterpart.
int CParser::GetToken()
{
    if (!m_stream)
        return SetToken(tokEnd);
    m_previousTokenBegin = m_tokenBegin;
    // Taken before blanks and comments are skipped, so it is the place directly behind the
    // previous token.
    m_previousTokenEnd = m_stream->Tell();
    // Another round follows a comment or directive. m_token is not touched by them, so the tests
    // on the previous token see through comments.
    for (;;) {
        int c = m_stream->Get();
        while (IsWhiteSpace(c))
            c = m_stream->Get();
        // Get has moved one past the character, hence the 1 taken off; at the end of the text no
        // character was read.
        m_tokenBegin = c == kEnd ? m_stream->Tell() : m_stream->Tell() - 1;
        if (EndsText(c))
            return SetToken(tokEnd);
        switch (c) {
        // A colon separates like a comma for the parser; only NextToken tells the two apart.
        case ':':
            return SetToken(tokComma);
        case '(':
            // Refuses a real literal used like a function, as in "2.5(x)".
            if (m_token == tokReal)
                FailAt(parsing::kUnexpectedLeftParen, m_token);
            ++m_parenDepth;
            return SetToken(tokLeftParen);
        case ')':
            --m_parenDepth;
            return SetToken(tokRightParen);
        case ';':
            if (m_token == tokLeftParen)
                FailAt(parsing::kUnexpectedLeftParen, m_token);
            return SetToken(tokSemicolon);
        case '!':
            if (Follows('='))
                return SetToken(tokNotEqual);
            FailAt(parsing::kBadSymbol, m_token);
        case '"':
            return ReadString();
        case '#':
            SkipDirective();
            continue;
        case '/': {
            const int read = ReadAfterSlash();
            if (read == tokDivide)
                return SetToken(tokDivide);
            if (read < 0) {
                // The error is about the comment's "/*".
                m_errorFrom = m_tokenBegin;
                m_errorTo = m_tokenBegin + 2;
                FailAt(parsing::kUnterminatedComment, m_token);
            }
            continue;
        }
        default:
            break;
        }
        // Comes after the switch, so the cases above have first say on the characters they handle.
        if (const int op = ReadOperator(c); op >= 0)
            return SetToken(op);
        if (IsDigit(c) || c == '.')
            return ReadNumber(c);
        if (IsLetter(c)) {
            // m_token is still the token before the name. A name directly after one of these four
            // lacks an operator, as in "2.5x" or "(a+b)c".
            if (m_token == tokReal || m_token == tokGlobal || m_token == tokMath || m_token == tokRightParen)
                FailMissingOperator();
            ReadName(c);
            return ClassifyName(m_lastName);
        }
        FailAt(parsing::kBadSymbol, m_token);
    }
}

// Reads for colouring and listing, so it also returns comments and directives and gives tokBadChar
// where GetToken would report an error. It does not maintain the parenthesis depth or
// m_tokenBegin.
int CParser::NextToken()
{
    if (!m_stream)
        return SetToken(tokEnd);
    int c = m_stream->Get();
    // Only spaces are skipped here; a tab or line break comes out as tokBadChar, which callers
    // have to pass over.
    while (c == ' ')
        c = m_stream->Get();
    const int start = m_stream->Tell() - 1;
    // Names, literals, directives and comments record where they lie.
    auto spanned = [this, start](int code) {
        m_tokenStart = start;
        // The argument was evaluated before this body runs, so the stream already stands behind
        // the token.
        m_tokenEnd = m_stream->Tell();
        return code;
    };
    if (EndsText(c))
        return SetToken(tokEnd);
    switch (c) {
    case ':':
        return SetToken(tokColon);
    case '(':
        return SetToken(tokLeftParen);
    case ';':
        return SetToken(tokSemicolon);
    case '!':
        return SetToken(Follows('=') ? tokNotEqual : tokBadChar);
    case '"':
        return spanned(ReadString());
    case '#':
        SkipDirective();
        return spanned(SetToken(tokDirective));
    case '/': {
        const int read = ReadAfterSlash();
        if (read == tokDivide)
            return SetToken(tokDivide);
        // A block comment the text ends in reads as a semicolon.
        return spanned(SetToken(read < 0 ? tokSemicolon : tokComment));
    }
    default:
        break;
    }
    if (const int op = ReadOperator(c); op >= 0)
        return SetToken(op);
    if (IsDigit(c) || c == '.')
        return spanned(ReadNumber(c));
    if (IsLetter(c)) {
        ReadName(c);
        return spanned(ClassifyName(m_lastName));
    }
    return SetToken(tokBadChar);
}

// Chooses between two reports when a name follows an operand. With b and c program variables, "a =
// b c = 3;" lacks a semicolon, because c is followed by "=", while "a = b c;" lacks an operator.
// Only the first letter of the name has been consumed; the rest is looked at without moving the
// stream.
void CParser::FailMissingOperator()
{
    // ClassifyName below overwrites the token, its value and the callee type, so all three are
    // saved first and put back for the operator error.
    const int operand = m_token;
    const int start = m_stream->Tell() - 1;
    int end = m_stream->Tell();
    while (IsNameChar(m_stream->At(end)))
        ++end;
    // The error is about the name, which the operator should come before.
    m_errorFrom = start;
    m_errorTo = end;
    // Inside parentheses opened within the statement no new statement can begin, so there only the
    // operator can be missing.
    if (m_statementDepth == m_parenDepth) {
        const CString name = m_stream->PeekAt(start, end - start);
        const int value = m_tokenValue;
        const int calleeType = m_calleeType;
        if (NameBeginsStatement(ClassifyName(name), end)) {
            // Reported as if the name had been read, as the token after the
            // statement.
            m_lastName = name;
            FailMissingSemicolon();
        }
        m_token = operand;
        m_tokenValue = value;
        m_calleeType = calleeType;
    }
    FailAt(parsing::kMissingOperator, operand);
}

// Relies on ClassifyName having just run, which sets m_calleeType for a call. end is the offset
// behind the name.
bool CParser::NameBeginsStatement(int code, int end) const
{
    switch (code) {
    case tokReserved:
    case tokBuiltin:
        return true;
    case tokCall:
        // A function with a result could be an operand; a void one can only stand as a statement.
        return m_calleeType == kTypeVoid;
    case tokGlobal:
    case tokLocal: {
        int at = end;
        while (IsWhiteSpace(m_stream->At(at)))
            ++at;
        // A single "=" makes the name the target of an assignment; "==" is a comparison and does
        // not start a statement.
        return m_stream->At(at) == '=' && m_stream->At(at + 1) != '=';
    }
    default:
        return false;
    }
}

// Fills the error positions and gives the source text shown with the report. A position that was
// set for the error wins; a negative one falls back to the current token and the stream's place.
void CParser::ReadAhead(CString& out)
{
    if (!m_stream) {
        m_errorOffset = 0;
        m_errorTokenStart = 0;
        m_errorTokenEnd = 0;
        out.Empty();
        return;
    }
    m_errorOffset = m_errorAt >= 0 ? m_errorAt : m_stream->Tell();
    m_errorTokenStart = m_errorFrom >= 0 ? m_errorFrom : m_tokenBegin;
    m_errorTokenEnd = m_errorTo >= 0 ? m_errorTo : m_stream->Tell();
    // The text ends with its line: a line break inside would put a fragment
    // of the next line on a line of its own in the report. When the rest of
    // the error's line is blank, the next line that is not is shown.
    const auto blankAt = [this](int at) {
        const CString next = m_stream->PeekAt(at, 1);
        return !next.IsEmpty() && IsWhiteSpace(static_cast<unsigned char>(next[0]));
    };
    int blankEnd = m_errorOffset;
    bool lineBreak = false;
    // Ends at the first character that is not blank, or at the end of the text, where PeekAt gives
    // an empty string.
    for (; blankAt(blankEnd); ++blankEnd) {
        const char c = m_stream->PeekAt(blankEnd, 1)[0];
        lineBreak = lineBreak || c == '\n' || c == '\r';
    }
    // Blanks are skipped only if a line break is among them. From the end of "a = b", with "c =
    // 3;" two lines below, the text is "c = 3;"; before "  + c" on the same line the blanks stay.
    const int from = lineBreak ? blankEnd : m_errorOffset;
    out = m_stream->PeekAt(from, kReadAheadLength);
    for (int i = 0; i < out.GetLength(); ++i)
        if (out[i] == '\r' || out[i] == '\n') {
            out = out.Left(i);
            break;
        }
}

// Runs scan over another text with the parser's own lexer. A compile error or a failed allocation
// gives -1, just as an unsuccessful search does, so callers cannot tell them apart. The guard is
// declared first and so lasts until the stream is closed.
template <class Scan>
int CParser::ScanAside(const CString& text, Scan&& scan)
{
    const TablesAside aside(*this);
    if (!AttachSource(text))
        return -1;
    Reset();
    int result = -1;
    try {
        result = scan();
    } catch (const CompError&) {
        result = -1;
    } catch (const std::bad_alloc&) {
        result = -1;
    }
    CloseSource();
    return result;
}

// Counts tokens from 0 and fills the outputs only when token n is reached. name is the last name
// or literal read: for "a + b" and n = 1 the code is tokPlus but name is "a".
int CParser::GetTokenAt(const CString& text, int n, int& code, int& value, CString& name)
{
    if (n < 0)
        return -1;
    return ScanAside(text, [&] {
        for (int i = 0;; ++i) {
            const int token = GetToken();
            // Tested before the end, so the tokEnd that follows the last token can be asked for
            // too.
            if (i == n) {
                code = token;
                value = m_tokenValue;
                name = m_lastName;
                return n;
            }
            if (token == tokEnd)
                return -1;
        }
    });
}

// Lists at most limit tokens, without the final tokEnd. False means that the source could not be
// attached or memory ran out; in the second case out keeps the tokens read so far.
bool CParser::ListTokens(const CString& text, std::vector<LexedToken>& out, int limit)
{
    out.clear();
    const TablesAside aside(*this);
    if (!AttachSource(text))
        return false;
    bool read = true;
    try {
        while (static_cast<int>(out.size()) < limit) {
            // NextToken records no span for operators, so the start is found here by skipping the
            // same spaces that it skips.
            int start = m_stream->Tell();
            while (start < text.GetLength() && text[start] == ' ')
                ++start;
            const int code = NextToken();
            if (code == tokEnd)
                break;
            LexedToken token;
            token.code = code;
            token.start = start;
            token.end = m_stream->Tell();
            // Only names and numbers get a text; for operators m_lastName would still hold an
            // earlier token's.
            if (IsLetter(static_cast<unsigned char>(text[start])) || IsDigit(static_cast<unsigned char>(text[start])) ||
                text[start] == '.')
                token.text = m_lastName;
            out.push_back(token);
        }
    } catch (const std::bad_alloc&) {
        read = false;
    }
    CloseSource();
    return read;
}

// Gives the offset just behind the name, not its start, and only one greater than from. In "ab +
// ab" the search for ab from 0 gives 2 and from 2 gives 7, so passing each result back in walks
// through the occurrences until -1.
int CParser::FindNameOffset(const CString& name, int from, const CString& text)
{
    if (from < 0)
        return -1;
    return ScanAside(text, [&] {
        for (int token = GetToken(); token != tokEnd; token = GetToken())
            if (IsNameToken(token) && m_stream->Tell() > from && m_lastName == name)
                return m_stream->Tell();
        return -1;
    });
}

// Gives the index of the last name read among the parameters, adding it if it is new; a repeated
// name gets the same index.
int CParser::FindParameter() { return m_params.FindOrAdd(m_lastName); }
