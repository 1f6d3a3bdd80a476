/*
 * A Qt dialog that edits a copy of the layout, output and stitching options for a list of
 * pictures, and shows a live preview with a one-line summary of the result. Each control's change
 * handler rebuilds the options from the controls and compares them with the stored copy. Only a
 * real change re-arranges the preview and emits optionsChanged. The show… methods copy the stored
 * options back into the controls with m_showing set, so the handlers ignore the signals this
 * causes. A LayoutPreviewLoader reads sizes, thumbnails and neighbour comparisons in the
 * background and feeds them to the preview, whose planChanged signal refreshes the summary.
 */
#include "LayoutDialog.h"

#include "LayoutPreview.h"
#include "LayoutPreviewLoader.h"
#include "SeamViewer.h"
#include "core/PageCuts.h"
#include "platform/Dialogs.h"
#include "platform/Services.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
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
    // Each thumbnail gets an equal share of six million pixels, square-rooted into a side. For
    // example, 400 pictures give sqrt(15000) ≈ 122 px and 1000 pictures give about 77 px. A single
    // picture would give about 2449 px, so the clamp keeps the side within 16 to 128. A count of
    // zero is treated as one, which avoids dividing by zero.
    const double side = std::sqrt(6.0e6 / double(std::max<qsizetype>(count, 1)));
    return std::clamp(int(side), 16, 128);
}

// A small square of `colour`, framed in `pen`, for a colour button.
QIcon swatch(QRgb colour, const QColor& pen) {
    QPixmap swatch(16, 16);
    swatch.fill(QColor::fromRgb(colour));
    QPainter painter(&swatch);
    painter.setPen(pen);
    // With the default one-pixel pen, a 15 × 15 rectangle from the origin covers the outermost row
    // and column of the 16 × 16 pixmap, so the frame sits on its edge.
    painter.drawRect(0, 0, 15, 15);
    return QIcon(swatch);
}

// Makes a pixel spin box running from 0 to `maximum`. Callers raise the minimum where zero has no
// meaning.
QSpinBox* spinBox(QWidget* parent, const char* name, int maximum, const QString& accessibleName) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(0, maximum);
    box->setSuffix(QCoreApplication::translate("LayoutDialog", " px"));
    box->setAccessibleName(accessibleName);
    return box;
}

} // namespace

LayoutDialog::LayoutDialog(QWidget* parent, const QStringList& paths, bool vertical,
                           std::optional<float> reduction, const LayoutOptions& initialLayout,
                           const OutputOptions& initialOutput, const StitchOptions& initialStitching)
    : QDialog(parent), m_layout(initialLayout), m_output(initialOutput), m_stitching(initialStitching),
      m_vertical(vertical), m_reduction(reduction) {
    setObjectName(QStringLiteral("LayoutDialog"));
    setWindowTitle(tr("Layout"));

    // The order of construction matters. layoutForm must exist before buildStitchRow adds to it,
    // and outputForm before the batch, format and page rows are added to it. Tabs are added in the
    // order Layout, Output, Captions and frames.
    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabs"));
    auto* layoutPage = new QWidget(tabs);
    layoutForm = buildForm();
    layoutPage->setLayout(layoutForm);
    buildStitchRow();
    tabs->addTab(layoutPage, tr("&Layout"));
    auto* outputPage = new QWidget(tabs);
    outputForm = new QFormLayout(outputPage);
    tabs->addTab(outputPage, tr("&Output"));
    buildCaptionsPage();
    buildBatchRows();
    buildOutputFormatRows();
    buildPageRows();
    preview = new LayoutPreview(this);
    preview->setObjectName(QStringLiteral("preview"));
    resultLabel = new QLabel(this);
    resultLabel->setObjectName(QStringLiteral("resultLabel"));
    resultLabel->setAccessibleName(tr("Result"));
    // A long summary wraps within the dialog's width rather than widening it.
    resultLabel->setWordWrap(true);
    resultLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    resultLabel->setMinimumHeight(2 * resultLabel->fontMetrics().lineSpacing());

    QDialogButtonBox* buttons = buildButtons();

    auto* layout = new QVBoxLayout(this);
    // The options in groups above, the preview always in view below them.
    layout->addWidget(tabs);
    layout->addWidget(preview, 1);
    layout->addWidget(resultLabel);
    layout->addWidget(buttons);
    resize(560, 560);

    // The controls are filled before the connect… calls, and m_showing guards the handlers
    // connected earlier in the build… methods. While no loader exists yet, showStitch starts no
    // comparison; startPreview calls it again once the loader is made.
    showOptions();
    connectControls();
    connectCaptionControls();
    connectPageControls();
    connectStitch();
    startPreview(paths);
    updateSummary();
}

// The side every picture can be scaled to: across the direction.
QString LayoutDialog::commonSide() const {
    return m_vertical ? tr("width") : tr("height");
}

