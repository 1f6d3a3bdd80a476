/*
 * Reads the source's RGBA rows in bands of at most 64 and blends each pixel onto one fixed colour,
 * giving packed RGB rows.
 */
#include "FlattenedRows.h"

#include "PixelMath.h"

#include <algorithm>

namespace nconvert {

namespace {
// Caps the scratch buffer whatever count is asked: 4000 pixels wide gives 64 x 4000 x 4 =
// 1,024,000 bytes.
constexpr uint32_t kBandRows = 64;
}

FlattenedRows::FlattenedRows(RowSource& source, uint32_t colour)
    : m_source(source), m_under{uint8_t(colour >> 16), uint8_t(colour >> 8), uint8_t(colour)} {}

void FlattenedRows::readRows(uint8_t* rgb, uint32_t count) {
    const size_t w = m_source.width();
    while (count > 0) {
        const uint32_t take = std::min(count, kBandRows);
        m_rgba.resize(w * 4 * take);
        m_source.readRowsRgba(m_rgba.data(), take);
        const uint8_t* src = m_rgba.data();
        for (size_t i = 0; i < w * take; ++i, src += 4, rgb += 3)
            for (int c = 0; c < 3; ++c)
                rgb[c] = flattenOn8(src[c], src[3], m_under[c]);
        count -= take;
    }
}

} // namespace nconvert
