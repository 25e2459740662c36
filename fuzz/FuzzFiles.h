#pragma once
// The files the fuzz inputs are written to for the program to read.
#include <filesystem>
#include <fstream>
#include <span>
#include <string_view>
#include <system_error>

#include "platform/Types.h"

// bytes, and nothing else, as the file at path.
inline void WriteFuzzFile(const std::filesystem::path& path, std::string_view bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline void WriteFuzzFile(const std::filesystem::path& path, std::span<const BYTE> bytes)
{
    WriteFuzzFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// One input as two files of folder (made when missing): up to the first zero
// byte the first, after it the second; without a zero byte both hold all of it.
inline void WriteFuzzFilePair(std::string_view bytes, const std::filesystem::path& folder, const char* first,
                              const char* second)
{
    const size_t zero = bytes.find('\0');
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    WriteFuzzFile(folder / first, bytes.substr(0, zero));
    WriteFuzzFile(folder / second, zero == std::string_view::npos ? bytes : bytes.substr(zero + 1));
}
