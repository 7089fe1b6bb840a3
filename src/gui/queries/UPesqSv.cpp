/*
 * The window "Pesquisa de Serviços". The keeper types a period, a soldier number and a day kind,
 * and picks services. Pesquisar turns these into a plan: a refusal sends the keeper back to the
 * offending box, while an accepted plan reloads the model and then clears the boxes. The last
 * accepted search is kept in m_searched, so the iCal export can repeat it once the boxes are
 * empty. The grid's current row drives the navigator buttons, the swaps button and the names line,
 * while its selected rows choose what is printed.
 */
#include "UPesqSv.h"

#include "audit/CalendarExport.h"
#include "audit/CsvExport.h"
#include "common/BusyCursor.h"
#include "common/Controls.h"
#include "common/Dialogs.h"
#include "common/Guarded.h"
#include "common/ModalWindows.h"
#include "common/NamesBeside.h"
#include "common/PickingGrid.h"
#include "common/PrintJob.h"
#include "common/ScreenFit.h"
#include "common/SpreadsheetFile.h"
#include "data/Dates.h"
#include "data/UGlobal.h"
#include "manual/UEscolherSv.h"
#include "queries/QueryFilters.h"
#include "queries/HistoryGridModel.h"
#include "queries/HistoryPrintout.h"
#include "queries/SwapMarkTint.h"
#include "queries/UTrocas.h"

#include <QDir>
#include <QGroupBox>
#include <QMouseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {


// One of the four navigator buttons; the minimum width keeps the arrow glyphs from being squeezed.
QToolButton* navigatorButton(const QString& name, const QString& text, const QString& hint, QWidget* parent)
{
    auto* button = Named<QToolButton>(name, parent);
    button->setText(text);
    button->setToolTip(hint);
    button->setMinimumWidth(36);
    return button;
}


}

