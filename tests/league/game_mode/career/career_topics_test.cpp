// Career topics over the default league in a career of 30 slots (slot s is
// roster team s), the career player the first listed player of a club, his
// game line and the clubs' lines answered by a fake statistics service.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "league/game_mode/season/brackets.h"
#include "league/game_mode/career/career_data.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/career/career_topics.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/league_state.h"
#include "league/game_mode/state/match_link.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/player_data.h"
#include "league/records/record_fields.h"
#include "league/records/teams/team_data.h"
#include "league/roster/league_date.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"
#include "tests/league/roster_fixture.h"
#include "tools/career/topic_table_writer.h"

namespace career_topics_test {

// The career player's game values by stat id; team values by (team, stat).
std::map<int32_t, float> line;
std::map<std::pair<const TEAMDATA*, int32_t>, float> team_line;
// Other players' game values; the script player-id table; the grade.
std::map<std::pair<const PLAYERDATA*, int32_t>, float> other_line;
std::map<int32_t, int32_t> script_ids;
int32_t evaluation = 50;
int32_t grade = 0;

GAMEMODE_TOPIC_SERVICES FakeServices() {
  GAMEMODE_TOPIC_SERVICES s = {};
  s.get_player_stat = [](const PLAYERDATA* player, int32_t stat, int32_t) {
    if (player != GameMode_GetCareerPlayer()) {
      auto o = other_line.find({player, stat});
      return o == other_line.end() ? 0.0f : o->second;
    }
    auto it = line.find(stat);
    return it == line.end() ? 0.0f : it->second;
  };
  s.get_team_stat = [](const TEAMDATA* team, int32_t stat, int32_t) {
    auto it = team_line.find({team, stat});
    return it == team_line.end() ? 0.0f : it->second;
  };
  s.get_team_evaluation = [] { return evaluation; };
  s.get_script_player_id = [](int32_t index) { return script_ids.count(index) ? script_ids[index] : -1; };
  s.grade_from_score = [](float) { return grade; };
  return s;
}

LEAGUE_DATE Day(int32_t day, int32_t hour = 19) {
  LEAGUE_DATE date = RosterData_AddDays(RosterData_MakeDate(2012, 2, 1, 0, 0), day);
  RosterData_SetDateTime(&date, hour, 0);
  return date;
}

// The topics of the playoff series.
std::set<int32_t> SeriesTopicsRaised() {
  std::set<int32_t> out;
  for (int32_t t = 0; t < CAREER_TOPIC_COUNT; ++t)
    if ((t == 2 || (t >= 171 && t <= 226)) && GameMode_IsCareerTopicRaised(t)) out.insert(t);
  return out;
}

class CareerTopics : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    schedule = StartModeOneLeague(SCHEDULE_CAPACITIES{8, 4, 4, 1, 1});
    ASSERT_NE(schedule, nullptr);
    GameMode_SetLeagueMode(3);
    GameMode_SetCareerStage(4);
    GameMode_SetQuarterMinutes(12);
    GameMode_ClearCareerData();
    GameMode_SetGamesPlayed(0);
    GameMode_SetBracketServices(nullptr);
    GameMode_ResetBrackets();
    file = std::make_unique<CAREER_TOPIC_FILE>();
    TopicTableWriter_FillTable(file.get());
    ASSERT_EQ(GameMode_InstallTopicTable(file.get(), sizeof *file), 1);
    line.clear();
    team_line.clear();
    other_line.clear();
    script_ids.clear();
    evaluation = 50;
    grade = 0;
    const GAMEMODE_TOPIC_SERVICES s = FakeServices();
    GameMode_SetTopicServices(&s);
    GameMode_SetMatchLink(nullptr);
    SetCareerClub(0);
    GameMode_ResetCareerTopicState();
    GameMode_SetLeagueDate(Day(0));
  }
  void TearDown() override {
    GameMode_SetTopicServices(nullptr);
    GameMode_ResetTopicTable();
    GameMode_ResetCareerTopicState();
    GameMode_SetCareerPlayerIndex(-1);
    GameMode_ResetBrackets();
    GameMode_ClearLeagueHeader();
    RosterData_ClearSchedule(nullptr);
    RosterData_FreeSchedule(schedule);
    ROSTER_TEST::TearDown();
  }
  static TEAMDATA* T(int32_t slot) { return GameMode_GetTeamBySlot(slot); }
  static PLAYERDATA* CP() { return GameMode_GetCareerPlayer(); }
  static CAREER_TOPIC_STATE& State() { return *GameMode_GetCareerTopicState(); }
  static bool Raised(int32_t topic) { return GameMode_IsCareerTopicRaised(topic) != 0; }
  static void ClearRaised() {
    for (CAREER_TOPIC_RECORD& r : State().topic) r.flags = 0;
  }
  // The first listed player of the club becomes the career player.
  static void SetCareerClub(int32_t slot) {
    PLAYERDATA* p = T(slot)->players[0].get();
    ASSERT_NE(p, nullptr);
    GameMode_SetCareerPlayerIndex(RosterData_GetPlayerIndex(p));
    ASSERT_EQ(CP(), p);
  }
  // A played regular-season game on day d.
  static SCHEDULE_GAME* Game(int32_t d, TEAMDATA* home, TEAMDATA* away, int32_t home_points, int32_t away_points) {
    SCHEDULE_GAME* game = RosterData_InsertGame(Day(d));
    EXPECT_NE(game, nullptr);
    RosterData_SetGameTeam0(game, home);
    RosterData_SetGameTeam1(game, away);
    RosterData_SetGameKind(game, 2);
    RosterData_SetGamePeriodScore(game, 0, 0, home_points);
    RosterData_SetGamePeriodScore(game, 1, 0, away_points);
    RosterData_MarkGamePlayed(game, 1);
    return game;
  }
  // A game of the career club (slot 0) against slot 1 with the margin.
  static SCHEDULE_GAME* ClubGame(int32_t d, int32_t margin, bool at_home = true) {
    return at_home ? Game(d, T(0), T(1), 90 + margin, 90) : Game(d, T(1), T(0), 90, 90 + margin);
  }
  // The pass on the day of the game.
  static void Pass(const SCHEDULE_GAME* game) {
    GameMode_SetLeagueDate(RosterData_GetGameDate(game));
    GameMode_RaiseTopicsAfterGame(game);
  }

  // ---- playoffs
  static int32_t FillLeagueBracket(LEAGUE_DATE start) {
    GAMEMODE_BRACKET_REQUEST r = GameMode_MakeBracketRequest(0);
    for (int32_t h = 0; h < 2; ++h)
      for (int32_t p = 0; p < 8; ++p) r.seeds[h][p] = static_cast<uint8_t>(8 * h + p);
    r.team_count = 16;
    r.half_count = 2;
    r.start = start;
    return GameMode_FillBracket(&r);
  }
  static int32_t FillFinal(uint8_t a, uint8_t b) {
    GAMEMODE_BRACKET_REQUEST r = GameMode_MakeBracketRequest(0);
    r.seeds[0][0] = a;
    r.seeds[0][1] = b;
    r.team_count = 2;
    r.start = Day(1);
    return GameMode_FillBracket(&r);
  }
  // The series' next game won by the slot's team and recorded; the game.
  static SCHEDULE_GAME* Win(GAMEMODE_BRACKET_SERIES* s, int32_t slot) {
    SCHEDULE_GAME* game = RosterData_FindScheduledGame(GameMode_GetSeriesNextGameDate(s));
    EXPECT_NE(game, nullptr);
    if (!game) return nullptr;
    const int32_t side = RosterData_GetGameTeam0(game) == T(slot) ? 0 : 1;
    RosterData_SetGamePeriodScore(game, side, 0, 25);
    RosterData_SetGamePeriodScore(game, 1 - side, 0, 20);
    RosterData_MarkGamePlayed(game, 1);
    EXPECT_EQ(GameMode_OnBracketGameFinished(game), 1);
    return game;
  }
  static SCHEDULE_GAME* Play(GAMEMODE_BRACKET_SERIES* s, std::initializer_list<int32_t> winners) {
    SCHEDULE_GAME* last = nullptr;
    for (int32_t slot : winners) last = Win(s, slot);
    return last;
  }

  SCHEDULE* schedule = nullptr;
  std::unique_ptr<CAREER_TOPIC_FILE> file;
};

