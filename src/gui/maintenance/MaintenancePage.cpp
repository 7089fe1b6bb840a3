/*
 * Builds the maintenance tab: one clickable label per entry of maintenanceItems, in array order,
 * with ListBox1 and its print and CSV buttons at the right. A click on an item hides ListBox1
 * unless the item's name is in keepTheList, then emits itemChosen with the label's objectName.
 * showMembershipList fills and shows the list and keeps the report that the print and export
 * buttons use later. An event filter ties the two buttons' visibility to ListBox1's own shows and
 * hides.
 */
#include "MaintenancePage.h"

#include "audit/ReportCsv.h"
#include "common/ClickableLabel.h"
#include "common/Controls.h"
#include "common/Dialogs.h"
#include "common/Guarded.h"
#include "common/PrintJob.h"
#include "common/SpreadsheetFile.h"

#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// A menu entry: objectName, visible caption and hint, as UTF-8 literals that the constructor
// converts to QString.
struct Item {
    const char* name;
    const char* caption;
    const char* hint;
};

// Items 8 and 9 fill ListBox1; 14 to 17 leave it as it is; the others hide it when they run.
const QStringList keepTheList{"Label10", "Label11", "Label14", "Label15", "Label18", "Label17", "LImportar"};

// Captions and hints as the keeper reads them.
const Item maintenanceItems[] = {
    {"Label1", "1. Inclusão/Exclusão (individual) de militar no Sistema e/ou em serviços;  ",
     "Militar recém chegado: inclusão ou deixando a OM: exclusão"},
    {"Label2", "2. Inclusão/Exclusão (coletiva) de militares no Sistema e/ou em serviços;",
     "Militar recém chegado: inclusão ou deixando a OM: exclusão"},
    {"Label4", "3. Retirar militar de todas as escalas temporariamente (férias, dispensa, baixa hospitalar, etc);", ""},
    {"Label5", "4. Retornar militar para todas as escalas (retorno de férias, de dispensa, alta hospitalar, etc);", ""},
    {"Label8", "5. Cadastrar as Escalas Vermelhas  (sábados, domingos, feriados e dias sem expediente);", ""},
    {"Label6", "6. Equalizar / Zerar Escalas;", ""},
    {"Label38", "7. Consulta e Alteração dos Arquivos do Sistema (de Pessoal  e dos Serviços);   ", ""},
    {"Label10", "8. Relação dos militares CADASTRADOS no SISTEMA mas que não estão em nehuma escala;", ""},
    {"Label11", "9. Relação dos militares NÃO CADASTRADOS no SISTEMA mas que estão em alguma escala;", ""},
    {"Label35", "10. Desfazer escalação a partir de determinado dia (inclusive);", ""},
    {"Label3", "11. Cálculo automático das prioridades entre os serviços;", "Para atualização manual, usar a opção 7."},
    {"Label12", "12. Excluir do Histórico registros anteriores a determinado dia (exclusive);",
     "Elimina registros antigos liberando espaço no Banco de Dados"},
    {"Label13", "13. Incluir/Excluir/Alterar dados de um determinado Serviço (Of Dia, Sgt Dia, etc.);", ""},
    {"Label14", "14. Quadro Modelo com as formas de escrita dos Postos e Graduações.", ""},
    {"Label15", "15. Preenchimento da Capa do Sistema", ""},
    {"Label18", "16. Cópia de Segurança", ""},
    {"Label17", "17. Inicializar o Sistema", "Irá limpar todos os arquivos do sistema"},
    {"LImportar", "18. Importar dados de uma pasta antiga",
     "Traz as tabelas Paradox (Basico.DB, Sv.DB, Hist.DB...) e os arquivos de texto de uma unidade para uma pasta nova"},
};
}

