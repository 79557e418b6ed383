#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/offence/transition.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/anim/state/game_timer.h"
#include "league/game_mode/state/game_mode_init.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/plays/set_play_runner.h"
#include "gameplay/behavior/stack/behavior_queries.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/launchers/default_launchers.h"
#include "gameplay/behavior/offence/holder_decision_rows.h"
#include "gameplay/behavior/options/default_decisions.h"
#include "gameplay/behavior/options/holder_decisions.h"
#include "gameplay/multianim/passes/pass_checks.h"
#include "gameplay/behavior/launchers/launch_support.h"
#include "gameplay/behavior/launchers/offence_launchers.h"
#include "gameplay/behavior/launchers/scene_launchers.h"
#include "gameplay/behavior/launchers/spots_and_rolls.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/gameplay/behavior/run_top.h"
#include "tests/support/court_turn.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace holder_decision_rows_test {

using match_fixture::MATCH_TEST;
using run_top::RunTop;

// Live play at 100 s, home attacking, its slot-1 player holding the ball
// since 90 s; the defence far off in the back court.
class HolderRows : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    StartStepped();
    court_turn::SendHomeTowardPlusZ();  // the staged points are written for home attacking +z
    Util_GetGameRandomGenerator().Seed(5);
    StageHomePass();
    // He has held the ball a while: a shot on the catch is a case of its own.
    Ball_GetCurrentBall()->state_time = GameTimer_GetRootSeconds() - 10.0f;
    match_fixture::SetClock(1, 600.0f);
    holder = Slot(Home(), 1);
    mate = Slot(Home(), 2);
    for (GAME_ACTOR* a = Home()->first_player; a; a = Actor_GetNextTeammate(a)) Behavior_ClearStack(a);
  }
  void TearDown() override {
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
  }
  // The point at that distance from the basket home attacks, along z.
  void PlaceFromBasket(GAME_ACTOR* a, float distance) {
    float basket[4];
    Behavior_GetOwnBasket(a, basket);
    Place(a, basket[0], basket[2] - static_cast<float>(Behavior_GetTeamDirection(a)) * distance);
  }
  // The same, his pose along (the arc test reads his feet).
  void StandFromBasket(GAME_ACTOR* a, float distance) {
    float basket[4];
    Behavior_GetOwnBasket(a, basket);
    Stand(a, basket[0], basket[2] - static_cast<float>(Behavior_GetTeamDirection(a)) * distance);
  }
  static void Advance(float seconds) { GameTimer_SetRootSeconds(GameTimer_GetRootSeconds() + seconds); }
  GAME_ACTOR* holder = nullptr;
  GAME_ACTOR* mate = nullptr;
};

// ------------------------------------------------------------ the offence default and the shot attempt

TEST_F(HolderRows, AHolderOutOfRangeSteersTowardTheBasketAndShootsOnceInRange) {
  PlaceFromBasket(holder, 1400.0f);
  Behavior_PushOffenceDefault(holder);
  Advance(1.0f);  // past the block's not-before time (at most 0.8 s)
  EXPECT_EQ(RunTop(holder), BEHAVIOR_STAY);
  EXPECT_TRUE(Behavior_IsTopRow(holder, &Behavior_SpotThenMove54)) << "no shot from 1400 cm";
  EXPECT_GT(holder->controller->stick_magnitude, 0.0f);
  float basket[4];
  Behavior_GetOwnBasket(holder, basket);
  const int32_t toward = static_cast<int32_t>(Util_Atan2Angle16(basket[0] - holder->physics->position[0],
                                                                basket[2] - holder->physics->position[2])) &
                         0xFFFF;
  // Toward the basket, give or take the avoidance's bend around team-mates.
  EXPECT_LT(std::abs(static_cast<int16_t>(static_cast<uint16_t>(holder->controller->stick_angle - toward))), 0x4000);
  EXPECT_EQ(Behavior_GetWordFloat(Behavior_GetTop(holder)->params, 1), GameTimer_GetRootSeconds())
      << "the stamp its exit reads";

  PlaceFromBasket(holder, 300.0f);
  EXPECT_EQ(RunTop(holder), BEHAVIOR_RUN_AGAIN);
  ASSERT_TRUE(Behavior_IsTopRow(holder, &Behavior_ShotAttempt));
  EXPECT_NE(Behavior_FindEntry(holder, &Behavior_SpotThenMove54), nullptr) << "the default stays below";
}

// Short of his shot, held up without an open one, the holder reads the floor
// (the program's holder table and lane check): a team-mate open in his
// range gets the ball, standing or on his way in.
TEST_F(HolderRows, AHolderHeldUpShortOfHisShotPassesToAMateOpenInHisRange) {
  Behavior_SetHolderDecisions(Behavior_GetDefaultHolderDecisions());
  const MULTIANIM_PASS_CHECKS saved = MultiAnim_GetPassChecks();
  MULTIANIM_PASS_CHECKS checks = saved;
  checks.is_lane_blocked = &MultiAnim_TestPassLaneBlocked;
  MultiAnim_SetPassChecks(&checks);
  // As staged: he at (0, 300), short of his shot; the mate at (400, 900).
  struct CASE {
    const char* what;
    float speed_in;  // his speed toward the basket
    bool passes;
  } cases[] = {{"held up", 0.0f, true}, {"on his way in", 200.0f, true}};
  for (const CASE& c : cases) {
    holder->physics->velocity[0] = 0.0f;
    holder->physics->velocity[2] = static_cast<float>(Behavior_GetTeamDirection(holder)) * c.speed_in;
    holder->controller->requested_move = 0;
    holder->controller->move_arg = 0;
    Behavior_ClearStack(holder);
    Behavior_PushOffenceDefault(holder);
    Advance(1.0f);  // past the block's not-before time
    EXPECT_EQ(RunTop(holder), BEHAVIOR_STAY) << c.what;
    EXPECT_TRUE(Behavior_IsTopRow(holder, &Behavior_SpotThenMove54)) << c.what;
    EXPECT_EQ(holder->controller->requested_move != 0 && holder->controller->move_arg == 2, c.passes) << c.what;
  }
  MultiAnim_SetPassChecks(&saved);
  Behavior_SetHolderDecisions(nullptr);
}

// The holder's shot range by the shot kind he rolls (ratings 31-33 name his
// close, long and three-point ranges), bounded by his rated range (rating
// 8). Ratings 25 and 99 make the roll certain.
struct SHOT_RANGE_CASE {
  const char* what;
  int32_t r31, r32, r33, r8;
  float range;
};
constexpr SHOT_RANGE_CASE kShotRangeCases[] = {
    {"close range", 99, 25, 25, 70, 365.76f},
    {"long range", 25, 99, 25, 70, 579.12f},
    {"three-point range", 25, 25, 99, 70, 762.0f},
    {"three-point range, short rated range", 25, 25, 99, 50, 518.16f},
};
void SetShotRatings(GAME_ACTOR* a, const SHOT_RANGE_CASE& c) {
  int32_t* cache = Player_GetActorGameState(a)->rating_cache;
  cache[31] = c.r31, cache[32] = c.r32, cache[33] = c.r33, cache[8] = c.r8;
}

