#include "gameplay/rules/state/off_ball_control.h"
#include "gameplay/rules/stats/situation_trackers.h"

#include <cmath>
#include <cstring>

#include "engine/math/random.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/rules/practice/practice_services.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/ball/handling/hold_states.h"
#include "gameplay/behavior/options/behavior_decisions.h"
#include "gameplay/drills/challenge_hooks.h"
#include "gameplay/drills/closeout_challenges.h"
#include "gameplay/drills/challenge_session.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/drills/drill_guard_rows.h"
#include "gameplay/behavior/options/holder_decisions.h"
#include "gameplay/courteval/offence/situation_flags.h"
#include "gameplay/gametype/drills/drill_roles.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/tendencies/matchup_stats.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/stats/box_recorders.h"
#include "gameplay/rules/court/rules_chase.h"
#include "gameplay/rules/practice/lesson_drills.h"
#include "gameplay/rules/stats/player_channels.h"
#include "gameplay/rules/state/rules_ball.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/stats/stat_hooks.h"
#include "gameplay/teamai/core/control_handover.h"
#include "league/game_mode/settings/game_settings.h"

namespace off_ball_control_local {
RULES_PASS_RECORD pass = {};
RULES_PASS_LAUNCH_SERVICES services = {};
RULES_OFF_BALL_CONTROL control = {0, nullptr, nullptr, -1};
constexpr int32_t kLiveState = 10;
constexpr int32_t kRestartState = 8;
constexpr int32_t kRestartPhase = 3;
constexpr int32_t kShotSweepCategory = 0x1e;
constexpr int32_t kOffBallState = 18;
constexpr uint32_t kTakenControl = 0x1000u;
constexpr float kBasketZ = 1274.445f;

float Distance(const GAME_ACTOR* a, const GAME_ACTOR* b) {
  const float dx = a->physics->position[0] - b->physics->position[0];
  const float dz = a->physics->position[2] - b->physics->position[2];
  return std::sqrt(dx * dx + dz * dz);
}
// Squared planar distance to the basket the team attacks.
float BasketDistanceSq(const GAME_ACTOR* a, const TEAM_GAME_RECORD* team) {
  const float z = static_cast<float>(Actor_GetAttackDirection(team)) * kBasketZ;
  const float dx = a->physics->position[0];
  const float dz = a->physics->position[2] - z;
  return dx * dx + dz * dz;
}
int32_t Busy(const GAME_ACTOR* a) { return a->anim_state && !Anim_IsStateNotBusy(a->anim_state) ? 1 : 0; }
int32_t UserSlot(const GAME_ACTOR* a) { return a && a->controller ? a->controller->user_slot : -1; }
const BEHAVIOR_DESC* TopRow(const GAME_ACTOR* a) {
  const BEHAVIOR_STACK* s = a ? a->behavior_stack : nullptr;
  return s && s->count > 0 ? s->entries[s->count - 1].row : nullptr;
}
void ClearStick(GAME_ACTOR* a) {
  if (a && a->controller) a->controller->stick_magnitude = 0.0f;
}
float PlanarDistance(const GAME_ACTOR* a, const float p[4]) {
  const float dx = p[0] - a->physics->position[0], dz = p[2] - a->physics->position[2];
  return std::sqrt(dx * dx + dz * dz);
}
float AttackDirection() { return static_cast<float>(Actor_GetAttackDirection(Rules_GetState()->offence)); }
void Face(GAME_ACTOR* a, int32_t x, int32_t y, int32_t z) {
  if (const auto f = Rules_GetPracticeServices().Behavior_StopAndFace) f(a, x, y, z);
}
// The row results as the behaviour stack reads them: done pops the row.
// The stack pops whatever is on top, so a row that pushed a behaviour and
// is done leaves its own entry from under the push, and the push runs.
using DrillRowFn = int32_t (*)(GAME_ACTOR*, void*);
int32_t RunRow(DrillRowFn fn, GAME_ACTOR* a, void* p) {
  BEHAVIOR_STACK* s = a ? a->behavior_stack : nullptr;
  const int32_t level = s ? s->count : 0;
  const BEHAVIOR_DESC* self = s && level > 0 ? s->entries[level - 1].row : nullptr;
  const int32_t r = fn(a, p);
  if (r == RULES_DRILL_ROW_CONTINUE) return BEHAVIOR_STAY;
  if (!s || s->count <= level || s->entries[level - 1].row != self) return BEHAVIOR_POP;
  std::memmove(&s->entries[level - 1], &s->entries[level],
               static_cast<size_t>(s->count - level) * sizeof(BEHAVIOR_ENTRY));
  --s->count;
  return BEHAVIOR_RUN_AGAIN;
}
int32_t MoveToSpotRow(GAME_ACTOR* a, void* p) { return RunRow(&Rules_UpdateDrillMoveToSpot, a, p); }
int32_t ReturnToSpotRow(GAME_ACTOR* a, void* p) { return RunRow(&Rules_UpdateDrillReturnToSpot, a, p); }
int32_t ReceiveBallRow(GAME_ACTOR* a, void* p) { return RunRow(&Rules_UpdateDrillReceiveBall, a, p); }
int32_t LineUpRow(GAME_ACTOR* a, void* p) { return RunRow(&Rules_UpdateDrillLineUp, a, p); }
int32_t ReboundRow(GAME_ACTOR* a, void* p) { return RunRow(&Rules_UpdateDrillRebound, a, p); }
int32_t AroundTheWorldRow(GAME_ACTOR* a, void* p) { return RunRow(&Rules_UpdateAroundTheWorldDefender, a, p); }
int32_t CheckBallWaitRow(GAME_ACTOR* a, void* p) { return RunRow(&Rules_UpdateDrillCheckBallWait, a, p); }
int32_t AttackRow(GAME_ACTOR* a, void* p) { return RunRow(&Rules_UpdateDrillAttack, a, p); }
int32_t RandomStartRow(GAME_ACTOR* a, void* p) { return RunRow(&Rules_UpdateDrillRandomStart, a, p); }
int32_t CourseStationRow(GAME_ACTOR* a, void* p) { return RunRow(&Rules_UpdateDrillCourseStation, a, p); }
int32_t SignOutRow(GAME_ACTOR* a, void* p) { return RunRow(&Rules_UpdateSignOutDefender, a, p); }
float Draw() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }
// The planar point of the basket the player's team attacks.
void AttackedBasket(const GAME_ACTOR* a, float out[4]) {
  out[0] = out[1] = 0.0f;
  out[2] = static_cast<float>(Actor_GetAttackDirection(a->team)) * kBasketZ;
  out[3] = 1.0f;
}
bool IsHolder(const GAME_ACTOR* a) {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  return ball && ball->holder == a;
}
// The closeout kinds' pass-out: a random open spot (uniform over the spots
// whose counters are below 3, counted from the last), the pass to the
// opponent of that court slot unless a pass is on top. 0 with every spot
// full (the stick released).
int32_t PassToOpenSpot(GAME_ACTOR* player, const ChallengeRecord& drill) {
  int32_t open = 0;
  for (int32_t i = 0; i < RULES_DRILL_SPOTS; ++i)
    open += drill[CHALLENGE_WORD_COUNTERS + i] < RULES_DRILL_SPOT_FULL ? 1 : 0;
  if (open == 0) {
    ClearStick(player);
    return 0;
  }
  int32_t pick = static_cast<int32_t>(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()) %
                                      static_cast<uint32_t>(open));
  int32_t spot = -1;
  for (int32_t i = RULES_DRILL_SPOTS - 1; i >= 0; --i)
    if (drill[CHALLENGE_WORD_COUNTERS + i] < RULES_DRILL_SPOT_FULL && pick-- == 0) {
      spot = i;
      break;
    }
  GAME_ACTOR* target = nullptr;
  if (player->team && player->team->opponent)
    for (GAME_ACTOR* o = player->team->opponent->first_player; o; o = Actor_GetNextTeammate(o))
      if (Actor_GetCourtSlot(o) == spot + 1) target = o;
  if (target && !Behavior_IsTopRow(player, &Behavior_PassBall)) Behavior_PushPass(player, target);
  return 1;
}
// The running drill's record when it is of this kind; else the player's
// stick lets go and there is none.
const ChallengeRecord* DrillOfKind(GAME_ACTOR* player, int32_t kind) {
  const ChallengeRecord* drill = GameType_GetDrillRecord();
  if (drill && (*drill)[CHALLENGE_WORD_KIND] == kind) return drill;
  ClearStick(player);
  return nullptr;
}