QFormLayout* LayoutDialog::buildForm() {
    const bool vertical = m_vertical;
    alignBox = new QComboBox(this);
    alignBox->setObjectName(QStringLiteral("alignBox"));
    // The item order must match LayoutOptions::Align, because showOptions and readControls convert
    // between index and enum directly.
    if (vertical)
        alignBox->addItems({tr("Left"), tr("Centre"), tr("Right")});
    else
        alignBox->addItems({tr("Top"), tr("Middle"), tr("Bottom")});
    alignBox->setAccessibleName(tr("Alignment"));

    gapBox = spinBox(this, "gapBox", LayoutOptions::MaxSpacing, tr("Gap between pictures"));
    marginBox = spinBox(this, "marginBox", LayoutOptions::MaxSpacing, tr("Margin around the result"));
    // Made in the order of the form, which is the order of the Tab key.
    QHBoxLayout* backgroundRow = buildBackgroundRow();
    QHBoxLayout* commonRow = buildCommonSizeRow();

    wrapBox = new QSpinBox(this);
    wrapBox->setObjectName(QStringLiteral("wrapBox"));
    wrapBox->setRange(0, LayoutOptions::MaxWrapAfter);
    // A value of 0 shows this text in place of the number and means no wrapping.
    wrapBox->setSpecialValueText(tr("0 (one strip)"));
    wrapBox->setSuffix(vertical ? tr(" pictures per column") : tr(" pictures per row"));
    wrapBox->setAccessibleName(tr("Wrap after"));

    auto* form = new QFormLayout;
    form->addRow(tr("&Alignment:"), alignBox);
    form->addRow(tr("&Gap between pictures:"), gapBox);
    form->addRow(tr("&Margin around the result:"), marginBox);
    form->addRow(tr("Background:"), backgroundRow);
    form->addRow(tr("Common %1:").arg(commonSide()), commonRow);
    form->addRow(tr("&Wrap after:"), wrapBox);
    return form;
}

QHBoxLayout* LayoutDialog::buildBackgroundRow() {
    colourOption = new QRadioButton(tr("Colour"), this);
    colourOption->setObjectName(QStringLiteral("colourOption"));
    colourOption->setAccessibleName(tr("Background colour"));
    colourButton = new QPushButton(tr("Choose…"), this);
    colourButton->setObjectName(QStringLiteral("colourButton"));
    colourButton->setAccessibleName(tr("Choose the background colour"));
    transparentOption = new QRadioButton(tr("Transparent"), this);
    transparentOption->setObjectName(QStringLiteral("transparentOption"));
    transparentOption->setAccessibleName(tr("Transparent background"));
    // The group makes the two radio buttons exclusive, so one of them is always checked once
    // showOptions has run.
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
    // The item order must match LayoutOptions::CommonSize, because the index is cast straight to
    // that enum.
    commonSizeBox->addItems(
        {tr("None (each at its own size)"), tr("The smallest"), tr("The largest"), tr("Pixels:")});
    commonSizeBox->setAccessibleName(tr("Common %1").arg(side));
    commonPixelsBox = spinBox(this, "commonPixelsBox", LayoutOptions::MaxCommonSizePixels,
                              tr("Common %1 in pixels").arg(side));
    // A pixel size of 0 cannot be entered. Zero stays only as the stored "not chosen yet" value
    // (see showOptions).
    commonPixelsBox->setMinimum(1);
    auto* commonRow = new QHBoxLayout;
    commonRow->addWidget(commonSizeBox, 1);
    commonRow->addWidget(commonPixelsBox);
    return commonRow;
}

// OK keeps the changes; Cancel, Esc and the title bar's close button leave the options as they were
// when the dialog opened, whatever happened meanwhile (Restore Defaults too).
QDialogButtonBox* LayoutDialog::buildButtons() {
    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::RestoreDefaults, this);
    restoreDefaultsButton = buttons->button(QDialogButtonBox::RestoreDefaults);
    restoreDefaultsButton->setObjectName(QStringLiteral("restoreDefaultsButton"));
    restoreDefaultsButton->setText(tr("Restore &Defaults")); // Alt+D, as no other control
    okButton = buttons->button(QDialogButtonBox::Ok);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setDefault(true);
    cancelButton = buttons->button(QDialogButtonBox::Cancel);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    return buttons;
}

void LayoutDialog::buildPageRows() {
    pageCheck = new QCheckBox(tr("Cut into &pages of at most"), this);
    pageCheck->setObjectName(QStringLiteral("pageCheck"));
    pageCheck->setAccessibleName(tr("Cut into pages"));
    pageLengthBox =
        spinBox(this, "pageLengthBox", OutputOptions::MaxPageLength, tr("Longest page in pixels"));
    // A page length of 0 means no cutting, and that is expressed by leaving the check box clear,
    // so the box itself starts at 1.
    pageLengthBox->setMinimum(1);
    auto* row = new QHBoxLayout;
    row->addWidget(pageCheck);
    row->addWidget(pageLengthBox);
    row->addStretch();
    // A row without a label spans the whole width of the Output form.
    outputForm->addRow(row);
}

void LayoutDialog::connectPageControls() {
    connect(pageCheck, &QCheckBox::toggled, this, &LayoutDialog::pageControls_changed);
    connect(pageLengthBox, &QSpinBox::valueChanged, this, &LayoutDialog::pageControls_changed);
}

