/*
 * Builds the one-line Portuguese confirmations shown after each write, turning the codes, numbers
 * or results of a finished operation into a sentence. Small helpers pluralise counts, join lists
 * with commas and a final "e", and look up soldiers' names and services' descriptions. Several
 * lines read the stored tables, so they report what the write left rather than what was asked for.
 * Each must therefore be called after the write it describes.
 */
#include "WrittenLines.h"

#include "Backup.h"
#include "IndividualInclusion.h"
#include "data/Dates.h"
#include "data/SoldierNames.h"
#include "data/UDMGeral.h"
#include "data/UGlobal.h"

#include <QDir>
#include <algorithm>
#include <memory>

namespace Written {

namespace {

// "1 registro", "3 registros".
QString counted(qsizetype n, const QString& one, const QString& many)
{
    // The singular is used only for exactly 1; zero takes the plural, as in "0 registros".
    return QString::number(n) + QLatin1Char(' ') + (n == 1 ? one : many);
}

// "A", "A e B", "A, B e C".
QString listed(const QStringList& items)
{
    // An empty list gives an empty string, and one item gives itself. {A, B, C} joins the first
    // two with ", " and adds " e C".
    if (items.size() <= 1)
        return items.value(0);
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" e ") + items.last();
}

QString named(const QString& num)
{
    // The number and name as SoldierNames::FromStore gives them.
    return SoldierNames::FromStore().numberAndName(num);
}

// The stored service register, read beside the model (its selection marks stay as they are).
ServiceList storedServices()
{
    ServiceList services;
    LoadServicesInto(services, Alias::Ravelha, QStringLiteral("Sv"));
    return services;
}

QStringList descriptions(const QList<int>& codes)
{
    const ServiceList services = storedServices();
    QStringList names;
    // Codes outside 1 to Capacity::Services are dropped, so code 0 yields no description. Swapped
    // relies on this, because value(0) of an empty list is an empty string.
    for (int code : codes)
        if (code >= 1 && code <= Capacity::Services)
            names << services[code].Descr.trimmed();
    return names;
}

}

QString SoldierIncluded(const QString& num)
{
    return QStringLiteral("%1 foi incluído no cadastro.").arg(named(num));
}

QString ServicesOfSoldierSaved(const QString& num)
{
    QStringList services;
    // The number is trimmed for the roster lookup; named receives it untrimmed.
    for (const SoldierInService& service : RostersOfSoldier(num.trimmed()))
        services << service.descr.trimmed();
    if (services.isEmpty())
        return QStringLiteral("Gravado: %1 não está em nenhuma escala.").arg(named(num));
    return QStringLiteral("Gravado: %1 está nas escalas de %2 (%3).")
        .arg(named(num), listed(services), counted(services.size(), QStringLiteral("serviço"), QStringLiteral("serviços")));
}

QString SoldiersIncluded(const QStringList& nums)
{
    if (nums.isEmpty())
        return QStringLiteral("Nenhum militar foi incluído no cadastro.");
    return QStringLiteral("%1 no cadastro: %2.")
        .arg(nums.size() == 1 ? QStringLiteral("1 militar incluído")
                              : QStringLiteral("%1 militares incluídos").arg(nums.size()),
             listed(nums));
}

QString ServicesOfSoldiersSaved(int soldiers, const QList<int>& codes)
{
    // Counts one soldier as "1 militar" and any other number, zero included, in the plural.
    const QString who = counted(soldiers, QStringLiteral("militar"), QStringLiteral("militares"));
    if (codes.isEmpty())
        return QStringLiteral("Gravado: %1 fora de todas as escalas.").arg(who);
    // The descriptions are read from the stored register, in the order the codes were given.
    return QStringLiteral("Gravado: %1 nas escalas de %2, e fora das demais.").arg(who, listed(descriptions(codes)));
}

QString AbsenceRecorded(const RecordedAbsence& absence)
{
    return QStringLiteral("Registrado: %1. Será gravado no cadastro com \"Fim Entradas\".").arg(RecordedLine(absence));
}

QString AbsencesSaved(int count)
{
    // Zero gets its own sentence instead of "0 afastamentos".
    if (count == 0)
        return QStringLiteral("Cadastro gravado; nenhum afastamento novo.");
    return QStringLiteral("Gravado no cadastro: %1.")
        .arg(counted(count, QStringLiteral("afastamento"), QStringLiteral("afastamentos")));
}

QString Returned(const QString& num, const ReturnResult& result)
{
    QStringList services;
    for (const ReturnedRow& row : result.rows)
        services << row.descr.trimmed();
    if (services.isEmpty())
        return QStringLiteral("Gravado: %1 voltou à escala; não está em nenhuma escala de serviço.").arg(named(num));
    return QStringLiteral("Gravado: %1 voltou à escala; contagens acertadas em %2 (%3).")
        .arg(named(num), counted(services.size(), QStringLiteral("serviço"), QStringLiteral("serviços")),
             listed(services));
}

QString Equalised(const EqualiseResult& result, const QDate& today)
{
    QStringList services;
    for (const EqualisedRoster& roster : result.rosters)
        services << roster.descr.trimmed();
    // With no rosters the line reads "0 serviços", with an empty list of names.
    return QStringLiteral("Equalizadas em %1 as escalas de %2 (%3).")
        .arg(Dates::show(today), counted(services.size(), QStringLiteral("serviço"), QStringLiteral("serviços")),
             listed(services));
}

