/*
 * Flattens the service board and the membership report into tables of texts for the shared
 * spreadsheet writer, with the caption row first.
 */
#include "ReportCsv.h"

namespace Csv {

Table BoardTable(const ServiceBoard& board)
{
    // Columns without a service (a free code) say nothing in a spreadsheet and are left out.
    QList<int> columns;
    // Column 0 holds the number and is written first, so the scan starts at 1. The same list of
    // kept indexes is then read from every row, which keeps the captions and the cells aligned.
    for (int column = 1; column < ServiceBoard::Columns; ++column)
        if (!board.headers[column].isEmpty())
            columns << column;
    QStringList captions{QStringLiteral("Nº")};
    for (int column : columns)
        captions << board.headers[column];
    Table table{captions};
    for (const ServiceBoard::Line& row : board.rows) {
        QStringList line{row[0]};
        for (int column : columns)
            line << row[column];
        table << line;
    }
    return table;
}

Table MembershipTable(const MembershipReport& report)
{
    Table table{{QStringLiteral("Nº"), QStringLiteral("Posto/Graduação"), QStringLiteral("Nome")}};
    // Ranks and names are read at the same index as the numbers, so all three lists must be the
    // same length.
    for (int i = 0; i < report.numbers.size(); ++i)
        table << QStringList{report.numbers.at(i), report.ranks.at(i), report.names.at(i)};
    return table;
}

}
