// The companion's window driven as a user would: typing into its fields,
// pressing its buttons, choosing in the chooser and reading the about box;
// what it wrote in the user's data folder and what it said.
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "AssoclinkTestSupport.h"
#include "assoclink/AboutBox.h"
#include "assoclink/Homepage.h"
#include "assoclink/ProgramChooser.h"
#include "assoclink/RegisterForm.h"

namespace {

using assoclinktest::CompanionTest;
using assoclinktest::FindNamed;
using assoclinktest::ShownMessage;

// Runs step once the modal window that the next action opens is up.
void WhenModalOpens(std::function<void(QWidget*)> step)
{
    // A zero timer fires when an event loop next runs, so this call must come before the click
    // that opens the window. The modal window's own loop then runs the step, while that click is
    // still waiting to return.
    QTimer::singleShot(0, [step = std::move(step)] {
        QWidget* modal = QApplication::activeModalWidget();
        // A fatal assertion returns from this lambda alone: a missing window is recorded as a
        // failure and step is not called with null, but the test body goes on.
        ASSERT_NE(modal, nullptr);
        step(modal);
    });
}

// Each test gets a fresh form and one executable, opt/tools/app, under the scratch folder. The
// checks read what the form said from m_messages and what it opened from m_openedUrls.
class RegisterFormTest : public CompanionTest {
protected:
    void SetUp() override
    {
        // The base is set up first because the next lines use its MakeFile and Scratch.
        CompanionTest::SetUp();
        // The flag true makes the file a program; the same call with false gives one that
        // registration refuses as not executable.
        m_program = MakeFile(QStringLiteral("opt/tools/app"), true);
        m_form = std::make_unique<RegisterForm>(Scratch() + QStringLiteral("/opt/tools"));
        m_form->show();
        // The tests send keys and clicks, so the window has to be on screen first. A fatal failure
        // here makes GoogleTest skip the test body.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_form.get()));
    }
    void TearDown() override
    {
        // The form goes before the base is torn down, the reverse of SetUp, so no window outlives
        // the surroundings it was made in.
        m_form.reset();
        CompanionTest::TearDown();
    }

    // These accessors search the form again at each call, so they can be used only between SetUp
    // and TearDown, while m_form is set.
    QLineEdit* Path() const { return FindNamed<QLineEdit>(m_form.get(), "path"); }
    QLineEdit* Arguments() const { return FindNamed<QLineEdit>(m_form.get(), "arguments"); }
    QLineEdit* FriendlyName() const { return FindNamed<QLineEdit>(m_form.get(), "friendlyName"); }
    QPushButton* RegisterButton() const { return FindNamed<QPushButton>(m_form.get(), "register"); }

