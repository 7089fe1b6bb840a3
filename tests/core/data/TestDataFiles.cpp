// The small text files of the data folder.
#include "FixtureFolder.h"
#include "data/CoreError.h"
#include "data/DataFiles.h"
#include "data/PendingFiles.h"
#include "data/SqlTransaction.h"
#include "data/TextFile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTest>

// Exercises DataFiles' readers and writers of the small text files of a FixtureFolder: the last
// rostered day, the preparation period, the red-day calendar, the cover settings and the rank
// list. Lines staged inside an SqlTransaction are held by PendingFiles. Readers take those lines
// in place of the file until PendingFiles::finish writes them out, and here finish returns an
// empty string when it succeeds.
class TestDataFiles : public QObject {
    Q_OBJECT
private slots:
    void lastRosteredDayIsTheFirstTenCharacters()
    {
        FixtureFolder data;
        // The fixture's Escala file holds 29/02/04. Only the first ten characters are read, so
        // "01/03/2004 (manual)" comes back as "01/03/2004", while the writer stores the dd/MM/yy
        // form.
        QCOMPARE(DataFiles::ReadLastRosteredDay(), QStringLiteral("29/02/04"));
        data.writeText(DataFiles::Escala, {QStringLiteral("01/03/2004 (manual)")});
        QCOMPARE(DataFiles::ReadLastRosteredDay(), QStringLiteral("01/03/2004"));
        DataFiles::WriteLastRosteredDay(QDate(2004, 3, 10));
        QCOMPARE(data.readText(DataFiles::Escala), QStringList{"10/03/04"});
    }

    void preparationPeriod()
    {
        FixtureFolder data;
        // The period is stored as two lines, the first day and then the last; the fixture's runs
        // from 01/02/04 to 20/03/04.
        const DataFiles::PreparationPeriod period = DataFiles::ReadPreparationPeriod();
        QCOMPARE(period.first, QDate(2004, 2, 1));
        QCOMPARE(period.last, QDate(2004, 3, 20));
        DataFiles::WritePreparationPeriod({QDate(2004, 3, 1), QDate(2004, 4, 30)});
        QCOMPARE(data.readText(DataFiles::DataIniFim), QStringList({"01/03/04", "30/04/04"}));
        data.writeText(DataFiles::DataIniFim, {QStringLiteral("01/03/04")});
        try {
            DataFiles::ReadPreparationPeriod();
            QFAIL("no error");
        } catch (const CoreError& e) {
            QCOMPARE(e.message(), QStringLiteral("A linha 2 do arquivo DataIniFim.Txt não tem uma data válida: \"\"."));
        }
    }

    // A file with no lines (a calendar without red days) is kept as such, on a server unit too.
    void anEmptyFileIsKept()
    {
        FixtureFolder data;
        // Writing no lines must leave a file that reads back as an empty list, not as one blank
        // line.
        data.writeText(DataFiles::SemExped, {});
        QCOMPARE(DataFiles::ReadRedDayLines(), QStringList());
        QCOMPARE(data.readText(DataFiles::SemExped), QStringList());
    }

    // Lines recorded with a transaction and not written yet are what every reader takes; once
    // written, the file alone counts again.
    void readersTakeTheRecordedLines()
    {
        FixtureFolder data;
        {
            SqlTransaction transaction(data.module().database(Alias::Ravelha));
            // The staged lines are what the readers return as soon as the transaction commits,
            // before anything is written to disk.
            DataFiles::StageRedDayLines({QStringLiteral("06/03/04"), QStringLiteral("07/03/04")});
            DataFiles::StagePreparationPeriod({QDate(2004, 2, 29), QDate(2004, 4, 30)});
            DataFiles::StageLastRosteredDay(QDate(2004, 3, 5));
            transaction.commit();
        }
        QCOMPARE(DataFiles::ReadRedDayLines(), (QStringList{"06/03/04", "07/03/04"}));
        QCOMPARE(DataFiles::ReadPreparationPeriod().last, QDate(2004, 4, 30));
        QCOMPARE(DataFiles::PreparationEndText(), QStringLiteral("30/04/04"));
        QCOMPARE(DataFiles::ReadLastRosteredDay(), QStringLiteral("05/03/04"));

        // After finish has written the staged files, the file alone is read, so the hand edit
        // below is seen at once.
        QCOMPARE(PendingFiles::finish(), QString());
        QCOMPARE(data.readText(DataFiles::DataIniFim), (QStringList{"29/02/04", "30/04/04"}));
        data.writeText(DataFiles::SemExped, {QStringLiteral("13/03/04")});   // a hand edit
        QCOMPARE(DataFiles::ReadRedDayLines(), QStringList{"13/03/04"});
    }

