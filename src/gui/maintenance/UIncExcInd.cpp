/*
 * A modal window for one soldier, keyed by the number in Edit1, with two separate jobs: adding him
 * to or removing him from the register ("Incluir"/"Excluir"), and choosing the services he stands
 * in ("Escolher", then "Gravar"). Each button hands the typed fields to a maintenance call inside
 * Guarded, then acts on the PersonnelOutcome it returns: a report line when done, a message box
 * otherwise. The choice made in the chooser is kept in m_chosen from "Escolher" to "Gravar".
 * m_choicePending marks a choice not yet saved, so changing the number or closing the window warns
 * the keeper.
 */
#include "UIncExcInd.h"

#include "common/BusyCursor.h"
#include "common/Controls.h"
#include "common/Dialogs.h"
#include "common/Guarded.h"
#include "common/WriteReports.h"
#include "maintenance/WrittenLines.h"
#include "common/ModalWindows.h"
#include "data/Clock.h"
#include "data/DataFiles.h"
#include "data/UGlobal.h"
#include "maintenance/IndividualInclusion.h"
#include "maintenance/ServiceMembership.h"
#include "manual/UEscolherSv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// The note shown beside the chooser. Its lines are joined as they stand and also measured one by
// one to size Memo1, so changing a line's length changes the note's box.
const QStringList NoteLines = {
    QStringLiteral(" Inicialmente estarão marcados os "),   QStringLiteral("Serviços  aos quais  o militar con -"),
    QStringLiteral("corre atualmente ."),                   QStringLiteral("  Ao final,  deixe   marcados   os "),
    QStringLiteral("Serviços aos quais  o militar  con-"), QStringLiteral("tinuará a concorrer. "),
};

// Every button of the window is built here. Auto-default is off so that a button that merely has
// focus does not become the one Enter presses.
QPushButton* button(const QString& name, const QString& caption, QWidget* parent)
{
    auto* b = Named<QPushButton>(name, caption, parent);
    b->setAutoDefault(false);
    b->setMinimumSize(110, 32);
    return b;
}

}

