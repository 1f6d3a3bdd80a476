#pragma once

#include "DecodedPicture.h"

namespace nconvert {

class InputFile;

// Reads a WebP picture (lossy or lossless, with or without alpha) with libwebp; of an animated one,
// its first frame on the canvas, uncovered pixels transparent. An ICCP chunk converts the colours
// to sRGB and the Orientation tag of an EXIF chunk is applied.
class WebpReader : public DecodedPicture {
public:
    WebpReader(const InputFile& file, const Limits& limits);

private:
    void decodeFrame(const uint8_t* data, size_t size, uint32_t left, uint32_t top);
};

} // namespace nconvert
