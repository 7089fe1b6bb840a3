// The import of an old data folder of Paradox tables: folders written here with pxlib's writer from
// the initial data set and from generated units come over table by table and file by file; other
// field types and the DOS code page are read right; a damaged or wrong folder is refused by name
// and leaves nothing behind.
#include "FixtureFolder.h"
#include "GeneratedUnit.h"
#include "ParadoxWriter.h"
#include "StoredTables.h"
#include "data/CoreError.h"
#include "data/DataFiles.h"
#include "data/Dates.h"
#include "data/TableSchema.h"
#include "data/TextFile.h"
#include "maintenance/ParadoxImport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace {

// The text files the import must carry over unchanged, each compared line by line with the same
// file in the source data folder. DataFiles::Niveis is left out because the import rewrites its
// sixth line.
const QStringList CopiedTexts{"Escala.Txt",    "SemExped.Txt",      "DataIniFim.Txt", "UltiEqual.Txt", "PstGrd.Txt",
                              "ModelosPstGrd.Txt", "Entradas.Txt", "Entradas2.Txt",  "Manual.Txt"};

// Opens a TDMGeral module on the folder, with an empty second argument and a default
// ServerAddress. It returns what StoredTables gives for the working tables, the same form the
// tests take from the source module, so two whole data sets compare in one QCOMPARE.
QStringList tablesOf(const QString& folder)
{
    TDMGeral module(folder, QString(), ServerAddress());
    return StoredTables(module, TableSchema::workingTables());
}

// Lists every entry, hidden ones included, without "." and "..", sorted by name. Comparing two
// such lists catches any file left behind or removed, even a hidden one.
QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// Runs one statement on the Ravelha database of the module. A failed statement is recorded as a
// test failure, with the statement text as its message.
void execute(TDMGeral& module, const QString& statement)
{
    QSqlQuery q(module.database(Alias::Ravelha));
    QVERIFY2(q.exec(statement), qPrintable(statement));
}

}

// The forward declaration lets Damage name a pointer to the test class before the class is
// defined.
class TestParadoxImport;
// A change that damages the old folder, made from the source data folder's module.
using Damage = std::function<void(TestParadoxImport*, TDMGeral&)>;
// Registering Damage as a metatype lets it serve as a QTest data column, through addColumn and
// QFETCH.
Q_DECLARE_METATYPE(Damage)

class TestParadoxImport : public QObject {
    Q_OBJECT

    QTemporaryDir m_temp;
    // Both folders are paths inside the one temporary directory. init removes them before each
    // test, so each test starts with neither folder present.
    QString oldFolder() const { return m_temp.filePath(QStringLiteral("antiga")); }
    QString newFolder() const { return m_temp.filePath(QStringLiteral("nova")); }

    // Replaces a table file in the old folder with one written by WriteParadoxTable. Hist.DB gets
    // 2 as the fourth argument and every other file gets 1. The code page is 1252 unless the
    // caller passes another, as the Basico rewrite does with 850.
    void rewrite(const QString& file, const QList<ParadoxField>& fields, const std::vector<QVariantList>& rows,
                 int codePage = 1252)
    {
        WriteParadoxTable(QDir(oldFolder()).filePath(file), fields, rows, file == QStringLiteral("Hist.DB") ? 2 : 1,
                          codePage);
    }

    // The import of the old folder is refused with every fragment, and leaves no folder behind.
    void expectRefusal(const QStringList& fragments)
    {
        // The snapshot is taken after the damage is applied, so the final comparison shows that a
        // refused import left the old folder's entry names exactly as it found them.
        const QStringList before = entriesOf(oldFolder());
        QString message;
        // The message stays empty if ImportIntoFolder returns normally. Only CoreError is caught,
        // so any other exception leaves the test function.
        try {
            ParadoxImport::ImportIntoFolder(oldFolder(), newFolder());
        } catch (const CoreError& e) {
            message = e.message();
        }
        QVERIFY2(!message.isEmpty(), "the import was not refused");
        for (const QString& fragment : fragments)
            QVERIFY2(message.contains(fragment), qPrintable(message + QStringLiteral(" <- ") + fragment));
        QVERIFY(!QFileInfo::exists(newFolder()));
        // The ".importando" sibling of the new folder must not remain after a refusal either.
        QVERIFY(!QFileInfo::exists(newFolder() + QStringLiteral(".importando")));
        QCOMPARE(entriesOf(oldFolder()), before);
    }

private slots:
    // Runs before every test function and every data row, so a row never sees the folders of the
    // one before it.
    void init()
    {
        QDir(oldFolder()).removeRecursively();
        QDir(newFolder()).removeRecursively();
    }

