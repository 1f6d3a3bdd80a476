#include "InputFile.h"

#include "ConvertError.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nconvert {

InputFile::InputFile(const std::string& path) : m_name(path) {
    // The program hands over the user's own files: a pipe, socket or device named like a picture must
    // not hold the converter in its open, so the open never waits and the type is checked on what
    // was opened (on an ordinary file O_NONBLOCK changes nothing).
    m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (m_fd < 0) throw ConvertError(std::string("cannot open: ") + std::strerror(errno));
    struct stat st {};
    if (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(m_fd);
        m_fd = -1;
        throw ConvertError("not a regular file");
    }
    m_size = uint64_t(st.st_size);
}

InputFile::InputFile(int fd, std::string displayName) : m_fd(fd), m_name(std::move(displayName)) {
    struct stat st {};
    if (::fstat(m_fd, &st) == 0) m_size = uint64_t(st.st_size);
}

InputFile::~InputFile() {
    if (m_fd >= 0) ::close(m_fd);
}

size_t InputFile::readAt(void* dst, size_t length, uint64_t offset) const {
    size_t done = 0;
    auto* out = static_cast<uint8_t*>(dst);
    while (done < length) {
        const ssize_t n = ::pread(m_fd, out + done, length - done, off_t(offset + done));
        if (n < 0) {
            if (errno == EINTR) continue;
            throw ConvertError(std::string("read error: ") + std::strerror(errno));
        }
        if (n == 0) break;
        done += size_t(n);
    }
    return done;
}

std::FILE* InputFile::openStream() const {
    const int dupFd = ::dup(m_fd);
    std::FILE* stream = dupFd >= 0 ? ::fdopen(dupFd, "rb") : nullptr;
    // A duplicate shares the file position, which need not be at the start.
    if (!stream || std::fseek(stream, 0, SEEK_SET) != 0) {
        if (stream)
            std::fclose(stream);
        else if (dupFd >= 0)
            ::close(dupFd);
        throw ConvertError("cannot read file");
    }
    return stream;
}

} // namespace nconvert
