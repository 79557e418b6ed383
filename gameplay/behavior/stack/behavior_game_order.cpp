#include "gameplay/behavior/stack/behavior_game_order.h"

#include <cstring>

#include "gameplay/actors/defence/defence_default.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/offence/inbound_setup.h"
#include "gameplay/actors/offence/route_module.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_exits.h"
#include "gameplay/behavior/stack/catch_reaction.h"
#include "gameplay/behavior/decisions/court_positioning.h"
#include "gameplay/behavior/decisions/defence_decisions.h"
#include "gameplay/behavior/decisions/route_step.h"
#include "gameplay/behavior/decisions/team_decisions.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/courtside/bench_reactions.h"
#include "gameplay/behavior/courtside/courtside_behaviors.h"
#include "gameplay/behavior/restarts/gather_around.h"
#include "gameplay/behavior/launchers/default_launchers.h"
#include "gameplay/behavior/launchers/launch_support.h"
#include "gameplay/behavior/modules/match_helpers.h"
#include "gameplay/behavior/modules/module_start.h"
#include "gameplay/behavior/restarts/restart_steps.h"
#include "gameplay/behavior/defence/stick_assist.h"
#include "gameplay/gametype/drills/drill_roles.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/ball/ball_gather.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/user_setup.h"

namespace behavior_game_order_local {

BEHAVIOR_CONTROL_SERVICES services = {};
void (*start_trace)(const char* name) = nullptr;
void (*control_trace)(const GAME_ACTOR* actor, const char* step) = nullptr;
int32_t module_globals[BEHAVIOR_MODULE_GLOBAL_WORDS] = {};

constexpr int32_t kLiveState = GAME_STATE_LIVE;
constexpr int32_t kThrowInState = GAME_STATE_DEAD_BALL;
constexpr int32_t kAfterChangeState = 14;
constexpr float kLateDefence = 1.0f;
constexpr float kActiveInput = 0.5f;

void Trace(const GAME_ACTOR* a, const char* step) {
  if (control_trace) control_trace(a, step);
}

// The decision code's records: the last catch, the transition pick-ups,
// the route slots, the module flags, the focus actor and the route
// module's words.
void ClearScratchRecords() {
  *Behavior_GetLastCatch() = BEHAVIOR_LAST_CATCH{};
  Behavior_ResetTransitionMarks();
  Behavior_ResetRouteSlots();
  Behavior_SetModuleFlags(0);
  Behavior_SetFocusActor(nullptr);
  Actor_ResetRouteModule();
}

void ClearModuleGlobals() {
  std::memset(module_globals, 0, sizeof module_globals);
  *Behavior_GetGroupMoment() = BEHAVIOR_GROUP_MOMENT{0, -1};
  Behavior_ResetLaunchState();
  Behavior_ResetRestartModules();
  Behavior_ResetEventReactions();
  Behavior_ResetCourtsideBehaviors();
  Behavior_ResetGather();
}

// The game start's steps. The module counters of step 7 belong to the
// decision code, not written yet, as do the game-type
// actor lists' start hooks: those entries name their step and run nothing.
constexpr BEHAVIOR_START_STEP START_STEPS[] = {
    // 1
    {"Behavior_StartModule3", &Behavior_StartModule3},
    // 2, 3
    {"Behavior_ClearStackPool", &Behavior_ClearStackPool},
    {"Behavior_AttachStacks", [] { Behavior_AttachOtherStacks(Behavior_AttachBenchStacks(Behavior_AttachStacks(0))); }},
    // 4
    {"Behavior_ResetTrackedEvents", &Behavior_ResetTrackedEvents},
    // 5, 6
    {"Behavior_RunHookByIndex", &Behavior_StartPerformers},
    {"Behavior_RunSideHookByIndex", [] { Behavior_RunSideHookByIndex(1); }},
    // 7
    {"Behavior_RestartSidelineActors", &Behavior_RestartSidelineActors},
    {"Behavior_RunStartHookAll", &Behavior_RunStartHookAll},
    {"Behavior_RunCrowdStart", &Behavior_RunCrowdStart},
    {"GameType_RunStartHooks", nullptr},
    {"module counters", nullptr},
    {"Behavior_StartModule1", &Behavior_StartModule1},
    {"module scratch records", &ClearScratchRecords},
    {"module globals", &ClearModuleGlobals},
    {"Behavior_StartModule2", &Behavior_StartModule2},
    {"Behavior_PrefetchTwoAnims", &Behavior_PrefetchTwoAnims},
};
static_assert(sizeof START_STEPS / sizeof START_STEPS[0] == BEHAVIOR_START_STEP_COUNT, "the behaviour start's steps");

void Neutral(ACTOR_CONTROLLER* c) {
  c->buttons &= ~BEHAVIOR_RELEASED_BUTTONS;
  c->stick_magnitude = 0.0f;
}

void ClearMove(ACTOR_CONTROLLER* c) {
  c->requested_move = 0;
  if (c->on_move_changed) c->on_move_changed(c, 0);
}

int32_t TakeoverAllowed() {
  return services.Camera_IsUserTakeoverAllowed ? services.Camera_IsUserTakeoverAllowed() : 1;
}

float Analog(int32_t user_slot, int32_t action) {
  return services.Presentation_GetSlotEntryFloatAt ? services.Presentation_GetSlotEntryFloatAt(user_slot, action) : 0.0f;
}

// The on-court players' restore keeps the live button bits 6..8.
void RestorePlayer(GAME_ACTOR* p) {
  ACTOR_CONTROLLER* c = p->controller;
  const uint32_t live = c->buttons & BEHAVIOR_LIVE_BUTTONS;
  Behavior_RestoreControl(p);
  c->buttons = (c->buttons & ~BEHAVIOR_LIVE_BUTTONS) | live;
  Trace(p, "restore");
  ClearMove(c);
}

void RunPlayer(GAME_ACTOR* p) {
  ACTOR_CONTROLLER* c = p->controller;
  const int32_t move_before = c->requested_move;
  if (!(p->flags & ACTOR_FLAG_SKIP)) {
    if (p->behavior_stack && p->behavior_stack->count == 0) Behavior_StartIdleDefault(p);
    Trace(p, "run");
    Behavior_RunStack(p);
  }
  if (c->assist_flags & BEHAVIOR_ASSIST_KEEP_MOVE) {
    c->requested_move = move_before;
    Trace(p, "keep move");
    if (c->on_move_changed) c->on_move_changed(c, move_before);
  }
}

bool GatherableState(int32_t game_state, const GAME_BALL* ball) {
  if (game_state != kThrowInState && game_state != kLiveState && game_state != kAfterChangeState) return false;
  return ball->state == 0 || ball->state == 2 || ball->state == 7 || ball->state == 8;
}

void HumanPlayer(GAME_ACTOR* p, bool offence, int32_t game_state, bool nearest_mark, GAME_ACTOR* const nearest[2]) {
  Trace(p, "human");
  Actor_AssistHumanStick(p);
  const BEHAVIOR_STACK* s = p->behavior_stack;
  if (!s || !(s->flags & BEHAVIOR_STACK_FLAG0) || (!offence && game_state == kThrowInState)) return;
  GAME_BALL* ball = Player_FindNearestFreeBall(p);
  if (!ball || !GatherableState(game_state, ball)) return;
  if (nearest_mark && ball == Ball_GetCurrentBall()) {
    const int32_t side = p->team ? p->team->side_index : -1;
    if (side < 0 || side > 1 || nearest[side] != p) return;
  }
  p->controller->buttons &= ~(1u << 5);
  Trace(p, "gather");
  MultiAnim_StartBallGather(p, ball, 0, 1.0f);
}

bool IsLocked(const GAME_ACTOR* a) { return a->anim_state && (a->anim_state->state_flags & ANIM_STATE_MOVE_LOCK); }

}  // namespace behavior_game_order_local

