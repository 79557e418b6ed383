// Small queries and record operations that the gameplay modules share:
// how hard a player works, whether a holder brings the ball up unpressed,
// the player type by ratings, the position key and size order of a
// line-up, the court-side test of venue spots, formation slots, a unit draw
// of the engine's generator, and copies, resets and tests of small records
// of the control, rules, animation and ball code. The records belong to
// their own modules; only the words named here are touched.
//
// Every query takes null as "nothing there" and answers 0 (or the type 6,
// the exertion level 2, a null address); nothing here allocates. Main
// thread only.
#pragma once
#include <cstdint>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/anim_ref_types.h"

struct GAME_ACTOR;
struct PLAYERDATA;
struct TeamCoachRecord;
struct RULES_CONTACT_RECORD;

// ------------------------------------------------- player queries

// 0 (hardest) .. 4: sprinting 0; else by the primary clip's word C; 2 for a
// null actor. The guarding-state test that comes first never holds: the state
// machine has no guarding locomotion state.
int32_t Player_GetExertionLevel(const GAME_ACTOR* actor);
// 1 while the actor holds the ball at most 304.8 past centre court towards
// the basket he attacks and no on-court opponent is behind him.
int32_t Player_IsBringingBallUp(const GAME_ACTOR* actor);

// The player-type table: rows of {result, entries}, read in order; the
// first row whose conditions hold gives the type.
enum PLAYER_TYPE_GETTER : int32_t {
  PLAYER_TYPE_GET_COMPOSITE = -1,  // RosterRecord_GetCompositeRating
  // any other value: that RATING_INDEX with the shoe bonus
};
enum PLAYER_TYPE_ENTRY_KIND : int32_t {
  PLAYER_TYPE_END = 0,
  PLAYER_TYPE_AT_LEAST = 1,  // value >= threshold
  PLAYER_TYPE_AT_MOST = 2,   // value <= threshold
  PLAYER_TYPE_OR = 3,        // ends one alternative
};
struct PLAYER_TYPE_ENTRY {
  int32_t kind;  // PLAYER_TYPE_ENTRY_KIND
  int32_t getter;
  int32_t threshold;
};
constexpr int32_t PLAYER_TYPE_ROWS = 7;
constexpr int32_t PLAYER_TYPE_ROW_ENTRIES = 8;
constexpr int32_t PLAYER_TYPE_DEFAULT = 6;
struct PLAYER_TYPE_ROW {
  int32_t result;
  PLAYER_TYPE_ENTRY entries[PLAYER_TYPE_ROW_ENTRIES];  // closed by PLAYER_TYPE_END
};
const PLAYER_TYPE_ROW* Player_GetPlayerTypeTable();
// The result of one row against the player: 1 when it matches.
int32_t Player_PlayerTypeRowMatches(const PLAYER_TYPE_ROW* row, const PLAYERDATA* player);
// 0..6; 6 when no earlier row holds (and for a null row).
int32_t Player_ClassifyPlayerType(const PLAYERDATA* player);

// 10 x primary + secondary, a secondary of 5 (none) counting as the
// primary; 0 for a null row.
float Player_GetPositionKey(const PLAYERDATA* player);
// -1, 0 or 1: by height ascending, at equal height by the size key
// 2 x class(primary) + class(secondary), where no secondary (5) counts
// 2 x class(primary). Position codes above 5 count as 5.
int32_t Player_ComparePlayersBySize(const PLAYERDATA* a, const PLAYERDATA* b);
// The size class of a position code (codes outside 0..5 count as 5).
int32_t Player_GetPositionSizeClass(int32_t position);

// spot: x, y, z, w. 0 for null. The home flag is inverted for a venue
// with bit 29 of its flag word; then 1 when |x| > 762, z <= 0 for a set
// flag or z >= 0 for a clear one, and w is 1.0.
int32_t Player_IsVenueSpotOnSide(int32_t home_flag, const float* spot);
int32_t Player_AcceptAnySpot(const float* spot);

