#pragma once

#include "core/ScrollStitch.h"

#include <QDialog>
#include <QImage>

#include <optional>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QPushButton;
class QSpinBox;

// One seam of a stitched join at full size, so that a person can judge it: the rows either side of
// where two neighbours meet, of both pictures, side by side (each row beside the row it is taken to
// show again) or blended (a right seam looks sharp, a wrong one doubled). The user picks one of the
// shifts that fit, types an overlap, or joins the pair as it is; the view follows the overlap.
class SeamViewer : public QDialog {
    Q_OBJECT
public:
    // Rows shown either side of the meeting row.
    static constexpr int ShownRows = 120;

    // `found`: what the comparison found; `overlap`: the overlap the preview shows now.
    SeamViewer(QWidget* parent, const QString& previousPath, const QString& nextPath,
               const ScrollStitch::Pair& found, int overlap, bool vertical);

    // The overlap to keep as the user's, once accepted; nothing when it is the one found in no doubt.
    std::optional<int> chosenOverlap() const;
    bool joinAsIs() const { return m_asIs; }
    // The view as drawn, in the pictures' pixels.
    const QImage& shown() const { return m_shown; }

    QComboBox* shiftBox = nullptr; // the shifts that fit, as overlaps
    QSpinBox* overlapBox = nullptr;
    QCheckBox* blendBox = nullptr;
    QLabel* view = nullptr;
    QPushButton* asIsButton = nullptr;
    QDialogButtonBox* buttons = nullptr;

private:
    void showSeam();
    void shiftBox_currentIndexChanged(int index);

    QImage m_previous; // transposed for a left-to-right join, so that rows run across it
    QImage m_next;
    ScrollStitch::Pair m_found;
    bool m_vertical;
    bool m_asIs = false;
    QImage m_shown;
};
