// The group locomotion state (the group pose state, 0x01000004): an actor
// plays animations picked from the selection tables one after another,
// never steering while one runs; move 121 ends it at once and live play
// (game state 10) hands the actor back to free movement. Also the
// collision state's exit (body contact, 0x50000004), the collision outcome handlers the collision code calls through its
// four-entry table (the fourth is the air contact's). The group-hold
// action and the hand placement of a started group wait for the team AI's
// action rows. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct MULTIANIM_OUTCOME_ROW;

int32_t MultiAnim_UpdateGroupLocomotion(GAME_ACTOR* actor);
void MultiAnim_ExitGroupLocomotion(GAME_ACTOR* actor);
// Leaves the group of the contact kind's strategy and the ring, frees the
// body, runs the common exit twice and resets the root motion's height
// (offset 0, scale 1) and the pair-contact words.
void MultiAnim_ExitCollisionState(GAME_ACTOR* actor);

// The outcome value: low + (high - low) x (mean of ratings 36 and 6 - 25)
// / 74, kept between low and high.
float MultiAnim_GetCollisionOutcomeValue(float low, float high, float mean_rating);
// The actor's outcome id and value and the other's outcome id; then the
// other's or the actor's own jump mark is cleared.
void MultiAnim_SetCollisionOutcome(GAME_ACTOR* actor, GAME_ACTOR* other, const MULTIANIM_OUTCOME_ROW* row);
void MultiAnim_SetCollisionOutcomeClearOther(GAME_ACTOR* actor, GAME_ACTOR* other, const MULTIANIM_OUTCOME_ROW* row);
void MultiAnim_SetCollisionOutcomeClearSelf(GAME_ACTOR* actor, GAME_ACTOR* other, const MULTIANIM_OUTCOME_ROW* row);
using MULTIANIM_OUTCOME_HANDLER = void (*)(GAME_ACTOR* actor, GAME_ACTOR* other, const MULTIANIM_OUTCOME_ROW* row);
extern const MULTIANIM_OUTCOME_HANDLER MULTIANIM_COLLISION_OUTCOMES[4];

// The two-actor reaction dispatch: the caller's reaction parameters (six
// words and the strength), and the reaction record each actor's state gets
// through the animation code, naming the other.
struct MULTIANIM_PAIR_REACTION_PARAMS {
  int32_t words[6];
  float strength;
};
struct MULTIANIM_REACTION_RECORD {
  int32_t words[6];
  int32_t kind;
  float measure;  // the defensive contest measure around the first actor
  float value;    // the contest value (kinds 1..3) or the strength
  float weight;   // 1.0
  GAME_ACTOR* other;
  int32_t cleared;
  int32_t argument;
};
// Kinds 0..5; for 1, 2 and 3 the value is the animation code's contest
// value of the pair at the strength, else the strength itself.
void MultiAnim_DispatchPairReaction(GAME_ACTOR* a, int32_t kind, GAME_ACTOR* b,
                                    const MULTIANIM_PAIR_REACTION_PARAMS* params, int32_t argument);
