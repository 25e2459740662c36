/*
 * Runs a command-line program inside a modal dialog and passes text both ways. Browsing sets the
 * shared program path, Run starts that program through the redirector, and its output comes back
 * through two callbacks that append to the console. A line leaves the input field either by its
 * button or by Return; both ways end in one routine that echoes it, writes it to the child and
 * adds it to the command record, which can be sent again as a whole. The three text fields exist
 * only after the dialog's initialisation, so the routines that may run earlier test them for null.
 */
#include "shell/RunApplication.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QFont>
#include <QTextDocument>
#include <QTextCursor>
#include <QUrl>

#include "core/FilePaths.h"
#include "core/UserFolders.h"
#include "platform/Messages.h"
#include "view/AutoRichEditCtrl.h"
#include "view/FileDialogs.h"

// Static, so a program or page chosen in one dialog is still set when the next one opens in the
// same run.
CString CRunApplicationn::s_exeLongPath;
CString CRunApplicationn::s_helpLongPath;
CString CRunApplicationn::s_introLongPath;

namespace {

constexpr char kConsoleFontFace[] = "Courier New";
constexpr UINT kConsoleBeep = 0;
constexpr char kConsoleErrorPrefix[] = "\nError message: ";
// The program to run is any executable file (Linux has no batch files); the
// manual and the introduction are pages.
constexpr char kProgramChooserFilter[] = "Προγράμματα (*)|*|HTML (*.html)|*.html|CHM (*.chm)|*.chm||";

// The frames for console, record and input line are only placeholders: MakeRichEdit lays a text
// field over the rectangle of each, so moving a frame here moves its field.
const RegisteredDialogTemplate s_runApplicationTemplate(CRunApplicationn::kTemplateId,
                                                        "Διάλογος Εκτέλεσης Προγράμματος", 420, 300, {
    {CRunApplicationn::kPathEdit, DialogControl::Edit, "", 7, 7, 250, 13},
    {CRunApplicationn::kBrowseButton, DialogControl::PushButton, "Πλοήγηση", 261, 7, 60, 14},
    {CRunApplicationn::kRunButton, DialogControl::DefaultPushButton, "Εκτέλεση", 325, 7, 88, 14},
    {CRunApplicationn::kConsole, DialogControl::Frame, "", 7, 25, 300, 200},
    {CRunApplicationn::kCommandsRecord, DialogControl::Frame, "", 311, 25, 102, 140},
    {CRunApplicationn::kSendCommandsButton, DialogControl::PushButton, "Εκτέλεση Εντολών", 311, 169, 102, 14},
    {CRunApplicationn::kSaveCommandsButton, DialogControl::PushButton, "Αποθ/ση Εντολών", 311, 187, 102, 14},
    {CRunApplicationn::kOpenCommandsButton, DialogControl::PushButton, "Άνοιγμα Αρχ. Εν/λών", 311, 205, 102, 14},
    {CRunApplicationn::kInputLine, DialogControl::Frame, "", 7, 229, 300, 40},
    {CRunApplicationn::kSendLineButton, DialogControl::PushButton, "Εκτ.Γραμμής(Enter)", 311, 229, 102, 14},
    {CRunApplicationn::kSaveSessionButton, DialogControl::PushButton, "Αποθ/ση Συνεδρίας", 311, 247, 102, 14},
    {CRunApplicationn::kFontEdit, DialogControl::Edit, "", 7, 277, 30, 13},
    {CRunApplicationn::kFontSpin, DialogControl::UpDown, "", 38, 277, 12, 14},
    {CRunApplicationn::kIntroLink, DialogControl::PushButton, "Δείξε Εισαγωγή", 60, 277, 80, 14},
    {CRunApplicationn::kManualLink, DialogControl::PushButton, "Δείξε Εγχειρίδιο", 144, 277, 80, 14},
    {IDCANCEL, DialogControl::PushButton, "Απόκρυψη", 343, 277, 70, 14},
});

CString ConsoleTextOf(const CAutoRichEditCtrl* edit) { return CString::FromQString(edit->toPlainText()); }

} // namespace

CString GetConsoleCommandsFolder() { return GetComputerAlgebraFolder() + "/KVL_MaximaCommands"; }
CString GetConsoleSessionsFolder() { return GetComputerAlgebraFolder() + "/KVL_MaximaSessions"; }

CRunApplicationn::CRunApplicationn(QWidget* parent) : CZelDialog(kTemplateId, parent)
{
    // Both callbacks hold this, which is why the destructor empties them before the members go.
    // They are set before a program can be started, so a failed start is reported in the console
    // too.
    m_redirector.m_writeStdOut = [this](const QString& text) { AppendToConsole(text); };
    m_redirector.m_writeStdError = [this](const QString& text) {
        AppendToConsole(QString::fromLatin1(kConsoleErrorPrefix) + text);
    };
}

