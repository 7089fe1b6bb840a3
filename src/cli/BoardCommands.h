#pragma once
// quadro-escalas: the board "Quadro das Escalas" (soldiers by services); membros: the membership
// lists of items 8 and 9 of "Manutenção". Both print what the window shows and write the same
// printout (--pdf) and spreadsheet (--csv) as its buttons.

#include <QString>
#include <QStringList>

namespace Cli {

int RunBoard(const QStringList& arguments);
int RunMembership(const QStringList& arguments);
QString BoardUsage();

}
