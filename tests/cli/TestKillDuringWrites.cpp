// ravelha-cli killed while it writes: at each step of "escalar", "desfazer", "calendario estender"
// and "equalizar", and at random moments. Afterwards the next run sees the data folder wholly
// before or wholly after the operation, and "verificar" runs; no file is left waiting to be
// written, and no temporary file of a stopped write is left behind.
#include "CliRunner.h"
#include "KillRounds.h"
#include "data/PendingFiles.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTest>
#include <QThread>

namespace {

const QStringList Escalar{QStringLiteral("escalar"), QStringLiteral("10/03/04")};
const QStringList Desfazer{QStringLiteral("desfazer"), QStringLiteral("05/03/04")};
const QStringList Estender{QStringLiteral("calendario"), QStringLiteral("estender"), QStringLiteral("10/04/04")};
const QStringList Equalizar{QStringLiteral("--hoje"), QStringLiteral("12/03/04"), QStringLiteral("equalizar")};

// The steps of each operation, in order; "before" holds up to the end of the transaction.
struct Step {
    const char* name;
    bool after;
};
// A commit writes each table once: the days computed past the target are taken back before.
const Step EscalarSteps[] = {
    {"escalas-gravadas", false},    {"militares-gravados", false}, {"historico-gravado", false},
    {"antes-de-confirmar", false},  {"depois-de-confirmar", true}, {"arquivo-temporario", true},
    {"arquivo-gravado", true},      {"arquivos-gravados", true},   {"registro-limpo", true},
};
const Step DesfazerSteps[] = {
    {"contagens-devolvidas", false}, {"historico-apagado", false},  {"antes-de-confirmar", false},
    {"depois-de-confirmar", true},   {"arquivo-temporario", true}, {"arquivo-gravado", true},
    {"registro-limpo", true},
};
// The calendar and its period are recorded together, then written one after the other.
const Step EstenderSteps[] = {
    {"calendario-registrado", false}, {"antes-de-confirmar", false}, {"depois-de-confirmar", true},
    {"arquivo-temporario", true},     {"arquivo-gravado", true},     {"arquivos-gravados", true},
    {"registro-limpo", true},
};
// The rosters are equalised after a commit, so that they have counts to lower.
const Step EqualizarSteps[] = {
    {"escalas-equalizadas", false}, {"antes-de-confirmar", false}, {"depois-de-confirmar", true},
    {"arquivo-temporario", true},   {"arquivo-gravado", true},     {"registro-limpo", true},
};

// The text files these operations write, beside Escala.Txt.
const QStringList WrittenFiles{DataFiles::SemExped, DataFiles::DataIniFim, DataFiles::UltiEqual};

// The tables, Escala.Txt and the other files written.
QStringList folderState(FixtureFolder& data)
{
    QStringList state = storedState(data);
    for (const QString& name : WrittenFiles)
        state << QStringLiteral("== ") + name << data.readText(name);
    return state;
}

// What a stopped write left in the folder: a temporary file beside one of the program's files.
QStringList leftovers(const FixtureFolder& data)
{
    return QDir(data.path()).entryList({QStringLiteral("*.Txt.??????")}, QDir::Files);
}

// What the next run of the program sees: the folder after a start has finished what was left.
QStringList seenByTheNextRun(FixtureFolder& data)
{
    const CliResult next = cli(data, {QStringLiteral("verificar"), QStringLiteral("12/03/04")});
    if (next.exit != 0)
        return {QStringLiteral("verificar falhou: ") + next.err};
    for (const QString& name : QStringList{DataFiles::Escala} + WrittenFiles) {
        if (PendingFiles::pending(name))
            return {name + QStringLiteral(" ainda por gravar")};
    }
    if (!leftovers(data).isEmpty())
        return {QStringLiteral("restos de gravação: ") + leftovers(data).join(QLatin1Char(' '))};
    return folderState(data);
}

// The folder before and after an undisturbed run of `command`, from a folder prepared by `prepare`.
void prepareFor(FixtureFolder& data, const QStringList& command)
{
    if (command == Desfazer || command == Equalizar)
        QCOMPARE(cli(data, Escalar).exit, 0);
}

Ends endsOf(const QStringList& command)
{
    FixtureFolder data(QStringLiteral("inicial"));
    prepareFor(data, command);
    Ends ends;
    ends.before = folderState(data);
    const CliResult run = cli(data, command);
    if (run.exit != 0)
        qWarning() << run.err;
    ends.after = folderState(data);
    return ends;
}

}

