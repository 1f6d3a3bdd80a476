#pragma once

#include "core/LayoutOptions.h"
#include "core/LayoutPlan.h"
#include "core/OutputOptions.h"
#include "core/ScrollStitch.h"
#include "core/StitchOptions.h"

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QSize>
#include <QStringList>
#include <QWidget>

#include <optional>

// Draws the joined result as it will come out: every output file with its background (a
// chequerboard where it is transparent) and each picture's thumbnail in its place, scaled to fit.
// Works from whatever sizes and thumbnails have arrived so far; a picture whose size is not known
// yet is not placed, one without a thumbnail shows as a plain tile. When stitching, each seam between
// neighbours is marked with its overlap: a solid line where it was found, dashed where it was found
// in doubt, not found, or switched off; a click on a seam says so (seamClicked).
// Frames are drawn as the join draws them; a caption shows as a bar where its text goes.
class LayoutPreview : public QWidget {
    Q_OBJECT
public:
    explicit LayoutPreview(QWidget* parent = nullptr);

    void setPictureCount(int count);
    void setSizes(int first, const QList<QSize>& sizes);
    void setThumbnails(int first, const QList<QImage>& thumbnails);
    // A batched join shows its first batch.
    void setArrangement(bool vertical, std::optional<float> reduction, const LayoutOptions& layout,
                        const OutputOptions& output, const StitchOptions& stitching);
    // The page length or the output format changed: the same plan, cut elsewhere.
    void setPageOptions(const OutputOptions& output);
    // The pictures' paths, which name the seams switched off.
    void setPaths(const QStringList& paths) { m_paths = paths; }
    void setPair(int previous, int next, const ScrollStitch::Pair& pair);

    // A seam between two placed neighbours, as shown.
    struct Seam {
        int previous = 0;
        int next = 0;
        ScrollStitch::Pair pair;
        ScrollStitch::Pair found; // as the comparison found it, before the user's overlap and the run's step
        bool compared = false;    // the pair has arrived
        bool switchedOff = false;
        QLineF line; // where it is drawn, in this widget's pixels
        QString label() const;
    };
    // The seams shown, in list order (none unless stitching).
    const QList<Seam>& seams() const { return m_seams; }

    int pictureCount() const { return int(m_sizes.size()); }
    int sizesRead() const { return m_sizesRead; }
    int unreadable() const { return m_unreadable; }
    int thumbnailsRead() const { return m_thumbnailsRead; }
    // Every size has arrived and the plan includes them all.
    bool settled() const { return m_sizesRead == pictureCount() && !m_replanPending; }
    // The plan of the pictures whose sizes are known, and whether it could be made at all.
    const LayoutPlan& plan() const { return m_plan; }
    // The lines drawn where the result will be cut into pages.
    const QList<QLineF>& pageCuts() const { return m_pageCuts; }
    bool planFailed() const { return m_planFailed; }
    // Where picture `index` is drawn, in this widget's pixels; empty while it is not placed.
    QRectF shownRect(int index) const;

signals:
    void planChanged();
    // The user clicked the seam between pictures `previous` and `next`, holding `modifiers`.
    void seamClicked(int previous, int next, Qt::KeyboardModifiers modifiers);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void replan();
    void replanSoon();
    QList<LayoutPlan::Crop> stitchCrops(const QList<QSize>& known);
    void fit();
    // A picture with its frame and caption band, drawn in the plan's pixels on a scaled painter.
    // `picture`: the list's index of the picture placed, for its caption.
    void paintCell(QPainter& painter, const LayoutPlan::Placement& p, const QRectF& file,
                   const QImage& thumbnail, int picture);
    void placeSeams();
    void placePageCuts();
    void drawPicture(QPainter& painter, int at);
    void drawSeams(QPainter& painter);

    QList<QSize> m_sizes; // invalid: not read yet, or unreadable
    QList<bool> m_read;
    QList<QImage> m_thumbnails;
    QList<QColor> m_averages; // of each thumbnail
    int m_sizesRead = 0;
    int m_unreadable = 0;
    int m_thumbnailsRead = 0;
    bool m_vertical = false;
    std::optional<float> m_reduction;
    LayoutOptions m_options;
    OutputOptions m_output;
    StitchOptions m_stitching;
    QStringList m_paths;
    // What each picture shares with the one before it, by the index of the later one.
    QList<std::optional<std::pair<int, ScrollStitch::Pair>>> m_pairBefore;
    QList<Seam> m_seams;

    LayoutPlan m_plan;
    bool m_planFailed = false;
    bool m_replanPending = false;
    QList<int> m_planned; // the picture index of each placement
    // The drawing: a scale, and each file's left edge in widget pixels.
    double m_scale = 1.0;
    QList<QRectF> m_fileRects;
    QList<QLineF> m_pageCuts; // where pages will be cut, as drawn
};