// Within his rated range he may shoot, but he walks in to his own shot
// range first (a holder used to shoot from anywhere inside 1036 cm).
TEST_F(HolderRows, AHolderWalksInToHisOwnShotRangeBeforeHeShoots) {
  for (const SHOT_RANGE_CASE& c : kShotRangeCases) {
    SCOPED_TRACE(c.what);
    Behavior_ClearStack(holder);
    SetShotRatings(holder, c);
    PlaceFromBasket(holder, 950.0f);
    Behavior_PushOffenceDefault(holder);
    Advance(1.0f);
    EXPECT_EQ(RunTop(holder), BEHAVIOR_STAY);
    EXPECT_TRUE(Behavior_IsTopRow(holder, &Behavior_SpotThenMove54)) << "no shot from 950 cm";
    EXPECT_GT(holder->controller->stick_magnitude, 0.0f);
    // A three-point range reaches past itself by the steering's shortfall.
    PlaceFromBasket(holder, c.range + (c.range == 762.0f ? 121.92f : 0.0f) + 5.0f);
    RunTop(holder);
    EXPECT_TRUE(Behavior_IsTopRow(holder, &Behavior_SpotThenMove54)) << "just outside his range";
    PlaceFromBasket(holder, c.range - 5.0f);
    EXPECT_EQ(RunTop(holder), BEHAVIOR_RUN_AGAIN);
    EXPECT_TRUE(Behavior_IsTopRow(holder, &Behavior_ShotAttempt)) << "inside his range";
  }
}

// A catch that leaves the holder open within his rated range is shot where
// it is caught, short of his drawn range (close, 365.76 cm, here); a
// defender in his face, a catch more than the window ago or a spot beyond
// his rated range leaves him walking in to his drawn range first.
struct CATCH_SHOT_CASE {
  const char* what;
  float distance;      // from the basket he attacks
  float defender_gap;  // an away player this far toward the basket; 0 none near
  float since_catch;
  int32_t shoots;
};
constexpr CATCH_SHOT_CASE kCatchShotCases[] = {
    {"open on the catch", 550.0f, 0.0f, 0.9f, 1},
    {"a defender in his face", 550.0f, 45.0f, 0.9f, 0},
    {"caught past the window", 550.0f, 0.0f, BEHAVIOR_CATCH_SHOT_WINDOW + 0.2f, 0},
    {"beyond his rated range", 1100.0f, 0.0f, 0.9f, 0},
};

TEST_F(HolderRows, AHolderOpenOnTheCatchShootsWhereHeCaughtIt) {
  for (const CATCH_SHOT_CASE& c : kCatchShotCases) {
    SCOPED_TRACE(c.what);
    Behavior_ClearStack(holder);
    SetShotRatings(holder, {"", 70, 70, 70, 70, 0.0f});
    PlaceFromBasket(holder, c.distance);
    GAME_ACTOR* defender = Slot(Away(), 1);
    if (c.defender_gap > 0.0f) {
      float basket[4];
      Behavior_GetOwnBasket(holder, basket);
      Place(defender, basket[0],
            basket[2] - static_cast<float>(Behavior_GetTeamDirection(holder)) * (c.distance - c.defender_gap));
      defender->physics->position[1] = 100.0f;  // upright: a defender on the floor contests nothing
    }
    Ball_GetCurrentBall()->state_time = GameTimer_GetRootSeconds();  // the catch
    BEHAVIOR_ENTRY* e = Behavior_PushOffenceDefault(holder);
    Behavior_SetWordFloat(e->params, 5, kShotRangeCases[0].range);
    Behavior_SetWord(e->params, 6, 1);
    Advance(c.since_catch);  // past the block's not-before time (at most 0.8 s)
    EXPECT_EQ(Behavior_IsOpenOnTheCatch(holder), c.shoots);
    EXPECT_EQ(RunTop(holder), c.shoots ? BEHAVIOR_RUN_AGAIN : BEHAVIOR_STAY);
    EXPECT_EQ(Behavior_IsTopRow(holder, &Behavior_ShotAttempt), c.shoots == 1);
    if (!c.shoots) EXPECT_GT(holder->controller->stick_magnitude, 0.0f) << "he walks in";
    Place(defender, -600.0f, -1000.0f);
  }
}

// A three-point holder walking in while his shot is not yet due stops beyond
// the arc and shoots from there. Beyond his range by less than the
// steering's shortfall he shoots where he stands (he used to walk in to the
// range first); a close-range holder there still walks in.
TEST_F(HolderRows, AThreePointHolderStopsBeyondTheArcAndShootsThere) {
  SetShotRatings(holder, kShotRangeCases[2]);
  StandFromBasket(holder, 950.0f);
  BEHAVIOR_ENTRY* e = Behavior_PushOffenceDefault(holder);
  // His shot-choice block's not-before time: not due while he walks.
  Behavior_SetWordFloat(e->params, 12, GameTimer_GetRootSeconds() + 0.5f);
  float d = 950.0f;
  for (int32_t i = 0; i < 40; ++i) {
    ASSERT_EQ(RunTop(holder), BEHAVIOR_STAY) << "his shot is not due yet";
    if (holder->controller->stick_magnitude <= 0.0f) break;
    d -= 15.24f;
    StandFromBasket(holder, d);
  }
  EXPECT_EQ(holder->controller->stick_magnitude, 0.0f) << "he stopped at his spot";
  EXPECT_TRUE(Rules_IsActorBeyondArc(holder)) << "stopped at " << d << " cm";
  Advance(1.0f);
  EXPECT_EQ(RunTop(holder), BEHAVIOR_RUN_AGAIN);
  EXPECT_TRUE(Behavior_IsTopRow(holder, &Behavior_ShotAttempt)) << "the three, from " << d << " cm";

  struct CASE {
    const char* what;
    const SHOT_RANGE_CASE& range;
    float distance;
    bool shoots;
  };
  const CASE cases[] = {
      {"three-point range, beyond it within the shortfall", kShotRangeCases[2], 850.0f, true},
      {"three-point range, beyond the shortfall", kShotRangeCases[2], 900.0f, false},
      {"close range, the same spot", kShotRangeCases[0], 850.0f, false},
      {"three-point range, too close to shoot under the board", kShotRangeCases[2], 150.0f, false},
      {"three-point range, a long two inside the arc", kShotRangeCases[2], 600.0f, false},
      {"three-point range, just inside the arc", kShotRangeCases[2], 700.0f, false},
      {"three-point range, within his close range", kShotRangeCases[2], 300.0f, true},
      {"long range, the long two is his shot", kShotRangeCases[1], 500.0f, true},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    Behavior_ClearStack(holder);
    SetShotRatings(holder, c.range);
    StandFromBasket(holder, c.distance);
    Behavior_PushOffenceDefault(holder);
    Advance(1.0f);
    RunTop(holder);
    EXPECT_EQ(Behavior_IsTopRow(holder, &Behavior_ShotAttempt) != 0, c.shoots);
    if (!c.shoots) EXPECT_GT(holder->controller->stick_magnitude, 0.0f) << "he walks to a spot he may shoot from";
  }
}

