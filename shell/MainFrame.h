#pragma once
// The main window: one tab per open drawing, each a child frame holding its
// document and its view; the menus and toolbars of shell/MenuTable, the
// command-line bar, the style, combo and results bars and two status bars.
// The tab shown is the active drawing. Tabs close with the save question for
// a modified drawing. Commands go to the active document, then to the
// frame's own commands, then to the application.
#include <QMainWindow>
#include <QPointer>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/CString.h"
#include "platform/CmdTarget.h"
#include "shell/FrameCommands.h"

class CChildFrame;
class CKorvalineDoc;
class CKorvalineView;
class CMyTool;
class CScriptDoc;
class CDocument;
class CEditToolBar;
class QAction;
class QComboBox;
class QDockWidget;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QStatusBar;
class QTabWidget;
class QToolBar;
class QToolButton;
struct LiveMenus;

// The balloon help of the frame's bars (ini section "Splash").
extern int s_showBalloons;

// The bars of the frame, in the order of their wanted flags.
enum FrameBar {
    kMainToolbarBar,
    kStatusBarBar,
    kLineToolbarBar,
    kCommandLineBarBar,
    kStyleBarBar,
    kProgramToolbarBar,
    kSecondStatusBar,
    kResultsBarBar,
    kTemplatesComboBar,
    kMathComboBar,
    kBuiltinComboBar,
    kFrameBarCount
};

// Frame modes: the active document is a drawing, a program, or none.
constexpr int kModeDrawing = 0;
constexpr int kModeProgram = 1;
constexpr int kModeNone = 2;
constexpr int kResultsBarId = 5913;
// The longest status text kept.
constexpr int kMaxStatusText = 255;

class CMainFrame : public QMainWindow {
public:
    // Also the process-wide resolution record, made from the screen.
    CMainFrame();
    ~CMainFrame() override;
    CMainFrame(const CMainFrame&) = delete;
    CMainFrame& operator=(const CMainFrame&) = delete;

    // A new empty drawing in a tab of its own; null when it cannot be made.
    CKorvalineDoc* NewDrawing();
    // The drawing file in a tab of its own; null (reported by the document)
    // when it cannot be read.
    CKorvalineDoc* OpenDrawing(const CString& path);
    // The drawing, shown in a new tab that becomes the current one.
    CKorvalineDoc* AddDrawingFrame(std::unique_ptr<CKorvalineDoc> doc);
    // A program document in a tab of its own: new (path null) or read
    // from the file; null (reported) when it cannot be made or read.
    CScriptDoc* AddProgramFrame(std::unique_ptr<CScriptDoc> doc, const CString* path);
    // The tabs of drawings, and of every document.
    int GetDrawingCount() const;
    int GetFrameCount() const;
    CChildFrame* GetFrame(int i) const;
    CKorvalineView* GetView(int i) const;
    // The tab of doc, -1 when it has none.
    int FindDrawing(const CDocument* doc) const;
    CChildFrame* GetActiveChild() const;
    // The tab of doc becomes the current one.
    void BringToFront(CDocument* doc);

    // Closes tab i: a modified document asks first whether to save it (Yes
    // saves, No discards, Cancel keeps it open). Whether it closed.
    bool CloseDrawing(int i);
    // Closes every tab, the last first; false at the first one kept open.
    bool CloseAllDrawings();

    // --- Commands (MainFrameCommands.cpp).
    // The command goes to the active document, the frame and the
    // application in this order; false when none of them handles it.
    bool RouteCommand(UINT id);
    // The state of a command's menu items and buttons, asked in the same
    // order; a command that nobody handles is disabled.
    void UpdateCommandUI(CCmdUI* ui);
    // Every action takes the state of its command.
    void UpdateCommandStates();
    CFrameCommands& Commands() { return m_commands; }
    // Every command that the frame itself handles, beside the tool table's
    // commands (the tool range) and the tool-group buttons (the aliases):
    // an id outside them never reaches the frame's handlers.
    static const std::vector<CommandRange>& OwnCommandRanges();
    // Whether the frame handles id: one of its own, a tool or a group button.
    static bool HandlesCommand(UINT id);
    QAction* Action(int id);
    // The modeless transformation wizard, made on first use (ActionCommands.cpp).
    void ShowTransWizard();

