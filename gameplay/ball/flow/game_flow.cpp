#include "gameplay/ball/flow/game_flow.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/ball/free_throw_states.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/actions/ball_anim_reset.h"
#include "gameplay/ball/flow/ball_flow.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/ball/core/ball_gives.h"
#include "gameplay/ball/core/ball_queries.h"
#include "gameplay/ball/contact/contact_arming.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/flow/play_practice.h"
#include "gameplay/ball/shots/shot_releases.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/decisions/court_positioning.h"
#include "gameplay/behavior/restarts/restart_steps.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/gametype/normal/game_state_steps.h"
#include "gameplay/gametype/hooks/game_type_hooks.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/gametype/core/gameplay_hold.h"
#include "gameplay/gametype/normal/normal_game_rules.h"
#include "gameplay/players/clips/anim_passes.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/stoppage/dead_ball_flow.h"
#include "gameplay/coach/game_callbacks.h"
#include "gameplay/rules/stats/box_recorders.h"
#include "gameplay/rules/flow/dead_ball_rules.h"
#include "gameplay/rules/flow/game_flow_hooks.h"
#include "gameplay/rules/flow/game_periods.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/flow/pending_hook.h"
#include "gameplay/rules/flow/possession_change.h"
#include "gameplay/rules/fouls/free_throw_awards.h"
#include "gameplay/rules/fouls/referee_calls.h"
#include "gameplay/rules/flow/restart_rules.h"
#include "gameplay/rules/fouls/rule_tests.h"
#include "gameplay/rules/fouls/rules_areas.h"
#include "gameplay/rules/state/rules_ball.h"
#include "gameplay/rules/fouls/rules_events.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "gameplay/players/stoppage/injuries.h"
#include "gameplay/rules/flow/injury_focus.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/rules/fouls/whistles.h"
#include "gameplay/coach/capture_marks.h"
#include "league/game_mode/settings/game_settings.h"

namespace game_flow_local {

constexpr int32_t kStart = 1;
constexpr int32_t kLive = 10;
constexpr int32_t kClockExpired = 11;
constexpr int32_t kPeriodOver = 12;
constexpr int32_t kReview = 13;
constexpr int32_t kFreeThrows = 14;
constexpr float kLateCapClock = 0.5f;
constexpr float kLastTwoMinutes = 120.0f;
constexpr int32_t kBallShot = 3;
constexpr int32_t kBallDead = 9;
constexpr int32_t kBallReleased = 8;
// Animation flag bits every actor loses while free throws are shot.
constexpr uint32_t kFreeThrowClearedFlags = 0x10u | 0x800003e0u;

const RULES_FLOW_SERVICES& S() { return Rules_GetFlowServices(); }
int32_t seen_serial = -1;
float Dt() { return GameTimer_GetLastStep(); }
float RandomFloat() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }
// Held without the stopped clock's floor: a period's end keeps 0.
void HoldGameClock() { GameTimer_Hold(Rules_GetGameClockTimer()); }

// Whole seconds, an untimed clock (FLT_MAX) read as the largest.
int32_t Whole(float v) {
  const float c = std::ceil(v);
  return c >= 2147483520.0f ? INT32_MAX : c <= -2147483520.0f ? INT32_MIN : static_cast<int32_t>(c);
}

void SecondTicks() {
  RULES_STATE* r = Rules_GetState();
  RULES_GAME_FLOW* f = Rules_GetGameFlow();
  const int32_t s = Whole(r->shot_clock.value);
  const int32_t g = Whole(r->game_clock.value);
  if (GameType_TestRuleBit(0, 0) && s >= 0 && r->game_clock.value >= r->shot_clock.value && s < f->previous_shot_seconds) {
    if (S().CourtEval_OnShotClockSecond) S().CourtEval_OnShotClockSecond(s);
  }
  if (g >= 0 && g < f->previous_game_seconds) {
    if (g < s) {
      if (S().Script_RaiseGameEvent) S().Script_RaiseGameEvent(45);
      if (S().GameType_CountdownCue) S().GameType_CountdownCue(g);
    }
    if (g == 0 && S().Presentation_PostGameclockExpiredEvent) S().Presentation_PostGameclockExpiredEvent();
  }
  f->previous_shot_seconds = s;
  f->previous_game_seconds = g;
}

bool TailRests() {
  if (GameType_GetCurrentStateId() != kPeriodOver) return false;
  // The presentation keeps the state; at game over nothing follows.
  if (S().Presentation_HoldsPeriodEnd && S().Presentation_HoldsPeriodEnd()) return true;
  return Rules_IsGameOver() != 0;
}

