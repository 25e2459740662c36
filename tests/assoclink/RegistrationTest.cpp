// What a registration would write for the form's three fields, and what it
// refuses: the entry's exact text, checked again by the desktop's own
// checker, and the refusals in the order a user meets them.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "AssoclinkTestSupport.h"
#include "assoclink/DesktopEntryText.h"
#include "assoclink/EntryFileWriter.h"
#include "assoclink/Registration.h"
#include "assoclink/UserDataFolder.h"

namespace {

using assoclinktest::CompanionTest;

// PlanRegistration turns the three fields into an entry's file name and text, or into a refusal,
// and WriteEntryFile puts the text on disk. The tests look at the plan itself or pass it through
// the helper below, which also leaves the entry in place for a later launch.
class RegistrationTest : public CompanionTest {
protected:
    // The entry written for the fields, after the checker accepted it.
    QString WrittenAndValidated(const RegistrationPlan& plan)
    {
        // These checks are not fatal because GoogleTest's fatal ones need a function that returns
        // void, and this one returns the text.
        EXPECT_EQ(plan.refusal, RegistrationRefusal::None);
        EXPECT_EQ(WriteEntryFile(ApplicationsFolder(), plan.entryFileName, plan.entryText), 0);
        QString output;
        EXPECT_EQ(assoclinktest::ValidateDesktopEntry(QDir(ApplicationsFolder()).filePath(plan.entryFileName),
                                                      &output),
                  0)
            << output.toStdString() << plan.entryText.toStdString();
        // The text comes from the plan and not from the disk, so callers compare what was planned
        // while the checker has read what was written.
        return QString::fromUtf8(plan.entryText);
    }
};

// The texts are UTF-8 and are converted with fromUtf8 where they are used, so Greek names can
// stand in the table as they are.
struct EntryCase {
    const char* arguments;
    const char* friendlyName;
    const char* execAfterProgram; // what follows the quoted program in Exec
    const char* name;
};

TEST_F(RegistrationTest, TheEntryQuotesTheProgramKeepsEachArgumentLiteralAndNamesTheProgram)
{
    const QString program = MakeFile(QStringLiteral("opt/tools/app"), true);
    // Arguments are split at blanks, and a run of blanks counts as one. For a\b the quoting turns
    // one backslash into two and the entry's own escaping turns those into four. In a name there
    // is no quoting, so C:\x has its backslash doubled once, and percent signs stay single because
    // field codes belong to Exec.
    const EntryCase cases[] = {
        {"", "", " %f", "app"},
        // "%1" alone was the file's place: the same as no arguments.
        {"%1", "", " %f", "app"},
        {"  %1  ", "", " %f", "app"},
        {"-n", "", " -n %f", "app"},
        {"-a   -b", "", " -a -b %f", "app"},
        // Reserved characters go in quotes, where $ and \ are escaped, and
        // the entry doubles every backslash once more.
        {"a$b", "", R"( "a\\$b" %f)", "app"},
        {R"(a\b)", "", R"( "a\\\\b" %f)", "app"},
        {"x;y", "", R"( "x;y" %f)", "app"},
        // A typed percent sign is never a field code.
        {"50%", "", " 50%% %f", "app"},
        {"%f", "", " %%f %f", "app"},
        {"-x %1", "", " -x %%1 %f", "app"},
        {"", "My Viewer", " %f", "My Viewer"},
        {"", "   Viewer  ", " %f", "Viewer"},
        {"", R"(C:\x)", " %f", R"(C:\\x)"},
        {"", "Γεωμετρία", " %f", "Γεωμετρία"},
        {"", "%1 and %f", " %f", "%1 and %f"},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(std::string("arguments ") + c.arguments + ", name " + c.friendlyName);
        const RegistrationPlan plan =
            PlanRegistration({program, QString::fromUtf8(c.arguments), QString::fromUtf8(c.friendlyName)});
        // The same for each case: neither the arguments nor the friendly name has a part in the
        // entry's file name.
        EXPECT_EQ(plan.entryFileName, QStringLiteral("assoclink-app.desktop"));
        // The program's path is put in unescaped, which holds as long as the scratch folder's own
        // path has no character that needs escaping.
        const QString expected = QStringLiteral("[Desktop Entry]\nType=Application\nName=") +
                                 QString::fromUtf8(c.name) + QStringLiteral("\nExec=\"") + program + u'"' +
                                 QString::fromUtf8(c.execAfterProgram) + QStringLiteral("\nNoDisplay=true\n");
        // Compared as standard strings so that a failure prints both texts in readable form.
        EXPECT_EQ(WrittenAndValidated(plan).toStdString(), expected.toStdString());
    }
}

TEST_F(RegistrationTest, AProgramInAFolderWithReservedCharactersStaysOneQuotedArgument)
{
    // The folder as it is called on disk, and the same folder as it must appear inside the quotes
    // of Exec.
    struct PathCase {
        const char* folder;
        const char* writtenFolder;
    };
    // Quoting puts a backslash before a dollar sign, a backtick or a backslash, and the entry
    // doubles each backslash: $HOME becomes \$HOME and then \\$HOME. Blanks, semicolons,
    // parentheses, tildes and hashes need nothing beyond the quotes. An apostrophe is accepted in
    // a path, though the arguments may not hold one.
    const PathCase cases[] = {
        {"my tools", "my tools"},
        {"my $HOME", R"(my \\$HOME)"},
        {"back`tick", R"(back\\`tick)"},
        {R"(a\b)", R"(a\\\\b)"},
        {"it's", "it's"},
        {"~tilde #hash (x);y", "~tilde #hash (x);y"},
        {"εργαλεία", "εργαλεία"},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.folder);
        const QString folder = QString::fromUtf8(c.folder);
        const QString program = MakeFile(folder + QStringLiteral("/viewer"), true);
        const QString text = WrittenAndValidated(PlanRegistration({program, {}, {}}));
        // The expected piece runs from one line break to the next, so it matches the whole Exec
        // line and nothing can stand before or after it.
        const QString exec = QStringLiteral("\nExec=\"") + Scratch() + u'/' + QString::fromUtf8(c.writtenFolder) +
                             QStringLiteral("/viewer\" %f\n");
        EXPECT_TRUE(text.contains(exec)) << text.toStdString();
    }
}

