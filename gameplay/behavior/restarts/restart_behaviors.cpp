#include "gameplay/behavior/restarts/restart_behaviors.h"

#include <cstring>

#include "engine/input/actor_controller.h"
#include "engine/memory/memory.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/anim_step.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/behavior/decisions/court_positioning.h"
#include "gameplay/behavior/restarts/actor_placements.h"
#include "gameplay/behavior/restarts/restart_support.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/stand_positions.h"
#include "gameplay/players/stoppage/dead_ball_flow.h"
#include "gameplay/players/stoppage/dead_ball_sequence.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/stoppage_word.h"

namespace restart_behaviors_local {

int32_t Stay(GAME_ACTOR*, void*) { return 0; }

constexpr int32_t kFaceWindow = 0x444;  // about 6 degrees

// Walks onto the point, then turns to the heading and stands there, the
// stick let go, until the stoppage replaces the entry. On the point the
// stop button stays held: it keeps him where he stands and his facing on
// the stick's last angle, where a free stick would hand his facing back to
// the court (his assignment) and turn him away from the heading.
int32_t UpdateGoToPoint(GAME_ACTOR* actor, void* params) {
  const auto* p = static_cast<const BEHAVIOR_GO_TO_POINT_PARAMS*>(params);
  ACTOR_CONTROLLER* c = actor ? actor->controller : nullptr;
  if (!actor || !actor->physics || !p || !c) return BEHAVIOR_STAY;
  c->buttons &= ~ANIM_BUTTON_STOP;
  if (Rules_SteerActorTo(actor, p->point, 1.0f, 0.0f) != RULES_STEER_ARRIVED) return BEHAVIOR_STAY;
  c->buttons |= ANIM_BUTTON_STOP;
  c->stick_angle = p->heading;
  c->stick_magnitude =
      restart_support::AngleGap(p->heading, Anim_GetActorFacing(actor)) <= kFaceWindow ? 0.0f : 1.0f;
  return BEHAVIOR_STAY;
}

// The spot of a slot or order code: an installed restart table's, else the
// free-throw line-up place of that index (0 the line, the restart actor's
// hand depth added; 1..9 the lane and the places behind it).
int32_t RestartSpotOfCode(int32_t code, float out[4], int32_t* heading) {
  const ACTOR_PLACEMENT_SEAMS& seams = Actor_GetPlacementSeams();
  if (seams.get_restart_spot) return seams.get_restart_spot(code, out, heading);
  return Behavior_GetFreeThrowSpot(Rules_GetState()->restart_actor, code, out, heading) != 0 ? 1 : 0;
}

// Walks to the restart spot of the entry's code and faces its heading, as
// the go-to-point row does. When no spot answers for the code he stands,
// the stick let go: the stack was cleared under him, and the last row's
// stick would otherwise run him on at its angle, off the court. Live play
// ends the restart: the row leaves him to his side's rows (the last free
// throw goes live at its release, and a lane player who kept the row would
// stand on his spot through the possession).
int32_t UpdateGoToRestartSpot(GAME_ACTOR* actor, void* params) {
  const auto* p = static_cast<const BEHAVIOR_RESTART_SPOT_PARAMS*>(params);
  ACTOR_CONTROLLER* c = actor ? actor->controller : nullptr;
  if (!actor || !p || !c) return BEHAVIOR_STAY;
  if (GameType_GetCurrentStateId() == GAME_STATE_LIVE) {
    c->buttons &= ~ANIM_BUTTON_STOP;
    return BEHAVIOR_POP_AND_RUN;
  }
  BEHAVIOR_GO_TO_POINT_PARAMS spot{};
  if (!RestartSpotOfCode(p->code, spot.point, &spot.heading)) {
    c->stick_magnitude = 0.0f;
    return BEHAVIOR_STAY;
  }
  spot.heading &= 0xFFFF;
  return UpdateGoToPoint(actor, &spot);
}

// The stick stays released until the end time of word 6.
int32_t UpdateWait(GAME_ACTOR* actor, void* params) {
  if (actor && actor->controller) actor->controller->stick_magnitude = 0.0f;
  return GameTimer_GetRootSeconds() >= Behavior_GetWordFloat(params, 6) ? BEHAVIOR_POP : BEHAVIOR_STAY;
}

int32_t g_warp_to_restart = 0;
int32_t g_sideline_warped = 0;
int32_t g_prepare_count = 0;
BEHAVIOR_REACTION_TIMING g_timing{};
uint8_t g_coach_meeting[BEHAVIOR_COACH_MEETING_BYTES];

void EndToInbound(int32_t transition) {
  DEAD_BALL_SEQUENCE* s = Rules_GetDeadBallSequence();
  s->is_over = nullptr;
  s->hold_word = 0;
  GameType_SetState(14);
  Rules_SetUpInbound(0);
  if (transition) Player_StartPlayTransition();
}

}  // namespace restart_behaviors_local

