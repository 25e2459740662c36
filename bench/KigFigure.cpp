/*
 * Builds a kig figure as one string in memory and writes it out in a single call, and counts the
 * objects of such a file by searching its text. The writer goes through the points once, adding
 * coordinates, point, segment and midpoint to the hierarchy, and gathers the ids of the visible
 * ones for the drawers that follow. One running id, passed by reference through the helpers,
 * numbers coordinates and objects alike, so each parent is written before the objects built on it.
 */
#include "KigFigure.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

void Append(std::string& out, int value)
{
    // Room for any 32-bit int, at most 11 characters; to_chars writes no terminator, so the end
    // pointer gives the length.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

void Append(std::string& out, double value)
{
    char digits[32];
    // Without a precision, to_chars gives the shortest text that reads back as the same value,
    // with a decimal point in every locale.
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

// A free coordinate: kig keeps a fixed point's coordinates as data its
// point object is built on.
int AddCoordinate(std::string& out, int& lastId, double value)
{
    out += "  <Data type=\"double\" id=\"";
    // Raised before use, so ids start at 1 and 0 can stand for "no point yet" in the writer.
    Append(out, ++lastId);
    out += "\">";
    Append(out, value);
    out += "</Data>\n";
    return lastId;
}

// Appends an object with two parents, in the order given, and returns its new id for use as a
// later parent or in a drawer.
int AddObject(std::string& out, int& lastId, const char* type, int first, int second)
{
    out += "  <Object type=\"";
    out += type;
    out += "\" id=\"";
    Append(out, ++lastId);
    out += "\">\n   <Parent id=\"";
    Append(out, first);
    out += "\"/>\n   <Parent id=\"";
    Append(out, second);
    out += "\"/>\n  </Object>\n";
    return lastId;
}

} // namespace

// Two points give coordinates 1 and 2, point 3, coordinates 4 and 5, point 6, segment 7 and
// midpoint 8, with drawers for 3, 6, 7 and 8.
bool WriteKigFigure(const std::filesystem::path& path, int points)
{
    std::string out;
    // Some 750 bytes for each point with its coordinates, its segment and
    // midpoint and the three objects' drawers.
    out.reserve(static_cast<size_t>(points) * 800 + 512);
    out += "<!DOCTYPE KigDocument>\n"
           "<KigDocument axes=\"1\" grid=\"1\" CompatibilityVersion=\"0.7.0\" Version=\"22.12.3\">\n"
           " <CoordinateSystem>Euclidean</CoordinateSystem>\n"
           " <Hierarchy>\n";
    std::vector<int> shown;
    // Expects at least one point; for 0 the formula would give -2, which is no size to reserve.
    shown.reserve(static_cast<size_t>(KigFigureObjects(points)));
    int lastId = 0;
    int previous = 0;
    for (int i = 0; i < points; ++i) {
        // Rows of a thousand points, like the drawing of our own benchmark.
        const int x = AddCoordinate(out, lastId, i % 1000 + 0.25);
        // The integer division picks the row: i = 2500 gives x = 500.25 and y = 1.
        const int y = AddCoordinate(out, lastId, 0.5 * (i / 1000));
        const int point = AddObject(out, lastId, "FixedPoint", x, y);
        shown.push_back(point);
        if (previous != 0) {
            shown.push_back(AddObject(out, lastId, "SegmentAB", previous, point));
            shown.push_back(AddObject(out, lastId, "MidPoint", previous, point));
        }
        previous = point;
    }
    out += " </Hierarchy>\n <View>\n";
    for (const int object : shown) {
        out += "  <Draw width=\"-1\" point-style=\"Round\" namecalcer=\"none\" style=\"SolidLine\" shown=\"true\" "
               "color=\"#0000ff\" object=\"";
        Append(out, object);
        out += "\"/>\n";
    }
    out += " </View>\n</KigDocument>\n";
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    // A failed open also ends here as false, since the stream stays in its failed state.
    return static_cast<bool>(file);
}

int CountKigObjects(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return -1;
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The opening bracket leaves out the closing tags, which begin with "</".
    static constexpr std::string_view kObject = "<Object ";
    int count = 0;
    for (size_t at = text.find(kObject); at != std::string::npos; at = text.find(kObject, at + kObject.size()))
        ++count;
    return count;
}
