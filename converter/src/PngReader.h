#pragma once

#include "ColourTransform.h"
#include "Limits.h"
#include "RowSource.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

struct png_struct_def;
struct png_info_def;

namespace nconvert {

class InputFile;

// Decodes any PNG with libpng into 8-bit sRGB rows: pictures tagged with an ICC profile or a
// gamma (with chromaticities) are converted to sRGB first, then transparency is blended onto white
// and 16-bit samples are rounded to the nearest 8-bit value. Non-interlaced files are decoded row by
// row as they are read; Adam7 files need the whole picture, bounded by Limits::maxDecodedBytes.
class PngReader : public RowSource {
public:
    PngReader(const InputFile& file, const Limits& limits);
    ~PngReader() override;
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    uint32_t width() const override { return m_width; }
    uint32_t height() const override { return m_height; }
    void readRows(uint8_t* rgb, uint32_t count) override;
    void readRowsRgba(uint8_t* rgba, uint32_t count) override;

    // What libpng's callbacks report: the error that stopped decoding, and the first warning about
    // an ICC profile it dropped (so the converter can say why the profile is ignored).
    struct Messages {
        char error[160] = {};
        char iccWarning[160] = {};
    };

private:
    void setUpColour(const std::string& fileName, bool grey);
    void fail() const;
    void decodeRow(uint8_t* out);
    ColourTransform::Layout layout() const;
    void toRgb(const uint8_t* src, uint8_t* rgb) const;
    void toRgba(const uint8_t* src, uint8_t* rgba) const;
    void release();

    // The libpng handles stay reachable after the header so that colour chunks can be read too.
    png_struct_def* m_png = nullptr;
    png_info_def* m_info = nullptr;
    FILE* m_stream = nullptr;
    Messages m_messages;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    size_t m_bytesPerPixel = 0;
    size_t m_rowBytes = 0;
    uint32_t m_nextRow = 0;
    bool m_interlaced = false;
    std::vector<uint8_t> m_row;
    std::unique_ptr<uint8_t[]> m_whole;        // interlaced only; left uninitialised on purpose
    std::unique_ptr<ColourTransform> m_colour; // null for untagged and sRGB pictures
};

} // namespace nconvert
