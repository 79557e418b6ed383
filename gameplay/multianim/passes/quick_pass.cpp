#include "gameplay/courteval/possession/pass_release.h"
#include "gameplay/multianim/passes/quick_pass.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/math/angle.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/clip/flight_solvers.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/physics/ball_physics.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/offence/move_decision.h"
#include "gameplay/courteval/offence/situation_flags.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/multianim/passes/pass_directional.h"
#include "gameplay/multianim/passes/pass_receiver.h"
#include "gameplay/multianim/passes/pass_family.h"
#include "gameplay/multianim/passes/pass_plan.h"
#include "gameplay/multianim/passes/planned_release.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/teamai/passes/pass_launch.h"

namespace quick_pass_local {
constexpr float kFeetPerCm = 0.0328084f;
constexpr float kNoFlight = 1.1920929e-07f;
constexpr float kCloseRange = 457.2f;
constexpr float kBlend = 1.0f / 6.0f;

void SetMove(GAME_ACTOR* a, int32_t move, int32_t argument) {
  ACTOR_CONTROLLER* c = a->controller;
  if (!c) return;
  c->requested_move = move;
  if (c->on_move_changed) c->on_move_changed(c, move);
  c->move_arg = argument;
}

float BasketZ(const GAME_ACTOR* a) {
  return static_cast<float>(Actor_GetAttackDirection(a ? a->team : nullptr)) * ACTOR_BASKET_Z;
}
// The words of a throw's plan: spot, catch point, receiver, option kind and
// value band, release time and the game times and flags of the decision.
void FillBlock(PASS_BLOCK* b, const float spot[4], const MOVE_DECISION* d, GAME_ACTOR* receiver, float release) {
  const float now = GameTimer_GetRootSeconds();
  std::memcpy(b->release_spot, spot, sizeof b->release_spot);
  std::memcpy(b->catch_point, d->catch_point, sizeof b->catch_point);
  b->receiver = receiver;
  const MOVE_OPTION* o = MoveDecision_GetCurrentOption(d);
  b->list_kind = o ? o->pass_kind : 0;
  b->catch_height_class = MultiAnim_GetPassEntryBand(d);
  b->release_time = release;
  b->release_game_time = now + d->release_time;
  b->catch_game_time = now + d->time_to_catch;
  b->decision_flags[0] = d->flags;
  b->decision_flags[1] = d->flags2;
}
}  // namespace quick_pass_local

namespace QPL = quick_pass_local;

float MultiAnim_GetQuickThrowFlight(const GAME_ACTOR* passer, const QUICK_THROW* throw_choice, float* release_time) {
  const ANIM_CLIP* clip = throw_choice ? throw_choice->clip : nullptr;
  const ANIM_EVENT* e = clip ? Anim_FindEvent(clip, 41) : nullptr;
  const float at = e ? e->time : 0.0f;
  if (release_time) *release_time = at;
  if (!passer || !passer->physics || !clip) return QPL::kNoFlight;
  const float release_height = Anim_SampleRootHeight(clip, at) * passer->scale;
  const float drop = (passer->physics->position[1] - release_height) * QPL::kFeetPerCm;
  float t = 0.0f;
  if (!Anim_SolveBallisticTime(passer, throw_choice->vertical_speed, drop, -QUICK_PASS_GRAVITY_FEET, &t) || !(t > 0.0f))
    return QPL::kNoFlight;
  return t;
}

