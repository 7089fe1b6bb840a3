/*
 * Turns tables of texts, a caption row first and then a row per line, into the bytes of a
 * semicolon-separated spreadsheet, and writes those bytes as one whole file through ExportTarget.
 * HistoryTable, SummaryCsvTable and RosterTable each build such a table from the model. Text then
 * encodes the table as UTF-8 after three leading bytes, one CRLF-ended line per row. Write is
 * simply Text followed by the whole-file write.
 */
#include "CsvExport.h"

#include "data/Dates.h"
#include "data/ExportTarget.h"
#include "data/SoldierNames.h"
#include "rostering/Computation.h"

#include <QHash>

namespace Csv {

namespace {

// A field is quoted only when it holds the separator, a quote or a line break. Quotes inside it
// are doubled, so a"b;c becomes "a""b;c" and reads back as one field.
QString field(const QString& text)
{
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\r'))
        && !text.contains(QLatin1Char('\n')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

}

QByteArray Text(const Table& table)
{
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QStringList& row : table) {
        QStringList fields;
        for (const QString& text : row)
            fields << field(text);
        bytes += fields.join(QLatin1Char(';')).toUtf8() + "\r\n";
    }
    return bytes;
}

void Write(const QString& path, const Table& table)
{
    ExportTarget::writeWhole(path, Text(table));
}

Table HistoryTable(const QList<HistoryRow>& rows)
{
    Table table{HistoryGridColumns()};
    for (const HistoryRow& row : rows)
        table << HistoryGridTexts(row);
    return table;
}

Table SummaryCsvTable(const SummaryTable& shown)
{
    Table table{shown.captions};
    table += shown.lines;
    table << shown.sums;
    return table;
}

Table RosterTable(const RosterRun& run)
{
    Table table{{QStringLiteral("Dia"), QStringLiteral("PtVm"), QStringLiteral("Serviço"), QStringLiteral("Números"),
                 QStringLiteral("Nomes")}};
    // A refused run, or one with no verified result, gives the captions alone.
    if (run.refused || !run.verified)
        return table;
    const SoldierNames names(run.verified->soldiers);
    for (const HistoryRecord& record : run.verified->history) {
        // Records without a service description, and days outside the run's span, give no row.
        if (record.Descr.isEmpty() || !run.spanDays.contains(record.Dia))
            continue;
        // Empty pieces are dropped, so "12  34" shows as "12 34". Each number gets a name, and one
        // not found shows "(sem cadastro)".
        const QStringList numbers = record.Num.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QStringList shownNames;
        for (const QString& num : numbers)
            shownNames << names.find(num).value_or(QStringLiteral("(sem cadastro)"));
        table << QStringList{Dates::show(record.Dia), record.PtVm, record.Descr.trimmed(),
                             numbers.join(QLatin1Char(' ')), shownNames.join(QStringLiteral(" / "))};
    }
    return table;
}

}