// A formation table: the mirror map of the five slot columns, then rows
// 0..4 of one entry per column. Rows 5..7 are rows 2..4 of the other side.
constexpr int32_t PLAYER_FORMATION_COLUMNS = 5;
constexpr int32_t PLAYER_FORMATION_ROWS = 5;
constexpr int32_t PLAYER_FORMATION_LAST_ROW = 7;
struct PLAYER_FORMATION_ENTRY {
  int32_t zone;  // a court zone 0..71; 72 and above are no zones and never mirror
  uint32_t flags;
};
struct PLAYER_FORMATION_TABLE {
  int32_t mirror_column[PLAYER_FORMATION_COLUMNS];  // {1, 0, 3, 2, 4}
  PLAYER_FORMATION_ENTRY rows[PLAYER_FORMATION_ROWS][PLAYER_FORMATION_COLUMNS];
};
static_assert(sizeof(PLAYER_FORMATION_TABLE) == 4 * (5 + 2 * 25), "header and 25 entries");
// Writes the entry: 1, or 0 with out untouched for a null table or output,
// a row outside 0..7 or a column outside 0..4 (also a mirror map that
// leads outside 0..4).
int32_t Player_GetFormationZone(const PLAYER_FORMATION_TABLE* table, int32_t row, int32_t column, int32_t mirror,
                                PLAYER_FORMATION_ENTRY* out);

// A float in [0, 1) from the engine's generator, the instance the audio
// code shares: these draws never move the game generator's sequence.
float Player_RandomUnit();
// 1 when the exponent bits are all set and the mantissa is not zero.
int32_t Player_IsNaNFloat(float x);
// 1 when every bit of bits is set in mask.
int32_t Player_MaskContains(uint64_t mask, uint64_t bits);

// ------------------------------------------------- animation rows

// A row of two animation references; with flag 0x40 or 0x80 (rows) or the
// bits the pair choice names, a reference is a multi-actor animation.
struct PLAYER_ANIM_ROW {
  ANIM_REF animations[2];
  uint32_t flags;
};
// The two alternative references of an owner's animation record.
struct PLAYER_OWNER_ANIMS {
  ANIM_REF special[2];
};
struct PLAYER_ROW_OWNER {
  const PLAYER_ANIM_ROW* row;  // the current row
  int32_t second;              // the second-animation flag
  const PLAYER_OWNER_ANIMS* anims;
};
struct PLAYER_ANIM_REQUEST {
  uint32_t kind;
  uint32_t code;
  ANIM_REF animation;
};
constexpr uint32_t PLAYER_REQUEST_SPECIAL_KIND = 4;
constexpr uint32_t PLAYER_REQUEST_SPECIAL_CODE = 0x80000000u;

// The owner's chosen reference, or the first actor's clip of a multi-actor
// one; null for a null owner, row or reference.
ANIM_CLIP* Player_SelectRowClip(const PLAYER_ROW_OWNER* owner);
// Flag bit 0: actor 0 of the chosen multi-actor animation; else bit 6:
// actor 1; else the chosen reference itself.
ANIM_CLIP* Player_SelectPairClip(const PLAYER_ANIM_ROW* row, int32_t second);
int32_t Player_IsRowFlag5Clear(const PLAYER_ROW_OWNER* owner);
// Kind 4 with code 0x80000000: the owner's special clip (the second when
// the first is null); else k = bits 8-9 of the code: the request's
// reference for 0, actor k - 1 of that multi-actor animation for 1..3.
ANIM_CLIP* Player_GetRequestClip(const PLAYER_ROW_OWNER* owner, const PLAYER_ANIM_REQUEST* request);
int32_t Player_IsRequestBit30(const PLAYER_ANIM_REQUEST* request);
// Code bits 12-23, or the kind word under 0x3D0000 (code bit 30 set) or
// 0x70000100 (clear).
int32_t Player_RequestHasFlags(const PLAYER_ANIM_REQUEST* request);
// 1 when the clip carries the ball in a named channel (0x7432485b or
// 0x7f115583); 0 for a null clip.
int32_t Player_ClipHasMarkedChannel(const ANIM_CLIP* clip);
// Starts the clip with blend time 0 (the player picks its own blend-in),
// the turn applied and user word 1; nothing for a null actor or clip.
void Player_PlayClipAt(GAME_ACTOR* actor, const ANIM_CLIP* clip, float start_time, float rate, int32_t turn);

