/*
 * Draws a scaled preview of the joined result from sizes and thumbnails that arrive piecemeal.
 * setPictureCount sizes every per-picture list, and an index outside them is ignored, so it must
 * come first. Size batches and seam pairs ask for one deferred replan; thumbnails only repaint.
 * replan keeps the pictures with known sizes and records each one's picture index in m_planned. It
 * builds the LayoutPlan, with stitch crops when stitching, then fit turns plan pixels into widget
 * pixels. paintEvent, shownRect and the mouse hit test all read the m_scale, m_fileRects and
 * m_seams that fit left behind.
 */
#include "LayoutPreview.h"

#include "core/CellPainter.h"
#include "core/PageCuts.h"
#include "core/StitchLayout.h"
#include "platform/PlatformError.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QTimer>

#include <algorithm>

namespace {
constexpr double kPadding = 6.0;      // around the drawing
constexpr double kFileSpacing = 10.0; // between part files
// The scale never exceeds this, so a few small pictures are not blown up beyond four times their
// size.
constexpr double kMaxEnlargement = 4.0;

// Paints white, then grey 8 px squares on every other cell, shifted one cell on alternate rows:
// the row at top starts at left, the row at top + 8 starts at left + 8. The clip trims squares
// that overrun the rect.
void chequer(QPainter& painter, const QRectF& rect) {
    painter.save();
    painter.setClipRect(rect);
    painter.fillRect(rect, QColor(0xFF, 0xFF, 0xFF));
    constexpr int cell = 8;
    for (int y = int(rect.top()); y < rect.bottom(); y += cell)
        for (int x = int(rect.left()) + ((y - int(rect.top())) / cell % 2) * cell; x < rect.right();
             x += 2 * cell)
            painter.fillRect(QRectF(x, y, cell, cell), QColor(0xCC, 0xCC, 0xCC));
    painter.restore();
}
} // namespace

LayoutPreview::LayoutPreview(QWidget* parent) : QWidget(parent) {
    setMinimumSize(360, 200);
    // Valid because paintEvent fills the whole rect first, so Qt need not erase the background.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(tr("Preview of the joined picture"));
}

// Starts over: every size, thumbnail and pair read so far is dropped, and the immediate replan
// leaves an empty plan.
void LayoutPreview::setPictureCount(int count) {
    m_sizes = QList<QSize>(count);
    m_read = QList<bool>(count, false);
    m_thumbnails = QList<QImage>(count);
    m_averages = QList<QColor>(count);
    m_pairBefore = QList<std::optional<std::pair<int, ScrollStitch::Pair>>>(count);
    m_sizesRead = m_unreadable = m_thumbnailsRead = 0;
    replan();
}

void LayoutPreview::setSizes(int first, const QList<QSize>& sizes) {
    for (int i = 0; i < sizes.size(); ++i) {
        const int index = first + i;
        // The first size to arrive for a picture wins, so a repeated batch neither overwrites it
        // nor counts it twice in m_sizesRead.
        if (index < 0 || index >= m_sizes.size() || m_read[index]) continue;
        m_read[index] = true;
        m_sizes[index] = sizes[i];
        ++m_sizesRead;
        // An unreadable file still counts as read, so settled() can become true; its invalid size
        // keeps it out of the plan.
        if (!sizes[i].isValid()) ++m_unreadable;
    }
    replanSoon();
}

void LayoutPreview::replanSoon() {
    // Batches that arrive together are placed together, once, at the next turn of the event loop.
    if (!m_replanPending) {
        m_replanPending = true;
        // The flag is checked again because a direct replan() in between clears it, which turns
        // this queued call into a no-op.
        QTimer::singleShot(0, this, [this] {
            if (m_replanPending) replan();
        });
    }
}

