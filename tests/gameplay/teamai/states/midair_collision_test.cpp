#include "gameplay/teamai/states/midair_collision.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <utility>
#include <vector>

#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_multi_clip.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"

namespace midair_collision_test {

using clip_fixture::Plain;
using clip_fixture::WINDOW_MULTI;
using match_fixture::MATCH_TEST;

class MIDAIR_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    // Everybody far off; the pair under test is placed by each case.
    int32_t i = 0;
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a), ++i) {
      Place(a, -700.0f + 20.0f * static_cast<float>(i), -1400.0f);
      a->physics->velocity[0] = a->physics->velocity[2] = 0.0f;
    }
    a = Slot(Home(), 1);
    b = Slot(Away(), 1);
    Place(a, 0.0f, 0.0f);
    Place(b, 200.0f, 0.0f);
    match = MIDAIR_MATCH{};
    match.candidate = &row;
    match.list.count = 2;
    match.list.actors[0] = a;
    match.list.actors[1] = b;
    match.alignment.scale = 1.0f;
    row = MIDAIR_CANDIDATE{};
  }
  void Target(int32_t i, float x, float z, int32_t heading = 0) {
    match.alignment.targets[i].position[0] = x;
    match.alignment.targets[i].position[2] = z;
    match.alignment.targets[i].position[3] = 1.0f;
    match.alignment.targets[i].heading = heading;
  }
  GAME_ACTOR* a = nullptr;
  GAME_ACTOR* b = nullptr;
  MIDAIR_CANDIDATE row{};
  MIDAIR_MATCH match{};
  MIDAIR_COLLISION_UTIL* util = TeamAI_GetMidairUtil();
};

TEST_F(MIDAIR_TEST, TheEarliestJumpEventSetsTheBlendWindows) {
  struct CASE {
    float event_time;
    float early, late;
  };
  for (const CASE& k : {CASE{0.1f, 0.2f, 0.1f}, CASE{0.4f, 0.3f, 0.15f}, CASE{0.25f, 0.25f, 0.15f}}) {
    CLIP_DESCRIPTION first = Plain(31), second = Plain(31);
    first.events = {{30, k.event_time + 0.2f, {}}};
    second.events = {{20, k.event_time, {}}};
    WINDOW_MULTI m({first, second});
    row.animations[0].animation = reinterpret_cast<ANIM_CLIP*>(m.Multi());
    MULTI_ANIM_PARTICIPANT_LIST list{};
    util->FillBlendParams(&row, nullptr, &list);
    EXPECT_NEAR(list.blend_time, k.early, 1e-5f) << k.event_time;
    EXPECT_NEAR(list.correction_window, k.late, 1e-5f) << k.event_time;
    EXPECT_EQ(list.turn_by_root, 1) << "ready";
  }
  // Without a jump event: the base windows.
  row.animations[0].animation = nullptr;
  MULTI_ANIM_PARTICIPANT_LIST list{};
  util->FillBlendParams(&row, nullptr, &list);
  EXPECT_FLOAT_EQ(list.blend_time, 0.3f);
  EXPECT_FLOAT_EQ(list.correction_window, 0.5f);
}

TEST_F(MIDAIR_TEST, AStanderReachesLessOfHisContactPointThanARunnerHeadingAtIt) {
  struct CASE {
    const char* what;
    float speed;  // along +z
    float reach;  // along +z
    int32_t passes;
  };
  const CASE cases[] = {
      {"standing, 45 cm", 200.0f, 45.0f, 1},
      {"standing, 46 cm", 200.0f, 46.0f, 0},
      {"running at it, 106 cm", 400.0f, 106.0f, 1},
      {"running at it, 107 cm", 400.0f, 107.0f, 0},
  };
  for (const CASE& k : cases) {
    a->physics->velocity[2] = k.speed;
    Target(0, 0.0f, k.reach);
    Target(1, 200.0f, 0.0f);
    EXPECT_EQ(util->ValidateAgainstActors(nullptr, &match), k.passes) << k.what;
  }
  // A runner with his contact point off to the side (90 degrees) is allowed
  // the reach of 90 degrees: between the two.
  a->physics->velocity[2] = 400.0f;
  Target(0, 80.0f, 0.0f);
  EXPECT_EQ(util->ValidateAgainstActors(nullptr, &match), 1);
  Target(0, 80.0f, 0.0f);
  a->physics->root_modifier.height_offset = 30.0f;  // the heights disagree by more than 22.86
  EXPECT_EQ(util->ValidateAgainstActors(nullptr, &match), 0);
  a->physics->root_modifier.height_offset = 0.0f;
}

