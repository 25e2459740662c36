// Cut, copy and paste of the drawing document.
#include "document/DocClipboard.h"

#include <utility>

#include "core/KindIds.h"
#include "core/MyException.h"
#include "core/StandIn.h"
#include "document/DocumentFiles.h"
#include "document/InPlaceEdit.h"
#include "document/KorvalineDoc.h"
#include "document/PackedDib.h"
#include "document/TextSearch.h"
#include "objects/DepData.h"
#include "objects/GroupObj.h"
#include "objects/HigherClasses.h"
#include "objects/ObjectLists.h"
#include "objects/ObjectNumbering.h"
#include "objects/Scheme.h"
#include "platform/Archive.h"
#include "platform/Clipboard.h"
#include "platform/EnhMetaFile.h"
#include "platform/Messages.h"
#include "platform/Hooks.h"
#include "platform/StringIds.h"
#include "textobjects/Motor.h"

namespace {

ClipboardObjectHooks s_objectHooks;
KVL_HOOK_SLOT(ConfirmDeleteTreeHook, s_confirmDeleteTree, "SetConfirmDeleteTreeHook", "document/DocClipboard.h");
const ListedHook kClipboardHooksListed(
    "SetClipboardObjectHooks", "document/DocClipboard.h", s_objectHooks, [](const auto& h) {
        return h.pasteText != nullptr && h.pictureDib != nullptr && h.pasteDib != nullptr &&
               h.pictureMetafile != nullptr && h.pasteMetafile != nullptr;
    });
// Set by every copy, cleared by the source's destructor.
CKorvalineDoc* s_copySource = nullptr;

bool IsGuarded(const CMyObj* obj)
{
    if (obj == nullptr)
        return false;
    if (obj->m_kind == kMotor || obj->m_kind == kFormula)
        return true;
    if (IsOfHigherClass(obj, HigherClass::Transform) || IsOfHigherClass(obj, HigherClass::ProgramCurve))
        return true;
    const CRuntimeClass* locus = CRuntimeClass::FromName("CGeoLocus");
    return locus != nullptr && obj->IsKindOf(locus);
}

void DeleteReadLists(CObList& objects, CObList& schemes)
{
    // Schemes first: a scheme may still refer to its members.
    while (!schemes.IsEmpty())
        delete schemes.RemoveHead();
    while (!objects.IsEmpty())
        delete objects.RemoveHead();
}

bool HasOwnFormat()
{
    return ClipboardHasFormat(kOwnClipboardFormat) || ClipboardHasFormat(kSisterClipboardFormat);
}

// The one selected object when it is of the kind and the drawing has a view;
// else null.
CMyObj* OnlySelectedOfKind(CKorvalineDoc& doc, int kind)
{
    if (doc.m_selection.GetCount() != 1 || doc.GetFirstView() == nullptr)
        return nullptr;
    CMyObj* only = doc.m_selection.GetHead();
    return only != nullptr && only->m_kind == kind ? only : nullptr;
}

// A single bitmap picture goes out as a picture, and only so; false when
// it cannot, and then it goes as objects.
bool CopyPictureAlone(CKorvalineDoc& doc)
{
    CMyObj* only = OnlySelectedOfKind(doc, kPictBMP);
    if (only == nullptr || s_objectHooks.pictureDib == nullptr)
        return false;
    const HGLOBAL dib = s_objectHooks.pictureDib(only);
    const QImage image = DibToBitmap(dib.get(), nullptr);
    if (image.isNull())
        return false;
    ClipboardSetImage(image);
    return true;
}

// A single metafile picture goes out as its metafile, the same way.
bool CopyMetafileAlone(CKorvalineDoc& doc)
{
    CMyObj* only = OnlySelectedOfKind(doc, kPictEMF);
    if (only == nullptr || s_objectHooks.pictureMetafile == nullptr)
        return false;
    const std::vector<BYTE> bytes = s_objectHooks.pictureMetafile(only);
    if (bytes.empty())
        return false;
    ClipboardSetFormat(kMetafileClipboardFormat, bytes);
    return true;
}

} // namespace

void SetClipboardObjectHooks(const ClipboardObjectHooks& hooks) { s_objectHooks = hooks; }

const ClipboardObjectHooks& GetClipboardObjectHooks() { return s_objectHooks; }

void SetConfirmDeleteTreeHook(ConfirmDeleteTreeHook hook) { s_confirmDeleteTree = hook; }

