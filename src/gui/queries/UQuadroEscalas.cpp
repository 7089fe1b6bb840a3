/*
 * Shows a board of soldiers against services in two grids that share one place in the layout: the
 * full board is kept in m_full and drawn in SGQuadroEscalas, and a narrowed copy is kept in
 * m_narrow and drawn in SGQuadroEscalasAux. Pesquisar builds the full board from the soldiers
 * chosen in the personnel lookup. Serviços always narrows m_full, never the last narrowed board.
 * Voltar Pesquisa only switches back to the full grid and rebuilds nothing. Printing and CSV
 * export take whichever board's grid is showing, and a click on a cell floats that column's whole
 * header over the top row.
 */
#include "UQuadroEscalas.h"

#include "audit/ReportCsv.h"
#include "common/BusyCursor.h"
#include "common/Controls.h"
#include "common/Dialogs.h"
#include "common/NamesBeside.h"
#include "common/Guarded.h"
#include "common/ModalWindows.h"
#include "common/PrintJob.h"
#include "common/ScreenFit.h"
#include "common/SpreadsheetFile.h"
#include "maintenance/UListaNumNomes.h"
#include "manual/UEscolherSv.h"
#include "queries/ServiceBoardPrintout.h"

#include <QDir>
#include <QGridLayout>
#include <algorithm>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QTableWidget* boardGrid(const QString& name, QWidget* parent)
{
    // Both grids are built here the same way; showBoard later changes the column count, the row
    // count and the row headers to fit each board.
    auto* grid = Named<QTableWidget>(name, parent);
    grid->setColumnCount(ServiceBoard::ShownColumns);
    grid->setRowCount(2);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    // Every row gets RowHeight by default, and the header row is then raised to HeaderRowHeight.
    grid->verticalHeader()->setDefaultSectionSize(TFQuadroEscalas::RowHeight);
    grid->setRowHeight(0, TFQuadroEscalas::HeaderRowHeight);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // With no eliding and with word wrap on, a long header in a 30-pixel column breaks onto a
    // second line instead of being cut short.
    grid->setTextElideMode(Qt::ElideNone);
    grid->setWordWrap(true);
    // Twenty columns are in view; the services of codes 20 to 30, when in use, lie beyond them.
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The fixed width below always reserves room for the vertical scroll bar, so the bar stays on
    // even when the rows fit and the columns never shift.
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A fixed pixel size keeps the cell text in step with the fixed column widths in pixels.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(12);
    grid->setFont(font);
    grid->setColumnWidth(0, TFQuadroEscalas::NumColumnWidth);
    for (int c = 1; c < ServiceBoard::ShownColumns; ++c)
        grid->setColumnWidth(c, TFQuadroEscalas::ColumnWidth);
    // For the twenty columns in view this is 44 + 19 × 30 = 614 pixels, plus the scroll bar's
    // width and the frame on both sides.
    grid->setFixedWidth(TFQuadroEscalas::NumColumnWidth + (ServiceBoard::ShownColumns - 1) * TFQuadroEscalas::ColumnWidth
                        + grid->verticalScrollBar()->sizeHint().width() + 2 * grid->frameWidth());
    return grid;
}

void setCell(QTableWidget* grid, int row, int column, const QString& text)
{
    // Each call makes a new item, which the grid takes over and deletes on clearContents or when
    // another item replaces it.
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    grid->setItem(row, column, item);
}

// Row 0 the headers, column 0 the numbers; a spare empty row below the last soldier.
void showBoard(QTableWidget* grid, const ServiceBoard& board)
{
    // clearContents removes only the cells and leaves the header items, so row labels from a wider
    // board stay behind but are hidden when the board is narrow.
    grid->clearContents();
    const int columns = ColumnsInUse(board);
    grid->setColumnCount(columns);
    // boardGrid set widths only for the first ShownColumns columns, so each column beyond them is
    // sized here every time the count grows.
    for (int c = ServiceBoard::ShownColumns; c < columns; ++c)
        grid->setColumnWidth(c, TFQuadroEscalas::ColumnWidth);
    // The header row, one row per soldier and the spare row: three soldiers give five rows,
    // numbered 0 to 4.
    grid->setRowCount(int(board.rows.size()) + 2);
    grid->setRowHeight(0, TFQuadroEscalas::HeaderRowHeight);
    // A board wider than the twenty columns in view scrolls sideways; its numbers then stand in the
    // row headers, which stay in place, so that a mark far to the right still names its soldier.
    const bool wide = columns > ServiceBoard::ShownColumns;
    grid->setColumnHidden(0, wide);
    grid->verticalHeader()->setVisible(wide);
    if (wide) {
        // The labels start and end with an empty string for the header row and the spare row, so
        // their count matches the rows + 2 set above.
        QStringList numbers{QString()};
        for (const ServiceBoard::Line& row : board.rows)
            numbers << row[0];
        numbers << QString();
        grid->setVerticalHeaderLabels(numbers);
        // The row header takes the same width as the hidden number column, so the grid's fixed
        // width still fits.
        grid->verticalHeader()->setFixedWidth(TFQuadroEscalas::NumColumnWidth);
        grid->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    }
    // Column 0 of the header row stays empty, and headers with no text get no item.
    for (int c = 1; c < columns; ++c)
        if (!board.headers[c].isEmpty())
            setCell(grid, 0, c, board.headers[c]);
    // Column 0 is filled even when it is hidden, because the names line beneath reads the
    // soldier's number from column 0 of the clicked row.
    for (size_t r = 0; r < board.rows.size(); ++r)
        for (int c = 0; c < columns; ++c)
            if (!board.rows[r][c].isEmpty())
                setCell(grid, int(r) + 1, c, board.rows[r][c]);
    grid->setCurrentCell(-1, -1);   // no cell stands out before the keeper clicks one
    grid->scrollToTop();
}

