// The rules of the flow by the clock in a started match: form levels, the
// dead ball's clock stop, timeouts, periods, jump balls, the pending hook,
// the second ticks, the review limit and the opening.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/team/late_game.h"
#include "gameplay/actors/team/possession_values.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/anim/ball/free_throw_states.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/actions/ball_anim_reset.h"
#include "gameplay/ball/flow/ball_flow.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/flow/game_flow.h"
#include "gameplay/rules/flow/timeout_tests.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/decisions/court_positioning.h"
#include "gameplay/behavior/restarts/referee_signal_rows.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/restarts/restart_steps.h"
#include "gameplay/behavior/restarts/throw_in_rows.h"
#include "gameplay/courteval/possession/ball_events.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/stoppage/dead_ball_flow.h"
#include "gameplay/rules/flow/dead_ball_rules.h"
#include "gameplay/rules/fouls/free_throw_awards.h"
#include "gameplay/rules/flow/game_flow_hooks.h"
#include "gameplay/rules/flow/game_periods.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/flow/pending_hook.h"
#include "gameplay/rules/flow/restart_rules.h"
#include "gameplay/rules/stats/player_form.h"
#include "gameplay/rules/flow/rules_elapsed.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "gameplay/rules/fouls/rule_tests.h"
#include "gameplay/rules/history/run_comment.h"
#include "gameplay/rules/stats/live_counters.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/gametype/core/gametype_game_order.h"
#include "league/game_mode/season/historic_matchups.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/match_fixture.h"

namespace game_flow_rules_test {

using match_fixture::SetClock;

int32_t g_shot_ticks = 0;
int32_t g_event45 = 0;

// The timeout's end: the rules' raise (132), then the presentation's
// post (-1).
std::vector<int32_t> g_timeout_trace;

class GAME_FLOW_RULES_TEST : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    StartStepped();
    Rules_ResetGameFlow();
    g_shot_ticks = g_event45 = 0;
    RULES_FLOW_SERVICES s{};
    s.CourtEval_OnShotClockSecond = [](int32_t) { ++g_shot_ticks; };
    s.Script_RaiseGameEvent = [](int32_t id) {
      g_event45 += id == 45;
      if (id == 132) g_timeout_trace.push_back(id);
    };
    g_timeout_trace.clear();
    s.Presentation_PostTimeoutEndedEvent = [] { g_timeout_trace.push_back(-1); };
    Rules_SetFlowServices(&s);
  }
  void TearDown() override {
    Rules_SetFlowServices(nullptr);
    Ball_ResetGameplay(0);
    GameTimer_DetachRoot();
    MATCH_TEST::TearDown();
  }
  // One frame of the timer tree and the normal game's update.
  static void Frame(float dt = 1.0f / 60.0f) {
    GameTimer_StepRoot(dt);
    GameType_Update();
  }
  // A player's state with his consistency as given.
  static PLAYER_GAME_STATE* Consistent(int32_t c) {
    PLAYER_GAME_STATE* s = Player_GetActorGameState(Slot(Home(), 1));
    s->rating_cache[RULES_CONSISTENCY_RATING] = c;
    s->form_level = 2;
    s->form_value = 0.0f;
    return s;
  }
};

TEST_F(GAME_FLOW_RULES_TEST, FormLevelsFollowConsistency) {
  EXPECT_NEAR(Rules_GetFormThreshold(4, 1, 99.0f) - 0.01f, 8.99f, 1e-4f);
  EXPECT_NEAR(Rules_GetFormThreshold(4, 1, 25.0f) - 0.01f, 6.99f, 1e-4f);
  struct CASE {
    int32_t c;
    float value;
    int32_t level;
  } cases[] = {{99, 8.98f, 3}, {99, 9.0f, 4}, {25, 7.0f, 4}, {25, 5.0f, 3}, {99, 5.0f, 2}};
  for (const CASE& k : cases) {
    PLAYER_GAME_STATE* s = Consistent(k.c);
    Rules_AdjustPlayerForm(s, k.value);
    EXPECT_EQ(s->form_level, k.level) << k.c << " " << k.value;
  }
  // Half time with +10 at consistency 99 reads the mirrored 25: 80 % goes.
  PLAYER_GAME_STATE* s = Consistent(99);
  Rules_AdjustPlayerForm(s, 10.0f);
  Rules_ApplyFormEvent(s, FORM_EVENT_BREAK_HALF);
  EXPECT_NEAR(s->form_value, 2.0f, 1e-4f);
  EXPECT_EQ(s->last_form_event, FORM_EVENT_BREAK_HALF);
}

TEST_F(GAME_FLOW_RULES_TEST, ABasketStopsTheClockAtTheDeadBallOnlyLateInAPeriod) {
  struct CASE {
    int32_t period;
    float clock;
    bool stops;
  } cases[] = {{3, 59.0f, true}, {3, 61.0f, false}, {4, 119.0f, true}, {4, 121.0f, false}};
  for (const CASE& c : cases) {
    SetClock(c.period, c.clock);
    Rules_StartGameClock();
    Rules_GetGameFlow()->after_basket_stop = 1;
    GameType_SetState(8);
    Rules_OnDeadBall();
    EXPECT_EQ(Rules_AreClocksRunning() == 0, c.stops)
        << c.period << " " << c.clock;
  }
}

TEST_F(GAME_FLOW_RULES_TEST, TimeoutsFallBackToTheOtherKindAndAdvanceLate) {
  RULES_STATE* r = Rules_GetState();
  r->offence = Home();
  r->defence = Away();
  struct CASE {
    int32_t full, short_left, kind, taken_kind;
    float length;
  } cases[] = {{0, 1, 1, 0, 20.0f}, {2, 0, 0, 1, 60.0f}, {2, 1, 1, 1, 60.0f}};
  for (const CASE& c : cases) {
    SetClock(2, 300.0f);
    GameType_SetState(10);
    Ball_SetHolder(Ball_GetCurrentBall(), Slot(Home(), 1));
    Home()->court_side->timeouts[0] = c.full;
    Home()->court_side->timeouts[1] = c.short_left;
    ASSERT_EQ(Rules_CallTimeout(Home(), c.kind, 0), 1);
    EXPECT_EQ(Rules_GetGameFlow()->timeout_kind, c.taken_kind);
    EXPECT_EQ(Rules_GetGameFlow()->timeout_length, c.length);
    EXPECT_EQ(Rules_GetStoppageValue(), c.length) << "the stoppage value the timeout counts down";
    EXPECT_EQ(GameType_GetCurrentStateId(), 17);
  }
  // The stoppage set by its kind is the same word: a short one of 20 s, a
  // full one of 60 s, counted down by the timeout state to its end.
  for (const int32_t kind : {0, 1}) {
    Rules_SetStoppage(kind);
    EXPECT_EQ(Rules_GetState()->stoppage_kind, kind);
    EXPECT_EQ(Rules_GetStoppageValue(), kind ? 60.0f : 20.0f);
  }
  Rules_SetStoppage(0);
  GameType_SetState(17);
  for (int32_t f = 0; f < 20 * 60 + 30 && GameType_GetCurrentStateId() == 17; ++f) Frame();
  EXPECT_EQ(GameType_GetCurrentStateId(), 8) << "the timeout ends once its 20 s ran out";
  EXPECT_EQ(Rules_GetStoppageValue(), 0.0f);
  // Nothing left: refused, nothing changes.
  GameType_SetState(10);
  Home()->court_side->timeouts[0] = Home()->court_side->timeouts[1] = 0;
  EXPECT_EQ(Rules_CallTimeout(Home(), 2, 1), 0);
  EXPECT_EQ(GameType_GetCurrentStateId(), 10);
  // In the last two minutes a backcourt ball's throw-in moves up the court.
  Home()->court_side->timeouts[0] = 3;
  SetClock(4, 100.0f);
  GameType_SetState(10);
  GAME_BALL* ball = Ball_GetCurrentBall();
  const float d = static_cast<float>(Home()->court_side->attack_direction);
  ball->position[2] = -d * 900.0f;
  ASSERT_EQ(Rules_CallTimeout(Home(), 1, 0), 1);
  EXPECT_GT(r->inbound_spot[2] * d, 0.0f) << "the frontcourt spot";
}

// In live play a computer offence calls a timeout when the other side is
// running on it; without the run it plays on.
TEST_F(GAME_FLOW_RULES_TEST, AComputerOffenceFacingARunCallsATimeout) {
  RULES_STATE* r = Rules_GetState();
  for (const int32_t run : {9, 0}) {
    SCOPED_TRACE(run);
    r->offence = Home();
    r->defence = Away();
    GameType_SetRuleWord(0, 1u);
    SetClock(2, 500.0f);  // before the period's half: no half-period stop
    r->shot_clock.value = 24.0f;
    match_fixture::SetMargin(0);
    Rules_ResetLiveCounters();
    if (run) Rules_AddScoringRun(Away(), run);
    Home()->court_side->timeouts[0] = 3;
    Home()->court_side->timeouts[1] = 1;
    GameType_SetState(10);
    GAME_BALL* ball = Ball_GetCurrentBall();
    Ball_SetHolder(ball, Slot(Home(), 1));
    ball->position[2] = static_cast<float>(Home()->court_side->attack_direction) * 600.0f;
    ASSERT_EQ(Actor_IsTeamFacingRun(Home()), run ? 1 : 0);
    Rules_DecideComputerTimeout();
    EXPECT_EQ(GameType_GetCurrentStateId(), run ? 17 : 10);
  }
  Rules_ResetLiveCounters();
}

