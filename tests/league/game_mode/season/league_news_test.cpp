// News items, feeds and league news: the feed limits and the league feed's
// scoring, removing a player's news, posting to league and other teams,
// the result and series kinds, the playoff news of a decided series, the
// class-1 priority columns, photo rows and layouts, the game notes and the
// daily news event.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/hash/name_hash.h"
#include "engine/math/random.h"
#include "league/game_mode/season/league_events.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/season/league_news.h"
#include "league/game_mode/state/league_state.h"
#include "league/game_mode/season/news_items.h"
#include "league/records/player_data.h"
#include "league/records/record_fields.h"
#include "league/records/teams/team_data.h"
#include "league/roster/league_date.h"
#include "league/roster/history/player_stats.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/box_lines.h"
#include "league/schedule/schedule.h"
#include "tests/league/roster_fixture.h"

namespace league_news_test {

using roster_fixture::ROSTER_TEST;

uint32_t Hash(const char16_t* text) { return Util_HashWideString(text, KZHASH_NO_LIMIT); }

class LeagueNews : public ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    GameMode_SetLeagueMode(0);
    GameMode_SetLeagueNewsServices(nullptr);
    GameMode_SetResultNewsSuspended(0);
    GameMode_ClearNewsFeeds();
    Util_GetGameRandomGenerator().Seed(7);
    today = RosterData_MakeDate(2011, 10, 10, 12, 0);
    GameMode_SetLeagueDate(today);
    RosterData_SetScheduleServices(nullptr);
    RosterData_SetScheduleStoreCalls(nullptr);
    s = RosterData_AllocSchedule(nullptr, {4, 2, 2, 0, 0});
    ASSERT_NE(s, nullptr);
    RosterData_ClearSchedule(nullptr);
    RosterData_SetSchedule(s);
    for (int32_t t = 0; t < 3; ++t) ASSERT_LT(RosterRecord_ReadField(RosterData_GetTeam(t), TEAMDATA_DIVISION), 6);
  }
  void TearDown() override {
    GameMode_SetLeagueNewsServices(nullptr);
    RosterData_FreeSchedule(s);
    ROSTER_TEST::TearDown();
  }
  static TEAMDATA* Team(int32_t i) { return RosterData_GetTeam(i); }
  static PLAYERDATA* PlayerOf(int32_t team, int32_t i) { return Team(team)->players[i].get(); }
  static LEAGUE_NEWS_ITEM Item(uint32_t kind, int32_t priority, LEAGUE_DATE posted) {
    LEAGUE_NEWS_ITEM item;
    GameMode_InitNewsItem(&item);
    item.category = 26;
    item.kind = kind;
    item.priority = priority;
    item.posting_date = posted;
    return item;
  }
  // A final game 0 v 1 with the given period scores (home, away) and the
  // top scorers' lines: 2-point field goals only.
  SCHEDULE_GAME* Game(const int32_t (&home)[4], const int32_t (&away)[4], int32_t home_fg, int32_t away_fg) {
    SCHEDULE_GAME* game = RosterData_InsertGame(s, RosterData_MakeDate(2011, 10, 9, 19, 0));
    RosterData_SetGameTeam0(game, Team(0));
    RosterData_SetGameTeam1(game, Team(1));
    for (int32_t p = 0; p < 4; ++p) {
      RosterData_SetGamePeriodScore(game, 0, p, home[p]);
      RosterData_SetGamePeriodScore(game, 1, p, away[p]);
    }
    RosterData_SetGameStatus(game, 2);
    EXPECT_EQ(RosterData_AllocGameLines(&game->lines, &s->lines, 1, 1), 1);
    BOX_LINE* h = RosterData_GetGameLine(&game->lines, &s->lines, 0, 0);
    BOX_LINE* a = RosterData_GetGameLine(&game->lines, &s->lines, 1, 0);
    RosterData_SetBoxLinePlayer(h, PlayerOf(0, 0));
    RosterData_SetBoxLinePlayer(a, PlayerOf(1, 0));
    RosterData_SetBoxLineStat(h, 3, static_cast<float>(home_fg));
    RosterData_SetBoxLineStat(a, 3, static_cast<float>(away_fg));
    return game;
  }
  LEAGUE_DATE today = 0;
  SCHEDULE* s = nullptr;
};