CRunApplicationn::~CRunApplicationn()
{
    // The console goes with the window: the child's last words go nowhere.
    m_redirector.m_writeStdOut = nullptr;
    m_redirector.m_writeStdError = nullptr;
    // May hold up the interface: a child that ignores the end of its input is given kCloseWaitMs,
    // then it is killed and waited for up to one second more.
    m_redirector.Close();
}

// The field belongs to the dialog window, which deletes it. Its object name is built from the
// frame's id, so the console is found as "RichEdit3161". Without the frame the field is still
// made, just not placed.
CAutoRichEditCtrl* CRunApplicationn::MakeRichEdit(int frameId)
{
    QWidget* frame = GetDlgItem(frameId);
    auto* edit = new CAutoRichEditCtrl(GetDialog());
    edit->setObjectName(QString("RichEdit%1").arg(frameId));
    edit->setAcceptRichText(false);
    if (frame != nullptr)
        edit->setGeometry(frame->geometry());
    edit->show();
    return edit;
}

BOOL CRunApplicationn::OnInitDialog()
{
    CZelDialog::OnInitDialog();
    m_fontSize = 8;
    // Filled in before the path field is set below, so the field starts with a program name and
    // Run does not turn into a browse.
    if (s_exeLongPath.IsEmpty())
        s_exeLongPath = kDefaultProgram;
    m_console = MakeRichEdit(kConsole);
    m_input = MakeRichEdit(kInputLine);
    m_commands = MakeRichEdit(kCommandsRecord);
    // The user may type in the console, but that text stays there: only the input line and the
    // command record are written to the child.
    m_console->setReadOnly(false);
    // Return is noticed through this signal, not through a key event, so OnInputChanged runs on
    // each change of the text, pasted text included.
    QObject::connect(m_input, &QTextEdit::textChanged, m_input, [this] { OnInputChanged(); });
    ApplyFont(m_input, m_fontSize);
    ApplyFont(m_console, m_fontSize);
    ApplyFont(m_commands, m_fontSize);
    SetSpin(kFontSpin, kMinFontSize, kMaxFontSize, m_fontSize);
    SetItemInt(kFontEdit, m_fontSize);
    SetItemText(kPathEdit, s_exeLongPath);
    m_input->setFocus();
    return TRUE;
}

void CRunApplicationn::DoDataExchange(bool save)
{
    DDX_Text(save, kFontEdit, m_fontSize);
    DDV_MinMaxInt(save, kFontEdit, m_fontSize, kMinFontSize, kMaxFontSize);
}

bool CRunApplicationn::OnCommand(int id, int code)
{
    // Notifications other than a click, such as those of the edit fields, go to the base class, as
    // do ids the switch does not name, among them IDCANCEL.
    if (code != kNotifyClicked)
        return CZelDialog::OnCommand(id, code);
    switch (id) {
    case kRunButton: OnRun(); return true;
    case kBrowseButton: OnBrowse(); return true;
    case kSendLineButton: OnSendLine(); return true;
    case kSendCommandsButton: OnSendCommands(); return true;
    case kSaveCommandsButton: {
        // The folder is made first, so that the dialog is handed one that exists; the session and
        // open commands below do the same.
        EnsureFolderExists(GetConsoleCommandsFolder());
        CString path, name;
        m_commands->SaveAs(path, name, GetConsoleCommandsFolder());
        return true;
    }
    case kSaveSessionButton: {
        EnsureFolderExists(GetConsoleSessionsFolder());
        CString path, name;
        m_console->SaveAs(path, name, GetConsoleSessionsFolder());
        return true;
    }
    case kOpenCommandsButton: {
        EnsureFolderExists(GetConsoleCommandsFolder());
        CString name;
        m_commands->OpenWithDialog(name, GetConsoleCommandsFolder());
        // Gives the text just loaded the console's face at the current size.
        ApplyFont(m_commands, m_fontSize);
        return true;
    }
    case kIntroLink: OpenLink(s_introLongPath); return true;
    case kManualLink: OpenLink(s_helpLongPath); return true;
    default: return CZelDialog::OnCommand(id, code);
    }
}

void CRunApplicationn::OpenLink(const CString& path)
{
    // Only a local file, by its file URL: the desktop's viewer shows it.
    if (path.IsEmpty() || !QFileInfo(path.ToQString()).isFile()) {
        MessageBeep(kConsoleBeep);
        return;
    }
    // A file URL needs a full path, so a relative one is completed from the current folder first.
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path.ToQString()).absoluteFilePath()));
}

void CRunApplicationn::OnRun()
{
    // With an empty path field the click only opens the chooser; the program chosen there starts
    // at the next click.
    if (GetItemText(kPathEdit).IsEmpty()) {
        OnBrowse();
        return;
    }
    m_console->clear();
    m_redirector.Close();
    m_redirector.Open(s_exeLongPath);
}