// A three-point holder inside the arc, past his close range, walks out and
// shoots once beyond it (he used to shoot the long two where he stood);
// held inside longer (in a corner by the end line the steering stopped him
// there for good) he shoots where he stands.
TEST_F(HolderRows, AThreePointHolderInsideTheArcWalksOutBeyondItToShoot) {
  SetShotRatings(holder, kShotRangeCases[2]);
  StandFromBasket(holder, 500.0f);
  Behavior_PushOffenceDefault(holder);
  Advance(1.0f);  // his shot is due all the way
  float d = 500.0f;
  int32_t r = BEHAVIOR_STAY;
  for (int32_t i = 0; i < 40 && r == BEHAVIOR_STAY; ++i) {
    r = RunTop(holder);
    if (r != BEHAVIOR_STAY) break;
    ASSERT_GT(holder->controller->stick_magnitude, 0.0f) << "he stood at " << d << " cm";
    d += 15.24f;
    StandFromBasket(holder, d);
  }
  EXPECT_EQ(r, BEHAVIOR_RUN_AGAIN);
  EXPECT_TRUE(Behavior_IsTopRow(holder, &Behavior_ShotAttempt));
  EXPECT_TRUE(Rules_IsActorBeyondArc(holder)) << "the shot came from " << d << " cm";

  Behavior_ClearStack(holder);
  StandFromBasket(holder, 600.0f);
  Behavior_PushOffenceDefault(holder);
  Advance(1.0f);
  EXPECT_EQ(RunTop(holder), BEHAVIOR_STAY) << "he walks out";
  Advance(1.9f);
  EXPECT_EQ(RunTop(holder), BEHAVIOR_STAY) << "still within his time to walk out";
  Advance(0.2f);
  EXPECT_EQ(RunTop(holder), BEHAVIOR_RUN_AGAIN) << "held inside, he shoots where he stands";
}

// A running play gives the holder its spot while he may shoot from it. A
// spot beyond his range, or inside the arc for a three-point holder past
// his close range, is none for him: he goes for his own shooting spot (in
// to his range, out beyond the arc) instead of standing on it for good.
struct PLAY_SPOT_CASE {
  const char* what;
  SHOT_RANGE_CASE ratings;
  float from;            // his distance straight out from the basket
  float spot_x, spot_d;  // the play's spot: across, and out from the basket
  int32_t to_spot;       // 1 he steers to the spot, 0 along his line to the basket
  int32_t inward;        // along his line: 1 toward the basket, 0 away from it
};
constexpr PLAY_SPOT_CASE kPlaySpotCases[] = {
    {"a spot within his range", kShotRangeCases[0], 600.0f, 200.0f, 250.0f, 1, 0},
    {"a spot beyond his rated range", kShotRangeCases[3], 900.0f, 500.0f, 650.0f, 0, 1},
    {"a three-point holder's spot inside the arc", kShotRangeCases[2], 600.0f, 300.0f, 450.0f, 0, 0},
};
TEST_F(HolderRows, APlaySpotHeCannotShootFromSendsTheHolderToHisOwnSpot) {
  SetPlayState* run = Ball_GetSetPlayState();
  for (const PLAY_SPOT_CASE& c : kPlaySpotCases) {
    SCOPED_TRACE(c.what);
    SetShotRatings(holder, c.ratings);
    Util_GetGameRandomGenerator().Seed(5);
    Behavior_ClearStack(holder);
    StandFromBasket(holder, c.from);  // the arc test reads his feet
    float basket[4];
    Behavior_GetOwnBasket(holder, basket);
    const float spot_z = basket[2] - std::sqrt(c.spot_d * c.spot_d - c.spot_x * c.spot_x);
    Home()->control->phase = TEAM_COACH_PHASE_SET_PLAY;
    run->players[0] = holder;
    run->block.slots[0].target[0] = c.spot_x;
    run->block.slots[0].target[2] = spot_z;
    run->block.slots[0].target[3] = 1.0f;
    run->block.targets_valid = 1;
    Behavior_PushOffenceDefault(holder);
    Advance(1.0f);
    EXPECT_EQ(RunTop(holder), BEHAVIOR_STAY);
    EXPECT_TRUE(Behavior_IsTopRow(holder, &Behavior_SpotThenMove54)) << "no shot from where he stands";
    const float* p = holder->physics->position;
    const auto heading = [p](float x, float z) {
      return static_cast<int32_t>(Util_Atan2Angle16(x - p[0], z - p[2])) & 0xFFFF;
    };
    const auto off = [&](int32_t to) {
      return std::abs(static_cast<int16_t>(static_cast<uint16_t>(holder->controller->stick_angle - to)));
    };
    const int32_t to_spot = heading(c.spot_x, spot_z);
    const int32_t to_basket = heading(basket[0], basket[2]);
    ASSERT_GT(holder->controller->stick_magnitude, 0.0f);
    if (c.to_spot) {
      EXPECT_LT(off(to_spot), 0x1000) << "toward the play's spot";
    } else {
      EXPECT_GT(off(to_spot), 0x1000) << "not toward the play's spot";
      EXPECT_LT(off(c.inward ? to_basket : (to_basket + 0x8000) & 0xFFFF), 0x2000)
          << (c.inward ? "in toward the basket" : "out beyond the arc");
    }
    run->block.targets_valid = 0;
    run->players[0] = nullptr;
    Home()->control->phase = 0;
  }
}

// The range is drawn once while he holds the ball, again at his next catch.
TEST_F(HolderRows, TheShotRangeIsDrawnAgainAtEachCatch) {
  SetShotRatings(holder, kShotRangeCases[0]);
  PlaceFromBasket(holder, 500.0f);
  BEHAVIOR_ENTRY* e = Behavior_PushOffenceDefault(holder);
  RunTop(holder);
  SetShotRatings(holder, kShotRangeCases[2]);
  RunTop(holder);
  EXPECT_FLOAT_EQ(Behavior_GetWordFloat(e->params, 5), 365.76f) << "kept while he holds the ball";
  Ball_ReleaseFromHolder(Ball_GetCurrentBall(), 8);
  RunTop(holder);
  Ball_SetHolder(Ball_GetCurrentBall(), holder);
  Advance(1.0f);
  StandFromBasket(holder, 780.0f);
  EXPECT_EQ(RunTop(holder), BEHAVIOR_RUN_AGAIN) << "780 cm is inside his new three-point range";
  EXPECT_FLOAT_EQ(Behavior_GetWordFloat(e->params, 5), 762.0f);
}

