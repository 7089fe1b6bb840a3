// ravelha-cli incluir, excluir and servicos on fresh copies of the small fixture: Of Dia 1 to 3,
// Adj Of 4 to 6, Cb Gda 7 to 12; the history lists every one of them.
#include "CliRunner.h"

#include <QTest>

namespace {

// Scans the stored Basico rows and returns the first one whose first '|' field equals num, or an
// empty string when there is none. The tests take an empty result to mean the soldier is not
// registered. For example, "50|Ana de Souza|3º Sgt||||" matches num "50".
QString soldierRow(FixtureFolder& data, const QString& num)
{
    for (const QString& row : StoredRows(data.module(), QStringLiteral("Basico")))
        if (row.section(QLatin1Char('|'), 0, 0) == num)
            return row;
    return QString();
}

}

// Every slot builds its own FixtureFolder, so changes made by one test never reach another.
// Refusals are checked by comparing storedState before and after the command.
class TestCliPersonnel : public QObject {
    Q_OBJECT
private slots:
    void includesWithANameOfSeveralWords()
    {
        FixtureFolder data;
        // The name is given as separate words and stored joined by single spaces. The rank "3º
        // Sgt" is a single argument that contains a space. The stored row holds the number, name
        // and rank, then four empty fields.
        const CliResult result = cli(data, {"incluir", "50", "3º Sgt", "Ana", "de", "Souza"});
        QCOMPARE(result.err, QString());
        QCOMPARE(result.exit, 0);
        QCOMPARE(result.out, QStringList{"Incluído no Sistema: 50 3º Sgt Ana de Souza"});
        QCOMPARE(soldierRow(data, "50"), QStringLiteral("50|Ana de Souza|3º Sgt||||"));
    }

    void fieldsAsLongAsTheirWidthsAreStoredWhole()
    {
        FixtureFolder data;
        // The number is 4 characters, the rank 7 and the joined name 15, exactly the limits that
        // the oversize rows below exceed by one.
        const CliResult result = cli(data, {"incluir", "1234", "Sub Ten", "Ana", "Maria", "Souza"});
        QCOMPARE(result.err, QString());
        QCOMPARE(result.exit, 0);
        QCOMPARE(soldierRow(data, "1234"), QStringLiteral("1234|Ana Maria Souza|Sub Ten||||"));
    }

    void aNumberStillInTheHistoryNeedsTheFlag()
    {
        FixtureFolder data;
        // Excluding 8 removes him from the register but leaves the history unchanged (see the
        // exclusion test), so his number is still in the history when it is included again.
        QVERIFY(cli(data, {"excluir", "8", "--sim"}).exit == 0);
        const QStringList before = storedState(data);
        const CliResult refused = cli(data, {"incluir", "8", "Cb", "Novo"});
        QCOMPARE(refused.exit, 1);
        // The refusal repeats the window's question and names the flag that answers it. The output
        // stays empty and the stored state is unchanged.
        QVERIFY2(refused.err.startsWith("Ainda há este Número no Arquivo Histórico. Gravar ?\n"), qPrintable(refused.err));
        QVERIFY2(refused.err.contains("--mesmo-no-historico"), qPrintable(refused.err));
        QCOMPARE(refused.out, QStringList());
        QCOMPARE(storedState(data), before);

        // With the flag, the same inclusion goes through, and the register row carries the new
        // rank and name.
        const CliResult done = cli(data, {"incluir", "8", "Cb", "Novo", "--mesmo-no-historico"});
        QCOMPARE(done.err, QString());
        QCOMPARE(done.exit, 0);
        QCOMPARE(soldierRow(data, "8"), QStringLiteral("8|Novo|Cb||||"));
    }

    void excludesFromEveryRosterAndTheRegister()
    {
        FixtureFolder data;
        // The history is captured first so the test can show that exclusion leaves it exactly as
        // it was.
        const QStringList hist = StoredRows(data.module(), "Hist");
        const CliResult result = cli(data, {"excluir", "5", "--sim"});
        QCOMPARE(result.err, QString());
        QCOMPARE(result.exit, 0);
        QCOMPARE(result.out, QStringList{"Excluído do Sistema e de todas as escalas: 5"});
        // The Adj Of roster keeps only 4 and 6 with their count fields unchanged, and soldier 5
        // disappears from the register as well.
        QCOMPARE(StoredRows(data.module(), "Sv2"), (QStringList{"4|1|0", "6|0|1"}));
        QCOMPARE(soldierRow(data, "5"), QString());
        QCOMPARE(StoredRows(data.module(), "Hist"), hist);
    }

