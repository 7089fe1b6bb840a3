/*
 * Builds a new data folder from the CSV tables and text files of a source folder. install makes a
 * sibling folder ending in ".instalando" and lets fill load each CSV into both its initial table
 * and its working table, inside one transaction. fill then copies or rewrites the other files, and
 * install renames the result into place, discarding it on any failure. loadCsv parses and checks
 * every row of a file before writing any, using csvValue to turn each field into a date, a number
 * or text.
 */
#include "InitialDataSet.h"

#include "data/CountLog.h"

#include "BuildingFolder.h"
#include "CoreError.h"
#include "Dates.h"
#include "RowChecks.h"
#include "SwapLog.h"
#include "TableSchema.h"
#include "TextFile.h"
#include "UDMGeral.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace InitialDataSet {

namespace {

// Turns one CSV field into the value its column holds: an empty field is null, Ini, Fim and Dia
// must parse as dates, the number columns must be ints, and any other column stays text; a field
// that fails throws, naming `where`.
QVariant csvValue(const QString& text, const QString& column, const QString& where)
{
    if (text.isEmpty())
        return QVariant();
    static const QStringList dayColumns{"Ini", "Fim", "Dia"};
    static const QStringList numberColumns{"CodSv", "Quant", "Prio", "Folga", "Pt", "Vm"};
    if (dayColumns.contains(column)) {
        const std::optional<QDate> day = Dates::parse(text);
        if (!day)
            throw CoreError(QStringLiteral("%1: a coluna %2 não tem uma data válida: \"%3\".").arg(where, column, text));
        return *day;
    }
    if (numberColumns.contains(column)) {
        bool ok = false;
        const int value = text.toInt(&ok);
        if (!ok)
            throw CoreError(QStringLiteral("%1: a coluna %2 não tem um número: \"%3\".").arg(where, column, text));
        return value;
    }
    return text;
}

// A table of the set: header line of column names, then one row per line, fields split by ';'.
void loadCsv(TDMGeral& module, const QString& csvPath, const QStringList& tables)
{
    const QStringList lines = TextFile::readLines(csvPath);
    const QString name = QFileInfo(csvPath).fileName();
    if (lines.isEmpty())
        throw CoreError(QStringLiteral("O arquivo %1 do conjunto inicial está vazio.").arg(name));
    // The header is checked against the schema of the first table named, the initial one, and
    // every target is loaded from the same rows.
    const QStringList header = lines.first().split(QLatin1Char(';'));
    const TableSchema::Table table = TableSchema::tableOf(tables.first());
    if (header != TableSchema::columns(table.kind))
        throw CoreError(QStringLiteral("O arquivo %1 não tem as colunas de %2.").arg(name, table.name));

    std::vector<QVariantList> rows;
    // Index i is file line i + 1, so the first data row, lines.at(1), is reported as "linha 2";
    // blank lines are skipped.
    for (int i = 1; i < lines.size(); ++i) {
        if (lines.at(i).isEmpty())
            continue;
        const QStringList fields = lines.at(i).split(QLatin1Char(';'));
        const QString where = QStringLiteral("%1, linha %2").arg(name).arg(i + 1);
        if (fields.size() != header.size())
            throw CoreError(QStringLiteral("%1: esperadas %2 colunas.").arg(where).arg(header.size()));
        QVariantList row;
        QVariantList stored;   // as the table will hold it, for the checks of the loaders
        for (int c = 0; c < fields.size(); ++c) {
            row << csvValue(fields.at(c), header.at(c), where);
            // The checks see a date in its stored form, while the writers get the QDate itself.
            stored << (row.last().typeId() == QMetaType::QDate ? QVariant(Dates::toStorage(row.last().toDate()))
                                                                : row.last());
        }
        if (const std::optional<QString> refusal =
                RowChecks::checkRow(QStringLiteral("%1 (%2)").arg(table.name, where), table.kind, stored))
            throw CoreError(*refusal);
        rows.push_back(row);
    }
    // Every row was parsed and checked above, so a bad line throws before any table is written.
    for (const QString& target : tables) {
        TDMGeral::TableWriter writer(module, Alias::Ravelha, target);
        for (const QVariantList& row : rows)
            writer.append(row);
        writer.commit();
    }
}

// `folder` is where the set is built; `finalFolder` is where it will live.
void fill(const QString& folder, const QString& finalFolder, const QString& source)
{
    const QDir from(source);
    const QStringList files = from.entryList(QDir::Files, QDir::Name);
    if (!files.contains(QStringLiteral("RavSv.csv")))
        throw CoreError(QStringLiteral("O conjunto de dados inicial não foi encontrado em \"%1\".").arg(source));

    {
        // The module and the transaction live only in this block, which ends before the other
        // files are copied.
        TDMGeral module(folder, QString(), ServerAddress());   // a folder, even while a unit on a server is open
        module.createTables(Alias::Ravelha, TableSchema::workingTables() + TableSchema::initialTables());
        SqlTransaction transaction(module.database(Alias::Ravelha));   // one write for the whole set
        for (const QString& file : files) {
            if (!file.endsWith(QStringLiteral(".csv")))
                continue;
            const QString initialTable = file.chopped(4);            // RavSv1
            const QString workingTable = initialTable.mid(3);        // Sv1
            loadCsv(module, from.filePath(file), {initialTable, workingTable});
        }
        CountLog::StartAfresh(module.database(Alias::Ravelha));
        SwapLog::EnsureTable(module.database(Alias::Ravelha));   // a new folder has swapped nothing yet
        transaction.commit();
    }

    // The backup place lies beside the folder where the set will live, not beside the building
    // folder, which is renamed later.
    const QString defaultBackup = QDir(finalFolder).filePath(QStringLiteral("Espelho"));
    for (const QString& file : files) {
        if (file.endsWith(QStringLiteral(".csv")) || file.startsWith(QStringLiteral("README")))
            continue;
        const QString target = QDir(folder).filePath(file);
        // Files other than .Txt are copied byte for byte and made writable by their owner, since a
        // copy can keep the source's read-only mode, as files in Qt resources have.
        if (!file.endsWith(QStringLiteral(".Txt"), Qt::CaseInsensitive)) {
            if (!QFile::copy(from.filePath(file), target))
                throw CoreError(QStringLiteral("O arquivo %1 não pôde ser copiado para a pasta de dados.").arg(file));
            QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner);
            continue;
        }
        QStringList lines = TextFile::readLines(from.filePath(file));
        // A new data folder keeps its backup copy beside it until the keeper chooses a place.
        if (file == QStringLiteral("IniNiveis.Txt")) {
            while (lines.size() < 6)
                lines << QString();
            if (lines[5].isEmpty())
                lines[5] = QDir::toNativeSeparators(defaultBackup);
        }
        TextFile::writeLines(target, lines);
        // An Ini file also yields its working copy without the prefix: IniNiveis.Txt is written
        // again as Niveis.Txt, with the same lines.
        if (file.startsWith(QStringLiteral("Ini")))
            TextFile::writeLines(QDir(folder).filePath(file.mid(3)), lines);
    }
}

}

