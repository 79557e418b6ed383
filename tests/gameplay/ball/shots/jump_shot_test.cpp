#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/shots/jump_shot.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/multianim/tendencies/matchup_stats.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/players/order/team_game_record.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"

namespace jump_shot_test {

// Timing: the sign without a window (0 exactly at the press), and the
// window's early and late scales with their limits.
TEST(JumpShot, TimingIsZeroAtThePressAndScalesByTheWindow) {
  EXPECT_EQ(Ball_EvalShotTiming(2.0f, 2.0f, nullptr), 0.0f);
  EXPECT_EQ(Ball_EvalShotTiming(2.0f, 2.001f, nullptr), 1.0f);
  EXPECT_EQ(Ball_EvalShotTiming(2.0f, 1.999f, nullptr), -1.0f);
  const BALL_SHOT_WINDOW w = {0.5f, 0.3f, 1.55f, 0.5f};  // c = 1.0
  struct CASE {
    float release, timing;
  } cases[] = {{2.0f, 0.0f}, {1.9f, -0.5f}, {1.0f, -1.0f}, {2.25f, 0.5f}, {3.0f, 1.0f}};
  for (const CASE& c : cases) EXPECT_NEAR(Ball_EvalShotTiming(2.0f, c.release, &w), c.timing, 1e-5f) << c.release;
  const BALL_SHOT_WINDOW late = {1.2f, 0.3f, 1.55f, 0.5f};  // start past c
  EXPECT_EQ(Ball_EvalShotTiming(2.0f, 2.01f, &late), 1.0f);
  EXPECT_EQ(Ball_GetShotTiming(nullptr, 1, 0.0f), 0.0f);
}

// A 1 s shot clip (31 keys): take-off at key 6, landing at key 24, the
// root rising by `rise` cm to key 12 and back down to `land` cm, moving
// 60 cm along z; the release at 0.5 s (event 19) after event 49 at 0.35 s.
CLIP_DESCRIPTION ShotClip(float rise, float land) {
  CLIP_DESCRIPTION d = clip_fixture::Plain(31);
  for (uint32_t k = 0; k < 31; ++k) {
    const float up = k <= 12 ? rise * static_cast<float>(k) / 12.0f : rise - (rise - land) * static_cast<float>(k - 12) / 12.0f;
    d.root_keys[k].y = 100.0f + (k >= 6 && k <= 24 ? up : 0.0f);
    d.root_keys[k].z = 60.0f * static_cast<float>(k) / 30.0f;
  }
  d.events = {{40, 0.2f, {}}, {49, 0.35f, {}}, {19, 0.5f, {}}, {41, 0.8f, {}}};
  return d;
}

// The rise is the height from take-off to the apex; a clip whose peak is
// below its take-off height rises for the 0.05 s minimum. The air time
// brings the body down by the drop to landing, the horizontal speed is the
// root's travel over it, and the release frames follow the events.
TEST(JumpShot, TheFlightRisesToTheApexAndAFlatPeakTakesTheMinimumRise) {
  clip_fixture::WINDOW_CLIP up(ShotClip(40.0f, 0.0f));
  BALL_JUMP_SHOT_FLIGHT f{};
  Ball_SetUpJumpShotFlight(&f, up.Clip(), 1.0f, 0, 3, 1.0f);
  const float h0 = Anim_SampleRootHeight(up.Clip(), 0.2f);
  const float apex = Anim_SampleRootHeight(up.Clip(), 0.2f + 3.0f / 15.0f);
  const float t = std::sqrt((apex - h0) * 2.0f / 980.0f);
  EXPECT_NEAR(f.rise_time, t, 1e-4f);
  EXPECT_NEAR(f.vertical_speed, 980.0f * t * 0.0328084f, 1e-3f);
  const float drop = h0 - Anim_SampleRootHeight(up.Clip(), 0.8f);
  EXPECT_NEAR(-490.0f * f.air_time * f.air_time + 980.0f * t * f.air_time + drop, 0.0f, 0.01f);
  EXPECT_NEAR(f.horizontal_velocity[2], 36.0f / f.air_time * 0.0328084f, 1e-3f);
  EXPECT_EQ(f.gravity, -32.1522f);
  EXPECT_EQ(f.timing_index, 3);
  // Release reference min(0.5, apex time); start 0.35 - 0.06 before it.
  const float r = std::fmin(0.5f, 0.2f + 3.0f / 15.0f);
  EXPECT_EQ(f.landing_frames, static_cast<int32_t>((0.8f - r) * 60.0f));
  EXPECT_EQ(f.release_start_frame, static_cast<int32_t>(0.29f * 60.0f));
  EXPECT_EQ(f.release_window_frames, static_cast<int32_t>((0.5f - 0.29f) * 60.0f * 0.1f));

  clip_fixture::WINDOW_CLIP sinking(ShotClip(-20.0f, -20.0f));
  Ball_SetUpJumpShotFlight(&f, sinking.Clip(), 500.0f, 0, 0, 1.0f);
  EXPECT_EQ(f.rise_time, BALL_JUMP_MIN_RISE);
  EXPECT_EQ(f.time_factor, 100.0f);
  EXPECT_GE(f.air_time, 0.05f);
}

// The turn of a shot: the clip's length, the offset in degrees (turned
// over for the mirrored side) and the time factor held to 0.001..100.
TEST(JumpShot, TheShotTurnTakesTheLengthTheOffsetInDegreesAndTheFactor) {
  clip_fixture::WINDOW_CLIP clip(ShotClip(40.0f, 0.0f));
  const struct {
    int32_t offset, mirrored;
    float factor, degrees, held;
  } cases[] = {
      {0x4000, 0, 1.0f, 90.0f, 1.0f},   {0x4000, 1, 1.0f, -90.0f, 1.0f},   {-0x2000, 0, 0.0f, -45.0f, 0.001f},
      {0xc000, 0, 500.0f, -90.0f, 100.0f}, {0, 1, 2.5f, 0.0f, 2.5f},
  };
  for (const auto& c : cases) {
    const BALL_SHOT_ANIM_RECORD r = {clip.Clip(), c.offset, c.factor};
    BALL_SHOT_TURN t{};
    Ball_SetUpShotTurn(&t, &r, c.mirrored);
    EXPECT_EQ(t.length, clip.Clip()->duration);
    EXPECT_NEAR(t.heading_offset_deg, c.degrees, 1e-3f) << c.offset << " " << c.mirrored;
    EXPECT_EQ(t.time_factor, c.held);
  }
  const BALL_SHOT_ANIM_RECORD none = {nullptr, 0, 1.0f};
  BALL_SHOT_TURN t{};
  Ball_SetUpShotTurn(&t, &none, 0);
  EXPECT_EQ(t.length, 0.0f);
}

class JUMP_SHOT_MATCH : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    MultiAnim_SetSeams(nullptr);
    MultiAnim_ResetMatchupTables();
  }
  void TearDown() override {
    MultiAnim_ResetMatchupTables();
    MATCH_TEST::TearDown();
  }
};

