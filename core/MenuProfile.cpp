/*
 * Keeps the active menu tree as a flat list of records, parents before children, together with the
 * tool assigned to each drop-down button. The checked loaders read into a separate list, test its
 * structure and only then replace the target's records. The lists hold plain pointers, so records
 * are deleted through ClearMenuRecords or handed over by MoveMenuRecords. The button tools exist
 * both as text and as a parsed list: parsing goes from text to list, and ReplaceButtonTool changes
 * the list and rewrites the text.
 */
#include "core/MenuProfile.h"

#include <vector>

#include "core/TextParse.h"
#include "core/UserFolders.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"

namespace {

// The parsed form of s_SecondaryTools, where entry i belongs to button i. Code that changes one
// must bring the other into line.
CVec<int> s_secondaryToolList;

bool MenuProfileIdFits(const CMnItm& r)
{
    // The root type falls to the default, so a second root later in the list is rejected.
    switch (r.m_type) {
    case kMenuRecordMenu: return r.m_id > 0;
    case kMenuRecordButtons: return r.m_id == kButtonsGroupRecordId;
    case kMenuRecordPopup: return r.m_id == -1;
    case kMenuRecordSeparator: return r.m_id == 0;
    case kMenuRecordCommand: return r.m_id > 0;
    default: return false;
    }
}

bool MenuProfileParentFits(int type, int parentType)
{
    switch (type) {
    case kMenuRecordMenu: return parentType == kMenuRecordRoot || parentType == kMenuRecordButtons;
    case kMenuRecordButtons: return parentType == kMenuRecordRoot;
    default: return parentType == kMenuRecordMenu || parentType == kMenuRecordPopup;
    }
}

const CMnItm* MenuRecordAt(int index)
{
    const CPtrVecList<CMnItm>& list = GetMenuItemList();
    // Null for an index outside the list, which includes the root's parent, -1.
    return index >= 0 && index < list.GetCount() ? list.GetAt(index) : nullptr;
}

} // namespace

CString s_MenuPreferenceFileName("KVL_Menus_Maximal.dat");
CString s_SecondaryTools;

namespace {

// The list holds its records by plain pointers; at the end of the run they
// go with it.
struct MenuItemListOwner {
    CPtrVecList<CMnItm> list;
    ~MenuItemListOwner() { ClearMenuRecords(list); }
};

} // namespace

CPtrVecList<CMnItm>& GetMenuItemList()
{
    // Created at the first call, so the list exists however early it is asked for.
    static MenuItemListOwner owner;
    return owner.list;
}

void ClearMenuRecords(CPtrVecList<CMnItm>& list)
{
    // The records are deleted first, because RemoveAll drops the only pointers to them.
    for (int i = 0; i < list.GetCount(); ++i)
        delete list.GetAt(i);
    list.RemoveAll();
}

void MoveMenuRecords(CPtrVecList<CMnItm>& from, CPtrVecList<CMnItm>& to)
{
    for (int i = 0; i < from.GetCount(); ++i) {
        // A negative index from Add means the record was not taken. Those moved earlier already
        // belong to the target, so only the rest are deleted.
        if (to.Add(from.GetAt(i)) < 0) {
            // The records that found no place go, so none is lost twice.
            for (int k = i; k < from.GetCount(); ++k)
                delete from.GetAt(k);
            break;
        }
    }
    // Only the pointers are dropped; deleting the records here would destroy what the target list
    // now holds.
    from.RemoveAll();
}

