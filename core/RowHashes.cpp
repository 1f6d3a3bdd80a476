#include "RowHashes.h"

#include "GreyPlane.h"

#include <algorithm>
#include <cstring>

namespace {

// One odd key per column, spread over 64 bits: a row's fingerprint is the sum of its pixels, each
// times its column's key. Rows that differ in one pixel always differ in it; rows that differ in
// more differ but for a chance of one in 2^64. A sum has no chain from pixel to pixel, so it is fast.
std::vector<uint64_t> columnKeys(int count) {
    std::vector<uint64_t> keys(size_t(std::max(0, count)));
    uint64_t state = 0x9E3779B97F4A7C15ULL;
    for (uint64_t& key : keys) {
        state += 0x9E3779B97F4A7C15ULL;
        uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        key = (z ^ (z >> 31)) | 1U;
    }
    return keys;
}

QImage readable(const QImage& image) {
    const QImage::Format format = image.format();
    if (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32) return image;
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

RowHashes::RowHashes(const QImage& image, bool vertical) {
    const QImage source = readable(image);
    const int across = vertical ? source.width() : source.height();
    const int outer = GreyPlane::outerColumns(across);
    const int rows = vertical ? source.height() : source.width();
    const std::vector<uint64_t> keys = columnKeys(across);
    m_hashes.assign(size_t(rows), 0);
    // RGB32 keeps an undefined byte where ARGB32 keeps alpha: only the colour counts then.
    const uint32_t mask = source.format() == QImage::Format_RGB32 ? 0x00FFFFFFu : 0xFFFFFFFFu;
    if (vertical) {
        // Two pixels at a time: a word of two pixels times one key still tells any one pixel apart.
        const uint64_t pairMask = uint64_t(mask) << 32 | mask;
        const int pairs = (across - 2 * outer) / 2;
        for (int y = 0; y < rows; ++y) {
            const auto* line = reinterpret_cast<const uint32_t*>(source.constScanLine(y)) + outer;
            uint64_t hash = 0;
            for (int i = 0; i < pairs; ++i) {
                uint64_t word;
                std::memcpy(&word, line + 2 * i, sizeof word);
                hash += (word & pairMask) * keys[size_t(i)];
            }
            for (int x = 2 * pairs; x < across - 2 * outer; ++x)
                hash += uint64_t(line[x] & mask) * keys[size_t(pairs)];
            m_hashes[size_t(y)] = hash;
        }
        return;
    }
    // Sideways: picture columns are the rows, so every picture row adds one pixel to each of them.
    for (int x = outer; x < across - outer; ++x) {
        const auto* line = reinterpret_cast<const uint32_t*>(source.constScanLine(x));
        const uint64_t key = keys[size_t(x)];
        for (int y = 0; y < rows; ++y)
            m_hashes[size_t(y)] += uint64_t(line[y] & mask) * key;
    }
}