TEST_F(MIDAIR_TEST, AcceptNeedsTheMotionRowAndAScaleInRange) {
  row.angle_window[0] = -180;
  row.angle_window[1] = 180;
  row.relative_window[0] = -180;
  row.relative_window[1] = 180;
  row.distance_window[0] = 0.0f;
  row.distance_window[1] = 200.0f;
  Target(0, 0.0f, 10.0f);
  struct CASE {
    const char* what;
    uint32_t flags;
    float speed;
    float scale;
    int32_t accepted;
  };
  const CASE cases[] = {
      {"standing row, standing actor", MIDAIR_STANDING_ROW, 200.0f, 1.0f, 1},
      {"no bit 21: no standing actor", MIDAIR_MOVING_ROW, 200.0f, 1.0f, 0},
      {"moving row, runner", MIDAIR_MOVING_ROW, 300.0f, 1.0f, 1},
      {"standing row, runner", MIDAIR_STANDING_ROW, 300.0f, 1.0f, 0},
      {"scale 1.6", MIDAIR_STANDING_ROW, 200.0f, 1.6f, 0},
      {"scale 0.6", MIDAIR_STANDING_ROW, 200.0f, 0.6f, 0},
      {"scale 1.5", MIDAIR_STANDING_ROW, 200.0f, 1.5f, 1},
  };
  for (const CASE& k : cases) {
    row.flags_a = k.flags;
    a->physics->velocity[2] = k.speed;
    match.alignment.scale = k.scale;
    EXPECT_EQ(util->Accept(nullptr, &match), k.accepted) << k.what;
  }
  // Out of the distance window.
  row.flags_a = MIDAIR_STANDING_ROW;
  a->physics->velocity[2] = 0.0f;
  match.alignment.scale = 1.0f;
  row.distance_window[1] = 10.0f;
  EXPECT_EQ(util->Accept(nullptr, &match), 0);
}

TEST_F(MIDAIR_TEST, TwoParticipantsOffTargetByOneAndAHalfFeetScoreTen) {
  for (float available : {0.15f, 1.0f}) {
    match.available_time = available;
    Target(0, 0.0f, 45.72f, Anim_GetActorFacing(a));
    Target(1, 200.0f, -45.72f, Anim_GetActorFacing(b));
    EXPECT_NEAR(util->CheckCandidate(&match, 1.0f, 1.0f), 10.0f, 1e-3f) << available;
  }
  // Less time than 0.15 s makes distance dearer.
  match.available_time = 0.075f;
  EXPECT_NEAR(util->CheckCandidate(&match, 1.0f, 1.0f), 20.0f, 1e-3f);
  // A runner heading where he must go weighs his distance by half.
  match.available_time = 1.0f;
  a->physics->velocity[2] = 400.0f;
  Target(1, 200.0f, 0.0f, Anim_GetActorFacing(b));
  EXPECT_NEAR(util->CheckCandidate(&match, 1.0f, 1.0f), 0.5f * 10.0f, 1e-3f);
}

