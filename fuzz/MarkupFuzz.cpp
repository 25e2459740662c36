// Arbitrary bytes as the text of a drawing's text object: tokenized, drawn
// and measured without reading past them or failing.
#include <QGuiApplication>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "DrawMarkupBytes.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DrawMarkupBytes(std::vector<BYTE>(data, data + size));
    return 0;
}
