// Rank and name one glance away from every soldier number the keeper reads or types: the hint of
// the number and the line under the list or grid, in the tab "Trocas Sv", the manual grid, the
// history search, the services per soldier and the board; on the small fixture (12 soldiers;
// Cb Gda served by 11 and 12 on 29/02/04). A number of nobody says so, and a soldier registered
// while the window is open is named at once.
#include "FixtureFolder.h"
#include "ScriptedDialogs.h"
#include "common/ClickableLabel.h"
#include "common/SharedWindows.h"
#include "data/Clock.h"
#include "manual/ManualRosterPage.h"
#include "manual/SwapPage.h"
#include "queries/UPesqSv.h"
#include "queries/UQuadroEscalas.h"
#include "queries/UQuadroSv.h"
#include "startup/UPrincipal.h"

#include <QComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTableWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolTip>
#include <memory>

namespace {

// The hint the keeper sees when resting the pointer on an item.
QString hintOf(QAbstractItemView* view, const QModelIndex& index)
{
    // The hint of an earlier item fades out first.
    QToolTip::hideText();
    for (int wait = 0; wait < 100 && QToolTip::isVisible(); ++wait)
        QTest::qWait(20);
    const QPoint at = view->visualRect(index).center();
    QHelpEvent help(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(view->viewport(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

const QHash<QString, QString> Names{
    {"1", "Cap Andrade"}, {"2", "1º Ten Barbosa"}, {"3", "2º Ten Cardoso"}, {"4", "1º Sgt Dantas"},
    {"5", "2º Sgt Esteves"}, {"6", "3º Sgt Fagundes"}, {"7", "Cb Gonçalves"}, {"8", "Cb Henriques"},
    {"9", "Cb Inácio"}, {"10", "Cb Jardim"}, {"11", "Cb Lemos"}, {"12", "Cb Magalhães"}};

QString named(const QString& num)
{
    return num + QStringLiteral(" (") + Names.value(num) + QLatin1Char(')');
}

}

class TestNamesBeside : public QObject {
    Q_OBJECT

    std::unique_ptr<FixtureFolder> m_data;
    std::unique_ptr<ScriptedDialogs> m_dialogs;

    void runSql(const QString& statement)
    {
        QVERIFY(QSqlQuery(m_data->module().database(Alias::Ravelha)).exec(statement));
    }

private slots:
    void init()
    {
        m_data = std::make_unique<FixtureFolder>();
        m_dialogs = std::make_unique<ScriptedDialogs>();
        Clock::setToday(QDate(2004, 3, 5));
    }
    void cleanup()
    {
        QToolTip::hideText();
        DeleteSharedWindows();
        QVERIFY2(m_dialogs->errors().isEmpty(), qPrintable(m_dialogs->errors().join('\n')));
        m_dialogs.reset();
        Clock::setToday(QDate());
        m_data.reset();
    }

    void swapTabNamesTheCandidatesAndTheTypedNumbers()
    {
        TFPrincipal window;
        window.show();
        SwapPage& page = *window.TrocasSv;
        window.PageControl1->setCurrentWidget(&page);
        QTest::mouseClick(page.Label32, Qt::LeftButton);
        page.Edit2->setText(QStringLiteral("09/03/04"));
        page.ComboBox1->setCurrentIndex(0);   // Of Dia: soldiers 1, 2 and 3
        QTest::mouseClick(page.Button7, Qt::LeftButton);
        QVERIFY(page.ListBox3->count() >= 3);
        QCOMPARE(page.LNomesCandidatos->text(), QString());   // no line chosen yet
        for (int row = 0; row < page.ListBox3->count(); ++row) {
            const QString num = page.ListBox3->item(row)->text().section(QLatin1Char(' '), 0, 0);
            page.ListBox3->setCurrentRow(row);
            QCOMPARE(page.LNomesCandidatos->text(), named(num));
            QCOMPARE(hintOf(page.ListBox3, page.ListBox3->model()->index(row, 0)), named(num));
        }

        QTest::mouseClick(page.Label45, Qt::LeftButton);
        QTest::keyClicks(page.Edit3, QStringLiteral("11"));
        QCOMPARE(page.LNomeA->text(), QStringLiteral("Cb Lemos"));
        QCOMPARE(page.Edit3->toolTip(), QStringLiteral("Cb Lemos"));
        QTest::keyClicks(page.Edit4, QStringLiteral("99"));
        QCOMPARE(page.LNomeB->text(), QStringLiteral("não consta do cadastro"));
        // "0" is nobody entering: no name, and no alarm.
        page.Edit4->setText(QStringLiteral("0"));
        QCOMPARE(page.LNomeB->text(), QString());
        // A soldier registered meanwhile is named at once.
        runSql(QStringLiteral("INSERT INTO Basico (Num, Nome, PstGrd) VALUES ('99', 'Nunes', 'Sd')"));
        page.Edit4->setText(QStringLiteral(" 99 "));
        QCOMPARE(page.LNomeB->text(), QStringLiteral("Sd Nunes"));
    }

    void manualGridNamesTheSoldiersOfTheChosenCell()
    {
        TFPrincipal window;
        window.show();
        ManualRosterPage& page = *window.EscalarManual;
        window.PageControl1->setCurrentWidget(&page);
        QTest::mouseClick(page.Edit6, Qt::LeftButton);
        page.Edit6->setText(QStringLiteral("02/03/04"));
        QTest::mouseClick(page.Button10, Qt::LeftButton);
        QTableWidget* grid = page.SGGradeSv;
        QCOMPARE(grid->item(3, 0)->text(), QStringLiteral("Cb Gda"));

        grid->item(3, 1)->setText(QStringLiteral("11  99"));
        grid->setCurrentCell(3, 1);
        QCOMPARE(page.LNomesGrade->text(), QStringLiteral("11 (Cb Lemos), 99 (não consta do cadastro)"));
        QCOMPARE(hintOf(grid, grid->model()->index(3, 1)), page.LNomesGrade->text());
        // The line follows what is typed into the chosen cell.
        grid->item(3, 1)->setText(QStringLiteral("12"));
        QCOMPARE(page.LNomesGrade->text(), named(QStringLiteral("12")));
        // A day or a service's name is no soldier's.
        grid->setCurrentCell(3, 2);
        QCOMPARE(page.LNomesGrade->text(), QString());
        QCOMPARE(hintOf(grid, grid->model()->index(0, 1)), QString());
    }

    void historySearchNamesTheSoldiersOfTheCurrentRecord()
    {
        TFPesqSv window;
        window.show();
        QAbstractItemModel* model = window.DBGPesqSv->model();
        const int last = model->rowCount() - 1;
        QCOMPARE(model->index(last, 3).data().toString(), QStringLiteral("11 12"));
        window.moveTo(last);
        QCOMPARE(window.LNomes->text(), QStringLiteral("11 (Cb Lemos), 12 (Cb Magalhães)"));
        // Every cell of a record names its soldiers.
        QCOMPARE(hintOf(window.DBGPesqSv, model->index(0, 0)), named(QStringLiteral("1")));
        QCOMPARE(hintOf(window.DBGPesqSv, model->index(last, 3)), window.LNomes->text());

        // The number typed to search for is named in its hint.
        QTest::keyClicks(window.Edit3, QStringLiteral("12"));
        QCOMPARE(window.Edit3->toolTip(), QStringLiteral("Cb Magalhães"));
        window.Edit3->clear();

        // A soldier taken out of the register since: his number is said to be nobody's.
        runSql(QStringLiteral("DELETE FROM Basico WHERE Num = '12'"));
        window.moveTo(0);
        window.moveTo(last);
        QCOMPARE(window.LNomes->text(), QStringLiteral("11 (Cb Lemos), 12 (não consta do cadastro)"));
    }

    void servicesPerSoldierAndBoardNameTheSoldierOfALine()
    {
        TFQuadroSv summary;
        summary.show();
        QTest::mouseClick(summary.BExecutar, Qt::LeftButton);
        QTableWidget* table = summary.SGQuadroSv;
        QVERIFY(table->rowCount() >= 2);
        const QString first = table->item(0, 0)->text();
        table->setCurrentCell(0, 1);
        QCOMPARE(summary.LNomes->text(), named(first));
        QCOMPARE(hintOf(table, table->model()->index(0, 0)), named(first));
        table->setCurrentCell(table->rowCount() - 1, 0);   // the line of sums
        QCOMPARE(summary.LNomes->text(), QString());

        TFQuadroEscalas board;
        board.show();
        board.FillWithEverySoldier();
        QTableWidget* grid = board.SGQuadroEscalas;
        const QString num = grid->item(1, 0)->text();
        QVERIFY(Names.contains(num));
        grid->setCurrentCell(1, 2);
        QCOMPARE(board.LNomes->text(), named(num));
        QCOMPARE(hintOf(grid, grid->model()->index(1, 0)), named(num));
        grid->setCurrentCell(0, 1);   // the services' names
        QCOMPARE(board.LNomes->text(), QString());
    }
};

QTEST_MAIN(TestNamesBeside)
#include "TestNamesBeside.moc"