// ------------------------------------------------------------ the table

TEST_F(CareerTopics, WrittenTableHoldsTheGivenRows) {
  const CAREER_TOPIC_ROW* r5 = GameMode_GetTopicRow(5);
  EXPECT_EQ(r5->question, 3.0f);
  EXPECT_EQ(r5->minimum_days, 7);
  EXPECT_EQ(r5->expiring, 0);
  EXPECT_EQ(GameMode_GetTopicRow(73)->question, 124.0f);
  EXPECT_EQ(GameMode_GetTopicRow(73)->minimum_days, 300);
  EXPECT_EQ(GameMode_GetTopicRow(110)->question, 141.5f);
  EXPECT_EQ(GameMode_GetTopicRow(110)->minimum_days, 5);
  EXPECT_EQ(GameMode_GetTopicRow(194)->question, 523.0f);
  int32_t expiring = 0;
  for (int32_t t = 0; t < CAREER_TOPIC_COUNT; ++t) expiring += GameMode_GetTopicRow(t)->expiring;
  EXPECT_EQ(expiring, 30);
  EXPECT_EQ(GameMode_GetTopicRow(160)->expiring, 1);
  EXPECT_EQ(GameMode_GetTopicRow(39)->expiring, 0);
  // Rows not given read no limit; outside rows read row 0.
  EXPECT_EQ(GameMode_GetTopicRow(120)->minimum_days, 0);
  EXPECT_EQ(GameMode_GetTopicRow(232), GameMode_GetTopicRow(0));
}

