/*
 * Checks how Anim_LatchButtons keeps a short tap readable for 1/12 s of root time, about 0.083 s.
 * The tests go through Frame, which overwrites both controllers' buttons, advances the root clock
 * by 0.02 s and runs the latch, so what is read afterwards is the latch's result. Nothing resets
 * the clock within a test, so the idle frames before a press set its distance from time 0.
 */
#include <gtest/gtest.h>

#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_game_order.h"
#include "gameplay/anim/state/anim_init.h"
#include "gameplay/anim/choice/choice_records.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/multianim/locomotion/locomotion_state.h"

namespace anim_game_order_test {

// Two players with controllers and animation states; each frame the input
// writes the buttons afresh, the root steps 0.02 s and the latch runs.
struct LatchTest : ::testing::Test {
  GAME_ACTOR* player = nullptr;
  GAME_ACTOR* other = nullptr;
  void SetUp() override {
    Actor_ClearActorList();
    Player_AllocatePlayerActors(2, 0);
    Actor_ClearControllers();
    Actor_AttachControllers(0);
    Anim_InitGameplay();
    GameTimer_InitRoot();
    player = Actor_GetFirstPlayer();
    other = Actor_GetNextOfKind(player);
  }
  void TearDown() override {
    Actor_ReleasePlayerActors();
    Actor_ClearActorList();
    GameTimer_InitRoot();
    MultiAnim_SetLocomotionSets(nullptr);  // the game start installed the shipped sets
  }
  // The buttons as the latch leaves them.
  uint32_t Frame(uint32_t pressed, uint32_t other_pressed = 0) {
    // Both words are overwritten each frame, so a bit from an earlier frame shows up again only if
    // the latch puts it back.
    player->controller->buttons = pressed;
    other->controller->buttons = other_pressed;
    GameTimer_StepRoot(0.02f);
    Anim_LatchButtons();
    return player->controller->buttons;
  }
};

TEST_F(LatchTest, ATapOfButtons0And2ReadsPressedUntilATwelfthOfASecondAfterThePress) {
  for (int32_t i = 0; i < 5; ++i) Frame(0);
  ASSERT_GT(GameTimer_GetRootSeconds(), 0.0834f) << "the tap comes after the first 1/12 s";
  for (const uint32_t bit : {1u << 0, 1u << 2}) {
    EXPECT_EQ(Frame(bit | (1u << 1)), bit | (1u << 1)) << "pressed at t = p";
    EXPECT_EQ(Frame(0), bit) << "p + 0.02; button 1 is not latched";
    EXPECT_EQ(Frame(0), bit) << "p + 0.04";
    EXPECT_EQ(Frame(0), bit) << "p + 0.06";
    EXPECT_EQ(Frame(0), bit) << "p + 0.08";
    EXPECT_EQ(Frame(0), 0u) << "p + 0.10: past 1/12 s";
    EXPECT_EQ(Frame(0), 0u) << "the latch time was cleared";
    EXPECT_EQ(other->controller->buttons, 0u) << "the other player pressed nothing";
  }
}

TEST_F(LatchTest, NothingReadsPressedAtTheStartOfAGameBeforeAnyPress) {
  // Four frames reach 0.08 s, still under 1/12 s, so a cleared latch time mistaken for a press at
  // time 0 would show here.
  for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(Frame(0), 0u) << "frame " << i << " lies within 1/12 s of time 0";
}

TEST_F(LatchTest, TheLatchCountsFromThePressAndEachPlayerKeepsHisOwn) {
  for (int32_t i = 0; i < 5; ++i) Frame(0);
  Frame(1u << 0, 1u << 2);  // p
  Frame(1u << 0);           // held at p + 0.02
  // Holding must not restart the window: counted from here it would run to about p + 0.123, and
  // the read at p + 0.10 would still give the bit.
  Frame(1u << 0);           // p + 0.04
  EXPECT_EQ(Frame(0), 1u << 0) << "released at p + 0.06";
  EXPECT_EQ(other->controller->buttons, 1u << 2) << "the other player's tap at p is latched too";
  EXPECT_EQ(Frame(0), 1u << 0) << "p + 0.08";
  EXPECT_EQ(Frame(0), 0u) << "p + 0.10";
}

}  // namespace anim_game_order_test
