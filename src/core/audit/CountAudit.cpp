/*
 * Checks each service roster's stored Pt and Vm counts against the count log and the history.
 * readData collects the registered services, the personnel rows, a digest of the count log, and
 * the duties where log and history disagree. auditOf compares one roster's counts with what the
 * log implies and adds the duty mismatches of that service. AuditAll, AuditRoster and BalanceOf
 * each call readData once and build on auditOf. BalanceOf also adds absence marks, the spread
 * between counts and the next member of each kind.
 */
#include "audit/CountAudit.h"

#include "data/CountLog.h"
#include "data/CoreError.h"
#include "data/Dates.h"
#include "data/UDMGeral.h"
#include "data/UGlobal.h"
#include "rostering/Rules.h"

#include <QHash>
#include <QMap>

#include <algorithm>
#include <map>
#include <tuple>

namespace CountAudit {

namespace {

using Rows = std::vector<QVariantList>;

// The parts of a personnel row the audit needs: the name for labels, and pr together with the
// ini–fim period, which onRealAbsence reads.
struct PersonnelEntry {
    QString name;
    QString pr;
    QDate ini;
    QDate fim;
};

// A duty of one soldier: (day, service, number, kind).
using DutyKey = std::tuple<QDate, int, QString, QString>;

// A digest of the count log, filled by a single pass of readLog.
struct Log {
    // (roster, number, kind) -> Depois of his last value row minus the duty Deltas before it.
    QHash<QString, int> base;
    // Rosters with at least one value row in the log. In these rosters, a member with no base is
    // reported as a finding.
    QSet<int> rostersWithReference;
    QHash<QString, int> dutySum;          // (number, kind) -> all duty Deltas
    std::map<DutyKey, int> duties;        // per duty, the sum of its Deltas
    QDate purgedBefore;                   // the first day kept by the last purge
};

// For roster 3, number 1234 and kind K, the key is "3|1234|K".
QString countKey(int roster, const QString& number, const QString& kind)
{
    return QString::number(roster) + QLatin1Char('|') + number + QLatin1Char('|') + kind;
}

QString soldierKey(const QString& number, const QString& kind)
{
    return number + QLatin1Char('|') + kind;
}

// Sorts each log row into one of four cases: a purge row, a row without a number (ignored), a
// value row for a roster, or a duty row on roster 0.
Log readLog(Alias alias)
{
    Log log;
    CountLog::ReadAll(TDMGeral::instance().database(alias), [&log](const CountLog::Row& row) {
        // Only the day of the last purge row read is kept.
        if (row.roster == 0 && row.operation == CountLog::Operation::Purge) {
            if (const auto day = Dates::parse(row.day))
                log.purgedBefore = *day;
            return;
        }
        if (row.number.isEmpty())
            return;
        const QString soldier = soldierKey(row.number, row.kind);
        // The base is the row's Depois minus the duty Deltas read so far, so base plus the final
        // duty sum equals the count. For example, Depois 10 after Deltas totalling 4 gives base 6;
        // two later duties of +1 give 6 + 6 = 12. A later value row for the same key replaces the
        // base.
        if (row.roster != 0) {
            log.rostersWithReference.insert(row.roster);
            log.base.insert(countKey(row.roster, row.number, row.kind), row.after - log.dutySum.value(soldier));
            return;
        }
        // Only rows accepted by movesCounts change the running sum. Every row with a readable day
        // still adds its Delta to its duty.
        if (CountLog::movesCounts(row))
            log.dutySum[soldier] += row.delta;
        if (const auto day = Dates::parse(row.day))
            log.duties[DutyKey(*day, row.service, row.number, row.kind)] += row.delta;
    });
    return log;
}

struct Data {
    ServiceList services;
    QHash<QString, PersonnelEntry> personnel;
    Log log;
    std::vector<std::pair<DutyKey, std::pair<int, int>>> dutyMismatches;   // key -> (log, history)
};

void readPersonnel(Data& data, Alias alias)
{
    const Rows rows = TDMGeral::instance().readRows(alias, QStringLiteral("Basico"), Capacity::Soldiers);
    for (const QVariantList& row : rows) {
        const QString number = row.at(0).toString();
        // Only the first row for each number is kept, and rows without a number are skipped. The
        // row's columns 1, 3, 4 and 5 hold the name, pr, ini and fim.
        if (number.isEmpty() || data.personnel.contains(number))
            continue;
        data.personnel.insert(number, {row.at(1).toString(), row.at(3).toString(),
                                       Dates::fromStorage(row.at(4).toString()),
                                       Dates::fromStorage(row.at(5).toString())});
    }
}

// History lines are counted per duty only for the day and service pairs that appear in the log, so
// history days with no logged duty are never compared.
void compareDuties(Data& data, Alias alias)
{
    std::map<DutyKey, int> history;
    QSet<std::pair<qint64, int>> loggedPairs;
    for (const auto& [key, sum] : data.log.duties)
        loggedPairs.insert({std::get<0>(key).toJulianDay(), std::get<1>(key)});
    const Rows rows = TDMGeral::instance().readRows(alias, QStringLiteral("Hist"), Capacity::History);
    for (const QVariantList& row : rows) {
        const QDate day = Dates::fromStorage(row.at(0).toString());
        const int service = row.at(1).toInt();
        if (!day.isValid() || !loggedPairs.contains({day.toJulianDay(), service}))
            continue;
        const QString kind = row.at(4).toString();
        for (const QString& number : row.at(3).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts))
            history[DutyKey(day, service, number, kind)] += 1;
    }
    // Merges both sides per duty. A side with no entry reads as 0.
    std::map<DutyKey, std::pair<int, int>> both;
    for (const auto& [key, sum] : data.log.duties)
        both[key].first = sum;
    for (const auto& [key, count] : history)
        both[key].second = count;
    for (const auto& [key, figures] : both) {
        // Duties dated before the first day kept by the last purge are not compared.
        if (data.log.purgedBefore.isValid() && std::get<0>(key) < data.log.purgedBefore)
            continue;
        // A duty agrees when its logged Deltas sum to 1 with one history line, or to 0 with none.
        // For example, a duty logged twice (2) with one line gives (2, 1), and a line listing the
        // same number twice gives a count of 2; both are reported.
        const int expected = figures.second > 0 ? 1 : 0;
        if (figures.first != expected || figures.second > 1)
            data.dutyMismatches.push_back({key, figures});
    }
}

Data readData(Alias alias)
{
    Data data;
    LoadServicesInto(data.services, alias, QStringLiteral("Sv"));
    readPersonnel(data, alias);
    data.log = readLog(alias);
    compareDuties(data, alias);
    return data;
}

// Codes outside 1..Capacity::Services are never registered, so services[code] is indexed only
// within range.
bool registered(const Data& data, int code)
{
    return code >= 1 && code <= Capacity::Services && !data.services[code].Descr.isEmpty();
}

// Blank or non-numeric text counts as 0.
int countOf(const QString& text)
{
    return text.trimmed().toInt();
}

RosterAudit auditOf(const Data& data, int code, Alias alias)
{
    RosterAudit audit;
    audit.roster = code;
    audit.service = data.services[code].Descr;
    audit.hasReference = data.log.rostersWithReference.contains(code);
    RosterTable roster;
    LoadRoster(roster, QStringLiteral("Sv%1.DB").arg(code), alias);
    // A roster without members (a service just registered) has no count to start from: nothing
    // is missing.
    if (roster.cell(RosterTable::NumCol, 1).isEmpty())
        audit.hasReference = true;
    // Members fill the roster from row 1 onward, and the first empty number ends the list.
    for (int row = 1; row <= Capacity::RosterRows; ++row) {
        const QString number = roster.cell(RosterTable::NumCol, row);
        if (number.isEmpty())
            break;
        MemberAudit member;
        member.number = number;
        member.name = data.personnel.value(number).name;
        member.pt = countOf(roster.cell(RosterTable::PtCol, row));
        member.vm = countOf(roster.cell(RosterTable::VmCol, row));
        const QString label = SoldierLabel(number, member.name);
        // Compares one kind. A member with no base is a finding only when the roster has a
        // reference, and logged then stays empty. Otherwise logged is the base plus his duty
        // Deltas of that kind, and any difference from the stored count is a finding.
        const auto check = [&](const QString& kind, int stored, std::optional<int>& logged) {
            const QString key = countKey(code, number, kind);
            if (!data.log.base.contains(key)) {
                if (audit.hasReference) {
                    member.divergent = true;
                    audit.findings.push_back({code, number, QStringLiteral("%1: %2 sem valor inicial no registro (na escala %3)")
                                                                    .arg(label, kind).arg(stored)});
                }
                return;
            }
            // The duty sum is kept per number and kind, not per roster.
            logged = data.log.base.value(key) + data.log.dutySum.value(soldierKey(number, kind));
            if (*logged != stored) {
                member.divergent = true;
                audit.findings.push_back({code, number, QStringLiteral("%1: %2 na escala %3, pelo registro %4")
                                                                .arg(label, kind).arg(stored).arg(*logged)});
            }
        };
        check(CountLog::Black, member.pt, member.logPt);
        check(CountLog::Red, member.vm, member.logVm);
        audit.members.push_back(member);
    }
    // A duty mismatch is reported under the roster of its service. It also marks the member
    // divergent if his number is listed in the roster.
    for (const auto& [key, figures] : data.dutyMismatches) {
        const auto& [day, service, number, kind] = key;
        if (service != code)
            continue;
        // A history count of 0 means the duty is only in the log, and a log sum of 0 means it is
        // only in the history. Otherwise both sides exist but their figures differ.
        const QString what = figures.second == 0 ? QStringLiteral("serviço no registro sem a linha do histórico")
                : figures.first == 0             ? QStringLiteral("linha do histórico sem o serviço no registro")
                                                 : QStringLiteral("serviço do registro diferente do histórico");
        audit.findings.push_back({code, number, QStringLiteral("%1 %2: %3 %4 (registro %5, histórico %6)")
                                                        .arg(Dates::show(day), SoldierLabel(number, data.personnel.value(number).name),
                                                             kind, what)
                                                        .arg(figures.first)
                                                        .arg(figures.second)});
        for (MemberAudit& member : audit.members)
            if (member.number == number)
                member.divergent = true;
    }
    return audit;
}

bool onRealAbsence(const PersonnelEntry& entry, const QDate& today)
{
    // As the rostering reads it: inside the period (a missing day reads as the earliest of all),
    // anything but a planned absence keeps him out.
    const auto number = [](const QDate& day) { return day.isValid() ? day.toJulianDay() : qint64(0); };
    // Missing days read as 0, the earliest value. So a missing ini with a later fim places him
    // inside the period, while a missing fim places him outside.
    const qint64 day = number(today);
    return number(entry.ini) <= day && day <= number(entry.fim) && entry.pr != QStringLiteral("P");
}

}

