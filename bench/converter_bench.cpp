// Timings for the converter's PNG writer settings and decode/encode throughput (not a test).
// Usage: converter_bench [WORK_DIR]   (writes photo.png / screen.png there for outside comparisons)
#include "BmpWriter.h"
#include "InputFile.h"
#include "OutputFile.h"
#include "PngReader.h"
#include "PngWriter.h"
#include "RowSource.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <libdeflate.h>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

using namespace nconvert;

namespace {

// Every picture, source and throughput figure in this file uses this one full-HD size.
constexpr uint32_t kW = 1920, kH = 1080;

struct Image {
    std::vector<uint8_t> rgb;
};

// A linear congruential generator with a fixed seed, so every run draws the same pictures; photo()
// and screen() both advance it, so their order changes the pixels.
uint32_t g_rng = 12345;
uint32_t rnd() {
    return g_rng = g_rng * 1664525u + 1013904223u;
}
// Takes 16 bits from the middle of the state and centres them on zero, from -0.5 to +0.5.
double noise() {
    return ((rnd() >> 8) & 0xffff) / 65535.0 - 0.5;
}

// Smooth shapes, texture and sensor-like noise: compresses like a camera photo.
Image photo() {
    Image im;
    im.rgb.resize(size_t(kW) * kH * 3);
    for (uint32_t y = 0; y < kH; ++y)
        for (uint32_t x = 0; x < kW; ++x)
            for (int c = 0; c < 3; ++c) {
                const double fx = x / double(kW), fy = y / double(kH);
                double v = 120 + 60 * std::sin(6.0 * fx + c) * std::cos(4.0 * fy + 0.5 * c) +
                           30 * std::sin(40.0 * fx * fy + c) + 12 * std::sin(0.21 * x + 0.17 * y) +
                           10 * noise();
                im.rgb[(size_t(y) * kW + x) * 3 + size_t(c)] = uint8_t(std::clamp(v, 0.0, 255.0));
            }
    return im;
}

// Flat panels, borders, text-like strokes and one picture area: compresses like a screenshot.
Image screen() {
    Image im;
    im.rgb.assign(size_t(kW) * kH * 3, 0);
    auto put = [&](uint32_t x, uint32_t y, uint8_t r, uint8_t g, uint8_t b) {
        uint8_t* p = &im.rgb[(size_t(y) * kW + x) * 3];
        p[0] = r, p[1] = g, p[2] = b;
    };
    // A dark title strip above y 40, a light sidebar left of x 300 and white elsewhere.
    for (uint32_t y = 0; y < kH; ++y)
        for (uint32_t x = 0; x < kW; ++x) {
            if (y < 40)
                put(x, y, 40, 44, 52);
            else if (x < 300)
                put(x, y, 236, 238, 242);
            else
                put(x, y, 255, 255, 255);
        }
    // This second photo() call continues the shared generator; a 500x400 patch at x 1300, y 600 is
    // copied from it.
    const Image pic = photo();
    for (uint32_t y = 600; y < 1000; ++y)
        std::memcpy(&im.rgb[(size_t(y) * kW + 1300) * 3], &pic.rgb[(size_t(y) * kW + 1300) * 3], 500 * 3);
    for (uint32_t line = 0; line < 45; ++line) { // text lines of random glyph strokes
        const uint32_t top = 60 + line * 22;
        // Every third line is sidebar text from x 20 to 280; the others run in the main pane from
        // 320 to 1250.
        uint32_t x = line % 3 == 0 ? 20 : 320;
        while (x < (line % 3 == 0 ? 280u : 1250u)) {
            // Glyphs are 5 to 9 pixels wide and 12 high, with about one pixel in four inked.
            const uint32_t glyphW = 5 + rnd() % 5;
            for (uint32_t gy = 0; gy < 12; ++gy)
                for (uint32_t gx = 0; gx < glyphW; ++gx)
                    if ((rnd() >> 13) % 4 == 0) put(x + gx, top + gy, 30, 30, 30);
            // Two pixels between glyphs; about one gap in seven is widened by 6 as a word space.
            x += glyphW + 2 + (rnd() % 7 == 0 ? 6 : 0);
        }
    }
    // A one-pixel grey rule just below the title strip, starting at the sidebar's edge.
    for (uint32_t x = 300; x < kW; ++x)
        put(x, 41, 200, 200, 200);
    return im;
}

// Feeds an Image to the writers as a RowSource. It holds a reference, so the Image must outlive
// it, and each readRows call continues from the row where the last one stopped.
class MemorySource : public RowSource {
public:
    explicit MemorySource(const Image& im) : m_im(im) {}
    uint32_t width() const override { return kW; }
    uint32_t height() const override { return kH; }
    void readRows(uint8_t* rgb, uint32_t count) override {
        std::memcpy(rgb, &m_im.rgb[size_t(m_row) * kW * 3], size_t(count) * kW * 3);
        m_row += count;
    }

private:
    const Image& m_im;
    uint32_t m_row = 0;
};

double seconds(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The raw RGB size in MB, 1920*1080*3/1e6 = 6.2208, so dividing it by seconds gives MB/s.
const double kMegabytes = kW * kH * 3 / 1e6;

// Encodes to a memfd; returns the best of `reps` times and the size.
double encode(const Image& im, const PngWriter::Options& o, size_t* size, int reps = 3) {
    double best = 1e9;
    for (int r = 0; r < reps; ++r) {
        // A memfd keeps the output in memory, so disk speed stays out of the timing; the size is
        // read by seeking to the end.
        const int fd = memfd_create("bench", 0);
        MemorySource src(im);
        OutputFile out(fd);
        const auto t0 = std::chrono::steady_clock::now();
        PngWriter::write(src, out, o);
        best = std::min(best, seconds(t0));
        *size = size_t(lseek(fd, 0, SEEK_END));
        close(fd);
    }
    return best;
}

// One setting for every band, without the per-band choice.
PngWriter::Options fixed(int level, int strategy, PngWriter::Filter filter) {
    PngWriter::Options o;
    o.level = level;
    o.strategy = strategy;
    o.filter = filter;
    o.byBand = false;
    return o;
}

// The same filtering, but one whole-buffer libdeflate call: what libdeflate would give.
double libdeflateEncode(const Image& im, int level, size_t* size) {
    // Each row holds a filter-type byte followed by its kW*3 bytes, as in PNG's filtered stream.
    std::vector<uint8_t> filtered(size_t(kW * 3 + 1) * kH);
    for (uint32_t y = 0; y < kH; ++y) { // Up filter: a cheap stand-in to compare compressors
        uint8_t* d = &filtered[size_t(y) * (kW * 3 + 1)];
        // Type 2 is PNG's Up filter: each byte minus the one above it, and the first row minus
        // zero.
        d[0] = 2;
        for (uint32_t i = 0; i < kW * 3; ++i)
            d[1 + i] = uint8_t(im.rgb[size_t(y) * kW * 3 + i] - (y ? im.rgb[size_t(y - 1) * kW * 3 + i] : 0));
    }
    // Leaves 1024 bytes of room beyond the input for data that does not compress; libdeflate
    // answers 0 when the output does not fit.
    std::vector<uint8_t> out(filtered.size() + 1024);
    libdeflate_compressor* c = libdeflate_alloc_compressor(level);
    double best = 1e9;
    // The compressor is allocated once, outside the timing; the best of three runs is kept.
    for (int r = 0; r < 3; ++r) {
        const auto t0 = std::chrono::steady_clock::now();
        *size = libdeflate_zlib_compress(c, filtered.data(), filtered.size(), out.data(), out.size());
        best = std::min(best, seconds(t0));
    }
    libdeflate_free_compressor(c);
    return best;
}

} // namespace

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : "/tmp";
    const Image images[2] = {photo(), screen()};
    const char* names[2] = {"photo", "screen"};
    const char* filterNames[] = {"none", "sub", "up", "avg", "paeth", "adaptive"};
    const char* strategyNames[] = {"default", "filtered", "huffman", "rle"};

