#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "league/game_mode/career/career_moments.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/season/match_situation.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/match_link.h"
#include "league/records/teams/lineup_minutes.h"
#include "league/records/player_data.h"
#include "league/records/record_fields.h"
#include "league/records/teams/team_data.h"
#include "tests/league/small_roster_fixture.h"

namespace career_moments_test {

// The fake match: home plays roster rows 0 and 1 (row 0 the career
// player), away rows 2 and 3; stats by (row, stat id) in the game scope.
std::map<std::pair<const PLAYERDATA*, int32_t>, float> stats;
TEAMDATA home_team, away_team;
float time_left = 600.0f;
int32_t home_score = 0, away_score = 0;
int32_t offence_side = 0;
PLAYERDATA* opponent = nullptr;
int32_t banner_up = 0;
std::vector<std::pair<uint32_t, uint32_t>> shown;
std::vector<uint32_t> queued;

PLAYERDATA* Player(int32_t i) { return static_cast<PLAYERDATA*>(RosterData_GetTableRecord(ROSTER_TABLE_PLAYERS, i)); }

class CareerMoments : public small_roster_fixture::SMALL_ROSTER {
 protected:
  void SetUp() override {
    SMALL_ROSTER::SetUp();
    stats.clear();
    shown.clear();
    queued.clear();
    time_left = 600.0f;
    home_score = away_score = 0;
    offence_side = 0;
    opponent = Player(2);
    banner_up = 0;
    home_team = {};
    away_team = {};
    home_team.player_count = away_team.player_count = 2;
    GAMEMODE_MATCH_LINK link = {};
    link.get_home_game_team = [] { return &home_team; };
    link.get_away_game_team = [] { return &away_team; };
    link.get_game_player = [](int32_t side, int32_t slot) { return Player(2 * side + slot); };
    link.get_regulation_time_left = [] { return time_left; };
    link.get_team_one_score = [] { return home_score; };
    link.get_team_two_score = [] { return away_score; };
    GameMode_SetMatchLink(&link);
    GAMEMODE_SITUATION_SERVICES situation = {};
    situation.get_career_stat = [](int32_t stat, int32_t scope, const PLAYERDATA* p) {
      auto it = stats.find({p, stat});
      return scope == 0 && it != stats.end() ? it->second : 0.0f;
    };
    GameMode_SetSituationServices(&situation);
    GAMEMODE_MOMENT_SERVICES moments = {};
    moments.get_offence_side = [] { return offence_side; };
    moments.get_matchup_opponent = [](const PLAYERDATA*) { return opponent; };
    moments.is_moment_banner_up = [] { return banner_up; };
    moments.show_moment_result = [](uint32_t t, uint32_t d) { shown.emplace_back(t, d); };
    moments.queue_moment_message = [](uint32_t t) { queued.push_back(t); };
    GameMode_SetMomentServices(&moments);
    std::memset(GameMode_GetCareerMomentState(), 0, sizeof(CAREER_MOMENT_STATE));
    GameMode_SetCareerPoints(0, 0);
    GameMode_SetLeagueMode(3);
    GameMode_SetCareerStage(4);
    GameMode_SetCareerPlayerIndex(0);
  }
  void TearDown() override {
    std::memset(GameMode_GetCareerMomentState(), 0, sizeof(CAREER_MOMENT_STATE));
    GameMode_SetMomentServices(nullptr);
    GameMode_SetSituationServices(nullptr);
    GameMode_SetMatchLink(nullptr);
    GameMode_SetCareerPlayerIndex(-1);
    GameMode_SetLeagueMode(0);
    GameMode_SetCareerStage(0);
    SMALL_ROSTER::TearDown();
  }
  static CAREER_MOMENT_STATE& S() { return *GameMode_GetCareerMomentState(); }
};

TEST_F(CareerMoments, FinishingRecordsTheResultAndPaysOnlyASuccess) {
  GameMode_StartCareerMoment(4);  // reward 100
  EXPECT_EQ(GameMode_GetActiveMoment(), 4);
  EXPECT_EQ(S().tracked_player_id, 102);
  GameMode_FinishCareerMoment(0);
  EXPECT_EQ(GameMode_GetCareerPoints(0), 100);
  EXPECT_EQ(GameMode_GetActiveMoment(), 0);
  EXPECT_FLOAT_EQ(S().cooldown_seconds, 5.0f);
  // Without the banner the title goes to the message queue.
  EXPECT_EQ(queued, std::vector<uint32_t>{0x26F254FAu});
  EXPECT_TRUE(shown.empty());

  GameMode_StartCareerMoment(2);  // reward 300, failed
  S().cooldown_seconds = 0.0f;
  GameMode_FinishCareerMoment(1);
  EXPECT_EQ(GameMode_GetCareerPoints(0), 100);
  EXPECT_FLOAT_EQ(S().cooldown_seconds, 5.0f);
  EXPECT_EQ(GameMode_GetRecentMomentCount(), 2);
  EXPECT_EQ(GameMode_GetRecentMoment(1), 2);
  EXPECT_EQ(S().recent[0].result, 1);
  EXPECT_EQ(GameMode_GetRecentMoment(2), 4);
  EXPECT_EQ(GameMode_GetRecentMoment(3), 0);
  EXPECT_EQ(GameMode_GetMatchMomentCount(), 2);
  EXPECT_EQ(GameMode_GetMatchMoment(1), 2);

  // With the banner up it hears both hashes before and after the points.
  banner_up = 1;
  GameMode_StartCareerMoment(13);
  GameMode_FinishCareerMoment(0);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], std::make_pair(0xCF294382u, 0x987BCB13u));
  EXPECT_EQ(shown[1], shown[0]);
  EXPECT_EQ(queued.size(), 1u);

  // Finishing with nothing active changes nothing.
  GameMode_FinishCareerMoment(0);
  EXPECT_EQ(GameMode_GetRecentMomentCount(), 3);
}

