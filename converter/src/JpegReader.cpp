#include "JpegReader.h"

#include "ColourTransform.h"
#include "ConvertError.h"
#include "InputFile.h"
#include "JpegErrorBridge.h"
#include "Orientation.h"
#include "exif/ExifTags.h"

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <unistd.h>

// jpeglib.h needs FILE and size_t declared first.
#include <jerror.h>
#include <jpeglib.h>

namespace nconvert {

// Fatal errors of libjpeg come back through the bridge (JpegErrorBridge).
struct JpegState {
    jpeg_decompress_struct info{};
    JpegErrorBridge bridge;
    jpeg_progress_mgr progress{};
    bool created = false;
    long warnings = 0;
};

namespace {

// Progressive files can carry thousands of tiny scans that each redo the whole picture.
constexpr int kMaxScans = 500;
constexpr long kMaxWarnings = 1000;

JpegState* stateOf(j_common_ptr info) {
    return static_cast<JpegState*>(info->client_data);
}

extern "C" void jpegEmitMessage(j_common_ptr info, int level) {
    if (level >= 0) return; // trace messages
    JpegState* s = stateOf(info);
    // Missing or damaged scan data would otherwise be decoded as a grey-filled picture (libjpeg
    // pads with zeros after a stray marker); garbage could warn forever. Extraneous bytes
    // before a marker stay harmless, as many writers produce them.
    const int code = info->err->msg_code;
    if (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER || code == JWRN_MUST_RESYNC ||
        ++s->warnings > kMaxWarnings)
        JpegErrorBridge::fail(info);
}

extern "C" void jpegProgress(j_common_ptr info) {
    auto* d = reinterpret_cast<j_decompress_ptr>(info);
    if (d->is_decompressor && d->input_scan_number > kMaxScans)
        stateOf(info)->bridge.failWith("too many progressive scans");
}

bool jpegOpen(JpegState* s, FILE* stream) {
    if (setjmp(s->bridge.jump)) return false;
    jpeg_create_decompress(&s->info);
    s->created = true;
    jpeg_stdio_src(&s->info, stream);
    return true;
}

bool jpegReadHeader(JpegState* s) {
    if (setjmp(s->bridge.jump)) return false;
    return jpeg_read_header(&s->info, TRUE) == JPEG_HEADER_OK;
}

// libjpeg-turbo joins the APP2 ICC segments in their sequence order and checks their numbering.
bool jpegReadIcc(JpegState* s, JOCTET** data, unsigned int* size) {
    if (setjmp(s->bridge.jump)) return false;
    return jpeg_read_icc_profile(&s->info, data, size) != 0;
}

bool jpegStart(JpegState* s) {
    if (setjmp(s->bridge.jump)) return false;
    return jpeg_start_decompress(&s->info) != 0;
}

// Kept out of the function that calls setjmp, so its changing locals cannot be clobbered.
[[gnu::noinline]] bool readScanlines(JpegState* s, uint8_t* rgb, uint32_t count, uint32_t stride) {
    for (uint32_t i = 0; i < count; ++i) {
        JSAMPROW row = rgb + size_t(i) * stride;
        if (jpeg_read_scanlines(&s->info, &row, 1) != 1) {
            std::strcpy(s->bridge.message, "truncated JPEG");
            return false;
        }
    }
    return true;
}

bool jpegReadLines(JpegState* s, uint8_t* rgb, uint32_t count, uint32_t stride) {
    if (setjmp(s->bridge.jump)) return false;
    return readScanlines(s, rgb, count, stride);
}

bool jpegFinish(JpegState* s) {
    if (setjmp(s->bridge.jump)) return false;
    jpeg_finish_decompress(&s->info);
    return true;
}

// The tags of the first Exif segment; none when there is none.
ExifTags exifTags(const jpeg_decompress_struct& info) {
    for (auto* m = info.marker_list; m; m = m->next)
        if (m->marker == JPEG_APP0 + 1 && ExifTags::isSegment(m->data, m->data_length))
            return ExifTags::fromSegment(m->data, m->data_length);
    return ExifTags(nullptr, 0);
}

} // namespace

JpegReader::JpegReader(const InputFile& file, const Limits& limits) : m_state(new JpegState) {
    JpegState* s = m_state.get();
    s->bridge.attach(reinterpret_cast<j_common_ptr>(&s->info), jpegEmitMessage);
    s->info.client_data = s;

    m_stream = file.openStream();
    try {
        start(file, limits);
    } catch (...) {
        release();
        throw;
    }
}

void JpegReader::start(const InputFile& file, const Limits& limits) {
    JpegState* s = m_state.get();
    auto fail = [&](const char* fallback) {
        throw ConvertError(std::string("corrupt JPEG: ") +
                           (s->bridge.message[0] ? s->bridge.message : fallback));
    };
    if (!jpegOpen(s, m_stream)) fail("cannot start decoder");
    s->progress.progress_monitor = jpegProgress;
    s->info.progress = &s->progress;
    jpeg_save_markers(&s->info, JPEG_APP0 + 2, 0xFFFF); // ICC profile segments
    jpeg_save_markers(&s->info, JPEG_APP0 + 1, 0xFFFF); // Exif
    if (!jpegReadHeader(s)) fail("no image");

    // libjpeg turns YCCK into CMYK; Adobe's writers store the inks inverted (255 = no ink).
    m_cmyk = s->info.jpeg_color_space == JCS_CMYK || s->info.jpeg_color_space == JCS_YCCK;
    m_invertedInks = m_cmyk && s->info.saw_Adobe_marker;
    if (s->info.image_width > limits.maxDimension || s->info.image_height > limits.maxDimension)
        throw ConvertError("JPEG dimensions too large");
    // Progressive decoding keeps all coefficients (~2 bytes per sample); bound that up front.
    const uint64_t coefficientBytes =
        uint64_t(s->info.image_width) * s->info.image_height * uint64_t(s->info.num_components) * 2;
    if (coefficientBytes > limits.maxDecodedBytes) throw ConvertError("JPEG too large to decode");
    s->info.mem->max_memory_to_use = long(std::min<uint64_t>(limits.maxDecodedBytes + (64u << 20), LONG_MAX));

    JOCTET* icc = nullptr;
    unsigned int iccSize = 0;
    if (jpegReadIcc(s, &icc, &iccSize) && icc) {
        const auto layout = !m_cmyk          ? ColourTransform::Layout::Rgb8
                            : m_invertedInks ? ColourTransform::Layout::InvertedCmyk8
                                             : ColourTransform::Layout::Cmyk8;
        m_colour = ColourTransform::fromIcc(icc, iccSize, layout, s->info.jpeg_color_space == JCS_GRAYSCALE,
                                            file.name());
    } else {
        for (auto* m = s->info.marker_list; m; m = m->next)
            if (m->marker == JPEG_APP0 + 2 && m->data_length >= 14 &&
                std::memcmp(m->data, "ICC_PROFILE", 12) == 0) {
                ColourTransform::warnIgnored(file.name(), "ICC profile segments out of order or missing");
                break;
            }
    }
    std::free(icc);
    const ExifTags exif = exifTags(s->info);
    // Without a profile, a camera's Exif block may name the colour space (a grey picture has none).
    if (!m_colour && !m_cmyk && s->info.jpeg_color_space != JCS_GRAYSCALE && !iccSize &&
        exif.colourSpace() == ExifTags::ColourSpace::AdobeRgb)
        m_colour = ColourTransform::fromAdobeRgb(ColourTransform::Layout::Rgb8, file.name());

    s->info.out_color_space = m_cmyk ? JCS_CMYK : JCS_RGB;
    if (!jpegStart(s)) fail("cannot decode");
    if (s->info.output_components != (m_cmyk ? 4 : 3)) throw ConvertError("unsupported JPEG colour format");
    if (m_cmyk) m_inks.resize(size_t(s->info.output_width) * 4);
    m_decodedWidth = s->info.output_width;
    m_decodedHeight = s->info.output_height;
    m_orientation = exif.orientation();
    const bool swapsSides = Orientation::swapsSides(m_orientation);
    m_width = swapsSides ? m_decodedHeight : m_decodedWidth;
    m_height = swapsSides ? m_decodedWidth : m_decodedHeight;
    if (m_orientation != 1) {
        const uint64_t bytes = uint64_t(m_decodedWidth) * m_decodedHeight * 3;
        if (bytes > limits.maxDecodedBytes) throw ConvertError("JPEG too large to turn upright");
        m_whole.resize(size_t(bytes));
        decodeRows(m_whole.data(), m_decodedHeight);
    }
}

JpegReader::~JpegReader() {
    release();
}

void JpegReader::release() {
    if (m_state->created) jpeg_destroy_decompress(&m_state->info);
    m_state->created = false;
    if (m_stream) std::fclose(m_stream);
    m_stream = nullptr;
}

void JpegReader::readRows(uint8_t* rgb, uint32_t count) {
    if (m_orientation == 1) return decodeRows(rgb, count);
    if (count > m_height - m_nextRow) throw ConvertError("read past the last JPEG row");
    const uint32_t w = m_decodedWidth;
    const uint32_t h = m_decodedHeight;
    for (uint32_t i = 0; i < count; ++i, ++m_nextRow) {
        const uint32_t y = m_nextRow;
        uint8_t* out = rgb + size_t(i) * m_width * 3;
        for (uint32_t x = 0; x < m_width; ++x) {
            uint32_t sx = 0;
            uint32_t sy = 0;
            Orientation::storedPixel(m_orientation, x, y, w, h, sx, sy);
            std::memcpy(out + size_t(x) * 3, m_whole.data() + (size_t(sy) * w + sx) * 3, 3);
        }
    }
    if (m_nextRow == m_height) std::vector<uint8_t>().swap(m_whole);
}

void JpegReader::decodeRows(uint8_t* rgb, uint32_t count) {
    if (count > m_decodedHeight - m_decodedRow) throw ConvertError("read past the last JPEG row");
    JpegState* s = m_state.get();
    const size_t stride = size_t(m_decodedWidth) * 3;
    for (uint32_t i = 0; m_cmyk && i < count; ++i) {
        if (!jpegReadLines(s, m_inks.data(), 1, m_decodedWidth * 4))
            throw ConvertError(std::string("corrupt JPEG: ") + s->bridge.message);
        inksToRgb(rgb + i * stride);
    }
    if (!m_cmyk) {
        if (!jpegReadLines(s, rgb, count, m_decodedWidth * 3))
            throw ConvertError(std::string("corrupt JPEG: ") + s->bridge.message);
        for (uint32_t i = 0; m_colour && i < count; ++i)
            m_colour->apply(rgb + i * stride, m_decodedWidth);
    }
    m_decodedRow += count;
    if (m_decodedRow == m_decodedHeight && !jpegFinish(s))
        throw ConvertError(std::string("corrupt JPEG: ") + s->bridge.message);
}

// Through the embedded CMYK profile where there is one; otherwise each ink takes its share of
// light away from white, and black from all three: R = (255 - C) * (255 - K) / 255.
void JpegReader::inksToRgb(uint8_t* rgb) const {
    if (m_colour) return m_colour->convert(m_inks.data(), rgb, m_decodedWidth);
    const uint8_t* ink = m_inks.data();
    const uint32_t flip = m_invertedInks ? 0 : 255;
    for (uint32_t x = 0; x < m_decodedWidth; ++x, ink += 4, rgb += 3) {
        const uint32_t k = flip ^ ink[3];
        for (int c = 0; c < 3; ++c)
            rgb[c] = uint8_t(((flip ^ ink[c]) * k + 127) / 255);
    }
}

} // namespace nconvert
