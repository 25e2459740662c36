// Arbitrary bytes as a drawing's text and as the bibliography of the web
// page export.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "HtmlExportInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!htmlfuzz::HtmlExportTakeBytes(std::string_view(reinterpret_cast<const char*>(data), size)))
        std::abort();
    return 0;
}