    // His counts are lost for good: --sim answers the window's question. Duties he is rostered to
    // on --hoje or later need --mesmo-escalado as well. Without a flag: the question, nothing changed.
    void excludingNeedsTheAnswersAsFlags_data()
    {
        // Each row gives the full command, the question expected at the start of stderr, and the
        // flag that the closing hint asks for.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("flag");
        // Without --sim, the question lists every roster soldier 5 leaves, with his counts and the
        // size the roster will have afterwards (3 minus 1 gives 2).
        QTest::newRow("no --sim") << QStringList{"excluir", "5"}
                                  << "Excluir o militar 5 (2º Sgt Esteves) do Sistema?\n\nEle sai destas escalas, e as suas "
                                     "contagens se perdem para sempre:\n\nServiço 2 (Adj Of): Pt 0, Vm 1; a escala fica com "
                                     "2 militares\n"
                                  << "--sim";
        // On --hoje 28/02/04, soldier 5 is rostered for Adj Of that very day. --sim is already
        // given, so only --mesmo-escalado is missing.
        QTest::newRow("rostered on today") << QStringList{"--hoje", "28/02/04", "excluir", "5", "--sim"}
                                           << "O militar 5 (2º Sgt Esteves) já está escalado nestes dias:\n\n"
                                              "28/02/04  Serviço 2 (Adj Of)\n\n"
                                           << "--mesmo-escalado";
    }
    // For each row, the refusal exits with 1, starts with the question and ends with the repeat
    // hint naming the flag. Appending both flags then makes either row succeed.
    void excludingNeedsTheAnswersAsFlags()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, question);
        QFETCH(QString, flag);
        FixtureFolder data;
        const QStringList before = storedState(data);
        const CliResult refused = cli(data, arguments);
        QCOMPARE(refused.exit, 1);
        QVERIFY2(refused.err.startsWith(question), qPrintable(refused.err));
        QVERIFY2(refused.err.endsWith(QStringLiteral("Nada foi alterado. Para confirmar, repita o comando com %1.\n").arg(flag)),
                 qPrintable(refused.err));
        QCOMPARE(refused.out, QStringList());
        QCOMPARE(storedState(data), before);

        const CliResult done = cli(data, arguments + QStringList{"--sim", "--mesmo-escalado"});
        QCOMPARE(done.err, QString());
        QCOMPARE(done.exit, 0);
        QCOMPARE(soldierRow(data, "5"), QString());
    }

    void putsASoldierInExactlyTheNamedServices()
    {
        FixtureFolder data;
        // The codes are given as "3,1" but listed in ascending order. Soldier 7 joins Of Dia with
        // zero counts and keeps the counts he already had in Cb Gda.
        CliResult result = cli(data, {"servicos", "7", "3,1"});
        QCOMPARE(result.err, QString());
        QCOMPARE(result.exit, 0);
        QCOMPARE(result.out, (QStringList{"Serviço 1 (Of Dia): Pt 0, Vm 0", "Serviço 3 (Cb Gda): Pt 1, Vm 0"}));
        // The new member's row is added to Sv1 after 1 to 3 with both counts at zero.
        QCOMPARE(StoredRows(data.module(), "Sv1"), (QStringList{"1|1|0", "2|0|1", "3|0|1", "7|0|0"}));

        // "nenhum" takes him out of every roster: Sv1 goes back to its three rows and Sv3 drops
        // from six rows to five. His register row stays.
        result = cli(data, {"servicos", "7", "nenhum"});
        QCOMPARE(result.exit, 0);
        QCOMPARE(result.out, QStringList{"O militar 7 não concorre a nenhum serviço."});
        QCOMPARE(StoredRows(data.module(), "Sv1"), (QStringList{"1|1|0", "2|0|1", "3|0|1"}));
        QCOMPARE(StoredRows(data.module(), "Sv3").size(), 5);
        QVERIFY(!soldierRow(data, "7").isEmpty());
    }

    void refusalsAndBadUsage_data()
    {
        // Exit code 2 marks bad usage and 1 marks a refusal. The message only has to appear
        // somewhere in stderr.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exit");
        QTest::addColumn<QString>("message");
        // Number 3 is already registered as Cardoso. The history flag is given, so only the
        // duplicate number can cause this refusal.
        QTest::newRow("incluir a registered number") << QStringList{"incluir", "3", "Cb", "Outro", "--mesmo-no-historico"}
                                                     << 1 << "Número já existente no Sistema\nNome cadastrado: Cardoso\n";
        QTest::newRow("incluir without a name") << QStringList{"incluir", "50", "Cb"} << 1
                                                << "Campos Nome e Posto devem ser preenchidos";
        QTest::newRow("incluir without a number") << QStringList{"incluir"} << 2 << "Falta o número do militar.";
        // The window's boxes hold 4, 7 and 15 characters; nothing is stored other than typed.
        QTest::newRow("incluir a number of five characters")
            << QStringList{"incluir", "12345", "Sd", "Nome"} << 1
            << "O Número \"12345\" tem 5 caracteres; o Sistema guarda no máximo 4. Nada foi alterado.";
        // "Sargento" has 8 characters, one more than the rank's width of 7.
        QTest::newRow("incluir a rank of eight characters")
            << QStringList{"incluir", "50", "Sargento", "Ana"} << 1
            << "O Posto/Graduação \"Sargento\" tem 8 caracteres; o Sistema guarda no máximo 7.";
        // The name words are joined before the width is checked: "Ana Maria Souza X" is 17
        // characters, which exceeds 15.
        QTest::newRow("incluir a name of sixteen characters")
            << QStringList{"incluir", "50", "Sd", "Ana", "Maria", "Souza", "X"} << 1
            << "O Nome \"Ana Maria Souza X\" tem 17 caracteres; o Sistema guarda no máximo 15.";
        // --sim is not an option of incluir, so it is refused as an unexpected argument with exit
        // code 2.
        QTest::newRow("incluir an unknown flag") << QStringList{"incluir", "50", "Cb", "Ana", "--sim"} << 2
                                                 << "Argumento inesperado: --sim";
        QTest::newRow("excluir an unknown number") << QStringList{"excluir", "99", "--sim"} << 1 << "Número não encontrado";
        QTest::newRow("excluir two numbers") << QStringList{"excluir", "5", "6", "--sim"} << 2 << "Argumento inesperado: 6";
        QTest::newRow("excluir without a number") << QStringList{"excluir"} << 2 << "Falta o número do militar.";
        QTest::newRow("servicos an unregistered soldier") << QStringList{"servicos", "99", "1"} << 1
                                                          << "Militar não está cadastrado no Sistema";
        // Code 31 is refused like 0 and a word, as an invalid code. Code 9 (below) gets its own
        // message because no such service is registered.
        QTest::newRow("servicos code 31") << QStringList{"servicos", "7", "1,31"} << 1 << "Código de serviço inválido: \"31\"";
        QTest::newRow("servicos code 0") << QStringList{"servicos", "7", "0"} << 1 << "Código de serviço inválido: \"0\"";
        QTest::newRow("servicos a word") << QStringList{"servicos", "7", "1,dois"} << 1
                                         << "Código de serviço inválido: \"dois\"";
        // The empty piece between the two commas is reported as an empty quoted code.
        QTest::newRow("servicos an empty code") << QStringList{"servicos", "7", "1,,3"} << 1
                                                << "Código de serviço inválido: \"\"";
        QTest::newRow("servicos an unregistered service") << QStringList{"servicos", "7", "1,9"} << 1
                                                          << "Não há serviço cadastrado com o código 9. Nada foi alterado.";
        QTest::newRow("servicos without codes") << QStringList{"servicos", "7"} << 2 << "Faltam os códigos dos serviços";
    }
    // Every row shares the same checks: nothing goes to stdout and the stored state is unchanged,
    // whatever the exit code.
    void refusalsAndBadUsage()
    {
        QFETCH(QStringList, arguments);
        FixtureFolder data;
        const QStringList before = storedState(data);
        const CliResult result = cli(data, arguments);
        QTEST(result.exit, "exit");
        QFETCH(QString, message);
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
        QCOMPARE(result.out, QStringList());
        QCOMPARE(storedState(data), before);
    }
};

QTEST_MAIN(TestCliPersonnel)
#include "TestCliPersonnel.moc"