void CRunApplicationn::OnBrowse()
{
    CString path;
    if (!RunOpenFileDialog(CString(kProgramChooserFilter), CString(), path))
        return;
    // The type is tested before the executable permission, so a page that happens to be marked
    // executable is still stored as introduction or manual. Only a program appears in the path
    // field. A file that is none of the three changes nothing.
    const int type = GetFileTypeCode(path);
    if (type == 6) {
        s_introLongPath = path;
    } else if (type == 10) {
        s_helpLongPath = path;
    } else if (QFileInfo(path.ToQString()).isExecutable()) {
        s_exeLongPath = path;
        SetItemText(kPathEdit, s_exeLongPath);
    }
}

void CRunApplicationn::AppendToConsole(const QString& text)
{
    if (m_console == nullptr)
        return;
    // A cursor of its own puts the text at the end of the document, wherever the user has left the
    // caret or a selection.
    QTextCursor cursor(m_console->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
}

void CRunApplicationn::SendLineText(const CString& line)
{
    if (m_input == nullptr || m_commands == nullptr)
        return;
    // Lines end in '\n' on this system, for the program and the record alike.
    const CString sent = line + "\n";
    // The echo comes before the write, so the command stands above its answer in the console. Echo
    // and record do not depend on the result of Write: without a running child the line still
    // appears in both.
    AppendToConsole(sent.ToQString());
    m_redirector.Write(sent);
    QTextCursor cursor(m_commands->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(sent.ToQString());
    // Clearing the field emits textChanged at once, while this function is still running; the flag
    // makes OnInputChanged return without looking at the text.
    m_sendingLine = true;
    m_input->clear();
    m_sendingLine = false;
}

void CRunApplicationn::OnSendLine()
{
    UpdateData(TRUE);
    if (m_input == nullptr)
        return;
    // The button sends the whole field, inner line breaks included: "a" and "b" on two lines go
    // out as "a\nb\n" in one write.
    const CString line = ConsoleTextOf(m_input);
    if (line.IsEmpty()) {
        MessageBeep(kConsoleBeep);
        return;
    }
    SendLineText(line);
}

void CRunApplicationn::OnInputChanged()
{
    if (m_sendingLine || m_input == nullptr)
        return;
    const QString text = m_input->toPlainText();
    // Return at the end of the line sends it; a break in the middle stays.
    const QTextCursor caret = m_input->textCursor();
    // Example: "1+1;" followed by Return is five characters with the caret at 5, so "1+1;" is
    // sent. With the caret anywhere else, or with text after the break, nothing is sent and the
    // break stays in the field.
    if (!text.endsWith('\n') || caret.position() != text.size())
        return;
    const CString line = CString::FromQString(text.left(text.size() - 1));
    // Return in an empty field leaves a lone break; it is removed with a beep, so the next line
    // does not begin with it.
    if (line.IsEmpty()) {
        m_sendingLine = true;
        m_input->clear();
        m_sendingLine = false;
        MessageBeep(kConsoleBeep);
        return;
    }
    SendLineText(line);
    // Two points above the size of console and record: 10 when that is 8, and 22 at the upper
    // limit of 20.
    ApplyFont(m_input, m_fontSize + 2);
}

void CRunApplicationn::OnSendCommands()
{
    if (m_commands == nullptr)
        return;
    const QString record = m_commands->toPlainText();
    if (record.isEmpty()) {
        MessageBeep(kConsoleBeep);
        return;
    }
    // Each line is written on its own with its break put back. A record "a;\nb;\n" splits into
    // "a;", "b;" and an empty last piece, so a bare line break follows the commands. The lines are
    // neither echoed nor added to the record again, which would double it at each sending.
    for (const QString& piece : record.split('\n'))
        m_redirector.Write(CString::FromQString(piece + '\n'));
}

void CRunApplicationn::ApplyFont(CAutoRichEditCtrl* edit, int points)
{
    if (edit == nullptr)
        return;
    // Qt also emits textChanged for a change of format, and with a finished line in the field that
    // would send it. The flag is raised for the change and then put back to its earlier value, not
    // to false, so a caller that had raised it keeps its protection.
    const bool wasSending = m_sendingLine;
    m_sendingLine = true;
    edit->SetAllFont(kConsoleFontFace, points);
    // Text that arrives later takes the same font.
    QFont font(QString::fromLatin1(kConsoleFontFace));
    font.setPointSize(points);
    edit->document()->setDefaultFont(font);
    m_sendingLine = wasSending;
}

void CRunApplicationn::OnDeltaPos(int id, int delta)
{
    if (id != kFontSpin)
        return;
    // One point per notification, however large delta is: 8 becomes 9 or 7. A step that would
    // leave the range 5 to 20 is dropped, so the number, the field and the fonts stay as they
    // were. The input line is not resized here.
    const int size = m_fontSize + (delta > 0 ? 1 : -1);
    if (size < kMinFontSize || size > kMaxFontSize)
        return;
    m_fontSize = size;
    SetItemInt(kFontEdit, m_fontSize);
    ApplyFont(m_console, m_fontSize);
    ApplyFont(m_commands, m_fontSize);
}

void RunExternalProgramDialog()
{
    CRunApplicationn dialog;
    dialog.DoModal();
}
