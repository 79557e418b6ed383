// The possession-info record each possession opens with: the opening's
// first record, the flow summary carried from possession to possession as
// the score moves, and the events a new possession posts.
#include "presentation/events/possession_info.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/math/random.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/rules/stats/box_recorders.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/records/teams/team_data.h"
#include "league/schedule/schedule.h"
#include "presentation/events/event_queries.h"
#include "presentation/events/possession_events.h"
#include "presentation/replay/director_events.h"
#include "tests/support/replay_fixture.h"

namespace possession_info_test {

class PossessionInfo : public replay_fixture::REPLAY_TEST {
 protected:
  void SetUp() override {
    REPLAY_TEST::SetUp();
    saved_ = RosterData_GetScheduleServices();
    SCHEDULE_SERVICES s = saved_;
    s.get_active_match = [] { return 1; };
    s.get_home_game_team = [] { return &Copies()[0]; };
    s.get_away_game_team = [] { return &Copies()[1]; };
    RosterData_SetScheduleServices(&s);
    StartReplayMatch();
    Rules_StartBoxScores();  // the box blocks linked to the rebound teams
    Rules_GetState()->period = 2;
    Replay_SetHistoryServices(nullptr);
    Replay_ResetHistory();
    Presentation_OpenDirectorEvents();
  }
  void TearDown() override {
    Replay_ResetHistory();
    RosterData_SetScheduleServices(&saved_);
    Rules_ResetState();
    REPLAY_TEST::TearDown();
  }
  static TEAMDATA* Copies() {
    static TEAMDATA copies[2] = {};
    return copies;
  }
  // Points through the recorders (one free throw each), then a change of
  // possession to the side at event time t; the new possession's record.
  static const PRESENTATION_POSSESSION_INFO* Possess(int32_t side, int32_t home, int32_t away, float t) {
    for (int32_t i = 0; i < home; ++i) Rules_RecordFreeThrowMade(Slot(Home(), 1));
    for (int32_t i = 0; i < away; ++i) Rules_RecordFreeThrowMade(Slot(Away(), 1));
    Rules_GetState()->offence = Player_GetTeamGameRecord(side);
    Replay_SetEventClock(t);
    Presentation_PostChangeOfPossessionEvent(side);
    return Presentation_GetPossessionInfo(-1);
  }
  SCHEDULE_SERVICES saved_ = {};
};

TEST_F(PossessionInfo, TheOpeningStoresTheFirstRecordThenTheStartOfPlay) {
  EXPECT_EQ(Replay_GetPossessionIndex(), 0);
  const DIRECTOR_EVENT* first = Replay_GetOldestEvent();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->id, DIRECTOR_EVENT_POSSESSION_INFO);
  ASSERT_NE(Replay_GetNewerEvent(first), nullptr);
  EXPECT_EQ(Replay_GetNewerEvent(first)->id, DIRECTOR_EVENT_PLAY_START);
  EXPECT_EQ(Replay_GetNewerEvent(first), Replay_GetNewestEvent()) << "no end of play before the first";

  const PRESENTATION_POSSESSION_INFO* r = Presentation_GetPossessionInfo(0);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->offence, Presentation_PossessionOffenceWord(0));
  EXPECT_EQ(r->period, 2);
  EXPECT_EQ(r->clock, Rules_GetGameClock());
  EXPECT_EQ(r->direction, Rules_GetOffenceDirection());
  for (const PRESENTATION_POSSESSION_SIDE* side : {&r->home, &r->away}) {
    EXPECT_EQ(side->fell_behind, -1.0f);
    EXPECT_EQ(side->ten_up_start, -1.0f);
    EXPECT_EQ(side->last_ten, -1.0f);
    EXPECT_EQ(side->lost_lead, 0.0f);
    EXPECT_EQ(side->largest_lead, 0);
  }
  EXPECT_EQ(r->lead_changes + r->times_tied + r->streak, 0);
  // The featured players are on-court players of their side.
  bool home_found = false, away_found = false;
  for (int32_t slot = 1; slot <= 5; ++slot) {
    home_found |= r->home.featured == Presentation_WindowWord(Actor_GetPlayerRow(Slot(Home(), slot)));
    away_found |= r->away.featured == Presentation_WindowWord(Actor_GetPlayerRow(Slot(Away(), slot)));
  }
  EXPECT_TRUE(home_found && away_found);
  EXPECT_NE(r->home.featured, 0u);
}

TEST_F(PossessionInfo, ANewPossessionEndsThePlayAndLeavesTheGameGeneratorAlone) {
  const RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
  Possess(1, 0, 0, 5.0f);
  EXPECT_EQ(Util_GetGameRandomGenerator().last, before.last);
  EXPECT_EQ(Util_GetGameRandomGenerator().k, before.k);
  const DIRECTOR_EVENT* start = Replay_GetNewestEvent();
  ASSERT_EQ(start->id, DIRECTOR_EVENT_PLAY_START);
  EXPECT_EQ(start->older->id, DIRECTOR_EVENT_POSSESSION_INFO);
  EXPECT_EQ(start->older->older->id, DIRECTOR_EVENT_PLAY_END);
  EXPECT_EQ(start->older->older->older->id, DIRECTOR_EVENT_CHANGE_OF_POSSESSION);
  EXPECT_EQ(Replay_GetPossessionIndex(), 1);
  EXPECT_EQ(Presentation_GetPossessionInfo(-1)->offence, Presentation_PossessionOffenceWord(1));
  uint32_t team = 0;
  std::memcpy(&team, start->part[0], 4);
  EXPECT_EQ(team, Presentation_WindowWord(Presentation_GetSideTeam(1)));
}

