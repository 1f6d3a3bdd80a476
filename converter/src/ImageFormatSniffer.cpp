#include "ImageFormatSniffer.h"

#include <cstring>

namespace nconvert {

namespace {

// An ISO base media file whose first box is `ftyp` with a HEIF or AVIF brand: HEIC, HEIF and AVIF
// pictures (and their image sequences, whose primary picture is read).
bool isHeif(const uint8_t* head, size_t length) {
    if (length < 12 || std::memcmp(head + 4, "ftyp", 4) != 0) return false;
    static const char* const brands[] = {"heic", "heix", "hevc", "hevx", "heim",
                                         "heis", "mif1", "msf1", "avif", "avis"};
    for (const char* brand : brands)
        if (std::memcmp(head + 8, brand, 4) == 0) return true;
    return false;
}

} // namespace

ImageFormat ImageFormatSniffer::sniff(const uint8_t* head, size_t length) {
    static const uint8_t png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (length >= 8 && std::memcmp(head, png, 8) == 0) return ImageFormat::Png;
    if (length >= 3 && head[0] == 0xff && head[1] == 0xd8 && head[2] == 0xff) return ImageFormat::Jpeg;
    if (length >= 2 && head[0] == 'B' && head[1] == 'M') return ImageFormat::Bmp;
    if (length >= 6 && (std::memcmp(head, "GIF87a", 6) == 0 || std::memcmp(head, "GIF89a", 6) == 0))
        return ImageFormat::Gif;
    if (length >= 12 && std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WEBP", 4) == 0)
        return ImageFormat::Webp;
    // Classic TIFF (42) and BigTIFF (43), in either byte order.
    if (length >= 4 &&
        ((head[0] == 'I' && head[1] == 'I' && (head[2] == 42 || head[2] == 43) && head[3] == 0) ||
         (head[0] == 'M' && head[1] == 'M' && head[2] == 0 && (head[3] == 42 || head[3] == 43))))
        return ImageFormat::Tiff;
    if (isHeif(head, length)) return ImageFormat::Heif;
    return ImageFormat::Unknown;
}

} // namespace nconvert
