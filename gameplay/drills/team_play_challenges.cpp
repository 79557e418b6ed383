#include "gameplay/drills/team_play_challenges.h"

#include <cmath>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/physics/ball_handlers.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/drills/challenge_behaviors.h"
#include "gameplay/drills/challenge_hooks.h"
#include "gameplay/drills/challenge_scoring.h"
#include "gameplay/drills/challenge_session.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/coach/coach_settings.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/stoppage/match_box_line.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/flow/restart_rules.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"

namespace team_play_challenges_local {

TEAM_PLAY_CHALLENGE_SERVICES services = {};

// The typed views of the drill scratch block.
struct SCREEN_SCRATCH {
  int32_t stage;
  GAME_ACTOR* handler;
  GAME_ACTOR* screener;
  GAME_ACTOR* defender;
  int32_t bonus_given;
};
struct PRESSURE_SCRATCH {
  int32_t bonus_given;
};
struct FASTBREAK_SCRATCH {
  int32_t pair;
  TEAM_GAME_RECORD* attackers;
};
static_assert(sizeof(SCREEN_SCRATCH) <= DRILL_SCRATCH_WORDS * sizeof(int32_t), "fits the drill scratch block");
static_assert(sizeof(PRESSURE_SCRATCH) <= DRILL_SCRATCH_WORDS * sizeof(int32_t), "fits the drill scratch block");
static_assert(sizeof(FASTBREAK_SCRATCH) <= DRILL_SCRATCH_WORDS * sizeof(int32_t), "fits the drill scratch block");
SCREEN_SCRATCH& Screen() { return *static_cast<SCREEN_SCRATCH*>(CourtEval_GetDrillScratch()); }
PRESSURE_SCRATCH& Pressure() { return *static_cast<PRESSURE_SCRATCH*>(CourtEval_GetDrillScratch()); }
FASTBREAK_SCRATCH& Fastbreak() { return *static_cast<FASTBREAK_SCRATCH*>(CourtEval_GetDrillScratch()); }

// The first counter of each period row: the points the row keeps.
void ClearPeriodPoints(BoxScoreBlock* block) {
  if (!block) return;
  for (auto& row : block->period_rows) row[0] = 0;
}

bool Blocked() { return GameType_IsChallengeInputBlocked() != 0; }
void Score(int32_t event, uint32_t flags) { GameType_ScoreChallengeAttemptEvent(event, flags); }
constexpr int32_t kFoulState = 18;
TEAM_GAME_RECORD* TraineeTeam(int32_t kind) {
  GAME_ACTOR* t = GameType_GetChallengeRoleActor(kind, 0);
  return t ? t->team : nullptr;
}
// The common made-basket scorer's bonus flags, the spot flags cleared.
uint32_t BasketFlags(GAME_BALL* ball) {
  uint32_t f = 0;
  if (!ball) return f;
  if (!(ball->flags & (BALL_FLAG_RIM | BALL_FLAG_BOARD))) f |= 0x1;
  if (ball->flags & CHALLENGE_BALL_MID_RANGE) f |= 0x2;
  if (ball->flags & CHALLENGE_BALL_SHORT_RANGE) f |= 0x4;
  if (ball->flags & CHALLENGE_BALL_THREE) f |= 0x8;
  ball->flags &= ~(CHALLENGE_BALL_MID_RANGE | CHALLENGE_BALL_SHORT_RANGE);
  return f;
}
// Parks or unparks players other than the trainee until the team parks n.
void ParkTeam(TEAM_GAME_RECORD* team, const GAME_ACTOR* trainee, int32_t n) {
  int32_t parked = 0;
  for (GAME_ACTOR* a = team ? team->first_player : nullptr; a; a = Actor_GetNextTeammate(a)) {
    if (a == trainee) continue;
    if (parked < n) {
      a->flags |= CHALLENGE_ACTOR_PARKED;
      ++parked;
    } else {
      a->flags &= ~CHALLENGE_ACTOR_PARKED;
    }
  }
}

}  // namespace team_play_challenges_local

namespace TPL = team_play_challenges_local;

void GameType_SetTeamPlayChallengeServices(const TEAM_PLAY_CHALLENGE_SERVICES* services) {
  TPL::services = services ? *services : TEAM_PLAY_CHALLENGE_SERVICES{};
}

const TEAM_PLAY_CHALLENGE_SERVICES& GameType_GetTeamPlayChallengeServices() { return TPL::services; }

