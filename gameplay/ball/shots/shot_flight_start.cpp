#include "gameplay/ball/shots/shot_flight_start.h"

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/offence/crash_roles.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/launchers/defence_launchers.h"
#include "gameplay/behavior/launchers/spots_and_rolls.h"
#include "gameplay/contests/dunk_contest_flow.h"
#include "gameplay/contests/three_point_flow.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"

namespace shot_flight_start_local {
constexpr int32_t kShotState = 3;
// The shot already set up: its ball and the time it entered its flight.
const GAME_BALL* last_ball = nullptr;
float last_time = -1.0f;
}  // namespace shot_flight_start_local

namespace SFS = shot_flight_start_local;

void Ball_ResetShotFlightStart() {
  SFS::last_ball = nullptr;
  SFS::last_time = -1.0f;
}

void Ball_StartShotFlight(GAME_BALL* ball) {
  // A contest's shooter has nobody to rebound for him.
  if (!ball || ball != Ball_GetCurrentBall() || ball->state != SFS::kShotState || GameType_IsThreePointContest() ||
      GameType_IsDunkContest())
    return;
  if (ball == SFS::last_ball && ball->state_time == SFS::last_time) return;
  SFS::last_ball = ball;
  SFS::last_time = ball->state_time;
  Behavior_SetAllReboundDelays(ball);
  const RULES_STATE* r = Rules_GetState();
  if (GameType_GetCurrentStateId() != GAME_STATE_LIVE || r->free_throw_in_flight) return;
  // A tip or a contact release leaves the shooter word of an earlier shot:
  // the side is the last holder's.
  const GAME_ACTOR* by = ball->last_holder && ball->last_holder->team ? ball->last_holder : ball->shooter;
  TEAM_GAME_RECORD* shooting = by && by->team ? by->team : r->offence;
  if (!shooting) return;
  Actor_AssignCrashRoles(shooting);
  for (GAME_ACTOR* p = shooting->first_player; p; p = Actor_GetNextTeammate(p)) Actor_PushCrashBehaviour(p);
  if (shooting->opponent)
    for (GAME_ACTOR* p = shooting->opponent->first_player; p; p = Actor_GetNextTeammate(p))
      Behavior_PushRunMove114Predict(p);
}