namespace quick_pass_local {
// The throw of a chosen record (its mirrored clip when taken mirrored) at
// the vertical speed of the passer's ball, in ft/s: the ball leaves with
// the speed his hands give it (0 without a ball state to read).
bool TakeThrow(const PASS_CHOICE& c, const GAME_ACTOR* passer, QUICK_THROW* out) {
  out->clip = MultiAnim_GetPassAnimation(&c);
  const GAME_BALL* ball = MultiAnim_GetActorBall(passer);
  out->vertical_speed = ball && ball->kinematic ? ball->kinematic->velocity[1] * kFeetPerCm : 0.0f;
  return out->clip != nullptr;
}
const float* Target(const MOVE_DECISION& d, const GAME_ACTOR* receiver) {
  return d.target_set ? d.target_point : receiver->physics->position;
}

// Steps 2..7 of the quick pass; without a given throw it is chosen at step 5.
int32_t StartQuick(GAME_ACTOR* passer, GAME_ACTOR* receiver, int32_t kind, int32_t selection, int32_t forced,
                   int32_t extra, const QUICK_THROW* throw_choice) {
  if (!passer || !receiver || !passer->anim_state || !passer->physics || !receiver->physics) return 0;
  if (throw_choice && !throw_choice->clip) return 0;
  if (!MultiAnim_GetActorBall(passer) || GameType_GetCurrentStateId() == 18) return 0;
  if (ANIM_STATE* rs = receiver->anim_state) {
    if (rs->busy_mark && GameTimer_GetRootSeconds() - rs->busy_since > 10.0f) {
      rs->busy_mark = 0;
      rs->busy_since = INFINITY;
    }
    if (rs->busy_mark) return 0;
  }
  if (!MultiAnim_PassesPassStateTest(passer)) return 0;
  const int32_t saved_move = passer->controller ? passer->controller->requested_move : 0;
  const int32_t saved_argument = passer->controller ? passer->controller->move_arg : 0;
  QPL::SetMove(passer, kind, selection);
  MOVE_DECISION d{};
  const float* p = passer->physics->position;
  d.flags = Util_Hypot(p[0], p[2] - QPL::BasketZ(passer)) <= QPL::kCloseRange ? 0x80u : 0x40u;
  if (extra) d.flags |= 0x100u;
  const uint32_t own = d.flags;
  CourtEval_BuildSituationFlags(&d, passer, receiver, 0x42u);
  d.flags |= own;
  QUICK_THROW chosen{};
  if (!throw_choice) {
    PASS_CHOICE c{};
    if (!MultiAnim_ChoosePassThrow(&c, passer, Target(d, receiver), 0, Anim_GetRootMotionFacing(passer)) ||
        !TakeThrow(c, passer, &chosen)) {
      SetMove(passer, saved_move, saved_argument);
      return 0;
    }
    throw_choice = &chosen;
  }
  float release = 0.0f;
  const float flight = MultiAnim_GetQuickThrowFlight(passer, throw_choice, &release);
  if (release / flight >= QUICK_PASS_LATE_RATIO) {
    QPL::SetMove(passer, saved_move, saved_argument);
    return 0;
  }
  MultiAnim_NotifyPassIntent(passer, receiver, &d, 0);
  PASS_CATCH_ESTIMATE e{};
  MultiAnim_PredictCatch(receiver, &e, &d);
  MultiAnim_SetCatchPoint(&d, &e, receiver);
  const int32_t heading = static_cast<int32_t>(Util_Atan2Angle16(d.catch_point[0] - p[0], d.catch_point[2] - p[2]));
  ANIM_STATE* s = passer->anim_state;
  s->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  MultiAnim_SwitchAnimState(passer, &PASS_FAMILY_STATE_1E, nullptr);
  s->flag_word1 |= PASS_STATE_FLAG;
  s->state_flags |= ANIM_STATE_MOVE_LOCK;
  MultiAnim_MarkBusy(passer);
  PASS_BLOCK* b = MultiAnim_GetPassBlock(passer);
  *b = PASS_BLOCK{};
  const ANIM_CLIP* clip = throw_choice->clip;
  Anim_PlayOnActorSimple(passer, clip, 0.0f, QPL::kBlend, 1.0f,
                         static_cast<int16_t>(heading - Anim_GetActorFacing(passer)), forced ? 2 : 1, 0, nullptr);
  // The release spot: the root where the throw reaches its release.
  float spot[4];
  Anim_ApplyRootMotion(clip, p, 0.0f, release, heading, passer->scale, spot, nullptr, 1);
  TeamAI_FitPassTiming(&d, receiver, flight, release, e.time, 1);
  QPL::FillBlock(b, spot, &d, receiver, release);
  const MOVE_OPTION* o = MoveDecision_GetCurrentOption(&d);
  b->pending = 1;
  MultiAnim_StartCatchReaction(receiver, MultiAnim_GetActorBall(passer), &d, &e);
  CourtEval_LaunchPass(passer, receiver, b->release_spot, b->catch_point, b->catch_game_time, 2,
                              clip->word_b & THROW_CLIP_LOB ? 1 : 0, 0, o ? o->openness : 0.0f);
  return 1;
}
}  // namespace quick_pass_local

int32_t MultiAnim_StartQuickPass(GAME_ACTOR* passer, int32_t kind, int32_t selection, int32_t forced, int32_t extra) {
  GAME_ACTOR* receiver = passer ? MultiAnim_ChooseReceiverFromInput(passer, kind, selection, nullptr) : nullptr;
  return receiver ? QPL::StartQuick(passer, receiver, kind, selection, forced, extra, nullptr) : 0;
}

