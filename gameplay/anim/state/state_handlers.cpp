#include "gameplay/contests/dunk_contest_flow.h"
#include "gameplay/anim/state/state_handlers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "engine/math/angle.h"
#include "engine/math/quaternion.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/anim_state_exit.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/collision/limb_parts.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_pose.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/pairs/pair_starters.h"
#include "gameplay/anim/ball/free_throw_states.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/move_entry.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/courteval/presentation/actor_capture.h"
#include "gameplay/gametype/hooks/game_type_cues.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/core/actor_ai_record.h"

namespace state_handlers_local {
struct CUE_RANGE {
  int32_t first, last;
  uint8_t base;
};
constexpr CUE_RANGE kCueRanges[] = {
    {14, 14, 3},    {15, 17, 9},    {29, 29, 5},    {32, 34, 1},    {37, 39, 2},    {40, 41, 5},
    {42, 42, 7},    {43, 44, 5},    {73, 75, 1},    {79, 81, 9},    {88, 89, 5},    {90, 93, 6},
    {94, 95, 12},   {96, 96, 13},   {114, 122, 7},  {123, 128, 9},  {129, 129, 7},  {130, 141, 5},
    {142, 146, 9},  {147, 157, 7},  {158, 173, 5},  {174, 175, 7},  {182, 300, 11}, {301, 301, 2},
};
constexpr std::array<uint8_t, ANIM_CUE_BASE_COUNT> BuildCueBases() {
  std::array<uint8_t, ANIM_CUE_BASE_COUNT> t{};
  for (const CUE_RANGE& r : kCueRanges)
    for (int32_t id = r.first; id <= r.last; ++id) t[static_cast<size_t>(id)] = r.base;
  return t;
}

constexpr int32_t kCue19Value = 65;  // the kind-19 enter's own constant, not the table's 55
// Bits of the collision body's flag word and 16-bit kind mask that the
// cue enters and exits set or clear.
constexpr uint32_t kBodyFlagBit2 = 1u << 2;
constexpr uint32_t kBodyFlagBit7 = 1u << 7;
constexpr uint16_t kBodyMaskBit1 = 1u << 1;
constexpr uint32_t kStateFlagBit20 = 1u << 20;
constexpr uint32_t kStackBit0 = 1u << 0;
constexpr uint32_t kStackPinned = 1u << 5;
constexpr uint32_t kTimedStepButtons = (1u << 3) | (1u << 5) | (1u << 9);
constexpr float kEaseMinDuration = 1.1920929e-7f;

ANIM_HANDLER_SERVICES services = {};

ANIM_PATH_WORDS* Path(GAME_ACTOR* actor) {
  return actor && actor->anim_state ? Anim_StateParams<ANIM_PATH_WORDS>(actor->anim_state) : nullptr;
}
float Now() { return GameTimer_GetRootSeconds(); }
int32_t Gap(int32_t a, int32_t b) {
  return std::abs(static_cast<int32_t>(static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(a - b)))));
}
int32_t VelocityHeading(const GAME_ACTOR* actor) {
  if (!actor->physics) return 0;
  return static_cast<int32_t>(Util_Atan2Angle16(actor->physics->velocity[0], actor->physics->velocity[2])) & 0xFFFF;
}
// The partner word holds whatever the state's starter wrote, and the reset
// fill when none did: only an actor of the match counts as a partner.
bool IsMatchActor(const GAME_ACTOR* actor) {
  for (const GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
    if (a == actor) return true;
  return false;
}
int32_t IsPairCategory(int32_t c) { return c == 2 || c == 4 || c == 7; }
}  // namespace state_handlers_local
namespace SHL = state_handlers_local;

const std::array<uint8_t, ANIM_CUE_BASE_COUNT> ANIM_CUE_BASE_TABLE = SHL::BuildCueBases();

const int32_t ANIM_CUE_VALUE_TABLE[ANIM_CUE_VALUE_COUNT] = {0,  100, 50, 50, 40, 40, 60, 70, 45, 60, 65, 55,
                                                            50, 45,  40, 40, 40, 40, 75, 55, 0,  30, 0,  53};

const int32_t ANIM_CAPTURE_KIND_BY_ACTOR[16] = {0, 1, 2, 0, 3, 0, 5, 4, 0, 0, 0, 0, 0, 0, 0, 0};

int32_t Anim_GetCueBase(int32_t reaction_id) {
  return reaction_id >= 0 && reaction_id < ANIM_CUE_BASE_COUNT ? ANIM_CUE_BASE_TABLE[static_cast<size_t>(reaction_id)] : 0;
}

