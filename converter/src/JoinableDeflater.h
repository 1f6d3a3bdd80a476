#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>
#include <zlib.h>

struct libdeflate_compressor;

namespace nconvert {

// Raw deflate with libdeflate, which takes about half the CPU of zlib's deflate for the same size,
// for pieces of one longer deflate stream. libdeflate cannot flush: its output always ends with a
// final block. run() turns that into what zlib's Z_SYNC_FLUSH leaves, the last block not final and
// an empty stored block after it, so that the next piece starts on a byte boundary.
class JoinableDeflater {
public:
    explicit JoinableDeflater(int level);
    ~JoinableDeflater();
    JoinableDeflater(const JoinableDeflater&) = delete;
    JoinableDeflater& operator=(const JoinableDeflater&) = delete;

    // Deflates `in` from an empty dictionary into `out`: the end of the stream when `last`, otherwise
    // a piece that more deflate data may follow.
    void run(const std::vector<uint8_t>& in, std::vector<uint8_t>& out, bool last);
    // How many bytes `in` deflates to on its own, for a trial; `scratch` takes the bytes.
    size_t size(const std::vector<uint8_t>& in, std::vector<uint8_t>& scratch);

private:
    struct Ends {
        uint64_t finalBlock = 0; // bit position of the final block's header
        uint64_t end = 0;        // bit position just after the final block
    };
    size_t compress(const std::vector<uint8_t>& in, std::vector<uint8_t>& out);
    Ends blockEnds(const uint8_t* deflated, size_t size, size_t rawBytes);

    libdeflate_compressor* m_compressor;
    z_stream m_inflate{};
    std::vector<uint8_t> m_inflated;
};

} // namespace nconvert
