#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace nconvert {

// Converts decoded rows of a colour-tagged picture to sRGB, in place, before alpha is flattened.
// Little CMS is opened with dlopen the first time a tagged picture needs it, so untagged pictures
// (and those tagged plain sRGB) neither load it nor pay for it at start-up.
//
// The factories return null when the pixels need no change (sRGB, or a gamma that is sRGB's own)
// and when the description cannot be used: then one warning line goes to stderr and the picture
// converts as untagged, so a bad profile never loses a picture.
class ColourTransform {
public:
    // The decoded sample layouts the readers hand over. Alpha and unused channels pass unchanged.
    // The CMYK layouts (four 8-bit inks, or their inverted form that Adobe writes) are converted into
    // separate 8-bit RGB rows with convert().
    enum class Layout { Rgb8, Rgba8, Rgba16, Cmyk8, InvertedCmyk8 };

    // CIE xy chromaticities of a PNG cHRM chunk.
    struct Chromaticities {
        double whiteX, whiteY, redX, redY, greenX, greenY, blueX, blueY;
    };

    // `fileGamma` as a PNG gAMA chunk states it (0.45455 for 1/2.2); `primaries` may be null.
    static std::unique_ptr<ColourTransform> fromGamma(double fileGamma, const Chromaticities* primaries,
                                                      Layout layout, const std::string& fileName);
    // An nclx colour description (ITU-T H.273 codes of colour primaries and transfer characteristics),
    // as HEIF and AVIF carry it in place of an ICC profile, taken as the equivalent RGB profile.
    static std::unique_ptr<ColourTransform> fromNclx(int primaries, int transfer, Layout layout,
                                                     const std::string& fileName);
    // Adobe RGB (1998), as a camera's Exif block names it for a picture without a profile.
    static std::unique_ptr<ColourTransform> fromAdobeRgb(Layout layout, const std::string& fileName);
    // An ICC profile; a grey profile is accepted only for a grey picture (its samples repeated in R, G, B),
    // a CMYK profile only for the CMYK layouts, which need one.
    static std::unique_ptr<ColourTransform> fromIcc(const uint8_t* profile, size_t size, Layout layout,
                                                    bool greyPicture, const std::string& fileName);

    ~ColourTransform();
    ColourTransform(const ColourTransform&) = delete;
    ColourTransform& operator=(const ColourTransform&) = delete;

    // Converts `count` pixels of the layout given at creation, in place.
    void apply(void* pixels, uint32_t count) const;
    // Converts `count` pixels from `in` to separate `out` (CMYK to RGB).
    void convert(const void* in, void* out, uint32_t count) const;

    // With `keep`, an RGB description (ICC, nclx or gamma) that is not sRGB's converts nothing: the
    // factories return null and keep it as an ICC profile instead (keptProfile()), so the samples stay
    // in the picture's own space for a result that embeds it. CMYK and grey profiles still convert.
    static void keepRgbSpaces(bool keep);
    // The last description kept that way; empty when the picture is sRGB or untagged.
    static const std::string& keptProfile();

    // Prints the one warning line for a colour description that is ignored.
    static void warnIgnored(const std::string& fileName, const char* reason);

private:
    explicit ColourTransform(void* transform) : m_transform(transform) {}
    // fromGamma, naming the profile it keeps `name` (null: Little CMS's own name).
    static std::unique_ptr<ColourTransform> fromGamma(double fileGamma, const Chromaticities* primaries,
                                                      Layout layout, const std::string& fileName,
                                                      const char* name);

    void* m_transform; // cmsHTRANSFORM
};

} // namespace nconvert