int32_t Anim_GetActorCueBase(const GAME_ACTOR* actor) {
  const ActorReactionRecord* r = Actor_GetReactionRecord(actor);
  return r ? Anim_GetCueBase(r->reaction_id) : 0;
}

void Anim_SetHandlerServices(const ANIM_HANDLER_SERVICES* services) {
  SHL::services = services ? *services : ANIM_HANDLER_SERVICES{};
}
ANIM_HANDLER_SERVICES Anim_GetHandlerServices() { return SHL::services; }

// ---------------------------------------------------------------- paths

float Anim_EaseProgress(int32_t mode, float t, float duration) {
  if (!(duration >= SHL::kEaseMinDuration)) return 1.0f;
  // Clamped before the curve: past the end a smoothstep would turn back.
  const float u = std::clamp(t / duration, 0.0f, 1.0f);
  float p = u;
  if (mode == 1) p = u * u;
  else if (mode == 2) p = std::sqrt(u);
  else if (mode == 3) p = u * u * (3.0f - 2.0f * u);
  return std::clamp(p, 0.0f, 1.0f);
}

float Anim_AdvanceAlongPath(GAME_ACTOR* actor, int32_t mode, float elapsed, float duration, float dx, float dz,
                            float* progress) {
  if (!progress) return 0.0f;
  const float p = Anim_EaseProgress(mode, elapsed, duration);
  const float step = p - *progress;
  if (actor && actor->physics) {
    actor->physics->position[0] += step * dx;
    actor->physics->position[2] += step * dz;
  }
  *progress = p;
  return step;
}

void Anim_ReleasePartner(GAME_ACTOR* actor) {
  ANIM_PATH_WORDS* w = SHL::Path(actor);
  if (!w) return;
  GAME_ACTOR* partner = w->partner;
  w->partner = nullptr;
  if (!partner || partner == actor || !SHL::IsMatchActor(partner) || !partner->anim_state) return;
  if (!SHL::IsPairCategory(Anim_GetStateCategory(partner))) return;
  partner->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  Anim_SwitchState(partner, &ANIM_STATE_MOVE, 0);
}

int32_t Anim_UpdateFollowPath(GAME_ACTOR* actor) {
  ANIM_PATH_WORDS* w = SHL::Path(actor);
  if (!w) return 0;
  w->path_elapsed += GameTimer_GetLastStep();
  Anim_AdvanceAlongPath(actor, 0, w->path_elapsed, w->path_duration, w->path_dx, w->path_dz, &w->path_progress);
  return 0;
}

int32_t Anim_LeaveOnRequestedMove(GAME_ACTOR* actor) {
  ACTOR_CONTROLLER* c = actor ? actor->controller : nullptr;
  if (!c || !actor->anim_state) return 0;
  const int32_t move = c->requested_move;
  const ANIM_STATE_DESC* next = Anim_GetMoveState(move);
  // Free movement does not interrupt the path; a move outside the table
  // has no state to leave for.
  if (!next || next == &ANIM_STATE_MOVE) return 0;
  Anim_ReleasePartner(actor);
  Anim_IssueMoveAndStep(actor, move, c->move_arg);
  return 1;
}

void Anim_IssueMoveAndStep(GAME_ACTOR* actor, int32_t move, int32_t argument) {
  ACTOR_CONTROLLER* c = actor ? actor->controller : nullptr;
  if (!c || !actor->anim_state) return;
  c->requested_move = move;
  if (c->on_move_changed) c->on_move_changed(c, move);
  c->move_arg = argument;
  actor->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  actor->anim_state->move_index = -1;
  Anim_StepActor(actor);
}

int32_t Anim_UpdatePathThenLeave(GAME_ACTOR* actor) {
  Anim_UpdateFollowPath(actor);
  return Anim_LeaveOnRequestedMove(actor);
}

int32_t Anim_UpdatePathThenSteer(GAME_ACTOR* actor) {
  Anim_UpdateFollowPath(actor);
  if (Anim_LeaveOnRequestedMove(actor)) return 1;
  ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  if (!s || !(s->time_in_state > ANIM_STEER_HOLD_TIME)) return 0;
  const ACTOR_CONTROLLER* c = actor->controller;
  const int32_t heading = SHL::VelocityHeading(actor);
  if (c && c->stick_magnitude >= ANIM_STEER_MIN_STICK && SHL::Gap(c->stick_angle, heading) < ANIM_STEER_MAX_GAP) return 0;
  Anim_ReleasePartner(actor);
  s->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  Anim_SwitchState(actor, &ANIM_STATE_MOVE, 0);
  return 1;
}

// ---------------------------------------------------------------- finishes

