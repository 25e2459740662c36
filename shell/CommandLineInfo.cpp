/*
 * Turns the argument list into one shell command, the files, the printer strings and the start
 * flags. One pass sorts the arguments into switches and file names; when several switches set the
 * shell command, the last one wins. The default FileNew is settled only after the pass, because
 * files and switches may come in any order.
 */
#include "shell/CommandLineInfo.h"

namespace {

bool Is(const CString& name, const char* expected) { return name.CompareNoCase(CString(expected)) == 0; }

// The switch's name without its '/', '-' or "--"; empty for a file name.
// Only the known names are switches, so an absolute path such as "/p.kvl"
// or "/home/a.kvl" stays a file name.
CString SwitchName(const CString& argument)
{
    if (argument.GetLength() < 2 || (argument[0] != '/' && argument[0] != '-'))
        return CString();
    CString name = argument.Mid(1);
    // Only '-' may be doubled: "--p" gives "p", while "/-p" is a file name.
    if (argument[0] == '-' && name.GetLength() > 1 && name[0] == '-')
        name = name.Mid(1);
    // A name handled in ParseCommandLine must stand here too, or its argument is taken for a file
    // name.
    for (const char* known : {"p", "pt", "dde", "register", "regserver", "unregister", "unregserver", "embedding",
                              "automation"}) {
        if (Is(name, known))
            return name;
    }
    return CString();
}

} // namespace

CCommandLineInfo ParseCommandLine(const std::vector<CString>& arguments)
{
    CCommandLineInfo info;
    bool printTo = false;
    for (const CString& argument : arguments) {
        const CString name = SwitchName(argument);
        if (name.IsEmpty()) {
            // The file comes before the printer: "/pt a.kvl P D Q" gives one file and three
            // printer strings, and a fourth string would be another file.
            if (printTo && info.m_printTo.size() < 3 && !info.m_files.empty())
                info.m_printTo.push_back(argument);
            else
                info.m_files.push_back(argument);
            continue;
        }
        if (Is(name, "p")) {
            info.m_nShellCommand = CCommandLineInfo::FilePrint;
        } else if (Is(name, "pt")) {
            info.m_nShellCommand = CCommandLineInfo::FilePrintTo;
            printTo = true;
        } else if (Is(name, "dde")) {
            info.m_nShellCommand = CCommandLineInfo::FileDDE;
        } else if (Is(name, "register") || Is(name, "regserver")) {
            info.m_nShellCommand = CCommandLineInfo::AppRegister;
        } else if (Is(name, "unregister") || Is(name, "unregserver")) {
            info.m_nShellCommand = CCommandLineInfo::AppUnregister;
        } else if (Is(name, "embedding")) {
            info.m_bRunEmbedded = true;
        } else if (Is(name, "automation")) {
            info.m_bRunAutomated = true;
        }
    }
    // Has to come before the next test: an embedded start with a file named still opens it, and
    // only one without files becomes FileNothing.
    if (info.m_nShellCommand == CCommandLineInfo::FileNew && !info.m_files.empty())
        info.m_nShellCommand = CCommandLineInfo::FileOpen;
    if (info.m_bRunEmbedded || info.m_bRunAutomated) {
        if (info.m_nShellCommand == CCommandLineInfo::FileNew)
            info.m_nShellCommand = CCommandLineInfo::FileNothing;
    }
    return info;
}
