#pragma once
// The tab "Manutenção": the eighteen numbered items that keep the registers, the rosters and the
// system, and the list ListBox1 that items 8 and 9 fill.

#include "queries/MembershipReport.h"

#include <QWidget>

class ClickableLabel;
class QListWidget;
class QPushButton;

class MaintenancePage : public QWidget {
    Q_OBJECT
public:
    explicit MaintenancePage(QWidget* parent = nullptr);

    // The items in the order the keeper sees them: 1 to 15, then 16 (Label18), 17 (Label17) and 18
    // (LImportar, the import of an old folder).
    QList<ClickableLabel*> items;
    ClickableLabel* item(const QString& objectName) const;
    QListWidget* ListBox1 = nullptr;
    // Beside the list of items 8 and 9, shown and hidden with it: its printout and its spreadsheet.
    QPushButton* BImprimirLista = nullptr;
    QPushButton* BExportarLista = nullptr;

    // Shows the list of item 8 or 9 in ListBox1 on `background`.
    void showMembershipList(const MembershipReport& report, const QColor& background);
    void BImprimirListaClick();
    void BExportarListaClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // An item was clicked (its objectName); the items that stand apart from ListBox1 hid it first.
    void itemChosen(const QString& objectName);

private:
    MembershipReport m_report;
};
