// The warnings before a soldier leaves the register or goes away over days he is already rostered
// to, and before counts are lost for good (exclusion, zeroing), on the small fixture: Of Dia 1 to
// 3, Adj Of 4 to 6, Cb Gda 7 to 12; the history runs from 27/02/04 to 29/02/04 (Cb Gda "9 10" on
// 28/02, "11 12" on 29/02).
#include "FixtureFolder.h"
#include "StoredTables.h"
#include "data/TableSchema.h"
#include "data/UGlobal.h"
#include "maintenance/Absences.h"
#include "maintenance/EqualiseZero.h"
#include "maintenance/IndividualInclusion.h"
#include "maintenance/RosteredDuties.h"

#include <QSqlQuery>
#include <QTest>

namespace {

QStringList everything(FixtureFolder& data)
{
    return StoredTables(data.module(), TableSchema::workingTables());
}

QStringList lines(const std::vector<RosteredDuty>& duties)
{
    QStringList shown;
    for (const RosteredDuty& duty : duties)
        shown << RosteredDutyLine(duty);
    return shown;
}

// The record of a number in the model's register.
const SoldierRecord& soldier(const QString& num)
{
    const std::vector<SoldierRecord>& soldiers = Global().SoldierTable;
    for (int i = 1; i <= Capacity::Soldiers && !soldiers[i].Num.isEmpty(); ++i)
        if (soldiers[i].Num == num)
            return soldiers[i];
    static const SoldierRecord none;
    return none;
}

// Answers from a queue and records every question.
struct Keeper {
    QList<bool> answers;
    QStringList asked;
    AskKeeper ask()
    {
        return [this](const QString& question) {
            asked << question;
            return answers.isEmpty() ? false : answers.takeFirst();
        };
    }
};

}

