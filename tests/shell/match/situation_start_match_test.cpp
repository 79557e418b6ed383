// A play type 7 game starts from the set situation of the settings in
// place of the opening tip: the score, the ball and where play restarts,
// the period, the held clocks and the side counters.
#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/stats/rules_queries.h"
#include "league/game_mode/settings/game_settings.h"
#include "presentation/arena/arena_situation.h"
#include "presentation/replay/director_events.h"
#include "tests/shell/match/default_match.h"

namespace situation_start_match_test {

using default_match::DEFAULT_MATCH;

class SITUATION_START : public match_fixture::GAME_START_TEST {
 protected:
  void TearDown() override {
    GameMode_SetPlayType(0);
    for (auto set : {GameMode_SetSituationValue0, GameMode_SetSituationValue1, GameMode_SetSituationValue2,
                     GameMode_SetSituationValue3, GameMode_SetSituationValue4, GameMode_SetSituationValue5,
                     GameMode_SetSituationValue6, GameMode_SetSituationValue7, GameMode_SetSituationValue8,
                     GameMode_SetSituationValue9})
      set(0);
    GameMode_SetSituationValue10(1);
    GameMode_SetSituationValue11(0.0f);
    GameMode_SetSituationValue12(0.0f);
    match_fixture::GAME_START_TEST::TearDown();
  }
  static void SetSituation(int32_t possession, int32_t spot, int32_t home, int32_t away, int32_t period, float clock,
                           float shot) {
    GameMode_SetPlayType(7);
    GameMode_SetSituationValue0(possession);
    GameMode_SetSituationValue1(spot);
    GameMode_SetSituationValue2(home);
    GameMode_SetSituationValue3(away);
    GameMode_SetSituationValue10(period);
    GameMode_SetSituationValue11(clock);
    GameMode_SetSituationValue12(shot);
  }
};

TEST_F(SITUATION_START, AnAwayBallAtTheSidelineLateInTheFourthStartsAsSetWithTheClocksHeld) {
  DEFAULT_MATCH match;
  SetSituation(1, 2, 80, 78, 4, 35.5f, 14.0f);
  GameMode_SetSituationValue4(3);   // home timeouts
  GameMode_SetSituationValue6(-2);  // home short timeouts: never below 0
  GameMode_SetSituationValue5(1);
  GameMode_SetSituationValue7(1);
  GameMode_SetSituationValue8(-4);  // home team fouls keep their sign
  GameMode_SetSituationValue9(5);
  TEAM_GAME_RECORD* home = Player_GetTeamGameRecord(0);
  TEAM_GAME_RECORD* away = Player_GetTeamGameRecord(1);
  DEFAULT_MATCH::Start(3);
  int32_t entered = 0;
  for (int32_t f = 0; f < 30 && !entered; ++f) {
    DEFAULT_MATCH::Step();
    entered = Rules_GetState()->period == 4;
  }
  ASSERT_TRUE(entered) << "the situation never started";
  const RULES_STATE* r = Rules_GetState();
  EXPECT_EQ(Rules_GetTeamOneScore(), 80);
  EXPECT_EQ(Rules_GetTeamTwoScore(), 78);
  EXPECT_EQ(r->offence, away);
  EXPECT_EQ(r->defence, home);
  EXPECT_EQ(r->inbound_team, away);
  EXPECT_EQ(GameType_GetCurrentStateId(), 8);
  float spot[4];
  Arena_GetSituationSpot(spot);
  EXPECT_FLOAT_EQ(spot[0], 867.0f);
  EXPECT_FLOAT_EQ(spot[1], 0.0f);
  EXPECT_FLOAT_EQ(spot[2], 0.0f);
  EXPECT_EQ(home->court_side->timeouts[0], 3);
  EXPECT_EQ(home->court_side->timeouts[1], 0);
  EXPECT_EQ(home->court_side->period_fouls, -4);
  EXPECT_EQ(away->court_side->period_fouls, 5);
  // The clocks stand while the inbound is set up.
  for (int32_t f = 0; f < 60; ++f) DEFAULT_MATCH::Step();
  EXPECT_FLOAT_EQ(r->game_clock.value, 35.5f);
  EXPECT_FLOAT_EQ(r->shot_clock.value, 14.0f);
  // The history opens with possession 0; the situation's possession event
  // is the one after it.
  EXPECT_EQ(Replay_GetPossessionIndex(), 1) << "one possession event";
}

// The home side's attack direction once a situation of the period started,
// the jump-ball spot handed on, and the history's possession index.
struct STARTED {
  int32_t home_direction, state, possessions;
  float spot[4];
};
STARTED StartSituation(int32_t possession, int32_t spot, int32_t period) {
  DEFAULT_MATCH match;
  GameMode_SetPlayType(7);
  GameMode_SetSituationValue0(possession);
  GameMode_SetSituationValue1(spot);
  GameMode_SetSituationValue10(period);
  GameMode_SetSituationValue11(100.0f);
  GameMode_SetSituationValue12(24.0f);
  DEFAULT_MATCH::Start(3);
  for (int32_t f = 0; f < 30 && Rules_GetState()->period != period; ++f) DEFAULT_MATCH::Step();
  STARTED out{};
  out.home_direction = Player_GetTeamGameRecord(0)->court_side->attack_direction;
  out.state = GameType_GetCurrentStateId();
  out.possessions = Replay_GetPossessionIndex();
  Arena_GetSituationSpot(out.spot);
  return out;
}

TEST_F(SITUATION_START, EvenPeriodsReverseTheDirectionsAJumpBallPostsNoPossessionAndBadSettingsAreClamped) {
  const STARTED third = StartSituation(0, 0, 3);
  EXPECT_EQ(third.possessions, 1);
  const STARTED fourth = StartSituation(0, 0, 4);
  EXPECT_EQ(fourth.home_direction, -third.home_direction) << "period 4 plays the other way";
  const STARTED second = StartSituation(0, 0, 2);
  EXPECT_EQ(second.home_direction, fourth.home_direction);

  // A jump ball at spot 3: the tip at (0, 0, 853.44 d), no possession event.
  const STARTED jump = StartSituation(2, 3, 3);
  EXPECT_EQ(jump.possessions, 0) << "the opening's possession only";
  EXPECT_FLOAT_EQ(jump.spot[0], 0.0f);
  EXPECT_FLOAT_EQ(std::fabs(jump.spot[2]), 853.44f);
  EXPECT_NE(jump.state, 8);
  // Possession 5 and spot 7 read as a jump ball at spot 0: (0, 0, -853.44 d).
  const STARTED bad = StartSituation(5, 7, 3);
  EXPECT_EQ(bad.possessions, 0);
  EXPECT_FLOAT_EQ(bad.spot[2], -jump.spot[2]);
}

}  // namespace situation_start_match_test