QString Zeroed(const QList<int>& codes)
{
    if (codes.isEmpty())
        return QStringLiteral("Nenhum serviço escolhido: nenhuma contagem foi zerada.");
    int members = 0;
    auto roster = std::make_unique<RosterTable>();
    for (int code : codes) {
        LoadRoster(*roster, QStringLiteral("Sv%1.DB").arg(code));
        // Rows are counted from 1 up to the first empty number cell, so a soldier listed after a
        // gap is not counted. Numbers in rows 1, 2 and 4 count as 2.
        for (int row = 1; row <= Capacity::RosterRows && !roster->cell(RosterTable::NumCol, row).isEmpty(); ++row)
            ++members;
    }
    return QStringLiteral("Zeradas as contagens Pt e Vm de %1 nas escalas de %2.")
        .arg(counted(members, QStringLiteral("militar"), QStringLiteral("militares")), listed(descriptions(codes)));
}

QString PrioritiesWritten(const std::vector<ServicePriority>& ranking)
{
    std::vector<ServicePriority> ordered = ranking;
    // stable_sort keeps services of equal priority in the order they were given.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const ServicePriority& a, const ServicePriority& b) { return a.priority < b.priority; });
    QStringList services;
    // Each service is shown as its ordinal and description, as in "2º" followed by the trimmed
    // description.
    for (const ServicePriority& service : ordered)
        services << QStringLiteral("%1º %2").arg(service.priority).arg(service.descr.trimmed());
    return QStringLiteral("Gravadas as prioridades de %1: %2.")
        .arg(counted(ordered.size(), QStringLiteral("serviço"), QStringLiteral("serviços")), services.join(QStringLiteral(", ")));
}

QString BackupSaved()
{
    const QString folder = QDir::toNativeSeparators(TDMGeral::instance().aliasFolder(Alias::BackUpRavSv));
    const std::optional<QDateTime> when = Backup::LastSaved();
    // Without a recorded time, the line gives only the folder.
    if (!when)
        return QStringLiteral("Cópia de segurança gravada em %1.").arg(folder);
    return QStringLiteral("Cópia de segurança gravada em %1 no dia %2 às %3.")
        .arg(folder, Dates::show(when->date()), when->toString(QStringLiteral("HH:mm")));
}

QString ManualCommitted(const ManualGrid& grid)
{
    int records = 0;
    QList<QDate> days;
    // Every filled cell counts as a record, but only cells whose column has a day widen the range.
    // If no filled cell has a day, the line reports no records at all.
    for (int r = 0; r < grid.serviceRows(); ++r) {
        for (int c = 0; c < ManualGrid::DayColumns; ++c) {
            if (grid.rows.at(r).cells[c].trimmed().isEmpty())
                continue;
            ++records;
            if (const std::optional<QDate> day = grid.dayOf(c))
                days << *day;
        }
    }
    if (days.isEmpty())
        return QStringLiteral("Escalado: nenhum registro de serviço.");
    // The earliest and latest days are taken across all rows, not from the first and last filled
    // cells.
    const auto [first, last] = std::minmax_element(days.begin(), days.end());
    return QStringLiteral("Escalado: %1 no histórico, de %2 a %3.")
        .arg(counted(records, QStringLiteral("registro de serviço"), QStringLiteral("registros de serviço")),
             Dates::show(*first), Dates::show(*last));
}

QString Swapped(const SwapRequest& request)
{
    const QString a = request.leaving.trimmed();
    const QString b = request.entering.trimmed();
    // A trimmed number "0" on either side means nobody, so only the other soldier's entry or exit
    // is reported.
    const QString nobody = QStringLiteral("0");
    const std::optional<QDate> day = Dates::parse(request.dayText);
    const QString duty = QStringLiteral("%1 de %2")
                             .arg(descriptions({request.serviceCode.value_or(0)}).value(0),
                                  day ? Dates::show(*day) : request.dayText.trimmed());
    if (a == nobody)
        return QStringLiteral("Troca gravada: %1 entrou no serviço %2.").arg(named(b), duty);
    if (b == nobody)
        return QStringLiteral("Troca gravada: %1 saiu do serviço %2.").arg(named(a), duty);
    // Only AandB counts the duty for both soldiers; every other choice is reported as counting
    // only for the one who entered.
    const QString counts = request.choice == SwapChoice::AandB ? QStringLiteral("o serviço conta para os dois")
                                                               : QStringLiteral("o serviço conta só para quem entrou");
    return QStringLiteral("Troca gravada no serviço %1: sai %2, entra %3; %4.").arg(duty, named(a), named(b), counts);
}

QString WeekendsIncluded(const QStringList& before, const QStringList& after, const QString& end)
{
    int added = 0;
    int dropped = 0;
    // Days are compared as exact texts, and a repeated day is counted each time it appears.
    for (const QString& day : after)
        added += before.contains(day) ? 0 : 1;
    for (const QString& day : before)
        dropped += after.contains(day) ? 0 : 1;
    QString line = QStringLiteral("Período de preparação até %1: %2 no calendário")
                       .arg(end.trimmed(), added == 1 ? QStringLiteral("1 dia sem expediente incluído")
                                                      : QStringLiteral("%1 dias sem expediente incluídos").arg(added));
    if (dropped > 0)
        line += dropped == 1 ? QStringLiteral(", 1 dia antigo retirado")
                             : QStringLiteral(", %1 dias antigos retirados").arg(dropped);
    return line + QLatin1Char('.');
}

QString ChartSaved(const QString& path)
{
    // The path is shown with the platform's native separators.
    return QStringLiteral("Gráfico gravado em %1.").arg(QDir::toNativeSeparators(path));
}

}