TEST_F(CareerTopics, DamagedTableIsRefusedWhole) {
  struct CASE {
    const char* what;
    void (*damage)(CAREER_TOPIC_FILE*);
  };
  const CASE cases[] = {
      {"expiring flag 2", [](CAREER_TOPIC_FILE* f) { f->row[231].expiring = 2; }},
      {"question not a number", [](CAREER_TOPIC_FILE* f) { f->row[200].question = std::nanf(""); }},
      {"negative minimum", [](CAREER_TOPIC_FILE* f) { f->row[9].minimum_days = -1; }},
      {"row 0 used", [](CAREER_TOPIC_FILE* f) { f->row[0].minimum_days = 1; }},
      {"row count", [](CAREER_TOPIC_FILE* f) { f->rows = 231; }},
      {"magic", [](CAREER_TOPIC_FILE* f) { f->magic ^= 1; }},
  };
  for (const CASE& c : cases) {
    auto bad = std::make_unique<CAREER_TOPIC_FILE>(*file);
    bad->row[5].minimum_days = 99;  // would show a partial install
    c.damage(bad.get());
    EXPECT_EQ(GameMode_InstallTopicTable(bad.get(), sizeof *bad), 0) << c.what;
    EXPECT_EQ(GameMode_GetTopicRow(5)->minimum_days, 7) << c.what;
    EXPECT_STRNE(GameMode_GetTopicTableError(), "") << c.what;
  }
  EXPECT_EQ(GameMode_InstallTopicTable(file.get(), sizeof *file - 1), 0);
  EXPECT_EQ(GameMode_InstallTopicTable(nullptr, sizeof *file), 0);
  EXPECT_EQ(GameMode_GetTopicRow(5)->minimum_days, 7);
  // Without the file on the data device every row reads no limit.
  EXPECT_EQ(GameMode_LoadTopicTable(), 0);
  EXPECT_EQ(GameMode_GetTopicRow(5)->minimum_days, 0);
  EXPECT_EQ(GameMode_GetTopicRow(73)->expiring, 0);
}

