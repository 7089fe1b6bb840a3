#pragma once
// A new data folder is built beside its place, under a name of its own ("Dados.instalando"), and
// put in place by one rename when whole, so that a failure or a kill leaves no half-made data
// folder. The folder being built holds a mark; a run that finds a folder of that name left by a
// stopped run removes it only when it holds the mark: a folder of the keeper's that happens to
// bear the name is refused by name and kept.

#include <QString>

namespace BuildingFolder {

// Clears the way for building `path`: removes a folder the program left there, or an empty one;
// anything else of that name throws a message naming it, and stays.
void clearLeftover(const QString& path);

// Makes the folder `path` (which must not exist), marked as being built by the program.
void create(const QString& path);

// Removes the folder being built after a failure; only when it holds the mark.
void discard(const QString& path);

// Puts the built folder in place as `target` (absent, or an empty folder), by one rename, and
// then takes the mark away unless `keepMark` (the folder is itself part of a larger building).
// Returns false, with nothing moved, when the rename fails.
bool putInPlace(const QString& path, const QString& target, bool keepMark = false);

}
