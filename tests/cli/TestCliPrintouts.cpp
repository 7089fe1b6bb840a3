// The windows' printouts written by the command line (--pdf), and the commands of the board and of
// the membership lists, on fresh copies of the small fixture (rostered up to 29/02/04; Of Dia 1 to 3,
// Adj Of 4 to 6, Cb Gda 7 to 12). A PDF is read back with pdftotext and compared with what the
// window's own printout function draws on the same data.
#include "CliRunner.h"
#include "FileBytes.h"
#include "ToolOutput.h"
#include "manual/ManualPrintout.h"
#include "printing/RecordingPrinter.h"
#include "data/UGlobal.h"
#include "queries/HistoryPrintout.h"
#include "rostering/RosterPrintout.h"
#include "rostering/RosterSession.h"
#include "queries/MembershipReport.h"
#include "queries/ServiceBoard.h"
#include "queries/ServiceBoardPrintout.h"
#include "queries/ServicesPerSoldier.h"
#include "queries/ServicesPerSoldierPrintout.h"

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using Drawing = std::function<void(PageDevice&)>;
// Registering std::function as a meta type lets a drawing lambda be carried in a QTest data
// column.
Q_DECLARE_METATYPE(Drawing)

namespace {

// Runs the command with the fixture's data folder in the given working directory, so a relative
// output name such as "saida.pdf" is written inside that directory.
CliResult cliIn(const QString& folder, FixtureFolder& data, const QStringList& arguments)
{
    return cli(QStringList{QStringLiteral("--dados"), data.path()} + arguments, plainEnvironment(), folder);
}

// Removes all whitespace, because pdftotext -layout does not keep the drawn spacing or line
// breaks. For example, "Cb Gda 7 8" becomes "CbGda78", which can then be found inside the page
// text however it was laid out.
QString simplified(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("\\s+")));
}

// Service 25 "Ronda" with soldiers 1 and 12, through the command line itself.
void addRonda(FixtureFolder& data)
{
    // Registers service 25 as "Ronda". Soldiers 1 and 12 are then given their original service
    // plus 25 on a fixed --hoje, so each keeps his old roster.
    QCOMPARE(cli(data, {"servico", "incluir", "25", "Ronda", "1"}).exit, 0);
    QCOMPARE(cli(data, {"--hoje", "01/03/04", "servicos", "1", "1,25"}).exit, 0);
    QCOMPARE(cli(data, {"--hoje", "01/03/04", "servicos", "12", "3,25"}).exit, 0);
}

}