TEST_F(RegistrationTest, ARelativePathIsRegisteredAsTheFileItNamesNow)
{
    const QString program = MakeFile(QStringLiteral("opt/tools/app"), true);
    // The second program has the same relative path, tools/app, but lies below a folder whose name
    // has a percent sign.
    MakeFile(QStringLiteral("50%/tools/app"), true);
    const QString saved = QDir::currentPath();
    // The current folder belongs to the whole process. If it could not be changed, the relative
    // path would name some other file, so the test stops here.
    ASSERT_TRUE(QDir::setCurrent(Scratch() + QStringLiteral("/opt")));
    const RegistrationPlan plan = PlanRegistration({QStringLiteral("tools/app"), {}, {}});
    // The folder it is read against holds a percent sign the path does not show.
    ASSERT_TRUE(QDir::setCurrent(Scratch() + QStringLiteral("/50%")));
    const RegistrationPlan inPercentFolder = PlanRegistration({QStringLiteral("tools/app"), {}, {}});
    // Put back before the checks, so that later tests do not start in the scratch folder. The plan
    // is also written from here, which shows that it already held the full path when it was made.
    QDir::setCurrent(saved);
    EXPECT_TRUE(WrittenAndValidated(plan).contains(QStringLiteral("Exec=\"") + program + QStringLiteral("\" %f")));
    // The percent sign is looked for in the resolved path, /50%/tools/app at its end, and not just
    // in the text that was typed.
    EXPECT_EQ(inPercentFolder.refusal, RegistrationRefusal::PercentSigns);
}

