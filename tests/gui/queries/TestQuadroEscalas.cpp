// The board "Quadro das Escalas" ("Militares e Serviços") opened from the tab "Consultas" of the main window, on the small
// fixture (Of Dia lists 1 to 3, Adj Of 4 to 6, Cb Gda 7 to 12) with a service 25 "Ronda" of 3 and 12.
#include "FileBytes.h"
#include "FixtureFolder.h"
#include "ScriptedDialogs.h"
#include "common/ClickableLabel.h"
#include "common/ModalWindows.h"
#include "common/PrintJob.h"
#include "common/SharedWindows.h"
#include "data/UGlobal.h"
#include "maintenance/UListaNumNomes.h"
#include "manual/UEscolherSv.h"
#include "printing/RecordingPrinter.h"
#include "queries/ConsultasPage.h"
#include "queries/UQuadroEscalas.h"
#include "startup/UPrincipal.h"

#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <memory>

namespace {

// Each row of a grid down to its first empty number, as "num:columns with S"; row 0 as "headers:...".
QStringList rowsOf(const QTableWidget* grid)
{
    // Missing items read as empty, so a cell never filled and a cell cleared look the same.
    auto text = [grid](int r, int c) {
        const QTableWidgetItem* item = grid->item(r, c);
        return item ? item->text() : QString();
    };
    // Column 0 is skipped. Headers with text go out as "column=name", for example "25=Ronda".
    QStringList headers;
    for (int c = 1; c < grid->columnCount(); ++c)
        if (!text(0, c).isEmpty())
            headers << QStringLiteral("%1=%2").arg(c).arg(text(0, c));
    QStringList rows{QStringLiteral("headers:") + headers.join(QLatin1Char(' '))};
    // Rows are read from row 1 up to the first with an empty column 0, so empty rows below the
    // listed soldiers are not read.
    for (int r = 1; r < grid->rowCount() && !text(r, 0).isEmpty(); ++r) {
        QStringList marked;
        for (int c = 1; c < grid->columnCount(); ++c)
            if (!text(r, c).isEmpty())
                marked << QString::number(c) + (text(r, c) == QStringLiteral("S") ? QString() : QStringLiteral("?"));
        rows << text(r, 0) + QLatin1Char(':') + marked.join(QLatin1Char(' '));
    }
    return rows;
}

}

// Each test gets a fresh fixture with service 25 added and a shown main window. The modal hook
// installed in init answers the lookup, the service chooser and the board itself.
class TestQuadroEscalas : public QObject {
    Q_OBJECT

    std::unique_ptr<FixtureFolder> m_data;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<TFPrincipal> m_window;
    QStringList m_chosen;   // the numbers selected in the lookup
    QList<int> m_services;  // the codes ticked in the chooser
    std::function<void(TFQuadroEscalas&)> m_onBoard;

    TFQuadroEscalas& board() { return m_window->QuadroEscalas(); }