namespace BGO = behavior_game_order_local;


void Behavior_SetControlServices(const BEHAVIOR_CONTROL_SERVICES* services) {
  BGO::services = services ? *services : BEHAVIOR_CONTROL_SERVICES{};
}
const BEHAVIOR_CONTROL_SERVICES& Behavior_GetControlServices() { return BGO::services; }
int32_t Behavior_IsTeaserActive() {
  return BGO::services.Presentation_IsTeaserActive && BGO::services.Presentation_IsTeaserActive() ? 1 : 0;
}
GAME_ACTOR* Behavior_GetCameraFocusActor() {
  return BGO::services.Camera_GetFocusActor ? BGO::services.Camera_GetFocusActor() : nullptr;
}
float Behavior_GetUserActionValue(int32_t user_slot, int32_t action) { return BGO::Analog(user_slot, action); }

const BEHAVIOR_START_STEP* Behavior_GetStartSteps() { return BGO::START_STEPS; }
void Behavior_SetStartTrace(void (*trace)(const char* name)) { BGO::start_trace = trace; }
int32_t* Behavior_GetModuleGlobals() { return BGO::module_globals; }

void Behavior_StartGame() {
  for (const BEHAVIOR_START_STEP& step : BGO::START_STEPS) {
    if (BGO::start_trace) BGO::start_trace(step.name);
    if (step.run) step.run();
  }
}

