/*
 * Checks the body-part layer under limb contact: building parts from joints, choosing which chains
 * may react, overlap tests on joint spheres, actor links, touch history and foot geometry. Each
 * test takes the actors its fixture sets up, writes a few fields straight into their pose, state,
 * body or physics, calls one or two functions and compares the results with numbers worked out by
 * hand. Joints that a test doesn't care about are often parked far away so that they can't decide
 * the outcome. The game timer, the contact frame and the ball's holder are set through global
 * calls, so the order of steps inside a test matters.
 */
#include <gtest/gtest.h>

#include "gameplay/actors/collision/body_contact.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/collision/limb_parts.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_pose.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/players/court/player_geometry.h"
#include "tests/support/body_fixture.h"

namespace limb_parts_test {

using body_fixture::BODY_TEST;

// Gives each test one actor from either side, a from Home() and b from Away(), looked up only
// after StartWithBodies because the tests read their bodies, poses and players unchecked. It adds
// no teardown of its own, so a test that points an actor at a local object has to put the old
// pointer back itself.
struct LIMB_TEST : BODY_TEST {
  GAME_ACTOR* a = nullptr;
  GAME_ACTOR* b = nullptr;
  void SetUp() override {
    BODY_TEST::SetUp();
    StartWithBodies();
    a = Slot(Home(), 1);
    b = Slot(Away(), 1);
  }
};

TEST_F(LIMB_TEST, PartsTakeTheirJointsRadiiCapsAndChains) {
  float joints[BODY_JOINTS][4] = {};
  // With x equal to the joint's index, the x of a part's end tells which joint it was taken from:
  // 8 and 10 for part 7.
  for (int32_t j = 0; j < BODY_JOINTS; ++j) joints[j][0] = static_cast<float>(j);
  LIMB_PART parts[LIMB_PART_COUNT];
  Actor_BuildLimbParts(parts, joints, a);
  // Part 7: joints 8 (radius 7) and 10 (radius 6); joint 8 ends chain 9
  // and carries a cap, joint 10 neither.
  EXPECT_FLOAT_EQ(parts[7].a[0], 8.0f);
  EXPECT_FLOAT_EQ(parts[7].b[0], 10.0f);
  EXPECT_FLOAT_EQ(parts[7].radius_a, 7.0f);
  EXPECT_FLOAT_EQ(parts[7].radius_b, 6.0f);
  EXPECT_EQ(parts[7].cap_a, 1);
  EXPECT_EQ(parts[7].cap_b, 0);
  EXPECT_EQ(parts[7].chain_a, 9);
  EXPECT_EQ(parts[7].chain_b, -1);
  EXPECT_EQ(parts[7].joint_bits, (1u << 8) | (1u << 10));
  // Part 0 is a sphere on joint 12 (chain 0); part 12 reaches joint 23,
  // which ends no chain.
  EXPECT_EQ(parts[0].joint_bits, 1u << 12);
  EXPECT_EQ(parts[0].chain_a, 0);
  EXPECT_EQ(parts[12].chain_b, -1);
  // The hand parts never meet their own hip: part 2 (joint 19) excludes
  // part 11 (joints 19-21), part 3 (joint 13) part 9 (joints 13-15).
  EXPECT_TRUE(Actor_GetLimbPartTable()[2].exclusion & (1u << 11));
  EXPECT_TRUE(Actor_GetLimbPartTable()[3].exclusion & (1u << 9));
  EXPECT_EQ(Actor_GetLimbChainTable()[2].bend[0].joint, 15);
  EXPECT_FLOAT_EQ(Actor_GetLimbChainTable()[2].bend[0].weight, 0.7f);
}

// An end's chain is that of its joint as the model's joint map names it.
TEST_F(LIMB_TEST, ChainsFollowTheModelsJointMap) {
  // A copy, so that changing a row leaves the shared identity map as it was for other users.
  ANIM_JOINT_MAP map = *Anim_GetIdentityJointMap();
  map.rows[12].slot = 18;  // the head's joint read as the other hand's
  const ANIM_JOINT_MAP* saved = a->anim_player->joint_map;
  // The player now holds the address of a local, which must not outlive this test; the saved
  // pointer goes back in below. Joint 12 reads as slot 18, whose chain is 1, so the sphere's chain
  // changes from 0 to 1.
  a->anim_player->joint_map = &map;
  float joints[BODY_JOINTS][4] = {};
  LIMB_PART parts[LIMB_PART_COUNT];
  Actor_BuildLimbParts(parts, joints, a);
  EXPECT_EQ(parts[0].chain_a, 1);
  EXPECT_EQ(parts[7].chain_a, 9) << "unmapped joints keep their chains";
  a->anim_player->joint_map = saved;
  Actor_BuildLimbParts(parts, joints, a);
  EXPECT_EQ(parts[0].chain_a, 0);
}

TEST_F(LIMB_TEST, EnabledChainsByStateTimeAndBall) {
  EXPECT_EQ(Actor_GetLimbEnableMask(a), 0u) << "the first 0.3 s of a state: no chain reacts";
  GameTimer_StepRoot(1.0f);
  EXPECT_EQ(Actor_GetLimbEnableMask(a), 0u) << "the game's time is not the state's";
  // Just past the 0.3 s threshold, and left there for the rest of the test, so the smaller masks
  // further down come from the description or the ball and not from the time.
  a->anim_state->time_in_state = 0.31f;
  EXPECT_EQ(Actor_GetLimbEnableMask(a), LIMB_CHAINS_ALL);
  // Static because the state keeps their addresses rather than copies.
  static const ANIM_STATE_DESC kLegsOnly{0x16000000u}, kNone{0x28000000u};
  a->anim_state->desc = &kLegsOnly;
  EXPECT_EQ(Actor_GetLimbEnableMask(a), LIMB_CHAINS_LEGS);
  a->anim_state->desc = &kNone;
  EXPECT_EQ(Actor_GetLimbEnableMask(a), 0u);
  // Dropped before the ball is handed over, so that neither description can be the cause of the
  // legs-only mask.
  a->anim_state->desc = nullptr;
  Ball_SetHolder(Ball_GetCurrentBall(), a);
  EXPECT_EQ(Actor_GetLimbEnableMask(a), LIMB_CHAINS_LEGS) << "a ball holder reacts with its legs only";
}

TEST_F(LIMB_TEST, BentJointsKeepTheirChainsStill) {
  a->anim_state->time_in_state = 1.0f;
  EXPECT_EQ(Actor_UpdateLimbMask(a), 0u);
  EXPECT_EQ(a->body->joint_exclusion, LIMB_JOINT_EXCLUSION_BASE);
  // A reaction at half strength comes back as bit 9 of the result, while joint_exclusion gains the
  // end joints of the chains that bend there. The base bits stay set in both cases.
  a->body->reactions->reactions[9].strength = 0.5f;  // the spine
  EXPECT_EQ(Actor_UpdateLimbMask(a), 1u << 9);
  // Chains 0, 1, 2, 5, 6 end at joints 12, 18, 15, 13, 19.
  const uint32_t expected =
      LIMB_JOINT_EXCLUSION_BASE | (1u << 12) | (1u << 18) | (1u << 15) | (1u << 13) | (1u << 19);
  EXPECT_EQ(a->body->joint_exclusion, expected);
  EXPECT_EQ(a->body->joint_exclusion_copy, expected);
  // Clearing brings the strength to 0 and the offset's w back to 1, so nothing of the bend is
  // left.
  Actor_ClearLimbReactions(a);
  EXPECT_EQ(a->body->reactions->reactions[9].strength, 0.0f);
  EXPECT_EQ(a->body->reactions->reactions[9].offset.w, 1.0f);
}

TEST_F(LIMB_TEST, SkeletonsOverlapBelowTheirJointRadii) {
  // Joint 17 (radius 5) of A at the origin and joint 23 (radius 5) of B at
  // d; every other joint far apart.
  float ja[BODY_JOINTS][4] = {}, jb[BODY_JOINTS][4] = {};
  // The two crowds stand 2000 apart, and 1000 from the joint moved to the origin, so only the pair
  // 17 and 23 can meet. Their radii add up to 10: 9.9 overlaps and 10.1 does not.
  for (int32_t j = 0; j < BODY_JOINTS; ++j) ja[j][0] = -1000.0f, jb[j][0] = 1000.0f;
  ja[17][0] = 0.0f;
  jb[23][0] = 9.9f;
  EXPECT_EQ(Actor_SkeletonsOverlap(ja, jb), 1);
  jb[23][0] = 10.1f;
  EXPECT_EQ(Actor_SkeletonsOverlap(ja, jb), 0);
}

// The collision shapes of two posed players: the joint spheres, radius
// times the model scale, of the joints each mask selects.
TEST_F(LIMB_TEST, CollisionShapesOverlapByTheMaskedJointSpheres) {
  static ANIM_CLIP shown{};
  for (GAME_ACTOR* p : {a, b}) {
    ASSERT_TRUE(p->pose && p->anim_player && p->anim_player->layer_a);
    // A player whose layer has no clip counts as having no pose on show and never overlaps, so one
    // is supplied where it is missing. It is static because the layer keeps its address.
    if (!p->anim_player->layer_a->clip) p->anim_player->layer_a->clip = &shown;
    for (int32_t j = 0; j < 21; ++j) p->pose[j].m[3][0] = p == a ? -1000.0f : 1000.0f;
  }
  // Different scales show that each radius takes its own actor's scale: 7 x 1.0 + 5 x 1.1 = 12.5,
  // which lies between the 12.4 and 12.6 tried below.
  a->scale = 1.0f;
  b->scale = 1.1f;
  // A's hand B (joint 20, radius 7) at the origin, B's head top (17,
  // radius 5 x 1.1) at x.
  a->pose[20].m[3][0] = 0.0f;
  struct {
    float x;
    uint32_t mask_a, mask_b;
    int32_t overlap;
  } const cases[] = {{12.4f, 1u << 20, 1u << 17, 1}, {12.6f, 1u << 20, 1u << 17, 0},
                     {12.4f, 0x0fffffu, 0xffffffffu, 0}, {12.4f, 0x1ffe00u, 1u << 17, 1},
                     {12.4f, 0x1ffe00u, ~(1u << 17), 0}};
  // Both joints must be selected for a hit. Mask 0x0fffff stops at bit 19 and so leaves out A's
  // joint 20, while 0x1ffe00 covers bits 9 to 20 and keeps it; ~(1u << 17) drops B's only near
  // joint.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << std::hex << " " << c.mask_a << " " << c.mask_b);
    b->pose[17].m[3][0] = c.x;
    EXPECT_EQ(Actor_CollisionShapesOverlap(a, b, c.mask_a, c.mask_b), c.overlap);
  }
  // Back within reach, so that the missing clip alone explains the 0 for a and b.
  b->pose[17].m[3][0] = 12.4f;
  EXPECT_EQ(Actor_CollisionShapesOverlap(a, a, 0xffffffffu, 0xffffffffu), 0) << "one actor";
  const ANIM_CLIP* clip = b->anim_player->layer_a->clip;
  b->anim_player->layer_a->clip = nullptr;
  EXPECT_EQ(Actor_CollisionShapesOverlap(a, b, 1u << 20, 1u << 17), 0) << "no pose on show";
  b->anim_player->layer_a->clip = clip;
}

