// The quicksort of the data sets: the pivot at the middle of the range,
// entries compared by one key only and moved whole, so that entries with
// equal keys may change places (what users of the data-set dialogs see
// after "Sort"). Empty entries hold the largest double and so sort last.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

template <class T, class Key> void QuickSortDataEntries(std::vector<T>& entries, int lo, int hi, Key key) {
    if (lo >= hi) {
        return;
    }
    const double pivot = key(entries[static_cast<size_t>((lo + hi) / 2)]);
    int i = lo;
    int j = hi;
    while (i <= j) {
        while (key(entries[static_cast<size_t>(i)]) < pivot) {
            ++i;
        }
        while (key(entries[static_cast<size_t>(j)]) > pivot) {
            --j;
        }
        if (i > j) {
            break;
        }
        if (i != j) {
            std::swap(entries[static_cast<size_t>(i)], entries[static_cast<size_t>(j)]);
        }
        ++i;
        --j;
    }
    QuickSortDataEntries(entries, lo, j, key);
    QuickSortDataEntries(entries, i, hi, key);
}