TEST_F(LeagueNews, ItemRecordAndInit) {
  LEAGUE_NEWS_ITEM item;
  std::memset(&item, 0x5a, sizeof(item));
  GameMode_InitNewsItem(&item);
  EXPECT_EQ(item.category, 0);
  EXPECT_EQ(item.part_count, 0);
  for (const LEAGUE_NEWS_PART& part : item.parts) {
    EXPECT_EQ(part.kind, 0);
    EXPECT_EQ(part.player, -1);
    EXPECT_EQ(part.team_slot, 255);
    EXPECT_EQ(part.staff, -1);
  }
  // No team: the league feed's slot; a team outside the league: 31, item untouched.
  item.kind = 9;
  EXPECT_EQ(GameMode_InitTeamNewsItem(nullptr, &item), 30);
  EXPECT_EQ(item.kind, 0u);
  EXPECT_EQ(item.id >> 31, 0u);
  RosterRecord_StoreField(Team(2), TEAMDATA_DIVISION, 9);
  item.kind = 9;
  EXPECT_EQ(GameMode_InitTeamNewsItem(Team(2), &item), 31);
  EXPECT_EQ(item.kind, 9u);
  EXPECT_EQ(GameMode_InitTeamNewsItem(Team(1), nullptr), 1);

  PLAYERDATA* player = PlayerOf(1, 0);
  RosterRecord_StoreField(player, PLAYERDATA_INJURY_TYPE, 12);
  RosterRecord_StoreField(player, {56, 0, 16, 0}, 21);
  GameMode_FillPlayerNewsCategory3(player, &item, Team(1), 77);
  EXPECT_EQ(item.category, 3);
  ASSERT_EQ(item.part_count, 4);
  EXPECT_EQ(item.parts[2].kind, NEWS_PART_INJURY);
  EXPECT_EQ(item.parts[2].value, 12);
  EXPECT_EQ(item.parts[3].value, 21);
  EXPECT_EQ(GameMode_FindNewsTeam(&item, 0), Team(1));
  EXPECT_EQ(GameMode_FindNewsPlayer(&item, 0), player);
  EXPECT_EQ(GameMode_FindNewsPlayer(&item, 1), nullptr);
  EXPECT_EQ(GameMode_FindNewsStaff(&item, 0), nullptr);
}

TEST_F(LeagueNews, TeamFeedKeepsElevenNewestFirst) {
  for (uint32_t k = 1; k <= 13; ++k) {
    LEAGUE_NEWS_ITEM item = Item(k, 5, today);
    ASSERT_EQ(GameMode_AddNewsToFeed(4, &item), 1);
  }
  ASSERT_EQ(GameMode_GetNewsFeedCount(4), 11);
  for (int32_t i = 0; i < 11; ++i) EXPECT_EQ(GameMode_GetNewsFeedItem(4, i)->kind, 13u - i);
  EXPECT_EQ(GameMode_GetNewsFeedItem(4, 11), nullptr);
  LEAGUE_NEWS_ITEM item = Item(1, 1, today);
  EXPECT_EQ(GameMode_AddNewsToFeed(31, &item), 0);
  EXPECT_EQ(GameMode_AddNewsToFeed(-1, &item), 0);
  EXPECT_EQ(GameMode_AddNewsToFeed(4, nullptr), 0);
}