    // --- Bars and modes (MainFrameBars.cpp).
    QToolBar* Toolbar(FrameBar bar) const;
    QWidget* BarWidget(FrameBar bar) const;
    bool IsBarShown(FrameBar bar) const;
    int Wanted(FrameBar bar) const { return m_wanted[bar]; }
    int GetMode() const { return m_mode; }
    void ShowDrawingBars(BOOL show);
    void ShowProgramBars(BOOL show);
    void ShowStyleBar(BOOL show);
    void RememberDrawingBars();
    void RememberProgramBars();
    void RememberStyleBar();
    // 0 hides the program toolbar; 1 the main toolbar, the command-line bar
    // and the status bar.
    void HideModeBars(int mode);
    // The mode follows the activated document's kind (kKindDrawing,
    // kKindProgram, kKindNone: the last child has closed).
    void OnChildActivated(int kind);
    // For 5913 the results bar, shown and wanted; null for any other id.
    QDockWidget* ShowResultsBar(int barId);
    void SetResultsText(const CString& text);
    // Shows the text (at most kMaxStatusText characters) in the status bar
    // and keeps it.
    void SetStatusText(const CString& text);
    const CString& GetStatusText() const { return m_statusText; }
    QStatusBar* StatusBarWidget() const;
    // The panes of program mode (5608, 5610, 5612, 5613, 5615, 5617) in the
    // second status bar; null for another id.
    QLabel* ProgramPane(int id) const;
    // The mouse position and sheet size panes from the active drawing.
    void UpdateStatusPanes();
    void UpdateProgramPanes();
    // The bar layout under "BarState" in the profile; restored only when
    // every bar it names exists. Whether it was restored.
    void SaveBarState();
    bool RestoreBarState();
    // The popup menu of a drop-down button; null for another id.
    QMenu* DropDownMenu(int buttonId) const;
    QMenu* PopupMenu(int menuId) const;
    QToolButton* ToolbarButton(int id) const;
    CEditToolBar* CommandBar() const { return m_commandBar; }
    QComboBox* FaceCombo() const { return m_faceCombo; }
    QComboBox* SizeCombo() const { return m_sizeCombo; }
    // The style bar's current face and text height (in twentieths of a
    // point; -1 for none): what its combos show again whenever the program
    // idles and neither has the focus.
    static CString s_styleFace;
    static int s_styleHeight;
    // The face and height of new texts from the preferences become current.
    static void SetStyleFromPreferences();
    void RefreshStyleCombos();
    QComboBox* ProgramCombo(int i) const { return i >= 0 && i < 3 ? m_combos[i] : nullptr; }
    QPlainTextEdit* ResultsEdit() const { return m_resultsEdit; }
    // The command-line bar's edit, mode label and mode switch carry their
    // balloon texts while the balloon switch is on, none while it is off.
    void ApplyBalloonTexts();