// ---- FASTBREAK ----

uint32_t GameType_GetFastbreakFlag() {
  int32_t pair = 0, odd = 0;
  if (!GameType_GetChallengeStagePhase(&pair, &odd)) return 0;
  return odd ? 0x400u : 0x200u;
}

void GameType_OnFastbreakRestart(int32_t phase) {
  int32_t pair = 0, odd = 0;
  if (phase != 0 || !GameType_GetChallengeStagePhase(&pair, &odd)) return;
  static constexpr int32_t kAttackers[4] = {3, 3, 2, 2};
  static constexpr int32_t kDefenders[4] = {2, 1, 2, 1};
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) a->flags &= ~CHALLENGE_ACTOR_PARKED;
  const int32_t first_parks = 3 - (odd ? kDefenders[pair] : kAttackers[pair]);
  const int32_t second_parks = 3 - (odd ? kAttackers[pair] : kDefenders[pair]);
  GameMode_SetHomeVacantPlaces(first_parks);
  GameMode_SetAwayVacantPlaces(second_parks);
  GAME_ACTOR* trainee = GameType_GetChallengeRoleActor(CHALLENGE_KIND_FASTBREAK, 0);
  TPL::ParkTeam(Player_GetTeamGameRecord(0), trainee, first_parks);
  TPL::ParkTeam(Player_GetTeamGameRecord(1), trainee, second_parks);
}

void GameType_StartFastbreakAttempt() {
  GameType_StartChallengeAttempt();
  // Guarded settings: a network game keeps its own.
  GameMode_SetTargetScore(9999);
  GameMode_SetWinningMargin(1);
  RULES_STATE* rules = Rules_GetState();
  rules->shot_clock_length = 8.0f;
  Rules_ResetShotClockToLength();
  GameTimer_Hold(Rules_GetShotClockTimer());
  for (int32_t side = 0; side < 2; ++side) {
    GameType_SetCoachTempo(side, 100);
    GameType_SetCoachFastBreak(side, 0);
    GameType_SetCoachOffensiveRebounding(side, 0);
  }
  Actor_RefreshTeamUserFlags();
  int32_t pair = 0, odd = 0;
  GameType_GetChallengeStagePhase(&pair, &odd);
  TEAM_GAME_RECORD* attackers = Player_GetTeamGameRecord(odd ? 1 : 0);
  GAME_ACTOR* first = nullptr;
  for (GAME_ACTOR* a = attackers ? attackers->first_player : nullptr; a && !first; a = Actor_GetNextTeammate(a))
    if (!(a->flags & CHALLENGE_ACTOR_PARKED)) first = a;
  // The ball layer's give: the rules' possession change would reset and
  // release the shot clock just held.
  if (GAME_BALL* ball = Ball_GetCurrentBall(); ball && first && ball->holder != first) {
    if (ball->holder) Ball_ReleaseFromHolder(ball, 8);
    Ball_AttachToActor(ball, first);
  }
  TPL::FASTBREAK_SCRATCH& s = TPL::Fastbreak();
  s.pair = pair;
  s.attackers = attackers;
  if (attackers && attackers->opponent) CourtEval_ChangeControlState(attackers->opponent, 20, 0, 1);
  GameType_SetActorDrillBehavior(GameType_GetChallengeRoleActor(CHALLENGE_KIND_FASTBREAK, 0), CHALLENGE_KIND_FASTBREAK,
                                 nullptr);
  // The challenge's first attempt starts the game's points from zero.
  const ChallengeRecord* r = GameType_GetDrillRecord();
  if (r && !GameType_IsChallengeRecordDone(r) &&
      GameType_GetChallengeAttemptsLeft(r) == GameType_GetChallengeTotalAttempts(r)) {
    for (int32_t side = 0; side < 2; ++side)
      if (TEAM_GAME_RECORD* team = Player_GetTeamGameRecord(side)) TPL::ClearPeriodPoints(team->box_score);
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
      if (PLAYER_GAME_STATE* g = Player_GetActorGameState(a); g && Actor_GetCourtSlot(a) >= 1)
        TPL::ClearPeriodPoints(&g->rules_record.box_score);
  }
  if (GameType_GetChallengeStage() == 6) GameType_SetDrillStage(2);
}

void GameType_OnFastbreakEvent(int32_t event) {
  const uint32_t flag = GameType_GetFastbreakFlag();
  if (TPL::Blocked() || !flag) return;
  TPL::Score(event, flag);
}