TEST_F(LeagueNews, LeagueFeedKeepsSixBestYoungestFirst) {
  // Ages 0..6 days, priority 10 each: 5 and 6 days score 0.
  for (int32_t age = 6; age >= 0; --age) {
    LEAGUE_NEWS_ITEM item = Item(100 + age, 10, RosterData_AddDays(today, -age));
    GameMode_AddNewsToFeed(NEWS_LEAGUE_FEED, &item);
  }
  ASSERT_EQ(GameMode_GetNewsFeedCount(NEWS_LEAGUE_FEED), 6);
  const float scores[6] = {10.0f, 9.0f, 7.5f, 5.0f, 1.0f, 0.0f};
  for (int32_t i = 0; i < 6; ++i) {
    EXPECT_EQ(GameMode_GetNewsFeedItem(NEWS_LEAGUE_FEED, i)->kind, 100u + i) << i;
    EXPECT_FLOAT_EQ(GameMode_GetNewsFeedScore(NEWS_LEAGUE_FEED, i), scores[i]) << i;
  }
  // A strong old item loses to a weak fresh one once it is 5 days old.
  GameMode_ClearNewsFeeds();
  for (int32_t i = 0; i < 6; ++i) {
    LEAGUE_NEWS_ITEM old = Item(200 + i, 20, RosterData_AddDays(today, -5));
    GameMode_AddNewsToFeed(NEWS_LEAGUE_FEED, &old);
  }
  LEAGUE_NEWS_ITEM fresh = Item(300, 1, today);
  GameMode_AddNewsToFeed(NEWS_LEAGUE_FEED, &fresh);
  EXPECT_EQ(GameMode_GetNewsFeedCount(NEWS_LEAGUE_FEED), 6);
  EXPECT_EQ(GameMode_GetNewsFeedItem(NEWS_LEAGUE_FEED, 0)->kind, 300u);
}

TEST_F(LeagueNews, RemovingAPlayersNewsKeepsTheOthersInOrder) {
  PLAYERDATA* gone = PlayerOf(0, 0);
  PLAYERDATA* kept = PlayerOf(0, 1);
  for (uint32_t k = 1; k <= 6; ++k) {
    LEAGUE_NEWS_ITEM item = Item(k, 5, today);
    GameMode_AddNewsPlayerPart(&item, (k % 2) ? gone : kept);
    if (k == 4) GameMode_AddNewsPlayerPart(&item, gone);  // named second
    GameMode_AddNewsToFeed(0, &item);
    GameMode_AddNewsToFeed(NEWS_LEAGUE_FEED, &item);
  }
  GameMode_RemovePlayerNews(gone);
  ASSERT_EQ(GameMode_GetNewsFeedCount(0), 2);
  EXPECT_EQ(GameMode_GetNewsFeedItem(0, 0)->kind, 6u);
  EXPECT_EQ(GameMode_GetNewsFeedItem(0, 1)->kind, 2u);
  ASSERT_EQ(GameMode_GetNewsFeedCount(NEWS_LEAGUE_FEED), 2);
  EXPECT_EQ(GameMode_GetNewsFeedItem(NEWS_LEAGUE_FEED, 0)->kind, 2u);
  EXPECT_EQ(GameMode_GetNewsFeedItem(NEWS_LEAGUE_FEED, 1)->kind, 6u);
}

TEST_F(LeagueNews, OnlyLeagueTeamsGetTheItemInTheirFeed) {
  TEAMDATA* outside = Team(2);
  RosterRecord_StoreField(outside, TEAMDATA_DIVISION, 7);
  ASSERT_NE(RosterRecord_ReadField(outside, TEAMDATA_GROUP), 4);
  GameMode_PostTeamNews15(55, Team(1), outside, 3);
  EXPECT_EQ(GameMode_GetNewsFeedCount(1), 1);
  EXPECT_EQ(GameMode_GetNewsFeedCount(2), 0);
  ASSERT_EQ(GameMode_GetNewsFeedCount(NEWS_LEAGUE_FEED), 1);
  const LEAGUE_NEWS_ITEM* item = GameMode_GetNewsFeedItem(NEWS_LEAGUE_FEED, 0);
  EXPECT_EQ(item->posting_date, today);
  EXPECT_EQ(item->event_date, today);
  GameMode_PostPlayerNews1(56, outside, PlayerOf(2, 0));
  EXPECT_EQ(GameMode_GetNewsFeedCount(2), 0);
  EXPECT_EQ(GameMode_GetNewsFeedCount(NEWS_LEAGUE_FEED), 2);
  // While the league is write-locked nothing is stored.
  RosterData_PushWriteLock(1);
  GameMode_PostTeamNews26(57, Team(1));
  RosterData_PopWriteLock();
  EXPECT_EQ(GameMode_GetNewsFeedCount(1), 1);
}

