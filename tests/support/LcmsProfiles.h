#pragma once

#include "DisplayP3.h"

#include <QByteArray>

#include <lcms2.h>

// Colour profiles for the colour tests, made with Little CMS rather than by the program under test.
// Header-only: the converter's tests, which link no test support library, use it as well.

// The bytes of `profile`, which is closed.
inline QByteArray saveProfile(cmsHPROFILE profile) {
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(profile, nullptr, &size);
    QByteArray bytes(int(size), '\0');
    cmsSaveProfileToMem(profile, bytes.data(), &size);
    cmsCloseProfile(profile);
    return bytes;
}

// Adobe RGB (1998): its primaries, D65 white, a pure power curve of 563/256. The caller closes it.
inline cmsHPROFILE adobeRgb() {
    const cmsCIExyY white{0.3127, 0.3290, 1.0};
    const cmsCIExyYTRIPLE primaries{{0.640, 0.330, 1.0}, {0.210, 0.710, 1.0}, {0.150, 0.060, 1.0}};
    cmsToneCurve* curve = cmsBuildGamma(nullptr, 563.0 / 256.0);
    cmsToneCurve* curves[3] = {curve, curve, curve};
    cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
    cmsFreeToneCurve(curve);
    return profile;
}

// A JPEG APP1 Exif segment whose Exif directory holds ColorSpace `colourSpace` and, unless `index`
// is empty, an interoperability directory with that InteroperabilityIndex ("R03", "R98").
inline QByteArray exifColourSegment(int colourSpace, const QByteArray& index, bool littleEndian = true) {
    QByteArray tiff;
    auto u16 = [&](quint32 v) {
        tiff += char(littleEndian ? v & 0xFF : v >> 8 & 0xFF);
        tiff += char(littleEndian ? v >> 8 & 0xFF : v & 0xFF);
    };
    auto u32 = [&](quint32 v) {
        littleEndian ? (u16(v & 0xFFFF), u16(v >> 16)) : (u16(v >> 16), u16(v & 0xFFFF));
    };
    const quint32 exifAt = 8 + 2 + 12 + 4;
    const quint32 entries = index.isEmpty() ? 1 : 2;
    tiff += littleEndian ? "II" : "MM";
    u16(42), u32(8);
    u16(1), u16(0x8769), u16(4), u32(1), u32(exifAt), u32(0); // the first directory: the Exif one's place
    u16(entries), u16(0xA001), u16(3), u32(1), u16(quint32(colourSpace)), u16(0);
    if (!index.isEmpty()) u16(0xA005), u16(4), u32(1), u32(exifAt + 2 + 12 * entries + 4);
    u32(0);
    if (!index.isEmpty())
        u16(1), u16(0x0001), u16(2), u32(4), tiff += index.leftJustified(4, '\0', true), u32(0);
    const QByteArray segment = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray app1("\xFF\xE1", 2);
    app1 += char((segment.size() + 2) >> 8), app1 += char((segment.size() + 2) & 0xFF);
    return app1 + segment;
}
