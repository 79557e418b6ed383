#include <gtest/gtest.h>

#include "stats/window/window_stats.h"
#include "tests/stats/window_history_fixture.h"

namespace window_stats_test {

using window_history_fixture::WINDOW_TEST;

class WindowStats : public WINDOW_TEST {};

TEST_F(WindowStats, SpanEndsAndEmptySpans) {
  Outcome(90.0f, P(0), 1, 2);
  Outcome(120.0f, P(0), 1, 2);
  Replay_SetEventClock(150.0f);
  struct CASE {
    float from, to, made;
  };
  for (const CASE& c : {CASE{100, 110, 0}, CASE{100, -1.0f, 1}, CASE{100, 1000, 1}, CASE{-5, 100, 1},
                        CASE{-5, -1.0f, 2}, CASE{90, 90, 1}, CASE{121, 149, 0}})
    EXPECT_EQ(Stats_GetPlayerTimeWindowValue(P(0), 4, c.from, c.to), c.made) << c.from << ".." << c.to;
  EXPECT_EQ(Stats_GetTeamTimeWindowValue(T(0), 4, 0, -1.0f), 2.0f);
  EXPECT_EQ(Stats_GetTeamTimeWindowValue(T(1), 4, 0, -1.0f), 0.0f);
  EXPECT_EQ(Stats_GetTimeWindowValue(nullptr, nullptr, 4, 0, -1.0f), 0.0f);
  EXPECT_EQ(Stats_GetPlayerTimeWindowValue(P(0), 64, 0, -1.0f), 0.0f);
}

TEST_F(WindowStats, ShotCountsPercentagesAndPoints) {
  Replay_SetEventClock(50.0f);
  for (const int32_t s : {2, 5, 8, 11, 14, 17, 20, 21, 32, 33, 34})
    EXPECT_EQ(Stats_GetPlayerTimeWindowValue(P(0), s, 0, -1.0f), 0.0f) << "empty window, stat " << s;
  Outcome(1, P(0), 1, 2);
  Outcome(2, P(0), 0, 2);
  Outcome(3, P(0), 1, 3, 3);
  Outcome(4, P(0), 0, 3, 3);
  Outcome(5, P(0), 0, 3);
  Outcome(6, P(0), 1, 4);  // matches no point value
  // A free-throw trip: the initiated shot of type 7, then its throws.
  uint32_t initiated[18] = {Off(P(0)), 7};
  Post(7, STATS_EVENT_SHOT_INITIATED, nullptr, initiated);
  const uint32_t made[2] = {0, 1}, missed[2] = {0, 0};
  Post(8, STATS_EVENT_FT1, made);
  Post(9, STATS_EVENT_FT2, missed);
  Replay_SetEventClock(50.0f);
  struct CASE {
    int32_t stat;
    float value;
  };
  for (const CASE& c : {CASE{0, 2}, CASE{1, 1}, CASE{2, 50}, CASE{3, 2}, CASE{4, 1}, CASE{5, 50}, CASE{6, 3},
                        CASE{7, 1}, CASE{8, 50}, CASE{9, 5}, CASE{10, 2}, CASE{11, 40}, CASE{12, 2}, CASE{13, 1},
                        CASE{14, 50}, CASE{21, 1 + 2 + 3}})
    EXPECT_FLOAT_EQ(Stats_GetPlayerTimeWindowValue(P(0), c.stat, 0, -1.0f), c.value) << "stat " << c.stat;
}

TEST_F(WindowStats, TeamSubjectsSharesAndPossessions) {
  Rebound(1, P(0), 1);
  Rebound(2, P(1), 0);
  Rebound(3, P(2), 0);
  Outcome(4, P(2), 1, 2);  // the away side scores; home has no points
  Shoot(5, P(3), P(0));    // P(0) guards a made three
  Outcome(6, P(3), 1, 3);
  Actor0(7, STATS_EVENT_FOUL, P(1), 25);
  Actor0(8, STATS_EVENT_FOUL, P(1), 17);
  Replay_SetEventClock(20.0f);
  EXPECT_EQ(Stats_GetTeamTimeWindowValue(T(0), 25, 0, -1.0f), 2.0f);  // both home rebounders
  EXPECT_EQ(Stats_GetTeamTimeWindowValue(T(0), 26, 0, -1.0f), 1.0f);
  EXPECT_EQ(Stats_GetTeamTimeWindowValue(T(1), 27, 0, -1.0f), 1.0f);
  EXPECT_EQ(Stats_GetPlayerTimeWindowValue(P(0), 33, 0, -1.0f), 0.0f);  // his side is scoreless
  EXPECT_FLOAT_EQ(Stats_GetPlayerTimeWindowValue(P(3), 33, 0, -1.0f), 0.6f);
  // Points allowed, not made shots, over the opponents' points: 3 / 5.
  EXPECT_FLOAT_EQ(Stats_GetPlayerTimeWindowValue(P(0), 34, 0, -1.0f), 0.6f);
  EXPECT_EQ(Stats_GetTeamTimeWindowValue(T(0), 32, 0, -1.0f), 0.0f);  // no possessions
  // Durations name the team copy whose possession ended.
  const uint32_t home[2] = {0x40800000u, Off(T(0))}, away[2] = {0x40c00000u, Off(T(1))};  // 4 s, 6 s
  Post(8.1f, STATS_EVENT_POSSESSION_DURATION, home);
  Post(8.2f, STATS_EVENT_POSSESSION_DURATION, away);
  Post(8.3f, STATS_EVENT_POSSESSION_DURATION, home);
  Replay_SetEventClock(20.0f);
  EXPECT_EQ(Stats_GetTeamTimeWindowValue(T(0), 31, 0, -1.0f), 8.0f);
  EXPECT_EQ(Stats_GetTeamTimeWindowValue(T(0), 32, 0, -1.0f), 4.0f);
  EXPECT_EQ(Stats_GetPlayerTimeWindowValue(P(2), 31, 0, -1.0f), 6.0f) << "a player: his side's possessions";
  EXPECT_EQ(Stats_GetPlayerTimeWindowValue(P(1), 37, 0, -1.0f), 2.0f);
  EXPECT_EQ(Stats_GetPlayerTimeWindowValue(P(1), 60, 0, -1.0f), 1.0f);  // kind 25
  EXPECT_EQ(Stats_GetPlayerTimeWindowValue(P(1), 54, 0, -1.0f), 1.0f);  // kind 17
  EXPECT_EQ(Stats_GetPlayerTimeWindowValue(P(1), 38, 0, -1.0f), 0.0f);
  // A shot whose play ended without an outcome allows nothing: the next
  // outcome is another play's.
  Shoot(9, P(3), P(0));
  Post(10, STATS_EVENT_PLAY_END);
  Outcome(11, P(2), 1, 2);
  Replay_SetEventClock(20.0f);
  EXPECT_FLOAT_EQ(Stats_GetPlayerTimeWindowValue(P(0), 34, 0, -1.0f), 3.0f / 7.0f);
}

TEST_F(WindowStats, PlayWalks) {
  // Home plays: made, missed, no outcome, made; one away play in between.
  // Each play ends at the possession record that follows it.
  Post(0, STATS_EVENT_POSSESSION_INFO);
  PlayStart(1, T(0));
  Outcome(2, P(0), 1, 2);
  Post(2.5f, STATS_EVENT_POSSESSION_INFO);
  PlayStart(3, T(0));
  Outcome(4, P(0), 0, 2);
  Post(4.5f, STATS_EVENT_POSSESSION_INFO);
  PlayStart(5, T(1));
  Outcome(6, P(2), 1, 3);
  Post(6.5f, STATS_EVENT_POSSESSION_INFO);
  PlayStart(7, T(0));
  Post(8, STATS_EVENT_POSSESSION_INFO);
  PlayStart(9, T(0));
  Outcome(10, P(1), 1, 2);
  Post(11, STATS_EVENT_POSSESSION_INFO);
  struct CASE {
    int32_t count, scoring, recent;
    float points;
  };
  for (const CASE& c : {CASE{3, 1, 1, 4}, CASE{1, 1, 1, 2}, CASE{1, 0, 1, 2}, CASE{2, 0, 1, 2}, CASE{1, 0, 0, 2},
                        CASE{2, 0, 0, 2}, CASE{5, 0, 0, 0}})
    EXPECT_EQ(Stats_GetTeamPlayWindowValue(T(0), 21, c.count, c.scoring, c.recent), c.points)
        << c.count << " scoring " << c.scoring << " recent " << c.recent;
  // From the start the walk never reaches the play the recent search finds,
  // and with too few plays that is the oldest one: nothing is summed.
  // The oldest of too few qualifying plays; the newest qualifying scoring play.
  EXPECT_EQ(Replay_GetEventId(Stats_FindNthRecentPlay(T(0), 9, 1)), STATS_EVENT_PLAY_START);
  EXPECT_EQ(Stats_FindNthRecentPlay(nullptr, 1, 0), nullptr);
  // A count below 1 (scripts give any) walks to the oldest qualifying play.
  EXPECT_EQ(Stats_FindNthRecentPlay(T(0), INT32_MIN, 0), Stats_FindNthRecentPlay(T(0), 99, 0));
  // An away player is measured over the away side's plays.
  EXPECT_EQ(Stats_GetPlayerPlayWindowValue(P(2), 21, 3, 0, 1), 3.0f);
  EXPECT_EQ(Stats_GetPlayerPlayWindowValue(P(0), 21, 3, 1, 1), 2.0f);
}

TEST_F(WindowStats, PresetsAndBadIndices) {
  Outcome(5, P(0), 1, 2);
  Outcome(15, P(0), 1, 2);
  Replay_SetEventClock(20.0f);
  struct CASE {
    int32_t preset;
    float made;
  };
  // 12: the last 30 s ([-10, 20]); 19: all but the last 30 s ([0, -10]).
  for (const CASE& c : {CASE{11, 1}, CASE{12, 2}, CASE{18, 1}, CASE{19, 0}, CASE{32, 0}, CASE{-1, 0}})
    EXPECT_EQ(Stats_GetPlayerWindowPresetValue(P(0), 4, c.preset), c.made) << "preset " << c.preset;
  EXPECT_EQ(Stats_GetTeamWindowPresetValue(T(0), 4, 12), 2.0f);
  EXPECT_EQ(Stats_GetTeamWindowPresetValue(nullptr, 4, 12), 0.0f);
  EXPECT_EQ(Stats_GetPlayerWindowStat(P(0), 64, 12), 0.0f);
  EXPECT_EQ(Stats_GetTeamWindowStatSinceEvent(P(0), nullptr, 4, 1, 2), 0.0f);
  ASSERT_EQ(Stats_GetWindowPreset(25)->by_second_unit, 1);
  EXPECT_EQ(Stats_GetWindowStatHandler(8), Stats_GetWindowStatHandler(5));
}

}  // namespace window_stats_test
