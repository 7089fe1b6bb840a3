// "Pesquisa de Serviços" driven by its controls: the search, the picking of rows with Ctrl, the
// navigator, the printout (recorded, and once into a real PDF read back), and the way in from the
// main window.
#include "FixtureFolder.h"
#include "ToolOutput.h"
#include "PainterPrinter.h"
#include "ScriptedDialogs.h"
#include "common/ClickableLabel.h"
#include "common/ModalWindows.h"
#include "common/PrintJob.h"
#include "common/SharedWindows.h"
#include "data/UGlobal.h"
#include "manual/UEscolherSv.h"
#include "printing/RecordingPrinter.h"
#include "queries/ConsultasPage.h"
#include "queries/HistoryPrintout.h"
#include "queries/UPesqSv.h"
#include "startup/UPrincipal.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

// The grid's rows, each as its cells joined by "|".
QStringList gridRows(const TFPesqSv& window)
{
    // Reads the text through the grid's model, so the strings are the model's display data rather
    // than what the view paints. An empty model gives an empty list.
    QStringList rows;
    const QAbstractItemModel* model = window.DBGPesqSv->model();
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        // The five columns of the rules; the mark of a swapped record beside them has its own test.
        for (int c = 0; c < HistoryGridColumns().size(); ++c)
            cells << model->index(r, c).data().toString();
        // A fixture row comes out as, for example, "27/02/04|Pt|Of Dia|1|1", and the tests compare
        // these strings whole.
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// Clicks the centre of the row's cell in column 1, in viewport coordinates, so the grid's own
// mouse handling runs. In the tests below, a plain click only moves the current row, and a Ctrl
// click toggles the row's pick.
void clickRow(TFPesqSv& window, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTableView* grid = window.DBGPesqSv;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers,
                      grid->visualRect(grid->model()->index(row, 1)).center());
}

// The lines the window prints, through the recording printer.
QStringList printedLines(TFPesqSv& window)
{
    QStringList lines;
    // The hook replays each drawing into a RecordingPrinter. It keeps the title first, then every
    // text drawn, in order. In the tests below, the title is followed by the header, a blank line
    // and one line per printed row.
    SetPrintHook([&](const QString& title, const Drawing& draw) {
        lines << QStringLiteral("title: ") + title;
        RecordingPrinter printer;
        draw(printer);
        for (const RecordingPrinter::Call& call : printer.texts())
            lines << call.text;
    });
    // The lines are returned right after the click, so this relies on the print hook being called
    // while click() runs.
    window.BImprimir->click();
    // The hook holds a reference to the local list. It is cleared before this function returns, so
    // no later print can reach the list once it is gone.
    SetPrintHook({});
    return lines;
}


}

// Each test builds a fresh fixture folder and scripted dialogs in init and opens its own window.
// Cleanup tears them down, so the next test starts again from the fixture.
class TestPesqSv : public QObject {
    Q_OBJECT

    std::unique_ptr<FixtureFolder> m_data;
    // Records the dialogs the window shows. The tests read them back through messages(), errors()
    // and shown.
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    // Held here so cleanup can destroy the window before the shared windows and the fixture
    // folder.
    std::unique_ptr<TFPesqSv> m_window;

    // Replaces any window an earlier call opened. Waiting for exposure gives the grid its real
    // geometry, which clickRow needs for visualRect. The wait's result is discarded, so a slow
    // display does not fail the test at this point.
    TFPesqSv& openWindow()
    {
        m_window = std::make_unique<TFPesqSv>();
        m_window->show();
        (void)QTest::qWaitForWindowExposed(m_window.get());
        return *m_window;
    }

private slots:
    void init()
    {
        m_data = std::make_unique<FixtureFolder>();
        m_dialogs = std::make_unique<ScriptedDialogs>();
    }
    // The window and the shared windows go first, while the fixture folder still exists. The hooks
    // are cleared so that a lambda from a finished test, which may hold references to its locals,
    // is not called again. The data folder goes last.
    void cleanup()
    {
        m_window.reset();
        DeleteSharedWindows();
        SetModalHook({});
        SetPrintHook({});
        m_dialogs.reset();
        m_data.reset();
    }

