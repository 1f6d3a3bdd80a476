#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <cstdint>

// The benchmark's own input pictures, the same bytes on every run: photo-like and screenshot-like
// 1920x1080 RGB pictures, 64x64 icons and 32x32 tiles with transparency. Nothing is read from outside.
class BenchInputs {
public:
    static QImage photo(uint32_t seed);      // smooth shapes, texture and sensor-like noise
    static QImage screenshot(uint32_t seed); // flat panels, text strokes, one picture area
    static QImage icon(uint32_t seed);       // a shape on a transparent ground, with a glyph
    static QImage tile(uint32_t seed);       // an icon at 32x32

    // Writes `count` pictures of one kind as PNG files named prefix-001.png ... into `folder`, on
    // every core; returns their paths in order.
    enum class Kind { Photo, Screenshot, Icon, Tile };
    static QStringList write(Kind kind, int count, const QString& folder, const QString& prefix);
};
