#include "gameplay/behavior/restarts/live_play_hooks.h"

#include <algorithm>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/actors/offence/transition.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/plays/play_state.h"
#include "gameplay/ball/plays/set_play_runner.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/options/holder_decisions.h"
#include "gameplay/behavior/offence/offball_rows.h"
#include "gameplay/behavior/restarts/restart_record.h"
#include "gameplay/behavior/restarts/restart_steps.h"
#include "gameplay/behavior/restarts/restart_support.h"
#include "gameplay/behavior/offence/screen_rows.h"
#include "gameplay/behavior/offence/set_play_rows.h"
#include "gameplay/behavior/courtside/sideline_rows.h"
#include "gameplay/behavior/restarts/staging_rows.h"
#include "gameplay/behavior/restarts/throw_in_rows.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/courteval/offence/situation_flags.h"
#include "gameplay/courteval/possession/restart_seams.h"
#include "gameplay/courteval/defence/trap_machine.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/services/restart_seams.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/stoppage/dead_ball_flow.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/court/rules_basket.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/events/restart_seams.h"
#include "gameplay/teamai/events/contest_hooks.h"
#include "gameplay/teamai/core/team_ai_frame.h"
#include "gameplay/teamai/core/team_routines.h"
#include "league/game_mode/settings/game_settings.h"

namespace live_play_hooks_local {

namespace RS = restart_support;

constexpr int32_t kLive = 10;
constexpr int32_t kInbound = 8;
constexpr int32_t kScripted = 0x11;
constexpr int32_t kFreePlay = 6;
constexpr int32_t kRefereeTossCategory = 0x3d;
constexpr uint32_t kOffencePlayFlag2 = 1u << 2;
// The stand walk's code (its word 4; the sideline walk keeps the player
// in word 8).
constexpr int32_t kStandCodeWord = 4;
constexpr int32_t kStandCode22 = 22;
constexpr uint32_t kDefenceControlBits = 64u;
constexpr uint32_t kDefenceControlBitsType6 = 576u;
constexpr int32_t kPlayType3 = 3;
constexpr int32_t kPlayType6 = 6;
constexpr uint32_t kSteerClearedButtons = (1u << 3) | (1u << 5) | (1u << 9);
constexpr uint32_t kSprint = 1u << 0;
constexpr float kEaseBase = 0.4f;
constexpr float kEaseRange = 0.3f;
constexpr float kEaseSlope = 0.0027340332f;
constexpr int32_t kRoleThrowerIn = 19;
constexpr int32_t kRoleCount = 27;
constexpr uint32_t kHandOverControlFlag = 0x2000u;
constexpr int32_t kCatchCategory = 0x11;
constexpr int32_t kPostCategory = 36;
constexpr float kRunMarkClock = 4.0f;
constexpr float kRunMarkTime = 4.0f;
constexpr float kRunMarkSlowRange = 152.4f;
constexpr float kRunMarkSlow = 0.3f;
constexpr int32_t kCrowdedMasks = 4;
constexpr float kRunMarkBasketRange = 137.16f;
constexpr int32_t kAlleyOopPassFlag = 1 << 1;
constexpr float kBasketZ = 1274.445f;

LIVE_PLAY_SEAMS seams{};
float phase_end_time = 0.0f;
float possession_time[2] = {};
float possession_total[2] = {};
GAME_ACTOR* roles[kRoleCount] = {};
void (*enter_trace)(const char*) = nullptr;

void Trace(const char* step) {
  if (enter_trace) enter_trace(step);
}

// The gate of a phase change: the game started without rule bit 3 of rule
// word 2 holds every phase; phase 6 needs live play.
bool PhaseGateOpen(int32_t phase) {
  // A half-court drill under the override keeps its phase.
  if (GameMode_IsOverrideEnabled() && CourtEval_IsDrillFlagSet(DRILL_FLAG_HALF_COURT)) return false;
  if (GameType_IsStarted() && !GameType_TestRuleBit(2, 3)) return false;
  if (phase == kFreePlay && RS::State() != kLive) return false;
  return true;
}

bool IsDefender(const GAME_ACTOR* a) {
  const TEAM_GAME_RECORD* d = Rules_GetState()->defence;
  return a && d && a->team == d;
}

}  // namespace live_play_hooks_local