// The computer's further timeout tests, each in the situation that asks
// for a stop and beside it the one that does not.
TEST_F(GAME_FLOW_RULES_TEST, TheComputersTimeoutTestsAnswerByTheirSituation) {
  enum TESTED { FATIGUE, MID_PERIOD, HALF_PERIOD, LATE_GAME };
  struct CASE {
    const char* name;
    TESTED test;
    int32_t state, period;
    float clock;
    int32_t home_margin;
    float energy;
    int32_t taken_by;  // whose last timeout is `since` s back: 0 none, 1 home, 2 away
    float since;
    int32_t want;
  } cases[] = {
      {"tired, long since", FATIGUE, 8, 2, 300.0f, 0, 0.5f, 0, 0.0f, 1},
      {"fresh", FATIGUE, 8, 2, 300.0f, 0, 0.8f, 0, 0.0f, 0},
      {"tired, a timeout 100 s ago", FATIGUE, 8, 2, 300.0f, 0, 0.5f, 1, 100.0f, 0},
      {"tired in live play", FATIGUE, 10, 2, 300.0f, 0, 0.5f, 0, 0.0f, 0},
      {"ten down mid-period", MID_PERIOD, 8, 2, 360.0f, -10, 0.9f, 0, 0.0f, 1},
      {"nine down", MID_PERIOD, 8, 2, 360.0f, -9, 0.9f, 0, 0.0f, 0},
      {"ten down, early", MID_PERIOD, 8, 2, 700.0f, -10, 0.9f, 0, 0.0f, 0},
      {"ten down, late", MID_PERIOD, 8, 2, 100.0f, -10, 0.9f, 0, 0.0f, 0},
      {"ten down, own timeout this period", MID_PERIOD, 8, 2, 360.0f, -10, 0.9f, 1, 50.0f, 0},
      {"half a period, none taken", HALF_PERIOD, 8, 2, 360.0f, 0, 0.9f, 0, 0.0f, 1},
      {"before the half", HALF_PERIOD, 8, 2, 400.0f, 0, 0.9f, 0, 0.0f, 0},
      {"the other team took one", HALF_PERIOD, 8, 2, 300.0f, 0, 0.9f, 2, 60.0f, 0},
      {"one taken last period", HALF_PERIOD, 8, 2, 300.0f, 0, 0.9f, 1, 500.0f, 1},
      {"down two, 20 s left", LATE_GAME, 8, 4, 20.0f, -2, 0.9f, 0, 0.0f, 1},
      {"level, 20 s left", LATE_GAME, 8, 4, 20.0f, 0, 0.9f, 0, 0.0f, 1},
      {"ahead by one", LATE_GAME, 8, 4, 20.0f, 1, 0.9f, 0, 0.0f, 0},
      {"down four", LATE_GAME, 8, 4, 20.0f, -4, 0.9f, 0, 0.0f, 0},
      {"period 3", LATE_GAME, 8, 3, 20.0f, -2, 0.9f, 0, 0.0f, 0},
      {"40 s left", LATE_GAME, 8, 4, 40.0f, -2, 0.9f, 0, 0.0f, 0},
      {"own timeout 5 s ago", LATE_GAME, 8, 5, 20.0f, -2, 0.9f, 1, 5.0f, 0},
  };
  RULES_GAME_FLOW* f = Rules_GetGameFlow();
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    SetClock(c.period, c.clock);
    GameType_SetState(c.state);
    match_fixture::SetMargin(c.home_margin);
    for (GAME_ACTOR* a = Home()->first_player; a; a = Actor_GetNextTeammate(a))
      Player_GetActorGameState(a)->energy = c.energy;
    f->last_timeout_time[0] = f->last_timeout_time[1] = RULES_LAST_TIMEOUT_NONE;
    if (c.taken_by) f->last_timeout_time[c.taken_by - 1] = Rules_GetElapsedGameTime() - c.since;
    int32_t want = 0;
    switch (c.test) {
      case FATIGUE: want = Actor_WantsTimeoutForFatigue(Home()); break;
      case MID_PERIOD: want = Player_WantsMidPeriodTimeout(Home()); break;
      case HALF_PERIOD: want = Player_WantsHalfPeriodTimeout(Home()); break;
      case LATE_GAME: want = Actor_WantsLateGameTimeout(Home()); break;
    }
    EXPECT_EQ(want, c.want);
  }
  match_fixture::SetMargin(0);
}

// In live play a holder clear of every defender on his way to the basket
// keeps his team from stopping play: the half-period stop waits, and is
// called once a defender is back.
TEST_F(GAME_FLOW_RULES_TEST, ABreakBlocksTheHalfPeriodTimeoutUntilADefenderIsBack) {
  RULES_STATE* r = Rules_GetState();
  r->offence = Home();
  r->defence = Away();
  GameType_SetRuleWord(0, 1u);
  SetClock(2, 340.0f);
  match_fixture::SetMargin(0);
  Rules_ResetLiveCounters();
  Home()->court_side->timeouts[0] = 6;
  Home()->court_side->timeouts[1] = 1;
  GAME_ACTOR* holder = LineUpForHolder(300.0f);  // every defender far behind him
  GameType_SetState(10);
  EXPECT_EQ(Behavior_IsTimeoutBlocked(Home()), 1);
  Rules_DecideComputerTimeout();
  EXPECT_EQ(GameType_GetCurrentStateId(), 10);
  const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
  Place(Slot(Away(), 1), 0.0f, d * 500.0f);
  EXPECT_EQ(Behavior_IsTimeoutBlocked(Home()), 0);
  (void)holder;
  Rules_DecideComputerTimeout();
  EXPECT_EQ(GameType_GetCurrentStateId(), 17) << "half the period gone and no timeout taken in it";
  EXPECT_EQ(Rules_GetGameFlow()->half_period_timeout[0], 1);
  GameType_SetState(8);
  EXPECT_EQ(Behavior_IsTimeoutBlocked(Home()), 0) << "only live play blocks";
}

// Frame by frame through a dead ball: once the ball reaches the inbounder
// the computer offence, at half a period in which nobody stopped play, calls
// its timeout before the throw-in count runs; with one taken this period the
// count runs instead.
TEST_F(GAME_FLOW_RULES_TEST, TheDeadBallsFramesCallTheHalfPeriodTimeoutBeforeTheCount) {
  for (const bool taken : {false, true}) {
    SCOPED_TRACE(taken ? "one taken this period" : "none taken");
    RULES_STATE* r = Rules_GetState();
    RULES_GAME_FLOW* f = Rules_GetGameFlow();
    r->offence = Home();
    r->defence = Away();
    SetClock(2, 350.0f);
    GameTimer_Hold(Rules_GetGameClockTimer());
    match_fixture::SetMargin(0);
    Rules_ResetLiveCounters();
    Home()->court_side->timeouts[0] = 6;
    Home()->court_side->timeouts[1] = 1;
    f->last_timeout_time[0] = f->last_timeout_time[1] = RULES_LAST_TIMEOUT_NONE;
    if (taken) f->last_timeout_time[1] = Rules_GetElapsedGameTime() - 200.0f;
    f->half_period_timeout[0] = 0;
    GameType_SetState(8);
    // The walk-up has taken its 2 s; the ball is on its way to the inbounder.
    r->inbound_phase = 4;
    for (int32_t i = 0; i < 120; ++i) Frame();
    ASSERT_EQ(GameType_GetCurrentStateId(), 8);
    for (GAME_ACTOR* a = Home()->first_player; a; a = Actor_GetNextTeammate(a))
      Player_GetActorGameState(a)->energy = 1.0f;  // rested: no stop for fatigue
    Home()->control->last_rest_timeout_time = Rules_GetElapsedGameTime();  // nor for rest
    r->inbound_phase = 2;
    r->inbounder = Slot(Home(), 1);
    GAME_BALL* ball = Ball_GetCurrentBall();
    Ball_SetHolder(ball, r->inbounder);
    int32_t frames = 0;
    do {
      Frame();
      ++frames;
    } while (GameType_GetCurrentStateId() == 8 && (Rules_GetThrowInClock()->timerFlags & GAMETIMER_HELD) &&
             frames < 60 * 5);
    ASSERT_TRUE(ball->holder && ball->holder->team == Home());
    if (!taken) {
      EXPECT_EQ(GameType_GetCurrentStateId(), 17);
      EXPECT_EQ(f->half_period_timeout[0], 1);
      EXPECT_EQ(f->timeout_team, Home());
    } else {
      EXPECT_EQ(GameType_GetCurrentStateId(), 8);
      EXPECT_EQ(Rules_GetThrowInClock()->timerFlags & GAMETIMER_HELD, 0u) << "the count runs";
    }
  }
}