// A drill defender off the ball: to a rebound spot while the ball is up,
// else the drill's response to the ball.
int32_t DefendOffTheBall(GAME_ACTOR* player) {
  const int32_t state = Rules_GetBallState();
  if (state == 3 || state == 4) {
    if (const auto f = Rules_GetPracticeServices().Behavior_PushReboundPosition) f(player);
  } else {
    Rules_DrillBallResponse(player, 0, 1);
  }
  return RULES_DRILL_ROW_CONTINUE;
}

}  // namespace off_ball_control_local

namespace OBL = off_ball_control_local;

RULES_PASS_RECORD* Rules_GetPassRecord() { return &OBL::pass; }
void Rules_SetPassLaunchServices(const RULES_PASS_LAUNCH_SERVICES* services) {
  OBL::services = services ? *services : RULES_PASS_LAUNCH_SERVICES{};
}
const RULES_PASS_LAUNCH_SERVICES& Rules_GetPassLaunchServices() { return OBL::services; }

int32_t Rules_OnPassLaunched(GAME_ACTOR* passer, GAME_ACTOR* receiver, int32_t kind, float value) {
  if (!passer || !receiver) return 0;
  // A running drill hears of the pass (its passer and receiver).
  Rules_NotifyDrillPass(passer, receiver);
  if (passer->kind != ACTOR_KIND_PLAYER || receiver->kind != ACTOR_KIND_PLAYER || !passer->physics ||
      !receiver->physics)
    return 1;
  const RULES_STATE* rules = Rules_GetState();
  const float d = static_cast<float>(Actor_GetAttackDirection(rules->offence));
  const int32_t state = GameType_GetCurrentStateId();
  uint32_t bits = 0;
  if (passer->team == receiver->team && d * receiver->physics->position[2] > 0.0f &&
      (state == OBL::kLiveState || (state == OBL::kRestartState && rules->inbound_phase == OBL::kRestartPhase))) {
    if (value == RULES_PASS_VALUE_NOT_GIVEN) value = CourtEval_ScorePassTarget(nullptr, passer, receiver, 0);
    const int32_t nearer = OBL::BasketDistanceSq(receiver, passer->team) < OBL::BasketDistanceSq(passer, passer->team);
    const int32_t ready = OBL::services.Anim_IsCatchReady && OBL::services.Anim_IsCatchReady(receiver);
    if ((value >= 0.5f && nearer && OBL::Distance(passer, receiver) > RULES_FORWARD_PASS_MIN_GAP) ||
        (ready && value > -0.5f)) {
      bits |= RULES_PASS_FORWARD;
      OBL::pass.forward_passer = passer;
    }
  }
  if (kind == 4) bits |= RULES_PASS_KIND4;
  const uint32_t f = passer->anim_state ? passer->anim_state->flag_word1 : 0u;
  OBL::pass.passer = passer;
  OBL::pass.passer_flag = (!(f & 0x40u) || (f & 0x20u)) ? 1 : 0;
  OBL::pass.catcher = receiver;
  Rules_StatOnPass(passer, receiver);
  // A team-mate's pass makes the passer the matchup hooks' last assister.
  if (passer->team == receiver->team) MultiAnim_SetMatchupAssister(passer);
  Rules_GetPlayTally()->catcher = receiver;
  Rules_DispatchPassSituation(passer, receiver, bits);
  if (Anim_GetStateCategory(passer) == OBL::kShotSweepCategory && state == OBL::kLiveState && passer->team &&
      passer->team->opponent) {
    const float own = OBL::BasketDistanceSq(passer, passer->team);
    GAME_ACTOR* best = nullptr;
    float best_d = 0.0f;
    for (GAME_ACTOR* o = passer->team->opponent->first_player; o; o = Actor_GetNextTeammate(o)) {
      if (!o->physics || OBL::BasketDistanceSq(o, passer->team) >= own) continue;
      const float dist = OBL::Distance(o, passer);
      if (!best || dist < best_d) best = o, best_d = dist;
    }
    if (best && best_d <= RULES_PASS_CHANNEL_REACH) Rules_AwardChannelToActorUser(best, RULES_PASS_CHANNEL, 0, 1.0f);
  }
  return 1;
}

