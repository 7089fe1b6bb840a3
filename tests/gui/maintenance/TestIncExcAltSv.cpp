// "Cadastro dos Serviços" driven by its controls on the small fixture: Of Dia (1), Adj Of (2) and
// Cb Gda (3), each with history rows and members.
#include "FixtureFolder.h"
#include "ScriptedDialogs.h"
#include "StoredTables.h"
#include "common/ClickableLabel.h"
#include "common/ModalWindows.h"
#include "common/SharedWindows.h"
#include "data/UGlobal.h"
#include "maintenance/MaintenancePage.h"
#include "maintenance/ServiceRegister.h"
#include "maintenance/UIncExcAltSv.h"
#include "startup/UPrincipal.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

// Each slot runs on a fresh fixture folder, dialog recorder and register window built in init, and
// cleanup removes them in reverse order, so no slot sees another's saved rows.
class TestIncExcAltSv : public QObject {
    Q_OBJECT

    std::unique_ptr<FixtureFolder> m_data;
    // Records every dialog the window raises in its shown list and answers questions from
    // questionAnswers in order; the slots compare these lists to learn which messages appeared.
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    // The window under test; cleanup destroys it before the shared windows, the recorder and the
    // fixture it reads from.
    std::unique_ptr<TFIncExcAltSv> m_window;

    TFIncExcAltSv& window() { return *m_window; }
    // Whole "Sv" table as pipe-joined rows, one string per service, e.g. "5|Guarda
    // Q|2000-01-01|2050-01-01|2|10|", so a comparison covers every column and row at once.
    QStringList sv() { return StoredRows(m_data->module(), "Sv"); }
    // Edit1 to Edit6 in order, so boxes().at(i - 1) is Edit i; Edit7 is left out because the
    // checks treat it apart from the rest.
    QList<QLineEdit*> boxes()
    {
        return {window().Edit1, window().Edit2, window().Edit3, window().Edit4, window().Edit5, window().Edit6};
    }
    // Clearing first makes the typed text replace a value the window filled in, instead of being
    // appended to it.
    void type(QLineEdit* box, const QString& text)
    {
        box->clear();
        // Real key events, so the window's edit handlers run as they do for a keeper typing.
        QTest::keyClicks(box, text);
    }
    void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // Every box, label and button as after activation, "Limpar" and a save.
    void expectNoMode()
    {
        // The object name in the message identifies which of the six boxes is still enabled or not
        // empty.
        for (QLineEdit* box : boxes())
            QVERIFY2(!box->isEnabled() && box->text().isEmpty(), qPrintable(box->objectName()));
        QVERIFY(!window().Edit7->isEnabled());
        // Labels is indexed from 1 so that Labels[i] captions Edit i; index 0 is not checked.
        for (int i = 1; i <= 7; ++i)
            QVERIFY(!window().Labels[i]->isEnabled());
        QVERIFY(!window().Button1->isEnabled());
        QVERIFY(!window().Button2->isEnabled());
        // Only "Sair" stays usable while no mode is chosen.
        QVERIFY(window().Button3->isEnabled());
        QVERIFY(!window().RadioButton1->isChecked() && !window().RadioButton2->isChecked()
                && !window().RadioButton3->isChecked());
        // Label8 holds "Códigos livres" and is hidden outside "Incluir".
        QVERIFY(window().Label8->isHidden());
    }

private slots:
    // The window is created last, so it opens on the fixture's data with the dialog recorder
    // already in place.
    void init()
    {
        m_data = std::make_unique<FixtureFolder>();
        m_dialogs = std::make_unique<ScriptedDialogs>();
        m_window = std::make_unique<TFIncExcAltSv>();
        m_window->show();
        // Waiting for activation lets the focus checks and key clicks that follow reach the
        // window.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }
    void cleanup()
    {
        // Clears any modal hook a slot installed, so it cannot intercept dialogs in the next slot.
        SetModalHook({});
        m_window.reset();
        DeleteSharedWindows();
        m_dialogs.reset();
        m_data.reset();
    }

    void theWindowAsTheKeeperSeesIt()
    {
        QCOMPARE(window().objectName(), QStringLiteral("FIncExcAltSv"));
        QCOMPARE(window().windowTitle(), QStringLiteral("Cadastro dos Serviços"));   // a name the keeper reads
        QCOMPARE(window().Label9->text(), QStringLiteral("Cadastro dos Serviços"));
        QCOMPARE(window().manualSection(), QStringLiteral("018"));
        const QStringList captions{"Código", "Descrição", "Quantidade", "Prioridade", "Início do Serviço",
                                   "Final do Serviço", "Folga"};
        // Labels[i] and the box named "Edit" plus i are checked together, so each caption is tied
        // to a box that exists.
        for (int i = 1; i <= 7; ++i) {
            QCOMPARE(window().Labels[i]->text(), captions.at(i - 1));
            QVERIFY(window().findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(i)));
        }
        QCOMPARE(window().Edit7->toolTip(), QStringLiteral("1 = 24 h  ,  2 = 48 h "));
        QCOMPARE(window().RadioButton1->text(), QStringLiteral("Incluir"));
        QCOMPARE(window().RadioButton2->text(), QStringLiteral("Excluir"));
        QCOMPARE(window().RadioButton3->text(), QStringLiteral("Alterar"));
        QCOMPARE(window().RadioButton1->parent(), window().RadioGroup1);
        QCOMPARE(window().Button2->text(), QStringLiteral("Limpar"));
        QCOMPARE(window().Button3->text(), QStringLiteral("Sair"));
        QVERIFY(window().Button4->isHidden());
        expectNoMode();
        // The listing of the thirty codes, in two columns.
        QCOMPARE(window().ListingTitle->text(), QStringLiteral("Relação dos Serviços"));
        QCOMPARE(window().ListingTitle->palette().color(QPalette::WindowText), QColor(Qt::blue));
        // The thirty codes are split 15 and 15: codes 1 to 15 on the left and 16 to 30 on the
        // right, and an unused code shows as "n - " with nothing after it.
        const QStringList left = window().ListingLeft->text().split('\n');
        const QStringList right = window().ListingRight->text().split('\n');
        QCOMPARE(left.size(), 15);
        QCOMPARE(right.size(), 15);
        QCOMPARE(left.mid(0, 4), (QStringList{"1 - Of Dia", "2 - Adj Of", "3 - Cb Gda", "4 - "}));
        QCOMPARE(right.first(), QStringLiteral("16 - "));
        QCOMPARE(right.last(), QStringLiteral("30 - "));
    }

