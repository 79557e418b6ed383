#include "gameplay/teamai/alleyoop/alleyoop_choice.h"

#include <algorithm>
#include <cmath>

#include "engine/math/angle.h"
#include "engine/math/point_table.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/alleyoop/alleyoop_table.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "league/records/player_data.h"
#include "league/records/ratings/rating_scheme.h"

namespace teamai_alleyoop_choice_local {
constexpr float kBasketZ = 1274.445f;
constexpr float kStandingRange = 182089.95f;  // 426.72 cm squared
constexpr float kDrivingRange = 836127.4f;    // 914.4 cm squared
constexpr float kGravityHalf = 463.296f;
constexpr float kApexLimit[] = {182.88f, 30.48f, 213.36f, 76.2f, 274.32f, 121.92f};
// 0.1 s of flight: a 0.45 s lob less the 0.35 s release is a hair under it in floats.
constexpr float kMinFlight = 0.1f - 1e-6f;

int32_t Rating(GAME_ACTOR* a, int32_t index) {
  PLAYER_GAME_STATE* s = Player_GetActorGameState(a);
  return s ? Player_GetRating(s, index) : 0;
}
uint32_t MaskOf(float s) { return s >= 85.0f ? 7u : s >= 65.0f ? 3u : s >= -1000.0f ? 1u : 0u; }
float Speed(const GAME_ACTOR* a) {
  if (!a || !a->physics) return 0.0f;
  const float dt = GameTimer_GetLastStep();
  const float* v = a->physics->velocity;
  return dt > 0.0f ? std::sqrt(v[0] * v[0] + v[2] * v[2]) / dt : 0.0f;
}
int32_t Gap(int32_t a, int32_t b) {
  const int32_t d = static_cast<int16_t>(static_cast<uint16_t>(a - b));
  return d < 0 ? -d : d;
}
}  // namespace teamai_alleyoop_choice_local

namespace TAC = teamai_alleyoop_choice_local;

uint32_t TeamAI_GetAlleyOopSizeClass(const GAME_ACTOR* receiver) {
  const PLAYERDATA* p = Player_GetMatchPlayerOf(receiver);
  const float h = p ? p->height_cm : 0.0f;
  const int32_t w = p ? static_cast<int32_t>(p->weight_lb) : 0;
  return h >= 205.64f && w >= 231 ? 0x20u : h >= 195.48f ? 0x10u : 0x8u;
}

uint32_t TeamAI_GetLayupSkillMask(GAME_ACTOR* r) {
  const float r39 = static_cast<float>(TAC::Rating(r, 39));
  const float r6 = static_cast<float>(TAC::Rating(r, 6));
  const float r27 = static_cast<float>(TAC::Rating(r, 27));
  const float h = Player_GetHeight(r);
  const float g = h > 202.0f ? (h - 202.0f) * 3.0f : 202.0f - h;
  return TAC::MaskOf((r39 - (100.0f - r6) * 0.5f - (100.0f - r27) * 0.25f - g) * 1.3f);
}

uint32_t TeamAI_GetDunkSkillMask(GAME_ACTOR* r) {
  const float d = static_cast<float>(TAC::Rating(r, 7));
  if (d < 40.0f) return 0u;
  const float r39 = static_cast<float>(TAC::Rating(r, 39));
  const float r27 = static_cast<float>(TAC::Rating(r, 27));
  const float h = Player_GetHeight(r);
  const float tall = h > 200.0f ? (100.0f - r27) * (h - 200.0f) * 0.1f : 0.0f;
  const float shortness = h < 210.0f ? std::fmax(0.0f, (60.0f - d) * 55.0f) * (210.0f - h) * 0.1f : 0.0f;
  const float low = std::fmax(0.0f, (200.0f - h) * 1.3f);
  return TAC::MaskOf((d * 1.8f - (100.0f - r39) - (100.0f - r27) * 0.25f - (shortness + tall + low)) * 0.6666667f);
}

