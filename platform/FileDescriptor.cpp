/*
 * Writes a whole buffer through one shared loop that both the plain write and the positioned write
 * use. Each write callback gets the count of bytes already done, so pwrite lands right after them
 * and the file position stays put.
 */
#include "FileDescriptor.h"

#include <cerrno>

#include <unistd.h>

namespace {
template <typename Write> bool writeInPieces(const void* bytes, size_t length, Write write) {
    const char* at = static_cast<const char*>(bytes);
    for (size_t done = 0; done < length;) {
        const ssize_t n = write(at + done, length - done, off_t(done));
        // An interrupted call retries the same remaining piece.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that takes zero bytes would loop forever, so it is ended here with ENOSPC.
            if (n == 0) errno = ENOSPC;
            return false;
        }
        done += size_t(n);
    }
    return true;
}
} // namespace

bool FileDescriptor::writeAll(int fd, const void* bytes, size_t length) {
    return writeInPieces(bytes, length,
                         [fd](const char* piece, size_t size, off_t) { return ::write(fd, piece, size); });
}

bool FileDescriptor::writeAllAt(int fd, const void* bytes, size_t length, off_t offset) {
    return writeInPieces(bytes, length, [fd, offset](const char* piece, size_t size, off_t done) {
        return ::pwrite(fd, piece, size, offset + done);
    });
}