namespace LPH = live_play_hooks_local;

void TeamAI_SetPossessionPhase(TeamCoachRecord* record, int32_t phase, int32_t old_phase) {
  if (!record || !LPH::PhaseGateOpen(phase)) return;
  if (old_phase == 2) {
    LPH::phase_end_time = LPH::RS::Now();
    TEAM_GAME_RECORD* team = nullptr;
    for (int32_t side = 0; side < 2; ++side)
      if (Player_GetTeamCoachRecord(side) == record) team = Player_GetTeamGameRecord(side);
    MultiAnim_EndPossessionPhase(team);
  }
  record->phase = phase;
  record->play_done = 0;
  if (phase == 3) record->weighted_pick = nullptr;
  if (phase != 2) record->follow_up = 0;
}

void TeamAI_SetPossessionPhaseNow(TeamCoachRecord* record, int32_t phase) {
  if (!record) return;
  TeamAI_SetPossessionPhase(record, phase, record->phase);
  record->phase_time = LPH::RS::Now();
}

float TeamAI_GetPhaseEndTime() { return LPH::phase_end_time; }

void TeamAI_ResetDefenceAfterInbound() {
  TEAM_GAME_RECORD* defence = Rules_GetState()->defence;
  if (!defence) return;
  const bool type6 = GameMode_GetPlayType() == LPH::kPlayType6 && GameType_TestRuleBit(2, 5);
  for (GAME_ACTOR* p = defence->first_player; p; p = Actor_GetNextTeammate(p)) {
    if (p->flags & (ACTOR_FLAG_SKIP | ACTOR_FLAG_SPECTATOR)) continue;
    BEHAVIOR_ENTRY* top = Behavior_GetTop(p);
    const bool standing22 = top && top->row == &Behavior_SidelineWalk &&
                            Behavior_GetWord(top->params, LPH::kStandCodeWord) == LPH::kStandCode22;
    if (standing22) continue;
    Actor_ResetDefenderState(p);
    top = Behavior_GetTop(p);
    if (LPH::RS::State() == LPH::kInbound && !(top && (top->row->flags & BEHAVIOR_ROW_DEFENCE)))
      LPH::RS::MarkAssist(p, type6 ? LPH::kDefenceControlBitsType6 : LPH::kDefenceControlBits);
  }
}

int32_t TeamAI_UpdateTrapCall() {
  // No pressure entry is kept for either side yet, so no call changes and
  // no play ends; a trap armed by a call is disarmed. A trap the computer
  // armed is the trap machine's: disarming it every frame would keep it from
  // ever reaching its retarget, so it runs out its own timer.
  const int32_t type = GameMode_GetPlayType();
  if (type == 4 || type == 5) return 0;
  TEAM_GAME_RECORD* defence = Rules_GetState()->defence;
  CourtEval_ClearPressureRecord(defence);
  if (CourtEval_GetTrapRecord()->state == TRAP_STATE_CALLED) CourtEval_DisarmTrap();
  return 0;
}

namespace live_play_hooks_local {
// Play that goes live from a throw-in in the offence's own backcourt with
// no play called starts the backcourt advance; its step moves the side
// into the early offence and its break.
void StartBackcourtAdvance(const RULES_STATE* rules) {
  TEAM_GAME_RECORD* o = rules->offence;
  if (!o || !o->control || o->control->phase != 0 || GameType_GetPreviousStateId() != GAME_STATE_DEAD_BALL) return;
  if (static_cast<float>(Actor_GetAttackDirection(o)) * rules->inbound_spot[2] >= 0.0f) return;
  Actor_SetPossessionPhase(o->control, 1);
}
}  // namespace live_play_hooks_local

