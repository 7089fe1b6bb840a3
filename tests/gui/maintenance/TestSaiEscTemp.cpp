// Items 3 and 4 of "Manutenção" through the main window, on the small fixture: Of Dia 1 to 3, Adj Of
// 4 to 6, Cb Gda 7 to 12; soldier 5 of Adj Of is away (real) from 01/03 to 05/03/04, soldier 2 is
// to be away (planned) from 08/03 to 12/03/04; today is 03/03/04.
#include "FixtureFolder.h"
#include "ScriptedDialogs.h"
#include "StoredTables.h"
#include "common/ClickableLabel.h"
#include "common/ModalWindows.h"
#include "common/SharedWindows.h"
#include "data/Clock.h"
#include "data/UGlobal.h"
#include "maintenance/Absences.h"
#include "maintenance/MaintenancePage.h"
#include "maintenance/USaiEscTemp.h"
#include "startup/UPrincipal.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QListWidget>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>
#include <functional>
#include <memory>

class TestSaiEscTemp : public QObject {
    Q_OBJECT

    std::unique_ptr<FixtureFolder> m_data;
    // Records each box shown, as "question: ", "message: " or "input: " followed by its text, and
    // supplies the queued answers: questionAnswers for questions and inputAnswers for the number
    // box.
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    // The main window; the absence window is reached only through its Manutencao page, with Label4
    // for entries and Label5 for a return.
    std::unique_ptr<TFPrincipal> m_window;

    // Sets up fixture rows with raw SQL; QVERIFY2 fails the test with the statement as its text,
    // but it returns only from this helper.
    void run(const QString& statement)
    {
        QSqlQuery q(TDMGeral::instance().database(Alias::Ravelha));
        QVERIFY2(q.exec(statement), qPrintable(statement));
    }
    // Basico rows as text; as the checks below read them, fields 3, 4 and 5 hold the kind letter,
    // R or P, and the start and end dates as yyyy-MM-dd.
    QStringList basico() { return StoredRows(m_data->module(), "Basico"); }
    // Snapshot of the tables a return could write, compared before and after a step to prove it
    // stored nothing.
    QStringList everything() { return StoredTables(m_data->module(), {"Basico", "Sv", "Sv1", "Sv2", "Sv3", "Hist"}); }

    // Opens item 3 and lets `act` work in the window; the window is left as `act` leaves it.
    void openItemThree(const std::function<void(TFSaiEscTemp&)>& act)
    {
        // Set inside the hook, so the test fails if the click did not open the absence window.
        bool opened = false;
        SetModalHook([&](QDialog& window) {
            // Only the absence window is handed to act, and every other dialog gets its result
            // back untouched; act runs while the window is modal, so every check inside it sees
            // the window open.
            if (auto* absences = qobject_cast<TFSaiEscTemp*>(&window)) {
                opened = true;
                act(*absences);
            }
            return window.result();
        });
        QTest::mouseClick(m_window->Manutencao->item(QStringLiteral("Label4")), Qt::LeftButton);
        QVERIFY(opened);
    }

    // Empties the three boxes first, since a refused entry keeps its text; then types each value
    // with key clicks so the boxes react as they would to the keeper, and presses Gravar Registro.
    static void enter(TFSaiEscTemp& w, const QString& num, const QString& start, const QString& end)
    {
        for (QLineEdit* box : {w.Edit1, w.Edit2, w.Edit3})
            box->clear();
        QTest::keyClicks(w.Edit1, num);
        QTest::keyClicks(w.Edit2, start);
        QTest::keyClicks(w.Edit3, end);
        QTest::mouseClick(w.Button1, Qt::LeftButton);
    }
    static QStringList boxes(TFSaiEscTemp& w) { return {w.Edit1->text(), w.Edit2->text(), w.Edit3->text()}; }

    // std::nullopt stands for cancelling the number box and an empty QString for confirming it
    // empty, as the data rows "cancel" and "empty" use them.
    void returnOf(const std::optional<QString>& answer)
    {
        m_dialogs->inputAnswers.enqueue(answer);
        QTest::mouseClick(m_window->Manutencao->item(QStringLiteral("Label5")), Qt::LeftButton);
    }

private slots:
    void init()
    {
        m_data = std::make_unique<FixtureFolder>();
        m_dialogs = std::make_unique<ScriptedDialogs>();
        Clock::setToday(QDate(2004, 3, 3));
        // The kind chosen outlives the window for the whole run, as the end of
        // entriesAreWrittenByFimEntradas shows; forgetting it here keeps one test's choice out of
        // the next.
        TFSaiEscTemp::ForgetKindChoice();
        m_window = std::make_unique<TFPrincipal>();
        m_window->show();
        // The Manutencao page is made current so that its items take clicks.
        m_window->PageControl1->setCurrentWidget(m_window->Manutencao);
    }
    void cleanup()
    {
        SetModalHook({});
        m_window.reset();
        DeleteSharedWindows();
        Clock::setToday(QDate());
        m_dialogs.reset();
        m_data.reset();
    }