    std::printf("%-7s %-9s %-8s %5s %9s %9s\n", "image", "filter", "strategy", "level", "MB/s", "bytes");
    for (int i = 0; i < 2; ++i) {
        // The strategy value indexes strategyNames: zlib's Z_DEFAULT_STRATEGY is 0, Z_FILTERED 1
        // and Z_RLE 3.
        for (int level : {0, 1, 2, 3, 4, 6}) {
            for (int strategy : {Z_DEFAULT_STRATEGY, Z_FILTERED, Z_RLE}) {
                size_t size = 0;
                const double t =
                    encode(images[i], fixed(level, strategy, PngWriter::Filter::Adaptive), &size);
                std::printf("%-7s %-9s %-8s %5d %9.1f %9zu\n", names[i], "adaptive", strategyNames[strategy],
                            level, kMegabytes / t, size);
            }
        }
        // f is cast straight to PngWriter::Filter and named from filterNames, so the names are
        // right only while the enum's values 0 to 4 follow that order.
        for (int f = 0; f < 5; ++f) {
            size_t size = 0;
            const double t = encode(images[i], fixed(2, Z_DEFAULT_STRATEGY, PngWriter::Filter(f)), &size);
            std::printf("%-7s %-9s %-8s %5d %9.1f %9zu\n", names[i], filterNames[f], "default", 2,
                        kMegabytes / t, size);
        }
        // The same nominal levels through libdeflate, for comparing compressors rather than whole
        // writers.
        for (int level : {1, 2, 4, 6}) {
            size_t size = 0;
            const double t = libdeflateEncode(images[i], level, &size);
            std::printf(
                "%-7s %-9s %-8s %5d %9.1f %9zu  (libdeflate, whole buffer, up filter, compress only)\n",
                names[i], "up", "-", level, kMegabytes / t, size);
        }
    }

    // Decode: the default encoder's output through PngReader, and BMP encode of the result.
    for (int i = 0; i < 2; ++i) {
        // Written with the default options, durably, and committed, so the file stays for outside
        // comparisons.
        const std::string png = dir + "/" + names[i] + ".png";
        {
            MemorySource src(images[i]);
            OutputFile out(png, OutputFile::Durability::Durable);
            PngWriter::write(src, out);
            out.commit();
        }
        double best = 1e9, bestBmp = 1e9;
        for (int r = 0; r < 5; ++r) {
            InputFile in(png);
            const auto t0 = std::chrono::steady_clock::now();
            // The timing covers creating the reader and decoding every row, not opening the file.
            PngReader reader(in, Limits{});
            std::vector<uint8_t> rgb(size_t(kW) * kH * 3);
            reader.readRows(rgb.data(), kH);
            best = std::min(best, seconds(t0));
            // Moves the decoded pixels into an Image, so a MemorySource can feed them to
            // BmpWriter.
            Image decoded{std::move(rgb)};
            MemorySource src(decoded);
            // The BMP goes to a memfd, so only encoding is timed, not the disk.
            const int fd = memfd_create("bench", 0);
            OutputFile out(fd);
            const auto t1 = std::chrono::steady_clock::now();
            BmpWriter::write(src, out);
            bestBmp = std::min(bestBmp, seconds(t1));
            close(fd);
        }
        std::printf("%s: PNG decode %.1f MB/s (%.1f ms); BMP write to memory %.1f MB/s\n", names[i],
                    kMegabytes / best, best * 1e3, kMegabytes / bestBmp);
    }
    return 0;
}
