// The rules' memory between evaluations: the table of 238 global slots
// (flags, counters, small numbers and timers as floats, and the group
// slots), the group area beside it (the 23 group records and the
// per-player and per-team tables, as 32-bit words) and the slot
// operations with which game code and the natives read and change them.
// A slot number of 238 or more, from game code or a native's byte, changes
// nothing and reads 0. Every table is a plain global of the main thread.
#pragma once
#include <cstdint>

struct PLAYERDATA;
struct TEAMDATA;

constexpr int32_t SCRIPT_GLOBAL_SLOTS = 238;
// Slot kinds.
constexpr uint32_t SCRIPT_SLOT_FLAG = 0;
constexpr uint32_t SCRIPT_SLOT_COUNTER = 1;
constexpr uint32_t SCRIPT_SLOT_NUMBER = 2;
constexpr uint32_t SCRIPT_SLOT_SMALL = 3;
constexpr uint32_t SCRIPT_SLOT_TIMER = 4;
constexpr uint32_t SCRIPT_SLOT_SUBJECT_OBJECT = 5;
constexpr uint32_t SCRIPT_SLOT_SUBJECT_VALUE = 6;
constexpr uint32_t SCRIPT_SLOT_SUBJECT_ENTITY = 7;
constexpr uint32_t SCRIPT_SLOT_GROUP = 8;

// The value word is a float's bits for kinds 0-4, the low word of the
// object for kinds 5-7 (the object itself is kept beside the table, since
// a pointer is wider than the word) and, for a group, its record's handle
// (its first area word plus one; 0 once the group is reset).
struct SCRIPT_GLOBAL_SLOT {
  uint32_t kind;
  uint32_t value;
};

// The group area: the records of groups 188-192, 194 and 198-206, the
// per-player table, the per-team table, then the records of groups 207,
// 208, 211, 212, 215-217 and 219.
constexpr int32_t SCRIPT_PLAYER_RECORDS = 24;
constexpr int32_t SCRIPT_PLAYER_WORDS = 54;
constexpr int32_t SCRIPT_TEAM_RECORDS = 2;
constexpr int32_t SCRIPT_TEAM_WORDS = 69;
constexpr int32_t SCRIPT_GROUP_AREA_BEFORE_TABLES = 638;
constexpr int32_t SCRIPT_PLAYER_TABLE_WORD = SCRIPT_GROUP_AREA_BEFORE_TABLES;
constexpr int32_t SCRIPT_TEAM_TABLE_WORD = SCRIPT_PLAYER_TABLE_WORD + SCRIPT_PLAYER_RECORDS * SCRIPT_PLAYER_WORDS;
constexpr int32_t SCRIPT_GROUP_AREA_WORDS = SCRIPT_TEAM_TABLE_WORD + SCRIPT_TEAM_RECORDS * SCRIPT_TEAM_WORDS + 106;

// Words 0-46 flags (0 or 1), 47-49 and 53 signed integers, 50-52 floats
// (50 a timer).
struct SCRIPT_PLAYER_VARS {
  uint32_t words[SCRIPT_PLAYER_WORDS];
};
// Words 0-65 flags, 66-68 signed integers.
struct SCRIPT_TEAM_VARS {
  uint32_t words[SCRIPT_TEAM_WORDS];
};
constexpr int32_t SCRIPT_PLAYER_TIMER_WORD = 50;