    // Built directly, outside the modal hook; neither kind is ticked at first, which is what makes
    // the "no kind chosen" refusal reachable.
    void theWindowAsTheKeeperSeesIt()
    {
        TFSaiEscTemp window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Afastamento Temporário dos Serviços"));
        QCOMPARE(window.GroupBox1->title(), QStringLiteral("Afastamento"));
        QCOMPARE(window.RBPrev->text(), QStringLiteral("Previsto"));
        QCOMPARE(window.RBReal->text(), QStringLiteral("Real"));
        QCOMPARE(window.Button1->text(), QStringLiteral("Gravar Registro"));
        QCOMPARE(window.Button2->text(), QStringLiteral("Fim Entradas"));
        QCOMPARE(window.findChild<QLabel*>("Label1")->text(), QStringLiteral("Número"));
        QCOMPARE(window.findChild<QLabel*>("Label2")->text(), QStringLiteral("Data Início"));
        QCOMPARE(window.findChild<QLabel*>("Label3")->text(), QStringLiteral("Data Fim"));
        QCOMPARE(window.manualSection(), QStringLiteral("014"));
        QVERIFY(!window.RBPrev->isChecked());
        QVERIFY(!window.RBReal->isChecked());
    }

    // Over days he is rostered to already: asked (default No), naming the days and services; No
    // records nothing and keeps the boxes for another try; Yes records the entry.
    void anAbsenceOverRosteredDaysAsks()
    {
        const QStringList before = basico();
        openItemThree([&](TFSaiEscTemp& w) {
            QTest::mouseClick(w.RBReal, Qt::LeftButton);
            // The first answer, No, goes to the question raised by enter; the second, Yes, goes to
            // the same question raised by the second click.
            m_dialogs->questionAnswers << false << true;
            // Only days between 29/02 and 05/03 on which he is rostered are listed; here that is
            // one Sv3 duty on 29/02/04, a day before today.
            enter(w, "11", "29/02/04", "05/03/04");
            QCOMPARE(m_dialogs->shown,
                     QStringList{"question: O militar 11 (Cb Lemos) já está escalado nestes dias do afastamento de "
                                 "29/02/04 a 05/03/04:\n\n29/02/04  Serviço 3 (Cb Gda)\n\nO afastamento não o tira "
                                 "desses serviços. Para tirá-lo deles antes, use a aba \"Trocas Sv\".\n\nRegistrar o "
                                 "afastamento assim mesmo?"});
            QCOMPARE(boxes(w), (QStringList{"11", "29/02/04", "05/03/04"}));
            // After No nothing is held, so closing now would ask nothing.
            QVERIFY(!w.hasUnsavedEntries());
            // Pressed again with the boxes as they were: Yes records the entry and empties the
            // boxes.
            QTest::mouseClick(w.Button1, Qt::LeftButton);
            QCOMPARE(m_dialogs->shown.size(), 2);
            QCOMPARE(boxes(w), (QStringList{"", "", ""}));
            QTest::mouseClick(w.Button2, Qt::LeftButton);
        });
        // The regular expression takes only the row whose number is exactly 11; startsWith leaves
        // the fields after the end date unchecked.
        const QStringList eleven = basico().filter(QRegularExpression("^11\\|"));
        QCOMPARE(eleven.size(), 1);
        QVERIFY2(eleven.first().startsWith("11|Lemos|Cb|R|2004-02-29|2004-03-05"), qPrintable(eleven.first()));
    }

