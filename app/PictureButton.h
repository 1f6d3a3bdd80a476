#pragma once

#include <QPushButton>

// A push button that shows its picture above a caption that may wrap onto two lines.
class PictureButton : public QPushButton {
    Q_OBJECT
public:
    PictureButton(const QString& caption, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
