#pragma once

#include <cstdint>

namespace nconvert {

class OutputFile;
class RowSource;

// Writes 24-bit BI_RGB bottom-up bitmaps with 4-byte row padding: the form every reader accepts.
class BmpWriter {
public:
    // Streams the source band by band; rows land at their bottom-up offsets via positioned writes.
    static void write(RowSource& source, OutputFile& out);
};

} // namespace nconvert
