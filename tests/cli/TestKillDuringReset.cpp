// ravelha-cli killed while it puts the initial data set back (reiniciar): at each step and at
// random moments. Afterwards the next run sees the data folder wholly as it was or wholly reset,
// no file is left waiting to be written, and no temporary file of a stopped write is left.
#include "CliRunner.h"
#include "KillRounds.h"
#include "data/PendingFiles.h"
#include "maintenance/Reset.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTest>
#include <QThread>

namespace {

const QStringList ResetCommand{QStringLiteral("reiniciar"), QStringLiteral("--sim")};

struct Step {
    const char* name;
    bool after;   // the reset counts as done once this step is reached
};
const Step ResetSteps[] = {
    {"reiniciar-antes-de-confirmar", false}, {"depois-de-confirmar", true}, {"arquivo-temporario", true},
    {"arquivo-gravado", true},               {"arquivos-gravados", true},   {"registro-limpo", true},
};

// Every file the reset writes: the restored ones and the folder's own initial copies of two of them.
QStringList writtenFiles()
{
    return Reset::RestoredTextFiles() + QStringList{QStringLiteral("IniEscala.Txt"), QStringLiteral("IniDataIniFim.Txt")};
}

// The data folder as the next run sees it, once a start has finished what a stop left.
QStringList seenByTheNextRun(FixtureFolder& data)
{
    const CliResult next = cli(data, {QStringLiteral("local-copia")});
    if (next.exit != 0)
        return {QStringLiteral("local-copia falhou: ") + next.err};
    QStringList state = storedState(data);
    for (const QString& name : writtenFiles()) {
        if (PendingFiles::pending(name))
            return {name + QStringLiteral(" ainda por gravar")};
        state << QStringLiteral("== ") + name << data.readText(name);
    }
    const QStringList leftovers = QDir(data.path()).entryList({QStringLiteral("*.Txt.??????")}, QDir::Files);
    if (!leftovers.isEmpty())
        return {QStringLiteral("restos de gravação: ") + leftovers.join(QLatin1Char(' '))};
    // Niveis.Txt names the copy's folder, in this test's temporary folder.
    state.replaceInStrings(QFileInfo(data.path()).absolutePath(), QStringLiteral("<temp>"));
    return state;
}

// Days rostered since the initial set, so that the reset changes the tables and the files.
void prepare(FixtureFolder& data)
{
    QCOMPARE(cli(data, {QStringLiteral("escalar"), QStringLiteral("10/03/04")}).exit, 0);
}

Ends ends()
{
    FixtureFolder data(QStringLiteral("inicial"));
    prepare(data);
    Ends ends;
    ends.before = seenByTheNextRun(data);
    const CliResult run = cli(data, ResetCommand);
    if (run.exit != 0)
        qWarning() << run.err;
    ends.after = seenByTheNextRun(data);
    return ends;
}

}

class TestKillDuringReset : public QObject {
    Q_OBJECT
private slots:
    void killedAtEachStep_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("after");
        for (const Step& step : ResetSteps)
            QTest::newRow(step.name) << QString::fromLatin1(step.name) << step.after;
    }
    void killedAtEachStep()
    {
        QFETCH(QString, step);
        QFETCH(bool, after);
        const Ends both = ends();
        QVERIFY(both.before != both.after);

        FixtureFolder data(QStringLiteral("inicial"));
        prepare(data);
        const CliResult killed = cli(QStringList{QStringLiteral("--dados"), data.path()} + ResetCommand, killedAt(step));
        QVERIFY2(killed.crashed, "the step was never reached");
        QCOMPARE(seenByTheNextRun(data), after ? both.after : both.before);
    }

    void killedAtRandomMoments()
    {
        KillAtRandomMoments(ResetCommand, ends(), 20041212, 10, prepare, seenByTheNextRun);
    }
};

QTEST_GUILESS_MAIN(TestKillDuringReset)
#include "TestKillDuringReset.moc"
