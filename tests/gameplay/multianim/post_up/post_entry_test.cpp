#include <gtest/gtest.h>

#include <vector>

#include "gameplay/anim/ball/dribble_state.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/anim/ball/catch_states.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/handling/post_catch.h"
#include "gameplay/multianim/contacts/layout_helpers.h"
#include "gameplay/multianim/post_up/post_entry.h"
#include "gameplay/multianim/post_up/post_stance.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/players/events/post_up.h"
#include "gameplay/rules/court/back_down_dispatch.h"
#include "tests/gameplay/multianim/post_up/back_down_fixture.h"
#include "tests/support/clip_fixture.h"

namespace post_entry_test {

using back_down_fixture::Heard;

// The post player with his back to the basket, his defender 60 cm nearer
// it; the transfer tables hold one row of the writer pair in the holding
// and standing lists, with and without a partner.
class PostEntry : public back_down_fixture::BACK_DOWN_TEST {
 protected:
  void SetUp() override {
    BACK_DOWN_TEST::SetUp();
    StartPair(400.0f);
    MultiAnim_InstallPostServices();
    const int32_t away = (BasketLine() + 0x8000) & 0xFFFF;
    for (GAME_ACTOR* a : {post, defender}) {
      a->physics->facing = away;
      Anim_SetHeading(a->anim_player, away);
    }
    row_.refs[0].name_hash = row_.refs[1].name_hash = 0x7e57u;
    row_.refs[0].animation = row_.refs[1].animation = reinterpret_cast<ANIM_CLIP*>(pair_.Multi());
    row_.two_actor = 1;
    row_.headings[0] = 135, row_.headings[1] = -135;
    row_.blend_times[0] = row_.blend_times[1] = 0.3f;
    const MULTIANIM_TRANSFER_LIST list = {&row_, 1};
    tables_.holding[0] = tables_.holding[1] = tables_.standing[0] = tables_.standing[1] = list;
    MultiAnim_SetTransferTables(&tables_);
  }
  void TearDown() override {
    MultiAnim_SetTransferTables(nullptr);
    BACK_DOWN_TEST::TearDown();
  }
  // The post-up start's two services: the choice, then its play.
  void Start(GAME_ACTOR* with) {
    const PLAYER_POST_SERVICES& s = Player_GetPostServices();
    const MULTIANIM_POST_CHOICE* choice = s.MultiAnim_PickPostChoice(post, with, 0, 0, 0, 0, 0);
    ASSERT_NE(choice, nullptr);
    s.MultiAnim_PlayPostChoice(post, with, choice, 0, 0, 0.0f);
  }
  const ANIM_CLIP* Half(int32_t i) const { return Anim_MultiClipEntries(pair_.Multi())[i].clip.get(); }
  // Both bound in the slot, linked and playing their halves.
  void ExpectPaired(int32_t slot) {
    EXPECT_EQ(C(post).contact_slot, slot);
    EXPECT_EQ(C(defender).contact_slot, slot);
    EXPECT_EQ(C(post).contact_opponent, defender);
    EXPECT_EQ(C(defender).contact_opponent, post);
    EXPECT_EQ(C(defender).contact_partner, post);
    EXPECT_EQ(post->anim_player->layer_a->clip, Half(0));
    EXPECT_EQ(defender->anim_player->layer_a->clip, Half(1));
  }

