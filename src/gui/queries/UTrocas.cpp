/*
 * Lists the recorded service swaps in a read-only table. The window opens with a filter it is
 * given, and lists it each time it is activated. Pesquisar turns the two dates, the soldier number
 * and the services chosen through Serviços? into a plan. A plan with a refusal shows a message and
 * puts the focus on the box at fault; otherwise list() runs its filter, keeps the swaps and the
 * filter, refills the model and the summary line. Printing and export then work from the swaps and
 * the filter of that last listing.
 */
#include "UTrocas.h"

#include "audit/CsvExport.h"
#include "common/BusyCursor.h"
#include "common/Controls.h"
#include "common/Dialogs.h"
#include "common/Guarded.h"
#include "common/ModalWindows.h"
#include "common/PrintJob.h"
#include "common/ScreenFit.h"
#include "common/SpreadsheetFile.h"
#include "data/UGlobal.h"
#include "manual/UEscolherSv.h"
#include "queries/QueryFilters.h"
#include "queries/SwapQuery.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

// The filter given here is first listed when the window is activated, not by the constructor.
TFTrocas::TFTrocas(QWidget* parent, const SwapLog::Filter& shown)
    : FormWindow(QStringLiteral("005"), parent), m_filter(shown)
{
    setObjectName(QStringLiteral("FTrocas"));
    setWindowTitle(SwapQueryTitle);

    LTitulo = Named<QLabel>(QStringLiteral("LTitulo"), QStringLiteral("Trocas de Serviço Registradas"), this);
    QFont title = LTitulo->font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() + 4);
    LTitulo->setFont(title);
    LTitulo->setAlignment(Qt::AlignCenter);

    Edit1 = Named<QLineEdit>(QStringLiteral("Edit1"), this);
    Edit2 = Named<QLineEdit>(QStringLiteral("Edit2"), this);
    Edit3 = Named<QLineEdit>(QStringLiteral("Edit3"), this);
    for (QLineEdit* day : {Edit1, Edit2}) {
        day->setToolTip(QStringLiteral("dd/mm/aaaa"));
        day->setMaximumWidth(110);
    }
    Edit3->setMaximumWidth(80);
    // Edit3 takes a soldier's number and matches that soldier on either side of a swap.
    Edit3->setToolTip(QStringLiteral("As trocas em que o militar saiu ou entrou"));
    Button3 = Named<QPushButton>(QStringLiteral("Button3"), QStringLiteral("Serviços?"), this);
    Button2 = Named<QPushButton>(QStringLiteral("Button2"), QStringLiteral("Pesquisar"), this);
    Button2->setDefault(true);   // Enter in a box runs the search
    // Without this, Serviços? would take Enter whenever it had the focus, instead of the search.
    Button3->setAutoDefault(false);
    LServicos = Named<QLabel>(QStringLiteral("LServicos"), this);
    LFiltro = Named<QLabel>(QStringLiteral("LFiltro"), this);

    // The model is a child of the window and is reused: list() clears it and fills it again on
    // each search.
    m_model = new QStandardItemModel(this);
    DBGTrocas = Named<QTableView>(QStringLiteral("DBGTrocas"), this);
    DBGTrocas->setModel(m_model);
    DBGTrocas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGTrocas->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGTrocas->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGTrocas->verticalHeader()->hide();
    DBGTrocas->horizontalHeader()->setStretchLastSection(true);

    BExportarCsv = Named<QPushButton>(QStringLiteral("BExportarCsv"), QStringLiteral("Exportar CSV"), this);
    BExportarCsv->setToolTip(QStringLiteral("Grava as trocas listadas numa planilha (.csv)"));
    BImprimir = Named<QPushButton>(QStringLiteral("BImprimir"), QStringLiteral("Imprimir"), this);
    BSair = Named<QPushButton>(QStringLiteral("BSair"), QStringLiteral("Sair"), this);
    for (QPushButton* button : {BExportarCsv, BImprimir, BSair})
        button->setAutoDefault(false);

    // FilterRow places the boxes and buttons in one row; nullptr fills a slot this window does not
    // use.
    QHBoxLayout* inputs = FilterRow(this, Edit1, Edit2, Edit3, nullptr, Button3, Button2);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(LFiltro, 1);
    bottom->addWidget(BExportarCsv);
    bottom->addWidget(BImprimir);
    bottom->addWidget(BSair);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LTitulo);
    layout->addLayout(inputs);
    layout->addWidget(LServicos);
    layout->addWidget(DBGTrocas, 1);
    layout->addLayout(bottom);
    resize(FittingSize(QSize(900, 520), parent));

    // As in the other query windows, the start day is copied into the end day, so one date gives a
    // one-day search.
    connect(Edit1, &QLineEdit::textChanged, this, &TFTrocas::Edit1Change);
    connect(Button3, &QPushButton::clicked, this, &TFTrocas::Button3Click);
    connect(Button2, &QPushButton::clicked, this, &TFTrocas::Button2Click);
    connect(BImprimir, &QPushButton::clicked, this, &TFTrocas::BImprimirClick);
    connect(BExportarCsv, &QPushButton::clicked, this, &TFTrocas::BExportarCsvClick);
    connect(BSair, &QPushButton::clicked, this, &QDialog::close);
    offerPersonnelLookup();
    // The services line starts out showing that m_services is empty.
    showChosenServices();
}

