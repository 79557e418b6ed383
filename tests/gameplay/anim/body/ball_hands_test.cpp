#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/angle.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/body/ball_hands.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/game_type_fixture.h"

namespace ball_hands_test {

using clip_fixture::WINDOW_CLIP;

CLIP_DESCRIPTION Clip(std::vector<CLIP_WRITER_EVENT> events, uint32_t flags = 0) {
  CLIP_DESCRIPTION d = clip_fixture::Plain(31);
  for (uint32_t k = 0; k < 31; ++k) {
    d.root_keys[k].z = 2.0f * static_cast<float>(k);
    d.root_keys[k].y = static_cast<float>(k);
  }
  std::stable_sort(events.begin(), events.end(),
                   [](const CLIP_WRITER_EVENT& a, const CLIP_WRITER_EVENT& b) { return a.time < b.time; });
  d.events = std::move(events);
  d.flags = flags;
  return d;
}

struct ACTOR {
  ANIM_PLAYER_RECORDS records{};
  ANIM_STATE state{};
  ACTOR_PHYSICS physics{};
  ACTOR_MATRIX pose[ACTOR_POSE_JOINTS]{};
  GAME_ACTOR actor{};
  ACTOR() {
    actor.anim_player = Anim_SetUpPlayer(&records, 21, 0x1FFFFFu, nullptr);
    actor.anim_state = &state;
    actor.physics = &physics;
    actor.pose = pose;
    actor.scale = 1.0f;
    physics.position[3] = 1.0f;
  }
  ~ACTOR() {
    for (GAME_BALL* b = Ball_GetFirstBall(); b; b = b->next)
      if (b->holder == &actor) Ball_SetHolder(b, nullptr);
  }
};

TEST(BallHands, BothHandsComeInTheOrderTheyLetGo) {
  struct CASE {
    float first_change, second_change;
    int32_t tie;
    uint32_t flags;
    int32_t first, second;
  };
  const CASE cases[] = {
      {0.6f, 0.8f, 0, 0, 13, 19},
      {0.8f, 0.6f, 0, 0, 19, 13},
      {0.6f, 0.6f, 0, 0, 13, 19},
      {0.6f, 0.6f, 1, 0, 19, 13},
      {0.6f, 0.8f, 1, 0, 13, 19},                   // the tie only breaks ties
      {0.6f, 0.8f, 0, ANIM_CLIP_MIRRORED, 19, 13},  // mirrored: the hands swap
  };
  for (const CASE& k : cases) {
    const WINDOW_CLIP clip(Clip({{85, 0.1f, {}}, {86, 0.1f, {}}, {75, k.first_change, {}}, {76, k.second_change, {}}},
                                k.flags));
    ANIM_HAND_POINTS p;
    EXPECT_EQ(Anim_GetBallHandPoints(clip.Clip(), &p, 0.3f, k.tie), 2);
    EXPECT_EQ(p.first_joint, k.first) << k.first_change << " " << k.second_change << " " << k.tie;
    EXPECT_EQ(p.second_joint, k.second);
  }
}

TEST(BallHands, OneHandOrTheSideEventDecides) {
  struct CASE {
    std::vector<CLIP_WRITER_EVENT> events;
    float time;
    int32_t tie;
    int32_t count, first, second;
  };
  const CASE cases[] = {
      {{{85, 0.1f, {}}}, 0.3f, 0, 1, 13, -1},
      {{{80, 0.1f, {}}}, 0.3f, 0, 1, 19, -1},                   // 80 reads as 86
      {{{85, 0.1f, {}}, {77, 0.2f, {}}}, 0.3f, 0, 1, 13, -1},   // let go: no side event, the left
      {{{86, 0.1f, {}}, {78, 0.2f, {}}, {24, 0.0f, {}}}, 0.15f, 0, 1, 19, -1},
      {{{85, 0.305f, {}}}, 0.3f, 0, 1, 13, -1},                 // within the 0.01 s look-ahead
      {{{24, 0.0f, {}}}, 0.3f, 0, 1, 19, -1},
      {{{25, 0.0f, {}}}, 0.3f, 0, 2, 13, 19},
      {{{25, 0.0f, {}}}, 0.3f, 1, 2, 19, 13},
      {{}, 0.3f, 0, 1, 13, -1},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const CASE& k = cases[i];
    const WINDOW_CLIP clip(Clip(k.events));
    ANIM_HAND_POINTS p;
    const int32_t n = Anim_GetBallHandPoints(clip.Clip(), &p, k.time, k.tie);
    EXPECT_EQ(n, k.count) << i;
    EXPECT_EQ(p.first_joint, k.first) << i;
    EXPECT_EQ(p.second_joint, k.second) << i;
  }
}

TEST(BallHands, LargeBallHandsUnderTheRuleOrForTheHoldTableSpecials) {
  game_type_fixture::NORMAL_GAME game_type;
  const WINDOW_CLIP marked(Clip({{85, 0.1f, {}}, {86, 0.1f, {}}, {171, 0.0f, {}}}));
  const WINDOW_CLIP marked_b(Clip({{85, 0.1f, {}}, {86, 0.1f, {}}, {172, 0.0f, {}}}));
  const WINDOW_CLIP plain(Clip({{85, 0.1f, {}}, {86, 0.1f, {}}}));
  ANIM_HAND_POINTS p;
  GameType_SetRuleWord(2, 0);
  Anim_GetBallHandPoints(marked.Clip(), &p, 0.3f, 0);
  EXPECT_EQ(p.first_joint, 13);
  GameType_SetRuleWord(2, 1u << 15);
  for (const WINDOW_CLIP* c : {&marked, &marked_b}) {
    Anim_GetBallHandPoints(c->Clip(), &p, 0.3f, 0);
    EXPECT_EQ(p.first_joint, 14);
    EXPECT_EQ(p.second_joint, 20);
  }
  Anim_GetBallHandPoints(plain.Clip(), &p, 0.3f, 0);
  EXPECT_EQ(p.first_joint, 13);
  GameType_SetRuleWord(2, 0);
  ANIM_BALL_HAND_TABLES tables{};
  tables.large_ball[1] = plain.Clip();
  Anim_SetBallHandTables(&tables);
  Anim_GetBallHandPoints(plain.Clip(), &p, 0.3f, 0);
  EXPECT_EQ(p.first_joint, 14);
  Anim_SetBallHandTables(nullptr);
}

TEST(BallHands, WorldPointsFollowTheActorAndFeedTheBall) {
  const WINDOW_CLIP clip(Clip({{85, 0.1f, {}}, {86, 0.1f, {}}}));
  Ball_AllocateBalls(2);
  ACTOR a;
  a.actor.scale = 1.1f;
  a.physics.position[0] = 300.0f, a.physics.position[2] = -200.0f;
  Anim_SetHeading(a.actor.anim_player, 0x4000);
  GAME_BALL* ball = Ball_GetFirstBall()->next;
  Ball_SetHolder(ball, &a.actor);
  ANIM_HAND_POINTS model, world;
  Anim_GetBallHandPoints(clip.Clip(), &model, 0.3f, 0);
  ASSERT_EQ(Anim_GetBallHandWorldPoints(&world, &a.actor, clip.Clip(), 0.3f, 0), 2);
  // A quarter turn sends model +z to world +x.
  EXPECT_NEAR(world.first[0], 300.0f + 1.1f * model.first[2], 1e-3f);
  EXPECT_NEAR(world.first[2], -200.0f - 1.1f * model.first[0], 1e-3f);
  EXPECT_NEAR(world.first[1], 1.1f * model.first[1], 1e-3f);
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(ball->hand_targets[0][i], world.first[i]);
    EXPECT_EQ(ball->hand_targets[1][i], world.second[i]);
  }
}

