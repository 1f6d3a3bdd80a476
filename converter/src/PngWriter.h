#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>
#include <zlib.h>

namespace nconvert {

class OutputFile;
class RowSource;

// Encodes 8-bit RGB (colour type 2, no interlace) with zlib, streaming: each band of rows is
// filtered and fed to deflate, and IDAT chunks are written as the compressed data fills up.
// Bands are independent units of work, so a later version can deflate them on several cores
// with Z_FULL_FLUSH boundaries and adler32_combine without changing the file layout.
class PngWriter {
public:
    enum class Filter { None = 0, Sub = 1, Up = 2, Average = 3, Paeth = 4, Adaptive = 5 };
    // Defaults measured with bench/converter_bench on 1920x1080 pictures: Z_RLE after adaptive
    // filtering was both smaller and faster than zlib levels 1-6 with the default strategy
    // (photo-like: 3.17 MB at ~40 MB/s vs 3.67 MB at ~27 MB/s for level 1).
    struct Options {
        int level = 1; // Z_RLE ignores the level's match search; 1 keeps the smallest tables
        int strategy = Z_RLE;
        Filter filter = Filter::Adaptive;
    };

    PngWriter(OutputFile& out, uint32_t width, uint32_t height, const Options& options);
    ~PngWriter();
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;

    // Rows from top to bottom, width*3 bytes each.
    void writeRows(const uint8_t* rgb, uint32_t count);
    void finish();

    // Reads the whole source in bands and encodes it.
    static void write(RowSource& source, OutputFile& out, const Options& options);
    static void write(RowSource& source, OutputFile& out) { write(source, out, Options{}); }

private:
    void filterRow(const uint8_t* row, uint8_t* dst);
    void deflateBand(const uint8_t* data, size_t length, int flush);
    void writeChunk(const char type[4], const uint8_t* data, size_t length);

    OutputFile& m_out;
    uint32_t m_width;
    uint32_t m_height;
    Options m_options;
    size_t m_rowBytes;
    uint32_t m_rowsWritten = 0;
    bool m_finished = false;
    z_stream m_zs{};
    std::vector<uint8_t> m_previous;   // previous unfiltered row (zeros above the first row)
    std::vector<uint8_t> m_candidates; // one filtered row per filter type, for the adaptive choice
    std::vector<uint8_t> m_filtered;   // filtered band awaiting deflate
    std::vector<uint8_t> m_idat;       // compressed bytes of the current IDAT chunk
};

} // namespace nconvert
