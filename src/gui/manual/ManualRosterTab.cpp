#include "ManualRosterTab.h"

#include "ManualGridView.h"
#include "ManualRosterPage.h"
#include "UFaltasExcessos.h"
#include "common/Controls.h"
#include "common/BusyCursor.h"
#include "common/Dialogs.h"
#include "common/Guarded.h"
#include "common/WriteReports.h"
#include "maintenance/WrittenLines.h"
#include "common/PrintJob.h"
#include "data/Dates.h"
#include "data/UGlobal.h"
#include "manual/ManualPrintout.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTableWidget>

static_assert(ManualRosterPage::CodeColumn == ManualGrid::CodeColumn);

ManualRosterTab::ManualRosterTab(ManualRosterPage* page, QWidget* window)
    : QObject(window), m_page(page), m_window(window)
{
    connect(page->Button10, &QPushButton::clicked, this, &ManualRosterTab::Button10Click);
    connect(page->Button14, &QPushButton::clicked, this, &ManualRosterTab::Edit6Click);
    connect(page->Button11, &QPushButton::clicked, this, &ManualRosterTab::Button11Click);
    connect(page->Button12, &QPushButton::clicked, this, &ManualRosterTab::Button12Click);
    connect(page->BCarregar, &QPushButton::clicked, this, &ManualRosterTab::BCarregarClick);
    connect(page->BCorrigir, &QPushButton::clicked, this, &ManualRosterTab::BCorrigirClick);
    connect(page->SGGradeSv, &QTableWidget::cellClicked, this, &ManualRosterTab::SGGradeSvClick);
    connect(page->Edit7, &QLineEdit::textChanged, this, &ManualRosterTab::Edit7Change);
    connect(page->SGGradeSv, &QTableWidget::itemChanged, this,
            [this](QTableWidgetItem* item) { cellChanged(item->row(), item->column()); });
    connect(page->SGGradeSv, &QTableWidget::currentCellChanged, this,
            [this](int row, int column) { followSelectedCell(row, column); });
    // A choice prints when it becomes ticked; clicking a ticked choice prints nothing.
    connect(page->RadioButton5, &QRadioButton::toggled, this, [this](bool on) { if (on) RadioButton5Click(); });
    connect(page->RadioButton6, &QRadioButton::toggled, this, [this](bool on) { if (on) RadioButton6Click(); });
    // Enter in "Escalar até" prepares the grid, as "Preparar Grade" does.
    connect(page->Edit6, &QLineEdit::returnPressed, this, [this] {
        if (m_page->Button10->isVisibleTo(m_page))
            Button10Click();
    });
    page->Edit6->installEventFilter(this);
    // A grid left in preparation by an earlier run (a closed window, a crash) comes back.
    takeUpDraft();
}

bool ManualRosterTab::eventFilter(QObject* watched, QEvent* event)
{
    // A click in "Escalar até" resets the tab, so every new grid starts empty. When the keeper
    // keeps a grid holding work, the click does nothing at all.
    if (watched == m_page->Edit6 && event->type() == QEvent::MouseButtonPress) {
        if (!mayClearGrid())
            return true;
        resetTab();
    }
    return QObject::eventFilter(watched, event);
}

void ManualRosterTab::Button10Click()
{
    Guarded([this] {
        const ManualPreparation preparation = m_session.prepare(m_page->Edit6->text(), ReadGrid(m_page->SGGradeSv));
        if (!preparation.prepared()) {
            Dialogs::current().message(preparation.refusal);
            return;
        }
        showGrid(preparation.grid);
        showButtons();
        keepDraft();
    });
}

void ManualRosterTab::Edit6Click()
{
    if (mayClearGrid())
        resetTab();
}

void ManualRosterTab::resetTab()
{
    m_session.reset();
    m_page->Edit7->clear();
    m_page->ListBox4->clear();
    m_programWrites = true;
    EmptyGrid(m_page->SGGradeSv);
    m_programWrites = false;
    m_typed.clear();
    dropDraft();
    showButtons();
}

bool ManualRosterTab::mayClearGrid()
{
    // A grid committed, or holding nothing but "Sem Sv", loses nothing.
    if (!m_session.end().isValid() || !GridHoldsWork(ReadGrid(m_page->SGGradeSv)))
        return true;
    return AskBeforeLoss(ClearGridQuestion);
}

void ManualRosterTab::SGGradeSvClick(int row, int column)
{
    if (!IsBodyCell(m_page->SGGradeSv, row, column))
        return;
    const QTableWidgetItem* item = m_page->SGGradeSv->item(row, column);
    m_page->Edit7->setText(item ? item->text() : QString());
    m_page->Edit7->setFocus();
}

void ManualRosterTab::Edit7Change(const QString& text)
{
    QTableWidget* grid = m_page->SGGradeSv;
    const int row = grid->currentRow();
    const int column = grid->currentColumn();
    // Only a body cell takes the text: the days and the names are fixed.
    if (!IsBodyCell(grid, row, column))
        return;
    QTableWidgetItem* item = grid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        grid->setItem(row, column, item);
    }
    if (item->text() != text)
        item->setText(text);
}

void ManualRosterTab::Button11Click()
{
    Guarded([this] {
        untickPrintChoices();
        m_page->ListBox4->clear();
        const ManualVerification verification = m_session.verify(ReadGrid(m_page->SGGradeSv));
        // The "Sem Sv" cells are emptied from the emptiness check on.
        if (verification.stop == ManualVerification::Stop::None || verification.stop == ManualVerification::Stop::Empty) {
            showGrid(verification.grid);
            keepDraft();
        }
        m_page->ListBox4->addItems(verification.lines);
        showButtons();
        if (!verification.verifiedOk())
            Dialogs::current().message(verification.stopMessage);
        // Every cell with too few or too many soldiers, in one window.
        ShowCountProblems(verification.countMessages, m_window);
    });
}

