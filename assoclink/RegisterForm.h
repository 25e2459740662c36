#pragma once
// The companion's window: the program to register, its arguments and the
// name it is shown by, and the buttons that choose, register and inform.
#include <QMainWindow>
#include <QString>

#include "assoclink/ProgramChooser.h"

class QLineEdit;
class QPushButton;

class RegisterForm : public QMainWindow {
public:
    // The chooser opens at chooserFolder.
    explicit RegisterForm(const QString& chooserFolder = QString::fromLatin1(kProgramsFolder));

private:
    QWidget* BuildProgramGroup();
    QWidget* BuildOptionsGroup();
    void ChooseProgram();
    void Register();
    void ShowAbout();

    QString m_chooserFolder;
    QLineEdit* m_path = nullptr;
    QLineEdit* m_arguments = nullptr;
    QLineEdit* m_friendlyName = nullptr;
    QPushButton* m_register = nullptr;
};
