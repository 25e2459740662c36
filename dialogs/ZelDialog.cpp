/*
 * Turns registered dialog templates into Qt windows and lets dialog classes work with their
 * controls by id. DoModal and Create find the template, call Build to make the widgets, then
 * OnInitDialog to fill them and FitStaticTexts to make room for long texts. Widget signals come
 * back through OnCommand or OnDeltaPos with the control's id. UpdateData runs DoDataExchange,
 * whose helpers copy between controls and members and note a failure in m_exchangeFailed. A modal
 * window is deleted at the end of DoModal; a modeless one goes later from the event loop, and
 * PostNcDestroy then ends the dialog's life.
 */
#include "dialogs/ZelDialog.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "core/DoubleValue.h"
#include "core/SmallUtilities.h"
#include "dialogs/DirDialog.h"
#include "dialogs/UpDownCtrl.h"
#include "figures/AngleValue.h"
#include "language/Program.h"
#include "platform/ListBox.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"

namespace {

// The map is made on first use, so templates registered by static objects of other source files
// find it ready whatever the order of initialisation.
std::map<UINT, const DialogTemplate*>& Templates()
{
    static std::map<UINT, const DialogTemplate*> templates;
    return templates;
}

// A template's text (UTF-8) as shown, through the code page like all text.
QString Utf8Text(const char* utf8)
{
    return CString::FromUtf8(utf8 != nullptr ? utf8 : "").ToQString();
}

// Dialog units to pixels through the dialog font: a horizontal unit is a
// quarter of the average character width, a vertical one an eighth of the
// character height.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font)
    {
        const QFontMetrics metrics(font);
        const int alphabetWidth =
            metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
        // The alphabet holds 52 letters, so dividing by 26 gives twice the average width and the
        // second step halves it, rounding up. A width of 364 gives 14, then 15 / 2 = 7 pixels.
        m_baseX = std::max(1, (alphabetWidth / 26 + 1) / 2);
        m_baseY = std::max(1, metrics.height());
    }
    int X(int units) const { return Scale(units, m_baseX, 4); }
    int Y(int units) const { return Scale(units, m_baseY, 8); }
    QRect Rect(const DialogControl& c) const { return QRect(X(c.x), Y(c.y), X(c.cx), Y(c.cy)); }

private:
    // Adding half the divisor rounds to the nearest pixel: 50 horizontal units at a base of 7 give
    // (350 + 2) / 4 = 88.
    static int Scale(int units, int base, int divisor) { return (units * base + divisor / 2) / divisor; }

    int m_baseX;
    int m_baseY;
};

// A caption's '&' marks the letter after it as its mnemonic; "&&" is an '&'
// itself.
bool HasMnemonic(const QString& text)
{
    // The loop stops one short of the end, so a lone '&' as the last character does not count as a
    // mnemonic.
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] != QLatin1Char('&'))
            return true;
        // Steps over the second '&' of a pair; otherwise it would be taken for a mark on the
        // letter that follows.
        ++i;
    }
    return false;
}

// The caption as it reads without its mnemonic mark.
QString WithoutMnemonic(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) {
            out += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&')) {
            out += text[i];
            ++i;
        }
    }
    return out;
}

// A static's text: with a buddy the label shows its mnemonic as an
// underlined letter and the letter with Alt goes to the buddy; without one
// the mark is dropped, never shown as a literal '&'. The caption as given
// stays the static's text for those who read it.
const char* const kCaptionProperty = "kvlCaption";

void ShowStaticText(QLabel* label, const QString& text)
{
    // GetItemText reads this property before the label's own text, so a caption whose mark was
    // dropped still comes back as it was given.
    label->setProperty(kCaptionProperty, text);
    label->setText(label->buddy() != nullptr || !HasMnemonic(text) ? text : WithoutMnemonic(text));
}

// Controls that take the focus, as the control after a static with a
// mnemonic does.
bool TakesFocus(DialogControl::Type type)
{
    switch (type) {
    case DialogControl::Static:
    case DialogControl::GroupBox:
    case DialogControl::Frame:
    case DialogControl::UpDown:
        return false;
    default:
        return true;
    }
}

// The window's rectangle on the screen, frame included.
QRect ScreenFrame(const QWidget* window) { return window->frameGeometry(); }

QWidget* MainWindowWidget()
{
    // Takes the first QMainWindow among the top-level windows; with none, the result is null and
    // dialogs open without a parent.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(top) != nullptr)
            return top;
    }
    return nullptr;
}

