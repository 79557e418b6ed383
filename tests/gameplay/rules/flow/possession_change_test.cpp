// A change of possession in a match: the teams swap, the shot clock starts
// over (one second long, so off, near the period's end) with its reset
// event and the re-plan request only on a change, a drill that keeps the
// shot clock keeps it, the possession and backcourt clocks restart and run,
// and the notification sequence runs once in its order; the throw-in
// team's possession and the start-of-play entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gameplay/contests/dunk_contest_flow.h"
#include "gameplay/actors/team/possession_values.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/street/dunk_contest_step.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/possession_change.h"

#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/flow/possession_change.h"
#include "gameplay/rules/flow/restart_rules.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/flow/pending_hook.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/match_fixture.h"

namespace possession_change_test {

using match_fixture::MATCH_TEST;

std::vector<int32_t> g_posted;  // the seconds of each shot-clock reset event
std::vector<std::string> g_steps;
std::vector<std::string> g_calls;  // the service entries called, with their team side

std::string side_of(const TEAM_GAME_RECORD* t) { return t == Player_GetTeamGameRecord(0) ? "0" : "1"; }

class CHANGE_MATCH : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    g_posted.clear();
    RULES_EVENT_SERVICES s{};
    s.post_director_event = [](int32_t id, const void*, const void* part1) {
      if (id == RULES_EVENT_SHOTCLOCK_RESET && part1) g_posted.push_back(*static_cast<const int32_t*>(part1));
    };
    Rules_SetEventServices(&s);
    GameType_SetRuleWord(0, 1);  // the game type keeps a shot clock
    RULES_STATE* r = Rules_GetState();
    r->offence = Home();
    r->defence = Away();
    r->shot_clock_length = 24.0f;
  }
  void TearDown() override {
    Rules_SetPossessionServices(nullptr);
    Rules_SetPossessionChangeTrace(nullptr);
    GameMode_SetNetworkGame(0);
    Actor_ResetPossessionValues();
    Rules_SetEventServices(nullptr);
    GameType_SetRuleWord(0, 0);
    GameMode_SetOverrideEnabled(0);
    CourtEval_GetDrillBlock()->flags2 = 0;
    MATCH_TEST::TearDown();
  }
};

TEST_F(CHANGE_MATCH, TheShotClockStartsOverWithTheNewOffence) {
  RULES_STATE* r = Rules_GetState();
  struct CASE {
    float game_clock, shot_clock;
    float after;
    int32_t active;
    std::vector<int32_t> posted;
  };
  const CASE cases[] = {
      {30.0f, 7.0f, 24.0f, 1, {24}},
      {24.0005f, 7.0f, 25.0f, 0, {25}},  // less than a shot clock left: off
      {30.0f, 24.0f, 24.0f, 1, {}},      // already at the value: no event
  };
  for (const CASE& c : cases) {
    g_posted.clear();
    r->game_clock.value = c.game_clock;
    r->shot_clock.value = c.shot_clock;
    r->pass_flag = 1;
    TEAM_GAME_RECORD* before = r->offence;
    Rules_ChangePossession();
    EXPECT_NE(r->offence, before) << c.game_clock;
    EXPECT_EQ(r->defence, before) << c.game_clock;
    EXPECT_FLOAT_EQ(r->shot_clock.value, c.after) << c.game_clock;
    EXPECT_EQ(Rules_IsShotClockActive(), c.active) << c.game_clock;
    EXPECT_EQ(g_posted, c.posted) << c.game_clock;
    EXPECT_EQ(r->pass_flag, 0);
  }
}

TEST_F(CHANGE_MATCH, ADrillThatKeepsTheShotClockKeepsIt) {
  RULES_STATE* r = Rules_GetState();
  r->game_clock.value = 30.0f;
  r->shot_clock.value = 7.0f;
  GameMode_SetOverrideEnabled(1);
  CourtEval_GetDrillBlock()->flags2 = 0x4000000u;
  Rules_ChangePossession();
  EXPECT_EQ(r->offence, Away());
  EXPECT_FLOAT_EQ(r->shot_clock.value, 7.0f);
  EXPECT_TRUE(g_posted.empty());
  EXPECT_EQ(Actor_GetPossessionValues()->replan_request, 0);
  // The possession-scoped clocks still restart.
  EXPECT_FLOAT_EQ(Rules_GetPossessionClock()->value, 1.0f);
  EXPECT_FLOAT_EQ(Rules_GetBackcourtClock()->value, 8.0f);
}

