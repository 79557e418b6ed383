/*
 * Answers questions about the ball afresh on each call, from the current ball, the root clock and
 * the game mode, and keeps no state of its own. The landing functions write a point at height 0,
 * and the heading functions convert between planar vectors and 16-bit angles. Both pass functions
 * first find the team's holder, then the slot's player; one runs the pass, the other fills the
 * side's request record.
 */
#include "gameplay/rules/state/rules_ball.h"

#include <algorithm>
#include <cmath>

#include "engine/math/angle.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/ball/physics/ball_prediction.h"
#include "gameplay/ball/reactions/ball_reactions.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/pass_requests.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"

int32_t Rules_IsBallContactAllowed(const GAME_BALL* ball) {
  if (!ball || (ball->flags & BALL_FLAG_NO_COOLDOWN)) return 0;
  // Only a time before the stamp is refused, so contact opens at the very moment the clock reaches
  // it.
  if (GameTimer_GetRootSeconds() < ball->step_stamp) return 0;
  if (ball->state == 5 || ball->state == 6) return 0;
  if (!ball->holder) return 1;
  return GameMode_IsLocalVariant2() ? 0 : 1;
}

int32_t Rules_ActorHasBall(const GAME_ACTOR* actor) { return actor ? Actor_IsHoldingBall(actor) : 0; }

int32_t Rules_GetBallState() {
  if (GameMode_IsLocalVariant2()) return RULES_BALL_OUT_OF_PLAY;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  return ball ? ball->state : 0;
}

GAME_ACTOR* Rules_GetLastBallHolder() {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  return ball && !GameMode_IsLocalVariant2() ? ball->last_holder : nullptr;
}

GAME_ACTOR* Rules_GetLastBallHolderPlayer() {
  GAME_ACTOR* last = Rules_GetLastBallHolder();
  return last && last->kind == ACTOR_KIND_PLAYER ? last : nullptr;
}

GAME_ACTOR* Rules_GetTeamPlayerAtSlot(int32_t slot, const TEAM_GAME_RECORD* team) {
  if (!team) return nullptr;
  constexpr int32_t kDefaultPerSide = 5;
  const int32_t per_side = GameType_GetRuleWord(4) ? static_cast<int32_t>(GameType_GetRuleWord(4)) : kDefaultPerSide;
  // With 5 a side, slot 7 looks for 5 and slot 0 for 1. The inner max keeps the upper bound from
  // falling below the lower one, which std::clamp does not allow.
  const int32_t wanted = std::clamp(slot, 1, std::max(per_side, 1));
  for (GAME_ACTOR* a = team->first_player; a; a = Actor_GetNextTeammate(a))
    if (Actor_GetCourtSlot(a) == wanted) return a;
  // A slot in range can still have nobody in it, so callers must test for null.
  return nullptr;
}

int32_t Rules_GetVectorAngle(const float vector[4]) {
  // x goes in first and z second, matching the sine on x and cosine on z in Rules_VectorFromAngle.
  return vector ? static_cast<int32_t>(Util_Atan2Angle16(vector[0], vector[2])) : 0;
}

int32_t Rules_GetHeadingBetween(const float from[4], const float to[4]) {
  if (!from || !to) return 0;
  const float d[4] = {to[0] - from[0], 0.0f, to[2] - from[2], 0.0f};
  return Rules_GetVectorAngle(d);
}

void Rules_VectorFromAngle(int32_t angle, float out[4], float length) {
  if (!out) return;
  constexpr float kTwoPi = 6.2831853f;
  // A full turn is 65536 units: 16384 is a quarter turn and gives about (length, 0, 0), while 0
  // gives (0, 0, length).
  const float a = static_cast<float>(angle) * kTwoPi / 65536.0f;
  out[0] = std::sin(a) * length, out[1] = 0.0f, out[2] = std::cos(a) * length, out[3] = 0.0f;
}

void Rules_GetBallLandingPoint(const GAME_BALL* ball, float out[4]) {
  if (!out) return;
  // Written before the ball is tested, so a null ball still leaves the origin in the output.
  out[0] = out[1] = out[2] = 0.0f;
  out[3] = 1.0f;
  if (!ball) return;
  // The stored point, until it is about to pass: then where the ball is
  // about to be.
  if (!(ball->landing_time < GameTimer_GetRootSeconds() + RULES_LANDING_LOOK_AHEAD)) {
    out[0] = ball->landing_point[0];
    out[2] = ball->landing_point[2];
    return;
  }
  Ball_PredictState(ball, out, RULES_LANDING_LOOK_AHEAD);
  // Flattened after the prediction, which writes into the same array.
  out[1] = 0.0f;
}

int32_t Rules_PredictCurrentBall(float out[4]) {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  // Runs even without a ball, so the output is filled when the result is 0.
  Rules_GetBallLandingPoint(ball, out);
  return ball ? 1 : 0;
}

namespace rules_ball_local {
// The holder of the current ball when he is an on-court player of the team.
GAME_ACTOR* TeamHolder(const TEAM_GAME_RECORD* team) {
  GAME_ACTOR* holder = team ? Rules_GetBallHolder() : nullptr;
  return holder && holder->team == team ? holder : nullptr;
}
// Every team but side 0's counts as side 1, null included; both callers have a holder of the team
// before they ask.
int32_t SideOf(const TEAM_GAME_RECORD* team) { return team == Player_GetTeamGameRecord(0) ? 0 : 1; }
}  // namespace rules_ball_local

void Rules_RequestPassToSlot(TEAM_GAME_RECORD* team, int32_t slot) {
  GAME_ACTOR* holder = rules_ball_local::TeamHolder(team);
  if (!holder || !Rules_GetTeamPlayerAtSlot(slot, team)) return;
  Player_RunTeamPass(rules_ball_local::SideOf(team), holder, team, slot);
}

void Rules_StorePassRequest(TEAM_GAME_RECORD* team, int32_t slot) {
  GAME_ACTOR* holder = rules_ball_local::TeamHolder(team);
  GAME_ACTOR* receiver = holder ? Rules_GetTeamPlayerAtSlot(slot, team) : nullptr;
  // Without a holder the receiver is null too, so this one test covers both.
  if (!receiver || receiver == holder) return;
  PassRequestRecord* r = Player_GetPassRequestRecord(rules_ball_local::SideOf(team));
  *r = PassRequestRecord{holder, receiver, team, GameType_GetCurrentStateId(), RULES_PASS_REQUEST_KIND, slot};
}
