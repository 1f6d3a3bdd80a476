#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

// Writes test pictures directly from given pixels, independently of the code under test: PNGs of
// any colour type, bit depth and interlace through libpng, and BMPs in every layout by hand.
class PngFixture {
public:
    // PNG colour types, as stored in IHDR.
    enum ColourType { Grey = 0, Rgb = 2, Palette = 3, GreyAlpha = 4, Rgba = 6 };

    // Samples per pixel for a colour type (palette: one index).
    static int channelCount(int colourType);

    // Writes `samples` (row-major, channelCount() per pixel, each < 2^bitDepth; palette indices for
    // colour type 3). `palette` gives PLTE entries, whose alpha values become tRNS; for grey and
    // RGB, `transparentKey` (1 or 3 sample values) becomes tRNS. Returns false on any error.
    static bool writePng(const QString& path, int width, int height, int colourType, int bitDepth,
                         bool interlaced, const std::vector<uint16_t>& samples,
                         const std::vector<QRgb>& palette = {},
                         const std::vector<uint16_t>& transparentKey = {});

    // 8-bit RGB PNG of `image` (alpha dropped); writeRgbaPng keeps alpha (not premultiplied).
    static bool writeRgbPng(const QString& path, const QImage& image);
    static bool writeRgbaPng(const QString& path, const QImage& image);

    // BMP layouts. Palette kinds need an image with at most 2^bits distinct colours.
    enum class BmpKind {
        Rgb24,           // BITMAPINFOHEADER, bottom-up
        Rgb24TopDown,    // negative height
        Rgb24Core,       // 12-byte OS/2 core header
        Rgb24V4,         // BITMAPV4HEADER, BI_RGB
        Rgb32,           // BI_RGB, fourth byte unused (written as 0)
        Bitfields32V5,   // BITMAPV5HEADER, BI_BITFIELDS with an alpha mask (alpha is used)
        Bitfields32Bgra, // BITMAPINFOHEADER + 3 masks, unusual channel order (0xff000000 red...)
        Bitfields16Rgb565,
        Rgb16Rgb555, // BI_RGB 16-bit: 5-5-5
        Palette8,
        Palette4,
        Palette1,
    };
    static bool writeBmp(const QString& path, const QImage& image, BmpKind kind);

    // The colours a BMP kind can represent, as the converter must decode them (565/555 expanded
    // to 8 bits with rounding; alpha kinds flattened onto white). Other kinds return `image` as RGB32.
    static QImage expectedFromBmp(const QImage& image, BmpKind kind);

    // A baseline JPEG of `image` at `quality` (Qt's writer); empty on failure.
    static QByteArray jpegBytes(const QImage& image, int quality);
    // `jpeg` with an APP1 Exif segment, right after its start marker, whose first directory holds
    // the Orientation tag (1 to 8), in the TIFF byte order asked for.
    static QByteArray withOrientation(const QByteArray& jpeg, int orientation, bool littleEndian = true);
    // The stored picture as a viewer shows it under that Orientation tag: turned and mirrored.
    static QImage turnedAsTagged(const QImage& stored, int orientation);

    // Pictures for tests: a single colour, and a deterministic mix of gradients and noise.
    static QImage solid(int width, int height, QColor colour);
    static QImage pattern(int width, int height, uint32_t seed, bool withAlpha = false);
    // A picture with at most `colours` distinct colours, for palette BMPs.
    static QImage fewColours(int width, int height, int colours, uint32_t seed);
};
