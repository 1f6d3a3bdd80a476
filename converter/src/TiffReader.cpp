/*
 * Reads the first page of a TIFF through libtiff, which is loaded at run time, with libtiff
 * pulling the file's bytes through callbacks that read the InputFile at a cursor. Grey, RGB and
 * palette pages with unsigned or IEEE samples are read exactly: RowReader gathers each row's
 * samples and storeRow turns them into 8-bit RGB(A) or 16-bit RGBA stored rows. Any page
 * readStrips declines goes through libtiff's RGBA interface instead, and its premultiplied pixels
 * are made straight in place. The page's orientation and any suitable ICC profile are then handed
 * to finish. libtiff's errors land in g_error, and fail turns them into a ConvertError.
 */
#include "TiffReader.h"

#include "ConvertError.h"
#include "InputFile.h"
#include "PixelMath.h"
#include "SharedLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <tiffio.h>
#include <vector>

namespace nconvert {

namespace {

// The libtiff entry points used; their types come from tiffio.h.
struct LibTiff {
    // Every pointer stays null until libTiff() fills them all in one pass; callers only see the
    // struct once every lookup has succeeded.
    decltype(&TIFFClientOpen) clientOpen = nullptr;
    decltype(&TIFFClose) close = nullptr;
    decltype(&TIFFGetField) getField = nullptr;
    decltype(&TIFFGetFieldDefaulted) getFieldDefaulted = nullptr;
    decltype(&TIFFIsTiled) isTiled = nullptr;
    decltype(&TIFFScanlineSize) scanlineSize = nullptr;
    decltype(&TIFFReadScanline) readScanline = nullptr;
    decltype(&TIFFComputeTile) computeTile = nullptr;
    decltype(&TIFFTileSize) tileSize = nullptr;
    decltype(&TIFFReadEncodedTile) readEncodedTile = nullptr;
    decltype(&TIFFComputeStrip) computeStrip = nullptr;
    decltype(&TIFFStripSize) stripSize = nullptr;
    decltype(&TIFFReadEncodedStrip) readEncodedStrip = nullptr;
    decltype(&TIFFRGBAImageOK) rgbaOk = nullptr;
    decltype(&TIFFRGBAImageBegin) rgbaBegin = nullptr;
    decltype(&TIFFRGBAImageGet) rgbaGet = nullptr;
    decltype(&TIFFRGBAImageEnd) rgbaEnd = nullptr;
    decltype(&TIFFSetErrorHandler) setErrorHandler = nullptr;
    decltype(&TIFFSetWarningHandler) setWarningHandler = nullptr;
    decltype(&TIFFLastDirectory) lastDirectory = nullptr;
};

// libtiff's last error, for the one-line reason; its warnings are not shown.
char g_error[200];

// vsnprintf truncates to fit the buffer, and each error overwrites the one before, so only the
// latest is kept; fail() prefers it to its own fallback.
void onError(const char*, const char* format, va_list args) {
    std::vsnprintf(g_error, sizeof g_error, format, args);
}
// Installing an empty handler replaces libtiff's default one, which would print warnings to
// stderr.
void onWarning(const char*, const char*, va_list) {}

// `loaded` is set only after every lookup and both handlers, so a throw leaves it false and the
// next call tries again. In the static build SharedLibrary::open throws Needed before anything is
// written; after doWithout it returns null and the ConvertError below is thrown.
const LibTiff& libTiff() {
    static LibTiff api;
    static bool loaded = false;
    if (loaded) return api;
    void* lib = SharedLibrary::open("libtiff.so.6");
    if (!lib) throw ConvertError("TIFF support needs libtiff (libtiff.so.6 not installed)");
    using L = SharedLibrary;
    if (!(L::lookUp(lib, "TIFFClientOpen", api.clientOpen) && L::lookUp(lib, "TIFFClose", api.close) &&
          L::lookUp(lib, "TIFFGetField", api.getField) &&
          L::lookUp(lib, "TIFFGetFieldDefaulted", api.getFieldDefaulted) &&
          L::lookUp(lib, "TIFFIsTiled", api.isTiled) &&
          L::lookUp(lib, "TIFFScanlineSize", api.scanlineSize) &&
          L::lookUp(lib, "TIFFComputeTile", api.computeTile) &&
          L::lookUp(lib, "TIFFTileSize", api.tileSize) &&
          L::lookUp(lib, "TIFFReadEncodedTile", api.readEncodedTile) &&
          L::lookUp(lib, "TIFFComputeStrip", api.computeStrip) &&
          L::lookUp(lib, "TIFFStripSize", api.stripSize) &&
          L::lookUp(lib, "TIFFReadEncodedStrip", api.readEncodedStrip) &&
          L::lookUp(lib, "TIFFReadScanline", api.readScanline) &&
          L::lookUp(lib, "TIFFRGBAImageOK", api.rgbaOk) &&
          L::lookUp(lib, "TIFFRGBAImageBegin", api.rgbaBegin) &&
          L::lookUp(lib, "TIFFRGBAImageGet", api.rgbaGet) &&
          L::lookUp(lib, "TIFFRGBAImageEnd", api.rgbaEnd) &&
          L::lookUp(lib, "TIFFSetErrorHandler", api.setErrorHandler) &&
          L::lookUp(lib, "TIFFSetWarningHandler", api.setWarningHandler) &&
          L::lookUp(lib, "TIFFLastDirectory", api.lastDirectory)))
        throw ConvertError("TIFF support needs libtiff (libtiff.so.6 is unusable)");
    // Set before any TIFF is opened, so every later libtiff error is recorded in g_error.
    api.setErrorHandler(onError);
    api.setWarningHandler(onWarning);
    loaded = true;
    return api;
}

// The cursor advances by what readAt actually returned, so a short count near the end of the file
// is passed back to libtiff as is.
tmsize_t readProc(thandle_t handle, void* out, tmsize_t length) {
    auto* c = static_cast<TiffReader::Cursor*>(handle);
    if (length < 0) return -1;
    const size_t got = c->file->readAt(out, size_t(length), c->offset);
    c->offset += got;
    return tmsize_t(got);
}
// The file is opened read-only ("r"), so any write attempt is refused.
tmsize_t writeProc(thandle_t, void*, tmsize_t) {
    return -1;
}
// The addition is unsigned, so a backward relative seek, given as a wrapped toff_t, still lands
// right: offset 100 with SEEK_CUR and -10 wraps round to 90.
toff_t seekProc(thandle_t handle, toff_t offset, int whence) {
    auto* c = static_cast<TiffReader::Cursor*>(handle);
    const uint64_t base = whence == SEEK_CUR ? c->offset : whence == SEEK_END ? c->file->size() : 0;
    c->offset = base + offset;
    return c->offset;
}
// The cursor points at the caller's InputFile, which outlives the TIFF handle; nothing is released
// here.
int closeProc(thandle_t) {
    return 0;
}
toff_t sizeProc(thandle_t handle) {
    return static_cast<TiffReader::Cursor*>(handle)->file->size();
}
// Reports no mapping, in keeping with the "m" open mode.
int mapProc(thandle_t, void**, toff_t*) {
    return 0;
}
void unmapProc(thandle_t, void*, toff_t) {}

// The sample layout of a page that is read row by row with exact samples.
struct Samples {
    uint16_t bits = 0, perPixel = 0, photometric = 0;
    // -1 means the page has no alpha; otherwise it is the offset of the alpha sample within a
    // pixel's samples.
    int alpha = -1; // index of the alpha sample
    bool premultiplied = false;
    const uint16_t* map[3] = {}; // palette: red, green, blue
    bool map8 = false;           // old writers store 8-bit values in the 16-bit colour map
    bool floating = false;       // IEEE samples of 16, 32 or 64 bits, read onto 0..65535
};

// An IEEE half-precision value as a float.
float fromHalf(uint16_t h) {
    // Example: 0x3C00 has exponent 15 and mantissa 0, giving 1024 * 2^(15-25) = 1.0; exponent 0 is
    // subnormal, mantissa * 2^-24.
    const uint32_t sign = uint32_t(h & 0x8000) << 16, exponent = (h >> 10) & 31, mantissa = h & 1023;
    if (exponent == 31) return mantissa ? NAN : sign ? -INFINITY : INFINITY;
    const float magnitude = exponent == 0 ? std::ldexp(float(mantissa), -24)
                                          : std::ldexp(float(mantissa | 1024), int(exponent) - 25);
    return sign ? -magnitude : magnitude;
}

// A floating-point sample, whose range is 0 to 1, clamped to it onto 0..65535; NaN is 0.
uint32_t floatSampleAt(const uint8_t* row, size_t i, int bits) {
    // Any width other than 16 or 32 is read as a double; readStrips admits only 16, 32 and 64.
    // Examples: 0.5 gives lround(32767.5) = 32768, 1.5 and +infinity clamp to 65535, and negatives
    // and NaN fail `v > 0` and give 0.
    double v;
    if (bits == 16) {
        uint16_t h;
        std::memcpy(&h, row + i * 2, 2);
        v = fromHalf(h);
    } else if (bits == 32) {
        float f;
        std::memcpy(&f, row + i * 4, 4);
        v = f;
    } else {
        std::memcpy(&v, row + i * 8, 8);
    }
    return v > 0 ? uint32_t(std::lround(std::min(v, 1.0) * 65535.0)) : 0;
}

// Samples under 8 bits are packed from the most significant bit. Example, 2 bits and i = 5: bit
// 10, so byte 1 shifted right by 8-2-2 = 4, masked with 3.
uint32_t sampleAt(const uint8_t* row, size_t i, int bits) {
    if (bits == 16) {
        uint16_t v;
        std::memcpy(&v, row + i * 2, 2); // libtiff hands out host-endian samples
        return v;
    }
    if (bits == 8) return row[i];
    const size_t bit = i * size_t(bits);
    return uint32_t(row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
}

// Straight alpha from premultiplied samples, on a scale whose maximum is `top`.
uint32_t unpremultiply(uint32_t c, uint32_t a, uint32_t top) {
    // Rounds to nearest with a/2 and clamps, since a colour above its alpha would overflow the
    // scale. Example: c = 64, a = 128, top = 255 gives (16320 + 64) / 128 = 128.
    return a == 0 ? 0 : std::min<uint32_t>(top, uint32_t((uint64_t(c) * top + a / 2) / a));
}

// One row of samples into the stored layout: 8-bit RGB(A), or 16-bit RGBA.
void storeRow(const Samples& s, const uint8_t* in, uint32_t width, bool wide, uint8_t* out) {
    // Floating samples are already on 0..65535 after floatSampleAt; integer samples use their own
    // maximum, such as 15 for 4 bits.
    const uint32_t top = s.floating ? 65535 : (1u << s.bits) - 1;
    auto sample = [&](const uint8_t* row, size_t i, int bits) {
        return s.floating ? floatSampleAt(row, i, bits) : sampleAt(row, i, bits);
    };
    const bool grey = s.photometric == PHOTOMETRIC_MINISBLACK || s.photometric == PHOTOMETRIC_MINISWHITE;
    // Wide pixels are four host-order uint16 values; palette pages never set alpha, so their three
    // bytes match outBytes.
    const size_t outBytes = wide ? 8 : s.alpha >= 0 ? 4 : 3;
    for (uint32_t x = 0; x < width; ++x, out += outBytes) {
        const size_t i = size_t(x) * s.perPixel;
        uint32_t c[4] = {0, 0, 0, top};
        // The index is always read as a packed integer, even on pages marked floating. An 8-bit
        // map is used as is; otherwise each 16-bit entry goes through reduce16.
        if (s.photometric == PHOTOMETRIC_PALETTE) {
            const uint32_t index = sampleAt(in, i, s.bits);
            for (int k = 0; k < 3; ++k)
                c[k] = s.map8 ? s.map[k][index] : reduce16(s.map[k][index]);
            out[0] = uint8_t(c[0]), out[1] = uint8_t(c[1]), out[2] = uint8_t(c[2]);
            continue;
        }
        // A grey page reads sample 0 three times, so all three channels are equal.
        for (int k = 0; k < 3; ++k)
            c[k] = sample(in, i + (grey ? 0 : size_t(k)), s.bits);
        // Example, 1 bit: 0 becomes top - 0 = 1, which the scaling below turns into 255.
        if (s.photometric == PHOTOMETRIC_MINISWHITE) c[0] = c[1] = c[2] = top - c[0];
        if (s.alpha >= 0) c[3] = sample(in, i + size_t(s.alpha), s.bits);
        // Undone on the sample's own scale, before any spreading to 8 bits.
        if (s.premultiplied)
            for (int k = 0; k < 3; ++k)
                c[k] = unpremultiply(c[k], c[3], top);
        if (wide) {
            const uint16_t v[4] = {uint16_t(c[0]), uint16_t(c[1]), uint16_t(c[2]), uint16_t(c[3])};
            std::memcpy(out, v, sizeof v);
        } else {
            // Example, 2 bits: c = 2 gives 2 * 255 / 3 = 170. When outBytes is 4 the alpha is
            // spread the same way.
            for (size_t k = 0; k < outBytes; ++k) // 1 to 8 bits: spread over 0..255
                out[k] = uint8_t(s.bits == 8 ? c[k] : c[k] * 255u / top);
        }
    }
}

// The rows of a page as contiguous samples, whichever way it stores them: in strips, in tiles, or
// one plane a sample. Tiles and planes are read a band at a time (a row of tiles, or the strip of
// every plane), since a compressed plane cannot be read row by row across planes; they need samples
// of whole bytes. Rows are asked for top to bottom.
class RowReader {
public:
    // m_sampleBytes is 0 for samples under 8 bits, which setUp refuses for tiles and planes.
    // isTiled is asked once, here.
    RowReader(TIFF* tif, uint32_t width, uint32_t height, uint16_t perPixel, uint16_t bits, bool separate)
        : m_tif(tif), m_width(width), m_height(height), m_perPixel(perPixel), m_sampleBytes(bits / 8u),
          m_separate(separate), m_tiled(libTiff().isTiled(tif) != 0) {}

    // The bytes of one row; -1 when the page's layout is not one this reader takes.
    tmsize_t setUp(const Limits& limits) {
        const LibTiff& t = libTiff();
        // Contiguous strips are read a scanline at a time straight from libtiff, with no band
        // buffer.
        if (!m_tiled && !m_separate) return t.scanlineSize(m_tif);
        if (m_sampleBytes == 0 || (m_tiled && m_separate)) return -1;
        // In strips, a piece spans the whole width; an absent RowsPerStrip defaults to the whole
        // picture, clamped here to its height.
        uint32_t across = m_width, down = 0;
        if (m_tiled) {
            t.getField(m_tif, TIFFTAG_TILEWIDTH, &across);
            t.getField(m_tif, TIFFTAG_TILELENGTH, &down);
        } else {
            t.getFieldDefaulted(m_tif, TIFFTAG_ROWSPERSTRIP, &down);
            down = std::min(down, m_height);
        }
        // A piece far beyond the picture is a lie about it: no buffer is made for it.
        const auto sane = [](uint32_t piece, uint32_t side) {
            // Allows up to the side plus 15 or 1024, whichever is larger. Example: width 100
            // accepts 256-wide tiles but not 2048-wide ones.
            return piece > 0 && piece <= std::max(side + 15, 1024u);
        };
        const uint64_t pieceBytes = uint64_t(m_tiled ? t.tileSize(m_tif) : t.stripSize(m_tif));
        // A tile holds every sample of its pixels, while a separate-plane strip holds one plane,
        // hence the one sample a pixel. A piece smaller than its geometry, or larger than the
        // decode limit, is refused.
        const uint64_t needed =
            uint64_t(across) * down * (m_tiled ? m_perPixel * m_sampleBytes : m_sampleBytes);
        if (!sane(across, m_width) || !sane(down, m_height) || pieceBytes < needed ||
            pieceBytes > limits.maxDecodedBytes)
            return -1;
        m_across = across;
        m_down = down;
        const size_t rowBytes = size_t(m_width) * m_perPixel * m_sampleBytes;
        m_piece.resize(size_t(pieceBytes));
        m_band.resize(rowBytes * down);
        return tmsize_t(rowBytes);
    }

    // A band is loaded only when y enters a new one; m_bandTop starts at UINT32_MAX, which no band
    // top reaches, so the first call always loads. Example: m_down 16 and y 37 give top 32, and
    // row 5 of the band is copied.
    bool read(uint32_t y, uint8_t* row) {
        if (!m_tiled && !m_separate) return libTiff().readScanline(m_tif, row, y, 0) >= 0;
        const size_t rowBytes = size_t(m_width) * m_perPixel * m_sampleBytes;
        const uint32_t top = y - y % m_down;
        if (top != m_bandTop && !(m_tiled ? readTiles(top) : readPlanes(top))) return false;
        m_bandTop = top;
        std::memcpy(row, m_band.data() + size_t(y - top) * rowBytes, rowBytes);
        return true;
    }

private:
    // Tiles on the right and bottom edges overhang the picture: only the columns inside the width
    // and the rows above the bottom are copied, with a stride of the full tile width in the piece.
    bool readTiles(uint32_t top) {
        const LibTiff& t = libTiff();
        const size_t pixelBytes = size_t(m_perPixel) * m_sampleBytes;
        const uint32_t rows = std::min(m_down, m_height - top);
        for (uint32_t left = 0; left < m_width; left += m_across) {
            const uint32_t tile = t.computeTile(m_tif, left, top, 0, 0);
            if (t.readEncodedTile(m_tif, tile, m_piece.data(), tmsize_t(m_piece.size())) < 0) return false;
            const size_t bytes = size_t(std::min(m_across, m_width - left)) * pixelBytes;
            for (uint32_t r = 0; r < rows; ++r)
                std::memcpy(m_band.data() + (size_t(r) * m_width + left) * pixelBytes,
                            m_piece.data() + size_t(r) * m_across * pixelBytes, bytes);
        }
        return true;
    }

    // One strip per plane at this band's top; sample p of every pixel is scattered to offset p *
    // m_sampleBytes, interleaving the planes.
    bool readPlanes(uint32_t top) {
        const LibTiff& t = libTiff();
        const size_t pixelBytes = size_t(m_perPixel) * m_sampleBytes;
        const size_t samples = size_t(std::min(m_down, m_height - top)) * m_width;
        for (uint16_t p = 0; p < m_perPixel; ++p) {
            const uint32_t strip = t.computeStrip(m_tif, top, p);
            if (t.readEncodedStrip(m_tif, strip, m_piece.data(), tmsize_t(m_piece.size())) < 0) return false;
            for (size_t i = 0; i < samples; ++i)
                std::memcpy(m_band.data() + i * pixelBytes + p * m_sampleBytes,
                            m_piece.data() + i * m_sampleBytes, m_sampleBytes);
        }
        return true;
    }

    TIFF* m_tif;
    uint32_t m_width, m_height;
    uint16_t m_perPixel;
    uint32_t m_sampleBytes;
    bool m_separate, m_tiled;
    uint32_t m_across = 0, m_down = 1, m_bandTop = UINT32_MAX; // a piece's size; the band in hand
    std::vector<uint8_t> m_piece, m_band;
};

} // namespace

// m_cursor starts at offset 0 and is what every callback receives as its handle.
TiffReader::TiffReader(const InputFile& file, const Limits& limits) : m_cursor{&file, 0} {
    const LibTiff& t = libTiff();
    // Cleared so that an error left over from an earlier file is not reported for this one.
    g_error[0] = '\0';
    // "r": read; "m": no memory mapping (the callbacks read through the file).
    m_tif = t.clientOpen(file.name().c_str(), "rm", &m_cursor, readProc, writeProc, seekProc, closeProc,
                         sizeProc, mapProc, unmapProc);
    if (!m_tif) fail("not a readable TIFF");
    // On any throw the handle is closed and nulled, so the destructor cannot close it a second
    // time.
    try {
        readPage(file, limits);
        // Only the first page of a document of several is joined, and the user is told.
        if (!t.lastDirectory(m_tif)) m_laterPictures = "page";
    } catch (...) {
        t.close(m_tif);
        m_tif = nullptr;
        throw;
    }
}

void TiffReader::readPage(const InputFile& file, const Limits& limits) {
    const LibTiff& t = libTiff();
    // The exact path is tried first; only the layouts it declines go through the RGBA interface.
    if (!readStrips(limits)) readThroughRgba(limits);

    uint16_t photometric = 0, orientation = 1;
    t.getFieldDefaulted(m_tif, TIFFTAG_PHOTOMETRIC, &photometric);
    t.getFieldDefaulted(m_tif, TIFFTAG_ORIENTATION, &orientation);
    std::unique_ptr<ColourTransform> colour;
    uint32_t iccSize = 0;
    void* icc = nullptr;
    // A CMYK or Lab profile does not describe the RGB samples libtiff hands out.
    const bool grey = photometric == PHOTOMETRIC_MINISBLACK || photometric == PHOTOMETRIC_MINISWHITE;
    // The profile is applied only where it describes the samples as stored; its bytes stay
    // libtiff's and are used while the handle is still open.
    if ((grey || photometric == PHOTOMETRIC_RGB || photometric == PHOTOMETRIC_PALETTE ||
         photometric == PHOTOMETRIC_YCBCR) &&
        t.getField(m_tif, TIFFTAG_ICCPROFILE, &iccSize, &icc) && icc)
        colour =
            ColourTransform::fromIcc(static_cast<const uint8_t*>(icc), iccSize, layout(), grey, file.name());
    finish(std::move(colour), orientation);
}

TiffReader::~TiffReader() {
    if (m_tif) libTiff().close(m_tif);
}

// Always throws; libtiff's latest message, when there is one, wins over the fallback.
void TiffReader::fail(const char* fallback) const {
    const std::string message(g_error[0] ? g_error : fallback);
    // libtiff's words for it name its own counters ("scanline 4294967295"): the reason is plain.
    if (message.find("Read error") != std::string::npos || message.find("Cannot read") != std::string::npos)
        throw ConvertError("truncated or corrupt TIFF: its pixels end before the picture does");
    throw ConvertError("corrupt TIFF: " + message);
}

// Exact samples of grey, RGB and palette pages, in strips, in tiles or in separate planes; false for
// layouts left to libtiff's RGBA interface.
bool TiffReader::readStrips(const Limits& limits) {
    // Any false return sends the page to readThroughRgba: no Photometric tag, a sample format
    // other than unsigned or IEEE, unlisted bit depths, other photometrics such as YCbCr, or too
    // few or more than 16 samples a pixel.
    const LibTiff& t = libTiff();
    uint32_t width = 0, height = 0;
    uint16_t planar = 0, format = 0, extraCount = 0;
    uint16_t* extra = nullptr;
    Samples s;
    if (!t.getField(m_tif, TIFFTAG_IMAGEWIDTH, &width) || !t.getField(m_tif, TIFFTAG_IMAGELENGTH, &height))
        fail("no picture size");
    t.getFieldDefaulted(m_tif, TIFFTAG_BITSPERSAMPLE, &s.bits);
    t.getFieldDefaulted(m_tif, TIFFTAG_SAMPLESPERPIXEL, &s.perPixel);
    t.getFieldDefaulted(m_tif, TIFFTAG_PLANARCONFIG, &planar);
    t.getFieldDefaulted(m_tif, TIFFTAG_SAMPLEFORMAT, &format);
    t.getFieldDefaulted(m_tif, TIFFTAG_EXTRASAMPLES, &extraCount, &extra);
    if (!t.getField(m_tif, TIFFTAG_PHOTOMETRIC, &s.photometric)) return false;
    const bool grey = s.photometric == PHOTOMETRIC_MINISBLACK || s.photometric == PHOTOMETRIC_MINISWHITE;
    const bool palette = s.photometric == PHOTOMETRIC_PALETTE;
    const uint16_t colours = grey || palette ? 1 : 3;
    s.floating = format == SAMPLEFORMAT_IEEEFP;
    // Floating samples are not allowed on palette pages, and 1, 2 and 4 bits only on grey and
    // palette pages.
    const bool bitsOk = s.floating ? !palette && (s.bits == 16 || s.bits == 32 || s.bits == 64)
                                   : s.bits == 8 || s.bits == 16 ||
                                         ((grey || palette) && (s.bits == 1 || s.bits == 2 || s.bits == 4));
    // Planar configuration matters only with more than one sample a pixel.
    const bool separate = planar == PLANARCONFIG_SEPARATE && s.perPixel > 1;
    if ((format != SAMPLEFORMAT_UINT && !s.floating) || !bitsOk ||
        !(grey || palette || s.photometric == PHOTOMETRIC_RGB) || s.perPixel < colours || s.perPixel > 16)
        return false;
    RowReader rows(m_tif, width, height, s.perPixel, s.bits, separate);
    const tmsize_t rowBytes = rows.setUp(limits);
    // A floating-point page is not handed to the RGBA path; a layout RowReader refuses ends here
    // with an error instead.
    if (rowBytes < 0 && s.floating)
        throw ConvertError(
            "unsupported TIFF: floating-point samples in tiles of separate planes, or in tiles "
            "far larger than the picture");
    if (rowBytes < 0) return false;
    if (palette && !t.getField(m_tif, TIFFTAG_COLORMAP, &s.map[0], &s.map[1], &s.map[2]))
        fail("no colour map");
    // Only the first extra sample can be alpha, and palette pages never take it.
    if (!palette && extraCount > 0 && s.perPixel > colours && extra &&
        (extra[0] == EXTRASAMPLE_ASSOCALPHA || extra[0] == EXTRASAMPLE_UNASSALPHA)) {
        s.alpha = colours;
        s.premultiplied = extra[0] == EXTRASAMPLE_ASSOCALPHA;
    }
    // The map counts as 8-bit only when every one of its 2^bits entries is below 256 in all three
    // channels.
    if (palette) {
        s.map8 = true;
        for (uint32_t i = 0; i < (1u << s.bits) && s.map8; ++i)
            s.map8 = s.map[0][i] < 256 && s.map[1][i] < 256 && s.map[2][i] < 256;
    }
    // 16-bit and floating pages are stored as 16-bit RGBA even without alpha, where the alpha is
    // top.
    const bool wide = (s.bits == 16 && !palette) || s.floating;
    allocate(width, height,
             wide           ? Layout::Rgba16
             : s.alpha >= 0 ? Layout::Rgba8
                            : Layout::Rgb8,
             limits, "TIFF");
    // Checked after allocate, so the size limits are applied first. Example: 10 pixels of one
    // 1-bit sample need (10 + 7) / 8 = 2 bytes.
    if (rowBytes <= 0 || uint64_t(rowBytes) < (uint64_t(width) * s.perPixel * s.bits + 7) / 8)
        fail("unexpected row layout");
    std::vector<uint8_t> row(static_cast<size_t>(rowBytes));
    for (uint32_t y = 0; y < height; ++y) {
        if (!rows.read(y, row.data())) fail("cannot read the pixels");
        storeRow(s, row.data(), width, wide, storedRow(y));
    }
    return true;
}

// libtiff's RGBA interface: 8 bits a sample, premultiplied alpha, turned into straight alpha here.
void TiffReader::readThroughRgba(const Limits& limits) {
    const LibTiff& t = libTiff();
    char message[1024] = {};
    // rgbaOk and rgbaBegin write their reason into message, which becomes the error text.
    if (!t.rgbaOk(m_tif, message)) throw ConvertError(std::string("unsupported TIFF: ") + message);
    TIFFRGBAImage image{};
    if (!t.rgbaBegin(&image, m_tif, 0, message))
        throw ConvertError(std::string("unsupported TIFF: ") + message);
    // Rows as stored: the Orientation tag is applied afterwards, turns included.
    image.orientation = ORIENTATION_TOPLEFT;
    image.req_orientation = ORIENTATION_TOPLEFT;
    // If allocate throws, rgbaEnd still releases what rgbaBegin set up.
    try {
        allocate(image.width, image.height, Layout::Rgba8, limits, "TIFF");
    } catch (...) {
        t.rgbaEnd(&image);
        throw;
    }
    // Rgba8 stores four bytes a pixel, so the stored rows serve as the uint32 raster libtiff
    // fills, and are later converted in place.
    auto* raster = reinterpret_cast<uint32_t*>(storedRow(0));
    const int ok = t.rgbaGet(&image, raster, image.width, image.height);
    t.rgbaEnd(&image);
    // Checked only after rgbaEnd, so the image is released on failure too.
    if (!ok) fail("cannot read the pixels");
    const size_t count = size_t(image.width) * image.height;
    for (size_t i = 0; i < count; ++i) {
        // The packed word is copied out before its four bytes are overwritten as R, G, B, A.
        const uint32_t p = raster[i];
        const uint32_t a = TIFFGetA(p);
        uint8_t* out = reinterpret_cast<uint8_t*>(raster + i);
        out[0] = uint8_t(unpremultiply(TIFFGetR(p), a, 255));
        out[1] = uint8_t(unpremultiply(TIFFGetG(p), a, 255));
        out[2] = uint8_t(unpremultiply(TIFFGetB(p), a, 255));
        out[3] = uint8_t(a);
    }
}

} // namespace nconvert
