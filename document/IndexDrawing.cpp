// Drawing files of the application folder tree: finding them by bare name,
// and opening the drawings an index drawing (or a link) names.
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "core/KindIds.h"
#include "core/SmallUtilities.h"
#include "core/TextFileNames.h"
#include "document/DocumentFiles.h"
#include "document/KorvalineDoc.h"
#include "platform/KeyState.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "textobjects/TextObj.h"
#include "platform/Hooks.h"

namespace fs = std::filesystem;

namespace {

DrawingFileServices s_indexServices;
const ListedHook kDrawingFileServicesListed(
    "SetDrawingFileServices", "document/DocumentFiles.h", s_indexServices, [](const auto& h) {
        // Wants these six pointers together, while the functions below test each one before use
        // and so also cope with a partly filled table.
        return h.appFolder != nullptr && h.findInFolderTree != nullptr && h.openDrawing != nullptr &&
               h.showOpenError != nullptr && h.bringToFront != nullptr && h.closeWhenActive != nullptr;
    });

fs::path IndexDrawingFsPath(const CString& path)
{
    // Backslashes become slashes so that the path splits into its folders on systems where a
    // backslash is an ordinary character; LiesInside compares folder by folder.
    std::string utf8 = path.ToUtf8();
    for (char& c : utf8)
        if (c == '\\')
            c = '/';
    return fs::path(utf8);
}

bool IsBareFileName(const CString& name)
{
    // Refuses separators, a drive colon and "..", so a name taken from a text cannot lead out of
    // the searched folder by itself.
    return !name.IsEmpty() && name.FindOneOf("/\\:") < 0 && name.Find("..") < 0;
}

// Whether path, links resolved, lies inside folder.
bool LiesInside(const CString& path, const CString& folder)
{
    std::error_code ec;
    // The error code form reports a failure without throwing, and a path that cannot be resolved
    // counts as outside.
    const fs::path file = fs::weakly_canonical(IndexDrawingFsPath(path), ec);
    if (ec)
        return false;
    const fs::path root = fs::weakly_canonical(IndexDrawingFsPath(folder), ec);
    if (ec || root.empty())
        return false;
    // Compares whole components, not letters: /app/draw holds /app/draw/x.kvl but not
    // /app/drawings/x.kvl, which a plain prefix test would accept.
    auto f = file.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++f) {
        if (r->empty())
            continue; // a trailing separator of the folder
        if (f == file.end() || *f != *r)
            return false;
    }
    // The folder itself has no component left at this point and does not count as inside.
    return f != file.end();
}

// Without its extension (the last four characters) when it holds a '.'.
CString WithoutExtension(const CString& name)
{
    return name.Find('.') >= 0 && name.GetLength() >= 4 ? name.Left(name.GetLength() - 4) : name;
}

CString TitleAsName(const CKorvalineDoc* doc)
{
    // The mark has to go before the extension: cutting four characters from "Plan.kvl *" would
    // leave "Plan.k" instead of "Plan".
    CString title = doc->GetTitle();
    if (title.GetLength() >= 2 && title.Right(2) == " *")
        title = title.Left(title.GetLength() - 2);
    return WithoutExtension(title);
}

CKorvalineDoc* FindOpenDrawing(const CString& name)
{
    // Both sides lose their extension, so "Plan.kvl" finds a drawing titled "Plan". With equal
    // titles the drawing made first wins.
    const CString wanted = WithoutExtension(name);
    for (CKorvalineDoc* doc : CKorvalineDoc::GetDrawingDocuments())
        if (TitleAsName(doc) == wanted)
            return doc;
    return nullptr;
}

bool IsDrawingFileName(const CString& path)
{
    return path.GetLength() >= 3 && path.Right(3).CompareNoCase("kvl") == 0;
}

CString AppFolder() { return s_indexServices.appFolder != nullptr ? s_indexServices.appFolder() : CString(); }

void ShowOpenError(const CString& name)
{
    if (s_indexServices.showOpenError != nullptr)
        s_indexServices.showOpenError(name, AppFolder());
    else
        MessageBoxFormat(kFailedToOpenDocumentText, name);
}