TEST_F(LeagueNews, ResultAndSeriesKinds) {
  struct Case {
    int32_t w, l, trailed, ot;
    const char* key;
  } cases[] = {{117, 100, 0, 0, "game_result_blowout"}, {104, 100, 0, 0, "game_result_win"},
               {104, 100, 1, 1, "game_result_comeback_ot"}, {103, 100, 0, 0, "game_result_close"},
               {120, 100, 1, 1, "game_result_blowout_ot"}};
  for (const Case& c : cases)
    EXPECT_EQ(GameMode_GetResultNewsKind(c.w, c.l, c.trailed, c.ot), Util_HashString(c.key, KZHASH_NO_LIMIT)) << c.key;
  EXPECT_EQ(GameMode_GetSeriesNewsKind(3, 4, 0, 0), Hash(u"sweep_round_1"));
  EXPECT_EQ(GameMode_GetSeriesNewsKind(3, 4, 1, 0), Hash(u"win_round_1"));
  EXPECT_EQ(GameMode_GetSeriesNewsKind(2, 4, 0, 1), Hash(u"sweep_round_2_ot"));
  EXPECT_EQ(GameMode_GetSeriesNewsKind(1, 4, 3, 1), Hash(u"win_round_3_ot"));
  EXPECT_EQ(GameMode_GetSeriesNewsKind(3, 1, 0, 0), Hash(u"win_round_1")) << "one game is no sweep";
  EXPECT_EQ(GameMode_GetSeriesNewsKind(0, 4, 0, 0), 0u);
}

struct SERIES_FAKE {
  int32_t round, winner_wins, loser_wins, decided;
} series_fake;
int32_t FakeSeries(const SCHEDULE_GAME*, const TEAMDATA*, int32_t* round, int32_t* w, int32_t* l, int32_t* decided) {
  *round = series_fake.round;
  *w = series_fake.winner_wins;
  *l = series_fake.loser_wins;
  *decided = series_fake.decided;
  return 1;
}

TEST_F(LeagueNews, PlayoffGameNewsOfADecidedSeries) {
  LEAGUE_NEWS_SERVICES services{};
  services.find_series_of_game = FakeSeries;
  GameMode_SetLeagueNewsServices(&services);
  SCHEDULE_GAME* game = Game({20, 20, 20, 20}, {25, 25, 20, 20}, 40, 45);  // away wins 90-80
  RosterData_SetGameKind(game, 3);
  RosterData_SetGameOvertimes(game, 1);

  series_fake = {3, 4, 0, 1};
  GameMode_PostGameResultNews(game);
  ASSERT_EQ(GameMode_GetNewsFeedCount(NEWS_LEAGUE_FEED), 1);
  const LEAGUE_NEWS_ITEM* item = GameMode_GetNewsFeedItem(NEWS_LEAGUE_FEED, 0);
  EXPECT_EQ(item->category, 20);
  EXPECT_EQ(item->kind, Hash(u"sweep_round_1_ot"));
  EXPECT_EQ(GameMode_FindNewsTeam(item, 0), Team(1));
  EXPECT_EQ(GameMode_FindNewsPlayer(item, 0), PlayerOf(1, 0));
  EXPECT_EQ(item->parts[2].value, 90);
  EXPECT_EQ(item->parts[3].value, 80);
  EXPECT_EQ(item->parts[5].value, 90);
  EXPECT_EQ(item->parts[6].value, 4);
  EXPECT_EQ(item->event_date, RosterData_GetGameDate(game));
  EXPECT_EQ(GameMode_GetNewsFeedCount(0), 1);
  EXPECT_EQ(GameMode_GetNewsFeedCount(1), 1);

  series_fake = {0, 4, 1, 1};  // the final posts no round news
  GameMode_PostPlayoffGameNews(game);
  EXPECT_EQ(GameMode_GetNewsFeedCount(1), 1);
  series_fake = {3, 4, 1, 1};
  RosterData_SetGameOvertimes(game, 0);
  GameMode_PostPlayoffGameNews(game);
  EXPECT_EQ(GameMode_GetNewsFeedItem(1, 0)->kind, Hash(u"win_round_1"));
  series_fake = {3, 2, 2, 0};
  GameMode_PostPlayoffGameNews(game);
  EXPECT_EQ(GameMode_GetNewsFeedItem(1, 0)->kind, "series_tied"_kzhash);
}