void Behavior_EnterLivePlay() {
  RULES_STATE* rules = Rules_GetState();
  BEHAVIOR_RESTART_RECORD* r = Behavior_GetRestartRecord();
  if (rules->offence && rules->offence->control) rules->offence->control->flags &= ~LPH::kOffencePlayFlag2;
  if (r->restart_running && rules->defence) {
    for (GAME_ACTOR* p = rules->defence->first_player; p; p = Actor_GetNextTeammate(p)) {
      if (p == rules->inbounder || p == rules->contest_actor) continue;
      if (Behavior_IsTopRow(p, &BEHAVIOR_WALK_TO_LINE_SPOT)) Actor_ResetDefenderState(p);
    }
  }
  LPH::Trace("defenders off the line spots");
  TeamAI_StepDefenceFrame(rules->defence);
  LPH::Trace("defence frame");
  if (!r->restart_repair) {
    bool tossing = false;
    for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p))
      if (Anim_GetStateCategory(p) == LPH::kRefereeTossCategory) tossing = true;
    if (tossing || (LPH::RS::State() != LPH::kScripted && r->hold)) {
      LPH::Trace("short restart");
    } else {
      TeamCoachRecord* defence_phase = rules->defence ? rules->defence->control : nullptr;
      if (defence_phase) {
        TeamAI_SetPossessionPhase(defence_phase, 0, defence_phase->phase);
        defence_phase->phase_time = LPH::RS::Now();
      }
      LPH::Trace("defence phase 0");
      // The new offence leaves its scheme; the defence picks one.
      CourtEval_ClearControlState(rules->offence, 0);
      CourtEval_PickControlState(rules->defence);
      LPH::Trace("control state");
      CourtEval_StartPossession(rules->offence, 0);
      LPH::Trace("possession start");
      LPH::StartBackcourtAdvance(rules);
      CourtEval_StartOffence(rules->offence);
      TeamAI_OnJumpBallStart();
      LPH::Trace("jump-ball start");
    }
  }
  if (r->restart_repair) {
    Behavior_FixUpRestart();
    LPH::Trace("restart repair");
  }
}

int32_t Behavior_StepLivePlay() {
  if (GameType_TestRuleBit(2, 10)) {
    CourtEval_ResumeDefenders();
    return 0;
  }
  RULES_STATE* rules = Rules_GetState();
  const float dt = LPH::RS::Step();
  for (int32_t side = 0; side < 2; ++side) {
    TEAM_GAME_RECORD* team = Player_GetTeamGameRecord(side);
    if (team && team == rules->offence)
      LPH::possession_time[side] += dt;
    else
      LPH::possession_time[side] = 0.0f;
    LPH::possession_total[side] += dt;
  }
  TeamAI_UpdateTrapCall();
  TeamAI_RunOffencePlayState();
  CourtEval_ResetDefenceForPossession();
  return 0;
}

float Behavior_GetPossessionTime(int32_t side) { return side == 0 || side == 1 ? LPH::possession_time[side] : 0.0f; }
float Behavior_GetPossessionTotal(int32_t side) { return side == 0 || side == 1 ? LPH::possession_total[side] : 0.0f; }

float Behavior_GetEasedSpeed(float distance, uint32_t flags) {
  if (distance >= BEHAVIOR_STEER_EASE_RANGE || (flags & 1u)) return 1.0f;
  const float v = LPH::kEaseBase +
                  LPH::kEaseRange * (1.0f - (BEHAVIOR_STEER_EASE_RANGE - distance) * LPH::kEaseSlope);
  return std::clamp(v, 0.0f, 1.0f);
}

