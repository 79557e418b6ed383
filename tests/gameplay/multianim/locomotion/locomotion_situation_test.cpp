#include "gameplay/multianim/locomotion/locomotion_situation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/locomotion/action_block.h"
#include "gameplay/multianim/locomotion/locomotion_bands.h"
#include "gameplay/multianim/locomotion/locomotion_matchup.h"
#include "gameplay/multianim/locomotion/locomotion_playback.h"
#include "gameplay/multianim/locomotion/locomotion_state.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/multianim/locomotion/locomotion_sets.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace locomotion_situation_test {

// A started match, home on offence; every record, seam and table the test
// writes is emptied again.
class Situation : public match_fixture::MATCH_TEST {
 protected:
  void TearDown() override {
    for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
      Actor_ClearAssignment(a);
      if (a->anim_state && a->anim_state->desc == &ANIM_STATE_ACTION) a->anim_state->desc = nullptr;
      if (a->behavior_stack) a->behavior_stack->matchup_actor = nullptr;
    }
    MultiAnim_SetSeams(nullptr);
    MultiAnim_SetLocomotionSets(nullptr);
    GameType_SetState(0);
    match_fixture::MATCH_TEST::TearDown();
  }
  static float Dir() { return static_cast<float>(Actor_GetAttackDirection(Rules_GetState()->offence)); }
  // The actor in the locomotion state with a blank block.
  static LOCOMOTION_BLOCK* EnterState(GAME_ACTOR* a) {
    a->anim_state->desc = &ANIM_STATE_ACTION;
    LOCOMOTION_BLOCK* b = MultiAnim_LocomotionBlock(a->anim_state);
    *b = LOCOMOTION_BLOCK{};
    return b;
  }
  // Moving at the speed fraction straight at the attacked basket.
  static void MoveAtBasket(LOCOMOTION_BLOCK* b, float speed) {
    b->measure[0].speed = speed;
    b->measure[0].direction = Dir() > 0.0f ? 0 : 0x8000;
  }
};

// The side bits keep a held side within 100 degrees of its quarter turn
// and switch from side 0 at 90 degrees; the role bits follow the same rule.
TEST_F(Situation, GroupSideBitsHysteresis) {
  Start();
  GAME_ACTOR* a = Slot(Away(), 1);
  ASSERT_TRUE(a);
  Place(a, 0.0f, 0.0f);
  a->physics->facing = 0;
  const LOCOMOTION_SET side0{nullptr, 0, 0u, 0}, side1{nullptr, 0, 0x212u, 0}, side2{nullptr, 0, 0x222u, 0};
  struct CASE {
    const LOCOMOTION_SET* held;
    int32_t degrees;  // the assignment point's angle off the facing
    uint32_t bits;
  } cases[] = {
      {&side0, 45, 0x212u}, {&side0, -5, 0x222u}, {&side1, -5, 0x212u},  {&side1, -15, 0x222u},
      {&side2, 5, 0x222u},  {&side2, 15, 0x212u}, {nullptr, 180, 0x212u}, {nullptr, -95, 0x222u},
  };
  for (const CASE& c : cases) {
    const float rad = static_cast<float>(c.degrees) * 3.14159265f / 180.0f;
    const float point[4] = {300.0f * std::sin(rad), 0.0f, 300.0f * std::cos(rad), 1.0f};
    Actor_SetAssignment(a, nullptr, nullptr, point, 1, 0);
    EXPECT_EQ(MultiAnim_GetGroupSideBits(c.held, a, nullptr), c.bits) << c.degrees << " held " << (c.held ? c.held->mask_low : 0);
  }
  // The role bits: the assignment's point to the actor against his facing.
  const LOCOMOTION_SET role1{nullptr, 0, 0x10u, 0};
  const LOCOMOTION_SET role2{nullptr, 0, 0x20u, 0};
  const float left[4] = {-300.0f, 0.0f, 0.0f, 1.0f};  // from the point to the actor: a quarter turn
  Actor_SetAssignment(a, nullptr, nullptr, left, 1, 0);
  EXPECT_EQ(MultiAnim_GetGroupRoleBits(&role1, a), 16u);
  EXPECT_EQ(MultiAnim_GetGroupRoleBits(&role2, a), 16u) << "side 2 switches a quarter turn the other way";
  const float right[4] = {300.0f, 0.0f, 0.0f, 1.0f};
  Actor_SetAssignment(a, nullptr, nullptr, right, 1, 0);
  EXPECT_EQ(MultiAnim_GetGroupRoleBits(&role2, a), 32u);
  EXPECT_EQ(MultiAnim_GetGroupRoleBits(&role1, a), 32u);
}

