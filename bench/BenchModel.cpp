// The writers of the model against the floor of a plain SQLite insert of the same rows in one
// transaction: all 30 rosters of 500 rows loaded and written back (the floor: the same 30 tables of
// 500 rows), and 10000 history records. Then the readers against the floor of a plain SQLite read
// of the tables a verification reads: the verification of 31 days at capacity, the same with
// nothing to compute (its loading only), and that loading at two sizes of history.
#include "FixtureFolder.h"
#include "GeneratedUnit.h"
#include "data/DataFolder.h"
#include "data/TableSchema.h"
#include "data/UGlobal.h"
#include "rostering/Computation.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <ctime>
#include <string>
#include <vector>

namespace {

// A data folder at the model's capacity: 30 services of 500 members, 10000 history records.
struct FullUnit {
    FixtureFolder data{QStringLiteral("inicial")};

    FullUnit()
    {
        GlobalModel& g = Global();
        for (int n = 1; n <= Capacity::Services; ++n) {
            g.ServiceTable[n] = {n, QStringLiteral("Sv %1").arg(n), QDate(2004, 1, 1), QDate(2004, 12, 31), 2, n, {}};
            for (int row = 1; row <= Capacity::RosterRows; ++row)
                g.Grades[n].row(row) = {QString::number(row), QString::number(row % 7), QString::number(row % 5)};
        }
        SaveServices();
        SaveAllRosters();
        const QDate first(2004, 1, 1);
        for (int i = 1; i <= Capacity::History; ++i)
            g.HistoryCache[i] = {first.addDays((i - 1) / 30), (i - 1) % 30 + 1, QStringLiteral("Sv"),
                                 QStringLiteral("12 345 7 1024 88"), QStringLiteral("Pt")};
    }
};

FullUnit& unit()
{
    static FullUnit full;
    return full;
}

void BM_LoadAndSaveAllRosters(benchmark::State& state)
{
    unit();
    for (auto _ : state) {
        LoadAllRosters();
        SaveAllRosters();
    }
    state.SetItemsProcessed(state.iterations() * Capacity::Services * Capacity::RosterRows);
}

void BM_SaveAllRosters(benchmark::State& state)
{
    unit();
    LoadAllRosters();
    for (auto _ : state)
        SaveAllRosters();
    state.SetItemsProcessed(state.iterations() * Capacity::Services * Capacity::RosterRows);
}

void BM_SaveHistory(benchmark::State& state)
{
    unit();
    for (auto _ : state)
        SaveHistory();
    state.SetItemsProcessed(state.iterations() * Capacity::History);
}

// The floor: the same rows through the SQLite C interface, in one transaction, as the model
// writes them: each table emptied, then filled through its one prepared insert.
void plainInsert(benchmark::State& state, int tables, const char* create, const char* insert, int rowsPerTable,
                 void (*bind)(sqlite3_stmt*, int))
{
    QTemporaryDir temp;
    sqlite3* db = nullptr;
    sqlite3_open(QDir(temp.path()).filePath(QStringLiteral("plain.db")).toUtf8().constData(), &db);
    const auto named = [](const char* statement, int table) {
        return QString::fromLatin1(statement).arg(table).toStdString();
    };
    std::vector<sqlite3_stmt*> inserts;
    std::vector<std::string> erases;
    for (int table = 1; table <= tables; ++table) {
        sqlite3_exec(db, named(create, table).c_str(), nullptr, nullptr, nullptr);
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, named(insert, table).c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(db));
            sqlite3_close(db);
            return;
        }
        inserts.push_back(stmt);
        erases.push_back(named("DELETE FROM t%1", table));
    }
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (int table = 0; table < tables; ++table) {
            sqlite3_exec(db, erases[table].c_str(), nullptr, nullptr, nullptr);
            sqlite3_stmt* stmt = inserts[table];
            for (int i = 0; i < rowsPerTable; ++i) {
                bind(stmt, i);
                if (sqlite3_step(stmt) != SQLITE_DONE)
                    state.SkipWithError(sqlite3_errmsg(db));
                sqlite3_reset(stmt);
            }
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    for (sqlite3_stmt* stmt : inserts)
        sqlite3_finalize(stmt);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * tables * rowsPerTable);
}