// The time down to the contact height under the jump gravity (-923.4
// cm/s^2), from the candidate's start time, at the reference speed.
TEST_F(MIDAIR_TEST, TheJumpTimingRunsToTheContactHeight) {
  row.parts[1].contact_height = 100.0f;
  row.start_time = 0.1f;
  struct CASE {
    const char* what;
    float height, rise, reference_speed;  // root height and vertical speed of the actor
    float time;
  };
  const CASE cases[] = {
      {"on the floor, below the contact", 0.0f, 0.0f, 1.0f, 0.0f},
      {"at the contact height, still", 100.0f, 0.0f, 1.0f, 0.0f},
      {"rising at 300 cm/s from it", 100.0f, 300.0f, 1.0f, 0.54977f},
      {"the same at twice the reference speed", 100.0f, 300.0f, 2.0f, 0.27489f},
      {"four feet above it at rest", 221.92f, 0.0f, 1.0f, 0.41388f},
      {"no reference speed", 221.92f, 0.0f, 0.0f, 0.0f},
  };
  for (const CASE& k : cases) {
    row.reference_speed = k.reference_speed;
    b->physics->root_modifier.height_offset = k.height;
    b->physics->root_modifier.vertical_velocity = k.rise;
    EXPECT_NEAR(TeamAI_SolveJumpTiming(&row, 1, b), k.time, 1e-4f) << k.what;
    // Slot 31 of both kinds is the solve.
    EXPECT_EQ(util->GetFallTime(&row, 1, b), TeamAI_SolveJumpTiming(&row, 1, b)) << k.what;
  }
  b->physics->root_modifier.height_offset = 0.0f;
  b->physics->root_modifier.vertical_velocity = 0.0f;
}

TEST_F(MIDAIR_TEST, MirrorSwapsTheFiveSideBitPairs) {
  EXPECT_EQ(util->MirrorFlags((1u << 6) | (1u << 15) | (1u << 17) | 1u), (1u << 7) | (1u << 14) | (1u << 18) | 1u);
  EXPECT_EQ(util->MirrorFlags(1u << 12), 1u << 12);
}

class HANDOFF_STRATEGY_TEST : public MIDAIR_TEST {};

TEST_F(HANDOFF_STRATEGY_TEST, AMirroredCandidateTestsTheMirroredSetBits) {
  HANDOFF_MULTI_CANDIDATE c{};
  c.w1 = c.w2 = uint64_t{1} << 22;  // needs bit 22 of S1
  HANDOFF_REQUEST r{};
  const HANDOFF_MULTI_ANIM_UTIL util;
  r.s1 = uint64_t{1} << 22;
  EXPECT_EQ(util.FlagsMatch(&c, &r, 0), 1);
  EXPECT_EQ(util.FlagsMatch(&c, &r, 1), 0);
  r.s1 = uint64_t{1} << 23;
  EXPECT_EQ(util.FlagsMatch(&c, &r, 0), 0);
  EXPECT_EQ(util.FlagsMatch(&c, &r, 1), 1);
  // The situation word must match under the mask too.
  c.situation_mask = 0x3u;
  c.situation_value = 0x1u;
  r.situation = 0x2u;
  EXPECT_EQ(util.FlagsMatch(&c, &r, 1), 0);
  r.situation = 0x1u;
  EXPECT_EQ(util.FlagsMatch(&c, &r, 1), 1);
  EXPECT_EQ(TeamAI_MirrorHandOffSetB(uint64_t{1} << 32), uint64_t{1} << 33);
}

TEST_F(HANDOFF_STRATEGY_TEST, AReceiverBeyondTheArcMustStayBeyondItByAFootAndAHalf) {
  Rules_GetState()->offence = Home();
  const float dir = static_cast<float>(Actor_GetAttackDirection(Home()));
  const float basket_z = 1274.445f * dir;
  HANDOFF_MULTI_CANDIDATE c{};
  match.candidate = &c;
  const HANDOFF_MULTI_ANIM_UTIL util;
  struct CASE {
    const char* what;
    float receiver_distance, end_distance;  // from the basket along the court's axis
    int32_t accepted;
  };
  const CASE cases[] = {
      {"inside the arc", 700.0f, 100.0f, 1},
      {"beyond, carried to 45 cm past the line", 800.0f, 723.9f + 45.0f, 0},
      {"beyond, carried to 50 cm past the line", 800.0f, 723.9f + 50.0f, 1},
  };
  for (const CASE& k : cases) {
    Place(b, 0.0f, basket_z - dir * k.receiver_distance);
    // The target is where he stands; the travel runs toward the basket.
    Target(1, 0.0f, basket_z - dir * k.receiver_distance, 0);
    c.travel[1][2] = dir * (k.receiver_distance - k.end_distance);
    EXPECT_EQ(util.Accept(nullptr, &match), k.accepted) << k.what;
  }
}

