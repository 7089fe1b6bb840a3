/*
 * Shows the balance bars in a white widget: setBars stores them and schedules a repaint, and
 * paintEvent draws them with PaintBalanceBars inside an inner margin.
 */
#include "BalanceChart.h"

#include <QPainter>

BalanceChartView::BalanceChartView(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
}

void BalanceChartView::setBars(BalanceBars bars)
{
    m_bars = std::move(bars);
    update();
}

void BalanceChartView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintBalanceBars(painter, QRectF(rect()).adjusted(8, 4, -8, -4), m_bars);
}
