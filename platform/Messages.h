#pragma once
// Messages to the user. Everything goes through one sink: on screen a real
// message box; in tests a recording sink, so tests can assert on the exact text.
#include <vector>

#include "platform/CString.h"
#include "platform/Types.h"

// Message box styles and answers.
constexpr UINT MB_OK = 0x00;
constexpr UINT MB_OKCANCEL = 0x01;
constexpr UINT MB_YESNOCANCEL = 0x03;
constexpr UINT MB_YESNO = 0x04;
constexpr UINT MB_ICONSTOP = 0x10;
constexpr UINT MB_ICONQUESTION = 0x20;
constexpr UINT MB_ICONEXCLAMATION = 0x30;
constexpr UINT MB_ICONINFORMATION = 0x40;
constexpr UINT MB_ICONMASK = 0xF0;
constexpr UINT MB_TYPEMASK = 0x0F;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

class IMessageSink {
public:
    virtual ~IMessageSink() = default;
    // Shows text with the style's icon and buttons; returns the answer.
    virtual int Show(const CString& text, UINT style) = 0;
    virtual void Beep(UINT type) = 0;
};

// The sink in force; never null (a default sink shows real message boxes).
IMessageSink& GetMessageSink();
// Installs sink (not owned); null restores the default.
void SetMessageSink(IMessageSink* sink);

// Records what would have been shown and answers with a preset value.
class RecordingMessageSink : public IMessageSink {
public:
    struct Record {
        CString text;
        UINT style;
    };
    int Show(const CString& text, UINT style) override;
    void Beep(UINT type) override { beeps.push_back(type); }
    void Clear() { messages.clear(); beeps.clear(); answers.clear(); }
    const CString& LastText() const;

    std::vector<Record> messages;
    std::vector<UINT> beeps;
    std::vector<int> answers; // used in order; IDOK once they run out
};

// The string-table text of id; empty when the table has no such entry.
CString LoadResString(UINT id);

int ShowMessage(const CString& text, UINT style = MB_OK | MB_ICONEXCLAMATION);
// The string-table text of id, with the exclamation icon.
void MessageBoxString(UINT id);
// The string-table text of id formatted with one string argument.
void MessageBoxFormat(UINT id, const CString& text);
// The string-table text of id formatted with three string arguments.
void MessageBoxFormat3(UINT id, const char* a, const char* b, const char* c);
// Text 934 followed directly by the text of id, with the stop icon.
void ErrorOutOfMemory(UINT id);
void MessageBeep(UINT type);
