#include "gameplay/contests/dunk_contest_flow.h"

#include <cfloat>
#include <cmath>
#include <algorithm>
#include <cstdlib>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/actions/ball_actor_anim.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/restarts/actor_placements.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/contests/dunk_contest_scenes.h"
#include "gameplay/contests/dunk_prompts.h"
#include "gameplay/contests/three_point_flow.h"
#include "gameplay/courteval/contests/dunk_contest_update.h"
#include "gameplay/gametype/street/dunk_contest_step.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/rules/court/rules_chase.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/court/rules_court.h"
#include "league/game_mode/settings/game_settings.h"

namespace dunk_contest_flow_local {

CONTEST_FLOW_SERVICES services{};
DunkContestFlow flow{};
void (*trace)(int32_t state) = nullptr;

void Trace(int32_t state) {
  if (trace) trace(state);
}

constexpr uint32_t kHoldControl = 0x40000u;
constexpr uint32_t kDunkControl = 0x80000u;
constexpr uint32_t kSkipButton = 0x4u;
constexpr uint32_t kThreePointFlag = 0x400u, kCountsFlag = 0x200u;
constexpr uint32_t kAllButTop = 0x7FFFFFFFu;
constexpr int32_t kUsers = 10;
constexpr int32_t kLeaveRequest = 1;
constexpr float kLineX = -914.4f;
constexpr float kLineZ = 304.8f;
constexpr float kLineStep = 152.4f;

ContestEntry* Entries() { return CourtEval_GetContestRecord()->entrants[DUNK_ENTRANT_TABLE]; }

int32_t ContestantCount() {
  const int32_t n = services.GameMode_GetContestantCount ? services.GameMode_GetContestantCount() : 0;
  return n < 0 ? 0 : (n > DUNK_CONTESTANTS ? DUNK_CONTESTANTS : n);
}

void ReleaseCapture() {
  if (services.Replay_ReleaseCapture) services.Replay_ReleaseCapture(0);
}
void HideOverlays() {
  if (services.Overlay_HideAll) services.Overlay_HideAll();
}
void PlayChooseSound() {
  if (services.Audio_PlaySound) services.Audio_PlaySound(DUNK_CHOOSE_SOUND);
}
void RaiseStateEvent() {
  if (services.ScriptBind_RaiseGameEvent) services.ScriptBind_RaiseGameEvent(DUNK_STATE_EVENT);
}
// The state event, then one step without time.
void Settle() {
  RaiseStateEvent();
  CourtEval_UpdateDunkContest(0.0f);
}

void HoldControl(GAME_ACTOR* a, uint32_t flag) {
  if (!a || !a->controller) return;
  a->controller->assist_flags |= flag;
  a->controller->buttons = 0;
  a->controller->stick_magnitude = 0.0f;
}

GAME_BALL* HeldBall(const GAME_ACTOR* a) {
  for (GAME_BALL* b = Ball_GetFirstBall(); a && b; b = b->next)
    if (b->holder == a) return b;
  return nullptr;
}

void DropBall(GAME_ACTOR* a) {
  if (GAME_BALL* b = HeldBall(a)) Ball_ReleaseFromHolder(b, 8);
}

GAME_BALL* NearestFreeBall(const GAME_ACTOR* a) {
  GAME_BALL* best = nullptr;
  float best_d = FLT_MAX;
  for (GAME_BALL* b = Ball_GetFirstBall(); a && a->physics && b; b = b->next) {
    if (b->holder) continue;
    const float dx = b->position[0] - a->physics->position[0];
    const float dz = b->position[2] - a->physics->position[2];
    const float d = dx * dx + dz * dz;
    if (d < best_d) {
      best_d = d;
      best = b;
    }
  }
  return best;
}

struct IDLE_PARAMS {
  float fidget_time;
};

float FidgetTime() {
  return GameTimer_GetRootSeconds() + 1.0f +
         5.0f * Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()));
}

void PushIdle(GAME_ACTOR* a) {
  if (IDLE_PARAMS* p = Behavior_GetParams<IDLE_PARAMS>(Behavior_Push(a, &GameType_DunkIdle))) p->fidget_time = FidgetTime();
}