const RULES_OFF_BALL_CONTROL* Rules_GetOffBallControl() { return &OBL::control; }
int32_t Rules_IsControlHandedOver() { return OBL::control.active; }
GAME_ACTOR* Rules_GetControlTakeoverActor() { return OBL::control.active ? OBL::control.teammate : nullptr; }
void Rules_ResetOffBallControl() { OBL::control = RULES_OFF_BALL_CONTROL{0, nullptr, nullptr, -1}; }

int32_t Rules_CanHandOverControl(const GAME_ACTOR* holder, const GAME_ACTOR* teammate) {
  if (!holder || !teammate || !teammate->controller) return 0;
  return OBL::UserSlot(holder) != -1 && !OBL::Busy(holder) && OBL::UserSlot(teammate) == -1 &&
                 GameType_GetCurrentStateId() == OBL::kLiveState
             ? 1
             : 0;
}

int32_t Rules_BeginOffBallControl(GAME_ACTOR* holder, GAME_ACTOR* teammate) {
  if (OBL::control.active || !Rules_CanHandOverControl(holder, teammate)) return 0;
  OBL::control = RULES_OFF_BALL_CONTROL{1, holder, teammate, OBL::UserSlot(holder)};
  TeamAI_HandOverControl(teammate, holder);
  teammate->controller->assist_flags |= OBL::kTakenControl;
  Behavior_Push(holder, &Behavior_HoldingBall);
  if (holder->behavior_stack) holder->behavior_stack->flags |= BEHAVIOR_STACK_PINNED;
  return 1;
}

