#include <QApplication>
#include <clocale>
#include <QMainWindow>

#include "shell/PreferencesExchange.h"
#include "shell/Startup.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Qt takes the system locale; numbers in files and texts always use a point.
    std::setlocale(LC_NUMERIC, "C");
    InitializeProgramTables();
    ExchangePreferences(TRUE);
    QMainWindow window;
    window.setWindowTitle("Korvaline");
    window.resize(1024, 768);
    window.show();
    const int result = QApplication::exec();
    ExchangePreferences(FALSE);
    return result;
}
