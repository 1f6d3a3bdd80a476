/*
 * Places a join's pictures once all of them are known. open makes a private folder, keep moves
 * each pass's bitmap into it, and compareKept, when stitching, records a seam between each picture
 * and the one kept before it. compose then stitches the seams into crops, plans every placement
 * and paints the pictures onto the canvas, one output file at a time. removeKept deletes the
 * folder. The seams and crops are indexed in keep order, the same order as the plan's placements.
 */
#include "LayoutComposition.h"

#include "JoinPaths.h"
#include "PictureBox.h"
#include "core/CellPainter.h"
#include "core/LayoutPlan.h"
#include "core/NumberedSteps.h"
#include "core/PageCuts.h"
#include "core/StitchLayout.h"
#include "platform/FileSystem.h"
#include "platform/Pictures.h"
#include "platform/PlatformError.h"

#include <QImage>
#include <QPainter>

namespace {
// A stitched picture's kept part, cut at full size (scaled afterwards): a view of the picture's own
// pixels where they allow it, no copy.
QImage keptPart(const QImage& picture, const QRect& source) {
    // An empty or out-of-range source gives a null image, which compose leaves out.
    if (source == picture.rect()) return picture;
    if (source.isEmpty() || !picture.rect().contains(source)) return QImage();
    // Pixels smaller than a byte cannot be addressed by a byte offset, so the part is copied.
    if (picture.depth() % 8 != 0) return picture.copy(source);
    // For example, x = 10 in a 32-bit picture starts 40 bytes into the row. The view keeps the
    // picture's stride, so it stays valid only while `picture` lives.
    const uchar* first = picture.constScanLine(source.y()) + qsizetype(source.x()) * (picture.depth() / 8);
    return QImage(first, source.width(), source.height(), picture.bytesPerLine(), picture.format());
}
} // namespace

LayoutComposition::LayoutComposition(const LayoutOptions& options, const StitchOptions& stitching,
                                     bool vertical, const QStringList& items)
    : m_options(options), m_stitching(stitching), m_vertical(vertical), m_items(items) {}

LayoutComposition::~LayoutComposition() = default;

void LayoutComposition::open(const QString& tempFolder) {
    m_folder = FileSystem::createUniqueFolder(tempFolder, QStringLiteral(".corvalith-layout-"));
}

void LayoutComposition::keep(int n, const QString& bitmap, QSize size, std::optional<float> reduction) {
    // keep before open, or after removeKept, has no folder to move into.
    if (m_folder.isEmpty()) throw PlatformError(PlatformError::PathNotFound, QStringLiteral("layout folder"));
    // Named by pass number, for example "3.bmp", so items with the same file name do not collide.
    const QString kept = m_folder + FileSystem::separator() + QString::number(n) + QStringLiteral(".bmp");
    FileSystem::moveFile(bitmap, kept);
    m_kept.append({n, kept, size, reduction});
}

void LayoutComposition::paintColours(const std::function<QRgb(QRgb)>& painted) {
    // The colours the join paints itself go through the same conversion as the pictures, so they
    // match the result's space.
    m_options.background = painted(m_options.background);
    m_options.captionColour = painted(m_options.captionColour);
    m_options.borderColour = painted(m_options.borderColour);
}

void LayoutComposition::compose(NumberedSteps& steps, PictureBox& canvas,
                                const QString& intermediateBitmapPath, const QString& base,
                                const QString& extension,
                                const std::function<void(int, const QString&)>& writeOutput,
                                const std::function<bool()>& stopRequested,
                                const std::function<void(int)>& about) {
    QList<QSize> sizes;
    QList<std::optional<float>> reductions;
    for (const Kept& k : m_kept) {
        sizes << k.size;
        reductions << k.reduction;
    }
    // Computing the crops also settles the seams, so seams() reports what was taken.
    const std::optional<QList<LayoutPlan::Crop>> crops =
        m_stitching.on ? std::optional(stitchCrops()) : std::nullopt;
    LayoutPlan plan;
    about(0);
    // If planning fails, the canvas is never touched.
    if (!steps(300, [&] { plan = LayoutPlan::compute(sizes, m_vertical, reductions, m_options, crops); }))
        return;

    // This takes effect at each Cls below. A transparent result uses a fully transparent
    // background with 4-byte pixels.
    canvas.setBackground(m_options.transparent ? 0x00000000u : m_options.background, m_options.transparent);
    for (int file = 0; file < plan.files.size() && !stopRequested(); ++file) {
        const QSize size = plan.files[file];
        about(0);
        const bool prepared = steps(302, [&] {
            // PaintPicture draws nothing unless auto-redraw is on. Cls drops the previous file's
            // content and applies the background before the resize.
            canvas.setAutoRedraw(true);
            canvas.Cls();
            canvas.resize(size.width(), size.height());
        });
        // A file whose canvas cannot be prepared is skipped, and the next file is still tried.
        if (!prepared) continue;
        for (int i = 0; i < m_kept.size(); ++i) {
            const LayoutPlan::Placement& at = plan.placements[i];
            if (at.file != file) continue;
            if (stopRequested()) break;
            about(m_kept[i].n);
            QImage picture;
            if (!steps(304, [&] { picture = Pictures::load(m_kept[i].path); })) continue;
            steps(306, [&] {
                const QImage part = keptPart(picture, at.source);
                if (!part.isNull()) place(canvas, m_kept[i], part, at);
            });
        }
        // This is set before writeOutput so that boundaries(), called while writing, sees this
        // file's placements.
        m_writing = {plan, file};
        if (plan.numbered)
            writeOutput(218, JoinPaths::PartBitmapPath(base, file + 1, extension));
        else
            writeOutput(250, intermediateBitmapPath);
    }
    // The next join starts from the default canvas.
    canvas.setBackground(PictureBox::BackColor, false);
    // Clearing with auto-redraw off applies the default background set just above.
    canvas.setAutoRedraw(false);
    canvas.Cls();
}

