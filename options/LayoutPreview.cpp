#include "LayoutPreview.h"

#include "core/CellPainter.h"
#include "platform/PlatformError.h"

#include <QPainter>
#include <QPalette>
#include <QTimer>

#include <algorithm>

namespace {
constexpr double kPadding = 6.0;      // around the drawing
constexpr double kFileSpacing = 10.0; // between part files
constexpr double kMaxEnlargement = 4.0;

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
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(QStringLiteral("Preview of the joined picture"));
}

void LayoutPreview::setPictureCount(int count) {
    m_sizes = QList<QSize>(count);
    m_read = QList<bool>(count, false);
    m_thumbnails = QList<QImage>(count);
    m_averages = QList<QColor>(count);
    m_sizesRead = m_unreadable = m_thumbnailsRead = 0;
    replan();
}

void LayoutPreview::setSizes(int first, const QList<QSize>& sizes) {
    for (int i = 0; i < sizes.size(); ++i) {
        const int index = first + i;
        if (index < 0 || index >= m_sizes.size() || m_read[index]) continue;
        m_read[index] = true;
        m_sizes[index] = sizes[i];
        ++m_sizesRead;
        if (!sizes[i].isValid()) ++m_unreadable;
    }
    // Batches that arrive together are placed together, once, at the next turn of the event loop.
    if (!m_replanPending) {
        m_replanPending = true;
        QTimer::singleShot(0, this, [this] {
            if (m_replanPending) replan();
        });
    }
}

void LayoutPreview::setThumbnails(int first, const QList<QImage>& thumbnails) {
    for (int i = 0; i < thumbnails.size(); ++i) {
        const int index = first + i;
        if (index < 0 || index >= m_thumbnails.size()) continue;
        if (m_thumbnails[index].isNull() && !thumbnails[i].isNull()) ++m_thumbnailsRead;
        m_thumbnails[index] = thumbnails[i];
        // A picture drawn a few pixels small shows as its average colour: much cheaper to draw.
        if (!thumbnails[i].isNull())
            m_averages[index] =
                thumbnails[i].scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).pixelColor(0, 0);
    }
    update();
}

void LayoutPreview::setArrangement(bool vertical, std::optional<float> reduction,
                                   const LayoutOptions& options) {
    m_vertical = vertical;
    m_reduction = reduction;
    m_options = options;
    replan();
}

void LayoutPreview::replan() {
    m_replanPending = false;
    QList<QSize> known;
    m_planned.clear();
    // A batched join is shown by its first batch.
    const int count = int(m_sizes.size());
    const int shown = m_options.batchSize > 0 ? std::min(m_options.batchSize, count) : count;
    for (int i = 0; i < shown; ++i) {
        if (!m_sizes[i].isValid()) continue;
        known << m_sizes[i];
        m_planned << i;
    }
    try {
        m_plan = LayoutPlan::compute(known, m_vertical, m_reduction, m_options);
        m_planFailed = false;
    } catch (const PlatformError&) {
        m_plan = LayoutPlan();
        m_planned.clear();
        m_planFailed = true;
    }
    fit();
    update();
    emit planChanged();
}

void LayoutPreview::resizeEvent(QResizeEvent*) {
    fit();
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
    const double roomWidth = width() - 2 * kPadding - kFileSpacing * double(m_plan.files.size() - 1);
    const double roomHeight = height() - 2 * kPadding;
    m_scale = std::min(
        {roomWidth / std::max(1.0, totalWidth), roomHeight / std::max(1.0, tallest), kMaxEnlargement});
    m_scale = std::max(m_scale, 1e-9);
    const double drawnWidth = totalWidth * m_scale + kFileSpacing * double(m_plan.files.size() - 1);
    double x = std::max(kPadding, (width() - drawnWidth) / 2);
    for (QSize file : m_plan.files) {
        const double w = file.width() * m_scale;
        const double h = file.height() * m_scale;
        m_fileRects << QRectF(x, kPadding + std::max(0.0, (roomHeight - h) / 2), std::max(w, 1.0),
                              std::max(h, 1.0));
        x += w + kFileSpacing;
    }
}

QRectF LayoutPreview::shownRect(int index) const {
    const qsizetype at = m_planned.indexOf(index);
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
    const QColor tile = palette().color(QPalette::Dark);
    QImage tileImage(1, 1, QImage::Format_RGB32);
    tileImage.fill(tile);
    for (int at = 0; at < m_plan.placements.size() && at < m_planned.size(); ++at) {
        const LayoutPlan::Placement& p = m_plan.placements[at];
        const QRectF file = m_fileRects.value(p.file);
        const QRectF target(file.left() + p.rect.x() * m_scale, file.top() + p.rect.y() * m_scale,
                            std::max(p.rect.width() * m_scale, 0.5),
                            std::max(p.rect.height() * m_scale, 0.5));
        const QImage& thumbnail = m_thumbnails[m_planned[at]];
        if (m_options.hasFrames() || m_options.hasCaptions())
            paintCell(painter, p, file, thumbnail.isNull() ? tileImage : thumbnail);
        else if (thumbnail.isNull())
            painter.fillRect(target, tile);
        else if (target.width() * target.height() < 16 && m_averages[m_planned[at]].alpha() == 255)
            painter.fillRect(target, m_averages[m_planned[at]]);
        else {
            // The join flattens a picture's own transparency onto white unless the result keeps it.
            if (!m_options.transparent) painter.fillRect(target, Qt::white);
            painter.drawImage(target, thumbnail);
        }
    }
}

void LayoutPreview::paintCell(QPainter& painter, const LayoutPlan::Placement& p, const QRectF& file,
                              const QImage& thumbnail) {
    painter.save();
    painter.translate(file.topLeft());
    painter.scale(m_scale, m_scale);
    CellPainter::paintFrame(painter, p.rect, m_options);
    CellPainter::paintPicture(painter, thumbnail, p.rect, m_options);
    if (!p.caption.isEmpty()) {
        // Where the text goes: a bar a little shorter than the text is tall, as wide as a short name.
        const QRectF band = p.caption;
        const double height = m_options.captionSize * 0.6;
        const double width = std::min(band.width(), m_options.captionSize * 5.0);
        const Qt::Alignment align = CellPainter::captionAlignment(m_options);
        const double left = align == Qt::AlignLeft      ? band.left()
                            : align == Qt::AlignHCenter ? band.center().x() - width / 2
                                                        : band.right() - width;
        QColor colour = QColor::fromRgb(m_options.captionColour);
        colour.setAlpha(150);
        painter.fillRect(QRectF(left, band.center().y() - height / 2, width, height), colour);
    }
    painter.restore();
}
