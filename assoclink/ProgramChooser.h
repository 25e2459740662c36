#pragma once
// The chooser of the program to register: a list of drives (the mounted
// folders), the folders on the way to the current one and below it, and the
// executable files in it.
#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;

inline constexpr char kSystemDrive[] = "/";
inline constexpr char kProgramsFolder[] = "/usr/bin";

// "/" first, then the other mounted folders, sorted.
QStringList MountedDrives();

class ProgramChooser : public QDialog {
public:
    ProgramChooser(QWidget* parent, const QString& startFolder, const QStringList& drives);

    // The file chosen with Select or a double click; empty after Cancel.
    QString ChosenPath() const { return m_chosen; }
    QString Folder() const { return m_folder; }

private:
    void ShowFolder(const QString& folder);
    void FillFolderList();
    void FillFileList();
    void ChangeDrive(int index);
    void ChooseFile(const QListWidgetItem* item);
    void Cancel();

    QComboBox* m_drives = nullptr;
    QListWidget* m_folders = nullptr;
    QListWidget* m_files = nullptr;
    QPushButton* m_select = nullptr;
    QString m_folder;
    QString m_chosen;
};
