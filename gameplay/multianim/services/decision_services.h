// What the behaviour decisions ask of the multi-actor code: the points of a
// packed route, the turn moves and post sticks it starts, the actor a
// post-up contact names, whether a multi-actor animation holds an actor,
// the action state's reaction request, and the clamp of a point to the
// court.
//
// Every entry but the clamp is a named seam that forwards to an installed
// routine; no routine is installed yet, and without one it
// answers as a court on which no multi-actor animation runs: a route has no
// point (0), no turn move or reaction starts, no post stick is chosen, no
// contact names anybody and nobody is held. Tests install routines; null
// restores the empty world. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

struct MULTIANIM_DECISION_SERVICES {
  // 1 and the route's point at item index + fraction (0..1) in the court
  // frame; 0 without one.
  int32_t (*Route_GetPoint)(float out[4], const uint32_t* items, int32_t count, int32_t index, float fraction);
  // Starts turn move `move` of the turn table with mode 2 or 4.
  void (*Anim_StartTurnMove)(GAME_ACTOR* actor, int32_t move, int32_t mode);
  // Writes the stick of a post move; 1 when it wrote one.
  int32_t (*MultiAnim_ChoosePostStick)(GAME_ACTOR* actor, float* magnitude, int32_t* angle);
  // 1 and the actor in contact with a player in a category-0x4B state.
  int32_t (*MultiAnim_GetContactActor)(GAME_ACTOR* actor, GAME_ACTOR** other);
  // 1 while a multi-actor animation holds the actor.
  int32_t (*MultiAnim_IsHeld)(const GAME_ACTOR* actor);
  // The action state's reaction request: reaction type and side code.
  void (*MultiAnim_RequestActionReaction)(GAME_ACTOR* actor, int32_t type, int32_t code);
};
// The table is copied; null restores the empty world.
void MultiAnim_SetDecisionServices(const MULTIANIM_DECISION_SERVICES* services);
const MULTIANIM_DECISION_SERVICES& MultiAnim_GetDecisionServices();

int32_t Route_GetPoint(float out[4], const uint32_t* items, int32_t count, int32_t index, float fraction);
void Anim_StartTurnMove(GAME_ACTOR* actor, int32_t move, int32_t mode);
int32_t MultiAnim_ChoosePostStick(GAME_ACTOR* actor, float* magnitude, int32_t* angle);
int32_t MultiAnim_GetContactActor(GAME_ACTOR* actor, GAME_ACTOR** other);
int32_t MultiAnim_IsHeld(const GAME_ACTOR* actor);
void MultiAnim_RequestActionReaction(GAME_ACTOR* actor, int32_t type, int32_t code);

// The point's x to +-(762 + margin) and z to +-(1432.56 + margin); a
// negative margin keeps it inside.
void MultiAnim_ClampPointToCourt(float point[4], float margin);
