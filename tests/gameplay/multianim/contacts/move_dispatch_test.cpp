#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/multianim/contacts/box_out_pairs.h"
#include "gameplay/multianim/contacts/move_dispatch.h"
#include "gameplay/multianim/services/multianim_game_order.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/support/match_fixture.h"

namespace move_dispatch_test {
namespace {

using match_fixture::GAME_START_TEST;

std::vector<std::string> g_heard;
int32_t g_defence_answer = 0;
int32_t g_reaction_kind = -1;
int32_t g_reaction_payload[3] = {};

MULTIANIM_MOVE_SERVICES Hearing() {
  MULTIANIM_MOVE_SERVICES s{};
  s.Player_SetMoveRequest = [](GAME_ACTOR*, int32_t m, int32_t) { g_heard.push_back("request " + std::to_string(m)); };
  s.TeamAI_RunHolderAction = [](GAME_ACTOR*, int32_t m, int32_t) { g_heard.push_back("action " + std::to_string(m)); };
  s.Player_RunTeamPass = [](TEAM_GAME_RECORD*, int32_t m, int32_t) { g_heard.push_back("pass " + std::to_string(m)); };
  s.TeamAI_RunTeamShot = [](TEAM_GAME_RECORD*, int32_t m, int32_t) { g_heard.push_back("shot " + std::to_string(m)); };
  s.Player_RunMoveHandler = [](int32_t m, GAME_ACTOR*) { g_heard.push_back("move " + std::to_string(m)); };
  s.Rules_CallPlay = [](TEAM_GAME_RECORD*, uint32_t w, int32_t) { g_heard.push_back("play " + std::to_string(w)); };
  s.Player_ForcePass = [](GAME_ACTOR*, int32_t, int32_t) { g_heard.push_back("force"); };
  s.Anim_RunDefenceHandler = [](GAME_ACTOR*, GAME_ACTOR*) {
    g_heard.push_back("handler");
    return g_defence_answer;
  };
  s.TeamAI_RespondToDefenceCall = [](GAME_ACTOR*) { g_heard.push_back("respond"); };
  s.CourtEval_RequestCall = [](GAME_ACTOR*, int32_t a) { g_heard.push_back("call " + std::to_string(a)); };
  s.TeamAI_EnterDefenceState = [](GAME_ACTOR*, int32_t mode) { g_heard.push_back("defence " + std::to_string(mode)); };
  s.Anim_StepBoxOutPair = [](BOXOUT_PAIR*, int32_t flag) { g_heard.push_back("box-out step " + std::to_string(flag)); };
  s.Rules_GetCurrentReaction = [](const GAME_ACTOR*, const int32_t** payload) {
    *payload = g_reaction_payload;
    return g_reaction_kind;
  };
  return s;
}

class MoveDispatch : public GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    g_heard.clear();
    g_defence_answer = 0;
    const MULTIANIM_MOVE_SERVICES s = Hearing();
    MultiAnim_SetMoveServices(&s);
    GameType_SetRuleWord(4, 5);
    StartLiveGame(3);
    GameTimer_InitRoot();
    GameTimer_SetRootSeconds(10.0f);
    holder_ = Slot(Home(), 1);
    Ball_SetHolder(Ball_GetCurrentBall(), holder_);
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) a->controller->requested_move = 0;
  }
  void TearDown() override {
    MultiAnim_SetMoveServices(nullptr);
    MultiAnim_ResetGameplayBusy();
    GameTimer_DetachRoot();
    GAME_START_TEST::TearDown();
  }
  GAME_ACTOR* holder_ = nullptr;
};

TEST_F(MoveDispatch, EachListedMoveReachesItsHandlerAndNoOtherMoveDoesAnything) {
  struct CASE {
    int32_t side, slot, move;
    std::vector<std::string> heard;
  } cases[] = {
      {0, 1, 47, {"action 47"}},  {0, 1, 103, {"action 103"}}, {0, 2, 47, {}},          {0, 1, 49, {"pass 49"}},
      {0, 1, 52, {"shot 52"}},    {0, 3, 97, {"move 97"}},     {0, 3, 101, {"move 101"}}, {0, 2, 98, {"play 2097203"}},
      {0, 2, 10, {}},             {0, 2, 99, {}},              {0, 2, 124, {}},           {1, 2, 124, {"respond"}},
      {1, 2, 47, {}},             {1, 2, 126, {}},             {1, 2, 127, {"call 0"}},   {0, 1, 0, {}},
  };
  for (const CASE& c : cases) {
    g_heard.clear();
    GAME_ACTOR* p = Slot(c.side == 0 ? Home() : Away(), c.slot);
    p->controller->requested_move = c.move;
    MultiAnim_DispatchRequestedMoves();
    p->controller->requested_move = 0;
    EXPECT_EQ(g_heard, c.heard) << "side " << c.side << " move " << c.move;
  }
}

