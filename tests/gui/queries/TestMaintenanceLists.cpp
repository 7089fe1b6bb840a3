// Items 8, 9 and 11 of the tab "Manutenção" through the main window, on the small fixture: twelve
// soldiers, each in one roster (Of Dia 1 to 3, Adj Of 4 to 6, Cb Gda 7 to 12); soldier 5 of Adj Of
// is away from 01/03 to 05/03/04.
#include "FixtureFolder.h"
#include "ListItems.h"
#include "ScriptedDialogs.h"
#include "StoredTables.h"
#include "FileBytes.h"
#include "common/ClickableLabel.h"
#include "common/PrintJob.h"
#include "common/SharedWindows.h"
#include "data/Clock.h"
#include "data/UGlobal.h"
#include "maintenance/MaintenancePage.h"
#include "printing/RecordingPrinter.h"
#include "queries/UQuadroEscalas.h"
#include "startup/UPrincipal.h"

#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>
#include <QToolTip>
#include <memory>

namespace {

// The exact text item 11's question must show. ScriptedDialogs records it after "question: ", so
// any change to its spaces or line breaks fails the checks on the recorded question.
const QString Question = QStringLiteral(
    "Os serviços serão escalados na ordem das prioridades (1..2..3..etc)\n\nEstas prioridades levam em conta a "
    "relação (Total de militares na escala / Nº de escalados por dia).\n\n"
    "                                                 Continuar ?");

}

// Each slot gets a fresh fixture folder, scripted dialogs and main window from init(), and
// cleanup() destroys them before the next slot.
class TestMaintenanceLists : public QObject {
    Q_OBJECT

    std::unique_ptr<FixtureFolder> m_data;
    // Answers questions and file prompts from queues the test fills before clicking, and records
    // each dialog it shows; errors() must stay empty.
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    // Built last in init(), after the fixture, the dialogs and the date are in place.
    std::unique_ptr<TFPrincipal> m_window;

    // Items 8 and 9 share this one list; its contents and background colour tell which item filled
    // it.
    QListWidget* list() { return m_window->Manutencao->ListBox1; }
    void click(const char* item) { QTest::mouseClick(m_window->Manutencao->item(QLatin1String(item)), Qt::LeftButton); }
    // Runs raw SQL on the Ravelha database to shape the fixture before the window reads it; a
    // failing statement fails the test and is printed.
    void run(const QString& statement)
    {
        QSqlQuery q(TDMGeral::instance().database(Alias::Ravelha));
        QVERIFY2(q.exec(statement), qPrintable(statement));
    }

private slots:
    void init()
    {
        m_data = std::make_unique<FixtureFolder>();
        m_dialogs = std::make_unique<ScriptedDialogs>();
        // 03/03/04 falls inside soldier 5's absence (01/03 to 05/03), which is why Adj Of counts
        // only 2 available soldiers in item 11.
        Clock::setToday(QDate(2004, 3, 3));
        m_window = std::make_unique<TFPrincipal>();
        m_window->show();
        // The item labels sit on this page, so it is made current before they are clicked.
        m_window->PageControl1->setCurrentWidget(m_window->Manutencao);
    }
    void cleanup()
    {
        // The print hook is cleared first because listPrintedAndExported installs a lambda that
        // holds references to its own locals.
        SetPrintHook({});
        // Teardown runs in the reverse order of init(), so the fixture folder goes last, after
        // everything that used it.
        m_window.reset();
        DeleteSharedWindows();
        Clock::setToday(QDate());
        m_dialogs.reset();
        m_data.reset();
    }

