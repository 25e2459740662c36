// The main frame's menus, toolbars, docked bars and status bars, built from
// shell/MenuTable, and the bar groups that follow the active document.
#include <functional>

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "document/KorvalineDoc.h"
#include "language/BuiltinTable.h"
#include "language/LanguageTables.h"
#include "platform/KeyState.h"
#include "platform/Messages.h"
#include "platform/Profile.h"
#include "platform/StringIds.h"
#include "shell/ActiveObjects.h"
#include "shell/CommandBarWidget.h"
#include "shell/CommandHints.h"
#include "shell/FrameAccessors.h"
#include "shell/KorvalineApp.h"
#include "shell/MainFrame.h"
#include "shell/MenuTable.h"
#include "shell/MousePosition.h"
#include "shell/PendingSettings.h"
#include "shell/ProgramResources.h"
#include "shell/ChildFrame.h"
#include "view/KorvalineView.h"
#include "core/FilePaths.h"
#include "language/Program.h"
#include "view/ScriptDoc.h"
#include "view/ScriptView.h"
#include "textobjects/TextEditor.h"

namespace {

constexpr int kButtonSize = 24;
constexpr int kResultsWidth = 600;
constexpr int kResultsHeight = 60;
const char kBarStateSection[] = "BarState";
// Style-bar sizes offered, in points; text heights are kept in twentieths
// of a point, 14 points before the preferences are read.
constexpr int kFontSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 32, 36, 48, 72, 124};
constexpr int kTwipsPerPoint = 20;
constexpr int kDefaultTextSize = 14;
// Longest face name kept in s_styleFace. The program editor's own style and preference are given
// the uncut name.
constexpr int kMaxFaceLength = 32;

// A combo of the style bar that says when its drop-down list closes, chosen
// from or not.
class StyleBarCombo : public QComboBox {
public:
    using QComboBox::QComboBox;
    // Called after the list has closed. It may stay empty, in which case closing has no further
    // effect.
    std::function<void()> onClosed;
    void hidePopup() override
    {
        // Also asked for while the window is taken down, with no list shown.
        const bool shown = view() != nullptr && view()->window()->isVisible();
        // The base class closes the list before the callback runs, so a callback that moves the
        // focus acts with the list already gone. Whether a list was open has to be read before
        // this call, because afterwards it is hidden either way.
        QComboBox::hidePopup();
        if (shown && onClosed)
            onClosed();
    }
};

// The object names under which the layout stores each bar.
const char* const kBarNames[kFrameBarCount] = {
    "MainToolbar",   "StatusBar",   "LineToolbar",     "CommandLineBar", "Font Styles",        "ProgramToolbar",
    "SecondStatus",  "Compiler-Results", "Language templates", "Math functions", "Hardwired functions",
};

// Entries stay in table order because RouteCommand adds the chosen index of the first two combos
// to a string id. Sorting or filtering here would insert the wrong text. Any index other than 0 or
// 1 gives the built-in names.
std::vector<CString> ProgramComboTexts(int i)
{
    std::vector<CString> texts;
    if (i == 0) {
        for (int k = 0; k < LanguageTemplateNames.GetCount(); ++k)
            texts.push_back(LanguageTemplateNames[k]);
    } else if (i == 1) {
        for (int k = 0; k < MathFunctionSignatures.GetCount(); ++k)
            texts.push_back(MathFunctionSignatures[k]);
    } else {
        for (int k = 0; k < BuiltinTable.GetCount(); ++k)
            texts.push_back(BuiltinTable[k].m_name);
    }
    // An empty list is given one empty text.
    if (texts.empty())
        texts.emplace_back();
    return texts;
}

// Splits a stored list at its line breaks. An empty stored string gives an empty list rather than
// a list of one empty name, and RestoreBarState relies on that to recognise that nothing has been
// saved.
QStringList ToStringList(const CString& joined)
{
    return joined.ToQString().split('\n', Qt::SkipEmptyParts);
}

} // namespace

// Gives the one action of a command, making it on first use. Menus and bars share the same object,
// so a single call in UpdateCommandStates enables or checks the command everywhere it appears. The
// frame is the parent, so an action outlives any menu that is cleared.
QAction* CMainFrame::Action(int id)
{
    const auto found = m_actions.find(id);
    if (found != m_actions.end())
        return found->second;
    const CString text = CommandText(id);
    auto* action = new QAction(text.ToQString(), this);
    action->setIcon(CommandIcon(id, text));
    // Menus show drawn pictures only; the letters stand in on the bars alone.
    action->setIconVisibleInMenu(HasCommandPicture(id));
    // The tip is asked for in its enabled form because a new action starts enabled.
    // ApplyStateToAction rewrites it only when the enabled state changes, so the two must agree
    // from the start.
    action->setToolTip(CommandTipText(id, text, true).ToQString());
    action->setData(id);
    // The key works wherever the focus is in the window, also while the
    // menus and bars that carry the command are hidden.
    if (const char* keys = CommandShortcut(id)) {
        QList<QKeySequence> sequences{QKeySequence(QString::fromLatin1(keys))};
        for (const char* other : CommandOtherShortcuts(id))
            sequences.append(QKeySequence(QString::fromLatin1(other)));
        action->setShortcuts(sequences);
        // Setting shortcuts is not enough by itself: Qt listens for them only through a widget the
        // action belongs to, here the frame.
        addAction(action);
    }
    // Qt flips a checkable action by itself when it is triggered. Refreshing after the command has
    // run puts back the check mark that the command's real state calls for.
    connect(action, &QAction::triggered, this, [this, id] {
        RouteCommand(static_cast<UINT>(id));
        UpdateCommandStates();
    });
    m_actions[id] = action;
    return action;
}

