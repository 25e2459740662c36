/*
 * Colours the program text, sets selections in it and works out where a compile error lies. For a
 * colouring, a parser splits the text read from the editor into tokens, their offsets become line
 * positions, and the colours go into the layout of each line, not into the document's own formats.
 * Focus starts a timer while the colouring switch is on, and losing focus stops it. The switch,
 * the timer flag, the last length and the timer's text are globals shared by all views.
 * CreateWidget has to run first: without an editor the view's methods return early.
 */
#include "view/ScriptView.h"

#include <algorithm>

#include <QFocusEvent>
#include <QScrollBar>
#include <QTextLayout>
#include <QTextBlock>
#include <QTimer>

#include "language/LanguageTables.h"
#include "language/Parser.h"
#include "language/Program.h"
#include "language/TokenCodes.h"
#include "view/AutoRichEditCtrl.h"
#include "view/ScriptDoc.h"

int s_syntaxColouring = 1;
int ColourTimer = 0;
// The program text length at the last colouring by the timer. OnTimerTick compares against it, and
// all views share the one value.
int LastColouredLength = 0;
CString TimerText;

namespace {

// 720 twips: half an inch at 96 pixels an inch.
constexpr int kScriptMarginPixels = 48;
constexpr int kColourTimerId = 1;

// The control that tells its view about focus.
class CScriptEditor : public CAutoRichEditCtrl {
public:
    CScriptEditor(CScriptView* view, QWidget* parent) : CAutoRichEditCtrl(parent), m_view(view) {}
    // The control belongs to its parent window and may outlive the view; the view's destructor
    // calls this so that later focus events don't reach a dead view.
    void ForgetView() { m_view = nullptr; }

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        CAutoRichEditCtrl::focusInEvent(event);
        if (m_view != nullptr)
            m_view->OnSetFocus();
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        CAutoRichEditCtrl::focusOutEvent(event);
        if (m_view != nullptr)
            m_view->OnKillFocus();
    }

private:
    CScriptView* m_view;
};

QColor ToScriptQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// The colours laid over the lines as they are shown, all at once and then
// one layout pass: line by line the document would lay itself out again
// after each line.
void LayScriptColours(QTextDocument* doc, std::vector<QList<QTextLayout::FormatRange>>& lines)
{
    // i is the block number and the index into lines. Blocks beyond the vector get an empty list,
    // so passing an empty vector removes the colours from the whole text.
    int i = 0;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next(), ++i) {
        if (block.layout() != nullptr)
            block.layout()->setFormats(static_cast<size_t>(i) < lines.size() ? lines[static_cast<size_t>(i)]
                                                                             : QList<QTextLayout::FormatRange>());
    }
    doc->markContentsDirty(0, doc->characterCount());
}

QTextLayout::FormatRange ScriptColourRange(int start, int length, COLORREF colour)
{
    QTextLayout::FormatRange range;
    range.start = start;
    range.length = length;
    range.format.setForeground(ToScriptQColor(colour));
    return range;
}

} // namespace

// For any other token coloured becomes false, and ColourSyntax then skips it, leaving the black it
// has already laid over the line.
COLORREF TokenColour(int token, bool* coloured)
{
    *coloured = true;
    switch (token) {
    case tokMath:
    case tokReserved:
    case tokConstant:
    case tokBuiltin:
        return RGB(0, 0, 255);
    case tokKindName:
        return RGB(18, 176, 0);
    case tokString:
    case tokDirective:
        return RGB(255, 0, 255);
    case tokComment:
        return RGB(255, 0, 0);
    default:
        *coloured = false;
        return RGB(0, 0, 0);
    }
}

// In "a\r\nb" the b has offset 3; one '\n' lies before it, so its editor position is 2. An offset
// outside the text is not clamped here: a negative one comes back unchanged and one past the end
// may lie beyond the document, so callers limit the result.
int TextOffsetToEditorPosition(const CString& text, int offset)
{
    const std::string& bytes = text.Bytes();
    const size_t end = std::min(bytes.size(), offset < 0 ? size_t{0} : static_cast<size_t>(offset));
    int breaks = 0;
    for (size_t i = 0; i < end; ++i)
        breaks += bytes[i] == '\n' ? 1 : 0;
    return offset - breaks;
}

CScriptView::CScriptView() = default;

