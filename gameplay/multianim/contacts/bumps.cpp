#include "gameplay/multianim/contacts/bumps.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/math/angle.h"
#include "gameplay/actors/core/anim_state_exit.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/ball/core/ball_queries.h"
#include "gameplay/ball/core/ball_scripts.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/contacts/layout_helpers.h"
#include "gameplay/multianim/core/multi_anim_play.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/multianim/contacts/offball_moves.h"
#include "gameplay/multianim/contacts/player_tests.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/players/scripts/script_records.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_ball.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "league/game_mode/settings/game_settings.h"

const ANIM_STATE_DESC MULTIANIM_STATE_BUMP_OFFENCE = {0x48000000u, MultiAnim_EnterBump, MultiAnim_UpdateBumpOffence,
                                                      Anim_DefaultFinish, MultiAnim_ExitBump};
const ANIM_STATE_DESC MULTIANIM_STATE_BUMP_DEFENCE = {0x48000000u, MultiAnim_EnterBump, MultiAnim_UpdateBumpDefence,
                                                      Anim_DefaultFinish, MultiAnim_ExitBump};

namespace bumps_local {
constexpr int32_t kPool = 16;
constexpr float kBasketZ = 1274.445f;
constexpr uint32_t kBumpFlags = (1u << 2) | (1u << 1);  // flag_word2: bits 34 and 33
float last_exit[kPool] = {};

// The default records: the default clip set's bump leads the first list
// (any heading to the basket, 1 to 4 feet apart); the rest name no clip.
// Near the basket it would take the place of the rebounders' running
// box-outs, so that list names none.
constexpr MULTIANIM_BUMP_RECORD kNone = {{{ANIM_NO_ANIMATION_HASH, {}}, {ANIM_NO_ANIMATION_HASH, {}}},
                                         0, {-180.0f, 180.0f}, {-180.0f, 180.0f}, {1.0f, 4.0f}, 0.0f, 0.0f, {0.0f, 0.0f}};
template <int N>
struct RECORDS {
  MULTIANIM_BUMP_RECORD r[N];
  constexpr explicit RECORDS(bool with_clip) : r() {
    for (MULTIANIM_BUMP_RECORD& x : r) x = kNone;
    if (with_clip) r[0].refs[0] = r[0].refs[1] = {ANIM_GROUP_BUMP, {}};
  }
};
RECORDS<MULTIANIM_BUMP_RECORDS> plain(true);
RECORDS<MULTIANIM_NEAR_BUMP_RECORDS> near_basket(false);
const MULTIANIM_BUMP_LIST kDefaults[2] = {{plain.r, MULTIANIM_BUMP_RECORDS}, {near_basket.r, MULTIANIM_NEAR_BUMP_RECORDS}};
MULTIANIM_BUMP_LIST lists[2] = {kDefaults[0], kDefaults[1]};

// The re-bump delay by the stick's angle off the basket: the two curves are not
// known, so both are 0 s.
const TUNING_CURVE3 kHumanDelay = {};
const TUNING_CURVE3 kComputerDelay = {};

int32_t S16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a & 0xFFFF)); }
int32_t Abs16(int32_t a) { return std::abs(S16(a)); }
float Now() { return GameTimer_GetRootSeconds(); }
const float* Pos(const GAME_ACTOR* a) { return a && a->physics ? a->physics->position : nullptr; }
int32_t AngleTo(const float* from, const float* to) {
  return static_cast<int32_t>(Util_Atan2Angle16(to[0] - from[0], to[2] - from[2]));
}
float Dist2(const float* a, const float* b) {
  const float dx = a[0] - b[0], dz = a[2] - b[2];
  return dx * dx + dz * dz;
}
int32_t PoolIndex(const GAME_ACTOR* a) { return MultiAnim_GetPlayerPoolIndex(a, kPool); }
bool Human(const GAME_ACTOR* a) { return a->controller && a->controller->user_slot >= 0 && a->controller->assist_flags == 0; }
bool Offence(const GAME_ACTOR* a) { return a->team && a->team == Rules_GetState()->offence; }
uint32_t Buttons(const GAME_ACTOR* a) { return a->controller ? a->controller->buttons : 0u; }
int32_t Category(const GAME_ACTOR* a) { return Anim_GetStateCategory(a); }
bool Locked(const GAME_ACTOR* a) { return a->anim_state && (a->anim_state->state_flags & ANIM_STATE_MOVE_LOCK); }
// The heading record's flag word: the animation player's clip word, the
// movement class of the primary clip (bits 7-9 a running clip).
uint32_t HeadingFlags(const GAME_ACTOR* a) { return a->anim_player ? a->anim_player->clip_word : 0u; }
void Basket(const GAME_ACTOR* a, float out[4]) {
  out[0] = 0.0f, out[1] = 0.0f, out[2] = static_cast<float>(Actor_GetAttackDirection(a->team)) * kBasketZ, out[3] = 1.0f;
}
float BasketDist2(const GAME_ACTOR* a) {
  float b[4];
  Basket(a, b);
  return Dist2(Pos(a), b);
}
GAME_ACTOR* Holder() {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  return ball ? ball->holder : nullptr;
}
MULTIANIM_BUMP_WORDS* Words(GAME_ACTOR* a) { return Anim_StateParams<MULTIANIM_BUMP_WORDS>(a->anim_state); }
void Release(GAME_ACTOR* a) {
  a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  MultiAnim_SwitchAnimState(a, &ANIM_STATE_MOVE, nullptr);
}
// The heading to the basket off the actor's facing, in degrees, or turned
// half round for a team without an attack direction.
float BasketDegrees(const GAME_ACTOR* a) {
  float b[4];
  Basket(a, b);
  int32_t h = AngleTo(Pos(a), b);
  if (Actor_GetAttackDirection(a->team) == 0) h += 0x8000;
  return static_cast<float>(S16(h - Anim_GetActorFacing(a))) * (360.0f / 65536.0f);
}
bool Within(float v, const float w[2], bool mirrored) {
  return mirrored ? v >= -w[1] && v <= -w[0] : v >= w[0] && v <= w[1];
}
}  // namespace bumps_local
namespace BML = bumps_local;

