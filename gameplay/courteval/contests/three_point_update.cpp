#include "gameplay/courteval/contests/three_point_update.h"

#include <cmath>

#include "engine/input/actor_controller.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/contests/three_point_flow.h"
#include "gameplay/courteval/contests/contest_queries.h"
#include "gameplay/players/stoppage/game_mode_predicates.h"

namespace three_point_update_local {
constexpr float kDrift = 152.4f;
constexpr float kNudge = 0.25f;

// A shooter counted at his rack but pushed off it comes back a quarter of
// the way each frame.
void KeepShooterAtRack(const ThreePointFlow* f) {
  GAME_ACTOR* a = f->shooter;
  if (!a || !a->physics || !f->ball_cursor || !GameType_IsShooterAtRack(a)) return;
  const int32_t r = GameType_GetRackIndex(f->ball_cursor);
  if (r < 0 || r >= THREE_POINT_RACKS) return;
  const float* rack = CourtEval_GetContestRecord()->rack_spots[r];
  const float dx = rack[0] - a->physics->position[0], dz = rack[2] - a->physics->position[2];
  if (Util_Hypot(dx, dz) <= kDrift) return;
  a->physics->position[0] += kNudge * dx;
  a->physics->position[2] += kNudge * dz;
}
}  // namespace three_point_update_local

void CourtEval_UpdateThreePointContest(float frame_time) {
  if (!GameType_IsThreePointContest()) return;
  ThreePointFlow* f = GameType_GetThreePointFlow();
  if (f->state < 0 || f->state >= THREE_POINT_STATES) return;
  f->time_in_state += frame_time;
  CourtEval_ReturnLowContestBalls();
  if (f->state == THREE_POINT_STATE_SHOOTING) three_point_update_local::KeepShooterAtRack(f);
  const ThreePointStateTiming& t = THREE_POINT_STATE_TIMING[f->state];
  if (f->time_in_state >= t.duration) {
    GameType_AdvanceThreePointState();
  } else if (t.skippable && f->time_in_state > t.minimum && Player_PollSkipButton(nullptr, 0, 0)) {
    GameType_AdvanceThreePointState();
  }
}

void CourtEval_UpdateShooter(GAME_ACTOR* shooter) {
  if (!shooter || !shooter->controller || !GameType_GetRhythm()->visible) return;
  shooter->controller->stick_magnitude = 0.0f;
}
