#include "presentation/replay/director_events.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace director_events_local {

template <typename T>
using REF = REPLAY_HISTORY_REF<T>;

// A ring arena's descriptor. Live parts lie from read to write, in
// placement order.
struct ARENA {
  REF<uint8_t> base;
  REF<uint8_t> read;
  REF<uint8_t> write;
  uint32_t size;
};
static_assert(sizeof(ARENA) == 16, "arena descriptor");

// The block as a snapshot copies it, every reference 32 bits wide.
struct HISTORY {
  uint8_t storage0[REPLAY_ARENA0_SIZE];
  uint8_t storage1[REPLAY_ARENA1_SIZE];
  ARENA arenas[2];
  DIRECTOR_EVENT nodes[REPLAY_HISTORY_NODES];
  REF<DIRECTOR_EVENT> free_head;
  REF<DIRECTOR_EVENT> oldest;
  REF<DIRECTOR_EVENT> newest;
  float game_time;
  float elapsed_time;
  int32_t possession;
  REF<DIRECTOR_EVENT> window[REPLAY_POSSESSION_WINDOW];
};
static_assert(sizeof(HISTORY) == 131160, "history block");
static_assert(offsetof(HISTORY, storage1) == 65536 && offsetof(HISTORY, arenas) == 98304 &&
                  offsetof(HISTORY, nodes) == 98336 && offsetof(HISTORY, free_head) == 131104 &&
                  offsetof(HISTORY, oldest) == 131108 && offsetof(HISTORY, newest) == 131112 &&
                  offsetof(HISTORY, game_time) == 131116 && offsetof(HISTORY, elapsed_time) == 131120 &&
                  offsetof(HISTORY, possession) == 131124 && offsetof(HISTORY, window) == 131128,
              "history block fields");

// Posters' payload copies: a ring of slots per part, each as large as the
// largest part, so an event posted while another is being stored leaves
// the outer one's copies alone.
constexpr int32_t kStagingSlots = 16;
constexpr uint32_t kStagingBytes = 80;

// The history and the posters' copies live inside the address window, so
// that its 32-bit references can name them.
struct WINDOW_AREA {
  HISTORY history;
  uint8_t staging[2][kStagingSlots][kStagingBytes];
};
WINDOW_AREA* area = nullptr;
int32_t staging_next[2] = {};

WINDOW_AREA& Area() {
  if (!area) {
    area = static_cast<WINDOW_AREA*>(Window_AllocPages(sizeof(WINDOW_AREA), 1));
    if (!area) {
      std::fprintf(stderr, "fatal: no room in the address window for the director-event history\n");
      std::abort();
    }
  }
  return *area;
}
HISTORY& H() { return Area().history; }

// Kept beside the block and worked out again when a block is restored:
// the live parts of each arena (a full arena from an empty one when read
// meets write), and whether the game-time stamp was moved back below a
// stored node's (the stamps may then fall along the list, and pruning
// walks it whole).
int32_t live_parts[2] = {};
int32_t unordered = 0;

REPLAY_HISTORY_SERVICES services = {};
REPLAY_APPEND_HOOK hooks[REPLAY_APPEND_HOOKS] = {};

// A position of the arena as an offset from its base.
uint32_t Pos(const ARENA& a, const REF<uint8_t>& r) { return r.offset - a.base.offset; }

// The offset of room for n bytes in arena i, -1 for none. The answers are
// 64-bit on purpose: a -1 beside an unsigned offset would turn into 2^32 - 1.
int64_t FindRoom(int32_t i, uint32_t n) {
  const ARENA& a = H().arenas[i];
  const int64_t write = Pos(a, a.write), read = Pos(a, a.read), size = a.size;
  if (n > size) return -1;
  if (live_parts[i] == 0) return write + n <= size ? write : 0;
  if (write > read) {
    if (write + n <= size) return write;
    return n <= read ? 0 : -1;
  }
  return write + n <= read ? write : -1;
}

void ReleasePart(DIRECTOR_EVENT* node, int32_t i) {
  ARENA& a = H().arenas[i];
  const uint32_t start = node->part[i].offset - a.base.offset;
  a.read = a.base.get() + start + Replay_GetEventPartSize(node->id, i);
  if (--live_parts[i] <= 0) {
    live_parts[i] = 0;
    a.read = a.write;
  }
  node->part[i] = nullptr;
}

void Unlink(DIRECTOR_EVENT* node) {
  HISTORY& h = H();
  if (node->older) node->older->newer = node->newer;
  else h.oldest = node->newer;
  if (node->newer) node->newer->older = node->older;
  else h.newest = node->older;
  node->older = nullptr;
  node->newer = h.free_head;
  h.free_head = node;
}

