// Arbitrary bytes as a menu profile (loaded, checked, rebuilt into menus,
// saved and loaded again) and as the stored tool-usage text.
#include "FuzzHarness.h"
#include "MenuProfileRoundTrip.h"

const FuzzTarget kFuzzTarget{
    .setup = {.application = FuzzApplication::widgets, .programTables = false},
    .check =
        [](std::span<const BYTE> bytes) {
            // Made once, with the application already there.
            static FuzzMenus menus;
            return MenuProfileSurvives(FuzzText(bytes), menus);
        },
};
