// HORSE's spots and called shots: the tables, the lists of a place, the
// users' stepping and warp, the computer's choices, reactions and the
// raised areas' rise.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "engine/math/random.h"
#include "gameplay/gametype/street/horse_aim.h"
#include "gameplay/gametype/street/horse_shot.h"
#include "gameplay/gametype/street/horse_shot_state.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/actors/core/game_actor.h"
#include "tests/support/clip_fixture.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/gametype/street/horse_game.h"
#include "gameplay/gametype/normal/rule_presets.h"
#include "gameplay/players/clips/appearance_feeds.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_catch.h"
#include "tests/support/match_fixture.h"

namespace horse_shot_test {

uint32_t pressed = 0;
float height = -1.0f;
std::vector<std::vector<float>> areas;  // x, z pairs
int32_t ordinary = 0, released = 0, restarted = 0, triggers = 0;

class HORSE_SHOT : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    match_fixture::MATCH_TEST::SetUp();
    Start();
    pressed = 0;
    height = -1.0f;
    areas.clear();
    HORSE_SHOT_SERVICES s{};
    s.pressed_buttons = [](int32_t) { return pressed; };
    s.set_height_offset = [](GAME_ACTOR*, float h) { height = h; };
    s.raised_area = [](int32_t i, float (*out)[2], int32_t capacity) -> int32_t {
      if (i >= static_cast<int32_t>(areas.size())) return 0;
      const int32_t n = static_cast<int32_t>(areas[i].size() / 2);
      for (int32_t k = 0; k < n && k < capacity; ++k) {
        out[k][0] = areas[i][2 * k];
        out[k][1] = areas[i][2 * k + 1];
      }
      return n;
    };
    s.ordinary_launch = [](GAME_ACTOR*, GAME_BALL*) { ++ordinary; };
    s.shot_release_step = [](GAME_ACTOR*, GAME_BALL*) { ++released; };
    s.restart_shooting = [](GAME_ACTOR*) { ++restarted; };
    s.raise_shot_trigger = [] { ++triggers; };
    ordinary = released = restarted = triggers = 0;
    HorseShot_SetServices(&s);
    HorseShot_Reset();
    player = Home()->first_player;
    player->scale = 1.0f;
  }
  void TearDown() override {
    HorseShot_SetServices(nullptr);
    HorseShot_Reset();
    match_fixture::MATCH_TEST::TearDown();
  }
  void MakeUser() { player->controller->user_slot = 0; }
  void MakeComputer() { player->controller->user_slot = -1; }
  // A point at the distance from the rim toward the court centre.
  static void FromRim(float distance, float out[4]) {
    float rim[4];
    HorseShot_GetRimPoint(rim);
    out[0] = 0.0f;
    out[1] = 0.0f;
    out[2] = rim[2] - (rim[2] > 0.0f ? distance : -distance);
    out[3] = 1.0f;
  }
  GAME_ACTOR* player = nullptr;
};

TEST_F(HORSE_SHOT, SpotPositionsAndRowsOutsideTheTablesFallBackAsStated) {
  struct CASE {
    int32_t spot, flag;
    float x, y, z;
  };
  const CASE cases[] = {
      {1, 0, 1000, 2400, -2000}, {1, 1, 1000, 2370, -2500}, {5, 1, 805, 1600, -2265},
      {14, 0, 3264, 0, -850},    {14, 1, 3264, 0, -850},    {17, 0, 0, 0, 0},
      {-1, 1, 0, 0, 0},
  };
  for (const CASE& c : cases) {
    float p[4];
    HorseShot_GetSpotPosition(c.spot, c.flag, p);
    EXPECT_FLOAT_EQ(p[0], c.x) << c.spot;
    EXPECT_FLOAT_EQ(p[1], c.y) << c.spot;
    EXPECT_FLOAT_EQ(p[2], c.z) << c.spot;
    EXPECT_FLOAT_EQ(p[3], 1.0f);
  }
  EXPECT_EQ(HorseShot_GetCalledShot(58), HorseShot_GetCalledShot(0));
  EXPECT_EQ(HorseShot_GetCalledShot(-3), HorseShot_GetCalledShot(0));
  EXPECT_FLOAT_EQ(HorseShot_GetCalledShot(54)->distance2, 0.0f);
  EXPECT_EQ(HorseShot_GetCalledShot(10)->balls, 2);
  EXPECT_FLOAT_EQ(HorseShot_GetCalledShot(42)->height_adjustment, -80.0f);
  EXPECT_EQ(HorseShot_GetSpot(17), nullptr);
  EXPECT_EQ(HorseShot_GetSpot(1)->rating_adjustment, 50);
}

