#include "dialogs/DirDialog.h"

#include <functional>

#include <QAbstractItemView>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The initial folder without trailing blanks and one trailing separator.
QString TrimmedInitialFolder(const CString& folder)
{
    QString path = folder.ToQString();
    while (path.endsWith(' '))
        path.chop(1);
    if (path.size() > 1 && (path.endsWith('/') || path.endsWith('\\')))
        path.chop(1);
    return path;
}

bool IsInsideRoot(const QString& path, const QString& root)
{
    if (root.isEmpty())
        return true;
    const QString relative = QDir(root).relativeFilePath(QDir::cleanPath(path));
    return !relative.startsWith("..") && !QDir::isAbsolutePath(relative);
}

// The chooser refuses OK for a folder its owner does not allow, whatever
// enabled the button last (the dialog re-enables it as the user types).
class DirChooserWindow : public QFileDialog {
public:
    DirChooserWindow(QWidget* parent, const QString& title, std::function<bool(const QString&)> allowed)
        : QFileDialog(parent, title), m_allowed(std::move(allowed))
    {
    }
    void accept() override
    {
        const QStringList chosen = selectedFiles();
        if (!chosen.isEmpty() && !m_allowed(chosen.constFirst()))
            return;
        QFileDialog::accept();
    }

private:
    std::function<bool(const QString&)> m_allowed;
};

} // namespace

bool CDirDialog::OnSelectionChange(const CString& /*path*/, CString& /*text*/) { return true; }

bool CDirDialog::Browse(QWidget* parent)
{
    const QString initial = m_initial.IsEmpty() ? QString() : TrimmedInitialFolder(m_initial);
    QString root;
    if (!m_root.IsEmpty()) {
        root = QDir::cleanPath(QFileInfo(m_root.ToQString()).absoluteFilePath());
        if (!QFileInfo(root).isDir())
            return false;
    }
    // Without a title of its own the prompt names the window (the
    // toolkit's default title is not Greek).
    const CString& title = m_title.IsEmpty() ? m_prompt : m_title;
    DirChooserWindow dialog(parent, title.ToQString(), [this, &root](const QString& path) {
        CString text;
        return IsInsideRoot(path, root) && OnSelectionChange(CString::FromQString(path), text);
    });
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    const QString start = !initial.isEmpty() && IsInsideRoot(initial, root) ? initial : root;
    if (!start.isEmpty())
        dialog.setDirectory(start);
    if (!m_title.IsEmpty() && !m_prompt.IsEmpty())
        dialog.setLabelText(QFileDialog::LookIn, m_prompt.ToQString());
    // The status text sits under the list, above the buttons.
    QLabel* status = nullptr;
    if (m_statusText) {
        status = new QLabel(&dialog);
        status->setObjectName("DirDialogStatus");
        if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
            grid->addWidget(status, grid->rowCount(), 0, 1, -1);
    }
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    auto selectionChanged = [&](const QString& selected) {
        CString text;
        const bool allowed = OnSelectionChange(CString::FromQString(selected), text);
        if (status != nullptr) {
            status->setText(text.ToQString());
            status->adjustSize();
        }
        if (buttons != nullptr) {
            if (QPushButton* ok = buttons->button(QDialogButtonBox::Open))
                ok->setEnabled(allowed);
        }
    };
    QObject::connect(&dialog, &QFileDialog::currentChanged, &dialog, selectionChanged);
    // The dialog enables OK itself when the selection or the typed name
    // changes; the owner's answer is applied after it.
    auto reapply = [&] {
        const QStringList chosen = dialog.selectedFiles();
        selectionChanged(chosen.isEmpty() ? QString() : chosen.constFirst());
    };
    for (QAbstractItemView* view : dialog.findChildren<QAbstractItemView*>()) {
        if (view->selectionModel() != nullptr)
            QObject::connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, &dialog, reapply);
    }
    for (QLineEdit* edit : dialog.findChildren<QLineEdit*>())
        QObject::connect(edit, &QLineEdit::textChanged, &dialog, reapply);
    QObject::connect(&dialog, &QFileDialog::directoryEntered, &dialog, [&](const QString& folder) {
        // A root keeps the user inside it.
        if (!IsInsideRoot(folder, root))
            dialog.setDirectory(root);
        else
            selectionChanged(folder);
    });
    selectionChanged(dialog.directory().absolutePath());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    const QString chosen = dialog.selectedFiles().constFirst();
    if (chosen.isEmpty() || !IsInsideRoot(chosen, root))
        return false;
    m_path = CString::FromQString(chosen);
    return true;
}
