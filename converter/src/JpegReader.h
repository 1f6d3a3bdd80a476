#pragma once

#include "Limits.h"
#include "RowSource.h"

#include <cstdint>
#include <cstdio>
#include <memory>

namespace nconvert {

class ColourTransform;
class InputFile;
struct JpegState;

// Decodes baseline and progressive JPEG (greyscale, YCbCr, RGB) with libjpeg-turbo into RGB rows.
// CMYK/YCCK is refused. An embedded ICC profile (APP2) converts the colours to sRGB. Truncated data is an
// error rather than a grey-filled picture.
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
    void release();

    std::unique_ptr<JpegState> m_state;
    std::unique_ptr<ColourTransform> m_colour; // null unless a usable non-sRGB profile is embedded
    FILE* m_stream = nullptr;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    uint32_t m_nextRow = 0;
};

} // namespace nconvert
