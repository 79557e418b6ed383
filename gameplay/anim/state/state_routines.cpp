#include "gameplay/anim/state/state_routines.h"

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/anim_state_exit.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/choice/anim_placement.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/exit_handlers.h"
#include "gameplay/anim/ball/free_throw_states.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/pairs/group_reach.h"
#include "gameplay/anim/body/landing_states.h"
#include "gameplay/anim/state/move_entry.h"
#include "gameplay/anim/clip/pose_eval.h"
#include "gameplay/anim/state/transitional_states.h"
#include "gameplay/anim/body/turn_towards_input.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/contacts/group_locomotion.h"

namespace state_routines_local {

constexpr uint32_t kLock = ANIM_STATE_MOVE_LOCK;
constexpr int32_t kHorseKind = 2;

int32_t Wrap16(int32_t a) { return static_cast<int32_t>(static_cast<int16_t>(static_cast<uint16_t>(a))); }

void ToMove0(GAME_ACTOR* a) {
  a->anim_state->state_flags &= ~kLock;
  Anim_SwitchState(a, &ANIM_STATE_MOVE);
}

int32_t In(const GAME_ACTOR* a, const ANIM_STATE_DESC* d) { return a && a->anim_state && a->anim_state->desc == d; }


void ReplayEnded(GAME_ACTOR* a, const ANIM_CLIP* ended, float blend) {
  Anim_PlayOnActorSimple(a, ended, 0.0f, blend, 1.0f, 0, 0, 0, nullptr);
}

// One band over every speed, one entry over the whole circle, no clip until
// the default clip set.
ANIM_REF no_clip = {ANIM_NO_ANIMATION_HASH, {}};
const ANIM_CHOICE kIdleEntry = {0, &no_clip, -32768, 32768, 0, {0, 0}, nullptr, nullptr, nullptr};
const ANIM_CHOICE_BAND kIdleRow[1] = {{0, 0.0f, 1.0f, &kIdleEntry, 1}};

void StartList(int32_t kind, const ANIM_CHOICE_TABLE* table) {
  for (GAME_ACTOR* a = Actor_GetKindHead(kind); a; a = Actor_GetNextOfKind(a)) {
    if (!a->anim_state) continue;
    Anim_SelectBySpeedAndAngle(a, table);
    a->anim_state->kind_value = 0;
    Anim_PlayLocomotionChoice(a);
  }
}

void ResetModifierIfFree(GAME_ACTOR* a) { Anim_ResetRootModifierIfFree(a->physics); }

}  // namespace state_routines_local
namespace SRL = state_routines_local;

const ANIM_STATE_DESC ANIM_STATE_MOVE = {0x01000001u, Anim_EnterMoveState, nullptr, Anim_FinishMoveState, Anim_ExitPlain};
const ANIM_STATE_DESC State01E = {0x01000000u, nullptr, Anim_UpdateState01E};
const ANIM_STATE_DESC State01F = {0x01000000u, nullptr, nullptr, Anim_FinishState01F};
const ANIM_STATE_DESC ANIM_STATE_START_PLACE = {0x01000000u, Anim_EnterLockedState, nullptr, Anim_FinishState01H};
const ANIM_STATE_DESC State01I = {0x01000000u, Anim_EnterLockedState};
const ANIM_STATE_DESC State01J = {0x01000000u, nullptr, nullptr, Anim_FinishState01J};
const ANIM_STATE_DESC ANIM_STATE_LOCOMOTION = {0x01000001u, Anim_EnterState01G, nullptr, Anim_FinishLocomotionState,
                                               Anim_ExitState01G};
const ANIM_STATE_DESC State01K = {0x01000001u, Anim_EnterState01K, nullptr, Anim_FinishState01K};
const ANIM_STATE_DESC ANIM_STATE_APPROACH = {0x4c000000u, Anim_EnterState4C, nullptr, Anim_DefaultFinish,
                                             Anim_ExitRestartBlend};
const ANIM_STATE_DESC ANIM_STATE_TURN_TO_POINT = {0x4c000000u, Anim_EnterState4C, nullptr, Anim_DefaultFinish,
                                                  Anim_ExitRestartBlend};
