#include "gameplay/contests/three_point_flow.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/ball_reservations.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/actions/ball_actor_anim.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/restarts/actor_placements.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/courtside/play_reaction.h"
#include "gameplay/courteval/contests/contest_queries.h"
#include "gameplay/courteval/contests/dunk_contest_update.h"
#include "gameplay/courteval/contests/three_point_update.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/game_speed.h"

namespace three_point_flow_local {

ThreePointFlow flow{};
void (*trace)(int32_t state) = nullptr;

constexpr uint32_t kDunkControl = 0x80000u;
constexpr uint32_t kNotInPlay = 0x20000u;
constexpr uint32_t kThreePointFlag = 0x400u;
constexpr uint32_t kRackClearedBits = (1u << 12) | (1u << 13) | (1u << 15);
constexpr uint32_t kOutOfTurn = ACTOR_FLAG_SKIP;
constexpr uint32_t kTopBit = 0x80000000u;
constexpr int32_t kLeaveRequest = 1;
constexpr float kBasketZ = 1274.445f;
constexpr float kReboundDistance = 182.88f;
constexpr int32_t kReboundSpread = 15656;
constexpr float kNeverFidget = FLT_MAX;

const CONTEST_FLOW_SERVICES& S() { return GameType_GetContestFlowServices(); }
ContestEntry* Entries() { return CourtEval_GetContestRecord()->entrants[THREE_POINT_ENTRANT_TABLE]; }

void Trace(int32_t state) {
  if (trace) trace(state);
}
void HideOverlays() {
  if (S().Overlay_HideAll) S().Overlay_HideAll();
}
void ReleaseCapture() {
  if (S().Replay_ReleaseCapture) S().Replay_ReleaseCapture(0);
}
void Settle() {
  if (S().ScriptBind_RaiseGameEvent) S().ScriptBind_RaiseGameEvent(DUNK_STATE_EVENT);
  CourtEval_UpdateThreePointContest(0.0f);
}
float Random() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }

struct WAIT_PARAMS {
  float next_reaction;
  int32_t variant;
};
struct STAND_BY_PARAMS {
  float fidget_time;
};

// Callback 1: a contestant waits for his turn.
void Wait(GAME_ACTOR* a) {
  Behavior_ClearStack(a);
  if (auto* p = Behavior_GetParams<WAIT_PARAMS>(Behavior_Push(a, &GameType_ShooterWait))) {
    p->next_reaction = GameTimer_GetRootSeconds() + 5.0f + 15.0f * Random();
    p->variant = 1;
  }
  GameType_HoldContestantControl(a, kDunkControl);
  // A contestant handles no ball until his turn's shooting gives him the
  // cursor ball's bit.
  a->move_mask &= kTopBit;
}

void StandBy(GAME_ACTOR* a) {
  if (auto* p = Behavior_GetParams<STAND_BY_PARAMS>(Behavior_Push(a, &GameType_ShooterStandBy)))
    p->fidget_time = kNeverFidget;
}

ThreePointRhythm rhythm{};
ThreePointBurst burst{};

struct WALK_PARAMS {
  float spot[4];
  float speed;
};
constexpr float kWalkSpeed = 0.5f;
constexpr float kWalkTolerance = 60.96f;
constexpr int32_t kGetUpMove = 150;

// Callback 3: the shooter's turn, walking to the cursor ball's rack; the
// other away players are out of it.
void StartTurn(GAME_ACTOR* shooter) {
  Behavior_ClearStack(shooter);
  const int32_t rack = flow.ball_cursor ? GameType_GetRackIndex(flow.ball_cursor) : 0;
  if (auto* p = Behavior_GetParams<WALK_PARAMS>(Behavior_Push(shooter, &GameType_ShooterWalkToRack))) {
    const float* spot = CourtEval_GetContestRecord()->rack_spots[rack >= 0 && rack < THREE_POINT_RACKS ? rack : 0];
    for (int32_t i = 0; i < 4; ++i) p->spot[i] = spot[i];
    p->speed = kWalkSpeed;
  }
  for (GAME_ACTOR* a = shooter->team ? shooter->team->first_player : nullptr; a; a = Actor_GetNextTeammate(a)) {
    if (a == shooter) {
      a->flags &= ~kOutOfTurn;
    } else {
      a->flags |= kOutOfTurn;
    }
  }
}

