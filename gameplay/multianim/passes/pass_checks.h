// What the pass choice asks of the multi-actor animations: whether a pass
// animation fits two players, whether the lane between them is clear or
// blocked, which pass kind they would use, and the distance of a player
// to the rim it attacks. (Whether a locked receiver may still take a pass
// is MultiAnim_IsLockOverridable, multi_anim_switch.h.) A pass fits a
// receiver other than the passer whose skip mark and lock allow it
// (MultiAnim_IsBusyForPass, pass_receiver.h) and, for a computer's or an
// assisted user's pass, who was not refused a pass within 10 s
// (Actor_IsPassRefused, ball_handler.h). Until the lane and kind
// checks are handed in (MultiAnim_SetPassChecks) no lane is clear, every
// lane counts as blocked and the pass kind is 0; a handed-in fit check
// replaces the built one. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

struct MULTIANIM_PASS_CHECKS {
  int32_t (*can_pass_to)(GAME_ACTOR* passer, GAME_ACTOR* receiver);
  int32_t (*is_lane_blocked)(GAME_ACTOR* passer, GAME_ACTOR* receiver);
  int32_t (*is_lane_clear)(GAME_ACTOR* passer, GAME_ACTOR* receiver, int32_t flag);
  int32_t (*pass_kind)(GAME_ACTOR* passer, GAME_ACTOR* receiver);
};
// The table is copied; null restores the world in which no pass fits.
void MultiAnim_SetPassChecks(const MULTIANIM_PASS_CHECKS* checks);
const MULTIANIM_PASS_CHECKS& MultiAnim_GetPassChecks();

int32_t MultiAnim_CanPassTo(GAME_ACTOR* passer, GAME_ACTOR* receiver);
int32_t MultiAnim_IsPassLaneBlocked(GAME_ACTOR* passer, GAME_ACTOR* receiver);
int32_t MultiAnim_IsPassLaneClear(GAME_ACTOR* passer, GAME_ACTOR* receiver, int32_t flag);
int32_t MultiAnim_GetPassKind(GAME_ACTOR* passer, GAME_ACTOR* receiver);
// The lane checks the shell hands in: the pass evaluation of the pass from
// the passer to the receiver (its plain option, every defender counted)
// gives the lane its value: 1 with nobody near it, down to 1 less for each
// defender who can reach the ball near its line. The lane is blocked once that
// value is 0 or below, and clear while it is above; a passer without a
// receiver, or the same actor, has no lane (blocked, not clear). The flag
// asks nothing more.
int32_t MultiAnim_TestPassLaneBlocked(GAME_ACTOR* passer, GAME_ACTOR* receiver);
int32_t MultiAnim_TestPassLaneClear(GAME_ACTOR* passer, GAME_ACTOR* receiver, int32_t flag);
// The lane value of that evaluation; 0 without an option.
float MultiAnim_GetPassLaneValue(GAME_ACTOR* passer, GAME_ACTOR* receiver);
// Squared planar distance to (0, direction x 1274.445) of the actor's team;
// 3.4028235e38 without a physics record.
float MultiAnim_GetRimDistanceSq(const GAME_ACTOR* actor);
