/*
 * Drives the dead-ball rules against a started match and checks forced substitutions, the inbound
 * set-up, the end of a dead ball and the resume after a super sim. A test first writes rules
 * state, team requests or controller words, then makes the call, and finally reads the result from
 * the actors' behaviour stacks, positions and the rules state. Much of that state is global and
 * outlives a test, so the fixture resets it on both sides of each one. Tests that loop over cases
 * start a new match per case and release its actors before the next.
 */
#include "gameplay/actors/offence/inbound_setup.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/players/stoppage/dead_ball_flow.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/behavior/restarts/restart_behaviors.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/players/court/stand_positions.h"
#include "gameplay/players/stoppage/dead_ball_sequence.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/flow/restart_rules.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/match_fixture.h"

namespace dead_ball_flow_test {

using match_fixture::MATCH_TEST;

// Both globals sit at namespace scope so that the captureless lambdas installed in SetUp can reach
// them. This one counts play transitions and goes back to zero per test, not per case, so looping
// tests must expect a running total.
int32_t g_transitions;
// Answer handed back by the super sim service. The lambda reads it at call time, so a test can
// change it after SetUp has installed the services.
int32_t g_away_in_possession;

class FLOW_TEST : public MATCH_TEST {
 protected:
  // The base set-up runs first, and the play type is read before it is overwritten so that
  // TearDown can put it back.
  void SetUp() override {
    MATCH_TEST::SetUp();
    play_type_ = GameMode_GetPlayType();
    GameMode_SetPlayType(0);
    Rules_ResetDeadBallSequence();
    Rules_ResetRestartWords();
    GameTimer_SetRootSeconds(50.0f);
    g_transitions = 0;
    g_away_in_possession = 0;
    // Value-initialised, so any service not assigned below is zero rather than garbage.
    PLAYER_DEAD_BALL_SERVICES s{};
    s.start_play_transition = [] { ++g_transitions; };
    s.super_sim_away_in_possession = [] { return g_away_in_possession; };
    Player_SetDeadBallServices(&s);
  }
  // Undoes the globals that the tests change, including ones SetUp never touches, such as the
  // drill stage and the warp marks. Without this a later test would start with a leftover warp or
  // drill. The base tear-down comes last, mirroring SetUp.
  void TearDown() override {
    Player_SetDeadBallServices(nullptr);
    Rules_ResetDeadBallSequence();
    Rules_ResetRestartWords();
    Behavior_SetWarpToRestart(0);
    Behavior_SetSidelineWarped(0);
    GameType_SetDrillRunning(0);
    GameType_SetDrillStage(0);
    Player_GetGameOrderGlobals()->capture_release_pending = 0;
    Actor_GetStoppageBlock()->side_check_done = 0;
    GameMode_SetPlayType(play_type_);
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
  }
  // A started match in which nobody is hurt or fouled out.
  void StartHealthy() {
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    GameType_SetRuleWord(4, 5);  // five players a side
    PLAYER_GAME_STATE* st = Player_GetGameStates();
    // Clears the whole table, so the only injuries or foul-outs a test sees are the ones it sets
    // itself.
    for (int32_t i = 0; i < PLAYER_GAME_STATES; ++i) {
      st[i].injury_state = 0;
      st[i].fouled_out = 0;
    }
  }
  static PLAYER_GAME_STATE* StateOf(GAME_ACTOR* a) { return Player_GetActorGameState(a); }
  // Walks n links from the head of the bench, so 0 gives the first bench player. Returns null when
  // the bench has n players or fewer; the callers store the result as a request without testing
  // it.
  static PLAYERDATA* BenchPlayer(TEAM_GAME_RECORD* team, int32_t n) {
    GAME_ACTOR* b = team->first_bench;
    for (int32_t i = 0; b && i < n; ++i) b = Actor_GetNextTeammate(b);
    return b ? Actor_GetPlayerRow(b) : nullptr;
  }
  // Play type found at SetUp, restored by TearDown.
  int32_t play_type_ = 0;
};

// Views a behaviour entry's parameters as 68 plain words, so a test can fill and compare the block
// without knowing the fields of the behaviour that owns it.
struct PINNED_PARAMS {
  int32_t words[68];
};

// Both sides have a player who must leave and a matching request, yet just the home one is carried
// out; the away request, its player and its mark stay as they were.
TEST_F(FLOW_TEST, ForcedSubstitutionsOnlyOnTheFirstPlayersSide) {
  StartHealthy();
  GAME_ACTOR* home = Slot(Home(), 2);
  GAME_ACTOR* away = Slot(Away(), 4);
  StateOf(home)->injury_state = 1;
  StateOf(away)->fouled_out = 1;
  PLAYERDATA* home_in = BenchPlayer(Home(), 0);
  PLAYERDATA* away_in = BenchPlayer(Away(), 0);
  // Requests are indexed from 0 while slots count from 1: home slot 2 pairs with requested[1], and
  // away slot 4 with requested[3].
  Home()->control->requested[1] = home_in;
  Home()->control->request_count = 1;
  Away()->control->requested[3] = away_in;
  Away()->control->request_count = 1;
  Home()->control->substitution_flags |= TEAM_COACH_SUB_REQUEST | TEAM_COACH_SUB_EXECUTE;
  Home()->control->flags |= 1u;
  Away()->control->substitution_flags |= TEAM_COACH_SUB_REQUEST;

  Player_CheckForcedSubstitutions();
  EXPECT_EQ(Actor_GetPlayerRow(home), home_in);
  EXPECT_EQ(Home()->control->requested[1], nullptr);
  // The marks go, the user-control bit stays.
  EXPECT_EQ(Home()->control->substitution_flags & (TEAM_COACH_SUB_REQUEST | TEAM_COACH_SUB_EXECUTE), 0u);
  EXPECT_EQ(Home()->control->flags & 1u, 1u);
  EXPECT_EQ(Away()->control->requested[3], away_in);
  EXPECT_NE(Actor_GetPlayerRow(away), away_in);
  EXPECT_NE(Away()->control->substitution_flags & TEAM_COACH_SUB_REQUEST, 0u);
  // It ends with the restart set-up: everyone is sent to a spot.
  EXPECT_NE(Behavior_FindEntry(away, &Behavior_GoToRestartSpot), nullptr);
}

TEST_F(FLOW_TEST, InjuryStatesThatForceASubstitution) {
  // Each pair is an injury state and whether it forces the change: 1, 2 and 4 do, 0 and 3 do not.
  const int32_t cases[][2] = {{0, 0}, {1, 1}, {2, 1}, {3, 0}, {4, 1}};
  for (const auto& c : cases) {
    StartHealthy();
    GAME_ACTOR* a = Slot(Home(), 3);
    PLAYERDATA* before = Actor_GetPlayerRow(a);
    StateOf(a)->injury_state = c[0];
    Home()->control->requested[2] = BenchPlayer(Home(), 1);
    Home()->control->request_count = 1;
    Player_CheckForcedSubstitutions();
    EXPECT_EQ(Actor_GetPlayerRow(a) != before, c[1] == 1) << "injury state " << c[0];
    // A request is cleared only when it is carried out. For states 0 and 3 it must still be
    // waiting after the call.
    EXPECT_EQ(Home()->control->requested[2] == nullptr, c[1] == 1) << "injury state " << c[0];
    match_fixture::ReleaseActors();
  }
}

// Actor a has a pinned stack and b an ordinary one with the same two behaviours, so b shows that
// the clearing really happens while a shows what pinning protects: the top entry, not the Wait
// beneath it.
TEST_F(FLOW_TEST, PinnedTopKeepsItsParametersThroughSetUpAndResume) {
  StartHealthy();
  GAME_ACTOR* a = Slot(Home(), 1);
  GAME_ACTOR* b = Slot(Home(), 2);
  Behavior_Push(a, &Behavior_Wait);
  BEHAVIOR_ENTRY* top = Behavior_Push(a, &Behavior_RushToTeammate);
  // Every word gets its own value, 1000 up to 1067, so a block that was shifted, cut short or
  // overwritten shows up at the exact word.
  for (int32_t w = 0; w < 68; ++w) Behavior_GetParams<PINNED_PARAMS>(top)->words[w] = 1000 + w;
  a->behavior_stack->flags |= BEHAVIOR_STACK_PINNED;
  Behavior_Push(b, &Behavior_Wait);
  Behavior_Push(b, &Behavior_RushToTeammate);

  // Run after both calls. The entry is looked up again instead of reusing top, so the check does
  // not rely on it staying at the same address. A failed ASSERT leaves only this lambda, and the
  // test carries on.
  auto kept = [&](const char* when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(Behavior_FindEntry(a, &Behavior_Wait), nullptr);
    BEHAVIOR_ENTRY* e = Behavior_FindEntry(a, &Behavior_RushToTeammate);
    ASSERT_NE(e, nullptr);
    for (int32_t w = 0; w < 68; ++w) ASSERT_EQ(Behavior_GetParams<PINNED_PARAMS>(e)->words[w], 1000 + w) << w;
    EXPECT_EQ(Behavior_FindEntry(b, &Behavior_RushToTeammate), nullptr);
  };
  Rules_SetUpInbound(0);
  kept("set-up");
  // The restart push goes under the pinned entry.
  EXPECT_EQ(Behavior_GetTop(a)->row, &Behavior_RushToTeammate);
  EXPECT_NE(Behavior_FindEntry(a, &Behavior_GoToRestartSpot), nullptr);
  Player_ResumeAfterSuperSim();
  kept("resume");
  // The resume also drops the restart entry that the set-up pushed, leaving the pinned one alone.
  EXPECT_EQ(a->behavior_stack->count, 1);
}

TEST_F(FLOW_TEST, ShortCourtRestartSpots) {
  struct Case {
    int32_t play_type;
    float ball_x, ball_z;
    int32_t left;
    float want_x, want_z;
    int32_t offence_restarts;
  };
  // The side follows the sign of ball x, and exactly 0 counts as negative: 12 gives 826.008, while
  // 0 and -0.5 give -826.008 (856.488 - 30.48). Ball z is kept within 853.44 either way, so 2000
  // becomes 853.44 and -1400 becomes -853.44, but 300 and -20 pass unchanged. With a count left of
  // 2 the offence restarts, with 1 the defence.
  const Case cases[] = {
      // The ball side's 867 is kept within W - 30.48, W 856.488 in play
      // types 4 and 5.
      {4, 12.0f, 2000.0f, 2, 826.008f, 853.44f, 1},  {5, -0.5f, -1400.0f, 2, -826.008f, -853.44f, 1},
      {4, 0.0f, 300.0f, 2, -826.008f, 300.0f, 1},    {5, 500.0f, -20.0f, 1, 826.008f, -20.0f, 0},
  };
  for (const Case& c : cases) {
    StartHealthy();
    GameMode_SetPlayType(c.play_type);
    RULES_STATE* rs = Rules_GetState();
    rs->restart_count_left = c.left;
    GAME_BALL* ball = Ball_GetCurrentBall();
    ball->position[0] = c.ball_x;
    ball->position[2] = c.ball_z;
    Rules_EndDeadBallForInbound();
    SCOPED_TRACE(testing::Message() << c.play_type << " " << c.ball_x << " " << c.ball_z);
    EXPECT_FLOAT_EQ(rs->inbound_spot[0], c.want_x);
    EXPECT_FLOAT_EQ(rs->inbound_spot[2], c.want_z);
    EXPECT_EQ(rs->inbound_team, c.offence_restarts ? rs->offence : rs->defence);
    EXPECT_EQ(GameType_GetCurrentStateId(), 8);
    EXPECT_EQ(Rules_GetState()->restart_pending, 1);
    match_fixture::ReleaseActors();
  }
}

TEST_F(FLOW_TEST, TechnicalFreeThrowsFaceTheAttackedBasket) {
  StartHealthy();
  RULES_STATE* rs = Rules_GetState();
  rs->offence = Away();
  rs->defence = Home();
  rs->restart_kind = 7;
  GAME_ACTOR* shooter = Slot(Away(), 2);
  rs->restart_actor = shooter;
  int32_t i = 0;
  // Spreads the players 60 apart in x, from -300, so each needs a different heading and one shared
  // by all would fail. The z of 500 is off the centre line, so the target's z of 0 cannot be just
  // the starting position.
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a), ++i) Place(a, -300.0f + 60.0f * i, 500.0f);
  Rules_SetUpInbound(0);
  const float d = static_cast<float>(Away()->court_side->attack_direction);
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    BEHAVIOR_ENTRY* go = Behavior_FindEntry(a, &Behavior_GoToPoint);
    if (a == shooter) {
      EXPECT_EQ(go, nullptr);
      EXPECT_NE(Behavior_FindEntry(a, &Behavior_GoToRestartSpot), nullptr);
      continue;
    }
    ASSERT_NE(go, nullptr);
    const BEHAVIOR_GO_TO_POINT_PARAMS* p = Behavior_GetParams<BEHAVIOR_GO_TO_POINT_PARAMS>(go);
    EXPECT_FLOAT_EQ(p->point[2], 0.0f);  // on the centre line
    EXPECT_FLOAT_EQ(p->point[0], a->physics->position[0]);
    // The angle runs from the player's own x on the centre line to the basket at x 0 on the
    // attacked end. The mask wraps a negative angle into 0 to 65535, so -1 becomes 65535.
    const int32_t want = static_cast<int32_t>(Util_Atan2Angle16(-p->point[0], d * 1274.445f)) & 0xFFFF;
    EXPECT_EQ(p->heading, want);
    EXPECT_EQ(a->controller->assist_flags & 8u, 8u);
  }
  // Another kind of restart sends everyone to his spot.
  rs->restart_kind = 3;
  // Runs on the same match, so the missing GoToPoint also shows that the entries from the first
  // set-up were removed.
  Rules_SetUpInbound(0);
  EXPECT_NE(Behavior_FindEntry(Slot(Home(), 1), &Behavior_GoToRestartSpot), nullptr);
  EXPECT_EQ(Behavior_FindEntry(Slot(Home(), 1), &Behavior_GoToPoint), nullptr);
}