TEST_F(CareerMoments, TheRecentListKeepsTheNewestFive) {
  for (int32_t kind : {2, 3, 5, 6, 7, 8}) {
    GameMode_StartCareerMoment(kind);
    GameMode_FinishCareerMoment(1);
  }
  EXPECT_EQ(GameMode_GetRecentMomentCount(), 5);
  const int32_t expected[] = {8, 7, 6, 5, 3};
  for (int32_t n = 1; n <= 5; ++n) EXPECT_EQ(GameMode_GetRecentMoment(n), expected[n - 1]) << n;
}

TEST_F(CareerMoments, TheStepRunsTheCooldownAndTheHeldOpponent) {
  GameMode_StartCareerMoment(1);
  EXPECT_EQ(S().values[0], 600);
  S().cooldown_seconds = 1.0f;
  offence_side = 1;  // the career player's home side defends
  time_left = 480.0f;  // held exactly 120 s: not yet
  GameMode_StepCareerMoment(0.75f);
  EXPECT_FLOAT_EQ(S().cooldown_seconds, 0.25f);
  EXPECT_EQ(GameMode_GetActiveMoment(), 1);
  time_left = 479.0f;
  offence_side = 0;  // on offence the hold is not judged
  GameMode_StepCareerMoment(0.75f);
  EXPECT_FLOAT_EQ(S().cooldown_seconds, 0.0f);
  EXPECT_EQ(GameMode_GetActiveMoment(), 1);
  offence_side = 1;
  GameMode_StepCareerMoment(0.0f);
  EXPECT_EQ(GameMode_GetActiveMoment(), 0);
  EXPECT_EQ(GameMode_GetCareerPoints(0), 250);

  // Outside the career match the cooldown stands.
  GameMode_SetCareerStage(3);
  GameMode_StepCareerMoment(1.0f);
  EXPECT_FLOAT_EQ(S().cooldown_seconds, 5.0f);
}

