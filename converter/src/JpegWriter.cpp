#include "JpegWriter.h"

#include "ConvertError.h"
#include "JpegErrorBridge.h"
#include "JpegHuffmanOptimiser.h"
#include "OutputFile.h"
#include "RowSource.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <unistd.h>
#include <vector>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

// libjpeg-turbo's own table builder (jchuff.c), exported by its library but declared in no installed
// header: the one its optimize_coding uses, so the tables are the ones libjpeg would choose.
extern "C" void jpeg_gen_optimal_table(j_compress_ptr cinfo, JHUFF_TBL* htbl, long freq[]);

namespace nconvert {

// Fatal errors of libjpeg come back through the bridge (JpegErrorBridge); a write error of the file
// leaves by the same jump, kept as an exception and thrown again after it.
struct JpegWriterState {
    jpeg_compress_struct info{};
    JpegErrorBridge bridge;
    jpeg_destination_mgr destination{};
    bool created = false;
    OutputFile* out = nullptr;
    std::vector<JOCTET> buffer;
    std::exception_ptr writeError;
};

namespace {

constexpr size_t kBufferBytes = 256u << 10;
constexpr uint32_t kBandRows = 16;

JpegWriterState* stateOf(j_common_ptr info) {
    return static_cast<JpegWriterState*>(info->client_data);
}

extern "C" void jpegEmitNothing(j_common_ptr, int) {}

// Hands `length` bytes of the buffer to the file; on failure keeps the reason and leaves by the jump.
void flushBuffer(j_compress_ptr info, size_t length) {
    JpegWriterState* s = stateOf(reinterpret_cast<j_common_ptr>(info));
    bool failed = false;
    try {
        s->out->write(s->buffer.data(), length);
    } catch (...) {
        s->writeError = std::current_exception();
        failed = true;
    }
    if (failed) std::longjmp(s->bridge.jump, 1);
    s->destination.next_output_byte = s->buffer.data();
    s->destination.free_in_buffer = s->buffer.size();
}

extern "C" void jpegInitDestination(j_compress_ptr info) {
    JpegWriterState* s = stateOf(reinterpret_cast<j_common_ptr>(info));
    s->destination.next_output_byte = s->buffer.data();
    s->destination.free_in_buffer = s->buffer.size();
}

extern "C" boolean jpegEmptyBuffer(j_compress_ptr info) {
    flushBuffer(info, stateOf(reinterpret_cast<j_common_ptr>(info))->buffer.size());
    return TRUE;
}

extern "C" void jpegTermDestination(j_compress_ptr info) {
    JpegWriterState* s = stateOf(reinterpret_cast<j_common_ptr>(info));
    flushBuffer(info, s->buffer.size() - s->destination.free_in_buffer);
}

bool jpegStart(JpegWriterState* s, uint32_t width, uint32_t height, int quality, std::string_view icc) {
    if (setjmp(s->bridge.jump)) return false;
    jpeg_create_compress(&s->info);
    s->created = true;
    s->info.dest = &s->destination;
    s->info.image_width = width;
    s->info.image_height = height;
    s->info.input_components = 3;
    s->info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&s->info);
    jpeg_set_quality(&s->info, quality, TRUE);
    // At high quality the colour keeps its full resolution, as coloured text and thin lines of
    // screenshots need; below it, the usual half resolution across and down saves more.
    if (quality >= 90)
        for (int c = 0; c < s->info.num_components; ++c)
            s->info.comp_info[c].h_samp_factor = s->info.comp_info[c].v_samp_factor = 1;
    // Up to quality 90 the fast integer DCT: its loss is far below the quantisation's there (a few
    // hundredths of a dB), and its coefficients code smaller. Above 90 the accurate one, where the
    // difference would show. These are ImageMagick's choices, so the same pixels at the same quality
    // give the same file as its convert.
    s->info.dct_method = quality <= 90 ? JDCT_IFAST : JDCT_ISLOW;
    // Written with the standard tables first; JpegHuffmanOptimiser fits them to the picture after.
    s->info.optimize_coding = FALSE;
    jpeg_start_compress(&s->info, TRUE);
    if (!icc.empty())
        jpeg_write_icc_profile(&s->info, reinterpret_cast<const JOCTET*>(icc.data()), unsigned(icc.size()));
    return true;
}

// Kept out of the function that calls setjmp, so its changing locals cannot be clobbered.
[[gnu::noinline]] void writeScanlines(JpegWriterState* s, uint8_t* rgb, uint32_t count, size_t stride) {
    JSAMPROW rows[kBandRows];
    for (uint32_t i = 0; i < count; ++i)
        rows[i] = rgb + size_t(i) * stride;
    for (uint32_t done = 0; done < count;)
        done += jpeg_write_scanlines(&s->info, rows + done, count - done);
}

bool jpegWriteLines(JpegWriterState* s, uint8_t* rgb, uint32_t count, size_t stride) {
    if (setjmp(s->bridge.jump)) return false;
    writeScanlines(s, rgb, count, stride);
    return true;
}

bool jpegFinish(JpegWriterState* s) {
    if (setjmp(s->bridge.jump)) return false;
    jpeg_finish_compress(&s->info);
    return true;
}

[[gnu::noinline]] void genTables(JpegWriterState* s, JpegHuffmanOptimiser::Counts& counts,
                                 std::array<JHUFF_TBL, NUM_HUFF_TBLS>& dc,
                                 std::array<JHUFF_TBL, NUM_HUFF_TBLS>& ac) {
    for (size_t t = 0; t < NUM_HUFF_TBLS; ++t) {
        if (!counts.dc[t].empty()) jpeg_gen_optimal_table(&s->info, &dc[t], counts.dc[t].data());
        if (!counts.ac[t].empty()) jpeg_gen_optimal_table(&s->info, &ac[t], counts.ac[t].data());
    }
}

bool jpegGenTables(JpegWriterState* s, JpegHuffmanOptimiser::Counts& counts,
                   std::array<JHUFF_TBL, NUM_HUFF_TBLS>& dc, std::array<JHUFF_TBL, NUM_HUFF_TBLS>& ac) {
    if (setjmp(s->bridge.jump)) return false;
    genTables(s, counts, dc, ac);
    return true;
}

// The first pass's JPEG, in a file of its own that is gone from its folder as soon as it is made, so
// nothing is left behind however the converter ends. Its size is about the result's, so it goes
// beside the result, whose folder must hold that much anyway; a result written to a descriptor
// alone spools in $TMPDIR (or /tmp).
struct Spool {
    int fd = -1;
    explicit Spool(const std::string& besidePath) {
        const char* tmp = std::getenv("TMPDIR");
        const size_t slash = besidePath.rfind('/');
        const std::string dir = besidePath.empty()           ? std::string(tmp && *tmp ? tmp : "/tmp")
                                : slash == std::string::npos ? std::string(".")
                                                             : besidePath.substr(0, slash);
        std::string path = dir + "/.nconvert-jpeg-XXXXXX";
        fd = ::mkstemp(path.data());
        if (fd < 0)
            throw ConvertError("cannot make a temporary file in " + dir + ": " + std::strerror(errno));
        ::unlink(path.c_str());
    }
    ~Spool() { ::close(fd); }
    Spool(const Spool&) = delete;
    Spool& operator=(const Spool&) = delete;
};

// Throws what failed: the file's own error, or libjpeg's message.
[[noreturn]] void fail(JpegWriterState* s) {
    if (s->writeError) std::rethrow_exception(s->writeError);
    throw ConvertError(std::string("JPEG encoder: ") + s->bridge.message);
}

struct StateOwner {
    JpegWriterState state;
    ~StateOwner() {
        if (state.created) jpeg_destroy_compress(&state.info);
    }
};

} // namespace

