// Rings with a sentinel head, linked through `prev` and `next`: the sound
// slots' three lists, each slot's voice links and the request queue.
// A node off every ring points at itself.
#pragma once

template <class NODE>
void Audio_RingUnlink(NODE* node) {
  node->prev->next = node->next;
  node->next->prev = node->prev;
  node->prev = node->next = node;
}

// Links the node in just before `at` (at the tail when `at` is the head).
template <class NODE>
void Audio_RingInsertBefore(NODE* at, NODE* node) {
  node->prev = at->prev;
  node->next = at;
  at->prev->next = node;
  at->prev = node;
}
