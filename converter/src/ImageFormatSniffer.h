#pragma once

#include <cstddef>
#include <cstdint>

namespace nconvert {

enum class ImageFormat { Unknown, Png, Bmp, Jpeg, Gif, Webp, Tiff, Heif };

// Recognises the input by its first bytes; file names are never trusted.
class ImageFormatSniffer {
public:
    static constexpr size_t kBytesNeeded = 12;
    static ImageFormat sniff(const uint8_t* head, size_t length);
};

} // namespace nconvert