    // --- Menus, the menu profile and the toolbar's customisation
    // (MainFrameMenus.cpp).
    // The menu bar and the drop-down buttons' menus as the profile sees them.
    LiveMenus GetLiveMenus();
    // The menus again from the active profile's records.
    void RebuildMenusFromProfile();
    // The first showing of the frame: the secondary tools, then, unless
    // Ctrl is held, the menu profile with the menus rebuilt from it, the
    // tool-usage table from the preferences and one use of the last tool.
    void OnFirstActivation();
    bool HasBeenActivated() const { return m_activated; }
    // Index of a drop-down button in the order of registration, -1 for
    // another id.
    static int DropDownButtonIndex(int buttonId);
    // The secondary tool of a group button for Ctrl and a click while the
    // mouse is over the main toolbar; 0 otherwise.
    int SecondaryToolOfButton(int buttonId) const;
    // The main toolbar's entries (buttons and separators) in their default
    // order, each with its action on the bar.
    const std::vector<std::pair<int, QAction*>>& MainToolbarEntries() const { return m_mainToolbarEntries; }
    // The main toolbar shows the entries in this order, those hidden left
    // out; saved with the bar layout.
    void ApplyMainToolbarLayout(const std::vector<std::pair<int, bool>>& layout);
    const std::vector<std::pair<int, bool>>& MainToolbarLayout() const { return m_mainToolbarLayout; }
    bool IsMainToolbarButtonHidden(int id) const;
    void SaveToolbarCustomization();
    bool RestoreToolbarCustomization();

    // The tool chosen last (ini "LastToolData"), chosen again at the next start.
    static int s_menuID;

    // --- Help and small dialogs (MainFrameHelp.cpp).
    void OnHelpContents();
    void OnHelpSearch();
    void OnHelpVocabulary();
    // The open commands' dialogs: drawings (every openable file while a
    // drawing is active), program texts, drawings from the program's folder.
    void OnFileOpenDrawing();
    void OnFileOpenProgram();
    void OpenDrawingFromAppFolder();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Before a key of the window's commands is looked up, the commands take
    // their state, so a key pressed at once after a change (Ctrl+Z after a
    // new point) finds its command enabled.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Activate(int index);
    // "Korvaline - " and the active document's title; "Korvaline" alone
    // without a document.
    void UpdateFrameTitle();
    void BuildMenus();
    void BuildBars();
    QMenu* BuildMenu(int menuId, QWidget* parent);
    void FillDynamicPopup(QMenu* menu, int menuId);
    void FillRecentFiles(QMenu* menu);
    QToolBar* BuildToolbar(int toolbarId, const char* objectName);
    void BuildStatusBars();
    void BuildStyleBar();
    void BuildComboBars();
    void BuildResultsBar();
    void BuildCommandLineBar();
    void SetBarShown(FrameBar bar, bool show);
    bool RouteFrameCommand(UINT id);
    bool RouteAppCommand(UINT id);
    bool UpdateFrameCommand(CCmdUI* ui);
    void ApplyStateToAction(QAction* action, const CCmdUI& ui);
    // A popup that a rebuild made takes the behaviour of the menu it
    // stands for (a dynamic popup fills itself when shown).
    void PreparePopup(QMenu* menu);
    bool RouteMenuCommand(UINT id);

    QTabWidget* m_tabs;
    std::unique_ptr<CMyTool> m_selectTool;
    CFrameCommands m_commands;
    std::map<int, QAction*> m_actions;
    std::map<int, QPointer<QMenu>> m_popups;
    // The models of the dynamic popups, kept between showings.
    std::map<int, CMenu> m_dynamicMenus;
    std::map<int, QToolButton*> m_buttons;
    QToolBar* m_toolbars[kFrameBarCount] = {};
    QWidget* m_bars[kFrameBarCount] = {};
    CEditToolBar* m_commandBar = nullptr;
    QStatusBar* m_secondStatus = nullptr;
    QLabel* m_panes[6] = {};
    QLabel* m_programPanes[6] = {};
    QComboBox* m_faceCombo = nullptr;
    QComboBox* m_sizeCombo = nullptr;
    QComboBox* m_combos[3] = {};
    QDockWidget* m_resultsBar = nullptr;
    QPlainTextEdit* m_resultsEdit = nullptr;
    int m_wanted[kFrameBarCount] = {1, 1, 1, 1, 0, 1, 1, 0, 0, 0, 0};
    int m_mode = kModeNone;
    int m_balloonsShown = -1;
    bool m_activated = false;
    std::vector<std::pair<int, QAction*>> m_mainToolbarEntries;
    std::vector<std::pair<int, bool>> m_mainToolbarLayout;
    CString m_statusText;
};