void Anim_DefaultFinish(GAME_ACTOR* actor, const ANIM_CLIP*) {
  if (!actor || !actor->anim_state) return;
  if (actor->kind == ACTOR_KIND_PLAYER) actor->anim_state->routine_words[0] = actor->anim_state->routine_words[1] = 0;
  Anim_SwitchToRequestedMove(actor);
}

void Anim_FinishTurnToSavedFacing(GAME_ACTOR* actor, const ANIM_CLIP* ended) {
  if (actor && actor->anim_state) Anim_TurnActorTo(actor, *Anim_StateParams<int32_t>(actor->anim_state));
  Anim_DefaultFinish(actor, ended);
}

void Anim_FinishTurnToRootForward(GAME_ACTOR* actor, const ANIM_CLIP* ended) {
  if (actor && actor->anim_player && actor->anim_player->pose) {
    const KZVECTOR4 forward = {0.0f, 0.0f, 1.0f, 0.0f};
    KZVECTOR4 turned = forward;
    Util_RotateVectorByQuaternion(&actor->anim_player->pose[0].rotation, &forward, &turned);
    Anim_TurnActorBy(actor, static_cast<int32_t>(Util_Atan2Angle16(turned.x, turned.z)));
  }
  Anim_DefaultFinish(actor, ended);
}

void Anim_FinishReleaseHold(GAME_ACTOR* actor, const ANIM_CLIP* ended) {
  if (actor) {
    if (actor->behavior_stack) actor->behavior_stack->flags |= SHL::kStackBit0;
    if (actor->physics && !actor->physics->blend_channel.idle) Anim_ResetBlendChannel(&actor->physics->blend_channel);
    if (actor->anim_state && actor->anim_state->hold_mark_flag) Anim_ClearHoldMark(actor->anim_state);
  }
  Anim_DefaultFinish(actor, ended);
}

void Anim_FinishNotifyDunkContest(GAME_ACTOR* actor, const ANIM_CLIP* ended) {
  Anim_DefaultFinish(actor, ended);
  GameType_EnterDunkState(DUNK_STATE_AFTER_DUNK);
}

void Anim_FinishIfRuleActive(GAME_ACTOR* actor) {
  const uint32_t* rules = GameType_GetRules();
  if (rules && rules[2] == 1u) Anim_DefaultFinish(actor, nullptr);
}

void Anim_FinishMoveState(GAME_ACTOR* actor, const ANIM_CLIP*) {
  ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  if (!s) return;
  s->move_index = 0;
  s->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  Anim_SwitchState(actor, &ANIM_STATE_MOVE, 0);
  if (s->desc != &ANIM_STATE_ACTION) Anim_StartMoveAnimation(actor);
}

void Anim_FinishReplay(GAME_ACTOR* actor, const ANIM_CLIP* ended) {
  if (!actor) return;
  const RULES_STATE* r = Rules_GetState();
  const int32_t attack_facing = r && Actor_GetAttackDirection(r->offence) > 0 ? 0 : 0x8000;
  const int32_t turn = static_cast<int16_t>(static_cast<uint16_t>(attack_facing - Anim_GetActorFacing(actor)));
  Anim_PlayOnActorSimple(actor, ended, 0.0f, 0.2f, 1.0f, turn, 1, 0, nullptr);
}

void Anim_FinishToMultiState(GAME_ACTOR* actor, const ANIM_CLIP*) {
  ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  if (!s) return;
  s->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  MultiAnim_SwitchAnimState(actor, &ANIM_STATE_GREETING, s->params);
}

void Anim_FinishToNextRoutineState(GAME_ACTOR* actor, const ANIM_CLIP*) {
  Anim_ResetStateInline(actor, &ANIM_STATE_FREE_THROW_IDLE);
}

// ---------------------------------------------------------------- enters

void Anim_EnterCountRepeat(GAME_ACTOR* actor) {
  ANIM_REPEAT_COUNTER* r = actor && actor->anim_state ? actor->anim_state->repeat_counter : nullptr;
  if (!r) return;
  const float now = SHL::Now();
  r->count = now < r->expiry ? r->count + 1 : 1;
  r->expiry = now + ANIM_REPEAT_WINDOW;
}

void Anim_PostActorCueOfKind(GAME_ACTOR* actor, int32_t kind) {
  const int32_t added = kind == 19 ? SHL::kCue19Value : GameType_GetCueValue(kind);
  Replay_StartActorCapture(Anim_GetActorCueBase(actor) + added, actor, kind);
}

