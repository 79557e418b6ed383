#include "gameplay/anim/choice/situation_tests.h"

#include "gameplay/behavior/modules/placement_routines.h"

#include <cmath>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/anim_choice.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/action/action_queries.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/pairs/box_out.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/move_entry.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/behavior/stack/behavior_queries.h"
#include "gameplay/behavior/modules/placement_routines.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/players/stoppage/game_mode_predicates.h"
#include "gameplay/players/court/state_predicates.h"
#include "league/records/small_accessors.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/ball/block_choice.h"
#include "gameplay/anim/courtside/court_side_zones.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/fouls/rules_defence.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "league/game_mode/settings/game_settings.h"

namespace situation_tests_local {
// The calls into modules of this layer that exist default to the real ones;
// tests replace them.
ANIM_SITUATION_SERVICES DefaultServices() {
  ANIM_SITUATION_SERVICES s{};
  s.Anim_HoldsInsidePosition = Anim_HoldsInsidePosition;
  return s;
}
ANIM_SITUATION_SERVICES services = DefaultServices();

constexpr float kBallRadius = 11.811f;
constexpr float kNear2 = 23225.758f;   // 152.4 squared
constexpr float kMid2 = 209031.84f;    // 457.2 squared
constexpr float kFar2 = 836127.4f;     // 914.4 squared
constexpr float kOpenBallSpeed2 = 8361.274f;  // 91.44 cm/s squared
constexpr float kSidelineRunX = 853.44f;      // 91.44 outside the sideline at 762
constexpr float kSidelineReach = 91.44f;
const TUNING_CURVE3 kLowCurve = {0.9f, 1.0f, 1.4f, 0.0f, 0.5f, 1.0f};
const TUNING_CURVE3 kHighCurve = {0.9f, 1.0f, 1.4f, 1.0f, 1.0f, 0.0f};

int32_t Diff16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a)); }
int32_t Abs(int32_t v) { return v < 0 ? -v : v; }
int32_t Category(const GAME_ACTOR* a) {
  return a && a->anim_state && a->anim_state->desc ? static_cast<int32_t>(a->anim_state->desc->id >> 24) : -1;
}
float Planar2(const float a[4], const float b[4]) {
  const float dx = a[0] - b[0], dz = a[2] - b[2];
  return dx * dx + dz * dz;
}
// Not in game states 1, 3 to 7 and 19.
int32_t IsPlayState() {
  const int32_t s = GameType_GetCurrentStateId();
  return s == 1 || (s >= 3 && s <= 7) || s == 19 ? 0 : 1;
}
float SecondsSincePossessionChange() {
  return services.Rules_GetSecondsSincePossessionChange ? services.Rules_GetSecondsSincePossessionChange()
                                                        : 3.4028235e38f;
}
// Within 2 s (game state 10) or 5 s (other states) of the last change of possession.
int32_t IsFreshPossession() {
  const float window = GameType_GetCurrentStateId() == 10 ? 2.0f : 5.0f;
  return SecondsSincePossessionChange() < window ? 1 : 0;
}
}  // namespace situation_tests_local

namespace STL = situation_tests_local;

void Anim_SetSituationServices(const ANIM_SITUATION_SERVICES* services) {
  STL::services = services ? *services : STL::DefaultServices();
}
ANIM_SITUATION_SERVICES Anim_GetSituationServices() { return STL::services; }

int32_t Anim_TestCandidatePlacement(const float o[4], ANIM_CANDIDATE_PLAN* plan, const ANIM_REACH_ROW* row,
                                    const ANIM_PLACEMENT_LIMITS* limits, float time, float ratio, int32_t lower,
                                    int32_t ready, int32_t* accepted, int32_t strict) {
  const float g = std::sqrt(o[0] * o[0] + o[2] * o[2]);
  const float w = std::sqrt(o[0] * o[0] + o[1] * o[1] + o[2] * o[2] + o[3] * o[3]);
  int32_t ok = 0;
  if (ready) {
    if (row->height_rule) {
      const float h = row->height_factor * o[1];
      ok = h > TeamAI_EvalCurve3(&STL::kLowCurve, ratio) * limits->limit[1] &&
           h < TeamAI_EvalCurve3(&STL::kHighCurve, ratio) * limits->limit[2] && g * row->scale < limits->limit[0];
    } else {
      // The ball sits on the court at scale 1 here: no court scale is kept yet.
      ok = limits->limit[3] * time > g && std::fabs(o[1]) < STL::kBallRadius + 10.0f;
    }
  }
  if (accepted) *accepted = ok;
  int32_t replace = 0;
  if (ok) {
    ++plan->accepted_count;
    if (!plan->accepted) {
      plan->accepted = 1;
      replace = 1;
    } else if (strict) {
      replace = w < plan->best_length;
    } else if (lower) {
      replace = 1;
    } else {
      const uint32_t draw = static_cast<uint32_t>(Util_GetGameRandomGenerator().Next());
      replace = draw % static_cast<uint32_t>(plan->accepted_count) == 0;
    }
  } else if (!plan->accepted) {
    replace = w < plan->best_length;
  }
  if (!replace) return 0;
  plan->best_length = w;
  plan->best_planar_length = g;
  return 1;
}

