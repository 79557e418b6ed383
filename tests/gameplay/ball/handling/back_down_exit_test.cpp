#include <gtest/gtest.h>

#include <cstring>

#include "gameplay/anim/choice/anim_placement.h"
#include "gameplay/ball/actions/action_states.h"
#include "gameplay/ball/handling/back_down_exit.h"
#include "tests/gameplay/multianim/post_up/back_down_fixture.h"

namespace back_down_exit_test {

using back_down_fixture::Heard;

// Both players in their post states, linked both ways in the contact
// records and the post words; the post player has a notice pending.
class BackDownExit : public back_down_fixture::BACK_DOWN_TEST {
 protected:
  void SetUp() override {
    BACK_DOWN_TEST::SetUp();
    StartPair(400.0f);
    Link();
  }
  void Link() {
    Anim_SwitchState(post, &Player_PostState);
    Anim_SwitchState(defender, &Player_PostDefenceState);
    Anim_PostWords(post->anim_state)->post_opponent = defender;
    Anim_PostWords(defender->anim_state)->post_opponent = post;
    C(post).contact_opponent = defender;
    C(defender).contact_opponent = post;
    C(post).contact_flags |= ANIM_CONTACT_NOTICE_PENDING;
  }
};

// Whichever of the two leaves first, the link goes from both; only the
// post player clears the post-up marker, delivers his notice and posts the
// end.
TEST_F(BackDownExit, EitherLeavingUnlinksBothAndOnlyThePostPlayerPostsTheEnd) {
  for (const bool post_leaves : {true, false}) {
    Link();
    Heard().backdown_ends.clear();
    Player_MarkPostStarted();
    GAME_ACTOR* leaving = post_leaves ? post : defender;
    GAME_ACTOR* staying = post_leaves ? defender : post;
    Anim_SwitchState(leaving, &Anim_StandState);
    EXPECT_EQ(C(post).contact_opponent, nullptr) << post_leaves;
    EXPECT_EQ(C(defender).contact_opponent, nullptr);
    EXPECT_EQ(Anim_PostWords(staying->anim_state)->post_opponent, nullptr) << "still in his post state";
    EXPECT_EQ(Heard().backdown_ends, post_leaves ? std::vector<GAME_ACTOR*>{post} : std::vector<GAME_ACTOR*>{});
    EXPECT_EQ((C(post).contact_flags & ANIM_CONTACT_NOTICE_PENDING) == 0, post_leaves);
    EXPECT_EQ(Player_GetPostStartedThisFrame(), post_leaves ? 0 : 1) << "a new post-up may start";
  }
}

// The back-down's end hook and its script event (with 0) follow the post
// player out of category 0x24 only; his defender leaving 0x25 runs neither.
TEST_F(BackDownExit, OnlyThePostPlayerRunsTheEndHookAndScriptEvent) {
  static std::vector<int32_t> heard;
  BALL_ACTION_STATE_SEAMS v{};
  v.GameType_OnBackDownEnd = [](GAME_ACTOR*) { heard.push_back(-1); };
  v.ScriptBind_RaiseBackDownEvent = [](GAME_ACTOR*, int32_t value) { heard.push_back(value); };
  Ball_SetActionStateSeams(&v);
  for (const bool post_leaves : {false, true}) {
    Link();
    heard.clear();
    Anim_SwitchState(post_leaves ? post : defender, &Anim_StandState);
    const std::vector<int32_t> want = post_leaves ? std::vector<int32_t>{-1, 0} : std::vector<int32_t>{};
    EXPECT_EQ(heard, want) << post_leaves;
  }
  Ball_SetActionStateSeams(nullptr);
}

// An opponent already in another state owns his parameter block: the
// exit clears his contact link only.
TEST_F(BackDownExit, AnOpponentInAnotherStateKeepsHisParameterBlock) {
  Anim_SwitchState(defender, &Anim_StandState);
  C(post).contact_opponent = defender;
  C(defender).contact_opponent = post;
  std::memset(Anim_PostWords(defender->anim_state), 0x5a, sizeof(ANIM_POST_WORDS));
  ANIM_POST_WORDS before{};
  std::memcpy(&before, Anim_PostWords(defender->anim_state), sizeof before);
  Ball_ExitBackDownState(post);
  EXPECT_EQ(C(defender).contact_opponent, nullptr);
  EXPECT_EQ(std::memcmp(&before, Anim_PostWords(defender->anim_state), sizeof before), 0);
}

}  // namespace back_down_exit_test
