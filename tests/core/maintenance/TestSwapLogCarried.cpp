// The log of swaps goes where the history goes: into the backup copy and back with the restore (a
// copy made before the log brings back an empty log), and away with the reset to the initial data
// set, whose history was never swapped.
#include "FixtureFolder.h"
#include "data/Clock.h"
#include "data/Dates.h"
#include "data/SwapLog.h"
#include "data/UGlobal.h"
#include "maintenance/Backup.h"
#include "maintenance/Reset.h"
#include "manual/Swap.h"

#include <QSqlQuery>
#include <QTest>
#include <memory>

namespace {

void makeSwap(const QString& a, const QString& b, const QString& day, int code)
{
    const SwapOutcome outcome = SwapService(SwapRequest{a, b, day, code, SwapChoice::B}, [](const QString&) { return true; });
    QVERIFY2(outcome.done, qPrintable(outcome.refusal));
}

// "day code A>B" of every swap of the alias's log.
QStringList swapsOf(Alias alias)
{
    QStringList swaps;
    for (const SwapLog::Entry& e : SwapLog::Read(TDMGeral::instance().database(alias)))
        swaps << QStringLiteral("%1 %2 %3>%4").arg(Dates::show(e.day)).arg(e.service).arg(e.leaving, e.entering);
    return swaps;
}

const auto Yes = [](const QString&) { return true; };

}

class TestSwapLogCarried : public QObject {
    Q_OBJECT

    std::unique_ptr<FixtureFolder> m_data;

    // The copy's log, read then closed (the backup folder may be moved by the next save).
    QStringList backupSwaps()
    {
        const QStringList swaps = swapsOf(Alias::BackUpRavSv);
        m_data->module().setAliasFolder(Alias::BackUpRavSv, m_data->backupPath());
        return swaps;
    }

private slots:
    void init()
    {
        Clock::setToday(QDate(2004, 3, 5));
        m_data = std::make_unique<FixtureFolder>(QStringLiteral("inicial"));
    }
    void cleanup()
    {
        m_data.reset();
        Clock::setToday(QDate());
    }

    void theCopyCarriesTheLogAndTheRestoreBringsItBack()
    {
        makeSwap("38", "49", "28/02/04", 4);
        Backup::SaveBackup();
        QCOMPARE(backupSwaps(), QStringList{"28/02/04 4 38>49"});
        const QList<SwapLog::Entry> saved = SwapLog::Read(TDMGeral::instance().database(Alias::Ravelha));

        makeSwap("6", "5", "01/03/04", 1);   // after the copy: its history goes back with the restore
        QVERIFY(Backup::RestoreBackup(Yes).done);
        QCOMPARE(swapsOf(Alias::Ravelha), QStringList{"28/02/04 4 38>49"});
        // The swap keeps the moment it was recorded, not the moment of the restore.
        QCOMPARE(SwapLog::Read(TDMGeral::instance().database(Alias::Ravelha)).first().recorded,
                 saved.first().recorded);
    }

    void aCopyMadeBeforeTheLogRestoresAnEmptyLog()
    {
        Backup::SaveBackup();
        {
            QSqlQuery drop(TDMGeral::instance().database(Alias::BackUpRavSv));
            QVERIFY(drop.exec(QStringLiteral("DROP TABLE ") + SwapLog::Table));
        }
        m_data->module().setAliasFolder(Alias::BackUpRavSv, m_data->backupPath());
        makeSwap("6", "5", "01/03/04", 1);
        QVERIFY(Backup::RestoreBackup(Yes).done);
        QCOMPARE(swapsOf(Alias::Ravelha), QStringList());
        // The restored folder logs its next swap.
        makeSwap("42", "20", "29/02/04", 3);
        QCOMPARE(swapsOf(Alias::Ravelha), QStringList{"29/02/04 3 42>20"});
    }

    void theResetStartsAnEmptyLog()
    {
        makeSwap("6", "5", "01/03/04", 1);
        QCOMPARE(Reset::RestoreInitialDataSet(), QString());
        QVERIFY(HasTable(TDMGeral::instance().database(Alias::Ravelha), SwapLog::Table));
        QCOMPARE(swapsOf(Alias::Ravelha), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestSwapLogCarried)
#include "TestSwapLogCarried.moc"