// ------------------------------------------------- record operations

// The six control words from stick magnitude to force switch.
struct PLAYER_CONTROL_INPUT {
  float stick_magnitude;
  int32_t stick_angle;
  uint32_t buttons;
  int32_t requested_move;
  int32_t move_arg;
  int32_t force_switch;
};
void Player_SaveControlInput(const ACTOR_CONTROLLER* controller, PLAYER_CONTROL_INPUT* out);
void Player_RestoreControlInput(ACTOR_CONTROLLER* controller, const PLAYER_CONTROL_INPUT* input);
// Players (kind 1) only: assist flags |= bits, buttons and stick
// magnitude cleared.
void Player_SetAssistAndClearInput(GAME_ACTOR* actor, uint32_t bits);
// Bit 0 / any of bits 0-1 of the team's control record's first word.
int32_t Player_IsUserTeamControl(const TeamCoachRecord* control);
int32_t Player_TeamControlHasBits01(const TeamCoachRecord* control);

void Player_CopyContactRecord(RULES_CONTACT_RECORD* out);
void Player_SavePreviousRulesRecord();
int32_t Player_IsPossessionTimerNegative();
// Shifts the rules' situation code and its change times; returns the old
// code. The times shift even when the code does not change.
int32_t Player_SetRulesStateCode(int32_t code);

// The timed block of a physics record.
struct PLAYER_TIMED_BLOCK {
  float value;
  float start_time;
  int32_t active;
  int32_t counter;
  int32_t kept;  // left as it is by the start
  float factor;
};
void Player_StartPhysicsTimer(PLAYER_TIMED_BLOCK* block, float value);
// 1 when the time is above 0 and below the current game time.
int32_t Player_IsTimePassed(const float* time);
struct PLAYER_INDEXED_FLOATS {
  int32_t index;  // -1 picks the second float
  float first;
  float second;
};
float Player_PickIndexedFloat(const PLAYER_INDEXED_FLOATS* record);

// A multi-actor list: up to six 32-byte entries, then their count.
constexpr int32_t PLAYER_MULTI_LIST_ENTRIES = 6;
struct PLAYER_MULTI_LIST {
  uint32_t entries[PLAYER_MULTI_LIST_ENTRIES][8];
  int32_t count;
};
static_assert(sizeof(PLAYER_MULTI_LIST) == 6 * 32 + 4, "six entries and the count");
// Word 1, 2 or 3 of each counted entry (a count outside 0..6 is cut to it).
void Player_SetEntryWord1(PLAYER_MULTI_LIST* list, uint32_t value);
void Player_SetEntryWord2(PLAYER_MULTI_LIST* list, uint32_t value);
void Player_SetEntryWord3(PLAYER_MULTI_LIST* list, uint32_t value);

// The choosers' motion records; their other words are their owners'.
struct PLAYER_MOTION_RECORD_A {
  uint32_t words[25];
};
struct PLAYER_MOTION_RECORD_B {
  uint32_t words[26];
};
static_assert(sizeof(PLAYER_MOTION_RECORD_A) == 100 && sizeof(PLAYER_MOTION_RECORD_B) == 104, "motion records");
// All words 0, words 10 and 11 -1.0, word 14 1.0; word 19 kept.
void Player_ResetMotionRecordA(PLAYER_MOTION_RECORD_A* record);
// All words 0, word 21 1.0; word 22 kept.
void Player_ResetMotionRecordB(PLAYER_MOTION_RECORD_B* record);
struct PLAYER_TWO_ENTRIES {
  uint32_t entries[2][8];
};
void Player_ClearTwoEntries(PLAYER_TWO_ENTRIES* record);

// The ball code's block of three arrays of 80 entries of 60 bytes, 4804
// bytes apart from byte 640: the entry of the index clamped to 0..79.
constexpr int32_t PLAYER_BLOCK_ENTRY_SIZE = 60;
constexpr int32_t PLAYER_BLOCK_LAST_ENTRY = 79;
uint8_t* Player_GetBlockEntryAddress(uint8_t* base, int32_t section, int32_t index);
