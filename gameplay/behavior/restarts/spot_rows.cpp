#include "gameplay/behavior/restarts/spot_rows.h"

#include <cmath>

#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/offence/inbound_setup.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/choice/anim_placement.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/move_entry.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/reactions/ball_reactions.h"
#include "gameplay/behavior/stack/behavior_moves.h"
#include "gameplay/behavior/courtside/courtside_behaviors.h"
#include "gameplay/behavior/restarts/restart_support.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"

namespace spot_rows_local {
int32_t Stay(GAME_ACTOR*, void*) { return 0; }
constexpr int32_t kFaceCourtWindow = 1093;  // 6 degrees
constexpr uint32_t kFaceButton = 1u << 5;

// Walks at the entry's speed (full without one) until the actor stands on
// the point; the entry below then runs in the same frame.
int32_t UpdateWalkToward(GAME_ACTOR* actor, void* params) {
  const auto* p = static_cast<const BEHAVIOR_WALK_PARAMS*>(params);
  if (!actor || !actor->physics || !p) return BEHAVIOR_POP;
  const float speed = p->speed > 0.0f ? p->speed : 1.0f;
  return Rules_SteerActorTo(actor, p->point, speed, 0.0f) == RULES_STEER_ARRIVED ? BEHAVIOR_POP_AND_RUN
                                                                                  : BEHAVIOR_STAY;
}

// The court direction from where the actor stands: beyond the court's
// diagonal toward a sideline it faces the long axis, otherwise the
// half-court line. Turned within the entry's window the stick is let go.
int32_t UpdateFaceCourt(GAME_ACTOR* actor, void* params) {
  const auto* p = static_cast<const BEHAVIOR_FACE_COURT_PARAMS*>(params);
  if (!actor || !actor->physics || !p) return BEHAVIOR_POP;
  float own[4];
  for (int32_t i = 0; i < 4; ++i) own[i] = actor->physics->position[i];
  float target[4] = {own[0], 0.0f, 0.0f, 1.0f};
  if (std::fabs(own[0]) > BEHAVIOR_CREW_DIAGONAL * std::fabs(own[2])) {
    target[0] = 0.0f;
    target[2] = own[2];
  }
  const int32_t d = static_cast<int32_t>(Util_Atan2Angle16(target[0] - own[0], target[2] - own[2]));
  const bool blending = actor->anim_player && (actor->anim_player->player_flags & 1u);
  if (!blending) Actor_StepToPoint(actor, own, d, 0);
  ACTOR_CONTROLLER* c = actor->controller;
  if (restart_support::AngleGap(d, Anim_GetActorFacing(actor)) <= p->stop_window) {
    if (c) {
      c->buttons &= ~kFaceButton;
      c->stick_magnitude = 0.0f;
    }
    return BEHAVIOR_POP_AND_RUN;
  }
  if (c) {
    c->buttons |= kFaceButton;
    c->stick_angle = d;
    c->stick_magnitude = 1.0f;
  }
  return BEHAVIOR_STAY;
}
}  // namespace spot_rows_local

// The line-up, spot, rules-spot, spot-animation, cheer and inbound-role
// rows mark what a restart or moment gave the actor: their pushers place,
// turn and animate it, and the rows hold it there until the next push or
// clear replaces them.
const BEHAVIOR_DESC Behavior_LineUp = {spot_rows_local::Stay, nullptr, 0, &Behavior_LineUp};
const BEHAVIOR_DESC Behavior_Spot = {spot_rows_local::Stay, nullptr, 0, &Behavior_Spot};
const BEHAVIOR_DESC Behavior_RulesSpot = {spot_rows_local::Stay, nullptr, 0, &Behavior_RulesSpot};
const BEHAVIOR_DESC Behavior_SpotAnimation = {spot_rows_local::Stay, nullptr, 0, &Behavior_SpotAnimation};
const BEHAVIOR_DESC Behavior_Cheer = {spot_rows_local::Stay, nullptr, 0, &Behavior_Cheer};
const BEHAVIOR_DESC Behavior_InboundRole = {spot_rows_local::Stay, nullptr, 0, &Behavior_InboundRole};
const BEHAVIOR_DESC Behavior_Inbounder = {spot_rows_local::Stay, nullptr, 0, &Behavior_Inbounder};
const BEHAVIOR_DESC Behavior_InboundReceiver = {Actor_UpdateInboundReceiver, nullptr, 0, &Behavior_InboundReceiver};
const BEHAVIOR_DESC Behavior_WalkToward = {spot_rows_local::UpdateWalkToward, nullptr, 0, &Behavior_WalkToward};
const BEHAVIOR_DESC Behavior_FaceCourt = {spot_rows_local::UpdateFaceCourt, nullptr, 0, &Behavior_FaceCourt};

