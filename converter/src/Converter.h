#pragma once

#include "Limits.h"
#include "RowSource.h"

#include <memory>
#include <string>

namespace nconvert {

class InputFile;

// Ties the pieces together: recognise the input, open the matching reader, stream it through
// the requested writer into a temporary file, and rename that into place.
class Converter {
public:
    enum class Output { Bmp, Png };

    // FILE with its last extension replaced ("a.b.png" -> "a.b.bmp"; "a" -> "a.bmp").
    static std::string outputPathFor(const std::string& input, Output format);

    // Opens a reader chosen by the file's first bytes; throws ConvertError if none fits.
    static std::unique_ptr<RowSource> openSource(const InputFile& file, const Limits& limits);

    // Converts `input` next to itself; throws ConvertError with a one-line reason on failure.
    // `keepAlpha` keeps the picture's transparency (a 32-bit BMP with an alpha mask, an RGBA PNG)
    // instead of blending it onto white.
    static void convert(const std::string& input, Output format, const Limits& limits = Limits{},
                        bool keepAlpha = false);
};

} // namespace nconvert
