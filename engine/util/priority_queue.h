// A binary heap of 32-bit items in a caller's array, ordered by a caller's
// comparison: the loaders keep their pending requests in one and take the
// most urgent first. Nothing is allocated; one queue is one thread's.
#pragma once
#include <cstdint>

// Negative when a must come out before b.
typedef int32_t (*PRIORITY_QUEUE_COMPARE)(uint32_t a, uint32_t b);

struct PRIORITY_QUEUE {
  uint32_t* items;
  int32_t capacity;
  int32_t last;  // index of the last item, -1 when empty
  PRIORITY_QUEUE_COMPARE compare;
};

void Util_InitPriorityQueue(PRIORITY_QUEUE* queue, uint32_t* items, int32_t capacity,
                            PRIORITY_QUEUE_COMPARE compare);
// The count is not checked against the capacity: callers push only while
// they have room.
void Util_PushPriorityQueue(PRIORITY_QUEUE* queue, uint32_t item);
// The first item; the caller pops only a queue that holds one.
uint32_t Util_PopPriorityQueue(PRIORITY_QUEUE* queue);
void Util_RemoveFromPriorityQueue(PRIORITY_QUEUE* queue, int32_t index);
int32_t Util_IsPriorityQueueEmpty(const PRIORITY_QUEUE* queue);