int32_t TeamAI_IsDrivingToBasket(const GAME_ACTOR* x) {
  if (!x || !x->physics || TAC::Speed(x) < ALLEYOOP_STANDING_SPEED) return 0;
  const float bz = static_cast<float>(Actor_GetAttackDirection(x->team)) * TAC::kBasketZ;
  const float* p = x->physics->position;
  const int32_t b = static_cast<int32_t>(Util_Atan2Angle16(0.0f - p[0], bz - p[2]));
  const int32_t velocity = static_cast<int32_t>(Util_Atan2Angle16(x->physics->velocity[0], x->physics->velocity[2]));
  return TAC::Gap(Anim_GetRootMotionFacing(x), b) <= 10924 || TAC::Gap(velocity, b) <= 10924 ? 1 : 0;
}

int32_t TeamAI_IsOopReceiverInRange(const GAME_ACTOR* r, int32_t lob_catch) {
  if (!r || !r->physics) return 0;
  const ANIM_STATE* s = r->anim_state;
  if (s && (s->state_flags & ANIM_STATE_MOVE_LOCK) && !(s->flag_word2 & 0x2u)) {
    if (!lob_catch) return 0;
    const int32_t category = Anim_GetStateCategory(r);
    if (category != 0x44 && category != 0x4c) return 0;
  }
  const bool driving = TeamAI_IsDrivingToBasket(r) != 0;
  float p[2] = {r->physics->position[0], r->physics->position[2]};
  float limit;
  if (!driving && TAC::Speed(r) <= ALLEYOOP_STANDING_SPEED) {
    limit = TAC::kStandingRange;
  } else if (driving) {
    p[0] += 0.2f * r->physics->velocity[0];
    p[1] += 0.2f * r->physics->velocity[2];
    limit = TAC::kDrivingRange;
  } else {
    return 0;
  }
  const RULES_STATE* rules = Rules_GetState();
  const TEAM_GAME_RECORD* offence = rules && rules->offence ? rules->offence : Player_GetTeamGameRecord(0);
  const float bz = static_cast<float>(Actor_GetAttackDirection(offence)) * TAC::kBasketZ;
  const float dz = bz - p[1];
  return p[0] * p[0] + dz * dz <= limit ? 1 : 0;
}

float TeamAI_GetLobApex(float d, float h) {
  const float vy = (h - ALLEYOOP_RELEASE_HEIGHT) / d + TAC::kGravityHalf * d;
  const float ta = vy / (2.0f * TAC::kGravityHalf);
  return ALLEYOOP_RELEASE_HEIGHT + vy * ta - TAC::kGravityHalf * ta * ta;
}

int32_t TeamAI_IsLobFeasible(float t, float h, float o) {
  const float d = t - ALLEYOOP_RELEASE_DELAY;
  if (d < TAC::kMinFlight || o / d > ALLEYOOP_MAX_FLOOR_SPEED) return 0;
  const float apex = TeamAI_GetLobApex(d, h);
  const float limit = std::fmin(ALLEYOOP_MAX_APEX, h + Util_EvalPointTable(TAC::kApexLimit, 3, h));
  return apex >= ALLEYOOP_MIN_APEX && apex <= limit ? 1 : 0;
}

float TeamAI_AdjustLobTime(float t, float h, float o) {
  float d = t - ALLEYOOP_RELEASE_DELAY;
  if (!(d > 0.1f)) d = 0.1f;
  for (int32_t i = 0; i < 5 && TeamAI_GetLobApex(d, h) < ALLEYOOP_MIN_APEX; ++i) d += 0.1f;
  for (int32_t i = 0; i < 5 && TeamAI_GetLobApex(d, h) > ALLEYOOP_MAX_APEX; ++i) d -= 0.1f;
  if (!(d > 0.1f)) d = 0.1f;
  if (o / d > ALLEYOOP_MAX_FLOOR_SPEED) d = o / ALLEYOOP_MAX_FLOOR_SPEED;
  return d + ALLEYOOP_RELEASE_DELAY;
}

int32_t TeamAI_DrawAlleyOopPick(ALLEYOOP_PICK* pick, float weight) {
  if (!pick) return 0;
  pick->total_weight += weight;
  if (!(pick->total_weight > 0.0f)) return 0;
  return Util_RandomChance(weight / pick->total_weight);
}

