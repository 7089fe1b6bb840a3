#pragma once
// The bars of a roster's balance: each member's black and red counts, the members on a real
// absence greyed and in parentheses, the next picks marked with ▶. The window shows the whole
// roster in one chart; the printout cuts it into charts of a few dozen members, one under the other,
// followed by the figures, the spreads and the audit's findings. Drawn with the painter alone (no
// widgets), so that the window and `ravelha-cli equilibrio --pdf` print the same pages.

#include "audit/CountAudit.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QRectF>
#include <QSize>
#include <QStringList>

class PageDevice;
class QPainter;

inline const QString BalanceWindowTitle = QStringLiteral("Equilíbrio das escalas e auditoria dos pontos");

// What the chart shows, one entry per member in the roster's order.
struct BalanceBars {
    QString title;
    QStringList labels;   // "▶4", "(5)", "6"
    QList<int> pt;
    QList<int> vm;
    QList<int> greyed;    // indexes of the members on a real absence
};

// The bars of the members `first` to `first + count - 1` of `balance` (all of them by default).
BalanceBars BalanceChart(const CountAudit::Balance& balance, const QString& title, int first = 0, int count = -1);

// Draws `bars` into `area` of `painter`: the title, the legend, the axis of counts, the bars and
// the members' labels (turned upright when there are many).
void PaintBalanceBars(QPainter& painter, const QRectF& area, const BalanceBars& bars);

// The chart drawn off screen as a PNG image: laid out at `size` (screen pixels) and drawn `ratio`
// times larger, so that it stays sharp on paper.
QByteArray ChartPng(const BalanceBars& bars, QSize size, qreal ratio);

// "Pontos da escala Of Dia (1) em 12/03/04": the chart's title.
QString BalanceChartTitle(const CountAudit::Balance& balance, const QDate& today);
// The spreads of both kinds and the next picks, two lines.
QStringList BalanceSummaryLines(const CountAudit::Balance& balance);
// What the audit found for the roster, as the window lists it ("Sem divergências." when nothing).
QStringList BalanceFindingLines(const CountAudit::Balance& balance);

// The printout: the window's title and the chart's, the chart in strips, the figures as a table,
// the spreads and the findings. Ends the job.
void PrintBalance(PageDevice& page, const CountAudit::Balance& balance, const QDate& today);