TEST(BallHands, AttachmentsFadeOverTheCatchAndReleaseWindows) {
  const ANIM_HAND_POINTS both = {{}, 13, {}, 19};
  const ANIM_HAND_POINTS one = {{}, 13, {}, -1};
  struct CASE {
    float time, weight;
    int32_t attached;
  };
  const CASE cases[] = {{0.0f, 0.0f, 1}, {0.2f, 0.5f, 1}, {0.5f, 1.0f, 1},
                        {0.8f, 0.5f, 1}, {0.9f, 0.0f, 0}, {1.5f, 0.0f, 0}};
  for (const CASE& k : cases) {
    ANIM_BALL_HAND_BLEND b{0.1f, 0.3f, 0.7f, 0.9f, {}, 0};
    Anim_BlendBallHands(&b, &both, k.time);
    EXPECT_NEAR(b.weights[0], k.weight, 1e-5f) << k.time;
    EXPECT_NEAR(b.weights[1], k.weight, 1e-5f) << k.time;
    EXPECT_EQ(b.attached, k.attached) << k.time;
    Anim_BlendBallHands(&b, &one, k.time);
    EXPECT_EQ(b.weights[1], 0.0f);
  }
}

TEST(BallHands, CatchingHandStaysOnTheBallSide) {
  static const ANIM_STATE_DESC catching = {0x11000000u};
  static const ANIM_STATE_DESC moving = {0x01000000u};
  const float anchor[4] = {0.0f, 100.0f, 0.0f, 1.0f};
  const float normal[4] = {0.0f, 0.0f, 1.0f, 0.0f};
  struct CASE {
    const ANIM_STATE_DESC* desc;
    int32_t index;
    float z;  // the hand's depth in front of the plane
    float stored;
    int32_t accepted;
  };
  const CASE cases[] = {
      {&catching, 0, 10.0f, 10.0f, 1},   {&catching, 1, -20.0f, 30.0f, 1},
      {&catching, 0, -40.0f, 40.0f, 0},  {&catching, 0, -40.0f, 20.0f, 1},  // twice the stored reach
      {&catching, 2, -400.0f, 40.0f, 1}, {&moving, 0, -400.0f, 40.0f, 1},
  };
  for (const CASE& k : cases) {
    ACTOR a;
    a.state.desc = k.desc;
    float point[4] = {0.0f, 100.0f, k.z, 1.0f};
    float offset[4] = {0.0f, 0.0f, -k.stored, 0.0f};
    EXPECT_EQ(Anim_CorrectHandContact(&a.actor, k.index, point, anchor, normal, offset), k.accepted) << k.z;
    if (k.accepted && k.index < 2 && k.desc == &catching) {
      EXPECT_EQ(offset[2], k.z);
    } else if (!k.accepted) {
      EXPECT_EQ(point[2], -k.stored);
      EXPECT_EQ(offset[2], -k.stored);
    }
  }
}