TEST_F(LeagueNews, RegularGameResultNews) {
  SCHEDULE_GAME* game = Game({30, 30, 30, 27}, {20, 20, 20, 20}, 50, 40);  // 117-80
  GameMode_SetSeasonPhase(12);
  GameMode_PostGameResultNews(game);
  ASSERT_EQ(GameMode_GetNewsFeedCount(0), 1);
  const LEAGUE_NEWS_ITEM* item = GameMode_GetNewsFeedItem(0, 0);
  EXPECT_EQ(item->category, 21);
  EXPECT_EQ(item->kind, "game_result_blowout"_kzhash);
  EXPECT_EQ(item->part_count, 6);
  EXPECT_EQ(item->parts[5].value, 100);
  // Suspended while results are recorded in bulk.
  GameMode_SetResultNewsSuspended(1);
  GameMode_PostGameResultNews(game);
  EXPECT_EQ(GameMode_GetNewsFeedCount(0), 1);
}

TEST_F(LeagueNews, ClassOnePriorityColumnByOverall) {
  // Category 1: 19, 17, 14, 11, 8, 2.
  struct Case {
    int32_t overall, priority;
  } cases[] = {{95, 19}, {91, 19}, {90, 17}, {88, 17}, {80, 14}, {72, 11}, {65, 8}, {40, 2}, {0, 19}};
  PLAYERDATA* player = PlayerOf(0, 0);
  for (const Case& c : cases) {
    RosterRecord_StoreField(player, PLAYERDATA_OVERALL, c.overall);
    LEAGUE_NEWS_ITEM item = Item(1, 0, today);
    item.category = 1;
    GameMode_AddNewsPlayerPart(&item, player);
    EXPECT_EQ(GameMode_GetNewsPriority(&item), c.priority) << c.overall;
  }
  LEAGUE_NEWS_ITEM none = Item(1, 0, today);
  none.category = 1;
  EXPECT_EQ(GameMode_GetNewsPriority(&none), 19);
  none.category = 0;
  EXPECT_EQ(GameMode_GetNewsPriority(&none), -1);
  none.category = 42;
  none.kind = "spotlight_feature"_kzhash;
  none.id = 1;
  EXPECT_EQ(GameMode_GetNewsPriority(&none), 23);
}

TEST_F(LeagueNews, PhotoRowsAndLayouts) {
  LEAGUE_NEWS_ITEM item = Item(0, 0, today);
  item.category = 42;
  item.id = 5;
  EXPECT_EQ(GameMode_GetNewsPhotoX(&item), -10);
  EXPECT_EQ(GameMode_GetNewsPhotoY(&item), -57);
  EXPECT_EQ(GameMode_GetNewsLayout(&item), 12);
  item.id = 1;
  item.kind = 0x1f07669a;  // row 8
  EXPECT_STREQ(GameMode_GetNewsBackground(&item), "snapshot_background_team_court.iff");
  item.id = 12;  // row 19 does not exist: by id
  EXPECT_EQ(GameMode_GetNewsBackground(&item), nullptr);
  EXPECT_EQ(GameMode_GetNewsLayout(&item), 10);
  item.kind = 0;
  item.id = 3;
  EXPECT_EQ(GameMode_GetNewsLayout(&item), 9);
  item.category = 34;
  EXPECT_EQ(GameMode_GetNewsPhotoX(&item), -50);
  EXPECT_EQ(GameMode_GetNewsPhotoY(&item), -28);
  EXPECT_STREQ(GameMode_GetNewsBackground(&item), "snapshot_background_draft_lottery.iff");
  EXPECT_EQ(GameMode_GetNewsLayout(&item), 12);
  item.category = 21;
  item.kind = 0xad8a2292;
  EXPECT_EQ(GameMode_GetNewsLayout(&item), 3);
  item.kind = 1;
  EXPECT_EQ(GameMode_GetNewsLayout(&item), 0);
  item.category = 38;
  EXPECT_STREQ(GameMode_GetNewsBackground(&item), "snapshot_background_press_conference.iff");
  EXPECT_EQ(GameMode_GetNewsLayout(&item), 8);
}

