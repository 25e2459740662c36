// Arbitrary bytes as a menu profile (loaded, checked, rebuilt into menus,
// saved and loaded again) and as the stored tool-usage text.
#include <QApplication>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "MenuProfileRoundTrip.h"
#include "platform/Messages.h"

namespace {

class MenuFuzzSilentSink : public IMessageSink {
public:
    int Show(const CString& /*text*/, UINT /*style*/) override { return IDOK; }
    void Beep(UINT /*type*/) override {}
};

FuzzMenus* s_fuzzMenus = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static MenuFuzzSilentSink sink;
    SetMessageSink(&sink);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QApplication app(*argc, *argv);
    static FuzzMenus menus;
    s_fuzzMenus = &menus;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!MenuProfileSurvives(std::string_view(reinterpret_cast<const char*>(data), size), *s_fuzzMenus))
        std::abort();
    return 0;
}
