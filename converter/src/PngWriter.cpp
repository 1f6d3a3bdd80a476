#include "PngWriter.h"

#include "ConvertError.h"
#include "OutputFile.h"
#include "RowSource.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace nconvert {

namespace {

constexpr size_t kIdatBytes = 256u << 10;
constexpr uint64_t kBandBytes = 1u << 20;
constexpr size_t kPixelBytes = 3;

void putBe32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}

inline uint8_t paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return uint8_t(a);
    return uint8_t(pb <= pc ? b : c);
}

// Sum of the filtered bytes read as signed values: the usual "minimum sum of absolute
// differences" estimate of how well a row will compress.
inline uint64_t cost(const uint8_t* p, size_t n) {
    uint64_t sum = 0;
    for (size_t i = 0; i < n; ++i)
        sum += uint64_t(std::abs(int(int8_t(p[i]))));
    return sum;
}

void applyFilter(PngWriter::Filter f, const uint8_t* row, const uint8_t* up, uint8_t* dst, size_t n) {
    const size_t bpp = kPixelBytes;
    switch (f) {
    case PngWriter::Filter::None:
        std::memcpy(dst, row, n);
        break;
    case PngWriter::Filter::Sub:
        for (size_t i = 0; i < bpp; ++i)
            dst[i] = row[i];
        for (size_t i = bpp; i < n; ++i)
            dst[i] = uint8_t(row[i] - row[i - bpp]);
        break;
    case PngWriter::Filter::Up:
        for (size_t i = 0; i < n; ++i)
            dst[i] = uint8_t(row[i] - up[i]);
        break;
    case PngWriter::Filter::Average:
        for (size_t i = 0; i < bpp; ++i)
            dst[i] = uint8_t(row[i] - (up[i] >> 1));
        for (size_t i = bpp; i < n; ++i)
            dst[i] = uint8_t(row[i] - ((row[i - bpp] + up[i]) >> 1));
        break;
    case PngWriter::Filter::Paeth:
        for (size_t i = 0; i < bpp; ++i)
            dst[i] = uint8_t(row[i] - up[i]);
        for (size_t i = bpp; i < n; ++i)
            dst[i] = uint8_t(row[i] - paeth(row[i - bpp], up[i], up[i - bpp]));
        break;
    case PngWriter::Filter::Adaptive:
        break;
    }
}

} // namespace

PngWriter::PngWriter(OutputFile& out, uint32_t width, uint32_t height, const Options& options)
    : m_out(out), m_width(width), m_height(height), m_options(options),
      m_rowBytes(size_t(width) * kPixelBytes) {
    if (width == 0 || height == 0 || width > 0x7fffffffu || height > 0x7fffffffu)
        throw ConvertError("picture size not representable in PNG");
    // Small pictures (icons) get a window and chunk buffer to match: each page touched costs
    // start-up time, and the program runs once per image.
    const uint64_t filteredBytes = uint64_t(m_rowBytes + 1) * height;
    int windowBits = 9;
    while (windowBits < 15 && (uint64_t(1) << windowBits) < filteredBytes)
        ++windowBits;
    if (deflateInit2(&m_zs, options.level, Z_DEFLATED, windowBits, 8, options.strategy) != Z_OK)
        throw ConvertError("cannot start deflate");
    m_previous.assign(m_rowBytes, 0);
    if (options.filter == Filter::Adaptive) m_candidates.resize(5 * (m_rowBytes + 1));
    m_idat.resize(size_t(std::min<uint64_t>(kIdatBytes, filteredBytes + 1024)));

    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    m_out.write(signature, sizeof signature);
    uint8_t ihdr[13] = {};
    putBe32(ihdr, width);
    putBe32(ihdr + 4, height);
    ihdr[8] = 8; // bit depth
    ihdr[9] = 2; // truecolour
    writeChunk("IHDR", ihdr, sizeof ihdr);
}

PngWriter::~PngWriter() {
    deflateEnd(&m_zs);
}

