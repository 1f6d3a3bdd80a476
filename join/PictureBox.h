#pragma once

#include "core/LayoutOptions.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <memory>
#include <vector>

class BitmapFile;

// An off-screen drawing surface of the main window. It lies outside the visible area and is never
// seen; the join composes pictures on it. It works in pixels, 3 bytes each (R G B), or 4 (R G B A, not
// premultiplied) while it keeps transparency for a join on a transparent background.
//
// The surface is kept in bands of rows, each allocated only once something is drawn into it and only as
// wide as drawing has needed (geometric growth), so that a canvas growing by one picture at a time
// costs time proportional to the pixels drawn, and memory close to 3 bytes per pixel of the result.
// Pixels that no band holds are background.
//
// A surface told to keep its content on disk (keepBeside) holds it instead in a bitmap file being
// composed in the folder of its saves: its memory then stays flat however large it grows, and a
// save is little more than giving that file its name.
class PictureBox {
public:
    // The default background: one light grey for the canvas and every layout.
    static constexpr QRgb BackColor = LayoutOptions::DefaultBackground;

    // The colour of areas no picture covers (BackColor unless a layout chose another), and whether
    // the surface keeps transparency (then a background of alpha 0 is transparent). Both apply from
    // the next Cls on; a join sets them before it prepares the canvas and sets them back after.
    void setBackground(QRgb colour, bool withAlpha);
    QRgb background() const { return m_background; }
    bool keepsAlpha() const { return m_bytes == 4; }

    PictureBox(const QString& name, const QRect& formRect);
    ~PictureBox();
    PictureBox(const PictureBox&) = delete;
    PictureBox& operator=(const PictureBox&) = delete;

    QString name() const { return m_name; }
    QRect formRect() const { return m_formRect; }

    // Keep-drawing: only while it is on does drawing stay on the surface (it is never shown, so
    // drawing with it off leaves nothing).
    void setAutoRedraw(bool on) { m_autoRedraw = on; }
    bool AutoRedraw() const { return m_autoRedraw; }

    // From now on (once memory holds nothing, that is after the next clearing) the content lives in
    // an unnamed bitmap file in the folder of `savePath`, where the saves go; where that folder
    // takes no such file, in the temporary folder, and where that takes none either, in memory as
    // before. Growing may then fail for want of disk space (PlatformError::DiskFull); the surface
    // then keeps its earlier size and content.
    void keepBeside(const QString& savePath);
    bool keptOnDisk() const { return m_file != nullptr; }
    // Bytes the surface's file takes on disk (0 while memory holds the content).
    qint64 fileBytes() const;

    // Interior size in pixels.
    int ScaleWidth() const { return m_width; }
    int ScaleHeight() const { return m_height; }

    // Everything back to the background colour; the size stays, the storage is given back.
    void Cls();
    // New interior size. What is drawn stays in place; new area is background. Negative sizes throw.
    void resize(int width, int height);

    // Draws `picture` at (x, y) at its own size, or stretched into width x height; clipped.
    void PaintPicture(const QImage& picture, int x, int y);
    void PaintPicture(const QImage& picture, int x, int y, int width, int height);

    // Writes the surface's content at its size as a 24-bit bitmap file (32-bit with alpha while the
    // surface keeps transparency).
    void SavePicture(const QString& path) const;

    // Loads a picture file as the surface's picture and sizes the surface to it. A failed load leaves
    // no picture behind.
    void LoadPicture(const QString& path);
    const QImage& Picture() const { return m_picture; }

    // The content as an RGB888 image, RGBA8888 while keeping transparency (for checks; a full copy).
    QImage image() const;
    // Bytes the surface holds in memory now.
    qint64 storageBytes() const;

    static constexpr int BandRows = 64;

private:
    struct Band {
        std::unique_ptr<uchar[]> pixels; // BandRows rows of `capacity` pixels
        int capacity = 0;
    };

    void widenBand(Band& band, int width);
    // Row y as width RGB triplets; `scratch` supplies background where the band holds nothing.
    const uchar* rowFor(int y, std::vector<uchar>& scratch) const;
    void fillBackground(uchar* out, qint64 pixels) const;

    // The file-held surface; stored pixels right of the surface are background.
    bool useFile();
    void resizeFile(int width, int height);
    void paintFile(const QImage& source, const QRect& target, int sx, int sy);
    void detachFile();

    QString m_name;
    QRect m_formRect;
    bool m_autoRedraw = false;
    int m_width;
    int m_height;
    std::vector<Band> m_bands;
    QImage m_picture;
    QRgb m_background = BackColor;
    int m_bytes = 3; // per pixel
    QRgb m_nextBackground = BackColor;
    int m_nextBytes = 3;
    QString m_storageFolder;
    std::unique_ptr<BitmapFile> m_file;
    bool m_fileRefused = false;
    // A save publishes the file; the content stays the same.
    mutable bool m_filePublished = false;
};