// Callback 1: the turn starts.
void StartTurn(GAME_ACTOR* a) {
  Behavior_ClearStack(a);
  PushIdle(a);
  a->move_mask = kAllButTop;
  CourtEval_ResetContestBalls();
  if (GAME_BALL* b = HeldBall(a)) Ball_SetCurrentBall(b);
}

// Callback 2: after the nearest free ball.
void Fetch(GAME_ACTOR* a) {
  Behavior_ClearStack(a);
  Behavior_Push(a, &GameType_DunkFetchBall);
  Rules_TryChaseLooseBall(a, NearestFreeBall(a), 2);
  Ball_RestoreActorDefaultAnim(a);
  if (a->controller) a->controller->assist_flags &= ~kHoldControl;
}

struct CELEBRATE_PARAMS {
  float due;
  int32_t started;
};
struct SEAT_PARAMS {
  float spot[4];
  float speed;
};
struct RETURN_PARAMS {
  GAME_ACTOR* partner;
  float pushed;
};

constexpr float kSeatStep = 91.44f;  // the walk ends this far past the waiting spot along z
constexpr float kSeatSpeed = 0.5f;
constexpr float kSeatTolerance = 60.96f;
constexpr float kReturnSpeed = 0.7f;
constexpr float kReturnTolerance = 121.92f;
constexpr float kReturnWait = 2.0f;
constexpr float kFaceTurnRate = 0.8f;
constexpr float kNearCentre = 1219.2f;
constexpr float kFacingCentre = 1371.6f;
constexpr int32_t kFacingCone = 10923;  // 60 degrees
constexpr float kLineHeight = 213.36f;
constexpr float kLineTarget[3] = {0.0f, 288.95673f, 1274.445f};

// Callback 5: the dunk is over.
void AfterDunk(GAME_ACTOR* a) {
  Behavior_ClearStack(a);
  PushIdle(a);
  if (CELEBRATE_PARAMS* p = Behavior_GetParams<CELEBRATE_PARAMS>(Behavior_Push(a, &GameType_DunkCelebrate)))
    p->due = GameTimer_GetRootSeconds();
  Ball_RestoreActorDefaultAnim(a);
  Behavior_Push(a, &GameType_DunkFaceCentre);
  DropBall(a);
  HoldControl(a, kHoldControl);
}

// Callback 3: the line prompts of the approach.
void AwaitLine(GAME_ACTOR* a) {
  Behavior_ClearStack(a);
  Behavior_Push(a, &GameType_DunkAwaitLine);
  HoldControl(a, kHoldControl);
}

// Callback 4: a dunk actor walks back to his waiting spot.
void SendToSeat(GAME_ACTOR* a) {
  Ball_RestoreActorDefaultAnim(a);
  DropBall(a);
  HoldControl(a, kHoldControl);
  float spot[4];
  CourtEval_GetContestantWaitSpot(a, spot, nullptr);
  if (SEAT_PARAMS* p = Behavior_GetParams<SEAT_PARAMS>(Behavior_Push(a, &GameType_DunkWalkToSeat))) {
    for (int32_t i = 0; i < 4; ++i) p->spot[i] = spot[i];
    p->spot[2] += kSeatStep;
    p->speed = kSeatSpeed;
  }
}