// The cylinder over the attacked rim: a point exactly at 289.56 cm is never
// inside, just above it is; outside the radius it is outside at any height.
TEST_F(JUMP_SHOT_MATCH, TheRimHeightIsNeverInsideTheCylinder) {
  float basket[4];
  Actor_GetAttackBasketPoint(basket);
  const float z = basket[2] < 0.0f ? -1274.445f : 1274.445f;
  const float r = Ball_GetScale() * 11.811f + 22.9235f + 1.0f;
  struct CASE {
    float x, y;
    int32_t outside;
  } cases[] = {{0.0f, 289.56f, 1}, {0.0f, 289.6f, 0}, {r - 0.1f, 300.0f, 0}, {r + 0.1f, 300.0f, 1},
               {0.0f, 200.0f, 1}};
  for (const CASE& c : cases) {
    const float p[4] = {c.x, c.y, z, 1.0f};
    EXPECT_EQ(Ball_IsOutsideBasketCylinder(p), c.outside) << c.x << " " << c.y;
  }
  const float other[4] = {0.0f, 300.0f, -z, 1.0f};
  EXPECT_EQ(Ball_IsOutsideBasketCylinder(other), 1) << "the other basket";
}

// With the seam left empty the matchup hooks credit through the ball's own
// counter: the scorer's row and the mirrored row of the opponent in his
// court slot.
TEST_F(JUMP_SHOT_MATCH, AMadeTwoCreditsTheScorerAndHisOpponentsMirroredRow) {
  GAME_ACTOR* scorer = Player_GetTeamGameRecord(0)->first_player;
  GAME_ACTOR* opponent = nullptr;
  for (GAME_ACTOR* a = Player_GetTeamGameRecord(1)->first_player; a && !opponent; a = Actor_GetNextTeammate(a))
    if (Actor_GetCourtSlot(a) == Actor_GetCourtSlot(scorer)) opponent = a;
  ASSERT_NE(opponent, nullptr);
  MATCHUP_TABLE* home = MultiAnim_GetMatchupTable(0);
  MATCHUP_TABLE* away = MultiAnim_GetMatchupTable(1);
  home->players[0] = Actor_GetPlayerRow(scorer);
  home->count = 1;
  away->players[0] = nullptr;
  away->players[1] = Actor_GetPlayerRow(opponent);
  away->count = 2;
  MultiAnim_OnTwoPointerMade(scorer);
  EXPECT_EQ(home->own[0][1], 1) << "two made";
  EXPECT_EQ(home->own[0][35], 2) << "points";
  EXPECT_EQ(away->mirrored[1][35], 2);
  EXPECT_EQ(away->own[1][35], 0);
  Ball_AddMatchupCounter(scorer, 35, -2);
  EXPECT_EQ(home->own[0][35], 0);
  EXPECT_EQ(away->mirrored[1][35], 0);
  Ball_AddMatchupCounter(scorer, MATCHUP_COUNTERS, 1);  // no such counter
  Ball_AddMatchupCounter(nullptr, 1, 1);
  EXPECT_EQ(home->own[0][1], 1);
}

