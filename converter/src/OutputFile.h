#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace nconvert {

// Writes to a temporary file next to the final path and renames it into place on commit(),
// so readers never see a half-written file under the final name. A new (or spent) working file is
// written under its final name at once, as only the program reads it, once the converter has ended well. A
// durable file is flushed to disk before the rename and its folder after it, so a power cut right after
// commit() leaves the whole file, not an empty one; a failed flush is a write error. A working file, read
// once by the program and then spent or deleted, is not: a power cut ends its join anyway. Until commit()
// the temp file is removed by the destructor and by SIGINT/SIGTERM/SIGHUP.
class OutputFile {
public:
    enum class Durability { Working, Durable };
    OutputFile(const std::string& finalPath, Durability durability);
    // Writes straight to an open descriptor that the caller owns (fuzz targets, benchmarks).
    explicit OutputFile(int fd);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    void write(const void* data, size_t length);
    void writeAt(const void* data, size_t length, uint64_t offset);
    void commit();

    const std::string& tempPath() const { return m_tempPath; }

private:
    void discard();
    bool openInPlace(); // a new or spent working file opened under its name; false: one with content is there

    int m_fd = -1;
    bool m_ownsFd = false;
    bool m_committed = false;
    bool m_durable = false;
    bool m_inPlace = false;
    std::string m_finalPath;
    std::string m_tempPath;
};

} // namespace nconvert