// The value's text for a list row, with a leading space. A point fills two rows, and second
// chooses the coordinate: (3, 4) gives " 3.000000" for the first row and " 4.000000" for the
// second.
CString FormatDialogValue(const CVnt& value, bool second)
{
    CString text;
    switch (value.GetType()) {
    case vntInt:
        text.Format(" %d", value.GetInt());
        break;
    case vntDouble:
        text.Format(" %f", value.GetDouble());
        break;
    case vntPoint: {
        const Ccmplx p = value.GetPoint();
        text.Format(" %f", second ? p.y : p.x);
        break;
    }
    default:
        // Other values show their own text form.
        text = " " + value.ToText();
        break;
    }
    return text;
}

} // namespace

QWidget* FindMainWindowWidget() { return MainWindowWidget(); }

// The Qt window of a dialog: the close box and Esc go to OnCancel.
class CZelDialog::Window : public QDialog {
public:
    Window(CZelDialog* owner, QWidget* parent) : QDialog(parent), m_owner(owner) {}
    void Forget() { m_owner = nullptr; }
    // OnCancel closes through EndDialog or DestroyWindow, neither of which calls reject, so this
    // does not call itself again. After Forget the owner may be gone, and the window falls back on
    // Qt's own handling.
    void reject() override
    {
        if (m_owner != nullptr)
            m_owner->OnCancel();
        else
            QDialog::reject();
    }

private:
    CZelDialog* m_owner;
};

DialogTemplate MakeDialogTemplate(UINT id, const char* title, int cx, int cy, std::vector<DialogControl> controls)
{
    return DialogTemplate{id, title, cx, cy, kDialogFontFace, kDialogFontPoints, std::move(controls)};
}

// The map keeps only the pointer, so the template must live as long as its id may be opened. A
// second template with the same id replaces the first.
void RegisterDialogTemplate(const DialogTemplate* dialogTemplate)
{
    if (dialogTemplate != nullptr)
        Templates()[dialogTemplate->id] = dialogTemplate;
}

RegisteredDialogTemplate::RegisteredDialogTemplate(UINT id, const char* title, int cx, int cy,
                                                   std::vector<DialogControl> controls)
    : m_template(MakeDialogTemplate(id, title, cx, cy, std::move(controls)))
{
    // The address of this object's own member goes into the map, so the object has to stay where
    // it is for as long as its dialog may be opened.
    RegisterDialogTemplate(&m_template);
}

DialogTemplateRegistrar::DialogTemplateRegistrar(std::initializer_list<const DialogTemplate*> templates)
{
    for (const DialogTemplate* dialogTemplate : templates)
        RegisterDialogTemplate(dialogTemplate);
}

const DialogTemplate* FindDialogTemplate(UINT id)
{
    const auto found = Templates().find(id);
    return found == Templates().end() ? nullptr : found->second;
}

// No window is made here and the template is first looked up in DoModal or Create, so it may be
// registered after the dialog object is constructed.
CZelDialog::CZelDialog(UINT templateId, QWidget* parent) : m_templateId(templateId), m_parent(parent) {}

CZelDialog::~CZelDialog()
{
    if (!m_dialog.isNull()) {
        auto* window = static_cast<Window*>(m_dialog.data());
        // The window is cut off from this object before it is deleted: Forget stops reject from
        // calling the owner, and the disconnect drops the destroyed handler of Create, which would
        // otherwise run Teardown and PostNcDestroy on an object already being destroyed.
        window->Forget();
        QObject::disconnect(window, nullptr, nullptr, nullptr);
        delete window;
    }
}

int CZelDialog::DoModal()
{
    const DialogTemplate* dialogTemplate = FindDialogTemplate(m_templateId);
    // A dialog object has one window at a time: opening it again while the window exists fails
    // with -1, as does an id without a template.
    if (dialogTemplate == nullptr || m_dialog != nullptr)
        return -1;
    m_modeless = false;
    Build(*dialogTemplate);
    OnInitDialog();
    FitStaticTexts();
    const int result = m_dialog->exec();
    // The list boxes let go of their widgets while these still exist; the delete after it takes
    // the widgets along with the window.
    Teardown();
    delete m_dialog.data();
    m_dialog = nullptr;
    // EndDialog's codes pass through as they are, while Qt's own Rejected, which is 0, is reported
    // as IDCANCEL.
    return result == QDialog::Rejected ? IDCANCEL : result;
}

BOOL CZelDialog::Create()
{
    const DialogTemplate* dialogTemplate = FindDialogTemplate(m_templateId);
    if (dialogTemplate == nullptr || m_dialog != nullptr)
        return FALSE;
    m_modeless = true;
    Build(*dialogTemplate);
    // The dialog object outlives its window only until PostNcDestroy.
    QObject::connect(m_dialog.data(), &QObject::destroyed, [this] {
        // The window is no dialog any more while it goes: forget it first.
        m_dialog.clear();
        // This must come before PostNcDestroy, which may delete the dialog object; nothing of it
        // may be touched after that call.
        Teardown();
        PostNcDestroy();
    });
    // Runs with the controls built but not yet shown, so the texts it sets are already there when
    // FitStaticTexts measures them.
    OnInitDialog();
    FitStaticTexts();
    m_dialog->show();
    return TRUE;
}