TEST(BallHands, LaunchSendsTheBallForwardAndUp) {
  Ball_AllocateBalls(1);
  GAME_BALL* ball = Ball_GetFirstBall();
  ACTOR a;
  a.pose[19].m[3][0] = 10.0f, a.pose[19].m[3][1] = 200.0f, a.pose[19].m[3][2] = 4.0f;
  a.pose[20].m[3][0] = 30.0f, a.pose[20].m[3][1] = 210.0f, a.pose[20].m[3][2] = 8.0f;
  Anim_SetHeading(a.actor.anim_player, 0x8000);
  Anim_LaunchBallFromHands(&a.actor);  // not held: nothing
  EXPECT_EQ(ball->velocity[1], 0.0f);
  Ball_SetHolder(ball, &a.actor);
  ball->spin[1] = 3.0f;
  Anim_LaunchBallFromHands(&a.actor);
  EXPECT_EQ(ball->holder, nullptr);
  EXPECT_FLOAT_EQ(ball->position[0], 20.0f);
  EXPECT_FLOAT_EQ(ball->position[1], 205.0f);
  EXPECT_FLOAT_EQ(ball->position[2], 6.0f);
  EXPECT_NEAR(ball->velocity[0], 0.0f, 1e-3f);
  EXPECT_NEAR(ball->velocity[2], -975.36f, 1e-3f);
  EXPECT_FLOAT_EQ(ball->velocity[1], 1219.2f);
  EXPECT_EQ(ball->spin[1], 0.0f);
  const float r = 11.811f * Ball_GetScale();
  EXPECT_FLOAT_EQ(ball->inertia, 2.0f / 3.0f * 0.6237f * r * r);
  EXPECT_FLOAT_EQ(ball->inverse_mass * ball->mass, 1.0f);
  EXPECT_FLOAT_EQ(ball->physics_step, 1.0f / 128.0f);
}

TEST(BallHands, HoldRecordsTimeTheirTravelPhase) {
  const WINDOW_CLIP travel(Clip({{24, 0.0f, {}}, {40, 0.2f, {}}, {20, 0.4f, {}}, {41, 0.8f, {}}}));
  const WINDOW_CLIP no_event(Clip({{40, 0.2f, {}}}));
  ANIM_HOLD_RECORD records[3] = {};
  records[0].clip = travel.Clip();
  records[1].mirrored = travel.Clip();
  records[1].flags = ANIM_HOLD_MIRRORED | ANIM_HOLD_NO_TRAVEL;
  records[2].clip = no_event.Clip();
  records[2].blend_value = 7.0f;
  ANIM_BALL_HAND_TABLES tables{};
  tables.hold_records = records;
  tables.hold_count = 3;
  Anim_SetBallHandTables(&tables);
  Anim_PrepareRowFrames();
  Anim_SetBallHandTables(nullptr);

  const ANIM_HOLD_RECORD& r = records[0];
  EXPECT_FLOAT_EQ(r.event_time, 0.4f);
  EXPECT_EQ(r.flags & ANIM_HOLD_SIDE_MASK, 8u);
  EXPECT_TRUE(r.flags & ANIM_HOLD_TRAVEL);
  EXPECT_NEAR(r.inverse_length, 1.0f / 0.6f, 1e-4f);
  EXPECT_NEAR(r.blend_value, 1.0f / 3.0f, 1e-4f);
  EXPECT_NEAR(r.travel_length, 2.0f * 18.0f, 1e-3f);
  EXPECT_NEAR(r.height_gain, 6.0f, 1e-3f);
  EXPECT_NEAR(r.root[2], 24.0f, 1e-3f);
  EXPECT_NEAR(r.forward_axis[2], 1.0f, 1e-6f);
  EXPECT_NEAR(r.side_axis[0], 1.0f, 1e-6f);

  const ANIM_HOLD_RECORD& n = records[1];
  EXPECT_FALSE(n.flags & ANIM_HOLD_TRAVEL);
  EXPECT_NEAR(n.inverse_length, 1.0f / 0.4f, 1e-4f);
  EXPECT_EQ(n.blend_value, 1.0f);
  EXPECT_EQ(records[2].blend_value, 7.0f);  // no event 20: left alone
}

}  // namespace ball_hands_test
