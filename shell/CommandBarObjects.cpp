#include "shell/CommandBarObjects.h"

#include "core/KindIds.h"
#include "core/SmallUtilities.h"
#include "core/StandIn.h"
#include "document/KorvalineDoc.h"
#include "figures/Trans.h"
#include "objects/KindTests.h"
#include "objects/ObjectLists.h"
#include "objects/ShapeObj.h"
#include "platform/KeyState.h"
#include "platform/Messages.h"
#include "shell/ActiveObjects.h"
#include "shell/FrameCommands.h"
#include "textobjects/TextObj.h"

namespace {

// "Δεν έχει επιλεγεί αντικείμενο ή δεν έχει ορισθεί όνομα!"
constexpr UINT kNoObjectOrNameText = 1079;
// The dependency kind of a point's label text.
constexpr int kLabelTextDependency = 361;

CMyObj* SingleSelectedObject()
{
    CKorvalineDoc* doc = FindActiveDrawingDoc();
    if (doc == nullptr || doc->m_selection.GetCount() != 1)
        return nullptr;
    return ObjectListToVector(doc->m_selection).front();
}

enum class NamingResult { Named, Failed, NotAvailable };

NamingResult NameObjectFromBar(CMyObj* obj, const CString& text)
{
    if (auto* trans = dynamic_cast<CTrans*>(obj))
        return trans->SetNameAndLabel(text) != 0 ? NamingResult::Named : NamingResult::Failed;
    if (obj->m_kind == kPoint)
        // A point takes a label text of its own, once.
        return CountDependentsOfKind(obj, kLabelTextDependency) > 0 ? NamingResult::Failed
                                                                     : NamingResult::NotAvailable;
    // KVL_STANDIN: the texts of lists, hide controls and number objects, motor labels, the label text of a
    // point and the vertex and side labels of polygons and lines are text objects; until the text objects
    // come, these answer "not available".
    if (dynamic_cast<CTextObj*>(obj) != nullptr || obj->m_kind == kMotor || IsPolygonLike(obj) || IsLineKind(obj))
        return NamingResult::NotAvailable;
    return NamingResult::Failed;
}

} // namespace

void NameSelectedObjectFromCommandBar(const CString& text)
{
    CMyObj* obj = SingleSelectedObject();
    const NamingResult result = obj != nullptr ? NameObjectFromBar(obj, text) : NamingResult::Failed;
    if (result == NamingResult::Failed) {
        MessageBoxString(kNoObjectOrNameText);
        return;
    }
    if (result == NamingResult::NotAvailable) {
        ShowMessage(CString(kNotAvailableText));
        return;
    }
    obj->Update(false);
}

void ColourSelectedObjectFromCommandBar(COLORREF colour)
{
    CMyObj* obj = SingleSelectedObject();
    if (obj == nullptr)
        return;
    const bool shift = IsKeyHeld(kVirtualKeyShift);
    if (IsKeyHeld(kVirtualKeyControl)) {
        obj->SetFillColor(colour);
        if (shift)
            SetNewShapesFillColour(colour);
    } else {
        obj->SetFrameColor(colour);
        if (shift)
            SetNewShapesOutlineColour(colour);
    }
    obj->Update(false);
}