TEST_F(CareerMoments, StatHooksCompleteRecordKindsAndCountTheStatSheet) {
  struct CASE {
    int32_t kind;
    void (*hook)(const PLAYERDATA*);
    int32_t stat;
  };
  const CASE cases[] = {
      {15, GameMode_OnCareerRebound, 108}, {21, GameMode_OnCareerAssist, 18},
      {17, GameMode_OnCareerSteal, 15},    {23, GameMode_OnCareerBlock, 16},
  };
  for (const CASE& c : cases) {
    stats.clear();
    GameMode_StartCareerMoment(c.kind);
    c.hook(Player(0));  // no stat yet: an empty record is not beaten
    EXPECT_EQ(GameMode_GetActiveMoment(), c.kind);
    stats[{Player(1), c.stat}] = 30.0f;
    c.hook(Player(1));  // a teammate's record does not count
    EXPECT_EQ(GameMode_GetActiveMoment(), c.kind);
    stats[{Player(0), c.stat}] = 1.0f;
    GameMode_OnCareerPass(Player(0), Player(1));  // another hook leaves it
    EXPECT_EQ(GameMode_GetActiveMoment(), c.kind);
    c.hook(Player(0));
    EXPECT_EQ(GameMode_GetActiveMoment(), 0) << c.kind;
  }

  GameMode_StartCareerMoment(30);
  S().values[0] = 6;  // points, counted by the career scenes
  GameMode_OnCareerAssist(Player(0));
  GameMode_OnCareerRebound(Player(0));
  GameMode_OnCareerRebound(Player(1));
  EXPECT_EQ(S().values[2], 1);
  EXPECT_EQ(GameMode_GetActiveMoment(), 30);
  GameMode_OnCareerBlock(Player(0));
  EXPECT_EQ(GameMode_GetActiveMoment(), 0);
  EXPECT_EQ(GameMode_GetRecentMoment(1), 30);
  EXPECT_EQ(S().recent[0].result, 0);
}

TEST_F(CareerMoments, FoulAndTouchHooksFailTheirKinds) {
  GameMode_StartCareerMoment(34);
  GameMode_OnCareerFoulEvent(Player(0), 13);
  GameMode_OnCareerFoulEvent(Player(2), 2);
  EXPECT_EQ(GameMode_GetActiveMoment(), 34);
  GameMode_OnCareerFoulEvent(Player(0), 2);
  EXPECT_EQ(GameMode_GetActiveMoment(), 0);
  EXPECT_EQ(S().recent[0].result, 1);

  for (int32_t kind : {35, 36, 37}) {
    GameMode_StartCareerMoment(kind);
    GameMode_OnCareerPersonalFoul(Player(3), 1);
    EXPECT_EQ(S().last_fouled_id, 103);
    EXPECT_EQ(GameMode_GetActiveMoment(), kind);
    GameMode_OnCareerPersonalFoul(Player(0), 0);
    EXPECT_EQ(GameMode_GetActiveMoment(), 0) << kind;
    EXPECT_EQ(S().last_fouled_id, 103);
  }

  GameMode_StartCareerMoment(33);
  GameMode_OnCareerPlayerEvent(9, Player(0));
  GameMode_OnCareerPlayerEvent(10, Player(1));
  EXPECT_EQ(GameMode_GetActiveMoment(), 33);
  GameMode_OnCareerPlayerEvent(10, Player(0));
  EXPECT_EQ(GameMode_GetActiveMoment(), 0);
  EXPECT_EQ(GameMode_GetCareerPoints(0), 0);
}

TEST_F(CareerMoments, TheQuickBasketChainFollowsPassShotAndBasket) {
  GameMode_StartCareerMoment(26);
  GameMode_OnCareerPass(Player(0), Player(1));
  EXPECT_EQ(S().values[1], 1);
  EXPECT_EQ(S().values[2], 101);
  time_left = 300.4f;
  GameMode_OnCareerShot(Player(1));
  EXPECT_EQ(S().values[3], 101);
  EXPECT_EQ(S().moment_time, 300);
  time_left = 297.6f;  // 2.4 s after the shot began
  GameMode_OnCareerBasket(Player(1));
  EXPECT_EQ(S().values[4], 1);

  // Too late, the wrong shooter, or a pass by another player break it.
  const struct {
    const PLAYERDATA* passer;
    const PLAYERDATA* shooter;
    float basket_time;
  } breaks[] = {{Player(0), Player(1), 297.4f}, {Player(0), Player(3), 299.0f}, {Player(1), Player(0), 299.0f}};
  for (const auto& b : breaks) {
    S().values[4] = 0;
    time_left = 300.0f;
    GameMode_OnCareerPass(b.passer, b.passer == Player(0) ? Player(1) : Player(0));
    GameMode_OnCareerShot(b.shooter);
    time_left = b.basket_time;
    GameMode_OnCareerBasket(b.shooter);
    EXPECT_EQ(S().values[4], 0);
  }
  EXPECT_EQ(GameMode_GetActiveMoment(), 26);
}