// Behind the basket line the line from the basket through the holder runs
// over the end line: his shooting spot is taken in front of the basket and
// inside the lines, so he walks back into the court (he walked out of bounds
// with the ball). Each case: his place off the basket along x and z (z
// measured toward the end line), his rated shot range and whether his shot
// is not yet due (a holder who may not shoot there stood for good). No
// shot is taken from there (its clip carried the shooter over the line).
struct BEHIND_THE_BASKET_CASE {
  const char* what;
  float x, behind;
  SHOT_RANGE_CASE range;
  bool waiting = false;
};
constexpr BEHIND_THE_BASKET_CASE kBehindTheBasketCases[] = {
    {"too close to shoot, right under the board", 20.0f, 150.0f, kShotRangeCases[0]},
    {"out of his close range, by the end line", 500.0f, 145.0f, kShotRangeCases[0]},
    {"out of his long range, in the corner behind", 700.0f, 150.0f, kShotRangeCases[1]},
    {"within his range, his shot not yet due", 30.0f, 170.0f, kShotRangeCases[1], true},
    {"within his range, his shot due: none from behind the board", 150.0f, 140.0f, kShotRangeCases[1]},
    {"just behind the line, his shot due: the mirror would lie within arrival", 350.0f, 10.0f, kShotRangeCases[1]},
};

TEST_F(HolderRows, AHolderBehindTheBasketWalksOutInFrontOfItNotOverTheEndLine) {
  const float dir = static_cast<float>(Behavior_GetTeamDirection(holder));
  float basket[4];
  Behavior_GetOwnBasket(holder, basket);
  for (const BEHIND_THE_BASKET_CASE& c : kBehindTheBasketCases) {
    SCOPED_TRACE(c.what);
    Behavior_ClearStack(holder);
    SetShotRatings(holder, c.range);
    Place(holder, c.x, basket[2] + dir * c.behind);
    Behavior_PushOffenceDefault(holder);
    if (!c.waiting) Advance(1.0f);
    EXPECT_EQ(RunTop(holder), BEHAVIOR_STAY);
    ASSERT_TRUE(Behavior_IsTopRow(holder, &Behavior_SpotThenMove54));
    ASSERT_GT(holder->controller->stick_magnitude, 0.0f);
    float sn = 0.0f, cs = 1.0f;
    Util_AngleSinCos(holder->controller->stick_angle, &sn, &cs);
    EXPECT_LT(cs * dir, 0.0f) << "he heads away from the end line";
  }
}

// Held behind the line (a defender in his way), he shoots as he may once
// he has stood there 1.5 s.
TEST_F(HolderRows, AHolderHeldBehindTheBasketLineShootsAfterHisWait) {
  const float dir = static_cast<float>(Behavior_GetTeamDirection(holder));
  float basket[4];
  Behavior_GetOwnBasket(holder, basket);
  SetShotRatings(holder, kShotRangeCases[1]);
  Place(holder, 150.0f, basket[2] + dir * 140.0f);
  Behavior_PushOffenceDefault(holder);
  Advance(1.0f);
  RunTop(holder);
  ASSERT_TRUE(Behavior_IsTopRow(holder, &Behavior_SpotThenMove54)) << "he walks out first";
  Advance(1.4f);
  RunTop(holder);
  EXPECT_TRUE(Behavior_IsTopRow(holder, &Behavior_SpotThenMove54));
  Advance(0.2f);
  RunTop(holder);
  EXPECT_TRUE(Behavior_IsTopRow(holder, &Behavior_ShotAttempt));
}

TEST_F(HolderRows, TheDefaultWaitsForItsNotBeforeTime) {
  PlaceFromBasket(holder, 300.0f);
  BEHAVIOR_ENTRY* e = Behavior_PushOffenceDefault(holder);
  const float not_before = Behavior_GetWordFloat(e->params, 8 + 4);
  ASSERT_GT(not_before, GameTimer_GetRootSeconds());
  RunTop(holder);
  EXPECT_TRUE(Behavior_IsTopRow(holder, &Behavior_SpotThenMove54));
  GameTimer_SetRootSeconds(not_before);
  RunTop(holder);
  EXPECT_TRUE(Behavior_IsTopRow(holder, &Behavior_ShotAttempt));
}

TEST_F(HolderRows, APlayerWithoutTheBallAndNoPlaySpotStands) {
  Behavior_PushOffenceDefault(mate);
  mate->controller->stick_magnitude = 0.8f;
  EXPECT_EQ(RunTop(mate), BEHAVIOR_STAY);
  EXPECT_EQ(mate->controller->stick_magnitude, 0.0f);
  EXPECT_TRUE(Behavior_IsTopRow(mate, &Behavior_SpotThenMove54));
}

// Left in the backcourt (a thrower-in, a passer whose break row ended), a
// player without the ball comes up to a shooting spot within his rated
// range and goes on to it past the half line; he holds still while a
// team-mate passes, and outside live play he stands.
TEST_F(HolderRows, APlayerLeftInTheBackcourtComesUpToAShootingSpot) {
  float basket[4];
  Behavior_GetOwnBasket(mate, basket);
  const float range = Behavior_GetRatedRange(mate);
  Place(mate, 200.0f, -500.0f);
  Behavior_PushOffenceDefault(mate);
  EXPECT_EQ(RunTop(mate), BEHAVIOR_STAY);
  EXPECT_GT(mate->controller->stick_magnitude, 0.5f);
  const float r = static_cast<float>(mate->controller->stick_angle & 0xFFFF) * (6.2831853f / 65536.0f);
  EXPECT_GT(std::cos(r), 0.9f) << "up the floor toward the basket";
  Place(mate, 200.0f, 100.0f);  // over the half line, still out of his range
  ASSERT_GT(std::hypot(200.0f - basket[0], 100.0f - basket[2]), range);
  RunTop(mate);
  EXPECT_GT(mate->controller->stick_magnitude, 0.5f) << "on to his spot";
  // The shooting spot: on the line to the basket, inside his range.
  const float d = std::hypot(200.0f - basket[0], 100.0f - basket[2]);
  const float want = range - 121.92f;
  Place(mate, basket[0] + (200.0f - basket[0]) / d * want, basket[2] + (100.0f - basket[2]) / d * want);
  RunTop(mate);
  EXPECT_EQ(mate->controller->stick_magnitude, 0.0f) << "at his spot";
  Place(mate, 200.0f, 100.0f);
  RunTop(mate);
  EXPECT_EQ(mate->controller->stick_magnitude, 0.0f) << "arrived once: in the front court he holds his place";

  Behavior_ClearStack(mate);
  Place(mate, 200.0f, -500.0f);
  Behavior_PushOffenceDefault(mate);
  static const ANIM_STATE_DESC kPassing = {0x1f000000u};  // the holder's pass state
  const ANIM_STATE_DESC* was = holder->anim_state->desc;
  holder->anim_state->desc = &kPassing;
  mate->controller->stick_magnitude = 0.8f;
  RunTop(mate);
  EXPECT_EQ(mate->controller->stick_magnitude, 0.0f) << "holds still while the pass is thrown";
  holder->anim_state->desc = was;
  GameType_SetState(GAME_STATE_DEAD_BALL);
  mate->controller->stick_magnitude = 0.8f;
  RunTop(mate);
  EXPECT_EQ(mate->controller->stick_magnitude, 0.0f) << "a restart places its players";
  GameType_SetState(GAME_STATE_LIVE);
  RunTop(mate);
  EXPECT_GT(mate->controller->stick_magnitude, 0.5f);
}

