#include "gameplay/players/events/player_call.h"

#include <gtest/gtest.h>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/core/team_game_record_types.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "tests/support/game_type_fixture.h"

namespace player_call_test {

// Three team-mates (the holder h, callers a and b) and an opponent o, in
// live play.
struct PlayerCall : ::testing::Test {
  game_type_fixture::NORMAL_GAME game_type_;
  TEAM_GAME_RECORD home{}, away{};
  PLAYER_ACTOR h{}, a{}, b{}, o{};
  void SetUp() override {
    for (PLAYER_ACTOR* p : {&h, &a, &b}) p->team = &home;
    o.team = &away;
    GameType_SetState(GAME_STATE_LIVE);
    GameTimer_SetRootSeconds(100.0f);
    Player_ResetCalls();
  }
  void TearDown() override {
    Player_ResetCalls();
    GameTimer_SetRootSeconds(0.0f);
  }
};

// A call starts pending with its time; a later code continues it; clear
// frees it; a drop ends only the pending word; codes outside 47..104 and
// players without a team are refused.
TEST_F(PlayerCall, RequestContinueDropAndClear) {
  Player_RequestCall(&a, 46);
  Player_RequestCall(&a, 105);
  PLAYER_ACTOR loose{};
  Player_RequestCall(&loose, 102);
  EXPECT_EQ(Player_FindCall(&a), nullptr) << "refused codes";
  EXPECT_EQ(Player_FindCall(&loose), nullptr) << "no team";

  Player_RequestCall(&a, 102);
  ASSERT_NE(Player_FindCall(&a), nullptr);
  EXPECT_EQ(Player_GetCallState(&a), 1);
  EXPECT_EQ(Player_IsCalling(&a), 1);
  GameTimer_SetRootSeconds(103.0f);
  Player_RequestCall(&a, 104);
  EXPECT_EQ(Player_FindCall(&a)->code, 104);
  EXPECT_FLOAT_EQ(Player_FindCall(&a)->time, 100.0f) << "a continued call keeps its start";

  Player_DropPendingCall(&a);
  EXPECT_EQ(Player_GetCallState(&a), 0);
  EXPECT_EQ(Player_IsCalling(&a), 0);
  EXPECT_EQ(Player_FindCall(&a)->code, 104) << "the drop keeps the code";
  Player_ClearCall(&a);
  EXPECT_EQ(Player_FindCall(&a), nullptr);
}

// The call on offer to a player: a pending team-mate's within 10 s in live
// play, for anyone or for him; not his own, not an opponent's, not one for
// another team-mate, not outside live play.
TEST_F(PlayerCall, TheCandidateIsATeamMatesCallOnOffer) {
  Player_RequestCall(&a, 102);
  EXPECT_EQ(Player_GetCallCandidate(&h), &a);
  EXPECT_EQ(Player_GetCallCandidate(&a), nullptr) << "not his own";
  EXPECT_EQ(Player_GetCallCandidate(&o), nullptr) << "not an opponent's";
  EXPECT_EQ(Player_IsCallTargetReady(&h), 0) << "a call for anyone names no target";
  Player_NoteCallTarget(&h);
  EXPECT_EQ(Player_IsCallTargetReady(&h), 1);
  EXPECT_EQ(Player_GetCallCandidate(&b), nullptr) << "now it is for h";

  GameType_SetState(8);
  EXPECT_EQ(Player_GetCallCandidate(&h), nullptr) << "live play only";
  GameType_SetState(GAME_STATE_LIVE);
  GameTimer_SetRootSeconds(110.5f);
  EXPECT_EQ(Player_GetCallCandidate(&h), nullptr) << "past the 10 s window";
  EXPECT_EQ(Player_IsCalling(&a), 0);
}

// The holder's answer to the call on offer records the caller as its
// target; the game start frees every record.
TEST_F(PlayerCall, AnAnswerIsForTheCallerAndTheGameStartFreesAll) {
  Player_RequestCall(&a, 102);
  Player_RequestCall(&h, 104);
  ASSERT_NE(Player_FindCall(&h), nullptr);
  EXPECT_EQ(Player_FindCall(&h)->target, &a);
  Player_ResetCalls();
  EXPECT_EQ(Player_FindCall(&a), nullptr);
  EXPECT_EQ(Player_FindCall(&h), nullptr);
}

}  // namespace player_call_test
