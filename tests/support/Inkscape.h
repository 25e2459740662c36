#pragma once
// Metafiles and SVG files through their real consumer: Inkscape converts a
// file into another format by the target's ending (PNG, EMF) with no window.
// Header-only, so any test binary can use it.
#include <QProcess>
#include <QStringList>
#include <filesystem>
#include <string>

namespace kvltest {

// Whether Inkscape wrote target from source; messages := what it said.
inline bool InkscapeConvert(const std::filesystem::path& source, const std::filesystem::path& target,
                            std::string& messages)
{
    const std::string ending = target.extension().string().substr(1);
    QProcess inkscape;
    inkscape.setProcessChannelMode(QProcess::MergedChannels);
    inkscape.start("inkscape", {QString::fromStdString(source.string()), "--export-type=" + QString::fromStdString(ending),
                                "--export-filename=" + QString::fromStdString(target.string())});
    if (!inkscape.waitForStarted(30000) || !inkscape.waitForFinished(180000))
        return false;
    messages = inkscape.readAll().toStdString();
    return inkscape.exitCode() == 0 && std::filesystem::exists(target);
}

} // namespace kvltest