TEST_F(GAME_FLOW_RULES_TEST, ATimeoutEndsByItsLengthAndTheDeadBallFollows) {
  RULES_STATE* r = Rules_GetState();
  r->offence = Home();
  r->defence = Away();
  SetClock(2, 300.0f);
  GameType_SetState(10);
  Ball_SetHolder(Ball_GetCurrentBall(), Slot(Home(), 1));
  ASSERT_EQ(Rules_CallTimeout(Home(), 0, 0), 1);
  int32_t frames = 0;
  while (GameType_GetCurrentStateId() == 17 && frames < 60 * 30) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(GameType_GetCurrentStateId(), 8);
  EXPECT_NEAR(static_cast<float>(frames) / 60.0f, 20.0f, 0.1f);
  EXPECT_EQ(g_timeout_trace, (std::vector<int32_t>{132, -1})) << "the rules hear the end, then the presentation";
}

TEST_F(GAME_FLOW_RULES_TEST, ADefenderGainingTheBallAfterTheShotClockRanOutIsAViolation) {
  GameType_SetRuleWord(0, 1u);
  RULES_STATE* r = Rules_GetState();
  r->offence = Home();
  r->defence = Away();
  SetClock(2, 300.0f);
  GameType_SetState(10);
  GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* defender = Slot(Away(), 1);
  Ball_SetHolder(ball, defender);
  r->shot_clock.value = 0.0f;
  Rules_OnPossessionGained(defender, ball);
  EXPECT_EQ(Rules_GetGameFlow()->shot_clock_violations, 1);
  EXPECT_NE(GameType_GetCurrentStateId(), 10) << "the whistle stops play";
  GameType_SetState(10);
  r->offence = Home();
  r->defence = Away();
  r->shot_clock.value = 5.0f;
  Rules_OnPossessionGained(defender, ball);
  EXPECT_EQ(Rules_GetGameFlow()->shot_clock_violations, 1);
  EXPECT_EQ(r->offence, Away());
}

// A reset of the shot clock to its length asks for new end-game plans; the
// offence's next catch in live play draws them (the last 24 s of a period
// before the fourth: play for the last shot) and answers the request, and a
// defender's catch leaves it for the new offence's first catch.
TEST_F(GAME_FLOW_RULES_TEST, AShotClockResetHasTheOffencesNextCatchDrawTheEndGamePlans) {
  RULES_STATE* r = Rules_GetState();
  r->offence = Home();
  r->defence = Away();
  SetClock(2, 20.0f);
  GameType_SetState(10);
  GAME_BALL* ball = Ball_GetCurrentBall();
  TeamCoachRecord* home = Player_GetTeamCoachRecord(0);
  home->late_game_plan_entry = nullptr;
  Player_GetTeamCoachRecord(1)->late_game_plan_entry = nullptr;
  r->plan_refresh = 0;
  Rules_ResetShotClockToLength();
  EXPECT_EQ(r->plan_refresh, 1);
  GAME_ACTOR* defender = Slot(Away(), 1);
  Ball_SetHolder(ball, defender);
  r->shot_clock.value = 5.0f;
  Rules_OnPossessionGained(defender, ball);
  ASSERT_EQ(r->offence, Away()) << "the steal changes possession";
  TeamCoachRecord* away = Player_GetTeamCoachRecord(1);
  EXPECT_EQ(r->plan_refresh, 1) << "the defender's catch draws no plan";
  EXPECT_EQ(away->late_game_plan_entry, nullptr);
  GameType_SetState(10);
  GAME_ACTOR* receiver = Slot(Away(), 2);
  Ball_SetHolder(ball, receiver);
  Rules_OnPossessionGained(receiver, ball);
  EXPECT_EQ(r->plan_refresh, 0);
  EXPECT_EQ(away->late_game_plan_entry, &Actor_EarlyGameRuleTable[0].result);
  // Without a new request a later catch keeps the plan.
  SetClock(2, 300.0f);
  Rules_OnPossessionGained(receiver, ball);
  EXPECT_EQ(away->late_game_plan_entry, &Actor_EarlyGameRuleTable[0].result);
  away->late_game_plan_entry = nullptr;
}

// The tossed ball marks every player (controller flag 0x1) while the jump
// ball is contested; the taken tip makes the taker's team the offence and
// ends the marks, which would otherwise last until the first free-throw
// trip cleared them. Other controller flags stay.
TEST_F(GAME_FLOW_RULES_TEST, ATakenTipGivesTheTakersTeamTheBallAndEndsTheJumpMarks) {
  RULES_STATE* r = Rules_GetState();
  r->offence = Home();
  r->defence = Away();
  SetClock(5, 300.0f);
  GameType_SetState(7);
  GAME_BALL* ball = Ball_GetCurrentBall();
  CourtEval_OnLooseBall(ball);
  GAME_ACTOR* other = Slot(Home(), 2);
  ASSERT_EQ(other->controller->assist_flags & 0x1u, 0x1u);
  other->controller->assist_flags |= 0x12u;
  GAME_ACTOR* jumper = Slot(Away(), 1);
  Ball_SetHolder(ball, jumper);
  Rules_OnPossessionGained(jumper, ball);
  EXPECT_EQ(r->offence, Away());
  EXPECT_EQ(r->defence, Home());
  EXPECT_EQ(GameType_GetCurrentStateId(), 10);
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
    if (a->controller) EXPECT_EQ(a->controller->assist_flags & 0x11u, 0u);
  EXPECT_EQ(other->controller->assist_flags & 0x2u, 0x2u);
  other->controller->assist_flags &= ~0x2u;
}

// The team that takes a tip starts its possession without a plan of an
// earlier one: its called play, play stage and play marks end; its end-game
// plan stays. A plan of the other team is not touched.
TEST_F(GAME_FLOW_RULES_TEST, ATakenTipResetsTheTakersPossessionPlans) {
  RULES_STATE* r = Rules_GetState();
  r->offence = Home();
  r->defence = Away();
  SetClock(2, 300.0f);
  TeamCoachRecord* home = Player_GetTeamCoachRecord(0);
  TeamCoachRecord* away = Player_GetTeamCoachRecord(1);
  for (TeamCoachRecord* c : {home, away}) {
    c->called_play = 7;
    c->play_hold = 1;
    c->play_step = 2;
    c->play = 0x31u;
    c->follow_up = c->play_done = c->play_end = 1;
  }
  const ACTOR_LATE_PLAN_ENTRY* plan = &Actor_EarlyGameRuleTable[0].result;
  home->late_game_plan_entry = plan;
  GameType_SetState(7);
  GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* jumper = Slot(Home(), 1);
  Ball_SetHolder(ball, jumper);
  Rules_OnPossessionGained(jumper, ball);
  ASSERT_EQ(GameType_GetCurrentStateId(), 10);
  EXPECT_EQ(home->called_play, 0);
  EXPECT_EQ(home->play_hold, 0);
  EXPECT_EQ(home->play_step, 0);
  EXPECT_EQ(home->play, 0u);
  EXPECT_EQ(home->follow_up + home->play_done + home->play_end, 0);
  EXPECT_EQ(home->late_game_plan_entry, plan);
  EXPECT_EQ(away->called_play, 7) << "the defence's plans are its own";
  EXPECT_EQ(away->play_step, 2);
  for (TeamCoachRecord* c : {home, away}) {
    c->called_play = c->play_hold = c->play_step = 0;
    c->play = 0;
    c->follow_up = c->play_done = c->play_end = 0;
    c->late_game_plan_entry = nullptr;
  }
}

// A tip is a change of possession when the side without the ball wins
// it (an overtime's quarter start named the other side before the tip), so
// the winner's possession opens with the change's notices; a tip won by
// the side on offence changes nothing.
TEST_F(GAME_FLOW_RULES_TEST, AnOvertimeTipWonByTheDefenceChangesPossession) {
  for (const bool defence_wins : {true, false}) {
    SCOPED_TRACE(defence_wins);
    RULES_STATE* r = Rules_GetState();
    r->offence = Home();
    r->defence = Away();
    r->possession_change_set = 0;
    SetClock(5, 300.0f);
    GameType_SetState(7);
    GAME_BALL* ball = Ball_GetCurrentBall();
    GAME_ACTOR* jumper = Slot(defence_wins ? Away() : Home(), 1);
    Ball_SetHolder(ball, jumper);
    Rules_OnPossessionGained(jumper, ball);
    EXPECT_EQ(r->offence, jumper->team);
    EXPECT_EQ(r->defence, jumper->team == Home() ? Away() : Home());
    EXPECT_EQ(r->possession_change_set, defence_wins ? 1 : 0) << "the change's notices ran";
    EXPECT_EQ(GameType_GetCurrentStateId(), 10);
    Ball_SetHolder(ball, nullptr);
  }
}

