/*
 * Runs the "quadro" command, which shows the services each soldier did between two days in the Pt
 * roster, the Vm roster or both. The table is printed as text lines and can also be written to a
 * CSV file and a landscape PDF. The --csv and --pdf options and the kind flags are stripped from
 * the arguments first, so exactly the two days must remain.
 */
#include "SummaryCommands.h"

#include "CliCommands.h"
#include "CliSupport.h"

#include "ExportCommands.h"
#include "PdfOption.h"

#include "audit/CsvExport.h"
#include "queries/ServicesPerSoldier.h"
#include "queries/ServicesPerSoldierPrintout.h"

#include <QDir>

namespace Cli {

namespace {

}

int RunSummary(const QStringList& arguments)
{
    QStringList rest = arguments;
    QString csv, pdf, fileError;
    // Both helpers remove their options from rest, so only flags and days are left for the checks
    // below.
    if (!TakeCsvOption(rest, csv, fileError) || !TakePdfOption(rest, pdf, fileError))
        return badUsage(fileError);
    // removeAll both detects the flag and strips it, so a repeated --pt is accepted.
    const bool black = rest.removeAll(QStringLiteral("--pt")) > 0;
    const bool red = rest.removeAll(QStringLiteral("--vm")) > 0;
    if (black && red)
        return badUsage(QStringLiteral("quadro: use --pt ou --vm, não os dois (sem nenhum: ambas as escalas)."));
    // Any leftover option is refused before the day count is checked, so a mistyped flag is not
    // reported as a wrong number of days.
    for (const QString& argument : rest)
        if (argument.startsWith(QStringLiteral("--")))
            return badUsage(QStringLiteral("Argumento inesperado: %1").arg(argument));
    if (rest.size() != 2)
        return badUsage(QStringLiteral("quadro precisa do primeiro e do último dia: quadro DE ATE [--pt|--vm]."));

    // With neither flag given, both kinds are counted.
    const DayKindChoice kind = black ? DayKindChoice::Preta : red ? DayKindChoice::Vermelha : DayKindChoice::Ambas;
    const ServiceCountsOutcome outcome = CountServicesPerSoldier(rest.at(0), rest.at(1), kind);
    if (!outcome.done()) {
        err(outcome.refusal);
        return Refused;
    }
    const SummaryTable table = ShownTable(outcome.counts);
    for (const QString& line : SummaryTextLines(table))
        out(line);
    if (!csv.isEmpty()) {
        Csv::Write(csv, Csv::SummaryCsvTable(table));
        // The confirmation goes to err, which keeps out limited to the table lines.
        err(QStringLiteral("Quadro gravado em %1").arg(QDir::toNativeSeparators(csv)));
    }
    if (!pdf.isEmpty()) {
        // The window's "Imprimir": landscape, every column, under the title naming period and kind.
        const QString title = SummaryPrintTitle(outcome.counts);
        // The PDF's result becomes the exit code. The text and the CSV have already been written
        // by this point.
        return WritePrintout(pdf, [&](PageDevice& page) { PrintServicesPerSoldier(page, table, title); },
                             QStringLiteral("Quadro dos Serviços"), QPageLayout::Landscape);
    }
    return Ok;
}

QString SummaryUsage()
{
    return QStringLiteral(
        "     ravelha-cli [--dados PASTA] quadro DE ATE [--pt|--vm] [--csv ARQUIVO] [--pdf ARQUIVO]\n"
        "       (os serviços de cada militar de DE a ATE, na escala preta (--pt), vermelha (--vm) ou em ambas:\n"
        "        a linha dos títulos, uma linha por militar e a linha SOMA, colunas separadas por \" | \")\n");
}

}
