// The stored state read once for a verification: the loaders get from it exactly what a read of
// the tables would give them (rows, refusals), its digest is the digest of the tables, and any
// change of the database after it (through the program or another connection) is seen.
#include "FixtureFolder.h"
#include "data/CoreError.h"
#include "data/TableSchema.h"
#include "data/UDMGeral.h"

#include <QCryptographicHash>
#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <climits>

namespace {

bool run(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    return q.exec(sql);
}

// A value shows as its type name, a colon and then its text, or NULL when it is null, so a null
// text and an empty text give different strings.
QString shown(const QVariant& value)
{
    return QString::fromLatin1(value.metaType().name()) + QLatin1Char(':')
           + (value.isNull() ? QStringLiteral("NULL") : value.toString());
}

// What a loader gets of a table: its rows as text, or the refusal's message.
QStringList outcome(TDMGeral& module, const QString& table, int capacity)
{
    // A refusal is turned into a single "refused: " line, so one comparison covers both the rows
    // and the refusal's message.
    try {
        QStringList rows;
        for (const QVariantList& row : module.readRows(Alias::Ravelha, table, capacity)) {
            QStringList values;
            for (const QVariant& value : row)
                values << shown(value);
            rows << values.join(QLatin1Char('|'));
        }
        return rows;
    } catch (const CoreError& e) {
        return {QStringLiteral("refused: ") + e.message()};
    }
}

// The rows of a table as the Qt driver gives them.
QStringList driverRows(TDMGeral& module, const QString& table)
{
    // The driver's own reading of the table, with no capacity limit, is the reference the loader's
    // rows are compared against.
    QSqlQuery q = module.openTable(Alias::Ravelha, table, INT_MAX);
    QStringList rows;
    while (q.next()) {
        QStringList values;
        for (int c = 0; c < q.record().count(); ++c)
            values << shown(q.value(c));
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

// The digest taken straight from the tables, which the module's digest must equal, whether or not
// a stored state is being read.
QByteArray plainDigest(TDMGeral& module)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    module.hashTables(hash, TableSchema::workingTables());
    return hash.result();
}

}

class TestStoredStateRead : public QObject {
    Q_OBJECT
private slots:
    void theLoadersGetWhatAReadGives_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("capacity");
        QTest::newRow("a roster") << "" << "Sv3" << 500;
        QTest::newRow("the personnel") << "" << "Basico" << 1000;
        QTest::newRow("the history") << "" << "Hist" << 10000;
        QTest::newRow("over the capacity asked") << "" << "Basico" << 11;
        // Keys 1000 to 1600 add 601 rows. The tag starts "over the model's" and not "over the
        // capacity", so with INT_MAX this read is expected to succeed.
        QTest::newRow("over the model's capacity, asked whole")
            << "INSERT INTO Sv3 WITH RECURSIVE n(i) AS (SELECT 1000 UNION ALL SELECT i + 1 FROM n WHERE i < 1600) "
               "SELECT i, 0, 0 FROM n"
            << "Sv3" << INT_MAX;
        // Each "a bad" row puts in a value the loader must refuse: a count that is no number, 30
        // February, or a list of days with a doubled space.
        QTest::newRow("a bad count") << "UPDATE Sv3 SET Pt = 'abc' WHERE Num = '7'" << "Sv3" << 500;
        QTest::newRow("a bad day of history") << "UPDATE Hist SET Dia = '2004-02-30' WHERE rowid = (SELECT MIN(rowid) FROM Hist)"
                                              << "Hist" << 10000;
        QTest::newRow("a bad list of days") << "UPDATE Basico SET USv = '01/03/04  02/03/04' WHERE Num = '1'"
                                            << "Basico" << 1000;
        // SQLite's || turns the byte E9 into part of a text, so this table mixes bytes, a null
        // day, a real and texts built from single characters and bytes.
        QTest::newRow("values of every kind") << "UPDATE Sv SET Folga = X'00FF', Ini = NULL WHERE CodSv = 1; "
                                                 "UPDATE Sv SET Folga = 2.5, Descr = 'Ronda' WHERE CodSv = 2; "
                                                 "UPDATE Sv SET Descr = 'Guarda ' || char(233), Folga = 'x' || X'E9' "
                                                 "WHERE CodSv = 3"
                                              << "Sv" << 30;
    }
    void theLoadersGetWhatAReadGives()
    {
        QFETCH(QString, change);
        QFETCH(QString, table);
        QFETCH(int, capacity);
        FixtureFolder data;
        TDMGeral& module = data.module();
        // The change may hold several statements, separated by "; ", and each runs on its own.
        for (const QString& statement : change.split(QStringLiteral("; "), Qt::SkipEmptyParts))
            QVERIFY2(run(module.database(Alias::Ravelha), statement), qPrintable(statement));
        const QStringList read = outcome(module, table, capacity);
        QVERIFY(!read.isEmpty());
        // Each value as the driver gives it: its type, its text, null apart from empty.
        const bool refused = read.first().startsWith(QStringLiteral("refused: "));
        // Whether a read is refused is decided by the data tag: only tags starting "a bad" or
        // "over the capacity" expect a refusal.
        QCOMPARE(refused, QByteArray(QTest::currentDataTag()).startsWith("a bad")
                              || QByteArray(QTest::currentDataTag()).startsWith("over the capacity"));
        if (!refused)
            QCOMPARE(read, driverRows(module, table));
        const QByteArray digest = plainDigest(module);
        {
            // While the stored state is held, the loader must get the same rows or refusal, and
            // the same digest as the tables.
            const TDMGeral::StoredStateRead stored(module);
            QCOMPARE(outcome(module, table, capacity), read);
            QCOMPARE(module.workingTablesDigest(), digest);
        }
        // After the stored state is released, reading straight from the tables must still give the
        // same result.
        QCOMPARE(outcome(module, table, capacity), read);
    }