MULTIANIM_BUMP_LIST MultiAnim_GetBumpList(int32_t near) { return BML::lists[near ? 1 : 0]; }
void MultiAnim_SetBumpLists(const MULTIANIM_BUMP_LIST* lists) {
  for (int32_t i = 0; i < 2; ++i) BML::lists[i] = lists ? lists[i] : BML::kDefaults[i];
}
void MultiAnim_ResolveBumpRecords() {
  for (const MULTIANIM_BUMP_LIST& l : BML::kDefaults)
    for (int32_t i = 0; i < l.count; ++i)
      for (ANIM_REF& r : l.records[i].refs)
        if (Anim_IsNamedHash(r.name_hash)) Anim_ResolveNameHash(&r);
}
void MultiAnim_ForgetBumpClips() {
  for (const MULTIANIM_BUMP_LIST& l : BML::kDefaults)
    for (int32_t i = 0; i < l.count; ++i)
      for (ANIM_REF& r : l.records[i].refs) r.animation = nullptr;
}
float MultiAnim_GetLastBumpExitTime(const GAME_ACTOR* actor) {
  const int32_t i = BML::PoolIndex(actor);
  return i < 0 ? 0.0f : BML::last_exit[i];
}
void MultiAnim_ResetBumpTimes() {
  for (float& t : BML::last_exit) t = 0.0f;
}

int32_t MultiAnim_GetDirectionClass(int32_t from, int32_t to) {
  static const int32_t kClass[16] = {4, 3, 3, 2, 2, 1, 1, 0, 0, 7, 7, 6, 6, 5, 5, 4};
  const int32_t sector = std::min(static_cast<int32_t>(static_cast<uint16_t>(to - from)) / 4096, 15);
  return kClass[std::max(sector, 0)];
}

int32_t MultiAnim_IsBumpAllowed(const GAME_ACTOR*) {
  if (GameMode_IsLocalVariant2()) return 0;
  const int32_t type = GameMode_GetPlayType();
  if (type == 4 && GameMode_GetPlayVariant() == 1) return 0;
  const int32_t state = GameType_GetCurrentStateId();
  if (state != 10 && state != 8) return 0;
  if (state == 8 && type == 6) return 0;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  const int32_t ball_state = GameMode_IsLocalVariant2() ? 8 : (ball ? ball->state : 0);
  return ball_state == 1 || ball_state == 5 ? 1 : 0;
}