TEST_F(GAME_FLOW_RULES_TEST, PeriodsStartWithTheirClockAndOvertimeByThePeriodLength) {
  struct CASE {
    float length;
    float overtime;
  } cases[] = {{720.0f, 300.0f}, {300.0f, 180.0f}, {60.0f, 60.0f}};
  for (const CASE& c : cases) {
    SetClock(5, 0.0f, c.length);
    Rules_StartPeriod();
    EXPECT_EQ(Rules_GetState()->game_clock.value, c.overtime) << c.length;
    EXPECT_EQ(GameType_GetCurrentStateId(), 7) << "an overtime starts with a jump ball";
  }
  // The half-time rest never lowers energy.
  PLAYER_GAME_STATE s{};
  for (float e : {0.2f, 0.9f}) {
    s.energy = e;
    Rules_RestPlayerAtHalf(&s, 0.5f, 3);
    EXPECT_GE(s.energy, e);
  }
  s.energy = 0.2f;
  Rules_RestPlayerAtHalf(&s, 0.5f, 8);
  EXPECT_FLOAT_EQ(s.energy, 0.45f) << "a count of 8 gets only the stamina half";
}

// Periods 2-4 open with a throw-in, except in the three historic matchups
// whose rules jump every period.
TEST_F(GAME_FLOW_RULES_TEST, TheSpecialHistoricMatchupsJumpEveryPeriod) {
  struct CASE {
    int32_t play_type, matchup, state;
  } cases[] = {{0, 5, 8}, {8, 4, 8}, {8, 5, 7}, {8, 7, 7}, {8, 10, 7}};
  const int32_t saved = GameMode_GetHistoricGameIndex();
  for (const CASE& c : cases) {
    GameMode_SetPlayType(c.play_type);
    GameMode_SetHistoricGameIndex(c.matchup);
    GameType_SetState(12);
    SetClock(3, 0.0f, 300.0f);
    Rules_StartPeriod();
    EXPECT_EQ(GameType_GetCurrentStateId(), c.state) << c.play_type << " " << c.matchup;
    EXPECT_EQ(Rules_GetState()->game_clock.value, 300.0f);
  }
  GameMode_SetPlayType(0);
  GameMode_SetHistoricGameIndex(saved);
}

// The period-end words arm the earliest mark by the ball's state: the
// delay each word gives, and the states where none arms.
TEST_F(GAME_FLOW_RULES_TEST, PeriodEndWordsArmTheMarkByTheBallsState) {
  // The away side's word; the holder (of a held ball) 1 home, 2 away.
  struct CASE {
    const char* what;
    int32_t word, state, ball_state, holder;
    float mark;  // -1: not armed
  } cases[] = {
      {"1, off the offence", 1, 10, 7, 0, 1.0f},      {"3, a shot off the rim", 3, 10, 4, 0, 0.75f},
      {"3, the other side holds", 3, 10, 1, 1, 0.5f}, {"4, a rebound", 4, 10, 5, 0, 1.5f},
      {"4, held by its own side", 4, 10, 1, 2, -1.0f}, {"6, loose", 6, 10, 7, 0, 0.5f},
      {"5, loose", 5, 10, 7, 0, -1.0f},               {"no word", 0, 10, 4, 0, -1.0f},
      {"a timeout", 3, 17, 4, 0, -1.0f},              {"a stoppage", 2, 18, 1, 1, 0.5f},
  };
  RULES_STATE* r = Rules_GetState();
  GAME_BALL* ball = Ball_GetCurrentBall();
  for (const CASE& c : cases) {
    r->offence = Home();
    r->defence = Away();
    r->earliest_mark_set = 0;
    Actor_GetPossessionValues()->period_end_words[1] = c.word;
    GameType_SetState(c.state);
    Ball_SetHolder(ball, nullptr);
    if (c.holder) Ball_SetHolder(ball, c.holder == 1 ? Slot(Home(), 1) : Slot(Away(), 1));
    ball->state = c.ball_state;
    Player_ScheduleRestartCallback([] { return 0; }, nullptr, nullptr, 0.0f);
    Rules_ArmPeriodEndMark(Away());
    EXPECT_EQ(r->earliest_mark_set, c.mark >= 0.0f ? 1 : 0) << c.what;
    if (c.mark >= 0.0f) EXPECT_FLOAT_EQ(r->earliest_mark, c.mark) << c.what;
    EXPECT_EQ(Rules_IsPendingHookArmed(), c.state == 18 ? 0 : 1) << c.what << ": a stoppage's restart gives way";
    Rules_ClearPendingHook();
  }
  Actor_GetPossessionValues()->period_end_words[1] = 0;
}

// In the game flow: the armed mark counts down and hands the first team
// the ball; with no word set nothing is armed.
TEST_F(GAME_FLOW_RULES_TEST, TheArmedMarkRunsDownAndHandsOverThePossession) {
  SetClock(4, 30.0f, 60.0f);
  GameType_SetState(10);
  RULES_STATE* r = Rules_GetState();
  r->offence = Away();
  r->defence = Home();
  Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
  Ball_GetCurrentBall()->state = 7;
  for (int32_t f = 0; f < 30; ++f) Frame();
  EXPECT_EQ(r->earliest_mark_set, 0) << "no period-end word";
  Actor_GetPossessionValues()->period_end_words[0] = 1;  // the home side, off the offence
  Frame();
  ASSERT_EQ(r->earliest_mark_set, 1);
  EXPECT_FLOAT_EQ(r->earliest_mark, 1.0f);
  for (int32_t f = 0; f < 90 && r->earliest_mark_set; ++f) Frame();
  EXPECT_EQ(r->earliest_mark_set, 0);
  EXPECT_EQ(r->offence, Home()) << "the first team record gets the ball";
  EXPECT_EQ(GameType_GetCurrentStateId(), 9) << "play restarts with the tip replaced";
  Actor_GetPossessionValues()->period_end_words[0] = 0;
}

// The jump-ball set-up hook: the first team leaves its control state
// before the set-up's event, the second after it; the replay capture is
// released outside the warm-up states; the first shot flag is cleared.
int32_t g_schemes_at_event[2] = {-1, -1};
int32_t g_releases = 0;
// A loose current ball that has left the court low is out of bounds; one
// in the air above two radii, one on the court, or another ball is not.
TEST_F(GAME_FLOW_RULES_TEST, TheCurrentBallLowOffTheCourtIsOutOfBounds) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  GameType_SetRuleBit(0, 1, 1);
  const float low = 11.811f * Ball_GetScale();
  struct {
    float x, y, z;
    bool whistled;
  } cases[] = {{770.0f, low, 0.0f, true},      {0.0f, low, -1440.0f, true}, {700.0f, low, 1400.0f, false},
               {770.0f, 3.0f * low, 0.0f, false}, {-800.0f, 1.5f * low, 500.0f, true}};
  for (const auto& c : cases) {
    GameType_SetState(10);
    if (ball->holder) Ball_ReleaseFromHolder(ball, 8);
    ball->state = 7;
    ball->last_toucher = Slot(Home(), 1);
    ball->position[0] = c.x, ball->position[1] = c.y, ball->position[2] = c.z;
    Rules_CheckBallLeftCourt(ball);
    EXPECT_EQ(GameType_GetCurrentStateId() != 10, c.whistled) << c.x << "," << c.y << "," << c.z;
  }
  GameType_SetState(10);
  GAME_BALL other = *ball;
  other.position[0] = 900.0f;
  Rules_CheckBallLeftCourt(&other);
  Rules_CheckBallLeftCourt(nullptr);
  EXPECT_EQ(GameType_GetCurrentStateId(), 10);
}

TEST_F(GAME_FLOW_RULES_TEST, TheJumpBallSetUpLeavesBothControlStatesAroundItsEvent) {
  RULES_FLOW_SERVICES s = Rules_GetFlowServices();
  s.Presentation_PostJumpBallSetupEvent = [] {
    g_schemes_at_event[0] = CourtEval_GetControlState(Home());
    g_schemes_at_event[1] = CourtEval_GetControlState(Away());
  };
  s.Replay_ReleaseCapture = [] { ++g_releases; };
  Rules_SetFlowServices(&s);
  for (const int32_t state : {10, 4}) {
    g_releases = 0;
    GameType_SetState(state);
    for (TEAM_GAME_RECORD* t : {Home(), Away()}) ASSERT_NE(CourtEval_ChangeControlState(t, 1, 0, 1), 0);
    Rules_GetState()->shot_attempt = 1;
    Rules_SetUpJumpBall();
    EXPECT_EQ(g_schemes_at_event[0], 0) << state;
    EXPECT_NE(g_schemes_at_event[1], 0) << state << ": the second team leaves after the event";
    EXPECT_EQ(CourtEval_GetControlState(Away()), 0) << state;
    EXPECT_EQ(g_releases, state == 4 ? 0 : 1) << state;
    EXPECT_EQ(Rules_GetState()->shot_attempt, 0) << state;
  }
}

