#include "gameplay/teamai/alleyoop/alleyoop_choice.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/alleyoop/alleyoop_finish.h"
#include "gameplay/teamai/alleyoop/alleyoop_table.h"
#include "league/records/ratings/rating_scheme.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"

namespace alleyoop_choice_test {

using match_fixture::MATCH_TEST;

// A 1 s clip for the approach turn.
struct WINDOW_TURN {
  clip_fixture::WINDOW_CLIP clip{clip_fixture::Plain(31)};
};

TEST(ALLEYOOP_LOB, FeasibleOnlyWithTheFlightAndApexBands) {
  struct {
    float time, height, distance;
    int32_t feasible;
  } cases[] = {
      {0.45f, 220.0f, 100.0f, 1},   // 0.1 s of flight, apex about 249 cm
      {0.44f, 220.0f, 100.0f, 0},   // under 0.1 s
      {0.45f, 200.0f, 100.0f, 0},   // apex below 243.84
      {0.45f, 250.0f, 100.0f, 0},   // apex above h + E(h)
      {1.35f, 250.0f, 1219.0f, 1},  // 1 s of flight just under 1219.2 cm/s
      {1.35f, 250.0f, 1220.0f, 0},  // too fast across the floor
  };
  for (const auto& c : cases)
    EXPECT_EQ(TeamAI_IsLobFeasible(c.time, c.height, c.distance), c.feasible) << c.time << " " << c.height << " "
                                                                                << c.distance;
}

TEST(ALLEYOOP_LOB, AdjustedTimeKeepsTheFloorAndSpeedBounds) {
  for (float t : {0.0f, 0.3f, 0.45f, 0.9f, 2.0f, 4.0f})
    for (float h : {150.0f, 250.0f, 330.0f})
      for (float o : {0.0f, 300.0f, 1200.0f, 2438.4f}) {
        const float a = TeamAI_AdjustLobTime(t, h, o);
        EXPECT_GE(a, 0.45f - 1e-6f) << t << " " << h << " " << o;
        EXPECT_LE(o / (a - 0.35f), 1219.2f + 0.01f) << t << " " << h << " " << o;
      }
  EXPECT_GE(TeamAI_AdjustLobTime(0.5f, 250.0f, 2438.4f), 2.35f - 1e-5f);
  // A lob already in the band keeps its time; one that peaks too high is shortened into it.
  EXPECT_NEAR(TeamAI_AdjustLobTime(0.45f, 220.0f, 100.0f), 0.45f, 1e-5f);
  const float high = TeamAI_AdjustLobTime(1.75f, 250.0f, 100.0f);
  EXPECT_LT(high, 1.75f);
  EXPECT_LE(TeamAI_GetLobApex(high - 0.35f, 250.0f), 417.576f);
}

TEST(ALLEYOOP_LOB, EqualWeightsReplaceWithAHalfAndAThird) {
  Util_GetGameRandomGenerator().Seed(311);
  const int32_t n = 6000;
  int32_t second = 0, finals[3] = {};
  for (int32_t k = 0; k < n; ++k) {
    ALLEYOOP_PICK pick{};
    int32_t winner = -1;
    for (int32_t i = 0; i < 3; ++i) {
      const int32_t won = TeamAI_DrawAlleyOopPick(&pick, 100.0f);
      if (i == 0) EXPECT_EQ(won, 1) << "the first fitting record always wins";
      if (i == 1) second += won;
      if (won) winner = i;
    }
    ++finals[winner];
  }
  EXPECT_NEAR(static_cast<float>(second) / n, 0.5f, 0.03f);
  for (int32_t i = 0; i < 3; ++i) EXPECT_NEAR(static_cast<float>(finals[i]) / n, 1.0f / 3.0f, 0.03f) << i;
}

class ALLEYOOP_RECEIVER_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    StartStepped();
    receiver = Slot(Home(), 4);
    row = Player_GetMatchPlayerOf(receiver);
    saved = *row;
  }
  void TearDown() override {
    *row = saved;
    GameTimer_DetachRoot();
    MATCH_TEST::TearDown();
  }
  void SetRating(int32_t index, int32_t value) { Player_GetActorGameState(receiver)->rating_cache[index] = value; }
  GAME_ACTOR* receiver = nullptr;
  PLAYERDATA* row = nullptr;
  PLAYERDATA saved{};
};