    void unitComesOverWhole_data()
    {
        QTest::addColumn<QString>("recipe");
        // An empty recipe leaves the initial data set as it is. A name makes BuildUnit run the
        // full-capacity recipe for "capacidade", or the reference recipe of that name.
        QTest::newRow("conjunto inicial") << QString();
        QTest::newRow("unidade típica") << QStringLiteral("tipica");
        QTest::newRow("unidade na capacidade") << QStringLiteral("capacidade");   // with 10000 history records
    }

    void unitComesOverWhole()
    {
        QFETCH(QString, recipe);
        FixtureFolder data(QStringLiteral("inicial"));
        if (!recipe.isEmpty())
            BuildUnit(recipe == QStringLiteral("capacidade") ? FullCapacityRecipe() : ReferenceRecipe(recipe));
        WriteOldFolder(data.module(), data.path(), oldFolder());
        // The expected tables are read from the same module that wrote the old folder, so both
        // sides come from one state.
        const QStringList source = StoredTables(data.module(), TableSchema::workingTables());

        const ParadoxImport::Report report = ParadoxImport::ImportIntoFolder(oldFolder(), newFolder());

        QCOMPARE(tablesOf(newFolder()), source);
        for (const QString& name : CopiedTexts)
            QCOMPARE(TextFile::readLines(QDir(newFolder()).filePath(name)), TextFile::readLines(data.file(name)));
        const QStringList niveis = TextFile::readLines(QDir(newFolder()).filePath(DataFiles::Niveis));
        // Only the first five lines of Niveis must match the source. The sixth must be the new
        // folder's own Espelho path in native separators.
        QCOMPARE(niveis.mid(0, 5), TextFile::readLines(data.file(DataFiles::Niveis)).mid(0, 5));
        QCOMPARE(niveis.value(5), QDir::toNativeSeparators(QDir(newFolder()).filePath(QStringLiteral("Espelho"))));
        // The program's own initial set stands beside the unit.
        QVERIFY(QFileInfo::exists(QDir(newFolder()).filePath(QStringLiteral("IniManual.Txt"))));

        // The report's figures are checked against direct queries on the source database. The MIN
        // and MAX of Dia are turned into dates by Dates::fromStorage.
        QSqlQuery count(data.module().database(Alias::Ravelha));
        QVERIFY(count.exec(QStringLiteral("SELECT COUNT(*), MIN(Dia), MAX(Dia) FROM Hist")) && count.next());
        QCOMPARE(report.historyRecords, count.value(0).toInt());
        QCOMPARE(report.firstHistoryDay, Dates::fromStorage(count.value(1).toString()));
        QCOMPARE(report.lastHistoryDay, Dates::fromStorage(count.value(2).toString()));
        // The last rostered day, shown through Dates::show, must equal what
        // DataFiles::ReadLastRosteredDay returns.
        QCOMPARE(Dates::show(report.lastRosteredDay), DataFiles::ReadLastRosteredDay());
        QVERIFY(count.exec(QStringLiteral("SELECT COUNT(*) FROM Basico")) && count.next());
        QCOMPARE(report.soldiers, count.value(0).toInt());
        QVERIFY(count.exec(QStringLiteral("SELECT COUNT(*) FROM Sv1")) && count.next());
        // The first roster of the report is compared with the row count of Sv1. QList::value gives
        // a default entry if the report lists no rosters.
        QCOMPARE(report.rosters.value(0).members, count.value(0).toInt());
        // ReportLines must include a line "Militares: N", where N is the soldier count of the
        // report.
        QVERIFY(ParadoxImport::ReportLines(report, newFolder())
                    .contains(QStringLiteral("Militares: %1").arg(report.soldiers)));
    }