void LayoutDialog::showPageOptions() {
    // A stored length of 0 leaves the box clear and disabled, but with ProposedPageLength in it,
    // ready for when it is checked.
    pageCheck->setChecked(m_output.pageLength > 0);
    pageLengthBox->setValue(m_output.pageLength > 0 ? m_output.pageLength : ProposedPageLength);
    pageLengthBox->setEnabled(m_output.pageLength > 0);
}

void LayoutDialog::pageControls_changed() {
    if (m_showing) return;
    // An unchecked box counts as length 0, whatever number the spin box holds.
    const int pageLength = pageCheck->isChecked() ? pageLengthBox->value() : 0;
    // The enabled state is updated before the equality check, so it follows the check box even
    // when the stored length does not change.
    pageLengthBox->setEnabled(pageLength > 0);
    if (pageLength == m_output.pageLength) return;
    m_output.pageLength = pageLength;
    // Page length does not change the arrangement, so only the output options go to the preview.
    // The summary is refreshed here because pagesText depends on the length.
    preview->setPageOptions(m_output);
    updateSummary();
    emit optionsChanged();
}

void LayoutDialog::connectControls() {
    connect(alignBox, &QComboBox::currentIndexChanged, this, &LayoutDialog::readControls);
    connect(gapBox, &QSpinBox::valueChanged, this, &LayoutDialog::readControls);
    connect(marginBox, &QSpinBox::valueChanged, this, &LayoutDialog::readControls);
    // Switching between the two radio buttons fires both toggled signals. The second call of
    // readControls then finds nothing new and returns early.
    connect(colourOption, &QRadioButton::toggled, this, &LayoutDialog::readControls);
    connect(transparentOption, &QRadioButton::toggled, this, &LayoutDialog::readControls);
    connect(commonSizeBox, &QComboBox::currentIndexChanged, this, &LayoutDialog::readControls);
    connect(commonPixelsBox, &QSpinBox::valueChanged, this, &LayoutDialog::readControls);
    connect(wrapBox, &QSpinBox::valueChanged, this, &LayoutDialog::readControls);
    connect(colourButton, &QPushButton::clicked, this, &LayoutDialog::chooseColour);
    connect(restoreDefaultsButton, &QPushButton::clicked, this, [this] {
        // Defaults replace the working copy only. showOptions fills every control under m_showing
        // and re-arranges once, so optionsChanged is emitted a single time here.
        m_layout = LayoutOptions();
        m_output = OutputOptions();
        m_stitching = StitchOptions();
        showOptions();
        emit optionsChanged();
    });
    connect(preview, &LayoutPreview::planChanged, this, &LayoutDialog::updateSummary);
}

// The preview fills in as the pictures' sizes and thumbnails are read in the background.
void LayoutDialog::startPreview(const QStringList& paths) {
    // The count and paths are given to the preview before any size is known, so it can lay out
    // placeholders straight away and count sizes read against the total.
    preview->setPictureCount(int(paths.size()));
    preview->setPaths(paths);
    rearrange();
    // m_paths must be set before showStitch runs below, since that is where neighbour comparison
    // starts for this list.
    m_paths = paths;
    // Each new loader is handed the same m_previewCache member, which lives as long as the dialog
    // and outlives every loader.
    m_loader = new LayoutPreviewLoader(m_previewCache, this);
    connect(m_loader, &LayoutPreviewLoader::sizesRead, preview, &LayoutPreview::setSizes);
    connect(m_loader, &LayoutPreviewLoader::thumbnailsRead, preview, &LayoutPreview::setThumbnails);
    connect(m_loader, &LayoutPreviewLoader::pairRead, preview, &LayoutPreview::setPair);
    // An empty list leaves the loader unstarted. The summary then reports that no files were
    // added.
    if (!paths.isEmpty()) m_loader->start(paths, thumbnailSide(paths.size()));
    showStitch();
}

LayoutDialog::~LayoutDialog() {
    // The loader is stopped here, in the destructor body, before the QObject base deletes the
    // dialog's children, the loader and preview among them.
    m_loader->stop();
}

void LayoutDialog::setPaths(const QStringList& paths) {
    // The same list keeps the running loader and everything it has already read.
    if (paths == m_paths) return;
    delete m_loader; // waits for its threads
    // Cleared so that, with stitching on, startPreview's call to showStitch compares the
    // neighbours of the new list.
    m_comparing = false;
    startPreview(paths);
    updateSummary();
}

void LayoutDialog::done(int result) {
    // The loader is asked to stop as soon as the dialog closes, by OK or any kind of cancel. The
    // destructor calls stop later.
    m_loader->requestStop();
    QDialog::done(result);
}

