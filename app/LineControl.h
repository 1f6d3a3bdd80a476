#pragma once

#include <QPoint>
#include <QWidget>

// A straight line one pixel wide drawn from one point to another of its container, in twips. Like a
// drawn line it takes no mouse input, and the container cuts it at its edge.
class LineControl : public QWidget {
    Q_OBJECT
public:
    explicit LineControl(QWidget* parent = nullptr);

    void setPoints(int x1, int y1, int x2, int y2);
    QPoint from() const { return m_from; } // pixels in the container
    QPoint to() const { return m_to; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPoint m_from;
    QPoint m_to;
};