int32_t Anim_PlaceCandidate(int32_t alpha, ANIM_CANDIDATE_PLAN* plan, const ANIM_REACH_ROW* row,
                            const ANIM_PLACEMENT_LIMITS* limits, const GAME_ACTOR* actor, const float p[4], float t,
                            int32_t f, int32_t ready, int32_t m, int32_t strict) {
  const int32_t rho = m ? -row->angle : row->angle;
  int32_t turn = STL::Diff16(alpha - f - rho);
  if (turn > limits->max_turn) turn = limits->max_turn;
  if (turn < -limits->max_turn) turn = -limits->max_turn;
  const int32_t phi = static_cast<uint16_t>(f + turn);
  float s, c;
  Util_AngleSinCos(phi, &s, &c);
  const float ox = m ? -row->offset[0] : row->offset[0], oy = row->offset[1], oz = row->offset[2];
  const float k = actor->scale;
  const float* a = actor->physics->position;
  float target[4] = {a[0] + k * (c * ox + s * oz), k * oy, a[2] + k * (c * oz - s * ox), 1.0f};
  float d = 0.0f;
  if (limits->height_adjust && k != 0.0f) {
    d = std::fmin(0.0f, (1.0f - k) * target[1] / k);
    target[1] += d;
  }
  int32_t lower = 0;
  if (plan->accepted && (row->flags & ANIM_REACH_PREFER_LOWER) && STL::services.Anim_HoldsInsidePosition &&
      STL::services.Anim_HoldsInsidePosition(actor)) {
    if (p[1] > plan->second_point[1] + 10.16f) return 0;
    lower = p[1] < plan->second_point[1];
  }
  const float o[4] = {p[0] - target[0], p[1] - target[1], p[2] - target[2], p[3] - target[3]};
  const float ratio = t != 0.0f ? row->duration / t : 0.0f;
  int32_t accepted = 0;
  if (!Anim_TestCandidatePlacement(o, plan, row, limits, t, ratio, lower, ready, &accepted, strict)) return 0;
  for (int32_t i = 0; i < 4; ++i) {
    plan->point[i] = plan->second_point[i] = p[i];
    plan->target[i] = target[i];
  }
  plan->row = row;
  plan->ratio = ratio;
  plan->time = t;
  plan->height_adjust = d;
  plan->facing = phi;
  plan->mirror = m;
  return 1;
}

float Anim_GetCloseOutWeight(const GAME_ACTOR* actor, const float point[4]) {
  const float d2 = STL::Planar2(actor->physics->position, point);
  float w;
  if (d2 >= STL::kFar2) {
    w = 0.9f;
  } else if (d2 >= STL::kMid2) {
    w = std::fmin(0.9f, std::fmax(0.625f, 0.625f + (d2 - STL::kMid2) * 0.275f / 627095.6f));
  } else if (d2 >= STL::kNear2) {
    w = std::fmin(0.625f, std::fmax(0.4f, 0.4f + (d2 - STL::kNear2) * 0.225f / 185806.1f));
  } else {
    w = 0.4f;
  }
  if (STL::IsFreshPossession()) w = std::fmin(w, 0.625f);
  if (STL::services.Rules_IsSixSecondTimerRunning && STL::services.Rules_IsSixSecondTimerRunning() &&
      d2 >= STL::kNear2)
    w = 0.9f;
  return w;
}

int32_t Anim_IsOpenCourt(const GAME_ACTOR* actor, const GAME_BALL* ball) {
  if (!actor || actor->kind != ACTOR_KIND_PLAYER || GameMode_IsLocalVariant2()) return 0;
  if (!ball || ball != Ball_GetCurrentBall()) return 0;
  if (!STL::services.Anim_CanReachBall || !STL::services.Anim_CanReachBall(ball)) return 0;
  if (STL::services.Anim_IsRecentSwitch && STL::services.Anim_IsRecentSwitch(actor)) return 0;
  const float* v = ball->velocity;
  if (v[0] * v[0] + v[1] * v[1] + v[2] * v[2] < STL::kOpenBallSpeed2) return 0;
  int32_t success = 0;
  for (const GAME_ACTOR* q = Actor_GetFirstPlayer(); q; q = Actor_GetNextOfKind(q)) {
    if (q == actor) continue;
    if (q->assignment && q->assignment->physics && STL::services.Player_IsSpotClearOf &&
        STL::services.Player_IsSpotClearOf(q, actor, q->assignment->physics->position, 6372))
      return 0;
    const int32_t c = STL::Category(q);
    if (c == 34 || c == 20 || c == 21 || c == 19) return 0;
    if (q->team != actor->team) {
      const float d = Rules_GetDistanceToAssignment(q);
      if (d < 91.44f) return 0;
      if (d < 182.88f) success = 1;
    }
  }
  return success;
}

int32_t Anim_IsRunIntoSideZone(int32_t theta, const float p[4], const float v[4], float reach) {
  const ANIM_COURT_ZONES* z = Anim_GetCourtZones();
  if (z->side_zone_count <= 0 || !STL::IsPlayState()) return 0;
  const int32_t type = GameMode_GetPlayType();
  if (type == 4 || type == 5) return 0;
  const int32_t d = static_cast<int32_t>(Util_Atan2Angle16(v[0], v[2]));
  if (STL::Abs(STL::Diff16(d - theta)) > 27307) return 0;
  const int32_t e = p[2] > 0.0f ? 0 : 0x8000;
  if (STL::Abs(STL::Diff16(e - theta)) > 13653) return 0;
  if (v[2] == 0.0f) return 0;
  for (int32_t i = 0; i < z->side_zone_count; ++i) {
    const KZVECTOR4* lo = z->side_zone_min[i];
    const KZVECTOR4* hi = z->side_zone_max[i];
    const float edge = std::fabs(lo->z) > std::fabs(hi->z) ? lo->z : hi->z;
    const float t = (edge - p[2]) / v[2];
    const float x = p[0] + v[0] * t;
    if (t >= 0.0f && t <= reach && x >= lo->x - 30.48f && x <= hi->x + 30.48f) return 1;
  }
  return 0;
}