void LayoutDialog::showOptions() {
    // While m_showing is set, every handler returns at once. The options are therefore not rebuilt
    // from half-updated controls, and optionsChanged is not emitted for each control.
    m_showing = true;
    alignBox->setCurrentIndex(int(m_layout.align));
    gapBox->setValue(m_layout.gap);
    marginBox->setValue(m_layout.margin);
    (m_layout.transparent ? transparentOption : colourOption)->setChecked(true);
    commonSizeBox->setCurrentIndex(int(m_layout.commonSize));
    // A side is proposed the first time pixels are chosen; 0 stays stored until then.
    commonPixelsBox->setValue(m_layout.commonSizePixels > 0 ? m_layout.commonSizePixels : 256);
    commonPixelsBox->setEnabled(m_layout.commonSize == LayoutOptions::CommonSize::Pixels);
    wrapBox->setValue(m_layout.wrapAfter);
    showOutputFormat();
    colourButton->setEnabled(!m_layout.transparent);
    showStitch();
    paintSwatch();
    showCaptionOptions();
    showBatchSize();
    showPageOptions();
    m_showing = false;
    // Re-arranging comes after m_showing is cleared and happens once, for all the options just
    // shown.
    rearrange();
}

// The format of the result and its quality, on the Output page.
void LayoutDialog::buildOutputFormatRows() {
    formatBox = new QComboBox(this);
    formatBox->setObjectName(QStringLiteral("formatBox"));
    // The order of OutputFormat::all() decides the item indexes. showOutputFormat selects by
    // format.kind(), and the handler looks an index up in all(), so the two orders must agree.
    for (OutputFormat format : OutputFormat::all())
        formatBox->addItem(format.displayName());
    formatBox->setAccessibleName(tr("Format"));
    qualityBox = new QSpinBox(this);
    qualityBox->setObjectName(QStringLiteral("qualityBox"));
    qualityBox->setRange(0, OutputFormat::MaxQuality);
    qualityBox->setAccessibleName(tr("Quality"));
    qualityBox->setToolTip(tr("JPEG: 1 (smallest file) to 100 (best picture), by default 90.\n"
                              "WebP: Lossless keeps every pixel; 1 to 100 makes a smaller, lossy file."));
    outputForm->addRow(tr("&Format:"), formatBox);
    outputForm->addRow(tr("&Quality:"), qualityBox);
    // In the order of OutputOptions::ColourSpace.
    colourSpaceBox = new QComboBox(this);
    colourSpaceBox->setObjectName(QStringLiteral("colourSpaceBox"));
    colourSpaceBox->addItems({tr("Keep the pictures' wide gamut"), tr("Always sRGB")});
    colourSpaceBox->setAccessibleName(tr("Colours"));
    colourSpaceBox->setToolTip(
        tr("When every picture is in the same wide-gamut colour space (Display P3, "
           "Adobe RGB, ...), the result keeps it and carries its profile.\n"
           "Pictures in sRGB, without any colour description or in different spaces give an "
           "sRGB result either way."));
    outputForm->addRow(tr("Colo&urs:"), colourSpaceBox);
    connect(formatBox, &QComboBox::currentIndexChanged, this, &LayoutDialog::formatBox_currentIndexChanged);
    connect(qualityBox, &QSpinBox::valueChanged, this, &LayoutDialog::qualityBox_valueChanged);
    connect(colourSpaceBox, &QComboBox::currentIndexChanged, this,
            &LayoutDialog::colourSpaceBox_currentIndexChanged);
}

void LayoutDialog::showOutputFormat() {
    const OutputFormat format = m_output.format;
    formatBox->setCurrentIndex(int(format.kind()));
    // A quality of 0 is shown with this text, as "Lossless" for WebP and "Default" for the other
    // formats.
    qualityBox->setSpecialValueText(format == OutputFormat::Webp ? tr("Lossless") : tr("Default"));
    qualityBox->setValue(m_output.quality);
    qualityBox->setEnabled(format.takesQuality());
    colourSpaceBox->setCurrentIndex(int(m_output.colourSpace));
}

void LayoutDialog::formatBox_currentIndexChanged() {
    if (m_showing) return;
    // QList::value returns a default-constructed format for an index out of range, for example −1
    // when the box is empty.
    m_output.format = OutputFormat::all().value(formatBox->currentIndex());
    // Showing the new format changes the quality box's special text, value and enabled state.
    // m_showing keeps qualityBox_valueChanged from storing that value as a user edit.
    m_showing = true;
    showOutputFormat();
    m_showing = false;
    // The preview gets the new output options, and the summary is refreshed because the result
    // file names there carry the format's extension.
    preview->setPageOptions(m_output);
    updateSummary();
    emit optionsChanged();
}

void LayoutDialog::qualityBox_valueChanged() {
    if (m_showing || qualityBox->value() == m_output.quality) return;
    // Quality changes neither the preview nor the summary, so nothing is re-arranged.
    m_output.quality = qualityBox->value();
    emit optionsChanged();
}

void LayoutDialog::colourSpaceBox_currentIndexChanged() {
    // The enum is read before the m_showing check. That is harmless, since nothing is stored while
    // showing.
    const auto space = OutputOptions::ColourSpace(colourSpaceBox->currentIndex());
    if (m_showing || space == m_output.colourSpace) return;
    m_output.colourSpace = space;
    emit optionsChanged();
}