int32_t MultiAnim_IsInBumpZone(const GAME_ACTOR* actor) {
  const float* p = BML::Pos(actor);
  if (!p) return 0;
  if (p[2] * static_cast<float>(Actor_GetAttackDirection(actor->team)) < 0.0f) return 0;
  if (std::fabs(p[2]) >= 1463.04f || std::fabs(p[0]) >= 792.48f) return 0;
  return BML::BasketDist2(actor) <= 1524.0f * 1524.0f || MultiAnim_IsPointInLane(p, 0.0f) ? 1 : 0;
}

int32_t MultiAnim_MayBump(GAME_ACTOR* actor, GAME_ACTOR* partner) {
  if (!actor || !partner || !BML::Pos(actor) || !BML::Pos(partner) || Rules_ActorHasBall(actor)) return 0;
  const ACTOR_CONTROLLER* c = actor->controller;
  const float m = c ? c->stick_magnitude : 0.0f;
  const int32_t a = c ? c->stick_angle : 0;
  const int32_t d = m > 0.3f ? BML::Abs16(BML::AngleTo(BML::Pos(actor), BML::Pos(partner)) - a) : 0;
  const bool human = BML::Human(actor);
  const bool offence = BML::Offence(actor);
  if (offence) {
    if (!MultiAnim_IsInterruptible(actor)) return 0;
    if ((BML::Buttons(actor) & 8u) && !(BML::HeadingFlags(actor) & (1u << 9)) && d < 0x2000) return 0;
    const int32_t cls =
        MultiAnim_GetDirectionClass(Anim_GetActorFacing(actor), BML::AngleTo(BML::Pos(actor), BML::Pos(partner)));
    if (cls == 0 || cls == 1 || cls == 7) return 0;
  }
  float basket[4];
  BML::Basket(actor, basket);
  float x = m > 0.3f ? static_cast<float>(BML::Abs16(a - BML::AngleTo(BML::Pos(actor), basket))) * (360.0f / 65536.0f)
                     : 90.0f;
  if (!offence) x = 0.0f;
  const float delay = TeamAI_EvalCurve3(human ? &BML::kHumanDelay : &BML::kComputerDelay, x);
  if (BML::Now() - MultiAnim_GetLastBumpExitTime(actor) < delay) return 0;
  if (BML::Locked(actor) && BML::Category(actor) != 0x4c) return 0;
  if (!offence && !(BML::Buttons(actor) & 5u)) return 1;
  return m < 0.25f || d <= 24576 ? 1 : 0;
}

int32_t MultiAnim_IsBumpTargetOk(const GAME_ACTOR* actor) {
  const float* p = BML::Pos(actor);
  if (!p) return 0;
  if (const GAME_BALL* own = actor->tracked_ball;
      own && BML::Dist2(p, own->position) <= 152.4f * 152.4f && !MultiAnim_IsPointInLane(p, 0.0f))
    return 0;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  const GAME_ACTOR* h = BML::Holder();
  if (!h && !GameMode_IsLocalVariant2() && ball && ball->last_holder && ball->last_holder->kind == ACTOR_KIND_PLAYER)
    h = ball->last_holder;
  return h && BML::Pos(h) && BML::BasketDist2(h) >= BML::BasketDist2(actor) ? 1 : 0;
}

int32_t MultiAnim_ShouldLeaveBump(const GAME_ACTOR* actor, float start_time, int32_t facing) {
  if (BML::Now() - start_time < 1.2f) return 0;
  if (BML::Buttons(actor) & 0x18u) return 1;
  const ACTOR_CONTROLLER* c = actor->controller;
  const float m = c ? c->stick_magnitude : 0.0f;
  const int32_t a = c ? c->stick_angle : 0;
  const MULTIANIM_BUMP_WORDS* w = Anim_StateParams<MULTIANIM_BUMP_WORDS>(actor->anim_state);
  const GAME_ACTOR* partner = w ? w->partner : nullptr;
  const int32_t d = partner && BML::Pos(partner) ? BML::Abs16(a - BML::AngleTo(BML::Pos(actor), BML::Pos(partner))) : 0;
  const bool offence = BML::Offence(actor);
  if (offence && m < 0.4f) return 1;
  if (m > 0.4f && d > 24576) return 1;
  if (offence && d < 14564) return 0;
  return BML::Abs16(a - facing) > 12743 ? 1 : 0;
}

