/*
 * Builds the window that shows one roster's balance: a combo of services, a bar chart that scrolls
 * sideways, a short summary and a list of audit findings. Activating the window or picking a
 * service runs showRoster, which computes today's balance into m_balance and fills every view from
 * it. The start, print and save buttons all work from m_balance and return at once while it is
 * empty. Saving writes either a PNG grabbed from the chart widget or a PDF of the same pages as
 * the printout.
 */
#include "UEquilibrio.h"

#include "BalanceChart.h"

#include "common/BusyCursor.h"
#include "common/Controls.h"
#include "common/Dialogs.h"
#include "common/Guarded.h"
#include "common/WriteReports.h"
#include "maintenance/WrittenLines.h"
#include "common/ModalWindows.h"
#include "common/PrintJob.h"
#include "PainterPrinter.h"
#include "PdfFile.h"
#include "data/CoreError.h"
#include "data/ExportTarget.h"
#include "data/Clock.h"
#include "data/Dates.h"
#include "data/UGlobal.h"
#include "printing/Printer.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int PixelsPerMember = 34;   // room for two bars and a label of four digits

}

TFEquilibrio::TFEquilibrio(QWidget* parent) : FormWindow(QStringLiteral("026"), parent)
{
    setObjectName(QStringLiteral("FEquilibrio"));
    setWindowTitle(BalanceWindowTitle);
    auto* labelSv = Named<QLabel>(QStringLiteral("LabelSv"), QStringLiteral("Serviço:"), this);
    ComboSv = Named<QComboBox>(QStringLiteral("ComboSv"), this);
    ComboSv->setMinimumWidth(260);
    Chart = Named<BalanceChartView>(QStringLiteral("Chart"), this);
    Chart->setMinimumHeight(340);
    // The chart sits in a scroll area with no vertical bar; showRoster sets the chart's width for
    // each roster so wide rosters scroll sideways.
    ChartArea = Named<QScrollArea>(QStringLiteral("ChartArea"), this);
    ChartArea->setWidget(Chart);
    ChartArea->setWidgetResizable(true);
    ChartArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ChartArea->setMinimumHeight(360);
    LabelResumo = Named<QLabel>(QStringLiteral("LabelResumo"), QString(), this);
    LabelResumo->setWordWrap(true);
    LabelNota = Named<QLabel>(QStringLiteral("LabelNota"),
                              QStringLiteral("▶ marca quem o próximo serviço de cada tipo escalaria hoje pela ordem "
                                             "dos pontos; a folga entre serviços depende do dia e não entra aqui. "
                                             "Em cinza e entre parênteses, os afastados hoje (fora da diferença)."),
                              this);
    LabelNota->setWordWrap(true);
    ListAchados = Named<QListWidget>(QStringLiteral("ListAchados"), this);
    ListAchados->setMinimumHeight(90);
    ButtonIniciar = Named<QPushButton>(QStringLiteral("ButtonIniciar"), QStringLiteral("Iniciar registro"), this);
    ButtonIniciar->setToolTip(QStringLiteral("Toma os pontos de hoje como valor inicial das escalas que ainda não "
                                             "têm registro."));
    // Stays hidden until showRoster finds a computed balance whose audit has no reference yet.
    ButtonIniciar->setVisible(false);
    ButtonImprimir = Named<QPushButton>(QStringLiteral("ButtonImprimir"), QStringLiteral("Imprimir"), this);
    ButtonSalvar = Named<QPushButton>(QStringLiteral("ButtonSalvar"), QStringLiteral("Salvar imagem"), this);
    ButtonSair = Named<QPushButton>(QStringLiteral("ButtonSair"), QStringLiteral("Sair"), this);
    for (QPushButton* button : {ButtonIniciar, ButtonImprimir, ButtonSalvar, ButtonSair}) {
        button->setMinimumSize(140, 30);
        button->setAutoDefault(false);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 10, 14, 10);
    auto* top = new QHBoxLayout;
    top->addWidget(labelSv);
    top->addWidget(ComboSv);
    top->addStretch();
    layout->addLayout(top);
    layout->addWidget(ChartArea, 3);
    layout->addWidget(LabelResumo);
    layout->addWidget(LabelNota);
    layout->addWidget(Named<QLabel>(QStringLiteral("LabelAchados"), QStringLiteral("Auditoria dos pontos:"), this));
    layout->addWidget(ListAchados, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ButtonIniciar);
    buttons->addStretch();
    buttons->addWidget(ButtonImprimir);
    buttons->addWidget(ButtonSalvar);
    buttons->addWidget(ButtonSair);
    layout->addLayout(buttons);
    resize(980, 700);

    // FormActivate and showRoster block the combo's signals while they change it, so their own
    // changes never reach ComboSvChange and run showRoster twice.
    connect(ComboSv, &QComboBox::currentIndexChanged, this, &TFEquilibrio::ComboSvChange);
    connect(ButtonIniciar, &QPushButton::clicked, this, &TFEquilibrio::ButtonIniciarClick);
    connect(ButtonImprimir, &QPushButton::clicked, this, &TFEquilibrio::ButtonImprimirClick);
    connect(ButtonSalvar, &QPushButton::clicked, this, &TFEquilibrio::ButtonSalvarClick);
    connect(ButtonSair, &QPushButton::clicked, this, &TFEquilibrio::ButtonSairClick);
}