    // On the default fixture the window opens with all nine history records listed. The first is
    // 27/02/04, Pt, Of Dia, and it is the current row.
    void opensOnTheWholeHistory()
    {
        TFPesqSv& window = openWindow();
        QCOMPARE(window.windowTitle(), QStringLiteral("Pesquisa de Serviços"));
        QCOMPARE(window.LTitulo->text(), QStringLiteral("Consultas a Histórico de Serviços"));
        QCOMPARE(window.manualSection(), QStringLiteral("009"));
        const QList<std::pair<const char*, const char*>> captions{
            {"RadioButton1", "Pt"}, {"RadioButton2", "Vm"}, {"RadioButton3", "Ambas"}, {"Button3", "Serviços?"},
            {"Button2", "Pesquisar"}, {"BImprimir", "Imprimir"}, {"BSair", "Sair"}};
        // findChild by object name on QAbstractButton covers both the radio buttons and the push
        // buttons. QVERIFY2 names the control that is missing.
        for (const auto& [name, caption] : captions) {
            auto* control = window.findChild<QAbstractButton*>(QLatin1String(name));
            QVERIFY2(control, name);
            QCOMPARE(control->text(), QString::fromUtf8(caption));
        }
        // These are only looked up, not checked for text, because the line edits, the grid and the
        // navigator carry no caption.
        for (const char* name : {"Edit1", "Edit2", "Edit3", "DBGPesqSv", "DBNavigator1"})
            QVERIFY2(window.findChild<QWidget*>(QLatin1String(name)), name);
        QVERIFY(window.RadioButton3->isChecked());
        QCOMPARE(window.Edit1->toolTip(), QStringLiteral("dd/mm/aaaa"));
        // The grid takes no edits, so a double click or typing on it cannot change a history
        // record.
        QVERIFY(window.DBGPesqSv->editTriggers() == QAbstractItemView::NoEditTriggers);
        QCOMPARE(gridRows(window).size(), 9);
        QCOMPARE(gridRows(window).first(), QStringLiteral("27/02/04|Pt|Of Dia|1|1"));
        QCOMPARE(window.DBGPesqSv->currentIndex().row(), 0);
    }

    void searchTakesEveryInputThenClearsThem()
    {
        TFPesqSv& window = openWindow();
        // Typing goes through the line edit's key handling rather than setText. The comparison
        // below shows Edit1's text copied into Edit2.
        QTest::keyClicks(window.Edit1, QStringLiteral("28/02/04"));
        QCOMPARE(window.Edit2->text(), QStringLiteral("28/02/04"));   // every change is copied
        // Edit2 is then overwritten with a four-digit year, so the end of the period is 29/02/2004
        // while the start keeps two digits.
        window.Edit2->setText(QStringLiteral("29/02/2004"));
        QTest::keyClicks(window.Edit3, QStringLiteral("10"));
        // The hook answers the service chooser: it ticks 3 and then 1, closes with Button6 and
        // returns the chooser's result. chosenServices comes back as {1, 3}, in code order rather
        // than ticking order.
        SetModalHook([](QDialog& chooser) {
            auto& services = static_cast<TFEscolherSv&>(chooser);
            services.CheckBox[3]->setChecked(true);
            services.CheckBox[1]->setChecked(true);
            services.Button6->click();
            return services.result();
        });
        window.Button3->click();
        // Cleared at once, so a later modal dialog in this test is not cast to a chooser by the
        // hook above.
        SetModalHook({});
        QCOMPARE(window.chosenServices(), QList<int>({1, 3}));
        window.RadioButton2->setChecked(true);
        window.Button2->click();

        // Of the nine records, only one is Vm, falls between 28/02 and 29/02, is in service 1 or
        // 3, and has 10 among its numbers. That record is 28/02/04, Cb Gda, numbers "9 10",
        // service 3.
        QCOMPARE(gridRows(window), QStringList{"28/02/04|Vm|Cb Gda|9 10|3"});
        // A successful search shows no dialog at all.
        QVERIFY(m_dialogs->shown.isEmpty());
        // After a search every input is reset: the three boxes, the chosen services, and the radio
        // buttons back to Ambas.
        for (QLineEdit* box : {window.Edit1, window.Edit2, window.Edit3})
            QVERIFY(box->text().isEmpty());
        QVERIFY(window.chosenServices().isEmpty());
        QVERIFY(window.RadioButton3->isChecked());

        // With the inputs cleared, the next search is the whole history again.
        window.Button2->click();
        QCOMPARE(gridRows(window).size(), 9);

        // A search that finds nothing says so.
        window.Edit3->setText(QStringLiteral("999"));
        window.Button2->click();
        QCOMPARE(gridRows(window), QStringList());
        // Only the number 999 is set, so the nothing-found message is the single message shown.
        QCOMPARE(m_dialogs->messages(), QStringList{HistoryNothingFound});
    }

