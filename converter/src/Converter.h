#pragma once

#include "Limits.h"
#include "RowSource.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace nconvert {

class InputFile;

// Ties the pieces together: recognise the input, open the matching reader, stream it through
// the requested writer into a temporary file, and rename that into place.
class Converter {
public:
    enum class Output { Bmp, Png, Jpeg, Webp };

    // How one conversion writes its result.
    struct Request {
        Output format = Output::Bmp;
        // Keeps the picture's transparency (a 32-bit BMP with an alpha mask, an RGBA PNG or WebP)
        // instead of blending it onto white.
        bool keepAlpha = false;
        // 1 to 100 for JPEG and lossy WebP; 0: JPEG at its default quality, WebP lossless.
        int quality = 0;
        // 0xRRGGBB: transparency blended onto this colour instead of white (a JPEG of a picture laid
        // on a transparent background keeps the background colour chosen under it).
        std::optional<uint32_t> flattenOn;
        // At most this many threads encode a PNG; 0: NCONVERT_THREADS, else one for each core.
        unsigned threads = 0;
        // Where the result goes; empty: next to the input (outputPathFor).
        std::string outputPath;
        // An ICC profile the result embeds (PNG, JPEG, WebP): the decoded samples (the join's
        // untagged canvas) are taken as being in its colour space already and written as they are.
        // Empty: an untagged (sRGB) result.
        std::string iccProfile;
        // Non-empty: a picture tagged with an RGB colour space other than sRGB keeps its samples in
        // it, and this file gets that space's ICC profile; it is left empty for an sRGB or untagged
        // picture, whose samples are as always (ColourTransform::keepRgbSpaces).
        std::string keptProfilePath;
    };

    // FILE with its last extension replaced ("a.b.png" -> "a.b.bmp"; "a" -> "a.bmp"; JPEG: ".jpg").
    static std::string outputPathFor(const std::string& input, Output format);

    // Opens a reader chosen by the file's first bytes; throws ConvertError if none fits.
    static std::unique_ptr<RowSource> openSource(const InputFile& file, const Limits& limits);

    // Converts `input` as `request` says; throws ConvertError with a one-line reason on failure.
    // Answers a note for the user, empty when there is none: that only the first of the file's
    // frames or pages was converted.
    static std::string convert(const std::string& input, const Request& request,
                               const Limits& limits = Limits{});
};

} // namespace nconvert