void LayoutPreview::setThumbnails(int first, const QList<QImage>& thumbnails) {
    for (int i = 0; i < thumbnails.size(); ++i) {
        const int index = first + i;
        if (index < 0 || index >= m_thumbnails.size()) continue;
        // Only a null-to-image change is counted, but unlike sizes a later thumbnail replaces the
        // earlier one.
        if (m_thumbnails[index].isNull() && !thumbnails[i].isNull()) ++m_thumbnailsRead;
        m_thumbnails[index] = thumbnails[i];
        // A picture drawn a few pixels small shows as its average colour: much cheaper to draw.
        if (!thumbnails[i].isNull())
            m_averages[index] =
                thumbnails[i].scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).pixelColor(0, 0);
    }
    // Thumbnails do not change the geometry, so a repaint is enough.
    update();
}

void LayoutPreview::setArrangement(bool vertical, std::optional<float> reduction, const LayoutOptions& layout,
                                   const OutputOptions& output, const StitchOptions& stitching) {
    m_vertical = vertical;
    m_reduction = reduction;
    m_options = layout;
    m_output = output;
    m_stitching = stitching;
    replan();
}

// The plan stays as it is; only the cut lines are recomputed from the new length and format.
void LayoutPreview::setPageOptions(const OutputOptions& output) {
    m_output = output;
    placePageCuts();
    update();
}

void LayoutPreview::setPair(int previous, int next, const ScrollStitch::Pair& pair) {
    // The pair is filed under the later picture, and `previous` is kept with it because an
    // unreadable picture between them means the pair may skip an index. Without stitching it is
    // only stored for later.
    if (next < 0 || next >= m_pairBefore.size()) return;
    m_pairBefore[next] = std::make_pair(previous, pair);
    if (m_stitching.on) replanSoon();
}

QString LayoutPreview::Seam::label() const {
    // Order matters: switched off outranks everything, then not yet compared, then a repeated
    // shot, then the confidence.
    if (switchedOff) return LayoutPreview::tr("off: joined as they are");
    if (!compared) return LayoutPreview::tr("comparing…");
    if (pair.repeated) return LayoutPreview::tr("the same shot; left out");
    switch (pair.confidence) {
    case ScrollStitch::Confidence::None:
        return LayoutPreview::tr("no overlap found");
    case ScrollStitch::Confidence::Low:
        return LayoutPreview::tr("%1 px, in doubt").arg(pair.overlap);
    case ScrollStitch::Confidence::Sure:
        break;
    }
    return pair.userSet ? LayoutPreview::tr("%1 px, set").arg(pair.overlap)
                        : LayoutPreview::tr("%1 px").arg(pair.overlap);
}

// The crops of the placed pictures, and their seams: neighbours among them not yet compared are
// joined as they are until their pair arrives.
QList<LayoutPlan::Crop> LayoutPreview::stitchCrops(const QList<QSize>& known) {
    // One seam per pair of neighbouring placed pictures. Pictures with unknown sizes are not in
    // m_planned, so their neighbours meet across them.
    QList<ScrollStitch::Pair> pairs;
    QList<bool> joinAsIs;
    for (qsizetype k = 1; k < m_planned.size(); ++k) {
        Seam seam;
        seam.previous = m_planned[k - 1];
        seam.next = m_planned[k];
        const auto& arrived = m_pairBefore.value(seam.next);
        // An arrived pair counts only if it was made against this seam's previous picture; a pair
        // with a different neighbour is treated as not compared.
        seam.compared = arrived && arrived->first == seam.previous;
        if (seam.compared) seam.pair = seam.found = arrived->second;
        const QString previous = m_paths.value(seam.previous);
        const QString next = m_paths.value(seam.next);
        // The user's own overlap applies only once the comparison has arrived.
        if (const std::optional<int> overlap = m_stitching.seamOverlap(previous, next);
            overlap && seam.compared)
            seam.pair = ScrollStitch::withOverlap(seam.pair, *overlap);
        seam.switchedOff = m_stitching.seamOff(previous, next);
        pairs << seam.pair;
        joinAsIs << seam.switchedOff;
        m_seams << seam;
    }
    // The pairs are settled together, then copied back onto the seams appended in this call, which
    // sit at the end of m_seams.
    ScrollStitch::settle(pairs);
    for (qsizetype k = 0; k < pairs.size(); ++k)
        m_seams[m_seams.size() - pairs.size() + k].pair = pairs[k];
    return StitchLayout::crops(known, pairs, m_vertical, joinAsIs);
}

