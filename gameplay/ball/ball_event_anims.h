// The ball module's fixed animations on a player: the reference tables
// resolved at start-up with the root's end distance and turns, the ball
// animation toward the attacked basket (one of two by the player's
// handedness flag), the fixed ball animation and the tap, each from time
// 0 at speed 1. Main thread only.
//
// The module's references ship unnamed (the Part's content is the game's
// animation data); tests name them through Ball_SetEventAnimNames.
#pragma once
#include <cstdint>

#include "gameplay/anim/clip/anim_ref.h"

struct ANIM_CLIP;
struct GAME_ACTOR;

struct BALL_ANIM_REF_ENTRY {
  uint32_t name_hash;
  const ANIM_CLIP* resource;
  float distance;    // of the root at the end, planar
  int32_t turn;      // 16-bit heading of that root displacement
  int32_t end_turn;  // the end facing relative to that turn
  uint32_t flags;
};

// Each entry's hash resolved (the animation group first, then any; 0 and
// the no-animation hash stay empty, their measures 0).
void Ball_ResolveAnimRefs(BALL_ANIM_REF_ENTRY* table, int32_t count);

// The module's references by name: the two toward-basket animations
// (handed, other), the fixed ball animation and the tap.
struct BALL_EVENT_ANIM_NAMES {
  uint32_t toward_basket[2];
  uint32_t fixed;
  uint32_t tap;
};
void Ball_SetEventAnimNames(const BALL_EVENT_ANIM_NAMES* names);  // null: unnamed

// The first toward-basket reference for a player flagged by the handedness
// bit, else the second, resolved on each use (the module keeps no clip
// across packages). Null unnamed or unloaded.
const ANIM_CLIP* Ball_PickAttributeAnimation(GAME_ACTOR* actor);
// Plays the clip from 0 with blend 0.25 at speed 1 turned toward the
// attacked basket; the state is not locked.
void Ball_PlayRefTowardBasket(GAME_ACTOR* actor, const ANIM_CLIP* clip);
// The same with the attribute animation, the state locked.
void Ball_PlayTowardBasket(GAME_ACTOR* actor);
// Locks the state and plays the fixed animation (blend 0, no turn).
void Ball_PlayFixedBallAnimation(GAME_ACTOR* actor);
// Stamps the game clock into the state and plays the tap the same way.
void Ball_PlayTapAnimation(GAME_ACTOR* actor);