// What the slots, natives and accessor families ask of the presentation:
// the subject resolvers (presentation subject ids), the roster forms of a
// match player and team, the flow states on the active chain and the date
// the presentation shows, and where a presentation object stands and
// faces. A null entry answers none (null, -1, not running, 0).
struct SCRIPT_SUBJECT_SERVICES {
  void* (*Overlay_GetSubjectObject)(int32_t subject_id) = nullptr;
  void* (*Overlay_GetSubjectValue)(int32_t subject_id) = nullptr;
  void* (*Overlay_GetSubjectEntity)(int32_t subject_id) = nullptr;
  int32_t (*Overlay_GetPlayerTeamIndex)(const PLAYERDATA* player) = nullptr;
  TEAMDATA* (*Overlay_GetRosterTeam)(const TEAMDATA* team) = nullptr;
  void* (*Overlay_GetSubjectCoach)(int32_t subject_id) = nullptr;
  // A flow state with the id lies on the active chain and is busy; its
  // elapsed seconds (0 when none is: ask the first).
  int32_t (*Overlay_IsFlowStateRunning)(int32_t id) = nullptr;
  float (*Overlay_GetFlowStateTime)(int32_t id) = nullptr;
  uint32_t (*Overlay_GetPresentationDate)() = nullptr;
  // A presentation object's heading (16-bit units in a word; a null object
  // leaves it), the facing of its root joint and the world position (w 1)
  // of a joint of its skeleton. Null: the heading is left, the facing and
  // position are zero.
  void (*Overlay_GetSubjectHeading)(const void* object, int32_t* angle) = nullptr;
  void (*Overlay_GetSubjectFacing)(const void* object, float out[4]) = nullptr;
  void (*Overlay_GetSubjectJointPosition)(const void* object, int32_t joint, float out[4]) = nullptr;
};
// The table is copied; null restores the empty one.
void Script_SetSubjectServices(const SCRIPT_SUBJECT_SERVICES* services);
const SCRIPT_SUBJECT_SERVICES& Script_GetSubjectServices();

// Every slot, kind and group word to its initial value (start-up and each
// match's presentation start).
void Script_InitGlobals();
// The slot's value word to 0 and, for a group slot, its record back to the
// initial image; the kind never changes.
void Script_ResetGlobalGroup(int32_t slot);
// 1 when the value word read as a float is not 0.0 (a NaN counts as set).
int32_t Script_IsGlobalSet(int32_t slot);
// The value word as a float truncated toward zero (-2147483648 outside the
// 32-bit range).
int32_t Script_GetGlobalInt(int32_t slot);
// The value word = the integer as the nearest float / the float, whatever
// the kind.
void Script_SetGlobalNumber(int32_t slot, int32_t number);
void Script_SetGlobalFloat(int32_t slot, float number);
// Adds 1.0 to a counter slot; nothing for any other kind.
void Script_IncrementGlobalCounter(int32_t slot);
// The match frame's pass: the seconds added to every timer slot, group 205
// word 4, every player record's word 50 and group 199 word 5.
void Script_AdvanceGlobalTimers(float seconds);

// Reads for the accessors, the natives and tests: the slot (null past the
// table), its value word as a float (0 past it), the object of a subject
// slot, and a word of the group area (null past it) with the object of a
// subject member.
const SCRIPT_GLOBAL_SLOT* Script_GetGlobalSlot(int32_t slot);
float Script_GetGlobalFloat(int32_t slot);
uint32_t* Script_GetGroupAreaWord(int32_t word);
const void** Script_GetGroupAreaObject(int32_t word);
// The first area word and the word count of a group slot's record; 0 for
// a slot that has none.
int32_t Script_GetGroupRecord(int32_t slot, int32_t* first_word);

SCRIPT_PLAYER_VARS* Script_GetPlayerVars(int32_t index);  // null outside 0..23
SCRIPT_TEAM_VARS* Script_GetTeamVars(int32_t index);      // null outside 0..1
// The record of a match player: 0-11 home (by his place in his team's
// list), 12-23 away; -1 for none or a place of 12 or more.
int32_t Script_GetPlayerVarSlot(const PLAYERDATA* player);
// 0 for the selected home team, 1 for every other team that the roster
// knows; -1 for none.
int32_t Script_GetTeamVarSlot(const TEAMDATA* team);
int32_t Script_GetSubjectPlayerVarSlot(int32_t subject_id);
int32_t Script_GetSubjectTeamVarSlot(int32_t subject_id);

// The slot natives (rows 76-83): the index's low byte and the value's low
// 16 bits count.
void Script_NativeResetGlobal(uint8_t slot);
void Script_NativeIncrementGlobal(uint8_t slot);
void Script_NativeDecrementGlobal(uint8_t slot);
void Script_NativeSetGlobal(uint8_t slot, uint16_t value);
void Script_NativeAddToGlobal(uint8_t slot, uint16_t value);