TEST_F(LIMB_TEST, LinkedRingsOfTwoToFour) {
  GAME_ACTOR* g[5] = {a, b, Slot(Home(), 2), Slot(Away(), 2), Slot(Home(), 3)};
  Actor_LinkActors(g, 5);
  for (GAME_ACTOR* x : g) EXPECT_EQ(x->body->linked_actor, nullptr) << "count 5 links nothing";
  // Three actors form a closed ring, with a pointing to b and the last pointing back to a.
  // Actor_AreLinked holds for a and g[2] although a's own link names b.
  Actor_LinkActors(g, 3);
  EXPECT_EQ(a->body->linked_actor, b);
  EXPECT_EQ(g[2]->body->linked_actor, a);
  EXPECT_EQ(Actor_AreLinked(a, g[2]), 1);
  EXPECT_EQ(Actor_AreLinked(b, a), 1);
  EXPECT_EQ(Actor_AreLinked(a, g[3]), 0);
  // Unlinking one member dissolves the whole ring, so no link is left pointing at an actor that
  // has dropped out.
  Actor_UnlinkBody(b->body);
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(g[i]->body->linked_actor, nullptr) << i;
  EXPECT_EQ(Actor_AreLinked(a, b), 0);
}

TEST_F(LIMB_TEST, TouchHistoryQueries) {
  GAME_ACTOR* c = Slot(Home(), 2);
  // Marks a player in one history entry by setting the bit of its id, so queries take masks of ids
  // and one entry can name several players. Only a's history is written, which is why b finds
  // nobody at the end.
  auto touch = [&](int32_t frame, const GAME_ACTOR* who) { a->body->history[frame].word |= 1u << who->id; };
  touch(0, b);
  touch(1, b);
  touch(2, c);
  touch(7, c);
  touch(6, c);
  // Entries are counted, not players: b is in 0 and 1, c in 2, 6 and 7, which makes 2 for b alone
  // and 5 for both. With 3 entries against 2, c is the most touched.
  EXPECT_EQ(Actor_CountRecentTouches(a, 1u << b->id, 0), 2);
  EXPECT_EQ(Actor_CountRecentTouches(a, (1u << b->id) | (1u << c->id), 0), 5);
  EXPECT_EQ(Actor_FindMostTouchedPlayer(a), c);
  EXPECT_EQ(Actor_FindMostTouchedTeammate(a), c);
  Actor_SetContactFrame(1);
  // The last two entries are 1 and 0; the last three wrap to 7.
  EXPECT_EQ(Actor_TouchedRecently(a, 1u << c->id, 2), 0);
  EXPECT_EQ(Actor_TouchedRecently(a, 1u << c->id, 3), 1);
  EXPECT_EQ(Actor_TouchedPlayerThisFrame(a->body), 1);
  // Entry 3 was never marked, whereas entry 1 held b.
  Actor_SetContactFrame(3);
  EXPECT_EQ(Actor_TouchedPlayerThisFrame(a->body), 0);
  EXPECT_EQ(Actor_FindMostTouchedPlayer(b), nullptr) << "no touches";
}

