#pragma once
// Runs a dialog modally and, once it shows, hands it to a callback that
// inspects it and closes it (when the callback leaves it open, it is closed
// with IDOK), so no test can wait on a dialog.
#include <functional>

#include <QDialog>
#include <QObject>
#include <QTimer>

#include "dialogs/ZelDialog.h"

namespace dialogtest {

struct RunResult {
    int result = 0;
    bool shown = false; // the callback ran while the dialog was up
};

inline RunResult RunDialog(CZelDialog& dialog, const std::function<void(CZelDialog&, QDialog&)>& whileShown)
{
    RunResult run;
    QObject guard; // drops the pending call should the dialog never run
    QTimer::singleShot(0, &guard, [&] {
        QDialog* window = dialog.GetDialog();
        if (window == nullptr)
            return;
        run.shown = window->isVisible();
        whileShown(dialog, *window);
        if (dialog.GetDialog() != nullptr && dialog.GetDialog()->isVisible())
            dialog.EndDialog(IDOK);
    });
    run.result = dialog.DoModal();
    return run;
}

} // namespace dialogtest
