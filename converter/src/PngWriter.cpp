#include "PngWriter.h"

#include "ConvertError.h"
#include "JoinableDeflater.h"
#include "OutputFile.h"
#include "Palette.h"
#include "RowSource.h"

#include <libdeflate.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

namespace nconvert {

namespace {

constexpr size_t kIdatBytes = 256u << 10;
constexpr uint64_t kBandBytes = 1u << 20;

void putBe32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}

// Branch-free so that the compiler vectorises the Paeth loop.
inline uint8_t paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    const int bc = pb <= pc ? b : c;
    return uint8_t(pa <= pb && pa <= pc ? a : bc);
}

// Sum of the filtered bytes read as signed values: the usual "minimum sum of absolute
// differences" estimate of how well a row will compress.
// Filtering and its cost estimate take a third of the encode; AVX2 doubles their speed where the
// processor has it.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define NCONVERT_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define NCONVERT_VECTOR_CLONES
#endif

NCONVERT_VECTOR_CLONES uint64_t cost(const uint8_t* p, size_t n) {
    // 32-bit sums over 64 KiB pieces vectorise; a piece cannot overflow them.
    uint64_t total = 0;
    for (size_t start = 0; start < n; start += size_t(1) << 16) {
        const size_t end = std::min(n, start + (size_t(1) << 16));
        uint32_t sum = 0;
        for (size_t i = start; i < end; ++i)
            sum += uint32_t(std::abs(int(int8_t(p[i]))));
        total += sum;
    }
    return total;
}

// The pixel size is a constant in each instance, so that the loops vectorise as for one format.
template <size_t bpp>
inline __attribute__((always_inline)) void filterLoops(PngWriter::Filter f, const uint8_t* row,
                                                       const uint8_t* up, uint8_t* dst, size_t n) {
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

NCONVERT_VECTOR_CLONES void applyFilter1(PngWriter::Filter f, const uint8_t* row, const uint8_t* up,
                                         uint8_t* dst, size_t n) {
    filterLoops<1>(f, row, up, dst, n);
}

NCONVERT_VECTOR_CLONES void applyFilter3(PngWriter::Filter f, const uint8_t* row, const uint8_t* up,
                                         uint8_t* dst, size_t n) {
    filterLoops<3>(f, row, up, dst, n);
}

NCONVERT_VECTOR_CLONES void applyFilter4(PngWriter::Filter f, const uint8_t* row, const uint8_t* up,
                                         uint8_t* dst, size_t n) {
    filterLoops<4>(f, row, up, dst, n);
}

void applyFilter(PngWriter::Filter f, const uint8_t* row, const uint8_t* up, uint8_t* dst, size_t n,
                 size_t bpp) {
    if (bpp == 4)
        applyFilter4(f, row, up, dst, n);
    else if (bpp == 1)
        applyFilter1(f, row, up, dst, n);
    else
        applyFilter3(f, row, up, dst, n);
}

} // namespace

// Rows of one band and, once encoded, its share of the zlib stream.
struct PngWriter::Band {
    std::vector<uint8_t> rows;  // raw rows
    std::vector<uint8_t> above; // the raw row above the first (zeros for the top row)
    uint32_t count = 0;
    bool last = false;
    // Results.
    std::vector<uint8_t> deflated;
    uLong adler = 1;
    uint64_t filteredBytes = 0;
    bool done = false;
    std::exception_ptr error;
};

// One raw deflate stream (the zlib header and Adler-32 are written around the bands).
struct PngWriter::Deflater {
    Deflater(int level, int strategy, int windowBits) {
        if (deflateInit2(&zs, level, Z_DEFLATED, -windowBits, 8, strategy) != Z_OK)
            throw ConvertError("cannot start deflate");
    }
    ~Deflater() { deflateEnd(&zs); }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    // Deflates `in` from a fresh dictionary into `out`, ending with `flush`.
    void run(const std::vector<uint8_t>& in, std::vector<uint8_t>& out, int flush) {
        if (deflateReset(&zs) != Z_OK) throw ConvertError("deflate failed");
        out.resize(deflateBound(&zs, uLong(in.size())) + 64);
        zs.next_in = const_cast<uint8_t*>(in.data());
        zs.avail_in = uInt(in.size());
        zs.next_out = out.data();
        zs.avail_out = uInt(out.size());
        for (;;) {
            const int ret = deflate(&zs, flush);
            if (ret == Z_STREAM_ERROR) throw ConvertError("deflate failed");
            if (flush == Z_FINISH ? ret == Z_STREAM_END : (zs.avail_in == 0 && zs.avail_out > 0)) break;
            if (zs.avail_out == 0) { // deflateBound does not count flush markers: grow and go on
                const size_t used = out.size();
                out.resize(used * 2);
                zs.next_out = out.data() + used;
                zs.avail_out = uInt(out.size() - used);
            }
        }
        out.resize(out.size() - zs.avail_out);
    }

