#include "gameplay/teamai/core/team_ai_frame.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/math/random.h"
#include "gameplay/actors/defence/reaction_requests.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/defence/defender_slots.h"
#include "gameplay/courteval/defence/help_coordinator.h"
#include "gameplay/courteval/defence/matchup_pairs.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/rules/stats/box_recorders.h"
#include "gameplay/rules/history/team_history.h"
#include "gameplay/courteval/defence/trap_machine.h"
#include "gameplay/players/stoppage/stoppage_service.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/user_setup.h"
#include "tests/support/match_fixture.h"

namespace team_ai_frame_test {

using match_fixture::MATCH_TEST;

std::vector<int32_t> g_steps;

class TEAM_AI_FRAME_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    GameType_SetRuleWord(4, 5);
    GameType_SetState(GAME_STATE_LIVE);
    GameTimer_SetRootSeconds(20.0f);
    CourtEval_ResetTrapMachine();
    CourtEval_ResetMatchupPairs();
    Actor_ResetReactionRequests();
    Player_ResetStoppageService();
    g_steps.clear();
  }
  void TearDown() override {
    TeamAI_SetDefenceFrameTrace(nullptr);
    CourtEval_SetTrapServices(nullptr);
    CourtEval_ResetTrapMachine();
    CourtEval_ResetTeamControls();
    CourtEval_ResetDefenderSlots();
    Actor_ResetReactionRequests();
    Player_ResetStoppageService();
    Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
    GameMode_SetPlayType(0);
    GameMode_SetPlayTypeOption(0);
    GameMode_SetOverrideEnabled(0);
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
  }
};

// The defence frame runs its steps in their fixed order, then refreshes
// each of the defence's five players; an active pressure call is dropped
// first unless rule bit 16 keeps it.
TEST_F(TEAM_AI_FRAME_TEST, TheDefenceStepRunsInItsOrder) {
  TeamAI_SetDefenceFrameTrace([](int32_t step, const GAME_ACTOR*) { g_steps.push_back(step); });
  TEAM_CONTROL_RECORD* c = CourtEval_GetTeamControl(Away());
  c->pressure_call_active = 1;
  TeamAI_StepDefenceFrame(Away());
  const std::vector<int32_t> expected = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 12, 12, 12, 12};
  EXPECT_EQ(g_steps, expected);
  EXPECT_EQ(c->pressure_call_active, 0);
  GameType_SetRuleWord(0, 1u << 16);
  c->pressure_call_active = 1;
  TeamAI_StepDefenceFrame(Away());
  EXPECT_EQ(c->pressure_call_active, 1) << "kept under rule bit 16";
}

// The scheme's update hook runs once a frame through the control-state
// update, for the scheme that was current when the step began.
TEST_F(TEAM_AI_FRAME_TEST, TheDefenceStepRunsTheSchemesUpdateHookOnce) {
  CourtEval_ChangeControlState(Away(), CONTROL_STATE_MAN, 0, 0);
  static std::vector<std::pair<int32_t, int32_t>> hooks;
  hooks.clear();
  CourtEval_SetControlStateTrace([](int32_t scheme, int32_t hook) { hooks.emplace_back(scheme, hook); });
  TeamAI_StepDefenceFrame(Away());
  CourtEval_SetControlStateTrace(nullptr);
  int32_t updates = 0;
  for (const auto& [scheme, hook] : hooks)
    if (hook == CONTROL_STATE_HOOK_UPDATE) {
      ++updates;
      EXPECT_EQ(scheme, CONTROL_STATE_MAN);
    }
  EXPECT_EQ(updates, 1);
}

// Sides 1 and 2 trade in one pass; side 0 stays.
TEST_F(TEAM_AI_FRAME_TEST, TheSideSwapTradesOneAndTwo) {
  const int32_t sides[4] = {0, 1, 2, 1};
  for (int32_t u = 0; u < 4; ++u) GameMode_SetUserSide(u, sides[u]);
  TeamAI_SwapUserSides();
  const int32_t swapped[4] = {0, 2, 1, 2};
  for (int32_t u = 0; u < 4; ++u) {
    EXPECT_EQ(GameMode_GetUserSide(u), swapped[u]) << u;
    EXPECT_EQ(GameMode_GetUserMenuSide(u), swapped[u]) << u;
  }
  // The users' players follow: user 1 now plays for the away side.
  GAME_ACTOR* p = Actor_FindPlayerOfUser(1);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->team, Away());
}

