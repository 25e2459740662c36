/*
 * Shows the main window and carries a registration from the fields to the disk. The constructor
 * builds the widgets through the two Build methods and then connects them. Register hands the
 * field texts to PlanRegistration, which either refuses them or returns a file name and text for
 * WriteEntryFile; each outcome is told through ShowMessage. The enabled state of m_register is the
 * form's only memory of whether something is left to register: edits to the path or name turn it
 * on, and a successful write turns it off.
 */
#include "assoclink/RegisterForm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "assoclink/AboutBox.h"
#include "assoclink/EntryFileWriter.h"
#include "assoclink/Homepage.h"
#include "assoclink/Messages.h"
#include "assoclink/Registration.h"
#include "assoclink/UserDataFolder.h"

namespace {

// Counts the characters of the whole field, blanks included: "-a -b -c" takes 8 of the 10.
constexpr int kMaxArgumentsLength = 10;

QLabel* LabelWithTip(const QString& text, const QString& tip, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setToolTip(tip);
    return label;
}

// The object name does not show on screen; it lets code find the field with findChild.
QLineEdit* NamedEdit(const char* name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

QPushButton* NamedButton(const QString& text, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// Only the two refusals about the file itself carry the information icon; the others use
// ShowMessage's default of none. A refusal without a case here would pass silently.
void ShowRefusal(QWidget* parent, RegistrationRefusal refusal)
{
    switch (refusal) {
    case RegistrationRefusal::Quotes:
        ShowMessage(parent, QStringLiteral("Please remove the quotes and try again."));
        break;
    case RegistrationRefusal::PercentSigns:
        ShowMessage(parent, QStringLiteral("Please remove the percent signs from the path and try again."));
        break;
    case RegistrationRefusal::ControlCharacters:
        ShowMessage(parent, QStringLiteral("Please remove the control characters and try again."));
        break;
    case RegistrationRefusal::MissingFile:
        ShowMessage(parent, QStringLiteral("Specified file is missing! No changes were made."),
                    MessageIcon::Information);
        break;
    case RegistrationRefusal::NotExecutable:
        ShowMessage(parent, QStringLiteral("Specified file is not an executable program! No changes were made."),
                    MessageIcon::Information);
        break;
    case RegistrationRefusal::None:
        break;
    }
}

} // namespace

RegisterForm::RegisterForm(const QString& chooserFolder) : m_chooserFolder(chooserFolder)
{
    setWindowTitle(QStringLiteral("Register a program with the Open With dialog"));
    // A fixed single border: no minimise or maximise button, no resizing.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("E&xit"), this, &QWidget::close)->setObjectName(QStringLiteral("exit"));

    m_register = NamedButton(QStringLiteral("&Register"), "register", this);
    // Starts disabled because the path is empty; the first edit of the path or name enables it.
    m_register->setEnabled(false);
    QPushButton* homepage = NamedButton(QStringLiteral("Visit &Homepage"), "homepage", this);
    QPushButton* about = NamedButton(QStringLiteral("&About"), "about", this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_register);
    buttons->addStretch();
    buttons->addWidget(homepage);
    buttons->addWidget(about);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    // The Build methods also set m_path, m_arguments and m_friendlyName, which are null until
    // then, so they must run before the connections below.
    layout->addWidget(BuildProgramGroup());
    layout->addWidget(BuildOptionsGroup());
    layout->addLayout(buttons);
    setCentralWidget(central);
    // The constraint belongs on the main window's own layout, which also holds the menu bar. The
    // local variable layout hides the member function, hence this->.
    this->layout()->setSizeConstraint(QLayout::SetFixedSize);

    // Changing the arguments alone does not ask for a new registration.
    const auto enableRegister = [this] { m_register->setEnabled(true); };
    // textChanged, unlike textEdited, also fires for setText, so a path filled in by ChooseProgram
    // enables the button too.
    connect(m_path, &QLineEdit::textChanged, this, enableRegister);
    connect(m_friendlyName, &QLineEdit::textChanged, this, enableRegister);
    connect(m_register, &QPushButton::clicked, this, &RegisterForm::Register);
    connect(homepage, &QPushButton::clicked, this, [this] { OpenHomepage(this); });
    connect(about, &QPushButton::clicked, this, &RegisterForm::ShowAbout);
}

QWidget* RegisterForm::BuildProgramGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Select the application to be added to the Open With dialog"), this);
    m_path = NamedEdit("path", group);
    m_path->setMinimumWidth(360);
    QPushButton* choose = NamedButton(QStringLiteral("..."), "choose", group);
    // Leaves room for four dots plus 24 pixels around the three shown, so the width follows the
    // font.
    choose->setFixedWidth(choose->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 24);
    connect(choose, &QPushButton::clicked, this, &RegisterForm::ChooseProgram);
    auto* row = new QHBoxLayout(group);
    row->addWidget(m_path);
    row->addWidget(choose);
    return group;
}

QWidget* RegisterForm::BuildOptionsGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Options"), this);
    m_arguments = NamedEdit("arguments", group);
    m_arguments->setMaxLength(kMaxArgumentsLength);
    m_friendlyName = NamedEdit("friendlyName", group);
    auto* grid = new QGridLayout(group);
    grid->addWidget(LabelWithTip(QStringLiteral("Arguments used by the application:"),
                                 QStringLiteral("Not all applications use additional Arguments."), group),
                    0, 0);
    grid->addWidget(m_arguments, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("  ( Leave it blank if you're unsure)"), group), 1, 0, 1, 2);
    grid->addWidget(LabelWithTip(QStringLiteral("Personalized name for the application (optional)"),
                                 QStringLiteral("You can give a friendly name for the program. This name will "
                                                "appear in the Open With dialog."),
                                 group),
                    2, 0);
    grid->addWidget(m_friendlyName, 2, 1);
    return group;
}