// The hand-off's acceptance is the pass's over the hand-off's own slots:
// a receiver marked moving (bit 2 of the second flag word) must move at
// 0.25..1.5 of his early speed within 65 degrees of his early heading
// (negated when mirrored); one not marked moving is not asked.
TEST_F(HANDOFF_STRATEGY_TEST, TheStartMotionIsReadFromTheHandOffWords) {
  Rules_GetState()->offence = Home();
  const float dir = static_cast<float>(Actor_GetAttackDirection(Home()));
  Place(b, 0.0f, 1274.445f * dir - dir * 700.0f);  // inside the arc: only the motion decides
  HANDOFF_MULTI_CANDIDATE c{};
  c.handoff.participants[1] = {0x4000, 300.0f};  // early travel along +x
  match.candidate = &c;
  Target(1, 0.0f, 0.0f, 0);
  const HANDOFF_MULTI_ANIM_UTIL util;
  struct CASE {
    const char* what;
    uint32_t flags;
    float vx, vz;
    int32_t mirrored, accepted;
  };
  const CASE cases[] = {
      {"not moving, standing", 0x0u, 0.0f, 0.0f, 0, 1},
      {"moving, standing", 0x4u, 0.0f, 0.0f, 0, 0},
      {"moving along his heading", 0x8u, 300.0f, 0.0f, 0, 1},
      {"moving at twice his speed", 0x4u, 600.0f, 0.0f, 0, 1},
      {"moving at a fifth of his speed", 0x4u, 60.0f, 0.0f, 0, 0},
      {"moving square to his heading", 0x4u, 0.0f, 300.0f, 0, 0},
      {"mirrored, moving along +x", 0x4u, 300.0f, 0.0f, 1, 0},
      {"mirrored, moving along -x", 0x4u, -300.0f, 0.0f, 1, 1},
  };
  for (const CASE& k : cases) {
    c.handoff.handoff_flags[1] = k.flags;
    b->physics->velocity[0] = k.vx;
    b->physics->velocity[2] = k.vz;
    match.mirrored = k.mirrored;
    EXPECT_EQ(util.Accept(nullptr, &match), k.accepted) << k.what;
  }
}

// The preparation runs slot 20 for each of the two participants, after the
// early travel is set and before the whole travel is.
TEST_F(HANDOFF_STRATEGY_TEST, ThePreparationRunsSlotTwentyBetweenTheEarlyAndTheWholeTravel) {
  struct SEEN {
    int32_t participant;
    float speed, travel_x;
  };
  struct LOGGING_UTIL : HANDOFF_MULTI_ANIM_UTIL {
    mutable std::vector<SEEN> seen;
    int32_t GetMovingFlag(const MULTI_ANIM_CANDIDATE* candidate, int32_t i) const override {
      const auto* c = static_cast<const HANDOFF_MULTI_CANDIDATE*>(candidate);
      seen.push_back({i, c->handoff.participants[i].speed, c->travel[i][0]});
      return HANDOFF_MULTI_ANIM_UTIL::GetMovingFlag(candidate, i);
    }
  };
  HANDOFF_MULTI_CANDIDATE c{};
  for (int32_t k = 0; k < 2; ++k) {
    c.handoff.participants[k].speed = 99.0f;
    c.travel[k][0] = 7.0f;
  }
  MULTI_ANIM_CANDIDATE* list[] = {&c};
  const LOGGING_UTIL util;
  util.ResolveAnims(list, 1);
  ASSERT_EQ(util.seen.size(), 2u);
  for (int32_t k = 0; k < 2; ++k) {
    EXPECT_EQ(util.seen[k].participant, k);
    EXPECT_EQ(util.seen[k].speed, 0.0f) << k;     // the early travel (none) already written
    EXPECT_EQ(util.seen[k].travel_x, 7.0f) << k;  // the whole travel not yet
    EXPECT_EQ(c.travel[k][0], 0.0f) << k;
  }
}

}  // namespace midair_collision_test

