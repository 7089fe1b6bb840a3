#include "Rules.h"

#include "Decisions.h"
#include "ModelIndex.h"
#include "Removals.h"
#include "RosterOrder.h"

#include "data/CoreError.h"
#include "data/Dates.h"
#include "data/PlainCount.h"
#include "data/UGlobal.h"

#include <QTypeInfo>

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// A day as a whole number; "no day" is 0, before every day.
qint64 dayNumber(const QDate& day)
{
    return day.isValid() ? day.toJulianDay() : 0;
}

bool within(const QDate& day, const QDate& first, const QDate& last)
{
    const qint64 d = dayNumber(day);
    return dayNumber(first) <= d && d <= dayNumber(last);
}

void sortDays(std::array<QDate, Capacity::ServiceDays>& days)
{
    // An empty slot comes before every day.
    auto greater = [](const QDate& a, const QDate& b) { return dayNumber(a) > dayNumber(b); };
    for (int a = 0; a < Capacity::ServiceDays; ++a)
        for (int b = a + 1; b < Capacity::ServiceDays; ++b)
            if (greater(days[a], days[b]))
                std::swap(days[a], days[b]);
}

// A count cell as a whole number; any other text stops the operation with a message.
int count(const QString& cell, const QString& num, const QString& service = QString())
{
    // The usual cell holds plain digits: read them without building a new text.
    int plain = 0;
    if (PlainCount(cell, plain))
        return plain;
    bool ok = false;
    const int value = cell.trimmed().toInt(&ok);
    if (!ok) {
        const QString where = service.isEmpty() ? QString() : QStringLiteral(" na escala de ") + service;
        throw CoreError(QStringLiteral("A contagem \"%1\" do militar %2%3 não é um número inteiro.")
                            .arg(cell, num, where));
    }
    return value;
}

// Equality of two short texts (soldier numbers), without a call into the library.
bool same(const QString& a, const QString& b)
{
    const qsizetype size = a.size();
    if (size != b.size())
        return false;
    const QChar* x = a.constData();
    const QChar* y = b.constData();
    for (qsizetype i = 0; i < size; ++i)
        if (x[i] != y[i])
            return false;
    return true;
}

// A buffer kept from call to call only ever grows: shrinking and growing again would fill the
// new places with zeros every time.
template <typename T>
void growTo(std::vector<T>& buffer, std::size_t size)
{
    if (buffer.size() < size)
        buffer.resize(size);
}

int rowsInUse(const RosterTable& roster)
{
    int n = 0;
    while (n < Capacity::RosterRows && !roster.cell(RosterTable::NumCol, n + 1).isEmpty())
        ++n;
    return n;
}

}

int FindSoldier(const QString& num)
{
    if (const ModelIndex* index = ModelIndex::current())
        return index->soldier(num);
    const std::vector<SoldierRecord>& soldiers = Global().SoldierTable;
    for (int i = 1; i <= Capacity::Soldiers && !soldiers[i].Num.isEmpty(); ++i) {
        if (same(soldiers[i].Num, num))
            return i;
    }
    return 0;
}

bool RestOk(const SoldierRecord& soldier, const QDate& day)
{
    const qint64 d = dayNumber(day);
    for (const QDate& served : soldier.USv) {
        if (served.isValid() && std::abs(d - served.toJulianDay()) < 3)
            return false;
    }
    return true;
}

bool AbsenceOk(const SoldierRecord& soldier, const QDate& day, QStringList& messages)
{
    const qint64 d = dayNumber(day);
    if (d < dayNumber(soldier.Ini) || d > dayNumber(soldier.Fim))
        return true;
    if (soldier.PR != QStringLiteral("P"))
        return false;
    const QString ini = Dates::show(soldier.Ini);
    const QString fim = Dates::show(soldier.Fim);
    Global().AbsenceNote = QStringLiteral("Previsto sair da escala de ") + ini + QStringLiteral(" a ") + fim;
    messages << QStringLiteral("Dia: ") + Dates::show(day) + QStringLiteral("  Nº:  ") + soldier.Num
            + QStringLiteral("  Previsto sair da escala de: ") + ini + QStringLiteral(" a ") + fim;
    return true;
}

QString MissingPersonnelLine(const QDate& day, const QString& num, const QString& service)
{
    return QStringLiteral("Dia: ") + Dates::show(day) + QStringLiteral("  Nº:  ") + num
        + QStringLiteral("  Sem cadastro de pessoal: não foi escalado para ") + service;
}