DIRECTOR_EVENT* TakeNode() {
  HISTORY& h = H();
  if (!h.free_head) {
    DIRECTOR_EVENT* oldest = h.oldest;
    for (int32_t i = 0; i < 2; ++i)
      if (oldest->part[i]) ReleasePart(oldest, i);
    Unlink(oldest);
  }
  DIRECTOR_EVENT* node = h.free_head;
  h.free_head = node->newer;
  *node = DIRECTOR_EVENT{};
  node->older = h.newest;
  if (h.newest) h.newest->newer = node;
  else h.oldest = node;
  h.newest = node;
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
  const int32_t p = H().possession;
  return p >= 0 && k >= 0 && k <= p && k > p - REPLAY_POSSESSION_WINDOW;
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
  DEL::HISTORY& h = DEL::H();
  std::memset(&h, 0, sizeof h);
  h.possession = -1;
  h.arenas[0] = {h.storage0, h.storage0, h.storage0, REPLAY_ARENA0_SIZE};
  h.arenas[1] = {h.storage1, h.storage1, h.storage1, REPLAY_ARENA1_SIZE};
  for (int32_t i = 0; i + 1 < REPLAY_HISTORY_NODES; ++i) h.nodes[i].newer = &h.nodes[i + 1];
  h.free_head = &h.nodes[0];
  DEL::live_parts[0] = DEL::live_parts[1] = 0;
  DEL::unordered = 0;
}

void Replay_SetAppendHook(int32_t slot, REPLAY_APPEND_HOOK hook) {
  if (slot >= 0 && slot < REPLAY_APPEND_HOOKS) DEL::hooks[slot] = hook;
}

void Replay_ClearHistory() {
  for (REPLAY_APPEND_HOOK& hook : DEL::hooks) hook = nullptr;
  std::memset(&DEL::H(), 0, sizeof(DEL::HISTORY));
  DEL::live_parts[0] = DEL::live_parts[1] = 0;
  DEL::unordered = 0;
  if (Replay_GetHistoryServices().reset_listeners) Replay_GetHistoryServices().reset_listeners();
}

