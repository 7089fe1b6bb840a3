// Item 2 of "Manutenção" on the small fixture: soldiers 1 to 12, Of Dia 1 to 3, Adj Of 4 to 6,
// Cb Gda 7 to 12; soldier 5 is away (real) from 01/03 to 05/03/04, today is 03/03/04.
#include "FixtureFolder.h"
#include "ListItems.h"
#include "ScriptedDialogs.h"
#include "StoredTables.h"
#include "common/ModalWindows.h"
#include "common/SharedWindows.h"
#include "data/Clock.h"
#include "data/UGlobal.h"
#include "maintenance/UCorrigePstGrd.h"
#include "maintenance/UIncExcCol.h"
#include "manual/UEscolherSv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <memory>

namespace {

// Opening with WriteOnly empties an existing file, and the bytes are written as given, so the CRLF
// line ends and blank lines reach the loader unchanged.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Selects the lines of the list whose text starts with one of the prefixes.
void select(QListWidget* list, const QStringList& prefixes)
{
    // Clearing first leaves only the matching lines selected. The prefixes end in "," or " " so
    // that "1 " does not also pick "10 ..." or "12 ...".
    list->clearSelection();
    for (int row = 0; row < list->count(); ++row)
        for (const QString& prefix : prefixes)
            if (list->item(row)->text().startsWith(prefix))
                list->item(row)->setSelected(true);
}

// A click on the choice's round button.
void clickChoice(QRadioButton* choice)
{
    // The point is 6 pixels from the left edge at half the height, on the round indicator and not
    // on the caption text.
    QTest::mouseClick(choice, Qt::LeftButton, {}, QPoint(6, choice->height() / 2));
}

// Runs the statement on the Ravelha connection; if it fails, the statement text is printed with
// the failure.
void run(const QString& statement)
{
    QSqlQuery q(TDMGeral::instance().database(Alias::Ravelha));
    QVERIFY2(q.exec(statement), qPrintable(statement));
}

// Keeps the first pipe-separated field of each row, e.g. "8|7|2" gives "8", so only the numbers
// present are compared.
QStringList numbersIn(const QStringList& rows)
{
    QStringList nums;
    for (const QString& row : rows)
        nums << row.section(QLatin1Char('|'), 0, 0);
    return nums;
}

}

class TestIncExcCol : public QObject {
    Q_OBJECT

    std::unique_ptr<FixtureFolder> m_data;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<TFIncExcCol> m_window;
    // One temporary folder serves every slot, because init does not recreate it; files with the
    // same name are overwritten.
    QTemporaryDir m_files;
    // Codes the modal hook ticks when the service chooser opens; empty means nothing is ticked.
    QList<int> m_ticked;        // services ticked in the chooser
    QMap<QString, int> m_ranks; // spelling -> place of the model in the correction list
    // Label2 text of each correction window shown, in order, so a slot can check which spellings
    // needed a correction.
    QStringList m_corrections;

    // Snapshot of the register, the three rosters and the history, used to show that a refused or
    // cancelled action wrote nothing.
    QStringList tables() { return StoredTables(m_data->module(), {"Basico", "Sv1", "Sv2", "Sv3", "Hist"}); }

