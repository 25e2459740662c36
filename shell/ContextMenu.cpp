/*
 * Builds an object's context menu from a table of kinds and turns the chosen item back into an
 * action. A line of the preferences file names the kind it serves and then its actions; an
 * action's place on the line, added to kContextMenuFirst, is its command id.
 * BuildObjectContextMenu loads the table when needed and fills the popup, and RunContextMenuEntry
 * later finds the action from the id in the same table, without loading it. Kinds without a line
 * get a default set. BindContextMenus hooks both functions into the view's menus.
 */
#include "shell/ContextMenu.h"

#include <unordered_map>

#include "core/KeyedBlocks.h"
#include "core/KindGreekNames.h"
#include "core/KindIds.h"
#include "core/KindNames.h"
#include "core/TextFile.h"
#include "figures/Implicit.h"
#include "kinds/KindRegistry.h"
#include "platform/Hooks.h"
#include "platform/Messages.h"
#include "view/ViewMenus.h"

namespace {

// Keyed by the kind that starts the line. That kind also stays as element 0, so an action's index
// equals its offset from kContextMenuFirst.
std::unordered_map<int, std::vector<int>> s_contextKinds;
bool s_contextKindsLoaded = false;

// Lines shorter than this end the file.
constexpr int kShortestContextLine = 4;
// A word of a damaged file is shown only this long.
constexpr int kShownWordLength = 60;

// Letters and digits make the words; bytes past ASCII count as letters, so
// that a Greek word is reported as no kind rather than skipped.
bool IsContextWordChar(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80;
}

// The kinds of one line, stored under its first; a word that is no kind
// ends the line (reported).
void ReadContextLine(const CString& line)
{
    std::vector<int> kinds;
    const int n = line.GetLength();
    int i = 0;
    while (i < n) {
        while (i < n && !IsContextWordChar(static_cast<unsigned char>(line[i])))
            ++i;
        const int start = i;
        while (i < n && IsContextWordChar(static_cast<unsigned char>(line[i])))
            ++i;
        // Only separators were left, so the line is done.
        if (i == start)
            break;
        const CString word = line.Mid(start, i - start);
        const int kind = GetKindFromName(word);
        if (kind < 0) {
            // The number reported is how many words were accepted before this one. Those are still
            // stored below: a bad fourth word leaves the kind with its first two actions.
            CString text;
            text.Format("Non Symbolic--> %s <--found\n Stopped at--> %d <-- word ",
                        static_cast<const char*>(word.Left(kShownWordLength)), static_cast<int>(kinds.size()));
            ShowMessage(text, MB_OK | MB_ICONSTOP);
            break;
        }
        kinds.push_back(kind);
    }
    // A later line for the same kind replaces the earlier one. std::move is only a cast, so
    // kinds[0] is still read before the assignment takes the contents.
    if (!kinds.empty())
        s_contextKinds[kinds[0]] = std::move(kinds);
}

const std::vector<int>* ContextKindsOf(const CMyObj* obj)
{
    return obj != nullptr ? FindContextMenuKinds(obj->m_kind) : nullptr;
}

struct DefaultContextItem {
    UINT id;
    int kind;
};
// The items of a kind without a line.
constexpr DefaultContextItem kDefaultContextItems[] = {
    {kContextMenuFirst + 1, kSelection},
    {kContextMenuFirst + 2, kData},
    {kContextMenuFirst + 3, kHidden},
};

} // namespace

int ReadContextMenuLines(const std::vector<CString>& lines)
{
    int stored = 0;
    for (const CString& line : lines) {
        if (line.GetLength() < kShortestContextLine)
            break;
        const size_t before = s_contextKinds.size();
        ReadContextLine(line);
        // Counts new kinds only: a line that replaces a kind already in the table leaves the size
        // unchanged.
        stored += s_contextKinds.size() != before ? 1 : 0;
    }
    return stored;
}

void LoadContextMenuPreferences()
{
    if (s_contextKindsLoaded)
        return;
    // Opened by its full path: the current folder stays as it is.
    CTextFile file;
    // The loaded flag stays false here, so the next menu tries the file again.
    if (!OpenPreferencesFile(file, CString(kContextMenuPreferencesFile), false))
        return;
    std::vector<CString> lines;
    CString line;
    while (file.ReadString(line)) {
        if (line.GetLength() < kShortestContextLine)
            break;
        lines.push_back(line);
    }
    file.Close();
    ReadContextMenuLines(lines);
    s_contextKindsLoaded = true;
}

// Does not load the file itself. The pointer leads into the table and dangles after
// ResetContextMenuPreferences, so callers must not keep it.
const std::vector<int>* FindContextMenuKinds(int objKind)
{
    const auto found = s_contextKinds.find(objKind);
    return found != s_contextKinds.end() ? &found->second : nullptr;
}

void ResetContextMenuPreferences()
{
    s_contextKinds.clear();
    s_contextKindsLoaded = false;
}