void GameType_OnFastbreakMadeBasket(GAME_BALL* ball, GAME_ACTOR* shooter) {
  if (TPL::Blocked() || !GameType_GetFastbreakFlag()) return;
  const uint32_t flags = TPL::BasketFlags(ball);
  if (shooter && shooter->team == TPL::TraineeTeam(CHALLENGE_KIND_FASTBREAK)) TPL::Score(2, flags | 0x200u);
  else TPL::Score(1, flags | 0x400u);
}

void GameType_OnFastbreakPlayResumed() {
  if (!TPL::Blocked()) GameTimer_Release(Rules_GetShotClockTimer());
  if (GAME_ACTOR* handler = Rules_GetBallHolder(); handler && handler->team)
    GameType_SetCoachFastBreak(handler->team == Player_GetTeamGameRecord(0) ? 0 : 1, 100);
  Actor_RefreshTeamUserFlags();
}

void GameType_UpdateFastbreakFrame(float dt) {
  GameType_UpdateChallengeFrame(dt);
  const int32_t state = GameType_GetCurrentStateId();
  if (!TPL::Blocked() && state == TPL::kFoulState && Rules_GetShotClock() <= 0.0f) {
    const uint32_t flag = GameType_GetFastbreakFlag();
    if (flag) TPL::Score(28, flag);
  }
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (state == GAME_STATE_LIVE && ball && ball->state == 8) Ball_SetState(ball, 7);
}

void GameType_InstallFastbreakChallenge() {
  GameType_BeginChallengeInstall(CHALLENGE_OPTION_EVENT_ENDS_ATTEMPT, nullptr);
  CourtEval_SetDrillMatchupResetHook(&GameType_StartFastbreakAttempt);
  CourtEval_SetDrillResumeHook(&GameType_OnFastbreakPlayResumed);
  CourtEval_SetDrillPerFrameHook(&GameType_UpdateFastbreakFrame);
  CourtEval_SetDrillPeriodHook(&GameType_OnFastbreakRestart);
  CourtEval_SetDrillThroughHoopHook(&GameType_OnFastbreakMadeBasket);
  CourtEval_SetDrillStealHook([](GAME_ACTOR*, GAME_ACTOR*) { GameType_OnFastbreakEvent(19); });
  CourtEval_SetDrillShotReleaseHook([](GAME_BALL*, GAME_ACTOR*) { GameType_OnFastbreakEvent(20); });
  CourtEval_SetDrillShotEndedHook([](GAME_BALL* ball, GAME_ACTOR*) -> int32_t {
    if (!ball) return 0;
    ball->flags &= ~(CHALLENGE_BALL_MID_RANGE | CHALLENGE_BALL_SHORT_RANGE);
    if (!(ball->flags & CHALLENGE_BALL_BLOCKED)) GameType_OnFastbreakEvent(3);
    return 0;
  });
}

// ---- SCREEN_AND_ROLL ----

uint32_t GameType_GetScreenAndRollFlag() {
  int32_t stage = 0;
  if (!GameType_GetChallengeOpenStage(&stage)) return 0;
  return 0x40u << stage;
}

void GameType_StartScreenAndRollAttempt() {
  GameType_StartChallengeAttempt();
  TPL::SCREEN_SCRATCH& s = TPL::Screen();
  s = TPL::SCREEN_SCRATCH{};
  int32_t stage = 0;
  if (!GameType_GetChallengeOpenStage(&stage)) return;
  GAME_ACTOR* trainee = GameType_GetChallengeRoleActor(CHALLENGE_KIND_SCREEN_AND_ROLL, 0);
  GAME_ACTOR* mate = GameType_GetChallengeRoleActor(CHALLENGE_KIND_SCREEN_AND_ROLL, 2);
  GAME_ACTOR* first = GameType_GetChallengeRoleActor(CHALLENGE_KIND_SCREEN_AND_ROLL, 7);
  GAME_ACTOR* second = GameType_GetChallengeRoleActor(CHALLENGE_KIND_SCREEN_AND_ROLL, 8);
  s.stage = stage;
  s.handler = stage == 0 ? trainee : stage == 1 ? mate : first;
  s.screener = stage == 0 ? mate : stage == 1 ? trainee : second;
  s.defender = stage == 2 ? trainee : first;
  if (TPL::services.Overlay_PlayDrillBanner) TPL::services.Overlay_PlayDrillBanner(stage + 1);
  GameType_GiveBallToActor(s.handler);
  for (GAME_ACTOR* a : {s.handler, s.screener, s.defender})
    if (a && TPL::services.Behavior_PushScreenAndRoll) TPL::services.Behavior_PushScreenAndRoll(a);
  if (s.defender && s.defender->team) CourtEval_ChangeControlState(s.defender->team, 1, 0, 1);
  if (s.defender && s.handler && TPL::services.CourtEval_SetMatchup) TPL::services.CourtEval_SetMatchup(s.defender, s.handler);
  GameType_SetActorDrillBehavior(trainee, CHALLENGE_KIND_SCREEN_AND_ROLL, nullptr);
  if (trainee && trainee->controller) trainee->controller->assist_flags |= 0x1042u;
}