CScriptView::~CScriptView()
{
    if (IsTimerRunning())
        ColourTimer = 0;
    // When the parent window went first, the guarded pointer is null, the cast yields null and
    // there is nothing to tell.
    if (auto* editor = dynamic_cast<CScriptEditor*>(m_editor.data()))
        editor->ForgetView();
}

CAutoRichEditCtrl* CScriptView::CreateWidget(QWidget* parent)
{
    if (m_editor != nullptr)
        return m_editor.data();
    m_editor = new CScriptEditor(this, parent);
    m_editor->setLineWrapMode(QTextEdit::NoWrap);
    m_editor->document()->setDocumentMargin(kScriptMarginPixels);
    // As a child of the editor the timer is deleted with it, and both guarded pointers then read
    // null.
    m_timer = new QTimer(m_editor);
    m_timer->setInterval(kColouringIntervalMs);
    QObject::connect(m_timer, &QTimer::timeout, m_editor, [this] { OnTimerTick(); });
    return m_editor.data();
}

CScriptDoc* CScriptView::GetScriptDoc() const { return dynamic_cast<CScriptDoc*>(GetDocument()); }

void CScriptView::OnInitialUpdate()
{
    if (m_editor == nullptr)
        return;
    if (s_syntaxColouring != 0 && !m_editor->document()->isEmpty()) {
        const CString text = m_editor->GetProgramText();
        Recolour(text, text.GetLength());
    }
}

// Tokens that start at or after length are skipped and one that crosses it is cut there. The
// result is one list of ranges per line, handed to LayScriptColours in a single call at the end.
void CScriptView::ColourSyntax(const CString& text, int length)
{
    if (m_editor == nullptr)
        return;
    // A parser of its own with tables of its own: the colouring never
    // touches the tables of a program that may be running.
    CProgramTables tables;
    CParser parser(&tables, &text, &text);
    if (!parser.AttachSource(text))
        return;
    QTextDocument* doc = m_editor->document();
    // Every line black, then the tokens in their colours.
    std::vector<QList<QTextLayout::FormatRange>> lines;
    lines.reserve(static_cast<size_t>(doc->blockCount()));
    // Each block adds exactly one entry, which makes blockNumber() a valid index below. The black
    // range comes first in its list, so token colours added later lie on top of it.
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
        lines.push_back({ScriptColourRange(0, block.length(), RGB(0, 0, 0))});
    // Offsets grow token by token: the line breaks before each are counted
    // once, and the line that holds it is followed along.
    const std::string& bytes = text.Bytes();
    size_t counted = 0;
    int breaks = 0;
    QTextBlock block = doc->begin();
    for (int token = parser.NextToken(); token != tokEnd; token = parser.NextToken()) {
        bool coloured = false;
        const COLORREF colour = TokenColour(token, &coloured);
        if (!coloured || parser.m_tokenStart >= length)
            continue;
        const int end = std::min(parser.m_tokenEnd, length);
        // Moves counted up to the token's start and never back. For "ab\r\ncd" and the token cd at
        // 4 to 6, breaks becomes 1 and the token covers editor positions 3 to 5.
        while (counted < static_cast<size_t>(parser.m_tokenStart) && counted < bytes.size())
            breaks += bytes[counted++] == '\n' ? 1 : 0;
        int start = parser.m_tokenStart - breaks;
        int endBreaks = breaks;
        // Breaks inside the token are counted separately, without moving counted, because the next
        // token continues from this token's start.
        for (size_t i = counted; i < static_cast<size_t>(end) && i < bytes.size(); ++i)
            endBreaks += bytes[i] == '\n' ? 1 : 0;
        const int stop = end - endBreaks;
        // A token may run over several lines (a comment): one range per line.
        while (block.isValid() && start < stop) {
            // The length of a block includes its line separator, so blockEnd is the position of
            // the separator and the line's visible text ends just before it.
            const int blockEnd = block.position() + block.length() - 1;
            if (start > blockEnd) {
                block = block.next();
                continue;
            }
            const int pieceEnd = std::min(stop, blockEnd);
            if (pieceEnd > start)
                lines[static_cast<size_t>(block.blockNumber())].push_back(
                    ScriptColourRange(start - block.position(), pieceEnd - start, colour));
            // The rest of a token that spans lines starts on the next block; taking the larger
            // position steps over the separator between them.
            start = pieceEnd;
            if (start < stop) {
                block = block.next();
                if (block.isValid())
                    start = std::max(start, block.position());
            }
        }
    }
    parser.CloseSource();
    LayScriptColours(doc, lines);
}

