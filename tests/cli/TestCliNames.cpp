// ravelha-cli candidatos and historico with --nomes: each soldier number followed by his rank and
// name from the register, a number of nobody said to be so; on the small fixture (12 soldiers,
// rostered up to 29/02/04; Cb Gda served by 11 and 12 on 29/02/04).
#include "CliRunner.h"

#include <QSqlQuery>
#include <QTest>

class TestCliNames : public QObject {
    Q_OBJECT
private slots:
    void historicoNamesEverySoldierOfARecord()
    {
        FixtureFolder data;
        const QStringList day{QStringLiteral("historico"), QStringLiteral("--de"), QStringLiteral("29/02/04")};
        const CliResult plain = cli(data, day);
        QCOMPARE(plain.exit, 0);
        QCOMPARE(plain.out.last(), QStringLiteral("29/02/04 | Vm | Cb Gda | 11 12 | 3"));

        const CliResult named = cli(data, day + QStringList{QStringLiteral("--nomes")});
        QCOMPARE(named.err, QString());
        QCOMPARE(named.exit, 0);
        QCOMPARE(named.out, (QStringList{
            QStringLiteral("29/02/04 | Vm | Of Dia | 3 (2º Ten Cardoso) | 1"),
            QStringLiteral("29/02/04 | Vm | Adj Of | 6 (3º Sgt Fagundes) | 2"),
            QStringLiteral("29/02/04 | Vm | Cb Gda | 11 (Cb Lemos), 12 (Cb Magalhães) | 3")}));

        // A number the history lists but the register no longer holds.
        QVERIFY(QSqlQuery(data.module().database(Alias::Ravelha)).exec(QStringLiteral("DELETE FROM Basico WHERE Num = '12'")));
        const CliResult gone = cli(data, day + QStringList{QStringLiteral("--nomes"), QStringLiteral("--servicos"),
                                                           QStringLiteral("3")});
        QCOMPARE(gone.exit, 0);
        QCOMPARE(gone.out, QStringList{QStringLiteral("29/02/04 | Vm | Cb Gda | 11 (Cb Lemos), 12 (não consta do cadastro) | 3")});
    }

    void candidatosPutsTheNameAfterTheNumber()
    {
        FixtureFolder data;
        // Of Dia on 09/03/04: soldier 2 is planned to be away from 08/03 to 12/03/04.
        const QStringList search{QStringLiteral("candidatos"), QStringLiteral("09/03/04"), QStringLiteral("1")};
        const CliResult plain = cli(data, search);
        const CliResult named = cli(data, search + QStringList{QStringLiteral("--nomes")});
        QCOMPARE(named.exit, 0);
        QCOMPARE(named.err, QString());
        QCOMPARE(named.out.size(), plain.out.size());
        const QHash<QString, QString> officers{{QStringLiteral("1"), QStringLiteral("Cap Andrade")},
                                               {QStringLiteral("2"), QStringLiteral("1º Ten Barbosa")},
                                               {QStringLiteral("3"), QStringLiteral("2º Ten Cardoso")}};
        const int messages = int(plain.out.indexOf(QStringLiteral("== Mensagens")));
        QVERIFY(messages > 0);
        for (int i = 0; i < plain.out.size(); ++i) {
            if (i >= messages) {   // the messages stay as they are
                QCOMPARE(named.out.at(i), plain.out.at(i));
                continue;
            }
            const QString num = plain.out.at(i).section(QLatin1Char(' '), 0, 0);
            QVERIFY2(officers.contains(num), qPrintable(plain.out.at(i)));
            QCOMPARE(named.out.at(i), num + QStringLiteral(" (") + officers.value(num) + QLatin1Char(')')
                                          + plain.out.at(i).mid(num.size()));
        }
        QVERIFY(named.out.join(QLatin1Char('\n')).contains(QStringLiteral("2 (1º Ten Barbosa)   ")));
    }
};

QTEST_GUILESS_MAIN(TestCliNames)
#include "TestCliNames.moc"
