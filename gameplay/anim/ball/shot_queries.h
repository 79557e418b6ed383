// What the ball, rules, team-AI and presentation code ask of a shooter:
// the release values the shot states keep in their parameter block, the
// release quality against a contesting defender, the aim offset and the
// chances that ratings give.
//
// The shot states are categories 0x0a, 0x16, 0x17, 0x26 and 0x27; outside
// them every query answers its neutral value. Answers owned by the rules
// (the rating mapping and a defender's contest value) and the shooting-aid
// release bonus come through a services table; a null entry answers as a
// world without them (mapping unchanged, contest 0, bonus 0). Main thread
// only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "gameplay/anim/state/anim_state.h"

struct GAME_ACTOR;

// The shot states' view of the parameter block, by 32-bit word; the move
// states' words (anim_state.h) come first.
struct ANIM_SHOT_WORDS {
  ANIM_MOVE_WORDS move;      // words 0..7
  int32_t words_8_11[4];
  GAME_ACTOR* defender;      // word 12: the contesting defender
  int32_t word_14;
  int32_t contest_flags[2];  // words 15, 16
  int32_t words_17_22[6];
  int32_t phase;             // word 23: 4 and 5 release
  int32_t words_24_31[8];
  uint32_t shot_flags;       // word 32: the row's option word; bits 1 and 2 read here
  int32_t words_33_34[2];
  int32_t count;             // word 35: lowers the quality
  int32_t words_36_37[2];
  float second_factor;       // word 38
  float quality;             // word 39: 1 perfect
  int32_t words_40_43[4];
  float rated_chance;        // word 44
  int32_t words_45_51[7];
  int32_t event95_mark;      // word 52
  int32_t word_53;
  int32_t words_54_55[2];
  int32_t value;             // word 56: returned to the ball code
  int32_t words_57_58[2];
  int32_t landing_mark;      // word 59
  int32_t further_value;     // word 60
  int32_t words_61_62[2];
  int32_t mark;              // word 63
};
static_assert(offsetof(ANIM_SHOT_WORDS, defender) == 12 * 4 && offsetof(ANIM_SHOT_WORDS, phase) == 23 * 4 &&
                  offsetof(ANIM_SHOT_WORDS, shot_flags) == 32 * 4 && offsetof(ANIM_SHOT_WORDS, count) == 35 * 4 &&
                  offsetof(ANIM_SHOT_WORDS, quality) == 39 * 4 && offsetof(ANIM_SHOT_WORDS, rated_chance) == 44 * 4 &&
                  offsetof(ANIM_SHOT_WORDS, event95_mark) == 52 * 4 && offsetof(ANIM_SHOT_WORDS, value) == 56 * 4 &&
                  offsetof(ANIM_SHOT_WORDS, landing_mark) == 59 * 4 && offsetof(ANIM_SHOT_WORDS, mark) == 63 * 4,
              "shot words at their word numbers");
inline ANIM_SHOT_WORDS* Anim_ShotWords(ANIM_STATE* state) { return Anim_StateParams<ANIM_SHOT_WORDS>(state); }

struct ANIM_SHOT_QUERY_SERVICES {
  // The rules' mapping of a rating sum; null: unchanged.
  float (*Rules_MapRating)(float rating);
  // A defender's contest value 0..1; null: 0.
  float (*Rules_GetContestValue)(const GAME_ACTOR* defender);
  // The release bonus of the current shooting-aid level; null: 0.
  float (*Player_GetReleaseBonus)();
};
void Anim_SetShotQueryServices(const ANIM_SHOT_QUERY_SERVICES* services);  // null: all entries null
const ANIM_SHOT_QUERY_SERVICES& Anim_GetShotQueryServices();

// 1 for the five shot-state categories.
int32_t Anim_IsInShotState(const GAME_ACTOR* actor);
// In a shot state: seconds from the current clip time to the clip's event
// 40; a clip with event 41 in its place answers minus the time to that
// event (its release has come with it); one with neither the greatest
// float. 0 outside the shot states.
float Anim_GetTimeToEvent40(const GAME_ACTOR* actor);

int32_t Anim_GetShotValue(const GAME_ACTOR* actor);
// 1 when the move the actor's shot started is of kind 4 or 5; 0 without
// an animation state.
int32_t Anim_IsShotKind4Or5(const GAME_ACTOR* actor);
int32_t Anim_IsShotReleasing(const GAME_ACTOR* actor);
int32_t Anim_GetShotMark(const GAME_ACTOR* actor);
int32_t Anim_ClearShotMark(GAME_ACTOR* actor, int32_t, int32_t);  // always 1
int32_t Anim_HasShotDefender(const GAME_ACTOR* actor);
// 0..1; 1 outside a shot state and for a perfect release. A shooter at
// time 0 in his state counts the defender's time ratio as 0.
float Anim_GetReleaseQuality(const GAME_ACTOR* actor);
float Anim_GetCountQuality(const GAME_ACTOR* actor);
int32_t Anim_IsFarFromBasket(const float position[4], const GAME_ACTOR* actor);
void Anim_MarkShotReaction(GAME_ACTOR* actor);
float Anim_GetAimOffset(const GAME_ACTOR* actor);
void Anim_ResetAimIfFar(GAME_ACTOR* actor, float distance);
float Anim_GetRatedChance(const GAME_ACTOR* actor, const GAME_ACTOR* other, float weight);
int32_t Anim_GetShotFlag(const GAME_ACTOR* actor);
float Anim_GetRatingShare(const GAME_ACTOR* actor, int32_t rating, const GAME_ACTOR* holder);
// One draw of the game generator.
int32_t Anim_RandomInRange(const GAME_ACTOR* actor, int32_t n, int32_t low, int32_t high);

// A lane-box test record and the per-game box settings.
struct ANIM_LANE_BOX_RECORD {
  int32_t test_on;
  float offset[2];  // planar x, z
};
void Anim_SetLaneBox(int32_t on, float length, float width);
int32_t Anim_IsWithinLaneBox(const ANIM_LANE_BOX_RECORD* record, int32_t angle);
