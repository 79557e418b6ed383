#include "gameplay/teamai/passes/move_adjust.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/math/angle.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/anim/services/turn_speed.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/behavior/restarts/restart_steps.h"
#include "gameplay/behavior/offence/set_play_rows.h"
#include "gameplay/actors/core/move_decision_types.h"
#include "gameplay/courteval/offence/situation_flags.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/passes/move_seams.h"
#include "gameplay/teamai/passes/pass_outcome.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "league/game_mode/settings/game_settings.h"

namespace move_adjust_local {

constexpr float kBasketZ = 1274.445f;
constexpr float kThreeRadius = 723.9f;
constexpr float kCornerX = 670.56f;
constexpr float kCornerDepth = 1005.84f;
constexpr float kClear = 121.92f;
constexpr float kMovingTurn = 210.0f;
constexpr TUNING_CURVE2 kPhase3Cap = {914.4f, 1371.6f, 609.6f, 1066.8f};
constexpr uint32_t kStateDriveCut = 0x4c000000u;

const float* Pos(const GAME_ACTOR* a) { return a->physics->position; }
float Speed(const GAME_ACTOR* a) { return Util_Hypot(a->physics->velocity[0], a->physics->velocity[2]); }
float Dir(const GAME_ACTOR* a) { return static_cast<float>(Actor_GetAttackDirection(a ? a->team : nullptr)); }
float Scale(const GAME_ACTOR* a) { return a->scale > 0.0f ? a->scale : 1.0f; }
int32_t Heading(float dx, float dz) { return static_cast<int32_t>(Util_Atan2Angle16(dx, dz)); }
int32_t Diff16(int32_t a, int32_t b) { return static_cast<int16_t>(static_cast<uint16_t>(a - b)); }
// The basket of the offence, V's team's when V has one.
void Basket(const GAME_ACTOR* a, float out[4]) { Actor_GetBasketPoint(out, Actor_GetAttackDirection(a ? a->team : nullptr)); }
float Planar(const float* a, const float* b) { return Util_Hypot(a[0] - b[0], a[2] - b[2]); }
float Phase(const GAME_ACTOR* a) { return a && a->team && a->team->control ? static_cast<float>(a->team->control->phase) : 0.0f; }

// The kind-0 pass speed (or its fast twin) at the distance.
float PassSpeed(float d, int32_t fast) {
  return TeamAI_GetKindPassSpeed(0, d, fast ? SITUATION_FLAG_FAST_RUN : 0u);
}

}  // namespace move_adjust_local

namespace MAL = move_adjust_local;

float TeamAI_SolveMeetingTime(float a, float b, float c) {
  float roots[2];
  const int32_t n = Util_SolveQuadratic(roots, a, b, c);
  if (n == 1) return std::isfinite(roots[0]) && roots[0] >= 0.0f ? roots[0] : -1.0f;
  if (n < 2) return -1.0f;
  float lo = std::min(roots[0], roots[1]), hi = std::max(roots[0], roots[1]);
  if (!std::isfinite(lo)) lo = hi;
  if (!std::isfinite(hi)) hi = lo;
  if (lo >= 0.0f) return lo;
  return hi >= 0.0f ? hi : -1.0f;
}

int32_t TeamAI_GetTurnClass(int32_t a) {
  const int32_t m = std::abs(static_cast<int32_t>(static_cast<int16_t>(static_cast<uint16_t>(a))));
  const int32_t v = m == 0x8000 ? 0x8000 : m;
  return v < 0x3000 ? 0 : v < 0x5000 ? 1 : v < 0x7000 ? 2 : 3;
}

float TeamAI_GetRunRateFactor(const GAME_ACTOR* p, float j, int32_t k) {
  if (!p || !p->physics) return 1.0f;
  const float scale = MAL::Scale(p);
  if (k == 0 && MAL::Speed(p) >= MAL::kMovingTurn && j > 0.0f) return std::clamp(MAL::Speed(p) / (j * scale), 0.67f, 1.3f);
  return 1.0f / scale;
}