void JpegWriter::write(RowSource& source, OutputFile& out, int quality, std::string_view iccProfile) {
    const uint32_t width = source.width();
    const uint32_t height = source.height();
    if (width > kMaxSide || height > kMaxSide)
        throw ConvertError("a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                           " px is larger than JPEG's " + std::to_string(kMaxSide) + " px a side");
    StateOwner owner;
    JpegWriterState* s = &owner.state;
    s->bridge.attach(reinterpret_cast<j_common_ptr>(&s->info), jpegEmitNothing);
    s->info.client_data = s;
    Spool spool(out.tempPath());
    OutputFile spoolOut(spool.fd);
    s->out = &spoolOut;
    s->buffer.resize(kBufferBytes);
    s->destination.init_destination = jpegInitDestination;
    s->destination.empty_output_buffer = jpegEmptyBuffer;
    s->destination.term_destination = jpegTermDestination;

    if (!jpegStart(s, width, height, quality == 0 ? kDefaultQuality : quality, iccProfile)) fail(s);
    const JpegHuffmanOptimiser optimiser(&s->info);
    const size_t stride = size_t(width) * 3;
    std::vector<uint8_t> band(stride * std::min(height, kBandRows));
    for (uint32_t y = 0; y < height;) {
        const uint32_t take = std::min(kBandRows, height - y);
        source.readRows(band.data(), take);
        if (!jpegWriteLines(s, band.data(), take, stride)) fail(s);
        y += take;
    }
    if (!jpegFinish(s)) fail(s);

    JpegHuffmanOptimiser::Counts counts = optimiser.count(spool.fd);
    std::array<JHUFF_TBL, NUM_HUFF_TBLS> dc{}, ac{};
    if (!jpegGenTables(s, counts, dc, ac)) fail(s);
    optimiser.rewrite(spool.fd, dc, ac, out);
}

} // namespace nconvert
