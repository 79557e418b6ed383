#include "gameplay/teamai/passes/pass_launch.h"

#include <algorithm>
#include <cmath>

#include "engine/math/angle.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/core/move_decision_types.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/anim/ball/catch_estimate_types.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/possession/pass_release.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/passes/pass_receiver.h"
#include "gameplay/multianim/passes/pass_seams.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/court/rules_basket.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/passes/move_seams.h"
#include "gameplay/teamai/passes/pass_outcome.h"

const ANIM_STATE_DESC ANIM_STATE_PASS_RELEASE = {0x15000000u};

namespace pass_launch_local {

constexpr float kLongest = 762.0f;
constexpr float kRateFloor = 0.71428573f;
constexpr float kRateCeiling = 1.35f;
constexpr float kEpsilon = 1.1920929e-7f;
constexpr uint32_t kReleaseFlag = 0x20000u;

bool Valid(const GAME_ACTOR* a) { return a && a->physics; }
const float* Pos(const GAME_ACTOR* a) { return a->physics->position; }
float Planar(const float* a, const float* b) { return Util_Hypot(a[0] - b[0], a[2] - b[2]); }
float Scale(const GAME_ACTOR* a) { return a->scale > 0.0f ? a->scale : 1.0f; }
int32_t Heading(const float* from, const float* to) {
  return static_cast<int32_t>(Util_Atan2Angle16(to[0] - from[0], to[2] - from[2]));
}
// v (x negated when mirrored) x scale, turned by the heading.
KZVECTOR4 Place(const float v[4], int32_t mirrored, float scale, int32_t heading) {
  const KZVECTOR4 in = {(mirrored ? -v[0] : v[0]) * scale, v[1] * scale, v[2] * scale, 0.0f};
  KZVECTOR4 out;
  Util_RotateVecByAngle16(&out, &in, heading);
  return out;
}
const ANIM_CLIP* CatchClip(const MULTIANIM_PASS_MATCH* m) {
  return m->catch_descriptor.catch_animation[m->mirrored ? 1 : 0];
}
float Now() { return GameTimer_GetRootSeconds(); }

GAME_ACTOR* NearestTeammate(const GAME_ACTOR* p) {
  GAME_ACTOR* best = nullptr;
  float best_d = 0.0f;
  if (!p->team) return nullptr;
  for (GAME_ACTOR* a = p->team->first_player; a; a = Actor_GetNextTeammate(a)) {
    if (a == p || !Valid(a)) continue;
    const float d = Planar(Pos(a), Pos(p));
    if (!best || d < best_d) {
      best = a;
      best_d = d;
    }
  }
  return best;
}
// Run speed and rate factor move to the new factor w.
void Rescale(MOVE_DECISION* s, float w) {
  const float old = s->run_rate > 0.0f ? s->run_rate : 1.0f;
  s->run_speed = w / old * s->run_speed;
  s->run_rate = w;
}
}  // namespace pass_launch_local

namespace PLL = pass_launch_local;

int32_t TeamAI_UseCatchTimeForRun(const MOVE_DECISION* s, const MULTIANIM_PASS_MATCH* m, const GAME_ACTOR* r) {
  if (!s || !m || !PLL::Valid(r)) return 1;
  if (r->kind != ACTOR_KIND_PLAYER || s->approach != 1 || (m->catch_descriptor.flags & 0x380000u)) return 1;
  const float dir = static_cast<float>(Actor_GetAttackDirection(r->team));
  if (dir * s->target_point[2] < 0.0f) return 1;
  float v[4];
  Rules_GetVectorToBasket(r, v);
  const float* p = PLL::Pos(r);
  const float dot = (s->target_point[0] - p[0]) * v[0] + (s->target_point[2] - p[2]) * v[2];
  return dot <= 0.0f ? 0 : 1;
}