// Turning auto-default off stops a focused button from becoming the dialog's default and catching
// Enter.
QPushButton* button(const QString& name, const QString& caption, QWidget* parent)
{
    auto* b = Named<QPushButton>(name, caption, parent);
    b->setAutoDefault(false);
    return b;
}

}

// The code string given to FormWindow is passed along as it stands.
TFQuadroEscalas::TFQuadroEscalas(QWidget* parent) : FormWindow(QStringLiteral("012"), parent)
{
    setObjectName(QStringLiteral("FQuadroEscalas"));
    setWindowTitle(BoardCaption);

    Label1 = Named<QLabel>(QStringLiteral("Label1"), BoardTitle, this);
    QFont titleFont = Label1->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() + 4);
    Label1->setFont(titleFont);

    SGQuadroEscalas = boardGrid(QStringLiteral("SGQuadroEscalas"), this);
    SGQuadroEscalasAux = boardGrid(QStringLiteral("SGQuadroEscalasAux"), this);
    SGQuadroEscalasAux->hide();
    // LCabecalho is kept out of every layout, because showHeaderOver places it by hand over the
    // clicked column.
    LCabecalho = Named<QLabel>(QStringLiteral("LCabecalho"), this);
    LCabecalho->setAutoFillBackground(true);
    LCabecalho->setStyleSheet(QStringLiteral("background: #ffffe1; border: 1px solid gray; padding: 2px;"));
    LCabecalho->hide();

    Button1 = button(QStringLiteral("Button1"), QStringLiteral("Pesquisar"), this);
    Button4 = button(QStringLiteral("Button4"), QStringLiteral("Voltar Pesquisa"), this);
    Button6 = button(QStringLiteral("Button6"), QStringLiteral("Serviços"), this);
    Button3 = button(QStringLiteral("Button3"), QStringLiteral("Imprimir"), this);
    BExportarCsv = button(QStringLiteral("BExportarCsv"), QStringLiteral("Exportar CSV"), this);
    BExportarCsv->setToolTip(QStringLiteral("Grava o quadro como está na tela numa planilha (.csv)"));
    Button2 = button(QStringLiteral("Button2"), QStringLiteral("Sair"), this);

    // The two boards share one place; one of them shows at a time.
    auto* boards = new QGridLayout;
    boards->addWidget(SGQuadroEscalas, 0, 0);
    boards->addWidget(SGQuadroEscalasAux, 0, 0);
    auto* buttons = new QVBoxLayout;
    // Sair sits below the stretch, at the bottom of the button column, apart from the other
    // buttons.
    for (QPushButton* b : {Button1, Button4, Button6, Button3, BExportarCsv})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(Button2);
    auto* body = new QHBoxLayout;
    body->addLayout(boards);
    body->addSpacing(16);
    body->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1, 0, Qt::AlignHCenter);
    layout->addLayout(body, 1);
    // Only the height of 640 is asked for; the width comes from the layout's size hint, and
    // FittingSize gets the final size.
    resize(FittingSize(QSize(sizeHint().width(), 640), this));

    connect(Button1, &QPushButton::clicked, this, &TFQuadroEscalas::Button1Click);
    connect(Button4, &QPushButton::clicked, this, &TFQuadroEscalas::Button4Click);
    connect(Button6, &QPushButton::clicked, this, &TFQuadroEscalas::Button6Click);
    connect(Button3, &QPushButton::clicked, this, &TFQuadroEscalas::Button3Click);
    connect(Button2, &QPushButton::clicked, this, &TFQuadroEscalas::Button2Click);
    connect(BExportarCsv, &QPushButton::clicked, this, &TFQuadroEscalas::BExportarCsvClick);
    connect(SGQuadroEscalas, &QTableWidget::cellClicked, this, &TFQuadroEscalas::SGQuadroEscalasClick);
    connect(SGQuadroEscalasAux, &QTableWidget::cellClicked, this, &TFQuadroEscalas::SGQuadroEscalasAuxClick);
    // Under the board, the rank and name of the soldier of the chosen line (row 0 holds the headers).
    LNomes = NewNamesLine(QStringLiteral("LNomes"), this);
    layout->addWidget(LNomes);
    // Each grid gets its own lookup of the soldier's number: row 0, or a row with no number item,
    // gives an empty string.
    for (QTableWidget* grid : {SGQuadroEscalas, SGQuadroEscalasAux})
        new NamesBeside(grid, LNomes, [grid](const QModelIndex& index) {
            const QTableWidgetItem* number = index.row() > 0 ? grid->item(index.row(), 0) : nullptr;
            return number ? number->text() : QString();
        });
    offerPersonnelLookup();
}

