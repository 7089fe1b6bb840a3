// The tab "Escalar Manual" walked as the keeper walks it, on the initial data set (rostered up to
// 01/03/04; four services: Of Dia, Adj Of, Cb Gda and Sd Gda, the last two of three soldiers).
#include "FixtureFolder.h"
#include "ListItems.h"
#include "ScriptedDialogs.h"
#include "common/ModalWindows.h"
#include "common/PrintJob.h"
#include "common/SharedWindows.h"
#include "data/DataFiles.h"
#include "data/UGlobal.h"
#include "manual/ManualRosterPage.h"
#include "manual/ManualDraft.h"
#include "manual/ManualGridView.h"
#include "manual/ManualRosterTab.h"
#include "manual/UFaltasExcessos.h"
#include "printing/RecordingPrinter.h"
#include "rostering/AutoRosterPage.h"
#include "startup/UPrincipal.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>
#include <memory>

namespace {

// What "Verificar" finds in the grid of "Carregar": the lines of "Mensagens", then the boxes.
const QStringList CarregarLines = {
    "6  não concorre à escala de Adj Of",
    "22 não terá folga de 48 Hs no dia 04/03/04",
    "3831  não concorre à escala de Sd Gda",
};
// These reach the test as the lines of the single TFFaltasExcessos window that the modal hook
// reads, never as message boxes.
const QStringList CarregarBoxes = {
    " Dia: 02/03/04 Falta escalar militar no Serviço de Sd Gda",
    " Dia: 03/03/04 Falta escalar militar no Serviço de Sd Gda",
};

// Text of one cell, or an empty string where the grid has no item, so a cell never filled and a
// cell emptied compare the same.
QString cell(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

// The controls of the tab the keeper sees, by caption or name.
QStringList visibleControls(QWidget* page)
{
    // Collects the button captions and the names of five other widgets, each only if it would show
    // with the page; isVisibleTo(page) gives the same answer whether or not the page is the
    // current tab, and the sort removes any dependence on the order findChildren returns.
    QStringList shown;
    for (QPushButton* button : page->findChildren<QPushButton*>())
        if (button->isVisibleTo(page))
            shown << button->text();
    for (const char* name : {"Edit7", "Label57", "ScrollBox1", "ListBox4", "Label55"})
        if (page->findChild<QWidget*>(QLatin1String(name))->isVisibleTo(page))
            shown << QLatin1String(name);
    shown.sort();
    return shown;
}

// Hist rows whose Dia text starts with prefix, as Dia|CodSv|Num|PtVm, in the order selectAllHist
// returns them; "2004-03-0" takes every day from 01 to 09 March.
QStringList storedHistoryFrom(TDMGeral& module, const QString& prefix)
{
    QStringList rows;
    QSqlQuery q = module.selectAllHist();
    while (q.next())
        if (q.value("Dia").toString().startsWith(prefix))
            rows << q.value("Dia").toString() + "|" + q.value("CodSv").toString() + "|" + q.value("Num").toString()
                    + "|" + q.value("PtVm").toString();
    return rows;
}

}

class TestManualRosterTab : public QObject {
    Q_OBJECT

    std::unique_ptr<FixtureFolder> m_data;
    // Records each box shown and answers the queued questions in order.
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<TFPrincipal> m_window;
    QList<QStringList> m_countWindows;   // the lines of each window of count problems shown

    // A new main window on the same data folder, as when the program is started again.
    void reopen()
    {
        // The old window and the shared windows go first, so the new window can only take the grid
        // from the draft file, not from memory.
        m_window.reset();
        DeleteSharedWindows();
        m_window = std::make_unique<TFPrincipal>();
        m_window->show();
        m_window->PageControl1->setCurrentWidget(&page());
        // Delivers pending events before the test reads the page.
        QCoreApplication::processEvents();
    }
    // Path of the draft file in the fixture folder; as the tests check, it exists while a grid is
    // being filled and is removed on commit or when the grid is cleared.
    QString draftFile() { return m_data->file(ManualDraftFile::name()); }
    // The cell is made current before the text is set, because the edit box writes into whatever
    // cell is current; in the other order the text would land in the cell chosen before.
    void typeInto(int row, int column, const QString& text)
    {
        grid()->setCurrentCell(row, column);
        page().Edit7->setText(text);
    }

