#pragma once

#include "ColourTransform.h"
#include "Limits.h"
#include "RowSource.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace nconvert {

// A picture that its reader decodes whole before the first row is asked for (GIF, WebP, TIFF,
// HEIF/AVIF), held in one of the sample layouts ColourTransform takes. It converts the colours of
// a tagged picture once, then hands out rows turned as its orientation says, blended onto white
// (readRows) or with their alpha (readRowsRgba), by the same pixel rules as every other reader.
class DecodedPicture : public RowSource {
public:
    using Layout = ColourTransform::Layout;

    uint32_t width() const override { return m_width; }
    uint32_t height() const override { return m_height; }
    void readRows(uint8_t* rgb, uint32_t count) override;
    void readRowsRgba(uint8_t* rgba, uint32_t count) override;

protected:
    // Checks the stored picture against the limits and allocates it; `format` names the input in
    // the error message ("GIF picture too large: ...").
    void allocate(uint32_t width, uint32_t height, Layout layout, const Limits& limits, const char* format);
    uint8_t* storedRow(uint32_t y) { return m_pixels.get() + size_t(y) * m_storedWidth * m_bytesPerPixel; }
    uint32_t storedWidth() const { return m_storedWidth; }
    uint32_t storedHeight() const { return m_storedHeight; }
    Layout layout() const { return m_layout; }
    // Called once every stored row is filled: converts the colours (when `colour` is not null) and
    // sets the orientation (1 to 8, as the EXIF and TIFF tag) the rows are handed out in.
    void finish(std::unique_ptr<ColourTransform> colour, int orientation);
    // Instead of allocate() and finish(): a picture stored upright and without a colour tag, whose
    // rows `produce` decodes one at a time as they are asked for, top to bottom. Memory holds one
    // row however large the picture is, and a file that ends early fails at its first missing row.
    using RowProducer = std::function<void(uint32_t y, uint8_t* row)>;
    void stream(uint32_t width, uint32_t height, Layout layout, const Limits& limits, const char* format,
                RowProducer produce);

private:
    const uint8_t* shownRow(uint32_t y);

    std::unique_ptr<uint8_t[]> m_pixels; // left uninitialised on purpose: readers fill every row
    std::vector<uint8_t> m_turnedRow;
    RowProducer m_produce;
    std::vector<uint8_t> m_producedRow;
    Layout m_layout = Layout::Rgb8;
    uint32_t m_bytesPerPixel = 3;
    uint32_t m_storedWidth = 0;
    uint32_t m_storedHeight = 0;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    uint32_t m_nextRow = 0;
    int m_orientation = 1;
};

} // namespace nconvert
