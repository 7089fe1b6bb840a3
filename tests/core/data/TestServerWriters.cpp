// On a unit kept on a server the writers send a table's rows, and the logs' rows, in one statement:
// every value must land as the row-by-row insert of the Qt driver stored it (its type and text,
// NULL apart from an empty text, quotes and control characters as they came), the logs' rows in
// the order given, and a refusal of the server must leave the table as it was.
#include "FixtureFolder.h"
#include "StoredTables.h"
#include "data/CountLog.h"
#include "data/CoreError.h"
#include "data/Dates.h"
#include "data/SqlTransaction.h"
#include "data/SwapLog.h"
#include "data/TableSchema.h"
#include "data/UDMGeral.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <climits>

namespace {

// Each stored value of a table, in key order, as the server holds it: its type and its text.
QStringList storedForms(TDMGeral& module, const QString& table)
{
    const TableSchema::Table t = TableSchema::tableOf(table);
    QStringList parts;
    for (const QString& column : TableSchema::columns(t.kind))
        parts << QStringLiteral("pg_typeof(%1)::text || ':' || COALESCE('=' || %1::text, 'null')").arg(column);
    QSqlQuery q(module.database(Alias::Ravelha));
    if (!q.exec(QStringLiteral("SELECT %1 FROM %2 %3")
                    .arg(parts.join(QStringLiteral(" || ' | ' || ")), t.name, TableSchema::keyOrder(t.kind))))
        return {q.lastError().text()};
    QStringList rows;
    while (q.next())
        rows << q.value(0).toString();
    return rows;
}


}