int32_t TeamAI_SolveLeadPassIntercept(const float x[4], const float v[4], float out[4], const float b[4], float lead,
                                      int32_t fast) {
  if (!x || !v || !out || !b) return 0;
  for (int32_t i = 0; i < 4; ++i) out[i] = x[i];
  float lo = 200.0f, hi = 2000.0f;
  const float xp[2] = {x[0] + v[0] * lead, x[2] + v[2] * lead};
  const float bx = b[0] - xp[0], bz = b[2] - xp[1];
  const float vv = v[0] * v[0] + v[2] * v[2];
  int32_t n = 0;
  while (n < 8) {
    ++n;
    const float m = (lo + hi) * 0.5f;
    const float tau = TeamAI_SolveMeetingTime(m * m - vv, 2.0f * (v[0] * bx + v[2] * bz), -(bx * bx + bz * bz));
    if (tau < 0.0f) {
      lo = m;
      continue;
    }
    out[0] = xp[0] + v[0] * tau;
    out[1] = 0.0f;
    out[2] = xp[1] + v[2] * tau;
    out[3] = 1.0f;
    const float a = MAL::PassSpeed(m * tau, fast);
    if (0.95f * a > m)
      lo = m;
    else if (m > a)
      hi = m;
    else
      break;
  }
  return n;
}

void TeamAI_KeepClearOfReference(const GAME_ACTOR* v, float p[4]) {
  if (!v || !v->physics || !p) return;
  const float* q = MAL::Pos(v);
  const float dx = p[0] - q[0], dz = p[2] - q[2], dw = p[3] - q[3];
  const float d = std::sqrt(dx * dx + dz * dz + dw * dw);
  if (d > 0.1f && d < MAL::kClear) {
    const float k = MAL::kClear / d;
    p[0] = q[0] + dx * k;
    p[2] = q[2] + dz * k;
    p[3] = q[3] + dw * k;
  }
}

int32_t TeamAI_PushOutsideThreeLine(float out[4], const float p[4], float i, float o, float c) {
  if (!out || !p) return 0;
  float q[4] = {p[0], p[1], p[2], p[3]};
  for (int32_t k = 0; k < 4; ++k) out[k] = q[k];
  float basket[4];
  Actor_GetAttackBasketPoint(basket);
  const float dir = basket[2] < 0.0f ? -1.0f : 1.0f;
  if (dir * q[2] > MAL::kCornerDepth) {
    if (q[0] > MAL::kCornerX - i && q[0] < MAL::kCornerX + c)
      out[0] = MAL::kCornerX + c;
    else if (q[0] > -(MAL::kCornerX + c) && q[0] < -(MAL::kCornerX - i))
      out[0] = -(MAL::kCornerX + c);
    else
      return 0;
    return 1;
  }
  const float d[4] = {q[0] - basket[0], q[1] - basket[1], q[2] - basket[2], q[3] - basket[3]};
  const float h = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2] + d[3] * d[3]);
  if (h > MAL::kThreeRadius - i && h < MAL::kThreeRadius + o) {
    const float k = (MAL::kThreeRadius + o) / h;
    for (int32_t n = 0; n < 4; ++n) out[n] = basket[n] + d[n] * k;
    return 1;
  }
  return 0;
}

void TeamAI_ShapeBasketApproach(const GAME_ACTOR* p, float out[4], MOVE_DECISION* s, const float in[4],
                                int32_t approach) {
  if (!out || !in) return;
  const float pin[4] = {in[0], in[1], in[2], in[3]};
  for (int32_t k = 0; k < 4; ++k) out[k] = pin[k];
  if (!p || !p->physics) return;
  const float* pp = MAL::Pos(p);
  if (MAL::Dir(p) * pp[2] < 0.0f) return;
  float b[4];
  MAL::Basket(p, b);
  const float f = MAL::Planar(pin, b);
  if (f < 91.44f) {
    const float dx = b[0] - pp[0], dz = b[2] - pp[2], l = Util_Hypot(dx, dz);
    const float ux = l > 0.0f ? dx / l : 0.0f, uz = l > 0.0f ? dz / l : 0.0f;
    out[0] = b[0] - ux * 91.44f;
    out[1] = 0.0f;
    out[2] = b[2] - uz * 91.44f;
    out[3] = 1.0f;
    if (approach == 2 && s) s->approach = 1;
    return;
  }
  const float g = MAL::Planar(pp, b);
  const float r = g < MAL::kThreeRadius ? 766.572f : g + 152.4f;
  if (f > r) {
    out[0] = b[0] + (pin[0] - b[0]) / f * r;
    out[2] = b[2] + (pin[2] - b[2]) / f * r;
    return;
  }
  float w = 42.672f;
  const float sp = MAL::Speed(p);
  if (g > 815.34f && sp > 91.44f) {
    const int32_t vh = MAL::Heading(p->physics->velocity[0], p->physics->velocity[2]);
    if (std::abs(MAL::Diff16(vh, Rules_GetAngleToBasket(p))) <= 0x2000) w = 91.44f;
  }
  TeamAI_PushOutsideThreeLine(out, pin, 60.96f, w, 42.672f);
}