int32_t Anim_RunReachesSidelineZone(const GAME_ACTOR* actor) {
  const int32_t type = GameMode_GetPlayType();
  if (type == 4 || type == 5) return 0;
  if (STL::services.Arena_IsSpecialVenue && STL::services.Arena_IsSpecialVenue()) return 0;
  const ACTOR_CONTROLLER* c = actor ? actor->controller : nullptr;
  if (!c || c->user_slot == -1 || c->assist_flags != 0 || !(c->stick_magnitude > 0.625f)) return 0;
  if (!STL::IsPlayState() || !actor->physics) return 0;
  float sx, sz;
  Util_AngleSinCos(c->stick_angle, &sx, &sz);
  if (STL::Category(actor) != 0x13) {
    const float along = actor->physics->velocity[0] * sx + actor->physics->velocity[2] * sz;
    if (along < 175.0f) return 0;
  }
  if (sx == 0.0f) return 0;  // a run along the sideline never meets it
  const float x = sx > 0.0f ? STL::kSidelineRunX : -STL::kSidelineRunX;
  const float t = (x - actor->physics->position[0]) / sx;
  return std::fabs(t) <= STL::kSidelineReach ? 1 : 0;
}

float Anim_GetStickScaleNearSideline(const GAME_ACTOR* actor, const float point[4], float value) {
  if (GameType_GetCurrentStateId() == 17) return value;
  const float* a = actor->physics->position;
  if (std::fabs(a[0]) <= 457.2f && std::fabs(a[2]) <= 1127.76f) return 1.0f;
  if (Player_GetDistanceToPoint(actor, point) < 457.2f) return std::fmin(value, 0.5f);
  return value;
}

int32_t Anim_GetReboundTurnAngle(const void*, const GAME_ACTOR* actor) {
  const float in_state = actor && actor->anim_state ? actor->anim_state->time_in_state : 3.4028235e38f;
  return STL::IsFreshPossession() && in_state < 1.0f ? 16384 : 43691;
}

int32_t Anim_IsBallInShotPhase() {
  if (GameType_GetCurrentStateId() != 10 || GameMode_IsLocalVariant2()) return 0;
  const GAME_BALL* b = Ball_GetCurrentBall();
  return b && (b->state == 3 || b->state == 4) ? 1 : 0;
}

void Anim_PlaceStartingFive() {
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    Anim_SelectBySpeedAndAngle(p, Anim_GetFacingTable(ANIM_FACING_STARTERS));
    Anim_SwitchState(p, &ANIM_STATE_START_PLACE);
    if (p->anim_state) p->anim_state->seat_state = 1;
    if (p->anim_state && p->anim_state->desc != &ANIM_STATE_ACTION) Anim_StartMoveAnimation(p);
  }
}

void Anim_PlaceBench() {
  for (GAME_ACTOR* b = Actor_GetFirstBench(); b; b = Actor_GetNextOfKind(b)) {
    Anim_SelectBySpeedAndAngle(b, Anim_GetFacingTable(ANIM_FACING_BENCH));
    if (b->anim_state) b->anim_state->seat_state = 0;
    if (b->anim_state && b->anim_state->desc != &ANIM_STATE_ACTION) Anim_StartMoveAnimation(b);
  }
}

const ANIM_EVENT* Anim_FindTimingEvent(const ANIM_CLIP* clip) {
  if (!clip) return nullptr;
  if (const ANIM_EVENT* e = Anim_FindEvent(clip, 19)) return e;
  for (const ANIM_EVENT* e = Anim_GetEventList(clip); e; e = Anim_NextEvent(e))
    if (e->id == 29 || e->id == 30) return e;
  return Anim_FindEvent(clip, 31);
}

int32_t Anim_GetEventOffset(const ANIM_LAYER* holder, int32_t* kind, float* time) {
  const ANIM_EVENT* e = holder ? Anim_FindTimingEvent(holder->clip) : nullptr;
  if (!e || !(holder->rate > 0.0f)) return 0;
  if (kind) *kind = e->id;
  if (time) *time = std::fmax(0.0f, e->time / holder->rate - holder->time);
  return 1;
}

void Anim_GetSideFlags(const GAME_ACTOR* actor, uint32_t* a, uint32_t* b) {
  const uint32_t flags = actor && actor->anim_state ? actor->anim_state->flag_word1 : 0u;
  uint32_t bit = 0;
  if ((flags & 3u) != 3u) {
    bit = (flags & 1u) ? 8u : 16u;
  } else if (actor->anim_player && actor->anim_player->layer_a && actor->anim_player->layer_a->clip) {
    const ANIM_LAYER* layer = actor->anim_player->layer_a;
    float t = layer->time;
    constexpr struct {
      int32_t id;
      uint32_t bit;
    } kSides[3] = {{23, 8u}, {24, 16u}, {25, 0u}};
    for (const auto& s : kSides) {
      const ANIM_EVENT* e = Anim_FindEvent(layer->clip, s.id);
      if (e && e->time > t) bit = s.bit, t = e->time;
    }
  }
  if (a) *a |= bit;
  if (b) *b |= bit;
}

int32_t Anim_GetLeadingFoot(const GAME_ACTOR* actor) {
  if (!actor || !actor->pose || !actor->physics) return 3;
  const float* p = actor->physics->position;
  const float* v = actor->physics->velocity;
  const float* f8 = actor->pose[8].m[3];
  const float* f4 = actor->pose[4].m[3];
  const float along8 = (f8[0] - p[0]) * v[0] + (f8[2] - p[2]) * v[2];
  const float along4 = (f4[0] - p[0]) * v[0] + (f4[2] - p[2]) * v[2];
  return along8 > along4 ? 2 : 3;
}

