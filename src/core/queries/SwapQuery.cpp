/*
 * Turns the keeper's typed search into a filter for the log of swaps, reads the swaps it keeps,
 * and renders them four ways: list columns, a one-line hint, a spreadsheet and a fixed-width
 * printout. PlanSwapQuery comes first, because only a plan without a refusal holds a filter. That
 * filter feeds SearchSwaps and also heads the printout through SwapFilterLine. SwapTexts and
 * SwapSpreadsheet follow SwapColumns' order. The printout lays out its own seven columns with
 * blanks and puts the lists from before and after each swap on indented lines under it.
 */
#include "SwapQuery.h"

#include "data/Dates.h"
#include "data/UDMGeral.h"

namespace {

const QString TimeShown = QStringLiteral("dd/MM/yy HH:mm");

// The text followed by blanks, cut or filled to `width` characters.
QString padded(const QString& text, int width)
{
    // The final true cuts longer texts, so every column keeps its width: "Cb Gda" in 10 becomes
    // "Cb Gda" plus four blanks, and an 11-character text loses its last character.
    return text.leftJustified(width, QLatin1Char(' '), true);
}

QString recordedText(const SwapLog::Entry& swap)
{
    // A swap without a valid recording time gets an empty cell, and SwapSentence leaves out its
    // "registrada em" clause.
    return swap.recorded.isValid() ? swap.recorded.toString(TimeShown) : QString();
}

// A history list as the keeper reads it: its numbers separated by single blanks.
QString listText(const QString& list)
{
    // SkipEmptyParts collapses any run of blanks, the double blank included, so "31  45 " shows as
    // "31 45".
    return list.split(QLatin1Char(' '), Qt::SkipEmptyParts).join(QLatin1Char(' '));
}

// The numbers of a list in pieces of at most `width` characters, split at blanks.
QStringList pieces(const QString& list, int width)
{
    QStringList result;
    QString piece;
    for (const QString& number : list.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // A piece closes only once it holds a number, so a single number longer than `width` still
        // gets a piece of its own. With width 5, "31 45 7" gives "31 45" and then "7".
        if (!piece.isEmpty() && piece.size() + 1 + number.size() > width) {
            result << piece;
            piece.clear();
        }
        piece += piece.isEmpty() ? number : QLatin1Char(' ') + number;
    }
    // An empty list still yields one piece, so the printout's parts.first() always has a piece to
    // read.
    result << piece;   // an emptied list shows as an empty piece
    return result;
}

}

SwapQueryPlan PlanSwapQuery(const SwapQueryInput& input)
{
    SwapQueryPlan plan;
    // The history search's own checks, so both windows refuse alike; a first day alone is that day.
    HistorySearchInput history{input.firstDay, input.lastDay, input.number, input.services, QString()};
    // If the first day is blank too, both stay empty and PlanHistorySearch decides what that
    // means.
    if (history.lastDay.trimmed().isEmpty())
        history.lastDay = history.firstDay;
    // The refusal and its field are passed on unchanged, so the window can point at the same field
    // the history search would.
    const HistorySearchPlan checked = PlanHistorySearch(history);
    if (!checked.refusal.isEmpty()) {
        plan.refusal = checked.refusal;
        plan.field = checked.field;
        return plan;
    }
    plan.filter = SwapLog::Filter{checked.search.from, checked.search.to, checked.search.soldier, checked.search.codes};
    return plan;
}

QList<SwapLog::Entry> SearchSwaps(const SwapLog::Filter& filter)
{
    return SwapLog::Read(TDMGeral::instance().database(Alias::Ravelha), filter);
}

QStringList SwapColumns()
{
    return {QStringLiteral("Dia"),          QStringLiteral("Serviço"),       QStringLiteral("Escala"),
            QStringLiteral("Sai A"),        QStringLiteral("Entra B"),       QStringLiteral("Computar Sv para"),
            QStringLiteral("Antes"),        QStringLiteral("Depois"),        QStringLiteral("Registrada em")};
}

QStringList SwapTexts(const SwapLog::Entry& swap)
{
    return {Dates::show(swap.day), swap.descr,           swap.kind,
            swap.leaving,          swap.entering,        swap.choice,
            listText(swap.before), listText(swap.after), recordedText(swap)};
}

