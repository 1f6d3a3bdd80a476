#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace nconvert {

// Read-only file addressed by offset, so bottom-up BMPs can be read band by band from the end.
class InputFile {
public:
    explicit InputFile(const std::string& path);
    // Wraps an already open descriptor (used by the fuzz targets with a memfd); takes ownership.
    InputFile(int fd, std::string displayName);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    int fd() const { return m_fd; }
    uint64_t size() const { return m_size; }
    const std::string& name() const { return m_name; }

    // Reads up to `length` bytes at `offset`; returns how many were available (short only at EOF).
    size_t readAt(void* dst, size_t length, uint64_t offset) const;

    // A stdio stream of its own over the file, positioned at the start, for decoders that read
    // through FILE*; the caller closes it. Throws ConvertError when none can be made.
    std::FILE* openStream() const;

private:
    int m_fd = -1;
    uint64_t m_size = 0;
    std::string m_name;
};

} // namespace nconvert
