// The fixed event queue of the keyboard and mouse modules: N records in a
// list kept in arrival order, with the unused records on a free list. A
// push onto a full queue drops the new record. The owner holds its lock
// around every call.
#pragma once
#include <cstdint>

template <typename RECORD, int32_t N>
struct CONTROLLER_EVENT_QUEUE {
  static_assert(N > 0, "a queue holds records");

  RECORD records[N];
  int32_t next[N];
  int32_t head;       // oldest queued record, -1 when empty
  int32_t tail;       // newest queued record, -1 when empty
  int32_t free_head;  // -1 when every record is queued
  int32_t count;

  void Init() {
    for (int32_t i = 0; i < N; ++i) next[i] = i + 1 < N ? i + 1 : -1;
    free_head = 0;
    head = tail = -1;
    count = 0;
  }

  // 0 when the queue is full.
  int Push(const RECORD& record) {
    if (free_head < 0) return 0;
    int32_t slot = free_head;
    free_head = next[slot];
    records[slot] = record;
    next[slot] = -1;
    if (tail >= 0) next[tail] = slot;
    else head = slot;
    tail = slot;
    ++count;
    return 1;
  }

  // Copies the oldest record and, unless peek is set, frees it. 0 when empty.
  int Take(RECORD* out, int32_t peek) {
    if (head < 0) return 0;
    int32_t slot = head;
    if (out) *out = records[slot];
    if (peek) return 1;
    head = next[slot];
    if (head < 0) tail = -1;
    next[slot] = free_head;
    free_head = slot;
    --count;
    return 1;
  }

  void Clear() {
    while (Take(nullptr, 0)) {
    }
  }
};
