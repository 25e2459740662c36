// JPEG through libjpeg. libjpeg reports errors through error_exit, which
// here jumps back to the setjmp of the calling function; those functions
// keep every object with a destructor outside the jump's reach.
#include <cstdio>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstring>

#include "platform/NonCopyable.h"
#include "platform/PictureCodecs.h"
#include "platform/PictureLimits.h"

namespace kvl_picture {
namespace {

struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void OnJpegError(j_common_ptr info)
{
    auto* error = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, error->message);
    std::longjmp(error->jump, 1);
}

void OnJpegMessage(j_common_ptr, int) {}

void InitError(JpegError& error)
{
    jpeg_std_error(&error.manager);
    error.manager.error_exit = OnJpegError;
    error.manager.emit_message = OnJpegMessage;
    error.message[0] = '\0';
}

std::string JpegErrorText(const JpegError& error)
{
    return std::string("JPEG: ") + error.message;
}

// What a writer and a reader hold: libjpeg's structure, reporting through
// this file's error handling, destroyed once it was created.
template <class Info, void (*Destroy)(Info*)>
class JpegSession : private CNonCopyable {
protected:
    JpegSession()
    {
        InitError(m_error);
        m_info.err = &m_error.manager;
    }
    ~JpegSession()
    {
        if (m_created)
            Destroy(&m_info);
    }

    JpegError m_error;
    Info m_info{};
    bool m_created = false;
};

class JpegWriter : JpegSession<jpeg_compress_struct, jpeg_destroy_compress> {
public:
    // libjpeg leaves the buffer it made to its caller.
    ~JpegWriter() { std::free(m_buffer); }

    std::string Write(const QImage& image, int quality, Bytes& out)
    {
        if (setjmp(m_error.jump))
            return JpegErrorText(m_error);
        jpeg_create_compress(&m_info);
        m_created = true;
        jpeg_mem_dest(&m_info, &m_buffer, &m_size);
        m_info.image_width = static_cast<JDIMENSION>(image.width());
        m_info.image_height = static_cast<JDIMENSION>(image.height());
        const bool grey = image.format() == QImage::Format_Grayscale8;
        m_info.input_components = grey ? 1 : 3;
        m_info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
        jpeg_set_defaults(&m_info);
        jpeg_set_quality(&m_info, std::clamp(quality, 1, 100), TRUE);
        jpeg_start_compress(&m_info, TRUE);
        while (m_info.next_scanline < m_info.image_height) {
            JSAMPROW row = const_cast<JSAMPROW>(image.constScanLine(static_cast<int>(m_info.next_scanline)));
            jpeg_write_scanlines(&m_info, &row, 1);
        }
        jpeg_finish_compress(&m_info);
        out.assign(m_buffer, m_buffer + m_size);
        return {};
    }

private:
    unsigned char* m_buffer = nullptr;
    unsigned long m_size = 0;
};

class JpegReader : JpegSession<jpeg_decompress_struct, jpeg_destroy_decompress> {
public:
    // The header; the output becomes grey, RGB or (Adobe) CMYK.
    std::string ReadHeader(Data data, int& components)
    {
        if (setjmp(m_error.jump))
            return JpegErrorText(m_error);
        jpeg_create_decompress(&m_info);
        m_created = true;
        jpeg_mem_src(&m_info, data.data(), static_cast<unsigned long>(data.size()));
        jpeg_read_header(&m_info, TRUE);
        if (m_info.jpeg_color_space == JCS_GRAYSCALE)
            m_info.out_color_space = JCS_GRAYSCALE;
        else if (m_info.jpeg_color_space == JCS_CMYK || m_info.jpeg_color_space == JCS_YCCK)
            m_info.out_color_space = JCS_CMYK;
        else
            m_info.out_color_space = JCS_RGB;
        components = m_info.out_color_space == JCS_GRAYSCALE ? 1 : m_info.out_color_space == JCS_CMYK ? 4 : 3;
        return {};
    }

    JDIMENSION Width() const { return m_info.image_width; }
    JDIMENSION Height() const { return m_info.image_height; }

    // row: a buffer of width x components bytes; each row decoded goes
    // through put(y, row).
    template <class Put>
    std::string ReadRows(BYTE* row, Put& put)
    {
        if (setjmp(m_error.jump))
            return JpegErrorText(m_error);
        jpeg_start_decompress(&m_info);
        while (m_info.output_scanline < m_info.output_height) {
            JSAMPROW rows[1] = {row};
            const JDIMENSION y = m_info.output_scanline;
            if (jpeg_read_scanlines(&m_info, rows, 1) != 1)
                break;
            put(static_cast<int>(y), row);
        }
        jpeg_finish_decompress(&m_info);
        return {};
    }
};

} // namespace

std::string EncodeJpeg(const QImage& image, int quality, Bytes& out)
{
    out.clear();
    JpegWriter writer;
    return writer.Write(image, quality, out);
}

std::string DecodeJpeg(Data data, QImage& out)
{
    if (data.empty())
        return "JPEG: the file is empty";
    JpegReader reader;
    int components = 0;
    std::string error = reader.ReadHeader(data, components);
    if (!error.empty())
        return error;
    const std::int64_t width64 = reader.Width();
    const std::int64_t height64 = reader.Height();
    if (!PictureSizeAllowed(width64, height64))
        return "JPEG: picture size " + std::to_string(width64) + " x " + std::to_string(height64) + " not allowed";
    // Every 8 x 8 block of the full-resolution component costs the coded
    // data at least one bit (a Huffman code is never shorter); arithmetic
    // coding is held to the same bound.
    const std::uint64_t blocks = static_cast<std::uint64_t>((width64 + 7) / 8) * static_cast<std::uint64_t>((height64 + 7) / 8);
    if (blocks > 8 * static_cast<std::uint64_t>(data.size()))
        return SizeBeyondBytes("JPEG", width64, height64, data.size());
    const bool grey = components == 1;
    error = NewImage(reader.Width(), reader.Height(), grey ? QImage::Format_Grayscale8 : QImage::Format_RGB888, out);
    if (!error.empty())
        return error;
    out.fill(grey ? 255 : 0xFFFFFFFF);
    std::vector<BYTE> row(static_cast<size_t>(reader.Width()) * static_cast<size_t>(components));
    const int width = static_cast<int>(reader.Width());
    auto put = [&](int y, const BYTE* src) {
        BYTE* dst = out.scanLine(y);
        if (components != 4) {
            std::memcpy(dst, src, static_cast<size_t>(width * components));
            return;
        }
        // Adobe writes CMYK inverted: each stored value is 255 - ink.
        for (int x = 0; x < width; ++x, src += 4) {
            dst[3 * x] = static_cast<BYTE>(src[0] * src[3] / 255);
            dst[3 * x + 1] = static_cast<BYTE>(src[1] * src[3] / 255);
            dst[3 * x + 2] = static_cast<BYTE>(src[2] * src[3] / 255);
        }
    };
    error = reader.ReadRows(row.data(), put);
    if (!error.empty()) {
        out = QImage();
        return error;
    }
    return {};
}

} // namespace kvl_picture
