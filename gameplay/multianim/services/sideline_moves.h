// What the sideline routines ask of the multi-actor animations: the start
// of a bench reaction move, the switch into the settle state that brings a
// returning actor onto his spot, and the team-mate pick of the hand-off
// candidate. No reaction or settle animation exists yet and nothing scores
// a team-mate: a reaction move plays nothing (0), no settle state exists (the
// switch into it is refused) and no team-mate is picked (null) until a pick is installed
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
  uint8_t rest[440];
};
static_assert(sizeof(MULTIANIM_SETTLE_PARAMS) == 496, "a whole parameter block");
constexpr uint8_t MULTIANIM_SETTLE_FILL = 0x4E;

int32_t MultiAnim_StartReactionMove(GAME_ACTOR* actor, int32_t move, int32_t flag);
// The settle state the block is switched into (MultiAnim_SwitchAnimState);
// its routines come with the sideline animations, so there is none yet and
// the switch is refused.
struct ANIM_STATE_DESC;
const ANIM_STATE_DESC* MultiAnim_GetSettleState();
int32_t MultiAnim_IsInSettleState(const GAME_ACTOR* actor);
GAME_ACTOR* MultiAnim_PickTargetByMode(GAME_ACTOR* holder, int32_t mode, int32_t a, int32_t b);
using MULTIANIM_TARGET_PICK = GAME_ACTOR* (*)(GAME_ACTOR* holder, int32_t mode, int32_t a, int32_t b);
void MultiAnim_SetTargetPick(MULTIANIM_TARGET_PICK pick);