    // Replaces the field's content key by key, as a user would, so the field's length limit and
    // its editing signals take part. With an empty text the field is just cleared, which the table
    // of bad fields relies on.
    static void Type(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    // The click is delivered directly, not queued: it returns after the button's handler has, so
    // the checks that follow see the finished result. If the handler opens a modal window, it
    // returns once that window is closed.
    void Click(const char* button) const
    {
        QTest::mouseClick(FindNamed<QPushButton>(m_form.get(), button), Qt::LeftButton);
    }

    QString m_program;
    std::unique_ptr<RegisterForm> m_form;
};

// The name comes from the program's file name, app, and not from the friendly name or the
// arguments. Registering the same program again therefore lands on the same file.
const QString kRegisteredAppEntry = QStringLiteral("assoclink-app.desktop");

TEST_F(RegisterFormTest, AProgramWithoutArgumentsOrNameIsRegisteredByItsFileName)
{
    EXPECT_FALSE(RegisterButton()->isEnabled());
    Type(Path(), m_program);
    EXPECT_TRUE(RegisterButton()->isEnabled());
    Click("register");

    EXPECT_EQ(m_messages, (std::vector<ShownMessage>{{QStringLiteral("Done!"), MessageIcon::None}}));
    EXPECT_EQ(ApplicationsFolderEntries(), QStringList{kRegisteredAppEntry});
    // Name falls back to the file name, and the program's path is quoted even without blanks in
    // it. The field code %f, which stands for the opened file, stays outside the quotes, as the
    // Desktop Entry rules require. NoDisplay keeps the entry out of the menus.
    const QByteArray expected = "[Desktop Entry]\nType=Application\nName=app\nExec=\"" + m_program.toUtf8() +
                                "\" %f\nNoDisplay=true\n";
    EXPECT_EQ(ReadEntry(kRegisteredAppEntry), expected);
    QString output;
    EXPECT_EQ(assoclinktest::ValidateDesktopEntry(QDir(ApplicationsFolder()).filePath(kRegisteredAppEntry), &output), 0)
        << output.toStdString();
    // Silence is asked for as well as a zero result, so a remark that the checker prints without
    // failing still fails the test.
    EXPECT_TRUE(output.isEmpty()) << output.toStdString();
    EXPECT_FALSE(RegisterButton()->isEnabled());
}

TEST_F(RegisterFormTest, AfterDoneOnlyANewPathOrNameAsksForAnotherRegistration)
{
    Type(Path(), m_program);
    Click("register");
    ASSERT_FALSE(RegisterButton()->isEnabled());
    // The arguments alone leave the button off, yet they are not lost: the registration that the
    // new name allows below writes them too.
    Type(Arguments(), QStringLiteral("-n"));
    EXPECT_FALSE(RegisterButton()->isEnabled());
    Type(FriendlyName(), QStringLiteral("Tool Viewer"));
    ASSERT_TRUE(RegisterButton()->isEnabled());
    Click("register");

    // Fatal, because the next line reads the second message by its index.
    ASSERT_EQ(m_messages.size(), 2u);
    EXPECT_EQ(m_messages[1].text, QStringLiteral("Done!"));
    // The same entry, rewritten with the name and the arguments.
    EXPECT_EQ(ApplicationsFolderEntries(), QStringList{kRegisteredAppEntry});
    // The argument goes between the quoted program and %f. It is written bare, since -n holds no
    // reserved character.
    const QByteArray expected = "[Desktop Entry]\nType=Application\nName=Tool Viewer\nExec=\"" + m_program.toUtf8() +
                                "\" -n %f\nNoDisplay=true\n";
    EXPECT_EQ(ReadEntry(kRegisteredAppEntry), expected);
}

TEST_F(RegisterFormTest, TheArgumentsPercentOneGiveTheSameEntryAsNone)
{
    Type(Path(), m_program);
    Click("register");
    const QByteArray withoutArguments = ReadEntry(kRegisteredAppEntry);
    // The blank at the end changes the path, which turns the button on again; new arguments alone
    // would not. It is trimmed when registering, so the entry still names the same program.
    Type(Path(), m_program + u' ');
    Type(Arguments(), QStringLiteral("%1"));
    Click("register");
    ASSERT_EQ(m_messages.size(), 2u);
    // Checked before the entries are compared: a refused second registration would leave the first
    // entry in place, and the comparison would then prove nothing.
    EXPECT_EQ(m_messages[1].text, QStringLiteral("Done!"));
    EXPECT_EQ(ReadEntry(kRegisteredAppEntry), withoutArguments);
}

TEST_F(RegisterFormTest, ThePathLosesTheBlanksAroundItInTheField)
{
    Type(Path(), QStringLiteral("  ") + m_program + QStringLiteral("  "));
    Click("register");
    // The trimmed path is also put back in the field, so the user sees what was registered.
    EXPECT_EQ(Path()->text(), m_program);
    EXPECT_EQ(ApplicationsFolderEntries(), QStringList{kRegisteredAppEntry});
}

TEST_F(RegisterFormTest, TheArgumentsTakeAtMostTenCharacters)
{
    // Thirteen characters are typed and the field keeps the first ten, the hyphen and a to i; the
    // keys after that have no effect.
    Type(Arguments(), QStringLiteral("-abcdefghijkl"));
    EXPECT_EQ(Arguments()->text(), QStringLiteral("-abcdefghi"));
}

TEST_F(RegisterFormTest, BadFieldsAreRefusedWithTheirMessageAndNothingIsWritten)
{
    // This file exists but is not executable, so it gets past the check for a missing file and
    // meets the one after it.
    const QString plain = MakeFile(QStringLiteral("opt/tools/notes.txt"), false);
    struct FormCase {
        QString path;
        QString arguments;
        QString friendlyName;
        ShownMessage message;
    };
    // One message serves double and single quotes in the arguments and double quotes in the path.
    const ShownMessage quotes{QStringLiteral("Please remove the quotes and try again."), MessageIcon::None};
    // The paths with quotes or a percent sign name no file, yet their own message is expected and
    // not the one about a missing file: the characters are checked first. The arguments have to
    // fit the field's ten characters; the longest here, -t "a b", has eight.
    const FormCase cases[] = {
        {Scratch() + QStringLiteral("/opt/\"tools\"/app"), {}, {}, quotes},
        {m_program, QStringLiteral("-t \"a b\""), {}, quotes},
        {m_program, QStringLiteral("'-x'"), {}, quotes},
        {Scratch() + QStringLiteral("/opt/100%/app"),
         {},
         {},
         {QStringLiteral("Please remove the percent signs from the path and try again."), MessageIcon::None}},
        {Scratch() + QStringLiteral("/opt/tools/gone"),
         {},
         {},
         {QStringLiteral("Specified file is missing! No changes were made."), MessageIcon::Information}},
        {plain,
         {},
         {},
         {QStringLiteral("Specified file is not an executable program! No changes were made."),
          MessageIcon::Information}},
        // As pasted: a tab inside the name.
        {m_program,
         {},
         QStringLiteral("My\tViewer"),
         {QStringLiteral("Please remove the control characters and try again."), MessageIcon::None}},
    };
    // One form serves all the cases, so each round sets all three fields, the unused ones to
    // nothing; a value left from the round before could bring the wrong refusal.
    for (const FormCase& c : cases) {
        SCOPED_TRACE((c.path + u'|' + c.arguments + u'|' + c.friendlyName).toStdString());
        m_messages.clear();
        Type(Path(), c.path);
        Type(Arguments(), c.arguments);
        // Set directly and not typed, because a Tab key press moves the focus to another widget
        // and would not enter the name.
        FriendlyName()->setText(c.friendlyName);
        Click("register");
        EXPECT_EQ(m_messages, std::vector<ShownMessage>{c.message});
        // Even the folder must not appear: a refusal comes before anything is created on disk.
        EXPECT_FALSE(QFileInfo::exists(ApplicationsFolder()));
        // Nothing was registered, so the user may try again at once.
        EXPECT_TRUE(RegisterButton()->isEnabled());
    }
}

TEST_F(RegisterFormTest, AnEntryThatCannotBeWrittenEndsWithTheErrorNumber)
{
    QDir().mkpath(DataHome());
    // A plain file takes the place of the applications folder, so no entry can be created below
    // it. The data folder is made first, as opening the blocker does not create its parents.
    QFile blocker(ApplicationsFolder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Type(Path(), m_program);
    Click("register");
    ASSERT_EQ(m_messages.size(), 1u);
    const QString prefix = QStringLiteral("An error occurred... ");
    ASSERT_TRUE(m_messages[0].text.startsWith(prefix)) << m_messages[0].text.toStdString();
    bool isNumber = false;
    // The value is left open apart from being positive. If anything but a number follows the
    // prefix, toInt returns 0 and sets isNumber to false, so both checks fail.
    EXPECT_GT(m_messages[0].text.mid(prefix.size()).toInt(&isNumber), 0);
    EXPECT_TRUE(isNumber) << m_messages[0].text.toStdString();
    EXPECT_TRUE(QFileInfo(ApplicationsFolder()).isFile());
    // Hidden names are listed too, so a temporary file left in the data folder would show up
    // whatever it is called.
    EXPECT_EQ(QDir(DataHome()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("applications")});
    EXPECT_TRUE(RegisterButton()->isEnabled());
}

// xdg-mime's answer for a type, with the desktop's folders of the test alone.
QString DefaultApplicationFor(const QString& type)
{
    QProcess process;
    process.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), type});
    // A failure gives a marker in angle brackets and not an empty text, because empty is the
    // ordinary answer for a type that has no default.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("<xdg-mime failed>");
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

TEST_F(RegisterFormTest, RegisteringChangesNoDefaultApplication)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty())
        << "xdg-mime (Debian xdg-utils) is installed by scripts/install-deps.sh";
    // Child processes inherit these variables, so xdg-mime looks for system entries below the
    // scratch folder and not among the programs installed on the machine. The objects have names
    // so that they last until the test ends.
    const assoclinktest::ScopedEnvironment dataDirs("XDG_DATA_DIRS", QFile::encodeName(Scratch() + "/system"));
    const assoclinktest::ScopedEnvironment desktop("XDG_CURRENT_DESKTOP", "");
    // The user's default viewer of plain text; no default for the program's own files.
    QDir().mkpath(ApplicationsFolder());
    QFile viewer(QDir(ApplicationsFolder()).filePath(QStringLiteral("viewer.desktop")));
    ASSERT_TRUE(viewer.open(QIODevice::WriteOnly));
    // The default needs an entry to point at, one that declares text/plain itself, for the query
    // to have an answer to give.
    viewer.write("[Desktop Entry]\nType=Application\nName=Viewer\nExec=/bin/true %f\nMimeType=text/plain;\n");
    viewer.close();
    QDir().mkpath(ConfigHome());
    QFile defaults(ConfigHome() + QStringLiteral("/mimeapps.list"));
    ASSERT_TRUE(defaults.open(QIODevice::WriteOnly));
    const QByteArray defaultsText = "[Default Applications]\ntext/plain=viewer.desktop\n";
    defaults.write(defaultsText);
    defaults.close();
    const QStringList types = {QStringLiteral("text/plain"), QStringLiteral("application/x-shellscript")};
    QStringList before;
    for (const QString& type : types)
        before.append(DefaultApplicationFor(type));
    // Shows that the query works here at all. Without it, before and after could agree merely
    // because neither had found anything.
    ASSERT_EQ(before.first(), QStringLiteral("viewer.desktop"));

    Type(Path(), m_program);
    Type(Arguments(), QStringLiteral("-n"));
    Click("register");
    ASSERT_EQ(m_messages.size(), 1u);
    ASSERT_EQ(m_messages[0].text, QStringLiteral("Done!"));

    QStringList after;
    for (const QString& type : types)
        after.append(DefaultApplicationFor(type));
    EXPECT_EQ(after, before);
    QFile reread(defaults.fileName());
    ASSERT_TRUE(reread.open(QIODevice::ReadOnly));
    // The user's list must stay the same byte for byte, which is stricter than xdg-mime giving the
    // same answers.
    EXPECT_EQ(reread.readAll(), defaultsText);
    EXPECT_EQ(QDir(ConfigHome()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("mimeapps.list")});
    // Both entries are present: the registration did write its own file, so the unchanged defaults
    // are not the result of nothing having happened.
    EXPECT_EQ(ApplicationsFolderEntries(), (QStringList{kRegisteredAppEntry, QStringLiteral("viewer.desktop")}));
}