// A break ends the defence schemes: neither team carries one into the next
// period.
TEST_F(GAME_FLOW_RULES_TEST, QuarterAndHalfEndsLeaveBothControlStates) {
  for (const int32_t period : {1, 2}) {
    for (TEAM_GAME_RECORD* t : {Home(), Away()}) ASSERT_NE(CourtEval_ChangeControlState(t, 1, 0, 1), 0);
    if (period == 2) Rules_EndHalf();
    else Rules_EndQuarter(period, 0);
    EXPECT_EQ(CourtEval_GetControlState(Home()), 0) << period;
    EXPECT_EQ(CourtEval_GetControlState(Away()), 0) << period;
  }
}

// The period's end tells the overlay, the audio and the career (with the
// period and the game-over flag); the third period clears the scorebug's
// half marker; and the overlay's period end runs again when play resumes,
// unless it resumes from a throw-in or free throws or leaves live play.
std::vector<std::string> g_period_calls;
TEST_F(GAME_FLOW_RULES_TEST, ThePeriodEndReachesTheOverlayAudioAndCareerAndPlayResumingTheOverlay) {
  RULES_FLOW_SERVICES s = Rules_GetFlowServices();
  s.Overlay_OnPeriodEnd = [] { g_period_calls.push_back("overlay"); };
  s.Audio_OnPeriodEnd = [] { g_period_calls.push_back("audio"); };
  s.Career_OnPeriodEnd = [](int32_t period, int32_t over) {
    g_period_calls.push_back("career " + std::to_string(period) + " " + std::to_string(over));
  };
  s.Overlay_SetHalfMarker = [](const void* marker) {
    g_period_calls.push_back(marker ? "marker set" : "marker cleared");
  };
  s.Anim_NoteGameMoment = [](int32_t kind, int32_t side, int32_t value) {
    g_period_calls.push_back("moment " + std::to_string(kind) + " " + std::to_string(side) + " " + std::to_string(value));
  };
  s.Player_SetCrowdLevels = [](float crowd, float audio, float third) {
    g_period_calls.push_back("crowd " + std::to_string(crowd) + " " + std::to_string(audio) + " " + std::to_string(third));
  };
  Rules_SetFlowServices(&s);
  g_period_calls.clear();
  Rules_EndQuarter(3, 1);
  EXPECT_EQ(g_period_calls, (std::vector<std::string>{"overlay", "audio", "moment 7 2 0", "career 3 1"}));
  // The half's break sets its crowd and audio levels and notes the moment.
  g_period_calls.clear();
  Rules_EndHalf();
  EXPECT_EQ(g_period_calls, (std::vector<std::string>{"crowd " + std::to_string(0.6f) + " " + std::to_string(0.08f) + " " +
                                                          std::to_string(0.0f),
                                                      "moment 7 2 0"}));
  for (const int32_t period : {2, 3, 4}) {
    g_period_calls.clear();
    SetClock(period, 0.0f, 300.0f);
    Rules_StartPeriod();
    EXPECT_EQ(g_period_calls.size(), period == 3 ? 1u : 0u) << period;
    if (period == 3) {
      EXPECT_EQ(g_period_calls[0], "marker cleared");
    }
  }
  struct CASE {
    int32_t to, from;
    bool heard;
  } cases[] = {{10, 18, true}, {8, 17, true},  {10, 7, true},   {10, 8, false},  {10, 14, false},
               {8, 14, false}, {8, 10, false}, {18, 10, false}, {11, 10, false}, {17, 8, false}};
  for (const CASE& c : cases) {
    g_period_calls.clear();
    Ball_OnGameStateChange(c.to, c.from);
    EXPECT_EQ(g_period_calls.size(), c.heard ? 1u : 0u) << c.from << " -> " << c.to;
  }
}

// A restart at the placement resets the players: their stacks go back to
// the base and each returns to his default animation, except one whose
// stance is the tip's, who keeps his.
TEST_F(GAME_FLOW_RULES_TEST, ARestartResetsThePlayersButKeepsATipStance) {
  GAME_ACTOR* plain = Slot(Home(), 2);
  GAME_ACTOR* jumper = Slot(Home(), 5);
  for (GAME_ACTOR* a : {plain, jumper}) {
    Behavior_Push(a, &Behavior_RefereeHold);
    Anim_SwitchState(a, &ANIM_STATE_FREE_THROW_IDLE, 0);
    ASSERT_EQ(a->anim_state->desc, &ANIM_STATE_FREE_THROW_IDLE);
  }
  jumper->anim_state->stance_request = 1;
  Ball_RestartAtPlacement();
  EXPECT_EQ(GameType_GetCurrentStateId(), 7);
  for (GAME_ACTOR* a : {plain, jumper}) EXPECT_EQ(Behavior_FindEntry(a, &Behavior_RefereeHold), nullptr);
  EXPECT_NE(plain->anim_state->desc, &ANIM_STATE_FREE_THROW_IDLE) << "back to his default animation";
  EXPECT_EQ(jumper->anim_state->desc, &ANIM_STATE_FREE_THROW_IDLE);
  jumper->anim_state->stance_request = 0;
}

TEST_F(GAME_FLOW_RULES_TEST, AJumpBallRaisesTheShotClockToItsMinimum) {
  static int32_t set_up_events;
  set_up_events = 0;
  RULES_FLOW_SERVICES s = Rules_GetFlowServices();
  s.Presentation_PostJumpBallSetupEvent = [] { ++set_up_events; };
  Rules_SetFlowServices(&s);
  for (TEAM_GAME_RECORD* t : {Home(), Away()}) ASSERT_NE(CourtEval_ChangeControlState(t, 1, 0, 1), 0);
  SetClock(2, 300.0f);
  Rules_GetState()->shot_clock.value = 3.0f;
  Rules_SetUpJumpBallAt(nullptr, Slot(Home(), 5), Slot(Away(), 5));
  EXPECT_EQ(set_up_events, 1) << "the set-up's hook runs";
  EXPECT_EQ(CourtEval_GetControlState(Home()), 0);
  EXPECT_EQ(CourtEval_GetControlState(Away()), 0);
  EXPECT_EQ(Rules_GetState()->shot_clock.value, 5.0f);
  EXPECT_EQ(GameType_GetCurrentStateId(), 18);
  EXPECT_EQ(Rules_IsJumpBallPending(), 1);
  EXPECT_EQ(Rules_AreClocksRunning(), 0);
}

TEST_F(GAME_FLOW_RULES_TEST, APendingHookKeepsThePeriodFromEnding) {
  SetClock(1, 0.0f, 60.0f);
  GameType_SetState(10);
  Player_ScheduleRestartCallback([] { return 0; }, nullptr, nullptr, 0.0f);
  for (int32_t f = 0; f < 30; ++f) Frame();
  EXPECT_EQ(Rules_GetState()->period, 1);
  EXPECT_EQ(GameType_GetCurrentStateId(), 10);
  Rules_ClearPendingHook();
  for (int32_t f = 0; f < 30; ++f) Frame();
  EXPECT_EQ(Rules_GetState()->period, 2);
}

TEST_F(GAME_FLOW_RULES_TEST, TheShotClockTicksOnlyWhileTheGameClockIsNotBelowIt) {
  GameType_SetRuleWord(0, 1u);
  RULES_STATE* r = Rules_GetState();
  SetClock(2, 300.0f);
  GameType_SetState(16);  // the clocks' values alone move
  Frame();                // the last whole seconds stored
  for (int32_t f = 0; f < 3; ++f) {
    r->shot_clock.value -= 1.0f;
    r->game_clock.value -= 1.0f;
    Frame();
  }
  EXPECT_EQ(g_shot_ticks, 3);
  EXPECT_EQ(g_event45, 0);
  r->game_clock.value = 10.0f;
  r->shot_clock.value = 15.0f;
  Frame();
  g_shot_ticks = g_event45 = 0;
  for (int32_t f = 0; f < 3; ++f) {
    r->shot_clock.value -= 1.0f;
    r->game_clock.value -= 1.0f;
    Frame();
  }
  EXPECT_EQ(g_shot_ticks, 0);
  EXPECT_EQ(g_event45, 3) << "the game clock's seconds instead";
}

TEST_F(GAME_FLOW_RULES_TEST, AReviewNobodyEndsEndsAfterItsLimit) {
  SetClock(2, 100.0f);
  GameType_SetState(13);
  int32_t frames = 0;
  while (GameType_GetCurrentStateId() == 13 && frames < 60 * 60) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(GameType_GetCurrentStateId(), 10);
  EXPECT_NEAR(static_cast<float>(frames) / 60.0f, BALL_REVIEW_TIME_LIMIT, 0.05f);
}

