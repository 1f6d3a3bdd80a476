#include "PngReader.h"

#include "ColourTransform.h"
#include "ConvertError.h"
#include "InputFile.h"
#include "PixelRows.h"

#include <csetjmp>
#include <cstring>
#include <new>
#include <png.h>
#include <string>

namespace nconvert {

namespace {

// Ancillary chunks (text, ICC, EXIF) are not used for the pixels, but libpng may buffer them: cap that.
constexpr size_t kMaxChunkBytes = 16u << 20;
constexpr uint32_t kMaxChunkCache = 1000;

// libpng reports errors by longjmp; every libpng call below runs inside a setjmp frame that holds
// no C++ objects, so nothing with a destructor is skipped.
void onError(png_structp png, png_const_charp message) {
    auto* messages = static_cast<PngReader::Messages*>(png_get_error_ptr(png));
    std::snprintf(messages->error, sizeof messages->error, "%s", message);
    png_longjmp(png, 1);
}

// libpng drops a damaged or mismatched iCCP chunk with a warning: keep the first one.
void onWarning(png_structp png, png_const_charp message) {
    auto* messages = static_cast<PngReader::Messages*>(png_get_error_ptr(png));
    if (messages->iccWarning[0] == '\0' && std::strncmp(message, "iCCP", 4) == 0)
        std::snprintf(messages->iccWarning, sizeof messages->iccWarning, "%s", message);
}

// Returns false when libpng reported an error (its text is in the error buffer).
bool readHeader(png_structp png, png_infop info, FILE* stream, const Limits& limits, size_t& rowBytes,
                size_t& bytesPerPixel, int& passes, bool& interlaced, bool& grey) {
    if (setjmp(png_jmpbuf(png))) return false;
    if (limits.ignoreChecksums) png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
#ifdef PNG_IGNORE_ADLER32
    // Every chunk's CRC-32 already guards the compressed bytes; the zlib stream's Adler-32 over the
    // inflated rows would check them a second time, at a tenth of a screenshot's decoding time.
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    png_set_user_limits(png, limits.maxDimension, limits.maxDimension);
    png_set_chunk_malloc_max(png, kMaxChunkBytes);
    png_set_chunk_cache_max(png, kMaxChunkCache);
    png_init_io(png, stream);
    // cICP (a colour description by ITU-T H.273 codes, as HEIF's nclx) is newer than libpng's chunk list.
    static const png_byte kCicp[5] = {'c', 'I', 'C', 'P', '\0'};
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_ALWAYS, kCicp, 1);
    png_read_info(png, info);

    const int colorType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    const bool hasTrns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    grey = !(colorType & PNG_COLOR_MASK_COLOR);

    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (hasTrns) png_set_tRNS_to_alpha(png);
    if (!(colorType & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
    const bool hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) || hasTrns;
    if (bitDepth == 16) {
        if (!hasAlpha) png_set_add_alpha(png, 0xffff, PNG_FILLER_AFTER);
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
        png_set_swap(png); // host-endian samples
#endif
        bytesPerPixel = 8;
    } else {
        bytesPerPixel = hasAlpha ? 4 : 3;
    }
    passes = interlaced ? png_set_interlace_handling(png) : 1;
    png_read_update_info(png, info);
    rowBytes = png_get_rowbytes(png, info);
    return true;
}

bool readRow(png_structp png, uint8_t* out) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_row(png, out, nullptr);
    return true;
}

// Adam7 revisits rows: each pass merges its pixels into the rows gathered so far.
bool readPasses(png_structp png, uint8_t* whole, size_t rowBytes, uint32_t height, int passes) {
    if (setjmp(png_jmpbuf(png))) return false;
    for (int pass = 0; pass < passes; ++pass)
        for (uint32_t y = 0; y < height; ++y)
            png_read_row(png, whole + size_t(y) * rowBytes, nullptr);
    return true;
}

} // namespace

PngReader::PngReader(const InputFile& file, const Limits& limits) {
    m_png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &m_messages, onError, onWarning);
    if (!m_png) throw std::bad_alloc();
    m_info = png_create_info_struct(m_png);
    if (!m_info) {
        release();
        throw std::bad_alloc();
    }
    try {
        m_stream = file.openStream();
        int passes = 1;
        bool grey = false;
        if (!readHeader(m_png, m_info, m_stream, limits, m_rowBytes, m_bytesPerPixel, passes, m_interlaced,
                        grey))
            fail();
        m_width = png_get_image_width(m_png, m_info);
        m_height = png_get_image_height(m_png, m_info);
        if (m_rowBytes != size_t(m_width) * m_bytesPerPixel)
            throw ConvertError("corrupt PNG: unexpected row layout");

        setUpColour(file.name(), grey);

        if (m_interlaced) {
            const uint64_t total = uint64_t(m_rowBytes) * m_height;
            if (total > limits.maxDecodedBytes) throw ConvertError("interlaced PNG too large to decode");
            m_whole.reset(new uint8_t[total]);
            if (!readPasses(m_png, m_whole.get(), m_rowBytes, m_height, passes)) fail();
        }
        m_row.resize(m_rowBytes);
    } catch (...) {
        release();
        throw;
    }
}

PngReader::~PngReader() {
    release();
}

