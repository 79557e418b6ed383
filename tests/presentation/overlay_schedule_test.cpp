#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "audio/speech/commentary_requests.h"
#include "audio/system/audio_services.h"

#include "gameplay/players/order/match_teams.h"
#include "league/game_mode/season/living_season.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/player_data.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/teams/team_data.h"
#include "league/records/teams/team_strength.h"
#include "league/roster/history/trade_history.h"
#include "league/roster/league_date.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"
#include "presentation/overlay/match_presentation.h"
#include "presentation/overlay/overlay_schedule.h"
#include "presentation/overlay/posed/game_promo.h"
#include "presentation/overlay/presentation_script.h"
#include "presentation/overlay/presentation_subjects.h"
#include "presentation/overlay/subject_registers.h"
#include "tests/league/roster_fixture.h"

namespace overlay_schedule_test {

// A made-up season of the default league's first five teams: games are
// added in date order with the team of interest (A) on a chosen side and a
// chosen score; the current scheduled game is set where a test needs one.
class LeagueSchedule : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    schedule_ = roster_fixture::InstallFreshSchedule({0, 0, 40, 4, 4});
    ASSERT_NE(schedule_, nullptr);
    GameMode_ClearLeagueHeader();
    for (int32_t i = 0; i < 5; ++i) t_[i] = RosterData_GetTeam(i);
    a_ = t_[0];
  }
  void TearDown() override {
    GameMode_SetHomeTeam(nullptr);
    GameMode_SetAwayTeam(nullptr);
    RosterData_ClearSchedule(nullptr);
  }
  static LEAGUE_DATE Day(int32_t day, int32_t month = 10, int32_t year = 2011) {
    return RosterData_MakeDate(year, month, day, 19, 0);
  }
  // A final game on the day: side 0 and side 1 and their scores.
  SCHEDULE_GAME* Game(LEAGUE_DATE date, TEAMDATA* side0, TEAMDATA* side1, int32_t s0, int32_t s1, int32_t kind = 0) {
    SCHEDULE_GAME* g = RosterData_InsertGame(date);
    EXPECT_NE(g, nullptr);
    RosterData_SetGameTeam0(g, side0);
    RosterData_SetGameTeam1(g, side1);
    RosterData_SetGameKind(g, kind);
    RosterData_SetGameStatus(g, s0 || s1 ? 2 : 0);
    RosterData_SetGamePeriodScore(g, 0, 0, s0);
    RosterData_SetGamePeriodScore(g, 1, 0, s1);
    return g;
  }
  // A's game against the opponent at home (side 0) or away, won or lost.
  SCHEDULE_GAME* A(int32_t day, int32_t opponent, bool home, bool won, int32_t kind = 0) {
    const int32_t own = won ? 100 : 90, other = won ? 90 : 100;
    return home ? Game(Day(day), a_, t_[opponent], own, other, kind) : Game(Day(day), t_[opponent], a_, other, own, kind);
  }

  SCHEDULE* schedule_ = nullptr;
  TEAMDATA* t_[5] = {};
  TEAMDATA* a_ = nullptr;
};

TEST_F(LeagueSchedule, StrengthAndSide0ShareNeedTheirWholeCount) {
  SCHEDULE_GAME* g = A(1, 1, true, true);
  for (int32_t d = 2; d <= 6; ++d) A(d, 1 + d % 4, d % 2 == 0, true);
  // Five following games: the seven-game class is the middle one, the share -1.
  EXPECT_EQ(Overlay_RateNextSevenOpponents(g, a_), 2);
  EXPECT_EQ(Overlay_GetNextSevenSide0Share(g, a_), -1.0f);
  EXPECT_EQ(Overlay_GetSide0Share(g, a_, 5, 0), 3.0f / 5.0f);  // days 2, 4, 6 at home
  EXPECT_EQ(Overlay_GetLastSevenSide0Share(g, a_), -1.0f);
  EXPECT_EQ(Overlay_RateScheduleStrength(nullptr, 7, a_, 0), -1);
  EXPECT_EQ(Overlay_GetSide0Share(g, nullptr, 7, 0), -1.0f);

  // Five games against one opponent: the class follows the rating gap per game.
  SCHEDULE_GAME* last = A(7, 1, true, true);
  const float gap = (RosterRecord_GetTeamOverall(t_[1]) - RosterRecord_GetTeamOverall(a_)) * 100.0f;
  const int32_t expected = gap < -10 ? 0 : gap < -6 ? 1 : gap < 6 ? 2 : gap < 10 ? 3 : 4;
  for (int32_t d = 8; d <= 12; ++d) A(d, 1, d % 2 == 0, true);
  EXPECT_EQ(Overlay_RateScheduleStrength(last, 5, a_, 0), expected) << gap;
  // The other way round the class mirrors.
  EXPECT_EQ(Overlay_RateScheduleStrength(last, 5, t_[1], 0), 4 - expected) << gap;
}

