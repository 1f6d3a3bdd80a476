#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// Reads an uncompressed bitmap the program wrote (24-bit, or 32-bit with alpha), one row at a time
// from disk, in either row order, so that a picture of any size costs one row of memory. No Qt:
// failures throw BmpRows::Failure, which the caller turns into its own error.
class BmpRows {
public:
    // Why the bitmap cannot be read: it cannot be opened at all, or it is not one the program
    // wrote whole (what() says which way).
    struct Failure : std::runtime_error {
        Failure(bool cannotOpen, const char* why) : std::runtime_error(why), cannotOpen(cannotOpen) {}
        bool cannotOpen;
    };

    // `path` in the file system's encoding.
    explicit BmpRows(const std::string& path);
    ~BmpRows();
    BmpRows(const BmpRows&) = delete;
    BmpRows& operator=(const BmpRows&) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }
    // 3 (R G B) or 4 (R G B A, not premultiplied).
    int bytesPerPixel() const { return m_bytes; }
    // Row y (0 = top) as width() pixels, valid until the next call.
    const uint8_t* row(int y);

private:
    // Reads `length` bytes at `at`, all of them or false.
    bool readAt(int64_t at, uint8_t* bytes, int64_t length) const;

    int m_fd = -1;
    int m_width = 0;
    int m_height = 0;
    int m_bytes = 3;
    bool m_topDown = false;
    int64_t m_offset = 0;
    int64_t m_stride = 0;
    std::vector<uint8_t> m_row;
};
