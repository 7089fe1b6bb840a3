// ravelha-cli as a whole process on both engines side by side: `verificar` and `escalar` of 31 days
// at the model's capacity and for a typical unit, on the data folder's Ravelha.db and on a unit of a
// PostgreSQL server, the two engines alternated run by run. The program starts a private server of
// its own (tests/server/PrivateServer.sh, with a state file in a temporary folder) and stops it at
// the end; the processor time of a run counts the server's processes as well as ravelha-cli's.
// The units are those of the reference outputs (GeneratedUnit), built once each; an `escalar` run
// starts from a fresh copy of the folder, or from the unit published anew to a fresh server unit,
// both made outside the time measured.
#include "ChildProcess.h"
#include "FixtureFolder.h"
#include "GeneratedUnit.h"
#include "ServerProcessorTime.h"
#include "ServerUnitFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// --- the private server of the run ---

// PrivateServer.sh with the state file of this run; its output goes to our standard error.
bool privateServer(const QString& action)
{
    QProcess script;
    script.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    script.start(QStringLiteral("bash"), {QStringLiteral(RAVELHA_SERVER_SCRIPT), action});
    if (!script.waitForFinished(-1) || script.exitStatus() != QProcess::NormalExit || script.exitCode() != 0) {
        std::fprintf(stderr, "PrivateServer.sh %s falhou\n", qPrintable(action));
        return false;
    }
    return true;
}

// --- the units ---

// A unit built once into a data folder of its own, and kept for the whole run.
struct PreparedUnit {
    UnitRecipe recipe;
    std::unique_ptr<FixtureFolder> data;
    std::unique_ptr<ServerUnitFixture> published;   // for the runs that only read (verificar)

    explicit PreparedUnit(const UnitRecipe& r) : recipe(r), data(std::make_unique<FixtureFolder>(QStringLiteral("inicial")))
    {
        BuildUnit(recipe);
    }
};

std::map<QString, std::unique_ptr<PreparedUnit>> preparedUnits;

PreparedUnit& prepared(const QString& name)
{
    std::unique_ptr<PreparedUnit>& unit = preparedUnits[name];
    if (!unit)
        unit = std::make_unique<PreparedUnit>(ReferenceRecipe(name));
    return *unit;
}

enum class Engine { Sqlite, Server };

// The program timed: RAVELHA_BENCH_CLI names another build of ravelha-cli (an older commit's, to
// compare), else the one built with this benchmark.
QString cliProgram()
{
    const QString other = qEnvironmentVariable("RAVELHA_BENCH_CLI");
    return other.isEmpty() ? QStringLiteral(RAVELHA_CLI) : other;
}

// The private server's postmaster, found once the server is up.
QString postmaster;

