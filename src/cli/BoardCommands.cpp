/*
 * Implements `quadro-escalas` and `membros`, both printing a report on standard output and
 * optionally writing it as CSV and as a PDF printout. RunBoard takes --csv and --pdf out first,
 * then reads --numeros and --servicos, each at most once, builds the board for the chosen soldiers
 * and narrows it to the chosen services. The same Csv table feeds both the padded screen lines and
 * the CSV file, so the two always match. RunMembership picks one of two lists by name and prints,
 * writes and prints out the same report.
 */
#include "BoardCommands.h"

#include "CliCommands.h"
#include "CliSupport.h"
#include "ExportCommands.h"
#include "PdfOption.h"

#include "audit/ReportCsv.h"
#include "queries/MembershipReport.h"
#include "queries/ServiceBoard.h"
#include "queries/ServiceBoardPrintout.h"

#include <QDir>
#include <algorithm>
#include <optional>

namespace Cli {

namespace {

// A list of values separated by commas, or none when one of them is empty.
std::optional<QStringList> listOf(const QString& typed)
{
    // Each value is trimmed; "21, 22,30" gives {"21","22","30"}, while "21,,30" or an empty string
    // (one empty value) gives nullopt.
    QStringList values;
    for (const QString& value : typed.split(QLatin1Char(','))) {
        if (value.trimmed().isEmpty())
            return std::nullopt;
        values << value.trimmed();
    }
    return values;
}

// The table's columns padded to their widest cell and joined by " | ", as `quadro` prints.
QStringList paddedLines(const Csv::Table& table)
{
    // Rows may differ in length, so the width list grows whenever a row has more cells than any
    // row before it.
    QList<int> widths;
    for (const QStringList& row : table)
        for (int c = 0; c < row.size(); ++c) {
            if (c >= widths.size())
                widths << 0;
            widths[c] = std::max(widths[c], int(row[c].size()));
        }
    QStringList lines;
    for (const QStringList& row : table) {
        // A row ends at its last filled cell.
        qsizetype filled = row.size();
        // Trailing empty cells are dropped, but the first cell always stays: {"21","","S",""}
        // keeps three cells, {"",""} keeps one.
        while (filled > 1 && row.at(filled - 1).isEmpty())
            --filled;
        QStringList cells;
        for (int c = 0; c < filled; ++c)
            cells << row[c].leftJustified(widths[c]);
        // The trim removes the padding of the last cell, so no line ends in spaces.
        lines << cells.join(QStringLiteral(" | ")).trimmed();
    }
    return lines;
}

}

int RunBoard(const QStringList& arguments)
{
    QStringList rest = arguments;
    QString csv, pdf, fileError;
    // Both file options are taken from anywhere in the arguments before the loop; whichever fails
    // leaves its message in the shared fileError.
    if (!TakeCsvOption(rest, csv, fileError) || !TakePdfOption(rest, pdf, fileError))
        return badUsage(fileError, BoardUsage());
    std::optional<QStringList> numbers;
    std::optional<QList<int>> codes;
    while (!rest.isEmpty()) {
        const QString option = rest.takeFirst();
        // A value flag given as the last argument is bad usage rather than reading past the end of
        // the list.
        if ((option == QStringLiteral("--numeros") || option == QStringLiteral("--servicos")) && rest.isEmpty())
            return badUsage(QStringLiteral("%1 precisa de um valor.").arg(option), BoardUsage());
        // Each option is accepted only once; a second --numeros or --servicos falls through to
        // "Argumento inesperado".
        if (option == QStringLiteral("--numeros") && !numbers) {
            numbers = listOf(rest.takeFirst());
            if (!numbers)
                return badUsage(QStringLiteral("--numeros: use números separados por vírgula (21,22,30)."), BoardUsage());
        } else if (option == QStringLiteral("--servicos") && !codes) {
            const QString typed = rest.takeFirst();
            QList<int> chosen;
            // Any code that serviceCode rejects makes the whole list bad usage; nothing is built.
            for (const QString& text : typed.split(QLatin1Char(','))) {
                const std::optional<int> code = serviceCode(text);
                if (!code)
                    return badUsage(QStringLiteral("--servicos %1: use códigos de 1 a 30 separados por vírgula (1,3,25).")
                                        .arg(typed), BoardUsage());
                chosen << *code;
            }
            codes = chosen;
        } else {
            return badUsage(QStringLiteral("Argumento inesperado: %1").arg(option), BoardUsage());
        }
    }

    // "Pesquisar" with the soldiers chosen (every soldier without --numeros, as item 11 fills it),
    // then "Serviços" with the services chosen.
    const ServiceBoard full = numbers ? BuildServiceBoard(*numbers) : BuildFullServiceBoard();
    // Narrowing works on the already built board, so --servicos filters the soldiers chosen by
    // --numeros (or all of them).
    const ServiceBoard shown = codes ? NarrowServiceBoard(full, *codes) : full;
    const Csv::Table table = Csv::BoardTable(shown);
    for (const QString& line : paddedLines(table))
        out(line);
    if (!csv.isEmpty()) {
        // The CSV is the same table as the printed lines; its confirmation goes to standard error,
        // so standard output holds only the board.
        Csv::Write(csv, table);
        err(QStringLiteral("Quadro gravado em %1").arg(QDir::toNativeSeparators(csv)));
    }
    if (!pdf.isEmpty())
        return WritePrintout(pdf, [&](PageDevice& page) { PrintServiceBoard(page, shown); }, BoardTitle);
    return Ok;
}

int RunMembership(const QStringList& arguments)
{
    QStringList rest = arguments;
    QString csv, pdf, fileError;
    if (!TakeCsvOption(rest, csv, fileError) || !TakePdfOption(rest, pdf, fileError))
        return badUsage(fileError, BoardUsage());
    // After the file options exactly one argument must remain: the list's name; with more, the
    // second one is named as unexpected.
    if (rest.size() != 1)
        return badUsage(rest.isEmpty() ? QStringLiteral("membros: diga qual lista, sem-escala (item 8) ou sem-cadastro (item 9).")
                                       : QStringLiteral("Argumento inesperado: %1").arg(rest.at(1)),
                        BoardUsage());
    MembershipList which;
    if (rest.first() == QStringLiteral("sem-escala"))
        which = MembershipList::RegisteredInNoRoster;
    else if (rest.first() == QStringLiteral("sem-cadastro"))
        which = MembershipList::InRosterNotRegistered;
    else
        return badUsage(QStringLiteral("membros: lista desconhecida: %1 (sem-escala ou sem-cadastro).").arg(rest.first()),
                        BoardUsage());

    // The report already holds its printed lines and its title; the CSV and the PDF are built from
    // this same report.
    const MembershipReport report = BuildMembershipReport(which);
    for (const QString& line : report.lines)
        out(line);
    if (!csv.isEmpty()) {
        Csv::Write(csv, Csv::MembershipTable(report));
        err(QStringLiteral("Lista gravada em %1").arg(QDir::toNativeSeparators(csv)));
    }
    if (!pdf.isEmpty())
        return WritePrintout(pdf, [&](PageDevice& page) { PrintMembershipReport(page, report); }, report.title);
    return Ok;
}

QString BoardUsage()
{
    return QStringLiteral(
        "     ravelha-cli [--dados PASTA] quadro-escalas [--numeros NUM,NUM...] [--servicos COD,COD...] [--csv ARQUIVO] "
        "[--pdf ARQUIVO]\n"
        "       (o \"Quadro das Escalas\": um militar por linha, S onde ele concorre ao serviço; sem --numeros, todos\n"
        "        os militares cadastrados; --servicos mostra só esses serviços e quem concorre a algum deles)\n"
        "     ravelha-cli [--dados PASTA] membros sem-escala|sem-cadastro [--csv ARQUIVO] [--pdf ARQUIVO]\n"
        "       (itens 8 e 9 de \"Manutenção\": cadastrados que não estão em nenhuma escala, ou números de uma\n"
        "        escala sem cadastro)\n");
}

}