// Callback 5: the shooter's reaction to his round.
void React(GAME_ACTOR* shooter) {
  const int32_t points = CourtEval_GetEntrantScore(THREE_POINT_ENTRANT_TABLE, Actor_GetPlayerRow(shooter));
  const int32_t kind = GameType_ChooseShooterReaction(points, flow.best_so_far);
  if (points > flow.best_so_far) flow.best_so_far = points;
  Behavior_PlayReaction(shooter, kind, 0.8f + 0.7f * Random(), 0);
  StandBy(shooter);
}

// Callback 7: a rebounder 182.88 cm out from the basket, facing it.
void PlaceRebounder(GAME_ACTOR* a, int32_t slot) {
  Behavior_ClearStack(a);
  const float d = static_cast<float>(Actor_GetAttackDirection(Rules_GetState()->offence));
  const int32_t out = (d > 0.0f ? 0x8000 : 0) + (slot - 2) * kReboundSpread;
  float s = 0.0f, c = 0.0f;
  Util_AngleSinCos(out & 0xFFFF, &s, &c);
  const float spot[4] = {kReboundDistance * s, 0.0f, d * kBasketZ + kReboundDistance * c, 1.0f};
  Actor_PlaceAt(a, spot, (out + 0x8000) & 0xFFFF, 0);
  GameType_PushContestHelper(a, &GameType_Rebounder);
}

// Callback 8: a rack runner on the stand-by spot (the point beside the
// marker model), facing the basket.
void PlaceRackRunner(GAME_ACTOR* a) {
  Behavior_ClearStack(a);
  const float* spot = CourtEval_GetContestRecord()->marker_side;
  const float d = static_cast<float>(Actor_GetAttackDirection(Rules_GetState()->offence));
  const float dx = -spot[0], dz = d * kBasketZ - spot[2];
  const float place[4] = {spot[0], 0.0f, spot[2], 1.0f};
  Actor_PlaceAt(a, place, static_cast<int32_t>(Util_Atan2Angle16(dx, dz)) & 0xFFFF, 0);
  GameType_PushContestHelper(a, &GameType_RackRunner);
}

// Callbacks 7 and 8 on the home side's players.
void PlaceHomeHelpers() {
  const TEAM_GAME_RECORD* home = Player_GetTeamGameRecord(0);
  for (GAME_ACTOR* a = home ? home->first_player : nullptr; a; a = Actor_GetNextTeammate(a)) {
    const int32_t slot = Actor_GetCourtSlot(a);
    if (slot >= 1 && slot <= 3) {
      PlaceRebounder(a, slot);
    } else if (slot == 4 || slot == 5) {
      PlaceRackRunner(a);
    }
  }
}

bool IsHuman(const GAME_ACTOR* a) { return a && a->controller && a->controller->user_slot >= 0; }

// The balls in rack order: the list links them from the highest number
// down, so rack order walks the numbers up.
GAME_BALL* RackBall(int32_t number) {
  for (GAME_BALL* b = Ball_GetFirstBall(); b; b = b->next)
    if (b->index == number) return b;
  return nullptr;
}

void BeginTurn() {
  flow.ball_cursor = RackBall(0);
  StartTurn(flow.shooter);
  CourtEval_GetContestRecord()->current_entrant = flow.shooter;
  CourtEval_HandControlToEntrant();
}

// The search starts after the flow's shooter (none: from the away side's
// first player).
static_assert(THREE_POINT_ENTRANT_TABLE == 1, "CourtEval_SelectNextShooter searches table 1");
int32_t SelectNext() {
  COURTEVAL_CONTEST_RECORD* record = CourtEval_GetContestRecord();
  record->current_entrant = flow.shooter;
  flow.shooter = CourtEval_SelectNextShooter() ? record->current_entrant : nullptr;
  return flow.shooter ? 1 : 0;
}

// A round without a shooter leaves the contest.
void StartRound() {
  GameType_StartThreePointRound();
  const int32_t found = SelectNext();
  ReleaseCapture();
  if (!found) GameType_EnterThreePointState(THREE_POINT_STATE_LEAVE);
}

