#pragma once

#include "Limits.h"
#include "RowSource.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

struct spng_ctx;

namespace nconvert {

class InputFile;

// Decodes any PNG with libspng into 8-bit RGB rows: transparency is blended onto white and
// 16-bit samples are rounded to the nearest 8-bit value. Non-interlaced files are decoded row by
// row as they are read; Adam7 files need the whole picture, bounded by Limits::maxDecodedBytes.
class PngReader : public RowSource {
public:
    PngReader(const InputFile& file, const Limits& limits);
    ~PngReader() override;
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    uint32_t width() const override { return m_width; }
    uint32_t height() const override { return m_height; }
    void readRows(uint8_t* rgb, uint32_t count) override;
    void readRowsRgba(uint8_t* rgba, uint32_t count) override;

private:
    void check(int ret) const;
    void decodeRow(uint8_t* out);
    void toRgb(const uint8_t* src, uint8_t* rgb) const;
    void toRgba(const uint8_t* src, uint8_t* rgba) const;

    spng_ctx* m_ctx = nullptr;
    FILE* m_stream = nullptr;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    int m_format = 0;
    size_t m_bytesPerPixel = 0;
    size_t m_rowBytes = 0;
    uint32_t m_nextRow = 0;
    bool m_interlaced = false;
    std::vector<uint8_t> m_row;
    std::unique_ptr<uint8_t[]> m_whole; // interlaced only; left uninitialised on purpose
};

} // namespace nconvert
