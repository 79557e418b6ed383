// The tracker table's run order, the deferred channel awards (held 1.5 s,
// cancelled by a correction, flushed at a shot, replaced by a newer award)
// and a tracker without update or break steps.
#include <gtest/gtest.h>

#include "gameplay/reactions/tracker_screens.h"
#include "gameplay/rules/stats/live_counters.h"
#include "tests/gameplay/reactions/tracker_fixture.h"

namespace tracker_table_test {

using tracker_fixture::TRACKER_TEST;

TEST(TrackerTable, TheRulesRunTheTableInItsOrder) {
  const SITUATION_TRACKER_DESC* const order[] = {
      &TRACKER_HELP_POSITION,    &TRACKER_CROWDING,        &TRACKER_BALL_HOLD,          &TRACKER_ROLE_SPOT,
      &TRACKER_SHOT_CREATION,    &TRACKER_STOP_CREDIT,     &TRACKER_INTERCEPT_GAMBLE,   &TRACKER_SHOT_RHYTHM,
      &TRACKER_SCREEN_ASSIST,    &TRACKER_MATCHUPS,        &TRACKER_TRANSITION_STOPPER, &TRACKER_SECOND_ASSIST,
      &TRACKER_RESTART_PASS,     &TRACKER_LATE_CLOCK_OPEN, &TRACKER_LOST_BALL,          &TRACKER_OUTLET,
      &TRACKER_OUTNUMBERED_STOP, &TRACKER_TRANSITION_BACK, &TRACKER_TRANSITION_SPACING, &TRACKER_SCREEN_CONTACT,
      &TRACKER_LOOSE_PASS,       &TRACKER_MOVE_PASS,       &TRACKER_BOX_OUT,            &TRACKER_BLOCK_JUMP,
      &TRACKER_DEFERRED_A,       &TRACKER_BALL_MOVEMENT,   &TRACKER_PRESSURE,           &TRACKER_DEFERRED_B};
  static_assert(sizeof order / sizeof order[0] == GAMETYPE_TRACKER_ROWS);
  Rules_StartPlayerChannels();
  ASSERT_EQ(Rules_GetChannelTrackerCount(), GAMETYPE_TRACKER_ROWS);
  for (int32_t i = 0; i < GAMETYPE_TRACKER_ROWS; ++i) {
    EXPECT_EQ(GAMETYPE_TRACKER_TABLE[i], order[i]) << i;
    EXPECT_EQ(Rules_GetChannelTracker(i), order[i]) << i;
  }
  EXPECT_EQ(Rules_GetChannelTracker(GAMETYPE_TRACKER_ROWS), nullptr);
  Rules_ResetChannels();
  EXPECT_EQ(Rules_GetChannelTrackerCount(), 0);
}

// A second game start without a counter reset keeps the rules' box-score
// listener in one place: another listener still finds the second.
TEST(TrackerTable, TheBoxScoreListenerTakesOnePlace) {
  Rules_ResetLiveCounters();
  Rules_StartPlayerChannels();
  Rules_StartPlayerChannels();
  EXPECT_EQ(Rules_RegisterCounterListener([](int32_t, int32_t, int32_t, int32_t, GAME_ACTOR*) {}), 1);
  Rules_ResetLiveCounters();
  Rules_ResetChannels();
}

using DeferredAwards = TRACKER_TEST;

// A steal taken back before the flush never reaches channel 17; one taken
// back after it is withdrawn again.
TEST_F(DeferredAwards, AStealTakenBackIsNeverAddedOrIsWithdrawn) {
  GAME_ACTOR* thief = H(1);
  Rules_AwardChannelToActorUser(thief, 17, 0, 1.0f);
  EXPECT_EQ(Count(thief, 17), 0);
  Run(1.0f);
  Rules_SubtractPlayerGameStat(thief, RULES_COUNTER_STEALS, 1);
  EXPECT_EQ(GameType_GetDeferredSlot(17)->index, -1);
  Run(1.0f);
  EXPECT_EQ(Count(thief, 17), 0);

  Rules_AwardChannelToActorUser(thief, 17, 0, 1.0f);
  Run(1.6f);
  EXPECT_EQ(Count(thief, 17), 1);
  EXPECT_FLOAT_EQ(Points(thief, 17), 1.0f);
  Rules_SubtractPlayerGameStat(thief, RULES_COUNTER_STEALS, 1);
  EXPECT_EQ(Count(thief, 17), 0);
  EXPECT_FLOAT_EQ(Rules_GetPlayerChannelState()->running_score[User(thief)], 0.0f);
}

// A shot 0.2 s after an offensive rebound flushes channel 52 at once; the
// rebound can still be taken back. A second rebound within 1.5 s takes the
// first one's place.
TEST_F(DeferredAwards, AShotFlushesTheReboundAndANewerReboundReplacesIt) {
  GAME_ACTOR* first = H(4);
  GAME_ACTOR* second = H(5);
  Rules_AwardChannelToActorUser(first, 52, 0, 1.0f);
  Run(0.2f);
  EXPECT_EQ(Count(first, 52), 0);
  Rules_NoteChannelShotReleased();
  Run(tracker_fixture::kFrame);
  EXPECT_EQ(Count(first, 52), 1);
  Rules_SubtractPlayerGameStat(first, RULES_COUNTER_OFFENSIVE_REBOUNDS, 1);
  EXPECT_EQ(Count(first, 52), 0);

  Rules_AwardChannelToActorUser(first, 52, 0, 1.0f);
  Run(0.5f);
  Rules_AwardChannelToActorUser(second, 52, 0, 1.0f);
  Run(1.6f);
  EXPECT_EQ(Count(first, 52), 0);
  EXPECT_EQ(Count(second, 52), 1);
}

// The channel-40 slot holds only awards flagged 0x40; a break flushes at once.
TEST_F(DeferredAwards, OnlyFlaggedChannel40AwardsAreHeldAndABreakFlushes) {
  Rules_AwardChannelToActorUser(H(2), 40, 0, 1.0f);
  EXPECT_EQ(Count(H(2), 40), 1);
  Rules_AwardChannelToActorUser(H(2), 40, 0x40, 1.0f);
  EXPECT_EQ(Count(H(2), 40), 1);
  Rules_ResetChannelTrackers();
  EXPECT_EQ(Count(H(2), 40), 2);
}

// The shot-rhythm tracker has no update or break steps; its Init at game
// start and its Shutdown still clear the 6-s hold.
TEST_F(DeferredAwards, TheShotRhythmTrackerIsInitialisedAndShutDown) {
  GameType_OnPlayerEvaluated(H(3));
  GameTimer_SetRootSeconds(101.0f);
  GameType_OnPlayerEvaluated(H(3));
  EXPECT_EQ(Count(H(3), 23), 1);
  Rules_ResetChannels();
  Rules_StartPlayerChannels();
  ASSERT_EQ(Rules_SetChannelWeights(weights_.data(), static_cast<uint32_t>(weights_.size())), 1);
  Rules_SetUserPlayerTypes();
  GameType_OnPlayerEvaluated(H(3));
  EXPECT_EQ(Count(H(3), 23), 1) << "a fresh count after the restart";
  GameTimer_SetRootSeconds(106.5f);
  GameType_OnPlayerEvaluated(H(3));
  EXPECT_EQ(Count(H(3), 23), 1);
  GameTimer_SetRootSeconds(107.1f);
  GameType_OnPlayerEvaluated(H(3));
  EXPECT_EQ(Count(H(3), 23), 2);
}

}  // namespace tracker_table_test
