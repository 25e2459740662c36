#include "dialogs/ZelDialog.h"

#include <algorithm>

#include <QDialog>
#include <QFontMetrics>
#include <QListWidget>
#include <QPushButton>

#include "platform/CString.h"

namespace {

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
        m_baseX = std::max(1, (alphabetWidth / 26 + 1) / 2);
        m_baseY = std::max(1, metrics.height());
    }
    int X(int units) const { return Scale(units, m_baseX, 4); }
    int Y(int units) const { return Scale(units, m_baseY, 8); }
    QRect Rect(const DialogControl& c) const { return QRect(X(c.x), Y(c.y), X(c.cx), Y(c.cy)); }

private:
    static int Scale(int units, int base, int divisor) { return (units * base + divisor / 2) / divisor; }

    int m_baseX;
    int m_baseY;
};

} // namespace

void RegisterDialogTemplate(const DialogTemplate* dialogTemplate)
{
    if (dialogTemplate != nullptr)
        Templates()[dialogTemplate->id] = dialogTemplate;
}

const DialogTemplate* FindDialogTemplate(UINT id)
{
    const auto found = Templates().find(id);
    return found == Templates().end() ? nullptr : found->second;
}

CZelDialog::CZelDialog(UINT templateId, QWidget* parent, const CVec<CVnt>* values)
    : m_values(values), m_templateId(templateId), m_parent(parent)
{
}

CZelDialog::~CZelDialog() = default;

int CZelDialog::DoModal()
{
    const DialogTemplate* dialogTemplate = FindDialogTemplate(m_templateId);
    if (dialogTemplate == nullptr)
        return -1;
    Create(*dialogTemplate);
    OnInitDialog();
    const int result = m_dialog->exec();
    m_controls.clear();
    m_dialog.reset();
    return result == QDialog::Rejected ? IDCANCEL : result;
}

BOOL CZelDialog::OnInitDialog() { return TRUE; }

void CZelDialog::EndDialog(int result)
{
    if (m_dialog != nullptr)
        m_dialog->done(result);
}

QWidget* CZelDialog::GetDlgItem(int id) const
{
    const auto found = m_controls.find(id);
    return found == m_controls.end() ? nullptr : found->second.data();
}

void CZelDialog::Create(const DialogTemplate& dialogTemplate)
{
    m_controls.clear();
    m_dialog = std::make_unique<QDialog>(m_parent.data());
    QDialog* dialog = m_dialog.get();
    dialog->setWindowTitle(Utf8Text(dialogTemplate.title));
    QFont font(QString::fromUtf8(dialogTemplate.fontFace), dialogTemplate.fontPoints);
    font.setStyleHint(QFont::SansSerif);
    dialog->setFont(font);
    const DialogUnits units(dialog->font());
    dialog->setFixedSize(units.X(dialogTemplate.cx), units.Y(dialogTemplate.cy));

    for (const DialogControl& control : dialogTemplate.controls) {
        QWidget* widget = nullptr;
        if (control.type == DialogControl::ListBox) {
            auto* list = new QListWidget(dialog);
            list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            widget = list;
        } else {
            auto* button = new QPushButton(Utf8Text(control.text), dialog);
            button->setAutoDefault(false);
            button->setDefault(control.type == DialogControl::DefaultPushButton);
            const int id = control.id;
            QObject::connect(button, &QPushButton::clicked, dialog, [this, id] { EndDialog(id); });
            widget = button;
        }
        widget->setGeometry(units.Rect(control));
        m_controls[control.id] = widget;
    }
}
