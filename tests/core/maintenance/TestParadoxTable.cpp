// The program's own reading of a Paradox table, against tables written with pxlib's writer: every
// field type the import reads, negative and extreme values, empty fields and the code pages a
// table may declare; and the DOS code pages against the system's converter.
#include "ParadoxWriter.h"
#include "data/CoreError.h"
#include "data/DosCodePages.h"
#include "data/ParadoxTable.h"

#include <QDate>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

using ParadoxTable::FieldType;

class TestParadoxTable : public QObject {
    Q_OBJECT

    QTemporaryDir m_temp;
    QString tablePath() const { return m_temp.filePath(QStringLiteral("Tabela.DB")); }

    static QList<ParadoxField> everyType()
    {
        return {{"Nome", ParadoxField::Alpha, 12}, {"Dia", ParadoxField::Date}, {"Curto", ParadoxField::Short},
                {"Longo", ParadoxField::Long},     {"Numero", ParadoxField::Number}, {"Sim", ParadoxField::Logical}};
    }

private slots:
    void valuesComeBackAsWritten_data()
    {
        QTest::addColumn<int>("codePage");
        QTest::newRow("Windows 1252") << 1252;
        QTest::newRow("DOS 850") << 850;
        QTest::newRow("DOS 860, português") << 860;
        QTest::newRow("DOS 437") << 437;
    }

    // Each row holds a value the sign-turned encoding could get wrong: negatives, the extremes of
    // each width, zero (which is not an empty field), and a row of empty fields.
    void valuesComeBackAsWritten()
    {
        QFETCH(int, codePage);
        const QString accented = codePage == 437 ? QStringLiteral("Ñandú ÉÇü") : QStringLiteral("Conceição Ã");
        const std::vector<QVariantList> rows{
            {accented, QDate(2004, 3, 2), -1, -70000, -2.5, true},
            {QStringLiteral("Sd Zé"), QDate(2099, 12, 31), 32767, 2147483647LL, 1e10, false},
            {QStringLiteral("a"), QDate(1, 1, 1), -32767, -2147483647LL, -1e-3, true},
            {QStringLiteral("zero"), QDate(2000, 1, 1), 0, 0, 0.0, true},
            {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
        };
        WriteParadoxTable(tablePath(), everyType(), rows, 1, codePage);

        const ParadoxTable::Contents contents = ParadoxTable::Read(tablePath(), 100);
        QCOMPARE(contents.codePage, codePage);
        const QList<FieldType> types{FieldType::Alpha, FieldType::Date,   FieldType::Short,
                                     FieldType::Long,  FieldType::Number, FieldType::Other};
        QCOMPARE(int(contents.fields.size()), int(types.size()));
        for (int i = 0; i < types.size(); ++i) {
            QCOMPARE(contents.fields[i].name, everyType()[i].name);
            QCOMPARE(contents.fields[i].type, types[i]);
        }
        QCOMPARE(contents.fields[5].typeName, QStringLiteral("lógico"));
        QCOMPARE(contents.rows.size(), rows.size());
        for (size_t r = 0; r < rows.size(); ++r) {
            const QVariantList& read = contents.rows[r];
            const QVariantList& written = rows[r];
            QCOMPARE(read[0], written[0]);
            QCOMPARE(read[1].toDate(), written[1].toDate());
            for (int i = 2; i <= 3; ++i) {
                QCOMPARE(read[i].isNull(), written[i].isNull());
                QCOMPARE(read[i].toLongLong(), written[i].toLongLong());
            }
            QCOMPARE(read[4].isNull(), written[4].isNull());
            QCOMPARE(read[4].toDouble(), written[4].toDouble());
            QVERIFY(read[5].isNull());   // a logical field is never a value of the model
        }
    }

    // Tables of many blocks come back whole and in the order of their chain.
    void manyBlocksInOrder()
    {
        std::vector<QVariantList> rows;
        for (int i = 0; i < 5000; ++i)
            rows.push_back({QStringLiteral("N%1").arg(i, 5, 10, QLatin1Char('0')), QDate(2004, 1, 1).addDays(i % 3000),
                            i % 100 - 50, i * 1000, i / 4.0, i % 2 == 0});
        WriteParadoxTable(tablePath(), everyType(), rows);
        const ParadoxTable::Contents contents = ParadoxTable::Read(tablePath(), 10000);
        QCOMPARE(contents.rows.size(), rows.size());
        for (size_t r = 0; r < rows.size(); r += 997) {
            QCOMPARE(contents.rows[r][0], rows[r][0]);
            QCOMPARE(contents.rows[r][3].toLongLong(), rows[r][3].toLongLong());
        }
        QCOMPARE(contents.rows.back()[4].toDouble(), rows.back()[4].toDouble());
        QVERIFY_THROWS_EXCEPTION(CoreError, ParadoxTable::Read(tablePath(), 4999));
    }

    // What is not a data table is refused by name, never read from beyond its end: an index file,
    // a file cut inside its header, a file of text.
    void notATableIsRefused_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("índice primário") << QStringLiteral("Tabela.PX") << QByteArray();
        QTest::newRow("cabeçalho cortado") << QStringLiteral("Cortada.DB") << QByteArray("cut");
        QTest::newRow("texto") << QStringLiteral("Texto.DB") << QByteArray(200, 'x');
    }

    void notATableIsRefused()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, contents);
        WriteParadoxTable(tablePath(), everyType(), {{QStringLiteral("a"), QDate(2004, 3, 2), 1, 2, 3.0, true}});
        const QString path = m_temp.filePath(file);
        if (contents == "cut") {
            QFile whole(tablePath());
            QVERIFY(whole.open(QIODevice::ReadOnly));
            contents = whole.read(0x70);   // inside the second part of the header
        }
        if (!contents.isEmpty()) {
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(contents);
        }
        try {
            ParadoxTable::Read(path, 100);
            QFAIL("lida");
        } catch (const CoreError& e) {
            QVERIFY2(e.message().contains(file), qPrintable(e.message()));
            QVERIFY2(e.message().contains(QStringLiteral("não é uma tabela Paradox")), qPrintable(e.message()));
        }
    }

    // The program's own tables of the DOS code pages give what the system's converter gives. The
    // one difference is byte 0xE6 of 437 and 860: Microsoft's table, which Windows follows, reads
    // it as the micro sign, IBM's (the system's) as the Greek letter mu.
    void dosCodePagesMatchTheSystem()
    {
        QByteArray upper;
        for (int b = 0x80; b <= 0xFF; ++b)
            upper += char(b);
        for (const int codePage : {437, 850, 860}) {
            QStringDecoder system(QByteArray("IBM" + QByteArray::number(codePage)).constData());
            QVERIFY(system.isValid());
            QString expected = system(upper);
            if (codePage != 850)
                expected.replace(QChar(0x03BC), QChar(0x00B5));
            QCOMPARE(*DosCodePages::decode(codePage, upper), expected);
            QCOMPARE(*DosCodePages::decode(codePage, "Sd Silva 12"), QStringLiteral("Sd Silva 12"));
        }
        QVERIFY(!DosCodePages::decode(1252, upper));
    }
};

QTEST_GUILESS_MAIN(TestParadoxTable)
#include "TestParadoxTable.moc"
