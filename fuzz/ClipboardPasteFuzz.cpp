// Arbitrary bytes on the clipboard in each format Paste reads, pasted into a
// new drawing, which is then stored and read back.
#include <QApplication>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "PasteClipboardBytes.h"
#include "SilentMessageSink.h"
#include "shell/Startup.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QApplication app(*argc, *argv);
    static SilentMessageSink sink;
    SetMessageSink(&sink);
    InitializeProgramTables();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CKorvalineDoc doc;
    doc.OnNewDocument();
    if (!PasteClipboardBytes(doc, std::span<const BYTE>(data, size)))
        std::abort();
    return 0;
}