int32_t MultiAnim_StartQuickPassThrow(GAME_ACTOR* passer, GAME_ACTOR* receiver, int32_t kind, int32_t selection,
                                      int32_t forced, int32_t extra, const QUICK_THROW* throw_choice) {
  return throw_choice ? QPL::StartQuick(passer, receiver, kind, selection, forced, extra, throw_choice) : 0;
}

int32_t MultiAnim_IsInboundPasserPlaced(const GAME_ACTOR* passer) {
  if (!passer || !passer->physics) return 0;
  const int32_t s = Player_GetAttackDirection(passer) < 0 ? -1 : 1;
  const int32_t side = s > 0 ? 0x8000 : 0;
  if (std::abs(static_cast<int16_t>(Anim_GetRootMotionFacing(passer) - side)) > 0x4000) return 0;
  const float z = static_cast<float>(s) * passer->physics->position[2];
  return z >= -INBOUND_FAR && z <= -INBOUND_NEAR ? 1 : 0;
}

void MultiAnim_GetInboundThrowPosition(float out[4], const GAME_ACTOR* passer) {
  if (!out) return;
  out[0] = passer && passer->physics ? passer->physics->position[0] : 0.0f;
  out[1] = 0.0f;
  out[2] = -INBOUND_THROW_Z * static_cast<float>(Actor_GetAttackDirection(passer ? passer->team : nullptr));
  out[3] = 1.0f;
}

int32_t MultiAnim_IsInboundThrowClear(const ANIM_CLIP* clip, const float target[4], const GAME_ACTOR* passer,
                                      int32_t side) {
  if (!clip || !target || !passer || !passer->physics) return 0;
  const ANIM_EVENT* e = Anim_FindEvent(clip, 16);
  if (!e) e = Anim_FindEvent(clip, 15);
  if (!e) return 0;
  const float dir = static_cast<float>(Actor_GetAttackDirection(passer->team));
  float root[4];
  Anim_ApplyRootMotion(clip, passer->physics->position, 0.0f, e->time, side, passer->scale, root, nullptr, 1);
  const int32_t first = clip->word_b & THROW_CLIP_SWAP_HANDS ? 2 : 1;
  for (int32_t hand : {first, 3 - first}) {
    float at[4] = {0.0f, 0.0f, 0.0f, 1.0f}, q[4] = {1.0f, 0.0f, 0.0f, 0.0f};
    MultiAnim_GetHandTransformBlend(clip, hand, e->time, 0.0f, at, q);
    float sn = 0.0f, cs = 1.0f;
    Util_AngleSinCos(side, &sn, &cs);
    const float z = root[2] + at[2] * cs - at[0] * sn;
    if (z * dir > -INBOUND_HAND_PLANE) return 0;
  }
  float from[4];
  MultiAnim_GetInboundThrowPosition(from, passer);
  const float dx = target[0] - from[0], dz = target[2] - from[2], len2 = dx * dx + dz * dz;
  for (const GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    if (a == passer || !a->physics) continue;
    const float* q = a->physics->position;
    const float along = len2 > 0.0f ? ((q[0] - from[0]) * dx + (q[2] - from[2]) * dz) / len2 : 0.0f;
    // The receiver stands at the target: the capsule ends before it.
    if (along >= 1.0f) continue;
    const float u = std::max(along, 0.0f);
    const float cx = from[0] + u * dx - q[0], cz = from[2] + u * dz - q[2];
    if (Util_Hypot(cx, cz) <= INBOUND_CAPSULE_WIDTH * 0.5f) return 0;
  }
  return 1;
}

