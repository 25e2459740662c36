// Arbitrary bytes as a drawing file: refused cleanly or loaded and stored.
#include <cstddef>
#include <cstdint>

#include "LoadDrawingBytes.h"
#include "platform/Messages.h"
#include "shell/Startup.h"

namespace {

class SilentSink : public IMessageSink {
public:
    int Show(const CString& /*text*/, UINT /*style*/) override { return IDOK; }
    void Beep(UINT /*type*/) override {}
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    static SilentSink sink;
    SetMessageSink(&sink);
    InitializeProgramTables();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CKorvalineDoc doc;
    LoadDrawingBytes(doc, std::vector<BYTE>(data, data + size));
    return 0;
}