    // Opens the board from item 3 and acts on it while it is up; the lookup and the chooser it
    // opens answer with m_chosen and m_services.
    void openBoard(const std::function<void(TFQuadroEscalas&)>& act)
    {
        // m_onBoard captures this call's locals by reference, so it is meaningful only while the
        // click below runs. The next openBoard replaces it.
        bool shown = false;
        m_onBoard = [&](TFQuadroEscalas& w) {
            shown = true;
            act(w);
        };
        // The click opens the board modally. The hook runs act and closes the board with Button2
        // before the click returns, so shown is already set.
        QTest::mouseClick(m_window->Consultas->Label9, Qt::LeftButton);
        QVERIFY(shown);
    }

private slots:
    // Service 25, Ronda, is saved, and soldiers 3 and 12 are rostered in it, before the main
    // window is built. The board therefore finds it on its first search.
    void init()
    {
        m_data = std::make_unique<FixtureFolder>();
        m_dialogs = std::make_unique<ScriptedDialogs>();
        LoadServices();
        Global().ServiceTable[25] = ServiceRecord{25, "Ronda", QDate(2004, 1, 1), QDate(2004, 12, 31), 1, 4, {}};
        SaveServices();
        TDMGeral::instance().insertRosterRow(25, QStringLiteral("3"), 0, 0);
        TDMGeral::instance().insertRosterRow(25, QStringLiteral("12"), 0, 0);
        m_window = std::make_unique<TFPrincipal>();
        m_window->show();
        // One hook serves every modal window. It dispatches on the window's type and returns each
        // dialog's own result.
        SetModalHook([this](QDialog& window) {
            if (auto* lookup = qobject_cast<TFListaNumNomes*>(&window)) {
                for (int i = 0; i < lookup->ListBox1->count(); ++i) {
                    QListWidgetItem* line = lookup->ListBox1->item(i);
                    // Every line is either selected or deselected, so an empty m_chosen leaves
                    // nothing selected in the lookup.
                    line->setSelected(m_chosen.contains(LookupLineNumber(line->text())));
                }
                QTest::mouseClick(lookup->Button2, Qt::LeftButton);
            } else if (auto* chooser = qobject_cast<TFEscolherSv*>(&window)) {
                for (int code : m_services)
                    chooser->CheckBox[code]->setChecked(true);
                QTest::mouseClick(chooser->Button6, Qt::LeftButton);
            } else if (auto* shown = qobject_cast<TFQuadroEscalas*>(&window)) {
                m_onBoard(*shown);
                // Button2 closes the board after act, so openBoard's click can return.
                QTest::mouseClick(shown->Button2, Qt::LeftButton);
            }
            return window.result();
        });
    }
    // The hooks are cleared first, so windows destroyed afterwards cannot call into this test's
    // lambdas.
    void cleanup()
    {
        SetModalHook({});
        SetPrintHook({});
        m_window.reset();
        DeleteSharedWindows();
        m_dialogs.reset();
        m_data.reset();
    }

    void theWindowAsOpened()
    {
        openBoard([](TFQuadroEscalas& w) {
            QCOMPARE(w.windowTitle(), QStringLiteral("Quadro das Escalas"));   // a name the keeper reads
            QCOMPARE(w.manualSection(), QStringLiteral("012"));
            QCOMPARE(w.Label1->text(), QStringLiteral("Militares e Serviços"));
            QStringList captions;
            for (QPushButton* b : {w.Button1, w.Button4, w.Button6, w.Button3, w.BExportarCsv, w.Button2})
                captions << b->objectName() + "=" + b->text();
            QCOMPARE(captions, QStringList({"Button1=Pesquisar", "Button4=Voltar Pesquisa", "Button6=Serviços",
                                            "Button3=Imprimir", "BExportarCsv=Exportar CSV", "Button2=Sair"}));
            QVERIFY(w.SGQuadroEscalas->isVisible());
            QVERIFY(!w.SGQuadroEscalasAux->isVisible());
            // Twenty columns before any search, with column 5 thirty pixels wide.
            QCOMPARE(w.SGQuadroEscalas->columnCount(), 20);
            QCOMPARE(w.SGQuadroEscalas->columnWidth(5), 30);
        });
        QVERIFY(m_dialogs->errors().isEmpty());
    }

