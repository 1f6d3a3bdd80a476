/*
 * Finds whether a picture has few enough colours for a palette, and packs its RGB rows into
 * indices of that palette. of() reads the source band by band and adds each colour to a hash table
 * with linear probing, giving up once a new colour would pass kMaxColours. pack() looks each
 * colour up again and writes its index at the bit depth that the colour count needs. The rows that
 * pack() gets come from a second reading of the picture.
 */
#include "Palette.h"

#include "ConvertError.h"
#include "RowSource.h"

#include <algorithm>

namespace nconvert {

namespace {

uint32_t colourAt(const uint8_t* p) {
    return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
}

size_t slotOf(uint32_t colour) {
    return size_t((colour * 2654435761u) >> 23); // the top 9 bits: 512 slots
}

} // namespace

std::optional<Palette> Palette::of(RowSource& source) {
    Palette palette;
    const uint32_t width = source.width();
    // Bands of about 1 MiB: width 1000 gives 1048576 / 3001 = 349 rows. The +1 keeps a width of 0
    // from dividing by zero, and max keeps at least one row.
    const uint32_t bandRows = std::max<uint32_t>(1, uint32_t((size_t(1) << 20) / (size_t(width) * 3 + 1)));
    std::vector<uint8_t> rows(size_t(width) * 3 * bandRows);
    uint32_t previous = kEmpty;
    for (uint32_t y = 0; y < source.height(); y += bandRows) {
        const uint32_t count = std::min(bandRows, source.height() - y);
        source.readRows(rows.data(), count);
        const size_t pixels = size_t(width) * count;
        for (size_t i = 0; i < pixels; ++i) {
            const uint32_t colour = colourAt(rows.data() + 3 * i);
            if (colour == previous) continue; // runs of one colour are most of a flat picture
            if (!palette.add(colour)) return std::nullopt;
            previous = colour;
        }
    }
    return palette;
}

bool Palette::add(uint32_t colour) {
    size_t slot = slotOf(colour);
    // A colour already in the table returns true here, so only a new colour meets the limit check
    // below.
    while (m_slotColour[slot] != kEmpty) {
        if (m_slotColour[slot] == colour) return true;
        slot = (slot + 1) % kSlots;
    }
    if (m_colours.size() == kMaxColours) return false;
    m_slotColour[slot] = colour;
    m_slotIndex[slot] = uint8_t(m_colours.size());
    m_colours.push_back(colour);
    return true;
}

int Palette::find(uint32_t colour) const {
    for (size_t slot = slotOf(colour); m_slotColour[slot] != kEmpty; slot = (slot + 1) % kSlots)
        if (m_slotColour[slot] == colour) return m_slotIndex[slot];
    return -1;
}

int Palette::bitDepth() const {
    const size_t n = m_colours.size();
    // For example, 3 colours give 2 bits and 17 give 8.
    return n <= 2 ? 1 : n <= 4 ? 2 : n <= 16 ? 4 : 8;
}

std::vector<uint8_t> Palette::entries() const {
    std::vector<uint8_t> bytes;
    bytes.reserve(3 * m_colours.size());
    for (const uint32_t colour : m_colours) {
        bytes.push_back(uint8_t(colour >> 16));
        bytes.push_back(uint8_t(colour >> 8));
        bytes.push_back(uint8_t(colour));
    }
    return bytes;
}

void Palette::pack(const uint8_t* rgb, uint32_t width, uint32_t count, uint8_t* out) const {
    const int depth = bitDepth();
    const size_t outRow = rowBytes(width);
    uint32_t previous = kEmpty;
    int index = 0;
    for (uint32_t y = 0; y < count; ++y, out += outRow) {
        // The indices are ORed in, so each row starts cleared.
        std::fill(out, out + outRow, uint8_t(0));
        for (uint32_t x = 0; x < width; ++x, rgb += 3) {
            const uint32_t colour = colourAt(rgb);
            if (colour != previous) {
                index = find(colour);
                // A colour that of() never saw means the second reading gave other rows.
                if (index < 0) throw ConvertError("the picture changed while it was read");
                previous = colour;
            }
            const size_t bit = size_t(x) * size_t(depth);
            // Indices fill each byte from its high bits down. With depth 2 and x = 5, bit 10 lands
            // in byte 1, shifted left by 8 - 2 - 2 = 4.
            out[bit / 8] |= uint8_t(index << (8 - depth - int(bit % 8)));
        }
    }
}

} // namespace nconvert
