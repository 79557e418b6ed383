#include <gtest/gtest.h>

#include "gameplay/ball/game_ball.h"
#include "gameplay/coach/defence_schemes.h"
#include "gameplay/actors/actor_queries.h"
#include "gameplay/courteval/team_control.h"
#include "gameplay/teamai/team_ai_save.h"
#include "league/records/player_data.h"
#include "league/records/record_fields.h"
#include "gameplay/rules/live_counters.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/match_fixture.h"

namespace defence_schemes_test {

int32_t g_level = 2;

class PRESS : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    static const COACH_SCHEME_SERVICES s = {[](const TEAM_GAME_RECORD*) { return g_level; }, nullptr, nullptr, nullptr, nullptr};
    GameType_SetCoachSchemeServices(&s);
  }
  void TearDown() override {
    GameType_SetCoachSchemeServices(nullptr);
    CourtEval_SetControlStateServices(nullptr);
    GameMode_SetPlayType(0);
    GameMode_SetPlayVariant(0);
    MATCH_TEST::TearDown();
  }
};

// The home side defends; its margin is the home lead.
TEST_F(PRESS, ThePressByMarginClockAndCoachLevel) {
  struct CASE {
    int32_t level, period;
    float clock;
    int32_t margin, scheme;
  } cases[] = {
      {2, 2, 600.0f, -13, 12},  {2, 2, 600.0f, -8, 11},   {2, 2, 600.0f, -7, 0},   {2, 2, 600.0f, -12, 0},
      {4, 1, 600.0f, -10, 11},  {4, 1, 600.0f, -13, 11},  {4, 1, 600.0f, -14, 0},  {4, 3, 600.0f, -15, 12},
      {0, 2, 600.0f, -11, 12},  {-3, 2, 600.0f, -11, 12}, {9, 1, 600.0f, -15, 12},
      {2, 4, 100.0f, -5, 13},   {2, 4, 100.0f, -4, 0},    {2, 4, 400.0f, -7, 12},  {2, 4, 200.0f, -7, 13},
      {2, 4, 200.0f, -6, 0},    {2, 4, 100.0f, 3, 0},     {2, 5, 100.0f, -5, 13},
  };
  for (const CASE& c : cases) {
    g_level = c.level;
    match_fixture::SetClock(c.period, c.clock);
    match_fixture::SetMargin(c.margin);
    EXPECT_EQ(GameType_ChoosePressScheme(Home()), c.scheme)
        << c.level << " " << c.period << " " << c.clock << " " << c.margin;
  }
  // Without a press by the score, an offence run of 8 (less a good coach's
  // offset) brings the half-court press.
  g_level = 2;
  match_fixture::SetClock(2, 600.0f);
  match_fixture::SetMargin(-7);
  Rules_AddScoringRun(Away(), 7);
  EXPECT_EQ(GameType_ChoosePressScheme(Home()), 0);
  Rules_AddScoringRun(Away(), 1);
  EXPECT_EQ(GameType_ChoosePressScheme(Home()), 11);
}

int32_t g_kind = 0, g_scheme = 0;
TEST_F(PRESS, ATrapCallOrAKeptFullCourtSchemeComesFirst) {
  static const CONTROL_STATE_SERVICES s = {nullptr,
                                           [](const TEAM_GAME_RECORD*, int32_t* coach, int32_t* kind, int32_t* scheme) {
                                             *coach = 0;
                                             *kind = g_kind;
                                             *scheme = g_scheme;
                                             return 1;
                                           },
                                           nullptr};
  CourtEval_SetControlStateServices(&s);
  match_fixture::SetClock(2, 600.0f);
  match_fixture::SetMargin(20);
  struct CASE {
    int32_t kind, scheme, press;
  } cases[] = {{3, 0, 13}, {4, 14, 14}, {0, 12, 12}, {0, 11, 0}, {0, 30, 0}, {0, -1, 0}};
  for (const CASE& c : cases) {
    g_kind = c.kind;
    g_scheme = c.scheme;
    EXPECT_EQ(GameType_ChoosePressScheme(Home()), c.press) << c.kind << " " << c.scheme;
  }
}

TEST_F(PRESS, TheLaneCountRunsInLivePlayWithTheBallInTheFrontCourt) {
  GameType_SetRuleWord(2, 1u << 6);
  GameType_SetState(GAMETYPE_STATE_LIVE);
  Rules_GetState()->offence = Home();
  Rules_GetState()->defence = Away();
  GAME_BALL* ball = Ball_GetCurrentBall();
  Ball_SetHolder(ball, Slot(Home(), 1));
  const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
  ball->position[2] = d * 500.0f;
  EXPECT_EQ(GameType_IsLaneCountRunning(), 1);
  ball->position[2] = -d * 500.0f;
  EXPECT_EQ(GameType_IsLaneCountRunning(), 0) << "back court";
  ball->position[2] = d * 500.0f;
  GameMode_SetPlayType(4);
  GameMode_SetPlayVariant(2);
  EXPECT_EQ(GameType_IsLaneCountRunning(), 0) << "dunk contest";
  GameMode_SetPlayType(0);
  GameType_SetRuleWord(2, 0);
  EXPECT_EQ(GameType_IsLaneCountRunning(), 0) << "rule off";
}

