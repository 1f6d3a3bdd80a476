#include "FormJoinControls.h"

#include "Form1.h"
#include "imagelist/ImageListView.h"
#include "join/modJoinImages.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QSlider>

#include <algorithm>
#include <cmath>

int FormJoinControls::itemCount() const {
    return m_form.ListView1->count();
}

QString FormJoinControls::itemText(int position) const {
    return m_form.ListView1->text(position);
}

LayoutOptions FormJoinControls::layoutOptions() const {
    return m_form.Layout;
}

int FormJoinControls::sliderValue() const {
    return m_form.Slider2->value();
}

bool FormJoinControls::reducedSizeSelected() const {
    return m_form.Option7->isChecked();
}

bool FormJoinControls::stopRequested() const {
    return m_form.Closing();
}

QString FormJoinControls::outputFolderText() const {
    return modJoinImages::OutputPrefix(m_form.Text1->text());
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
