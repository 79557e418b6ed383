#include "presentation/replay/director_events.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace director_events_local {

// A ring arena. Live parts lie from read to write, in placement order;
// live_parts tells a full arena (read == write, parts live) from an empty one.
struct ARENA {
  uint8_t* base;
  uint32_t read;
  uint32_t write;
  uint32_t size;
  int32_t live_parts;
};

struct HISTORY {
  alignas(8) uint8_t storage0[REPLAY_ARENA0_SIZE];
  alignas(8) uint8_t storage1[REPLAY_ARENA1_SIZE];
  ARENA arenas[2];
  DIRECTOR_EVENT nodes[REPLAY_HISTORY_NODES];
  DIRECTOR_EVENT* free_head;
  DIRECTOR_EVENT* oldest;
  DIRECTOR_EVENT* newest;
  float game_time;
  float elapsed_time;
  int32_t possession;
  DIRECTOR_EVENT* window[REPLAY_POSSESSION_WINDOW];
  // Set when the game-time stamp was moved back below a stored node's:
  // the stamps along the list may then fall, and pruning walks it whole.
  int32_t unordered;
};

HISTORY history = {};
REPLAY_HISTORY_SERVICES services = {};
REPLAY_APPEND_HOOK hooks[REPLAY_APPEND_HOOKS] = {};

// Offset where n bytes fit without overwriting a live part, or -1.
// The offset of room for n bytes, -1 for none. The answers are 64-bit on
// purpose: a -1 beside an unsigned offset would turn into 2^32 - 1.
int64_t FindRoom(const ARENA& a, uint32_t n) {
  const int64_t write = a.write, read = a.read, size = a.size;
  if (n > size) return -1;
  if (a.live_parts == 0) return write + n <= size ? write : 0;
  if (write > read) {
    if (write + n <= size) return write;
    return n <= read ? 0 : -1;
  }
  return write + n <= read ? write : -1;
}

void ReleasePart(DIRECTOR_EVENT* node, int32_t i) {
  ARENA& a = history.arenas[i];
  const uint32_t start = static_cast<uint32_t>(static_cast<uint8_t*>(node->part[i]) - a.base);
  a.read = start + Replay_GetEventPartSize(node->id, i);
  if (--a.live_parts == 0) a.read = a.write;
  node->part[i] = nullptr;
}

void Unlink(DIRECTOR_EVENT* node) {
  if (node->older) node->older->newer = node->newer;
  else history.oldest = node->newer;
  if (node->newer) node->newer->older = node->older;
  else history.newest = node->older;
  node->older = nullptr;
  node->newer = history.free_head;
  history.free_head = node;
}

DIRECTOR_EVENT* TakeNode() {
  if (!history.free_head) {
    DIRECTOR_EVENT* oldest = history.oldest;
    for (int32_t i = 0; i < 2; ++i)
      if (oldest->part[i]) ReleasePart(oldest, i);
    Unlink(oldest);
  }
  DIRECTOR_EVENT* node = history.free_head;
  history.free_head = node->newer;
  *node = DIRECTOR_EVENT{};
  node->older = history.newest;
  if (history.newest) history.newest->newer = node;
  else history.oldest = node;
  history.newest = node;
  return node;
}

enum class Direction { kOlder, kNewer };

// Every walk stops after as many nodes as the pool holds, so a damaged
// chain cannot loop.
DIRECTOR_EVENT* Walk(DIRECTOR_EVENT* from, Direction direction, int32_t id, int32_t stop_id) {
  int32_t steps = 0;
  for (DIRECTOR_EVENT* n = from; n && steps < REPLAY_HISTORY_NODES;
       n = direction == Direction::kOlder ? n->older : n->newer, ++steps) {
    if (n->id == id) return n;
    if (n->id == stop_id) return nullptr;
  }
  return nullptr;
}

bool InWindow(int32_t k) {
  return history.possession >= 0 && k >= 0 && k <= history.possession &&
         k > history.possession - REPLAY_POSSESSION_WINDOW;
}