// State 9: the line prompts run from the take-off point toward the basket;
// without a take-off point from the animation, the dunker's own place.
void StartLinePrompts() {
  GAME_ACTOR* dunker = flow.contestant;
  if (!dunker) return;
  if (services.Anim_PrepareDunkApproach) services.Anim_PrepareDunkApproach(dunker);
  float takeoff[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  if (!services.Anim_GetDunkTakeoffPoint ||
      !services.Anim_GetDunkTakeoffPoint(flow.dunk_actors, flow.dunk, flow.variant, takeoff)) {
    if (dunker->physics)
      for (int32_t i = 0; i < 3; ++i) takeoff[i] = dunker->physics->position[i];
  }
  const float origin[4] = {takeoff[0], kLineHeight, takeoff[2], 1.0f};
  const float direction[4] = {kLineTarget[0] - takeoff[0], kLineTarget[1] - takeoff[1], kLineTarget[2] - takeoff[2],
                              0.0f};
  GameType_SetupDunkPromptLine(0, dunker, origin, direction, 0);
  AwaitLine(dunker);
}

void StartDunk() {
  if (services.Anim_StartDunk)
    services.Anim_StartDunk(flow.contestant, flow.dunk, flow.variant, flow.dunk_actors[1], 1);
}
void StartRunUpDunk() {
  if (services.Anim_StartRunUpDunk) services.Anim_StartRunUpDunk(flow.contestant);
}
bool HasRunUpEvent() {
  return services.Anim_DunkHasRunUpEvent && services.Anim_DunkHasRunUpEvent(flow.dunk, flow.variant);
}

bool IsHuman(const GAME_ACTOR* a) { return a && a->controller && a->controller->user_slot >= 0; }

void BeginTurn() {
  GAME_ACTOR* a = flow.contestant;
  // A new turn chooses its own dunk, and its clip prompts afresh.
  GameType_ClearContestInputPrompt();
  flow.dunk = nullptr;
  flow.variant = 0;
  for (GAME_ACTOR*& d : flow.dunk_actors) d = nullptr;
  flow.ball_cursor = Ball_GetFirstBall();
  a->move_mask = kAllButTop;
  StartTurn(a);
  GameType_GiveDunkerControl();
}

// A round that starts without a contestant leaves the contest.
void StartRound() {
  GameType_PlaceDunkContestants();
  const int32_t found = GameType_SelectNextDunker();
  ReleaseCapture();
  if (!found) GameType_EnterDunkState(DUNK_STATE_LEAVE);
}

// The state's action; false when the state asks for nothing more (no event,
// no step).
bool RunAction(int32_t state) {
  switch (state) {
    case DUNK_STATE_CONTEST_START: {
      HideOverlays();
      for (int32_t i = ContestantCount(); i < DUNK_CONTESTANTS; ++i) Entries()[i].done = 1;
      ReleaseCapture();
      GameType_EnterDunkState(DUNK_STATE_ROUND_START);
      return true;
    }
    case DUNK_STATE_ROUND_START:
      StartRound();
      return true;
    case DUNK_STATE_NEXT_CONTESTANT:
      if (!flow.contestant) {
        GameType_EnterDunkState(DUNK_STATE_LEAVE);
        return false;
      }
      BeginTurn();
      return true;
    case DUNK_STATE_FETCH_BALL:
      if (flow.contestant) {
        Fetch(flow.contestant);
        if (flow.contestant->controller) flow.contestant->controller->assist_flags &= ~kDunkControl;
      }
      ReleaseCapture();
      return true;
    case DUNK_STATE_READY:
      if (services.Camera_ResetToGameplay) services.Camera_ResetToGameplay();
      if (IsHuman(flow.contestant)) {
        return services.Overlay_ShowReadyElement && services.Overlay_ShowReadyElement(DUNK_READY_ELEMENT);
      }
      GameType_AdvanceDunkState();
      return false;
    case DUNK_STATE_CHOOSE:
      PlayChooseSound();
      return true;
    case DUNK_STATE_AFTER_DUNK:
      if (flow.contestant) AfterDunk(flow.contestant);
      return true;
    case DUNK_STATE_LINE_PROMPTS:
      StartLinePrompts();
      return true;
    case DUNK_STATE_DUNK:
      StartDunk();
      return true;
    case DUNK_STATE_RUN_UP_DUNK:
      StartRunUpDunk();
      return true;
    case DUNK_STATE_STACK_PROMPTS:
      GameType_SetupDunkPromptStack(flow.contestant);
      return true;
    case DUNK_STATE_RESET_DUNKERS:
      for (GAME_ACTOR* a : flow.dunk_actors)
        if (a) {
          HoldControl(a, kDunkControl);
          SendToSeat(a);
        }
      return true;
    case DUNK_STATE_LEAVE: {
      const PLAYERDATA* leader = CourtEval_FindContestLeader(DUNK_ENTRANT_TABLE);
      for (int32_t i = 0; leader && i < DUNK_CONTESTANTS; ++i)
        if (Entries()[i].player == leader) CourtEval_QueueEntrantDevice(DUNK_ENTRANT_TABLE, i);
      if (services.GameMode_PostMatchRequest) services.GameMode_PostMatchRequest(kLeaveRequest);
      return true;
    }
    default:
      return true;
  }
}

}  // namespace dunk_contest_flow_local

namespace DCF = dunk_contest_flow_local;

