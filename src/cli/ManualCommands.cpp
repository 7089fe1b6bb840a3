/*
 * Runs the manual subcommand: a grid of services typed in a text file is verified, committed or
 * printed on the manual-rostering core. RunManual takes --pdf and --mensagens out first, so what
 * remains must be exactly the action, the day and the file. The session prepares the grid up to
 * the day, fillFromFile lays the file's cells into it, and the session verifies the grid and, for
 * escalar, commits it. imprimir without --mensagens prints the filled grid before any
 * verification. With --mensagens it prints the verification's lines instead of committing.
 */
#include "ManualCommands.h"

#include "CliCommands.h"
#include "CliSupport.h"
#include "PdfOption.h"

#include "data/CoreError.h"
#include "data/TextFile.h"
#include "manual/ManualPrintout.h"
#include "manual/ManualSession.h"

#include <QHash>

namespace Cli {

namespace {

// Cells are split on this character only, so blanks inside a cell stay part of it.
constexpr char Separator = '|';

// A grid file holds a line per service; a line is the code and six cells, each a list of numbers
// the history can keep (120 characters), with room for blanks.
const TextFile::Limits GridFileLimits{QStringLiteral("uma Grade de Serviços"), QStringLiteral("um serviço"),
                                      Capacity::Services, 1024, 128 * 1024};

// A line of a bad grid file, named by file and line.
CoreError badLine(const QString& file, int line, const QString& what)
{
    // The file is named as the user typed it, not by its resolved path, so the message matches
    // what was written on the command line.
    return CoreError(QStringLiteral("A linha %1 do arquivo %2 %3").arg(line).arg(file, what));
}

// Puts the cells of the grid file into the rows of their services: one line per service code,
// COD|cell1|...|cell6; blank lines are passed over. A cell is taken as written, blanks included.
void fillFromFile(ManualGrid& grid, const QString& typedName)
{
    // The name is resolved against the folder the command was given in, because the session has
    // made the data folder the current one.
    const QStringList lines = TextFile::readLinesWithin(fromStartFolder(typedName), GridFileLimits);
    QHash<int, int> lineOfCode;
    for (int i = 0; i < lines.size(); ++i) {
        const int number = i + 1;
        // Blank lines are skipped but still counted, so the number in an error is the file's own
        // line number.
        if (lines.at(i).trimmed().isEmpty())
            continue;
        const QStringList parts = lines.at(i).split(QLatin1Char(Separator));
        bool ok = false;
        const int code = parts.first().trimmed().toInt(&ok);
        int row = -1;
        // A first field that does not parse leaves ok false, so this loop never runs and row stays
        // -1. That case is then refused below, the same as an unregistered code.
        for (int r = 0; ok && r < grid.serviceRows(); ++r) {
            if (grid.rows.at(r).code == code)
                row = r;
        }
        if (row < 0)
            throw badLine(typedName, number, QStringLiteral("começa por \"%1\", que não é o código de um serviço cadastrado.")
                                                 .arg(parts.first()));
        if (lineOfCode.contains(code))
            throw badLine(typedName, number, QStringLiteral("repete o serviço %1, já dado na linha %2.")
                                                 .arg(code)
                                                 .arg(lineOfCode.value(code)));
        lineOfCode.insert(code, number);
        const QStringList cells = parts.mid(1);
        // Fewer than six cells is allowed: cells past the last one given keep what the prepared
        // grid held.
        if (cells.size() > ManualGrid::DayColumns)
            throw badLine(typedName, number, QStringLiteral("tem %1 células; a grade tem no máximo %2 dias.")
                                                 .arg(cells.size())
                                                 .arg(ManualGrid::DayColumns));
        for (int c = 0; c < cells.size(); ++c)
            grid.rows[row].cells[c] = cells.at(c);
    }
}

}

int RunManual(const QStringList& given)
{
    QStringList arguments = given;
    const QString action = arguments.value(0);
    const bool print = action == QStringLiteral("imprimir");
    QString pdf, pdfError;
    bool messages = false;
    if (print) {
        // --pdf is taken out before the argument count is checked. For example, "imprimir 01/02/24
        // grade.txt --pdf out.pdf" leaves three arguments.
        if (!TakePdfOption(arguments, pdf, pdfError))
            return badUsage(pdfError, usage());
        messages = arguments.removeAll(QStringLiteral("--mensagens")) > 0;
        // A missing --pdf is reported only when the count is otherwise right; any other wrong
        // count falls to the general message below.
        if (pdf.isEmpty() && arguments.size() == 3)
            return badUsage(QStringLiteral("manual imprimir: falta --pdf ARQUIVO."), usage());
    }
    // For verificar and escalar nothing is taken out, so a stray --pdf or --mensagens makes the
    // count wrong and leads to the usage message.
    if (arguments.size() != 3
        || (action != QStringLiteral("verificar") && action != QStringLiteral("escalar") && !print)) {
        err(arguments.size() != 3 ? QStringLiteral("manual: use verificar|escalar DD/MM/AA ARQUIVO, ou imprimir DD/MM/AA "
                                                   "ARQUIVO --pdf SAIDA [--mensagens].")
                                  : QStringLiteral("manual: ação desconhecida: %1").arg(action));
        err(usage());
        return BadUsage;
    }

    ManualSession session;
    ManualPreparation preparation = session.prepare(arguments.at(1));
    // A refused preparation stops here, before the grid file is read.
    if (!preparation.prepared()) {
        err(preparation.refusal);
        return Refused;
    }
    ManualGrid grid = preparation.grid;
    fillFromFile(grid, arguments.at(2));

    // "Grade" of the tab's "Imprimir": the grid as typed, verified or not.
    if (print && !messages) {
        const QStringList lines = GridPrintLines(grid);
        return WritePrintout(pdf, [&](PageDevice& page) { PrintLines(page, GridPrintLayout(), lines); },
                             GridPrintTitle);
    }

    const ManualVerification verification = session.verify(grid);
    // A failed verification is refused before anything is listed, so neither imprimir --mensagens
    // nor escalar writes or commits anything on it.
    if (!verification.verifiedOk()) {
        err(verification.stopMessage);
        return Refused;
    }
    for (const QString& line : verification.lines)
        out(line);
    out(QStringLiteral("== Mensagens"));
    for (const QString& message : verification.countMessages)
        out(message);
    if (action == QStringLiteral("verificar"))
        return Ok;
    // "Mensagens" of the tab's "Imprimir": the list the verification filled.
    if (print) {
        const QStringList lines = MessagesPrintLines(verification.lines);
        return WritePrintout(pdf, [&](PageDevice& page) { PrintLines(page, MessagesPrintLayout(), lines); },
                             MessagesPrintTitle);
    }

    // Like "Escalar", a commit says nothing of its own.
    const ManualCommitOutcome outcome = session.commit(verification.grid);
    if (!outcome.done) {
        err(outcome.message);
        return Refused;
    }
    // A notice goes to standard error while the exit stays Ok.
    if (!outcome.notice.isEmpty())
        err(outcome.notice);
    return Ok;
}

QString ManualUsage()
{
    return QStringLiteral(
        "     ravelha-cli [--dados PASTA] manual verificar|escalar DD/MM/AA ARQUIVO\n"
        "     ravelha-cli [--dados PASTA] manual imprimir DD/MM/AA ARQUIVO --pdf SAIDA.pdf [--mensagens]\n"
        "       (a Grade de Serviços até DD/MM/AA; ARQUIVO tem uma linha por serviço, COD|célula1|...|célula6:\n"
        "        a célula i é a do i-ésimo dia, com os números dos militares separados por um espaço, e pode\n"
        "        ficar vazia; imprimir grava a impressão \"Grade\" da grade, ou \"Mensagens\" da verificação)\n");
}

}