TEST_F(HORSE_SHOT, ThePlaceGivesTheNearMidFarOrBehindList) {
  float p[4];
  FromRim(600.0f, p);
  EXPECT_EQ(HorseShot_ListForPosition(p), HorseShot_NearList());
  FromRim(2000.0f, p);
  EXPECT_EQ(HorseShot_ListForPosition(p), HorseShot_MidList());
  FromRim(3000.0f, p);
  EXPECT_EQ(HorseShot_ListForPosition(p), HorseShot_FarList());
  // 152 cm from the point behind the basket, whichever way the attack goes.
  const float behind[4] = {152.0f, 0.0f, -1350.0f, 1.0f};
  EXPECT_EQ(HorseShot_ListForPosition(behind), HorseShot_BehindList());
  EXPECT_EQ(HorseShot_BehindList()[0], 54);
  EXPECT_EQ(HorseShot_BehindList()[1], -1);
  const float outside[4] = {153.0f, 0.0f, -1350.0f, 1.0f};
  EXPECT_NE(HorseShot_ListForPosition(outside), HorseShot_BehindList());
}

TEST_F(HORSE_SHOT, AUserWalkingIntoSpotOneIsWarpedOntoItWithListB) {
  MakeUser();
  Place(player, 1000.0f + 40.0f, -2000.0f + 40.0f);  // 56.6 cm off the centre
  HorseShot_UpdateAim(player, 1.0f / 60.0f);
  EXPECT_EQ(HorseShot_GetSpotIndex(), 1);
  EXPECT_FLOAT_EQ(player->physics->position[0], 1000.0f);
  EXPECT_FLOAT_EQ(player->physics->position[2], -2500.0f);
  EXPECT_FLOAT_EQ(height, 2370.0f);
  HorseShot_SelectCalledShot(player);  // the turn control's next frame, on the spot
  EXPECT_EQ(HorseShot_GetModule()->current_list, HorseShot_SpotList(1));
  EXPECT_EQ(HorseShot_GetCalledShotIndex(), 44);  // list B's first entry
  EXPECT_EQ(HorseShot_GetSpot(HorseShot_GetSpotIndex())->rating_adjustment, 50);

  // Outside the radius, and for a computer shooter, nothing happens.
  HorseShot_Reset();
  Place(player, 1000.0f + 45.0f, -2000.0f + 45.0f);
  EXPECT_EQ(HorseShot_TryWarp(player), 0);
  Place(player, 1000.0f, -2000.0f);
  MakeComputer();
  EXPECT_EQ(HorseShot_TryWarp(player), 0);
  EXPECT_EQ(HorseShot_GetSpotIndex(), HORSE_NO_SPOT);
}

TEST_F(HORSE_SHOT, SpotsFiveAndSevenStandBySizeWithinTheirLimits) {
  struct CASE {
    int32_t spot;
    float scale, adjustment;
  };
  const CASE cases[] = {{5, 0.85f, 12.0f}, {7, 0.85f, 12.0f}, {5, 0.7f, 12.0f}, {7, 1.12f, -10.0f},
                        {5, 1.3f, -10.0f}, {5, 1.0f, 0.0f},   {1, 0.85f, 0.0f}};
  for (const CASE& c : cases)
    EXPECT_NEAR(HorseShot_SpotSizeAdjustment(c.spot, c.scale), c.adjustment, 1e-3f) << c.spot << " " << c.scale;
  // Through the warp: spot 7's stand height 200 plus the 12 cm.
  MakeUser();
  player->scale = 0.85f;
  Place(player, 100.0f, -1800.0f);
  ASSERT_EQ(HorseShot_TryWarp(player), 1);
  EXPECT_EQ(HorseShot_GetSpotIndex(), 7);
  EXPECT_NEAR(height, 212.0f, 1e-3f);
}