namespace teamai_alleyoop_choice_local {
ALLEYOOP_STATE state = {};
ALLEYOOP_SEAMS seams = {};
constexpr float kNearBasketSquared = 59457.945f;  // 243.84 cm squared
constexpr float kGravity = 980.0f;
constexpr float kReleaseJointLift = 288.95673f;
constexpr float kDunkPull = 38.1f;
constexpr int32_t kLayupScript = 35;
constexpr int32_t kDunkScript = 33;
constexpr TUNING_CURVE3 kRandomLobTime = {304.8f, 1219.2f, 2743.2f, 1.4f, 1.5f, 2.3f};

int32_t Heading(float x, float z) { return static_cast<int32_t>(Util_Atan2Angle16(x, z)); }
int32_t Signed16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a)); }
int32_t TruncDegrees(int32_t a) { return static_cast<int32_t>(static_cast<float>(Signed16(a)) * 360.0f / 65536.0f); }
void Turn(float x, float z, int32_t a, float* ox, float* oz) { TeamAI_TurnVector(x, z, a, ox, oz); }
float OffenceBasketZ() {
  const RULES_STATE* rules = Rules_GetState();
  const TEAM_GAME_RECORD* offence = rules && rules->offence ? rules->offence : Player_GetTeamGameRecord(0);
  return static_cast<float>(Actor_GetAttackDirection(offence)) * kBasketZ;
}
float NearOffenceBasket(const GAME_ACTOR* r) {
  const float* p = r->physics->position;
  const float dz = OffenceBasketZ() - p[2];
  return p[0] * p[0] + dz * dz;
}
bool IsLayup(const ALLEYOOP_FINISH* f) { return (f->derived_flags & ALLEYOOP_DERIVED_LAYUP) != 0; }
bool IsStanding(const ALLEYOOP_FINISH* f) { return (f->flags & ALLEYOOP_STANDING) != 0; }
const ANIM_CLIP* ClipOf(const ALLEYOOP_FINISH* f) { return f && f->animation ? f->animation->animation.get() : nullptr; }
void* HeldBall(const GAME_ACTOR* a) {
  for (const ACTOR_ATTACHMENT* n = a ? a->attachments : nullptr; n; n = n->next)
    if (n->kind == ACTOR_ATTACHMENT_BALL) return n->object;
  return nullptr;
}
bool HoldsRepeat(const GAME_ACTOR* p, const GAME_ACTOR* r) {
  return state.passer == p && state.receiver == r && state.selection_frame == GameTimer_GetStepCount();
}
bool Busy() { return state.busy_until > GameTimer_GetRootSeconds(); }

// Steps 2 to 9 of the record test, shared by both kinds; lob: the lob
// test's order and time rule.
int32_t TestFinish(const ALLEYOOP_FINISH* f, ALLEYOOP_PICK* pick, const ANIM_CLIP* t, const ALLEYOOP_CONTEXT* c,
                   bool lob) {
  if (!f || !pick || !c) return 0;
  const bool layup = IsLayup(f);
  const bool flags_fit = (f->flags & c->flag_mask) == c->required_flags;
  if (lob && !flags_fit) return 0;
  if (!lob && !((layup ? c->layup_skill_mask : c->dunk_skill_mask) & f->flags)) return 0;
  const float a = static_cast<float>(Signed16(c->basket_heading - c->facing)) * 360.0f / 65536.0f;
  if (a < static_cast<float>(f->facing_window[0]) || a > static_cast<float>(f->facing_window[1])) return 0;
  if (!lob && !flags_fit) return 0;
  const float near = f->distance_after_lead_in * c->scale, far = f->start_distance * c->scale;
  const float d = c->basket_distance;
  if (IsStanding(f)) {
    const float w = f->lead_in_end > 0.0f ? 91.44f : 45.72f;
    if (d < near - 45.72f || d > far + w) return 0;
  } else if (d < near || d > far + 426.72f) {
    return 0;
  }
  const int32_t v = TruncDegrees(c->basket_heading - (c->attack_direction > 0.0f ? 0x8000 : 0) - 0x8000);
  if (v < f->approach_window[0] || v > f->approach_window[1]) return 0;
  float side[4];
  TeamAI_VectorAtHeading(c->basket_heading + 0x8000, side, near);
  const float qx = c->basket[0] + side[0], qz = c->basket[2] + side[2];
  const int32_t e = TruncDegrees(Heading(c->passer_point[0] - qx, c->passer_point[2] - qz) -
                                 Heading(c->basket[0] - qx, c->basket[2] - qz));
  if (e < f->pass_window[0] || e > f->pass_window[1]) return 0;
  float rx = 0.0f, rz = 0.0f;
  Turn(f->catch_root[0], f->catch_root[2], c->basket_heading - Heading(f->basket_x, f->basket_z), &rx, &rz);
  const float ox = c->basket[0] + rx * c->scale - c->passer_point[0];
  const float oz = c->basket[2] + rz * c->scale - c->passer_point[2];
  const float o = std::sqrt(ox * ox + oz * oz);
  if (o > ALLEYOOP_MAX_FLOOR_SPEED) return 0;
  const ALLEYOOP_JUMP j = TeamAI_PlanAlleyOopJump(f, c, t, o);
  float time = j.delay + j.to_catch;
  if (lob && !(f->flags & ALLEYOOP_LOB_STRICT)) {
    time = TeamAI_AdjustLobTime(time, j.catch_height, o);
  } else if (!TeamAI_IsLobFeasible(time, j.catch_height, o)) {
    return 0;
  }
  if (!TeamAI_DrawAlleyOopPick(pick, f->weight * (layup ? c->layup_weight : c->dunk_weight))) return 0;
  pick->catch_height = j.catch_height;
  pick->time_to_catch = time;
  pick->delay = j.delay;
  pick->approach_turn = t;
  pick->start_offset = j.start_offset;
  return 1;
}