void RegisterForm::ChooseProgram()
{
    // The drives are read anew at each opening, so a volume mounted meanwhile is listed. The
    // chooser starts at m_chooserFolder each time, not where it was last left.
    ProgramChooser chooser(this, m_chooserFolder, MountedDrives());
    // Choosing the path already in the field changes no text, so after a successful registration
    // the Register button stays disabled.
    if (chooser.exec() == QDialog::Accepted && !chooser.ChosenPath().isEmpty())
        m_path->setText(chooser.ChosenPath());
}

void RegisterForm::Register()
{
    const QString path = m_path->text().trimmed();
    // Writes the trimmed path back so that the field shows what is checked: " /usr/bin/vi "
    // becomes "/usr/bin/vi". This setText fires textChanged, which enables m_register, so it has
    // to come before the button is disabled at the end.
    if (path != m_path->text())
        m_path->setText(path);
    const RegistrationPlan plan = PlanRegistration({path, m_arguments->text(), m_friendlyName->text()});
    // A refusal returns before anything is written and leaves the button enabled, so the user can
    // correct the fields and try again.
    if (plan.refusal != RegistrationRefusal::None) {
        ShowRefusal(this, plan.refusal);
        return;
    }
    const int error = WriteEntryFile(UserApplicationsFolder(), plan.entryFileName, plan.entryText);
    // The number shown is the system's error code, for example 13 for a denied permission on
    // Linux. The button stays enabled for another attempt.
    if (error != 0) {
        ShowMessage(this, QStringLiteral("An error occurred... ") + QString::number(error));
        return;
    }
    // Turned off only after a successful write, until the path or name changes again; an edit to
    // the arguments alone does not turn it back on.
    m_register->setEnabled(false);
    ShowMessage(this, QStringLiteral("Done!"));
}

void RegisterForm::ShowAbout()
{
    // exec blocks until the box is closed, so it can live on the stack.
    AboutBox about(this);
    about.exec();
}
