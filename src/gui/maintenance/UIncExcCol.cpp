/*
 * Builds the collective inclusion window and drives its steps. The left column shows a file
 * browser until a "*.Txt" file is picked; then ListBox1 shows that file's lines. "Incluir "
 * registers the selected lines and puts the included ones in the beige ListBox4, and "Excluir"
 * removes the soldiers selected in the blue ListBox2. The right column is a stacked layout that
 * shows either the empty grey ListBox3, the beige list, or (after "Azul") the blue list itself;
 * while the blue list is on the right, a placeholder label takes its place in the middle column.
 * "Escolher Serviços" sets m_choicePending and enables "Gravar", which saves the services for the
 * soldiers selected in the ticked list; closing runs through done, where FormClose warns about an
 * unsaved choice.
 */
#include "UIncExcCol.h"

#include "UCorrigePstGrd.h"
#include "common/BusyCursor.h"
#include "common/Controls.h"
#include "common/Dialogs.h"
#include "common/Guarded.h"
#include "common/WriteReports.h"
#include "maintenance/WrittenLines.h"
#include "common/ModalWindows.h"
#include "data/Clock.h"
#include "data/UGlobal.h"
#include "maintenance/CollectiveInclusion.h"
#include "manual/UEscolherSv.h"
#include "rostering/RosterSession.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListView>
#include <QShowEvent>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Shared by "Escolher Serviços" and "Gravar", which both refuse to act until one of the two lists
// is ticked.
const QString ChooseBeigeOrBlue = QStringLiteral("Você deve selecionar o Arquivo Bege ou Azul");

// All four lists allow several rows to be picked with Shift and Ctrl, since every action works on
// the whole selection.
QListWidget* makeList(const QString& name, const QString& colour, QWidget* parent)
{
    auto* list = Named<QListWidget>(name, parent);
    // ExtendedSelection lets the keeper select many soldiers for one inclusion, exclusion or save.
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setStyleSheet(QStringLiteral("QListWidget { background: %1; color: black; }").arg(colour));
    list->setMinimumSize(280, 330);
    return list;
}

// The selected lines of a list, top to bottom.
QStringList selectedLines(const QListWidget* list)
{
    QStringList lines;
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->isSelected())
            lines << list->item(row)->text();
    return lines;
}

// Leaves neither Bege nor Azul ticked; the later checks in BEscolherClick and BGravarClick treat
// that as no list chosen.
void untick(QRadioButton* bege, QRadioButton* azul)
{
    UntickChoices({bege, azul});
}

}

