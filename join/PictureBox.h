#pragma once

#include <QImage>
#include <QRect>
#include <QString>

// An off-screen drawing surface of the main window. It lies outside the visible area and is never
// seen; the join composes pictures on it.
class PictureBox {
public:
    PictureBox(const QString& name, const QRect& designRect) : m_name(name), m_designRect(designRect) {}

    QString name() const { return m_name; }
    QRect designRect() const { return m_designRect; }

private:
    QString m_name;
    QRect m_designRect;
};