void Anim_EnterPostCue5(GAME_ACTOR* actor) { Anim_PostActorCueOfKind(actor, 5); }
void Anim_EnterPostCue7(GAME_ACTOR* actor) {
  Anim_PostActorCueOfKind(actor, 7);
  if (COLLISION_BODY* b = actor ? actor->body : nullptr) b->flags &= ~SHL::kBodyFlagBit2;
}
void Anim_EnterPostCue14(GAME_ACTOR* actor) {
  if (COLLISION_BODY* b = actor ? actor->body : nullptr) b->kind_mask = static_cast<uint16_t>(b->kind_mask & ~SHL::kBodyMaskBit1);
  Anim_PostActorCueOfKind(actor, 14);
}
void Anim_EnterPostCue15(GAME_ACTOR* actor) { Anim_PostActorCueOfKind(actor, 15); }
void Anim_EnterPostCue18(GAME_ACTOR* actor) { Anim_PostActorCueOfKind(actor, 18); }
void Anim_EnterPostCue19(GAME_ACTOR* actor) { Anim_PostActorCueOfKind(actor, 19); }

// ---------------------------------------------------------------- exits

void Anim_ReleaseHoldRecord(GAME_ACTOR* actor) {
  if (!actor) return;
  if (COLLISION_BODY* b = actor->body) {
    b->priority = 0;
    b->flags = (b->flags & ~ANIM_HOLD_BODY_FLAG) | ANIM_HOLD_RELEASED_BODY_FLAG;
  }
  if (ActorAiRecord* ai = Actor_GetAiRecord(actor)) ai->contact_words[0] = ai->contact_words[1] = 0;
}

void Anim_ClearBodyHold(GAME_ACTOR* actor) {
  if (COLLISION_BODY* b = actor ? actor->body : nullptr) {
    b->flags &= ~ANIM_HOLD_BODY_FLAG;
    b->priority = 0;
  }
}

void Anim_CloseCaptureRecord(GAME_ACTOR* actor, int32_t channel) {
  if (!actor || actor->kind < 0 || actor->kind >= 16) return;
  const int32_t kind = ANIM_CAPTURE_KIND_BY_ACTOR[actor->kind];
  if (kind && SHL::services.Replay_FindCaptureRecord) SHL::services.Replay_FindCaptureRecord(kind, channel, actor, 0);
}

void Anim_ClearHoldMark(ANIM_STATE* state) {
  if (!state) return;
  state->hold_mark_flag = 0;
  state->hold_mark_time = ANIM_NO_END_TIME;
}

void Anim_ExitPathState(GAME_ACTOR* actor) {
  if (actor && actor->body) Actor_UnlinkBody(actor->body);
  Anim_ClearBodyHold(actor);
  if (actor && actor->anim_state && actor->anim_state->hold_mark_flag) Anim_ClearHoldMark(actor->anim_state);
  Actor_ExitAnimState(actor);
}

void Anim_ExitReleaseHold(GAME_ACTOR* actor) {
  Anim_ReleaseHoldRecord(actor);
  Actor_ExitAnimState(actor);
}

void Anim_ExitAfterTimedStep(GAME_ACTOR* actor) {
  if (!actor) return;
  const int32_t heading = SHL::VelocityHeading(actor);
  if (ACTOR_CONTROLLER* c = actor->controller) {
    c->buttons &= ~SHL::kTimedStepButtons;
    c->stick_magnitude = 1.0f;
    c->stick_angle = heading;
  }
  Anim_SetLocomotion(actor->anim_state, heading, 1.0f);
  if (actor->behavior_stack) actor->behavior_stack->flags &= ~SHL::kStackPinned;
  Anim_ReleaseHoldRecord(actor);
  Actor_ExitAnimState(actor);
}

void Anim_ExitPlain(GAME_ACTOR* actor) { Actor_ExitAnimState(actor); }

void Anim_ExitCountRepeat(GAME_ACTOR* actor) {
  if (ANIM_REPEAT_COUNTER* r = actor && actor->anim_state ? actor->anim_state->repeat_counter : nullptr)
    r->expiry = SHL::Now() + ANIM_REPEAT_AFTER_PAIR;
  Actor_ExitAnimState(actor);
}

void Anim_ExitWithCapture14(GAME_ACTOR* actor) {
  Anim_CloseCaptureRecord(actor, 14);
  if (COLLISION_BODY* b = actor ? actor->body : nullptr) b->kind_mask = static_cast<uint16_t>(b->kind_mask | SHL::kBodyMaskBit1);
  Actor_ExitAnimState(actor);
}

