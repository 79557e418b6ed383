// The made free throw's credit with and without frozen tallies, the band
// counters, the turnover fan-out, and the block, steal and dive hooks.
#include <gtest/gtest.h>

#include <cstdint>

#include "gameplay/ball/core/ball_credit.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/state/scoring_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/scoring_fixture.h"

namespace ball_credit_test {

using scoring_fixture::HasHook;
using scoring_fixture::Log;
using scoring_fixture::SCORING_TEST;

// The scoring services are replaced by lambdas that capture nothing, so what they hear has to be
// kept in static storage. Three fields count calls; frozen is an input, the answer the stub for
// Ball_AreTalliesFrozen gives back.
struct HEARD {
  int32_t tallies = 0, channels = 0, scorebug = 0, frozen = 0;
};
HEARD& Heard() {
  static HEARD h;
  return h;
}

class BALL_CREDIT : public SCORING_TEST {
 protected:
  // Call it after StartWithShot, as the tests here do, and again for each pass: it zeroes the
  // counters before it installs the stubs, so a count covers only what follows.
  void Listen(bool frozen) {
    Heard() = HEARD{};
    Heard().frozen = frozen ? 1 : 0;
    // Starts from the table in force and replaces four entries. The other hooks keep working,
    // among them the one that fills Log().turnovers, which the turnover test reads beside these
    // counters.
    RULES_SCORING_SERVICES sv = *Rules_GetScoringServices();
    sv.Ball_AddEventTally = [](GAME_ACTOR*, int32_t, int32_t) { ++Heard().tallies; };
    sv.Ball_AreTalliesFrozen = [] { return Heard().frozen; };
    sv.Rules_AwardChannel = [](int32_t, GAME_ACTOR*, GAME_ACTOR*, int32_t) { ++Heard().channels; };
    sv.Overlay_OnScoreChanged = [](int32_t, int32_t) { ++Heard().scorebug; };
    Rules_SetScoringServices(&sv);
  }
};

TEST_F(BALL_CREDIT, FrozenTalliesStillReachBoxScoreChannelsAndScorebug) {
  // Each pass starts a new game, so the score is 1 both times and not 2 on the second. Only the
  // tally count depends on the freeze: 4 calls when open, 0 when frozen, with 2 channel awards and
  // 1 scorebug call either way.
  for (const bool frozen : {false, true}) {
    StartWithShot();
    Listen(frozen);
    GAME_ACTOR* shooter = Slot(Home(), 1);
    Rules_ScoreFreeThrow(shooter, 0);
    EXPECT_EQ(Points(0), 1) << frozen;
    EXPECT_EQ(Heard().channels, 2);
    EXPECT_EQ(Heard().scorebug, 1);
    EXPECT_EQ(Heard().tallies, frozen ? 0 : 4);
    EXPECT_EQ(Rules_GetScoringState()->last_scorer, shooter);
  }
  Rules_ScoreFreeThrow(nullptr, 1);  // no shooter: nothing to credit
  EXPECT_EQ(Points(0), 1);
}

TEST_F(BALL_CREDIT, ABandCounterAtTheLimitHalvesBoth) {
  // One call adds 1 to both counters and then halves both if a limit is reached. Here the first
  // reaches the limit and ends at half of it, while 600 becomes 601 and the integer division
  // leaves 300. Halving both together roughly keeps their ratio.
  uint32_t band[2] = {BALL_BAND_COUNTER_LIMIT - 1, 600};
  Ball_CountFreeThrowBand(band);
  EXPECT_EQ(band[0], BALL_BAND_COUNTER_LIMIT / 2);
  EXPECT_EQ(band[1], 601u / 2);
  uint32_t low[2] = {10, 7};
  Ball_CountFreeThrowBand(low);
  EXPECT_EQ(low[0], 11u);
  EXPECT_EQ(low[1], 8u);
  // The lower edge belongs to the better band: 90 gives band 0 but 89 gives 1, and 70 gives band 2
  // but 69 gives 3.
  for (const auto& c : {std::pair<int32_t, int32_t>{90, 0}, {89, 1}, {80, 1}, {70, 2}, {69, 3}})
    EXPECT_EQ(Ball_GetFreeThrowBand(c.first), c.second) << c.first;
}

TEST_F(BALL_CREDIT, ATurnoverReachesEveryListenerOnce) {
  StartWithShot();
  Listen(false);
  Ball_OnTurnover(Slot(Home(), 2), 4);
  ASSERT_EQ(Log().turnovers.size(), 1u);
  EXPECT_EQ(Log().turnovers[0].second, 4);
  EXPECT_EQ(Heard().channels, 1);
  EXPECT_EQ(Heard().tallies, 1);
}

TEST_F(BALL_CREDIT, ASecondBlockTouchChangesOnlyTheTouchWords) {
  GAME_BALL* ball = StartWithShot();
  GAME_ACTOR* blocker = Slot(Away(), 4);
  const float point[4] = {1.0f, 2.0f, 3.0f, 1.0f};
  Rules_RecordBlockTouch(ball, blocker, point, 2);
  RULES_SCORING_STATE* s = Rules_GetScoringState();
  EXPECT_EQ(ball->flags & 0x800u, 0x800u);
  EXPECT_EQ(s->block_valid, 1);
  EXPECT_EQ(s->block_shooter, ball->shooter);
  EXPECT_FLOAT_EQ(s->block_window_end, 100.16f);
  EXPECT_TRUE(HasHook(1, 9));
  EXPECT_TRUE(HasHook(0, 10));
  // A copy by value, because s points at the live state that the second touch may write.
  const RULES_SCORING_STATE before = *s;
  // The clock moves past the window end of 100.16, so the second touch comes too late for the
  // first window and still must not open a new one or replace the blocker.
  GameTimer_SetRootSeconds(100.5f);
  Rules_RecordBlockTouch(ball, Slot(Away(), 5), point, 2);
  EXPECT_EQ(s->blocker, before.blocker);
  EXPECT_FLOAT_EQ(s->block_window_end, before.block_window_end);
  EXPECT_EQ(s->last_blocker, blocker);
  // Outside live play only the ball's blocked bit is set.
  ball = StartWithShot();
  GameType_SetState(14);
  Rules_RecordBlockTouch(ball, blocker, point, 2);
  EXPECT_EQ(ball->flags & 0x800u, 0x800u);
  // The first half of the test left this word at 1, so the 0 also depends on the new start having
  // cleared it.
  EXPECT_EQ(Rules_GetScoringState()->block_valid, 0);
}

// The career hears the turnover with its kind and the first block of a
// shot in live play; the drill overlay hears a made free throw only in play
// practice option 3.
struct CAREER_HEARD {
  GAME_ACTOR* turnover = nullptr;
  int32_t kind = 0, block_goals = 0, drill_scores = 0;
};
// Global for the same reason as Heard(): the stubs capture nothing. The test resets it before
// installing them.
CAREER_HEARD g_career;
TEST_F(BALL_CREDIT, TheCareerHearsTurnoversAndBlocksAndTheDrillOverlayAPracticeFreeThrow) {
  GAME_BALL* ball = StartWithShot();
  g_career = CAREER_HEARD{};
  RULES_SCORING_SERVICES sv = *Rules_GetScoringServices();
  sv.Career_OnTurnover = [](GAME_ACTOR* a, int32_t kind) { g_career.turnover = a, g_career.kind = kind; };
  sv.Career_OnBlockGoal = [](GAME_ACTOR*) { ++g_career.block_goals; };
  sv.Overlay_OnDrillScore = [] { ++g_career.drill_scores; };
  Rules_SetScoringServices(&sv);
  Ball_OnTurnover(Slot(Home(), 2), 4);
  EXPECT_EQ(g_career.turnover, Slot(Home(), 2));
  EXPECT_EQ(g_career.kind, 4);
  const float point[4] = {0.0f, 300.0f, 1200.0f, 1.0f};
  Rules_RecordBlockTouch(ball, Slot(Away(), 4), point, 2);
  // A second defender touches the same shot. The count of 1 below shows that the career is told at
  // the first touch only.
  Rules_RecordBlockTouch(ball, Slot(Away(), 5), point, 2);
  EXPECT_EQ(g_career.block_goals, 1) << "one block a shot";
  struct CASE {
    // Type and option must both be 3: the other two rows each break one of them and expect
    // silence.
    int32_t type, option, heard;
  } cases[] = {{3, 3, 1}, {3, 4, 0}, {0, 3, 0}};
  for (const CASE& c : cases) {
    GameMode_SetPlayType(c.type);
    GameMode_SetPlayTypeOption(c.option);
    g_career.drill_scores = 0;
    Rules_ScoreFreeThrow(Slot(Home(), 1), 0);
    EXPECT_EQ(g_career.drill_scores, c.heard) << c.type << " " << c.option;
  }
  // Play type and option are set outside the fixture's own objects, so they are put back to 0 for
  // the tests that follow.
  GameMode_SetPlayType(0);
  GameMode_SetPlayTypeOption(0);
}

TEST_F(BALL_CREDIT, AStealAndADiveTellTheirTeams) {
  StartWithShot();
  Ball_OnSteal(Slot(Away(), 3));
  EXPECT_TRUE(HasHook(1, 7));
  EXPECT_TRUE(HasHook(0, 8));
  // Null actors carry no expectation; the calls only have to return.
  Ball_OnSteal(nullptr);
  Ball_OnDiveForBall(nullptr);
}

}  // namespace ball_credit_test
