#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "engine/math/random.h"
#include "league/game_mode/career/career_accomplishments.h"
#include "league/game_mode/career/career_data.h"
#include "league/game_mode/career/career_draft_projection.h"
#include "league/game_mode/career/career_evaluations.h"
#include "league/game_mode/career/career_goals.h"
#include "league/game_mode/career/career_postgame.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/season/match_situation.h"
#include "league/game_mode/settings/game_speed.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/league_state.h"
#include "league/game_mode/state/match_link.h"
#include "league/game_mode/season/sim_records.h"
#include "league/records/player_data.h"
#include "league/records/record_fields.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/history/team_stats.h"
#include "league/schedule/schedule.h"
#include "tests/league/roster_fixture.h"
#include "tools/career/draft_projection_writer.h"

namespace career_postgame_test {

constexpr SCHEDULE_CAPACITIES kSmall = {64, 8, 8, 4, 1};

// The running match the fake link and statistics answer for.
struct MATCH {
  bool active = true;
  PLAYERDATA copy;  // the career player's in-match record
  std::map<int32_t, float> stats;         // game scope, by stat
  std::map<int32_t, int32_t> channels;    // performance channel -> value
  float performance = 75.0f;
  int32_t team_one = 100, team_two = 90;
  int32_t rules_first = 0;
  const PLAYERDATA* best = nullptr;
};
MATCH match;

GAMEMODE_MATCH_LINK FakeLink() {
  GAMEMODE_MATCH_LINK link = {};
  link.get_active_match = [] { return match.active ? 1 : 0; };
  link.find_match_player_by_id = [](const PLAYERDATA* p) -> PLAYERDATA* {
    return match.active && p && p->unique_id == match.copy.unique_id ? &match.copy : nullptr;
  };
  link.get_player_item = [](int32_t, int32_t column, int32_t* value, int32_t* count, int32_t*) {
    auto it = match.channels.find(column);
    if (it == match.channels.end()) return 0;
    *value = it->second;
    *count = 1;
    return 1;
  };
  link.get_player_performance_score = [](int32_t) { return match.performance; };
  link.grade_from_score = [](float score) { return score >= 97.0f ? 13 : score >= 60.0f ? 7 : 1; };
  link.get_team_one_score = [] { return match.team_one; };
  link.get_team_two_score = [] { return match.team_two; };
  return link;
}

GAMEMODE_CAREER_POSTGAME_SERVICES FakeServices() {
  GAMEMODE_CAREER_POSTGAME_SERVICES s = {};
  s.get_player_value = [](const PLAYERDATA* p, int32_t stat, int32_t scope, int32_t) {
    if (p != &match.copy || !((scope >= 0 && scope <= 4) || scope == 11)) return 0.0f;
    auto it = match.stats.find(stat);
    return it == match.stats.end() ? 0.0f : it->second;
  };
  s.get_rules_evaluation = [](int32_t k) { return k == 0 ? match.rules_first : 0; };
  s.get_player_of_the_game = [] { return match.best; };
  return s;
}

class CareerPostGame : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    StartCareerLeague();
    GameMode_SetSeasonPhase(13);
    GameMode_ClearCareerData();
    // A new career's team history names no team.
    for (int32_t n = 1; n <= CAREER_HISTORY_GAMES; ++n) GameMode_SetGameTeam(n, -1);
    GameMode_SetCareerPoints(0, 0);
    GameMode_SetCareerPointsTotal(0, 0);
    GameMode_SetGamesPlayed(0);
    team = RosterData_GetTeam(0);
    player = team->players[0].get();
    RosterRecord_StoreField(player, PLAYERDATA_ROLE, 0);
    GameMode_SetCareerPlayerIndex(RosterData_GetPlayerIndex(player));
    match = MATCH{};
    match.copy = *player;
    match.copy.word52 |= 1u << 14;
    const GAMEMODE_MATCH_LINK link = FakeLink();
    GameMode_SetMatchLink(&link);
    const GAMEMODE_CAREER_POSTGAME_SERVICES s = FakeServices();
    GameMode_SetCareerPostGameServices(&s);
    const std::vector<uint8_t> table = DraftProjectionWriter_Build();
    ASSERT_EQ(GameMode_InstallDraftProjection(table.data(), static_cast<uint32_t>(table.size())), 1);
    schedule = roster_fixture::InstallFreshSchedule(kSmall);
    ASSERT_NE(schedule, nullptr);
  }
  void TearDown() override {
    GameMode_SetMatchLink(nullptr);
    GameMode_SetCareerPostGameServices(nullptr);
    GameMode_ResetDraftProjection();
    GameMode_SetCareerPlayerIndex(-1);
    GameMode_ClearCareerData();
    GameMode_ClearLeagueState();
    GameMode_ClearLeagueHeader();
    RosterData_ClearSchedule(nullptr);
    RosterData_FreeSchedule(schedule);
    RosterData_ClearWriteLocks();
  }
  SCHEDULE_GAME* Game(const TEAMDATA* home, const TEAMDATA* away) {
    SCHEDULE_GAME* g = RosterData_InsertGame(schedule, RosterData_MakeDate(2011, 10, 2 + day++, 19, 30));
    RosterData_SetGameTeam0(g, home);
    RosterData_SetGameTeam1(g, away);
    RosterData_SetGameKind(g, 2);
    return RosterData_FindScheduledGame(RosterData_GetGameDate(g));
  }
  SCHEDULE_GAME* OwnGame() { return Game(team, RosterData_GetTeam(1)); }
  static void Played(float minutes) {
    match.stats[CAREER_STAT_MINUTES] = minutes;
    match.stats[CAREER_PLAYED_STAT] = minutes > 0.0f ? 1.0f : 0.0f;
  }
  TEAMDATA* team = nullptr;
  PLAYERDATA* player = nullptr;
  SCHEDULE* schedule = nullptr;
  int32_t day = 0;
};