void TeamAI_GetPassRunPoint(const MOVE_DECISION* s, const MULTIANIM_PASS_MATCH* m, const GAME_ACTOR* r, float out[4]) {
  if (!s || !out) return;
  for (int32_t i = 0; i < 4; ++i) out[i] = s->target_point[i];
  if (s->approach == 0 || !m || !PLL::Valid(r)) return;
  const MULTIANIM_CATCH_DESCRIPTOR& c = m->catch_descriptor;
  const float t = TeamAI_UseCatchTimeForRun(s, m, r) ? c.catch_time : std::max(c.length - 1.0f / 6.0f, 0.0f);
  ANIM_ROOT_DELTA delta{};
  if (const ANIM_CLIP* clip = PLL::CatchClip(m)) Anim_SampleRootDelta(clip, 0.0f, t, &delta);
  const float d[4] = {delta.dx, 0.0f, delta.dz, 0.0f};
  const KZVECTOR4 turned = PLL::Place(d, 0, PLL::Scale(r), s->move_heading);
  const float start[4] = {s->target_point[0] - turned.x, s->target_point[1], s->target_point[2] - turned.z, 1.0f};
  const float* p = PLL::Pos(r);
  if (PLL::Planar(p, s->target_point) < PLL::Planar(start, s->target_point)) {
    for (int32_t i = 0; i < 4; ++i) out[i] = p[i];
  } else {
    for (int32_t i = 0; i < 4; ++i) out[i] = start[i];
  }
}

void TeamAI_ShiftCatchPointByMiss(const MOVE_DECISION* s, const MULTIANIM_PASS_MATCH* m, const GAME_ACTOR* r,
                                  float out[4]) {
  if (!s || !m || !out || !PLL::Valid(r)) return;
  const MULTIANIM_CATCH_DESCRIPTOR& c = m->catch_descriptor;
  if (!(s->miss_distance > PLL::kEpsilon) || (c.flags & 0x10000000u)) return;
  const float scale = PLL::Scale(r);
  const KZVECTOR4 hand = PLL::Place(c.hand_offset, m->mirrored, scale, s->move_heading);
  const int32_t angle = m->mirrored ? -c.reach_angle : c.reach_angle;
  const KZVECTOR4 reach = PLL::Place(c.reach, m->mirrored, scale, s->move_heading + angle);
  const float l = std::sqrt(reach.x * reach.x + reach.y * reach.y + reach.z * reach.z);
  float miss[3] = {0.0f, 0.0f, 0.0f};
  if (l > 0.0f) {
    miss[0] = reach.x / l * s->miss_distance;
    miss[1] = std::min(reach.y / l * s->miss_distance, 30.48f);
    miss[2] = reach.z / l * s->miss_distance;
  }
  const float ml = std::sqrt(miss[0] * miss[0] + miss[1] * miss[1] + miss[2] * miss[2]);
  if (ml > 0.0f && ml < 22.86f)
    for (float& v : miss) v *= 22.86f / ml;
  out[0] = s->run_point[0] + hand.x + reach.x + miss[0];
  out[1] = s->run_point[1] + hand.y + reach.y + miss[1];
  out[2] = s->run_point[2] + hand.z + reach.z + miss[2];
  out[3] = 1.0f;
}

