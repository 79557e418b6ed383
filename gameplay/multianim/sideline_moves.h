// What the sideline routines ask of the multi-actor animations: the start
// of a bench reaction move, the switch into the settle state that brings a
// returning actor onto his spot, and the team-mate pick of the hand-off
// candidate. No reaction or settle animation exists yet and nothing scores
// a team-mate: a reaction move plays nothing (0), the settle state is never
// entered (0) and no team-mate is picked (null) until a pick is installed
// (MultiAnim_SetTargetPick; null restores the world without one). Main
// thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// The settle switch's block: the fields the caller sets, in order; every
// other byte holds the fill byte 0x4E.
struct MULTIANIM_SETTLE_PARAMS {
  float rate;
  int32_t animation;
  float blend;
  int32_t start;
  float position[4];
  int32_t state_word;
  float stand_point[4];
  int32_t stand_heading;
  uint8_t rest[64];
};
constexpr uint8_t MULTIANIM_SETTLE_FILL = 0x4E;

int32_t MultiAnim_StartReactionMove(GAME_ACTOR* actor, int32_t move, int32_t flag);
// 1 when the actor entered the settle state.
int32_t MultiAnim_SwitchAnimState(GAME_ACTOR* actor, const MULTIANIM_SETTLE_PARAMS* params);
int32_t MultiAnim_IsInSettleState(const GAME_ACTOR* actor);
GAME_ACTOR* MultiAnim_PickTargetByMode(GAME_ACTOR* holder, int32_t mode, int32_t a, int32_t b);
using MULTIANIM_TARGET_PICK = GAME_ACTOR* (*)(GAME_ACTOR* holder, int32_t mode, int32_t a, int32_t b);
void MultiAnim_SetTargetPick(MULTIANIM_TARGET_PICK pick);
