// The ball path's keys from hand events, the bounce rhythm, the key cap and
// the paths of actors past the ten players.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/multianim/ball/ball_path.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"

namespace ball_path_test {

// Builds a plain clip and appends the events in the order given, each with an empty payload. The
// flags go in unchanged, which is how a case asks for a mirrored clip.
CLIP_DESCRIPTION WithEvents(std::vector<std::pair<int32_t, float>> events, uint32_t flags = 0, uint32_t keys = 31) {
  CLIP_DESCRIPTION d = clip_fixture::Plain(keys);
  d.flags = flags;
  for (auto& [id, t] : events) d.events.push_back({id, t, {}});
  return d;
}

// Ball paths, the extra paths and the seams are global, so each test starts from reset paths and
// leaves nothing behind. Freeing the extra paths matters for the index checks: left allocated,
// they would make index 10 valid in a later test.
struct PATH_TEST : ::testing::Test {
  void SetUp() override { MultiAnim_ResetBallPaths(); }
  void TearDown() override {
    MultiAnim_ResetBallPaths();
    MultiAnim_FreeExtraBallPaths();
    MultiAnim_SetSeams(nullptr);
  }
  // Lists the hand of each key in path order, so a test can compare a whole path at once. The path
  // is not checked for null, so the index must be one that has a path.
  static std::vector<int32_t> Hands(int32_t actor) {
    std::vector<int32_t> h;
    const BALL_PATH* p = MultiAnim_GetBallPath(actor);
    for (int32_t i = 0; i < p->count; ++i) h.push_back(p->keys[i].hand);
    return h;
  }
};

// One row of the event table. The hold mode is written to the path, while the start hand is passed
// to the call as the hand current before the first event. The last field is the expected hand of
// each key; an empty list means that no key is added.
struct EVENT_CASE {
  const char* what;
  std::vector<std::pair<int32_t, float>> events;
  uint32_t flags;
  int32_t hold_mode, start_hand;
  std::vector<int32_t> hands;
};

TEST_F(PATH_TEST, HandEventsGiveTheirKeys) {
  const EVENT_CASE cases[] = {
      {"23 then 24", {{23, 0.1f}, {24, 0.2f}}, 0, 0, 0, {2, 1}},
      {"mirrored: the hands swap", {{23, 0.1f}, {24, 0.2f}}, ANIM_CLIP_MIRRORED, 0, 0, {1, 2}},
      {"25 without hold mode: both", {{25, 0.1f}}, 0, 0, 2, {3}},
      {"25 with hold mode, no hand current: both", {{25, 0.1f}}, 0, 1, 0, {3}},
      {"25 with hold mode and a current hand keeps it", {{25, 0.1f}}, 0, 1, 2, {2}},
      {"26 with no hand current takes the first", {{26, 0.1f}}, 0, 1, 0, {1}},
      {"27 without a current hand adds nothing", {{27, 0.1f}}, 0, 0, 0, {}},
      {"27 with a hand: a release key of hand 0", {{27, 0.1f}}, 0, 0, 1, {0}},
      {"an event at 0 counts, 28..56 are ignored", {{24, 0.0f}, {30, 0.1f}, {56, 0.2f}}, 0, 0, 0, {1}},
      {"57 a free key, 58 a bone key", {{57, 0.1f}, {58, 0.2f}}, 0, 0, 1, {0, 0}},
  };
  for (const EVENT_CASE& c : cases) {
    SCOPED_TRACE(c.what);
    MultiAnim_ResetBallPaths();
    clip_fixture::WINDOW_CLIP clip(WithEvents(c.events, c.flags));
    const ANIM_LAYER layer{clip.Clip(), 0.0f, 1.0f, 1.0f, ANIM_NO_END_TIME};
    // The event walk takes no hold mode argument and finds it on the path, so it has to be set
    // before the call.
    MultiAnim_GetBallPath(3)->hold_mode = c.hold_mode;
    MultiAnim_AddBallKeysFromEvents(c.start_hand, &layer, 3, 0.0f, 1.0f, nullptr, nullptr);
    EXPECT_EQ(Hands(3), c.hands);
  }
}

TEST_F(PATH_TEST, FreeKeyIsMarkedAndBackwardWalkReversesTheOrder) {
  clip_fixture::WINDOW_CLIP clip(WithEvents({{23, 0.1f}, {24, 0.2f}, {57, 0.3f}}));
  const ANIM_LAYER layer{clip.Clip(), 0.0f, 1.0f, 1.0f, ANIM_NO_END_TIME};
  EXPECT_EQ(MultiAnim_AddBallKeysFromEvents(0, &layer, 2, 0.0f, 1.0f, nullptr, nullptr), 0);
  const BALL_PATH* p = MultiAnim_GetBallPath(2);
  ASSERT_EQ(p->count, 3);
  EXPECT_EQ(p->keys[2].free_flight, 1);
  EXPECT_EQ(p->dirty, 1);
  MultiAnim_ResetBallPaths();
  // Walking from 0.25 back to 0 leaves out the free key at 0.3, then meets 24 at 0.2 (hand 1)
  // before 23 at 0.1 (hand 2).
  MultiAnim_AddBallKeysFromEvents(0, &layer, 2, 0.25f, 0.0f, nullptr, nullptr);
  EXPECT_EQ(Hands(2), (std::vector<int32_t>{1, 2}));
}

TEST_F(PATH_TEST, KeysPastTheCapAreDropped) {
  std::vector<std::pair<int32_t, float>> many;
  // The 140 events run from 0.005 to 0.7, all within the walked range 0 to 1, so it is the cap
  // that limits the count.
  for (int32_t i = 0; i < 140; ++i) many.push_back({24, 0.005f * static_cast<float>(i + 1)});
  clip_fixture::WINDOW_CLIP clip(WithEvents(many));
  const ANIM_LAYER layer{clip.Clip(), 0.0f, 1.0f, 1.0f, ANIM_NO_END_TIME};
  MultiAnim_AddBallKeysFromEvents(0, &layer, 9, 0.0f, 1.0f, nullptr, nullptr);
  EXPECT_EQ(MultiAnim_GetBallPath(9)->count, BALL_PATH_MAX_KEYS);
  // Adding a single key to the full path is refused as well, and the call reports it with 0.
  EXPECT_EQ(MultiAnim_AddBallKey(9, 1, 0, &layer, 0.5f, nullptr, nullptr), 0);
}

TEST_F(PATH_TEST, ActorsPastTheHeapBlockHaveNoPath) {
  EXPECT_NE(MultiAnim_GetBallPath(9), nullptr);
  EXPECT_EQ(MultiAnim_GetBallPath(10), nullptr);
  EXPECT_EQ(MultiAnim_GetBallPath(-1), nullptr);
  // Indexes 0 to 9 have a path without any allocation. Two extra paths make 10 and 11 valid, so 12
  // is the first index past the end.
  ASSERT_EQ(MultiAnim_AllocateExtraBallPaths(2), 1);
  EXPECT_NE(MultiAnim_GetBallPath(11), nullptr);
  EXPECT_EQ(MultiAnim_GetBallPath(12), nullptr);
  MultiAnim_FreeExtraBallPaths();
  EXPECT_EQ(MultiAnim_GetBallPath(10), nullptr);
}

// A dribble: hand, release, two floor keys, hand again. With the hold mode
// the floor keys follow the bounce rhythm, each bounce 0.7 of the last;
// without it adjacent hand keys merge.
TEST_F(PATH_TEST, BouncesShortenAndAdjacentHandKeysMerge) {
  clip_fixture::WINDOW_CLIP clip(WithEvents({{24, 0.1f}, {27, 0.2f}, {57, 0.3f}, {57, 0.4f}, {24, 0.9f}}));
  const ANIM_LAYER layer{clip.Clip(), 0.0f, 1.0f, 1.0f, ANIM_NO_END_TIME};
  BALL_PATH_CONTEXT ctx{};
  ctx.hold_hand = 1;
  ctx.pass_release_time = -1.0f;
  // The last argument is the hold mode. The result is 1 when the keys are built and 0 when the
  // existing ones are kept, as the repeated call below shows.
  ASSERT_EQ(MultiAnim_UpdateBallPath(&ctx, 4, &layer, 0.0f, 1), 1);
  const BALL_PATH* p = MultiAnim_GetBallPath(4);
  // The leading key at 0 (the first event is 0.1 s away), then the events.
  ASSERT_GE(p->count, 6);
  EXPECT_EQ(p->keys[0].time, 0.0f);
  EXPECT_EQ(p->keys[0].world, 1);
  // Key 0 is the leading key, 1 the hand key at 0.1, 2 the release at 0.2, 3 and 4 the floor keys
  // and 5 the hand key at 0.9. The release keeps its event time: 0.2 - 0.1 = 0.1.
  const float t0 = p->keys[2].time - p->keys[1].time;
  EXPECT_NEAR(t0, 0.1f, 1e-6f);
  // The events at 0.2, 0.3 and 0.4 are evenly spaced, so kept event times would give a ratio of 1.
  // A ratio of 0.7 shows that the floor keys were moved.
  const float first = p->keys[3].time - p->keys[2].time, second = p->keys[4].time - p->keys[3].time;
  EXPECT_GT(first, 0.0f);
  EXPECT_NEAR(second / first, 0.7f, 1e-4f);
  // The release key, index 2, is expected at floor height along with the two floor keys, and the
  // ball scale enters that height twice.
  const float scale = Ball_GetScale();
  for (int32_t i = 2; i <= 4; ++i) EXPECT_NEAR(p->keys[i].position[1], BALL_PATH_FLOOR_HEIGHT * scale * scale, 1e-3f) << i;
  // Unchanged playback and hold mode: kept.
  EXPECT_EQ(MultiAnim_UpdateBallPath(&ctx, 4, &layer, 0.0f, 1), 0);

  // Without the hold mode, 24 at 0.1 and 23 at 0.2 leave a single key of hand 1, and the release
  // at 0.5 follows as hand 0.
  clip_fixture::WINDOW_CLIP pair(WithEvents({{24, 0.1f}, {23, 0.2f}, {27, 0.5f}}));
  const ANIM_LAYER held{pair.Clip(), 0.0f, 1.0f, 1.0f, ANIM_NO_END_TIME};
  ASSERT_EQ(MultiAnim_UpdateBallPath(&ctx, 5, &held, 0.0f, 0), 1);
  EXPECT_EQ(Hands(5), (std::vector<int32_t>{1, 0}));
}

// A bounce whose first flight runs past the next hand key places nothing.
TEST_F(PATH_TEST, ABounceLongerThanTheGapClearsTheDirtyFlag) {
  // The keys are written by hand, with the closing key 3 at 0.4 already before key 1 at 0.5, so no
  // bounce fits between them. Key 2 must then keep its 0.55. The dirty flag is set first so that a
  // 0 afterwards proves the call cleared it.
  BALL_PATH* p = MultiAnim_GetBallPath(1);
  p->count = 4;
  const float times[4] = {0.0f, 0.5f, 0.55f, 0.4f};
  for (int32_t i = 0; i < 4; ++i) p->keys[i].time = times[i];
  p->dirty = 1;
  MultiAnim_SpaceBounceKeys(0, 1, 1, 3);
  EXPECT_EQ(p->dirty, 0);
  EXPECT_EQ(p->keys[2].time, 0.55f);
}

// In a started match the keys of an on-court player's clip resolve at his
// root: a hand key half a metre in front of a player facing +x lies half a
// metre along +x from him, and handing the ball on re-owns the keys.
struct BALL_PATH_MATCH : match_fixture::MATCH_TEST {};

TEST_F(BALL_PATH_MATCH, KeysResolveAtTheOwnerAndFollowTheBall) {
  Start();
  MultiAnim_ResetBallPaths();
  GAME_ACTOR* a = Slot(Home(), 1);
  GAME_ACTOR* b = Slot(Home(), 2);
  ASSERT_TRUE(a && b);
  Place(a, 100.0f, 200.0f);
  // Angles take 65536 steps to a full turn, so 0x4000 is 90 degrees, from +z at 0 round to +x.
  // Facing and heading are set alike so that both give the same turn.
  a->physics->facing = 0x4000;
  a->anim_player->heading = 0x4000;
  MULTIANIM_SEAMS seams{};
  // A fixed hand position, 120 up and 50 ahead, stands in for the one sampled from the clip, so
  // the expected numbers below do not depend on the pose.
  seams.Ball_GetHandTransformBlend = [](const ANIM_CLIP*, int32_t, float, float, float out[4], float[4]) {
    out[0] = 0.0f, out[1] = 120.0f, out[2] = 50.0f, out[3] = 1.0f;
    return 1;
  };
  MultiAnim_SetSeams(&seams);
  clip_fixture::WINDOW_CLIP clip(WithEvents({{24, 0.01f}, {27, 0.5f}}));
  const ANIM_LAYER layer{clip.Clip(), 0.0f, 1.0f, 1.0f, ANIM_NO_END_TIME};
  BALL_PATH_CONTEXT ctx{};
  ctx.owner = a;
  ctx.pass_release_time = -1.0f;
  ASSERT_EQ(MultiAnim_UpdateBallPath(&ctx, 0, &layer, 0.0f, 1), 1);
  BALL_PATH* p = MultiAnim_GetBallPath(0);
  ASSERT_GE(p->count, 1);
  EXPECT_EQ(p->keys[0].time, 0.0f);  // within the snap window
  // Resolving writes the position into the key it is given, so it works on a copy and the stored
  // key stays as built for the second update.
  BALL_PATH_KEY k = p->keys[0];
  MultiAnim_ResolveBallKey(&k);
  // The quarter turn carries the 50 ahead onto +x: 100 + 50 = 150, while z stays at 200 and the
  // height at 120.
  EXPECT_NEAR(k.position[0], 150.0f, 0.05f);
  EXPECT_NEAR(k.position[2], 200.0f, 0.05f);
  EXPECT_NEAR(k.position[1], 120.0f, 0.05f);
  // A new owner alone does not rebuild the path: the update returns 0 and keeps the keys, but each
  // of them must now name the new owner.
  ctx.owner = b;
  EXPECT_EQ(MultiAnim_UpdateBallPath(&ctx, 0, &layer, 0.0f, 1), 0);
  for (int32_t i = 0; i < p->count; ++i) EXPECT_EQ(p->keys[i].owner, b);
  // This fixture adds no teardown of its own, so the test itself puts back the seam and the paths
  // it changed.
  MultiAnim_SetSeams(nullptr);
  MultiAnim_ResetBallPaths();
}

}  // namespace ball_path_test