int32_t Behavior_SteerEased(GAME_ACTOR* actor, const float point[4], uint32_t flags) {
  if (!actor || !point) return 0;
  const float d = LPH::RS::Distance(actor, point);
  if (d <= BEHAVIOR_STEER_ARRIVE) {
    LPH::RS::SetStick(actor, 0.0f);
    return 1;
  }
  ACTOR_CONTROLLER* c = actor->controller;
  if (!c) return 0;
  int32_t heading = 0;
  float magnitude = 0.0f;
  Rules_ComputeSteerControl(&heading, &magnitude, actor, point, Behavior_GetEasedSpeed(d, flags), 1,
                           RULES_STEER_ALL_PLAYERS);
  c->stick_angle = heading & 0xFFFF;
  c->stick_magnitude = magnitude;
  LPH::RS::SetButtons(actor, LPH::kSteerClearedButtons, 0);
  const bool holder = LPH::RS::CurrentHolder() == actor;
  if (holder && (c->buttons & LPH::kSprint) && LPH::RS::AngleGap(LPH::RS::Facing(actor), c->stick_angle) >= BEHAVIOR_STEER_SPRINT_TURN)
    c->buttons &= ~LPH::kSprint;
  else
    LPH::RS::SetButtons(actor, LPH::kSprint, d >= BEHAVIOR_STEER_SPRINT_RANGE);
  return 0;
}

void Behavior_SteerToOwnEnd(GAME_ACTOR* actor) {
  if (!actor) return;
  const float d = static_cast<float>(LPH::RS::Direction(actor->team));
  const float end[4] = {0.0f, 0.0f, -d * LPH::kBasketZ, 1.0f};
  int32_t heading = 0;
  float magnitude = 0.0f;
  Rules_ComputeSteerControl(&heading, &magnitude, actor, end, 1.0f, 1, RULES_STEER_ALL_PLAYERS);
  LPH::RS::SetButtons(actor, LPH::kSteerClearedButtons, 0);
  LPH::RS::SetStickAngle(actor, heading & 0xFFFF);
  LPH::RS::SetStick(actor, magnitude);
}

float Behavior_GetCallerPassQuality(GAME_ACTOR* holder, GAME_ACTOR* caller, uint32_t mode) {
  if (!holder || !caller) return 0.0f;
  MOVE_DECISION record{};
  CourtEval_BuildSituationFlags(&record, holder, caller, mode);
  const MOVE_OPTION* o = MoveDecision_GetCurrentOption(&record);
  return o ? o->lane_value : 0.0f;
}

int32_t Behavior_EvaluateCalledPass(GAME_ACTOR* holder, GAME_ACTOR* caller, int32_t) {
  return Behavior_GetCallerPassQuality(holder, caller, BEHAVIOR_CALLED_PASS_MODE) >= BEHAVIOR_CALLED_PASS_QUALITY ? 1 : 0;
}

int32_t Behavior_RespondToBallCall(GAME_ACTOR* caller) {
  if (!caller) return 0;
  if (LPH::RS::State() == LPH::kInbound && Rules_GetState()->inbound_phase != 3) {
    LPH::RS::RequestMove(caller, 0);
    return 0;
  }
  GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* holder = ball ? (ball->state == 5 ? ball->receiver : ball->holder) : nullptr;
  const int32_t kind = caller->controller && caller->controller->requested_move == 101 ? 7 : 1;
  int32_t passed = 0;
  if (holder && holder != caller && Behavior_IsComputerControlled(holder) && holder->team == caller->team &&
      Behavior_EvaluateCalledPass(holder, caller, kind)) {
    // The holder's pass request (the alley-oop move for kind 7) with the
    // caller's court slot; no other pass form exists to fall back on.
    Behavior_RequestPass(holder, caller, kind == 7 ? LPH::kAlleyOopPassFlag : 0);
    passed = holder->controller ? 1 : 0;
  }
  if (Behavior_IsComputerOrAssisted(caller)) return passed;
  LPH::RS::SetAnimFlags(caller, 0x20000000u, 1);
  if (caller->anim_state) caller->anim_state->state_stamp = LPH::RS::Now() + 1.5f;
  return passed;
}

void Behavior_SetDeadBallRole(int32_t role, GAME_ACTOR* actor) {
  if (role >= 0 && role < LPH::kRoleCount) LPH::roles[role] = actor;
}
GAME_ACTOR* Behavior_GetDeadBallRole(int32_t role) {
  return role >= 0 && role < LPH::kRoleCount ? LPH::roles[role] : nullptr;
}

