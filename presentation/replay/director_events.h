// The director-event history: the memory of the current game. Every event
// posted is stamped with the game-time and elapsed-time clocks, kept as a
// node of a list ordered oldest to newest (1,024 nodes from a fixed pool;
// with none free the oldest is recycled), and its payload parts are copied
// into two ring arenas (64 KB for the long-lived part 0, 32 KB for the
// short-lived part 1). The last eight possessions are reachable through a
// window of the nodes that opened them. No heap allocation; main thread
// only.
//
// A payload part about a player begins with the player's row reference.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/memory/window.h"
#include "gameplay/gametype/core/director_event_ids.h"

constexpr int32_t REPLAY_HISTORY_NODES = 1024;
constexpr uint32_t REPLAY_ARENA0_SIZE = 65536;
constexpr uint32_t REPLAY_ARENA1_SIZE = 32768;
constexpr int32_t REPLAY_POSSESSION_WINDOW = 8;
// Pruning drops short-lived parts this many game seconds after their stamp.
constexpr float REPLAY_PRUNE_AGE = 40.0f;

// A reference the history keeps in 32 bits: the window offset of its
// target (0 for none). It reads and assigns as the pointer it names, so a
// walk over the list reads as one over native links; only memory inside
// the window can be named.
template <typename T>
struct REPLAY_HISTORY_REF : KZPTR32<T> {
  REPLAY_HISTORY_REF() = default;
  REPLAY_HISTORY_REF(T* p) : KZPTR32<T>(p) {}  // NOLINT: converts like a pointer
  operator T*() const { return this->get(); }  // NOLINT: reads like a pointer
  bool operator==(T* p) const { return this->get() == p; }
};

// A stored event, and the record a poster builds: the poster sets the id and
// its parts (Replay_SetEventPart copies a payload into the window); the
// history writes the two stamps.
struct DIRECTOR_EVENT {
  int32_t id;
  float game_time;
  float elapsed_time;
  int32_t reserved;  // set to 0 when the node is taken, never read
  REPLAY_HISTORY_REF<DIRECTOR_EVENT> newer;  // in a free node: the next free node
  REPLAY_HISTORY_REF<DIRECTOR_EVENT> older;
  REPLAY_HISTORY_REF<void> part[2];  // payload in arena 0 / arena 1; none when absent
};
static_assert(sizeof(DIRECTOR_EVENT) == 32, "a stored event node");
static_assert(offsetof(DIRECTOR_EVENT, newer) == 16 && offsetof(DIRECTOR_EVENT, older) == 20 &&
                  offsetof(DIRECTOR_EVENT, part) == 24,
              "node fields");

// Points the record's part at a copy of the payload inside the window (the
// part's size for the record's id, so set the id first): posters build
// their payloads on the stack, and the record names only window memory.
// A null payload or a part the id does not keep leaves the part none. The
// copy lasts until many later events are posted, long past the append.
void Replay_SetEventPart(DIRECTOR_EVENT* event, int32_t part, const void* payload);

// Bytes of part 0 and part 1 the history keeps, one row per history id
// (0..112); a 0 keeps nothing of that part. Payload records are checked
// against their rows where they are declared.
inline constexpr uint32_t REPLAY_EVENT_PART_SIZES[DIRECTOR_EVENT_HISTORY_EVENTS_MAX + 1][2] = {
    {0, 0}, {0, 0}, {0, 72}, {0, 8}, {0, 0}, {0, 0}, {0, 72}, {4, 4},  // 0..7
    {4, 20}, {0, 24}, {0, 24}, {4, 52}, {4, 20}, {0, 24}, {8, 0}, {0, 4},  // 8..15
    {0, 4}, {0, 0}, {8, 24}, {0, 28}, {0, 0}, {0, 8}, {0, 80}, {8, 0},  // 16..23
    {8, 0}, {8, 0}, {0, 4}, {0, 8}, {0, 16}, {0, 20}, {0, 4}, {0, 0},  // 24..31
    {0, 24}, {0, 8}, {8, 0}, {0, 12}, {0, 12}, {0, 8}, {0, 12}, {0, 16},  // 32..39
    {0, 16}, {0, 16}, {4, 16}, {0, 8}, {0, 0}, {0, 0}, {0, 0}, {0, 24},  // 40..47
    {0, 24}, {0, 4}, {0, 4}, {0, 20}, {0, 0}, {0, 0}, {0, 0}, {0, 0},  // 48..55
    {0, 8}, {0, 0}, {0, 0}, {0, 8}, {0, 4}, {0, 4}, {0, 4}, {0, 0},  // 56..63
    {0, 0}, {4, 0}, {0, 0}, {0, 0}, {0, 4}, {0, 4}, {0, 40}, {0, 12},  // 64..71
    {0, 0}, {0, 28}, {0, 28}, {0, 8}, {0, 8}, {0, 0}, {0, 0}, {0, 0},  // 72..79
    {0, 8}, {0, 4}, {0, 40}, {0, 20}, {0, 20}, {0, 28}, {0, 8}, {0, 16},  // 80..87
    {0, 0}, {0, 16}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0},  // 88..95
    {0, 0}, {0, 0}, {0, 28}, {0, 28}, {0, 4}, {80, 0}, {32, 0}, {8, 52},  // 96..103
    {0, 0}, {0, 0}, {0, 16}, {0, 16}, {0, 0}, {0, 4}, {0, 0}, {0, 0},  // 104..111
    {0, 0},  // 112..112
};

