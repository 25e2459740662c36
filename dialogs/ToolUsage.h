#pragma once
// The tool-usage table: how often each construction tool has been chosen,
// one element per tool as (use count, index of the tool's record in the
// active menu profile), in the order of first use unless it is kept sorted.
// The same table is the allowed-tools list while the restriction is on
// (dialogs/FreqTools.h). Its text form, kept in the ini file, is "%d %d "
// (count, command id) per element.
#include "core/Vec.h"
#include "platform/CString.h"

class CListBox;

CVec<intPair>& GetToolUsage();

// One use of the command: the element of its first menu record counts one
// more, or a new element (1, record) is appended. The table is sorted first
// when ordered. The row of that element, -1 when no record carries the id
// (0 after sorting when none does); the list (when given) follows: refilled
// when ordered, else the row's count goes up in place or the row is
// appended; the row is selected.
int UpdateToolUsage(const int* commandId, CListBox* list, bool ordered);
// The element at position goes; those after it move up by one.
void RemoveToolUsageAt(int position);
// Descending use counts; equal counts keep their order.
void SortToolUsage();
// "%s, %d": the record's text without a final " +", and the count; false
// when the element names no record.
bool FormatToolUsageRow(const intPair& element, CString& out);
// Empties list and appends the rows in table order (item data the command
// id), stopping at the first element that names no record.
void FillToolUsageList(CListBox& list);
// The command id of the element's record; 0 when it names none.
int ToolUsageCommand(const intPair& element);

// Every word of text read as a number, taken in pairs (count, command id);
// a last number without a partner is dropped. An id that no record carries
// keeps index 0, which names no tool.
void LoadToolUsage(const CString& text);
void FormatToolUsage(CString& out);
// The frame's first activation takes the table over: from then on the
// preferences store its text form (until then they keep the stored text,
// as when the program ends before any window was shown). False gives the
// text back its say (a frame made again in the same run, as in tests).
void TakeOverToolUsage(bool taken = true);
bool IsToolUsageTakenOver();
// The table becomes the tools named by words[first ..], each found by its
// menu text, with count 1. False on an empty profile, or at the first name
// that no record carries (the names before it stay).
bool ParseAllowedTools(const CStringArray& words, int first);
