#include "GifReader.h"

#include "ConvertError.h"
#include "InputFile.h"

#include <algorithm>
#include <cstring>
#include <gif_lib.h>
#include <string>
#include <vector>

namespace nconvert {

namespace {

struct Reading {
    const InputFile* file;
    uint64_t offset;
};

extern "C" int readGif(GifFileType* gif, GifByteType* out, int length) {
    auto* r = static_cast<Reading*>(gif->UserData);
    const size_t got = r->file->readAt(out, size_t(std::max(length, 0)), r->offset);
    r->offset += got;
    return int(got);
}

// Closes the giflib handle whichever way the reader is left.
struct GifHandle {
    GifFileType* gif = nullptr;
    ~GifHandle() {
        int error = 0;
        if (gif) DGifCloseFile(gif, &error);
    }
};

[[noreturn]] void fail(int error) {
    if (error == D_GIF_ERR_READ_FAILED || error == D_GIF_ERR_EOF_TOO_SOON)
        throw ConvertError("truncated GIF");
    const char* text = GifErrorString(error);
    throw ConvertError(std::string("corrupt GIF: ") + (text ? text : "unknown error"));
}

// Skips extension blocks up to the first image descriptor; returns the transparent colour index of
// the graphic control extension that applies to it, or -1.
int skipToFirstImage(GifFileType* gif) {
    int transparent = -1;
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &type) == GIF_ERROR) fail(gif->Error);
        if (type == IMAGE_DESC_RECORD_TYPE) return transparent;
        if (type == TERMINATE_RECORD_TYPE) throw ConvertError("GIF holds no picture");
        if (type != EXTENSION_RECORD_TYPE) throw ConvertError("corrupt GIF: unknown record");
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) fail(gif->Error);
        if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4)
            transparent = (block[1] & 0x01) ? block[4] : -1;
        while (block)
            if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) fail(gif->Error);
    }
}

// Whether another picture follows the one just read (an animation); a file that ends or breaks
// after its first picture holds none.
bool holdsAnotherImage(GifFileType* gif) {
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &type) == GIF_ERROR || type != EXTENSION_RECORD_TYPE)
            return type == IMAGE_DESC_RECORD_TYPE;
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return false;
        while (block)
            if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
    }
}

// The most pixels LZW data of `bytes` bytes can give: at 12 bits a code from the fullest table, each
// code gives at most 4096 pixels. A header that claims more than its file can hold is lying, and
// is refused before anything of that size is allocated.
constexpr uint64_t kMostPixelsPerByte = 4096 * 8 / 12 + 1;

void checkClaim(uint64_t width, uint64_t height, uint64_t bytes) {
    if (width * height <= bytes * kMostPixelsPerByte) return;
    throw ConvertError("the GIF claims " + std::to_string(width) + " x " + std::to_string(height) +
                       " pixels but holds only " + std::to_string(bytes) + " bytes");
}

} // namespace

// What a streamed frame needs between its rows: giflib's handle over the file, and where it is.
struct GifReader::Stream {
    Reading reading;
    GifHandle handle;
    std::vector<GifByteType> indices;
};

GifReader::GifReader(const InputFile& file, const Limits& limits) : m_stream(std::make_unique<Stream>()) {
    m_stream->reading = Reading{&file, 0};
    int error = 0;
    m_stream->handle.gif = DGifOpen(&m_stream->reading, readGif, &error);
    if (!m_stream->handle.gif) fail(error);
    GifFileType* gif = m_stream->handle.gif;
    const int transparent = skipToFirstImage(gif);
    if (DGifGetImageDesc(gif) == GIF_ERROR) fail(gif->Error);
    const GifImageDesc frame = gif->Image;
    if (frame.Width <= 0 || frame.Height <= 0) throw ConvertError("GIF picture has no pixels");
    const ColorMapObject* map = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
    if (!map) throw ConvertError("corrupt GIF: no colour table");

    // The canvas is the logical screen, grown where the first frame reaches past it.
    const uint32_t width = uint32_t(std::max(gif->SWidth, frame.Left + frame.Width));
    const uint32_t height = uint32_t(std::max(gif->SHeight, frame.Top + frame.Height));
    // The frame's pixels must be in what follows its descriptor; the canvas around it is held by
    // nothing, and is taken only as large as a file of this size could fill.
    checkClaim(uint32_t(frame.Width), uint32_t(frame.Height),
               file.size() - std::min(file.size(), m_stream->reading.offset));
    checkClaim(width, height, file.size());

    std::vector<GifByteType>& indices = m_stream->indices;
    indices.resize(size_t(frame.Width));
    // The frame's next row into the canvas row `out` (transparent where the frame leaves it so).
    auto storeLine = [this, gif, frame, map, transparent, read = 0](uint8_t* out) mutable {
        std::vector<GifByteType>& line = m_stream->indices;
        if (DGifGetLine(gif, line.data(), frame.Width) == GIF_ERROR) fail(gif->Error);
        out += size_t(frame.Left) * 4;
        for (int x = 0; x < frame.Width; ++x, out += 4) {
            const int index = line[size_t(x)];
            if (index == transparent) continue;
            // Indices past the table are shown black, as browsers show them.
            const GifColorType c = index < map->ColorCount ? map->Colors[index] : GifColorType{0, 0, 0};
            out[0] = c.Red, out[1] = c.Green, out[2] = c.Blue, out[3] = 255;
        }
        // After the frame's last line read (interlaced frames are read out of order): whether an
        // animation goes on.
        if (++read == frame.Height && holdsAnotherImage(gif)) m_laterPictures = "frame";
    };
    if (!frame.Interlace) {
        // Rows in the order they are stored: converted as they are read.
        stream(width, height, Layout::Rgba8, limits, "GIF",
               [frame, width, storeLine](uint32_t y, uint8_t* out) mutable {
                   std::memset(out, 0, size_t(width) * 4); // uncovered: transparent
                   const int row = int(y) - frame.Top;
                   if (row >= 0 && row < frame.Height) storeLine(out);
               });
        return;
    }
    allocate(width, height, Layout::Rgba8, limits, "GIF");
    for (uint32_t y = 0; y < height; ++y)
        std::memset(storedRow(y), 0, size_t(width) * 4); // uncovered: transparent
    static const int start[] = {0, 4, 2, 1};
    static const int step[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int row = start[pass]; row < frame.Height; row += step[pass])
            storeLine(storedRow(uint32_t(frame.Top + row)));
    m_stream.reset();
    finish(nullptr, 1);
}

GifReader::~GifReader() = default;

} // namespace nconvert
