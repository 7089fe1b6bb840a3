#pragma once
// The service grid the keeper is filling by hand on the tab "Escalar Manual", kept in the data
// folder until it is committed or cleared, so that a closed window or a crash does not lose the
// typing: the tab writes it after every change and reads it back when it opens.
//
// It is the keeper's work at this desk, so it lives in the desk's data folder also for a unit kept
// on a server (GradeEmPreparo-<unit>.json there, with the unit's name inside; GradeEmPreparo.json
// for the folder's own unit), written whole through a QSaveFile.

#include "ManualGrid.h"

#include <QPair>
#include <QSet>
#include <QString>
#include <optional>

// Body cells the keeper typed into: (service row from 0, day column from 0).
using TypedCells = QSet<QPair<int, int>>;

struct ManualDraft {
    QDate end;            // "Escalar até" of the grid
    ManualGrid grid;
    TypedCells typed;

    bool operator==(const ManualDraft&) const = default;
};

// Whether a body cell of the service rows holds something other than "Sem Sv": work that clearing
// the grid would lose.
bool GridHoldsWork(const ManualGrid& grid);

// Asked before such a grid is cleared (a click in "Escalar até", "Desfazer").
inline const QString ClearGridQuestion =
    QStringLiteral("A Grade de Serviços tem militares digitados que ainda não foram escalados.\n\n"
                   "Apagar a grade e começar outra?");

namespace ManualDraftFile {

// The file's bare name in the data folder, for the unit open now.
QString name();

// Writes the draft whole; throws the keeper's message when it cannot, and the old file stays.
void save(const ManualDraft& draft);

// The draft kept for the unit open now, or nothing. A file that cannot be read as a draft is set
// aside (its name followed by ".danificado") and a message saying so is thrown.
std::optional<ManualDraft> load();

// Removes the draft (committed or cleared); a file that cannot be removed throws.
void discard();

}
