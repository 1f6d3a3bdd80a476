#pragma once

#include <cstdint>

namespace nconvert {

// A picture delivered as 8-bit RGB rows from top to bottom, so writers can stream bands of rows.
class RowSource {
public:
    virtual ~RowSource() = default;
    virtual uint32_t width() const = 0;
    virtual uint32_t height() const = 0;
    // Fills `count` rows of width()*3 bytes each, continuing where the last call stopped.
    virtual void readRows(uint8_t* rgb, uint32_t count) = 0;
};

} // namespace nconvert
