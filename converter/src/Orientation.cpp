#include "Orientation.h"

namespace nconvert {

void Orientation::storedPixel(int orientation, uint32_t x, uint32_t y, uint32_t w, uint32_t h, uint32_t& sx,
                              uint32_t& sy) {
    sx = x;
    sy = y;
    switch (orientation) {
    case 2:
        sx = w - 1 - x;
        break; // mirrored left to right
    case 3:
        sx = w - 1 - x;
        sy = h - 1 - y;
        break; // turned half round
    case 4:
        sy = h - 1 - y;
        break; // mirrored top to bottom
    case 5:
        sx = y;
        sy = x;
        break; // mirrored along the main diagonal
    case 6:
        sx = y;
        sy = h - 1 - x;
        break; // to be turned a quarter clockwise
    case 7:
        sx = w - 1 - y;
        sy = h - 1 - x;
        break; // mirrored along the other diagonal
    case 8:
        sx = w - 1 - y;
        sy = x;
        break; // to be turned a quarter anticlockwise
    default:
        break;
    }
}

} // namespace nconvert
