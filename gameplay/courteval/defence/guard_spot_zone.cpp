#include "gameplay/courteval/defence/guard_spot_zone.h"

#include <algorithm>
#include <cmath>

#include "engine/math/hypot.h"
#include "gameplay/actors/defence/actor_marks.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/defence/help_defence.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/decisions/zone_candidates.h"
#include "gameplay/courteval/defence/defender_slots.h"
#include "gameplay/courteval/defence/guard_spot_help.h"
#include "gameplay/courteval/defence/guard_spot_steps.h"
#include "gameplay/courteval/defence/guard_spots.h"
#include "gameplay/courteval/defence/scheme_hooks.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"

namespace guard_spot_zone_local {
COURTEVAL_INBOUND_PRESSURE_SEAMS seams = {};

constexpr int32_t kModeMan = DEFENDER_SPOT_DOUBLING;  // 72
constexpr int32_t kModeStand = DEFENDER_SPOT_NONE;    // 73
constexpr uint32_t kGuardAnyway = 0x21u;
constexpr uint32_t kSagToBall = 0x80u;
constexpr uint32_t kDepthLimit = 0x100u;
constexpr uint32_t kSideLimit = 0x200u;
constexpr float kClampX = 670.56f;
constexpr float kClampZ = 1341.12f;
constexpr int32_t kDoubleSpread = 10923;  // 60 degrees

float Direction() { return static_cast<float>(Actor_GetAttackDirection(Rules_GetState()->offence)); }
const float* Pos(const GAME_ACTOR* a) { return Actor_GetPositionOrOrigin(a); }
void Ahead(const GAME_ACTOR* a, float t, float out[4]) {
  const float* p = Pos(a);
  const float* v = CourtEval_GetVelocityOrStill(a);
  out[0] = p[0] + t * v[0];
  out[1] = 0.0f;
  out[2] = p[2] + t * v[2];
  out[3] = 1.0f;
}
float Planar(const float* a, const float* b) { return Util_Hypot(b[0] - a[0], b[2] - a[2]); }
GAME_ACTOR* BallTarget(const GAME_ACTOR* d) {
  const COURTEVAL_DEFENDER_SLOT* s = CourtEval_GetDefenderSlot(Actor_GetCourtSlot(d));
  return s ? s->ball_target : nullptr;
}
void ClampToCourt(COURTEVAL_GUARD_SPOT* s) {
  s->point[0] = std::clamp(s->point[0], -kClampX, kClampX);
  s->point[1] = 0.0f;
  s->point[2] = std::clamp(s->point[2], -kClampZ, kClampZ);
  s->point[3] = 1.0f;
}
// Keeps one coordinate (i) of p within c[i] +- half, moving the other (j)
// along the line from c.
void KeepWithin(float p[4], const float c[4], int32_t i, int32_t j, float half) {
  const float lo = c[i] - half, hi = c[i] + half;
  const float v = p[i] < lo ? lo : (p[i] > hi ? hi : p[i]);
  if (v == p[i]) return;
  const float old = p[i] - c[i];
  p[j] = c[j] + (p[j] - c[j]) * (v - c[i]) / old;
  p[i] = v;
}
}  // namespace guard_spot_zone_local

namespace GSZ = guard_spot_zone_local;

void CourtEval_SetInboundPressureSeams(const COURTEVAL_INBOUND_PRESSURE_SEAMS* seams) {
  GSZ::seams = seams ? *seams : COURTEVAL_INBOUND_PRESSURE_SEAMS{};
}
const COURTEVAL_INBOUND_PRESSURE_SEAMS& CourtEval_GetInboundPressureSeams() { return GSZ::seams; }

