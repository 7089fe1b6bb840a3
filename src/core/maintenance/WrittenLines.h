#pragma once
// The one sentence the keeper reads after a write succeeded: who, which services, how many records.
// Windows put it on the main window's status line, so that "done" is never mistaken for "nothing
// happened". Each reads what it names from the stored tables as the write left them.

#include "maintenance/Absences.h"
#include "maintenance/EqualiseZero.h"
#include "manual/ManualGrid.h"
#include "manual/Swap.h"
#include "rostering/Priorities.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace Written {

// Item 1, "Incluir ": "13 (Sd Nunes) foi incluído no cadastro."
QString SoldierIncluded(const QString& num);
// Item 1, "Gravar": the services whose roster now lists the soldier.
QString ServicesOfSoldierSaved(const QString& num);
// Item 2, "Incluir ": how many soldiers were registered, and their numbers.
QString SoldiersIncluded(const QStringList& nums);
// Item 2, "Gravar": how many soldiers, and the services chosen for them.
QString ServicesOfSoldiersSaved(int soldiers, const QList<int>& codes);
// Item 3, "Gravar Registro": the absence, kept until "Fim Entradas" writes it.
QString AbsenceRecorded(const RecordedAbsence& absence);
// Item 3, "Fim Entradas": how many absences were written.
QString AbsencesSaved(int count);
// Item 4: the soldier and the rosters whose counts were brought up.
QString Returned(const QString& num, const ReturnResult& result);
// Item 6, "Equalizar Tabelas" and "Zerar Tabelas".
QString Equalised(const EqualiseResult& result, const QDate& today);
QString Zeroed(const QList<int>& codes);
// Item 11: the services in their new order.
QString PrioritiesWritten(const std::vector<ServicePriority>& ranking);
// Item 16, "Salvar": where and when.
QString BackupSaved();
// "Escalar" of "Escalar Manual": how many records, of which days.
QString ManualCommitted(const ManualGrid& grid);
// "Executar" of "Trocas Sv": the duty, who left and who entered.
QString Swapped(const SwapRequest& request);
// "Incluir Automático": the new end of the preparation period and the days it added.
QString WeekendsIncluded(const QStringList& redDaysBefore, const QStringList& redDaysAfter, const QString& end);
// "Salvar imagem": the file.
QString ChartSaved(const QString& path);

}