// ------------------------------------------------------------ the raise

TEST_F(CareerTopics, MinimumDaysCountFromTheLastUse) {
  // Topic 5: a minimum of 7 days.
  State().topic[5].used = Day(1);
  GameMode_SetLeagueDate(Day(7, 10));
  GameMode_RaiseCareerTopic(Day(7), 5);
  EXPECT_FALSE(Raised(5));
  GameMode_RaiseCareerTopic(Day(8), 5);
  EXPECT_TRUE(Raised(5));
  EXPECT_EQ(State().topic[5].raised, Day(7, 10));  // the league date, not the given one
  // Never used: raised whatever the minimum.
  GameMode_RaiseCareerTopic(Day(8), 73);
  EXPECT_TRUE(Raised(73));
  // Outside career stage 4 nothing is raised.
  GameMode_SetCareerStage(3);
  GameMode_RaiseCareerTopic(Day(8), 86);
  EXPECT_FALSE(Raised(86));
}

// ------------------------------------------------------------ the post-game rules

TEST_F(CareerTopics, ThirdLossRaisesThirtyOnceAndTheFourthNone) {
  for (int32_t g = 1; g <= 4; ++g) {
    ClearRaised();
    Pass(ClubGame(2 * g, -5));
    EXPECT_EQ(State().loss_streak, g);
    EXPECT_EQ(Raised(30), g == 3) << g;
    EXPECT_FALSE(Raised(29) || Raised(28)) << g;
  }
  // Three losses at home in a row.
  EXPECT_TRUE(Raised(52));
  EXPECT_FALSE(Raised(51));
  // A win ends the loss streak and starts a win streak.
  Pass(ClubGame(20, 5));
  EXPECT_EQ(State().loss_streak, 0);
  EXPECT_EQ(State().win_streak, 1);
}

TEST_F(CareerTopics, FortyPointGuardGame) {
  RosterRecord_StoreField(CP(), PLAYERDATA_POSITION, 0);
  GameMode_SetGamesPlayed(10);
  line[55] = 40.0f;
  line[18] = 5.0f;  // the guard's good line: 15 points or more with 5 assists
  Pass(ClubGame(2, 4));
  EXPECT_TRUE(Raised(43));
  EXPECT_TRUE(Raised(62));
  EXPECT_EQ(State().highest_points, 40);
  for (int32_t t = 142; t <= 147; ++t) EXPECT_EQ(Raised(t), t == 142) << t;

  // Once the scenes have used topic 43 it is not raised again; 40 again is
  // no new highest.
  ClearRaised();
  State().topic43_used = 1;
  Pass(ClubGame(4, 4));
  EXPECT_FALSE(Raised(43));
  EXPECT_FALSE(Raised(62));

  // A new highest with fewer than 10 games played raises no 62.
  ClearRaised();
  GameMode_SetGamesPlayed(9);
  line[55] = 45.0f;
  Pass(ClubGame(6, 4));
  EXPECT_FALSE(Raised(62));
  EXPECT_EQ(State().highest_points, 45);
}

TEST_F(CareerTopics, MarginPicksOneOfTheSixResultTopics) {
  struct CASE {
    int32_t margin, topic;
  };
  int32_t day = 2;
  for (const CASE& c : {CASE{6, 142}, CASE{-6, 143}, CASE{7, 144}, CASE{-10, 145}, CASE{11, 146}, CASE{-11, 147}}) {
    ClearRaised();
    Pass(ClubGame(day += 2, c.margin));
    for (int32_t t = 142; t <= 147; ++t) EXPECT_EQ(Raised(t), t == c.topic) << c.margin << " " << t;
  }
}