// The re-plan request rides on the reset event: raised only when the shot
// clock changes.
TEST_F(CHANGE_MATCH, TheReplanRequestOnlyOnAShotClockChange) {
  RULES_STATE* r = Rules_GetState();
  r->game_clock.value = 30.0f;
  for (const float before : {24.0f, 7.0f}) {
    Actor_ResetPossessionValues();
    r->shot_clock.value = before;
    Rules_ChangePossession();
    EXPECT_EQ(Actor_GetPossessionValues()->replan_request, before == 24.0f ? 0 : 1) << before;
  }
}

// Both clocks start over at every change and count down under the gameplay
// root; the backcourt count is 8 or 10 s by the settings' option, 8 online.
TEST_F(CHANGE_MATCH, PossessionAndBackcourtClocksRestartAndRun) {
  static int32_t option = 0;
  RULES_POSSESSION_SERVICES s{};
  s.GameMode_GetBackcourtCountOption = [] { return option; };
  Rules_SetPossessionServices(&s);
  Rules_StartGameClock();  // the backcourt clock runs under the game clock
  struct CASE {
    int32_t option, network;
    float length;
  };
  for (const CASE c : {CASE{0, 0, 8.0f}, CASE{1, 0, 10.0f}, CASE{1, 1, 8.0f}}) {
    option = c.option;
    GameMode_SetNetworkGame(c.network);
    Rules_GetState()->defence_touched_ball = 0;
    Rules_ChangePossession();
    EXPECT_EQ(Rules_GetState()->defence_touched_ball, 1);
    EXPECT_FLOAT_EQ(Rules_GetBackcourtClock()->value, c.length) << c.option << " " << c.network;
    EXPECT_FLOAT_EQ(Rules_GetPossessionClock()->value, 1.0f);
    GameTimer_StepRoot(0.25f);
    GameTimer_StepRoot(1.0f);
    EXPECT_FLOAT_EQ(Rules_GetPossessionClock()->value, -0.25f) << "older than a second";
    EXPECT_FLOAT_EQ(Rules_GetBackcourtClock()->value, c.length - 1.25f);
  }
  // A stoppage stops the backcourt count with the game clock; the
  // possession clock hangs under the root and runs on.
  Rules_StopGameClock();
  const float backcourt = Rules_GetBackcourtClock()->value;
  GameTimer_StepRoot(0.5f);
  EXPECT_FLOAT_EQ(Rules_GetBackcourtClock()->value, backcourt);
  EXPECT_FLOAT_EQ(Rules_GetPossessionClock()->value, -0.75f);
}

// The sequence runs its 21 steps once, in order, with the new offence and
// defence; in live play the old defence leaves its control state for the
// one the game type gives it.
TEST_F(CHANGE_MATCH, TheNotificationSequenceRunsOnceInOrder) {
  g_steps.clear();
  g_calls.clear();
  Rules_SetPossessionChangeTrace([](const char* step) { g_steps.emplace_back(step); });
  RULES_POSSESSION_SERVICES s{};
  s.Camera_SetFocusHint = [](int32_t d) { g_calls.push_back("camera " + std::to_string(d)); };
  s.Presentation_PostChangeOfPossessionEvent = [](TEAM_GAME_RECORD* t) { g_calls.push_back("gained " + side_of(t)); };
  s.Presentation_PostPossessionDurationEvent = [](TEAM_GAME_RECORD* t) { g_calls.push_back("ended " + side_of(t)); };
  s.Actor_ResetTeamPossessionState = [](TEAM_GAME_RECORD* t) { g_calls.push_back("side record " + side_of(t)); };
  s.GameType_GetDefenceControlState = [](TEAM_GAME_RECORD*) { return 20; };
  s.Script_CountGameEvent = [](int32_t slot) { g_calls.push_back("count " + std::to_string(slot)); };
  s.GameMode_OnCareerPossessionChange = [](TEAM_GAME_RECORD* t) { g_calls.push_back("career " + side_of(t)); };
  Rules_SetPossessionServices(&s);
  GameType_SetState(GAME_STATE_LIVE);
  RULES_STATE* r = Rules_GetState();
  r->shot_attempt = r->shot_attempt_second = 1;
  Actor_GetPossessionValues()->steal_flag = 1;
  Rules_ChangePossession();  // away gains the ball

  const std::vector<std::string> steps = {
      "camera focus",         "last ball event",           "shot flags",
      "target lists",         "offence animation flags",   "possession AI flags",
      "team possession clocks", "offence team AI state",   "change of possession event",
      "possession duration event", "clipboard panels",     "offence side record",
      "live control states",  "overlay possession change", "post-change values",
      "possession swing",     "play phase",                "drill hook",
      "tutorial drill",       "event count",               "career hook"};
  EXPECT_EQ(g_steps, steps);
  const std::vector<std::string> calls = {"camera " + std::to_string(Actor_GetAttackDirection(Away())),
                                          "gained 1", "ended 0", "side record 1", "side record 0", "count 33",
                                          "career 1"};
  EXPECT_EQ(g_calls, calls);
  EXPECT_EQ(CourtEval_GetControlState(Home()), 20);
  EXPECT_EQ(r->shot_attempt, 0);
  EXPECT_EQ(r->shot_attempt_second, 0);
  EXPECT_EQ(r->play_phase, 3);  // the second team record has the ball
  EXPECT_FLOAT_EQ(Actor_GetPossessionValues()->post_change[0], 0.2f);
  EXPECT_EQ(Actor_GetPossessionValues()->steal_flag, 0);

  // Back to home, outside live play: no control-state change, phase 2.
  GameType_SetState(GAME_STATE_DEAD_BALL);
  g_calls.clear();
  Rules_ChangePossession();
  EXPECT_EQ(r->play_phase, 2);
  EXPECT_FLOAT_EQ(Actor_GetPossessionValues()->post_change[0], 0.0f);
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "side record 1"), 0);
}

