#include <gtest/gtest.h>

#include <cstring>

#include "engine/math/random.h"
#include "gameplay/anim/state/actor_pass.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/player_pass.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_game_order.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/launchers/default_launchers.h"
#include "gameplay/behavior/launchers/scene_launchers.h"
#include "gameplay/behavior/launchers/situation_launchers.h"
#include "gameplay/behavior/launchers/spots_and_rolls.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/flow/dead_ball_scene.h"
#include "tests/support/match_fixture.h"

namespace launchers_match_test {

using match_fixture::MATCH_TEST;

// A started match whose frames run the AI pass and both animation passes.
class LAUNCH_MATCH_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    Player_SetGameFlags(0, 1);
    Util_GetGameRandomGenerator().Seed(3);
    GameTimer_SetRootSeconds(100.0f);
    for (int32_t s = 1; s <= 5; ++s) {
      Place(Slot(Home(), s), -600.0f + 250.0f * static_cast<float>(s), 600.0f);
      Place(Slot(Away(), s), -600.0f + 250.0f * static_cast<float>(s), 750.0f);
    }
  }
  void TearDown() override {
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
  }
  static void Frames(int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
      GameTimer_StepRoot(1.0f / 60.0f);
      Actor_UpdateAllControl(-1);
      Anim_StepPlayers();
      Anim_StepAllActors();
    }
  }
  static const BEHAVIOR_DESC* Row(GAME_ACTOR* a, int32_t index) {
    return index < a->behavior_stack->count ? a->behavior_stack->entries[index].row : nullptr;
  }
};

TEST_F(LAUNCH_MATCH_TEST, TheDeadBallScenePushesItsReactionsOnEveryParticipant) {
  GameType_SetState(14);
  Frames(2);  // whatever the players ran in live play before the whistle
  RULES_SCENE_PARTICIPANT list[10] = {};
  for (int32_t s = 1; s <= 5; ++s) {
    // The offence faces the basket and pauses; the defence marks its man.
    list[s - 1] = {Slot(Home(), s), {RULES_SCENE_FACE_BASKET, RULES_SCENE_PAUSE}, 0, {}};
    list[4 + s] = {Slot(Away(), s), {RULES_SCENE_MARK, RULES_SCENE_NONE}, s, {}};
  }
  Rules_StartSceneReactions(list, 10);
  for (int32_t s = 1; s <= 5; ++s) {
    GAME_ACTOR* o = Slot(Home(), s);
    GAME_ACTOR* d = Slot(Away(), s);
    ASSERT_EQ(o->behavior_stack->count, 3);
    EXPECT_EQ(Row(o, 0), &Behavior_DeadBallIdle);
    EXPECT_EQ(Row(o, 1), &Behavior_DeadBallFaceBasket);
    EXPECT_EQ(Row(o, 2), &Behavior_DeadBallPause);
    ASSERT_EQ(d->behavior_stack->count, 2);
    EXPECT_EQ(Row(d, 1), &Behavior_DeadBallMark);
    EXPECT_EQ(Behavior_GetWord(d->behavior_stack->entries[1].params, 10), s);
    EXPECT_EQ(Behavior_GetWordFloat(d->behavior_stack->entries[1].params, 0), 3.4028235e38f);
  }
  // The pauses run out and pop, uncovering the face-basket rows; the marks
  // stay on top of the defence.
  Frames(300);
  for (int32_t s = 1; s <= 5; ++s) {
    EXPECT_TRUE(Behavior_IsTopRow(Slot(Home(), s), &Behavior_DeadBallFaceBasket)) << s;
    EXPECT_TRUE(Behavior_IsTopRow(Slot(Away(), s), &Behavior_DeadBallMark)) << s;
    EXPECT_EQ(Slot(Home(), s)->controller->stick_magnitude, 0.0f) << s;
  }
}

