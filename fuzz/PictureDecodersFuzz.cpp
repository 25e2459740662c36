// Arbitrary bytes as a picture file of every format the program reads, and
// as the bitmap forms of the clipboard and the drawing file: refused with a
// reason or read.
#include <cstddef>
#include <cstdint>

#include "DecodePictureBytes.h"
#include "platform/Messages.h"

namespace {

class SilentPictureSink : public IMessageSink {
public:
    int Show(const CString& /*text*/, UINT /*style*/) override { return IDOK; }
    void Beep(UINT /*type*/) override {}
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    static SilentPictureSink sink;
    SetMessageSink(&sink);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DecodePictureBytes(std::span<const BYTE>(data, size));
    return 0;
}
