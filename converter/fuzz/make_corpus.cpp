// Writes the seed corpus in converter/fuzz/corpus: small valid files of every supported kind
// (ok-*) and hostile ones (bad-*). Usage: converter_make_corpus CORPUS_DIR
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <tiffio.h>
#include <vector>
#include <zlib.h>

#include <jpeglib.h>

#include "SampleEncoders.h"

namespace {

using Bytes = std::vector<uint8_t>;
namespace fs = std::filesystem;
// Set once by main before any make* function runs; save joins every output path onto it.
fs::path g_root;

// Writes the bytes to root/folder/name, reporting an open or short-write failure through perror
// and carrying on, so main still returns 0. An empty buffer makes an empty file without any
// message.
void save(const char* folder, const std::string& name, const Bytes& b) {
    const fs::path p = g_root / folder / name;
    FILE* f = std::fopen(p.c_str(), "wb");
    if (!f || std::fwrite(b.data(), 1, b.size(), f) != b.size()) std::perror(p.c_str());
    if (f) std::fclose(f);
}

// Most significant byte first, as PNG wants: 13 gives 00 00 00 0D.
void be32(Bytes& b, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8)
        b.push_back(uint8_t(v >> s));
}
// Least significant byte first, as BMP wants; only the low 16 bits of v are written.
void le16(Bytes& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
// Two little-endian halves, low half first: 0x11223344 gives 44 33 22 11.
void le32(Bytes& b, uint32_t v) {
    le16(b, v);
    le16(b, v >> 16);
}

// Appends length, type, data and CRC; the length counts the data only and the CRC covers type and
// data, which is why start is taken after the length is written.
void chunk(Bytes& png, const char* type, const Bytes& data) {
    be32(png, uint32_t(data.size()));
    const size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    be32(png, uint32_t(crc32(0, png.data() + start, uInt(png.size() - start))));
}

// A PNG from already filtered (filter type 0) scanlines.
Bytes png(uint32_t w, uint32_t h, int colourType, int depth, int interlace, const Bytes& scanlines,
          const Bytes& plte = {}, const Bytes& trns = {}) {
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes ihdr;
    be32(ihdr, w);
    be32(ihdr, h);
    // Bit depth, colour type, compression 0, filter method 0, then the interlace method, making
    // the 13-byte IHDR.
    ihdr.insert(ihdr.end(), {uint8_t(depth), uint8_t(colourType), 0, 0, uint8_t(interlace)});
    chunk(out, "IHDR", ihdr);
    // PLTE and tRNS must come before IDAT; an empty argument leaves the chunk out.
    if (!plte.empty()) chunk(out, "PLTE", plte);
    if (!trns.empty()) chunk(out, "tRNS", trns);
    // compressBound gives the worst-case size, and compress2 lowers len to the bytes actually
    // written, so the resize trims the spare space.
    uLongf len = compressBound(uLong(scanlines.size()));
    Bytes z(len);
    compress2(z.data(), &len, scanlines.data(), uLong(scanlines.size()), 6);
    z.resize(len);
    chunk(out, "IDAT", z);
    chunk(out, "IEND", {});
    return out;
}

// Samples per pixel for a PNG colour type: RGB 3, grey with alpha 2, RGBA 4; grey, palette and
// unknown types count as 1.
int channels(int colourType) {
    switch (colourType) {
    case 2:
        return 3;
    case 4:
        return 2;
    case 6:
        return 4;
    default:
        return 1;
    }
}

// Each scanline is a filter byte 0 and then rowBytes bytes, rounded up from bits: 5 pixels of type
// 0 at depth 1 take (5 + 7) / 8 = 1 byte, and type 6 at depth 16 takes 5 * 4 * 16 / 8 = 40.
Bytes rows(uint32_t w, uint32_t h, int colourType, int depth) {
    const size_t rowBytes = (size_t(w) * channels(colourType) * depth + 7) / 8;
    Bytes b;
    for (uint32_t y = 0; y < h; ++y) {
        b.push_back(0);
        for (size_t i = 0; i < rowBytes; ++i)
            b.push_back(uint8_t(y * 37 + i * 11 + (colourType == 3 ? 0 : 100)));
    }
    // Palette indices must stay inside a 4-entry palette.
    if (colourType == 3)
        for (size_t i = 0; i < b.size(); ++i)
            if (i % (rowBytes + 1) != 0)
                b[i] &= depth == 8 ? 0x03 : (depth == 4 ? 0x33 : (depth == 2 ? 0xff : 0xff));
    // The mask skips each filter byte. At depth 8, 0x03 keeps indices 0 to 3, and at depth 4, 0x33
    // keeps each nibble at 3 or below. At depths 2 and 1 every index already fits the palette.
    return b;
}

void makePngs() {
    // Four RGB entries of three bytes each: red, green, blue, white.
    const Bytes plte = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
    // The fifteen colour type and depth pairs the PNG standard permits.
    struct Row {
        int type, depth;
    } combos[] = {{0, 1}, {0, 2}, {0, 4}, {0, 8}, {0, 16}, {2, 8}, {2, 16}, {3, 1},
                  {3, 2}, {3, 4}, {3, 8}, {4, 8}, {4, 16}, {6, 8}, {6, 16}};
    for (const Row& r : combos) {
        const std::string name =
            "ok-type" + std::to_string(r.type) + "-depth" + std::to_string(r.depth) + ".png";
        // A 1-bit picture gets only the first two palette entries, the only ones it can index;
        // non-palette types get no PLTE.
        save("png", name,
             png(5, 3, r.type, r.depth, 0, rows(5, 3, r.type, r.depth),
                 r.type == 3 ? (r.depth == 1 ? Bytes(plte.begin(), plte.begin() + 6) : plte) : Bytes{}));
    }
    // Palette alpha per entry: entry 0 fully transparent, entry 1 at 128, later entries opaque.
    save("png", "ok-palette-trns.png", png(5, 3, 3, 8, 0, rows(5, 3, 3, 8), plte, {0, 128}));
    // In grey, the 16-bit sample value 100 is the transparent one; the RGB file below keys on 100,
    // 111, 122.
    save("png", "ok-grey-trns.png", png(5, 3, 0, 8, 0, rows(5, 3, 0, 8), {}, {0, 100}));
    save("png", "ok-rgb-trns.png", png(5, 3, 2, 8, 0, rows(5, 3, 2, 8), {}, {0, 100, 0, 111, 0, 122}));
    // Adam7 of a 1x1 picture: only pass 1 holds data, so the scanlines are the plain ones.
    save("png", "ok-interlaced-1x1.png", png(1, 1, 2, 8, 1, rows(1, 1, 2, 8)));
    // Adam7 2x2 grey: pass 1 (0,0), pass 6 (1,0), pass 7 row 1 (0..1,1).
    save("png", "ok-interlaced-2x2.png", png(2, 2, 0, 8, 1, {0, 10, 0, 20, 0, 30, 40}));

    // The 4x4 RGB file the damaged PNGs below are cut from.
    const Bytes good = png(4, 4, 2, 8, 0, rows(4, 4, 2, 8));
    Bytes badCrc = good;
    // The 8-byte signature, 4-byte length, 4-byte type and 13 data bytes put IHDR's CRC at offset
    // 29.
    badCrc[29] ^= 0xff; // inside IHDR's CRC
    save("png", "bad-ihdr-crc.png", badCrc);
    // IEND takes the last 12 bytes, so cutting 20 also drops IDAT's CRC and its last 4 compressed
    // bytes.
    Bytes truncated(good.begin(), good.begin() + long(good.size()) - 20);
    save("png", "bad-truncated-idat.png", truncated);
    save("png", "bad-signature-only.png", Bytes(good.begin(), good.begin() + 8));
    // A width of 1,000,001 backed by only 10 bytes of scanlines.
    save("png", "bad-huge.png", png(1000001, 1, 0, 8, 0, Bytes(10, 0)));
    save("png", "bad-zero-width.png", png(0, 4, 2, 8, 0, rows(1, 4, 2, 8)));
    // Depth 4 is not allowed for RGB, and the rows are sized for depth 8.
    save("png", "bad-depth.png", png(4, 4, 2, 4, 0, rows(4, 4, 2, 8)));
    save("png", "bad-palette-missing.png", png(4, 4, 3, 8, 0, rows(4, 4, 3, 8)));
    // The header claims 4 rows but the data holds 2.
    save("png", "bad-short-rows.png", png(4, 4, 2, 8, 0, rows(4, 2, 2, 8)));
    Bytes badFilter = rows(4, 4, 2, 8);
    // Filter types run from 0 to 4, so the first row's 9 is invalid.
    badFilter[0] = 9;
    save("png", "bad-filter-type.png", png(4, 4, 2, 8, 0, badFilter));
}

// Builds the 40 standard info header fields, then the extra bytes, then zero padding up to
// infoSize. With a 124-byte V5 header the masks land inside the header; with a 40-byte one they
// follow it and push the pixels back. The height is signed and stored as its two's complement.
Bytes bmp(int32_t w, int32_t h, uint16_t bpp, uint32_t compression, uint32_t infoSize, const Bytes& extra,
          const Bytes& pixels, uint32_t colorsUsed = 0, int64_t offsetOverride = -1) {
    Bytes info;
    le32(info, infoSize);
    le32(info, uint32_t(w));
    le32(info, uint32_t(h));
    le16(info, 1);
    le16(info, bpp);
    le32(info, compression);
    le32(info, uint32_t(pixels.size()));
    // 2835 pixels per metre, about 72 per inch, across and down.
    le32(info, 2835);
    le32(info, 2835);
    le32(info, colorsUsed);
    le32(info, 0);
    Bytes tail = extra; // masks inside a V4/V5 header, or masks/palette after a plain one
    info.insert(info.end(), tail.begin(), tail.end());
    while (info.size() < infoSize)
        info.push_back(0);
    Bytes out = {'B', 'M'};
    // The 14-byte file header plus the info block, unless a damaged file supplies its own offset.
    const uint32_t offset = uint32_t(offsetOverride >= 0 ? offsetOverride : int64_t(14 + info.size()));
    le32(out, uint32_t(14 + info.size() + pixels.size()));
    le32(out, 0);
    le32(out, offset);
    out.insert(out.end(), info.begin(), info.end());
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

// Bytes 7, 36, 65 and on, each step adding 29 modulo 256.
Bytes pattern(size_t n) {
    Bytes b(n);
    for (size_t i = 0; i < n; ++i)
        b[i] = uint8_t(i * 29 + 7);
    return b;
}

void makeBmps() {
    // 3 pixels of 3 bytes make 9, padded to 12 per row, so two rows take 24 bytes.
    save("bmp", "ok-24-bottom-up.bmp", bmp(3, 2, 24, 0, 40, {}, pattern(24)));
    // A negative height stores the rows top row first.
    save("bmp", "ok-24-top-down.bmp", bmp(3, -2, 24, 0, 40, {}, pattern(24)));
    save("bmp", "ok-32-rgb.bmp", bmp(3, 2, 32, 0, 40, {}, pattern(24)));
    Bytes masks;
    // Red, green, blue and alpha masks, in the order the header stores them.
    for (uint32_t m : {0x00ff0000u, 0x0000ff00u, 0x000000ffu, 0xff000000u})
        le32(masks, m);
    // Compression 3 is bitfields.
    save("bmp", "ok-32-v5-alpha.bmp", bmp(3, 2, 32, 3, 124, masks, pattern(24)));
    save("bmp", "ok-32-v4-alpha.bmp", bmp(3, 2, 32, 3, 108, masks, pattern(24)));
    Bytes m565;
    for (uint32_t m : {0xf800u, 0x07e0u, 0x001fu})
        le32(m565, m);
    // 3 pixels of 2 bytes make 6, padded to 8, so two rows take 16 bytes.
    save("bmp", "ok-16-565.bmp", bmp(3, 2, 16, 3, 40, m565, pattern(16)));
    // With no masks, 16-bit pixels are read as 5-5-5.
    save("bmp", "ok-16-555.bmp", bmp(3, 2, 16, 0, 40, {}, pattern(16)));
    Bytes pal;
    // Grey levels 0x00, 0x40, 0x80 and 0xc0, each entry four bytes.
    for (int i = 0; i < 4; ++i)
        le32(pal, uint32_t(i * 0x404040));
    save("bmp", "ok-8-palette.bmp",
         bmp(5, 2, 8, 0, 40, pal, {0, 1, 2, 3, 1, 0, 0, 0, 3, 2, 1, 0, 3, 0, 0, 0}, 4));
    // Two pixels a byte, high nibble first: 0x01 0x23 0x10 gives indices 0 1 2 3 1, and the last
    // nibble and the fourth byte are padding.
    save("bmp", "ok-4-palette.bmp", bmp(5, 2, 4, 0, 40, pal, {0x01, 0x23, 0x10, 0, 0x32, 0x10, 0x30, 0}, 4));
    Bytes pal2;
    le32(pal2, 0);
    le32(pal2, 0xffffff);
    // Nine 1-bit pixels take 2 bytes, padded to 4 per row.
    save("bmp", "ok-1-palette.bmp", bmp(9, 2, 1, 0, 40, pal2, {0xa5, 0x80, 0, 0, 0x5a, 0x00, 0, 0}, 2));
    // OS/2 core header: 12 bytes, 16-bit sizes.
    Bytes core = {'B', 'M'};
    le32(core, 14 + 12 + 12);
    le32(core, 0);
    // Offset 26 is the 14-byte file header plus the 12-byte core header.
    le32(core, 26);
    le32(core, 12);
    // Width and height of 2, each 16 bits wide in this header.
    le16(core, 2);
    le16(core, 2);
    le16(core, 1);
    le16(core, 24);
    // Rows of 6 bytes padded to 8 make 16 bytes for 2 rows.
    const Bytes px = pattern(16);
    core.insert(core.end(), px.begin(), px.end());
    save("bmp", "ok-core-header.bmp", core);

    save("bmp", "bad-offset-past-end.bmp", bmp(3, 2, 24, 0, 40, {}, pattern(24), 0, 100000));
    // An offset of 20 points back inside the info header.
    save("bmp", "bad-offset-in-header.bmp", bmp(3, 2, 24, 0, 40, {}, pattern(24), 0, 20));
    // The header claims 1000 palette entries where 4 are stored; the next file claims 200.
    save("bmp", "bad-palette-count.bmp", bmp(2, 2, 8, 0, 40, pal, pattern(8), 1000));
    save("bmp", "bad-palette-overlaps.bmp", bmp(2, 2, 8, 0, 40, pal, pattern(8), 200));
    // 64 rows of 192 bytes would need 12,288 bytes; only 100 are given.
    save("bmp", "bad-truncated-pixels.bmp", bmp(64, 64, 24, 0, 40, {}, pattern(100)));
    save("bmp", "bad-huge-width.bmp", bmp(2000000, 1, 24, 0, 40, {}, pattern(100)));
    save("bmp", "bad-tall-lie.bmp", bmp(1, 0x7fffffff, 24, 0, 40, {}, pattern(100)));
    save("bmp", "bad-zero-height.bmp", bmp(3, 0, 24, 0, 40, {}, pattern(24)));
    // INT32_MIN has no positive counterpart in int32_t, so negating it for a top-down height
    // overflows.
    save("bmp", "bad-min-height.bmp", bmp(3, INT32_MIN, 24, 0, 40, {}, pattern(24)));
    // Compression 1 is RLE8, so the pattern bytes are read as run-length codes.
    save("bmp", "bad-rle8.bmp", bmp(3, 2, 8, 1, 40, pal, pattern(24), 4));
    save("bmp", "bad-depth-7.bmp", bmp(3, 2, 7, 0, 40, {}, pattern(24)));
    // 200 is not the header size of any BMP version.
    save("bmp", "bad-header-size.bmp", bmp(3, 2, 24, 0, 200, {}, pattern(24)));
    Bytes holey;
    // The red mask's set bits are not contiguous.
    for (uint32_t m : {0x00f0f000u, 0x0000000fu, 0x00000f00u})
        le32(holey, m);
    save("bmp", "bad-mask-gap.bmp", bmp(3, 2, 32, 3, 40, holey, pattern(24)));
    save("bmp", "bad-header-only.bmp", Bytes{'B', 'M', 0, 0});
}

// jpeg_mem_dest allocates the buffer with malloc and sets its size, so it is freed with std::free
// once copied.
struct JpegOut {
    unsigned char* data = nullptr;
    unsigned long size = 0;
};

// The standard error manager exits the process on a libjpeg error, so any encoding failure here
// ends the corpus run.
Bytes jpeg(int w, int h, int components, J_COLOR_SPACE space, bool progressive) {
    jpeg_compress_struct c{};
    jpeg_error_mgr err{};
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    JpegOut out;
    jpeg_mem_dest(&c, &out.data, &out.size);
    c.image_width = JDIMENSION(w);
    c.image_height = JDIMENSION(h);
    c.input_components = components;
    c.in_color_space = space;
    // jpeg_set_defaults picks the stored colour space from in_color_space, so that must be set
    // first.
    jpeg_set_defaults(&c);
    // TRUE limits the quantisation tables to baseline values.
    jpeg_set_quality(&c, 80, TRUE);
    if (progressive) jpeg_simple_progression(&c);
    jpeg_start_compress(&c, TRUE);
    Bytes row(size_t(w) * size_t(components));
    for (int y = 0; y < h; ++y) {
        for (size_t i = 0; i < row.size(); ++i)
            row[i] = uint8_t(i * 13 + size_t(y) * 7);
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    // Copied before the buffer is freed.
    Bytes b(out.data, out.data + out.size);
    jpeg_destroy_compress(&c);
    std::free(out.data);
    return b;
}

void makeJpegs() {
    save("jpeg", "ok-colour.jpg", jpeg(16, 8, 3, JCS_RGB, false));
    // 9x7 and the 17x9 below are not multiples of 8, so edge blocks are partial.
    save("jpeg", "ok-grey.jpg", jpeg(9, 7, 1, JCS_GRAYSCALE, false));
    save("jpeg", "ok-progressive.jpg", jpeg(17, 9, 3, JCS_RGB, true));
    save("jpeg", "ok-cmyk-plain.jpg", jpeg(8, 8, 4, JCS_CMYK, false));
    const Bytes good = jpeg(32, 16, 3, JCS_RGB, false);
    save("jpeg", "bad-truncated.jpg", Bytes(good.begin(), good.begin() + long(good.size()) / 2));
    // A start-of-image marker followed by a lone 0xff.
    save("jpeg", "bad-soi-only.jpg", Bytes{0xff, 0xd8, 0xff});
    Bytes garbage = {0xff, 0xd8, 0xff};
    for (int i = 0; i < 200; ++i)
        garbage.push_back(uint8_t(i * 73 + 5));
    save("jpeg", "bad-garbage.jpg", garbage);
    // A marker in the middle of the scan data: libjpeg would pad the rest of the picture with grey.
    Bytes strayMarker = jpeg(64, 64, 3, JCS_RGB, false);
    const size_t middle = strayMarker.size() * 2 / 3;
    // FF E0 is an APP0 marker.
    strayMarker[middle] = 0xff;
    strayMarker[middle + 1] = 0xe0;
    save("jpeg", "bad-stray-marker.jpg", strayMarker);
    // Claim 65500x65500 in the frame header while keeping the tiny scan data.
    Bytes huge = good;
    // The first FF C0 starts the baseline frame header: length at +2, precision at +4, height at
    // +5 and width at +7, both big-endian, and 0xffdc is 65500. The bound keeps i + 8 inside the
    // buffer.
    for (size_t i = 0; i + 8 < huge.size(); ++i) {
        if (huge[i] == 0xff && huge[i + 1] == 0xc0) {
            huge[i + 5] = 0xff, huge[i + 6] = 0xdc, huge[i + 7] = 0xff, huge[i + 8] = 0xdc;
            break;
        }
    }
    save("jpeg", "bad-huge-dimensions.jpg", huge);
}

using nconvert::samples::SampleEncoders;

// Samples wrap modulo 256; without alpha every pixel is opaque.
Bytes rgbaPattern(int w, int h, bool alpha) {
    Bytes b;
    for (int i = 0; i < w * h; ++i)
        b.insert(b.end(),
                 {uint8_t(i * 29), uint8_t(i * 7 + 50), uint8_t(200 - i), uint8_t(alpha ? i * 13 : 255)});
    return b;
}

Bytes rgbPattern(int w, int h) {
    Bytes b;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.insert(b.end(), {uint8_t(x * 16), uint8_t(y * 16), uint8_t(128 + x * 4)});
    return b;
}

// The first bytes only, as a download cut short leaves them.
Bytes cut(const Bytes& b, size_t keep) {
    // A keep past the end returns the whole buffer.
    return Bytes(b.begin(), b.begin() + long(std::min(keep, b.size())));
}

void makeGifs() {
    SampleEncoders::GifPicture p;
    // 7x5 indices cycling 0 to 3 over a 4-colour palette.
    p.width = 7, p.height = 5;
    for (int i = 0; i < 35; ++i)
        p.indices.push_back(uint8_t(i % 4));
    p.palette = {0xff0000, 0x00ff00, 0x0000ff, 0xffffff};
    save("gif", "ok-still.gif", SampleEncoders::gif(p));
    auto q = p;
    q.interlaced = true;
    save("gif", "ok-interlaced.gif", SampleEncoders::gif(q));
    q = p;
    // Transparent index 2, two frames, placed at (3,2) on a 12x9 screen so the 7x5 picture fits at
    // 10x7.
    q.transparent = 2, q.frames = 2, q.left = 3, q.top = 2, q.screenWidth = 12, q.screenHeight = 9;
    save("gif", "ok-animated-offset.gif", SampleEncoders::gif(q));
    const Bytes good = SampleEncoders::gif(p);
    save("gif", "bad-truncated.gif", cut(good, good.size() - 12));
    // The 6-byte signature and the 7-byte logical screen descriptor.
    save("gif", "bad-header-only.gif", cut(good, 13));
    Bytes huge = good; // logical screen 65535 x 65535
    // Bytes 6 to 9 hold the screen's little-endian width and height.
    huge[6] = huge[7] = huge[8] = huge[9] = 0xff;
    save("gif", "bad-huge-screen.gif", huge);
    Bytes hugeFrame = good; // a 30000 x 30000 frame whose data is a few bytes
    // The first 0x2c past the 13-byte header and the 12-byte colour table starts the image
    // descriptor. Its width sits at +5 and height at +7, and 0x7530 is 30000 little-endian.
    const size_t descriptor = size_t(std::find(good.begin() + 13 + 3 * 4, good.end(), 0x2c) - good.begin());
    for (size_t at : {descriptor + 5, descriptor + 7})
        hugeFrame[at] = 0x30, hugeFrame[at + 1] = 0x75;
    save("gif", "bad-huge-frame.gif", hugeFrame);
    Bytes noImage = cut(good, 13 + 3 * 4);
    // 0x3b is the trailer byte.
    noImage.push_back(0x3b); // trailer right after the colour table
    save("gif", "bad-no-picture.gif", noImage);
}

void makeWebps() {
    save("webp", "ok-lossless.webp", SampleEncoders::webp(6, 4, rgbaPattern(6, 4, false), true));
    save("webp", "ok-lossless-alpha.webp", SampleEncoders::webp(6, 4, rgbaPattern(6, 4, true), true));
    save("webp", "ok-lossy.webp", SampleEncoders::webp(16, 8, rgbaPattern(16, 8, false), false));
    save("webp", "ok-animated.webp",
         SampleEncoders::webp(6, 4, rgbaPattern(6, 4, true), true, 90, {}, {}, 2));
    Bytes hugeCanvas = SampleEncoders::webp(6, 4, rgbaPattern(6, 4, true), true, 90, {}, {}, 2);
    // The 12-byte RIFF header, 8-byte chunk header and 4 flag bytes put the 24-bit little-endian
    // canvas width minus one at 24 and the height minus one at 27; 0x3ffe is 16382.
    for (size_t at : {24, 27}) // the VP8X canvas, less one: 16383 x 16383 around a 6 x 4 picture
        hugeCanvas[at] = 0xfe, hugeCanvas[at + 1] = 0x3f, hugeCanvas[at + 2] = 0;
    save("webp", "bad-huge-canvas.webp", hugeCanvas);
    // A big-endian TIFF with one entry: tag 0x0112, orientation, type SHORT, value 6, a quarter
    // turn.
    const Bytes exif = {'M', 'M', 0, 42, 0, 0, 0, 8, 0, 1, 0x01, 0x12, 0,
                        3,   0,   0, 0,  1, 0, 6, 0, 0, 0, 0,    0,    0};
    save("webp", "ok-exif-turned.webp", SampleEncoders::webp(6, 4, rgbaPattern(6, 4, false), true, 90, exif));
    const Bytes good = SampleEncoders::webp(32, 32, rgbaPattern(32, 32, false), false);
    save("webp", "bad-truncated.webp", cut(good, good.size() / 2));
    // Only the 12-byte RIFF header.
    save("webp", "bad-riff-only.webp", cut(good, 12));
    Bytes huge = SampleEncoders::webp(6, 4, rgbaPattern(6, 4, false), true);
    // The VP8L signature byte sits at 20, followed by 14 bits of width minus one and 14 of height
    // minus one. Setting bits 0 to 27 makes both 16384, and 0x0f clears the alpha and version
    // bits.
    huge[21] = huge[22] = 0xff, huge[23] = 0xff, huge[24] = 0x0f; // VP8L: 16384 x 16384
    save("webp", "bad-huge-dimensions.webp", huge);
}

void makeTiffs() {
    using P = SampleEncoders::TiffPicture;
    // 15 pixels of perPixel samples each, hashed with wrapping uint32_t arithmetic and masked to
    // the depth: at 8 bits top is 255, at 16 bits 65535.
    auto picture = [](int bits, int perPixel, int photometric, int extra = 0) {
        P p;
        p.width = 5, p.height = 3, p.bits = bits, p.perPixel = perPixel, p.photometric = photometric,
        p.extra = extra;
        const uint32_t top = (1u << bits) - 1;
        for (int i = 0; i < 15 * perPixel; ++i)
            p.samples.push_back(uint16_t((uint32_t(i) * 2654435761u >> 7) & top));
        return p;
    };
    save("tiff", "ok-grey8.tif", SampleEncoders::tiff(picture(8, 1, PHOTOMETRIC_MINISBLACK)));
    save("tiff", "ok-grey16.tif", SampleEncoders::tiff(picture(16, 1, PHOTOMETRIC_MINISBLACK)));
    save("tiff", "ok-white1.tif", SampleEncoders::tiff(picture(1, 1, PHOTOMETRIC_MINISWHITE)));
    save("tiff", "ok-rgb8.tif", SampleEncoders::tiff(picture(8, 3, PHOTOMETRIC_RGB)));
    save("tiff", "ok-rgba16.tif",
         SampleEncoders::tiff(picture(16, 4, PHOTOMETRIC_RGB, EXTRASAMPLE_UNASSALPHA)));
    save("tiff", "ok-rgba8-premultiplied.tif",
         SampleEncoders::tiff(picture(8, 4, PHOTOMETRIC_RGB, EXTRASAMPLE_ASSOCALPHA)));
    P palette = picture(4, 1, PHOTOMETRIC_PALETTE);
    // 3 << 4 = 48 values, the largest 47 * 1365 = 64155, inside 16 bits.
    for (int i = 0; i < 48; ++i)
        palette.colourMap.push_back(uint16_t(i * 1365));
    save("tiff", "ok-palette4.tif", SampleEncoders::tiff(palette));
    P tiled = picture(8, 3, PHOTOMETRIC_RGB);
    tiled.tiled = true, tiled.orientation = 6, tiled.deflate = true;
    save("tiff", "ok-tiled-turned.tif", SampleEncoders::tiff(tiled));
    P big = picture(8, 3, PHOTOMETRIC_RGB);
    big.width = 64, big.height = 64, big.deflate = true;
    // A constant 77 under deflate, so the file stays small and cutting 60 bytes removes little
    // else.
    big.samples.assign(64 * 64 * 3, 77);
    const Bytes good = SampleEncoders::tiff(big);
    save("tiff", "bad-truncated.tif", cut(good, good.size() - 60));
    // The 8-byte TIFF header alone.
    save("tiff", "bad-header-only.tif", cut(good, 8));
    Bytes huge = SampleEncoders::tiff(picture(8, 3, PHOTOMETRIC_RGB));
    // The first directory follows the pixels; its width entry (tag 256, LONG or SHORT) claims 1,000,000.
    const size_t dir = huge[4] | huge[5] << 8 | huge[6] << 16 | size_t(huge[7]) << 24;
    // Skips the 2-byte entry count. Tag 256 is the lowest, so it comes first in the sorted
    // entries, with its type at +2 and value at +8; 1,000,000 is 0x000f4240.
    huge[dir + 2 + 2] = 4, huge[dir + 2 + 3] = 0; // type LONG
    huge[dir + 2 + 8] = 0x40, huge[dir + 2 + 9] = 0x42, huge[dir + 2 + 10] = 0x0f, huge[dir + 2 + 11] = 0;
    save("tiff", "bad-huge-width.tif", huge);
}

void makeHeifs() {
    const Bytes heic = SampleEncoders::heif(16, 16, rgbPattern(16, 16), false);
    const Bytes avif = SampleEncoders::heif(16, 16, rgbPattern(16, 16), true);
    // On failure the run continues, so the ok files are empty, and so are the cuts taken from
    // them.
    if (heic.empty() || avif.empty()) std::fprintf(stderr, "libheif cannot encode HEIC or AVIF here\n");
    save("heif", "ok-heic.heic", heic);
    save("heif", "ok-avif.avif", avif);
    save("heif", "bad-truncated.heic", cut(heic, heic.size() * 2 / 3));
    save("heif", "bad-ftyp-only.avif", cut(avif, 32));
    Bytes garbage = cut(heic, 24);
    for (int i = 0; i < 300; ++i)
        garbage.push_back(uint8_t(i * 91 + 3));
    save("heif", "bad-garbage.heic", garbage);
    Bytes huge = heic; // a size of 60000 x 60000 pixels in a file of a few KB
    // Copied to a string only to search for the box type.
    const std::string text(huge.begin(), huge.end());
    // Four bytes of version and flags follow the type, then the big-endian width and height;
    // 0xea60 is 60000.
    for (size_t ispe = text.find("ispe"); ispe != std::string::npos; ispe = text.find("ispe", ispe + 1))
        for (size_t at : {ispe + 8, ispe + 12}) // every size property: width and height
            huge[at] = 0, huge[at + 1] = 0, huge[at + 2] = 0xea, huge[at + 3] = 0x60;
    save("heif", "bad-huge-size.heic", huge);
}

void makeCmykJpegs() {
    Bytes inks;
    for (int i = 0; i < 16 * 8; ++i)
        inks.insert(inks.end(), {uint8_t(i * 2), uint8_t(255 - i), uint8_t(i * 5), uint8_t(i)});
    save("jpeg", "ok-cmyk-adobe.jpg", SampleEncoders::cmykJpeg(16, 8, inks, true, false));
    save("jpeg", "ok-ycck-adobe.jpg", SampleEncoders::cmykJpeg(16, 8, inks, true, true));
    // The YCCK variant, which is cut in half below.
    const Bytes good = SampleEncoders::cmykJpeg(16, 8, inks, true, true);
    save("jpeg", "bad-ycck-truncated.jpg", cut(good, good.size() / 2));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: converter_make_corpus CORPUS_DIR\n");
        return 2;
    }
    g_root = argv[1];
    // fopen does not create folders, so every folder must exist before the first save.
    for (const char* d : {"bmp", "png", "jpeg", "gif", "webp", "tiff", "heif"})
        fs::create_directories(g_root / d);
    makePngs();
    makeBmps();
    makeJpegs();
    makeCmykJpegs();
    makeGifs();
    makeWebps();
    makeTiffs();
    makeHeifs();
    // Returns 0 even when a save failed, so only the messages show it.
    return 0;
}
