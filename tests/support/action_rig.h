// A computer-controlled, unscaled player in the action state with no team or
// match around it, for the tests of the action state's queries, input and
// step.
#pragma once
#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/action/action_queries.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/state/anim_state.h"

namespace action_rig {

struct RIG {
  ANIM_STATE state = {};
  ACTOR_PHYSICS physics = {};
  ACTOR_CONTROLLER controller = {};
  PLAYER_ACTOR actor = {};
  LOCOMOTION_BLOCK& w = *MultiAnim_LocomotionBlock(&state);
  RIG() {
    actor.kind = ACTOR_KIND_PLAYER;
    actor.anim_state = &state;
    actor.physics = &physics;
    actor.controller = &controller;
    actor.scale = 1.0f;
    controller.user_slot = -1;
    state.desc = &ANIM_STATE_ACTION;
    physics.position[3] = 1.0f;
  }
  RIG(const RIG&) = delete;
  RIG& operator=(const RIG&) = delete;
  void At(float x, float z) {
    physics.position[0] = x;
    physics.position[2] = z;
  }
};

}  // namespace action_rig
