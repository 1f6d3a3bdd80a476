/*
 * Opens a bitmap and checks it in the constructor: its first 54 bytes must describe a 24-bit
 * uncompressed or 32-bit bit-field picture whose rows all fit in the file. row() then reads one
 * stored row into a single reused buffer with pread and swaps it to R G B (A) in place. Any
 * problem throws Failure, with cannotOpen set only when open() itself fails.
 */
#include "bmp/BmpRows.h"

#include "bmp/BmpHeader.h"
#include "bmp/BmpPixels.h"

#include <array>
#include <cerrno>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

BmpRows::BmpRows(const std::string& path) {
    m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0) throw Failure(true, "cannot be opened");
    // The descriptor is closed by the destructor only once the constructor is through.
    try {
        // 14 + 40 bytes, zero-filled so a short file leaves no stale bytes.
        std::array<uint8_t, BmpHeader::FileHeaderSize + BmpHeader::InfoHeaderSize> h{};
        if (!readAt(0, h.data(), int64_t(h.size())) || h[0] != 'B' || h[1] != 'M')
            throw Failure(false, "not a bitmap");
        BmpHeader::Fields fields;
        // This also demands a 40-byte-or-larger info header, so 12-byte core headers that
        // BmpHeader::read accepts are refused.
        const bool read = BmpHeader::read(h.data(), h.size(), &fields) &&
                          fields.infoSize >= uint32_t(BmpHeader::InfoHeaderSize);
        const int bits = fields.bitsPerPixel;
        const uint32_t compression = fields.compression;
        // Our 32-bit bitmaps carry their channel masks (B G R A in memory order); 24-bit ones none.
        if (!read || (!(bits == 24 && compression == BmpHeader::Uncompressed) &&
                      !(bits == 32 && compression == BmpHeader::BitFields)))
            throw Failure(false, "not a bitmap it wrote");
        // INT32_MIN is refused because its magnitude does not fit m_height, an int.
        if (fields.width <= 0 || fields.height == 0 || fields.height == std::numeric_limits<int32_t>::min())
            throw Failure(false, "an invalid size");
        m_width = int(fields.width);
        m_height = int(fields.height < 0 ? -fields.height : fields.height);
        m_topDown = fields.height < 0;
        m_bytes = bits / 8;
        m_offset = fields.dataOffset;
        // Rows are padded to four bytes: width 5 at 3 bytes is 15, rounded to 16; width 1280 gives
        // 3840 unchanged.
        m_stride = (int64_t(m_width) * m_bytes + 3) / 4 * 4;
        struct stat st {};
        // The pixels must start after the headers, and offset + stride * height must not pass the
        // file's end. The product is taken in 64 bits.
        if (::fstat(m_fd, &st) != 0 || m_offset < int64_t(h.size()) ||
            m_offset + m_stride * m_height > st.st_size)
            throw Failure(false, "truncated");
        // The buffer holds one whole padded row, although row() reads only the pixel bytes.
        m_row.resize(size_t(m_stride));
    } catch (...) {
        ::close(m_fd);
        throw;
    }
}

BmpRows::~BmpRows() {
    ::close(m_fd);
}

bool BmpRows::readAt(int64_t at, uint8_t* bytes, int64_t length) const {
    while (length > 0) {
        const ssize_t got = ::pread(m_fd, bytes, size_t(length), off_t(at));
        // A read interrupted by a signal is retried. A zero return (end of file) or any other
        // error gives false.
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        bytes += got;
        at += got;
        length -= got;
    }
    return true;
}

const uint8_t* BmpRows::row(int y) {
    // In a bottom-up bitmap row 0 is stored last: with height 1800, y = 0 reads stored row 1799. y
    // is expected in 0..height()-1.
    const int64_t stored = m_topDown ? y : m_height - 1 - y;
    // Only width * bytes are read, so the row's padding is skipped.
    if (!readAt(m_offset + stored * m_stride, m_row.data(), int64_t(m_width) * m_bytes))
        throw Failure(false, "cannot be read");
    // B G R (A) to R G B (A).
    if (m_bytes == 3)
        BmpPixels::swapRedBlue(m_row.data(), m_row.data(), size_t(m_width));
    else
        BmpPixels::swapRedBlueAlpha(m_row.data(), m_row.data(), size_t(m_width));
    return m_row.data();
}