void install(const QString& folder, const QString& source, const QString& livesIn, bool keepMark)
{
    const QFileInfo target(folder);
    if (target.exists())
        throw CoreError(QStringLiteral("A pasta \"%1\" já existe; o conjunto inicial não foi instalado.")
                            .arg(QDir::toNativeSeparators(folder)));
    // The set is built in "<folder>.instalando", and any leftover of that name is cleared first.
    const QString building = target.absoluteFilePath() + QStringLiteral(".instalando");
    BuildingFolder::clearLeftover(building);
    BuildingFolder::create(building);
    try {
        // The backup place follows livesIn when it is given, else the folder itself.
        fill(building, livesIn.isEmpty() ? target.absoluteFilePath() : QFileInfo(livesIn).absoluteFilePath(), source);
    } catch (...) {
        BuildingFolder::discard(building);
        throw;
    }
    if (!BuildingFolder::putInPlace(building, target.absoluteFilePath(), keepMark)) {
        BuildingFolder::discard(building);
        throw CoreError(QStringLiteral("A pasta \"%1\" não pôde ser criada.").arg(QDir::toNativeSeparators(folder)));
    }
}

bool installIfMissing(const QString& folder, const QString& source)
{
    // An existing path, file or folder, is left untouched and reported as false.
    if (QFileInfo::exists(folder))
        return false;
    install(folder, source);
    return true;
}

}
