#include "gameplay/courteval/offence/dunk_test.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "league/records/ratings/rating_scheme.h"
#include "tests/support/match_fixture.h"

namespace dunk_test_test {

using match_fixture::MATCH_TEST;

const ANIM_STATE_DESC kJumpBlock{0x0d000000u};
const ANIM_STATE_DESC kOther{0x02000000u};
float g_slider = 0.0f;

class DUNK_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    dunker = Slot(Home(), 1);
    saved_row = *Actor_GetPlayerRow(dunker);
    dir = static_cast<float>(Actor_GetAttackDirection(Home()));
    // Everybody else at the far end, on the floor.
    for (GAME_ACTOR* o = Away()->first_player; o; o = Actor_GetNextTeammate(o)) Place(o, 0.0f, -dir * 1200.0f);
    Player_SetGameFlags(0, 1);
    SetRatings(99, 99, 99);
    Place(dunker, 0.0f, dir * (1274.445f - 400.0f));
    Util_GetGameRandomGenerator().Seed(5);
    g_slider = 0.0f;
  }
  void TearDown() override {
    *Actor_GetPlayerRow(dunker) = saved_row;
    CourtEval_SetDunkSeams(nullptr);
    MATCH_TEST::TearDown();
  }
  void SetRatings(int32_t roster7, int32_t roster8, int32_t game7) {
    RosterRecord_SetPlayerRatingByte(Actor_GetPlayerRow(dunker), 7, RosterRecord_EncodeRatingByte(roster7));
    RosterRecord_SetPlayerRatingByte(Actor_GetPlayerRow(dunker), 8, RosterRecord_EncodeRatingByte(roster8));
    Rating(dunker, 7) = game7;
  }
  static int32_t& Rating(GAME_ACTOR* a, int32_t n) { return Player_GetActorGameState(a)->rating_cache[n]; }
  // An opponent at the given distance from the basket along the dunker's path.
  GAME_ACTOR* Opponent(int32_t slot, float from_basket, float height, const ANIM_STATE_DESC* state) {
    GAME_ACTOR* o = Slot(Away(), slot);
    Place(o, 0.0f, dir * (1274.445f - from_basket));
    o->physics->position[1] = height;
    o->anim_state->desc = state;
    return o;
  }
  GAME_ACTOR* dunker = nullptr;
  PLAYERDATA saved_row{};
  float dir = 1.0f;
};

TEST_F(DUNK_TEST, RatingGatesAndTheSpaceTest) {
  const struct {
    int32_t roster7, roster8, game7, pass;
  } cases[] = {{99, 99, 99, 1}, {39, 99, 99, 0}, {99, 99, 34, 0}, {99, 49, 99, 0}, {40, 50, 35, 1}};
  for (const auto& c : cases) {
    SetRatings(c.roster7, c.roster8, c.game7);
    EXPECT_EQ(CourtEval_TestDunk(dunker, 0, nullptr), c.pass) << c.roster7 << " " << c.roster8 << " " << c.game7;
  }
  // Kind-8 rating 75: any opponent within reach of the basket stops it.
  SetRatings(99, 75, 99);
  Opponent(1, 200.0f, 0.0f, &kOther);
  for (int32_t i = 0; i < 20; ++i) EXPECT_EQ(CourtEval_TestDunkSpace(dunker, 400.0f), 0);
  EXPECT_EQ(CourtEval_TestDunkSpace(dunker, 100.0f), 1) << "he stands beyond the radius";
  // Kind-8 rating 99: each opponent is ignored with chance 0.6.
  SetRatings(99, 99, 99);
  int32_t passes = 0;
  for (int32_t i = 0; i < 1000; ++i) passes += CourtEval_TestDunkSpace(dunker, 400.0f);
  EXPECT_NEAR(passes / 1000.0f, 0.6f, 0.05f);
  // The radius is at least 60.96.
  Opponent(1, 50.0f, 0.0f, &kOther);
  SetRatings(99, 75, 99);
  EXPECT_EQ(CourtEval_TestDunkSpace(dunker, 0.0f), 0);
}