// Role bits: the ball side never carries the group role bits; an attacker
// guarding nobody of his own gets his side bit and the group's role bits.
TEST_F(Situation, RoleBits) {
  Start();
  GAME_ACTOR* d = Slot(Away(), 1);
  GAME_ACTOR* m = Slot(Home(), 1);
  ASSERT_TRUE(d && m);
  const LOCOMOTION_SET role2{nullptr, 0, 0x20u, 0};
  const uint64_t side = MultiAnim_GetRoleBits(d, m, nullptr, 1, &role2);
  EXPECT_EQ(side, 0x2u | 0xcu) << "defence side bit, 0xc without a reference, no group bits";
  EXPECT_EQ(side & 0x30u, 0u);
  // Reference = target, not guarding: side bit 2 joins and, without the
  // row on the reference, the answer stops there.
  EXPECT_EQ(MultiAnim_GetRoleBits(d, m, m, 0, nullptr), 0x4u | 0x2u);
  MULTIANIM_SEAMS seams{};
  seams.Behavior_IsGuardingTarget = [](const GAME_ACTOR*) { return 1; };
  MultiAnim_SetSeams(&seams);
  const uint64_t guarding = MultiAnim_GetRoleBits(d, m, m, 0, nullptr);
  EXPECT_EQ(guarding & 0x3u, 0x2u);
  EXPECT_NE(guarding & 0x30u, 0u) << "the group role bits";
  EXPECT_EQ(MultiAnim_GetRoleBits(m, nullptr, nullptr, 0, nullptr) & 0x3u, 0x1u) << "offence";
}

// Option bits by the actor's kind return at once; a bench player always
// gets high 0x20 and low bits 0-1 = 1.
TEST_F(Situation, OptionBitsByKind) {
  Start();
  GAME_ACTOR* bench = Home()->first_bench;
  ASSERT_TRUE(bench);
  for (uint64_t start : {0x0ull, 0x3ull, 0xffffffffffffffffull}) {
    const uint64_t w = MultiAnim_GetOptionBits(bench, start, nullptr, nullptr, nullptr, 1, 0);
    EXPECT_EQ(w & 0x3u, 0x1u) << start;
    EXPECT_TRUE((w >> 32) & 0x20u) << start;
  }
  // An on-court defender in assignment class 2 (mode 3): 0x1000 set, 0x340 cleared.
  GAME_ACTOR* d = Slot(Away(), 2);
  Actor_SetAssignment(d, nullptr, nullptr, nullptr, 3, 0);
  const uint64_t w = MultiAnim_GetOptionBits(d, 0x342u, nullptr, nullptr, nullptr, 1, 0);
  EXPECT_EQ(static_cast<uint32_t>(w) & 0x1340u, 0x1000u);
}