QList<int> LayoutComposition::boundaries(bool down) const {
    QList<std::pair<int, int>> spans;
    for (const LayoutPlan::Placement& at : m_writing.first.placements)
        if (at.file == m_writing.second)
            spans.append(down ? std::pair{at.cell.top(), at.cell.bottom() + 1}
                              : std::pair{at.cell.left(), at.cell.right() + 1});
    return PageCuts::boundaries(spans);
}

void LayoutComposition::place(PictureBox& canvas, const Kept& k, const QImage& picture,
                              const LayoutPlan::Placement& at) {
    // Without frames or captions, the canvas scales the picture straight into its rectangle.
    if (!m_options.hasCaptions() && !m_options.hasFrames())
        return canvas.PaintPicture(picture, at.rect.x(), at.rect.y(), at.rect.width(), at.rect.height());
    // The cell is drawn whole in memory, on the background, then placed like a picture: cells never
    // overlap, so what it covers is background anyway.
    QImage cell(at.cell.size(), QImage::Format_ARGB32_Premultiplied);
    if (cell.isNull()) throw std::bad_alloc();
    cell.fill(m_options.transparent ? QColor(Qt::transparent) : QColor::fromRgb(m_options.background));
    QPainter painter(&cell);
    // Placements are in canvas coordinates; this maps the cell's top-left corner to (0, 0) in the
    // cell image.
    painter.translate(-at.cell.topLeft());
    CellPainter::paintFrame(painter, at.rect, m_options);
    // Scaled as a picture without a cell is; without a transparent result it carries no
    // transparency, flattened as the canvas would.
    QImage own = picture.size() == at.rect.size()
                     ? picture
                     : picture.scaled(at.rect.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // RGB888 drops any alpha.
    if (!m_options.transparent) own = own.convertToFormat(QImage::Format_RGB888);
    if (own.isNull()) throw std::bad_alloc();
    CellPainter::paintPicture(painter, own, at.rect, m_options);
    if (m_options.hasCaptions())
        CellPainter::paintCaption(painter, at.caption,
                                  m_options.captionFor(m_items.value(k.n - 1), k.n, k.size), m_options);
    painter.end();
    canvas.PaintPicture(cell, at.cell.x(), at.cell.y());
}

void LayoutComposition::compareKept(const QImage& picture) {
    // This must follow keep: the last kept entry is the picture passed in here.
    if (!m_stitching.on || m_kept.isEmpty()) return;
    // Only the previous picture is held: memory stays flat in the number of pictures.
    if (m_kept.size() > 1) {
        JoinSeam seam{
            m_items.value(m_kept[m_kept.size() - 2].n - 1), m_items.value(m_kept.last().n - 1), {}, false};
        // With either picture missing, the pair keeps its default result.
        if (!m_previous.isNull() && !picture.isNull())
            seam.pair = ScrollStitch::comparePair(m_previous, picture, m_vertical);
        // An overlap the user gave replaces the one found by comparison.
        if (const std::optional<int> overlap = m_stitching.seamOverlap(seam.previous, seam.next))
            seam.pair = ScrollStitch::withOverlap(seam.pair, *overlap);
        seam.switchedOff = m_stitching.seamOff(seam.previous, seam.next);
        m_seams << seam;
    }
    m_previous = picture;
}

QList<LayoutPlan::Crop> LayoutComposition::stitchCrops() {
    // The last picture is no longer needed once all comparisons are done.
    m_previous = QImage();
    QList<QSize> sizes;
    QList<ScrollStitch::Pair> pairs;
    QList<bool> joinAsIs;
    for (const Kept& k : m_kept)
        sizes << k.size;
    for (const JoinSeam& seam : m_seams) {
        pairs << seam.pair;
        joinAsIs << seam.switchedOff;
    }
    // The run's sure seams settle those in doubt; the report tells what was taken.
    ScrollStitch::settle(pairs);
    // The settled pairs are written back, so the report shows the overlaps actually used.
    for (qsizetype i = 0; i < m_seams.size(); ++i)
        m_seams[i].pair = pairs[i];
    return StitchLayout::crops(sizes, pairs, m_vertical, joinAsIs);
}

void LayoutComposition::removeKept(NumberedSteps& steps) {
    m_previous = QImage();
    for (const Kept& k : m_kept)
        steps(308, [&] { FileSystem::removeFile(k.path); });
    m_kept.clear();
    if (!m_folder.isEmpty()) steps(310, [&] { FileSystem::removeFolder(m_folder); });
    // Clearing the folder name makes keep throw until open is called again.
    m_folder.clear();
}
