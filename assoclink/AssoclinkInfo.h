#pragma once
// The companion's name, the title of its message boxes, and its version.
#include <QString>

inline constexpr char kAssoclinkTitle[] = "Assoclink";
inline constexpr int kAssoclinkMajor = 1;
inline constexpr int kAssoclinkMinor = 2;
inline constexpr int kAssoclinkRevision = 0;

// "1.2.0"
inline QString AssoclinkVersionText()
{
    return QStringLiteral("%1.%2.%3").arg(kAssoclinkMajor).arg(kAssoclinkMinor).arg(kAssoclinkRevision);
}
