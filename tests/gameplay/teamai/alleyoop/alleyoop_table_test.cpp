#include "gameplay/teamai/alleyoop/alleyoop_table.h"

#include <gtest/gtest.h>

#include "engine/math/angle.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/game_type_fixture.h"

namespace alleyoop_table_test {

using clip_fixture::WINDOW_CLIP;

CLIP_DESCRIPTION Finish(std::vector<CLIP_WRITER_EVENT> events) {
  CLIP_DESCRIPTION d = clip_fixture::Plain(61);  // 2 s
  d.events = std::move(events);
  return d;
}

class ALLEYOOP_TABLE_TEST : public ::testing::Test {
 protected:
  game_type_fixture::NORMAL_GAME game_type_;
  void TearDown() override {
    GameType_SetRuleWord(0, 0);
    ALLEYOOP_FINISH* extra = TeamAI_GetAlleyOopTable(ALLEYOOP_TABLE_MAIN_EXTRA);
    extra[0] = ALLEYOOP_FINISH{};
    ALLEYOOP_APPROACH_TURNS[0].animation = ALLEYOOP_APPROACH_TURNS[0].mirror = nullptr;
    ALLEYOOP_APPROACH_TURNS[1].animation = ALLEYOOP_APPROACH_TURNS[1].mirror = nullptr;
  }
};

TEST_F(ALLEYOOP_TABLE_TEST, ReleaseTimeByTheFinishEvents) {
  struct {
    std::vector<CLIP_WRITER_EVENT> events;
    uint32_t flags;
    float release;
    uint32_t layup;
  } cases[] = {
      {{{40, 0.3f, {}}, {21, 0.6f, {}}}, 0, 0.0f, 1},                       // a plain layup keeps 0
      {{{40, 0.3f, {}}, {21, 0.6f, {}}}, ALLEYOOP_LOB_A, 0.6f, 1},          // a lob kind takes the catch time
      {{{40, 0.3f, {}}, {21, 0.6f, {}}, {30, 0.9f, {}}}, 0, 0.9f, 1},       // the first 29 or 30
      {{{40, 0.3f, {}}, {21, 0.6f, {}}, {33, 1.1f, {}}}, ALLEYOOP_LOB_A, 1.1f, 0},  // a dunk's throw-down
  };
  for (auto& c : cases) {
    WINDOW_CLIP clip(Finish(c.events));
    ANIM_REF ref{0x51u, clip.Clip()};
    ALLEYOOP_FINISH r{};
    r.animation = r.mirror_animation = &ref;
    r.flags = c.flags;
    r.basket_x = 30.0f;
    r.basket_z = 40.0f;
    TeamAI_DeriveAlleyOopFinish(&r);
    EXPECT_FLOAT_EQ(r.release_time, c.release) << c.flags;
    EXPECT_EQ(r.derived_flags & ALLEYOOP_DERIVED_LAYUP, c.layup);
    EXPECT_FLOAT_EQ(r.takeoff_time, 0.3f);
    EXPECT_FLOAT_EQ(r.catch_time, 0.6f);
    EXPECT_FLOAT_EQ(r.start_distance, 50.0f);
    EXPECT_FLOAT_EQ(r.distance_after_lead_in, 50.0f) << "no lead-in";
    if (c.layup) {
      EXPECT_EQ(r.peak_rise, 0.0f);
      EXPECT_EQ(r.release_joint_height, 0.0f);
    }
    EXPECT_EQ(TeamAI_IsAlleyOopUsable(&r, ALLEYOOP_TABLE_MAIN), 1);
  }
}

TEST_F(ALLEYOOP_TABLE_TEST, UnresolvedRecordsAreNeverOffered) {
  ANIM_REF none{ANIM_NO_ANIMATION_HASH, nullptr};
  ALLEYOOP_FINISH r{};
  r.animation = r.mirror_animation = &none;
  TeamAI_DeriveAlleyOopFinish(&r);
  EXPECT_TRUE(r.derived_flags & ALLEYOOP_DERIVED_UNUSABLE);
  EXPECT_EQ(TeamAI_IsAlleyOopUsable(&r, ALLEYOOP_TABLE_MAIN), 0);
  ALLEYOOP_FINISH unnamed{};
  TeamAI_DeriveAlleyOopFinish(&unnamed);
  EXPECT_EQ(TeamAI_IsAlleyOopUsable(&unnamed, ALLEYOOP_TABLE_MAIN), 0);
  // The shipped tables name no clip: every record is unusable after the load.
  TeamAI_ResolveAlleyOopTables();
  for (int32_t t = 0; t < ALLEYOOP_TABLE_COUNT; ++t)
    for (int32_t i = 0; i < ALLEYOOP_TABLE_SIZES[t]; ++i)
      ASSERT_EQ(TeamAI_IsAlleyOopUsable(&TeamAI_GetAlleyOopTable(t)[i], t), 0) << t << " " << i;
}

TEST_F(ALLEYOOP_TABLE_TEST, BallChannelWinsOverTheSideEvent) {
  CLIP_DESCRIPTION d = Finish({{24, 0.1f, {}}, {21, 0.5f, {}}});
  CLIP_WRITER_NAMED_CHANNEL ball;
  ball.name_hash = 0x7f115583u;
  ball.keys.assign(61, clip_fixture::Joint({1, 0, 0, 0}, 12.0f, 150.0f, 20.0f));
  d.named.push_back(ball);
  WINDOW_CLIP with_channel(d);
  WINDOW_CLIP side_only(Finish({{24, 0.1f, {}}, {21, 0.5f, {}}}));
  for (const WINDOW_CLIP* c : {&with_channel, &side_only}) {
    ANIM_REF ref{0x52u, c->Clip()};
    ALLEYOOP_FINISH r{};
    r.animation = r.mirror_animation = &ref;
    TeamAI_DeriveAlleyOopFinish(&r);
    EXPECT_EQ(r.catch_hands, ALLEYOOP_HAND_SECOND) << "the hand of event 24";
    if (c == &with_channel) {
      EXPECT_NEAR(r.ball_at_catch[0], 12.0f, 0.01f);
      EXPECT_NEAR(r.ball_at_catch[1], 150.0f, 0.01f);
      EXPECT_NEAR(r.ball_at_catch[2], 20.0f, 0.01f);
    }
  }
}

// A finish whose 21 joints stand still: both hand joints 150 cm up and 10 cm
// to either side, their axes the animation's.
CLIP_DESCRIPTION Jointed(std::vector<CLIP_WRITER_EVENT> events) {
  CLIP_DESCRIPTION d = clip_fixture::Plain(61, 21);
  d.translation_mask = (1u << 13) | (1u << 14) | (1u << 19) | (1u << 20);
  for (auto& key : d.keys) {
    for (uint32_t j : {13u, 14u}) key[j] = clip_fixture::Joint({1, 0, 0, 0}, 10.0f, 150.0f, 5.0f);
    for (uint32_t j : {19u, 20u}) key[j] = clip_fixture::Joint({1, 0, 0, 0}, -10.0f, 150.0f, 5.0f);
  }
  d.events = std::move(events);
  return d;
}

// Without a ball channel the side event before the catch places the ball at
// the catching hand: 0.8 cm along its x (-0.8 for the second hand), 15.8 cm
// down its y and 3.7 cm along its z; both hands take the mean; no side
// event leaves the origin. A dunk's release joint height is minus the
// height of the joint holding the ball at the throw-down.
TEST_F(ALLEYOOP_TABLE_TEST, HandJointsPlaceTheBallWithoutItsChannel) {
  struct {
    int32_t side;
    float x;  // 0 with the other components 0 for no side event
  } cases[] = {{23, 10.8f}, {24, -10.8f}, {25, 0.0f}, {26, 0.0f}, {0, 0.0f}};
  for (const auto& c : cases) {
    std::vector<CLIP_WRITER_EVENT> events;
    if (c.side) events.push_back({c.side, 0.1f, {}});
    events.push_back({21, 0.5f, {}});
    WINDOW_CLIP jointed(Jointed(events));
    ANIM_REF ref{0x54u, jointed.Clip()};
    ALLEYOOP_FINISH r{};
    r.animation = r.mirror_animation = &ref;
    TeamAI_DeriveAlleyOopFinish(&r);
    const float expect[4] = {c.x, c.side ? 134.2f : 0.0f, c.side ? 8.7f : 0.0f, c.side ? 1.0f : 0.0f};
    for (int32_t i = 0; i < 4; ++i) EXPECT_NEAR(r.ball_at_catch[i], expect[i], 1e-3f) << c.side << " " << i;
  }
  WINDOW_CLIP dunk(Jointed({{85, 0.0f, {}}, {40, 0.3f, {}}, {21, 0.6f, {}}, {33, 1.1f, {}}}));
  ANIM_REF ref{0x55u, dunk.Clip()};
  ALLEYOOP_FINISH r{};
  r.animation = r.mirror_animation = &ref;
  TeamAI_DeriveAlleyOopFinish(&r);
  EXPECT_NEAR(r.release_joint_height, -150.0f, 1e-3f) << "the first hand holds the ball at the throw-down";
}

TEST_F(ALLEYOOP_TABLE_TEST, MirrorOfAMirrorKeepsTheMirrorClip) {
  ANIM_REF plain{0x61u, nullptr}, mirror{0x62u, nullptr};
  ALLEYOOP_FINISH r{};
  r.animation = &plain;
  r.mirror_animation = &mirror;
  r.basket_x = 25.0f;
  r.approach_window[0] = -10, r.approach_window[1] = 70;
  r.pass_window[0] = 5, r.pass_window[1] = 45;
  r.facing_window[0] = -90, r.facing_window[1] = -30;
  r.catch_root[0] = 4.0f, r.ball_at_catch[0] = -3.0f, r.takeoff_travel[0] = 7.0f, r.takeoff_travel[1] = 9.0f;
  ALLEYOOP_FINISH m{}, mm{};
  TeamAI_MirrorAlleyOopFinish(&m, &r);
  EXPECT_EQ(m.animation, &mirror);
  EXPECT_EQ(m.mirror_animation, &mirror);
  EXPECT_EQ(m.basket_x, -25.0f);
  EXPECT_EQ(m.approach_window[0], -70);
  EXPECT_EQ(m.approach_window[1], 10);
  EXPECT_EQ(m.facing_window[0], 30);
  EXPECT_EQ(m.takeoff_travel[1], 9.0f);
  TeamAI_MirrorAlleyOopFinish(&mm, &m);
  EXPECT_EQ(mm.animation, &mirror) << "still the mirror clip";
  EXPECT_EQ(mm.basket_x, 25.0f);
  EXPECT_EQ(mm.pass_window[0], 5);
  EXPECT_EQ(mm.pass_window[1], 45);
  EXPECT_EQ(mm.catch_root[0], 4.0f);
  EXPECT_EQ(mm.ball_at_catch[0], -3.0f);
}

TEST_F(ALLEYOOP_TABLE_TEST, ExtraTablesOnlyWithRuleBit15) {
  WINDOW_CLIP clip(Finish({{40, 0.3f, {}}, {21, 0.6f, {}}}));
  ANIM_REF ref{0x53u, clip.Clip()};
  ALLEYOOP_FINISH* extra = TeamAI_GetAlleyOopTable(ALLEYOOP_TABLE_MAIN_EXTRA);
  extra[0] = ALLEYOOP_FINISH{};
  extra[0].animation = extra[0].mirror_animation = &ref;
  GameType_SetRuleWord(0, 0);
  TeamAI_ResolveAlleyOopTables();
  EXPECT_EQ(extra[0].catch_time, 0.0f) << "not derived";
  EXPECT_EQ(TeamAI_IsAlleyOopUsable(&extra[0], ALLEYOOP_TABLE_MAIN_EXTRA), 0);
  GameType_SetRuleWord(0, 1u << 15);
  TeamAI_ResolveAlleyOopTables();
  EXPECT_FLOAT_EQ(extra[0].catch_time, 0.6f);
  EXPECT_EQ(TeamAI_IsAlleyOopUsable(&extra[0], ALLEYOOP_TABLE_MAIN_EXTRA), 1);
}

TEST_F(ALLEYOOP_TABLE_TEST, ApproachTurnsByTheTurnToTheBasket) {
  WINDOW_CLIP a(clip_fixture::Plain(2)), ma(clip_fixture::Plain(2)), b(clip_fixture::Plain(2)),
      mb(clip_fixture::Plain(2));
  ANIM_REF refs[4] = {{0x71u, a.Clip()}, {0x72u, ma.Clip()}, {0x73u, b.Clip()}, {0x74u, mb.Clip()}};
  ALLEYOOP_APPROACH_TURNS[0].animation = &refs[0];
  ALLEYOOP_APPROACH_TURNS[0].mirror = &refs[1];
  ALLEYOOP_APPROACH_TURNS[1].animation = &refs[2];
  ALLEYOOP_APPROACH_TURNS[1].mirror = &refs[3];
  struct {
    float degrees;
    const ANIM_CLIP* turn;
  } cases[] = {{90.0f, a.Clip()}, {-150.0f, mb.Clip()}, {30.0f, nullptr}, {-60.0f, ma.Clip()}, {150.0f, b.Clip()}};
  for (const auto& c : cases) {
    // A standing receiver: its required flags hold 0x40 as the context's mask does.
    const ALLEYOOP_TURN_CONTEXT ctx{Util_DegreesToAngle16(c.degrees) + 0x1000, 0x1000, 0x40u, 0x40u | 0x80u};
    EXPECT_EQ(TeamAI_FindApproachTurn(&ctx), c.turn) << c.degrees;
  }
  const ALLEYOOP_TURN_CONTEXT moving{Util_DegreesToAngle16(90.0f), 0, 0x0u, 0x40u};
  EXPECT_EQ(TeamAI_FindApproachTurn(&moving), nullptr) << "a moving receiver gets no turn";
}

}  // namespace alleyoop_table_test
