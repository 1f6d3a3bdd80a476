#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace nconvert {

// Writes to a temporary file next to the final path and renames it into place on commit(),
// so readers never see a half-written file under the final name. commit() flushes the file to
// disk before the rename and the folder after it, so a power cut right after it leaves the whole
// file, not an empty one; a failed flush is a write error. Until commit() the temp file
// is removed by the destructor and by SIGINT/SIGTERM/SIGHUP.
class OutputFile {
public:
    explicit OutputFile(const std::string& finalPath);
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

    int m_fd = -1;
    bool m_ownsFd = false;
    bool m_committed = false;
    std::string m_finalPath;
    std::string m_tempPath;
};

} // namespace nconvert