int32_t TeamAI_MayUseBackCourt(const GAME_ACTOR* v) {
  const int32_t option = GameMode_GetPlayTypeOption();
  if (GameMode_GetPlayType() == 3 && option != 1 && option != 2 && option != 4) return 1;
  if (!(GameType_GetRuleWord(0) & 0x4u)) return 1;
  const RULES_STATE* rs = Rules_GetState();
  if (GameType_GetCurrentStateId() == GAME_STATE_DEAD_BALL) {
    const auto test = TeamAI_GetMoveSeams().Rules_PassesBackCourtTest;
    return rs->backcourt_inbound && test && !test() ? 0 : 1;
  }
  if (!rs->defence_touched_ball || !v || !v->physics) return 0;
  const float limit = CourtEval_GetSituationKind(const_cast<GAME_ACTOR*>(v), const_cast<GAME_ACTOR*>(v)) >= 2 ? -243.84f : -152.4f;
  float basket[4];
  Actor_GetAttackBasketPoint(basket);
  const float dir = basket[2] < 0.0f ? -1.0f : 1.0f;
  return dir * MAL::Pos(v)[2] < limit ? 1 : 0;
}

void TeamAI_ClampTargetToCourt(const float s[4], float p[4], int32_t o) {
  if (!s || !p) return;
  float lo = -1264.92f, hi = 1264.92f;
  float basket[4];
  Actor_GetAttackBasketPoint(basket);
  const float dir = basket[2] < 0.0f ? -1.0f : 1.0f;
  if (!o && dir * s[2] > -15.24f) {
    if (dir < 0.0f)
      hi = -121.92f;
    else
      lo = 121.92f;
  }
  const float m = std::fabs(p[2]) < 579.12f ? 91.44f : 45.72f;
  const float dz = p[2] - s[2];
  if (p[2] == s[2] || std::fabs(p[0] - s[0]) / std::fabs(dz) > 1.7f) {
    p[2] = std::clamp(p[2], lo, hi);
  } else {
    if (p[2] > hi && dz > 0.1f && s[2] < hi)
      p[0] = s[0] + (p[0] - s[0]) * (hi - s[2]) / dz;
    else if (p[2] < lo && dz < -0.1f && s[2] > lo)
      p[0] = s[0] + (lo - s[2]) * (p[0] - s[0]) / dz;
    p[2] = std::clamp(p[2], lo, hi);
  }
  p[0] = std::clamp(p[0], m - 762.0f, 762.0f - m);
}

int32_t TeamAI_IsMovingToward(const GAME_ACTOR* o, const float point[4]) {
  if (!o || !o->physics || !point) return 0;
  const float* v = o->physics->velocity;
  if (Util_Hypot(v[0], v[2]) < 91.44f) return 1;
  const float* q = MAL::Pos(o);
  return v[0] * (point[0] - q[0]) + v[2] * (point[2] - q[2]) >= 0.0f ? 1 : 0;
}