const ANIM_STATE_DESC State4CC = {0x4c000000u, Anim_EnterState4C};
const ANIM_STATE_DESC State4CD = {0x4c000000u, Anim_EnterState4C};
const ANIM_STATE_DESC State14 = {0x14000000u, nullptr, nullptr, Anim_FinishState14};
const ANIM_STATE_DESC State00B = {0x00000000u, Anim_EnterState00B};
const ANIM_STATE_DESC ANIM_STATE_TURN_IN_PLACE = {0x48000000u, nullptr, Anim_UpdateTurnInPlace, Anim_DefaultFinish,
                                                Anim_ExitTurnInPlace};
const ANIM_STATE_DESC State50 = {0x50000004u, nullptr, Anim_UpdateBodyContact, Anim_DefaultFinish,
                                 MultiAnim_ExitCollisionState};

const ANIM_CHOICE_TABLE Anim_CheerleaderIdleTable = {SRL::kIdleRow, 1, 0, {Anim_ValueOne, Anim_ValueZero}, 1};
const ANIM_CHOICE_TABLE Anim_MascotIdleTable = {SRL::kIdleRow, 1, 0, {Anim_ValueOne, Anim_ValueZero}, 1};
const ANIM_CHOICE_TABLE Anim_MopBoyTable = {SRL::kIdleRow, 1, 0, {Anim_ValueOne, Anim_ValueZero}, 1};
const ANIM_CHOICE_TABLE Anim_SpectatorTable = {SRL::kIdleRow, 1, 0, {Anim_ValueOne, Anim_ValueZero}, 1};
const ANIM_CHOICE_TABLE Anim_CameraOperatorTableP = {SRL::kIdleRow, 1, 0, {Anim_ValueOne, Anim_ValueZero}, 1};
const ANIM_CHOICE_TABLE Anim_CameraOperatorTableQ = {SRL::kIdleRow, 1, 0, {Anim_ValueOne, Anim_ValueZero}, 1};
const ANIM_CHOICE_TABLE Anim_CameraOperatorTableR = {SRL::kIdleRow, 1, 0, {Anim_ValueOne, Anim_ValueZero}, 1};
const ANIM_CHOICE_TABLE Anim_State01KTables[2] = {{SRL::kIdleRow, 1, 0, {Anim_ValueOne, Anim_ValueZero}, 1}, {SRL::kIdleRow, 1, 0, {Anim_ValueOne, Anim_ValueZero}, 1}};

// ---------------------------------------------------------------- state routines

int32_t Anim_UpdateState01E(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return 0;
  ANIM_STATE* s = actor->anim_state;
  Anim_ReselectBySpeedAndAngle(actor);
  const int32_t requested = actor->controller ? actor->controller->requested_move : 0;
  if (s->choice_entry == s->saved_entry) {
    if (actor->anim_player && !(actor->anim_player->layered && (actor->anim_player->layered->mode_flags & ANIM_LAYERED_ON)) && actor->controller) {
      const int32_t facing = Anim_GetActorFacing(actor);
      const int32_t limit = static_cast<int32_t>(ANIM_STATE_TURN_LIMIT * GameTimer_GetLastStep());
      int32_t t = SRL::Wrap16(actor->controller->stick_angle - facing);
      if (t > limit) t = limit;
      if (t < -limit) t = -limit;
      Anim_TurnActorTo(actor, facing + t);
    }
    if (requested == 0) return 0;
  }
  s->move_index = 0;
  SRL::ToMove0(actor);
  return 0;
}

int32_t Anim_UpdateStateMoves152(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return 0;
  const int32_t requested = actor->controller ? actor->controller->requested_move : 0;
  if (actor->kind == ACTOR_KIND_BENCH && requested != 150 && requested != 151) return 0;
  actor->anim_state->state_flags &= ~SRL::kLock;
  // A step that would switch nothing runs this update again, without end.
  if (requested == actor->anim_state->move_index) return 0;
  return Anim_StepActor(actor);
}

void Anim_FinishState01F(GAME_ACTOR* actor, const ANIM_CLIP* ended) { SRL::ReplayEnded(actor, ended, 0.33333334f); }

int32_t Anim_UpdateStateMoves155(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state || !actor->controller || actor->controller->requested_move != 157) return 0;
  actor->anim_state->state_flags &= ~SRL::kLock;
  return Anim_StepActor(actor);
}