void Behavior_FixUpRestart() {
  GAME_BALL* ball = Ball_GetCurrentBall();
  const int32_t state = ball ? ball->state : 0;
  GAME_ACTOR* role26 = LPH::roles[26];
  if ((state != 1 && state != 5) && role26) CourtEval_SetUpThrowerIn(role26);
  GAME_ACTOR* holder = LPH::RS::CurrentHolder();
  GAME_ACTOR* thrower = LPH::roles[LPH::kRoleThrowerIn];
  if (holder && holder != LPH::roles[25] && holder != thrower) {
    const bool player = holder->kind == ACTOR_KIND_PLAYER;
    if (!Behavior_StackHolds(holder, &BEHAVIOR_HAND_BALL_OVER)) {
      if (player) LPH::RS::MarkAssist(holder, LPH::kHandOverControlFlag);
      Behavior_PushHandBallOver(holder, LPH::roles[25] ? LPH::roles[25] : thrower);
    } else if (player && holder->controller && !(holder->controller->assist_flags & LPH::kHandOverControlFlag)) {
      LPH::RS::MarkAssist(holder, LPH::kHandOverControlFlag);
    }
  }
}

void Behavior_BuildReactionFlags(GAME_ACTOR* player, int32_t flag, BEHAVIOR_REACTION_FLAGS* out) {
  if (!out) return;
  *out = BEHAVIOR_REACTION_FLAGS{};
  if (!player) return;
  RULES_STATE* rules = Rules_GetState();
  const int32_t m = Rules_GetScoreMargin(player->team);
  uint32_t a = 0;
  if (player->team && player->team == rules->defence) a |= 0x1u;
  if (player->team && player->team == rules->offence) a |= 0x2u;
  if (flag == 0) a |= 0x4u;
  a |= 0x10u;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (ball && !(GameMode_GetPlayType() == 4 && GameMode_IsLocalVariant2()) && !(ball->flags & 1u)) a |= 0x40u;
  if (!Behavior_GetRestartRecord()->throw_in_pending) a |= 0x80u;
  if (LPH::RS::Random() < 0.6f) a |= 0x100u;
  if (rules->period < 4) a |= 0x200u;
  if (m < -5 || m > 5) a |= 0x400u;
  if (!TeamAI_GetHoldWord(0) && !TeamAI_GetHoldWord(1)) a |= 0x800u;
  a |= 0x1000u | 0x2000u;
  if (m < 0) a |= 0x4000u;
  if (m > 0) a |= 0x8000u;
  a |= 0x10000u;  // no game type keeps the counts, so the first reads 0
  uint32_t b = 0x198u;
  int32_t reach = 1;
  if (rules->period >= 4 && m < 0 && -m > 2.0f + 4.0f * (Rules_GetGameClock() - 1.0f) / 59.0f) reach = 0;
  float chance = 0.0f;
  const int32_t type = GameMode_GetPlayType();
  const float v = 0.0f;  // the player's reaction value: no record keeps it yet
  if (player->kind == ACTOR_KIND_PLAYER) {
    if (rules->period >= 4 && type != 4 && type != 5) {
      if (player->team && m > -15) chance = std::clamp(0.2f + 0.04f * v, 0.2f, 0.8f);
    } else {
      chance = std::clamp(0.1f + 0.01f * v, 0.1f, 0.25f);
    }
  }
  if (LPH::RS::Random() < chance) {
    if (m > 0 && reach) b &= ~0x8u;
    if (m < 0) b &= ~0x10u;
  }
  out->a = a;
  out->b = b;
}

void Rules_OnThrowInReady() {
  BEHAVIOR_RESTART_RECORD* r = Behavior_GetRestartRecord();
  r->throw_in_pending = 0;
  GameType_SetState(14);
}

void Rules_OnThrowInReadyWithTransition() {
  Rules_OnThrowInReady();
  Player_StartPlayTransition();
}