void TFTrocas::FormActivate()
{
    // Each activation lists m_filter again; after a search that is the last search's filter, so
    // coming back to the window shows fresh data for it.
    Guarded([this] { list(m_filter); });
}

void TFTrocas::Edit1Change()
{
    Edit2->setText(Edit1->text());
}

void TFTrocas::Button3Click()
{
    Guarded([this] {
        // The answer from AskServices replaces any earlier choice and is not added to it.
        m_services = AskServices(this);
        showChosenServices();
    });
}

void TFTrocas::Button2Click()
{
    Guarded([this] {
        const SwapQueryPlan plan = PlanSwapQuery({Edit1->text(), Edit2->text(), Edit3->text(), m_services});
        // After a refusal the boxes keep their text, so the keeper can correct the field that got
        // the focus.
        if (!plan.refusal.isEmpty()) {
            Dialogs::current().message(plan.refusal);
            FocusRefusedField(plan.field, Edit1, Edit2, Edit3);
            return;
        }
        list(plan.filter);
        // The boxes and the services are cleared only after a successful listing, so the next
        // search starts blank while m_filter keeps the last one.
        Edit1->clear();
        Edit2->clear();
        Edit3->clear();
        m_services.clear();
        showChosenServices();
        // The message comes after the table is refilled, so the empty result is already on screen
        // behind it.
        if (m_swaps.isEmpty())
            Dialogs::current().message(SwapsNothingFound);
    });
}

void TFTrocas::BImprimirClick()
{
    Guarded([this] {
        // The header of the printout comes from the filter of the listing on screen, not from the
        // boxes, which may be empty by now.
        const QStringList lines = SwapPrintLines(m_swaps, m_filter);
        const LinePrintLayout layout = SwapPrintLayout();
        PrintDocument(this, SwapQueryTitle, [lines, layout](PageDevice& page) { PrintLines(page, layout, lines); });
    });
}

void TFTrocas::BExportarCsvClick()
{
    Guarded([this] {
        const QString file = AskSpreadsheetFile(QStringLiteral("trocas.csv"));
        if (file.isEmpty())
            return;
        Csv::Write(file, SwapSpreadsheet(m_swaps));
        // The count in the message is the number of swaps written, for example "3 troca(s)
        // gravada(s) em …".
        Dialogs::current().message(QStringLiteral("%1 troca(s) gravada(s) em %2")
                                       .arg(m_swaps.size())
                                       .arg(QDir::toNativeSeparators(file)));
    });
}

void TFTrocas::list(const SwapLog::Filter& filter)
{
    {
        // The busy cursor covers only the search, not the refilling of the table.
        BusyCursor busy;
        m_swaps = SearchSwaps(filter);
    }
    // The filter is stored only after SearchSwaps returns, so a search that throws leaves the old
    // filter and the old swaps in place.
    m_filter = filter;
    // clear() also drops the column headers, so they are set again before the rows go in.
    m_model->clear();
    m_model->setHorizontalHeaderLabels(SwapColumns());
    for (const SwapLog::Entry& swap : m_swaps) {
        QList<QStandardItem*> cells;
        for (const QString& text : SwapTexts(swap)) {
            auto* cell = new QStandardItem(text);
            // Every cell of a row carries the same tooltip: the whole swap told as a sentence.
            cell->setToolTip(SwapSentence(swap));
            cells << cell;
        }
        m_model->appendRow(cells);
    }
    DBGTrocas->resizeColumnsToContents();
    // The summary line joins the filter's text and the number of swaps listed, for example "… — 3
    // troca(s)".
    LFiltro->setText(QStringLiteral("%1 — %2 troca(s)").arg(SwapFilterLine(filter)).arg(m_swaps.size()));
}

void TFTrocas::showChosenServices()
{
    LServicos->setText(ChosenServicesLine(m_services));
}

void OpenSwapLog(QWidget* parent, const SwapLog::Filter& shown)
{
    // The window is a local object made with the filter to list first, and it lasts only for this
    // call.
    TFTrocas window(parent, shown);
    ShowModal(window);
}