    ManualRosterPage& page() { return *m_window->EscalarManual; }
    QTableWidget* grid() { return page().SGGradeSv; }

    // Clicks Edit6 first, as the keeper does; on a grid holding soldiers that click asks to clear
    // it, but every call here comes with nothing typed, so nothing is asked. Then sets the last
    // day and presses Button10.
    void prepare(const QString& end)
    {
        QTest::mouseClick(page().Edit6, Qt::LeftButton);
        page().Edit6->setText(end);
        QTest::mouseClick(page().Button10, Qt::LeftButton);
    }

private slots:
    void init()
    {
        // The initial data set, rostered up to 01/03/04.
        m_data = std::make_unique<FixtureFolder>(QStringLiteral("inicial"));
        m_dialogs = std::make_unique<ScriptedDialogs>();
        m_countWindows.clear();
        // Each count window has its list read into m_countWindows and is closed with BFechar;
        // every other dialog passes through with its result.
        SetModalHook([this](QDialog& window) {
            if (auto* counts = qobject_cast<TFFaltasExcessos*>(&window)) {
                m_countWindows << ItemsOf(counts->ListBox1);
                QTest::mouseClick(counts->BFechar, Qt::LeftButton);
            }
            return window.result();
        });
        m_window = std::make_unique<TFPrincipal>();
        m_window->show();
        m_window->PageControl1->setCurrentWidget(&page());
        QCoreApplication::processEvents();
    }
    void cleanup()
    {
        SetModalHook({});
        // The print hook is cleared too, because printChoicesPrintOnce installs one that captures
        // its locals.
        SetPrintHook({});
        m_window.reset();
        DeleteSharedWindows();
        m_dialogs.reset();
        m_data.reset();
    }