float PeriodEnd(float quarter, float overtime, int32_t period, int32_t play_type) {
  if (play_type == 4 || play_type == 5) return quarter;
  const int32_t p = std::max(period, 1);
  return quarter * static_cast<float>(std::min(p, 4)) + overtime * static_cast<float>(std::max(p - 4, 0));
}

}  // namespace director_events_local

namespace DEL = director_events_local;

uint32_t Replay_GetEventPartSize(int32_t id, int32_t part) {
  if (part < 0 || part > 1 || id < 0 || id > DIRECTOR_EVENT_HISTORY_EVENTS_MAX) return 0;
  return REPLAY_EVENT_PART_SIZES[id][part];
}

void Replay_SetHistoryServices(const REPLAY_HISTORY_SERVICES* services) {
  DEL::services = services ? *services : REPLAY_HISTORY_SERVICES{};
}
const REPLAY_HISTORY_SERVICES& Replay_GetHistoryServices() { return DEL::services; }

void Replay_ResetHistory() {
  DEL::HISTORY& h = DEL::history;
  std::memset(&h, 0, sizeof h);
  h.possession = -1;
  h.arenas[0] = {h.storage0, 0, 0, REPLAY_ARENA0_SIZE, 0};
  h.arenas[1] = {h.storage1, 0, 0, REPLAY_ARENA1_SIZE, 0};
  for (int32_t i = 0; i + 1 < REPLAY_HISTORY_NODES; ++i) h.nodes[i].newer = &h.nodes[i + 1];
  h.free_head = &h.nodes[0];
}

void Replay_SetAppendHook(int32_t slot, REPLAY_APPEND_HOOK hook) {
  if (slot >= 0 && slot < REPLAY_APPEND_HOOKS) DEL::hooks[slot] = hook;
}

void Replay_ClearHistory() {
  for (REPLAY_APPEND_HOOK& hook : DEL::hooks) hook = nullptr;
  std::memset(&DEL::history, 0, sizeof DEL::history);
  if (Replay_GetHistoryServices().reset_listeners) Replay_GetHistoryServices().reset_listeners();
}

void Replay_AdvanceHistoryClocks(int32_t clock_running, float dt) {
  DEL::HISTORY& h = DEL::history;
  if (clock_running) {
    float stamp = h.game_time + dt;
    const REPLAY_HISTORY_SERVICES& s = DEL::services;
    // Before the rules set up a period there is no period end to stop at.
    if (s.period && s.period_length && s.overtime_length && s.play_type && s.period_length() > 0.0f)
      stamp = std::min(stamp, DEL::PeriodEnd(s.period_length(), s.overtime_length(), s.period(), s.play_type()));
    h.game_time = stamp;
  }
  h.elapsed_time += dt;
  Replay_PruneHistory(0.0f, std::max(h.game_time - REPLAY_PRUNE_AGE, 0.0f));
}

float Replay_GetEventClock() { return DEL::history.game_time; }
void Replay_SetEventClock(float seconds) {
  DEL::HISTORY& h = DEL::history;
  if (h.newest && seconds < h.newest->game_time) h.unordered = 1;
  h.game_time = seconds;
}
float Replay_GetElapsedTime() { return DEL::history.elapsed_time; }
int32_t Replay_GetPossessionIndex() { return DEL::history.possession; }

int32_t Replay_AppendDirectorEvent(DIRECTOR_EVENT* event) {
  DEL::HISTORY& h = DEL::history;
  // A cleared history has no pool: nothing can be stored until a reset.
  if (!event || (!h.free_head && !h.oldest)) return 0;
  DIRECTOR_EVENT* node = DEL::TakeNode();
  event->game_time = h.game_time;
  event->elapsed_time = h.elapsed_time;
  for (int32_t i = 0; i < 2; ++i) {
    const uint32_t n = Replay_GetEventPartSize(event->id, i);
    if (n == 0 || !event->part[i]) continue;
    DEL::ARENA& a = h.arenas[i];
    const int64_t at = DEL::FindRoom(a, n);
    if (at < 0) continue;
    if (a.live_parts == 0) a.read = static_cast<uint32_t>(at);
    node->part[i] = a.base + at;
    std::memcpy(node->part[i], event->part[i], n);
    a.write = static_cast<uint32_t>(at) + n;
    ++a.live_parts;
  }
  node->id = event->id;
  node->game_time = event->game_time;
  node->elapsed_time = event->elapsed_time;
  for (REPLAY_APPEND_HOOK hook : DEL::hooks) {
    if (!hook) break;
    hook(event);
  }
  const REPLAY_HISTORY_SERVICES& s = Replay_GetHistoryServices();
  if (s.raise_history_event) s.raise_history_event(node, 0);
  if (s.feed_crowd_momentum) s.feed_crowd_momentum(node);
  // After the raise: the rules hear a possession-info event while the index
  // still names the possession it ends.
  if (h.possession < 0 || event->id == DIRECTOR_EVENT_POSSESSION_INFO) {
    ++h.possession;
    h.window[h.possession % REPLAY_POSSESSION_WINDOW] = node;
  }
  return 1;
}