    // "Códigos livres" is read whole (27 free codes take more than one line), and picking a mode
    // moves no field, button or frame of the form.
    void freeCodesReadWholeAndTheFormStaysInPlace()
    {
        // Each rectangle is mapped into window coordinates, so a shift of any parent in the chain
        // also changes the result.
        const auto places = [this] {
            QList<QRect> places;
            for (QWidget* widget : std::initializer_list<QWidget*>{window().Edit1, window().Edit2, window().Edit6,
                                                                   window().Edit7, window().RadioGroup1, window().Button1,
                                                                   window().Button3, window().ListingLeft})
                places << QRect(widget->mapTo(&window(), QPoint()), widget->size());
            return places;
        };
        // Lets the pending layout run before the first measurement, so the later comparisons are
        // not skewed by a first layout pass.
        QApplication::processEvents();
        const QList<QRect> before = places();
        // Incluir, Alterar, Incluir again and then Limpar; each is clicked in turn and must leave
        // every rectangle where it was. The casts give the braced list a single element type.
        for (QAbstractButton* mode : {static_cast<QAbstractButton*>(window().RadioButton1),
                                      static_cast<QAbstractButton*>(window().RadioButton3),
                                      static_cast<QAbstractButton*>(window().RadioButton1),
                                      static_cast<QAbstractButton*>(window().Button2)}) {
            click(mode);
            QApplication::processEvents();
            QCOMPARE(places(), before);
        }
        // Back in "Incluir" so the free-codes label is shown and can be measured.
        click(window().RadioButton1);
        QApplication::processEvents();
        QLabel* freeCodes = window().Label8;
        QVERIFY(freeCodes->isVisible());
        // Codes 1 to 3 are in use, so the free list runs 4 to 30 (27 codes), and its end shows the
        // text was not cut off.
        QVERIFY2(freeCodes->text().endsWith(QStringLiteral(" 29 30 ")), qPrintable(freeCodes->text()));
        // Its place holds every wrapped line, inside the window.
        QVERIFY(freeCodes->height() >= freeCodes->heightForWidth(freeCodes->width()));
        // The label's bottom-right corner must lie within the window's width, and the next check
        // requires its bottom edge within the window's height.
        QVERIFY(freeCodes->mapTo(&window(), QPoint(freeCodes->width(), freeCodes->height())).x() <= window().width());
        QVERIFY(freeCodes->mapTo(&window(), QPoint(0, freeCodes->height())).y() <= window().height());
    }

