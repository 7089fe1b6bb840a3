/*
 * Builds the main window: six tab pages created from one table, a status bar that repeats each
 * sentence WriteReports emits, and the controllers that drive the rostering and swap tabs. Clicks
 * on the cover, consultation and maintenance pages are wired to slots that open modal windows or
 * run a step inside Guarded, then refresh the labels the step changed. An application-wide event
 * filter tracks which top-level window is activated. This lets FormActivate reload the model and
 * the last rostered day on the first show and whenever focus returns from a shared window. The
 * maintenance page reports its items by label name, and routeMaintenanceItem dispatches them.
 */
#include "UPrincipal.h"

#include "CapaPage.h"
#include "audit/UEquilibrio.h"
#include "common/BusyCursor.h"
#include "common/ClickableLabel.h"
#include "common/Dialogs.h"
#include "common/FormWindow.h"
#include "common/Guarded.h"
#include "common/WriteReports.h"
#include "maintenance/WrittenLines.h"
#include "common/ModalWindows.h"
#include "common/ScreenFit.h"
#include "common/SharedWindows.h"
#include "data/DataFiles.h"
#include "data/DataFolder.h"
#include "data/ModelRefresh.h"
#include "data/Clock.h"
#include "data/UGlobal.h"
#include "maintenance/MaintenancePage.h"
#include "maintenance/UIncExcAltSv.h"
#include "maintenance/UIncExcCol.h"
#include "maintenance/UIncExcInd.h"
#include "maintenance/UPreencheCapa.h"
#include "maintenance/USaiEscTemp.h"
#include "maintenance/UModelosPstGrd.h"
#include "maintenance/UEqualZerar.h"
#include "maintenance/UBackup.h"
#include "maintenance/UEditaTabelas.h"
#include "maintenance/ImportItems.h"
#include "maintenance/ResetItems.h"
#include "manual/ManualRosterPage.h"
#include "manual/ManualRosterTab.h"
#include "manual/SwapPage.h"
#include "manual/SwapTab.h"
#include "queries/UTrocas.h"
#include "queries/ConsultasPage.h"
#include "queries/UQuadroSv.h"
#include "queries/UPesqSv.h"
#include "queries/MembershipReport.h"
#include "queries/UQuadroEscalas.h"
#include "rostering/AutoRosterPage.h"
#include "rostering/AutoRosterTab.h"
#include "rostering/Commit.h"
#include "rostering/Priorities.h"
#include "rostering/USemExped.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolTip>