int32_t Scan(int32_t n, ALLEYOOP_PICK* pick, const ALLEYOOP_CONTEXT* c, int32_t table, bool lob) {
  if (!pick || !c) return 0;
  pick->record = nullptr;
  pick->total_weight = 0.0f;
  ALLEYOOP_FINISH* rows = TeamAI_GetAlleyOopTable(table);
  if (!rows) return 0;
  n = std::min(n, ALLEYOOP_TABLE_SIZES[table]);
  const ALLEYOOP_TURN_CONTEXT turn_context = {c->basket_heading, c->facing, c->required_flags, c->flag_mask};
  for (int32_t i = 0; i < n; ++i) {
    const ALLEYOOP_FINISH* f = &rows[i];
    const ANIM_CLIP* t = (f->flags & ALLEYOOP_NO_APPROACH_TURN) ? nullptr : TeamAI_FindApproachTurn(&turn_context);
    const auto test = lob ? TeamAI_TestLobFinish : TeamAI_TestAlleyOopFinish;
    if (TeamAI_IsAlleyOopUsable(f, table) && test(f, pick, t, c)) pick->record = f, pick->mirrored = 0;
    ALLEYOOP_FINISH mirror;
    TeamAI_MirrorAlleyOopFinish(&mirror, f);
    if (TeamAI_IsAlleyOopUsable(&mirror, table) && test(&mirror, pick, t, c)) pick->record = f, pick->mirrored = 1;
  }
  return pick->record ? 1 : 0;
}

// Fills the state from a scan's pick (steps 1 to 5 of the fill).
void Fill(GAME_ACTOR* p, GAME_ACTOR* r, const ALLEYOOP_CONTEXT* c, const ALLEYOOP_PICK* pick, int32_t lob_catch,
          int32_t plan) {
  ALLEYOOP_FINISH f = *pick->record;
  if (pick->mirrored) TeamAI_MirrorAlleyOopFinish(&f, pick->record);
  float s[4];
  int32_t theta = 0;
  TeamAI_GetAlleyOopStart(c, &f, pick->start_offset, s, &theta);
  float k[4];
  TeamAI_PlanAlleyOopTakeoff(r, c, pick, &f, s, theta, k);
  const float now = GameTimer_GetRootSeconds();
  ALLEYOOP_STATE& o = state;
  o = ALLEYOOP_STATE{};
  for (int32_t i = 0; i < 4; ++i) o.start_point[i] = o.second_point[i] = s[i], o.catch_point[i] = k[i];
  o.catch_time = now + pick->time_to_catch;
  o.busy_until = o.catch_time + 1.0f;
  o.start_offset = pick->start_offset;
  o.delay = pick->delay;
  o.basket_offset_x = f.basket_x;
  o.basket_offset_z = f.basket_z;
  o.passer = p;
  o.receiver = r;
  o.ball = c->ball;
  o.selection_frame = GameTimer_GetStepCount();
  o.lob_catch = lob_catch;
  o.strict_lob = lob_catch && (pick->record->flags & ALLEYOOP_LOB_STRICT) ? 1 : 0;
  o.release_time = now + ALLEYOOP_RELEASE_DELAY;
  o.record = pick->record;
  o.finish_animation = ClipOf(&f);
  o.approach_turn = static_cast<const ANIM_CLIP*>(pick->approach_turn);
  o.finish_heading = theta;
  o.pass_pending = 1;
  if (plan && o.ball && seams.Ball_PlanLobTrajectory &&
      seams.Ball_PlanLobTrajectory(o.ball, o.catch_point, pick->time_to_catch, &o.trajectory) == 1)
    o.trajectory_ready = 1;
}
}  // namespace teamai_alleyoop_choice_local

