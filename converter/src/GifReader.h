#pragma once

#include "DecodedPicture.h"

namespace nconvert {

class InputFile;

// Reads the first picture of a GIF (still or animated) with giflib onto its logical screen: pixels
// the first frame leaves uncovered, and those of its transparent colour, are transparent.
class GifReader : public DecodedPicture {
public:
    GifReader(const InputFile& file, const Limits& limits);
};

} // namespace nconvert