TEST_F(LeagueNews, CareerMilestoneTakesTheThresholdPassed) {
  SCHEDULE_GAME* game = Game({20, 20, 20, 20}, {20, 20, 20, 21}, 15, 40);  // 30 and 80 points
  PLAYERDATA* scorer = PlayerOf(0, 0);
  const int32_t past = RosterData_GetPlayerSeasonStat(scorer, 17) - RosterData_GetPlayerCurrentSeasonStat(scorer, 17);
  ASSERT_EQ(RosterData_SetPlayerSeasonStat(scorer, Team(0), 17, 20010 - past), 1);
  ASSERT_EQ(RosterData_GetPlayerSeasonStat(scorer, 17), 20010);
  // The other side's player has passed nothing.
  PLAYERDATA* other = PlayerOf(1, 0);
  for (int32_t kind : {17, 10, 11, 15}) RosterData_SetPlayerSeasonStat(other, Team(1), kind, 0);
  for (int32_t kind : {10, 11, 15}) RosterData_SetPlayerSeasonStat(scorer, Team(0), kind, 0);
  if (RosterData_GetPlayerSeasonStat(other, 17) >= 5000) GTEST_SKIP() << "fixture player has history";
  int32_t value = 0;
  uint32_t text = 0;
  PLAYERDATA* found = nullptr;
  ASSERT_EQ(GameMode_FindCareerMilestone(game, 0, &value, &text, &found), 1);
  EXPECT_EQ(value, 20000);
  EXPECT_EQ(text, 1077315577u);
  EXPECT_EQ(found, scorer);
  ASSERT_EQ(GameMode_FindCareerMilestone(game, 1, &value, &text, &found), 1);
  EXPECT_EQ(text, 0x9593cff0u);
  // Already past 20,000 before this game: no milestone.
  RosterData_SetPlayerSeasonStat(scorer, Team(0), 17, 20100 - past);
  EXPECT_EQ(GameMode_FindCareerMilestone(game, 0, &value, &text, &found), 0);
}

TEST_F(LeagueNews, TripleDoubleIsTheBestPerformance) {
  SCHEDULE_GAME* game = Game({20, 20, 20, 20}, {20, 20, 20, 20}, 40, 10);
  BOX_LINE* a = RosterData_GetGameLine(&game->lines, &s->lines, 1, 0);
  RosterData_SetBoxLineStat(a, 13, 4);
  RosterData_SetBoxLineStat(a, 14, 7);  // 11 rebounds
  RosterData_SetBoxLineStat(a, 18, 10);
  int32_t value = 0;
  uint32_t text = 0;
  EXPECT_EQ(GameMode_FindBestPerformance(game, 0, &value, &text, 0, 0), PlayerOf(1, 0));
  EXPECT_EQ(value, 20);
  EXPECT_EQ(text, 0xfc7c74a3u);
  RosterData_SetBoxLineStat(a, 15, 10);
  RosterData_SetGameOvertimes(game, 1);
  EXPECT_EQ(GameMode_FindBestPerformance(game, 0, &value, &text, 0, 0), PlayerOf(1, 0));
  EXPECT_EQ(text, 240929179u);
  EXPECT_EQ(GameMode_FindBestPerformance(game, 1, &value, &text, 0, 0), nullptr) << "home side has one stat";
}