void TeamAI_FitPassCatchPoint(MOVE_DECISION* s, const MULTIANIM_PASS_MATCH* m, GAME_ACTOR* r) {
  if (!s || !m || !PLL::Valid(r)) return;
  const MULTIANIM_CATCH_DESCRIPTOR& c = m->catch_descriptor;
  // 1, 2.
  TeamAI_GetPassRunPoint(s, m, r, s->run_point);
  const KZVECTOR4 start = PLL::Place(c.start_offset, m->mirrored, PLL::Scale(r), s->move_heading);
  s->catch_point[0] = s->run_point[0] + start.x;
  s->catch_point[1] = s->run_point[1] + start.y;
  s->catch_point[2] = s->run_point[2] + start.z;
  s->catch_point[3] = 1.0f;
  // 3.
  if (!(c.flags & 0x1u) || (c.flags & 0x80000000u)) TeamAI_ShiftCatchPointByMiss(s, m, r, s->catch_point);
  // 4.
  s->catch_adjust[0] = s->catch_adjust[1] = 0.0f;
  const float tb = std::min(c.length, c.catch_time + 0.6f);
  const ANIM_CLIP* clip = PLL::CatchClip(m);
  float dx = 0.0f, dz = 0.0f, end[4] = {s->run_point[0], s->run_point[1], s->run_point[2], 1.0f};
  if (clip) Anim_ApplyRootMotion(clip, s->run_point, 0.0f, tb, s->move_heading, PLL::Scale(r), end, nullptr, 1);
  const float travel = PLL::Planar(end, s->run_point);
  if ((s->grade == 0 || s->grade == 1) &&
      (GameType_GetCurrentStateId() == GAME_STATE_LIVE || (s->flags & SITUATION_FLAG_SPECIAL_PLAY)) &&
      !(s->flags2 & (SITUATION_FLAG2_DENIED | SITUATION_FLAG2_NO_TARGET))) {
    // 5. The clearance path.
    const auto solve = TeamAI_GetMoveSeams().Player_SolveClearance;
    if (!solve || !solve(r, clip, tb, end, s->move_heading, 304.8f, -10.16f, &dx, &dz)) return;
    const float l = Util_Hypot(dx, dz), w = std::max(travel, 15.24f);
    if (l > w) {
      dx *= w / l;
      dz *= w / l;
    }
  } else if (s->flags2 & SITUATION_FLAG2_INBOUND_BAD_PASS) {
    // 6. A bad pass from an inbound stays beyond the line it came over.
    const float* spot = Rules_GetState()->inbound_spot;
    if (std::fabs(spot[0]) > 762.0f && 784.86f - std::fabs(end[0]) > 0.0f)
      dx = std::copysign(784.86f - std::fabs(end[0]), end[0]);
    if (std::fabs(spot[2]) > 1432.56f && 1455.42f - std::fabs(end[2]) > 0.0f)
      dz = std::copysign(1455.42f - std::fabs(end[2]), end[2]);
    const float l = Util_Hypot(dx, dz);
    if (l == 0.0f) return;
    if (travel < l) {
      dx *= travel / l;
      dz *= travel / l;
    }
  } else {
    return;
  }
  // 8.
  s->catch_adjust[0] = dx;
  s->catch_adjust[1] = dz;
  s->catch_point[0] += dx;
  s->catch_point[2] += dz;
}

void TeamAI_SetCatchPoint(MOVE_DECISION* s, const PASS_CATCH_ESTIMATE* e, GAME_ACTOR*) {
  if (!s || !e) return;
  for (int32_t i = 0; i < 4; ++i) s->catch_point[i] = s->run_point[i] = e->point[i];
}

int32_t TeamAI_FitPassTiming(MOVE_DECISION* s, const GAME_ACTOR* r, float a, float b, float c, int32_t f) {
  if (!s) return 0;
  s->pass_rate = 1.0f;
  a = std::max(a, 0.1f);
  int32_t g = 0;
  float l = 0.0f;
  if (s->target_set && PLL::Valid(r)) {
    l = PLL::Planar(PLL::Pos(r), s->run_point);
    const float m = s->run_speed > 0.0f ? l / s->run_speed : 0.0f;
    s->time_to_catch = m + c;
    s->run_time = m;
    s->release_time = b;
    const float k = s->approach ? 1.19f : 1.0f;
    g = s->approach ? f : 0;
    const float t = std::max(a / k, 0.1f);
    if (s->time_to_catch < t + b) {
      if (g && b > 0.0f) {
        const float u = s->time_to_catch <= t ? PLL::kRateFloor
                                              : std::clamp((s->time_to_catch - t) / b, PLL::kRateFloor, PLL::kRateCeiling);
        s->release_time = u * b;
        s->pass_rate = 1.0f / u;
      }
      s->time_to_catch = s->release_time + t;
    }
    if (s->time_to_catch - m - c > 0.0f && m > 0.0f && g && s->run_speed > 0.0f) {
      const float w = std::clamp(l / ((s->time_to_catch - c) * s->run_speed) * s->run_rate, 0.67f, 1.3f);
      PLL::Rescale(s, w);
      s->run_time = l / s->run_speed;
    }
  } else {
    s->time_to_catch = std::max(c, a + b);
    s->run_time = 0.0f;
    s->release_time = b;
  }
  // 4. The late check.
  const float e = std::max(a * 1.17f, 0.1f);
  if (s->time_to_catch > e + b && f && b > 0.0f) {
    const float u = std::clamp((s->time_to_catch - e) / b, PLL::kRateFloor, PLL::kRateCeiling);
    s->release_time *= u;
    s->pass_rate = 1.0f / u;
    const float h = s->release_time + a - c;
    if (s->run_time > h && s->run_time > 0.0f && PLL::Valid(r) && s->run_speed > 0.0f) {
      const float l2 = PLL::Planar(PLL::Pos(r), s->run_point);
      const float w = h <= 0.0f ? 1.3f : std::clamp(l2 / (s->run_speed * h) * s->run_rate, 0.67f, 1.3f);
      PLL::Rescale(s, w);
      s->run_time = l2 / s->run_speed;
      s->time_to_catch = s->run_time + c;
    }
  }
  return g;
}