// The holder's shot request is the jump-shot move, which enters the shot
// state (the shot choice there picks the shot).
constexpr int32_t kJumpShotMove = 19;

TEST_F(HolderRows, TheShotAttemptRequestsTheJumpShotThenHandsOverToTheFollowUp) {
  PlaceFromBasket(holder, 300.0f);
  Behavior_PushShotAttempt(holder);
  BEHAVIOR_ENTRY* e = Behavior_GetTop(holder);
  RunTop(holder);
  EXPECT_EQ(holder->controller->requested_move, 0) << "before its not-before time";
  GameTimer_SetRootSeconds(Behavior_GetWordFloat(e->params, 4));
  EXPECT_EQ(RunTop(holder), BEHAVIOR_STAY);
  EXPECT_EQ(holder->controller->requested_move, kJumpShotMove);
  EXPECT_EQ(Behavior_GetWord(e->params, 16), 1);

  // The ball leaves: the attempt gives way to its follow-up.
  Ball_ReleaseFromHolder(Ball_GetCurrentBall(), 8);
  RunTop(holder);
  EXPECT_TRUE(Behavior_IsTopRow(holder, &Behavior_ShotFollowUp));
  EXPECT_EQ(Behavior_FindEntry(holder, &Behavior_ShotAttempt), nullptr);
  EXPECT_EQ(RunTop(holder), BEHAVIOR_STAY) << "while the ball is away";

  // His own rebound: the follow-up gives way to the rows under it.
  Ball_SetHolder(Ball_GetCurrentBall(), holder);
  EXPECT_EQ(RunTop(holder), BEHAVIOR_POP);
}

TEST_F(HolderRows, TheShotAttemptPopsWhenTheShotMayNoLongerBeTaken) {
  struct CASE {
    const char* what;
    float distance;
    int32_t state;
    bool release;
  };
  const CASE cases[] = {
      {"too far", 1400.0f, GAME_STATE_LIVE, false},
      {"under the basket", 100.0f, GAME_STATE_LIVE, false},
      {"out of live play", 300.0f, 8, false},
      {"the ball gone before any request", 300.0f, GAME_STATE_LIVE, true},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    StageHomePass();
    PlaceFromBasket(holder, c.distance);
    GameType_SetState(c.state);
    if (c.release) Ball_ReleaseFromHolder(Ball_GetCurrentBall(), 8);
    Behavior_ClearStack(holder);
    Behavior_PushShotAttempt(holder);
    EXPECT_EQ(RunTop(holder), BEHAVIOR_POP);
    EXPECT_NE(holder->controller->requested_move, kJumpShotMove);
  }
}

// ------------------------------------------------------------ the end-of-clock row

// The row decides once and acts: no player stays on it for good (a holder
// left on it over the end line stood there with the ball).
TEST_F(HolderRows, TheClockEndActsOnItsDecisionAndNeverHoldsForGood) {
  struct CASE {
    const char* what;
    float distance;  // from the basket; below 0 past its line
    bool with_ball;
    int32_t preset;  // a decision already made, 0 none
    int32_t result;
  };
  const CASE cases[] = {
      {"past the basket line", -200.0f, true, 0, BEHAVIOR_POP},
      {"without the ball", 500.0f, false, 0, BEHAVIOR_POP},
      {"a hold whose delay has run", 500.0f, true, 3, BEHAVIOR_POP},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    StageHomePass();
    PlaceFromBasket(holder, c.distance);
    if (!c.with_ball) Ball_ReleaseFromHolder(Ball_GetCurrentBall(), 8);
    Behavior_ClearStack(holder);
    ASSERT_TRUE(Behavior_PushClockEnd(holder, 0));
    BEHAVIOR_ENTRY* e = Behavior_GetTop(holder);
    if (c.preset) Behavior_PutWord(e, 0, c.preset);
    EXPECT_EQ(RunTop(holder), c.result);
    if (!c.preset && c.with_ball) EXPECT_EQ(Behavior_GetWord(e->params, 0), 1) << "the decision is recorded";
  }

  // A hold stands until its delay, then pops.
  StageHomePass();
  PlaceFromBasket(holder, 500.0f);
  Behavior_ClearStack(holder);
  Behavior_PushClockEnd(holder, 0);
  BEHAVIOR_ENTRY* e = Behavior_GetTop(holder);
  Behavior_PutWord(e, 0, 3);
  Behavior_PutFloat(e, 3, GameTimer_GetRootSeconds() + 0.5f);
  EXPECT_EQ(RunTop(holder), BEHAVIOR_STAY);
  Advance(0.5f);
  EXPECT_EQ(RunTop(holder), BEHAVIOR_POP);

  // A shoot decision becomes the shot attempt.
  Behavior_ClearStack(holder);
  Behavior_PushClockEnd(holder, 0);
  Behavior_PutWord(Behavior_GetTop(holder), 0, 2);
  RunTop(holder);
  EXPECT_TRUE(Behavior_IsTopRow(holder, &Behavior_ShotAttempt));
  EXPECT_FALSE(Behavior_HasClockEnd(holder));
}

// ------------------------------------------------------------ waits and passes

TEST_F(HolderRows, TheParameterWaitStandsItsTimeThenPops) {
  Behavior_PushWaitParamTime(holder, 0.5f);
  holder->controller->stick_magnitude = 1.0f;
  EXPECT_EQ(RunTop(holder), BEHAVIOR_STAY);
  EXPECT_EQ(holder->controller->stick_magnitude, 0.0f);
  Advance(0.4f);
  EXPECT_EQ(RunTop(holder), BEHAVIOR_STAY);
  Advance(0.1f);
  EXPECT_EQ(RunTop(holder), BEHAVIOR_POP);
}

