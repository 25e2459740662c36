// The save-file dialog of the EPS export, answered while it shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "TestSupport.h"
#include "core/FilePaths.h"
#include "dialogs/ExportEpsDialog.h"

namespace fs = std::filesystem;

namespace {

// Runs the dialog and hands it, once it shows, to answer.
bool RunAnswered(const CString& name, const CString& folder, CString& path,
                 const std::function<void(QFileDialog&)>& answer)
{
    // RunEpsFileDialog doesn't return until the dialog is closed, so the answer has to come from a
    // timer that fires inside the dialog's own event loop.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            // Stopped before answering, so that events handled during the answer can't start it a
            // second time.
            poll.stop();
            answer(*dialog);
        }
    });
    poll.start();
    return RunEpsFileDialog(name, folder, path);
}

TEST(ExportEpsDialog, SuggestsTheNameInTheFolderAndAddsTheExtension)
{
    const fs::path folder = fs::path(kvltest::TemporaryDataHome()) / "eps-dialog";
    fs::create_directories(folder);
    CString path;
    bool checked = false;
    ASSERT_TRUE(RunAnswered("Σχέδιο1", FromFileSystemPath(folder), path, [&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(dialog.defaultSuffix(), "eps");
        EXPECT_EQ(dialog.directory().absolutePath().toStdString(), folder.string());
        ASSERT_EQ(dialog.nameFilters().size(), 1);
        EXPECT_TRUE(dialog.nameFilters()[0].endsWith("(*.EPS)"));
        checked = true;
        // QFileDialog makes accept protected while QDialog has it public. The call through the
        // base is virtual and still runs the file dialog's version.
        static_cast<QDialog&>(dialog).accept();
    }));
    EXPECT_TRUE(checked);
    // The suggested name had no extension; the default suffix adds it.
    EXPECT_EQ(path, FromFileSystemPath(folder / "Σχέδιο1.eps"));
}

TEST(ExportEpsDialog, CancelChoosesNothing)
{
    // A value to recognise: cancelling must leave the caller's path as it was.
    CString path = "unchanged";
    EXPECT_FALSE(RunAnswered("a", CString(), path, [](QFileDialog& dialog) { dialog.reject(); }));
    EXPECT_EQ(path, CString("unchanged"));
}

} // namespace