// The shooter without the ball gets it on his spot at the line once the
// last shot is settled (not in flight, no player in a shot), his animation
// reset, and goes into the free-throw chain: the set-up of each free throw.
void HandBallToShooter() {
  GAME_ACTOR* shooter = Rules_GetScoringState()->award.shooter;
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (!shooter || !ball) return;
  float& held = Rules_GetGameFlow()->free_throw_hold_time;
  // A shooter fouled with the ball in his hands (a penalty foul on the
  // holder) still holds it where he was fouled: he is set up at the line
  // like one without it, or he would throw from there with his live rows.
  if (Actor_IsHoldingBall(shooter) && Anim_IsInFreeThrowSequence(shooter)) {
    // Without a clip to release it the shot goes by its count.
    held += Dt();
    if (held >= BALL_FREE_THROW_TIME_LIMIT) {
      held = 0.0f;
      Ball_ReleaseFreeThrow(shooter);
    }
    return;
  }
  held = 0.0f;
  const int32_t state = Rules_GetBallState();
  if (state == kBallShot || state == kBallDead || Rules_IsAnyPlayerBusy()) return;
  if (ball->holder) Ball_ReleaseFromHolder(ball, kBallReleased);
  // The rules' set-up of each free throw: the shooter on his spot at the
  // line (the lane players have no places given).
  float spot[4];
  Behavior_GetFreeThrowShooterSpot(spot, shooter);
  Ball_PlaceActorAt(shooter, spot[0], spot[2]);
  Ball_GiveToActorByKind(ball, shooter);
  const RULES_SCORING_STATE* award = Rules_GetScoringState();
  if (award->award.kind != 6 && award->award.left == award->award.awarded && S().Presentation_PostFreeThrowStartEvent)
    S().Presentation_PostFreeThrowStartEvent();
  Anim_ResetActorToDefault(shooter, 0);
  // He starts his routine with no button held, in his stack's saved input
  // too (the frame's restore gives it back): one left by the rows he ran
  // with the ball before the call would end it at once (the routine's lock
  // goes with a held button), and the next move would take him off the line.
  if (shooter->controller) {
    shooter->controller->buttons = 0;
    shooter->controller->stick_magnitude = 0.0f;
    Behavior_SaveControl(shooter);
  }
  // At the line: the trip's attempt record, the shooter facing his basket
  // and the shooter of his ball.
  Ball_PrepareFreeThrowShooter(shooter);
  Player_StartPlayTransition();
  Anim_StartFreeThrowWait(shooter);
  if (!Behavior_StackHolds(shooter, &Behavior_TimedMove123)) Behavior_Push(shooter, &Behavior_TimedMove123);
  // Every free throw settles replay capture's open marks.
  GameType_CloseOpenCaptureMarks(0);
}

// The trip's hand-over holds the shooter's wait at the line. While the
// ball is on its way to him its delay counts down; once it has run out a
// user's confirm press ends it. A program without a free-throw
// presentation to end it has the lane end it: once the shooter holds the
// ball and the others stand on their places, or he has held it for
// BALL_FREE_THROW_LANE_WAIT.
void StepFreeThrowHandOver(GAME_ACTOR* shooter) {
  if (!Rules_IsFreeThrowHandOverPending()) return;
  RULES_SCORING_STATE* s = Rules_GetScoringState();
  if (Rules_IsFreeThrowWaitOver()) s->trip_timer -= Dt();
  const RULES_SCORING_SERVICES* sv = Rules_GetScoringServices();
  if (s->trip_timer <= 0.0f && !GameType_IsGameplayHeld() && sv->Rules_IsConfirmPressed &&
      sv->Rules_IsConfirmPressed()) {
    Rules_EndFreeThrowHandOver();
    return;
  }
  if (!shooter || !Actor_IsHoldingBall(shooter)) return;
  // A player who cannot reach his place is not waited for beyond the
  // lane's limit.
  const bool lane_set = !S().Behavior_IsFreeThrowLaneSet || S().Behavior_IsFreeThrowLaneSet(shooter);
  if (lane_set || Rules_GetGameFlow()->free_throw_hold_time >= BALL_FREE_THROW_LANE_WAIT)
    Rules_EndFreeThrowHandOver();
}

// The state is 12 before the presentation starts: its segment is chosen
// by it.
void EndPeriodFrame(int32_t kind) {
  GameType_SetState(kPeriodOver);
  if (S().Presentation_StartPeriodEnd) S().Presentation_StartPeriodEnd(kind);
}