  clip_fixture::WINDOW_MULTI pair_{back_down_fixture::PairChannels()};
  MULTIANIM_TRANSFER_ROW row_{};
  MULTIANIM_TRANSFER_TABLES tables_{};
};

// The entry slot by the row's flag bit 1 and the dribbler's flag; the
// pair start links both players and plays the row's halves on them.
TEST_F(PostEntry, ThePairStartBindsTheEntrySlotAndLinksBoth) {
  struct CASE {
    uint32_t row_flags;
    uint32_t dribbling;
    int32_t slot;
  };
  for (const CASE& k : {CASE{0u, 0u, 0}, CASE{2u, 0u, 1}, CASE{0u, 0x21u, 3}, CASE{2u, 0x21u, 4}}) {
    row_.flag_mask = k.row_flags;
    post->anim_state->flag_word1 = (post->anim_state->flag_word1 & ~0x21u) | k.dribbling;
    for (GAME_ACTOR* a : {post, defender}) a->anim_state->backdown = ANIM_BACKDOWN_CONTACT{};
    Start(defender);
    SCOPED_TRACE(testing::Message() << k.row_flags << " " << k.dribbling);
    ExpectPaired(k.slot);
  }
}

// Without a defender the post player plays his half alone and no
// opponent is written.
TEST_F(PostEntry, ASoloStartBindsThePostPlayerAlone) {
  Start(nullptr);
  EXPECT_EQ(C(post).contact_slot, 0);
  EXPECT_EQ(C(post).contact_opponent, nullptr);
  EXPECT_EQ(C(post).contact_partner, nullptr);
  EXPECT_EQ(C(defender).contact_opponent, nullptr);
  EXPECT_EQ(post->anim_player->layer_a->clip, Half(0));
  EXPECT_NE(defender->anim_player->layer_a->clip, Half(1));
}

// The entry animation's end rebinds slot 0 to 1 before the stance
// control steps on (the drill hears both).
TEST_F(PostEntry, TheEntryEndRebindsBeforeTheControlSteps) {
  Start(defender);
  Anim_SwitchState(post, &Player_PostState);
  Heard().drill_active = 1;
  GameType_SetDrillRunning(1);
  EXPECT_EQ(Rules_RunBackDownPhaseRule(post, defender, 0), 1);
  std::vector<int32_t> slots;
  for (const auto& h : Heard().drill) slots.push_back(h.slot);
  EXPECT_EQ(slots, (std::vector<int32_t>{1, 4}));
}


// The dribble's back-down start runs through the same pair start: a
// dribbler (flag word A bit 5) binds slot 3 with his man, both linked.
TEST_F(PostEntry, ADribblersBackDownStartPairsThroughTheSameStart) {
  Ball_SetHolder(Ball_GetCurrentBall(), post);
  post->anim_state->flag_word1 |= 0x21u;
  post->controller->requested_move = ANIM_DRIBBLE_BACK_DOWN_MOVE;
  ASSERT_EQ(Anim_StartBackDown(post), 1);
  EXPECT_EQ(post->anim_state->desc, &Player_PostState);
  EXPECT_EQ(defender->anim_state->desc, &Player_PostDefenceState);
  ExpectPaired(3);
}

// A lone post-up's foot lock follows the hand its start chose: 2 for the
// first hand, 3 for the second, the mode kept without a hand bit.
TEST_F(PostEntry, ALonePostUpsFootLockFollowsTheBallHand) {
  const struct {
    uint32_t hands;
    int32_t mode;
  } cases[] = {{ANIM_FIRST_HAND_BIT, 2}, {ANIM_SECOND_HAND_BIT, 3}, {0u, 1}};
  for (const auto& k : cases) {
    Anim_SetFootLockMode(post, 1);
    post->anim_state->flag_word1 =
        (post->anim_state->flag_word1 & ~(ANIM_FIRST_HAND_BIT | ANIM_SECOND_HAND_BIT)) | k.hands;
    MultiAnim_SetHandFootLock(post);
    EXPECT_EQ(post->anim_state->foot_lock_mode, k.mode) << k.hands;
  }
}

// A catch with the post flag goes on into the post through the installed
// services: the row chosen alone, the post player in the post state playing
// his half, the defender left out.
TEST_F(PostEntry, APostCatchPlaysTheRowAlone) {
  Ball_SetHolder(Ball_GetCurrentBall(), post);
  ASSERT_TRUE(Anim_ActorHoldsBall(post));
  Player_ClearPostStartedThisFrame();
  Anim_SwitchState(post, &ANIM_STATE_CATCHING);
  post->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  post->anim_state->pending_catch = 1;
  post->anim_state->pending_move = 0;
  Ball_FinishPostIdle(post, nullptr);
  EXPECT_EQ(post->anim_state->desc, &Player_PostState);
  EXPECT_EQ(post->anim_player->layer_a->clip, Half(0));
  EXPECT_EQ(Anim_PostWords(post->anim_state)->post_kind, BALL_POST_CATCH_KIND);
  EXPECT_EQ(C(post).contact_opponent, nullptr);
  EXPECT_NE(defender->anim_state->desc, &Player_PostDefenceState);
  post->anim_state->pending_catch = 0;
}

}  // namespace post_entry_test
