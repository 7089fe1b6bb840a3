// The unit that fills the model, the headline of the benchmarks: as stored, every roster holds
// 500 distinct soldiers with a record, every service asks for the most a day that 1000 soldiers
// resting two days either side can give, and a month is rostered with nearly every pick made. A
// unit short of any of these would be a smaller one than its figures claim.
#include "FixtureFolder.h"
#include "GeneratedUnit.h"
#include "ModelProbes.h"
#include "data/UGlobal.h"
#include "rostering/Computation.h"

#include <QMap>
#include <QSet>
#include <QTest>

class TestGeneratedFullUnit : public QObject {
    Q_OBJECT
private slots:
    void fillsTheModel()
    {
        const UnitRecipe recipe = FullRostersRecipe();
        FixtureFolder data(QStringLiteral("inicial"));
        BuildUnit(recipe);
        ResetModel();
        LoadServices();
        LoadSoldiers();
        LoadAllRosters();
        GlobalModel& g = Global();

        QSet<QString> personnel;
        for (int i = 1; i <= Capacity::Soldiers; ++i)
            personnel << g.SoldierTable[i].Num;
        QCOMPARE(personnel.size(), Capacity::Soldiers);
        int asked = 0;
        for (int code = 1; code <= Capacity::Services; ++code) {
            QVERIFY(!g.ServiceTable[code].Descr.isEmpty());
            asked += g.ServiceTable[code].Quant;
            const QStringList numbers = NumbersOf(g.Grades[code]);
            QCOMPARE(numbers.size(), Capacity::RosterRows);
            const QSet<QString> distinct(numbers.begin(), numbers.end());
            QCOMPARE(distinct.size(), Capacity::RosterRows);
            QVERIFY(personnel.contains(distinct));
        }
        // The most a day: one more pick for each service would pass what the rest allows.
        QVERIFY(asked <= Capacity::Soldiers / 3);
        QVERIFY(asked + Capacity::Services > Capacity::Soldiers / 3);

        const RosterRun run = VerifyRoster(TargetDay(recipe));
        QVERIFY2(!run.refused, qPrintable(run.refusal));
        QVERIFY(run.verified);
        // Near every pick made: the rest leaves a late service of a day short by a soldier or two
        // now and then (326 to 330 a day), never more than asked.
        QMap<QDate, int> picks;
        for (const HistoryRecord& record : run.verified->history)
            if (record.Dia > recipe.lastRostered)
                picks[record.Dia] += int(record.Num.split(QLatin1Char(' '), Qt::SkipEmptyParts).size());
        QVERIFY(picks.size() >= recipe.days);
        int given = 0;
        for (auto day = picks.cbegin(); day != picks.cend(); ++day) {
            QVERIFY2(day.value() <= asked, qPrintable(day.key().toString(Qt::ISODate)));
            given += day.value();
        }
        QVERIFY2(given >= asked * picks.size() * 99 / 100, qPrintable(QStringLiteral("%1 of %2").arg(given).arg(asked * picks.size())));
    }
};

QTEST_GUILESS_MAIN(TestGeneratedFullUnit)
#include "TestGeneratedFullUnit.moc"