    // Walks the tab from the start: prepare the grid, load a sample, verify it, replace it with
    // the other sample, verify again, then commit.
    void carregarCorrigirEscalar()
    {
        // Label53 shows the last day rostered, 01/03/04 in this data set.
        QCOMPARE(page().Label53->text(), QStringLiteral("01/03/04"));
        QCOMPARE(visibleControls(&page()), QStringList({"Carregar", "Corrigir", "Preparar Grade"}));

        prepare(QStringLiteral("04/03/04"));
        QVERIFY(m_dialogs->shown.isEmpty());
        // One row of days and one row per service; prepared to 04/03, the day row holds 02, 03 and
        // 04/03 in columns 1 to 3 and nothing in column 4.
        QCOMPARE(grid()->rowCount(), 5);
        QCOMPARE(cell(grid(), 0, 1) + cell(grid(), 0, 2) + cell(grid(), 0, 3) + cell(grid(), 0, 4),
                 QStringLiteral("02/03/0403/03/0404/03/04"));
        for (int row = 1; row <= 4; ++row) {
            QCOMPARE(cell(grid(), row, 0), QStringList({"Of Dia", "Adj Of", "Cb Gda", "Sd Gda"}).at(row - 1));
            QCOMPARE(cell(grid(), row, 10), QString::number(row));   // the code, kept with the cells
        }
        // Columns 7 to 10, the code column among them, are kept but never shown.
        for (int column = 7; column <= 10; ++column)
            QVERIFY(grid()->isColumnHidden(column));
        QCOMPARE(visibleControls(&page()),
                 QStringList({"Carregar", "Corrigir", "Edit7", "Label57", "ScrollBox1", "Verificar"}));

        QTest::mouseClick(page().BCarregar, Qt::LeftButton);
        // The sample is stored exactly as written, spacing included, and compared as text.
        QCOMPARE(cell(grid(), 4, 1), QStringLiteral("36 3831"));
        QTest::mouseClick(page().Button11, Qt::LeftButton);
        QCOMPARE(ItemsOf(page().ListBox4), CarregarLines);
        // The count problems in one window, not a box each.
        QCOMPARE(m_dialogs->shown, QStringList());
        // The two count problems arrive together in one window.
        QCOMPARE(m_countWindows, QList<QStringList>{CarregarBoxes});
        // After Verificar, Desfazer and Escalar appear along with the messages list.
        QCOMPARE(visibleControls(&page()), QStringList({"Carregar", "Corrigir", "Desfazer", "Edit7", "Escalar",
                                                        "Label55", "Label57", "ListBox4", "ScrollBox1", "Verificar"}));

        // The grid holds only what "Carregar" wrote: "Corrigir" replaces it without a question.
        m_countWindows.clear();
        // Corrigir's sample verifies with no lines and no count window.
        QTest::mouseClick(page().BCorrigir, Qt::LeftButton);
        QTest::mouseClick(page().Button11, Qt::LeftButton);
        QCOMPARE(ItemsOf(page().ListBox4), QStringList());
        QCOMPARE(m_dialogs->shown, QStringList());
        QCOMPARE(m_countWindows, QList<QStringList>());
        QVERIFY(QFile::exists(draftFile()));

        // Escalar commits and shows no box of its own.
        QTest::mouseClick(page().Button12, Qt::LeftButton);
        QCOMPARE(m_dialogs->shown, QStringList());   // success says nothing of its own
        // The new last day shows alike in this tab, in the automatic tab and in the data files.
        QCOMPARE(page().Label53->text(), QStringLiteral("04/03/04"));
        QCOMPARE(m_window->EscalarAutomatico->LUltimaEscala->text(), QStringLiteral("04/03/04"));
        QCOMPARE(DataFiles::ReadLastRosteredDay(), QStringLiteral("04/03/04"));
        QVERIFY(page().Edit6->text().isEmpty());
        QCOMPARE(visibleControls(&page()),
                 QStringList({"Carregar", "Corrigir", "Edit7", "Label55", "Label57", "ListBox4", "Preparar Grade",
                              "ScrollBox1"}));
        // mid(4) skips the fixture's four rows of 01/03, one per service, leaving twelve: three
        // days times four services, each holding the numbers as they stood in the grid and marked
        // Pt.
        QCOMPARE(storedHistoryFrom(m_data->module(), QStringLiteral("2004-03-0")).mid(4),   // after 01/03
                 QStringList({"2004-03-02|1|1|Pt", "2004-03-02|2|13|Pt", "2004-03-02|3|21 22 23|Pt",
                              "2004-03-02|4|36 38 31|Pt", "2004-03-03|1|4|Pt", "2004-03-03|2|12|Pt",
                              "2004-03-03|3|24 25 26|Pt", "2004-03-03|4|39 30 32|Pt", "2004-03-04|1|5|Pt",
                              "2004-03-04|2|11|Pt", "2004-03-04|3|27 28 29|Pt", "2004-03-04|4|37 33 34|Pt"}));
        QCOMPARE(cell(grid(), 1, 1), QStringLiteral("1"));   // the grid keeps its contents until reset
        // Committed: nothing is kept, and a click in "Escalar até" asks nothing.
        QVERIFY(!QFile::exists(draftFile()));
        QTest::mouseClick(page().Edit6, Qt::LeftButton);
        QCOMPARE(m_dialogs->shown, QStringList());
    }

    // Clicking a cell copies its text into Edit7, and typing in Edit7 writes back into that cell,
    // but only for service cells.
    void cellEditorWritesTheCellClicked()
    {
        prepare(QStringLiteral("03/03/04"));
        // Set straight into the grid; the click at its centre then copies it into Edit7.
        grid()->item(2, 2)->setText(QStringLiteral("12"));
        const QRect rect = grid()->visualItemRect(grid()->item(2, 2));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, rect.center());
        QCOMPARE(page().Edit7->text(), QStringLiteral("12"));
        // Typed keys add to the box's text and the box writes its whole text back, so "12" becomes
        // "12 14".
        QTest::keyClicks(page().Edit7, QStringLiteral(" 14"));
        QCOMPARE(cell(grid(), 2, 2), QStringLiteral("12 14"));

