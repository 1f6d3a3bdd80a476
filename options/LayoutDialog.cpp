#include "LayoutDialog.h"

#include "LayoutPreview.h"
#include "LayoutPreviewLoader.h"
#include "platform/Dialogs.h"
#include "platform/Services.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Thumbnails share a budget of pixels, so that a long list costs no more memory than a short one
// with big thumbnails: about 24 MB in all.
int thumbnailSide(qsizetype count) {
    const double side = std::sqrt(6.0e6 / double(std::max<qsizetype>(count, 1)));
    return std::clamp(int(side), 16, 128);
}

QSpinBox* spinBox(QWidget* parent, const char* name, int maximum, const QString& accessibleName) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(0, maximum);
    box->setSuffix(QStringLiteral(" px"));
    box->setAccessibleName(accessibleName);
    return box;
}

} // namespace

LayoutDialog::LayoutDialog(QWidget* parent, const QStringList& paths, bool vertical,
                           std::optional<float> reduction, const LayoutOptions& options)
    : QDialog(parent), m_options(options), m_vertical(vertical), m_reduction(reduction) {
    setObjectName(QStringLiteral("LayoutDialog"));
    setWindowTitle(QStringLiteral("Layout"));

    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabs"));
    auto* layoutPage = new QWidget(tabs);
    layoutForm = buildForm();
    layoutPage->setLayout(layoutForm);
    buildStitchRow();
    tabs->addTab(layoutPage, QStringLiteral("&Layout"));
    auto* outputPage = new QWidget(tabs);
    outputForm = new QFormLayout(outputPage);
    tabs->addTab(outputPage, QStringLiteral("&Output"));
    preview = new LayoutPreview(this);
    preview->setObjectName(QStringLiteral("preview"));
    resultLabel = new QLabel(this);
    resultLabel->setObjectName(QStringLiteral("resultLabel"));
    resultLabel->setAccessibleName(QStringLiteral("Result"));

    QDialogButtonBox* buttons = buildButtons();

    auto* layout = new QVBoxLayout(this);
    // The options in groups above, the preview always in view below them.
    layout->addWidget(tabs);
    layout->addWidget(preview, 1);
    layout->addWidget(resultLabel);
    layout->addWidget(buttons);
    resize(560, 560);

    showOptions();
    connectControls();
    connectStitch();
    startPreview(paths);
    updateSummary();
}

// The side every picture can be scaled to: across the direction.
QString LayoutDialog::commonSide() const {
    return m_vertical ? QStringLiteral("width") : QStringLiteral("height");
}

