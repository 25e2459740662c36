/*
 * Keeps one modeless dialog over the program registry, with a page of programs and four pages
 * filled from the current program. Choosing a row, or a call from outside with a program, sets the
 * current program and refills the other pages through ShowProgram. The current program is a bare
 * pointer that outlives the dialog, so it is looked up in the registry before use. Fills made by
 * the code block the list signals, which leaves the selection handlers to the user's own choices.
 */
#include "dialogs/ProgramBrowser.h"

#include <QListWidget>
#include <QSignalBlocker>
#include <QTabWidget>

#include "language/Program.h"
#include "platform/Hooks.h"
#include "platform/KeyState.h"
#include "platform/ListBox.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"

namespace {

constexpr UINT kBrowserTemplateId = 6052;
constexpr int kBrowserTabsId = 3147;
constexpr int kBrowserNameId = 3200;
constexpr int kBrowserNameLength = 100;

const DialogTemplate s_browserTemplate = {
    kBrowserTemplateId,
    "Προγρ./Εκτελ./Συναρτ./Καθ/Αρχ",
    // Wide enough for the five Greek tab texts side by side.
    280,
    262,
    "Sans Serif",
    8,
    {
        {3201, DialogControl::Static, "Επιλ. Πρόγραμμα:", 6, 6, 64, 10},
        {kBrowserNameId, DialogControl::Static, "Κανένα", 72, 6, 202, 10},
        {kBrowserTabsId, DialogControl::Frame, "", 6, 20, 268, 214},
        {kMoreLessButton, DialogControl::PushButton, "<<&Κλείσε", 6, 242, 60, 14},
        {kCollapsedFrame, DialogControl::Frame, "", 0, 20, 1, 1},
        {kExpandedFrame, DialogControl::Frame, "", 0, 262, 1, 1},
    },
};

const DialogTemplateRegistrar s_browserTemplateRegistrar{&s_browserTemplate};

// The words the dialog's title abbreviates.
const char* const kBrowserTabTexts[kBrowserPageCount] = {"Προγράμματα", "Εκτελέσιμα", "Συναρτήσεις", "Καθολικές",
                                                         "Αρχεία"};

CMy5ListDlg* s_fiveListDialog = nullptr;
// The browser's current program; it outlives the dialog.
CProgram* s_browserProgram = nullptr;

ProgramBrowserFrame s_browserFrame;
const ListedHook kBrowserFrameListed(
    "SetProgramBrowserFrame", "dialogs/ProgramBrowser.h", s_browserFrame, [](const auto& h) {
        return h.repaintDrawingView != nullptr;
    });

// Compares addresses only and does not look inside the program, so a pointer whose program has
// already gone can still be tested.
bool IsRegisteredProgram(const CProgram* program)
{
    if (program == nullptr)
        return false;
    for (POSITION pos = ProgramRegistry.GetHeadPosition(); pos != nullptr;)
        if (ProgramRegistry.GetNext(pos) == program)
            return true;
    return false;
}

} // namespace

void SetProgramBrowserFrame(const ProgramBrowserFrame& frame) { s_browserFrame = frame; }

// The stored pointer is not cleared when its program leaves the registry; it merely reads as null
// from here on.
CProgram* GetBrowserProgram() { return IsRegisteredProgram(s_browserProgram) ? s_browserProgram : nullptr; }

// --- The tab control -------------------------------------------------------------------

CMyTabCtrl::CMyTabCtrl()
{
    // The list boxes exist from the start, while their widgets come with Create. Until then
    // GetPageList already returns an object for a valid page.
    for (auto& page : m_pages)
        page = std::make_unique<CListBox>();
}

CMyTabCtrl::~CMyTabCtrl()
{
    // The list widgets are children of the tab widget, which the dialog's window owns, so the list
    // boxes only let go of them.
    for (auto& page : m_pages)
        page->Detach();
}

void CMyTabCtrl::Create(QWidget* parent, const QRect& rect)
{
    m_tabs = new QTabWidget(parent);
    m_tabs->setObjectName(QStringLiteral("Control%1").arg(kBrowserTabsId));
    m_tabs->setGeometry(rect);
    for (int page = 0; page < kBrowserPageCount; ++page) {
        auto* list = new QListWidget(m_tabs);
        list->setObjectName(QStringLiteral("BrowserPage%1").arg(page));
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        m_tabs->addTab(list, QString::fromUtf8(kBrowserTabTexts[page]));
        m_pages[page]->Attach(list);
    }
    m_tabs->setCurrentIndex(0);
}