// Builds a menu from its table entry, calling itself for nested popups, so the table must not lead
// a popup back to itself. An unknown id gives an empty menu, never null. The parent owns the
// result.
QMenu* CMainFrame::BuildMenu(int menuId, QWidget* parent)
{
    const MenuDef* def = FindMenuDef(menuId);
    auto* menu = new QMenu(parent);
    // The menu profile knows the dynamic popups by their resource id.
    menu->setProperty("kvlMenuId", menuId);
    if (def == nullptr)
        return menu;
    if (def->title != nullptr)
        menu->setTitle(CString::FromUtf8(def->title).ToQString());
    for (const MenuItemDef& item : def->items) {
        if (item.popup != 0) {
            QMenu* sub = BuildMenu(item.popup, menu);
            // The entry in the parent menu names the submenu, replacing a title that the popup's
            // own definition may have set.
            sub->setTitle(MenuItemText(item).ToQString());
            menu->addMenu(sub);
        } else if (item.id == 0) {
            menu->addSeparator();
        } else {
            // Only the first menu to create a command's action sets its text. Later menus share
            // the action, so a different wording in their own table entry has no effect. A command
            // met first on a bar keeps its CommandText wording.
            if (m_actions.count(item.id) == 0)
                Action(item.id)->setText(MenuItemText(item).ToQString());
            menu->addAction(Action(item.id));
        }
    }
    // These popups are refilled each time they open, while the others only have their command
    // states refreshed. Clearing one here removes the table's actions from the menu but does not
    // delete them, since the frame is their parent.
    if (menuId == kTransformationsPopupId || menuId == kUserToolsPopupId || menuId == kRecentFilesPopupId ||
        menuId == kHiddenSetsPopupId) {
        // "Show all" stands in its popup until the first showing fills it.
        if (menuId != kHiddenSetsPopupId)
            menu->clear();
        connect(menu, &QMenu::aboutToShow, this, [this, menu, menuId] { FillDynamicPopup(menu, menuId); });
    } else {
        connect(menu, &QMenu::aboutToShow, this, [this] { UpdateCommandStates(); });
    }
    // A popup can be built more than once, for instance in the menu bar and under a toolbar
    // button. PopupMenu hands out the one built first.
    if (m_popups.count(menuId) == 0)
        m_popups[menuId] = menu;
    return menu;
}

// Fills a popup in two steps: an update handler works on a CMenu model, then the model's items are
// copied into the Qt menu. The model is kept in m_dynamicMenus between showings, so the handler
// meets what it left there the last time.
void CMainFrame::FillDynamicPopup(QMenu* menu, int menuId)
{
    if (menuId == kRecentFilesPopupId) {
        FillRecentFiles(menu);
        return;
    }
    const MenuDef* def = FindMenuDef(menuId);
    CMenu& model = m_dynamicMenus[menuId];
    // An empty model gets the first item of the table as a seed. Its id is what the update handler
    // is asked about below.
    if (model.m_items.empty() && def != nullptr && !def->items.empty())
        model.AppendMenu(static_cast<UINT>(def->items[0].id), MenuItemText(def->items[0]));
    CCmdUI ui(model.GetMenuItemID(0), &model, 0);
    // The hidden sets are the active drawing's; the other lists the frame's.
    if (menuId == kHiddenSetsPopupId)
        UpdateCommandUI(&ui);
    else
        m_commands.OnUpdateCommand(&ui);
    // The old entries go only after the handler has finished with the model. They were created by
    // the menu itself, so clearing deletes them with their connections, and repeated showings do
    // not pile up handlers.
    menu->clear();
    for (const CMenu::Item& item : model.m_items) {
        const int id = static_cast<int>(item.id);
        QAction* action = menu->addAction(item.text.ToQString());
        action->setData(id);
        // All hidden-set entries take the one enabled state that the handler gave for the first
        // item. The entries of the other lists stay enabled.
        if (menuId == kHiddenSetsPopupId)
            action->setEnabled(ui.m_enabled);
        connect(action, &QAction::triggered, this, [this, id] { RouteCommand(static_cast<UINT>(id)); });
    }
}

