#pragma once
// Bytes as the triangle-centres dialog's two files: up to the first zero
// byte the catalogue, after it the template (no zero byte: the bytes are
// both). The dialog reads them from the basic scripts folder, every line is
// chosen, its formula put into the template and the program compiled
// within the step budget; then the dialog is closed. Nothing may hang or
// crash, and no program may stay registered afterwards.
#include <algorithm>
#include <string_view>

#include <QCoreApplication>
#include <QEvent>
#include <QListWidget>

#include "core/FilePaths.h"
#include "core/UserFolders.h"
#include "dialogs/TriaCenters.h"
#include "FuzzFiles.h"
#include "language/Program.h"

// At most this many lines are compiled for one input.
inline constexpr int kCentresInputLineLimit = 64;

// False when a compiled program stayed in the registry.
inline bool TriangleCentresTakeBytes(std::string_view bytes)
{
    WriteFuzzFilePair(bytes, ToFileSystemPath(GetScriptsBasicFolder()), "KVL_TriangleCenters.txt",
                      "KVL_trcnt.txt");
    const int registeredBefore = ProgramRegistry.GetCount();
    ShowTriangleCentres(nullptr);
    CTriaCenters* dialog = GetTriangleCentresDialog();
    if (dialog == nullptr)
        return true;
    auto* list = qobject_cast<QListWidget*>(dialog->GetDlgItem(CTriaCenters::kListId));
    const int rows = list != nullptr ? std::min(list->count(), kCentresInputLineLimit) : 0;
    for (int row = 0; row < rows; ++row) {
        list->setCurrentRow(row);
        dialog->OnSelChange();
        if (CProgram* program = dialog->CompileCentreProgram()) {
            RetainProgram(program);
            ReleaseProgram(program);
        }
    }
    dialog->DestroyWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    RemoveUnusedPrograms();
    return ProgramRegistry.GetCount() <= registeredBefore;
}