TEST_F(LeagueSchedule, RunsCountALevelGameForSide1AndStreaksStopAtThePhase) {
  // A: away on days 1-3 (lost day 1; day 3 unplayed, 0-0), then home on days 4-6 (day 6 unplayed).
  A(1, 1, false, false);
  A(2, 2, false, true);
  SCHEDULE_GAME* away_unplayed = Game(Day(3), t_[3], a_, 0, 0);
  A(4, 1, true, true);
  A(5, 2, true, false);
  SCHEDULE_GAME* home_unplayed = Game(Day(6), a_, t_[3], 0, 0);
  struct CASE {
    SCHEDULE_GAME* game;
    int32_t back, whole, wins, losses;
  } cases[] = {{away_unplayed, 3, 3, 2, 1}, {home_unplayed, 3, 3, 1, 2}};
  for (const CASE& c : cases) {
    EXPECT_EQ(Overlay_CountSideRunBack(c.game, a_), c.back);
    EXPECT_EQ(Overlay_CountSideRun(c.game, a_), c.whole);
    EXPECT_EQ(Overlay_CountSideRunWins(c.game, a_), c.wins) << "a 0-0 game is side 1's";
    EXPECT_EQ(Overlay_CountSideRunLosses(c.game, a_), c.losses);
  }
  EXPECT_EQ(Overlay_TeamWonGame(away_unplayed, a_), 1);
  EXPECT_EQ(Overlay_TeamWonGame(home_unplayed, a_), 0);
  EXPECT_EQ(Overlay_CountSideRunWins(away_unplayed, t_[4]), 0) << "a team of neither side";
  EXPECT_EQ(Overlay_CountRecentWins(home_unplayed, a_, 5), 3);
  EXPECT_EQ(Overlay_CountRecentLosses(home_unplayed, a_, 5), 2);
}

TEST_F(LeagueSchedule, TheStreakWalkStopsWhereTheSeasonsPhaseChanges) {
  // Days 1-2 kind 1, days 3-5 regular wins, days 6-7 playoff wins, day 8 kind 1.
  A(1, 1, true, false, 1);
  A(2, 1, true, true, 1);
  A(3, 2, true, true);
  A(4, 2, true, true);
  SCHEDULE_GAME* regular = A(5, 2, true, true);
  A(6, 3, true, true, 3);
  SCHEDULE_GAME* playoff = A(7, 3, true, true, 3);
  SCHEDULE_GAME* kind1 = A(8, 3, true, true, 1);
  SCHEDULE_GAME* after = A(9, 4, true, false);
  EXPECT_EQ(Overlay_CountGamesSinceLoss(regular, a_), 2) << "days 3-4; the kind-1 game stops it";
  EXPECT_EQ(Overlay_CountGamesSinceLoss(playoff, a_), 1) << "only the earlier playoff game";
  EXPECT_EQ(Overlay_CountGamesSinceLoss(kind1, a_), 6) << "no phase stop: back to day 1's loss";
  EXPECT_EQ(Overlay_CountGamesSinceWin(after, a_), 0) << "day 8's kind-1 game stops a regular game's walk";
  EXPECT_EQ(Overlay_CountGamesSinceWin(regular, a_), 0);
  EXPECT_EQ(Overlay_CountFollowingSameKind(regular, a_), 0);
  EXPECT_EQ(Overlay_CountFollowingSameKind(A(10, 4, true, true), a_), 0);
  EXPECT_EQ(Overlay_CountFollowingSameKind(nullptr, a_), -1);
}

TEST_F(LeagueSchedule, DaysAfterAcrossMonthsAndYears) {
  struct CASE {
    LEAGUE_DATE a, b;
    int32_t after;
  } cases[] = {{Day(29, 1, 2012), Day(28, 1, 2012), 1},  // 28 -> 29 February 2012
               {Day(1, 2, 2012), Day(29, 1, 2012), 1},
               {Day(1, 2, 2012), Day(28, 1, 2012), 0},
               {Day(1, 2, 2011), Day(28, 1, 2011), 1},
               {Day(1, 0, 2012), Day(31, 11, 2011), 1},  // 31 December 2011 -> 1 January 2012
               {Day(31, 11, 2011), Day(1, 0, 2012), 0},
               {Day(2, 0, 2012), Day(31, 11, 2011), 0}};
  for (const CASE& c : cases) {
    SCHEDULE_GAME ga{}, gb{};
    ga.key = c.a;
    gb.key = c.b;
    EXPECT_EQ(Overlay_IsDayAfter(&ga, &gb), c.after) << std::hex << c.a << " " << c.b;
  }
  EXPECT_EQ(Overlay_IsDayAfter(nullptr, nullptr), 0);
}