QFormLayout* LayoutDialog::buildForm() {
    const bool vertical = m_vertical;
    alignBox = new QComboBox(this);
    alignBox->setObjectName(QStringLiteral("alignBox"));
    if (vertical)
        alignBox->addItems({QStringLiteral("Left"), QStringLiteral("Centre"), QStringLiteral("Right")});
    else
        alignBox->addItems({QStringLiteral("Top"), QStringLiteral("Middle"), QStringLiteral("Bottom")});
    alignBox->setAccessibleName(QStringLiteral("Alignment"));

    gapBox = spinBox(this, "gapBox", LayoutOptions::MaxSpacing, QStringLiteral("Gap between pictures"));
    marginBox =
        spinBox(this, "marginBox", LayoutOptions::MaxSpacing, QStringLiteral("Margin around the result"));
    // Made in the order of the form, which is the order of the Tab key.
    QHBoxLayout* backgroundRow = buildBackgroundRow();
    QHBoxLayout* commonRow = buildCommonSizeRow();

    wrapBox = new QSpinBox(this);
    wrapBox->setObjectName(QStringLiteral("wrapBox"));
    wrapBox->setRange(0, LayoutOptions::MaxWrapAfter);
    wrapBox->setSpecialValueText(QStringLiteral("0 (one strip)"));
    wrapBox->setSuffix(vertical ? QStringLiteral(" pictures per column")
                                : QStringLiteral(" pictures per row"));
    wrapBox->setAccessibleName(QStringLiteral("Wrap after"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Alignment:"), alignBox);
    form->addRow(QStringLiteral("&Gap between pictures:"), gapBox);
    form->addRow(QStringLiteral("&Margin around the result:"), marginBox);
    form->addRow(QStringLiteral("Background:"), backgroundRow);
    form->addRow(QStringLiteral("Common %1:").arg(commonSide()), commonRow);
    form->addRow(QStringLiteral("&Wrap after:"), wrapBox);
    return form;
}

QHBoxLayout* LayoutDialog::buildBackgroundRow() {
    colourOption = new QRadioButton(QStringLiteral("Colour"), this);
    colourOption->setObjectName(QStringLiteral("colourOption"));
    colourOption->setAccessibleName(QStringLiteral("Background colour"));
    colourButton = new QPushButton(QStringLiteral("Choose…"), this);
    colourButton->setObjectName(QStringLiteral("colourButton"));
    colourButton->setAccessibleName(QStringLiteral("Choose the background colour"));
    transparentOption = new QRadioButton(QStringLiteral("Transparent"), this);
    transparentOption->setObjectName(QStringLiteral("transparentOption"));
    transparentOption->setAccessibleName(QStringLiteral("Transparent background"));
    auto* backgroundGroup = new QButtonGroup(this);
    backgroundGroup->addButton(colourOption);
    backgroundGroup->addButton(transparentOption);
    auto* backgroundRow = new QHBoxLayout;
    backgroundRow->addWidget(colourOption);
    backgroundRow->addWidget(colourButton);
    backgroundRow->addSpacing(12);
    backgroundRow->addWidget(transparentOption);
    backgroundRow->addStretch();
    return backgroundRow;
}

QHBoxLayout* LayoutDialog::buildCommonSizeRow() {
    const QString side = commonSide();
    commonSizeBox = new QComboBox(this);
    commonSizeBox->setObjectName(QStringLiteral("commonSizeBox"));
    commonSizeBox->addItems({QStringLiteral("None (each at its own size)"), QStringLiteral("The smallest"),
                             QStringLiteral("The largest"), QStringLiteral("Pixels:")});
    commonSizeBox->setAccessibleName(QStringLiteral("Common %1").arg(side));
    commonPixelsBox = spinBox(this, "commonPixelsBox", LayoutOptions::MaxCommonSizePixels,
                              QStringLiteral("Common %1 in pixels").arg(side));
    commonPixelsBox->setMinimum(1);
    auto* commonRow = new QHBoxLayout;
    commonRow->addWidget(commonSizeBox, 1);
    commonRow->addWidget(commonPixelsBox);
    return commonRow;
}

QDialogButtonBox* LayoutDialog::buildButtons() {
    auto* buttons = new QDialogButtonBox(this);
    restoreDefaultsButton = buttons->addButton(QDialogButtonBox::RestoreDefaults);
    restoreDefaultsButton->setObjectName(QStringLiteral("restoreDefaultsButton"));
    closeButton = buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::AcceptRole);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    return buttons;
}

void LayoutDialog::connectControls() {
    connect(alignBox, &QComboBox::currentIndexChanged, this, &LayoutDialog::readControls);
    connect(gapBox, &QSpinBox::valueChanged, this, &LayoutDialog::readControls);
    connect(marginBox, &QSpinBox::valueChanged, this, &LayoutDialog::readControls);
    connect(colourOption, &QRadioButton::toggled, this, &LayoutDialog::readControls);
    connect(transparentOption, &QRadioButton::toggled, this, &LayoutDialog::readControls);
    connect(commonSizeBox, &QComboBox::currentIndexChanged, this, &LayoutDialog::readControls);
    connect(commonPixelsBox, &QSpinBox::valueChanged, this, &LayoutDialog::readControls);
    connect(wrapBox, &QSpinBox::valueChanged, this, &LayoutDialog::readControls);
    connect(colourButton, &QPushButton::clicked, this, &LayoutDialog::chooseColour);
    connect(restoreDefaultsButton, &QPushButton::clicked, this, [this] {
        m_options = LayoutOptions();
        showOptions();
        emit optionsChanged(m_options);
    });
    connect(preview, &LayoutPreview::planChanged, this, &LayoutDialog::updateSummary);
}

// The preview fills in as the pictures' sizes and thumbnails are read in the background.
void LayoutDialog::startPreview(const QStringList& paths) {
    preview->setPictureCount(int(paths.size()));
    preview->setPaths(paths);
    preview->setArrangement(m_vertical, m_reduction, m_options);
    m_paths = paths;
    m_loader = new LayoutPreviewLoader(this);
    connect(m_loader, &LayoutPreviewLoader::sizesRead, preview, &LayoutPreview::setSizes);
    connect(m_loader, &LayoutPreviewLoader::thumbnailsRead, preview, &LayoutPreview::setThumbnails);
    connect(m_loader, &LayoutPreviewLoader::pairRead, preview, &LayoutPreview::setPair);
    if (!paths.isEmpty()) m_loader->start(paths, thumbnailSide(paths.size()));
    showStitch();
}

LayoutDialog::~LayoutDialog() {
    m_loader->stop();
}

void LayoutDialog::done(int result) {
    m_loader->requestStop();
    QDialog::done(result);
}

void LayoutDialog::showOptions() {
    m_showing = true;
    alignBox->setCurrentIndex(int(m_options.align));
    gapBox->setValue(m_options.gap);
    marginBox->setValue(m_options.margin);
    (m_options.transparent ? transparentOption : colourOption)->setChecked(true);
    commonSizeBox->setCurrentIndex(int(m_options.commonSize));
    // A side is proposed the first time pixels are chosen; 0 stays stored until then.
    commonPixelsBox->setValue(m_options.commonSizePixels > 0 ? m_options.commonSizePixels : 256);
    commonPixelsBox->setEnabled(m_options.commonSize == LayoutOptions::CommonSize::Pixels);
    wrapBox->setValue(m_options.wrapAfter);
    colourButton->setEnabled(!m_options.transparent);
    showStitch();
    paintSwatch();
    m_showing = false;
    preview->setArrangement(m_vertical, m_reduction, m_options);
}

void LayoutDialog::readControls() {
    if (m_showing) return;
    LayoutOptions next = m_options;
    next.align = LayoutOptions::Align(alignBox->currentIndex());
    next.gap = gapBox->value();
    next.margin = marginBox->value();
    next.transparent = transparentOption->isChecked();
    next.commonSize = LayoutOptions::CommonSize(commonSizeBox->currentIndex());
    if (next.commonSize == LayoutOptions::CommonSize::Pixels)
        next.commonSizePixels = commonPixelsBox->value();
    next.wrapAfter = wrapBox->value();
    commonPixelsBox->setEnabled(next.commonSize == LayoutOptions::CommonSize::Pixels);
    colourButton->setEnabled(!next.transparent);
    if (next == m_options) return;
    m_options = next;
    preview->setArrangement(m_vertical, m_reduction, m_options);
    emit optionsChanged(m_options);
}

void LayoutDialog::buildStitchRow() {
    stitchBox = new QCheckBox(QStringLiteral("&Stitch overlapping screenshots"), this);
    stitchBox->setObjectName(QStringLiteral("stitchBox"));
    stitchBox->setAccessibleName(QStringLiteral("Stitch overlapping screenshots"));
    stitchBox->setToolTip(QStringLiteral("What neighbours share, and bars that stay put, appear once. "
                                         "Click a seam in the preview to join that pair as it is."));
    layoutForm->addRow(stitchBox);
}

void LayoutDialog::connectStitch() {
    connect(stitchBox, &QCheckBox::toggled, this, &LayoutDialog::stitchBox_toggled);
    connect(preview, &LayoutPreview::seamClicked, this, &LayoutDialog::preview_seamClicked);
}

void LayoutDialog::showStitch() {
    const bool was = m_showing;
    m_showing = true;
    stitchBox->setChecked(m_options.stitch);
    m_showing = was;
    gapBox->setEnabled(!m_options.stitch);
    wrapBox->setEnabled(!m_options.stitch);
    // Neighbours are compared in the background the first time stitching is on.
    if (m_options.stitch && !m_comparing && m_loader && !m_paths.isEmpty()) {
        m_comparing = true;
        m_loader->comparePairs(m_paths, m_vertical);
    }
}

void LayoutDialog::stitchBox_toggled(bool on) {
    if (m_showing || on == m_options.stitch) return;
    m_options.stitch = on;
    showStitch();
    preview->setArrangement(m_vertical, m_reduction, m_options);
    emit optionsChanged(m_options);
}

void LayoutDialog::preview_seamClicked(int previous, int next) {
    const QPair<QString, QString> seam(m_paths.value(previous), m_paths.value(next));
    if (!m_options.seamsOff.removeOne(seam)) m_options.seamsOff.append(seam);
    preview->setArrangement(m_vertical, m_reduction, m_options);
    emit optionsChanged(m_options);
}

void LayoutDialog::chooseColour() {
    const std::optional<QColor> colour = Services::dialogs().chooseColour(
        this, QColor::fromRgb(m_options.background), QStringLiteral("Background colour"));
    if (!colour) return;
    const QRgb rgb = colour->rgb() | 0xFF000000u;
    if (rgb == m_options.background && !m_options.transparent) return;
    m_options.background = rgb;
    m_options.transparent = false;
    showOptions();
    emit optionsChanged(m_options);
}

void LayoutDialog::paintSwatch() {
    QPixmap swatch(16, 16);
    swatch.fill(QColor::fromRgb(m_options.background));
    QPainter painter(&swatch);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawRect(0, 0, 15, 15);
    colourButton->setIcon(QIcon(swatch));
    colourButton->setToolTip(LayoutOptions::backgroundText(false, m_options.background));
}

QString LayoutDialog::summary() const {
    const QLocale locale;
    const int count = preview->pictureCount();
    if (count == 0) return QStringLiteral("No files added.");
    QString text;
    const LayoutPlan& plan = preview->plan();
    if (preview->planFailed()) {
        text = QStringLiteral("The result would be too large to make.");
    } else if (plan.files.size() == 1 && !plan.numbered) {
        const QSize size = plan.files.first();
        text = QStringLiteral("Result: %1 × %2 pixels, 1 file (joined.png)")
                   .arg(locale.toString(size.width()), locale.toString(size.height()));
    } else if (!plan.files.isEmpty()) {
        const QSize size = plan.largestFile();
        text = QStringLiteral("Result: %1 files (joined-1.png to joined-%2.png), the largest %3 × %4 pixels")
                   .arg(locale.toString(plan.files.size()), QString::number(plan.files.size()),
                        locale.toString(size.width()), locale.toString(size.height()));
        if (plan.files.size() == 1)
            text = QStringLiteral("Result: 1 file (joined-1.png), %1 × %2 pixels, wider than the limit")
                       .arg(locale.toString(size.width()), locale.toString(size.height()));
    }
    if (preview->sizesRead() < count)
        text = QStringLiteral("Reading picture sizes: %1 of %2…")
                   .arg(locale.toString(preview->sizesRead()), locale.toString(count)) +
               (text.isEmpty() ? QString() : QStringLiteral("  ") + text);
    if (preview->unreadable() > 0)
        text += QStringLiteral("  (%1 of the files cannot be read as pictures and are left out)")
                    .arg(locale.toString(preview->unreadable()));
    return text;
}

void LayoutDialog::updateSummary() {
    resultLabel->setText(summary());
}