TEST_F(MoveDispatch, MoveHundredForcesTheComputerHolderOrAnAssistedOne) {
  struct CASE {
    int32_t slot;
    int32_t holder_user;
    uint32_t assist;
    bool forced;
  } cases[] = {{2, -1, 0u, true}, {2, 0, 0u, false}, {2, 0, 0x20000u, true}, {1, -1, 0u, false}, {1, 0, 0x20000u, true}};
  for (const CASE& c : cases) {
    g_heard.clear();
    holder_->controller->user_slot = c.holder_user;
    holder_->controller->assist_flags = c.assist;
    GAME_ACTOR* p = Slot(Home(), c.slot);
    p->controller->requested_move = 100;
    MultiAnim_DispatchRequestedMoves();
    p->controller->requested_move = 0;
    EXPECT_EQ(g_heard == std::vector<std::string>{"force"}, c.forced) << c.slot << " " << c.holder_user;
  }
  holder_->controller->user_slot = -1;
  holder_->controller->assist_flags = 0;
}

TEST_F(MoveDispatch, MoveHundredTwentyFiveRespondsOnlyWhenTheHandlerDeclines) {
  GAME_ACTOR* p = Slot(Away(), 1);
  p->controller->requested_move = 125;
  MultiAnim_DispatchRequestedMoves();
  EXPECT_EQ(g_heard, (std::vector<std::string>{"handler", "respond"}));
  g_heard.clear();
  g_defence_answer = 1;
  MultiAnim_DispatchRequestedMoves();
  EXPECT_EQ(g_heard, (std::vector<std::string>{"handler"}));
  p->controller->requested_move = 0;
}

TEST_F(MoveDispatch, BusyForOneAndAHalfSecondsAfterTheStampAndNoCourtCallMeanwhile) {
  EXPECT_EQ(MultiAnim_IsGameplayBusy(), 0);
  MultiAnim_StampGameplayBusy();
  GAME_ACTOR* p = Slot(Away(), 1);
  p->controller->requested_move = 127;
  for (const auto& [later, busy] : {std::pair{1.49f, 1}, std::pair{1.5f, 0}}) {
    g_heard.clear();
    GameTimer_SetRootSeconds(10.0f + later);
    EXPECT_EQ(MultiAnim_IsGameplayBusy(), busy) << later;
    MultiAnim_DispatchRequestedMoves();
    EXPECT_EQ(g_heard.size(), busy ? 0u : 1u) << later;
  }
  p->controller->requested_move = 0;
}

GAME_ACTOR* g_requester = nullptr;
// The game order's trace stands in for the player AI that would request
// move 97 of the offence player in the frame, just before the step.
void RequestBeforeTheStep(const char* step) {
  if (g_requester && std::string(step) == "MultiAnim_UpdateOffenceRequests") g_requester->controller->requested_move = 97;
}

// In the frame: the offence-requests step dispatches a requested move.
TEST_F(MoveDispatch, TheFramesOffenceRequestStepDispatches) {
  g_requester = Slot(Home(), 3);
  Player_SetGameOrderTrace(RequestBeforeTheStep);
  Player_StepGameFrame(1.0f / 60.0f);
  Player_SetGameOrderTrace(nullptr);
  g_requester = nullptr;
  EXPECT_EQ(std::count(g_heard.begin(), g_heard.end(), "move 97"), 1) << "the game frame's step";
}