TEST_F(LeagueNews, SpecialGroupGamesAreAlwaysMostInteresting) {
  SCHEDULE_GAME* game = Game({20, 20, 20, 20}, {20, 20, 20, 20}, 40, 40);
  RosterRecord_StoreField(Team(0), TEAMDATA_GROUP, 7);
  RosterRecord_StoreField(Team(1), TEAMDATA_GROUP, 6);
  EXPECT_EQ(GameMode_GetGameInterest(game), 20.0f);
  RosterRecord_StoreField(Team(0), TEAMDATA_GROUP, 16);
  RosterRecord_StoreField(Team(1), TEAMDATA_GROUP, 17);
  EXPECT_EQ(GameMode_GetGameInterest(game), 15.0f);
  EXPECT_EQ(GameMode_GetGameInterest(nullptr), 0.0f);
  RosterRecord_StoreField(Team(1), TEAMDATA_GROUP, 0);
  RosterData_SetGameKind(game, 3);
  const float interest = GameMode_GetGameInterest(game);
  EXPECT_GE(interest, 8.0f) << "a playoff game";
  EXPECT_LE(interest, 20.0f);
}

TEST_F(LeagueNews, DailyNewsEventQueuesTheNextDay) {
  GameMode_ClearLeagueEvents();
  EXPECT_EQ(GameMode_RunDailyNewsEvent(today, 5, nullptr), 1);
  int32_t index = -1;
  const LEAGUE_DATE next = RosterData_NextDay(today);
  const LEAGUE_EVENT_ACTION* action = GameMode_FindLeagueEventOnDay(next, 20, &index);
  ASSERT_NE(action, nullptr);
  EXPECT_EQ(action->parameter, 5);
  EXPECT_EQ(GameMode_GetLeagueEvent(index)->date, RosterData_SetTimeEndOfDay(next));
}

TEST_F(LeagueNews, DamagedFeedsReadWithinBounds) {
  LEAGUE_NEWS_ITEM item = Item(1, 5, today);
  GameMode_AddNewsPlayerPart(&item, PlayerOf(0, 0));
  GameMode_AddNewsToFeed(3, &item);
  // A loaded state: a count past the feed's limit, a wild part count and
  // indices outside the roster.
  LEAGUE_STATE* state = GameMode_GetLeagueState();
  state->news_feed_counts[3] = 12;
  LEAGUE_NEWS_ITEM* stored = reinterpret_cast<LEAGUE_NEWS_ITEM*>(GameMode_GetNewsEntry(3, 0)->item);
  stored->part_count = 250;
  stored->parts[1].kind = NEWS_PART_PLAYER;
  stored->parts[1].player = 1 << 30;
  stored->category = 200;
  EXPECT_EQ(GameMode_GetNewsFeedCount(3), 11);
  EXPECT_EQ(GameMode_FindNewsPlayer(stored, 1), nullptr);
  EXPECT_EQ(GameMode_GetNewsLayout(stored), 7);
  EXPECT_EQ(GameMode_GetNewsPriority(stored), -1);
  GameMode_RemovePlayerNews(PlayerOf(0, 0));
  EXPECT_EQ(GameMode_GetNewsFeedCount(3), 10);
}

int32_t EvenRows(int32_t list, int32_t row, int32_t* team_id, int32_t* player_id) {
  if (list != 0 || row % 2) return 0;
  *team_id = -1;
  *player_id = -1;
  return 1;
}

TEST_F(LeagueNews, SpotlightSeriesPostsEveryUsableRowOnce) {
  LEAGUE_NEWS_SERVICES services{};
  services.get_spotlight_row = EvenRows;
  GameMode_SetLeagueNewsServices(&services);
  GameMode_PostSpotlightSeries();
  ASSERT_EQ(GameMode_GetNewsFeedCount(NEWS_LEAGUE_FEED), 5);
  uint32_t seen = 0;
  for (int32_t i = 0; i < 5; ++i) {
    const LEAGUE_NEWS_ITEM* item = GameMode_GetNewsFeedItem(NEWS_LEAGUE_FEED, i);
    EXPECT_EQ(item->category, 42);
    EXPECT_EQ(item->part_count, 0);
    seen |= 1u << item->id;
  }
  EXPECT_EQ(seen, (1u << 2) | (1u << 4) | (1u << 6) | (1u << 8) | (1u << 10));
}

}  // namespace league_news_test
