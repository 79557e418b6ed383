#include "gameplay/courteval/possession/pass_release.h"
#include "gameplay/multianim/passes/pass_plan.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/math/angle.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/core/anim_state_exit.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/collision/limb_parts.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/courteval/offence/move_decision.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multi_anim_group.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/multianim/passes/pass_family.h"
#include "gameplay/multianim/passes/pass_flow.h"
#include "gameplay/multianim/passes/pass_strategy.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/stoppage/game_mode_predicates.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/teamai/passes/pass_launch.h"
#include "gameplay/teamai/passes/pass_outcome.h"

const ANIM_STATE_DESC PASS_TWO_ACTOR_STATE = {0x1F000004u, nullptr, MultiAnim_UpdateTwoActorPass,
                                              MultiAnim_FinishTwoActorPass, MultiAnim_ExitTwoActorPass};

namespace pass_plan_local {
constexpr uint64_t kLobMask = 1ull << 5;
constexpr uint64_t kTwoActor = 1ull << 38;
constexpr uint64_t kKeepHeading = 1ull << 35;
constexpr uint64_t kNoTimingScale = 1ull << 37;
constexpr uint64_t kStartBits = (1ull << 1) | (1ull << 3) | (1ull << 4);
constexpr uint64_t kTravelBits = (1ull << 2) | (1ull << 3) | (1ull << 4);
constexpr float kWindowLead = 1.0f / 6.0f;
constexpr float kAngleToRadians = 9.58738e-05f;
constexpr float kLobSpeedFactor = 0.909091f;
constexpr float kGiveAndGoTime = 1.5f;
PASS_GIVE_AND_GO give_and_go{};

uint64_t Mask(const PASS_CHOICE* c) { return c && c->record ? c->record->mask : 0; }

const MOVE_OPTION* Option(const MOVE_DECISION* d) { return d ? MoveDecision_GetCurrentOption(d) : nullptr; }

int32_t ListKind(const MOVE_DECISION* d) {
  const MOVE_OPTION* o = Option(d);
  return o ? o->pass_kind : 0;
}

float Scale(const GAME_ACTOR* a) { return a ? a->scale : 1.0f; }

// The record's ball point, x negated for a mirrored choice, x the scale.
void BallPoint(const float in[4], int32_t mirrored, float scale, float out[4]) {
  out[0] = (mirrored ? -in[0] : in[0]) * scale;
  out[1] = in[1] * scale;
  out[2] = in[2] * scale;
  out[3] = in[3] * scale;
}

int32_t Heading(float dx, float dz) { return static_cast<int32_t>(Util_Atan2Angle16(dx, dz)); }

float PassSpeed(const MOVE_DECISION* d, const PASS_CHOICE* c, float distance) {
  return MultiAnim_GetPlanPassSpeed(d, static_cast<uint32_t>(Mask(c)), distance);
}

bool IsPassCategory(int32_t c) { return c == 0x1f || c == 0x1e || c == 0x0c || c == 0x20 || c == 0x15; }
}  // namespace pass_plan_local

namespace PPL = pass_plan_local;

float MultiAnim_GetPlanPassSpeed(const MOVE_DECISION* decision, uint32_t mask, float distance) {
  const float v = TeamAI_GetPassSpeed(PPL::ListKind(decision), distance, mask, decision->flags, 0,
                                      decision->request_flags);
  return v > 0.0f ? v : 1.0f;
}

void MultiAnim_EstimateAcceptedCatch(GAME_ACTOR* passer, GAME_ACTOR* receiver, MOVE_DECISION* decision, uint32_t mask,
                                     float release_time, PASS_CATCH_ESTIMATE* out) {
  MultiAnim_PredictCatch(receiver, out, decision);
  MultiAnim_SetCatchPoint(decision, out, receiver);
  for (int32_t tries = 0; tries < PASS_TIMING_TRIES; ++tries) {
    const float* q = passer->physics->position;
    const float d = Util_Hypot(decision->catch_point[0] - q[0], decision->catch_point[2] - q[2]);
    const float t = d / MultiAnim_GetPlanPassSpeed(decision, mask, d);
    if (TeamAI_IsPassTimingFeasible(decision, receiver, t, release_time, out->time)) return;
    decision->direct = 0;
    MultiAnim_PredictCatch(receiver, out, decision);
    MultiAnim_SetCatchPoint(decision, out, receiver);
  }
}