std::vector<CString> DrawingNamesIn(const CString& text)
{
    std::vector<CString> names;
    CString name;
    int pos = 0;
    int end = 0;
    while (FindDrawingFileNameInText(text, name, pos, end)) {
        names.push_back(name);
        // end is the index of the name's last character: after a name ending at 11 the search goes
        // on at 12. Repeated names stay in the list.
        pos = end + 1;
    }
    return names;
}

// Asks once before the drawings not open yet are opened.
bool MayOpen(const std::vector<CString>& names)
{
    CString list;
    for (const CString& name : names)
        if (FindOpenDrawing(name) == nullptr) {
            if (!list.IsEmpty())
                list += "\n";
            list += name;
        }
    // With no names, or only names of open drawings, there is nothing to ask and the answer is
    // yes.
    if (list.IsEmpty())
        return true;
    const CString question = FormatWithStrings(LoadResString(kOpenIndexedDrawingsText), {list.GetString()});
    return ShowMessage(question, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

} // namespace

void SetDrawingFileServices(const DrawingFileServices& services) { s_indexServices = services; }

const DrawingFileServices& GetDrawingFileServices() { return s_indexServices; }

bool FindDrawingInAppTree(const CString& name, CString& path)
{
    if (!IsBareFileName(name) || s_indexServices.findInFolderTree == nullptr)
        return false;
    const CString folder = AppFolder();
    if (folder.IsEmpty())
        return false;
    CString found;
    // The result is checked again because a link within the tree may lead out of it. The caller's
    // path is written only on success.
    if (!s_indexServices.findInFolderTree(folder, name, found) || !LiesInside(found, folder))
        return false;
    path = found;
    return true;
}

bool ActivateOpenDrawing(const CString& name)
{
    CKorvalineDoc* doc = FindOpenDrawing(name);
    if (doc == nullptr)
        return false;
    // Being open is enough for true, even when no function is bound to bring the drawing forward.
    if (s_indexServices.bringToFront != nullptr)
        s_indexServices.bringToFront(doc);
    return true;
}

bool OpenDrawingsNamedInText(const CString& text, bool askFirst)
{
    // The question comes before anything is opened, and a refusal returns false without an error
    // message. After that the names are handled in text order; the first failure is reported and
    // ends the loop, leaving later names untried and the drawings opened before it open.
    const std::vector<CString> names = DrawingNamesIn(text);
    if (askFirst && !MayOpen(names))
        return false;
    for (const CString& name : names) {
        if (ActivateOpenDrawing(name))
            continue;
        CString path;
        if (FindDrawingInAppTree(name, path) && IsDrawingFileName(path) && s_indexServices.openDrawing != nullptr &&
            s_indexServices.openDrawing(path))
            continue;
        ShowOpenError(name);
        return false;
    }
    return true;
}

BOOL OpenDrawingFileByName(const CString& text)
{
    if (text.Find(".kvl") < 0) {
        MessageBeep(0);
        return FALSE;
    }
    // Without a backslash slash is -1 and the whole text is kept; "C:\draw\Plan.kvl" has its last
    // one at 7, so the text from 8 on, "Plan.kvl", is used.
    const int slash = text.ReverseFind('\\');
    return OpenDrawingsNamedInText(text.Mid(slash + 1)) ? TRUE : FALSE;
}

BOOL CKorvalineDoc::FollowIndexDrawing(const CString& path)
{
    // "ndex" matches both "Index" and "index", anywhere in the path. Holding Ctrl opens the index
    // drawing without following it.
    if (IsKeyHeld(kVirtualKeyControl) || path.Find("ndex") < 0)
        return TRUE;
    for (POSITION pos = m_objects.GetHeadPosition(); pos != nullptr;) {
        CMyObj* obj = m_objects.GetNext(pos);
        auto* text = dynamic_cast<CTextObj*>(obj);
        if (obj == nullptr || obj->m_kind != kText || text == nullptr)
            continue;
        // The index drawing is handed over for closing only if no drawing failed to open and the
        // user did not refuse; otherwise it stays.
        if (OpenDrawingsNamedInText(text->m_text, true) && s_indexServices.closeWhenActive != nullptr)
            s_indexServices.closeWhenActive(this);
        // Only the first text object is read; later ones are ignored whatever the outcome.
        break;
    }
    return TRUE;
}