    // Fields of other types than the model's (a number kept as text, a day as text, a soldier
    // number as a long integer) and names in the DOS code page 850 are read as they are meant.
    void readsOtherFieldTypesAndCodePage()
    {
        FixtureFolder data(QStringLiteral("inicial"));
        // The accented name and rank go into the source first, so they appear in the expected
        // tables. The Basico rewrite in code page 850 then makes the import decode DOS bytes to
        // get them back.
        execute(data.module(), QStringLiteral("UPDATE Basico SET Nome = 'Conceição', PstGrd = 'Sgt Aç' WHERE Num = '1'"));
        WriteOldFolder(data.module(), data.path(), oldFolder());
        // The expected tables are taken before the rewrites. The rewrites change only field types
        // and the code page, not values, so the import must still give these tables.
        const QStringList source = StoredTables(data.module(), TableSchema::workingTables());

        QList<ParadoxField> basico = ModelFields(TableSchema::Kind::Personnel);
        // Num becomes a long integer, and each value is converted from text, for example "1" to 1.
        // The import must turn it back into the text the model holds.
        basico[0] = {"Num", ParadoxField::Long};
        std::vector<QVariantList> soldiers = ParadoxRowsOf(data.module(), QStringLiteral("Basico"));
        for (QVariantList& row : soldiers)
            row[0] = row[0].toString().toLongLong();
        rewrite(QStringLiteral("Basico.DB"), basico, soldiers, 850);

        // In this rewrite of Sv1, Pt is text of width 6, filled from its integer (3 becomes "3"),
        // and Vm is a long integer.
        QList<ParadoxField> roster{{"Num", ParadoxField::Alpha, 4}, {"Pt", ParadoxField::Alpha, 6}, {"Vm", ParadoxField::Long}};
        std::vector<QVariantList> members = ParadoxRowsOf(data.module(), QStringLiteral("Sv1"));
        for (QVariantList& row : members)
            row = {row[0], QString::number(row[1].toInt()), row[2].toInt()};
        rewrite(QStringLiteral("Sv1.DB"), roster, members);

        QList<ParadoxField> hist = ModelFields(TableSchema::Kind::History);
        // Dia becomes text in the form dd/MM/yyyy, so 2 March 2004 is written as "02/03/2004".
        // CodSv becomes a Paradox Number.
        hist[0] = {"Dia", ParadoxField::Alpha, 10};
        hist[1] = {"CodSv", ParadoxField::Number};
        std::vector<QVariantList> records = ParadoxRowsOf(data.module(), QStringLiteral("Hist"));
        for (QVariantList& row : records)
            row[0] = row[0].toDate().toString(QStringLiteral("dd/MM/yyyy"));
        rewrite(QStringLiteral("Hist.DB"), hist, records);

        ParadoxImport::ImportIntoFolder(oldFolder(), newFolder());
        QCOMPARE(tablesOf(newFolder()), source);
    }

