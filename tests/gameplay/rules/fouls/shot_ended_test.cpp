// A shot that ended without a basket: the shot-clock buzzer and the rim,
// missed free throws by kind, the missed three's signal; a rebound tipped
// away again; a touch of a shot in flight.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gameplay/actors/core/rebound_tracker.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/flow/possession_change.h"
#include "gameplay/rules/fouls/rules_events.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/scoring_fixture.h"

namespace shot_ended_test {

using scoring_fixture::HasFoul;
using scoring_fixture::Log;
using scoring_fixture::SCORING_TEST;

class SHOT_ENDED : public SCORING_TEST {};

TEST_F(SHOT_ENDED, AfterTheShotClockRanOutOnlyTheRimKeepsPlayOn) {
  for (const bool rim : {true, false}) {
    GAME_BALL* ball = StartWithShot();
    Log() = scoring_fixture::SCORING_LOG{};
    Rules_GetScoringState()->shot_clock_buzzer = 1;
    ball->flags |= rim ? 0x2u : 0u;
    Rules_OnShotEnded(ball, 1);
    EXPECT_EQ(HasFoul(13), !rim) << rim;
    EXPECT_EQ(GameType_GetCurrentStateId(), rim ? 10 : 18) << rim;
    EXPECT_EQ(Rules_GetScoringState()->shot_clock_buzzer, 0);
    if (!rim) {
      EXPECT_EQ(Rules_GetState()->inbound_team, Away());
      ASSERT_FALSE(Log().turnovers.empty());
      EXPECT_EQ(Log().turnovers.back().second, 13);
    }
  }
}

TEST_F(SHOT_ENDED, MissedFreeThrowsByKind) {
  struct CASE {
    int32_t kind, left, rim_contacts;
    bool violation;
    int32_t state;
    TEAM_GAME_RECORD* offence;
  };
  StartWithShot();
  for (const CASE& c : {CASE{1, 0, 0, true, 18, Home()}, CASE{1, 0, 1, false, 14, Home()},
                        CASE{7, 0, 0, false, 18, Home()}, CASE{10, 0, 1, false, 8, Away()},
                        CASE{2, 1, 1, false, 10, Home()}}) {
    SCOPED_TRACE(c.kind);
    GAME_BALL* ball = StartWithShot();
    Log() = scoring_fixture::SCORING_LOG{};
    GameType_SetState(14);
    RULES_SCORING_STATE* s = Rules_GetScoringState();
    s->award = RULES_FREE_THROW_AWARD{ball->shooter, c.kind, 2, c.left, 0};
    Rules_SetFreeThrowKind(c.kind);
    Rules_GetState()->free_throw_in_flight = 1;
    ball->rim_contacts = c.rim_contacts;
    Rules_OnShotEnded(ball, 1);
    EXPECT_EQ(HasFoul(27), c.violation);
    EXPECT_EQ(GameType_GetCurrentStateId(), c.state);
    EXPECT_EQ(Rules_GetState()->offence, c.offence);
    if (c.violation) EXPECT_EQ(Rules_GetState()->inbound_team, Away()) << "the defence inbounds";
    if (c.kind == 2) EXPECT_EQ(s->award.left, 0) << "no second shot: the rebound is live";
  }
}

TEST_F(SHOT_ENDED, OnlyAMissedThreeGetsTheRefereeSignal) {
  for (const bool three : {true, false}) {
    GAME_BALL* ball = StartWithShot(0.0f, 1200.0f, three);
    Log() = scoring_fixture::SCORING_LOG{};
    Rules_OnShotEnded(ball, 1);
    ASSERT_EQ(Log().signals.size(), three ? 1u : 0u) << three;
    if (three) EXPECT_EQ(Log().signals[0].second, 20);
    EXPECT_EQ(GameType_GetCurrentStateId(), 10) << "play on";
  }
}

// A charged miss reaches the career (the miss with the period and the
// clock's whole seconds, the shot record, the miss goals), a fouled
// shooter's does not; a rebound does. In play practice a miss counts on the
// overlay (option 3) or ends the run a second later (option 4).
struct CAREER_HEARD {
  std::vector<std::string> calls;
  float end_delay = -1.0f;
};
CAREER_HEARD g_heard;
TEST_F(SHOT_ENDED, AMissReachesTheCareerAndAPracticeMissCountsOrEndsTheRun) {
  auto listen = [] {
    g_heard = CAREER_HEARD{};
    RULES_SCORING_SERVICES sv = *Rules_GetScoringServices();
    sv.Career_OnShotMissed = [](GAME_ACTOR*, int32_t period, int32_t seconds) {
      g_heard.calls.push_back("missed " + std::to_string(period) + " " + std::to_string(seconds));
    };
    sv.Career_RecordShot = [](GAME_ACTOR*, int32_t made, int32_t free_throw, int32_t three) {
      g_heard.calls.push_back("shot " + std::to_string(made) + std::to_string(free_throw) + std::to_string(three));
    };
    sv.Career_UpdateMissGoals = [] { g_heard.calls.push_back("goals"); };
    sv.Career_OnRebound = [](GAME_ACTOR*) { g_heard.calls.push_back("rebound"); };
    sv.Overlay_CountPlayPracticeResult = [] { g_heard.calls.push_back("practice result"); };
    sv.TeamAI_EndPlayPractice = [](float delay) { g_heard.end_delay = delay; };
    Rules_SetScoringServices(&sv);
  };
  for (const bool three : {false, true}) {
    GAME_BALL* ball = StartWithShot(0.0f, 1200.0f, three);
    match_fixture::SetClock(2, 400.5f);
    listen();
    Rules_OnShotEnded(ball, 1);
    const std::string shot = three ? "shot 001" : "shot 000";
    EXPECT_EQ(g_heard.calls, (std::vector<std::string>{"missed 2 400", shot, "goals"})) << three;
  }
  GAME_BALL* ball = StartWithShot();
  listen();
  Rules_OnReboundSecured(Slot(Away(), 2), ball);
  EXPECT_EQ(g_heard.calls, (std::vector<std::string>{"rebound"}));
  // Play practice, by its option.
  for (const int32_t option : {3, 4, 1}) {
    GameMode_SetPlayType(3);
    GameMode_SetPlayTypeOption(option);
    ball = StartWithShot();
    listen();
    Rules_OnShotEnded(ball, 1);
    const bool counted = std::find(g_heard.calls.begin(), g_heard.calls.end(), "practice result") != g_heard.calls.end();
    EXPECT_EQ(counted, option == 3) << option;
    EXPECT_FLOAT_EQ(g_heard.end_delay, option == 4 ? 1.0f : -1.0f) << option;
  }
  GameMode_SetPlayType(0);
  GameMode_SetPlayTypeOption(0);
}

TEST_F(SHOT_ENDED, ATippedAwayDefensiveReboundGivesTheBallBackWithFreshClocks) {
  GAME_BALL* ball = StartWithShot();
  GAME_ACTOR* rebounder = Slot(Away(), 5);
  static GAME_ACTOR* event_rebounder = nullptr;
  static int32_t event_offensive = 0;
  event_rebounder = rebounder;
  event_offensive = 0;
  RULES_SCORING_SERVICES sv = *Rules_GetScoringServices();
  sv.Replay_FindReboundEvent = [](GAME_ACTOR** who, int32_t* offensive) {
    *who = event_rebounder;
    *offensive = event_offensive;
    return int32_t{1};
  };
  Rules_SetScoringServices(&sv);
  Rules_OnReboundSecured(rebounder, ball);
  EXPECT_EQ(Rules_GetScoringState()->rebound_pending, 0);
  // The defensive rebound has changed possession; then the tip.
  Rules_ChangePossession();
  ASSERT_EQ(Rules_GetState()->offence, Away());
  RULES_STATE* r = Rules_GetState();
  r->shot_clock.value = 3.0f;
  r->defence_touched_ball = 0;
  GameTimer_Hold(Rules_GetPossessionClock());
  Rules_WithdrawRebound(Slot(Home(), 2), ball);
  // The possession count starts over and runs.
  EXPECT_FLOAT_EQ(Rules_GetPossessionClock()->value, RULES_POSSESSION_COUNT);
  EXPECT_FALSE(Rules_GetPossessionClock()->timerFlags & GAMETIMER_HELD);
  EXPECT_EQ(r->offence, Home());
  EXPECT_EQ(r->defence, Away());
  EXPECT_FLOAT_EQ(r->shot_clock.value, Rules_GetShotClockLength());
  EXPECT_EQ(r->defence_touched_ball, 1);
  EXPECT_FLOAT_EQ(Rules_GetBackcourtClock()->value, Rules_GetBackcourtCountLength());
  EXPECT_EQ(Rules_GetScoringState()->rebound_pending, 1);
  // An offensive one only leaves the rebound pending; outside live play
  // nothing is withdrawn.
  event_offensive = 1;
  Rules_GetScoringState()->rebound_pending = 0;
  Rules_WithdrawRebound(Slot(Home(), 2), ball);
  EXPECT_EQ(r->offence, Home());
  EXPECT_EQ(Rules_GetScoringState()->rebound_pending, 1);
  Rules_GetScoringState()->rebound_pending = 0;
  GameType_SetState(8);
  Rules_WithdrawRebound(Slot(Home(), 2), ball);
  EXPECT_EQ(Rules_GetScoringState()->rebound_pending, 0);
}

// Only an offensive rebound in live play resets the put-back tracker.
TEST_F(SHOT_ENDED, AnOffensiveReboundInLivePlayResetsThePutBackTracker) {
  struct CASE {
    const char* name;
    bool offensive;
    int32_t state;
    int32_t word;
  } const cases[] = {{"offensive, live", true, 10, ACTOR_REBOUND_TRACKER_RESET},
                     {"defensive, live", false, 10, 0},
                     {"offensive, dead ball", true, 8, 0}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    GAME_BALL* ball = StartWithShot();
    *Actor_ReboundTrackerState() = 0;
    GameType_SetState(c.state);
    TEAM_GAME_RECORD* team = c.offensive ? Rules_GetState()->offence : Rules_GetState()->defence;
    Rules_OnReboundSecured(Slot(team, 4), ball);
    EXPECT_EQ(*Actor_ReboundTrackerState(), c.word);
  }
  *Actor_ReboundTrackerState() = 0;
}

TEST_F(SHOT_ENDED, ADefenderTouchingAShotBlocksItAndAPassTurnsLoose) {
  GAME_BALL* ball = StartWithShot();
  GAME_ACTOR* defender = Slot(Away(), 2);
  Place(defender, 0.0f, 1100.0f);
  Rules_OnBallDeflected(ball, defender, 0);
  EXPECT_EQ(ball->flags & 0x800u, 0x800u);
  RULES_SCORING_STATE* s = Rules_GetScoringState();
  EXPECT_EQ(s->blocker, defender);
  EXPECT_EQ(s->last_deflector, defender);
  EXPECT_EQ(ball->last_toucher, defender);
  ball->state = 5;
  Rules_OnBallDeflected(ball, Slot(Away(), 3), 0);
  EXPECT_EQ(ball->state, 7);
  EXPECT_EQ(s->last_deflector, defender) << "within a second the first deflector stays";
  // Null arguments change nothing.
  Rules_OnBallDeflected(nullptr, defender, 0);
  Rules_OnBallDeflected(ball, nullptr, 0);
  Rules_OnShotEnded(nullptr, 1);
  Rules_OnReboundSecured(nullptr, ball);
  EXPECT_EQ(ball->state, 7);
}

}  // namespace shot_ended_test
