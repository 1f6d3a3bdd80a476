#include "ColourTransform.h"

#include "SharedLibrary.h"

#include <cmath>
#include <cstdio>
#include <lcms2.h>
#include <string>

namespace nconvert {

namespace {

// The few Little CMS entry points used, looked up once. Their types come from lcms2.h, so a
// mismatch with the library's interface fails to compile rather than to run.
struct LittleCms {
    decltype(&cmsOpenProfileFromMem) openProfileFromMem = nullptr;
    decltype(&cmsCloseProfile) closeProfile = nullptr;
    decltype(&cmsCreate_sRGBProfile) createSrgbProfile = nullptr;
    decltype(&cmsCreateRGBProfile) createRgbProfile = nullptr;
    decltype(&cmsBuildGamma) buildGamma = nullptr;
    decltype(&cmsBuildParametricToneCurve) buildParametric = nullptr;
    decltype(&cmsFreeToneCurve) freeToneCurve = nullptr;
    decltype(&cmsGetColorSpace) getColorSpace = nullptr;
    decltype(&cmsGetDeviceClass) getDeviceClass = nullptr;
    decltype(&cmsIsTag) isTag = nullptr;
    decltype(&cmsReadTag) readTag = nullptr;
    decltype(&cmsEvalToneCurveFloat) evalToneCurve = nullptr;
    decltype(&cmsCreateTransform) createTransform = nullptr;
    decltype(&cmsDoTransform) doTransform = nullptr;
    decltype(&cmsDeleteTransform) deleteTransform = nullptr;
    decltype(&cmsSaveProfileToMem) saveProfileToMem = nullptr;
    // For a kept profile's name; without them a kept profile keeps Little CMS's own.
    decltype(&cmsMLUalloc) mluAlloc = nullptr;
    decltype(&cmsMLUsetASCII) mluSetAscii = nullptr;
    decltype(&cmsMLUfree) mluFree = nullptr;
    decltype(&cmsWriteTag) writeTag = nullptr;
    bool loaded = false;
};

template <typename F> bool lookUp(void* library, const char* name, F& out) {
    return SharedLibrary::lookUp(library, name, out);
}

// Null when the library is missing; the converter then treats tagged pictures as untagged.
const LittleCms* littleCms() {
    static LittleCms cms;
    static bool tried = false;
    if (tried) return cms.loaded ? &cms : nullptr;
    tried = true;
    void* lib = SharedLibrary::open("liblcms2.so.2");
    if (!lib) return nullptr;
    cms.loaded =
        lookUp(lib, "cmsOpenProfileFromMem", cms.openProfileFromMem) &&
        lookUp(lib, "cmsCloseProfile", cms.closeProfile) &&
        lookUp(lib, "cmsCreate_sRGBProfile", cms.createSrgbProfile) &&
        lookUp(lib, "cmsCreateRGBProfile", cms.createRgbProfile) &&
        lookUp(lib, "cmsBuildGamma", cms.buildGamma) && lookUp(lib, "cmsFreeToneCurve", cms.freeToneCurve) &&
        lookUp(lib, "cmsBuildParametricToneCurve", cms.buildParametric) &&
        lookUp(lib, "cmsGetColorSpace", cms.getColorSpace) &&
        lookUp(lib, "cmsGetDeviceClass", cms.getDeviceClass) && lookUp(lib, "cmsIsTag", cms.isTag) &&
        lookUp(lib, "cmsReadTag", cms.readTag) && lookUp(lib, "cmsEvalToneCurveFloat", cms.evalToneCurve) &&
        lookUp(lib, "cmsCreateTransform", cms.createTransform) &&
        lookUp(lib, "cmsDoTransform", cms.doTransform) &&
        lookUp(lib, "cmsDeleteTransform", cms.deleteTransform) &&
        lookUp(lib, "cmsSaveProfileToMem", cms.saveProfileToMem);
    if (!(lookUp(lib, "cmsMLUalloc", cms.mluAlloc) && lookUp(lib, "cmsMLUsetASCII", cms.mluSetAscii) &&
          lookUp(lib, "cmsMLUfree", cms.mluFree) && lookUp(lib, "cmsWriteTag", cms.writeTag)))
        cms.writeTag = nullptr;
    return cms.loaded ? &cms : nullptr;
}

const char* const kNoLibrary = "Little CMS (liblcms2.so.2) cannot be loaded";

// sRGB's own primaries and white, and PNG's recommended gAMA for sRGB (1/2.2).
constexpr ColourTransform::Chromaticities kSrgb{0.3127, 0.3290, 0.64, 0.33, 0.30, 0.60, 0.15, 0.06};
constexpr double kSrgbFileGamma = 1.0 / 2.2;

// Writers tag sRGB pictures with gAMA 1/2.2 (and often sRGB's cHRM): those are meant as sRGB, and
// converting them through a pure 2.2 curve would shift dark values that every viewer shows as sRGB.
bool meansSrgb(double fileGamma, const ColourTransform::Chromaticities* c) {
    if (std::fabs(fileGamma / kSrgbFileGamma - 1.0) > 0.01) return false;
    if (!c) return true;
    const double a[] = {c->whiteX, c->whiteY, c->redX, c->redY, c->greenX, c->greenY, c->blueX, c->blueY};
    const double b[] = {kSrgb.whiteX, kSrgb.whiteY, kSrgb.redX,  kSrgb.redY,
                        kSrgb.greenX, kSrgb.greenY, kSrgb.blueX, kSrgb.blueY};
    for (int i = 0; i < 8; ++i)
        if (std::fabs(a[i] - b[i]) > 0.01) return false;
    return true;
}

cmsUInt32Number rgbFormat(ColourTransform::Layout layout) {
    switch (layout) {
    case ColourTransform::Layout::Rgb8:
        return TYPE_RGB_8;
    case ColourTransform::Layout::Rgba8:
        return TYPE_RGBA_8;
    case ColourTransform::Layout::Cmyk8:
        return TYPE_CMYK_8;
    case ColourTransform::Layout::InvertedCmyk8:
        return TYPE_CMYK_8_REV;
    case ColourTransform::Layout::Rgba16:
        break;
    }
    return TYPE_RGBA_16;
}

// A grey profile reads the first of the repeated grey samples and skips the rest of the pixel.
cmsUInt32Number greyFormat(ColourTransform::Layout layout) {
    switch (layout) {
    case ColourTransform::Layout::Rgb8:
        return COLORSPACE_SH(PT_GRAY) | CHANNELS_SH(1) | EXTRA_SH(2) | BYTES_SH(1);
    case ColourTransform::Layout::Rgba8:
        return COLORSPACE_SH(PT_GRAY) | CHANNELS_SH(1) | EXTRA_SH(3) | BYTES_SH(1);
    case ColourTransform::Layout::Cmyk8:
    case ColourTransform::Layout::InvertedCmyk8:
    case ColourTransform::Layout::Rgba16:
        break;
    }
    return COLORSPACE_SH(PT_GRAY) | CHANNELS_SH(1) | EXTRA_SH(3) | BYTES_SH(2);
}

// An RGB matrix/curves profile whose colorants and curves are sRGB's (within what 8-bit output
// can tell apart) converts to itself: camera JPEGs embed such profiles, and they keep their bytes.
bool isPlainSrgb(const LittleCms& cms, cmsHPROFILE profile, cmsHPROFILE srgb) {
    if (cms.getColorSpace(profile) != cmsSigRgbData) return false;
    for (cmsTagSignature lut : {cmsSigAToB0Tag, cmsSigAToB1Tag, cmsSigAToB2Tag, cmsSigDToB0Tag})
        if (cms.isTag(profile, lut)) return false;
    for (cmsTagSignature colorant : {cmsSigRedColorantTag, cmsSigGreenColorantTag, cmsSigBlueColorantTag}) {
        const auto* a = static_cast<const cmsCIEXYZ*>(cms.readTag(profile, colorant));
        const auto* b = static_cast<const cmsCIEXYZ*>(cms.readTag(srgb, colorant));
        if (!a || !b || std::fabs(a->X - b->X) > 0.002 || std::fabs(a->Y - b->Y) > 0.002 ||
            std::fabs(a->Z - b->Z) > 0.002)
            return false;
    }
    for (cmsTagSignature trc : {cmsSigRedTRCTag, cmsSigGreenTRCTag, cmsSigBlueTRCTag}) {
        const auto* a = static_cast<const cmsToneCurve*>(cms.readTag(profile, trc));
        const auto* b = static_cast<const cmsToneCurve*>(cms.readTag(srgb, trc));
        if (!a || !b) return false;
        for (int i = 0; i <= 256; ++i) {
            const float v = float(i) / 256.0f;
            if (std::fabs(cms.evalToneCurve(a, v) - cms.evalToneCurve(b, v)) > 0.5f / 255.0f) return false;
        }
    }
    return true;
}

// An RGB profile of these primaries and this curve for all three channels, converted to sRGB.
cmsHTRANSFORM toSrgb(const LittleCms& cms, const ColourTransform::Chromaticities& c, cmsToneCurve* curve,
                     ColourTransform::Layout layout) {
    const cmsCIExyY white{c.whiteX, c.whiteY, 1.0};
    const cmsCIExyYTRIPLE rgb{{c.redX, c.redY, 1.0}, {c.greenX, c.greenY, 1.0}, {c.blueX, c.blueY, 1.0}};
    cmsToneCurve* curves[3] = {curve, curve, curve};
    cmsHPROFILE source = cms.createRgbProfile(&white, &rgb, curves);
    cmsHPROFILE srgb = cms.createSrgbProfile();
    cmsHTRANSFORM t = nullptr;
    if (source && srgb)
        t = cms.createTransform(source, rgbFormat(layout), srgb, rgbFormat(layout), INTENT_PERCEPTUAL,
                                cmsFLAGS_NOCACHE);
    if (source) cms.closeProfile(source);
    if (srgb) cms.closeProfile(srgb);
    return t;
}

bool g_keepRgbSpaces = false;
std::string g_keptProfile;

// Names a profile as other programs show it (its description).
void describe(const LittleCms& cms, cmsHPROFILE profile, const char* name) {
    if (!cms.writeTag) return;
    cmsMLU* text = cms.mluAlloc(nullptr, 1);
    if (text && cms.mluSetAscii(text, "en", "US", name))
        cms.writeTag(profile, cmsSigProfileDescriptionTag, text);
    if (text) cms.mluFree(text);
}

// Keeps an RGB profile of these primaries and this curve for all three channels, named `name`
// when there is one; false if it cannot be made.
bool keepRgb(const LittleCms& cms, const ColourTransform::Chromaticities& c, cmsToneCurve* curve,
             const char* name) {
    const cmsCIExyY white{c.whiteX, c.whiteY, 1.0};
    const cmsCIExyYTRIPLE rgb{{c.redX, c.redY, 1.0}, {c.greenX, c.greenY, 1.0}, {c.blueX, c.blueY, 1.0}};
    cmsToneCurve* curves[3] = {curve, curve, curve};
    cmsHPROFILE profile = cms.createRgbProfile(&white, &rgb, curves);
    if (profile && name) describe(cms, profile, name);
    cmsUInt32Number size = 0;
    bool ok = profile && cms.saveProfileToMem(profile, nullptr, &size) && size > 0;
    if (ok) {
        g_keptProfile.assign(size, '\0');
        ok = cms.saveProfileToMem(profile, g_keptProfile.data(), &size);
        g_keptProfile.resize(ok ? size : 0);
    }
    if (profile) cms.closeProfile(profile);
    return ok;
}

// A Little CMS parametric curve: its type, parameters, and whether it is sRGB's own.
struct NclxCurve {
    int type;
    double params[5];
    bool srgb;
};

// Colour primaries of an nclx description by their ITU-T H.273 code; null for codes not supported.
// 2 (unspecified) is taken as sRGB's, as for an untagged picture.
const ColourTransform::Chromaticities* nclxPrimaries(int code) {
    static constexpr double kD65X = 0.3127, kD65Y = 0.3290;
    static constexpr ColourTransform::Chromaticities kBt470m{0.310, 0.316, 0.67, 0.33,
                                                             0.21,  0.71,  0.14, 0.08};
    static constexpr ColourTransform::Chromaticities kBt601{kD65X, kD65Y, 0.64, 0.33, 0.29, 0.60, 0.15, 0.06};
    static constexpr ColourTransform::Chromaticities kSmpte170{kD65X, kD65Y, 0.630, 0.340,
                                                               0.310, 0.595, 0.155, 0.070};
    static constexpr ColourTransform::Chromaticities kFilm{0.310, 0.316, 0.681, 0.319,
                                                           0.243, 0.692, 0.145, 0.049};
    static constexpr ColourTransform::Chromaticities kBt2020{kD65X, kD65Y, 0.708, 0.292,
                                                             0.170, 0.797, 0.131, 0.046};
    static constexpr ColourTransform::Chromaticities kDciP3{0.314, 0.351, 0.680, 0.320,
                                                            0.265, 0.690, 0.150, 0.060};
    static constexpr ColourTransform::Chromaticities kDisplayP3{kD65X, kD65Y, 0.680, 0.320,
                                                                0.265, 0.690, 0.150, 0.060};
    static constexpr ColourTransform::Chromaticities kEbu3213{kD65X, kD65Y, 0.630, 0.340,
                                                              0.295, 0.605, 0.155, 0.077};
    switch (code) {
    case 1: // BT.709
    case 2:
        return &kSrgb;
    case 4:
        return &kBt470m;
    case 5:
        return &kBt601;
    case 6:
    case 7:
        return &kSmpte170;
    case 8:
        return &kFilm;
    case 9:
        return &kBt2020;
    case 11:
        return &kDciP3;
    case 12:
        return &kDisplayP3;
    case 22:
        return &kEbu3213;
    default:
        return nullptr;
    }
}

// A transfer characteristic of an nclx description as a Little CMS parametric curve, from the
// stored value to linear light; null for codes not supported (PQ and HLG need tone mapping).
// BT.709's own (1, 6, 14, 15), 2 (unspecified) and sRGB's (13) are all shown as sRGB by displays
// and viewers, so they take sRGB's curve: a BT.709 picture keeps its bytes as before.
const NclxCurve* nclxCurve(int code) {
    static constexpr NclxCurve kSrgbCurve{4, {2.4, 1.0 / 1.055, 0.055 / 1.055, 1.0 / 12.92, 0.04045}, true};
    static constexpr NclxCurve kGamma22{1, {2.2}, false};
    static constexpr NclxCurve kGamma28{1, {2.8}, false};
    static constexpr NclxCurve kLinear{1, {1.0}, false};
    switch (code) {
    case 1:
    case 2:
    case 6:
    case 13:
    case 14:
    case 15:
        return &kSrgbCurve;
    case 4:
        return &kGamma22;
    case 5:
        return &kGamma28;
    case 8:
        return &kLinear;
    default:
        return nullptr;
    }
}

// The space of these primaries and this curve, which is freed here: kept, named `name`, while RGB
// spaces are kept (and then nothing converts), else converted to sRGB. Null with the warning
// `problem` when it cannot be made.
cmsHTRANSFORM spaceToSrgb(const LittleCms& cms, const ColourTransform::Chromaticities& c, cmsToneCurve* curve,
                          ColourTransform::Layout layout, const char* name, const std::string& fileName,
                          const char* problem) {
    cmsHTRANSFORM t = nullptr;
    bool ok = curve != nullptr;
    if (ok && g_keepRgbSpaces)
        ok = keepRgb(cms, c, curve, name);
    else if (ok)
        ok = (t = toSrgb(cms, c, curve, layout)) != nullptr;
    if (curve) cms.freeToneCurve(curve);
    if (!ok) ColourTransform::warnIgnored(fileName, problem);
    return t;
}

} // namespace

void ColourTransform::keepRgbSpaces(bool keep) {
    g_keepRgbSpaces = keep;
}

const std::string& ColourTransform::keptProfile() {
    return g_keptProfile;
}

void ColourTransform::warnIgnored(const std::string& fileName, const char* reason) {
    std::fprintf(stderr, "nconvert: %s: warning: colour profile ignored: %s\n", fileName.c_str(), reason);
}

std::unique_ptr<ColourTransform> ColourTransform::fromGamma(double fileGamma, const Chromaticities* primaries,
                                                            Layout layout, const std::string& fileName) {
    return fromGamma(fileGamma, primaries, layout, fileName, nullptr);
}

std::unique_ptr<ColourTransform> ColourTransform::fromGamma(double fileGamma, const Chromaticities* primaries,
                                                            Layout layout, const std::string& fileName,
                                                            const char* name) {
    if (meansSrgb(fileGamma, primaries)) return nullptr;
    // Beyond these the chunk is nonsense (PNG allows any positive value, viewers do not).
    if (!(fileGamma >= 0.01 && fileGamma <= 100.0)) {
        warnIgnored(fileName, "gamma out of range");
        return nullptr;
    }
    const LittleCms* cms = littleCms();
    if (!cms) {
        warnIgnored(fileName, kNoLibrary);
        return nullptr;
    }
    cmsToneCurve* curve = cms->buildGamma(nullptr, 1.0 / fileGamma);
    if (!curve) {
        warnIgnored(fileName, "gamma cannot be used");
        return nullptr;
    }
    cmsHTRANSFORM t = spaceToSrgb(*cms, primaries ? *primaries : kSrgb, curve, layout, name, fileName,
                                  "chromaticities cannot be used");
    return t ? std::unique_ptr<ColourTransform>(new ColourTransform(t)) : nullptr;
}

std::unique_ptr<ColourTransform> ColourTransform::fromAdobeRgb(Layout layout, const std::string& fileName) {
    // Its primaries under D65, and a pure power curve of 563/256 (about 2.2).
    static constexpr Chromaticities kAdobeRgb{0.3127, 0.3290, 0.64, 0.33, 0.21, 0.71, 0.15, 0.06};
    return fromGamma(256.0 / 563.0, &kAdobeRgb, layout, fileName, "Adobe RGB (1998) compatible");
}

std::unique_ptr<ColourTransform> ColourTransform::fromNclx(int primaries, int transfer, Layout layout,
                                                           const std::string& fileName) {
    const Chromaticities* c = nclxPrimaries(primaries);
    const NclxCurve* curve = nclxCurve(transfer);
    const std::string problem =
        !c       ? "colour primaries " + std::to_string(primaries) + " not supported"
        : !curve ? "transfer characteristics " + std::to_string(transfer) + " not supported"
                 : std::string();
    if (!problem.empty()) {
        warnIgnored(fileName, problem.c_str());
        return nullptr;
    }
    if (c == &kSrgb && curve->srgb) return nullptr;
    const LittleCms* cms = littleCms();
    if (!cms) {
        warnIgnored(fileName, kNoLibrary);
        return nullptr;
    }
    // The space phones shoot in is named as its own profiles name it.
    const char* name = primaries == 12 && curve->srgb ? "Display P3" : nullptr;
    cmsHTRANSFORM t = spaceToSrgb(*cms, *c, cms->buildParametric(nullptr, curve->type, curve->params), layout,
                                  name, fileName, "colour description cannot be used");
    return t ? std::unique_ptr<ColourTransform>(new ColourTransform(t)) : nullptr;
}

std::unique_ptr<ColourTransform> ColourTransform::fromIcc(const uint8_t* profile, size_t size, Layout layout,
                                                          bool greyPicture, const std::string& fileName) {
    const LittleCms* cms = littleCms();
    if (!cms) {
        warnIgnored(fileName, kNoLibrary);
        return nullptr;
    }
    cmsHPROFILE source =
        size <= UINT32_MAX ? cms->openProfileFromMem(profile, cmsUInt32Number(size)) : nullptr;
    if (!source) {
        warnIgnored(fileName, "damaged ICC profile");
        return nullptr;
    }
    const char* problem = nullptr;
    cmsUInt32Number inFormat = rgbFormat(layout);
    const bool cmyk = layout == Layout::Cmyk8 || layout == Layout::InvertedCmyk8;
    const cmsUInt32Number outFormat = cmyk ? TYPE_RGB_8 : rgbFormat(layout);
    const cmsColorSpaceSignature space = cms->getColorSpace(source);
    const cmsProfileClassSignature kind = cms->getDeviceClass(source);
    if (kind == cmsSigLinkClass || kind == cmsSigAbstractClass || kind == cmsSigNamedColorClass)
        problem = "not an image profile";
    else if (cmyk != (space == cmsSigCmykData))
        problem = "colour space does not match the picture";
    else if (!cmyk && space == cmsSigGrayData && greyPicture)
        inFormat = greyFormat(layout);
    else if (!cmyk && space != cmsSigRgbData)
        problem = "colour space does not match the picture";

    cmsHPROFILE srgb = cms->createSrgbProfile();
    cmsHTRANSFORM t = nullptr;
    if (!problem && srgb && (cmyk || !isPlainSrgb(*cms, source, srgb))) {
        t = cms->createTransform(source, inFormat, srgb, outFormat, INTENT_PERCEPTUAL, cmsFLAGS_NOCACHE);
        if (!t) problem = "unsupported ICC profile";
    }
    cms->closeProfile(source);
    if (srgb) cms->closeProfile(srgb);
    if (problem) warnIgnored(fileName, problem);
    // A usable RGB profile, kept instead of converting (its transform only proved it usable).
    if (t && g_keepRgbSpaces && !cmyk && inFormat == rgbFormat(layout)) {
        cms->deleteTransform(t);
        g_keptProfile.assign(reinterpret_cast<const char*>(profile), size);
        return nullptr;
    }
    return t ? std::unique_ptr<ColourTransform>(new ColourTransform(t)) : nullptr;
}

ColourTransform::~ColourTransform() {
    littleCms()->deleteTransform(m_transform);
}

void ColourTransform::apply(void* pixels, uint32_t count) const {
    // Without cmsFLAGS_COPY_ALPHA, the output's alpha (and skipped grey copies) stay as they are.
    littleCms()->doTransform(m_transform, pixels, pixels, count);
}

void ColourTransform::convert(const void* in, void* out, uint32_t count) const {
    littleCms()->doTransform(m_transform, in, out, count);
}

} // namespace nconvert