const DunkStateTiming DUNK_STATE_TIMING[DUNK_STATES] = {
    {0.0f, 0, 0.0f},      // 0 idle
    {FLT_MAX, 1, 1.0f},   // 1 contest start
    {0.0f, 0, 0.0f},      // 2 round start
    {0.0f, 0, 0.0f},      // 3 next contestant
    {4.0f, 0, 1.0f},      // 4 fetch the ball
    {3.0f, 0, 0.0f},      // 5 ready prompt
    {30.0f, 0, 1.0f},     // 6 choose the dunk
    {0.5f, 1, 0.5f},      // 7 after the dunk
    {0.0f, 0, 0.0f},      // 8 reset the dunkers
    {60.0f, 0, 1.0f},     // 9 line prompts on the approach
    {60.0f, 0, 1.0f},     // 10 dunk from the approach
    {60.0f, 0, 1.0f},     // 11 dunk with run-up event
    {60.0f, 0, 1.0f},     // 12 stack prompts in the air
    {0.0f, 0, 0.0f},      // 13 round end
    {FLT_MAX, 1, 1.0f},   // 14 winner
    {0.0f, 0, 0.0f},      // 15 leave
};

const CONTEST_FLOW_SERVICES& GameType_GetContestFlowServices() { return DCF::services; }
int32_t GameType_GetContestantCount() { return DCF::ContestantCount(); }

void GameType_SetDunkStateTrace(void (*trace)(int32_t state)) { DCF::trace = trace; }

void GameType_SetContestFlowServices(const CONTEST_FLOW_SERVICES* services) {
  DCF::services = services ? *services : CONTEST_FLOW_SERVICES{};
}

int32_t GameType_IsDunkContest() { return GameMode_IsLocalVariant2(); }
DunkContestFlow* GameType_GetDunkContestFlow() { return &DCF::flow; }
ContestEntry* GameType_GetDunkEntries() { return DCF::Entries(); }

namespace dunk_contest_flow_local {
int32_t contest_active = 0;
}  // namespace dunk_contest_flow_local

void GameType_SetDunkContestActive() { DCF::contest_active = 1; }
void GameType_ClearDunkContestActive() { DCF::contest_active = 0; }
int32_t GameType_IsDunkContestActive() { return DCF::contest_active; }

void GameType_StartContestMatch() {
  if (GameType_IsDunkContest()) GameType_SetDunkContestActive();
  GameType_InitDunkContest();
  GameType_ResetDunkContest();
  GameType_ResetThreePointContest();
}

void GameType_InitDunkContest() {
  if (!GameType_IsDunkContest()) return;
  GameType_SetUpDunkDressing();
}

void GameType_ResetDunkContest() {
  DCF::flow = DunkContestFlow{};
  GameType_ClearContestInputPrompt();
  for (int32_t i = 0; i < DUNK_CONTESTANTS; ++i) DCF::Entries()[i] = ContestEntry{nullptr, -1, 0, 0};
  if (!GameType_IsDunkContest()) return;
  const TEAM_GAME_RECORD* away = Player_GetTeamGameRecord(1);
  const int32_t count = DCF::ContestantCount();
  for (int32_t i = 0; i < count; ++i) {
    GAME_ACTOR* a = nullptr;
    for (GAME_ACTOR* p = away ? away->first_player : nullptr; p && !a; p = Actor_GetNextTeammate(p))
      if (Actor_GetCourtSlot(p) == i + 1) a = p;
    ContestEntry& e = DCF::Entries()[i];
    e.player = a ? Actor_GetPlayerRow(a) : nullptr;
    const int32_t user = DCF::services.FrontEndPage_GetContestUser ? DCF::services.FrontEndPage_GetContestUser(i) : -1;
    e.device = user >= 0 && user < DCF::kUsers ? user : -1;
  }
}

void GameType_EnterDunkState(int32_t state, int32_t) {
  if (state < 0 || state >= DUNK_STATES) return;
  DCF::flow.state = state;
  DCF::flow.time_in_state = 0.0f;
  DCF::Trace(state);
  // Only the dunk contest runs the machine; elsewhere the state is kept.
  if (!GameType_IsDunkContest()) return;
  if (DCF::RunAction(state)) DCF::Settle();
}

