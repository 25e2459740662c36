/*
 * Asks for a line thickness in a small modal dialog built in code. DoModal fills the field with
 * the current width brought into range, and each press of OK passes the text to AcceptThickness,
 * which either yields a number or shows the range message and keeps the dialog open.
 */
#include "dialogs/ThickDlg.h"

#include <algorithm>

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "dialogs/ZelDialog.h"
#include "platform/Messages.h"

bool AcceptThickness(const CString& text, int* thickness)
{
    bool ok = false;
    // Surrounding blanks are dropped, but empty text, a fraction such as 7.5 or a number too large
    // for an int clears ok and is refused.
    const int value = text.ToQString().trimmed().toInt(&ok);
    if (!ok || value < kMinThickness || value > kMaxThickness) {
        CString message;
        message.Format("Εισάγετε έναν ακέραιο μεταξύ %d και %d.", kMinThickness, kMaxThickness);
        ShowMessage(message, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    *thickness = value;
    return true;
}

// A current width of 3 opens as 7 and one of 250 as 100.
int ShownThickness(int thickness) { return std::clamp(thickness, kMinThickness, kMaxThickness); }

int CThickDlg::DoModal()
{
    QDialog dialog;
    dialog.setObjectName("ThickDlg");
    dialog.setWindowTitle(CString("Ορισμός πάχους-γραμμής").ToQString());
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(CString("Εισαγωγή πάχους πέννας (θετικός ακέρ. x)").ToQString(), &dialog));
    layout->addWidget(new QLabel(CString("6 < x < 101").ToQString(), &dialog));
    // The bar's buttons give the widths up to 6; the dialog opens on a width
    // of its own range, so that OK as it opens is accepted.
    auto* field = new QLineEdit(QString::number(ShownThickness(m_thickness)), &dialog);
    field->setObjectName("Thickness");
    layout->addWidget(field);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(buttons);
    // The handler writes to this local, so m_thickness changes only after the dialog has been
    // accepted.
    int chosen = m_thickness;
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        if (AcceptThickness(CString::FromQString(field->text()), &chosen))
            dialog.accept();
        else
            field->setFocus();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    field->setFocus();
    field->selectAll();
    if (dialog.exec() != QDialog::Accepted)
        return IDCANCEL;
    m_thickness = chosen;
    return IDOK;
}
