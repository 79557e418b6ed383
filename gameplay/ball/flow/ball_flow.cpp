/*
 * Moves the match between game states and puts the ball, the players and the rules' state in order
 * for each kind of start. Most entry points set the game state, record the spot and the two
 * jumpers, then release the ball from its holder and hand it on. Two records are shared here: the
 * restart placement, mirrored into the rules' state, and the warm-up's progress. Setting a state
 * does not run its side effects on the spot: Ball_UpdateGameFlow sees the changed serial later and
 * calls Ball_OnGameStateChange. The opening runs as a chain from the script's wait through the
 * choice of team to a check ball, a baseline restart or a shoot-out.
 */
#include "gameplay/ball/flow/ball_flow.h"

#include <cmath>

#include "engine/input/actor_controller.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/actions/ball_actor_anim.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/core/ball_gives.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/restarts/gather_around.h"
#include "gameplay/gametype/normal/game_state_steps.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/services/multianim_game_order.h"
#include "gameplay/players/events/event_hooks.h"
#include "gameplay/players/scripts/script_records.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/flow/game_periods.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/flow/pending_hook.h"
#include "gameplay/rules/flow/possession_change.h"
#include "gameplay/rules/flow/restart_rules.h"
#include "gameplay/rules/fouls/rule_tests.h"
#include "gameplay/rules/state/rules_catch.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"

namespace ball_flow_local {
constexpr int32_t kOpeningWaitGlobal = BALL_OPENING_WAIT_GLOBAL;
constexpr int32_t kOpeningDoneGlobal = BALL_OPENING_DONE_GLOBAL;
constexpr int32_t kOpeningEvent = 232;  // the opening's game event

constexpr int32_t kWarmUp = 3;
constexpr int32_t kPregame = 4;
constexpr int32_t kTip = 7;
constexpr int32_t kThrowIn = 8;
constexpr int32_t kTipReplaced = 9;
constexpr int32_t kLive = 10;
constexpr int32_t kFreeThrows = 14;
constexpr int32_t kStoppage = 18;
constexpr uint32_t kResetControlFlag = 0x4000u;
constexpr int32_t kJumperSlot = 5;
constexpr int32_t kShootingRating = 3;
constexpr uint32_t kWarmUpBallFlag = 0x1000u;
constexpr float kIntroMark = 1.0f;
// Counted from the warm-up's mark, not from the moment sub-state 3 is entered.
constexpr float kWalkOffTime = 6.0f;

// Once SetPlacement has set the use flag the point outlives the restart that set it, and a later
// Ball_RestartAtPlacement uses it again; Ball_ResetGameplay clears it.
BALL_RESTART_PLACEMENT placement{};
BALL_WARM_UP warm_up{};

float RandomFloat() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }
float Now() { return GameTimer_GetRootSeconds(); }
TEAM_GAME_RECORD* Team(int32_t side) { return Player_GetTeamGameRecord(side); }
TEAM_GAME_RECORD* Opponent(const TEAM_GAME_RECORD* t) { return t ? t->opponent : nullptr; }

// Null for a null team or when no teammate stands in the slot, so callers can pass on a missing
// team record.
GAME_ACTOR* SlotPlayer(const TEAM_GAME_RECORD* team, int32_t slot) {
  for (GAME_ACTOR* a = team ? team->first_player : nullptr; a; a = Actor_GetNextTeammate(a))
    if (Actor_GetCourtSlot(a) == slot) return a;
  return nullptr;
}

// Writes the spot and the jumpers twice, here and in the rules' state, and the two copies must
// stay equal. The point may be the placement's own, as in Ball_RestartAtPlacement: copying it onto
// itself changes nothing.
void SetPlacement(const float point[4]) {
  placement.players[0] = SlotPlayer(Team(0), kJumperSlot);
  placement.players[1] = SlotPlayer(Team(1), kJumperSlot);
  for (int32_t i = 0; i < 4; ++i) placement.point[i] = point[i];
  placement.use = 1;
  RULES_STATE* r = Rules_GetState();
  for (int32_t i = 0; i < 4; ++i) r->restart_point[i] = point[i];
  r->jumpers[0] = placement.players[0];
  r->jumpers[1] = placement.players[1];
}

// Every ball of the list with the flag (on) or without it, released into
// state 8 when held.
void MarkBalls(int32_t on, int32_t release) {
  for (GAME_BALL* b = Ball_GetFirstBall(); b; b = b->next) {
    if (on) b->flags |= kWarmUpBallFlag;
    else b->flags &= ~kWarmUpBallFlag;
    // The release looks at the holder alone, whichever way the flag is being set.
    if (release && b->holder) Ball_ReleaseFromHolder(b, 8);
  }
}