    // The columns are the radio's object name, the caption "Efetivar" takes, whether Edit2 to
    // Edit6 and labels 2 to 7 open, and the texts Edit5, Edit6 and Edit7 show at once.
    void eachModeOpensItsBoxes_data()
    {
        QTest::addColumn<QString>("radio");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("allBoxes");
        QTest::addColumn<QStringList>("shown");   // Edit5, Edit6, Edit7
        // Incluir fills in the default dates and "2" in Edit7; Excluir fills nothing and opens
        // only the code box.
        QTest::newRow("Incluir") << "RadioButton1" << "Efetivar Inclusão" << true
                                 << QStringList{"01/01/00", "01/01/50", "2"};
        QTest::newRow("Excluir") << "RadioButton2" << "Efetivar Exclusão" << false << QStringList{"", "", ""};
        QTest::newRow("Alterar") << "RadioButton3" << "Efetivar Alteração" << true << QStringList{"", "", "2"};
    }
    void eachModeOpensItsBoxes()
    {
        QFETCH(QString, radio);
        QFETCH(QString, caption);
        QFETCH(bool, allBoxes);
        QFETCH(QStringList, shown);
        click(window().findChild<QRadioButton*>(radio));
        QCOMPARE(window().Button1->text(), caption);
        QVERIFY(window().Button1->isEnabled());
        QVERIFY(window().Button2->isEnabled());
        QVERIFY(window().Edit1->isEnabled());
        // Every mode puts focus on the code box.
        QVERIFY(window().Edit1->hasFocus());
        for (int i = 2; i <= 6; ++i) {
            QCOMPARE(boxes().at(i - 1)->isEnabled(), allBoxes);
            QCOMPARE(window().Labels[i]->isEnabled(), allBoxes);
        }
        QCOMPARE(window().Labels[7]->isEnabled(), allBoxes);
        // Edit7 stays disabled in every mode, even where label 7 is enabled.
        QVERIFY(!window().Edit7->isEnabled());
        QCOMPARE((QStringList{window().Edit5->text(), window().Edit6->text(), window().Edit7->text()}), shown);
        QCOMPARE(window().Label8->isVisible(), radio == QStringLiteral("RadioButton1"));
        if (window().Label8->isVisible())
            QVERIFY(window().Label8->text().startsWith(QStringLiteral("Códigos livres:  4 5 6 ")));
        // "Limpar" must bring back exactly the no-mode state.
        click(window().Button2);
        expectNoMode();
    }

