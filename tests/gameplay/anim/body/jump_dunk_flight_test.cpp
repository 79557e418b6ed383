/*
 * Checks the jump and dunk flight maths against synthetic one-second clips whose root motion and
 * events are simple enough to work out by hand. A test builds a clip from a list of events, puts
 * an actor at a chosen clip time, calls one flight or hand function and compares the plan, physics
 * or state words it leaves behind. The hand tests swap the reach-channel service for a log, while
 * the others run against the real state. Rules, timer, ball and dunk-contest state are global, so
 * tests that use them set them up first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/math/angle.h"
#include "gameplay/contests/dunk_contest_flow.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/body/dunk_flight.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/body/jump_flight.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/street/dunk_contest_step.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/support/clip_fixture.h"

namespace jump_dunk_flight_test {

using clip_fixture::WINDOW_CLIP;

// A one-second clip whose root rises 100 cm and travels 60 cm along +z.
CLIP_DESCRIPTION JumpClip(std::vector<CLIP_WRITER_EVENT> events) {
  // The 31 keys stand 1/30 s apart, so key k is at k/30 s. The half sine peaks at key 15 (0.5 s,
  // 100 cm), while z grows evenly at 60 cm/s; several tests below use that rate for their expected
  // displacement.
  CLIP_DESCRIPTION d = clip_fixture::Plain(31);
  for (uint32_t k = 0; k < 31; ++k) {
    const float u = static_cast<float>(k) / 30.0f;
    d.root_keys[k].y = 100.0f * std::sin(3.14159265f * u);
    d.root_keys[k].z = 60.0f * u;
  }
  d.events = std::move(events);
  return d;
}

// Owns the records, state and physics that the game actor points to. The pointers lead back into
// this same object, so a copied ACTOR would still drive the original's members; the tests
// therefore build each one in place.
struct ACTOR {
  ANIM_PLAYER_RECORDS records{};
  ANIM_STATE state{};
  ACTOR_PHYSICS physics{};
  GAME_ACTOR actor{};
  ACTOR() {
    actor.anim_player = Anim_SetUpPlayer(&records, 21, 0x1FFFFFu, nullptr);
    actor.anim_state = &state;
    actor.physics = &physics;
    actor.scale = 1.0f;
    physics.position[3] = 1.0f;
  }
  // Sets the clip and time directly on layer A without advancing the player, so the function under
  // test sees exactly the time given.
  void Play(const ANIM_CLIP* clip, float t) {
    actor.anim_player->layer_a->clip = clip;
    actor.anim_player->layer_a->time = t;
  }
  // The approach-jump words are a view of the state's parameter block, so a test writes its inputs
  // and reads the results through the same storage.
  ANIM_APPROACH_JUMP_WORDS* Words() { return Anim_StateParams<ANIM_APPROACH_JUMP_WORDS>(&state); }
};

// -------------------------------------------------------------- jump plan

TEST(JumpFlight, EventThirtyFourStandsInForTheApex) {
  const WINDOW_CLIP with34(JumpClip({{40, 0.2f, {}}, {33, 0.5f, {}}, {34, 0.7f, {}}, {41, 0.9f, {}}}));
  const WINDOW_CLIP apex_at_07(JumpClip({{40, 0.2f, {}}, {33, 0.7f, {}}, {41, 0.9f, {}}}));
  const WINDOW_CLIP apex_at_05(JumpClip({{40, 0.2f, {}}, {33, 0.5f, {}}, {41, 0.9f, {}}}));
  ACTOR a;
  // Clears the plan before each call, so nothing from an earlier clip can carry over into the
  // comparison. The target is 90 cm up and off to the side, which needs a real arc and not the
  // level or overhead shortcut.
  auto plan = [&](const ANIM_CLIP* clip, ANIM_FLIGHT_PLAN* p) {
    *p = {};
    p->target[0] = 120.0f, p->target[1] = 90.0f, p->target[2] = 200.0f;
    return Anim_PlanJumpFlight(p, clip, &a.actor);
  };
  ANIM_FLIGHT_PLAN p34, p07, p05;
  const float r34 = plan(with34.Clip(), &p34);
  EXPECT_FLOAT_EQ(r34, plan(apex_at_07.Clip(), &p07));
  EXPECT_FLOAT_EQ(p34.flight_time, p07.flight_time);
  // Guards against a plan that ignores the apex altogether: with the apex at 0.5 s the rate has to
  // come out different.
  EXPECT_NE(r34, plan(apex_at_05.Clip(), &p05));
  // The flight time solves its own ballistic equation and the rate is the
  // apex span over it.
  float s, c;
  Util_AngleSinCos(p34.angle, &s, &c);
  const float t = p34.flight_time;
  const float u = 90.0f;
  EXPECT_NEAR(p34.speed * s * t - ANIM_JUMP_HALF_GRAVITY * t * t, u, 0.05f);
  // The span runs from take-off at 0.2 s to event 34 at 0.7 s, hence the 0.5. A flight longer than
  // that gives a rate below 1 and slows the clip to match.
  EXPECT_NEAR(r34, 0.5f / t, 1e-5f);
  EXPECT_FLOAT_EQ(p34.speed_x * c * t, 120.0f);
  EXPECT_FLOAT_EQ(p34.start[0], 0.0f);
}

// Covers the targets that have no arc to solve: no height, no horizontal distance, or neither. The
// clip then plays at its own rate of exactly 1 and all three speeds stay zero.
TEST(JumpFlight, LevelAndOverheadTargetsFlyWithTheClip) {
  const WINDOW_CLIP clip(JumpClip({{40, 0.2f, {}}, {33, 0.5f, {}}, {41, 0.9f, {}}}));
  ACTOR a;
  const float targets[][3] = {{150.0f, 0.0f, 80.0f}, {0.0f, 120.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};
  for (const auto& target : targets) {
    ANIM_FLIGHT_PLAN p{};
    p.target[0] = target[0], p.target[1] = target[1], p.target[2] = target[2];
    EXPECT_EQ(Anim_PlanJumpFlight(&p, clip.Clip(), &a.actor), 1.0f) << target[0] << " " << target[1];
    EXPECT_EQ(p.speed_x, 0.0f);
    EXPECT_EQ(p.speed_z, 0.0f);
    EXPECT_EQ(p.speed, 0.0f);
  }
}

TEST(JumpFlight, JumpPathLastsAtLeastFiftyMilliseconds) {
  const WINDOW_CLIP clip(JumpClip({{40, 0.2f, {}}, {33, 0.5f, {}}, {41, 0.9f, {}}}));
  for (float take_off : {0.0f, 0.48f, 0.5f, 0.8f}) {
    ACTOR a;
    a.Play(clip.Clip(), take_off);
    // Starts away from 1 so that the check below shows the start of the flight writing the rate.
    a.actor.anim_player->layer_a->rate = 0.4f;
    a.Words()->clip = clip.Clip();
    a.Words()->plan.target[2] = 100.0f;
    Anim_StartJumpFlight(&a.actor, take_off);
    const float d = a.Words()->path[4];
    EXPECT_GE(d, 0.05f) << take_off;
    // The path runs from take-off to the apex at 0.5 s, less one frame of 1/60 s. Taking off at 0
    // gives 0.4833 s; at 0.48 only 0.0033 s is left, and at 0.5 or 0.8 the result is negative, so
    // those three are raised to 0.05.
    EXPECT_FLOAT_EQ(d, std::fmax(0.5f - take_off - 1.0f / 60.0f, 0.05f));
    EXPECT_EQ(a.actor.anim_player->layer_a->rate, 1.0f);
    EXPECT_EQ(a.state.hold_mark_flag, 1u);
    EXPECT_TRUE(std::isinf(a.physics.landing_time));
  }
}

TEST(JumpFlight, LandingStrideFactorStaysWithinBounds) {
  const WINDOW_CLIP clip(JumpClip({{41, 0.9f, {}}}));
  struct CASE {
    float height, base, target, factor;
  };
  // The rows fit (target - height) / (base - height), held between 0.8 and 1.2. The last one gives
  // (-500 - 20) / (120 - 20) = -5.2 and ends at 0.8. In the fifth the base equals the height, so
  // there is nothing to divide by and the factor is 1.
  const CASE cases[] = {
      {0.0f, 100.0f, 100.0f, 1.0f}, {0.0f, 100.0f, 110.0f, 1.1f}, {0.0f, 100.0f, 300.0f, 1.2f},
      {0.0f, 100.0f, 10.0f, 0.8f},  {50.0f, 50.0f, 80.0f, 1.0f},  {20.0f, 120.0f, -500.0f, 0.8f},
  };
  for (const CASE& k : cases) {
    ACTOR a;
    a.Play(clip.Clip(), 0.3f);
    a.physics.position[1] = k.height;
    ANIM_LANDING_STRIDE_WORDS* w = Anim_StateParams<ANIM_LANDING_STRIDE_WORDS>(&a.state);
    w->landing_time = 0.6f, w->base_height = k.base, w->target_height = k.target;
    a.physics.stride_factor = 1.0f;
    Anim_ScaleLandingStride(&a.actor, a.actor.anim_player->layer_a, clip.Clip());
    EXPECT_FLOAT_EQ(a.physics.stride_factor, k.factor) << k.base << " " << k.target;
    // The offset keeps the current height in place under the scaling. For height 20 and factor 0.8
    // it is 4, and 0.8 * 20 + 4 is 20 again.
    EXPECT_FLOAT_EQ(a.physics.stride_offset, (1.0f - k.factor) * k.height);
  }
  // The rules form reads a missing landing as never.
  const WINDOW_CLIP no_landing(JumpClip({}));
  ACTOR a;
  a.Play(no_landing.Clip(), 0.3f);
  Anim_StateParams<ANIM_LANDING_STRIDE_WORDS>(&a.state)->landing_time = 0.6f;
  // 5 lies outside the 0.8 to 1.2 range, so a computed factor could not be mistaken for the
  // untouched one.
  a.physics.stride_factor = 5.0f;
  Anim_ScaleLandingStrideRules(&a.actor, a.actor.anim_player->layer_a, no_landing.Clip());
  EXPECT_EQ(a.physics.stride_factor, 5.0f);
}

TEST(JumpFlight, HandAndRimPointsSitOnTheirRings) {
  // The side flag set is the basket at +z, the object's frame at 288.95673.
  EXPECT_EQ(Anim_BasketSideOf(100.0f), 1);
  EXPECT_EQ(Anim_BasketSideOf(-100.0f), 0);
  for (int32_t side : {0, 1}) {
    const float z = side ? 1274.445f : -1274.445f;
    // 30 across and 40 short of the rim centre make a distance of 50, so the direction is (0.6,
    // -0.8). On the ring that is about 13.75 across and 18.34 short; the input height of 250 is
    // replaced by the ring's own height.
    const float p[4] = {30.0f, 250.0f, z - 40.0f, 1.0f};
    float out[4];
    Anim_GetHandTargetPoint(side, p, 1, out);
    EXPECT_NEAR(std::hypot(out[0], out[2] - z), 22.9235f, 1e-3f);
    EXPECT_NEAR(out[1], 288.95673f + 7.62f, 1e-3f);
    EXPECT_NEAR(out[0] / (out[2] - z), 30.0f / -40.0f, 1e-4f);
    Anim_GetHandTargetPoint(side, p, 0, out);
    EXPECT_NEAR(out[1], 288.95673f - 8.89f, 1e-3f);
    // The direction has length 3, yet the point ends up one ring radius from the centre, so only
    // the direction counts and callers need not normalise it.
    const float d[4] = {0.0f, 0.0f, -3.0f, 0.0f};
    Anim_GetRimSidePoint(out, d, side);
    EXPECT_NEAR(out[2], z - 22.320251f, 1e-3f);
    EXPECT_NEAR(out[1], 302.8f, 1e-4f);
  }
}

TEST(JumpFlight, FramesMeasureFromTheHeading) {
  ACTOR a;
  a.physics.position[0] = 100.0f, a.physics.position[2] = -50.0f;
  // A full turn is 0x10000, so 0x2000 is 45 degrees and a 100 cm step along it moves 70.71068 cm
  // on both x and z. In the local frame z is ahead and x is to the left.
  Anim_SetHeading(a.actor.anim_player, 0x2000);
  // Ahead along the eighth turn, and a quarter turn to its left.
  const float ahead[4] = {100.0f + 70.71068f, 0.0f, -50.0f + 70.71068f, 1.0f};
  const float left[4] = {100.0f - 70.71068f, 0.0f, -50.0f + 70.71068f, 1.0f};
  float local[4];
  Anim_ToLocalFrame(0x2000, ahead, 100.0f, -50.0f, local);
  EXPECT_NEAR(local[2], 100.0f, 1e-3f);
  EXPECT_NEAR(local[0], 0.0f, 1e-3f);
  Anim_ToLocalFrame(0x2000, left, 100.0f, -50.0f, local);
  EXPECT_NEAR(local[2], 0.0f, 1e-3f);
  EXPECT_NEAR(local[0], 100.0f, 1e-3f);
  // The world frame turns by the heading and keeps the height.
  const float forward[4] = {0.0f, 30.0f, 100.0f, 1.0f};
  float world[4];
  Anim_ToWorldFrame(forward, &a.actor, world);
  EXPECT_NEAR(world[0], ahead[0], 1e-3f);
  EXPECT_NEAR(world[2], ahead[2], 1e-3f);
  EXPECT_EQ(world[1], 30.0f);
}

TEST(JumpFlight, CourtClampKeepsTheAttackedHalf) {
  // No offence bound: the attack runs toward +z.
  RULES_STATE* rules = Rules_GetState();
  // The rules state is shared by the whole process, so the bound offence is kept and put back at
  // the end. The checks between are EXPECTs, which carry on after a failure, so the restore still
  // runs.
  TEAM_GAME_RECORD* const offence = rules->offence;
  rules->offence = nullptr;
  float p[4] = {900.0f, 0.0f, -300.0f, 1.0f};
  // The second argument is the smallest z left in the attacked half: -300 is lifted to 30.
  // Sideways the limit is 732 either way, and 2000 is cut to 1402.56 at the far end.
  Anim_ClampToCourt(p, 30.0f);
  EXPECT_EQ(p[0], 732.0f);
  EXPECT_EQ(p[2], 30.0f);
  float q[4] = {-900.0f, 0.0f, 2000.0f, 1.0f};
  Anim_ClampToCourt(q, 30.0f);
  EXPECT_EQ(q[0], -732.0f);
  EXPECT_FLOAT_EQ(q[2], 1402.56f);
  rules->offence = offence;
}

TEST(JumpFlight, TakeoffVelocityFromTheClipsOwnLaunch) {
  // The root leaves at event 35 (0.2 s) on a jump-gravity arc that comes
  // back to the floor at event 41 (0.8 s), travelling 60 cm along +z.
  CLIP_DESCRIPTION d = clip_fixture::Plain(31);
  // Chosen so that v0 * t - half gravity * t * t is zero again at t = 0.6, which puts the landing
  // 0.6 s after the launch.
  const float v0 = ANIM_JUMP_HALF_GRAVITY * 0.6f;
  for (uint32_t k = 0; k < 31; ++k) {
    const float t = std::fmax(static_cast<float>(k) / 30.0f - 0.2f, 0.0f);
    d.root_keys[k].y = std::fmax(v0 * t - ANIM_JUMP_HALF_GRAVITY * t * t, 0.0f);
    d.root_keys[k].z = 100.0f * std::fmin(t, 0.6f);
  }
  d.events = {{35, 0.2f, {}}, {41, 0.8f, {}}};
  const WINDOW_CLIP clip(d);
  ACTOR a;
  Anim_SetHeading(a.actor.anim_player, 0x4000);
  float v[4], land = 0.0f;
  const float t = Anim_SolveTakeoffVelocity(v, &a.actor, clip.Clip(), &land);
  // The launch speed is read over the first 1/15 s, a little under v0.
  const float measured = (v0 / 15.0f - ANIM_JUMP_HALF_GRAVITY / 225.0f) * 15.0f;
  // Reading the speed over 1/15 s loses half gravity / 15, so the solved time is 0.6 - 1/15 =
  // 0.5333 s and not the 0.6 s between the events. The 60 cm covered in that time give about 112.5
  // cm/s.
  EXPECT_NEAR(t, measured / ANIM_JUMP_HALF_GRAVITY, 1e-3f);
  EXPECT_EQ(land, t);
  EXPECT_NEAR(v[0], 60.0f / t, 0.05f);  // +z turned a quarter to +x
  EXPECT_NEAR(v[2], 0.0f, 1e-3f);
  // A landing higher than the launch ever reaches falls back on the events.
  d.root_keys[24].y = 500.0f;
  const WINDOW_CLIP unreachable(d);
  EXPECT_FLOAT_EQ(Anim_SolveTakeoffVelocity(v, &a.actor, unreachable.Clip(), nullptr), 0.6f);
}

TEST(JumpFlight, VerticalLaunchAndLandingVelocity) {
  const WINDOW_CLIP clip(JumpClip({{40, 0.5f, {}}, {41, 0.9f, {}}}));
  const WINDOW_CLIP no_take_off(JumpClip({{41, 0.9f, {}}}));
  ACTOR a;
  a.Play(clip.Clip(), 0.5f);
  a.physics.height_offset = 20.0f;
  a.state.flag_word1 = 1u << 19;
  Anim_SetVerticalLaunch(&a.actor, 0.5f);
  // The 20 cm offset has to be gone by event 41 at 0.9 s, 0.4 s away: -20 / 0.4 = -50. The call
  // also clears bit 19 of the flag word.
  EXPECT_NEAR(a.physics.vertical_speed, -50.0f, 1e-3f);
  EXPECT_EQ(a.state.flag_word1, 0u);
  // At or past the landing no speed can bring it down; none is set.
  Anim_SetVerticalLaunch(&a.actor, 0.95f);
  EXPECT_EQ(a.physics.vertical_speed, 0.0f);

  struct CASE {
    const ANIM_CLIP* clip;
    float t, end;
  };
  // The end of the window depends on event 40 at 0.5 s. From 0.2 the window runs up to it; from
  // 0.45 only 0.05 s would be left, and it ends 0.1 s after the start instead. Without the event
  // it ends 0.3 s after the start.
  const CASE cases[] = {{clip.Clip(), 0.2f, 0.5f}, {clip.Clip(), 0.45f, 0.55f}, {no_take_off.Clip(), 0.2f, 0.5f}};
  for (const CASE& k : cases) {
    // The displacement to t is (0, 60 t); the target is 30 cm past it.
    Anim_SetLandingVelocity(&a.actor, k.clip, 0.0f, 60.0f * k.t + 30.0f, k.t, 0, 2.0f, 0.5f, 0x4000);
    // The 2.0 passed in becomes 60.96 cm, at 30.48 each. Taking off the 30 cm leaves 30.96, and
    // the 0.5 argument scales that to 15.48. The quarter turn puts it all on the first component.
    EXPECT_NEAR(a.state.landing_velocity[0], 0.5f * (60.96f - 30.0f), 0.05f);
    EXPECT_NEAR(a.state.landing_velocity[1], 0.0f, 1e-3f);
    EXPECT_EQ(a.state.landing_velocity_start, k.t);
    EXPECT_FLOAT_EQ(a.state.landing_velocity_end, k.end);
  }
}

// ------------------------------------------------------------- dunk hands

struct CHANNEL_LOG {
  struct WRITE {
    int32_t channel;
    float weight;
    int32_t mode;
  };
  static std::vector<WRITE>& Writes() {
    static std::vector<WRITE> w;
    return w;
  }
  static void Set(GAME_ACTOR*, int32_t channel, const float*, float weight, int32_t, int32_t mode, uint32_t) {
    Writes().push_back({channel, weight, mode});
  }
};

// Installs the logging service for one test and takes it out again afterwards, so tests outside
// this fixture write to real reach channels.
class DunkHands : public ::testing::Test {
 protected:
  void SetUp() override {
    CHANNEL_LOG::Writes().clear();
    ANIM_DUNK_SERVICES s{};
    s.Anim_SetReachChannel = &CHANNEL_LOG::Set;
    Anim_SetDunkServices(&s);
  }
  void TearDown() override { Anim_SetDunkServices(nullptr); }
};

// Event 34 is the one missing here. Both grab events have passed and the 0.5 s hang timer would
// already mean full pull weight, so its absence alone keeps the hands and body still. The result 1
// reports that there was nothing to do.
TEST_F(DunkHands, NoHangEventMovesNothing) {
  const WINDOW_CLIP clip(JumpClip({{40, 0.2f, {}}, {85, 0.3f, {}}, {86, 0.3f, {}}, {41, 0.9f, {}}}));
  ACTOR a;
  a.Play(clip.Clip(), 0.4f);
  a.physics.position[2] = 1200.0f;
  a.state.side_pose[0] = a.state.side_pose[1] = 1;
  a.Words()->hang_timer = 0.5f;
  // Filled with 7 so that the zeros below show the displacement being written even when the hand
  // does not reach.
  float d[4] = {7.0f, 7.0f, 7.0f, 7.0f};
  EXPECT_EQ(Anim_ReachHandToRim(&a.state, &a.actor, 1, d, 0), 1);
  EXPECT_EQ(d[0], 0.0f);
  EXPECT_EQ(d[1], 0.0f);
  EXPECT_EQ(Anim_PullHandsToRim(0, &a.actor), 1);
  EXPECT_EQ(a.physics.position[2], 1200.0f);
  EXPECT_EQ(a.physics.height_offset, 0.0f);
  EXPECT_TRUE(CHANNEL_LOG::Writes().empty());
}

TEST_F(DunkHands, GrabRampsInAndReleaseRampsOut) {
  // Hand 1 grabs with 85 and lets go with 77.
  const WINDOW_CLIP clip(JumpClip({{34, 0.2f, {}}, {85, 0.3f, {}}, {77, 0.8f, {}}}));
  struct CASE {
    float time;
    int32_t result;
    float weight;  // < 0: nothing written
    int32_t mode;
  };
  // Both ramps last 0.125 s. The grab at 0.3 is half in at 0.3625 and full at 0.425; the release
  // at 0.8 is half out at 0.8625 and done at 0.925. Before event 34 at 0.2, and at 0.95 after the
  // release, the result is 1 and no write happens. Mode follows weight: 0 at zero, 2 on a ramp, 3
  // at full.
  const CASE cases[] = {{0.1f, 1, -1.0f, 0},   {0.2f, 0, 0.0f, 0},   {0.3f, 0, 0.0f, 0},  {0.3625f, 0, 0.5f, 2},
                        {0.425f, 0, 1.0f, 3},  {0.6f, 0, 1.0f, 3},   {0.8f, 0, 1.0f, 3},  {0.8625f, 0, 0.5f, 2},
                        {0.925f, 0, 0.0f, 0},  {0.95f, 1, -1.0f, 0}};
  for (const CASE& k : cases) {
    CHANNEL_LOG::Writes().clear();
    ACTOR a;
    a.Play(clip.Clip(), k.time);
    float d[4];
    EXPECT_EQ(Anim_ReachHandToRim(&a.state, &a.actor, 1, d, 0), k.result) << k.time;
    if (k.weight < 0.0f) {
      EXPECT_TRUE(CHANNEL_LOG::Writes().empty()) << k.time;
      continue;
    }
    // An ASSERT, because the lines after it index the first write and must not run on an empty
    // list.
    ASSERT_EQ(CHANNEL_LOG::Writes().size(), 1u) << k.time;
    EXPECT_EQ(CHANNEL_LOG::Writes()[0].channel, 1);
    EXPECT_NEAR(CHANNEL_LOG::Writes()[0].weight, k.weight, 1e-4f) << k.time;
    EXPECT_EQ(CHANNEL_LOG::Writes()[0].mode, k.mode) << k.time;
  }
  // A mirrored clip's hand 0 takes those events; reach suppression writes 0.
  CLIP_DESCRIPTION m = JumpClip({{34, 0.2f, {}}, {85, 0.3f, {}}, {77, 0.8f, {}}});
  m.flags |= ANIM_CLIP_MIRRORED;
  const WINDOW_CLIP mirrored(m);
  CHANNEL_LOG::Writes().clear();
  ACTOR a;
  // At 0.5 s the grab has been full since 0.425, so the zero weight below comes from the 0x40 flag
  // and not from the ramp.
  a.Play(mirrored.Clip(), 0.5f);
  a.state.flag_word2 |= 0x40u;
  float d[4];
  EXPECT_EQ(Anim_ReachHandToRim(&a.state, &a.actor, 0, d, 0), 0);
  ASSERT_EQ(CHANNEL_LOG::Writes().size(), 1u);
  EXPECT_EQ(CHANNEL_LOG::Writes()[0].channel, 0);
  EXPECT_EQ(CHANNEL_LOG::Writes()[0].weight, 0.0f);
}

// Without fakes the hand's grab goes into the actor's own reach channel:
// full weight and mode 3 once the grab has ramped in, stamped this frame.
TEST(DunkFlight, TheGrabWritesTheStatesReachChannel) {
  Anim_SetDunkServices(nullptr);
  GameTimer_InitRoot();
  // The root timer has to be set up and stepped before the reach, because the channel's stamp is
  // compared with its step count.
  GameTimer_StepRoot(1.0f / 60.0f);
  const WINDOW_CLIP clip(JumpClip({{34, 0.2f, {}}, {85, 0.3f, {}}, {77, 0.8f, {}}}));
  ACTOR a;
  a.Play(clip.Clip(), 0.6f);
  float d[4];
  EXPECT_EQ(Anim_ReachHandToRim(&a.state, &a.actor, 1, d, 0), 0);
  const ANIM_REACH_CHANNEL& ch = a.state.reach_channels[1];
  EXPECT_EQ(ch.state, 3);
  EXPECT_FLOAT_EQ(ch.weight, 1.0f);
  EXPECT_EQ(ch.stamp, GameTimer_GetStepCount());
  EXPECT_EQ(a.state.reach_channels[0].state, 0) << "the other hand is left alone";
  GameTimer_DetachRoot();
}

TEST_F(DunkHands, BodyFollowsTheMeanOfBothHandsByThePullWeight) {
  const WINDOW_CLIP clip(JumpClip({{34, 0.2f, {}}, {85, 0.3f, {}}, {86, 0.3f, {}}}));
  for (float timer : {0.0f, 0.1f, 0.25f, 1.0f}) {
    ACTOR a;
    a.Play(clip.Clip(), 0.5f);
    a.physics.position[0] = 40.0f, a.physics.position[2] = 1150.0f;
    a.physics.facing = 0x8000;
    float d0[4], d1[4];
    // Both displacements are measured before the pull, since the pull moves the body they are
    // measured from.
    Anim_ReachHandToRim(&a.state, &a.actor, 0, d0, 0);
    Anim_ReachHandToRim(&a.state, &a.actor, 1, d1, 0);
    // Poses 1 and 6 both count as a hand on the rim, which is why the pull averages the two.
    a.state.side_pose[0] = 1, a.state.side_pose[1] = 6;
    a.Words()->hang_timer = timer;
    EXPECT_EQ(Anim_PullHandsToRim(0, &a.actor), 0);
    // The weight starts at 0.01 and reaches 1 at 0.25 s: a timer of 0.1 gives 0.406, 0.25 gives
    // 0.99 + 0.01, and 1.0 would give 3.97 without the cap.
    const float w = std::fmin(timer * 0.99f * 4.0f + 0.01f, 1.0f);
    EXPECT_NEAR(a.physics.position[0] - 40.0f, (d0[0] + d1[0]) * 0.5f * w, 1e-3f) << timer;
    EXPECT_NEAR(a.physics.position[2] - 1150.0f, (d0[2] + d1[2]) * 0.5f * w, 1e-3f) << timer;
    EXPECT_NEAR(a.physics.height_offset, (d0[1] + d1[1]) * 0.5f * w, 1e-3f) << timer;
  }
  // One hand alone moves the body by its own displacement.
  ACTOR a;
  a.Play(clip.Clip(), 0.5f);
  a.physics.position[2] = 1150.0f;
  float d1[4];
  Anim_ReachHandToRim(&a.state, &a.actor, 1, d1, 0);
  // Hand 0 keeps pose 0 and drops out of the mean, so hand 1 moves the body by its whole
  // displacement and not by half of it.
  a.state.side_pose[1] = 1;
  a.Words()->hang_timer = 0.25f;
  Anim_PullHandsToRim(0, &a.actor);
  EXPECT_NEAR(a.physics.position[2] - 1150.0f, d1[2], 1e-3f);
}

TEST_F(DunkHands, UpdatePostsTheContestStepOnceAndReleasesTheBall) {
  const WINDOW_CLIP clip(JumpClip({{31, 0.7f, {}}}));
  Ball_AllocateBalls(2);
  GAME_BALL* ball = Ball_GetFirstBall()->next;
  ACTOR a;
  a.Play(clip.Clip(), 0.4f);
  a.Words()->hang_timer = -1.0f;
  a.Words()->hanging = 0;
  a.Words()->contest_step_posted = 0;
  // The word holds the ball index plus one, so that 0 can mean no ball. The update goes back to 0
  // once the ball is let go, which stops a second release.
  a.Words()->release_ball = ball->index + 1;
  a.Words()->release_dropped = 1;
  GameType_ResetDunkContest();
  Anim_UpdateApproachJump(&a.actor);
  EXPECT_EQ(GameType_GetDunkState(), 0);
  EXPECT_EQ(ball->state, 7);
  EXPECT_EQ(a.Words()->release_ball, 0);
  a.Play(clip.Clip(), 0.45f);
  Anim_UpdateApproachJump(&a.actor);
  EXPECT_EQ(GameType_GetDunkState(), 12);
  // Moves the contest on by hand, still at 0.45 s. If the update posted its step again the state
  // would return to 12; the posted word prevents that.
  GameType_EnterDunkState(7);
  Anim_UpdateApproachJump(&a.actor);
  EXPECT_EQ(GameType_GetDunkState(), 7);
}

TEST(DunkFlight, NearestBallHonoursTheHeldWord) {
  Ball_AllocateBalls(3);
  ACTOR a, holder;
  GAME_BALL* b0 = Ball_GetFirstBall();
  GAME_BALL* b1 = b0->next;
  GAME_BALL* b2 = b1->next;
  b0->position[0] = 10.0f;   // loose, nearest
  b1->position[0] = 200.0f;  // held by another
  b2->position[0] = 50.0f;   // held by the actor
  b1->holder = &holder.actor;
  b2->holder = &a.actor;
  EXPECT_EQ(Anim_FindNearestBall(&a.actor, 0), b0);
  // With the held word at 1 only the actor's own ball qualifies: b0 at 10 cm is nearer, but b2 at
  // 50 cm is returned. Once b2 has no holder there is no match and the result is null.
  EXPECT_EQ(Anim_FindNearestBall(&a.actor, 1), b2);
  EXPECT_EQ(Anim_FindNearestOtherHeldBall(&a.actor), b1);
  b1->holder = nullptr;
  EXPECT_EQ(Anim_FindNearestOtherHeldBall(&a.actor), nullptr);
  b2->holder = nullptr;
  EXPECT_EQ(Anim_FindNearestBall(&a.actor, 1), nullptr);
}

TEST(DunkFlight, PlanTakesOffAtTheRowOffsetFacingTheRim) {
  const WINDOW_CLIP clip(JumpClip({{40, 0.2f, {}}, {33, 0.5f, {}}, {34, 0.6f, {}}, {41, 0.9f, {}}}));
  ANIM_DUNK_ROW row{};
  row.clip = clip.Clip();
  row.offset_x = 60.0f, row.offset_z = 80.0f;
  const float rim[4] = {0.0f, 304.8f, 1274.445f, 1.0f};
  ANIM_FLIGHT_PLAN plan{};
  ANIM_DUNK_PLAN_RESULT out{};
  Anim_BuildDunkFlightPlanEx(&plan, 1.0f, &row, 0, 0, rim, &out);
  // The offset (60, 80) counts by its length, 100 cm, laid out along the line to the rim, so the
  // take-off is at z 1174.445 with no sideways part.
  EXPECT_NEAR(out.take_off[2], 1274.445f - 100.0f, 1e-3f);
  EXPECT_NEAR(out.take_off[0], 0.0f, 1e-3f);
  EXPECT_FLOAT_EQ(out.take_off[1], 121.92f);
  EXPECT_EQ(out.start_facing & 0xFFFF, 0x8000);
  EXPECT_EQ(out.has_hang, 1);
  // A quarter turn of the plan swings the take-off about itself only.
  ANIM_FLIGHT_PLAN turned{};
  Anim_BuildDunkFlightPlanEx(&turned, 1.0f, &row, 0x4000, 0, rim, &out);
  EXPECT_NEAR(turned.start[2], plan.start[2], 1e-3f);
  // A turn about the pivot may move the target but must keep its horizontal distance from the
  // pivot, so lengths are compared here and not coordinates.
  EXPECT_NEAR(std::hypot(turned.target[0] - turned.pivot[0], turned.target[2] - turned.pivot[2]),
              std::hypot(plan.target[0] - plan.pivot[0], plan.target[2] - plan.pivot[2]), 1e-3f);
}

}  // namespace jump_dunk_flight_test
