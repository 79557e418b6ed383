#include "gameplay/teamai/alleyoop/alleyoop_pass.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/teamai/alleyoop/alleyoop_choice.h"
#include "tests/support/match_fixture.h"

namespace alleyoop_pass_test {

using match_fixture::MATCH_TEST;

struct CALLS {
  std::vector<int32_t> awarded;  // users
  std::vector<int32_t> closed;   // channels
  const GAME_ACTOR* closed_actor = reinterpret_cast<const GAME_ACTOR*>(1);
};
CALLS& Calls() {
  static CALLS calls;
  return calls;
}

class ALLEYOOP_PASS_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    Calls() = CALLS{};
    ALLEYOOP_PASS_SEAMS seams{};
    seams.Rules_AwardPlayerChannel = [](int32_t user, int32_t channel, uint32_t, float) {
      EXPECT_EQ(channel, 40);
      Calls().awarded.push_back(user);
    };
    seams.Replay_FindCaptureRecord = [](int32_t, int32_t channel, GAME_ACTOR* actor, int32_t) {
      Calls().closed.push_back(channel);
      Calls().closed_actor = actor;
      return 7;
    };
    TeamAI_SetAlleyOopPassSeams(&seams);
    TeamAI_ClearAlleyOopState();
  }
  void TearDown() override {
    TeamAI_SetAlleyOopPassSeams(nullptr);
    TeamAI_ClearAlleyOopState();
    MATCH_TEST::TearDown();
  }
};

TEST_F(ALLEYOOP_PASS_TEST, PassAimsAtTheCatchOrThePlannedPath) {
  GAME_ACTOR* x = Slot(Home(), 2);
  Place(x, 120.0f, 300.0f);
  x->physics->position[1] = 40.0f;
  x->anim_state->speed = 0.0f;
  ALLEYOOP_STATE* ao = TeamAI_GetAlleyOopState();
  ao->catch_point[0] = 11.0f, ao->catch_point[1] = 250.0f;
  ao->trajectory.words[0] = 22.0f;
  ALLEYOOP_PASS_RECORD p{};
  TeamAI_FillAlleyOopPass(&p, x, 0, 0x10000u | 0x4000u);
  EXPECT_EQ(p.aim_point[0], 120.0f);
  EXPECT_EQ(p.aim_point[1], 0.0f) << "on the floor";
  EXPECT_EQ(p.lob_target[0], 11.0f);
  EXPECT_EQ(p.flags, 0x200u | 0x80000u);
  EXPECT_EQ(p.kind, 4);
  EXPECT_EQ(p.weight, 1.0f);
  ao->trajectory_ready = 1;
  ALLEYOOP_PASS_RECORD planned{};
  TeamAI_FillAlleyOopPass(&planned, x, 0, 0x400u);
  EXPECT_EQ(planned.lob_target[0], 22.0f);
  EXPECT_EQ(planned.flags, ALLEYOOP_PASS_PLANNED | 0x20u);
}

TEST_F(ALLEYOOP_PASS_TEST, TouchCreditGoesToUsersOnly) {
  GAME_ACTOR* x = Slot(Home(), 2);
  const ACTOR_CONTROLLER saved = *x->controller;
  struct {
    int32_t user;
    uint32_t assist;
    size_t awards;
  } cases[] = {{-1, 0u, 0}, {1, 0u, 1}, {1, 0x8000u, 0}, {1, 0x200000u, 0}};
  for (const auto& k : cases) {
    Calls() = CALLS{};
    x->controller->user_slot = k.user;
    x->controller->assist_flags = k.assist;
    EXPECT_EQ(TeamAI_CreditBallTouch(x, 0, 1), 7);
    EXPECT_EQ(Calls().awarded.size(), k.awards) << k.user << " " << k.assist;
    EXPECT_EQ(Calls().closed, std::vector<int32_t>{10});
  }
  *x->controller = saved;
  Calls() = CALLS{};
  EXPECT_EQ(TeamAI_CreditBallTouch(nullptr, 0, 0), 7);
  EXPECT_TRUE(Calls().awarded.empty());
  EXPECT_EQ(Calls().closed, std::vector<int32_t>{9}) << "the capture still closes";
  EXPECT_EQ(Calls().closed_actor, nullptr);
}

}  // namespace alleyoop_pass_test