namespace midair_collision_test {

using clip_fixture::WINDOW_CLIP;

class AIR_TO_GROUND_TEST : public MIDAIR_TEST {
 protected:
  AIR_TO_GROUND_COLLISION_UTIL* ground = TeamAI_GetAirToGroundUtil();
};

// The pairing operations: the airborne track is the first with event 41
// and not 40; the blend time runs 0.1 s at the target to 0.5 s from 45.72
// cm; the facing tolerance is 45 degrees only for the airborne actor; the
// launch reaches the target height at the landing time.
TEST_F(AIR_TO_GROUND_TEST, PairingOperationsFollowTheAirborneActor) {
  CLIP_DESCRIPTION lands = Plain(31), jumps = Plain(31), both = Plain(31);
  jumps.events = {{41, 0.4f, {}}};
  both.events = {{40, 0.1f, {}}, {41, 0.3f, {}}};
  const WINDOW_CLIP l(lands), j(jumps), x(both);
  EXPECT_EQ(ground->ChooseAirborne(x.Clip(), j.Clip()), 1);
  EXPECT_EQ(ground->ChooseAirborne(j.Clip(), x.Clip()), 0);
  EXPECT_EQ(ground->ChooseAirborne(l.Clip(), x.Clip()), 0) << "neither: the first";

  AIR_TO_GROUND_PAIRING p{};
  p.actors[0] = a;
  p.actors[1] = b;
  p.airborne = 1;
  p.tracks[1].animation = j.Clip();
  EXPECT_FLOAT_EQ(ground->GetPairEventTime(&p), 0.4f);
  for (const auto& [d, t] : {std::pair{0.0f, 0.1f}, std::pair{22.86f, 0.3f}, std::pair{45.72f, 0.5f},
                             std::pair{200.0f, 0.5f}}) {
    p.tracks[1].target[0] = 200.0f + d;
    EXPECT_NEAR(ground->GetPairBlendTime(&p), t, 1e-5f) << d;
    EXPECT_NEAR(p.blend_time, t, 1e-5f) << d;
  }
  EXPECT_EQ(ground->GetFacingTolerance(&p, 1), 8192);
  EXPECT_EQ(ground->GetFacingTolerance(&p, 0), 16384);

  p.start_time = 0.2f;
  p.play_rate = 1.0f;
  p.tracks[1].landing_time = 0.7f;
  p.tracks[1].target_height = 50.0f;
  b->scale = 1.0f;
  b->physics->root_modifier.height_offset = 0.0f;
  float v = -1.0f, g = -1.0f;
  ground->GetPairLaunch(&p, 1, b, &v, &g);
  EXPECT_FLOAT_EQ(g, -923.4f);
  EXPECT_NEAR(v * 0.5f - 0.5f * 923.4f * 0.25f, 50.0f, 1e-3f) << "reaches the height after 0.5 s";
  ground->GetPairLaunch(&p, 0, a, &v, &g);
  EXPECT_EQ(v, 0.0f);
  EXPECT_EQ(g, 0.0f);
  float score[5];
  ground->GetInitialScore(score);
  EXPECT_EQ(score[2], 0.0f);
  EXPECT_EQ(score[4], FLT_MAX);
}

}  // namespace midair_collision_test
