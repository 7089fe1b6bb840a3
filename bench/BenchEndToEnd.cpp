// ravelha-cli as a whole process, as the keeper's scripts run it: `escalar` and `verificar` of 31
// days on the model filled (every roster full, the most picks a day), `escalar` at the reference
// unit "capacidade" and for a typical unit, `verificar` at "capacidade", and `incluir-arquivo` of
// 500 new soldiers against a full history. The units come from the unit builder of the reference
// outputs (GeneratedUnit); every run starts from a fresh copy of the prepared data folder, made
// with the clock stopped.
#include "ChildProcess.h"
#include "FixtureFolder.h"
#include "GeneratedUnit.h"
#include "data/Capacities.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

UnitRecipe capacityRecipe()
{
    return ReferenceRecipe(QStringLiteral("capacidade"));
}

UnitRecipe fullRostersRecipe()
{
    return FullRostersRecipe();
}

UnitRecipe typicalRecipe()
{
    return ReferenceRecipe(QStringLiteral("tipica"));
}

// The unit built once into a data folder of its own; the runs take copies of it. With
// RAVELHA_BENCH_PASTAS set, a copy is also kept there (in a folder named after the recipe), to time
// ravelha-cli by hand on the same unit.
struct PreparedUnit {
    UnitRecipe recipe;
    std::unique_ptr<FixtureFolder> data;

    explicit PreparedUnit(const UnitRecipe& r) : recipe(r), data(std::make_unique<FixtureFolder>(QStringLiteral("inicial")))
    {
        BuildUnit(recipe);
        const QString kept = qEnvironmentVariable("RAVELHA_BENCH_PASTAS");
        if (!kept.isEmpty()) {
            const QString folder = QDir(kept).filePath(recipe.name);
            if (!QFileInfo::exists(folder))
                CopyFolder(data->path(), folder);
        }
    }
};

// ravelha-cli with `arguments` on a fresh copy of the unit, each run timed from the start of the
// process to its end; `items` a run. The counter cpu_filho is the child's own processor time a run
// (user and system): on a shared machine it moves less than the wall clock when others are busy.
void runOnCopies(benchmark::State& state, const UnitRecipe& recipe, const QStringList& arguments, int items)
{
    PreparedUnit unit(recipe);
    const double cpuBefore = childrenCpuSeconds();
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir run;
        const QString folder = QDir(run.path()).filePath(QStringLiteral("Ravelha"));
        if (!run.isValid() || !CopyFolder(unit.data->path(), folder)) {
            state.SkipWithError("a cópia da pasta de dados falhou");
            break;
        }
        QProcess process;
        process.setProcessChannelMode(QProcess::SeparateChannels);
        state.ResumeTiming();
        process.start(QStringLiteral(RAVELHA_CLI), QStringList{QStringLiteral("--dados"), folder} + arguments);
        const bool finished = process.waitForFinished(-1);
        state.PauseTiming();
        const QString err = QString::fromUtf8(process.readAllStandardError());
        if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
            state.SkipWithError(failure(process, err).c_str());
            break;
        }
        benchmark::DoNotOptimize(process.readAllStandardOutput().size());
        run.remove();   // not timed: the copy goes with the clock stopped
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * items);
    if (state.iterations() > 0)
        state.counters["cpu_filho"] = (childrenCpuSeconds() - cpuBefore) / double(state.iterations());
}

// `command` of the recipe's target day.
void endToEnd(benchmark::State& state, const UnitRecipe& recipe, const QString& command)
{
    runOnCopies(state, recipe, {QStringLiteral("--hoje"), Today(recipe), command, TargetDay(recipe)}, recipe.days);
}

void BM_EscalarFullRostersUnit(benchmark::State& state)
{
    endToEnd(state, fullRostersRecipe(), QStringLiteral("escalar"));
}

void BM_VerificarFullRostersUnit(benchmark::State& state)
{
    endToEnd(state, fullRostersRecipe(), QStringLiteral("verificar"));
}

void BM_EscalarCapacityUnit(benchmark::State& state)
{
    endToEnd(state, capacityRecipe(), QStringLiteral("escalar"));
}

void BM_EscalarTypicalUnit(benchmark::State& state)
{
    endToEnd(state, typicalRecipe(), QStringLiteral("escalar"));
}

void BM_VerificarCapacityUnit(benchmark::State& state)
{
    endToEnd(state, capacityRecipe(), QStringLiteral("verificar"));
}

// 500 new soldiers from a file, into the unit at capacity with half its soldiers and a history of
// about 9900 records: each new number is looked up in the history, and none is there, so each
// lookup goes through it whole.
void BM_IncluirArquivoFullHistory(benchmark::State& state)
{
    UnitRecipe recipe = FullCapacityRecipe();
    recipe.name = QStringLiteral("capacidade-meio-efetivo");
    recipe.soldiers = Capacity::Soldiers / 2;
    static QTemporaryDir lists;
    const QString file = lists.filePath(QStringLiteral("novos.txt"));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly)) {
        state.SkipWithError("o arquivo dos novos militares não pôde ser escrito");
        return;
    }
    const int added = Capacity::Soldiers - recipe.soldiers;
    for (int i = 0; i < added; ++i) {
        const int number = recipe.soldiers + 1 + i;
        out.write(QStringLiteral("%1,Sd,Novo Militar %2\n").arg(number).arg(i).toUtf8());
    }
    out.close();
    runOnCopies(state, recipe, {QStringLiteral("incluir-arquivo"), file, QStringLiteral("--mesmo-no-historico")}, added);
}

}

// The work is in the child process: the wall clock is the measure.
BENCHMARK(BM_EscalarFullRostersUnit)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_VerificarFullRostersUnit)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EscalarCapacityUnit)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EscalarTypicalUnit)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_VerificarCapacityUnit)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_IncluirArquivoFullHistory)->Unit(benchmark::kMillisecond)->UseRealTime();
