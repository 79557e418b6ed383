#include "gameplay/courteval/defence/guard_spot_double.h"

#include <algorithm>
#include <cmath>

#include "engine/math/angle.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/defence/get_back.h"
#include "gameplay/actors/defence/help_defence.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/court_queries.h"
#include "gameplay/courteval/defence/defender_slots.h"
#include "gameplay/courteval/defence/guard_spot_help.h"
#include "gameplay/courteval/defence/guard_spot_steps.h"
#include "gameplay/courteval/defence/guard_spots.h"
#include "gameplay/courteval/defence/scheme_hooks.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"

namespace guard_spot_double_local {
COURTEVAL_DOUBLE_TEAM_RECORD record = {};

constexpr TUNING_CURVE3 kSqueeze = {152.4f, 304.8f, 457.2f, 0.7f, 0.5f, 0.0f};

float Direction() { return static_cast<float>(Actor_GetAttackDirection(Rules_GetState()->offence)); }
const float* Pos(const GAME_ACTOR* a) { return Actor_GetPositionOrOrigin(a); }
const float* Velocity(const GAME_ACTOR* a) { return CourtEval_GetVelocityOrStill(a); }
void Basket(float out[4]) { CourtEval_GetAttackedBasket(out); }
float Planar(const float* a, const float* b) { return Util_Hypot(b[0] - a[0], b[2] - a[2]); }
// The point at distance r from the basket toward p (the basket itself for p on it).
void Toward(float out[4], const float basket[4], const float* p, float r) {
  const float len = Planar(basket, p);
  out[0] = basket[0];
  out[1] = 0.0f;
  out[2] = basket[2];
  out[3] = 1.0f;
  if (!(len > 0.01f)) return;
  out[0] += (p[0] - basket[0]) * r / len;
  out[2] += (p[2] - basket[2]) * r / len;
}
// The point moves along its line to the basket to distance r.
void ToBasketDistance(float p[4], const float basket[4], float r) {
  float q[4];
  Toward(q, basket, p, r);
  p[0] = q[0];
  p[2] = q[2];
}
int32_t AngleDiff(int32_t a, int32_t b) {
  return std::abs(static_cast<int32_t>(static_cast<int16_t>(static_cast<uint16_t>((a - b) & 0xFFFF))));
}
}  // namespace guard_spot_double_local

namespace GSD = guard_spot_double_local;

COURTEVAL_DOUBLE_TEAM_RECORD* CourtEval_GetDoubleTeamRecord() { return &GSD::record; }
void CourtEval_ClearDoubleTeamRecord() { GSD::record = COURTEVAL_DOUBLE_TEAM_RECORD{}; }

void Actor_EnterDoubleTeam(TEAM_GAME_RECORD* team, int32_t) {
  Actor_EnterGetBackState(team);
  CourtEval_ClearDoubleTeamRecord();
  if (!team) return;
  float basket[4];
  GSD::Basket(basket);
  float best = 0.0f;
  for (GAME_ACTOR* d = team->first_player; d; d = Actor_GetNextTeammate(d)) {
    const float r = GSD::Planar(GSD::Pos(d), basket);
    if (!GSD::record.first_defender || r < best) {
      GSD::record.first_defender = d;
      best = r;
    }
  }
  GAME_ACTOR* handler = Actor_GetBallHandler();
  GSD::record.trapped = handler && handler->team != team ? handler : nullptr;
}

void Actor_UpdateDoubleTeam(TEAM_GAME_RECORD* team) {
  Actor_UpdateGetBackState(team, 0);
  if (CourtEval_GetControlState(team) != CONTROL_STATE_DOUBLE_TEAM) return;
  GAME_ACTOR* handler = Actor_GetBallHandler();
  if (handler && handler->team != team) GSD::record.trapped = handler;
}

int32_t CourtEval_IsDoubleTeamReacting(const GAME_ACTOR* defender) {
  const int32_t slot = Actor_GetCourtSlot(defender);
  if (slot < 1 || slot > 5) return 0;
  return Actor_GetHelpDefenceState()->ready_time[slot - 1] > GameTimer_GetRootSeconds() ? 1 : 0;
}

int32_t CourtEval_GetDoubleTeamOffBallSpot(COURTEVAL_GUARD_SPOT* spot, GAME_ACTOR* defender, GAME_ACTOR* opponent,
                                           int32_t squeeze, int32_t) {
  if (!spot || !defender || !opponent) return 0;
  // 1.
  if (!CourtEval_GetManToManSpot(spot, defender, opponent)) return 0;
  GAME_ACTOR* handler = Actor_GetBallHandler();
  const GAME_BALL* ball = Ball_GetCurrentBall();
  const float* o = GSD::Pos(opponent);
  const float d = GSD::Direction();
  // 2. A man far out on the weak side: sag toward the basket he attacks.
  if (opponent != handler && ball && ball->position[0] * o[0] < 0.0f) {
    const float* v = GSD::Velocity(opponent);
    const float y[4] = {std::clamp(o[0] + 0.5f * v[0], -762.0f, 762.0f), 0.0f,
                        std::clamp(o[2] + 0.5f * v[2], -1432.56f, 1432.56f), 1.0f};
    float b0[4];
    Player_GetTeamAttackBasket(b0, opponent);
    if (GSD::Planar(y, b0) > 1005.84f) GSD::Toward(spot->point, b0, y, 457.2f);
  }
  // 3. Squeeze: nearer the basket than the trapped player, narrower
  // toward him while he holds the ball.
  GAME_ACTOR* x = GSD::record.trapped;
  if (squeeze && x && handler != defender) {
    const float* xp = GSD::Pos(x);
    const float* xv = GSD::Velocity(x);
    const float z[4] = {xp[0] + 0.15f * xv[0], 0.0f, xp[2] + 0.15f * xv[2], 1.0f};
    if ((z[2] - spot->point[2]) * d > -91.44f) spot->point[2] = z[2] + 91.44f * d;
    if (x == handler && std::fabs(spot->point[0]) > std::fabs(z[0])) {
      float basket[4];
      GSD::Basket(basket);
      spot->point[0] *= 1.0f - TeamAI_EvalCurve3(&GSD::kSqueeze, GSD::Planar(z, basket));
    }
  }
  return 1;
}

