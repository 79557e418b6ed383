#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "gameplay/multianim/tendencies/matchup_stats.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/players/order/team_game_record.h"
#include "tests/support/match_fixture.h"

namespace matchup_stats_test {
namespace {

using CREDIT = std::tuple<GAME_ACTOR*, int32_t, int32_t>;
std::vector<CREDIT> credits;
std::vector<std::tuple<float, float, std::string>> lines;
GAME_ACTOR* last_passer = nullptr;
uint32_t ball_flags = 0;
int32_t event_counter = 0, event_payload = -1;

void Credit(GAME_ACTOR* p, int32_t c, int32_t v) { credits.emplace_back(p, c, v); }
GAME_ACTOR* Passer() { return last_passer; }
uint32_t BallFlags() { return ball_flags; }
int32_t Flag(int32_t f) { return f == 2 ? 1 : 0; }
int32_t Event(int32_t* counter, int32_t* payload) {
  if (event_payload < 0) return 0;
  *counter = event_counter;
  *payload = event_payload;
  return 1;
}
void Line(float x, float y, const char* text) { lines.emplace_back(x, y, text); }

class MatchupStats : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    credits.clear();
    lines.clear();
    last_passer = nullptr;
    ball_flags = 0;
    event_payload = -1;
    MULTIANIM_SEAMS seams = {};
    seams.Ball_AddMatchupCounter = Credit;
    seams.Ball_GetLastPasser = Passer;
    seams.Ball_GetFlagWord = BallFlags;
    seams.Rules_GetMatchupFlag = Flag;
    seams.Rules_GetNewestShotEvent = Event;
    seams.GameText_DrawLine = Line;
    MultiAnim_SetSeams(&seams);
    MultiAnim_ResetMatchupTables();
    home_ = Player_GetTeamGameRecord(0);
    scorer_ = home_->first_player;
    passer_ = Actor_GetNextTeammate(scorer_);
    MATCHUP_TABLE* t = MultiAnim_GetMatchupTable(0);
    t->players[0] = Actor_GetPlayerRow(scorer_);
    t->players[1] = Actor_GetPlayerRow(passer_);
    t->count = 2;
  }
  void TearDown() override {
    MultiAnim_SetMatchupHooksOff(0);
    MultiAnim_SetMatchupOverlay(0);
    MultiAnim_ResetMatchupTables();
    MultiAnim_SetSeams(nullptr);
    MATCH_TEST::TearDown();
  }
  TEAM_GAME_RECORD* home_ = nullptr;
  GAME_ACTOR* scorer_ = nullptr;
  GAME_ACTOR* passer_ = nullptr;
};

TEST_F(MatchupStats, TheSwitchStopsEveryHook) {
  MultiAnim_SetMatchupHooksOff(1);
  last_passer = passer_;
  ball_flags = 0x600;
  MultiAnim_SetMatchupShooter(scorer_);
  MultiAnim_OnShotCredited(scorer_, 0x400);
  MultiAnim_OnShotEnded(scorer_);
  MultiAnim_OnThreePointerMade(scorer_);
  MultiAnim_OnTwoPointerMade(scorer_);
  MultiAnim_OnShotMissed();
  EXPECT_TRUE(credits.empty());
  EXPECT_EQ(MultiAnim_GetMatchupTable(0)->assisters[0][0], nullptr);
}

TEST_F(MatchupStats, APasserIsCountedOncePerScorer) {
  last_passer = passer_;
  MultiAnim_OnShotCredited(scorer_, 0x400);
  MultiAnim_OnShotCredited(scorer_, 0);
  const std::vector<CREDIT> expected = {{scorer_, 5, 1}, {scorer_, 35, 3}, {passer_, 6, 1},
                                        {scorer_, 5, 1}, {scorer_, 35, 2}};
  EXPECT_EQ(credits, expected);
  EXPECT_EQ(MultiAnim_GetMatchupTable(0)->assisters[0][0], Actor_GetPlayerRow(passer_));
  EXPECT_EQ(MultiAnim_GetMatchupTable(0)->assisters[0][1], nullptr);
  // An opponent's pass is no assist.
  credits.clear();
  last_passer = Player_GetTeamGameRecord(1)->first_player;
  MultiAnim_OnShotCredited(passer_, 0);
  EXPECT_EQ(credits.size(), 2u);
}