int32_t MultiAnim_GetBumpLead(const GAME_ACTOR* actor) {
  if (!actor || !actor->physics) return 0;
  if (!(BML::HeadingFlags(actor) & (7u << 7)) && BML::Category(actor) != 0x4c) return 0;
  const float* v = actor->physics->velocity;
  const int32_t motion = static_cast<int32_t>(Util_Atan2Angle16(v[0], v[2]));
  return BML::Abs16(motion - Anim_GetRootMotionFacing(actor)) < 10923 ? 1 : 0;
}

int32_t MultiAnim_IsBumping(const GAME_ACTOR* actor) {
  const ANIM_STATE_DESC* d = actor && actor->anim_state ? actor->anim_state->desc : nullptr;
  return d == &MULTIANIM_STATE_BUMP_OFFENCE || d == &MULTIANIM_STATE_BUMP_DEFENCE ? 1 : 0;
}

int32_t MultiAnim_GetOffBallMoveTarget(const GAME_ACTOR* actor, int32_t* out_heading, float* out_distance) {
  if (out_heading) *out_heading = 0;
  if (out_distance) *out_distance = 0.0f;
  if (!MultiAnim_IsInOffBallMove(actor) || !actor->physics) return 0;
  const float* w = Anim_StateParams<MULTIANIM_OFFBALL_MOVE_WORDS>(actor->anim_state)->wanted;
  const float* p = actor->physics->position;
  const float dx = w[0] - p[0], dz = w[2] - p[2];
  if (out_heading) *out_heading = static_cast<int32_t>(Util_Atan2Angle16(dx, dz)) & 0xFFFF;
  if (out_distance) *out_distance = std::sqrt(dx * dx + dz * dz);
  return 1;
}

const MULTIANIM_BUMP_RECORD* MultiAnim_FindBumpRecord(GAME_ACTOR* leader, GAME_ACTOR* follower,
                                                      MULTIANIM_BUMP_LIST list, int32_t* out_side) {
  const float* pl = BML::Pos(leader);
  const float* pf = BML::Pos(follower);
  if (!pl || !pf) return nullptr;
  const float scale = 0.5f * (leader->scale + follower->scale);
  const float apart = std::sqrt(BML::Dist2(pl, pf));
  const int32_t lf = Anim_GetActorFacing(leader), ff = Anim_GetActorFacing(follower);
  const float lb = BML::BasketDegrees(leader), fb = BML::BasketDegrees(follower);
  const MULTIANIM_BUMP_RECORD* best = nullptr;
  float best_d = FLT_MAX;
  int32_t best_e = 0x7fffffff;
  for (int32_t i = 0; i < list.count; ++i) {
    MULTIANIM_BUMP_RECORD& r = list.records[i];
    for (int32_t side = 0; side < 2; ++side) {
      if (apart < r.distance_window[0] * 30.48f * scale || apart > r.distance_window[1] * 30.48f * scale) continue;
      if (!BML::Within(lb, r.angle_window_1, side == 1) || !BML::Within(fb, r.angle_window_2, side == 1)) continue;
      const ANIM_MULTI_CLIP* m = Anim_GetRefMultiAnimation(&r.refs[side]);
      if (!m) continue;
      float s = 0.0f, c = 1.0f;
      Util_AngleSinCos(lf, &s, &c);
      const float ox = side ? -r.leader_offset[0] : r.leader_offset[0];
      const float base[4] = {pl[0] + c * ox + s * r.leader_offset[1], 0.0f, pl[2] + c * r.leader_offset[1] - s * ox, 1.0f};
      float place[4];
      int32_t heading = 0;
      if (!MultiAnim_PlacePart(m, lf, r.start_time, base, 1, scale, place, &heading, nullptr)) continue;
      const int32_t e = BML::Abs16(ff - heading);
      if (e > 0x4000) continue;
      const float d = std::sqrt(BML::Dist2(place, pf));
      if (d < best_d || (d == best_d && e < best_e)) best = &r, best_d = d, best_e = e, *out_side = side;
    }
  }
  if (!best) return nullptr;
  const bool human = BML::Human(leader) || BML::Human(follower);
  const bool ok = human ? best_d < 106.68f && best_e < 0x4000 : best_d < 76.2f && best_e < 14564;
  return ok ? best : nullptr;
}

