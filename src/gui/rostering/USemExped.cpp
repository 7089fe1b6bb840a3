/*
 * Edits the calendar of red-roster days (weekends, holidays and days without office hours) in a
 * modal window. The left panel adds the weekends between the day shown as "Dia Inicial" and the
 * typed "Dia Final" in one step. On the right, three radio buttons choose between adding typed
 * days from a grid, removing days picked in a list, or only listing them. Each edit goes through
 * RedDayCalendar, whose Outcome either carries a message that stops the step or carries an
 * optional notice. m_newPeriod turns to "S" after an automatic inclusion and back to "N" on
 * activation or a manual inclusion; Sair asks the new-period question only while it is "S".
 */
#include "USemExped.h"

#include "common/Controls.h"
#include "common/Dialogs.h"
#include "common/Guarded.h"
#include "common/WriteReports.h"
#include "maintenance/WrittenLines.h"
#include "common/ModalWindows.h"
#include "data/DataFiles.h"
#include "data/Dates.h"
#include "data/UGlobal.h"
#include "rostering/Calendar.h"

#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Builds a read-only help box from fixed lines joined by newlines, borderless and with a
// transparent background, so it reads as text on the window rather than as an input field.
QPlainTextEdit* helpText(const QString& name, const QStringList& lines, QWidget* parent)
{
    auto* memo = Named<QPlainTextEdit>(name, parent);
    memo->setPlainText(lines.join(QLatin1Char('\n')));
    memo->setReadOnly(true);
    memo->setFrameShape(QFrame::NoFrame);
    memo->setStyleSheet(QStringLiteral("background: transparent;"));
    return memo;
}
}

TFSemExped::TFSemExped(QWidget* parent) : FormWindow(QStringLiteral("017"), parent)
{
    setObjectName(QStringLiteral("FSemExped"));
    setWindowTitle(QStringLiteral("Escala Vermelha"));
    // With the close button removed and reject doing nothing, the window is left through Sair,
    // which calls accept.
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);

    Panel1 = Named<QFrame>(QStringLiteral("Panel1"), this);
    Panel1->setFrameShape(QFrame::StyledPanel);
    Panel1->setToolTip(QStringLiteral("Ao cadastar, todas as Folgas serão apagadas "));
    Memo1 = helpText(QStringLiteral("Memo1"),
                     {"  - Inclusão automá-", "tica de  Sábados  e", "Domingos.", "", "  - Os   demais   dias",
                      "de Escala  Vermelha", "(feriados  e dias sem", "expediente) deverão", "ser incluídos usando",
                      "o painel ao lado.", ""},
                     Panel1);
    Memo1->setMinimumHeight(190);
    Edit2 = Named<QLineEdit>(QStringLiteral("Edit2"), Panel1);
    // The start day is not typed here: FormActivate fills it from the last rostered day that
    // OpenRedDayCalendar hands in.
    Edit2->setEnabled(false);
    Edit1 = Named<QLineEdit>(QStringLiteral("Edit1"), Panel1);
    Button1 = Named<QPushButton>(QStringLiteral("Button1"), QStringLiteral("Incluir Automático"), Panel1);
    auto* automatic = new QGridLayout(Panel1);
    automatic->addWidget(Memo1, 0, 0, 1, 2);
    automatic->addWidget(Named<QLabel>(QStringLiteral("Label1"), QStringLiteral("Dia Inicial"), Panel1), 1, 0);
    automatic->addWidget(Edit2, 1, 1);
    automatic->addWidget(Named<QLabel>(QStringLiteral("Label3"), QStringLiteral("Dia Final"), Panel1), 2, 0);
    automatic->addWidget(Edit1, 2, 1);
    automatic->addWidget(Button1, 3, 0, 1, 2);

    Memo2 = helpText(QStringLiteral("Memo2"),
                     {"   - Inclusão / Exclusão Manual de dias de ", " Escala  Vermelha  ( feriados  e dias  sem ",
                      " expediente) "},
                     this);
    Memo2->setMaximumHeight(70);
    RadioButton1 = Named<QRadioButton>(QStringLiteral("RadioButton1"), QStringLiteral("Incluir dia  na Escala Vermelha"), this);
    RadioButton2 = Named<QRadioButton>(QStringLiteral("RadioButton2"), QStringLiteral("Excluir dia da Escala Vermelha"), this);
    RadioButton3 = Named<QRadioButton>(QStringLiteral("RadioButton3"), QStringLiteral("Listar dias de Escala Vermelha"), this);
    Label2 = Named<QLabel>(QStringLiteral("Label2"), QStringLiteral("Feriados"), this);
    StringGrid1 = Named<QTableWidget>(QStringLiteral("StringGrid1"), this);
    StringGrid1->setColumnCount(1);
    // Twenty one-column rows, and Button3Click reads every row, so twenty is the most days one
    // manual inclusion can add.
    StringGrid1->setRowCount(20);
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->horizontalHeader()->setStretchLastSection(true);
    ListBox1 = Named<QListWidget>(QStringLiteral("ListBox1"), this);
    ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Button3 = Named<QPushButton>(QStringLiteral("Button3"), QStringLiteral("Incluir"), this);
    Button4 = Named<QPushButton>(QStringLiteral("Button4"), QStringLiteral("Excluir"), this);
    Button2 = Named<QPushButton>(QStringLiteral("Button2"), QStringLiteral("Sair"), this);

    auto* manual = new QGridLayout;
    manual->addWidget(Memo2, 0, 0, 1, 2);
    manual->addWidget(RadioButton1, 1, 0, 1, 2);
    manual->addWidget(RadioButton2, 2, 0, 1, 2);
    manual->addWidget(RadioButton3, 3, 0, 1, 2);
    manual->addWidget(Label2, 4, 0);
    manual->addWidget(StringGrid1, 5, 0);
    // This list sits in the same cell as StringGrid1. The radio-button slots hide one before
    // showing the other, so the two overlap without both being seen.
    manual->addWidget(ListBox1, 5, 0);
    auto* actions = new QVBoxLayout;
    actions->addWidget(Button3);
    actions->addWidget(Button4);
    actions->addStretch();
    manual->addLayout(actions, 5, 1);
    manual->setRowStretch(5, 1);

    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    left->addWidget(Panel1);
    left->addStretch();
    left->addWidget(Button2);
    layout->addLayout(left);
    layout->addSpacing(16);
    layout->addLayout(manual, 1);
    resize(640, 520);

    connect(Button1, &QPushButton::clicked, this, &TFSemExped::Button1Click);
    connect(RadioButton1, &QRadioButton::clicked, this, &TFSemExped::RadioButton1Click);
    connect(Button3, &QPushButton::clicked, this, &TFSemExped::Button3Click);
    connect(RadioButton2, &QRadioButton::clicked, this, &TFSemExped::RadioButton2Click);
    connect(Button4, &QPushButton::clicked, this, &TFSemExped::Button4Click);
    connect(RadioButton3, &QRadioButton::clicked, this, &TFSemExped::RadioButton3Click);
    connect(Button2, &QPushButton::clicked, this, &TFSemExped::Button2Click);
}

