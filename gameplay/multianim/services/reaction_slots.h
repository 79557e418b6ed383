// The actors' reaction slots: gameplay code posts a happening to the slot of
// the players that should react, where it waits until the slot's rule (the
// rules code, reaction_slot_rules.h) fires it or the poster withdraws it.
// Happenings come from a pool of 30 records and sit in slots through nodes
// of a pool of 100; records in use occupy list positions 1..n and a released
// one is swapped with the last in use, nodes the same. A record lives while
// some node holds it; the rules' per-frame follow-up releases the ones that
// reached nobody. Every actor of the four kind lists (players first) gets a
// table at game start. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

constexpr int32_t REACTION_SLOTS = 25;
constexpr int32_t REACTION_RECORD_POOL = 30;
constexpr int32_t REACTION_NODE_POOL = 100;
constexpr int32_t REACTION_TABLE_POOL = 107;
// While set, a computer-controlled or assisted actor's due reactions wait.
constexpr uint32_t REACTION_TABLE_PAUSE = 1u << 0;

// 96 bytes; the payload is the poster's.
struct HAPPENING_RECORD {
  int32_t index;      // list position, 1..
  int32_t ref_count;  // nodes holding it
  int32_t slot;       // the slot it was last posted to
  int32_t payload[21];
};
static_assert(sizeof(HAPPENING_RECORD) == 96, "a happening record is 96 bytes");

struct REACTION_NODE {
  int32_t index;    // list position, 1..
  float due_time;   // +infinity when posted
  REACTION_NODE* next;
  HAPPENING_RECORD* record;
  int32_t started;
  int32_t timed;
};

struct REACTION_SLOT_TABLE {
  uint32_t flags;
  REACTION_NODE* heads[REACTION_SLOTS];
};

// Game start: pools, lists and tables zeroed and every actor given a table.
void MultiAnim_InitReactionSlots();
// The actor's table; null for an actor without one.
REACTION_SLOT_TABLE* MultiAnim_GetReactionTable(const GAME_ACTOR* actor);

// A free record (payload zeroed, reference count 0), null when all 30 are in use.
HAPPENING_RECORD* MultiAnim_TakeReactionRecord();
// Releases the record when its count is 0 or less and records are in use.
void MultiAnim_ReleaseReactionRecordIfUnused(HAPPENING_RECORD* record);
int32_t MultiAnim_GetReactionRecordsInUse();
int32_t MultiAnim_GetReactionNodesInUse();
// The record at list position 1..n, null outside.
HAPPENING_RECORD* MultiAnim_GetReactionRecordAt(int32_t position);

// The slot, or -1 when nothing was posted (slot occupied, 100 nodes in use,
// no table or a slot outside 0..24).
int32_t MultiAnim_PostToActor(GAME_ACTOR* actor, int32_t slot, HAPPENING_RECORD* record);
// Every player of the team (null: every player actor).
void MultiAnim_PostToTeam(TEAM_GAME_RECORD* team, int32_t slot, HAPPENING_RECORD* record);
// Removes the first node of the record from the slot.
void MultiAnim_WithdrawFromSlot(REACTION_SLOT_TABLE* table, int32_t slot, const HAPPENING_RECORD* record);
// Removes every node of the actor's slot; the first argument is unused.
void MultiAnim_ClearActorSlot(void* any, int32_t slot, GAME_ACTOR* actor);
void MultiAnim_WithdrawSlotEverywhere(int32_t slot);
void MultiAnim_ClearReactionTable(REACTION_SLOT_TABLE* table);
// Unlinks one node from the slot, drops its record's reference and
// releases both as they empty.
void MultiAnim_RemoveReactionNode(REACTION_SLOT_TABLE* table, int32_t slot, REACTION_NODE* node);

// Once a frame: every player's slots stepped by the rules (unless a drill
// switches the pass off), then the rules' follow-up.
void MultiAnim_StepAllReactionSlots();
