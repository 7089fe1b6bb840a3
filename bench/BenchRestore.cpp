// ravelha-cli as a whole process: `restaurar --sim` (the backup copy brought back) and
// `reiniciar --sim` (the initial data set put back) at the model's capacity, each on a fresh copy
// of the prepared unit whose text files were all changed beforehand, so that every one of them
// is written: the most each waits on the disk. bench/count-syncs.sh counts the syncs of the same.
#include "ChildProcess.h"
#include "FixtureFolder.h"
#include "GeneratedUnit.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The program timed: this build's, or another build's named by RAVELHA_BENCH_CLI (to time two
// commits side by side on the same prepared unit).
QString program()
{
    const QString other = qEnvironmentVariable("RAVELHA_BENCH_CLI");
    return other.isEmpty() ? QStringLiteral(RAVELHA_CLI) : other;
}

// The unit at capacity with its backup copy saved (in the copy's place inside the folder, named by
// its whole path: every run restores from this one set, which a restore only reads).
struct PreparedUnit {
    std::unique_ptr<FixtureFolder> data = std::make_unique<FixtureFolder>(QStringLiteral("inicial"));
    QString error;

    PreparedUnit()
    {
        BuildUnit(ReferenceRecipe(QStringLiteral("capacidade")));
        QProcess save;
        save.start(QStringLiteral(RAVELHA_CLI), {QStringLiteral("--dados"), data->path(), QStringLiteral("backup")});
        if (!save.waitForFinished(-1) || save.exitStatus() != QProcess::NormalExit || save.exitCode() != 0)
            error = QStringLiteral("backup: ") + QString::fromUtf8(save.readAllStandardError());
    }
};

// Every text file of the data folder one empty line longer, so that none holds what is written;
// the Ini copies the reset writes too.
bool changeTheTextFiles(const QString& folder)
{
    QStringList files;
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.Txt")}, QDir::Files)) {
        if (!name.startsWith(QLatin1String("Ini")))
            files << name;
    }
    files << QStringLiteral("IniEscala.Txt") << QStringLiteral("IniDataIniFim.Txt");
    for (const QString& name : files) {
        QFile file(QDir(folder).filePath(name));
        if (!file.open(QIODevice::Append) || file.write("\r\n") != 2)
            return false;
    }
    return true;
}

void runOnCopies(benchmark::State& state, const QStringList& arguments)
{
    static PreparedUnit unit;
    if (!unit.error.isEmpty()) {
        state.SkipWithError(unit.error.toStdString().c_str());
        return;
    }
    const double cpuBefore = childrenCpuSeconds();
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir run;
        const QString folder = QDir(run.path()).filePath(QStringLiteral("Ravelha"));
        if (!run.isValid() || !CopyFolder(unit.data->path(), folder) || !changeTheTextFiles(folder)) {
            state.SkipWithError("a cópia da pasta de dados falhou");
            break;
        }
        QProcess process;
        state.ResumeTiming();
        process.start(program(), QStringList{QStringLiteral("--dados"), folder} + arguments);
        const bool finished = process.waitForFinished(-1);
        state.PauseTiming();
        const QString err = QString::fromUtf8(process.readAllStandardError());
        if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
            state.SkipWithError(failure(process, err).c_str());
            break;
        }
        run.remove();
        state.ResumeTiming();
    }
    if (state.iterations() > 0)
        state.counters["cpu_filho"] = (childrenCpuSeconds() - cpuBefore) / double(state.iterations());
}

void BM_RestaurarCapacityUnit(benchmark::State& state)
{
    runOnCopies(state, {QStringLiteral("restaurar"), QStringLiteral("--sim")});
}

void BM_ReiniciarCapacityUnit(benchmark::State& state)
{
    runOnCopies(state, {QStringLiteral("reiniciar"), QStringLiteral("--sim")});
}

}

// The work is in the child process, much of it waiting on the disk: the wall clock is the measure.
BENCHMARK(BM_RestaurarCapacityUnit)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReiniciarCapacityUnit)->Unit(benchmark::kMillisecond)->UseRealTime();