namespace live_play_hooks_local {
// The speed and button marks both runs to a mark share.
float RunToMarkSpeed(GAME_ACTOR* actor, void* step) {
  const int32_t index = std::clamp(Behavior_GetWord(step, 4), 0, 4);
  RS::SetButtons(actor, 1u << 2, index == 0 && Behavior_GetWord(step, 7));
  if (Anim_GetStateCategory(actor) == kCatchCategory) Behavior_SetWord(step, 6, 1);
  return BEHAVIOR_RUN_SPEEDS[index];
}
// Word 7: the heading to the mark within 1092 of the heading to the
// physics record's target point.
void MarkFacing(GAME_ACTOR* actor, void* step) {
  float target[4];
  const bool kept = seams.get_physics_target && seams.get_physics_target(actor, target);
  const float* mark = static_cast<const float*>(step);
  const bool facing =
      kept && RS::AngleGap(RS::HeadingTo(actor, mark), RS::HeadingTo(actor, target)) <= BEHAVIOR_RUN_MARK_FACING;
  Behavior_SetWord(step, 7, facing ? 1 : 0);
}
float SlowNearMark(GAME_ACTOR* actor, void* step, float speed) {
  if (Behavior_GetWord(step, 6) && RS::Distance(actor, static_cast<float*>(step)) < kRunMarkSlowRange)
    return std::min(speed, kRunMarkSlow);
  return speed;
}
}  // namespace live_play_hooks_local

int32_t Behavior_StepRunToMark(GAME_ACTOR* actor, void* step) {
  if (!actor || !step) return 0;
  float* mark = static_cast<float*>(step);
  float speed = LPH::RunToMarkSpeed(actor, step);
  if (Behavior_GetWord(step, 5)) {
    if (Actor_GetClockTimeLeft() < LPH::kRunMarkClock) return BEHAVIOR_POP_AND_RUN;
    LPH::RS::SetButtons(actor, 1u << 1, 1);
    const float now = LPH::RS::Now();
    if (Anim_GetStateCategory(actor) != LPH::kPostCategory && Behavior_GetWordFloat(step, 9) <= 0.0f)
      Behavior_SetWordFloat(step, 9, now);
    const float t = Behavior_GetWordFloat(step, 9);
    if (t > 0.0f && now - t > LPH::kRunMarkTime) return BEHAVIOR_POP_AND_RUN;
    // No actor record keeps the second clock value that may end it too.
    if (Rules_GetDistanceToBasket(actor) < LPH::kRunMarkBasketRange) return BEHAVIOR_POP_AND_RUN;
  }
  speed = LPH::SlowNearMark(actor, step, speed);
  LPH::MarkFacing(actor, step);
  if (!Rules_SteerActorTo(actor, mark, speed, 0.0f)) return BEHAVIOR_STAY;
  if (!Behavior_GetWord(step, 5)) return BEHAVIOR_POP_AND_RUN;
  // At the mark the face-basket run turns on the attacked basket.
  float basket[4];
  LPH::RS::Point(basket, 0.0f, static_cast<float>(LPH::RS::Direction(actor->team)) * LPH::kBasketZ);
  LPH::RS::SetStickAngle(actor, LPH::RS::HeadingTo(actor, basket) & 0xFFFF);
  LPH::RS::SetStick(actor, 1.0f);
  return BEHAVIOR_STAY;
}

int32_t Behavior_StepRunToMarkCrowded(GAME_ACTOR* actor, void* step) {
  if (!actor || !step) return 0;
  float* mark = static_cast<float*>(step);
  const float speed = LPH::SlowNearMark(actor, step, LPH::RunToMarkSpeed(actor, step));
  LPH::MarkFacing(actor, step);
  if (CourtEval_CountMarkingMasks(actor) >= LPH::kCrowdedMasks && LPH::RS::CurrentHolder() == actor &&
      LPH::RS::Distance(actor, mark) > LPH::kRunMarkSlowRange) {
    // The post check that may take over is the post-up family's, not written yet.
    if (actor->behavior_stack && !(actor->behavior_stack->flags & BEHAVIOR_STACK_PINNED)) Behavior_PopOne(actor);
    return BEHAVIOR_RUN_AGAIN;
  }
  if (Rules_SteerActorTo(actor, mark, speed, 0.0f)) return BEHAVIOR_POP_AND_RUN;
  return BEHAVIOR_STAY;
}

