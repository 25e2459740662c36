// Arbitrary bytes as a rich-text file: read without reading outside them, and
// what was read written and read again to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "RtfRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!RtfReadsBackTheSame(std::string_view(reinterpret_cast<const char*>(data), size)))
        std::abort();
    return 0;
}
