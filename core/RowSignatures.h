#pragma once

#include "GreyPlane.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

// A short summary of every row of a GreyPlane: the mean grey of each of a few dozen blocks across
// it, and whether the row is evidence of where two shots match: rows of one flat colour (blank
// space) are not, nor rows the same as those around them; rows that vary across, and change from
// the rows next to them, are.
class RowSignatures {
public:
    // Block means closer than this are the same under JPEG noise; a differing block counts at most
    // kBlockCap.
    static constexpr int kBlockNoise = 6;
    static constexpr int kBlockCap = 64;

    explicit RowSignatures(const GreyPlane& plane);

    int rows() const { return int(m_textured.size()); }
    int blocks() const { return m_blocks; }
    const uint8_t* row(int y) const { return m_means.data() + size_t(y) * size_t(m_blocks); }
    bool textured(int y) const { return m_textured[size_t(y)] != 0; }
    // Whether the row varies across, changing from its neighbours or not (smooth content).
    bool varies(int y) const { return m_varies[size_t(y)] != 0; }

    // How far apart rows `a` of this and `b` of `other` are: blocks that differ by more than noise
    // count, each up to a cap, so that one small change cannot outweigh the rest of the row.
    int distance(int a, const RowSignatures& other, int b) const {
        const uint8_t* p = row(a);
        const uint8_t* q = other.row(b);
        int sum = 0;
        for (int i = 0; i < m_blocks; ++i) {
            const int d = std::abs(int(p[i]) - int(q[i]));
            sum += d > kBlockNoise ? std::min(d, kBlockCap) : 0;
        }
        return sum;
    }
    // The blocks of the two rows that differ by more than noise.
    int differingBlocks(int a, const RowSignatures& other, int b) const;

private:
    void keepChangingRows();

    int m_blocks = 0;
    std::vector<uint8_t> m_means;
    std::vector<uint8_t> m_textured;
    std::vector<uint8_t> m_varies;
};