CListBox* CMyTabCtrl::GetPageList(int page) const
{
    return page >= 0 && page < kBrowserPageCount ? m_pages[page].get() : nullptr;
}

QListWidget* CMyTabCtrl::GetPageWidget(int page) const
{
    const CListBox* list = GetPageList(page);
    return list != nullptr ? list->GetWidget() : nullptr;
}

int CMyTabCtrl::GetVisiblePage() const { return m_tabs != nullptr ? m_tabs->currentIndex() : 0; }

void CMyTabCtrl::ShowPage(int page)
{
    if (m_tabs != nullptr && page >= 0 && page < kBrowserPageCount) {
        m_tabs->setCurrentIndex(page);
        if (QWidget* list = GetPageWidget(page))
            list->setFocus();
    }
}

// --- The dialog --------------------------------------------------------------------------

CMy5ListDlg::CMy5ListDlg(QWidget* parent) : CZelDialog(kBrowserTemplateId, parent), m_programName("Κανένα") {}

CMy5ListDlg::~CMy5ListDlg()
{
    // Only the dialog the pointer names may clear it; another instance going away leaves the
    // singleton alone.
    if (s_fiveListDialog == this)
        s_fiveListDialog = nullptr;
}

BOOL CMy5ListDlg::OnInitDialog()
{
    CZelDialog::OnInitDialog();
    PlaceDialog();
    // The template's frame only marks the place: the tab control is created over its rectangle, or
    // over a 300 by 300 square when there is no frame.
    QWidget* frame = GetDlgItem(kBrowserTabsId);
    m_tabs.Create(GetDialog(), frame != nullptr ? frame->geometry() : QRect(0, 0, 300, 300));
    for (int page = 0; page < kBrowserPageCount; ++page) {
        QListWidget* list = m_tabs.GetPageWidget(page);
        // The list is the context object of both connections, so they end with the widget.
        QObject::connect(list, &QListWidget::itemDoubleClicked, list,
                         [this, page, list](QListWidgetItem* item) { OnDoubleClick(page, list->row(item)); });
        // Only the user's choices: the browser's own fills block the signals.
        QObject::connect(list, &QListWidget::currentRowChanged, list,
                         [this, page](int row) { OnSelectionChange(page, row); });
    }
    // Comes last because it needs the pages and their widgets in place.
    RefreshPrograms();
    return TRUE;
}

void CMy5ListDlg::OnCancel()
{
    // The steps after this use only free functions and no member of the dialog.
    DestroyWindow();
    // When the main window closes, the application closes the browser too:
    // there is no drawing left to repaint then. Closing over a program
    // document has nothing to repaint and nothing to say.
    const QWidget* main = FindMainWindowWidget();
    if (main == nullptr || main->isVisible())
        RepaintBrowserDrawing(false);
}

namespace {

void AddBrowserRows(CListBox* list, const CVec<CString>& rows)
{
    for (int i = 0; i < rows.GetCount(); ++i)
        list->AddString(rows[i]);
}

} // namespace

bool CMy5ListDlg::SelectRowOfName(const CString& name)
{
    CListBox* list = m_tabs.GetPageList(kProgramsPage);
    // SetCurSel would otherwise reach OnProgramChosen and fill the pages, which the callers
    // already do through ShowProgram.
    const QSignalBlocker quiet(list->GetWidget());
    for (int row = 0; row < list->GetCount(); ++row) {
        // The row's text need only begin with the name, so the pointer in the row's data decides:
        // for a program "AB" the row of "ABC" passes the first test but fails the second.
        if (list->GetText(row).Left(name.GetLength()) == name &&
            reinterpret_cast<CProgram*>(list->GetItemData(row)) == s_browserProgram) {
            list->SetCurSel(row);
            return true;
        }
    }
    return false;
}

void CMy5ListDlg::RefreshPrograms()
{
    CListBox* list = m_tabs.GetPageList(kProgramsPage);
    {
        // Filling can move the current row; unblocked, that would reach OnProgramChosen and change
        // the current program. The block ends before the selection is restored.
        const QSignalBlocker quiet(list->GetWidget());
        FillProgramList(list);
    }
    CProgram* current = GetBrowserProgram();
    // Without a matching row the other pages keep what they last showed.
    if (current != nullptr && SelectRowOfName(current->m_name))
        ShowProgram();
}

