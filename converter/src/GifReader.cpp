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

} // namespace

GifReader::GifReader(const InputFile& file, const Limits& limits) {
    Reading reading{&file, 0};
    GifHandle handle;
    int error = 0;
    handle.gif = DGifOpen(&reading, readGif, &error);
    if (!handle.gif) fail(error);
    GifFileType* gif = handle.gif;
    const int transparent = skipToFirstImage(gif);
    if (DGifGetImageDesc(gif) == GIF_ERROR) fail(gif->Error);
    const GifImageDesc& frame = gif->Image;
    if (frame.Width <= 0 || frame.Height <= 0) throw ConvertError("GIF picture has no pixels");
    const ColorMapObject* map = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
    if (!map) throw ConvertError("corrupt GIF: no colour table");

    // The canvas is the logical screen, grown where the first frame reaches past it.
    const uint32_t width = uint32_t(std::max(gif->SWidth, frame.Left + frame.Width));
    const uint32_t height = uint32_t(std::max(gif->SHeight, frame.Top + frame.Height));
    allocate(width, height, Layout::Rgba8, limits, "GIF");
    for (uint32_t y = 0; y < height; ++y)
        std::memset(storedRow(y), 0, size_t(width) * 4); // uncovered: transparent

    std::vector<GifByteType> indices(size_t(frame.Width));
    auto storeLine = [&](int row) {
        if (DGifGetLine(gif, indices.data(), frame.Width) == GIF_ERROR) fail(gif->Error);
        uint8_t* out = storedRow(uint32_t(frame.Top + row)) + size_t(frame.Left) * 4;
        for (int x = 0; x < frame.Width; ++x, out += 4) {
            const int index = indices[size_t(x)];
            if (index == transparent) continue;
            // Indices past the table are shown black, as browsers show them.
            const GifColorType c = index < map->ColorCount ? map->Colors[index] : GifColorType{0, 0, 0};
            out[0] = c.Red, out[1] = c.Green, out[2] = c.Blue, out[3] = 255;
        }
    };
    if (frame.Interlace) {
        static const int start[] = {0, 4, 2, 1};
        static const int step[] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass)
            for (int row = start[pass]; row < frame.Height; row += step[pass])
                storeLine(row);
    } else {
        for (int row = 0; row < frame.Height; ++row)
            storeLine(row);
    }
    finish(nullptr, 1);
}

} // namespace nconvert