    // A change after the read, made through the program or by another program, is read anew and
    // changes the digest.
    void aChangeAfterTheReadIsSeen_data()
    {
        QTest::addColumn<bool>("otherConnection");
        QTest::newRow("through the program") << false;
        QTest::newRow("by another program") << true;
    }
    void aChangeAfterTheReadIsSeen()
    {
        QFETCH(bool, otherConnection);
        FixtureFolder data;
        TDMGeral& module = data.module();
        // The stored state is held through the change, so a read after the change must not return
        // the state kept from before it.
        const TDMGeral::StoredStateRead stored(module);
        const QByteArray before = module.workingTablesDigest();
        const QStringList rowsBefore = outcome(module, QStringLiteral("Sv3"), 500);
        const QString update = QStringLiteral("UPDATE Sv3 SET Pt = Pt + 1 WHERE Num = '7'");
        if (otherConnection) {
            const QString name = QStringLiteral("another-program");
            {
                QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
                // The second connection opens the same database file as the module, standing in
                // for another program that writes to it.
                other.setDatabaseName(QDir(data.path()).filePath(QLatin1String(TDMGeral::DatabaseFileName)));
                QVERIFY(other.open());
                QVERIFY(run(other, update));
                other.close();
            }
            QSqlDatabase::removeDatabase(name);
        } else {
            QVERIFY(run(module.database(Alias::Ravelha), update));
        }
        const QStringList rowsAfter = outcome(module, QStringLiteral("Sv3"), 500);
        QVERIFY(rowsAfter != rowsBefore);
        // The module's digest after the change must still equal the one taken straight from the
        // tables, and must differ from the one taken before.
        QCOMPARE(module.workingTablesDigest(), plainDigest(module));
        QVERIFY(module.workingTablesDigest() != before);
    }
};

QTEST_GUILESS_MAIN(TestStoredStateRead)
#include "TestStoredStateRead.moc"