TEST_F(HORSE_SHOT, StepsSkipUsedEntriesWrapAtTheEndsAndAUsedUpListFreesItself) {
  MakeUser();
  float p[4];
  FromRim(600.0f, p);
  Place(player, p[0], p[2]);
  HorseShot_SelectCalledShot(player);
  const int32_t* near = HorseShot_NearList();
  ASSERT_EQ(HorseShot_GetModule()->current_list, near);
  EXPECT_EQ(HorseShot_GetCalledShotIndex(), near[0]);
  pressed = HORSE_BUTTON_PREVIOUS;  // back from the first entry: the last
  HorseShot_SelectCalledShot(player);
  EXPECT_EQ(HorseShot_GetCalledShotIndex(), 0);  // the list's last row
  pressed = HORSE_BUTTON_NEXT;  // on past the end: the first again
  HorseShot_SelectCalledShot(player);
  EXPECT_EQ(HorseShot_GetCalledShotIndex(), near[0]);
  HorseShot_GetCalledShot(near[1])->used = 1;  // skipped
  HorseShot_SelectCalledShot(player);
  EXPECT_EQ(HorseShot_GetCalledShotIndex(), near[2]);

  // Every entry of the list used: the refresh frees them all.
  for (int32_t i = 0; near[i] != -1; ++i) HorseShot_GetCalledShot(near[i])->used = 1;
  HorseShot_UpdateList(player);
  for (int32_t i = 0; near[i] != -1; ++i) EXPECT_EQ(HorseShot_GetCalledShot(near[i])->used, 0) << near[i];

  // The random button keeps to available entries.
  pressed = HORSE_BUTTON_RANDOM;
  for (int32_t i = 1; near[i] != -1; ++i) HorseShot_GetCalledShot(near[i])->used = 1;
  for (int32_t k = 0; k < 10; ++k) {
    HorseShot_SelectCalledShot(player);
    EXPECT_EQ(HorseShot_GetCalledShotIndex(), near[0]);
  }
}

TEST_F(HORSE_SHOT, AComputerDrawsFromTheWholeTableIncludingRowsInNoList) {
  MakeComputer();
  Util_GetGameRandomGenerator().Seed(11);
  std::set<int32_t> drawn;
  for (int32_t k = 0; k < 2000; ++k) {
    HorseShot_SelectCalledShot(player);
    const int32_t row = HorseShot_GetCalledShotIndex();
    ASSERT_GE(row, 0);
    ASSERT_LT(row, HORSE_CALLED_SHOT_COUNT);
    drawn.insert(row);
  }
  for (int32_t row : {42, 43, 45, 49, 50, 51}) EXPECT_TRUE(drawn.count(row)) << row;
}

TEST_F(HORSE_SHOT, AComputersPlaceAndShotStayInTheirRanges) {
  MakeComputer();
  Util_GetGameRandomGenerator().Seed(5);
  float rim[4];
  HorseShot_GetRimPoint(rim);
  for (int32_t k = 0; k < 300; ++k) {
    float p[4];
    HorseShot_ChooseCpuSpot(p);
    EXPECT_FLOAT_EQ(p[3], 1.0f);
    const int32_t spot = HorseShot_GetSpotIndex();
    if (spot != HORSE_NO_SPOT) {
      EXPECT_TRUE(HorseShot_IsInSpot(p)) << spot;
      continue;
    }
    EXPECT_FLOAT_EQ(p[1], 0.0f);
    const int32_t row = HorseShot_ChooseCpuCalledShot(player, p);
    const HORSE_CALLED_SHOT* shot = HorseShot_GetCalledShot(row);
    const float d = std::hypot(p[0] - rim[0], p[2] - rim[2]);
    EXPECT_GE(d + 0.01f, shot->distance1) << row;
  }
}

TEST_F(HORSE_SHOT, APlaceTooCloseIsPushedOutToTheShotsLeastDistance) {
  float rim[4], c[4];
  HorseShot_GetRimPoint(rim);
  FromRim(200.0f, c);
  float b[4] = {c[0], c[1], c[2], 1.0f};
  EXPECT_EQ(HorseShot_ConstrainToShot(c, player, 5, rim, b), 1);  // row 5: 914.4
  EXPECT_NEAR(std::hypot(c[0] - rim[0], c[2] - rim[2]), 914.4f, 0.01f);
  // Within both limits the place stays.
  FromRim(1000.0f, c);
  b[0] = c[0], b[2] = c[2];
  HorseShot_ConstrainToShot(c, player, 5, rim, b);
  EXPECT_FLOAT_EQ(c[2], b[2]);
}

