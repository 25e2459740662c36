/*
 * Counts how often tools are chosen and mirrors that table into a list box. One file-wide vector
 * holds (count, record index) pairs. The index has meaning only against the current menu item
 * list, so the text form carries command ids, translated on loading and on formatting.
 * UpdateToolUsage counts a use, sorts on request, then brings the list rows in line. It uses a
 * table position as a list row, so both must keep the same order.
 */
#include "dialogs/ToolUsage.h"

#include <utility>

#include "core/MenuProfile.h"
#include "core/TextParse.h"
#include "platform/ListBox.h"

namespace {

CVec<intPair> s_toolUsage;
bool s_toolUsageTakenOver = false;

const CMnItm* ToolUsageRecord(const intPair& element)
{
    // The range test turns index 0 and an index beyond the current list into null, so callers need
    // only the null test.
    const CPtrVecList<CMnItm>& list = GetMenuItemList();
    // Index 0 is the root: an id that no record carried.
    return element.second > 0 && element.second < list.GetCount() ? list.GetAt(element.second) : nullptr;
}

// The first element whose record has the command id; -1 when none.
int ToolUsagePositionOf(int commandId)
{
    for (int i = 0; i < s_toolUsage.GetCount(); ++i) {
        const CMnItm* record = ToolUsageRecord(s_toolUsage[i]);
        if (record != nullptr && record->m_id == commandId)
            return i;
    }
    return -1;
}

} // namespace

CVec<intPair>& GetToolUsage() { return s_toolUsage; }

int ToolUsageCommand(const intPair& element)
{
    const CMnItm* record = ToolUsageRecord(element);
    return record != nullptr ? record->m_id : 0;
}

int UpdateToolUsage(const int* commandId, CListBox* list, bool ordered)
{
    if (commandId == nullptr)
        return -1;
    const int index = FindMenuRecordByCommand(*commandId);
    int row = -1;
    if (index > 0) {
        for (int i = 0; i < s_toolUsage.GetCount() && row < 0; ++i) {
            if (s_toolUsage[i].second == index) {
                ++s_toolUsage[i].first;
                row = i;
            }
        }
        if (row < 0) {
            const int count = s_toolUsage.GetCount();
            // A failed Add leaves row at -1, so the unordered path returns before it touches the
            // list.
            if (s_toolUsage.Add(intPair{1, index}) >= 0)
                row = count;
        }
    }
    // Sorting can move the element, so the row found above no longer holds. With counts 5, 4, 4 a
    // use of the third tool gives 5, 4, 5, sorted to 5, 5, 4: row 2 becomes row 1.
    if (ordered) {
        SortToolUsage();
        const int position = ToolUsagePositionOf(*commandId);
        row = position >= 0 ? position : 0;
    }
    if (row < 0 || list == nullptr)
        return row;
    if (ordered) {
        FillToolUsageList(*list);
    } else if (row < list->GetCount()) {
        // The row is replaced by deleting and inserting it, so its item data is read first and set
        // again afterwards.
        CString text = list->GetText(row);
        const DWORD_PTR data = list->GetItemData(row);
        if (IncrementTrailingNumber(text, 1)) {
            list->DeleteString(row);
            list->InsertString(row, text);
            list->SetItemData(row, data);
        }
    } else if (row < s_toolUsage.GetCount()) {
        // The list is shorter than the table here, as after a new element was appended above.
        CString text;
        if (FormatToolUsageRow(s_toolUsage[row], text)) {
            const int added = list->AddString(text);
            list->SetItemData(added, static_cast<DWORD_PTR>(*commandId));
        }
    }
    list->SetCurSel(row);
    return row;
}

void RemoveToolUsageAt(int position)
{
    const int n = s_toolUsage.GetCount();
    if (position < 0 || position >= n)
        return;
    // The copy is built aside, so a failed Add leaves the table as it was.
    CVec<intPair> kept;
    for (int i = 0; i < n; ++i)
        if (i != position && kept.Add(s_toolUsage[i]) < 0)
            return;
    s_toolUsage = kept;
}

void SortToolUsage()
{
    if (s_toolUsage.GetCount() < 2)
        return;
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (int i = 0; i + 1 < s_toolUsage.GetCount(); ++i) {
            // The strict comparison also ends the loop: with equal counts swapped too, two equal
            // neighbours would change places forever.
            if (s_toolUsage[i].first < s_toolUsage[i + 1].first) {
                std::swap(s_toolUsage[i], s_toolUsage[i + 1]);
                swapped = true;
            }
        }
    }
}

bool FormatToolUsageRow(const intPair& element, CString& out)
{
    const CMnItm* record = ToolUsageRecord(element);
    if (record == nullptr)
        return false;
    CString name = record->m_text;
    // Two characters go, the plus and the one before it: "Circle +" becomes "Circle".
    if (name.Right(1) == "+")
        name = name.Left(name.GetLength() - 2);
    out.Format("%s, %d", name.GetString(), element.first);
    return true;
}

void FillToolUsageList(CListBox& list)
{
    list.ResetContent();
    for (int i = 0; i < s_toolUsage.GetCount(); ++i) {
        CString text;
        if (!FormatToolUsageRow(s_toolUsage[i], text))
            break;
        const int row = list.AddString(text);
        list.SetItemData(row, static_cast<DWORD_PTR>(ToolUsageCommand(s_toolUsage[i])));
    }
}

void LoadToolUsage(const CString& text)
{
    CVec<int> numbers;
    ParseIntList(text, numbers);
    s_toolUsage.RemoveAll();
    // A last number without its partner is left out.
    for (int i = 0; i + 1 < numbers.GetCount(); i += 2) {
        // Ids are resolved here, so the menu profile must be loaded first. The text "3 120 7"
        // gives one element, count 3 for command 120.
        if (s_toolUsage.Add(intPair{numbers[i], FindMenuRecordByCommand(numbers[i + 1])}) < 0)
            break;
    }
}

void FormatToolUsage(CString& out)
{
    out.Empty();
    for (int i = 0; i < s_toolUsage.GetCount(); ++i) {
        CString pair;
        // An element without a record is written with id 0, which keeps the numbers in pairs for
        // LoadToolUsage.
        pair.Format("%d %d ", s_toolUsage[i].first, ToolUsageCommand(s_toolUsage[i]));
        out += pair;
    }
}

void TakeOverToolUsage(bool taken) { s_toolUsageTakenOver = taken; }

bool IsToolUsageTakenOver() { return s_toolUsageTakenOver; }

bool ParseAllowedTools(const CStringArray& words, int first)
{
    // Emptied before the profile is tested, so the old table is gone even when the result is
    // false.
    s_toolUsage.RemoveAll();
    if (GetMenuItemList().IsEmpty())
        return false;
    for (int i = first < 0 ? 0 : first; i < words.GetSize(); ++i) {
        const int index = FindMenuRecordByText(words[i]);
        if (index < 1 || s_toolUsage.Add(intPair{1, index}) < 0)
            return false;
    }
    return true;
}