bool ConfirmDeleteTree()
{
    if (s_confirmDeleteTree != nullptr)
        return s_confirmDeleteTree();
    return ShowMessage(LoadResString(kDeleteTreeQuestionText), MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
}

void SetCopySource(CKorvalineDoc* doc) { s_copySource = doc; }

CKorvalineDoc* GetCopySource() { return s_copySource; }

void ForgetCopySource(const CKorvalineDoc* doc)
{
    if (s_copySource == doc)
        s_copySource = nullptr;
}

bool MayPasteInto(const CKorvalineDoc* doc, CObList& list)
{
    return doc != s_copySource || !ContainsGuardedDuplicate(list);
}

bool ContainsGuardedDuplicate(CObList& list)
{
    for (CMyObj* obj : ObjectListToVector(list))
        if (IsGuarded(obj) && ExistsInCopySource(obj))
            return true;
    return false;
}

bool ExistsInCopySource(const CMyObj* obj)
{
    if (s_copySource == nullptr || obj == nullptr)
        return false;
    for (CMyObj* other : ObjectListToVector(s_copySource->m_objects))
        if (other != nullptr && other != obj && other->m_kind == obj->m_kind && other->m_name == obj->m_name)
            return true;
    return false;
}

std::vector<BYTE> StoreClipboardLists(CObList& objects, CObList& schemes)
{
    std::vector<BYTE> bytes;
    CArchive ar(bytes, CArchive::store);
    StoreObjectLists(objects, schemes, ar);
    ar.Close();
    return bytes;
}

void CKorvalineDoc::ExcludeUncopyableTransforms(CObList& selection, CObList& copiedSchemes)
{
    bool excluded = false;
    for (CMyObj* obj : ObjectListToVector(selection)) {
        if (obj == nullptr || obj->m_scheme == nullptr || copiedSchemes.Find(obj->m_scheme) != nullptr ||
            !IsOfHigherClass(obj, HigherClass::Transform))
            continue;
        obj->Update(false);
        obj->m_selected = 0;
        RemoveObject(selection, obj);
        excluded = true;
    }
    if (excluded)
        MessageBoxString(kExcludedFromCopyText);
}

void CKorvalineDoc::OnEditCopy()
{
    ClearTextSearchHighlights(this);
    SetCopySource(this);
    if (IsInPlaceTextEditRunning()) {
        CopyInPlaceText();
        return;
    }
    if (CopyPictureAlone(*this) || CopyMetafileAlone(*this))
        return;
    CMyObjList schemes;
    CollectCompleteSchemes(m_selection, schemes);
    // A cut copies what a copy would: a transformation never leaves
    // without its masters, and what is not copied is not cut either.
    m_bCopyForCut = 0;
    ExcludeUncopyableTransforms(m_selection, schemes);
    try {
        ClipboardSetFormat(kOwnClipboardFormat, StoreClipboardLists(m_selection, schemes));
    } catch (const CArchiveException&) {
        MessageBeep(0); // more objects than a list can number: nothing is copied
    }
}

void CKorvalineDoc::OnEditCut()
{
    // A press not yet released holds objects that a cut would delete.
    CKorvalineView* view = GetFirstView();
    if (view == nullptr || IsViewButtonDown(view))
        return;
    if (IsInPlaceTextEditRunning()) {
        CutInPlaceText();
        return;
    }
    // Nothing is cut while a motor moves points of the drawing.
    if (m_selection.IsEmpty() || AnyMotorRunning(this))
        return;
    m_undo.PushState();
    m_bCopyForCut = 1;
    OnEditCopy();
    DeleteSelectionByCutRules();
}

void CKorvalineDoc::OnEditDelete()
{
    // Cut's rule: nothing goes while a motor moves points of the drawing.
    if (GetFirstView() == nullptr || IsInPlaceTextEditRunning() || m_selection.IsEmpty() || AnyMotorRunning(this))
        return;
    m_undo.PushState();
    DeleteSelectionByCutRules();
}

void CKorvalineDoc::DeleteSelectionByCutRules()
{
    CMyObj* single = m_selection.GetCount() == 1 ? m_selection.GetHead() : nullptr;
    DeleteRemovable(m_selection);
    // Only its address is compared: the object may be gone.
    if (single != nullptr && m_selection.GetCount() == 1 && m_selection.GetHead() == single) {
        if (single->GetDepKind() == kGroupMember) {
            CDepData* record = single->FindOwnRecord();
            CMyObj* group = record != nullptr && !record->m_masters.IsEmpty() ? record->m_masters.GetHead() : nullptr;
            if (group != nullptr) {
                SelectObject(group);
                DeleteRemovable(m_selection);
            }
        } else if (ConfirmDeleteTree()) {
            DeleteWithDependants(single);
        }
    }
    UpdateAllViews(nullptr, 0);
    SetModifiedFlag(TRUE);
}

bool CKorvalineDoc::CanPaste() const
{
    return HasOwnFormat() || ClipboardHasFormat(kMetafileClipboardFormat) || ClipboardHasImage() || ClipboardHasText();
}

void CKorvalineDoc::OnEditPaste()
{
    if (IsInPlaceTextEditRunning()) {
        PasteInPlaceText();
        SetModifiedFlag(TRUE);
        return;
    }
    if (HasOwnFormat()) {
        std::vector<BYTE> bytes = ClipboardGetFormat(kOwnClipboardFormat);
        if (bytes.empty())
            bytes = ClipboardGetFormat(kSisterClipboardFormat);
        // Damaged data is refused before anything changes: no undo state,
        // the selection kept, the drawing not modified.
        CMyObjList objects;
        CMyObjList schemes;
        if (!ReadPastedLists(std::move(bytes), objects, schemes))
            return;
        // A copy of empty lists pastes nothing, so nothing changes.
        if (objects.IsEmpty() && schemes.IsEmpty())
            return;
        m_undo.PushState();
        ClearSelection();
        TakePastedLists(objects, schemes);
        UpdateAllViews(nullptr, 0);
    } else if (ClipboardHasFormat(kMetafileClipboardFormat)) {
        if (s_objectHooks.pasteMetafile == nullptr) {
            ShowMessage(CString(kNotAvailableText));
            return;
        }
        const std::vector<BYTE> bytes = ClipboardGetFormat(kMetafileClipboardFormat);
        EnhMetaHeader header;
        if (!ParseEnhMetaFile(bytes, header).empty()) {
            MessageBeep(0); // a damaged metafile changes nothing
            return;
        }
        m_undo.PushState();
        s_objectHooks.pasteMetafile(*this, bytes);
    } else if (ClipboardHasImage()) {
        if (s_objectHooks.pasteDib == nullptr) {
            ShowMessage(CString(kNotAvailableText));
            return;
        }
        // Every size of the picture is checked again when the picture
        // object takes the bitmap.
        HGLOBAL dib = BitmapToPackedDIB(ClipboardGetImage(), nullptr);
        if (dib == nullptr) {
            MessageBeep(0);
            return;
        }
        m_undo.PushState();
        s_objectHooks.pasteDib(*this, std::move(dib));
    } else if (ClipboardHasText()) {
        if (s_objectHooks.pasteText == nullptr) {
            ShowMessage(CString(kNotAvailableText));
            return;
        }
        m_undo.PushState();
        s_objectHooks.pasteText(*this, ClipboardGetText());
    } else {
        return;
    }
    SetModifiedFlag(TRUE);
}

bool CKorvalineDoc::PasteObjects(std::vector<BYTE> bytes)
{
    CMyObjList objects;
    CMyObjList schemes;
    return ReadPastedLists(std::move(bytes), objects, schemes) && TakePastedLists(objects, schemes);
}

bool CKorvalineDoc::ReadPastedLists(std::vector<BYTE> bytes, CMyObjList& objects, CMyObjList& schemes)
{
    try {
        CArchive ar(bytes, CArchive::load);
        ar.m_pDocument = this;
        // This program wrote the records, whatever file this drawing was
        // opened from.
        const ReadVersionScope version(*this, CurrentFileVersion());
        LoadObjectLists(objects, schemes, ar);
    } catch (const CArchiveException&) {
        ShowMessage(CString(kDamagedClipboardText), MB_OK | MB_ICONSTOP);
        return false;
    } catch (CMyException& e) {
        e.Report();
        return false;
    } catch (CMyException* e) {
        e->Report();
        delete e;
        return false;
    }
    return true;
}

bool CKorvalineDoc::TakePastedLists(CMyObjList& objects, CMyObjList& schemes)
{
    if (!MayPasteInto(this, objects)) {
        DeleteReadLists(objects, schemes);
        MessageBoxString(kGuardedPasteText);
        return false;
    }
    RebuildHiddenAndSuppressed(objects, CurrentFileVersion());
    UpdateFunctionParaTransforms(objects);
    DeleteOrphanGroups(objects, schemes);
    m_objects.AddTail(&objects);
    m_schemes.AddTail(&schemes);
    SelectList(objects);
    return true;
}
