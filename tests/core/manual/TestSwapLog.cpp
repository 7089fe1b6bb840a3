// The log of swaps on the initial data set (history up to 01/03/04): what each swap leaves in it,
// that only a written swap leaves a row, the marks of the history search, the query "Trocas", and
// the undo and the purge taking the swaps of their days with them, the audit of the counts still
// agreeing afterwards.
#include "FixtureFolder.h"
#include "audit/CountAudit.h"
#include "data/Clock.h"
#include "data/Dates.h"
#include "data/SwapLog.h"
#include "data/UGlobal.h"
#include "maintenance/HistoryPurge.h"
#include "manual/Swap.h"
#include "queries/HistorySearch.h"
#include "queries/SwapQuery.h"
#include "rostering/Commit.h"

#include <QTest>

// QTest columns hold only registered metatypes, so these two let the data rows carry whole
// SwapRequest and SwapQueryInput values.
Q_DECLARE_METATYPE(SwapRequest)
Q_DECLARE_METATYPE(SwapQueryInput)

namespace {

// init() sets the program's today to 05/03/04, after the last day of the initial history, so every
// swap is recorded on a known day that the tests can compare as the text "05/03/04".
const QDate Today(2004, 3, 5);

// The choice defaults to B because most swaps here only credit the soldier who enters; the red-day
// and zero cases pass their own choice.
SwapRequest request(const QString& a, const QString& b, const QString& day, int code,
                    SwapChoice choice = SwapChoice::B)
{
    return SwapRequest{a, b, day, code, choice};
}

// Makes the swap, answering Yes; fails the test when it is refused.
void makeSwap(const SwapRequest& r)
{
    // Every question the swap asks is answered Yes, so a swap here stops only on a refusal, whose
    // text the failure then shows.
    const SwapOutcome outcome = SwapService(r, [](const QString&) { return true; });
    QVERIFY2(outcome.done, qPrintable(outcome.refusal));
}

// An empty filter reads the whole log of the folder's own Ravelha database, not just one day or
// one soldier.
QList<SwapLog::Entry> logged(FixtureFolder& data, const SwapLog::Filter& filter = {})
{
    return SwapLog::Read(data.module().database(Alias::Ravelha), filter);
}

// "day code A>B" of every swap logged, in the log's order.
QStringList loggedSwaps(FixtureFolder& data)
{
    QStringList swaps;
    // For example, the swap of 38 by 49 on service 4 of 28/02/04 reads "28/02/04 4 38>49", the
    // form the expected lists use.
    for (const SwapLog::Entry& e : logged(data))
        swaps << QStringLiteral("%1 %2 %3>%4").arg(Dates::show(e.day)).arg(e.service).arg(e.leaving, e.entering);
    return swaps;
}

// The findings of the audit of every roster.
QStringList auditFindings()
{
    // All rosters' findings go into one list, so an empty list means the counts agree with the
    // history everywhere.
    QStringList findings;
    for (const CountAudit::RosterAudit& roster : CountAudit::AuditAll())
        for (const CountAudit::Finding& finding : roster.findings)
            findings << finding.text;
    return findings;
}

}

class TestSwapLog : public QObject {
    Q_OBJECT
private slots:
    // Each test starts with the fixed today, and cleanup() hands the clock back to the real date
    // so it does not leak into other tests.
    void init() { Clock::setToday(Today); }
    void cleanup() { Clock::setToday(QDate()); }

    void eachSwapIsLoggedAsMade_data()
    {
        QTest::addColumn<SwapRequest>("swap");
        QTest::addColumn<QStringList>("texts");   // the columns of the query "Trocas", the time aside
        QTest::newRow("B takes the duty") << request("6", "5", "01/03/04", 1)
                                          << QStringList{"01/03/04", "Of Dia", "Pt", "6", "5", "B", "6", "5"};
        QTest::newRow("A e B on a red day")
            << request("42", "20", "29/02/04", 3, SwapChoice::AandB)
            << QStringList{"29/02/04", "Cb Gda", "Vm", "42", "20", "A e B", "42 24 41", "42 20 24 41"};
        QTest::newRow("A = 0: nobody leaves, the choice does not apply")
            << request("0", "20", "29/02/04", 3, SwapChoice::None)
            << QStringList{"29/02/04", "Cb Gda", "Vm", "0", "20", "", "42 24 41", "42 24 41 20"};
        QTest::newRow("B = 0: nobody enters")
            << request("42", "0", "29/02/04", 3, SwapChoice::None)
            << QStringList{"29/02/04", "Cb Gda", "Vm", "42", "0", "", "42 24 41", "24 41"};
    }
    void eachSwapIsLoggedAsMade()
    {
        QFETCH(SwapRequest, swap);
        // Each data row gets a fresh copy of the initial set, so the log starts empty and holds
        // only this row's swap.
        FixtureFolder data(QStringLiteral("inicial"));
        QCOMPARE(logged(data).size(), 0);
        makeSwap(swap);
        const QList<SwapLog::Entry> entries = logged(data);
        QCOMPARE(entries.size(), 1);
        // The last column is the moment of recording; taking it off and keeping its first eight
        // characters, the "dd/MM/yy" day, leaves the other columns to compare with the row.
        QStringList texts = SwapTexts(entries.first());
        QCOMPARE(texts.takeLast().left(8), Dates::show(Today));   // recorded on the program's today
        QTEST(texts, "texts");
        // The log is written with the duty's counts: the audit still agrees with the history.
        QCOMPARE(auditFindings(), QStringList());
    }

