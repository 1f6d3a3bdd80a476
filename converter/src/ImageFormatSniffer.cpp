#include "ImageFormatSniffer.h"

#include <cstring>

namespace nconvert {

ImageFormat ImageFormatSniffer::sniff(const uint8_t* head, size_t length) {
    static const uint8_t png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (length >= 8 && std::memcmp(head, png, 8) == 0) return ImageFormat::Png;
    if (length >= 3 && head[0] == 0xff && head[1] == 0xd8 && head[2] == 0xff) return ImageFormat::Jpeg;
    if (length >= 2 && head[0] == 'B' && head[1] == 'M') return ImageFormat::Bmp;
    return ImageFormat::Unknown;
}

} // namespace nconvert