TFPrincipal::TFPrincipal(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FPrincipal"));
    ShowUnitInWindowTitles();
    setWindowTitle(QStringLiteral("Página Principal da Aplicação"));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    Capa = new CapaPage;
    Consultas = new ConsultasPage;
    EscalarAutomatico = new AutoRosterPage;
    EscalarManual = new ManualRosterPage;
    TrocasSv = new SwapPage;
    Manutencao = new MaintenancePage;
    // Each entry gives its page an object name, a tab caption and the section that
    // OpenManualOnBackgroundPress attaches to it; the tabs appear in this order.
    const struct {
        QWidget* page;
        const char* name;
        QString caption;
        const char* section;
    } tabs[] = {
        {Capa, "TabCapa", QStringLiteral("Capa"), "001"},
        {Consultas, "TabConsultas", QStringLiteral("Consultas"), "002"},
        {EscalarAutomatico, "TabEscalarAutomatico", QStringLiteral("Escalar Automático"), "003"},
        {EscalarManual, "TabEscalarManual", QStringLiteral("Escalar Manual"), "004"},
        {TrocasSv, "TabTrocasSv", QStringLiteral("Trocas Sv"), "005"},
        {Manutencao, "TabManutencao", QStringLiteral("Manutenção"), "006"},
    };
    for (const auto& tab : tabs) {
        tab.page->setObjectName(QLatin1String(tab.name));
        PageControl1->addTab(tab.page, tab.caption);
        OpenManualOnBackgroundPress(tab.page, QLatin1String(tab.section));
    }
    setCentralWidget(PageControl1);
    // What the last write did, in one sentence, until the next write.
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    connect(&WriteReports::instance(), &WriteReports::written, this,
            [this](const QString& sentence) { statusBar()->showMessage(sentence); });
    resize(FittingSize(LargestWindow, this));

    // The cover is filled and made the current tab here, while its picture is added later by
    // FormActivate.
    showCover();
    connect(Capa->Idt, &ClickableLabel::clicked, this, &TFPrincipal::IdtClick);
    connect(Capa->Button2, &QPushButton::clicked, this, &TFPrincipal::Button2Click);

    connect(Manutencao, &MaintenancePage::itemChosen, this, &TFPrincipal::routeMaintenanceItem);
    connect(Consultas->Label34, &ClickableLabel::clicked, this, &TFPrincipal::Label34Click);
    connect(Consultas->Label9, &ClickableLabel::clicked, this, &TFPrincipal::Label9Click);
    connect(Consultas->LabelEquilibrio, &ClickableLabel::clicked, this, &TFPrincipal::LabelEquilibrioClick);
    // The controllers are created only after the pages exist, since each is handed its page.
    // SwapTab also receives ListBox5 of the automatic tab, so the two work on that same list.
    AutoRoster = new AutoRosterTab(EscalarAutomatico, this);
    // Both rostering controllers report a new last rostered day through the same slot, so the
    // automatic and manual tabs show the same text.
    connect(AutoRoster, &AutoRosterTab::lastRosteredDayChanged, this, &TFPrincipal::showLastRosteredDay);
    Swap = new SwapTab(TrocasSv, EscalarAutomatico->ListBox5, this);
    connect(TrocasSv->Label32, &ClickableLabel::clicked, Swap, &SwapTab::Label32Click);
    connect(TrocasSv->Label45, &ClickableLabel::clicked, Swap, &SwapTab::Label45Click);
    ManualRoster = new ManualRosterTab(EscalarManual, this);
    connect(ManualRoster, &ManualRosterTab::lastRosteredDayChanged, this, &TFPrincipal::showLastRosteredDay);
    connect(Consultas->Label33, &ClickableLabel::clicked, this, &TFPrincipal::Label33Click);
    // Opened with the default filter, which the swap window's header describes as listing every
    // swap.
    connect(Consultas->LabelTrocas, &ClickableLabel::clicked, this, [this] { OpenSwapLog(this); });

    OpenLookupOnF1(this);
    // Installed on the application rather than on this window, so the WindowActivate of every
    // top-level window passes through eventFilter; the destructor removes it.
    qApp->installEventFilter(this);
}

TFPrincipal::~TFPrincipal()
{
    // Removed here so the application does not keep calling the filter of a window being
    // destroyed.
    qApp->removeEventFilter(this);
}

void TFPrincipal::showCover()
{
    // The logo and the cover text; a missing logo leaves its place empty.
    Capa->Image2->setPixmap(QPixmap(DataFolder::file(QStringLiteral("Logo_Vex.Bmp"))));
    PageControl1->setCurrentWidget(Capa);
    const QStringList& cover = Global().CoverLines;
    // At most the first four cover lines are shown, and mid copes with fewer: two stored lines
    // give two shown lines. The fifth line is the picture name that FormActivate uses.
    Capa->Label16->setText(cover.mid(0, 4).join(QLatin1Char('\n')));
}

bool TFPrincipal::activationDueAfter(const QWidget* previous) const
{
    // The first activation always reloads.
    if (!m_activatedOnce)
        return true;
    // A null previous window does not reload. Nor does the main window activating right after
    // itself, as when the whole application regains focus from another program.
    if (!previous || previous == this)
        return false;
    // Only the windows shown beside the main window, without blocking it, bring it back.
    return IsSharedWindow(previous);
}

bool TFPrincipal::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && watched->isWidgetType()) {
        auto* window = static_cast<QWidget*>(watched);
        if (window->isWindow()) {
            // The previous window is taken before m_lastActive moves on, so the check below
            // compares against the window that was active before this one.
            const QPointer<QWidget> previous = m_lastActive;
            m_lastActive = window;
            if (window == this && activationDueAfter(previous))
                FormActivate();
        }
    }
    // The event is passed on and never consumed, so every window still handles its own activation.
    return QMainWindow::eventFilter(watched, event);
}

void TFPrincipal::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The first show is the first activation, also where no window manager hands out the focus.
    if (!m_activatedOnce)
        FormActivate();
}