TEST_F(HORSE_SHOT, GenericReactionsOnlyOutsideTheCourtRectangleAndSpotsUseTheirOwn) {
  Util_GetGameRandomGenerator().Seed(2);
  Place(player, 700.0f, 1400.0f);
  EXPECT_EQ(HorseShot_MadeReaction(player, HORSE_NO_SPOT), nullptr);
  EXPECT_EQ(HorseShot_MissedReaction(player, HORSE_NO_SPOT), nullptr);
  Place(player, 800.0f, 0.0f);
  EXPECT_NE(HorseShot_MadeReaction(player, HORSE_NO_SPOT), nullptr);
  Place(player, 0.0f, -1500.0f);
  EXPECT_NE(HorseShot_MissedReaction(player, HORSE_NO_SPOT), nullptr);
  EXPECT_EQ(HorseShot_MadeReaction(player, 3), &HorseShot_GetSpot(3)->made_reaction);
  EXPECT_EQ(HorseShot_MissedReaction(player, 3), &HorseShot_GetSpot(3)->missed_reaction);
}

TEST_F(HORSE_SHOT, ARaisedAreaLiftsUpTo15CmOverHalfASecondButNotAtASpotAndBadPolygonsAreIgnored) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  areas = {
      {0, 0, 10, 0},                                          // two vertices
      std::vector<float>(42, 5.0f),                           // 21 vertices
      {-100, -100, 100, -100, nan, 100, -100, 100},           // not finite
      {-100, -100, 100, -100, 100, 100, -100, 100, -100, -100},  // closed square
  };
  HorseShot_Reset();
  EXPECT_EQ(HorseShot_GetModule()->raised_area_vertices[0], 0);
  EXPECT_EQ(HorseShot_GetModule()->raised_area_vertices[1], 0);
  EXPECT_EQ(HorseShot_GetModule()->raised_area_vertices[2], 0);
  EXPECT_EQ(HorseShot_GetModule()->raised_area_vertices[3], 5);
  const float in[4] = {50, 0, 50, 1}, out[4] = {150, 0, 50, 1};
  EXPECT_EQ(HorseShot_IsInRaisedArea(in), 1);
  EXPECT_EQ(HorseShot_IsInRaisedArea(out), 0);

  MakeComputer();
  Place(player, 50.0f, 50.0f);
  HorseShot_UpdateAim(player, 0.25f);
  EXPECT_FLOAT_EQ(height, 7.5f);
  HorseShot_UpdateAim(player, 0.5f);
  EXPECT_FLOAT_EQ(height, 15.0f);
  Place(player, 150.0f, 50.0f);
  HorseShot_UpdateAim(player, 0.25f);
  EXPECT_FLOAT_EQ(height, 7.5f);
  HorseShot_UpdateAim(player, 1.0f);
  EXPECT_FLOAT_EQ(height, 0.0f);

  HorseShot_GetModule()->spot_index = 3;
  Place(player, 50.0f, 50.0f);
  height = -1.0f;
  HorseShot_UpdateAim(player, 0.5f);
  EXPECT_FLOAT_EQ(height, -1.0f);
}

TEST_F(HORSE_SHOT, TheNewShootersTurnClearsBothAimRecordsAndTheStartedShot) {
  HORSE_AIM* one = HorseAim_GetRecord(1);
  HORSE_AIM* two = HorseAim_GetRecord(2);
  one->state = two->state = 4;
  one->bank_call = two->swish_call = 1;
  HorseShot_GetModule()->current_called_shot = HorseShot_GetCalledShot(10);
  HorseShot_GetModule()->two_releases = 1;
  EXPECT_EQ(HorseShot_GetAttemptsPerShot(), 2);
  EXPECT_EQ(HorseShot_GetCurrentCalledShot(), HorseShot_GetCalledShot(10));
  HorseShot_ResetForShooter(player);
  EXPECT_EQ(one->state, 0);
  EXPECT_EQ(two->state, 0);
  EXPECT_EQ(one->bank_call, 0);
  EXPECT_EQ(two->swish_call, 0);
  EXPECT_EQ(HorseShot_GetModule()->current_called_shot, nullptr);
  EXPECT_EQ(HorseShot_GetCurrentCalledShot(), HorseShot_GetCalledShot(HorseShot_GetShownRow()));
}

