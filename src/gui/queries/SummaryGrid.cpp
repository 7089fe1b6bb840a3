/*
 * Creates, fills and annotates the read-only grid that shows a services-per-soldier table.
 * NewSummaryGrid sets the grid's fixed look once. FillSummaryGrid rebuilds every header and cell
 * from a SummaryTable each time it is called. NameSoldiersOfSummaryGrid names the soldier of a row
 * from the number in its first column.
 */
#include "SummaryGrid.h"

#include "common/Controls.h"
#include "common/NamesBeside.h"

#include <QHeaderView>
#include <QTableWidget>

namespace {
constexpr int NumberColumnWidth = 56;
constexpr int CountColumnWidth = 64;
}

QTableWidget* NewSummaryGrid(const QString& objectName, QWidget* parent)
{
    auto* grid = Named<QTableWidget>(objectName, parent);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(22);
    grid->horizontalHeader()->setDefaultSectionSize(CountColumnWidth);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->horizontalHeader()->setHighlightSections(false);
    return grid;
}

void FillSummaryGrid(QTableWidget* grid, const SummaryTable& table)
{
    // clear() drops the items and header items, so each refill starts from nothing. The row count
    // is the soldiers' lines plus one for the sums.
    grid->clear();
    grid->setColumnCount(int(table.captions.size()));
    grid->setRowCount(int(table.lines.size()) + 1);
    for (int c = 0; c < table.captions.size(); ++c) {
        auto* caption = new QTableWidgetItem(table.captions.at(c));
        caption->setToolTip(table.captions.at(c));
        grid->setHorizontalHeaderItem(c, caption);
        // Column 0 holds the soldier number and is kept narrower than the count columns.
        grid->setColumnWidth(c, c == 0 ? NumberColumnWidth : CountColumnWidth);
    }
    QList<QStringList> rows = table.lines;
    // The sums are appended as the last row, so the bold test below can recognise them by their
    // position.
    rows << table.sums;
    QFont bold = grid->font();
    bold.setBold(true);
    for (int r = 0; r < rows.size(); ++r) {
        const bool sums = r == rows.size() - 1;
        for (int c = 0; c < rows.at(r).size(); ++c) {
            auto* cell = new QTableWidgetItem(rows.at(r).at(c));
            cell->setTextAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
            // The sums row is bold in every cell, and the last cell of each other row is bold as
            // well.
            if (sums || c == rows.at(r).size() - 1)
                cell->setFont(bold);
            grid->setItem(r, c, cell);
        }
    }
    grid->scrollToTop();   // a new table is read from its first soldier
}

void NameSoldiersOfSummaryGrid(QTableWidget* grid, QLabel* line)
{
    new NamesBeside(grid, line, [grid](const QModelIndex& index) {
        const bool sums = index.row() == grid->rowCount() - 1;
        const QTableWidgetItem* number = grid->item(index.row(), 0);
        // The sums row, or a row with no cell in column 0, yields an empty number, so nobody is
        // named there.
        return sums || !number ? QString() : number->text();
    });
}