TFIncExcCol::TFIncExcCol(QWidget* parent) : FormWindow(QStringLiteral("008"), parent)
{
    setObjectName(QStringLiteral("FIncExcCol"));
    setWindowTitle(QStringLiteral("Inclusão/Exclusão Coletiva"));

    LTitulo = Named<QLabel>(QStringLiteral("LTitulo"), QStringLiteral("Inclusão Coletiva deMilitares"), this);
    QFont font = LTitulo->font();
    font.setBold(true);
    // The title grows by three points; the column headings below end one point above the default,
    // e.g. 9 pt becomes 12 for the title and 10 for the headings.
    font.setPointSizeF(font.pointSizeF() + 3);
    LTitulo->setFont(font);
    LTitulo->setAlignment(Qt::AlignCenter);
    QFont heading = LTitulo->font();
    heading.setPointSizeF(heading.pointSizeF() - 2);
    LNoSistema = Named<QLabel>(QStringLiteral("LNoSistema"), QStringLiteral("    No Sistema   "), this);
    LNasEscalas = Named<QLabel>(QStringLiteral("LNasEscalas"), QStringLiteral("Nas Escalas"), this);
    for (QLabel* label : {LNoSistema, LNasEscalas}) {
        label->setFont(heading);
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(QStringLiteral("QLabel { border-bottom: 2px solid #808080; padding: 2px; }"));
    }
    LRelacao = Named<QLabel>(QStringLiteral("LRelacao"), QStringLiteral("Relação de Todos militares"), this);

    // The file browser: drive, folder and the "*.Txt" files of the folder.
    auto* browser = new QWidget(this);
    DriveComboBox1 = Named<QComboBox>(QStringLiteral("DriveComboBox1"), browser);
    for (const QFileInfo& drive : QDir::drives())
        DriveComboBox1->addItem(QDir::toNativeSeparators(drive.absoluteFilePath()), drive.absoluteFilePath());
    m_folders = new QFileSystemModel(this);
    // Lists folders and drives only; the files of the chosen folder are listed by the second
    // model.
    m_folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    // An empty root path makes the model start at the top, so every drive can be reached in the
    // tree.
    m_folders->setRootPath(QString());
    DirectoryListBox1 = Named<QTreeView>(QStringLiteral("DirectoryListBox1"), browser);
    DirectoryListBox1->setModel(m_folders);
    DirectoryListBox1->setHeaderHidden(true);
    // Keeps only the name column; size, type and date are hidden.
    for (int column = 1; column < m_folders->columnCount(); ++column)
        DirectoryListBox1->hideColumn(column);
    m_files = new QFileSystemModel(this);
    m_files->setFilter(QDir::Files | QDir::NoDotAndDotDot);
    m_files->setNameFilters({QStringLiteral("*.Txt")});
    // Files that do not match "*.Txt" are left out of the list instead of being shown greyed.
    m_files->setNameFilterDisables(false);
    FileListBox1 = Named<QListView>(QStringLiteral("FileListBox1"), browser);
    FileListBox1->setModel(m_files);
    FileListBox1->setStyleSheet(QStringLiteral("QListView { background: #ffffe1; color: black; }"));
    auto* browserLayout = new QVBoxLayout(browser);
    browserLayout->setContentsMargins(0, 0, 0, 0);
    browserLayout->addWidget(DriveComboBox1);
    browserLayout->addWidget(DirectoryListBox1, 3);
    browserLayout->addWidget(new QLabel(QStringLiteral("Arquivos (*.Txt):"), browser));
    browserLayout->addWidget(FileListBox1, 2);

    ListBox1 = makeList(QStringLiteral("ListBox1"), QStringLiteral("#ffffe1"), this);
    ListBox4 = makeList(QStringLiteral("ListBox4"), QStringLiteral("#ffffe1"), this);
    ListBox2 = makeList(QStringLiteral("ListBox2"), QStringLiteral("#00ffff"), this);
    ListBox3 = makeList(QStringLiteral("ListBox3"), QStringLiteral("#c0c0c0"), this);

    Button2 = Named<QPushButton>(QStringLiteral("Button2"), QStringLiteral("Procurar Novo Arquivo"), this);
    BIncluir = Named<QPushButton>(QStringLiteral("BIncluir"), QStringLiteral("Incluir "), this);
    BExcluir = Named<QPushButton>(QStringLiteral("BExcluir"), QStringLiteral("Excluir"), this);
    BIncluir->setToolTip(QStringLiteral("Selecionar Militar(res)"));
    BExcluir->setToolTip(QStringLiteral("Selecionar Militar(res)"));
    GBUsarArquivo = Named<QGroupBox>(QStringLiteral("GBUsarArquivo"), QStringLiteral("Usar Arquivo"), this);
    RBBege = Named<QRadioButton>(QStringLiteral("RBBege"), QStringLiteral("Bege"), GBUsarArquivo);
    RBAzul = Named<QRadioButton>(QStringLiteral("RBAzul"), QStringLiteral("Azul"), GBUsarArquivo);
    auto* choices = new QHBoxLayout(GBUsarArquivo);
    choices->addWidget(RBBege);
    choices->addWidget(RBAzul);
    choices->addStretch();
    Button1 = Named<QPushButton>(QStringLiteral("Button1"), QStringLiteral("Retorna Grade Azul"), this);
    BEscolher = Named<QPushButton>(QStringLiteral("BEscolher"), QStringLiteral("Escolher Serviços"), this);
    BGravar = Named<QPushButton>(QStringLiteral("BGravar"), QStringLiteral("Gravar"), this);
    Button4 = Named<QPushButton>(QStringLiteral("Button4"), QStringLiteral("Sair"), this);
    // With autoDefault off, pressing Enter in the dialog does not set off whichever button has
    // focus.
    for (QPushButton* button : {Button2, BIncluir, BExcluir, Button1, BEscolher, BGravar, Button4}) {
        button->setAutoDefault(false);
        button->setMinimumHeight(30);
    }

    // Left column: the browser or the file's lines; middle: the blue list; right: what "Gravar" uses.
    m_left = new QStackedWidget(this);
    // The order of these two pages is what showBrowser relies on: page 0 is the browser and page 1
    // is ListBox1.
    m_left->addWidget(browser);
    m_left->addWidget(ListBox1);
    auto* leftColumn = new QVBoxLayout;
    leftColumn->addWidget(new QLabel(QStringLiteral("Arquivo de inclusão"), this));
    leftColumn->addWidget(m_left, 1);
    leftColumn->addWidget(Button2);
    auto* fileButtons = new QHBoxLayout;
    fileButtons->addWidget(BIncluir);
    fileButtons->addWidget(BExcluir);
    leftColumn->addLayout(fileButtons);

    auto* middleColumn = new QVBoxLayout;
    middleColumn->addWidget(LRelacao);
    m_middle = new QVBoxLayout;
    m_middle->setContentsMargins(0, 0, 0, 0);
    // The placeholder gets the same minimum size as the lists, so the middle column keeps its
    // width while the blue list sits on the right.
    m_blueAway = Named<QLabel>(QStringLiteral("LRelacaoADireita"),
                               QStringLiteral("A Relação de Todos militares\nestá na coluna da direita"), this);
    m_blueAway->setAlignment(Qt::AlignCenter);
    m_blueAway->setStyleSheet(QStringLiteral("QLabel { border: 1px dashed #808080; color: #404040; }"));
    m_blueAway->setMinimumSize(280, 330);
    m_blueAway->hide();
    m_middle->addWidget(m_blueAway);
    m_middle->addWidget(ListBox2);
    middleColumn->addLayout(m_middle, 1);
    auto* useList = new QHBoxLayout;
    useList->addWidget(GBUsarArquivo);
    useList->addWidget(Button1);
    middleColumn->addLayout(useList);

    auto* rightColumn = new QVBoxLayout;
    rightColumn->addWidget(new QLabel(QStringLiteral("Militares a gravar nos serviços"), this));
    auto* rightHolder = new QWidget(this);
    // ListBox3 is added first, so the grey empty list is in front until a file choice is ticked.
    m_right = new QStackedLayout(rightHolder);
    m_right->addWidget(ListBox3);
    m_right->addWidget(ListBox4);
    rightColumn->addWidget(rightHolder, 1);
    auto* serviceButtons = new QHBoxLayout;
    serviceButtons->addWidget(BEscolher);
    serviceButtons->addWidget(BGravar);
    rightColumn->addLayout(serviceButtons);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(14, 10, 14, 10);
    grid->setHorizontalSpacing(14);
    grid->addWidget(LTitulo, 0, 0, 1, 3);
    grid->addWidget(LNoSistema, 1, 0, 1, 2);
    grid->addWidget(LNasEscalas, 1, 2);
    grid->addLayout(leftColumn, 2, 0);
    grid->addLayout(middleColumn, 2, 1);
    grid->addLayout(rightColumn, 2, 2);
    grid->addWidget(Button4, 3, 2, Qt::AlignRight);
    grid->setRowStretch(2, 1);
    for (int column = 0; column < 3; ++column)
        grid->setColumnStretch(column, 1);
    resize(960, 620);

    connect(DriveComboBox1, &QComboBox::activated, this, [this](int index) {
        // The item text uses native separators for display; the item data holds the path in the
        // form the models expect.
        showFolder(DriveComboBox1->itemData(index).toString());
    });
    // One click on a folder lists its files and opens it.
    connect(DirectoryListBox1, &QTreeView::clicked, this,
            [this](const QModelIndex& index) { showFolder(m_folders->filePath(index)); });
    // The folders are read in the background: until the folders above the listed one are read, the
    // tree cannot open down to it, and it showed the top of the disk instead of the keeper's home.
    connect(m_folders, &QFileSystemModel::directoryLoaded, this, [this](const QString& loaded) {
        const QString folder = QDir::cleanPath(loaded);
        // Matches the loaded folder itself or any of its ancestors. A slash is appended before the
        // prefix test so that "/home/a" is not taken as an ancestor of "/home/ab"; a root such as
        // "/" already ends with one.
        if (m_folder == folder || m_folder.startsWith(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/')))
            openTreeAt(m_folder);
    });
    connect(FileListBox1, &QListView::clicked, this, &TFIncExcCol::FileListBox1Click);
    connect(Button2, &QPushButton::clicked, this, &TFIncExcCol::Button2Click);
    connect(BIncluir, &QPushButton::clicked, this, &TFIncExcCol::BIncluirClick);
    connect(BExcluir, &QPushButton::clicked, this, &TFIncExcCol::BExcluirClick);
    connect(RBBege, &QRadioButton::clicked, this, &TFIncExcCol::RBBegeClick);
    connect(RBAzul, &QRadioButton::clicked, this, &TFIncExcCol::RBAzulClick);
    connect(Button1, &QPushButton::clicked, this, &TFIncExcCol::Button1Click);
    connect(BEscolher, &QPushButton::clicked, this, &TFIncExcCol::BEscolherClick);
    connect(BGravar, &QPushButton::clicked, this, &TFIncExcCol::BGravarClick);
    connect(Button4, &QPushButton::clicked, this, &TFIncExcCol::Button4Click);

    // Starting state: nothing chosen yet, so "Gravar" is off, "Retorna Grade Azul" is hidden and
    // the browser opens on the home folder.
    BGravar->setEnabled(false);
    Button1->hide();
    showBrowser(true);
    showFolder(QDir::homePath());
    offerPersonnelLookup();
}

void TFIncExcCol::showFolder(const QString& path)
{
    // Cleaned so it compares equal with the cleaned paths seen in the directoryLoaded handler.
    m_folder = QDir::cleanPath(path);
    openTreeAt(m_folder);
    // setRootPath returns the model index of the folder, which becomes the root of the file list.
    FileListBox1->setRootIndex(m_files->setRootPath(path));
}

void TFIncExcCol::openTreeAt(const QString& path)
{
    // The index stays invalid until the model has read the folders above this one; the
    // directoryLoaded handler calls this again once they are read.
    const QModelIndex folder = m_folders->index(path);
    DirectoryListBox1->setCurrentIndex(folder);
    DirectoryListBox1->expand(folder);
    DirectoryListBox1->scrollTo(folder, QAbstractItemView::PositionAtCenter);
}

QListWidget* TFIncExcCol::rightColumnList() const
{
    // Whichever of ListBox3, ListBox4 or ListBox2 is in front of the stack is returned.
    return qobject_cast<QListWidget*>(m_right->currentWidget());
}

bool TFIncExcCol::blueListInMiddle() const
{
    // indexOf gives -1 once ListBox2 has been moved into the right-hand stack.
    return m_middle->indexOf(ListBox2) >= 0;
}

void TFIncExcCol::showEvent(QShowEvent* event)
{
    // Restoring a minimised window is no new activation: the lists keep what they hold.
    if (event->spontaneous()) {
        // Skips FormWindow::showEvent and goes straight to QDialog, so a spontaneous show does not
        // reset the window.
        QDialog::showEvent(event);
        return;
    }
    FormWindow::showEvent(event);
}

void TFIncExcCol::showBrowser(bool browsing)
{
    m_left->setCurrentIndex(browsing ? 0 : 1);
    // "Procurar Novo Arquivo" is useful only while a file's lines are shown, as a way back to the
    // browser.
    Button2->setVisible(!browsing);
}

void TFIncExcCol::fillBlueList()
{
    // Cleared first so a refresh never appends a second copy of the rows.
    ListBox2->clear();
    ListBox2->addItems(RegisteredSoldierLines());
}

void TFIncExcCol::moveBlueListToMiddle()
{
    if (blueListInMiddle())
        return;
    // While in the stack, ListBox2 may have been hidden as a page that was not in front, so it is
    // shown again after the move.
    m_right->removeWidget(ListBox2);
    m_middle->addWidget(ListBox2);
    ListBox2->show();
    m_blueAway->hide();
}

void TFIncExcCol::FormActivate()
{
    // Resets everything except ListBox4, which keeps the beige lines of the last inclusion across
    // activations.
    m_choicePending = false;
    BGravar->setEnabled(false);
    untick(RBBege, RBAzul);
    Button1->hide();
    ListBox1->clear();
    ListBox2->clear();
    ListBox3->clear();
    showBrowser(true);
    moveBlueListToMiddle();
    m_right->setCurrentWidget(ListBox3);
    // If reading the soldiers fails, the rest of the reset has already happened and the blue list
    // stays empty.
    Guarded([this] { fillBlueList(); });
}

void TFIncExcCol::FileListBox1Click(const QModelIndex& index)
{
    if (index.isValid() && !m_files->isDir(index))
        LoadFileLines(m_files->filePath(index));
}

void TFIncExcCol::LoadFileLines(const QString& path)
{
    // A file that cannot be read leaves the list and the browser as they were.
    Guarded([this, &path] {
        // Read before the list is cleared, so a failed read leaves the old lines in place.
        const QStringList lines = ReadCollectiveFile(path);
        ListBox1->clear();
        ListBox1->addItems(lines);
        showBrowser(false);
    });
}

void TFIncExcCol::Button2Click()
{
    showBrowser(true);
}

void TFIncExcCol::BIncluirClick()
{
    const QStringList lines = selectedLines(ListBox1);
    if (lines.isEmpty()) {
        Dialogs::current().message(QStringLiteral("Você deve selecionar os militares a serem incluídos"));
        return;
    }
    Guarded([this, &lines] {
        // The question callback lets the inclusion ask the keeper before data is lost; the notice
        // and rank callbacks restore the pointer while a dialog is open over the busy cursor.
        const CollectiveQuestion ask = [](const QString& question) { return AskBeforeLoss(question); };
        const CollectiveNotice tell = [](const QString& message) {
            PointerWhileAsking pointer;
            Dialogs::current().message(message);
        };
        const RankChooser correction = CorrectionWindowChooser(this);
        // Wraps the correction window chooser; correction is captured by reference, which is fine
        // because both objects live until IncludeCollective returns.
        const RankChooser choose = [&correction](const QString& unrecognised, const QStringList& models) {
            PointerWhileAsking pointer;
            return correction(unrecognised, models);
        };
        // The busy cursor lasts until the end of this lambda, covering the inclusion and the list
        // refreshes.
        BusyCursor busy;
        const CollectiveInclusion result = IncludeCollective(lines, ask, tell, choose);
        QStringList included;
        for (const QString& line : result.beigeLines)
            included << NumberOfListLine(line);
        ReportWritten(Written::SoldiersIncluded(included));
        ListBox4->clear();
        ListBox4->addItems(result.beigeLines);
        fillBlueList();
        // setChecked does not emit clicked, so the beige handler is called directly to put
        // ListBox4 in front.
        RBBege->setChecked(true);
        RBBegeClick();
    });
}

void TFIncExcCol::BExcluirClick()
{
    QStringList nums;
    // Reads the blue list wherever it stands, whether in the middle column or in the right-hand
    // stack.
    for (const QString& line : selectedLines(ListBox2))
        nums << NumberOfListLine(line);
    if (nums.isEmpty()) {
        Dialogs::current().message(QStringLiteral("Você deve selecionar na Relação de Todos militares os militares a serem excluídos"));
        return;
    }
    // Their counts go with them: there is no way back.
    if (!AskBeforeLoss(ExclusionQuestion(int(nums.size()))))
        return;
    Guarded([this, &nums] {
        BusyCursor busy;
        ExcludeCollective(nums);
        fillBlueList();
    });
}

void TFIncExcCol::RBBegeClick()
{
    ListBox3->clear();
    moveBlueListToMiddle();
    Button1->hide();
    // After the blue list is back in the middle, the beige list of the last inclusion is shown in
    // front on the right.
    m_right->setCurrentWidget(ListBox4);
}

void TFIncExcCol::RBAzulClick()
{
    ListBox3->clear();
    if (blueListInMiddle()) {
        // Moves the blue list into the right-hand stack and shows the placeholder in the gap it
        // leaves in the middle column.
        m_middle->removeWidget(ListBox2);
        m_right->addWidget(ListBox2);
        m_blueAway->show();
    }
    m_right->setCurrentWidget(ListBox2);
    // "Retorna Grade Azul" is offered only while the blue list is on the right.
    Button1->show();
}

void TFIncExcCol::Button1Click()
{
    // Undoes "Azul": the blue list returns to the middle, the grey list comes to the front, and
    // neither choice stays ticked.
    moveBlueListToMiddle();
    m_right->setCurrentWidget(ListBox3);
    untick(RBBege, RBAzul);
    Button1->hide();
}

void TFIncExcCol::BEscolherClick()
{
    if (!RBBege->isChecked() && !RBAzul->isChecked()) {
        Dialogs::current().message(ChooseBeigeOrBlue);
        return;
    }
    // The flag and the "Gravar" button are set before the question is asked.
    m_choicePending = true;
    BGravar->setEnabled(true);
    if (!Dialogs::current().question(
            QStringLiteral(" IMPORTANTE: O militar somente concorrerá aos Serviços marcados\n"
                           "O militar será retirado dos demais serviços não marcados\n\n"
                           "                                              Continuar ?")))
        return;
    Guarded([this] {
        // The services are loaded before the choosing window opens over this one.
        LoadServices();
        ChooseServices(this);
    });
}

void TFIncExcCol::BGravarClick()
{
    // After "Retorna Grade Azul" neither list is chosen: there is nobody to save.
    if (!RBBege->isChecked() && !RBAzul->isChecked()) {
        Dialogs::current().message(ChooseBeigeOrBlue);
        return;
    }
    QStringList nums;
    // Beige saves from ListBox4, Azul from ListBox2; the earlier check guarantees that one of the
    // two is ticked.
    for (const QString& line : selectedLines(RBBege->isChecked() ? ListBox4 : ListBox2))
        nums << NumberOfListLine(line);
    if (nums.isEmpty()) {
        Dialogs::current().message(QStringLiteral("Você deve selecionar, na lista da direita, os militares a serem gravados nos serviços"));
        return;
    }
    Guarded([this, &nums] {
        QStringList notRegistered;
        // The ticked services are read before saving so the report can list them.
        const QList<int> chosen = MarkedServices();
        {
            // The inner block ends the busy cursor before the messages about unregistered soldiers
            // are shown.
            BusyCursor busy;
            notRegistered = SaveServicesForSelection(nums, Clock::today());
        }
        // The count is the number of soldiers actually saved, e.g. 5 selected with 1 not
        // registered reports 4.
        ReportWritten(Written::ServicesOfSoldiersSaved(int(nums.size() - notRegistered.size()), chosen));
        // Cleared before the messages are shown, so closing afterwards does not warn about unsaved
        // services.
        m_choicePending = false;
        for (const QString& message : notRegistered)
            Dialogs::current().message(message);
        fillBlueList();
        BGravar->setEnabled(false);
        // After a save from the blue list, the window returns to the layout it has before a list
        // is ticked.
        if (RBAzul->isChecked())
            Button1Click();
    });
}

void TFIncExcCol::Button4Click()
{
    // A dialog's close ends in done, so the unsaved-choice check in FormClose still runs.
    close();
}

void TFIncExcCol::FormClose()
{
    // Warns only when services were chosen but "Gravar" has not saved them since.
    if (m_choicePending)
        Dialogs::current().message(QStringLiteral("Você escolheu Serviço mas não gravou o registro"));
    m_choicePending = false;
}

void TFIncExcCol::done(int result)
{
    // FormClose runs before the base class ends the dialog, on every result passed to done.
    FormClose();
    FormWindow::done(result);
}

void OpenCollectiveInclusion(QWidget* parent)
{
    // The window exists only for the duration of this call.
    TFIncExcCol window(parent);
    ShowModal(window);
}