void TeamAI_TurnVector(float x, float z, int32_t a, float* ox, float* oz) {
  float s = 0.0f, c = 1.0f;
  Util_AngleSinCos(a, &s, &c);
  *ox = x * c + z * s;
  *oz = z * c - x * s;
}

ALLEYOOP_STATE* TeamAI_GetAlleyOopState() { return &TAC::state; }
void TeamAI_ClearAlleyOopState() { TAC::state = ALLEYOOP_STATE{}; }
void TeamAI_SetAlleyOopSeams(const ALLEYOOP_SEAMS* seams) { TAC::seams = seams ? *seams : ALLEYOOP_SEAMS{}; }
const ALLEYOOP_SEAMS& TeamAI_GetAlleyOopSeams() { return TAC::seams; }

void TeamAI_BuildAlleyOopContext(GAME_ACTOR* r, ALLEYOOP_CONTEXT* c, GAME_ACTOR* p) {
  if (!c) return;
  *c = ALLEYOOP_CONTEXT{};
  if (!r || !r->physics) return;
  const int32_t dir = r->team ? Actor_GetAttackDirection(r->team) : 1;
  c->attack_direction = static_cast<float>(dir);
  c->basket[2] = c->attack_direction * TAC::kBasketZ;
  c->basket[3] = 1.0f;
  const float* rp = r->physics->position;
  const float* pp = p && p->physics ? p->physics->position : rp;
  c->passer_point[0] = pp[0], c->passer_point[2] = pp[2], c->passer_point[3] = 1.0f;
  c->receiver_point[0] = rp[0], c->receiver_point[2] = rp[2], c->receiver_point[3] = 1.0f;
  c->scale = r->scale;
  const float dx = c->basket[0] - rp[0], dz = c->basket[2] - rp[2];
  c->basket_distance = std::sqrt(dx * dx + dz * dz);
  const PLAYERDATA* row = Player_GetMatchPlayerOf(r);
  const float a = row ? static_cast<float>(RosterRecord_GetAttribute(row, 31)) : 0.0f;
  c->dunk_weight = a / 100.0f;
  c->layup_weight = 1.0f - a / 100.0f;
  c->basket_heading = TAC::Heading(dx, dz);
  c->facing = Anim_GetActorFacing(r);
  c->dunk_skill_mask = TeamAI_GetDunkSkillMask(r);
  c->layup_skill_mask = TeamAI_GetLayupSkillMask(r);
  const uint32_t size = TeamAI_GetAlleyOopSizeClass(r);
  c->flag_mask = size | ALLEYOOP_STANDING;
  c->required_flags = size;
  if (!TeamAI_IsDrivingToBasket(r) && TAC::Speed(r) <= ALLEYOOP_STANDING_SPEED) c->required_flags |= ALLEYOOP_STANDING;
  // A receiver's assignment names players, never a ball: without a passer
  // there is no ball to plan a flight for.
  c->ball = p ? TAC::HeldBall(p) : nullptr;
}

