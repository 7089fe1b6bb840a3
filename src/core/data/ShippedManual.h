#pragma once
// The manual a data folder holds (Manual.Txt, and IniManual.Txt that a reset copies back) is the
// folder's own file, written when the folder was made. A folder made by an earlier version would
// keep that version's manual for ever, without the windows and commands added since; so at start a
// manual the keeper never changed (its bytes are those of a manual an earlier version shipped) is
// brought up to the program's own. A manual the keeper edited is left as it is.

#include "InitialDataSet.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace ShippedManual {

// SHA-256 digests (hex) of the manuals earlier versions wrote into data folders.
QStringList EarlierDigests();

// Rewrites, in `folder`, each of Manual.Txt and IniManual.Txt whose bytes are an earlier shipped
// manual with the manual of `source`. Returns the names rewritten. A file that cannot be rewritten
// stays as it was (the earlier manual still reads): the start does not stop for it.
QStringList Update(const QString& folder, const QString& source = InitialDataSet::BuiltIn);

}
