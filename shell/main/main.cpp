#include <QApplication>
#include <QStringList>
#include <clocale>

#include "platform/CString.h"
#include "shell/MainFrame.h"
#include "shell/PreferencesExchange.h"
#include "shell/Startup.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Qt takes the system locale; numbers in files and texts always use a point.
    std::setlocale(LC_NUMERIC, "C");
    InitializeProgramTables();
    ExchangePreferences(TRUE);
    int result = 0;
    {
        CMainFrame frame;
        const QStringList arguments = QApplication::arguments();
        for (qsizetype i = 1; i < arguments.size(); ++i)
            frame.OpenDrawing(CString::FromQString(arguments[i]));
        if (frame.GetDrawingCount() == 0)
            frame.NewDrawing();
        frame.show();
        result = QApplication::exec();
    }
    ExchangePreferences(FALSE);
    return result;
}