// The rosters' rows as the model holds them: 30 tables of 500, numbers 1 to 500, counts row % 7
// and row % 5.
void BM_PlainSqliteRosterRows(benchmark::State& state)
{
    plainInsert(state, Capacity::Services, "CREATE TABLE t%1 (Num TEXT NOT NULL PRIMARY KEY, Pt NUMERIC, Vm NUMERIC)",
                "INSERT INTO t%1 (Num, Pt, Vm) VALUES (?, ?, ?)", Capacity::RosterRows, [](sqlite3_stmt* s, int i) {
                    const int row = i + 1;
                    const std::string num = std::to_string(row);
                    sqlite3_bind_text(s, 1, num.c_str(), -1, SQLITE_TRANSIENT);
                    sqlite3_bind_int(s, 2, row % 7);
                    sqlite3_bind_int(s, 3, row % 5);
                });
}

void BM_PlainSqliteHistoryRows(benchmark::State& state)
{
    plainInsert(state, 1,
                "CREATE TABLE t%1 (Dia TEXT NOT NULL, CodSv INTEGER NOT NULL, Descr TEXT, Num TEXT, PtVm TEXT, "
                "PRIMARY KEY (Dia, CodSv))",
                "INSERT INTO t%1 (Dia, CodSv, Descr, Num, PtVm) VALUES (?, ?, ?, ?, ?)", Capacity::History, [](sqlite3_stmt* s, int i) {
                    const std::string day = QDate(2004, 1, 1).addDays(i / 30).toString(Qt::ISODate).toStdString();
                    sqlite3_bind_text(s, 1, day.c_str(), -1, SQLITE_TRANSIENT);
                    sqlite3_bind_int(s, 2, i % 30 + 1);
                    sqlite3_bind_text(s, 3, "Sv", -1, SQLITE_STATIC);
                    sqlite3_bind_text(s, 4, "12 345 7 1024 88", -1, SQLITE_STATIC);
                    sqlite3_bind_text(s, 5, "Pt", -1, SQLITE_STATIC);
                });
}

// The processor time of this process, in seconds.
double processorSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// The floor of a reader: every working table of a Ravelha.db (Basico, Sv, Sv1 to Sv30, Hist), its
// columns in key order as the program selects them, read through the SQLite C interface in one
// transaction on a connection kept open, each value fetched in the form the engine holds it.
class RawRead {
public:
    explicit RawRead(const QString& databaseFile)
    {
        sqlite3_open_v2(databaseFile.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr);
        for (const QString& name : TableSchema::workingTables()) {
            const TableSchema::Kind kind = TableSchema::tableOf(name).kind;
            const QByteArray sql = QStringLiteral("SELECT %1 FROM %2 %3")
                                       .arg(TableSchema::columns(kind).join(QStringLiteral(", ")), name,
                                            TableSchema::keyOrder(kind))
                                       .toUtf8();
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(m_db, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK) {
                m_error = sqlite3_errmsg(m_db);
                return;
            }
            m_selects.push_back(stmt);
        }
    }
    ~RawRead()
    {
        for (sqlite3_stmt* stmt : m_selects)
            sqlite3_finalize(stmt);
        sqlite3_close(m_db);
    }
    const std::string& error() const { return m_error; }

    // The rows read; the bytes of the values go to `bytes` so that nothing is left out.
    qint64 read(qint64& bytes)
    {
        qint64 rows = 0;
        sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr);
        for (sqlite3_stmt* stmt : m_selects) {
            const int columns = sqlite3_column_count(stmt);
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                ++rows;
                for (int c = 0; c < columns; ++c) {
                    if (sqlite3_column_type(stmt, c) == SQLITE_INTEGER)
                        bytes += sqlite3_column_int64(stmt, c);
                    else if (sqlite3_column_text(stmt, c))
                        bytes += sqlite3_column_bytes(stmt, c);
                }
            }
            sqlite3_reset(stmt);
        }
        sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
        return rows;
    }

