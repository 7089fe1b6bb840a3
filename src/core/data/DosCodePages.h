#pragma once
// The DOS code pages a table made under DOS may declare for its texts (437, the first one; 850,
// the Western one; 860, the Portuguese one), decoded by the program itself: Qt knows them only
// through ICU, which the Windows build does not carry. Bytes below 0x80 are ASCII.

#include <QByteArrayView>
#include <QString>
#include <optional>

namespace DosCodePages {

// Whether the program decodes `codePage` itself.
bool knows(int codePage);

// The text of `bytes` in `codePage`, or nothing when the program does not know the code page.
std::optional<QString> decode(int codePage, QByteArrayView bytes);

}
