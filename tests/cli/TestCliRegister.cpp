// ravelha-cli equalizar, zerar and menores on fresh copies of the small fixture: Of Dia 1 to 3,
// Adj Of 4 to 6, Cb Gda 7 to 12; soldier 5 of Adj Of is away (real) from 01/03 to 05/03/04.
#include "CliRunner.h"
#include "data/Clock.h"
#include "data/Dates.h"
#include "data/UGlobal.h"
#include "maintenance/EqualiseZero.h"
#include "maintenance/LowestCounts.h"

#include <QTest>

namespace {

// Runs one raw SQL statement on the fixture's Ravelha database. If the statement fails, QVERIFY2
// records the failure with the statement as its message and returns from this helper only, so the
// calling test keeps running.
void run(FixtureFolder& data, const QString& statement)
{
    QSqlQuery q(data.module().database(Alias::Ravelha));
    QVERIFY2(q.exec(statement), qPrintable(statement));
}

void raiseAdjOf(FixtureFolder& data)
{
    // Gives the three Adj Of soldiers distinct counts, so the lowest pair depends on whether
    // soldier 5 is counted. With him the lowest are Pt 1 and Vm 1. Without him only 4 (Pt 5, Vm 3)
    // and 6 (Pt 7, Vm 2) remain, so the lowest are Pt 5 and Vm 2.
    run(data, "UPDATE Sv2 SET Pt = 5, Vm = 3 WHERE Num = '4'");
    run(data, "UPDATE Sv2 SET Pt = 1, Vm = 1 WHERE Num = '5'");
    run(data, "UPDATE Sv2 SET Pt = 7, Vm = 2 WHERE Num = '6'");
}

}

class TestCliRegister : public QObject {
    Q_OBJECT
private slots:
    void lowestAsTheCoreGivesIt_data()
    {
        QTest::addColumn<QString>("today");
        QTest::addColumn<QStringList>("expected");
        // On 03/03/04 soldier 5 is away, so his Pt 1 and Vm 1 are skipped. On 06/03/04 he is back
        // and his counts are the lowest.
        QTest::newRow("5 away") << "03/03/04" << QStringList{"Pt 5", "Vm 2"};
        QTest::newRow("5 back") << "06/03/04" << QStringList{"Pt 1", "Vm 1"};
    }
    void lowestAsTheCoreGivesIt()
    {
        QFETCH(QString, today);
        QFETCH(QStringList, expected);
        FixtureFolder data;
        raiseAdjOf(data);
        // Snapshot taken before anything runs, so the end of the test can show that `menores` only
        // reads.
        const QStringList before = storedState(data);
        // The core is called in-process on the same tables before the command runs. The core's
        // answer and the command's output are then checked against the same expected pair, so a
        // mismatch shows which side differs.
        LoadSoldiers();
        RosterTable roster;
        LoadRoster(roster, QStringLiteral("Sv2.DB"));
        const LowestPair core = LowestCounts(roster, *Dates::parse(today));
        ResetModel();
        // The extra parentheses stop the comma inside the braced list from being read as a
        // separator between the macro's arguments.
        QCOMPARE((QStringList{QStringLiteral("Pt %1").arg(core.pt), QStringLiteral("Vm %1").arg(core.vm)}), expected);

        // `menores 2` asks for the lowest counts of service code 2, Adj Of.
        const CliResult result = cli(data, {"--hoje", today, "menores", "2"});
        QCOMPARE(result.err, QString());
        QCOMPARE(result.exit, 0);
        QCOMPARE(result.out, expected);
        QCOMPARE(storedState(data), before);
    }

    void equalisesAndPrintsTheLevels()
    {
        FixtureFolder data;
        raiseAdjOf(data);
        // On 03/03/04 soldier 5 is away, so Adj Of is lowered by the pair the core gives without
        // him: 5 in Pt and 2 in Vm. The other services have nothing to subtract.
        const CliResult result = cli(data, {"--hoje", "03/03/04", "equalizar"});
        QCOMPARE(result.err, QString());
        QCOMPARE(result.exit, 0);
        QCOMPARE(result.out, (QStringList{"Serviço 1 (Of Dia): menos 0 em Pt e 0 em Vm",
                                          "Serviço 2 (Adj Of): menos 5 em Pt e 2 em Vm",
                                          "Serviço 3 (Cb Gda): menos 0 em Pt e 0 em Vm",
                                          "Última equalização: 03/03/04"}));
        // Rows read as Num|Pt|Vm. Soldier 4 goes from 5,3 to 0,1 and soldier 6 from 7,2 to 2,0.
        // Soldier 5 at 1,1 would go below zero and ends at 0,0.
        QCOMPARE(StoredRows(data.module(), "Sv2"), (QStringList{"4|0|1", "5|0|0", "6|2|0"}));
        // The file of the last equalisation holds just the day given with --hoje.
        QCOMPARE(TextFile::readLines(data.file(DataFiles::UltiEqual)), QStringList{"03/03/04"});
    }

