#pragma once
// What the program was asked to do on its command line: open the files
// named (or a new drawing when none is named), print them, register or
// unregister itself with the desktop, or start for embedding (no window).
// Switches begin with '/' or '-' and are read without regard to case.
#include <vector>

#include "platform/CString.h"

struct CCommandLineInfo {
    enum Shell { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppRegister, AppUnregister, FileNothing };

    Shell m_nShellCommand = FileNew;
    // The files named, in order; the first is the framework's file name.
    std::vector<CString> m_files;
    // The printer, driver and port after /pt.
    std::vector<CString> m_printTo;
    bool m_bRunEmbedded = false;
    bool m_bRunAutomated = false;
};

// arguments without the program's own name.
CCommandLineInfo ParseCommandLine(const std::vector<CString>& arguments);