void GameType_OnScreenAndRollPick(GAME_ACTOR* screener, GAME_ACTOR*, int32_t, int32_t) {
  TPL::SCREEN_SCRATCH& s = TPL::Screen();
  if (TPL::Blocked() || s.bonus_given || !screener) return;
  GAME_ACTOR* trainee = GameType_GetChallengeRoleActor(CHALLENGE_KIND_SCREEN_AND_ROLL, 0);
  const bool own = s.stage == 1 && screener == trainee;
  const bool mates = s.stage == 0 && screener == s.screener;
  if (!own && !mates) return;
  // 100 for the trainee's own screen; flag bit 0 pays the team-mate's 50.
  GameType_AwardChallengeFlat(GameType_GetDrillRecord(), CHALLENGE_FLAT_SCREEN_AND_ROLL, mates ? 1u : 0u);
  s.bonus_given = 1;
}

void GameType_OnScreenAndRollEvent(int32_t event) {
  const uint32_t flag = GameType_GetScreenAndRollFlag();
  if (TPL::Blocked() || !flag) return;
  TPL::Score(event, flag);
}

void GameType_InstallScreenAndRollChallenge() {
  GameType_BeginChallengeInstall(CHALLENGE_OPTION_EVENT_ENDS_ATTEMPT, [] { GameType_OnScreenAndRollEvent(28); });
  CourtEval_SetDrillMatchupResetHook(&GameType_StartScreenAndRollAttempt);
  CourtEval_SetDrillPickCollisionHook(&GameType_OnScreenAndRollPick);
  CourtEval_SetDrillStealHook([](GAME_ACTOR*, GAME_ACTOR*) { GameType_OnScreenAndRollEvent(19); });
  CourtEval_SetDrillShotReleaseHook([](GAME_BALL*, GAME_ACTOR*) { GameType_OnScreenAndRollEvent(20); });
  CourtEval_SetDrillShotEndedHook([](GAME_BALL* ball, GAME_ACTOR*) -> int32_t {
    if (!ball) return 0;
    ball->flags &= ~(CHALLENGE_BALL_MID_RANGE | CHALLENGE_BALL_SHORT_RANGE);
    if (!(ball->flags & CHALLENGE_BALL_BLOCKED)) GameType_OnScreenAndRollEvent(3);
    return 0;
  });
  CourtEval_SetDrillThroughHoopHook([](GAME_BALL* ball, GAME_ACTOR*) {
    const uint32_t flag = GameType_GetScreenAndRollFlag();
    if (TPL::Blocked() || !flag) return;
    TPL::Score(1, TPL::BasketFlags(ball) | flag);
  });
  CourtEval_SetDrillPerFrameHook([](float dt) {
    GameType_UpdateChallengeFrame(dt);
    const GAME_BALL* ball = Ball_GetCurrentBall();
    if (ball && ball->state == 7) GameType_OnScreenAndRollEvent(19);
  });
}

int32_t GameType_GetScreenAndRollRole(const GAME_ACTOR* actor) {
  const TPL::SCREEN_SCRATCH& s = TPL::Screen();
  if (!actor) return -1;
  return actor == s.handler ? 0 : actor == s.screener ? 1 : actor == s.defender ? 2 : -1;
}

GAME_ACTOR* GameType_GetScreenAndRollActor(int32_t role) {
  const TPL::SCREEN_SCRATCH& s = TPL::Screen();
  return role == 0 ? s.handler : role == 1 ? s.screener : role == 2 ? s.defender : nullptr;
}

// ---- FULL_COURT_PRESSURE ----