// ------------------------------------------------------------ the update

TEST_F(CareerPostGame, APreDraftGameProjectsTheDraftPositionAndEarnsItsReward) {
  struct CASE {
    const char* name;
    float rebounds, points, steals, blocks, turnovers, performance;
    int32_t position, points_earned;
  };
  // Archetype 0: (18, 0..10, 40) (55, 0..25, 30) (15, 0..3, 10) (108, 0..5, 10) (19, 4..0, 10).
  const CASE cases[] = {
      {"sum 100, performance 30", 12, 30, 3, 5, 0, 100, 5, 3000},
      {"sum 0, performance 0", 0, 0, 0, 0, 4, 0, 25, 500},
      {"half of every criterion", 5, 12.5f, 1.5f, 2.5f, 2, 50, 15, 2000},
  };
  GameMode_SetCareerStage(1);
  for (const CASE& c : cases) {
    GameMode_SetCareerPoints(0, 0);
    GameMode_SetDraftProjected(0);
    match.stats = {{18, c.rebounds}, {55, c.points}, {15, c.steals}, {108, c.blocks}, {19, c.turnovers}};
    match.performance = c.performance;
    Played(0.0f);  // no minutes: the reward alone
    GameMode_UpdateCareerAfterGame(OwnGame());
    EXPECT_EQ(GameMode_GetDraftPosition(), c.position) << c.name;
    EXPECT_EQ(GameMode_GetCareerPoints(0), c.points_earned) << c.name;
    EXPECT_EQ(GameMode_GetDraftProjected(), 1) << c.name;
  }
  EXPECT_EQ(GameMode_GetLeagueFlag(GameMode_GetSeasonFlagWord(), 10), 1);
  EXPECT_EQ(GameMode_GetRecordedGames(), 0);
}

