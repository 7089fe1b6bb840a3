/*
 * Turns a CountAudit::Balance into a bar chart and printed text. BalanceChart takes a slice of
 * members into BalanceBars: labels, Pt and Vm counts, and the positions to grey. PaintBalanceBars
 * draws those bars into any rectangle of a QPainter, and ChartPng renders them into PNG bytes at a
 * chosen scale. PrintBalance cuts the members into strips of MembersPerPrintedStrip, prints each
 * strip as a picture across the page width, then a table of numbers, the summary lines and the
 * findings, using the text helpers in this file.
 */
#include "BalancePrintout.h"

#include "data/Dates.h"
#include "printing/Printer.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <algorithm>

namespace {

// On paper: 28 members a strip, the strip drawn at 960 by 380 screen pixels, 2.5 times larger.
constexpr int MembersPerPrintedStrip = 28;
// The strip is drawn in these units. PrintBalance also uses this 960:380 shape to set each
// picture's height on the page.
const QSize PrintedStrip(960, 380);
constexpr qreal PrintedStripRatio = 2.5;

const QColor BlackBar(40, 40, 40);
const QColor RedBar(200, 40, 40);
// Greyed colours are used for members marked absent.
const QColor BlackGreyed(185, 185, 185);
const QColor RedGreyed(230, 190, 190);
const QColor GridLine(225, 225, 225);

}

// A negative count takes every member from first onward. For example, with 40 members, first 28
// and count 28, the end becomes min(40, 56) = 40, giving 12 bars for indices 28 to 39.
BalanceBars BalanceChart(const CountAudit::Balance& balance, const QString& title, int first, int count)
{
    BalanceBars bars;
    bars.title = title;
    const int end = count < 0 ? int(balance.members.size())
                              : std::min(int(balance.members.size()), first + count);
    for (int index = std::max(0, first); index < end; ++index) {
        const auto& member = balance.members.at(index);
        QString label = member.number;
        if (member.absent) {
            label = QStringLiteral("(%1)").arg(label);
            // greyed holds positions within the bars, not within balance.members. In the example
            // above, member 30 is greyed as bar 2.
            bars.greyed << int(bars.labels.size());
        }
        // Members marked as next for Pt or Vm get the ▶ prefix, placed outside any parentheses.
        if (member.nextPt || member.nextVm)
            label = QStringLiteral("▶") + label;
        bars.labels << label;
        bars.pt << member.pt;
        bars.vm << member.vm;
    }
    return bars;
}

