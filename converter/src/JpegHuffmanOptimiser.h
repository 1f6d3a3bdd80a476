#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

namespace nconvert {

class OutputFile;

// Gives a finished baseline JPEG Huffman tables fitted to its own symbols, as libjpeg's
// optimize_coding does, but without holding the picture: libjpeg keeps every coefficient for its
// counting pass (6 bytes a pixel at full colour resolution), where this decodes the written scan
// with the tables it was written with, counts its symbols, and encodes it once more with the new
// tables, a buffer at a time. The coefficients are untouched, so the pixels are the same.
class JpegHuffmanOptimiser {
public:
    // What the scan was written with, taken from `info` after jpeg_start_compress: one interleaved
    // scan of every component, no restart markers.
    explicit JpegHuffmanOptimiser(j_compress_ptr info);

    // Symbol counts of each table in use, as jpeg_gen_optimal_table takes them (257 entries).
    struct Counts {
        std::array<std::vector<long>, NUM_HUFF_TBLS> dc, ac;
    };
    // Reads the JPEG from descriptor `fd` (from its start) and counts its symbols. Throws ConvertError.
    Counts count(int fd) const;
    // Writes the JPEG read from `fd` to `out` with the tables `dc` and `ac` (those in use filled in)
    // in place of its own. Throws ConvertError.
    void rewrite(int fd, const std::array<JHUFF_TBL, NUM_HUFF_TBLS>& dc,
                 const std::array<JHUFF_TBL, NUM_HUFF_TBLS>& ac, OutputFile& out) const;

private:
    struct Component {
        int blocks;
        int dcTable;
        int acTable;
    };
    std::vector<Component> m_components;
    uint64_t m_mcus = 0;
    std::array<JHUFF_TBL, NUM_HUFF_TBLS> m_dc{}, m_ac{};
};

} // namespace nconvert