// The match frame's goal step judges both goals of the game so far, and
// only during a career match.
TEST_F(CareerPostGame, TheMatchFrameJudgesTheGameGoals) {
  GAMEMODE_SITUATION_SERVICES situation = {};
  situation.get_career_stat = [](int32_t stat, int32_t scope, const PLAYERDATA*) {
    return stat == CAREER_PLAYED_STAT && scope == 0 ? 1.0f : 0.0f;
  };
  situation.get_tracked_player_stat = [](int32_t, const PLAYERDATA*, int32_t kind, float* value, float* count) {
    if (kind != 1) return 0;
    *value = 6.0f;
    *count = 1.0f;
    return 1;
  };
  GameMode_SetSituationServices(&situation);
  struct CASE {
    const char* what;
    int32_t mode;
    bool active;
    int32_t reach, limit;  // the statuses afterwards
  };
  for (const CASE& c : {CASE{"career match", 3, true, COACH_GOAL_MET, COACH_GOAL_FAILED},
                        CASE{"no match", 3, false, COACH_GOAL_OPEN, COACH_GOAL_OPEN},
                        CASE{"franchise match", 1, true, COACH_GOAL_OPEN, COACH_GOAL_OPEN}}) {
    GameMode_GetLeagueHeader()->flags = (GameMode_GetLeagueHeader()->flags & ~(7u << 14)) | (uint32_t(c.mode) << 14);
    match.active = c.active;
    *GameMode_GetGoalRecordA() = {1, 5.0f, 0.0f, COACH_GOAL_OPEN, 1};  // reach 5
    *GameMode_GetGoalRecordB() = {1, 5.0f, 0.0f, COACH_GOAL_OPEN, 0};  // at most 5
    GameMode_EvaluateGameGoals(nullptr);
    EXPECT_EQ(GameMode_GetGoalRecordA()->Status, c.reach) << c.what;
    EXPECT_EQ(GameMode_GetGoalRecordB()->Status, c.limit) << c.what;
  }
  GameMode_SetSituationServices(nullptr);
}

TEST_F(CareerPostGame, AGameWithoutMinutesRecordsNoHistory) {
  Played(0.0f);
  GameMode_UpdateCareerAfterGame(OwnGame());
  EXPECT_EQ(GameMode_GetGamesPlayed(), 0);
  EXPECT_EQ(GameMode_GetRecordedGames(), 0);
  EXPECT_EQ(GameMode_GetGradedGames(), 0);
  EXPECT_EQ(GameMode_GetGamePoints(1), 0);
  EXPECT_EQ(GameMode_GetLeagueGamesPlayed(), 0);
  // The steps after the minutes still ran.
  EXPECT_EQ(GameMode_GetOwnTeamGames(), 1);
  EXPECT_EQ(GameMode_GetCareerFlag(CAREER_FLAG_PUBLISHED_RATING + 3), GameMode_GetTeamEvaluation());
}

TEST_F(CareerPostGame, SittingOutWithoutMinutesStopsAfterTheMinutes) {
  GameMode_SetCareerStage(1);
  GameMode_SetCareerPlayerSittingOut(1);
  match.stats = {{18, 12}, {55, 30}, {15, 3}, {108, 5}};
  match.performance = 100.0f;
  Played(0.0f);
  GameMode_UpdateCareerAfterGame(OwnGame());
  EXPECT_EQ(GameMode_GetDraftPosition(), 5);  // projected before the minutes are known
  EXPECT_EQ(GameMode_GetCareerPoints(0), 0);  // but its reward is not added
  EXPECT_EQ(GameMode_GetOwnTeamGames(), 0);
}

