// The game story over a started match's box scores: the time-scaled
// thresholds, which side may fall short, the near-tie draw, the leaders
// without a performance, short top fives and the lookup tables.
#include "presentation/events/game_story.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/math/random.h"
#include "engine/memory/window.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/stats/box_recorders.h"
#include "gameplay/rules/stats/shot_box_records.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/teams/team_data.h"
#include "league/schedule/schedule.h"
#include "tests/support/match_fixture.h"
#include "tests/support/replay_fixture.h"

namespace game_story_test {

// A started replay match with box scores, whose home and away teams are replaced by two that the
// fixture owns. The tests record events on actors, rebuild the story and read what it selected.
class GameStory : public replay_fixture::REPLAY_TEST {
 protected:
  void SetUp() override {
    REPLAY_TEST::SetUp();
    StartReplayMatch();
    Rules_StartBoxScores();
    for (int32_t side = 0; side < 2; ++side) {
      teams_[side] = static_cast<TEAMDATA*>(Window_AllocPages(sizeof(TEAMDATA), 1));
      ASSERT_NE(teams_[side], nullptr);
      Fill(side, match_fixture::kSideRows);
    }
    // Only the three match getters are replaced; the other saved services are passed on as they
    // were. The lambdas capture nothing, so they reach the teams through the static teams_.
    saved_ = RosterData_GetScheduleServices();
    SCHEDULE_SERVICES s = saved_;
    s.get_active_match = [] { return 1; };
    s.get_home_game_team = [] { return teams_[0]; };
    s.get_away_game_team = [] { return teams_[1]; };
    RosterData_SetScheduleServices(&s);
    match_fixture::SetClock(1, 720.0f);  // nothing played yet: u = 0
  }
  void TearDown() override {
    // The services go back first, so that the replaced getters cannot hand out a team whose pages
    // are freed below.
    RosterData_SetScheduleServices(&saved_);
    for (TEAMDATA*& t : teams_) {
      Window_FreePages(t, sizeof(TEAMDATA));
      t = nullptr;
    }
    Rules_ResetState();
    REPLAY_TEST::TearDown();
  }
  // The team points at the fixture's rows and does not copy them. Starting from an empty TEAMDATA
  // leaves the places from count on null, so a second call can also shorten a side.
  static void Fill(int32_t side, int32_t count) {
    *teams_[side] = TEAMDATA{};
    for (int32_t i = 0; i < count; ++i) teams_[side]->players[i] = &replay_fixture::Rows().rows[side][i];
    teams_[side]->player_count = static_cast<uint8_t>(count);
  }
  static const PLAYERDATA* Row(int32_t side, int32_t i) { return &replay_fixture::Rows().rows[side][i]; }
  // A row may belong to a player on the floor or on the bench, so both lists are searched. A miss
  // fails the test and returns null.
  static GAME_ACTOR* ActorOf(int32_t side, int32_t i) {
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
      if (Actor_GetPlayerRow(a) == Row(side, i)) return a;
    TEAM_GAME_RECORD* team = side ? Away() : Home();
    for (GAME_ACTOR* a = team->first_bench; a; a = Actor_GetNextTeammate(a))
      if (Actor_GetPlayerRow(a) == Row(side, i)) return a;
    ADD_FAILURE() << "no actor holds place " << i;
    return nullptr;
  }
  static void Baskets(int32_t side, int32_t i, int32_t n) {
    for (int32_t k = 0; k < n; ++k) Rules_RecordFieldGoal(ActorOf(side, i), nullptr);
  }
  static TEAMDATA* teams_[2];
  SCHEDULE_SERVICES saved_ = {};
};
TEAMDATA* GameStory::teams_[2] = {};

TEST_F(GameStory, AtTheStartEveryScaledHighThresholdIsZeroSoAnyLeadStandsOut) {
  Baskets(0, 0, 5);  // home 10
  Baskets(1, 0, 1);  // away 2
  Presentation_RebuildGameStory();
  const PRESENTATION_GAME_STORY* s = Presentation_GetGameStory();
  EXPECT_EQ(s->thresholds[0][0], 0.0f);
  EXPECT_EQ(s->thresholds[1][0], 0.5f) << "the shooting rows are not scaled";
  EXPECT_EQ(s->selected.team, teams_[0]);
  EXPECT_EQ(s->selected.story, 0);
  EXPECT_EQ(s->selected.kind, 1);
  // Home's 10 over one and a half times away's 2 is 3.33; squared, 11.11; times 100 and twice 0.5,
  // 277.78, which the cast cuts to 277.
  const float d = 10.0f / (1.5f * 2.0f);
  EXPECT_EQ(s->selected.best_score, static_cast<int32_t>(100.0f * d * d * 0.5f * 0.5f)) << "F is 0.5";
}

TEST_F(GameStory, OnlyATeamThatTrailsFallsShort) {
  match_fixture::SetClock(3, 720.0f);  // half the game played: u = 0.25
  Baskets(0, 0, 10);                    // home 20
  Baskets(1, 0, 1);                     // away 2
  Presentation_RebuildGameStory();
  // A reference into the story, so the checks after the second rebuild read the new selection.
  const PRESENTATION_STORY& s = Presentation_GetGameStory()->selected;
  EXPECT_FLOAT_EQ(Presentation_GetGameStory()->thresholds[0][1], 50.0f * 0.25f);
  EXPECT_EQ(s.team, teams_[1]) << "2 points against 20, below 12.5 and a quarter of the home side's";
  EXPECT_EQ(s.story, 0);
  EXPECT_EQ(s.kind, 2);
  EXPECT_EQ(s.best_score, 100);
  // The away side out-rebounds the leading home side 30 to 0: it stands
  // out, and the home side, leading, is never told to fall short.
  for (int32_t k = 0; k < 30; ++k) Rules_RecordDefensiveRebound(ActorOf(1, 1));
  // The baskets still count, so the away side is still far behind on points; its rebounds have to
  // outdo that story's 100 to be selected.
  Presentation_RebuildGameStory();
  EXPECT_EQ(s.team, teams_[1]);
  EXPECT_EQ(s.kind, 1);
  EXPECT_TRUE(s.story == 7 || s.story == 9) << s.story;
}

TEST_F(GameStory, NearTiesAreDrawnAndAnOfferFivePercentAboveAlwaysWins) {
  int32_t replaced = 0;
  for (uint32_t seed = 1; seed <= 64; ++seed) {
    Presentation_RebuildGameStory();
    Presentation_OfferStory(teams_[0], 2, 100, 1);
    Util_GetRandomGenerator().Seed(seed);
    // The copy is taken after seeding and predicts the one draw the next offer makes: 98 lies
    // within five percent of 100, and an even number lets it replace the earlier story. best_score
    // stays 100 either way.
    RANDOM_GENERATOR copy = Util_GetRandomGenerator();
    const bool expected = copy.Next() % 2 == 0;
    Presentation_OfferStory(teams_[1], 4, 98, 1);
    const PRESENTATION_STORY& s = Presentation_GetGameStory()->selected;
    EXPECT_EQ(s.candidates, 2);
    EXPECT_EQ(s.best_score, 100);
    EXPECT_EQ(s.team == teams_[1], expected) << seed;
    replaced += s.team == teams_[1];
    Presentation_OfferStory(teams_[1], 6, 95, 1);  // not above 95 % of 100
    EXPECT_EQ(s.candidates, 2);
    // 106 is above 105, five percent over the best, so it wins without a draw and the count of
    // candidates starts again at 1.
    Presentation_OfferStory(teams_[0], 8, 106, 1);
    EXPECT_EQ(s.story, 8);
    EXPECT_EQ(s.candidates, 1);
    EXPECT_EQ(s.best_score, 106);
  }
  // About half of the 64 draws, 32, should replace the first story; the wide bounds leave room for
  // an uneven split over these seeds.
  EXPECT_GT(replaced, 16);
  EXPECT_LT(replaced, 48);
}

TEST_F(GameStory, WithoutAPerformanceTheHighestRatedPlayerLeadsWithEmptyCategories) {
  Presentation_RebuildGameStory();
  for (int32_t side = 0; side < 2; ++side) {
    const PLAYERDATA* best = nullptr;
    // The strict comparison keeps the first of equally rated players, so the leader is expected to
    // be the lowest place among them.
    for (int32_t i = 0; i < match_fixture::kSideRows; ++i)
      if (!best || RosterRecord_GetOverallRating(Row(side, i)) > RosterRecord_GetOverallRating(best))
        best = Row(side, i);
    const PRESENTATION_LEADER_LINE& line = Presentation_GetGameStory()->lines[side];
    EXPECT_EQ(line.player, best) << side;
    EXPECT_EQ(line.total, 0.0f);
    for (int32_t k = 0; k < 3; ++k) {
      EXPECT_EQ(line.categories[k], 0);
      EXPECT_EQ(line.values[k], 0.0f);
    }
  }
  // A scorer leads his side: points x 3.2 first.
  Baskets(1, 4, 3);
  Presentation_RebuildGameStory();
  const PRESENTATION_LEADER_LINE& away = Presentation_GetGameStory()->lines[1];
  EXPECT_EQ(away.player, Row(1, 4));
  EXPECT_EQ(away.categories[0], 0);
  EXPECT_FLOAT_EQ(away.values[0], 6.0f * 3.2f);
  EXPECT_EQ(Presentation_GetAwayLeader(), Row(1, 4));
  EXPECT_EQ(Presentation_GetGameStory()->lines[2].player, Row(1, 4)) << "the game's best performer";
}

TEST_F(GameStory, TopFivesSortByTheirValueAndAShortSideLeavesEntriesEmpty) {
  // Only three rows remain on the away side, so its places 3 and 4 must come back null.
  Fill(1, 3);
  Baskets(0, 7, 4);
  Baskets(0, 2, 2);
  Baskets(1, 1, 1);
  Presentation_RebuildGameStory();
  EXPECT_EQ(Presentation_GetTopFivePlayer(0, 0), nullptr) << "a rebuild clears the top fives";
  Presentation_BuildTopFives();
  EXPECT_EQ(Presentation_GetTopFivePlayer(0, 0), Row(0, 7));
  EXPECT_EQ(Presentation_GetTopFivePlayer(0, 1), Row(0, 2));
  EXPECT_EQ(Presentation_GetTopFiveCategory(0, 0), 0);
  EXPECT_EQ(Presentation_GetTopFivePlayer(1, 0), Row(1, 1));
  // Of these three only Row(1, 1) has points; a set leaves the order of the other two open.
  std::set<const PLAYERDATA*> away;
  for (int32_t i = 0; i < 3; ++i) away.insert(Presentation_GetTopFivePlayer(1, i));
  EXPECT_EQ(away, (std::set<const PLAYERDATA*>{Row(1, 0), Row(1, 1), Row(1, 2)}));
  EXPECT_EQ(Presentation_GetTopFivePlayer(1, 3), nullptr);
  EXPECT_EQ(Presentation_GetTopFivePlayer(1, 4), nullptr);
  EXPECT_EQ(Presentation_GetTopFivePlayer(2, 0), nullptr);
  EXPECT_EQ(Presentation_GetTopFivePlayer(0, 5), nullptr);
  // 0 is also the category of a filled entry above, so only the null player marks a place as
  // empty.
  EXPECT_EQ(Presentation_GetTopFiveCategory(0, 5), 0);
}

TEST(GameStoryTables, StoriesCountersAndLabels) {
  // 55 is the stat for story 0 and also the answer for 40 and -1; its label, checked below, is 0.
  EXPECT_EQ(Presentation_GetStoryStat(0), 55);
  EXPECT_EQ(Presentation_GetStoryStat(40), 55);
  EXPECT_EQ(Presentation_GetStoryStat(-1), 55);
  EXPECT_EQ(Presentation_GetStoryStat(12), 19);
  EXPECT_EQ(Presentation_GetStoryStat(17), 17);
  struct CASE {
    int32_t counter, stat;
  };
  for (const CASE& c : {CASE{0, 14}, CASE{6, 19}, CASE{9, 5}, CASE{13, 11}, CASE{18, 55}, CASE{19, 108}, CASE{20, 3},
                        CASE{8, 55}})
    EXPECT_EQ(Presentation_GetCounterStat(c.counter), c.stat) << c.counter;
  EXPECT_EQ(Presentation_GetStatLabel(109), 0xea091d28u);
  EXPECT_EQ(Presentation_GetStatLabel(112), Presentation_GetStatLabel(7));
  EXPECT_EQ(Presentation_GetStatLabel(55), 0u);
  EXPECT_EQ(Presentation_GetPairLabel(), 0x6bf9d66cu);
  // -1 marks a free slot. Inserting 3, 5 and 3 gives the values 5, 3, 3, so the ids read 2, 1, 3.
  // The last value, -1, is not greater than a free slot's and leaves its id at 0.
  PRESENTATION_RANKED list{{-1.0f, -1.0f, -1.0f, -1.0f, -1.0f}, {}};
  for (const auto& [v, id] : {std::pair{3.0f, 1}, std::pair{5.0f, 2}, std::pair{3.0f, 3}, std::pair{-1.0f, 4}})
    Presentation_InsertRanked(&list, v, id);
  EXPECT_EQ(list.ids[0], 2);
  EXPECT_EQ(list.ids[1], 1) << "an equal value goes after";
  EXPECT_EQ(list.ids[2], 3);
  EXPECT_EQ(list.ids[3], 0) << "-1 exceeds no slot";
  // 18 is the counter whose stat is 55 in the cases above.
  EXPECT_EQ(Presentation_GetBestLiveCounter(nullptr), 18);
}

}  // namespace game_story_test