    void searchNarrowPrintAndBack()
    {
        // Chosen in no particular order; the board lists the soldiers ascending: 3, 4, 7, 12.
        m_chosen = {"12", "4", "7", "3"};
        m_services = {25, 2};
        QTemporaryDir folder;
        const QString csv = folder.filePath(QStringLiteral("quadro.csv"));
        QList<RecordingPrinter::Call> printed;
        QString title;
        SetPrintHook([&](const QString& t, const Drawing& draw) {
            RecordingPrinter recorder;
            draw(recorder);
            title = t;
            printed = recorder.texts();
        });
        openBoard([&](TFQuadroEscalas& w) {
            QTest::mouseClick(w.Button1, Qt::LeftButton);
            // Ronda (25) has its column on the full board too, beyond the twenty in view.
            QCOMPARE(rowsOf(w.SGQuadroEscalas),
                     QStringList({"headers:1=Of Dia 2=Adj Of 3=Cb Gda 25=Ronda", "3:1 25", "4:2", "7:3", "12:3 25"}));
            // 26 columns: column 0 for the numbers and one per service code up to 25, so a
            // column's index is its service's code.
            QCOMPARE(w.SGQuadroEscalas->columnCount(), 26);
            // Scrolled sideways, the numbers stay in view: they stand in the row headers.
            QVERIFY(w.SGQuadroEscalas->isColumnHidden(0));
            QVERIFY(!w.SGQuadroEscalas->verticalHeader()->isHidden());
            // Row 4 holds the fourth soldier listed, 12.
            QCOMPARE(w.SGQuadroEscalas->verticalHeaderItem(4)->text(), QStringLiteral("12"));
            // The clicked column's whole name over the top row.
            w.SGQuadroEscalasClick(2, 3);
            // Clicking cell (2, 3) put column 3's header, Cb Gda, into LCabecalho. The second
            // argument is therefore the column, since column 2 would be Adj Of.
            QVERIFY(w.LCabecalho->isVisible());
            QCOMPARE(w.LCabecalho->text(), QStringLiteral("Cb Gda"));

            // Serviços narrows the board to the codes in m_services, 25 and 2. The auxiliary grid
            // numbers its columns afresh, 1 for Adj Of and 2 for Ronda. Soldier 7, marked only in
            // Cb Gda, drops out.
            QTest::mouseClick(w.Button6, Qt::LeftButton);
            QVERIFY(w.SGQuadroEscalasAux->isVisible());
            QVERIFY(!w.SGQuadroEscalas->isVisible());
            QCOMPARE(rowsOf(w.SGQuadroEscalasAux), QStringList({"headers:1=Adj Of 2=Ronda", "3:2", "4:1", "12:2"}));

            QTest::mouseClick(w.Button3, Qt::LeftButton);   // prints the board shown: the narrowed one
            // ... and exports it to a spreadsheet.
            m_dialogs->fileAnswers.enqueue(csv);
            // The CSV goes to the path queued for the file dialog.
            QTest::mouseClick(w.BExportarCsv, Qt::LeftButton);
            // Voltar Pesquisa brings back the full board.
            QTest::mouseClick(w.Button4, Qt::LeftButton);
            QVERIFY(w.SGQuadroEscalas->isVisible());
            QVERIFY(!w.SGQuadroEscalasAux->isVisible());
        });
        // The print hook ran during the Button3 click and recorded the narrowed board.
        QCOMPARE(title, QStringLiteral("Militares e Serviços"));
        QStringList drawn;
        for (const RecordingPrinter::Call& c : printed)
            drawn << QStringLiteral("%1,%2 %3").arg(c.x).arg(c.y).arg(c.text);
        // Header names come first (Adj Of at y 50, Ronda at y 88). Then one row per soldier, 50
        // apart: the number at x 50, and an S at x 160 under Adj Of or at x 270 under Ronda.
        QCOMPARE(drawn, QStringList({"140,50 Adj Of", "250,88 Ronda", "50,130 3", "270,130 S", "50,180 4", "160,180 S",
                                     "50,230 12", "270,230 S"}));
        // The exported file is semicolon-separated with CRLF line ends. Its header is "Nº" plus
        // the narrowed columns, and a field is empty where a soldier has no mark.
        QCOMPARE(BytesOf(csv), QByteArray("\xEF\xBB\xBFNº;Adj Of;Ronda\r\n3;;S\r\n4;S;\r\n12;;S\r\n"));
        // The message gives the path with native separators.
        QCOMPARE(m_dialogs->messages().last(), QStringLiteral("Quadro gravado em ") + QDir::toNativeSeparators(csv));
        // The window keeps its board until the next search.
        openBoard([](TFQuadroEscalas& w) { QCOMPARE(rowsOf(w.SGQuadroEscalas).size(), 5); });
        QVERIFY(m_dialogs->errors().isEmpty());
    }

    void choosingNobodyLeavesTheBoardEmpty()
    {
        // Soldier 1, only in Of Dia, gives one row. A second search with nobody chosen then leaves
        // neither rows nor headers.
        m_chosen = {"1"};
        openBoard([&](TFQuadroEscalas& w) {
            QTest::mouseClick(w.Button1, Qt::LeftButton);
            QCOMPARE(rowsOf(w.SGQuadroEscalas), QStringList({"headers:1=Of Dia 2=Adj Of 3=Cb Gda 25=Ronda", "1:1"}));
            m_chosen.clear();
            QTest::mouseClick(w.Button1, Qt::LeftButton);
            QCOMPARE(rowsOf(w.SGQuadroEscalas), QStringList{"headers:"});
        });
    }
};

QTEST_MAIN(TestQuadroEscalas)
#include "TestQuadroEscalas.moc"
