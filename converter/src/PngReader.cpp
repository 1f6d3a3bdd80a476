#include "PngReader.h"

#include "ConvertError.h"
#include "InputFile.h"
#include "PixelMath.h"

#include <cstring>
#include <new>
#include <spng.h>
#include <string>
#include <unistd.h>

namespace nconvert {

namespace {

// Ancillary chunks (text, ICC, EXIF) are ignored, but libspng still buffers them: cap that.
constexpr size_t kMaxChunkBytes = 16u << 20;
constexpr size_t kMaxChunkCache = 64u << 20;

} // namespace

PngReader::PngReader(const InputFile& file, const Limits& limits) {
    m_ctx = spng_ctx_new(limits.ignoreChecksums ? SPNG_CTX_IGNORE_ADLER32 : 0);
    if (!m_ctx) throw std::bad_alloc();
    try {
        m_stream = file.openStream();
    } catch (...) {
        spng_ctx_free(m_ctx);
        throw;
    }
    try {
        if (limits.ignoreChecksums) check(spng_set_crc_action(m_ctx, SPNG_CRC_USE, SPNG_CRC_USE));
        check(spng_set_image_limits(m_ctx, limits.maxDimension, limits.maxDimension));
        check(spng_set_chunk_limits(m_ctx, kMaxChunkBytes, kMaxChunkCache));
        check(spng_set_png_file(m_ctx, m_stream));

        spng_ihdr ihdr{};
        check(spng_get_ihdr(m_ctx, &ihdr));
        m_width = ihdr.width;
        m_height = ihdr.height;
        m_interlaced = ihdr.interlace_method != 0;

        spng_trns trns{};
        const bool hasTrns = spng_get_trns(m_ctx, &trns) == 0;
        const bool hasAlpha = ihdr.color_type == SPNG_COLOR_TYPE_GRAYSCALE_ALPHA ||
                              ihdr.color_type == SPNG_COLOR_TYPE_TRUECOLOR_ALPHA || hasTrns;
        if (ihdr.bit_depth == 16) {
            m_format = SPNG_FMT_RGBA16;
            m_bytesPerPixel = 8;
        } else if (hasAlpha) {
            m_format = SPNG_FMT_RGBA8;
            m_bytesPerPixel = 4;
        } else {
            m_format = SPNG_FMT_RGB8;
            m_bytesPerPixel = 3;
        }
        m_rowBytes = size_t(m_width) * m_bytesPerPixel;

        if (m_interlaced) {
            const uint64_t total = uint64_t(m_rowBytes) * m_height;
            if (total > limits.maxDecodedBytes) throw ConvertError("interlaced PNG too large to decode");
            m_whole.reset(new uint8_t[total]);
        }
        m_row.resize(m_rowBytes);
        check(spng_decode_image(m_ctx, nullptr, 0, m_format, SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE));

        if (m_interlaced) { // Adam7 revisits rows, so gather every pass before handing out rows
            int ret = 0;
            do {
                spng_row_info info{};
                ret = spng_get_row_info(m_ctx, &info);
                if (ret != 0) break;
                ret = spng_decode_row(m_ctx, m_whole.get() + size_t(info.row_num) * m_rowBytes, m_rowBytes);
            } while (ret == 0);
            if (ret != SPNG_EOI) check(ret);
        }
    } catch (...) {
        spng_ctx_free(m_ctx);
        std::fclose(m_stream);
        throw;
    }
}

PngReader::~PngReader() {
    spng_ctx_free(m_ctx);
    std::fclose(m_stream);
}

void PngReader::check(int ret) const {
    if (ret == 0) return;
    if (ret == SPNG_EMEM) throw std::bad_alloc();
    if (ret == SPNG_EUSER_WIDTH || ret == SPNG_EUSER_HEIGHT) throw ConvertError("PNG dimensions too large");
    if (ret == SPNG_EIO || ret == SPNG_EOF) throw ConvertError("truncated PNG");
    throw ConvertError(std::string("corrupt PNG: ") + spng_strerror(ret));
}

void PngReader::decodeRow(uint8_t* out) {
    const int ret = spng_decode_row(m_ctx, out, m_rowBytes);
    // libspng reports the end of the image together with the last row.
    if (ret == SPNG_EOI && m_nextRow + 1 == m_height) return;
    check(ret == SPNG_EOI ? SPNG_EOF : ret);
}

void PngReader::toRgb(const uint8_t* src, uint8_t* rgb) const {
    const uint32_t w = m_width;
    if (m_format == SPNG_FMT_RGB8) {
        std::memcpy(rgb, src, size_t(w) * 3);
    } else if (m_format == SPNG_FMT_RGBA8) {
        for (uint32_t x = 0; x < w; ++x, src += 4, rgb += 3) {
            const uint32_t a = src[3];
            if (a == 255) {
                rgb[0] = src[0], rgb[1] = src[1], rgb[2] = src[2];
            } else {
                rgb[0] = flattenOnWhite8(src[0], a);
                rgb[1] = flattenOnWhite8(src[1], a);
                rgb[2] = flattenOnWhite8(src[2], a);
            }
        }
    } else {
        for (uint32_t x = 0; x < w; ++x, src += 8, rgb += 3) {
            uint16_t s[4];
            std::memcpy(s, src, sizeof s); // host-endian samples
            if (s[3] == 65535) {
                rgb[0] = reduce16(s[0]), rgb[1] = reduce16(s[1]), rgb[2] = reduce16(s[2]);
            } else {
                rgb[0] = flattenOnWhite16(s[0], s[3]);
                rgb[1] = flattenOnWhite16(s[1], s[3]);
                rgb[2] = flattenOnWhite16(s[2], s[3]);
            }
        }
    }
}

void PngReader::toRgba(const uint8_t* src, uint8_t* rgba) const {
    const uint32_t w = m_width;
    if (m_format == SPNG_FMT_RGBA8) {
        std::memcpy(rgba, src, size_t(w) * 4);
    } else {
        for (uint32_t x = 0; x < w; ++x, src += 8, rgba += 4) {
            uint16_t s[4];
            std::memcpy(s, src, sizeof s); // host-endian samples
            for (int i = 0; i < 4; ++i)
                rgba[i] = reduce16(s[i]);
        }
    }
}

void PngReader::readRowsRgba(uint8_t* rgba, uint32_t count) {
    if (m_format == SPNG_FMT_RGB8) return RowSource::readRowsRgba(rgba, count);
    if (count > m_height - m_nextRow) throw ConvertError("read past the last PNG row");
    for (uint32_t i = 0; i < count; ++i, ++m_nextRow, rgba += size_t(m_width) * 4) {
        if (m_interlaced) {
            toRgba(m_whole.get() + size_t(m_nextRow) * m_rowBytes, rgba);
        } else {
            decodeRow(m_row.data());
            toRgba(m_row.data(), rgba);
        }
    }
}

void PngReader::readRows(uint8_t* rgb, uint32_t count) {
    if (count > m_height - m_nextRow) throw ConvertError("read past the last PNG row");
    for (uint32_t i = 0; i < count; ++i, ++m_nextRow, rgb += size_t(m_width) * 3) {
        if (m_interlaced) {
            toRgb(m_whole.get() + size_t(m_nextRow) * m_rowBytes, rgb);
        } else if (m_format == SPNG_FMT_RGB8) {
            decodeRow(rgb); // already the output layout
        } else {
            decodeRow(m_row.data());
            toRgb(m_row.data(), rgb);
        }
    }
}

} // namespace nconvert
