#pragma once

#include <cstdint>

namespace nconvert {

class OutputFile;
class RowSource;

// Writes 24-bit BI_RGB bottom-up bitmaps with 4-byte row padding: the form every reader accepts.
// With alpha, 32-bit bitmaps that keep the picture's transparency instead: a BITMAPV5HEADER with
// BI_BITFIELDS and an alpha mask (A R G B from the top byte down, not premultiplied), bottom-up.
class BmpWriter {
public:
    // Streams the source band by band; rows land at their bottom-up offsets via positioned writes.
    static void write(RowSource& source, OutputFile& out, bool alpha = false);

private:
    static void writeWithAlpha(RowSource& source, OutputFile& out);
};

} // namespace nconvert