        // The days and the names are not cells to fill.
        const QRect day = grid()->visualItemRect(grid()->item(0, 1));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, day.center());
        QCOMPARE(page().Edit7->text(), QStringLiteral("12 14"));   // a click there copies nothing
        // Even when made current by code, the day row does not take the box's text.
        grid()->setCurrentCell(0, 1);
        QCOMPARE(grid()->currentRow(), 0);
        page().Edit7->setText(QStringLiteral("99"));
        QCOMPARE(cell(grid(), 0, 1), QStringLiteral("02/03/04"));
    }

    void desfazerAndAClickInEscalarAteReset_data()
    {
        QTest::addColumn<bool>("byButton");
        QTest::newRow("Desfazer") << true;
        QTest::newRow("a click in Escalar até") << false;
    }
    // A grid holding soldiers can be cleared by Desfazer or by a click in Edit6; either way the
    // keeper is asked first, and No keeps everything.
    void desfazerAndAClickInEscalarAteReset()
    {
        QFETCH(bool, byButton);
        prepare(QStringLiteral("04/03/04"));
        QTest::mouseClick(page().BCarregar, Qt::LeftButton);
        QTest::mouseClick(page().Button11, Qt::LeftButton);
        // Snapshot of the controls and the grid, used to check that No leaves both as they were.
        const QStringList shown = visibleControls(&page());
        const ManualGrid filled = ReadGrid(grid());
        QVERIFY(QFile::exists(draftFile()));
        // A grid holding soldiers is cleared only when the keeper says so (default No).
        for (bool yes : {false, true}) {
            m_dialogs->shown.clear();
            m_dialogs->questionAnswers << yes;
            // Button14 in the Desfazer row, a click in Edit6 in the other; both raise
            // ClearGridQuestion.
            if (byButton)
                QTest::mouseClick(page().Button14, Qt::LeftButton);
            else
                QTest::mouseClick(page().Edit6, Qt::LeftButton);
            QCOMPARE(m_dialogs->shown, QStringList{"question: " + ClearGridQuestion});
            // The first pass answers No, and the controls, the grid and the draft file all stay.
            if (!yes) {
                QCOMPARE(visibleControls(&page()), shown);
                QCOMPARE(ReadGrid(grid()), filled);
                QVERIFY(QFile::exists(draftFile()));
            }
        }
        // After Yes the draft is gone, the messages list is empty, all 55 cells of the five rows
        // are empty and the last rostered day is unchanged; ScrollBox1 stays visible, unlike on a
        // fresh tab.
        QVERIFY(!QFile::exists(draftFile()));
        QCOMPARE(visibleControls(&page()), QStringList({"Carregar", "Corrigir", "Preparar Grade", "ScrollBox1"}));
        QCOMPARE(page().ListBox4->count(), 0);
        QCOMPARE(grid()->rowCount(), 5);
        for (int row = 0; row < 5; ++row)
            for (int column = 0; column <= 10; ++column)
                QCOMPARE(cell(grid(), row, column), QString());
        QCOMPARE(DataFiles::ReadLastRosteredDay(), QStringLiteral("01/03/04"));
    }

    // The grid being filled outlives the window: the program started again shows it as it was,
    // prepared, with the keeper's typing, and verifies and commits it.
    void theGridBeingFilledComesBackAfterTheWindowCloses()
    {
        prepare(QStringLiteral("03/03/04"));
        typeInto(1, 1, QStringLiteral("1"));
        typeInto(2, 1, QStringLiteral("13"));
        typeInto(3, 2, QStringLiteral("24 25 26"));
        const ManualGrid typed = ReadGrid(grid());
        // The draft keeps up with the typing: reopening right after three cells were typed brings
        // back the same grid, with the end date in Edit6.
        reopen();
        QCOMPARE(ReadGrid(grid()), typed);
        QCOMPARE(page().Edit6->text(), QStringLiteral("03/03/04"));
        QCOMPARE(visibleControls(&page()),
                 QStringList({"Carregar", "Corrigir", "Edit7", "Label57", "ScrollBox1", "Verificar"}));
        // What was typed is still the keeper's: "Carregar" asks before writing over it.
        m_dialogs->questionAnswers << false;
        // No keeps the typed grid as it was.
        QTest::mouseClick(page().BCarregar, Qt::LeftButton);
        QCOMPARE(m_dialogs->shown, QStringList{"question: " + SampleReplacesQuestion(SampleGrid::Carregar)});
        QCOMPARE(ReadGrid(grid()), typed);

        // The partly typed grid verifies and commits; afterwards the draft is gone and a reopened
        // tab starts fresh.
        QTest::mouseClick(page().Button11, Qt::LeftButton);
        QVERIFY(page().Button12->isVisibleTo(&page()));
        QTest::mouseClick(page().Button12, Qt::LeftButton);
        QCOMPARE(DataFiles::ReadLastRosteredDay(), QStringLiteral("03/03/04"));
        // The 13 typed in the Adj Of row on 02/03 is stored under CodSv 2.
        QVERIFY(storedHistoryFrom(m_data->module(), QStringLiteral("2004-03-02")).contains("2004-03-02|2|13|Pt"));
        QVERIFY(!QFile::exists(draftFile()));
        reopen();
        QCOMPARE(visibleControls(&page()), QStringList({"Carregar", "Corrigir", "Preparar Grade"}));
    }

    // "Carregar" and "Corrigir" ask only when they would write over what the keeper typed.
    void samplesAskBeforeReplacingTyping_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("asked");
        // Corrigir's sample writes 13 in Adj Of and 1 in Of Dia on 02/03 and leaves column 4,
        // 05/03, empty: typing 14 where it writes 13 asks, while typing its own 1, emptying a
        // cell, or typing in a cell it leaves does not.
        QTest::newRow("a cell the sample fills") << 2 << 1 << "14" << true;
        QTest::newRow("the sample's own text") << 1 << 1 << "1" << false;
        QTest::newRow("a cell the sample leaves") << 1 << 4 << "3" << false;
        QTest::newRow("a typed cell emptied") << 2 << 2 << "" << false;
    }
    // Prepared to 05/03, so the grid has a fourth day column that the sample does not fill.
    void samplesAskBeforeReplacingTyping()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(bool, asked);
        prepare(QStringLiteral("05/03/04"));
        typeInto(row, column, text);
        // Answers No first and checks that the typing stays, then answers Yes; when no question is
        // expected, one pass is enough.
        for (bool yes : {false, true}) {
            m_dialogs->shown.clear();
            if (asked)
                m_dialogs->questionAnswers << yes;
            QTest::mouseClick(page().BCorrigir, Qt::LeftButton);
            QCOMPARE(m_dialogs->shown, asked ? QStringList{"question: " + SampleReplacesQuestion(SampleGrid::Corrigir)}
                                             : QStringList());
            if (!asked || yes)
                break;
            QCOMPARE(cell(grid(), row, column), text);   // No: the typing stays
        }
        // Whatever the path, the sample ends up in the grid.
        QCOMPARE(cell(grid(), 2, 1), QStringLiteral("13"));
        // Column 4 lies outside the sample's three days, so only there does the typing survive.
        QCOMPARE(cell(grid(), 1, 4), column == 4 ? text : QString());
    }

    // The edit box under the grid shows the cell chosen, by a click or by the keys, so what is
    // typed in it never lands in the cell chosen before.
    void theEditBoxFollowsTheSelectedCell()
    {
        // The box follows the current cell whether it was moved by code, by the arrow keys or by
        // an edit in the grid.
        prepare(QStringLiteral("03/03/04"));
        grid()->item(1, 1)->setText(QStringLiteral("1"));
        grid()->item(1, 2)->setText(QStringLiteral("4"));
        grid()->setFocus();
        // The current cell is set by code and the box follows it; the Right key then moves it on
        // to column 2.
        grid()->setCurrentCell(1, 1);
        QCOMPARE(page().Edit7->text(), QStringLiteral("1"));
        QTest::keyClick(grid(), Qt::Key_Right);
        QCOMPARE(grid()->currentColumn(), 2);
        QCOMPARE(page().Edit7->text(), QStringLiteral("4"));
        // Typing in the box now changes only the newly chosen cell.
        QTest::keyClicks(page().Edit7, QStringLiteral(" 5"));
        QCOMPARE(cell(grid(), 1, 2), QStringLiteral("4 5"));
        QCOMPARE(cell(grid(), 1, 1), QStringLiteral("1"));
        // A cell changed in the grid itself shows in the box too.
        grid()->item(1, 2)->setText(QStringLiteral("6"));
        QCOMPARE(page().Edit7->text(), QStringLiteral("6"));
    }

    // Each refusal shows its reason and leaves the last rostered day and the history as they were.
    void refusalsAreShownAndWriteNothing()
    {
        // Preparation: one message, the grid as it was.
        prepare(QStringLiteral("08/03/04"));
        // 08/03/04 is refused with the last day allowed, and the tab stays as it was before
        // preparing.
        QCOMPARE(m_dialogs->messages(), QStringList{"Só é possível escalar até o dia 07/03/04"});
        QCOMPARE(visibleControls(&page()), QStringList({"Carregar", "Corrigir", "Preparar Grade"}));

        // A filled cell under a column without a day stops the commit.
        m_dialogs->shown.clear();
        prepare(QStringLiteral("03/03/04"));
        QTest::mouseClick(page().BCorrigir, Qt::LeftButton);   // fills a third day
        QTest::mouseClick(page().Button11, Qt::LeftButton);
        // Corrigir wrote 5 for Of Dia in column 3, but the grid goes only to 03/03, two day
        // columns, so the commit is refused with an error box.
        QTest::mouseClick(page().Button12, Qt::LeftButton);
        QCOMPARE(m_dialogs->errors(),
                 QStringList{"O Serviço de Of Dia tem \"5\" na coluna 3 da Grade de Serviços, que não tem dia: a grade "
                             "vai até o dia 03/03/04. Nada foi gravado.\n\nApague essa célula, ou prepare a grade até um "
                             "dia mais adiante."});
        // Nothing was stored: the last day is still 01/03, March holds only the fixture's four
        // rows, and Escalar stays for another try.
        QCOMPARE(DataFiles::ReadLastRosteredDay(), QStringLiteral("01/03/04"));
        QCOMPARE(storedHistoryFrom(m_data->module(), QStringLiteral("2004-03-0")).size(), 4);
        QVERIFY(page().Button12->isVisibleTo(&page()));
    }

    // A soldier twice in one cell is refused by "Verificar", which stays for the keeper to correct
    // the cell; "Escalar" is not offered until the grid verifies.
    void aSoldierTwiceInACellLeavesNothingToCommit()
    {
        // Carregar, then the third day's cells are emptied so that the only fault left is the
        // repeated soldier.
        prepare(QStringLiteral("03/03/04"));
        QTest::mouseClick(page().BCarregar, Qt::LeftButton);
        for (int row = 1; row <= 4; ++row)   // Carregar fills a third day the grid does not have
            grid()->item(row, 3)->setText(QString());
        // 24 appears twice in Cb Gda on 03/03.
        grid()->item(3, 2)->setText(QStringLiteral("24 25 24"));
        QTest::mouseClick(page().Button11, Qt::LeftButton);
        QCOMPARE(m_dialogs->messages().value(0),
                 QStringLiteral("Um militar não pode estar duas vezes no mesmo serviço do mesmo dia:\n\n"
                                "Serviço de Cb Gda, dia 03/03/04: 24 está mais de uma vez (\"24 25 24\").\n\n"
                                "Corrija a Grade de Serviços e clique em \"Verificar\" de novo; nada pode ser escalado "
                                "antes disso."));
        // Verificar stays and Escalar is withheld until a check passes.
        QVERIFY(page().Button11->isVisibleTo(&page()));
        QVERIFY(!page().Button12->isVisibleTo(&page()));

        grid()->item(3, 2)->setText(QStringLiteral("24 25 26"));
        QTest::mouseClick(page().Button11, Qt::LeftButton);
        QVERIFY(page().Button12->isVisibleTo(&page()));
    }

    // A service already in the history for a day of the grid makes Verificar refuse the grid.
    void aDayAlreadyRosteredOffersPreparingAgain()
    {
        prepare(QStringLiteral("03/03/04"));
        QTest::mouseClick(page().BCorrigir, Qt::LeftButton);
        QSqlQuery q(m_data->module().database(Alias::Ravelha));
        // A Hist row for Adj Of on 03/03 makes that day already rostered when Verificar runs.
        QVERIFY(q.exec("INSERT INTO Hist (Dia, CodSv, Descr, Num, PtVm) VALUES ('2004-03-03', 2, 'Adj Of', '14', 'Pt')"));
        QTest::mouseClick(page().Button11, Qt::LeftButton);
        QCOMPARE(m_dialogs->messages(), QStringList{"O Serviço de Adj Of já foi escalado no dia 03/03/04"});
        // Verificar, Escalar and Desfazer are gone, and preparing again is what remains.
        QCOMPARE(visibleControls(&page()), QStringList({"Carregar", "Corrigir", "Edit7", "Label55", "Label57",
                                                        "ListBox4", "Preparar Grade", "ScrollBox1"}));
    }

    // Ticking a print choice prints once; ticking it again prints nothing, and a new verification
    // unticks both.
    void printChoicesPrintOnce()
    {
        // What the print hook keeps of each printout: its title, the first font set, as name and
        // size, and every text drawn, in order.
        struct Printed {
            QString title;
            QString font;
            QStringList texts;
        };
        QList<Printed> printed;
        // The hook receives each printout's title and drawing; running the drawing on a
        // RecordingPrinter turns it into a list of calls.
        SetPrintHook([&](const QString& title, const Drawing& draw) {
            RecordingPrinter recorder;
            draw(recorder);
            Printed p{title, {}, {}};
            for (const RecordingPrinter::Call& call : recorder.calls()) {
                // Only the first font call is kept.
                if (call.kind == RecordingPrinter::Call::Font && p.font.isEmpty())
                    p.font = QStringLiteral("%1 %2").arg(call.text).arg(call.size);
                if (call.kind == RecordingPrinter::Call::Text)
                    p.texts << call.text;
            }
            printed << p;
        });
        prepare(QStringLiteral("02/03/04"));
        QTest::mouseClick(page().BCarregar, Qt::LeftButton);
        grid()->item(2, 1)->setText(QString());   // Adj Of without a soldier that day
        QTest::mouseClick(page().Button11, Qt::LeftButton);
        page().RadioButton5->click();
        page().RadioButton5->click();   // already ticked: no second printout
        // The grid prints one line per service with a soldier that day, so the emptied Adj Of gets
        // no line.
        QCOMPARE(printed.size(), 1);
        QCOMPARE(printed[0].title, QStringLiteral("Grade de Serviços"));
        QCOMPARE(printed[0].font, QStringLiteral("Arial 12"));
        QCOMPARE(printed[0].texts, QStringList({"", "          02/03/04", "     Of Dia     1", "     Cb Gda     21 22 23",
                                                "     Sd Gda     36 3831"}));
        // RadioButton6 prints the messages list, which holds one line when the grid goes only to
        // 02/03.
        page().RadioButton6->click();
        QCOMPARE(printed.size(), 2);
        QCOMPARE(printed[1].texts, QStringList({"                    Mensagens", " ",
                                                "3831  não concorre à escala de Sd Gda"}));

        // A new verification unticks the choices, so "Grade" prints again.
        QTest::mouseClick(page().Button11, Qt::LeftButton);
        // After the new Verificar both choices are unticked.
        QVERIFY(!page().RadioButton5->isChecked() && !page().RadioButton6->isChecked());
        page().RadioButton5->click();
        QCOMPARE(printed.size(), 3);
    }
};

// Creates the application and runs each private slot in order, with init before and cleanup after
// each test function.
QTEST_MAIN(TestManualRosterTab)
#include "TestManualRosterTab.moc"
