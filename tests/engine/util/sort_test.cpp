/*
 * A Shell sort over raw bytes, and its variant for arrays of pointers, are compared with std::sort
 * on random input. Records carry their original index and its negative, so a record torn apart or
 * mixed up during a move is noticed. A counting comparison shows that degenerate calls return
 * without comparing anything.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/util/sort.h"

namespace sort_test {

namespace {

// Yields -1, 0 or 1 without subtracting, since x - y can overflow for values far apart.
int CompareInts(const void* a, const void* b) {
  const int x = *static_cast<const int*>(a), y = *static_cast<const int*>(b);
  return (x > y) - (x < y);
}

// 12-byte records keyed by their first word; the rest rides along.
struct RECORD {
  int key;
  int payload[2];
};

int CompareRecords(const void* a, const void* b) {
  return CompareInts(&static_cast<const RECORD*>(a)->key, &static_cast<const RECORD*>(b)->key);
}

int calls = 0;
int CountingCompare(const void* a, const void* b) {
  ++calls;
  return CompareInts(a, b);
}

}  // namespace

TEST(ShellSort, SmallCasesAndDirection) {
  calls = 0;
  int one[1] = {5};
  Util_ShellSort(one, 1, sizeof(int), CountingCompare, 0);
  Util_ShellSort(one, 0, sizeof(int), CountingCompare, 0);
  Util_ShellSort(nullptr, 5, sizeof(int), CountingCompare, 0);
  // The count of 5 is larger than this one-element array, so the zero size and the null comparison
  // below must be refused before any element is touched.
  Util_ShellSort(one, 5, 0, CountingCompare, 0);
  Util_ShellSort(one, 5, sizeof(int), nullptr, 0);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(one[0], 5);

  int v[3] = {1, 3, 2};
  Util_ShellSort(v, 3, sizeof(int), CompareInts, 1);
  EXPECT_EQ(std::vector<int>(v, v + 3), (std::vector<int>{3, 2, 1}));
  Util_ShellSort(v, 3, sizeof(int), CompareInts, 0);
  EXPECT_EQ(std::vector<int>(v, v + 3), (std::vector<int>{1, 2, 3}));
}

TEST(ShellSort, RandomArraysMatchTheLibrarySort) {
  std::mt19937 rng(21);
  for (int round = 0; round < 200; ++round) {
    // From 0 to 69 records, so empty arrays occur. With 20 possible keys, anything above 20
    // records must hold duplicates.
    const int n = static_cast<int>(rng() % 70);
    const bool descending = rng() % 2;
    std::vector<RECORD> records(n);
    for (int i = 0; i < n; ++i) records[i] = {static_cast<int>(rng() % 20), {i, -i}};
    std::vector<RECORD> sorted = records;
    Util_ShellSort(sorted.data(), n, sizeof(RECORD), CompareRecords, descending);

    std::vector<int> keys, expected;
    for (const RECORD& r : records) expected.push_back(r.key);
    std::sort(expected.begin(), expected.end());
    if (descending) std::reverse(expected.begin(), expected.end());
    for (const RECORD& r : sorted) {
      keys.push_back(r.key);
      EXPECT_EQ(r.payload[1], -r.payload[0]);  // whole records moved together
      // The payload leads back to the record's old place, so its key must still match there.
      EXPECT_EQ(records[r.payload[0]].key, r.key);
    }
    EXPECT_EQ(keys, expected);

    // These point into records, which was never sorted itself. The pointer variant hands the
    // stored pointers straight to the comparison, so CompareInts works unchanged.
    std::vector<int*> refs;
    for (RECORD& r : records) refs.push_back(&r.key);
    Util_ShellSortPointers(reinterpret_cast<void**>(refs.data()), n, CompareInts, descending);
    keys.clear();
    for (int* p : refs) keys.push_back(*p);
    EXPECT_EQ(keys, expected);
  }
}

// Equal elements are never swapped: a run of equal keys is left as it is.
TEST(ShellSort, EqualElementsStayPut) {
  // With one key throughout, any swap would show. This does not promise stability for mixed keys,
  // as a Shell sort moves elements across gaps.
  std::vector<RECORD> same(9);
  for (int i = 0; i < 9; ++i) same[i] = {4, {i, -i}};
  Util_ShellSort(same.data(), 9, sizeof(RECORD), CompareRecords, 0);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(same[i].payload[0], i);
}

}  // namespace sort_test