void CMainFrame::FillRecentFiles(QMenu* menu)
{
    menu->clear();
    CKorvalineApp* app = GetApp();
    // Without an application object or any recent file, the popup shows one grey entry instead of
    // opening empty.
    if (app == nullptr || app->GetRecentFiles().GetCount() == 0) {
        QAction* none = menu->addAction(CString("Πρόσφατο αρχείο").ToQString());
        none->setData(kFirstRecentFileCommand);
        none->setEnabled(false);
        return;
    }
    const CRecentFileList& files = app->GetRecentFiles();
    // Bounded by the list and also by the command range, because RouteAppCommand recognises no ids
    // beyond kRecentFileCommandCount.
    for (int i = 0; i < files.GetCount() && i < kRecentFileCommandCount; ++i) {
        // The first file reads "&1 " followed by its path, which makes 1 its access key. The path
        // is filled in last, so a percent sign followed by a digit inside it is not mistaken for a
        // place marker.
        const QString text = QString("&%1 %2").arg(i + 1).arg(files[i].ToQString());
        // The position in the list is carried by the id itself: the third file gets
        // kFirstRecentFileCommand + 2, and RouteAppCommand subtracts the base again to find index
        // 2. The list order must therefore match the menu order.
        const UINT id = static_cast<UINT>(kFirstRecentFileCommand + i);
        QAction* action = menu->addAction(text);
        action->setData(static_cast<int>(id));
        connect(action, &QAction::triggered, this, [this, id] { RouteCommand(id); });
    }
}

// Builds a bar from its table, where id 0 stands for a separator. An unknown toolbar id still
// gives a bar with its object name, but empty and untitled. The caller adds it to the window.
QToolBar* CMainFrame::BuildToolbar(int toolbarId, const char* objectName)
{
    const ToolbarDef* def = FindToolbarDef(toolbarId);
    auto* bar = new QToolBar(this);
    bar->setObjectName(objectName);
    bar->setIconSize(QSize(kButtonSize, kButtonSize));
    if (def == nullptr)
        return bar;
    bar->setWindowTitle(CString::FromUtf8(def->title).ToQString());
    const bool main = toolbarId == kMainToolbarId;
    for (int id : def->buttons) {
        if (id == 0) {
            QAction* separator = bar->addSeparator();
            if (main)
                m_mainToolbarEntries.emplace_back(0, separator);
            continue;
        }
        // Only the main toolbar gives such a command a split button: the button runs the command
        // and its arrow opens the popup. On the other bars the same id becomes an ordinary button.
        if (const int popup = DropDownPopupOf(id); popup != 0 && main) {
            auto* button = new QToolButton(bar);
            button->setDefaultAction(Action(id));
            button->setPopupMode(QToolButton::MenuButtonPopup);
            button->setMenu(BuildMenu(popup, button));
            // What is recorded is the action that the bar returns for the embedded widget, not
            // Action(id). In a QToolBar that returned action is the one that controls whether the
            // widget is visible.
            m_mainToolbarEntries.emplace_back(id, bar->addWidget(button));
            m_buttons[id] = button;
            continue;
        }
        QAction* action = Action(id);
        bar->addAction(action);
        if (main)
            m_mainToolbarEntries.emplace_back(id, action);
        // The bar creates the button for a plain action itself, so it is looked up afterwards to
        // let ToolbarButton find it by command id.
        if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action)))
            m_buttons[id] = button;
    }
    if (main) {
        // The starting layout lists every entry of the main toolbar once in table order,
        // separators included as id 0. BuildBars calls RestoreToolbarCustomization only after
        // this.
        for (const auto& entry : m_mainToolbarEntries)
            m_mainToolbarLayout.emplace_back(entry.first, true);
    }
    return bar;
}

void CMainFrame::BuildMenus()
{
    const MenuDef* main = FindMenuDef(kMainMenuId);
    if (main == nullptr)
        return;
    for (const MenuItemDef& item : main->items) {
        QMenu* menu = BuildMenu(item.popup, menuBar());
        menu->setTitle(MenuItemText(item).ToQString());
        menuBar()->addMenu(menu);
    }
}