    void itemsEightAndNine_data()
    {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QStringList>("eight");
        QTest::addColumn<QStringList>("nine");
        // The leading spaces are part of the expected text: two for item 8 and one for item 9.
        QTest::newRow("nothing to list") << QStringList() << QStringList{"  Não há Registros"}
                                         << QStringList{" Não há Registros"};
        // 9 and 10 leave Cb Gda; 30 joins Of Dia and Cb Gda unregistered, 100 joins Adj Of.
        QTest::newRow("both lists") << QStringList{"DELETE FROM Sv3 WHERE Num IN ('9', '10')",
                                                   "INSERT INTO Sv1 VALUES ('30', 0, 0)",
                                                   "INSERT INTO Sv3 VALUES ('30', 0, 0)",
                                                   "INSERT INTO Sv2 VALUES ('100', 0, 0)"}
                                    << QStringList({"10", "9"})          // sorted as text
                                    << QStringList({"100", "30", "30"});  // once per roster
    }
    void itemsEightAndNine()
    {
        QFETCH(QStringList, statements);
        for (const QString& statement : statements)
            run(statement);
        // A snapshot of the working tables, compared at the end to show that both listings only
        // read.
        const QStringList before = StoredTables(m_data->module(), TableSchema::workingTables());
        QVERIFY(list()->isHidden());

        click("Label10");
        QVERIFY(list()->isVisible());
        QTEST(ItemsOf(list()), "eight");
        // Cyan marks the list of item 8; item 9 uses the tooltip background colour instead.
        QCOMPARE(list()->palette().color(QPalette::Base), QColor(Qt::cyan));

        click("Label11");
        QVERIFY(list()->isVisible());
        QTEST(ItemsOf(list()), "nine");
        QCOMPARE(list()->palette().color(QPalette::Base), QToolTip::palette().color(QPalette::ToolTipBase));

        QCOMPARE(StoredTables(m_data->module(), TableSchema::workingTables()), before);
        QVERIFY(m_dialogs->errors().isEmpty());
    }

    // The list's buttons come and go with it; the printout and the spreadsheet name the soldiers.
    void listPrintedAndExported()
    {
        // Soldiers 9 and 10 lose their only roster, so item 8 lists exactly these two.
        run("DELETE FROM Sv3 WHERE Num IN ('9', '10')");
        MaintenancePage* page = m_window->Manutencao;
        QVERIFY(page->BImprimirLista->isHidden());
        click("Label10");
        QVERIFY(page->BImprimirLista->isVisible());
        QVERIFY(page->BExportarLista->isVisible());

        RecordingPrinter printer;
        QString printedTitle;
        // The hook receives the title and a drawing callback; calling the callback on the
        // recording printer captures every text drawn.
        SetPrintHook([&](const QString& title, const Drawing& draw) {
            printedTitle = title;
            draw(printer);
        });
        QTest::mouseClick(page->BImprimirLista, Qt::LeftButton);
        QCOMPARE(printedTitle, QStringLiteral("Militares cadastrados no sistema que não estão em nenhuma escala"));
        QStringList texts;
        for (const RecordingPrinter::Call& call : printer.texts())
            texts << call.text;
        // Three texts are expected: the title, then one line per listed soldier.
        QCOMPARE(texts.size(), 3);
        QCOMPARE(texts.first(), printedTitle);
        // The number is padded to six characters, "10" plus four spaces and "9" plus five, so
        // mid(6) starts at the rank and name.
        QVERIFY2(texts.at(1).startsWith(QStringLiteral("10    ")) && texts.at(2).startsWith(QStringLiteral("9     ")),
                 qPrintable(texts.join(QLatin1Char('|'))));
        QVERIFY2(!texts.at(1).mid(6).trimmed().isEmpty(), "a registered soldier is printed with his rank and name");

        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("lista.csv"));
        // The save prompt is answered with a path inside the temporary folder, which is removed
        // when the test ends.
        m_dialogs->fileAnswers.enqueue(file);
        QTest::mouseClick(page->BExportarLista, Qt::LeftButton);
        const QList<QByteArray> lines = BytesOf(file).split('\n');
        // The file starts with a UTF-8 byte order mark, uses semicolons and ends each line with
        // CRLF, so splitting at '\n' leaves '\r' on every line.
        QCOMPARE(lines.first(), QByteArray("\xEF\xBB\xBFNº;Posto/Graduação;Nome\r"));
        QCOMPARE(lines.size(), 4);   // two soldiers and the end of the last line
        QVERIFY2(lines.at(1).startsWith("10;") && lines.at(2).startsWith("9;"), lines.at(1).constData());
        QVERIFY(m_dialogs->errors().isEmpty());