ALLEYOOP_JUMP TeamAI_PlanAlleyOopJump(const ALLEYOOP_FINISH* f, const ALLEYOOP_CONTEXT* c, const ANIM_CLIP* t,
                                      float o) {
  ALLEYOOP_JUMP j = {};
  if (!f || !c) return j;
  const float s = c->scale;
  const float near = f->distance_after_lead_in * s, far = f->start_distance * s, d = c->basket_distance;
  if (f->lead_in_end > 0.0f) {
    const float l = f->lead_in_end;
    const float span = far - near;
    j.start_offset = span != 0.0f ? std::clamp(l - l * (d - near) / span, 0.0f, l) : 0.0f;
  }
  float u;
  if (TAC::IsLayup(f)) {
    u = f->catch_time;
    j.catch_height = f->catch_root[1] * s;
  } else {
    float rise = std::fmax(0.0f, f->peak_rise + f->extra_rise);
    if (s > 1.0f) rise /= s;
    const float top = f->release_joint_height * s + TAC::kReleaseJointLift;
    const float b = f->takeoff_root_height * s;
    const float vz = std::sqrt(std::fmax(0.0f, 2.0f * TAC::kGravity * (top + rise - b)));
    float roots[2];
    const int32_t n = Util_SolveQuadratic(roots, -0.5f * TAC::kGravity, vz, b - top);
    float h = -1.0f;
    for (int32_t i = 0; i < n; ++i)
      if (std::isfinite(roots[i]) && roots[i] >= 0.0f) h = std::fmax(h, roots[i]);
    if (h < 0.0f) h = vz / TAC::kGravity;
    const float rate = h > 0.0f ? (f->release_time - f->takeoff_time) / h : 0.0f;
    const float jt = rate != 0.0f ? (f->catch_time - f->takeoff_time) / rate : 0.0f;
    u = f->takeoff_time + jt;
    j.catch_height = b + vz * jt - 0.5f * TAC::kGravity * jt * jt + f->ball_at_catch[1] * s;
  }
  u -= j.start_offset;
  j.to_catch = u;
  if (TAC::IsStanding(f)) {
    j.delay = !t ? std::fmax(0.0f, o / 914.4f + ALLEYOOP_RELEASE_DELAY - u)
                 : std::fmax(std::fmax(t->duration - 1.0f / 6.0f, o / ALLEYOOP_MAX_FLOOR_SPEED +
                                                                      ALLEYOOP_RELEASE_DELAY - u + 1.1920929e-7f),
                             0.0f);
  } else {
    const float speed = s * AlleyOopApproachSpeed;
    j.delay = d > far && speed > 0.0f ? (d - far) / speed : 0.0f;
  }
  return j;
}

int32_t TeamAI_TestAlleyOopFinish(const ALLEYOOP_FINISH* f, ALLEYOOP_PICK* pick, const ANIM_CLIP* t,
                                  const ALLEYOOP_CONTEXT* c) {
  return TAC::TestFinish(f, pick, t, c, false);
}
int32_t TeamAI_TestLobFinish(const ALLEYOOP_FINISH* f, ALLEYOOP_PICK* pick, const ANIM_CLIP* t,
                             const ALLEYOOP_CONTEXT* c) {
  return TAC::TestFinish(f, pick, t, c, true);
}
int32_t TeamAI_ScanAlleyOopTable(int32_t n, ALLEYOOP_PICK* pick, const ALLEYOOP_CONTEXT* c, int32_t table) {
  return TAC::Scan(n, pick, c, table, false);
}
int32_t TeamAI_ScanLobTable(int32_t n, ALLEYOOP_PICK* pick, const ALLEYOOP_CONTEXT* c, int32_t table) {
  return TAC::Scan(n, pick, c, table, true);
}

void TeamAI_GetAlleyOopStart(const ALLEYOOP_CONTEXT* c, const ALLEYOOP_FINISH* f, float l, float s[4],
                             int32_t* heading) {
  ANIM_ROOT_DELTA d = {};
  if (const ANIM_CLIP* clip = TAC::ClipOf(f); clip && l > 0.0f) Anim_SampleRootDelta(clip, 0.0f, l, &d);
  const float rx = f->basket_x - d.dx, rz = f->basket_z - d.dz;
  const int32_t theta = c->basket_heading - TAC::Heading(rx, rz);
  float x = 0.0f, z = 0.0f;
  TAC::Turn(rx * c->scale, rz * c->scale, theta, &x, &z);
  s[0] = c->basket[0] - x, s[1] = 0.0f, s[2] = c->basket[2] - z, s[3] = 1.0f;
  *heading = theta;
}

