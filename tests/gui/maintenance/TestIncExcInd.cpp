// "Inclusão/Exclusão de um Militar " on the small fixture: Of Dia 1 to 3, Adj Of 4 to 6, Cb Gda 7
// to 12; the history lists every one of them. The service chooser is driven through the modal hook.
#include "FixtureFolder.h"
#include "ScriptedDialogs.h"
#include "StoredTables.h"
#include "common/ClickableLabel.h"
#include "common/ModalWindows.h"
#include "common/SharedWindows.h"
#include "data/Clock.h"
#include "data/DataFiles.h"
#include "data/UGlobal.h"
#include "maintenance/IndividualInclusion.h"
#include "maintenance/MaintenancePage.h"
#include "maintenance/UIncExcInd.h"
#include "manual/UEscolherSv.h"
#include "startup/UPrincipal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <functional>
#include <memory>

class TestIncExcInd : public QObject {
    Q_OBJECT

    std::unique_ptr<FixtureFolder> m_data;
    // Records each box the window raises in shown, as "question: " or "message: " followed by its
    // text, and answers questions from questionAnswers in the order they were queued; it is
    // rebuilt in init, so no queued answer passes from one test to the next.
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    // The window under test, built and shown in init after the modal hook is installed, and
    // destroyed in cleanup before the shared windows.
    std::unique_ptr<TFIncExcInd> m_window;
    // When empty, the hook presses Button6 with the boxes exactly as the chooser opened them, so
    // choose then only records his current services.
    std::function<void(TFEscolherSv&)> m_inChooser;   // acts on the chooser before "Pronto"
    // Codes of the boxes ticked when the chooser opened, read before m_inChooser runs; soldier 7
    // in Sv3 and Sv30 gives {3, 30}, and a number outside Basico gives an empty list.
    QList<int> m_tickedAtOpen;
    // Whether Memo1 was visible while the chooser was open; it is read inside the hook because by
    // the time choose returns the note is hidden again.
    bool m_noteWhileChoosing = false;

    // Sets up fixture rows with raw SQL on the Ravelha database; a failing statement fails the
    // test with the statement as its text, but QVERIFY2 returns only from this helper, so the
    // calling test goes on to its next line.
    void run(const QString& statement)
    {
        QSqlQuery q(TDMGeral::instance().database(Alias::Ravelha));
        QVERIFY2(q.exec(statement), qPrintable(statement));
    }
    // Rows of one table as text with '|' between fields, such as "7|3|2" for Num, Pt and Vm; the
    // expected lists below put "10" before "7", so the rows compare in text order.
    QStringList rows(const QString& table) { return StoredRows(m_data->module(), table); }
    // Snapshot of every table a choice, an inclusion or an exclusion could write; equal snapshots
    // before and after a step prove that it stored nothing.
    QStringList everything() { return StoredTables(m_data->module(), {"Basico", "Hist", "Sv1", "Sv2", "Sv3", "Sv30"}); }
    // Returns his Basico row by an exact match on the first field, or an empty string when no row
    // has that number, which is how a deletion is checked.
    QString soldierRow(const QString& num)
    {
        for (const QString& row : rows("Basico"))
            if (row.section('|', 0, 0) == num)
                return row;
        return QString();
    }
    void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Types the number and presses Escolher; the chooser it opens is modal, so the hook below runs
    // and closes it before this returns.
    void choose(const QString& num)
    {
        m_window->Edit1->setText(num);
        click(m_window->BEscolher);
    }

private slots:
    // Each test gets a fresh copy of the fixture and a fixed today of 03/03/2004, so checks on
    // days "from today on" do not depend on the real date.
    void init()
    {
        m_data = std::make_unique<FixtureFolder>();
        m_dialogs = std::make_unique<ScriptedDialogs>();
        Clock::setToday(QDate(2004, 3, 3));
        m_inChooser = {};
        m_tickedAtOpen.clear();
        m_noteWhileChoosing = false;
        // Every modal dialog passes through this hook. Any dialog other than the chooser gets its
        // result back untouched. For the chooser, the hook records the ticks and the note's
        // visibility, lets m_inChooser alter the boxes if it is set, then closes the chooser with
        // a click on Button6.
        SetModalHook([this](QDialog& window) {
            auto* chooser = qobject_cast<TFEscolherSv*>(&window);
            if (!chooser)
                return window.result();
            m_tickedAtOpen.clear();
            // Boxes are indexed by service code from 1 to 30, so CheckBox[3] stands for Sv3 and
            // CheckBox[30] for Sv30.
            for (int n = 1; n <= 30; ++n)
                if (chooser->CheckBox[n]->isChecked())
                    m_tickedAtOpen << n;
            m_noteWhileChoosing = m_window->Memo1->isVisible();
            if (m_inChooser)
                m_inChooser(*chooser);
            QTest::mouseClick(chooser->Button6, Qt::LeftButton);
            return chooser->result();
        });
        // Shown so that isVisible on Memo1 can become true; a child of a hidden window never
        // reports visible.
        m_window = std::make_unique<TFIncExcInd>();
        m_window->show();
    }
    // The hook is cleared first so that no window closed below runs the chooser script; the
    // dialogs and the fixture folder go last, after every window that could raise a box or read
    // the data is gone.
    void cleanup()
    {
        SetModalHook({});
        m_window.reset();
        DeleteSharedWindows();
        Clock::setToday(QDate());
        m_dialogs.reset();
        m_data.reset();
    }

