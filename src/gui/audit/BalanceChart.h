#pragma once
// The chart of a roster's balance in a window (the bars are drawn by BalancePrintout, which the
// printout shares).

#include "BalancePrintout.h"

#include <QWidget>

// The chart in a window.
class BalanceChartView : public QWidget {
public:
    explicit BalanceChartView(QWidget* parent = nullptr);
    void setBars(BalanceBars bars);
    const BalanceBars& bars() const { return m_bars; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BalanceBars m_bars;
};
