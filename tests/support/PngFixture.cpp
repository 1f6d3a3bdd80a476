/*
 * Writes PNG, BMP and JPEG test files straight from known pixels and predicts how they should
 * decode. writePng packs caller samples into byte rows in a PngData and hands them to
 * encodeWithLibpng; writeRgbPng and writeRgbaPng expand a QImage into 8-bit samples and go through
 * writePng. writeBmp assembles the file header, info header, palette and padded rows by hand, and
 * expectedFromBmp reuses the same rounding helpers to give the colours a decoder must produce. The
 * JPEG helpers encode with Qt, splice in an Exif Orientation segment, and give the picture as it
 * should be shown.
 */
#include "PngFixture.h"

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QImageWriter>
#include <QTransform>

#include <csetjmp>
#include <cstdio>
#include <png.h>

namespace {

// Everything encodeWithLibpng needs, built beforehand so that the libpng function itself holds no
// objects that a longjmp would skip destroying.
struct PngData {
    int width = 0;
    int height = 0;
    int colourType = 0;
    int bitDepth = 0;
    bool interlaced = false;
    std::vector<std::vector<uint8_t>> rows; // packed, big-endian, ready for libpng
    std::vector<png_color> plte;
    // One alpha per palette entry, in palette order; left empty when every entry is opaque, so
    // that no tRNS chunk is written.
    std::vector<uint8_t> trnsAlpha;
    // Read only when hasTrnsKey is set: gray for grey pictures, red/green/blue for RGB ones.
    png_color_16 trnsKey{};
    bool hasTrnsKey = false;
};

// All libpng calls live here with plain locals only, so the error longjmp is safe.
bool encodeWithLibpng(const char* path, PngData* d) {
    FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // setjmp returns nonzero again when libpng later reports an error by jumping back, so any
    // failure in the calls below ends here with both structs destroyed, the file closed and false
    // returned.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    // An invalid colour type and bit depth pairing is reported by libpng as an error, which
    // returns through the jump above as false.
    png_set_IHDR(png, info, png_uint_32(d->width), png_uint_32(d->height), d->bitDepth, d->colourType,
                 d->interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!d->plte.empty()) png_set_PLTE(png, info, d->plte.data(), int(d->plte.size()));
    if (!d->trnsAlpha.empty())
        png_set_tRNS(png, info, d->trnsAlpha.data(), int(d->trnsAlpha.size()), nullptr);
    if (d->hasTrnsKey) png_set_tRNS(png, info, nullptr, 0, &d->trnsKey);
    png_write_info(png, info);
    // These point into d->rows, which must stay untouched until png_write_image has finished with
    // them.
    std::vector<png_bytep> pointers;
    for (auto& r : d->rows)
        pointers.push_back(r.data());
    png_write_image(png, pointers.data()); // handles Adam7 passes itself
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // fclose flushes the buffered output, so its result is what tells whether the last bytes
    // reached the file.
    return std::fclose(f) == 0;
}

// Little-endian, low byte first, which is the byte order every BMP header field below uses.
void put16(QByteArray& b, uint32_t v) {
    b.append(char(v & 0xff));
    b.append(char((v >> 8) & 0xff));
}
void put32(QByteArray& b, uint32_t v) {
    put16(b, v & 0xffff);
    put16(b, v >> 16);
}

// Rounds an 8-bit value to the nearest of 2^bits levels; for example, 200 at 5 bits gives (6200 +
// 127) / 255 = 24.
uint32_t scaleTo(uint32_t v8, int bits) {
    return (v8 * ((1u << bits) - 1) + 127) / 255;
}
// Maps a bits-wide value back to 8 bits with rounding; for example, 24 at 5 bits gives (6120 + 15)
// / 31 = 197, so 200 round-trips to 197.
uint32_t scaleFrom(uint32_t v, int bits) {
    const uint32_t max = (1u << bits) - 1;
    return (v * 255 + max / 2) / max;
}

// Composites colour c at alpha a over white with rounding; for example, c = 0 and a = 128 give
// (32385 + 127) / 255 = 127.
int flatten8(int c, int a) {
    return (c * a + 255 * (255 - a) + 127) / 255;
}

// True only if the file opened and every byte was written; Truncate drops any earlier longer
// content.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace

int PngFixture::channelCount(int colourType) {
    switch (colourType) {
    case Rgb:
        return 3;
    case GreyAlpha:
        return 2;
    case Rgba:
        return 4;
    // Grey, Palette and any unrecognised value all count as one sample per pixel.
    default:
        return 1;
    }
}

bool PngFixture::writePng(const QString& path, int width, int height, int colourType, int bitDepth,
                          bool interlaced, const std::vector<uint16_t>& samples,
                          const std::vector<QRgb>& palette, const std::vector<uint16_t>& transparentKey) {
    const int channels = channelCount(colourType);
    // The sample count must match width × height × channels exactly, so a short or long vector is
    // refused before any row is built.
    if (width <= 0 || height <= 0 || samples.size() != size_t(width) * size_t(height) * size_t(channels))
        return false;
    PngData d;
    d.width = width;
    d.height = height;
    d.colourType = colourType;
    d.bitDepth = bitDepth;
    d.interlaced = interlaced;
    // Rows are rounded up to whole bytes; for example, a 5-pixel grey row at 2 bits is 10 bits,
    // giving 2 bytes.
    const size_t rowBytes = (size_t(width) * size_t(channels) * size_t(bitDepth) + 7) / 8;
    for (int y = 0; y < height; ++y) {
        std::vector<uint8_t> row(rowBytes, 0);
        for (int i = 0; i < width * channels; ++i) {
            const uint32_t v = samples[size_t(y) * size_t(width * channels) + size_t(i)];
            // A sample that does not fit the bit depth fails the whole write rather than being
            // truncated.
            if (v >= (1u << bitDepth)) return false;
            if (bitDepth == 16) {
                row[size_t(2 * i)] = uint8_t(v >> 8);
                row[size_t(2 * i + 1)] = uint8_t(v);
            } else if (bitDepth == 8) {
                row[size_t(i)] = uint8_t(v);
            } else { // pack most significant bits first
                const int bit = i * bitDepth;
                // Sub-byte samples fill each byte from the top; at 2 bits, sample 4 lands in bits
                // 7–6 of byte 1 and sample 5 (bit 10) is shifted by 4 into bits 5–4.
                row[size_t(bit / 8)] |= uint8_t(v << (8 - bitDepth - bit % 8));
            }
        }
        d.rows.push_back(std::move(row));
    }
    bool anyAlpha = false;
    // Alpha is recorded for every entry while the palette is copied, so tRNS indices line up with
    // PLTE.
    for (QRgb c : palette) {
        d.plte.push_back(png_color{uint8_t(qRed(c)), uint8_t(qGreen(c)), uint8_t(qBlue(c))});
        d.trnsAlpha.push_back(uint8_t(qAlpha(c)));
        anyAlpha = anyAlpha || qAlpha(c) != 255;
    }
    if (!anyAlpha) d.trnsAlpha.clear();
    // The key's length selects its kind: one value for grey, three for RGB. Any other length,
    // including empty, writes no key.
    if (transparentKey.size() == 1) {
        d.trnsKey.gray = transparentKey[0];
        d.hasTrnsKey = true;
    } else if (transparentKey.size() == 3) {
        d.trnsKey.red = transparentKey[0];
        d.trnsKey.green = transparentKey[1];
        d.trnsKey.blue = transparentKey[2];
        d.hasTrnsKey = true;
    }
    return encodeWithLibpng(QFile::encodeName(path).constData(), &d);
}

static bool writeImagePng(const QString& path, const QImage& image, bool alpha) {
    // ARGB32 is not premultiplied, so qRed/qGreen/qBlue give straight colour and qAlpha the stored
    // alpha.
    const QImage src = image.convertToFormat(QImage::Format_ARGB32);
    std::vector<uint16_t> samples;
    samples.reserve(size_t(src.width()) * size_t(src.height()) * (alpha ? 4 : 3));
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) {
            const QRgb p = src.pixel(x, y);
            samples.insert(samples.end(), {uint16_t(qRed(p)), uint16_t(qGreen(p)), uint16_t(qBlue(p))});
            if (alpha) samples.push_back(uint16_t(qAlpha(p)));
        }
    // Every sample is 8 bits and the picture is not interlaced. An empty image gives width 0,
    // which writePng refuses.
    return PngFixture::writePng(path, src.width(), src.height(), alpha ? PngFixture::Rgba : PngFixture::Rgb,
                                8, false, samples);
}

