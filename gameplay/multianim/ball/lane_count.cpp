#include "gameplay/multianim/ball/lane_count.h"

#include "gameplay/ball/contact/slot_requests.h"

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/physics/ball_physics.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/contact/slot_requests.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/launchers/offence_launchers.h"
#include "gameplay/behavior/restarts/restart_behaviors.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/gametype/core/gameplay_hold.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/multianim/ball/shot_start.h"
#include "gameplay/multianim/ball/state_queries.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/stoppage_word.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "league/game_mode/settings/game_settings.h"

namespace lane_count_local {
constexpr int32_t kCountRuleBit = 5;
constexpr uint32_t kAirborne = 0x380u;
constexpr float kHumanLimit = 0.0f, kComputerLimit = -0.5f, kAirborneLimit = -1.2f;
constexpr int32_t kExemptCategories[] = {0x2c, 0x2d, 0x2e, 0x11, 0x32, 0x48};
constexpr int32_t kHoldingCategory = 0x30;
constexpr int32_t kSlots = 10;
constexpr uint32_t kPauseButtons = 4u;
constexpr int32_t kGlobalEnd = 6, kGlobalForce = 7;
constexpr uint32_t kShotCounts = 0x200u, kNoTimedRelease = 0x800u;
constexpr float kReactionTime = 0.1333f;
constexpr int32_t kMove6F = 0x6f;
constexpr int32_t kMoveRecordKind = 0x29;
// A computer attacker leaves the lane once his count has less than this
// left (the short count's mark is the larger).
constexpr float kLeaveMark = 0.5f, kLeaveMarkShort = 0.75f;

GameTimer counters[MULTIANIM_LANE_SLOTS] = {};
MULTIANIM_LOOSE_BALL loose = {};

int32_t Category(const GAME_ACTOR* a) { return Anim_GetStateCategory(a); }
int32_t PlayType4Variant2() { return GameMode_GetPlayType() == 4 && GameMode_GetPlayVariant() == 2; }

// A counter left behind by a reset of the timer tree is taken up again.
GameTimer* Counter(int32_t slot) {
  GameTimer* t = MultiAnim_GetLaneCounter(slot);
  if (t && !(t->timerFlags & GAMETIMER_LIVE)) {
    GameTimer_Init(t);
    t->timerFlags &= ~GAMETIMER_COUNTS_UP;
    t->value = MultiAnim_GetLaneStart();
    GameTimer_Attach(t, nullptr);
    GameTimer_Hold(t);
  }
  return t;
}

int32_t CountActive(const TEAM_GAME_RECORD* offence, int32_t ball_state) {
  if (!GameType_TestRuleBit(0, kCountRuleBit) || GameType_GetCurrentStateId() != GAME_STATE_LIVE) return 0;
  const GAME_BALL* b = Ball_GetCurrentBall();
  if (!b) return 0;
  const float d = static_cast<float>(Actor_GetAttackDirection(offence));
  return d * b->position[2] >= 0.0f && (ball_state == 1 || ball_state == 5);
}
int32_t ExemptCategory(int32_t c) {
  for (int32_t e : kExemptCategories)
    if (c == e) return 1;
  return 0;
}
float Limit(const GAME_ACTOR* a) {
  const int32_t computer = Actor_IsComputerOrAssisted(a->controller);
  const int32_t airborne = a->anim_player && (a->anim_player->clip_word & kAirborne);
  if (airborne || (computer && MultiAnim_HasMarkedEntry(a))) return kAirborneLimit;
  return computer ? kComputerLimit : kHumanLimit;
}
}  // namespace lane_count_local
namespace LCL = lane_count_local;

GameTimer* MultiAnim_GetLaneCounter(int32_t court_slot) {
  return court_slot >= 1 && court_slot <= MULTIANIM_LANE_SLOTS ? &LCL::counters[court_slot - 1] : nullptr;
}

float MultiAnim_GetLaneStart() { return MultiAnim_GetLaneOption() ? MULTIANIM_LANE_START_SHORT : MULTIANIM_LANE_START; }

void MultiAnim_ResetLaneCounters() {
  for (GameTimer& t : LCL::counters)
    if (t.timerFlags & GAMETIMER_LIVE) GameTimer_Detach(&t);
  for (int32_t slot = 1; slot <= MULTIANIM_LANE_SLOTS; ++slot) LCL::Counter(slot);
}

void MultiAnim_UpdateLaneCount() {
  const RULES_STATE* rs = Rules_GetState();
  TEAM_GAME_RECORD* offence = rs ? rs->offence : nullptr;
  if (!offence) return;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  const int32_t ball_state = LCL::PlayType4Variant2() ? 8 : (ball ? ball->state : 0);
  const int32_t active = LCL::CountActive(offence, ball_state);
  GAME_ACTOR* holder = ball ? ball->holder : nullptr;
  const int32_t shooter_exempt =
      holder && MultiAnim_IsInShotState(holder) && LCL::Category(holder) != LCL::kHoldingCategory;
  for (GAME_ACTOR* p = offence->first_player; p; p = Actor_GetNextTeammate(p)) {
    GameTimer* t = LCL::Counter(Actor_GetCourtSlot(p));
    if (!t || !p->physics) continue;  // no court slot: no counter, not counted
    if (!active || !Rules_IsPointInLane(p->physics->position, MULTIANIM_LANE_MARGIN)) {
      t->value = MultiAnim_GetLaneStart();
      GameTimer_Hold(t);
      continue;
    }
    if ((shooter_exempt && p == holder) || LCL::ExemptCategory(LCL::Category(p))) {
      GameTimer_Hold(t);
      continue;
    }
    GameTimer_Release(t);
    if (t->value < LCL::Limit(p)) {
      MultiAnim_CallLaneViolation(p);
      return;
    }
    if (Behavior_IsComputerControlled(p) &&
        t->value < (MultiAnim_GetLaneOption() ? LCL::kLeaveMarkShort : LCL::kLeaveMark))
      Behavior_PushLeaveLane(p);
  }
}

