/*
 * Sorts by insertion over shrinking gaps: each pass orders the elements a gap apart, and the last,
 * with gap 1, is a plain insertion sort that settles the final order. One version swaps element
 * bytes, the other swaps the pointers in the array.
 */
#include "engine/util/sort.h"

#include <cstddef>

#include "engine/memory/memory.h"

namespace sort_local {

inline bool OutOfOrder(int result, int descending) {
  return descending ? result < 0 : result > 0;
}

}  // namespace sort_local

void Util_ShellSort(void* array, int count, int element_size, KZSORT_COMPARE compare,
                    int descending) {
  if (!array || !compare || count < 2 || element_size <= 0) return;
  unsigned char* base = static_cast<unsigned char*>(array);
  const size_t size = static_cast<size_t>(element_size);
  // Ten elements are passed over with gaps 5, 2 and 1.
  for (int gap = count / 2; gap > 0; gap /= 2) {
    for (int i = gap; i < count; ++i) {
      for (int j = i - gap; j >= 0; j -= gap) {
        unsigned char* earlier = base + static_cast<size_t>(j) * size;
        unsigned char* later = earlier + static_cast<size_t>(gap) * size;
        // Elements further back at this gap are already in order, so the first pair in order ends
        // the walk.
        if (!sort_local::OutOfOrder(compare(earlier, later), descending)) break;
        Util_SwapMemory(earlier, later, size);
      }
    }
  }
}

void Util_ShellSortPointers(void** array, int count, KZSORT_COMPARE compare, int descending) {
  if (!array || !compare || count < 2) return;
  for (int gap = count / 2; gap > 0; gap /= 2) {
    for (int i = gap; i < count; ++i) {
      for (int j = i - gap; j >= 0; j -= gap) {
        if (!sort_local::OutOfOrder(compare(array[j], array[j + gap]), descending)) break;
        void* t = array[j];
        array[j] = array[j + gap];
        array[j + gap] = t;
      }
    }
  }
}