void Replay_PruneHistory(float t0, float t1) {
  DEL::HISTORY& h = DEL::history;
  const float thresholds[2] = {t0, t1};
  const float last = std::max(t0, t1);
  for (DIRECTOR_EVENT* n = h.oldest; n;) {
    // Stamps never fall along the list: from the first node at or past
    // both thresholds on, nothing is released.
    if (!h.unordered && n->game_time >= last) break;
    DIRECTOR_EVENT* next = n->newer;
    bool live = false;
    for (int32_t i = 0; i < 2; ++i) {
      if (!n->part[i]) continue;
      if (thresholds[i] > n->game_time) DEL::ReleasePart(n, i);
      else live = true;
    }
    if (!live && t1 > n->game_time) {
      const DIRECTOR_EVENT* overwritten = h.window[(h.possession + 1) % REPLAY_POSSESSION_WINDOW];
      const bool keep =
          n->id == DIRECTOR_EVENT_POSSESSION_INFO && overwritten && overwritten->game_time <= n->game_time;
      if (!keep) DEL::Unlink(n);
    }
    n = next;
  }
}

DIRECTOR_EVENT* Replay_GetNewestEvent() { return DEL::history.newest; }
DIRECTOR_EVENT* Replay_GetOldestEvent() { return DEL::history.oldest; }
DIRECTOR_EVENT* Replay_GetNewerEvent(const DIRECTOR_EVENT* node) { return node ? node->newer : nullptr; }
DIRECTOR_EVENT* Replay_GetOlderEvent(const DIRECTOR_EVENT* node) { return node ? node->older : nullptr; }
int32_t Replay_GetEventId(const DIRECTOR_EVENT* node) { return node ? node->id : 0; }

DIRECTOR_EVENT* Replay_FindEvent(int32_t id) {
  return DEL::Walk(DEL::history.newest, DEL::Direction::kOlder, id, DIRECTOR_EVENT_NULL);
}
DIRECTOR_EVENT* Replay_FindEventInPossession(int32_t id) {
  return DEL::Walk(DEL::history.newest, DEL::Direction::kOlder, id, DIRECTOR_EVENT_POSSESSION_INFO);
}
int32_t Replay_HasEventInPossession(int32_t id) { return Replay_FindEventInPossession(id) ? 1 : 0; }

DIRECTOR_EVENT* Replay_FindEventAfterUntil(const DIRECTOR_EVENT* node, int32_t id, int32_t stop_id) {
  return node ? DEL::Walk(node->newer, DEL::Direction::kNewer, id, stop_id) : nullptr;
}
DIRECTOR_EVENT* Replay_FindEventAfter(const DIRECTOR_EVENT* node, int32_t id) {
  return Replay_FindEventAfterUntil(node, id, DIRECTOR_EVENT_NULL);
}
DIRECTOR_EVENT* Replay_FindEventAfterInPossession(const DIRECTOR_EVENT* node, int32_t id) {
  return Replay_FindEventAfterUntil(node, id, DIRECTOR_EVENT_POSSESSION_INFO);
}

