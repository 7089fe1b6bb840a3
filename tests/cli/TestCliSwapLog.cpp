// ravelha-cli trocas: the swaps recorded, narrowed, printed into a PDF and written as a spreadsheet;
// `historico` marking the records a swap changed; a commit over swapped days taking their swaps
// with them. On the initial data set (rostered up to 01/03/04), today fixed at 05/03/04.
#include "CliRunner.h"
#include "ToolOutput.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Fixes the command's today, so the swaps made in swapThree are recorded on 05/03/04, the last
// column of the expected lines.
const QStringList Today{QStringLiteral("--hoje"), QStringLiteral("05/03/04")};

// The three swaps of the tests: Sd Gda on 28/02 (38 leaves, 49 enters), Cb Gda on 01/03 (27 leaves
// and 21 enters, then 23 is added).
void swapThree(FixtureFolder& data)
{
    // The three swaps run in this order. The third one adds 23 to the Cb Gda list after the second
    // has already put 21 in place of 27. If a swap fails, QVERIFY2 returns from this helper only.
    for (const QStringList& swap : {QStringList{"38", "49", "28/02/04", "4"}, QStringList{"27", "21", "01/03/04", "3"},
                                    QStringList{"0", "23", "01/03/04", "3"}}) {
        const CliResult done = cli(data, Today + QStringList{QStringLiteral("trocar")} + swap);
        QVERIFY2(done.exit == 0, qPrintable(done.err));
    }
}

// The lines of `trocas`, each without the time of day it was recorded.
QStringList withoutTime(const QStringList& lines)
{
    QStringList cut;
    for (const QString& line : lines)
        cut << line.left(line.lastIndexOf(QLatin1Char(' ')));
    return cut;
}

// Columns are day, service, scale, A, B, the choice, the list before, the list after, and the day
// recorded. The choice column is empty in the swap where A is 0.
const QString Line28 = QStringLiteral("28/02/04 | Sd Gda | Vm | 38 | 49 | B | 38 44 43 | 49 44 43 | 05/03/04");
const QString Line01a = QStringLiteral("01/03/04 | Cb Gda | Pt | 27 | 21 | B | 20 27 29 | 20 21 29 | 05/03/04");
const QString Line01b = QStringLiteral("01/03/04 | Cb Gda | Pt | 0 | 23 |  | 20 21 29 | 20 21 29 23 | 05/03/04");

}

