/*
 * Keeps the item that compares lowest at index 0 of a binary tree laid out in the array, where the
 * children of i sit at 2i + 1 and 2i + 2. Push adds at the end and sifts up; pop and remove move
 * the last item into the gap and restore the order from there.
 */
#include "engine/util/priority_queue.h"

namespace priority_queue_local {

void Swap(PRIORITY_QUEUE* q, int32_t a, int32_t b) {
  const uint32_t t = q->items[a];
  q->items[a] = q->items[b];
  q->items[b] = t;
}

void SiftUp(PRIORITY_QUEUE* q, int32_t i) {
  while (i >= 1) {
    const int32_t parent = (i - 1) / 2;
    if (q->compare(q->items[i], q->items[parent]) >= 0) return;
    Swap(q, i, parent);
    i = parent;
  }
}

void SiftDown(PRIORITY_QUEUE* q, int32_t i) {
  for (;;) {
    const int32_t c = 2 * i + 1;
    const int32_t d = 2 * i + 2;
    int32_t best = i;
    // Ties keep the parent, then the first child.
    if (c <= q->last && q->compare(q->items[c], q->items[best]) < 0) best = c;
    if (d <= q->last && q->compare(q->items[d], q->items[best]) < 0) best = d;
    if (best == i) return;
    Swap(q, i, best);
    i = best;
  }
}

}  // namespace priority_queue_local

void Util_InitPriorityQueue(PRIORITY_QUEUE* queue, uint32_t* items, int32_t capacity,
                            PRIORITY_QUEUE_COMPARE compare) {
  queue->items = items;
  queue->capacity = capacity;
  queue->last = -1;
  queue->compare = compare;
}

void Util_PushPriorityQueue(PRIORITY_QUEUE* queue, uint32_t item) {
  ++queue->last;
  queue->items[queue->last] = item;
  priority_queue_local::SiftUp(queue, queue->last);
}

uint32_t Util_PopPriorityQueue(PRIORITY_QUEUE* queue) {
  priority_queue_local::Swap(queue, 0, queue->last);
  // The popped item now lies at the end and drops out when last shrinks; with one item the swap is
  // with itself and last becomes -1.
  const uint32_t first = queue->items[queue->last];
  --queue->last;
  priority_queue_local::SiftDown(queue, 0);
  return first;
}

void Util_RemoveFromPriorityQueue(PRIORITY_QUEUE* queue, int32_t index) {
  if (index < 0 || index > queue->last) return;
  priority_queue_local::Swap(queue, index, queue->last);
  --queue->last;
  if (index <= queue->last) {
    priority_queue_local::SiftDown(queue, index);
    // The moved item can come from another branch and belong above its new parent: in 1 10 2 11 12
    // 3 4, removing index 3 puts 4 under 10, so it must rise.
    priority_queue_local::SiftUp(queue, index);
  }
}

int32_t Util_IsPriorityQueueEmpty(const PRIORITY_QUEUE* queue) { return queue->last == -1 ? 1 : 0; }