TFPesqSv::TFPesqSv(QWidget* parent) : FormWindow(QStringLiteral("009"), parent)
{
    setObjectName(QStringLiteral("FPesqSv"));
    setWindowTitle(QStringLiteral("Pesquisa de Serviços"));

    LTitulo = Named<QLabel>(QStringLiteral("LTitulo"), QStringLiteral("Consultas a Histórico de Serviços"), this);
    QFont title = LTitulo->font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() + 4);
    LTitulo->setFont(title);
    LTitulo->setAlignment(Qt::AlignCenter);

    Edit1 = Named<QLineEdit>(QStringLiteral("Edit1"), this);
    Edit2 = Named<QLineEdit>(QStringLiteral("Edit2"), this);
    Edit3 = Named<QLineEdit>(QStringLiteral("Edit3"), this);
    // Both day boxes expect dd/mm/aaaa, as their hint shows, and share the same width limit.
    for (QLineEdit* day : {Edit1, Edit2}) {
        day->setToolTip(QStringLiteral("dd/mm/aaaa"));
        day->setMaximumWidth(110);
    }
    Edit3->setMaximumWidth(80);

    auto* kind = Named<QGroupBox>(QStringLiteral("GroupBox1"), QStringLiteral("Escala"), this);
    RadioButton1 = Named<QRadioButton>(QStringLiteral("RadioButton1"), QStringLiteral("Pt"), kind);
    RadioButton2 = Named<QRadioButton>(QStringLiteral("RadioButton2"), QStringLiteral("Vm"), kind);
    RadioButton3 = Named<QRadioButton>(QStringLiteral("RadioButton3"), QStringLiteral("Ambas"), kind);
    // "Ambas" starts checked, and chosenKind turns it into an empty string.
    RadioButton3->setChecked(true);
    auto* kinds = new QHBoxLayout(kind);
    for (QRadioButton* choice : {RadioButton1, RadioButton2, RadioButton3})
        kinds->addWidget(choice);

    Button3 = Named<QPushButton>(QStringLiteral("Button3"), QStringLiteral("Serviços?"), this);
    Button2 = Named<QPushButton>(QStringLiteral("Button2"), QStringLiteral("Pesquisar"), this);
    Button2->setDefault(true);   // Enter in a box runs the search
    // Only Pesquisar is the default. Every other button is made non-auto-default, so giving it
    // focus does not take Enter away from the search.
    Button3->setAutoDefault(false);
    LServicos = Named<QLabel>(QStringLiteral("LServicos"), this);

    m_model = new HistoryGridModel(this);
    DBGPesqSv = new PickingGrid(this);
    DBGPesqSv->setObjectName(QStringLiteral("DBGPesqSv"));
    DBGPesqSv->setModel(m_model);
    DBGPesqSv->setItemDelegate(new CurrentRowTint(DBGPesqSv));
    DBGPesqSv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGPesqSv->setSelectionBehavior(QAbstractItemView::SelectRows);
    // MultiSelection lets a click toggle a row without clearing the others. The selected rows are
    // the ones printed, while the navigator moves the current row separately.
    DBGPesqSv->setSelectionMode(QAbstractItemView::MultiSelection);
    DBGPesqSv->setCornerButtonEnabled(false);
    DBGPesqSv->verticalHeader()->hide();
    DBGPesqSv->verticalHeader()->setDefaultSectionSize(DBGPesqSv->fontMetrics().height() + 6);
    QHeaderView* columns = DBGPesqSv->horizontalHeader();
    columns->setHighlightSections(false);
    // These are the widths of columns 0 to 4. The 0 for column 3 skips it, so it takes the
    // remaining width through the stretch mode set below.
    const int widths[] = {90, 60, 110, 0, 70};
    for (int c = 0; c < 5; ++c)
        if (widths[c] > 0)
            DBGPesqSv->setColumnWidth(c, widths[c]);
    columns->setSectionResizeMode(3, QHeaderView::Stretch);
    DBGPesqSv->setColumnWidth(5, 70);   // "Trocas": the records a swap changed
    // Column 5 gets its own delegate, which keeps the current-row tint and marks the cells that
    // are not empty.
    DBGPesqSv->setItemDelegateForColumn(5, new SwapMarkTint(DBGPesqSv));

    DBNavigator1 = new QWidget(this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    nbFirst = navigatorButton(QStringLiteral("nbFirst"), QStringLiteral("|◀"), QStringLiteral("Primeiro"), DBNavigator1);
    nbPrior = navigatorButton(QStringLiteral("nbPrior"), QStringLiteral("◀"), QStringLiteral("Anterior"), DBNavigator1);
    nbNext = navigatorButton(QStringLiteral("nbNext"), QStringLiteral("▶"), QStringLiteral("Próximo"), DBNavigator1);
    nbLast = navigatorButton(QStringLiteral("nbLast"), QStringLiteral("▶|"), QStringLiteral("Último"), DBNavigator1);
    auto* navigator = new QHBoxLayout(DBNavigator1);
    navigator->setContentsMargins(0, 0, 0, 0);
    navigator->setSpacing(2);
    for (QToolButton* button : {nbFirst, nbPrior, nbNext, nbLast})
        navigator->addWidget(button);

    BImprimir = Named<QPushButton>(QStringLiteral("BImprimir"), QStringLiteral("Imprimir"), this);
    BSair = Named<QPushButton>(QStringLiteral("BSair"), QStringLiteral("Sair"), this);
    BExportarIcal = Named<QPushButton>(QStringLiteral("BExportarIcal"), QStringLiteral("Exportar iCal"), this);
    BExportarIcal->setToolTip(QStringLiteral("Grava os serviços do período e do número informados num calendário (.ics)"));
    BExportarCsv = Named<QPushButton>(QStringLiteral("BExportarCsv"), QStringLiteral("Exportar CSV"), this);
    BExportarCsv->setToolTip(QStringLiteral("Grava as linhas da pesquisa numa planilha (.csv)"));
    BTrocas = Named<QPushButton>(QStringLiteral("BTrocas"), QStringLiteral("Trocas do registro"), this);
    BTrocas->setToolTip(QStringLiteral("Mostra as trocas que mudaram o registro selecionado"));
    for (QPushButton* button : {BExportarIcal, BExportarCsv, BImprimir, BSair, BTrocas})
        button->setAutoDefault(false);

    // The group of day kinds is the extra control of the shared filter row.
    QHBoxLayout* inputs = FilterRow(this, Edit1, Edit2, Edit3, kind, Button3, Button2);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(DBNavigator1);
    bottom->addStretch(1);
    bottom->addWidget(BTrocas);
    bottom->addWidget(BExportarIcal);
    bottom->addWidget(BExportarCsv);
    bottom->addWidget(BImprimir);
    bottom->addWidget(BSair);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LTitulo);
    layout->addLayout(inputs);
    layout->addWidget(LServicos);
    layout->addWidget(DBGPesqSv, 1);
    layout->addLayout(bottom);
    resize(FittingSize(QSize(780, 580), parent));

    // Typing the first day copies it into the last day, so a one-day search needs only one box
    // filled.
    connect(Edit1, &QLineEdit::textChanged, this, &TFPesqSv::Edit1Change);
    connect(Button3, &QPushButton::clicked, this, &TFPesqSv::Button3Click);
    connect(Button2, &QPushButton::clicked, this, &TFPesqSv::Button2Click);
    connect(BImprimir, &QPushButton::clicked, this, &TFPesqSv::BImprimirClick);
    connect(BExportarIcal, &QPushButton::clicked, this, &TFPesqSv::BExportarIcalClick);
    connect(BExportarCsv, &QPushButton::clicked, this, &TFPesqSv::BExportarCsvClick);
    connect(BSair, &QPushButton::clicked, this, &TFPesqSv::BSairClick);
    connect(BTrocas, &QPushButton::clicked, this, &TFPesqSv::BTrocasClick);
    connect(nbFirst, &QToolButton::clicked, this, [this] { moveTo(0); });
    // Prior and Next count from the current row, and moveTo clamps the result. With no current row
    // (−1), Prior asks for −2 and Next for 0, and both land on row 0.
    connect(nbPrior, &QToolButton::clicked, this, [this] { moveTo(DBGPesqSv->currentIndex().row() - 1); });
    connect(nbNext, &QToolButton::clicked, this, [this] { moveTo(DBGPesqSv->currentIndex().row() + 1); });
    connect(nbLast, &QToolButton::clicked, this, [this] { moveTo(m_model->rowCount() - 1); });
    connect(DBGPesqSv->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        showNavigator();
        DBGPesqSv->viewport()->update();
    });
    // Every reload of the model puts the current row back on the first record and refreshes the
    // buttons.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { moveTo(0); });
    // Under the grid, the rank and name of the soldiers of the current record.
    LNomes = NewNamesLine(QStringLiteral("LNomes"), this);
    // The names line is inserted right after the grid in the layout, so it sits directly beneath
    // it.
    layout->insertWidget(layout->indexOf(DBGPesqSv) + 1, LNomes);
    // The callback maps a grid index to that row's soldier number; value() yields a default row
    // when the index lies outside the list.
    new NamesBeside(DBGPesqSv, LNomes, [this](const QModelIndex& index) { return m_model->rows().value(index.row()).num; });
    NameTypedNumber(Edit3, nullptr);   // the number searched for: its hint names the soldier
    offerPersonnelLookup();
    showChosenServices();
}