TEST_F(CareerPostGame, APlayedGameRecordsItsHistoriesAndPoints) {
  Played(31.6f);
  match.stats[55] = 21.5f;   // points: rounded into the box score
  match.stats[19] = 2.7f;    // turnovers: truncated
  match.stats[CAREER_STAT_A] = 3.0f;
  match.stats[CAREER_STAT_B] = 2.0f;
  match.channels = {{CAREER_PERFORMANCE_CHANNEL, 4}, {3, 9}};
  match.performance = 88.0f;
  match.best = &match.copy;
  // Goals out of reach: both fail and pay nothing.
  *GameMode_GetGoalRecordA() = {0, 1000.0f, 0.0f, COACH_GOAL_OPEN, 1};
  *GameMode_GetGoalRecordB() = {0, 1000.0f, 0.0f, COACH_GOAL_OPEN, 1};
  GameMode_UpdateCareerAfterGame(OwnGame());
  EXPECT_EQ(GameMode_GetGoalsMet(), 0);

  EXPECT_EQ(GameMode_GetGamesPlayed(), 1);
  EXPECT_EQ(GameMode_GetOwnTeamGamesPlayed(), 1);
  EXPECT_EQ(GameMode_GetLeagueGamesPlayed(), 1);
  EXPECT_EQ(GameMode_GetRecordedGames(), 1);
  EXPECT_FLOAT_EQ(GameMode_GetGradeEntry(1)->Grade, 88.0f);
  const CAREER_DATA* d = GameMode_GetCareerData();
  EXPECT_EQ(d->ChannelHistory[0][3].Value, 9);
  EXPECT_EQ(d->ChannelHistory[0][3].Present, 1);
  EXPECT_EQ(d->ChannelHistory[0][4].Present, 0);
  EXPECT_EQ(GameMode_GetBoxScore(1)->Values[0], 31);
  EXPECT_EQ(GameMode_GetBoxScore(1)->Values[1], 22);
  EXPECT_EQ(GameMode_GetBoxScore(1)->Values[6], 2);
  EXPECT_EQ(GameMode_GetSeasonGames(), 1);
  EXPECT_EQ(GameMode_GetSeasonSum(1), 21);
  EXPECT_EQ(GameMode_GetSeasonStatA(), 3);
  EXPECT_EQ(GameMode_GetCareerStatB(), 2);
  EXPECT_EQ(GameMode_GetSeasonDoubleFigureGames(), 1);
  EXPECT_EQ(GameMode_GetGoalChances(), 2);
  EXPECT_EQ(GameMode_GetGameTeam(1), RosterData_GetTeamIndex(team));

  float bonus = 0.0f;
  GameMode_TestGoalGradeBonus(&bonus, 88.0f);
  const int32_t expected = GameMode_GetGradePoints(88.0f) + static_cast<int32_t>(bonus) + CAREER_WIN_POINTS +
                           10 * 4 + CAREER_PLAYER_OF_GAME_POINTS;
  EXPECT_EQ(GameMode_GetGamePoints(1), expected);
  EXPECT_EQ(GameMode_GetCareerPoints(0), std::max(expected, 0));
}

TEST_F(CareerPostGame, HistoriesKeepTwentyGamesAndTheOldestFallsOut) {
  Played(30.0f);
  for (int32_t g = 1; g <= 21; ++g) {
    match.performance = static_cast<float>(50 + g);
    GameMode_UpdateCareerAfterGame(OwnGame());
  }
  EXPECT_EQ(GameMode_GetRecordedGames(), CAREER_HISTORY_GAMES);
  EXPECT_EQ(GameMode_GetGoalHistoryCount(), CAREER_HISTORY_GAMES);
  EXPECT_EQ(GameMode_GetGradedGames(), 21);
  EXPECT_FLOAT_EQ(GameMode_GetGradeEntry(1)->Grade, 71.0f);   // the 21st game
  EXPECT_FLOAT_EQ(GameMode_GetGradeEntry(20)->Grade, 52.0f);  // the 2nd; the 1st fell out
  EXPECT_EQ(GameMode_GetGoalChances(), 42);
}

TEST_F(CareerPostGame, TeamGamesIgnorePreDraftEntries) {
  Played(30.0f);
  match.performance = 80.0f;
  GameMode_SetCareerStage(1);
  GameMode_UpdateCareerAfterGame(OwnGame());
  GameMode_UpdateCareerAfterGame(OwnGame());
  GameMode_SetCareerStage(4);
  match.performance = 90.0f;
  GameMode_UpdateCareerAfterGame(OwnGame());
  EXPECT_EQ(GameMode_GetRecordedGames(), 3);
  EXPECT_EQ(GameMode_GetGameTeam(2), -1);
  EXPECT_EQ(GameMode_CountGamesWithTeam(), 1);
  EXPECT_FLOAT_EQ(GameMode_GetAverageGradeWithTeam(), 90.0f);
}

TEST_F(CareerPostGame, AGameNeitherTeamListsChangesNothing) {
  Played(30.0f);
  const std::vector<uint8_t> data(reinterpret_cast<const uint8_t*>(GameMode_GetCareerData()),
                                  reinterpret_cast<const uint8_t*>(GameMode_GetCareerData()) + CAREER_DATA_SIZE);
  const CAREER_STATE state = *GameMode_GetCareerState();
  GameMode_UpdateCareerAfterGame(Game(RosterData_GetTeam(1), RosterData_GetTeam(2)));
  EXPECT_EQ(std::memcmp(data.data(), GameMode_GetCareerData(), CAREER_DATA_SIZE), 0);
  EXPECT_EQ(std::memcmp(&state, GameMode_GetCareerState(), sizeof state), 0);
}