TEST_F(FLOW_TEST, DrillStagesOtherThanZeroAndSixSendNobody) {
  for (int32_t stage : {0, 1, 5, 6, 7}) {
    StartHealthy();
    GameType_SetDrillRunning(1);
    GameType_SetDrillStage(stage);
    GAME_ACTOR* a = Slot(Home(), 4);
    // Input and pair are dirtied first, so that finding them cleared below proves the set-up did
    // it.
    a->controller->buttons = 0xff;
    a->controller->stick_magnitude = 1.0f;
    Actor_GetStoppageBlock()->pairs[0] = a;
    Rules_SetUpInbound(1);
    const bool sent = stage == 0 || stage == 6;
    EXPECT_EQ(Behavior_FindEntry(a, &Behavior_GoToRestartSpot) != nullptr, sent) << stage;
    // Steps before the drill test run in every stage.
    EXPECT_EQ(a->controller->buttons, 0u);
    EXPECT_EQ(a->controller->stick_magnitude, 0.0f);
    EXPECT_EQ(Actor_GetStoppageBlock()->pairs[0], nullptr);
    EXPECT_EQ(Actor_GetStoppageBlock()->side_check_done, 1);
    match_fixture::ReleaseActors();
  }
  // One transition for each of the five stages, including those that send nobody.
  EXPECT_EQ(g_transitions, 5);
}

