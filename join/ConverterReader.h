#pragma once

#include "platform/PictureProbe.h"

#include <QImage>
#include <QString>

// Pictures read for the window by the converter the program carries, in a process of its own: every
// format the join reads, turned and coloured as the join makes it, so that a file the window's own
// readers do not know (WebP, HEIC, AVIF, TIFF) still shows, and a file nobody can read is named with
// the converter's reason. The converter is staged once, in a private folder of the temporary folder
// apart from the join's, and removed when the program ends.
class ConverterReader {
public:
    // Converted pictures above this many pixels are measured but not decoded in the window.
    static constexpr qint64 PixelLimit = 100'000'000;
    // How long one picture may take.
    static constexpr int TimeLimitMilliseconds = 60'000;

    // The picture at `path` as the join places it (its own transparency kept): its size, and the
    // picture fitted into `maxSide` x `maxSide` (0: the size only; -1: whole, up to PixelLimit). On
    // failure the size is invalid and `reason` holds the converter's reason.
    static PictureProbe::Fallback read(const QString& path, int maxSide);

    // Makes read() the way PictureProbe reads what Qt's readers cannot; answers are kept for the
    // files' current size and date, so that a size and a thumbnail cost one conversion.
    static void install();

private:
    static PictureProbe::Fallback cachedRead(const QString& path, int maxSide);
};
