/*
 * Decodes the first frame of a WebP file into the rows DecodedPicture allocates. The whole file is
 * read into memory, and libwebp's demuxer gives the canvas size, the format flags, the first frame
 * and the EXIF and ICCP chunks. The constructor works in order: check the canvas, allocate it,
 * build the colour transform, clear any uncovered canvas, decode the frame, then hand the
 * transform and the EXIF orientation to finish. The file bytes live until the constructor ends,
 * and the tags, profile and frame all point into them.
 */
#include "WebpReader.h"

#include "ConvertError.h"
#include "InputFile.h"
#include "exif/ExifTags.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>
#include <webp/decode.h>
#include <webp/demux.h>

namespace nconvert {

namespace {

struct DemuxDeleter {
    void operator()(WebPDemuxer* d) const { WebPDemuxDelete(d); }
};

// A RIFF chunk holds at most 4 GiB; the whole file is held while decoding.
std::vector<uint8_t> readWhole(const InputFile& file, const Limits& limits) {
    // The limit is the smaller of the decode budget and UINT32_MAX, so the size_t cast below keeps
    // every byte even where size_t is 32 bits.
    if (file.size() > std::min<uint64_t>(limits.maxDecodedBytes, UINT32_MAX))
        throw ConvertError("WebP file too large");
    std::vector<uint8_t> bytes(size_t(file.size()));
    if (file.readAt(bytes.data(), bytes.size(), 0) != bytes.size()) throw ConvertError("truncated WebP");
    return bytes;
}

// The EXIF chunk's tags (a TIFF structure; some writers put JPEG's "Exif\0\0" in front of it), which
// point into the file's bytes.
ExifTags exifTags(const WebPDemuxer* demux) {
    WebPChunkIterator chunk;
    if (!WebPDemuxGetChunk(demux, "EXIF", 1, &chunk)) return ExifTags(nullptr, 0);
    const uint8_t* data = chunk.chunk.bytes;
    const size_t size = chunk.chunk.size;
    // data stays valid after the release because it points into the caller's file bytes.
    WebPDemuxReleaseChunkIterator(&chunk);
    return ExifTags::isSegment(data, size) ? ExifTags::fromSegment(data, size) : ExifTags(data, size);
}

} // namespace

WebpReader::WebpReader(const InputFile& file, const Limits& limits) {
    const std::vector<uint8_t> bytes = readWhole(file, limits);
    const WebPData data{bytes.data(), bytes.size()};
    WebPDemuxState state = WEBP_DEMUX_PARSE_ERROR;
    // With a state pointer, a failure can be told apart: WEBP_DEMUX_PARSING_HEADER means the data
    // ended inside the header, and anything else counts as corruption. The 0 refuses partial data.
    const std::unique_ptr<WebPDemuxer, DemuxDeleter> demux(
        WebPDemuxInternal(&data, 0, &state, WEBP_DEMUX_ABI_VERSION));
    if (!demux) throw ConvertError(state == WEBP_DEMUX_PARSING_HEADER ? "truncated WebP" : "corrupt WebP");
    const uint32_t flags = WebPDemuxGetI(demux.get(), WEBP_FF_FORMAT_FLAGS);
    const uint32_t width = WebPDemuxGetI(demux.get(), WEBP_FF_CANVAS_WIDTH);
    const uint32_t height = WebPDemuxGetI(demux.get(), WEBP_FF_CANVAS_HEIGHT);

    WebPIterator frame;
    if (!WebPDemuxGetFrame(demux.get(), 1, &frame)) throw ConvertError("WebP holds no picture");
    const bool coversCanvas = frame.x_offset == 0 && frame.y_offset == 0 && uint32_t(frame.width) == width &&
                              uint32_t(frame.height) == height;
    // A frame that does not cover the canvas leaves pixels that must be transparent, so it forces
    // alpha on.
    const bool alpha = (flags & ALPHA_FLAG) || frame.has_alpha || !coversCanvas;
    // The canvas beyond the first picture is held by nothing in the file: a large one around a small
    // picture is refused before it is allocated and cleared.
    const uint64_t canvasPixels = uint64_t(width) * height;
    const uint64_t framePixels = uint64_t(std::max(frame.width, 1)) * uint64_t(std::max(frame.height, 1));
    // The canvas is refused only when both hold: more than 67,108,864 pixels and more than 16
    // times the frame. Example: a 1000 x 1000 frame on a 10000 x 10000 canvas gives 100,000,000,
    // which is over both limits, so it throws.
    if (!coversCanvas && canvasPixels > (uint64_t(1) << 26) && canvasPixels > 16 * framePixels) {
        WebPDemuxReleaseIterator(&frame);
        throw ConvertError("the WebP claims a canvas of " + std::to_string(width) + " x " +
                           std::to_string(height) + " pixels around a picture of " +
                           std::to_string(frame.width) + " x " + std::to_string(frame.height));
    }
    const ExifTags exif = (flags & EXIF_FLAG) ? exifTags(demux.get()) : ExifTags(nullptr, 0);
    std::unique_ptr<ColourTransform> colour;
    try {
        allocate(width, height, alpha ? Layout::Rgba8 : Layout::Rgb8, limits, "WebP");
        // The colour tag is read before the pixels: where it needs a library this build lacks, the
        // picture goes to the build that has it undecoded.
        WebPChunkIterator icc;
        if ((flags & ICCP_FLAG) && WebPDemuxGetChunk(demux.get(), "ICCP", 1, &icc)) {
            const WebPData tag = icc.chunk;
            WebPDemuxReleaseChunkIterator(&icc);
            colour = ColourTransform::fromIcc(tag.bytes, tag.size, layout(), false, file.name());
        } else if (exif.colourSpace() == ExifTags::ColourSpace::AdobeRgb) {
            colour = ColourTransform::fromAdobeRgb(layout(), file.name());
        }
        // This runs only when alpha was forced on, so the layout is Rgba8 and width * 4 bytes is a
        // whole row.
        if (!coversCanvas)
            for (uint32_t y = 0; y < height; ++y)
                std::memset(storedRow(y), 0, size_t(width) * 4); // uncovered: transparent
        decodeFrame(frame.fragment.bytes, frame.fragment.size, uint32_t(frame.x_offset),
                    uint32_t(frame.y_offset));
    } catch (...) {
        WebPDemuxReleaseIterator(&frame);
        throw;
    }
    WebPDemuxReleaseIterator(&frame);
    // Only the first frame is decoded; a count above one stores "frame" in m_laterPictures.
    if (WebPDemuxGetI(demux.get(), WEBP_FF_FRAME_COUNT) > 1) m_laterPictures = "frame";
    finish(std::move(colour), exif.orientation());
}

// Decodes straight into the canvas rows, at the frame's place.
void WebpReader::decodeFrame(const uint8_t* data, size_t size, uint32_t left, uint32_t top) {
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config)) throw ConvertError("WebP decoder unavailable");
    if (WebPGetFeatures(data, size, &config.input) != VP8_STATUS_OK) throw ConvertError("corrupt WebP");
    const uint32_t channels = layout() == Layout::Rgba8 ? 4 : 3;
    // The frame's own bitstream size is checked against the canvas at the frame's offset.
    if (left + uint32_t(config.input.width) > storedWidth() ||
        top + uint32_t(config.input.height) > storedHeight())
        throw ConvertError("corrupt WebP: frame outside the canvas");
    config.output.colorspace = channels == 4 ? MODE_RGBA : MODE_RGB;
    config.output.is_external_memory = 1;
    // libwebp writes into the canvas itself. The first pixel is at the frame's offset, and each
    // row steps by a whole canvas row, so the frame lands in place.
    config.output.u.RGBA.rgba = storedRow(top) + size_t(left) * channels;
    config.output.u.RGBA.stride = int(size_t(storedWidth()) * channels);
    // The bytes from the frame's first pixel to the end of the buffer. Example: a 100-pixel RGBA
    // canvas 50 rows high, with top 10 and left 5, gives 400 * 40 - 20 = 15980.
    config.output.u.RGBA.size =
        size_t(storedWidth()) * channels * (storedHeight() - top) - size_t(left) * channels;
    const VP8StatusCode status = WebPDecode(data, size, &config);
    WebPFreeDecBuffer(&config.output);
    if (status == VP8_STATUS_NOT_ENOUGH_DATA) throw ConvertError("truncated WebP");
    if (status == VP8_STATUS_OUT_OF_MEMORY) throw std::bad_alloc();
    if (status != VP8_STATUS_OK) throw ConvertError("corrupt WebP");
}

} // namespace nconvert