void TeamAI_PullTowardPoint(const float s[4], const float p[4], const float basket[4], float a, float out[4]) {
  out[0] = out[1] = out[2] = out[3] = 0.0f;
  float bx = basket[0] - s[0], bz = basket[2] - s[2];
  const float bl = std::sqrt(bx * bx + bz * bz);
  if (bl > 0.0f) bx /= bl, bz /= bl;
  const float vx = p[0] - s[0], vz = p[2] - s[2];
  const float along = vx * bx + vz * bz;
  const float cx = bl > 0.0f ? vx - along * bx : vx, cz = bl > 0.0f ? vz - along * bz : vz;
  const float cl = std::sqrt(cx * cx + cz * cz);
  if (!(cl > 0.0f)) return;
  const float k = std::fmin(a, cl) / cl;
  out[0] = -cx * k;
  out[2] = -cz * k;
}

void TeamAI_PlanAlleyOopTakeoff(GAME_ACTOR* r, const ALLEYOOP_CONTEXT* c, const ALLEYOOP_PICK* pick,
                                const ALLEYOOP_FINISH* f, const float s[4], int32_t theta, float k[4]) {
  float p[4] = {c->receiver_point[0], 0.0f, c->receiver_point[2], 1.0f};
  if (TAC::IsStanding(f)) {
    if (const ANIM_CLIP* t = static_cast<const ANIM_CLIP*>(pick->approach_turn))
      Anim_PredictPositionAfter(t, 0.0f, std::fmin(t->duration, pick->delay), c->facing, c->scale, p, 1);
  } else {
    const float ax = s[0] - p[0], az = s[2] - p[2];
    if (ax * (c->basket[0] - p[0]) + az * (c->basket[2] - p[2]) > 0.0f)
      Anim_PredictPositionAfter(AlleyOopApproachAnim.animation.get(), 0.0f, pick->delay * 1.05f, TAC::Heading(ax, az),
                                c->scale, p, 1);
  }
  float pull[4];
  TeamAI_PullTowardPoint(s, p, c->basket, TAC::IsLayup(f) ? 0.0f : TAC::kDunkPull, pull);
  p[0] += pull[0], p[2] += pull[2];
  int32_t heading = theta;
  if (TAC::seams.Rules_PreviewNamedScript) {
    ALLEYOOP_PREVIEW preview = {TAC::ClipOf(f), pick->start_offset, {f->basket_x, f->basket_z}, f->extra_rise, theta,
                                {p[0], p[1], p[2], 1.0f}};
    int32_t at_catch = theta;
    if (TAC::seams.Rules_PreviewNamedScript(r, TAC::IsLayup(f) ? TAC::kLayupScript : TAC::kDunkScript,
                                            pick->time_to_catch - pick->delay, &preview, &at_catch) == 1)
      heading = at_catch;
  }
  float bx = 0.0f, bz = 0.0f;
  TAC::Turn(f->ball_at_catch[0] * c->scale, f->ball_at_catch[2] * c->scale, heading, &bx, &bz);
  k[0] = p[0] + bx, k[1] = pick->catch_height, k[2] = p[2] + bz, k[3] = 1.0f;
}

int32_t TeamAI_ChooseAlleyOop(GAME_ACTOR* p, GAME_ACTOR* r, int32_t trail) {
  if (!p || !r || !r->physics) return 0;
  if (TAC::HoldsRepeat(p, r)) return 1;
  if (TAC::Busy() || TAC::Rating(p, 10) < 0 || !TeamAI_IsOopReceiverInRange(r, 0)) return 0;
  ALLEYOOP_CONTEXT c;
  TeamAI_BuildAlleyOopContext(r, &c, p);
  ALLEYOOP_PICK pick = {};
  const bool extra = GameType_TestRuleBit(0, 15) && Util_RandomChance(0.25f);
  bool chosen = false;
  if (trail) {
    if (extra) chosen = TeamAI_ScanAlleyOopTable(32, &pick, &c, ALLEYOOP_TABLE_TRAIL_EXTRA) != 0;
    if (!chosen) chosen = TeamAI_ScanAlleyOopTable(64, &pick, &c, ALLEYOOP_TABLE_TRAIL) != 0;
  }
  if (!chosen && extra) chosen = TeamAI_ScanAlleyOopTable(32, &pick, &c, ALLEYOOP_TABLE_MAIN_EXTRA) != 0;
  if (!chosen) chosen = TeamAI_ScanAlleyOopTable(214, &pick, &c, ALLEYOOP_TABLE_MAIN) != 0;
  if (!chosen) {
    if (!(TAC::NearOffenceBasket(r) < TAC::kNearBasketSquared) || (c.required_flags & ALLEYOOP_STANDING)) return 0;
    c.required_flags |= ALLEYOOP_STANDING;
    if (!TeamAI_ScanAlleyOopTable(214, &pick, &c, ALLEYOOP_TABLE_MAIN)) return 0;
  }
  TAC::Fill(p, r, &c, &pick, 0, trail);
  return 1;
}

