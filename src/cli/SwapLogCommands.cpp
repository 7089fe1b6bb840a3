/*
 * Runs the "trocas" command. It parses the filter options into a SwapQueryInput, lets
 * PlanSwapQuery turn them into a filter or a refusal, and lists each matching swap on one line
 * with " | " between its columns. The same list can also be written to a CSV file and printed to a
 * PDF. Printing happens only in builds with RAVELHA_CLI_PRINT and only when the running
 * application is a QGuiApplication. In any other case writePdf reports that printing is
 * unavailable and returns Refused.
 */
#include "SwapLogCommands.h"

#include "CliCommands.h"
#include "CliSupport.h"
#include "ExportCommands.h"

#include "audit/CsvExport.h"
#include "data/ExportTarget.h"
#include "queries/SwapQuery.h"

#include <QDir>

#include <optional>

#ifdef RAVELHA_CLI_PRINT
#include "PainterPrinter.h"
#include "PdfFile.h"

#include <QGuiApplication>
#endif

namespace Cli {

namespace {

// The columns of a listed swap are separated so, as `historico` separates the grid's.
const QString ColumnSeparator = QStringLiteral(" | ");

// Returns Ok after writing the printout. When this build or this run cannot print, it reports so
// and returns Refused. The caller has already laid out the lines.
int writePdf(const QString& pdf, const QStringList& lines)
{
#ifdef RAVELHA_CLI_PRINT
    // Printing needs the fonts of a graphical application (made by main for the printing commands).
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // Font family, size, line step and margins come from SwapPrintLayout, and each line is
        // placed on the page through PageLines.
        const LinePrintLayout layout = SwapPrintLayout();
        WritePdf(pdf,
                 [&](PageDevice& page) {
                     PageLines device(page, layout.family, layout.pointSize, layout.step, layout.left, layout.top);
                     PrintLines(device, lines);
                 },
                 PdfPageLayout(), SwapQueryTitle);
        err(QStringLiteral("Trocas impressas em %1").arg(QDir::toNativeSeparators(pdf)));
        return Ok;
    }
#else
    // Marks the parameters as used in builds without printing, where only the refusal below runs.
    Q_UNUSED(pdf)
    Q_UNUSED(lines)
#endif
    err(QStringLiteral("Esta compilação de ravelha-cli não imprime."));
    return Refused;
}

}

int RunSwapLog(const QStringList& arguments)
{
    SwapQueryInput input;
    QStringList rest = arguments;
    QString csv, csvError;
    // --csv is taken out first, so the loop below sees only the remaining arguments, in order.
    if (!TakeCsvOption(rest, csv, csvError))
        return badUsage(csvError, SwapLogUsage());
    QString pdf;
    bool lastDayGiven = false;
    // Options are consumed from the front with their values. A repeated --de, --ate, --numero or
    // --servicos replaces the earlier value, while a second --pdf falls through to the
    // unexpected-argument branch.
    while (!rest.isEmpty()) {
        const QString option = rest.takeFirst();
        const bool takesValue = option == QStringLiteral("--de") || option == QStringLiteral("--ate")
                                || option == QStringLiteral("--numero") || option == QStringLiteral("--servicos")
                                || option == QStringLiteral("--pdf");
        // This is checked before the branches, so an option at the end of the line, such as
        // "trocas --de", is reported as missing its value instead of taking from an empty list.
        if (takesValue && rest.isEmpty())
            return badUsage(QStringLiteral("%1 precisa de um valor.").arg(option), SwapLogUsage());
        if (option == QStringLiteral("--de")) {
            input.firstDay = rest.takeFirst();
        } else if (option == QStringLiteral("--ate")) {
            input.lastDay = rest.takeFirst();
            lastDayGiven = true;
        } else if (option == QStringLiteral("--numero")) {
            input.number = rest.takeFirst();
        } else if (option == QStringLiteral("--servicos")) {
            const QString typed = rest.takeFirst();
            // The whole list is rejected if any code in it is invalid.
            const std::optional<QList<int>> codes = serviceCodes(typed);
            if (!codes)
                return badUsage(QStringLiteral("--servicos %1: use códigos de 1 a 30 separados por vírgula (1,3,12).")
                                    .arg(typed),
                                SwapLogUsage());
            input.services = *codes;
        } else if (option == QStringLiteral("--pdf") && pdf.isEmpty()) {
            // Resolved against the folder the command was given from, because the session makes
            // the data folder the current folder.
            pdf = fromStartFolder(rest.takeFirst());
        } else {
            return badUsage(QStringLiteral("Argumento inesperado: %1").arg(option), SwapLogUsage());
        }
    }
    // For example, "--ate" given without "--de" is refused, because the period starts on the Data
    // Início.
    if (lastDayGiven && input.firstDay.isEmpty())
        return badUsage(QStringLiteral("--ate precisa de --de: o período começa na Data Início."), SwapLogUsage());
    // A file the printout may not replace is refused before anything is listed.
    if (!pdf.isEmpty())
        ExportTarget::check(pdf);

    // A refusal ends the command before any search is made or any file is written.
    const SwapQueryPlan plan = PlanSwapQuery(input);
    if (!plan.refusal.isEmpty()) {
        err(plan.refusal);
        return Refused;
    }
    const QList<SwapLog::Entry> swaps = SearchSwaps(plan.filter);
    for (const SwapLog::Entry& swap : swaps)
        out(SwapTexts(swap).join(ColumnSeparator));
    // Finding nothing still returns Ok, and any CSV or PDF that was asked for is still written.
    if (swaps.isEmpty())
        err(SwapsNothingFound);
    if (!csv.isEmpty()) {
        Csv::Write(csv, SwapSpreadsheet(swaps));
        err(QStringLiteral("Trocas gravadas em %1").arg(QDir::toNativeSeparators(csv)));
    }
    // The PDF's outcome decides the exit code. The CSV has already been written by this point.
    if (!pdf.isEmpty())
        return writePdf(pdf, SwapPrintLines(swaps, plan.filter));
    return Ok;
}

QString SwapLogUsage()
{
    return QStringLiteral("     ravelha-cli [--dados PASTA] trocas [--de DD/MM/AA [--ate DD/MM/AA]] [--numero NUM] "
                          "[--servicos COD,COD...] [--pdf ARQUIVO] [--csv ARQUIVO]\n");
}

}
