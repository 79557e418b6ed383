// Geometry shared by the two-actor choosers outside the strategy search:
// where a part of a multi-actor animation puts its participant relative to
// a base point and heading, how far an actor stands from such a place in a
// local frame, where an actor will be shortly, and the search for the
// defender blocking a player's way to the basket. Positions are {x, y, z,
// 1}, angles 16-bit in 32-bit words. Main thread only.
#pragma once
#include <cstdint>

struct ANIM_MULTI_CLIP;
struct GAME_ACTOR;

struct MULTIANIM_LOCAL_FRAME {
  float x, z;
  int32_t angle;
};

// The place of slot i's participant at time t when part 0 plays at point
// p with heading a and model scale s: out point (height 0), out heading
// (a + the part's heading offset) and out turn (the part's root heading at
// the clamped time plus that heading). 0 without the part.
int32_t MultiAnim_PlacePart(const ANIM_MULTI_CLIP* resource, int32_t a, float t, const float p[4], int32_t slot,
                            float s, float out_point[4], int32_t* out_heading, int32_t* out_turn);
void MultiAnim_ToLocalFrame(MULTIANIM_LOCAL_FRAME* out, const float origin[4], int32_t a, const GAME_ACTOR* actor);
// (dx^2 + dz^2) c^2 + (e d)^2 of the slot against the local frame; the
// largest float without the part.
float MultiAnim_PartFitCost(const MULTIANIM_LOCAL_FRAME* local, const ANIM_MULTI_CLIP* resource, int32_t slot,
                            float t, float s, float c, float d);
// The slot's local offsets and heading (shifted by root motion for t > 0),
// turned by a, the angle increased by a. 0 without the part.
int32_t MultiAnim_PlaceSlotLocal(MULTIANIM_LOCAL_FRAME* out, const ANIM_MULTI_CLIP* resource, int32_t slot, int32_t a,
                                 float t);
// Where the actor's current animation takes it by 0.5 s from now (at most
// to the animation's end).
void MultiAnim_PredictActorPose(const GAME_ACTOR* actor, float out_point[4], int32_t* out_heading);
// The opposing player blocking the actor's lane to the attacked basket, or
// null.
GAME_ACTOR* MultiAnim_FindBlockingDefender(GAME_ACTOR* actor);