void TFEquilibrio::FormActivate()
{
    // The combo is refilled on each activation, and each item carries its service code as data and
    // shows it as "description (code)".
    Guarded([this] {
        ServiceList services;
        LoadServicesInto(services, Alias::Ravelha, QStringLiteral("Sv"));
        const QSignalBlocker block(ComboSv);
        ComboSv->clear();
        for (int code = 1; code <= Capacity::Services; ++code)
            if (!services[code].Descr.isEmpty())
                ComboSv->addItem(QStringLiteral("%1 (%2)").arg(services[code].Descr).arg(code), code);
    });
    // The blocker kept clear and addItem from emitting, so the first roster is shown by hand; with
    // no services nothing is shown.
    if (ComboSv->count() > 0)
        ComboSvChange();
}

void TFEquilibrio::ComboSvChange()
{
    // currentIndex is -1 on an empty combo, and then nothing is shown.
    if (ComboSv->currentIndex() >= 0)
        showRoster(ComboSv->currentData().toInt());
}

void TFEquilibrio::showRoster(int code)
{
    // Selecting the code's item without emitting keeps the combo in step when the call comes from
    // elsewhere; a code with no item leaves the selection as it is.
    const int index = ComboSv->findData(code);
    if (index >= 0 && index != ComboSv->currentIndex()) {
        const QSignalBlocker block(ComboSv);
        ComboSv->setCurrentIndex(index);
    }
    // Reset first, so a balance that could not be computed leaves m_balance empty instead of
    // holding the previous roster's.
    m_balance.reset();
    Guarded([&] {
        BusyCursor busy;
        m_balance = CountAudit::BalanceOf(code, Clock::today());
    });
    ListAchados->clear();
    ButtonIniciar->setVisible(m_balance && !m_balance->audit.hasReference);
    if (!m_balance) {
        Chart->setBars({});
        LabelResumo->clear();
        return;
    }
    const CountAudit::Balance& balance = *m_balance;
    Chart->setBars(BalanceChart(balance, chartTitle()));
    // The width grows with the members: 30 members give 30 × 34 + 120 = 1140 pixels, while 20 give
    // 800 and are raised to 900.
    Chart->setMinimumWidth(std::max(900, int(balance.members.size()) * PixelsPerMember + 120));

    // Only the first two summary lines go into the label, one per line; mid takes fewer if fewer
    // exist.
    LabelResumo->setText(summaryLines().mid(0, 2).join(QLatin1Char('\n')));
    ListAchados->addItems(BalanceFindingLines(balance));
}

QStringList TFEquilibrio::summaryLines() const
{
    return m_balance ? BalanceSummaryLines(*m_balance) : QStringList();
}

