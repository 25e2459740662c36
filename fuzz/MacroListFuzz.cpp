// Arbitrary bytes as a macro list file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "MacroListInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!MacroListSurvives(std::string_view(reinterpret_cast<const char*>(data), size)))
        std::abort();
    return 0;
}
