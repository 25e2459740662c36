#pragma once
// Pictures checked by their real consumer: ImageMagick's convert and
// identify read what the program wrote, and make files for it to read.
// Header-only, so the platform's test binaries can use it too.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Types.h"

namespace kvltest {

inline std::string ShellQuote(const std::string& text)
{
    std::string out = "'";
    for (char c : text) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

// Runs a command; its standard output (binary) in out; true when it ends with 0.
inline bool RunCommand(const std::string& command, std::string& out)
{
    out.clear();
    std::FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr)
        return false;
    char buffer[65536];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    return ::pclose(pipe) == 0;
}

struct RgbPixel {
    int r, g, b;
    friend bool operator==(const RgbPixel&, const RgbPixel&) = default;
    friend std::ostream& operator<<(std::ostream& os, const RgbPixel& p)
    {
        return os << "rgb(" << p.r << ", " << p.g << ", " << p.b << ")";
    }
};

// A picture as ImageMagick reads it, in 8-bit RGB.
struct MagickPicture {
    bool ok = false;
    int width = 0;
    int height = 0;
    std::vector<BYTE> rgb;

    RgbPixel At(int x, int y) const
    {
        const size_t i = 3 * (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x));
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

inline MagickPicture MagickRead(const std::string& path)
{
    MagickPicture picture;
    std::string ppm;
    if (!RunCommand("convert " + ShellQuote(path) + " -depth 8 ppm:-", ppm))
        return picture;
    std::istringstream in(ppm);
    std::string magic;
    int maxValue = 0;
    in >> magic >> picture.width >> picture.height >> maxValue;
    in.get();
    if (magic != "P6" || maxValue != 255 || picture.width <= 0 || picture.height <= 0)
        return picture;
    const size_t bytes = 3 * static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height);
    const size_t start = static_cast<size_t>(in.tellg());
    if (ppm.size() < start + bytes)
        return picture;
    picture.rgb.assign(ppm.begin() + static_cast<std::ptrdiff_t>(start),
                       ppm.begin() + static_cast<std::ptrdiff_t>(start + bytes));
    picture.ok = true;
    return picture;
}

// identify -format of the file's first picture, e.g. "%m" (the format) or
// "%[type]".
inline std::string MagickIdentify(const std::string& path, const std::string& format)
{
    std::string out;
    RunCommand("identify -format " + ShellQuote(format) + " " + ShellQuote(path + "[0]"), out);
    return out;
}

// convert with the arguments, writing output (which may carry a format
// prefix such as "BMP3:").
inline bool MagickMake(const std::string& arguments, const std::string& output)
{
    std::string out;
    return RunCommand("convert " + arguments + " " + ShellQuote(output), out);
}

inline std::vector<BYTE> FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::vector<BYTE>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A test with a folder of its own for the files it writes.
class PictureFilesTest : public ::testing::Test {
protected:
    std::string PathOf(const std::string& name) const { return m_dir.path().toStdString() + "/" + name; }
    // output may start with ImageMagick's format prefix ("PNG8:name.png");
    // the path of the file made.
    std::string MakeInFolder(const std::string& arguments, const std::string& output) const
    {
        const size_t colon = output.find(':');
        const std::string prefix = colon == std::string::npos ? "" : output.substr(0, colon + 1);
        const std::string path = PathOf(output.substr(colon == std::string::npos ? 0 : colon + 1));
        return MagickMake(arguments, prefix + path) ? path : std::string();
    }

    QTemporaryDir m_dir;
};

} // namespace kvltest
