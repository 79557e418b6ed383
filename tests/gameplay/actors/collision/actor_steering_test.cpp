#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/actors/collision/actor_steering.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/collision/collision_world.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "tests/support/collision_fixture.h"
#include "tests/support/match_fixture.h"

namespace actor_steering_test {

using collision_fixture::P;

constexpr double kUnitsPerDegree = 65536.0 / 360.0;
constexpr double kPi = 3.14159265358979323846;
const KZVECTOR4 kUp = {0.0f, 0.0f, 600.0f, 1.0f};  // straight up the court from the mover

// The heading as a signed turn from straight up the court (+z), in degrees.
double Degrees(int32_t heading) {
  int32_t h = heading & 0xFFFF;
  if (h > 32768) h -= 65536;
  return h / kUnitsPerDegree;
}
double HeadingDegrees(double dx, double dz) { return std::atan2(dx, dz) * 180.0 / kPi; }

// Every actor of a started match is skipped until a test places it; the
// mover is the home team's first player, the other actor the away team's.
struct Steering : match_fixture::MATCH_TEST {
  GAME_ACTOR* mover = nullptr;
  GAME_ACTOR* other = nullptr;
  float reach = 0.0f;  // the two bodies' radii

  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    Actor_ClearCollisionWorld();
    for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) a->flags |= ACTOR_FLAG_SKIP;
    mover = Slot(Home(), 1);
    other = Slot(Away(), 1);
    ASSERT_TRUE(mover && other && mover->physics && other->physics && other->pose);
    reach = Actor_GetCollisionRadius(mover) + Actor_GetCollisionRadius(other);
    ASSERT_GT(reach, 40.0f);
    Put(mover, 0.0f, -600.0f);
  }
  void TearDown() override {
    Actor_ClearCollisionWorld();
    MATCH_TEST::TearDown();
  }
  // Position, velocity, and the ball-side joint on the position.
  static void Put(GAME_ACTOR* a, float x, float z, float vx = 0.0f, float vz = 0.0f) {
    a->flags &= ~ACTOR_FLAG_SKIP;
    Place(a, x, z);
    a->physics->velocity[0] = vx;
    a->physics->velocity[2] = vz;
    if (a->pose) {
      a->pose[15].m[3][0] = x;
      a->pose[15].m[3][2] = z;
    }
  }
  ACTOR_STEER_OUTPUT Steer(const KZVECTOR4& target, uint16_t mask, float speed = 1.0f, int alternative = 0,
                           int* result = nullptr) {
    ACTOR_STEER_OUTPUT out{-1, -1.0f};
    const int r = Actor_SteerAroundObstacles(mover, &target, mask, speed, &out, 0, alternative);
    if (result) *result = r;
    return out;
  }
  ACTOR_AVOIDANCE LookAhead(const KZVECTOR4& target, uint16_t mask, int actors = 1) {
    ACTOR_STEER_RECORD r;
    ACTOR_AVOIDANCE a;
    Actor_ClearAvoidance(&a);
    EXPECT_EQ(Actor_BuildSteerRecord(&r, mover, &target, mask, 1.0f), 1);
    if (actors) Actor_FindActorInPath(&r, &a);
    Actor_FindShapeInPath(&a, &r);
    return a;
  }
};

TEST(SteeringCurve, ThreeKnotCurveFollowsEachSegmentClamped) {
  const TUNING_CURVE3 curve = {67.056f, 106.68f, 182.88f, 45.0f, 23.0f, 1.0f};
  const struct {
    float x, y;
  } cases[] = {{0.0f, 45.0f},      {67.056f, 45.0f}, {86.868f, 34.0f}, {106.68f, 23.0f},
               {144.78f, 12.0f},   {182.88f, 1.0f},  {500.0f, 1.0f}};
  for (const auto& c : cases) EXPECT_NEAR(TeamAI_EvalCurve3(&curve, c.x), c.y, 1e-4) << c.x;
  const TUNING_CURVE3 rising = {0.0f, 10.0f, 20.0f, 0.0f, 1.0f, 3.0f};
  EXPECT_NEAR(TeamAI_EvalCurve3(&rising, 15.0f), 2.0f, 1e-6);
  EXPECT_NEAR(TeamAI_EvalCurve3(&rising, -5.0f), 0.0f, 1e-6);
}

