/*
 * Table model over a list of HistoryRow. The leading columns come from HistoryGridColumns and
 * HistoryGridTexts, and one more column holds the swap mark. setRows resets the whole model, so
 * attached views start over. The swap column's index is derived from HistoryGridColumns, so adding
 * a grid column there moves it along.
 */
#include "HistoryGridModel.h"

#include "SwapQuery.h"


namespace {
// CodSv is the fifth grid column (index 4); it is the one number column and is right-aligned.
constexpr int CodSvColumn = 4;

// The column after the five of the grid: the mark of a record a swap changed.
int swapColumn()
{
    // With the five grid columns, this is index 5, just past them.
    return int(HistoryGridColumns().size());
}
}

HistoryGridModel::HistoryGridModel(QObject* parent) : QAbstractTableModel(parent) {}

void HistoryGridModel::setRows(const QList<HistoryRow>& rows)
{
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

int HistoryGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int HistoryGridModel::columnCount(const QModelIndex& parent) const
{
    // Any valid parent has no children, which keeps the model a flat table.
    return parent.isValid() ? 0 : swapColumn() + 1;
}

QVariant HistoryGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return QVariant();
    const HistoryRow& row = m_rows.at(index.row());
    if (index.column() == swapColumn()) {
        // A record no swap changed shows nothing in this column, not even a hint.
        if (row.swaps.isEmpty())
            return QVariant();
        switch (role) {
        case Qt::DisplayRole:
            return HistorySwapMark(row);
        case Qt::ToolTipRole: {
            QStringList sentences;
            // The hint has one SwapSentence per swap, one per line, in the order the row holds
            // them.
            for (const SwapLog::Entry& swap : row.swaps)
                sentences << SwapSentence(swap);
            return sentences.join(QLatin1Char('\n'));
        }
        default:
            return QVariant();
        }
    }
    if (role == Qt::DisplayRole)
        return HistoryGridTexts(row).value(index.column());
    if (role == Qt::TextAlignmentRole && index.column() == CodSvColumn)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    return QVariant();
}

QVariant HistoryGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return section == swapColumn() ? HistorySwapColumn : HistoryGridColumns().value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}