void CScriptView::Recolour(const CString& text, int length)
{
    if (m_editor == nullptr)
        return;
    m_editor->setUpdatesEnabled(false);
    const int firstLine = m_editor->verticalScrollBar()->value();
    // The cursor and the scroll position are taken before the colouring. The scroll bar is
    // restored last, because setting the cursor may scroll the caret into view.
    const QTextCursor selection = m_editor->textCursor();
    ColourSyntax(text, length);
    m_editor->setTextCursor(selection);
    m_editor->verticalScrollBar()->setValue(firstLine);
    m_editor->setUpdatesEnabled(true);
}

// Leaves s_syntaxColouring as it is and acts only on the timer, the flag and the colours.
// Switching on while the timer runs changes nothing.
void CScriptView::EnableSyntaxColouring(BOOL on)
{
    if (m_editor == nullptr)
        return;
    if (on) {
        if (IsTimerRunning())
            return;
        m_timer->start();
        ColourTimer = kColourTimerId;
        TimerText = m_editor->GetProgramText();
        if (!TimerText.IsEmpty())
            Recolour(TimerText, TimerText.GetLength());
        return;
    }
    if (!IsTimerRunning())
        return;
    m_timer->stop();
    ColourTimer = 0;
    m_editor->setUpdatesEnabled(false);
    std::vector<QList<QTextLayout::FormatRange>> none;
    LayScriptColours(m_editor->document(), none);
    m_editor->setUpdatesEnabled(true);
}

void CScriptView::OnSetFocus()
{
    // Focus may arrive before CreateWidget has made the timer.
    if (m_timer == nullptr)
        return;
    if (s_syntaxColouring != 0) {
        m_timer->start();
        ColourTimer = kColourTimerId;
    } else {
        ColourTimer = 0;
    }
}

void CScriptView::OnKillFocus()
{
    // ColourTimer is shared by the views, so a view whose timer isn't running leaves the flag
    // alone.
    if (m_timer == nullptr || !m_timer->isActive())
        return;
    m_timer->stop();
    ColourTimer = 0;
}

void CScriptView::OnTimerTick()
{
    CScriptDoc* doc = GetScriptDoc();
    if (ColourTimer == 0 || m_editor == nullptr || doc == nullptr || !doc->IsModifiedText())
        return;
    // The length of the program text without reading it: a character a
    // UTF-16 unit, two for a line break. An idle tick reads nothing more.
    const QTextDocument* text = m_editor->document();
    // characterCount() includes a final separator that is not in the text, hence the first -1. For
    // "ab\r\ncd" this gives 6 - 1 + 2 - 1 = 6, the length with "\r\n" counted as two.
    const int length = text->characterCount() - 1 + text->blockCount() - 1;
    if (length == LastColouredLength)
        return;
    TimerText = m_editor->GetProgramText();
    LastColouredLength = TimerText.GetLength();
    Recolour(TimerText, TimerText.GetLength());
}

bool CScriptView::IsTimerRunning() const { return m_timer != nullptr && m_timer->isActive(); }

void CScriptView::InsertTemplate(const CString& text)
{
    if (m_editor == nullptr || text.IsEmpty())
        return;
    QTextCursor cursor = m_editor->textCursor();
    // The lower end of the selection is noted before the insertion, which replaces the selection
    // and leaves the cursor behind the new text. With the caret at 10, positions 10 to 12 end up
    // selected, so typing overwrites the template's first two characters.
    const int start = static_cast<int>(std::min(cursor.position(), cursor.anchor()));
    cursor.insertText(CString(text).ToQString().replace("\r\n", "\n"));
    cursor.setPosition(start);
    cursor.setPosition(start + 2, QTextCursor::KeepAnchor);
    m_editor->setTextCursor(cursor);
}

