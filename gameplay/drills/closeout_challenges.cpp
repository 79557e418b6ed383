#include "gameplay/drills/closeout_challenges.h"

#include <cmath>

#include "engine/input/actor_controller.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/restarts/restart_behaviors.h"
#include "gameplay/behavior/courtside/sideline_rows.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/drills/challenge_behaviors.h"
#include "gameplay/drills/challenge_hooks.h"
#include "gameplay/drills/challenge_rows.h"
#include "gameplay/drills/challenge_scoring.h"
#include "gameplay/drills/challenge_session.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/fouls/free_throw_awards.h"

namespace closeout_challenges_local {

CLOSEOUT_CHALLENGE_SERVICES services = {};

struct BUTTON_ROW {
  uint32_t mask;
  int32_t position;
};
constexpr BUTTON_ROW kButtons[5] = {{0x4, 0}, {0x8, 1}, {0x10, 2}, {0x20, 3}, {0x40, 4}};

// The typed views of the drill scratch block.
struct WORLD_SCRATCH {
  const void* props[5];
  int32_t pass_made;
  GAME_ACTOR* receiver;
  GAME_ACTOR* passer;
};
struct SIGN_OUT_SCRATCH {
  const void* props[6];
  int32_t phase;
  GAME_ACTOR* ball_player;
  GAME_ACTOR* guard;
};
static_assert(sizeof(WORLD_SCRATCH) <= DRILL_SCRATCH_WORDS * sizeof(int32_t), "fits the drill scratch block");
static_assert(sizeof(SIGN_OUT_SCRATCH) <= DRILL_SCRATCH_WORDS * sizeof(int32_t), "fits the drill scratch block");
// SIGN_OUT's formations (a side attacking +z): phases 0 and 1, and the
// make-up possession's, its defence by the guard's slot.
#define P(x, z) {x, 5.0f, z, 1.0f}
constexpr float kSignOutOff[1][4] = {P(0.0f, 1158.24f)};
constexpr float kSignOutDef[5][4] = {P(609.6f, 942.34f), P(330.2f, 662.94f), P(0.0f, 548.64f), P(-330.2f, 662.94f),
                                     P(-609.6f, 942.34f)};
constexpr float kMakeUpOff[1][4] = {P(0.0f, 548.64f)};
constexpr float kGuardSpot[4] = P(0.0f, 701.04f);
constexpr float kBaseline[4][4] = {P(609.6f, 152.4f), P(330.2f, 152.4f), P(-330.2f, 152.4f), P(-609.6f, 152.4f)};
#undef P
struct MAKE_UP_DEFENCE {
  float positions[5][5][4];  // by the guard's slot 1..5
};
// The guard's own position at his slot, the four baseline spots in turn.
constexpr MAKE_UP_DEFENCE kMakeUp = [] {
  MAKE_UP_DEFENCE t{};
  for (int32_t slot = 0; slot < 5; ++slot)
    for (int32_t i = 0, other = 0; i < 5; ++i) {
      const float* from = i == slot ? kGuardSpot : kBaseline[other++];
      for (int32_t k = 0; k < 4; ++k) t.positions[slot][i][k] = from[k];
    }
  return t;
}();
constexpr DrillFormationTable kSignOutOffTable = {1, 1, {0, 0}, kSignOutOff};
constexpr DrillFormationTable kSignOutDefTable = {5, 1, {0, 0}, kSignOutDef};
constexpr DrillFormationTable kMakeUpOffTable = {1, 1, {0, 0}, kMakeUpOff};
constexpr DrillFormationTable kMakeUpDefTables[5] = {
    {5, 1, {0, 0}, kMakeUp.positions[0]}, {5, 1, {0, 0}, kMakeUp.positions[1]}, {5, 1, {0, 0}, kMakeUp.positions[2]},
    {5, 1, {0, 0}, kMakeUp.positions[3]}, {5, 1, {0, 0}, kMakeUp.positions[4]}};

WORLD_SCRATCH& World() { return *static_cast<WORLD_SCRATCH*>(CourtEval_GetDrillScratch()); }
SIGN_OUT_SCRATCH& SignOut() { return *static_cast<SIGN_OUT_SCRATCH*>(CourtEval_GetDrillScratch()); }

int32_t Kind() { return (*GameType_GetDrillRecord())[CHALLENGE_WORD_KIND]; }
GAME_ACTOR* Trainee() { return GameType_GetChallengeRoleActor(Kind(), 0); }
bool Blocked() { return GameType_IsChallengeInputBlocked() != 0; }
void Score(int32_t event, uint32_t flags) { GameType_ScoreChallengeAttemptEvent(event, flags); }
int32_t SpotOf(const GAME_ACTOR* a) { return a ? Actor_GetCourtSlot(a) - 1 : -1; }
TEAM_GAME_RECORD* Opponents() {
  GAME_ACTOR* t = Trainee();
  return t && t->team ? t->team->opponent : nullptr;
}
void Lock(GAME_ACTOR* a) {
  if (!a || !a->controller) return;
  a->controller->assist_flags |= 0x400000u;
  a->controller->stick_magnitude = 0.0f;
  a->controller->buttons = 0;
}
// Every spot player watches the ball (mode 3).
void WatchBall() {
  TEAM_GAME_RECORD* o = Opponents();
  for (GAME_ACTOR* a = o ? o->first_player : nullptr; a; a = Actor_GetNextTeammate(a))
  {
    if (BEHAVIOR_WORD_PARAMS* p = Behavior_GetParams<BEHAVIOR_WORD_PARAMS>(Behavior_PushBallWatch(a))) p->words[0] = 3;
    GameType_SetChallengeAiActive(a, 1);
    GameType_SetChallengeBallMask(a, ~CHALLENGE_BALL_MASK_TOP);
  }
}
// At the catch only the receiver stays active; the others keep only the
// top bit of their ball masks.
void FocusOn(const GAME_ACTOR* receiver) {
  TEAM_GAME_RECORD* o = Opponents();
  for (GAME_ACTOR* a = o ? o->first_player : nullptr; a; a = Actor_GetNextTeammate(a)) {
    GameType_SetChallengeAiActive(a, a == receiver ? 1 : 0);
    if (a != receiver) GameType_SetChallengeBallMask(a, CHALLENGE_BALL_MASK_TOP);
  }
}
void Unlock(GAME_ACTOR* a) {
  if (a && a->controller) a->controller->assist_flags &= ~(0x400000u | 0x4u);
}
void Guard(GAME_ACTOR* defender, GAME_ACTOR* attacker) {
  if (defender && defender->team) CourtEval_ChangeControlState(defender->team, 1, 0, 1);
  if (defender && attacker && services.CourtEval_SetMatchup) services.CourtEval_SetMatchup(defender, attacker);
}

// The out-of-bounds stop and the pass-out by the spot buttons.
void OutOfBoundsStop() {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* holder = ball ? ball->holder : nullptr;
  if (holder && holder->kind == ACTOR_KIND_PLAYER && !Player_MeasureFeetOutOfBounds(holder, -30.48f, nullptr, nullptr))
    GameType_RequestChallengePlayStop(0.0f);
}
void PassOut() {
  GAME_ACTOR* t = Trainee();
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (!t || !t->controller || t->controller->user_slot < 0 || !ball || ball->holder != t) return;
  const uint32_t pressed = services.Online_GetInputPressed ? services.Online_GetInputPressed(t->controller->user_slot) : 0u;
  const int32_t p = GameType_GetPassButtonPosition(pressed);
  if (p < 0) return;
  GAME_ACTOR* target = Player_FindBySlot(Opponents(), p + 1);
  if (!target || GameType_GetChallengeStageCounter(GameType_GetDrillRecord(), p) >= 3) return;
  Lock(t);
  if (services.Behavior_PushPass) services.Behavior_PushPass(t, target);
}

}  // namespace closeout_challenges_local

