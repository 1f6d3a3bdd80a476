#pragma once

#include "DecodedPicture.h"

struct tiff;

namespace nconvert {

class InputFile;

// Reads the first page of a TIFF with libtiff, opened with dlopen (libtiff.so.6) when a TIFF
// arrives. Grey, RGB and palette pictures of 1 to 16 bits (and floating-point ones) in strips, with
// or without alpha (straight or premultiplied), keep their exact samples, and so do those of whole
// bytes a sample in tiles or in separate planes; every other layout libtiff knows (YCbCr, CMYK,
// tiles of separate planes, ...) comes through its RGBA interface at 8 bits. The Orientation tag and
// an ICC profile are applied.
class TiffReader : public DecodedPicture {
public:
    TiffReader(const InputFile& file, const Limits& limits);
    ~TiffReader() override;
    TiffReader(const TiffReader&) = delete;
    TiffReader& operator=(const TiffReader&) = delete;

    // Where the read and seek callbacks stand in the file.
    struct Cursor {
        const InputFile* file;
        uint64_t offset;
    };

private:
    void readPage(const InputFile& file, const Limits& limits);
    bool readStrips(const Limits& limits);
    void readThroughRgba(const Limits& limits);
    void fail(const char* fallback) const;

    tiff* m_tif = nullptr;
    Cursor m_cursor{};
};

} // namespace nconvert