class TestCliSwapLog : public QObject {
    Q_OBJECT
private slots:
    void trocasListsTheSwaps_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("lines");
        // The 28/02 swap is listed before the two of 01/03, and those two appear in the order they
        // were made.
        QTest::newRow("all, by day and in the order made") << QStringList() << QStringList{Line28, Line01a, Line01b};
        QTest::newRow("one day") << QStringList{"--de", "01/03/04"} << QStringList{Line01a, Line01b};
        // --ate accepts a four-digit year. The period 27/02 to 28/02 holds only the Sd Gda swap.
        QTest::newRow("a period") << QStringList{"--de", "27/02/04", "--ate", "28/02/2004"} << QStringList{Line28};
        // --numero matches the soldier who entered (23) as well as the soldier who left (38).
        QTest::newRow("who entered") << QStringList{"--numero", "23"} << QStringList{Line01b};
        QTest::newRow("who left") << QStringList{"--numero", "38"} << QStringList{Line28};
        // Of codes 3 and 1, only Cb Gda (code 3) has swaps.
        QTest::newRow("services") << QStringList{"--servicos", "3,1"} << QStringList{Line01a, Line01b};
    }
    void trocasListsTheSwaps()
    {
        QFETCH(QStringList, options);
        FixtureFolder data(QStringLiteral("inicial"));
        swapThree(data);
        const CliResult result = cli(data, QStringList{QStringLiteral("trocas")} + options);
        QCOMPARE(result.err, QString());
        QCOMPARE(result.exit, 0);
        QTEST(withoutTime(result.out), "lines");
    }

    void nothingFoundAndBadUsage_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("exit");
        QTest::addColumn<QString>("message");
        // Finding no swap is not an error: exit 0, nothing on standard output, and the message on
        // standard error.
        QTest::newRow("nothing found") << QStringList{"--numero", "7"} << 0 << "Nenhuma troca encontrada\n";
        // 31/02 is not a real date, so the run fails with exit 1 and no usage text.
        QTest::newRow("no date") << QStringList{"--de", "31/02/04"} << 1 << "31/02/04 >>> Data inválida\n";
        QTest::newRow("backwards") << QStringList{"--de", "02/03/04", "--ate", "01/03/04"} << 1
                                   << "A Data Início (02/03/04) é posterior à Data Fim (01/03/04).\n";
        QTest::newRow("--ate alone") << QStringList{"--ate", "01/03/04"} << 2
                                     << "--ate precisa de --de: o período começa na Data Início.\n";
        QTest::newRow("a code beyond 30") << QStringList{"--servicos", "31"} << 2
                                          << "--servicos 31: use códigos de 1 a 30 separados por vírgula (1,3,12).\n";
        QTest::newRow("an unknown option") << QStringList{"--nomes"} << 2 << "Argumento inesperado: --nomes\n";
    }
    void nothingFoundAndBadUsage()
    {
        QFETCH(QStringList, options);
        QFETCH(int, exit);
        QFETCH(QString, message);
        FixtureFolder data(QStringLiteral("inicial"));
        swapThree(data);
        const CliResult result = cli(data, QStringList{QStringLiteral("trocas")} + options);
        QCOMPARE(result.exit, exit);
        QCOMPARE(result.out, QStringList());
        QVERIFY2(result.err.startsWith(message), qPrintable(result.err));
        // Only bad usage (exit 2) is followed by the usage of `trocas`.
        if (exit == 2)
            QVERIFY(result.err.contains(QStringLiteral("ravelha-cli [--dados PASTA] trocas")));
    }

    void trocasWritesASpreadsheetAndAPdf()
    {
        FixtureFolder data(QStringLiteral("inicial"));
        swapThree(data);
        // The temporary folder and both written files are removed when dir goes out of scope.
        QTemporaryDir dir;
        const QString csv = dir.filePath(QStringLiteral("trocas.csv"));
        const QString pdf = dir.filePath(QStringLiteral("trocas.pdf"));
        const CliResult result =
            cli(data, {QStringLiteral("trocas"), QStringLiteral("--numero"), QStringLiteral("49"), QStringLiteral("--csv"),
                       csv, QStringLiteral("--pdf"), pdf});
        QCOMPARE(result.exit, 0);
        QCOMPARE(withoutTime(result.out), QStringList{Line28});

        QFile sheet(csv);
        QVERIFY(sheet.open(QIODevice::ReadOnly));
        const QByteArray bytes = sheet.readAll();
        // The file must start with the UTF-8 byte-order mark, EF BB BF.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));   // the byte-order mark spreadsheets look for
        // Rows end in CR LF, and SkipEmptyParts drops the empty piece after the last row ending.
        const QStringList rows = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // One header row, plus one row for the single swap that involves soldier 49.
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0), QStringLiteral("Dia;Serviço;Escala;Sai A;Entra B;Computar Sv para;Antes;Depois;"
                                            "Registrada em"));
        // Only the start is compared, because the time of day follows the recording date after a
        // space.
        QVERIFY2(rows.at(1).startsWith(QStringLiteral("28/02/04;Sd Gda;Vm;38;49;B;38 44 43;49 44 43;05/03/04 ")),
                 qPrintable(rows.at(1)));

        // pdftotext with -layout writes the PDF's text to standard output ("-"), which ToolOutput
        // returns. The test therefore needs that tool installed.
        const QString text = ToolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY2(text.contains(QStringLiteral("Trocas de Serviço")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Militar: 49")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Depois: 49 44 43")), qPrintable(text));
        // The Cb Gda swaps do not involve 49, so the filter keeps them out of the PDF as well as
        // the listing.
        QVERIFY(!text.contains(QStringLiteral("Cb Gda")));
    }

    // `historico` prints the mark of the grid after the five columns of a record a swap changed.
    void historicoMarksTheSwappedRecords()
    {
        FixtureFolder data(QStringLiteral("inicial"));
        swapThree(data);
        const CliResult result = cli(data, {QStringLiteral("historico"), QStringLiteral("--de"), QStringLiteral("01/03/04")});
        QCOMPARE(result.exit, 0);
        // Only the Cb Gda record of 01/03/04 was changed by swaps, two of them, so it alone
        // carries the mark "2 trocas". Its list keeps the trailing space, followed by the column
        // separator.
        QCOMPARE(result.out, QStringList({"01/03/04 | Pt | Of Dia | 6 | 1", "01/03/04 | Pt | Adj Of | 14 | 2",
                                          "01/03/04 | Pt | Cb Gda | 20 21 29 23  | 3 | 2 trocas",
                                          "01/03/04 | Pt | Sd Gda | 49 37 33 | 4"}));
    }

    // A commit to a day before the last rostered day takes back the days after it, and their swaps;
    // the audit of the counts still finds nothing.
    void aCommitOverSwappedDaysTakesTheirSwaps()
    {
        FixtureFolder data(QStringLiteral("inicial"));
        swapThree(data);
        // Committing 29/02/04 with --desfazer-posteriores takes back 01/03/04 and, with it, the
        // two Cb Gda swaps.
        const CliResult commit = cli(data, Today + QStringList{"escalar", "29/02/04", "--desfazer-posteriores"});
        QVERIFY2(commit.exit == 0, qPrintable(commit.err));
        // Only the 28/02 swap remains, because it falls on a day before the commit.
        QCOMPARE(withoutTime(cli(data, {QStringLiteral("trocas")}).out), QStringList{Line28});
        const CliResult audit = cli(data, {QStringLiteral("auditoria")});
        // After the rollback, the audit of the counts finds no divergence.
        QCOMPARE(audit.out, QStringList{"Nenhuma divergência."});
    }
};

// Runs this test class without a GUI application object.
QTEST_GUILESS_MAIN(TestCliSwapLog)
#include "TestCliSwapLog.moc"