void LayoutPreview::replan() {
    m_replanPending = false;
    QList<QSize> known;
    m_planned.clear();
    m_seams.clear();
    // A batched join is shown by its first batch.
    const int count = int(m_sizes.size());
    // A batch size of 4 with 10 pictures plans pictures 0 to 3 only; 0 or less plans them all.
    const int shown = m_output.batchSize > 0 ? std::min(m_output.batchSize, count) : count;
    for (int i = 0; i < shown; ++i) {
        // Skipping invalid sizes is why placement k need not be picture k; m_planned keeps the
        // mapping.
        if (!m_sizes[i].isValid()) continue;
        known << m_sizes[i];
        m_planned << i;
    }
    try {
        const std::optional<QList<LayoutPlan::Crop>> crops =
            m_stitching.on ? std::optional(stitchCrops(known)) : std::nullopt;
        m_plan = LayoutPlan::compute(known, m_vertical, m_reduction, m_options, crops);
        m_planFailed = false;
    } catch (const PlatformError&) {
        m_plan = LayoutPlan();
        m_planned.clear();
        m_seams.clear();
        m_planFailed = true;
    }
    // fit comes before update and the signal so that the paint and any listener see the new rects.
    fit();
    update();
    emit planChanged();
}

void LayoutPreview::resizeEvent(QResizeEvent*) {
    fit();
}

void LayoutPreview::mousePressEvent(QMouseEvent* event) {
    // The hit box is the seam line's bounding rect grown by 5 px on every side; the first seam in
    // list order wins, and a click on no seam goes to QWidget.
    constexpr double reach = 5.0; // pixels either side of a seam's line
    const QPointF at = event->position();
    for (const Seam& seam : std::as_const(m_seams)) {
        const QRectF near =
            QRectF(seam.line.p1(), seam.line.p2()).normalized().adjusted(-reach, -reach, reach, reach);
        if (near.contains(at)) {
            emit seamClicked(seam.previous, seam.next, event->modifiers());
            return;
        }
    }
    QWidget::mousePressEvent(event);
}

void LayoutPreview::fit() {
    m_fileRects.clear();
    if (m_plan.files.isEmpty()) return;
    double totalWidth = 0;
    double tallest = 0;
    for (QSize file : m_plan.files) {
        totalWidth += file.width();
        tallest = std::max(tallest, double(file.height()));
    }
    // Files sit side by side, 10 px apart. A 360x200 widget with files 1000x400 and 500x400 has
    // 338 px of room across 1500 px (scale 0.225) and 188 px for 400 px (0.47), so the scale is
    // 0.225.
    const double roomWidth = width() - 2 * kPadding - kFileSpacing * double(m_plan.files.size() - 1);
    const double roomHeight = height() - 2 * kPadding;
    m_scale = std::min(
        {roomWidth / std::max(1.0, totalWidth), roomHeight / std::max(1.0, tallest), kMaxEnlargement});
    // Keeps the scale positive when the widget is narrower than its padding and the width room
    // goes negative.
    m_scale = std::max(m_scale, 1e-9);
    const double drawnWidth = totalWidth * m_scale + kFileSpacing * double(m_plan.files.size() - 1);
    // Centres the row: in the example the drawn width is 338 + 10 = 348, so x = (360 - 348) / 2 =
    // 6.
    double x = std::max(kPadding, (width() - drawnWidth) / 2);
    for (QSize file : m_plan.files) {
        const double w = file.width() * m_scale;
        const double h = file.height() * m_scale;
        // Each file is centred vertically and drawn at least 1 px wide and high.
        m_fileRects << QRectF(x, kPadding + std::max(0.0, (roomHeight - h) / 2), std::max(w, 1.0),
                              std::max(h, 1.0));
        x += w + kFileSpacing;
    }
    // Both use m_fileRects and m_scale, so they must follow the layout above.
    placeSeams();
    placePageCuts();
}