    // Checks the captions, manual section "007", Gravar disabled and the note hidden at start, and
    // the rank combo filled from DataFiles with nothing selected.
    void theWindowAsTheKeeperSeesIt()
    {
        TFIncExcInd& w = *m_window;
        QCOMPARE(w.windowTitle(), QStringLiteral("Inclusão/Exclusão de um Militar "));
        QCOMPARE(w.manualSection(), QStringLiteral("007"));
        QCOMPARE((QStringList{w.Label1->text(), w.Label2->text(), w.Label3->text()}),
                 (QStringList{"Numero", "Pst/Grd", "Nome"}));
        QCOMPARE(w.Panel1->title(), QStringLiteral("Inclusão/Exclusão no Sistema"));
        QCOMPARE(w.Panel2->title(), QStringLiteral("Inclusão/Exclusão em Serviços"));
        QCOMPARE((QStringList{w.BIncluir->text(), w.BExcluir->text(), w.BEscolher->text(), w.BGravar->text(),
                              w.Button4->text()}),
                 (QStringList{"Incluir ", "Excluir", "Escolher", "Gravar", "Sair"}));
        QVERIFY(!w.BGravar->isEnabled());
        QVERIFY(!w.Memo1->isVisible());
        // Compared line by line, so the leading spaces, the double spaces and the words split at
        // line ends are all part of the expected text.
        QCOMPARE(w.Memo1->toPlainText().split('\n'),
                 (QStringList{" Inicialmente estarão marcados os ", "Serviços  aos quais  o militar con -",
                              "corre atualmente .", "  Ao final,  deixe   marcados   os ",
                              "Serviços aos quais  o militar  con-", "tinuará a concorrer. "}));
        QStringList ranks;
        for (int i = 0; i < w.ComboBox1->count(); ++i)
            ranks << w.ComboBox1->itemText(i);
        // Guards the next comparison, which would also pass if both the combo and the rank list
        // were empty.
        QVERIFY(!ranks.isEmpty());
        QCOMPARE(ranks, DataFiles::ReadRankList());
        QCOMPARE(w.ComboBox1->currentText(), QString());
        QCOMPARE(w.ComboBox1->maxVisibleItems(), 30);
    }

    void openedFromTheMaintenanceTab()
    {
        // Drops the window made in init so that only the one opened from the tab exists.
        m_window.reset();
        TFPrincipal main;
        main.show();
        main.PageControl1->setCurrentWidget(main.Manutencao);
        // Shown first, so the last check proves that opening the window hid the list.
        main.Manutencao->ListBox1->show();
        QString title;
        // For this test only, the hook records the title and closes the window at once instead of
        // running the chooser script.
        SetModalHook([&](QDialog& window) {
            title = window.windowTitle();
            window.close();
            return window.result();
        });
        QTest::mouseClick(main.Manutencao->item(QStringLiteral("Label1")), Qt::LeftButton);
        QCOMPARE(title, QStringLiteral("Inclusão/Exclusão de um Militar "));
        QVERIFY(!main.Manutencao->ListBox1->isVisible());
    }