TEST_F(FLOW_TEST, WarpedRestartCarriesSubstitutionsOutInStoppageStates) {
  struct Case {
    int32_t state;
    int32_t applied;
  };
  // States 8, 14 and 18 let the waiting request through; 10 and 16 leave the player on court.
  for (const Case c : {Case{8, 1}, Case{14, 1}, Case{18, 1}, Case{10, 0}, Case{16, 0}}) {
    StartHealthy();
    GameType_SetState(c.state);
    GAME_ACTOR* a = Slot(Away(), 5);
    PLAYERDATA* before = Actor_GetPlayerRow(a);
    Away()->control->requested[4] = BenchPlayer(Away(), 2);
    Away()->control->request_count = 1;
    Rules_GetState()->restart_pending = 1;
    Rules_GetRestartWords()->warp_pending = 1;
    Behavior_SetWarpToRestart(1);
    Actor_GetStoppageBlock()->side_check_done = 0;
    // The count runs on across the cases, so each one compares with its own starting value.
    const int32_t transitions = g_transitions;
    Rules_SetUpInbound(0);
    SCOPED_TRACE(c.state);
    EXPECT_EQ(Actor_GetPlayerRow(a) != before, c.applied == 1);
    // Applied: the side check runs again next time; else the window closes.
    EXPECT_EQ(Actor_GetStoppageBlock()->side_check_done, c.applied ? 0 : 1);
    EXPECT_EQ(Rules_GetState()->restart_pending, c.applied ? 1 : 0);
    EXPECT_EQ(g_transitions, transitions + 1);
    EXPECT_EQ(Behavior_IsSidelineWarped(), 1);
    EXPECT_EQ(Rules_GetRestartWords()->warp_pending, 0);
    // Cleared so that the next case has to set the mark itself.
    Behavior_SetSidelineWarped(0);
    match_fixture::ReleaseActors();
  }
}

