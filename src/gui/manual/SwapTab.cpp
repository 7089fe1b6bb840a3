/*
 * Handles the "Trocas Sv" tab on top of the widgets of SwapPage. Clicking a heading shows its
 * item, reloads the services into that item's list and puts today's date in its day box. "Listar"
 * asks ListCandidates for the chosen day and service and appends the answer. "Executar" builds a
 * SwapRequest from the boxes and the choice, hands it to SwapService along with AskYesByDefault,
 * and clears the boxes only when the exchange is done. The A/B choice box is shown or hidden
 * according to someoneIsNobody.
 */
#include "SwapTab.h"

#include "SwapPage.h"
#include "common/BusyCursor.h"
#include "common/Dialogs.h"
#include "common/Guarded.h"
#include "common/WriteReports.h"
#include "maintenance/WrittenLines.h"
#include "data/Clock.h"
#include "data/Dates.h"
#include "data/UGlobal.h"
#include "manual/ServiceEntries.h"
#include "manual/SwapCandidates.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

// Leaves no service selected, so currentText is empty until the keeper picks an entry.
void FillServiceList(QComboBox* list)
{
    list->clear();
    list->addItems(ServiceEntries());
    list->setCurrentIndex(-1);
}

SwapTab::SwapTab(SwapPage* page, QListWidget* alerts, QWidget* window)
    : QObject(window), m_page(page), m_alerts(alerts)
{
    connect(page->Button7, &QPushButton::clicked, this, &SwapTab::Button7Click);
    connect(page->Button8, &QPushButton::clicked, this, &SwapTab::Button8Click);
    connect(page->Button9, &QPushButton::clicked, this, &SwapTab::Button9Click);
    connect(page->ComboBox1, &QComboBox::activated, this, &SwapTab::ComboBox1Click);
    connect(page->ComboBox2, &QComboBox::activated, this, &SwapTab::ComboBox2Click);
    // Edit2 does not signal clicks by itself, so mouse presses on it are caught by eventFilter.
    page->Edit2->installEventFilter(this);
}

bool SwapTab::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_page->Edit2 && event->type() == QEvent::MouseButtonPress)
        Edit2Click();
    // The base result is returned, so the press still reaches Edit2 and places the cursor as
    // usual.
    return QObject::eventFilter(watched, event);
}

// The controls are shown before the Guarded work runs, so the item is visible even if loading the
// services does not complete.
void SwapTab::Label32Click()
{
    m_page->showCandidateSearch();
    Guarded([this] {
        LoadServices();
        FillServiceList(m_page->ComboBox1);
        m_page->Edit2->setText(Dates::show(Clock::today()));
    });
}

// Choosing a service, clicking the day box or "Limpar" each empty the candidate list, since its
// lines belong to the previous day and service.
void SwapTab::ComboBox1Click()
{
    m_page->ListBox3->clear();
}

void SwapTab::Edit2Click()
{
    m_page->ListBox3->clear();
}

void SwapTab::Button8Click()
{
    m_page->ListBox3->clear();
}

void SwapTab::Button7Click()
{
    Guarded([this] {
        const CandidateList list =
            ListCandidates(m_page->Edit2->text(), ServiceCodeOfEntry(m_page->ComboBox1->currentText()));
        // When refused, only the message is shown: nothing is added to either list.
        if (!list.refusal.isEmpty()) {
            Dialogs::current().message(list.refusal);
            return;
        }
        // Each "Listar" adds below the lines already there, until the keeper empties the list.
        m_page->ListBox3->addItems(list.candidates);
        m_alerts->addItems(list.alerts);
    });
}

void SwapTab::Label45Click()
{
    m_page->showSwap();
    m_page->Edit3->setFocus();
    Guarded([this] {
        LoadServices();
        FillServiceList(m_page->ComboBox2);
        m_page->Edit5->setText(Dates::show(Clock::today()));
    });
}

// Compares the trimmed text with "0", so " 0 " counts as nobody while "00" and an empty box do
// not.
bool SwapTab::someoneIsNobody() const
{
    const QString nobody = QStringLiteral("0");
    return m_page->Edit3->text().trimmed() == nobody || m_page->Edit4->text().trimmed() == nobody;
}

void SwapTab::ComboBox2Click()
{
    // The choice means something only when both a soldier leaves and one enters.
    if (someoneIsNobody()) {
        showChoice(false);
        // Hidden choices are also unticked, so request sends SwapChoice::None instead of a tick
        // the keeper can no longer see.
        untickChoices();
    } else {
        showChoice(true);
    }
}

SwapRequest SwapTab::request() const
{
    // When neither button is ticked, as after untickChoices, the request carries None.
    SwapChoice choice = SwapChoice::None;
    if (m_page->RadioButton1->isChecked())
        choice = SwapChoice::B;
    else if (m_page->RadioButton2->isChecked())
        choice = SwapChoice::AandB;
    return SwapRequest{m_page->Edit3->text(), m_page->Edit4->text(), m_page->Edit5->text(),
                       ServiceCodeOfEntry(m_page->ComboBox2->currentText()), choice};
}

void SwapTab::Button9Click()
{
    Guarded([this] {
        SwapOutcome outcome;
        const SwapRequest asked = request();
        {
            // The busy cursor lasts only for the SwapService call, so it is back to normal before
            // any message appears.
            BusyCursor busy;
            // The keeper reads what will change and answers; the question's default is Yes.
            outcome = SwapService(asked, AskYesByDefault);
        }
        if (!outcome.refusal.isEmpty()) {
            // A refusal for want of a choice must leave the choice where the keeper can tick it.
            if (!someoneIsNobody())
                showChoice(true);
            Dialogs::current().message(outcome.refusal);
            return;
        }
        // With no refusal and nothing done, the boxes keep what the keeper typed.
        if (!outcome.done)
            return;
        ReportWritten(Written::Swapped(asked));
        m_page->Edit3->clear();
        m_page->Edit4->clear();
        m_page->Edit5->clear();
        // Refilling the list leaves no service selected, and showChoice(true) makes the choice box
        // visible again for the next exchange.
        FillServiceList(m_page->ComboBox2);
        showChoice(true);
    });
}

void SwapTab::showChoice(bool shown)
{
    m_page->Label50->setVisible(shown);
    m_page->GroupBox1->setVisible(shown);
}

void SwapTab::untickChoices()
{
    for (QRadioButton* choice : {m_page->RadioButton1, m_page->RadioButton2}) {
        // An auto-exclusive radio button that is checked cannot be unchecked directly, so
        // exclusivity is turned off around setChecked(false) and then restored.
        choice->setAutoExclusive(false);
        choice->setChecked(false);
        choice->setAutoExclusive(true);
    }
}
