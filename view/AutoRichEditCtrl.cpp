/*
 * Carries text between a Qt text editor and the program's own strings and rich-text runs. Loading
 * turns file bytes into a CRichText, through the RTF reader or as one plain run, and
 * InsertRichText puts it at the cursor; saving walks the document back into runs for the RTF
 * writer, or takes the plain text alone. The helpers at the top convert formats and line breaks
 * both ways: a break is one '\n' in the editor and "\r\n" in the program. StreamInFile, LoadFile
 * and SaveFile show their own message before they return false.
 */
#include "view/AutoRichEditCtrl.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "core/FilePaths.h"
#include "core/RtfReader.h"
#include "core/RtfText.h"
#include "core/RtfWriter.h"
#include "core/WholeFiles.h"
#include "platform/Archive.h"
#include "platform/FileBytes.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"
#include "view/FileDialogs.h"

namespace {

// The face-name field of a character format holds 31 characters.
constexpr int kRichFaceLength = 31;

// An empty face and a size of 0 are left unset, so that the inserted text takes the document's
// font for them.
QTextCharFormat ToQtFormat(const CRichCharFormat& f)
{
    QTextCharFormat q;
    if (!f.m_face.IsEmpty())
        q.setFontFamilies(QStringList{f.m_face.ToQString()});
    // A twip is a twentieth of a point: 240 twips give 12 points.
    if (f.m_twips > 0)
        q.setFontPointSize(f.m_twips / 20.0);
    q.setFontWeight(f.m_bold ? QFont::Bold : QFont::Normal);
    q.setFontItalic(f.m_italic);
    q.setFontUnderline(f.m_underline);
    q.setFontStrikeOut(f.m_strike);
    if (f.m_autoColour)
        q.clearForeground();
    else
        q.setForeground(QColor(GetRValue(f.m_colour), GetGValue(f.m_colour), GetBValue(f.m_colour)));
    return q;
}

CRichCharFormat FromQtFormat(const QTextCharFormat& q)
{
    CRichCharFormat f;
    const QStringList families = q.fontFamilies().toStringList();
    if (!families.isEmpty())
        f.m_face = CString::FromQString(families.front());
    // The half rounds to the nearest twip. A format without a point size reads as 0 and ends as 0
    // twips, which ToQtFormat leaves unset again.
    f.m_twips = static_cast<int>(q.fontPointSize() * 20.0 + 0.5);
    // Weights are reduced to two: bold and heavier count as bold, a demi-bold does not.
    f.m_bold = q.fontWeight() >= QFont::Bold;
    f.m_italic = q.fontItalic();
    f.m_underline = q.fontUnderline();
    f.m_strike = q.fontStrikeOut();
    if (q.hasProperty(QTextFormat::ForegroundBrush) && q.foreground().style() != Qt::NoBrush) {
        const QColor c = q.foreground().color();
        f.m_autoColour = false;
        f.m_colour = RGB(c.red(), c.green(), c.blue());
    }
    return f;
}

// One byte per UTF-16 unit, so that a text offset and an editor position
// differ only by the line breaks.
std::string ToProgramBytes(const QString& text)
{
    std::string out;
    out.reserve(static_cast<size_t>(text.size()) + static_cast<size_t>(text.count('\n')));
    for (QChar c : text) {
        if (c == '\n') {
            out += "\r\n";
        } else if (c.isSurrogate()) {
            out += '?';
        } else {
            out += static_cast<char>(UnicodeToCp1253(c.unicode()));
        }
    }
    return out;
}

QString FromProgramText(const CString& text)
{
    std::string bytes = text.Bytes();
    std::string lines;
    lines.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        // The '\r' of a pair is dropped and its '\n' kept, while a lone '\r' becomes a break of
        // its own: "a\r\nb\rc" gives "a\nb\nc".
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue;
        lines += bytes[i] == '\r' ? '\n' : bytes[i];
    }
    return CString::FromBytes(lines).ToQString();
}

} // namespace

// Pasted or dropped text comes in without its formatting; InsertRichText still sets formats
// through the cursor.
CAutoRichEditCtrl::CAutoRichEditCtrl(QWidget* parent) : QTextEdit(parent) { setAcceptRichText(false); }

void CAutoRichEditCtrl::ResetTextFormat()
{
    setUpdatesEnabled(false);
    clear();
    moveCursor(QTextCursor::Start);
    // Starting from the current format keeps its other properties; only weight and colour are set.
    QTextCharFormat format = currentCharFormat();
    format.setFontWeight(QFont::Normal);
    format.setForeground(Qt::black);
    setCurrentCharFormat(format);
    setUpdatesEnabled(true);
}