void CZelDialog::ShowAgain()
{
    if (m_dialog != nullptr)
        BringWindowForward(m_dialog);
}

// Closes a modeless dialog. The holder is told at once, so it can let go of the dialog before the
// window is really gone, and is told again from PostNcDestroy.
void CZelDialog::DestroyWindow()
{
    if (m_releaseHolder)
        m_releaseHolder(this);
    if (m_dialog == nullptr)
        return;
    m_dialog->hide();
    static_cast<Window*>(m_dialog.data())->Forget();
    // The call often comes from a click on one of the window's own buttons. Deleting the window
    // right here would destroy the sender while its signal is still running, so the deletion waits
    // for the event loop and only the hiding is immediate.
    m_dialog->deleteLater();
}

void CZelDialog::EndDialog(int result)
{
    // done ends the exec call in DoModal with this result and does not go through reject, so
    // OnCancel is not called a second time.
    if (m_dialog != nullptr)
        m_dialog->done(result);
}

BOOL CZelDialog::OnInitDialog() { return TRUE; }

BOOL CFieldsDialog::OnInitDialog()
{
    CZelDialog::OnInitDialog();
    // Fills the controls from the members, so a derived class must have given its members their
    // opening values before this runs.
    UpdateData(FALSE);
    return TRUE;
}

void CZelDialog::OnOK()
{
    // When a field does not read or lies out of range, the dialog stays open, with the message
    // already shown and the field focused by the check that failed.
    if (!UpdateData(TRUE))
        return;
    if (m_modeless)
        DestroyWindow();
    else
        EndDialog(IDOK);
}

void CZelDialog::OnCancel()
{
    if (m_modeless)
        DestroyWindow();
    else
        EndDialog(IDCANCEL);
}

void CZelDialog::DoDataExchange(bool /*save*/) {}

// With a holder the dialog owns itself and is deleted here, so it must have been made with new.
// Without one the object stays with whoever made it, and Create may open it again.
void CZelDialog::PostNcDestroy()
{
    if (!m_releaseHolder)
        return;
    m_releaseHolder(this);
    delete this;
}

bool CZelDialog::OnCommand(int id, int code)
{
    // The dialog's own table is asked first, so an entry for IDOK or IDCANCEL with the clicked
    // code takes the place of OnOK or OnCancel. The first matching entry ends the search.
    for (const DialogCommand& command : m_commands)
        if (command.id == id && command.code == code) {
            (this->*command.answer)();
            return true;
        }
    if (code != kNotifyClicked)
        return false;
    if (id == IDOK) {
        OnOK();
        return true;
    }
    if (id == IDCANCEL) {
        OnCancel();
        return true;
    }
    if (id == kMoreLessButton) {
        OnMoreLess();
        return true;
    }
    return false;
}

void CZelDialog::OnDeltaPos(int /*id*/, int /*delta*/) {}

// Copies controls to members when save is true and members to controls otherwise. The failure flag
// starts clear for each exchange, and the DDX and DDV helpers raise it. FALSE also comes back when
// there is no window.
BOOL CZelDialog::UpdateData(BOOL save)
{
    if (m_dialog == nullptr)
        return FALSE;
    m_exchangeFailed = false;
    DoDataExchange(save != FALSE);
    return m_exchangeFailed ? FALSE : TRUE;
}

QWidget* CZelDialog::GetDlgItem(int id) const
{
    const auto found = m_controls.find(id);
    return found == m_controls.end() ? nullptr : found->second.data();
}

void CZelDialog::Teardown()
{
    // Only the widgets are let go. The CListBox objects stay in the map and are attached to new
    // widgets at the next Build, so a pointer from ListBoxOf holds as long as the dialog object,
    // though without a widget in between.
    for (auto& [id, list] : m_lists)
        list->Detach();
    m_controls.clear();
}

