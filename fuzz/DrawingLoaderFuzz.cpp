// Arbitrary bytes as a drawing file and as clipboard data pasted into a
// drawing: refused cleanly or taken and stored.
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
    const std::vector<BYTE> bytes(data, data + size);
    CKorvalineDoc doc;
    LoadDrawingBytes(doc, bytes);
    CKorvalineDoc pasteInto;
    PasteDrawingBytes(pasteInto, bytes);
    return 0;
}
