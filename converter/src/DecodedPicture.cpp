/*
 * Turns a decoded picture, or a reader's row-by-row producer, into rows handed out through
 * RowSource, after checking its size against the limits before anything is allocated. A reader
 * either calls allocate, fills every stored row and then calls finish, or calls stream alone.
 * readRows and readRowsRgba advance m_nextRow from the top. Each row comes from the producer,
 * straight from storage, or is gathered pixel by pixel through the orientation into one scratch
 * row that the next call overwrites.
 */
#include "DecodedPicture.h"

#include "ConvertError.h"
#include "Orientation.h"
#include "PixelRows.h"

#include <cstring>
#include <string>

namespace nconvert {

namespace {
// Named by its size and the limit, for the user: the picture's own name comes before this.
[[noreturn]] void tooLarge(uint32_t width, uint32_t height, const Limits& limits, const char* format) {
    throw ConvertError(std::string(format) + " picture too large: " + std::to_string(width) + " x " +
                       std::to_string(height) + " pixels (at most " + std::to_string(limits.maxDimension) +
                       " a side)");
}
} // namespace

void DecodedPicture::allocate(uint32_t width, uint32_t height, Layout layout, const Limits& limits,
                              const char* format) {
    // An empty picture is refused before any limit check or allocation.
    if (width == 0 || height == 0) throw ConvertError(std::string(format) + " picture has no pixels");
    if (width > limits.maxDimension || height > limits.maxDimension) tooLarge(width, height, limits, format);
    m_bytesPerPixel = PixelRows::bytesPerPixel(layout);
    // Computed in 64 bits so that a product such as 40000 x 40000 x 8 bytes (12.8e9) cannot wrap
    // before it is compared with maxDecodedBytes.
    const uint64_t bytes = uint64_t(width) * height * m_bytesPerPixel;
    if (bytes > limits.maxDecodedBytes) throw ConvertError(std::string(format) + " too large to decode");
    m_pixels.reset(new uint8_t[size_t(bytes)]);
    m_layout = layout;
    // Stored and shown sizes start equal; finish swaps the shown ones when the orientation turns
    // the picture.
    m_storedWidth = m_width = width;
    m_storedHeight = m_height = height;
}

void DecodedPicture::stream(uint32_t width, uint32_t height, Layout layout, const Limits& limits,
                            const char* format, RowProducer produce) {
    if (width == 0 || height == 0) throw ConvertError(std::string(format) + " picture has no pixels");
    if (width > limits.maxDimension || height > limits.maxDimension) tooLarge(width, height, limits, format);
    m_bytesPerPixel = PixelRows::bytesPerPixel(layout);
    m_layout = layout;
    m_storedWidth = m_width = width;
    m_storedHeight = m_height = height;
    // stream allocates no picture and never calls finish, so m_orientation stays 1 and shownRow
    // takes the producer path with this single row.
    m_producedRow.resize(size_t(width) * m_bytesPerPixel);
    m_produce = std::move(produce);
}

void DecodedPicture::finish(std::unique_ptr<ColourTransform> colour, int orientation) {
    // Colours are converted in place on the stored rows, before any turning, so the transform
    // always sees stored width.
    if (colour)
        for (uint32_t y = 0; y < m_storedHeight; ++y)
            colour->apply(storedRow(y), m_storedWidth);
    // Any value outside 1 to 8 is taken as upright.
    m_orientation = orientation >= 1 && orientation <= 8 ? orientation : 1;
    // A side-swapping orientation exchanges the shown sides: a stored 400 x 300 picture is handed
    // out as 300 x 400.
    if (Orientation::swapsSides(m_orientation)) {
        m_width = m_storedHeight;
        m_height = m_storedWidth;
    }
    // The scratch row is needed only when rows must be gathered from several stored rows.
    if (m_orientation != 1) m_turnedRow.resize(size_t(m_width) * m_bytesPerPixel);
}

const uint8_t* DecodedPicture::shownRow(uint32_t y) {
    if (m_produce) {
        // readRows asks for rows strictly in order, one y at a time, so the producer can decode
        // sequentially.
        m_produce(y, m_producedRow.data());
        return m_producedRow.data();
    }
    if (m_orientation == 1) return storedRow(y);
    uint8_t* out = m_turnedRow.data();
    for (uint32_t x = 0; x < m_width; ++x) {
        uint32_t sx = 0;
        uint32_t sy = 0;
        Orientation::storedPixel(m_orientation, x, y, m_storedWidth, m_storedHeight, sx, sy);
        std::memcpy(out + size_t(x) * m_bytesPerPixel, storedRow(sy) + size_t(sx) * m_bytesPerPixel,
                    m_bytesPerPixel);
    }
    return out;
}

void DecodedPicture::readRows(uint8_t* rgb, uint32_t count) {
    // m_nextRow never passes m_height, so the subtraction cannot wrap: with height 100 and 98 rows
    // read, asking for 3 throws before anything is written.
    if (count > m_height - m_nextRow) throw ConvertError("read past the last row");
    for (uint32_t i = 0; i < count; ++i, ++m_nextRow)
        PixelRows::toRgb(shownRow(m_nextRow), m_layout, m_width, rgb + size_t(i) * m_width * 3);
}

void DecodedPicture::readRowsRgba(uint8_t* rgba, uint32_t count) {
    if (count > m_height - m_nextRow) throw ConvertError("read past the last row");
    for (uint32_t i = 0; i < count; ++i, ++m_nextRow)
        PixelRows::toRgba(shownRow(m_nextRow), m_layout, m_width, rgba + size_t(i) * m_width * 4);
}

} // namespace nconvert