namespace RBL = restart_behaviors_local;

const BEHAVIOR_DESC Behavior_GoToPoint = {&RBL::UpdateGoToPoint, nullptr, 0, &Behavior_GoToPoint};
const BEHAVIOR_DESC Behavior_GoToRestartSpot = {&RBL::UpdateGoToRestartSpot, nullptr, 0, &Behavior_GoToRestartSpot};
const BEHAVIOR_DESC Behavior_GameEndMove = {&RBL::Stay, nullptr, 0, &Behavior_GameEndMove};
const BEHAVIOR_DESC Behavior_StarGameEnd = {&RBL::Stay, nullptr, 0, &Behavior_StarGameEnd};
const BEHAVIOR_DESC Behavior_CoachGameEnd = {&RBL::Stay, nullptr, 0, &Behavior_CoachGameEnd};
const BEHAVIOR_DESC Behavior_CoachDunk = {&RBL::Stay, nullptr, 0, &Behavior_CoachDunk};
const BEHAVIOR_DESC Behavior_RushToTeammate = {&RBL::Stay, nullptr, 0, &Behavior_RushToTeammate};
const BEHAVIOR_DESC Behavior_Wait = {&RBL::UpdateWait, nullptr, 0, &Behavior_Wait};

void Behavior_SetWarpToRestart(int32_t on) {
  RBL::g_warp_to_restart = on ? 1 : 0;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
    if (a->anim_state) a->anim_state->flag_word2 &= ~(1u << 7);
}
int32_t Behavior_IsWarpToRestart() { return RBL::g_warp_to_restart; }
void Behavior_SetSidelineWarped(int32_t on) { RBL::g_sideline_warped = on ? 1 : 0; }
int32_t Behavior_IsSidelineWarped() { return RBL::g_sideline_warped; }

int32_t Behavior_GetCentreLineSpot(const GAME_ACTOR* actor, float out[4]) {
  if (!actor || !actor->physics || !out) return 0;
  out[0] = actor->physics->position[0];
  out[1] = 0.0f;
  out[2] = 0.0f;
  out[3] = 1.0f;
  return 1;
}

void Behavior_SetStoppageWord(int32_t value) {
  Rules_SetStoppageWord(value);
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
    if (a->anim_state) a->anim_state->flag_word2 &= ~0x80u;
}

BEHAVIOR_ENTRY* Behavior_PushGoToPoint(GAME_ACTOR* actor, const float point[4], int32_t heading) {
  BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(actor, &Behavior_GoToPoint);
  BEHAVIOR_GO_TO_POINT_PARAMS* p = Behavior_GetParams<BEHAVIOR_GO_TO_POINT_PARAMS>(e);
  if (p && point) {
    for (int32_t i = 0; i < 4; ++i) p->point[i] = point[i];
    p->heading = heading;
  }
  return e;
}

BEHAVIOR_ENTRY* Behavior_SendToRestartSpot(GAME_ACTOR* actor, int32_t code) {
  BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(actor, &Behavior_GoToRestartSpot);
  if (BEHAVIOR_RESTART_SPOT_PARAMS* p = Behavior_GetParams<BEHAVIOR_RESTART_SPOT_PARAMS>(e)) p->code = code;
  return e;
}