    void onlyAWrittenSwapIsLogged()
    {
        FixtureFolder data(QStringLiteral("inicial"));
        // The keeper says No.
        const SwapOutcome declined = SwapService(request("6", "5", "01/03/04", 1), [](const QString&) { return false; });
        QVERIFY(!declined.done);
        // A refusal: 7 is not on that duty.
        const SwapOutcome refused = SwapService(request("7", "5", "01/03/04", 1), [](const QString&) { return true; });
        QVERIFY(!refused.refusal.isEmpty());
        QCOMPARE(logged(data).size(), 0);
    }

    // The undo removes the swaps of the days it undoes, the purge those of the days it purges; the
    // other swaps stay, and the counts still agree with the log and the history.
    void undoAndPurgeTakeTheSwapsOfTheirDays()
    {
        FixtureFolder data(QStringLiteral("inicial"));
        makeSwap(request("38", "49", "28/02/04", 4));
        makeSwap(request("42", "20", "29/02/04", 3));
        makeSwap(request("6", "5", "01/03/04", 1));
        QCOMPARE(loggedSwaps(data), QStringList({"28/02/04 4 38>49", "29/02/04 3 42>20", "01/03/04 1 6>5"}));

        // Only the 28/02 day lies before 29/02, so its swap leaves with the purge while the later
        // two stay.
        QCOMPARE(HistoryPurge::PurgeHistoryBefore(QDate(2004, 2, 29)) > 0, true);
        QCOMPARE(loggedSwaps(data), QStringList({"29/02/04 3 42>20", "01/03/04 1 6>5"}));

        // The undo from 01/03 takes that day's swap with it, leaving only the 29/02 swap, and the
        // audit must still find nothing.
        const UndoOutcome undo = UndoFrom(QDate(2004, 3, 1));
        QVERIFY(undo.ran);
        QCOMPARE(loggedSwaps(data), QStringList({"29/02/04 3 42>20"}));
        QCOMPARE(auditFindings(), QStringList());
    }

