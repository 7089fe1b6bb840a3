#pragma once
// The rank and name of a soldier number, for every place where the keeper reads or types numbers
// (the windows' hints and name lines, ravelha-cli --nomes, the exports). A number that no record
// of the register holds is said to be nobody's.

#include "ModelRecords.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

inline const QString NotInRegister = QStringLiteral("não consta do cadastro");

class SoldierNames {
public:
    SoldierNames() = default;
    // From records (the model's SoldierTable, a computed copy); empty and "x" numbers are skipped.
    explicit SoldierNames(const std::vector<SoldierRecord>& soldiers);
    // The register as stored (Basico of the data alias), read without touching the model, so that
    // a roster waiting to be committed in memory is left alone.
    static SoldierNames FromStore();

    // "Cb Lemos", or nothing for a number of nobody.
    std::optional<QString> find(const QString& num) const;
    // "Cb Lemos", or NotInRegister.
    QString rankAndName(const QString& num) const;
    // "11 (Cb Lemos)", "99 (não consta do cadastro)".
    QString numberAndName(const QString& num) const;
    // Every number of a list written with blanks ("11 12"), each with its name, separated by ", ";
    // empty for a list of no numbers.
    QString listWithNames(const QString& numbers) const;

private:
    QHash<QString, QString> m_names;
};

// The numbers of a text holding them separated by blanks, extra blanks passed over.
QStringList NumbersIn(const QString& text);