int32_t Anim_GetStepFoot(const GAME_ACTOR* actor) {
  const ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  if (s) {
    if (s->flag_word1 & (1u << 22)) return 2;
    if (s->flag_word1 & (1u << 23)) return 3;
    if (s->foot_lock_mode == 2 || s->foot_lock_mode == 3) return s->foot_lock_mode;
  }
  return Anim_GetLeadingFoot(actor);
}

void Anim_IsApproachAligned(int32_t ready_a, int32_t ready_b, ANIM_APPROACH_RECORD* r) {
  if (!r) return;
  r->aligned = 0;
  if (!ready_a || !ready_b || !r->points_set[0] || !r->points_set[1]) return;
  const float ax = r->second[0] - r->start[0], az = r->second[2] - r->start[2];
  const float bx = r->third[0] - r->start[0], bz = r->third[2] - r->start[2];
  const int32_t da = static_cast<int32_t>(Util_Atan2Angle16(ax, az));
  const int32_t db = static_cast<int32_t>(Util_Atan2Angle16(bx, bz));
  if (STL::Abs(STL::Diff16(da - db)) <= 6372 && bx * bx + bz * bz <= ax * ax + az * az) r->aligned = 1;
}

int32_t Anim_IsNearListedPoint(const float position[4], const ANIM_LISTED_POINT* entries, int32_t count, int32_t key,
                               float factor) {
  for (int32_t i = 0; i < count; ++i) {
    const ANIM_LISTED_POINT& e = entries[i];
    if (e.key != key) continue;
    const float dx = position[0] - e.x, dy = position[1] - e.y, dz = position[2] - e.z;
    const float r = STL::kBallRadius + e.radius * factor * 0.5f;
    if (dx * dx + dy * dy + dz * dz <= r * r) return 1;
  }
  return 0;
}

int32_t Anim_IsCentreRestricted(const GAME_ACTOR* actor) {
  const int32_t v = STL::services.Presentation_GetVariantB ? STL::services.Presentation_GetVariantB() : 0;
  if (v == 15 || v == 16 || v == 17) {
    if (!actor || !actor->physics) return 0;
    const float* p = actor->physics->position;
    if (!(std::fabs(p[0]) < 609.6f && std::fabs(p[2]) < 609.6f)) return 0;
  }
  const int32_t s = GameType_GetCurrentStateId();
  if (s == 11) return Rules_GetState()->period < 4 ? 1 : 0;
  return s == 17 ? 1 : 0;
}

int32_t Anim_IsFarthestFromPlaySpot(const GAME_ACTOR* actor) {
  if (!actor || !actor->team) return 0;
  constexpr int32_t kMax = 16;
  const GAME_ACTOR* order[kMax];
  float d[kMax];
  int32_t n = 0;
  for (const GAME_ACTOR* q = actor->team->first_player; q && n < kMax; q = Actor_GetNextTeammate(q)) {
    float spot[4];
    float dq = 0.0f;
    if (q->physics && STL::services.SetPlay_GetPlannedSpot && STL::services.SetPlay_GetPlannedSpot(q, spot))
      dq = STL::Planar2(q->physics->position, spot);
    order[n] = q, d[n] = dq, ++n;
  }
  // Neighbours swap only when the later one is strictly farther: ties keep team order.
  for (int32_t pass = 0; pass < n; ++pass)
    for (int32_t i = 0; i + 1 < n; ++i)
      if (d[i + 1] > d[i]) {
        const float t = d[i];
        d[i] = d[i + 1], d[i + 1] = t;
        const GAME_ACTOR* a = order[i];
        order[i] = order[i + 1], order[i + 1] = a;
      }
  return n > 0 && order[0] == actor ? 1 : 0;
}

GAME_ACTOR* Anim_FindScreenTeammate(const GAME_ACTOR* actor) {
  if (!actor || !actor->team || !actor->physics) return nullptr;
  const float ax = actor->physics->position[0];
  const float dir = static_cast<float>(Player_GetAttackDirection(actor));
  for (GAME_ACTOR* q = actor->team->first_player; q; q = Actor_GetNextTeammate(q)) {
    if (q == actor || !q->physics) continue;
    const float qx = q->physics->position[0];
    if (!(qx == 0.0f || (qx > 0.0f) == (ax > 0.0f))) continue;
    if (STL::Category(q) == 0x4B) return q;
    if (Behavior_IsTopMultiStepPinnedPush(q)) return q;
    if (Behavior_IsTopShootWaitOrSpot(q) &&
        q->physics->position[2] * dir > 853.44f && std::fabs(qx) < 396.24f)
      return q;
  }
  return nullptr;
}

namespace situation_tests_local {
constexpr int32_t kCatchRecordWord = 35;
constexpr int32_t kHandOffEventWord = 38;
constexpr int32_t kHandOffBlockWord = 39;
constexpr int32_t kCatchFlagWord = 42;

// Event 14 reached on the first layer, or without it the catch flag.
int32_t CatchPointReached(const GAME_ACTOR* actor, const int32_t* words) {
  const ANIM_LAYER* layer = actor->anim_player ? actor->anim_player->layer_a : nullptr;
  const ANIM_EVENT* e = layer && layer->clip ? Anim_FindEvent(layer->clip, 14) : nullptr;
  if (e) return e->time <= layer->time ? 1 : 0;
  return words[kCatchFlagWord] != 0 ? 1 : 0;
}
}  // namespace situation_tests_local

int32_t Anim_IsCatchReady(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return 0;
  const int32_t* words = Anim_StateParams<int32_t>(actor->anim_state);
  if (!words[STL::kCatchRecordWord]) return 0;
  bool holds = false;
  for (const ACTOR_ATTACHMENT* n = actor->attachments; n && !holds; n = n->next)
    holds = n->kind == ACTOR_ATTACHMENT_BALL;
  if (!holds || Anim_ReadHoldMark(actor->anim_state)) return 0;
  return STL::CatchPointReached(actor, words);
}

