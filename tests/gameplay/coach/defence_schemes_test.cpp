#include <gtest/gtest.h>

#include "gameplay/ball/core/game_ball.h"
#include "gameplay/coach/defence_schemes.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/courteval/defence/defender_slots.h"
#include "gameplay/courteval/defence/scheme_hooks.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/core/team_ai_save.h"
#include "league/records/player_data.h"
#include "league/records/record_fields.h"
#include "gameplay/rules/stats/live_counters.h"
#include "league/game_mode/settings/game_settings.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/players/stoppage/match_box_line.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "tests/support/court_turn.h"
#include "tests/support/match_fixture.h"

#include <vector>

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
  GameType_SetState(GAME_STATE_LIVE);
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


// ------------------------------------------------- the alternative scheme

int32_t g_setting = 50, g_coach_flags = 0;
std::vector<COACH_SHOT_OUTCOME> g_shots;  // newest first

class ALTERNATIVE : public PRESS {
 protected:
  void SetUp() override {
    PRESS::SetUp();
    g_setting = 50;
    g_coach_flags = 0;
    g_shots.clear();
    static const COACH_SCHEME_SERVICES s = {
        nullptr, nullptr, [](int32_t) { return g_setting; }, [](const TEAM_GAME_RECORD*) { return g_coach_flags; },
        [](int32_t k, COACH_SHOT_OUTCOME* out) -> int32_t {
          if (k < 0 || k >= static_cast<int32_t>(g_shots.size())) return 0;
          *out = g_shots[static_cast<size_t>(k)];
          return 1;
        }};
    GameType_SetCoachSchemeServices(&s);
    RULES_GAME_FLOW_HOOKS hooks{};
    hooks.team_score = [](int32_t side) {
      return static_cast<float>(Player_GetBoxPoints(Player_GetTeamGameRecord(side)->box_score, 0));
    };
    Rules_SetGameFlowHooks(&hooks);
    GameType_SetRuleWord(0, GameType_GetRuleWord(0) | (1u << 23));
    match_fixture::SetClock(2, 600.0f);
    match_fixture::SetMargin(0);
    Rules_GetState()->offence = Away();
    Rules_GetState()->defence = Home();
    CourtEval_ChangeControlState(Home(), CONTROL_STATE_MAN, 0, 1);
  }
  void TearDown() override {
    Rules_SetGameFlowHooks(nullptr);
    PRESS::TearDown();
  }
  // A made two by the away side's player of the court slot, `age` seconds ago.
  static COACH_SHOT_OUTCOME Shot(float age, int32_t points, int32_t position = 0, float x = 0.0f, float dz = 300.0f) {
    COACH_SHOT_OUTCOME o{};
    o.age = age;
    o.side = 1;
    o.primary_position = position;
    o.x = x;
    o.direction = 1.0f;
    o.z = dz;
    o.made_a = 1;
    o.points = static_cast<int8_t>(points);
    return o;
  }
  // How many of n choices gave an alternative scheme (2 or 4; anything else
  // fails the test).
  int32_t Alternatives(int32_t n) {
    int32_t count = 0;
    for (int32_t i = 0; i < n; ++i) {
      const int32_t s = GameType_ChooseAlternativeScheme(Home());
      EXPECT_TRUE(s == 1 || s == 2 || s == 4) << s;
      count += s != 1 ? 1 : 0;
    }
    return count;
  }
};

TEST_F(ALTERNATIVE, ThePointTablesClampAndInterpolate) {
  struct CASE {
    int32_t table;
    float a, value;
  } cases[] = {
      {0, 0.0f, 35.0f},   {0, 3.0f, 30.0f},    {0, 100.0f, -20.0f}, {0, 255.0f, -20.0f}, {1, 10.0f, 0.54f},
      {1, 75.0f, 0.0f},   {2, 1.0f, 13.97f},   {2, 52.5f, -0.635f}, {3, 15.0f, 0.75f},   {3, 95.0f, 0.025f},
      {4, 70.0f, 91.5f},  {4, 100.0f, 99.0f},  {5, 50.0f, 0.0f},
  };
  for (const CASE& c : cases)
    EXPECT_NEAR(GameType_GetAlternativeThreshold(c.table, c.a), c.value, 1e-4f) << c.table << " " << c.a;
}