int FindBadMenuRecord(const CPtrVecList<CMnItm>& list)
{
    const int n = list.GetCount();
    if (n == 0)
        return -1;
    const CMnItm* root = list.GetAt(0);
    if (root == nullptr || root->m_type != kMenuRecordRoot || root->m_parent != -1 || root->m_index != 0 ||
        root->m_id != 0 || root->m_position != 0 || (root->m_shown != 0 && root->m_shown != 1))
        return 0;
    // The chain from the root to the record before; a new record's parent
    // must be on it, so every subtree is one run of records.
    std::vector<int> chain{0};
    // For each record, the number of children met so far, which is also the position its next
    // child must have.
    std::vector<int> children(static_cast<size_t>(n), 0);
    for (int i = 1; i < n; ++i) {
        const CMnItm* r = list.GetAt(i);
        if (r == nullptr || r->m_index != i || r->m_parent < 0 || r->m_parent >= i ||
            (r->m_shown != 0 && r->m_shown != 1) || !MenuProfileIdFits(*r))
            return i;
        // Drops finished subtrees until the parent is on top. With record 1 under root 0, 2 under
        // 1 and 3 under 0, record 3 removes 2 and 1 from the chain; a record 4 naming 1 as its
        // parent would then empty the chain and be reported.
        while (!chain.empty() && chain.back() != r->m_parent)
            chain.pop_back();
        if (chain.empty())
            return i;
        // Not null: the parent's index is below i, so that record has already passed the checks.
        const CMnItm* parent = list.GetAt(r->m_parent);
        if (!MenuProfileParentFits(r->m_type, parent->m_type))
            return i;
        if (r->m_position != children[static_cast<size_t>(r->m_parent)]++)
            return i;
        chain.push_back(i);
    }
    return -1;
}

int FindMenuRecordByCommand(int command)
{
    const CPtrVecList<CMnItm>& list = GetMenuItemList();
    for (int i = 0; i < list.GetCount(); ++i) {
        if (list.GetAt(i)->m_id == command)
            return i;
    }
    return 0;
}

int FindMenuRecordByText(const CString& text)
{
    const CPtrVecList<CMnItm>& list = GetMenuItemList();
    for (int i = 0; i < list.GetCount(); ++i) {
        if (list.GetAt(i)->m_text == text)
            return i;
    }
    return 0;
}

bool GetMenuPathText(int command, CString& out)
{
    if (GetMenuItemList().IsEmpty())
        return false;
    const int index = FindMenuRecordByCommand(command);
    const CMnItm* record = MenuRecordAt(index);
    // Index 0 also stands for no match, so the root itself never yields a path.
    if (index == 0 || record == nullptr)
        return false;
    const CMnItm* parent = MenuRecordAt(record->m_parent);
    out.Format("%s \\ %s (%d)", parent != nullptr ? parent->m_text.GetString() : "", record->m_text.GetString(),
               index);
    return true;
}

bool LoadMenuProfileByName(CPtrVecList<CMnItm>& list, const CString& name)
{
    // The old records go before the file is looked for, so a false answer does not bring them
    // back; LoadCheckedMenuProfile keeps them in that case.
    ClearMenuRecords(list);
    return list.LoadFile(GetMenusFolder(), name);
}

bool SaveMenuProfile(const CPtrVecList<CMnItm>& list, const CString& name)
{
    CString folder = GetMenusFolder();
    // Without this test an empty folder would turn into the path "/" + name.
    if (folder.IsEmpty())
        return false;
    if (folder.Right(1) != "/")
        folder += "/";
    return list.SaveFile(folder + name);
}

namespace {

// The records just read replace those of list when they are in the form of
// a profile; otherwise they go, with message 1137. A file that counts no
// records holds no root, so no profile: the menus in use stay.
bool AdoptCheckedMenuProfile(CPtrVecList<CMnItm>& list, CPtrVecList<CMnItm>& loaded, const CString& name)
{
    // FindBadMenuRecord answers -1 for an empty list, so emptiness is handled apart and reported
    // as record 0.
    if (const int bad = loaded.IsEmpty() ? 0 : FindBadMenuRecord(loaded); bad >= 0) {
        ClearMenuRecords(loaded);
        CString where;
        where.Format("%s (%d)", name.GetString(), bad);
        MessageBoxFormat(kMisshapenProfileText, where);
        return false;
    }
    // Reached only after the check has passed. Clearing comes first because MoveMenuRecords
    // appends, and the move leaves loaded empty.
    ClearMenuRecords(list);
    MoveMenuRecords(loaded, list);
    return true;
}

} // namespace