    void chooseShowsHisServicesAndSaveAppliesThemToEachNumber()
    {
        // Service 30 runs through all of 2004, so at the fixed today soldier 7 belongs to both Sv3
        // and Sv30 when the chooser opens.
        run("INSERT INTO Sv (CodSv, Descr, Ini, Fim, Quant, Prio) VALUES (30, 'Ronda', '2004-01-01', '2004-12-31', 1, 4)");
        run("INSERT INTO Sv30 (Num, Pt, Vm) VALUES ('7', 2, 2)");
        // Different Pt and Vm values for 1, 2 and 3 show what a newcomer to Sv1 gets: 7 is stored
        // as 7|3|2, where Pt 3 is the lowest of 3, 5 and 7 and Vm 2 the lowest of 4, 2 and 6, each
        // column taken on its own.
        run("UPDATE Sv1 SET Pt = 3, Vm = 4 WHERE Num = '1'");
        run("UPDATE Sv1 SET Pt = 5, Vm = 2 WHERE Num = '2'");
        run("UPDATE Sv1 SET Pt = 7, Vm = 6 WHERE Num = '3'");
        run("UPDATE Sv3 SET Pt = 4, Vm = 5 WHERE Num = '7'");

        // 7 stays in Cb Gda, joins Of Dia, leaves Ronda.
        m_inChooser = [](TFEscolherSv& chooser) {
            chooser.CheckBox[30]->setChecked(false);
            chooser.CheckBox[1]->setChecked(true);
        };
        const QStringList before = everything();
        choose("7");
        QCOMPARE(everything(), before);   // choosing writes nothing
        QCOMPARE(m_tickedAtOpen, (QList<int>{3, 30}));
        // The note shows only while the chooser is open; afterwards Gravar is enabled and the
        // choice stays pending until it is saved or dropped.
        QVERIFY(m_noteWhileChoosing);
        QVERIFY(!m_window->Memo1->isVisible());
        QVERIFY(m_window->BGravar->isEnabled());
        QVERIFY(m_window->choicePending());

        // Saving applies the ticks: 7 keeps his Sv3 row 7|4|5 unchanged, gets a new Sv1 row, and
        // loses his Sv30 row; Edit1 is emptied but the choice itself is kept.
        click(m_window->BGravar);
        QVERIFY(!m_window->choicePending());
        QCOMPARE(m_window->Edit1->text(), QString());
        QCOMPARE(rows("Sv1"), (QStringList{"1|3|4", "2|5|2", "3|7|6", "7|3|2"}));
        QCOMPARE(rows("Sv3"), (QStringList{"10|0|1", "11|0|1", "12|0|1", "7|4|5", "8|1|0", "9|0|1"}));
        QCOMPARE(rows("Sv30"), QStringList());

        // "Gravar" for the next number, without choosing again, gives him the same services.
        m_window->Edit1->setText("8");
        // 8 is already in Sv3, so only Sv1 changes; he gets the same 3|2 because 7, added at 3|2,
        // leaves the lowest values where they were.
        click(m_window->BGravar);
        QCOMPARE(rows("Sv1"), (QStringList{"1|3|4", "2|5|2", "3|7|6", "7|3|2", "8|3|2"}));
        QCOMPARE(rows("Sv3"), (QStringList{"10|0|1", "11|0|1", "12|0|1", "7|4|5", "8|1|0", "9|0|1"}));
        // Neither save raised any box, not even a confirmation.
        QCOMPARE(m_dialogs->shown, QStringList());
    }