TEST_F(CareerTopics, TopicSeventyTwoNeedsTheNextGameWithinADay) {
  GameMode_SetGamesPlayed(10);
  const SCHEDULE_GAME* game = ClubGame(2, 3);
  ClubGame(4, 3);
  Pass(game);
  EXPECT_FALSE(Raised(72));
  Game(3, T(1), T(0), 80, 70);
  Pass(game);
  EXPECT_TRUE(Raised(72));
}

TEST_F(CareerTopics, TwentyPointCounterIsARunOfTwentyPointGames) {
  // Stat 78 in every game: its streak must not drive the 20-point run.
  line[78] = 1.0f;
  line[55] = 20.0f;
  for (int32_t g = 1; g <= 9; ++g) Pass(ClubGame(2 * g, 3));
  EXPECT_EQ(State().twenty_point_run, 9);
  EXPECT_FALSE(Raised(85));
  line[55] = 19.0f;
  Pass(ClubGame(20, 3));
  EXPECT_EQ(State().twenty_point_run, 0);
  EXPECT_EQ(State().ten_point_streak, 10);
  line[55] = 25.0f;
  for (int32_t g = 1; g <= 10; ++g) {
    ClearRaised();
    Pass(ClubGame(20 + 2 * g, 3));
    EXPECT_EQ(Raised(85), g == 10) << g;
  }
  EXPECT_EQ(State().stat78_streak, 20);
}

TEST_F(CareerTopics, ExpiryPassRunsAfterFlaggedGamesOnly) {
  // Topic 5 expires at the next pass; topic 11 a week after its raise.
  GameMode_SetLeagueDate(Day(1));
  GameMode_RaiseCareerTopic(Day(1), 5);
  GameMode_RaiseCareerTopic(Day(1), 11);
  GameMode_SetLeagueDate(Day(6));
  GameMode_RaiseCareerTopic(Day(6), 12);
  Pass(ClubGame(9, 3));
  EXPECT_TRUE(Raised(5));
  EXPECT_TRUE(Raised(11));
  SCHEDULE_GAME* flagged = ClubGame(10, 3);
  RosterData_SetGameMarkB(flagged, 1);
  Pass(flagged);
  EXPECT_FALSE(Raised(5));
  EXPECT_FALSE(Raised(11));  // 9 days
  EXPECT_TRUE(Raised(12));   // 4 days
  EXPECT_EQ(State().game_flag, 1);
  // Topics raised in the flagged pass with a clear flag are gone too.
  EXPECT_FALSE(Raised(69));
}

TEST_F(CareerTopics, OpponentTrackingSumsAndShift) {
  PLAYERDATA* a = T(1)->players[0].get();
  PLAYERDATA* b = T(1)->players[1].get();
  CAREER_OPPONENT_RECORD* ra = GameMode_FindOrAddOpponentRecord(a);
  ASSERT_NE(ra, nullptr);
  EXPECT_EQ(GameMode_FindOrAddOpponentRecord(a), ra);
  CAREER_OPPONENT_RECORD* rb = GameMode_FindOrAddOpponentRecord(b);
  ASSERT_NE(rb, nullptr);
  EXPECT_NE(rb, ra);
  for (int32_t i = 2; i < CAREER_OPPONENT_RECORDS; ++i)
    EXPECT_NE(GameMode_FindOrAddOpponentRecord(T(1)->players[i].get()), nullptr);
  EXPECT_EQ(GameMode_FindOrAddOpponentRecord(T(1)->players[6].get()), nullptr);
  ra->counters[0] = 12;
  rb->counters[0] = 8;
  State().history[1][0] = 4;
  State().history[1][4] = 9;
  Pass(ClubGame(2, 3));
  EXPECT_TRUE(Raised(55));
  GameMode_ShiftCareerGameLines();
  for (const CAREER_OPPONENT_RECORD& r : State().opponent) {
    EXPECT_EQ(r.player_id, -1);
    EXPECT_EQ(r.counters[0], 0);
  }
  EXPECT_EQ(State().history[1][0], 0);
  EXPECT_EQ(State().history[1][1], 4);
  EXPECT_EQ(State().history[1][4], 0);
}