void Replay_AdvanceHistoryClocks(int32_t clock_running, float dt) {
  DEL::HISTORY& h = DEL::H();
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

float Replay_GetEventClock() { return DEL::H().game_time; }
void Replay_SetEventClock(float seconds) {
  DEL::HISTORY& h = DEL::H();
  if (h.newest && seconds < h.newest->game_time) DEL::unordered = 1;
  h.game_time = seconds;
}
float Replay_GetElapsedTime() { return DEL::H().elapsed_time; }
int32_t Replay_GetPossessionIndex() { return DEL::H().possession; }

int32_t Replay_AppendDirectorEvent(DIRECTOR_EVENT* event) {
  DEL::HISTORY& h = DEL::H();
  // A cleared history has no pool: nothing can be stored until a reset.
  if (!event || (!h.free_head && !h.oldest)) return 0;
  DIRECTOR_EVENT* node = DEL::TakeNode();
  event->game_time = h.game_time;
  event->elapsed_time = h.elapsed_time;
  for (int32_t i = 0; i < 2; ++i) {
    const uint32_t n = Replay_GetEventPartSize(event->id, i);
    if (n == 0 || !event->part[i]) continue;
    DEL::ARENA& a = h.arenas[i];
    const int64_t at = DEL::FindRoom(i, n);
    if (at < 0) continue;
    uint8_t* place = a.base.get() + at;
    if (DEL::live_parts[i] == 0) a.read = place;
    node->part[i] = place;
    std::memcpy(place, event->part[i], n);
    a.write = place + n;
    ++DEL::live_parts[i];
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
  DEL::HISTORY& h = DEL::H();
  const float thresholds[2] = {t0, t1};
  const float last = std::max(t0, t1);
  for (DIRECTOR_EVENT* n = h.oldest; n;) {
    // Stamps never fall along the list: from the first node at or past
    // both thresholds on, nothing is released.
    if (!DEL::unordered && n->game_time >= last) break;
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

DIRECTOR_EVENT* Replay_GetNewestEvent() { return DEL::H().newest; }
DIRECTOR_EVENT* Replay_GetOldestEvent() { return DEL::H().oldest; }
DIRECTOR_EVENT* Replay_GetNewerEvent(const DIRECTOR_EVENT* node) { return node ? node->newer : nullptr; }
DIRECTOR_EVENT* Replay_GetOlderEvent(const DIRECTOR_EVENT* node) { return node ? node->older : nullptr; }
int32_t Replay_GetEventId(const DIRECTOR_EVENT* node) { return node ? node->id : 0; }

DIRECTOR_EVENT* Replay_FindEvent(int32_t id) {
  return DEL::Walk(DEL::H().newest, DEL::Direction::kOlder, id, DIRECTOR_EVENT_NULL);
}
DIRECTOR_EVENT* Replay_FindEventInPossession(int32_t id) {
  return DEL::Walk(DEL::H().newest, DEL::Direction::kOlder, id, DIRECTOR_EVENT_POSSESSION_INFO);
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
  if (k < 0) k = DEL::H().possession;
  return DEL::InWindow(k) ? DEL::H().window[k % REPLAY_POSSESSION_WINDOW] : nullptr;
}

int32_t Replay_GetPossessionOfEvent(const DIRECTOR_EVENT* node) {
  const int32_t current = DEL::H().possession;
  if (!node || current < 0) return 0;
  for (int32_t k = current; k >= 0 && k > current - REPLAY_POSSESSION_WINDOW; --k) {
    const DIRECTOR_EVENT* start = DEL::H().window[k % REPLAY_POSSESSION_WINDOW];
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
  DIRECTOR_EVENT* from = DEL::H().newest;
  if (k != DEL::H().possession) {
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
  for (DIRECTOR_EVENT* n = DEL::H().newest; n && steps < REPLAY_HISTORY_NODES; n = n->older, ++steps) {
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
  const int32_t current = DEL::H().possession;
  if (current < 0 || k > current) return nullptr;
  DIRECTOR_EVENT* from = DEL::H().newest;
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
  cursor->event = DEL::Walk(DEL::H().newest, DEL::Direction::kOlder, id, stop_id);
  return cursor->event ? 1 : 0;
}
int32_t Replay_FindOlderEventUntilOut(REPLAY_EVENT_CURSOR* cursor, int32_t id, int32_t stop_id) {
  if (!cursor) return 0;
  cursor->event = Replay_FindOlderEventUntil(cursor->event, id, stop_id);
  return cursor->event ? 1 : 0;
}
int32_t Replay_IsEventSet(const REPLAY_EVENT_CURSOR* cursor) { return cursor && cursor->event ? 1 : 0; }

void Replay_SetCursorNewest(REPLAY_EVENT_CURSOR* cursor) {
  if (cursor) cursor->event = DEL::H().newest;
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

// ------------------------------------------------------------ posting

namespace director_events_local {
constexpr uint32_t LargestPart() {
  uint32_t n = 0;
  for (const auto& row : REPLAY_EVENT_PART_SIZES) n = std::max({n, row[0], row[1]});
  return n;
}
static_assert(LargestPart() <= kStagingBytes, "a staging slot holds every part");
}  // namespace director_events_local

void Replay_SetEventPart(DIRECTOR_EVENT* event, int32_t part, const void* payload) {
  if (!event || part < 0 || part > 1) return;
  const uint32_t n = Replay_GetEventPartSize(event->id, part);
  if (!payload || n == 0) {
    event->part[part] = nullptr;
    return;
  }
  int32_t& next = DEL::staging_next[part];
  uint8_t* slot = DEL::Area().staging[part][next];
  next = (next + 1) % DEL::kStagingSlots;
  std::memcpy(slot, payload, n);
  event->part[part] = slot;
}

// ---------------------------------------------------------------- snapshot

namespace director_events_local {

// One reference in the saved form: target - field + 1 (32-bit, wrapping);
// none stays 0. Both forms are read by the field's own place in the window.
template <typename T>
void ToRelative(REF<T>& r) {
  const uint32_t target = r.offset;
  r.offset = target ? target - Window_ToOffset(&r) + 1u : 0u;
}
template <typename T>
uint32_t TargetOf(const REF<T>& r) {
  const uint32_t v = r.offset;
  return v ? Window_ToOffset(&r) + v - 1u : 0u;
}
template <typename T>
void ToAbsolute(REF<T>& r) {
  r.offset = TargetOf(r);
}

// Every reference a snapshot turns: the nodes' links and parts, the arenas'
// base, read and write positions, the list heads (not the window).
template <typename F>
void ForEachReference(HISTORY& h, F f) {
  for (DIRECTOR_EVENT& n : h.nodes) {
    f(n.newer);
    f(n.older);
    f(n.part[0]);
    f(n.part[1]);
  }
  for (ARENA& a : h.arenas) {
    f(a.base);
    f(a.read);
    f(a.write);
  }
  f(h.free_head);
  f(h.oldest);
  f(h.newest);
}

// The pool's node at a window offset: -1 for none, -2 for anything that is
// not the start of a node.
int32_t NodeIndex(uint32_t at) {
  if (!at) return -1;
  const uint64_t first = Window_ToOffset(H().nodes);
  if (at < first || at >= first + sizeof H().nodes || (at - first) % sizeof(DIRECTOR_EVENT)) return -2;
  return static_cast<int32_t>((at - first) / sizeof(DIRECTOR_EVENT));
}
bool InsideStorage(uint64_t at, uint64_t size, int32_t arena) {
  const uint64_t base = Window_ToOffset(arena ? H().storage1 : H().storage0);
  const uint64_t capacity = arena ? REPLAY_ARENA1_SIZE : REPLAY_ARENA0_SIZE;
  return at >= base && at + size <= base + capacity;
}

// Every reference of a restored block, in its saved form, before any is
// written: nodes on node boundaries, parts inside their arena, the arenas
// over their own storage, and the stored and free lists chains without
// loops or sharing.
bool CheckSaved() {
  HISTORY& h = H();
  for (int32_t i = 0; i < 2; ++i) {
    const ARENA& a = h.arenas[i];
    const uint32_t base = TargetOf(a.base), read = TargetOf(a.read), write = TargetOf(a.write);
    const uint32_t size = i ? REPLAY_ARENA1_SIZE : REPLAY_ARENA0_SIZE;
    if (base != Window_ToOffset(i ? h.storage1 : h.storage0) || a.size != size || !InsideStorage(read, 0, i) ||
        !InsideStorage(write, 0, i))
      return false;
  }
  for (const DIRECTOR_EVENT& n : h.nodes) {
    if (NodeIndex(TargetOf(n.newer)) < -1 || NodeIndex(TargetOf(n.older)) < -1) return false;
    for (int32_t i = 0; i < 2; ++i) {
      const uint32_t size = Replay_GetEventPartSize(n.id, i);
      if (n.part[i].offset && (!size || !InsideStorage(TargetOf(n.part[i]), size, i))) return false;
    }
  }
  const int32_t free_head = NodeIndex(TargetOf(h.free_head));
  const int32_t oldest = NodeIndex(TargetOf(h.oldest)), newest = NodeIndex(TargetOf(h.newest));
  if (free_head < -1 || oldest < -1 || newest < -1 || (oldest < 0) != (newest < 0)) return false;
  for (const REF<DIRECTOR_EVENT>& w : h.window)
    if (NodeIndex(w.offset) < -1) return false;
  if (h.possession < -1 || h.possession > (1 << 30)) return false;
  std::vector<uint8_t> seen(REPLAY_HISTORY_NODES, 0);
  int32_t previous = -1, k = oldest;
  for (; k >= 0; k = NodeIndex(TargetOf(h.nodes[k].newer))) {
    if (seen[static_cast<size_t>(k)]++ || NodeIndex(TargetOf(h.nodes[k].older)) != previous) return false;
    previous = k;
  }
  if (previous != newest) return false;
  for (k = free_head; k >= 0; k = NodeIndex(TargetOf(h.nodes[k].newer)))
    if (seen[static_cast<size_t>(k)]++ || h.nodes[k].part[0].offset || h.nodes[k].part[1].offset) return false;
  return true;
}

// The state kept beside the block, for a block just copied in: the parts
// present (free nodes hold none, in either form), and the stamps' order
// taken as unknown until the block is checked.
void CountParts() {
  live_parts[0] = live_parts[1] = 0;
  for (const DIRECTOR_EVENT& n : H().nodes)
    for (int32_t i = 0; i < 2; ++i) live_parts[i] += n.part[i].offset ? 1 : 0;
  unordered = 1;
}

}  // namespace director_events_local

void* Replay_GetHistoryBlock() { return &DEL::H(); }
uint32_t Replay_GetHistoryBlockSize() { return static_cast<uint32_t>(sizeof(DEL::HISTORY)); }

void Replay_MakeHistoryRelative() {
  DEL::ForEachReference(DEL::H(), [](auto& r) { DEL::ToRelative(r); });
}

int32_t Replay_MakeHistoryAbsolute() {
  if (!DEL::CheckSaved()) {
    // A snapshot that names anything outside its own block is dropped whole.
    Replay_ResetHistory();
    return 0;
  }
  DEL::HISTORY& h = DEL::H();
  DEL::ForEachReference(h, [](auto& r) { DEL::ToAbsolute(r); });
  DEL::CountParts();
  DEL::unordered = h.newest && h.game_time < h.newest->game_time ? 1 : 0;
  for (const DIRECTOR_EVENT* n = h.oldest; n && n->newer; n = n->newer)
    if (n->newer->game_time < n->game_time) DEL::unordered = 1;
  return 1;
}

void Replay_RestoreHistoryBlock(const void* source, uint32_t length) {
  if (!source) return;
  std::memcpy(&DEL::H(), source, std::min<size_t>(length, sizeof(DEL::HISTORY)));
  DEL::CountParts();
}
