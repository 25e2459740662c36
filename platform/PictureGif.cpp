// GIF through Qt's image reader.
#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include "platform/PictureCodecs.h"
#include "platform/PictureLimits.h"

namespace kvl_picture {

std::string DecodeGif(Data data, QImage& out)
{
    // fromRawData copies nothing, so the caller's bytes must stay in place until the reader is
    // done, which they do within this call.
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data.data()),
                                                     static_cast<qsizetype>(data.size()));
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return "GIF: cannot read the data";
    QImageReader reader(&buffer, "gif");
    // The size comes from the header before any pixels are decoded. An unreadable header gives an
    // invalid QSize, shown as -1 x -1 in the message.
    const QSize size = reader.size();
    if (!size.isValid() || !PictureSizeAllowed(size.width(), size.height()))
        return "GIF: picture size " + std::to_string(size.width()) + " x " + std::to_string(size.height()) +
               " not allowed";
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return "GIF: " + reader.errorString().toStdString();
    // The decoded image is measured again, as the first check saw only the declared size.
    if (!PictureSizeAllowed(image.width(), image.height()))
        return "GIF: picture size not allowed";
    out = ToCodecFormat(image);
    if (out.isNull())
        return "GIF: not enough memory for the picture";
    return {};
}

} // namespace kvl_picture