TEST_F(HORSE_SHOT, TheDifficultyAddsTheRowAndTheSpotAndStaysWithin0To130) {
  // Row 24 (99) at spot 1 (+50) is at the top whatever the rating.
  EXPECT_FLOAT_EQ(HorseShot_GetDifficultyX(player, 24, 1), 130.0f);
  // The spot counts only as 0..11.
  const float plain = HorseShot_GetDifficultyX(player, 8, HORSE_NO_SPOT);
  EXPECT_FLOAT_EQ(HorseShot_GetDifficultyX(player, 8, 12), plain);
  EXPECT_FLOAT_EQ(HorseShot_GetDifficultyX(player, 8, 0), std::min(plain + 20.0f, 130.0f));
  // The curve lies within -20..20 of the row's difficulty.
  EXPECT_GE(plain, 0.0f);
  EXPECT_LE(plain, 40.0f);
}

// A HORSE game of the home players with the current shooter holding the
// ball at a started shot.
class HORSE_SHOT_GAME : public HORSE_SHOT {
 protected:
  void SetUp() override {
    HORSE_SHOT::SetUp();
    GameTypeRules rules;
    GameTypeRules_SetHorse(&rules, 5);
    horse = static_cast<GAMETYPE_HORSE*>(GameType_BuildHorse(rules));
    GameType_SetCurrent(horse);
    horse->Reset();
    shooter = horse->GetShooter(0);
    shooter->controller->user_slot = -1;
    Place(shooter, 0.0f, -700.0f);
    ball = Ball_GetFirstBall();
    Rules_GiveBallToActor(ball, shooter);
    const float spot[4] = {0.0f, 0.0f, -700.0f, 1.0f};
    horse->ArmShot(0, spot, 2.0f);
    HorseShot_GetModule()->shot_actor = shooter;
    HorseShot_GetModule()->current_called_shot = HorseShot_GetCalledShot(8);
  }
  void TearDown() override {
    GameType_DestroyCurrent();
    HORSE_SHOT::TearDown();
  }
  static constexpr float kRelease[4] = {0.0f, 230.0f, -700.0f, 1.0f};
  GAMETYPE_HORSE* horse = nullptr;
  GAME_ACTOR* shooter = nullptr;
  GAME_BALL* ball = nullptr;
};

TEST_F(HORSE_SHOT_GAME, AComputersAimRunsToTheTriggerAndTheBallLeavesAtTheRecordsSpeed) {
  Util_GetGameRandomGenerator().Seed(4);
  HorseShot_StartAim(shooter, kRelease, nullptr);
  HORSE_AIM* one = HorseAim_GetRecord(1);
  EXPECT_EQ(one->state, 1);
  EXPECT_EQ(HorseAim_GetRecord(2)->state, 6);  // no second ball
  EXPECT_GE(one->difficulty_x, 0.0f);
  for (int32_t f = 0; f < 300 && triggers == 0; ++f) HorseShot_UpdateAim(shooter, 1.0f / 60.0f);
  EXPECT_EQ(triggers, 1);
  EXPECT_EQ(horse->armed, 0);
  one->bank_call = 0;
  const float s = std::max(one->quality, 0.75f);
  HorseShot_ReleaseBall(shooter);
  EXPECT_EQ(ball->holder, nullptr);
  EXPECT_EQ(ball->state, 3);
  EXPECT_TRUE(ball->flags & HORSE_BALL_COUNTING);
  EXPECT_FLOAT_EQ(ball->velocity[1], one->launch_velocity[1] * s);
  EXPECT_FLOAT_EQ(ball->position[2], -700.0f);
  EXPECT_EQ(ordinary, 0);
  EXPECT_EQ(released, 1);
}

TEST_F(HORSE_SHOT_GAME, ABankCallAtQualityOneTakesTheOrdinaryLaunch) {
  HorseShot_StartAim(shooter, kRelease, nullptr);
  HORSE_AIM* one = HorseAim_GetRecord(1);
  one->bank_call = 1;
  one->quality = 1.005f;
  HorseShot_ReleaseBall(shooter);
  EXPECT_EQ(ordinary, 1);
  EXPECT_EQ(released, 1);
  // Off by more than 0.01: the record's launch.
  Rules_GiveBallToActor(ball, shooter);
  HorseShot_StartAim(shooter, kRelease, nullptr);
  one->bank_call = 1;
  one->quality = 0.98f;
  HorseShot_ReleaseBall(shooter);
  EXPECT_EQ(ordinary, 1);
  EXPECT_FLOAT_EQ(ball->velocity[1], one->launch_velocity[1] * 0.98f);
}