TEST_F(CareerTopics, MatchupSlotIsTheCareerPlayersCourtSlotInAMatch) {
  static int32_t actors[3] = {2, 2, 3};  // each actor's court slot
  GAMEMODE_TOPIC_SERVICES s = FakeServices();
  s.get_career_actor = [] { return static_cast<void*>(&actors[0]); };
  s.get_actor_court_slot = [](const void* actor) { return *static_cast<const int32_t*>(actor); };
  GameMode_SetTopicServices(&s);
  EXPECT_EQ(GameMode_IsCareerMatchupSlot(&actors[1]), 0);  // no match
  GAMEMODE_MATCH_LINK link = {};
  link.get_active_match = [] { return 1; };
  GameMode_SetMatchLink(&link);
  EXPECT_EQ(GameMode_IsCareerMatchupSlot(&actors[1]), 1);
  EXPECT_EQ(GameMode_IsCareerMatchupSlot(&actors[0]), 0);  // his own actor
  EXPECT_EQ(GameMode_IsCareerMatchupSlot(&actors[2]), 0);
  GameMode_SetMatchLink(nullptr);
}

TEST_F(CareerTopics, TradesMoveTheCareerPlayerAndRaiseArrivalTopics) {
  State().first_time[CAREER_FIRST_8] = 1;
  GameMode_RaiseCareerTopic(Day(0), 11);
  State().starter_id = 5;
  GameMode_SetSeasonPhase(14);
  GameMode_OnCareerPlayerTraded(CP(), T(2), T(0));
  EXPECT_FALSE(Raised(11));
  EXPECT_EQ(State().first_time[CAREER_FIRST_8], 0);
  EXPECT_EQ(State().club_id, T(2)->team_id);
  EXPECT_EQ(State().starter_id, -1);
  EXPECT_EQ(State().scene_value, 50);
  EXPECT_EQ(State().arrival.team_id, T(2)->team_id);
  EXPECT_EQ(State().arrival.kind, 1);
  EXPECT_EQ(State().arrival.date, Day(0));

  // A strong player of another position joining the career club.
  PLAYERDATA* joining = T(3)->players[0].get();
  RosterRecord_StoreField(joining, PLAYERDATA_POSITION,
                          (RosterRecord_ReadField(CP(), PLAYERDATA_POSITION) + 1) % 5);
  GameMode_OnCareerPlayerTraded(joining, T(4), T(3));
  EXPECT_FALSE(Raised(38));  // not the career club
  GameMode_OnCareerPlayerTraded(joining, GameMode_GetCareerPlayerTeam(), T(3));
  EXPECT_EQ(Raised(38), RosterRecord_GetOverallRating(joining) >= 70);
}

TEST_F(CareerTopics, ListedOpponentsAndGradesAfterAnUnflaggedGame) {
  // Index 62 names the first player of the opponent, index 202 the second.
  PLAYERDATA* star = T(1)->players[0].get();
  PLAYERDATA* second = T(1)->players[1].get();
  script_ids[62] = star->unique_id;
  script_ids[202] = second->unique_id;
  other_line[{star, 55}] = 24.0f;
  other_line[{star, 109}] = 0.45f;
  other_line[{second, 55}] = 8.0f;
  GAMEMODE_MATCH_LINK link = {};
  link.find_match_player_by_id = [](const PLAYERDATA* p) { return const_cast<PLAYERDATA*>(p); };
  GameMode_SetMatchLink(&link);
  grade = 11;
  State().previous_grade = 6;
  Pass(ClubGame(2, 3));
  EXPECT_TRUE(Raised(87));
  EXPECT_FALSE(Raised(88));
  EXPECT_TRUE(Raised(90));  // fewer than 15 in a game the career club won
  EXPECT_TRUE(Raised(134));
  EXPECT_TRUE(Raised(140));
  EXPECT_EQ(State().previous_grade, 11);

  // A flagged game reads none of it.
  ClearRaised();
  grade = 4;
  SCHEDULE_GAME* flagged = ClubGame(4, 3);
  RosterData_SetGameMarkB(flagged, 1);
  GameMode_SetLeagueDate(Day(4));
  GameMode_RaiseTopicsAfterGame(flagged);
  EXPECT_FALSE(Raised(56));
  EXPECT_EQ(State().previous_grade, 11);
  GameMode_SetMatchLink(nullptr);
}

