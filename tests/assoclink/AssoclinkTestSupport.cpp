#include "AssoclinkTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <cstdlib>

namespace assoclinktest {

void PrintTo(const ShownMessage& message, std::ostream* out)
{
    *out << '"' << message.text.toStdString() << '"';
    if (message.icon == MessageIcon::Information)
        *out << " (information)";
}

ScopedEnvironment::ScopedEnvironment(const char* name, const QByteArray& value) : m_name(name)
{
    if (qEnvironmentVariableIsSet(name))
        m_saved = qgetenv(name);
    qputenv(name, value);
}

ScopedEnvironment::~ScopedEnvironment()
{
    if (m_saved)
        qputenv(m_name, *m_saved);
    else
        qunsetenv(m_name);
}

void CompanionTest::SetUp()
{
    ASSERT_TRUE(m_scratch.isValid());
    m_dataHome.emplace("XDG_DATA_HOME", QFile::encodeName(DataHome()));
    m_configHome.emplace("XDG_CONFIG_HOME", QFile::encodeName(ConfigHome()));
    m_savedSink = ReplaceMessageSink(
        [this](QWidget*, const QString& text, MessageIcon icon) { m_messages.push_back({text, icon}); });
    m_savedOpener = ReplaceShellOpener([this](const QUrl& url) {
        m_openedUrls.push_back(url);
        return true;
    });
}

void CompanionTest::TearDown()
{
    ReplaceShellOpener(m_savedOpener);
    ReplaceMessageSink(m_savedSink);
    m_configHome.reset();
    m_dataHome.reset();
}

QString CompanionTest::MakeFile(const QString& relativePath, bool executable, const QByteArray& content)
{
    const QString path = QDir(Scratch()).filePath(relativePath);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
    file.close();
    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    if (executable)
        permissions |= QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    EXPECT_TRUE(file.setPermissions(permissions));
    return path;
}

QStringList CompanionTest::ApplicationsFolderEntries() const
{
    return QDir(ApplicationsFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

QByteArray CompanionTest::ReadEntry(const QString& fileName) const
{
    QFile file(QDir(ApplicationsFolder()).filePath(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QStringList ItemTexts(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text().trimmed());
    return texts;
}

void ClickListItem(QListWidget* list, const QString& text, bool twice)
{
    const int row = static_cast<int>(ItemTexts(list).indexOf(text));
    ASSERT_GE(row, 0) << text.toStdString();
    QListWidgetItem* item = list->item(row);
    list->scrollToItem(item);
    const QPoint at = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    if (twice)
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

int ValidateDesktopEntry(const QString& path, QString* output)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("desktop-file-validate"), {path});
    if (!process.waitForFinished(30000))
        return -1;
    *output = QString::fromUtf8(process.readAll());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

std::optional<QStringList> LaunchedArguments(const QString& entryPath, const QString& file, const QString& recorder)
{
    const QString record = recorder + QStringLiteral(".args");
    QFile::remove(record);
    QProcess gio;
    gio.setProcessChannelMode(QProcess::MergedChannels);
    gio.start(QStringLiteral("gio"), {QStringLiteral("launch"), entryPath, file});
    const bool started = gio.waitForFinished(20000) && gio.exitStatus() == QProcess::NormalExit && gio.exitCode() == 0;
    EXPECT_TRUE(started) << "gio launch " << entryPath.toStdString() << ": " << gio.readAll().toStdString();
    // The program runs on after gio has ended.
    if (!started || !QTest::qWaitFor([&record] { return QFileInfo::exists(record); }, 20000))
        return std::nullopt;
    QFile recorded(record);
    if (!recorded.open(QIODevice::ReadOnly))
        return std::nullopt;
    QStringList arguments = QString::fromUtf8(recorded.readAll()).split(u'\n');
    arguments.removeLast(); // after the last line's end
    return arguments;
}

} // namespace assoclinktest