int32_t Anim_UpdateStateMove157(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state || !actor->anim_player) return 0;
  if (actor->anim_player->layer_a->time > actor->anim_state->saved_time) SRL::ToMove0(actor);
  return 0;
}

void Anim_EnterState11(GAME_ACTOR* actor) {
  if (!actor || !actor->body) return;
  actor->body->flags |= 1u << 5;
  actor->body->priority = ANIM_CATCH_BODY_PRIORITY;
}

void Anim_EnterState01G(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return;
  const ANIM_CHOICE_TABLE* t = actor->anim_state->choice_table;
  if (t && t->stride_word) Anim_SetStrideFlag(actor, 1);
}

void Anim_ExitState01G(GAME_ACTOR* actor) {
  if (!actor) return;
  if (actor->physics) {
    // The size correction starts over from now.
    ROOT_MODIFIER& m = actor->physics->root_modifier;
    m.size_factor = 1.0f;
    m.size_start_time = GameTimer_GetRootSeconds();
    m.size_direction_dirty = 1;
    m.size_partner = nullptr;
    m.partner_factor = 1.0f;
  }
  Anim_ClearStrideFlags(actor);
}

void Anim_EnterState4C(GAME_ACTOR* actor) {
  if (actor && actor->anim_state) actor->anim_state->flag_word2 |= 1u << 1;
}

void Anim_EnterLockedState(GAME_ACTOR* actor) {
  if (actor && actor->anim_state) actor->anim_state->state_flags |= SRL::kLock;
}

void Anim_FinishState01H(GAME_ACTOR* actor, const ANIM_CLIP* ended) {
  if (!actor || !actor->anim_player || !ended) return;
  Anim_PlayerStartClip(actor->anim_player, ended, ended->duration - 0.00001f, 0.00001f);
}

void Anim_FinishState14(GAME_ACTOR* actor, const ANIM_CLIP* ended) { SRL::ReplayEnded(actor, ended, 0.2f); }

void Anim_FinishState01J(GAME_ACTOR* actor, const ANIM_CLIP*) {
  if (!actor || !actor->anim_state) return;
  ANIM_STATE* s = actor->anim_state;
  if (ACTOR_CONTROLLER* c = actor->controller) {
    c->requested_move = s->saved_word ? 19 : 20;
    if (c->on_move_changed) c->on_move_changed(c, c->requested_move);
  }
  s->state_flags &= ~SRL::kLock;
  s->move_index = -1;
  Anim_StepActor(actor);
}

void Anim_EnterState00B(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return;
  SRL::ResetModifierIfFree(actor);
  if (ANIM_REF* ref = actor->anim_state->hold_clip) {
    const ANIM_CHOICE held = {0, ref, 0, 0, 0, {0, 0}, nullptr, nullptr, nullptr};
    if (const ANIM_CLIP* clip = Anim_GetChoiceClip(&held))
      Anim_PlayOnActorSimple(actor, clip, 0.0f, 0.3f, 1.0f, 0, 0, 0, nullptr);
  }
  actor->anim_state->state_flags |= SRL::kLock;
}

void Anim_EnterState01K(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return;
  Anim_SelectBySpeedAndAngle(actor, &Anim_State01KTables[actor->anim_state->flag_word1 & 1u]);
  Anim_PlaySelectedChoice(actor);
}

void Anim_FinishState01K(GAME_ACTOR* actor, const ANIM_CLIP*) { Anim_PlaySelectedChoice(actor); }

void Anim_FinishState18(GAME_ACTOR* actor, const ANIM_CLIP*) {
  if (!actor || !actor->anim_state) return;
  Anim_SwitchState(actor, &ANIM_STATE_FREE_THROW_SHOT);
  actor->anim_state->state_flags |= SRL::kLock;
}

// ---------------------------------------------------------------- called by gameplay

void Anim_ReleaseGroupLock(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return;
  const ANIM_STATE_DESC* d = actor->anim_state->desc;
  if (d == &ANIM_STATE_FREE_THROW_WAIT || d == &ANIM_STATE_FREE_THROW_IDLE || d == &ANIM_STATE_FREE_THROW_METER ||
      d == &ANIM_STATE_FREE_THROW_START || d == &ANIM_STATE_FREE_THROW_SHOT)
    actor->anim_state->state_flags &= ~SRL::kLock;
}

