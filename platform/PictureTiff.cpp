// TIFF through libtiff, over a stream in memory. Colour pictures are written
// as 8-bit RGB and grey pictures as 8-bit grey, compressed with Deflate.
#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>

#include "platform/PictureCodecs.h"
#include "platform/PictureLimits.h"

namespace kvl_picture {
namespace {

// libtiff's messages go to the codec that is running instead of stderr.
thread_local std::string t_tiffError;

// Keeps the first message since OpenStream cleared the text and drops the later ones. vsnprintf
// cuts a message that does not fit in the buffer and still ends it with a null.
__attribute__((format(printf, 2, 0))) void OnTiffError(const char* module, const char* format, va_list args)
{
    if (!t_tiffError.empty())
        return;
    char text[512];
    std::vsnprintf(text, sizeof text, format, args);
    t_tiffError = std::string("TIFF: ") + (module != nullptr ? std::string(module) + ": " : "") + text;
}

// Warnings are dropped, so they neither reach stderr nor count as a failure in EncodeTiff.
void OnTiffWarning(const char*, const char*, va_list) {}

void QuietLibtiff()
{
    // The static's initialiser runs once, even with several threads. The handlers serve the whole
    // process, but the text they fill is thread_local, so each thread sees only its own errors.
    static const bool done = [] {
        TIFFSetErrorHandler(OnTiffError);
        TIFFSetWarningHandler(OnTiffWarning);
        return true;
    }();
    (void)done;
}

// One file in memory: written set means it grows in that buffer, written null means it is the
// fixed data in read. The buffers belong to the caller. A seek may leave pos past the end.
struct MemoryStream {
    Bytes* written = nullptr; // writing
    Data read;                // reading
    std::uint64_t pos = 0;