bool PngFixture::writeRgbPng(const QString& path, const QImage& image) {
    return writeImagePng(path, image, false);
}
bool PngFixture::writeRgbaPng(const QString& path, const QImage& image) {
    return writeImagePng(path, image, true);
}

bool PngFixture::writeBmp(const QString& path, const QImage& image, BmpKind kind) {
    const QImage src = image.convertToFormat(QImage::Format_ARGB32);
    const int w = src.width();
    const int h = src.height();
    // Defaults cover Rgb24 and Rgb24TopDown: 24 bits, no compression and a 40-byte info header.
    // Compression 3 marks bit fields, and header sizes 12, 108 and 124 are the core, V4 and V5
    // forms.
    int bpp = 24;
    uint32_t compression = 0;
    uint32_t infoSize = 40;
    std::vector<uint32_t> masks; // written into V4/V5 headers or after a plain one
    switch (kind) {
    case BmpKind::Rgb24Core:
        infoSize = 12;
        break;
    case BmpKind::Rgb24V4:
        infoSize = 108;
        break;
    case BmpKind::Rgb32:
        bpp = 32;
        break;
    case BmpKind::Bitfields32V5:
        bpp = 32, compression = 3, infoSize = 124;
        masks = {0x00ff0000, 0x0000ff00, 0x000000ff, 0xff000000};
        break;
    case BmpKind::Bitfields32Bgra:
        bpp = 32, compression = 3;
        // In this layout red sits in the top byte and the lowest byte holds nothing.
        masks = {0xff000000, 0x00ff0000, 0x0000ff00};
        break;
    case BmpKind::Bitfields16Rgb565:
        bpp = 16, compression = 3;
        masks = {0xf800, 0x07e0, 0x001f};
        break;
    case BmpKind::Rgb16Rgb555:
        bpp = 16;
        break;
    case BmpKind::Palette8:
        bpp = 8;
        break;
    case BmpKind::Palette4:
        bpp = 4;
        break;
    case BmpKind::Palette1:
        bpp = 1;
        break;
    default:
        break;
    }

    std::vector<QRgb> palette;
    QHash<QRgb, int> paletteIndex;
    // The palette is built in order of first appearance, scanning rows top to bottom. Alpha is
    // forced opaque, so colours differing only in alpha share an entry. More than 2^bpp colours
    // fail, such as three colours for Palette1.
    if (bpp <= 8) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const QRgb p = src.pixel(x, y) | 0xff000000u;
                if (!paletteIndex.contains(p)) {
                    paletteIndex.insert(p, int(palette.size()));
                    palette.push_back(p);
                }
            }
        if (palette.size() > (size_t(1) << bpp)) return false;
    }

    QByteArray info;
    // The core header holds 16-bit width and height and no compression or colour-count fields; its
    // palette entries are 3 bytes (see below).
    if (infoSize == 12) {
        put32(info, 12);
        put16(info, uint32_t(w));
        put16(info, uint32_t(h));
        put16(info, 1);
        put16(info, uint32_t(bpp));
    } else {
        put32(info, infoSize);
        put32(info, uint32_t(w));
        // Only Rgb24TopDown stores a negative height; every other kind is bottom-up.
        put32(info, uint32_t(kind == BmpKind::Rgb24TopDown ? -h : h));
        put16(info, 1);
        put16(info, uint32_t(bpp));
        put32(info, compression);
        put32(info, 0); // image size: may be 0 for uncompressed data
        // The two resolution fields follow, then the colour count, which is the palette size and
        // so 0 for non-palette kinds, then 0 important colours.
        put32(info, 3780);
        put32(info, 3780);
        put32(info, uint32_t(palette.size()));
        put32(info, 0);
        // V4 and V5 carry four mask slots (red, green, blue, alpha), filled with zeros where masks
        // is shorter, then zero padding up to the declared header size. A 40-byte header takes its
        // masks right after it instead.
        if (infoSize > 40) {
            for (size_t i = 0; i < 4; ++i)
                put32(info, i < masks.size() ? masks[i] : 0);
            while (info.size() < int(infoSize))
                info.append('\0');
        } else {
            for (uint32_t m : masks)
                put32(info, m);
        }
    }
    // Palette entries are stored blue, green, red, plus a reserved zero byte in every header
    // except the core one.
    for (QRgb c : palette) {
        info.append(char(qBlue(c)));
        info.append(char(qGreen(c)));
        info.append(char(qRed(c)));
        if (infoSize != 12) info.append('\0');
    }

    // Each row is padded to a multiple of 4 bytes; for example, 5 pixels at 24 bits is 120 bits,
    // rounded to 16 bytes with 1 byte of padding.
    const int stride = (w * bpp + 31) / 32 * 4;
    QByteArray pixels(stride * h, '\0');
    for (int row = 0; row < h; ++row) {
        // Bottom-up files store the picture's last row first.
        const int y = kind == BmpKind::Rgb24TopDown ? row : h - 1 - row;
        auto* out = reinterpret_cast<uint8_t*>(pixels.data()) + size_t(row) * size_t(stride);
        for (int x = 0; x < w; ++x) {
            const QRgb p = src.pixel(x, y);
            const uint32_t r = uint32_t(qRed(p)), g = uint32_t(qGreen(p)), b = uint32_t(qBlue(p)),
                           a = uint32_t(qAlpha(p));
            uint32_t v = 0;
            // Only the 32- and 16-bit kinds build a packed value; 24-bit and palette kinds leave v
            // at 0 and are written byte by byte below.
            switch (kind) {
            case BmpKind::Rgb32:
                v = b | g << 8 | r << 16;
                break;
            case BmpKind::Bitfields32V5:
                v = b | g << 8 | r << 16 | a << 24;
                break;
            case BmpKind::Bitfields32Bgra:
                v = b << 8 | g << 16 | r << 24;
                break;
            case BmpKind::Bitfields16Rgb565:
                v = scaleTo(r, 5) << 11 | scaleTo(g, 6) << 5 | scaleTo(b, 5);
                break;
            case BmpKind::Rgb16Rgb555:
                v = scaleTo(r, 5) << 10 | scaleTo(g, 5) << 5 | scaleTo(b, 5);
                break;
            default:
                break;
            }
            if (bpp == 24) {
                out[3 * x] = uint8_t(b), out[3 * x + 1] = uint8_t(g), out[3 * x + 2] = uint8_t(r);
            } else if (bpp == 32) {
                // v is written low byte first, so Rgb32 yields bytes B, G, R, 0 and Bgra yields 0,
                // B, G, R.
                for (int i = 0; i < 4; ++i)
                    out[4 * x + i] = uint8_t(v >> (8 * i));
            } else if (bpp == 16) {
                out[2 * x] = uint8_t(v), out[2 * x + 1] = uint8_t(v >> 8);
            } else {
                // The lookup uses the same opaque-forced key the palette was built with, and packs
                // indices from the top bit, as writePng does.
                const uint32_t index = uint32_t(paletteIndex.value(p | 0xff000000u));
                const int bit = x * bpp;
                out[bit / 8] |= uint8_t(index << (8 - bpp - bit % 8));
            }
        }
    }

    // 14-byte file header: total size, four reserved zero bytes, then the offset to the pixels,
    // past the info header and the palette.
    QByteArray file("BM");
    const uint32_t offset = uint32_t(14 + info.size());
    put32(file, uint32_t(offset + uint32_t(pixels.size())));
    put32(file, 0);
    put32(file, offset);
    file += info;
    file += pixels;
    return writeFile(path, file);
}