// The distance beyond the line: along the arc from the basket, and in the
// corner past 1005.84 cm from the lateral line; negative inside.
TEST(JumpShot, TheDistanceBeyondTheArcFollowsTheArcAndTheCorner) {
  struct CASE {
    float x, z;
    int32_t dir;
    float beyond;
  } cases[] = {{0.0f, 1274.445f - 723.9f - 40.0f, 1, 40.0f},
               {0.0f, -(1274.445f - 723.9f + 10.0f), -1, -10.0f},
               {700.0f, 1100.0f, 1, 29.44f},
               {-650.0f, -1100.0f, -1, -20.56f},
               {700.0f, -1100.0f, 1, std::sqrt(700.0f * 700.0f + 2374.445f * 2374.445f) - 723.9f}};
  for (const CASE& c : cases) {
    const float p[4] = {c.x, 0.0f, c.z, 1.0f};
    EXPECT_NEAR(Ball_GetDistanceBeyondArc(p, c.dir), c.beyond, 1e-2f) << c.x << " " << c.z;
  }
}

class JUMP_SHOT_LIVE : public match_fixture::GAME_START_TEST {};

// In a match frame whose players have no pose blocks the feet read as the
// origin, far behind the line: nobody is moved.
TEST_F(JUMP_SHOT_LIVE, AShooterWithoutAPoseIsNotMoved) {
  StartLiveGame(4);
  GAME_ACTOR* shooter = Actor_GetFirstPlayer();
  ASSERT_NE(shooter, nullptr);
  const int32_t dir = Player_GetAttackDirection(shooter);
  Place(shooter, 0.0f, static_cast<float>(dir) * (1274.445f - 723.9f + 5.0f));
  Player_StepGameFrame(1.0f / 60.0f);
  const float x0 = shooter->physics->position[0], z0 = shooter->physics->position[2];
  Ball_KeepFeetBehindArc(shooter);
  EXPECT_EQ(shooter->physics->position[0], x0);
  EXPECT_EQ(shooter->physics->position[2], z0);
}

}  // namespace jump_shot_test