// The folder of the private server's cluster, from the state file of the run.
QString serverDataFolder()
{
    QFile state(qEnvironmentVariable("RAVELHA_SERVIDOR_ESTADO"));
    if (!state.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QDir(QString::fromUtf8(state.readLine()).trimmed()).filePath(QStringLiteral("data"));
}

// One run of ravelha-cli: its wall time, its own processor time, and the server's in the meantime.
struct RunCost {
    double wallSeconds = 0;
    double childCpuSeconds = 0;
    double serverCpuSeconds = 0;
    double wholeCpuSeconds() const { return childCpuSeconds + serverCpuSeconds; }
};

// `command` of the recipe's target day on one engine, from a fresh copy of the folder and, on the
// server, on the unit published afresh for `escalar` (the published unit of the recipe serves every
// `verificar`, which writes nothing); the copy and the publishing are not timed. Throws the reason
// of a failed run.
RunCost runOnce(PreparedUnit& unit, const QString& command, Engine engine)
{
    const UnitRecipe& recipe = unit.recipe;
    QTemporaryDir run;
    const QString folder = QDir(run.path()).filePath(QStringLiteral("Ravelha"));
    if (!run.isValid() || !CopyFolder(unit.data->path(), folder))
        throw std::runtime_error("a cópia da pasta de dados falhou");
    std::unique_ptr<ServerUnitFixture> fresh;
    QStringList arguments{QStringLiteral("--dados"), folder};
    if (engine == Engine::Server) {
        if (command == QStringLiteral("escalar"))
            fresh = std::make_unique<ServerUnitFixture>(unit.data->path());
        else if (!unit.published)
            unit.published = std::make_unique<ServerUnitFixture>(unit.data->path());
        arguments << (fresh ? fresh : unit.published)->cliArguments();
    }
    arguments << QStringLiteral("--hoje") << Today(recipe) << command << TargetDay(recipe);

    // The server is read on both engines: what it does meanwhile (a vacuum after an earlier run)
    // falls on whichever run it slows down.
    const QSet<QString> serverBefore = ServerProcessorTime::childrenOf(postmaster);
    const std::optional<double> serverCpuBefore = ServerProcessorTime::seconds(postmaster);
    const double childCpuBefore = childrenCpuSeconds();
    QElapsedTimer clock;
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    clock.start();
    process.start(cliProgram(), arguments);
    const bool finished = process.waitForFinished(-1);
    RunCost cost;
    cost.wallSeconds = double(clock.nsecsElapsed()) / 1e9;
    cost.childCpuSeconds = childrenCpuSeconds() - childCpuBefore;
    ServerProcessorTime::waitForNewChildren(postmaster, serverBefore);
    const std::optional<double> serverCpuAfter = ServerProcessorTime::seconds(postmaster);
    if (!serverCpuBefore || !serverCpuAfter)
        throw std::runtime_error("o servidor privado não está mais de pé");
    cost.serverCpuSeconds = *serverCpuAfter - *serverCpuBefore;
    const QString err = QString::fromUtf8(process.readAllStandardError());
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error(failure(process, err));
    return cost;
}

// `command` on both engines, alternated run by run (the SQLite folder first on even iterations, the
// server first on odd ones), so that both see the same machine. The time of an iteration is the
// wall time of its two runs; the counters give each engine's mean a run, in milliseconds: the wall
// time (ms_*), the processor time of the whole work, ravelha-cli's and the server's (cpu_*; of it
// the server's, cpu_servidor_so_servidor), and the ratios server / SQLite of both.
void sideBySide(benchmark::State& state, const QString& recipeName, const QString& command)
{
    PreparedUnit* unit = nullptr;
    try {
        unit = &prepared(recipeName);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    RunCost sqlite, server;
    int iteration = 0;
    for (auto _ : state) {
        try {
            RunCost runs[2];
            const bool serverFirst = iteration++ % 2 == 1;
            for (int i = 0; i < 2; ++i) {
                const bool onServer = (i == 0) == serverFirst;
                runs[onServer ? 1 : 0] = runOnce(*unit, command, onServer ? Engine::Server : Engine::Sqlite);
            }
            state.SetIterationTime(runs[0].wallSeconds + runs[1].wallSeconds);
            for (int e = 0; e < 2; ++e) {
                RunCost& total = e == 0 ? sqlite : server;
                total.wallSeconds += runs[e].wallSeconds;
                total.childCpuSeconds += runs[e].childCpuSeconds;
                total.serverCpuSeconds += runs[e].serverCpuSeconds;
            }
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            break;
        }
    }
    if (iteration == 0)
        return;
    state.SetItemsProcessed(state.iterations() * unit->recipe.days * 2);
    const double runs = double(iteration);
    state.counters["ms_sqlite"] = 1e3 * sqlite.wallSeconds / runs;
    state.counters["ms_servidor"] = 1e3 * server.wallSeconds / runs;
    state.counters["cpu_sqlite"] = 1e3 * sqlite.wholeCpuSeconds() / runs;
    state.counters["cpu_servidor"] = 1e3 * server.wholeCpuSeconds() / runs;
    state.counters["cpu_servidor_so_servidor"] = 1e3 * server.serverCpuSeconds / runs;
    state.counters["razao_ms"] = server.wallSeconds / sqlite.wallSeconds;
    state.counters["razao_cpu"] = server.wholeCpuSeconds() / sqlite.wholeCpuSeconds();
}

const QString Capacity = QStringLiteral("capacidade");
const QString Typical = QStringLiteral("tipica");
const QString Verify = QStringLiteral("verificar");
const QString Commit = QStringLiteral("escalar");

void BM_VerificarCapacidade(benchmark::State& s) { sideBySide(s, Capacity, Verify); }
void BM_EscalarCapacidade(benchmark::State& s) { sideBySide(s, Capacity, Commit); }
void BM_VerificarTipica(benchmark::State& s) { sideBySide(s, Typical, Verify); }
void BM_EscalarTipica(benchmark::State& s) { sideBySide(s, Typical, Commit); }

}

// The work is in the child process and the server: the time is the wall time of the runs
// themselves, without the copies and the publishing between them.
BENCHMARK(BM_VerificarCapacidade)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_EscalarCapacidade)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_VerificarTipica)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_EscalarTipica)->Unit(benchmark::kMillisecond)->UseManualTime();

// Qt's core application around Google Benchmark, with the private server up for the run.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    QTemporaryDir stateFolder;
    if (!stateFolder.isValid())
        return 1;
    // PrivateServerUrl (through ServerUnitFixture) and the script both read the state file from here.
    qputenv("RAVELHA_SERVIDOR_ESTADO", QDir(stateFolder.path()).filePath(QStringLiteral("servidor.estado")).toUtf8());
    if (!privateServer(QStringLiteral("start")))
        return 1;
    postmaster = ServerProcessorTime::postmasterOf(serverDataFolder());
    if (postmaster.isEmpty()) {
        std::fprintf(stderr, "o processo do servidor privado não foi encontrado\n");
        privateServer(QStringLiteral("stop"));
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    preparedUnits.clear();   // published units dropped while the server is up
    benchmark::Shutdown();
    return privateServer(QStringLiteral("stop")) ? 0 : 1;
}