void Anim_LeaveToMove0(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return;
  ANIM_STATE* s = actor->anim_state;
  const uint32_t saved = s->work_flags;
  s->work_flags |= 1u << 20;
  SRL::ToMove0(actor);
  s->work_flags = saved & ~(1u << 20);
}

void Anim_ReturnToMove0IfCategory5(GAME_ACTOR* const* record) {
  GAME_ACTOR* a = record ? *record : nullptr;
  if (a && a->anim_state && Anim_GetStateCategory(a) == 0x05) SRL::ToMove0(a);
}

void Anim_ReleaseFromCategory247(GAME_ACTOR** record) {
  if (!record) return;
  GAME_ACTOR* a = *record;
  *record = nullptr;
  if (!a || !a->anim_state) return;
  const int32_t c = Anim_GetStateCategory(a);
  if (c == 2 || c == 4 || c == 7) SRL::ToMove0(a);
}

void Anim_MarkState48Done(GAME_ACTOR* actor) {
  if (!SRL::In(actor, &ANIM_STATE_TURN_IN_PLACE)) return;
  ANIM_STATE* s = actor->anim_state;
  s->done_word = 1;
  const uint32_t flags = s->sub_record ? s->sub_record[2] : 0u;
  if (!(flags & ((1u << 4) | (1u << 16)))) s->flag_word2 |= 1u << 1;
}

void Anim_MarkCategory5Done(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state || Anim_GetStateCategory(actor) != 0x05) return;
  actor->anim_state->done_word = 1;
  GAME_ACTOR* p = actor->anim_state->pair_partner;
  if (p && p->anim_state && Anim_GetStateCategory(p) == 0x05) p->anim_state->done_word = 1;
}

void Anim_ConfirmMark(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return;
  uint32_t& f = actor->anim_state->flag_word1;
  if (f & (1u << 5)) f = (f & ~(1u << 7)) | (1u << 8) | (1u << 31);
}

void Anim_SetStateHoldPointer(GAME_ACTOR* actor, const void* data) {
  if (actor && actor->anim_state) actor->anim_state->hold_pointer = data;
}

void Anim_SetStateKind(ANIM_STATE* state, int32_t kind) {
  if (!state) return;
  state->kind_copy = kind;
  state->pre_update_hook = Anim_GetKindHook(kind);
}

void Anim_StartTimedLayer(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return;
  actor->anim_state->timed_layer = 1;
  if (actor->anim_player) actor->anim_player->layer_a->rate = 1.0f;
  SRL::ResetModifierIfFree(actor);
}

void Anim_RestartLayerRate(GAME_ACTOR* actor, float) {
  if (!actor || !actor->anim_state) return;
  actor->anim_state->work_float = 0.0f;
  SRL::ResetModifierIfFree(actor);
  if (actor->anim_player) actor->anim_player->layer_a->rate = 1.0f;
  actor->anim_state->flag_word1 |= 1u << 19;
}

void Anim_TriggerStateFinishOnStick(GAME_ACTOR* actor, const ANIM_CLIP* value) {
  if (!actor || !actor->anim_state || !actor->controller) return;
  const ACTOR_CONTROLLER* c = actor->controller;
  if (!(c->buttons & (1u << 2)) || !(c->stick_magnitude > 0.625f)) return;
  const ANIM_STATE_DESC* d = actor->anim_state->desc;
  if (d && d->finish) d->finish(actor, value);
}

void Anim_RecordMoveEvent(GAME_ACTOR* actor, const ANIM_EVENT* event) {
  if (!actor || !actor->anim_state || !event) return;
  ANIM_STATE* s = actor->anim_state;
  const uint32_t word = event->payload ? event->payload.get()[0] : 0u;
  const int32_t kind = event->id;
  if (kind == 17 || (kind >= 19 && kind <= 41)) {
    s->move_event_kind = kind;
    s->move_event_word = word;
  } else if (kind == 18 && (s->move_event_kind == 17 || (s->move_event_kind >= 20 && s->move_event_kind <= 41))) {
    s->move_event_kind = 19;
    s->move_event_word = word;
  }
}

