#pragma once
// What the companion's tests share: a scratch folder that stands for the
// user's data folder, programs made in it, the messages the companion showed
// and the pages it opened, and the desktop's own checker.
#include <QByteArray>
#include <QListWidget>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <vector>

#include "assoclink/Messages.h"
#include "assoclink/ShellOpen.h"

// Texts in failure reports as text, not as the bytes of QString.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace assoclinktest {

struct ShownMessage {
    QString text;
    MessageIcon icon = MessageIcon::None;
    bool operator==(const ShownMessage&) const = default;
};
void PrintTo(const ShownMessage& message, std::ostream* out);

// Sets an environment variable for the life of the object, then puts back
// what was there.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const QByteArray& value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* m_name;
    std::optional<QByteArray> m_saved;
};

// Each test: a scratch folder whose data/ is the user's data folder and
// config/ the configuration folder, the messages recorded instead of shown
// and the pages recorded instead of opened.
class CompanionTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString Scratch() const { return m_scratch.path(); }
    QString DataHome() const { return m_scratch.path() + QStringLiteral("/data"); }
    QString ConfigHome() const { return m_scratch.path() + QStringLiteral("/config"); }
    QString ApplicationsFolder() const { return DataHome() + QStringLiteral("/applications"); }
    // A file at relativePath under the scratch folder (folders made), with
    // the given permission bits.
    QString MakeFile(const QString& relativePath, bool executable, const QByteArray& content = "#!/bin/sh\n");
    // The names in the applications folder, hidden ones too.
    QStringList ApplicationsFolderEntries() const;
    QByteArray ReadEntry(const QString& fileName) const;

    std::vector<ShownMessage> m_messages;
    std::vector<QUrl> m_openedUrls;

private:
    QTemporaryDir m_scratch;
    std::optional<ScopedEnvironment> m_dataHome;
    std::optional<ScopedEnvironment> m_configHome;
    MessageSink m_savedSink;
    ShellOpener m_savedOpener;
};

// The child of parent with that object name (a failure when there is none).
template <typename T>
T* FindNamed(const QObject* parent, const char* name)
{
    T* child = parent->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// The items' texts, without the indentation of the chooser's folder list.
QStringList ItemTexts(const QListWidget* list);
// Clicks the item whose text is text, as the mouse would; twice: then a
// double click on it.
void ClickListItem(QListWidget* list, const QString& text, bool twice = false);

// desktop-file-validate's exit status, with what it printed in *output.
int ValidateDesktopEntry(const QString& path, QString* output);

// A program that writes the arguments it was started with, one a line, to
// <its path>.args.
inline const QByteArray kArgumentRecorderScript =
    "#!/bin/sh\n"
    "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args.part\" && mv \"$0.args.part\" \"$0.args\"\n";
// Starts the desktop entry at entryPath on file as a GLib desktop does
// (gio launch) and returns the arguments that recorder, the entry's
// program, received; a failure to start or no answer within 20 s fails.
std::optional<QStringList> LaunchedArguments(const QString& entryPath, const QString& file, const QString& recorder);

} // namespace assoclinktest
