// The companion program: registers a chosen program with the desktop's
// "Open With" choice through a desktop entry of the user's own.
#include <QApplication>

#include "assoclink/AssoclinkInfo.h"
#include "assoclink/RegisterForm.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(kAssoclinkTitle));
    QApplication::setApplicationVersion(AssoclinkVersionText());
    RegisterForm form;
    form.show();
    return QApplication::exec();
}
