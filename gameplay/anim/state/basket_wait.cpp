/*
 * Puts an actor into a standing animation turned toward the basket that GameType_GetAttackedBasket
 * reports. Entry first runs the checks that can fail, then switches state, turns the actor, starts
 * the clip and marks him busy, so a return of 0 comes before any change to the actor.
 */
#include "gameplay/anim/state/basket_wait.h"

#include "engine/math/angle.h"
#include "gameplay/actors/core/anim_state_exit.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/reactions/reaction_catalogue.h"
#include "gameplay/reactions/reaction_states.h"
#include "league/records/small_accessors.h"

namespace basket_wait_local {
constexpr float kBlend = 0.25f;
ANIM_REF standing[2] = {{ANIM_CLIP_IDLE, {}}, {ANIM_CLIP_IDLE, {}}};

// Keeps the heading equal in the state, the player and the physics. The mask wraps it to 0..65535,
// so -16384 is stored as 49152. The sine and cosine are refreshed along with the player's heading.
void Turn(GAME_ACTOR* a, int32_t facing) {
  facing &= 0xFFFF;
  a->anim_state->facing_target = facing;
  if (a->anim_player) {
    a->anim_player->heading = facing;
    Util_AngleSinCos(facing, &a->anim_player->sin_heading, &a->anim_player->cos_heading);
  }
  if (a->physics) a->physics->facing = facing;
}
}  // namespace basket_wait_local

namespace BWL = basket_wait_local;

const ANIM_STATE_DESC ANIM_STATE_BASKET_WAIT = {0x01000028u, nullptr, nullptr, &Anim_DefaultFinish, &Actor_ExitAnimState};

ANIM_REF* Anim_GetBasketWaitAnimations() { return BWL::standing; }

int32_t Anim_EnterBasketFacingWait(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state || !actor->physics) return 0;
  // Any nonzero handedness picks cell 0, zero picks cell 1. Both start out naming the same idle
  // clip.
  const int32_t handed = RosterRecord_GetHandedness(Actor_GetPlayerRow(actor)) != 0;
  // Resolved at each entry: the cell outlives the package it points into.
  const ANIM_CLIP* clip = Anim_ResolveNameHash(&BWL::standing[handed ? 0 : 1]);
  if (!clip) return 0;
  Anim_SwitchState(actor, &ANIM_STATE_BASKET_WAIT, 0);
  float basket[4];
  GameType_GetAttackedBasket(actor, basket);
  // Only the x and z differences count; the basket's height is ignored.
  BWL::Turn(actor, static_cast<int32_t>(Util_Atan2Angle16(basket[0] - actor->physics->position[0],
                                                          basket[2] - actor->physics->position[2])));
  Anim_PlayOnActorSimple(actor, clip, 0.0f, BWL::kBlend, 1.0f, 0, 0, 0, nullptr);
  GameType_SetReactionBusy(actor, 1);
  return 1;
}
