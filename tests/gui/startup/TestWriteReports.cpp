// Every write says what it did: after each successful write the main window's status line holds
// one sentence naming who, which services and how many records; on the small fixture (Of Dia 1 to
// 3, Adj Of 4 to 6, Cb Gda 7 to 12, rostered up to 29/02/04; soldier 5 away, real, 01/03 to
// 05/03/04) and, for the manual grid, on the initial data set. Today is 03/03/04.
#include "FixtureFolder.h"
#include "ScriptedDialogs.h"
#include "audit/UEquilibrio.h"
#include "common/ClickableLabel.h"
#include "common/ModalWindows.h"
#include "common/SharedWindows.h"
#include "common/WriteReports.h"
#include "data/Clock.h"
#include "data/UGlobal.h"
#include "maintenance/BackupPlace.h"
#include "maintenance/MaintenancePage.h"
#include "maintenance/ResetItems.h"
#include "maintenance/UBackup.h"
#include "maintenance/UEqualZerar.h"
#include "maintenance/UIncExcCol.h"
#include "maintenance/UIncExcInd.h"
#include "maintenance/USaiEscTemp.h"
#include "manual/ManualRosterPage.h"
#include "manual/SwapPage.h"
#include "manual/UEscolherSv.h"
#include "rostering/USemExped.h"
#include "startup/UPrincipal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// Each test checks the sentence WriteReports keeps after a write. init clears that sentence, and
// cleanup fails the test if any error dialog was shown.
class TestWriteReports : public QObject {
    Q_OBJECT

    std::unique_ptr<FixtureFolder> m_data;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    QList<int> m_ticked;   // what the service chooser gets ticked

    // The last sentence given to ReportWritten, read from the WriteReports singleton.
    QString reported() const { return WriteReports::instance().last(); }

    // The service chooser ticks m_ticked and closes; any other modal window is left to `act`.
    void onModal(const std::function<void(QDialog&)>& act = {})
    {
        // act is captured by value, so it outlives this call. m_ticked is read only when the
        // chooser opens, so setting it after onModal still takes effect.
        SetModalHook([this, act](QDialog& window) {
            if (auto* chooser = qobject_cast<TFEscolherSv*>(&window)) {
                for (int code : m_ticked)
                    chooser->CheckBox[code]->setChecked(true);
                QTest::mouseClick(chooser->Button6, Qt::LeftButton);
            } else if (act) {
                act(window);
            }
            // Returns each dialog's own result, so a dialog closed by act reports how it was
            // closed.
            return window.result();
        });
    }

private slots:
    void init()
    {
        m_data = std::make_unique<FixtureFolder>();
        m_dialogs = std::make_unique<ScriptedDialogs>();
        Clock::setToday(QDate(2004, 3, 3));
        // Empties the last report, so a test cannot pass on a sentence left over from the one
        // before.
        ReportWritten(QString());
        m_ticked.clear();
        // The default hook answers the chooser. Any other modal window gets no action and returns
        // its current result.
        onModal();
    }
    void cleanup()
    {
        // Checked before the dialogs are destroyed, with every error message listed in the
        // failure.
        QVERIFY2(m_dialogs->errors().isEmpty(), qPrintable(m_dialogs->errors().join('\n')));
        SetModalHook({});
        DeleteSharedWindows();
        m_dialogs.reset();
        Clock::setToday(QDate());
        m_data.reset();
    }

