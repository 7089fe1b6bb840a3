#pragma once
// "Trocas de Serviço": the swaps recorded in the log of swaps, narrowed by period, soldier number
// and services; printed, or exported to a spreadsheet. Opened from item 5 of the tab "Consultas",
// and from the history search for the swaps of one record.

#include "common/FormWindow.h"

#include "data/SwapLog.h"

#include <QList>

class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

class TFTrocas : public FormWindow {
    Q_OBJECT
public:
    // `shown`: what the window lists when it opens (every swap, or those of one record).
    explicit TFTrocas(QWidget* parent = nullptr, const SwapLog::Filter& shown = {});

    QLabel* LTitulo = nullptr;
    QLineEdit* Edit1 = nullptr;    // "Data Início"
    QLineEdit* Edit2 = nullptr;    // "Data Fim"
    QLineEdit* Edit3 = nullptr;    // "Número "
    QPushButton* Button3 = nullptr;   // "Serviços?"
    QPushButton* Button2 = nullptr;   // "Pesquisar"
    QLabel* LServicos = nullptr;      // the services chosen for the next search
    QLabel* LFiltro = nullptr;        // what the list shows
    QTableView* DBGTrocas = nullptr;
    QPushButton* BExportarCsv = nullptr;
    QPushButton* BImprimir = nullptr;
    QPushButton* BSair = nullptr;

    const QList<SwapLog::Entry>& swaps() const { return m_swaps; }

public slots:
    void FormActivate() override;
    void Edit1Change();
    void Button3Click();
    void Button2Click();
    void BImprimirClick();
    void BExportarCsvClick();

private:
    void list(const SwapLog::Filter& filter);
    void showChosenServices();

    QStandardItemModel* m_model = nullptr;
    SwapLog::Filter m_filter;          // the filter of the list shown
    QList<SwapLog::Entry> m_swaps;
    QList<int> m_services;
};

// Opens the window modally: every swap, or only those `shown` keeps.
void OpenSwapLog(QWidget* parent, const SwapLog::Filter& shown = {});