TEST_F(ALLEYOOP_RECEIVER_TEST, SkillMasksAndSizeClass) {
  row->height_cm = 205.0f;
  for (int32_t i : {6, 27, 39}) SetRating(i, 99);
  SetRating(7, 39);
  EXPECT_EQ(TeamAI_GetDunkSkillMask(receiver), 0u) << "rating 7 below 40";
  SetRating(7, 99);
  EXPECT_EQ(TeamAI_GetDunkSkillMask(receiver), 7u);
  EXPECT_EQ(TeamAI_GetLayupSkillMask(receiver), 7u);
  for (int32_t i : {6, 27, 39}) SetRating(i, 40);
  EXPECT_EQ(TeamAI_GetLayupSkillMask(receiver), 1u);
  row->height_cm = 206.0f, row->weight_lb = 231.0f;
  EXPECT_EQ(TeamAI_GetAlleyOopSizeClass(receiver), 0x20u);
  row->weight_lb = 230.0f;
  EXPECT_EQ(TeamAI_GetAlleyOopSizeClass(receiver), 0x10u);
  row->height_cm = 195.0f;
  EXPECT_EQ(TeamAI_GetAlleyOopSizeClass(receiver), 0x8u);
}

TEST_F(ALLEYOOP_RECEIVER_TEST, ContextBallIsThePassersOrNone) {
  // A receiver guarding a man: his assignment is a player, and no player
  // may stand in for the ball a lob's flight is planned with.
  GAME_ACTOR* mark = Slot(Away(), 1);
  GAME_ACTOR* passer = Slot(Home(), 1);
  GAME_ACTOR* const saved_assignment = receiver->assignment;
  receiver->assignment = mark;
  ALLEYOOP_CONTEXT c;
  TeamAI_BuildAlleyOopContext(receiver, &c, nullptr);
  EXPECT_EQ(c.ball, nullptr) << "no passer, no ball";
  EXPECT_FLOAT_EQ(c.passer_point[2], receiver->physics->position[2]) << "the receiver stands in as the passer";
  GAME_BALL* ball = Ball_GetCurrentBall();
  ASSERT_NE(ball, nullptr);
  Ball_AttachToActor(ball, passer);
  TeamAI_BuildAlleyOopContext(receiver, &c, passer);
  EXPECT_EQ(c.ball, ball) << "the passer's held ball";
  receiver->assignment = saved_assignment;
}

TEST_F(ALLEYOOP_RECEIVER_TEST, StandingRangeEndsAt426_72) {
  const float bz = static_cast<float>(Actor_GetAttackDirection(Rules_GetState()->offence)) * 1274.445f;
  receiver->physics->velocity[0] = receiver->physics->velocity[2] = 0.0f;
  const float dir = bz > 0.0f ? -1.0f : 1.0f;
  Place(receiver, 0.0f, bz + dir * 426.72f);
  EXPECT_EQ(TeamAI_IsOopReceiverInRange(receiver, 0), 1);
  Place(receiver, 0.0f, bz + dir * 426.8f);
  EXPECT_EQ(TeamAI_IsOopReceiverInRange(receiver, 0), 0);
  // Locked without the receive bit: only the lob catch's categories pass.
  Place(receiver, 0.0f, bz + dir * 100.0f);
  receiver->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  receiver->anim_state->flag_word2 &= ~0x2u;
  EXPECT_EQ(TeamAI_IsOopReceiverInRange(receiver, 0), 0);
  receiver->anim_state->flag_word2 |= 0x2u;
  EXPECT_EQ(TeamAI_IsOopReceiverInRange(receiver, 0), 1);
  receiver->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
}

TEST(ALLEYOOP_FINISH_STEP, HandsReachAroundTheCatchTime) {
  const float c = 10.0f;
  struct {
    float offset, weight;
  } cases[] = {{-0.2f, 0.0f}, {-0.0833f, 0.0f}, {-0.05f, 0.6667f}, {-0.0333f, 1.0f}, {0.0f, 1.0f},
               {0.0333f, 1.0f}, {0.05f, 0.6667f}, {0.1f, 0.0f}};
  for (const auto& k : cases) EXPECT_NEAR(TeamAI_GetCatchReachWeight(c + k.offset, c), k.weight, 2e-3f) << k.offset;
}