    void zeroesTheNamedServices()
    {
        FixtureFolder data;
        raiseAdjOf(data);
        // Sv1 is given nonzero counts so that leaving it unchanged proves only the named services
        // are zeroed.
        run(data, "UPDATE Sv1 SET Pt = 3, Vm = 2");
        const QStringList sv1 = StoredRows(data.module(), "Sv1");
        // The codes are given as 3,2, yet the output lists service 2 before 3.
        const CliResult result = cli(data, {"zerar", "3,2", "--sim"});
        QCOMPARE(result.err, QString());
        QCOMPARE(result.exit, 0);
        QCOMPARE(result.out, (QStringList{"Serviço 2 (Adj Of): Pt e Vm zerados", "Serviço 3 (Cb Gda): Pt e Vm zerados"}));
        QCOMPARE(StoredRows(data.module(), "Sv2"), (QStringList{"4|0|0", "5|0|0", "6|0|0"}));
        for (const QString& row : StoredRows(data.module(), "Sv3"))
            QVERIFY2(row.endsWith("|0|0"), qPrintable(row));
        QCOMPARE(StoredRows(data.module(), "Sv1"), sv1);
    }

    // The counts are lost for good: without --sim the window's question, and nothing changes.
    void zeroingNeedsTheFlag()
    {
        FixtureFolder data;
        raiseAdjOf(data);
        const QStringList sv2 = StoredRows(data.module(), "Sv2");
        const CliResult result = cli(data, {"zerar", "3,2"});
        // Without --sim the command exits 1, prints the question to standard error and prints
        // nothing to standard output. The question counts 3 soldiers for Adj Of and 6 for Cb Gda,
        // matching the fixture.
        QCOMPARE(result.exit, 1);
        QCOMPARE(result.err, QStringLiteral("Zerar as contagens Pt e Vm destas escalas?\n\nServiço 2 (Adj Of): 3 militares\n"
                                            "Serviço 3 (Cb Gda): 6 militares\n\nAs contagens atuais se perdem para sempre: a "
                                            "ordem de quem entra em cada serviço recomeça do zero.\nNada foi alterado. Para "
                                            "confirmar, repita o comando com --sim.\n"));
        QCOMPARE(result.out, QStringList());
        QCOMPARE(StoredRows(data.module(), "Sv2"), sv2);
    }

    void refusalsAndBadUsage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exit");
        QTest::addColumn<QString>("message");
        // Exit 1 marks a well-formed request that the stored data refuses; exit 2 marks bad usage.
        // In "2,9", service 2 exists, yet the whole request is refused and nothing is zeroed.
        QTest::newRow("zerar a code without a service") << QStringList{"zerar", "2,9", "--sim"} << 1
                                                        << "Não há serviço cadastrado com o código 9. Nada foi alterado.";
        QTest::newRow("zerar without codes") << QStringList{"zerar"} << 2 << "Faltam os códigos dos serviços";
        // Code 31 is rejected as bad usage even without --sim, before any confirmation is asked.
        QTest::newRow("zerar code 31") << QStringList{"zerar", "2,31"} << 2 << "Código de serviço inválido: \"31\"";
        // An empty item between two commas counts as an invalid code, shown as empty quotes.
        QTest::newRow("zerar an empty code") << QStringList{"zerar", "2,,3"} << 2 << "Código de serviço inválido: \"\"";
        QTest::newRow("menores without a code") << QStringList{"menores"} << 2 << "Falta o código do serviço.";
        QTest::newRow("menores a word") << QStringList{"menores", "dois"} << 2 << "Código de serviço inválido";
        QTest::newRow("menores a code without a service") << QStringList{"menores", "9"} << 1
                                                          << "Não há serviço cadastrado com o código 9.";
        QTest::newRow("equalizar with an argument") << QStringList{"equalizar", "2"} << 2 << "Argumento inesperado: 2";
    }
    void refusalsAndBadUsage()
    {
        QFETCH(QStringList, arguments);
        FixtureFolder data;
        raiseAdjOf(data);
        const QStringList before = storedState(data);
        // The day of the last equalisation is read before the run, so the test can show that no
        // refusal touches it.
        const QStringList day = TextFile::readLines(data.file(DataFiles::UltiEqual));
        const CliResult result = cli(data, arguments);
        // QTEST compares directly against the "exit" column, with no QFETCH needed.
        QTEST(result.exit, "exit");
        QFETCH(QString, message);
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
        QCOMPARE(result.out, QStringList());
        // Every refusal, whether exit 1 or 2, leaves the tables exactly as they were.
        QCOMPARE(storedState(data), before);
        QCOMPARE(TextFile::readLines(data.file(DataFiles::UltiEqual)), day);
    }
};

QTEST_MAIN(TestCliRegister)
#include "TestCliRegister.moc"