// A warped restart puts a bench player who wandered off straight back on
// his seat and a court-side actor back on its stand spot; an actor out of
// play stays where it is.
TEST_F(FLOW_TEST, WarpedRestartPutsTheBenchOnItsSeatsAndTheCourtSideOnItsSpots) {
  StartHealthy();
  GameType_SetState(8);
  GAME_ACTOR* bench = Away()->first_bench;
  ASSERT_NE(bench, nullptr);
  const float seat[2] = {bench->anim_state->sideline_spot[0], bench->anim_state->sideline_spot[2]};
  Actor_SetPlanarPosition(bench, 0.0f, 0.0f);
  std::vector<GAME_ACTOR*> court_side;
  GAME_ACTOR* out_of_play = nullptr;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    if (a->kind < ACTOR_KIND_CHEERLEADER || a->kind > ACTOR_KIND_GAME_TYPE_B) continue;
    if (Player_GetKindStandPosition(a, nullptr, nullptr) == PLAYER_STAND_NONE || (a->flags & ACTOR_FLAG_SKIP)) continue;
    // The first match goes to court_side, the second becomes the one out of play, and the rest
    // join court_side. With a single match out_of_play stays null, which is why its check below is
    // guarded.
    if (!out_of_play && court_side.size() > 0) {
      out_of_play = a;
      a->flags |= ACTOR_FLAG_SKIP;
    } else {
      court_side.push_back(a);
    }
    // All of them, the skipped one included, are moved to the same wrong place, so a return to the
    // spot and staying put can be told apart.
    Actor_SetPlanarPosition(a, 10.0f, 20.0f);
  }
  ASSERT_FALSE(court_side.empty()) << "the match has court-side actors with stand spots";
  Rules_GetState()->restart_pending = 1;
  Rules_GetRestartWords()->warp_pending = 1;
  Behavior_SetWarpToRestart(1);
  Rules_SetUpInbound(0);

  EXPECT_FLOAT_EQ(bench->physics->position[0], seat[0]);
  EXPECT_FLOAT_EQ(bench->physics->position[2], seat[1]);
  for (GAME_ACTOR* a : court_side) {
    float spot[4];
    int32_t heading = 0;
    Player_GetKindStandPosition(a, spot, &heading);
    EXPECT_FLOAT_EQ(a->physics->position[0], spot[0]) << a->kind;
    EXPECT_FLOAT_EQ(a->physics->position[2], spot[2]) << a->kind;
  }
  if (out_of_play) {
    EXPECT_FLOAT_EQ(out_of_play->physics->position[0], 10.0f);
    out_of_play->flags &= ~ACTOR_FLAG_SKIP;
  }
  match_fixture::ReleaseActors();
}