void PeriodEnd() {
  RULES_STATE* r = Rules_GetState();
  RULES_GAME_FLOW* f = Rules_GetGameFlow();
  const int32_t play_type = GameMode_GetPlayType();
  const TEAM_GAME_RECORD* first = Player_GetTeamGameRecord(0);
  const int32_t margin = Rules_GetScoreMargin(first);
  const bool decided = play_type == 4 || play_type == 5 || margin != 0;
  const int32_t state = GameType_GetCurrentStateId();
  if (state != kClockExpired && state != kReview) {
    if (S().CourtEval_OnClockExpired) S().CourtEval_OnClockExpired();
    GameType_SetState(kClockExpired);
    Rules_StartBuzzerShotWatch();
  }
  r->game_clock.value = 0.0f;
  HoldGameClock();
  if (!Rules_CanGameEndNow()) {
    Rules_StepBuzzerShotTime(Dt());
    return;
  }
  const int32_t ended = r->period;
  if (ended == 2) {
    Rules_EndHalf();
    Rules_ResetTimeoutsForPeriod();
  } else if (ended == 1 || ended == 3) {
    Rules_EndQuarter(ended, 0);
  }
  r->period += 1;
  f->period_over = 1;
  if (r->period > 4 && Rules_IsGameOver() && decided) {
    f->winning_team = Player_GetTeamGameRecord(margin > 0 ? 0 : 1);
    Rules_EndGame(0);
    EndPeriodFrame(2);
    return;
  }
  if (r->period > 4) {
    // A tie: overtime follows.
    Rules_EndQuarter(ended, 0);
    Player_ScheduleRestartCallback(Rules_IsRestartReady, Ball_StartPeriodAfterRestart, nullptr, 0.0f);
    Rules_AddOvertimeTimeouts();
    GAME_BALL* ball = Ball_GetCurrentBall();
    if (ball && !ball->holder && ball->state == 3 && ball->shooter && ball->shooter->kind == ACTOR_KIND_PLAYER) {
      const TEAM_GAME_RECORD* t = ball->shooter->team;
      Rules_OnShotEnded(ball, t && t->court_side ? t->court_side->attack_direction : 1);
      ball->state = 8;
    }
    EndPeriodFrame(1);
    return;
  }
  Player_ScheduleRestartCallback(Rules_IsRestartReady, Ball_StartPeriodAfterRestart, nullptr, 0.0f);
  EndPeriodFrame(1);
}

void Tail() {
  RULES_STATE* r = Rules_GetState();
  if (r->period >= 4 && r->game_clock.value > kLateCapClock) Rules_CapTimeoutsLateGame();
  Ball_UpdateStartCountdown();
  Rules_CheckScoreTargetEnd();
  const int32_t play_type = GameMode_GetPlayType();
  if (Rules_IsGameOver() && (play_type == 4 || play_type == 5)) r->game_clock.value = 0.0f;
  if (r->game_clock.value <= 0.0f && !Rules_IsPendingHookArmed() && GameType_GetCurrentStateId() != kReview) PeriodEnd();
}

}  // namespace game_flow_local

namespace GFL = game_flow_local;

void Ball_UpdateGameFlow() {
  GameType_ShowCoachPrompt();
  RULES_STATE* r = Rules_GetState();
  const int32_t play_type = GameMode_GetPlayType();
  const int32_t option = GameMode_GetPlayTypeOption();
  if (play_type == 3 && option != 1 && option != 2 && option != 4) {
    if (GameType_GetCurrentStateId() == 1) GameType_SetState(GFL::kLive);
    return;
  }
  if (r->game_clock.value > 0.0f && r->game_clock.value < BALL_CLOCK_FLOOR && !Rules_AreClocksRunning()) {
    Rules_TakeBackCourtTime(BALL_CLOCK_FLOOR - r->game_clock.value);
    r->game_clock.value = BALL_CLOCK_FLOOR;
  }
  // The game type's state-change operation, once per frame for the state
  // the last frame left (after the code that set it has finished its set-up).
  if (GameType_GetStateSerial() != GFL::seen_serial) {
    GFL::seen_serial = GameType_GetStateSerial();
    Ball_OnGameStateChange(GameType_GetCurrentStateId(), GameType_GetPreviousStateId());
  }
  GFL::SecondTicks();
  Rules_RunPendingHook();
  GameType_StepCurrentState();
  // A state's step may release a free throw after the ball's step armed the
  // players: the next contact pass meets them armed for the ball as it is.
  Ball_ArmContactCallbacks();
  if (GFL::TailRests()) return;
  GFL::Tail();
}

