/*
 * Implements the JoinControls interface the join engine calls by forwarding each call to the
 * JoinControlsHost it was given. Progress goes to the window's bar, and stop requests come from
 * the window's closing. The three drawing surfaces and the report owner map to the matching host
 * accessors.
 */
#include "app/FormJoinControls.h"

#include <QCoreApplication>
#include <QProgressBar>

#include <algorithm>
#include <cmath>

// A join stops only when the window is closing; there is no separate cancel here.
bool FormJoinControls::stopRequested() const {
    return m_window.Closing();
}

void FormJoinControls::setProgress(double percent) {
    // The bar holds whole per cents; a share is rounded half to even.
    const double clamped = std::clamp(percent, 0.0, 100.0);
    m_window.progressBar().setValue(static_cast<int>(std::nearbyint(clamped)));
}

void FormJoinControls::processEvents() {
    QCoreApplication::processEvents();
}

PictureBox& FormJoinControls::pictFinal() {
    return m_window.canvas();
}

PictureBox& FormJoinControls::newpic() {
    return m_window.reducedCopy();
}

PictureBox& FormJoinControls::Creator() {
    return m_window.fullSizePicture();
}

QWidget* FormJoinControls::reportOwner() {
    return m_window.hostWindow();
}