int32_t Anim_IsHandOffReady(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return 0;
  const int32_t* words = Anim_StateParams<int32_t>(actor->anim_state);
  if (!words[STL::kCatchRecordWord]) return 0;
  if (words[STL::kHandOffEventWord]) {
    const ANIM_LAYER* layer = actor->anim_player ? actor->anim_player->layer_a : nullptr;
    const ANIM_EVENT* e = layer && layer->clip ? Anim_FindEvent(layer->clip, 22) : nullptr;
    if (!e || layer->time > e->time) return 0;
  }
  if (words[STL::kHandOffBlockWord] || !Anim_ActorHoldsBall(actor)) return 0;
  return STL::CatchPointReached(actor, words);
}

int32_t Anim_IsNearRestrictedSpot(const GAME_ACTOR* actor) {
  if (GameType_GetCurrentStateId() != 8 || !actor || !actor->physics) return 0;
  const int32_t local = GameMode_IsLocalVariant2();
  const GAME_BALL* ball = Ball_GetCurrentBall();
  const GAME_ACTOR* holder = !local && ball && ball->holder && ball->holder->kind == ACTOR_KIND_PLAYER ? ball->holder
                                                                                                        : nullptr;
  float spot[4];
  if (!STL::services.Rules_GetRestartPoint || !STL::services.Rules_GetRestartPoint(spot)) return 0;
  if (!(STL::Planar2(actor->physics->position, spot) < 365.76f * 365.76f)) return 0;
  const GAME_ACTOR* first =
      STL::services.Rules_GetSituationPlayer ? STL::services.Rules_GetSituationPlayer(0) : nullptr;
  if (!local && ball && ball->state == 5 && first && ball->last_holder == first) return 0;
  if (holder && holder == first) {
    const int32_t c = STL::Category(holder);
    if (c == 12 || c == 21 || c == 30 || c == 31 || c == 32) return 0;
  }
  return 1;
}

int32_t Anim_RollByMode(const GAME_ACTOR* actor) {
  // Only spectators have a seat number.
  const SPECTATOR_ACTOR* s = Actor_AsSpectator(const_cast<GAME_ACTOR*>(actor));
  if (!s) return 0;
  if (s->seat_number == 0) return 1;
  if (s->seat_number == 1) return Util_RandomChance(0.5f);
  return 0;
}

// ---------------------------------------------------------------- animation lists

float Anim_GetListEntryTime(const ANIM_LIST* list, const ANIM_LIST_ENTRY* entry) {
  const float frame = static_cast<float>(entry->frame_word & 0xFFu) / 60.0f;
  const float t = list->rate != 0.0f ? frame / list->rate : frame;
  return std::fmin(t, list->duration);
}

namespace situation_tests_local {
const ANIM_LIST_ENTRY* FirstOfKind(const ANIM_LIST* list, uint8_t kind) {
  for (int32_t i = 0; list && i < list->count; ++i)
    if (list->entries[i].kind == kind) return &list->entries[i];
  return nullptr;
}
}  // namespace situation_tests_local

float Anim_GetListEventTime(const ANIM_LIST* list, float time) {
  if (!list) return 0.0f;
  const ANIM_LIST_ENTRY* one = STL::FirstOfKind(list, 1);
  if (one && one->fifth_word != 0) {
    const float t = Anim_GetListEntryTime(list, one);
    if (!(t < time)) return t;
  }
  if (const ANIM_LIST_ENTRY* zero = STL::FirstOfKind(list, 0)) return Anim_GetListEntryTime(list, zero);
  return list->duration;
}

int32_t Anim_GetSideEventAt(const ANIM_CLIP_HOLDER* holder, float x) {
  if (!holder) return 23;
  const ANIM_LIST_ENTRY* zero = STL::FirstOfKind(&holder->list, 0);
  float a = zero ? Anim_GetListEntryTime(&holder->list, zero) : 3.4028235e38f;
  int32_t m = holder->mirror ? 1 : 0;
  if (const ANIM_LIST_ENTRY* one = STL::FirstOfKind(&holder->list, 1)) {
    const float t = Anim_GetListEntryTime(&holder->list, one);
    if (!(t < x)) {
      a = t;
      if (one->flags & (1u << 15)) m ^= 1;
    }
  }
  int32_t result = 0;
  const ANIM_CLIP* clip = holder->layer ? holder->layer->clip : nullptr;
  for (const ANIM_EVENT* e = clip ? Anim_GetEventList(clip) : nullptr; e; e = Anim_NextEvent(e)) {
    if (result && e->time > a) break;
    if (e->id == 23) result = m ? 24 : 23;
    else if (e->id == 24) result = m ? 23 : 24;
    else if (e->id == 25) result = 25;
  }
  return result ? result : 23;
}

// ---------------------------------------------------------------- readiness

namespace situation_tests_local {
constexpr int32_t kFacingSlack = 10012;  // 55 degrees
constexpr float kReadyValue = 0.35f;

int32_t Locked(const ANIM_STATE* s) { return s && (s->state_flags & ANIM_STATE_MOVE_LOCK) ? 1 : 0; }
int32_t PairCooledDown(const ANIM_STATE* s) { return s && !(GameTimer_GetRootSeconds() < s->pair_cooldown) ? 1 : 0; }
int32_t FacesItsRoot(const GAME_ACTOR* a) {
  return a->physics && Abs(Diff16(a->physics->facing - Anim_GetRootMotionFacing(a))) <= kFacingSlack ? 1 : 0;
}
uint32_t HeadingFlags(const GAME_ACTOR* a) { return a->anim_player ? a->anim_player->clip_word : 0u; }
int32_t InStance(const GAME_ACTOR* a) {
  return services.Anim_PassesStanceTest && services.Anim_PassesStanceTest(a) ? 1 : 0;
}
float PlanarSpeed(const GAME_ACTOR* a) {
  const float* v = a->physics->velocity;
  return std::sqrt(v[0] * v[0] + v[2] * v[2]);
}
}  // namespace situation_tests_local