int32_t CourtEval_GetDoubleTeamSchemeSpot(COURTEVAL_GUARD_SPOT* S, GAME_ACTOR* D, GAME_ACTOR* O) {
  if (!S || !D) return 0;
  if (!O) O = CourtEval_GetDefaultOpponent(D);
  if (!O) return Actor_GetStandSpot(S, D, O);
  const COURTEVAL_DOUBLE_TEAM_RECORD& R = GSD::record;
  const bool reacting = CourtEval_IsDoubleTeamReacting(D) != 0;
  GAME_ACTOR* H = Actor_GetBallHandler();
  float basket[4];
  GSD::Basket(basket);
  COURTEVAL_GUARD_SPOT made{};
  if (D != R.first_defender) {
    // 1.
    const int32_t s = D == R.never_sent[0] || D == R.never_sent[1] ? 0 : 1;
    if (!CourtEval_GetDoubleTeamOffBallSpot(&made, D, O, s, s)) return Actor_GetStandSpot(S, D, O);
    made.flags |= GUARD_SPOT_TIGHT;
    if (reacting && O != H) made.flags |= 0x800u;
  } else {
    // 2. The basket side of the handler, or between him and the man.
    const float g = R.side_position == 1 || R.side_position == 2 ? 365.76f : 243.84f;
    if (O != H && H && !R.no_split) {
      const float e = std::min(GSD::Planar(GSD::Pos(H), basket), GSD::Planar(GSD::Pos(O), basket));
      const int32_t to_basket =
          static_cast<int32_t>(Util_Atan2Angle16(basket[0] - GSD::Pos(D)[0], basket[2] - GSD::Pos(D)[2]));
      const float L = GSD::AngleDiff(Anim_GetActorFacing(D), to_basket) < 16384 ? 121.92f : 91.44f;
      const float M = std::clamp(L + (365.76f - L) * (e - 609.6f) / 304.8f, L, 365.76f);
      float u[4], o[4];
      GSD::Toward(u, basket, GSD::Pos(H), M);
      GSD::Toward(o, basket, GSD::Pos(O), M);
      made.point[0] = o[0] + 0.6f * (u[0] - o[0]);
      made.point[2] = o[2] + 0.6f * (u[2] - o[2]);
      made.point[3] = 1.0f;
    } else {
      if (O != H && H) O = H;
      COURTEVAL_GUARD_SPOT m0{};
      const int32_t have_m0 = CourtEval_GetManToManSpot(&m0, D, O);
      const float v = GSD::Planar(GSD::Pos(O), basket);
      if (v >= 609.6f)
        GSD::Toward(made.point, basket, GSD::Pos(O),
                    std::clamp(121.92f + (v - 609.6f) * 243.84f / 304.8f, 121.92f, 365.76f));
      else
        CourtEval_GetBasketPointToward(made.point, O, g);
      if (have_m0 && GSD::Planar(made.point, basket) > GSD::Planar(m0.point, basket)) made = m0;
    }
    const float rd = GSD::Planar(GSD::Pos(D), basket);
    if (GSD::Planar(made.point, basket) > rd) GSD::ToBasketDistance(made.point, basket, rd);
  }
  // 3.
  if (CourtEval_PushSpotWithDrive(D, O, 0.25f, &made)) made.flags |= GUARD_SPOT_CLOSE_MODE;
  // 4.
  if (Actor_MustSprintToSpot(&made, D, O)) made.flags |= GUARD_SPOT_BEATEN | GUARD_SPOT_TIGHT;
  else made.flags &= ~GUARD_SPOT_BEATEN;
  // 5.
  if (CourtEval_GetSlotReactionTime(Actor_GetCourtSlot(D)) < 1.0f) {
    CourtEval_KeepSpotOutOfLane(made.point, D, O);
    made.flags |= GUARD_SPOT_TIGHT;
  }
  // 6.
  made.point[0] = std::clamp(made.point[0], -701.04f, 701.04f);
  made.point[1] = 0.0f;
  made.point[2] = std::clamp(made.point[2], -1371.6f, 1371.6f);
  made.point[3] = 1.0f;
  if (!(made.flags & GUARD_SPOT_BEATEN) && CourtEval_IsSpotLoose(&made, D, O)) made.flags |= GUARD_SPOT_LOOSE;
  made.tag = Actor_GetHandle(O);
  *S = made;
  return 1;
}