TEST_F(RegisterFormTest, TheChoosersFileBecomesThePathAndCancelLeavesIt)
{
    WhenModalOpens([](QWidget* modal) {
        auto* chooser = qobject_cast<QDialog*>(modal);
        // This also guards the lines below: a window of another kind ends the step here, before
        // its children are looked up.
        ASSERT_NE(dynamic_cast<ProgramChooser*>(modal), nullptr);
        EXPECT_EQ(chooser->windowTitle(), QStringLiteral("Choose the application"));
        // The form was built with the folder opt/tools, so the chooser lists app there without any
        // browsing.
        assoclinktest::ClickListItem(chooser->findChild<QListWidget*>(QStringLiteral("files")), QStringLiteral("app"));
        // Selecting closes the chooser, and without that the click on the choose button would not
        // return.
        QTest::mouseClick(chooser->findChild<QPushButton*>(QStringLiteral("select")), Qt::LeftButton);
    });
    Click("choose");
    EXPECT_EQ(Path()->text(), m_program);
    EXPECT_TRUE(RegisterButton()->isEnabled());

    // By now the field holds the path from the first round, so a cancelled chooser that cleared
    // the field would be noticed.
    WhenModalOpens([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    Click("choose");
    EXPECT_EQ(Path()->text(), m_program);
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(RegisterFormTest, VisitHomepageOpensTheLocalPageBesideTheProgram)
{
    Click("homepage");
    // The application's folder is that of the running test program, so the page has to lie beside
    // that as well.
    const QString page = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("assoclink-home.html"));
    EXPECT_EQ(HomepagePath(), page);
    EXPECT_EQ(m_openedUrls, std::vector<QUrl>{QUrl::fromLocalFile(page)});
    EXPECT_TRUE(QFileInfo(page).isFile());
    EXPECT_TRUE(m_messages.empty());

    // Nothing on the desktop opens it: said, not passed over.
    ReplaceShellOpener([](const QUrl&) { return false; });
    Click("homepage");
    // No message had come before this click, so the one found here belongs to the failed opening.
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].text, QStringLiteral("The homepage could not be opened: ") + page);
}

