#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace nconvert {

class RowSource;

// The colours of a picture that has at most 256 of them, for a palette PNG: a third of the bytes
// to deflate, or less when rows pack several pixels to a byte (2, 4 or 16 colours). Screenshots of
// flat user interfaces and diagrams often qualify; photos fail within their first rows.
class Palette {
public:
    static constexpr size_t kMaxColours = 256;

    // Reads `source` to its end, or until it shows a 257th colour; nothing in that case.
    static std::optional<Palette> of(RowSource& source);

    size_t size() const { return m_colours.size(); }
    int bitDepth() const;
    // The PLTE chunk's bytes: R G B per entry, in order of first appearance.
    std::vector<uint8_t> entries() const;
    // Bytes of one packed row of `width` pixels.
    size_t rowBytes(uint32_t width) const { return (size_t(width) * size_t(bitDepth()) + 7) / 8; }
    // Packs `count` RGB rows of `width` pixels as indices, most significant bits first. Every colour
    // must be in the palette.
    void pack(const uint8_t* rgb, uint32_t width, uint32_t count, uint8_t* out) const;

private:
    // Open addressing over twice the most colours: a lookup stays one or two probes.
    static constexpr size_t kSlots = 2 * kMaxColours;
    static constexpr uint32_t kEmpty = 0xffffffffu;

    bool add(uint32_t colour); // false when the palette is full and the colour is new
    int find(uint32_t colour) const;

    std::vector<uint32_t> m_colours; // 0xRRGGBB, in order of first appearance
    std::vector<uint32_t> m_slotColour{std::vector<uint32_t>(kSlots, kEmpty)};
    std::vector<uint8_t> m_slotIndex{std::vector<uint8_t>(kSlots, 0)};
};

} // namespace nconvert
