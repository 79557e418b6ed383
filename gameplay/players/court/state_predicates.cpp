#include "gameplay/players/court/state_predicates.h"

#include "engine/math/angle.h"
#include "engine/math/quaternion.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_player.h"

int32_t Player_ScriptCondStateBusy(const GAME_ACTOR* actor, int32_t argument) {
  if (!actor || !actor->anim_state) return 0;
  return argument == 0 ? Anim_IsStateFlag40Clear(actor->anim_state) : Anim_IsStateFlag20Set(actor->anim_state);
}

int32_t Anim_GetRootMotionFacing(const GAME_ACTOR* actor) {
  if (!actor || !actor->physics) return 0;
  int32_t offset = 0;
  if (const ANIM_PLAYER* p = actor->anim_player; p && p->pose) {
    const KZVECTOR4 forward = {0.0f, 0.0f, 1.0f, 0.0f};
    KZVECTOR4 turned = forward;
    Util_RotateVectorByQuaternion(&p->pose[0].rotation, &forward, &turned);
    offset = static_cast<int32_t>(Util_Atan2Angle16(turned.x, turned.z));
  }
  return (actor->physics->facing + offset) & 0xffff;
}