TEST_F(HORSE_SHOT_GAME, LosingTheBallWhileAimingAbortsAndASetBankIsCalled) {
  horse->shot_set = 1;
  horse->bank_required = 1;
  HorseShot_StartAim(shooter, kRelease, nullptr);
  EXPECT_EQ(HorseAim_GetRecord(1)->bank_call, 1);
  Ball_ReleaseFromHolder(ball, 7);
  HorseShot_UpdateAim(shooter, 1.0f / 60.0f);
  EXPECT_EQ(HorseAim_GetRecord(1)->state, 0);
  EXPECT_EQ(HorseAim_GetRecord(1)->bank_call, 0);
  EXPECT_EQ(horse->armed, 0);
  EXPECT_EQ(restarted, 1);
  // A release with no ball in hand aborts the same way.
  HorseShot_ReleaseBall(shooter);
  EXPECT_EQ(restarted, 2);
  EXPECT_EQ(released, 0);
}

// The shot start in the HORSE shot state: only called shot 54 carries the
// shooter toward its target; its movement moves the aim's release point.
TEST_F(HORSE_SHOT_GAME, TheShotStartsInTheStateAndOnlyCalledShot54Moves) {
  HORSE_SHOT_MODULE* m = HorseShot_GetModule();
  m->spot_index = HORSE_NO_SPOT;
  HorseShot_StartShot(shooter, 8, 0, nullptr);
  ASSERT_TRUE(HorseShot_IsInShotState(shooter));
  const HORSE_SHOT_WORDS* w = Anim_StateParams<HORSE_SHOT_WORDS>(shooter->anim_state);
  EXPECT_EQ(w->phase, 1);
  EXPECT_EQ(w->movement[0], 0.0f);
  EXPECT_EQ(w->movement[2], 0.0f);
  EXPECT_EQ(HorseAim_GetRecord(1)->state, 1);
  EXPECT_EQ(HorseAim_GetRecord(2)->state, 6);
  const float still_z = HorseAim_GetRecord(1)->release_point[2];

  HorseShot_StartShot(shooter, HORSE_SHOT_MOVING_ROW, 0, nullptr);
  w = Anim_StateParams<HORSE_SHOT_WORDS>(shooter->anim_state);
  EXPECT_NE(w->movement[0] * w->movement[0] + w->movement[2] * w->movement[2], 0.0f);
  EXPECT_EQ(w->movement[1], 0.0f);
  EXPECT_FLOAT_EQ(HorseAim_GetRecord(1)->release_point[2], still_z + w->movement[2]);
}

