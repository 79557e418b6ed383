// The per-frame dribble attack of a computer ball handler against his
// nearest defender, which behaviours run when no option was chosen: drive
// at the basket from far, hold, dribble away from a close defender with a
// wider cushion, or attack the basket once the way is open. The record
// belongs to the calling behaviour.
//
// The small routines it leans on that no module keeps yet take their
// simplest readings: the protect step turns the stick away from the
// defender at rest, a dribble move is the team decisions' dribble-move
// pick along the stick (Behavior_TryDribbleMove), the handler
// cannot dribble along a heading when an opponent stands within 121.92
// inside 45 degrees of it, the speed band's magnitude is the band asked
// for, no global block is set and no dribble-move state keeps sub-moves.
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

struct BEHAVIOR_DRIBBLE_ATTACK_STATE {
  float point[4];       // 0-3: where the handler last held or drove
  float hold_until;     // 4
  int32_t far_mode;     // 5
  int32_t retreat;      // 6
  int32_t move65;       // 7
  int32_t wide_cushion;  // 8
  int32_t compare_point;  // 9
  int32_t word10;
  int32_t pending_move;  // 11
  int32_t move65_allowance;  // 12
  int32_t facing_mark;       // 13
  int32_t word14;
  int32_t move65_clear;      // 15
};
static_assert(sizeof(BEHAVIOR_DRIBBLE_ATTACK_STATE) == 64, "16 words");

void Behavior_StepDribbleAttack(GAME_ACTOR* handler, BEHAVIOR_DRIBBLE_ATTACK_STATE* record);
int32_t Behavior_TryAttackBasket(GAME_ACTOR* handler, const GAME_ACTOR* defender, const GAME_ACTOR* post_mate,
                                 BEHAVIOR_DRIBBLE_ATTACK_STATE* record);
// The facing mark: set within 5461 of the basket heading, cleared beyond
// 10923, kept between.
int32_t Behavior_UpdateFacingMark(int32_t mark, int32_t delta);
// A team-mate on the handler's side of the court (sign of x) waiting for
// an entry pass (category 75) or running the post-up; null none.
GAME_ACTOR* Anim_FindPostTeammate(const GAME_ACTOR* handler);
void Behavior_ProtectBall(GAME_ACTOR* handler, const GAME_ACTOR* defender);
void Behavior_StartDribbleMove(GAME_ACTOR* handler, BEHAVIOR_DRIBBLE_ATTACK_STATE* record);
int32_t Behavior_IsDribbleBlocked(const GAME_ACTOR* handler, int32_t flag, int32_t heading);
