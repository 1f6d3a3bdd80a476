#pragma once

#include <QImage>

#include <cstdint>
#include <vector>

// A fingerprint of every row of a picture at full resolution and in full colour, rows running across
// the join's direction, without the outer columns that GreyPlane leaves out: two rows with the same
// fingerprint are the same row, pixel for pixel, so a row that differs by one glyph is told apart.
class RowHashes {
public:
    RowHashes(const QImage& image, bool vertical);

    int rows() const { return int(m_hashes.size()); }
    uint64_t at(int y) const { return m_hashes[size_t(y)]; }
    // Whether the row differs from a neighbour: a row like those around it (the inside of a card)
    // says nothing about where it is, however slightly its neighbours change (smooth content).
    bool distinct(int y) const {
        return (y > 0 && at(y - 1) != at(y)) || (y + 1 < rows() && at(y + 1) != at(y));
    }

private:
    std::vector<uint64_t> m_hashes;
};