bool LoadCheckedMenuProfile(CPtrVecList<CMnItm>& list, const CString& folder, const CString& name)
{
    // This local list does not delete its records when it goes out of scope, so each way out
    // clears it or moves its records on.
    CPtrVecList<CMnItm> loaded;
    bool found = false;
    try {
        found = loaded.LoadFile(folder, name);
    } catch (const CArchiveException&) {
        ClearMenuRecords(loaded);
        MessageBoxFormat(kUnreadableProfileText, name);
        return false;
    }
    if (!found) {
        ClearMenuRecords(loaded);
        return false;
    }
    return AdoptCheckedMenuProfile(list, loaded, name);
}

bool LoadCheckedMenuProfileBytes(CPtrVecList<CMnItm>& list, std::vector<BYTE> bytes, const CString& name)
{
    CPtrVecList<CMnItm> loaded;
    try {
        CArchive ar(bytes, CArchive::load);
        loaded.Load(ar);
        // Closed inside the try block, so an archive error raised by the close is handled like one
        // raised while reading.
        ar.Close();
    } catch (const CArchiveException&) {
        ClearMenuRecords(loaded);
        MessageBoxFormat(kUnreadableProfileText, name);
        return false;
    }
    return AdoptCheckedMenuProfile(list, loaded, name);
}

std::vector<BYTE> StoreMenuProfileBytes(const CPtrVecList<CMnItm>& list)
{
    std::vector<BYTE> out;
    CArchive ar(out, CArchive::store);
    list.Save(ar);
    ar.Close();
    return out;
}

CVec<int>& GetSecondaryTools() { return s_secondaryToolList; }

void ParseSecondaryTools()
{
    s_secondaryToolList.RemoveAll();
    ParseIntList(s_SecondaryTools, s_secondaryToolList);
}

void ResetSecondaryTools()
{
    // The text is replaced and parsed in one step, so the list never keeps tools from the previous
    // text.
    s_SecondaryTools = LoadResString(kDefaultSecondaryToolsText);
    ParseSecondaryTools();
}

void MarkButtonTools(CPtrVecList<CMnItm>& list)
{
    for (int i = 0; i < s_secondaryToolList.GetCount(); ++i) {
        // Starts at 1 to pass over the root and stops at the first match. The mark becomes part of
        // m_text, so a second call on the same records adds another one, and an exact search by
        // text must then include it.
        for (int k = 1; k < list.GetCount(); ++k) {
            if (list.GetAt(k)->m_id == s_secondaryToolList[i]) {
                list.GetAt(k)->m_text += " +";
                break;
            }
        }
    }
}

int GetButtonCurrentTool(int buttonIndex)
{
    // With any other number of entries, positions cannot be matched to buttons, so every button
    // answers 0.
    if (s_secondaryToolList.GetCount() != kDropDownButtonCount || buttonIndex < 0 ||
        buttonIndex >= kDropDownButtonCount)
        return 0;
    return s_secondaryToolList[buttonIndex];
}

void ReplaceButtonTool(int buttonIndex, int oldRecord, int newRecord)
{
    // Both arguments are record indices in the active profile, not command ids; an index outside
    // it leaves the tools unchanged.
    const CMnItm* before = MenuRecordAt(oldRecord);
    const CMnItm* after = MenuRecordAt(newRecord);
    if (before == nullptr || after == nullptr)
        return;
    int entry = -1;
    // The button's own entry is tried first, so when two buttons share a tool the one asked for
    // changes. The search below serves an index that does not hold the old id.
    if (buttonIndex >= 0 && buttonIndex < s_secondaryToolList.GetCount() &&
        s_secondaryToolList[buttonIndex] == before->m_id)
        entry = buttonIndex;
    for (int i = 0; entry < 0 && i < s_secondaryToolList.GetCount(); ++i) {
        if (s_secondaryToolList[i] == before->m_id)
            entry = i;
    }
    if (entry < 0)
        return;
    s_secondaryToolList[entry] = after->m_id;
    // Written again whole, so that an id whose digits occur inside another
    // id never changes that other one.
    CString text;
    for (int i = 0; i < s_secondaryToolList.GetCount(); ++i) {
        CString id;
        // A comma follows each id but the last: 101 and 102 become "101, 102 ".
        id.Format(i + 1 < s_secondaryToolList.GetCount() ? "%d, " : "%d ", s_secondaryToolList[i]);
        text += id;
    }
    s_SecondaryTools = text;
}