int32_t TeamAI_StepFreePlay(TEAM_GAME_RECORD* team) {
  if (!team || !team->control) return 0;
  SetPlayState* play = Ball_GetSetPlayState();
  if (play->data && !play->finished) {
    Ball_RunSetPlay(play, LPH::RS::Step());
    return 0;
  }
  // A computer player's drive or roll to the basket holds the free play back.
  for (GAME_ACTOR* p = team->first_player; p; p = Actor_GetNextTeammate(p)) {
    if (p->controller && p->controller->user_slot >= 0) continue;
    if (Behavior_IsTopRow(p, &BEHAVIOR_HANDLER_SET_PLAY) || Behavior_IsTopRow(p, &BEHAVIOR_ROLL_TO_BASKET)) return 1;
  }
  if (LPH::RS::State() != LPH::kLive || Behavior_GetRestartRecord()->hold) return 0;
  TeamCoachRecord* rec = team->control;
  TeamAI_SetPossessionPhase(rec, 6, rec->phase);
  rec->play_done = 0;
  rec->phase_time = LPH::RS::Now();
  rec->play_done = 1;
  return 0;
}

void TeamAI_ClearTeamArrays() {
  for (int32_t side = 0; side < 2; ++side) {
    TeamCoachRecord* r = Player_GetTeamCoachRecord(side);
    if (!r) continue;
    r->words6_7[0] = 0;
    r->period_counters19_20[1] = 0;
    r->period_counter23 = 0;
    for (int32_t& w : r->timeout_counters) w = 0;
  }
}

namespace live_play_hooks_local {
bool ThrowInTime() { return RS::State() == 14 || Behavior_GetRestartRecord()->throw_in_pending; }
void LeaveInboundState(GAME_ACTOR* actor) {
  if (PLAYER_ACTOR* p = Actor_AsPlayer(actor)) p->event_timers[0] = p->event_timers[1] = 0.0f;
  Anim_SwitchToRequestedMove(actor);
}
}  // namespace live_play_hooks_local

void Anim_InboundStateUpdate(GAME_ACTOR* actor) {
  if (!actor || !actor->controller) return;
  if (LPH::ThrowInTime() && actor->controller->stick_magnitude < 0.4f) return;
  LPH::LeaveInboundState(actor);
}

void Anim_InboundStateFinish(GAME_ACTOR* actor) {
  if (!actor) return;
  if (LPH::ThrowInTime() && actor == Rules_GetState()->inbounder) {
    if (actor->anim_state) actor->anim_state->state_flags |= 1u;
    return;
  }
  LPH::LeaveInboundState(actor);
}

void Behavior_SetLivePlaySeams(const LIVE_PLAY_SEAMS* seams) { LPH::seams = seams ? *seams : LIVE_PLAY_SEAMS{}; }
const LIVE_PLAY_SEAMS& Behavior_GetLivePlaySeams() { return LPH::seams; }

int32_t Behavior_PreviewSlotScript(GAME_ACTOR* actor, int32_t value, float out[4], int32_t* heading) {
  if (!actor || !out) return 0;
  if (actor->kind == ACTOR_KIND_PLAYER && LPH::seams.preview_slot_script &&
      LPH::seams.preview_slot_script(actor, value, out, heading))
    return 1;
  LPH::RS::Position(actor, out);
  return 0;
}

int32_t Behavior_StartStoppageIfIdle() {
  if (!LPH::seams.is_stoppage_idle || !LPH::seams.is_stoppage_idle() || !LPH::seams.start_stoppage) return 0;
  LPH::seams.start_stoppage(0, 0);
  return 1;
}

void Behavior_SetEnterLivePlayTrace(void (*trace)(const char* step)) { LPH::enter_trace = trace; }

void Behavior_ResetLivePlayHooks() {
  LPH::phase_end_time = 0.0f;
  for (int32_t side = 0; side < 2; ++side) LPH::possession_time[side] = LPH::possession_total[side] = 0.0f;
  for (GAME_ACTOR*& r : LPH::roles) r = nullptr;
  TeamAI_ResetTeamRoutines();
}
