#include "FormJoinControls.h"

#include "Form1.h"

#include <QCoreApplication>
#include <QProgressBar>

#include <algorithm>
#include <cmath>

bool FormJoinControls::stopRequested() const {
    return m_form.Closing();
}

void FormJoinControls::setProgress(double percent) {
    // The bar holds whole per cents; a share is rounded half to even.
    const double clamped = std::clamp(percent, 0.0, 100.0);
    m_form.ProgressBar1->setValue(static_cast<int>(std::nearbyint(clamped)));
}

void FormJoinControls::processEvents() {
    QCoreApplication::processEvents();
}

PictureBox& FormJoinControls::pictFinal() {
    return *m_form.pictFinal;
}

PictureBox& FormJoinControls::newpic() {
    return *m_form.newpic;
}

PictureBox& FormJoinControls::Creator() {
    return *m_form.Creator;
}

QWidget* FormJoinControls::reportOwner() {
    return &m_form;
}