// The free-throw state's set-up: the shooter at the line gets a settled
// ball, enters the free-throw chain and carries the timed shot request; a
// ball in flight waits, and a lead referee's step replaces the hand-over.
TEST_F(GAME_FLOW_RULES_TEST, TheFreeThrowStateHandsTheShooterASettledBall) {
  static int32_t referee_steps;
  struct CASE {
    int32_t ball_state;
    bool other_holds;
    bool referees_step;
    bool shooter_on_defence;
    bool handed;
  } cases[] = {
      {7, false, false, false, true}, {8, true, false, false, true}, {3, false, false, false, false},
      {9, false, false, false, false}, {7, false, true, false, false}, {7, false, false, true, true},
  };
  for (const CASE& c : cases) {
    RULES_STATE* r = Rules_GetState();
    r->offence = c.shooter_on_defence ? Away() : Home();
    r->defence = c.shooter_on_defence ? Home() : Away();
    GAME_ACTOR* shooter = Slot(Home(), 2);
    GAME_ACTOR* other = Slot(Away(), 3);
    Rules_GetScoringState()->award = RULES_FREE_THROW_AWARD{shooter, 3, 2, 2, 0};
    Behavior_ClearStack(shooter);
    Anim_ResetActorToDefault(shooter, 0);
    GAME_BALL* ball = Ball_GetCurrentBall();
    if (ball->holder) Ball_ReleaseFromHolder(ball, 8);
    if (c.other_holds) Ball_SetHolder(ball, other);
    ball->state = c.other_holds ? 1 : c.ball_state;
    referee_steps = 0;
    RULES_FLOW_SERVICES s{};
    if (c.referees_step) s.MultiAnim_RefereesFreeThrowStep = [] { ++referee_steps; };
    Rules_SetFlowServices(&s);
    GameType_SetState(14);
    Frame();
    const bool handed = ball->holder == shooter;
    EXPECT_EQ(handed, c.handed) << c.ball_state << c.other_holds << c.referees_step;
    if (handed) {
      float line[4];
      Behavior_GetFreeThrowShooterSpot(line, shooter);
      EXPECT_NEAR(shooter->physics->position[0], line[0], 0.01f);
      EXPECT_NEAR(shooter->physics->position[2], line[2], 0.01f) << "on his spot at the line";
    }
    EXPECT_EQ(shooter->anim_state->desc == &ANIM_STATE_FREE_THROW_WAIT, c.handed);
    EXPECT_EQ(Behavior_StackHolds(shooter, &Behavior_TimedMove123) != 0, c.handed);
    EXPECT_EQ(referee_steps, c.referees_step ? 1 : 0);
    EXPECT_EQ(r->offence, Home()) << "the shooter's side shoots as the offence";
  }
}

// A trip to the line starts at its first throw's set-up (throws left equal
// the throws awarded); the later throws and the single throw of kind 6
// start none.
TEST_F(GAME_FLOW_RULES_TEST, TheFirstThrowsSetUpStartsTheTrip) {
  static int32_t starts;
  RULES_FLOW_SERVICES sv{};
  sv.Presentation_PostFreeThrowStartEvent = [] { ++starts; };
  Rules_SetFlowServices(&sv);
  GAME_ACTOR* shooter = Slot(Home(), 2);
  const struct {
    int32_t kind, awarded, left, starts;
  } cases[] = {{3, 2, 2, 1}, {3, 2, 1, 0}, {6, 1, 1, 0}};
  for (const auto& c : cases) {
    starts = 0;
    Rules_GetScoringState()->award = RULES_FREE_THROW_AWARD{shooter, c.kind, c.awarded, c.left, 0};
    GAME_BALL* ball = Ball_GetCurrentBall();
    if (ball->holder) Ball_ReleaseFromHolder(ball, 8);
    ball->state = 7;
    GameType_SetState(14);
    Frame();
    ASSERT_EQ(ball->holder, shooter);
    EXPECT_EQ(starts, c.starts) << "kind " << c.kind << " left " << c.left;
  }
}

// Without a clip to release it, the shooter's ball goes by the count.
TEST_F(GAME_FLOW_RULES_TEST, AFreeThrowNoClipReleasesGoesByItsCount) {
  RULES_STATE* r = Rules_GetState();
  r->offence = Home();
  r->defence = Away();
  GAME_ACTOR* shooter = Slot(Home(), 2);
  RULES_SCORING_STATE* scoring = Rules_GetScoringState();
  scoring->award = RULES_FREE_THROW_AWARD{shooter, 3, 2, 2, 0};
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (ball->holder) Ball_ReleaseFromHolder(ball, 8);
  GameType_SetState(14);
  int32_t frames = 0;
  while (scoring->award.left == 2 && frames < 60 * 60) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(scoring->award.left, 1);
  EXPECT_EQ(ball->state, 3);
  EXPECT_EQ(ball->shooter, shooter);
  EXPECT_NEAR(static_cast<float>(frames) / 60.0f, BALL_FREE_THROW_TIME_LIMIT, 0.05f);
  EXPECT_EQ(GameType_GetCurrentStateId(), 14) << "one shot is left";
}

TEST_F(GAME_FLOW_RULES_TEST, TheWarmUpEndsBy35Seconds) {
  SetClock(1, 60.0f, 60.0f);
  Ball_StartWarmUp();
  int32_t frames = 0;
  while (GameType_GetCurrentStateId() <= 3 && frames < 60 * 60) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(GameType_GetCurrentStateId(), 7);
  EXPECT_LE(static_cast<float>(frames) / 60.0f, BALL_WARM_UP_LIMIT);
}

TEST_F(GAME_FLOW_RULES_TEST, TheOpeningCoinFlipAndTheShootOut) {
  GameType_SetRuleWord(3, 3u);
  std::set<TEAM_GAME_RECORD*> openers;
  for (uint32_t seed = 1; seed <= 16; ++seed) {
    Util_GetGameRandomGenerator().Seed(seed);
    Rules_GetGameFlow()->opening_team = nullptr;
    Ball_ChooseOpeningPossession();
    openers.insert(Rules_GetGameFlow()->opening_team);
    EXPECT_EQ(Rules_GetState()->offence, Rules_GetGameFlow()->opening_team);
  }
  EXPECT_EQ(openers.size(), 2u) << "both teams win the flip";
  // Equal shooting values keep the earlier player.
  for (GAME_ACTOR* a = Home()->first_player; a; a = Actor_GetNextTeammate(a))
    Player_GetActorGameState(a)->rating_cache[3] = 80;
  EXPECT_EQ(Ball_ChoosePossessionShooter(Home(), 0), Home()->first_player);
  EXPECT_EQ(GameType_GetCurrentStateId(), 14);
  const RULES_FREE_THROW_AWARD& award = Rules_GetScoringState()->award;
  EXPECT_EQ(award.shooter, Home()->first_player) << "the shoot-out's award is the shooter's";
  EXPECT_EQ(award.kind, 4);
  EXPECT_EQ(award.awarded, 2);
  EXPECT_EQ(award.left, 2);
  EXPECT_EQ(award.taken, 0);
  EXPECT_EQ(Ball_GetShootingValue(99), Ball_GetShootingValue(99));
  EXPECT_LT(Ball_GetShootingValue(40), Ball_GetShootingValue(80));
}

float g_globals[200] = {};
bool g_script_finishes = false;

// The announcement waits for the rule scripts unless they finished inside
// its event; the later clear of the wait starts the opening.
TEST_F(GAME_FLOW_RULES_TEST, TheAnnouncedOpeningWaitsForTheOpeningScript) {
  RULES_FLOW_SERVICES s{};
  s.Script_SetGlobalNumber = [](int32_t i, float v) { g_globals[i] = v; };
  s.Script_GetGlobalNumber = [](int32_t i) { return g_globals[i]; };
  s.Script_RaiseGameEvent = [](int32_t id) {
    if (id == 232 && g_script_finishes) g_globals[187] = 1.0f;
  };
  Rules_SetFlowServices(&s);
  GameType_SetRuleWord(3, 3u);
  for (const bool finishes : {false, true}) {
    g_script_finishes = finishes;
    Rules_GetGameFlow()->opening_team = nullptr;
    Ball_OpeningStepAnnounce();
    EXPECT_EQ(g_globals[186], finishes ? 0.0f : 1.0f) << finishes;
    EXPECT_EQ(Rules_GetGameFlow()->opening_team != nullptr, finishes) << finishes;
  }
  g_script_finishes = false;
  Rules_GetGameFlow()->opening_team = nullptr;
  Ball_OpeningStepAnnounce();
  Ball_OpeningStepClearWait();
  EXPECT_EQ(g_globals[186], 0.0f);
  EXPECT_NE(Rules_GetGameFlow()->opening_team, nullptr);
}

bool g_holds_start = false;

