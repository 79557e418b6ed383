// Pass-lane set-ups for tests of code that reads a move decision's pass
// options: the players a test does not name are lined up along a far
// baseline, apart and out of every pass, and a defender can be put on the
// lane of a pass at a fraction of its length and a distance beside it.
// The options reach for the ball with an opponent's joints, which a test
// court never poses: these moves carry the joints along (all at the
// actor's position), so move opponents with Put, not the bare position.
#pragma once
#include <cmath>
#include <initializer_list>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/courteval/offence/situation_flags.h"

namespace pass_lane {

// The actor to (x, z), standing still, his joints with him.
inline void Put(GAME_ACTOR* a, float x, float z) {
  if (!a || !a->physics) return;
  a->physics->position[0] = x;
  a->physics->position[2] = z;
  a->physics->velocity[0] = a->physics->velocity[2] = 0.0f;
  if (a->pose)
    for (int32_t j = 0; j < ACTOR_POSE_JOINTS; ++j) {
      a->pose[j].m[3][0] = x;
      a->pose[j].m[3][1] = a->physics->position[1];
      a->pose[j].m[3][2] = z;
      a->pose[j].m[3][3] = 1.0f;
    }
}

// The benches (an unplaced bench stands on the centre spot) to a row off
// the side line by the far end.
inline void ClearBenches(float z = -1300.0f) {
  float x = 900.0f;
  for (GAME_ACTOR* a = Actor_GetFirstBench(); a; a = Actor_GetNextOfKind(a)) {
    Put(a, x, z);
    x += 50.0f;
  }
}

// Every player's joints to where he stands, as the animation would pose
// them (for frames that move players by their positions).
inline void CarryJoints() {
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
    if (a->kind == ACTOR_KIND_PLAYER && a->physics) {
      const float x = a->physics->position[0], z = a->physics->position[2];
      const float vx = a->physics->velocity[0], vz = a->physics->velocity[2];
      Put(a, x, z);
      a->physics->velocity[0] = vx;
      a->physics->velocity[2] = vz;
    }
}

// Every player but the kept ones, the benches too (the pass options count
// every player of the actor list, and an unplaced bench stands on the
// centre spot), to z, 1 m apart from x -800, standing still.
inline void ClearCourt(std::initializer_list<const GAME_ACTOR*> keep, float z = -1300.0f) {
  float x = -800.0f;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    bool kept = false;
    for (const GAME_ACTOR* k : keep) kept = kept || k == a;
    if (kept || !a->physics || a->kind != ACTOR_KIND_PLAYER) continue;
    Put(a, x, z);
    x += 100.0f;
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
  Put(d, a[0] + dx * t + uz * lat, a[2] + dz * t - ux * lat);
}

// Puts d on the pass from p to q, searching 0.2 to 0.9 of its length and 0
// to 250 beside it, where the current option of q's move decision (request
// flags 0x20100) is one the test wants; false when no spot gives one.
template <typename WANT>
bool CoverSo(GAME_ACTOR* d, GAME_ACTOR* p, GAME_ACTOR* q, WANT want) {
  for (float t : {0.8f, 0.6f, 0.9f, 0.4f, 0.2f})
    for (float lat = 0.0f; lat <= 250.0f; lat += 10.0f) {
      PutOnLane(d, p, q, t, lat);
      MOVE_DECISION m;
      CourtEval_ScorePassTarget(&m, p, q, 0x20100u);
      const MOVE_OPTION* o = MoveDecision_GetCurrentOption(&m);
      if (o && want(*o)) return true;
    }
  return false;
}

}  // namespace pass_lane