void CScriptView::SelectTextRange(const CString& text, int offset, int count)
{
    if (m_editor == nullptr)
        return;
    // Both ends are converted on their own, since the range may contain line breaks that shorten
    // it in the editor. The clamp keeps them inside the document, whose last valid position is
    // characterCount() - 1.
    const int begin = TextOffsetToEditorPosition(text, offset);
    const int end = TextOffsetToEditorPosition(text, offset + count);
    const int last = m_editor->document()->characterCount() - 1;
    QTextCursor cursor = m_editor->textCursor();
    cursor.setPosition(std::clamp(begin, 0, last));
    cursor.setPosition(std::clamp(end, 0, last), QTextCursor::KeepAnchor);
    m_editor->setTextCursor(cursor);
}

CString CScriptView::PaneText(int pane)
{
    if (m_editor == nullptr)
        return CString();
    const QTextCursor cursor = m_editor->textCursor();
    switch (pane) {
    case 5612:
        // A line break counts as one character here, so this number is smaller than the length of
        // the program text when there are several lines.
        m_lengthText.Format("%d", m_editor->document()->characterCount() - 1);
        return m_lengthText;
    case 5613:
        return s_syntaxColouring != 0 ? CString("Χρωματισμός") : CString();
    case 5615:
        m_lineText.Format("%d", cursor.blockNumber() + 1);
        return m_lineText;
    case 5617:
        m_columnText.Format("%d", cursor.positionInBlock());
        return m_columnText;
    default:
        return CString();
    }
}

// Maps the joined offset to a file and an offset in it, then counts lines up to there. A file's
// stretch starts at the m_endOffset of the entry before it, or at 0 for the first. Without a
// program or a matching file the result is empty.
CString ErrorPositionText(CScriptView* view, CProgram* program, int offset, int tokenStart, int tokenEnd)
{
    if (program == nullptr)
        return CString();
    // An error found at the very end of the text lies in the last file: just
    // after its last token, or on its last character when the text ends
    // with a line break.
    const CString& joinedText = program->m_joinedText;
    const int length = joinedText.GetLength();
    const bool endsInBreak = length > 0 && joinedText[length - 1] == '\n';
    // With a length of 20, an offset of 25 becomes 19 when the text ends in a line break and 20
    // when it doesn't.
    if (offset >= length)
        offset = endsInBreak ? length - 1 : length;
    offset = std::max(offset, 0);
    // The error lies just after its token: an offset on the first character
    // of a file's stretch belongs to the end of the file before it, whose
    // last token was read without a line break after it.
    int entry = -1;
    if (offset == length && !program->m_fileTable.IsEmpty()) {
        entry = program->m_fileTable.GetCount() - 1;
        offset = length - (entry > 0 ? program->m_fileTable[entry - 1].m_endOffset : 0);
    } else {
        entry = MapJoinedOffset(program->m_fileTable, offset);
    }
    // With files ending at 10 and 25, joined offset 10 is offset 0 of the second file; it is
    // reported as offset 10 of the first.
    if (entry > 0 && offset == 0) {
        --entry;
        offset = program->m_fileTable[entry].m_endOffset -
                 (entry > 0 ? program->m_fileTable[entry - 1].m_endOffset : 0);
    }
    if (entry < 0)
        return CString();
    const int inFile = offset;
    const CString file = program->m_fileTable[entry].m_fileName;
    const int fileStart = entry > 0 ? program->m_fileTable[entry - 1].m_endOffset : 0;
    const std::string& joined = program->m_joinedText.Bytes();
    int line = 1;
    int lineStart = 0;
    for (int i = 0; i < inFile; ++i) {
        if (joined[static_cast<size_t>(fileStart + i)] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    const int column = inFile - lineStart;
    // The last entry is the document's own file, the one this view shows. Token offsets are made
    // relative to it: with fileStart 25, a token from 30 to 34 selects 4 characters from offset 5.
    // The end is clamped to no less than start, so the count can't be negative.
    if (view != nullptr && entry == program->m_fileTable.GetCount() - 1) {
        const int fileLength = program->m_joinedText.GetLength() - fileStart;
        const int start = std::clamp(tokenStart - fileStart, 0, fileLength);
        const int end = std::clamp(tokenEnd - fileStart, start, fileLength);
        view->SelectTextRange(program->m_text, start, end - start);
    }
    CString text;
    text.Format("Error in file--> %s--> LineNr --> %d, at offset--> %d\r\n ", file.GetString(), line, column);
    return text;
}