void LayoutDialog::readControls() {
    if (m_showing) return;
    LayoutOptions next = m_layout;
    next.align = LayoutOptions::Align(alignBox->currentIndex());
    next.gap = gapBox->value();
    next.margin = marginBox->value();
    next.transparent = transparentOption->isChecked();
    next.commonSize = LayoutOptions::CommonSize(commonSizeBox->currentIndex());
    // The pixel box is read only when Pixels is chosen. Choosing another size keeps the last pixel
    // value stored, and 0 stays stored until Pixels is first chosen.
    if (next.commonSize == LayoutOptions::CommonSize::Pixels)
        next.commonSizePixels = commonPixelsBox->value();
    next.wrapAfter = wrapBox->value();
    // Enabled states follow the controls even when the options turn out unchanged below.
    commonPixelsBox->setEnabled(next.commonSize == LayoutOptions::CommonSize::Pixels);
    colourButton->setEnabled(!next.transparent);
    // Unchanged options return here, so duplicate signals neither re-arrange the preview nor emit
    // optionsChanged.
    if (next == m_layout) return;
    m_layout = next;
    rearrange();
    emit optionsChanged();
}

void LayoutDialog::buildStitchRow() {
    stitchBox = new QCheckBox(tr("&Stitch overlapping screenshots"), this);
    stitchBox->setObjectName(QStringLiteral("stitchBox"));
    stitchBox->setAccessibleName(tr("Stitch overlapping screenshots"));
    stitchBox->setToolTip(tr("What neighbours share, and bars that stay put, appear once. "
                             "Click a seam in the preview to look at it at full size and set its "
                             "overlap; Ctrl+click joins that pair as it is."));
    // Added as a full-width row after the Wrap after row, so it comes last on the Layout page.
    layoutForm->addRow(stitchBox);
}

void LayoutDialog::connectStitch() {
    connect(stitchBox, &QCheckBox::toggled, this, &LayoutDialog::stitchBox_toggled);
    connect(preview, &LayoutPreview::seamClicked, this, &LayoutDialog::preview_seamClicked);
}

void LayoutDialog::showStitch() {
    // The flag is saved and restored, not cleared, because showOptions calls this while it is
    // already showing. Clearing it here would let later controls in showOptions fire their
    // handlers.
    const bool was = m_showing;
    m_showing = true;
    stitchBox->setChecked(m_stitching.on);
    m_showing = was;
    // Gap and wrap are disabled while stitching is on, as the stitched arrangement does not use
    // them.
    gapBox->setEnabled(!m_stitching.on);
    wrapBox->setEnabled(!m_stitching.on);
    // Neighbours are compared in the background the first time stitching is on.
    if (m_stitching.on && !m_comparing && m_loader && !m_paths.isEmpty()) {
        m_comparing = true;
        m_loader->comparePairs(m_paths, m_vertical);
    }
}

void LayoutDialog::stitchBox_toggled(bool on) {
    // The equality check also ignores the toggle caused when showStitch sets the box to the stored
    // value.
    if (m_showing || on == m_stitching.on) return;
    m_stitching.on = on;
    showStitch();
    rearrange();
    emit optionsChanged();
}

void LayoutDialog::preview_seamClicked(int previous, int next, Qt::KeyboardModifiers modifiers) {
    // A seam is keyed by the pair of file paths, not by indexes, so the stored choices stay with
    // the same two pictures.
    const QPair<QString, QString> seam(m_paths.value(previous), m_paths.value(next));
    // The preview's seams are identified by the index of their second picture.
    const auto shown = std::find_if(preview->seams().cbegin(), preview->seams().cend(),
                                    [&](const LayoutPreview::Seam& s) { return s.next == next; });
    // A pair not compared yet, or one without scrolled rows, has nothing to look at: it switches.
    const bool viewable = shown != preview->seams().cend() && shown->compared && shown->found.scrolled > 0;
    if (!viewable || modifiers.testFlag(Qt::ControlModifier)) {
        // removeOne returns true when the seam was already listed, so one click removes it and the
        // next click adds it again. This toggles whether the pair is joined as it is.
        if (!m_stitching.seamsOff.removeOne(seam)) m_stitching.seamsOff.append(seam);
        rearrange();
        emit optionsChanged();
        return;
    }
    auto* viewer =
        new SeamViewer(this, seam.first, seam.second, shown->found, shown->pair.overlap, m_vertical);
    // The viewer is shown with open(), which does not block, and it deletes itself when closed.
    // Its choice is applied only through the accepted connection.
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    connect(viewer, &QDialog::accepted, this, [this, seam, viewer] { seamViewer_accepted(seam, *viewer); });
    viewer->open();
}

// The user's choice replaces any earlier one for the seam, kept like the other options until OK.
void LayoutDialog::seamViewer_accepted(const QPair<QString, QString>& seam, const SeamViewer& viewer) {
    // Both containers are cleared for this seam first, so a seam ends up in at most one of them,
    // or in neither if the viewer returned no overlap.
    m_stitching.seamsOff.removeAll(seam);
    m_stitching.seamOverlaps.remove(seam);
    if (viewer.joinAsIs())
        m_stitching.seamsOff.append(seam);
    else if (const std::optional<int> overlap = viewer.chosenOverlap())
        m_stitching.seamOverlaps.insert(seam, *overlap);
    rearrange();
    emit optionsChanged();
}