// Where the result will be cut into pages, as far as the pictures' places tell: a cut may still move
// to a plain line of the result once its pixels are known.
void LayoutPreview::placePageCuts() {
    m_pageCuts.clear();
    const int pageLength = PageCuts::effectiveLength(m_output.pageLength, m_output.format.maxSide());
    // A length of 0 or less means the result is not cut, and no lines are drawn.
    if (pageLength <= 0) return;
    const bool down =
        PageCuts::growsDown(m_vertical, m_options.wrapAfter, m_stitching.on, m_plan.placements.size());
    for (int file = 0; file < m_plan.files.size() && file < m_fileRects.size(); ++file) {
        QList<std::pair<int, int>> spans;
        for (const LayoutPlan::Placement& at : std::as_const(m_plan.placements))
            if (at.file == file)
                spans.append(down ? std::pair{at.cell.top(), at.cell.bottom() + 1}
                                  : std::pair{at.cell.left(), at.cell.right() + 1});
        const QSize size = m_plan.files[file];
        const QRectF drawn = m_fileRects[file];
        for (int cut : PageCuts::estimate(down ? size.height() : size.width(), pageLength,
                                          PageCuts::boundaries(spans))) {
            // Cuts are estimated in the file's own pixels, then scaled and offset into the widget.
            const double at = (down ? drawn.top() : drawn.left()) + cut * m_scale;
            m_pageCuts << (down ? QLineF(drawn.left(), at, drawn.right(), at)
                                : QLineF(at, drawn.top(), at, drawn.bottom()));
        }
    }
}

// Each seam across the strip where the later picture's part starts.
void LayoutPreview::placeSeams() {
    for (Seam& seam : m_seams) {
        const QRectF next = shownRect(seam.next);
        // The line spans the whole file across the strip and sits at the later picture's top
        // (vertical) or left edge.
        const QRectF file = m_fileRects.value(m_plan.placements.value(m_planned.indexOf(seam.next)).file);
        seam.line = m_vertical ? QLineF(file.left(), next.top(), file.right(), next.top())
                               : QLineF(next.left(), file.top(), next.left(), file.bottom());
    }
}

QRectF LayoutPreview::shownRect(int index) const {
    const qsizetype at = m_planned.indexOf(index);
    // An empty rect means the picture has no placement, for example while its size is unknown.
    if (at < 0 || at >= m_plan.placements.size()) return QRectF();
    const LayoutPlan::Placement& p = m_plan.placements[at];
    const QRectF file = m_fileRects.value(p.file);
    return QRectF(file.left() + p.rect.x() * m_scale, file.top() + p.rect.y() * m_scale,
                  p.rect.width() * m_scale, p.rect.height() * m_scale);
}

void LayoutPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Mid));
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const QRectF& file : m_fileRects) {
        if (m_options.transparent)
            chequer(painter, file);
        else
            painter.fillRect(file, QColor::fromRgb(m_options.background));
    }
    for (int at = 0; at < m_plan.placements.size() && at < m_planned.size(); ++at)
        drawPicture(painter, at);
    drawSeams(painter);
    // Page cuts are drawn last, over the pictures and seams.
    painter.setPen(QPen(QColor(0x20, 0x60, 0xE0), 1, Qt::DashLine));
    for (const QLineF& cut : std::as_const(m_pageCuts))
        painter.drawLine(cut);
}