TEST_F(HolderRows, ThePassTurnsTowardTheReceiverThenRequestsThePass) {
  holder->physics->facing = 0x8000;  // away from the mate at (400, 900)
  Behavior_PushPassToReceiver(holder, mate, 0, 0);
  EXPECT_EQ(RunTop(holder), BEHAVIOR_STAY);
  const int32_t toward = static_cast<int32_t>(Util_Atan2Angle16(400.0f, 600.0f)) & 0xFFFF;
  EXPECT_EQ(holder->controller->stick_angle, toward);
  EXPECT_EQ(holder->controller->stick_magnitude, 1.0f);
  EXPECT_NE(holder->controller->buttons & 0x20u, 0u);
  EXPECT_NE(holder->controller->requested_move, 122);

  holder->physics->facing = toward + 0x1555;  // just inside the tolerance
  EXPECT_EQ(RunTop(holder), BEHAVIOR_STAY);
  EXPECT_EQ(holder->controller->requested_move, 122);
  EXPECT_EQ(static_cast<uint32_t>(holder->controller->move_arg), Actor_GetHandle(mate)) << "the receiver";
}

TEST_F(HolderRows, ThePassPopsUnlessTheActorHoldsItsBallForAnotherReceiver) {
  Behavior_PushPassToReceiver(holder, holder, 0, 0);
  EXPECT_EQ(RunTop(holder), BEHAVIOR_POP) << "to himself";
  Behavior_ClearStack(holder);
  Behavior_PushPassToReceiver(holder, nullptr, 0, 0);
  EXPECT_EQ(RunTop(holder), BEHAVIOR_POP) << "no receiver";
  Behavior_ClearStack(mate);
  Behavior_PushPassToReceiver(mate, holder, 0, 0);
  EXPECT_EQ(RunTop(mate), BEHAVIOR_POP) << "not the holder of that ball";
}

// ------------------------------------------------------------ option-driven handlers

TEST_F(HolderRows, TheAttackOptionsRequestTheirMoves) {
  EXPECT_EQ(Behavior_GetAttackOptionMove(1), 19);
  EXPECT_EQ(Behavior_GetAttackOptionMove(4), 81);
  EXPECT_EQ(Behavior_GetAttackOptionMove(0), 0);
  EXPECT_EQ(Behavior_GetAttackOptionMove(5), 0);
  int32_t seen86 = 0, seen_other = 0;
  for (int32_t i = 0; i < 300; ++i) {
    const int32_t m2 = Behavior_GetAttackOptionMove(2);
    ASSERT_TRUE(m2 == 86 || m2 == 87 || m2 == 89) << m2;
    (m2 == 86 ? seen86 : seen_other) += 1;
    const int32_t m3 = Behavior_GetAttackOptionMove(3);
    ASSERT_TRUE(m3 >= 82 && m3 <= 84) << m3;
  }
  // 86 a third of the time.
  EXPECT_GT(seen86, 60);
  EXPECT_GT(seen_other, seen86);
}

TEST_F(HolderRows, TheHandlerAttackStartsItsFirstOptionAndWaitsForTheNext) {
  Behavior_PushBallHandlerAttack(holder);
  BEHAVIOR_ENTRY* e = Behavior_GetTop(holder);
  const int32_t result = RunTop(holder);
  const int32_t first = Behavior_GetWord(e->params, 0);
  EXPECT_EQ(Behavior_GetWord(e->params, 2), 1) << "the chain count";
  if (first == 0) {
    EXPECT_TRUE(Behavior_IsTopRow(holder, &Behavior_TurnOffBasketAngle));
  } else if (first == 5) {
    EXPECT_EQ(result, BEHAVIOR_POP);
  } else {
    EXPECT_EQ(result, BEHAVIOR_STAY);
    EXPECT_NE(holder->controller->requested_move, 0) << "option " << first;
  }
  Ball_ReleaseFromHolder(Ball_GetCurrentBall(), 8);
  Behavior_ClearStack(holder);
  Behavior_PushBallHandlerAttack(holder);
  EXPECT_EQ(RunTop(holder), BEHAVIOR_POP) << "without the ball";
}

TEST_F(HolderRows, TheHandlerOptionsPopWithoutTheBallAndStandWithoutAChoice) {
  GameType_SetState(8);  // the choice's gate says no outside live play
  Behavior_PushHandlerOptions(holder);
  holder->controller->stick_magnitude = 1.0f;
  EXPECT_EQ(RunTop(holder), BEHAVIOR_STAY);
  EXPECT_EQ(holder->controller->stick_magnitude, 0.0f);
  Behavior_ClearStack(mate);
  Behavior_PushHandlerOptions(mate);
  EXPECT_EQ(RunTop(mate), BEHAVIOR_POP);
}

TEST_F(HolderRows, TheRatingDriveDrivesToItsDepthThenPops) {
  PlaceFromBasket(holder, 900.0f);
  BEHAVIOR_ENTRY* e = Behavior_PushRatingDrive(holder);
  const float depth = Behavior_GetWordFloat(e->params, 1);
  ASSERT_GE(depth, 365.76f);
  ASSERT_LT(depth, 731.52f);
  EXPECT_EQ(RunTop(holder), BEHAVIOR_STAY);
  EXPECT_GT(holder->controller->stick_magnitude, 0.0f);
  PlaceFromBasket(holder, depth);
  EXPECT_EQ(RunTop(holder), BEHAVIOR_POP);
}

TEST_F(HolderRows, TheConeOutletHandsOverToThePassToTheNearestMateInTheCone) {
  // Only the slot-2 player stands between the holder and the basket.
  for (int32_t s = 3; s <= 5; ++s) Place(Slot(Home(), s), -600.0f, -1000.0f - 50.0f * static_cast<float>(s));
  Behavior_PushTeammateConePass(holder, 0);
  EXPECT_EQ(RunTop(holder), BEHAVIOR_RUN_AGAIN);
  ASSERT_TRUE(Behavior_IsTopRow(holder, &Behavior_PassToReceiver));
  EXPECT_EQ(Behavior_FindEntry(holder, &Behavior_TeammateConePass), nullptr);
  EXPECT_EQ(Behavior_WordActor(static_cast<uint32_t>(Behavior_GetWord(Behavior_GetTop(holder)->params, 0))), mate);
  Behavior_ClearStack(mate);
  Behavior_PushTeammateConePass(mate, 0);
  EXPECT_EQ(RunTop(mate), BEHAVIOR_POP) << "without the ball";
}

