#include "dialogs/AboutDlg.h"

#include "dialogs/ZelDialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

CString AboutText()
{
    return CString("Korvaline\n"
                   "Έκδοση 1.0 για Linux\n"
                   "\n"
                   "Δυναμική γεωμετρία του επιπέδου.\n"
                   "\n"
                   "Ευχαριστίες:\n"
                   "Qt 6 (The Qt Company, LGPL v3)\n"
                   "libpng, libjpeg, libtiff, zlib\n"
                   "GoogleTest και Google Benchmark\n"
                   "Γραμματοσειρές Liberation (SIL Open Font License)");
}

void ShowAboutDialog()
{
    // A child of the main window, as every dialog of the program: no task-bar
    // button of its own, centred over the window it was asked from.
    QDialog dialog(FindMainWindowWidget());
    dialog.setObjectName("AboutDlg");
    dialog.setWindowTitle(CString("Περί του Korvaline").ToQString());
    auto* layout = new QVBoxLayout(&dialog);
    auto* text = new QLabel(AboutText().ToQString(), &dialog);
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
    dialog.exec();
}
