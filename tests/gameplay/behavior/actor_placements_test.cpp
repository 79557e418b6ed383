#include <gtest/gtest.h>

#include "engine/math/random.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/behavior/actor_placements.h"
#include "gameplay/behavior/behavior_stack.h"
#include "gameplay/behavior/restart_steps.h"
#include "gameplay/behavior/staging_rows.h"
#include "gameplay/behavior/throw_in_rows.h"
#include "gameplay/gametype/game_type_rules.h"
#include "gameplay/rules/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/match_fixture.h"

namespace actor_placements_test {

using match_fixture::MATCH_TEST;

class PLACEMENT_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    Util_GetGameRandomGenerator().Seed(4);
    play_type_ = GameMode_GetPlayType();
  }
  void TearDown() override {
    GameMode_SetPlayType(play_type_);
    Behavior_ResetRestartModules();
    MATCH_TEST::TearDown();
  }
  int32_t play_type_ = 0;
};

TEST_F(PLACEMENT_TEST, APlacementIsRefusedWithoutThePlacementGlobalOrWithAnimationBit80) {
  GAME_ACTOR* a = Slot(Home(), 1);
  Place(a, 10.0f, 20.0f);
  const float spot[4] = {300.0f, 0.0f, -400.0f, 1.0f};
  Actor_SetPlacementAllowed(0);
  EXPECT_EQ(Actor_PlaceAt(a, spot, 0x4000, 1), 0);
  Actor_SetPlacementAllowed(1);
  a->anim_state->flag_word1 |= ACTOR_PLACE_REFUSED_BIT;
  EXPECT_EQ(Actor_PlaceAt(a, spot, 0x4000, 1), 0);
  EXPECT_FLOAT_EQ(a->physics->position[0], 10.0f);
  EXPECT_FLOAT_EQ(a->physics->position[2], 20.0f);
  a->anim_state->flag_word1 &= ~ACTOR_PLACE_REFUSED_BIT;
  a->controller->stick_magnitude = 0.7f;
  EXPECT_EQ(Actor_PlaceAt(a, spot, 0x4000, 1), 1);
  EXPECT_FLOAT_EQ(a->physics->position[0], 300.0f);
  EXPECT_FLOAT_EQ(a->physics->position[2], -400.0f);
  EXPECT_EQ(a->controller->stick_magnitude, 0.0f);
  EXPECT_EQ(a->behavior_stack->saved_control->stick_magnitude, 0.0f) << "the still stick is saved";
}

TEST_F(PLACEMENT_TEST, TheThrowInPlacePushPlacesAndPushesOnceOnly) {
  GAME_ACTOR* a = Slot(Away(), 2);
  Behavior_ClearStack(a);
  const float first[4] = {100.0f, 0.0f, 100.0f, 1.0f};
  const float second[4] = {-200.0f, 0.0f, 500.0f, 1.0f};
  EXPECT_EQ(Actor_PushThrowInPlace(a, first, 0), 1);
  EXPECT_EQ(a->behavior_stack->count, 1);
  EXPECT_EQ(Actor_PushThrowInPlace(a, second, 0), 0);
  EXPECT_EQ(a->behavior_stack->count, 1);
  EXPECT_FLOAT_EQ(a->physics->position[0], 100.0f);
}

TEST_F(PLACEMENT_TEST, TheFaceOffPairStandsFartherOutInPlayTypeSix) {
  for (const int32_t type : {0, 6}) {
    GameMode_SetPlayType(type);
    GAME_ACTOR* a = Rules_GetState()->offence->first_player;
    GAME_ACTOR* b = a->team->opponent->first_player;
    Actor_PlaceFaceOffPair(nullptr);
    const float d = static_cast<float>(a->team->court_side->attack_direction);
    EXPECT_FLOAT_EQ(a->physics->position[2], d * (type == 6 ? 487.68f : 426.72f)) << type;
    EXPECT_FLOAT_EQ(b->physics->position[2], d * (type == 6 ? 731.52f : 609.6f)) << type;
    EXPECT_EQ(Behavior_GetTop(a)->row, &BEHAVIOR_WALK_INTO_POSE);
    EXPECT_EQ(Behavior_GetTop(b)->row, &BEHAVIOR_WALK_INTO_POSE);
  }
}

TEST_F(PLACEMENT_TEST, AtAStoppageTheDesignatedPlayerWalksOffAndTheOthersPose) {
  GAME_ACTOR* hurt = Slot(Home(), 3);
  Rules_GetState()->restart_actor = hurt;
  Actor_PlaceBench();
  EXPECT_NE(Behavior_GetTop(hurt) ? Behavior_GetTop(hurt)->row : nullptr, &BEHAVIOR_WALK_TO_SIDELINE)
      << "only in game state 16";
  GameType_SetState(16);
  Actor_PlaceBench();
  EXPECT_EQ(Behavior_GetTop(hurt)->row, &BEHAVIOR_WALK_TO_SIDELINE);
  EXPECT_NE(hurt->controller->assist_flags & 0x20u, 0u);
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    if (p == hurt) continue;
    ASSERT_EQ(p->behavior_stack->count, 1);
    EXPECT_EQ(Behavior_GetTop(p)->row, &BEHAVIOR_STOPPAGE_POSE);
  }
  GameType_SetState(0);
}

}  // namespace actor_placements_test