int32_t Rules_EndOffBallControl() {
  if (!OBL::control.active) return 0;
  GAME_ACTOR* holder = OBL::control.holder;
  GAME_ACTOR* mate = OBL::control.teammate;
  if (holder && holder->behavior_stack) {
    holder->behavior_stack->flags &= ~BEHAVIOR_STACK_PINNED;
    if (OBL::TopRow(holder) == &Behavior_HoldingBall) Behavior_PopToLevel(holder, holder->behavior_stack->count - 1);
  }
  if (mate) {
    Behavior_ClearStack(mate);
    if (mate->controller) mate->controller->assist_flags &= ~OBL::kTakenControl;
  }
  if (holder && mate && OBL::UserSlot(holder) == -1 && OBL::UserSlot(mate) != -1) TeamAI_HandOverControl(holder, mate);
  Rules_ResetOffBallControl();
  return 1;
}

void Rules_UpdateOffBallControl() {
  if (!OBL::control.active) return;
  const GAME_ACTOR* holder = OBL::control.holder;
  const GAME_ACTOR* mate = OBL::control.teammate;
  const int32_t state = GameType_GetCurrentStateId();
  const int32_t holds = mate && OBL::UserSlot(mate) == OBL::control.user_slot && !OBL::Busy(mate) &&
                        (state == OBL::kLiveState || state == OBL::kOffBallState) && holder &&
                        holder->team == Rules_GetState()->offence && Rules_ActorHasBall(holder);
  if (!holds) Rules_EndOffBallControl();
}