// ------------------------------------------------------------ the series topics

TEST_F(CareerTopics, SecondRoundSweepAfterAFirstRoundSweep) {
  struct CASE {
    std::vector<int32_t> first_round;  // winners of the club's first-round games
    std::set<int32_t> topics;
  };
  for (const CASE& c : {CASE{{0, 0, 0, 0}, {2, 179, 197}}, CASE{{0, 7, 0, 0, 0}, {2, 179}}}) {
    GameMode_ResetBrackets();
    RosterData_ResetSchedule(schedule);
    ASSERT_EQ(FillLeagueBracket(Day(1)), 1);
    for (int32_t slot : c.first_round) Win(GameMode_GetSeries(0, 7), slot);
    for (int32_t s = 8; s < 15; ++s) {
      GAMEMODE_BRACKET_SERIES* series = GameMode_GetSeries(0, s);
      const int32_t a = GameMode_GetTeamSlot(GameMode_GetSeriesTeamA(series));
      Play(series, {a, a, a, a});
    }
    GAMEMODE_BRACKET_SERIES* second = GameMode_FindSeriesOfTeamInRound(0, 2, T(0));
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(GameMode_SeriesHasGames(second), 1);
    const SCHEDULE_GAME* last = Play(second, {0, 0, 0, 0});
    EXPECT_EQ(GameMode_CountPlayoffSweepRun(2), c.first_round.size() == 4 ? 2 : 0);
    ClearRaised();
    Pass(last);
    EXPECT_EQ(SeriesTopicsRaised(), c.topics);
  }
}

TEST_F(CareerTopics, FinalStandingsRaiseTheirTopics) {
  struct CASE {
    int32_t club;                 // slot of the career club: 3 (team A) or 9 (team B)
    std::vector<int32_t> winners;  // the slot winning each game
    std::set<int32_t> topics;
  };
  const CASE cases[] = {
      // Team B: games 3-5 at home, 6 on the road. A 3-2 lead with a home win.
      {9, {9, 3, 9, 3, 9}, {189, 208}},
      {9, {3, 9, 9, 9}, {}},  // 3-1
      // Team A: game 7 at home. Losing 3-4 after leading 3-1.
      {3, {3, 3, 9, 3, 9, 9, 9}, {194, 222, 225}},
  };
  for (const CASE& c : cases) {
    GameMode_ResetBrackets();
    RosterData_ResetSchedule(schedule);
    SetCareerClub(c.club);
    ASSERT_EQ(FillFinal(3, 9), 1);
    GAMEMODE_BRACKET_SERIES* final = GameMode_GetSeries(0, 0);
    const SCHEDULE_GAME* last = nullptr;
    for (int32_t slot : c.winners) last = Win(final, slot);
    ClearRaised();
    Pass(last);
    EXPECT_EQ(SeriesTopicsRaised(), c.topics) << c.club << " " << c.winners.size();
  }
  // The 3-4 series: the largest lead 2, the largest deficit 1.
  const GAMEMODE_BRACKET_SERIES* final = GameMode_GetSeries(0, 0);
  EXPECT_EQ(GameMode_GetSeriesMaxLead(final), 2);
  EXPECT_EQ(GameMode_GetSeriesMaxDeficit(final), 1);
  EXPECT_EQ(GameMode_GetSeriesMaxLead(nullptr), 0);
}