    void includesThenChangesTheNewService()
    {
        click(window().RadioButton1);
        type(window().Edit1, "5");
        type(window().Edit2, "Guarda Quartel");
        type(window().Edit3, "2");
        click(window().Button1);
        // An empty list means no dialog of any kind appeared during the save.
        QCOMPARE(m_dialogs->shown, QStringList());
        // The description is stored cut to eight characters ("Guarda Quartel" becomes "Guarda Q"),
        // 01/01/00 and 01/01/50 are stored as 2000-01-01 and 2050-01-01, 2 is the quantity from
        // Edit3, and 10 is the value Edit4 shows later, although nothing was typed there.
        QCOMPARE(sv().last(), QStringLiteral("5|Guarda Q|2000-01-01|2050-01-01|2|10|"));
        expectNoMode();
        // Line index 4 of the left column is code 5.
        QCOMPARE(window().ListingLeft->text().split('\n').at(4), QStringLiteral("5 - Guarda Q"));

        // After a save, "Alterar" shows the service typed and saves a change.
        click(window().RadioButton3);
        QCOMPARE(window().Edit7->text(), QStringLiteral("2"));
        // Typing a stored code fills the other boxes from its row.
        type(window().Edit1, "5");
        QCOMPARE(window().Edit2->text(), QStringLiteral("Guarda Q"));
        QCOMPARE(window().Edit3->text(), QStringLiteral("2"));
        QCOMPARE(window().Edit4->text(), QStringLiteral("10"));
        QCOMPARE(window().Edit5->text(), QStringLiteral("01/01/00"));
        QCOMPARE(window().Edit6->text(), QStringLiteral("01/01/50"));
        // Only the quantity and the final date change; the start date and the 10 in Edit4 must
        // come back as they were.
        type(window().Edit3, "4");
        type(window().Edit6, "31/12/04");
        click(window().Button1);
        QCOMPARE(m_dialogs->shown, QStringList());
        QCOMPARE(sv().last(), QStringLiteral("5|Guarda Q|2000-01-01|2004-12-31|4|10|"));
        expectNoMode();
    }

    void aCodeInUseFillsTheBoxes()
    {
        const QStringList before = sv();
        click(window().RadioButton1);
        type(window().Edit1, "2");
        type(window().Edit2, "Novo");
        type(window().Edit3, "1");
        click(window().Button1);
        // Saving an existing code is refused with this one message, and the boxes are refilled
        // from the stored row of service 2, replacing "Novo".
        QCOMPARE(m_dialogs->messages(), QStringList{"Código já existente"});
        QCOMPARE(window().Edit2->text(), QStringLiteral("Adj Of"));
        QCOMPARE(window().Edit4->text(), QStringLiteral("2"));
        QCOMPARE(window().Edit5->text(), QStringLiteral("01/01/04"));
        QCOMPARE(window().Edit6->text(), QStringLiteral("31/12/04"));
        // The window stays in "Incluir" and the "Sv" table is untouched.
        QVERIFY(window().RadioButton1->isChecked());
        QCOMPARE(sv(), before);
    }

    void aRemovalAsksBeforeEmptyingTheRoster()
    {
        // Snapshot of the service, roster and history tables, so that a "No" can be shown to
        // change none of them.
        const QStringList before = StoredTables(m_data->module(), {"Sv", "Sv3", "Hist"});
        click(window().RadioButton2);
        type(window().Edit1, "3");
        QCOMPARE(window().Edit2->text(), QStringLiteral("Cb Gda"));
        QCOMPARE(window().Edit5->text(), QStringLiteral("01/01/04"));
        // The queued false answers the next question with No.
        m_dialogs->questionAnswers << false;
        click(window().Button1);
        // The recorder prefixes questions with "question: ", and the expected text is built by the
        // same helper with the code, the name and 6.
        QCOMPARE(m_dialogs->shown,
                 QStringList{"question: " + ServiceRegister::EmptyRosterQuestion(3, QStringLiteral("Cb Gda"), 6)});
        QCOMPARE(StoredTables(m_data->module(), {"Sv", "Sv3", "Hist"}), before);
        QVERIFY(window().RadioButton2->isChecked());

        // Yes: the history lists Cb Gda, so it is retired and its roster emptied.
        m_dialogs->shown.clear();
        m_dialogs->questionAnswers << true;
        click(window().Button1);
        QCOMPARE(m_dialogs->messages(), QStringList{ServiceRegister::RetirementMessage()});
        // Row index 2 is code 3: the service row stays, with both dates set to 2000-01-01, while
        // the "Sv3" roster is emptied.
        QCOMPARE(sv().at(2), QStringLiteral("3|Cb Gda|2000-01-01|2000-01-01|2|10|"));
        QCOMPARE(StoredRows(m_data->module(), "Sv3"), QStringList());
        expectNoMode();
    }