int32_t MultiAnim_TryBump(GAME_ACTOR* a, GAME_ACTOR* b) {
  if (!a || !b || !a->team || !b->team || a->team == b->team || !a->anim_state || !b->anim_state) return 0;
  GAME_ACTOR* d = BML::Offence(a) ? b : a;
  GAME_ACTOR* o = d == a ? b : a;
  if (!BML::Offence(o) || !MultiAnim_IsBumpAllowed(o) || Actor_GetOpponent(d) != o || !MultiAnim_IsInBumpZone(o))
    return 0;
  if (!BML::Holder()) return 0;
  if (!MultiAnim_MayBump(d, o) || !MultiAnim_MayBump(o, d) || !MultiAnim_IsBumpTargetOk(o)) return 0;
  int32_t near = 0;
  if (!(BML::Buttons(o) & 3u) && BML::BasketDist2(o) <= 701.04f * 701.04f) near = 1;
  GAME_ACTOR* leader = nullptr;
  if (MultiAnim_GetBumpLead(o))
    leader = o;
  else if (MultiAnim_GetBumpLead(d) && near && !(BML::Buttons(d) & 8u))
    leader = d;
  if (!leader) return 0;
  GAME_ACTOR* follower = leader == o ? d : o;
  int32_t side = 0;
  const MULTIANIM_BUMP_RECORD* r = MultiAnim_FindBumpRecord(leader, follower, BML::lists[near], &side);
  if (!r) return 0;
  MULTI_ANIM_PLAY_REQUEST req{};
  req.resource = Anim_GetRefMultiAnimation(const_cast<ANIM_REF*>(&r->refs[side]));
  req.actors[0] = leader, req.actors[1] = follower;
  req.count = 2;
  req.start_time = r->start_time;
  req.blend_times[0] = req.blend_times[1] = 0.3f;
  req.speed = 1.0f;
  req.heading = Anim_GetActorFacing(leader);
  MultiAnim_PlayOnParticipants(&req);
  const float now = BML::Now();
  const float end = r->end_time > 0.0f ? now + r->end_time - r->start_time : -1.0f;
  for (GAME_ACTOR* x : {o, d}) {
    x->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    MultiAnim_SwitchAnimState(x, x == o ? &MULTIANIM_STATE_BUMP_OFFENCE : &MULTIANIM_STATE_BUMP_DEFENCE, nullptr);
    x->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
    MULTIANIM_BUMP_WORDS* w = BML::Words(x);
    *w = MULTIANIM_BUMP_WORDS{};
    w->partner = x == o ? d : o;
    const int32_t slot = x == leader ? 0 : 1;
    w->alignment[0] = slot == 0 ? 0.0f : req.corrections_x[1];
    w->alignment[1] = slot == 0 ? 0.0f : req.corrections_z[1];
    w->blend = 0.3f;
    w->start_time = now;
    w->end_time = end;
    w->facing = req.heading;
    w->near = near;
  }
  return 1;
}

void MultiAnim_EnterBump(GAME_ACTOR* actor) {
  if (actor->anim_state) actor->anim_state->flag_word2 |= BML::kBumpFlags;
}
void MultiAnim_ExitBump(GAME_ACTOR* actor) {
  Actor_RestoreSize(actor);
  Actor_ExitAnimState(actor);
  if (actor->anim_state) actor->anim_state->flag_word2 &= ~BML::kBumpFlags;
  const int32_t i = BML::PoolIndex(actor);
  if (i >= 0) BML::last_exit[i] = BML::Now();
}