void CMainFrame::BuildStatusBars()
{
    QStatusBar* status = statusBar();
    status->setObjectName(kBarNames[kStatusBarBar]);
    m_panes[0] = new QLabel(status);
    // The stretch of 1 gives the message pane all the spare width, while the permanent panes stay
    // at the right.
    status->addWidget(m_panes[0], 1);
    const char* fixed[5] = {nullptr, "x=", nullptr, "y=", nullptr};
    // The labels are read one place back: pane 2 takes fixed[1], "x=", and pane 4 takes fixed[3],
    // "y=". Panes 1, 3 and 5 meet a null label and become sunken fields, which UpdateStatusPanes
    // fills with the sheet size, x and y.
    for (int i = 1; i < 6; ++i) {
        m_panes[i] = new QLabel(status);
        if (fixed[i - 1] != nullptr) {
            m_panes[i]->setText(fixed[i - 1]);
            m_panes[i]->setFixedWidth(20);
        } else {
            m_panes[i]->setMinimumWidth(70);
            m_panes[i]->setFrameShape(QFrame::Panel);
            m_panes[i]->setFrameShadow(QFrame::Sunken);
        }
        status->addPermanentWidget(m_panes[i]);
    }
    m_bars[kStatusBarBar] = status;

    // The second status bar sits in a bar of its own at the bottom.
    auto* holder = new QToolBar(this);
    holder->setObjectName(kBarNames[kSecondStatusBar]);
    holder->setWindowTitle(CString("Δεύτερη γραμμή κατάστασης").ToQString());
    holder->setMovable(false);
    m_secondStatus = new QStatusBar(holder);
    holder->addWidget(m_secondStatus);
    // The reference stores each label directly in m_programPanes. Their order here is the one that
    // kProgramPaneIds assigns ids to.
    for (QLabel*& pane : m_programPanes) {
        pane = new QLabel(m_secondStatus);
        pane->setMinimumWidth(40);
        pane->setFrameShape(QFrame::Panel);
        pane->setFrameShadow(QFrame::Sunken);
        m_secondStatus->addPermanentWidget(pane);
    }
    addToolBar(Qt::BottomToolBarArea, holder);
    m_toolbars[kSecondStatusBar] = holder;
    m_bars[kSecondStatusBar] = holder;
}

void CMainFrame::BuildStyleBar()
{
    auto* bar = new QToolBar(this);
    bar->setObjectName(kBarNames[kStyleBarBar]);
    bar->setWindowTitle("Font Styles");
    bar->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
    for (int id = 5261; id <= 5264; ++id)
        bar->addAction(Action(id));
    bar->addSeparator();
    bar->addSeparator();
    // A closed drop-down gives the keys back to the drawing.
    const auto focusDrawing = [this] {
        // With no tab open, or with a program in front, there is no drawing view and the focus is
        // left alone.
        CChildFrame* child = GetActiveChild();
        if (CKorvalineView* view = child != nullptr ? child->GetDrawingView() : nullptr)
            view->GetWidget()->setFocus();
    };
    auto* faces = new StyleBarCombo(bar);
    faces->onClosed = focusDrawing;
    m_faceCombo = faces;
    m_faceCombo->setObjectName("FaceCombo");
    QStringList families = QFontDatabase::families();
    families.sort();
    m_faceCombo->addItems(families);
    bar->addWidget(m_faceCombo);
    bar->addSeparator();
    auto* sizes = new StyleBarCombo(bar);
    sizes->onClosed = focusDrawing;

    m_sizeCombo = sizes;
    m_sizeCombo->setObjectName("SizeCombo");
    for (int size : kFontSizes)
        m_sizeCombo->addItem(QString::number(size));
    bar->addWidget(m_sizeCombo);
    // The activated signal comes only from a choice by the user, not from setCurrentIndex.
    // RefreshStyleCombos can therefore change what the combo shows without applying a style to the
    // document.
    connect(m_faceCombo, &QComboBox::activated, this, [this](int index) {
        const CString face = CString::FromQString(m_faceCombo->itemText(index));
        s_styleFace = face.Left(kMaxFaceLength);
        if (CScriptDoc* program = GetActiveChild() != nullptr ? GetActiveChild()->GetProgram() : nullptr) {
            // The program editor's style and preference take it too.
            GetEditorTextStyle()->m_face = face;
            TextData::s_iniFontScript = face;
            program->ApplyCharFormat(GetEditorTextStyle(), kStyleFieldFace);
            return;
        }
        // Reached when no program is in front. The frame's command object applies the face and is
        // told whether Ctrl was held during the choice.
        m_commands.OnStyleFace(face, CtrlHeld());
    });
    connect(m_sizeCombo, &QComboBox::activated, this, [this](int index) {
        const int value = m_sizeCombo->itemText(index).toInt();
        // Choosing 12 stores a height of 240 twentieths here, while the preference and the editor
        // style below keep the plain 12 points.
        s_styleHeight = value * kTwipsPerPoint;
        TextData::s_iniSize = value;
        if (CScriptDoc* program = GetActiveChild() != nullptr ? GetActiveChild()->GetProgram() : nullptr) {
            GetEditorTextStyle()->m_size = static_cast<UINT>(value);
            TextData::s_iniSizeScript = value;
            program->ApplyCharFormat(GetEditorTextStyle(), kStyleFieldSize);
            return;
        }
        m_commands.OnStyleSize(value, CtrlHeld());
    });
    addToolBar(Qt::TopToolBarArea, bar);
    m_toolbars[kStyleBarBar] = bar;
    m_bars[kStyleBarBar] = bar;
}