// A mover running up the court (look-ahead 300 cm/s) at a standing actor a
// little off its line turns away from it by the curve's angle at the distance
// it would still run before they touch.
TEST_F(Steering, MoverTurnsAwayFromAStandingActorByTheCurve) {
  const struct {
    float travel;  // before contact
    double turn;   // degrees
  } cases[] = {{40.0f, 45.0}, {67.056f, 45.0}, {86.868f, 34.0}, {106.68f, 23.0}, {144.78f, 12.0}, {175.26f, 3.2}};
  const KZVECTOR4 target = P(0, 0, 600);
  for (const auto& c : cases) {
    for (float lateral : {-5.0f, 5.0f}) {
      const float ahead = c.travel + std::sqrt(reach * reach - lateral * lateral);
      Put(other, lateral, -600.0f + ahead);
      const ACTOR_AVOIDANCE a = LookAhead(target, STEER_MASK_ACTOR_INSIDE);
      ASSERT_EQ(a.found, 1) << c.travel;
      EXPECT_EQ(a.kind, STEER_KIND_ACTOR_INSIDE);
      EXPECT_EQ(a.other, other);
      EXPECT_NEAR(a.distance, c.travel, 0.01) << c.travel;
      EXPECT_NEAR(a.time, c.travel / 300.0f, 1e-4) << c.travel;
      int result = 0;
      const ACTOR_STEER_OUTPUT out = Steer(target, STEER_MASK_ACTOR_INSIDE, 1.0f, 0, &result);
      EXPECT_EQ(result, 1);
      // An actor on the left (-x) sends the mover right (+heading) and back.
      EXPECT_NEAR(Degrees(out.heading), lateral < 0.0f ? c.turn : -c.turn, 0.012) << c.travel << " " << lateral;
      EXPECT_EQ(out.speed_factor, 1.0f);
    }
  }
  // Straight ahead counts as the right-hand side: the turn is to the left.
  Put(other, 0.0f, -600.0f + 100.0f + reach);
  EXPECT_NEAR(Degrees(Steer(target, STEER_MASK_ACTOR_INSIDE).heading), -(23.0 + 22.0 * (6.68 / 39.624)), 0.012);
}

TEST_F(Steering, LookAheadReachesBoxesFartherThanEverythingElse) {
  Actor_StartCollisionWorld();  // the arena's boxes; the first spans x 228.6..335.28 from z 1066.8
  const uint16_t circles = COLLISION_MASK_CIRCLES, boxes = COLLISION_MASK_BOXES;
  const KZVECTOR4 centre = P(0, 0, 0);
  ASSERT_EQ(Actor_AddCircleObstacle(&centre, 40.0f), 0);
  const struct {
    const char* what;
    float x, z;  // mover
    uint16_t mask;
    float gap;  // to the obstacle along the way
    int found;
  } cases[] = {
      {"box at 240", 280.0f, 1066.8f - 240.0f, boxes, 240.0f, 1},
      {"box at 247", 280.0f, 1066.8f - 247.0f, boxes, 247.0f, 0},
      {"circle at 180", 0.0f, -220.0f, circles, 180.0f, 1},
      {"circle at 186", 0.0f, -226.0f, circles, 186.0f, 0},
  };
  for (const auto& c : cases) {
    Put(mover, c.x, c.z);
    const ACTOR_AVOIDANCE a = LookAhead(P(c.x, 0, c.z + 400.0f), c.mask, 0);
    EXPECT_EQ(a.found, c.found) << c.what;
    if (!c.found) continue;
    EXPECT_EQ(a.kind, c.mask == boxes ? STEER_KIND_BOX : STEER_KIND_CIRCLE) << c.what;
    EXPECT_NEAR(a.distance, c.gap, 0.01) << c.what;
  }
  // Actors: 182.88 cm of running before contact.
  Put(mover, 0.0f, -600.0f);
  Put(other, 3.0f, -600.0f + 180.0f + reach);
  EXPECT_EQ(LookAhead(P(0, 0, 600), STEER_MASK_ACTOR_INSIDE).found, 1);
  Put(other, 3.0f, -600.0f + 186.0f + reach);
  EXPECT_EQ(LookAhead(P(0, 0, 600), STEER_MASK_ACTOR_INSIDE).found, 0);
}