void LayoutDialog::chooseColour() {
    const std::optional<QColor> colour =
        Services::dialogs().chooseColour(this, QColor::fromRgb(m_layout.background), tr("Background colour"));
    if (!colour) return;
    // The alpha byte is forced to 255, so the stored background is always opaque. Transparency is
    // chosen only through the radio button.
    const QRgb rgb = colour->rgb() | 0xFF000000u;
    // Choosing the same colour while the background is transparent is still a change, because it
    // switches the background back to that colour.
    if (rgb == m_layout.background && !m_layout.transparent) return;
    m_layout.background = rgb;
    m_layout.transparent = false;
    // showOptions runs the handlers' guard, so optionsChanged is emitted here by hand.
    showOptions();
    emit optionsChanged();
}

void LayoutDialog::paintSwatch() {
    // The swatch is framed in the palette's text colour, so a background that matches the button
    // stays visible.
    colourButton->setIcon(swatch(m_layout.background, palette().color(QPalette::Text)));
    colourButton->setToolTip(LayoutOptions::backgroundText(false, m_layout.background));
}

void LayoutDialog::buildCaptionsPage() {
    auto* page = new QWidget(tabs);
    captionsForm = new QFormLayout(page);
    captionBox = new QComboBox(page);
    captionBox->setObjectName(QStringLiteral("captionBox"));
    // The item order must match LayoutOptions::Caption, because the index is cast straight to that
    // enum.
    captionBox->addItems({tr("None"), tr("File name"), tr("File name without extension"),
                          tr("Number in the list"), tr("Pattern:")});
    captionBox->setAccessibleName(tr("Caption under each picture"));
    captionPatternEdit = new QLineEdit(page);
    captionPatternEdit->setObjectName(QStringLiteral("captionPatternEdit"));
    captionPatternEdit->setAccessibleName(tr("Caption pattern"));
    captionPatternEdit->setToolTip(tr("%f file name, %n without extension, %i number in the "
                                      "list, %w and %h size in pixels, %% a percent sign"));
    captionSizeBox =
        spinBox(page, "captionSizeBox", LayoutOptions::MaxCaptionSize, tr("Caption size in pixels"));
    captionSizeBox->setMinimum(LayoutOptions::MinCaptionSize);
    auto colourButtonFor = [page](const char* name, const QString& accessibleName) {
        auto* button = new QPushButton(tr("Colour…"), page);
        button->setObjectName(QLatin1String(name));
        button->setAccessibleName(accessibleName);
        return button;
    };
    captionColourButton = colourButtonFor("captionColourButton", tr("Choose the caption colour"));
    borderBox = spinBox(page, "borderBox", LayoutOptions::MaxFrame, tr("Border width"));
    borderColourButton = colourButtonFor("borderColourButton", tr("Choose the border colour"));
    cornerRadiusBox = spinBox(page, "cornerRadiusBox", LayoutOptions::MaxFrame, tr("Corner radius"));
    shadowBox = spinBox(page, "shadowBox", LayoutOptions::MaxShadow, tr("Shadow"));
    // Both controls of a row get an equal stretch, so they share its width evenly.
    auto row = [](QWidget* first, QWidget* second) {
        auto* layout = new QHBoxLayout;
        layout->addWidget(first, 1);
        layout->addWidget(second, 1);
        return layout;
    };
    // A row of two controls: its label's mnemonic goes to the first.
    auto label = [page](const QString& text, QWidget* buddy) {
        auto* shown = new QLabel(text, page);
        shown->setBuddy(buddy);
        return shown;
    };
    captionsForm->addRow(label(tr("&Caption under each picture:"), captionBox),
                         row(captionBox, captionPatternEdit));
    captionsForm->addRow(label(tr("Caption &size:"), captionSizeBox),
                         row(captionSizeBox, captionColourButton));
    captionsForm->addRow(label(tr("&Border:"), borderBox), row(borderBox, borderColourButton));
    captionsForm->addRow(tr("&Rounded corners:"), cornerRadiusBox);
    captionsForm->addRow(tr("S&hadow:"), shadowBox);
    tabs->addTab(page, tr("&Captions and frames"));
}

void LayoutDialog::connectCaptionControls() {
    connect(captionBox, &QComboBox::currentIndexChanged, this, &LayoutDialog::captionControls_changed);
    // textEdited fires only for typing, not for setText. showCaptionOptions can therefore set the
    // text without calling this handler.
    connect(captionPatternEdit, &QLineEdit::textEdited, this, &LayoutDialog::captionControls_changed);
    for (QSpinBox* box : {captionSizeBox, borderBox, cornerRadiusBox, shadowBox})
        connect(box, &QSpinBox::valueChanged, this, &LayoutDialog::captionControls_changed);
    // Both colour buttons share chooseOptionColour, each passing the LayoutOptions field it edits.
    connect(captionColourButton, &QPushButton::clicked, this,
            [this] { chooseOptionColour(&LayoutOptions::captionColour, tr("Caption colour")); });
    connect(borderColourButton, &QPushButton::clicked, this,
            [this] { chooseOptionColour(&LayoutOptions::borderColour, tr("Border colour")); });
}

