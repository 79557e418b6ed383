#include <gtest/gtest.h>

#include <cstring>

#include "engine/math/random.h"
#include "engine/memory/window.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/stats/box_recorders.h"
#include "gameplay/rules/flow/game_periods.h"
#include "gameplay/rules/fouls/made_basket.h"
#include "gameplay/rules/state/off_ball_control.h"
#include "gameplay/rules/state/rules_catch.h"
#include "gameplay/rules/state/rules_game_order.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/rules/stats/shot_box_records.h"
#include "gameplay/rules/stats/stat_hooks.h"
#include "presentation/events/play_events.h"
#include "presentation/events/possession_events.h"
#include "presentation/replay/director_events.h"
#include "stats/matchup/matchup_counters.h"
#include "stats/trackers/stat_trackers.h"
#include "stats/window/window_stats.h"
#include "tests/stats/window_history_fixture.h"
#include "tests/support/replay_fixture.h"

namespace stat_trackers_match_test {

constexpr float kFrame = 1.0f / 60.0f;

// A match on window-held rows whose rules reach the trackers through their
// hook table and whose shots post their events into the history through
// the presentation's posters.
class TrackerMatch : public replay_fixture::REPLAY_TEST {
 protected:
  void SetUp() override {
    REPLAY_TEST::SetUp();
    RULES_STAT_HOOKS hooks;
    Stats_FillRulesHooks(&hooks);
    Rules_SetStatHooks(&hooks);
    saved_scoring_ = *Rules_GetScoringServices();
    RULES_SCORING_SERVICES s = saved_scoring_;
    s.Presentation_PostShotMadeEvents = &Presentation_PostShotMadeEvents;
    Rules_SetScoringServices(&s);
    STATS_TRACKER_SERVICES marks{};
    marks.Presentation_MarkShotKind = &Presentation_MarkShotKind;
    marks.TeamAI_OnAssist = [](GAME_ACTOR* passer, GAME_BALL*) { AssistedPasser() = passer; };
    AssistedPasser() = nullptr;
    Stats_SetTrackerServices(&marks);
    window_history_fixture::InstallHistory();
    Replay_ResetHistory();
    Presentation_OpenDirectorEvents();
  }
  void TearDown() override {
    Stats_EndTrackers();
    Stats_SetTrackerServices(nullptr);
    Rules_SetStatHooks(nullptr);
    Rules_SetScoringServices(&saved_scoring_);
    Stats_SetHistoryServices(nullptr);
    Replay_ClearHistory();
    GameTimer_SetRootSeconds(0.0f);
    REPLAY_TEST::TearDown();
  }
  static GAME_ACTOR*& AssistedPasser() {
    static GAME_ACTOR* passer = nullptr;
    return passer;
  }
  RULES_SCORING_SERVICES saved_scoring_ = {};
};

TEST_F(TrackerMatch, APassCatchAndHeldTwoCreditTheAssistAndTheWindowPoints) {
  StartReplayMatch();
  Rules_BeginStatTrackers();
  StageHomePass();
  Util_GetGameRandomGenerator().Seed(7);
  Replay_SetEventClock(100.0f);
  GAME_ACTOR* passer = Slot(Home(), 1);
  GAME_ACTOR* scorer = Slot(Home(), 2);
  GAME_BALL* ball = Ball_GetCurrentBall();
  const int32_t assists = Rules_GetPlayerGameRecord(passer)->period_groups[0][4];

  Rules_OnPassLaunched(passer, scorer, 0, 0.0f);
  Ball_AttachToActor(ball, scorer);
  Rules_RecordNewHolder(scorer);
  for (int32_t i = 0; i < 30; ++i) {  // 0.5 s standing with the ball
    GameTimer_SetRootSeconds(GameTimer_GetRootSeconds() + kFrame);
    Replay_AdvanceHistoryClocks(1, kFrame);
    Rules_UpdateTimers(kFrame);
  }
  ball->flags = 0x200u;  // a counting two
  // Contested, so the rules' open-look triple (which shares counters 25..27
  // with the catch-and-shoot credits) stays out of the count.
  Presentation_PostShootEvent(scorer);  // the release
  Rules_OpenShotRecord(scorer, ball, 1.0f);
  Rules_ScoreTwoPointer(scorer, ball);

  EXPECT_EQ(Stats_WasLastShotAssisted(), 1);
  EXPECT_EQ(Stats_WasLastAssistQuick(), 1);
  EXPECT_EQ(Stats_GetLastAssister(), Actor_GetPlayerRow(passer));
  EXPECT_EQ(Rules_GetPlayerGameRecord(passer)->period_groups[0][4], assists + 1);
  EXPECT_EQ(AssistedPasser(), passer) << "the team AI hears the credited assist";
  // Caught and shot within a second: a catch-and-shoot make.
  EXPECT_EQ(Rules_GetPlayerGameRecord(scorer)->period_rows[0][27], 1);
  // Window stat 21 (points) of the scorer over the last 10 s.
  EXPECT_EQ(Stats_GetPlayerWindowPresetValue(Actor_GetPlayerRow(scorer), 21, 11), 2.0f);
  EXPECT_EQ(Stats_GetPlayerWindowPresetValue(Actor_GetPlayerRow(passer), 21, 11), 0.0f);
  EXPECT_EQ(Stats_GetPlayerWindowPresetValue(Actor_GetPlayerRow(scorer), 10, 11), 1.0f) << "one field goal made";
  // The assist event names the passer; the outcome carries the trackers'
  // marks: catch-and-shoot (bit 5) and assisted (bit 6).
  const DIRECTOR_EVENT* assist = Replay_FindEvent(DIRECTOR_EVENT_ASSIST);
  ASSERT_NE(assist, nullptr);
  uint32_t assister = 0;
  std::memcpy(&assister, assist->part[0], 4);
  EXPECT_EQ(assister, Window_ToOffset(Actor_GetPlayerRow(passer)));
  const DIRECTOR_EVENT* outcome = Replay_FindEvent(DIRECTOR_EVENT_SHOT_OUTCOME);
  ASSERT_NE(outcome, nullptr);
  PRESENTATION_SHOT_OUTCOME o{};
  std::memcpy(&o, outcome->part[0], sizeof o);
  EXPECT_EQ(o.play_flags & 0x60u, 0x60u);
  EXPECT_EQ(o.points, 2);
  EXPECT_EQ(Replay_GetEventId(Replay_GetNewestEvent()), DIRECTOR_EVENT_MADE_SHOT);
}

}  // namespace stat_trackers_match_test

