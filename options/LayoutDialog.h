#pragma once

#include "PreviewCache.h"
#include "core/LayoutOptions.h"
#include "core/OutputOptions.h"
#include "core/StitchOptions.h"

#include <QDialog>
#include <QStringList>

#include <memory>
#include <optional>

class LayoutPreview;
class LayoutPreviewLoader;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QFormLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class SeamViewer;

// The layout options with a live preview of the result. Every change shows at once in the preview
// (optionsChanged); the window takes the options when the dialog is accepted (OK), and Cancel leaves
// them as they were. The preview reads the listed pictures' sizes and thumbnails in the background and
// fills in as they arrive.
class LayoutDialog : public QDialog {
    Q_OBJECT
public:
    // `paths`: the image list in order; `vertical` and `reduction` as the join will use them.
    LayoutDialog(QWidget* parent, const QStringList& paths, bool vertical, std::optional<float> reduction,
                 const LayoutOptions& initialLayout, const OutputOptions& initialOutput,
                 const StitchOptions& initialStitching);
    ~LayoutDialog() override;

    // The options as the user has chosen them so far.
    const LayoutOptions& layoutOptions() const { return m_layout; }
    const OutputOptions& outputOptions() const { return m_output; }
    const StitchOptions& stitchOptions() const { return m_stitching; }
    // The line under the preview: the result's size and files, or what is still being read.
    QString summary() const;
    // Closing ends the background reading at once; the dialog waits for it only when it goes.
    void done(int result) override;
    // The image list changed while the dialog is open (a watched folder's new shot): the preview
    // starts over with `paths`.
    void setPaths(const QStringList& paths);

    // One page per group of options; each page's form takes its rows in Tab order.
    QTabWidget* tabs = nullptr;
    QFormLayout* layoutForm = nullptr;
    QFormLayout* outputForm = nullptr;
    QComboBox* alignBox = nullptr;
    QSpinBox* gapBox = nullptr;
    QSpinBox* marginBox = nullptr;
    QRadioButton* colourOption = nullptr;
    QPushButton* colourButton = nullptr;
    QRadioButton* transparentOption = nullptr;
    QComboBox* commonSizeBox = nullptr;
    QSpinBox* commonPixelsBox = nullptr;
    QSpinBox* wrapBox = nullptr;
    // The "Captions and frames" page.
    QFormLayout* captionsForm = nullptr;
    QComboBox* captionBox = nullptr;
    QLineEdit* captionPatternEdit = nullptr;
    QSpinBox* captionSizeBox = nullptr;
    QPushButton* captionColourButton = nullptr;
    QSpinBox* borderBox = nullptr;
    QPushButton* borderColourButton = nullptr;
    QSpinBox* cornerRadiusBox = nullptr;
    QSpinBox* shadowBox = nullptr;
    QCheckBox* batchCheck = nullptr; // Output page: join every N pictures into a result of its own
    QSpinBox* batchBox = nullptr;    // N
    QComboBox* formatBox = nullptr;  // PNG, JPEG, WebP
    QSpinBox* qualityBox = nullptr;  // 0 shows the format's default: "Default" (JPEG), "Lossless" (WebP)
    // "Cut into pages of at most N px".
    QCheckBox* pageCheck = nullptr;
    QSpinBox* pageLengthBox = nullptr;
    QCheckBox* stitchBox = nullptr;
    LayoutPreview* preview = nullptr;
    QLabel* resultLabel = nullptr;
    QPushButton* restoreDefaultsButton = nullptr; // Qt's standard Restore Defaults
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

signals:
    void optionsChanged();

private:
    QString commonSide() const;
    QFormLayout* buildForm();
    QHBoxLayout* buildBackgroundRow();
    QHBoxLayout* buildCommonSizeRow();
    void buildStitchRow();
    void connectStitch();
    void stitchBox_toggled(bool on);
    // A click opens the seam in a SeamViewer; with Ctrl it switches the seam off or on again at once.
    void preview_seamClicked(int previous, int next, Qt::KeyboardModifiers modifiers);
    void seamViewer_accepted(const QPair<QString, QString>& seam, const SeamViewer& viewer);
    // Wrap and Gap grey while stitching, which makes one strip.
    void showStitch();
    QDialogButtonBox* buildButtons();
    void buildBatchRows();
    void showBatchSize();
    void batchControls_Change();
    QString batchSummary() const;
    void buildOutputFormatRows();
    void showOutputFormat();
    void formatBox_currentIndexChanged();
    void qualityBox_valueChanged();
    void buildPageRows();
    void connectPageControls();
    void showPageOptions();
    void pageControls_changed();
    // ", cut into about K pages ..." when the result is cut; empty otherwise.
    QString pagesText() const;
    void connectControls();
    void startPreview(const QStringList& paths);
    void showOptions();
    void readControls();
    // The preview follows the options.
    void rearrange();
    void chooseColour();
    void updateSummary();
    void paintSwatch();
    void buildCaptionsPage();
    void connectCaptionControls();
    void showCaptionOptions();
    void captionControls_changed();
    // Asks for the colour kept in `field` of the options, under `title`.
    void chooseOptionColour(QRgb LayoutOptions::*field, const QString& title);

    // The page length proposed when cutting is first chosen.
    static constexpr int ProposedPageLength = 10000;

    LayoutOptions m_layout;
    OutputOptions m_output;
    StitchOptions m_stitching;
    bool m_vertical;
    std::optional<float> m_reduction;
    bool m_showing = false; // controls being set from the options, not by the user
    LayoutPreviewLoader* m_loader = nullptr;
    // What the preview read, kept across the list's changes while the dialog is open.
    std::shared_ptr<PreviewCache> m_previewCache = std::make_shared<PreviewCache>();
    QStringList m_paths;
    bool m_comparing = false; // the loader has been asked to compare neighbours
};