TEST_F(LIMB_TEST, WorkRecordsStartAtRest) {
  // The part table is compared by address, so the record has to point at the shared table and not
  // at a copy.
  const BODY_REACTION_RECORD* r = a->body->reactions;
  EXPECT_EQ(r->kind_word, 141);
  EXPECT_EQ(r->part_table, Actor_GetLimbPartTable());
  EXPECT_EQ(r->limits[3], -1.0f);
  EXPECT_EQ(r->last_word, -1);
  for (const LIMB_REACTION& x : r->reactions) {
    EXPECT_EQ(x.strength, 0.0f);
    EXPECT_EQ(x.blend, 0.5f);
    EXPECT_EQ(x.offset.w, 1.0f);
    EXPECT_EQ(x.offset.z, 0.0f);
  }
}

TEST_F(LIMB_TEST, FootSpreadAndPushLimit) {
  Put(a, 100.0f, 50.0f);
  a->pose[8].m[3][0] = 130.0f;
  a->pose[4].m[3][2] = 30.0f;
  a->physics->previous_position[0] = 90.0f;
  float spread[4];
  // The x spread is 130 - 100 = 30 and the z spread 50 - 30 = 20, both without sign. Taking x from
  // the previous position of 90 would give 40.
  Actor_GetFootSpread(spread, a);
  EXPECT_FLOAT_EQ(spread[0], 30.0f);
  EXPECT_FLOAT_EQ(spread[2], 20.0f);

  LIMB_SEGMENT seg[1] = {};
  const float prev[1][4] = {{0.0f, 0.0f, 0.0f, 0.0f}};
  float out[4];
  seg[0].point[0] = 1.0f;
  // Must run before the timer's first step, as the push is divided by the frame time and a time of
  // zero has to give no push.
  Actor_LimitLimbPush(0, seg, out, prev, 1.0f);
  EXPECT_EQ(out[0], 0.0f) << "no frame time yet";
  GameTimer_StepRoot(0.1f);
  // A move of 1 in 0.1 s is 10 per second, and the factor 2 makes it 20. The move of 1000 below
  // would give 10000 and is cut to the limit.
  Actor_LimitLimbPush(0, seg, out, prev, 2.0f);
  EXPECT_FLOAT_EQ(out[0], 20.0f);
  seg[0].point[0] = 1000.0f;
  Actor_LimitLimbPush(0, seg, out, prev, 1.0f);
  EXPECT_FLOAT_EQ(out[0], LIMB_PUSH_LIMIT);
}

