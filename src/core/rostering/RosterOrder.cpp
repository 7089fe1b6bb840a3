#include "RosterOrder.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>

// How the exchange sort moves rows. In the pass at place a, the row held at a is exchanged with
// the first later row of a smaller key, the row now held with the first later row of a key
// smaller still, and so on: the rows that move sit on a chain of places a = s0 < s1 < ... < sk of
// strictly falling keys, each row moves one step along the chain, and the last (the least key
// after a, the first row of that key) lands at a.
//
// Rosters reach the sort in two shapes. After the picks of a service the roster is in order but
// for a few rows raised by one count: each pass then has little or nothing to exchange, and
// running the passes (skipping what cannot exchange) costs a few steps a row. When the kind of day
// changes the roster comes in the order of the other count, far from sorted, and the chains are
// long and dense: running the passes costs steps in the square of the rows. So only the window of
// rows that can move is sorted; a window with few rows above the floor after them runs the passes
// with a budget of a few steps a row, and one with many, or one whose passes run out of budget, is
// sorted by groups of equal keys instead (below), from its keys as they came. Both give the
// exchange sort's result exactly.
//
// The groups. Take one key v and call the keys below it "smaller". Two facts follow from the pass:
//
// 1. The places of the smaller rows depend on nothing else. A pass at a place that holds a
//    smaller row moves only smaller rows. Any other pass, while smaller rows remain after a,
//    reaches the first of them holding a key not smaller (every key before it is not), leaves
//    that key there and a smaller row at a; the later places of its chain held smaller rows and
//    still do. So the pass at a uses up the first smaller place still ahead, which is always the
//    a-th (from 0) place that held a smaller row before sorting.
// 2. At most one row of key v moves in a pass: the first of them still ahead, and only when it
//    comes before the first smaller row still ahead (else the chain falls below v without it).
//    It then moves to the place of that smaller row. Once no smaller row is left, the rows of key
//    v are taken to the front one after another, first place first, and none of them moves
//    otherwise.
//
// From 1, the passes in which a row of key v moves are those whose first smaller place still
// ahead lies after the first row of key v: one for each smaller row x1 < x2 < ... < xt that stood
// after the first row of key v before sorting, in the order of their places. In the m-th of them
// the row of key v at the least place is taken out and put at xm, which lies after every place
// given out before. The rows of key v thus form two queues by place: those not moved yet, at their
// places before sorting, and those moved, the last s of them at x(m-s+1) ... xm in the order they
// moved. While the front of the moved queue lies before the next row not moved, the moves only
// turn the moved queue round (its front goes to its back); so a run of such moves is one rotation,
// and the number of moves before a row not moved at place o is taken is read from the count of
// smaller rows between the first row of key v and o (one bit for each place, set key by key from
// the least). In the end the rows of key v leave in the order of their places.
//
// Sorting by groups costs a sort of the keys, a count for each row of a key with more than one row,
// and the rotations, each shorter than its queue.