TFIncExcInd::TFIncExcInd(QWidget* parent) : FormWindow(QStringLiteral("007"), parent)
{
    setObjectName(QStringLiteral("FIncExcInd"));
    setWindowTitle(QStringLiteral("Inclusão/Exclusão de um Militar "));

    Label1 = Named<QLabel>(QStringLiteral("Label1"), QStringLiteral("Numero"), this);
    Edit1 = Named<QLineEdit>(QStringLiteral("Edit1"), this);
    Edit1->setMaxLength(Width::Num);
    Edit1->setFixedWidth(80);
    Label2 = Named<QLabel>(QStringLiteral("Label2"), QStringLiteral("Pst/Grd"), this);
    ComboBox1 = Named<QComboBox>(QStringLiteral("ComboBox1"), this);
    ComboBox1->setEditable(true);
    // Typed ranks are never added to the list, which holds only what ReadRankList gives.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setMaxVisibleItems(30);
    ComboBox1->lineEdit()->setMaxLength(Width::PstGrd);
    ComboBox1->setMinimumWidth(110);
    Label3 = Named<QLabel>(QStringLiteral("Label3"), QStringLiteral("Nome"), this);
    Edit2 = Named<QLineEdit>(QStringLiteral("Edit2"), this);
    Edit2->setMaxLength(Width::Nome);
    Edit2->setMinimumWidth(200);
    Label1->setBuddy(Edit1);
    Label2->setBuddy(ComboBox1);
    Label3->setBuddy(Edit2);

    Panel1 = Named<QGroupBox>(QStringLiteral("Panel1"), QStringLiteral("Inclusão/Exclusão no Sistema"), this);
    BIncluir = button(QStringLiteral("BIncluir"), QStringLiteral("Incluir "), Panel1);
    BExcluir = button(QStringLiteral("BExcluir"), QStringLiteral("Excluir"), Panel1);
    auto* system = new QHBoxLayout(Panel1);
    system->addWidget(BIncluir);
    system->addWidget(BExcluir);

    Panel2 = Named<QGroupBox>(QStringLiteral("Panel2"), QStringLiteral("Inclusão/Exclusão em Serviços"), this);
    BEscolher = button(QStringLiteral("BEscolher"), QStringLiteral("Escolher"), Panel2);
    BGravar = button(QStringLiteral("BGravar"), QStringLiteral("Gravar"), Panel2);
    // Gravar starts disabled and is enabled only at the end of a successful "Escolher".
    BGravar->setEnabled(false);
    auto* services = new QHBoxLayout(Panel2);
    services->addWidget(BEscolher);
    services->addWidget(BGravar);

    Button4 = button(QStringLiteral("Button4"), QStringLiteral("Sair"), this);

    Memo1 = Named<QPlainTextEdit>(QStringLiteral("Memo1"), this);
    Memo1->setPlainText(NoteLines.join(QLatin1Char('\n')));
    Memo1->setReadOnly(true);
    Memo1->setFocusPolicy(Qt::NoFocus);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont note = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    Memo1->setFont(note);
    const QFontMetrics metrics(note);
    int widest = 0;
    for (const QString& line : NoteLines)
        widest = qMax(widest, metrics.horizontalAdvance(line));
    // The box fits the text in the fixed font: the widest line plus 24 pixels across, and one line
    // spacing per line plus 18 down. The scroll bars are off, so they take no room.
    Memo1->setFixedSize(widest + 24, metrics.lineSpacing() * NoteLines.size() + 18);
    QSizePolicy keepRoom = Memo1->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);   // showing the note does not move the buttons
    Memo1->setSizePolicy(keepRoom);
    // Hidden until "Escolher" shows it.
    Memo1->hide();

    auto* fields = new QGridLayout;
    fields->addWidget(Label1, 0, 0);
    fields->addWidget(Label2, 0, 1);
    fields->addWidget(Label3, 0, 2);
    fields->addWidget(Edit1, 1, 0);
    fields->addWidget(ComboBox1, 1, 1);
    fields->addWidget(Edit2, 1, 2);
    fields->setColumnStretch(2, 1);

    auto* panels = new QHBoxLayout;
    panels->addWidget(Panel1);
    panels->addWidget(Panel2);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Memo1, 0, Qt::AlignTop);
    bottom->addStretch();
    bottom->addWidget(Button4, 0, Qt::AlignBottom);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(14);
    layout->addLayout(fields);
    layout->addLayout(panels);
    layout->addLayout(bottom);

    connect(Edit1, &QLineEdit::textChanged, this, &TFIncExcInd::Edit1Change);
    connect(BIncluir, &QPushButton::clicked, this, &TFIncExcInd::BIncluirClick);
    connect(BExcluir, &QPushButton::clicked, this, &TFIncExcInd::BExcluirClick);
    connect(BEscolher, &QPushButton::clicked, this, &TFIncExcInd::BEscolherClick);
    connect(BGravar, &QPushButton::clicked, this, &TFIncExcInd::BGravarClick);
    connect(Button4, &QPushButton::clicked, this, &TFIncExcInd::Button4Click);
    // Lets eventFilter see BIncluir lose focus.
    BIncluir->installEventFilter(this);
    offerPersonnelLookup();
}

void TFIncExcInd::FormActivate()
{
    Edit1->setFocus();
    // A pending choice is dropped here without the warning that done gives.
    m_choicePending = false;
    Guarded([this] {
        // The typed rank survives the refill: saved, list replaced, selection dropped so no item
        // overrides it, then the text put back.
        const QString typed = ComboBox1->currentText();
        ComboBox1->clear();
        ComboBox1->addItems(DataFiles::ReadRankList());
        ComboBox1->setCurrentIndex(-1);
        ComboBox1->setEditText(typed);
    });
}

void TFIncExcInd::emptyRank()
{
    // An editable combo needs both steps: index -1 drops the selected item, and the edit text is
    // emptied separately.
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText(QString());
}

void TFIncExcInd::Edit1Change()
{
    // Any edit of the number between "Escolher" and "Gravar" warns once and clears the flag.
    // m_chosen and Gravar's enabled state are left as they are.
    if (!m_choicePending)
        return;
    Dialogs::current().message(QStringLiteral("Você não gravou o registro anterior"));
    m_choicePending = false;
}

void TFIncExcInd::BIncluirClick()
{
    Guarded([this] {
        BusyCursor busy;
        const PersonnelOutcome outcome =
            IncludeSoldier(Edit1->text(), ComboBox1->currentText(), Edit2->text(), AskBeforeLoss);
        // After a successful inclusion the rank and name are emptied but the number stays in
        // Edit1.
        if (outcome.done) {
            ReportWritten(Written::SoldierIncluded(outcome.num));
            Edit2->clear();
            emptyRank();
            Edit1->setFocus();
            return;
        }
        if (!outcome.message.isEmpty())
            Dialogs::current().message(outcome.message);
        // A failure can carry a name, and that name replaces the one typed.
        if (!outcome.registeredName.isEmpty())
            Edit2->setText(outcome.registeredName);
    });
}