DIRECTOR_EVENT* Replay_FindOlderEventUntil(const DIRECTOR_EVENT* node, int32_t id, int32_t stop_id) {
  return node ? DEL::Walk(node->older, DEL::Direction::kOlder, id, stop_id) : nullptr;
}
DIRECTOR_EVENT* Replay_FindOlderEvent(const DIRECTOR_EVENT* node, int32_t id) {
  return Replay_FindOlderEventUntil(node, id, DIRECTOR_EVENT_NULL);
}
DIRECTOR_EVENT* Replay_FindOlderEventInPossession(const DIRECTOR_EVENT* node, int32_t id) {
  return Replay_FindOlderEventUntil(node, id, DIRECTOR_EVENT_POSSESSION_INFO);
}

DIRECTOR_EVENT* Replay_GetPossessionOpener(int32_t k) {
  if (k < 0) k = DEL::history.possession;
  return DEL::InWindow(k) ? DEL::history.window[k % REPLAY_POSSESSION_WINDOW] : nullptr;
}

int32_t Replay_GetPossessionOfEvent(const DIRECTOR_EVENT* node) {
  const int32_t current = DEL::history.possession;
  if (!node || current < 0) return 0;
  for (int32_t k = current; k >= 0 && k > current - REPLAY_POSSESSION_WINDOW; --k) {
    const DIRECTOR_EVENT* start = DEL::history.window[k % REPLAY_POSSESSION_WINDOW];
    if (!start) continue;
    if (node->game_time > start->game_time) return k;
    if (node->game_time == start->game_time) {
      int32_t steps = 0;
      for (const DIRECTOR_EVENT* n = start; n && n->game_time == start->game_time && steps < REPLAY_HISTORY_NODES;
           n = n->newer, ++steps)
        if (n == node) return k;
      // Older than this opener: with the clock stopped the possessions
      // before may have opened at the same stamp too.
    }
  }
  return std::max(current - REPLAY_POSSESSION_WINDOW, 0);
}

DIRECTOR_EVENT* Replay_FindLastEventOfPossession(int32_t id, int32_t k) {
  DIRECTOR_EVENT* opener = Replay_GetPossessionOpener(k);
  if (!opener || k < 0) return nullptr;
  DIRECTOR_EVENT* from = DEL::history.newest;
  if (k != DEL::history.possession) {
    DIRECTOR_EVENT* next = Replay_GetPossessionOpener(k + 1);
    from = next ? next->older : nullptr;
  }
  int32_t steps = 0;
  for (DIRECTOR_EVENT* n = from; n && steps < REPLAY_HISTORY_NODES; n = n->older, ++steps) {
    if (n == opener) return id == DIRECTOR_EVENT_POSSESSION_INFO ? n : nullptr;
    if (n->id == id) return n;
  }
  return nullptr;
}

DIRECTOR_EVENT* Replay_FindFirstEventOfPossession(int32_t id, int32_t k) {
  DIRECTOR_EVENT* opener = Replay_GetPossessionOpener(k);
  if (!opener) return nullptr;
  if (id == DIRECTOR_EVENT_POSSESSION_INFO) return opener;
  return Replay_FindEventAfterUntil(opener, id, DIRECTOR_EVENT_POSSESSION_INFO);
}

DIRECTOR_EVENT* Replay_FindFirstEventInPossession(int32_t id) {
  DIRECTOR_EVENT* opener = nullptr;
  int32_t steps = 0;
  for (DIRECTOR_EVENT* n = DEL::history.newest; n && steps < REPLAY_HISTORY_NODES; n = n->older, ++steps) {
    if (n->id == DIRECTOR_EVENT_NULL) return nullptr;
    if (n->id == DIRECTOR_EVENT_POSSESSION_INFO) {
      opener = n;
      break;
    }
  }
  if (!opener || id == DIRECTOR_EVENT_POSSESSION_INFO) return nullptr;
  return Replay_FindEventAfterUntil(opener, id, DIRECTOR_EVENT_POSSESSION_INFO);
}

DIRECTOR_EVENT* Replay_GetPossessionStart(int32_t id, int32_t k) {
  const int32_t current = DEL::history.possession;
  if (current < 0 || k > current) return nullptr;
  DIRECTOR_EVENT* from = DEL::history.newest;
  if (k != current) {
    const DIRECTOR_EVENT* next = Replay_GetPossessionOpener(k + 1);
    from = next ? next->older : nullptr;
  }
  return DEL::Walk(from, DEL::Direction::kOlder, id, DIRECTOR_EVENT_POSSESSION_INFO);
}