TEST_F(CareerPostGame, ASimulatedGameOfHisTeamRunsTheUpdate) {
  match.active = false;  // no match: no minutes, no history
  GameMode_FinishSimulatedGame(OwnGame(), 101, 99, 0);
  EXPECT_EQ(GameMode_GetOwnTeamGames(), 1);
  EXPECT_EQ(GameMode_GetRecordedGames(), 0);
}

TEST_F(CareerPostGame, AfterAGameNewAccomplishmentsAreAnnouncedOnce) {
  static std::vector<uint32_t> shown;
  shown.clear();
  GAMEMODE_CAREER_POSTGAME_SERVICES s = FakeServices();
  s.show_message_box = [](void*, uint32_t text) { shown.push_back(text); };
  GameMode_SetCareerPostGameServices(&s);
  std::memset(GameMode_GetAccomplishmentState(), 0, sizeof(ACCOMPLISHMENT_STATE));
  GameMode_GetAccomplishmentState()->row[3].status = ACCOMPLISHMENT_COMPLETED;
  const SCHEDULE_GAME* game = OwnGame();
  GameMode_AfterCareerTeamGame(nullptr, game, 1);  // quiet: nothing shown, nothing marked
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(GameMode_CountUnannouncedAccomplishments(), 1);
  GameMode_AfterCareerTeamGame(nullptr, game, 0);
  GameMode_GetAccomplishmentState()->row[4].status = ACCOMPLISHMENT_MET;
  GameMode_GetAccomplishmentState()->row[5].status = ACCOMPLISHMENT_COMPLETED;
  GameMode_AfterCareerTeamGame(nullptr, game, 0);
  GameMode_AfterCareerTeamGame(nullptr, game, 0);
  EXPECT_EQ(shown, (std::vector<uint32_t>{CAREER_TEXT_ONE_ACCOMPLISHMENT, CAREER_TEXT_ACCOMPLISHMENTS}));
  EXPECT_EQ(GameMode_CountUnannouncedAccomplishments(), 0);
  std::memset(GameMode_GetAccomplishmentState(), 0, sizeof(ACCOMPLISHMENT_STATE));
}

// ------------------------------------------------------------ stats

TEST_F(CareerPostGame, CounterStatsAnswerTheirScopes) {
  GameMode_SetSeasonStatA(5);
  GameMode_SetCareerStatA(40);
  GameMode_SetSeasonStatB(3);
  GameMode_SetCareerStatB(30);
  GameMode_SetSeasonDoubleFigureGames(6);
  GameMode_SetLeagueGamesPlayed(9);
  match.stats = {{CAREER_STAT_A, 2}, {CAREER_STAT_B, 1}, {55, 12}, {CAREER_PLAYED_STAT, 1}};
  struct CASE {
    float (*stat)(const void*, int32_t);
    int32_t scope;
    float value;
  };
  const CASE cases[] = {
      {GameMode_CareerStatA, 0, 2},  {GameMode_CareerStatA, 20, 5},  {GameMode_CareerStatA, 25, 40},
      {GameMode_CareerStatA, 19, 7}, {GameMode_CareerStatA, 24, 42}, {GameMode_CareerStatB, 0, 1},
      {GameMode_CareerStatB, 20, 3}, {GameMode_CareerStatB, 25, 30}, {GameMode_CareerStatB, 24, 0},
      {GameMode_CareerDoubleFigureStat, 0, 1}, {GameMode_CareerDoubleFigureStat, 20, 6},
      {GameMode_CareerDoubleFigureStat, 25, 0}, {GameMode_CareerLeagueGameStat, 0, 1},
      {GameMode_CareerLeagueGameStat, 20, 0},   {GameMode_CareerLeagueGameStat, 25, 9},
  };
  for (const CASE& c : cases) EXPECT_FLOAT_EQ(c.stat(nullptr, c.scope), c.value) << c.scope;
  GameMode_SetLeagueMode(1);
  EXPECT_FLOAT_EQ(GameMode_CareerStatA(nullptr, 20), 0.0f);
}

