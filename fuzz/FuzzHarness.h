#pragma once
// The set-up every fuzz target shares, and the check it runs on each input.
// A target's source defines kFuzzTarget; FuzzHarness.cpp holds libFuzzer's
// entry points: it prepares what the target's set-up names once, then hands
// every input to the check and aborts (so that libFuzzer keeps the input)
// when the check says a promise was broken.
#include <cstddef>
#include <filesystem>
#include <span>
#include <string_view>

#include "platform/Types.h"

enum class FuzzApplication {
    none,
    gui,     // QGuiApplication: painting and fonts
    widgets, // QApplication: dialogs, menus, the clipboard
};

struct FuzzSetup {
    FuzzApplication application = FuzzApplication::none;
    // Every message answered OK and shown nowhere.
    bool silentMessages = true;
    bool programTables = true;
    // The user's own folders are never written: the data and configuration
    // folders become this fresh folder under the temporary folder.
    const char* dataHome = nullptr;
    // A folder of this name and the process number under the temporary
    // folder, made for the files the check writes (FuzzScratchFolder).
    const char* scratchPrefix = nullptr;
    // Last, once the rest is in place.
    void (*prepare)() = nullptr;
};

struct FuzzTarget {
    FuzzSetup setup;
    // False: the input broke a promise of the code it went through.
    bool (*check)(std::span<const BYTE> bytes);
};

extern const FuzzTarget kFuzzTarget;

// The folder of the set-up's scratchPrefix; empty without one.
const std::filesystem::path& FuzzScratchFolder();

inline std::string_view FuzzText(std::span<const BYTE> bytes)
{
    return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}