void LayoutDialog::showCaptionOptions() {
    const bool pattern = m_layout.caption == LayoutOptions::Caption::Pattern;
    captionBox->setCurrentIndex(int(m_layout.caption));
    // A pattern is proposed the first time one is chosen; none is stored until then.
    const QString shown =
        m_layout.captionPattern.isEmpty() ? QStringLiteral("%i. %n") : m_layout.captionPattern;
    // Typing is left alone: setting the same text would move the cursor to the end.
    if ((!pattern || !m_layout.captionPattern.isEmpty()) && captionPatternEdit->text() != shown)
        captionPatternEdit->setText(shown);
    captionPatternEdit->setEnabled(pattern);
    captionSizeBox->setValue(m_layout.captionSize);
    captionSizeBox->setEnabled(m_layout.hasCaptions());
    captionColourButton->setEnabled(m_layout.hasCaptions());
    borderBox->setValue(m_layout.border);
    borderColourButton->setEnabled(m_layout.border > 0);
    cornerRadiusBox->setValue(m_layout.cornerRadius);
    shadowBox->setValue(m_layout.shadow);
    const QColor pen = palette().color(QPalette::Text);
    captionColourButton->setIcon(swatch(m_layout.captionColour, pen));
    captionColourButton->setToolTip(LayoutOptions::colourText(m_layout.captionColour));
    borderColourButton->setIcon(swatch(m_layout.borderColour, pen));
    borderColourButton->setToolTip(LayoutOptions::colourText(m_layout.borderColour));
}

void LayoutDialog::captionControls_changed() {
    if (m_showing) return;
    LayoutOptions next = m_layout;
    next.caption = LayoutOptions::Caption(captionBox->currentIndex());
    // The pattern is read only while Pattern is chosen. Choosing Pattern first stores the proposed
    // text shown in the edit, and choosing another caption keeps the stored pattern.
    if (next.caption == LayoutOptions::Caption::Pattern) next.captionPattern = captionPatternEdit->text();
    next.captionSize = captionSizeBox->value();
    next.border = borderBox->value();
    next.cornerRadius = cornerRadiusBox->value();
    next.shadow = shadowBox->value();
    if (next == m_layout) return;
    m_layout = next;
    // The controls are shown again under m_showing so that enabled states and swatches follow the
    // new options without re-entering this handler.
    m_showing = true;
    showCaptionOptions();
    m_showing = false;
    rearrange();
    emit optionsChanged();
}

void LayoutDialog::chooseOptionColour(QRgb LayoutOptions::*field, const QString& title) {
    const std::optional<QColor> colour =
        Services::dialogs().chooseColour(this, QColor::fromRgb(m_layout.*field), title);
    if (!colour) return;
    const QRgb rgb = colour->rgb() | 0xFF000000u;
    // Unlike chooseColour, an unchanged colour is never a change here, because these fields have
    // no transparent state to leave.
    if (rgb == m_layout.*field) return;
    m_layout.*field = rgb;
    showOptions();
    emit optionsChanged();
}

QString LayoutDialog::summary() const {
    const QLocale locale;
    const int count = preview->pictureCount();
    // With no pictures the summary stops here and skips all the plan-based text below.
    if (count == 0) return tr("No files added.");
    QString text;
    const LayoutPlan& plan = preview->plan();
    const QString extension = m_output.format.extension();
    // Names a numbered result file. For example, with PNG output, part("3") gives "joined-3.png".
    auto part = [&](const QString& k) { return QStringLiteral("joined-%1.%2").arg(k, extension); };
    // The branches are tried in order: a failed plan, then batches, then a single unnumbered file,
    // then numbered files.
    if (preview->planFailed()) {
        text = tr("The result would be too large to make.");
    } else if (m_output.batchSize > 0 && !plan.files.isEmpty()) {
        text = batchSummary();
    } else if (plan.files.size() == 1 && !plan.numbered) {
        const QSize size = plan.files.first();
        text =
            tr("Result: %1 × %2 pixels").arg(locale.toString(size.width()), locale.toString(size.height()));
        const QString pages = pagesText();
        text += pages.isEmpty() ? tr(", 1 file (joined.%1)").arg(extension) : pages;
    } else if (!plan.files.isEmpty()) {
        const QSize size = plan.largestFile();
        text = tr("Result: %1 files (%2 to %3), the largest %4 × %5 pixels")
                   .arg(locale.toString(plan.files.size()), part(QStringLiteral("1")),
                        part(QString::number(plan.files.size())), locale.toString(size.width()),
                        locale.toString(size.height()));
        // A single numbered file gets its own text in place of the generic "1 files" wording.
        if (plan.files.size() == 1)
            text = tr("Result: 1 file (%1), %2 × %3 pixels, wider than the limit")
                       .arg(part(QStringLiteral("1")), locale.toString(size.width()),
                            locale.toString(size.height()));
        text += pagesText();
    }
    // While sizes are still being read, the progress text goes first and any plan text follows it
    // after two spaces.
    if (preview->sizesRead() < count)
        text = tr("Reading picture sizes: %1 of %2…")
                   .arg(locale.toString(preview->sizesRead()), locale.toString(count)) +
               (text.isEmpty() ? QString() : QStringLiteral("  ") + text);
    if (preview->unreadable() > 0)
        text += tr("  (%1 of the files cannot be read as pictures and are left out)")
                    .arg(locale.toString(preview->unreadable()));
    return text;
}