const BEHAVIOR_DESC Rules_DrillMoveToSpot = {OBL::MoveToSpotRow, nullptr, 0, &Rules_DrillMoveToSpot};
const BEHAVIOR_DESC Rules_DrillReturnToSpot = {OBL::ReturnToSpotRow, nullptr, 0, &Rules_DrillReturnToSpot};
const BEHAVIOR_DESC Rules_DrillReceiveBall = {OBL::ReceiveBallRow, nullptr, 0, &Rules_DrillReceiveBall};
const BEHAVIOR_DESC Rules_DrillLineUp = {OBL::LineUpRow, nullptr, 0, &Rules_DrillLineUp};
const BEHAVIOR_DESC Rules_DrillRebound = {OBL::ReboundRow, nullptr, 0, &Rules_DrillRebound};
const BEHAVIOR_DESC Rules_AroundTheWorldDefender = {OBL::AroundTheWorldRow, nullptr, 0, &Rules_AroundTheWorldDefender};
const BEHAVIOR_DESC Rules_DrillCheckBallWait = {OBL::CheckBallWaitRow, nullptr, 0, &Rules_DrillCheckBallWait};
const BEHAVIOR_DESC Rules_DrillAttack = {OBL::AttackRow, nullptr, 0, &Rules_DrillAttack};
const BEHAVIOR_DESC Rules_DrillRandomStart = {OBL::RandomStartRow, nullptr, 0, &Rules_DrillRandomStart};
const BEHAVIOR_DESC Rules_DrillCourseStation = {OBL::CourseStationRow, nullptr, 0, &Rules_DrillCourseStation};
const BEHAVIOR_DESC Rules_SignOutDefender = {OBL::SignOutRow, nullptr, 0, &Rules_SignOutDefender};

int32_t Rules_DrillBallResponse(GAME_ACTOR* player, int32_t chase_dead_ball, int32_t face_flag) {
  if (!player || GameMode_IsLocalVariant2()) return 0;
  const int32_t state = Rules_GetBallState();
  if (state == 0 || state == 2 || state == 7 || (chase_dead_ball && state == RULES_BALL_OUT_OF_PLAY)) {
    Rules_TryChaseLooseBall(player, Ball_GetCurrentBall(), 2);
    return 1;
  }
  if (state == 3 || state == 4) {
    OBL::Face(player, 0, 1, face_flag);
    return 1;
  }
  return 0;
}

int32_t Rules_UpdateDrillMoveToSpot(GAME_ACTOR* player, void* record) {
  if (!player || !player->physics || !record) return RULES_DRILL_ROW_DONE;
  if (Rules_DrillBallResponse(player, 0, 1)) return RULES_DRILL_ROW_DONE;
  const auto* r = static_cast<const RULES_DRILL_SPOT_PARAMS*>(record);
  if (GameTimer_GetRootSeconds() > r->deadline) {
    OBL::ClearStick(player);
    return RULES_DRILL_ROW_CONTINUE;
  }
  if (OBL::PlanarDistance(player, r->point) <= RULES_DRILL_ARRIVE) {
    OBL::ClearStick(player);
    return RULES_DRILL_ROW_ARRIVED;
  }
  Rules_SteerActorTo(player, r->point, 0.5f, RULES_DRILL_ARRIVE, 1);
  // A user's holder turned far from where he is steered is not held to it.
  ACTOR_CONTROLLER* c = player->controller;
  if (c && c->user_slot != -1 && Rules_ActorHasBall(player)) {
    const int32_t gap = static_cast<int16_t>(static_cast<uint16_t>(Anim_GetActorFacing(player) - c->stick_angle));
    if ((gap < 0 ? -gap : gap) > RULES_DRILL_TURN_LIMIT) c->mode &= ~1;
  }
  return RULES_DRILL_ROW_CONTINUE;
}

int32_t Rules_UpdateDrillReturnToSpot(GAME_ACTOR* player, void* record) {
  if (!player || !player->physics || !record) return RULES_DRILL_ROW_DONE;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (ball && ball->holder == player) {
    const auto* r = static_cast<const RULES_DRILL_SPOT_PARAMS*>(record);
    float point[4] = {r->point[0], r->point[1], r->point[2] + RULES_DRILL_RETURN_SHIFT * OBL::AttackDirection(), 1.0f};
    if (OBL::PlanarDistance(player, point) <= RULES_DRILL_RETURN_ARRIVE) {
      if (const auto f = Rules_GetPracticeServices().Behavior_PushArrival) f(player);
    } else {
      Rules_SteerActorTo(player, point, 0.5f, RULES_DRILL_RETURN_ARRIVE, 1);
    }
    return RULES_DRILL_ROW_DONE;
  }
  const int32_t state = Rules_GetBallState();
  if (state == 1 || state == 5 || state == 6) return RULES_DRILL_ROW_CONTINUE;
  if (state == 3 || state == 4) return RULES_DRILL_ROW_DONE;
  if (!GameMode_IsLocalVariant2()) Rules_TryChaseLooseBall(player, Ball_GetCurrentBall(), 2);
  return RULES_DRILL_ROW_CONTINUE;
}

