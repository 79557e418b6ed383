// The defender adjustments of the locomotion measurements: the guard bit
// (active flag 0x80, guarding a ball handler in reach), the defensive start
// blend, the assisted speed of a human defender, the cut-off test and the
// defender's move angle. Operations on an actor outside the locomotion
// state answer 0. Main thread only.
#pragma once
#include <cstdint>

struct ANIM_STATE_DESC;
struct GAME_ACTOR;
struct LOCOMOTION_SELECTION;

constexpr uint32_t LOCOMOTION_SEL_GUARD = 0x80u;

// A controlling user's input record as the cut-off and the move angle read it.
struct LOCOMOTION_USER_INPUT {
  uint32_t bits;  // 0x10000: the user asks for a cut-off
  int32_t angle;  // 16-bit
  float magnitude;
  int32_t test;  // the input test of the defender's move angle
};

// What other subsystems answer for the defender adjustments. Null: the
// guard test and the assist-turn test fail, the second ball-side test fails,
// there is no defensive set-up state and no user has an input record.
struct LOCOMOTION_DEFENCE_SEAMS {
  int32_t (*Rules_PassesGuardTest)(const GAME_ACTOR* actor, const GAME_ACTOR* man);
  int32_t (*Anim_PassesAssistTurnTest)(const GAME_ACTOR* actor);
  int32_t (*Anim_IsSecondBallSideTest)(const GAME_ACTOR* actor);
  const ANIM_STATE_DESC* (*Anim_GetDefensiveSetupState)();
  int32_t (*Presentation_GetUserInput)(int32_t user_slot, LOCOMOTION_USER_INPUT* out);
};
// Copied; null empties every entry.
void MultiAnim_SetLocomotionDefenceSeams(const LOCOMOTION_DEFENCE_SEAMS* seams);

// Clears the guard bit, then sets it again (and answers 1) while the man is
// the ball handler carrying the ball within 213.36 cm (304.8 cm once set),
// slow enough, turned toward and reachable. reach is unused by the test.
int32_t MultiAnim_UpdateGuardBit(GAME_ACTOR* actor, float reach);
// A human defender without assist: 1 when he is nearer than the limit to the
// point 91.44 cm from the man toward the basket the man attacks (304.8 cm
// when the angle points within 90 degrees of it, else 106.68 cm).
int32_t MultiAnim_CanReachPoint(const GAME_ACTOR* actor, const GAME_ACTOR* man, int32_t angle);
int32_t MultiAnim_IsDefensiveStart(const GAME_ACTOR* actor);
int32_t MultiAnim_AssistDefenderSpeed(GAME_ACTOR* actor, struct LOCOMOTION_MEASUREMENT* m);
// Reason codes 0..0x16; 0 and 1 allow a cut-off.
int32_t MultiAnim_CheckCutOff(GAME_ACTOR* actor);
int32_t MultiAnim_GetDefenderMoveAngle(GAME_ACTOR* actor, int32_t reason, int32_t flag);
int32_t MultiAnim_IsTurnTowardMatchup(GAME_ACTOR* actor, const GAME_ACTOR* man, const LOCOMOTION_SELECTION* selection);