int32_t Behavior_IsFreeThrowLaneSet(const GAME_ACTOR* shooter) {
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    if (a == shooter || Actor_GetCourtSlot(a) <= 0 || !a->physics) continue;
    // A user places his own player.
    if (a->controller && a->controller->user_slot >= 0) continue;
    // The restart's reset hands the rows out staggered: one still to come
    // is waited for.
    BEHAVIOR_ENTRY* top = Behavior_GetTop(a);
    if (!top || top->row != &Behavior_GoToRestartSpot) return 0;
    const auto* p = Behavior_GetParams<BEHAVIOR_RESTART_SPOT_PARAMS>(top);
    float spot[4];
    int32_t heading = 0;
    if (!p || !RBL::RestartSpotOfCode(p->code, spot, &heading)) continue;
    const float dx = a->physics->position[0] - spot[0], dz = a->physics->position[2] - spot[2];
    if (dx * dx + dz * dz > RULES_STEER_DEFAULT_TOLERANCE * RULES_STEER_DEFAULT_TOLERANCE) return 0;
  }
  return 1;
}

int32_t Behavior_WarpBenchToSeats() {
  int32_t moved = 0;
  for (GAME_ACTOR* b = Actor_GetFirstBench(); b; b = Actor_GetNextOfKind(b)) {
    if (!b->physics || !b->anim_state) continue;
    const float* seat = b->anim_state->sideline_spot;
    if (seat[0] == 0.0f && seat[2] == 0.0f) continue;  // never seated: no seat to go back to
    b->physics->teleport = 1;
    Actor_SetPlanarPosition(b, seat[0], seat[2]);
    ++moved;
  }
  return moved;
}

// The bench warp's count tells nothing the court-side actors need.
void Behavior_WarpSidelineActors(int32_t) {
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    if (a->kind < ACTOR_KIND_CHEERLEADER || a->kind > ACTOR_KIND_GAME_TYPE_B || (a->flags & ACTOR_FLAG_SKIP)) continue;
    float point[4];
    int32_t heading = 0;
    if (!a->physics || Player_GetKindStandPosition(a, point, &heading) == PLAYER_STAND_NONE) continue;
    a->physics->teleport = 1;
    Actor_SetPlanarPosition(a, point[0], point[2]);
    Anim_TurnActorTo(a, heading);
  }
}

void Behavior_ClearStacksForBreak(GAME_ACTOR* kept) {
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    if (a == kept || !a->behavior_stack) continue;
    Behavior_ClearStack(a);
    // The stack's saved control words would give him the chase's stick again.
    if (ACTOR_CONTROLLER* c = a->controller) {
      c->stick_magnitude = 0.0f;
      c->requested_move = 0;
      Behavior_SaveControl(a);
    }
  }
}

void TeamAI_PrepareDeadBall(int32_t) {
  ++RBL::g_prepare_count;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    if (!a->behavior_stack) continue;
    a->behavior_stack->reaction_time = 0.0f;
    a->behavior_stack->rebound_delay = 0.0f;
  }
}
int32_t TeamAI_GetDeadBallPrepareCount() { return RBL::g_prepare_count; }
void TeamAI_ResetDeadBallPrepareCount() { RBL::g_prepare_count = 0; }

void Rules_EndDeadBallToInbound() { RBL::EndToInbound(0); }
void Rules_EndDeadBallToInboundWithTransition() { RBL::EndToInbound(1); }

BEHAVIOR_REACTION_TIMING* Behavior_GetReactionTiming() { return &RBL::g_timing; }
void Behavior_ResetReactionTiming() { RBL::g_timing = BEHAVIOR_REACTION_TIMING{}; }
int32_t GameMode_GetReactionLevel() { return RBL::g_timing.level; }
float TeamAI_GetPlayerReactionDelay(const GAME_ACTOR*) { return RBL::g_timing.player_delay; }
float TeamAI_GetBenchReactionDelay(const GAME_ACTOR*) { return RBL::g_timing.bench_delay; }
float TeamAI_GetCoachReactionDelay(const GAME_ACTOR*) { return RBL::g_timing.coach_delay; }
int32_t TeamAI_IsBenchJoiningPlayers(const GAME_ACTOR*) { return RBL::g_timing.bench_joins; }
GAME_ACTOR* TeamAI_GetTopRatedActor(const TEAM_GAME_RECORD*) { return nullptr; }

void TeamAI_PushRushToTeammate(GAME_ACTOR* actor) { Behavior_PushUnderPinned(actor, &Behavior_RushToTeammate); }
void TeamAI_SeatBench(TEAM_GAME_RECORD*) {}

uint8_t* Behavior_GetCoachMeetingRecord() { return RBL::g_coach_meeting; }