namespace {

// A buffer kept from call to call only ever grows: shrinking and growing again would fill the
// new places with zeros every time.
template <typename T>
void growTo(std::vector<T>& buffer, int size)
{
    if (buffer.size() < std::size_t(size))
        buffer.resize(std::size_t(size));
}

// The places filled so far, one bit a place, with the count of those in the words before each
// word: how many lie before a place.
class PlaceCounts {
public:
    void reset(int n)
    {
        words_.assign(std::size_t(n) / 64 + 1, 0);
        before_.assign(words_.size(), 0);
    }
    void add(int place)
    {
        const std::size_t word = std::size_t(place) / 64;
        words_[word] |= std::uint64_t(1) << (place % 64);
        for (std::size_t w = word + 1; w < before_.size(); ++w)
            ++before_[w];
    }
    int before(int place) const
    {
        const std::size_t word = std::size_t(place) / 64;
        return before_[word] + std::popcount(words_[word] & ((std::uint64_t(1) << (place % 64)) - 1));
    }

private:
    std::vector<std::uint64_t> words_;
    std::vector<int> before_;
};

// The passes of the exchange sort, skipping what cannot exchange, stopped once they have taken
// `budget` steps. An exchange only ever puts a larger key at a later place, so the least key after
// a place as it was before sorting is a floor: a place whose key is at or below it has nothing to
// exchange, and a chain ends once the key it holds reaches it. Returns whether the sort finished.
// The n rows from `base` on: key[i], floorAfter[i] and order[i] are those of place base + i.
bool runPasses(const int* key, const int* floorAfter, int* order, int n, int base, long budget)
{
    static thread_local std::vector<int> placed;
    placed.assign(key, key + n);
    for (int i = 0; i < n; ++i)
        order[i] = base + i;
    for (int a = 0; a < n; ++a) {
        int held = placed[a];
        if (floorAfter[a + 1] >= held)
            continue;
        int heldRow = order[a];
        int b = a + 1;
        for (; b < n && floorAfter[b] < held; ++b) {
            if (placed[b] < held) {
                std::swap(placed[b], held);
                std::swap(order[b], heldRow);
            }
        }
        placed[a] = held;
        order[a] = heldRow;
        budget -= b - a;
        if (budget < 0)
            return false;
    }
    return true;
}

// The exchange sort's result by groups of equal keys (see above), on rows as for runPasses.
void sortByGroups(const int* key, const int* floorAfter, int* order, int n, int base)
{
    // The places grouped by key, each group in the order of its places.
    static thread_local std::vector<std::int64_t> byKey;
    growTo(byKey, n);
    for (int i = 0; i < n; ++i)
        byKey[i] = std::int64_t(key[i]) * (std::int64_t(1) << 32) + i;
    std::sort(byKey.begin(), byKey.begin() + n);
    static thread_local std::vector<int> places;
    growTo(places, n);
    for (int i = 0; i < n; ++i)
        places[i] = int(byKey[i] & 0xffffffff);

    static thread_local PlaceCounts smaller;   // the places of the keys below the group's
    smaller.reset(n);
    static thread_local std::vector<int> moved;   // the moved queue, its front at `front`

    int out = 0;
    for (int group = 0; group < n;) {
        const int v = key[places[group]];
        int end = group + 1;
        while (end < n && key[places[end]] == v)
            ++end;
        const int* const o = places.data() + group;   // the group's places before sorting
        const int c = end - group;

        if (c > 1 && floorAfter[o[0] + 1] < v) {
            // x1 ... xt: the smaller rows after o[0]; `smallerBefore(p)` counts those before p.
            const int upToFirst = smaller.before(o[0] + 1);
            const int t = group - upToFirst;
            auto smallerBefore = [&](int p) { return smaller.before(p) - upToFirst; };

            moved.clear();
            std::size_t front = 0;
            int taken = 0;   // rows not moved yet that were taken: o[0] ... o[taken - 1]
            int done = 0;    // moves made
            auto rotate = [&](int steps) {
                const int s = int(moved.size() - front);
                for (int i = steps % s; i > 0; --i)
                    moved.push_back(moved[front++]);
            };
            while (done < t) {
                if (taken == 0) {
                    moved.push_back(o[taken++]);
                    ++done;
                    continue;
                }
                // The front of the moved queue is at x(done - taken + 1): it moves again while
                // that lies before the next row not moved.
                int turns = t - done;
                if (taken < c)
                    turns = std::min(turns, std::max(0, smallerBefore(o[taken]) - done + taken));
                rotate(turns);
                done += turns;
                if (done < t && taken < c) {
                    moved.push_back(o[taken++]);
                    ++done;
                }
            }
            // The moved rows stand at x(t - s + 1) ... xt; the rows not moved where they were.
            const int s = taken;
            for (int k = taken; k < c; ++k) {
                const int movedBefore = std::max(0, smallerBefore(o[k]) - (t - s));
                while (int(front) < int(moved.size()) && int(moved.size() - front) > s - movedBefore)
                    order[out++] = base + moved[front++];
                order[out++] = base + o[k];
            }
            while (front < moved.size())
                order[out++] = base + moved[front++];
        } else {
            for (int k = 0; k < c; ++k)
                order[out++] = base + o[k];
        }
        for (int k = 0; k < c; ++k)
            smaller.add(o[k]);
        group = end;
    }
}

}

void ExchangeSortOrder(const std::vector<int>& key, std::vector<int>& order, ExchangeSortWay way)
{
    const int n = int(key.size());
    order.resize(n);
    for (int i = 0; i < n; ++i)
        order[i] = i;
    ExchangeSortWindow(key.data(), n, order.data(), way);
}

SortWindow ExchangeSortWindow(const int* key, int n, int* order, ExchangeSortWay way)
{
    if (n < 2)
        return {};

    // Only a window of the rows can move. A pass at a place whose key is at or below every key
    // after it exchanges nothing, and no later pass reaches back: the rows before the first place
    // that is not so stay. A row whose key is at or above every key before it, with all the rows
    // after it alike, is never reached by a chain (a chain only enters a place of a key smaller
    // than the one it holds): those rows stay too.
    //
    // The rows above the floor after them are counted in the same walk: none lies outside the
    // window (before it by its definition; after it every key is at or above the keys before).
    static thread_local std::vector<int> floorAfter;
    growTo(floorAfter, n + 1);
    int* const floor = floorAfter.data();
    floor[n] = std::numeric_limits<int>::max();
    int raised = 0;
    for (int i = n - 1, least = floor[n]; i >= 0; --i) {
        raised += key[i] > least;
        least = std::min(key[i], least);
        floor[i] = least;
    }
    if (raised == 0)
        return {};
    int low = 0;
    while (key[low] <= floor[low + 1])
        ++low;
    // The highest key before each place, from the window's first row on: every key before it
    // lies at or below the floor after it, so below the keys from there on.
    int high = low + 1;
    {
        int highest = key[low];
        for (int i = low + 1; i < n; ++i) {
            if (key[i] < highest)
                high = i + 1;
            else
                highest = key[i];
        }
    }

    // Within the window the floor after each place is the same as in the whole: the rows after
    // the window lie at or above every key in it.
    const int w = high - low;
    const int* const windowKey = key + low;
    const int* const windowFloor = floor + low;
    int* const windowOrder = order + low;

    if (way == ExchangeSortWay::Groups) {
        sortByGroups(windowKey, windowFloor, windowOrder, w, low);
    } else if (way == ExchangeSortWay::Passes) {
        runPasses(windowKey, windowFloor, windowOrder, w, low, std::numeric_limits<long>::max());
    } else {
        // A roster in order but for a few raised rows has only those above the floor after them,
        // and its passes cost a few steps a row; one with many such rows goes to the groups at once.
        if (raised > n / 16 + 4 || !runPasses(windowKey, windowFloor, windowOrder, w, low, 4L * w + 32))
            sortByGroups(windowKey, windowFloor, windowOrder, w, low);
    }
    return {low, high};
}