TEST_F(MatchupStats, MadeAndMissedShotsCreditTheirCounters) {
  MultiAnim_SetMatchupShooter(scorer_);
  MultiAnim_SetMatchupAssister(passer_);
  MultiAnim_OnTwoPointerMade(scorer_);  // no event: the plain two
  std::vector<CREDIT> expected = {{scorer_, 1, 1}, {scorer_, 10, 1}, {scorer_, 9, 1},
                                  {scorer_, 35, 2}, {scorer_, 30, 1}, {passer_, 18, 1}};
  EXPECT_EQ(credits, expected);
  EXPECT_EQ(MultiAnim_GetMatchupShooter(), nullptr);
  EXPECT_EQ(MultiAnim_GetMatchupAssister(), nullptr);

  credits.clear();
  event_counter = 21;
  event_payload = 5;
  MultiAnim_OnThreePointerMade(scorer_);
  expected = {{scorer_, 2, 1}, {scorer_, 9, 1}, {scorer_, 10, 1}, {scorer_, 16, 1},
              {scorer_, 17, 1}, {scorer_, 35, 3}, {scorer_, 21, 1}};
  EXPECT_EQ(credits, expected);

  // A miss counts only with the ball's flag 0x200.
  credits.clear();
  event_payload = -1;
  MultiAnim_SetMatchupShooter(scorer_);
  MultiAnim_SetMatchupRebounder(passer_, 3);
  MultiAnim_OnShotMissed();
  EXPECT_TRUE(credits.empty());
  ball_flags = 0x600;
  MultiAnim_OnShotMissed();
  expected = {{scorer_, 16, 1}, {scorer_, 9, 1}, {passer_, 32, 1}};
  EXPECT_EQ(credits, expected);
  EXPECT_EQ(MultiAnim_GetMatchupRebounder(nullptr), nullptr);
}

TEST_F(MatchupStats, ValueKindsAndMissingPlayers) {
  MATCHUP_TABLE* t = MultiAnim_GetMatchupTable(0);
  for (int32_t c = 0; c < 14; ++c) {
    t->own[1][c] = static_cast<uint16_t>(c + 1);
    t->mirrored[1][c] = static_cast<uint16_t>(2 * (c + 1));
  }
  const struct {
    int32_t kind, own, opponent;
  } cases[] = {
      // 1+4+9+4+5+6+8+9-10+11-12+13-14 = 34
      {0, 34, 68},
      {1, 14, 28},
      {2, 4, 8},
      {3, 5, 10},
  };
  for (const auto& c : cases) {
    int32_t own = -1, opponent = -1;
    ASSERT_EQ(MultiAnim_GetMatchupValues(0, Actor_GetPlayerRow(passer_), &own, &opponent, c.kind), 1);
    EXPECT_EQ(own, c.own) << c.kind;
    EXPECT_EQ(opponent, c.opponent) << c.kind;
  }
  int32_t own = -7, opponent = -7;
  EXPECT_EQ(MultiAnim_GetMatchupValues(0, Actor_GetPlayerRow(Actor_GetNextTeammate(passer_)), &own, &opponent, 0), 0);
  EXPECT_EQ(MultiAnim_GetMatchupValues(2, Actor_GetPlayerRow(passer_), &own, &opponent, 0), 0);
  EXPECT_EQ(own, -7);
  EXPECT_EQ(opponent, -7);
}

TEST_F(MatchupStats, OverlayLinesOfBothTeams) {
  MultiAnim_DrawMatchupOverlay();
  EXPECT_TRUE(lines.empty());
  MultiAnim_GetMatchupTable(0)->own[0][0] = 3;
  MultiAnim_SetMatchupOverlay(1);
  MultiAnim_DrawMatchupOverlay();
  ASSERT_EQ(lines.size(), 10u);
  for (int32_t i = 0; i < 10; ++i) {
    EXPECT_FLOAT_EQ(std::get<0>(lines[i]), i < 5 ? 75.0f : 565.0f);
    EXPECT_FLOAT_EQ(std::get<1>(lines[i]), 50.0f + 22.0f * static_cast<float>(i % 5));
  }
  EXPECT_EQ(std::get<2>(lines[0]), "3 0");
}

}  // namespace
}  // namespace matchup_stats_test
