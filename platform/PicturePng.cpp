// PNG through libpng. libpng reports errors by a long jump back to the
// setjmp of the calling function; the functions that set it keep every
// object with a destructor outside the jump's reach.
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <new>

#include "platform/NonCopyable.h"
#include "platform/PictureCodecs.h"
#include "platform/PictureLimits.h"

namespace kvl_picture {
namespace {

struct PngMessages {
    std::string error;
};

// Must not return, as libpng does not expect to go on after an error. Only the first text is kept.
// The temporary string is gone before the jump, which would otherwise skip its destructor.
void OnPngError(png_structp png, png_const_charp message)
{
    auto* messages = static_cast<PngMessages*>(png_get_error_ptr(png));
    if (messages->error.empty())
        messages->error = std::string("PNG: ") + message;
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

struct PngOutput {
    Bytes* bytes;
};

void WritePngData(png_structp png, png_bytep data, png_size_t length)
{
    auto* output = static_cast<PngOutput*>(png_get_io_ptr(png));
    // The failure is only noted in the handler and reported after it, because png_error jumps away
    // and must not leave a catch block that way. Nor may the exception itself pass through
    // libpng's C code.
    bool grown = true;
    try {
        output->bytes->insert(output->bytes->end(), data, data + length);
    } catch (const std::bad_alloc&) {
        grown = false;
    }
    if (!grown)
        png_error(png, "out of memory");
}

// There is nothing to flush, but the function is needed: given null, libpng would use its own
// flush, which takes the output pointer for a FILE.
void FlushPngData(png_structp) {}

struct PngInput {
    Data data;
    size_t pos = 0;
};

void ReadPngData(png_structp png, png_bytep out, png_size_t length)
{
    auto* input = static_cast<PngInput*>(png_get_io_ptr(png));
    // Comparing with what is left, rather than adding length to pos, cannot overflow, since pos
    // never passes the end.
    if (length > input->data.size() - input->pos)
        png_error(png, "the file ends early");
    std::memcpy(out, input->data.data() + input->pos, length);
    input->pos += length;
}

// What a writer and a reader hold: libpng's structures, made to report
// through this file's handlers, and the first error's text.
class PngSession : private CNonCopyable {
protected:
    using CreateStruct = png_structp (*)(png_const_charp, png_voidp, png_error_ptr, png_error_ptr);
    // libpng keeps the address of m_messages, so that member is declared before m_png and the
    // object must not be copied.
    explicit PngSession(CreateStruct create)
        : m_png(create(PNG_LIBPNG_VER_STRING, &m_messages, OnPngError, OnPngWarning))
    {
        if (m_png != nullptr)
            m_info = png_create_info_struct(m_png);
    }
    // Frees nothing itself: writing and reading structures need different destroy calls, so each
    // derived class makes its own.
    ~PngSession() = default;
    bool Made() const { return m_png != nullptr && m_info != nullptr; }

    PngMessages m_messages;
    png_structp m_png;
    png_infop m_info = nullptr;
};

class PngWriter : PngSession {
public:
    PngWriter() : PngSession(png_create_write_struct) {}
    ~PngWriter() { png_destroy_write_struct(&m_png, &m_info); }

    // rows: one pointer per image row, made before the jump can happen.
    std::string Write(const QImage& image, std::vector<png_bytep>& rows, Bytes& out)
    {
        if (!Made())
            return "PNG: out of memory";
        // libpng holds a pointer to this until the write ends, so it has to live in this frame.
        PngOutput output{&out};
        if (setjmp(png_jmpbuf(m_png)))
            return m_messages.error;
        png_set_write_fn(m_png, &output, WritePngData, FlushPngData);
        const int colourType =
            image.format() == QImage::Format_Grayscale8 ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_RGB;
        png_set_IHDR(m_png, m_info, static_cast<png_uint_32>(image.width()),
                     static_cast<png_uint_32>(image.height()), 8, colourType, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(m_png, m_info);
        png_write_image(m_png, rows.data());
        png_write_end(m_png, m_info);
        return {};
    }
};

class PngReader : PngSession {
public:
    PngReader() : PngSession(png_create_read_struct) {}
    ~PngReader() { png_destroy_read_struct(&m_png, &m_info, nullptr); }

    // Reads the header and sets the transformations to 8-bit grey, grey with
    // alpha, RGB or RGBA; width, height and channels of the rows to come.
    std::string ReadHeader(PngInput& input, png_uint_32& width, png_uint_32& height, int& channels)
    {
        if (!Made())
            return "PNG: out of memory";
        if (setjmp(png_jmpbuf(m_png)))
            return m_messages.error;
        png_set_read_fn(m_png, &input, ReadPngData);
        png_read_info(m_png, m_info);
        width = png_get_image_width(m_png, m_info);
        height = png_get_image_height(m_png, m_info);
        // Expanding turns palettes into RGB, grey below 8 bits into 8, and transparency entries
        // into an alpha channel.
        png_set_expand(m_png);
        png_set_strip_16(m_png);
        png_set_interlace_handling(m_png);
        // Without this call the channel count below would still describe the file and not the
        // transformed rows: a palette picture would give 1 instead of 3 or 4.
        png_read_update_info(m_png, m_info);
        channels = png_get_channels(m_png, m_info);
        // An error raised here goes through the setjmp above like libpng's own. The rows are later
        // sized and read by this channel count.
        if (png_get_bit_depth(m_png, m_info) != 8 || channels < 1 || channels > 4)
            png_error(m_png, "unexpected sample layout");
        return {};
    }

    std::string ReadRows(std::vector<png_bytep>& rows)
    {
        // The jump target is set anew, because the one from ReadHeader belongs to a call that has
        // returned.
        if (setjmp(png_jmpbuf(m_png)))
            return m_messages.error;
        png_read_image(m_png, rows.data());
        // Reads on to the end of the file, so an error after the pixels also fails the picture.
        png_read_end(m_png, nullptr);
        return {};
    }
};

} // namespace

std::string EncodePng(const QImage& image, Bytes& out)
{
    out.clear();
    std::vector<png_bytep> rows(static_cast<size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y)
        rows[static_cast<size_t>(y)] = const_cast<png_bytep>(image.constScanLine(y));
    PngWriter writer;
    return writer.Write(image, rows, out);
}

std::string DecodePng(Data data, QImage& out)
{
    // The reader keeps a pointer to input from ReadHeader on and continues at its pos in ReadRows,
    // so input must outlast both calls.
    PngInput input{data};
    PngReader reader;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int channels = 0;
    std::string error = reader.ReadHeader(input, width, height, channels);
    if (!error.empty())
        return error;
    // Deflate packs at most about 1032 bytes into one, which bounds what a
    // file of this length can truly hold.
    const std::uint64_t rowBytes = std::uint64_t{width} * static_cast<std::uint64_t>(channels);
    // The extra byte per row is PNG's filter byte. At 1000 x 1000 in RGB that makes 3001000 bytes,
    // so at least 2729 bytes of file are asked for. The size limit is tested first, which keeps
    // the product from overflowing.
    if (!PictureSizeAllowed(width, height) || (rowBytes + 1) * height > 1100 * std::uint64_t{data.size()})
        return "PNG: picture size " + std::to_string(width) + " x " + std::to_string(height) + " not allowed";
    std::vector<BYTE> pixels;
    std::vector<png_bytep> rows;
    try {
        // libpng may go over the rows several times for an interlaced picture, so all of them are
        // held at once.
        pixels.resize(static_cast<size_t>(rowBytes * height));
        rows.resize(height);
    } catch (const std::bad_alloc&) {
        return "PNG: not enough memory for the picture";
    }
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = pixels.data() + rowBytes * y;
    error = reader.ReadRows(rows);
    if (!error.empty())
        return error;

    // One or two channels are grey without or with alpha, three or four are RGB without or with
    // it. From here on out is replaced; earlier failures leave it untouched.
    const bool grey = channels <= 2;
    error = NewImage(width, height, grey ? QImage::Format_Grayscale8 : QImage::Format_RGB888, out);
    if (!error.empty())
        return error;
    const bool alpha = channels == 2 || channels == 4;
    const int colours = grey ? 1 : 3;
    for (png_uint_32 y = 0; y < height; ++y) {
        const BYTE* src = rows[y];
        // Fetched for each row, as QImage pads rows to four bytes: five RGB pixels fill 15 of 16.
        BYTE* dst = out.scanLine(static_cast<int>(y));
        for (png_uint_32 x = 0; x < width; ++x, src += channels) {
            // Alpha follows the colours, at index 1 for grey and 3 for RGB. Black at alpha 128
            // comes out as (255 * 127 + 127) / 255 = 127.
            const int a = alpha ? src[colours] : 255;
            for (int c = 0; c < colours; ++c)
                *dst++ = OnWhite(src[c], a);
        }
    }
    return {};
}

} // namespace kvl_picture
