// The coached practice's sequence controller and its court situations: the
// entry actions of the sequence states 0..9, the two tables of 22 prepared
// situations (one record per side) and the default record, the placement of
// a record's players, the per-frame practice hook of play type 3 and the
// practice walk-up behaviour. A situation index outside 0..21 sets nothing
// up. The tables are practice data that names no clip: a half-court set, a
// pick-and-roll and an inbound ship at indices 0..2, every other index is
// empty (its records place nobody). Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/behavior/stack/behavior_stack.h"

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;
struct RULES_PLAY_ITEM;

constexpr int32_t RULES_SITUATIONS = 22;
constexpr int32_t RULES_SITUATION_ENTRIES = 5;
constexpr int32_t RULES_PRACTICE_WORK_WORDS = 22;  // the 88-byte work block

// Entry flags (word 1).
constexpr uint32_t RULES_SITUATION_BALL = 1u << 0;
constexpr uint32_t RULES_SITUATION_USER = 1u << 1;
constexpr uint32_t RULES_SITUATION_MATCHUP = 1u << 2;
constexpr uint32_t RULES_SITUATION_POST_UP = 1u << 3;
constexpr uint32_t RULES_SITUATION_COURT_SLOT = 1u << 4;

// Seven words; the spot list is a null-terminated list of points (x, y, z,
// w), z toward the offence's basket.
struct RULES_SITUATION_ENTRY {
  int32_t selector;  // low 16 bits: the player of the side
  uint32_t flags;
  int32_t role;    // 1..22
  float facing;    // degrees
  const float* const* spots;
  GAME_ACTOR* actor;  // the actor placed for the entry
  int32_t word6;
};
struct RULES_SITUATION_RECORD {
  int32_t words[4];
  int32_t ball;   // non-zero: this side has the ball
  int32_t count;  // 0..5
  RULES_SITUATION_ENTRY entries[RULES_SITUATION_ENTRIES];
  int32_t rest[3];
};

struct RULES_PRACTICE_SEQUENCE {
  int32_t lesson;
  int32_t row;
  RULES_PLAY_ITEM* item;  // the current play item
  int32_t item_index;
  int32_t state;  // 0..9
  float state_time;
  int32_t remembered_state;
  int32_t previous_state;
  int32_t replay;  // set: state 3 restarts the overlay's sequence once
  // Word 0 (-1 empty), answered flag, answer, answer time, 72-byte step.
  int32_t work[RULES_PRACTICE_WORK_WORDS];
  int32_t work_copy[RULES_PRACTICE_WORK_WORDS];
  int32_t placed[2];  // offence, defence
  int32_t drill_words[3];
  int32_t taken;
  int32_t hold;  // keeps a failed drill from restarting
};

// The global controller; its reset (state 0, work blocks empty, row 0, no
// item) at the rules state's reset is the caller's.
RULES_PRACTICE_SEQUENCE* Rules_GetPracticeSequence();
void Rules_ResetPracticeSequence();

// Tables A and B by index, null outside 0..21; the default record.
RULES_SITUATION_RECORD* Rules_GetSituationA(int32_t index);
RULES_SITUATION_RECORD* Rules_GetSituationB(int32_t index);
RULES_SITUATION_RECORD* Rules_GetDefaultSituation();
// The actor placed last for the record's entries is cleared with the
// record's own words when a table is restored (tests).
void Rules_RestoreSituationTables();

int32_t Rules_EnterPracticeSequenceState(RULES_PRACTICE_SEQUENCE* controller, int32_t state, int32_t previous);
void Rules_SetPracticeSequenceState(RULES_PRACTICE_SEQUENCE* controller, int32_t state);
void Rules_SetPracticeSequenceStateTwo();
void Rules_PracticeSequenceNotifyC(int32_t a, int32_t b);
void Rules_PracticeSequenceNotifyD(int32_t a, int32_t b);
void Rules_PracticeSequenceNotifyE(int32_t a, int32_t b);
// The item's situation index; its records applied when it is 0..21.
int32_t Rules_SetUpPracticeSituation(RULES_PRACTICE_SEQUENCE* controller, const RULES_PLAY_ITEM* item);
void Rules_SetUpDefaultSituation(RULES_PRACTICE_SEQUENCE* controller);
void Rules_ApplySituationRecords(RULES_PRACTICE_SEQUENCE* controller, RULES_SITUATION_RECORD* a,
                                 RULES_SITUATION_RECORD* b);
void Rules_PlaceSituationTeam(RULES_PRACTICE_SEQUENCE* controller, RULES_SITUATION_RECORD* record,
                              TEAM_GAME_RECORD* team);
void Rules_PlaceSituationPlayer(RULES_PRACTICE_SEQUENCE* controller, RULES_SITUATION_ENTRY* entry,
                                TEAM_GAME_RECORD* team);
// round(degrees x 65536 / 360), half away from zero, + 0x8000 toward -z,
// + 0x8000 for the turn (16-bit).
int32_t Rules_GetSituationFacing(float degrees, int32_t attack_direction);
// An entry of a null-terminated point list (the first, or a random one when
// first is clear), its z times the offence's attack direction; an empty
// list (0, 0, 0, 1) scaled the same way, a missing one (0, 0, 0, 1).
void Rules_PickEntryFromList(const float* const* list, float out[4], int32_t first);

// The parameters of a pushed practice behaviour: by default the largest
// float, 0, 0, the point (0, 0, 0, 1), -1, 0, 0, and the entry's mode.
struct RULES_PRACTICE_BEHAVIOR_PARAMS {
  float deadline;
  int32_t words[2];
  float point[4];
  int32_t actor;
  int32_t more[2];
  int32_t mode;
};
// The practice stand behaviour: the player stands, his stick released.
extern const BEHAVIOR_DESC Rules_PracticeStand;
constexpr uint32_t RULES_PRACTICE_ASSIST = 1u << 24;
// The placed players of the record: stacks reset, the stand behaviour under
// the pinned top, then the pushes of their role kinds.
void Rules_ResetSituationBehaviours(const RULES_SITUATION_RECORD* record);
// Every active player gets a reset stack and the stand behaviour; a skipped
// one not already waiting or idle gets the practice wait and member 7; the
// users' players without assists get assist bit 24 and released controls.
void Rules_ResetSequenceBehaviours();
// The play player of the play-list row's play (Rules_GetPlayPlayer) waits
// and the mentor (the second team's best player) idles at the play
// player's first spot of the play's situation.
void Rules_StartMentorDemonstration(int32_t row, int32_t index);

// The practice walk-up behaviour's record.
struct RULES_WALK_UP_RECORD {
  int32_t phase;  // 1 once arrived
  int32_t done;
  float countdown;  // seconds
};
constexpr float RULES_WALK_UP_Z = 489.585f;
constexpr float RULES_WALK_UP_HOLD = 8.0f;
constexpr int32_t RULES_WALK_UP_ACTION = 17;
// 1 done, 0 continue.
int32_t Rules_UpdatePracticeWalkUp(GAME_ACTOR* player, RULES_WALK_UP_RECORD* record);
// The walk-up's behaviour row (no exit, no flags; its parameters a
// RULES_WALK_UP_RECORD): done pops it.
extern const BEHAVIOR_DESC Rules_PracticeWalkUp;

// Per frame: in play type 3 the hook of the play type's option.
void Rules_RunPracticeHook(int32_t argument);