    std::uint64_t Size() const { return written != nullptr ? written->size() : read.size(); }
};

// Gives fewer bytes than asked for near the end, and 0 at or past it: at 90 of 100 bytes, a
// request for 20 copies 10. It also reads back what has been written while a file is being made.
tsize_t StreamRead(thandle_t handle, tdata_t buffer, tsize_t size)
{
    auto* s = static_cast<MemoryStream*>(handle);
    if (size < 0 || s->pos >= s->Size())
        return 0;
    const std::uint64_t count = std::min<std::uint64_t>(static_cast<std::uint64_t>(size), s->Size() - s->pos);
    const BYTE* from = s->written != nullptr ? s->written->data() : s->read.data();
    std::memcpy(buffer, from + s->pos, count);
    s->pos += count;
    return static_cast<tsize_t>(count);
}

tsize_t StreamWrite(thandle_t handle, tdata_t buffer, tsize_t size)
{
    auto* s = static_cast<MemoryStream*>(handle);
    if (s->written == nullptr || size < 0)
        return -1;
    // The buffer grows only when the write reaches past its end; a write over earlier bytes, as
    // when libtiff goes back to fill in an offset, keeps the size.
    const std::uint64_t end = s->pos + static_cast<std::uint64_t>(size);
    // An exception must not pass through libtiff's C code, so a lack of memory is returned as a
    // failed write.
    try {
        if (end > s->written->size())
            s->written->resize(end);
    } catch (const std::bad_alloc&) {
        return -1;
    }
    std::memcpy(s->written->data() + s->pos, buffer, static_cast<size_t>(size));
    s->pos = end;
    return size;
}

toff_t StreamSeek(thandle_t handle, toff_t offset, int whence)
{
    auto* s = static_cast<MemoryStream*>(handle);
    std::uint64_t base = 0;
    if (whence == SEEK_CUR)
        base = s->pos;
    else if (whence == SEEK_END)
        base = s->Size();
    // The offset is unsigned, so a step back arrives wrapped and the sum wraps into place: from
    // 100, an offset of -20 gives 80. A target before the start becomes a huge number and fails
    // the limit below.
    const std::uint64_t target = base + offset;
    if (target > (std::uint64_t{1} << 40))
        return static_cast<toff_t>(-1);
    s->pos = target;
    return target;
}

// The stream lives with the caller, so there is nothing to release.
int StreamClose(thandle_t) { return 0; }

toff_t StreamSize(thandle_t handle) { return static_cast<MemoryStream*>(handle)->Size(); }

// Reports that the file cannot be mapped, so libtiff reads through StreamRead.
int StreamMap(thandle_t, tdata_t*, toff_t*) { return 0; }

void StreamUnmap(thandle_t, tdata_t, toff_t) {}

// libtiff keeps the address of stream, which therefore has to outlive the returned handle. The
// error text is cleared first, so that TiffError later speaks of this file only.
TIFF* OpenStream(MemoryStream& stream, const char* mode)
{
    QuietLibtiff();
    t_tiffError.clear();
    return TIFFClientOpen("picture", mode, &stream, StreamRead, StreamWrite, StreamSeek, StreamClose, StreamSize,
                          StreamMap, StreamUnmap);
}

std::string TiffError(const char* otherwise)
{
    return t_tiffError.empty() ? std::string("TIFF: ") + otherwise : t_tiffError;
}

// Whether the file's bytes can give the pixels it declares. A fax codes
// every row in at least one bit. The older codings give at most about 1400
// bytes from one (LZW; Deflate 1032, PackBits 64, JPEG 1536 for three
// samples of one bit a block of 64 pixels), so 2048 bounds them; the newer
// ones go further (a Zstandard block of 128 KiB comes from 4 bytes, LZMA
// and WebP stay below that), so 65536 bounds them and any other.
bool TiffSizeFitsBytes(TIFF* tif, std::uint64_t width, std::uint64_t height, std::uint64_t samples, std::uint64_t bytes)
{
    std::uint16_t compression = COMPRESSION_NONE;
    std::uint16_t bitsPerSample = 1;
    TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bitsPerSample);
    // Stands for every compression that the switch does not name.
    std::uint64_t ratio = 65536;
    switch (compression) {
    case COMPRESSION_CCITTRLE:
    case COMPRESSION_CCITTFAX3:
    case COMPRESSION_CCITTFAX4:
    case COMPRESSION_CCITTRLEW:
    case COMPRESSION_JBIG:
        // Only the height is bounded here: 1000 rows need at least 125 bytes.
        return height <= 8 * bytes;
    case COMPRESSION_NONE:
        ratio = 1;
        break;
    case COMPRESSION_LZW:
    case COMPRESSION_ADOBE_DEFLATE:
    case COMPRESSION_DEFLATE:
    case COMPRESSION_PACKBITS:
    case COMPRESSION_JPEG:
    case COMPRESSION_OJPEG:
        ratio = 2048;
        break;
    default:
        break;
    }
    // Every sample of at least one bit; samples and bits are 16-bit, the
    // size is bounded: no overflow.
    const std::uint64_t raw = (width * height * std::max<std::uint64_t>(samples, 1) * std::max<std::uint16_t>(bitsPerSample, 1) + 7) / 8;
    // For 1000 x 1000 pixels of three 8-bit samples raw is 3,000,000: an uncompressed file needs
    // that many bytes, a Deflate one at least 1465, one under the default ratio at least 46.
    return raw <= ratio * bytes;
}

// Closes the file on every way out of a function. Declared after the MemoryStream, it is destroyed
// before it, while libtiff can still use the stream.
struct TiffCloser {
    TIFF* tif;
    ~TiffCloser()
    {
        if (tif != nullptr)
            TIFFClose(tif);
    }
};

} // namespace