// One index ties together the bar, its combo, its width and its insert command: i = 2 gives the
// built-in functions, 250 pixels and command 5503. This needs the three combo bars to be
// consecutive in FrameBar, starting at kTemplatesComboBar.
void CMainFrame::BuildComboBars()
{
    const int widths[3] = {140, 160, 250};
    for (int i = 0; i < 3; ++i) {
        const FrameBar which = static_cast<FrameBar>(kTemplatesComboBar + i);
        auto* bar = new QToolBar(this);
        bar->setObjectName(kBarNames[which]);
        bar->setWindowTitle(kBarNames[which]);
        bar->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
        m_combos[i] = new QComboBox(bar);
        m_combos[i]->setFixedWidth(widths[i]);
        for (const CString& text : ProgramComboTexts(i))
            m_combos[i]->addItem(text.ToQString());
        // Index 0 is always present because ProgramComboTexts returns at least one text.
        m_combos[i]->setCurrentIndex(0);
        bar->addWidget(m_combos[i]);
        bar->addSeparator();
        // The active program document inserts the entry chosen.
        bar->addAction(Action(5501 + i));
        addToolBar(Qt::TopToolBarArea, bar);
        m_toolbars[which] = bar;
        m_bars[which] = bar;
    }
}

void CMainFrame::BuildResultsBar()
{
    // Its caption is the View menu's name for it; the saved layout keeps
    // knowing it by its object name.
    m_resultsBar = new QDockWidget("Αποτελέσματα μεταγλώττισης", this);
    m_resultsBar->setObjectName(kBarNames[kResultsBarBar]);
    m_resultsEdit = new QPlainTextEdit(m_resultsBar);
    m_resultsEdit->setReadOnly(true);
    // The minimum width is 600 / 4 = 150 pixels, so the bar can be docked much narrower than the
    // size it starts with.
    m_resultsEdit->setMinimumSize(kResultsWidth / 4, kResultsHeight);
    m_resultsBar->setWidget(m_resultsEdit);
    m_resultsBar->resize(kResultsWidth, kResultsHeight);
    addDockWidget(Qt::BottomDockWidgetArea, m_resultsBar);
    m_bars[kResultsBarBar] = m_resultsBar;
}

void CMainFrame::BuildCommandLineBar()
{
    m_commandBar = new CEditToolBar(GetCommandLineBar(), this);
    m_commandBar->setObjectName(kBarNames[kCommandLineBarBar]);
    m_commandBar->addSeparator();
    for (int id : {5325, 5320, 5321, 5322, 5323, 5324}) {
        QAction* action = Action(id);
        m_commandBar->addAction(action);
        if (auto* button = qobject_cast<QToolButton*>(m_commandBar->widgetForAction(action)))
            m_buttons[id] = button;
    }
    // The bar's colour buttons report a command number instead of triggering an action, so the
    // routing and refresh that Action connects for other commands is repeated here.
    m_commandBar->SetColourCommandHandler([this](int command) {
        RouteCommand(static_cast<UINT>(command));
        UpdateCommandStates();
    });
    addToolBar(Qt::BottomToolBarArea, m_commandBar);
    m_toolbars[kCommandLineBarBar] = m_commandBar;
    m_bars[kCommandLineBarBar] = m_commandBar;
    // Must follow the creation of the bar, since ApplyBalloonTexts returns at once while
    // m_commandBar is null.
    ApplyBalloonTexts();
}

// Runs on every state refresh, so it remembers the last setting applied in m_balloonsShown and
// returns when nothing has changed. Any nonzero switch counts as 1 for that comparison.
void CMainFrame::ApplyBalloonTexts()
{
    const int shown = s_showBalloons != 0 ? 1 : 0;
    if (shown == m_balloonsShown || m_commandBar == nullptr)
        return;
    m_balloonsShown = shown;
    // An empty tip shows no balloon.
    auto text = [shown](UINT id) { return shown != 0 ? LoadResString(id).ToQString() : QString(); };
    m_commandBar->Field()->setToolTip(text(kCommandEditBalloon));
    m_commandBar->ModeLabel()->setToolTip(text(kModeLabelBalloon));
    for (int direction : {-1, 1})
        m_commandBar->SpinButton(direction)->setToolTip(text(kModeSwitchBalloon));
}