// The teaser's start moves the start of play to the opening (state 2),
// which waits while the teaser or the pregame holds the start or the
// opening script has not finished; a finished script clears the wait and
// starts the opening; with nothing waiting play starts with the tip.
TEST_F(GAME_FLOW_RULES_TEST, TheOpeningWaitsForTheTeaserAndTheOpeningScriptThenPlayStarts) {
  RULES_FLOW_SERVICES s{};
  s.Script_SetGlobalNumber = [](int32_t i, float v) { g_globals[i] = v; };
  s.Script_GetGlobalNumber = [](int32_t i) { return g_globals[i]; };
  s.Presentation_StartTeaser = [] { GameType_SetState(GAME_STATE_OPENING); };
  s.Presentation_HoldsStart = [] { return g_holds_start ? 1 : 0; };
  Rules_SetFlowServices(&s);
  GameType_SetRuleWord(3, 3u);
  struct CASE {
    const char* name;
    bool holds;
    float wait, done;
    int32_t state;  // after a few frames
    bool opened;    // the opening possession was chosen
  };
  const CASE cases[] = {
      {"the teaser holds", true, 0.0f, 0.0f, GAME_STATE_OPENING, false},
      {"the script still runs", false, 1.0f, 0.0f, GAME_STATE_OPENING, false},
      {"the script finished", false, 1.0f, 1.0f, -1, true},
      {"nothing waits", false, 0.0f, 0.0f, GAME_STATE_JUMP_BALL, false},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    g_holds_start = c.holds;
    g_globals[186] = c.wait;
    g_globals[187] = c.done;
    Rules_GetGameFlow()->opening_team = nullptr;
    GameType_SetState(GAME_STATE_START);
    // The start of play's frame starts the teaser and leaves the rest to
    // the opening.
    Ball_FlowStartOfPlay();
    EXPECT_EQ(GameType_GetCurrentStateId(), GAME_STATE_OPENING);
    for (int32_t f = 0; f < 3 && GameType_GetCurrentStateId() == GAME_STATE_OPENING; ++f) Ball_FlowBeforeWarmUp();
    if (c.state >= 0) {
      EXPECT_EQ(GameType_GetCurrentStateId(), c.state);
    }
    EXPECT_EQ(Rules_GetGameFlow()->opening_team != nullptr, c.opened);
    if (c.opened) {
      EXPECT_EQ(g_globals[186], 0.0f);
    }
  }
  g_holds_start = false;
  g_globals[186] = g_globals[187] = 0.0f;
}

TEST_F(GAME_FLOW_RULES_TEST, ClipboardCommandsAreBoundedAndTheQueueHoldsThirty) {
  RULES_CLIPBOARD_SERVICES c{};
  c.start_play = [](TEAM_GAME_RECORD*, int32_t, int32_t, uint32_t) { return 1; };
  Rules_SetClipboardServices(&c);
  Rules_GetState()->offence = Home();
  EXPECT_EQ(Rules_ApplyClipboardCommand(Home(), 1u | (3u << 4), 0), 1);
  EXPECT_EQ(Rules_ApplyClipboardCommand(Away(), 1u | (3u << 4), 0), 0) << "not the offence";
  EXPECT_EQ(Rules_ApplyClipboardCommand(Home(), 2u, 0), 0) << "no such kind";
  EXPECT_EQ(Rules_ApplyClipboardCommand(Home(), 1u | (0xFFFFu << 4), 0), 0) << "index out of the table";
  Rules_SetClipboardServices(nullptr);
  Rules_ClearRequestQueue();
  for (int32_t i = 0; i < 31; ++i) Rules_QueueRequest(24, Home());
  EXPECT_EQ(Rules_GetQueuedRequestCount(), RULES_REQUEST_QUEUE);
  Rules_ClearRequestQueue();
}

// The rules' inbounder word and inbound phase outlive their throw-in. A
// new throw-in walks up again, and when it goes to the other team the
// walk-up hands the ball to one of that team, whether the last inbounder
// still holds the ball or not.
TEST_F(GAME_FLOW_RULES_TEST, AThrowInForTheOtherTeamNeverGoesToTheLastInbounder) {
  RULES_STATE* r = Rules_GetState();
  GAME_BALL* ball = Ball_GetCurrentBall();
  for (const bool last_holds : {true, false}) {
    GAME_ACTOR* last = Slot(Home(), 3);
    const float spot[4] = {841.0f, 0.0f, 0.0f, 1.0f};
    r->inbound_phase = 3;  // where the last throw-in's count ran out
    Rules_SetThrowInSpot(Away(), spot);
    EXPECT_EQ(r->inbound_phase, 0) << "a new throw-in walks up afresh";
    r->offence = Away();
    r->defence = Home();
    r->inbounder = last;
    if (ball->holder) Ball_ReleaseFromHolder(ball, 8);
    Ball_SetHolder(ball, last_holds ? last : Slot(Home(), 1));
    GameType_SetState(8);
    for (int32_t f = 0; f < 60 * 5 && r->inbound_phase != 3; ++f) Frame();
    ASSERT_EQ(r->inbound_phase, 3) << last_holds;
    ASSERT_NE(r->inbounder, nullptr) << last_holds;
    EXPECT_EQ(r->inbounder->team, Away()) << last_holds;
    EXPECT_EQ(ball->holder, r->inbounder) << last_holds;
  }
}

// After a basket the ball lies free and no hand-over clip carries it: the
// walk-up ends as soon as the thrower-in stands on his line, not by its
// limit (the clock runs on after a basket). A ball someone still holds (a
// hand-over under way) and a thrower-in still on his way out of bounds wait
// for the limit; a thrower-in still walking inside the court is never
// handed it, however long his walk takes.
TEST_F(GAME_FLOW_RULES_TEST, AFreeBallIsTheThrowerInsOnceHeStandsOnHisLine) {
  RULES_STATE* r = Rules_GetState();
  GAME_BALL* ball = Ball_GetCurrentBall();
  const float spot[4] = {335.0f, 0.0f, -1538.0f, 1.0f};
  constexpr float kNever = -1.0f;
  struct CASE {
    float x, z;
    bool held;
    float handed_by;  // seconds of the dead ball
  } cases[] = {{spot[0], spot[2], false, 0.5f},
               {0.0f, -1500.0f, false, RULES_HAND_OVER_LIMIT + 0.1f},  // beyond the end line, off his spot
               {spot[0], spot[2], true, RULES_HAND_OVER_LIMIT + 0.1f},
               {0.0f, -300.0f, false, kNever},
               {300.0f, -1400.0f, true, kNever}};  // 33 cm inside the end line
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.z << (c.held ? " held" : " free"));
    GAME_ACTOR* inbounder = Slot(Home(), 4);
    GAME_ACTOR* other = Slot(Away(), 2);
    Rules_SetThrowInSpot(Home(), spot);
    r->offence = Home();
    r->defence = Away();
    r->inbounder = inbounder;
    Place(inbounder, c.x, c.z);
    Place(other, 0.0f, 300.0f);
    if (ball->holder) Ball_ReleaseFromHolder(ball, 8);
    if (c.held) Ball_SetHolder(ball, other);
    Behavior_PopToLevel(inbounder, 0);
    BEHAVIOR_ENTRY* e = Behavior_PushTakeInboundSpot(inbounder, spot, 0x8000);
    ASSERT_NE(e, nullptr);
    GameType_SetState(10);  // a fresh dead ball: its time starts at 0
    GameType_SetState(8);
    auto* entry = const_cast<GAMETYPE_STATE_ENTRY*>(GameType_GetCurrentStateEntry());
    ASSERT_NE(entry, nullptr);
    float handed = -1.0f;
    for (int32_t f = 0; f < 60 * 5 && handed < 0.0f; ++f) {
      // The dead ball's own frame (the state's set-up step would place
      // everyone at once); the thrower-in stands still and only his row's
      // line test runs.
      BEHAVIOR_TAKE_INBOUND_SPOT.update(inbounder, e->params);
      if (inbounder->controller) inbounder->controller->stick_magnitude = 0.0f;
      Place(inbounder, c.x, c.z);
      GameTimer_StepRoot(1.0f / 60.0f);
      entry->seconds += 1.0f / 60.0f;
      Rules_OnDeadBall();
      if (r->inbound_phase == 3) handed = GameType_GetStateTime();
    }
    if (c.handed_by == kNever) {
      EXPECT_LT(handed, 0.0f) << "handed the ball inside the court";
      EXPECT_NE(ball->holder, inbounder);
    } else {
      ASSERT_GE(handed, 0.0f);
      EXPECT_LE(handed, c.handed_by);
      if (c.handed_by > RULES_HAND_OVER_LIMIT) EXPECT_GT(handed, RULES_HAND_OVER_LIMIT);
      EXPECT_EQ(ball->holder, inbounder);
    }
    Behavior_PopToLevel(inbounder, 0);
  }
}

TEST_F(GAME_FLOW_RULES_TEST, OnlyAReceiversCatchOfAnOpenThrowInStartsLivePlay) {
  RULES_STATE* r = Rules_GetState();
  GAME_BALL* ball = Ball_GetCurrentBall();
  struct CASE {
    int32_t state, phase;
    bool by_inbounder;
    int32_t after;
  } cases[] = {{8, 3, false, 10}, {8, 2, false, 8}, {8, 3, true, 8}, {10, 3, false, 10}};
  for (const CASE& c : cases) {
    GAME_ACTOR* inbounder = Slot(Home(), 1);
    GAME_ACTOR* receiver = c.by_inbounder ? inbounder : Slot(Home(), 2);
    GameType_SetState(c.state);
    r->offence = Home();
    r->defence = Away();
    r->inbounder = inbounder;
    r->inbound_phase = c.phase;
    if (ball->holder) Ball_ReleaseFromHolder(ball, 8);
    Ball_SetHolder(ball, receiver);
    Rules_OnPassCaught(inbounder, receiver);
    EXPECT_EQ(GameType_GetCurrentStateId(), c.after) << c.state << " " << c.phase << " " << c.by_inbounder;
  }
}

}  // namespace game_flow_rules_test