// The throw-in spot goes to the sideline on the ball's side (x = 0 counts
// as negative), z clamped; the stoppage is due in 3 s and play stops.
TEST_F(TEAM_AI_FRAME_TEST, TheOutOfBoundsSpotAndStoppage) {
  struct CASE {
    float x, z, spot_x, spot_z;
  };
  const CASE cases[] = {{0.0f, 100.0f, -867.0f, 100.0f}, {0.1f, 900.0f, 867.0f, 853.44f}, {-5.0f, -900.0f, -867.0f, -853.44f}};
  for (const CASE& c : cases) {
    Player_ResetStoppageService();
    GameType_SetState(GAME_STATE_LIVE);
    GAME_BALL* ball = Ball_GetCurrentBall();
    ball->position[0] = c.x;
    ball->position[2] = c.z;
    TeamAI_RequestOutOfBoundsStoppage(Slot(Home(), 1));
    EXPECT_FLOAT_EQ(Rules_GetState()->inbound_spot[0], c.spot_x) << c.x;
    EXPECT_FLOAT_EQ(Rules_GetState()->inbound_spot[2], c.spot_z) << c.z;
    EXPECT_EQ(Rules_GetState()->inbound_team, Rules_GetState()->defence);
    EXPECT_FLOAT_EQ(Player_GetStoppage()->due, 23.0f);
    EXPECT_EQ(GameType_GetCurrentStateId(), 18);
  }
}

// Fouls by play type: type 3 allows them with options 1 and 2 only, type 4
// never; otherwise only not on the pending foul's actor.
TEST_F(TEAM_AI_FRAME_TEST, FoulsByPlayType) {
  struct CASE {
    int32_t type, option, allowed;
  };
  const CASE cases[] = {{3, 1, 1}, {3, 2, 1}, {3, 3, 0}, {3, 0, 0}, {3, 6, 0}, {4, 0, 0}, {0, 0, 1}};
  for (const CASE& c : cases) {
    GameMode_SetPlayType(c.type);
    GameMode_SetPlayTypeOption(c.option);
    EXPECT_EQ(TeamAI_AllowsFoulOn(Slot(Home(), 1)), c.allowed) << c.type << " " << c.option;
  }
  GameMode_SetPlayType(0);
  static GAME_ACTOR* pending = nullptr;
  pending = Slot(Home(), 2);
  TEAMAI_FRAME_SEAMS s{};
  s.Rules_GetPendingFoulActor = []() { return pending; };
  TeamAI_SetFrameSeams(&s);
  EXPECT_EQ(TeamAI_AllowsFoulOn(pending), 0);
  EXPECT_EQ(TeamAI_AllowsFoulOn(Slot(Home(), 1)), 1);
  EXPECT_EQ(TeamAI_AllowsFoulOn(nullptr), 1);
  TeamAI_SetFrameSeams(nullptr);
}

// Under the override a quick decision needs drill flag 0x100 or a running
// drill of kind 19.
TEST_F(TEAM_AI_FRAME_TEST, NoQuickDecisionUnderTheOverrideWithoutItsFlags) {
  GAME_ACTOR* p = Slot(Home(), 1);
  Ball_SetHolder(Ball_GetCurrentBall(), p);
  GameMode_SetOverrideEnabled(1);
  Behavior_ClearStack(p);
  EXPECT_EQ(TeamAI_TryQuickDecision(p, 0, 0), 0);
  EXPECT_EQ(Behavior_GetTop(p), nullptr) << "nothing started";
}

