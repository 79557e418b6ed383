#include "gameplay/courteval/game_state/switch_requests.h"

#include <gtest/gtest.h>

#include "engine/input/actor_controller.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/core/control_handover.h"
#include "gameplay/teamai/core/human_control.h"
#include "tests/support/match_fixture.h"

namespace switch_requests_test {

using match_fixture::MATCH_TEST;

GAME_ACTOR* g_named = nullptr;
const char* g_asked = "";

class SWITCH_REQUESTS_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    TeamAI_ResetControlHandOver();
    GameType_SetState(GAME_STATE_LIVE);
    g_named = nullptr;
    g_asked = "";
    COURTEVAL_SWITCH_SERVICES s{};
    s.best_candidate = [](GAME_ACTOR*) { return g_asked = "best", g_named; };
    s.defence_candidate = [](GAME_ACTOR*) { return g_asked = "defence", g_named; };
    s.ball_side_teammate = [](GAME_ACTOR*) { return g_asked = "ball side", g_named; };
    s.is_assisted_switch = [](int32_t user) { return user == 0 ? 1 : 0; };
    CourtEval_SetSwitchServices(&s);
  }
  void TearDown() override {
    CourtEval_SetSwitchServices(nullptr);
    TeamAI_ResetControlHandOver();
    Ball_GetCurrentBall()->kind = 0;
    Rules_ResetState();
    MATCH_TEST::TearDown();
  }
  // The user (0 has the assisted-switch option, 1 not) on the player.
  static GAME_ACTOR* User(TEAM_GAME_RECORD* team, int32_t slot, int32_t user) {
    for (GAME_ACTOR* p = team->first_player; p; p = Actor_GetNextTeammate(p)) p->controller->user_slot = -1;
    GAME_ACTOR* a = Slot(team, slot);
    a->controller->user_slot = user;
    return a;
  }
};

TEST_F(SWITCH_REQUESTS_TEST, ThePositionTablePicksTheTeamMatesInSlotOrderAndNobodyOffTheFiveSlots) {
  struct CASE {
    int32_t slot, move, target;
  };
  for (const CASE& c : {CASE{1, 105, 2}, CASE{1, 108, 5}, CASE{3, 105, 1}, CASE{3, 106, 2}, CASE{3, 107, 4},
                        CASE{5, 108, 4}, CASE{0, 105, 0}, CASE{6, 105, 0}, CASE{-1, 106, 0}, CASE{2, 109, 0},
                        CASE{2, 104, 0}})
    EXPECT_EQ(CourtEval_GetAssistedSwitchSlot(c.slot, c.move), c.target) << c.slot << " " << c.move;
}

TEST_F(SWITCH_REQUESTS_TEST, ASlotMoveHandsTheUserOverOrIsClearedAndSwitchingOffIsRefused) {
  struct CASE {
    int32_t user;
    int32_t move;
    int32_t to_slot;  // 0: nobody takes the user
  };
  // From court slot 2: with the option 106 is slot 3; without it slot 2 is
  // himself.
  for (const CASE& c : {CASE{0, 106, 3}, CASE{1, 106, 0}, CASE{1, 105, 1}, CASE{0, 109, 5}, CASE{1, 107, 3}}) {
    GAME_ACTOR* a = User(Home(), 2, c.user);
    a->controller->requested_move = c.move;
    EXPECT_EQ(CourtEval_HandleSwitchRequest(a), 0);
    GAME_ACTOR* to = c.to_slot ? Slot(Home(), c.to_slot) : nullptr;
    EXPECT_EQ(a->controller->user_slot, to ? -1 : c.user) << c.user << " " << c.move;
    if (to) EXPECT_EQ(to->controller->user_slot, c.user) << c.user << " " << c.move;
    if (!to) EXPECT_EQ(a->controller->requested_move, 0) << "the move is cleared";
  }
  GAME_ACTOR* a = User(Home(), 2, 1);
  a->controller->requested_move = 105;
  GameType_SetRuleWord(2, 1u << 10);
  EXPECT_EQ(CourtEval_HandleSwitchRequest(a), COURTEVAL_SWITCH_REFUSED);
  EXPECT_EQ(a->controller->user_slot, 1);
  GameType_SetRuleWord(2, 0);
}