namespace bumps_local {
int32_t UpdateBump(GAME_ACTOR* actor, bool offence) {
  MULTIANIM_BUMP_WORDS* w = Words(actor);
  GAME_ACTOR* partner = w->partner;
  if (partner && MultiAnim_IsBumping(partner) && MultiAnim_IsBumpAllowed(actor)) {
    const int32_t move = actor->controller ? actor->controller->requested_move : 0;
    if (move >= (offence ? 95 : 110) && move <= 117) {
      actor->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
      Anim_SwitchToRequestedMove(actor);
      return 0;
    }
    const bool running = w->end_time < 0.0f || Now() <= w->end_time;
    const bool zone = !offence || (MultiAnim_IsInBumpZone(actor) && MultiAnim_IsBumpTargetOk(actor));
    if (running && zone && !MultiAnim_ShouldLeaveBump(actor, w->start_time, w->facing)) {
      if (Now() - w->start_time > 0.3f) MultiAnim_TurnBumpPair(actor, partner);
      return 0;
    }
  }
  Release(actor);
  return 0;
}
}  // namespace bumps_local

int32_t MultiAnim_UpdateBumpOffence(GAME_ACTOR* actor) { return BML::UpdateBump(actor, true); }
int32_t MultiAnim_UpdateBumpDefence(GAME_ACTOR* actor) { return BML::UpdateBump(actor, false); }

void MultiAnim_TurnBumpPair(GAME_ACTOR* actor, GAME_ACTOR* partner) {
  const ACTOR_CONTROLLER* c = actor->controller;
  MULTIANIM_BUMP_WORDS* w = BML::Words(actor);
  if (!c || c->stick_magnitude < 0.25f || !partner) return;
  const int32_t off = BML::S16(c->stick_angle - w->facing);
  if (std::abs(off) < 1092) return;
  const int32_t step = (off > 0 ? 1 : -1) * static_cast<int32_t>(GameTimer_GetLastStep() * 2731.0f);
  Ball_RotatePair(actor, partner, step);
  w->facing += step;
  if (MultiAnim_IsBumping(partner)) BML::Words(partner)->facing += step;
}

namespace bumps_local {
// The lower of the two foot joints' world heights; +infinity without a pose.
float LowestFoot(const GAME_ACTOR* a) { return a->pose ? std::fmin(a->pose[4].m[3][1], a->pose[8].m[3][1]) : INFINITY; }
void ClearCoolDown(GAME_ACTOR* a) {
  if (!a->anim_state || !a->anim_state->contact_flag) return;
  a->anim_state->contact_flag = 0;
  a->anim_state->contact_flag_stamp = 3.4028235e38f;
}
}  // namespace bumps_local

void MultiAnim_ResetOnCollision(GAME_ACTOR* actor, int32_t arg) {
  if (!actor || !actor->anim_state) return;
  ACTOR_PHYSICS* ph = actor->physics;
  if (actor->kind == ACTOR_KIND_PLAYER && Ball_IsActorScriptActive(actor)) {
    NAMED_SCRIPT_RECORD* r = Player_GetScriptRecord(actor);
    r->flags &= (1u << 1) | (1u << 19);
  } else if (ph) {
    if (BML::LowestFoot(actor) < 0.0f) Anim_ResetBlendChannel(&ph->blend_channel);
    if (actor->anim_state->root_adjust_bits) {
      ph->root_modifier.height_offset = 0.0f;
      ph->root_modifier.height_scale = 1.0f;
      if (BML::LowestFoot(actor) < -3.048f) Anim_ResetBlendChannel(&ph->blend_channel);
    }
  }
  const int32_t c = Anim_GetStateCategory(actor);
  if (actor->kind == ACTOR_KIND_PLAYER && Rules_ActorHasBall(actor) && c != 10 && c != 11) Rules_OnHolderBumped(actor);
  BML::ClearCoolDown(actor);
  Anim_OnLanding(actor, arg);
}

void MultiAnim_ResetOnLanding(GAME_ACTOR* actor, int32_t arg) {
  if (!actor) return;
  if (ACTOR_PHYSICS* ph = actor->physics) {
    ph->root_modifier.height_offset = 0.0f;
    ph->root_modifier.vertical_velocity = 0.0f;
    ph->root_modifier.vertical_acceleration = 0.0f;
    ph->root_modifier.height_scale = 1.0f;
  }
  BML::ClearCoolDown(actor);
  Anim_OnLanding(actor, arg);
}