int32_t Anim_CanReceiveBall(GAME_ACTOR* p, int32_t flag, GAME_ACTOR* q) {
  if (!p || !q || !p->anim_state || !q->anim_state || !q->physics) return 0;
  if (Player_IsPlayType4Variant1()) return 0;
  ANIM_STATE* ps = p->anim_state;
  if (STL::Locked(ps)) {
    const int32_t c = STL::Category(p);
    // A locked turn in place may take the ball only by its turn record's
    // bit, and the turn keeps no record yet: only the category-0x2A state
    // with the flag passes.
    if (!(c == 0x2A && flag)) return 0;
  }
  if (Anim_ReadHoldMark(ps)) return 0;
  if (p->flags & 3u) return 0;
  if (ps->desc == &ANIM_STATE_ACTION) {
    const LOCOMOTION_SET* r = MultiAnim_LocomotionBlock(ps)->active.set;
    if (r && (r->mask_low & 0x80001002u) == 0x80000002u) return 0;
  }
  if (!STL::PairCooledDown(ps)) return 0;
  const ANIM_STATE* qs = q->anim_state;
  if (STL::Locked(qs)) {
    const int32_t c = STL::Category(q);
    if (!flag || (c != 3 && c != 7) || qs->time_in_state < 0.5f) return 0;
  }
  if (!Anim_IsStateFlag20Set(qs) || !STL::PairCooledDown(qs)) return 0;
  if (qs->readiness < STL::kReadyValue || (STL::HeadingFlags(q) & (1u << 6))) return 0;
  if (!flag && STL::PlanarSpeed(q) < 75.0f) return 0;
  if (!STL::FacesItsRoot(q)) return 0;
  return STL::InStance(q) ? 0 : 1;
}

int32_t Anim_CanStartPairMove(GAME_ACTOR* actor) {
  const ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  if (!s || STL::Locked(s) || !Anim_IsStateFlag20Set(s)) return 0;
  if (GameType_GetDrillKind() == 2) return 1;
  if (!(STL::HeadingFlags(actor) & 0x380u) || !STL::FacesItsRoot(actor) || s->readiness < STL::kReadyValue) return 0;
  if (STL::InStance(actor) && STL::services.Anim_PassesStanceQuery && STL::services.Anim_PassesStanceQuery(actor))
    return 0;
  if (STL::services.Anim_IsGlobalHoldSet && STL::services.Anim_IsGlobalHoldSet()) return 0;
  return actor->body && (actor->body->flags & ANIM_HOLD_BODY_FLAG) ? 0 : 1;
}

// ---------------------------------------------------------------- catch side

namespace situation_tests_local {
const ANIM_CATCH_SIDE_TABLE kNoCatchSides = {nullptr, 0};
const ANIM_CATCH_SIDE_TABLE* catch_sides = &kNoCatchSides;

uint32_t RowPattern(const ANIM_CATCH_SIDE_ROW& row) {
  const ANIM_CLIP* clip = Anim_GetRefAnimation(const_cast<ANIM_REF*>(&row.ref));
  const uint32_t w = clip ? clip->word_c : 0u;
  uint32_t p = 0;
  if (w & (1u << 4)) p |= 1u;
  if (w & (1u << 24)) p |= 2u;
  if (row.kind == 3) p |= 4u;
  p |= ((row.flags >> 1) & 7u) << 3;
  if (row.kind == 24) p |= 1u << 6;
  if (row.kind == 7) p |= 1u << 7;
  return p;
}
}  // namespace situation_tests_local

void Anim_SetCatchSideTable(const ANIM_CATCH_SIDE_TABLE* table) {
  STL::catch_sides = table ? table : &STL::kNoCatchSides;
}

const ANIM_CATCH_SIDE_ROW* Anim_PickCatchSideRow(GAME_ACTOR* actor, int32_t hand, int32_t* mirror) {
  if (!actor || !actor->anim_state) return nullptr;
  const uint32_t f = actor->anim_state->flag_word1;
  const uint32_t h = STL::HeadingFlags(actor);
  const ACTOR_CONTROLLER* ctl = actor->controller;
  const float stick = ctl ? ctl->stick_magnitude : 0.0f;
  int32_t c = 0, n = 1;
  if ((f & (1u << 5)) || (!(f & (1u << 6)) && (h & 0x380u) && stick > 0.65f)) {
    c = 1;
    n = (h & (1u << 4)) ? 1 : 0;
  }
  int32_t m = 0;
  if (c) {
    m = 1 - static_cast<int32_t>((f >> 1) & 1u);
  } else if (f & (1u << 23)) {
    m = 1;
  } else if (f & (1u << 22)) {
    m = 0;
  } else if (actor->kind == ACTOR_KIND_PLAYER) {
    const PLAYERDATA* row = Actor_GetPlayerRow(actor);
    m = row && RosterRecord_GetHandedness(row) == 0 ? 1 : 0;
  }
  int32_t near = 0, wide = 0;
  if (!n && actor->physics) {
    const int32_t d = STL::Abs(STL::Diff16(actor->physics->facing - Anim_GetRootMotionFacing(actor)));
    if (d < 11833) near = 1;
    else if (d > 15474) wide = 1;
    else n = 1;
  }
  uint32_t pattern = static_cast<uint32_t>(n) | (static_cast<uint32_t>(c) << 1) | (static_cast<uint32_t>(wide) << 7);
  const uint32_t buttons = ctl ? ctl->buttons : 0u;
  if (c && near && (h & 0x300u) && (buttons & 5u)) pattern |= hand == 0 ? 8u : hand == 1 ? 16u : 32u;
  const ANIM_CATCH_SIDE_TABLE* t = STL::catch_sides;
  if (!t->rows || t->count <= 0) return nullptr;
  const ANIM_CATCH_SIDE_ROW* pick = &t->rows[0];
  for (int32_t i = 0; i < t->count; ++i) {
    if (STL::RowPattern(t->rows[i]) != pattern) continue;
    pick = &t->rows[i];
    if (pick->flags & (1u << 10)) m ^= 1;
    break;
  }
  if (mirror) *mirror = m;
  return pick;
}