// Creates all bars, then restores the saved state, then hides the bars that depend on a document.
// The order matters: RestoreBarState compares the stored names with m_bars, and Qt places bars by
// object name, so a bar made after it would miss its saved position.
void CMainFrame::BuildBars()
{
    setDockOptions(QMainWindow::AllowNestedDocks | QMainWindow::AnimatedDocks);
    m_toolbars[kMainToolbarBar] = BuildToolbar(kMainToolbarId, kBarNames[kMainToolbarBar]);
    m_toolbars[kLineToolbarBar] = BuildToolbar(kLineToolbarId, kBarNames[kLineToolbarBar]);
    m_toolbars[kLineToolbarBar]->setWindowTitle(LoadResString(kLineToolbarTitle).ToQString());
    m_toolbars[kProgramToolbarBar] = BuildToolbar(kProgramToolbarId, kBarNames[kProgramToolbarBar]);
    for (FrameBar bar : {kMainToolbarBar, kLineToolbarBar, kProgramToolbarBar})
        m_bars[bar] = m_toolbars[bar];
    addToolBar(Qt::LeftToolBarArea, m_toolbars[kMainToolbarBar]);
    addToolBar(Qt::TopToolBarArea, m_toolbars[kProgramToolbarBar]);
    addToolBar(Qt::RightToolBarArea, m_toolbars[kLineToolbarBar]);
    BuildResultsBar();
    BuildStatusBars();
    BuildCommandLineBar();
    BuildStyleBar();
    BuildComboBars();
    RestoreToolbarCustomization();
    RestoreBarState();
    // No document is active yet, so program bars and the style bar start hidden whatever the saved
    // layout says. SetBarShown leaves m_wanted alone, and OnChildActivated brings back those still
    // wanted.
    for (FrameBar bar : {kResultsBarBar, kTemplatesComboBar, kMathComboBar, kBuiltinComboBar, kStyleBarBar,
                         kProgramToolbarBar, kSecondStatusBar})
        SetBarShown(bar, false);
}

CString CMainFrame::s_styleFace;
// 14 points times 20 gives a starting height of 280.
int CMainFrame::s_styleHeight = kDefaultTextSize * kTwipsPerPoint;

// Takes the face and size over from the preferences, with the same cut and the same conversion as
// a choice in the combos. It changes only the shared values; the combos follow at the next
// RefreshStyleCombos.
void CMainFrame::SetStyleFromPreferences()
{
    s_styleFace = TextData::s_iniFont.Left(kMaxFaceLength);
    s_styleHeight = TextData::s_iniSize * kTwipsPerPoint;
}

void CMainFrame::RefreshStyleCombos()
{
    if (m_faceCombo == nullptr || m_sizeCombo == nullptr)
        return;
    // The combos are no actions: their update rule is applied here.
    for (QComboBox* combo : {m_faceCombo, m_sizeCombo}) {
        CCmdUI ui(combo == m_faceCombo ? kStyleFaceCombo : kStyleSizeCombo);
        UpdateCommandUI(&ui);
        combo->setEnabled(ui.m_enabled);
    }
    // While the user is working in either combo, neither selection is overwritten. Their enabled
    // state has already been brought up to date above.
    if (m_faceCombo->hasFocus() || m_sizeCombo->hasFocus())
        return;
    const QString face = s_styleFace.ToQString();
    // An empty face deselects the combo with index -1. A face that is not in the list ends the
    // same way, because findText also returns -1.
    if (m_faceCombo->currentText() != face || face.isEmpty())
        m_faceCombo->setCurrentIndex(face.isEmpty() ? -1 : m_faceCombo->findText(face));
    // A negative height shows no size. Otherwise 240 / 20 shows "12"; a size that is not offered,
    // such as 13, leaves the combo blank.
    const QString size = s_styleHeight < 0 ? QString() : QString::number(s_styleHeight / kTwipsPerPoint);
    if (m_sizeCombo->currentText() != size || size.isEmpty())
        m_sizeCombo->setCurrentIndex(size.isEmpty() ? -1 : m_sizeCombo->findText(size));
}

QToolBar* CMainFrame::Toolbar(FrameBar bar) const { return m_toolbars[bar]; }

QWidget* CMainFrame::BarWidget(FrameBar bar) const { return m_bars[bar]; }

// Asks whether the bar itself was hidden, not whether it can be seen. A bar still counts as shown
// while the main window is not visible yet.
bool CMainFrame::IsBarShown(FrameBar bar) const { return m_bars[bar] != nullptr && !m_bars[bar]->isHidden(); }

void CMainFrame::SetBarShown(FrameBar bar, bool show)
{
    if (m_bars[bar] != nullptr)
        m_bars[bar]->setVisible(show);
}

QStatusBar* CMainFrame::StatusBarWidget() const { return statusBar(); }

QMenu* CMainFrame::PopupMenu(int menuId) const
{
    const auto found = m_popups.find(menuId);
    return found != m_popups.end() ? found->second : nullptr;
}

QMenu* CMainFrame::DropDownMenu(int buttonId) const
{
    const auto found = m_buttons.find(buttonId);
    return found != m_buttons.end() && DropDownPopupOf(buttonId) != 0 ? found->second->menu() : nullptr;
}

