#include "BmpWriter.h"

#include "ConvertError.h"
#include "OutputFile.h"
#include "PixelMath.h"
#include "RowSource.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace nconvert {

namespace {

void put16(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
void put32(uint8_t* p, uint32_t v) {
    put16(p, v);
    put16(p + 2, v >> 16);
}

constexpr uint32_t kHeaderSize = 14 + 40;
// The converter runs once per picture, so every page its buffers touch is a fresh page fault:
// 128 KB bands took a 1920x1080 screenshot from 571 faults to 121 and from 22 to 15 ms of CPU,
// with as few writes as make no difference.
constexpr uint64_t kBandBytes = 1u << 17;

// Named by its size, for the user: the picture's own name comes before this.
[[noreturn]] void tooLarge(uint32_t w, uint32_t h, uint32_t bytesPerPixel) {
    throw ConvertError("picture too large: " + std::to_string(w) + " x " + std::to_string(h) +
                       " pixels (at most " + std::to_string(0xffffffffu / bytesPerPixel / 1000000) +
                       " million pixels)");
}

} // namespace

void BmpWriter::writeWithAlpha(RowSource& source, OutputFile& out) {
    constexpr uint32_t kV5HeaderSize = 14 + 124;
    const uint32_t w = source.width();
    const uint32_t h = source.height();
    const uint64_t stride = uint64_t(w) * 4;
    const uint64_t fileSize = kV5HeaderSize + stride * h;
    if (fileSize > 0xffffffffu || h > 0x7fffffffu || w > 0x7fffffffu) tooLarge(w, h, 4);

    uint8_t hdr[kV5HeaderSize] = {'B', 'M'};
    put32(hdr + 2, uint32_t(fileSize));
    put32(hdr + 10, kV5HeaderSize);
    put32(hdr + 14, 124);
    put32(hdr + 18, w);
    put32(hdr + 22, h); // positive height: bottom-up
    put16(hdr + 26, 1);
    put16(hdr + 28, 32);
    put32(hdr + 30, 3); // BI_BITFIELDS
    put32(hdr + 34, uint32_t(stride * h));
    put32(hdr + 38, 2835); // 72 dpi
    put32(hdr + 42, 2835);
    put32(hdr + 54, 0x00ff0000u); // red
    put32(hdr + 58, 0x0000ff00u); // green
    put32(hdr + 62, 0x000000ffu); // blue
    put32(hdr + 66, 0xff000000u); // alpha
    put32(hdr + 70, 0x73524742u); // LCS_sRGB
    put32(hdr + 122, 4);          // LCS_GM_IMAGES
    out.writeAt(hdr, sizeof hdr, 0);

    const uint32_t bandRows = uint32_t(std::max<uint64_t>(1, std::min<uint64_t>(h, kBandBytes / stride)));
    std::vector<uint8_t> rgba(size_t(stride) * bandRows);
    std::vector<uint8_t> file(size_t(stride) * bandRows);
    for (uint32_t y = 0; y < h;) {
        const uint32_t n = std::min(bandRows, h - y);
        source.readRowsRgba(rgba.data(), n);
        for (uint32_t i = 0; i < n; ++i) {
            const uint8_t* src = rgba.data() + size_t(i) * stride;
            uint8_t* dst = file.data() + size_t(n - 1 - i) * stride;
            for (uint32_t x = 0; x < w; ++x) {
                dst[4 * x] = src[4 * x + 2];
                dst[4 * x + 1] = src[4 * x + 1];
                dst[4 * x + 2] = src[4 * x];
                dst[4 * x + 3] = src[4 * x + 3];
            }
        }
        out.writeAt(file.data(), size_t(stride) * n, kV5HeaderSize + uint64_t(h - y - n) * stride);
        y += n;
    }
}

void BmpWriter::write(RowSource& source, OutputFile& out, bool alpha) {
    if (alpha) return writeWithAlpha(source, out);
    const uint32_t w = source.width();
    const uint32_t h = source.height();
    const uint64_t stride = (uint64_t(w) * 3 + 3) & ~uint64_t(3);
    const uint64_t fileSize = kHeaderSize + stride * h;
    // The header stores sizes in 32 bits; refuse rather than write a file readers misparse.
    if (fileSize > 0xffffffffu || h > 0x7fffffffu || w > 0x7fffffffu) tooLarge(w, h, 3);

    uint8_t hdr[kHeaderSize] = {'B', 'M'};
    put32(hdr + 2, uint32_t(fileSize));
    put32(hdr + 10, kHeaderSize);
    put32(hdr + 14, 40);
    put32(hdr + 18, w);
    put32(hdr + 22, h); // positive height: bottom-up
    put16(hdr + 26, 1);
    put16(hdr + 28, 24);
    put32(hdr + 34, uint32_t(stride * h));
    put32(hdr + 38, 2835); // 72 dpi
    put32(hdr + 42, 2835);
    out.writeAt(hdr, sizeof hdr, 0);

    const uint32_t bandRows = uint32_t(std::max<uint64_t>(1, std::min<uint64_t>(h, kBandBytes / stride)));
    const size_t rowBytes = size_t(w) * 3;
    std::vector<uint8_t> rgb(rowBytes * bandRows);
    std::vector<uint8_t> file(size_t(stride) * bandRows);
    for (uint32_t y = 0; y < h;) {
        const uint32_t n = std::min(bandRows, h - y);
        source.readRows(rgb.data(), n);
        for (uint32_t i = 0; i < n; ++i) {
            const uint8_t* src = rgb.data() + size_t(i) * rowBytes;
            uint8_t* dst = file.data() + size_t(n - 1 - i) * stride;
            swapRedBlue(src, dst, w);
            std::memset(dst + rowBytes, 0, size_t(stride) - rowBytes);
        }
        // Rows y..y+n-1 occupy file rows h-y-n..h-y-1 (bottom-up).
        out.writeAt(file.data(), size_t(stride) * n, kHeaderSize + uint64_t(h - y - n) * stride);
        y += n;
    }
}

} // namespace nconvert
