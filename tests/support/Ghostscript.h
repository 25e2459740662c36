#pragma once
// EPS files checked by their real consumer: Ghostscript renders them at 72
// dots an inch (one pixel a point), cropped to their bounding box.
// Header-only, so any test binary can use it.
#include <QImage>
#include <QProcess>
#include <QStringList>
#include <filesystem>
#include <string>

#include "platform/Rect.h"

namespace kvltest {

struct GhostscriptPicture {
    int exitCode = -1;
    std::string messages;
    QImage image;
};

inline GhostscriptPicture RenderEpsCropped(const std::filesystem::path& eps, const std::filesystem::path& picture)
{
    QProcess gs;
    gs.setProcessChannelMode(QProcess::MergedChannels);
    gs.start("gs", {"-q", "-dBATCH", "-dNOPAUSE", "-dSAFER", "-sDEVICE=ppmraw", "-r72", "-dEPSCrop",
                    QString::fromStdString("-sOutputFile=" + picture.string()), QString::fromStdString(eps.string())});
    GhostscriptPicture rendered;
    if (!gs.waitForStarted(30000) || !gs.waitForFinished(120000))
        return rendered;
    rendered.exitCode = gs.exitCode();
    rendered.messages = gs.readAll().toStdString();
    rendered.image.load(QString::fromStdString(picture.string()));
    return rendered;
}

// Pixels that are not white within r (of the image).
inline int InkWithin(const QImage& image, const CRect& r)
{
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (image.valid(x, y) && (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                ++n;
    return n;
}

} // namespace kvltest