QToolButton* CMainFrame::ToolbarButton(int id) const
{
    const auto found = m_buttons.find(id);
    return found != m_buttons.end() ? found->second : nullptr;
}

namespace {

// The bars of each mode. The style bar is in neither group because it serves drawings and programs
// alike, and has its own show and remember methods.
constexpr FrameBar kDrawingBars[] = {kMainToolbarBar, kStatusBarBar, kLineToolbarBar, kCommandLineBarBar};
constexpr FrameBar kProgramBars[] = {kProgramToolbarBar, kSecondStatusBar,  kResultsBarBar,
                                     kTemplatesComboBar, kMathComboBar, kBuiltinComboBar};

} // namespace

// Touches only bars still marked in m_wanted. One that the user has put away is skipped here and
// stays hidden when the mode returns.
void CMainFrame::ShowDrawingBars(BOOL show)
{
    for (FrameBar bar : kDrawingBars) {
        if (m_wanted[bar] != 0)
            SetBarShown(bar, show != FALSE);
    }
}

void CMainFrame::ShowProgramBars(BOOL show)
{
    for (FrameBar bar : kProgramBars) {
        if (m_wanted[bar] != 0)
            SetBarShown(bar, show != FALSE);
    }
}

void CMainFrame::ShowStyleBar(BOOL show)
{
    if (m_wanted[kStyleBarBar] != 0)
        SetBarShown(kStyleBarBar, show != FALSE);
}

// Can only turn a wanted bar into an unwanted one, never the reverse. It must run while the
// drawing bars are still on screen: after the frame itself has hidden them, every one would be
// recorded as unwanted. The toggle commands and ShowResultsBar set the mark again.
void CMainFrame::RememberDrawingBars()
{
    for (FrameBar bar : kDrawingBars) {
        if (m_wanted[bar] != 0)
            m_wanted[bar] = IsBarShown(bar) ? 1 : 0;
    }
}

void CMainFrame::RememberProgramBars()
{
    for (FrameBar bar : kProgramBars) {
        if (m_wanted[bar] != 0)
            m_wanted[bar] = IsBarShown(bar) ? 1 : 0;
    }
}

void CMainFrame::RememberStyleBar()
{
    if (m_wanted[kStyleBarBar] != 0)
        m_wanted[kStyleBarBar] = IsBarShown(kStyleBarBar) ? 1 : 0;
}

// Hides the bars at once without regard to m_wanted and without changing it or m_mode, so the
// user's choices survive.
void CMainFrame::HideModeBars(int mode)
{
    if (mode == kModeDrawing) {
        SetBarShown(kProgramToolbarBar, false);
    } else if (mode == kModeProgram) {
        SetBarShown(kMainToolbarBar, false);
        SetBarShown(kCommandLineBarBar, false);
        SetBarShown(kStatusBarBar, false);
    }
}

// Swaps the bar groups when the kind of the active document changes. m_mode holds the kind whose
// bars are up.
void CMainFrame::OnChildActivated(int kind)
{
    // The bars of the mode being left are remembered as the user left them
    // before the switch hides them, so a bar hidden by hand (also through
    // Qt's own bar menu) stays hidden when its mode comes back.
    const int leaving = m_mode;
    // From no document to a drawing this is true, yet neither group is remembered below, because
    // both tests also look at the mode being left.
    const bool switching = (kind == kKindNone && leaving != kModeNone) ||
                           (kind == kKindDrawing && leaving != kModeDrawing) ||
                           (kind == kKindProgram && leaving != kModeProgram);
    if (switching && leaving == kModeDrawing)
        RememberDrawingBars();
    if (switching && leaving == kModeProgram)
        RememberProgramBars();
    if (kind == kKindNone) {
        // With no document before either, the style bar is already hidden by the frame, and
        // remembering that would lose the user's choice.
        if (leaving != kModeNone)
            RememberStyleBar();
        ShowStyleBar(FALSE);
        ShowProgramBars(FALSE);
        ShowDrawingBars(FALSE);
        m_mode = kModeNone;
        return;
    }
    if (kind == kKindDrawing) {
        if (m_mode != kModeDrawing) {
            ShowProgramBars(FALSE);
            ShowDrawingBars(TRUE);
            m_mode = kModeDrawing;
        } else {
            // Moving between two drawings changes no bars, but still picks up any that the user
            // has hidden since the last activation.
            RememberDrawingBars();
        }
    } else if (kind == kKindProgram) {
        if (m_mode == kModeProgram) {
            RememberProgramBars();
        } else {
            ShowProgramBars(TRUE);
            ShowDrawingBars(FALSE);
            m_mode = kModeProgram;
        }
    }
    // After the last document closed, the style bar was hidden by the
    // frame, not by the user.
    if (leaving != kModeNone)
        RememberStyleBar();
    // Has an effect only if the style bar is still wanted, so one that was just recorded as hidden
    // by hand stays hidden.
    ShowStyleBar(TRUE);
}