TEST_F(FLOW_TEST, FreeThrowEndAndInboundPending) {
  StartHealthy();
  RULES_STATE* rs = Rules_GetState();
  GAME_ACTOR* shooter = Slot(Away(), 1);
  rs->restart_actor = shooter;
  rs->restart_kind = 2;
  rs->restart_count_left = 2;
  Rules_GetRestartWords()->free_throws_awarded = 1;
  // Installs the inbound end as the sequence's end routine, which is what makes the pending query
  // answer 1; calling that routine directly then brings it to 0.
  Rules_StartDeadBallSequence(&Rules_DeadBallTimeUp, &Rules_EndDeadBallForInbound, nullptr, 0);
  EXPECT_EQ(Player_IsInboundEndPending(), 1);
  Rules_EndDeadBallForInbound();
  EXPECT_EQ(Player_IsInboundEndPending(), 0);
  EXPECT_EQ(GameType_GetCurrentStateId(), 14);
  EXPECT_EQ(rs->offence, Away());  // possession changed to the shooter's team
  EXPECT_EQ(Rules_GetState()->restart_pending, 1);
  EXPECT_EQ(Behavior_IsWarpToRestart(), 0);  // the referees are there

  // Technical free throws open no substitution window.
  rs->restart_kind = 7;
  // restart_pending is still 1 from the call before, so the 0 expected next must be written by
  // this call.
  Rules_EndDeadBallForInbound();
  EXPECT_EQ(Rules_GetState()->restart_pending, 0);

  // Practice outside the options 1, 2 and 4 goes back to live play.
  GameMode_SetPlayType(3);
  Rules_EndDeadBallForInbound();
  EXPECT_EQ(GameType_GetCurrentStateId(), 10);
}

