#pragma once
// What a CDrawnPicture keeps: the pixels, premultiplied with their
// coverage, and the key they were painted for.
#include <QImage>
#include <QRect>
#include <string>

#include "platform/DC.h"

struct CDrawnPicture::Kept {
    std::string key;
    QImage pixels;
    // The part of the pixels with any coverage: only that is drawn.
    QRect inked;
};
