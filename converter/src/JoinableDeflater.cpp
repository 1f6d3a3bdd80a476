#include "JoinableDeflater.h"

#include "ConvertError.h"

#include <algorithm>
#include <libdeflate.h>

namespace nconvert {

JoinableDeflater::JoinableDeflater(int level)
    : m_compressor(libdeflate_alloc_compressor(level)), m_inflated(size_t(64) << 10) {
    if (!m_compressor) throw ConvertError("cannot start deflate");
    if (inflateInit2(&m_inflate, -MAX_WBITS) != Z_OK) {
        libdeflate_free_compressor(m_compressor);
        throw ConvertError("cannot start deflate");
    }
}

JoinableDeflater::~JoinableDeflater() {
    inflateEnd(&m_inflate);
    libdeflate_free_compressor(m_compressor);
}

size_t JoinableDeflater::compress(const std::vector<uint8_t>& in, std::vector<uint8_t>& out) {
    // Five bytes more than the bound: room for the empty stored block run() may append.
    out.resize(libdeflate_deflate_compress_bound(m_compressor, in.size()) + 5);
    const size_t size =
        libdeflate_deflate_compress(m_compressor, in.data(), in.size(), out.data(), out.size());
    if (size == 0) throw ConvertError("deflate failed");
    return size;
}

size_t JoinableDeflater::size(const std::vector<uint8_t>& in, std::vector<uint8_t>& scratch) {
    return compress(in, scratch);
}

void JoinableDeflater::run(const std::vector<uint8_t>& in, std::vector<uint8_t>& out, bool last) {
    const size_t size = compress(in, out);
    if (last) {
        out.resize(size);
        return;
    }
    const Ends ends = blockEnds(out.data(), size, in.size());
    out[ends.finalBlock / 8] &= uint8_t(~(1u << (ends.finalBlock % 8))); // BFINAL, bits LSB first
    // The empty stored block: three zero bits (not final, stored), zeros up to the byte boundary,
    // then LEN 0 and NLEN 0xffff. The bits after the final block's end are zeroed here, whatever
    // libdeflate left in them.
    const size_t first = size_t(ends.end / 8);
    const size_t boundary = size_t((ends.end + 3 + 7) / 8);
    out[first] &= uint8_t((1u << (ends.end % 8)) - 1);
    std::fill(out.begin() + first + 1, out.begin() + boundary, uint8_t(0));
    static const uint8_t lengths[4] = {0x00, 0x00, 0xff, 0xff};
    std::copy(lengths, lengths + 4, out.begin() + boundary);
    out.resize(boundary + 4);
}

// libdeflate reports nothing of its blocks, so inflate walks them: with Z_BLOCK it stops at the end
// of each block, where data_type tells whether the block was the final one (64), that it stopped at a
// block's end (128) and how many bits of the last byte it took are still unused (the low bits).
JoinableDeflater::Ends JoinableDeflater::blockEnds(const uint8_t* deflated, size_t size, size_t rawBytes) {
    if (inflateReset(&m_inflate) != Z_OK) throw ConvertError("deflate failed");
    m_inflate.next_in = const_cast<uint8_t*>(deflated);
    m_inflate.avail_in = uInt(size);
    Ends ends;
    for (;;) {
        // The inflated bytes are not needed: a small buffer, written over, keeps them out of memory.
        m_inflate.next_out = m_inflated.data();
        m_inflate.avail_out = uInt(m_inflated.size());
        const int ret = inflate(&m_inflate, Z_BLOCK);
        if (ret == Z_STREAM_END) break;
        if (ret != Z_OK) throw ConvertError("deflate failed");
        const int type = m_inflate.data_type;
        if (!(type & 128)) continue;
        const uint64_t at = uint64_t(m_inflate.next_in - deflated) * 8 - uint64_t(type & 63);
        (type & 64 ? ends.end : ends.finalBlock) = at;
    }
    // Only the whole band, inflated to its own length, ending in the output's last byte, is joined.
    if (m_inflate.avail_in != 0 || m_inflate.total_out != rawBytes || ends.end == 0 || ends.end > size * 8 ||
        ends.end + 8 <= size * 8)
        throw ConvertError("deflate failed");
    return ends;
}

} // namespace nconvert
