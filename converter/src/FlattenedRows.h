#pragma once

#include "RowSource.h"

#include <cstdint>
#include <vector>

namespace nconvert {

// A source's rows with their transparency blended onto one colour instead of white: what a format
// without alpha (JPEG) gets of a transparent picture, so that it keeps the background it was laid on.
class FlattenedRows : public RowSource {
public:
    // `colour` is 0xRRGGBB.
    FlattenedRows(RowSource& source, uint32_t colour);

    uint32_t width() const override { return m_source.width(); }
    uint32_t height() const override { return m_source.height(); }
    void readRows(uint8_t* rgb, uint32_t count) override;

private:
    RowSource& m_source;
    uint8_t m_under[3];
    std::vector<uint8_t> m_rgba;
};

} // namespace nconvert
