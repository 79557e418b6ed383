// The rules' share of a running tutorial drill: the drill manager's step
// with its condition test, the scoring of a pass in the passing drill and
// its catch, and the two callbacks of the overlay step machine (the step
// answer and the hint). Times are game time. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/gametype/tutorial_drills.h"

struct GAME_ACTOR;
struct RULES_PRACTICE_SEQUENCE;

// Condition mask bits.
constexpr uint32_t RULES_DRILL_OFFENCE = 0x1;
constexpr uint32_t RULES_DRILL_DEFENCE = 0x2;
constexpr uint32_t RULES_DRILL_FREE_STATE = 0x4;
constexpr uint32_t RULES_DRILL_NO_BALL = 0x8;
constexpr uint32_t RULES_DRILL_FLAG20 = 0x10;
constexpr uint32_t RULES_DRILL_FLAG40 = 0x20;
constexpr uint32_t RULES_DRILL_NOT20_NOT40 = 0x40;
constexpr uint32_t RULES_DRILL_20_OR_NOT40 = 0x80;
constexpr uint32_t RULES_DRILL_NOT_CATEGORY2 = 0x100;
constexpr uint32_t RULES_DRILL_NOT_POST = 0x200;
constexpr uint32_t RULES_DRILL_POST_RECEIVE_SHOT = 0x400;
constexpr uint32_t RULES_DRILL_PAIRED = 0x800;
constexpr uint32_t RULES_DRILL_NOT_MOVE = 0x1000;
constexpr uint32_t RULES_DRILL_FAIL_FLAGGED = 0x2000;
constexpr uint32_t RULES_DRILL_AIRBORNE = 0x4000;
constexpr uint32_t RULES_DRILL_CUE_TIMEOUT = 0x8000;
constexpr uint32_t RULES_DRILL_BALL_IN_AIR = 0x10000;
constexpr uint32_t RULES_DRILL_KEEP_CUES = 0x20000;

constexpr int32_t RULES_DRILL_NO_CUES = 0;
constexpr int32_t RULES_DRILL_HOLDS = 2;
constexpr int32_t RULES_DRILL_FAILS = 3;
constexpr float RULES_DRILL_CUE_LIFE = 2.0f;
constexpr float RULES_DRILL_RESTART_DELAY = 3.0f;

// The passing drill's three scored items.
extern const GAMETYPE_DRILL_SCORED_ITEM Rules_DrillPassAngleItem;      // +100
extern const GAMETYPE_DRILL_SCORED_ITEM Rules_DrillClearReceiverItem;  // +200
extern const GAMETYPE_DRILL_SCORED_ITEM Rules_DrillIntoDefenderItem;   // -200

void Rules_StepDrillManager(TUTORIAL_MODE_BASE_DRILL_MANAGER* drill);
int32_t Rules_CheckDrillConditions(GAMETYPE_DRILL_CUE_RECORD* cues, GAME_ACTOR* trainee, uint32_t mask);
void Rules_ScoreDrillPass(TUTORIALMODE_DRILL_PASSING* drill, GAME_ACTOR* passer, GAME_ACTOR* receiver);
void Rules_OnDrillPassCaught(TUTORIALMODE_DRILL_PASSING* drill, GAME_ACTOR* catcher);
// The step record is 72 bytes (18 words); null copies nothing.
void Rules_OnSequenceOverlayStep(int32_t answer, int32_t* value, const int32_t* step_record);
// Fills at most `words` words of out (13 at most are written) with the
// hint of the controller's state; the rest of a larger record is untouched.
void Rules_FillSequenceHint(const RULES_PRACTICE_SEQUENCE* controller, int32_t* out, int32_t words);
void Rules_GetSequenceHint(int32_t* out, int32_t words);

// A pair kind of the multi-actor code: its relative-angle mode 0..4.
struct RULES_PAIR_KIND {
  int32_t mode;
};
constexpr int32_t RULES_PAIR_RESULT_WORDS = 13;
// The fields of an actor's pair record (the multi-actor code's) written by
// the set-up.
struct RULES_PAIR_RECORD {
  GAME_ACTOR* actor;  // its own actor
  const RULES_PAIR_KIND* kind;
  const RULES_PAIR_KIND* previous_kind;
  float values[5];  // f1, f2, 0, 0, f3
  int32_t scratch;
  int32_t leader;
  int32_t base_angle;      // 16-bit heading
  int32_t relative_angle;  // 16-bit heading
  float focus[4];
  int32_t cleared[2];
  int32_t result[RULES_PAIR_RESULT_WORDS];
};
// The multi-actor code's kind angle and pair start; null: angle 0, no
// start (0).
struct RULES_PAIR_SERVICES {
  int32_t (*MultiAnim_GetKindAngle)(const RULES_PAIR_KIND* kind, const GAME_ACTOR* actor);
  int32_t (*MultiAnim_StartPairRecord)(GAME_ACTOR* second, GAME_ACTOR* first, int32_t base_angle,
                                       int32_t relative_angle, int32_t* result);
};
void Rules_SetPairServices(const RULES_PAIR_SERVICES* services);
// Fills the record for the actor and kind and returns the pair start's
// result.
int32_t Rules_SetUpPairRecord(RULES_PAIR_RECORD* record, GAME_ACTOR* actor, const RULES_PAIR_KIND* kind, float f1,
                              float f2, float f3, int32_t leader);