TEST_F(RegisterFormTest, TheAboutBoxShowsTheVersionAndLinksTheHomepage)
{
    QStringList texts;
    // The labels are read while the box is up. Capturing texts by reference is sound because the
    // click on the about button returns only after this step has closed the box.
    WhenModalOpens([&texts](QWidget* modal) {
        ASSERT_NE(dynamic_cast<AboutBox*>(modal), nullptr);
        for (const QLabel* label : modal->findChildren<QLabel*>())
            if (!label->text().isEmpty())
                texts.append(label->text());
        // The signal is emitted directly, which spares the test from finding the link's position
        // inside the label.
        Q_EMIT modal->findChild<QLabel*>(QStringLiteral("homepageLink"))->linkActivated(QStringLiteral("homepage"));
        QTest::keyClick(modal, Qt::Key_Return);
    });
    Click("about");
    EXPECT_TRUE(texts.contains(QStringLiteral("Assoclink 1.2.0")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Registers an application with the Open With dialog.")));
    EXPECT_TRUE(texts.contains(QStringLiteral("For Windows XP and Windows Vista systems only.")));
    // The link leads to the same local page as the homepage button, and it is opened once.
    EXPECT_EQ(m_openedUrls, std::vector<QUrl>{QUrl::fromLocalFile(HomepagePath())});
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(RegisterFormTest, MessagesAppearInABoxWithTheProgramsTitle)
{
    // An empty sink lets messages go to the real box. The call hands back the recorder that was in
    // place, which is put in again as soon as the box has been read.
    const MessageSink recorder = ReplaceMessageSink({});
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    WhenModalOpens([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        // The box has to be closed here, or the click on the register button would wait for it
        // forever.
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    Type(Path(), Scratch() + QStringLiteral("/gone"));
    Click("register");
    ReplaceMessageSink(recorder);
    EXPECT_EQ(title, QStringLiteral("Assoclink"));
    EXPECT_EQ(text, QStringLiteral("Specified file is missing! No changes were made."));
    EXPECT_EQ(icon, QMessageBox::Information);
}

TEST_F(RegisterFormTest, TheFormHasItsCaptionAndExitClosesIt)
{
    EXPECT_EQ(m_form->windowTitle(), QStringLiteral("Register a program with the Open With dialog"));
    EXPECT_FALSE(m_form->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(m_form->windowFlags() & Qt::WindowMaximizeButtonHint);
    QAction* exit = m_form->findChild<QAction*>(QStringLiteral("exit"));
    ASSERT_NE(exit, nullptr);
    // The ampersand marks x as the menu's shortcut letter and is part of the action's text.
    EXPECT_EQ(exit->text(), QStringLiteral("E&xit"));
    exit->trigger();
    // Exit closes the window without deleting the form, which m_form still owns; that is why it
    // can be asked here and is destroyed only in TearDown.
    EXPECT_FALSE(m_form->isVisible());
}

} // namespace