TEST_F(RegistrationTest, AFileNameThatStartsWithABlankKeepsItInTheName)
{
    const QString program = MakeFile(QStringLiteral("opt/ app"), true);
    const RegistrationPlan plan = PlanRegistration({program, {}, {}});
    // The blank is byte 20 in hexadecimal, so it becomes _20 in the entry's file name.
    EXPECT_EQ(plan.entryFileName, QStringLiteral("assoclink-_20app.desktop"));
    const QString text = WrittenAndValidated(plan);
    // A reader of the entry skips blanks after the equals sign, so the first one is written as the
    // escape \s. In Exec the blank lies inside the quotes and needs no escape.
    EXPECT_TRUE(text.contains(QStringLiteral("\nName=\\sapp\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\nExec=\"") + program + QStringLiteral("\" %f\n"))) << text.toStdString();
}

// The entry read back by a desktop that starts it: the program is found
// whatever its folder is called, and receives the arguments as they were
// typed, each one whole, then the file, which no field code or blank in
// any of them has changed.
TEST_F(RegistrationTest, ADesktopStartsTheProgramWithTheArgumentsAsTypedAndTheFileAlone)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("gio")).isEmpty())
        << "gio (Debian libglib2.0-bin) is installed by scripts/install-deps.sh";
    // The desktop's tools then look below the scratch folder for system data and not at what the
    // machine has installed.
    const assoclinktest::ScopedEnvironment dataDirs("XDG_DATA_DIRS", QFile::encodeName(Scratch() + "/system"));
    // The document's own name holds a blank, a field code, a variable and a semicolon. It must
    // arrive as one argument with none of them expanded or split.
    const QString document = MakeFile(QStringLiteral("docs/my %f $HOME;x.txt"), false, "text\n");
    struct LaunchCase {
        const char* folder;
        const char* arguments;
        std::vector<const char*> received; // before the file
    };
    // The first cases vary the folder and pass no arguments; the others keep the folder bin and
    // vary the arguments. A lone %1 yields none, while -x %1 yields both words as typed. The text
    // x;y * is split at the blank only, and its star is not expanded to file names.
    const LaunchCase cases[] = {
        {"my tools", "", {}},
        {"my $HOME", "", {}},
        {"back`tick", "", {}},
        {R"(a\b)", "", {}},
        {"it's", "", {}},
        {"semi;colon (paren)", "", {}},
        {"~tilde #hash", "", {}},
        {"star*?", "", {}},
        {"<angle>|pipe&", "", {}},
        {"εργαλεία", "", {}},
        {"bin", "-n", {"-n"}},
        {"bin", "%1", {}},
        {"bin", "a$b", {"a$b"}},
        {"bin", R"(a\b)", {R"(a\b)"}},
        {"bin", "x;y *", {"x;y", "*"}},
        {"bin", "50%", {"50%"}},
        {"bin", "%f", {"%f"}},
        {"bin", "-x %1", {"-x", "%1"}},
        {"bin", "%u %F ~", {"%u", "%F", "~"}},
    };
    for (const LaunchCase& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + " | " + c.arguments);
        // The program started is a script that records what it receives. It is made anew in each
        // round, so the cases that share the folder bin each start with a fresh one.
        const QString recorder = MakeFile(QString::fromUtf8(c.folder) + QStringLiteral("/recorder"), true,
                                          assoclinktest::kArgumentRecorderScript);
        const RegistrationPlan plan = PlanRegistration({recorder, QString::fromUtf8(c.arguments), {}});
        WrittenAndValidated(plan);
        QStringList expected;
        for (const char* argument : c.received)
            expected.append(QString::fromUtf8(argument));
        // The file comes last because %f ends the Exec line, after all the typed arguments.
        expected.append(document);
        const std::optional<QStringList> received = assoclinktest::LaunchedArguments(
            QDir(ApplicationsFolder()).filePath(plan.entryFileName), document, recorder);
        // Fatal, since the next line reads the value; without one there are no arguments to
        // compare.
        ASSERT_TRUE(received.has_value());
        // The bar between arguments makes their borders visible: one argument split at a blank
        // would show a bar where the expected text has a blank.
        EXPECT_EQ(received->join(u'|').toStdString(), expected.join(u'|').toStdString());
    }
}