int32_t TeamAI_IsPassTimingFeasible(const MOVE_DECISION* s, const GAME_ACTOR* r, float a, float b, float c) {
  if (!s || !PLL::Valid(r)) return 1;
  if (!((s->request_flags & 0x200u) || (s->flags & SITUATION_FLAG_BACKING_OUT))) return 1;
  if (!s->approach || r->kind != ACTOR_KIND_PLAYER || s->run_speed <= 0.0f) return 1;
  const float rate = s->run_rate > 0.0f ? s->run_rate : 1.0f;
  const float l = PLL::Planar(PLL::Pos(r), s->run_point);
  const float slowest = l / ((s->run_speed / rate) * 0.67f) + c + 0.2f;
  return slowest < b * PLL::kRateFloor + std::max(a * 0.8403361f, 0.1f) ? 0 : 1;
}

int32_t TeamAI_LaunchPassWith(GAME_ACTOR* p, MOVE_DECISION* s) {
  if (!PLL::Valid(p) || !s || !p->controller) return 0;
  // 1. The receiver, from the pass input (a user's flick counts as a push).
  const ACTOR_CONTROLLER* k = p->controller;
  float magnitude = 0.0f;
  int32_t angle = 0;
  MultiAnim_GetPassInput(p, &magnitude, &angle);
  GAME_ACTOR* r = MultiAnim_ChoosePassReceiver(p, k->requested_move, k->move_arg, magnitude, angle);
  if (!PLL::Valid(r)) r = PLL::NearestTeammate(p);
  if (!PLL::Valid(r)) return 0;
  // 2. The decision.
  MOVE_DECISION d{};
  const float* pp = PLL::Pos(p);
  const float* rp = PLL::Pos(r);
  d.predicted_point[0] = pp[0];
  d.predicted_point[2] = pp[2];
  d.predicted_point[3] = 1.0f;
  d.target_point[0] = rp[0];
  d.target_point[2] = rp[2];
  d.target_point[3] = 1.0f;
  d.move_heading = PLL::Heading(rp, pp);
  d.pass_rate = 1.0f;
  d.request_flags = SITUATION_REQUEST_CAP_1066;
  d.option_count = 1;
  d.option_index = 0;
  d.options[0].pass_kind = 3;
  // 3. The pass match.
  const int32_t to_receiver = PLL::Heading(pp, rp);
  MULTIANIM_PASS_MATCH match{};
  const int32_t relative = static_cast<int16_t>(static_cast<uint16_t>(to_receiver - Anim_GetActorFacing(p)));
  if (!MultiAnim_FindPassMatch(p, r, relative, &match)) return 0;
  const MULTIANIM_PASS_ENTRY& entry = match.entry;
  // 4, 5.
  TeamAI_RollPassOutcome(p, r, &d, entry.pass_flags);
  const auto set_up = TeamAI_GetMoveSeams().Anim_SetUpCatch;
  if (set_up) set_up(r, &match, &d);
  TeamAI_FitPassCatchPoint(&d, &match, r);
  // 6, 7.
  const int32_t release = Util_RoundToInt(entry.release_heading * 65536.0f / 360.0f);
  const int32_t h = static_cast<int16_t>(static_cast<uint16_t>(to_receiver - (match.mirrored ? -release : release)));
  const KZVECTOR4 offset = PLL::Place(entry.release_offset, match.mirrored, PLL::Scale(p), h);
  const float release_point[4] = {d.predicted_point[0] + offset.x, d.predicted_point[1] + offset.y,
                                  d.predicted_point[2] + offset.z, 1.0f};
  float distance = PLL::Planar(release_point, d.catch_point);
  // 8. The speed.
  const MOVE_OPTION& option = d.options[0];
  float speed = TeamAI_GetKindPassSpeed(option.pass_kind, distance, d.flags);
  if (option.pass_kind == 2 && option.long_lead) speed *= 0.9f;
  if (d.request_flags & SITUATION_REQUEST_4000)
    speed = std::min(speed, 1371.6f);
  else if (d.request_flags & SITUATION_REQUEST_CAP_1066)
    speed = std::min(speed, 1066.8f);
  // 9, 10.
  if (distance > PLL::kLongest) {
    const float k2 = PLL::kLongest / distance;
    d.catch_point[0] = release_point[0] + (d.catch_point[0] - release_point[0]) * k2;
    d.catch_point[2] = release_point[2] + (d.catch_point[2] - release_point[2]) * k2;
    d.flags |= SITUATION_FLAG_PASS_MISSED;
    distance = PLL::kLongest;
  }
  const float flight = speed > 0.0f ? distance / speed : 0.0f;
  // 11, 12.
  TeamAI_FitPassTiming(&d, r, flight, entry.release_time, match.catch_descriptor.catch_time,
                       (entry.pass_flags[1] & 0x20u) ? 0 : 1);
  const int32_t root = entry.animation ? Anim_SampleRootAngle(entry.animation, 0.0f) : 0;
  MultiAnim_StartPassPair(p, r, &match, static_cast<int16_t>(static_cast<uint16_t>(h - root)),
                          d.pass_rate > PLL::kEpsilon ? d.pass_rate : 1.0f);
  // 13. The passer's state.
  const float now = PLL::Now();
  if (ANIM_STATE* st = p->anim_state) {
    st->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    Anim_SwitchState(p, &ANIM_STATE_PASS_RELEASE);
    st->state_flags |= PLL::kReleaseFlag | ANIM_STATE_MOVE_LOCK;
    // 14. The pass record.
    ANIM_PASS_RECORD& rec = st->pass_record;
    rec = ANIM_PASS_RECORD{};
    for (int32_t i = 0; i < 4; ++i) {
      rec.release_point[i] = release_point[i];
      rec.catch_point[i] = d.catch_point[i];
    }
    const float scale = PLL::Scale(p);
    rec.release_velocity[0] = (match.mirrored ? -entry.release_velocity[0] : entry.release_velocity[0]) * scale;
    rec.release_velocity[1] = entry.release_velocity[1] * scale;
    rec.release_velocity[2] = entry.release_velocity[2] * scale;
    rec.release_velocity[3] = entry.release_velocity[3] * scale;
    rec.receiver = r;
    rec.kind = option.pass_kind;
    rec.release_moment = now + d.release_time;
    rec.catch_moment = now + d.time_to_catch;
    rec.situation_flags = d.flags;
    rec.situation_flags2 = d.flags2;
    rec.set = 1;
    // 15.
    const auto start = TeamAI_GetMoveSeams().Anim_StartCatch;
    if (start) start(r, &d, &match);
    CourtEval_LaunchPass(p, r, rec.release_point, d.catch_point, rec.catch_moment, 0, 0, 0, -10.0f);
  } else {
    const auto start = TeamAI_GetMoveSeams().Anim_StartCatch;
    if (start) start(r, &d, &match);
    CourtEval_LaunchPass(p, r, PLL::Pos(p), d.catch_point, now + d.time_to_catch, 0, 0, 0, -10.0f);
  }
  // 16. The ball.
  GAME_BALL* ball = Ball_GetCurrentBall();
  ball->receiver = r;
  for (int32_t i = 0; i < 4; ++i) ball->catch_point[i] = d.catch_point[i];
  ball->catch_time = now + flight;
  ball->catch_kind = option.pass_kind;
  *s = d;
  return 1;
}

int32_t TeamAI_LaunchPass(GAME_ACTOR* p) {
  MOVE_DECISION d{};
  return TeamAI_LaunchPassWith(p, &d);
}