// ---------------------------------------------------------------- facings

namespace situation_tests_local {
const ANIM_CHOICE_TABLE kEmptyFacings[ANIM_FACING_TABLES] = {};
const ANIM_CHOICE_TABLE* seat_facings[ANIM_SEAT_FACING_SLOTS] = {};
}  // namespace situation_tests_local

const ANIM_CHOICE_TABLE* Anim_GetFacingTable(int32_t which) {
  return which >= 0 && which < ANIM_FACING_TABLES ? &STL::kEmptyFacings[which] : nullptr;
}

void Anim_SetSeatFacingTables(const ANIM_CHOICE_TABLE* const tables[ANIM_SEAT_FACING_SLOTS]) {
  for (int32_t i = 0; i < ANIM_SEAT_FACING_SLOTS; ++i) STL::seat_facings[i] = tables ? tables[i] : nullptr;
}

void Anim_SelectEntryFacing(GAME_ACTOR* actor) {
  ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  if (!s) return;
  const ANIM_CHOICE_TABLE* table = nullptr;
  if (s->seat_state == 1 || s->seat_state == 2 || s->seat_state == 8) {
    const int32_t slot = s->seat_facing_slot;
    table = slot >= 0 && slot < ANIM_SEAT_FACING_SLOTS ? STL::seat_facings[slot] : nullptr;
    if (!table) return;
  } else if (actor->controller && (actor->controller->buttons & (1u << 5))) {
    table = Anim_GetFacingTable(Anim_ActorHoldsBall(actor) ? ANIM_FACING_HELD_BALL : ANIM_FACING_FREE);
  } else {
    const int32_t idle = Behavior_IsBenchIdleMode3(actor);
    table = Anim_GetFacingTable(idle ? ANIM_FACING_BENCH_IDLE : ANIM_FACING_STANDING);
  }
  Anim_SelectBySpeedAndAngle(actor, table);
}

void Anim_SelectReboundFacing(GAME_ACTOR* actor) {
  ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  if (!s) return;
  int32_t which = ANIM_FACING_REBOUND_OTHER;
  if (actor->controller && (actor->controller->buttons & (1u << 5))) which = ANIM_FACING_REBOUND_BUTTON;
  else if (s->move_mode == 5) which = ANIM_FACING_REBOUND_MODE5;
  else if (s->move_mode == 4) which = ANIM_FACING_REBOUND_MODE4;
  Anim_SelectBySpeedAndAngle(actor, Anim_GetFacingTable(which));
  Anim_SyncMascotMode(actor);
  if (STL::services.Ball_IsPredictionHeld && STL::services.Ball_IsPredictionHeld()) return;
  float height = 0.0f;
  if (STL::services.Ball_StepTrackedPrediction && STL::services.Ball_StepTrackedPrediction(&height) &&
      height < -30.48f && STL::services.Ball_ParkTrackedPrediction) {
    const float parked[4] = {-304800.0f, -304800.0f, -304800.0f, 1.0f};
    STL::services.Ball_ParkTrackedPrediction(parked);
  }
}

void Anim_SyncMascotMode(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return;
  const int32_t mode = actor->anim_state->move_mode;
  const int32_t mascot = STL::services.Arena_GetMascotMode ? STL::services.Arena_GetMascotMode() : 0;
  if (mode != 5 && mode != 4 && mode != 0) return;
  if (mascot == mode) return;
  if (COLLISION_BODY* b = actor->body) {
    if (mode == 4) {
      b->radius = b->capped_radius = Actor_GetCollisionRadius(actor) + 60.96f;
    } else if (mode == 0) {
      Actor_RefreshCollisionRadius(actor);
    }
  }
  if (STL::services.Arena_SetMascotMode) STL::services.Arena_SetMascotMode(mode);
}

// ---------------------------------------------------------------- set spot