int32_t CourtEval_GetInboundPressureSpot(COURTEVAL_GUARD_SPOT* S, GAME_ACTOR* D, GAME_ACTOR* O) {
  if (!S || !D || !O) return 0;
  S->point[0] = S->point[1] = S->point[2] = 0.0f;
  S->point[3] = 1.0f;
  if (GameType_GetCurrentStateId() != GAME_STATE_DEAD_BALL) return 0;
  if (!GSZ::seams.Camera_GetFocusActor || GSZ::seams.Camera_GetFocusActor() != D) return 0;
  const float d = GSZ::Direction();
  const float* dp = GSZ::Pos(D);
  const float* op = GSZ::Pos(O);
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (d * dp[2] < 152.4f || d * (op[2] - dp[2]) > 91.44f || (ball && ball->holder)) return 0;
  if (GSZ::seams.Behavior_HasScriptedEntry && GSZ::seams.Behavior_HasScriptedEntry(O)) return 0;
  const float still = O->anim_state ? O->anim_state->stand_still_time : 0.0f;
  if (GSZ::seams.Behavior_GetMoveTargetPoint && GSZ::seams.Behavior_GetMoveTargetPoint(O, S->point) && still < 0.1f)
    return 0;
  if (!Actor_GetRecentGuardSpot(D, S->point, 0.0666667f)) return 0;
  S->flags = GUARD_SPOT_LOOSE;
  return 1;
}

int32_t CourtEval_ComputeZoneAreaSpot(COURTEVAL_GUARD_SPOT* S, const COURTEVAL_ZONE_SLOT* R, GAME_ACTOR* D) {
  if (!S || !R || !D || !D->team) return 0;
  const float C[4] = {R->centre_x, 0.0f, R->centre_z, 1.0f};
  const float d = GSZ::Direction();
  float basket[4];
  CourtEval_GetAttackedBasket(basket);
  // 1. Whether the ball target's zone guard is on him.
  GAME_ACTOR* T = GSZ::BallTarget(D);
  bool covered = false;
  if (T) {
    for (GAME_ACTOR* p = D->team->first_player; p; p = Actor_GetNextTeammate(p)) {
      const COURTEVAL_ZONE_SLOT* r = Actor_GetDefenderRecord(p);
      if (!r || r->target != T) continue;
      covered = CourtEval_GetGuardGap(p, T, 0.0f, 0.0f) < 91.44f;
      break;
    }
  }
  // 2. The man to pick up.
  GAME_ACTOR* P = nullptr;
  const TEAM_GAME_RECORD* offence = D->team->opponent;
  for (GAME_ACTOR* q = offence ? offence->first_player : nullptr; q; q = Actor_GetNextTeammate(q)) {
    if (!Behavior_IsZoneCandidate(q, R, D)) continue;
    if (q == T && !covered) {
      P = q;
      break;
    }
    if (!P || Behavior_CompareZoneCandidates(C, D, q, P) < 0.0f) P = q;
  }
  // 3. Where the ball is.
  float B[4];
  if (T) GSZ::Ahead(T, 0.5f, B);
  else GSZ::Ahead(D->assignment ? D->assignment : D, 0.0f, B);
  *S = COURTEVAL_GUARD_SPOT{};
  GAME_ACTOR* tag = P;
  if (P) {
    // 4.
    float Q[4];
    GSZ::Ahead(P, 0.25f, Q);
    COURTEVAL_GUARD_CONTEXT c;
    if (P != T && std::fabs(Q[2]) > std::fabs(C[2])) {
      CourtEval_BuildGuardContext(&c, D, P, CourtEval_CurrentValue());
      c.zoneRequest = 1;
      c.bodyWidthCopy = Behavior_GetZoneGuardDistance(P);
      CourtEval_ComputeHelpDenySpot(S, &c);
    } else if (!CourtEval_GetInboundPressureSpot(S, D, P)) {
      if (P != T) {
        CourtEval_BuildGuardContext(&c, D, P, CourtEval_CurrentValue());
        CourtEval_ComputeHelpDenySpot(S, &c);
      } else {
        CourtEval_BuildGuardContext(&c, D, P, CourtEval_ChoosePickupLevel(D, P, CourtEval_CurrentValue()));
        CourtEval_ComputeGuardSpot(S, &c);
      }
    }
    GSZ::KeepWithin(S->point, C, 0, 2, R->inner_half_width);
    GSZ::KeepWithin(S->point, C, 2, 0, R->inner_half_depth);
  } else {
    // 5. Nobody in the area: the centre, or on the ball's line.
    if (R->flags & GSZ::kSagToBall) {
      const float v[2] = {C[0] - basket[0], C[2] - basket[2]};
      const float bl = GSZ::Planar(basket, B);
      const float w[2] = {bl > 0.0f ? (B[0] - basket[0]) / bl : 0.0f, bl > 0.0f ? (B[2] - basket[2]) / bl : 0.0f};
      const float along = v[0] * w[0] + v[1] * w[1];
      const float held = std::clamp(along, 91.44f, std::max(bl - 243.84f, 121.92f));
      float rest[2] = {v[0] - along * w[0], v[1] - along * w[1]};
      const float rl = Util_Hypot(rest[0], rest[1]);
      if (rl > 243.84f) {
        rest[0] *= 243.84f / rl;
        rest[1] *= 243.84f / rl;
      }
      S->point[0] = basket[0] + held * w[0] + rest[0];
      S->point[2] = basket[2] + held * w[1] + rest[1];
    } else {
      S->point[0] = C[0];
      S->point[2] = C[2];
    }
    S->point[1] = 0.0f;
    S->point[3] = 1.0f;
    tag = Player_FindNearestOnTeam(offence, nullptr, S->point);
  }
  // 6. Depth and side limits.
  if (R->flags & (GSZ::kDepthLimit | GSZ::kSideLimit)) {
    const float e = (R->flags & GSZ::kSideLimit) ? 1251.5215f : 853.44f;
    if ((S->point[2] - B[2]) * d < 0.0f) S->point[2] = std::clamp(B[2], -e, e);
    if ((R->flags & (GSZ::kDepthLimit | GSZ::kSideLimit)) == (GSZ::kDepthLimit | GSZ::kSideLimit)) {
      float& x = S->point[0];
      if (x * B[0] < 0.0f) {
        x = std::clamp(x, -243.84f, 243.84f);
      } else if (std::fabs(x) > std::fabs(B[0]) && std::fabs(x) > 243.84f) {
        x = std::copysign(std::max(std::fabs(B[0]), 243.84f), x);
      }
    }
  }
  // 7.
  S->tag = Actor_GetHandle(tag);
  return CourtEval_KeepSpotOutOfLane(S->point, D, tag);
}

