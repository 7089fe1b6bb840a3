#pragma once
// The log of swaps: every exchange of a duty ("Executar" of the tab "Trocas Sv", `trocar`) leaves a
// row in the table LogTrocas, written in the swap's own transaction: the day and service of the
// duty, who left (A) and who entered (B), the choice of whom the duty is counted for, the kind
// counted, the history list before and after, and when the swap was recorded.
//
// The log follows the history it describes: the undo of rostered days removes the swaps of the days
// it undoes, the purge the swaps of the days it purges; the backup copy carries the log, the restore
// brings back the copy's (none when the copy was made before the log), and the reset, the install
// and the import, which bring a history of their own, start it empty.
//
// A data folder made before the log gets its table when it is opened (or at its first swap); a
// folder without the table reads as an empty log.

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace SwapLog {

inline const QString Table = QStringLiteral("LogTrocas");

// The choices, as stored in Escolha; empty when A or B is "0" (the choice does not apply).
inline const QString ChoiceB = QStringLiteral("B");
inline const QString ChoiceAandB = QStringLiteral("A e B");

struct Entry {
    QDate day;             // Dia: the day of the duty
    int service = 0;       // CodSv
    QString descr;         // Descr: the service's name in the history record
    QString leaving;       // Sai: A, "0" when nobody left
    QString entering;      // Entra: B, "0" when nobody entered
    QString choice;        // Escolha: ChoiceB, ChoiceAandB or empty
    QString kind;          // PtVm: the kind of count the swap moved
    QString before;        // NumAntes: the history list before the swap
    QString after;         // NumDepois: the list after it
    QDateTime recorded;    // Quando: when the swap was recorded (set by Append)
};

// What a search of the log keeps; each condition is used when it is set.
struct Filter {
    QDate from, to;        // both valid: the swaps of the days between them, inclusive
    QString number;        // not empty: the swaps this soldier left or entered
    QList<int> services;   // not empty: these services only
};

// Creates the table when the database has none (a data folder made before the log).
void EnsureTable(const QSqlDatabase& db);

// Appends the swap, stamped with Clock's today at the clock's time of day (unless `keepRecorded`,
// used when a log is copied). Runs inside the caller's transaction; an engine error throws
// CoreError naming the table.
void Append(const QSqlDatabase& db, const QList<Entry>& entries, bool keepRecorded = false);

// The swaps the filter keeps, by day, service and the order they were recorded. A database without
// the table reads as an empty log.
QList<Entry> Read(const QSqlDatabase& db, const Filter& filter = {});

// The swaps of each duty of the period, by DutyKey ("dd/mm/yy|code"); without a period, of all days.
QHash<QString, QList<Entry>> ByDuty(const QSqlDatabase& db, const QDate& from = {}, const QDate& to = {});
QString DutyKey(const QDate& day, int service);

// Removes the swaps of the days from `first` on (the undo), or before `firstKept` (the purge), in
// the caller's transaction. Returns how many went.
int RemoveFrom(const QSqlDatabase& db, const QDate& first);
int RemoveBefore(const QSqlDatabase& db, const QDate& firstKept);

// Replaces the whole log of `db` by `entries` (their recorded times kept), in the caller's
// transaction: the restore, the reset (no entries), the copy of a unit.
void Replace(const QSqlDatabase& db, const QList<Entry>& entries);

// Copies the whole log from one database to another, replacing the other's. A database without the
// table copies an empty log.
void CopyAll(const QSqlDatabase& from, const QSqlDatabase& to);

}