namespace stat_trackers_match_test {

// The shoot event naming shooter and defender, as the presentation posts it.
void PostShoot(GAME_ACTOR* shooter, GAME_ACTOR* defender) {
  uint32_t words[18] = {Window_ToOffset(Actor_GetPlayerRow(shooter)), Window_ToOffset(Actor_GetPlayerRow(defender))};
  DIRECTOR_EVENT e{};
  e.id = STATS_EVENT_SHOOT;
  Replay_SetEventPart(&e, 1, words);
  Replay_AppendDirectorEvent(&e);
}

TEST_F(TrackerMatch, MatchupCountersCountShotsAgainstTheShootEventsDefender) {
  // The away rows carry the away side bits, as the session's copies do.
  for (int32_t i = 0; i < match_fixture::kSideRows; ++i) replay_fixture::Rows().rows[1][i].word116 |= 1u << 10;
  StartReplayMatch();
  Rules_StatOnMatchStart();
  StageHomePass();
  GAME_ACTOR* shooter = Slot(Home(), 1);
  GAME_ACTOR* defender = Slot(Away(), 1);
  GAME_BALL* ball = Ball_GetCurrentBall();
  const PLAYERDATA* s = Actor_GetPlayerRow(shooter);
  const PLAYERDATA* d = Actor_GetPlayerRow(defender);

  DIRECTOR_EVENT opener{};  // the possession's record opens it
  opener.id = DIRECTOR_EVENT_POSSESSION_INFO;
  Replay_AppendDirectorEvent(&opener);
  PostShoot(shooter, defender);
  Rules_StatOnShotStart(shooter);
  Rules_StatOnShotMade(shooter, ball, 1);  // a made three
  EXPECT_EQ(Stats_GetMatchupShots(s, d), 1);
  EXPECT_EQ(Stats_GetMatchupMakes(s, d), 1);
  EXPECT_EQ(Stats_GetMatchupPoints(s, d), 3);
  EXPECT_EQ(Stats_GetMatchupShots(d, s), 0) << "each player reads his own counts";

  Rules_StatOnShotMissed(shooter);  // the same defender, a miss
  EXPECT_EQ(Stats_GetMatchupShots(s, d), 2);
  EXPECT_EQ(Stats_GetMatchupMakes(s, d), 1);

  PostShoot(defender, shooter);  // the away side shoots back
  Rules_StatOnShotMade(defender, ball, 0);
  EXPECT_EQ(Stats_GetMatchupPoints(d, s), 2);
  EXPECT_EQ(Stats_GetMatchupPoints(s, d), 3);

  PostShoot(shooter, Slot(Home(), 2));  // a team-mate named as defender
  Rules_StatOnShotMissed(shooter);
  EXPECT_EQ(Stats_GetMatchupShots(s, d), 2);
  EXPECT_EQ(Stats_FindMatchupCounters(shooter, Slot(Home(), 2)), nullptr);

  Replay_AppendDirectorEvent(&opener);  // a new possession without a shoot event
  Rules_StatOnShotMissed(defender);
  EXPECT_EQ(Stats_GetMatchupShots(d, s), 1);
  Rules_StatOnMatchEnd();  // the match's end clears the table
  EXPECT_EQ(Stats_GetMatchupPoints(s, d), 0);
  for (int32_t i = 0; i < match_fixture::kSideRows; ++i) replay_fixture::Rows().rows[1][i].word116 &= ~(3u << 10);
}

}  // namespace stat_trackers_match_test

namespace stat_trackers_match_test {

// A new period begins the trackers afresh: a pass caught before it credits
// no assist after it.
TEST_F(TrackerMatch, APeriodStartDropsThePendingAssist) {
  StartReplayMatch();
  Rules_BeginStatTrackers();
  StageHomePass();
  Util_GetGameRandomGenerator().Seed(7);
  GAME_ACTOR* passer = Slot(Home(), 1);
  GAME_ACTOR* scorer = Slot(Home(), 2);
  GAME_BALL* ball = Ball_GetCurrentBall();
  Rules_OnPassLaunched(passer, scorer, 0, 0.0f);
  Ball_AttachToActor(ball, scorer);
  Rules_RecordNewHolder(scorer);
  Rules_GetState()->period = 2;
  Rules_StartPeriod();
  GameType_SetState(GAME_STATE_LIVE);
  ball->flags = 0x200u;
  Rules_OpenShotRecord(scorer, ball, 1.0f);
  Rules_ScoreTwoPointer(scorer, ball);
  EXPECT_EQ(Stats_WasLastShotAssisted(), 0);
  EXPECT_EQ(Rules_GetPlayerGameRecord(passer)->period_groups[0][4], 0);
}

}  // namespace stat_trackers_match_test