int32_t CourtEval_ComputeZoneDefenderSpot(COURTEVAL_GUARD_SPOT* S, GAME_ACTOR* D) {
  if (!S || !D) return 0;
  COURTEVAL_ZONE_SLOT* R = Actor_GetDefenderRecord(D);
  const DEFENCE_COVERAGE* zone = Actor_GetDefenceCoverage(D->team);
  if (!R || !zone) return 0;
  // 1.
  S->tag = 0;
  bool by_man = true;
  // 2. The zone guards men now.
  if (zone->switch_to_opponents) {
    GAME_ACTOR* o = Actor_GetOpponent(D);
    if (zone->switch_to_man && o) {
      if (!CourtEval_GetManToManSpot(S, D, o)) return Actor_GetStandSpot(S, D, o);
      return 1;
    }
    by_man = false;
  }
  // 3. The slot guards its man.
  if (by_man && R->target && ((R->flags & GSZ::kGuardAnyway) || R->spot_id == GSZ::kModeMan)) {
    const int32_t made = R->double_team ? CourtEval_ComputeDoubleTeamSpot(S, D, R->target, GSZ::kDoubleSpread)
                                        : CourtEval_GetManToManSpot(S, D, R->target);
    if (!made) return Actor_GetStandSpot(S, D, R->target);
    S->tag = Actor_GetHandle(R->target);
    return 1;
  }
  // 4. Stand.
  if (R->spot_id == GSZ::kModeStand) {
    GSZ::Ahead(D, 0.0f, S->point);
    S->flags = 0;
    GSZ::ClampToCourt(S);
    return 1;
  }
  // 5. Guard the area.
  CourtEval_ComputeZoneAreaSpot(S, R, D);
  GSZ::ClampToCourt(S);
  S->flags = Rules_IsActorInBounds(D, -91.44f) ? 2u : 4u;
  return 1;
}