// A called shot of two balls whose animation releases twice: two attempts
// per turn, the nearest free ball in the second hand, record 2 aiming it,
// and the two releases taken by records 1 and 2 in turn.
TEST_F(HORSE_SHOT_GAME, ATwiceReleasingTwoBallShotMakesTwoAttemptsAndAimsTheSecondBallByRecord2) {
  Ball_AllocateBalls(2);
  GAME_BALL* first = Ball_GetFirstBall();
  GAME_BALL* second = first->next;
  ASSERT_NE(second, nullptr);
  Rules_GiveBallToActor(first, shooter);
  second->position[0] = shooter->physics->position[0] + 50.0f;
  second->position[2] = shooter->physics->position[2];
  CLIP_DESCRIPTION d = clip_fixture::Plain(31);
  d.events = {{23, 0.0f, {}}, {HORSE_SHOT_RELEASE_EVENT, 0.3f, {}}, {HORSE_SHOT_RELEASE_EVENT, 0.6f, {}}};
  clip_fixture::WINDOW_CLIP clip(d);
  constexpr int32_t kTwoBallRow = 10;
  ASSERT_EQ(HorseShot_GetCalledShot(kTwoBallRow)->balls, 2);
  HorseShot_GetCalledShot(kTwoBallRow)->shot = {1u, clip.Clip()};
  HorseShot_GetModule()->spot_index = HORSE_NO_SPOT;
  HorseShot_StartShot(shooter, kTwoBallRow, 0, nullptr);

  const HORSE_SHOT_MODULE* m = HorseShot_GetModule();
  EXPECT_EQ(HorseShot_GetAttemptsPerShot(), 2);
  EXPECT_EQ(second->holder, shooter);
  EXPECT_EQ(m->first_ball, first);
  EXPECT_EQ(m->second_ball_hand, 24);  // the shot is held in hand 23
  // While the aim runs the second ball rides low beside him.
  HorseShot_UpdateAim(shooter, 1.0f / 60.0f);
  EXPECT_NEAR(second->position[1], 11.811f * Ball_GetScale(), 1e-3f);
  EXPECT_TRUE(first->flags & HORSE_SHOT_BALL_BIT);
  EXPECT_FALSE(second->flags & HORSE_SHOT_BALL_BIT);
  EXPECT_EQ(HorseAim_GetRecord(2)->state, 1);
  EXPECT_EQ(HorseAim_GetRecord(2)->shooter, shooter);

  for (int32_t n = 1; n <= 2; ++n) {
    HorseAim_GetRecord(n)->quality = 1.0f;
    HorseAim_GetRecord(n)->bank_call = 0;  // a bank at quality 1 takes the ordinary launch
  }
  HorseAim_GetRecord(1)->launch_velocity[1] = 500.0f;
  HorseAim_GetRecord(2)->launch_velocity[1] = 300.0f;
  // The shooting hand's ball leaves first by record 1, the carried first
  // ball second by record 2.
  HorseShot_ReleaseBall(shooter);
  EXPECT_EQ(second->holder, nullptr);
  EXPECT_EQ(first->holder, shooter);
  EXPECT_FLOAT_EQ(second->velocity[1], 500.0f);
  EXPECT_EQ(m->first_ball, nullptr);
  HorseShot_ReleaseBall(shooter);
  EXPECT_EQ(first->holder, nullptr);
  EXPECT_FLOAT_EQ(first->velocity[1], 300.0f);
  EXPECT_EQ(released, 2);
  Ball_AllocateBalls(1);
}

}  // namespace horse_shot_test

namespace horse_shot_test {
int32_t arc_draws = 0;
const void* arc_view = &arc_draws;

// The frame's arc: the current shooter's first record, then the second
// once the first is done; a computer's aim and another game draw nothing.
TEST_F(HORSE_SHOT_GAME, TheCurrentShootersArcIsDrawnOnlyForAUser) {
  HORSE_AIM_SERVICES s{};
  s.draw_overlay = [](const HORSE_AIM_OVERLAY_POSE*, const void* view) {
    ++arc_draws;
    arc_view = view;
  };
  HorseAim_SetServices(&s);
  horse->current_index = 0;
  ASSERT_EQ(horse->GetCurrentShooter(), shooter);
  auto frame = [] {
    arc_draws = 0;
    Player_DrawGameplayMarkers();
    return arc_draws;
  };
  HorseShot_StartAim(shooter, kRelease, nullptr);
  HorseShot_UpdateAim(shooter, 1.0f / 60.0f);
  EXPECT_EQ(frame(), 0);  // a computer shooter

  shooter->controller->user_slot = 0;
  HorseShot_StartAim(shooter, kRelease, nullptr);
  HORSE_AIM* one = HorseAim_GetRecord(1);
  HORSE_AIM* two = HorseAim_GetRecord(2);
  HorseShot_UpdateAim(shooter, 1.0f / 60.0f);
  ASSERT_GE(one->state, 1);
  EXPECT_EQ(frame(), 1);
  EXPECT_EQ(arc_view, nullptr);  // the current view
  one->state = 6;
  EXPECT_EQ(frame(), 0);  // no second ball: record 2 is done too
  two->shooter = shooter;
  two->controller_slot = 0;
  two->state = 2;
  EXPECT_EQ(frame(), 1);
  two->shooter = horse->GetShooter(1);
  EXPECT_EQ(frame(), 0);  // not the current shooter's
  two->shooter = shooter;
  // Clearing the current game destroys it: it is not set again.
  GameType_SetCurrent(nullptr);
  horse = nullptr;
  EXPECT_EQ(frame(), 0);
  HorseAim_SetServices(nullptr);
}
}  // namespace horse_shot_test
