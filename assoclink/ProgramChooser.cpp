/*
 * Lets the user walk through folders and pick an executable file. Moves between folders go through
 * ShowFolder, which sets m_folder and refills both lists; the start folder, an activated folder
 * row and the drive box all lead there. ChooseFile joins a file name to m_folder, stores the
 * result in m_chosen and accepts the dialog, while Cancel empties m_chosen and rejects it. A
 * caller runs the dialog first and reads ChosenPath afterwards.
 */
#include "assoclink/ProgramChooser.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QStyle>

namespace {

constexpr int kChooserPathRole = Qt::UserRole;

// For a folder, read permission allows listing its names and execute permission allows entering
// it; the chooser needs both.
bool IsOpenableFolder(const QString& folder)
{
    const QFileInfo info(folder);
    return info.isDir() && info.isReadable() && info.isExecutable();
}

// Indented by depth, as a folder tree would show it.
QListWidgetItem* AddFolderItem(QListWidget* list, const QString& path, const QString& label, int depth,
                               const QIcon& icon)
{
    auto* item = new QListWidgetItem(icon, QString(depth * 2, u' ') + label, list);
    item->setData(kChooserPathRole, path);
    return item;
}

} // namespace

QStringList MountedDrives()
{
    QStringList drives;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        // The system drive is left out here because it is put in front after sorting. The isDir
        // test drops mount points that are single files.
        if (volume.isValid() && volume.isReady() && root != QLatin1String(kSystemDrive) && QFileInfo(root).isDir())
            drives.append(root);
    }
    drives.sort();
    drives.removeDuplicates();
    drives.prepend(QString::fromLatin1(kSystemDrive));
    return drives;
}

// Creates the widgets, then connects them, and fills the lists last, since ShowFolder uses
// m_folders, m_files and m_select.
ProgramChooser::ProgramChooser(QWidget* parent, const QString& startFolder, const QStringList& drives)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Choose the application"));
    m_drives = new QComboBox(this);
    m_drives->setObjectName(QStringLiteral("drives"));
    m_drives->addItems(drives);
    m_folders = new QListWidget(this);
    m_folders->setObjectName(QStringLiteral("folders"));
    m_files = new QListWidget(this);
    m_files->setObjectName(QStringLiteral("files"));
    m_select = new QPushButton(QStringLiteral("Select"), this);
    m_select->setObjectName(QStringLiteral("select"));
    m_select->setEnabled(false);
    m_select->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancel"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_select);
    buttons->addWidget(cancel);
    auto* layout = new QGridLayout(this);
    layout->addWidget(m_drives, 0, 0);
    layout->addWidget(m_folders, 1, 0);
    layout->addWidget(m_files, 0, 1, 2, 1);
    layout->addLayout(buttons, 2, 0, 1, 2);
    resize(560, 380);

    // Set before the connection below, so this first choice does not call ChangeDrive. If drives
    // lacks "/", findText gives -1 and the box shows no choice.
    m_drives->setCurrentIndex(m_drives->findText(QString::fromLatin1(kSystemDrive)));
    connect(m_drives, &QComboBox::currentIndexChanged, this, &ProgramChooser::ChangeDrive);
    // The path is copied out of the item before ShowFolder runs, because refilling the list
    // deletes that item.
    connect(m_folders, &QListWidget::itemActivated, this,
            [this](const QListWidgetItem* item) { ShowFolder(item->data(kChooserPathRole).toString()); });
    connect(m_files, &QListWidget::itemSelectionChanged, this,
            [this] { m_select->setEnabled(!m_files->selectedItems().isEmpty()); });
    connect(m_files, &QListWidget::itemActivated, this, &ProgramChooser::ChooseFile);
    connect(m_select, &QPushButton::clicked, this, [this] {
        const QList<QListWidgetItem*> selected = m_files->selectedItems();
        ChooseFile(selected.isEmpty() ? nullptr : selected.first());
    });
    connect(cancel, &QPushButton::clicked, this, &ProgramChooser::Cancel);

    // An unusable start folder, such as one that does not exist, falls back to "/".
    ShowFolder(IsOpenableFolder(startFolder) ? startFolder : QString::fromLatin1(kSystemDrive));
}

void ProgramChooser::ShowFolder(const QString& folder)
{
    // A folder that cannot be opened leaves m_folder and both lists as they were.
    if (!IsOpenableFolder(folder))
        return;
    // Makes the path absolute and removes "." and ".." parts, since FillFolderList splits it at
    // each '/': /usr/lib/../bin becomes /usr/bin.
    m_folder = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    FillFolderList();
    FillFileList();
}

void ProgramChooser::FillFolderList()
{
    m_folders->clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirIcon);
    // The way from "/" down to the folder, then the folders in it.
    const QStringList parts = m_folder.split(u'/', Qt::SkipEmptyParts);
    QString path = QString::fromLatin1(kSystemDrive);
    QListWidgetItem* current = AddFolderItem(m_folders, path, path, 0, open);
    // For /usr/bin the rows are "/" at depth 0, "usr" at 1 and "bin" at 2, and the subfolders
    // follow at depth 3. Each row's full path is kept as item data, because its text is only an
    // indented name. For "/" itself, parts is empty and the loop adds nothing.
    for (int depth = 0; depth < parts.size(); ++depth) {
        path = QDir(path).filePath(parts[depth]);
        current = AddFolderItem(m_folders, path, parts[depth], depth + 1, open);
    }
    const QDir dir(m_folder);
    const QStringList subfolders = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : subfolders)
        AddFolderItem(m_folders, dir.filePath(name), name, static_cast<int>(parts.size()) + 1, closed);
    // current is the last row on the way down, the open folder itself, and not one of its
    // subfolders.
    m_folders->setCurrentItem(current);
}

void ProgramChooser::FillFileList()
{
    // A new folder has no file clicked yet, so Select waits again.
    m_files->clear();
    // Hidden files are not listed, as the filter lacks QDir::Hidden. The rows hold bare names,
    // which ChooseFile joins to m_folder.
    m_files->addItems(QDir(m_folder).entryList(QDir::Files | QDir::Executable, QDir::Name | QDir::IgnoreCase));
    m_select->setEnabled(false);
}

void ProgramChooser::ChangeDrive(int index)
{
    const QString drive = m_drives->itemText(index);
    if (IsOpenableFolder(drive)) {
        ShowFolder(drive);
        return;
    }
    // A drive that cannot be read: back to the system drive, without a message.
    const QSignalBlocker blocker(m_drives);
    // With signals blocked, moving the box back does not enter ChangeDrive a second time; the
    // folder is shown by the direct call below.
    m_drives->setCurrentIndex(m_drives->findText(QString::fromLatin1(kSystemDrive)));
    ShowFolder(QString::fromLatin1(kSystemDrive));
}

void ProgramChooser::ChooseFile(const QListWidgetItem* item)
{
    // The Select handler passes null when no row is selected; the dialog then stays open.
    if (item == nullptr)
        return;
    m_chosen = QDir(m_folder).filePath(item->text());
    accept();
}

void ProgramChooser::Cancel()
{
    m_chosen.clear();
    reject();
}