void ManualRosterTab::Button12Click()
{
    Guarded([this] {
        ManualCommitOutcome outcome;
        const ManualGrid committed = ReadGrid(m_page->SGGradeSv);
        {
            BusyCursor busy;
            outcome = m_session.commit(committed);
        }
        showButtons();
        if (!outcome.done) {
            Dialogs::current().message(outcome.message);
            return;
        }
        // The grid is in the history now: nothing of it is left to keep.
        m_typed.clear();
        dropDraft();
        ReportWritten(Written::ManualCommitted(committed));
        m_page->Edit6->clear();
        const QString last = Global().LastRosteredDay;
        m_page->Label53->setText(last);
        emit lastRosteredDayChanged(last);
        // The tables were written but Escala.Txt was not: the commit stands, the keeper is told.
        if (!outcome.notice.isEmpty())
            Dialogs::current().message(outcome.notice);
    });
}

void ManualRosterTab::RadioButton5Click()
{
    print(GridPrintTitle, GridPrintLines(ReadGrid(m_page->SGGradeSv)), true);
}

void ManualRosterTab::RadioButton6Click()
{
    QStringList lines;
    for (int row = 0; row < m_page->ListBox4->count(); ++row)
        lines << m_page->ListBox4->item(row)->text();
    print(MessagesPrintTitle, MessagesPrintLines(lines), false);
}

void ManualRosterTab::print(const QString& title, const QStringList& lines, bool grid)
{
    const LinePrintLayout layout = grid ? GridPrintLayout() : MessagesPrintLayout();
    PrintDocument(m_window, title, [lines, layout](PageDevice& page) { PrintLines(page, layout, lines); });
}

void ManualRosterTab::BCarregarClick()
{
    fillSample(SampleGrid::Carregar);
}

void ManualRosterTab::BCorrigirClick()
{
    fillSample(SampleGrid::Corrigir);
}

void ManualRosterTab::fillSample(SampleGrid which)
{
    ManualGrid grid = ReadGrid(m_page->SGGradeSv);
    if (SampleReplacesTyping(grid, m_typed, which) && !AskBeforeLoss(SampleReplacesQuestion(which)))
        return;
    FillSampleGrid(grid, which);
    m_typed -= SampleCells();
    showGrid(grid);
    keepDraft();
}

void ManualRosterTab::showGrid(const ManualGrid& grid)
{
    m_programWrites = true;
    ShowGrid(m_page->SGGradeSv, grid);
    m_programWrites = false;
    followSelectedCell(m_page->SGGradeSv->currentRow(), m_page->SGGradeSv->currentColumn());
}

void ManualRosterTab::cellChanged(int row, int column)
{
    QTableWidget* grid = m_page->SGGradeSv;
    if (m_programWrites || !IsBodyCell(grid, row, column))
        return;
    m_typed.insert({row - 1, column - 1});
    if (row == grid->currentRow() && column == grid->currentColumn())
        followSelectedCell(row, column);
    keepDraft();
}

void ManualRosterTab::followSelectedCell(int row, int column)
{
    // The edit box shows the cell chosen by a click or by the arrow keys: what is typed in it goes
    // into that cell, never into the one chosen before.
    if (!IsBodyCell(m_page->SGGradeSv, row, column))
        return;
    const QTableWidgetItem* item = m_page->SGGradeSv->item(row, column);
    const QString text = item ? item->text() : QString();
    if (m_page->Edit7->text() != text)
        m_page->Edit7->setText(text);
}

void ManualRosterTab::keepDraft()
{
    if (!m_session.end().isValid())
        return;   // no grid in preparation (idle, or committed)
    try {
        ManualDraftFile::save({m_session.end(), ReadGrid(m_page->SGGradeSv), m_typed});
        m_draftFailed = false;
    } catch (const CoreError& e) {
        // Said once, not at every key: the grid stays on the screen.
        if (!m_draftFailed)
            Dialogs::current().error(e.message() + QStringLiteral("\n\nA grade continua na tela, mas não estará "
                                                                  "guardada se o Sistema for fechado."));
        m_draftFailed = true;
    }
}

void ManualRosterTab::dropDraft()
{
    Guarded([] { ManualDraftFile::discard(); });
}

void ManualRosterTab::takeUpDraft()
{
    Guarded([this] {
        const std::optional<ManualDraft> draft = ManualDraftFile::load();
        if (!draft)
            return;
        showGrid(draft->grid);
        m_typed = draft->typed;
        m_page->Edit6->setText(Dates::show(draft->end));
        m_session.resume(draft->end);
        showButtons();
    });
}

void ManualRosterTab::untickPrintChoices()
{
    UntickChoices({m_page->RadioButton5, m_page->RadioButton6});
}

void ManualRosterTab::showButtons()
{
    const ManualButtons& shown = m_session.buttons();
    m_page->Button10->setVisible(shown.button10);
    m_page->Button11->setVisible(shown.button11);
    m_page->Button12->setVisible(shown.button12);
    m_page->Button14->setVisible(shown.button14);
    m_page->Edit7->setVisible(shown.edit7);
    m_page->Label57->setVisible(shown.label57);
    m_page->ScrollBox1->setVisible(shown.grid);
    m_page->ListBox4->setVisible(shown.messages);
    m_page->Label55->setVisible(shown.messages);
}
