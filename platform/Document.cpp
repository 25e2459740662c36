/*
 * Implements a document that reads and writes itself through Serialize, and the two-way link
 * between it and its views. Opening empties the document before the archive is read and again if
 * reading fails. Saving writes a temporary file in the target's folder and renames it over the
 * target once the data is committed and closed. A view's m_document and the document's m_views
 * change together, so either side may be destroyed first.
 */
#include "platform/Document.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/Archive.h"
#include "platform/Messages.h"
#include "platform/ReplacedFile.h"
#include "platform/StringIds.h"

namespace fs = std::filesystem;

namespace {

// Backslashes become slashes because a POSIX file system takes a backslash for an ordinary
// character of a name: "dir\plan" is read as plan inside dir.
fs::path FsPathOf(const CString& path)
{
    std::string utf8 = path.ToUtf8();
    std::replace(utf8.begin(), utf8.end(), '\\', '/');
    return fs::path(utf8);
}

CString FromPath(const fs::path& p) { return CString::FromUtf8(p.generic_string()); }

// A name beside target that no file has yet.
fs::path TemporaryBeside(const fs::path& target)
{
    // The counter is shared by all calls in the process and atomic, so two saves at once get
    // different names; the process id keeps other processes apart.
    static std::atomic<unsigned> counter{0};
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    for (;;) {
        // For a target "plan" in process 120 the first name tried is ".plan.saving-120-0", the
        // next ".plan.saving-120-1".
        std::string name(1, '.');
        name.append(target.filename().string());
        name.append(".saving-");
        name.append(std::to_string(getpid()));
        name.push_back('-');
        name.append(std::to_string(counter++));
        const fs::path candidate = folder / name;
        std::error_code ec;
        // The status of the link itself is asked for, so a link to nothing counts as a name
        // already taken.
        if (!fs::exists(fs::symlink_status(candidate, ec)))
            return candidate;
    }
}

void ReportFailedSave(const CString& path) { MessageBoxFormat(kFailedToSaveDocumentText, path); }

} // namespace

CView::~CView()
{
    // Null when the view was never added or its document was destroyed first, since ~CDocument
    // clears the pointer.
    if (m_document != nullptr)
        m_document->RemoveView(this);
}

void CView::OnUpdate(CView* /*sender*/, LPARAM /*hint*/, CObject* /*hintObject*/) {}

void CView::LPtoDP(CRect& /*rect*/) const {}

void CView::InvalidateRect(const CRect* /*deviceRect*/, BOOL /*erase*/) {}

void CView::ClientToScreen(CPoint* /*point*/) const {}

void CDocument::SetPathName(const CString& path)
{
    m_strPathName = path;
    // The later of the two separators counts: in "a/b\c" they are at 1 and 3, so the title is "c".
    // With neither, the result of -1 makes Mid start at 0 and take the whole name.
    const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    SetTitle(path.Mid(slash + 1));
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCTSTR path)
{
    const CString name(path);
    CFile file;
    // Opened before anything is deleted, so a file that cannot be opened leaves the present
    // contents, path and flag alone.
    if (!file.Open(name, CFile::modeRead | CFile::typeBinary)) {
        MessageBoxFormat(kFailedToOpenDocumentText, name);
        return FALSE;
    }
    DeleteContents();
    SetModifiedFlag(TRUE); // dirty while the contents are half read
    try {
        CArchive ar(&file, CArchive::load);
        ar.m_pDocument = this;
        Serialize(ar);
        // Closed inside the try, so an archive error that shows only here still counts as a failed
        // load.
        ar.Close();
    } catch (const CArchiveException&) {
        DeleteContents();
        SetModifiedFlag(FALSE);
        MessageBoxFormat(kInvalidDocumentFormatText, name);
        return FALSE;
    } catch (...) {
        DeleteContents();
        SetModifiedFlag(FALSE);
        throw;
    }
    SetPathName(name);
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR path)
{
    const CString name(path);
    std::error_code ec;
    fs::path target = FsPathOf(name);
    // A link keeps pointing at the drawing: the file it names is replaced.
    if (fs::is_symlink(fs::symlink_status(target, ec))) {
        const fs::path resolved = fs::weakly_canonical(target, ec);
        if (!ec)
            target = resolved;
    }
    // Made from the resolved target, so that it lies in the real file's folder: a rename cannot
    // cross file systems.
    const fs::path temporary = TemporaryBeside(target);
    const CString temporaryName = FromPath(temporary);
    bool written = false;
    {
        CFile file;
        if (file.Open(temporaryName, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary)) {
            try {
                CArchive ar(&file, CArchive::store);
                ar.m_pDocument = this;
                Serialize(ar);
                // The order matters: the archive hands over its data, Commit forces it to the
                // disk, and Close can still report an error. Only then may the old file be
                // replaced.
                ar.Close();
                file.Commit();
                file.Close();
                written = true;
            } catch (...) {
                // Whatever Serialize throws ends here and becomes a reported failure, unlike in
                // OnOpenDocument, which passes foreign exceptions on.
                written = false;
            }
        }
    }
    if (written) {
        // The rename would otherwise give the document the new file's permissions. Failing to
        // carry the old ones over does not fail the save; only the rename decides.
        const fs::perms old = fs::status(target, ec).permissions();
        if (!ec)
            fs::permissions(temporary, old, ec);
        ec.clear();
        const ReplacedFile replaced(target);
        fs::rename(temporary, target, ec);
        written = !ec;
    }
    if (!written) {
        fs::remove(temporary, ec);
        ReportFailedSave(name);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument() { DeleteContents(); }

void CDocument::DeleteContents() {}

BOOL CDocument::SaveModified() { return TRUE; }

CDocument::~CDocument()
{
    // Clears the pointers directly, since RemoveView would erase from m_views while this loop
    // walks it.
    for (CView* view : m_views)
        view->m_document = nullptr;
}

void CDocument::AddView(CView* view)
{
    if (view == nullptr || view->m_document == this)
        return;
    // A view has at most one document, so it leaves the old one before it joins this one.
    if (view->m_document != nullptr)
        view->m_document->RemoveView(view);
    m_views.push_back(view);
    view->m_document = this;
}

void CDocument::RemoveView(CView* view)
{
    // A view that is not in this document's list is left untouched, its link to another document
    // included.
    const auto found = std::find(m_views.begin(), m_views.end(), view);
    if (found == m_views.end())
        return;
    m_views.erase(found);
    view->m_document = nullptr;
}

CView* CDocument::GetView(int i) const
{
    return i < 0 || i >= GetViewCount() ? nullptr : m_views[static_cast<size_t>(i)];
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint, CObject* hintObject)
{
    // A view may leave while it updates; walk a copy.
    const std::vector<CView*> views = m_views;
    // Each copied pointer is looked up in the live list before it is used, so a view destroyed by
    // an earlier OnUpdate is compared but not called.
    for (CView* view : views)
        if (view != sender && std::find(m_views.begin(), m_views.end(), view) != m_views.end())
            view->OnUpdate(sender, hint, hintObject);
}