int32_t TeamAI_ChooseLobCatch(GAME_ACTOR* p, GAME_ACTOR* r, int32_t strict, int32_t plan) {
  if (!r || !r->physics) return 0;
  if (TAC::Busy() && !TAC::HoldsRepeat(p, r)) return 0;
  if (!TeamAI_IsOopReceiverInRange(r, 1)) return 0;
  ALLEYOOP_CONTEXT c;
  TeamAI_BuildAlleyOopContext(r, &c, p);
  c.flag_mask |= ALLEYOOP_LOB_STRICT;
  if (strict) c.required_flags |= ALLEYOOP_LOB_STRICT;
  ALLEYOOP_PICK pick = {};
  if (!TeamAI_ScanLobTable(64, &pick, &c, ALLEYOOP_TABLE_LOB)) {
    if (!(TAC::NearOffenceBasket(r) < TAC::kNearBasketSquared) || (c.required_flags & ALLEYOOP_STANDING)) return 0;
    c.required_flags |= ALLEYOOP_STANDING;
    if (!TeamAI_ScanLobTable(64, &pick, &c, ALLEYOOP_TABLE_LOB)) return 0;
  }
  TAC::Fill(p, r, &c, &pick, 1, plan);
  return 1;
}

int32_t TeamAI_PickRandomLob(GAME_ACTOR* p, GAME_ACTOR* r, int32_t plan) {
  if (!r || !r->physics) return 0;
  if (TAC::Busy() && !TAC::HoldsRepeat(p, r)) return 0;
  ALLEYOOP_CONTEXT c;
  TeamAI_BuildAlleyOopContext(r, &c, p);
  const ALLEYOOP_FINISH* f =
      &TeamAI_GetAlleyOopTable(ALLEYOOP_TABLE_LOB)[Util_GetGameRandomGenerator().Next() & 63u];
  // A record whose clip did not resolve is never offered.
  if (!TeamAI_IsAlleyOopUsable(f, ALLEYOOP_TABLE_LOB)) return 0;
  float rx = 0.0f, rz = 0.0f;
  TAC::Turn(f->catch_root[0], f->catch_root[2], c.basket_heading - TAC::Heading(f->basket_x, f->basket_z), &rx, &rz);
  const float k[4] = {c.basket[0] + c.scale * rx, c.basket[1] + c.scale * f->catch_root[1], c.basket[2] + c.scale * rz,
                      1.0f};
  const float dx = k[0] - c.passer_point[0], dz = k[2] - c.passer_point[2];
  const float dist = std::sqrt(dx * dx + dz * dz);
  const float t = TeamAI_AdjustLobTime(TeamAI_EvalCurve3(&TAC::kRandomLobTime, dist), k[1], dist);
  const float now = GameTimer_GetRootSeconds();
  ALLEYOOP_STATE& o = TAC::state;
  o = ALLEYOOP_STATE{};
  o.passer = p;
  o.receiver = r;
  o.ball = c.ball;
  o.catch_time = now + t;
  o.busy_until = o.catch_time + 1.0f;
  for (int32_t i = 0; i < 4; ++i)
    o.catch_point[i] = k[i], o.start_point[i] = c.receiver_point[i], o.second_point[i] = c.basket[i];
  o.selection_frame = GameTimer_GetStepCount();
  o.lob_catch = 1;
  o.release_time = now + ALLEYOOP_RELEASE_DELAY;
  o.finish_animation = TAC::ClipOf(f);
  o.finish_heading = c.basket_heading;
  o.pass_pending = 1;
  if (plan && o.ball && TAC::seams.Ball_PlanLobTrajectory &&
      TAC::seams.Ball_PlanLobTrajectory(o.ball, o.catch_point, t, &o.trajectory) == 1)
    o.trajectory_ready = 1;
  return 1;
}