// Starts the log for rosters that have none, then names those rosters through a full audit. The
// audit is skipped when nothing was started.
QStringList StartLogWhereMissing(Alias alias)
{
    const QList<int> started = CountLog::StartWhereMissing(TDMGeral::instance().database(alias));
    QStringList labels;
    if (started.isEmpty())
        return labels;
    // Only started rosters that belong to a registered service receive a label.
    for (const RosterAudit& audit : AuditAll(alias))
        if (started.contains(audit.roster))
            labels << RosterLabel(audit);
    return labels;
}

QString SoldierLabel(const QString& number, const QString& name)
{
    return name.isEmpty() ? QStringLiteral("Nº %1").arg(number) : QStringLiteral("Nº %1 (%2)").arg(number, name);
}

QString RosterLabel(const RosterAudit& audit)
{
    return QStringLiteral("%1 (%2)").arg(audit.service).arg(audit.roster);
}

QStringList MemberMarks(const MemberBalance& member)
{
    QStringList marks;
    if (member.absent)
        marks << QStringLiteral("afastado");
    if (member.nextPt)
        marks << QStringLiteral("próximo Pt");
    if (member.nextVm)
        marks << QStringLiteral("próximo Vm");
    if (member.divergent)
        marks << QStringLiteral("divergente");
    return marks;
}

