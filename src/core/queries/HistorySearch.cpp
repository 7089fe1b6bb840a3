/*
 * Turns the texts typed for a history search into a HistSearch, or into a refusal that names the
 * message and the input box to return to. SearchHistory then runs the search and shapes each
 * record into a grid row, attaching the logged swaps of that day and service. A plan's search is
 * meant to be used only when its refusal is empty, because a refused plan carries a default
 * search. The grid's column names, row texts, swap mark and chosen services are also worked out
 * here.
 */
#include "HistorySearch.h"

#include "data/Capacities.h"
#include "data/Dates.h"
#include "data/UGlobal.h"

#include <QSqlQuery>

namespace {

QString refusedNumber(const QString& number)
{
    // Length is checked before blanks, so an overlong text with blanks gets the length message. An
    // empty number passes both checks and leaves the soldier condition empty.
    if (number.size() > Width::Num)
        return QStringLiteral("O número \"%1\" tem mais de %2 caracteres; digite um só número de militar. "
                              "Nada foi pesquisado.")
            .arg(number)
            .arg(Width::Num);
    if (number.contains(QLatin1Char(' ')) || number.contains(QLatin1Char('\t')))
        return QStringLiteral("O número \"%1\" tem espaços; digite um só número de militar. Nada foi pesquisado.")
            .arg(number);
    return QString();
}

// The search is left default-built; callers must test refusal first.
HistorySearchPlan refused(const QString& message, HistoryField field)
{
    HistorySearchPlan plan;
    plan.refusal = message;
    plan.field = field;
    return plan;
}

}

HistorySearchPlan PlanHistorySearch(const HistorySearchInput& input)
{
    HistorySearchPlan plan;
    // A last day alone sets no period: the first day is what asks for one.
    if (!input.firstDay.trimmed().isEmpty()) {
        // The first day is parsed before the last day is looked at, so a bad first day is reported
        // even when the last day is missing.
        const std::optional<QDate> first = Dates::parse(input.firstDay);
        if (!first)
            return refused(Dates::invalidDateMessage(input.firstDay), HistoryField::FirstDay);
        if (input.lastDay.trimmed().isEmpty())
            return refused(QStringLiteral("Digite também a Data Fim (dd/mm/aa) do período a pesquisar."),
                           HistoryField::LastDay);
        const std::optional<QDate> last = Dates::parse(input.lastDay);
        if (!last)
            return refused(Dates::invalidDateMessage(input.lastDay), HistoryField::LastDay);
        // Equal days pass, giving a one-day period.
        if (*first > *last)
            return refused(Dates::reversedPeriodMessage(*first, *last), HistoryField::LastDay);
        plan.search.from = *first;
        plan.search.to = *last;
    }
    const QString number = input.number.trimmed();
    if (const QString refusal = refusedNumber(number); !refusal.isEmpty())
        return refused(refusal, HistoryField::Number);
    plan.search.soldier = number;
    plan.search.codes = input.services;
    // Any other kind, empty included, leaves the kind condition out, so both kinds are searched.
    if (input.kind == QStringLiteral("Pt") || input.kind == QStringLiteral("Vm"))
        plan.search.kind = input.kind;
    return plan;
}

QList<HistoryRow> SearchHistory(const HistSearch& search)
{
    // The swaps are read once for the period searched, then matched by day and service.
    const QHash<QString, QList<SwapLog::Entry>> swaps =
        SwapLog::ByDuty(TDMGeral::instance().database(Alias::Ravelha), search.from, search.to);
    // The rows come from the database in the order searchHist returns them; the query is read
    // through to the end here.
    QSqlQuery query = TDMGeral::instance().searchHist(search);
    QList<HistoryRow> rows;
    while (query.next()) {
        HistoryRow row;
        const QString stored = query.value(QStringLiteral("Dia")).toString();
        const QDate day = Dates::fromStorage(stored);
        // A stored day that does not parse is shown as stored and gets no swaps, since the swap
        // key needs a date.
        row.dia = day.isValid() ? Dates::show(day) : stored;
        row.ptVm = query.value(QStringLiteral("PtVm")).toString();
        row.descr = query.value(QStringLiteral("Descr")).toString();
        row.num = query.value(QStringLiteral("Num")).toString();
        row.codSv = query.value(QStringLiteral("CodSv")).toInt();
        if (day.isValid())
            row.swaps = swaps.value(SwapLog::DutyKey(day, row.codSv));
        rows << row;
    }
    return rows;
}

QStringList HistoryGridColumns()
{
    return {QStringLiteral("Dia"), QStringLiteral("PtVm"), QStringLiteral("Descr"), QStringLiteral("Num"),
            QStringLiteral("CodSv")};
}

QStringList HistoryGridTexts(const HistoryRow& row)
{
    return {row.dia, row.ptVm, row.descr, row.num, QString::number(row.codSv)};
}

QString HistorySwapMark(const HistoryRow& row)
{
    const qsizetype count = row.swaps.size();
    if (count == 0)
        return QString();
    // For example, a count of 3 gives "3 trocas".
    return count == 1 ? QStringLiteral("1 troca") : QStringLiteral("%1 trocas").arg(count);
}

QList<int> ChosenServices()
{
    QList<int> codes;
    const ServiceList& services = Global().ServiceTable;
    // Codes are scanned from 1 to 30 in order, which is why the list comes out ascending.
    for (int code = 1; code <= 30; ++code)
        if (services[code].Marca == QStringLiteral("S"))
            codes << code;
    return codes;
}
