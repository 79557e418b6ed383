#include "gameplay/multianim/passes/planned_release.h"
#include "engine/math/hypot.h"
#include "gameplay/reactions/tracker_events.h"
#include "gameplay/rules/state/off_ball_control.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/physics/ball_physics.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/multianim/passes/pass_family.h"
#include "gameplay/multianim/passes/pass_plan.h"
#include "gameplay/rules/state/last_passer.h"
#include "gameplay/rules/state/rules_state.h"

namespace planned_release_local {
constexpr int32_t kLaneWords = 16;
constexpr uint32_t kReleaseClearedFlags = (1u << 25) | (1u << 26);
constexpr uint64_t kMaskAiFlag = 1ull << 12;
constexpr float kLaneBaseline = 1432.56f, kLaneEnd = 853.44f, kLaneHalf = 243.84f;
constexpr float kInboundReach = 457.2f, kInboundHeight = 7.62f, kInboundTime = 0.75f;
NONPLAYER_PASS_RECORD nonplayer{};
int32_t lane_words[kLaneWords] = {};

bool OnCourt(const GAME_ACTOR* a) { return a && a->kind == ACTOR_KIND_PLAYER; }

float Now() { return GameTimer_GetRootSeconds(); }

// Step 4: the ball leaves the holder's hands in state 5.
void Release(GAME_BALL* b) {
  GAME_ACTOR* holder = b->holder;
  Ball_ReleaseFromHolder(b, 5);
  if (holder) CourtEval_ResetControlState(holder);
  b->receiver = nullptr;
  b->flags &= ~kReleaseClearedFlags;
  b->flags &= ~PASS_BALL_LOB_FLAG;
  b->state_time = Now();
}

int32_t AttackDirection() {
  const RULES_STATE* r = Rules_GetState();
  return Actor_GetAttackDirection(r ? r->offence : nullptr);
}

bool InLane(float x, float z, float lo, float hi) { return std::fabs(x) <= kLaneHalf && z >= lo && z <= hi; }

// The segment against the rectangle's x and z slabs.
bool Crosses(const float a[4], const float b[4], float lo, float hi) {
  float t0 = 0.0f, t1 = 1.0f;
  const float d[2] = {b[0] - a[0], b[2] - a[2]}, s[2] = {a[0], a[2]};
  const float mn[2] = {-kLaneHalf, lo}, mx[2] = {kLaneHalf, hi};
  for (int32_t i = 0; i < 2; ++i) {
    if (d[i] == 0.0f) {
      if (s[i] < mn[i] || s[i] > mx[i]) return false;
      continue;
    }
    float u0 = (mn[i] - s[i]) / d[i], u1 = (mx[i] - s[i]) / d[i];
    if (u0 > u1) std::swap(u0, u1);
    t0 = std::max(t0, u0);
    t1 = std::min(t1, u1);
    if (t0 > t1) return false;
  }
  return true;
}

void NoteRelease(GAME_ACTOR* p, const PASS_BLOCK* s) {
  if ((static_cast<uint64_t>(s->record_mask[1]) << 32 | s->record_mask[0]) & kMaskAiFlag)
    if (COLLISION_BODY* body = p->body) body->flags &= ~0x8u;
}
}  // namespace planned_release_local

namespace PRLS = planned_release_local;

GAME_BALL* MultiAnim_GetActorBall(const GAME_ACTOR* actor) {
  for (const ACTOR_ATTACHMENT* a = actor ? actor->attachments : nullptr; a; a = a->next)
    if (a->kind == 1) return static_cast<GAME_BALL*>(a->object);
  return nullptr;
}

const NONPLAYER_PASS_RECORD* MultiAnim_GetNonPlayerPass() { return &PRLS::nonplayer; }
void MultiAnim_ResetPassRelease() {
  PRLS::nonplayer = NONPLAYER_PASS_RECORD{};
  std::memset(PRLS::lane_words, 0, sizeof PRLS::lane_words);
  Rules_SetLastPasser(nullptr);
}

