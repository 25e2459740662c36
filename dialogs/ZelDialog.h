#pragma once
// The dialog base. A dialog is described by a template (its title, size and
// controls in dialog units, registered under its id) and is built on a Qt
// dialog each time it runs: modal on the caller's stack (DoModal) or
// modeless (Create). The base reads and writes its controls (text, integer,
// real number, expression, angle, up-down range), keeps the values of an
// evaluated expression field, collapses its lower half with a more/less
// button, places itself at the main window's top-right corner and browses
// for a folder.
//
// A modeless dialog is a singleton held by one global pointer of its class
// (ShowModelessDialog): shown again while it lives, made and created
// otherwise; closing destroys its window, and PostNcDestroy, run once the
// window is gone, deletes the dialog and clears the pointer.
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include <QDialog>
#include <QPointer>

#include "core/Vec.h"
#include "core/Vnt.h"
#include "platform/CString.h"
#include "platform/Types.h"

class CDoubleValue;
class CListBox;
class QWidget;
struct CAngleValue;

#ifndef IDOK
#define IDOK 1
#endif
#ifndef IDCANCEL
#define IDCANCEL 2
#endif

// The notification codes a control sends to OnCommand.
constexpr int kNotifyClicked = 0;      // a button, check box or radio button
constexpr int kNotifyChanged = 0x300;  // an edit's text
constexpr int kNotifySelChange = 1;    // a combo box or list box selection

// The invisible reference frames of the collapse.
constexpr int kCollapsedFrame = 220;
constexpr int kExpandedFrame = 221;
// The dynamic property that holds each control's id on its widget.
constexpr char kDialogControlIdProperty[] = "kvlControlId";

// One control of a template; position and size in dialog units.
struct DialogControl {
    enum Type {
        PushButton,
        DefaultPushButton,
        ListBox,        // single selection
        ListBoxMulti,   // extended selection
        Edit,
        MultiLineEdit,
        ReadOnlyEdit,
        Static,
        CheckBox,
        RadioButton,    // the first of a group starts it
        GroupBox,
        UpDown,
        ComboBox,       // a drop-down list
        EditComboBox,   // a drop-down with an edit
        ListCtrl,       // rows with columns
        Frame,          // invisible: marks a position (the collapse frames)
    };
    int id;
    Type type;
    const char* text; // UTF-8
    int x, y, cx, cy;
};

struct DialogTemplate {
    UINT id;
    const char* title; // UTF-8
    int cx, cy;        // client size in dialog units
    const char* fontFace;
    int fontPoints;
    std::vector<DialogControl> controls;
};

// The font of the program's dialogs.
constexpr char kDialogFontFace[] = "MS Sans Serif";
constexpr int kDialogFontPoints = 8;
// A template in the dialogs' font.
DialogTemplate MakeDialogTemplate(UINT id, const char* title, int cx, int cy, std::vector<DialogControl> controls);

// Templates live as long as the program; registering an id again replaces it.
void RegisterDialogTemplate(const DialogTemplate* dialogTemplate);
const DialogTemplate* FindDialogTemplate(UINT id);

// A template in the dialogs' font, registered as it is made: a dialog file
// defines its own at namespace scope.
class RegisteredDialogTemplate {
public:
    RegisteredDialogTemplate(UINT id, const char* title, int cx, int cy, std::vector<DialogControl> controls);
    RegisteredDialogTemplate(const RegisteredDialogTemplate&) = delete;
    RegisteredDialogTemplate& operator=(const RegisteredDialogTemplate&) = delete;

private:
    DialogTemplate m_template;
};

// Registers the templates when it is made: a dialog file holds one at
// namespace scope, after the templates it names.
struct DialogTemplateRegistrar {
    DialogTemplateRegistrar(std::initializer_list<const DialogTemplate*> templates);
};

class CZelDialog;

// One row of a dialog's command table: the control, the notification it
// sends and the dialog's member that answers it.
struct DialogCommand {
    template <typename Dialog>
    DialogCommand(int control, int notification, void (Dialog::*member)())
        : id(control), code(notification), answer(static_cast<void (CZelDialog::*)()>(member))
    {
    }
    int id;
    int code;
    void (CZelDialog::*answer)();
};

