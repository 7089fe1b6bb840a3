#pragma once
// The query "Trocas": the swaps recorded in the log of swaps (SwapLog), narrowed by period, soldier
// number and services, as the window lists them, the printout prints them, the spreadsheet holds
// them and `ravelha-cli trocas` prints them.

#include "HistorySearch.h"
#include "printing/LinePrintout.h"

#include "data/SwapLog.h"

#include <QList>
#include <QString>
#include <QStringList>

// What the keeper typed; each empty input leaves its condition out.
struct SwapQueryInput {
    QString firstDay;      // "Data Início": dd/mm/yy or dd/mm/yyyy
    QString lastDay;       // "Data Fim": read only with a first day; empty = the first day
    QString number;        // "Número": one soldier number, who left or entered
    QList<int> services;   // these services only
};

struct SwapQueryPlan {
    SwapLog::Filter filter;   // used only when there is no refusal
    QString refusal;          // the message for the keeper; nothing is searched
    HistoryField field = HistoryField::None;
};

// Checks the typed texts as the history search does (days, a period in order, one number).
SwapQueryPlan PlanSwapQuery(const SwapQueryInput& input);

// The swaps the filter keeps, by day, service and the order they were recorded.
QList<SwapLog::Entry> SearchSwaps(const SwapLog::Filter& filter);

inline const QString SwapQueryTitle = QStringLiteral("Trocas de Serviço");
inline const QString SwapsNothingFound = QStringLiteral("Nenhuma troca encontrada");

// The columns of the list, and the texts of a swap in that order.
QStringList SwapColumns();
QStringList SwapTexts(const SwapLog::Entry& swap);

// One line telling a swap, for a hint: "01/03/04 Cb Gda: sai 31, entra 45 (computado para B);
// registrada em 02/03/04 10:15".
QString SwapSentence(const SwapLog::Entry& swap);

// The list as a spreadsheet: the columns, then a line per swap.
QList<QStringList> SwapSpreadsheet(const QList<SwapLog::Entry>& swaps);

// What the search was, for the printout's heading: "Período: ...", "Militar: ...", "Serviços: ...".
QString SwapFilterLine(const SwapLog::Filter& filter);

// The printout: the title, the filter line, a blank, the header, then each swap on a line with
// the history list before and after on the lines under it.
LinePrintLayout SwapPrintLayout();
QStringList SwapPrintLines(const QList<SwapLog::Entry>& swaps, const SwapLog::Filter& filter);