    z_stream zs{};
};

// Filters and deflates bands, one at a time; each thread has its own.
class PngWriter::Encoder {
public:
    Encoder(const Options& options, size_t rowBytes, int windowBits)
        : m_options(options), m_rowBytes(rowBytes), m_photo(options.level, options.strategy, windowBits) {
        if (options.byBand) {
            m_text = std::make_unique<JoinableDeflater>(kTextLevel);
            m_textTrial = std::make_unique<JoinableDeflater>(kTextTrialLevel);
        }
        if (options.filter == Filter::Adaptive) m_candidates.resize(5 * rowBytes);
    }

    void encode(Band& band) {
        const bool text = textSuits(band);
        filterRows(band, 0, band.count, text ? Filter::None : m_options.filter);
        band.filteredBytes = m_filtered.size();
        // libdeflate's Adler-32 is vectorised: several times zlib's speed, the same sum.
        band.adler = libdeflate_adler32(1, m_filtered.data(), m_filtered.size());
        if (text)
            m_text->run(m_filtered, band.deflated, band.last);
        else
            m_photo.run(m_filtered, band.deflated, band.last ? Z_FINISH : Z_SYNC_FLUSH);
    }

private:
    // Whether the text setting deflates a sample of the band's rows (an eighth from its middle)
    // smaller than the photo setting, judged by the fast trial level. An eighth took 15% less CPU
    // than a quarter on busy screens for 0.5% more bytes, and chose the same on real screenshots.
    // Bands where few bytes repeat the pixel to their left (photos) are not tried: the text setting
    // never wins there and its trial is slow.
    bool textSuits(const Band& band) {
        if (!m_text) return false;
        const uint32_t count = std::min(band.count, std::max<uint32_t>(8, band.count / 8));
        const uint32_t first = (band.count - count) / 2;
        const size_t bytes = size_t(count) * m_rowBytes;
        if (bytes <= pixelBytes() ||
            4 * repeats(band.rows.data() + size_t(first) * m_rowBytes, bytes) < bytes)
            return false;
        filterRows(band, first, count, m_options.filter);
        m_photo.run(m_filtered, m_trial, Z_FINISH);
        const size_t photo = m_trial.size();
        filterRows(band, first, count, Filter::None);
        return m_textTrial->size(m_filtered, m_trial) * kTextTrialPercent < photo * 100;
    }

    // Bytes equal to the same sample of the pixel to their left.
    size_t repeats(const uint8_t* p, size_t n) const {
        return pixelBytes() == 4   ? repeatsOf<4>(p, n)
               : pixelBytes() == 1 ? repeatsOf<1>(p, n)
                                   : repeatsOf<3>(p, n);
    }
    template <size_t bpp> static size_t repeatsOf(const uint8_t* p, size_t n) {
        size_t same = 0;
        for (size_t i = bpp; i < n; ++i)
            same += p[i] == p[i - bpp];
        return same;
    }

    // Filters `count` rows of the band from `first` into m_filtered.
    void filterRows(const Band& band, uint32_t first, uint32_t count, Filter filter) {
        const size_t filteredRow = m_rowBytes + 1;
        m_filtered.resize(filteredRow * count);
        const uint8_t* up =
            first == 0 ? band.above.data() : band.rows.data() + size_t(first - 1) * m_rowBytes;
        for (uint32_t i = 0; i < count; ++i) {
            const uint8_t* row = band.rows.data() + size_t(first + i) * m_rowBytes;
            filterRow(filter, row, up, m_filtered.data() + size_t(i) * filteredRow);
            up = row;
        }
    }