bool RunAction(int32_t state) {
  switch (state) {
    case THREE_POINT_STATE_CONTEST_START:
      HideOverlays();
      GameType_StartThreePointRound();
      for (int32_t i = GameType_GetContestantCount(); i < DUNK_CONTESTANTS; ++i) Entries()[i].done = 1;
      ReleaseCapture();
      return true;
    case THREE_POINT_STATE_ROUND_START:
      StartRound();
      return true;
    case THREE_POINT_STATE_NEXT_SHOOTER:
      if (!flow.shooter) {
        GameType_EnterThreePointState(THREE_POINT_STATE_LEAVE);
        return false;
      }
      BeginTurn();
      return true;
    case THREE_POINT_STATE_PLACED:
      if (flow.shooter) {
        Behavior_ClearStack(flow.shooter);
        GameType_ResetRhythm();
        burst = ThreePointBurst{};
        GameType_PushShooterShoot(flow.shooter);
        flow.shooter->move_mask &= kTopBit;
        const float spot[4] = {-762.0f, 0.0f, 1432.56f, 1.0f};
        Actor_PlaceAt(flow.shooter, spot, 0x8000, 0);
        Ball_RestoreActorDefaultAnim(flow.shooter);
        GameType_RackBalls();
        PlaceHomeHelpers();
      }
      ReleaseCapture();
      return true;
    case THREE_POINT_STATE_READY:
      if (S().Camera_ResetToGameplay) S().Camera_ResetToGameplay();
      if (IsHuman(flow.shooter)) return S().Overlay_ShowReadyElement && S().Overlay_ShowReadyElement(DUNK_READY_ELEMENT);
      GameType_AdvanceThreePointState();
      return false;
    case THREE_POINT_STATE_SHOOTING:
      if (S().Audio_PlaySound) S().Audio_PlaySound(DUNK_CHOOSE_SOUND);
      return true;
    case THREE_POINT_STATE_REACTION:
      if (flow.shooter) React(flow.shooter);
      return true;
    case THREE_POINT_STATE_STEP_ASIDE:
      if (flow.shooter) {
        GameType_HoldContestantControl(flow.shooter, kDunkControl);
        Behavior_ClearStack(flow.shooter);
        StandBy(flow.shooter);
      }
      return true;
    case THREE_POINT_STATE_LEAVE: {
      const PLAYERDATA* leader = CourtEval_FindContestLeader(THREE_POINT_ENTRANT_TABLE);
      for (int32_t i = 0; leader && i < DUNK_CONTESTANTS; ++i)
        if (Entries()[i].player == leader) CourtEval_QueueEntrantDevice(THREE_POINT_ENTRANT_TABLE, i);
      if (S().GameMode_PostMatchRequest) S().GameMode_PostMatchRequest(kLeaveRequest);
      return true;
    }
    default:
      return true;
  }
}

int32_t WaitUpdate(GAME_ACTOR* actor, void* params) {
  auto* p = static_cast<WAIT_PARAMS*>(params);
  if (actor->controller) actor->controller->stick_magnitude = 0.0f;
  if (GameTimer_GetRootSeconds() >= p->next_reaction) {
    p->next_reaction = GameTimer_GetRootSeconds() + 5.0f + 15.0f * Random();
    if (Random() < 0.8f) Behavior_PlayReaction(actor, 0, 0.0f, p->variant);
  }
  return BEHAVIOR_STAY;
}

int32_t StandByUpdate(GAME_ACTOR* actor, void* params) {
  auto* p = static_cast<STAND_BY_PARAMS*>(params);
  if (actor->controller) actor->controller->stick_magnitude = 0.0f;
  if (GameType_GetHeldBall(actor)) {
    p->fidget_time = 0.0f;
  } else if (GameTimer_GetRootSeconds() >= p->fidget_time) {
    p->fidget_time = GameTimer_GetRootSeconds() + 1.0f + 4.0f * Random();
  }
  return BEHAVIOR_STAY;
}

}  // namespace three_point_flow_local

namespace TPF = three_point_flow_local;

const ThreePointStateTiming THREE_POINT_STATE_TIMING[THREE_POINT_STATES] = {
    {0.0f, 0, 0.0f},     // 0 idle
    {FLT_MAX, 1, 1.0f},  // 1 contest start
    {0.0f, 0, 0.0f},     // 2 round start
    {0.0f, 0, 0.0f},     // 3 next shooter walks to the first rack
    {4.0f, 0, 1.0f},     // 4 shooter placed, rhythm reset
    {3.0f, 0, 0.0f},     // 5 ready prompt
    {60.0f, 0, 1.0f},    // 6 shooting
    {6.0f, 1, 4.0f},     // 7 shooter's reaction
    {0.0f, 0, 0.0f},     // 8 shooter steps aside
    {0.0f, 0, 0.0f},     // 9 round end
    {FLT_MAX, 1, 1.0f},  // 10 winner
    {0.0f, 0, 0.0f},     // 11 leave
};

