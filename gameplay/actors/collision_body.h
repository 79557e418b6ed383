// An actor's collision body, as far as the actor core reads and writes it:
// its flags, the radius and capped radius that follow the actor's scale,
// the chain of linked actors that move with it and its point list. The
// collision world owns the rest of the body.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

constexpr uint32_t COLLISION_BODY_POSITION_SET = 1u << 10;  // moved directly

struct COLLISION_BODY {
  uint32_t flags;
  float radius;
  float capped_radius;
  GAME_ACTOR* linked_actor;  // next actor of the link chain, null none
  int32_t point_count;
  float (*points)[4];
};

// The actor's collision radius in centimetres, a multiple of its scale.
float Actor_GetCollisionRadius(const GAME_ACTOR* actor);
// Radius and capped radius (at most scale x 30.48) into the actor's body;
// nothing without a body.
void Actor_RefreshCollisionRadius(GAME_ACTOR* actor);
