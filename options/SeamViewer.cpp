#include "SeamViewer.h"

#include "platform/PictureProbe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
constexpr int kApart = 8; // pixels between the pictures side by side

// The picture as the join reads it, with its rows across: a left-to-right join's columns become rows.
QImage readAcross(const QString& path, bool vertical) {
    QImageReader reader(path);
    PictureProbe::prepare(reader);
    const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return vertical ? image : image.transformed(QTransform(0, 1, 1, 0, 0, 0));
}
} // namespace

SeamViewer::SeamViewer(QWidget* parent, const QString& previousPath, const QString& nextPath,
                       const ScrollStitch::Pair& found, int overlap, bool vertical)
    : QDialog(parent), m_previous(readAcross(previousPath, vertical)), m_next(readAcross(nextPath, vertical)),
      m_found(found), m_vertical(vertical) {
    setWindowTitle(
        tr("Seam: %1 and %2").arg(QFileInfo(previousPath).fileName(), QFileInfo(nextPath).fileName()));
    shiftBox = new QComboBox(this);
    shiftBox->setAccessibleName(tr("Shifts that fit"));
    const QList<int> fitting = found.fitting.isEmpty() && found.confidence != ScrollStitch::Confidence::None
                                   ? QList<int>{found.overlap}
                                   : found.fitting;
    for (int shift : fitting)
        shiftBox->addItem(tr("%1 px").arg(shift), shift);
    shiftBox->setEnabled(!fitting.isEmpty());
    shiftBox->setPlaceholderText(fitting.isEmpty() ? tr("none found") : tr("typed"));
    overlapBox = new QSpinBox(this);
    overlapBox->setRange(0, found.scrolled);
    overlapBox->setSuffix(tr(" px"));
    overlapBox->setAccessibleName(tr("Overlap in pixels"));
    overlapBox->setValue(overlap);
    blendBox = new QCheckBox(tr("&Blend the two pictures"), this);
    view = new QLabel(this);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(view);
    scroll->setMinimumSize(480, 320);
    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    asIsButton = buttons->addButton(tr("&Join as they are"), QDialogButtonBox::ActionRole);
    auto* form = new QFormLayout;
    form->addRow(tr("&Shifts that fit:"), shiftBox);
    form->addRow(tr("&Overlap:"), overlapBox);
    form->addRow(blendBox);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(scroll, 1);
    layout->addWidget(buttons);
    connect(shiftBox, &QComboBox::currentIndexChanged, this, &SeamViewer::shiftBox_currentIndexChanged);
    connect(overlapBox, &QSpinBox::valueChanged, this, &SeamViewer::showSeam);
    connect(blendBox, &QCheckBox::toggled, this, &SeamViewer::showSeam);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(asIsButton, &QPushButton::clicked, this, [this] {
        m_asIs = true;
        accept();
    });
    showSeam();
    // At full size as far as the screen allows; the view scrolls beyond that.
    const QSize room = screen()->availableGeometry().size() * 9 / 10;
    resize(sizeHint().expandedTo(m_shown.size() + QSize(60, 160)).boundedTo(room));
}

std::optional<int> SeamViewer::chosenOverlap() const {
    const int overlap = overlapBox->value();
    if (m_found.confidence == ScrollStitch::Confidence::Sure && !m_found.userSet &&
        overlap == m_found.overlap)
        return std::nullopt;
    return overlap;
}

void SeamViewer::shiftBox_currentIndexChanged(int index) {
    if (index >= 0) overlapBox->setValue(shiftBox->itemData(index).toInt());
}

// The previous picture's rows around the meeting row, and beside them (or over them) the next
// picture's rows that the overlap puts there: where the seam is right, each row shows the same.
void SeamViewer::showSeam() {
    const int overlap = overlapBox->value();
    shiftBox->setCurrentIndex(shiftBox->findData(overlap));
    // Next row r shows previous row r + step; neighbours meet in the middle of their overlap.
    const int step = m_found.scrolled - overlap;
    const int meet = m_found.startBar + m_found.scrolled - overlap / 2;
    const int width = std::max(m_previous.width(), m_next.width());
    const bool blend = blendBox->isChecked();
    QImage shown(blend ? width : 2 * width + kApart, 2 * ShownRows, QImage::Format_ARGB32_Premultiplied);
    shown.fill(palette().color(QPalette::Mid));
    QPainter painter(&shown);
    painter.drawImage(0, ShownRows - meet, m_previous);
    if (blend) painter.setOpacity(0.5);
    painter.drawImage(blend ? 0 : width + kApart, ShownRows - meet + step, m_next);
    // The meeting row marked between the pictures, over none of their pixels.
    if (!blend) painter.fillRect(width, ShownRows, kApart, 1, QColor(0xE0, 0x30, 0x20));
    painter.end();
    m_shown = m_vertical ? shown : shown.transformed(QTransform(0, 1, 1, 0, 0, 0));
    view->setPixmap(QPixmap::fromImage(m_shown));
    view->adjustSize();
}
