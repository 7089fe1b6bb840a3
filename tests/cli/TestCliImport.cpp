// ravelha-cli importar: an old folder of Paradox tables written here from a generated unit becomes a
// new data folder that rosters the same days as the unit it came from, with a clean audit; a bad
// command line, a folder that is not empty and a damaged old folder change nothing. With
// RAVELHA_CLI_WINDOWS the same runs the Windows build under Wine.
#include "CliRunner.h"
#include "GeneratedUnit.h"
#include "ParadoxWriter.h"
#include "data/Dates.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Each slot works on the folders "antiga" and "nova" inside one temporary directory that lives as
// long as the test object. The old folder is written by WriteOldFolder and the new one by the
// command under test.
class TestCliImport : public QObject {
    Q_OBJECT

    QTemporaryDir m_temp;
    // Only builds the path. Nothing here creates the folder.
    QString oldFolder() const { return m_temp.filePath(QStringLiteral("antiga")); }
    QString newFolder() const { return m_temp.filePath(QStringLiteral("nova")); }

    // Runs the command with the new folder as --dados, followed by "importar" and any extra
    // arguments. With no extra arguments, no old folder is named at all, which is the bad-usage
    // case.
    CliResult import(const QStringList& more = {})
    {
        return cli(QStringList{"--dados", newFolder(), "importar"} + more);
    }

private slots:
    // QtTest calls init before every slot, so each test starts with neither folder on disk. The
    // check that a damaged import leaves no new folder relies on this.
    void init()
    {
        QDir(oldFolder()).removeRecursively();
        QDir(newFolder()).removeRecursively();
    }

    void importedUnitRostersAsTheOldOne()
    {
        FixtureFolder data(QStringLiteral("inicial"));
        const UnitRecipe recipe = ReferenceRecipe(QStringLiteral("tipica"));
        BuildUnit(recipe);
        WriteOldFolder(data.module(), data.path(), oldFolder());

        // On success the exit code is 0, and the first output line names the new folder in the
        // same form that shownPath gives.
        const CliResult imported = import({oldFolder()});
        QCOMPARE(imported.exit, 0);
        QCOMPARE(imported.out.value(0), QStringLiteral("Dados importados para %1:").arg(shownPath(newFolder())));
        QVERIFY2(imported.out.contains(QStringLiteral("Militares: %1").arg(recipe.soldiers)), qPrintable(imported.err));
        QVERIFY(imported.out.contains(QStringLiteral("Serviços: %1").arg(recipe.services)));
        QVERIFY(imported.out.contains(QStringLiteral("Última escalação: %1").arg(Dates::show(recipe.lastRostered))));

        // The same "verificar" run on the source unit and on the imported folder must print the
        // same lines. Requiring more than ten lines keeps two empty outputs from passing as equal.
        const QStringList verify{"--hoje", Today(recipe), "verificar", TargetDay(recipe)};
        const CliResult before = cli(data, verify);
        const CliResult after = cli(QStringList{"--dados", newFolder()} + verify);
        QCOMPARE(before.exit, 0);
        QCOMPARE(after.exit, 0);
        QVERIFY(after.out.size() > 10);
        QCOMPARE(after.out, before.out);

        const CliResult audit = cli({"--dados", newFolder(), "auditoria"});
        QCOMPARE(audit.exit, 0);
        // A clean audit ends with this line, whatever comes before it.
        QCOMPARE(audit.out.value(audit.out.size() - 1), QStringLiteral("Nenhuma divergência."));
    }

    void refusalsChangeNothing()
    {
        FixtureFolder data(QStringLiteral("inicial"));
        WriteOldFolder(data.module(), data.path(), oldFolder());

        const CliResult noFolder = import();
        QCOMPARE(noFolder.exit, 2);
        QVERIFY(noFolder.err.contains(QStringLiteral("Falta a pasta antiga")));
        // A second positional folder is refused as bad usage, with exit code 2, just like a
        // missing one.
        QCOMPARE(import({oldFolder(), "outra"}).exit, 2);

        // An empty file is enough to make the new folder non-empty. After the refusal it must
        // still hold only that file, so nothing was written.
        QVERIFY(QDir().mkpath(newFolder()));
        QFile note(QDir(newFolder()).filePath(QStringLiteral("nota.txt")));
        QVERIFY(note.open(QIODevice::WriteOnly));
        note.close();
        const CliResult notEmpty = import({oldFolder()});
        QCOMPARE(notEmpty.exit, 1);
        QVERIFY2(notEmpty.err.contains(QStringLiteral("não está vazia")), qPrintable(notEmpty.err));
        QCOMPARE(QDir(newFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"nota.txt"});
        // The folder is removed so that the next case fails only for the damaged old folder, not
        // again for a non-empty new one.
        QVERIFY(QDir(newFolder()).removeRecursively());

        // Deleting the register table damages the old folder. The error names the missing file,
        // and the new folder is never created.
        QVERIFY(QFile::remove(QDir(oldFolder()).filePath(QStringLiteral("Basico.DB"))));
        const CliResult damaged = import({oldFolder()});
        QCOMPARE(damaged.exit, 1);
        QVERIFY2(damaged.err.contains(QStringLiteral("Basico.DB")), qPrintable(damaged.err));
        QVERIFY(!QFileInfo::exists(newFolder()));
    }
};

QTEST_GUILESS_MAIN(TestCliImport)
#include "TestCliImport.moc"