void Ball_FlowStartOfPlay() {
  // The teaser, then the pregame segment, run before the opening. The
  // teaser's start moves the game to the opening state, whose row waits
  // for them.
  if (GFL::S().Presentation_StartTeaser) GFL::S().Presentation_StartTeaser();
  if (GameType_GetCurrentStateId() != GFL::kStart) return;
  if (GFL::S().Presentation_HoldsStart && GFL::S().Presentation_HoldsStart()) return;
  Ball_ChooseStartOfPlay();
}

void Ball_ChooseStartOfPlay() {
  const int32_t play_type = GameMode_GetPlayType();
  const int32_t option = GameMode_GetPlayTypeOption();
  if (play_type == 4 && GameMode_GetPlayVariant() == 1) {
    Rules_StartThreePointContestPlay();
  } else if (GameMode_IsLocalVariant2()) {
    Rules_StartDunkContestPlay();
  } else if (play_type == 4 || play_type == 5) {
    Ball_OpeningStep();
  } else if (play_type == 3 && option == 4) {
    Ball_StartPlayPractice();
  } else if (play_type == 3 && option == 2) {
    Rules_StartFirstTeamPlay();
  } else if (play_type == 7 && GFL::S().Arena_StartFromSituation) {
    GFL::S().Arena_StartFromSituation();
  } else {
    Ball_StartPlayWithOneBall();
  }
}

void Ball_FlowBeforeWarmUp() {
  const RULES_FLOW_SERVICES& s = GFL::S();
  const auto global = [&](int32_t id) { return s.Script_GetGlobalNumber ? s.Script_GetGlobalNumber(id) : 0.0f; };
  const bool waiting = global(BALL_OPENING_WAIT_GLOBAL) != 0.0f;
  if (waiting && global(BALL_OPENING_DONE_GLOBAL) != 0.0f) {
    Ball_OpeningStepClearWait();
    return;
  }
  if (waiting || (s.Presentation_HoldsStart && s.Presentation_HoldsStart())) return;
  // Once the teaser and the pregame segment are done the opening goes on as
  // a game without them starts: the warm-up's pregame stage waits for a
  // user's confirmation that no input reaches, so the tip comes at once.
  Ball_ChooseStartOfPlay();
}
void Ball_FlowWarmUp() { Ball_UpdateWarmUp(); }
void Ball_FlowPregame() { Ball_UpdatePregameStage(); }
void Ball_FlowTip() {
  Rules_ResetLaneTimers();
  // Both clocks wait for the player who gains the tipped ball.
  GFL::HoldGameClock();
  GameTimer_Hold(Rules_GetShotClockTimer());
  // The toss and the jump are clips; where none carries them the tip ends
  // by its count: a fair draw between the two jumpers.
  if (GameType_GetStateTime() < BALL_TIP_TIME_LIMIT) return;
  const RULES_STATE* r = Rules_GetState();
  GAME_ACTOR* jumper = r->jumpers[GFL::RandomFloat() < 0.5f ? 0 : 1];
  if (!jumper) jumper = r->jumpers[0] ? r->jumpers[0] : r->jumpers[1];
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (!jumper || !ball) return;
  if (ball->holder) Ball_ReleaseFromHolder(ball, 8);
  Ball_SetHolder(ball, jumper);
  Rules_OnPossessionGained(jumper, ball);
}
void Ball_FlowDeadBall() { Rules_OnDeadBall(); }

void Ball_FlowTipReplaced() {
  if (Rules_GetThrowInClock()->value < 0.0f) GameType_SetState(GFL::kLive);
}

void Ball_FlowLivePlay() {
  Rules_ClearControllerFlags(2);
  if (Rules_GetGameClock() > 0.0f) Rules_CheckWhistlesEachFrame(GFL::Dt());
  if (GameType_TestRuleBit(2, 5)) Rules_UpdateBallClearing();
}

void Ball_FlowReview() {
  RULES_GAME_FLOW* f = Rules_GetGameFlow();
  GFL::HoldGameClock();
  if (GameType_GetStateTime() < GameTimer_GetLastStep() * 0.5f) f->review_time = 0.0f;
  f->review_time += GFL::Dt();
  // No referee review clip exists to end it: the limit does.
  if (f->review_time >= BALL_REVIEW_TIME_LIMIT) Rules_EndBasketReview();
}