    void filterRow(Filter filter, const uint8_t* row, const uint8_t* up, uint8_t* dst) {
        const size_t n = m_rowBytes;
        if (filter != Filter::Adaptive) {
            dst[0] = uint8_t(filter);
            applyFilter(filter, row, up, dst + 1, n, pixelBytes());
            return;
        }
        uint64_t best = UINT64_MAX;
        int bestType = 0;
        for (int t = 0; t < 5; ++t) {
            uint8_t* candidate = m_candidates.data() + size_t(t) * n;
            applyFilter(Filter(t), row, up, candidate, n, pixelBytes());
            const uint64_t c = cost(candidate, n);
            if (c < best) best = c, bestType = t;
        }
        dst[0] = uint8_t(bestType);
        std::memcpy(dst + 1, m_candidates.data() + size_t(bestType) * n, n);
    }

    // The filters' distance to the pixel on the left: a whole byte for packed palette rows.
    size_t pixelBytes() const { return m_options.palette ? 1 : m_options.alpha ? 4 : 3; }

    Options m_options;
    size_t m_rowBytes;
    Deflater m_photo;                              // the options' filter, strategy and level
    std::unique_ptr<JoinableDeflater> m_text;      // no filter, kTextLevel (with byBand)
    std::unique_ptr<JoinableDeflater> m_textTrial; // the same at kTextTrialLevel, for the trial
    std::vector<uint8_t> m_candidates; // one filtered row per filter type, for the adaptive choice
    std::vector<uint8_t> m_filtered;   // the filtered band, or a sample of it
    std::vector<uint8_t> m_trial;      // a sample's deflated bytes
};

// Threads that take submitted bands in order and encode them.
class PngWriter::Workers {
public:
    Workers(unsigned count, const Options& options, size_t rowBytes, int windowBits) {
        for (unsigned i = 0; i < count; ++i)
            m_encoders.push_back(std::make_unique<Encoder>(options, rowBytes, windowBits));
        try {
            for (unsigned i = 0; i < count; ++i)
                m_threads.emplace_back([this, i] { run(*m_encoders[i]); });
        } catch (...) {
            stop(); // the threads already running end before this object goes
            throw;
        }
    }
    ~Workers() { stop(); }

    void stop() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_all();
        for (std::thread& thread : m_threads)
            thread.join();
        m_threads.clear();
    }

    void submit(Band* band) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_queue.push_back(band);
        }
        m_wake.notify_one();
    }

    void waitFor(Band& band) {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_finished.wait(lock, [&] { return band.done; });
    }

private:
    void run(Encoder& encoder) {
        for (;;) {
            Band* band = nullptr;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_wake.wait(lock, [&] { return m_stopping || !m_queue.empty(); });
                if (m_queue.empty()) return;
                band = m_queue.front();
                m_queue.pop_front();
            }
            try {
                encoder.encode(*band);
            } catch (...) {
                band->error = std::current_exception();
            }
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                band->done = true;
            }
            m_finished.notify_all();
        }
    }

    std::vector<std::unique_ptr<Encoder>> m_encoders;
    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_finished;
    std::deque<Band*> m_queue;
    bool m_stopping = false;
};

PngWriter::PngWriter(OutputFile& out, uint32_t width, uint32_t height, const Options& options)
    : m_out(out), m_width(width), m_height(height), m_options(options),
      m_rowBytes(options.palette ? options.palette->rowBytes(width)
                                 : size_t(width) * (options.alpha ? 4 : 3)) {
    if (width == 0 || height == 0 || width > 0x7fffffffu || height > 0x7fffffffu)
        throw ConvertError("picture size not representable in PNG");
    if (options.palette && options.alpha) throw ConvertError("a palette PNG here has no alpha");
    m_bandRows = uint32_t(std::max<uint64_t>(1, std::min<uint64_t>(height, kBandBytes / m_rowBytes)));
    // Small pictures (icons) get a window and chunk buffer to match: each page touched costs
    // start-up time, and the program runs once per image.
    const uint64_t filteredBytes = uint64_t(m_rowBytes + 1) * height;
    m_windowBits = 9;
    while (m_windowBits < 15 && (uint64_t(1) << m_windowBits) < filteredBytes)
        ++m_windowBits;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    m_threads = options.threads == 0 ? cores : options.threads;
    m_adler = adler32(0, nullptr, 0);
    m_previousRow.assign(m_rowBytes, 0);
    m_idat.reserve(size_t(std::min<uint64_t>(kIdatBytes, filteredBytes + 1024)));

    writeHeader();
}