int32_t MultiAnim_TryButtonThroughPause() {
  if (!MultiAnim_ArePlayersSettled()) return 0;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (!LCL::PlayType4Variant2() && ball && ball->state == 3) return 0;
  if (MultiAnim_IsScriptGlobalSet(LCL::kGlobalEnd) || MultiAnim_GetMatchEventSubject() != 0) {
    MultiAnim_SetScriptGlobal(LCL::kGlobalEnd, 0);
    return 1;
  }
  int32_t pressed = 0;
  if (!GameType_IsGameplayHeld())
    for (int32_t slot = 0; slot < LCL::kSlots && !pressed; ++slot)
      pressed = (MultiAnim_GetInputPressed(slot) & LCL::kPauseButtons) != 0;
  const int32_t forced = MultiAnim_IsScriptGlobalSet(LCL::kGlobalForce);
  if (!MultiAnim_MayEndStoppage() && !forced) return 0;
  if (!pressed && !forced) return 1;
  Behavior_SetStoppageWord(1);
  MultiAnim_SetPresentationPhase(4);
  MultiAnim_ResetRefereeFocus();
  MultiAnim_RunRefereeEvent4Reaction();
  MultiAnim_StartPlayTransition();
  MultiAnim_SetScriptGlobal(LCL::kGlobalForce, 0);
  return 1;
}

void MultiAnim_ReleaseTimedShot(GAME_ACTOR* actor, MULTIANIM_SHOT_RECORD* shot) {
  GAME_BALL* b = shot ? shot->ball : nullptr;
  if (!actor || !b || b->state != 3 || (b->flags & LCL::kNoTimedRelease)) return;
  const float t = MultiAnim_GetShotReleaseTiming(shot, -1.0f);
  int32_t c = MultiAnim_GetTimingClass(actor, t);
  MultiAnim_SignalShotTiming(actor, c);
  c = c < 0 ? 0 : (c > 5 ? 5 : c);  // the record keeps six accuracies
  MultiAnim_ReleaseShotThroughRules(c, actor, b, Actor_GetAttackDirection(actor->team), shot->accuracy[c],
                                    shot->shot_word, 8 + (shot->extra ? 1 : 0));
}

MULTIANIM_LOOSE_BALL* MultiAnim_GetLooseBall() { return &LCL::loose; }

void MultiAnim_DeflectBall(GAME_ACTOR* actor, GAME_BALL* ball, const float velocity[4]) {
  if (!actor || !ball || !velocity) return;
  ball->last_holder = actor;
  MultiAnim_NoteBallTouch(actor, ball);
  const RULES_STATE* rs = Rules_GetState();
  if (rs && actor->team && actor->team == rs->defence) {
    // The ball's shooter entry is the pass code's (kind, ball, actor); a
    // deflection is no pass, kind 0.
    if (GAME_ACTOR* mate = Player_FindNearestOnTeam(actor->team, actor, ball->position))
      MultiAnim_SetPassShooter(0, ball, mate);
  }
  if (GameType_GetCurrentStateId() == 18) ball->flags &= ~LCL::kShotCounts;
  BALL_KINEMATIC_STATE* k = Ball_GetKinematicState(ball);
  if (k) {
    Ball_Integrate(k, k, 0.0f, 0, 1);
    for (int32_t i = 0; i < 3; ++i) k->velocity[i] = velocity[i];
    k->velocity[3] = 0.0f;
    for (int32_t i = 0; i < 3; ++i) k->velocity_m[i] = velocity[i] * 0.01f;
    k->velocity_m[3] = 1.0f;
    for (int32_t i = 0; i < 3; ++i) k->momentum[i] = k->mass * k->velocity_m[i];
  }
  MultiAnim_PopUpBall(ball);
  for (int32_t i = 0; i < 3; ++i) ball->velocity[i] = k ? k->velocity[i] : velocity[i];
  if (ball->state != 4) {
    if (ball->state == 3) MultiAnim_EndShot(ball);
    ball->state = 7;
  }
  ball->kind = 1;  // the loose ball's updates run
  if (ActorAiRecord* ai = Actor_GetAiRecord(actor)) {
    ai->reaction_mode = 8;
    ai->reaction_time = GameTimer_GetRootSeconds() + LCL::kReactionTime;
  }
  MultiAnim_ResetPostSides();
  LCL::loose = MULTIANIM_LOOSE_BALL{};
  LCL::loose.deflector = actor;
  MultiAnim_NoteDeflector(actor);
  MultiAnim_StartLooseBall(actor, ball, 0.5f);
}

int32_t MultiAnim_StartMove6F(GAME_ACTOR* actor) {
  if (!Ball_GetSlotRequest(actor) || !actor->controller || !actor->anim_state) return 0;
  int32_t choice[28] = {};
  if (!MultiAnim_ChooseMoveTarget(actor, LCL::kMove6F, 1, choice)) return 0;
  // The slot's request record is the move record: the state's enter takes it.
  Ball_SetSlotRequest(actor, choice, static_cast<int32_t>(sizeof choice), LCL::kMoveRecordKind);
  ACTOR_CONTROLLER* c = actor->controller;
  if (c->on_move_changed) c->on_move_changed(c, LCL::kMove6F);
  c->requested_move = LCL::kMove6F;
  // The multi-actor switch leaves a locked state alone.
  if (const ANIM_STATE_DESC* d = MultiAnim_GetMoveRecordState()) MultiAnim_SwitchAnimState(actor, d, nullptr);
  return 1;
}
