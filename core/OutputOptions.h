#pragma once

#include "OutputFormat.h"

#include <QString>

#include <algorithm>

// How the joined picture is written: its format and quality, cut into pages, or made in batches.
// The default-constructed value writes one PNG file of the whole join.
struct OutputOptions {
    static constexpr int MaxBatchSize = 1000000;
    static constexpr int MaxPageLength = 1000000;

    OutputFormat format = OutputFormat::Png;
    int quality = 0;    // 1 to OutputFormat::MaxQuality for JPEG and WebP; 0: JPEG 90, WebP lossless
    int pageLength = 0; // the longest page along the direction, pixels; 0: one file
    // Every this many pictures, in list order, make a whole join of their own, written as
    // joined-001.png, joined-002.png, ...; the last batch takes the rest. 0: one join of them all.
    int batchSize = 0;

    bool operator==(const OutputOptions& other) const = default;
    // Whether these write the default join's one PNG file. A quality kept while PNG is chosen does
    // not count: it changes no byte.
    bool isDefault() const { return format == OutputFormat::Png && pageLength == 0 && batchSize == 0; }

    // How many batches `pictures` make: 1 when not batched.
    int batchCount(int pictures) const {
        return batchSize > 0 ? (pictures + batchSize - 1) / batchSize : std::min(pictures, 1);
    }
    // The name of batch `batch` (from 1) of a batched join: "joined-001.png" for ("joined", 1, "png"),
    // at least three digits so that the names sort in order; without a dot when `extension` is empty.
    // Part files of a batch follow it: joined-001-1.png, joined-001-2.png, ...
    static QString batchResultName(const QString& base, int batch, const QString& extension) {
        const QString name =
            base + QLatin1Char('-') + QStringLiteral("%1").arg(batch, 3, 10, QLatin1Char('0'));
        return extension.isEmpty() ? name : name + QLatin1Char('.') + extension;
    }
};
