/*
 * Turns the offset between two actors into the player's own frame, then scans the rows for the
 * recorded place nearest to it, trying each row plain and then mirrored. The result record starts
 * as a complete no-fit answer, so a missing actor, physics record or table, or a count of 0, needs
 * no separate exit.
 */
#include "gameplay/players/clips/obstacle_fit.h"

#include <cmath>

#include "engine/math/angle.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"

float Player_FitObstacleRows(GAME_ACTOR* player, GAME_ACTOR* other, PLAYER_OBSTACLE_ROW* rows, int32_t count,
                             PLAYER_OBSTACLE_SEARCH* out) {
  PLAYER_OBSTACLE_SEARCH best{player, other, nullptr, 0, PLAYER_OBSTACLE_NO_FIT};
  if (player && other && player->physics && other->physics && rows) {
    const float* p = player->physics->position;
    const float* q = other->physics->position;
    const float dx = q[0] - p[0], dz = q[2] - p[2];
    float s = 0.0f, c = 1.0f;
    Util_AngleSinCos(player->physics->facing, &s, &c);
    // Facing 0 looks along +z, 0x4000 along +x: ahead (s, c), right (c, -s).
    const float across = dx * c - dz * s;
    const float ahead = dx * s + dz * c;
    for (int32_t i = 0; i < count; ++i) {
      PLAYER_OBSTACLE_ROW* row = &rows[i];
      for (int32_t m = 0; m < 2; ++m) {
        if (!Anim_GetRefAnimation(m ? &row->mirrored : &row->plain)) continue;
        const float ex = across - (m ? -row->offset[0] : row->offset[0]);
        const float ez = ahead - row->offset[1];
        const float fit = std::sqrt(ex * ex + ez * ez);
        // Strictly less keeps the earlier of two equal fits, and the plain clip before its own
        // mirror image.
        if (fit < best.fit) {
          best.row = row;
          best.mirrored = m;
          best.fit = fit;
        }
      }
    }
  }
  if (out) *out = best;
  return best.fit;
}
