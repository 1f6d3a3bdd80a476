#pragma once

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

#include <optional>

// Scrolling screenshots stitched into one page: what two neighbours share appears once. Stitching
// makes one strip: the gap and wrapping do not apply. The default-constructed value does not stitch.
struct StitchOptions {
    bool on = false;
    // Neighbours joined as they are while stitching, each named by its two pictures' paths (the
    // previous one first), so that reordering the list keeps each choice with its pictures. Kept for
    // the session, never stored.
    QList<QPair<QString, QString>> seamsOff;
    // Overlaps the user set, in pixels of the pictures, each named as a switched-off seam is; kept for
    // the session like them. A seam switched off is joined as it is whatever its overlap here.
    QMap<QPair<QString, QString>, int> seamOverlaps;

    bool operator==(const StitchOptions& other) const = default;
    // Whether these join as the default join does: seams kept while not stitching change nothing.
    bool isDefault() const { return !on; }

    // Whether the seam between `previous` and `next` is switched off.
    bool seamOff(const QString& previous, const QString& next) const {
        return seamsOff.contains(QPair<QString, QString>(previous, next));
    }
    // The overlap the user set for the seam between `previous` and `next`, if any.
    std::optional<int> seamOverlap(const QString& previous, const QString& next) const {
        const auto it = seamOverlaps.constFind(QPair<QString, QString>(previous, next));
        return it == seamOverlaps.cend() ? std::nullopt : std::optional<int>(*it);
    }
};
