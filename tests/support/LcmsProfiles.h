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
