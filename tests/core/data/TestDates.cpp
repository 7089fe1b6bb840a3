// Days as the keeper types and reads them.
#include "data/CoreError.h"
#include "data/Dates.h"

#include <QTest>

class TestDates : public QObject {
    Q_OBJECT
private slots:
    void parsesTypedDays_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("expected");   // null: not a date
        QTest::newRow("dd/mm/yy") << "05/03/04" << QDate(2004, 3, 5);
        QTest::newRow("dd/mm/yyyy") << "05/03/2004" << QDate(2004, 3, 5);
        QTest::newRow("one-digit day and month") << "5/3/04" << QDate(2004, 3, 5);
        QTest::newRow("two-digit year is 20yy") << "31/12/99" << QDate(2099, 12, 31);
        QTest::newRow("leap day") << "29/02/04" << QDate(2004, 2, 29);
        QTest::newRow("blanks around") << " 01/03/04 " << QDate(2004, 3, 1);
        QTest::newRow("tab and line end around") << "\t01/03/04\r\n" << QDate(2004, 3, 1);
        QTest::newRow("blank inside") << "01/ 03/04" << QDate();
        QTest::newRow("three-digit day") << "001/03/04" << QDate();
        QTest::newRow("five-digit year") << "01/03/02004" << QDate();
        QTest::newRow("no year") << "01/03/" << QDate();
        QTest::newRow("something after") << "01/03/04x" << QDate();
        QTest::newRow("no leap day") << "29/02/03" << QDate();
        QTest::newRow("month 13") << "01/13/04" << QDate();
        QTest::newRow("day 0") << "00/01/04" << QDate();
        QTest::newRow("three-digit year") << "01/01/004" << QDate();
        QTest::newRow("letters") << "amanhã" << QDate();
        QTest::newRow("empty") << "" << QDate();
        QTest::newRow("dashes") << "05-03-04" << QDate();
        // dd/mm/yy holds 2000 to 2099 only: any other year would be written as another day.
        QTest::newRow("year 0004") << "05/03/0004" << QDate();
        QTest::newRow("year 1904") << "05/03/1904" << QDate();
        QTest::newRow("year 0001") << "01/01/0001" << QDate();
        QTest::newRow("year 1999") << "31/12/1999" << QDate();
        QTest::newRow("year 2100") << "01/01/2100" << QDate();
        QTest::newRow("year 2101") << "02/01/2101" << QDate();
        QTest::newRow("first writable day") << "01/01/2000" << QDate(2000, 1, 1);
        QTest::newRow("last writable day") << "31/12/2099" << QDate(2099, 12, 31);
    }
    void parsesTypedDays()
    {
        QFETCH(QString, typed);
        QFETCH(QDate, expected);
        const std::optional<QDate> day = Dates::parse(typed);
        QCOMPARE(day.has_value(), expected.isValid());
        if (day)
            QCOMPARE(*day, expected);
    }

    // The stored form is read only when it is exactly what toStorage() writes.
    void readsTheStoredFormExactly_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QDate>("expected");   // null: not the stored form of a day
        QTest::newRow("a day") << "2004-03-05" << QDate(2004, 3, 5);
        QTest::newRow("leap day") << "2004-02-29" << QDate(2004, 2, 29);
        QTest::newRow("a year before 1000") << "0999-12-31" << QDate(999, 12, 31);
        QTest::newRow("no leap day") << "2003-02-29" << QDate();
        QTest::newRow("year 0") << "0000-01-01" << QDate();
        QTest::newRow("one-digit month") << "2004-3-05" << QDate();
        QTest::newRow("a time after it") << "2004-03-05T00:00:00" << QDate();
        QTest::newRow("a blank after it") << "2004-03-05 " << QDate();
        QTest::newRow("slashes") << "2004/03/05" << QDate();
        QTest::newRow("a sign") << "+004-03-05" << QDate();
        QTest::newRow("empty") << "" << QDate();
    }
    void readsTheStoredFormExactly()
    {
        QFETCH(QString, stored);
        QFETCH(QDate, expected);
        QCOMPARE(Dates::parseStored(stored), expected);
        // Exactly the texts (an empty one holds no day) that come back unchanged from a day and its
        // stored form.
        if (!stored.isEmpty())
            QCOMPARE(Dates::parseStored(stored).isValid(),
                     Dates::toStorage(QDate::fromString(stored, Qt::ISODate)) == stored);
    }

    void showsTwoDigitsEach()
    {
        QCOMPARE(Dates::show(QDate(2004, 3, 5)), QStringLiteral("05/03/04"));
        QCOMPARE(Dates::show(QDate()), QString());
    }

    void answersATextThatIsNoDate()
    {
        try {
            Dates::parseOrThrow(QStringLiteral("32/01/04"));
            QFAIL("no error");
        } catch (const CoreError& e) {
            QCOMPARE(e.message(), QStringLiteral("32/01/04 >>> Data inválida"));
        }
        QCOMPARE(Dates::parseOrThrow(QStringLiteral("1/3/2004")), QDate(2004, 3, 1));
    }

    void storageFormOrdersAsDays()
    {
        QCOMPARE(Dates::toStorage(QDate(2004, 3, 5)), QStringLiteral("2004-03-05"));
        QVERIFY(Dates::toStorage(QDate(2004, 2, 29)) < Dates::toStorage(QDate(2004, 10, 1)));
        QCOMPARE(Dates::fromStorage(QStringLiteral("2004-03-05")), QDate(2004, 3, 5));
    }
};

QTEST_GUILESS_MAIN(TestDates)
#include "TestDates.moc"