// ---------------------------------------------------------------- per-kind hooks

void Anim_HookCheerleader(GAME_ACTOR* actor) { Anim_SelectBySpeedAndAngle(actor, &Anim_CheerleaderIdleTable); }

void Anim_HookCameraOperator(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return;
  const int32_t v = actor->anim_state->kind_value;
  const STAFF_ACTOR* staff = Actor_AsStaff(actor);
  const ANIM_CHOICE_TABLE* t = v != 0 && v != 7 ? &Anim_CameraOperatorTableP
                               : staff && staff->kind_word ? &Anim_CameraOperatorTableQ
                                                           : &Anim_CameraOperatorTableR;
  Anim_SelectBySpeedAndAngle(actor, t);
}

void Anim_HookMopBoy(GAME_ACTOR* actor) { Anim_SelectBySpeedAndAngle(actor, &Anim_MopBoyTable); }

void Anim_HookSpectator(GAME_ACTOR* actor) { Anim_SelectBySpeedAndAngle(actor, &Anim_SpectatorTable); }

void Anim_HookNothing(GAME_ACTOR*) {}

ANIM_PRE_UPDATE_HOOK Anim_GetKindHook(int32_t kind) {
  return kind >= 0 && kind < ANIM_HOOK_KINDS ? ANIM_KIND_ATTACH_TABLE[kind].pre_update_hook : nullptr;
}

// ---------------------------------------------------------------- game start

void Anim_StartCheerleaders() { SRL::StartList(ACTOR_KIND_CHEERLEADER, &Anim_CheerleaderIdleTable); }
void Anim_StartMascots() { SRL::StartList(ACTOR_KIND_MASCOT, &Anim_MascotIdleTable); }

// ---------------------------------------------------------------- candidates and values

void* Anim_CandidateState2E(GAME_ACTOR* actor) {
  return SRL::In(actor, &ANIM_STATE_GROUP_LANDING_TURN) || SRL::In(actor, &ANIM_STATE_SINGLE_LANDING) ? static_cast<void*>(actor->anim_state->params) : nullptr;
}
void* Anim_CandidateState2EA(GAME_ACTOR* actor) {
  return SRL::In(actor, &ANIM_STATE_GROUP_LANDING_TURN) ? static_cast<void*>(actor->anim_state->params) : nullptr;
}
void* Anim_CandidateState50(GAME_ACTOR* actor) {
  return SRL::In(actor, &State50) ? static_cast<void*>(actor->anim_state->params) : nullptr;
}

float Anim_ValueOne(GAME_ACTOR*, const void*) { return 1.0f; }
float Anim_ValueZero(GAME_ACTOR*, const void*) { return 0.0f; }
float Anim_ValueNineTenths(GAME_ACTOR*, const void*) { return 0.9f; }
float Anim_ValueFullTurn(GAME_ACTOR*, const void*) { return 65536.0f; }

float Anim_ValueSpeedByState(GAME_ACTOR*, const void*) { return GameType_GetCurrentStateId() == 17 ? 0.8f : 1.2f; }

float Anim_ValueHorseTurn(GAME_ACTOR* actor, const void*) {
  if (GameType_GetCurrentKind() != SRL::kHorseKind) return 65536.0f;
  const float t = actor && actor->anim_state ? actor->anim_state->time_in_state : 0.0f;
  const float f = 72818.0f * t;
  if (!(f < 101945.0f)) return 101945.0f;  // also keeps the cast in range
  int32_t v = static_cast<int32_t>(f) + 29127;
  if (v < 29127) v = 29127;
  if (v > 101945) v = 101945;
  return static_cast<float>(v);
}

float Anim_ValueHorseBoost(GAME_ACTOR* actor, const void*) {
  if (GameType_GetCurrentKind() != SRL::kHorseKind || !actor || !actor->controller) return 1.0f;
  return actor->controller->buttons & ((1u << 0) | (1u << 2)) ? 1.3f : 1.0f;
}

float Anim_ValueStateWord(GAME_ACTOR*, const void* record) {
  return record ? static_cast<const float*>(record)[6] : 0.0f;
}
