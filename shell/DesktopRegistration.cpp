/*
 * Installs and removes two small files under a data folder, a desktop entry that launches the
 * program and a MIME description that ties *.kvl to the type the entry names. Registration builds
 * each text in memory, writes it through a temporary file and then runs the desktop's cache tools;
 * unregistration deletes the files and runs the same tools. Failures come back as false with a
 * text in the optional error argument, while the outcome of the cache tools is not reported.
 */
#include "shell/DesktopRegistration.h"

#include <QProcess>
#include <QStandardPaths>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr char kMimeType[] = "application/x-korvaline";

// An argument of the Exec key: quoted, with the characters that are special
// inside quotes escaped, then the backslashes doubled as in every string
// value of a desktop entry.
std::string QuotedExecArgument(const std::string& argument)
{
    std::string quoted = "\"";
    for (char c : argument) {
        // Two passes add up: a$b becomes a\$b here and a\\$b after the doubling below, and a
        // single backslash ends as four.
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    std::string escaped;
    for (char c : quoted) {
        if (c == '\\')
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

// Writes text beside path and puts it in path's place once complete.
bool WriteWhole(const fs::path& path, const std::string& text, CString* error)
{
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    // The temporary file lies in the target's own folder, so the rename stays within one file
    // system and replaces an existing file in one step.
    const fs::path temporary = path.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Closed before the test, because buffered text may fail to reach the disk only at this
        // point.
        out.close();
        if (!out) {
            fs::remove(temporary, ec);
            if (error != nullptr)
                *error = CString::FromUtf8("cannot write " + path.string());
            return false;
        }
    }
    fs::rename(temporary, path, ec);
    if (ec) {
        // This call overwrites ec, so the reason for the failed rename is gone afterwards.
        fs::remove(temporary, ec);
        if (error != nullptr)
            *error = CString::FromUtf8("cannot write " + path.string());
        return false;
    }
    return true;
}

bool RemoveFile(const fs::path& path, CString* error)
{
    std::error_code ec;
    // A file that does not exist leaves ec clear, so removing twice succeeds.
    fs::remove(path, ec);
    if (ec) {
        if (error != nullptr)
            *error = CString::FromUtf8("cannot remove " + path.string() + ": " + ec.message());
        return false;
    }
    return true;
}

// Refreshes a desktop cache when its tool is installed.
void RunIfInstalled(const char* tool, const fs::path& folder)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty() || !fs::is_directory(folder))
        return;
    QProcess process;
    // The folder is passed as one argument without a shell, so spaces in it need no quoting.
    process.start(program, {QString::fromStdString(folder.string())});
    // Waits at most 30 seconds, so a hanging tool cannot block the caller for good.
    process.waitForFinished(30000);
}

void RefreshCaches(const fs::path& dataHome)
{
    RunIfInstalled("update-mime-database", dataHome / "mime");
    RunIfInstalled("update-desktop-database", dataHome / "applications");
}

} // namespace

fs::path UserDataHome()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative or empty value is ignored in favour of HOME.
    if (xdg != nullptr && fs::path(xdg).is_absolute())
        return fs::path(xdg);
    const char* home = std::getenv("HOME");
    return fs::path(home != nullptr ? home : "") / ".local" / "share";
}

fs::path DesktopEntryPath(const fs::path& dataHome) { return dataHome / "applications" / "korvaline.desktop"; }

fs::path MimeTypePath(const fs::path& dataHome) { return dataHome / "mime" / "packages" / "korvaline.xml"; }

std::string DesktopEntryText(const fs::path& program)
{
    std::string text = "[Desktop Entry]\n"
                       "Type=Application\n"
                       "Version=1.0\n"
                       "Name=Korvaline\n"
                       "GenericName=Δυναμική γεωμετρία\n"
                       "Comment=Σχέδια δυναμικής γεωμετρίας του επιπέδου\n";
    text += "Exec=" + QuotedExecArgument(program.string()) + " %f\n";
    text += "Terminal=false\n";
    text += std::string("MimeType=") + kMimeType + ";\n";
    text += "Categories=Education;Math;\n";
    return text;
}

std::string MimeTypeText()
{
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                       "  <mime-type type=\"") +
           kMimeType +
           "\">\n"
           "    <comment>Korvaline drawing</comment>\n"
           "    <comment xml:lang=\"el\">Σχέδιο Korvaline</comment>\n"
           "    <glob pattern=\"*.kvl\"/>\n"
           "  </mime-type>\n"
           "</mime-info>\n";
}

bool RegisterWithDesktop(const fs::path& dataHome, const fs::path& program, CString* error)
{
    if (!WriteWhole(MimeTypePath(dataHome), MimeTypeText(), error))
        return false;
    if (!WriteWhole(DesktopEntryPath(dataHome), DesktopEntryText(program), error))
        return false;
    RefreshCaches(dataHome);
    return true;
}

bool UnregisterFromDesktop(const fs::path& dataHome, CString* error)
{
    // The entry goes first, and if that fails the MIME file is kept, so no entry is left naming a
    // removed type.
    const bool removed = RemoveFile(DesktopEntryPath(dataHome), error) && RemoveFile(MimeTypePath(dataHome), error);
    RefreshCaches(dataHome);
    return removed;
}