// 565 and 555 colours round-trip through scaleTo then scaleFrom, so a red of 200 comes back as
// 197. Only Bitfields32V5 keeps alpha, which is flattened onto white. Every other kind keeps its
// colours, with alpha dropped by qRgb.
QImage PngFixture::expectedFromBmp(const QImage& image, BmpKind kind) {
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            const QRgb p = out.pixel(x, y);
            int r = qRed(p), g = qGreen(p), b = qBlue(p);
            if (kind == BmpKind::Bitfields16Rgb565) {
                r = int(scaleFrom(scaleTo(uint32_t(r), 5), 5));
                g = int(scaleFrom(scaleTo(uint32_t(g), 6), 6));
                b = int(scaleFrom(scaleTo(uint32_t(b), 5), 5));
            } else if (kind == BmpKind::Rgb16Rgb555) {
                r = int(scaleFrom(scaleTo(uint32_t(r), 5), 5));
                g = int(scaleFrom(scaleTo(uint32_t(g), 5), 5));
                b = int(scaleFrom(scaleTo(uint32_t(b), 5), 5));
            } else if (kind == BmpKind::Bitfields32V5) {
                r = flatten8(r, qAlpha(p)), g = flatten8(g, qAlpha(p)), b = flatten8(b, qAlpha(p));
            }
            out.setPixel(x, y, qRgb(r, g, b));
        }
    return out.convertToFormat(QImage::Format_RGB32);
}