TEST_F(CareerMoments, TheDefensiveStopEndsWithTheBallOrTheOpponentsShot) {
  GameMode_StartCareerMoment(38);
  GameMode_OnCareerPossessionChange(1);
  EXPECT_EQ(GameMode_GetActiveMoment(), 38);
  GameMode_OnCareerPossessionChange(0);
  EXPECT_EQ(GameMode_GetActiveMoment(), 0);
  EXPECT_EQ(S().recent[0].result, 0);

  GameMode_StartCareerMoment(38);
  GameMode_OnCareerShot(Player(3));
  EXPECT_EQ(GameMode_GetActiveMoment(), 38);
  GameMode_OnCareerShot(Player(2));  // the tracked opponent
  EXPECT_EQ(GameMode_GetActiveMoment(), 0);
  EXPECT_EQ(S().recent[0].result, 1);
}

TEST_F(CareerMoments, MatchupAndRestFollowTheActiveKind) {
  struct CASE {
    int32_t kind;
    float time_left;
    int32_t matchup, rest;
  };
  const CASE cases[] = {
      {0, 600, 1, 1},  {1, 600, 0, 0},  {4, 600, 0, 0},  {2, 600, 1, 0},  {11, 600, 1, 1}, {12, 600, 1, 1},
      {14, 181, 1, 1}, {14, 180, 1, 0}, {23, 100, 1, 0}, {30, 100, 1, 1}, {38, 600, 0, 0},
  };
  for (const CASE& c : cases) {
    S().active_kind = c.kind;
    time_left = c.time_left;
    EXPECT_EQ(GameMode_IsMatchupChangeAllowed(), c.matchup) << c.kind;
    EXPECT_EQ(GameMode_IsCareerPlayerRestAllowed(), c.rest) << c.kind << " at " << c.time_left;
  }
  // Outside the career match every hook and query is inert.
  S().active_kind = 1;
  GameMode_SetLeagueMode(1);
  EXPECT_EQ(GameMode_IsMatchupChangeAllowed(), 1);
  EXPECT_EQ(GameMode_IsCareerPlayerRestAllowed(), 1);
  S().active_kind = 34;
  GameMode_OnCareerFoulEvent(Player(0), 2);
  EXPECT_EQ(GameMode_GetActiveMoment(), 34);
  EXPECT_EQ(GameMode_GetMomentShownStat(31), 109);
  EXPECT_EQ(GameMode_GetMomentShownStat(30), 0);
}

TEST_F(CareerMoments, MatchPlayerQueries) {
  EXPECT_EQ(GameMode_FindMatchPlayerById(103), Player(3));
  EXPECT_EQ(GameMode_FindMatchPlayerById(104), nullptr);
  EXPECT_EQ(GameMode_GetMatchSideOfPlayer(Player(1)), 0);
  EXPECT_EQ(GameMode_GetMatchSideOfPlayer(Player(2)), 1);
  EXPECT_EQ(GameMode_GetMatchSideOfPlayer(Player(5)), 2);
  EXPECT_EQ(GameMode_GetMatchSideOfPlayer(nullptr), 2);

  stats[{Player(2), 55}] = 12.0f;
  stats[{Player(3), 55}] = 12.0f;
  EXPECT_EQ(GameMode_FindTopScorer(1), Player(2));  // the first on ties
  stats[{Player(3), 55}] = 13.0f;
  EXPECT_EQ(GameMode_FindTopScorer(1), Player(3));

  home_score = 40;
  away_score = 47;
  EXPECT_EQ(GameMode_GetCareerScoreMargin(), -7);

  // 20 expected minutes, 14 played: 6 minutes left over the time left.
  RosterRecord_StoreField(Player(0), PLAYERDATA_MINUTES, 20);
  stats[{Player(0), 72}] = 14.0f;
  const struct {
    float time_left, share;
  } shares[] = {{720.0f, 0.5f}, {360.0f, 1.0f}, {0.0f, 1.0f}};
  for (const auto& s : shares) {
    time_left = s.time_left;
    EXPECT_FLOAT_EQ(GameMode_GetExpectedPlayShare(Player(0)), s.share) << s.time_left;
  }
  stats[{Player(0), 72}] = 25.0f;  // played past his minutes
  time_left = 0.0f;
  EXPECT_FLOAT_EQ(GameMode_GetExpectedPlayShare(Player(0)), 0.0f);
}

}  // namespace career_moments_test
