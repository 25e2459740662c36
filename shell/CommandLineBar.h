#pragma once
// The command-line bar apart from its window: the five modes, the text each
// mode last showed, the field's text and what Enter and the arrow keys do
// with it. The bar's widget shows what this puts into the field and the mode
// label, passes the user's typing and keys in, and binds the actions that
// reach the selected object, the menu profile and the help.
#include "platform/CString.h"
#include "platform/Types.h"

class CMyObj;

// Modes, in the order the spin control steps through them.
enum CommandBarMode { kParametersMode = 0, kNamesMode = 1, kMenuMode = 2, kHelpMode = 3, kColoursMode = 4 };
inline constexpr int kCommandBarModeCount = 5;
// Colour button i of the bar has command id kFirstPaletteCommand + i.
inline constexpr int kFirstPaletteCommand = 5281;

// What the bar shows: the widget attaches one of these.
class CCommandBarView {
public:
    virtual ~CCommandBarView() = default;
    virtual void ShowFieldText(const CString& text) = 0;
    virtual void ShowModeLabel(const CString& text) = 0;
};

// What the bar does outside its text, given by the main frame.
class CCommandBarActions {
public:
    virtual ~CCommandBarActions() = default;
    // Names mode: the single selected object of the active drawing takes
    // the text (its reports are its own).
    virtual void NameSelectedObject(const CString& text) = 0;
    // Menu mode: the number of records of the menu profile, and record n's
    // command id and text.
    virtual int GetMenuRecordCount() = 0;
    virtual void GetMenuRecord(int n, int& commandId, CString& text) = 0;
    // Runs a tool command as the main frame does.
    virtual void RunToolCommand(int commandId) = 0;
    // Help mode: the help index looks up CCommandLineBar::s_helpIndexFindString.
    virtual void ShowHelpContents() = 0;
    // Colours mode: the single selected object takes the colour (nothing
    // happens without one).
    virtual void ColourSelectedObject(COLORREF colour) = 0;
};

class CCommandLineBar {
public:
    // The remembered texts are the prompts 778 to 782.
    CCommandLineBar();

    // Neither is owned; null detaches.
    void SetView(CCommandBarView* view);
    void SetActions(CCommandBarActions* actions);

    // The field shows text, which becomes the current mode's remembered text.
    void SetCommandBarText(const CString& text);
    // A different mode is stored and its name shown.
    void SetCommandBarMode(int mode);
    void ShowModeName();
    // The field shows the current mode's prompt.
    void ShowModePrompt();

    // The pushers of other parts, each working in its mode only.
    void ShowNameInCommandBar(const CString& text);
    void ShowParameterInCommandBar(const CString& key);
    void ShowToolParameterInCommandBar(int command);
    void ShowObjectColorInCommandBar(const CMyObj* obj);

    // The user changed the field's text; with enter the change is the line
    // break of the Enter key, and the entry runs.
    void OnFieldTextChanged(const CString& text, bool enter);
    // Enter: the bar text is carried out by the current mode.
    void RunCommandBarEntry();
    // Up (+1) and Down (-1).
    void Step(int step);
    // The spin control: a negative delta the previous mode, a positive one
    // the next; the field shows that mode's remembered text.
    void SpinMode(int delta);

    const CString& GetFieldText() const { return m_fieldText; }
    const CString& GetModeLabel() const { return m_label; }
    const CString& GetRememberedText(int mode) const;
    int GetSettingsIndex() const { return m_settingsIndex; }

    // The mode (ini "ColobarData" "nColobarMode", 1 by default) and the help
    // search text (ini "LastToolData"), shared with the main frame.
    static int s_mode;
    static CString s_helpIndexFindString;

private:
    bool IsValidMode() const { return s_mode >= 0 && s_mode < kCommandBarModeCount; }
    void ShowField(const CString& text);
    void RunParameter(const CString& text);
    void RunNames(const CString& text);
    void RunMenu(const CString& text);
    void RunHelp(const CString& text);
    void RunColour(const CString& text);
    void StepColour(int step);

    CString m_remembered[kCommandBarModeCount];
    CString m_fieldText;
    CString m_barText; // the field's text as the user left it
    CString m_label;
    int m_settingsIndex = 0;
    CCommandBarView* m_view = nullptr;
    CCommandBarActions* m_actions = nullptr;
};

// The program's one bar.
CCommandLineBar& GetCommandLineBar();
// The palette index of a colour button's command, -1 for any other command.
int PaletteIndexOfCommand(int command);