TEST_F(CareerPostGame, CareerStatAddsTheCurrentGameToTheCareerValue) {
  match.stats[55] = 14.0f;
  EXPECT_FLOAT_EQ(GameMode_GetCareerPlayerStat(55, 0), 14.0f);
  EXPECT_FLOAT_EQ(GameMode_GetCareerPlayerStat(55, 11), 14.0f);
  EXPECT_FLOAT_EQ(GameMode_GetCareerPlayerStat(55, CAREER_SCOPE_CAREER), 14.0f);
  match.active = false;
  EXPECT_FLOAT_EQ(GameMode_GetCareerPlayerStat(55, 0), 0.0f);
}

// ------------------------------------------------------------ evaluations

TEST_F(CareerPostGame, WinPercentValueIsFiftyUnderSevenGames) {
  struct CASE {
    int32_t wins, losses, value;
  };
  const CASE cases[] = {{0, 0, 50}, {3, 3, 50}, {6, 0, 50}, {7, 0, 100}, {5, 5, 69}, {2, 8, 26}};
  RosterData_RebuildTeamStatFreeList();
  for (const CASE& c : cases) {
    RosterData_SetTeamCurrentStat(team, 0, c.wins);
    RosterData_SetTeamCurrentStat(team, 1, c.losses);
    ASSERT_EQ(RosterData_GetTeamCurrentStat(team, 1), c.losses);
    EXPECT_EQ(GameMode_GetWinPercentValue(), c.value) << c.wins << "-" << c.losses;
  }
  GameMode_SetCareerPlayerIndex(-1);
  EXPECT_EQ(GameMode_GetWinPercentValue(), 0);
}

TEST_F(CareerPostGame, ChanceIsPointFourAtTeamEvaluationSeventyWithEqualOveralls) {
  match.rules_first = 90;  // with no games at the team a chemistry of 50
  ASSERT_EQ(GameMode_GetTeamEvaluation(), 70);
  EXPECT_FLOAT_EQ(GameMode_GetCareerChance(player, player), 0.4f);
  RANDOM_GENERATOR copy = Util_GetGameRandomGenerator();
  const int32_t expected = Util_RandomBitsToFloat(static_cast<uint32_t>(copy.Next())) < 0.4f ? 1 : 0;
  EXPECT_EQ(GameMode_CareerChanceTest(player, player), expected);
  EXPECT_EQ(Util_GetGameRandomGenerator().last, copy.last);  // one draw
  GameMode_SetCareerStage(3);  // below stage 4 the team evaluation reads 30
  EXPECT_EQ(GameMode_GetTeamEvaluation(), 30);
}

TEST_F(CareerPostGame, EvaluationsBelowStageFourReadThirtyAndOverridesAreAdded) {
  GameMode_SetCareerStage(2);
  EXPECT_EQ(GameMode_GetOverallEvaluation(), 30);
  EXPECT_EQ(GameMode_GetOutlookEvaluation(), 30);
  GameMode_SetCareerStage(4);
  match.rules_first = 90;
  *GameMode_GetEvaluationOverride(2) = {1, 45};
  EXPECT_EQ(GameMode_GetTeamEvaluation(), 100);  // clamped
  *GameMode_GetEvaluationOverride(2) = {0, 45};
  EXPECT_EQ(GameMode_PublishEvaluations(), 70);
  EXPECT_EQ(GameMode_GetCareerFlag(CAREER_FLAG_PUBLISHED_RATING + 3), 70);
}

TEST_F(CareerPostGame, GradeAndFormValuesOverNoGamesReadTheirDefaults) {
  EXPECT_FLOAT_EQ(GameMode_GetAverageGrade(), 70.0f);
  EXPECT_FLOAT_EQ(GameMode_GetGradeValue(), 49.0f);
  EXPECT_FLOAT_EQ(GameMode_GetFormValue(), 0.0f);
  EXPECT_FLOAT_EQ(GameMode_GetPreviousFormValue(), 0.0f);
  EXPECT_EQ(GameMode_GetTeamChemistry(), 50);
  GameMode_SetGradedGames(2);
  GameMode_SetGradeSum(160.0f);
  GameMode_SetGoalChances(4);
  GameMode_SetGoalsMet(1);
  EXPECT_FLOAT_EQ(GameMode_GetGradeValue(), 0.3f * 0.25f * 100.0f + 0.7f * 80.0f);
}

}  // namespace career_postgame_test