// The approach test: kinds 0, 2 and 7 pass before any rule; the final
// test needs more than the radius; a running defender at 1400 cm moving
// at 0.4 drops the run flag (and so fails the walking speed floor); the
// running defenders' curve lowers the radius by 396.24, 198.12 and 0.
TEST_F(Situation, ApproachOption) {
  Start();
  GameType_SetState(10);
  GAME_ACTOR* a = Slot(Home(), 2);
  GAME_ACTOR* d = Slot(Away(), 2);
  GAME_ACTOR* o = Slot(Home(), 3);
  ASSERT_TRUE(a && d && o);
  const float bz = Dir() * ACTOR_BASKET_Z;
  Place(a, 0.0f, bz);  // on the basket
  a->anim_state->facing_mode = 0;
  d->behavior_stack->matchup_actor = nullptr;
  for (int32_t kind : {0, 2, 7}) {
    Actor_SetAssignment(a, nullptr, nullptr, nullptr, kind, 0);
    EXPECT_EQ(MultiAnim_AllowsApproachOption(a, a, nullptr, nullptr, 0), 1) << kind;
  }
  Actor_SetAssignment(a, nullptr, nullptr, nullptr, 1, 0);
  EXPECT_EQ(MultiAnim_AllowsApproachOption(a, a, nullptr, nullptr, 0), 0);
  Place(a, 1371.6f, bz);  // off the court, holding neither edge row: on to the distance
  EXPECT_EQ(MultiAnim_AllowsApproachOption(a, a, nullptr, nullptr, 0), 0) << "exactly 1371.6 fails";
  Place(a, 1372.0f, bz);
  EXPECT_EQ(MultiAnim_AllowsApproachOption(a, a, nullptr, nullptr, 0), 1);
  a->anim_state->facing_mode = 2;
  EXPECT_EQ(MultiAnim_AllowsApproachOption(a, a, nullptr, nullptr, 0), 0) << "facing mode 2 fails";
  a->anim_state->facing_mode = 14;
  Place(a, 0.0f, bz);
  EXPECT_EQ(MultiAnim_AllowsApproachOption(a, a, nullptr, nullptr, 0), 1) << "facing mode 14 passes";
  a->anim_state->facing_mode = 0;

  // The running defender.
  LOCOMOTION_BLOCK* b = EnterState(d);
  d->anim_state->facing_mode = 0;
  Actor_SetAssignment(d, nullptr, nullptr, nullptr, 1, 0);
  Place(d, 0.0f, bz - Dir() * 1400.0f);
  MoveAtBasket(b, 0.4f);
  EXPECT_EQ(MultiAnim_AllowsApproachOption(d, d, nullptr, nullptr, 1), 0) << "run dropped: under 0.5";
  MoveAtBasket(b, 0.95f);
  EXPECT_EQ(MultiAnim_AllowsApproachOption(d, d, nullptr, nullptr, 1), 1) << "running over 0.9";

  // The curve: s = O's depth less the defender's; a group keeps the run.
  // O is his man (no nearer matchup takes O's place).
  d->behavior_stack->matchup_actor = o;
  const LOCOMOTION_SET group{nullptr, 0, 0u, 0};
  MoveAtBasket(b, 0.7f);
  struct CASE {
    float dist, s;
    int32_t allowed;
  } cases[] = {
      {1000.0f, 182.88f, 1},  // 1371.6 - 396.24 = 975.36
      {950.0f, 182.88f, 0},   {1180.0f, 243.84f, 1},  // - 198.12
      {1160.0f, 243.84f, 0},  {1300.0f, 400.0f, 0},   // no lowering from 304.8 on
      {1372.0f, 400.0f, 1},
  };
  for (const CASE& c : cases) {
    Place(d, 0.0f, bz - Dir() * c.dist);
    Place(o, 0.0f, bz - Dir() * (c.dist + c.s));
    EXPECT_EQ(MultiAnim_AllowsApproachOption(d, d, o, &group, 1), c.allowed) << c.dist << " s " << c.s;
  }
}

// The set choice in a match frame: the mask the defender's situation
// builds picks the first row that covers it; a mask no row covers gives
// the default row; the band of the current set holds at its edge.
TEST_F(Situation, ChooseSetByTheSituationMask) {
  Start();
  GameType_SetState(10);
  GAME_ACTOR* d = Slot(Away(), 1);
  GAME_ACTOR* h = Slot(Home(), 1);
  ASSERT_TRUE(d && h);
  Place(h, 0.0f, 0.0f);
  Place(d, 0.0f, Dir() * 150.0f);  // between the handler and the basket
  Ball_GetCurrentBall()->holder = h;
  d->behavior_stack->matchup_actor = h;
  Actor_SetAssignment(h, h, nullptr, nullptr, 1, 0);  // the handler's record names him: reference = target
  EnterState(d);
  const uint64_t m = MultiAnim_BuildSituationMask(1, d, nullptr, 0);
  EXPECT_TRUE(m & 0x2u) << "defence";
  EXPECT_TRUE(m & 0x80000u) << "on the handler-basket line: no pressure";
  EXPECT_EQ(MultiAnim_CountBits(m & 0x700000u), 1) << "one ball band";
  EXPECT_EQ(MultiAnim_CountBits(m & 0xf000000u), 1) << "one basket band";
  EXPECT_EQ(MultiAnim_CountBits((m >> 32) & LOCOMOTION_HEIGHT_CLASS_BITS), 1);
  // A quarter turn off the line: full pressure.
  Place(d, 150.0f, 0.0f);
  EXPECT_TRUE(MultiAnim_BuildSituationMask(1, d, nullptr, 0) & 0x800000u);
  Place(d, 0.0f, Dir() * 150.0f);

  // A row of exactly the mask's bits and one without its ball band.
  const uint64_t missing = m & ~0x700000ull;
  LOCOMOTION_SET rows[2] = {
      {nullptr, 0, static_cast<uint32_t>(missing), static_cast<uint32_t>(missing >> 32)},
      {nullptr, 0, static_cast<uint32_t>(m), static_cast<uint32_t>(m >> 32)},
  };
  const LOCOMOTION_SET fallback{nullptr, 0, 0u, 0};
  const LOCOMOTION_SET_TABLE table{rows, 2, &fallback};
  MultiAnim_SetLocomotionSets(&table);
  EXPECT_EQ(MultiAnim_ChooseSet(d, nullptr), &rows[1]);
  const LOCOMOTION_SET_TABLE uncovered{rows, 1, &fallback};
  MultiAnim_SetLocomotionSets(&uncovered);
  EXPECT_EQ(MultiAnim_ChooseSet(d, nullptr), &fallback) << "no row covers the mask";
  // A given set that still matches is kept.
  EXPECT_EQ(MultiAnim_ChooseSet(d, &rows[1]), &rows[1]);
}