int32_t Anim_PlaceAtSetSpot(GAME_ACTOR* actor, const ANIM_CLIP* clip, float out_point[4], int32_t* out_facing) {
  if (!actor || !STL::services.Rules_GetFocusPlayer) return 0;
  const int32_t second = actor->team && actor->team != Player_GetTeamRecord(0) ? 1 : 0;
  const GAME_ACTOR* focus = STL::services.Rules_GetFocusPlayer(second);
  if (!focus) return 0;
  int32_t slot = actor == focus ? 5 : Actor_GetCourtSlot(actor);
  if (actor != focus && slot == 5) slot = Actor_GetCourtSlot(focus);
  float spot[4], offset[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  if (!Behavior_GetJumpBallOffset(focus, spot, slot - 1)) return 0;
  if (STL::services.Anim_GetSetSpotOffset) STL::services.Anim_GetSetSpotOffset(offset);
  for (int32_t i = 0; i < 3; ++i) spot[i] += offset[i];
  int32_t theta;
  if (slot == 5) {
    theta = !actor->team || Actor_GetAttackDirection(actor->team) > 0 ? -13653 : -19115;
  } else {
    theta = static_cast<int32_t>(Util_Atan2Angle16(offset[0] - spot[0], offset[2] - spot[2]));
  }
  ANIM_ROOT_DELTA d{};
  if (clip) Anim_SampleRootDelta(clip, 0.0f, clip->duration, &d);
  const int32_t phi = STL::Diff16(theta - d.heading);
  float sn, cs;
  Util_AngleSinCos(phi, &sn, &cs);
  const float k = actor->scale;
  out_point[0] = spot[0] - (cs * k * d.dx + sn * k * d.dz);
  out_point[1] = 0.0f;
  out_point[2] = spot[2] - (cs * k * d.dz - sn * k * d.dx);
  out_point[3] = 1.0f;
  if (out_facing) *out_facing = phi;
  return 1;
}

// ---------------------------------------------------------------- team nodes and hands

int32_t Anim_IsNearTeamNode(const GAME_ACTOR* actor, int32_t far) {
  if (!actor || !actor->physics || !actor->team || !STL::services.Team_GetNodes) return 0;
  int32_t count = 0;
  const ANIM_TEAM_NODE* nodes = STL::services.Team_GetNodes(actor->team, &count);
  const float r = far ? 304.8f : 243.84f;
  for (int32_t i = 0; nodes && i < count; ++i) {
    if (nodes[i].flags & 1u) continue;
    if (STL::Planar2(actor->physics->position, nodes[i].matrix[3]) < r * r) return 1;
  }
  return 0;
}

namespace situation_tests_local {
// v turned by the shortest rotation that takes +z onto the unit axis a.
void TurnFromZ(const float a[3], const float v[3], float out[3]) {
  const float c = a[2];
  if (c < -0.999999f) {  // half a turn about x
    out[0] = v[0], out[1] = -v[1], out[2] = -v[2];
    return;
  }
  // Rodrigues with k = z x a (unnormalised, |k| = sin) folded in.
  const float kx = -a[1], ky = a[0];
  const float kv = kx * v[0] + ky * v[1];
  const float f = 1.0f / (1.0f + c);
  out[0] = v[0] * c + (ky * v[2]) + kx * kv * f;
  out[1] = v[1] * c + (-kx * v[2]) + ky * kv * f;
  out[2] = v[2] * c + (kx * v[1] - ky * v[0]);
}
}  // namespace situation_tests_local

int32_t Anim_TestHandContact(const GAME_BALL* ball, const ANIM_BLOCK_WORDS* words, const GAME_ACTOR* actor) {
  if (!ball || !words || !actor || !actor->pose) return 0;
  const BLOCK_CANDIDATE_ROW* row = words->selection.row;
  const uint32_t f = row ? row->flags : 0u;
  const int32_t mirrored = words->selection.mirrored;
  const int32_t second = ((f & 4u) && !mirrored) || ((f & 8u) && mirrored);
  const int32_t joint = second ? 14 : 20;
  const float offset[3] = {second ? 0.8f : -0.8f, -15.8f, 3.7f};
  const ACTOR_MATRIX& m = actor->pose[joint];
  const float* o = m.m[3];
  float axis[3];
  for (int32_t i = 0; i < 3; ++i) axis[i] = offset[0] * m.m[0][i] + offset[1] * m.m[1][i] + offset[2] * m.m[2][i];
  const float len = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
  if (!(len > 0.0f)) return 0;
  for (float& x : axis) x /= len;
  // The box's own axes; the ball's centre in them.
  static constexpr float kUnits[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  static constexpr float kHalf[3] = {11.43f, 11.43f, 2.54f};
  const float d[3] = {ball->position[0] - o[0], ball->position[1] - o[1], ball->position[2] - o[2]};
  for (int32_t i = 0; i < 3; ++i) {
    float e[3];
    STL::TurnFromZ(axis, kUnits[i], e);
    const float local = d[0] * e[0] + d[1] * e[1] + d[2] * e[2];
    if (std::fabs(local) > kHalf[i] + STL::kBallRadius) return 0;
  }
  return 1;
}

// ---------------------------------------------------------------- walk-off tables

namespace situation_tests_local {
ANIM_WALK_OFF_ENTRY walk_off_entries[15 + 14 + 4 + 4 + 4 + 4 + 5 + 4 + 7 + 7] = {};
ANIM_WALK_OFF_TABLES MakeWalkOffTables() {
  static constexpr int32_t kCounts[ANIM_WALK_OFF_ROWS][2] = {{15, 14}, {4, 4}, {4, 4}, {5, 4}, {7, 7}};
  ANIM_WALK_OFF_TABLES t{};
  ANIM_WALK_OFF_ENTRY* next = walk_off_entries;
  for (int32_t r = 0; r < ANIM_WALK_OFF_ROWS; ++r)
    for (int32_t side = 0; side < 2; ++side) {
      t.rows[r].sides[side] = next;
      t.rows[r].counts[side] = kCounts[r][side];
      next += kCounts[r][side];
    }
  return t;
}
ANIM_WALK_OFF_TABLES walk_off = MakeWalkOffTables();
}  // namespace situation_tests_local

ANIM_WALK_OFF_TABLES* Anim_GetWalkOffTables() { return &STL::walk_off; }

void Anim_ResetWalkOffTables() {
  ANIM_WALK_OFF_TABLES& t = STL::walk_off;
  t.loaded = 0;
  t.words[0] = t.words[1] = t.words[2] = 0;
  for (ANIM_WALK_OFF_ROW& row : t.rows)
    for (int32_t side = 0; side < 2; ++side)
      for (int32_t i = 0; i < row.counts[side]; ++i) {
        ANIM_WALK_OFF_ENTRY& e = row.sides[side][i];
        if (e.state != 2) continue;
        e.resource = nullptr;
        e.state = 1;
      }
}