void PaintBalanceBars(QPainter& painter, const QRectF& area, const BalanceBars& bars)
{
    // save and restore keep the caller's painter state, including the font that is changed for the
    // bold title.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font = painter.font();
    const QFontMetricsF metrics(font, painter.device());
    const qreal line = metrics.height();
    qreal top = area.top() + line * 0.5;

    if (!bars.title.isEmpty()) {
        QFont bold = font;
        bold.setBold(true);
        painter.setFont(bold);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(area.left(), top, area.width(), line * 1.3), Qt::AlignCenter, bars.title);
        painter.setFont(font);
        top += line * 1.5;
    }

    // The legend: a swatch and the name of each kind of count, centred.
    const qreal swatch = line * 0.8;
    // The legend's width is estimated from the width of "Pt" for both entries, plus one line of
    // space per entry, so the swatches and names are roughly centred.
    const qreal legendWidth = 2 * (swatch + line * 0.3 + metrics.horizontalAdvance(QStringLiteral("Pt"))) + line;
    qreal x = area.center().x() - legendWidth / 2;
    for (const auto& [name, colour] : {std::pair{QStringLiteral("Pt"), BlackBar}, std::pair{QStringLiteral("Vm"), RedBar}}) {
        painter.fillRect(QRectF(x, top + (line - swatch) / 2, swatch, swatch), colour);
        x += swatch + line * 0.3;
        painter.setPen(Qt::black);
        painter.drawText(QPointF(x, top + metrics.ascent()), name);
        x += metrics.horizontalAdvance(name) + line;
    }
    top += line * 1.5;

    // The counts' range: never empty, and a count below zero goes down from the zero line.
    int highest = 1;
    int lowest = 0;
    for (int value : bars.pt + bars.vm) {
        highest = std::max(highest, value);
        lowest = std::min(lowest, value);
    }
    const int steps = std::min(highest - lowest, 10);
    qreal labelsHeight = line * 1.4;
    // With more than 20 members, the labels are turned upright, and the band under the plot grows
    // to the longest label plus 0.6 of a line.
    const bool upright = bars.labels.size() > 20;
    if (upright)
        for (const QString& label : bars.labels)
            labelsHeight = std::max(labelsHeight, metrics.horizontalAdvance(label) + line * 0.6);
    qreal axisWidth = 0;
    for (int step = 0; step <= steps; ++step)
        axisWidth = std::max(axisWidth, metrics.horizontalAdvance(QString::number(lowest + (highest - lowest) * step / steps)));
    const QRectF plot(area.left() + axisWidth + line, top, area.width() - axisWidth - line * 1.8,
                      area.bottom() - top - labelsHeight - line * 0.3);
    // An area too small for the plot leaves only the title and legend drawn.
    if (plot.width() <= 0 || plot.height() <= 0) {
        painter.restore();
        return;
    }
    // Maps a count to a height: lowest falls on the plot's bottom edge and highest on its top
    // edge.
    const auto yOf = [&](qreal value) { return plot.bottom() - (value - lowest) * plot.height() / (highest - lowest); };

    for (int step = 0; step <= steps; ++step) {
        const qreal value = lowest + qreal(highest - lowest) * step / steps;
        const qreal y = yOf(value);
        painter.setPen(QPen(GridLine, 0));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(area.left(), y - line / 2, axisWidth, line), Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(qRound(value)));
    }
    painter.setPen(QPen(Qt::black, 0));
    painter.drawLine(QPointF(plot.left(), plot.top()), QPointF(plot.left(), plot.bottom()));
    // The horizontal axis is drawn at zero, so negative counts show as bars hanging below it.
    painter.drawLine(QPointF(plot.left(), yOf(0)), QPointF(plot.right(), yOf(0)));

    const int members = int(bars.labels.size());
    if (members > 0) {
        const qreal slot = plot.width() / members;
        // Each member's slot holds its Pt bar and Vm bar side by side, each 0.35 of the slot, from
        // 0.15 to 0.85 of the slot.
        const qreal barWidth = slot * 0.35;
        for (int index = 0; index < members; ++index) {
            const bool greyed = bars.greyed.contains(index);
            const qreal left = plot.left() + slot * index + slot * 0.15;
            // QList::value gives 0 for a missing position, so a member missing from pt or vm gets
            // a flat bar.
            const std::pair<int, QColor> kinds[] = {{bars.pt.value(index), greyed ? BlackGreyed : BlackBar},
                                                    {bars.vm.value(index), greyed ? RedGreyed : RedBar}};
            for (int kind = 0; kind < 2; ++kind) {
                const qreal zero = yOf(0);
                const qreal y = yOf(kinds[kind].first);
                // Bars rise or fall from the zero line, so the rectangle starts at whichever edge
                // is higher.
                painter.fillRect(QRectF(left + kind * barWidth, std::min(y, zero), barWidth, std::abs(zero - y)),
                                 kinds[kind].second);
            }
            painter.setPen(Qt::black);
            const qreal centre = plot.left() + slot * (index + 0.5);
            if (upright) {
                painter.save();
                // After turning -90 degrees, right alignment puts the end of the label just under
                // the plot, and the text reads upward.
                painter.translate(centre, plot.bottom() + line * 0.3);
                painter.rotate(-90);
                painter.drawText(QRectF(-labelsHeight, -line / 2, labelsHeight, line), Qt::AlignRight | Qt::AlignVCenter,
                                 bars.labels.at(index));
                painter.restore();
            } else {
                painter.drawText(QRectF(centre - slot / 2, plot.bottom() + line * 0.2, slot, line),
                                 Qt::AlignHCenter | Qt::AlignTop, bars.labels.at(index));
            }
        }
    }
    painter.restore();
}

