/*
 * Ranks the registered services by how many roster members are available per daily place, and
 * stores each rank as the service's Prio. PlanPriorities loads soldiers, services and rosters into
 * the global model, then RankServices builds one record per code, counts available members,
 * computes the ratio and runs an exchange sort whose resulting place is the priority.
 * WritePriorities must follow PlanPriorities, because it writes into the service table that call
 * loaded and then saves that table. The remaining functions only format a ranking as text.
 */
#include "Priorities.h"

#include "data/UGlobal.h"

#include <algorithm>
#include <array>

const QString PriorityQuestion = QStringLiteral(
    "Os serviços serão escalados na ordem das prioridades (1..2..3..etc)\n\n"
    "Estas prioridades levam em conta a relação (Total de militares na escala / Nº de escalados por dia)."
    "\n\n                                                 Continuar ?");

namespace {

// The ratio given to a service that needs soldiers but has none available, so it ranks after every
// service whose ratio is below this.
constexpr double NobodyAvailable = 1000;

bool onRealAbsence(const SoldierRecord& soldier, const QDate& today)
{
    // A missing first day is before every day; a missing last day ends nothing.
    return soldier.PR == QStringLiteral("R") && (!soldier.Ini.isValid() || soldier.Ini <= today)
        && soldier.Fim.isValid() && today <= soldier.Fim;
}

int availableMembers(const RosterTable& roster, const QDate& today)
{
    const std::vector<SoldierRecord>& soldiers = Global().SoldierTable;
    int available = 0;
    // Counting stops at the first soldier record with an empty Num, so no record after that gap is
    // seen.
    for (int i = 1; i <= Capacity::Soldiers && !soldiers[i].Num.isEmpty(); ++i)
        if (roster.lists(soldiers[i].Num) && !onRealAbsence(soldiers[i], today))
            ++available;
    return available;
}

}

std::vector<ServicePriority> RankServices(const QDate& today)
{
    const GlobalModel& g = Global();
    std::vector<ServicePriority> ranking;
    // Place n starts with the record of code n; an empty record (code 0, no places) for a code
    // without a service.
    std::array<ServicePriority, Capacity::Services + 1> places{};
    for (int n = 1; n <= Capacity::Services; ++n) {
        const ServiceRecord& service = g.ServiceTable[n];
        if (service.Descr.isEmpty())
            continue;
        ServicePriority& p = places[n];
        p.code = n;
        p.descr = service.Descr;
        p.places = service.Quant;
        p.available = availableMembers(g.Grades[n], today);
        // For example, 13 available for 3 places gives 4.33, and 0 available for 2 places gives
        // 1000; with 0 places the ratio stays empty.
        if (p.places != 0)
            p.ratio = p.available == 0 ? NobodyAvailable : double(p.available) / p.places;
    }
    // The exchange sort of the rules: records without places keep theirs, equal ratios are not
    // exchanged with each other.
    for (int c = 1; c <= Capacity::Services; ++c) {
        // Dereferencing ratio below is only reached when both places are nonzero, and every record
        // with nonzero places got a ratio above.
        if (places[c].places == 0)
            continue;
        for (int d = c + 1; d <= Capacity::Services; ++d)
            if (places[d].places != 0 && *places[c].ratio > *places[d].ratio)
                std::swap(places[c], places[d]);
    }
    // The priority is the place index. For ratios 5, 2 and 4 at places 1 to 3, the passes give 2,
    // 4, 5, so codes 2, 3 and 1 get 1, 2 and 3; a zero-place service keeps its own index.
    for (int i = 1; i <= Capacity::Services; ++i)
        if (places[i].code != 0)
            places[i].priority = i;
    for (const ServicePriority& p : places)
        if (p.code != 0)
            ranking.push_back(p);
    std::sort(ranking.begin(), ranking.end(),
              [](const ServicePriority& a, const ServicePriority& b) { return a.code < b.code; });
    return ranking;
}

std::vector<ServicePriority> PlanPriorities(const QDate& today)
{
    LoadSoldiers();
    // Read into an empty list: a service kept in memory after its row left Sv is not written back.
    ServiceList services{};
    LoadServicesInto(services, Alias::Ravelha, QStringLiteral("Sv"));
    Global().ServiceTable = services;
    LoadAllRosters();
    return RankServices(today);
}

void WritePriorities(const std::vector<ServicePriority>& ranking)
{
    // The ranking's codes index the loaded table directly, and SaveServices then writes the whole
    // table.
    for (const ServicePriority& p : ranking)
        Global().ServiceTable[p.code].Prio = p.priority;
    SaveServices();
}

std::vector<ServicePriority> CalculatePriorities(const QDate& today)
{
    const std::vector<ServicePriority> ranking = PlanPriorities(today);
    WritePriorities(ranking);
    return ranking;
}

namespace {

QString ratioText(const ServicePriority& service)
{
    if (!service.ratio)
        return QStringLiteral("sem razão (nenhum por dia)");
    // Two decimals with a comma separator: 4.3333 becomes "razão 4,33".
    return QStringLiteral("razão ") + QString::number(*service.ratio, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

}

QString PriorityLine(const ServicePriority& service)
{
    const QString ratio = ratioText(service);
    return QStringLiteral("Serviço %1 (%2): %3 disponíveis, %4 por dia, %5, prioridade %6")
        .arg(service.code)
        .arg(service.descr)
        .arg(service.available)
        .arg(service.places)
        .arg(ratio)
        .arg(service.priority);
}

QStringList PriorityOrderLines(const std::vector<ServicePriority>& ranking)
{
    std::vector<ServicePriority> ordered = ranking;
    // The ranking arrives in code order, and the stable sort keeps that order among equal
    // priorities.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const ServicePriority& a, const ServicePriority& b) { return a.priority < b.priority; });
    QStringList lines;
    for (const ServicePriority& service : ordered)
        lines << QStringLiteral("%1. %2 (%3): %4 - %5 disponíveis, %6 por dia")
                         .arg(service.priority)
                         .arg(service.descr)
                         .arg(service.code)
                         .arg(ratioText(service))
                         .arg(service.available)
                         .arg(service.places);
    return lines;
}
