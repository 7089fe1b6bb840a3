// The address of a unit on a server: what is taken, what is refused and why, and how a connection
// is set from it. No server is needed.
#include "data/CoreError.h"
#include "data/ServerAddress.h"

#include <QSqlDatabase>
#include <QTest>

class TestServerAddress : public QObject {
    Q_OBJECT

private slots:
    void addressesTakenAndRefused_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("refusal");   // empty: taken
        QTest::newRow("host and port") << "postgresql://silva@servidor:5433/brigada" << "bpm1" << "";
        QTest::newRow("socket folder") << "postgresql://postgres@/ravelha_teste?host=/tmp/x" << "Bpm_2" << "";
        QTest::newRow("tls") << "postgres://silva@servidor/brigada?sslmode=verify-full&sslrootcert=/etc/ca.crt"
                             << "bpm1" << "";
        QTest::newRow("password in the address") << "postgresql://silva:segredo@servidor/brigada" << "bpm1"
                                                 << "não pode levar a senha";
        QTest::newRow("password as an option") << "postgresql://silva@servidor/brigada?password=x" << "bpm1"
                                               << "não pode levar a senha";
        QTest::newRow("another scheme") << "mysql://silva@servidor/brigada" << "bpm1" << "não serve";
        QTest::newRow("no database") << "postgresql://silva@servidor" << "bpm1" << "não diz o nome do banco";
        QTest::newRow("unknown option") << "postgresql://silva@servidor/brigada?options=-c%20x" << "bpm1"
                                        << "que o Sistema não conhece";
        QTest::newRow("option with a space") << "postgresql://silva@servidor/brigada?application_name=a%20b"
                                             << "bpm1" << "não serve";
        QTest::newRow("port not a number") << "postgresql://silva@servidor/brigada?port=abc" << "bpm1"
                                           << "não é um número";
        QTest::newRow("no unit") << "postgresql://silva@servidor/brigada" << "" << "sem a unidade";
        QTest::newRow("unit with a quote") << "postgresql://silva@servidor/brigada" << "bpm\"1" << "não serve";
        QTest::newRow("unit with an accent") << "postgresql://silva@servidor/brigada" << "batalhão" << "não serve";
        QTest::newRow("unit starting with a digit") << "postgresql://silva@servidor/brigada" << "1bpm" << "não serve";
        QTest::newRow("the server's own schema") << "postgresql://silva@servidor/brigada" << "pg_catalog"
                                                 << "reservado";
        QTest::newRow("public") << "postgresql://silva@servidor/brigada" << "Public" << "reservado";
    }
    void addressesTakenAndRefused()
    {
        QFETCH(QString, url);
        QFETCH(QString, unit);
        QFETCH(QString, refusal);
        const ServerAddress address{url, unit};
        try {
            address.requireValid();
            QVERIFY2(refusal.isEmpty(), "taken");
        } catch (const CoreError& e) {
            QVERIFY2(!refusal.isEmpty() && e.message().contains(refusal), qPrintable(e.message()));
        }
    }

    void connectionTakesTheAddressesParts()
    {
        const ServerAddress address{
            QStringLiteral("postgresql://silva@servidor:5433/brigada?sslmode=require&connect_timeout=5"),
            QStringLiteral("Bpm1")};
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("partes"));
        address.applyTo(db);
        QCOMPARE(db.hostName(), QStringLiteral("servidor"));
        QCOMPARE(db.port(), 5433);
        QCOMPARE(db.userName(), QStringLiteral("silva"));
        QCOMPARE(db.password(), QString());
        QCOMPARE(db.databaseName(), QStringLiteral("brigada"));
        QCOMPARE(db.connectOptions(), QStringLiteral("sslmode=require;connect_timeout=5"));
        QCOMPARE(address.schema(), QStringLiteral("bpm1"));
        QCOMPARE(address.label(), QStringLiteral("unidade Bpm1 no servidor servidor/brigada"));
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("partes"));
    }

    void commandLineOptionsAndEnvironment()
    {
        qunsetenv("RAVELHA_BANCO");
        qunsetenv("RAVELHA_UNIDADE");
        QStringList arguments{"ravelha-cli", "--banco", "postgresql://a@b/c", "verificar", "--unidade", "u1", "01/03/04"};
        const ServerAddress chosen = ServerAddresses::choose(arguments);
        QCOMPARE(chosen.url, QStringLiteral("postgresql://a@b/c"));
        QCOMPARE(chosen.unit, QStringLiteral("u1"));
        QCOMPARE(arguments, QStringList({"ravelha-cli", "verificar", "01/03/04"}));

        QStringList none{"ravelha-cli", "verificar"};
        QVERIFY(!ServerAddresses::choose(none).isSet());

        qputenv("RAVELHA_BANCO", "postgresql://a@b/c");
        qputenv("RAVELHA_UNIDADE", "u2");
        QStringList fromEnvironment{"ravelha-cli", "verificar"};
        QCOMPARE(ServerAddresses::choose(fromEnvironment).unit, QStringLiteral("u2"));
        qunsetenv("RAVELHA_BANCO");

        QStringList unitAlone{"ravelha-cli", "verificar"};
        QVERIFY_THROWS_EXCEPTION(CoreError, ServerAddresses::choose(unitAlone));
        qunsetenv("RAVELHA_UNIDADE");
        QStringList missingValue{"ravelha-cli", "verificar", "--banco"};
        QVERIFY_THROWS_EXCEPTION(CoreError, ServerAddresses::choose(missingValue));
    }
};

QTEST_GUILESS_MAIN(TestServerAddress)
#include "TestServerAddress.moc"
