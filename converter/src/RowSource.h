#pragma once

#include <cstddef>
#include <cstdint>

namespace nconvert {

// A picture delivered as 8-bit RGB rows from top to bottom, so writers can stream bands of rows.
class RowSource {
public:
    virtual ~RowSource() = default;
    virtual uint32_t width() const = 0;
    virtual uint32_t height() const = 0;
    // "frame" or "page" when the file holds more pictures than the first, which alone is delivered
    // (an animated GIF or WebP, a TIFF of several pages); empty otherwise.
    const char* laterPictures() const { return m_laterPictures; }
    // Fills `count` rows of width()*3 bytes each, continuing where the last call stopped.
    virtual void readRows(uint8_t* rgb, uint32_t count) = 0;
    // The same rows with the picture's own transparency kept: width()*4 bytes each, R G B A, alpha
    // not premultiplied. Sources without transparency give A = 255.
    virtual void readRowsRgba(uint8_t* rgba, uint32_t count) {
        readRows(rgba, count);
        // Widen in place from the end, where no RGB byte is overwritten before it is read.
        for (size_t i = size_t(width()) * count; i-- > 0;) {
            rgba[4 * i + 3] = 255;
            rgba[4 * i + 2] = rgba[3 * i + 2];
            rgba[4 * i + 1] = rgba[3 * i + 1];
            rgba[4 * i] = rgba[3 * i];
        }
    }

protected:
    const char* m_laterPictures = "";
};

} // namespace nconvert
