// The order of a roster against the exchange sort written out plainly: both ways of reaching it
// (the passes and the groups of equal keys) and the choice between them, on random keys of many
// sizes and spreads, on shapes chosen to catch a slip in the groups' bookkeeping, and on every
// sort a month of picks makes on the rosters of the reference units.
#include "FixtureFolder.h"
#include "GeneratedUnit.h"
#include "ModelProbes.h"
#include "data/UGlobal.h"
#include "rostering/Calendar.h"
#include "rostering/ModelIndex.h"
#include "rostering/RosterOrder.h"
#include "rostering/Rules.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <optional>
#include <numeric>
#include <vector>

namespace {

// The exchange sort, literally: for each place, every later place with a smaller key exchanges.
std::vector<int> literalOrder(std::vector<int> key)
{
    std::vector<int> order(key.size());
    std::iota(order.begin(), order.end(), 0);
    for (std::size_t a = 0; a < key.size(); ++a)
        for (std::size_t b = a + 1; b < key.size(); ++b)
            if (key[b] < key[a]) {
                std::swap(key[a], key[b]);
                std::swap(order[a], order[b]);
            }
    return order;
}

QString shown(const std::vector<int>& values)
{
    QStringList texts;
    for (int v : values)
        texts << QString::number(v);
    return texts.join(QLatin1Char(' '));
}

// Empty when every way gives the literal order of `key`, else what differs.
QString difference(const std::vector<int>& key)
{
    const std::vector<int> expected = literalOrder(key);
    const std::pair<ExchangeSortWay, const char*> ways[] = {
        {ExchangeSortWay::Cheapest, "cheapest"}, {ExchangeSortWay::Passes, "passes"}, {ExchangeSortWay::Groups, "groups"}};
    for (const auto& [way, name] : ways) {
        std::vector<int> order;
        ExchangeSortOrder(key, order, way);
        if (order != expected)
            return QStringLiteral("%1 on keys [%2]: [%3], expected [%4]")
                .arg(QLatin1String(name), shown(key), shown(order), shown(expected));
    }
    return QString();
}

// Keys in order with runs of equal keys (`run` rows each), as a roster right after a sort.
std::vector<int> inOrder(int n, int run)
{
    std::vector<int> key(n);
    for (int i = 0; i < n; ++i)
        key[i] = 10 * (i / run);
    return key;
}

// The text key of a roster row, as the rosters have always been sorted by.
QString textKey(const QString& own, const QString& other)
{
    return QString::number(own.toInt() + 100) + QString::number(other.toInt() + 100);
}

} // namespace

