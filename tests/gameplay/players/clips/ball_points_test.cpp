/*
 * Checks the point of the ball in a clip, first from the clip alone, then predicted along the
 * root's motion, then placed in the world for an actor, and after that the binding of animation
 * graphs loaded from package files. The ball tests build small clips whose answers can be worked
 * out by hand. The graph tests write a package, load it through the resource registry and look at
 * what the linked handler did with its data. The game timer and the registry are process-wide
 * state, so the tests that use them initialise them first.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/math/angle.h"
#include "engine/resource/resource_lookup.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/players/clips/ball_points.h"
#include "gameplay/players/clips/pose_chains.h"
#include "gameplay/players/court/state_predicates.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"

namespace ball_points_test {

using clip_fixture::Joint;
using clip_fixture::Plain;
using clip_fixture::WINDOW_CLIP;

// Every key gets the same translation, so the sampled point does not depend on the time unless a
// test changes the keys afterwards. The callers pass the clip's own key count.
CLIP_WRITER_NAMED_CHANNEL Channel(uint32_t hash, float x, float y, float z, uint32_t keys) {
  CLIP_WRITER_NAMED_CHANNEL c;
  c.name_hash = hash;
  c.joint = 0;
  c.keys.assign(keys, Joint({1, 0, 0, 0}, x, y, z));
  return c;
}

// 21 joints, both hands placed: bone 14 at (10, 20, 30), bone 20 at (-10, 20, 30).
CLIP_DESCRIPTION Hands(uint32_t n = 2) {
  CLIP_DESCRIPTION d = Plain(n, 21);
  // One bit for each of the joints 0 to 20, so the hand bones 14 and 20 are both covered.
  d.rotation_mask = d.translation_mask = 0x1FFFFF;
  for (auto& key : d.keys) {
    key[14].translation = {10, 20, 30, 1};
    key[20].translation = {-10, 20, 30, 1};
  }
  return d;
}

void ExpectPoint(const KZVECTOR4& p, float x, float y, float z, float w, const char* what) {
  EXPECT_NEAR(p.x, x, 0.02f) << what;
  EXPECT_NEAR(p.y, y, 0.02f) << what;
  EXPECT_NEAR(p.z, z, 0.02f) << what;
  EXPECT_NEAR(p.w, w, 1e-4f) << what;
}

TEST(BallPoints, TheFirstChannelNameWinsAndTheUseEventFlagIgnoresChannels) {
  Player_SetPoseChainServices(nullptr);
  CLIP_DESCRIPTION d = Hands();
  d.named = {Channel(ANIM_BALL_CHANNEL_B, 1, 2, 3, 2), Channel(ANIM_BALL_CHANNEL, 4, 5, 6, 2)};
  WINDOW_CLIP both(d);
  // Filled with 9 so that the expected w of 0 shows that the call writes w too.
  KZVECTOR4 p = {9, 9, 9, 9};
  EXPECT_EQ(Anim_GetBallPoint(both.Clip(), &p, 2.0f, 0.0f, 23, 0), 1);
  ExpectPoint(p, 8, 10, 12, 0, "0x7432485b, even listed second, times s");
  d.named = {Channel(ANIM_BALL_CHANNEL_B, 1, 2, 3, 2)};
  WINDOW_CLIP second(d);
  Anim_GetBallPoint(second.Clip(), &p, 1.0f, 0.0f, 23, 0);
  ExpectPoint(p, 1, 2, 3, 0, "the other name alone");

  // The hand offsets in the bones' frames (no finisher: the local pose).
  Anim_GetBallPoint(both.Clip(), &p, 1.0f, 0.0f, 23, 1);
  // From the bone at (10, 20, 30) this is an offset of (0.8, -15.8, 3.7). For bone 20 the x offset
  // is mirrored, and -10.8 times 2 gives -21.6.
  ExpectPoint(p, 10.8f, 4.2f, 33.7f, 0, "event 23: bone 14");
  Anim_GetBallPoint(both.Clip(), &p, 2.0f, 0.0f, 24, 1);
  ExpectPoint(p, -21.6f, 8.4f, 67.4f, 0, "event 24: bone 20, times s");
  for (int32_t both_hands : {25, 26}) {
    Anim_GetBallPoint(both.Clip(), &p, 1.0f, 0.0f, both_hands, 1);
    // The x values cancel, (10.8 - 10.8) / 2 = 0, while y and z are the same for both hands.
    ExpectPoint(p, 0, 4.2f, 33.7f, 0, "the mean of both hands");
  }
  p = {1, 2, 3, 4};
  Anim_GetBallPoint(both.Clip(), &p, 3.0f, 0.0f, 7, 1);
  ExpectPoint(p, 3, 6, 9, 12, "another event leaves the point as passed, scaled");
}

TEST(BallPoints, PredictionsTurnByTheRootAndOnlyALaterStartAddsTheFinalTurn) {
  // Root: 0 then a quarter turn at key 2, moving 10 cm along z a key.
  CLIP_DESCRIPTION d = Hands(3);
  for (uint32_t k = 0; k < 3; ++k) d.root_keys[k].z = 10.0f * k;
  // Only the last key is turned, so the heading passes through 0x2000 halfway between keys 1 and
  // 2.
  d.root_keys[2].heading = 0x4000;
  d.named = {Channel(ANIM_BALL_CHANNEL, 5, 100, 3, 3)};
  WINDOW_CLIP c(d);
  const float t1 = c.Clip()->duration;
  KZVECTOR4 p, q;
  // Quarter turn: x' = x cos + z sin = 3, z' = z cos - x sin = -5; then 20 cm along z.
  Anim_PredictBallPointFromStart(c.Clip(), &p, 1.0f, t1, 23, 0);
  ExpectPoint(p, 3, 100, -5 + 20, 0, "t0 = 0: no final turn");
  Anim_PredictBallPoint(c.Clip(), &q, 1.0f, 0.0f, t1, 23, 0);
  // Compared bit for bit: a start at 0 has to give exactly the result of the other form, not just
  // a near one.
  EXPECT_EQ(std::memcmp(&p, &q, sizeof p), 0);
  // From t0 between keys 1 and 2 (heading 0x2000 there) the result turns by 0 - 0x2000.
  const float t0 = 1.5f / 30.0f;
  Anim_PredictBallPoint(c.Clip(), &q, 1.0f, t0, t1, 23, 0);
  float s, co;
  // The mask wraps -0x2000 into the 16-bit angle range, as 0xE000.
  Util_AngleSinCos(-0x2000 & 0xFFFF, &s, &co);
  // The root is at z 15 at t0 and at 20 at t1, so only 5 cm are added to the turned z of -5. The
  // eighth turn back then takes (3, 0) to about (2.12, 2.12).
  const float x = 3, z = -5 + 5;
  ExpectPoint(q, x * co + z * s, 100, z * co - x * s, 0, "a later start turns back to its heading");
}

// An actor playing one clip on layer a, its parts held side by side and linked by pointers. A
// copy's actor would still point into the rig it was copied from, so the rig is used in place.
struct ACTOR_RIG {
  ANIM_STATE state{};
  ANIM_PLAYER_RECORDS records{};
  // Members are initialised in declaration order, so records has to stand before the player that
  // is set up from it.
  ANIM_PLAYER& player = *Anim_SetUpPlayer(&records, 21, 0x7FFFFFu, nullptr);
  ACTOR_PHYSICS physics{};
  GAME_ACTOR actor{};
  ACTOR_RIG(const ANIM_CLIP* clip, float time) {
    actor.anim_state = &state;
    actor.anim_player = &player;
    actor.physics = &physics;
    actor.scale = 1.0f;
    *player.layer_a = {clip, time, 1.0f, 1.0f, ANIM_NO_END_TIME};
    physics.position[0] = 100;
    physics.position[1] = 55;
    physics.position[2] = 50;
  }
};

TEST(BallPoints, AnActorsPredictionClampsTheClipTimeAndNeedsAHandBit) {
  // The channel moves 30 cm in x over the clip; the root stays.
  CLIP_DESCRIPTION d = Hands(4);
  CLIP_WRITER_NAMED_CHANNEL ball = Channel(ANIM_BALL_CHANNEL, 0, 80, 0, 4);
  for (uint32_t k = 0; k < 4; ++k) ball.keys[k].translation.x = 10.0f * k;
  d.named = {ball};
  WINDOW_CLIP c(d);
  GameTimer_InitRoot();
  // Now is 10.0 while the clip plays at 0.05 s. A time asked for thus means the clip time 0.05 +
  // (time - 10), held within the clip: 5 gives 0, 100 gives the end.
  GameTimer_Advance(&GameTimer_GetRoot()->timer, 10.0f);
  ACTOR_RIG rig(c.Clip(), 0.05f);
  KZVECTOR4 p;
  EXPECT_EQ(Anim_PredictActorBallPoint(&rig.actor, &p, 5.0f), 0) << "no hand bit";
  // The point is filled in even though the call returned 0.
  ExpectPoint(p, 100, 80, 50, 0, "before the start: clip time 0; the actor's height is not added");
  rig.state.flag_word1 = ANIM_FIRST_HAND_BIT;
  EXPECT_EQ(Anim_PredictActorBallPoint(&rig.actor, &p, 100.0f), 1);
  ExpectPoint(p, 130, 80, 50, 0, "past the end: the clip's duration");
  rig.state.flag_word1 = ANIM_FIRST_HAND_BIT | ANIM_SECOND_HAND_BIT;
  EXPECT_EQ(Anim_PredictActorBallPoint(&rig.actor, &p, 10.0f), 1);
  // 0.05 s at 30 keys a second is key 1.5, so the channel's x is 15, added to the actor's 100.
  ExpectPoint(p, 115, 80, 50, 0, "now: the playing time");
  // The actor's heading turns the point: a quarter turn takes +x to -z.
  rig.player.heading = 0x4000;
  rig.actor.scale = 2.0f;
  Anim_PredictActorBallPoint(&rig.actor, &p, 100.0f);
  // The end point (30, 80, 0) turns to (0, 80, -30), doubles to (0, 160, -60) and is then moved by
  // the actor's x and z.
  ExpectPoint(p, 100, 160, 50 - 60, 0, "turned and scaled");
}

// ------------------------------------------------------------ graphs

using namespace package_test;

constexpr uint32_t kGroup = 0x6A7E5u, kGraph = 0x500u;

struct GraphPackage : ::testing::Test {
  PACKAGE_FILES files;
  TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(256 * 1024);
  void SetUp() override {
    test_support::ResetResourceRegistry();
    Player_RegisterAnimGraphHandler();
  }
  // The handler is one shared object in the registry's list, so each test takes it out again
  // before the next one registers it.
  void TearDown() override { Player_GetAnimGraphHandler().Unlink(); }
  void Write(const std::string& name, const std::vector<uint8_t>& graph, uint32_t kind = 0xBB05A9C1u) {
    PACKAGE_DESCRIPTION d;
    PACKAGE_WRITER_BLOCK b;
    b.data_kind = kind;
    b.data = graph;
    d.blocks = {b};
    d.items = {Item(kGraph, ANIM_GRAPH_RESOURCE_TYPE, {0})};
    std::vector<uint8_t> file;
    // A failed ASSERT leaves only this helper; the calling test goes on and then fails at its
    // load.
    ASSERT_TRUE(PackageWriter_Build(d, &file));
    files.Add(name, file);
  }
  int Load(KZSTATICCONTEXT* c, const std::string& name) {
    return Util_LoadContext(c, kGroup, Path(name).c_str(), 0, &heap.list, nullptr, work.data(),
                            static_cast<uint32_t>(work.size()), 0, kTag, __LINE__);
  }
  static std::vector<uint8_t> Graph() {
    GRAPH_DESCRIPTION g;
    g.nodes = {{0x55u, 0}, {0x66u, 1}};
    for (uint32_t i = 0; i < 5; ++i) g.list_counts[i] = i + 1;
    g.transition_counts[3] = 2;
    std::vector<uint8_t> b;
    // EXPECT, because ASSERT can only be used in a function that returns void.
    EXPECT_TRUE(GraphWriter_Build(g, &b));
    return b;
  }
};

TEST_F(GraphPackage, TheHandlerIsLinkedFirstAndBindsAGraphThatFits) {
  EXPECT_EQ(Util_GetResourceRegistry().handlers.next, &Player_GetAnimGraphHandler());
  EXPECT_EQ(Player_GetAnimGraphHandler().prev, &Util_GetResourceRegistry().handlers);
  Write("graph.iff", Graph());
  KZSTATICCONTEXT c;
  ASSERT_EQ(Load(&c, "graph.iff"), 1);
  RESOURCE_ITEM* item = Util_FindItemInTable(c.header, kGraph, ANIM_GRAPH_RESOURCE_TYPE);
  ASSERT_NE(item, nullptr);
  uint32_t size = 0;
  ANIM_GRAPH* g = static_cast<ANIM_GRAPH*>(Util_FindResourceChunk(item, c.header, ANIM_CLIP_DATA_KIND, &size));
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->node_count, 2u);
  ASSERT_NE(g->nodes.get(), nullptr) << "fixed up on bind";
  EXPECT_EQ(g->nodes.get()[1].name_hash, 0x66u);
  c.Unload();
}

TEST_F(GraphPackage, AGraphThatDoesNotFitOrIsMissingIsRefusedAndTheContextStaysUsable) {
  std::vector<uint8_t> bad = Graph();
  const uint32_t many = 100000;
  std::memcpy(bad.data(), &many, 4);  // a node count past the block
  Write("bad.iff", bad);
  KZSTATICCONTEXT c;
  EXPECT_EQ(Load(&c, "bad.iff"), 0);
  RESOURCE_ITEM* item = Util_FindItemInTable(c.header, kGraph, ANIM_GRAPH_RESOURCE_TYPE);
  ASSERT_NE(item, nullptr);
  uint32_t size = 0;
  uint8_t* data = static_cast<uint8_t*>(Util_FindResourceChunk(item, c.header, ANIM_CLIP_DATA_KIND, &size));
  ASSERT_NE(data, nullptr);
  // The whole block is compared, so a refused graph must not be left with some of its pointers
  // already fixed up.
  EXPECT_EQ(std::memcmp(data, bad.data(), bad.size()), 0) << "nothing written";
  EXPECT_EQ(Player_GetAnimGraphHandler().Bind(item, c.header), 0);
  EXPECT_EQ(Player_GetAnimGraphHandler().Bind(nullptr, c.header), 0);
  // A context is unloaded after a refused load as well; the heap check at the end of the test
  // counts on it.
  c.Unload();

  Write("other.iff", Graph(), 0x12345678u);
  KZSTATICCONTEXT other;
  EXPECT_EQ(Load(&other, "other.iff"), 0) << "no data of the animation kind";
  other.Unload();

  Write("good.iff", Graph());
  KZSTATICCONTEXT good;
  EXPECT_EQ(Load(&good, "good.iff"), 1);
  good.Unload();
  EXPECT_EQ(heap.Used(), 0u);
}

}  // namespace ball_points_test