    void theMainWindowsStatusLineShowsTheLastReport()
    {
        TFPrincipal window;
        window.show();
        QCOMPARE(window.statusBar()->objectName(), QStringLiteral("StatusBar1"));
        // Item 11 through the main window: the services in their new order. Adj Of has 2 soldiers
        // available (5 is away) for 1 place; Of Dia 3 for 1 and Cb Gda 6 for 2 tie, in code order.
        m_dialogs->questionAnswers << true;
        QTest::mouseClick(window.Manutencao->item(QStringLiteral("Label3")), Qt::LeftButton);
        QCOMPARE(window.statusBar()->currentMessage(),
                 QStringLiteral("Gravadas as prioridades de 3 serviços: 1º Adj Of, 2º Of Dia, 3º Cb Gda."));
        // A report written outside the window still reaches its status line.
        ReportWritten(QStringLiteral("Outra gravação."));
        QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("Outra gravação."));
    }

    // Soldier 13, Sd Nunes, is added, then given services 1 and 3 through the chooser. Each step
    // leaves its own sentence.
    void individualInclusionAndItsServices()
    {
        TFIncExcInd window;
        window.show();
        window.Edit1->setText(QStringLiteral("13"));
        window.ComboBox1->setEditText(QStringLiteral("Sd"));
        window.Edit2->setText(QStringLiteral("Nunes"));
        QTest::mouseClick(window.BIncluir, Qt::LeftButton);
        QCOMPARE(reported(), QStringLiteral("13 (Sd Nunes) foi incluído no cadastro."));

        m_ticked = {1, 3};
        window.Edit1->setText(QStringLiteral("13"));
        QTest::mouseClick(window.BEscolher, Qt::LeftButton);
        QTest::mouseClick(window.BGravar, Qt::LeftButton);
        // With codes 1 and 3, the sentence names Of Dia and Cb Gda and counts 2 services.
        QCOMPARE(reported(), QStringLiteral("Gravado: 13 (Sd Nunes) está nas escalas de Of Dia e Cb Gda (2 serviços)."));
    }

    void collectiveInclusionAndItsServices()
    {
        QTemporaryDir files;
        const QString path = files.filePath(QStringLiteral("Entrada.Txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Two lines of number, rank and name, with CRLF ends. Both are loaded, selected and
        // included.
        file.write("40,Cb,Lima\r\n41,Cb,Rocha\r\n");
        file.close();
        TFIncExcCol window;
        window.show();
        window.LoadFileLines(path);
        window.ListBox1->selectAll();
        QTest::mouseClick(window.BIncluir, Qt::LeftButton);
        QCOMPARE(reported(), QStringLiteral("2 militares incluídos no cadastro: 40 e 41."));

        m_ticked = {3};
        m_dialogs->questionAnswers << true;   // the chooser's warning
        QTest::mouseClick(window.BEscolher, Qt::LeftButton);
        window.ListBox4->selectAll();
        // With only Cb Gda ticked, the two soldiers go into its roster and, by the sentence, out
        // of every other.
        QTest::mouseClick(window.BGravar, Qt::LeftButton);
        QCOMPARE(reported(), QStringLiteral("Gravado: 2 militares nas escalas de Cb Gda, e fora das demais."));
    }

    void absenceRecordedThenWrittenAndTheReturn()
    {
        TFSaiEscTemp window;
        window.show();
        window.Edit1->setText(QStringLiteral("7"));
        window.RBReal->setChecked(true);
        window.Edit2->setText(QStringLiteral("10/03/04"));
        window.Edit3->setText(QStringLiteral("12/03/04"));
        // Button1 only records the absence of 7 from 10/03 to 12/03/04.
        QTest::mouseClick(window.Button1, Qt::LeftButton);
        // Recorded, not yet written: the sentence says so.
        QCOMPARE(reported(), QStringLiteral("Registrado: Militar 7 (Cb Gonçalves): afastamento Real de 10/03/04 a "
                                            "12/03/04. Será gravado no cadastro com \"Fim Entradas\"."));
        // Button2 writes the recorded absence to the register.
        QTest::mouseClick(window.Button2, Qt::LeftButton);
        QCOMPARE(reported(), QStringLiteral("Gravado no cadastro: 1 afastamento."));

        // The input dialog answers 5, the soldier away from 01/03 to 05/03/04. ReturnToAllRosters
        // runs without a parent window.
        m_dialogs->inputAnswers << QStringLiteral("5");
        ReturnToAllRosters(nullptr);
        // Only Adj Of's counts change, the one roster 5 belongs to in this fixture.
        QCOMPARE(reported(),
                 QStringLiteral("Gravado: 5 (2º Sgt Esteves) voltou à escala; contagens acertadas em 1 serviço (Adj Of)."));
    }

    void equaliseAndZero()
    {
        TFEqualZerar window;
        window.show();
        // Button1 equalises all three services as of today, 03/03/04.
        QTest::mouseClick(window.Button1, Qt::LeftButton);
        QCOMPARE(reported(), QStringLiteral("Equalizadas em 03/03/04 as escalas de 3 serviços (Of Dia, Adj Of e Cb Gda)."));
        m_ticked = {1, 2};
        m_dialogs->questionAnswers << true;   // asked before the counts are lost, where the window asks
        QTest::mouseClick(window.Button2, Qt::LeftButton);
        // Codes 1 and 2 cover Of Dia and Adj Of, three soldiers each: 6 in all.
        QCOMPARE(reported(), QStringLiteral("Zeradas as contagens Pt e Vm de 6 militares nas escalas de Of Dia e Adj Of."));
    }

    void purgeSaysHowManyRecordsWent()
    {
        // The purge runs up to 28/02/04 and is confirmed; three history records are removed.
        m_dialogs->inputAnswers << QStringLiteral("28/02/04");
        m_dialogs->questionAnswers << true;
        PurgeHistory(nullptr);
        QCOMPARE(reported(), QStringLiteral("3 registros foram eliminados do Histórico."));
    }

    void backupSaveSaysWhereAndWhenAndTheWindowKeepsIt()
    {
        TFBackup window;
        window.show();
        QCOMPARE(window.LUltimaCopia->text(), QStringLiteral("Nenhuma cópia de segurança foi gravada neste local."));
        // One second back, so a save stamped at the start of the current second still falls inside
        // the range.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        QTest::mouseClick(window.BSalvar, Qt::LeftButton);
        const std::optional<QDateTime> saved = BackupPlace::CompletedAt(m_data->backupPath());
        // The copy's own completion time must lie between the click and now.
        QVERIFY(saved && *saved >= before && *saved <= QDateTime::currentDateTime());
        // The day as dd/MM/yy and the time as HH:mm, joined by " às ", as both the sentence and
        // the label show them.
        const QString when = saved->toString(QStringLiteral("dd/MM/yy")) + QStringLiteral(" às ")
                             + saved->toString(QStringLiteral("HH:mm"));
        QCOMPARE(reported(), QStringLiteral("Cópia de segurança gravada em %1 no dia %2.")
                                 .arg(QDir::toNativeSeparators(m_data->backupPath()), when));
        QCOMPARE(window.LUltimaCopia->text(), QStringLiteral("Última cópia: %1.").arg(when));
        // Read again from the copy itself when the window opens next.
        TFBackup again;
        // A new window reads the time back from the backup place and shows the same label.
        again.show();
        QCOMPARE(again.LUltimaCopia->text(), window.LUltimaCopia->text());
    }

    void swapSaysWhoLeftAndWhoEntered()
    {
        TFPrincipal window;
        window.show();
        SwapPage& page = *window.TrocasSv;
        // The swap page is made current before its controls are used.
        window.PageControl1->setCurrentWidget(&page);
        QTest::mouseClick(page.Label45, Qt::LeftButton);
        page.Edit3->setText(QStringLiteral("11"));
        page.Edit4->setText(QStringLiteral("7"));
        page.Edit5->setText(QStringLiteral("29/02/04"));
        page.ComboBox2->setCurrentIndex(2);
        page.RadioButton1->setChecked(true);
        m_dialogs->questionAnswers << true;
        // The question asked before the swap is answered yes. With these inputs, 11 leaves and 7
        // enters Cb Gda on 29/02/04.
        QTest::mouseClick(page.Button9, Qt::LeftButton);
        const QString sentence = QStringLiteral("Troca gravada no serviço Cb Gda de 29/02/04: sai 11 (Cb Lemos), "
                                                "entra 7 (Cb Gonçalves); o serviço conta só para quem entrou.");
        QCOMPARE(reported(), sentence);
        // The same sentence appears in the main window's status line.
        QCOMPARE(window.statusBar()->currentMessage(), sentence);
    }

    void redDaysIncludedAutomatically()
    {
        // Rostered up to 29/02/04, so the preparation period runs from there to 31/03/04.
        Global().LastRosteredDay = QStringLiteral("29/02/04");
        // Any modal window other than the chooser is taken to be the red-day window. The end day
        // is typed, Button1 is clicked, and the window is closed.
        onModal([](QDialog& dialog) {
            auto& window = static_cast<TFSemExped&>(dialog);
            window.Edit1->setText(QStringLiteral("31/03/04"));
            QTest::mouseClick(window.Button1, Qt::LeftButton);
            window.close();
        });
        m_dialogs->questionAnswers << false;   // the holidays' question on leaving
        // Called with no parent and with the last rostered day.
        OpenRedDayCalendar(nullptr, QStringLiteral("29/02/04"));
        // After 20/03/04: the 21st, 27th and 28th.
        QVERIFY2(reported().startsWith(QStringLiteral("Período de preparação até 31/03/04: 3 dias sem expediente "
                                                      "incluídos no calendário")),
                 qPrintable(reported()));
    }

    void chartSavedNamesTheFile()
    {
        QTemporaryDir folder;
        const QString png = folder.filePath(QStringLiteral("equilibrio.png"));
        // The save dialog's answer is queued before the window opens.
        m_dialogs->fileAnswers << png;
        TFEquilibrio window;
        window.show();
        QTest::mouseClick(window.ButtonSalvar, Qt::LeftButton);
        // The file must exist, not only be named in the sentence.
        QVERIFY(QFileInfo::exists(png));
        QCOMPARE(reported(), QStringLiteral("Gráfico gravado em %1.").arg(QDir::toNativeSeparators(png)));
    }

    void manualGridCommittedSaysHowManyRecords()
    {
        m_data.reset();   // one data module at a time
        m_data = std::make_unique<FixtureFolder>(QStringLiteral("inicial"));
        TFPrincipal window;
        window.show();
        ManualRosterPage& page = *window.EscalarManual;
        window.PageControl1->setCurrentWidget(&page);
        QTest::mouseClick(page.Edit6, Qt::LeftButton);
        // 04/03/04 is typed into Edit6, then Button10, BCorrigir, Button11 and Button12 are
        // clicked in that order.
        page.Edit6->setText(QStringLiteral("04/03/04"));
        QTest::mouseClick(page.Button10, Qt::LeftButton);
        QTest::mouseClick(page.BCorrigir, Qt::LeftButton);
        QTest::mouseClick(page.Button11, Qt::LeftButton);
        QTest::mouseClick(page.Button12, Qt::LeftButton);
        // Twelve records, covering 02/03/04 to 04/03/04.
        QCOMPARE(reported(), QStringLiteral("Escalado: 12 registros de serviço no histórico, de 02/03/04 a 04/03/04."));
        QCOMPARE(window.statusBar()->currentMessage(), reported());
    }
};

QTEST_MAIN(TestWriteReports)
#include "TestWriteReports.moc"