// Only the full board is replaced. m_narrow keeps its last value, but its grid is hidden, so
// printing and exporting do not use it.
void TFQuadroEscalas::showFull(const ServiceBoard& board)
{
    m_full = board;
    LCabecalho->hide();
    SGQuadroEscalasAux->hide();
    SGQuadroEscalas->show();
    showBoard(SGQuadroEscalas, m_full);
}

// The busy cursor stays up while the board is built and drawn, until the function returns.
void TFQuadroEscalas::FillWithEverySoldier()
{
    BusyCursor busy;
    showFull(BuildFullServiceBoard());
}

void TFQuadroEscalas::Button1Click()
{
    Guarded([this] {
        // The old board is emptied first, so while the lookup is open, or if the lookup fails, no
        // stale result stays in m_full or on screen.
        showFull(ServiceBoard{});
        // The lookup as a selector: the soldiers selected in its list when it closes.
        TFListaNumNomes lookup(this);
        ShowModal(lookup);
        const QStringList chosen = lookup.selectedNumbers();
        // The busy cursor starts only after the modal lookup closes, so the keeper's time in the
        // lookup does not show as busy.
        BusyCursor busy;
        showFull(BuildServiceBoard(chosen));
    });
}

void TFQuadroEscalas::Button6Click()
{
    Guarded([this] {
        ChooseServices(this);
        // Narrowing always starts from m_full, so choosing services twice does not narrow an
        // already narrowed board.
        m_narrow = NarrowServiceBoard(m_full, MarkedServiceCodes());
        LCabecalho->hide();
        SGQuadroEscalas->hide();
        SGQuadroEscalasAux->show();
        showBoard(SGQuadroEscalasAux, m_narrow);
    });
}

// The full grid still holds m_full as it was drawn, so it is shown again without building
// anything.
void TFQuadroEscalas::Button4Click()
{
    LCabecalho->hide();
    SGQuadroEscalasAux->hide();
    SGQuadroEscalas->show();
}

void TFQuadroEscalas::Button3Click()
{
    Guarded([this] {
        // The board is picked by the narrowed grid's own visibility within the window, and it is
        // copied into the print lambda by value, as a snapshot.
        const ServiceBoard shown = SGQuadroEscalasAux->isVisibleTo(this) ? m_narrow : m_full;
        PrintDocument(this, BoardTitle, [shown](PageDevice& page) { PrintServiceBoard(page, shown); });
    });
}

void TFQuadroEscalas::BExportarCsvClick()
{
    Guarded([this] {
        const ServiceBoard shown = SGQuadroEscalasAux->isVisibleTo(this) ? m_narrow : m_full;
        const QString file = AskSpreadsheetFile(QStringLiteral("quadro-escalas.csv"));
        // An empty file name means the keeper cancelled, so nothing is written.
        if (file.isEmpty())
            return;
        Csv::Write(file, Csv::BoardTable(shown));
        Dialogs::current().message(QStringLiteral("Quadro gravado em %1").arg(QDir::toNativeSeparators(file)));
    });
}

void TFQuadroEscalas::Button2Click()
{
    close();
}

void TFQuadroEscalas::showHeaderOver(QTableWidget* grid, const ServiceBoard& board, int column)
{
    // Column 0, the numbers, and any column at or past ServiceBoard::Columns have no header, so
    // the label is hidden for them.
    const QString header = column > 0 && column < ServiceBoard::Columns ? board.headers[column] : QString();
    if (header.isEmpty()) {
        LCabecalho->hide();
        return;
    }
    LCabecalho->setText(header);
    LCabecalho->adjustSize();
    // columnViewportPosition already takes away the sideways scroll, and point 0 of the viewport
    // is mapped into window coordinates, where row 0 starts.
    const QPoint over = grid->viewport()->mapTo(this, QPoint(grid->columnViewportPosition(column), 0));
    // The label is pulled back so it never passes the right edge: with a window 700 wide and a
    // label 150 wide, a column at x = 620 puts it at x = 550.
    LCabecalho->move(std::min(over.x(), width() - LCabecalho->width()), over.y());
    LCabecalho->show();
    LCabecalho->raise();
    // The label sits where row 0 is only while the grid is scrolled to the top, so the grid is
    // scrolled back there.
    grid->scrollToTop();
}

// The full grid is paired with m_full, because the header text comes from the board and not from
// the grid's cells.
void TFQuadroEscalas::SGQuadroEscalasClick(int, int column)
{
    showHeaderOver(SGQuadroEscalas, m_full, column);
}

// The narrowed grid is paired with m_narrow, for the same reason.
void TFQuadroEscalas::SGQuadroEscalasAuxClick(int, int column)
{
    showHeaderOver(SGQuadroEscalasAux, m_narrow, column);
}
