#include "gameplay/rules/state/scoring_state.h"

#include <cmath>
#include <limits>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/actors/team/possession_values.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/stoppage/dead_ball_flow.h"
#include "gameplay/rules/stats/box_recorders.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/flow/restart_rules.h"
#include "gameplay/rules/state/rules_state.h"

namespace scoring_state_local {
RULES_SCORING_STATE state = {};
// The rules' own box-score recorders and shot-release match are the
// defaults of their entries.
RULES_SCORING_SERVICES Defaults() {
  RULES_SCORING_SERVICES s{};
  Rules_FillRecorderServices(&s);
  s.Rules_GetShotReleaseMatch = &Rules_GetShotReleaseMatch;
  return s;
}
RULES_SCORING_SERVICES services = Defaults();
constexpr uint32_t kBallKicked = 0x200000u;
// A drill that times its own possessions keeps the shot clock.
constexpr uint32_t kDrillKeepsShotClock = 0x4000000u;
}  // namespace scoring_state_local

namespace SSL = scoring_state_local;

RULES_SCORING_STATE* Rules_GetScoringState() { return &SSL::state; }

void Rules_ResetScoringState() {
  SSL::state = RULES_SCORING_STATE{};
  SSL::state.last_deflection_time = -std::numeric_limits<float>::max();
  SSL::state.team_foul_limit = 5;
  SSL::state.penalty_foul_limit = 5;
}

void Rules_SetFreeThrowKind(int32_t kind) {
  SSL::state.award.kind = kind;
  Rules_GetState()->free_throw_kind = kind;
}

void Rules_SetScoringServices(const RULES_SCORING_SERVICES* services) {
  SSL::services = services ? *services : SSL::Defaults();
}
const RULES_SCORING_SERVICES* Rules_GetScoringServices() { return &SSL::services; }

int32_t Rules_IsFreeThrowRestartDue() {
  const RULES_SCORING_SERVICES& sv = SSL::services;
  if (sv.Rules_IsConfirmPressed && sv.Rules_IsConfirmPressed()) return 1;
  return Rules_Now() >= Rules_GetPendingRecord()->due_time ? 1 : 0;
}

void Rules_RestartThrowIn() {
  RULES_SCORING_STATE& s = SSL::state;
  GAME_ACTOR* actor = Rules_GetPendingActor();
  if (GAME_BALL* ball = Ball_GetCurrentBall()) ball->flags &= ~SSL::kBallKicked;
  Rules_ClearPendingHook();
  // The shot clock at the throw-in: a full reset from the offence's back
  // half, else at least the short reset.
  if (actor && actor->physics && !CourtEval_IsDrillFlag2Set(SSL::kDrillKeepsShotClock)) {
    const float before = Rules_GetShotClock();
    if (actor->physics->position[2] * static_cast<float>(Rules_GetOffenceDirection()) < 0.0f)
      Rules_ResetShotClockToLength();
    else
      Rules_RaiseShotClockToResetLength();
    if (Rules_GetShotClock() != before) Actor_RaiseReplanRequest();
  }
  if (actor && actor->team && GameType_TestRuleBit(2, 17)) {
    s.award.left = 0;
    Rules_SetCheckBallSpot(actor, actor->team);
  } else {
    s.throw_in_ready = 1;
  }
  GameType_SetState(8);
  s.inbound_pending = 0;
  Rules_GetState()->restart_pending = 0;
}

void Player_StartFreeThrows() {
  RULES_SCORING_STATE& s = SSL::state;
  Rules_ClearPendingHook();
  if (GameType_TestRuleBit(2, 17) && s.award.shooter) {
    s.award.left = 0;
    Rules_SetCheckBallSpot(s.award.shooter, s.award.shooter->team);
    GameType_SetState(8);
    return;
  }
  // The free-throw start of the dead-ball flow: it lines the others up on
  // the lane, where setting the state alone left them running their live
  // rows through the throws.
  Rules_GetState()->restart_actor = s.award.shooter;
  Player_SetUpFreeThrows();
}

int32_t Rules_IsOnCourtPlayer(const GAME_ACTOR* actor) {
  return actor && actor->kind == ACTOR_KIND_PLAYER ? 1 : 0;
}
float Rules_Now() { return GameTimer_GetRootSeconds(); }
int32_t Rules_GetGameState() { return GameType_GetCurrentStateId(); }
GAME_ACTOR* Rules_FirstPlayer(const TEAM_GAME_RECORD* team) { return team ? team->first_player : nullptr; }
int32_t Rules_IsHomeSide(const TEAM_GAME_RECORD* team) { return team && team == Player_GetTeamGameRecord(0) ? 1 : 0; }

GAME_ACTOR* Rules_FindNearestReferee(int32_t focus_reason) {
  float focus[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  if (SSL::services.Behavior_GetPlayFocusPoint) {
    SSL::services.Behavior_GetPlayFocusPoint(focus_reason, focus);
  } else if (const GAME_BALL* ball = Ball_GetCurrentBall()) {
    for (int32_t i = 0; i < 4; ++i) focus[i] = ball->position[i];
  }
  GAME_ACTOR* best = nullptr;
  float best_d = std::numeric_limits<float>::max();
  for (GAME_ACTOR* a = Actor_GetKindHead(ACTOR_KIND_REFEREE); a; a = Actor_GetNextOfKind(a)) {
    if (!a->physics) continue;
    const float dx = a->physics->position[0] - focus[0];
    const float dz = a->physics->position[2] - focus[2];
    const float d = dx * dx + dz * dz;
    if (d < best_d) {
      best_d = d;
      best = a;
    }
  }
  return best;
}

void Rules_SignalNearestReferee(int32_t signal, int32_t focus_reason) {
  GAME_ACTOR* referee = Rules_FindNearestReferee(focus_reason);
  if (referee && SSL::services.Behavior_StartRefereeSignal) SSL::services.Behavior_StartRefereeSignal(referee, signal);
}

void Rules_SignalAllReferees(int32_t signal, int32_t focus_reason) {
  float focus[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  if (SSL::services.Behavior_GetPlayFocusPoint) SSL::services.Behavior_GetPlayFocusPoint(focus_reason, focus);
  if (!SSL::services.Behavior_StartRefereeSignal) return;
  for (GAME_ACTOR* a = Actor_GetKindHead(ACTOR_KIND_REFEREE); a; a = Actor_GetNextOfKind(a))
    SSL::services.Behavior_StartRefereeSignal(a, signal);
}