int32_t TeamAI_FindPathBlocker(const GAME_ACTOR* v, const float t[4], int32_t* found, float* dist, const float s[4]) {
  int32_t f = 0;
  const float ts = MAL::Planar(t, s);
  float d = ts + 121.92f;
  const TEAM_GAME_RECORD* team = v && v->team ? v->team->opponent : nullptr;
  bool near = false, crowd = false, block = false;
  if (team && ts > 0.0f) {
    const float ux = (t[0] - s[0]) / ts, uz = (t[2] - s[2]) / ts;
    const KZVECTOR4 a = {s[0], 0.0f, s[2], 0.0f};
    const KZVECTOR4 e = {s[0] + ux * (ts + 91.44f), 0.0f, s[2] + uz * (ts + 91.44f), 0.0f};
    for (GAME_ACTOR* o = team->first_player; o; o = Actor_GetNextTeammate(o)) {
      if (!o->physics) continue;
      const KZVECTOR4 q = {MAL::Pos(o)[0], 0.0f, MAL::Pos(o)[2], 0.0f};
      KZVECTOR4 n;
      TeamAI_NearestPointOnSegment(&n, &q, &a, &e);
      if (Util_Hypot(n.x - q.x, n.z - q.z) > 91.44f) continue;
      near = true;
      const float ds = MAL::Planar(MAL::Pos(o), s), dt = MAL::Planar(MAL::Pos(o), t);
      if (dt < 152.4f && ds - 121.92f < ts) {
        block = true;
        d = std::min(d, ds);
      } else if (dt > 182.88f && (ds < 152.4f || TeamAI_IsMovingToward(o, s))) {
        crowd = true;
      }
    }
  }
  int32_t r;
  if (!near)
    r = 1;
  else if (crowd)
    r = block ? 0 : 1;
  else if (block) {
    f = 1;
    r = 1;
  } else
    r = 0;
  if (found) *found = f;
  if (dist) *dist = d;
  return r;
}

int32_t TeamAI_CheckPathBlockers(float t[4], const float s[4], GAME_ACTOR* v, GAME_ACTOR* p, MOVE_DECISION* rec,
                                 int32_t o, int32_t approach) {
  if (!t || !s || !v || !p || !v->physics) return 1;
  if (p->anim_state && p->anim_state->desc && p->anim_state->desc->id == MAL::kStateDriveCut) return 1;
  const int32_t st = MAL::Heading(t[0] - s[0], t[2] - s[2]);
  const int32_t vt = MAL::Heading(t[0] - MAL::Pos(v)[0], t[2] - MAL::Pos(v)[2]);
  if (std::abs(MAL::Diff16(st, vt)) >= 0x5555) return 1;
  float basket[4];
  MAL::Basket(p, basket);
  if (MAL::Planar(t, basket) > 784.86f) return 1;
  const auto row = TeamAI_GetMoveSeams().Behavior_IsTopRowTested;
  if (p->controller && p->controller->user_slot < 0 && row && row(p)) return 1;
  if (p->controller && (p->controller->assist_flags & 0x5u)) return 1;
  int32_t found = 0;
  float dist = 0.0f;
  if (!TeamAI_FindPathBlocker(v, t, &found, &dist, s)) {
    const float kept[4] = {t[0], t[1], t[2], t[3]};
    const int32_t kept_found = found;
    const float kept_dist = dist;
    const int32_t vs = MAL::Heading(s[0] - MAL::Pos(v)[0], s[2] - MAL::Pos(v)[2]);
    const int32_t side = static_cast<int16_t>(static_cast<uint16_t>(vs - st - 0x8000));
    KZVECTOR4 d = {t[0] - s[0], 0.0f, t[2] - s[2], 0.0f};
    KZVECTOR4 turned;
    Util_RotateVecByAngle16(&turned, &d, side <= 0 ? -3641 : 3641);
    t[0] = s[0] + turned.x;
    t[2] = s[2] + turned.z;
    TeamAI_ClampTargetToCourt(s, t, o);
    if (!TeamAI_FindPathBlocker(v, t, &found, &dist, s)) {
      for (int32_t k = 0; k < 4; ++k) t[k] = kept[k];
      found = kept_found;
      dist = kept_dist;
    }
  }
  if (!found) return 1;
  const float c = dist - 121.92f;
  if (c <= 0.0f) return 0;
  const float l = MAL::Planar(t, s);
  if (l > 0.0f) {
    t[0] = s[0] + (t[0] - s[0]) * c / l;
    t[2] = s[2] + (t[2] - s[2]) * c / l;
  }
  TeamAI_ShapeBasketApproach(p, t, rec, t, approach);
  return 1;
}

