// "Trocas de Serviço" driven by its controls, the way in from item 5 of "Consultas", and the swaps
// of a record from the history search, whose grid marks the records a swap changed. On the initial
// data set with two swaps of Cb Gda on 01/03/04 and one of Sd Gda on 28/02/04.
#include "FixtureFolder.h"
#include "ScriptedDialogs.h"
#include "common/ClickableLabel.h"
#include "common/ModalWindows.h"
#include "common/PrintJob.h"
#include "common/SharedWindows.h"
#include "data/Clock.h"
#include "manual/Swap.h"
#include "printing/RecordingPrinter.h"
#include "queries/ConsultasPage.h"
#include "queries/HistorySearch.h"
#include "queries/UPesqSv.h"
#include "queries/UTrocas.h"
#include "startup/UPrincipal.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// Swaps through SwapService, computed for B, with a confirmation callback that always agrees. A
// refusal fails the test with its reason, though QVERIFY2 returns only from this helper.
void makeSwap(const QString& a, const QString& b, const QString& day, int code)
{
    const SwapOutcome outcome = SwapService(SwapRequest{a, b, day, code, SwapChoice::B}, [](const QString&) { return true; });
    QVERIFY2(outcome.done, qPrintable(outcome.refusal));
}

// "day descr A>B" of each line of the window's grid.
QStringList listed(const TFTrocas& window)
{
    QStringList rows;
    const QAbstractItemModel* model = window.DBGTrocas->model();
    for (int r = 0; r < model->rowCount(); ++r)
        rows << QStringLiteral("%1 %2 %3>%4")
                    .arg(model->index(r, 0).data().toString(), model->index(r, 1).data().toString(),
                         model->index(r, 3).data().toString(), model->index(r, 4).data().toString());
    return rows;
}

}

// Each test runs on the initial data set, with today set to 05/03/04 and three swaps made in init.
class TestTrocas : public QObject {
    Q_OBJECT

    std::unique_ptr<FixtureFolder> m_data;
    std::unique_ptr<ScriptedDialogs> m_dialogs;

private slots:
    void init()
    {
        // Set before the swaps, because the tooltip below shows the day a swap was registered as
        // 05/03/04.
        Clock::setToday(QDate(2004, 3, 5));
        m_data = std::make_unique<FixtureFolder>(QStringLiteral("inicial"));
        m_dialogs = std::make_unique<ScriptedDialogs>();
        // 38 leaves and 49 enters Sd Gda on 28/02/04. On 01/03/04 in Cb Gda, 27 gives way to 21,
        // and then 21 to 22.
        makeSwap("38", "49", "28/02/04", 4);
        makeSwap("27", "21", "01/03/04", 3);
        makeSwap("21", "22", "01/03/04", 3);
    }
    void cleanup()
    {
        DeleteSharedWindows();
        SetModalHook({});
        SetPrintHook({});
        m_dialogs.reset();
        m_data.reset();
        // Reset to a null QDate after the data folder is gone.
        Clock::setToday(QDate());
    }

    void listsSearchesPrintsAndExports()
    {
        TFTrocas window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral("Trocas de Serviço"));
        // Nine columns, of which listed reads four.
        QCOMPARE(window.DBGTrocas->model()->columnCount(), 9);
        QCOMPARE(listed(window), QStringList({"28/02/04 Sd Gda 38>49", "01/03/04 Cb Gda 27>21", "01/03/04 Cb Gda 21>22"}));
        // With no filter, the label names all days and all services and counts the three swaps.
        QCOMPARE(window.LFiltro->text(), QStringLiteral("Todos os dias   Serviços: todos — 3 troca(s)"));
        // "computado para B" matches the SwapChoice::B used in makeSwap.
        QVERIFY(window.DBGTrocas->model()->index(0, 0).data(Qt::ToolTipRole).toString().startsWith(
            QStringLiteral("28/02/04 Sd Gda: sai 38, entra 49 (computado para B); registrada em 05/03/04")));

        // A number: the swaps he left or entered; the boxes are cleared for the next search.
        window.Edit3->setText(QStringLiteral("21"));
        // 21 entered the first Cb Gda swap and left the second, so both are found.
        window.Button2->click();
        QCOMPARE(listed(window), QStringList({"01/03/04 Cb Gda 27>21", "01/03/04 Cb Gda 21>22"}));
        QVERIFY(window.Edit3->text().isEmpty());
        // A search with results shows no dialog.
        QVERIFY(m_dialogs->shown.isEmpty());

        // The printout: what the list shows.
        QStringList printed;
        // Records the title and every text drawn, as in the history search test.
        SetPrintHook([&](const QString& title, const Drawing& draw) {
            printed << QStringLiteral("title: ") + title;
            RecordingPrinter printer;
            draw(printer);
            for (const RecordingPrinter::Call& call : printer.texts())
                printed << call.text;
        });
        window.BImprimir->click();
        // After the title come the heading and the filter line, which now names soldier 21.
        QCOMPARE(printed.mid(0, 3), QStringList({"title: Trocas de Serviço", "Trocas de Serviço",
                                                 "Todos os dias   Militar: 21   Serviços: todos"}));
        // Each printed swap has one line with "Depois: ", so two swaps were printed.
        QCOMPARE(printed.filter(QStringLiteral("Depois: ")).size(), 2);

