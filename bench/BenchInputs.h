#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <cstdint>

// The benchmark's own input pictures, the same bytes on every run: photo-like and screenshot-like
// 1920x1080 RGB pictures and 64x64 icons with transparency. Nothing is read from outside.
class BenchInputs {
public:
    static QImage photo(uint32_t seed);      // smooth shapes, texture and sensor-like noise
    static QImage screenshot(uint32_t seed); // flat panels, text strokes, one picture area
    static QImage icon(uint32_t seed);       // a shape on a transparent ground, with a glyph

    // Writes `count` pictures of one kind as PNG files named prefix-001.png ... into `folder`, on
    // every core; returns their paths in order.
    enum class Kind { Photo, Screenshot, Icon };
    static QStringList write(Kind kind, int count, const QString& folder, const QString& prefix);
};