// A held ball is let go before it is given, so the old holder does not keep it. Without a current
// ball nothing happens.
void GiveToStartingActor() {
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (!ball) return;
  if (ball->holder) Ball_ReleaseFromHolder(ball, 8);
  Ball_GiveToActorByKind(ball, Ball_GetStartingActor());
}

// The team by rule word 3: 1 the first, 2 the second, 3 a coin flip.
TEAM_GAME_RECORD* OpeningTeam(uint32_t word) {
  // Any other word, 0 included, falls through to the first team. ChooseOpeningTeam takes word 0
  // out beforehand, but Ball_StartPlayAtPeriod does not, so there 0 means the first team. The
  // generator is drawn from for word 3 alone.
  if (word == 2) return Team(1);
  if (word == 3) return Team(RandomFloat() < 0.5f ? 0 : 1);
  return Team(0);
}

// The chosen team gets the ball: it becomes the defence, then the change
// swaps it onto offence.
void GiveTeamPossession(TEAM_GAME_RECORD* team) {
  RULES_STATE* r = Rules_GetState();
  r->defence = team;
  r->offence = Opponent(team);
  Rules_ChangePossession();
  Rules_GetGameFlow()->opening_team = team;
}

// The opening possession by rule word 3: 0 a shoot-out of a random team's
// best shooter (0 returned), else the team by the word gets the ball.
int32_t ChooseOpeningTeam() {
  // A restart still waiting from before is dropped first, so that it cannot fire into the opening
  // chosen here.
  Rules_ClearPendingHook();
  const uint32_t word = GameType_GetRuleWord(3);
  if (word == 0) {
    Ball_ChoosePossessionShooter(Team(RandomFloat() < 0.5f ? 0 : 1), 0);
    return 0;
  }
  GiveTeamPossession(OpeningTeam(word));
  return 1;
}

}  // namespace ball_flow_local

namespace BFL = ball_flow_local;

BALL_RESTART_PLACEMENT* Ball_GetRestartPlacement() { return &BFL::placement; }
BALL_WARM_UP* Ball_GetWarmUp() { return &BFL::warm_up; }

// Counts the referees in list order, so the third is index 2; with fewer than three the loop runs
// out and the first player is taken.
GAME_ACTOR* Ball_GetStartingActor() {
  int32_t i = 0;
  for (GAME_ACTOR* a = Actor_GetKindHead(ACTOR_KIND_REFEREE); a; a = Actor_GetNextOfKind(a), ++i)
    if (i == 2) return a;
  return Actor_GetFirstPlayer();
}