// A setting of 100 switches whatever the conditions; the gate's other
// tests hold the side in the default scheme.
TEST_F(ALTERNATIVE, TheGateAndASettingOf100) {
  g_setting = 100;
  EXPECT_EQ(Alternatives(20), 20);
  g_shots = {Shot(10, 2), Shot(20, 2), Shot(30, 2)};
  EXPECT_EQ(Alternatives(5), 5) << "100 passes the gate at once";
  GameType_SetRuleWord(0, GameType_GetRuleWord(0) & ~(1u << 23));
  EXPECT_EQ(Alternatives(5), 0) << "rule switch 23 off";
  GameType_SetRuleWord(0, GameType_GetRuleWord(0) | (1u << 23));

  // At 99 every condition is checked; the weak-shooter ceiling of about 99
  // holds for the fixture's shooters, so the weight 0.4 triggers some.
  g_setting = 99;
  g_shots = {Shot(10, 2), Shot(20, 2)};
  EXPECT_GT(Alternatives(60), 0);
  g_shots = {Shot(10, 2), Shot(20, 2), Shot(119, 2)};
  EXPECT_EQ(Alternatives(20), 0) << "three same-value makes in 120 s";
  g_shots = {Shot(10, 2), Shot(20, 3), Shot(30, 2), Shot(121, 2)};
  EXPECT_GT(Alternatives(60), 0) << "a three and an old make do not count";
  g_coach_flags = 4;
  EXPECT_EQ(Alternatives(20), 0) << "the opponent's coach bars it";
  g_coach_flags = 0;
  match_fixture::SetClock(4, 200.0f);
  match_fixture::SetMargin(-16);
  EXPECT_EQ(Alternatives(20), 0) << "trailing by 16 late";
  match_fixture::SetMargin(-15);
  EXPECT_GT(Alternatives(60), 0);
  match_fixture::SetClock(4, 179.0f);
  EXPECT_EQ(Alternatives(20), 0) << "under 180 s in period 4";
  match_fixture::SetClock(2, 600.0f);
  CourtEval_ChangeControlState(Home(), CONTROL_STATE_MAN_PRESSURE_2, 0, 1);
  EXPECT_EQ(Alternatives(20), 0) << "the current scheme lacks bit 8";
}

// At a setting of 1 no condition of the fixture holds; 10 inside points by
// a big man (share 1 above 0.9) bring the weight 0.75; 8 points do not.
// (The shots are older than the gate's 120 s.)
TEST_F(ALTERNATIVE, TheInsideScoringConditionNeedsMoreThan8Points) {
  g_setting = 1;
  EXPECT_EQ(Alternatives(40), 0);
  g_shots = {Shot(130, 2, 3, 0.0f, 900.0f), Shot(140, 2, 4, 100.0f, 1000.0f), Shot(150, 2, 3, 0.0f, 900.0f),
             Shot(160, 2, 3, 0.0f, 900.0f)};
  g_shots[3].made_a = 0;
  g_shots[3].miss = 1;
  EXPECT_EQ(Alternatives(40), 0) << "8 points";
  g_shots.push_back(Shot(299, 2, 4, 0.0f, 900.0f));
  EXPECT_GT(Alternatives(40), 0) << "10 points";
  g_shots.back().age = 301.0f;
  EXPECT_EQ(Alternatives(40), 0) << "older than 300 s";
  g_shots.back().age = 299.0f;
  g_shots.back().x = 250.0f;
  EXPECT_EQ(Alternatives(40), 0) << "outside the lane's width the share is 0.8";
}

TEST_F(ALTERNATIVE, SameValueMakesCountTheSidesMadeShotsOfTheCurrentValue) {
  g_shots = {Shot(5, 2), Shot(6, 3), Shot(7, 2), Shot(8, 2), Shot(50, 2), Shot(130, 2)};
  g_shots[2].side = 0;
  g_shots[3].made_a = 0;
  g_shots[3].made_b = 1;
  EXPECT_EQ(GameType_CountSameValueMakes(Away(), 120.0f), 3);
  EXPECT_EQ(GameType_CountSameValueMakes(Away(), 10.0f), 2);
  EXPECT_EQ(GameType_CountSameValueMakes(Home(), 120.0f), 1);
  g_shots[0].made_a = 0;
  EXPECT_EQ(GameType_CountSameValueMakes(Away(), 120.0f), 2) << "a miss does not count";
  GameType_SetCoachSchemeServices(nullptr);
  EXPECT_EQ(GameType_CountSameValueMakes(Away(), 120.0f), 0) << "no history";
}

TEST_F(ALTERNATIVE, AfterAChangeOfPossession) {
  static const CONTROL_STATE_SERVICES s = {nullptr,
                                           [](const TEAM_GAME_RECORD*, int32_t* coach, int32_t* kind, int32_t* scheme) {
                                             *coach = 0;
                                             *kind = g_kind;
                                             *scheme = g_scheme;
                                             return 1;
                                           },
                                           nullptr};
  CourtEval_SetControlStateServices(&s);
  struct CASE {
    int32_t kind, scheme, answer;
  } cases[] = {{3, 0, 13}, {4, 15, 15}, {4, 40, 13}, {0, 12, 20}, {2, 0, 20}};
  for (const CASE& c : cases) {
    g_kind = c.kind;
    g_scheme = c.scheme;
    EXPECT_EQ(GameType_ChooseSchemeAfterPossession(Home()), c.answer) << c.kind << " " << c.scheme;
  }
}