TEST_F(RegistrationTest, BadFieldsAreRefusedInTheOrderTheUserMeetsThem)
{
    const QString program = MakeFile(QStringLiteral("opt/tools/app"), true);
    const QString plain = MakeFile(QStringLiteral("opt/tools/notes.txt"), false);
    // A folder in the program's place must be refused as a missing file, although something does
    // exist at that path.
    QDir().mkpath(Scratch() + QStringLiteral("/opt/tools/folder"));
    struct RefusalCase {
        QString path;
        QString arguments;
        QString friendlyName;
        RegistrationRefusal refusal;
    };
    // Some paths with a quote, a percent sign or a control character name no file, and still the
    // character decides the refusal, so those checks come before the file is looked up. A path of
    // blanks alone is trimmed to nothing and counts as missing. The check for an executable
    // applies to a file that exists.
    const RefusalCase cases[] = {
        {Scratch() + QStringLiteral("/opt/\"tools\"/app"), {}, {}, RegistrationRefusal::Quotes},
        {QStringLiteral("\"") + program + u'"', {}, {}, RegistrationRefusal::Quotes},
        // Checked before the file: there need be none.
        {Scratch() + QStringLiteral("/100%/app"), {}, {}, RegistrationRefusal::PercentSigns},
        {Scratch() + QStringLiteral("/opt/tools/%f"), {}, {}, RegistrationRefusal::PercentSigns},
        {program, QStringLiteral("-t \"x y\""), {}, RegistrationRefusal::Quotes},
        {program, QStringLiteral("-t 'x'"), {}, RegistrationRefusal::Quotes},
        {program + QStringLiteral("\tx"), {}, {}, RegistrationRefusal::ControlCharacters},
        {program, QStringLiteral("-a\x01"), {}, RegistrationRefusal::ControlCharacters},
        {program, {}, QStringLiteral("two\nlines"), RegistrationRefusal::ControlCharacters},
        {Scratch() + QStringLiteral("/opt/tools/gone"), {}, {}, RegistrationRefusal::MissingFile},
        {{}, {}, {}, RegistrationRefusal::MissingFile},
        {QStringLiteral("   "), {}, {}, RegistrationRefusal::MissingFile},
        {Scratch() + QStringLiteral("/opt/tools/folder"), {}, {}, RegistrationRefusal::MissingFile},
        {plain, {}, {}, RegistrationRefusal::NotExecutable},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE((c.path + u'|' + c.arguments + u'|' + c.friendlyName).toStdString());
        const RegistrationPlan plan = PlanRegistration({c.path, c.arguments, c.friendlyName});
        EXPECT_EQ(plan.refusal, c.refusal);
        // A refused plan carries no text, so there is nothing that could be written by mistake.
        EXPECT_TRUE(plan.entryText.isEmpty());
    }
}

TEST(EntryFileNameTest, EachFileNameHasItsOwnEntryWithAValidDesktopFileId)
{
    // Letters, digits and hyphens stay, and the other characters here become an underscore and two
    // hexadecimal digits for each UTF-8 byte. The dot gives _2E, and the Greek letter, two bytes
    // long, gives _CE_B3. Different file names thus keep different entries.
    const std::pair<const char*, const char*> cases[] = {
        {"app", "assoclink-app.desktop"},
        {"my-app2", "assoclink-my-app2.desktop"},
        {"my app", "assoclink-my_20app.desktop"},
        // The escape character itself is escaped, so "my_20app" is another entry.
        {"my_20app", "assoclink-my_5F20app.desktop"},
        {"app.bin", "assoclink-app_2Ebin.desktop"},
        {"γ", "assoclink-_CE_B3.desktop"},
    };
    for (const auto& [fileName, entry] : cases)
        EXPECT_EQ(EntryFileNameFor(QString::fromUtf8(fileName)).toStdString(), entry);
}

