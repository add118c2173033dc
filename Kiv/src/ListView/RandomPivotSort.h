#pragma once
// A quicksort whose pivot is chosen at random with the run-time library's
// rand (the range's first position plus rand() modulo its element count),
// so that items with equal keys keep no defined order. before(a, b) says
// whether a comes before b.

#include <cstddef>
#include <cstdlib>
#include <utility>
#include <vector>

template <class Item, class Before>
void RandomPivotSort(std::vector<Item>& items, std::size_t first, std::size_t count, const Before& before) {
    while (count > 1) {
        std::size_t last = first + count - 1;
        std::swap(items[first + static_cast<std::size_t>(std::rand()) % count], items[last]);
        std::size_t store = first;
        for (std::size_t i = first; i < last; ++i)
            if (before(items[i], items[last]))
                std::swap(items[i], items[store++]);
        std::swap(items[store], items[last]);
        std::size_t left = store - first;
        // The smaller side by recursion, the larger by the loop.
        if (left < count - left - 1) {
            RandomPivotSort(items, first, left, before);
            first = store + 1;
            count -= left + 1;
        } else {
            RandomPivotSort(items, store + 1, count - left - 1, before);
            count = left;
        }
    }
}

template <class Item, class Before>
void RandomPivotSort(std::vector<Item>& items, const Before& before) {
    RandomPivotSort(items, 0, items.size(), before);
}