// A half-court possession against the half-court trap: the computer arms
// the trap (double-team setting 1), retargets it after its 3 s and traps
// with the holder's defender and the nearest free defender, the rotation
// filing behind them; two seeded runs give the same trace.
// A filed request by its id, for whom and about whom.
struct FILED {
  int32_t request;
  GAME_ACTOR* actor;
  GAME_ACTOR* first;
  bool operator==(const FILED&) const = default;
};
struct FRAME_TRACE {
  int32_t state;
  float timer;
  int32_t requests;
  std::vector<FILED> filed;
  bool operator==(const FRAME_TRACE&) const = default;
};
std::vector<FILED> Filed() {
  std::vector<FILED> out;
  const ACTOR_REACTION_POOL_STATE* pool = Actor_GetReactionPool();
  for (int32_t i = 0; i < pool->used; ++i) {
    const ACTOR_REACTION_REQUEST* r = pool->table[i];
    out.push_back({r->request, r->actor, r->arg_actors[0]});
  }
  return out;
}

// An assist counts one in the passer's team tally (event 8) while the
// team records its history; a missing passer credits nothing.
TEST_F(TEAM_AI_FRAME_TEST, AnAssistCountsInThePassersTeamTally) {
  TEAM_HISTORY_RECORD history{};
  *Rules_GetHistoryLink(Home()) = {&history, RULES_LINK_RECORDED};
  const float home = Rules_GetTeamStatsOf(Home())->tallies[RULES_TEAM_EVENT_ASSIST];
  const float away = Rules_GetTeamStatsOf(Away())->tallies[RULES_TEAM_EVENT_ASSIST];
  TeamAI_CreditAssist(Slot(Home(), 2), Ball_GetCurrentBall());
  TeamAI_CreditAssist(nullptr, Ball_GetCurrentBall());
  EXPECT_EQ(Rules_GetTeamStatsOf(Home())->tallies[RULES_TEAM_EVENT_ASSIST], home + 1.0f);
  EXPECT_EQ(Rules_GetTeamStatsOf(Away())->tallies[RULES_TEAM_EVENT_ASSIST], away);
  Rules_ResetTeamHistories();
}

class TRAP_POSSESSION_TEST : public TEAM_AI_FRAME_TEST {
 protected:
  std::vector<FRAME_TRACE> Run() {
    CourtEval_ResetTrapMachine();
    CourtEval_ResetHelpValues();  // the pool's remembered candidate names the second trapper
    Actor_ResetReactionRequests();
    Util_GetGameRandomGenerator().Seed(1984);
    GameTimer_SetRootSeconds(20.0f);
    COURTEVAL_TRAP_SERVICES s{};
    s.GameMode_GetDoubleTeamSetting = [](int32_t) { return 1.0f; };
    CourtEval_SetTrapServices(&s);
    CourtEval_ChangeControlState(Away(), CONTROL_STATE_TRAP_1, 0, 1);
    TEAM_CONTROL_RECORD* c = CourtEval_GetTeamControl(Away());
    for (int32_t slot = 1; slot <= 5; ++slot) {
      c->assigned_opponents[slot] = Slot(Home(), slot);
      Place(Slot(Home(), slot), 150.0f * slot - 450.0f, 700.0f);
      Place(Slot(Away(), slot), 150.0f * slot - 450.0f, 640.0f);
      CourtEval_GetDefenderSlot(slot)->tracked_opponent = Slot(Home(), slot);
    }
    GAME_ACTOR* b = Slot(Home(), 3);
    Ball_SetHolder(Ball_GetCurrentBall(), b);
    std::vector<FRAME_TRACE> trace;
    for (int32_t frame = 0; frame < 240; ++frame) {
      TeamAI_StepDefenceFrame(Away());
      const COURTEVAL_TRAP_RECORD* r = CourtEval_GetTrapRecord();
      trace.push_back({r->state, r->timer, Actor_GetReactionPool()->used, Filed()});
      GameTimer_StepRoot(1.0f / 60.0f);
    }
    return trace;
  }
};