const BEHAVIOR_DESC GameType_ShooterWait = {TPF::WaitUpdate, nullptr, 0, &GameType_ShooterWait};
const BEHAVIOR_DESC GameType_ShooterStandBy = {TPF::StandByUpdate, nullptr, 0, &GameType_ShooterStandBy};

int32_t GameType_IsThreePointContest() { return GameMode_GetPlayType() == 4 && GameMode_GetPlayVariant() == 1; }
ThreePointFlow* GameType_GetThreePointFlow() { return &TPF::flow; }
ContestEntry* GameType_GetThreePointEntries() { return TPF::Entries(); }
void GameType_SetThreePointStateTrace(void (*trace)(int32_t state)) { TPF::trace = trace; }

void GameType_ResetThreePointContest() {
  TPF::flow = ThreePointFlow{};
  TPF::rhythm = ThreePointRhythm{};
  TPF::burst = ThreePointBurst{};
  TPF::flow.best_so_far = -1;
  Actor_ClearBallReservations();
  for (int32_t i = 0; i < DUNK_CONTESTANTS; ++i) TPF::Entries()[i] = ContestEntry{nullptr, -1, 0, 0};
  if (!GameType_IsThreePointContest()) return;
  // The contest's set-up (racks, rack scenes) runs once, before the table
  // is filled: it clears the court record that holds it.
  CourtEval_InitContestOnce();
  const TEAM_GAME_RECORD* away = Player_GetTeamGameRecord(1);
  const int32_t count = GameType_GetContestantCount();
  for (int32_t i = 0; i < count; ++i) {
    GAME_ACTOR* a = nullptr;
    for (GAME_ACTOR* p = away ? away->first_player : nullptr; p && !a; p = Actor_GetNextTeammate(p))
      if (Actor_GetCourtSlot(p) == i + 1) a = p;
    ContestEntry& e = TPF::Entries()[i];
    e.player = a ? Actor_GetPlayerRow(a) : nullptr;
    const int32_t user = TPF::S().FrontEndPage_GetContestUser ? TPF::S().FrontEndPage_GetContestUser(i) : -1;
    e.device = user >= 0 && user < 10 ? user : -1;
  }
}

void GameType_EnterThreePointState(int32_t state, int32_t) {
  if (state < 0 || state >= THREE_POINT_STATES) return;
  TPF::flow.state = state;
  TPF::flow.time_in_state = 0.0f;
  TPF::Trace(state);
  if (!GameType_IsThreePointContest()) return;
  if (TPF::RunAction(state)) TPF::Settle();
}

void GameType_AdvanceThreePointState() {
  ThreePointFlow& f = TPF::flow;
  switch (f.state) {
    case THREE_POINT_STATE_IDLE:
    case THREE_POINT_STATE_LEAVE:
      return;
    case THREE_POINT_STATE_SHOOTING:
      if (TPF::S().Audio_PlaySound) TPF::S().Audio_PlaySound(DUNK_CHOOSE_SOUND);
      break;
    case THREE_POINT_STATE_STEP_ASIDE:
      if (TPF::SelectNext()) {
        f.state = THREE_POINT_STATE_NEXT_SHOOTER;
        f.time_in_state = 0.0f;
        TPF::Trace(f.state);
        TPF::BeginTurn();
        TPF::Settle();
        return;
      }
      break;
    case THREE_POINT_STATE_ROUND_END:
      if (CourtEval_FindContestLeader(THREE_POINT_ENTRANT_TABLE)) break;
      GameType_EndThreePointRound();
      f.state = THREE_POINT_STATE_ROUND_START;
      f.time_in_state = 0.0f;
      TPF::Trace(f.state);
      TPF::StartRound();
      if (f.state == THREE_POINT_STATE_ROUND_START) TPF::Settle();
      return;
    default:
      break;
  }
  TPF::HideOverlays();
  GameType_EnterThreePointState(f.state + 1);
}