// selectedRows comes in the order the rows were picked, so the sort puts them in grid order. An
// empty list means nothing was picked.
QList<int> TFPesqSv::pickedRows() const
{
    QList<int> rows;
    for (const QModelIndex& row : DBGPesqSv->selectionModel()->selectedRows())
        rows << row.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Each activation fills the grid with an unfiltered search (a default HistSearch), run inside
// Guarded like every action here.
void TFPesqSv::FormActivate()
{
    Guarded([this] {
        BusyCursor busy;
        m_model->setRows(SearchHistory(HistSearch{}));
    });
}

void TFPesqSv::Edit1Change()
{
    Edit2->setText(Edit1->text());
}

void TFPesqSv::Button3Click()
{
    Guarded([this] {
        m_services = AskServices(this);
        showChosenServices();
    });
}

// The boxes go through PlanHistorySearch first, and a refusal leaves the grid as it was. When the
// plan is accepted, the model is reloaded and the search is stored in m_searched with its dates
// shown back as text. Only after that are the inputs cleared, because the iCal export falls back
// on m_searched once the boxes are empty.
void TFPesqSv::Button2Click()
{
    Guarded([this] {
        const HistorySearchPlan plan =
            PlanHistorySearch({Edit1->text(), Edit2->text(), Edit3->text(), m_services, chosenKind()});
        if (!plan.refusal.isEmpty()) {
            Dialogs::current().message(plan.refusal);
            FocusRefusedField(plan.field, Edit1, Edit2, Edit3);
            return;
        }
        {
            // The inner scope ends the busy cursor before any message box can appear.
            BusyCursor busy;
            m_model->setRows(SearchHistory(plan.search));
        }
        m_searched = {Dates::show(plan.search.from), Dates::show(plan.search.to), plan.search.soldier,
                      plan.search.codes, plan.search.kind};
        resetInputs();
        // An empty grid is told apart from a search that did not run.
        if (m_model->rows().isEmpty())
            Dialogs::current().message(HistoryNothingFound);
    });
}

void TFPesqSv::BImprimirClick()
{
    Guarded([this] {
        Dialogs::current().message(HistoryPrintNotice);
        // The lines are built before moveTo(0) and captured by value. The print job therefore
        // works on the rows and picks as they stand at this moment, and moveTo's NoUpdate leaves
        // the picks untouched.
        const QStringList lines = HistoryPrintLines(m_model->rows(), pickedRows());
        moveTo(0);
        const LinePrintLayout layout = HistoryPrintLayout();
        PrintDocument(this, HistoryPrintTitle, [lines, layout](PageDevice& page) { PrintLines(page, layout, lines); });
    });
}

void TFPesqSv::BExportarIcalClick()
{
    Guarded([this] {
        const QString file = Dialogs::current().saveFileName(QStringLiteral("Exportar para calendário"),
                                                             QStringLiteral("servicos.ics"),
                                                             QStringLiteral("Calendário iCalendar (*.ics)"));
        // A cancelled save dialog returns an empty name, and nothing is exported.
        if (file.isEmpty())
            return;
        int events = 0;
        {
            BusyCursor busy;
            // Typed boxes rule, with the services and kind of days chosen beside them; empty ones (a
            // search clears them) stand for the last search, so the calendar holds what the grid shows.
            const bool typed = !Edit1->text().trimmed().isEmpty() || !Edit2->text().trimmed().isEmpty()
                               || !Edit3->text().trimmed().isEmpty();
            // After a search the boxes are empty, so typed is false and m_searched repeats that
            // search. Typing only a number makes typed true, and the boxes win, with their empty
            // dates passed as they are.
            events = typed ? ExportCalendar({Edit1->text(), Edit2->text(), Edit3->text(), m_services, chosenKind()},
                                            file)
                           : ExportCalendar(m_searched, file);
        }
        Dialogs::current().message(QStringLiteral("%1 serviço(s) gravado(s) no calendário %2")
                                       .arg(events)
                                       .arg(QDir::toNativeSeparators(file)));
    });
}

void TFPesqSv::BExportarCsvClick()
{
    Guarded([this] {
        const QString file = AskSpreadsheetFile(QStringLiteral("pesquisa.csv"));
        if (file.isEmpty())
            return;
        // Every row the model holds is written, not only the picked ones, and the message counts
        // the model's rows.
        Csv::Write(file, Csv::HistoryTable(m_model->rows()));
        Dialogs::current().message(QStringLiteral("%1 linha(s) da pesquisa gravada(s) em %2")
                                       .arg(m_model->rowCount())
                                       .arg(QDir::toNativeSeparators(file)));
    });
}

void TFPesqSv::BSairClick()
{
    close();
}

void TFPesqSv::BTrocasClick()
{
    // This only acts on a current row that has swaps. When a record has several swaps, the day and
    // service of the first one set the swap log's filter, which covers that single day.
    const int row = DBGPesqSv->currentIndex().row();
    if (row < 0 || row >= m_model->rowCount() || m_model->rows().at(row).swaps.isEmpty())
        return;
    const SwapLog::Entry& swap = m_model->rows().at(row).swaps.first();
    Guarded([&] { OpenSwapLog(this, SwapLog::Filter{swap.day, swap.day, {}, {swap.service}}); });
}

void TFPesqSv::moveTo(int row)
{
    const int rows = m_model->rowCount();
    if (rows > 0) {
        // The target is clamped into the rows: row 7 of 5 rows becomes 4, and −1 becomes 0.
        // NoUpdate moves the current row without changing which rows are picked.
        const QModelIndex index = m_model->index(std::clamp(row, 0, rows - 1), 0);
        DBGPesqSv->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        DBGPesqSv->scrollTo(index);
    }
    // The buttons are refreshed even when there are no rows and nothing moved.
    showNavigator();
}

QString TFPesqSv::chosenKind() const
{
    if (RadioButton1->isChecked())
        return QStringLiteral("Pt");
    if (RadioButton2->isChecked())
        return QStringLiteral("Vm");
    // "Ambas", or no button checked, gives an empty string.
    return QString();
}

void TFPesqSv::resetInputs()
{
    // This resets the filter after a search: empty boxes, no services, and Ambas checked. Clearing
    // Edit1 also fires Edit1Change, which copies its now empty text into Edit2.
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
    m_services.clear();
    RadioButton3->setChecked(true);
    showChosenServices();
}

void TFPesqSv::showNavigator()
{
    // With no current row (−1), every button is disabled. On the first row, First and Prior are
    // off; on the last row, Next and Last are off.
    const int row = DBGPesqSv->currentIndex().row();
    const int last = m_model->rowCount() - 1;
    nbFirst->setEnabled(row > 0);
    nbPrior->setEnabled(row > 0);
    nbNext->setEnabled(row >= 0 && row < last);
    nbLast->setEnabled(row >= 0 && row < last);
    // The row range is checked before rows().at(), so a row outside the list is never read.
    BTrocas->setEnabled(row >= 0 && row <= last && !m_model->rows().at(row).swaps.isEmpty());
}

void TFPesqSv::showChosenServices()
{
    LServicos->setText(ChosenServicesLine(m_services));
}

void OpenHistorySearch(QWidget* parent)
{
    // The window is a local object, so it is destroyed when this function returns.
    TFPesqSv window(parent);
    ShowModal(window);
}