int32_t Rules_UpdateDrillReceiveBall(GAME_ACTOR* player, void* record) {
  if (!player || !record) return RULES_DRILL_ROW_DONE;
  const auto* r = static_cast<const RULES_DRILL_RECEIVE_PARAMS*>(record);
  if (player != static_cast<GAME_ACTOR*>(r->receiver)) {
    Rules_DrillBallResponse(player, 1, 1);
    return RULES_DRILL_ROW_DONE;
  }
  if (r->pass_result == 0 || r->pass_result == 4) {
    if (const auto f = Rules_GetPracticeServices().Behavior_PushCatchFollowUp) f(player);
  } else if (ACTOR_CONTROLLER* c = player->controller) {
    const int32_t action = r->pass_result == 3 ? RULES_DRILL_ACTION_CAUGHT : RULES_DRILL_ACTION_MISSED;
    c->requested_move = action;
    if (c->on_move_changed) c->on_move_changed(c, action);
  }
  return RULES_DRILL_ROW_DONE;
}

int32_t Rules_UpdateDrillLineUp(GAME_ACTOR* player, void* record) {
  (void)record;
  if (!player || !player->physics) return RULES_DRILL_ROW_DONE;
  if (Rules_DrillBallResponse(player, 0, 1)) return RULES_DRILL_ROW_CONTINUE;
  OBL::ClearStick(player);
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (ball && ball->holder == player) {
    if (ACTOR_CONTROLLER* c = player->controller) {
      c->requested_move = RULES_DRILL_ACTION_LINED_UP;
      if (c->on_move_changed) c->on_move_changed(c, RULES_DRILL_ACTION_LINED_UP);
    }
    return RULES_DRILL_ROW_DONE;
  }
  const float point[4] = {0.0f, 0.0f, RULES_DRILL_LINE_Z * OBL::AttackDirection(), 1.0f};
  Rules_SteerActorTo(player, point, 0.5f, RULES_STEER_DEFAULT_TOLERANCE, 1);
  return RULES_DRILL_ROW_CONTINUE;
}

int32_t Rules_UpdateDrillRebound(GAME_ACTOR* player, void* record) {
  (void)record;
  if (!player) return RULES_DRILL_ROW_DONE;
  const int32_t state = Rules_GetBallState();
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (GameMode_IsLocalVariant2()) {
    // The two-ball variant has no shared ball to answer.
  } else if (state == 0 || state == 2 || state == 7) {
    Rules_TryChaseLooseBall(player, Ball_GetCurrentBall(), 2);
  } else if (state == 1 && ball && ball->holder) {
    if (ball->holder == player)
      Ball_HoldBallFor(player, 0.0f);
    else if (ball->holder->team == player->team)
      OBL::Face(player, 1, 1, 1);
  } else if (state == 3 || state == 4) {
    OBL::Face(player, 0, 1, 1);
  }
  OBL::ClearStick(player);
  return RULES_DRILL_ROW_CONTINUE;
}

int32_t Rules_UpdateAroundTheWorldDefender(GAME_ACTOR* player, void*) {
  if (!player) return RULES_DRILL_ROW_CONTINUE;
  const ChallengeRecord* drill = OBL::DrillOfKind(player, RULES_DRILL_KIND_AROUND_THE_WORLD);
  if (!drill) return RULES_DRILL_ROW_CONTINUE;
  if (!GameType_GetCloseoutReceiver() && Rules_ActorHasBall(player)) {
    OBL::PassToOpenSpot(player, *drill);
    return RULES_DRILL_ROW_DONE;
  }
  return OBL::DefendOffTheBall(player);
}