// Answers null for any other bar id. Marking the bar as wanted makes it return with the next
// program, even if the user had closed it earlier.
QDockWidget* CMainFrame::ShowResultsBar(int barId)
{
    if (barId != kResultsBarId)
        return nullptr;
    SetBarShown(kResultsBarBar, true);
    m_wanted[kResultsBarBar] = 1;
    return m_resultsBar;
}

void CMainFrame::SetResultsText(const CString& text) { m_resultsEdit->setPlainText(text.ToQString()); }

void CMainFrame::SetStatusText(const CString& text)
{
    // Kept and shown as given, never used as a format, and cut to the
    // longest text the pane keeps.
    m_statusText = text.GetLength() > kMaxStatusText ? text.Left(kMaxStatusText) : text;
    // The text goes to both status bars, since which of them is visible depends on the mode. The
    // null tests allow a call before the bars are built; the text is then only kept in
    // m_statusText.
    if (m_panes[0] != nullptr)
        m_panes[0]->setText(m_statusText.ToQString());
    if (m_secondStatus != nullptr)
        m_secondStatus->showMessage(m_statusText.ToQString());
}

void CMainFrame::UpdateStatusPanes()
{
    CKorvalineDoc* doc = FindActiveDrawingDoc();
    // The panes are all created together in BuildStatusBars, so testing one is enough for the
    // others. The mouse position is shown even without a drawing; only the sheet size needs one.
    if (m_panes[2] == nullptr)
        return;
    const Ccmplx& mouse = GetMousePoint();
    m_panes[3]->setText(FormatMouseCoordinate(mouse.x).ToQString());
    m_panes[5]->setText(FormatMouseCoordinate(mouse.y).ToQString());
    if (doc == nullptr) {
        m_panes[1]->clear();
        return;
    }
    m_panes[1]->setText(FormatSheetSize(*doc).ToQString());
}

namespace {

// Entry i is the id of m_programPanes[i]; the file name pane comes first and the program name pane
// second.
constexpr int kProgramPaneIds[6] = {5608, 5610, 5612, 5613, 5615, 5617};

} // namespace

QLabel* CMainFrame::ProgramPane(int id) const
{
    for (int i = 0; i < 6; ++i) {
        if (kProgramPaneIds[i] == id)
            return m_programPanes[i];
    }
    return nullptr;
}

// The file name and program name come from the document, the remaining texts from the program
// view. An unsaved program has no path, so its first pane is empty.
void CMainFrame::UpdateProgramPanes()
{
    CChildFrame* child = GetActiveChild();
    CScriptDoc* doc = child != nullptr ? child->GetProgram() : nullptr;
    for (int i = 0; i < 6; ++i) {
        if (m_programPanes[i] == nullptr)
            continue;
        CString text;
        if (doc != nullptr) {
            if (kProgramPaneIds[i] == 5608)
                text = doc->GetPathName().IsEmpty() ? CString() : GetFileNamePart(doc->GetPathName());
            else if (kProgramPaneIds[i] == 5610)
                text = doc->m_program != nullptr ? doc->m_program->m_name : CString();
            else
                text = child->GetProgramView()->PaneText(kProgramPaneIds[i]);
        }
        m_programPanes[i]->setText(text.ToQString());
        // An empty pane is hidden instead of leaving an empty frame, so without a program in front
        // all six disappear.
        m_programPanes[i]->setVisible(!text.IsEmpty());
    }
}

// Stores the bar names beside the layout so that RestoreBarState can tell whether the layout suits
// this frame. The layout is binary data, so it is written as base64 text to fit in a profile
// string.
void CMainFrame::SaveBarState()
{
    QStringList names;
    for (const char* name : kBarNames)
        names << name;
    WriteProfileString(kBarStateSection, "Bars", CString::FromQString(names.join('\n')));
    WriteProfileString(kBarStateSection, "Layout", CString::FromBytes(saveState().toBase64().toStdString()));
}

// Returns false when nothing is stored, when a stored name has no bar here, or when Qt rejects the
// layout. A bar of this frame that is missing from the stored names does not prevent restoring.
bool CMainFrame::RestoreBarState()
{
    const QStringList names = ToStringList(GetProfileString(kBarStateSection, "Bars"));
    const CString layout = GetProfileString(kBarStateSection, "Layout");
    if (names.isEmpty() || layout.IsEmpty())
        return false;
    // A layout that names a bar this frame does not have is left alone.
    for (const QString& name : names) {
        bool found = false;
        for (QWidget* bar : m_bars)
            found = found || (bar != nullptr && bar->objectName() == name);
        if (!found)
            return false;
    }
    const QByteArray bytes = QByteArray::fromBase64(QByteArray::fromStdString(layout.ToUtf8()));
    return restoreState(bytes);
}
