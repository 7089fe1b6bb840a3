#include "ServiceBoardPrintout.h"

#include <QList>
#include <algorithm>

namespace {

// The board's columns `first` to `last` printed in the places of columns 1, 2, ...
struct ColumnBlock {
    int first = 1;
    int last = ServiceBoard::ShownColumns - 1;
    int place(int column) const { return column - first + 1; }
};

void printHeaders(PageDevice& page, const ServiceBoard& board, const BoardPrintLayout& layout, const ColumnBlock& block)
{
    page.setFont(layout.family, layout.pointSize);
    for (int column = block.first; column <= block.last; ++column)
        if (!board.headers[column].isEmpty())
            page.text(layout.headerX(block.place(column)), layout.headerLine(block.place(column)), board.headers[column]);
}

}

int PrintServiceBoard(PageDevice& page, const ServiceBoard& board, const BoardPrintLayout& layout)
{
    const int step = std::max(1, layout.step);
    // Rows on a page: as many as fit with their whole step above the bottom, at least one.
    const int perPage = std::max(1, (page.pageHeight() - layout.firstRowY) / step);
    QList<ColumnBlock> blocks{ColumnBlock{}};
    const int columns = ColumnsInUse(board);
    if (columns > ServiceBoard::ShownColumns)
        blocks << ColumnBlock{ServiceBoard::ShownColumns, columns - 1};
    page.begin();
    int pages = 0;
    for (const ColumnBlock& block : blocks) {
        if (pages > 0)
            page.newPage();
        ++pages;
        printHeaders(page, board, layout, block);
        for (size_t i = 0; i < board.rows.size(); ++i) {
            const int k = int(i % perPage);
            if (i > 0 && k == 0) {
                // A taller board goes on to another page: no soldier is left off the paper.
                page.newPage();
                ++pages;
                printHeaders(page, board, layout, block);
            }
            const ServiceBoard::Line& row = board.rows[i];
            const int y = layout.firstRowY + k * step;
            if (!row[0].isEmpty())
                page.text(layout.cellX(0), y, row[0]);
            for (int column = block.first; column <= block.last; ++column)
                if (!row[column].isEmpty())
                    page.text(layout.cellX(block.place(column)), y, row[column]);
        }
    }
    page.end();
    return pages;
}
