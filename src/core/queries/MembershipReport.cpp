/*
 * Builds one of the two membership reports from the lists of the tab, sorts its lines as text, and
 * looks each number up in the register for a rank and a name kept in lists parallel to the
 * numbers. The "no records" lines never enter the numbers, so an empty numbers list means the
 * printout repeats the tab's lines as they are. Printing goes through PrintTitledList with a fixed
 * Courier layout.
 */
#include "MembershipReport.h"

#include "MembershipLists.h"

#include "data/Capacities.h"
#include "data/UGlobal.h"

#include <QHash>
#include <algorithm>

namespace {

// Courier, so that numbers, ranks and names stand in columns.
ListLayout membershipLayout()
{
    // Courier at 11 points, with the first line at 250 and 55 printer units between lines.
    ListLayout layout;
    layout.family = QStringLiteral("Courier");
    layout.pointSize = 11;
    layout.titleX = 100;
    layout.titleY = 100;
    layout.lineX = 100;
    layout.firstLineY = 250;
    layout.step = 55;
    return layout;
}

bool isNoRecordsLine(const QString& line)
{
    // Either line stands for an empty list and is never read as a soldier number.
    return line == NoRecordsRegistered || line == NoRecordsInRosters;
}

}

QString MembershipTitle(MembershipList which)
{
    return which == MembershipList::RegisteredInNoRoster
               ? QStringLiteral("Militares cadastrados no sistema que não estão em nenhuma escala")
               : QStringLiteral("Militares não cadastrados no sistema que estão em alguma escala");
}

MembershipReport BuildMembershipReport(MembershipList which)
{
    MembershipReport report;
    report.which = which;
    report.title = MembershipTitle(which);
    report.lines = which == MembershipList::RegisteredInNoRoster ? RegisteredInNoRoster() : InRosterNotRegistered();
    // The tab's list is sorted as text ("10" before "9"); the reports keep its order.
    std::sort(report.lines.begin(), report.lines.end());
    // Both lists have just loaded the register.
    QHash<QString, const SoldierRecord*> registered;
    const std::vector<SoldierRecord>& soldiers = Global().SoldierTable;
    // The register is read up to its first empty number; if a number occurs twice, QHash::insert
    // keeps the later record.
    for (int i = 1; i <= Capacity::Soldiers && !soldiers[i].Num.isEmpty(); ++i)
        registered.insert(soldiers[i].Num, &soldiers[i]);
    for (const QString& line : report.lines) {
        if (isNoRecordsLine(line))
            continue;
        const SoldierRecord* soldier = registered.value(line);
        report.numbers << line;
        // An unregistered number gets empty rank and name, which keeps the three lists aligned by
        // position.
        report.ranks << (soldier ? soldier->PstGrd.trimmed() : QString());
        report.names << (soldier ? soldier->Nome.trimmed() : QString());
    }
    return report;
}

QStringList MembershipPrintLines(const MembershipReport& report)
{
    // Only the placeholder line (or nothing) was listed; it is printed as the tab shows it.
    if (report.numbers.isEmpty())
        return report.lines;
    QStringList lines;
    for (int i = 0; i < report.numbers.size(); ++i) {
        const QString who = (report.ranks.at(i) + QLatin1Char(' ') + report.names.at(i)).trimmed();
        lines << (who.isEmpty() ? report.numbers.at(i)
                                : QStringLiteral("%1  %2").arg(report.numbers.at(i), -Width::Num).arg(who));
    }
    return lines;
}

int PrintMembershipReport(PageDevice& page, const MembershipReport& report)
{
    // Returns the page count from PrintTitledList.
    return PrintTitledList(page, membershipLayout(), report.title, MembershipPrintLines(report));
}
