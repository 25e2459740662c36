#pragma once
// The console of an external command-line program (in practice a
// computer-algebra program): an input line, a console with the program's
// output, a record of the commands sent, and their files.
#include <QPointer>

#include "dialogs/ZelDialog.h"
#include "view/AutoRichEditCtrl.h"
#include "platform/CString.h"
#include "shell/Redirector.h"

class QWidget;

class CRunApplicationn : public CZelDialog {
public:
    static constexpr UINT kTemplateId = 6067;
    static constexpr int kConsole = 3161;
    static constexpr int kInputLine = 3162;
    static constexpr int kCommandsRecord = 3166;
    static constexpr int kPathEdit = 3111;
    static constexpr int kFontEdit = 3219;
    static constexpr int kFontSpin = 2902;
    static constexpr int kRunButton = 3164;
    static constexpr int kSendLineButton = 3165;
    static constexpr int kBrowseButton = 921;
    static constexpr int kSendCommandsButton = 3168;
    static constexpr int kSaveCommandsButton = 3167;
    static constexpr int kSaveSessionButton = 3169;
    static constexpr int kOpenCommandsButton = 3171;
    static constexpr int kIntroLink = 3172;
    static constexpr int kManualLink = 3173;
    static constexpr int kMinFontSize = 5;
    static constexpr int kMaxFontSize = 20;
    // The program run when the preferences name none: found on the path.
    static constexpr char kDefaultProgram[] = "maxima";

    // The program, its manual and its introduction (ini section MaximaData).
    static CString s_exeLongPath;
    static CString s_helpLongPath;
    static CString s_introLongPath;

    explicit CRunApplicationn(QWidget* parent = nullptr);
    ~CRunApplicationn() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(bool save) override;
    bool OnCommand(int id, int code) override;
    void OnDeltaPos(int id, int delta) override;

    void OnRun();
    void OnBrowse();
    void OnSendLine();
    void OnSendCommands();
    void OnInputChanged();

    CAutoRichEditCtrl* Console() const { return m_console; }
    CAutoRichEditCtrl* InputLine() const { return m_input; }
    CAutoRichEditCtrl* CommandsRecord() const { return m_commands; }
    int FontSize() const { return m_fontSize; }
    CRedirector& Redirector() { return m_redirector; }

private:
    CAutoRichEditCtrl* MakeRichEdit(int frameId);
    void AppendToConsole(const QString& text);
    void ApplyFont(CAutoRichEditCtrl* edit, int points);
    void SendLineText(const CString& line);
    void OpenLink(const CString& path);

    CRedirector m_redirector;
    // Children of the window: gone with it.
    QPointer<CAutoRichEditCtrl> m_console;
    QPointer<CAutoRichEditCtrl> m_input;
    QPointer<CAutoRichEditCtrl> m_commands;
    int m_fontSize = 8;
    bool m_sendingLine = false;
};

// Command 3434: the console, modal; its child is closed when it ends.
void RunExternalProgramDialog();
// The folders of command files and of console transcripts.
CString GetConsoleCommandsFolder();
CString GetConsoleSessionsFolder();