TEST_F(SWITCH_REQUESTS_TEST, TheBallKindChoosesTheSearchAndTheNewPlayerIsMarkedSwitched) {
  RULES_STATE* rules = Rules_GetState();
  rules->offence = Home();
  rules->defence = Away();
  struct CASE {
    bool defence;
    int32_t kind;
    int32_t free_throws;
    const char* asked;
    bool nearest;  // the nearest team-mate takes him
  };
  for (const CASE& c : {CASE{false, 3, 0, "best", false}, CASE{true, 0, 0, "defence", false},
                        CASE{false, 1, 0, "", true}, CASE{false, 0, 0, "ball side", false},
                        CASE{false, 7, 0, "ball side", false}, CASE{true, 0, 2, "", true}}) {
    TEAM_GAME_RECORD* team = c.defence ? Away() : Home();
    GAME_ACTOR* a = User(team, 1, 1);
    for (int32_t s = 1; s <= 5; ++s) Place(Slot(team, s), 100.0f * static_cast<float>(s), 0.0f);
    Ball_GetCurrentBall()->kind = c.kind;
    rules->restart_count_left = c.free_throws;
    g_asked = "";
    g_named = Slot(team, 4);
    CourtEval_SwitchByBallKind(a);
    EXPECT_STREQ(g_asked, c.asked) << c.defence << " kind " << c.kind;
    GAME_ACTOR* to = c.nearest ? Slot(team, 2) : Slot(team, 4);
    EXPECT_EQ(to->controller->user_slot, 1) << c.defence << " kind " << c.kind;
    EXPECT_NE(to->controller->buttons & CONTROL_BUTTON_SWITCHED, 0u) << "the control state went with the user";
    to->controller->buttons = 0;
  }
  // A search that names nobody leaves the user where he is.
  g_named = nullptr;
  GAME_ACTOR* a = User(Home(), 1, 1);
  Ball_GetCurrentBall()->kind = 3;
  CourtEval_SwitchToBest(a);
  EXPECT_EQ(a->controller->user_slot, 1);
}

TEST_F(SWITCH_REQUESTS_TEST, ABestSwitchResetsBothAssistBlocksTheNewPlayerKeepingItsRestartMark) {
  GAME_ACTOR* a = User(Home(), 1, 1);
  GAME_ACTOR* q = Slot(Home(), 3);
  for (GAME_ACTOR* p : {a, q}) {
    auto& b = p->anim_state->control_assist;
    b.timers[0] = b.target[2] = 5.0f;
    b.restart_mark = b.ready = 0;
    b.accumulated[1] = 7;
    p->controller->assist_flags |= 0x100000u;
  }
  g_named = q;
  CourtEval_SwitchToBest(a);
  EXPECT_EQ(q->controller->user_slot, 1);
  for (GAME_ACTOR* p : {a, q}) {
    const auto& b = p->anim_state->control_assist;
    EXPECT_EQ(p->controller->assist_flags & 0x100000u, 0u);
    EXPECT_EQ(b.timers[0], 0.0f);
    EXPECT_EQ(b.target[2], 0.0f);
  }
  // The one who let go starts afresh; the new player's words carry on.
  EXPECT_EQ(a->anim_state->control_assist.restart_mark, 1);
  EXPECT_EQ(a->anim_state->control_assist.accumulated[1], 0);
  EXPECT_EQ(a->anim_state->control_assist.ready, 1);
  EXPECT_EQ(q->anim_state->control_assist.restart_mark, 0);
  EXPECT_EQ(q->anim_state->control_assist.accumulated[1], 7);
  for (GAME_ACTOR* p : {a, q}) p->anim_state->control_assist = {};
}

TEST_F(SWITCH_REQUESTS_TEST, AMoveThatSwitchesNobodyAnswersItsMoveTableState) {
  GAME_ACTOR* a = User(Home(), 1, 1);
  struct CASE {
    int32_t move, answer;
  };
  for (const CASE& c : {CASE{0, static_cast<int32_t>(ANIM_MOVE_TABLE[0]->id)},
                        CASE{17, static_cast<int32_t>(ANIM_MOVE_TABLE[17]->id)},
                        CASE{121, static_cast<int32_t>(ANIM_MOVE_TABLE[121]->id)}, CASE{119, 0}, CASE{118, 0},
                        CASE{168, 0}, CASE{-3, 0}}) {
    a->controller->requested_move = c.move;
    EXPECT_EQ(CourtEval_HandleSwitchRequest(a), c.answer) << c.move;
  }
  EXPECT_EQ(CourtEval_GetMoveAnswer(17) >> 24, 0x16) << "the shooting state";
}

// The control refresh lets a user go of a player off his side unless that
// player is the local user's actor.
TEST_F(SWITCH_REQUESTS_TEST, TheControlRefreshReleasesAPlayerOffHisUsersSideButNotTheLocalUsers) {
  const int32_t side = GameMode_GetUserSide(1);
  GameMode_SetUserSide(1, 2);  // the away side
  for (bool local : {true, false}) {
    GAME_ACTOR* a = User(Home(), 1, 1);
    for (GAME_ACTOR* p = Away()->first_player; p; p = Actor_GetNextTeammate(p)) p->controller->user_slot = -1;
    g_named = local ? a : nullptr;
    COURTEVAL_SWITCH_SERVICES s{};
    s.local_user_actor = [] { return g_named; };
    CourtEval_SetSwitchServices(&s);
    CourtEval_RefreshControl();
    EXPECT_EQ(a->controller->user_slot, local ? 1 : -1) << local;
    bool away_taken = false;
    for (GAME_ACTOR* p = Away()->first_player; p; p = Actor_GetNextTeammate(p))
      away_taken = away_taken || p->controller->user_slot == 1;
    EXPECT_EQ(away_taken, !local) << "the user takes a player of his side again";
  }
  GameMode_SetUserSide(1, side);
}

}  // namespace switch_requests_test
