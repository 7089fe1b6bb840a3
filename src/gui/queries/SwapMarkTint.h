#pragma once
// The column "Trocas" of the history search's grid: a record a swap changed stands out on a pale
// amber, bold, so the keeper's eye finds it; the current row keeps its tint.

#include "common/PickingGrid.h"

#include <QFont>

class SwapMarkTint : public CurrentRowTint {
public:
    using CurrentRowTint::CurrentRowTint;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        CurrentRowTint::initStyleOption(option, index);
        if (index.data().toString().isEmpty() || (option->state & QStyle::State_Selected))
            return;
        option->backgroundBrush = QColor(255, 224, 140);
        option->font.setBold(true);
    }
};