void PngReader::release() {
    png_destroy_read_struct(&m_png, m_info ? &m_info : nullptr, nullptr);
    if (m_stream) std::fclose(m_stream);
    m_stream = nullptr;
}

// The colour chunks in the order PNG gives them precedence: cICP, an ICC profile, then the sRGB
// chunk (no change needed), then gAMA with cHRM. Untagged pictures never reach Little CMS.
void PngReader::setUpColour(const std::string& fileName, bool grey) {
    const auto layout = this->layout();
    png_unknown_chunkp chunks = nullptr;
    const int count = png_get_unknown_chunks(m_png, m_info, &chunks);
    for (int i = 0; i < count; ++i)
        if (std::memcmp(chunks[i].name, "cICP", 4) == 0 && chunks[i].size == 4) {
            m_colour = ColourTransform::fromNclx(chunks[i].data[0], chunks[i].data[1], layout, fileName);
            return;
        }
    if (png_get_valid(m_png, m_info, PNG_INFO_iCCP)) {
        png_charp name = nullptr;
        int compression = 0;
        png_bytep profile = nullptr;
        png_uint_32 size = 0;
        if (png_get_iCCP(m_png, m_info, &name, &compression, &profile, &size))
            m_colour = ColourTransform::fromIcc(profile, size, layout, grey, fileName);
        return;
    }
    if (m_messages.iccWarning[0]) { // a profile was there, but libpng found it damaged or unusable
        ColourTransform::warnIgnored(fileName, m_messages.iccWarning);
        return;
    }
    if (png_get_valid(m_png, m_info, PNG_INFO_sRGB)) return;
    png_fixed_point gamma = 0;
    if (!png_get_gAMA_fixed(m_png, m_info, &gamma)) return;
    png_fixed_point c[8] = {};
    const bool hasChrm =
        png_get_cHRM_fixed(m_png, m_info, &c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &c[7]) != 0;
    const ColourTransform::Chromaticities primaries{c[0] / 1e5, c[1] / 1e5, c[2] / 1e5, c[3] / 1e5,
                                                    c[4] / 1e5, c[5] / 1e5, c[6] / 1e5, c[7] / 1e5};
    m_colour = ColourTransform::fromGamma(gamma / 1e5, hasChrm ? &primaries : nullptr, layout, fileName);
}

void PngReader::fail() const {
    const std::string message(m_messages.error);
    if (message.find("Read Error") != std::string::npos ||
        message.find("Not enough image data") != std::string::npos)
        throw ConvertError("truncated PNG");
    if (message.find("exceeds user limit") != std::string::npos)
        throw ConvertError("PNG dimensions too large");
    if (message.find("Out of Memory") != std::string::npos ||
        message.find("out of memory") != std::string::npos)
        throw std::bad_alloc();
    throw ConvertError("corrupt PNG: " + (message.empty() ? std::string("unknown error") : message));
}

void PngReader::decodeRow(uint8_t* out) {
    if (!readRow(m_png, out)) fail();
}

ColourTransform::Layout PngReader::layout() const {
    return m_bytesPerPixel == 3   ? ColourTransform::Layout::Rgb8
           : m_bytesPerPixel == 4 ? ColourTransform::Layout::Rgba8
                                  : ColourTransform::Layout::Rgba16;
}

void PngReader::toRgb(const uint8_t* src, uint8_t* rgb) const {
    PixelRows::toRgb(src, layout(), m_width, rgb);
}

void PngReader::toRgba(const uint8_t* src, uint8_t* rgba) const {
    PixelRows::toRgba(src, layout(), m_width, rgba);
}

void PngReader::readRowsRgba(uint8_t* rgba, uint32_t count) {
    if (m_bytesPerPixel == 3) return RowSource::readRowsRgba(rgba, count);
    if (count > m_height - m_nextRow) throw ConvertError("read past the last PNG row");
    for (uint32_t i = 0; i < count; ++i, ++m_nextRow, rgba += size_t(m_width) * 4) {
        uint8_t* row = m_row.data();
        if (m_interlaced)
            row = m_whole.get() + size_t(m_nextRow) * m_rowBytes; // each row is read once
        else
            decodeRow(row);
        if (m_colour) m_colour->apply(row, m_width); // colour first; the alpha is kept as it is
        toRgba(row, rgba);
    }
}

void PngReader::readRows(uint8_t* rgb, uint32_t count) {
    if (count > m_height - m_nextRow) throw ConvertError("read past the last PNG row");
    for (uint32_t i = 0; i < count; ++i, ++m_nextRow, rgb += size_t(m_width) * 3) {
        if (m_interlaced) {
            uint8_t* row = m_whole.get() + size_t(m_nextRow) * m_rowBytes; // each row is read once
            if (m_colour) m_colour->apply(row, m_width);
            toRgb(row, rgb);
        } else if (m_bytesPerPixel == 3) {
            decodeRow(rgb); // already the output layout
            if (m_colour) m_colour->apply(rgb, m_width);
        } else {
            decodeRow(m_row.data());
            if (m_colour) m_colour->apply(m_row.data(), m_width); // colour first, then flatten
            toRgb(m_row.data(), rgb);
        }
    }
}

} // namespace nconvert