bool CZelDialog::Build(const DialogTemplate& dialogTemplate)
{
    m_controls.clear();
    // A dialog without a parent of its own belongs to the main window: the
    // window manager keeps it above the main window and it goes with it.
    auto* dialog = new Window(this, m_parent != nullptr ? m_parent.data() : MainWindowWidget());
    m_dialog = dialog;
    dialog->setWindowTitle(Utf8Text(dialogTemplate.title));
    dialog->setObjectName(QStringLiteral("Dialog%1").arg(dialogTemplate.id));
    QFont font(QString::fromUtf8(dialogTemplate.fontFace), dialogTemplate.fontPoints);
    font.setStyleHint(QFont::SansSerif);
    dialog->setFont(font);
    // Measured only after the font is set, since every position and size below is scaled by it.
    const DialogUnits units(dialog->font());
    dialog->setFixedSize(units.X(dialogTemplate.cx), units.Y(dialogTemplate.cy));

    QButtonGroup* radios = nullptr;
    // Each control adds exactly one widget, so widgets[j] and controls[j] speak of the same
    // control; the mnemonic pass below relies on that.
    std::vector<QWidget*> widgets; // in the template's order
    for (const DialogControl& control : dialogTemplate.controls) {
        QWidget* widget = nullptr;
        const int id = control.id;
        const QString text = Utf8Text(control.text);
        switch (control.type) {
        case DialogControl::ListBox:
        case DialogControl::ListBoxMulti: {
            auto* list = new QListWidget(dialog);
            list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            if (control.type == DialogControl::ListBoxMulti)
                list->setSelectionMode(QAbstractItemView::ExtendedSelection);
            // This signal also comes when the program changes the current row, so a handler can be
            // called while OnInitDialog is still filling the list.
            QObject::connect(list, &QListWidget::currentRowChanged, dialog,
                             [this, id] { OnCommand(id, kNotifySelChange); });
            auto& rows = m_lists[id];
            if (rows == nullptr)
                rows = std::make_unique<CListBox>();
            rows->Attach(list);
            widget = list;
            break;
        }
        case DialogControl::Edit:
        case DialogControl::ReadOnlyEdit: {
            auto* edit = new QLineEdit(text, dialog);
            edit->setReadOnly(control.type == DialogControl::ReadOnlyEdit);
            // setText does not emit textEdited, so SetItemText on a line edit brings no
            // kNotifyChanged.
            QObject::connect(edit, &QLineEdit::textEdited, dialog, [this, id] { OnCommand(id, kNotifyChanged); });
            widget = edit;
            break;
        }
        case DialogControl::MultiLineEdit: {
            auto* edit = new QPlainTextEdit(text, dialog);
            // Unlike textEdited, textChanged also comes when the program sets the text, so a
            // handler for a multi-line field that calls SetItemText on the same field is entered
            // again.
            QObject::connect(edit, &QPlainTextEdit::textChanged, dialog, [this, id] { OnCommand(id, kNotifyChanged); });
            widget = edit;
            break;
        }
        case DialogControl::Static: {
            // A static text breaks its lines at the words, as the platform's
            // statics do; FitStaticTexts gives it the height its text needs.
            auto* label = new QLabel(text, dialog);
            label->setWordWrap(true);
            widget = label;
            break;
        }
        case DialogControl::Frame:
            widget = new QWidget(dialog);
            // A frame only marks a place, such as the edges ExpandOrCollapse reads, and must not
            // take clicks meant for controls lying under it.
            widget->setAttribute(Qt::WA_TransparentForMouseEvents);
            break;
        case DialogControl::CheckBox: {
            auto* box = new QCheckBox(text, dialog);
            QObject::connect(box, &QCheckBox::clicked, dialog, [this, id] { OnCommand(id, kNotifyClicked); });
            widget = box;
            break;
        }
        case DialogControl::RadioButton: {
            // A radio button after another kind of control starts a group.
            if (radios == nullptr)
                radios = new QButtonGroup(dialog);
            auto* radio = new QRadioButton(text, dialog);
            radios->addButton(radio);
            QObject::connect(radio, &QRadioButton::clicked, dialog, [this, id] { OnCommand(id, kNotifyClicked); });
            widget = radio;
            break;
        }
        case DialogControl::GroupBox:
            widget = new QGroupBox(text, dialog);
            // Sent behind its siblings, so that controls listed before the group box in the
            // template are not covered by it.
            widget->lower();
            break;
        case DialogControl::UpDown: {
            auto* spin = new CUpDownCtrl(dialog);
            QObject::connect(spin, &CUpDownCtrl::deltaPos, dialog, [this, id](int delta) { OnDeltaPos(id, delta); });
            widget = spin;
            break;
        }
        case DialogControl::ComboBox:
        case DialogControl::EditComboBox: {
            auto* combo = new QComboBox(dialog);
            combo->setEditable(control.type == DialogControl::EditComboBox);
            // activated comes only from the user's choice; choosing an entry by program does not
            // reach OnCommand.
            QObject::connect(combo, &QComboBox::activated, dialog, [this, id] { OnCommand(id, kNotifySelChange); });
            widget = combo;
            break;
        }
        case DialogControl::ListCtrl: {
            auto* rows = new QTreeWidget(dialog);
            rows->setRootIsDecorated(false);
            rows->setColumnCount(0);
            QObject::connect(rows, &QTreeWidget::itemSelectionChanged, dialog,
                             [this, id] { OnCommand(id, kNotifySelChange); });
            widget = rows;
            break;
        }
        case DialogControl::PushButton:
        case DialogControl::DefaultPushButton: {
            auto* button = new QPushButton(text, dialog);
            // Push buttons in a QDialog are auto-default by nature, and Enter would press
            // whichever has the focus. With that off, Enter goes to the template's default button.
            button->setAutoDefault(false);
            button->setDefault(control.type == DialogControl::DefaultPushButton);
            QObject::connect(button, &QPushButton::clicked, dialog, [this, id] { OnCommand(id, kNotifyClicked); });
            widget = button;
            break;
        }
        }
        if (control.type != DialogControl::RadioButton)
            radios = nullptr;
        widget->setGeometry(units.Rect(control));
        // The control's id, for what finds controls by their window alone.
        widget->setProperty(kDialogControlIdProperty, id);
        // Found by id from outside the dialog object (a modal dialog's tests).
        widget->setObjectName(QStringLiteral("Control%1").arg(id));
        // When several controls share an id, GetDlgItem finds the last one; the vector still holds
        // them all.
        m_controls[id] = widget;
        widgets.push_back(widget);
    }
    // A static's mnemonic gives the focus to the next control that takes it,
    // as the platform's statics do.
    for (size_t i = 0; i < widgets.size(); ++i) {
        auto* label = qobject_cast<QLabel*>(widgets[i]);
        if (label == nullptr || !HasMnemonic(label->text()))
            continue;
        for (size_t j = i + 1; j < widgets.size(); ++j) {
            if (TakesFocus(dialogTemplate.controls[j].type)) {
                label->setBuddy(widgets[j]);
                break;
            }
        }
        // Comes after the search for a buddy, because ShowStaticText keeps or drops the mark
        // depending on whether the label has one.
        ShowStaticText(label, label->text());
    }
    return true;
}

