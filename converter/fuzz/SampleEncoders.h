#pragma once

#include <cstdint>
#include <vector>

namespace nconvert::samples {

using Bytes = std::vector<uint8_t>;

// Writes small pictures with each format's own encoder library, for the seed corpus and the tests
// that compare what nconvert decodes with the pixels put in. Empty on failure.
class SampleEncoders {
public:
    // A GIF89a of palette indices; `palette` holds 0xRRGGBB values, `transparent` an index or -1.
    // `left`/`top`/`screenW`/`screenH` place the picture on a larger logical screen when given.
    struct GifPicture {
        int width = 0, height = 0;
        std::vector<uint8_t> indices;
        std::vector<uint32_t> palette;
        int transparent = -1;
        bool interlaced = false;
        int left = 0, top = 0, screenWidth = 0, screenHeight = 0;
        int frames = 1; // further frames repeat the first, inverted
    };
    static Bytes gif(const GifPicture& picture);

    // WebP from 8-bit RGBA samples: lossless (exact) or lossy at `quality`; `exif` (a TIFF
    // structure) and `icc` are added as chunks when not empty. `frames` > 1 writes an animation
    // whose first frame is the picture.
    static Bytes webp(int width, int height, const Bytes& rgba, bool lossless, int quality = 90,
                      const Bytes& exif = {}, const Bytes& icc = {}, int frames = 1);

    // A TIFF through libtiff. `samples` are 8- or 16-bit values, `perPixel` of them a pixel;
    // `photometric`/`extra` are TIFF's codes (extra: 0 none, 1 premultiplied alpha, 2 straight alpha).
    struct TiffPicture {
        int width = 0, height = 0, bits = 8, perPixel = 3, photometric = 2, extra = 0, orientation = 1;
        std::vector<uint16_t> samples;
        std::vector<uint16_t> colourMap; // palette: 3 << bits values, red then green then blue
        bool tiled = false;
        bool separate = false; // one plane a sample, in strips (8 or 16 bits)
        bool deflate = false;
        int sampleFormat = 1; // 1 unsigned integers, 3 IEEE floating point (`raw` then holds them)
        int predictor = 0;    // 3: the floating-point predictor (with `deflate`)
        Bytes raw;            // when not empty: the rows as stored, host byte order, in place of `samples`
        int pages = 1;        // the same page as often
    };
    static Bytes tiff(const TiffPicture& picture);

    // HEIC (x265) or AVIF (aom) through libheif, from 8-bit RGB samples. `nclxPrimaries` (an ITU-T H.273
    // code) writes an nclx colour description with those primaries and sRGB's curve.
    static Bytes heif(int width, int height, const Bytes& rgb, bool avif, int quality = 90,
                      int nclxPrimaries = 0);

    // A CMYK JPEG from 8-bit ink samples as the file stores them (with `adobe`, Adobe's marker and
    // inverted inks; `ycck` stores them as YCCK). `icc` is embedded when not empty.
    static Bytes cmykJpeg(int width, int height, const Bytes& inks, bool adobe, bool ycck,
                          const Bytes& icc = {});

    // A YCbCr JPEG from 8-bit RGB samples through libjpeg with its defaults, at full colour
    // resolution or half across and down, with Huffman tables of its own (`optimise`) or the standard
    // ones, by the fast integer DCT (`fastDct`) or the accurate one.
    static Bytes rgbJpeg(int width, int height, const Bytes& rgb, int quality, bool fullColour, bool optimise,
                         bool fastDct);
};

} // namespace nconvert::samples