// No behaviour module resolves resources, sets a pose or keeps team state yet.
void Behavior_ResolveResources() {}
void Behavior_SetInitialPose(GAME_ACTOR*) {}
void Behavior_ResetTeamState() {}

void Behavior_StartIdleDefault(GAME_ACTOR* player) {
  if (!player) return;
  const RULES_STATE* r = Rules_GetState();
  const bool offence = player->team && player->team == r->offence;
  const bool defence = player->team && player->team == r->defence;
  switch (GameType_GetCurrentStateId()) {
    case BGO::kLiveState:
      if (offence || GameMode_IsLocalVariant2()) Behavior_PushOffenceDefault(player);
      else if (defence) Actor_StartDefenceDefault(player, 0);
      break;
    case BGO::kThrowInState:
      if (defence) Actor_StartDefenceDefault(player, 0);
      else Behavior_PushOffenceDefault(player);
      break;
    default:
      if (player->controller && Behavior_IsComputerOrAssisted(player)) BGO::Neutral(player->controller);
      break;
  }
}

void Behavior_StepActor(GAME_ACTOR* actor) {
  if (!actor || (actor->flags & ACTOR_FLAG_SKIP)) return;
  if (actor->behavior_stack && actor->behavior_stack->count == 0) {
    if (actor->kind == ACTOR_KIND_PLAYER) Behavior_StartIdleDefault(actor);
    else if (actor->controller && Behavior_IsComputerOrAssisted(actor)) BGO::Neutral(actor->controller);
  }
  Behavior_RunStack(actor);
}

void Behavior_StepRestoredActor(GAME_ACTOR* actor) {
  if (!actor) return;
  if (ACTOR_CONTROLLER* c = actor->controller) {
    Behavior_RestoreControl(actor);
    BGO::ClearMove(c);
  }
  Behavior_StepActor(actor);
}