std::vector<RosterAudit> AuditAll(Alias alias)
{
    const Data data = readData(alias);
    std::vector<RosterAudit> audits;
    for (int code = 1; code <= Capacity::Services; ++code)
        if (registered(data, code))
            audits.push_back(auditOf(data, code, alias));
    return audits;
}

RosterAudit AuditRoster(int serviceCode, Alias alias)
{
    const Data data = readData(alias);
    if (!registered(data, serviceCode))
        throw CoreError(QStringLiteral("Não há serviço cadastrado com o código %1.").arg(serviceCode));
    return auditOf(data, serviceCode, alias);
}

Balance BalanceOf(int serviceCode, const QDate& today, Alias alias)
{
    const Data data = readData(alias);
    if (!registered(data, serviceCode))
        throw CoreError(QStringLiteral("Não há serviço cadastrado com o código %1.").arg(serviceCode));
    Balance balance;
    balance.audit = auditOf(data, serviceCode, alias);
    std::optional<int> lowPt, highPt, lowVm, highVm;
    for (const MemberAudit& member : balance.audit.members) {
        MemberBalance entry;
        // Copies the audit fields into the entry through its MemberAudit base, so the balance
        // keeps the divergence findings.
        static_cast<MemberAudit&>(entry) = member;
        const auto person = data.personnel.constFind(member.number);
        entry.absent = person != data.personnel.constEnd() && onRealAbsence(*person, today);
        // Absent members stay in the list but are left out of the lowest and highest counts.
        if (!entry.absent) {
            lowPt = std::min(lowPt.value_or(member.pt), member.pt);
            highPt = std::max(highPt.value_or(member.pt), member.pt);
            lowVm = std::min(lowVm.value_or(member.vm), member.vm);
            highVm = std::max(highVm.value_or(member.vm), member.vm);
        }
        balance.members.push_back(entry);
    }
    // With no member present, the spread is 0. For example, present Pt counts of 4, 7 and 5 give a
    // spread of 3.
    balance.spreadPt = highPt ? *highPt - *lowPt : 0;
    balance.spreadVm = highVm ? *highVm - *lowVm : 0;
    // The next pick of each kind: the rostering's own candidate order, on a copy of the roster.
    RosterTable roster;
    LoadRoster(roster, QStringLiteral("Sv%1.DB").arg(serviceCode), alias);
    for (const QString& kind : {CountLog::Black, CountLog::Red}) {
        // Each kind is sorted on its own copy, so the two orders do not affect each other.
        RosterTable sorted = roster;
        SortRosterTable(sorted, kind);
        for (int row = 1; row <= Capacity::RosterRows; ++row) {
            const QString number = sorted.cell(RosterTable::NumCol, row);
            if (number.isEmpty())
                break;
            const auto person = data.personnel.constFind(number);
            // Members with no personnel row are skipped along with absent ones. If no member
            // qualifies, that kind's next pick keeps its initial value.
            if (person == data.personnel.constEnd() || onRealAbsence(*person, today))
                continue;
            (kind == CountLog::Black ? balance.nextPt : balance.nextVm) = number;
            break;
        }
    }
    // Matching is by number, so every entry with that number gets the mark.
    for (MemberBalance& entry : balance.members) {
        entry.nextPt = entry.number == balance.nextPt;
        entry.nextVm = entry.number == balance.nextVm;
    }
    return balance;
}

}