void TFSemExped::FormActivate()
{
    // Each activation starts with no new-period question pending, and the manual side stays closed
    // until a radio button is clicked.
    m_newPeriod = QStringLiteral("N");
    Button4->hide();
    Button3->hide();
    StringGrid1->hide();
    ListBox1->hide();
    Label2->hide();
    Guarded([this] {
        Edit2->setText(lastRosteredText);
        // Dia Final starts at the last day of the preparation period read from the data files. Dia
        // Inicial is the text the caller passed, not a value read again.
        Edit1->setText(Dates::show(DataFiles::ReadPreparationPeriod().last));
    });
}

void TFSemExped::Button1Click()
{
    Guarded([this] {
        // A LastRosteredDay that does not parse reaches IncludeWeekends as a null QDate rather
        // than stopping here.
        const auto last = Dates::parse(Global().LastRosteredDay);
        // The red-day lines are read before the change, so the written report can compare them
        // with the lines read again after it.
        const QStringList before = DataFiles::ReadRedDayLines();
        const RedDayCalendar::Outcome outcome =
            RedDayCalendar::IncludeWeekends(Edit1->text(), Edit2->text(), last.value_or(QDate()));
        // A refused outcome only shows its message: nothing is reported, the panels keep their
        // state and m_newPeriod stays as it was.
        if (!outcome.done()) {
            Dialogs::current().message(outcome.message);
            return;
        }
        ReportWritten(Written::WeekendsIncluded(before, DataFiles::ReadRedDayLines(), Edit1->text()));
        showNotice(outcome);
        ListBox1->hide();
        StringGrid1->hide();
        Label2->hide();
        Button3->hide();
        Button4->hide();
        // Arms the question that Sair asks, which is built from Dia Inicial and Dia Final.
        m_newPeriod = QStringLiteral("S");
    });
}