// The throw-in restart action: the shot clock by where the throw-in actor
// stands (a full reset from the offence's back half, else at least the short
// reset, a drill keeping it, nothing without an actor), then a check ball
// under rule word 2 bit 17 or the ready throw-in; game state 8 either way.
TEST_F(CHANGE_MATCH, TheThrowInRestartSetsTheShotClockByTheInbounderAndEntersTheThrowIn) {
  RULES_STATE* r = Rules_GetState();
  RULES_SCORING_STATE* sc = Rules_GetScoringState();
  const float d = static_cast<float>(Rules_GetOffenceDirection());
  GAME_ACTOR* inbounder = Slot(Home(), 1);
  struct CASE {
    bool actor;
    float z;  // toward the offence's basket
    float shot_clock;
    bool drill_keeps, check_ball;
    float after;
    std::vector<int32_t> posted;
    int32_t replan;
  };
  const CASE cases[] = {
      {true, -300.0f, 10.0f, false, false, 24.0f, {24}, 1},  // back half: full reset
      {true, 300.0f, 10.0f, false, false, 14.0f, {14}, 1},   // front half: the short reset
      {true, 300.0f, 20.0f, false, false, 20.0f, {}, 0},     // already above it
      {true, -300.0f, 10.0f, true, false, 10.0f, {}, 0},     // the drill keeps it
      {false, -300.0f, 10.0f, false, false, 10.0f, {}, 0},   // no throw-in actor
      {true, -300.0f, 24.0f, false, true, 24.0f, {}, 0},     // check ball
  };
  for (const CASE& c : cases) {
    g_posted.clear();
    Actor_ResetPossessionValues();
    r->game_clock.value = 300.0f;
    r->shot_clock.value = c.shot_clock;
    r->shot_clock_reset_length = 14.0f;
    Place(inbounder, 0.0f, d * c.z);
    GameMode_SetOverrideEnabled(c.drill_keeps ? 1 : 0);
    CourtEval_GetDrillBlock()->flags2 = c.drill_keeps ? 0x4000000u : 0u;
    GameType_SetRuleWord(2, c.check_ball ? 1u << 17 : 0u);
    sc->throw_in_ready = 0;
    sc->inbound_pending = r->restart_pending = 1;
    sc->award.left = 2;
    RULES_RESTART_RECORD record{c.actor ? inbounder : nullptr, nullptr, 0.0f, 0.0f};
    ASSERT_EQ(Player_ScheduleRestartCallback(&Rules_IsRestartDue, &Rules_RestartThrowIn, &record, 1.0f), 1);
    Ball_GetCurrentBall()->flags = 0x200000u | 0x1u;
    Rules_RestartThrowIn();
    EXPECT_FLOAT_EQ(r->shot_clock.value, c.after) << c.z << " " << c.shot_clock;
    EXPECT_EQ(g_posted, c.posted) << c.z << " " << c.shot_clock;
    EXPECT_EQ(Actor_GetPossessionValues()->replan_request, c.replan) << c.z << " " << c.shot_clock;
    EXPECT_EQ(GameType_GetCurrentStateId(), 8);
    EXPECT_EQ(Rules_IsPendingHookArmed(), 0);
    EXPECT_EQ(r->pending_value, 0.0f);
    EXPECT_EQ(Ball_GetCurrentBall()->flags, 0x1u) << "only the kicked-ball flag goes";
    EXPECT_EQ(sc->inbound_pending + r->restart_pending, 0);
    EXPECT_EQ(sc->throw_in_ready, c.check_ball ? 0 : 1);
    EXPECT_EQ(sc->award.left, c.check_ball ? 0 : 2);
  }
  GameType_SetRuleWord(2, 0);
}

