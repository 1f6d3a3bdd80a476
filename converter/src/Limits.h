#pragma once

#include <cstdint>

namespace nconvert {

// Bounds checked before any allocation, so hostile headers cannot make us allocate gigabytes.
struct Limits {
    // Largest width or height accepted from any input (a row buffer is allocated per width).
    uint32_t maxDimension = 1000000;
    // Largest height of a streamed BMP; the data itself must also be present in the file.
    uint32_t maxStreamedHeight = 0x7fffffff;
    // Largest buffer a decoder may hold for a whole picture (interlaced PNG, progressive JPEG): 8 GiB.
    uint64_t maxDecodedBytes = uint64_t(1) << 33;
    // Fuzzing only: accept wrong CRC values so mutated inputs reach the decoder.
    bool ignoreChecksums = false;
};

} // namespace nconvert