void TFPrincipal::FormActivate()
{
    // Set first, so showEvent does not call this again on later shows and activationDueAfter stops
    // treating activations as the first.
    m_activatedOnce = true;
    // The rosters are reloaded below: a verification waiting on the tab is no longer valid.
    AutoRoster->discardWaitingVerification();
    Guarded([this] {
        GlobalModel& g = Global();
        // A cover without a picture shows none; the activation goes on.
        const QString picture = g.CoverLines.value(4);
        Capa->showCoverPicture(picture.isEmpty() ? QString() : DataFolder::file(picture));
        // The rostering button is hidden again on every activation.
        EscalarAutomatico->BEscalar->hide();
        RefreshModelFromStore();
        showLastRosteredDay(g.LastRosteredDay);
    });
}

void TFPrincipal::routeMaintenanceItem(const QString& item)
{
    // Dispatches on the object name the maintenance page sends; a name not listed here does
    // nothing.
    if (item == QStringLiteral("Label8"))
        Label8Click();
    else if (item == QStringLiteral("Label35"))
        Label35Click();
    else if (item == QStringLiteral("Label10"))
        Label10Click();
    else if (item == QStringLiteral("Label11"))
        Label11Click();
    else if (item == QStringLiteral("Label3"))
        Label3Click();
    else if (item == QStringLiteral("Label14"))
        OpenRankModels(this);
    else if (item == QStringLiteral("Label6"))
        OpenEqualiseZero(this);
    else if (item == QStringLiteral("Label38")) {
        OpenTableBrowser(this);
        Manutencao->ListBox1->hide();
    }
    else if (item == QStringLiteral("Label15"))
        Label15Click();
    else if (item == QStringLiteral("Label18"))
        Label18Click();
    else if (item == QStringLiteral("Label17"))
        ResetToInitialData(this);
    else if (item == QStringLiteral("LImportar"))
        ImportOldFolder(this);
    else if (item == QStringLiteral("Label12"))
        PurgeHistory(this);   // the tab has hidden ListBox1 already
    else if (item == QStringLiteral("Label1") || item == QStringLiteral("Label2") || item == QStringLiteral("Label4")
             || item == QStringLiteral("Label5") || item == QStringLiteral("Label13"))
        openRegisterWindow(item);
}

void TFPrincipal::openRegisterWindow(const QString& item)
{
    // Each of these items hides the result list when its work is done.
    Manutencao->ListBox1->hide();
    if (item == QStringLiteral("Label1"))
        OpenIndividualInclusion(this);
    else if (item == QStringLiteral("Label2"))
        OpenCollectiveInclusion(this);
    else if (item == QStringLiteral("Label4"))
        OpenAbsences(this);
    else if (item == QStringLiteral("Label5"))
        ReturnToAllRosters(this);
    else if (item == QStringLiteral("Label13"))
        OpenServiceRegister(this);
    Manutencao->ListBox1->hide();
}

void TFPrincipal::showLastRosteredDay(const QString& text)
{
    // The same text goes to the automatic tab's LUltimaEscala and the manual tab's Label53.
    // Label8Click later reads it back from LUltimaEscala.
    EscalarAutomatico->LUltimaEscala->setText(text);
    EscalarManual->Label53->setText(text);
}

void TFPrincipal::Label35Click()
{
    Guarded([this] {
        Dialogs& dialogs = Dialogs::current();
        // The warning comes before the prompt. The typed answer, even an empty one, is handed as
        // it is to UndoFromAnswer.
        dialogs.message(UndoWarning);
        const QString answer = dialogs.input(UndoCaption, UndoPrompt, QString());
        UndoOutcome outcome;
        {
            // The busy cursor lives in its own block, so it is gone before any message below waits
            // for the user.
            BusyCursor busy;
            // An undo from beyond the day after the last rostered day is asked about first.
            outcome = UndoFromAnswer(answer, AskBeforeLoss);
        }
        if (!outcome.message.isEmpty())
            dialogs.message(outcome.message);
        // Only an undo that ran refreshes the last rostered day. The waiting verification is then
        // dropped for the same reason as in FormActivate.
        if (outcome.ran) {
            showLastRosteredDay(Global().LastRosteredDay);
            AutoRoster->discardWaitingVerification();
        }
        // The notice, if any, comes last, after the outcome message and the label update.
        if (!outcome.notice.isEmpty())
            dialogs.message(outcome.notice);
    });
}

