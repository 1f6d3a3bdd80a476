#include "BmpWriter.h"

#include "ConvertError.h"
#include "OutputFile.h"
#include "RowSource.h"

#include "bmp/BmpHeader.h"
#include "bmp/BmpPixels.h"

#include <algorithm>
#include <string>
#include <vector>

namespace nconvert {

namespace {

constexpr uint32_t kHeaderSize = BmpHeader::FileHeaderSize + BmpHeader::InfoHeaderSize;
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
    constexpr uint32_t kV5HeaderSize = BmpHeader::FileHeaderSize + BmpHeader::V5HeaderSize;
    const uint32_t w = source.width();
    const uint32_t h = source.height();
    const uint64_t stride = uint64_t(w) * 4;
    const uint64_t fileSize = kV5HeaderSize + stride * h;
    if (fileSize > 0xffffffffu || h > 0x7fffffffu || w > 0x7fffffffu) tooLarge(w, h, 4);

    uint8_t hdr[kV5HeaderSize] = {};
    // A positive height: bottom-up.
    BmpHeader::fill(hdr, BmpHeader::V5HeaderSize, int32_t(w), h, 32, int64_t(stride * h),
                    BmpHeader::PixelsPerMetre72Dpi);
    BmpHeader::setAlphaMasks(hdr);
    out.writeAt(hdr, sizeof hdr, 0);

    const uint32_t bandRows = uint32_t(std::max<uint64_t>(1, std::min<uint64_t>(h, kBandBytes / stride)));
    std::vector<uint8_t> rgba(size_t(stride) * bandRows);
    std::vector<uint8_t> file(size_t(stride) * bandRows);
    for (uint32_t y = 0; y < h;) {
        const uint32_t n = std::min(bandRows, h - y);
        source.readRowsRgba(rgba.data(), n);
        for (uint32_t i = 0; i < n; ++i) {
            BmpPixels::swapRedBlueAlpha(rgba.data() + size_t(i) * stride,
                                        file.data() + size_t(n - 1 - i) * stride, w);
        }
        out.writeAt(file.data(), size_t(stride) * n, kV5HeaderSize + uint64_t(h - y - n) * stride);
        y += n;
    }
}

void BmpWriter::write(RowSource& source, OutputFile& out, bool alpha) {
    if (alpha) return writeWithAlpha(source, out);
    const uint32_t w = source.width();
    const uint32_t h = source.height();
    const uint64_t stride = BmpHeader::stride24(w);
    const uint64_t fileSize = kHeaderSize + stride * h;
    // The header stores sizes in 32 bits; refuse rather than write a file readers misparse.
    if (fileSize > 0xffffffffu || h > 0x7fffffffu || w > 0x7fffffffu) tooLarge(w, h, 3);

    uint8_t hdr[kHeaderSize] = {};
    // A positive height: bottom-up.
    BmpHeader::fill(hdr, BmpHeader::InfoHeaderSize, int32_t(w), h, 24, int64_t(stride * h),
                    BmpHeader::PixelsPerMetre72Dpi);
    out.writeAt(hdr, sizeof hdr, 0);

    const uint32_t bandRows = uint32_t(std::max<uint64_t>(1, std::min<uint64_t>(h, kBandBytes / stride)));
    const size_t rowBytes = size_t(w) * 3;
    std::vector<uint8_t> rgb(rowBytes * bandRows);
    std::vector<uint8_t> file(size_t(stride) * bandRows);
    for (uint32_t y = 0; y < h;) {
        const uint32_t n = std::min(bandRows, h - y);
        source.readRows(rgb.data(), n);
        for (uint32_t i = 0; i < n; ++i) {
            BmpPixels::encodeRow24(rgb.data() + size_t(i) * rowBytes,
                                   file.data() + size_t(n - 1 - i) * stride, w, size_t(stride));
        }
        // Rows y..y+n-1 occupy file rows h-y-n..h-y-1 (bottom-up).
        out.writeAt(file.data(), size_t(stride) * n, kHeaderSize + uint64_t(h - y - n) * stride);
        y += n;
    }
}

} // namespace nconvert