void Anim_ExitRestartBlend(GAME_ACTOR* actor) {
  if (actor && actor->physics) {
    ACTOR_BLEND_CHANNEL& b = actor->physics->blend_channel;
    b.weights[0] = b.weights[1] = 1.0f;
    actor->physics->blend_start_time = SHL::Now();
    actor->physics->blend_mode_words[0] = 1;
    actor->physics->blend_mode_words[1] = 0;
  }
  Actor_ExitAnimState(actor);
}

void Anim_ExitWithCapture18(GAME_ACTOR* actor) {
  Anim_CloseCaptureRecord(actor, 18);
  Actor_ExitAnimState(actor);
}

void Anim_ExitCoastA(GAME_ACTOR* actor) {
  if (actor && actor->anim_state) actor->anim_state->flag_word1 &= ~SHL::kStateFlagBit20;
  Anim_ReleaseHoldRecord(actor);
  Actor_RefreshCollisionRadius(actor);
  Anim_CloseCaptureRecord(actor, 18);
  Actor_ExitAnimState(actor);
}

void Anim_ExitCoastB(GAME_ACTOR* actor) {
  Anim_ReleaseHoldRecord(actor);
  Actor_RefreshCollisionRadius(actor);
  Anim_CloseCaptureRecord(actor, 18);
  Actor_ExitAnimState(actor);
}

void Anim_ExitCoastC(GAME_ACTOR* actor) {
  Anim_ReleaseHoldRecord(actor);
  Actor_RefreshCollisionRadius(actor);
  if (actor && actor->physics && !actor->physics->blend_channel.idle)
    Anim_ResetBlendChannel(&actor->physics->blend_channel);
  Anim_CloseCaptureRecord(actor, 18);
}

void Anim_ExitApproachJump(GAME_ACTOR* actor) {
  if (actor && actor->body) Actor_UnlinkBody(actor->body);
  Anim_ReleaseHoldRecord(actor);
  if (ActorAiRecord* ai = Actor_GetAiRecord(actor)) ai->landing_word = 0;
  Actor_RefreshCollisionRadius(actor);
  if (actor && actor->behavior_stack) actor->behavior_stack->flags |= SHL::kStackBit0;
  if (actor && actor->anim_state && actor->anim_state->hold_mark_flag) Anim_ClearHoldMark(actor->anim_state);
  Actor_ExitAnimState(actor);
}

void Anim_ExitClearHold(GAME_ACTOR* actor) {
  if (COLLISION_BODY* b = actor ? actor->body : nullptr) {
    b->flags = (b->flags | SHL::kBodyFlagBit7) & ~ANIM_HOLD_BODY_FLAG;
    b->priority = 0;
  }
  Actor_ExitAnimState(actor);
}

void Anim_ExitFreeThrowMeter(GAME_ACTOR* actor) {
  Actor_ExitAnimState(actor);
  if (SHL::services.Online_RecordGameEvent) SHL::services.Online_RecordGameEvent(9);
}

void Anim_ExitUnhold(GAME_ACTOR* actor) {
  Anim_ClearBodyHold(actor);
  Actor_ExitAnimState(actor);
}

void Anim_ExitWithCapture19(GAME_ACTOR* actor) {
  Anim_CloseCaptureRecord(actor, 19);
  Actor_ExitAnimState(actor);
}

void Anim_CloseLandingRecord(GAME_ACTOR* actor) {
  Anim_CloseCaptureRecord(actor, 5);
  if (SHL::services.Script_SetGlobalNumber) SHL::services.Script_SetGlobalNumber(60, 1.0f);
}

void Anim_ExitLanding(GAME_ACTOR* actor) {
  Anim_CloseLandingRecord(actor);
  Actor_ExitAnimState(actor);
}

void Anim_ExitWalkOff(GAME_ACTOR* actor) {
  if (actor) Anim_ClearHoldMark(actor->anim_state);
  if (SHL::services.Presentation_EndTrackedActor) SHL::services.Presentation_EndTrackedActor(actor);
  Anim_CloseCaptureRecord(actor, 0);
  Actor_ExitAnimState(actor);
}

void Anim_ExitCategory13(GAME_ACTOR* actor) {
  if (actor && actor->anim_state) actor->anim_state->flag_word1 &= ~SHL::kStateFlagBit20;
  Anim_ReleaseHoldRecord(actor);
  if (actor && actor->body) actor->body->flags &= ~SHL::kBodyFlagBit2;
  Actor_RefreshCollisionRadius(actor);
  ActorAiRecord* ai = Actor_GetAiRecord(actor);
  if (ai && actor->kind == ACTOR_KIND_PLAYER) ai->routine_record = &ACTOR_AI_DEFAULT_ROUTINE;
  Anim_CloseCaptureRecord(actor, 7);
  Actor_ExitAnimState(actor);
}
