// Inserting the one scheme of a drawing file (a macro): as it stands when
// nothing is selected, or applied to the selected objects, which take the
// places of the macro's base members.
#include <unordered_set>
#include <vector>

#include "core/KindIds.h"
#include "core/MyException.h"
#include "document/KorvalineDoc.h"
#include "objects/GroupObj.h"
#include "objects/HigherClasses.h"
#include "objects/ObjectLists.h"
#include "objects/Scheme.h"
#include "platform/Archive.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"

namespace {

// A scheme lets go of its members as it is deleted, so they must still exist at that moment;
// deleting the objects first would leave it reaching into freed ones.
void DeleteSchemesThenObjects(CObList& schemes, CObList& objects)
{
    while (!schemes.IsEmpty())
        delete schemes.RemoveHead();
    while (!objects.IsEmpty())
        delete objects.RemoveHead();
}

} // namespace

// The file is read into local lists, and this drawing's own lists stay untouched until exactly one
// scheme is left with its members.
void CKorvalineDoc::InsertSchemeFromFile(CView* /*view*/, const CString& name)
{
    const CString path = name + ".kvl";
    CMyObjList objects;
    CMyObjList schemes;
    int version = 0;
    try {
        if (!ReadDrawingLists(path, objects, schemes, &version))
            return;
    } catch (const CArchiveException&) {
        MessageBoxFormat(kInvalidDocumentFormatText, path);
        return;
    } catch (CMyException& e) {
        e.Report();
        return;
    }
    ClearSelectedFlags(objects);
    DeleteOrphanGroups(objects, schemes);
    if (schemes.GetCount() != 1) {
        // The text is picked before the lists are emptied; afterwards schemes would be empty in
        // either case and the answer always the same.
        const UINT text = schemes.IsEmpty() ? kNoSchemeInFileText : kSeveralSchemesInFileText;
        DeleteSchemesThenObjects(schemes, objects);
        MessageBoxFormat(text, path);
        return;
    }
    auto* scheme = static_cast<CScheme*>(schemes.RemoveHead());
    CMyObjList kept;
    // This empties objects: members of the scheme move to kept and the rest are deleted, so from
    // here scheme and kept are all there is to hand over or free.
    KeepSchemeMembers(scheme, objects, kept);
    for (CMyObj* obj : ObjectListToVector(kept))
        obj->m_doc = this;
    scheme->m_doc = this;

    if (m_selection.IsEmpty()) {
        m_objects.AddTail(&kept);
        m_schemes.AddTail(scheme);
        // The file's version decides how hidden objects are restored: a version 2 macro has its
        // flags converted to hide controls, a version 3 one brings its own.
        RebuildHiddenAndSuppressed(kept, version);
        ReapplyHideControlSets(this, &kept);
        DeselectAll();
        UpdateAllViews(nullptr, 0);
        SetModifiedFlag(TRUE);
        return;
    }

    const bool oneScheme = SelectionInOneScheme(m_selection);
    if (!oneScheme)
        MessageBoxString(kSelectionNotInOneSchemeText);
    const bool fits = ListKindsEqual(m_selection, scheme->m_base);
    if (!fits)
        MessageBoxString(kSelectionDoesNotFitText);
    // Copies, because the selection is dropped before Absorb needs the objects that were in it.
    CMyObjList targets;
    targets.AddTail(&m_selection);
    CMyObjList sources;
    sources.AddTail(&scheme->m_base);
    CScheme* target = oneScheme ? m_selection.GetHead()->m_scheme : nullptr;
    // What stays of the macro: its members but the base ones, which the
    // selected objects replace.
    const std::unordered_set<const CMyObj*> bases = ObjectListToSet(sources);
    CMyObjList survivors;
    for (CMyObj* obj : ObjectListToVector(kept))
        if (bases.count(obj) == 0)
            survivors.AddTail(obj);
    CMyObjList noExtras;
    CMyObjList noNewExtras;
    CMyObjList macroScheme;
    macroScheme.AddTail(scheme);
    // Both tests above have run by now, so a selection failing both gets both messages. The
    // selection stays as it was, and kept still includes the base members, so the whole macro is
    // freed.
    if (!oneScheme || !fits || target == nullptr) {
        DeleteSchemesThenObjects(macroScheme, kept);
        return;
    }
    DeselectAll();
    if (!target->Absorb(targets, scheme, sources, noExtras, noNewExtras)) {
        DeleteSchemesThenObjects(macroScheme, kept);
        return;
    }
    RebuildHiddenAndSuppressed(survivors, version);
    ReapplyHideControlSets(this, &survivors);
    CRect dirty;
    target->UpdateAll(&dirty);
    UpdateAllViews(nullptr, 0);
    SetModifiedFlag(TRUE);
}