class CZelDialog {
public:
    CZelDialog(UINT templateId, QWidget* parent);
    virtual ~CZelDialog();
    CZelDialog(const CZelDialog&) = delete;
    CZelDialog& operator=(const CZelDialog&) = delete;

    // --- Life.
    // Builds the dialog from its template, initialises it and waits until it
    // is closed: the id the dialog ended with (IDOK, IDCANCEL, ...), -1 when
    // the template is unknown.
    int DoModal();
    // Modeless: builds, initialises and shows the window; FALSE when the
    // template is unknown or the window exists already.
    BOOL Create();
    // A modeless dialog's window goes (hidden at once, deleted afterwards);
    // PostNcDestroy follows once it is gone.
    void DestroyWindow();
    // The holder of a modeless singleton (ShowModelessDialog sets it): it
    // lets go of the dialog as soon as the window starts to go, and the
    // base's PostNcDestroy deletes the dialog.
    void SetModelessHolder(std::function<void(const CZelDialog*)> release) { m_releaseHolder = std::move(release); }
    // Closes a running modal dialog with result.
    void EndDialog(int result);
    bool IsModeless() const { return m_modeless; }
    // A modeless window shown and brought forward.
    void ShowAgain();

    // --- What subclasses override.
    // Called once the controls exist; answers TRUE.
    virtual BOOL OnInitDialog();
    // UpdateData(TRUE), then the end: IDOK (modal) or the window destroyed.
    virtual void OnOK();
    virtual void OnCancel();
    // Fields to members (save) or members to fields.
    virtual void DoDataExchange(bool save);
    // After a modeless window is gone: a held singleton is deleted, another
    // dialog stays.
    virtual void PostNcDestroy();
    // A control's notification: a row of the command table answers it, else
    // OK and Cancel end the dialog and the more/less button collapses or
    // expands it; true when handled.
    virtual bool OnCommand(int id, int code);
    // An up-down control was pressed: delta +1 up, -1 down.
    virtual void OnDeltaPos(int id, int delta);

    BOOL UpdateData(BOOL save = TRUE);

    // While the dialog runs: its window and the control with the id; null
    // otherwise.
    QDialog* GetDialog() const { return m_dialog.data(); }
    QWidget* GetDlgItem(int id) const;
    UINT GetTemplateId() const { return m_templateId; }

    // --- Controls.
    CString GetItemText(int id) const;
    void SetItemText(int id, const CString& text);
    // The string-table text (empty when absent).
    void SetItemString(int id, UINT stringId);
    // The leading integer of the text (blanks, sign, digits); 0 when none.
    int GetItemInt(int id) const;
    void SetItemInt(int id, int value);
    // A real number from the start of the text; *out keeps its value when
    // none can be read.
    void GetItemDouble(int id, double* out) const;
    void SetItemDouble(int id, double value);
    void SetItemDoublePrec(int id, double value, int decimals);
    // The text as an expression list of the language into the value array:
    // false when it does not compile or run (reported; out unchanged), else
    // out := the first value (empty when there is none).
    bool EvaluateItem(int id, CVnt& out);
    // The text into v (message 1075 when it is no number expression).
    void ReadItemIntoDoubleValue(int id, CDoubleValue& v);
    // As degrees (d:mm:ss) or as radians (an expression); the angle value
    // reports a bad text itself.
    void ReadItemInto(int id, CAngleValue& v, bool degrees);
    void SetItemTextChoice(int id, const CAngleValue& v, bool degrees);
    void SetSpin(int id, int lower, int upper, int pos);
    // The field's number (0 when none) plus n * step, shown with 2 decimals;
    // then UpdateData(TRUE).
    void StepItemValue(int id, int n, const double* step);
    void AppendItemText(int id, const CString& text);
    // The focus and the whole text selected (a field that failed).
    void FocusItemSelectAll(int id);
    // The folder browser from folder; on OK folder and the field take the
    // choice and UpdateData(TRUE) runs. Cancel changes nothing.
    void BrowseFolderIntoItem(CString& folder, int id);
    // The dialog's top-right corner on the main window's.
    void PlaceDialog();
    int IsDlgButtonChecked(int id) const;
    void CheckDlgButton(int id, int check);
    void EnableItem(int id, bool on);
    // A list box control's rows (attached while the dialog runs); null
    // for another id.
    CListBox* ListBoxOf(int id);

