/*
 * Turns a page name or an index keyword into a file in the help folder and hands its file URL to
 * the desktop, or to the function in s_opener while one is set. The keyword lookup and the frame's
 * help commands all end in OpenHelpPage, the one place that checks the file and shows the message
 * when there is none.
 */
#include "shell/HelpPages.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include "core/UserFolders.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"
#include "shell/CommandLineBar.h"
#include "shell/MainFrame.h"

namespace {

std::function<bool(const CString&)> s_opener;

bool OpenUrl(const QUrl& url)
{
    if (s_opener)
        return s_opener(CString::FromQString(url.toString()));
    return QDesktopServices::openUrl(url);
}

} // namespace

void SetHelpUrlOpener(std::function<bool(const CString& url)> opener) { s_opener = std::move(opener); }

CString HelpPagePath(const CString& page) { return GetHtmlsFolder() + "/" + page; }

bool OpenHelpPage(const CString& page)
{
    // A name that reaches outside the help folder is no page.
    const bool plain = !page.IsEmpty() && page.Find('/') < 0 && page.Find('\\') < 0 && page.Find(CString("..")) < 0;
    const QFileInfo file(HelpPagePath(page).ToQString());
    if (!plain || !file.isFile()) {
        ShowMessage(LoadResString(kHelpNotFoundText), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // The URL gets the absolute path, since one made from a relative path would not say where the
    // file lies.
    return OpenUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}

bool OpenHelpKeyword(const CString& keyword)
{
    // Blanks around the keyword are dropped first, so one of blanks alone opens the contents page,
    // while " circle " opens "circle.htm".
    CString page = keyword;
    page.Trim();
    if (page.IsEmpty())
        return OpenHelpPage(CString(kHelpContentsPage));
    return OpenHelpPage(page + ".htm");
}

void CMainFrame::OnHelpContents()
{
    if (CCommandLineBar::s_helpIndexFindString.IsEmpty())
        OpenHelpPage(CString(kHelpContentsPage));
    else
        OpenHelpKeyword(CCommandLineBar::s_helpIndexFindString);
}

void CMainFrame::OnHelpSearch() { OpenHelpPage(CString(kHelpSearchPage)); }

void CMainFrame::OnHelpVocabulary() { OpenHelpPage(CString(kHelpVocabularyPage)); }
