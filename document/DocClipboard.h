#pragma once
// Cut, copy and paste of drawing objects: the private formats, the paste
// guard, and what the picture and text objects and the dialogs lend them.
//
// The clipboard holds the copied objects and the schemes all of whose
// members were copied as the two object lists of a drawing file, without
// its header, under "KORVALINE"; "QUORVANTE" is read the same way. A single
// bitmap picture goes out as a picture instead, for other programs; their
// pictures and plain texts come in as picture and text objects.
#include <vector>

#include "platform/CString.h"
#include "platform/GlobalMemory.h"
#include "platform/Types.h"

class CKorvalineDoc;
class CMyObj;
class CObList;

inline constexpr char kOwnClipboardFormat[] = "KORVALINE";
inline constexpr char kSisterClipboardFormat[] = "QUORVANTE";
// An enhanced metafile, its bytes as a metafile file holds them.
inline constexpr char kMetafileClipboardFormat[] = "ENHMETAFILE";
// What a paste of objects that cannot be read says.
inline constexpr char kDamagedClipboardText[] =
    "Τα αντικείμενα του προχείρου δεν διαβάζονται (είναι κατεστραμμένα) και δεν επικολλήθηκαν.";

struct ClipboardObjectHooks {
    // The packed bitmap of a bitmap picture; null when it has none.
    HGLOBAL (*pictureDib)(CMyObj* picture) = nullptr;
    // A new bitmap picture in doc from a packed bitmap (consumed).
    void (*pasteDib)(CKorvalineDoc& doc, HGLOBAL dib) = nullptr;
    // A new text object in doc holding the text.
    void (*pasteText)(CKorvalineDoc& doc, const CString& text) = nullptr;
    // The metafile bytes of a metafile picture; empty when it has none.
    std::vector<BYTE> (*pictureMetafile)(CMyObj* picture) = nullptr;
    // A new metafile picture in doc from the bytes of a metafile.
    void (*pasteMetafile)(CKorvalineDoc& doc, const std::vector<BYTE>& bytes) = nullptr;
};
// The text objects bind pasteText, the picture objects the others, at
// start-up. Unbound, a picture on the clipboard answers "not available".
void SetClipboardObjectHooks(const ClipboardObjectHooks& hooks);
const ClipboardObjectHooks& GetClipboardObjectHooks();

// Asked before one object is deleted with everything built on it; false
// keeps it.
using ConfirmDeleteTreeHook = bool (*)();
// The deletion dialog binds this at start-up; unbound, the question of text
// 892 is asked in an OK/Cancel message box.
void SetConfirmDeleteTreeHook(ConfirmDeleteTreeHook hook);
bool ConfirmDeleteTree();

// The paste guard: motors, formulas, transformations, program curves and
// loci are not pasted back into the drawing they were copied from while an
// object of the same kind and name is still there. The source is forgotten
// when that drawing closes.
void SetCopySource(CKorvalineDoc* doc);
CKorvalineDoc* GetCopySource();
void ForgetCopySource(const CKorvalineDoc* doc);
bool MayPasteInto(const CKorvalineDoc* doc, CObList& list);
bool ContainsGuardedDuplicate(CObList& list);
bool ExistsInCopySource(const CMyObj* obj);

// The two object lists of a drawing file as bytes.
std::vector<BYTE> StoreClipboardLists(CObList& objects, CObList& schemes);