bool CAutoRichEditCtrl::StreamInFile(CFile& file, bool rtf)
{
    std::string bytes;
    const std::uint64_t length = file.GetLength();
    // Tested before the buffer is sized, so a file that is too long costs no memory.
    if (length > static_cast<std::uint64_t>(kMaxTextFileBytes)) {
        MessageBoxFormat(kUnreadableTextFileText, file.GetFilePath());
        return false;
    }
    bytes.resize(static_cast<size_t>(length));
    // The second resize cuts the buffer to the bytes really read.
    bytes.resize(file.Read(bytes.data(), static_cast<UINT>(bytes.size())));
    CRichText text;
    // A file asked for as RTF that does not look like RTF is read as plain text.
    if (rtf && LooksLikeRtf(bytes)) {
        if (ReadRtf(bytes, text) != RtfStatus::Ok) {
            MessageBoxFormat(kUnreadableTextFileText, file.GetFilePath());
            return false;
        }
    } else {
        // A zero byte is no part of a text: the file is of another kind.
        if (bytes.find('\0') != std::string::npos) {
            MessageBoxFormat(kUnreadableTextFileText, file.GetFilePath());
            return false;
        }
        text.Append(CString::FromBytes(bytes), FromQtFormat(currentCharFormat()));
    }
    setUpdatesEnabled(false);
    // All refusals lie above this line, which is why a refused file leaves the text unchanged.
    InsertRichText(text);
    document()->setModified(true);
    moveCursor(QTextCursor::Start);
    setUpdatesEnabled(true);
    return true;
}

bool CAutoRichEditCtrl::LoadFile(const CString& path)
{
    CFile file;
    if (!file.Open(path, CFile::modeRead)) {
        MessageBoxString(kFileNotFoundText);
        return false;
    }
    return StreamInFile(file, FileEnding(path) == "rtf");
}

bool CAutoRichEditCtrl::OpenWithDialog(CString& name, const CString& initialFolder)
{
    CString chosen;
    if (!RunOpenFileDialog(LoadResString(kTextAndRtfFilterText), initialFolder, chosen))
        return false;
    // Reset before loading, so that a plain text, which takes the current format, comes in black
    // and not bold.
    ResetTextFormat();
    LoadFile(chosen);
    name = GetFileNamePart(chosen);
    return true;
}

void CAutoRichEditCtrl::SaveAs(CString& path, CString& fileName, const CString& initialFolder)
{
    const CString name = path.IsEmpty() ? LoadResString(kUntitledText) : path;
    CString chosen;
    if (!RunSaveAsDialog(LoadResString(kRtfThenTextFilterText), CString("rtf"), name, initialFolder, chosen))
        return;
    path = chosen;
    fileName = GetFileNamePart(chosen);
    if (FileEnding(path) == "rtf")
        SaveFile(path, true);
    else if (FileEnding(path) == "txt")
        SaveFile(path, false);
    else
        MessageBoxString(kWrongExtensionText);
}

bool CAutoRichEditCtrl::SaveFile(const CString& path, bool rtf)
{
    // The contents are complete in memory before the file is touched.
    const std::string bytes = rtf ? WriteRtf(GetRichText()) : GetProgramText().Bytes();
    std::string error;
    if (!WriteFileBytes(path, std::vector<BYTE>(bytes.begin(), bytes.end()), error)) {
        MessageBoxFormat(kCannotOpenNamedFileText, path);
        return false;
    }
    return true;
}

// Merging changes the size alone and keeps face, weight and colour; with nothing selected it
// applies to what is typed next.
void CAutoRichEditCtrl::SetSelectionFontSize(int points)
{
    QTextCharFormat format;
    format.setFontPointSize(points);
    mergeCurrentCharFormat(format);
}

void CAutoRichEditCtrl::SetAllFont(const CString& face, int points)
{
    // Both merges below work on this selection; moving the caret to the end afterwards releases
    // it.
    selectAll();
    SetSelectionFontSize(points);
    char buffer[32];
    FormatToBuffer32(buffer, "%s", face.GetString());
    QTextCharFormat format;
    format.setFontFamilies(QStringList{CString::FromBytes(buffer).ToQString()});
    mergeCurrentCharFormat(format);
    moveCursor(QTextCursor::End);
}

CString CAutoRichEditCtrl::GetProgramText() const { return CString::FromBytes(ToProgramBytes(toPlainText())); }

void CAutoRichEditCtrl::SetProgramText(const CString& text)
{
    // A cursor of its own covers the whole document, so the user's selection does not limit what
    // is replaced.
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    cursor.insertText(FromProgramText(text), currentCharFormat());
}

CRichText CAutoRichEditCtrl::GetRichText() const
{
    CRichText text;
    const QTextDocument* doc = document();
    CRichCharFormat last;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        // The break goes before every block but the first, so the text does not end in an extra
        // one. It carries the format of the last fragment, or the default format while there has
        // been none.
        if (block != doc->begin())
            text.Append(CString("\r\n"), last);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            last = FromQtFormat(fragment.charFormat());
            text.Append(CString::FromBytes(ToProgramBytes(fragment.text())), last);
        }
    }
    return text;
}

void CAutoRichEditCtrl::InsertRichText(const CRichText& text)
{
    QTextCursor cursor = textCursor();
    // The edit block makes the removal and all the insertions one undo step.
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    for (const CRichRun& run : text.m_runs)
        cursor.insertText(FromProgramText(run.m_text), ToQtFormat(run.m_format));
    cursor.endEditBlock();
    setTextCursor(cursor);
}

int FormatToBuffer32(char* buf, const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    const int written = std::vsnprintf(buf, kRichFaceLength + 1, fmt, args);
    va_end(args);
    if (written < 0) {
        buf[0] = '\0';
        return 0;
    }
    // vsnprintf returns the length the uncut text would have: for 40 characters the buffer holds
    // 31 and a terminator, and 31 is returned.
    return written > kRichFaceLength ? kRichFaceLength : written;
}