float MultiAnim_LimitPassSpeed(const GAME_ACTOR* receiver, const float from[4], const float to[4], float time) {
  if (!receiver || !from || !to || time <= 1.1920929e-07f) return time;
  const int32_t c = Anim_GetStateCategory(receiver);
  if (c == 0x0a || c == 0x0b) return time;
  const float d = std::sqrt((to[0] - from[0]) * (to[0] - from[0]) + (to[1] - from[1]) * (to[1] - from[1]) +
                            (to[2] - from[2]) * (to[2] - from[2]));
  return d / time >= PASS_SPEED_LIMIT ? d / PASS_SPEED_LIMIT : time;
}

void MultiAnim_MarkLaneCrossing(const float from[4], const float to[4], GAME_BALL* ball) {
  if (!ball || !from || !to || ball->index < 0 || ball->index >= PRLS::kLaneWords) return;
  const float dir = static_cast<float>(PRLS::AttackDirection());
  const float lo = std::min(dir * PRLS::kLaneBaseline, dir * PRLS::kLaneEnd);
  const float hi = std::max(dir * PRLS::kLaneBaseline, dir * PRLS::kLaneEnd);
  const bool in = PRLS::InLane(from[0], from[2], lo, hi) || PRLS::InLane(to[0], to[2], lo, hi) ||
                  PRLS::Crosses(from, to, lo, hi);
  PRLS::lane_words[ball->index] = in ? 1 : 0;
}

int32_t MultiAnim_GetLaneCrossing(const GAME_BALL* ball) {
  return ball && ball->index >= 0 && ball->index < PRLS::kLaneWords ? PRLS::lane_words[ball->index] : 0;
}

void MultiAnim_ReleasePass(GAME_ACTOR* passer) {
  // Only a pass-family state holds a plan; any other state's block is
  // another record (or the fill bytes of a fresh state).
  const int32_t category = Anim_GetStateCategory(passer);
  if (category != 0x1e && category != 0x1f && category != 0x0c) return;
  PASS_BLOCK* s = MultiAnim_GetPassBlock(passer);
  if (!s || !s->pending) return;
  GAME_BALL* b = MultiAnim_GetActorBall(passer);
  ANIM_STATE* st = passer->anim_state;
  if (!b) {
    if (st->busy_mark && PRLS::Now() - st->busy_since > 10.0f) {
      st->busy_mark = 0;
      st->busy_since = INFINITY;
    }
    if (!st->busy_mark) st->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    return;
  }
  if (PRLS::OnCourt(passer) && st->desc && st->desc == MultiAnim_GetInboundPassState()) {
    MultiAnim_ReleaseInbound(passer, s->receiver);
    if (GAME_BALL* current = Ball_GetCurrentBall()) current->receiver = s->receiver;
    return;
  }
  PRLS::Release(b);
  const uint32_t flags = s->decision_flags[0];
  if (flags & PASS_DECISION_LOB)
    b->flags |= PASS_BALL_LOB_FLAG;
  else if ((flags & PASS_DECISION_LOOSE) && s->list_kind != 4)
    b->state = 7;
  float target[4];
  std::memcpy(target, s->catch_point, sizeof target);
  float t = s->catch_game_time - PRLS::Now();
  GAME_ACTOR* r = s->receiver;
  if (Anim_GetStateCategory(passer) == 0x0c) t = MultiAnim_LimitPassSpeed(r, b->position, target, t);
  if (b->kinematic) {
    if (s->list_kind == 1)
      MultiAnim_LaunchLob(b->kinematic, target, t, flags & PASS_DECISION_LOB ? 1 : 0);
    else if (s->list_kind == 4 && (flags & PASS_DECISION_BOUNCE))
      MultiAnim_LaunchBounce(b->kinematic, target, t);
    else
      Ball_LaunchToPoint(b->kinematic, target, t, 360.0f, 1);
  }
  b->receiver = r;
  b->flags &= ~PASS_BALL_LAUNCH_FLAG;
  std::memcpy(b->catch_point, target, sizeof target);
  b->catch_time = PRLS::Now() + t;
  b->catch_kind = s->list_kind;
  if (PRLS::OnCourt(passer) && PRLS::OnCourt(r)) {
    MultiAnim_SetPassShooter(s->list_kind, b, passer);
    Rules_SetLastPasser(passer);
    Rules_OnPassLaunched(passer, r, s->list_kind, RULES_PASS_VALUE_NOT_GIVEN);
    MultiAnim_OnPassInFlight(passer, r, b, s->list_kind, target, s->catch_height_class, flags);
    if (!(flags & PASS_DECISION_LOOSE)) MultiAnim_PrepareCatch(r, b->position, t, s->list_kind == 1 ? 1 : 0);
    MultiAnim_MarkLaneCrossing(b->position, target, b);
    MultiAnim_SetShotClockGrace(b);
  } else {
    NONPLAYER_PASS_RECORD& n = PRLS::nonplayer;
    std::memcpy(n.ball_position, b->position, sizeof n.ball_position);
    n.receiver = r;
    n.zero = 0;
    n.kind1 = s->list_kind == 1 ? 1 : 0;
    n.arrival_time = PRLS::Now() + t;
    n.active = 1;
  }
  PRLS::NoteRelease(passer, s);
  if (t < GameTimer_GetLastStep()) {
    if (MultiAnim_IsCatchAllowed(passer, r)) MultiAnim_OnPassCaught(passer, r);
    MultiAnim_CatchNow(b, r);
    MultiAnim_AttachToCatcher(r, b, 0);
  }
  const int32_t c = Anim_GetStateCategory(passer);
  if (c == 0x14 || c == 0x15) {
    if (ACTOR_CONTROLLER* ctl = passer->controller) {
      ctl->requested_move = 0;
      if (ctl->on_move_changed) ctl->on_move_changed(ctl, 0);
      ctl->mode = 1;
    }
  } else {
    st->flag_word2 |= 1u << 1;
  }
  if (passer->anim_player && passer->anim_player->layer_a) passer->anim_player->layer_a->rate = 1.0f;
  const GAME_ACTOR* linked = passer->body ? passer->body->linked_actor : nullptr;
  if (linked && linked->anim_player && linked->anim_player->layer_a) linked->anim_player->layer_a->rate = 1.0f;
}