    void theHistorySearchMarksTheSwappedRecords()
    {
        FixtureFolder data(QStringLiteral("inicial"));
        makeSwap(request("42", "20", "29/02/04", 3));
        makeSwap(request("20", "23", "29/02/04", 3));
        makeSwap(request("6", "5", "01/03/04", 1));
        // The search spans 29/02 to 01/03 with four services a day, giving eight records; the Cb
        // Gda of 29/02 was swapped twice (42 by 20, then 20 by 23) and is marked "2 trocas".
        const HistorySearchPlan plan = PlanHistorySearch({"29/02/04", "01/03/04", QString(), {}, QString()});
        QStringList marks;
        for (const HistoryRow& row : SearchHistory(plan.search))
            marks << QStringLiteral("%1 %2: %3").arg(row.dia).arg(row.codSv).arg(HistorySwapMark(row));
        QCOMPARE(marks, QStringList({"29/02/04 1: ", "29/02/04 2: ", "29/02/04 3: 2 trocas", "29/02/04 4: ",
                                     "01/03/04 1: 1 troca", "01/03/04 2: ", "01/03/04 3: ", "01/03/04 4: "}));
        // The swaps of a record, in the order they were made.
        const QList<HistoryRow> rows = SearchHistory(PlanHistorySearch({"29/02/04", "29/02/04", "23", {3}, {}}).search);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().swaps.size(), 2);
        QVERIFY2(SwapSentence(rows.first().swaps.at(0)).startsWith(QStringLiteral("29/02/04 Cb Gda: sai 42, entra 20 "
                                                                                  "(computado para B); registrada em 05/03/04")),
                 qPrintable(SwapSentence(rows.first().swaps.at(0))));
        QCOMPARE(rows.first().swaps.at(1).leaving, QStringLiteral("20"));
    }

    void theQueryNarrowsTheLog_data()
    {
        QTest::addColumn<SwapQueryInput>("input");
        QTest::addColumn<QStringList>("found");
        QTest::addColumn<QString>("refusal");
        // The three swaps appear in the order they were made, which is also the order of their
        // days.
        const QStringList all{"28/02/04 4 38>49", "29/02/04 3 42>20", "01/03/04 1 6>5"};
        QTest::newRow("everything") << SwapQueryInput{} << all << QString();
        QTest::newRow("one day, the last day left empty")
            << SwapQueryInput{"29/02/04", "", "", {}} << QStringList{"29/02/04 3 42>20"} << QString();
        // A four-digit year is read as the same day as the two-digit form.
        QTest::newRow("a period") << SwapQueryInput{"29/02/2004", "01/03/04", "", {}}
                                  << QStringList{"29/02/04 3 42>20", "01/03/04 1 6>5"} << QString();
        QTest::newRow("who entered") << SwapQueryInput{"", "", "49", {}} << QStringList{"28/02/04 4 38>49"} << QString();
        // Blanks around the number are ignored when matching who left or who entered.
        QTest::newRow("who left, blanks around") << SwapQueryInput{"", "", " 6 ", {}} << QStringList{"01/03/04 1 6>5"}
                                                 << QString();
        // Soldier 24 is only in the duty's lists, not the one who left or entered, so the query
        // finds nothing.
        QTest::newRow("a number only listed, neither A nor B") << SwapQueryInput{"", "", "24", {}} << QStringList()
                                                               << QString();
        QTest::newRow("services") << SwapQueryInput{"", "", "", {1, 4}}
                                  << QStringList{"28/02/04 4 38>49", "01/03/04 1 6>5"} << QString();
        // A period that ends before it starts is refused with the shared reversed-period message
        // and searches nothing.
        QTest::newRow("a period backwards") << SwapQueryInput{"01/03/04", "28/02/04", "", {}} << QStringList()
                                            << Dates::reversedPeriodMessage(QDate(2004, 3, 1), QDate(2004, 2, 28));
        QTest::newRow("no day") << SwapQueryInput{"31/02/04", "", "", {}} << QStringList()
                                << QStringLiteral("31/02/04 >>> Data inválida");
    }
    void theQueryNarrowsTheLog()
    {
        QFETCH(SwapQueryInput, input);
        QFETCH(QString, refusal);
        FixtureFolder data(QStringLiteral("inicial"));
        makeSwap(request("38", "49", "28/02/04", 4));
        makeSwap(request("42", "20", "29/02/04", 3));
        makeSwap(request("6", "5", "01/03/04", 1));
        const SwapQueryPlan plan = PlanSwapQuery(input);
        QCOMPARE(plan.refusal, refusal);
        // A refused plan carries no filter worth searching, so the row stops after checking the
        // message.
        if (!refusal.isEmpty())
            return;
        QStringList found;
        for (const SwapLog::Entry& e : SearchSwaps(plan.filter))
            found << QStringLiteral("%1 %2 %3>%4").arg(Dates::show(e.day)).arg(e.service).arg(e.leaving, e.entering);
        QTEST(found, "found");
    }

    void thePrintoutListsEachSwapWithItsLists()
    {
        FixtureFolder data(QStringLiteral("inicial"));
        makeSwap(request("42", "20", "29/02/04", 3, SwapChoice::AandB));
        // The filter holds the first day, the last day, the soldier and the services, here one
        // day, soldier 20 and service 3.
        const SwapLog::Filter filter{QDate(2004, 2, 29), QDate(2004, 2, 29), QStringLiteral("20"), {3}};
        const QStringList lines = SwapPrintLines(SearchSwaps(filter), filter);
        QCOMPARE(lines.mid(0, 4),
                 QStringList({"Trocas de Serviço", "Dia 29/02/04   Militar: 20   Serviços: 3", " ",
                              "Dia       Serviço   Escala  Sai A  Entra B  Computar  Registrada em"}));
        QCOMPARE(lines.size(), 8);
        QVERIFY2(lines.at(5).startsWith(QStringLiteral("29/02/04  Cb Gda    Vm      42     20       A e B     05/03/04 ")),
                 qPrintable(lines.at(5)));
        QCOMPARE(lines.at(6), QStringLiteral("          Antes:  42 24 41"));
        QCOMPARE(lines.at(7), QStringLiteral("          Depois: 42 20 24 41"));
        // An empty search says so on paper too.
        QCOMPARE(SwapPrintLines({}, SwapLog::Filter{}).mid(1),
                 QStringList({"Todos os dias   Serviços: todos", " ",
                              "Dia       Serviço   Escala  Sai A  Entra B  Computar  Registrada em", " ",
                              "Nenhuma troca encontrada"}));
    }
};

QTEST_GUILESS_MAIN(TestSwapLog)
#include "TestSwapLog.moc"
