#include <QApplication>
#include <QMainWindow>

#include "shell/Startup.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    InitializeProgramTables();
    QMainWindow window;
    window.setWindowTitle("Korvaline");
    window.resize(1024, 768);
    window.show();
    return QApplication::exec();
}