    // A recorded file that holds those very lines already is not written again (a rewrite would
    // wait on the disk for nothing): it keeps its time. One that differs is written.
    void aFileHoldingTheLinesAlreadyIsLeftAsItIs_data()
    {
        QTest::addColumn<QStringList>("recorded");
        QTest::addColumn<bool>("rewritten");
        QTest::newRow("the same lines") << QStringList{"29/02/04"} << false;
        QTest::newRow("other lines") << QStringList{"05/03/04"} << true;
        // The trailing empty line makes the content differ from the file, so even a blank line
        // forces a rewrite.
        QTest::newRow("the same lines and one more") << QStringList{"29/02/04", ""} << true;
    }
    void aFileHoldingTheLinesAlreadyIsLeftAsItIs()
    {
        QFETCH(QStringList, recorded);
        QFETCH(bool, rewritten);
        if (TestsOnServer())
            QSKIP("On a server the file is a row of the unit, written with the transaction.");
        FixtureFolder data;
        data.writeText(DataFiles::Escala, {QStringLiteral("29/02/04")});
        // The modification time is set to a fixed past moment, so that a rewrite shows as a
        // changed lastModified.
        const QDateTime long_ago(QDate(2004, 2, 29), QTime(12, 0));
        {
            QFile file(data.file(DataFiles::Escala));
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(long_ago, QFileDevice::FileModificationTime));
        }
        {
            SqlTransaction transaction(data.module().database(Alias::Ravelha));
            PendingFiles::stage(DataFiles::Escala, recorded);
            transaction.commit();
        }
        QCOMPARE(PendingFiles::finish(), QString());
        QVERIFY(!PendingFiles::pending(DataFiles::Escala));
        QCOMPARE(data.readText(DataFiles::Escala), recorded);
        // lastModified moves away from the fixed moment only when the staged lines differed from
        // the file.
        QCOMPARE(QFileInfo(data.file(DataFiles::Escala)).lastModified() != long_ago, rewritten);
    }

    void coverSettingsKeepSixLines()
    {
        FixtureFolder data;
        DataFiles::CoverSettings cover = DataFiles::ReadNiveis();
        // Niveis is read as four cover lines (the third empty here), then the picture name, then
        // the backup folder.
        QCOMPARE(cover.coverLines.size(), 4);
        QCOMPARE(cover.coverLines.at(2), QString());
        QCOMPARE(cover.picture, QStringLiteral("Capa.Bmp"));
        QVERIFY(cover.backupFolder.endsWith(QStringLiteral("Espelho")));

        // Five lines leave no sixth line for the backup folder, so it reads as empty; writing the
        // settings back restores all six lines.
        TextFile::writeLines(data.file(DataFiles::Niveis), {"a", "b", "c", "d", "Capa.Bmp"});   // five lines
        cover = DataFiles::ReadNiveis();
        QCOMPARE(cover.backupFolder, QString());
        cover.backupFolder = QStringLiteral("/media/pen/Molvedan/Ravelha/Espelho");
        DataFiles::WriteNiveis(cover);
        QCOMPARE(TextFile::readLines(data.file(DataFiles::Niveis)).size(), 6);
    }

    void redDayCalendarHasACapacity()
    {
        FixtureFolder data;
        QCOMPARE(DataFiles::ReadRedDayLines().first(), QStringLiteral("01/02/04"));
        QStringList tooMany;
        // 367 consecutive days from 01/01/04 exceed the calendar's capacity. The writer throws and
        // leaves the file unchanged, and reading a file that already holds them throws too.
        for (int i = 0; i < 367; ++i)
            tooMany << QDate(2004, 1, 1).addDays(i).toString(QStringLiteral("dd/MM/yy"));
        QVERIFY_THROWS_EXCEPTION(CoreError, DataFiles::WriteRedDayLines(tooMany));
        QCOMPARE(DataFiles::ReadRedDayLines().first(), QStringLiteral("01/02/04"));   // unchanged
        data.writeText(DataFiles::SemExped, tooMany);
        QVERIFY_THROWS_EXCEPTION(CoreError, DataFiles::ReadRedDayLines());
        // Blank lines hold no day: 366 days and a few blank lines are a full calendar, not too many.
        QStringList full = tooMany.mid(0, 366);
        full.insert(10, QString());
        full << QStringLiteral("  ");
        data.writeText(DataFiles::SemExped, full);
        QCOMPARE(DataFiles::ReadRedDayLines().size(), 366);
    }

    void rankListComesFromTheModelColumn()
    {
        FixtureFolder data;
        QStringList cells = DataFiles::ReadRankModels();
        // The fixture's models grid reads as 275 cells, and the rank list built from it has 9
        // entries.
        QCOMPARE(cells.size(), 275);
        DataFiles::WriteRankList();
        QCOMPARE(DataFiles::ReadRankList().size(), 9);

        // Filling cells 1 to 24 yields a list of 24 entries, so the list starts at cell 1.
        for (int row = 1; row < 25; ++row)
            cells[row] = QStringLiteral("P%1").arg(row);   // column 0 full
        DataFiles::WriteRankModels(cells);
        DataFiles::WriteRankList();
        QCOMPARE(DataFiles::ReadRankList().size(), 24);

        // Clearing cell 5 ends the list at P4, even though P6 onward are still filled.
        cells[5].clear();   // an empty cell in row 5 ends the list
        DataFiles::WriteRankModels(cells);
        DataFiles::WriteRankList();
        QCOMPARE(DataFiles::ReadRankList(), QStringList({"P1", "P2", "P3", "P4"}));
    }
};

QTEST_GUILESS_MAIN(TestDataFiles)
#include "TestDataFiles.moc"