int32_t Rules_UpdateSignOutDefender(GAME_ACTOR* player, void*) {
  if (!player) return RULES_DRILL_ROW_CONTINUE;
  const ChallengeRecord* drill = OBL::DrillOfKind(player, RULES_DRILL_KIND_SIGN_OUT);
  if (!drill) return RULES_DRILL_ROW_CONTINUE;
  const bool holds = Rules_ActorHasBall(player);
  const int32_t phase = GameType_GetSignOutPhase();
  if (phase == RULES_SIGN_OUT_MAKE_UP_PHASE) {
    if (holds) Ball_HoldBallFor(player, RULES_SIGN_OUT_MAKE_UP_HOLD);
    return RULES_DRILL_ROW_CONTINUE;
  }
  // Not while the drill holds its input between attempts.
  if (phase == 0 && holds && !GameType_IsChallengeInputBlocked()) {
    // The closeout goes beneath the pass: he passes out, then closes out.
    if (!Behavior_FindEntry(player, &BEHAVIOR_DRILL_GUARD_CONTEST)) {
      Behavior_PushDrillGuard(player);
      if (ACTOR_CONTROLLER* c = player->controller; c && (c->user_slot == -1 || OBL::Busy(player)))
        c->buttons &= ~RULES_SIGN_OUT_MOVE_BITS;
    }
    OBL::PassToOpenSpot(player, *drill);
    return RULES_DRILL_ROW_DONE;
  }
  return OBL::DefendOffTheBall(player);
}

int32_t Rules_UpdateDrillCheckBallWait(GAME_ACTOR* player, void*) {
  if (!player || !player->physics) return RULES_DRILL_ROW_DONE;
  if (!GameMode_IsLocalVariant2()) {
    const int32_t state = Rules_GetBallState();
    if (state == 0 || state == 2 || state == 7) {
      Rules_TryChaseLooseBall(player, Ball_GetCurrentBall(), 2);
      return RULES_DRILL_ROW_DONE;
    }
  }
  if (!OBL::IsHolder(player)) return RULES_DRILL_ROW_CONTINUE;
  float basket[4];
  OBL::AttackedBasket(player, basket);
  const int32_t category = Anim_GetStateCategory(player);
  const bool close = OBL::PlanarDistance(player, basket) <= RULES_DRILL_CHECK_SHOT_RANGE && category != 0x24 &&
                     category != 0x25;
  const bool flagged = player->anim_state && (player->anim_state->flag_word1 & 0x40u);
  // A running drill's defender (its drill actor) who is not within a
  // quarter turn of the holder's way to the basket leaves the shot open.
  const GAME_ACTOR* guard = player->team ? GameType_GetDrillActor(player->team->opponent) : nullptr;
  const bool open = GameType_IsDrillRunning() && guard &&
                    !Rules_IsWithinBasketLineAngle(guard, player, RULES_DRILL_CHECK_GUARD_ANGLE);
  if (close || flagged || open) {
    Behavior_StartShot(player, 0, 0);
    return RULES_DRILL_ROW_DONE;
  }
  const RULES_PRACTICE_SERVICES& s = Rules_GetPracticeServices();
  if (s.Behavior_PushPostPosition) s.Behavior_PushPostPosition(player, 0);
  if (s.Behavior_PushDrillWait) s.Behavior_PushDrillWait(player);
  return RULES_DRILL_ROW_CONTINUE;
}

