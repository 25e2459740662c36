#include "support/Chromium.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <csignal>
#include <system_error>
#include <unistd.h>

namespace kvltest {

namespace {

const char kChromium[] = "/usr/bin/chromium";
// A page of ours loads in seconds; a browser still running after this long
// is hung, and a test must not wait for it forever.
constexpr int kChromiumSeconds = 60;

bool IsUrlSafe(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~' || c == '/';
}

// The end of what Chromium said on its error output, where the reason of a
// failure is; the rest is its start-up chatter.
std::string LastWords(const QByteArray& messages)
{
    constexpr qsizetype kTail = 2000;
    if (messages.size() <= kTail)
        return messages.toStdString();
    QByteArray tail = messages.right(kTail);
    return tail.mid(tail.indexOf('\n') + 1).toStdString();
}

} // namespace

std::string FileUrl(const std::filesystem::path& file)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char ch : std::filesystem::absolute(file).lexically_normal().string()) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsUrlSafe(c)) {
            url += ch;
        } else {
            url += '%';
            url += kHex[c >> 4];
            url += kHex[c & 0xF];
        }
    }
    return url;
}

::testing::AssertionResult ChromiumDumpDom(const std::filesystem::path& page, std::string& dom)
{
    dom.clear();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(page, ec))
        return ::testing::AssertionFailure() << "no page to open in Chromium: " << page;
    if (::access(kChromium, X_OK) != 0)
        return ::testing::AssertionFailure() << kChromium << " is not installed (scripts/install-deps.sh installs it)";
    QTemporaryDir profile;
    if (!profile.isValid())
        return ::testing::AssertionFailure() << "no temporary folder for Chromium's profile";

    QProcess chromium;
    // Chromium keeps its settings and caches in the fresh profile, not in the
    // home of whoever runs the tests.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", profile.path());
    environment.insert("XDG_CONFIG_HOME", profile.path());
    environment.insert("XDG_CACHE_HOME", profile.path());
    chromium.setProcessEnvironment(environment);
    // A session of its own, so that a hung browser is killed with its helpers.
    chromium.setChildProcessModifier([] { ::setsid(); });
    chromium.start(kChromium, {"--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                               "--disable-background-networking", "--disable-component-update", "--disable-sync",
                               "--user-data-dir=" + profile.path(), "--dump-dom",
                               QString::fromStdString(FileUrl(page))});
    const QDeadlineTimer deadline(kChromiumSeconds * 1000);
    if (!chromium.waitForStarted(static_cast<int>(deadline.remainingTime())))
        return ::testing::AssertionFailure() << kChromium << " did not start: " << chromium.errorString().toStdString();
    if (!chromium.waitForFinished(static_cast<int>(deadline.remainingTime()))) {
        const auto session = static_cast<pid_t>(chromium.processId());
        if (session > 0)
            ::kill(-session, SIGKILL);
        chromium.waitForFinished(10000);
        return ::testing::AssertionFailure() << "Chromium was still running after " << kChromiumSeconds
                                             << " s on " << page << " and was killed; it said:\n"
                                             << LastWords(chromium.readAllStandardError());
    }
    const QByteArray out = chromium.readAllStandardOutput();
    if (chromium.exitStatus() != QProcess::NormalExit || chromium.exitCode() != 0)
        return ::testing::AssertionFailure() << "Chromium ended with " << chromium.exitCode() << " on " << page
                                             << "; it said:\n"
                                             << LastWords(chromium.readAllStandardError());
    if (out.isEmpty())
        return ::testing::AssertionFailure() << "Chromium gave no document for " << page << "; it said:\n"
                                             << LastWords(chromium.readAllStandardError());
    dom = out.toStdString();
    return ::testing::AssertionSuccess();
}

} // namespace kvltest
