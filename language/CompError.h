#pragma once
// Compile errors: raised by the lexer and the parser as exception objects,
// caught at the compile entries, which call Report. A report shows its text in
// a message box with the exclamation icon, keeps it as LastErrorText and sets
// the parser's error flag.
#include "platform/CString.h"

class CParser;

class CompError {
public:
    // messageId: the string-table text; token: the token current when the
    // error was found (for the lexer's errors the previous token).
    CompError(CParser* parser, int messageId, int token) : m_parser(parser), m_messageId(messageId), m_token(token) {}
    CompError(const CompError&) = default;
    CompError& operator=(const CompError&) = default;
    virtual ~CompError() = default;

    // The message, then string 1071 with the token's name, the parser's last
    // name and the 25 characters after the error position.
    virtual void Report();

    CParser* m_parser;
    int m_messageId;
    int m_token;
    CString m_text;

protected:
    // The 25 characters after the error position (which the parser records).
    CString ReadAhead() const;
    void Show();
};

// A token that the grammar requires is missing: m_messageId holds the code of
// the token expected.
class CompErrorRequest : public CompError {
public:
    using CompError::CompError;

    // String 1088 with the names of the expected and the current token, the
    // last name and the 25 characters after the error position.
    void Report() override;
};
