#pragma once

#include "core/LayoutOptions.h"

#include <QDialog>
#include <QStringList>

#include <optional>

class LayoutPreview;
class LayoutPreviewLoader;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QFormLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

// The layout options with a live preview of the result. Every change is announced at once
// (optionsChanged), so that it is stored as it happens, like the main window's options. The preview
// reads the listed pictures' sizes and thumbnails in the background and fills in as they arrive.
class LayoutDialog : public QDialog {
    Q_OBJECT
public:
    // `paths`: the image list in order; `vertical` and `reduction` as the join will use them.
    LayoutDialog(QWidget* parent, const QStringList& paths, bool vertical, std::optional<float> reduction,
                 const LayoutOptions& options);
    ~LayoutDialog() override;

    LayoutOptions options() const { return m_options; }
    // The line under the preview: the result's size and files, or what is still being read.
    QString summary() const;
    // Closing ends the background reading at once; the dialog waits for it only when it goes.
    void done(int result) override;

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
    QCheckBox* stitchBox = nullptr;
    LayoutPreview* preview = nullptr;
    QLabel* resultLabel = nullptr;
    QPushButton* restoreDefaultsButton = nullptr; // Qt's standard Restore Defaults
    QPushButton* closeButton = nullptr;

signals:
    void optionsChanged(const LayoutOptions& options);

private:
    QString commonSide() const;
    QFormLayout* buildForm();
    QHBoxLayout* buildBackgroundRow();
    QHBoxLayout* buildCommonSizeRow();
    void buildStitchRow();
    void connectStitch();
    void stitchBox_toggled(bool on);
    void preview_seamClicked(int previous, int next);
    // Wrap and Gap grey while stitching, which makes one strip.
    void showStitch();
    QDialogButtonBox* buildButtons();
    void connectControls();
    void startPreview(const QStringList& paths);
    void showOptions();
    void readControls();
    void chooseColour();
    void updateSummary();
    void paintSwatch();

    LayoutOptions m_options;
    bool m_vertical;
    std::optional<float> m_reduction;
    bool m_showing = false; // controls being set from the options, not by the user
    LayoutPreviewLoader* m_loader = nullptr;
    QStringList m_paths;
    bool m_comparing = false; // the loader has been asked to compare neighbours
};