TEST_F(HolderRows, ThePullUpShootsAtItsSpotOrGivesWay) {
  float basket[4];
  Behavior_GetOwnBasket(holder, basket);
  const float dir = static_cast<float>(Behavior_GetTeamDirection(holder));
  // No route in the play data: the court evaluation's decision has nothing
  // to follow and is not pushed.
  const uint32_t route[9] = {};
  struct CASE {
    const char* what;
    float distance;
    bool pull_up;
  };
  const CASE cases[] = {{"in range: the pull-up", 300.0f, true}, {"out of range: it gives way", 1400.0f, false}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    Behavior_ClearStack(holder);
    holder->controller->requested_move = 0;
    const float spot[4] = {0.0f, 0.0f, basket[2] - dir * c.distance, 1.0f};
    Place(holder, 0.0f, spot[2] - dir * 300.0f);
    ASSERT_EQ(Behavior_PushStopThenMove54(holder, 0, spot, route), 1);
    EXPECT_EQ(RunTop(holder), BEHAVIOR_STAY);
    EXPECT_TRUE(Behavior_IsTopRow(holder, &Behavior_StopThenMove54)) << "on his way";
    EXPECT_GT(holder->controller->stick_magnitude, 0.0f);
    Place(holder, spot[0], spot[2]);
    RunTop(holder);
    EXPECT_EQ(Behavior_IsTopRow(holder, &Behavior_StopThenMove54), c.pull_up ? 1 : 0);
    EXPECT_EQ(holder->controller->requested_move, c.pull_up ? kJumpShotMove : 0);
    EXPECT_EQ(Behavior_FindEntry(holder, &Behavior_CourtEvalDecision), nullptr);
  }
}

// ------------------------------------------------------------ in a match

// With the default clip set loaded, so that the players' locomotion moves
// them.
class HolderInAMatch : public match_fixture::GAME_START_TEST {
 protected:
  default_clips_fixture::LOADED_CLIPS clips;
};

// The program's frame with the default rows: within a possession the
// holder's shot request starts a real shot (the ball leaves his hands in
// flight).
TEST_F(HolderInAMatch, TheHolderShootsWithinAPossession) {
  StartLivePossession(86);
  match_fixture::SetClock(1, 600.0f);
  bool shot = false;
  for (int32_t f = 0; f < 60 * 12 && !shot; ++f) {
    Player_StepGameFrame(1.0f / 60.0f);
    shot = Ball_GetCurrentBall()->state == 3;
  }
  EXPECT_TRUE(shot);
}

// The program's frame: a holder whose range is close shoots from inside
// it, not from where he first may (950 cm out, his rated range 1036 cm).
TEST_F(HolderInAMatch, TheHolderTakesHisShotFromInsideHisOwnRange) {
  TEAM_GAME_RECORD* o = StartLivePossession(86);
  match_fixture::SetClock(1, 600.0f);
  GAME_ACTOR* holder = Slot(o, 1);
  SetShotRatings(holder, kShotRangeCases[0]);
  // The frame's cache refresh reads his row again: it carries the same
  // touch (ratings 31-33 are attributes 2-4), put back afterwards.
  struct PUT_BACK {
    uint8_t* touch;
    uint8_t kept[3];
    ~PUT_BACK() { std::memcpy(touch, kept, 3); }
  } put_back{Player_GetActorGameState(holder)->player->attributes + 2, {}};
  std::memcpy(put_back.kept, put_back.touch, 3);
  put_back.touch[0] = 99, put_back.touch[1] = 25, put_back.touch[2] = 25;
  float basket[4];
  Behavior_GetOwnBasket(holder, basket);
  Place(holder, basket[0], basket[2] - static_cast<float>(Actor_GetAttackDirection(o)) * 950.0f);
  GAME_BALL* ball = Ball_GetCurrentBall();
  float released_at = -1.0f;
  for (int32_t f = 0; f < 60 * 20 && released_at < 0.0f; ++f) {
    Player_StepGameFrame(1.0f / 60.0f);
    if (ball->state == 3 && ball->shooter == holder) {
      const float dx = holder->physics->position[0] - basket[0], dz = holder->physics->position[2] - basket[2];
      released_at = std::sqrt(dx * dx + dz * dz);
    }
    if (ball->holder != holder && ball->state != 3) break;  // he passed or lost it
  }
  ASSERT_GE(released_at, 0.0f) << "no shot of his";
  EXPECT_LE(released_at, 365.76f + 30.0f);
}

// The program's frame with each of the default league's perimeter starters
// (the guards and the small forward) open on the wing beyond the arc, the
// defence far off: over seeded possessions some of each one's shots are
// threes, taken from out there. The shipped touch and range ratings decide
// it: a shooter whose range rating held him inside 518 cm, or whose 12 ft
// touch outweighed his three, never shot one.
TEST_F(HolderInAMatch, OpenPerimeterStartersBeyondTheArcTakeThreesOverSeededPossessions) {
  constexpr uint32_t kSeeds = 6;
  for (int32_t slot = 1; slot <= 3; ++slot) {
    SCOPED_TRACE(slot);
    int32_t shots = 0, threes = 0;
    for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
      TEAM_GAME_RECORD* o = StartLivePossession(seed);
      match_fixture::SetClock(1, 600.0f);
      GAME_ACTOR* holder = Slot(o, slot);
      ASSERT_NE(holder, nullptr);
      Ball_SetHolder(Ball_GetCurrentBall(), holder);
      const float dir = static_cast<float>(Actor_GetAttackDirection(o));
      float basket[4];
      Behavior_GetOwnBasket(holder, basket);
      Place(holder, basket[0] + 500.0f, basket[2] - dir * 600.0f);
      int32_t i = 0;
      for (GAME_ACTOR* d = o->opponent->first_player; d; d = Actor_GetNextTeammate(d), ++i)
        Place(d, -600.0f + 150.0f * static_cast<float>(i), -dir * 1000.0f);
      GAME_BALL* ball = Ball_GetCurrentBall();
      for (int32_t f = 0; f < 60 * 10; ++f) {
        Player_StepGameFrame(1.0f / 60.0f);
        if (ball->state == 3 && ball->shooter == holder) {
          ++shots;
          if (Rules_IsActorBeyondArc(holder)) ++threes;
          break;
        }
        if (ball->holder != holder && ball->state != 3) break;  // he passed or lost it
      }
    }
    EXPECT_GE(threes, 2) << threes << " threes of " << shots << " shots";
  }
}

// The program's frame: a holder left with only the end-of-clock row over
// his end line does not stand there; his default takes him back and the
// ball moves on.
TEST_F(HolderInAMatch, AHolderLeftOnTheClockEndPastTheEndLineDoesNotStand) {
  TEAM_GAME_RECORD* o = StartLivePossession(86);
  match_fixture::SetClock(1, 600.0f);
  GAME_ACTOR* holder = Slot(o, 1);
  const float d = static_cast<float>(Actor_GetAttackDirection(o));
  Place(holder, -400.0f, d * 1500.0f);
  Behavior_ClearStack(holder);
  Behavior_PushClockEnd(holder, 0);
  GAME_BALL* ball = Ball_GetCurrentBall();
  const float start_z = holder->physics->position[2];
  bool moved_on = false;
  for (int32_t f = 0; f < 60 * 6 && !moved_on; ++f) {
    Player_StepGameFrame(1.0f / 60.0f);
    moved_on = ball->holder != holder || std::fabs(holder->physics->position[2] - start_z) > 60.0f;
  }
  EXPECT_FALSE(Behavior_HasClockEnd(holder));
  EXPECT_TRUE(moved_on) << "still standing with the ball past the end line";
}

