#pragma once

#include <cstddef>
#include <cstdint>

// The Exif tags that change how a picture's pixels are read, from the TIFF structure that holds
// them: a JPEG's APP1 segment after its "Exif\0\0", a WebP EXIF chunk, or the start of a TIFF file.
// Whatever is damaged or missing reads as unstated, so a bad Exif block never loses a picture.
class ExifTags {
public:
    // What the Exif block says of the colours of a picture that carries no profile of its own.
    enum class ColourSpace {
        Unstated, // nothing, or nothing this reader acts on: the picture is taken as sRGB
        Srgb,
        AdobeRgb, // Adobe RGB (1998): ColorSpace 2, or uncalibrated with the DCF option index "R03"
    };

    ExifTags(const uint8_t* tiff, size_t length) : m_tiff(tiff), m_length(tiff ? length : 0) {}
    // Whether a JPEG APP1 segment (or a WebP EXIF chunk written the same way) starts with "Exif\0\0".
    static bool isSegment(const uint8_t* data, size_t size);
    // The tags of a JPEG APP1 segment; none for a segment that is no Exif one.
    static ExifTags fromSegment(const uint8_t* data, size_t size);

    // The Orientation tag, 1 to 8; 1 when it is missing or out of range.
    int orientation() const;
    ColourSpace colourSpace() const;

private:
    struct Entry {
        uint32_t type = 0;
        uint32_t count = 0;
        size_t at = 0; // where the entry's value field starts
    };
    bool little() const { return m_tiff[0] == 'I'; }
    uint32_t u16(size_t at) const;
    uint32_t u32(size_t at) const;
    // The first directory's offset; 0 when the structure is no TIFF one.
    uint32_t firstDirectory() const;
    // The entry of `tag` in the directory at `directory`; false when it is missing or the directory
    // runs past the end before it.
    bool find(uint32_t directory, uint32_t tag, Entry& entry) const;
    // A SHORT or LONG of count 1, or 0xFFFFFFFF when the entry is something else.
    uint32_t number(const Entry& entry) const;
    // The directory a pointer tag names (0x8769 Exif, 0xA005 interoperability); 0 when none.
    uint32_t subDirectory(uint32_t directory, uint32_t tag) const;

    const uint8_t* m_tiff;
    size_t m_length;
};
