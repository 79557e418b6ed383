/*
 * Walks the actor list and stops at the first one whose circle reaches the widened segment,
 * ignoring height and actors without physics.
 */
#include "gameplay/actors/collision/court_path.h"

#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"

int32_t Actor_TestCourtPath(const float from[4], const float to[4], float half_width, const GAME_ACTOR* first,
                            const GAME_ACTOR* second) {
  if (!from || !to) return 0;
  const float vx = to[0] - from[0], vz = to[2] - from[2];
  const float len2 = vx * vx + vz * vz;
  for (const GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    if (a == first || a == second || !a->physics) continue;
    const float* c = a->physics->position;
    // Projects the actor onto the segment, clamped to its ends; a zero-length segment becomes a
    // point test at from.
    float t = len2 > 0.0f ? ((c[0] - from[0]) * vx + (c[2] - from[2]) * vz) / len2 : 0.0f;
    t = t < 0.0f ? 0.0f : t > 1.0f ? 1.0f : t;
    const float ex = from[0] + t * vx - c[0], ez = from[2] + t * vz - c[2];
    // Compared squared to avoid a root; an actor exactly at reach does not block.
    const float reach = half_width + Actor_GetCollisionRadius(a);
    if (ex * ex + ez * ez < reach * reach) return 1;
  }
  return 0;
}