void BuildObjectContextMenu(CMenu* popup, CMyObj* obj)
{
    if (popup == nullptr || obj == nullptr)
        return;
    LoadContextMenuPreferences();
    if (popup->m_items.empty())
        popup->AppendMenu(kContextMenuFirst, CString());
    // The popup may still hold the items of an earlier object: all but the first are dropped, and
    // that one becomes the title with this object's kind name.
    popup->m_items.resize(1);
    popup->m_items[0].id = kContextMenuFirst;
    GetKindGreekName(obj->m_kind, popup->m_items[0].text);
    if (const std::vector<int>* kinds = ContextKindsOf(obj)) {
        // Ids end at kContextMenuLast, so actions further along the line are left out rather than
        // given ids beyond the range.
        const size_t most = kContextMenuLast - kContextMenuFirst + 1;
        // An action that does not fit the object is not offered; the others
        // keep their place on the line as their command.
        for (size_t i = 1; i < kinds->size() && i < most; ++i) {
            if (!ContextActionFits((*kinds)[i], obj))
                continue;
            CString name;
            GetKindGreekName((*kinds)[i], name);
            popup->AppendMenu(kContextMenuFirst + static_cast<UINT>(i), name);
        }
        if (obj->m_kind == kImplicit)
            SetImplicitMenuChecks(popup, obj, *kinds);
        // A kind with a line never gets the default items, even when none of its own actions fit.
        return;
    }
    for (const DefaultContextItem& item : kDefaultContextItems) {
        CString name;
        GetKindGreekName(item.kind, name);
        popup->AppendMenu(item.id, name);
    }
}

// The reverse of building the menu: offset 2 gives the third kind on the line, or kData for a kind
// without one. Offset 0, the title, and offsets past the end give the object's own kind. A result
// of 0 means no action. Whether the action fits the object is not tested again.
int ContextMenuActionKind(UINT id, const CMyObj* obj)
{
    if (obj == nullptr || id < kContextMenuFirst || id > kContextMenuLast)
        return 0;
    const size_t index = id - kContextMenuFirst;
    if (const std::vector<int>* kinds = ContextKindsOf(obj))
        return index < kinds->size() ? (*kinds)[index] : obj->m_kind;
    for (const DefaultContextItem& item : kDefaultContextItems)
        if (item.id == id)
            return item.kind;
    return obj->m_kind;
}

void RunContextMenuEntry(UINT id, CMyObj* obj, int side, int vertex, CKorvalineView* view)
{
    if (const int action = ContextMenuActionKind(id, obj); action != 0)
        RunObjectAction(action, obj, side, vertex, view);
}

void SetImplicitMenuChecks(CMenu* menu, CMyObj* obj, const std::vector<int>& kinds)
{
    const auto* curve = dynamic_cast<const CImplicit*>(obj);
    if (menu == nullptr || curve == nullptr)
        return;
    // Items are found by their command: the line's place of each action.
    for (CMenu::Item& item : menu->m_items) {
        // The position in the popup would not do, because left-out actions shift it: with the
        // second action missing, the third sits at position 2 but keeps offset 3.
        const size_t i = item.id - kContextMenuFirst;
        if (item.id <= kContextMenuFirst || i >= kinds.size())
            continue;
        // The mark is the inverse of the flag: the manual update is checked while bUpdate is 0.
        if (kinds[i] == kUpdateManually)
            item.checked = curve->bUpdate == 0;
        else if (kinds[i] == kScanGlobally)
            item.checked = curve->bSimleCalc == 0;
    }
}

// A null object counts as kind 0.
int MapActionKindToCommand(int kind, const CMyObj* obj) { return MapActionKindToCommand(kind, obj != nullptr ? obj->m_kind : 0); }

int MapActionKindToCommand(int kind, int objKind)
{
    struct LineTool {
        int kind;
        int onLine;
        int onHalfLine; // 0: the kind's own command
    };
    static constexpr LineTool kLineTools[] = {
        {kTangentFrom, 3577, 0}, {kTangentAt, 3576, 0},       {kParallel, 3574, 3584},
        {kOrthogonal, 3572, 3582}, {kAtOrthogonal, 3573, 3583},
    };
    // kParallel gives 3574 on a kLine and 3584 on a kHalfLine. A 0 in the row, as for kTangentFrom
    // on a kHalfLine, or another kind of object falls through to the action's own command.
    for (const LineTool& tool : kLineTools) {
        if (tool.kind != kind)
            continue;
        if (objKind == kLine)
            return tool.onLine;
        if (objKind == kHalfLine && tool.onHalfLine != 0)
            return tool.onHalfLine;
    }
    return GetKindCommandId(kind);
}

void BindContextMenus()
{
    // The current hooks are read first and set back whole, so those bound elsewhere stay in place.
    ViewMenuHooks menus = GetViewMenuHooks();
    menus.buildObjectMenu = &BuildObjectContextMenu;
    menus.runContextEntry = &RunContextMenuEntry;
    SetViewMenuHooks(menus);
}
