/*
 * Runs historico, a search of the rostering history that is listed on standard output and can also
 * be written as a spreadsheet and a PDF printout. RunHistory takes --csv and --pdf out before it
 * reads the other options, and fills a HistorySearchInput. PlanHistorySearch then refuses or
 * shapes the search before SearchHistory runs it. When names are asked for, they replace only the
 * number column of the listing; the spreadsheet and the printout get the rows as found.
 */
#include "QueryCommands.h"

#include "CliCommands.h"
#include "CliSupport.h"

#include "ExportCommands.h"
#include "PdfOption.h"

#include "audit/CsvExport.h"
#include "data/Dates.h"
#include "data/SoldierNames.h"
#include "queries/HistoryPrintout.h"
#include "queries/HistorySearch.h"

#include <QDir>

#include <optional>

namespace Cli {

namespace {

// The columns of a listed row are separated so, in the grid's order.
const QString ColumnSeparator = QStringLiteral(" | ");

}

int RunHistory(const QStringList& arguments)
{
    HistorySearchInput input;
    bool lastDayGiven = false;
    bool withNames = false;   // --nomes: each number followed by the soldier's rank and name
    QStringList rest = arguments;
    QString csv, pdf, fileError;
    // File options come out first, and a file the export may not replace throws before any row is
    // listed.
    if (!TakeCsvOption(rest, csv, fileError) || !TakePdfOption(rest, pdf, fileError))
        return badUsage(fileError);
    while (!rest.isEmpty()) {
        const QString option = rest.takeFirst();
        const bool takesValue = option == QStringLiteral("--de") || option == QStringLiteral("--ate")
                                || option == QStringLiteral("--servicos") || option == QStringLiteral("--numero");
        if (takesValue && rest.isEmpty())
            return badUsage(QStringLiteral("%1 precisa de um valor.").arg(option));
        if (option == QStringLiteral("--de")) {
            input.firstDay = rest.takeFirst();
        } else if (option == QStringLiteral("--ate")) {
            input.lastDay = rest.takeFirst();
            lastDayGiven = true;
        } else if (option == QStringLiteral("--servicos")) {
            const QString typed = rest.takeFirst();
            // Repeated codes collapse and the codes are sorted: "12,3,3" becomes 3,12.
            const std::optional<QList<int>> codes = serviceCodes(typed);
            if (!codes)
                return badUsage(QStringLiteral("--servicos %1: use códigos de 1 a 30 separados por vírgula (1,3,12).")
                                    .arg(typed));
            input.services = *codes;
        } else if (option == QStringLiteral("--numero")) {
            input.number = rest.takeFirst();
        } else if (option == QStringLiteral("--nomes")) {
            withNames = true;
        } else if ((option == QStringLiteral("--pt") || option == QStringLiteral("--vm")) && input.kind.isEmpty()) {
            input.kind = option == QStringLiteral("--pt") ? QStringLiteral("Pt") : QStringLiteral("Vm");
        } else {
            return badUsage(QStringLiteral("Argumento inesperado: %1").arg(option));
        }
    }
    // As in the window, where the first day is copied into the last: --de alone is that one day.
    if (lastDayGiven && input.firstDay.isEmpty())
        return badUsage(QStringLiteral("--ate precisa de --de: o período começa na Data Início."));
    // Without --ate, the search covers only the --de day. With neither option, both days stay
    // empty and PlanHistorySearch decides what that means.
    if (!lastDayGiven)
        input.lastDay = input.firstDay;

    const HistorySearchPlan plan = PlanHistorySearch(input);
    if (!plan.refusal.isEmpty()) {
        err(plan.refusal);
        return Refused;
    }
    const QList<HistoryRow> rows = SearchHistory(plan.search);
    // The store of names is read only when --nomes is given.
    const SoldierNames names = withNames ? SoldierNames::FromStore() : SoldierNames();
    for (const HistoryRow& row : rows) {
        // A copy is changed for display, so rows keep their plain numbers for the CSV and the PDF.
        HistoryRow shown = row;
        if (withNames)
            shown.num = names.listWithNames(row.num);
        // A record a swap changed carries the grid's mark ("1 troca") after the five columns.
        const QString mark = HistorySwapMark(row);
        out(HistoryGridTexts(shown).join(ColumnSeparator) + (mark.isEmpty() ? QString() : ColumnSeparator + mark));
    }
    if (!csv.isEmpty()) {
        // The CSV is written before the PDF, so a PDF that later fails leaves the CSV already
        // written.
        Csv::Write(csv, Csv::HistoryTable(rows));
        err(QStringLiteral("Pesquisa gravada em %1").arg(QDir::toNativeSeparators(csv)));
    }
    if (!pdf.isEmpty()) {
        // "Imprimir" of the window with no row picked: every row of the search.
        const QStringList lines = HistoryPrintLines(rows);
        // The exit is WritePrintout's. In a build that does not print it is Refused, even though
        // the listing and the CSV are already done.
        return WritePrintout(pdf, [&](PageDevice& page) { PrintLines(page, HistoryPrintLayout(), lines); },
                             HistoryPrintTitle);
    }
    return Ok;
}

QString HistoryUsage()
{
    return QStringLiteral("     ravelha-cli [--dados PASTA] historico [--de DD/MM/AA [--ate DD/MM/AA]] "
                          "[--servicos COD,COD...] [--numero NUM] [--pt|--vm] [--nomes] [--csv ARQUIVO] [--pdf ARQUIVO]\n");
}

}
