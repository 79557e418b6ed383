// The two callbacks of the practice overlay's step machine (the step
// answer and the hint) and the set-up of a pair record. Times are game
// time. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct GAME_BALL;
struct RULES_PRACTICE_SEQUENCE;
struct TEAM_GAME_RECORD;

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
  // The pair tests' queries of the animation and multi-actor code: a
  // control action allowed now, the user's turn, a team's first assignment
  // and whether an actor's locomotion may stop now, the kind word of the
  // dribble state's current move row and its marker window (the last of
  // markers 51 and 52 passed is 51).
  int32_t (*Anim_IsControlActionAllowed)(const GAME_ACTOR* actor, int32_t action);
  int32_t (*MultiAnim_IsUserTurnAllowed)(const GAME_ACTOR* actor);
  GAME_ACTOR* (*MultiAnim_GetFirstAssignment)(const TEAM_GAME_RECORD* team, int32_t flag);
  int32_t (*Anim_CanStopLocomotion)(const GAME_ACTOR* actor);
  int32_t (*Anim_GetDribbleMoveKind)(const GAME_ACTOR* actor);
  int32_t (*TeamAI_IsStateWindowOpen)(const GAME_ACTOR* actor);
  // The reaction test's queries: an actor's linked state flagged, a holder
  // leaning away, and the ball's count word (null: no, no, 0).
  int32_t (*MultiAnim_IsStateFlagged)(const GAME_ACTOR* actor);
  int32_t (*MultiAnim_IsLeaningAway)(const GAME_ACTOR* holder);
  int32_t (*Ball_GetCountWord)(const GAME_BALL* ball);
};
void Rules_SetPairServices(const RULES_PAIR_SERVICES* services);
const RULES_PAIR_SERVICES& Rules_GetPairServices();
// Fills the record for the actor and kind and returns the pair start's
// result.
int32_t Rules_SetUpPairRecord(RULES_PAIR_RECORD* record, GAME_ACTOR* actor, const RULES_PAIR_KIND* kind, float f1,
                              float f2, float f3, int32_t leader);

// 1 when the actor's user (no assist word, controller mode bits 0 and 2
// clear) may act now and holds his stick below 0.9.
int32_t Rules_IsUserStickIdle(const GAME_ACTOR* actor);
// 0 when the user may not turn; 1 when the first assignment's locomotion
// may not stop now; otherwise, with the flag, 1 only in the dribble state
// on a move row of kind 8, 10..22 or 25..28 with its marker window open.
int32_t Rules_CanStartPairMove(const GAME_ACTOR* actor, int32_t flag);
// Whether the actor may react to the ball holder: only while the holder is
// in a state of category 10, 22, 23, 38, 39 or 48 and the actor's state
// flags (0x10000 of word A, 0x40000000 of word B) do not bar it; a user
// without assists below half his assist setting needs it above 0, the
// control action 1 and no held state, another actor a state without a
// flagged link (0x10000000). A free holder (none of his controller mode
// bits 0xE000, not category 22 or 23): in the shot state only with a ball
// he holds no more than 15.24 above it; then 1 in the state 0x30000000 or
// when he leans away, but 0 for a computer actor against a holder whose
// ball's count word is above 1. A busy holder answers his state's reaction
// code, forgotten (0, its time +infinity) 10 s after it was set.
int32_t Rules_CanReactToHolder(GAME_ACTOR* actor, GAME_ACTOR* holder);