class TestCliPrintouts : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Every slot reads its PDFs back with pdftotext, so the whole class is skipped when it is
        // missing.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
    }

    // Every text the window's printout draws stands in the PDF, on as many pages.
    void thePdfIsTheWindowsPrintout_data()
    {
        // Each row pairs the command's arguments with a lambda that draws the window's printout of
        // the same query onto any PageDevice.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Drawing>("window");
        QTest::newRow("historico") << QStringList{"historico", "--de", "27/02/04", "--ate", "29/02/04"} << Drawing([](PageDevice& page) {
            HistorySearchInput input;
            input.firstDay = QStringLiteral("27/02/04");
            input.lastDay = QStringLiteral("29/02/04");
            const QStringList lines = HistoryPrintLines(SearchHistory(PlanHistorySearch(input).search));
            PrintLines(page, HistoryPrintLayout(), lines);
        });
        // --vm asks for the same day kind that the window selects as DayKindChoice::Vermelha.
        QTest::newRow("quadro") << QStringList{"quadro", "01/02/04", "29/02/04", "--vm"} << Drawing([](PageDevice& page) {
            const ServiceCountsOutcome outcome = CountServicesPerSoldier("01/02/04", "29/02/04", DayKindChoice::Vermelha);
            PrintServicesPerSoldier(page, ShownTable(outcome.counts), SummaryPrintTitle(outcome.counts));
        });
        // The command lists the codes as "3,2", and its PDF is compared with the window's board
        // narrowed to services 2 and 3.
        QTest::newRow("quadro-escalas") << QStringList{"quadro-escalas", "--servicos", "3,2"} << Drawing([](PageDevice& page) {
            PrintServiceBoard(page, NarrowServiceBoard(BuildFullServiceBoard(), {2, 3}));
        });
        QTest::newRow("membros") << QStringList{"membros", "sem-escala"} << Drawing([](PageDevice& page) {
            PrintMembershipReport(page, BuildMembershipReport(MembershipList::RegisteredInNoRoster));
        });
    }
    void thePdfIsTheWindowsPrintout()
    {
        QFETCH(QStringList, arguments);
        QFETCH(Drawing, window);
        FixtureFolder data;
        QTemporaryDir here;
        const QStringList before = storedState(data);
        // The run without --pdf gives the listing that the --pdf run must repeat unchanged on
        // stdout.
        const CliResult plain = cli(data, arguments);
        QCOMPARE(plain.exit, 0);

        const CliResult result = cliIn(here.path(), data, arguments + QStringList{"--pdf", "saida.pdf"});
        QCOMPARE(result.exit, 0);
        QCOMPARE(result.out, plain.out);   // the listing as without the option
        const QString file = QDir(here.path()).filePath("saida.pdf");
        // The file's native path is reported on stderr, and writing the PDF changes nothing in the
        // stored data.
        QVERIFY2(result.err.contains(QDir::toNativeSeparators(file)), qPrintable(result.err));
        QCOMPARE(storedState(data), before);

        RecordingPrinter drawn;
        // The window's drawing is recorded rather than printed, yielding each text with its
        // 1-based page number.
        window(drawn);
        QVERIFY(!drawn.texts().isEmpty());
        const QString text = ToolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
        // pdftotext ends every page with a form feed. SkipEmptyParts drops the empty piece after
        // the last one, so the list holds exactly one entry per page.
        const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        // The page count is taken from the page number of the last recorded text.
        QCOMPARE(pages.size(), drawn.texts().last().page);
        // Every recorded text, with its whitespace removed, must appear on its own page of the
        // PDF.
        for (const RecordingPrinter::Call& call : drawn.texts())
            QVERIFY2(simplified(pages.value(call.page - 1)).contains(simplified(call.text)), qPrintable(call.text));
    }

    // "Erros" and "Alertas" of the automatic tab, beside "Escala".
    void rosterMessagesAndAlerts_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<int>("kind");
        // The kind travels as an int in the data table and is cast back to RosterPrint when
        // drawing.
        QTest::newRow("Escala") << QString() << int(RosterPrint::Escala);
        QTest::newRow("Erros") << "--erros" << int(RosterPrint::Erros);
        QTest::newRow("Alertas") << "--alertas" << int(RosterPrint::Alertas);
    }
    void rosterMessagesAndAlerts()
    {
        QFETCH(QString, option);
        QFETCH(int, kind);
        FixtureFolder data;
        QTemporaryDir here;
        // The in-process session verifies 04/03/04, as the command will, and supplies the lines
        // that the window would print for the chosen kind.
        LoadServices();
        RosterSession session;
        QVERIFY(session.verify(QStringLiteral("04/03/04")));
        const QStringList lines = kind == int(RosterPrint::Escala) ? session.rosterLines()
                                  : kind == int(RosterPrint::Erros) ? session.messageLines()
                                                                    : session.alertLines();
        RecordingPrinter drawn;
        PrintRosterList(drawn, RosterPrint(kind), lines);

        // Without an option, "imprimir" prints the roster itself. --erros and --alertas select the
        // other two lists.
        QStringList arguments{"imprimir", "04/03/04", "--pdf", "lista.pdf"};
        if (!option.isEmpty())
            arguments << option;
        const CliResult result = cliIn(here.path(), data, arguments);
        QCOMPARE(result.exit, 0);
        const QString text = ToolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"),
                                                                      QDir(here.path()).filePath("lista.pdf"), QStringLiteral("-")});
        QVERIFY(!drawn.texts().isEmpty());   // the title at least
        // Here the texts are searched in the whole document, not page by page.
        for (const RecordingPrinter::Call& call : drawn.texts())
            QVERIFY2(simplified(text).contains(simplified(call.text)), qPrintable(call.text));
    }

    void manualGridAndItsMessages()
    {
        FixtureFolder data;
        QTemporaryDir here;
        {
            QFile grid(QDir(here.path()).filePath("grade.txt"));
            QVERIFY(grid.open(QIODevice::WriteOnly));
            // Each line holds a service code followed by one field per day from 01/03/04. "3|7 8
            // 9|10 11 12" therefore puts 7, 8 and 9 on Cb Gda on 01/03 and 10, 11 and 12 on 02/03.
            grid.write("1|1\n3|7 8 9|10 11 12\n2|1\n");   // 1 is no member of Adj Of: a message
        }
        const QStringList before = storedState(data);

        // "Grade": the grid as typed, day by day.
        CliResult result = cliIn(here.path(), data, {"manual", "imprimir", "02/03/04", "grade.txt", "--pdf", "grade.pdf"});
        QCOMPARE(result.exit, 0);
        QCOMPARE(result.out, QStringList());
        QString text = ToolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QDir(here.path()).filePath("grade.pdf"),
                                                                QStringLiteral("-")});
        // Blank lines are dropped and runs of spaces are collapsed, so that each printed line can
        // be compared as a plain string.
        QStringList printed;
        for (const QString& line : text.split(QLatin1Char('\n')))
            if (!line.trimmed().isEmpty())
                printed << line.simplified();
        // Each day, then its services in the grid's order.
        const qsizetype second = printed.indexOf(QStringLiteral("02/03/04"));
        QCOMPARE(printed.first(), QStringLiteral("01/03/04"));
        // The first day's services are sorted before the comparison. The second day is compared
        // exactly from its date line onward.
        QStringList firstDay = printed.mid(1, second - 1);
        firstDay.sort();
        QCOMPARE(firstDay, QStringList({"Adj Of 1", "Cb Gda 7 8 9", "Of Dia 1"}));
        QCOMPARE(printed.mid(second), QStringList({"02/03/04", "Cb Gda 10 11 12"}));

        // "Mensagens": what the verification listed, which the command prints too.
        const CliResult verified = cliIn(here.path(), data, {"manual", "verificar", "02/03/04", "grade.txt"});
        // With --mensagens, stdout equals what "manual verificar" prints. The PDF carries the
        // messages title and every line that comes before "== Mensagens".
        result = cliIn(here.path(), data, {"manual", "imprimir", "02/03/04", "grade.txt", "--mensagens", "--pdf", "msg.pdf"});
        QCOMPARE(result.exit, 0);
        QCOMPARE(result.out, verified.out);
        text = ToolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QDir(here.path()).filePath("msg.pdf"), QStringLiteral("-")});
        QVERIFY2(text.contains(MessagesPrintTitle), qPrintable(text));
        const qsizetype listed = verified.out.indexOf(QStringLiteral("== Mensagens"));
        QVERIFY(listed > 0);
        for (const QString& line : verified.out.mid(0, listed))
            QVERIFY2(simplified(text).contains(simplified(line)), qPrintable(line));
        // Neither verifying nor printing the grid writes to the data.
        QCOMPARE(storedState(data), before);   // nothing committed

        // Without its file, bad usage.
        QCOMPARE(cliIn(here.path(), data, {"manual", "imprimir", "02/03/04", "grade.txt"}).exit, 2);
        // --pdf with no file name after it is bad usage, with exit code 2.
        QCOMPARE(cliIn(here.path(), data, {"manual", "imprimir", "02/03/04", "grade.txt", "--pdf"}).exit, 2);
    }

    void balanceChartWithItsFigures()
    {
        FixtureFolder data;
        QTemporaryDir here;
        const CliResult plain = cli(data, {"--hoje", "01/03/04", "equilibrio", "3"});
        QCOMPARE(plain.exit, 0);
        const CliResult result = cliIn(here.path(), data, {"--hoje", "01/03/04", "equilibrio", "3", "--pdf", "cb.pdf"});
        QCOMPARE(result.exit, 0);
        // As with the other printouts, adding --pdf leaves stdout unchanged.
        QCOMPARE(result.out, plain.out);
        const QString file = QDir(here.path()).filePath("cb.pdf");
        const QString text = ToolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
        for (const QString& expected : {QStringLiteral("Equilíbrio das escalas e auditoria dos pontos"),
                                        QStringLiteral("Pontos da escala Cb Gda (3) em 01/03/04"),
                                        QStringLiteral("Num Pt Vm Marca")})
            QVERIFY2(text.simplified().contains(expected), qPrintable(expected + "\n" + text));
        // The spreads as the listing gives them, and the chart drawn as a picture.
        QVERIFY2(text.simplified().contains(plain.out.filter(QStringLiteral("Diferença")).value(0)), qPrintable(text));
        // pdfimages is optional. Its list has two heading lines and then one line per image, so
        // three lines mean the chart is a single picture.
        if (!QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty()) {
            const QStringList images = ToolOutput(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file})
                                           .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            QCOMPARE(images.size(), 2 + 1);   // two heading lines, one strip of six members
        }
    }

    // The board's listing: "Nº" and each registered service (code 25 too), "S" where he is a member.
    void theBoardOnTheCommandLine()
    {
        FixtureFolder data;
        addRonda(data);
        QTemporaryDir here;
        CliResult result = cli(data, {"quadro-escalas", "--numeros", "12,1,7"});
        QCOMPARE(result.exit, 0);
        // The columns follow the service codes with Ronda last. Rows are sorted by number even
        // though "12,1,7" is given, and a row ends at its last "S", so the trailing empty cells of
        // 7 are not printed.
        QCOMPARE(result.out, QStringList({"Nº | Of Dia | Adj Of | Cb Gda | Ronda", "1  | S      |        |        | S",
                                          "7  |        |        | S", "12 |        |        | S      | S"}));
        result = cliIn(here.path(), data, {"quadro-escalas", "--servicos", "25", "--csv", "ronda.csv"});
        QCOMPARE(result.exit, 0);
        QCOMPARE(result.out, QStringList({"Nº | Ronda", "1  | S", "12 | S"}));
        // The CSV starts with the UTF-8 byte order mark and uses ';' between fields and CRLF line
        // ends.
        QCOMPARE(BytesOf(QDir(here.path()).filePath("ronda.csv")), QByteArray("\xEF\xBB\xBFNº;Ronda\r\n1;S\r\n12;S\r\n"));
        // The printout: the first nineteen codes, then a page of its own for codes 20 to 30.
        result = cliIn(here.path(), data, {"quadro-escalas", "--pdf", "todos.pdf"});
        QCOMPARE(result.exit, 0);
        const QStringList pages = ToolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"),
                                                                           QDir(here.path()).filePath("todos.pdf"), QStringLiteral("-")})
                                      .split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        // Ronda's code 25 falls on the second page, apart from the first three services.
        QCOMPARE(pages.size(), 2);
        QVERIFY(pages.first().contains("Cb Gda") && !pages.first().contains("Ronda"));
        QVERIFY(pages.last().contains("Ronda") && !pages.last().contains("Cb Gda"));

        // A code out of range, an empty number, --servicos with no value and a stray word are all
        // refused as bad usage.
        for (const QStringList& bad : {QStringList{"quadro-escalas", "--servicos", "31"},
                                       QStringList{"quadro-escalas", "--numeros", "1,,2"},
                                       QStringList{"quadro-escalas", "--servicos"}, QStringList{"quadro-escalas", "x"}})
            QCOMPARE(cli(data, bad).exit, 2);
    }

    void membershipListsOnTheCommandLine()
    {
        FixtureFolder data;
        QTemporaryDir here;
        CliResult result = cli(data, {"membros", "sem-escala"});
        QCOMPARE(result.exit, 0);
        // In the fixture every registered soldier is in some roster. The empty notice of
        // "sem-escala" has two leading spaces, while that of "sem-cadastro" has one.
        QCOMPARE(result.out, QStringList{"  Não há Registros"});
        result = cliIn(here.path(), data, {"membros", "sem-cadastro", "--csv", "nada.csv"});
        QCOMPARE(result.out, QStringList{" Não há Registros"});
        // An empty list still writes the CSV header line.
        QCOMPARE(BytesOf(QDir(here.path()).filePath("nada.csv")), QByteArray("\xEF\xBB\xBFNº;Posto/Graduação;Nome\r\n"));

        // 9 and 10 leave every roster.
        QCOMPARE(cli(data, {"--hoje", "01/03/04", "servicos", "9", "nenhum"}).exit, 0);
        QCOMPARE(cli(data, {"--hoje", "01/03/04", "servicos", "10", "nenhum"}).exit, 0);
        result = cliIn(here.path(), data, {"membros", "sem-escala", "--csv", "sem.csv"});
        // 9 and 10 are now in no roster. They come out as "10" before "9", the same order as the
        // tab's list.
        QCOMPARE(result.out, QStringList({"10", "9"}));   // sorted as the tab's list
        const QList<QByteArray> rows = BytesOf(QDir(here.path()).filePath("sem.csv")).split('\n');
        // Splitting on '\n' gives the header, two rows, and an empty piece after the final CRLF,
        // hence 4. Row "10" has three fields, and the last one is not empty.
        QCOMPARE(rows.size(), 4);
        QVERIFY2(rows.at(1).startsWith("10;") && rows.at(1).count(';') == 2 && !rows.at(1).endsWith(";\r"),
                 rows.at(1).constData());
        // Soldier 5's row of Adj Of renumbered 100: a number without a record.
        QCOMPARE(cli(data, {"tabela", "alterar", "escala", "2", "5", "Num", "100"}).exit, 0);
        result = cli(data, {"membros", "sem-cadastro"});
        QCOMPARE(result.out, QStringList{"100"});

        // A missing list name and an unknown one are both bad usage.
        QCOMPARE(cli(data, {"membros"}).exit, 2);
        QCOMPARE(cli(data, {"membros", "todos"}).exit, 2);
    }
};

QTEST_GUILESS_MAIN(TestCliPrintouts)
#include "TestCliPrintouts.moc"