    // Changing Edit1 while a choice is pending warns once and drops the choice; closing with a
    // choice pending still closes, with its own message; neither stores anything.
    void aChoiceLeftUnsavedIsPointedOut()
    {
        const QStringList before = everything();
        m_inChooser = [](TFEscolherSv& chooser) { chooser.CheckBox[1]->setChecked(true); };
        choose("7");
        m_window->Edit1->setText("8");
        // The warning comes from the text change itself, with no click and no change of focus.
        QCOMPARE(m_dialogs->messages(), QStringList{"Você não gravou o registro anterior"});
        QVERIFY(!m_window->choicePending());
        m_window->Edit1->setText("9");   // once only
        QCOMPARE(m_dialogs->messages().size(), 1);

        // Chooses again so that a choice is pending when Sair is pressed.
        choose("7");
        click(m_window->Button4);
        QVERIFY(!m_window->isVisible());
        QCOMPARE(m_dialogs->messages().last(), QStringLiteral("Você escolheu Serviço mas não gravou o registro"));
        QCOMPARE(everything(), before);
    }

    // An unregistered number still opens the chooser, with nothing ticked; only Gravar refuses it,
    // showing SoldierNotRegistered, disabling itself and dropping the choice.
    void saveForAnUnregisteredNumberDisablesGravar()
    {
        const QStringList before = everything();
        choose("99");
        QCOMPARE(m_tickedAtOpen, QList<int>());
        click(m_window->BGravar);
        QCOMPARE(m_dialogs->messages(), QStringList{SoldierNotRegistered});
        QVERIFY(!m_window->BGravar->isEnabled());
        QVERIFY(!m_window->choicePending());
        QCOMPARE(everything(), before);
    }

    void includeShowsTheRegisteredNameOrAddsTheSoldier()
    {
        TFIncExcInd& w = *m_window;
        w.Edit1->setText("3");
        w.ComboBox1->setEditText("Cb");
        w.Edit2->setText("Outro");
        // 3 is in both Basico and Hist, so the history question comes first; Yes lets the check go
        // on to find him registered, and Edit2 then shows his stored name instead of the typed
        // one.
        m_dialogs->questionAnswers << true;   // 3 is in the history too
        click(w.BIncluir);
        QCOMPARE(m_dialogs->shown, (QStringList{"question: " + StillInHistoryQuestion, "message: " + NumberAlreadyRegistered}));
        QCOMPARE(w.Edit2->text(), QStringLiteral("Cardoso"));

        m_dialogs->shown.clear();
        w.Edit1->setText("50");
        w.ComboBox1->setCurrentIndex(w.ComboBox1->findText("Sd"));
        w.Edit2->setText("Novo");
        // 50 is in neither table, so he is added with no question; his row "50|Novo|Sd||||" keeps
        // the typed name and rank and leaves the last four fields empty, and then Edit1 keeps 50
        // while the name and rank are emptied.
        click(w.BIncluir);
        QCOMPARE(m_dialogs->shown, QStringList());
        QCOMPARE(soldierRow("50"), QStringLiteral("50|Novo|Sd||||"));
        QCOMPARE(w.Edit1->text(), QStringLiteral("50"));
        QCOMPARE(w.Edit2->text(), QString());
        QCOMPARE(w.ComboBox1->currentText(), QString());

        // The history question answered No changes nothing.
        run("DELETE FROM Basico WHERE Num = '12'");
        const QStringList before = everything();
        w.Edit1->setText("12");
        w.ComboBox1->setEditText("Cb");
        w.Edit2->setText("Novo");
        m_dialogs->questionAnswers << false;
        click(w.BIncluir);
        QCOMPARE(m_dialogs->shown, QStringList{"question: " + StillInHistoryQuestion});
        QCOMPARE(everything(), before);
    }