MaintenancePage::MaintenancePage(QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    // The items list follows the array order, so items[0] is Label1 and the last entry is
    // LImportar.
    for (const Item& i : maintenanceItems) {
        ClickableLabel* label = MenuItem(QString::fromUtf8(i.name), QString::fromUtf8(i.caption),
                                         QString::fromUtf8(i.hint), this);
        items << label;
        column->addWidget(label);
        // ListBox1 is hidden before itemChosen is emitted, so a receiver that shows a list again
        // is not undone by the hide.
        connect(label, &ClickableLabel::clicked, this, [this, label] {
            if (!keepTheList.contains(label->objectName()))
                ListBox1->hide();
            emit itemChosen(label->objectName());
        });
    }
    column->addStretch();

    ListBox1 = Named<QListWidget>(QStringLiteral("ListBox1"), this);
    // Sorting is on, so the lines added by showMembershipList appear in sorted order, not in
    // report order.
    ListBox1->setSortingEnabled(true);
    ListBox1->setMinimumWidth(260);
    ListBox1->hide();
    BImprimirLista = Named<QPushButton>(QStringLiteral("BImprimirLista"), QStringLiteral("Imprimir"), this);
    BExportarLista = Named<QPushButton>(QStringLiteral("BExportarLista"), QStringLiteral("Exportar CSV"), this);
    BExportarLista->setToolTip(QStringLiteral("Grava a lista, com posto e nome de cada militar cadastrado, numa planilha (.csv)"));
    // The list starts hidden and the filter is installed only after this, so this loop hides the
    // buttons itself.
    for (QPushButton* button : {BImprimirLista, BExportarLista}) {
        button->setAutoDefault(false);
        button->hide();
    }
    // Every item that hides the list hides its buttons too.
    ListBox1->installEventFilter(this);
    connect(BImprimirLista, &QPushButton::clicked, this, &MaintenancePage::BImprimirListaClick);
    connect(BExportarLista, &QPushButton::clicked, this, &MaintenancePage::BExportarListaClick);

    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(BImprimirLista);
    listButtons->addWidget(BExportarLista);
    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(ListBox1, 1);
    listColumn->addLayout(listButtons);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->addLayout(column, 1);
    layout->addLayout(listColumn);
}

bool MaintenancePage::eventFilter(QObject* watched, QEvent* event)
{
    // A Show or Hide of ListBox1 sets both buttons to match it. Every event, handled or not, still
    // goes on to QWidget's filter, which does not stop it.
    if (watched == ListBox1 && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        const bool shown = event->type() == QEvent::Show;
        BImprimirLista->setVisible(shown);
        BExportarLista->setVisible(shown);
    }
    return QWidget::eventFilter(watched, event);
}

void MaintenancePage::showMembershipList(const MembershipReport& report, const QColor& background)
{
    // The report is kept for the print and export buttons, which act on the last list shown.
    m_report = report;
    QPalette palette = ListBox1->palette();
    // Base is the background role of the list, so the whole list takes `background`.
    palette.setColor(QPalette::Base, background);
    ListBox1->setPalette(palette);
    // Clearing first keeps the lines of an earlier item 8 or 9 from mixing with these.
    ListBox1->clear();
    ListBox1->addItems(report.lines);
    ListBox1->setToolTip(report.title);
    ListBox1->show();
}

void MaintenancePage::BImprimirListaClick()
{
    Guarded([this] {
        // The print callback captures its own copy of the report, so it does not read m_report
        // while printing.
        const MembershipReport report = m_report;
        PrintDocument(this, report.title, [report](PageDevice& page) { PrintMembershipReport(page, report); });
    });
}

void MaintenancePage::BExportarListaClick()
{
    Guarded([this] {
        // The proposed file name follows the kind of list: RegisteredInNoRoster gives
        // militares-sem-escala.csv, and any other kind gives militares-sem-cadastro.csv.
        const QString file = AskSpreadsheetFile(m_report.which == MembershipList::RegisteredInNoRoster
                                                    ? QStringLiteral("militares-sem-escala.csv")
                                                    : QStringLiteral("militares-sem-cadastro.csv"));
        // An empty name means the keeper cancelled, so nothing is written.
        if (file.isEmpty())
            return;
        // The message comes only after Csv::Write returns, so a write that throws shows no success
        // line.
        Csv::Write(file, Csv::MembershipTable(m_report));
        Dialogs::current().message(QStringLiteral("Lista gravada em %1").arg(QDir::toNativeSeparators(file)));
    });
}

ClickableLabel* MaintenancePage::item(const QString& objectName) const
{
    // Returns the first label whose objectName matches, or nullptr when none does.
    for (ClickableLabel* label : items) {
        if (label->objectName() == objectName)
            return label;
    }
    return nullptr;
}