QImage PngFixture::solid(int width, int height, QColor colour) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// The same seed and size always give the same picture. The seed is spread by a multiply, and the
// +1 makes seed 0 start from a nonzero state.
QImage PngFixture::pattern(int width, int height, uint32_t seed, bool withAlpha) {
    QImage image(width, height, QImage::Format_ARGB32);
    uint32_t state = seed * 2654435761u + 1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            state = state * 1664525u + 1013904223u; // small LCG: deterministic noise
            // The top 4 bits give noise from 0 to 15. Red is a left-to-right gradient plus noise,
            // green a top-to-bottom one plus triple noise, both wrapped to 8 bits; max(1, …) keeps
            // a 1-pixel side from dividing by zero.
            const int noise = int(state >> 28);
            const int r = (x * 255 / std::max(1, width - 1) + noise) & 0xff;
            const int g = (y * 255 / std::max(1, height - 1) + noise * 3) & 0xff;
            // Blue and, when asked, alpha come from other bits of the same state. Without alpha
            // every pixel is opaque.
            const int b = int((state >> 8) & 0xff);
            const int a = withAlpha ? int((state >> 16) & 0xff) : 255;
            image.setPixel(x, y, qRgba(r, g, b, a));
        }
    return image;
}

QImage PngFixture::fewColours(int width, int height, int colours, uint32_t seed) {
    const QImage noise = pattern(width, height, seed);
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The index takes the low byte of the pattern pixel, its blue, modulo colours, so at
            // most `colours` distinct indices and colours appear.
            const int index = int(noise.pixel(x, y) & 0xff) % colours;
            image.setPixel(x, y, qRgb(index * 37 % 256, index * 91 % 256, 255 - index * 13 % 256));
        }
    return image;
}