    void entriesAreWrittenByFimEntradas()
    {
        const QStringList before = basico();
        openItemThree([&](TFSaiEscTemp& w) {
            QTest::mouseClick(w.RBReal, Qt::LeftButton);
            // An accepted entry is held in the window, not stored, and the boxes are emptied.
            enter(w, "7", "10/03/04", "20/03/04");
            QCOMPARE(boxes(w), (QStringList{"", "", ""}));
            // The choice stays for the next entry; a later entry for the same soldier replaces his.
            enter(w, "8", "11/03/04", "12/03/04");
            QVERIFY(w.RBReal->isChecked());
            QTest::mouseClick(w.RBPrev, Qt::LeftButton);
            // A second entry for 7 replaces his first: his row ends with P and 15 to 25/03, not R
            // and 10 to 20/03.
            enter(w, "7", "15/03/04", "25/03/04");
            QCOMPARE(m_dialogs->shown, QStringList());
            QCOMPARE(basico(), before);   // nothing stored yet
            QTest::mouseClick(w.Button2, Qt::LeftButton);
            QVERIFY(!w.isVisible());
        });
        // Built from the rows as they were, changing fields 3 to 5 of 7 and 8 only, so a change to
        // any other row fails the comparison.
        QStringList wanted = before;
        for (QString& row : wanted) {
            QStringList f = row.split('|');
            if (f[0] == "7")
                f[3] = "P", f[4] = "2004-03-15", f[5] = "2004-03-25";
            else if (f[0] == "8")
                f[3] = "R", f[4] = "2004-03-11", f[5] = "2004-03-12";
            row = f.join('|');
        }
        QCOMPARE(basico(), wanted);
        QCOMPARE(m_dialogs->shown, QStringList());
        // Once the window closes, the maintenance list is hidden.
        QVERIFY(m_window->Manutencao->ListBox1->isHidden());

        // Opened again in the same run, the last choice is still there.
        openItemThree([](TFSaiEscTemp& w) {
            QVERIFY(w.RBPrev->isChecked());
            QTest::mouseClick(w.Button2, Qt::LeftButton);
        });
    }

    void refusals_data()
    {
        QTest::addColumn<bool>("chooseReal");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("boxesKept");
        // A date the boxes cannot read is refused with the typed text followed by " >>> Data
        // inválida".
        QTest::newRow("start no date") << true << QStringList{"7", "32/03/04", "20/03/04"}
                                       << "32/03/04 >>> Data inválida" << true;
        QTest::newRow("end no date") << true << QStringList{"7", "10/03/04", "hoje"} << "hoje >>> Data inválida"
                                     << true;
        QTest::newRow("start after end") << true << QStringList{"7", "21/03/04", "20/03/04"}
                                         << AbsenceText::StartAfterEnd << true;
        QTest::newRow("no kind chosen") << false << QStringList{"7", "10/03/04", "20/03/04"} << AbsenceText::NoKind
                                        << true;
        // Only this refusal empties the boxes; the others keep them for correction.
        QTest::newRow("not registered") << true << QStringList{"99", "10/03/04", "20/03/04"}
                                        << AbsenceText::NotRegistered << false;
    }
    void refusals()
    {
        QFETCH(bool, chooseReal);
        QFETCH(QStringList, typed);
        QFETCH(QString, message);
        QFETCH(bool, boxesKept);
        const QStringList before = basico();
        openItemThree([&](TFSaiEscTemp& w) {
            if (chooseReal)
                QTest::mouseClick(w.RBReal, Qt::LeftButton);
            enter(w, typed[0], typed[1], typed[2]);
            QCOMPARE(m_dialogs->messages(), QStringList{message});
            const QStringList wanted = boxesKept ? typed : QStringList{"", "", ""};
            QCOMPARE(boxes(w), wanted);
            // Nothing recorded, so nothing to lose: "Fim Entradas" writes the register as it was.
            QVERIFY(!w.hasUnsavedEntries());
            QTest::mouseClick(w.Button2, Qt::LeftButton);
        });
        QCOMPARE(basico(), before);
        QCOMPARE(m_dialogs->errors(), QStringList());
    }