TEST_F(LeagueSchedule, OpponentsSeriesAndTheScheduleEnd) {
  SCHEDULE_GAME* first = A(1, 1, true, true);
  A(2, 1, false, true);
  A(3, 2, true, true);
  A(4, 3, true, true);
  EXPECT_EQ(Overlay_FindNextOtherOpponent(first, a_), t_[2]);
  EXPECT_EQ(Overlay_FindNextOtherOpponent(RosterData_FindTeamGameOfDay(Day(4), a_), a_), nullptr);
  // Of the next two games (t1, t2) the one with the better-rated opponent; equal ones keep the first.
  SCHEDULE_GAME* day2 = RosterData_FindTeamGameOfDay(Day(2), a_);
  SCHEDULE_GAME* day3 = RosterData_FindTeamGameOfDay(Day(3), a_);
  const bool second_better = RosterRecord_GetTeamOverall(t_[2]) > RosterRecord_GetTeamOverall(t_[1]);
  EXPECT_EQ(Overlay_FindStrongestOpponentGame(first, a_, 2), second_better ? day3 : day2);
  EXPECT_EQ(Overlay_FindStrongestOpponentGame(first, a_, 1), day2);
  // Series: days 1-2 are one pairing on either side; playoff games of either side are one series.
  EXPECT_EQ(Overlay_CountSeriesGamesSoFar(day2), 2);
  EXPECT_EQ(Overlay_GetSeriesLength(first), 2);
  EXPECT_EQ(Overlay_IsSameSeries(first, day2), 0) << "regular games on other sides";
  SCHEDULE_GAME* p1 = A(10, 4, true, true, 3);
  SCHEDULE_GAME* p2 = A(11, 4, false, true, 3);
  A(12, 4, true, true, 3);
  SCHEDULE_GAME* next = A(14, 1, true, true, 3);
  A(15, 2, true, true, 3);
  EXPECT_EQ(Overlay_IsSameSeries(p1, p2), 1);
  EXPECT_EQ(Overlay_FindSeriesEnd(p1), RosterData_FindTeamGameOfDay(Day(12), a_));
  EXPECT_EQ(Overlay_FindOpponentAfterSeries(p1, a_), t_[2]) << "day 14 is t1's, the first other after it t2";
  EXPECT_EQ(Overlay_GetPlayoffRound(next), 2);
  // Team 0 plays in conference 1: rounds 1 and 2 class 1 and 3; a regular game 0.
  EXPECT_EQ(Overlay_ClassifySeriesRound(p1), 1);
  EXPECT_EQ(Overlay_ClassifySeriesRound(next), 3);
  EXPECT_EQ(Overlay_ClassifySeriesRound(first), 0);
  // From game 3 of a three-game pairing without bracket wins, game 1 was undecided; another round is not asked.
  RosterData_SetCurrentGame(RosterData_FindTeamGameOfDay(Day(12), a_));
  EXPECT_EQ(Overlay_IsSeriesUndecided(p1), 1);
  EXPECT_EQ(Overlay_IsSeriesUndecided(next), 0);
  EXPECT_EQ(Overlay_DaysToLastScheduledGame(first), 14);
}