namespace COL = closeout_challenges_local;

void GameType_SetCloseoutChallengeServices(const CLOSEOUT_CHALLENGE_SERVICES* services) {
  COL::services = services ? *services : CLOSEOUT_CHALLENGE_SERVICES{};
}

const CLOSEOUT_CHALLENGE_SERVICES& GameType_GetCloseoutChallengeServices() { return COL::services; }

int32_t GameType_GetPassButtonPosition(uint32_t pressed) {
  for (const COL::BUTTON_ROW& row : COL::kButtons)
    if (row.mask & pressed) return row.position;
  return -1;
}

int32_t GameType_IsCloseoutLampLit(int32_t spot, int32_t lamp) {
  return lamp >= 0 && lamp < 3 && lamp < GameType_GetChallengeStageCounter(GameType_GetDrillRecord(), spot) ? 1 : 0;
}
int32_t GameType_IsCloseoutButtonShown(int32_t spot) {
  return spot < 0 || spot > 4 || GameType_GetChallengeStageCounter(GameType_GetDrillRecord(), spot) < 3 ? 1 : 0;
}

GAME_ACTOR* GameType_GetCloseoutReceiver() { return COL::World().receiver; }

// ---- AROUND_THE_WORLD ----

void GameType_StartAroundTheWorldAttempt() {
  GameType_StartChallengeAttempt();
  GAME_ACTOR* t = COL::Trainee();
  GameType_GiveBallToActor(t);
  GameType_SetActorDrillBehavior(t, CHALLENGE_KIND_AROUND_THE_WORLD, nullptr);
  if (t && t->controller) t->controller->assist_flags |= 0x645u;
  CourtEval_SetDrillFlags(0x8u);
  COL::WatchBall();
  COL::WORLD_SCRATCH& s = COL::World();
  s.pass_made = 0;
  s.receiver = s.passer = nullptr;
}

