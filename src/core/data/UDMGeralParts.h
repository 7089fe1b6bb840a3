#pragma once
// What the files of the data module share among themselves (not for use elsewhere).

#include "Dates.h"
#include "UDMGeral.h"

#include <QVariant>

namespace UDMGeralParts {

// A value as the tables hold it: days as ISO text, a null day as an empty column.
inline QVariant storable(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDate) {
        const QDate day = value.toDate();
        return day.isValid() ? QVariant(Dates::toStorage(day)) : QVariant(QMetaType(QMetaType::QString));
    }
    return value;
}

// The table as the keeper reads it in messages: the backup copy's tables are named as such.
inline QString tableLabel(Alias alias, const QString& table)
{
    return alias == Alias::Ravelha ? table : table + QStringLiteral(" da cópia de segurança");
}

}