// The part sizes in bytes of an event id (0 for ids outside 0..112): a
// constant row per history id, read without a search on every append.
uint32_t Replay_GetEventPartSize(int32_t id, int32_t part);

// What the history needs of the rules to cap the game-time stamp at the
// current period's end. Null entries (the default) leave the stamp uncapped.
struct REPLAY_HISTORY_SERVICES {
  int32_t (*period)();
  float (*period_length)();
  float (*overtime_length)();
  int32_t (*play_type)();
  // Every stored node is handed to the rules (deferred: flag 0); null hands
  // nothing.
  int32_t (*raise_history_event)(const void* node, int32_t immediate);
  // Every stored node, after the rules, to the crowd's momentum; null
  // feeds nothing.
  void (*feed_crowd_momentum)(const DIRECTOR_EVENT* node);
  // Run by the clear: the posters' listeners are dropped with the history.
  void (*reset_listeners)();
};
void Replay_SetHistoryServices(const REPLAY_HISTORY_SERVICES* services);

// Eight hooks each appended event record goes to, in slot order up to the
// first empty slot, before the rules hear it; the clear empties them.
constexpr int32_t REPLAY_APPEND_HOOKS = 8;
typedef void (*REPLAY_APPEND_HOOK)(DIRECTOR_EVENT* event);
void Replay_SetAppendHook(int32_t slot, REPLAY_APPEND_HOOK hook);
const REPLAY_HISTORY_SERVICES& Replay_GetHistoryServices();

// Makes the history empty and closed (possession index -1): the first event
// appended opens possession 0 whatever its id. Called at game start.
void Replay_ResetHistory();
// Every field zero: no node, no free list, possession index 0, and the
// listeners dropped. Append only after a reset again.
void Replay_ClearHistory();
// Once per gameplay frame: the game-time stamp grows by dt while the game
// clock runs, never past the current period's end; the elapsed-time stamp
// always grows; then the history is pruned.
void Replay_AdvanceHistoryClocks(int32_t clock_running, float dt);
float Replay_GetEventClock();
void Replay_SetEventClock(float seconds);
float Replay_GetElapsedTime();
int32_t Replay_GetPossessionIndex();

// Stores the event (stamps written into it too), hands the record to the
// hooks and the node to the rules and the crowd, and then, for the first
// event or a possession-info event, opens the next possession; returns 1
// (0 and nothing stored after a clear). A part that finds no room in its arena is not
// stored and reads as none.
int32_t Replay_AppendDirectorEvent(DIRECTOR_EVENT* event);
// Releases part i of nodes stamped before ti, and frees nodes left without
// a live part stamped before t1 (a possession's opener stays while the
// window still needs it).
void Replay_PruneHistory(float t0, float t1);

DIRECTOR_EVENT* Replay_GetNewestEvent();
DIRECTOR_EVENT* Replay_GetOldestEvent();
DIRECTOR_EVENT* Replay_GetNewerEvent(const DIRECTOR_EVENT* node);
DIRECTOR_EVENT* Replay_GetOlderEvent(const DIRECTOR_EVENT* node);
int32_t Replay_GetEventId(const DIRECTOR_EVENT* node);