    // Rostered on a day from today on: asked first, naming the day and the service; then the loss of
    // his counts. No to either changes nothing and keeps his number in the box.
    void excludeAsksBeforeLosingDutiesAndCounts_data()
    {
        QTest::addColumn<QList<bool>>("answers");
        QTest::newRow("No to the duties") << QList<bool>{false};
        QTest::newRow("No to the counts") << QList<bool>{true, false};
    }
    void excludeAsksBeforeLosingDutiesAndCounts()
    {
        QFETCH(QList<bool>, answers);
        TFIncExcInd& w = *m_window;
        // The Hist row lists its soldiers in one text field separated by spaces; 8 is found in '7
        // 8' on 04/03/04, the day after the fixed today.
        run("INSERT INTO Hist (Dia, CodSv, Descr, Num, PtVm) VALUES ('2004-03-04', 3, 'Cb Gda', '7 8', 'Pt')");
        const QStringList before = everything();
        w.Edit1->setText("8");
        for (bool answer : answers)
            m_dialogs->questionAnswers << answer;
        click(w.BExcluir);
        // One box per queued answer: a No ends the sequence, so the counts question never follows
        // a No.
        QCOMPARE(m_dialogs->shown.size(), answers.size());
        QCOMPARE(m_dialogs->shown.first(),
                 QStringLiteral("question: O militar 8 (Cb Henriques) já está escalado nestes dias:\n\n"
                                "04/03/04  Serviço 3 (Cb Gda)\n\nExcluído, ele continua nesses serviços. Para tirá-lo "
                                "deles antes, use a aba \"Trocas Sv\".\n\nExcluir o militar assim mesmo?"));
        // He is asked about his counts only after answering Yes about the duties.
        if (answers.size() == 2)
            QVERIFY(m_dialogs->shown.last().startsWith("question: Excluir o militar 8 (Cb Henriques) do Sistema?"));
        QCOMPARE(everything(), before);
        // After the refusal the box still holds 8, ready for another try.
        QCOMPARE(w.Edit1->text(), QStringLiteral("8"));
    }

    void excludeEmptiesTheBoxes()
    {
        TFIncExcInd& w = *m_window;
        w.Edit1->setText("8");
        w.Edit2->setText("Henriques");
        // 8 has no duty from today on in the fixture, so one Yes answers the only question, the
        // one about his counts.
        m_dialogs->questionAnswers << true;
        click(w.BExcluir);
        // The question lists each of his services with the counts from his row, here 8|1|0 in Sv3,
        // and how many soldiers the service keeps: the six of Cb Gda, 7 to 12, less him.
        QCOMPARE(m_dialogs->shown,
                 QStringList{"question: Excluir o militar 8 (Cb Henriques) do Sistema?\n\nEle sai destas escalas, e as "
                             "suas contagens se perdem para sempre:\n\nServiço 3 (Cb Gda): Pt 1, Vm 0; a escala fica "
                             "com 5 militares"});
        m_dialogs->shown.clear();
        QCOMPARE(soldierRow("8"), QString());
        // Only his row leaves Sv3; the others keep their counts.
        QCOMPARE(rows("Sv3"), (QStringList{"10|0|1", "11|0|1", "12|0|1", "7|1|0", "9|0|1"}));
        QCOMPARE((QStringList{w.Edit1->text(), w.ComboBox1->currentText(), w.Edit2->text()}), (QStringList{"", "", ""}));

        const QStringList before = everything();
        // An unknown number shows NumberNotFound and empties both boxes, storing nothing.
        w.Edit1->setText("99");
        w.Edit2->setText("Alguém");
        click(w.BExcluir);
        QCOMPARE(m_dialogs->messages(), QStringList{NumberNotFound});
        QCOMPARE((QStringList{w.Edit1->text(), w.Edit2->text()}), (QStringList{"", ""}));
        QCOMPARE(everything(), before);
    }

    void leavingIncluirEmptiesTheName()
    {
        TFIncExcInd& w = *m_window;
        // Focus only moves within an active window, so the test waits for activation before it
        // moves the focus.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.BIncluir->setFocus(Qt::TabFocusReason);
        QVERIFY(w.BIncluir->hasFocus());
        w.Edit2->setText("Cardoso");
        // Focus leaving BIncluir for Edit1 empties the name box.
        w.Edit1->setFocus(Qt::TabFocusReason);
        QCOMPARE(w.Edit2->text(), QString());
    }
};

// Creates the application and runs each private slot in order, with init before and cleanup after
// each test function.
QTEST_MAIN(TestIncExcInd)
#include "TestIncExcInd.moc"
