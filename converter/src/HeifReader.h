#pragma once

#include "DecodedPicture.h"

namespace nconvert {

class InputFile;

// Reads the primary picture of a HEIC, HEIF or AVIF file with libheif, opened with dlopen
// (libheif.so.1) when such a file arrives. libheif applies the container's turn, mirror and crop;
// an ICC profile converts the colours to sRGB. Samples of more than 8 bits are kept at 16 bits.
class HeifReader : public DecodedPicture {
public:
    HeifReader(const InputFile& file, const Limits& limits);
};

} // namespace nconvert
