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

// What other subsystems answer for the defender adjustments and the
// retreat request. Null: the guard test and the assist-turn test fail, the
// second ball-side test fails, there is no defensive set-up state and no
// user has an input record; nobody is the primary defender or retreats by
// the team AI, every controller is free to move, every approach factor is
// 0 and the rules' court flags are 0; the on-ball defender's two side
// tests fail (no side offset) and its cut-off test holds (he aims at the
// handler, not along the handler's run).
struct LOCOMOTION_DEFENCE_SEAMS {
  int32_t (*Rules_PassesGuardTest)(const GAME_ACTOR* actor, const GAME_ACTOR* man);
  int32_t (*Anim_PassesAssistTurnTest)(const GAME_ACTOR* actor);
  int32_t (*Anim_IsSecondBallSideTest)(const GAME_ACTOR* actor);
  const ANIM_STATE_DESC* (*Anim_GetDefensiveSetupState)();
  int32_t (*Presentation_GetUserInput)(int32_t user_slot, LOCOMOTION_USER_INPUT* out);
  int32_t (*Anim_IsPrimaryDefender)(const GAME_ACTOR* actor);
  int32_t (*TeamAI_IsRetreating)(const GAME_ACTOR* actor);
  int32_t (*Actor_IsNotFreeToMove)(const GAME_ACTOR* actor);
  float (*Anim_GetApproachFactor)(const GAME_ACTOR* actor);
  uint32_t (*Rules_GetCourtFlags)();
  int32_t (*TeamAI_PassesOnBallSideTest)(const GAME_ACTOR* actor, const GAME_ACTOR* man);
  // The second side test: +1 or -1 for the side it picks, 0 when it fails.
  int32_t (*TeamAI_GetOnBallSide)(const GAME_ACTOR* actor, const GAME_ACTOR* man);
  int32_t (*TeamAI_PassesOnBallCutOffTest)(const GAME_ACTOR* actor, const GAME_ACTOR* man);
};
// Copied; null empties every entry.
void MultiAnim_SetLocomotionDefenceSeams(const LOCOMOTION_DEFENCE_SEAMS* seams);
const LOCOMOTION_DEFENCE_SEAMS& MultiAnim_GetLocomotionDefenceSeams();
int32_t MultiAnim_IsPrimaryDefender(const GAME_ACTOR* actor);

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

// Game state 10, an on-court defender: 1 for the primary defender, a user
// holding both defence actions or the team AI's retreat; 0 when his
// controller is not free; then by his assignment's mode (0, 2, 7, and 1
// with flag 0x4000000 retreat), else at full stick unless his man is well
// ahead of him toward a far target point, coming back, or close and not
// held.
int32_t MultiAnim_IsRetreatRequest(const GAME_ACTOR* actor);
// The transition starters' base request: high bit 4 on a retreat, high
// 0x400 when the desired move points within 90 degrees of the attacked
// basket, and the entry bits of the pending move's tags.
uint64_t MultiAnim_GetBaseRequest(const GAME_ACTOR* actor);
// The kinds a defender may try beyond the permission table: 3, 7 and 8 (and
// 5 for the primary defender); on the ball handler's matchup, unless the
// handler dribbles, also 3, 4, 5, 7 and 9 below full desired speed or at
// full assisted speed.
uint32_t MultiAnim_GetDefenderKindBits(const GAME_ACTOR* actor);
// The served mask of an on-court defender's idle glance (0 none): toward
// his matchup (else the ball handler) by the glance kind, high 0x21000
// within the threshold (30 degrees; 45 inside his reach, 15 well outside
// it), else 0x28000 or 0x22000 by the side, nothing beyond 90 degrees; a
// chance by rating 12 adds low 0x200000 and high 0x40000000. Not before the
// idle deadline nor while the pending-move word keeps 0x40000, in drills of
// one period or game-type kinds 3 and 7, or during a special idle entry.
// A mask marks 0x40000, 0x200 and moves the deadline 1 s on.
uint64_t MultiAnim_GetDefenderIdleMask(GAME_ACTOR* actor);