GAME_ACTOR* Behavior_GetTeamActorByIndex(const TEAM_GAME_RECORD* team, int32_t n) {
  if (!team || n < 0 || n > 14) return nullptr;
  int32_t i = 0;
  for (GAME_ACTOR* a = team->first_player; a; a = Actor_GetNextTeammate(a))
    if (i++ == n) return a;
  for (GAME_ACTOR* a = team->first_bench; a; a = Actor_GetNextTeammate(a))
    if (i++ == n) return a;
  return nullptr;
}

void Behavior_SeedLineUp(RANDOM_GENERATOR*) {}

BEHAVIOR_ENTRY* Behavior_PushMoveToSpot(GAME_ACTOR* actor, const float spot[4]) {
  BEHAVIOR_ENTRY* e = Behavior_PushMoveTo(actor, spot, 0, 0, GameType_TestRuleBit(2, 5) ? 0 : 1);
  if (e && actor->controller) {
    actor->controller->assist_flags |= 1u << 1;
    actor->controller->buttons = 0;
    actor->controller->stick_magnitude = 0.0f;
  }
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushInboundRole(GAME_ACTOR* actor, int32_t value) {
  if (BEHAVIOR_ENTRY* e = Behavior_FindEntry(actor, &Behavior_InboundRole)) return e;
  BEHAVIOR_ENTRY* e = Behavior_Push(actor, &Behavior_InboundRole);
  BEHAVIOR_INBOUND_ROLE_PARAMS* p = Behavior_GetParams<BEHAVIOR_INBOUND_ROLE_PARAMS>(e);
  if (!p) return nullptr;
  p->words[0] = 1.0f, p->words[1] = 0.0f, p->words[2] = 1.0f, p->words[3] = 0.0f, p->words[4] = 0.0f;
  p->value = value;
  p->flag = 1;
  return e;
}

BEHAVIOR_ENTRY* Behavior_InitInboundRole(GAME_ACTOR* actor) {
  BEHAVIOR_ENTRY* e = Behavior_Push(actor, &Behavior_Inbounder);
  BEHAVIOR_INBOUNDER_PARAMS* p = Behavior_GetParams<BEHAVIOR_INBOUNDER_PARAMS>(e);
  if (!p) return nullptr;
  const RULES_STATE* r = Rules_GetState();
  for (int32_t i = 0; i < 4; ++i) p->spot[i] = r->inbound_spot[i];
  const float x = r->inbound_spot[0];
  const float z = r->inbound_spot[2];
  // The inbounder faces into the court from the line the spot lies beyond.
  if (std::fabs(z) > 1432.56f) p->facing = z > 0.0f ? 0x8000 : 0;
  else if (std::fabs(x) > 762.0f) p->facing = x > 0.0f ? -0x4000 : 0x4000;
  else p->facing = z > 0.0f ? 0x8000 : 0;
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushInboundReceiver(GAME_ACTOR* actor) {
  BEHAVIOR_ENTRY* e = Behavior_Push(actor, &Behavior_InboundReceiver);
  BEHAVIOR_INBOUND_RECEIVER_PARAMS* p = Behavior_GetParams<BEHAVIOR_INBOUND_RECEIVER_PARAMS>(e);
  if (!p) return nullptr;
  const RULES_STATE* r = Rules_GetState();
  for (int32_t i = 0; i < 3; ++i) p->target[i] = actor->physics ? actor->physics->position[i] : 0.0f;
  p->target[3] = 1.0f;
  p->move_time = 0.0f;
  p->cut_time = -1.0f;  // drawn at the first frame of the inbound
  p->distance = r->half_court ? 426.72f : 487.68f;
  p->facing = Actor_GetAttackDirection(r->offence) > 0 ? 0 : 0x8000;
  p->recent_restart = 1;
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushWalkToward(GAME_ACTOR* actor, const float point[4], float speed, int32_t w0, int32_t w1,
                                        int32_t w2) {
  BEHAVIOR_ENTRY* e = Behavior_Push(actor, &Behavior_WalkToward);
  BEHAVIOR_WALK_PARAMS* p = Behavior_GetParams<BEHAVIOR_WALK_PARAMS>(e);
  if (!p) return nullptr;
  for (int32_t i = 0; i < 4; ++i) p->point[i] = point[i];
  p->speed = speed;
  p->words[0] = w0, p->words[1] = w1, p->words[2] = w2;
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushFaceCourt(GAME_ACTOR* actor) {
  BEHAVIOR_ENTRY* e = Behavior_Push(actor, &Behavior_FaceCourt);
  BEHAVIOR_FACE_COURT_PARAMS* p = Behavior_GetParams<BEHAVIOR_FACE_COURT_PARAMS>(e);
  if (!p) return nullptr;
  p->face_court = 1;
  p->stop_window = spot_rows_local::kFaceCourtWindow;
  return e;
}

int32_t Behavior_GetMomentSpot(int32_t, GAME_ACTOR*, float*, BEHAVIOR_SPOT_TEMPLATE*, int32_t) { return 0; }

void Behavior_GetSpotPoint(GAME_ACTOR* actor, float out_spot[4]) {
  out_spot[0] = out_spot[1] = out_spot[2] = 0.0f;
  out_spot[3] = 1.0f;
  if (!actor || !actor->physics) return;
  for (int32_t i = 0; i < 3; ++i) out_spot[i] = actor->physics->position[i];
}

void Behavior_ResetActorState(GAME_ACTOR* actor) {
  if (Anim_IsInStandState(actor)) Anim_ResetStateScratch(actor);
  else Anim_RestartBlend(actor);
}

void Behavior_ResetActorStates() {
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) Behavior_ResetActorState(a);
}

const BEHAVIOR_DESC Behavior_Celebrate = {spot_rows_local::Stay, nullptr, 0, &Behavior_Celebrate};
const BEHAVIOR_DESC Behavior_HolderStep = {spot_rows_local::Stay, nullptr, 0, &Behavior_HolderStep};
const BEHAVIOR_DESC Behavior_PlayerFollowUp = {spot_rows_local::Stay, nullptr, 0, &Behavior_PlayerFollowUp};
const BEHAVIOR_DESC Behavior_WalkFollowUp = {spot_rows_local::Stay, nullptr, 0, &Behavior_WalkFollowUp};

BEHAVIOR_ENTRY* Behavior_PushCelebration(GAME_ACTOR* actor) { return Behavior_Push(actor, &Behavior_Celebrate); }
BEHAVIOR_ENTRY* Behavior_PushHolderStep(GAME_ACTOR* actor) { return Behavior_Push(actor, &Behavior_HolderStep); }

BEHAVIOR_ENTRY* Behavior_PushPlayerFollowUp(GAME_ACTOR* actor, float delay_min, float delay_max) {
  BEHAVIOR_ENTRY* e = Behavior_Push(actor, &Behavior_PlayerFollowUp);
  BEHAVIOR_FOLLOW_UP_PARAMS* p = Behavior_GetParams<BEHAVIOR_FOLLOW_UP_PARAMS>(e);
  if (!p) return nullptr;
  p->delay_min = delay_min;
  p->delay_max = delay_max;
  return e;
}

int32_t Behavior_PushBenchFollowUp(GAME_ACTOR*) { return 0; }
BEHAVIOR_ENTRY* Behavior_PushWalkFollowUp(GAME_ACTOR* actor) { return Behavior_Push(actor, &Behavior_WalkFollowUp); }
int32_t Behavior_GetLastMomentIndex() { return -1; }