namespace game_flow_rules_test {

TEST_F(GAME_FLOW_RULES_TEST, OpenShootersReadTheCourtGeometry) {
  RULES_STATE* r = Rules_GetState();
  r->offence = Home();
  r->defence = Away();
  GameType_SetState(10);
  GAME_ACTOR* shooter = Slot(Home(), 1);
  const float d = static_cast<float>(Home()->court_side->attack_direction);
  int32_t i = 0;
  for (GAME_ACTOR* o = Away()->first_player; o; o = Actor_GetNextTeammate(o), ++i)
    Place(o, -600.0f + 100.0f * static_cast<float>(i), -d * 1000.0f);
  Place(shooter, 0.0f, d * (1274.445f - 200.0f));
  EXPECT_EQ(Rules_IsOpenShooter(shooter), 1) << "under the basket, nobody near";
  Place(Slot(Away(), 1), 100.0f, d * (1274.445f - 200.0f));
  EXPECT_EQ(Rules_IsOpenShooter(shooter), 0) << "a defender 100 away";
  EXPECT_EQ(Rules_FindNearestOpponent(shooter, 1), Slot(Away(), 1));
  GameType_SetState(17);
  EXPECT_EQ(Rules_IsOpenShooter(shooter), 0) << "not in live play";
}

}  // namespace game_flow_rules_test

namespace game_flow_rules_test {

TEST_F(GAME_FLOW_RULES_TEST, TheCheckBallRestartsWithTheDefenceChecking) {
  GAME_ACTOR* inbounder = Slot(Home(), 1);
  RULES_STATE* r = Rules_GetState();
  r->offence = Away();
  r->defence = Home();
  Rules_RestartWithCheckBall(inbounder, 0);
  EXPECT_EQ(GameType_GetCurrentStateId(), 8);
  EXPECT_EQ(r->inbound_team, Home());
  Frame();
  EXPECT_EQ(r->offence, Home()) << "entering the dead ball gives the throw-in team the ball";
  EXPECT_FLOAT_EQ(r->inbound_spot[2], static_cast<float>(Home()->court_side->attack_direction) * 609.6f);
  EXPECT_EQ(Ball_GetCurrentBall()->holder, Away()->first_player);
  // The possession start: the play transition, then the chosen team
  // attacks with the tip replaced.
  static int32_t transitions = 0;
  transitions = 0;
  const PLAYER_DEAD_BALL_SERVICES saved = *Player_GetDeadBallServices();
  PLAYER_DEAD_BALL_SERVICES sv = saved;
  sv.start_play_transition = [] { ++transitions; };
  Player_SetDeadBallServices(&sv);
  Rules_StartPlayWithPossession(1);
  Player_SetDeadBallServices(&saved);
  EXPECT_EQ(transitions, 1);
  EXPECT_EQ(r->offence, Away());
  EXPECT_EQ(GameType_GetCurrentStateId(), 9);
  EXPECT_EQ(Ball_GetCurrentBall()->holder, Away()->first_player);
}

}  // namespace game_flow_rules_test

namespace game_flow_rules_test {

// A contact counts from behind when the fouler stands within 30 degrees of
// the fouled player's line to the offence's basket and runs into him, or
// reaches at him from a category-22/23 state; never for a fouled player in
// a category-0x0d state, nor under rule bit 24 in the restricted area.
TEST_F(GAME_FLOW_RULES_TEST, AFoulFromBehindNeedsTheFoulerOnTheBasketLineComingIn) {
  RULES_STATE* r = Rules_GetState();
  r->offence = Home();
  r->defence = Away();
  GAME_ACTOR* fouler = Slot(Home(), 1);
  GAME_ACTOR* fouled = Slot(Away(), 1);
  const float d = static_cast<float>(Home()->court_side->attack_direction);
  static const ANIM_STATE_DESC kSlide = {0x0d000000u, nullptr, nullptr, nullptr, nullptr};
  static const ANIM_STATE_DESC kReach = {0x16000000u, nullptr, nullptr, nullptr, nullptr};
  const ANIM_STATE_DESC* fouler_desc = fouler->anim_state->desc;
  const ANIM_STATE_DESC* fouled_desc = fouled->anim_state->desc;
  const struct CASE {
    const char* what;
    float fouler_x, fouler_z, fouled_z;  // z toward the basket
    float speed_in;                      // cm/s toward the fouled player; negative away
    int32_t facing_in;                   // the fouler faces the fouled player
    const ANIM_STATE_DESC* fouler_state;
    const ANIM_STATE_DESC* fouled_state;
    int32_t restricted_rule;
    int32_t expected;
  } cases[] = {
      {"runs in from the basket side", 0.0f, 900.0f, 800.0f, 300.0f, 0, nullptr, nullptr, 0, 1},
      {"too slow", 0.0f, 900.0f, 800.0f, 100.0f, 0, nullptr, nullptr, 0, 0},
      {"runs away", 0.0f, 900.0f, 800.0f, -300.0f, 0, nullptr, nullptr, 0, 0},
      {"off the basket line", 150.0f, 800.0f, 800.0f, 300.0f, 0, nullptr, nullptr, 0, 0},
      {"from the far side", 0.0f, 700.0f, 800.0f, 300.0f, 0, nullptr, nullptr, 0, 0},
      {"the fouled player slides", 0.0f, 900.0f, 800.0f, 300.0f, 0, nullptr, &kSlide, 0, 0},
      {"a slow reach facing him", 0.0f, 900.0f, 800.0f, 0.0f, 1, &kReach, nullptr, 0, 1},
      {"a slow reach facing away", 0.0f, 900.0f, 800.0f, 0.0f, 0, &kReach, nullptr, 0, 0},
      {"in the restricted area, no rule", 0.0f, 1250.0f, 1200.0f, 300.0f, 0, nullptr, nullptr, 0, 1},
      {"in the restricted area under the rule", 0.0f, 1250.0f, 1200.0f, 300.0f, 0, nullptr, nullptr, 1, 0},
  };
  const uint32_t word0 = GameType_GetRuleWord(0);
  for (const CASE& c : cases) {
    Stand(fouler, c.fouler_x, d * c.fouler_z);
    Stand(fouled, 0.0f, d * c.fouled_z);
    // The way from the fouler to the fouled player, times the speed.
    const float dx = -c.fouler_x, dz = d * (c.fouled_z - c.fouler_z);
    const float len = std::sqrt(dx * dx + dz * dz);
    fouler->physics->velocity[0] = dx / len * c.speed_in;
    fouler->physics->velocity[2] = dz / len * c.speed_in;
    const int32_t toward = static_cast<int32_t>(Util_Atan2Angle16(dx, dz));
    fouler->physics->facing = c.facing_in ? toward : toward + 0x8000;
    fouler->anim_state->desc = c.fouler_state ? c.fouler_state : fouler_desc;
    fouled->anim_state->desc = c.fouled_state ? c.fouled_state : fouled_desc;
    GameType_SetRuleWord(0, c.restricted_rule ? word0 | (1u << 24) : word0 & ~(1u << 24));
    EXPECT_EQ(Rules_IsFoulFromBehind(fouler, fouled), c.expected) << c.what;
  }
  fouler->anim_state->desc = fouler_desc;
  fouled->anim_state->desc = fouled_desc;
  GameType_SetRuleWord(0, word0);
  fouler->physics->velocity[0] = fouler->physics->velocity[2] = 0.0f;
}

// The marked defender is the defence's player matched against the ball's
// holder; none while nobody on offence holds it.
TEST_F(GAME_FLOW_RULES_TEST, TheMarkedDefenderGuardsTheHolder) {
  RULES_STATE* r = Rules_GetState();
  r->offence = Home();
  r->defence = Away();
  GAME_ACTOR* holder = Slot(Home(), 3);
  TEAM_CONTROL_RECORD* control = CourtEval_GetTeamControl(Away());
  ASSERT_NE(control, nullptr);
  control->assigned_opponents[Actor_GetCourtSlot(Slot(Away(), 2))] = holder;
  control->assigned_opponents[Actor_GetCourtSlot(Slot(Away(), 4))] = Slot(Home(), 4);
  EXPECT_EQ(Rules_GetMarkedDefender(), nullptr) << "nobody holds the ball";
  Ball_AttachToActor(Ball_GetCurrentBall(), holder);
  EXPECT_EQ(Rules_GetMarkedDefender(), Slot(Away(), 2));
  Ball_AttachToActor(Ball_GetCurrentBall(), Slot(Home(), 5));
  EXPECT_EQ(Rules_GetMarkedDefender(), nullptr) << "his defender is matched to nobody";
  control->assigned_opponents[Actor_GetCourtSlot(Slot(Away(), 2))] = nullptr;
  control->assigned_opponents[Actor_GetCourtSlot(Slot(Away(), 4))] = nullptr;
}

}  // namespace game_flow_rules_test