uint32_t GameType_GetPressureSide(int32_t* sign) {
  const int32_t left = GameType_GetChallengeAttemptsLeft(GameType_GetDrillRecord());
  const bool even = (left % 2) == 0;
  if (sign) *sign = even ? 1 : -1;
  return even ? 0x400u : 0x200u;
}

void GameType_StartFullCourtPressureAttempt() {
  GameType_StartChallengeAttempt();
  GAME_ACTOR* trainee = GameType_GetChallengeRoleActor(CHALLENGE_KIND_FULL_COURT_PRESSURE, 0);
  RULES_STATE* rules = Rules_GetState();
  rules->shot_clock_length = 24.0f;
  Rules_ResetShotClockToLength();
  GameType_SetActorDrillBehavior(trainee, CHALLENGE_KIND_FULL_COURT_PRESSURE, nullptr);
  Rules_SetUpBaselineInbound();
  if (TEAM_GAME_RECORD* d = rules->defence) CourtEval_ChangeControlState(d, 13, 0, 1);
  for (int32_t side = 0; side < 2; ++side) {
    GameType_SetCoachTempo(side, 100);
    GameType_SetCoachFastBreak(side, 0);
    GameType_SetCoachOffensiveRebounding(side, 0);
  }
  Actor_RefreshTeamUserFlags();
  for (GAME_BALL* ball = Ball_GetFirstBall(); ball; ball = ball->next)
    if (!ball->holder) Ball_StopMotion(ball);
  TPL::Pressure().bonus_given = 0;
}

void GameType_UpdateFullCourtPressureFrame(float dt) {
  GameType_UpdateChallengeFrame(dt);
  TPL::PRESSURE_SCRATCH& s = TPL::Pressure();
  if (TPL::Blocked() || s.bonus_given || Rules_GetState()->defence_touched_ball) return;
  if (Rules_GetState()->offence == TPL::TraineeTeam(CHALLENGE_KIND_FULL_COURT_PRESSURE))
    GameType_AwardChallengeFlat(GameType_GetDrillRecord(), CHALLENGE_FLAT_FULL_COURT, 0);
  s.bonus_given = 1;
}

void GameType_OnPressureOutcome(int32_t event) {
  if (TPL::Blocked()) return;
  int32_t sign = 1;
  const uint32_t flag = GameType_GetPressureSide(&sign);
  const float length = Rules_GetShotClockLength();
  float t = Rules_IsShotClockActive() ? Rules_GetShotClock() : length;
  if (t < 0.0f) t = 0.0f;
  const float amount = event == 1 ? -static_cast<float>(sign) * (length - t) : static_cast<float>(sign) * t;
  ChallengeRecord* r = GameType_GetDrillRecord();
  if (!(*r)[CHALLENGE_WORD_DONE]) {
    if (amount > 0.0f) r->SetFloat(8, r->Float(8) + amount);
    else if (amount < 0.0f) r->SetFloat(9, r->Float(9) + amount);
  }
  TPL::Score(event, flag);
}

void GameType_InstallFullCourtPressureChallenge() {
  GameType_BeginChallengeInstall(CHALLENGE_OPTION_EVENT_ENDS_ATTEMPT, [] { GameType_OnPressureOutcome(28); });
  CourtEval_SetDrillMatchupResetHook(&GameType_StartFullCourtPressureAttempt);
  CourtEval_SetDrillPerFrameHook(&GameType_UpdateFullCourtPressureFrame);
  CourtEval_SetDrillPossessionChangeHook([](TEAM_GAME_RECORD*, TEAM_GAME_RECORD*) {
    if (!GameType_GetChallengeHookState()->restart_pending) GameType_OnPressureOutcome(28);
  });
  CourtEval_SetDrillThroughHoopHook([](GAME_BALL*, GAME_ACTOR*) { GameType_OnPressureOutcome(1); });
  CourtEval_SetDrillShotEndedHook([](GAME_BALL* ball, GAME_ACTOR*) -> int32_t {
    if (ball) ball->flags &= ~(CHALLENGE_BALL_MID_RANGE | CHALLENGE_BALL_SHORT_RANGE);
    GameType_OnPressureOutcome(3);
    return 0;
  });
  CourtEval_SetDrillStealHook([](GAME_ACTOR*, GAME_ACTOR*) { GameType_OnPressureOutcome(19); });
  CourtEval_SetDrillShotReleaseHook(nullptr);
}