// The team subjects that read the schedule: team register 1's opponents
// from the current game on, the commentary's team's next opponent, and the
// sides of the match's promo and featured games.
TEST_F(LeagueSchedule, ScheduleTeamSubjectsFollowTheRegisterTheCommentaryAndTheMatchsLists) {
  SCHEDULE_GAME* before = A(1, 3, true, true);
  SCHEDULE_GAME* current = A(2, 1, true, true);
  A(3, 1, true, true);  // the same series as the current game
  SCHEDULE_GAME* day4 = A(4, 2, true, true);
  A(5, 4, true, true);
  RosterData_SetCurrentGame(current);
  Overlay_ClearSubjectRegisters();
  EXPECT_EQ(Overlay_GetSubjectValue(1266), nullptr) << "no team in register 1";
  Overlay_GetSubjectRegisters()->team1 = a_;
  EXPECT_EQ(Overlay_GetSubjectValue(1266), t_[2]) << "the first opponent other than t1";
  EXPECT_EQ(Overlay_GetSubjectValue(1267), t_[4]) << "the first other one after day 4, which follows the series";
  EXPECT_EQ(Overlay_GetSubjectValue(1268), t_[3]);
  TEAMDATA* strongest = t_[1];
  for (TEAMDATA* t : {t_[2], t_[4]})
    if (RosterRecord_GetTeamOverall(t) > RosterRecord_GetTeamOverall(strongest)) strongest = t;
  EXPECT_EQ(Overlay_GetSubjectValue(1305), strongest) << "the best-rated of days 3, 4 and 5";
  Overlay_ClearSubjectRegisters();

  // The commentary's remembered team and player.
  const AUDIO_SERVICES* kept_audio = &Audio_GetServices();  // kept by address
  AUDIO_SERVICES audio = *kept_audio;
  static const TEAMDATA* spoken_team;
  static const PLAYERDATA* spoken_player;
  spoken_team = t_[1];
  spoken_player = t_[1]->players[0].get();
  audio.Overlay_GetSubjectKind = [](int32_t id) { return id == 1 ? 0 : 2; };
  audio.Overlay_GetSubjectObject = [](int32_t id) -> const void* {
    return id == 1 ? static_cast<const void*>(spoken_player) : spoken_team;
  };
  Audio_SetServices(&audio);
  Audio_SetCommentarySubject(1);
  Audio_SetCommentarySubject(1260);
  EXPECT_EQ(Overlay_GetSubjectObject(1275), spoken_player);
  EXPECT_EQ(Overlay_GetSubjectValue(1285), t_[1]);
  EXPECT_EQ(Overlay_GetSubjectValue(1286), a_) << "t1's next game after the current one, day 3's";
  spoken_team = nullptr;
  spoken_player = nullptr;
  Audio_SetCommentarySubject(1);
  Audio_SetCommentarySubject(1260);
  EXPECT_EQ(Overlay_GetSubjectValue(1285), nullptr);
  Audio_SetServices(kept_audio);

  // Promo game 0 (no promo shown yet) and the three featured games: side 1, then side 0.
  Overlay_ResetGamePromo();
  OVERLAY_PRESENTATION_SERVICES& s = Overlay_GetPresentationServices();
  const OVERLAY_PRESENTATION_SERVICES kept = s;
  static const void* lists[2][3];
  lists[0][0] = before;
  lists[1][0] = day4;
  s.Overlay_FillPromoGames = [](const void** list, int32_t count) { std::copy_n(lists[0], count, list); };
  s.Overlay_FillFeaturedGames = [](const void** list, int32_t count) { std::copy_n(lists[1], count, list); };
  Overlay_SetUpMatchSubjects();
  const int32_t ids[] = {1288, 1289, 1290, 1291, 1292, 1294, 1295};
  const TEAMDATA* teams[] = {t_[3], a_, t_[2], a_, nullptr, nullptr, nullptr};
  for (size_t i = 0; i < std::size(ids); ++i) EXPECT_EQ(Overlay_GetSubjectValue(ids[i]), teams[i]) << ids[i];
  s = kept;
  Overlay_SetUpMatchSubjects();
  EXPECT_EQ(Overlay_GetSubjectValue(1289), nullptr);

  // Outside a match a player's team reference is the roster team listing
  // a player of his unique id.
  PLAYERDATA stranger{};
  stranger.unique_id = t_[2]->players[1]->unique_id;
  OVERLAY_TEAM_REF ref{};
  Overlay_MakePlayerTeamRef(&ref, &stranger);
  EXPECT_EQ(Overlay_ResolveTeamRef(&ref), t_[2]);
  stranger.unique_id = 0xFFFF;
  EXPECT_EQ(Overlay_ResolveTeamRef(&ref), nullptr);
}

// While a living-season game is installed every playoff game's series is
// seven games long, whatever the schedule holds.
TEST_F(LeagueSchedule, ALivingSeasonGameMakesEveryPlayoffSeriesSevenGames) {
  SCHEDULE_GAME* p1 = A(10, 4, true, true, 3);
  A(11, 4, false, true, 3);
  ASSERT_EQ(Overlay_GetSeriesLength(p1), 2);
  // A living season read back from its save, holding one game.
  GameMode_InitLivingSeason();
  GameMode_EnableLivingSeason();
  GameMode_EnsureLivingSchedule();
  SCHEDULE* living = GameMode_GetLivingSchedule();
  ASSERT_NE(living, nullptr);
  SCHEDULE_GAME* game = RosterData_InsertGame(living, Day(20));
  ASSERT_NE(game, nullptr);
  RosterData_SetGameTeam0(game, t_[0]);
  RosterData_SetGameTeam1(game, t_[1]);
  std::vector<uint8_t> save(GameMode_GetLivingSaveSize());
  GameMode_WriteLivingSave(save.data());
  ASSERT_EQ(GameMode_ReadLivingSave(save.data(), static_cast<uint32_t>(save.size())), 1);
  GameMode_InstallLivingSeasonGame(&GameMode_GetLivingSchedule()->list.games[0]);
  ASSERT_EQ(GameMode_IsLivingSeasonGame(), 1);
  EXPECT_EQ(Overlay_GetSeriesLength(p1), 7);
  GameMode_RestoreAfterLivingSeasonGame();
  GameMode_InitLivingSeason();
  EXPECT_EQ(RosterData_GetSchedule(), schedule_);
  EXPECT_EQ(Overlay_GetSeriesLength(p1), 2);
}