// The searches: at each node the id is compared with the wanted id first
// (a match is the result), then with the stop id (a match ends with none).
DIRECTOR_EVENT* Replay_FindEvent(int32_t id);
DIRECTOR_EVENT* Replay_FindEventInPossession(int32_t id);
int32_t Replay_HasEventInPossession(int32_t id);
// From the node's newer neighbour toward newer.
DIRECTOR_EVENT* Replay_FindEventAfter(const DIRECTOR_EVENT* node, int32_t id);
DIRECTOR_EVENT* Replay_FindEventAfterInPossession(const DIRECTOR_EVENT* node, int32_t id);
DIRECTOR_EVENT* Replay_FindEventAfterUntil(const DIRECTOR_EVENT* node, int32_t id, int32_t stop_id);
// From the node's older neighbour toward older.
DIRECTOR_EVENT* Replay_FindOlderEvent(const DIRECTOR_EVENT* node, int32_t id);
DIRECTOR_EVENT* Replay_FindOlderEventInPossession(const DIRECTOR_EVENT* node, int32_t id);
DIRECTOR_EVENT* Replay_FindOlderEventUntil(const DIRECTOR_EVENT* node, int32_t id, int32_t stop_id);

// Possession k (negative: the current one) within the last eight, else none.
DIRECTOR_EVENT* Replay_GetPossessionOpener(int32_t k);
int32_t Replay_GetPossessionOfEvent(const DIRECTOR_EVENT* node);
DIRECTOR_EVENT* Replay_FindLastEventOfPossession(int32_t id, int32_t k);
DIRECTOR_EVENT* Replay_FindFirstEventOfPossession(int32_t id, int32_t k);
DIRECTOR_EVENT* Replay_FindFirstEventInPossession(int32_t id);
// The newest event of the id in possession k: from the newest event for the
// current possession, else from the node just older than possession k + 1's
// opener (none when that opener has left the window); the walk goes older
// and ends at a possession opener of another id.
DIRECTOR_EVENT* Replay_GetPossessionStart(int32_t id, int32_t k);

// A search cursor over the history: Replay_FindEventOut puts the newest
// event of an id in it, Replay_FindNextEventOut moves it to the next older
// one of that id (none past the oldest, at a node of id 0, or from an
// empty cursor); each returns the event it holds.
struct REPLAY_EVENT_CURSOR {
  DIRECTOR_EVENT* event;
};
DIRECTOR_EVENT* Replay_FindEventOut(REPLAY_EVENT_CURSOR* cursor, int32_t id);
DIRECTOR_EVENT* Replay_FindNextEventOut(REPLAY_EVENT_CURSOR* cursor, int32_t id);
// The same walks with a stop id: 1 and the event in the cursor, or 0 and
// an empty cursor when an event of the stop id or the end comes first
// (an empty cursor finds nothing older).
int32_t Replay_FindEventUntilOut(REPLAY_EVENT_CURSOR* cursor, int32_t id, int32_t stop_id);
int32_t Replay_FindOlderEventUntilOut(REPLAY_EVENT_CURSOR* cursor, int32_t id, int32_t stop_id);
// 1 when the cursor holds an event.
int32_t Replay_IsEventSet(const REPLAY_EVENT_CURSOR* cursor);
// The history as one block of 131,160 bytes inside the address window, its
// references 32-bit window offsets, for the replay store's snapshot of a
// game: made relative (every node link and part, the arenas' base, read and
// write positions and the list heads become target - field + 1, in 32
// bits; the possession window stays),
// copied out, made absolute again; restored by copying back and making
// absolute. The absolute step checks every reference lands in the block
// (nodes on node boundaries, parts inside their arena, the lists chains
// without loops) first, and drops a snapshot that fails whole (an empty,
// closed history; 0).
void* Replay_GetHistoryBlock();
uint32_t Replay_GetHistoryBlockSize();
void Replay_MakeHistoryRelative();
int32_t Replay_MakeHistoryAbsolute();
void Replay_RestoreHistoryBlock(const void* source, uint32_t length);

// The cursor on the newest event, one step older, its event's id (0 for
// none), and the walk toward newer with a stop id.
void Replay_SetCursorNewest(REPLAY_EVENT_CURSOR* cursor);
void Replay_StepCursorOlder(REPLAY_EVENT_CURSOR* cursor);
int32_t Replay_GetCursorEventId(const REPLAY_EVENT_CURSOR* cursor);
int32_t Replay_FindNewerEventUntilOut(REPLAY_EVENT_CURSOR* cursor, int32_t id, int32_t stop_id);