    // Each row gives one refused input and the single message expected for it. The inputs are
    // Edit1's date (with Edit2 set to 01/03/04 whenever the date is not empty) and Edit3's number.
    void aRefusalKeepsTheRowsAndWhatWasTyped_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("message");
        QTest::newRow("bad day") << "31/02/04" << "" << "31/02/04 >>> Data inválida";
        QTest::newRow("start after the end") << "10/03/04" << ""
                                             << "A Data Início (10/03/04) é posterior à Data Fim (01/03/04).";
        QTest::newRow("bad number") << "" << "12 4"
                                    << "O número \"12 4\" tem espaços; digite um só número de militar. Nada foi "
                                       "pesquisado.";
    }
    // A Pt search first leaves three rows. A refused search, made with Vm checked, must then show
    // its message and change none of the rows, the typed text or the radio choice.
    void aRefusalKeepsTheRowsAndWhatWasTyped()
    {
        QFETCH(QString, first);
        QFETCH(QString, number);
        QFETCH(QString, message);
        TFPesqSv& window = openWindow();
        window.RadioButton1->setChecked(true);
        window.Button2->click();
        const QStringList blackDays = gridRows(window);
        QCOMPARE(blackDays.size(), 3);

        window.Edit1->setText(first);
        // When first is empty the period is left open, so only the number can be refused.
        window.Edit2->setText(first.isEmpty() ? QString() : QStringLiteral("01/03/04"));
        window.Edit3->setText(number);
        window.RadioButton2->setChecked(true);
        window.Button2->click();
        // The refusal is an informative message, not an error, so errors() stays empty.
        QCOMPARE(m_dialogs->messages(), QStringList{message});
        QVERIFY(m_dialogs->errors().isEmpty());
        QCOMPARE(gridRows(window), blackDays);
        QCOMPARE(window.Edit1->text(), first);
        QCOMPARE(window.Edit3->text(), number);
        QVERIFY(window.RadioButton2->isChecked());
    }

    void ctrlPicksRowsThatAloneArePrinted()
    {
        TFPesqSv& window = openWindow();
        clickRow(window, 1);   // a plain click moves, it does not pick
        QCOMPARE(window.DBGPesqSv->currentIndex().row(), 1);
        QVERIFY(window.pickedRows().isEmpty());
        // Picks 4, 0, 2 and 7 in that order; pickedRows reports them in ascending order.
        for (int row : {4, 0, 2, 7})
            clickRow(window, row, Qt::ControlModifier);
        clickRow(window, 2, Qt::ControlModifier);   // picked twice: unpicked
        QCOMPARE(window.pickedRows(), QList<int>({0, 4, 7}));
        // A plain click after the picks moves the current row but keeps every pick.
        clickRow(window, 5);
        QCOMPARE(window.pickedRows(), QList<int>({0, 4, 7}));

        const QStringList picked = printedLines(window);
        QCOMPARE(m_dialogs->messages(), QStringList{HistoryPrintNotice});
        // One title line, the header and its blank line, then only the three picked rows 0, 4 and
        // 7.
        QCOMPARE(picked.size(), 1 + 2 + 3);
        QCOMPARE(picked.mid(0, 3), QStringList({"title: Pesquisa de Serviços", HistoryPrintHeader, " "}));
        // Rows 0, 4 and 7 print in grid order: 27/02/04 Of Dia 1, 28/02/04 Adj Of 5 and 29/02/04
        // Adj Of 6. Each line pads the service before its number.
        QVERIFY(picked.at(3).startsWith(QStringLiteral("27/02/04")) && picked.at(3).endsWith(QStringLiteral("Of Dia            1")));
        QVERIFY(picked.at(4).startsWith(QStringLiteral("28/02/04")) && picked.at(4).endsWith(QStringLiteral("Adj Of            5")));
        QVERIFY(picked.at(5).startsWith(QStringLiteral("29/02/04")) && picked.at(5).endsWith(QStringLiteral("Adj Of            6")));
        QCOMPARE(window.DBGPesqSv->currentIndex().row(), 0);   // printing starts from the first row

        // A new search drops the picks: every row is printed.
        window.Button2->click();
        QVERIFY(window.pickedRows().isEmpty());
        // With no picks, the printout has the title, the two header lines and all nine rows: 12
        // lines.
        QCOMPARE(printedLines(window).size(), 1 + 2 + 9);
    }

    // The navigator's buttons move the current row but leave the Ctrl pick of row 3 in place. Each
    // button is enabled or disabled by where the current row stands.
    void navigatorMovesWithoutPicking()
    {
        TFPesqSv& window = openWindow();
        clickRow(window, 3, Qt::ControlModifier);
        // Builds the current row followed by one flag each for First, Prior, Next and Last: 1 when
        // enabled, 0 when not. The bools reach arg as integers. For example, "0 0011" is row 0
        // with First and Prior disabled.
        const auto state = [&] {
            return QStringLiteral("%1 %2%3%4%5")
                .arg(window.DBGPesqSv->currentIndex().row())
                .arg(window.nbFirst->isEnabled())
                .arg(window.nbPrior->isEnabled())
                .arg(window.nbNext->isEnabled())
                .arg(window.nbLast->isEnabled());
        };
        window.nbFirst->click();
        QCOMPARE(state(), QStringLiteral("0 0011"));
        window.nbNext->click();
        QCOMPARE(state(), QStringLiteral("1 1111"));
        window.nbLast->click();
        // Last goes to row 8, the ninth row, where Next and Last turn off.
        QCOMPARE(state(), QStringLiteral("8 1100"));
        window.nbPrior->click();
        QCOMPARE(state(), QStringLiteral("7 1111"));
        QCOMPARE(window.pickedRows(), QList<int>{3});

        // A search that finds nothing leaves nothing to move to.
        window.Edit3->setText(QStringLiteral("99"));
        window.Button2->click();
        // With no rows there is no current row (-1), and every navigator button is disabled.
        QCOMPARE(state(), QStringLiteral("-1 0000"));
    }

    void printoutIntoARealPdf()
    {
        // Skipped rather than failed where the poppler tools are not on the PATH, since both the
        // text and the image are read back through them.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            QSKIP("pdftotext and pdftoppm (poppler-utils) are not installed");
        TFPesqSv& window = openWindow();
        QTemporaryDir temp;
        const QString file = temp.filePath(QStringLiteral("pesquisa.pdf"));
        // page is declared after printer, so when the lambda ends page is destroyed first, before
        // the QPrinter it draws on.
        SetPrintHook([&](const QString&, const Drawing& draw) {
            std::unique_ptr<QPrinter> printer = PdfPrinter(file);
            PainterPrinter page(*printer);
            draw(page);
        });
        window.BImprimir->click();

        // With -layout, pdftotext keeps each printed row on one text line, so the patterns can
        // match across columns with \s+.
        const QString text = ToolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("Data\\s+Escala\\s+Serviço\\s+Numero"))));
        // Each of the nine rows matches a day of 02/04, a day kind, a service and a number.
        QCOMPARE(text.count(QRegularExpression(QStringLiteral("\\d\\d/02/04\\s+(Pt|Vm)\\s+(Of Dia|Adj Of|Cb Gda)\\s+\\d"))),
                 9);
        // A row whose list holds two numbers, 11 and 12, prints them together on its line.
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("29/02/04\\s+Vm\\s+Cb Gda\\s+11 12"))));

        // In Courier the day kinds stand under "Escala", each row's list under the first one's.
        const QString boxes = ToolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
        // With -bbox, pdftotext writes each word as an element carrying xMin. lefts collects the
        // xMin of every occurrence of the word, in page order. The word goes into the pattern
        // unescaped, so it has to be plain text.
        const auto lefts = [&](const QString& word) {
            QList<double> xs;
            const QRegularExpression box(QStringLiteral("xMin=\"([0-9.]+)\"[^>]*>") + word + "<");
            for (const QRegularExpressionMatch& m : box.globalMatch(boxes))
                xs << m.captured(1).toDouble();
            return xs;
        };
        // value(0, -100) gives a position far from any column when "Escala" is not found. The
        // comparisons below then fail instead of reading past the list.
        const double escala = lefts(QStringLiteral("Escala")).value(0, -100);
        const QList<double> kinds = lefts(QStringLiteral("Pt")) + lefts(QStringLiteral("Vm"));
        // Nine day kinds, one per row, counted once whether Pt or Vm.
        QCOMPARE(kinds.size(), 9);
        // Half a point of tolerance for rounding in the coordinates pdftotext writes.
        for (double x : kinds)
            QVERIFY2(qAbs(x - escala) < 0.5, qPrintable(QStringLiteral("%1 against %2").arg(x).arg(escala)));

        // The page renders, with ink where the text is.
        ToolOutput(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                         QStringLiteral("-singlefile"), file, temp.filePath(QStringLiteral("pagina"))});
        // With -singlefile, pdftoppm writes the first page to the given name plus ".png".
        const QImage page(temp.filePath(QStringLiteral("pagina.png")));
        QVERIFY(!page.isNull());
        // Counts pixels darker than mid-grey in the top quarter of the page. More than 200 means
        // text was actually drawn there.
        int ink = 0;
        for (int y = 0; y < page.height() / 4; ++y)
            for (int x = 0; x < page.width(); ++x)
                ink += qGray(page.pixel(x, y)) < 128;
        QVERIFY(ink > 200);
    }

    void openedFromTheConsultasTab()
    {
        // The main window is never shown; the Consultas label's clicked signal is emitted
        // directly.
        TFPrincipal main;
        QString opened;
        int rows = -1;
        // The search comes up as a modal dialog. The hook records its title and row count while it
        // is up, then returns 0 so it closes at once.
        SetModalHook([&](QDialog& window) {
            opened = window.windowTitle();
            if (auto* search = qobject_cast<TFPesqSv*>(&window))
                rows = search->DBGPesqSv->model()->rowCount();
            return 0;
        });
        emit main.Consultas->Label33->clicked();
        QCOMPARE(opened, QStringLiteral("Pesquisa de Serviços"));
        // The count is taken while the dialog is open, so nine means the search loaded the whole
        // history on opening.
        QCOMPARE(rows, 9);
    }
};

QTEST_MAIN(TestPesqSv)
#include "TestPesqSv.moc"