    void wrongTextsAreNamedAsTheyAreTyped()
    {
        click(window().RadioButton3);
        type(window().Edit1, "x");
        // The check runs as soon as "x" is typed, with no click; the message quotes the text as
        // typed, and Edit2 stays empty because no service was found.
        QCOMPARE(m_dialogs->errors(), QStringList{"Código \"x\" inválido: informe um número de 1 a 30."});
        QCOMPARE(window().Edit2->text(), QString());

        // Leaving the quantity box: a text that is no number, then more than 24 a day.
        m_dialogs->shown.clear();
        type(window().Edit1, "1");
        // Focus is placed in Edit3 first so that moving it to Edit4 afterwards makes Edit3 lose
        // focus, which is when the quantity is checked.
        window().Edit3->setFocus();
        type(window().Edit3, "dois");
        window().Edit4->setFocus();
        QCOMPARE(m_dialogs->errors(), QStringList{"Quantidade \"dois\" inválida: informe um número inteiro, 0 ou mais."});
        window().Edit3->setFocus();
        // 25 is a valid number but more than 24 a day, so it brings a warning instead of an error.
        type(window().Edit3, "25");
        window().Edit4->setFocus();
        QCOMPARE(m_dialogs->messages(), QStringList{ServiceRegister::CapacityWarning()});
        // The warning keeps the value; the other services stay as they were.
        click(window().Button1);
        // Service 1 is saved with quantity 25, and services 2 and 3 keep their stored rows.
        QCOMPARE(sv(), (QStringList{"1|Of Dia|2004-01-01|2004-12-31|25|1|", "2|Adj Of|2004-01-01|2004-12-31|1|2|",
                                    "3|Cb Gda|2004-01-01|2004-12-31|2|3|"}));
    }

    void itemThirteenOpensTheWindowAndSairClosesIt()
    {
        // Drops the slot's own window so the only register window is the one the main window
        // opens.
        m_window.reset();
        TFPrincipal principal;
        principal.show();
        principal.PageControl1->setCurrentWidget(principal.Manutencao);
        // Shown here so the final check can prove that opening item 13 hides it.
        principal.Manutencao->ListBox1->show();
        bool opened = false;
        // The hook runs for a dialog shown modally and its return value becomes that dialog's
        // result.
        SetModalHook([&](QDialog& shown) {
            auto* registerWindow = qobject_cast<TFIncExcAltSv*>(&shown);
            opened = registerWindow != nullptr;
            if (registerWindow) {
                // QCOMPARE and QVERIFY expand to a bare return, so they sit in void lambdas called
                // at once, while the hook itself returns an int.
                [&] { QCOMPARE(registerWindow->ListingLeft->text().split('\n').first(), QStringLiteral("1 - Of Dia")); }();
                // Clicking "Sair" must hide the window before control goes back to the main
                // window.
                QTest::mouseClick(registerWindow->Button3, Qt::LeftButton);
                [&] { QVERIFY(!registerWindow->isVisible()); }();
            }
            return shown.result();
        });
        // Clicking the item labelled "Label13" on the maintenance page is what opens the register
        // window modally.
        QTest::mouseClick(principal.Manutencao->item(QStringLiteral("Label13")), Qt::LeftButton);
        QVERIFY(opened);
        QVERIFY(principal.Manutencao->ListBox1->isHidden());
    }
};

// Builds the application object and runs the slots; the .moc include is needed because the
// Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestIncExcAltSv)
#include "TestIncExcAltSv.moc"
