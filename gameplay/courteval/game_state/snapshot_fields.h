// The field walk the snapshot sections of the rules and the ball share: a
// record's fields named by a constant table, each carried as one or more
// 32-bit little-endian words through the team AI's codecs (team_ai_save.h):
// words and floats by their bits, an actor as its id (-1 none), a team
// game record as 0 home, 1 away (-1 none; a read or check refuses any
// other value, and a side field, which never is none, -1 too), a match
// player as its game slot -1..23, a count as a word that must lie in
// 0..its limit, a timer node's flag word as its word (a read refuses a bit
// the tree has no use for, and an in-the-tree bit other than the node's
// own: only the tree links a node).
//
// Mode 0 writes the live record, 2 only advances, 3 (TEAMAI_STREAM_CHECK)
// decodes and checks without storing, 1 reads: the fields are decoded into
// a copy first and stored into the live record only when all of them pass,
// so a refused section changes nothing. A refusal also leaves the cursor.
// Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

struct TEAMAI_STREAM;

enum SNAPSHOT_FIELD_KIND : int32_t {
  SNAPSHOT_WORD = 0,    // int32_t, uint32_t or float
  SNAPSHOT_ACTOR = 1,   // GAME_ACTOR*
  SNAPSHOT_TEAM = 2,    // TEAM_GAME_RECORD*
  SNAPSHOT_PLAYER = 3,  // PLAYERDATA*
  SNAPSHOT_COUNT = 4,   // int32_t in 0..limit
  SNAPSHOT_SIDE = 5,    // TEAM_GAME_RECORD* that is never null: 0 or 1
  SNAPSHOT_TIMER_FLAGS = 6,  // GameTimer::timerFlags
};

struct SNAPSHOT_FIELD {
  int32_t kind;
  uint32_t offset;  // within the record
  int32_t count;    // consecutive elements (an array's length)
  int32_t limit;    // SNAPSHOT_COUNT only
};

// The largest record a table walks.
constexpr uint32_t SNAPSHOT_MAX_RECORD = 4096;

// The bytes a table takes in a stream.
uint32_t Snapshot_GetFieldsSize(const SNAPSHOT_FIELD* fields, int32_t n);
// Walks the table over the record (record_size bytes, at most SNAPSHOT_MAX_RECORD). 0
// for a null argument, fewer bytes left than the table takes, a write of
// a reference the match cannot name, or a read or check of a value out of
// range; 1 otherwise.
int32_t Snapshot_SerializeFields(TEAMAI_STREAM* stream, void* record, uint32_t record_size,
                                 const SNAPSHOT_FIELD* fields, int32_t n);