int32_t Rules_UpdateDrillAttack(GAME_ACTOR* player, void* record) {
  if (!player || !player->physics || !record) return RULES_DRILL_ROW_DONE;
  const auto* r = static_cast<const RULES_DRILL_SPOT_PARAMS*>(record);
  if (GameTimer_GetRootSeconds() > r->deadline) OBL::ClearStick(player);
  if (OBL::IsHolder(player)) {
    const int32_t category = Anim_GetStateCategory(player);
    if (category != 10 && category != 11) {
      Behavior_StartShot(player, 0, 0);
    } else if (OBL::Draw() < RULES_DRILL_ISOLATION_CHANCE) {
      if (const auto f = Rules_GetPracticeServices().Behavior_PushIsolationSetup) f(player, 0);
    } else {
      Behavior_StartShot(player, 2, 0);
      float basket[4];
      OBL::AttackedBasket(player, basket);
      const float* p = player->physics->position;
      const float mid[4] = {(p[0] + basket[0]) * 0.5f, 0.0f, (p[2] + basket[2]) * 0.5f, 1.0f};
      Rules_SteerActorTo(player, mid, 1.0f, RULES_STEER_DEFAULT_TOLERANCE, 1);
    }
    return RULES_DRILL_ROW_DONE;
  }
  const int32_t state = Rules_GetBallState();
  if (state == 1 || state == 5 || state == 6) return RULES_DRILL_ROW_CONTINUE;
  Rules_DrillBallResponse(player, 0, 1);
  return RULES_DRILL_ROW_CONTINUE;
}

int32_t Rules_UpdateDrillRandomStart(GAME_ACTOR* player, void* record) {
  if (!player || !player->physics || !record) return RULES_DRILL_ROW_DONE;
  OBL::ClearStick(player);
  if (OBL::Busy(player)) return RULES_DRILL_ROW_CONTINUE;
  const auto* r = static_cast<const RULES_DRILL_START_PARAMS*>(record);
  if (GameTimer_GetRootSeconds() < r->start_time) return RULES_DRILL_ROW_CONTINUE;
  float basket[4];
  OBL::AttackedBasket(player, basket);
  const RULES_PRACTICE_SERVICES& s = Rules_GetPracticeServices();
  const bool near = OBL::PlanarDistance(player, basket) <= RULES_DRILL_START_NEAR;
  if (near || (static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()) & 1u)) {
    if (s.Behavior_PushDrillStartMove) s.Behavior_PushDrillStartMove(player);
  } else if (s.Behavior_PushWaitAtSpot) {
    s.Behavior_PushWaitAtSpot(player);
  }
  return RULES_DRILL_ROW_DONE;
}

int32_t Rules_UpdateDrillCourseStation(GAME_ACTOR* player, void* record) {
  if (!player || !player->physics || !record) return RULES_DRILL_ROW_DONE;
  const auto* r = static_cast<const RULES_DRILL_STATION_PARAMS*>(record);
  const RULES_PRACTICE_SERVICES& s = Rules_GetPracticeServices();
  if (s.GameType_IsStationFinished && s.GameType_IsStationFinished(r->station)) return RULES_DRILL_ROW_DONE;
  GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* attacker = r->attacker;
  const int32_t state = Rules_GetBallState();
  const bool free = state == 0 || state == 2 || state == 7;
  bool engaged = false;
  if (r->mode == 0) {
    engaged = free || (attacker && attacker->physics && ball && OBL::PlanarDistance(attacker, ball->position) <= RULES_DRILL_STATION_REACH);
  } else {
    engaged = ball && ball->holder;
  }
  if (!engaged) {
    if (!GameMode_IsLocalVariant2()) Rules_TryChaseLooseBall(player, ball, 2);
    return RULES_DRILL_ROW_CONTINUE;
  }
  ACTOR_CONTROLLER* c = player->controller;
  const bool at_station = std::fabs(player->physics->position[2] - r->point[2]) <= RULES_DRILL_STATION_BAND;
  if (at_station && attacker && Rules_ActorHasBall(attacker)) {
    if (c) {
      c->stick_magnitude = 1.0f;
      c->stick_angle = r->side >= 0 ? 0 : 0x8000;
    }
    return RULES_DRILL_ROW_CONTINUE;
  }
  // His own side: toward the basket his team defends.
  const float own = -static_cast<float>(Actor_GetAttackDirection(player->team));
  const float point[4] = {r->point[0], r->point[1], r->point[2] + RULES_DRILL_STATION_BAND * own, 1.0f};
  Rules_SteerActorTo(player, point, 1.0f, RULES_STEER_DEFAULT_TOLERANCE, 1);
  return RULES_DRILL_ROW_CONTINUE;
}