        // The spreadsheet: the columns and a line per swap listed.
        QTemporaryDir dir;
        const QString csv = dir.filePath(QStringLiteral("trocas.csv"));
        // Answer queued before the click, for the save dialog.
        m_dialogs->fileAnswers.enqueue(csv);
        window.BExportarCsv->click();
        QFile sheet(csv);
        QVERIFY(sheet.open(QIODevice::ReadOnly));
        // Non-empty CRLF lines: the header plus one per listed swap, 1 + 2.
        QCOMPARE(QString::fromUtf8(sheet.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).size(), 3);
        // The message counts the swaps written and gives the path as it was entered.
        QCOMPARE(m_dialogs->messages().last(), QStringLiteral("2 troca(s) gravada(s) em %1").arg(csv));

        // A period with no swap says so; a bad day is refused and the list stays.
        window.Edit1->setText(QStringLiteral("29/02/04"));
        // Searching with 29/02/04 in Edit1 finds no swap, empties the list and says so.
        window.Button2->click();
        QCOMPARE(listed(window), QStringList());
        QCOMPARE(m_dialogs->messages().last(), QStringLiteral("Nenhuma troca encontrada"));
        window.Edit1->setText(QStringLiteral("31/02/04"));
        // 31/02/04 is not a real day. The message is shown, and the text stays in Edit1.
        window.Button2->click();
        QCOMPARE(m_dialogs->messages().last(), QStringLiteral("31/02/04 >>> Data inválida"));
        QCOMPARE(window.Edit1->text(), QStringLiteral("31/02/04"));
    }

    void theHistorySearchMarksAndOpensTheSwapsOfARecord()
    {
        TFPesqSv search;
        search.show();
        QVERIFY(QTest::qWaitForWindowExposed(&search));
        const QAbstractItemModel* grid = search.DBGPesqSv->model();
        // The history grid has a sixth column, "Trocas", counting the swaps that changed each
        // record.
        QCOMPARE(grid->headerData(5, Qt::Horizontal).toString(), QStringLiteral("Trocas"));
        QStringList marked;
        for (int r = 0; r < grid->rowCount(); ++r)
            if (!grid->index(r, 5).data().toString().isEmpty())
                marked << grid->index(r, 0).data().toString() + QLatin1Char(' ') + grid->index(r, 2).data().toString()
                              + QStringLiteral(": ") + grid->index(r, 5).data().toString();
        // Only the records of the swapped days and services are marked: Sd Gda of 28/02/04 once,
        // and Cb Gda of 01/03/04 twice.
        QCOMPARE(marked, QStringList({"28/02/04 Sd Gda: 1 troca", "01/03/04 Cb Gda: 2 trocas"}));

        // The first row was never swapped: nothing to show.
        search.moveTo(0);
        // BTrocas follows the current row and is disabled where the record has no swap.
        QVERIFY(!search.BTrocas->isEnabled());

        // Keeps the last row marked "2 trocas", which is the Cb Gda record of 01/03/04.
        int row = -1;
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->index(r, 5).data().toString() == QStringLiteral("2 trocas"))
                row = r;
        search.moveTo(row);
        QVERIFY(search.BTrocas->isEnabled());
        // The mark's tooltip lists the swaps; the second reads "sai 21, entra 22".
        QVERIFY(grid->index(row, 5).data(Qt::ToolTipRole).toString().contains(QStringLiteral("sai 21, entra 22")));
        QStringList opened;
        // The hook reads the swaps window's list while it is up, then returns 0 to close it.
        SetModalHook([&](QDialog& window) {
            auto* swaps = qobject_cast<TFTrocas*>(&window);
            if (swaps)
                opened = listed(*swaps);
            return 0;
        });
        search.BTrocas->click();
        // The window opens filtered to that record: both Cb Gda swaps of 01/03/04, and not the Sd
        // Gda one.
        QCOMPARE(opened, QStringList({"01/03/04 Cb Gda 27>21", "01/03/04 Cb Gda 21>22"}));
    }

    void item5OfConsultasOpensTheWindow()
    {
        TFPrincipal main;
        QCOMPARE(main.Consultas->LabelTrocas->text(), QStringLiteral("5.  Trocas de serviço registradas"));
        int rows = -1;
        SetModalHook([&](QDialog& window) {
            if (auto* swaps = qobject_cast<TFTrocas*>(&window))
                rows = swaps->DBGTrocas->model()->rowCount();
            return 0;
        });
        // The label's signal is emitted directly; the main window is never shown.
        emit main.Consultas->LabelTrocas->clicked();
        // Opened from the menu, the window lists all three swaps.
        QCOMPARE(rows, 3);
    }
};

QTEST_MAIN(TestTrocas)
#include "TestTrocas.moc"