    // Each row holds a Damage, applied after the old folder is written, and the fragments that the
    // refusal message must all contain.
    void damagedOrWrongFolderIsRefused_data()
    {
        QTest::addColumn<Damage>("damage");
        QTest::addColumn<QStringList>("fragments");

        QTest::newRow("Hist.DB truncado") << Damage([](TestParadoxImport* t, TDMGeral&) {
            QFile file(QDir(t->oldFolder()).filePath(QStringLiteral("Hist.DB")));
            // Cutting Hist.DB to half its size keeps its header but loses part of its data.
            QVERIFY(file.resize(file.size() / 2));
        }) << QStringList{"Hist.DB", "danificada"};
        QTest::newRow("Sv.DB que não é tabela") << Damage([](TestParadoxImport* t, TDMGeral&) {
            QFile file(QDir(t->oldFolder()).filePath(QStringLiteral("Sv.DB")));
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // Sv.DB is overwritten with 3000 bytes of one repeated value, with no table header at
            // all.
            file.write(QByteArray(3000, '\x7f'));
        }) << QStringList{"Sv.DB"};
        QTest::newRow("sem Hist.DB") << Damage([](TestParadoxImport* t, TDMGeral&) {
            QVERIFY(QFile::remove(QDir(t->oldFolder()).filePath(QStringLiteral("Hist.DB"))));
        }) << QStringList{"Hist.DB", "não tem a tabela"};
        QTest::newRow("coluna Pt lógica") << Damage([](TestParadoxImport* t, TDMGeral& m) {
            std::vector<QVariantList> rows = ParadoxRowsOf(m, QStringLiteral("Sv2"));
            for (QVariantList& row : rows)
                row[1] = true;
            t->rewrite(QStringLiteral("Sv2.DB"),
                       {{"Num", ParadoxField::Alpha, 4}, {"Pt", ParadoxField::Logical}, {"Vm", ParadoxField::Number}}, rows);
        }) << QStringList{"Sv2.DB", "coluna Pt", "lógico"};
        QTest::newRow("falta a coluna USv") << Damage([](TestParadoxImport* t, TDMGeral& m) {
            std::vector<QVariantList> rows = ParadoxRowsOf(m, QStringLiteral("Basico"));
            for (QVariantList& row : rows)
                row.removeLast();
            // The last value of each row is dropped and only the first six model fields are kept.
            // The message must name the missing USv.
            t->rewrite(QStringLiteral("Basico.DB"), ModelFields(TableSchema::Kind::Personnel).mid(0, 6), rows);
        }) << QStringList{"Basico.DB", "USv"};
        QTest::newRow("data fora dos limites") << Damage([](TestParadoxImport* t, TDMGeral& m) {
            std::vector<QVariantList> rows = ParadoxRowsOf(m, QStringLiteral("Basico"));
            // Row 2 gets 31/12/1999 in column 4. The message must name the soldier of that row as
            // 11, the column Ini, and the date.
            rows[2][4] = QDate(1999, 12, 31);
            t->rewrite(QStringLiteral("Basico.DB"), ModelFields(TableSchema::Kind::Personnel), rows);
        }) << QStringList{"Basico.DB", "no militar 11", "coluna Ini", "31/12/1999"};
        QTest::newRow("dia em texto fora dos limites") << Damage([](TestParadoxImport* t, TDMGeral& m) {
            QList<ParadoxField> fields = ModelFields(TableSchema::Kind::History);
            fields[0] = {"Dia", ParadoxField::Alpha, 10};
            std::vector<QVariantList> rows = ParadoxRowsOf(m, QStringLiteral("Hist"));
            for (QVariantList& row : rows)
                row[0] = row[0].toDate().toString(QStringLiteral("dd/MM/yyyy"));
            // The first history row's day, written as text, is set to 02/02/1904, which the
            // message must call out of range.
            rows[0][0] = QStringLiteral("02/02/1904");
            t->rewrite(QStringLiteral("Hist.DB"), fields, rows);
        }) << QStringList{"Hist.DB", "coluna Dia", "02/02/1904", "fora dos dias"};
        QTest::newRow("contagem que não é número") << Damage([](TestParadoxImport* t, TDMGeral& m) {
            std::vector<QVariantList> rows = ParadoxRowsOf(m, QStringLiteral("Sv3"));
            for (QVariantList& row : rows)
                row[1] = QString::number(row[1].toInt());
            // The second row of Sv3 gets the text "7a" as its count. The message must quote it and
            // say it is not an integer.
            rows[1][1] = QStringLiteral("7a");
            t->rewrite(QStringLiteral("Sv3.DB"),
                       {{"Num", ParadoxField::Alpha, 4}, {"Pt", ParadoxField::Alpha, 4}, {"Vm", ParadoxField::Number}}, rows);
        }) << QStringList{"Sv3.DB", "no militar 21", "coluna Pt", "\"7a\"", "não é um número inteiro"};
        QTest::newRow("militar duas vezes na escala") << Damage([](TestParadoxImport* t, TDMGeral& m) {
            std::vector<QVariantList> rows = ParadoxRowsOf(m, QStringLiteral("Sv4"));
            // Repeating the first row puts one soldier twice in Sv4. The message must name that
            // soldier, 30.
            rows.push_back(rows.front());
            t->rewrite(QStringLiteral("Sv4.DB"), ModelFields(TableSchema::Kind::Roster), rows);
        }) << QStringList{"Sv4.DB", "militar 30"};
        QTest::newRow("sem Escala.Txt") << Damage([](TestParadoxImport* t, TDMGeral&) {
            QVERIFY(QFile::remove(QDir(t->oldFolder()).filePath(QStringLiteral("Escala.Txt"))));
        }) << QStringList{"Escala.Txt"};
        QTest::newRow("histórico depois da última escalação") << Damage([](TestParadoxImport* t, TDMGeral&) {
            // Escala.Txt is left with the single line "10/02/04". The row's name says the history
            // runs past that last rostered day.
            TextFile::writeLines(QDir(t->oldFolder()).filePath(QStringLiteral("Escala.Txt")), {"10/02/04"});
        }) << QStringList{"Escala.Txt", "10/02/04"};
        QTest::newRow("dia vermelho que não é data") << Damage([](TestParadoxImport* t, TDMGeral&) {
            // The second line, "3/13/04", does not parse as a date in the file's form. The message
            // must give its line number and its text.
            TextFile::writeLines(QDir(t->oldFolder()).filePath(QStringLiteral("SemExped.Txt")), {"07/03/04", "3/13/04"});
        }) << QStringList{"SemExped.Txt", "linha 2", "3/13/04"};
    }

