/*
 * Lowers or zeroes the Pt and Vm counts of the service rosters, and builds the text shown around
 * those changes. EqualiseRosters goes through every registered service, loads its Base roster into
 * the shared global model, and subtracts that roster's lowest counts from each member. It saves
 * and logs each roster, then stages the equalisation day, all in one transaction; the day's file
 * is written only after the commit. ZeroRosters reads each chosen roster before the module zeroes
 * it, so the count log can keep the old values. ZeroQuestion and the line helpers only format text
 * for the keeper.
 */
#include "EqualiseZero.h"

#include "LowestCounts.h"
#include "RosteredDuties.h"   // SoldiersCount
#include "data/CountLog.h"
#include "data/TableSchema.h"
#include "data/CoreError.h"
#include "data/DataFiles.h"
#include "data/Dates.h"
#include "data/KillPoints.h"
#include "data/PendingFiles.h"
#include "data/UGlobal.h"

#include <algorithm>

namespace {

// Floors the result at 0, and a non-numeric cell reads as 0: a cell of "3" lowered by 5 gives 0,
// not -2.
int lowered(const QString& cell, int by)
{
    return std::max(0, cell.toInt() - by);
}

}

EqualiseResult EqualiseRosters(const QDate& today)
{
    LoadServices();
    LoadSoldiers();
    GlobalModel& g = Global();
    EqualiseResult result;
    SqlTransaction transaction(TDMGeral::instance().database(Alias::Ravelha));
    for (int n = 1; n <= Capacity::Services; ++n) {
        if (g.ServiceTable[n].Descr.isEmpty())
            continue;
        g.CurrentRoster = SelectRoster(n, QStringLiteral("Base"));
        RosterTable& roster = *g.CurrentRoster;
        ClearRoster(roster);
        LoadRoster(roster, g.CurrentTableName);
        const LowestPair lowest = LowestCounts(roster, today);
        g.LowestPt = lowest.pt;
        g.LowestVm = lowest.vm;
        // A copy of the roster before any change, so CountLog can compare each row's old and new
        // counts.
        const RosterTable before = roster;
        // Members fill the rows from row 1 without gaps, so the first empty number ends the
        // roster.
        for (int row = 1; row <= Capacity::RosterRows && !roster.cell(RosterTable::NumCol, row).isEmpty(); ++row) {
            QString& pt = roster.cell(RosterTable::PtCol, row);
            QString& vm = roster.cell(RosterTable::VmCol, row);
            // With a lowest Pt of 4, cells of 4 and 7 become 0 and 3, so the lowest member always
            // ends at 0.
            pt = QString::number(lowered(pt, lowest.pt));
            vm = QString::number(lowered(vm, lowest.vm));
        }
        SaveRoster(roster, g.CurrentTableName);
        CountLog::Append(TDMGeral::instance().database(Alias::Ravelha),
                         CountLog::changedRows(n, before, roster, CountLog::Operation::Equalise));
        result.rosters.push_back({n, g.ServiceTable[n].Descr, lowest.pt, lowest.vm});
    }
    KillPoints::reach("escalas-equalizadas");
    // The day goes with the rosters it lowered: recorded in their transaction, written after it.
    DataFiles::StageLastEqualisation(today);
    KillPoints::reach("antes-de-confirmar");
    transaction.commit();
    // Writes the files staged in the committed transaction; its text reports any file that could
    // not be written yet, while the lowered rosters stand.
    result.notice = PendingFiles::finishCommitted();
    return result;
}

QList<int> ChosenServicesToZero(const QList<int>& codes)
{
    LoadServices();
    QList<int> chosen;
    for (int code : codes) {
        // The code is checked before it indexes ServiceTable, and one bad code throws before
        // anything is written.
        if (code < 1 || code > Capacity::Services || Global().ServiceTable[code].Descr.isEmpty())
            throw CoreError(QStringLiteral("Não há serviço cadastrado com o código %1. Nada foi alterado.").arg(code));
        if (!chosen.contains(code))
            chosen << code;
    }
    // A duplicate is kept once and the list is sorted, so codes {5, 2, 5} give {2, 5}.
    std::sort(chosen.begin(), chosen.end());
    return chosen;
}

void ZeroRosters(const QList<int>& codes)
{
    // Every chosen service, whatever its code: the keeper chose it.
    TDMGeral& module = TDMGeral::instance();
    SqlTransaction transaction(module.database(Alias::Ravelha));
    for (int code : codes) {
        RosterTable before;
        // The roster is read before zeroRosterCounts, because only the old counts can feed the
        // log.
        LoadRoster(before, TableSchema::rosterFileName(code));
        module.zeroRosterCounts(code);
        QList<CountLog::Row> rows;
        for (int row = 1; row <= Capacity::RosterRows && !before.cell(RosterTable::NumCol, row).isEmpty(); ++row) {
            const QString& num = before.cell(RosterTable::NumCol, row);
            const int pt = CountLog::cellCount(before.cell(RosterTable::PtCol, row));
            const int vm = CountLog::cellCount(before.cell(RosterTable::VmCol, row));
            // Only nonzero counts get a log row: a member with Pt 3 and Vm 0 gives one Black row,
            // from 3 to 0.
            if (pt != 0)
                rows << CountLog::valueRow(code, num, CountLog::Black, pt, 0, CountLog::Operation::Zero);
            if (vm != 0)
                rows << CountLog::valueRow(code, num, CountLog::Red, vm, 0, CountLog::Operation::Zero);
        }
        CountLog::Append(module.database(Alias::Ravelha), rows);
    }
    transaction.commit();
}

QString ZeroQuestion(const QList<int>& codes)
{
    LoadServices();
    QStringList lines;
    for (int code : codes) {
        RosterTable roster;
        LoadRoster(roster, TableSchema::rosterFileName(code));
        int members = 0;
        // Counts the members from row 1 up to the first empty number, never more than RosterRows.
        while (members < Capacity::RosterRows && !roster.cell(RosterTable::NumCol, members + 1).isEmpty())
            ++members;
        lines << QStringLiteral("Serviço %1 (%2): %3").arg(code).arg(Global().ServiceTable[code].Descr, SoldiersCount(members));
    }
    return QStringLiteral("Zerar as contagens Pt e Vm destas escalas?\n\n%1\n\n"
                          "As contagens atuais se perdem para sempre: a ordem de quem entra em cada serviço "
                          "recomeça do zero.")
        .arg(lines.join(QLatin1Char('\n')));
}

QString EqualisedLine(const EqualisedRoster& roster)
{
    return QStringLiteral("Serviço %1 (%2): menos %3 em Pt e %4 em Vm")
        .arg(roster.code)
        .arg(roster.descr)
        .arg(roster.lowestPt)
        .arg(roster.lowestVm);
}

QString ZeroedLine(int code)
{
    return QStringLiteral("Serviço %1 (%2): Pt e Vm zerados").arg(code).arg(Global().ServiceTable[code].Descr);
}