// The shipped table on the default clip set, resolved by the game start
// and installed: a standing defender takes the defence row's idle, moving he
// shuffles, and an attacker on the move walks, jogs, runs or sprints by his
// wanted speed; a mask with a class bit no row has takes the default row.
TEST_F(Situation, TheShippedSetsOnTheDefaultClips) {
  default_clips_fixture::LOADED_CLIPS clips;
  Start();  // the game start resolves the sets
  GameType_SetState(10);
  const LOCOMOTION_SET_TABLE* shipped = MultiAnim_GetShippedLocomotionSets();
  MultiAnim_SetLocomotionSets(shipped);
  ASSERT_EQ(shipped->count, LOCOMOTION_SET_ROWS);
  GAME_ACTOR* d = Slot(Away(), 1);
  GAME_ACTOR* m = Slot(Home(), 1);
  ASSERT_TRUE(d && m);
  Ball_GetCurrentBall()->holder = nullptr;
  struct CASE {
    GAME_ACTOR* actor;
    float speed;
    uint32_t clip;
    int32_t kind;
  } cases[] = {
      {d, 0.0f, ANIM_CLIP_IDLE, 0},
      {d, 0.3f, ANIM_CLIP_SHUFFLE_L, 2},
      {m, 0.3f, ANIM_CLIP_WALK, 1},
      {m, 0.9f, ANIM_CLIP_RUN, 1},
      {m, 0.41f, ANIM_CLIP_WALK, 1},
      {m, 0.65f, ANIM_CLIP_JOG, 1},
      {m, 0.751f, ANIM_CLIP_JOG, 1},
      {m, 1.0f, ANIM_CLIP_SPRINT, 1},
      {d, 0.65f, ANIM_CLIP_JOG, 1},
      {d, 0.9f, ANIM_CLIP_RUN, 1},
      {d, 1.0f, ANIM_CLIP_SPRINT, 1},
  };
  for (const CASE& c : cases) {
    LOCOMOTION_BLOCK* b = EnterState(c.actor);
    b->measure[0] = {c.speed, 0x4000, 0};  // moving toward +x: the shuffle that steps that way
    c.actor->physics->facing = 0;
    LOCOMOTION_SELECTION out{};
    MultiAnim_FillSelection(c.actor, nullptr, 0, &out);
    ASSERT_TRUE(out.set && out.entry) << c.clip;
    EXPECT_EQ(out.set >= shipped->rows && out.set < shipped->rows + 5, true) << "a filled row, not the default";
    EXPECT_FALSE(MultiAnim_IsInCategory35Move(c.actor->anim_state)) << "not set without the charge request";
    EXPECT_EQ(out.entry->name_hash, c.clip);
    EXPECT_EQ(out.entry->clip, default_clips_fixture::LOADED_CLIPS::Clip(c.clip)) << "resolved at game start";
    EXPECT_EQ(out.kind, c.kind);
  }
  EXPECT_EQ(MultiAnim_ScanLocomotionSets(d, 0x1001u), shipped->default_row) << "class bit 0x1000: no row";

  // Where two gaits' bands meet, the gait playing stays while the speed
  // remains inside its band, so a speed wavering at the edge keeps its
  // clip; from a gait whose band it leaves, the slowest band that holds
  // the speed takes over. Each gait's playback rate carries its clip near
  // its own speed: a jog between 290 and 325 cm/s, a sprint at full stick
  // well above the run's 460.
  struct EDGE {
    float from, to;
    uint32_t clip;
  } edges[] = {
      {0.3f, 0.43f, ANIM_CLIP_WALK},  {0.65f, 0.43f, ANIM_CLIP_JOG},   {0.65f, 0.78f, ANIM_CLIP_JOG},
      {0.9f, 0.78f, ANIM_CLIP_RUN},   {0.9f, 0.94f, ANIM_CLIP_RUN},    {1.0f, 0.94f, ANIM_CLIP_SPRINT},
      {0.9f, 0.6f, ANIM_CLIP_JOG},    {0.3f, 0.97f, ANIM_CLIP_SPRINT}, {1.0f, 0.5f, ANIM_CLIP_JOG},
  };
  for (const EDGE& e : edges) {
    LOCOMOTION_BLOCK* b = EnterState(m);
    b->measure[0] = {e.from, 0x4000, 0};
    m->physics->facing = 0;
    MultiAnim_FillSelection(m, nullptr, 0, &b->active);
    b->measure[0].speed = e.to;
    LOCOMOTION_SELECTION out{};
    MultiAnim_FillSelection(m, nullptr, 0, &out);
    ASSERT_TRUE(out.entry) << e.from << " to " << e.to;
    EXPECT_EQ(out.entry->name_hash, e.clip) << e.from << " to " << e.to;
  }
  struct RATE {
    float speed;
    uint32_t clip;
    float low, high;  // cm/s
  } rates[] = {{0.5f, ANIM_CLIP_JOG, 290.0f, 325.0f},
               {0.75f, ANIM_CLIP_JOG, 290.0f, 325.0f},
               {1.0f, ANIM_CLIP_SPRINT, 540.0f, 660.0f}};
  for (const RATE& r : rates) {
    LOCOMOTION_BLOCK* b = EnterState(m);
    b->measure[0] = {r.speed, 0x4000, 0};
    b->measure[1] = b->measure[0];
    m->physics->facing = 0;
    MultiAnim_FillSelection(m, nullptr, 0, &b->active);
    ASSERT_TRUE(b->active.entry) << r.speed;
    ASSERT_EQ(b->active.entry->name_hash, r.clip) << r.speed;
    b->active.kind = 1;
    const ANIM_CLIP* clip = b->active.entry->clip;
    ASSERT_TRUE(clip && clip->duration > 0.0f);
    ANIM_ROOT_DELTA cycle{};
    Anim_SampleRootDelta(clip, 0.0f, clip->duration, &cycle);
    const float clip_speed = std::hypot(cycle.dx, cycle.dz) / clip->duration;
    const float speed = clip_speed * MultiAnim_GetPlaybackRate(m, &b->active, r.speed, 0);
    EXPECT_GE(speed, r.low) << r.speed;
    EXPECT_LE(speed, r.high) << r.speed;
  }

  // A defender who takes the charge (move 115) gets the contact stance, in
  // which he counts as set, and still stands or shuffles; an attacker with
  // the same request does not.
  struct CHARGE {
    GAME_ACTOR* actor;
    float speed;
    uint32_t clip;
    int32_t set;
  } charges[] = {
      {d, 0.0f, ANIM_CLIP_IDLE, 1},
      {d, 0.3f, ANIM_CLIP_SHUFFLE_L, 1},
      {m, 0.3f, ANIM_CLIP_WALK, 0},
  };
  for (const CHARGE& c : charges) {
    LOCOMOTION_BLOCK* b = EnterState(c.actor);
    b->measure[0] = {c.speed, 0x4000, 0};
    c.actor->physics->facing = 0;
    c.actor->controller->requested_move = 115;
    LOCOMOTION_SELECTION out{};
    MultiAnim_FillSelection(c.actor, nullptr, 0, &out);
    ASSERT_TRUE(out.set && out.entry) << c.clip;
    EXPECT_EQ(out.entry->name_hash, c.clip);
    EXPECT_EQ((out.set->mask_low & 0x80001002u) == 0x80000002u, c.set == 1) << c.clip;
    b->active = out;
    EXPECT_EQ(MultiAnim_IsInCategory35Move(c.actor->anim_state), c.set) << c.clip;
    c.actor->controller->requested_move = 0;
  }
}

}  // namespace locomotion_situation_test
