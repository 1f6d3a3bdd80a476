/*
 * Reads the orientation and colour space from an Exif segment. After the six-byte header comes
 * TIFF data, whose first eight bytes hold the byte order, the number 42 and the first directory's
 * offset. Offsets count from the TIFF start; a directory is a two-byte count of twelve-byte
 * entries. Missing or malformed data gives the defaults: orientation 1, an unstated colour space,
 * directory 0.
 */
#include "ExifTags.h"

#include <cstring>

namespace {
constexpr uint32_t TypeShort = 3;
constexpr uint32_t TypeLong = 4;
constexpr uint32_t NotANumber = 0xFFFFFFFFu;
constexpr uint32_t TagOrientation = 0x0112;
constexpr uint32_t TagExifDirectory = 0x8769;
constexpr uint32_t TagColorSpace = 0xA001;
constexpr uint32_t TagInteroperability = 0xA005;
constexpr uint32_t TagInteroperabilityIndex = 0x0001;
constexpr uint32_t ColorSpaceSrgb = 1;
constexpr uint32_t ColorSpaceAdobeRgb = 2; // not in Exif itself, but written by cameras and editors
constexpr uint32_t ColorSpaceUncalibrated = 0xFFFF;
} // namespace

bool ExifTags::isSegment(const uint8_t* data, size_t size) {
    return data && size >= 6 && std::memcmp(data, "Exif\0\0", 6) == 0;
}

ExifTags ExifTags::fromSegment(const uint8_t* data, size_t size) {
    if (!isSegment(data, size)) return ExifTags(nullptr, 0);
    return ExifTags(data + 6, size - 6);
}

// In little-endian order the bytes 0x2A 0x00 read as 42; in big-endian order 0x00 0x2A do.
uint32_t ExifTags::u16(size_t at) const {
    return little() ? uint32_t(m_tiff[at]) | uint32_t(m_tiff[at + 1]) << 8
                    : uint32_t(m_tiff[at]) << 8 | m_tiff[at + 1];
}

// Built from two halves: little-endian bytes 01 02 03 04 give 0x0201 | 0x0403 << 16 = 0x04030201.
uint32_t ExifTags::u32(size_t at) const {
    return little() ? u16(at) | u16(at + 2) << 16 : u16(at) << 16 | u16(at + 2);
}

uint32_t ExifTags::firstDirectory() const {
    if (m_length < 8) return 0;
    const bool byteOrder = (m_tiff[0] == 'I' && m_tiff[1] == 'I') || (m_tiff[0] == 'M' && m_tiff[1] == 'M');
    if (!byteOrder || u16(2) != 42) return 0;
    return u32(4);
}

bool ExifTags::find(uint32_t directory, uint32_t tag, Entry& entry) const {
    // Offsets below 8 fall inside the header, so 0 stands for no directory; two bytes must remain
    // for the entry count.
    if (directory < 8 || directory > m_length || m_length - directory < 2) return false;
    const uint32_t entries = u16(directory);
    for (uint32_t i = 0; i < entries; ++i) {
        // An entry holds tag, type and count, then four bytes of value or offset; a truncated
        // entry ends the search.
        const size_t at = size_t(directory) + 2 + size_t(i) * 12;
        if (at + 12 > m_length) return false;
        if (u16(at) != tag) continue;
        entry = {u16(at + 2), u32(at + 4), at + 8};
        return true;
    }
    return false;
}

// Only a single SHORT or LONG is a number; anything else gives the sentinel, which callers turn
// into a default.
uint32_t ExifTags::number(const Entry& entry) const {
    if (entry.count != 1) return NotANumber;
    if (entry.type == TypeShort) return u16(entry.at);
    if (entry.type == TypeLong) return u32(entry.at);
    return NotANumber;
}

uint32_t ExifTags::subDirectory(uint32_t directory, uint32_t tag) const {
    Entry entry;
    if (!find(directory, tag, entry)) return 0;
    const uint32_t offset = number(entry);
    return offset == NotANumber ? 0 : offset;
}

int ExifTags::orientation() const {
    Entry entry;
    if (!find(firstDirectory(), TagOrientation, entry)) return 1;
    // A SHORT count 1 holds its value in the entry itself.
    if (entry.type != TypeShort || entry.count != 1) return 1;
    const uint32_t value = u16(entry.at);
    return value >= 1 && value <= 8 ? int(value) : 1;
}

ExifTags::ColourSpace ExifTags::colourSpace() const {
    const uint32_t exif = subDirectory(firstDirectory(), TagExifDirectory);
    Entry entry;
    if (!find(exif, TagColorSpace, entry)) return ColourSpace::Unstated;
    const uint32_t space = number(entry);
    if (space == ColorSpaceSrgb) return ColourSpace::Srgb;
    if (space == ColorSpaceAdobeRgb) return ColourSpace::AdobeRgb;
    if (space != ColorSpaceUncalibrated) return ColourSpace::Unstated;
    // Uncalibrated: a camera's Adobe RGB picture (a DCF option file) says so by its index "R03".
    Entry index;
    // The interoperability directory hangs off the Exif one; when it is absent its offset is 0 and
    // no entry is found.
    if (!find(subDirectory(exif, TagInteroperability), TagInteroperabilityIndex, index))
        return ColourSpace::Unstated;
    // Four ASCII bytes, the last a NUL, fit in the entry itself.
    if (index.type != 2 || index.count != 4) return ColourSpace::Unstated;
    // The four bytes include the NUL, so "R03" must be the whole string.
    return std::memcmp(m_tiff + index.at, "R03", 4) == 0 ? ColourSpace::AdobeRgb : ColourSpace::Unstated;
}
