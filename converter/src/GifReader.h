#pragma once

#include "DecodedPicture.h"

#include <memory>

namespace nconvert {

class InputFile;

// Reads the first picture of a GIF (still or animated) with giflib onto its logical screen: pixels
// the first frame leaves uncovered, and those of its transparent colour, are transparent. A frame
// stored row after row is converted as it is read, a row in memory; an interlaced one is held whole.
class GifReader : public DecodedPicture {
public:
    GifReader(const InputFile& file, const Limits& limits);
    ~GifReader() override;

private:
    struct Stream;
    std::unique_ptr<Stream> m_stream;
};

} // namespace nconvert