QString NextCandidate(int serviceCode, RosterTable& roster, const QDate& day, QStringList& messages)
{
    GlobalModel& g = Global();
    DecisionRecorder* const recorder = WalkRecorder();
    if (g.SearchCursor < 1)
        g.SearchCursor = 1;
    while (g.SearchCursor <= Capacity::RosterRows) {
        const int row = g.SearchCursor++;
        g.AbsenceNote.clear();
        const QString num = roster.cell(RosterTable::NumCol, row);
        if (num.isEmpty())
            return QString();
        const int index = FindSoldier(num);
        if (index == 0) {
            const QString service = serviceCode >= 1 && serviceCode <= Capacity::Services
                ? g.ServiceTable[serviceCode].Descr
                : QString::number(serviceCode);
            messages << MissingPersonnelLine(day, num, service);
            if (recorder)
                recorder->noRecord(num);
            continue;
        }
        SoldierRecord& soldier = g.SoldierTable[index];
        if (recorder) {
            // The same checks in the same order, each one kept for the record.
            const bool notRemoved = NotRemoved(soldier.Num, serviceCode, day);
            const bool restOk = notRemoved && RestOk(soldier, day);
            const bool absenceOk = restOk && AbsenceOk(soldier, day, messages);
            recorder->considered(soldier, notRemoved, restOk, absenceOk);
            if (absenceOk) {
                RecordServiceDay(soldier, day);
                return num;
            }
            continue;
        }
        if (NotRemoved(soldier.Num, serviceCode, day) && RestOk(soldier, day) && AbsenceOk(soldier, day, messages)) {
            RecordServiceDay(soldier, day);
            return num;
        }
    }
    return QString();
}

void RecordServiceDay(SoldierRecord& soldier, const QDate& day)
{
    sortDays(soldier.USv);
    soldier.USv[0] = day;
    sortDays(soldier.USv);
}

void ChangeCounts(const QString& kind, const QString& num, int step)
{
    const bool red = kind == QStringLiteral("Vm");
    const int column = red ? RosterTable::VmCol : RosterTable::PtCol;
    GlobalModel& g = Global();
    ModelIndex* const index = ModelIndex::current();
    const int member = index ? index->member(num) : -1;
    for (int n = 1; n <= Capacity::Services; ++n) {
        if (g.ServiceTable[n].Descr.isEmpty())
            continue;
        RosterTable& roster = g.Grades[n];
        if (ModelIndex::Roster* indexed = index ? index->roster(n) : nullptr) {
            const int row = member >= 0 ? indexed->rowOf[member] : 0;
            if (row > 0) {
                int& value = red ? indexed->vm[row] : indexed->pt[row];
                value += step;
                roster.cell(column, row) = QString::number(value);
            }
            continue;
        }
        for (int row = 1; row <= Capacity::RosterRows; ++row) {
            const QString& rowNum = roster.cell(RosterTable::NumCol, row);
            if (rowNum.isEmpty())
                break;
            if (same(rowNum, num)) {
                QString& cell = roster.cell(column, row);
                cell = QString::number(count(cell, num, g.ServiceTable[n].Descr) + step);
                break;
            }
        }
    }
}

