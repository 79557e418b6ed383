// How bodies are set up and how strongly they push: every actor gets a
// collision body and its work records at match start; a player's radius
// follows what it is doing; two players in contact keep a share of their
// push that depends on the ball and the sticks; a player who walks into a
// collision shape is held at the contact point; a soft push keeps the feet
// and the ball inside the court lines; and an actor can be clamped into a
// rectangle. Every move goes through Actor_SetPlanarPosition, so linked
// actors follow and the body records that it was placed directly.
//
// The blocked-movement hold sweeps the body's floor circle through the
// collision world with slide; the sweep is handed to this module (null: a
// world with nothing in it, so nothing is ever hit). Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/actors/collision/collision_body.h"

struct GAME_ACTOR;

// The sweep the hold runs: a floor circle of the radius from start along
// motion against the shapes of the kind mask (flags: the query's, bit 2
// radius by kind); 1 on a hit, with the slid end point. By default (and
// after a null) the collision world's double sweep; tests set their own.
using BODY_WORLD_SWEEP = int32_t (*)(uint16_t kind_mask, uint8_t flags, float radius, const float start[4],
                                     const float motion[4], float slid_end[4]);
constexpr uint8_t BODY_SWEEP_RADIUS_BY_KIND = 1u << 2;
void Actor_SetBodyWorldSweep(BODY_WORLD_SWEEP sweep);

// The contact frame counter (0..7) that indexes every body's history.
int32_t Actor_GetContactFrame();
void Actor_SetContactFrame(int32_t frame);
BODY_HISTORY_ENTRY* Actor_GetBodyHistoryEntry(COLLISION_BODY* body);

// The kind mask of bodies of that kind (0 outside 0..14).
uint16_t Actor_GetBodyKindMask(int32_t kind);

// Clears the five pools and gives the n-th actor of the all-actor list
// (n from first) the n-th entry of each; returns the next index. Actors
// past the pools get no body.
int32_t Actor_AttachCollisionBodies(int32_t first);
// The pool entry n, null outside the pool (tests).
COLLISION_BODY* Actor_GetBodyRecord(int32_t n);

void Actor_RefreshBodyRadius(GAME_ACTOR* actor);
// How much of its push A keeps against B, in (0, 1].
float Actor_GetPushFactor(const GAME_ACTOR* a, const GAME_ACTOR* b, int32_t pair_switch);
uint32_t Actor_UpdateBlockedMovement(GAME_ACTOR* actor);
// frame: the body's contact record (its court allowances); k the rate.
COLLISION_BODY* Actor_PushBackInsideCourt(GAME_ACTOR* actor, BODY_CONTACT_RECORD* frame, COLLISION_BODY* body,
                                          float k);
// Corners (x, z): maximum then minimum.
void Actor_ClampIntoRectangle(GAME_ACTOR* actor, const float maximum[2], const float minimum[2]);