void GameType_UpdateAroundTheWorldFrame(float dt) {
  GameType_UpdateChallengeFrame(dt);
  COL::OutOfBoundsStop();
  COL::WORLD_SCRATCH& s = COL::World();
  if (s.pass_made) return;
  COL::PassOut();
  GAME_ACTOR* t = COL::Trainee();
  GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* holder = ball ? ball->holder : nullptr;
  if (!holder || holder == t || holder->kind != ACTOR_KIND_PLAYER) return;
  COL::Unlock(t);
  s.pass_made = 1;
  s.receiver = holder;
  s.passer = t;
  const int32_t moves = static_cast<int32_t>(Util_GetGameRandomGenerator().Next() & 3u);
  const float step = 91.44f + Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())) * 91.44f;
  if (COL::services.Behavior_PushSpotShot) COL::services.Behavior_PushSpotShot(holder, moves, step);
  COL::Guard(t, holder);
  COL::FocusOn(holder);
}

void GameType_OnAroundTheWorldRebound(GAME_ACTOR* rebounder) {
  CourtEval_ClearDrillFlags(0x8u);
  if (!rebounder || rebounder != COL::Trainee()) return;
  if (COL::Blocked()) {
    GameType_RequestChallengePlayStop(0.5f);
    return;
  }
  COL::WORLD_SCRATCH& s = COL::World();
  if (s.receiver) GameType_AwardStageCounter(GameType_GetDrillRecord(), COL::SpotOf(s.receiver));
  const GAME_BALL* ball = Ball_GetCurrentBall();
  const bool third = ball && COL::services.Ball_GetThirdTouchWord && COL::services.Ball_GetThirdTouchWord(ball);
  COL::Score(third ? 13 : 12, 0);
}

void GameType_OnAroundTheWorldSteal(GAME_ACTOR* stealer, GAME_ACTOR*) {
  if (COL::Blocked() || !COL::World().pass_made || stealer != COL::Trainee()) return;
  COL::Score(19, 0);
}

void GameType_OnAroundTheWorldBlock(GAME_BALL*, GAME_ACTOR* blocker) {
  COL::WORLD_SCRATCH& s = COL::World();
  if (COL::Blocked() || !s.pass_made || blocker != COL::Trainee()) return;
  GameType_AwardStageCounter(GameType_GetDrillRecord(), COL::SpotOf(s.receiver));
  COL::Score(20, 0x100);
  s.pass_made = 0;
  s.receiver = s.passer = nullptr;
}

int32_t GameType_FilterAroundTheWorldCandidate(GAME_ACTOR* candidate, int32_t verdict) {
  const COL::WORLD_SCRATCH& s = COL::World();
  if (!s.pass_made) return verdict;
  return candidate && candidate == s.receiver ? 1 : 0;
}

