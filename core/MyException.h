#pragma once
// The exception of the system's own code: failed constructions, tool stages
// and document reading throw it with the string-table id of the message.
#include "platform/CString.h"
#include "platform/Types.h"

class CMyException {
public:
    // The string-table text of id; empty for id 0.
    explicit CMyException(int id);
    // The text of id (nothing for 0), the separator, then the three texts on
    // lines of their own.
    CMyException(int id, const CString& text1, const CString& text2, const CString& text3);
    CMyException(const CMyException& other) = default;
    CMyException& operator=(const CMyException& other) = default;
    virtual ~CMyException() = default;

    // Shows the message with the stop icon and OK; returns when closed.
    virtual void Report();

    int GetCode() const { return m_code; }
    const CString& GetMessage() const { return m_message; }

private:
    int m_code = 0;
    CString m_message;
};
