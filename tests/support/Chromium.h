#pragma once
// Web pages opened by a real browser: headless Chromium loads a page from
// disk, runs it as a visitor's browser would, and gives back the document
// it built (its DOM, serialised as markup).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace kvltest {

// The file: URL of a file on disk, every byte of its absolute path other
// than letters, digits, "-._~" and "/" percent-encoded.
std::string FileUrl(const std::filesystem::path& file);

// Opens page in /usr/bin/chromium with a fresh profile and sets dom to the
// document Chromium built from it. Fails, saying why, when the page is not
// there, Chromium is not installed (scripts/install-deps.sh installs it),
// does not start, ends with an error or is still running after a minute
// (it is then killed with every process it started).
::testing::AssertionResult ChromiumDumpDom(const std::filesystem::path& page, std::string& dom);

} // namespace kvltest