TEST_F(LIMB_TEST, FootPointsAndPlanarDistances) {
  Put(a, 10.0f, 20.0f);
  a->scale = 2.0f;
  // Joint 4 turned a quarter about y: its x axis along -z, its z axis along x.
  ACTOR_MATRIX& m = a->pose[4];
  // Rows 0 to 2 are the joint's axes and row 3 its position. The scaled offset (-6, -16, 48) sends
  // its z part along world x and its x part along -z, giving (10 + 48, -16, 20 + 6).
  m = ACTOR_MATRIX{};
  m.m[0][2] = -1.0f, m.m[1][1] = 1.0f, m.m[2][0] = 1.0f;
  m.m[3][0] = 10.0f, m.m[3][2] = 20.0f, m.m[3][3] = 1.0f;
  float f[4];
  ASSERT_EQ(Player_GetActorFootPoint(a, 2, f), 1);  // joint 4 + s (-3, -8, 24)
  EXPECT_FLOAT_EQ(f[0], 10.0f + 2.0f * 24.0f);
  EXPECT_FLOAT_EQ(f[1], -16.0f);
  EXPECT_FLOAT_EQ(f[2], 20.0f + 2.0f * 3.0f);
  // An index without a foot point is refused with 0.
  EXPECT_EQ(Player_GetActorFootPoint(a, 4, f), 0);

  // The actors are 3 apart in x and 4 in z, so the distance is 5 and its square 25.
  Put(b, 13.0f, 24.0f);
  b->physics->position[1] = 100.0f;  // height does not count
  EXPECT_FLOAT_EQ(Player_GetDistanceTo(a, b), 5.0f);
  EXPECT_FLOAT_EQ(Player_GetDistanceSqTo(a, b), 25.0f);
  float basket[4];
  Player_GetTeamAttackBasket(basket, nullptr);
  EXPECT_FLOAT_EQ(basket[2], 1274.445f);
}

}  // namespace limb_parts_test
