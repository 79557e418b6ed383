// Geometry shared by the two-actor choosers outside the strategy search:
// where a part of a multi-actor animation puts its participant relative to
// a base point and heading, how far an actor stands from such a place in a
// local frame, where an actor will be shortly, and the search for the
// defender blocking a player's way to the basket. Positions are {x, y, z,
// 1}, angles 16-bit in 32-bit words. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/clip/anim_ref.h"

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

// ------------------------------------------------------------ ball transfers

// A ball-transfer row: per hand its animation (a multi-actor resource
// whose part 0 the actor plays when two_actor is 1), heading in whole
// degrees, blend times, flag mask and moving heading (16-bit).
struct MULTIANIM_TRANSFER_ROW {
  ANIM_REF refs[2];
  int32_t two_actor;
  int32_t headings[2];
  float blend_times[2];
  uint32_t flag_mask;
  int32_t moving_headings[2];
};
static_assert(sizeof(MULTIANIM_TRANSFER_ROW) == 48, "a transfer row is 48 bytes");
struct MULTIANIM_TRANSFER_LIST {
  const MULTIANIM_TRANSFER_ROW* rows;
  int32_t count;
};
// Each table: [0] without a partner, [1] with one; the back-down table's
// seven lists are used with a partner only.
struct MULTIANIM_TRANSFER_TABLES {
  MULTIANIM_TRANSFER_LIST holding[2];
  MULTIANIM_TRANSFER_LIST moving[2];
  MULTIANIM_TRANSFER_LIST standing[2];
  MULTIANIM_TRANSFER_LIST back_down[7];
};
// The default tables hold 6 and 32 holding rows, 17 and 49 moving, 8 and
// 19 standing and 3, 5, 10, 5, 3 back-down rows (lists 1-5). The first
// holding row with a partner, the post-up entry, names the default set's
// post step pair (two actors, 135 / -135 degrees); no other clip of the
// set is a transfer motion, so every other row names none. A row without
// an animation is never chosen. Null restores the defaults.
void MultiAnim_SetTransferTables(const MULTIANIM_TRANSFER_TABLES* tables);
const MULTIANIM_TRANSFER_TABLES* MultiAnim_GetTransferTables();
void MultiAnim_ResolveTransferTables();
// The transfer row for actor a (partner p or null) with hand h, free flag
// f, variant v, forced flag x and angle offset c: the lowest cost below 19
// (the earlier row on a tie), or null. A dribbler backing down a partner
// takes the back-down list of his contact's stored sector (contact slots 7
// and 8) or heading (slot 10); an empty one falls back to the standing or
// moving list (slot 4 always standing).
const MULTIANIM_TRANSFER_ROW* MultiAnim_ChooseBallTransfer(GAME_ACTOR* a, GAME_ACTOR* p, int32_t h, int32_t f,
                                                           int32_t v, int32_t x, int32_t c);