void TFPrincipal::Label15Click()
{
    // A cancelled editor leaves the cover as it was.
    if (!OpenCoverEditor(this))
        return;
    // The cover shows the new lines and picture at once; a picture that cannot be shown is said.
    Capa->Label16->setText(Global().CoverLines.mid(0, 4).join(QLatin1Char('\n')));
    const QString picture = Global().CoverLines.value(4);
    Capa->showCoverPicture(picture.isEmpty() ? QString() : DataFolder::file(picture));
    // The picture is loaded a second time only to tell whether it is a usable image before the
    // error is shown.
    if (!picture.isEmpty() && QPixmap(DataFolder::file(picture)).isNull())
        Dialogs::current().error(QStringLiteral("A foto da capa \"%1\" não pôde ser carregada: o arquivo não existe na "
                                                "pasta de dados ou não é uma imagem.").arg(picture));
}

void TFPrincipal::Label18Click()
{
    OpenBackup(this);
    // The backup window read Niveis.Txt again when it closed; a restore brought other files too.
    Guarded([this] {
        GlobalModel& g = Global();
        Capa->Label16->setText(g.CoverLines.mid(0, 4).join(QLatin1Char('\n')));
        const QString picture = g.CoverLines.value(4);
        Capa->showCoverPicture(picture.isEmpty() ? QString() : DataFolder::file(picture));
        // The last rostered day is read again from the data files rather than taken from the
        // model, so a restored Escala state is what the labels show.
        g.LastRosteredDay = DataFiles::ReadLastRosteredDay();
        showLastRosteredDay(g.LastRosteredDay);
    });
}

void TFPrincipal::Label34Click()
{
    OpenServicesPerSoldier(this);
}

void TFPrincipal::Label8Click()
{
    OpenRedDayCalendar(this, EscalarAutomatico->LUltimaEscala->text());
    Manutencao->ListBox1->hide();
}

TFQuadroEscalas& TFPrincipal::QuadroEscalas()
{
    // Created on first use with this window as parent and then kept, so Label9Click and
    // Label3Click share one instance and its contents.
    if (!m_quadroEscalas)
        m_quadroEscalas = new TFQuadroEscalas(this);
    return *m_quadroEscalas;
}

void TFPrincipal::Label9Click()
{
    ShowModal(QuadroEscalas());
}

void TFPrincipal::LabelEquilibrioClick()
{
    OpenBalance(this);
}

void TFPrincipal::Label10Click()
{
    Guarded([this] {
        BusyCursor busy;
        // Both membership lists go to the same page list and differ by background: cyan here, and
        // the tooltip background colour for the other.
        Manutencao->showMembershipList(BuildMembershipReport(MembershipList::RegisteredInNoRoster), QColor(Qt::cyan));
    });
}

void TFPrincipal::Label11Click()
{
    Guarded([this] {
        BusyCursor busy;
        Manutencao->showMembershipList(BuildMembershipReport(MembershipList::InRosterNotRegistered),
                                       QToolTip::palette().color(QPalette::ToolTipBase));
    });
}

void TFPrincipal::Label3Click()
{
    Guarded([this] {
        // Declining the question stops before anything is calculated or written.
        if (!AskBeforeLoss(PriorityQuestion))
            return;
        std::vector<ServicePriority> ranking;
        {
            BusyCursor busy;
            // Priorities are calculated for today's date from Clock, and the board window is
            // refilled inside the same busy block.
            ranking = CalculatePriorities(Clock::today());
            QuadroEscalas().FillWithEverySoldier();
        }
        // The report and the message follow the busy block, so the cursor is normal again while
        // the message waits.
        ReportWritten(Written::PrioritiesWritten(ranking));
        // The keeper sees what was written: the services in their new order, with their ratios.
        Dialogs::current().message(PriorityOrderTitle + QStringLiteral("\n\n")
                                   + PriorityOrderLines(ranking).join(QLatin1Char('\n')));
    });
}

void TFPrincipal::Label33Click()
{
    OpenHistorySearch(this);
}

void TFPrincipal::IdtClick()
{
    // The version shown is the one set on the application object.
    Dialogs::current().message(QStringLiteral("Ravelha - Sistema de Escalas de Serviço\n"
                                              "Feito para o sargenteante da unidade.\n"
                                              "Versão %1").arg(QApplication::applicationVersion()));
}

void TFPrincipal::Button2Click()
{
    // Sair on the cover closes the main window through close, so the usual close event runs.
    close();
}