// ------------------------------------------------------------ the save section

TEST_F(CareerTopics, StateTravelsInTheCareerSaveAndDamageIsRefusedWhole) {
  GameMode_SetCareerSaveSection(CAREER_SECTION_TOPICS, GameMode_GetCareerTopicSection());
  GameMode_RaiseCareerTopic(Day(0), 43);
  State().win_streak = 3;
  State().opponent[2] = {120, {1, 2, 3, 4, 5}};
  std::vector<uint8_t> block(static_cast<size_t>(GameMode_GetCareerSaveSize()));
  GameMode_WriteCareerSave(block.data());
  const std::vector<uint8_t> saved(reinterpret_cast<const uint8_t*>(&State()),
                                   reinterpret_cast<const uint8_t*>(&State()) + sizeof(CAREER_TOPIC_STATE));
  GameMode_ResetCareerTopicState();
  ASSERT_EQ(GameMode_ReadCareerSave(block.data()), 1);
  EXPECT_TRUE(Raised(43));
  EXPECT_EQ(State().win_streak, 3);
  EXPECT_EQ(State().opponent[2].counters[4], 5);

  struct CASE {
    const char* what;
    int32_t offset;
    int32_t value;
  };
  const CASE cases[] = {
      {"flag bits", static_cast<int32_t>(offsetof(CAREER_TOPIC_STATE, topic) + 16 * 7), 2},
      {"scene value", static_cast<int32_t>(offsetof(CAREER_TOPIC_STATE, scene_value)), 101},
      {"opponent id", static_cast<int32_t>(offsetof(CAREER_TOPIC_STATE, opponent)), -2},
      {"first-time mark", static_cast<int32_t>(offsetof(CAREER_TOPIC_STATE, first_time)), 2},
      {"arrival kind", static_cast<int32_t>(offsetof(CAREER_TOPIC_STATE, arrival.kind)), 3},
      {"loss streak", static_cast<int32_t>(offsetof(CAREER_TOPIC_STATE, loss_streak)), -1},
  };
  for (const CASE& c : cases) {
    std::vector<uint8_t> bad = block;
    std::memcpy(bad.data() + CAREER_SECTION_OFFSETS[CAREER_SECTION_TOPICS] + c.offset, &c.value, 4);
    EXPECT_EQ(GameMode_ReadCareerSave(bad.data()), 0) << c.what;
    EXPECT_EQ(std::memcmp(&State(), saved.data(), saved.size()), 0) << c.what;
  }
  GameMode_SetCareerSaveSection(CAREER_SECTION_TOPICS, nullptr);
}

TEST_F(CareerTopics, ResetAndClearKeepWhatTheyShould) {
  GameMode_RaiseCareerTopic(Day(0), 40);
  State().topic[40].used = Day(0);
  State().win_streak = 4;
  State().ten_point_streak = 6;
  State().mid_season_used = 1;
  State().highest_points = 33;
  GameMode_ClearCareerTopics();
  EXPECT_FALSE(Raised(40));
  EXPECT_EQ(State().topic[40].used, 0u);
  EXPECT_EQ(State().win_streak, 4);
  EXPECT_EQ(State().ten_point_streak, 0);
  EXPECT_EQ(State().mid_season_used, 0);
  EXPECT_EQ(State().highest_points, 33);
  GameMode_ResetCareerTopicState();
  EXPECT_EQ(State().highest_points, 0);
  EXPECT_EQ(State().win_streak, 0);
  EXPECT_EQ(State().starter_id, -1);
  EXPECT_EQ(State().previous_starter_id, -1);
  EXPECT_EQ(State().scene_value, 50);
  for (const CAREER_OPPONENT_RECORD& r : State().opponent) EXPECT_EQ(r.player_id, -1);
}

}  // namespace career_topics_test