TEST(ALLEYOOP_JUMP_PLAN, StartOffsetAndDelayByTheRecordKind) {
  WINDOW_TURN turn;
  ALLEYOOP_CONTEXT c{};
  c.scale = 1.0f;
  ALLEYOOP_FINISH f{};
  f.derived_flags = ALLEYOOP_DERIVED_LAYUP;
  f.catch_time = 0.6f;
  f.catch_root[1] = 250.0f;
  f.distance_after_lead_in = 100.0f, f.start_distance = 300.0f;
  const float saved_speed = AlleyOopApproachSpeed;
  AlleyOopApproachSpeed = 400.0f;
  struct {
    uint32_t flags;
    float lead_in, distance, pass;
    bool with_turn;
    float offset, to_catch, delay;
  } cases[] = {
      {ALLEYOOP_STANDING, 0.0f, 200.0f, 914.4f, false, 0.0f, 0.6f, 0.75f},  // 1 s of pass + 0.35 - 0.6
      {ALLEYOOP_STANDING, 0.0f, 200.0f, 0.0f, false, 0.0f, 0.6f, 0.0f},     // never below 0
      {ALLEYOOP_STANDING, 0.0f, 200.0f, 0.0f, true, 0.0f, 0.6f, 1.0f - 1.0f / 6.0f},  // the turn plays out
      {ALLEYOOP_STANDING, 0.4f, 200.0f, 914.4f, false, 0.2f, 0.4f, 0.95f},   // halfway in: half the lead-in
      {ALLEYOOP_STANDING, 0.4f, 50.0f, 914.4f, false, 0.4f, 0.2f, 1.15f},    // closer than near: all of it
      {0, 0.0f, 500.0f, 0.0f, false, 0.0f, 0.6f, 0.5f},                    // 200 cm short at 400 cm/s
      {0, 0.0f, 250.0f, 0.0f, false, 0.0f, 0.6f, 0.0f},                    // already inside the start
  };
  for (const auto& k : cases) {
    f.flags = k.flags;
    f.lead_in_end = k.lead_in;
    c.basket_distance = k.distance;
    const ALLEYOOP_JUMP j = TeamAI_PlanAlleyOopJump(&f, &c, k.with_turn ? turn.clip.Clip() : nullptr, k.pass);
    EXPECT_NEAR(j.start_offset, k.offset, 1e-5f) << k.flags << " " << k.distance;
    EXPECT_NEAR(j.to_catch, k.to_catch, 1e-5f) << k.flags << " " << k.distance;
    EXPECT_NEAR(j.delay, k.delay, 1e-5f) << k.flags << " " << k.distance;
    EXPECT_FLOAT_EQ(j.catch_height, 250.0f);
  }
  AlleyOopApproachSpeed = saved_speed;
}

TEST(ALLEYOOP_JUMP_PLAN, DunkCatchHeightFollowsTheBallisticRise) {
  ALLEYOOP_CONTEXT c{};
  c.scale = 1.0f;
  ALLEYOOP_FINISH f{};
  f.takeoff_time = 0.2f, f.catch_time = 0.5f, f.release_time = 0.8f;
  f.release_joint_height = 0.0f, f.takeoff_root_height = 100.0f, f.peak_rise = 0.0f;
  f.flags = ALLEYOOP_STANDING;
  const ALLEYOOP_JUMP j = TeamAI_PlanAlleyOopJump(&f, &c, nullptr, 0.0f);
  // vz rises 188.96 cm: the release comes at the apex, the catch halfway there.
  const float vz = std::sqrt(1960.0f * 188.95673f);
  const float apex = vz / 980.0f, half = apex / 2.0f;
  EXPECT_NEAR(j.to_catch, 0.2f + half, 1e-4f);
  EXPECT_NEAR(j.catch_height, 100.0f + vz * half - 490.0f * half * half, 0.05f);
}

// A layup finish whose root sits at 250 cm throughout: a standing record
// 230 cm from the basket, every window open, fit for every size.
struct LAYUP_RECORD {
  clip_fixture::WINDOW_CLIP clip;
  ANIM_REF ref;
  ALLEYOOP_FINISH shipped;
  explicit LAYUP_RECORD(uint32_t flags)
      : clip(Description()), ref{0x4A0u, clip.Clip()}, shipped(TeamAI_GetAlleyOopTable(ALLEYOOP_TABLE_MAIN)[0]) {
    ALLEYOOP_FINISH& f = TeamAI_GetAlleyOopTable(ALLEYOOP_TABLE_MAIN)[0];
    f = ALLEYOOP_FINISH{};
    f.animation = f.mirror_animation = &ref;
    f.basket_z = 230.0f;
    for (int32_t* w : {f.approach_window, f.pass_window, f.facing_window}) w[0] = -180, w[1] = 180;
    f.flags = flags;
    f.weight = 1.0f;
    TeamAI_DeriveAlleyOopFinish(&f);
  }
  ~LAYUP_RECORD() { TeamAI_GetAlleyOopTable(ALLEYOOP_TABLE_MAIN)[0] = shipped; }
  static CLIP_DESCRIPTION Description() {
    CLIP_DESCRIPTION d = clip_fixture::Plain(61);
    for (CLIP_WRITER_ROOT_KEY& k : d.root_keys) k.y = 250.0f;
    d.events = {{40, 0.3f, {}}, {21, 0.6f, {}}};
    return d;
  }
};

