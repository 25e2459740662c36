#pragma once
// The figure the peer program kig opens and saves beside our drawing-file
// benchmark, in kig's own XML format: free points, and for each two in turn
// the segment between them and its midpoint, as a user builds them.
#include <filesystem>

// The objects of a figure of that many free points: the points, and a
// segment and a midpoint for each point after the first.
constexpr int KigFigureObjects(int points) { return 3 * points - 2; }

// Writes the figure of that many free points into path; false when the file
// cannot be written.
bool WriteKigFigure(const std::filesystem::path& path, int points);

// The objects in a figure in kig's format (its Object elements, the free
// coordinates not counted); -1 when the file cannot be read.
int CountKigObjects(const std::filesystem::path& path);
