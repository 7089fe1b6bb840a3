#pragma once
// The two membership lists of the tab "Manutenção" (items 8 and 9) as reports: the list as the tab
// shows it, a printout and a spreadsheet that name each registered soldier beside his number, and
// the same lines for `ravelha-cli membros`.

#include "printing/Printer.h"

#include <QString>
#include <QStringList>

enum class MembershipList {
    RegisteredInNoRoster,    // item 8
    InRosterNotRegistered,   // item 9
};

struct MembershipReport {
    MembershipList which = MembershipList::RegisteredInNoRoster;
    QString title;
    QStringList lines;      // as the tab's list shows them: sorted as text, or the "Não há Registros" line
    QStringList numbers;    // the soldier numbers among them, in the same order
    QStringList ranks;      // rank and name of each number, empty for a number nobody is registered under
    QStringList names;
};

// "Militares cadastrados que não estão em nenhuma escala", or the title of item 9.
QString MembershipTitle(MembershipList which);

// Reads the register and the stored rosters and makes the report (nothing is written).
MembershipReport BuildMembershipReport(MembershipList which);

// The lines printed under the title: the number, then rank and name when he is registered; the
// "Não há Registros" line as the tab shows it when the list is empty.
QStringList MembershipPrintLines(const MembershipReport& report);

// Prints the title and the lines on as many pages as they need; returns the number of pages.
int PrintMembershipReport(PageDevice& page, const MembershipReport& report);
