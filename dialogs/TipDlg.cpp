/*
 * Shows the tip dialog, either on command or at start-up. Both ways create a CTipFile, which has
 * read a tip by the time it is constructed, and hand it to RunTipDialog. The file object must live
 * as long as the dialog, since the next-tip button reads from it and its destructor stores the
 * reading position.
 */
#include "dialogs/TipDlg.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/TipOfTheDay.h"
#include "dialogs/ZelDialog.h"
#include "platform/Messages.h"
#include "platform/StringIds.h"

namespace {

int RunTipDialog(CTipFile& tips)
{
    QDialog dialog;
    dialog.setObjectName("TipDlg");
    dialog.setWindowTitle(CString("Korvaline  Συμβουλή της ημέρας").ToQString());
    auto* layout = new QVBoxLayout(&dialog);
    auto* heading = new QLabel(LoadResString(kDidYouKnowText).ToQString(), &dialog);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);
    // Trimming removes the line feed that a tip keeps from the file.
    auto* tip = new QLabel(tips.GetTip().ToQString().trimmed(), &dialog);
    tip->setObjectName("Tip");
    tip->setWordWrap(true);
    tip->setAutoFillBackground(true);
    QPalette white = tip->palette();
    white.setColor(QPalette::Window, Qt::white);
    tip->setPalette(white);
    tip->setMinimumSize(360, 120);
    layout->addWidget(tip);
    auto* row = new QHBoxLayout;
    auto* startup = new QCheckBox(CString("&Δείξε σε έναρξη").ToQString(), &dialog);
    startup->setObjectName("StartUp");
    startup->setChecked(tips.ShowAtStartup());
    row->addWidget(startup);
    auto* next = new QPushButton(CString("Ε&πόμενη συμβουλή").ToQString(), &dialog);
    next->setObjectName("NextTip");
    // Without a file NextTip does nothing, so the button is disabled.
    next->setEnabled(tips.HasFile());
    row->addWidget(next);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    row->addWidget(buttons);
    layout->addLayout(row);
    // Capturing by reference works because exec returns before these locals go out of scope.
    QObject::connect(next, &QPushButton::clicked, &dialog, [&] {
        tips.NextTip();
        tip->setText(tips.GetTip().ToQString().trimmed());
    });
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    const int result = dialog.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
    // Leaving by any way but OK keeps the stored start-up choice.
    if (result == IDOK)
        tips.SetShowAtStartup(startup->isChecked());
    return result;
}

} // namespace

CTipDlg::CTipDlg(const CString& tipsPath) : m_path(tipsPath) {}

int CTipDlg::DoModal()
{
    CTipFile tips(m_path);
    return RunTipDialog(tips);
}

void ShowTipAtStartup()
{
    // The start-up choice is read from the profile by the constructor, so the object is needed
    // before the question can be asked.
    CTipFile tips(CTipFile::DefaultPath());
    if (tips.ShowAtStartup())
        RunTipDialog(tips);
}

void ShowTipsDialog() { CTipDlg(CTipFile::DefaultPath()).DoModal(); }