namespace quick_pass_local {
// The inbound pass; without a given throw it is chosen after the decision.
int32_t StartInbound(GAME_ACTOR* passer, GAME_ACTOR* receiver, int32_t flags, const QUICK_THROW* throw_choice) {
  if (!passer || !passer->anim_state || !passer->physics || !receiver || receiver == passer || !receiver->physics)
    return 0;
  if (throw_choice && !throw_choice->clip) return 0;
  if (!MultiAnim_GetActorBall(passer) || !MultiAnim_IsActorAvailable(receiver)) return 0;
  const RULES_STATE* rules = Rules_GetState();
  if (GameType_GetCurrentStateId() != 8 || !rules || rules->inbounder != passer || !MultiAnim_IsInboundFlagSet() ||
      GameType_TestRuleBit(1, 5) || MultiAnim_TestRuleEvent(0, 5))
    return 0;
  ANIM_STATE* s = passer->anim_state;
  if ((s->state_flags & ANIM_STATE_MOVE_LOCK) && Anim_GetStateCategory(passer) != 0x3e) return 0;
  if (!MultiAnim_IsInboundPasserPlaced(passer)) return 0;
  const int32_t side = Player_GetAttackDirection(passer) < 0 ? 0 : 0x8000;
  MOVE_DECISION d{};
  CourtEval_BuildSituationFlags(&d, passer, receiver, 0x241u);
  const float* target = Target(d, receiver);
  QUICK_THROW chosen{};
  if (!throw_choice) {
    float from[4];
    MultiAnim_GetInboundThrowPosition(from, passer);
    PASS_CHOICE c{};
    if (!MultiAnim_ChooseInboundThrow(&c, passer, target, from, side) || !TakeThrow(c, passer, &chosen)) return 0;
    throw_choice = &chosen;
  }
  if (!MultiAnim_IsInboundThrowClear(throw_choice->clip, target, passer, side)) return 0;
  if (!MultiAnim_AcceptInbound(passer, receiver)) return 0;
  if ((flags & 1) && (!MultiAnim_CheckReceiverPass(receiver, passer) || !MultiAnim_StartInboundPair(passer, receiver)))
    return 0;
  s->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  MultiAnim_SwitchAnimState(passer, MultiAnim_GetInboundPassState(), nullptr);
  s->state_flags |= ANIM_STATE_MOVE_LOCK;
  s->flag_word1 |= PASS_STATE_FLAG;
  MultiAnim_NotifyPassIntent(passer, receiver, &d, 0);
  const ANIM_CLIP* clip = throw_choice->clip;
  const ANIM_EVENT* e41 = Anim_FindEvent(clip, 41);
  const float release = e41 ? e41->time : 0.0f;
  PASS_CATCH_ESTIMATE e{};
  MultiAnim_EstimateAcceptedCatch(passer, receiver, &d, 0, release, &e);
  float spot[4];
  Anim_ApplyRootMotion(clip, passer->physics->position, 0.0f, release, side, passer->scale, spot, nullptr, 1);
  float f = 0.0f;
  for (int32_t i = 0; i < 3; ++i) f += (d.catch_point[i] - spot[i]) * (d.catch_point[i] - spot[i]);
  f = std::sqrt(f);
  TeamAI_FitPassTiming(&d, receiver, f / MultiAnim_GetPlanPassSpeed(&d, 0, f), release, e.time, 1);
  Anim_PlayOnActorSimple(passer, clip, 0.0f, QPL::kBlend, 1.0f, static_cast<int16_t>(side - Anim_GetActorFacing(passer)),
                         1, 0, nullptr);
  PASS_BLOCK* b = MultiAnim_GetPassBlock(passer);
  *b = PASS_BLOCK{};
  QPL::FillBlock(b, spot, &d, receiver, release);
  const MOVE_OPTION* o = MoveDecision_GetCurrentOption(&d);
  b->out_of_bounds = 0;
  b->start_motion = 1;
  b->pending = 1;
  if (COLLISION_BODY* body = passer->body) {
    body->flags |= 0x20u;
    body->next_check_time = INBOUND_HOLD_TIME;
  }
  if (!(d.flags2 & PASS_DECISION2_NO_CATCH)) MultiAnim_StartCatchReaction(receiver, MultiAnim_GetActorBall(passer), &d, &e);
  CourtEval_LaunchPass(passer, receiver, b->release_spot, b->catch_point, b->catch_game_time, b->list_kind,
                              clip->word_b & THROW_CLIP_LOB ? 1 : 0, INBOUND_TURN_WORD, o ? o->openness : 0.0f);
  return 1;
}
}  // namespace quick_pass_local

int32_t MultiAnim_StartInboundPass(GAME_ACTOR* passer, GAME_ACTOR* receiver, int32_t flags) {
  return QPL::StartInbound(passer, receiver, flags, nullptr);
}

int32_t MultiAnim_StartInboundPassThrow(GAME_ACTOR* passer, GAME_ACTOR* receiver, int32_t flags,
                                        const QUICK_THROW* throw_choice) {
  return throw_choice ? QPL::StartInbound(passer, receiver, flags, throw_choice) : 0;
}
