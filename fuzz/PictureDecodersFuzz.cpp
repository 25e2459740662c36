// Arbitrary bytes as a picture file of every format the program reads, and
// as the bitmap forms of the clipboard and the drawing file: refused with a
// reason or read.
#include <cstddef>
#include <cstdint>

#include "DecodePictureBytes.h"
#include "SilentMessageSink.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    static SilentMessageSink sink;
    SetMessageSink(&sink);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DecodePictureBytes(std::span<const BYTE>(data, size));
    return 0;
}