void CMy5ListDlg::SelectProgram(CProgram* program)
{
    // An unregistered program is refused before anything changes, so the previous one stays
    // current.
    if (!IsRegisteredProgram(program))
        return;
    s_browserProgram = program;
    // The rows are tried as they stand first. A program registered since the last fill has no row
    // yet, so the list is refilled and searched once more; the pages are shown whatever the second
    // search finds.
    if (!SelectRowOfName(program->m_name)) {
        {
            const QSignalBlocker quiet(m_tabs.GetPageList(kProgramsPage)->GetWidget());
            FillProgramList(m_tabs.GetPageList(kProgramsPage));
        }
        SelectRowOfName(program->m_name);
    }
    ShowProgram();
}

void CMy5ListDlg::ShowProgram()
{
    CProgram* program = GetBrowserProgram();
    if (program == nullptr)
        return;
    m_programName = program->m_name.Left(kBrowserNameLength);
    // Starts after the programs page, so the list the user may just have clicked in is left alone.
    for (int page = kExecutablesPage; page < kBrowserPageCount; ++page) {
        CListBox* list = m_tabs.GetPageList(page);
        // Covers both the clearing and the filling of the page. On the globals page a change of
        // row starts a search in the source files, which a refill must not do.
        const QSignalBlocker quiet(list->GetWidget());
        list->ResetContent();
        switch (page) {
        case kExecutablesPage:
            program->ListScriptFunctions(list);
            break;
        case kFunctionsPage:
            AddBrowserRows(list, program->m_signatures);
            break;
        case kGlobalsPage:
            AddBrowserRows(list, program->m_globalDecls);
            break;
        default:
            program->ListIncludedFiles(list);
            break;
        }
    }
    SetItemText(kBrowserNameId, m_programName);
}

void CMy5ListDlg::OnProgramChosen(int row)
{
    CListBox* list = m_tabs.GetPageList(kProgramsPage);
    // Qt reports row -1 when a list has no current row.
    if (row < 0 || row >= list->GetCount())
        return;
    auto* program = reinterpret_cast<CProgram*>(list->GetItemData(row));
    // The row's pointer dates from the last fill and its program may have left the registry since,
    // so it is checked before it becomes current.
    if (!IsRegisteredProgram(program))
        return;
    s_browserProgram = program;
    ShowProgram();
}

void CMy5ListDlg::OnSelectionChange(int page, int row)
{
    if (page == kProgramsPage)
        OnProgramChosen(row);
    else if (page == kGlobalsPage)
        FindRowName(page, row, CtrlHeld());
}

void CMy5ListDlg::OnDoubleClick(int page, int row)
{
    switch (page) {
    case kExecutablesPage:
        RunExecutable(row);
        break;
    case kFunctionsPage:
        // On this page Ctrl means a new search from the start of the files, not the next
        // occurrence as on the globals page.
        if (CtrlHeld())
            FindRowName(page, row, false);
        else
            MakeFormula(row);
        break;
    case kFilesPage:
        OpenFileEntry(row);
        break;
    default:
        break;
    }
}

// --- The singleton ---------------------------------------------------------------------

// The main window holds the browser, so that it goes with it.
CMy5ListDlg* ShowFiveListDialog() { return ShowModelessDialog(s_fiveListDialog, FindMainWindowWidget()); }

CMy5ListDlg* GetFiveListDialog() { return s_fiveListDialog; }

void ShowProgramBrowser()
{
    // A browser that was already open does not go through OnInitDialog again, so its list is
    // refreshed here.
    if (CMy5ListDlg* dialog = ShowFiveListDialog())
        dialog->RefreshPrograms();
}

void ShowProgramBrowserWith(CProgram* program)
{
    if (CMy5ListDlg* dialog = ShowFiveListDialog())
        dialog->SelectProgram(program);
}

void RepaintBrowserDrawing(bool report)
{
    if (s_browserFrame.repaintDrawingView != nullptr)
        s_browserFrame.repaintDrawingView(report);
}

void ActivateBrowserDrawing()
{
    if (s_browserFrame.activateDrawingView != nullptr)
        s_browserFrame.activateDrawingView();
}