// Gives wrapped texts the height they need and pushes the rest down. A label at top 20 with height
// 16 has its bottom at 35; if it needs 32, it grows by 16, a control at 40 moves to 56 and a
// dialog 200 high becomes 216. Controls beside the label, starting at or above its bottom, stay
// where they are.
void CZelDialog::FitStaticTexts()
{
    if (m_dialog == nullptr)
        return;
    // Top to bottom, so that a static moved down by one above it is measured
    // where it then stands.
    std::vector<QLabel*> labels;
    for (const auto& [id, control] : m_controls) {
        if (auto* label = qobject_cast<QLabel*>(control.data()); label != nullptr && label->wordWrap())
            labels.push_back(label);
    }
    std::sort(labels.begin(), labels.end(),
              [](const QLabel* a, const QLabel* b) { return a->geometry().top() < b->geometry().top(); });
    for (QLabel* label : labels) {
        const int needed = label->heightForWidth(label->width());
        const int grow = needed - label->height();
        // Texts that already fit are left alone; a label is never made smaller.
        if (grow <= 0)
            continue;
        // Every control below the text moves down and the dialog grows by
        // as much, so nothing of the text is cut off.
        const int bottom = label->geometry().bottom();
        for (const auto& [id, control] : m_controls) {
            if (control != nullptr && control != label && control->geometry().top() > bottom)
                control->move(control->x(), control->y() + grow);
        }
        label->resize(label->width(), needed);
        m_dialog->setFixedSize(m_dialog->width(), m_dialog->height() + grow);
    }
}

// Picks the text by the widget's class. Widgets without a text of their own, such as frames, use
// the window title as storage, which SetItemText fills the same way. An id without a control reads
// as an empty text.
CString CZelDialog::GetItemText(int id) const
{
    QWidget* w = GetDlgItem(id);
    QString text;
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        text = edit->text();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        text = plain->toPlainText();
    else if (auto* label = qobject_cast<QLabel*>(w))
        text = label->property(kCaptionProperty).isValid() ? label->property(kCaptionProperty).toString()
                                                            : label->text();
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
        text = button->text();
    else if (auto* group = qobject_cast<QGroupBox*>(w))
        text = group->title();
    else if (auto* combo = qobject_cast<QComboBox*>(w))
        text = combo->currentText();
    else if (w != nullptr)
        text = w->windowTitle();
    return CString::FromQString(text);
}

void CZelDialog::SetItemText(int id, const CString& text)
{
    QWidget* w = GetDlgItem(id);
    const QString q = text.ToQString();
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->setText(q);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        plain->setPlainText(q);
    else if (auto* label = qobject_cast<QLabel*>(w))
        ShowStaticText(label, q);
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
        button->setText(q);
    else if (auto* group = qobject_cast<QGroupBox*>(w))
        group->setTitle(q);
    else if (auto* combo = qobject_cast<QComboBox*>(w))
        combo->setCurrentText(q);
    else if (w != nullptr)
        w->setWindowTitle(q);
}

void CZelDialog::SetItemString(int id, UINT stringId) { SetItemText(id, LoadResString(stringId)); }

// The outcome of the parse is not passed on, so a caller cannot tell an unreadable field from one
// that holds 0; DDX_Text is the way to have bad input reported.
int CZelDialog::GetItemInt(int id) const
{
    int value = 0;
    ParseInt(GetItemText(id).GetString(), value);
    return value;
}