void TFSemExped::RadioButton1Click()
{
    Button3->show();
    Label2->show();
    StringGrid1->show();
    ListBox1->hide();
    Button4->hide();
}

void TFSemExped::Button3Click()
{
    Guarded([this] {
        QStringList cells;
        // Every row is read, including rows never typed in, which give an empty string, so
        // IncludeDays receives all twenty cells in row order.
        for (int row = 0; row < StringGrid1->rowCount(); ++row) {
            const QTableWidgetItem* item = StringGrid1->item(row, 0);
            cells << (item ? item->text() : QString());
        }
        // The shown Dia Inicial is checked before any change. When it fails, shownLastRosteredDay
        // has already shown the message.
        const std::optional<QDate> initialDay = shownLastRosteredDay();
        if (!initialDay)
            return;
        const RedDayCalendar::Outcome outcome = RedDayCalendar::IncludeDays(cells, *initialDay);
        if (!outcome.done()) {
            Dialogs::current().message(outcome.message);
            return;
        }
        showNotice(outcome);
        StringGrid1->clearContents();
        StringGrid1->hide();
        Label2->hide();
        Button3->hide();
        // A manual inclusion clears the pending question, so Sair after it closes without asking,
        // even if an automatic inclusion came before.
        m_newPeriod = QStringLiteral("N");
    });
}

void TFSemExped::RadioButton2Click()
{
    Button4->show();
    Button3->hide();
    StringGrid1->hide();
    Label2->hide();
    // In delete mode the list is refilled from the calendar so days can be picked, several at once
    // through the extended selection.
    fillList();
}

void TFSemExped::Button4Click()
{
    Guarded([this] {
        QStringList chosen;
        // Only the selected texts are passed. With none selected, ExcludeDays receives an empty
        // list and its Outcome decides what is shown.
        for (const QListWidgetItem* item : ListBox1->selectedItems())
            chosen << item->text();
        const std::optional<QDate> initialDay = shownLastRosteredDay();
        if (!initialDay)
            return;
        const RedDayCalendar::Outcome outcome = RedDayCalendar::ExcludeDays(chosen, *initialDay);
        if (!outcome.done()) {
            Dialogs::current().message(outcome.message);
            return;
        }
        showNotice(outcome);
        // The list is refilled after a removal, so it shows the calendar as it now stands.
        fillList();
    });
}

// List-only mode shows the same refreshed list as delete mode, but without Excluir.
void TFSemExped::RadioButton3Click()
{
    Button4->hide();
    Button3->hide();
    StringGrid1->hide();
    Label2->hide();
    fillList();
}

std::optional<QDate> TFSemExped::shownLastRosteredDay()
{
    // The days 30 days before it leave the calendar: a "Dia Inicial" that is no date (a bad
    // Escala.Txt) stops the edit, as it stops "Incluir Automático", instead of keeping them all.
    const std::optional<QDate> day = Dates::parse(Edit2->text());
    if (!day)
        Dialogs::current().message(Dates::invalidDateMessage(Edit2->text()));
    return day;
}

void TFSemExped::showNotice(const RedDayCalendar::Outcome& outcome)
{
    if (!outcome.notice.isEmpty())
        Dialogs::current().message(outcome.notice);
}

void TFSemExped::fillList()
{
    // The list is shown and emptied before the read, so a failing read leaves it visible and empty
    // instead of showing stale days.
    ListBox1->show();
    ListBox1->clear();
    Guarded([this] { ListBox1->addItems(RedDayCalendar::ListDays()); });
}

void TFSemExped::Button2Click()
{
    // With no automatic inclusion pending, the window closes at once.
    if (m_newPeriod != QStringLiteral("S")) {
        accept();
        return;
    }
    // Answering yes leaves the window open; only a no closes it.
    if (!Dialogs::current().question(RedDayCalendar::NewPeriodQuestion(Edit2->text(), Edit1->text())))
        accept();
}

// Doing nothing here means a reject never closes the window. Together with the removed close
// button, this leaves Sair as the way out.
void TFSemExped::reject()
{
}

void OpenRedDayCalendar(QWidget* parent, const QString& lastRosteredText)
{
    TFSemExped window(parent);
    // The text is stored before ShowModal because FormActivate copies it into Dia Inicial.
    window.lastRosteredText = lastRosteredText;
    ShowModal(window);
}
