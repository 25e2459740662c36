#include "platform/Messages.h"

#include <map>
#include <string_view>

#include "platform/QtMessageSink.h"
#include "platform/StringTable.h"

extern const unsigned char kvlStringTableData[];
extern const std::size_t kvlStringTableSize;

namespace {

IMessageSink* g_sink = nullptr;

const std::map<UINT, CString>& StringTable()
{
    static const std::map<UINT, CString> table = ParseStringTable(
        std::string_view(reinterpret_cast<const char*>(kvlStringTableData), kvlStringTableSize));
    return table;
}

} // namespace

IMessageSink& GetMessageSink()
{
    return g_sink != nullptr ? *g_sink : DefaultMessageSink();
}

void SetMessageSink(IMessageSink* sink)
{
    g_sink = sink;
}

int RecordingMessageSink::Show(const CString& text, UINT style)
{
    messages.push_back({text, style});
    if (answers.empty())
        return IDOK;
    const int answer = answers.front();
    answers.erase(answers.begin());
    return answer;
}

const CString& RecordingMessageSink::LastText() const
{
    static const CString none;
    return messages.empty() ? none : messages.back().text;
}

CString LoadResString(UINT id)
{
    const auto& table = StringTable();
    const auto it = table.find(id);
    return it != table.end() ? it->second : CString();
}

int ShowMessage(const CString& text, UINT style)
{
    return GetMessageSink().Show(text, style);
}

void MessageBoxString(UINT id)
{
    ShowMessage(LoadResString(id), MB_OK | MB_ICONEXCLAMATION);
}

void MessageBoxFormat(UINT id, const CString& text)
{
    ShowMessage(FormatWithStrings(LoadResString(id), {text.GetString()}), MB_OK | MB_ICONEXCLAMATION);
}

void MessageBoxFormat3(UINT id, const char* a, const char* b, const char* c)
{
    ShowMessage(FormatWithStrings(LoadResString(id), {a, b, c}), MB_OK | MB_ICONEXCLAMATION);
}

void ErrorOutOfMemory(UINT id)
{
    ShowMessage(LoadResString(934) + LoadResString(id), MB_OK | MB_ICONSTOP);
}

void MessageBeep(UINT type)
{
    GetMessageSink().Beep(type);
}