TEST_F(CHANGE_MATCH, TheThrowInTeamTakesTheBallOnlyFromTheOtherSide) {
  RULES_STATE* r = Rules_GetState();
  for (TEAM_GAME_RECORD* team : {static_cast<TEAM_GAME_RECORD*>(nullptr), Home()}) {
    r->inbound_team = team;
    Rules_GivePossessionToThrowInTeam();
    EXPECT_EQ(r->offence, Home());
    EXPECT_EQ(Away()->control->restart_flag, 0);
  }
  r->inbound_team = Away();
  Rules_GivePossessionToThrowInTeam();
  EXPECT_EQ(r->offence, Away());
  EXPECT_EQ(r->defence, Home());
  EXPECT_EQ(Away()->control->restart_flag, 1);
  EXPECT_EQ(Home()->control->restart_flag, 0);
}

TEST_F(CHANGE_MATCH, StartOfPlayEntriesHandTheBallToTheirSide) {
  RULES_STATE* r = Rules_GetState();
  struct CASE {
    void (*start)();
    TEAM_GAME_RECORD* offence;
  };
  for (const CASE c : {CASE{&Rules_StartDunkContestPlay, Away()}, CASE{&Rules_StartThreePointContestPlay, Away()},
                       CASE{&Rules_StartFirstTeamPlay, Home()}}) {
    r->offence = r->defence = nullptr;
    r->pending_condition = 3;
    r->pending_value = 1.5f;
    GameType_SetState(GAME_STATE_DEAD_BALL);
    c.start();
    EXPECT_EQ(r->offence, c.offence);
    EXPECT_EQ(r->last_defending_team, r->defence);
    EXPECT_NE(r->defence, c.offence);
    EXPECT_EQ(r->pending_condition, 0);
    EXPECT_EQ(r->pending_value, 0.0f);
    EXPECT_EQ(GameType_GetCurrentStateId(), GAME_STATE_LIVE);
  }
  EXPECT_EQ(GameType_GetDunkState(), 1);
  GameType_ResetDunkContest();
}

// In a match the game flow runs the armed throw-in restart once it is due:
// an inbounder in the offence's back half gets a full shot clock and the
// game enters the throw-in.
class RESTART_FRAME : public match_fixture::GAME_START_TEST {};

TEST_F(RESTART_FRAME, TheDueThrowInRestartRunsInTheFrameAndResetsTheShotClock) {
  StartLiveGame(3);
  GameType_SetRuleWord(0, 1);  // the game type keeps a shot clock
  match_fixture::SetClock(2, 300.0f);
  RULES_STATE* r = Rules_GetState();
  r->shot_clock.value = 9.0f;
  Rules_StopGameClock();
  GAME_ACTOR* inbounder = Slot(Home(), 1);
  Place(inbounder, 0.0f, -300.0f * static_cast<float>(Rules_GetOffenceDirection()));
  GameType_SetState(18);
  const float now = GameTimer_GetRootSeconds();
  const RULES_RESTART_RECORD record{inbounder, nullptr, now, now + 0.25f};
  ASSERT_EQ(Player_ScheduleRestartCallback(&Rules_IsRestartDue, &Rules_RestartThrowIn, &record, 0.0f), 1);
  int32_t frames = 0;
  while (GameType_GetCurrentStateId() != 8 && frames < 60) {
    Player_StepGameFrame(1.0f / 60.0f);
    ++frames;
  }
  EXPECT_EQ(GameType_GetCurrentStateId(), 8);
  EXPECT_GE(frames, 14) << "not before it is due";
  EXPECT_FLOAT_EQ(r->shot_clock.value, 24.0f);
  EXPECT_EQ(Rules_IsPendingHookArmed(), 0);
  EXPECT_EQ(Rules_GetScoringState()->throw_in_ready, 1);
}

}  // namespace possession_change_test
