/*
 * Keeps the hand-filled grid of one unit as an indented JSON file in the data folder. save turns a
 * ManualDraft into JSON and writes it through a QSaveFile, load reads it back and checks every
 * field, and discard deletes it. Each call asks the TDMGeral instance which unit is open, both for
 * the file's name and for the unit label stored inside. Content that does not read as a draft is
 * raised as Damaged, which only load catches: there the file is renamed aside and the keeper gets
 * a CoreError.
 */
#include "ManualDraft.h"

#include "data/CoreError.h"
#include "data/DataFolder.h"
#include "data/Dates.h"
#include "data/FileErrors.h"
#include "data/UDMGeral.h"

#include <QFile>
#include <QSaveFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Written as "arquivo" and required back word for word by fromJson; a JSON file without it is
// taken as no draft at all.
const QString Kind = QStringLiteral("Ravelha: Grade de Serviços em preparo");

// A draft is a few kilobytes; the limit only keeps a wrong file from being read whole.
constexpr qint64 MaxDraftBytes = 4 * 1024 * 1024;

// The unit the draft belongs to: empty for the data folder's own unit.
QString unitLabel()
{
    const TDMGeral& module = TDMGeral::instance();
    return module.onServer() ? module.server().label() : QString();
}

QJsonArray texts(const std::array<QString, ManualGrid::DayColumns>& cells)
{
    QJsonArray array;
    for (const QString& cell : cells)
        array << cell;
    return array;
}

// Typed cells outside the grid's rows or day columns are dropped here, because fromJson refuses a
// file holding any. For example, with 5 rows, a typed pair (7, 2) is left out.
QByteArray toJson(const ManualDraft& draft)
{
    QJsonArray rows;
    for (const ManualGridRow& row : draft.grid.rows)
        rows << QJsonObject{{"servico", row.descr}, {"codigo", row.code}, {"celulas", texts(row.cells)}};
    QJsonArray typed;
    for (const QPair<int, int>& cell : draft.typed)
        if (cell.first >= 0 && cell.first < draft.grid.rows.size() && cell.second >= 0 && cell.second < ManualGrid::DayColumns)
            typed << QJsonArray{cell.first, cell.second};
    const QJsonObject object{{"arquivo", Kind},
                             {"unidade", unitLabel()},
                             {"escalarAte", Dates::show(draft.end)},
                             {"dias", texts(draft.grid.days)},
                             {"linhas", rows},
                             {"digitadas", typed}};
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

struct Damaged {
    QString why;
};

// Accepts only an array of exactly DayColumns strings. A wrong element returns false after the
// earlier cells were already overwritten.
bool readTexts(const QJsonValue& value, std::array<QString, ManualGrid::DayColumns>& cells)
{
    const QJsonArray array = value.toArray();
    if (!value.isArray() || array.size() != ManualGrid::DayColumns)
        return false;
    for (int c = 0; c < ManualGrid::DayColumns; ++c) {
        if (!array.at(c).isString())
            return false;
        cells[c] = array.at(c).toString();
    }
    return true;
}

// The draft in the object, or nothing when it belongs to another unit. Throws Damaged.
std::optional<ManualDraft> fromJson(const QJsonObject& object)
{
    if (object.value("arquivo").toString() != Kind)
        throw Damaged{QStringLiteral("não é uma grade em preparo")};
    // A file of another unit is not damaged: it is not renamed, and the tab starts without a
    // draft.
    if (object.value("unidade").toString() != unitLabel())
        return std::nullopt;
    ManualDraft draft;
    const std::optional<QDate> end = Dates::parse(object.value("escalarAte").toString());
    if (!end)
        throw Damaged{QStringLiteral("o dia de \"Escalar até\" não é uma data")};
    draft.end = *end;
    if (!readTexts(object.value("dias"), draft.grid.days))
        throw Damaged{QStringLiteral("os dias da grade estão incompletos")};
    const QJsonArray rows = object.value("linhas").toArray();
    // Checked before reading any row, so draft.grid.rows never grows past MaxRows.
    if (rows.size() > ManualGrid::MaxRows)
        throw Damaged{QStringLiteral("a grade tem mais de %1 serviços").arg(ManualGrid::MaxRows)};
    for (const QJsonValue& value : rows) {
        const QJsonObject row = value.toObject();
        ManualGridRow gridRow;
        gridRow.descr = row.value("servico").toString();
        gridRow.code = row.value("codigo").toInt(-1);
        // A sample filled before the grid was prepared leaves rows without a service (code 0).
        if (gridRow.code < 0 || gridRow.code > 30 || !readTexts(row.value("celulas"), gridRow.cells))
            throw Damaged{QStringLiteral("uma linha da grade está incompleta")};
        draft.grid.rows << gridRow;
    }
    // Each entry must be a pair indexing the rows just read and the day columns. One stray pair
    // refuses the whole file rather than being dropped as toJson drops it.
    for (const QJsonValue& value : object.value("digitadas").toArray()) {
        const QJsonArray cell = value.toArray();
        const int row = cell.at(0).toInt(-1);
        const int column = cell.at(1).toInt(-1);
        if (cell.size() != 2 || row < 0 || row >= draft.grid.rows.size() || column < 0 || column >= ManualGrid::DayColumns)
            throw Damaged{QStringLiteral("uma célula digitada está fora da grade")};
        draft.typed.insert({row, column});
    }
    return draft;
}

}

