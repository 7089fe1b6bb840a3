// The manual grid being filled, kept in the desk's data folder between runs: written whole, read
// back as it was, and a file that is no draft set aside with a message instead of lost or trusted.
#include "FixtureFolder.h"
#include "data/CoreError.h"
#include "data/DataFolder.h"
#include "manual/ManualDraft.h"

#include <QFile>
#include <QTest>

namespace {

ManualDraft sampleDraft()
{
    ManualDraft draft;
    draft.end = QDate(2004, 3, 2);
    draft.grid.days = {"01/03/04", "02/03/04", "", "", "", ""};
    ManualGridRow row;
    row.descr = QStringLiteral("Of Dia");
    row.code = 1;
    // Whatever the keeper typed comes back: blanks, accents, a bar, a quote, a line break.
    row.cells = {"1", "2  3", "Sem Sv", "ção | \"x\"\n", "", "🙂"};
    draft.grid.rows << row;
    row.descr = QStringLiteral("Cb Gda");
    row.code = 3;
    row.cells = {"7 8", "", "", "", "", ""};
    draft.grid.rows << row;
    draft.typed = {{0, 1}, {1, 0}};
    return draft;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

}

class TestManualDraft : public QObject {
    Q_OBJECT
private slots:
    void keptAndTakenUpAsItWas()
    {
        FixtureFolder data;
        QCOMPARE(ManualDraftFile::load(), std::nullopt);
        const ManualDraft draft = sampleDraft();
        ManualDraftFile::save(draft);
        // The desk's own folder, on a server too, named after the unit there.
        QVERIFY(QFile::exists(data.file(ManualDraftFile::name())));
        QCOMPARE(ManualDraftFile::name(), data.serverUnit() ? "GradeEmPreparo-" + data.module().server().schema() + ".json"
                                                            : QStringLiteral("GradeEmPreparo.json"));
        const std::optional<ManualDraft> back = ManualDraftFile::load();
        QVERIFY(back);
        QCOMPARE(*back, draft);

        ManualDraftFile::discard();
        QVERIFY(!QFile::exists(data.file(ManualDraftFile::name())));
        QCOMPARE(ManualDraftFile::load(), std::nullopt);
        ManualDraftFile::discard();   // nothing to remove: no error
    }

    // A draft of another unit under the same name is not taken up, and stays.
    void anotherUnitsDraftIsLeftAlone()
    {
        FixtureFolder data;
        ManualDraftFile::save(sampleDraft());
        const QString path = data.file(ManualDraftFile::name());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        file.close();
        const QByteArray unit = "\"unidade\": \"";
        const qsizetype at = bytes.indexOf(unit);
        QVERIFY(at >= 0);
        bytes.insert(at + unit.size(), "outra ");
        writeFile(path, bytes);
        QCOMPARE(ManualDraftFile::load(), std::nullopt);
        QVERIFY(QFile::exists(path));
    }

    void aDamagedFileIsSetAsideWithAMessage_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("why");
        QTest::newRow("cut short") << QByteArray("{\"arquivo\": \"Ravelha: Grade") << "o texto está incompleto ou alterado";
        QTest::newRow("another file") << QByteArray("{\"arquivo\": \"outro\"}") << "não é uma grade em preparo";
        QTest::newRow("a day that is no date")
            << QByteArray("{\"arquivo\": \"Ravelha: Grade de Serviços em preparo\", \"unidade\": \"UNIT\", \"escalarAte\": \"31/02/04\"}")
            << "o dia de \"Escalar até\" não é uma data";
        QTest::newRow("five days")
            << QByteArray("{\"arquivo\": \"Ravelha: Grade de Serviços em preparo\", \"unidade\": \"UNIT\", \"escalarAte\": "
                          "\"02/03/04\", \"dias\": [\"\", \"\", \"\", \"\", \"\"]}")
            << "os dias da grade estão incompletos";
    }
    void aDamagedFileIsSetAsideWithAMessage()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, why);
        FixtureFolder data;
        const QString path = data.file(ManualDraftFile::name());
        bytes.replace("UNIT", data.serverUnit() ? data.module().server().label().toUtf8() : QByteArray());
        writeFile(path, bytes);
        try {
            ManualDraftFile::load();
            QFAIL("taken up");
        } catch (const CoreError& e) {
            QVERIFY2(e.message().contains(why), qPrintable(e.message()));
            QVERIFY2(e.message().contains(ManualDraftFile::name() + ".danificado"), qPrintable(e.message()));
        }
        QVERIFY(!QFile::exists(path));
        QFile aside(path + ".danificado");
        QVERIFY(aside.open(QIODevice::ReadOnly));
        QCOMPARE(aside.readAll(), bytes);
        QCOMPARE(ManualDraftFile::load(), std::nullopt);   // the next start begins empty
    }

    // Only a body cell with a soldier (not "Sem Sv", not blanks) is work that clearing loses.
    void gridHoldsWork()
    {
        ManualGrid grid;
        ManualGridRow row;
        row.descr = QStringLiteral("Of Dia");
        row.code = 1;
        row.cells = {"Sem Sv", "  ", "", "", "", ""};
        grid.rows << row;
        QVERIFY(!GridHoldsWork(grid));
        grid.rows[0].cells[2] = QStringLiteral("7");
        QVERIFY(GridHoldsWork(grid));
    }
};

QTEST_MAIN(TestManualDraft)
#include "TestManualDraft.moc"
