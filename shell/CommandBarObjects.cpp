/*
 * Carries a text or a colour from the command bar to the one selected object of the active
 * drawing. Both entry points start from SingleSelectedObject, which answers null unless exactly
 * one object is selected; naming then shows a message, while colouring ends without a word.
 * NameObjectFromBar tries the kinds one after another, and its result decides whether a message
 * follows.
 */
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
#include "platform/StringIds.h"
#include "shell/ActiveObjects.h"
#include "shell/FrameCommands.h"
#include "textobjects/HideCtrl.h"
#include "textobjects/Motor.h"
#include "textobjects/MyList.h"
#include "textobjects/TextCreation.h"
#include "textobjects/TextObj.h"
#include "view/KorvalineView.h"

namespace {

CMyObj* SingleSelectedObject()
{
    CKorvalineDoc* doc = FindActiveDrawingDoc();
    // Past this test the selection holds exactly one object, so front() below is not called on an
    // empty vector.
    if (doc == nullptr || doc->m_selection.GetCount() != 1)
        return nullptr;
    return ObjectListToVector(doc->m_selection).front();
}

enum class NamingResult { Named, Failed, NotAvailable };

NamingResult NameObjectFromBar(CMyObj* obj, const CString& text)
{
    if (auto* trans = dynamic_cast<CTrans*>(obj))
        return trans->SetNameAndLabel(text) != 0 ? NamingResult::Named : NamingResult::Failed;
    // A point gets its label text once; a text takes the text; a polygon or
    // line labels its vertices, with Ctrl its sides.
    CKorvalineDoc* doc = FindActiveDrawingDoc();
    // Done and Failed end the search; NotText alone passes the object on to the kinds below.
    switch (NameWithText(doc != nullptr ? doc->GetFirstView() : nullptr, obj, text, IsKeyHeld(kVirtualKeyControl))) {
    case CommandBarTextNaming::Done: return NamingResult::Named;
    case CommandBarTextNaming::Failed: return NamingResult::Failed;
    case CommandBarTextNaming::NotText: break;
    }
    if (auto* motor = dynamic_cast<CMotionObj*>(obj))
        return motor->SetLabel(text) ? NamingResult::Named : NamingResult::Failed;
    // The class alone is not enough: an object of this class with another m_kind goes on to the
    // next test.
    if (auto* control = dynamic_cast<CHideCtrl*>(obj); control != nullptr && obj->m_kind == kHideCtrl) {
        // Updated once with the old caption and box and once with the new, as fitting can change
        // the box.
        control->Update(false);
        control->m_unit = text;
        control->FitBoxToCaption();
        control->Update(false);
        return NamingResult::Named;
    }
    if (auto* list = dynamic_cast<CMyList*>(obj)) {
        list->TakeCommandBarText(text, IsKeyHeld(kVirtualKeyShift));
        return NamingResult::Named;
    }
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
    // A transformation is updated here, after its naming; the control branch has already made its
    // own updates.
    if (dynamic_cast<CTrans*>(obj) != nullptr)
        obj->Update(false);
}

void ColourSelectedObjectFromCommandBar(COLORREF colour)
{
    CMyObj* obj = SingleSelectedObject();
    if (obj == nullptr)
        return;
    // The keys held now choose the target: with Ctrl and Shift together the object's fill and the
    // fill of new shapes change, and both outlines stay.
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
