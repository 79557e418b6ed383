#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/pairs/pair_sync.h"
#include "gameplay/players/clips/foot_events.h"
#include "gameplay/players/clips/pose_chains.h"
#include "gameplay/players/clips/pose_pass.h"
#include "gameplay/players/scripts/script_records.h"
#include "gameplay/players/clips/transfer_windows.h"
#include "tests/support/clip_fixture.h"

namespace ball_transfer_test {
namespace {

using clip_fixture::WINDOW_CLIP;

constexpr float kEps = 1e-3f;

// One second at 30 keys: the right hand (joint 14) at (20, 100, 30), the
// left (joint 20) at (-20, 100, 30); the root goes 100 cm/s forward. The
// ball goes from the right hand (23) at the start mark 27 over the
// midpoint 57 into the left (24).
CLIP_DESCRIPTION Exchange(int32_t first = 23, int32_t last = 24) {
  CLIP_DESCRIPTION d = clip_fixture::Plain(31, 21);
  d.translation_mask = (1u << 14) | (1u << 20);
  for (uint32_t k = 0; k < 31; ++k) {
    d.keys[k][14].translation = {20.0f, 100.0f, 30.0f, 1.0f};
    d.keys[k][20].translation = {-20.0f, 100.0f, 30.0f, 1.0f};
    d.root_keys[k].z = 100.0f * static_cast<float>(k) / 30.0f;
  }
  d.events = {{first, 0.1f, {}}, {27, 0.3f, {}}, {57, 0.5f, {}}, {last, 0.7f, {}}};
  return d;
}

// The hand points below are the clips' joint translations themselves:
// every joint a child of the root, no bone offsets.
struct FLAT_SKELETON {
  PLAYER_SKELETON saved = *Player_GetStandardSkeleton();
  FLAT_SKELETON() {
    const PLAYER_SKELETON flat{};
    Player_SetStandardSkeleton(&flat);
  }
  ~FLAT_SKELETON() { Player_SetStandardSkeleton(&saved); }
};

// Ball points of the two hands (the ball's offsets in the hands' frames).
constexpr KZVECTOR4 kRight = {20.8f, 84.2f, 33.7f, 1.0f};
constexpr KZVECTOR4 kLeft = {-20.8f, 84.2f, 33.7f, 1.0f};

BALL_TRANSFER_WINDOW Window(int32_t interpolate, int32_t use_mid) {
  return {0.3f, 0.5f, 0.7f, 0.3f, 0, 0.7f, PLAYER_HAND_RIGHT, PLAYER_HAND_LEFT, interpolate, use_mid};
}

void ExpectAt(const PLAYER_BALL_TRANSFORM& t, float x, float y, float z, int32_t hand) {
  EXPECT_NEAR(t.transform.position.x, x, kEps);
  EXPECT_NEAR(t.transform.position.y, y, kEps);
  EXPECT_NEAR(t.transform.position.z, z, kEps);
  EXPECT_EQ(t.hand, hand);
}

TEST(BALL_TRANSFER, HandTransformAtWrapsTimesAndBlendsTheSecondClip) {
  FLAT_SKELETON flat;
  CLIP_DESCRIPTION d = Exchange();
  for (uint32_t k = 0; k < 31; ++k) d.keys[k][14].translation.x = 30.0f * static_cast<float>(k) / 30.0f;
  WINDOW_CLIP moving(d);
  PLAYER_BALL_TRANSFORM a, b;
  const float pairs[][2] = {{1.25f, 0.25f}, {-0.25f, 0.75f}, {2.5f, 0.5f}};
  for (const auto& p : pairs) {
    Player_GetHandBallTransformAt(moving.Clip(), PLAYER_HAND_RIGHT, &a, nullptr, p[0], 0.0f, 0.0f);
    Player_GetHandBallTransformAt(moving.Clip(), PLAYER_HAND_RIGHT, &b, nullptr, p[1], 0.0f, 0.0f);
    EXPECT_NEAR(a.transform.position.x, b.transform.position.x, kEps) << p[0];
    EXPECT_NEAR(a.transform.position.x, 0.8f + 30.0f * p[1], 1e-2f) << p[0];
  }
  EXPECT_EQ(a.hand, PLAYER_HAND_RIGHT);
  // Half of a second clip whose right hand stays at x 20, sampled at its
  // own (wrapped) time.
  WINDOW_CLIP still(Exchange());
  Player_GetHandBallTransformAt(moving.Clip(), PLAYER_HAND_RIGHT, &a, still.Clip(), 0.5f, 3.0f, 0.5f);
  EXPECT_NEAR(a.transform.position.x, 0.8f + (15.0f + 20.0f) * 0.5f, 1e-2f);
  // Without a clip, and for code 0 (no hand): the identity.
  Player_GetHandBallTransformAt(nullptr, PLAYER_HAND_RIGHT, &a, nullptr, 0.5f, 0.0f, 0.0f);
  ExpectAt(a, 0.0f, 0.0f, 0.0f, PLAYER_HAND_RIGHT);
  const BALL_TRANSFER_WINDOW w = Window(1, 1);
  Player_GetBallTransferTransform(&w, &a, nullptr, nullptr, 0.5f, 0.0f, 0.0f, 1.0f, 150.0f);
  ExpectAt(a, 0.0f, 0.0f, 0.0f, 0);
  const BALL_TRANSFER_CLIPS none{nullptr, still.Clip(), 0.5f, 1.0f, 1.0f, 0.0f};
  const float times[2] = {0.5f, 0.5f};
  EXPECT_EQ(Player_GetBallTransferPhased(&none, &a, times, 1.0f, 23), 0);
  Player_GetHandBallTransformAt(moving.Clip(), 0, &a, nullptr, 0.5f, 0.0f, 0.0f);
  ExpectAt(a, 0.0f, 0.0f, 0.0f, 0);
  EXPECT_EQ(a.transform.rotation.w, 1.0f);
}

TEST(BALL_TRANSFER, TransformThroughTheWindow) {
  FLAT_SKELETON flat;
  WINDOW_CLIP clip(Exchange());
  // Inside the window both hands are carried along the root (20 cm from
  // their reference times at 0.5 s) and interpolated; with the midpoint the
  // ball tops out at the apex at the midpoint, two thirds of the way across
  // (the time after the midpoint counts half).
  struct CASE {
    int32_t interpolate, use_mid;
    float c, x, y, z;
    int32_t hand;
  };
  const CASE cases[] = {
      {1, 1, 0.2f, kRight.x, kRight.y, kRight.z, PLAYER_HAND_RIGHT},  // before: the start hand
      {1, 1, 0.3f, kRight.x, kRight.y, kRight.z, PLAYER_HAND_RIGHT},  // at the start
      {1, 1, 0.5f, kRight.x - 41.6f * 2.0f / 3.0f, 150.0f, 13.7f + 40.0f * 2.0f / 3.0f, PLAYER_HAND_BETWEEN},
      {1, 1, 0.7f, kLeft.x, kLeft.y, kLeft.z, PLAYER_HAND_LEFT},      // at the end
      {1, 1, 0.9f, kLeft.x, kLeft.y, kLeft.z, PLAYER_HAND_LEFT},      // after: the end hand
      {1, 0, 0.5f, 0.0f, 84.2f, 33.7f, PLAYER_HAND_BETWEEN},          // halfway without the arc
      {1, 0, 0.4f, 10.4f, 84.2f, 23.7f + 40.0f * 0.25f, PLAYER_HAND_BETWEEN},  // a quarter
      {0, 0, 0.5f, kRight.x, kRight.y, kRight.z, PLAYER_HAND_BETWEEN},  // held in the start hand
  };
  for (const CASE& k : cases) {
    SCOPED_TRACE(testing::Message() << k.interpolate << k.use_mid << " at " << k.c);
    const BALL_TRANSFER_WINDOW w = Window(k.interpolate, k.use_mid);
    PLAYER_BALL_TRANSFORM out;
    Player_GetBallTransferTransform(&w, &out, clip.Clip(), nullptr, k.c, 0.0f, 0.0f, 1.0f, 150.0f);
    ExpectAt(out, k.x, k.y, k.z, k.hand);
  }
}

TEST(BALL_TRANSFER, TheArcRisesToTheApexAndComesDownToTheOtherHand) {
  FLAT_SKELETON flat;
  WINDOW_CLIP clip(Exchange());
  const BALL_TRANSFER_WINDOW w = Window(1, 1);
  float last_y = 0.0f;
  for (int32_t i = 0; i <= 40; ++i) {
    const float c = 0.3f + 0.01f * static_cast<float>(i);
    PLAYER_BALL_TRANSFORM out;
    Player_GetBallTransferTransform(&w, &out, clip.Clip(), nullptr, c, 0.0f, 0.0f, 1.0f, 150.0f);
    const float y = out.transform.position.y;
    EXPECT_LE(y, 150.0f + kEps) << c;
    EXPECT_GE(y, 84.2f - kEps) << c;
    if (i > 0 && i <= 20) {
      EXPECT_GT(y, last_y) << c;  // up to the apex
    } else if (i > 20) {
      EXPECT_LT(y, last_y) << c;  // and down again
    }
    last_y = y;
  }
}

TEST(BALL_TRANSFER, TheTransformIsInTheRootsFacingAndHeightAndScaled) {
  FLAT_SKELETON flat;
  CLIP_DESCRIPTION d = Exchange();
  for (CLIP_WRITER_ROOT_KEY& k : d.root_keys) {
    k.heading = 0x4000;
    k.y = 10.0f;
  }
  WINDOW_CLIP turned(d);
  const BALL_TRANSFER_WINDOW w = Window(1, 0);
  PLAYER_BALL_TRANSFORM out;
  Player_GetBallTransferTransform(&w, &out, turned.Clip(), nullptr, 0.2f, 0.0f, 0.0f, 2.0f, 0.0f);
  // The root's turn is taken off again; its height is taken off scaled.
  ExpectAt(out, kRight.x * 2.0f, kRight.y * 2.0f - 20.0f, kRight.z * 2.0f, PLAYER_HAND_RIGHT);
}

TEST(BALL_TRANSFER, ThePhasedFormFindsTheWindowOfTheClipsHandEvents) {
  FLAT_SKELETON flat;
  WINDOW_CLIP clip(Exchange());
  BALL_TRANSFER_CLIPS clips{clip.Clip(), nullptr, 0.0f, 0.0f, 0.0f, 150.0f};
  struct CASE {
    float t;
    int32_t hand;
  };
  // Before the start mark the ball is held (the phase has no start yet).
  const CASE cases[] = {{0.2f, PLAYER_HAND_RIGHT}, {0.5f, PLAYER_HAND_BETWEEN}, {0.69f, PLAYER_HAND_BETWEEN}};
  for (const CASE& k : cases) {
    SCOPED_TRACE(k.t);
    PLAYER_BALL_TRANSFORM phased, direct;
    const float times[2] = {k.t, k.t};
    EXPECT_EQ(Player_GetBallTransferPhased(&clips, &phased, times, 1.0f, 23), k.hand) << k.t;
    if (k.hand == PLAYER_HAND_BETWEEN) {
      const BALL_TRANSFER_WINDOW w = Window(1, 1);
      Player_GetBallTransferTransform(&w, &direct, clip.Clip(), nullptr, k.t, 0.0f, 0.0f, 1.0f, 150.0f);
      ExpectAt(phased, direct.transform.position.x, direct.transform.position.y, direct.transform.position.z,
               PLAYER_HAND_BETWEEN);
    } else {
      ExpectAt(phased, kRight.x, kRight.y, kRight.z, PLAYER_HAND_RIGHT);
    }
  }
  // With a second clip the window is the phase-matched one of both, and
  // the second clip is blended in.
  CLIP_DESCRIPTION d = Exchange();
  for (uint32_t k = 0; k < 31; ++k) d.keys[k][20].translation.x = -60.0f;
  WINDOW_CLIP wide(d);
  BALL_TRANSFER_CLIPS both{clip.Clip(), wide.Clip(), 0.5f, 1.0f, 1.0f, 150.0f};
  const float times[2] = {0.6f, 0.6f};
  FootPhase f{};
  ASSERT_EQ(Player_MatchPhase(wide.Clip(), &f, clip.Clip(), 0.5f, 0.6f, 0.6f, 1.0f, 1.0f), 1);
  const BALL_TRANSFER_WINDOW matched = {f.entryTime, f.markTime, f.exitTime,  f.entryTime, 0,
                                        f.exitTime,  f.entryFoot, f.exitFoot, f.hasStart,  f.hasMark};
  PLAYER_BALL_TRANSFORM a, b;
  EXPECT_EQ(Player_GetBallTransferPhased(&both, &a, times, 1.0f, 23), PLAYER_HAND_BETWEEN);
  Player_GetBallTransferTransform(&matched, &b, clip.Clip(), wide.Clip(), 0.6f, 0.6f, 0.5f, 1.0f, 150.0f);
  ExpectAt(a, b.transform.position.x, b.transform.position.y, b.transform.position.z, PLAYER_HAND_BETWEEN);
  // A first clip without either plant cannot be matched: its own phase at
  // the time gives the window (both hands before it, between inside).
  d = Exchange(25, 25);
  WINDOW_CLIP unmatched(d);
  BALL_TRANSFER_CLIPS fallback{unmatched.Clip(), wide.Clip(), 0.5f, 1.0f, 1.0f, 150.0f};
  EXPECT_EQ(Player_GetBallTransferPhased(&fallback, &a, times, 1.0f, 23), PLAYER_HAND_BETWEEN);
  const float early[2] = {0.2f, 0.2f};
  EXPECT_EQ(Player_GetBallTransferPhased(&fallback, &a, early, 1.0f, 23), PLAYER_HAND_BOTH);
}

class BallTransferBlend : public ::testing::Test {
 protected:
  FLAT_SKELETON flat;
  WINDOW_CLIP clip{Exchange(25, 23)};  // both hands before the window, the right after it
  ACTOR_MATRIX pose[ACTOR_POSE_JOINTS]{};
  GAME_ACTOR actor{};
  BALL_TRANSFER_PAIR pair{};
  PLAYER_BALL_TRANSFORM other{};