TEST_F(LeagueSchedule, NotableTradedPlayersAndTheStoredResults) {
  SCHEDULE_GAME* current = A(20, 1, true, true);
  RosterData_SetCurrentGame(current);
  // Two players of the league: one at 0.65 or more, one below it.
  PLAYERDATA *strong = nullptr, *weak = nullptr;
  for (int32_t i = 0; i < RosterData_GetPlayerCount() && (!strong || !weak); ++i) {
    PLAYERDATA* p = RosterData_GetPlayer(i);
    const float f = RosterRecord_GetOverallFraction(p);
    if (f >= 0.7f && !strong) strong = p;
    if (f < 0.65f && !weak) weak = p;
  }
  ASSERT_TRUE(strong && weak);
  TRADEHISTORYDATA* old_trade = RosterData_NewTrade();
  ASSERT_NE(old_trade, nullptr);
  old_trade->date = Day(1);
  RosterData_SetTradeItem(old_trade, 0, 0, weak, a_, 0);  // below 0.65: never chosen
  RosterData_SetTradeItem(old_trade, 1, 0, strong, a_, 0);
  TRADEHISTORYDATA* future = RosterData_NewTrade();
  future->date = Day(25);  // after today: skipped
  RosterData_SetTradeItem(future, 0, 0, strong, a_, 0);
  TRADEHISTORYDATA* other = RosterData_NewTrade();
  other->date = Day(19);
  RosterData_SetTradeItem(other, 0, 0, weak, t_[2], 0);
  RosterData_SetTradeItem(other, 1, 0, strong, nullptr, 0);
  RosterData_SetTradeItemToTeam(other, 1, t_[3]);

  int32_t slot = -1;
  const PLAYERDATA* player = nullptr;
  EXPECT_EQ(Overlay_FindNotableRecord(a_, &slot, &player), old_trade);
  EXPECT_EQ(slot, 1);
  EXPECT_EQ(player, strong);
  EXPECT_EQ(Overlay_FindNotableRecord(t_[2], &slot, &player), nullptr) << "only a player below 0.65";
  EXPECT_EQ(Overlay_FindNotableRecord(t_[3], &slot, &player), nullptr) << "the second team only with Any";
  EXPECT_EQ(Overlay_FindNotableRecordAny(t_[3], &slot, &player), other);
  EXPECT_EQ(slot, 1);

  // The match subjects' searches, as the program wires them.
  GameMode_SetHomeTeam(a_);
  GameMode_SetAwayTeam(t_[3]);
  OVERLAY_PRESENTATION_SERVICES& services = Overlay_GetPresentationServices();
  const OVERLAY_PRESENTATION_SERVICES kept = services;
  services.Overlay_FindNotableRecord = [](const TEAMDATA* team, int32_t* s, const PLAYERDATA** p) {
    return static_cast<const void*>(Overlay_FindNotableRecord(team, s, p));
  };
  services.Overlay_FindNotableRecordAny = [](const TEAMDATA* team, int32_t* s, const PLAYERDATA** p) {
    return static_cast<const void*>(Overlay_FindNotableRecordAny(team, s, p));
  };
  Overlay_SetUpMatchSubjects();
  services = kept;
  EXPECT_EQ(Overlay_GetNotableRecord(a_, &slot, &player), old_trade);
  EXPECT_EQ(Overlay_GetNotableRecord(t_[3], &slot, &player), nullptr);
  EXPECT_EQ(Overlay_GetNotableRecordAny(t_[3], &slot, &player), other);
  EXPECT_EQ(Overlay_GetNotableRecord(t_[2], &slot, &player), nullptr) << "not a team of the match";
  EXPECT_EQ(Overlay_GetNotableRecordAny(t_[2], &slot, &player), nullptr);
}

}  // namespace overlay_schedule_test