void CZelDialog::SetItemInt(int id, int value)
{
    CString text;
    text.Format("%d", value);
    SetItemText(id, text);
}

void CZelDialog::GetItemDouble(int id, double* out) const
{
    if (out != nullptr)
        ParseDouble(GetItemText(id).GetString(), *out);
}

void CZelDialog::SetItemDouble(int id, double value) { SetItemDoublePrec(id, value, 10); }

void CZelDialog::SetItemDoublePrec(int id, double value, int decimals)
{
    CString text;
    text.Format("%.*f", decimals, value);
    SetItemText(id, text);
}

// False means the expression did not evaluate, and out is untouched. An expression that yields
// nothing succeeds with an empty value; of several results the first is taken. m_values is cleared
// by each call, so its contents last only until the next one.
bool CZelDialog::EvaluateItem(int id, CVnt& out)
{
    m_values.RemoveAll();
    if (!EvaluateExpression(GetItemText(id), m_values))
        return false;
    out = m_values.IsEmpty() ? CVnt() : m_values[0];
    return true;
}

void CZelDialog::ReadItemIntoDoubleValue(int id, CDoubleValue& v) { v.SetFromText(GetItemText(id)); }

// The angle is set from the text in the chosen unit, and SetItemTextChoice shows the text the
// value holds for that unit, so both must be given the same degrees flag.
void CZelDialog::ReadItemInto(int id, CAngleValue& v, bool degrees)
{
    if (degrees)
        v.SetDegreesText(GetItemText(id));
    else
        v.SetRadiansText(GetItemText(id));
}

void CZelDialog::SetItemTextChoice(int id, const CAngleValue& v, bool degrees)
{
    SetItemText(id, degrees ? v.m_degreesText : v.m_radiansText);
}

void CZelDialog::SetSpin(int id, int lower, int upper, int pos)
{
    if (auto* spin = qobject_cast<CUpDownCtrl*>(GetDlgItem(id))) {
        // The range has to come first, because SetPos clamps to the range in force: on a new
        // control with 0 to 100, a position of 200 meant for 0 to 500 would end as 100.
        spin->SetRange(lower, upper);
        spin->SetPos(pos);
    }
}

// Moves a numeric field by n steps: 1.50 with n = -1 and a step of 0.25 becomes 1.25. A null step
// only rewrites the number with two decimals. The closing UpdateData reads the whole dialog into
// the members, not just this field.
void CZelDialog::StepItemValue(int id, int n, const double* step)
{
    double value = 0.0;
    GetItemDouble(id, &value);
    if (step != nullptr)
        value += n * *step;
    SetItemDoublePrec(id, value, 2);
    UpdateData(TRUE);
}

void CZelDialog::AppendItemText(int id, const CString& text)
{
    QWidget* w = GetDlgItem(id);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        // Moving to the end without marking also drops the selection; insert would otherwise
        // replace the selected text.
        edit->end(false);
        edit->insert(text.ToQString());
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
        plain->moveCursor(QTextCursor::End);
        plain->insertPlainText(text.ToQString());
    } else {
        SetItemText(id, GetItemText(id) + text);
    }
}

void CZelDialog::FocusItemSelectAll(int id)
{
    QWidget* w = GetDlgItem(id);
    if (w == nullptr)
        return;
    w->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->selectAll();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        plain->selectAll();
}

void CZelDialog::BrowseFolderIntoItem(CString& folder, int id)
{
    // This exchange covers the whole dialog, so whatever was typed since the last save gives way
    // to the members, even if the browser is then cancelled.
    UpdateData(FALSE);
    CDirDialog browser;
    browser.m_prompt = LoadResString(kChooseFolderTitle);
    browser.m_initial = folder;
    if (!browser.Browse(GetDialog()))
        return;
    folder = browser.m_path;
    SetItemText(id, folder);
    // Brings the chosen folder and the other fields back into the members, after the text was
    // placed in the control.
    UpdateData(TRUE);
}

void CZelDialog::PlaceDialog()
{
    if (m_dialog != nullptr)
        PlaceDialogTopRight(m_dialog.data());
}

int CZelDialog::IsDlgButtonChecked(int id) const
{
    auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(id));
    return button != nullptr && button->isChecked() ? 1 : 0;
}

void CZelDialog::CheckDlgButton(int id, int check)
{
    if (auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(id))) {
        // Makes a plain push button able to stay down; check boxes and radio buttons can do so
        // already. In a radio group a check of 0 on the checked button has no effect, as Qt keeps
        // one checked: check another one instead.
        button->setCheckable(true);
        button->setChecked(check != 0);
    }
}

void CZelDialog::EnableItem(int id, bool on)
{
    if (QWidget* w = GetDlgItem(id))
        w->setEnabled(on);
}