// The pass turn in the program's frame: the holder told to turn toward a
// receiver behind him (stick toward him with the turn button held) turns
// where he stands, then requests the pass.
TEST_F(HolderInAMatch, ThePassTurnTurnsTheHolderOnHisSpotThenRequestsThePass) {
  GameMode_SetScaleLevel(0, 0, 1);  // the program's level
  TEAM_GAME_RECORD* o = StartLivePossession(86);
  match_fixture::SetClock(1, 600.0f);
  GAME_ACTOR* holder = Slot(o, 1);
  GAME_ACTOR* mate = Slot(o, 2);
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
    if (a != holder && a != mate) Place(a, 0.0f, -1200.0f * static_cast<float>(Actor_GetAttackDirection(o)));
  Place(holder, 0.0f, 0.0f);
  Place(mate, 0.0f, 500.0f);
  holder->physics->facing = 0x8000;  // his back to the receiver
  // The receiver waits where he stands (in his backcourt he would come up).
  Behavior_ClearStack(mate);
  Behavior_PushWaitParamTime(mate, 3.0f);
  Behavior_ClearStack(holder);
  Behavior_PushPassToReceiver(holder, mate, 0, 0);
  float farthest = 0.0f;
  bool requested = false;
  for (int32_t f = 0; f < 3 * 60 && !requested; ++f) {
    Player_StepGameFrame(1.0f / 60.0f);
    requested = holder->controller->requested_move == 122;
    const float dx = holder->physics->position[0], dz = holder->physics->position[2];
    farthest = std::fmax(farthest, std::sqrt(dx * dx + dz * dz));
  }
  EXPECT_TRUE(requested) << "facing " << holder->physics->facing;
  EXPECT_LE(std::abs(static_cast<int16_t>(static_cast<uint16_t>(holder->physics->facing))), 0x1555);
  EXPECT_LT(farthest, 30.0f) << "a turn, not a run";
  GameMode_SetScaleLevel(0, 0, 0);
}

}  // namespace holder_decision_rows_test

namespace holder_decision_rows_test {

// The program's frame: a holder who catches the ball by a line with his
// back to the court (facing the corner, or his own end line after a
// rebound) turns where he stands toward his way in rather than run his
// facing's way over the line; one behind the board with his shot due
// comes out in front of it (he stood there for good). One case per row that
// walks a holder.
struct TURN_BACK_CASE {
  const char* what;
  float x, z;      // along the attack (z toward the attacked basket)
  float face_x, face_z;
  // 0 the offence default, 1 the rebounder's break, 2 the default with the
  // shot due, 3 the lane leave over the default
  int32_t row;
};
constexpr TURN_BACK_CASE kTurnBackCases[] = {
    {"the offence default in the corner, facing it", -685.0f, 1251.0f, -0.8f, 0.6f, 0},
    {"the offence default on the wing, facing the sideline", 600.0f, 1130.0f, 0.9f, -0.45f, 0},
    {"the rebounder under his own basket, facing his end line", -110.0f, -1386.0f, -0.17f, -0.99f, 1},
    {"the offence default behind the board, his shot due", 160.0f, 1410.0f, -0.75f, -0.67f, 2},
    {"the offence default just behind the basket line, his shot due", 356.0f, 1280.0f, -1.0f, 0.0f, 2},
    {"leaving the lane by the end line, facing it", -74.0f, 1384.0f, 0.02f, 1.0f, 3},
};

TEST_F(HolderInAMatch, AHolderWithHisBackToTheCourtTurnsInsteadOfRunningOverTheLine) {
  GameMode_SetScaleLevel(0, 0, 1);  // the program's level
  for (const TURN_BACK_CASE& c : kTurnBackCases) {
    SCOPED_TRACE(c.what);
    TEAM_GAME_RECORD* o = StartLivePossession(86);
    match_fixture::SetClock(1, 600.0f);
    const float d = static_cast<float>(Actor_GetAttackDirection(o));
    GAME_ACTOR* holder = Slot(o, 1);
    Player_StepGameFrame(1.0f / 60.0f);
    Place(holder, c.x * d, c.z * d);
    holder->physics->facing = static_cast<int32_t>(Util_Atan2Angle16(c.face_x * d, c.face_z * d)) & 0xFFFF;
    Behavior_ClearStack(holder);
    if (c.row != 1) {
      BEHAVIOR_ENTRY* e = Behavior_PushOffenceDefault(holder);
      if (c.row == 2) Behavior_SetWordFloat(e->params, 12, 0.0f);  // the shot block's not-before time
      if (c.row == 3) Behavior_PushLeaveLane(holder);
    } else {
      o->control->phase = 0;
      Actor_StartTransitionAfterRebound(holder);
    }
    GAME_BALL* ball = Ball_GetCurrentBall();
    float over = -1000.0f;
    bool in_front = false;
    for (int32_t f = 0; f < 3 * 60 && ball->holder == holder; ++f) {
      Player_StepGameFrame(1.0f / 60.0f);
      const float* p = holder->physics->position;
      over = std::fmax(over, std::fmax(std::fabs(p[0]) - 762.0f, std::fabs(p[2]) - 1432.56f));
      in_front = in_front || p[2] * d < 1274.445f;
    }
    EXPECT_LT(over, 0.0f) << "he ran over a line with the ball";
    EXPECT_TRUE(in_front) << "he stayed behind the board with the ball";
  }
  GameMode_SetScaleLevel(0, 0, 0);
}

}  // namespace holder_decision_rows_test

namespace holder_decision_rows_test {

// The program's frame: a player without the ball left over a sideline in
// his front court (where he holds his place), facing out, turns and steps
// back inside before a pass can reach him there.
TEST_F(HolderInAMatch, AnOffBallPlayerOverALineStepsBackInside) {
  TEAM_GAME_RECORD* o = StartLivePossession(86);
  match_fixture::SetClock(1, 600.0f);
  const float d = static_cast<float>(Actor_GetAttackDirection(o));
  GAME_ACTOR* holder = Slot(o, 1);
  GAME_ACTOR* mate = Slot(o, 2);
  Behavior_ClearStack(holder);
  Behavior_PushWaitParamTime(holder, 10.0f);
  Player_StepGameFrame(1.0f / 60.0f);
  Place(mate, 792.0f * d, 1038.0f * d);
  mate->physics->facing = static_cast<int32_t>(Util_Atan2Angle16(d, 0.0f)) & 0xFFFF;  // facing out
  Behavior_ClearStack(mate);
  Behavior_PushOffenceDefault(mate);
  bool inside = false;
  for (int32_t f = 0; f < 2 * 60 && !inside; ++f) {
    Player_StepGameFrame(1.0f / 60.0f);
    inside = std::fabs(mate->physics->position[0]) < 762.0f - 30.48f;
  }
  EXPECT_TRUE(inside) << "still at x " << mate->physics->position[0];
}

}  // namespace holder_decision_rows_test