TEST_F(LAUNCH_MATCH_TEST, AfterAMadeBasketTheLaunchersStartTheirRows) {
  GameType_SetState(10);
  Frames(2);
  // The made three: every referee signals it, the scorer runs the game
  // type's made-basket animation, the defence walks the ball out, the
  // offence jogs back, and the offence's next defence is the default mark.
  GAME_ACTOR* shooter = Slot(Home(), 2);
  GAME_ACTOR* inbounder = Slot(Away(), 1);
  Rules_GetState()->made_basket = 1;
  for (GAME_ACTOR* r = Actor_GetKindHead(ACTOR_KIND_REFEREE); r; r = Actor_GetNextOfKind(r))
    Behavior_PushWhistleReaction(r, 3);
  Behavior_PushPlayGameTypeAnim(shooter, 1, 0);
  Behavior_PushWalkToInboundSpot(inbounder);
  Behavior_PushSupportTeamHolder(Slot(Away(), 2));
  const BEHAVIOR_ENTRY* whistle = Behavior_GetTop(Actor_GetKindHead(ACTOR_KIND_REFEREE));
  ASSERT_NE(whistle, nullptr);
  EXPECT_EQ(Behavior_GetWord(whistle->params, 4), 3);
  Frames(30);
  for (GAME_ACTOR* r = Actor_GetKindHead(ACTOR_KIND_REFEREE); r; r = Actor_GetNextOfKind(r))
    EXPECT_TRUE(Behavior_IsTopRow(r, &Behavior_WhistleReaction));
  // No game-type animation plays on the scorer, so his row starts it once
  // and gives way as soon as he is free again.
  EXPECT_EQ(Behavior_FindEntry(shooter, &Behavior_PlayGameTypeAnim), nullptr);
  EXPECT_TRUE(Behavior_IsTopRow(inbounder, &Behavior_WalkToPoint4572));
  EXPECT_TRUE(Behavior_IsTopRow(Slot(Away(), 2), &Behavior_SupportTeamHolder));
  // In live play the default rows take every empty stack: the offence
  // default's shot-choice block is made when it is pushed.
  const BEHAVIOR_ENTRY* spot = Behavior_FindEntry(shooter, &Behavior_SpotThenMove54);
  ASSERT_NE(spot, nullptr);
  EXPECT_EQ(Behavior_GetWord(spot->params, 8 + BEHAVIOR_SHOT_WORD_ARMED), 1);
  EXPECT_GT(Behavior_GetWordFloat(spot->params, 8 + BEHAVIOR_SHOT_WORD_NOT_BEFORE), 100.0f);
}

TEST_F(LAUNCH_MATCH_TEST, SeededRunsOfTheLaunchedRowsEndTheSame) {
  auto run = []() {
    Util_GetGameRandomGenerator().Seed(9);
    GameTimer_SetRootSeconds(100.0f);
    for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
      if (a->behavior_stack) Behavior_PopToLevel(a, 0);
    GameType_SetState(10);
    for (int32_t s = 1; s <= 5; ++s) Behavior_PushStickRamp(Slot(Home(), s), 0.2f, 1.5f);
    Behavior_SetAllReboundDelays(Ball_GetCurrentBall());
    Frames(120);
    std::vector<uint8_t> bytes;
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
      const uint8_t* s = reinterpret_cast<const uint8_t*>(a->behavior_stack);
      bytes.insert(bytes.end(), s, s + offsetof(BEHAVIOR_STACK, matchup_actor));
    }
    return bytes;
  };
  // Live play first: a player's first frame takes him into the locomotion
  // state, whose entry draws his idle deadline. Both runs then start with
  // every player inside it, so neither makes draws the other does not.
  Frames(2);
  const std::vector<uint8_t> first = run();
  for (int32_t s = 1; s <= 5; ++s) Place(Slot(Home(), s), -600.0f + 250.0f * static_cast<float>(s), 600.0f);
  EXPECT_EQ(run(), first);
}

}  // namespace launchers_match_test
