// Objects an animation carries (a towel, a ball in a scene's hand): each
// record follows its owner's playback, from the clip's object channel when
// it has one, else from a bone of the owner's pose. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/ball/physics/ball_physics.h"

struct GAME_ACTOR;

struct BALL_CARRIED_OBJECT {
  GAME_ACTOR* owner;             // none: the stored state stays
  uint32_t channel_hash;         // the clip's named channel of the object
  int32_t bone;                  // 0..20, used when the clip has no such channel
  BALL_KINEMATIC_STATE* state;   // its first 176 bytes are the object's state
};

// Kept by reference; the list ships empty (no shipped scene carries one).
void Ball_SetCarriedObjectList(BALL_CARRIED_OBJECT* records, int32_t count);
// Every record with an owner rebuilt from the owner's animation.
void Ball_UpdateCarriedObjects();
// At the owner's playback time: the channel's (or the bone's, with the
// identity orientation) position times the owner's scale, turned by his
// facing and added to his position; the orientation turned by the facing;
// the metre copies refreshed. Out starts as the record's state; 0 with
// out untouched without an owner, a clip or out.
int32_t Ball_GetCarriedObjectState(const BALL_CARRIED_OBJECT* record, BALL_KINEMATIC_STATE* out);