QByteArray ChartPng(const BalanceBars& bars, QSize size, qreal ratio)
{
    // The image has size times ratio pixels, and the painter is scaled by ratio, so the drawing
    // still works in size units. For example, 960 by 380 at 2.5 gives 2400 by 950 pixels.
    QImage image(size * ratio, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(ratio, ratio);
    PaintBalanceBars(painter, QRectF(QPointF(0, 0), QSizeF(size)), bars);
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

QString BalanceChartTitle(const CountAudit::Balance& balance, const QDate& today)
{
    return QStringLiteral("Pontos da escala %1 em %2").arg(CountAudit::RosterLabel(balance.audit), Dates::show(today));
}

namespace {

// Returns the number alone when no member has that number or the member's name is empty, and
// otherwise "number - name".
QString nameOf(const CountAudit::Balance& balance, const QString& number)
{
    for (const auto& member : balance.members)
        if (member.number == number)
            return member.name.isEmpty() ? number : QStringLiteral("%1 - %2").arg(number, member.name);
    return number;
}

}

QStringList BalanceSummaryLines(const CountAudit::Balance& balance)
{
    const QString none = QStringLiteral("ninguém disponível");
    return {QStringLiteral("Diferença entre o maior e o menor (fora os afastados): Pt %1, Vm %2")
                    .arg(balance.spreadPt)
                    .arg(balance.spreadVm),
            QStringLiteral("Próximo Pt: %1    Próximo Vm: %2")
                    .arg(balance.nextPt.isEmpty() ? none : nameOf(balance, balance.nextPt),
                         balance.nextVm.isEmpty() ? none : nameOf(balance, balance.nextVm))};
}

QStringList BalanceFindingLines(const CountAudit::Balance& balance)
{
    QStringList lines;
    // Without a reference, the note is printed but any findings are still listed below it. "Sem
    // divergências." appears only when there is a reference and no finding.
    if (!balance.audit.hasReference)
        lines << QStringLiteral("sem referência: o registro dos pontos ainda não tem valor inicial para esta escala.");
    else if (balance.audit.findings.empty())
        lines << QStringLiteral("Sem divergências.");
    for (const auto& finding : balance.audit.findings)
        lines << finding.text;
    return lines;
}

void PrintBalance(PageDevice& page, const CountAudit::Balance& balance, const QDate& today)
{
    // The chart in strips of a few dozen members across the page, one under the other, then its
    // figures as a table, the spreads and the findings.
    QList<QByteArray> strips;
    const int members = int(balance.members.size());
    // The condition first == 0 always makes at least one strip, an empty chart when there are no
    // members. With 60 members, strips start at 0, 28 and 56, giving three strips.
    for (int first = 0; first == 0 || first < members; first += MembersPerPrintedStrip)
        strips << ChartPng(BalanceChart(balance, QString(), first, MembersPerPrintedStrip), PrintedStrip,
                           PrintedStripRatio);
    QStringList lines{QString()};
    lines << QStringLiteral("Num     Pt    Vm   Marca");
    for (const auto& member : balance.members) {
        const QStringList marks = CountAudit::MemberMarks(member);
        // The number is left-aligned in 6 characters, and Pt and Vm are right-aligned in 5, so the
        // columns line up in Courier New.
        lines << QStringLiteral("%1 %2 %3   %4")
                         .arg(member.number, -6)
                         .arg(member.pt, 5)
                         .arg(member.vm, 5)
                         .arg(marks.join(QStringLiteral(", ")));
    }
    lines << QString() << BalanceSummaryLines(balance) << QString() << BalanceFindingLines(balance);

    PageLines out(page, QStringLiteral("Courier New"), 10, 50, 0, 0);
    for (const QString& title : {BalanceWindowTitle, BalanceChartTitle(balance, today)})
        out.line(title);
    const int width = page.pageWidth();
    // Each strip spans the page width, and its height keeps the 960:380 shape of the drawing.
    const int height = width * PrintedStrip.height() / PrintedStrip.width();
    for (const QByteArray& strip : strips)
        page.picture(0, out.block(height), width, height, strip);
    for (const QString& line : lines)
        out.line(line);
    out.end();
}