std::string EncodeTiff(const QImage& image, Bytes& out)
{
    // Must be empty before the stream opens, because the stream takes the buffer's contents as the
    // file so far.
    out.clear();
    MemoryStream stream;
    stream.written = &out;
    TiffCloser tiff{OpenStream(stream, "w")};
    if (tiff.tif == nullptr)
        return TiffError("cannot start the file");
    TIFF* tif = tiff.tif;
    const bool grey = image.format() == QImage::Format_Grayscale8;
    const std::uint32_t width = static_cast<std::uint32_t>(image.width());
    // The first field that fails stops the chain. The strip size comes last because libtiff works
    // it out from the row size, which the fields before it settle.
    bool ok = TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, width) == 1 &&
              TIFFSetField(tif, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(image.height())) == 1 &&
              TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8) == 1 &&
              TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, grey ? 1 : 3) == 1 &&
              TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, grey ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB) == 1 &&
              TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) == 1 &&
              TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT) == 1 &&
              TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE) == 1 &&
              TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, 0)) == 1;
    for (int y = 0; ok && y < image.height(); ++y)
        ok = TIFFWriteScanline(tif, const_cast<uchar*>(image.constScanLine(y)), static_cast<std::uint32_t>(y), 0) == 1;
    if (ok)
        ok = TIFFWriteDirectory(tif) == 1;
    // Closed by hand because closing can still write and report errors, which the test below must
    // see and which may change out. The null keeps the destructor from closing it a second time.
    tiff.tif = nullptr;
    TIFFClose(tif);
    if (!ok || !t_tiffError.empty()) {
        // A half-written file is not handed back.
        out.clear();
        return TiffError("cannot write the picture");
    }
    return {};
}

std::string DecodeTiff(Data data, QImage& out)
{
    MemoryStream stream;
    stream.read = data;
    // The m in the mode tells libtiff not to map the file into memory.
    TiffCloser tiff{OpenStream(stream, "rm")};
    if (tiff.tif == nullptr)
        return TiffError("not a TIFF file");
    TIFF* tif = tiff.tif;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint16_t samples = 1;
    std::uint16_t photometric = PHOTOMETRIC_RGB;
    if (TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width) != 1 || TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height) != 1)
        return TiffError("the picture has no size");
    // Fields the file leaves out get libtiff's default or, where it has none, the value set above.
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tif, TIFFTAG_PHOTOMETRIC, &photometric);
    if (!PictureSizeAllowed(width, height))
        return "TIFF: picture size " + std::to_string(width) + " x " + std::to_string(height) + " not allowed";
    // Refused before the raster is allocated, which takes 4 bytes a pixel: a tiny file declaring
    // 10,000 x 10,000 pixels would otherwise cost 400 MB.
    if (!TiffSizeFitsBytes(tif, width, height, samples, data.size()))
        return SizeBeyondBytes("TIFF", width, height, data.size());
    // libtiff expects a buffer of 1024 characters for the reason.
    char reason[1024];
    if (TIFFRGBAImageOK(tif, reason) != 1)
        return std::string("TIFF: ") + reason;
    std::vector<std::uint32_t> raster;
    try {
        raster.resize(static_cast<size_t>(width) * height);
    } catch (const std::bad_alloc&) {
        return "TIFF: not enough memory for the picture";
    }
    // The orientation makes raster row 0 the top of the picture. The final 0 lets libtiff go on
    // after an error in the data, so a damaged file may still give a picture.
    if (TIFFReadRGBAImageOriented(tif, width, height, raster.data(), ORIENTATION_TOPLEFT, 0) != 1)
        return TiffError("cannot read the picture");
    // A palette picture also has one sample but may hold colours, so the photometric decides too.
    // libtiff has already turned min-is-white values round in the raster.
    const bool grey = samples == 1 && (photometric == PHOTOMETRIC_MINISBLACK || photometric == PHOTOMETRIC_MINISWHITE);
    std::string error = NewImage(width, height, grey ? QImage::Format_Grayscale8 : QImage::Format_RGB888, out);
    if (!error.empty())
        return error;
    for (std::uint32_t y = 0; y < height; ++y) {
        const std::uint32_t* src = raster.data() + static_cast<size_t>(y) * width;
        BYTE* dst = out.scanLine(static_cast<int>(y));
        for (std::uint32_t x = 0; x < width; ++x) {
            // In a grey picture red, green and blue are equal in the raster, so red alone is
            // stored.
            const int a = static_cast<int>(TIFFGetA(src[x]));
            if (grey) {
                *dst++ = OnWhite(static_cast<int>(TIFFGetR(src[x])), a);
            } else {
                *dst++ = OnWhite(static_cast<int>(TIFFGetR(src[x])), a);
                *dst++ = OnWhite(static_cast<int>(TIFFGetG(src[x])), a);
                *dst++ = OnWhite(static_cast<int>(TIFFGetB(src[x])), a);
            }
        }
    }
    return {};
}

} // namespace kvl_picture