QString LayoutDialog::pagesText() const {
    const int pageLength = m_output.pageLength;
    if (pageLength <= 0) return QString();
    const LayoutPlan& plan = preview->plan();
    qint64 pages = 0;
    // PageCuts decides from the direction, wrapping, stitching and placement count whether files
    // are cut along their height or their width.
    const bool down =
        PageCuts::growsDown(m_vertical, m_layout.wrapAfter, m_stitching.on, qint64(plan.placements.size()));
    for (const QSize& file : plan.files)
        pages += PageCuts::fewestPages(down ? file.height() : file.width(), pageLength);
    // A total no larger than the file count means no file needs cutting, so nothing is added to
    // the summary.
    if (pages <= plan.files.size()) return QString();
    const QLocale locale;
    const QString extension = m_output.format.extension();
    // %1 is the locale-formatted page count for reading. %3 is the plain number used inside the
    // file name, so a separator never appears in a name.
    return tr(", cut into about %1 pages of at most %2 px (joined-1.%4 to joined-%3.%4)")
        .arg(locale.toString(pages), locale.toString(pageLength), QString::number(pages), extension);
}

void LayoutDialog::rearrange() {
    // All the options go to the preview on each call. The preview's resulting plan change is what
    // refreshes the summary through planChanged.
    preview->setArrangement(m_vertical, m_reduction, m_layout, m_output, m_stitching);
}

void LayoutDialog::updateSummary() {
    resultLabel->setText(summary());
}

void LayoutDialog::buildBatchRows() {
    batchCheck = new QCheckBox(tr("&Join every"), this);
    batchCheck->setObjectName(QStringLiteral("batchCheck"));
    batchCheck->setAccessibleName(tr("Join in batches"));
    batchBox = new QSpinBox(this);
    batchBox->setObjectName(QStringLiteral("batchBox"));
    // The box starts at 1, because no batching is expressed by the check box, which stores 0.
    batchBox->setRange(1, OutputOptions::MaxBatchSize);
    batchBox->setSuffix(tr(" pictures into a result of its own"));
    batchBox->setAccessibleName(tr("Pictures in each batch"));
    auto* row = new QHBoxLayout;
    row->addWidget(batchCheck);
    row->addWidget(batchBox, 1);
    outputForm->addRow(tr("Batches:"), row);
    connect(batchCheck, &QCheckBox::toggled, this, &LayoutDialog::batchControls_Change);
    connect(batchBox, &QSpinBox::valueChanged, this, &LayoutDialog::batchControls_Change);
}

void LayoutDialog::showBatchSize() {
    batchCheck->setChecked(m_output.batchSize > 0);
    // Three is proposed the first time batches are chosen.
    batchBox->setValue(m_output.batchSize > 0 ? m_output.batchSize : 3);
    batchBox->setEnabled(m_output.batchSize > 0);
}

void LayoutDialog::batchControls_Change() {
    if (m_showing) return;
    // As with pages, an unchecked box counts as 0, whatever the spin box holds.
    const int size = batchCheck->isChecked() ? batchBox->value() : 0;
    batchBox->setEnabled(size > 0);
    if (size == m_output.batchSize) return;
    m_output.batchSize = size;
    // The preview shows the first batch.
    rearrange();
    emit optionsChanged();
}

QString LayoutDialog::batchSummary() const {
    const QLocale locale;
    // The batch count comes from all the pictures, but the plan and its largest file describe only
    // the first batch, the one the preview shows.
    const int batches = m_output.batchCount(preview->pictureCount());
    const QString extension = m_output.format.extension();
    const LayoutPlan& plan = preview->plan();
    const QSize size = plan.largestFile();
    const QString first = OutputOptions::batchResultName(QStringLiteral("joined"), 1, extension);
    QString text =
        batches == 1 ? tr("1 result (%1): %2 × %3 pixels")
                           .arg(first, locale.toString(size.width()), locale.toString(size.height()))
                     : tr("%1 results (%2 to %3); the first, shown: %4 × %5 pixels")
                           .arg(locale.toString(batches), first,
                                OutputOptions::batchResultName(QStringLiteral("joined"), batches, extension),
                                locale.toString(size.width()), locale.toString(size.height()));
    // A numbered plan means the first batch is itself split into several part files, whose count
    // is the plan's file count.
    if (plan.numbered)
        text += tr(", in %1 part files (joined-001-1.%2, ...)")
                    .arg(locale.toString(plan.files.size()), extension);
    return text;
}