void PngWriter::writeHeader() {
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    m_out.write(signature, sizeof signature);
    uint8_t ihdr[13] = {};
    putBe32(ihdr, m_width);
    putBe32(ihdr + 4, m_height);
    ihdr[8] = uint8_t(m_options.palette ? m_options.palette->bitDepth() : 8);
    ihdr[9] = m_options.palette ? 3 : m_options.alpha ? 6 : 2; // palette, or truecolour with alpha or without
    writeChunk("IHDR", ihdr, sizeof ihdr);
    if (!m_options.iccProfile.empty()) writeIccp();
    if (m_options.palette) {
        const std::vector<uint8_t> entries = m_options.palette->entries();
        writeChunk("PLTE", entries.data(), entries.size());
    }

    // The zlib header: deflate with this window, and the compression level class zlib would note,
    // that of the strongest setting the bands may take.
    const auto classOf = [](int level) { return level < 2 ? 0 : level < 6 ? 1 : level == 6 ? 2 : 3; };
    const int photoClass = m_options.strategy >= Z_HUFFMAN_ONLY ? 0 : classOf(m_options.level);
    const int levelClass = m_options.byBand ? std::max(photoClass, classOf(kTextLevel)) : photoClass;
    unsigned header = (unsigned(Z_DEFLATED + ((m_windowBits - 8) << 4)) << 8) | unsigned(levelClass << 6);
    header += 31 - header % 31;
    const uint8_t zlibHeader[2] = {uint8_t(header >> 8), uint8_t(header)};
    appendIdat(zlibHeader, sizeof zlibHeader);
}

// The profile's name, the compression method (deflate) and the zlib-compressed profile.
void PngWriter::writeIccp() {
    const std::string_view icc = m_options.iccProfile;
    static const char kName[] = "ICC profile";
    uLongf packed = compressBound(uLong(icc.size()));
    std::vector<uint8_t> chunk(sizeof kName + 1 + packed);
    std::memcpy(chunk.data(), kName, sizeof kName); // with its terminating zero
    chunk[sizeof kName] = 0;
    if (compress2(chunk.data() + sizeof kName + 1, &packed, reinterpret_cast<const Bytef*>(icc.data()),
                  uLong(icc.size()), 9) != Z_OK)
        throw std::bad_alloc();
    writeChunk("iCCP", chunk.data(), sizeof kName + 1 + packed);
}

PngWriter::~PngWriter() {
    m_workers.reset(); // joins the threads before the bands they may hold go
}

void PngWriter::writeChunk(const char type[4], const uint8_t* data, size_t length) {
    uint8_t head[8];
    putBe32(head, uint32_t(length));
    std::memcpy(head + 4, type, 4);
    uLong crc = crc32(0, head + 4, 4);
    if (length > 0) crc = crc32_z(crc, data, length);
    uint8_t tail[4];
    putBe32(tail, uint32_t(crc));
    m_out.write(head, sizeof head);
    if (length > 0) m_out.write(data, length);
    m_out.write(tail, sizeof tail);
}

void PngWriter::appendIdat(const uint8_t* data, size_t length) {
    while (length > 0) {
        const size_t take = std::min(length, kIdatBytes - m_idat.size());
        m_idat.insert(m_idat.end(), data, data + take);
        data += take;
        length -= take;
        if (m_idat.size() == kIdatBytes) flushIdat();
    }
}

void PngWriter::flushIdat() {
    if (m_idat.empty()) return;
    writeChunk("IDAT", m_idat.data(), m_idat.size());
    m_idat.clear();
}

PngWriter::Band& PngWriter::openBand() {
    if (!m_open) {
        if (!m_spare.empty()) {
            m_open = std::move(m_spare.back());
            m_spare.pop_back();
        } else {
            m_open = std::make_unique<Band>();
        }
        Band& band = *m_open;
        band.rows.resize(m_rowBytes * m_bandRows);
        band.count = 0;
        band.last = false;
        band.done = false;
        band.error = nullptr;
        band.above = m_previousRow;
    }
    return *m_open;
}