void Ball_FlowFreeThrows() {
  RULES_STATE* r = Rules_GetState();
  Rules_ClearControllerFlags(2);
  if (GameMode_GetPlayType() != 5) {
    Rules_StopGameClock();
    if (r->free_throw_kind != 7) Rules_ResetShotClockToLength();
  }
  const bool practice_play = GameMode_GetPlayType() == 3 && GameMode_GetPlayTypeOption() == 2;
  if (Player_FindLeadReferee() && !practice_play && GFL::S().MultiAnim_RefereesFreeThrowStep) {
    GFL::S().MultiAnim_RefereesFreeThrowStep();
  } else {
    GFL::HandBallToShooter();
  }
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
    if (a->anim_state) a->anim_state->flag_word1 &= ~GFL::kFreeThrowClearedFlags;
  GAME_ACTOR* shooter = Rules_GetScoringState()->award.shooter;
  GFL::StepFreeThrowHandOver(shooter);
  if (shooter && shooter->team && shooter->team != r->offence) {
    Rules_ChangePossession();
    r->restart_pending = GameType_IsMidFreeThrowTrip() ? 1 : 0;
  }
  GFL::HoldGameClock();
}

void Ball_FlowClockHeld() { GFL::HoldGameClock(); }

void Ball_FlowTimeout() {
  RULES_GAME_FLOW* f = Rules_GetGameFlow();
  GFL::HoldGameClock();
  if (Player_IsInjuryPending() && Rules_StartInjuryFocus()) return;
  if (!f->timeout_benched && GameType_GetStateTime() > 0.0f) {
    f->timeout_benched = 1;
    if (GFL::S().Behavior_SendPlayersToBench) GFL::S().Behavior_SendPlayersToBench(1, 0);
  }
  RULES_STATE* r = Rules_GetState();
  if (r->stoppage_value > 0.0f) {
    r->stoppage_value -= GFL::Dt();
    if (r->stoppage_value < 0.0f) {
      r->stoppage_value = 0.0f;
      f->timeout_over = 1;
    }
  } else {
    f->timeout_over = 1;
  }
  // The presentation ends the timeout when it drives it; without one the
  // timeout ends once over.
  const bool driven = GFL::S().Presentation_DrivesTimeoutEnd && GFL::S().Presentation_DrivesTimeoutEnd();
  if (f->timeout_over && !driven) Rules_EndTimeout();
}

void Ball_FlowStoppage() {
  GFL::HoldGameClock();
  if (Player_IsInjuryPending()) Rules_StartInjuryFocus();
}

void Rules_CapTimeoutsLateGame() {
  const RULES_STATE* r = Rules_GetState();
  const int32_t cap = GameType_GetLateGameTimeoutAllowance(r->game_clock.value);
  for (int32_t side = 0; side < 2; ++side) {
    TEAM_GAME_RECORD* t = Player_GetTeamGameRecord(side);
    if (!t || !t->court_side) continue;
    int32_t* left = t->court_side->timeouts;
    if (left[0] + left[1] <= cap) continue;
    left[0] = std::max(0, std::min(left[0], cap));
    if (r->game_clock.value <= GFL::kLastTwoMinutes) left[1] = 1;
  }
}

void Rules_AddOvertimeTimeouts() {
  const GAMETYPE_TIMEOUT_RULES& g = GameType_GetTimeoutRules();
  for (int32_t side = 0; side < 2; ++side) {
    TEAM_GAME_RECORD* t = Player_GetTeamGameRecord(side);
    if (!t || !t->court_side) continue;
    int32_t* left = t->court_side->timeouts;
    left[0] = std::max(0, g.overtime_full_addition + std::min(left[0], g.overtime_full_carry));
    left[1] = std::max(0, g.overtime_short_addition + std::min(left[1], g.overtime_short_carry));
  }
}

void Rules_ResetTimeoutsForPeriod() {
  for (int32_t side = 0; side < 2; ++side) {
    TEAM_GAME_RECORD* t = Player_GetTeamGameRecord(side);
    if (!t || !t->court_side) continue;
    t->court_side->timeouts[0] = std::min(t->court_side->timeouts[0], GameType_GetFullTimeoutsPerHalf());
    t->court_side->timeouts[1] = 1;
  }
}

void Rules_EndBasketReview() {
  // The two flags that sent the basket to review: cleared, it now counts.
  RULES_SCORING_STATE* s = Rules_GetScoringState();
  s->buzzer_shot_pending = 0;
  s->shot_clock_buzzer = 0;
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) p->flags &= ~0x10u;
  GameType_SetState(GFL::kLive);
  const BALL_FRAME_SEAMS* seams = Ball_GetFrameSeams();
  if (seams && seams->Rules_OnBallThroughHoop) seams->Rules_OnBallThroughHoop(Ball_GetCurrentBall(), 0);
}