TEST_F(MoveDispatch, TheFollowMoveFinishSlidesIntoPostDefenceOrRequestsTheMove) {
  struct CASE {
    MULTIANIM_FOLLOW_MOVE_WORDS words;
    std::vector<std::string> heard;
    const ANIM_STATE_DESC* state;  // null: unchanged
    int32_t requested;
  } cases[] = {
      {{0, {1, 1}}, {}, nullptr, 0},
      {{112, {1, 1}}, {"defence 3"}, &StateMove112, 0},
      {{113, {0, 1}}, {"defence 2"}, &StateMove112, 0},
      {{112, {0, 0}}, {"defence 4"}, &StateMove112, 0},
      {{47, {1, 0}}, {}, nullptr, 47},
  };
  GAME_ACTOR* p = Slot(Home(), 3);
  for (const CASE& c : cases) {
    g_heard.clear();
    p->controller->requested_move = 0;
    p->controller->move_arg = 9;
    const ANIM_STATE_DESC* before = p->anim_state->desc;
    *Anim_StateParams<MULTIANIM_FOLLOW_MOVE_WORDS>(p->anim_state) = c.words;
    MultiAnim_FinishFollowMove(p);
    EXPECT_EQ(g_heard, c.heard) << c.words.move;
    if (c.state) EXPECT_EQ(p->anim_state->desc, c.state) << c.words.move;
    if (!c.state && !c.requested) EXPECT_EQ(p->anim_state->desc, before);
    if (c.requested) {
      EXPECT_EQ(p->controller->requested_move, c.requested);
      EXPECT_EQ(p->controller->move_arg, 0);
    }
    Anim_SwitchState(p, &ANIM_STATE_MOVE);
  }
  p->controller->requested_move = 0;
}

TEST_F(MoveDispatch, TheGuardExitClearsTheTwoLowBitsOnly) {
  GAME_ACTOR* p = Slot(Home(), 3);
  p->anim_state->flag_word2 = 0x17u;
  MultiAnim_ExitGuardState(p);
  EXPECT_EQ(p->anim_state->flag_word2, 0x14u);
}

TEST_F(MoveDispatch, TheBoxOutPairStepRunsOnlyInTheTwoPairStatesSideBySide) {
  static const ANIM_STATE_DESC attacker = {0x11000004u}, defender = {0x12000004u};
  GAME_ACTOR* o = Slot(Home(), 4);
  GAME_ACTOR* d = Slot(Away(), 4);
  static const BOXOUT_RECORD record{};
  static const BOXOUT_RECORD* const table[] = {&record};
  struct CASE {
    GAME_ACTOR* actor;
    const ANIM_STATE_DESC *own, *other;
    bool record;
    bool stepped;
  } cases[] = {
      {o, &attacker, &defender, true, true},  {d, &defender, &attacker, true, true},
      {o, &defender, &attacker, true, false}, {d, &attacker, &defender, true, false},
      {o, &attacker, &attacker, true, false}, {o, &attacker, &defender, false, false},
  };
  for (const CASE& c : cases) {
    g_heard.clear();
    GAME_ACTOR* partner = c.actor == o ? d : o;
    BOXOUT_PAIR* pair = MultiAnim_GetBoxOutPair(c.actor);
    ASSERT_NE(pair, nullptr);
    pair->partner = partner;
    pair->table = table;
    pair->record = c.record ? &record : nullptr;
    c.actor->anim_state->desc = c.own;
    partner->anim_state->desc = c.other;
    MultiAnim_CheckBoxOutPairStates(c.actor);
    EXPECT_EQ(g_heard == std::vector<std::string>{"box-out step 0"}, c.stepped) << &c - cases;
    *pair = BOXOUT_PAIR{};
  }
  o->anim_state->desc = d->anim_state->desc = &ANIM_STATE_MOVE;
}

TEST_F(MoveDispatch, AReactionHoldsTheActorByKindAndWatchedWord) {
  struct CASE {
    int32_t kind, payload[3], free;
  } cases[] = {
      {-1, {0, 0, 0}, 1}, {0, {0, 0, 0}, 0}, {4, {0, 0, 0}, 1}, {4, {0, 1, 0}, 0}, {4, {1, 0, 1}, 1},
      {5, {0, 0, 1}, 0},  {5, {0, 1, 0}, 1}, {2, {1, 1, 1}, 1},
  };
  for (const CASE& c : cases) {
    g_reaction_kind = c.kind;
    std::copy(std::begin(c.payload), std::end(c.payload), g_reaction_payload);
    EXPECT_EQ(MultiAnim_IsReactionFree(holder_), c.free) << c.kind << " " << c.payload[1] << c.payload[2];
  }
  g_reaction_kind = -1;
}

}  // namespace
}  // namespace move_dispatch_test