void PngWriter::submitBand() {
    Band& band = *m_open;
    band.last = m_rowsWritten == m_height;
    std::memcpy(m_previousRow.data(), band.rows.data() + size_t(band.count - 1) * m_rowBytes, m_rowBytes);
    // A picture of one band is encoded here; threads start with the second band.
    if (!m_workers && m_threads > 1 && !band.last) {
        try {
            m_workers = std::make_unique<Workers>(m_threads, m_options, m_rowBytes, m_windowBits);
        } catch (const std::system_error&) {
            m_threads = 1; // no threads to be had: everything on this one
        }
    }
    if (m_workers) {
        // Enough bands queued to keep every thread busy while this one reads the next.
        while (m_inFlight.size() >= 2 * size_t(m_threads))
            collectOldest();
        m_workers->submit(m_open.get());
    } else {
        if (!m_inline) m_inline = std::make_unique<Encoder>(m_options, m_rowBytes, m_windowBits);
        m_inline->encode(band);
        band.done = true;
    }
    m_inFlight.push_back(std::move(m_open));
    if (!m_workers) collectOldest();
}

void PngWriter::collectOldest() {
    std::unique_ptr<Band> band = std::move(m_inFlight.front());
    m_inFlight.erase(m_inFlight.begin());
    if (m_workers) m_workers->waitFor(*band);
    if (band->error) std::rethrow_exception(band->error);
    appendIdat(band->deflated.data(), band->deflated.size());
    m_adler = adler32_combine(m_adler, band->adler, z_off_t(band->filteredBytes));
    m_spare.push_back(std::move(band));
}

void PngWriter::writeRows(const uint8_t* rgb, uint32_t count) {
    if (m_finished || count > m_height - m_rowsWritten) throw ConvertError("more rows than the PNG height");
    while (count > 0) {
        Band& band = openBand();
        const uint32_t take = std::min(count, m_bandRows - band.count);
        storeRows(band, rgb, take);
        band.count += take;
        m_rowsWritten += take;
        rgb += size_t(take) * m_width * (m_options.alpha ? 4 : 3);
        count -= take;
        if (band.count == m_bandRows || m_rowsWritten == m_height) submitBand();
    }
}

void PngWriter::finish() {
    if (m_finished) return;
    if (m_rowsWritten != m_height) throw ConvertError("PNG finished before its last row");
    while (!m_inFlight.empty())
        collectOldest();
    uint8_t trailer[4];
    putBe32(trailer, uint32_t(m_adler));
    appendIdat(trailer, sizeof trailer);
    flushIdat();
    writeChunk("IEND", nullptr, 0);
    m_finished = true;
}

void PngWriter::storeRows(Band& band, const uint8_t* rows, uint32_t count) {
    uint8_t* at = band.rows.data() + size_t(band.count) * m_rowBytes;
    if (m_options.palette)
        m_options.palette->pack(rows, m_width, count, at);
    else
        std::memcpy(at, rows, size_t(count) * m_rowBytes);
}

void PngWriter::write(RowSource& source, OutputFile& out, const Options& options) {
    PngWriter writer(out, source.width(), source.height(), options);
    if (options.palette) {
        // Packed rows are not the source's bytes: they pass through writeRows, which packs them.
        std::vector<uint8_t> rgb(size_t(writer.m_bandRows) * source.width() * 3);
        while (writer.m_rowsWritten < writer.m_height) {
            const uint32_t take = std::min(writer.m_bandRows, writer.m_height - writer.m_rowsWritten);
            source.readRows(rgb.data(), take);
            writer.writeRows(rgb.data(), take);
        }
        writer.finish();
        return;
    }
    // Rows go straight into the bands, without a copy in between.
    while (writer.m_rowsWritten < writer.m_height) {
        Band& band = writer.openBand();
        const uint32_t take =
            std::min(writer.m_bandRows - band.count, writer.m_height - writer.m_rowsWritten);
        uint8_t* rows = band.rows.data() + size_t(band.count) * writer.m_rowBytes;
        if (options.alpha)
            source.readRowsRgba(rows, take);
        else
            source.readRows(rows, take);
        band.count += take;
        writer.m_rowsWritten += take;
        if (band.count == writer.m_bandRows || writer.m_rowsWritten == writer.m_height) writer.submitBand();
    }
    writer.finish();
}

} // namespace nconvert