void GameType_InstallAroundTheWorldChallenge() {
  GameType_BeginChallengeInstall(CHALLENGE_OPTION_EVENT_ENDS_ATTEMPT, nullptr);
  CourtEval_SetDrillMatchupResetHook(&GameType_StartAroundTheWorldAttempt);
  CourtEval_SetDrillPerFrameHook(&GameType_UpdateAroundTheWorldFrame);
  CourtEval_SetDrillReboundHook(&GameType_OnAroundTheWorldRebound);
  CourtEval_SetDrillStealHook(&GameType_OnAroundTheWorldSteal);
  CourtEval_SetDrillShotReleaseHook(&GameType_OnAroundTheWorldBlock);
  CourtEval_SetDrillThroughHoopHook([](GAME_BALL*, GAME_ACTOR*) {
    if (!COL::Blocked()) COL::Score(1, 0);
  });
  CourtEval_SetDrillBehaviourChoiceHook(&GameType_FilterAroundTheWorldCandidate);
  CourtEval_SetDrillShotEndedHook(nullptr);
}

// ---- SIGN_OUT ----

int32_t GameType_GetSignOutPhase() { return COL::SignOut().phase; }

namespace closeout_challenges_local {
void ClearSignOut() {
  SIGN_OUT_SCRATCH& s = SignOut();
  s.phase = 0;
  s.ball_player = s.guard = nullptr;
}
// A stop in phase 1 steps the ball player's spot; in phases 0 and 2 it
// costs a penalty step.
void SignOutStop(int32_t event) {
  SIGN_OUT_SCRATCH& s = SignOut();
  ChallengeRecord* r = GameType_GetDrillRecord();
  if (s.phase == 1) {
    GameType_AwardStageCounter(r, SpotOf(s.ball_player));
    Score(event, 0x100);
  } else {
    GameType_AwardSignOutPenalty(r);
    Score(event, 0x40);
  }
}
}  // namespace closeout_challenges_local

void GameType_StartSignOutAttempt() {
  GameType_StartChallengeAttempt();
  COL::SIGN_OUT_SCRATCH& s = COL::SignOut();
  ChallengeHookState& h = *GameType_GetChallengeHookState();
  if (s.phase == 2) {
    if (COL::services.Overlay_PlayDrillBanner) COL::services.Overlay_PlayDrillBanner(4);
    GameType_GiveBallToActor(s.ball_player);
    GameType_SetActorDrillBehavior(s.ball_player, CHALLENGE_KIND_SIGN_OUT, nullptr);
    COL::WatchBall();
    GameType_ReturnToCourtPosition(s.guard, nullptr);
    COL::Guard(s.guard, s.ball_player);
    return;
  }
  GAME_ACTOR* t = COL::Trainee();
  GameType_GiveBallToActor(t);
  GameType_SetActorDrillBehavior(t, CHALLENGE_KIND_SIGN_OUT, nullptr);
  if (t && t->controller) t->controller->assist_flags |= 0x645u;
  COL::WatchBall();
  COL::ClearSignOut();
  if (h.clock_started) GameTimer_Hold(&h.clock);
}

void GameType_UpdateSignOutFrame(float dt) {
  GameType_UpdateChallengeFrame(dt);
  COL::OutOfBoundsStop();
  COL::SIGN_OUT_SCRATCH& s = COL::SignOut();
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (ball && ball->state == 7 && !COL::Blocked()) {
    COL::SignOutStop(19);
    COL::ClearSignOut();
    GameType_GetChallengeHookState()->attempt_over = 1;
    GameType_RequestChallengePlayStop(1.0f);
    return;
  }
  if (s.phase != 0) return;
  if (!COL::Blocked()) COL::PassOut();
  GAME_ACTOR* t = COL::Trainee();
  GAME_ACTOR* holder = ball ? ball->holder : nullptr;
  if (!holder || holder == t || holder->kind != ACTOR_KIND_PLAYER || COL::Blocked()) return;
  COL::Unlock(t);
  s.phase = 1;
  s.ball_player = holder;
  s.guard = t;
  ChallengeHookState& h = *GameType_GetChallengeHookState();
  if (h.clock_started) GameTimer_Release(&h.clock);
  COL::Guard(t, holder);
  if (COL::services.Behavior_PushDelayedAttack) COL::services.Behavior_PushDelayedAttack(holder, 1.5f);
  COL::FocusOn(holder);
}