TEST_F(RegistrationTest, TheEntriesGoToTheUsersOwnDataFolder)
{
    // HOME points into the scratch folder, so the fallback, .local/share below it, is known in
    // advance and the real home is not consulted.
    const assoclinktest::ScopedEnvironment home("HOME", QFile::encodeName(Scratch() + "/home"));
    const QString fallback = Scratch() + QStringLiteral("/home/.local/share");
    const std::pair<QByteArray, QString> cases[] = {
        {QFile::encodeName(DataHome()), DataHome()},
        // The rules ignore a relative folder and an empty one.
        {"relative/data", fallback},
        {"", fallback},
    };
    for (const auto& [value, folder] : cases) {
        SCOPED_TRACE(value.toStdString());
        // Declared inside the loop, so that each value lasts for one round and is gone before the
        // next is set.
        const assoclinktest::ScopedEnvironment dataHome("XDG_DATA_HOME", value);
        EXPECT_EQ(UserDataFolder(), folder);
        EXPECT_EQ(UserApplicationsFolder(), folder + QStringLiteral("/applications"));
    }
}

class EntryFileWriterTest : public CompanionTest {};

TEST_F(EntryFileWriterTest, TheEntryIsWrittenWholeAndReplacesTheOldOne)
{
    ASSERT_EQ(WriteEntryFile(ApplicationsFolder(), QStringLiteral("assoclink-app.desktop"), "first\n"), 0);
    // The second write finds the first file in its place and must succeed all the same, leaving
    // one file with the new text.
    ASSERT_EQ(WriteEntryFile(ApplicationsFolder(), QStringLiteral("assoclink-app.desktop"), "second\n"), 0);
    EXPECT_EQ(ApplicationsFolderEntries(), QStringList{QStringLiteral("assoclink-app.desktop")});
    EXPECT_EQ(ReadEntry(QStringLiteral("assoclink-app.desktop")), QByteArray("second\n"));
    const QFile::Permissions permissions =
        QFile::permissions(QDir(ApplicationsFolder()).filePath(QStringLiteral("assoclink-app.desktop")));
    // The expected bits are 0644: the owner may write, everyone may read, and the owner's execute
    // bit is off. The mask is needed because Qt also reports flags for the current user, which
    // would spoil a plain comparison.
    EXPECT_EQ(permissions & (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup |
                             QFile::ReadOther | QFile::WriteOther | QFile::ExeOwner),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

TEST_F(EntryFileWriterTest, AFailedWriteGivesTheErrorNumberAndLeavesNothingBehind)
{
    // A file where the applications folder should be.
    QDir().mkpath(DataHome());
    // With a plain file at this path the folder cannot be made. The write must report that and
    // leave the file as it is.
    QFile blocker(ApplicationsFolder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_GT(WriteEntryFile(ApplicationsFolder(), QStringLiteral("assoclink-app.desktop"), "text\n"), 0);
    EXPECT_TRUE(QFileInfo(ApplicationsFolder()).isFile());
    // The blocker has to go before the next part, which needs a real folder at the same path.
    ASSERT_TRUE(blocker.remove());

    // A folder in the entry's place: the rename fails, and the temporary file goes.
    ASSERT_TRUE(QDir().mkpath(ApplicationsFolder() + QStringLiteral("/assoclink-app.desktop")));
    // Here the number is known: renaming a file onto an existing folder fails with EISDIR.
    EXPECT_EQ(WriteEntryFile(ApplicationsFolder(), QStringLiteral("assoclink-app.desktop"), "text\n"), EISDIR);
    // The one name left is the folder made above, so the temporary file is gone.
    EXPECT_EQ(ApplicationsFolderEntries(), QStringList{QStringLiteral("assoclink-app.desktop")});
    EXPECT_TRUE(QFileInfo(ApplicationsFolder() + QStringLiteral("/assoclink-app.desktop")).isDir());
}

} // namespace
