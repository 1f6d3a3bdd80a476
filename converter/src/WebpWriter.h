#pragma once

#include <cstdint>
#include <string_view>

namespace nconvert {

class OutputFile;
class RowSource;

// Encodes WebP with libwebp: lossless by default, lossy at a given quality. libwebp encodes from the
// whole picture, so unlike the other writers this one holds every pixel (4 bytes each) at once.
class WebpWriter {
public:
    static constexpr uint32_t kMaxSide = 16383; // the format's own limit on either side

    // `quality` 1 to 100 is lossy; 0 is lossless. With `alpha` the picture's transparency is kept,
    // otherwise blended onto white. Throws ConvertError, before writing anything for a picture larger
    // than the format allows. A non-empty `iccProfile` is embedded (an ICCP chunk in the extended
    // format): the pixels are in its colour space.
    static void write(RowSource& source, OutputFile& out, int quality, bool alpha,
                      std::string_view iccProfile = {});
};

} // namespace nconvert