void LayoutPreview::drawPicture(QPainter& painter, int at) {
    const LayoutPlan::Placement& p = m_plan.placements[at];
    const QRectF file = m_fileRects.value(p.file);
    const QRectF target(file.left() + p.rect.x() * m_scale, file.top() + p.rect.y() * m_scale,
                        std::max(p.rect.width() * m_scale, 0.5), std::max(p.rect.height() * m_scale, 0.5));
    const QImage& thumbnail = m_thumbnails[m_planned[at]];
    // Frames and captions are drawn in the plan's pixels by paintCell; a missing thumbnail becomes
    // a 1x1 tile of the palette's Dark colour.
    if (m_options.hasFrames() || m_options.hasCaptions()) {
        QImage tile(1, 1, QImage::Format_RGB32);
        tile.fill(palette().color(QPalette::Dark));
        return paintCell(painter, p, file, thumbnail.isNull() ? tile : thumbnail, m_planned[at]);
    }
    if (thumbnail.isNull())
        painter.fillRect(target, palette().color(QPalette::Dark));
    else if (target.width() * target.height() < 16 && m_averages[m_planned[at]].alpha() == 255)
        painter.fillRect(target, m_averages[m_planned[at]]);
    else {
        // The join flattens a picture's own transparency onto white unless the result keeps it.
        if (!m_options.transparent) painter.fillRect(target, Qt::white);
        // The part the plan keeps, in the thumbnail's pixels.
        const QSize full = m_sizes[m_planned[at]];
        // A 2000x1000 picture with a 200x100 thumbnail gives sx = 0.1, so a source strip at y 300,
        // height 500, reads thumbnail rows 30 to 80.
        const double sx = full.width() > 0 ? double(thumbnail.width()) / full.width() : 1.0;
        const double sy = full.height() > 0 ? double(thumbnail.height()) / full.height() : 1.0;
        const QRectF part(p.source.x() * sx, p.source.y() * sy, p.source.width() * sx,
                          p.source.height() * sy);
        painter.drawImage(target, thumbnail, part);
    }
}

void LayoutPreview::drawSeams(QPainter& painter) {
    painter.save();
    for (const Seam& seam : std::as_const(m_seams)) {
        // Solid green for a sure overlap; dashed orange when in doubt, red when compared without a
        // sure or doubtful overlap, and grey when off or not yet compared.
        const bool sure =
            seam.compared && !seam.switchedOff && seam.pair.confidence == ScrollStitch::Confidence::Sure;
        QColor colour = sure ? QColor(0x00, 0xA0, 0x40) : QColor(0xE0, 0x30, 0x20);
        if (seam.compared && !seam.switchedOff && seam.pair.confidence == ScrollStitch::Confidence::Low)
            colour = QColor(0xF0, 0x90, 0x00);
        if (seam.switchedOff || !seam.compared) colour = QColor(0x80, 0x80, 0x80);
        painter.setPen(QPen(colour, 2, sure ? Qt::SolidLine : Qt::DashLine));
        painter.drawLine(seam.line);
        const QString label = seam.label();
        const QRectF box = painter.fontMetrics().boundingRect(label).adjusted(-3, -1, 3, 1);
        // The label is centred on the seam line's midpoint, on a mostly opaque white box so it
        // reads over the thumbnails.
        QRectF at(seam.line.center() - box.center(), box.size());
        painter.fillRect(at, QColor(0xFF, 0xFF, 0xFF, 0xD0));
        painter.setPen(colour.darker(130));
        painter.drawText(at, Qt::AlignCenter, label);
    }
    painter.restore();
}

void LayoutPreview::paintCell(QPainter& painter, const LayoutPlan::Placement& p, const QRectF& file,
                              const QImage& thumbnail, int picture) {
    painter.save();
    // Translating to the file's corner, then scaling, lets CellPainter work in the plan's own
    // pixel coordinates.
    painter.translate(file.topLeft());
    painter.scale(m_scale, m_scale);
    CellPainter::paintFrame(painter, p.rect, m_options);
    CellPainter::paintPicture(painter, thumbnail, p.rect, m_options);
    // The caption as the join draws it.
    if (!p.caption.isEmpty() && picture >= 0)
        CellPainter::paintCaption(
            painter, p.caption,
            m_options.captionFor(m_paths.value(picture), picture + 1, m_sizes.value(picture)), m_options);
    painter.restore();
}
