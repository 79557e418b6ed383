/*
 * Checks how the root track of a clip moves an actor: planning ahead from a start position and
 * heading, turning the actor, applying the per-step delta to its physics record, and bending the
 * path with modifiers, warps and eases. Small synthetic clips give round numbers, so expected
 * positions can be worked out by hand. During playback a root delta goes through the actor's
 * modifier and scale before it reaches position and facing. A warp must be started before it is
 * stepped, and its expected path is checked against the planning functions. Angles are integers
 * with 0x10000 units to a full turn.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/services/small_math.h"
#include "tests/support/clip_fixture.h"

namespace anim_root_motion_test {

using clip_fixture::Plain;
using clip_fixture::WINDOW_CLIP;

// 31 keys over one second: the root walks 30 cm across and 120 cm along,
// rises from 90 to 105 cm and turns by 30 x 256 angle units.
CLIP_DESCRIPTION Walk(uint32_t flags = 0) {
  CLIP_DESCRIPTION d = Plain(31);
  d.flags = flags;
  // Time 0.5 falls on key 15, which gives the half-way values used below: x 15, height 97.5, z 60
  // and a turn of 3840 units.
  for (uint32_t k = 0; k < 31; ++k)
    d.root_keys[k] = {static_cast<float>(k), 90.0f + 0.5f * k, 4.0f * k, static_cast<int32_t>(256 * k)};
  return d;
}

// Straight along z, no turn, constant height.
CLIP_DESCRIPTION Straight() {
  CLIP_DESCRIPTION d = Plain(31);
  for (uint32_t k = 0; k < 31; ++k) d.root_keys[k] = {0.0f, 100.0f, 4.0f * k, 0};
  return d;
}

// The smallest actor that root motion can work on. Its actor points at the state, player and
// physics inside the same object, so a copied RIG would still drive the original. The records must
// be declared before player, which is bound to them during initialisation.
struct RIG {
  ANIM_STATE state = {};
  ANIM_PLAYER_RECORDS records;
  ANIM_PLAYER& player = *Anim_SetUpPlayer(&records, 1, 1u, nullptr);
  ACTOR_PHYSICS physics = {};
  GAME_ACTOR actor = {};
  RIG() {
    Anim_SetHeading(&player, 0);
    physics.position[3] = 1.0f;
    Anim_ResetRootModifier(&physics.root_modifier);
    actor.scale = 1.0f;
    actor.anim_state = &state;
    actor.anim_player = &player;
    actor.physics = &physics;
  }
};

// Runs the prediction forward from a to b, then solves backwards from its result. The cases cover
// mirroring, a clip flag that drops root heading, a span with a equal to b, and headings near half
// a turn.
TEST(AnimRootPlanning, SolvingTheStartOfAPredictionGivesTheStartBack) {
  struct CASE {
    uint32_t flags;
    float a, b;
    int32_t heading;
    float scale;
    int32_t with_start_heading;
  };
  const CASE cases[] = {
      {0, 0.0f, 1.0f, 0, 1.0f, 0},           {0, 0.2f, 0.9f, 0x3000, 1.1f, 0},
      {ANIM_CLIP_MIRRORED, 0.1f, 0.7f, -0x5123, 0.9f, 0}, {0, 0.5f, 0.5f, 0x7fff, 1.0f, 0},
      {0, 0.3f, 1.0f, 0x1234, 1.2f, 1},      {ANIM_CLIP_NO_ROOT_HEADING, 0.0f, 0.6f, 0x4000, 1.0f, 0},
  };
  const float start[4] = {250.0f, 0.0f, -400.0f, 1.0f};
  for (const CASE& k : cases) {
    WINDOW_CLIP c(Walk(k.flags));
    float end[4], back[4];
    int32_t end_heading = 0, back_heading = 0;
    const int32_t r = Anim_ApplyRootMotion(c.Clip(), start, k.a, k.b, k.heading, k.scale, end, &end_heading,
                                           k.with_start_heading);
    EXPECT_EQ(r, end_heading) << "the second form's result is the out heading";
    // Height comes from the clip alone: the start height of 0 plays no part in it.
    EXPECT_FLOAT_EQ(end[1], Anim_SampleRootHeight(c.Clip(), k.b) * k.scale);
    Anim_SolveRootStart(c.Clip(), end, k.a, k.b, end_heading, k.scale, back, &back_heading, k.with_start_heading);
    EXPECT_NEAR(back[0], start[0], 1e-3f) << k.heading;
    EXPECT_NEAR(back[2], start[2], 1e-3f) << k.heading;
    // For the same reason the start height cannot be recovered; the solver gives the clip's height
    // at a instead.
    EXPECT_FLOAT_EQ(back[1], Anim_SampleRootHeight(c.Clip(), k.a) * k.scale) << "the height at the start time";
    EXPECT_EQ(back[3], 1.0f);
    // Headings are compared in 16 bits because values a full turn apart mean the same direction.
    EXPECT_EQ(static_cast<int16_t>(back_heading), static_cast<int16_t>(k.heading)) << k.heading;
  }
}

TEST(AnimRootPlanning, PredictionTurnsTheDeltaIntoTheHeadingFrame) {
  WINDOW_CLIP c(Walk());
  const float start[4] = {10.0f, 0.0f, 20.0f, 1.0f};
  float out[4];
  int32_t h;
  // With the start heading flag the frame is the heading itself: a quarter
  // turn sends the clip's z travel along +x and its x travel along -z.
  Anim_ApplyRootMotion(c.Clip(), start, 0.0f, 1.0f, 0x4000, 1.0f, out, &h, 1);
  EXPECT_NEAR(out[0], 10.0f + 120.0f, 1e-3f);
  EXPECT_NEAR(out[2], 20.0f - 30.0f, 1e-3f);
  EXPECT_NEAR(out[1], 105.0f, 1e-4f);
  EXPECT_EQ(h, 0x4000 + 30 * 256);
  // Without it the root heading at the start is taken off the frame and
  // left out of the result.
  Anim_ApplyRootMotion(c.Clip(), start, 0.5f, 1.0f, 0x4000 + 15 * 256, 2.0f, out, &h, 0);
  // From key 15 to key 30 the clip travels (15, 60). Taking its 15 * 256 off the heading leaves an
  // exact quarter turn, and scale 2 makes the move (120, -30).
  EXPECT_NEAR(out[0], 10.0f + 2.0f * 60.0f, 1e-3f);
  EXPECT_NEAR(out[2], 20.0f - 2.0f * 15.0f, 1e-3f);
  // Only the turn between the two times is added: 15 * 256 is already in the given heading, and
  // the second half of the clip adds another 15 * 256.
  EXPECT_EQ(h, 0x4000 + 30 * 256);
  // A result past half a turn reads negative.
  EXPECT_EQ(Anim_ApplyRootMotion(c.Clip(), start, 0.0f, 1.0f, 0x7000, 1.0f, out, nullptr, 0),
            0x7000 + 30 * 256 - 0x10000);
}

// Moving a point along the root motion lands where the planned root does,
// keeps the point's height and fourth lane, stops at the clip's end and
// leaves the point alone for an empty span.
TEST(AnimRootPlanning, PredictedPositionFollowsThePlannedRootInThePlane) {
  WINDOW_CLIP c(Walk());
  const float start[4] = {10.0f, 55.0f, 20.0f, 1.0f};
  struct CASE {
    float a, b;
    int32_t heading;
    float scale;
    int32_t with_start_heading;
  };
  for (const CASE& k : {CASE{0.0f, 1.0f, 0x4000, 1.0f, 1}, CASE{0.5f, 1.0f, 0x4000 + 15 * 256, 2.0f, 0},
                        CASE{0.2f, 0.7f, -0x2345, 0.9f, 1}}) {
    // Both functions start from the same point, but the prediction updates p in place while the
    // planner writes to a separate output.
    float planned[4], p[4] = {start[0], start[1], start[2], start[3]};
    Anim_ApplyRootMotion(c.Clip(), start, k.a, k.b, k.heading, k.scale, planned, nullptr, k.with_start_heading);
    Anim_PredictPositionAfter(c.Clip(), k.a, k.b, k.heading, k.scale, p, k.with_start_heading);
    EXPECT_NEAR(p[0], planned[0], 1e-3f) << k.heading;
    EXPECT_NEAR(p[2], planned[2], 1e-3f) << k.heading;
    EXPECT_EQ(p[1], 55.0f);
    EXPECT_EQ(p[3], 1.0f);
  }
  const float length = c.Clip()->duration;
  float whole[4] = {0.0f, 0.0f, 0.0f, 1.0f}, past[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  Anim_PredictPositionAfter(c.Clip(), 0.0f, length, 0, 1.0f, whole, 1);
  Anim_PredictPositionAfter(c.Clip(), 0.0f, length + 5.0f, 0, 1.0f, past, 1);
  EXPECT_EQ(past[0], whole[0]);
  EXPECT_EQ(past[2], whole[2]);
  float still[4] = {1.0f, 2.0f, 3.0f, 1.0f};
  // The empty span and the null clip run on the same array, so one pair of checks covers both.
  Anim_PredictPositionAfter(c.Clip(), 0.6f, 0.6f, 0x1000, 1.0f, still, 1);
  Anim_PredictPositionAfter(nullptr, 0.0f, 1.0f, 0x1000, 1.0f, still, 1);
  EXPECT_EQ(still[0], 1.0f);
  EXPECT_EQ(still[2], 3.0f);
}

TEST(AnimRootPlanning, RootVelocityIsTheWholeClipTravelPerSecondInTheWorld) {
  WINDOW_CLIP c(Walk());
  RIG r;
  float v[4];
  // The array is uninitialised, so the velocity must be written even when no clip plays.
  Anim_GetRootVelocity(&r.actor, v);
  EXPECT_EQ(v[0], 0.0f) << "no clip: no velocity";
  *r.player.layer_a = ANIM_LAYER{c.Clip(), 0.3f, 2.0f, 1.0f, 3.4028235e38f};
  r.actor.scale = 1.5f;
  Anim_SetHeading(&r.player, 0x4000);
  Anim_GetRootVelocity(&r.actor, v);
  // The clip travels (30, 120) in its one second. The layer's 2.0 and the actor scale 1.5 multiply
  // to 3, and the quarter turn swaps the axes, giving (360, -90). The layer's time of 0.3 has no
  // influence.
  EXPECT_NEAR(v[0], 120.0f * 3.0f, 1e-3f);
  EXPECT_EQ(v[1], 0.0f);
  EXPECT_NEAR(v[2], -30.0f * 3.0f, 1e-3f);
  EXPECT_EQ(v[3], 0.0f);
}

// Heading, facing and own_facing start at different angles, so adding one common step can be told
// apart from copying the target into each of them.
TEST(AnimRootTurn, TurnsMoveEveryFacingValueByTheSameStep) {
  RIG r;
  Anim_SetHeading(&r.player, 0xF000);
  r.physics.facing = 0x0100;
  r.state.own_facing = 0x8000;
  r.state.facing_target = 0x1234;

  Anim_TurnActorTo(&r.actor, 0xF000);
  EXPECT_EQ(r.player.heading, 0xF000) << "to the current facing: nothing but the target";
  EXPECT_EQ(r.physics.facing, 0x0100);
  EXPECT_EQ(r.state.own_facing, 0x8000);
  EXPECT_EQ(r.state.facing_target, 0xF000);

  Anim_TurnActorTo(&r.actor, 0x12000);  // 0x2000 after reduction: a step of +0x3000 across 0
  EXPECT_EQ(r.player.heading, 0x2000);
  EXPECT_NEAR(r.player.sin_heading, std::sqrt(0.5f), 1e-6f);
  // 0x0100 plus the step of 0x3000; own_facing goes from 0x8000 to 0xB000 by the same step. Their
  // offsets from the heading therefore survive the turn.
  EXPECT_EQ(r.physics.facing, 0x3100);
  EXPECT_EQ(r.state.own_facing, 0xB000);
  EXPECT_EQ(r.state.facing_target, 0x2000);

  // A state that owns its facing measures the step from it.
  r.state.state_flags |= ANIM_STATE_OWN_FACING;
  // From own_facing 0xB000 to 0xA000 is a step of -0x1000. Measured from the heading 0x2000 it
  // would have been a different step, and the heading would have ended at 0xA000 rather than
  // 0x1000.
  Anim_TurnActorTo(&r.actor, 0xA000);
  EXPECT_EQ(r.state.own_facing, 0xA000);
  EXPECT_EQ(r.player.heading, 0x1000);
  EXPECT_EQ(r.physics.facing, 0x2100);

  r.player.pending_turn = 0x0200;
  // Taken before the turn, because the player must save the sine and cosine of the heading it is
  // leaving.
  const float s = r.player.sin_heading, c = r.player.cos_heading;
  Anim_TurnActorBy(&r.actor, 0x0800);
  EXPECT_EQ(r.player.saved_sin, s);
  EXPECT_EQ(r.player.saved_cos, c);
  // A turn made directly is taken off the pending one, leaving -0x0600.
  EXPECT_EQ(r.player.pending_turn, 0x0200 - 0x0800);
  EXPECT_EQ(r.state.own_facing, 0xA800);
  EXPECT_EQ(r.player.heading, 0x1800);
  Anim_TurnActorTo(nullptr, 0);
}

TEST(AnimRootDelta, TheCallbackScalesModifiesAndMovesThePhysicsRecord) {
  RIG r;
  r.actor.scale = 2.0f;
  r.physics.position[0] = 100.0f;
  r.physics.position[1] = 7.0f;
  r.physics.position[2] = -50.0f;
  r.physics.facing = 0xFF00;
  Anim_SetHeading(&r.player, 0x0400);
  // The delta holds x travel, absolute height, z travel, turn and elapsed time. Its travel is
  // already in world axes: the callback adds it without rotating it by the heading of 0x0400.
  const ANIM_ROOT_DELTA d = {10.0f, 50.0f, 5.0f, 0x0180, 0.1f};
  Anim_ApplyRootDelta(&r.actor, &d);
  EXPECT_FLOAT_EQ(r.physics.position[0], 120.0f);
  EXPECT_FLOAT_EQ(r.physics.position[1], 100.0f) << "the height is replaced, not added";
  EXPECT_FLOAT_EQ(r.physics.position[2], -40.0f);
  // 0xFF00 + 0x0180 passes a full turn and wraps to 0x0080.
  EXPECT_EQ(r.physics.facing, 0x0080);
  EXPECT_EQ(r.player.heading, 0x0400) << "no extra turn: the heading stays";

  r.physics.root_modifier.turn_rate = 3000.0f;  // 300 units in 0.1 s
  Anim_ApplyRootDelta(&r.actor, &d);
  // Facing takes the clip's own turn and the modifier's extra turn, while the heading takes only
  // the extra 300. The step is applied a second time to the same rig, so it starts from 0x0080.
  EXPECT_EQ(r.physics.facing, 0x0080 + 0x0180 + 300);
  EXPECT_EQ(r.player.heading, 0x0400 + 300);
  // The factor is two pi divided by 65536, from angle units to radians. The cached sine must
  // follow whenever the heading changes.
  EXPECT_NEAR(r.player.sin_heading, std::sin((0x0400 + 300) * 9.58738e-5f), 1e-6f);
}

TEST(AnimRootDelta, APlayingClipMovesTheActorThroughTheCallback) {
  WINDOW_CLIP c(Walk());
  RIG r;
  r.actor.scale = 2.0f;
  Anim_PlayerStartClip(&r.player, c.Clip(), 0.0f, 1.0f);
  Anim_SetHeading(&r.player, 0x4000);
  r.physics.facing = 0x4000;
  // Playback rotates the travel by the heading before the callback sees it, and the callback then
  // applies the actor scale. Half a second ends on key 15.
  EXPECT_EQ(Anim_AdvancePlayback(&r.player, &r.actor, 0.5f, Anim_ApplyRootDelta, nullptr, 0), 0.0f);
  // (15, 60) of clip travel, turned a quarter into the world, doubled.
  EXPECT_NEAR(r.physics.position[0], 120.0f, 1e-3f);
  EXPECT_NEAR(r.physics.position[2], -30.0f, 1e-3f);
  EXPECT_NEAR(r.physics.position[1], 2.0f * 97.5f, 1e-3f);
  EXPECT_EQ(r.physics.facing, 0x4000 + 15 * 256);
}

TEST(AnimRootModifier, EachTermOfTheModifier) {
  ROOT_MODIFIER m;
  // The value initialisation is needed as well as the reset, because the reset leaves elapsed and
  // the bump's peak and height as they were. Without it one block's timing would leak into the
  // next.
  const auto Fresh = [&m]() {
    m = ROOT_MODIFIER{};
    Anim_ResetRootModifier(&m);
  };
  ANIM_ROOT_DELTA d;

  Fresh();  // planar scales and drives
  m.x_scale = 2.0f, m.x_velocity = 10.0f, m.z_scale = 0.5f, m.z_velocity = -20.0f;
  d = {3.0f, 40.0f, 8.0f, 0, 0.5f};
  EXPECT_EQ(Anim_ApplyRootModifier(&m, &d), 0);
  // Scale applies to the travel and velocity to the time: 3 * 2 + 10 * 0.5 = 11, and 8 * 0.5 - 20
  // * 0.5 = -6.
  EXPECT_FLOAT_EQ(d.dx, 11.0f);
  EXPECT_FLOAT_EQ(d.dz, -6.0f);
  EXPECT_FLOAT_EQ(d.y, 40.0f);
  EXPECT_FLOAT_EQ(m.elapsed, 0.5f);

  Fresh();  // a rising height under gravity
  m.vertical_velocity = 200.0f, m.vertical_acceleration = -980.0f, m.height_scale = 0.5f;
  d = {0.0f, 40.0f, 0.0f, 0, 0.1f};
  Anim_ApplyRootModifier(&m, &d);
  // 200 * 0.1 - 0.5 * 980 * 0.1 * 0.1 = 20 - 4.9 = 15.1, so the offset uses the velocity from
  // before this step; the velocity then drops by 98 to 102. The height scale affects the clip's 40
  // but not the offset.
  EXPECT_NEAR(m.height_offset, 15.1f, 1e-4f);
  EXPECT_NEAR(m.vertical_velocity, 102.0f, 1e-4f);
  EXPECT_NEAR(d.y, 20.0f + 15.1f, 1e-4f);

  Fresh();  // a bump replaces the offset: halfway up and halfway down
  m.height_offset = 99.0f, m.vertical_velocity = 1000.0f;
  m.bump_start = 1.0f, m.bump_peak = 2.0f, m.bump_end = 4.0f, m.bump_height = 10.0f;
  // Elapsed time advances before the bump is evaluated: 1.4 + 0.1 = 1.5 is midway from start 1 to
  // peak 2. Below, 2.9 + 0.1 = 3.0 is midway from the peak to end 4. Both give half of the height
  // 10.
  m.elapsed = 1.4f;
  d = {0.0f, 0.0f, 0.0f, 0, 0.1f};
  Anim_ApplyRootModifier(&m, &d);
  EXPECT_NEAR(m.height_offset, 5.0f, 1e-4f);
  m.elapsed = 2.9f;
  d = {0.0f, 2.0f, 0.0f, 0, 0.1f};
  Anim_ApplyRootModifier(&m, &d);
  EXPECT_NEAR(m.height_offset, 5.0f, 1e-4f);
  EXPECT_NEAR(d.y, 2.0f + 5.0f, 1e-4f);
  // With start, peak and end equal, both slopes would divide by zero, so this case needs an answer
  // of its own.
  m.elapsed = m.bump_start = m.bump_peak = m.bump_end = 3.0f;  // a bump of no width stands at its top
  d = {0.0f, 0.0f, 0.0f, 0, 0.0f};
  Anim_ApplyRootModifier(&m, &d);
  EXPECT_FLOAT_EQ(m.height_offset, 10.0f);

  Fresh();  // turn terms truncate separately
  m.turn_scale = 1.5f, m.turn_rate = -1000.0f;
  d = {0.0f, 0.0f, 0.0f, 1001, 0.0015f};
  // The return value is only the turn beyond the clip's own: 1001 * (1.5 - 1) = 500.5 becomes 500,
  // and -1000 * 0.0015 = -1.5 becomes -1. Cutting is towards zero; rounding down would give -2.
  EXPECT_EQ(Anim_ApplyRootModifier(&m, &d), 500 - 1);
  EXPECT_EQ(m.accumulated_turn, 0) << "without flag bit 0 no turn accumulates";

  Fresh();  // the accumulated turn bends the displacement
  m.modifier_flags = ROOT_MODIFIER_TURN_DISPLACEMENT, m.accumulated_turn = 0x4000, m.turn_rate = 100.0f;
  d = {10.0f, 0.0f, 0.0f, 0, 1.0f};
  EXPECT_EQ(Anim_ApplyRootModifier(&m, &d), 100);
  // The displacement (10, 0) becomes (20, 10). The bend uses the quarter turn as it stood before
  // the step; with the new 100 units already added, dx would miss the tolerance.
  EXPECT_NEAR(d.dx, 20.0f, 1e-4f);
  EXPECT_NEAR(d.dz, 10.0f, 1e-4f);
  EXPECT_EQ(m.accumulated_turn, 0x4000 + 100);
}

TEST(AnimRootModifier, ResetValuesAndTheLockWord) {
  ACTOR_PHYSICS p = {};
  ROOT_MODIFIER& m = p.root_modifier;
  // Each field gets a value that differs from its reset value, so the checks below can tell a
  // reset field from one that was left alone.
  m.turn_scale = m.turn_rate = m.x_scale = m.x_velocity = m.z_scale = m.z_velocity = 5.0f;
  m.height_offset = m.height_scale = m.vertical_velocity = m.elapsed = m.vertical_acceleration = 5.0f;
  m.bump_start = m.bump_peak = m.bump_end = m.bump_height = 5.0f;
  m.accumulated_turn = 5;
  m.size_direction[0] = m.size_start_time = 5.0f;
  m.size_factor = m.partner_factor = 5.0f;
  m.modifier_flags = 7u;
  m.warp.warp_flags = 1u;
  m.warp.rate = 3.0f;
  p.lock_word = 1;
  Anim_ResetRootModifierIfFree(&p);
  EXPECT_EQ(m.turn_scale, 5.0f) << "locked: kept";
  p.lock_word = 0;
  Anim_ResetRootModifierIfFree(&p);
  EXPECT_EQ(m.turn_scale, 1.0f);
  EXPECT_EQ(m.turn_rate, 0.0f);
  EXPECT_EQ(m.x_scale, 1.0f);
  EXPECT_EQ(m.z_velocity, 0.0f);
  EXPECT_EQ(m.height_scale, 1.0f);
  EXPECT_EQ(m.height_offset, 0.0f);
  // With the start at plus infinity and the end at minus infinity, no elapsed time lies inside the
  // bump, so it stays off.
  EXPECT_EQ(m.bump_start, INFINITY);
  EXPECT_EQ(m.bump_end, -INFINITY);
  EXPECT_EQ(m.modifier_flags, 0u);
  EXPECT_EQ(m.accumulated_turn, 0);
  EXPECT_EQ(m.size_factor, 1.0f);
  EXPECT_EQ(m.partner_factor, 1.0f);
  EXPECT_EQ(m.size_direction_dirty, 1);
  EXPECT_EQ(m.warp.warp_flags, 0u);
  EXPECT_EQ(m.warp.rate, 1.0f);
  EXPECT_EQ(m.warp.scale, 1.0f);
  // Left alone: the size direction and start time, elapsed, the bump's peak and height.
  EXPECT_EQ(m.size_direction[0], 5.0f);
  EXPECT_EQ(m.size_start_time, 5.0f);
  EXPECT_EQ(m.elapsed, 5.0f);
  EXPECT_EQ(m.bump_peak, 5.0f);
  EXPECT_EQ(m.bump_height, 5.0f);
  Anim_ResetRootModifierIfFree(nullptr);
}

TEST(AnimRootWarp, AWarpThatCannotRunIsInactiveAfterItsStart) {
  WINDOW_CLIP c(Walk());
  const float origin[4] = {0, 0, 0, 1}, target[4] = {50, 0, 50, 1};
  struct CASE {
    const ANIM_CLIP* clip;
    float a, b, rate;
  };
  // The reasons for refusal are no clip, an end before the start, and a rate of zero or too close
  // to zero to make progress.
  const CASE cases[] = {{nullptr, 0, 1, 1}, {c.Clip(), 0.6f, 0.5f, 1}, {c.Clip(), 0, 1, 0}, {c.Clip(), 0, 1, 1e-8f}};
  for (const CASE& k : cases) {
    // Left uninitialised on purpose of the check: even a refused start must set the flags, since
    // the step below relies on them.
    ROOT_WARP w;
    Anim_StartRootWarp(&w, k.clip, k.a, k.b, k.rate, 1.0f, origin, 0, target, 0x1000, 0);
    EXPECT_EQ(w.warp_flags, 0u) << k.a << " " << k.rate;
    Anim_StartRootWarpToClipEnd(&w, k.clip, k.a, k.b, k.rate, 1.0f, origin, 0, 0x1000, 0);
    // The clip-end form keeps its position flag even when refused. Without the active flag, the
    // step still writes neither position nor facing.
    EXPECT_EQ(w.warp_flags, ROOT_WARP_KEEP_POSITION);
    float pos[4] = {1, 2, 3, 1};
    int32_t facing = 77;
    const ANIM_ROOT_DELTA d = {0, 0, 0, 0, 0.1f};
    Anim_StepRootWarp(&w, &d, pos, &facing);
    EXPECT_EQ(pos[0], 1.0f);
    EXPECT_EQ(facing, 77);
  }
  ROOT_WARP w;
  Anim_StartRootWarp(&w, c.Clip(), 0.5f, 0.5f, -1.0f, 1.0f, origin, 0, target, 0, 0);
  EXPECT_EQ(w.warp_flags, ROOT_WARP_ACTIVE) << "a == b and a negative rate may run";
}

TEST(AnimRootWarp, TheWarpBendsPositionAndFacingAlongItsEase) {
  WINDOW_CLIP c(Straight());
  const float origin[4] = {0, 0, 0, 1};
  const float target[4] = {60, 0, 120, 1};  // 60 cm to the side of where the clip ends
  struct CASE {
    int32_t kind;
    float w;  // the weight halfway
  };
  const CASE cases[] = {{ANIM_EASE_LINEAR, 0.5f}, {ANIM_EASE_QUADRATIC, 0.25f}, {ANIM_EASE_SQUARE_ROOT, 0.70710677f},
                        {ANIM_EASE_SMOOTHSTEP, 0.5f}};
  for (const CASE& k : cases) {
    ROOT_WARP w;
    Anim_StartRootWarp(&w, c.Clip(), 0.0f, 1.0f, 2.0f, 1.0f, origin, 0, target, 0x1000, k.kind);
    ASSERT_EQ(w.warp_flags, ROOT_WARP_ACTIVE);
    // The clip does not turn and starts at heading 0, so the root is planned to end at 0; the
    // requested 0x1000 is all correction.
    EXPECT_EQ(w.target_root_heading, 0);
    // The -5 values must vanish: the position is rebuilt from the origin at each step, not
    // accumulated from the current one.
    float pos[4] = {-5, 9, -5, 1};
    int32_t facing = 0;
    const ANIM_ROOT_DELTA d = {0, 0, 0, 0, 0.25f};  // rate 2: half the clip
    Anim_StepRootWarp(&w, &d, pos, &facing);
    EXPECT_FLOAT_EQ(w.time, 0.5f);
    // The clip ends at (0, 120) and the target is (60, 120), so the miss of (60, 0) is added in
    // proportion to the weight. A square-root ease gives about 42.4 halfway.
    EXPECT_NEAR(pos[0], 60.0f * k.w, 1e-3f) << k.kind;
    // The target's z equals the clip's own end, so z needs no correction and follows the clip
    // whatever the ease.
    EXPECT_NEAR(pos[2], 60.0f, 1e-3f) << k.kind;
    EXPECT_EQ(pos[1], 9.0f) << "the height is left alone";
    EXPECT_EQ(facing, static_cast<int32_t>(0x1000 * k.w)) << k.kind;
    // Reaching the end time ends the warp without writing.
    pos[0] = -5.0f;
    Anim_StepRootWarp(&w, &d, pos, &facing);
    EXPECT_EQ(w.warp_flags, 0u);
    EXPECT_EQ(pos[0], -5.0f);
  }
}

TEST(AnimRootWarp, TheClipEndFormAndTheRestart) {
  WINDOW_CLIP c(Walk());
  const float origin[4] = {100, 0, 0, 1};
  ROOT_WARP w;
  Anim_StartRootWarpToClipEnd(&w, c.Clip(), 0.0f, 1.0f, 1.0f, 1.0f, origin, 0x2000, 0x4000, ANIM_EASE_LINEAR);
  EXPECT_EQ(w.warp_flags, ROOT_WARP_ACTIVE | ROOT_WARP_KEEP_POSITION);
  float end[4];
  // The target is wherever the unbent clip would end, so this form corrects only the facing, from
  // a planned 0x2000 + 7680 = 15872 to 0x4000.
  const int32_t h = Anim_ApplyRootMotion(c.Clip(), origin, 0.0f, 1.0f, 0x2000, 1.0f, end, nullptr, 1);
  EXPECT_EQ(w.target_root_heading, h);
  EXPECT_EQ(w.target[0], end[0]);
  EXPECT_EQ(w.target[2], end[2]);
  float pos[4] = {1, 2, 3, 1};
  int32_t facing = 0;
  const ANIM_ROOT_DELTA d = {0, 0, 0, 0, 0.5f};
  Anim_StepRootWarp(&w, &d, pos, &facing);
  EXPECT_EQ(pos[0], 1.0f) << "the position is not written";
  EXPECT_EQ(pos[2], 3.0f);
  const int32_t mid = Anim_ApplyRootMotion(c.Clip(), origin, 0.0f, 0.5f, 0x2000, 1.0f, end, nullptr, 1);
  // The blend starts from the heading planned for this moment, not the one at the end: mid is 8192
  // + 3840 = 12032, the gap to 16384 is 4352, and half of it gives 14208. The 16-bit cast makes
  // the correction take the short way round.
  EXPECT_EQ(facing, (mid + static_cast<int32_t>(static_cast<int16_t>(0x4000 - mid) * 0.5f)) & 0xFFFF);

  // These are changed by hand to values the first start did not use, so the checks prove that the
  // restart keeps them along with the clip.
  w.rate = 3.0f, w.scale = 1.25f, w.ease_kind = ANIM_EASE_SMOOTHSTEP;
  const float target[4] = {0, 0, 0, 1};
  Anim_RestartRootWarp(&w, origin, 0.25f, 0.75f, 0x2000, target, 0);
  // The restart clears the keep-position flag, and its last argument of 0 shows up as the
  // no-start-heading flag. Time begins again at the new window's start.
  EXPECT_EQ(w.warp_flags, ROOT_WARP_ACTIVE | ROOT_WARP_NO_START_HEADING);
  EXPECT_EQ(w.clip, c.Clip());
  EXPECT_EQ(w.rate, 3.0f);
  EXPECT_EQ(w.scale, 1.25f);
  EXPECT_EQ(w.ease_kind, ANIM_EASE_SMOOTHSTEP);
  EXPECT_EQ(w.time, 0.25f);
  EXPECT_EQ(w.target_root_heading,
            Anim_ApplyRootMotion(c.Clip(), origin, 0.25f, 0.75f, 0x2000, 1.25f, end, nullptr, 0));
}

TEST(AnimRootWarp, AMoveByHandBeyondTheEpsilonEndsIt) {
  WINDOW_CLIP c(Walk());
  RIG r;
  const float origin[4] = {0, 0, 0, 1}, target[4] = {50, 0, 50, 1};
  ROOT_WARP& w = r.physics.root_modifier.warp;
  Anim_StartRootWarp(&w, c.Clip(), 0.0f, 1.0f, 1.0f, 1.0f, origin, 0, target, 0, 0);
  // Each axis is tested on its own, since opposite moves of equal size would cancel in a plain
  // sum. The limit lies above 1e-7 and no higher than 1e-6.
  Actor_MoveBy(&r.actor, 1e-7f, -1e-7f);
  EXPECT_EQ(w.warp_flags & ROOT_WARP_ACTIVE, ROOT_WARP_ACTIVE) << "1e-7 cm keeps it";
  Actor_MoveBy(&r.actor, 0.0f, -1e-6f);
  EXPECT_EQ(w.warp_flags & ROOT_WARP_ACTIVE, 0u) << "1e-6 cm ends it";
  // The warp has to be started again because the z move ended it; this time x alone must be
  // enough.
  Anim_StartRootWarp(&w, c.Clip(), 0.0f, 1.0f, 1.0f, 1.0f, origin, 0, target, 0, 0);
  Actor_MoveBy(&r.actor, 1e-6f, 0.0f);
  EXPECT_EQ(w.warp_flags & ROOT_WARP_ACTIVE, 0u);
}

TEST(AnimRootEase, WeightsOfEveryKind) {
  struct CASE {
    int32_t kind;
    float t, T, w;
  };
  // A quarter of the way gives 0.25, its square 0.0625, its root 0.5, and 3 * 0.0625 - 2 *
  // 0.015625 = 0.15625. Times outside the duration clamp to 0 or 1, which also keeps the root away
  // from negative input. A duration near zero counts as finished, even for a negative time.
  const CASE cases[] = {
      {0, 1, 4, 0.25f},   {1, 1, 4, 0.0625f}, {2, 1, 4, 0.5f},  {3, 1, 4, 0.15625f},
      {0, 6, 4, 1.0f},    {1, 6, 4, 1.0f},    {2, 6, 4, 1.0f},  {3, 6, 4, 1.0f},
      {0, -1, 4, 0.0f},   {2, -1, 4, 0.0f},   {0, 3, 1e-8f, 1}, {1, -3, 0, 1},
      {2, 0, 0, 1},       {3, 5, -1e-8f, 1},
  };
  for (const CASE& k : cases) EXPECT_FLOAT_EQ(Anim_EaseWeight(k.kind, k.t, k.T), k.w) << k.kind << " " << k.t;
}

TEST(AnimRootEase, EaseOffsetsAddUpToTheWholeOffset) {
  RIG r;
  float previous = 0.0f, sum = 0.0f;
  // Each call adds only the growth in weight since previous, which the function updates, so the
  // same variable must be passed throughout. Steps 11 and 12 lie past the duration, where the
  // weight stays at 1 and nothing more is added.
  for (int32_t f = 1; f <= 12; ++f)
    sum += Anim_EaseOffset(&r.actor, ANIM_EASE_SMOOTHSTEP, f * 0.1f, 1.0f, 30, -60, &previous);
  EXPECT_NEAR(sum, 1.0f, 1e-6f);
  EXPECT_NEAR(r.physics.position[0], 30.0f, 1e-4f);
  EXPECT_NEAR(r.physics.position[2], -60.0f, 1e-4f);
  EXPECT_EQ(r.physics.position[1], 0.0f);
}

}  // namespace anim_root_motion_test