PASS_BLOCK* MultiAnim_GetPassBlock(const GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return nullptr;
  return static_cast<PASS_BLOCK*>(MultiAnim_GetParticipantBlock(actor->anim_state));
}
static_assert(128 + sizeof(PASS_BLOCK) <= ANIM_STATE_PARAMS_BYTES, "the plan fits behind the participant record");

const ANIM_CLIP* MultiAnim_GetPassAnimation(const PASS_CHOICE* choice) {
  const PASS_ANIM_RECORD* r = choice ? choice->record : nullptr;
  if (!r) return nullptr;
  const ANIM_REF& ref = choice->mirrored ? r->animation_2 : r->animation;
  if (!ref.animation) return nullptr;
  if (r->mask & PASS_MASK_TWO_ACTOR) {
    MULTI_ANIM_PART part{};
    return MultiAnim_GetPart(reinterpret_cast<const ANIM_MULTI_CLIP*>(ref.animation.get()), 0, &part) ? part.animation
                                                                                                       : nullptr;
  }
  return ref.animation.get();
}

void MultiAnim_GetReleaseSpot(const GAME_ACTOR* passer, float out[4], const PASS_CHOICE* choice, int32_t heading) {
  if (!out) return;
  float base[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  if (choice && (PPL::Mask(choice) & PPL::kTwoActor))
    std::memcpy(base, choice->match.alignment.targets[0].position, sizeof base);
  else if (passer && passer->physics)
    base[0] = passer->physics->position[0], base[2] = passer->physics->position[2];
  float o[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  if (choice && choice->record) PPL::BallPoint(choice->record->ball_at_release_start, choice->mirrored, PPL::Scale(passer), o);
  const float a = static_cast<float>(static_cast<int16_t>(heading)) * PPL::kAngleToRadians;
  const float c = std::cos(a), s = std::sin(a);
  out[0] = base[0] + c * o[0] + s * o[2];
  out[1] = base[1] + o[1];
  out[2] = base[2] + c * o[2] - s * o[0];
  out[3] = 1.0f;
}

int32_t MultiAnim_GetReleaseHeading(const GAME_ACTOR* passer, const GAME_ACTOR* receiver, const MOVE_DECISION* decision,
                                    const PASS_CHOICE* choice, int32_t heading, const float catch_point[4]) {
  if (!passer || !passer->physics || !choice || !choice->record || !catch_point) return heading;
  const PASS_ANIM_RECORD* rec = choice->record;
  if (rec->mask & PPL::kTwoActor) return choice->match.alignment.targets[0].heading;
  float p[2] = {passer->physics->position[0], passer->physics->position[2]};
  if (rec->mask & PPL::kTravelBits) {
    const float s = PPL::Scale(passer);
    const float tx = (choice->mirrored ? -rec->root_travel[0] : rec->root_travel[0]) * s, tz = rec->root_travel[1] * s;
    const float a = static_cast<float>(static_cast<int16_t>(heading)) * PPL::kAngleToRadians;
    p[0] += std::cos(a) * tx + std::sin(a) * tz;
    p[1] += std::cos(a) * tz - std::sin(a) * tx;
  }
  const float cx = catch_point[0] - p[0], cz = catch_point[2] - p[1];
  int32_t a = PPL::Heading(cx, cz);
  if (decision && receiver && receiver->physics && decision->situation_kind == 0 && decision->direct == 0 &&
      PPL::ListKind(decision) != 4) {
    const float rx = receiver->physics->position[0] - p[0], rz = receiver->physics->position[2] - p[1];
    const float from[4] = {p[0], 0.0f, p[1], 1.0f};
    if (cx * rx + cz * rz < 0.0f) a = Rules_HeadingToPoint(from, receiver->physics->position);
  }
  const int32_t dir = MultiAnim_PassDegreesToAngle(rec->direction);
  return a - (choice->mirrored ? -dir : dir);
}

void MultiAnim_PlayPassAnimation(GAME_ACTOR* passer, const MOVE_DECISION* decision, PASS_CHOICE* choice,
                                 int32_t heading) {
  if (!passer || !choice || !choice->record) return;
  const float rate = decision && decision->pass_rate > 1.1920929e-07f ? decision->pass_rate : 1.0f;
  if (choice->record->mask & PPL::kTwoActor) {
    choice->match.list.rate = rate;
    uint8_t zero[ANIM_STATE_PARAMS_BYTES] = {};
    MultiAnim_StartMatch(MultiAnim_GetPassUtil(), &choice->match, &PASS_TWO_ACTOR_STATE, zero);
    return;
  }
  Anim_PlayOnActorSimple(passer, MultiAnim_GetPassAnimation(choice), 0.0f, 0.0f, rate,
                         static_cast<int16_t>(heading - Anim_GetActorFacing(passer)), 1, 0, nullptr);
}

int32_t MultiAnim_IsPasserOutOfBounds(const GAME_ACTOR* passer) {
  if (!passer || Player_IsPlayType3Other()) return 0;
  if (GameType_GetCurrentStateId() != GAME_STATE_LIVE || !GameType_TestRuleBit(0, 1)) return 0;
  return Player_IsActorInsideCourtBy(passer, 0.0f) ? 0 : 1;
}

void MultiAnim_SetGiveAndGo(GAME_ACTOR* passer, GAME_ACTOR* receiver, float catch_time) {
  PPL::give_and_go = {receiver, passer, catch_time + PPL::kGiveAndGoTime};
  MultiAnim_NotifyGiveAndGo(passer, receiver);
}
const PASS_GIVE_AND_GO* MultiAnim_GetGiveAndGo() { return &PPL::give_and_go; }
void MultiAnim_ClearGiveAndGo() { PPL::give_and_go = PASS_GIVE_AND_GO{}; }

int32_t MultiAnim_StartPassPlan(GAME_ACTOR* passer, GAME_ACTOR* receiver, MOVE_DECISION* decision,
                                PASS_CHOICE* choice, int32_t heading) {
  if (!passer || !passer->physics || !passer->anim_state || !receiver || !decision || !choice || !choice->record)
    return 0;
  MOVE_DECISION* d = decision;
  const PASS_ANIM_RECORD* rec = choice->record;
  const uint64_t mask = rec->mask;
  MultiAnim_NotifyPassIntent(passer, receiver, d, mask);
  PASS_CATCH_ESTIMATE e{};
  MultiAnim_EstimateAcceptedCatch(passer, receiver, d, static_cast<uint32_t>(mask), rec->release_time, &e);
  if (d->flags & PASS_DECISION_LOB) std::memcpy(d->catch_point, d->target_point, sizeof d->catch_point);
  const int32_t facing0 = Anim_GetActorFacing(passer);
  const int32_t h = mask & PPL::kKeepHeading ? heading
                                              : MultiAnim_GetReleaseHeading(passer, receiver, d, choice, heading,
                                                                            d->catch_point);
  float spot[4];
  MultiAnim_GetReleaseSpot(passer, spot, choice, h);
  float f = 0.0f;
  for (int32_t i = 0; i < 4; ++i) f += (d->catch_point[i] - spot[i]) * (d->catch_point[i] - spot[i]);
  f = std::sqrt(f);
  const float speed = PPL::PassSpeed(d, choice, f);
  float t = f / speed;
  const int32_t kind = PPL::ListKind(d);
  if (kind == 3) t = std::max(t, 0.4f);
  if (kind == 1) t = std::max(t, 0.3f);
  float launch_speed = speed;
  if (d->flags & PASS_DECISION_LOB) {
    d->release_time = rec->release_time;
    d->time_to_catch = t * PASS_LOB_TIME_FACTOR + rec->release_time;
    d->run_time = 0.0f;
    launch_speed = speed * PPL::kLobSpeedFactor;
  } else {
    TeamAI_FitPassTiming(d, receiver, t, rec->release_time, e.time, mask & PPL::kNoTimingScale ? 0 : 1);
  }
  MultiAnim_PlayPassAnimation(passer, d, choice, h);
  ANIM_STATE* s = passer->anim_state;
  s->flag_word1 |= PASS_STATE_FLAG;
  s->state_flags |= ANIM_STATE_MOVE_LOCK;
  PASS_BLOCK* b = MultiAnim_GetPassBlock(passer);
  *b = PASS_BLOCK{};
  std::memcpy(b->release_spot, spot, sizeof spot);
  PPL::BallPoint(rec->ball_at_release, choice->mirrored, PPL::Scale(passer), b->ball_offset);
  std::memcpy(b->catch_point, d->catch_point, sizeof b->catch_point);
  const ANIM_CLIP* clip = MultiAnim_GetPassAnimation(choice);
  b->release_time = rec->release_time;
  b->window_end = (clip ? clip->duration : 0.0f) - PPL::kWindowLead;
  if (b->window_end > b->release_time && choice->turn != 0) {
    const float turn = static_cast<float>(static_cast<int16_t>(choice->turn - h + facing0));
    b->turn_rate = std::clamp(turn / (b->window_end - b->release_time), -32768.0f, 32768.0f);
  }
  b->receiver = receiver;
  b->list_kind = kind;
  const MOVE_OPTION* o = PPL::Option(d);
  const float fraction = o ? o->openness : 0.0f;
  b->catch_height_class = fraction > 0.9f ? 1 : (fraction < 0.25f ? 2 : 0);
  const float now = GameTimer_GetRootSeconds();
  b->release_game_time = now + d->release_time;
  b->catch_game_time = now + d->time_to_catch;
  b->decision_flags[0] = d->flags;
  b->decision_flags[1] = d->flags2;
  b->record_mask[0] = static_cast<uint32_t>(mask);
  b->record_mask[1] = static_cast<uint32_t>(mask >> 32);
  b->out_of_bounds = MultiAnim_IsPasserOutOfBounds(passer);
  b->start_motion = mask & PPL::kStartBits ? 1 : 0;
  b->pending = 1;
  if (d->flags & PASS_DECISION_LOB) {
    MultiAnim_StartLobReceiver(receiver, d, rec->release_time, spot, launch_speed);
    // The receiver's behaviours give way to the lob catch, pinned on top.
    if (const BEHAVIOR_DESC* row = MultiAnim_GetLobCatchRow()) {
      Behavior_ClearStack(receiver);
      Behavior_PushUnderPinned(receiver, row);
      if (receiver->behavior_stack) receiver->behavior_stack->flags |= BEHAVIOR_STACK_PINNED;
    }
  } else if (!(d->flags2 & PASS_DECISION2_NO_CATCH))
    MultiAnim_StartCatchReaction(receiver, Ball_GetCurrentBall(), d, &e);
  const bool computer_receiver = !receiver->controller || receiver->controller->user_slot < 0;
  const bool computer_passer = !passer->controller || passer->controller->user_slot < 0;
  if (passer->controller && passer->controller->requested_move == 8 &&
      GameType_GetCurrentStateId() == GAME_STATE_LIVE && passer->team && passer->team == receiver->team &&
      computer_receiver && (computer_passer || MultiAnim_GetUserSlotValue6(passer->controller->user_slot) == 0))
    MultiAnim_SetGiveAndGo(passer, receiver, b->catch_game_time);
  else
    MultiAnim_ClearGiveAndGo();
  return CourtEval_LaunchPass(passer, receiver, b->release_spot, b->catch_point, b->catch_game_time, kind,
                                     mask & PPL::kLobMask ? 1 : 0, 0, fraction);
}

int32_t MultiAnim_UpdateTwoActorPass(GAME_ACTOR* actor) {
  return MultiAnim_UpdateParticipant(MultiAnim_GetPassUtil(), actor);
}

void MultiAnim_FinishTwoActorPass(GAME_ACTOR* actor, const ANIM_CLIP*) {
  if (!actor) return;
  if (actor->kind == ACTOR_KIND_PLAYER && actor->anim_state) {
    actor->anim_state->pending_move = 0;
    actor->anim_state->pending_move_argument = 0;
  }
  Anim_SwitchToRequestedMove(actor);
}

void MultiAnim_ExitTwoActorPass(GAME_ACTOR* actor) {
  if (!actor) return;
  MultiAnim_LeaveGroup(MultiAnim_GetPassUtil(), actor);
  if (COLLISION_BODY* b = actor->body) {
    b->flags = (b->flags & ~0x20u) | 0x4u;
    b->next_check_time = 0.0f;
    Actor_UnlinkBody(b);
  }
  MultiAnim_ExitPassState(actor);
}

GAME_ACTOR* MultiAnim_GetPassReceiver(const GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return nullptr;
  const int32_t c = Anim_GetStateCategory(actor);
  if ((actor->anim_state->flag_word1 & PASS_STATE_FLAG) && PPL::IsPassCategory(c))
    return MultiAnim_GetPassBlock(actor)->receiver;
  if (c == 0x20) {
    const auto* q = static_cast<const MULTI_ANIM_PARTICIPANT*>(MultiAnim_GetParticipantBlock(actor->anim_state));
    GAME_ACTOR* partner = q ? q->next : nullptr;
    return partner && Anim_GetStateCategory(partner) == 0x21 ? partner : nullptr;
  }
  return nullptr;
}

// Outside a pass state the parameter block belongs to another state (its
// words may be pointers): there is no plan to read.
static const PASS_BLOCK* PlanOf(const GAME_ACTOR* actor) {
  const int32_t c = actor && actor->anim_state ? Anim_GetStateCategory(actor) : -1;
  return c == 0x1d || PPL::IsPassCategory(c) ? MultiAnim_GetPassBlock(actor) : nullptr;
}

uint64_t MultiAnim_GetPassRecordMask(const GAME_ACTOR* actor) {
  const PASS_BLOCK* b = PlanOf(actor);
  return b ? (static_cast<uint64_t>(b->record_mask[1]) << 32) | b->record_mask[0] : 0;
}

void MultiAnim_GetPassReleaseSpot(const GAME_ACTOR* actor, float out[4]) {
  const PASS_BLOCK* b = PlanOf(actor);
  if (b && out) std::memcpy(out, b->release_spot, sizeof b->release_spot);
}

namespace pass_plan_local {
// The flow's operations take a constant choice; the plan writes the match's
// playback rate into its own copy.
void StartPlanOp(GAME_ACTOR* p, GAME_ACTOR* r, MOVE_DECISION* d, const PASS_CHOICE* c, int32_t heading) {
  if (!c) return;
  PASS_CHOICE copy = *c;
  MultiAnim_StartPassPlan(p, r, d, &copy, heading);
}
void ReleaseSpotOp(GAME_ACTOR* p, const PASS_CHOICE* c, int32_t heading, float out[4]) {
  MultiAnim_GetReleaseSpot(p, out, c, heading);
}
void PlayOp(GAME_ACTOR* p, const PASS_CHOICE* c, float rate, int32_t turn) {
  if (!p || !c) return;
  PASS_CHOICE copy = *c;
  MOVE_DECISION d{};
  d.pass_rate = rate;
  MultiAnim_PlayPassAnimation(p, &d, &copy, turn + Anim_GetActorFacing(p));
}
void LaunchOp(GAME_ACTOR* p, GAME_ACTOR* r, const float from[4], const float to[4], float time, int32_t kind,
              int32_t lob, int32_t a, float factor) {
  CourtEval_LaunchPass(p, r, from, to, time, kind, lob, a, factor);
}
}  // namespace pass_plan_local

void MultiAnim_InstallPassPlanOps() {
  MULTIANIM_PASS_PLAN_OPS ops{};
  ops.MultiAnim_StartPassPlan = PPL::StartPlanOp;
  ops.MultiAnim_GetReleaseSpot = PPL::ReleaseSpotOp;
  ops.MultiAnim_PlayPassAnimation = PPL::PlayOp;
  ops.CourtEval_LaunchPass = PPL::LaunchOp;
  ops.pass_throw_state = &PASS_THROW_STATE;
  ops.normal_pass_state = &PASS_FAMILY_STATES[1];
  ops.inbound_pass_state = MultiAnim_GetInboundPassState();
  MultiAnim_SetPassPlanOps(&ops);
}