void GameType_RackBalls() {
  for (GAME_BALL* b = Ball_GetFirstBall(); b; b = b->next) {
    if (b->holder) Ball_ReleaseFromHolder(b, 0);
    float spot[4];
    if (CourtEval_GetContestBallSpot(b->index, spot))
      for (int32_t k = 0; k < 4; ++k) b->position[k] = spot[k];
    // Nobody is sent after a racked ball: only the masks say who chases.
    b->flags = (b->flags & ~TPF::kRackClearedBits) | BALL_FLAG_NO_CHASE;
    if (GameType_GetRackIndex(b) == 0) {
      b->flags &= ~TPF::kNotInPlay;
    } else {
      b->flags |= TPF::kNotInPlay;
    }
  }
}

void GameType_StartThreePointRound() {
  GameType_RackBalls();
  GameType_ResetRhythm();
  TPF::flow.best_so_far = -1;
  if (const TEAM_GAME_RECORD* home = Player_GetTeamGameRecord(0)) {
    for (GAME_ACTOR* a = home->first_player; a; a = Actor_GetNextTeammate(a)) {
      const int32_t slot = Actor_GetCourtSlot(a);
      if (slot >= 2 && slot <= 5) a->flags |= TPF::kOutOfTurn;
    }
    TPF::PlaceHomeHelpers();
  }
  // One away player is on at a time: the others stay parked, so the
  // frame's parking sync keeps their out-of-turn bit and no pass or
  // team-mate search finds a waiting contestant.
  GameMode_SetAwayVacantPlaces(GameMode_GetPlayersPerSide(GameType_GetRules()) - 1);
  if (const TEAM_GAME_RECORD* away = Player_GetTeamGameRecord(1)) {
    const int32_t count = GameType_GetContestantCount();
    for (GAME_ACTOR* a = away->first_player; a; a = Actor_GetNextTeammate(a)) {
      if (Actor_GetCourtSlot(a) <= count) GameType_HoldContestantControl(a, TPF::kDunkControl);
      if (GameType_IsThreePointContest()) TPF::Wait(a);
    }
  }
}

void GameType_EndThreePointRound() {
  const int32_t staying = CourtEval_EndContestRound(THREE_POINT_ENTRANT_TABLE);
  if (TPF::S().GameMode_SetContestantCount) TPF::S().GameMode_SetContestantCount(staying);
}

void GameType_OnThreePointBallEvent(GAME_ACTOR* actor, GAME_BALL* ball, int32_t event) {
  if (!GameType_IsThreePointContest()) return;
  ThreePointFlow& f = TPF::flow;
  switch (event) {
    case 1:
      GameType_HoldContestantControl(actor, TPF::kDunkControl);
      if (f.ball_cursor) f.ball_cursor = TPF::RackBall(f.ball_cursor->index + 1);
      return;
    case 2:
      if (ball) ball->flags |= TPF::kThreePointFlag;
      Rules_SetShotPoints(ball, GameType_GetBallPoints(ball));
      [[fallthrough]];
    case 3:
      if (f.state == THREE_POINT_STATE_SHOOTING && !f.ball_cursor) GameType_AdvanceThreePointState();
      return;
    default:
      if (actor && actor == f.shooter) {
        Ball_SetCurrentBall(f.ball_cursor);
        CourtEval_UpdateShooter(actor);
      }
      return;
  }
}

int32_t GameType_ChooseShooterReaction(int32_t points, int32_t best_so_far) {
  if (best_so_far < 0) return points >= THREE_POINT_POSITIVE_FROM ? 2 : 0;
  return points < best_so_far ? 1 : 2;
}

int32_t GameType_IsMoneyBall(const GAME_BALL* ball) { return ball && ball->index % THREE_POINT_RACK_BALLS == 0 ? 1 : 0; }
int32_t GameType_GetRackSlot(const GAME_BALL* ball) { return ball ? ball->index % THREE_POINT_RACK_BALLS : -1; }
int32_t GameType_GetRackIndex(const GAME_BALL* ball) { return ball ? ball->index / THREE_POINT_RACK_BALLS : -1; }
int32_t GameType_GetBallPoints(const GAME_BALL* ball) {
  if (!ball) return 0;
  return GameType_IsMoneyBall(ball) ? 2 : 1;
}
int32_t GameType_GetThreePointState() { return TPF::flow.state; }
float GameType_GetThreePointTime() { return TPF::flow.time_in_state; }
GAME_ACTOR* GameType_GetThreePointShooter() { return TPF::flow.shooter; }
float GameType_GetThreePointStateTimeLeft() {
  const float left = THREE_POINT_STATE_TIMING[TPF::flow.state].duration - TPF::flow.time_in_state;
  return left > 0.0f ? left : 0.0f;
}
PLAYERDATA* GameType_GetActiveShooter(int32_t n) {
  for (int32_t i = 0; i < DUNK_CONTESTANTS; ++i) {
    const ContestEntry& e = TPF::Entries()[i];
    if (!e.player || e.done) continue;
    if (n-- == 0) return e.player;
  }
  return nullptr;
}

