// The gameplay snapshot: the live gameplay state as one byte stream that
// the shell's save and restore code copies out of and into the held
// snapshot, a process-wide buffer of 0xcc00 bytes.
//
// Layout, in order: the tag "esV1" (0x31567365); the player pool's and
// the bench pool's player references (actors/core/actor_operations.h); the 40
// per-game states (players/stoppage/state_upkeep.h); the coach records'
// substitution fields (behavior/modules/module_routines.h); the rules' state
// (rules/state/rules_snapshot.h); the ball's (ball/core/ball_snapshot.h);
// the 136-byte per-match team settings record, copied whole. Every field
// is little-endian; references travel as game slots, actor ids and team
// indexes, never as addresses.
//
// Reading is for untrusted bytes: a stream shorter than the measured size
// or than its capacity allows, a tag other than "esV1", or any section
// that would refuse its bytes (a slot or index naming nothing, a count
// past its array) fails with 0, and nothing live changes: the bytes are
// copied into a scratch buffer and checked whole there before any section
// reads them.
//
// The keeper refreshes the held snapshot every frame while the match is
// playing and freezes it at the first stoppage; the frozen word lives
// here and the game start clears it. Main thread only.
#pragma once
#include <cstdint>

constexpr uint32_t GAMEPLAY_SNAPSHOT_CAPACITY = 0xCC00;  // 52224
constexpr uint32_t GAMEPLAY_SNAPSHOT_TAG = 0x31567365u;   // "esV1"
constexpr int32_t GAMEPLAY_SNAPSHOT_WRITE = 0;
constexpr int32_t GAMEPLAY_SNAPSHOT_READ = 1;
constexpr int32_t GAMEPLAY_SNAPSHOT_MEASURE = 2;
// The match state in which the keeper keeps the snapshot: the playing
// state (5). The shell's state 2 is leaving with the set-up kept; keeping
// the snapshot there would never refresh it during play nor freeze it at
// a stoppage, which is the keeper's whole purpose.
constexpr int32_t GAMEPLAY_SNAPSHOT_MATCH_STATE = 5;

struct GAMEPLAY_SNAPSHOT {
  uint8_t* begin;
  uint8_t* cursor;
  int32_t mode;       // GAMEPLAY_SNAPSHOT_WRITE, _READ or _MEASURE
  uint32_t capacity;  // bytes from begin
};

// The per-match team settings record the tail carries.
struct GAMEPLAY_SNAPSHOT_SETTINGS {
  uint8_t bytes[136];
};
static_assert(sizeof(GAMEPLAY_SNAPSHOT_SETTINGS) == 136, "the snapshot's settings tail");

// What the snapshot asks of the shell and the game types. Without an
// entry: no match is playing (state 0), there is no settings record (the
// tail writes zeros and a read stores it nowhere) and the game type has
// no pre-snapshot work.
struct COURTEVAL_SNAPSHOT_SERVICES {
  int32_t (*Main_GetMatchState)();
  GAMEPLAY_SNAPSHOT_SETTINGS* (*GameMode_MatchTeamSettings)();
  void (*GameType_PrepareSnapshot)();
};
// The table is copied; null restores the empty world.
void CourtEval_SetSnapshotServices(const COURTEVAL_SNAPSHOT_SERVICES* services);
const COURTEVAL_SNAPSHOT_SERVICES& CourtEval_GetSnapshotServices();

// Runs the sections in the stream's mode. Write and measure advance the
// cursor by the snapshot's size; so does a read that passes. 0 for a null
// or malformed stream, a size past the capacity left, a write of a
// reference the match cannot name, a read that fails its checks (cursor
// and live state unchanged) and any other mode.
int32_t CourtEval_SerializeGameplay(GAMEPLAY_SNAPSHOT* stream);
// The measured size of the snapshot (what mode 2 advances).
uint32_t CourtEval_GetSnapshotSize();

// Copies the measured size from the held buffer; 0 when the destination
// is null or smaller.
int32_t CourtEval_SaveSnapshotTo(void* destination, uint32_t size);
// Copies the measured size into the held buffer once the bytes pass a
// read's checks; 0 (held buffer unchanged) otherwise.
int32_t CourtEval_LoadSnapshotFrom(const void* source, uint32_t size);
// Zero-fills the measured size of the held buffer.
void CourtEval_ClearSnapshot();
// Once per frame (the gameplay frame's last every-frame step): while the
// match plays (GAMEPLAY_SNAPSHOT_MATCH_STATE) the held
// snapshot is written every frame until play stands for a restart
// (Rules_IsRestartState without its flag), then written
// once more (after the game type's pre-snapshot work) and frozen; in any
// other state a frozen snapshot is cleared (the word stays set).
void CourtEval_KeepSnapshot();

const uint8_t* CourtEval_GetHeldSnapshot();
int32_t CourtEval_IsSnapshotFrozen();
uint32_t CourtEval_GetSnapshotTagCell();
// The game start's clear of the frozen word.
void CourtEval_ResetSnapshotKeeper();
