#pragma once

#include <cstdint>
#include <string_view>

namespace nconvert {

class OutputFile;
class RowSource;

// Encodes baseline 8-bit YCbCr JPEG with libjpeg-turbo, streaming: rows go to the encoder a band at
// a time and its bytes to a temporary file as they come, so memory stays a few rows whatever the
// height. That file is then written out with Huffman tables of the picture's own
// (JpegHuffmanOptimiser), which makes it as small as libjpeg's optimize_coding would.
class JpegWriter {
public:
    static constexpr uint32_t kMaxSide = 65500; // libjpeg's limit on either side (the format's is 65535)
    static constexpr int kDefaultQuality = 90;

    // `quality` 1 to 100; 0 is kDefaultQuality. Transparency is blended onto white (wrap the source in
    // FlattenedRows for another colour). A non-empty `iccProfile` is embedded (APP2 ICC_PROFILE
    // segments): the rows are in its colour space. Throws ConvertError.
    static void write(RowSource& source, OutputFile& out, int quality, std::string_view iccProfile = {});
};

} // namespace nconvert
