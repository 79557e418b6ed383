#include "gameplay/teamai/alleyoop_choice.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/random.h"
#include "gameplay/actors/actor_queries.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/rules_state.h"
#include "gameplay/teamai/alleyoop_finish.h"
#include "tests/support/match_fixture.h"

namespace alleyoop_choice_test {

using match_fixture::MATCH_TEST;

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

}  // namespace alleyoop_choice_test