        // An item that hides the list hides its buttons.
        m_dialogs->questionAnswers.enqueue(false);
        // Item 11's question is answered No in advance; the list and its buttons still hide.
        click("Label3");
        QVERIFY(list()->isHidden());
        QVERIFY(page->BImprimirLista->isHidden());
        QVERIFY(page->BExportarLista->isHidden());
    }

    void itemElevenAsksThenWritesAndFillsTheBoard()
    {
        // The list is shown first so the test can see item 11 hide it.
        click("Label10");
        const QStringList before = StoredTables(m_data->module(), TableSchema::workingTables());

        // No: nothing written; the list is hidden all the same.
        m_dialogs->questionAnswers.enqueue(false);
        click("Label3");
        QCOMPARE(m_dialogs->shown, QStringList{QStringLiteral("question: ") + Question});
        QVERIFY(list()->isHidden());
        QCOMPARE(StoredTables(m_data->module(), TableSchema::workingTables()), before);
        // On No the board stays empty: row 1 has no number cell.
        QCOMPARE(m_window->QuadroEscalas().SGQuadroEscalas->item(1, 0), nullptr);

        // Yes, with 5 away today: Adj Of has 2 per place, Of Dia and Cb Gda 3; Adj Of chooses first.
        m_dialogs->questionAnswers.enqueue(true);
        click("Label3");
        // The question, then what was written: the services in their new order, with their ratios.
        QCOMPARE(m_dialogs->shown.size(), 3);
        // Three entries: the earlier No, this question, then the message.
        QCOMPARE(m_dialogs->shown.at(1), QStringLiteral("question: ") + Question);
        const QStringList order = m_dialogs->shown.last().split(QLatin1Char('\n'));
        // The ratio is soldiers available divided by soldiers per day, and the lowest ratio comes
        // first. Adj Of has 3 soldiers minus soldier 5 away, so 2/1 = 2,00; Of Dia has 3/1 = 3,00.
        // The comma is the decimal mark.
        QCOMPARE(order.mid(0, 4), QStringList({"message: Prioridades gravadas. Nova ordem dos serviços:", "",
                                               "1. Adj Of (2): razão 2,00 - 2 disponíveis, 1 por dia",
                                               "2. Of Dia (1): razão 3,00 - 3 disponíveis, 1 por dia"}));
        QVERIFY2(order.value(4).startsWith(QStringLiteral("3. Cb Gda (3): razão ")), qPrintable(order.value(4)));
        QStringList stored;
        QSqlQuery q = m_data->module().openTable(Alias::Ravelha, QStringLiteral("Sv"), 30);
        while (q.next())
            stored << q.value(QStringLiteral("CodSv")).toString() + "=" + q.value(QStringLiteral("Prio")).toString();
        // Read as CodSv=Prio: service 2 (Adj Of) now has priority 1 and service 1 (Of Dia)
        // priority 2.
        QCOMPARE(stored, QStringList({"1=2", "2=1", "3=3"}));
        // The board holds every soldier, in numeric order.
        const QTableWidget* grid = m_window->QuadroEscalas().SGQuadroEscalas;
        QStringList nums;
        // Row 0 holds headers; the loop stops at the first row without a number cell.
        for (int r = 1; r < grid->rowCount() && grid->item(r, 0); ++r)
            nums << grid->item(r, 0)->text();
        QCOMPARE(nums, QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}));
        // Row 5 belongs to soldier 5, the one away today.
        QCOMPARE(grid->item(5, 2)->text(), QStringLiteral("S"));
        QVERIFY(m_dialogs->errors().isEmpty());
    }
};

// The .moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestMaintenanceLists)
#include "TestMaintenanceLists.moc"
