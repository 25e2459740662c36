/*
 * Finds one-line templates by their first word and fills their numbered placeholders with
 * arguments. Each search rewinds the file first, so once Open has succeeded the templates can be
 * asked for in any order.
 */
#include "dialogs/FunBuilder.h"

#include "core/KeyedBlocks.h"
#include "core/TextScan.h"
#include "core/TextSearch.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"

namespace {

constexpr int kShortestTemplateLine = 4;

} // namespace

FunBuilder::~FunBuilder() { m_file.Close(); }

bool FunBuilder::Open(const CString& name) { return OpenPreferencesFile(m_file, name, false); }

bool FunBuilder::FindTemplate(const CString& name, CString& out)
{
    m_file.SeekToBegin();
    CString line;
    // A blank line stops the search just as the end of the file does, so a template below one is
    // not found.
    while (m_file.IsOpen() && m_file.ReadString(line) && line.GetLength() >= kShortestTemplateLine) {
        int pos = 0;
        CString title;
        if (!NextAlnumWord(line, pos, title) || title != name)
            continue;
        // The title ends at pos, or one character before it when a
        // separator ended the word.
        const int end = line.Find(title) + title.GetLength();
        out = line.Mid(end);
        m_text = out;
        return true;
    }
    MessageBoxFormat(kTemplateTitleMissing, name);
    return false;
}

bool FunBuilder::Fill(const CString& name, const CStringArray& arguments, CString& out)
{
    if (!FindTemplate(name, out))
        return false;
    FillNumberedPlaceholders(out, arguments);
    return true;
}