// A basket that breaks a tie after the away side led is a lead change; the
// same basket after a home lead and a tie is not.
TEST_F(PossessionInfo, ATieBrokenCountsALeadChangeOnlyAgainstTheLastLeader) {
  const PRESENTATION_POSSESSION_INFO* r = Possess(1, 0, 2, 10.0f);  // away 2-0
  EXPECT_EQ(r->last_leader, 2);
  EXPECT_EQ(r->lead_changes, 0) << "no one had led before";
  EXPECT_EQ(r->home.fell_behind, 10.0f);
  r = Possess(0, 2, 0, 20.0f);  // 2-2
  EXPECT_EQ(r->times_tied, 1);
  EXPECT_EQ(r->away.lost_lead, 20.0f);
  EXPECT_EQ(r->home.fell_behind, -1.0f);
  EXPECT_EQ(r->last_leader, 2) << "a tie keeps the last leader";
  r = Possess(1, 2, 0, 30.0f);  // home 4-2
  EXPECT_EQ(r->lead_changes, 1);
  EXPECT_EQ(r->last_leader, 1);
  EXPECT_EQ(r->away.fell_behind, 30.0f);
  EXPECT_EQ(r->home.largest_lead, 2);
  EXPECT_EQ(r->away.largest_lead, 2);

  r = Possess(0, 0, 2, 40.0f);  // 4-4 from a home lead
  EXPECT_EQ(r->times_tied, 2);
  EXPECT_EQ(r->home.lost_lead, 40.0f);
  r = Possess(1, 2, 0, 50.0f);  // home 6-4 again
  EXPECT_EQ(r->lead_changes, 1) << "home led last: no change";
  EXPECT_EQ(r->times_tied, 2);
}

TEST_F(PossessionInfo, TenUpStartsAndTheLastTenTimeFollowTheMargin) {
  Possess(1, 8, 0, 10.0f);
  const PRESENTATION_POSSESSION_INFO* r = Possess(0, 0, 0, 20.0f);  // still 8
  EXPECT_EQ(r->home.ten_up_start, -1.0f);
  r = Possess(1, 4, 0, 30.0f);  // 12
  EXPECT_EQ(r->home.ten_up_start, 30.0f);
  EXPECT_EQ(r->home.last_ten, 30.0f);
  r = Possess(0, 0, 0, 40.0f);  // stays 12
  EXPECT_EQ(r->home.ten_up_start, 30.0f);
  EXPECT_EQ(r->home.last_ten, 40.0f);
  r = Possess(1, 0, 5, 50.0f);  // back to 7
  EXPECT_EQ(r->home.ten_up_start, -1.0f);
  EXPECT_EQ(r->home.last_ten, 50.0f);
  EXPECT_EQ(r->home.largest_lead, 12);
  EXPECT_EQ(r->away.largest_lead, 0) << "the away side never led";
}

// The streak counts changes of possession that each moved the margin by 2
// or more; a possession kept by the same side neither adds nor keeps it.
TEST_F(PossessionInfo, TheScoringStreakCountsMarginMovesAcrossChanges) {
  const PRESENTATION_POSSESSION_INFO* r = Possess(1, 2, 0, 10.0f);
  EXPECT_EQ(r->streak, 1);
  EXPECT_EQ(r->streak_margin, 2);
  r = Possess(0, 2, 0, 20.0f);
  EXPECT_EQ(r->streak, 2);
  EXPECT_EQ(r->streak_margin, 4);
  r = Possess(1, 1, 0, 30.0f);  // a move of 1
  EXPECT_EQ(r->streak, 0);
  EXPECT_EQ(r->streak_margin, 5);
  r = Possess(1, 3, 0, 40.0f);  // the same side keeps the ball
  EXPECT_EQ(r->streak, 0);
  EXPECT_EQ(r->streak_margin, 5);
}

// A possession opened before any change of possession carries only the
// score, period, clock, featured players and the crowd-shot flag.
TEST_F(PossessionInfo, WithoutAChangeOfPossessionTheFlowFieldsStayZero) {
  Rules_RecordFreeThrowMade(Slot(Away(), 1));
  Presentation_PostPossessionInfoEvent();
  const PRESENTATION_POSSESSION_INFO* r = Presentation_GetPossessionInfo(-1);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(Replay_GetPossessionIndex(), 1);
  EXPECT_EQ(r->away.score, 1);
  EXPECT_EQ(r->home.fell_behind, 0.0f);
  EXPECT_EQ(r->away.largest_lead, 0);
  EXPECT_EQ(r->last_leader, 0);
  EXPECT_NE(r->home.featured, 0u);
  EXPECT_EQ(Presentation_GetPossessionInfo(9), nullptr);
}

}  // namespace possession_info_test