DIRECTOR_EVENT* Replay_FindEventOut(REPLAY_EVENT_CURSOR* cursor, int32_t id) {
  if (!cursor) return nullptr;
  return cursor->event = Replay_FindEvent(id);
}
DIRECTOR_EVENT* Replay_FindNextEventOut(REPLAY_EVENT_CURSOR* cursor, int32_t id) {
  if (!cursor) return nullptr;
  return cursor->event = Replay_FindOlderEvent(cursor->event, id);
}
int32_t Replay_FindEventUntilOut(REPLAY_EVENT_CURSOR* cursor, int32_t id, int32_t stop_id) {
  if (!cursor) return 0;
  cursor->event = DEL::Walk(DEL::history.newest, DEL::Direction::kOlder, id, stop_id);
  return cursor->event ? 1 : 0;
}
int32_t Replay_FindOlderEventUntilOut(REPLAY_EVENT_CURSOR* cursor, int32_t id, int32_t stop_id) {
  if (!cursor) return 0;
  cursor->event = Replay_FindOlderEventUntil(cursor->event, id, stop_id);
  return cursor->event ? 1 : 0;
}
int32_t Replay_IsEventSet(const REPLAY_EVENT_CURSOR* cursor) { return cursor && cursor->event ? 1 : 0; }

void Replay_SetCursorNewest(REPLAY_EVENT_CURSOR* cursor) {
  if (cursor) cursor->event = DEL::history.newest;
}
void Replay_StepCursorOlder(REPLAY_EVENT_CURSOR* cursor) {
  if (cursor) cursor->event = Replay_GetOlderEvent(cursor->event);
}
int32_t Replay_GetCursorEventId(const REPLAY_EVENT_CURSOR* cursor) {
  return cursor ? Replay_GetEventId(cursor->event) : 0;
}
int32_t Replay_FindNewerEventUntilOut(REPLAY_EVENT_CURSOR* cursor, int32_t id, int32_t stop_id) {
  if (!cursor) return 0;
  cursor->event = Replay_FindEventAfterUntil(cursor->event, id, stop_id);
  return cursor->event ? 1 : 0;
}

// ---------------------------------------------------------------- snapshot