void PngWriter::writeChunk(const char type[4], const uint8_t* data, size_t length) {
    uint8_t head[8];
    putBe32(head, uint32_t(length));
    std::memcpy(head + 4, type, 4);
    uLong crc = crc32(0, head + 4, 4);
    if (length > 0) crc = crc32(crc, data, uInt(length));
    uint8_t tail[4];
    putBe32(tail, uint32_t(crc));
    m_out.write(head, sizeof head);
    if (length > 0) m_out.write(data, length);
    m_out.write(tail, sizeof tail);
}

void PngWriter::filterRow(const uint8_t* row, uint8_t* dst) {
    const size_t n = m_rowBytes;
    const uint8_t* up = m_previous.data();
    if (m_options.filter != Filter::Adaptive) {
        dst[0] = uint8_t(m_options.filter);
        applyFilter(m_options.filter, row, up, dst + 1, n);
    } else {
        uint64_t best = UINT64_MAX;
        int bestType = 0;
        for (int t = 0; t < 5; ++t) {
            uint8_t* cand = m_candidates.data() + size_t(t) * (n + 1);
            applyFilter(Filter(t), row, up, cand + 1, n);
            const uint64_t c = cost(cand + 1, n);
            if (c < best) best = c, bestType = t;
        }
        const uint8_t* chosen = m_candidates.data() + size_t(bestType) * (n + 1);
        dst[0] = uint8_t(bestType);
        std::memcpy(dst + 1, chosen + 1, n);
    }
    std::memcpy(m_previous.data(), row, n);
}

void PngWriter::deflateBand(const uint8_t* data, size_t length, int flush) {
    m_zs.next_in = const_cast<Bytef*>(data);
    m_zs.avail_in = uInt(length);
    for (;;) {
        if (m_zs.avail_out == 0 || m_zs.next_out == nullptr) {
            m_zs.next_out = m_idat.data();
            m_zs.avail_out = uInt(m_idat.size());
        }
        const int ret = deflate(&m_zs, flush);
        if (ret == Z_STREAM_ERROR) throw ConvertError("deflate failed");
        if (m_zs.avail_out == 0) {
            writeChunk("IDAT", m_idat.data(), m_idat.size());
            continue;
        }
        if (flush == Z_FINISH ? ret == Z_STREAM_END : m_zs.avail_in == 0) break;
    }
}

void PngWriter::writeRows(const uint8_t* rgb, uint32_t count) {
    if (count > m_height - m_rowsWritten) throw ConvertError("more rows than the PNG height");
    const size_t filteredRow = m_rowBytes + 1;
    m_filtered.resize(filteredRow * count);
    for (uint32_t i = 0; i < count; ++i)
        filterRow(rgb + size_t(i) * m_rowBytes, m_filtered.data() + i * filteredRow);
    deflateBand(m_filtered.data(), m_filtered.size(), Z_NO_FLUSH);
    m_rowsWritten += count;
}

void PngWriter::finish() {
    if (m_finished) return;
    if (m_rowsWritten != m_height) throw ConvertError("PNG finished before its last row");
    deflateBand(nullptr, 0, Z_FINISH);
    const size_t pending = m_idat.size() - m_zs.avail_out;
    if (pending > 0) writeChunk("IDAT", m_idat.data(), pending);
    writeChunk("IEND", nullptr, 0);
    m_finished = true;
}

void PngWriter::write(RowSource& source, OutputFile& out, const Options& options) {
    const uint32_t w = source.width();
    const uint32_t h = source.height();
    PngWriter writer(out, w, h, options);
    const uint64_t rowBytes = uint64_t(w) * kPixelBytes;
    const uint32_t bandRows = uint32_t(std::max<uint64_t>(1, std::min<uint64_t>(h, kBandBytes / rowBytes)));
    std::vector<uint8_t> band(size_t(rowBytes) * bandRows);
    for (uint32_t y = 0; y < h;) {
        const uint32_t n = std::min(bandRows, h - y);
        source.readRows(band.data(), n);
        writer.writeRows(band.data(), n);
        y += n;
    }
    writer.finish();
}

} // namespace nconvert