class TestKillDuringWrites : public QObject {
    Q_OBJECT
private slots:
    void killedAtEachStep_data()
    {
        QTest::addColumn<QStringList>("command");
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("after");
        for (const Step& step : EscalarSteps)
            QTest::addRow("escalar %s", step.name) << Escalar << QString::fromLatin1(step.name) << step.after;
        for (const Step& step : DesfazerSteps)
            QTest::addRow("desfazer %s", step.name) << Desfazer << QString::fromLatin1(step.name) << step.after;
        for (const Step& step : EstenderSteps)
            QTest::addRow("calendario estender %s", step.name) << Estender << QString::fromLatin1(step.name) << step.after;
        for (const Step& step : EqualizarSteps)
            QTest::addRow("equalizar %s", step.name) << Equalizar << QString::fromLatin1(step.name) << step.after;
    }
    void killedAtEachStep()
    {
        QFETCH(QStringList, command);
        QFETCH(QString, step);
        QFETCH(bool, after);
        const Ends ends = endsOf(command);
        QVERIFY(ends.before != ends.after);

        FixtureFolder data(QStringLiteral("inicial"));
        prepareFor(data, command);
        const CliResult killed =
            cli(QStringList{QStringLiteral("--dados"), data.path()} + command, killedAt(step));
        QVERIFY2(killed.crashed, "the step was never reached");
        QCOMPARE(seenByTheNextRun(data), after ? ends.after : ends.before);
    }

#ifdef RAVELHA_NAMED_TEMPORARY_FILES
    // Where a rewrite's temporary file has a name (file systems without unnamed ones), a kill
    // while it is written leaves it beside the file; the next start removes it and finishes.
    void aStoppedRewriteLeavesNoTemporaryFile_data()
    {
        QTest::addColumn<QStringList>("command");
        for (const QStringList& command : {Escalar, Desfazer, Estender, Equalizar})
            QTest::newRow(qPrintable(command.join(QLatin1Char(' ')))) << command;
    }
    void aStoppedRewriteLeavesNoTemporaryFile()
    {
        QFETCH(QStringList, command);
        const Ends ends = endsOf(command);
        FixtureFolder data(QStringLiteral("inicial"));
        prepareFor(data, command);
        QProcessEnvironment environment = killedAt(QStringLiteral("arquivo-temporario"));
        environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(RAVELHA_NAMED_TEMPORARY_FILES));
        const CliResult killed = cli(QStringList{QStringLiteral("--dados"), data.path()} + command, environment);
        QVERIFY2(killed.crashed, "the step was never reached");
        QCOMPARE(leftovers(data).size(), 1);
        QCOMPARE(seenByTheNextRun(data), ends.after);
    }
#endif

    void killedAtRandomMoments_data()
    {
        QTest::addColumn<QStringList>("command");
        QTest::newRow("escalar") << Escalar;
        QTest::newRow("desfazer") << Desfazer;
        QTest::newRow("calendario estender") << Estender;
        QTest::newRow("equalizar") << Equalizar;
    }
    void killedAtRandomMoments()
    {
        QFETCH(QStringList, command);
        // Kill moments spread over the time an undisturbed run takes, and a little after.
        KillAtRandomMoments(command, endsOf(command), 20041203, 12,
                            [&command](FixtureFolder& data) { prepareFor(data, command); }, seenByTheNextRun);
    }
};

QTEST_GUILESS_MAIN(TestKillDuringWrites)
#include "TestKillDuringWrites.moc"
