#include <QApplication>
#include <QStringList>
#include <QTimer>
#include <clocale>
#include <vector>

#include "dialogs/SheetCoords.h"
#include "dialogs/TipDlg.h"
#include "platform/CString.h"
#include "shell/KorvalineApp.h"
#include "shell/PreferencesExchange.h"
#include "shell/Startup.h"

int main(int argc, char** argv)
{
    QApplication qtApp(argc, argv);
    // Qt takes the system locale; numbers in files and texts always use a point.
    std::setlocale(LC_NUMERIC, "C");
    InitializeProgramTables();
    // The printer's page, then the preferences over the first sheet record.
    InitDefaultSheetFromPrinter();
    ExchangePreferences(TRUE);
    int result = 0;
    {
        CKorvalineApp app;
        std::vector<CString> arguments;
        const QStringList all = QApplication::arguments();
        for (qsizetype i = 1; i < all.size(); ++i)
            arguments.push_back(CString::FromQString(all[i]));
        if (app.InitInstance(arguments)) {
            // The tip of the day once the window is up, never after a start
            // by the desktop.
            if (!app.IsDesktopStart())
                QTimer::singleShot(0, [] { ShowTipAtStartup(); });
            result = QApplication::exec();
        }
        app.ExitInstance();
    }
    ExchangePreferences(FALSE);
    return result;
}
