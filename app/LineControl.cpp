/*
 * Draws a one-pixel line between two twip points by sizing the widget to the line's bounding box
 * and painting in its own coordinates. setPoints converts and stores both ends in container pixels
 * and sets the geometry. paintEvent subtracts the widget's position to draw the line there.
 */
#include "LineControl.h"

#include "FormMetrics.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>

LineControl::LineControl(QWidget* parent) : QWidget(parent) {
    // Clicks pass through to whatever lies under the line.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineControl::setPoints(int x1, int y1, int x2, int y2) {
    m_from = QPoint(FormMetrics::tw(x1), FormMetrics::tw(y1));
    m_to = QPoint(FormMetrics::tw(x2), FormMetrics::tw(y2));
    // One pixel across; along the line it stops before its end point, as a drawn line does.
    const QPoint topLeft(std::min(m_from.x(), m_to.x()), std::min(m_from.y(), m_to.y()));
    // For example, (150, 300) to (1650, 300) twips is (10, 20) to (110, 20) pixels. The widget
    // then covers x 10 to 109, so the end pixel falls outside and is cut. A horizontal or vertical
    // line still gets a breadth of one.
    setGeometry(QRect(topLeft, QSize(std::max(1, std::abs(m_to.x() - m_from.x())),
                                     std::max(1, std::abs(m_to.y() - m_from.y())))));
    update();
}

void LineControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Width 0 is a cosmetic pen, one pixel wide whatever the scaling.
    painter.setPen(QPen(palette().color(QPalette::WindowText), 0));
    painter.drawLine(m_from - pos(), m_to - pos());
}
