/*
 * Runs at most one text edit at a time in a field laid over the drawing, with its state in one
 * shared record. BeginInPlaceEdit ends another edit, puts up the field and fills the record. An
 * ordinary end empties the record, reads and closes the field, and then lets the object take the
 * text by its own rules; abandoning an edit skips those rules. BindInPlaceTextEditor hands these
 * functions to the hooks through which the text objects and the edit commands reach them.
 */
#include "view/InPlaceTextEdit.h"

#include <QAbstractScrollArea>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <cstdint>
#include <new>

#include "core/TaggedText.h"
#include "document/InPlaceEdit.h"
#include "document/KorvalineDoc.h"
#include "objects/ActiveDrawing.h"
#include "objects/ActiveResolution.h"
#include "objects/MarkupText.h"
#include "objects/ObjectLists.h"
#include "platform/Messages.h"
#include "platform/QtDC.h"
#include "platform/StringIds.h"
#include "textobjects/TextEditor.h"
#include "textobjects/TextObj.h"
#include "view/KorvalineView.h"
#include "view/ViewCursor.h"
#include "view/ViewKeyServices.h"

namespace {

// The running edit: its field, its view and document, and the edited object
// by identity with the string of it being edited.
struct InPlaceEditState {
    // Turns null by itself if Qt destroys the field together with its parent.
    QPointer<CEditEsc> field;
    CKorvalineView* view = nullptr;
    CKorvalineDoc* doc = nullptr;
    CTextObj* object = nullptr;
    std::uint64_t identity = 0;
    // Not owned, and to be followed only after LiveEditedObject has found the object alive.
    CString* edited = nullptr;
};

InPlaceEditState& RunningEdit()
{
    static InPlaceEditState state;
    return state;
}

// The edited object while it still lives in its drawing; null otherwise.
CTextObj* LiveEditedObject(const InPlaceEditState& state)
{
    // The document is checked first because its object list is read next. Address and identity
    // must both match, so a new object at the old address is not taken for the edited one.
    if (state.object == nullptr || !CDrawingBase::IsLiveDocument(state.doc))
        return nullptr;
    return FindByIdentity(state.doc->m_objects, state.identity) == state.object ? state.object : nullptr;
}

bool IsEditWordByte(char c)
{
    // Without the cast a signed char would make 0xC1 negative, and it would fail the test for 0xC0
    // and above.
    const auto b = static_cast<unsigned char>(c);
    return (b >= '0' && b <= '9') || (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || b >= 0xC0;
}

// The field separates lines with "\n" and the object's text with "\r\n"; BeginInPlaceEdit makes
// the opposite change.
CString EditFieldText(const CEditEsc& field)
{
    CString text = CString::FromQString(field.toPlainText());
    text.Replace(CString("\n"), CString("\r\n"));
    return text;
}

void CloseEditField(InPlaceEditState& state)
{
    CEditEsc* field = state.field.data();
    state.field.clear();
    if (field == nullptr)
        return;
    field->hide();
    // The field may be ending its own key press: it goes once that is over.
    if (field->parent() != nullptr)
        field->deleteLater();
    else
        delete field;
}

// The typed text goes into the object, which takes it by its own rules.
// False when the object became a formula and is gone.
bool StoreTypedText(const InPlaceEditState& state, CTextObj* obj, const CString& typed)
{
    CString text = typed;
    ConvertScriptsToMarkup(text);
    *state.edited = text;
    const auto convert = GetViewKeyServices().convertTextToFormula;
    // The conversion is tried last, only when the object allows it and a converter is set. The box
    // is taken before DeleteObject, since the object must not be used after that.
    if (obj->MayBecomeFormula() && convert != nullptr && convert(state.doc, obj)) {
        CRect box;
        obj->GetBoundingRect(&box);
        box.NormalizeRect();
        state.doc->InvalidateInViews(box, TRUE);
        state.doc->DeleteObject(obj);
        return false;
    }
    // The view may have gone during the edit; the object then finishes with a null view and a null
    // DC.
    CKorvalineView* view = IsLiveDrawingView(state.view) ? state.view : nullptr;
    CDC* dc = view != nullptr ? view->GetClientDC() : nullptr;
    if (dc != nullptr)
        view->OnPrepareDC(dc);
    obj->FinishTextEdit(view, dc, state.edited);
    if (dc != nullptr)
        view->ReleaseClientDC(dc);
    return true;
}

void EndRunningEdit()
{
    // The state is emptied first: what the object does with its text may
    // delete objects, and no second end may reach this edit.
    InPlaceEditState state = RunningEdit();
    RunningEdit() = InPlaceEditState();
    // Works on the copy, as the shared record is empty by now. The text has to be read before
    // CloseEditField, which deletes a field without a parent at once.
    CTextObj* obj = LiveEditedObject(state);
    const CString typed = state.field != nullptr ? EditFieldText(*state.field) : CString();
    CloseEditField(state);
    if (obj == nullptr)
        return;
    // An object no longer marked as in edit does not take the typed text, but is still redrawn.
    const bool kept = obj->m_inEdit == 0 || StoreTypedText(state, obj, typed);
    if (!kept)
        return;
    // Cleared only now, so the object still counts as in edit while FinishTextEdit runs.
    obj->m_inEdit = 0;
    state.doc->UpdateAllViews(nullptr, kHintObject, obj);
    if (IsLiveDrawingView(state.view) && state.view->GetWidget() != nullptr)
        state.view->GetWidget()->setFocus();
}

QFont EditFieldFont(const CTextStyle& style)
{
    CFont font;
    if (!CreateStyleFont(font, style))
        return QFont();
    return CQtDC::ToQFont(font.LogFont());
}

} // namespace

CEditEsc::CEditEsc(QWidget* parent) : QPlainTextEdit(parent)
{
    setObjectName("InPlaceTextEdit");
    setFrameStyle(QFrame::Box | QFrame::Plain);
    // A scroll bar that is always there keeps the wrapping width the same as the text grows.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

void CEditEsc::keyPressEvent(QKeyEvent* event)
{
    // The event is accepted before the edit ends, and the handler returns without touching the
    // field, which may be closing.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        EndAnyTextEdit();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void CEditEsc::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTextCursor cursor = cursorForPosition(event->position().toPoint());
    const QTextBlock block = cursor.block();
    const CString line = CString::FromQString(block.text());
    int at = cursor.positionInBlock();
    // A click on the right half of a word's last letter puts the cursor behind it. In "ab cd"
    // position 2 is the space, so at steps back to 1 and "ab" is selected. On an empty line it
    // becomes -1, which the next test rejects.
    if (at >= line.GetLength() || (at > 0 && !IsEditWordByte(line[at])))
        --at;
    if (at < 0 || at >= line.GetLength() || !IsEditWordByte(line[at])) {
        event->accept();
        return;
    }
    int start = at;
    while (start > 0 && IsEditWordByte(line[start - 1]))
        --start;
    int end = at + 1;
    while (end < line.GetLength() && IsEditWordByte(line[end]))
        ++end;
    // Cursor positions count from the start of the document, so the block's position is added:
    // "cd" in "ab cd", in a block at 10, is selected from 13 to 15.
    cursor.setPosition(block.position() + start);
    cursor.setPosition(block.position() + end, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    event->accept();
}

bool BeginInPlaceEdit(CKorvalineView* view, CTextObj* obj, CString* edited, const CRect& rect)
{
    if (view == nullptr || obj == nullptr || edited == nullptr)
        return false;
    auto* doc = view->GetDocument();
    if (doc == nullptr || !doc->ContainsObject(obj))
        return false;
    InPlaceEditState& running = RunningEdit();
    // A repeated request for the same object, view and string keeps the running edit and what has
    // been typed; another string of the same object starts a new one.
    if (LiveEditedObject(running) == obj && running.view == view && running.edited == edited)
        return true;
    // Tests the pointer and not whether the object lives, so an edit whose object has gone is
    // cleared away too.
    if (running.object != nullptr)
        EndRunningEdit();

    // The viewport is the parent so that the field's geometry is in the viewport's own
    // coordinates. A view without a scroll area gets a field without a parent.
    auto* area = dynamic_cast<QAbstractScrollArea*>(view->GetWidget());
    QWidget* parent = area != nullptr ? area->viewport() : nullptr;
    auto* field = new (std::nothrow) CEditEsc(parent);
    if (field == nullptr) {
        ErrorOutOfMemory(kTextBoxText);
        return false;
    }
    CRect device = rect;
    view->LPtoDP(device);
    // The mapping to device units may swap top and bottom, which would give the field a negative
    // height.
    device.NormalizeRect();
    field->hide();
    field->setGeometry(device.left, device.top, device.Width(), device.Height());
    field->setFont(EditFieldFont(obj->m_style));
    // Rewrites the object's own string to its editing form; the end of the edit turns it back with
    // ConvertScriptsToMarkup.
    MarkupToEditText(*edited);
    CString shown = *edited;
    shown.Replace(CString("\r\n"), CString("\n"));
    field->setPlainText(shown.ToQString());
    field->selectAll();
    obj->m_inEdit = 1;
    // The record is filled before the field is shown and focused, so code that runs on the focus
    // change already finds the edit.
    running.field = field;
    running.view = view;
    running.doc = doc;
    running.object = obj;
    running.identity = obj->GetIdentity();
    running.edited = edited;
    field->show();
    field->setFocus();
    return true;
}

void EndInPlaceEditExcept(const CMyObj* except)
{
    const InPlaceEditState& running = RunningEdit();
    if (running.object == nullptr)
        return;
    // A null except ends whatever edit runs. An edit whose object has died is ended even if except
    // is that address.
    if (except != nullptr && LiveEditedObject(running) == except)
        return;
    EndRunningEdit();
}

CEditEsc* GetInPlaceEditField() { return LiveEditedObject(RunningEdit()) != nullptr ? RunningEdit().field.data() : nullptr; }

namespace {

// The running edit stops at once; with keepTyped its object (while it
// lives) takes the text typed so far, as markup, without the rules of an
// ended edit.
void StopRunningEdit(bool keepTyped)
{
    InPlaceEditState state = RunningEdit();
    RunningEdit() = InPlaceEditState();
    CTextObj* obj = keepTyped ? LiveEditedObject(state) : nullptr;
    if (obj != nullptr) {
        // If the field has gone, the string itself is used; it is still in its editing form, so it
        // needs the conversion as well.
        CString text = state.field != nullptr ? EditFieldText(*state.field) : *state.edited;
        ConvertScriptsToMarkup(text);
        *state.edited = text;
        obj->m_inEdit = 0;
    }
    CloseEditField(state);
}

} // namespace

// Compares the address only and does not follow it; the object's string and edit mark stay
// untouched.
void AbandonInPlaceEditOf(const CMyObj* obj)
{
    if (obj != nullptr && RunningEdit().object == obj)
        StopRunningEdit(false);
}

// For a view that goes while its object may live on: the typed text is kept, but the view is not
// used.
void AbandonInPlaceEditIn(const CKorvalineView* view)
{
    if (view != nullptr && RunningEdit().view == view)
        StopRunningEdit(true);
}

namespace {

// Does nothing when no edit runs, so the commands bound below need no check of their own.
void RunOnEditField(void (QPlainTextEdit::*action)())
{
    if (CEditEsc* field = GetInPlaceEditField())
        (field->*action)();
}

} // namespace

void BindInPlaceTextEditor()
{
    TextEditorHooks editor;
    // A view of another class becomes null in the cast, and BeginInPlaceEdit then refuses the
    // edit.
    editor.begin = [](CView* view, CTextObj* obj, CString* edited, const CRect& rect) {
        return BeginInPlaceEdit(dynamic_cast<CKorvalineView*>(view), obj, edited, rect);
    };
    editor.end = &EndInPlaceEditExcept;
    editor.editedObject = []() -> CMyObj* { return LiveEditedObject(RunningEdit()); };
    SetTextEditorHooks(editor);

    InPlaceEditHooks commands;
    commands.isEditing = [] { return GetInPlaceEditField() != nullptr; };
    commands.hasTextSelection = [] {
        CEditEsc* field = GetInPlaceEditField();
        return field != nullptr && field->textCursor().hasSelection();
    };
    commands.selectAllText = [] { RunOnEditField(&QPlainTextEdit::selectAll); };
    commands.endEdit = [] { EndInPlaceEditExcept(nullptr); };
    commands.copyText = [] { RunOnEditField(&QPlainTextEdit::copy); };
    commands.cutText = [] { RunOnEditField(&QPlainTextEdit::cut); };
    commands.pasteText = [] { RunOnEditField(&QPlainTextEdit::paste); };
    commands.forgetObject = &AbandonInPlaceEditOf;
    SetInPlaceEditHooks(commands);

}