    // Loads a file of these lines into ListBox1 and selects them all.
    void loadLines(const QByteArray& content)
    {
        // The same file name is used each time, so every call replaces the previous content.
        const QString path = m_files.filePath("Entrada.Txt");
        writeFile(path, content);
        m_window->LoadFileLines(path);
        // Every loaded line is selected, so the next "Incluir" takes them all.
        m_window->ListBox1->selectAll();
    }

private slots:
    void init()
    {
        m_data = std::make_unique<FixtureFolder>();
        m_dialogs = std::make_unique<ScriptedDialogs>();
        // Today is fixed at 03/03/04 before the window exists, inside soldier 5's absence from
        // 01/03 to 05/03/04.
        Clock::setToday(QDate(2004, 3, 3));
        m_ticked.clear();
        m_ranks.clear();
        m_corrections.clear();
        // Installed before the window is created. The chooser gets the ticked codes and then its
        // Button6 click; a correction window gets the rank mapped to its spelling, or is rejected
        // when the spelling has no entry.
        SetModalHook([this](QDialog& window) {
            if (auto* chooser = qobject_cast<TFEscolherSv*>(&window)) {
                for (int code : m_ticked)
                    chooser->CheckBox[code]->setChecked(true);
                QTest::mouseClick(chooser->Button6, Qt::LeftButton);
            } else if (auto* correction = qobject_cast<TFCorrigePstGrd*>(&window)) {
                m_corrections << correction->Label2->text();
                if (m_ranks.contains(correction->Label2->text()))
                    correction->ComboBox1Click(m_ranks.value(correction->Label2->text()));
                else
                    correction->reject();
            }
            // Whatever the dialog's result is after the scripted clicks is returned to the code
            // that opened it.
            return window.result();
        });
        m_window = std::make_unique<TFIncExcCol>();
        m_window->show();
    }
    void cleanup()
    {
        m_window.reset();
        SetModalHook({});
        DeleteSharedWindows();
        // A null date hands today back to the real clock for later slots.
        Clock::setToday(QDate());
        m_dialogs.reset();
        m_data.reset();
    }

    void theWindowAsTheKeeperSeesIt()
    {
        TFIncExcCol& w = *m_window;
        QCOMPARE(w.windowTitle(), QStringLiteral("Inclusão/Exclusão Coletiva"));
        QCOMPARE(w.manualSection(), QStringLiteral("008"));
        const QList<QPair<QString, QString>> captions{
            {w.LTitulo->text(), "Inclusão Coletiva deMilitares"}, {w.LNoSistema->text(), "    No Sistema   "},
            {w.LNasEscalas->text(), "Nas Escalas"},               {w.LRelacao->text(), "Relação de Todos militares"},
            {w.Button2->text(), "Procurar Novo Arquivo"},         {w.BIncluir->text(), "Incluir "},
            {w.BExcluir->text(), "Excluir"},                      {w.GBUsarArquivo->title(), "Usar Arquivo"},
            {w.RBBege->text(), "Bege"},                           {w.RBAzul->text(), "Azul"},
            {w.Button1->text(), "Retorna Grade Azul"},            {w.BEscolher->text(), "Escolher Serviços"},
            {w.BGravar->text(), "Gravar"},                        {w.Button4->text(), "Sair"}};
        for (const auto& [shown, wanted] : captions)
            QCOMPARE(shown, wanted);
        // All four lists allow extended selection, which select() relies on to pick several lines.
        for (QListWidget* list : {w.ListBox1, w.ListBox2, w.ListBox3, w.ListBox4})
            QCOMPARE(list->selectionMode(), QAbstractItemView::ExtendedSelection);
        // Before any file or choice: "Gravar" is off, the file browser shows instead of the line
        // list, ListBox3 fills the right column, and ListBox2 lists all 12 soldiers.
        QVERIFY(!w.BGravar->isEnabled());
        QVERIFY(!w.Button1->isVisible() && !w.Button2->isVisible());
        QVERIFY(w.FileListBox1->isVisible() && !w.ListBox1->isVisible());
        QCOMPARE(w.rightColumnList(), w.ListBox3);
        QCOMPARE(w.ListBox2->count(), 12);
        QVERIFY(ItemsOf(w.ListBox2).contains(QStringLiteral("7 Cb Gonçalves")));
    }