    // The button's caption (string buttonId: "first\nsecond") switches
    // between its two parts: from the first the dialog grows to
    // expandedRefId, otherwise it shrinks to collapsedRefId; the controls
    // below the new height are disabled.
    static void ExpandOrCollapse(CZelDialog* dialog, int collapsedRefId, int expandedRefId, int buttonId);
    void OnMoreLess();
    // The rows from .. to of a "name = value" list box show their values
    // again (an int " %d", a double " %f", a point's x and then y).
    void RefreshNameValueList(CListBox* list, int from, int to, CVec<CVnt>& values);

    // Data exchange helpers for DoDataExchange. While saving, a field whose
    // whole text (blanks around it aside) is no integer, or no number, is
    // refused with a message, gets the focus and fails the exchange; its
    // member keeps its value.
    void DDX_Text(bool save, int id, CString& value);
    void DDX_Text(bool save, int id, int& value);
    void DDX_Text(bool save, int id, double& value);
    void DDX_Check(bool save, int id, int& value);
    // The index of the checked radio button of the group that firstId starts.
    void DDX_Radio(bool save, int firstId, int& value);
    // While saving: a value outside [min, max] shows the range message
    // (1138, 1139), gives the field the focus and fails the exchange, so
    // that UpdateData answers FALSE. Only the first failure is reported.
    void DDV_MinMaxDouble(bool save, int id, double value, double min, double max);
    void DDV_MinMaxInt(bool save, int id, int value, int min, int max);
    // DDX_Text, then DDV_MinMax on the value.
    void DDX_TextInRange(bool save, int id, double& value, double min, double max);
    void DDX_TextInRange(bool save, int id, int& value, int min, int max);

protected:
    // The table that OnCommand looks in first; it lives as long as the dialog.
    void AnswerCommands(std::span<const DialogCommand> commands) { m_commands = commands; }

    CVec<CVnt> m_values;

private:
    // The range message text with the bounds, the focus to the field, and
    // the exchange failed.
    void FailRangeCheck(int id, UINT text, const CString& low, const CString& high);
    // The message text (UTF-8), the focus to the field, and the exchange
    // failed.
    void FailNumberCheck(int id, const char* text);
    bool m_exchangeFailed = false;
    class Window;
    friend class Window;
    bool Build(const DialogTemplate& dialogTemplate);
    // Once the dialog is initialised: a static text taller than its place
    // pushes the controls below it down and the dialog grows by as much.
    void FitStaticTexts();
    void Teardown();

    UINT m_templateId;
    std::span<const DialogCommand> m_commands;
    QPointer<QWidget> m_parent;
    QPointer<QDialog> m_dialog;
    bool m_modeless = false;
    std::function<void(const CZelDialog*)> m_releaseHolder;
    std::map<int, QPointer<QWidget>> m_controls;
    std::map<int, std::unique_ptr<CListBox>> m_lists;
};

// A dialog whose fields show its members as it opens.
class CFieldsDialog : public CZelDialog {
public:
    using CZelDialog::CZelDialog;
    BOOL OnInitDialog() override;
};

// Shows the singleton held by global: activated when it lives, else made
// with args and created (the pointer set first).
template <typename Dialog, typename... Args>
Dialog* ShowModelessDialog(Dialog*& global, Args&&... args)
{
    if (global != nullptr) {
        global->ShowAgain();
        return global;
    }
    global = new Dialog(static_cast<Args&&>(args)...);
    global->SetModelessHolder([&global](const CZelDialog* dialog) {
        if (global == dialog)
            global = nullptr;
    });
    if (!global->Create()) {
        delete global;
        global = nullptr;
    }
    return global;
}

// The window shown, raised and activated.
void BringWindowForward(QWidget* window);
// The dialog window's top-right corner on the main window's (same size).
void PlaceDialogTopRight(QWidget* dialog);
// The application's main window; null when there is none.
QWidget* FindMainWindowWidget();
// Swaps the texts of rows a and b; their item data is lost.
void SwapListBoxItems(CListBox* list, int a, int b);
// The row's text, its item data kept.
void ReplaceListBoxString(CListBox* list, int index, const CString& text);
