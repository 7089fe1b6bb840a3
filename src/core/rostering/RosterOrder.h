#pragma once
// The order of a roster: the exchange sort the rosters have always been put in order by, and
// whose order of equal keys decides who is picked.
//
// The exchange sort is, for each place a from the first, the exchange of the row at a with every
// later row whose key is smaller than the key then at a. It is not a stable sort: rows of equal
// keys can come out in another order than they went in. ExchangeSortOrder gives its result
// exactly, without its quadratic number of compares.

#include <vector>

// Writes into `order` (resized to the number of keys) the result of the exchange sort of rows
// with keys `key`: order[i] is the place, before sorting, of the row the sort leaves at place i.
// Any whole numbers may serve as keys; only their order counts.
//
// Two ways give that result: running the passes, skipping what cannot exchange (cheap on a roster
// nearly in order), and placing the rows by groups of equal keys (cheap on any roster). The
// cheapest tries the passes with a budget of a few steps a row and turns to the groups beyond it;
// the tests name each way to check it on its own.
enum class ExchangeSortWay { Cheapest, Passes, Groups };
void ExchangeSortOrder(const std::vector<int>& key, std::vector<int>& order, ExchangeSortWay way = ExchangeSortWay::Cheapest);

// The same result for the rows that can move only, for a caller that moves nothing else: the rows
// before `low` and from `high` on stay where they are, and order[i] is written for low <= i < high
// alone (order holds at least n places). When nothing moves, low == high.
struct SortWindow {
    int low = 0;
    int high = 0;
};
SortWindow ExchangeSortWindow(const int* key, int n, int* order, ExchangeSortWay way = ExchangeSortWay::Cheapest);