    void theBrowserListsTxtFilesAndOpensOne()
    {
        // The blank line between the two records is dropped, so the list holds two lines.
        writeFile(m_files.filePath("Novos.Txt"), "30,Sd,Lima\r\n\r\n31,Sd,Rocha\r\n");
        writeFile(m_files.filePath("outros.TXT"), "32,Sd,Souto\r\n");
        writeFile(m_files.filePath("planilha.csv"), "33;Sd;Vaz\r\n");
        TFIncExcCol& w = *m_window;
        w.showFolder(m_files.path());
        auto* model = qobject_cast<QFileSystemModel*>(w.FileListBox1->model());
        // QTRY waits because the file model loads the folder in the background. Only the two
        // .Txt/.TXT files count, whatever their case, and the .csv file is left out.
        QTRY_COMPARE(model->rowCount(w.FileListBox1->rootIndex()), 2);
        QStringList shown;
        for (int row = 0; row < 2; ++row)
            shown << model->index(row, 0, w.FileListBox1->rootIndex()).data().toString();
        // Sorted, because the order the model returns is not what is checked.
        shown.sort();
        QCOMPARE(shown, (QStringList{"Novos.Txt", "outros.TXT"}));

        w.FileListBox1Click(model->index(m_files.filePath("Novos.Txt")));
        QCOMPARE(ItemsOf(w.ListBox1), (QStringList{"30,Sd,Lima", "31,Sd,Rocha"}));
        QVERIFY(w.ListBox1->isVisible() && w.Button2->isVisible() && !w.FileListBox1->isVisible());

        // A file that cannot be read: its name in the error, the lines as they were.
        w.LoadFileLines(m_files.filePath("Sumiu.Txt"));
        QCOMPARE(m_dialogs->errors().size(), 1);
        QVERIFY(m_dialogs->errors().first().contains("Sumiu.Txt"));
        QCOMPARE(ItemsOf(w.ListBox1), (QStringList{"30,Sd,Lima", "31,Sd,Rocha"}));
        // Nor one past what a collective inclusion file holds (a device that never ends).
        w.LoadFileLines(QStringLiteral("/dev/zero"));
        QCOMPARE(m_dialogs->errors().size(), 2);
        // The message names the file without its folder, and the loaded lines are again unchanged.
        QVERIFY2(m_dialogs->errors().last().startsWith("O arquivo zero é grande demais"), qPrintable(m_dialogs->errors().last()));
        QCOMPARE(ItemsOf(w.ListBox1), (QStringList{"30,Sd,Lima", "31,Sd,Rocha"}));

        // Button2 leaves the lines and brings back the file browser.
        QTest::mouseClick(w.Button2, Qt::LeftButton);
        QVERIFY(w.FileListBox1->isVisible() && !w.ListBox1->isVisible() && !w.Button2->isVisible());
    }

    // The chooser opens at the keeper's home folder, deep as it may lie, with the tree open on it; one
    // click on a folder lists its files, one click on a file shows its lines.
    void theChooserStartsAtHomeAndTakesOneClick()
    {
        const QString home = m_files.filePath("casa/do/sargenteante");
        QVERIFY(QDir().mkpath(home + "/recrutas"));
        writeFile(home + "/Novos.Txt", "30,Sd,Lima\r\n");
        writeFile(home + "/recrutas/Turma.Txt", "40,Sd,Vaz\r\n41,Sd,Reis\r\n");
        // HOME is changed only while the window is built, which is when it reads its starting
        // folder, and is put back right away.
        const QByteArray oldHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(home));
        TFIncExcCol w;
        qputenv("HOME", oldHome);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        QCOMPARE(w.shownFolder(), QDir::cleanPath(home));
        auto* folders = qobject_cast<QFileSystemModel*>(w.DirectoryListBox1->model());
        QTRY_COMPARE(folders->filePath(w.DirectoryListBox1->currentIndex()), QDir::cleanPath(home));
        // The home folder stands in the tree's view, open, once its folders above are read.
        QTRY_VERIFY(w.DirectoryListBox1->viewport()->rect().contains(w.DirectoryListBox1->visualRect(w.DirectoryListBox1->currentIndex())));
        QVERIFY(w.DirectoryListBox1->isExpanded(w.DirectoryListBox1->currentIndex()));
        auto* files = qobject_cast<QFileSystemModel*>(w.FileListBox1->model());
        QTRY_COMPARE(files->rowCount(w.FileListBox1->rootIndex()), 1);