TEST_F(Steering, NearTargetsOverlapsAndActorsBehindAreNotAvoided) {
  // A target closer than 6.096 cm: the direct heading and the caller's speed.
  Put(other, 0.0f, -560.0f);
  int result = -1;
  ACTOR_STEER_OUTPUT out = Steer(P(6.0f, 0, -600.0f), STEER_MASK_ACTOR_INSIDE, 0.7f, 0, &result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(out.heading, 16384);
  EXPECT_FLOAT_EQ(out.speed_factor, 0.7f);

  ACTOR_STEER_RECORD r;
  ASSERT_EQ(Actor_BuildSteerRecord(&r, mover, &kUp, STEER_MASK_ACTOR_INSIDE, 1.0f), 1);
  float d = 0.0f;
  // Already touching: time 0, the gap as distance; never avoided.
  Put(other, 10.0f, -600.0f + reach - 20.0f);
  EXPECT_EQ(Actor_TimeToContact(&r, other, &d), 0.0f);
  EXPECT_NEAR(d, std::hypot(10.0f, reach - 20.0f), 1e-3);
  EXPECT_EQ(Steer(P(0, 0, 600), STEER_MASK_ACTOR_INSIDE).heading, 0);
  // Behind the mover, even when it runs into him from behind.
  Put(other, 0.0f, -700.0f, 0.0f, 900.0f);
  EXPECT_EQ(Actor_TimeToContact(&r, other, &d), -1.0f);
  EXPECT_EQ(Steer(P(0, 0, 600), STEER_MASK_ACTOR_INSIDE).heading, 0);
  // A quarter turn off the way still counts; a few units more does not.
  const struct {
    float x, z;
    int behind;
  } edges[] = {{300.0f, 0.0f, 0}, {300.0f, -0.1f, 1}, {-300.0f, 0.0f, 0}, {-300.0f, -0.1f, 1}, {300.0f, 0.1f, 0}};
  for (const auto& e : edges) {
    Put(other, e.x, -600.0f + e.z);
    EXPECT_EQ(Actor_TimeToContact(&r, other, &d) == -1.0f, e.behind == 1) << e.x << " " << e.z;
  }
  // Beside the way, never meeting.
  Put(other, 200.0f, -500.0f);
  EXPECT_EQ(Actor_TimeToContact(&r, other, &d), STEER_NEVER);
  EXPECT_EQ(d, STEER_NEVER);
  // Skipped actors and kinds outside the mask are not looked at.
  Put(other, 0.0f, -500.0f);
  EXPECT_EQ(LookAhead(P(0, 0, 600), STEER_MASK_ACTOR_OUTSIDE).found, 0);
  other->flags |= ACTOR_FLAG_SKIP;
  EXPECT_EQ(LookAhead(P(0, 0, 600), STEER_MASK_ACTOR_INSIDE).found, 0);
}

TEST_F(Steering, AClipThatCarriesTheActorHidesItsVelocity) {
  ACTOR_STEER_RECORD r;
  ASSERT_EQ(Actor_BuildSteerRecord(&r, mover, &kUp, STEER_MASK_ACTOR_INSIDE, 1.0f), 1);
  // Coming head-on at 300 cm/s: they close at 600 cm/s.
  Put(other, 0.0f, -600.0f + reach + 120.0f, 0.0f, -300.0f);
  float d = 0.0f;
  EXPECT_NEAR(Actor_TimeToContact(&r, other, &d), 0.2f, 1e-5);
  EXPECT_NEAR(d, 60.0f, 1e-3);
  other->anim_player->clip_word |= 1u << 4;
  EXPECT_NEAR(Actor_TimeToContact(&r, other, &d), 0.4f, 1e-5);
  EXPECT_NEAR(d, 120.0f, 1e-3);
  // The look-ahead aims 35% of the way from the ball-side joint to the position.
  other->anim_player->clip_word = 0;
  Put(other, 0.0f, -600.0f + reach + 120.0f);
  other->pose[15].m[3][2] += 100.0f;
  EXPECT_NEAR(Actor_TimeToContact(&r, other, &d), (120.0f + 65.0f) / 300.0f, 1e-5);
}

TEST_F(Steering, LookAheadSpeedFollowsTheAskedSpeedUnlessAlreadyFaster) {
  const struct {
    float asked, vz, look;
  } cases[] = {{1.0f, 0.0f, 300.0f}, {0.7f, 0.0f, 200.0f}, {0.1f, 0.0f, 100.0f}, {2.0f, 0.0f, 300.0f},
               {0.7f, 250.0f, 250.0f}, {0.7f, 150.0f, 200.0f}, {0.7f, -250.0f, 200.0f}};
  for (const auto& c : cases) {
    Put(mover, 0.0f, -600.0f, 0.0f, c.vz);
    ACTOR_STEER_RECORD r;
    ASSERT_EQ(Actor_BuildSteerRecord(&r, mover, &kUp, 0, c.asked), 1);
    EXPECT_NEAR(r.look_speed, c.look, 1e-3) << c.asked << " " << c.vz;
    EXPECT_NEAR(r.look_velocity.z, c.look, 1e-3);
    EXPECT_EQ(r.look_velocity.x, 0.0f);
  }
}

// Which way round a moving actor the mover goes, and when it keeps going.
TEST_F(Steering, SideAroundAMovingActorFollowsItsCourse) {
  const struct {
    const char* what;
    float x, z, vx, vz;  // the other actor, relative to the mover's start (0, -600)
    int side;            // +1: the heading turns toward +x
    int live;
    float speed;  // factor out, asked 0.5
  } cases[] = {
      {"head-on, a little left", -5.0f, 150.0f, 0.0f, -200.0f, 1, 0, 0.5f},
      {"head-on, a little right", 5.0f, 150.0f, 0.0f, -200.0f, -1, 0, 0.5f},
      // Crossing toward -x, still right of the way where they meet: go left,
      // the way he runs, which live play hurries.
      {"crossing right to left", 70.0f, 100.0f, -150.0f, 0.0f, -1, 0, 0.5f},
      {"crossing, live", 70.0f, 100.0f, -150.0f, 0.0f, -1, 1, 1.0f},
      // Drifting off to the left, left of the way where they meet: go right,
      // against his run, at the asked speed even in live play.
      {"drifting left, live", -5.0f, 100.0f, -80.0f, 0.0f, 1, 1, 0.5f},
      // Running ahead the same way, a little slower.
      {"ahead, same way", -5.0f, 100.0f, 0.0f, 80.0f, 1, 0, 0.5f},
      // About 150 degrees off the way: always to the left.
      {"oblique toward", -40.0f, 100.0f, 100.0f, -173.2f, -1, 0, 0.5f},
  };
  for (const auto& c : cases) {
    GameType_ResetStates();
    if (c.live) GameType_SetState(GAME_STATE_LIVE);
    Put(other, c.x, -600.0f + c.z, c.vx, c.vz);
    int result = 0;
    const ACTOR_STEER_OUTPUT out = Steer(P(0, 0, 600), STEER_MASK_ACTOR_INSIDE, 0.5f, 0, &result);
    ASSERT_EQ(result, 1) << c.what;
    EXPECT_GT(Degrees(out.heading) * c.side, 0.9) << c.what;
    EXPECT_FLOAT_EQ(out.speed_factor, c.speed) << c.what;
  }
}

TEST_F(Steering, OffTheCourtTheMoverGoesRoundTowardTheCourt) {
  const uint16_t both = STEER_MASK_ACTOR_INSIDE | STEER_MASK_ACTOR_OUTSIDE;
  // Inside the court an actor a little left sends the mover right ...
  Put(mover, 700.0f, 0.0f);
  Put(other, 697.0f, 150.0f);
  EXPECT_GT(Degrees(Steer(P(700, 0, 600), both).heading), 0.0);
  // ... beside the court it goes left, back toward the floor.
  Put(mover, 850.0f, 0.0f);
  Put(other, 847.0f, 150.0f);
  EXPECT_EQ(LookAhead(P(850, 0, 600), both).kind, STEER_KIND_ACTOR_OUTSIDE);
  EXPECT_LT(Degrees(Steer(P(850, 0, 600), both).heading), 0.0);
}

TEST_F(Steering, AnActorFarOffTheWayTurnsTheMoverLess) {
  // Running up the court toward a crossing actor 75 degrees off the way:
  // half the curve's turn.
  const float s75 = std::sin(75.0f * static_cast<float>(kPi) / 180.0f);
  const float c75 = std::cos(75.0f * static_cast<float>(kPi) / 180.0f);
  Put(other, 120.0f * s75, -600.0f + 120.0f * c75, -400.0f, 0.0f);
  const ACTOR_AVOIDANCE a = LookAhead(P(0, 0, 600), STEER_MASK_ACTOR_INSIDE);
  ASSERT_EQ(a.found, 1);
  const TUNING_CURVE3 curve = {67.056f, 106.68f, 182.88f, 45.0f, 23.0f, 1.0f};
  const double full = TeamAI_EvalCurve3(&curve, a.distance);
  EXPECT_NEAR(std::fabs(Degrees(Steer(P(0, 0, 600), STEER_MASK_ACTOR_INSIDE).heading)), full * 0.5, 0.02);
}

TEST_F(Steering, ATargetInsideACircleStopsTheMoverAndOtherwiseItRunsAlongTheTangent) {
  const KZVECTOR4 centre = P(10, 0, -450);
  ASSERT_EQ(Actor_AddCircleObstacle(&centre, 40.0f), 0);
  int result = 0;
  ACTOR_STEER_OUTPUT out = Steer(P(20, 0, -440), COLLISION_MASK_CIRCLES, 0.8f, 0, &result);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(out.speed_factor, 0.0f);
  // Past it: the tangent of the circle grown by the radius and 15.24 cm, on
  // the side of the target (the circle lies right of the way, the target
  // straight ahead: left).
  out = Steer(P(0, 0, 600), COLLISION_MASK_CIRCLES, 0.8f, 0, &result);
  EXPECT_EQ(result, 1);
  EXPECT_FLOAT_EQ(out.speed_factor, 0.8f);
  const double l = Actor_GetCollisionRadius(mover) + 15.24 + 40.0, far = std::hypot(10.0, 150.0);
  const double tangent = HeadingDegrees(10.0, 150.0) - std::asin(l / far) * 180.0 / kPi;
  EXPECT_NEAR(Degrees(out.heading), tangent, 0.02);
  // A target beyond the circle on its right-hand side goes round that way.
  out = Steer(P(300, 0, 600), COLLISION_MASK_CIRCLES, 0.8f, 0, &result);
  EXPECT_NEAR(Degrees(out.heading), HeadingDegrees(10.0, 150.0) + std::asin(l / far) * 180.0 / kPi, 0.02);
}

TEST_F(Steering, ABoxIsPassedOnTheSideItCoversLessUnlessThatLeavesTheCourt) {
  const float k = (Actor_GetCollisionRadius(mover) + 15.24f) * 1.4142135f;
  const struct {
    const char* what;
    float mx;         // the mover, at z -150, runs up the court
    float box_x;      // the box spans box_x .. box_x + 80, z 0 .. 100
    float target_z;   // beyond it
    float corner_x;   // the corner it heads for (z -k)
  } cases[] = {
      // Nearer the box's right edge: round the right, past x box_x + 80 + k.
      {"mid-court", 460.0f, 400.0f, 300.0f, 480.0f + k},
      {"nearer its left edge", 410.0f, 400.0f, 300.0f, 400.0f - k},
      // That corner would lie beyond the sideline: round the left instead.
      {"at the sideline", 760.0f, 700.0f, 300.0f, 700.0f - k},
      // Unless the target itself lies farther off the court.
      {"at the sideline, target beyond the baseline", 760.0f, 700.0f, 1700.0f, 780.0f + k},
  };
  for (const auto& c : cases) {
    Put(mover, c.mx, -150.0f);
    const KZVECTOR4 target = P(c.mx, 0, c.target_z);
    ACTOR_STEER_RECORD r;
    ASSERT_EQ(Actor_BuildSteerRecord(&r, mover, &target, COLLISION_MASK_BOXES, 1.0f), 1);
    ACTOR_AVOIDANCE a;
    Actor_ClearAvoidance(&a);
    a.found = 1;
    a.kind = STEER_KIND_BOX;
    a.contact.hit_kind = COLLISION_HIT_BOX;
    a.contact.hit.box.min = P(c.box_x, 0, 0);
    a.contact.hit.box.max = P(c.box_x + 80.0f, 0, 100);
    ACTOR_STEER_OUTPUT out{0, 1.0f};
    ASSERT_EQ(Actor_AvoidBoxObstacle(&r, &a, &out), 1) << c.what;
    EXPECT_NEAR(Degrees(out.heading), HeadingDegrees(c.corner_x - c.mx, -k + 150.0), 0.02) << c.what;
  }
  // A target inside the box is run into.
  Put(mover, 460.0f, -150.0f);
  const KZVECTOR4 inside = P(450, 0, 50);
  ACTOR_STEER_RECORD r;
  ASSERT_EQ(Actor_BuildSteerRecord(&r, mover, &inside, COLLISION_MASK_BOXES, 1.0f), 1);
  ACTOR_AVOIDANCE a;
  Actor_ClearAvoidance(&a);
  a.contact.hit.box.min = P(400, 0, 0);
  a.contact.hit.box.max = P(480, 0, 100);
  ACTOR_STEER_OUTPUT out{0, 1.0f};
  EXPECT_EQ(Actor_AvoidBoxObstacle(&r, &a, &out), 0);
}

TEST_F(Steering, AnArenaBoxInTheWayIsSteeredAround) {
  Actor_StartCollisionWorld();  // the first box spans x 228.6..335.28 from z 1066.8
  Put(mover, 250.0f, 900.0f);
  int result = 0;
  const ACTOR_STEER_OUTPUT out = Steer(P(250, 0, 1420), COLLISION_MASK_BOXES, 1.0f, 0, &result);
  EXPECT_EQ(result, 1);
  const double k = (Actor_GetCollisionRadius(mover) + 15.24) * 1.4142135;
  EXPECT_NEAR(Degrees(out.heading), HeadingDegrees(228.6 - k - 250.0, 1066.8 - k - 900.0), 0.02);
}

// A shape registered with an owner that places it: steered around in the
// owner's frame, and run into when the target is at it.
TEST_F(Steering, AShapeIsSteeredAroundInItsOwnersFrame) {
  collision_fixture::WINDOW_SET box{collision_fixture::OneBox(3, P(-40, 0, -50), P(40, 200, 50))};
  KZMATRIX owner{};
  for (int i = 0; i < 4; ++i) owner.m[i][i] = 1.0f;
  owner.m[3][0] = 30.0f;  // the shape spans x -10..70, z -450..-350
  owner.m[3][2] = -400.0f;
  ASSERT_EQ(Actor_RegisterShapeSet(box.Set(), &owner), 0);
  const uint16_t kind3 = 1u << 3;
  const ACTOR_AVOIDANCE a = LookAhead(P(0, 0, 600), kind3, 0);
  ASSERT_EQ(a.found, 1);
  EXPECT_EQ(a.kind, 3);
  EXPECT_NEAR(a.distance, 150.0f - Actor_GetCollisionRadius(mover), 0.01);
  int result = 0;
  ACTOR_STEER_OUTPUT out = Steer(P(0, 0, 600), kind3, 1.0f, 0, &result);
  EXPECT_EQ(result, 1);
  // The box covers more of the right: round its near left (-x) corner,
  // out along its left side's normal by the radius and 15.24 cm.
  const double r = Actor_GetCollisionRadius(mover) + 15.24;
  EXPECT_NEAR(Degrees(out.heading), HeadingDegrees(-10.0 - r, 150.0), 0.02);
  // The target at the shape, or within the radius of it.
  out = Steer(P(0, 0, -340), kind3, 1.0f, 0, &result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(out.heading, 0);
  // A shape of a kind without a handler is not in the way.
  collision_fixture::WINDOW_SET odd{collision_fixture::OneBox(12, P(-40, 0, -50), P(40, 200, 50))};
  Actor_UnregisterShapeSet(box.Set(), &owner);
  ASSERT_EQ(Actor_RegisterShapeSet(odd.Set(), &owner), 0);
  EXPECT_EQ(LookAhead(P(0, 0, 600), 1u << 12, 0).found, 0);
}

TEST_F(Steering, TheAlternativeSwitchIgnoresActorsAndTakesTheBehavioursHeading) {
  const KZVECTOR4 target = P(600, 0, 0);  // 45 degrees right of up the court
  Put(other, 95.0f, -500.0f);              // in the way
  int result = -1;
  Steer(target, STEER_MASK_ACTOR_INSIDE, 0.6f, 0, &result);
  EXPECT_EQ(result, 1);
  // No player AI behaviour steers yet: its heading is 0.
  const ACTOR_STEER_OUTPUT out = Steer(target, STEER_MASK_ACTOR_INSIDE, 0.6f, 1, &result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(out.heading, 0);
  EXPECT_FLOAT_EQ(out.speed_factor, 0.6f);
  // Obstacles still count.
  const KZVECTOR4 centre = P(0, 0, -450);
  ASSERT_EQ(Actor_AddCircleObstacle(&centre, 40.0f), 0);
  Steer(P(0, 0, 600), COLLISION_MASK_CIRCLES, 0.6f, 1, &result);
  EXPECT_EQ(result, 1);
}

}  // namespace actor_steering_test