int32_t TeamAI_AdjustMoveTarget(const float t_in[4], float out[4], GAME_ACTOR* v, GAME_ACTOR* p, MOVE_DECISION* s,
                                int32_t direct, int32_t drive, int32_t approach, int32_t check) {
  if (!t_in || !out || !p || !p->physics || !s) return 0;
  const float* sp = MAL::Pos(p);
  const float S[4] = {sp[0], 0.0f, sp[2], sp[3]};
  const float T[4] = {t_in[0], 0.0f, t_in[2], t_in[3]};
  const float dx = T[0] - S[0], dz = T[2] - S[2], dw = T[3] - S[3];
  const float t = std::sqrt(dx * dx + dz * dz + dw * dw);
  if (t < 0.01f) return 0;
  const float u[2] = {dx / t, dz / t};
  const int32_t a = MAL::Diff16(MAL::Heading(dx, dz), s->face_heading);
  s->turn_class = TeamAI_GetTurnClass(a);
  const float full = Anim_GetTurnSpeed(s->turn_class, a, 1.0f);
  s->speed_ratio = full > 0.0f ? MAL::Speed(p) / full : 0.0f;
  float floor = 0.5f;
  int32_t fast = 0, sprint = 0;
  if (s->flags & SITUATION_FLAG_FAST_BREAK_LANE) {
    fast = sprint = 1;
    floor = 0.9f;
    s->flags |= SITUATION_FLAG_FAST_RUN;
  } else if (MAL::Phase(p) == 2.0f && approach == 2) {
    fast = 1;
    const auto role = TeamAI_GetMoveSeams().Actor_PassesRoleTest;
    floor = role && role(p) ? 0.9f : 0.5f;
    s->flags |= SITUATION_FLAG_FAST_RUN;
  }
  s->speed_ratio = std::clamp(s->speed_ratio, floor, 1.0f);
  const float j = Anim_GetTurnSpeed(s->turn_class, a, s->speed_ratio);
  const float scale = MAL::Scale(p);
  float k = 1.0f / scale;
  if (s->turn_class == 0 && MAL::Speed(p) >= MAL::kMovingTurn && j > 0.0f)
    k = std::clamp(MAL::Speed(p) / (scale * j), 0.67f, 1.3f);
  s->run_speed = k * scale * j;
  s->run_rate = k;
  const float run = s->run_speed * (sprint ? 1.3f : 1.0f);
  const float vel[4] = {u[0] * run, 0.0f, u[1] * run, 0.0f};
  const float vpos[4] = {v && v->physics ? MAL::Pos(v)[0] : S[0], 0.0f, v && v->physics ? MAL::Pos(v)[2] : S[2], 1.0f};
  TeamAI_SolveLeadPassIntercept(S, vel, out, vpos, 0.325f, fast);
  if (v) TeamAI_KeepClearOfReference(v, out);
  TeamAI_ShapeBasketApproach(p, out, s, out, approach);
  const int32_t o = TeamAI_MayUseBackCourt(v);
  TeamAI_ClampTargetToCourt(S, out, o);
  float c;
  if (direct && !drive)
    c = 487.68f;
  else if (TeamAI_GetGameplayOptionWord() & 0x10u)
    c = 304.8f;
  else if (s->flags & SITUATION_FLAG_BACKING_OUT)
    c = GameType_IsDrillRunning() && GameType_GetDrillKind() == 3 ? 304.8f : 396.24f;
  else if (!fast && Behavior_StackHolds(p, &BEHAVIOR_FILL_BREAK_LANE))
    c = 182.88f;
  else if (MAL::Phase(v) == 3.0f)
    c = TeamAI_EvalCurve2(&MAL::kPhase3Cap, Player_GetDistanceToAttackBasket(p));
  else
    c = 1066.8f;
  if (direct) c = std::min(c, t);
  if (check && v && !TeamAI_CheckPathBlockers(out, S, v, p, s, o, approach)) return 0;
  const float ox = out[0] - S[0], oz = out[2] - S[2], ol = Util_Hypot(ox, oz);
  if (ol > c) {
    out[0] = S[0] + ox * c / ol;
    out[2] = S[2] + oz * c / ol;
  }
  const int32_t a2 = MAL::Diff16(MAL::Heading(out[0] - S[0], out[2] - S[2]), s->face_heading);
  const int32_t k2 = TeamAI_GetTurnClass(a2);
  if (k2 == s->turn_class || k2 != 0) return 1;
  s->turn_class = 0;
  const float j2 = Anim_GetTurnSpeed(0, a2, s->speed_ratio);
  const float r = TeamAI_GetRunRateFactor(p, j2, 0);
  s->run_speed = scale * j2 * r;
  s->run_rate = r;
  return 1;
}