class TestRosteredDuties : public QObject {
    Q_OBJECT
private slots:
    // The number itself, wherever it stands in a record's list, and only on the days asked.
    void dutiesOfASoldier_data()
    {
        QTest::addColumn<QString>("num");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("expected");
        const QDate d27(2004, 2, 27), d28(2004, 2, 28), d29(2004, 2, 29);
        QTest::newRow("alone, from the first day") << "1" << d27 << QDate() << QStringList{"27/02/04  Serviço 1 (Of Dia)"};
        QTest::newRow("1 is not in 11 12 or 10") << "1" << d28 << QDate() << QStringList{};
        QTest::newRow("first of two") << "11" << d27 << QDate() << QStringList{"29/02/04  Serviço 3 (Cb Gda)"};
        QTest::newRow("last of two") << "10" << d28 << d28 << QStringList{"28/02/04  Serviço 3 (Cb Gda)"};
        QTest::newRow("after the end asked") << "12" << d27 << d28 << QStringList{};
        QTest::newRow("a later record") << "20" << d27 << QDate() << QStringList{"02/03/04  Serviço 2 (Adj Of)"};
    }
    void dutiesOfASoldier()
    {
        QFETCH(QString, num);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, expected);
        FixtureFolder data;
        // A list where 20 stands between others, after the fixture's days.
        QSqlQuery q(data.module().database(Alias::Ravelha));
        QVERIFY(q.exec("INSERT INTO Hist (Dia, CodSv, Descr, Num, PtVm) VALUES ('2004-03-02', 2, 'Adj Of', '4 20 5', 'Pt')"));
        QCOMPARE(lines(RosteredDutiesOf(num, from, to)), expected);
    }

    // Rostered on 28/02 (today): asked first, naming the day and the service; No changes nothing.
    // The loss of his counts is asked next, naming his rosters and who stays in them.
    void excludingARosteredSoldierAsksTwice()
    {
        FixtureFolder data;
        const QStringList before = everything(data);
        const QDate today(2004, 2, 28);

        Keeper rostered{{false}, {}};
        Keeper loss{{true}, {}};
        PersonnelOutcome outcome = ExcludeSoldier("9", today, rostered.ask(), loss.ask());
        QVERIFY(!outcome.done);
        QVERIFY(outcome.message.isEmpty());
        QCOMPARE(rostered.asked, QStringList{ExcludeRosteredQuestion("9 (Cb Inácio)", RosteredDutiesOf("9", today))});
        QVERIFY(rostered.asked.first().contains("28/02/04  Serviço 3 (Cb Gda)"));
        QVERIFY(loss.asked.isEmpty());
        QCOMPARE(everything(data), before);

        // Yes to the duties, No to the loss: still nothing.
        rostered = Keeper{{true}, {}};
        loss = Keeper{{false}, {}};
        outcome = ExcludeSoldier("9", today, rostered.ask(), loss.ask());
        QVERIFY(!outcome.done);
        QCOMPARE(loss.asked, QStringList{"Excluir o militar 9 (Cb Inácio) do Sistema?\n\nEle sai destas escalas, e as "
                                         "suas contagens se perdem para sempre:\n\nServiço 3 (Cb Gda): Pt 0, Vm 1; a "
                                         "escala fica com 5 militares"});
        QCOMPARE(everything(data), before);

        rostered = Keeper{{true}, {}};
        loss = Keeper{{true}, {}};
        QVERIFY(ExcludeSoldier("9", today, rostered.ask(), loss.ask()).done);
        QVERIFY(everything(data) != before);
    }

    // After his last duty only the loss is asked; a soldier in no roster is told so.
    void excludingAfterTheLastDutyAsksOnlyAboutTheCounts()
    {
        FixtureFolder data;
        QSqlQuery q(data.module().database(Alias::Ravelha));
        QVERIFY(q.exec("DELETE FROM Sv1 WHERE Num = '1'"));
        Keeper rostered;
        Keeper loss{{true}, {}};
        QVERIFY(ExcludeSoldier("1", QDate(2004, 2, 28), rostered.ask(), loss.ask()).done);
        QVERIFY(rostered.asked.isEmpty());
        QCOMPARE(loss.asked, QStringList{"Excluir o militar 1 (Cap Andrade) do Sistema?\n\nEle não concorre a nenhuma escala."});
    }

    // An absence over days he is rostered to asks; one after them does not. No records nothing.
    void anAbsenceOverRosteredDaysAsks()
    {
        FixtureFolder data;
        LoadSoldiers();

        Keeper keeper{{false}, {}};
        QVERIFY(!RecordAbsence({"11", "R", "29/02/04", "05/03/04"}, keeper.ask()));
        QCOMPARE(keeper.asked,
                 QStringList{"O militar 11 (Cb Lemos) já está escalado nestes dias do afastamento de 29/02/04 a 05/03/04:"
                             "\n\n29/02/04  Serviço 3 (Cb Gda)\n\nO afastamento não o tira desses serviços. Para tirá-lo "
                             "deles antes, use a aba \"Trocas Sv\".\n\nRegistrar o afastamento assim mesmo?"});
        QCOMPARE(soldier("11").PR, QString());
        QCOMPARE(soldier("11").Ini, QDate());

        keeper = Keeper{{true}, {}};
        QVERIFY(RecordAbsence({"11", "P", "29/02/04", "05/03/04"}, keeper.ask()));
        QCOMPARE(keeper.asked.size(), 1);
        QCOMPARE(soldier("11").PR, QStringLiteral("P"));

        keeper = Keeper{};
        QVERIFY(RecordAbsence({"12", "R", "01/03/04", "05/03/04"}, keeper.ask()));
        QVERIFY(keeper.asked.isEmpty());
    }

    void theZeroQuestionNamesTheRostersAndTheirMembers()
    {
        FixtureFolder data;
        QSqlQuery q(data.module().database(Alias::Ravelha));
        QVERIFY(q.exec("DELETE FROM Sv2 WHERE Num <> '4'"));
        QCOMPARE(ZeroQuestion({2, 3}),
                 QStringLiteral("Zerar as contagens Pt e Vm destas escalas?\n\nServiço 2 (Adj Of): 1 militar\n"
                                "Serviço 3 (Cb Gda): 6 militares\n\nAs contagens atuais se perdem para sempre: a ordem "
                                "de quem entra em cada serviço recomeça do zero."));
    }
};

QTEST_MAIN(TestRosteredDuties)
#include "TestRosteredDuties.moc"
