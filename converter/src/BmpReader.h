#pragma once

#include "Limits.h"
#include "RowSource.h"

#include <array>
#include <cstdint>
#include <vector>

namespace nconvert {

class InputFile;

// Streams a Windows bitmap (1/4/8-bit palette, 16/24/32-bit, BI_RGB or BI_BITFIELDS; core,
// info, V4 and V5 headers). Bottom-up files are read band by band from the end of the file,
// so memory stays proportional to one band whatever the height.
class BmpReader : public RowSource {
public:
    BmpReader(const InputFile& file, const Limits& limits);

    uint32_t width() const override { return m_width; }
    uint32_t height() const override { return m_height; }
    void readRows(uint8_t* rgb, uint32_t count) override;
    void readRowsRgba(uint8_t* rgba, uint32_t count) override;

    uint16_t bitsPerPixel() const { return m_bpp; }
    bool hasAlpha() const { return m_masks[3].mask != 0; }

private:
    struct Channel {
        uint32_t mask = 0;
        uint32_t shift = 0;
        uint32_t max = 0;
    };

    void parseHeader(const Limits& limits);
    // The colour masks of a bit-field file, or the 16-bit default; answers where the header ends.
    size_t readMasks(const uint8_t* info, uint32_t infoSize, uint32_t compression, size_t got);
    void readPalette(uint32_t colorsUsed, size_t entrySize, size_t afterHeader, uint32_t offBits);
    void setMask(int index, uint32_t mask);
    void convertRow(const uint8_t* src, uint8_t* rgb) const;
    void convertRowRgba(const uint8_t* src, uint8_t* rgba) const;
    void readInto(uint8_t* out, uint32_t count, bool rgba);

    const InputFile& m_file;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    bool m_topDown = false;
    uint16_t m_bpp = 0;
    bool m_bitfields = false;
    uint64_t m_dataOffset = 0;
    uint64_t m_stride = 0;
    uint32_t m_nextRow = 0;
    std::array<Channel, 4> m_masks{};
    std::array<std::array<uint8_t, 3>, 256> m_palette{};
    std::vector<uint8_t> m_band;
};

} // namespace nconvert