// The lane count: a defender alone in the lane counts unless his man is
// the holder, an attacker stands within 213.36 cm or his man is outside
// the court lines.
TEST_F(PRESS, WhoCountsTowardTheDefensiveLaneCount) {
  Rules_GetState()->offence = Home();
  Rules_GetState()->defence = Away();
  const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
  int32_t i = 0;
  for (GAME_ACTOR* a = Home()->first_player; a; a = Actor_GetNextTeammate(a), ++i)
    Place(a, -600.0f + 60.0f * static_cast<float>(i), d * -800.0f);
  i = 0;
  for (GAME_ACTOR* a = Away()->first_player; a; a = Actor_GetNextTeammate(a), ++i)
    Place(a, 600.0f - 60.0f * static_cast<float>(i), d * -900.0f);
  GAME_ACTOR* defender = Slot(Away(), 5);
  GAME_ACTOR* man = Slot(Home(), 5);
  CourtEval_AssignOpponent(defender, man);
  ASSERT_EQ(Actor_GetOpponent(defender), man);
  Place(defender, 0.0f, d * 1100.0f);
  Ball_SetHolder(Ball_GetCurrentBall(), Slot(Home(), 1));
  EXPECT_EQ(GameType_CountsForLaneViolation(defender), 1);
  Place(man, 700.0f, d * 1000.0f);  // inside the lines by 62 cm
  EXPECT_EQ(GameType_CountsForLaneViolation(defender), 1);
  Place(man, 755.0f, d * 1000.0f);  // within 15.24 of the side line
  EXPECT_EQ(GameType_CountsForLaneViolation(defender), 0);
  Place(man, 0.0f, d * 900.0f);  // within 213.36 cm
  EXPECT_EQ(GameType_CountsForLaneViolation(defender), 0);
  Place(man, 700.0f, d * 1000.0f);
  Ball_SetHolder(Ball_GetCurrentBall(), man);
  EXPECT_EQ(GameType_CountsForLaneViolation(defender), 0) << "his man holds the ball";
  Ball_SetHolder(Ball_GetCurrentBall(), Slot(Home(), 1));
  Place(defender, 0.0f, d * 500.0f);
  EXPECT_EQ(GameType_CountsForLaneViolation(defender), 0) << "out of the lane";
  // A path into the lane crosses its side, then its top.
  float out[4];
  const float from[4] = {600.0f, 0.0f, d * 1000.0f, 1.0f}, to[4] = {0.0f, 0.0f, d * 1000.0f, 1.0f};
  GameType_IntersectLaneBox(from, to, out);
  EXPECT_NEAR(out[0], 350.52f, 1e-3f);
  EXPECT_NEAR(out[2], d * 1000.0f, 1e-3f);
  const float top_from[4] = {0.0f, 0.0f, d * 500.0f, 1.0f}, top_to[4] = {0.0f, 0.0f, d * 900.0f, 1.0f};
  GameType_IntersectLaneBox(top_from, top_to, out);
  EXPECT_NEAR(out[2], d * 746.76f, 1e-3f);
  const float far_from[4] = {0.0f, 0.0f, d * -500.0f, 1.0f}, far_to[4] = {100.0f, 0.0f, d * -900.0f, 1.0f};
  GameType_IntersectLaneBox(far_from, far_to, out);
  EXPECT_EQ(out[0], 0.0f);
  EXPECT_EQ(out[2], 0.0f);
  EXPECT_EQ(out[3], 1.0f);
}

int32_t g_extra[2][12][6];

// The match-up order: each guard faces his target; two guards with one
// target leave it at the index nearer its primary position.
TEST_F(PRESS, TheMatchupOrderFacesEachGuardWithHisTarget) {
  for (auto& side : g_extra)
    for (auto& slot : side)
      for (int32_t& w : slot) w = -1;
  static const COACH_SCHEME_SERVICES s = {nullptr, [](int32_t side, int32_t slot) -> int32_t* {
                                            return side >= 0 && side < 2 && slot >= 0 && slot < 12 ? g_extra[side][slot]
                                                                                                   : nullptr;
                                          }, nullptr, nullptr, nullptr};
  GameType_SetCoachSchemeServices(&s);
  auto slot_of = [](GAME_ACTOR* a) { return TeamAI_GetGameSlot(Actor_GetPlayerRow(a)) % 12; };
  auto target = [&](GAME_ACTOR* guard, GAME_ACTOR* opponent) {
    g_extra[guard->team->side_index][slot_of(guard)][5] = opponent ? slot_of(opponent) : -1;
  };
  GAME_ACTOR* order[5] = {};
  ASSERT_EQ(GameType_BuildMatchupOrder(order, Away(), Home()), 5);
  for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(order[i], Slot(Home(), i + 1)) << "no targets: court-slot order";
  target(Slot(Away(), 1), Slot(Home(), 3));
  GameType_BuildMatchupOrder(order, Away(), Home());
  EXPECT_EQ(order[0], Slot(Home(), 3));
  EXPECT_EQ(order[2], Slot(Home(), 1));
  EXPECT_EQ(GameType_IsTargeted(Away(), Slot(Home(), 3)), 1);
  // Two guards on one man whose primary position is 4: the guard of the
  // later court index keeps him.
  PLAYERDATA* h3 = Actor_GetPlayerRow(Slot(Home(), 3));
  const int32_t kept = RosterRecord_ReadField(h3, PLAYERDATA_POSITION);
  RosterRecord_StoreField(h3, PLAYERDATA_POSITION, 4);
  target(Slot(Away(), 5), Slot(Home(), 3));
  GameType_BuildMatchupOrder(order, Away(), Home());
  EXPECT_EQ(order[4], Slot(Home(), 3));
  GameType_ClearTargetsOn(Away(), Slot(Home(), 3));
  EXPECT_EQ(GameType_IsTargeted(Away(), Slot(Home(), 3)), 0);
  EXPECT_EQ(GameType_GetMatchupTarget(Slot(Away(), 1)), -1);
  RosterRecord_StoreField(h3, PLAYERDATA_POSITION, kept);
}

}  // namespace defence_schemes_test