void GameType_OnSignOutStop(int32_t event) {
  if (COL::Blocked()) return;
  COL::SIGN_OUT_SCRATCH& s = COL::SignOut();
  if (s.phase == 0 && event != 28) return;
  COL::SignOutStop(event);
  COL::ClearSignOut();
}

void GameType_OnSignOutMadeBasket(GAME_BALL* ball, GAME_ACTOR*) {
  if (COL::Blocked() || !ball) return;
  COL::SIGN_OUT_SCRATCH& s = COL::SignOut();
  if (s.phase == 1) {
    uint32_t flags = 0;
    if (!(ball->flags & (BALL_FLAG_RIM | BALL_FLAG_BOARD))) flags |= 0x1;
    if (ball->flags & CHALLENGE_BALL_MID_RANGE) flags |= 0x2;
    if (ball->flags & CHALLENGE_BALL_SHORT_RANGE) flags |= 0x4;
    if (ball->flags & CHALLENGE_BALL_THREE) flags |= 0x8;
    ball->flags &= ~(CHALLENGE_BALL_MID_RANGE | CHALLENGE_BALL_SHORT_RANGE);
    COL::Score(1, flags);
    s.phase = 2;
    GAME_ACTOR* scorer = s.ball_player;
    s.ball_player = s.guard;
    s.guard = scorer;
    return;
  }
  COL::Score(1, 0x40);
  COL::ClearSignOut();
}

void GameType_InstallSignOutChallenge() {
  // The time-out: in phase 0 as in phase 1 (the ball player's spot).
  GameType_BeginChallengeInstall(CHALLENGE_OPTION_EVENT_ENDS_ATTEMPT, [] {
    COL::SIGN_OUT_SCRATCH& s = COL::SignOut();
    if (s.phase == 0) s.phase = 1;
    GameType_OnSignOutStop(28);
  });
  CourtEval_SetDrillMatchupResetHook(&GameType_StartSignOutAttempt);
  CourtEval_SetDrillPerFrameHook(&GameType_UpdateSignOutFrame);
  CourtEval_SetDrillStealHook([](GAME_ACTOR*, GAME_ACTOR*) { GameType_OnSignOutStop(19); });
  CourtEval_SetDrillShotReleaseHook([](GAME_BALL*, GAME_ACTOR*) { GameType_OnSignOutStop(20); });
  CourtEval_SetDrillShotEndedHook([](GAME_BALL* ball, GAME_ACTOR*) -> int32_t {
    if (!ball) return 0;
    ball->flags &= ~(CHALLENGE_BALL_MID_RANGE | CHALLENGE_BALL_SHORT_RANGE);
    if (!(ball->flags & CHALLENGE_BALL_BLOCKED)) GameType_OnSignOutStop(3);
    return 0;
  });
  CourtEval_SetDrillThroughHoopHook(&GameType_OnSignOutMadeBasket);
  CourtEval_SetDrillPeriodHook([](int32_t phase) {
    GameType_OnChallengeRestart(phase);
    if (phase == 0 && GameType_GetChallengeHookState()->stage1_restart) COL::ClearSignOut();
  });
}

const DrillFormationTable* GameType_GetSignOutFormation(int32_t side) {
  if (GameType_GetSignOutPhase() != 2) return side == 0 ? &COL::kSignOutOffTable : &COL::kSignOutDefTable;
  if (side == 0) return &COL::kMakeUpOffTable;
  const int32_t slot = Actor_GetCourtSlot(COL::SignOut().guard);
  return slot >= 1 && slot <= 5 ? &COL::kMakeUpDefTables[slot - 1] : &COL::kSignOutDefTable;
}

int32_t GameType_GetSignOutHeading(int32_t side, const float from[4], const float focus[4]) {
  static constexpr float kCentre[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  const bool make_up = GameType_GetSignOutPhase() == 2;
  const bool face_focus = side == 0 ? make_up : !make_up;
  return GameType_GetHeadingTowards(from, face_focus ? focus : kCentre);
}