namespace three_point_flow_local {

int32_t WalkToRackUpdate(GAME_ACTOR* actor, void* params) {
  auto* p = static_cast<WALK_PARAMS*>(params);
  if (S().Anim_HoldActorState) S().Anim_HoldActorState(actor, 1);
  if (S().Anim_IsOffFeet && S().Anim_IsOffFeet(actor)) {
    if (actor->controller) actor->controller->requested_move = kGetUpMove;
    return BEHAVIOR_STAY;
  }
  return Rules_SteerActorTo(actor, p->spot, p->speed, kWalkTolerance) == RULES_STEER_ARRIVED ? BEHAVIOR_POP
                                                                                             : BEHAVIOR_STAY;
}
void WalkToRackExit(GAME_ACTOR* actor, void*) {
  if (S().Anim_HoldActorState) S().Anim_HoldActorState(actor, 0);
}

constexpr float kRhythmTop = 0.75f;
constexpr float kRhythmFloor = -0.5f;
constexpr float kRhythmSlope = 5.0f;
constexpr float kBurstStep = 0.25f;
constexpr int32_t kAutoGrabPresses = 12;
constexpr float kBlinkPeriod = 0.2f;
constexpr float kBlinkLength = 0.2f;
constexpr float kAnchorRise = 121.92f;

}  // namespace three_point_flow_local

const BEHAVIOR_DESC GameType_ShooterWalkToRack = {TPF::WalkToRackUpdate, TPF::WalkToRackExit, 0,
                                                  &GameType_ShooterWalkToRack};

ThreePointRhythm* GameType_GetRhythm() { return &TPF::rhythm; }
void GameType_ResetRhythm() { TPF::rhythm = ThreePointRhythm{}; }

void GameType_ArmRhythm(float now) {
  ThreePointRhythm& r = TPF::rhythm;
  r.last_time = now;
  r.first_sample = 1;
  r.visible = 1;
  r.last_score = 0.0f;
}

void GameType_SampleRhythm(float now) {
  ThreePointRhythm& r = TPF::rhythm;
  if (r.first_sample) {
    r.first_sample = 0;
    r.last_time = now;
    return;
  }
  const float x = now - r.last_time;
  r.last_time = now;
  const int32_t earlier = r.samples;
  r.ring[r.index] = x;
  r.index = (r.index + 1) % 3;
  ++r.samples;
  float score = 0.0f;
  if (earlier >= 3) {
    const float m = (r.ring[0] + r.ring[1] + r.ring[2]) / 3.0f;
    score = std::clamp(TPF::kRhythmTop - TPF::kRhythmSlope * std::fabs(x - m), TPF::kRhythmFloor, TPF::kRhythmTop);
  }
  r.last_score = score;
  r.value = std::max(0.0f, r.value + score);
}

ThreePointBurst* GameType_GetBurst() { return &TPF::burst; }

void GameType_ArmBurst(const GAME_ACTOR* shooter, float now) {
  ThreePointBurst& b = TPF::burst;
  if (b.armed) return;
  b = ThreePointBurst{};
  b.armed = 1;
  b.blink_due = now;
  if (shooter && shooter->physics)
    for (int32_t i = 0; i < 3; ++i) b.anchor[i] = shooter->physics->position[i];
  b.anchor[1] += TPF::kAnchorRise;
  b.anchor[3] = 1.0f;
  TPF::rhythm.first_sample = 1;
}

void GameType_PressBurst() {
  ThreePointBurst& b = TPF::burst;
  ++b.count;
  b.burst = std::min(1.0f, b.burst + TPF::kBurstStep);
  if (b.count == TPF::kAutoGrabPresses) b.auto_grab = 1;
}

void GameType_StepBurstBlink(float now, float frame_time) {
  ThreePointBurst& b = TPF::burst;
  if (now < b.blink_due) return;
  b.blink_time += frame_time;
  if (b.blink_time < TPF::kBlinkLength) {
    b.blink_on = 1;
    return;
  }
  b.blink_on = 0;
  b.blink_time = 0.0f;
  b.blink_due = now + TPF::kBlinkPeriod;
}