void SortRosterTable(RosterTable& roster, const QString& kind)
{
    ModelIndex* const index = ModelIndex::current();
    ModelIndex::Roster* const indexed = index ? index->roster(index->codeOf(roster)) : nullptr;
    const int n = indexed ? indexed->rows : rowsInUse(roster);
    if (n < 2)
        return;
    const bool red = kind == QStringLiteral("Vm");

    // The key of a row is the text of (count of the kind + 100) followed by the text of (other
    // count + 100), compared as text. Keys are turned into numbers of the same order: directly
    // when every count lies in 0..899 (three digits each), else by ranking the distinct texts.
    // The buffers are kept from call to call: a computation sorts thousands of times.
    static thread_local std::vector<int> key, order;
    growTo(key, n);
    growTo(order, n);
    int* const keys = key.data();
    bool threeDigits = true;
    if (indexed) {
        // The index holds the counts as numbers: one plain walk makes the keys (the largest count,
        // taken unsigned, tells whether any lies outside 0..899).
        const int* const own = (red ? indexed->vm : indexed->pt).data() + 1;
        const int* const other = (red ? indexed->pt : indexed->vm).data() + 1;
        unsigned largest = 0;
        for (int i = 0; i < n; ++i) {
            const unsigned a = unsigned(own[i]);
            const unsigned b = unsigned(other[i]);
            largest = std::max(largest, std::max(a, b));
            keys[i] = int((a + 100u) * 1000u + b + 100u);
        }
        threeDigits = largest <= 899u;
    }
    // Counts that are read from their texts, or that need more than three digits, take the ranks
    // of the text keys (the key as a number holds only for three digits each; it is computed
    // unsigned, so a count beyond them cannot overflow).
    if (!indexed || !threeDigits) {
        std::vector<int> first(n), second(n);
        threeDigits = true;
        for (int i = 0; i < n; ++i) {
            if (indexed) {
                first[i] = (red ? indexed->vm : indexed->pt)[i + 1] + 100;
                second[i] = (red ? indexed->pt : indexed->vm)[i + 1] + 100;
            } else {
                const QString& num = roster.cell(RosterTable::NumCol, i + 1);
                const int pt = count(roster.cell(RosterTable::PtCol, i + 1), num);
                const int vm = count(roster.cell(RosterTable::VmCol, i + 1), num);
                first[i] = (red ? vm : pt) + 100;
                second[i] = (red ? pt : vm) + 100;
            }
            threeDigits &= (unsigned(first[i] - 100) <= 899u) & (unsigned(second[i] - 100) <= 899u);
            keys[i] = int(unsigned(first[i]) * 1000u + unsigned(second[i]));
        }
        if (!threeDigits) {
            std::vector<QString> text(n);
            for (int i = 0; i < n; ++i)
                text[i] = QString::number(first[i]) + QString::number(second[i]);
            std::vector<QString> distinct = text;
            std::sort(distinct.begin(), distinct.end());
            distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
            for (int i = 0; i < n; ++i)
                keys[i] = int(std::lower_bound(distinct.begin(), distinct.end(), text[i]) - distinct.begin());
        }
    }

    // The exchange sort's order, equal keys included (see RosterOrder.cpp), for the window of rows
    // that can move; an empty window when the rows are in order already (equal keys never move).
    const SortWindow window = ExchangeSortWindow(keys, n, order.data());
    if (window.low == window.high)
        return;

    // Only the rows that move are moved: place i takes the row that was at order[i]. Each cycle
    // of the permutation is walked once, its first row set aside and every other row of the cycle
    // moved once into the place that takes it; a place is marked done by pointing it at itself.
    // The texts are relocated as they are, byte for byte, as Qt's own containers move them: a
    // QString is declared relocatable, so no count of references is touched, nothing is built or
    // freed, and each text still has exactly one owner after the move.
    static_assert(QTypeInfo<QString>::isRelocatable, "the rows are relocated byte for byte");
    using Row = std::array<QString, RosterTable::Columns>;
    auto* const rows = reinterpret_cast<unsigned char*>(&roster.row(1));   // place i at rows + i * sizeof(Row)
    auto rowAt = [rows](int place) { return rows + std::size_t(place) * sizeof(Row); };
    int* const to = order.data();
    int* const pt = indexed ? indexed->pt.data() + 1 : nullptr;   // by place
    int* const vm = indexed ? indexed->vm.data() + 1 : nullptr;
    int* const idAt = indexed ? indexed->idAt.data() + 1 : nullptr;
    int* const rowOf = indexed ? indexed->rowOf.data() : nullptr;
    alignas(Row) unsigned char setAside[sizeof(Row)];
    for (int start = window.low; start < window.high; ++start) {
        if (to[start] == start)
            continue;
        std::memcpy(setAside, rowAt(start), sizeof(Row));
        const int asidePt = indexed ? pt[start] : 0;
        const int asideVm = indexed ? vm[start] : 0;
        const int asideId = indexed ? idAt[start] : 0;
        int place = start;
        while (to[place] != start) {
            const int from = to[place];
            std::memcpy(rowAt(place), rowAt(from), sizeof(Row));
            if (indexed) {
                pt[place] = pt[from];
                vm[place] = vm[from];
                idAt[place] = idAt[from];
                rowOf[idAt[place]] = place + 1;
            }
            to[place] = place;
            place = from;
        }
        std::memcpy(rowAt(place), setAside, sizeof(Row));
        if (indexed) {
            pt[place] = asidePt;
            vm[place] = asideVm;
            idAt[place] = asideId;
            rowOf[asideId] = place + 1;
        }
        to[place] = place;
    }
}

bool CheckManualAssignment(const QString& num, const QString& kind, const QDate& day, QStringList& messages)
{
    const int index = FindSoldier(num);
    if (index == 0)
        return false;
    SoldierRecord& soldier = Global().SoldierTable[index];
    const QString dayText = Dates::show(day);
    for (const QDate& served : soldier.USv) {
        if (served.isValid() && std::abs(dayNumber(day) - served.toJulianDay()) < 3)
            messages << num + QStringLiteral(" não terá folga de 48 Hs no dia ") + dayText;
    }
    const bool absent = within(day, soldier.Ini, soldier.Fim);
    const QString period = Dates::show(soldier.Ini) + QStringLiteral(" a ") + Dates::show(soldier.Fim);
    if (soldier.PR == QStringLiteral("R") && absent) {
        messages << QStringLiteral("Dia: ") + dayText + QStringLiteral("  Nº:  ") + num
                + QStringLiteral(" Não pode ser escalado; está fora da escala de ") + period;
        return false;
    }
    if (soldier.PR == QStringLiteral("P") && absent)
        messages << QStringLiteral("Dia: ") + dayText + QStringLiteral("  Nº:  ") + num
                + QStringLiteral(" está previsto sair da escala de ") + period;
    RecordServiceDay(soldier, day);
    ChangeCounts(kind, num, +1);
    return true;
}