// Looks only at the service rows. A cell of blanks, or one holding just NoServiceMarker, does not
// count as work.
bool GridHoldsWork(const ManualGrid& grid)
{
    for (int r = 0; r < grid.serviceRows(); ++r)
        for (const QString& cell : grid.rows.at(r).cells)
            if (!cell.trimmed().isEmpty() && cell != NoServiceMarker)
                return true;
    return false;
}

namespace ManualDraftFile {

// The folder's own unit always uses one fixed name; a server unit adds its schema, so each server
// unit at this desk gets its own file.
QString name()
{
    const TDMGeral& module = TDMGeral::instance();
    if (!module.onServer())
        return QStringLiteral("GradeEmPreparo.json");
    return QStringLiteral("GradeEmPreparo-%1.json").arg(module.server().schema());
}

void save(const ManualDraft& draft)
{
    // UTF-8 whatever the keeper typed; the old file stays whole until the new one is complete.
    const QByteArray bytes = toJson(draft);
    QSaveFile file(DataFolder::file(name()));
    // A write of fewer bytes than the JSON counts as failure; unless commit returns true, nothing
    // replaces the old file.
    const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    if (!written)
        throw CoreError(QStringLiteral("A Grade de Serviços em preparo não pôde ser guardada no arquivo %1: %2")
                            .arg(name(), FileErrors::reason(file)));
}

std::optional<ManualDraft> load()
{
    const QString path = DataFolder::file(name());
    if (!QFile::exists(path))
        return std::nullopt;
    try {
        QFile file(path);
        // This CoreError is not caught below, so a file that exists but cannot be opened is not
        // renamed aside and stays in place.
        if (!file.open(QIODevice::ReadOnly))
            throw CoreError(QStringLiteral("A Grade de Serviços em preparo guardada no arquivo %1 não pôde ser lida: %2")
                                .arg(name(), FileErrors::reason(file)));
        if (file.size() > MaxDraftBytes)
            throw Damaged{QStringLiteral("o arquivo é grande demais para uma grade")};
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(file.read(MaxDraftBytes), &error);
        file.close();
        if (error.error != QJsonParseError::NoError || !document.isObject())
            throw Damaged{QStringLiteral("o texto está incompleto ou alterado")};
        return fromJson(document.object());
    } catch (const Damaged& damaged) {
        const QString aside = path + QStringLiteral(".danificado");
        // An older set-aside copy is removed first, because QFile::rename does not replace an
        // existing target. If the rename still fails, the message says the file could not be
        // renamed.
        QFile::remove(aside);
        const bool kept = QFile::rename(path, aside);
        throw CoreError(QStringLiteral("A Grade de Serviços em preparo guardada no arquivo %1 não pôde ser lida: %2.\n\n%3")
                            .arg(name(), damaged.why,
                                 kept ? QStringLiteral("O arquivo foi guardado como %1, e a grade começa vazia.")
                                            .arg(name() + QStringLiteral(".danificado"))
                                      : QStringLiteral("O arquivo não pôde ser renomeado; a grade começa vazia.")));
    }
}

void discard()
{
    const QString path = DataFolder::file(name());
    if (QFile::exists(path) && !QFile::remove(path))
        throw CoreError(QStringLiteral("O arquivo %1, da Grade de Serviços em preparo, não pôde ser apagado.").arg(name()));
}

}
