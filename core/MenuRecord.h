#pragma once
// The menu record of the menu profiles and its stored form.
#include "core/Vec.h"
#include "platform/Archive.h"
#include "platform/CString.h"

// One menu, popup, separator or command of a menu profile. No virtual
// destructor: the list deletes records as they are.
struct CMnItm {
    int m_id = 0;       // command id, menu resource id, 0 root/separator, -1 popup
    int m_parent = 0;   // index of the parent record, -1 for the root
    int m_position = 0; // position inside the parent menu when recorded
    int m_type = 0;     // 1 root, 2 menu, 3 buttons group, 4 popup, 5 separator, 6 command
    int m_index = 0;    // the record's own index in the list
    int m_shown = 0;    // 1 shown, 0 hidden
    CString m_text;
    CString m_caption;
};

// Six int32 fields in the order above, then the two strings.
CArchive& ReadMenuRecord(CArchive& ar, CMnItm* record);
CArchive& WriteMenuRecord(CArchive& ar, const CMnItm* record);

// An int32 count, then the records; loading appends. A count below 1 is an
// empty list; bytes after the counted records are not read. A count larger
// than the archive can hold is an archive error.
template <>
void CPtrVecList<CMnItm>::Load(CArchive& ar);
template <>
void CPtrVecList<CMnItm>::Save(CArchive& ar) const;
// Finds fileName in folder or its sub-folders and loads it. False when not
// found or not opened; archive errors pass on.
template <>
bool CPtrVecList<CMnItm>::LoadFile(const CString& folder, const CString& fileName);
// Creates (or truncates) the file and saves into it. False when not opened.
template <>
bool CPtrVecList<CMnItm>::SaveFile(const CString& path) const;