    void closingWithUnsavedEntriesAsksFirst()
    {
        const QStringList before = basico();
        openItemThree([&](TFSaiEscTemp& w) {
            QTest::mouseClick(w.RBReal, Qt::LeftButton);
            enter(w, "7", "10/03/04", "20/03/04");
            // No keeps the window and the entry.
            m_dialogs->questionAnswers.enqueue(false);
            // close() asks DropEntriesQuestion, and No keeps the window open with its entry.
            w.close();
            QVERIFY(w.isVisible());
            QVERIFY(w.hasUnsavedEntries());
            QCOMPARE(m_dialogs->shown, QStringList{"question: " + TFSaiEscTemp::DropEntriesQuestion()});
            // Yes drops it, from the model too.
            m_dialogs->questionAnswers.enqueue(true);
            // Escape closes through the same question; Yes drops the entry and the window closes.
            QTest::keyClick(w.Edit1, Qt::Key_Escape);
            QVERIFY(!w.isVisible());
        });
        QCOMPARE(m_dialogs->shown.size(), 2);
        QCOMPARE(basico(), before);
        // The dropped entry left no kind on soldier 7 in the in-memory table either.
        QCOMPARE(Global().SoldierTable[7].PR, QString());
        // A window left without entries asks nothing.
        m_dialogs->shown.clear();
        // A window with nothing held closes without a question.
        openItemThree([](TFSaiEscTemp& w) {
            w.close();
            QVERIFY(!w.isVisible());
        });
        QCOMPARE(m_dialogs->shown, QStringList());
    }

    void returnBringsHimUpToTheLevel()
    {
        // 5 returns to Sv2 at 0|0 while 4 stands at 3|2 and 6 at 4|1; he is raised to 5|3|1, where
        // Pt 3 is the lower of 3 and 4 and Vm 1 the lower of 2 and 1. Only Sv2 changes, and his
        // kind and dates in Basico are emptied.
        run("UPDATE Sv2 SET Pt = 3, Vm = 2 WHERE Num = '4'");
        run("UPDATE Sv2 SET Pt = 0, Vm = 0 WHERE Num = '5'");
        run("UPDATE Sv2 SET Pt = 4, Vm = 1 WHERE Num = '6'");
        const QStringList others = StoredTables(m_data->module(), {"Sv1", "Sv3"});
        returnOf(QStringLiteral("5"));
        // The number box is recorded with its three parts separated by " | ", the last one empty
        // here.
        QCOMPARE(m_dialogs->shown, QStringList{"input: Entre com o Número | Número:  | "});
        QCOMPARE(StoredRows(m_data->module(), "Sv2"), (QStringList{"4|3|2", "5|3|1", "6|4|1"}));
        QCOMPARE(StoredTables(m_data->module(), {"Sv1", "Sv3"}), others);
        QSqlQuery q(TDMGeral::instance().database(Alias::Ravelha));
        QVERIFY(q.exec("SELECT PR, Ini, Fim FROM Basico WHERE Num = '5'") && q.next());
        QCOMPARE((QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()}),
                 (QStringList{"", "", ""}));
        // After the return the maintenance list is hidden.
        QVERIFY(m_window->Manutencao->ListBox1->isHidden());
    }

    void returnMessages_data()
    {
        // The answer given to the number box, the messages expected, and whether the Sv2 rows
        // change.
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("changes");
        QTest::newRow("cancel") << std::optional<QString>() << QStringList() << false;
        QTest::newRow("empty") << std::optional<QString>(QString()) << QStringList() << false;
        QTest::newRow("not registered") << std::optional<QString>("99") << QStringList{AbsenceText::NotRegistered}
                                        << false;
        // 4 was not away, yet after the message he is still brought up to the level.
        QTest::newRow("not away") << std::optional<QString>("4") << QStringList{AbsenceText::WasNotAway} << true;
    }
    void returnMessages()
    {
        QFETCH(std::optional<QString>, answer);
        QFETCH(QStringList, messages);
        QFETCH(bool, changes);
        // 4 at 0|0 sits below 5 and 6 at 2|2, so any raise of 4 shows.
        run("UPDATE Sv2 SET Pt = 0, Vm = 0 WHERE Num = '4'");
        run("UPDATE Sv2 SET Pt = 2, Vm = 2 WHERE Num IN ('5', '6')");
        // A row of a number not registered: a wrong number typed must not raise it.
        run("INSERT INTO Sv2 VALUES ('99', 0, 0)");
        const QStringList before = everything();
        returnOf(answer);
        QCOMPARE(m_dialogs->messages(), messages);
        QCOMPARE(m_dialogs->errors(), QStringList());
        if (!changes) {
            QCOMPARE(everything(), before);
        } else {
            // Soldier 5 is away today: 6 alone sets the level.
            QCOMPARE(StoredRows(m_data->module(), "Sv2"), (QStringList{"4|2|2", "5|2|2", "6|2|2", "99|0|0"}));
        }
    }
};

// Creates the application and runs each private slot in order, with init and cleanup around each
// test function.
QTEST_MAIN(TestSaiEscTemp)
#include "TestSaiEscTemp.moc"