void Ball_StartWarmUp() {
  BALL_WARM_UP& w = BFL::warm_up;
  w = BALL_WARM_UP{};
  // Read before the state is set below, since afterwards the test would see the warm-up's own
  // state and not the one it was started from.
  w.allowed = GameType_GetCurrentStateId() == BFL::kPregame ? 1 : 0;
  GameType_SetState(BFL::kWarmUp);
  const float centre[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  BFL::SetPlacement(centre);
  // The warm-up ends 35 s from now at the latest.
  Rules_ScheduleRestartIn(Rules_IsRestartDue, Ball_EndWarmUp, BALL_WARM_UP_LIMIT);
  BFL::MarkBalls(1, 0);
}

// Moves on by at most one sub-state a call. If sub-state 1 runs at 100.0 s the mark is 101.0;
// sub-state 3 follows once the time is past 101.0, and the warm-up ends once it is past 107.0,
// well inside the 35 s limit.
void Ball_UpdateWarmUp() {
  BALL_WARM_UP& w = BFL::warm_up;
  const RULES_FLOW_SERVICES& s = Rules_GetFlowServices();
  switch (w.sub_state) {
    case 0:
      // No warm-up assignments or intro exist: the intro is ready at once.
      w.intro_ready = 1;
      w.sub_state = 1;
      return;
    case 1:
      w.mark = BFL::Now() + BFL::kIntroMark;
      w.started = 1;
      if (s.Behavior_SendPlayersToBench) s.Behavior_SendPlayersToBench(1, 0);
      w.sub_state = 2;
      return;
    case 2:
      if (BFL::Now() > w.mark) w.sub_state = 3;
      return;
    default:
      if (BFL::Now() > w.mark + BFL::kWalkOffTime) Ball_EndWarmUp();
      return;
  }
}

// Reached from the step above or from the restart scheduled by Ball_StartWarmUp, whichever comes
// first.
void Ball_EndWarmUp() {
  // Its own scheduled call is withdrawn, or it would end the warm-up a second time during play.
  // Another action waiting in the hook is left alone.
  if (Rules_GetPendingAction() == &Ball_EndWarmUp) Rules_ClearPendingHook();
  const int32_t started = BFL::warm_up.started;
  BFL::warm_up.sub_state = 0;
  // Needed when the warm-up ended before sub-state 1 had run and set the started mark.
  if (!started) MultiAnim_ResetForPeriod();
  // The count is cut to one before the flag is cleared, so the list walked next is the one play
  // goes on with.
  Ball_SetBallCount(1);
  BFL::MarkBalls(0, 0);
  BFL::GiveToStartingActor();
  Ball_ResetActorsForRestart();
  GameType_SetState(BFL::kTip);
  Rules_StartPeriod();
}

void Ball_StartPlayWithOneBall() {
  GameType_SetState(BFL::kTip);
  const float centre[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  BFL::SetPlacement(centre);
  // Every held ball is released before the count drops to one, and the flag is up just for the
  // change of count.
  BFL::MarkBalls(1, 1);
  Ball_SetBallCount(1);
  BFL::MarkBalls(0, 0);
  BFL::GiveToStartingActor();
}

void Rules_SetupJumpBall(const float spot[4], GAME_ACTOR* first, GAME_ACTOR* second) {
  GameType_SetState(BFL::kTip);
  BFL::SetPlacement(spot);
  // The jumpers named, in place of the court slots' own.
  BFL::placement.players[0] = first;
  BFL::placement.players[1] = second;
  // Both copies are overwritten after SetPlacement, which has just filled in the slot-5 players.
  // Ball_FlowTip draws the winner from the rules' copy when the tip runs out of time, so a missed
  // write there would give the ball to the wrong man.
  RULES_STATE* r = Rules_GetState();
  r->jumpers[0] = first;
  r->jumpers[1] = second;
  BFL::GiveToStartingActor();
}

void Ball_RestartAtPlacement() {
  GameType_SetState(BFL::kTip);
  const float centre[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  // The jumpers are looked up afresh from slot 5 even when the stored point is kept.
  BFL::SetPlacement(BFL::placement.use ? BFL::placement.point : centre);
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (!ball) return;
  // A held ball and one in shot state 3 both end in state 8; a loose ball in another state keeps
  // it.
  if (ball->holder) Ball_ReleaseFromHolder(ball, 8);
  else if (ball->state == 3) ball->state = 8;
  Ball_StopMotion(ball);
  Ball_PlaceLooseAt(BFL::placement.point);
  Ball_ResetActorsForRestart();
}

void Ball_RestartFromPlacementCallback() {
  GAME_BALL* ball = Ball_GetCurrentBall();
  // The player who shot takes the ball for an instant and lets it go at once, which leaves it
  // released in state 8 for the restart. A shooter of another kind is passed over.
  if (ball && ball->shooter && ball->shooter->kind == ACTOR_KIND_PLAYER) {
    Rules_GiveBallToActor(ball, ball->shooter);
    Ball_ReleaseFromHolder(ball, 8);
  }
  Ball_RestartAtPlacement();
}

void Ball_ReplaceTipOff(int32_t) {
  for (GAME_BALL* b = Ball_GetFirstBall(); b; b = b->next)
    if (b->holder) Ball_ReleaseFromHolder(b, 8);
  RULES_STATE* r = Rules_GetState();
  GameTimer* tip = Rules_GetThrowInClock();
  // Loaded before the timer is let run. Ball_FlowTipReplaced goes to live play when the value
  // falls below zero, so about half a second after this call.
  tip->value = BALL_TIP_REPLACED_CLOCK;
  GameTimer_Release(tip);
  GameType_SetState(BFL::kTipReplaced);
  // Without an offence or a first player the balls stay released and nobody is given one.
  GAME_ACTOR* first = r->offence ? r->offence->first_player : nullptr;
  if (first) Ball_GiveToActorByKind(Ball_GetCurrentBall(), first);
}

void Ball_StartLivePlay(GAME_ACTOR* inbounder, GAME_ACTOR*) {
  RULES_STATE* r = Rules_GetState();
  GameTimer* count = Rules_GetThrowInClock();
  count->value = BALL_THROW_IN_CLOCK;
  GameTimer_Hold(count);
  Rules_ResetLaneTimers();
  // False just for a throw-in marked as front court that also fails the backcourt-or-late test;
  // both fields below then become 0.
  const bool back = !r->throw_in_in_frontcourt || Rules_IsBackcourtOrLateThrowIn();
  r->backcourt_inbound = back ? 1 : 0;
  // A throw-in from the front court puts the ball over the half line already.
  r->defence_touched_ball = back ? 1 : 0;
  // The throw-in resumes play after every made basket. The street games'
  // state changes leave the rules alone, so it is here, not only in the
  // normal game's state change, that the dead ball ends.
  r->dead_ball = 0;
  GameType_SetState(BFL::kLive);
  (void)inbounder;
  r->inbound_phase = 0;
}

void Ball_StartPlayAtPeriod(int32_t) {
  BFL::GiveTeamPossession(BFL::OpeningTeam(GameType_GetRuleWord(3)));
  RULES_STATE* r = Rules_GetState();
  // Counts 0 to 3 restart with a check ball; from 4 on play starts with a baseline throw-in.
  if (r->period_count < 4) {
    Rules_RestartWithCheckBall(nullptr, 0);
  } else {
    Rules_SetUpBaselineRestart();
    GameType_SetState(BFL::kThrowIn);
  }
  Rules_GetState()->restart_pending = 1;
}

void Ball_UpdateStartCountdown() {
  RULES_STATE* r = Rules_GetState();
  // With no mark set a call does no more than try to arm one for each team; the counting starts
  // with a later call.
  if (!r->earliest_mark_set) {
    for (int32_t side = 0; side < 2; ++side) Rules_ArmPeriodEndMark(Player_GetTeamGameRecord(side));
    return;
  }
  // The countdown holds off any other restart.
  if (GameType_GetCurrentStateId() == BFL::kStoppage) Rules_ClearPendingHook();
  r->earliest_mark -= GameTimer_GetLastStep();
  // The mark keeps falling while a player is busy, so the start comes on the first call that finds
  // nobody busy. With 0.02 left and a step of 0.03 the mark is -0.01 and play may start at once.
  if (r->earliest_mark > 0.0f || Rules_IsAnyPlayerBusy()) return;
  // Cleared before play starts, so that the next call arms a new mark and does not fire again on
  // the spent one.
  r->earliest_mark_set = 0;
  // The settings' possession choice has no word: the first team record.
  Rules_StartPlayWithPossession(0);
}

// Ball_UpdateGameFlow calls this once for a changed serial, before the new state's step, so
// several changes between two frames give a single call.
void Ball_OnGameStateChange(int32_t new_state, int32_t old_state) {
  RULES_STATE* r = Rules_GetState();
  // The made basket is remembered throughout the throw-in that follows it and forgotten on leaving
  // that state.
  if (old_state == BFL::kThrowIn && new_state != BFL::kThrowIn) r->made_basket = 0;
  if (old_state == BFL::kLive && new_state == BFL::kStoppage) Rules_StopGameClock();
  if (new_state == BFL::kThrowIn && old_state != BFL::kThrowIn) Rules_GivePossessionToThrowInTeam();
  if (new_state == BFL::kLive && old_state != BFL::kLive) {
    r->run_baseline_allowed = 0;
    // The dead ball signalled by the ball's settling ends with play resuming.
    r->dead_ball = 0;
    Actor_UpdateCourtEndPoints();
  }
  const bool leaves_live = old_state == BFL::kLive && new_state != BFL::kLive;
  // Going from 18 to 8 or from 7 to 10 counts as resuming. From 8 to 10 does not, as the throw-in
  // has already resumed play, nor does anything from free throws (14); from 10 to 8 is ruled out
  // by leaves_live.
  const bool resumes = (new_state == BFL::kLive || new_state == BFL::kThrowIn) && old_state != BFL::kThrowIn &&
                       old_state != BFL::kFreeThrows;
  if (!leaves_live && resumes && Rules_GetFlowServices().Overlay_OnPeriodEnd) Rules_GetFlowServices().Overlay_OnPeriodEnd();
}

void Ball_ResetTeamPlayers(TEAM_GAME_RECORD* team) {
  if (!team) return;
  auto reset = [](GAME_ACTOR* a) {
    Behavior_ClearStack(a);
    // The pin is taken off after the clear, so a pinned top survives this reset but is no longer
    // held against the next one.
    if (a->behavior_stack) a->behavior_stack->flags &= ~(BEHAVIOR_STACK_FLAG0 | BEHAVIOR_STACK_PINNED);
    Ball_RestoreActorDefaultAnim(a);
    if (a->anim_state) a->anim_state->stance_request = 0;
    if (ACTOR_CONTROLLER* c = a->controller) {
      c->assist_flags |= BFL::kResetControlFlag;
      c->buttons = 0;
      c->stick_magnitude = 0.0f;
    }
    Player_StopNamedScript(a);
  };
  for (GAME_ACTOR* a = team->first_player; a; a = Actor_GetNextTeammate(a)) reset(a);
  // The bench list holds both teams, hence the test of the team.
  for (GAME_ACTOR* a = Actor_GetKindHead(ACTOR_KIND_BENCH); a; a = Actor_GetNextOfKind(a))
    if (a->team == team) reset(a);
}

void Ball_ResetActorsForRestart() {
  // Every player of both teams, then the bench: the stack back to its base
  // (a pinned top kept); a player whose stance is the tip's (1, 2 or 8)
  // keeps his animation and hears hook 24, the others return to their
  // default animation and hear hook 20.
  auto reset = [](GAME_ACTOR* a) {
    Behavior_ClearStack(a);
    // An actor without an animation state counts as stance 0 and takes the default path.
    const int32_t stance = a->anim_state ? a->anim_state->stance_request : 0;
    if (stance == 1 || stance == 2 || stance == 8) {
      Player_DispatchEventHook(a, PLAYER_EVENT_RESET_POSITIONS, 0);
      return;
    }
    Ball_RestoreActorDefaultAnim(a);
    Player_DispatchEventHook(a, PLAYER_EVENT_GAME_START, 0);
  };
  for (int32_t side = 0; side < 2; ++side) {
    const TEAM_GAME_RECORD* t = Player_GetTeamGameRecord(side);
    for (GAME_ACTOR* a = t ? t->first_player : nullptr; a; a = Actor_GetNextTeammate(a)) reset(a);
  }
  for (GAME_ACTOR* a = Actor_GetKindHead(ACTOR_KIND_BENCH); a; a = Actor_GetNextOfKind(a)) reset(a);
}

void Ball_ResetGameplay(int32_t full) {
  BFL::warm_up = BALL_WARM_UP{};
  BFL::placement = BALL_RESTART_PLACEMENT{};
  Rules_ClearPendingHook();
  Rules_ResetGameFlow();
  GameType_ResetStateSteps();
  Ball_ReleaseAll();
  if (!full) return;
  PLAYER_GAME_STATE* states = Player_GetGameStates();
  // A missing table is caught by the loop's condition. Form starts at level 2, everything else at
  // zero.
  for (int32_t i = 0; states && i < PLAYER_GAME_STATES; ++i) {
    states[i].form_level = 2;
    states[i].form_value = 0.0f;
    states[i].last_form_event = 0;
    states[i].form_event_value = 0.0f;
    states[i].fatigue_load = 0.0f;
    states[i].minutes_played = 0.0f;
  }
}

void Ball_ChooseOpeningPossession() {
  // A 0 means the shoot-out has already been started and will settle the possession, so no restart
  // may be set up over it.
  if (!BFL::ChooseOpeningTeam()) return;
  Rules_RestartWithCheckBall(nullptr, 0);
}

void Ball_ChooseOpeningPossessionBaseline() {
  if (!BFL::ChooseOpeningTeam()) return;
  Rules_SetUpBaselineRestart();
  Rules_GetState()->restart_pending = 1;
}

void Ball_StartPeriodAfterRestart() {
  MultiAnim_ResetForPeriod();
  // Tail runs the period's end only while no hook is armed, so one left over here would hold up
  // the end of the new period.
  Rules_ClearPendingHook();
  Rules_StartPeriod();
}

// The mean of two rising curves, as a whole percentage. Rating 50 gives 0.25 and 0.09, so 17;
// rating 99 gives 0.45 and 0.23, so 34. The two branches meet at 75 with 0.4 and 0.15, and the
// clamps hold ratings below 25 or above 99 at the end values.
int32_t Ball_GetShootingValue(int32_t rating) {
  const float r = static_cast<float>(rating);
  float a, b;
  if (r >= 75.0f) {
    a = std::fmin(std::fmax((r - 75.0f) * 0.049999982f / 24.0f + 0.4f, 0.4f), 0.45f);
    b = std::fmin(std::fmax((r - 75.0f) * 0.08f / 24.0f + 0.15f, 0.15f), 0.23f);
  } else {
    a = std::fmin(std::fmax((r - 25.0f) * 0.3f * 0.02f + 0.1f, 0.1f), 0.4f);
    b = std::fmin(std::fmax((r - 25.0f) * 0.12f * 0.02f + 0.03f, 0.03f), 0.15f);
  }
  return static_cast<int32_t>(std::round((a + b) / 2.0f * 100.0f));
}

GAME_ACTOR* Ball_ChoosePossessionShooter(TEAM_GAME_RECORD* team, int32_t argument) {
  GAME_ACTOR* best = nullptr;
  int32_t best_value = 0;
  for (GAME_ACTOR* a = team ? team->first_player : nullptr; a; a = Actor_GetNextTeammate(a)) {
    PLAYER_GAME_STATE* s = Player_GetActorGameState(a);
    const int32_t v = Ball_GetShootingValue(s ? Player_GetRating(s, BFL::kShootingRating) : 0);
    // The first player is taken whatever his value, so a team of zeros still has a shooter.
    // Rounding makes ties common: ratings 98 and 99 both give 34, and the strict comparison keeps
    // the earlier player.
    if (!best || best_value < v) {
      best = a;
      best_value = v;
    }
  }
  if (best) Rules_StartPossessionFreeThrows(best, argument);
  return best;
}

void Ball_OpeningStep() {
  // The same rule bit makes live play run the ball-clearing update; games with it open with a
  // check ball, the others from the baseline.
  if (GameType_TestRuleBit(2, 5)) Ball_ChooseOpeningPossession();
  else Ball_ChooseOpeningPossessionBaseline();
}

void Ball_OpeningStepClearWait() {
  // The wait goes first, because Ball_FlowBeforeWarmUp calls this whenever it finds both the wait
  // and the done flag set.
  if (const auto set = Rules_GetFlowServices().Script_SetGlobalNumber) set(BFL::kOpeningWaitGlobal, 0.0f);
  Ball_OpeningStep();
}

void Ball_OpeningStepAnnounce() {
  GameType_SetState(2);
  const RULES_FLOW_SERVICES& s = Rules_GetFlowServices();
  if (s.Script_SetGlobalNumber) {
    s.Script_SetGlobalNumber(BFL::kOpeningWaitGlobal, 1.0f);
    // Must be reset before the event is raised: a done flag left from an earlier opening would
    // read as finished straight away.
    s.Script_SetGlobalNumber(BFL::kOpeningDoneGlobal, 0.0f);
  }
  if (s.Script_RaiseGameEvent) s.Script_RaiseGameEvent(BFL::kOpeningEvent);
  // The rules may finish the opening script inside the event; otherwise the
  // restart code clears the wait later.
  if (s.Script_GetGlobalNumber && s.Script_GetGlobalNumber(BFL::kOpeningDoneGlobal) != 0.0f) Ball_OpeningStepClearWait();
}

void Ball_UpdateGameState16() {
  Behavior_GatherAroundActor();
  // A stoppage ends any transition that a steal or rebound started.
  for (int32_t side = 0; side < 2; ++side)
    if (TEAM_GAME_RECORD* team = Player_GetTeamGameRecord(side); team && team->control)
      team->control->flags &= ~TEAM_COACH_FLAG_TURNOVER_START;
}

void Ball_StartPracticePossession(int32_t) { GameType_SetState(14); }

void Ball_StartStealTransfer(GAME_ACTOR* actor, GAME_BALL* ball) {
  if (!actor || !ball) return;
  Rules_GiveBallToActor(ball, actor);
}

void Ball_PickReboundSpot(int32_t, GAME_BALL* ball) {
  // Leaves before any draw, so a call without a ball does not move the shared generator on.
  if (!ball) return;
  float basket[4];
  Actor_GetAttackBasketPoint(basket);
  // The sideways draw comes first and the distance second; swapping them changes the spot for the
  // same generator state.
  const float across = (BFL::RandomFloat() * 2.0f - 1.0f) * 182.88f;
  const float out = 60.96f + BFL::RandomFloat() * 182.88f;
  // In front of the basket is toward centre court.
  const float toward = basket[2] > 0.0f ? -1.0f : 1.0f;
  ball->landing_point[0] = basket[0] + across;
  ball->landing_point[1] = 0.0f;
  ball->landing_point[2] = basket[2] + toward * out;
  ball->landing_point[3] = 1.0f;
}