        const QModelIndex recrutas = folders->index(home + "/recrutas");
        QTRY_VERIFY(w.DirectoryListBox1->visualRect(recrutas).isValid());
        // The tree still sorts and takes in folders read late (the temporary folder's, which other
        // runs change), and the rows move: the keeper brings the folder into view, then clicks it.
        QTRY_VERIFY([&] {
            w.DirectoryListBox1->scrollTo(recrutas);
            return w.DirectoryListBox1->viewport()->rect().contains(w.DirectoryListBox1->visualRect(recrutas));
        }());
        // A single click at the centre of the row, in viewport coordinates, must switch the shown
        // folder at once.
        QTest::mouseClick(w.DirectoryListBox1->viewport(), Qt::LeftButton, {}, w.DirectoryListBox1->visualRect(recrutas).center());
        QCOMPARE(w.shownFolder(), QDir::cleanPath(home + "/recrutas"));
        QTRY_COMPARE(files->rowCount(w.FileListBox1->rootIndex()), 1);
        const QModelIndex turma = files->index(home + "/recrutas/Turma.Txt");
        QTRY_VERIFY(w.FileListBox1->visualRect(turma).isValid());
        QTRY_VERIFY([&] {
            w.FileListBox1->scrollTo(turma);
            return w.FileListBox1->viewport()->rect().contains(w.FileListBox1->visualRect(turma));
        }());
        QTest::mouseClick(w.FileListBox1->viewport(), Qt::LeftButton, {}, w.FileListBox1->visualRect(turma).center());
        QCOMPARE(ItemsOf(w.ListBox1), (QStringList{"40,Sd,Vaz", "41,Sd,Reis"}));
        QVERIFY(w.ListBox1->isVisible());
    }

    void includeFillsTheBeigeListInTheRightColumn()
    {
        TFIncExcCol& w = *m_window;
        // With no line selected, "Incluir" gives only this message.
        QTest::mouseClick(w.BIncluir, Qt::LeftButton);
        QCOMPARE(m_dialogs->messages(), QStringList{"Você deve selecionar os militares a serem incluídos"});

        m_ranks = {{"Sgt", 4}};   // the fifth model, 1º Sgt
        // "Silva, J." keeps its comma, so fields after the third belong to the name; the "Souto"
        // line is loaded but not selected.
        loadLines("1234,Sgt,Silva, J.\r\n40,Cabo,Lima\r\n41,Sgt,Rocha\r\n42,Sd,Souto\r\n");
        select(w.ListBox1, {"1234,", "40,", "41,"});
        QTest::mouseClick(w.BIncluir, Qt::LeftButton);
        QCOMPARE(m_dialogs->errors(), QStringList());
        // Only "Sgt" went through the correction window, as rank 4; "Cabo" became "Cb" without
        // one.
        QCOMPARE(m_corrections, QStringList{"Sgt"});
        QCOMPARE(ItemsOf(w.ListBox4), (QStringList{"1234 1º Sgt Silva, J.", "40 Cb Lima", "41 1º Sgt Rocha"}));
        QCOMPARE(w.rightColumnList(), w.ListBox4);
        QVERIFY(w.ListBox4->isVisible());
        QVERIFY(w.RBBege->isChecked());
        // The 12 fixture soldiers plus the 3 included make 15.
        QCOMPARE(w.ListBox2->count(), 15);
        QVERIFY(ItemsOf(w.ListBox2).contains("1234 1º Sgt Silva, J."));
        QVERIFY(StoredRows(m_data->module(), "Basico").contains("41|Rocha|1º Sgt||||"));

        // A second run: the beige list holds only its own soldiers.
        select(w.ListBox1, {"42,", "40,"});
        QTest::mouseClick(w.BIncluir, Qt::LeftButton);
        QCOMPARE(ItemsOf(w.ListBox4), QStringList{"42 Sd Souto"});
        QVERIFY(m_dialogs->messages().contains("        Registro: 40,Cabo,Lima\n\n Já está incluído no Sistema"));
    }

    void aBadLineIsRefusedAndNothingIsRegistered()
    {
        TFIncExcCol& w = *m_window;
        // The second line has two fields, and loadLines selects both lines.
        loadLines("40,Sd,Lima\r\n41,Sd\r\n");
        const QStringList before = tables();
        QTest::mouseClick(w.BIncluir, Qt::LeftButton);
        // A single error names the bad line; the valid first line is not saved either, so no
        // table, list or choice changes.
        QCOMPARE(m_dialogs->errors().size(), 1);
        QVERIFY(m_dialogs->errors().first().startsWith(
            "              Registro: 41,Sd\n\nCampos Número, Posto e Nome devem ser preenchidos"));
        QCOMPARE(tables(), before);
        QCOMPARE(w.ListBox4->count(), 0);
        QVERIFY(!w.RBBege->isChecked());
        QCOMPARE(w.ListBox2->count(), 12);
    }

    void gravarPutsTheBeigeSoldiersIntoTheTickedServices()
    {
        TFIncExcCol& w = *m_window;
        // Every Sv3 row gets 3 and 5, except soldier 8, who gets 7 and 2.
        run("UPDATE Sv3 SET Pt = 3, Vm = 5");
        run("UPDATE Sv3 SET Pt = 7, Vm = 2 WHERE Num = '8'");
        loadLines("40,Cb,Lima\r\n41,Cb,Rocha\r\n");
        QTest::mouseClick(w.BIncluir, Qt::LeftButton);
        QCOMPARE(w.rightColumnList(), w.ListBox4);

        // Ticks service 3 in the chooser and answers Yes to the warning that follows.
        m_ticked = {3};
        m_dialogs->questionAnswers.enqueue(true);
        QTest::mouseClick(w.BEscolher, Qt::LeftButton);
        QVERIFY(m_dialogs->shown.last().startsWith("question:  IMPORTANTE: O militar somente concorrerá aos Serviços marcados\n"));
        // After the chooser a choice is pending, and that is what enables "Gravar".
        QVERIFY(w.choicePending() && w.BGravar->isEnabled());
        w.ListBox4->selectAll();
        QTest::mouseClick(w.BGravar, Qt::LeftButton);
        QCOMPARE(m_dialogs->errors(), QStringList());
        // Both start at the level Cb Gda had before: Pt 3 and Vm 2, taken separately.
        QCOMPARE(StoredRows(m_data->module(), "Sv3"), (QStringList{"10|3|5", "11|3|5", "12|3|5", "40|3|2", "41|3|2",
                                                                   "7|3|5", "8|7|2", "9|3|5"}));
        QVERIFY(!w.choicePending() && !w.BGravar->isEnabled());
        // 12 + 2 included soldiers.
        QCOMPARE(w.ListBox2->count(), 14);
        // After a save the blue list returns to the middle and the pending choice is cleared.
        QVERIFY(w.blueListInMiddle());
    }

    void gravarFromTheBlueListKeepsCountsAndLeavesUntickedServices()
    {
        TFIncExcCol& w = *m_window;
        run("UPDATE Sv2 SET Pt = 6, Vm = 4 WHERE Num = '6'");
        QTest::mouseClick(w.BEscolher, Qt::LeftButton);
        // With neither the beige nor the blue list chosen, "Escolher Serviços" stops at this
        // message.
        QCOMPARE(m_dialogs->messages(), QStringList{"Você deve selecionar o Arquivo Bege ou Azul"});

        // Choosing blue puts ListBox2 in the right column and shows "Retorna Grade Azul".
        clickChoice(w.RBAzul);
        QCOMPARE(w.rightColumnList(), w.ListBox2);
        QVERIFY(w.Button1->isVisible() && !w.blueListInMiddle());
        m_ticked = {2};
        m_dialogs->questionAnswers.enqueue(true);
        QTest::mouseClick(w.BEscolher, Qt::LeftButton);
        // Selects soldiers 6 and 1 of the blue list for service 2.
        select(w.ListBox2, {"6 ", "1 "});
        QTest::mouseClick(w.BGravar, Qt::LeftButton);
        QCOMPARE(m_dialogs->errors(), QStringList());
        // 6 keeps his counts; 1 leaves Of Dia and joins Adj Of at its level (5 is away).
        QCOMPARE(StoredRows(m_data->module(), "Sv2"), (QStringList{"1|1|0", "4|1|0", "5|0|1", "6|6|4"}));
        QCOMPARE(numbersIn(StoredRows(m_data->module(), "Sv1")), (QStringList{"2", "3"}));
        QVERIFY(w.blueListInMiddle() && !w.RBAzul->isChecked() && !w.Button1->isVisible());

        // Neither list chosen any more: "Gravar" refuses and changes nothing.
        m_dialogs->questionAnswers.enqueue(false);
        clickChoice(w.RBAzul);
        QTest::mouseClick(w.BEscolher, Qt::LeftButton);
        // "Retorna Grade Azul" puts ListBox3 back, so neither list is chosen when "Gravar" is
        // clicked.
        QTest::mouseClick(w.Button1, Qt::LeftButton);
        QCOMPARE(w.rightColumnList(), w.ListBox3);
        const QStringList before = tables();
        QTest::mouseClick(w.BGravar, Qt::LeftButton);
        QCOMPARE(m_dialogs->messages().last(), QStringLiteral("Você deve selecionar o Arquivo Bege ou Azul"));
        QCOMPARE(tables(), before);
    }

    void excluirAsksThenRemovesFromEveryRosterAndTheRegister()
    {
        TFIncExcCol& w = *m_window;
        const QStringList before = tables();
        // Selects soldiers 2, 5 and 8, one from each service.
        select(w.ListBox2, {"2 ", "5 ", "8 "});
        m_dialogs->questionAnswers.enqueue(false);
        QTest::mouseClick(w.BExcluir, Qt::LeftButton);
        // The question counts the selected soldiers, and the No that follows writes nothing.
        QVERIFY(m_dialogs->shown.last().contains("3 militares"));
        QCOMPARE(tables(), before);

        const QStringList hist = StoredRows(m_data->module(), "Hist");
        m_dialogs->questionAnswers.enqueue(true);
        QTest::mouseClick(w.BExcluir, Qt::LeftButton);
        // Rows compare as text, so "10" to "12" come before "3".
        QCOMPARE(numbersIn(StoredRows(m_data->module(), "Basico")),
                 (QStringList{"1", "10", "11", "12", "3", "4", "6", "7", "9"}));
        QCOMPARE(numbersIn(StoredRows(m_data->module(), "Sv1")), (QStringList{"1", "3"}));
        QCOMPARE(numbersIn(StoredRows(m_data->module(), "Sv2")), (QStringList{"4", "6"}));
        QCOMPARE(numbersIn(StoredRows(m_data->module(), "Sv3")), (QStringList{"10", "11", "12", "7", "9"}));
        // The history rows stay exactly as they were.
        QCOMPARE(StoredRows(m_data->module(), "Hist"), hist);
        // 12 - 3 removed soldiers.
        QCOMPARE(w.ListBox2->count(), 9);
        QVERIFY(!ItemsOf(w.ListBox2).contains("5 2º Sgt Esteves"));
    }

    void closingWithAChoicePendingWarns()
    {
        TFIncExcCol& w = *m_window;
        clickChoice(w.RBAzul);
        m_dialogs->questionAnswers.enqueue(false);   // No still leaves the choice pending
        QTest::mouseClick(w.BEscolher, Qt::LeftButton);
        QVERIFY(w.choicePending());
        const QStringList before = tables();
        // "Sair" closes the window even with a choice pending, shows the warning, clears the
        // choice and writes nothing.
        QTest::mouseClick(w.Button4, Qt::LeftButton);
        QVERIFY(!w.isVisible());
        QCOMPARE(m_dialogs->messages(), QStringList{"Você escolheu Serviço mas não gravou o registro"});
        QVERIFY(!w.choicePending());
        QCOMPARE(tables(), before);
    }

};

QTEST_MAIN(TestIncExcCol)
#include "TestIncExcCol.moc"