void MultiAnim_ReleaseInbound(GAME_ACTOR* passer, GAME_ACTOR* receiver) {
  GAME_BALL* b = MultiAnim_GetActorBall(passer);
  if (!b || !passer->physics) return;
  PRLS::Release(b);
  b->state = 7;
  const float* p = passer->physics->position;
  const float bz = static_cast<float>(Actor_GetAttackDirection(passer->team)) * ACTOR_BASKET_Z;
  const float dx = -p[0], dz = bz - p[2], len = Util_Hypot(dx, dz);
  const float target[4] = {p[0] + (len > 0.0f ? dx / len : 0.0f) * PRLS::kInboundReach, PRLS::kInboundHeight,
                           p[2] + (len > 0.0f ? dz / len : 0.0f) * PRLS::kInboundReach, 1.0f};
  if (b->kinematic) MultiAnim_LaunchLob(b->kinematic, target, PRLS::kInboundTime, 0);
  b->flags &= ~PASS_BALL_LAUNCH_FLAG;
  Rules_SetLastPasser(passer);
  RULES_STATE* rules = Rules_GetState();
  if (rules && rules->inbound_phase == 3) {
    rules->inbound_phase = 4;
    rules->inbounder = passer;
    GameType_OnTrackersRestart(passer);
    MultiAnim_OnPassCaught(passer, receiver);
  }
}

int32_t MultiAnim_PredictPassFlight(const GAME_ACTOR* actor, BALL_KINEMATIC_STATE* out, float* release_delay,
                                    float* catch_delay) {
  if (!actor || !out || !MultiAnim_GetActorBall(actor)) return 0;
  const int32_t c = Anim_GetStateCategory(actor);
  if (c != 0x1f && c != 0x1e && c != 0x0c) return 0;
  const PASS_BLOCK* s = MultiAnim_GetPassBlock(actor);
  std::memcpy(out->position, s->release_spot, sizeof out->position);
  out->position[3] = 1.0f;
  for (int32_t i = 0; i < 3; ++i) out->position_m[i] = s->release_spot[i] * 0.01f;
  const float t = s->catch_game_time - s->release_game_time;
  if (s->list_kind == 1)
    MultiAnim_LaunchLob(out, s->catch_point, t, s->decision_flags[0] & PASS_DECISION_LOB ? 1 : 0);
  else
    Ball_LaunchToPoint(out, s->catch_point, t, 360.0f, 1);
  const float now = PRLS::Now();
  if (release_delay) *release_delay = s->release_game_time - now;
  if (catch_delay) *catch_delay = s->catch_game_time - now;
  return 1;
}