class TestRosterOrder : public QObject {
    Q_OBJECT
private slots:
    void randomKeys_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("spread");   // distinct keys drawn from; 0: a spread as wide as the size, times 4
        for (int size : {0, 1, 2, 3, 5, 8, 17, 64, 200, 500})
            for (int spread : {1, 2, 3, 7, 30, 0})
                QTest::addRow("%d rows, %d keys", size, spread == 0 ? 4 * size : spread) << size << spread;
    }
    void randomKeys()
    {
        QFETCH(int, size);
        QFETCH(int, spread);
        QRandomGenerator random(quint32(size * 131 + spread));
        const int distinct = spread == 0 ? std::max(1, 4 * size) : spread;
        const int trials = size <= 17 ? 400 : size <= 64 ? 60 : 8;
        for (int trial = 0; trial < trials; ++trial) {
            std::vector<int> key(size);
            for (int& k : key)   // negative keys too: only their order counts
                k = int(random.bounded(distinct)) - distinct / 3;
            const QString diff = difference(key);
            QVERIFY2(diff.isEmpty(), qPrintable(diff));
        }
    }

    void shapes_data()
    {
        QTest::addColumn<std::vector<int>>("key");
        const int n = 300;
        std::vector<int> reversed(n), reversedTies(n), sawtooth(n), sawtoothLong(n), organ(n), halves(n), otherCount(n);
        for (int i = 0; i < n; ++i) {
            reversed[i] = n - i;
            reversedTies[i] = (n - i) / 4;
            sawtooth[i] = i % 3;
            sawtoothLong[i] = i % 41;
            organ[i] = i < n / 2 ? i / 5 : (n - i) / 5;
            halves[i] = i < n / 2 ? 1000 + i / 7 : i / 7;
        }
        // A roster in order of one count, keyed by the other (the kind of day changed).
        QRandomGenerator random(7);
        std::vector<std::pair<int, int>> counts(n);
        for (auto& [own, other] : counts) {
            own = int(random.bounded(6));
            other = int(random.bounded(4));
        }
        std::sort(counts.begin(), counts.end());
        for (int i = 0; i < n; ++i)
            otherCount[i] = counts[i].second * 1000 + counts[i].first;
        QTest::newRow("in order") << inOrder(n, 9);
        QTest::newRow("all equal") << std::vector<int>(n, 5);
        QTest::newRow("reversed") << reversed;
        QTest::newRow("reversed, equal keys in fours") << reversedTies;
        QTest::newRow("sawtooth of 3") << sawtooth;
        QTest::newRow("sawtooth of 41") << sawtoothLong;
        QTest::newRow("up then down") << organ;
        QTest::newRow("high half then low half") << halves;
        QTest::newRow("in the order of the other count") << otherCount;
        // Many raised by one step: a quarter of a roster in order.
        std::vector<int> many = inOrder(n, 12);
        for (int i = 0; i < n; i += 4)
            many[i] += 10;
        QTest::newRow("a quarter raised") << many;
        // Raised past everything: the budget of the passes runs out.
        std::vector<int> far = inOrder(n, 1);
        for (int i = 0; i < 30; ++i)
            far[i] += 10 * n;
        QTest::newRow("thirty raised past all") << far;
    }
    void shapes()
    {
        QFETCH(std::vector<int>, key);
        const QString diff = difference(key);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    void oneRaisedRowAtEachPlace()
    {
        // A roster in order whose row at one place was picked: raised by one step (past its run
        // of equal keys), by two, and past every key.
        for (int run : {1, 3, 8, 40})
            for (int step : {10, 20, 100000})
                for (int place = 0; place < 120; ++place) {
                    std::vector<int> key = inOrder(120, run);
                    key[place] += step;
                    const QString diff = difference(key);
                    QVERIFY2(diff.isEmpty(), qPrintable(diff));
                }
    }

    void wideCountsThroughTheRoster()
    {
        // Counts below zero and beyond 899 take the text keys' ranks; 500 rows take the groups.
        // Sorted from the texts, and with the index of a computation alive (its numbers, and the
        // rows of each member, must follow the rows that move).
        QRandomGenerator random(99);
        for (const bool withIndex : {false, true})
            for (const QString& kind : {QStringLiteral("Pt"), QStringLiteral("Vm")}) {
                ResetModel();
                GlobalModel& g = Global();
                g.ServiceTable[1].CodSv = 1;
                g.ServiceTable[1].Descr = QStringLiteral("Sv 1");
                QList<QStringList> rows;
                for (int i = 0; i < Capacity::RosterRows; ++i) {
                    const int pt = random.bounded(10) == 0 ? int(random.bounded(1200)) - 5 : int(random.bounded(6));
                    const int vm = random.bounded(10) == 0 ? int(random.bounded(1200)) - 5 : int(random.bounded(3));
                    rows << QStringList{QString::number(i + 1), QString::number(pt), QString::number(vm)};
                    g.Grades[1].row(i + 1) = {rows.last()[0], rows.last()[1], rows.last()[2]};
                }
                const bool red = kind == QStringLiteral("Vm");
                for (int a = 0; a < rows.size(); ++a)
                    for (int b = a + 1; b < rows.size(); ++b)
                        if (textKey(rows[b][red ? 2 : 1], rows[b][red ? 1 : 2]) < textKey(rows[a][red ? 2 : 1], rows[a][red ? 1 : 2]))
                            std::swap(rows[a], rows[b]);
                std::optional<ModelIndex> index;
                if (withIndex) {
                    index.emplace();
                    QVERIFY(index->roster(1));
                }
                SortRosterTable(g.Grades[1], kind);
                QStringList expected;
                for (const QStringList& row : rows)
                    expected << row[0];
                QCOMPARE(NumbersOf(g.Grades[1]), expected);
                for (int row = 1; row <= rows.size(); ++row) {
                    const RosterTable& roster = g.Grades[1];
                    QCOMPARE(roster.cell(RosterTable::PtCol, row), rows[row - 1][1]);
                    QCOMPARE(roster.cell(RosterTable::VmCol, row), rows[row - 1][2]);
                    if (withIndex) {
                        const ModelIndex::Roster& indexed = *index->roster(1);
                        QCOMPARE(indexed.pt[row], rows[row - 1][1].toInt());
                        QCOMPARE(indexed.vm[row], rows[row - 1][2].toInt());
                        QCOMPARE(indexed.rowOf[index->member(rows[row - 1][0])], row);
                    }
                }
            }
    }

    void referenceUnits_data()
    {
        QTest::addColumn<int>("index");
        const QList<UnitRecipe> all = ReferenceRecipes();
        for (int i = 0; i < all.size(); ++i)
            QTest::newRow(qPrintable(all.at(i).name)) << i;
    }
    void referenceUnits()
    {
        // The sorts of the computation, day by day: each roster before the picks of the day's
        // kind (a changed kind brings it in the order of the other count) and after them (the
        // picked raised by one, in every roster they are in), each against the literal sort.
        QFETCH(int, index);
        const UnitRecipe recipe = ReferenceRecipes().at(index);
        FixtureFolder data(QStringLiteral("inicial"));
        BuildUnit(recipe);
        GlobalModel& g = Global();
        ModelIndex modelIndex;
        QStringList messages;
        int sorts = 0;
        int moved = 0;
        auto checkSort = [&](int code, const QString& kind) {
            const RosterTable& roster = g.Grades[code];
            const bool red = kind == QStringLiteral("Vm");
            QStringList keys;
            const QStringList numbers = NumbersOf(roster);
            for (int row = 1; row <= numbers.size(); ++row)
                keys << textKey(roster.cell(red ? RosterTable::VmCol : RosterTable::PtCol, row),
                                roster.cell(red ? RosterTable::PtCol : RosterTable::VmCol, row));
            QStringList distinct = keys;
            distinct.sort();
            std::vector<int> key;
            for (const QString& k : keys)
                key.push_back(int(std::lower_bound(distinct.begin(), distinct.end(), k) - distinct.begin()));
            QStringList expected;
            for (int place : literalOrder(key))
                expected << numbers[place];
            SortRosterTable(g.Grades[code], kind);
            ++sorts;
            moved += expected != numbers ? 1 : 0;
            return NumbersOf(roster) == expected;
        };
        for (int day = 1; day <= recipe.days; ++day) {
            const QDate date = recipe.lastRostered.addDays(day);
            const QString kind = DayKind(date);
            for (int code = 1; code <= Capacity::Services; ++code) {
                if (g.ServiceTable[code].Descr.isEmpty())
                    continue;
                QVERIFY2(checkSort(code, kind), qPrintable(QStringLiteral("before the picks, %1 service %2").arg(date.toString(Qt::ISODate)).arg(code)));
                g.SearchCursor = 1;
                for (int taken = 0; taken < g.ServiceTable[code].Quant; ++taken) {
                    const QString num = NextCandidate(code, g.Grades[code], date, messages);
                    if (num.isEmpty())
                        break;
                    ChangeCounts(kind, num, +1);
                }
                QVERIFY2(checkSort(code, kind), qPrintable(QStringLiteral("after the picks, %1 service %2").arg(date.toString(Qt::ISODate)).arg(code)));
            }
        }
        QVERIFY(sorts > 0);
        QVERIFY(moved > 0);   // the unit's rosters did need sorting
    }
};

QTEST_GUILESS_MAIN(TestRosterOrder)
#include "TestRosterOrder.moc"