CListBox* CZelDialog::ListBoxOf(int id)
{
    const auto found = m_lists.find(id);
    return found != m_lists.end() ? found->second.get() : nullptr;
}

// Switches a dialog between its short and long form. The string resource with the button's id
// holds both captions, divided by a line break: the first is shown while collapsed, the second
// while expanded. No flag is kept; the caption on the button is the state, so other code must not
// change it.
void CZelDialog::ExpandOrCollapse(CZelDialog* dialog, int collapsedRefId, int expandedRefId, int buttonId)
{
    QDialog* window = dialog != nullptr ? dialog->GetDialog() : nullptr;
    if (window == nullptr)
        return;
    const CString captions = LoadResString(static_cast<UINT>(buttonId));
    const int cut = captions.Find('\n');
    const CString first = cut >= 0 ? captions.Left(cut) : captions;
    const CString second = cut >= 0 ? captions.Mid(cut + 1) : CString();
    const bool expand = dialog->GetItemText(buttonId) == first;
    dialog->SetItemText(buttonId, expand ? second : first);
    QWidget* reference = dialog->GetDlgItem(expand ? expandedRefId : collapsedRefId);
    if (reference == nullptr)
        return;
    // Heights are the client's: the reference frame's top is the new bottom,
    // whatever the window's own frame adds above and below.
    const int height = reference->geometry().top();
    if (height <= 0)
        return; // a template fault: the reference frame lies above the dialog
    window->setFixedSize(window->width(), height);
    // Controls below the new edge are disabled so that Tab cannot reach what is out of sight: with
    // the edge at 180, one at 240 goes off. All others are switched on, so a dialog that wants
    // some of them off must disable them again afterwards.
    for (auto& [id, control] : dialog->m_controls) {
        if (control != nullptr)
            control->setEnabled(control->geometry().top() <= height);
    }
    // The focus may have been on a control that was just disabled; it then goes to the first
    // enabled child that Tab can reach.
    if (QApplication::focusWidget() == nullptr || !QApplication::focusWidget()->isEnabled()) {
        for (QWidget* child : window->findChildren<QWidget*>()) {
            if (child->focusPolicy() & Qt::TabFocus && child->isEnabled()) {
                child->setFocus();
                break;
            }
        }
    }
}

void CZelDialog::OnMoreLess() { ExpandOrCollapse(this, kCollapsedFrame, kExpandedFrame, kMoreLessButton); }

// Rewrites the values behind the names in rows from to to. A row's item data is its index into
// values; rows with a negative index are left alone. Two rows in succession with the same index
// show the x and y of a point, so the range should start at the first row of such a pair.
void CZelDialog::RefreshNameValueList(CListBox* list, int from, int to, CVec<CVnt>& values)
{
    if (list == nullptr)
        return;
    int previousIndex = -1;
    for (int row = std::max(from, 0); row <= to && row < list->GetCount(); ++row) {
        const CString text = list->GetText(row);
        const int k = static_cast<int>(list->GetItemData(row));
        if (k < 0)
            continue;
        // An index past the end is filled up with empty values, so values[k] exists below; if the
        // vector cannot grow, the refresh stops there.
        while (values.GetCount() <= k)
            if (values.Add(CVnt()) < 0)
                return;
        int separator = text.Find('=');
        if (separator < 0)
            separator = text.Find(':');
        // Keeps the name, the separator and one character after it, and cuts off the old value: "x
        // = 1.5" is cut after four characters, leaving "x = ". Without a separator the whole row
        // text counts as the name.
        const CString name = separator >= 0 ? text.Left(std::min(separator + 2, text.GetLength())) : text;
        const bool second = k == previousIndex && values[k].GetType() == vntPoint;
        ReplaceListBoxString(list, row, name + FormatDialogValue(values[k], second));
        previousIndex = k;
    }
}

void CZelDialog::DDX_Text(bool save, int id, CString& value)
{
    if (save)
        value = GetItemText(id);
    else
        SetItemText(id, value);
}

void CZelDialog::DDX_Text(bool save, int id, int& value)
{
    if (!save) {
        SetItemInt(id, value);
        return;
    }
    bool ok = false;
    // The whole text must be an integer that fits an int: "12a", "3.5" and an empty field all
    // fail, and value then keeps what it had.
    const int read = GetItemText(id).ToQString().trimmed().toInt(&ok);
    if (ok)
        value = read;
    else
        FailNumberCheck(id, "Εισάγετε έναν ακέραιο αριθμό.");
}

void CZelDialog::DDX_Text(bool save, int id, double& value)
{
    if (save) {
        bool ok = false;
        const double read = GetItemText(id).ToQString().trimmed().toDouble(&ok);
        if (ok)
            value = read;
        else
            FailNumberCheck(id, "Εισάγετε έναν αριθμό.");
    } else {
        CString text;
        // %g shows six significant digits, so 3.14159265 appears as 3.14159, and a save reads that
        // shorter number back.
        text.Format("%g", value);
        SetItemText(id, text);
    }
}

