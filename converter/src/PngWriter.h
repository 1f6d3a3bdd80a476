#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>
#include <zlib.h>

namespace nconvert {

class OutputFile;
class Palette;
class RowSource;

// Encodes 8-bit RGB (colour type 2, no interlace), or with alpha 8-bit RGBA (colour type 6), with
// zlib and libdeflate, streaming. Rows are gathered into bands
// of about 1 MB; each band is filtered and deflated on its own (the dictionary starts empty and the
// band ends on a byte boundary as with Z_SYNC_FLUSH), so bands are encoded on every core at once and
// their outputs simply follow each other in the one zlib stream, with the Adler-32s combined. The
// bytes written do not depend on the number of threads. Only a few bands are in flight, so memory
// stays a few MB whatever the height.
class PngWriter {
public:
    enum class Filter { None = 0, Sub = 1, Up = 2, Average = 3, Paeth = 4, Adaptive = 5 };
    // Defaults measured with bench/converter_bench and bench/screenshot_bench. Photo-like rows:
    // Z_RLE after adaptive filtering was both smaller and faster than zlib levels 1-6 with the
    // default strategy (1920x1080: 3.17 MB at ~40 MB/s vs 3.67 MB at ~27 MB/s for level 1).
    // Text and flat UI: unfiltered rows at level 5, whose matches find the repeated glyphs and runs
    // (text pages 1280x8000: 1.35 MB vs 2.76 MB with the photo setting). libdeflate deflates them in
    // about half zlib's time, slightly smaller; its level 6 is 1% smaller for 6-25% more CPU, its
    // level 4 4% larger on screenshots. It does not replace Z_RLE: at levels 1-2 it left photos
    // 5-12% larger, so the photo setting stays with zlib.
    struct Options {
        int level = 1; // Z_RLE ignores the level's match search; 1 keeps the smallest tables
        int strategy = Z_RLE;
        Filter filter = Filter::Adaptive;
        unsigned threads = 0; // 0: one per core; 1: everything on the calling thread
        bool alpha = false;   // RGBA rows in, an RGBA PNG out
        // RGB rows in, a palette PNG out (colour type 3, 1 to 8 bits a pixel); every colour of the
        // picture must be in it. Not with alpha.
        const Palette* palette = nullptr;
        // An ICC profile to embed (iCCP): the rows are in its colour space, not sRGB. Empty: none.
        std::string_view iccProfile;
        // Each band picks the setting above or the text setting below by a trial on a sample of
        // its rows; the choice depends on the band's pixels only.
        bool byBand = true;
    };
    static constexpr int kTextLevel = 5; // the text setting: no filter, libdeflate level 5
    // The trial deflates the sample with the text setting at level 1, several times faster than
    // the text level; level 1 comes out 5-10% larger on text, so the trial's size is taken at 95%.
    // libdeflate's level 1 picks the text setting a little more aptly than zlib's (0.2% smaller
    // results on screenshots) for the same CPU or less (6% less on busy screenshots).
    static constexpr int kTextTrialLevel = 1;
    static constexpr int kTextTrialPercent = 95;

    PngWriter(OutputFile& out, uint32_t width, uint32_t height, const Options& options);
    ~PngWriter();
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;

    // Rows from top to bottom, width*3 bytes each (width*4 with alpha).
    void writeRows(const uint8_t* rgb, uint32_t count);
    void finish();

    // Reads the whole source in bands and encodes it.
    static void write(RowSource& source, OutputFile& out, const Options& options);
    static void write(RowSource& source, OutputFile& out) { write(source, out, Options{}); }

    struct Band;
    struct Deflater;
    class Encoder;
    class Workers;

private:
    Band& openBand();     // the band that takes the next rows
    void submitBand();    // hands the open band to the encoders
    void collectOldest(); // waits for the oldest band in flight and writes its bytes
    void appendIdat(const uint8_t* data, size_t length);
    void flushIdat();
    void writeChunk(const char type[4], const uint8_t* data, size_t length);
    void writeHeader(); // signature, IHDR, iCCP with a profile, PLTE with a palette, and the zlib header
    void writeIccp();
    // Places `count` source rows (RGB, RGBA with alpha) in the band, packed when there is a palette.
    void storeRows(Band& band, const uint8_t* rows, uint32_t count);

    OutputFile& m_out;
    uint32_t m_width;
    uint32_t m_height;
    Options m_options;
    size_t m_rowBytes;
    uint32_t m_bandRows;
    int m_windowBits;
    uint32_t m_rowsWritten = 0;
    bool m_finished = false;
    unsigned m_threads;
    uLong m_adler;
    std::vector<uint8_t> m_previousRow;            // last row of the latest band, for the next band's filters
    std::vector<std::unique_ptr<Band>> m_inFlight; // oldest first
    std::vector<std::unique_ptr<Band>> m_spare;
    std::unique_ptr<Band> m_open;
    std::unique_ptr<Encoder> m_inline; // encodes on the calling thread while one band is enough
    std::unique_ptr<Workers> m_workers;
    std::vector<uint8_t> m_idat; // compressed bytes of the current IDAT chunk
};

} // namespace nconvert
