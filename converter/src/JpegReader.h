#pragma once

#include "Limits.h"
#include "RowSource.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace nconvert {

class ColourTransform;
class InputFile;
struct JpegState;

// Decodes baseline and progressive JPEG (greyscale, YCbCr, RGB, CMYK and YCCK, Adobe's inverted inks
// too) with libjpeg-turbo into RGB rows. An embedded ICC profile (APP2) converts the colours to sRGB.
// Truncated data is an error rather than a grey-filled picture. An EXIF Orientation tag is applied, as
// viewers apply it: a photo taken with the camera turned comes out the right way up. A turned or mirrored
// photo is decoded whole first (3 bytes a pixel); an upright one streams row by row.
class JpegReader : public RowSource {
public:
    JpegReader(const InputFile& file, const Limits& limits);
    ~JpegReader() override;
    JpegReader(const JpegReader&) = delete;
    JpegReader& operator=(const JpegReader&) = delete;

    uint32_t width() const override { return m_width; }
    uint32_t height() const override { return m_height; }
    void readRows(uint8_t* rgb, uint32_t count) override;

private:
    void start(const InputFile& file, const Limits& limits);
    void decodeRows(uint8_t* rgb, uint32_t count);
    void inksToRgb(uint8_t* rgb) const;
    void release();

    std::unique_ptr<JpegState> m_state;
    std::unique_ptr<ColourTransform> m_colour; // null unless a usable non-sRGB profile is embedded
    FILE* m_stream = nullptr;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    uint32_t m_nextRow = 0;
    int m_orientation = 1;       // EXIF Orientation, 1 to 8
    uint32_t m_decodedWidth = 0; // the stored picture, before turning
    uint32_t m_decodedHeight = 0;
    uint32_t m_decodedRow = 0;
    std::vector<uint8_t> m_whole; // the stored picture, when it must be turned
    bool m_cmyk = false;          // CMYK or YCCK, decoded as inks
    bool m_invertedInks = false;  // Adobe's form: 255 means no ink
    std::vector<uint8_t> m_inks;  // one row of CMYK samples
};

} // namespace nconvert