TEST_F(DUNK_TEST, AirborneOpponentsInThePath) {
  const struct {
    float from_basket, height, x;
    const ANIM_STATE_DESC* state;
    int32_t result;
  } cases[] = {
      {200.0f, 60.0f, 0.0f, &kJumpBlock, 1},  // a jump blocker only makes it a chance
      {200.0f, 60.0f, 0.0f, &kOther, 2},      // anybody else airborne stops it
      {200.0f, 20.0f, 0.0f, &kOther, 0},      // on the floor he does not count
      {200.0f, 60.0f, 300.0f, &kOther, 0},    // beside the path
      {200.0f, 60.0f, 130.0f, &kOther, 2},    // the path widens toward the basket
      {380.0f, 60.0f, 130.0f, &kOther, 0},    // but not at the dunker
  };
  for (const auto& c : cases) {
    GAME_ACTOR* o = Opponent(1, c.from_basket, c.height, c.state);
    o->physics->position[0] = c.x;
    EXPECT_EQ(CourtEval_TestDunkPath(dunker, 91.44f, 400.0f, 0.5f, 400.0f), c.result)
        << c.from_basket << " " << c.height << " " << c.x;
  }
  // A jump blocker first and another airborne opponent after him: 2.
  Opponent(1, 200.0f, 60.0f, &kJumpBlock);
  Opponent(2, 250.0f, 60.0f, &kOther);
  EXPECT_EQ(CourtEval_TestDunkPath(dunker, 91.44f, 400.0f, 0.5f, 400.0f), 2);
  // A shorter length stops the quad before the basket.
  Opponent(2, 250.0f, 0.0f, &kOther);
  Opponent(1, 100.0f, 60.0f, &kOther);
  EXPECT_EQ(CourtEval_TestDunkPath(dunker, 91.44f, 200.0f, 0.5f, 400.0f), 0);
}

TEST_F(DUNK_TEST, FullTestByPathAndChance) {
  int32_t out = 7;
  EXPECT_EQ(CourtEval_TestDunk(dunker, 1, &out), 1) << "a clear path passes";
  EXPECT_EQ(out, 0);
  Opponent(1, 200.0f, 60.0f, &kOther);
  EXPECT_EQ(CourtEval_TestDunk(dunker, 1, &out), 0);
  EXPECT_EQ(CourtEval_TestDunk(dunker, 1, nullptr), 1) << "without the out word no path is asked";
  // A jump blocker: the chance, moved by the side's slider adjustment.
  Opponent(1, 200.0f, 60.0f, &kJumpBlock);
  COURTEVAL_DUNK_SEAMS seams{};
  seams.GameMode_GetSideSliderAdjust = [](int32_t) { return g_slider; };
  CourtEval_SetDunkSeams(&seams);
  for (const float slider : {-1.0f, 1.0f}) {
    g_slider = slider;
    const int32_t expected = slider > 0.0f ? 1 : 0;
    EXPECT_EQ(CourtEval_TestDunk(dunker, 1, &out), expected) << slider;
    EXPECT_EQ(out, expected);
  }
}

TEST_F(DUNK_TEST, DunkChanceFromSizeAndRatings) {
  Actor_GetPlayerRow(dunker)->height_cm = 204.0f;
  Rating(dunker, 41) = 75;
  Rating(dunker, 7) = 75;
  Rating(dunker, 39) = 50;
  Rating(dunker, 35) = 50;
  // (0.3 + 0.2 + 0.3 + 0.1) x 50 x 0.02
  EXPECT_NEAR(CourtEval_GetDunkChance(dunker), 0.9f, 1e-4f);
  GameType_SetRuleWord(2, 1u << 18);
  EXPECT_NEAR(CourtEval_GetDunkChance(dunker), 1.8f, 1e-4f);
}

}  // namespace dunk_test_test