  void SetUp() override {
    for (ACTOR_MATRIX& m : pose)
      for (int32_t i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
    pose[14].m[3][0] = 50.0f;  // the actor's own right hand, now
    pose[14].m[3][1] = 120.0f;
    actor.pose = pose;
    actor.scale = 1.0f;
    pair.clips = {clip.Clip(), nullptr, 0.0f, 0.0f, 0.0f, 150.0f};
    pair.scale = 1.0f;
    pair.hand_event = 23;
    pair.frame = {1.0f, 0.0f, 0.0f, 0.0f};
    pair.actor = &actor;
    other.transform = {{0.0f, 200.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f, 0.0f}};
    other.hand = PLAYER_HAND_BETWEEN;
  }
};

TEST_F(BallTransferBlend, AnInactivePairGivesTheTransferItself) {
  PLAYER_BALL_TRANSFORM out, expected;
  pair.blend = 0.0f;
  Player_GetBallTransferForPair(&pair, 0.8f, 0.0f, &expected);
  EXPECT_EQ(Player_BlendBallTransfer(&out, &pair, 0.8f, 0.0f, &other), PLAYER_HAND_RIGHT);
  ExpectAt(out, expected.transform.position.x, expected.transform.position.y, expected.transform.position.z,
           PLAYER_HAND_RIGHT);
}

TEST_F(BallTransferBlend, BetweenTheHandsTheTransferIsDrawnTowardTheOtherTransform) {
  pair.flags = BALL_TRANSFER_PAIR_ACTIVE;
  pair.blend = 0.25f;
  PLAYER_BALL_TRANSFORM out, transfer;
  Player_GetBallTransferForPair(&pair, 0.5f, 0.0f, &transfer);
  ASSERT_EQ(transfer.hand, PLAYER_HAND_BETWEEN);
  EXPECT_EQ(Player_BlendBallTransfer(&out, &pair, 0.5f, 0.0f, &other), PLAYER_HAND_BETWEEN);
  const KZVECTOR4& t = transfer.transform.position;
  ExpectAt(out, t.x * 0.25f, (t.y - 200.0f) * 0.25f + 200.0f, t.z * 0.25f, PLAYER_HAND_BETWEEN);
}

TEST_F(BallTransferBlend, InAHandTheTransferIsDrawnTowardTheActorsHandInThePairsFrame) {
  pair.flags = BALL_TRANSFER_PAIR_ACTIVE;
  pair.blend = 0.0f;  // all target
  other.hand = PLAYER_HAND_RIGHT;
  PLAYER_BALL_TRANSFORM out;
  EXPECT_EQ(Player_BlendBallTransfer(&out, &pair, 0.8f, 0.0f, &other), PLAYER_HAND_RIGHT);
  ExpectAt(out, 50.8f, 104.2f, 3.7f, PLAYER_HAND_RIGHT);
  // The pair's turn, all of it at blend 0: a quarter turn takes +z to +x.
  pair.angle = 0x4000;
  Player_BlendBallTransfer(&out, &pair, 0.8f, 0.0f, &other);
  ExpectAt(out, 3.7f, 104.2f, -50.8f, PLAYER_HAND_RIGHT);
  // The pair's frame (a quarter turn about y) turns the target the same way.
  pair.angle = 0;
  pair.frame = {std::sqrt(0.5f), 0.0f, std::sqrt(0.5f), 0.0f};
  Player_BlendBallTransfer(&out, &pair, 0.8f, 0.0f, &other);
  ExpectAt(out, 3.7f, 104.2f, -50.8f, PLAYER_HAND_RIGHT);
  // Half the blend: the target turns by the other half of the pair's turn
  // (a half turn here), and the transfer's own point (the clip's right
  // hand) keeps half its weight.
  pair.frame = {1.0f, 0.0f, 0.0f, 0.0f};
  pair.angle = 0x8000;
  pair.blend = 0.5f;
  Player_BlendBallTransfer(&out, &pair, 0.8f, 0.0f, &other);
  ExpectAt(out, (kRight.x + 3.7f) * 0.5f, (kRight.y + 104.2f) * 0.5f, (kRight.z - 50.8f) * 0.5f, PLAYER_HAND_RIGHT);
}

TEST_F(BallTransferBlend, TheResultsHandCode) {
  struct CASE {
    float time;  // 0.2: both hands (4), 0.5: between (1), 0.8: right (2)
    int32_t other, pair, expected;
  };
  const CASE cases[] = {
      {0.2f, 2, 0, 2}, {0.2f, 0, 3, 3}, {0.2f, 1, 1, 1}, {0.2f, 4, 0, 4}, {0.5f, 1, 0, 1},
      {0.8f, 0, 0, 2}, {0.8f, 3, 0, 1}, {0.8f, 4, 4, 2}, {0.8f, 0, 2, 2}, {0.8f, 1, 3, 1},
  };
  pair.flags = BALL_TRANSFER_PAIR_ACTIVE;
  pair.blend = 1.0f;
  for (const CASE& c : cases) {
    other.hand = c.other;
    pair.hand = c.pair;
    PLAYER_BALL_TRANSFORM out;
    EXPECT_EQ(Player_BlendBallTransfer(&out, &pair, c.time, 0.0f, &other), c.expected)
        << c.time << " " << c.other << " " << c.pair;
    EXPECT_EQ(out.hand, c.expected);
  }
}

namespace pair_sync {
int32_t calls = 0;
GAME_ACTOR* last = nullptr;
int32_t Sync(GAME_ACTOR* actor) {
  ++calls;
  last = actor;
  return 1;
}
}  // namespace pair_sync

TEST(PAIR_SYNC, EveryActorButTheProxyIsSynced) {
  GAME_ACTOR actor{};
  EXPECT_EQ(Player_SyncPairSubRecord(&actor), 1);  // no paired states: nothing to sync
  EXPECT_EQ(Anim_SyncPairSubRecord(&actor), 0);
  const ANIM_PAIR_SYNC_OPS ops{&pair_sync::Sync};
  Anim_SetPairSyncOps(&ops);
  pair_sync::calls = 0;
  EXPECT_EQ(Player_SyncPairSubRecord(&actor), 1);
  EXPECT_EQ(pair_sync::calls, 1);
  EXPECT_EQ(pair_sync::last, &actor);
  EXPECT_EQ(Player_SyncPairSubRecord(Player_GetProxyActor()), 1);
  EXPECT_EQ(Player_SyncPairSubRecord(nullptr), 1);
  EXPECT_EQ(pair_sync::calls, 1);
  Anim_SetPairSyncOps(nullptr);
}

}  // namespace
}  // namespace ball_transfer_test