void GameType_AdvanceDunkState() {
  DunkContestFlow& f = DCF::flow;
  switch (f.state) {
    case DUNK_STATE_IDLE:
    case DUNK_STATE_LINE_PROMPTS:
    case DUNK_STATE_RUN_UP_DUNK:
    case DUNK_STATE_LEAVE:
      return;
    case DUNK_STATE_RESET_DUNKERS:
      f.time_in_state = 0.0f;
      if (GameType_SelectNextDunker()) {
        f.state = DUNK_STATE_NEXT_CONTESTANT;
        DCF::Trace(f.state);
        DCF::BeginTurn();
      } else {
        f.state = DUNK_STATE_ROUND_END;
        DCF::Trace(f.state);
      }
      DCF::Settle();
      return;
    case DUNK_STATE_ROUND_END:
      if (CourtEval_FindContestLeader(DUNK_ENTRANT_TABLE)) break;
      GameType_EndDunkRound();
      f.state = DUNK_STATE_ROUND_START;
      f.time_in_state = 0.0f;
      DCF::Trace(f.state);
      DCF::StartRound();
      if (f.state == DUNK_STATE_ROUND_START) DCF::Settle();
      return;
    case DUNK_STATE_CHOOSE:
      DCF::PlayChooseSound();
      break;
    default:
      break;
  }
  DCF::HideOverlays();
  GameType_EnterDunkState(f.state + 1);
}

int32_t GameType_SelectNextDunker() {
  DCF::flow.contestant = CourtEval_SelectNextContestant(DUNK_ENTRANT_TABLE, DCF::flow.contestant);
  return DCF::flow.contestant ? 1 : 0;
}

void GameType_GiveDunkerControl() {
  if (!DCF::flow.contestant) return;
  CourtEval_GetContestRecord()->current_entrant = DCF::flow.contestant;
  CourtEval_HandControlToEntrant();
}

void GameType_EndDunkRound() {
  const int32_t staying = CourtEval_EndContestRound(DUNK_ENTRANT_TABLE);
  if (DCF::services.GameMode_SetContestantCount) DCF::services.GameMode_SetContestantCount(staying);
}

void GameType_PlaceDunkContestants() {
  GAME_ACTOR* next[2] = {};
  for (int32_t side = 0; side < 2; ++side)
    if (const TEAM_GAME_RECORD* t = Player_GetTeamGameRecord(side)) next[side] = t->first_player;
  const int32_t count = DCF::ContestantCount();
  for (int32_t i = 0; i < count; ++i) {
    GAME_ACTOR*& cursor = next[i % 2];
    GAME_ACTOR* a = cursor;
    if (!a) continue;
    cursor = Actor_GetNextTeammate(a);
    if (i > 0) DCF::HoldControl(a, DCF::kHoldControl);
    const float d = static_cast<float>(Actor_GetAttackDirection(a->team));
    const float spot[4] = {DCF::kLineX, 0.0f, d * DCF::kLineZ - static_cast<float>(i) * DCF::kLineStep, 1.0f};
    Actor_PlaceAt(a, spot, d > 0.0f ? 0 : 0x8000, 0);
  }
}

void GameType_OnDunkBallEvent(GAME_ACTOR* actor, GAME_BALL* ball, int32_t event) {
  if (!GameType_IsDunkContest()) return;
  DunkContestFlow& f = DCF::flow;
  switch (event) {
    case 1:
      DCF::HoldControl(actor, DCF::kDunkControl);
      if (f.ball_cursor) f.ball_cursor = f.ball_cursor->next;
      return;
    case 2:
      // Only the contestant's made dunk is a field goal (worth two), in
      // whatever game state the contest stands (it keeps no clock): a ball
      // anyone else puts up scores nothing, nor does a dunk his prompts
      // missed that drops in off the rim.
      if (ball && actor && actor == f.contestant && f.state >= DUNK_STATE_DUNK && f.state <= DUNK_STATE_STACK_PROMPTS &&
          GameType_GetStackPenalty() < 1.0f)
        ball->flags |= DCF::kCountsFlag;
      else if (ball)
        ball->flags &= ~DCF::kCountsFlag;
      if (ball) ball->flags &= ~DCF::kThreePointFlag;
      Rules_SetShotPoints(ball, 2);
      [[fallthrough]];
    case 3:
      if (f.state == DUNK_STATE_CHOOSE && !f.ball_cursor) GameType_AdvanceDunkState();
      return;
    default:
      if (actor && actor == f.contestant) Ball_SetCurrentBall(f.ball_cursor);
      return;
  }
}