    void damagedOrWrongFolderIsRefused()
    {
        QFETCH(Damage, damage);
        QFETCH(QStringList, fragments);
        // Each row gets a fresh fixture. The damage receives that fixture's module so it can read
        // source rows with ParadoxRowsOf.
        FixtureFolder data(QStringLiteral("inicial"));
        WriteOldFolder(data.module(), data.path(), oldFolder());
        damage(this, data.module());
        expectRefusal(fragments);
    }

    // An existing data folder is never written into; an empty one takes the import.
    void newFolderMustBeAbsentOrEmpty()
    {
        FixtureFolder data(QStringLiteral("inicial"));
        WriteOldFolder(data.module(), data.path(), oldFolder());
        // The new folder exists and holds one file. The import must throw and leave that file as
        // the folder's only entry.
        QVERIFY(QDir().mkpath(newFolder()));
        TextFile::writeLines(QDir(newFolder()).filePath(QStringLiteral("nota.txt")), {"do guardião"});
        QVERIFY_THROWS_EXCEPTION(CoreError, ParadoxImport::ImportIntoFolder(oldFolder(), newFolder()));
        QCOMPARE(entriesOf(newFolder()), QStringList{QStringLiteral("nota.txt")});

        // Once the folder is emptied, the same call must succeed into it.
        QVERIFY(QFile::remove(QDir(newFolder()).filePath(QStringLiteral("nota.txt"))));
        ParadoxImport::ImportIntoFolder(oldFolder(), newFolder());
        QCOMPARE(tablesOf(newFolder()), StoredTables(data.module(), TableSchema::workingTables()));
    }

    // The cover picture named by a Windows path comes along; the place of the copy on a drive that
    // is not here becomes the new folder's own, one that exists here is kept.
    void coverPictureAndPlaceOfTheCopy()
    {
        FixtureFolder data(QStringLiteral("inicial"));
        WriteOldFolder(data.module(), data.path(), oldFolder());
        // The picture is copied under a different name and letter case. The import must find it
        // through the Windows path in Niveis.
        QVERIFY(QFile::copy(QDir(data.path()).filePath(QStringLiteral("Capa.Bmp")),
                            QDir(oldFolder()).filePath(QStringLiteral("capa2.BMP"))));
        const QString niveis = QDir(oldFolder()).filePath(DataFiles::Niveis);
        QStringList lines = TextFile::readLines(niveis);
        lines[4] = QStringLiteral("C:\\Molvedan\\Ravelha\\capa2.BMP");
        lines[5] = QStringLiteral("E:\\Molvedan\\Ravelha\\Espelho");
        TextFile::writeLines(niveis, lines);

        const ParadoxImport::Report report = ParadoxImport::ImportIntoFolder(oldFolder(), newFolder());
        const QStringList imported = TextFile::readLines(QDir(newFolder()).filePath(DataFiles::Niveis));
        // The picture path becomes the bare file name, and the file itself is copied into the new
        // folder.
        QCOMPARE(imported.value(4), QStringLiteral("capa2.BMP"));
        QVERIFY(QFileInfo(QDir(newFolder()).filePath(QStringLiteral("capa2.BMP"))).isFile());
        QCOMPARE(imported.value(5), QDir::toNativeSeparators(QDir(newFolder()).filePath(QStringLiteral("Espelho"))));
        // A reset goes back to the new folder's own place, not to the one it was built under.
        QCOMPARE(TextFile::readLines(QDir(newFolder()).filePath(QStringLiteral("IniNiveis.Txt"))).value(5), imported.value(5));
        // The notes must mention the place that was dropped.
        QVERIFY(report.notes.join(QLatin1Char('\n')).contains(QStringLiteral("E:\\Molvedan\\Ravelha\\Espelho")));

        // Second run: a place that exists here must be kept word for word. The new folder is
        // removed first, because an import into a non-empty folder is refused.
        const QString here = m_temp.filePath(QStringLiteral("copia"));
        QVERIFY(QDir().mkpath(here));
        lines[5] = here;
        TextFile::writeLines(niveis, lines);
        QDir(newFolder()).removeRecursively();
        ParadoxImport::ImportIntoFolder(oldFolder(), newFolder());
        QCOMPARE(TextFile::readLines(QDir(newFolder()).filePath(DataFiles::Niveis)).value(5), here);
    }
};

// The tests run without a GUI application.
QTEST_GUILESS_MAIN(TestParadoxImport)
#include "TestParadoxImport.moc"