void Actor_UpdateControllers(int32_t) {
  const int32_t game_state = GameType_GetCurrentStateId();
  // The nearest players of each side to the current ball; a locked one
  // gives way to the next nearest.
  GAME_ACTOR* nearest[2] = {nullptr, nullptr};
  const bool nearest_mark =
      static_cast<int32_t>(GameType_GetRuleWord(4)) >= 3 && !GameMode_IsOverrideEnabled() && GameMode_GetPlayType() != 3;
  if (GAME_BALL* ball = nearest_mark ? Ball_GetCurrentBall() : nullptr) {
    for (int32_t side = 0; side < 2; ++side) {
      const TEAM_GAME_RECORD* team = Player_GetTeamGameRecord(side);
      GAME_ACTOR* p = Player_FindNearestOnTeam(team, nullptr, ball->position);
      if (p && BGO::IsLocked(p)) p = Player_FindNearestOnTeam(team, p, ball->position);
      nearest[side] = p;
    }
  }
  const RULES_STATE* r = Rules_GetState();
  const bool late = game_state == BGO::kLiveState && GameType_GetStateTime() > BGO::kLateDefence;
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    ACTOR_CONTROLLER* c = p->controller;
    if (!c) continue;
    const bool user = c->user_slot != -1;
    const bool active = user && (c->requested_move != 0 || BGO::Analog(c->user_slot, 0) > BGO::kActiveInput ||
                                 BGO::Analog(c->user_slot, 1) > BGO::kActiveInput);
    const bool offence = p->team && p->team == r->offence;
    const bool late_defence = !offence && late;
    if (BGO::TakeoverAllowed() && (active || late_defence || (offence && game_state == BGO::kLiveState))) {
      c->assist_flags &= ~(BEHAVIOR_ASSIST_BIT6 | BEHAVIOR_ASSIST_BIT7);
      if (active && p != Actor_GetInbounder() && game_state == BGO::kThrowInState && GameMode_GetUserRole(c->user_slot) != 0)
        c->assist_flags &= ~BEHAVIOR_ASSIST_LOCKED_SLOT;
      if (BGO::services.Camera_EndShotOnUserTakeover) BGO::services.Camera_EndShotOnUserTakeover();
    } else if (game_state != BGO::kThrowInState) {
      c->assist_flags &= ~BEHAVIOR_ASSIST_BIT7;
    }
    if (p->team && GameType_GetDrillActor(p->team)) {
      c->assist_flags |= BEHAVIOR_ASSIST_DRILL_ACTOR;
      c->buttons = 0;
      c->stick_magnitude = 0.0f;
    } else {
      c->assist_flags &= ~BEHAVIOR_ASSIST_DRILL_ACTOR;
    }
    if (!user) {
      BGO::RestorePlayer(p);
      BGO::RunPlayer(p);
    } else if (c->assist_flags == 0) {
      BGO::HumanPlayer(p, offence, game_state, nearest_mark, nearest);
    } else {
      const int32_t m = c->requested_move;
      const bool keeps = (m >= 105 && m <= 109) ||
                         ((c->assist_flags & BEHAVIOR_ASSIST_KEEP_MOVE_100_124) && (m == 100 || m == 124));
      if (!keeps) BGO::RestorePlayer(p);
      BGO::RunPlayer(p);
    }
  }
}

void Actor_UpdateAllControl(int32_t user) {
  Actor_UpdateControllers(user);
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    if (a->kind == ACTOR_KIND_PLAYER && a->team) continue;
    BGO::Trace(a, "other");
    Behavior_StepRestoredActor(a);
  }
}

void Behavior_SetControlTrace(void (*trace)(const GAME_ACTOR* actor, const char* step)) { BGO::control_trace = trace; }

void Behavior_AdvanceBenchAnimations() {
  const float dt = GameTimer_GetLastStep();
  for (GAME_ACTOR* a = Actor_GetFirstBench(); a; a = Actor_GetNextOfKind(a)) {
    const bool active = !(a->flags & ACTOR_FLAG_SKIP) || (a->flags & ACTOR_FLAG_BENCH_ANIMATES);
    if (active && a->anim_player) Anim_AdvancePlayback(a->anim_player, a, dt, nullptr, Anim_OnAnimationEnd, 0);
  }
}
// No flow flag exists for the behaviours to advance yet.
void Behavior_UpdateFlowFlags(float) {}