private:
    sqlite3* m_db = nullptr;
    std::vector<sqlite3_stmt*> m_selects;
    std::string m_error;
};

// Runs `work` on a unit built from `recipe`, each time followed (the clock stopped) by the raw
// read of the same database, both timed in processor time: `x_leitura` is the ratio of the two,
// `leitura_ms` the raw read's own time, `registros_hist` the records of history.
template <typename Work>
void againstRawRead(benchmark::State& state, const UnitRecipe& recipe, Work work)
{
    FixtureFolder data(QStringLiteral("inicial"));
    BuildUnit(recipe);
    RawRead raw(QDir(data.path()).filePath(QStringLiteral("Ravelha.db")));
    if (!raw.error().empty()) {
        state.SkipWithError(raw.error().c_str());
        return;
    }
    const int history = data.module().countHist();
    const QString target = TargetDay(recipe);
    double workSeconds = 0;
    double rawSeconds = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        const double start = processorSeconds();
        const RosterRun run = work(target);
        workSeconds += processorSeconds() - start;
        if (run.refused) {
            state.SkipWithError(run.refusal.toStdString().c_str());
            return;
        }
        benchmark::DoNotOptimize(run.roster.size());
        state.PauseTiming();
        const double rawStart = processorSeconds();
        benchmark::DoNotOptimize(raw.read(bytes));
        rawSeconds += processorSeconds() - rawStart;
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(bytes);
    const double n = double(state.iterations());
    state.counters["leitura_ms"] = rawSeconds / n * 1e3;
    state.counters["trabalho_ms"] = workSeconds / n * 1e3;
    state.counters["x_leitura"] = rawSeconds > 0 ? workSeconds / rawSeconds : 0;
    state.counters["registros_hist"] = history;
    // The time of one record of history, the fixed part of the load included: two sizes show
    // the cost of a record by their difference.
    state.counters["us_por_registro"] = history > 0 ? workSeconds / n / history * 1e6 : 0;
    state.counters["us_por_registro_leitura"] = history > 0 ? rawSeconds / n / history * 1e6 : 0;
}

UnitRecipe capacityWithHistory(int records)
{
    UnitRecipe recipe = FullCapacityRecipe();
    recipe.historyDays = (records + Capacity::Services - 1) / Capacity::Services;
    return recipe;
}

// The verification of 31 days at capacity (the unit the reference outputs keep).
void BM_VerifyCapacityAgainstRawRead(benchmark::State& state)
{
    againstRawRead(state, ReferenceRecipe(QStringLiteral("capacidade")),
                   [](const QString& target) { return VerifyRoster(target); });
}

// The same verification with no service chosen: the stored state read, checked and digested, the
// model loaded, nothing computed.
void BM_LoadOnlyCapacityAgainstRawRead(benchmark::State& state)
{
    againstRawRead(state, ReferenceRecipe(QStringLiteral("capacidade")),
                   [](const QString& target) { return VerifyRoster(target, QList<int>{}); });
}

// The loading only at capacity with about 2000 and with 10000 records of history.
void BM_LoadOnlyHistoryAgainstRawRead(benchmark::State& state)
{
    againstRawRead(state, capacityWithHistory(int(state.range(0))),
                   [](const QString& target) { return VerifyRoster(target, QList<int>{}); });
}

}

BENCHMARK(BM_LoadAndSaveAllRosters)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAllRosters)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSqliteRosterRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveHistory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSqliteHistoryRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VerifyCapacityAgainstRawRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadOnlyCapacityAgainstRawRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadOnlyHistoryAgainstRawRead)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);
