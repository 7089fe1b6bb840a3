/*
 * Maps soldier numbers to texts of rank and name, built either from records in memory or from the
 * stored Basico table. Empty numbers and the deleted mark "x" never enter the map, so they read as
 * not in the register. Lookups trim the number they are given before searching.
 */
#include "SoldierNames.h"

#include "UDMGeral.h"

namespace {

QString joined(const QString& rank, const QString& name)
{
    // Each part is trimmed, and then the whole, so an empty rank leaves no leading blank: "" and
    // "Lemos" give "Lemos".
    return (rank.trimmed() + QLatin1Char(' ') + name.trimmed()).trimmed();
}

bool isSoldier(const QString& num)
{
    return !num.isEmpty() && num != QStringLiteral("x");
}

}

SoldierNames::SoldierNames(const std::vector<SoldierRecord>& soldiers)
{
    for (const SoldierRecord& s : soldiers)
        if (isSoldier(s.Num))
            m_names.insert(s.Num, joined(s.PstGrd, s.Nome));
}

SoldierNames SoldierNames::FromStore()
{
    SoldierNames names;
    // Basico: Num, Nome, PstGrd, ...
    for (const QVariantList& row : TDMGeral::instance().readRows(Alias::Ravelha, QStringLiteral("Basico"),
                                                                 Capacity::Soldiers)) {
        // Rank is at index 2 and name at 1, so they are passed swapped to keep the rank first.
        const QString num = row.value(0).toString();
        if (isSoldier(num))
            names.m_names.insert(num, joined(row.value(2).toString(), row.value(1).toString()));
    }
    return names;
}

std::optional<QString> SoldierNames::find(const QString& num) const
{
    // Surrounding blanks are ignored: " 11 " finds the record of 11.
    const auto it = m_names.constFind(num.trimmed());
    if (it == m_names.constEnd())
        return std::nullopt;
    return *it;
}

QString SoldierNames::rankAndName(const QString& num) const
{
    return find(num).value_or(NotInRegister);
}

QString SoldierNames::numberAndName(const QString& num) const
{
    // The number is shown trimmed as well: " 11" gives "11 (...)".
    return num.trimmed() + QStringLiteral(" (") + rankAndName(num) + QLatin1Char(')');
}

QString SoldierNames::listWithNames(const QString& numbers) const
{
    QStringList named;
    for (const QString& num : NumbersIn(numbers))
        named << numberAndName(num);
    return named.join(QStringLiteral(", "));
}

QStringList NumbersIn(const QString& text)
{
    // "11  12 " gives "11" and "12": the empty pieces that double and trailing blanks leave are
    // skipped.
    return text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}