bool TFEquilibrio::saveChart(const QString& fileName)
{
    // The lowercased suffix alone picks the format, so "grafico.PNG" saves an image; any other
    // suffix is refused with a message before anything is written.
    const QString extension = QFileInfo(fileName).suffix().toLower();
    if (extension != QStringLiteral("png") && extension != QStringLiteral("pdf")) {
        Dialogs::current().error(QStringLiteral("Dê ao arquivo um nome terminado em .png (imagem) ou .pdf."));
        return false;
    }
    bool saved = false;
    // Written as every export is: never over the program's own files, whole or not at all.
    Guarded([&] {
        BusyCursor busy;
        if (extension == QStringLiteral("png")) {
            // The image is made in memory, after ExportTarget::check has looked at the name, and
            // handed to writeWhole in one piece, so an image that cannot be encoded throws before
            // the file is written.
            QBuffer png;
            png.open(QIODevice::WriteOnly);
            ExportTarget::check(fileName);
            if (!Chart->grab().save(&png, "PNG"))
                throw CoreError(QStringLiteral("Não foi possível gravar o arquivo %1: a imagem do gráfico não pôde "
                                               "ser montada.")
                                    .arg(QDir::toNativeSeparators(fileName)));
            ExportTarget::writeWhole(fileName, png.data());
        } else {
            // The same pages as the printout, into the file.
            WritePdf(fileName, printout(), PdfPageLayout(), windowTitle());
        }
        // Set only once the file has been written, so the caller learns whether the save went
        // through.
        saved = true;
        ReportWritten(Written::ChartSaved(fileName));
    });
    return saved;
}

QString TFEquilibrio::chartTitle() const
{
    return m_balance ? BalanceChartTitle(*m_balance, Clock::today()) : QString();
}

// The drawing captures a copy of the balance and today's date, so it stays usable after m_balance
// changes; without a balance an empty drawing comes back.
Drawing TFEquilibrio::printout() const
{
    if (!m_balance)
        return {};
    // The same pages as `ravelha-cli equilibrio --pdf`.
    return [balance = *m_balance, today = Clock::today()](PageDevice& page) { PrintBalance(page, balance, today); };
}

void TFEquilibrio::ButtonIniciarClick()
{
    if (!m_balance)
        return;
    // After the log is started for the rosters missing one, the same roster is shown again so the
    // button and the findings follow the new state.
    const int code = m_balance->audit.roster;
    Guarded([&] {
        QStringList started;
        {
            BusyCursor busy;
            // The busy cursor lives only in this block, so it is gone before the message appears.
            started = CountAudit::StartLogWhereMissing();
        }
        Dialogs::current().message(
                started.isEmpty() ? QStringLiteral("Todas as escalas já tinham valor inicial no registro dos pontos.")
                                  : QStringLiteral("Registro dos pontos iniciado com os pontos de hoje: %1.")
                                            .arg(started.join(QStringLiteral(", "))));
    });
    showRoster(code);
}

void TFEquilibrio::ButtonImprimirClick()
{
    if (!m_balance)
        return;
    Drawing draw;
    {
        BusyCursor busy;
        // The pages are prepared under the busy cursor, which ends before the print dialog opens.
        draw = printout();
    }
    PrintDocument(this, windowTitle(), draw);
}

void TFEquilibrio::ButtonSalvarClick()
{
    if (!m_balance)
        return;
    // The suggested name carries the roster code, as in "equilibrio-7.png"; an empty name saves
    // nothing.
    const QString fileName = Dialogs::current().saveFileName(
            QStringLiteral("Salvar o gráfico"), QStringLiteral("equilibrio-%1.png").arg(m_balance->audit.roster),
            QStringLiteral("Imagem PNG (*.png);;Documento PDF (*.pdf)"));
    if (!fileName.isEmpty())
        saveChart(fileName);
}

void TFEquilibrio::ButtonSairClick()
{
    close();
}

void OpenBalance(QWidget* parent)
{
    // The window is a local, so it is destroyed when OpenBalance returns.
    TFEquilibrio window(parent);
    ShowModal(window);
}
