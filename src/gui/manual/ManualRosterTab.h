#pragma once
// The handlers of the tab "Escalar Manual": "Preparar Grade", the cell editor, "Verificar",
// "Escalar", "Desfazer", the two printouts and the two sample contents. The road lives in the core
// (ManualSession); this class reads the grid and the boxes, calls it, and shows what it answers.

#include "manual/ManualDraft.h"
#include "manual/ManualSession.h"
#include "manual/SampleGrids.h"

#include <QObject>

class ManualRosterPage;
class QWidget;

class ManualRosterTab : public QObject {
    Q_OBJECT
public:
    ManualRosterTab(ManualRosterPage* page, QWidget* window);
    ManualSession& session() { return m_session; }

signals:
    // A commit moved the last rostered day; the other tabs show it too.
    void lastRosteredDayChanged(const QString& text);

public slots:
    void Button10Click();
    void Edit6Click();      // also "Desfazer" (Button14)
    void SGGradeSvClick(int row, int column);
    void Edit7Change(const QString& text);
    void Button11Click();
    void Button12Click();
    void RadioButton5Click();
    void RadioButton6Click();
    void BCarregarClick();
    void BCorrigirClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showButtons();
    // The grid written by the program (not typed): kept apart from the keeper's typing.
    void showGrid(const ManualGrid& grid);
    void cellChanged(int row, int column);
    void followSelectedCell(int row, int column);
    // Asks before a grid holding work is cleared; true when it may be.
    bool mayClearGrid();
    void resetTab();
    void fillSample(SampleGrid which);
    // The grid in play kept in the data folder (after every change), dropped, or taken up again.
    void keepDraft();
    void dropDraft();
    void takeUpDraft();
    void untickPrintChoices();
    void print(const QString& title, const QStringList& lines, bool grid);

    ManualRosterPage* m_page;
    QWidget* m_window;
    ManualSession m_session;
    TypedCells m_typed;          // cells the keeper typed into since the grid was last cleared
    bool m_programWrites = false;
    bool m_draftFailed = false;  // the keeper was told once that the grid could not be kept
};