class TestServerWriters : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (!TestsOnServer())
            QSKIP("The writers' statements of a server: this program runs with RAVELHA_TESTE_SERVIDOR.");
    }

    void valuesAreStoredAsTheDriverStoredThem_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QList<QVariantList>>("rows");
        const QVariant nullText{QMetaType(QMetaType::QString)};
        QTest::newRow("empty texts, null texts and no days")
            << "Basico"
            << QList<QVariantList>{{"7", QString(""), QString(), QString(""), QDate(), QDate(), QString()},
                                   {"8", nullText, nullText, QVariant(), QVariant(), QVariant(), nullText}};
        QTest::newRow("quotes, backslashes, control characters and accents")
            << "Basico"
            << QList<QVariantList>{{"9", QStringLiteral("Conceição Ávila"), QStringLiteral("3º Sgt"), "P",
                                    QDate(2004, 3, 1), QDate(2004, 3, 9), "01/03/04 29/02/04 "},
                                   {"10", QStringLiteral("O'N \"Z\"\\');--"), QStringLiteral("a\tb\n\x01😀"),
                                    "R", QDate(1999, 12, 31), QDate(2000, 1, 1), "31/12/99"}};
        QTest::newRow("services: days, negative numbers and a free column")
            << "Sv"
            << QList<QVariantList>{{1, "Guarda", QDate(2004, 1, 1), QDate(2004, 12, 31), 2, 3, QVariant()},
                                   {2, QStringLiteral("Ronda çã"), QDate(), QDate(2004, 2, 29), 0, -5, -1.5},
                                   {3, "Sv", QDate(), QDate(2038, 1, 19), INT_MAX, INT_MIN, 0.1},
                                   {4, "A", QDate(), QDate(2004, 1, 1), qint64(7), uint(9), qint64(1) << 40},
                                   {5, "B", QDate(), QDate(2004, 1, 1), "12", "-4", QVariant::fromValue<short>(5)},
                                   {8, "E", QDate(), QDate(2004, 1, 1), 1, 1, QVariant::fromValue<float>(2.5f)},
                                   {9, "F", QDate(), QDate(2004, 1, 1), 1, 1, "3.25"}};
        QTest::newRow("a roster: counts as numbers, as text and empty")
            << "Sv3.DB"
            << QList<QVariantList>{{"1", 0, 0}, {"2", -3, INT_MIN}, {"3", "7", "-2"}, {"4", QVariant(), nullText},
                                   {"5", qint64(INT_MAX), 2.0}};
        QTest::newRow("history")
            << "Hist"
            << QList<QVariantList>{{QDate(2004, 3, 1), 1, "Guarda", "12 345 7", "Pt"},
                                   {QDate(2004, 3, 1), 2, QStringLiteral("Permanê"), "1", QString()},
                                   {QDate(2004, 3, 2), 1, "Guarda", "1 ", "Vm"}};
        QTest::newRow("nothing at all") << "Sv3.DB" << QList<QVariantList>{};
    }
    void valuesAreStoredAsTheDriverStoredThem()
    {
        QFETCH(QString, table);
        QFETCH(QList<QVariantList>, rows);
        FixtureFolder data;
        QCOMPARE(writeThroughQt(data.module(), table, rows), QString());
        const QStringList expected = storedForms(data.module(), table);
        QCOMPARE(expected.size(), rows.size());

        writeThroughModule(data.module(), table, rows);
        QCOMPARE(storedForms(data.module(), table), expected);
    }

    // A row the server refuses (a repeated key) fails the whole table: nothing of it is kept, and
    // the keeper reads the server's refusal for that table.
    void aRefusalLeavesTheTableAsItWas()
    {
        FixtureFolder data;
        const QStringList before = StoredRows(data.module(), QStringLiteral("Sv3"));
        QVERIFY(!before.isEmpty());
        try {
            writeThroughModule(data.module(), QStringLiteral("Sv3.DB"), {{"1", 1, 1}, {"2", 2, 2}, {"1", 3, 3}});
            QFAIL("a repeated key was stored");
        } catch (const CoreError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("Sv3")), qPrintable(e.message()));
            QVERIFY2(e.message().contains(QStringLiteral("sv3_pkey")), qPrintable(e.message()));
        }
        QCOMPARE(StoredRows(data.module(), QStringLiteral("Sv3")), before);
    }

    // The logs number their rows in the order written: the audit and the swap list read them so.
    void theLogsKeepTheOrderOfTheirRows()
    {
        FixtureFolder data;
        QSqlDatabase db = data.module().database(Alias::Ravelha);
        QList<CountLog::Row> counts;
        for (int i = 0; i < 250; ++i)
            counts << (i % 3 == 0 ? CountLog::valueRow(1 + i % 30, QString::number(1000 - i), CountLog::Black, i, i + 1,
                                                       CountLog::Operation::Edit)
                                  : CountLog::dutyRow(QString::number(i), i % 2 ? CountLog::Red : CountLog::Black,
                                                      i % 5 ? 1 : -1, CountLog::Operation::Commit,
                                                      QStringLiteral("0%1/03/04").arg(1 + i % 9), 1 + i % 7));
        counts << CountLog::purgeRow(QStringLiteral("01/01/04"));
        QList<SwapLog::Entry> swaps;
        for (int i = 0; i < 40; ++i) {
            SwapLog::Entry e;
            e.day = QDate(2004, 3, 1 + i % 20);
            e.service = 1 + i % 4;
            e.descr = QStringLiteral("Guarda \"%1\"").arg(i);
            e.leaving = QString::number(100 - i);
            e.entering = QString::number(200 + i);
            e.kind = CountLog::Black;
            swaps << e;
        }
        {
            SqlTransaction transaction(db);
            CountLog::Clear(db);
            CountLog::Append(db, counts);
            SwapLog::Replace(db, swaps);
            transaction.commit();
        }
        QList<CountLog::Row> read;
        CountLog::ReadAll(db, [&read](const CountLog::Row& row) { read << row; });
        QCOMPARE(read.size(), counts.size());
        for (int i = 0; i < counts.size(); ++i) {
            const CountLog::Row& a = counts.at(i);
            const CountLog::Row& b = read.at(i);
            QCOMPARE(QStringList({QString::number(b.roster), b.number, b.kind, QString::number(b.before),
                                  QString::number(b.after), QString::number(b.delta), b.operation, b.day,
                                  QString::number(b.service)}),
                     QStringList({QString::number(a.roster), a.number.isNull() ? QString("") : a.number,
                                  a.kind.isNull() ? QString("") : a.kind, QString::number(a.before),
                                  QString::number(a.after), QString::number(a.delta), a.operation, a.day,
                                  QString::number(a.service)}));
        }
        QSqlQuery ids(db);
        QVERIFY(ids.exec(QStringLiteral("SELECT Entra, Descr FROM %1 ORDER BY Id").arg(SwapLog::Table)));
        for (int i = 0; i < swaps.size(); ++i) {
            QVERIFY(ids.next());
            QCOMPARE(ids.value(0).toString(), swaps.at(i).entering);
            QCOMPARE(ids.value(1).toString(), swaps.at(i).descr);
        }
        QVERIFY(!ids.next());
    }
};

QTEST_GUILESS_MAIN(TestServerWriters)
#include "TestServerWriters.moc"