namespace director_events_local {

template <typename T>
uintptr_t Relative(const void* field, T* target) {
  return target ? reinterpret_cast<uintptr_t>(target) - reinterpret_cast<uintptr_t>(field) + 1u : 0u;
}
template <typename T>
T* Absolute(const void* field, T* value) {
  const uintptr_t v = reinterpret_cast<uintptr_t>(value);
  return v ? reinterpret_cast<T*>(reinterpret_cast<uintptr_t>(field) + v - 1u) : nullptr;
}
template <typename T>
void ToRelative(T*& field) {
  field = reinterpret_cast<T*>(Relative(&field, field));
}

// A reference of the block: none, a node of the pool, or (for a part) bytes
// of its arena's storage that hold the part.
bool IsNode(const DIRECTOR_EVENT* n) {
  if (!n) return true;
  const uintptr_t at = reinterpret_cast<uintptr_t>(n), first = reinterpret_cast<uintptr_t>(history.nodes);
  return at >= first && at < first + sizeof history.nodes && (at - first) % sizeof(DIRECTOR_EVENT) == 0;
}
bool IsPart(const void* p, int32_t arena, uint32_t size) {
  if (!p) return true;
  const uint8_t* base = arena ? history.storage1 : history.storage0;
  const uint32_t capacity = arena ? REPLAY_ARENA1_SIZE : REPLAY_ARENA0_SIZE;
  const uint8_t* at = static_cast<const uint8_t*>(p);
  return size > 0 && at >= base && static_cast<uint32_t>(at - base) <= capacity - std::min(size, capacity) &&
         size <= capacity;
}

// Every reference of a restored block, read as absolute, before any is
// written; the stored and free lists are chains without loops or sharing.
bool CheckAbsolute() {
  HISTORY& h = history;
  uint8_t* storage[2] = {h.storage0, h.storage1};
  for (int32_t i = 0; i < 2; ++i) {
    const ARENA& a = h.arenas[i];
    if (Absolute(&a.base, a.base) != storage[i] || a.size != (i ? REPLAY_ARENA1_SIZE : REPLAY_ARENA0_SIZE) ||
        a.read > a.size || a.write > a.size || a.live_parts < 0 || a.live_parts > REPLAY_HISTORY_NODES)
      return false;
  }
  for (const DIRECTOR_EVENT& n : h.nodes) {
    if (!IsNode(Absolute(&n.newer, n.newer)) || !IsNode(Absolute(&n.older, n.older))) return false;
    for (int32_t i = 0; i < 2; ++i)
      if (n.part[i] && !IsPart(Absolute(&n.part[i], n.part[i]), i, Replay_GetEventPartSize(n.id, i))) return false;
  }
  DIRECTOR_EVENT* free_head = Absolute(&h.free_head, h.free_head);
  DIRECTOR_EVENT* oldest = Absolute(&h.oldest, h.oldest);
  DIRECTOR_EVENT* newest = Absolute(&h.newest, h.newest);
  if (!IsNode(free_head) || !IsNode(oldest) || !IsNode(newest) || (!oldest) != (!newest)) return false;
  for (const DIRECTOR_EVENT* w : h.window)
    if (!IsNode(w)) return false;
  if (h.possession < -1 || h.possession > (1 << 30)) return false;
  std::vector<uint8_t> seen(REPLAY_HISTORY_NODES, 0);
  auto mark = [&](const DIRECTOR_EVENT* n) {
    uint8_t& s = seen[static_cast<size_t>(n - h.nodes)];
    return s++ == 0;
  };
  const DIRECTOR_EVENT* previous = nullptr;
  for (DIRECTOR_EVENT* n = oldest; n; n = Absolute(&n->newer, n->newer)) {
    if (!mark(n) || Absolute(&n->older, n->older) != previous) return false;
    previous = n;
  }
  if (previous != newest) return false;
  for (DIRECTOR_EVENT* n = free_head; n; n = Absolute(&n->newer, n->newer))
    if (!mark(n)) return false;
  return true;
}

}  // namespace director_events_local

void* Replay_GetHistoryBlock() { return &DEL::history; }
uint32_t Replay_GetHistoryBlockSize() { return static_cast<uint32_t>(sizeof DEL::history); }

void Replay_MakeHistoryRelative() {
  DEL::HISTORY& h = DEL::history;
  for (DIRECTOR_EVENT& n : h.nodes) {
    DEL::ToRelative(n.newer);
    DEL::ToRelative(n.older);
    DEL::ToRelative(n.part[0]);
    DEL::ToRelative(n.part[1]);
  }
  for (DEL::ARENA& a : h.arenas) DEL::ToRelative(a.base);
  DEL::ToRelative(h.free_head);
  DEL::ToRelative(h.oldest);
  DEL::ToRelative(h.newest);
}

int32_t Replay_MakeHistoryAbsolute() {
  DEL::HISTORY& h = DEL::history;
  if (!DEL::CheckAbsolute()) {
    // A snapshot that names anything outside its own block is dropped whole.
    Replay_ResetHistory();
    return 0;
  }
  for (DIRECTOR_EVENT& n : h.nodes) {
    n.newer = DEL::Absolute(&n.newer, n.newer);
    n.older = DEL::Absolute(&n.older, n.older);
    n.part[0] = DEL::Absolute(&n.part[0], n.part[0]);
    n.part[1] = DEL::Absolute(&n.part[1], n.part[1]);
  }
  for (DEL::ARENA& a : h.arenas) a.base = DEL::Absolute(&a.base, a.base);
  h.free_head = DEL::Absolute(&h.free_head, h.free_head);
  h.oldest = DEL::Absolute(&h.oldest, h.oldest);
  h.newest = DEL::Absolute(&h.newest, h.newest);
  return 1;
}

void Replay_RestoreHistoryBlock(const void* source, uint32_t length) {
  if (!source) return;
  std::memcpy(&DEL::history, source, std::min<size_t>(length, sizeof DEL::history));
}
