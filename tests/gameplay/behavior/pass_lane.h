// Pass-lane set-ups for tests of code that reads a move decision's pass
// options: the players a test does not name are lined up along a far
// baseline, apart and out of every pass, and a defender can be put on the
// lane of a pass at a fraction of its length and a distance beside it.
#pragma once
#include <cmath>
#include <initializer_list>

#include "gameplay/actors/actor_queries.h"
#include "gameplay/actors/game_actor.h"

namespace pass_lane {

// Every on-court player but the kept ones to z (1.5 m apart from x -700),
// standing still.
inline void ClearCourt(std::initializer_list<const GAME_ACTOR*> keep, float z = -1300.0f) {
  float x = -700.0f;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    bool kept = false;
    for (const GAME_ACTOR* k : keep) kept = kept || k == a;
    if (kept || !a->physics) continue;
    a->physics->position[0] = x;
    a->physics->position[2] = z;
    a->physics->velocity[0] = a->physics->velocity[2] = 0.0f;
    x += 150.0f;
  }
}

// The actor at fraction t of the pass from one player to another and lat
// to its side (along the pass direction (x, z) turned to (z, -x)),
// standing still.
inline void PutOnLane(GAME_ACTOR* d, const GAME_ACTOR* from, const GAME_ACTOR* to, float t, float lat) {
  const float* a = from->physics->position;
  const float* b = to->physics->position;
  const float dx = b[0] - a[0], dz = b[2] - a[2];
  const float len = std::hypot(dx, dz);
  const float ux = len > 0.0f ? dx / len : 0.0f, uz = len > 0.0f ? dz / len : 0.0f;
  d->physics->position[0] = a[0] + dx * t + uz * lat;
  d->physics->position[2] = a[2] + dz * t - ux * lat;
  d->physics->velocity[0] = d->physics->velocity[2] = 0.0f;
}

}  // namespace pass_lane