class ALLEYOOP_CHOOSE_TEST : public ALLEYOOP_RECEIVER_TEST {
 protected:
  void SetUp() override {
    ALLEYOOP_RECEIVER_TEST::SetUp();
    Rules_GetState()->offence = receiver->team;
    passer = Slot(receiver->team, 1);
    ASSERT_NE(passer, nullptr);
    bz = static_cast<float>(Actor_GetAttackDirection(receiver->team)) * 1274.445f;
    toward = bz > 0.0f ? 1.0f : -1.0f;
    RosterRecord_SetAttribute(row, 31, 50);
    TeamAI_ClearAlleyOopState();
    Util_GetGameRandomGenerator().Seed(907);
  }
  void TearDown() override {
    TeamAI_ClearAlleyOopState();
    ALLEYOOP_RECEIVER_TEST::TearDown();
  }
  // d cm in front of the basket, at rest or running at it.
  void Receive(float d, bool driving) {
    Place(receiver, 0.0f, bz - toward * d);
    receiver->physics->velocity[0] = 0.0f;
    receiver->physics->velocity[2] = driving ? toward * 6.0f : 0.0f;  // 360 cm/s
    Place(passer, 300.0f, bz - toward * 700.0f);
  }
  GAME_ACTOR* passer = nullptr;
  float bz = 0.0f, toward = 1.0f;
};

TEST_F(ALLEYOOP_CHOOSE_TEST, StandingLayupFillsTheStateOnce) {
  LAYUP_RECORD record(0x7u | ALLEYOOP_SIZE_BITS | ALLEYOOP_STANDING);
  Receive(240.0f, false);
  const float now = GameTimer_GetRootSeconds();
  ASSERT_EQ(TeamAI_ChooseAlleyOop(passer, receiver, 0), 1);
  const ALLEYOOP_STATE s = *TeamAI_GetAlleyOopState();
  EXPECT_EQ(s.passer, passer);
  EXPECT_EQ(s.receiver, receiver);
  EXPECT_EQ(s.record, &TeamAI_GetAlleyOopTable(ALLEYOOP_TABLE_MAIN)[0]);
  EXPECT_TRUE(s.finish_animation == record.clip.Clip()) << "a plain or the same mirror clip";
  EXPECT_EQ(s.pass_pending, 1);
  EXPECT_EQ(s.lob_catch, 0);
  EXPECT_EQ(s.trajectory_ready, 0) << "no ball to plan with";
  EXPECT_NEAR(s.release_time, now + 0.35f, 1e-5f);
  EXPECT_NEAR(s.busy_until, s.catch_time + 1.0f, 1e-5f);
  EXPECT_FLOAT_EQ(s.catch_point[1], 250.0f);
  // The finish starts 230 cm out on the receiver's line to the basket.
  EXPECT_NEAR(std::hypot(s.start_point[0], s.start_point[2] - bz), 230.0f, 0.5f);
  EXPECT_EQ(TeamAI_ChooseAlleyOop(passer, receiver, 0), 1) << "the same pair in the same frame";
  GameTimer_StepRoot(1.0f / 60.0f);
  EXPECT_EQ(TeamAI_ChooseAlleyOop(passer, receiver, 0), 0) << "busy until a second after the catch";
  EXPECT_EQ(TeamAI_GetAlleyOopState()->selection_frame, s.selection_frame) << "a refusal leaves the state";
}

TEST_F(ALLEYOOP_CHOOSE_TEST, StandingRetryOnlyInside243_84) {
  LAYUP_RECORD record(0x7u | ALLEYOOP_SIZE_BITS | ALLEYOOP_STANDING);
  struct {
    float distance;
    int32_t chosen;
  } cases[] = {{240.0f, 1}, {250.0f, 0}};
  for (const auto& k : cases) {
    TeamAI_ClearAlleyOopState();
    Receive(k.distance, true);
    ASSERT_EQ(TeamAI_IsDrivingToBasket(receiver), 1);
    EXPECT_EQ(TeamAI_ChooseAlleyOop(passer, receiver, 0), k.chosen) << k.distance;
  }
}

TEST_F(ALLEYOOP_CHOOSE_TEST, RefusalsLeaveTheStateUntouched) {
  LAYUP_RECORD record(0x1u | ALLEYOOP_SIZE_BITS | ALLEYOOP_STANDING);
  Receive(240.0f, false);
  SetRating(39, 0), SetRating(6, 0), SetRating(27, 0);
  row->height_cm = 500.0f;  // layup skill far below -1000: mask 0
  ASSERT_EQ(TeamAI_GetLayupSkillMask(receiver), 0u);
  EXPECT_EQ(TeamAI_ChooseAlleyOop(passer, receiver, 0), 0) << "no skill for the record";
  // The lob catch takes no skill test.
  EXPECT_EQ(TeamAI_ChooseLobCatch(passer, receiver, 0, 0), 0) << "the lob table is empty";
  EXPECT_EQ(TeamAI_GetAlleyOopState()->receiver, nullptr);
  EXPECT_EQ(TeamAI_PickRandomLob(passer, receiver, 0), 0) << "an unresolved lob record is not offered";
}

}  // namespace alleyoop_choice_test
