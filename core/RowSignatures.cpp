#include "RowSignatures.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kBlocks = 32;
constexpr int kMinBlockWidth = 4;
// Grey levels between the darkest and the lightest block of a row with content.
constexpr int kTexturedRange = 6;

} // namespace

RowSignatures::RowSignatures(const GreyPlane& plane) {
    const int width = plane.width();
    m_blocks = std::max(1, std::min(kBlocks, width / kMinBlockWidth));
    m_means.resize(size_t(plane.rows()) * size_t(m_blocks));
    m_textured.resize(size_t(plane.rows()));
    for (int y = 0; y < plane.rows(); ++y) {
        const uint8_t* pixels = plane.row(y);
        uint8_t* means = m_means.data() + size_t(y) * size_t(m_blocks);
        for (int b = 0; b < m_blocks; ++b) {
            const int from = b * width / m_blocks;
            const int to = (b + 1) * width / m_blocks;
            int sum = 0;
            for (int x = from; x < to; ++x)
                sum += pixels[x];
            means[b] = uint8_t(to > from ? sum / (to - from) : 0);
        }
        const auto [low, high] = std::minmax_element(means, means + m_blocks);
        m_textured[size_t(y)] = *high - *low >= kTexturedRange;
    }
    m_varies = m_textured;
    keepChangingRows();
}

// A row the same as both its neighbours (the inside of a card, a long rule) says nothing about where
// it is: only rows where the content changes from the row before or after are evidence.
void RowSignatures::keepChangingRows() {
    std::vector<uint8_t> changing(m_textured.size());
    for (int y = 0; y < rows(); ++y)
        changing[size_t(y)] = (y > 0 && differingBlocks(y, *this, y - 1) > 0) ||
                              (y + 1 < rows() && differingBlocks(y, *this, y + 1) > 0);
    for (size_t y = 0; y < changing.size(); ++y)
        m_textured[y] = m_textured[y] && changing[y];
}

int RowSignatures::differingBlocks(int a, const RowSignatures& other, int b) const {
    const uint8_t* p = row(a);
    const uint8_t* q = other.row(b);
    int count = 0;
    for (int i = 0; i < m_blocks; ++i)
        count += std::abs(int(p[i]) - int(q[i])) > kBlockNoise;
    return count;
}