TEST_F(FLOW_TEST, SuperSimResumeLeavesARestartPending) {
  StartHealthy();
  g_away_in_possession = 1;
  // Ball bit 9, the pending restart, the warp and the assist flags are all set beforehand, because
  // the resume has to clear every one of them.
  Ball_GetCurrentBall()->flags |= 1u << 9;
  Rules_GetState()->restart_pending = 1;
  Behavior_SetWarpToRestart(1);
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) a->controller->assist_flags = 0xff;
  Player_ResumeAfterSuperSim();
  const RULES_STATE* rs = Rules_GetState();
  EXPECT_EQ(GameType_GetCurrentStateId(), 8);
  EXPECT_EQ(GameType_GetPreviousStateId(), 0);
  // Offence, defence and inbounding team all follow from the single answer of the possession
  // service, here 1 for the away side.
  EXPECT_EQ(rs->offence, Away());
  EXPECT_EQ(rs->defence, Home());
  EXPECT_EQ(rs->inbound_team, Away());
  EXPECT_EQ(rs->restart_count_left, 0);
  // The away side attacks -z: its backcourt baseline, well inside the
  // floor's end (L - 30.48).
  EXPECT_FLOAT_EQ(rs->inbound_spot[2], 1432.56f);
  EXPECT_FLOAT_EQ(rs->inbound_spot[3], 1.0f);
  EXPECT_EQ(Player_GetGameOrderGlobals()->capture_release_pending, 1);
  EXPECT_EQ(Ball_GetCurrentBall()->flags & (1u << 9), 0u);
  EXPECT_EQ(Rules_GetState()->restart_pending, 0);
  EXPECT_EQ(Behavior_IsWarpToRestart(), 0);
  EXPECT_EQ(Actor_GetInboundMarkWord(), 1);
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) EXPECT_EQ(a->controller->assist_flags, 0u);
}

}  // namespace dead_ball_flow_test