void CZelDialog::DDX_Check(bool save, int id, int& value)
{
    if (save)
        value = IsDlgButtonChecked(id);
    else
        CheckDlgButton(id, value);
}

// value is the place of the checked button in its group, counted from 0 in the order Build added
// them: with 911, 912 and 913, a check on 913 saves 2. No check saves -1, and showing a value
// outside the group leaves the buttons as they are.
void CZelDialog::DDX_Radio(bool save, int firstId, int& value)
{
    auto* first = qobject_cast<QRadioButton*>(GetDlgItem(firstId));
    QButtonGroup* group = first != nullptr ? first->group() : nullptr;
    if (group == nullptr)
        return;
    const QList<QAbstractButton*> buttons = group->buttons();
    if (save) {
        value = -1;
        for (int i = 0; i < buttons.size(); ++i)
            if (buttons[i]->isChecked())
                value = i;
    } else if (value >= 0 && value < buttons.size()) {
        buttons[value]->setChecked(true);
    }
}

void CZelDialog::DDV_MinMaxDouble(bool save, int id, double value, double min, double max)
{
    // Bounds are inclusive. After a failed read the check is skipped, since value is then still
    // the old number and the user has already had a message. A NaN fails both comparisons and so
    // counts as out of range.
    if (!save || m_exchangeFailed || (value >= min && value <= max))
        return;
    CString low, high;
    low.Format("%g", min);
    high.Format("%g", max);
    FailRangeCheck(id, kRealRangeText, low, high);
}

void CZelDialog::DDV_MinMaxInt(bool save, int id, int value, int min, int max)
{
    if (!save || m_exchangeFailed || (value >= min && value <= max))
        return;
    CString low, high;
    low.Format("%d", min);
    high.Format("%d", max);
    FailRangeCheck(id, kIntRangeText, low, high);
}

void CZelDialog::DDX_TextInRange(bool save, int id, double& value, double min, double max)
{
    // The number is stored before its range is checked, so after a range failure the member
    // already holds the refused value; only UpdateData's FALSE tells the caller not to use it.
    DDX_Text(save, id, value);
    DDV_MinMaxDouble(save, id, value, min, max);
}

void CZelDialog::DDX_TextInRange(bool save, int id, int& value, int min, int max)
{
    DDX_Text(save, id, value);
    DDV_MinMaxInt(save, id, value, min, max);
}

void CZelDialog::FailNumberCheck(int id, const char* text)
{
    // The member keeps its value; only the first failure is reported.
    if (m_exchangeFailed)
        return;
    m_exchangeFailed = true;
    ShowMessage(CString::FromUtf8(text), MB_OK | MB_ICONEXCLAMATION);
    FocusItemSelectAll(id);
}

void CZelDialog::FailRangeCheck(int id, UINT text, const CString& low, const CString& high)
{
    m_exchangeFailed = true;
    MessageBoxFormat3(text, low.GetString(), high.GetString(), "");
    FocusItemSelectAll(id);
}

void BringWindowForward(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

void PlaceDialogTopRight(QWidget* dialog)
{
    QWidget* main = MainWindowWidget();
    if (dialog == nullptr || main == nullptr || main == dialog)
        return;
    const QRect mainFrame = ScreenFrame(main);
    const QRect own = ScreenFrame(dialog);
    // Shifts the dialog by the distance between the two frames, lining up their right edges and
    // tops. With the main frame's right at 1199 and top at 50, and the dialog's at 899 and 200, it
    // moves 300 right and 150 up.
    dialog->move(dialog->pos() + QPoint(mainFrame.right() - own.right(), mainFrame.top() - own.top()));
    dialog->update();
}

void SwapListBoxItems(CListBox* list, int a, int b)
{
    if (list == nullptr || a < 0 || b < 0 || a >= list->GetCount() || b >= list->GetCount() || a == b)
        return;
    const CString textA = list->GetText(a);
    const CString textB = list->GetText(b);
    // Each row is deleted and inserted again at the same index before the other is touched, so b
    // still names the right row.
    list->DeleteString(a);
    list->InsertString(a, textB);
    list->DeleteString(b);
    list->InsertString(b, textA);
}

void ReplaceListBoxString(CListBox* list, int index, const CString& text)
{
    if (list == nullptr || index < 0 || index >= list->GetCount())
        return;
    // The item data is read before the row is deleted and put on the new one; RefreshNameValueList
    // finds a row's value by it at the next refresh.
    const DWORD_PTR data = list->GetItemData(index);
    list->DeleteString(index);
    list->InsertString(index, text);
    list->SetItemData(index, data);
}
