// In-place shell sorts with a caller's comparator. They allocate nothing,
// swap whole elements in place and are not stable (equal elements are never
// swapped, but the gaps may still reorder them). Stateless: safe on any thread.
#pragma once

// Comparator: (earlier element, later element) -> signed value; above 0
// means the earlier one belongs after the later one in ascending order.
typedef int (*KZSORT_COMPARE)(const void* earlier, const void* later);

// Sorts count elements of element_size bytes; descending when set. A count
// below 2, an element size of 0 or less, a null array or comparator does nothing.
void Util_ShellSort(void* array, int count, int element_size, KZSORT_COMPARE compare,
                    int descending);
// The same over an array of references; the comparator gets the references.
void Util_ShellSortPointers(void** array, int count, KZSORT_COMPARE compare, int descending);