// Called only from eventFilter, when "Incluir " loses focus to another control.
void TFIncExcInd::BIncluirExit()
{
    Edit2->clear();
}

bool TFIncExcInd::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving "Incluir " for another control of the window empties the name; a message box that
    // takes the focus for a moment does not.
    if (watched == BIncluir && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // ActiveWindowFocusReason covers the whole window losing focus, such as to a message box.
        // PopupFocusReason covers a popup taking the keyboard.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            BIncluirExit();
    }
    // The event is never consumed; the button still gets it.
    return FormWindow::eventFilter(watched, event);
}

void TFIncExcInd::BExcluirClick()
{
    Guarded([this] {
        BusyCursor busy;
        // Both questions guard a loss: their default is No.
        const PersonnelOutcome outcome = ExcludeSoldier(Edit1->text(), Clock::today(), AskBeforeLoss, AskBeforeLoss);
        if (!outcome.done) {
            if (outcome.message.isEmpty())
                return;   // the keeper said No: the number stays for a swap or another try
            // A refusal with a message empties the number and name but leaves the rank.
            Dialogs::current().message(outcome.message);
            Edit1->clear();
            Edit2->clear();
            return;
        }
        // He left every roster as "Gravar" would take him out; the marks are cleared, so the
        // choice is gone and "Gravar" waits for a new one.
        m_choicePending = false;
        m_chosen.clear();
        BGravar->setEnabled(false);
        Edit1->clear();
        emptyRank();
        Edit2->clear();
        Edit1->setFocus();
    });
}

void TFIncExcInd::BEscolherClick()
{
    // Set before anything can fail, so a choice that throws still counts as pending until
    // "Gravar", a number change or the next activation.
    m_choicePending = true;
    Guarded([this] {
        // The codes returned index chooser.CheckBox directly.
        const QList<int> present = ServicesOfSoldier(Edit1->text().trimmed());   // loads the services
        TFEscolherSv chooser(this);
        for (int code : present)
            chooser.CheckBox[code]->setChecked(true);
        Memo1->show();
        // The chooser stands beside the note, so that both can be read.
        chooser.adjustSize();
        // Worked case: with the window beside the note at x 900 on a 1024-wide screen (right edge
        // 1023) and a chooser 300 wide, x = max(0, min(900, 723)) = 723. The chooser is pulled
        // left to stay whole on the screen. The same clamp keeps y at the window's top unless the
        // chooser would run off the bottom.
        const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect(0, 0, 1024, 768);
        const int besideNote = Memo1->mapToGlobal(QPoint(Memo1->width() + 12, 0)).x();
        const int x = qMax(screen.left(), qMin(besideNote, screen.right() - chooser.width()));
        const int y = qMax(screen.top(), qMin(this->y(), screen.bottom() - chooser.frameGeometry().height()));
        chooser.move(x, y);
        // The marks are cleared before the chooser opens and read back after it closes.
        ClearSelectionMarks();
        ShowModal(chooser);
        const QList<int> marked = MarkedServices();
        // Building a set drops any code listed twice.
        m_chosen = QSet<int>(marked.begin(), marked.end());
        BGravar->setEnabled(true);
    });
    // Outside Guarded, so the note is hidden even when the block stops early.
    Memo1->hide();
}

void TFIncExcInd::BGravarClick()
{
    // Cleared before the save, so a failed save does not warn again at closing.
    m_choicePending = false;
    Guarded([this] {
        BusyCursor busy;
        const PersonnelOutcome outcome = SaveServicesOf(Edit1->text(), m_chosen, Clock::today());
        if (!outcome.done) {
            // After a failed save "Gravar" stays off until a new "Escolher".
            BGravar->setEnabled(false);
            Dialogs::current().message(outcome.message);
            return;
        }
        ReportWritten(Written::ServicesOfSoldierSaved(Edit1->text()));
        // Clearing the number fires Edit1Change, which stays silent because the flag is already
        // false. m_chosen and "Gravar" are kept.
        Edit1->clear();
        Edit1->setFocus();
    });
}

void TFIncExcInd::Button4Click()
{
    close();
}

void TFIncExcInd::done(int result)
{
    // The warning only informs: the close goes ahead and the unsaved choice is lost.
    if (m_choicePending)
        Dialogs::current().message(QStringLiteral("Você escolheu Serviço mas não gravou o registro"));
    m_choicePending = false;
    FormWindow::done(result);
}

void OpenIndividualInclusion(QWidget* parent)
{
    TFIncExcInd window(parent);
    ShowModal(window);
}
