// Arbitrary bytes as an enhanced metafile, played into a clipped, a huge and
// a one-pixel box.
#include <QGuiApplication>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "PlayMetafileBytes.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!PlayMetafileBytes(std::span<const BYTE>(data, size)))
        std::abort();
    return 0;
}