QByteArray PngFixture::withOrientation(const QByteArray& jpeg, int orientation, bool littleEndian) {
    QByteArray tiff;
    auto u16 = [&](int v) {
        if (littleEndian)
            tiff += char(v & 0xFF), tiff += char(v >> 8 & 0xFF);
        else
            tiff += char(v >> 8 & 0xFF), tiff += char(v & 0xFF);
    };
    auto u32 = [&](quint32 v) {
        if (littleEndian)
            u16(int(v & 0xFFFF)), u16(int(v >> 16));
        else
            u16(int(v >> 16)), u16(int(v & 0xFFFF));
    };
    // A minimal TIFF block: byte-order mark, 42, and the offset 8 to the first directory. That
    // directory has 2 entries of 12 bytes each and a next-directory offset of 0, making 38 bytes
    // in all.
    tiff += littleEndian ? "II" : "MM";
    u16(42);
    u32(8); // the first directory follows the header
    u16(2); // two entries: a tag before ours, then the Orientation
    u16(0x010F), u16(2), u32(4), tiff += QByteArray("Cam\0", 4); // Make, ASCII, in the entry
    // The SHORT value is left-justified in its 4-byte field and padded with 0, which holds in
    // either byte order.
    u16(0x0112), u16(3), u32(1), u16(orientation), u16(0);
    u32(0);
    QByteArray segment = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray app1("\xFF\xE1", 2);
    // The APP1 length is big-endian and counts its own 2 bytes. The 38-byte TIFF plus the 6-byte
    // Exif prefix gives 46.
    app1 += char((segment.size() + 2) >> 8), app1 += char((segment.size() + 2) & 0xFF);
    // The segment goes right after the first two bytes, the JPEG start marker.
    return jpeg.left(2) + app1 + segment + jpeg.mid(2);
}

QByteArray PngFixture::jpegBytes(const QImage& image, int quality) {
    QByteArray bytes;
    // Encodes into memory; an empty array marks a failed write.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    return writer.write(image) ? bytes : QByteArray();
}

QImage PngFixture::turnedAsTagged(const QImage& stored, int orientation) {
    const QImage clockwise = stored.transformed(QTransform().rotate(90));
    const QImage anticlockwise = stored.transformed(QTransform().rotate(270));
    // Indexed by orientation − 1, so orientation must be 1 to 8. Order: as stored, mirrored
    // left-right, turned 180°, mirrored top-bottom, clockwise then mirrored, clockwise,
    // anticlockwise then mirrored, anticlockwise.
    const QImage shown[] = {
        stored,
        stored.mirrored(true, false),
        stored.mirrored(true, true),
        stored.mirrored(false, true),
        clockwise.mirrored(true, false),
        clockwise,
        anticlockwise.mirrored(true, false),
        anticlockwise,
    };
    return shown[orientation - 1];
}
