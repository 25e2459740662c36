#include "platform/Keyboard.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QLocale>

bool IsKeyboardLayoutGreek()
{
    if (QGuiApplication::instance() == nullptr)
        return false;
    const QInputMethod* method = QGuiApplication::inputMethod();
    return method != nullptr && method->locale().language() == QLocale::Greek;
}