int32_t GameType_GetDunkState() { return DCF::flow.state; }
GAME_ACTOR* GameType_GetDunker() { return DCF::flow.contestant; }
float GameType_GetDunkStateTimeLeft() {
  const float left = DUNK_STATE_TIMING[DCF::flow.state].duration - DCF::flow.time_in_state;
  return left > 0.0f ? left : 0.0f;
}

void GameType_HoldContestantControl(GAME_ACTOR* actor, uint32_t flag) { DCF::HoldControl(actor, flag); }
GAME_BALL* GameType_GetHeldBall(const GAME_ACTOR* actor) { return DCF::HeldBall(actor); }

namespace dunk_contest_flow_local {

int32_t IdleUpdate(GAME_ACTOR* actor, void* params) {
  auto* p = static_cast<IDLE_PARAMS*>(params);
  if (actor->controller) actor->controller->stick_magnitude = 0.0f;
  const bool holding = HeldBall(actor) != nullptr;
  if (holding) {
    p->fidget_time = 0.0f;
  } else if (GameTimer_GetRootSeconds() >= p->fidget_time) {
    p->fidget_time = FidgetTime();
  }
  return BEHAVIOR_STAY;
}

int32_t FetchUpdate(GAME_ACTOR* actor, void*) {
  if (!HeldBall(actor)) return BEHAVIOR_STAY;
  if (flow.state == DUNK_STATE_FETCH_BALL) GameType_AdvanceDunkState();
  // The advance may reach the choice, whose approach replaces this row.
  return Behavior_IsTopRow(actor, &GameType_DunkFetchBall) ? BEHAVIOR_POP : BEHAVIOR_STAY;
}

void ClearSkipButton(GAME_ACTOR* actor, void*) {
  if (actor && actor->controller) actor->controller->buttons &= ~kSkipButton;
}
void ReleaseHoldControl(GAME_ACTOR* actor, void*) {
  if (actor && actor->controller) actor->controller->assist_flags &= ~kHoldControl;
}

// The dunk starts from the line: the state is set (not entered: the start
// is the behaviour's own), then the state event and a step.
void StartDunkFromLine() {
  const bool run_up = HasRunUpEvent();
  flow.state = run_up ? DUNK_STATE_RUN_UP_DUNK : DUNK_STATE_DUNK;
  flow.time_in_state = 0.0f;
  Trace(flow.state);
  if (run_up) {
    StartRunUpDunk();
  } else {
    StartDunk();
  }
  Settle();
}

int32_t AwaitLineUpdate(GAME_ACTOR*, void*) {
  const DC_SEQUENCE_3D_LINE* line = GameType_GetLineSequence();
  if (line && line->active && !line->finished) return BEHAVIOR_STAY;
  StartDunkFromLine();
  return BEHAVIOR_POP;
}

int32_t ReturnUpdate(GAME_ACTOR* actor, void* params) {
  auto* p = static_cast<RETURN_PARAMS*>(params);
  if (p->partner) Rules_SteerActorTo(actor, player_geometry_inline::Position(p->partner), kReturnSpeed, kReturnTolerance);
  if (GameTimer_GetRootSeconds() - p->pushed <= kReturnWait) return BEHAVIOR_STAY;
  if (p->partner && services.Anim_IsHeldByAnimation && services.Anim_IsHeldByAnimation(p->partner))
    return BEHAVIOR_STAY;
  GameType_EnterDunkState(DUNK_STATE_AFTER_DUNK);
  // The after-dunk callback clears the contestant's stack, this row with it.
  return Behavior_IsTopRow(actor, &GameType_DunkReturn) ? BEHAVIOR_POP : BEHAVIOR_STAY;
}

int32_t WalkToSeatUpdate(GAME_ACTOR* actor, void* params) {
  auto* p = static_cast<SEAT_PARAMS*>(params);
  if (services.Anim_HoldActorState) services.Anim_HoldActorState(actor, 1);
  if (services.Anim_IsSeated && services.Anim_IsSeated(actor)) return BEHAVIOR_POP;
  return Rules_SteerActorTo(actor, p->spot, p->speed, kSeatTolerance) == RULES_STEER_ARRIVED ? BEHAVIOR_POP
                                                                                             : BEHAVIOR_STAY;
}
void WalkToSeatExit(GAME_ACTOR* actor, void*) {
  if (services.Anim_HoldActorState) services.Anim_HoldActorState(actor, 0);
}

int32_t CelebrateUpdate(GAME_ACTOR* actor, void* params) {
  auto* p = static_cast<CELEBRATE_PARAMS*>(params);
  if (!p->started) {
    if (GameTimer_GetRootSeconds() < p->due) return BEHAVIOR_STAY;
    if (services.CourtEval_StartCelebration) services.CourtEval_StartCelebration(actor, 1);
    p->started = 1;
    return BEHAVIOR_STAY;
  }
  const bool running = services.Anim_IsCelebrating && services.Anim_IsCelebrating(actor);
  return running && actor->controller && (actor->controller->assist_flags & 1u) ? BEHAVIOR_STAY : BEHAVIOR_POP;
}

int32_t FaceCentreUpdate(GAME_ACTOR* actor, void*) {
  if (!actor->physics) return BEHAVIOR_POP;
  static constexpr float kCentre[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  const float* at = actor->physics->position;
  const int32_t angle = player_geometry_inline::AngleTo(at, kCentre);
  const int32_t gap = std::abs(static_cast<int16_t>(static_cast<uint16_t>(Anim_GetActorFacing(actor) - angle)));
  const float from_line = std::fabs(at[2]);
  if (from_line <= kNearCentre || (from_line <= kFacingCentre && gap < kFacingCone)) {
    if (actor->controller) actor->controller->stick_magnitude = 0.0f;
    return BEHAVIOR_POP;
  }
  // Turned where he stands, the rate in turns a second: walked there with
  // the stick he could stray from the centre and never face it.
  if (actor->controller) actor->controller->stick_magnitude = 0.0f;
  const int32_t limit = static_cast<int32_t>(kFaceTurnRate * 65536.0f * GameTimer_GetLastStep());
  const int32_t signed_gap = static_cast<int16_t>(static_cast<uint16_t>(angle - Anim_GetActorFacing(actor)));
  const int32_t facing = (Anim_GetActorFacing(actor) + std::clamp(signed_gap, -limit, limit)) & 0xFFFF;
  if (actor->anim_state) actor->anim_state->facing_target = facing;
  if (actor->anim_player) {
    actor->anim_player->heading = facing;
    Util_AngleSinCos(facing, &actor->anim_player->sin_heading, &actor->anim_player->cos_heading);
  }
  actor->physics->facing = facing;
  return BEHAVIOR_STAY;
}

}  // namespace dunk_contest_flow_local

const BEHAVIOR_DESC GameType_DunkIdle = {DCF::IdleUpdate, nullptr, 0, &GameType_DunkIdle};
const BEHAVIOR_DESC GameType_DunkFetchBall = {DCF::FetchUpdate, DCF::ClearSkipButton, 0, &GameType_DunkFetchBall};
const BEHAVIOR_DESC GameType_DunkAwaitLine = {DCF::AwaitLineUpdate, DCF::ClearSkipButton, 0, &GameType_DunkAwaitLine};
const BEHAVIOR_DESC GameType_DunkReturn = {DCF::ReturnUpdate, DCF::ReleaseHoldControl, 0, &GameType_DunkReturn};
const BEHAVIOR_DESC GameType_DunkWalkToSeat = {DCF::WalkToSeatUpdate, DCF::WalkToSeatExit, 0, &GameType_DunkWalkToSeat};
const BEHAVIOR_DESC GameType_DunkCelebrate = {DCF::CelebrateUpdate, nullptr, 0, &GameType_DunkCelebrate};
const BEHAVIOR_DESC GameType_DunkFaceCentre = {DCF::FaceCentreUpdate, nullptr, 0, &GameType_DunkFaceCentre};

void GameType_PushDunkReturn(GAME_ACTOR* dunker, GAME_ACTOR* partner) {
  if (!dunker) return;
  if (auto* p = Behavior_GetParams<DCF::RETURN_PARAMS>(Behavior_Push(dunker, &GameType_DunkReturn))) {
    p->partner = partner;
    p->pushed = GameTimer_GetRootSeconds();
  }
  DCF::HoldControl(dunker, DCF::kHoldControl);
}