TEST_F(TRAP_POSSESSION_TEST, TheTrapArmsRetargetsAndTrapsTheSameWayTwice) {
  const std::vector<FRAME_TRACE> first = Run();
  ASSERT_EQ(first.front().state, TRAP_STATE_ARMED);
  EXPECT_FLOAT_EQ(first.front().timer, 3.0f);
  // Armed until the 3 s run out, then trapping with both join requests.
  int32_t trapped_at = -1;
  for (int32_t i = 0; i < static_cast<int32_t>(first.size()); ++i)
    if (first[i].state == TRAP_STATE_TRAPPING) {
      trapped_at = i;
      break;
    }
  ASSERT_GT(trapped_at, 170);
  EXPECT_LT(trapped_at, 185);
  for (int32_t i = 1; i < trapped_at; ++i) ASSERT_EQ(first[i].state, TRAP_STATE_ARMED) << i;
  EXPECT_GE(first[trapped_at].requests, 2);
  const COURTEVAL_TRAP_RECORD* r = CourtEval_GetTrapRecord();
  EXPECT_EQ(r->trapped, Slot(Home(), 3));
  EXPECT_EQ(r->on_ball_trapper, Slot(Away(), 3));
  ASSERT_NE(r->second_trapper, nullptr);
  EXPECT_NE(r->second_trapper, r->on_ball_trapper);
  EXPECT_NE(Actor_FindRequest(r->on_ball_trapper, ACTOR_REQUEST_JOIN_TRAP), nullptr);
  EXPECT_NE(Actor_FindRequest(r->second_trapper, ACTOR_REQUEST_JOIN_TRAP), nullptr);
  // The trap holds while the join requests are pending.
  EXPECT_EQ(first.back().state, TRAP_STATE_TRAPPING);
  EXPECT_EQ(Run(), first);
}

// The requests the possession files, by name each frame: nothing at first,
// then the holder's neighbours reaching in; once the trap starts, the
// holder's defender and the help pool's remembered candidate join it.
TEST_F(TRAP_POSSESSION_TEST, TheTrapFilesItsRequestsByNameTheSameWayTwice) {
  const std::vector<FRAME_TRACE> first = Run();
  GAME_ACTOR* holder = Slot(Home(), 3);
  const FILED on_ball{ACTOR_REQUEST_JOIN_TRAP, Slot(Away(), 3), holder};
  const FILED second{ACTOR_REQUEST_JOIN_TRAP, Slot(Away(), 5), holder};
  int32_t reach_at = -1, trapped_at = -1;
  for (int32_t i = 0; i < static_cast<int32_t>(first.size()); ++i) {
    if (reach_at < 0 && !first[i].filed.empty()) reach_at = i;
    if (trapped_at < 0 && first[i].state == TRAP_STATE_TRAPPING) trapped_at = i;
  }
  ASSERT_GT(reach_at, 0);
  ASSERT_GT(trapped_at, reach_at);
  // Only the holder's neighbours (the away players of slots 2 and 4, equally
  // near him) reach in, each about the holder and once; which of them and
  // when is the seeded rolls'. Filed requests stay in the pool, so every
  // frame's list is the last one's plus what that frame filed; from the trap
  // frame on the holder's defender and the remembered candidate join.
  std::vector<FILED> reaches;
  for (int32_t i = 0; i < static_cast<int32_t>(first.size()); ++i) {
    std::vector<FILED> want = reaches;
    if (i >= reach_at && i < trapped_at && first[i].filed.size() == reaches.size() + 1) {
      const FILED& r = first[i].filed.back();
      EXPECT_EQ(r.request, ACTOR_REQUEST_REACH_IN) << "frame " << i;
      EXPECT_EQ(r.first, holder) << "frame " << i;
      EXPECT_TRUE(r.actor == Slot(Away(), 2) || r.actor == Slot(Away(), 4)) << "frame " << i;
      for (const FILED& f : reaches) EXPECT_NE(f.actor, r.actor) << "frame " << i;
      reaches.push_back(r);
      want = reaches;
    }
    if (i >= trapped_at) {
      want.push_back(on_ball);
      want.push_back(second);
    }
    ASSERT_EQ(first[i].filed, want) << "frame " << i;
  }
  EXPECT_FALSE(reaches.empty());
  EXPECT_EQ(CourtEval_GetTrapRecord()->second_trapper, Slot(Away(), 5));
  EXPECT_EQ(Run(), first);
}

}  // namespace team_ai_frame_test