// In the match: a full-court press ends once the ball handler crosses
// 182.88 cm past the centre line in live play.
TEST_F(ALTERNATIVE, AFullCourtPressEndsPastTheLine) {
  Rules_GetState()->offence = Away();
  Rules_GetState()->defence = Home();
  GameType_SetState(GAME_STATE_LIVE);
  CourtEval_ChangeControlState(Home(), CONTROL_STATE_MAN_PRESSURE_2, 0, 1);
  GAME_ACTOR* handler = Slot(Away(), 1);
  Ball_SetHolder(Ball_GetCurrentBall(), handler);
  const float d = static_cast<float>(Rules_GetOffenceDirection());
  handler->physics->position[2] = d * 150.0f;
  CourtEval_UpdateControlState(Home(), CourtEval_GetControlState(Home()));
  EXPECT_EQ(CourtEval_GetControlState(Home()), CONTROL_STATE_MAN_PRESSURE_2);
  handler->physics->position[2] = d * 200.0f;
  CourtEval_UpdateControlState(Home(), CourtEval_GetControlState(Home()));
  EXPECT_NE(CourtEval_GetControlState(Home()), CONTROL_STATE_MAN_PRESSURE_2);
}

TEST_F(PRESS, SwappingCourtSlotsClearsTheTargetsOnBoth) {
  for (auto& side : g_extra)
    for (auto& slot : side)
      for (int32_t& w : slot) w = -1;
  static const COACH_SCHEME_SERVICES s = {nullptr, [](int32_t side, int32_t slot) -> int32_t* {
                                            return side >= 0 && side < 2 && slot >= 0 && slot < 12 ? g_extra[side][slot]
                                                                                                   : nullptr;
                                          }, nullptr, nullptr, nullptr};
  GameType_SetCoachSchemeServices(&s);
  auto slot_of = [](GAME_ACTOR* a) { return TeamAI_GetGameSlot(Actor_GetPlayerRow(a)) % 12; };
  GAME_ACTOR* h2 = Slot(Home(), 2);
  GAME_ACTOR* h4 = Slot(Home(), 4);
  g_extra[1][slot_of(Slot(Away(), 1))][5] = slot_of(h2);
  g_extra[1][slot_of(Slot(Away(), 3))][5] = slot_of(h4);
  const GAME_ACTOR* lineup[5] = {Slot(Home(), 1), h2, Slot(Home(), 3), h4, Slot(Home(), 5)};
  GameType_SwapCourtSlots(lineup, Home(), h2, h4);
  EXPECT_EQ(Actor_GetCourtSlot(h2), 4);
  EXPECT_EQ(Actor_GetCourtSlot(h4), 2);
  EXPECT_EQ(GameType_IsTargeted(Away(), h2), 0);
  EXPECT_EQ(GameType_IsTargeted(Away(), h4), 0);
  const GAME_ACTOR* bench = nullptr;
  GameType_SwapCourtSlots(lineup, Home(), h2, bench);
  EXPECT_EQ(Actor_GetCourtSlot(h2), 4) << "a missing player swaps nothing";
}


// The pressure rows decide by the man-to-man spot and the beaten test: a
// defender his man has run past may sprint in a press, as the man-to-man
// help spot's own sprint rule lets him; one level with his man may not.
TEST_F(PRESS, ThePressDecisionLetsABeatenDefenderSprint) {
  for (int32_t scheme : {11, 12, 13})
    EXPECT_EQ(CourtEval_GetControlStateRow(scheme)->spot, &GameType_DecidePressScheme) << scheme;
  court_turn::SendHomeTowardPlusZ();
  CourtEval_ResetDefenderSlots();
  GameType_SetState(GAME_STATE_LIVE);
  Rules_GetState()->offence = Home();
  Rules_GetState()->defence = Away();
  GAME_ACTOR* d = Slot(Away(), 2);
  GAME_ACTOR* o = Slot(Home(), 2);
  constexpr float kBasket = 1274.445f;
  struct CASE {
    float defender_z;
    uint32_t beaten;
  } cases[] = {{kBasket - 1200.0f, 0}, {kBasket - 1600.0f, GUARD_SPOT_BEATEN}};
  for (const CASE& c : cases) {
    Place(o, 0.0f, kBasket - 1300.0f);
    Place(d, 0.0f, c.defender_z);
    COURTEVAL_GUARD_SPOT man{}, press{};
    ASSERT_EQ(CourtEval_GetManToManSpot(&man, d, o), 1);
    ASSERT_NE(GameType_DecidePressScheme(&press, d, o), 0);
    EXPECT_EQ(man.flags & GUARD_SPOT_BEATEN, c.beaten) << "the help spot's sprint rule agrees";
    EXPECT_EQ(press.flags & GUARD_SPOT_BEATEN, c.beaten) << c.defender_z;
    EXPECT_EQ(press.point[2], man.point[2]);
  }
  COURTEVAL_GUARD_SPOT none{};
  EXPECT_EQ(GameType_DecidePressScheme(&none, d, nullptr), 0);
  EXPECT_EQ(none.flags, 0u);
}

}  // namespace defence_schemes_test