QString SwapSentence(const SwapLog::Entry& swap)
{
    QStringList moves;
    // A number of "0" means nobody on that side, so its move is left out: a swap with only an
    // entry reads "01/03/04 Cb Gda: entra 45".
    if (swap.leaving != QStringLiteral("0"))
        moves << QStringLiteral("sai %1").arg(swap.leaving);
    if (swap.entering != QStringLiteral("0"))
        moves << QStringLiteral("entra %1").arg(swap.entering);
    QString sentence = QStringLiteral("%1 %2: %3").arg(Dates::show(swap.day), swap.descr, moves.join(QStringLiteral(", ")));
    if (!swap.choice.isEmpty())
        sentence += QStringLiteral(" (computado para %1)").arg(swap.choice);
    if (swap.recorded.isValid())
        sentence += QStringLiteral("; registrada em %1").arg(recordedText(swap));
    return sentence;
}

QList<QStringList> SwapSpreadsheet(const QList<SwapLog::Entry>& swaps)
{
    QList<QStringList> table{SwapColumns()};
    for (const SwapLog::Entry& swap : swaps)
        table << SwapTexts(swap);
    return table;
}

QString SwapFilterLine(const SwapLog::Filter& filter)
{
    QStringList parts;
    // A period needs both dates valid; otherwise the line says every day. Equal dates name a
    // single day.
    if (filter.from.isValid() && filter.to.isValid())
        parts << (filter.from == filter.to
                      ? QStringLiteral("Dia %1").arg(Dates::show(filter.from))
                      : QStringLiteral("Período: %1 a %2").arg(Dates::show(filter.from), Dates::show(filter.to)));
    else
        parts << QStringLiteral("Todos os dias");
    if (!filter.number.isEmpty())
        parts << QStringLiteral("Militar: %1").arg(filter.number);
    QStringList codes;
    for (int code : filter.services)
        codes << QString::number(code);
    parts << (codes.isEmpty() ? QStringLiteral("Serviços: todos") : QStringLiteral("Serviços: ") + codes.join(QLatin1Char(',')));
    return parts.join(QStringLiteral("   "));
}

LinePrintLayout SwapPrintLayout()
{
    // Courier, so that the columns laid out with blanks stand one under the other.
    return {QStringLiteral("Courier"), 10, 50, 100, 150};
}

QStringList SwapPrintLines(const QList<SwapLog::Entry>& swaps, const SwapLog::Filter& filter)
{
    // Dia, Serviço, Escala, Sai A, Entra B, Computar, Registrada em.
    const int widths[] = {10, 10, 8, 7, 9, 10, 14};
    auto row = [&widths](const QStringList& texts) {
        QString line;
        for (int i = 0; i < texts.size(); ++i)
            line += i + 1 < texts.size() ? padded(texts.at(i), widths[i]) : texts.at(i);
        return line;
    };
    QStringList lines{SwapQueryTitle, SwapFilterLine(filter), QStringLiteral(" ")};
    lines << row({QStringLiteral("Dia"), QStringLiteral("Serviço"), QStringLiteral("Escala"), QStringLiteral("Sai A"),
                  QStringLiteral("Entra B"), QStringLiteral("Computar"), QStringLiteral("Registrada em")});
    // With no swaps, the notice follows a blank line and the loop below adds nothing.
    if (swaps.isEmpty())
        lines << QStringLiteral(" ") << SwapsNothingFound;
    // Ten blanks match the Dia column's width, so the lists start under Serviço.
    const QString indent(10, QLatin1Char(' '));
    constexpr int ListWidth = 60;
    for (const SwapLog::Entry& swap : swaps) {
        lines << QStringLiteral(" ");
        lines << row({Dates::show(swap.day), swap.descr, swap.kind, swap.leaving, swap.entering, swap.choice,
                      recordedText(swap)});
        for (const auto& [caption, list] : {std::pair{QStringLiteral("Antes:  "), swap.before},
                                            std::pair{QStringLiteral("Depois: "), swap.after}}) {
            const QStringList parts = pieces(list, ListWidth);
            lines << indent + caption + parts.first();
            for (qsizetype i = 1; i < parts.size(); ++i)
                lines << indent + QString(caption.size(), QLatin1Char(' ')) + parts.at(i);
        }
    }
    return lines;
}
