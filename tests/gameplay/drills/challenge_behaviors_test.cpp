// The part a player plays in a challenge attempt: the behaviour codes in
// stage 0 and outside it, and an AROUND_THE_WORLD attempt whose computer
// receiver catches the trainee's real pass, steps in and shoots.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/input/actor_controller.h"
#include "engine/math/random.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/reactions/ball_side_queries.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/options/behavior_decisions.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/drills/drill_guard_rows.h"
#include "gameplay/behavior/drills/drill_rows.h"
#include "gameplay/behavior/offence/handler_rows.h"
#include "gameplay/behavior/defence/rebound_positioning.h"
#include "gameplay/behavior/restarts/restart_behaviors.h"
#include "gameplay/behavior/courtside/sideline_rows.h"
#include "gameplay/behavior/offence/transition_rows.h"
#include "gameplay/courteval/contests/drill_setup.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/drills/challenge_behaviors.h"
#include "gameplay/drills/challenge_rows.h"
#include "gameplay/drills/challenge_scoring.h"
#include "gameplay/drills/closeout_challenges.h"
#include "gameplay/drills/defence_challenges.h"
#include "gameplay/drills/offence_challenges.h"
#include "gameplay/drills/rebound_challenges.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/state/rules_catch.h"
#include "tests/gameplay/drills/challenge_match_fixture.h"
#include "tests/support/default_clips_fixture.h"

namespace challenge_behaviors_test {
namespace {

struct PUSH {
  GAME_ACTOR* actor;
  int32_t code;
  GAME_ACTOR* argument;
};
std::vector<PUSH> pushes;
std::vector<float> returns;  // x of each court-position point (NAN: none)

class CHALLENGE_BEHAVIOR : public challenge_match_fixture::CHALLENGE_MATCH_TEST {
 protected:
  void SetUp() override {
    CHALLENGE_MATCH_TEST::SetUp();
    pushes.clear();
    returns.clear();
    CHALLENGE_BEHAVIOR_SERVICES s{};
    s.Behavior_PushDrillBehavior = [](GAME_ACTOR* a, int32_t code, GAME_ACTOR* arg) {
      pushes.push_back({a, code, arg});
    };
    s.Behavior_ReturnToPosition = [](GAME_ACTOR*, const float p[4]) { returns.push_back(p ? p[0] : NAN); };
    GameType_SetChallengeBehaviorServices(&s);
  }
  void TearDown() override {
    GameType_SetChallengeBehaviorServices(nullptr);
    GameType_SetCloseoutChallengeServices(nullptr);
    CHALLENGE_MATCH_TEST::TearDown();
  }
};

TEST_F(CHALLENGE_BEHAVIOR, InStageZeroEachCodeMakesThePlayerComputerDrivenWithItsBehaviour) {
  StartSingle(CHALLENGE_KIND_PASSING, 5);
  GameType_SetDrillStage(0);
  ASSERT_EQ(GameType_GetChallengeStage(), 0);
  GAME_ACTOR* a = Slot(Home(), 2);
  GAME_ACTOR* partner = Slot(Home(), 3);
  ASSERT_TRUE(a && partner);
  struct ROW {
    int32_t code;
    size_t pushes;   // code behaviours pushed
    size_t returns;  // court-position behaviours
  };
  // 0 and 4 nothing; 11 the court position; 15 without the ball the court
  // position; every other code its own behaviour.
  const ROW rows[] = {{0, 0, 0}, {4, 0, 0}, {1, 1, 0}, {3, 1, 0}, {12, 1, 0}, {11, 0, 1}, {15, 0, 1}, {20, 1, 0}};
  for (const ROW& row : rows) {
    SCOPED_TRACE(row.code);
    pushes.clear();
    returns.clear();
    a->controller->assist_flags = 0x645u;
    a->controller->requested_move = 7;
    a->controller->move_arg = 3;
    GameType_SetActorDrillBehavior(a, row.code, partner);
    EXPECT_EQ(a->controller->assist_flags, CHALLENGE_CONTROL_COMPUTER);
    EXPECT_EQ(a->controller->requested_move, 0);
    EXPECT_EQ(a->controller->move_arg, 0);
    ASSERT_EQ(pushes.size(), row.pushes);
    ASSERT_EQ(returns.size(), row.returns);
    if (row.pushes) EXPECT_EQ(pushes[0].code, row.code);
    if (row.pushes) EXPECT_EQ(pushes[0].argument, partner);
  }
  // 14: computer-driven with the animation bit, then its behaviour.
  a->anim_state->flag_word1 = 0;
  GameType_SetActorDrillBehavior(a, CHALLENGE_KIND_KNOCKOUT, nullptr);
  EXPECT_EQ(a->anim_state->flag_word1 & CHALLENGE_ANIM_DRILL_DRIVEN, CHALLENGE_ANIM_DRILL_DRIVEN);
  EXPECT_EQ(pushes.back().code, CHALLENGE_KIND_KNOCKOUT);
  // 15 with the team holding the ball: the lane run, once.
  GAME_BALL* ball = Ball_GetCurrentBall();
  Ball_AttachToActor(ball, partner);
  ASSERT_EQ(ball->holder, partner);
  returns.clear();
  GameType_SetActorDrillBehavior(a, CHALLENGE_KIND_FASTBREAK, nullptr);
  GameType_SetActorDrillBehavior(a, CHALLENGE_KIND_FASTBREAK, nullptr);
  EXPECT_TRUE(returns.empty());
  ASSERT_NE(Behavior_FindEntry(a, &Behavior_RunLane), nullptr);
  Behavior_PopOne(a);
  EXPECT_EQ(Behavior_FindEntry(a, &Behavior_RunLane), nullptr);
}

TEST_F(CHALLENGE_BEHAVIOR, OutsideStageZeroThePlayerStaysWithItsUser) {
  StartSingle(CHALLENGE_KIND_POST_DEFENSE, 5);
  GAME_ACTOR* a = Slot(Home(), 2);
  ASSERT_NE(GameType_GetChallengeStage(), 0);
  a->controller->requested_move = 7;
  a->controller->assist_flags = 0x645u;
  GameType_SetActorDrillBehavior(a, CHALLENGE_KIND_PASSING, nullptr);
  EXPECT_EQ(a->controller->assist_flags, 0u);
  EXPECT_EQ(a->controller->requested_move, 7);
  // POST_DEFENSE keeps the computer bit as it was.
  a->controller->assist_flags = CHALLENGE_CONTROL_COMPUTER | 0x4u;
  GameType_SetActorDrillBehavior(a, CHALLENGE_KIND_POST_DEFENSE, nullptr);
  EXPECT_EQ(a->controller->assist_flags, CHALLENGE_CONTROL_COMPUTER);
  EXPECT_TRUE(pushes.empty());
  EXPECT_TRUE(returns.empty());
}

TEST_F(CHALLENGE_BEHAVIOR, InTurnsThePlayerGoesToTheCurrentParticipantsUser) {
  StartLiveGame(5);
  GameType_SetChallengeMode(CHALLENGE_MODE_TURNS);
  GameType_SetChallengeParticipantCount(2);
  ASSERT_EQ(GameType_StartChallenge(CHALLENGE_KIND_FREE_THROW, 1), 1);
  GameType_SetChallengeParticipantUser(1, 0);
  GameType_SetChallengeParticipant(1);
  ASSERT_EQ(GameType_GetChallengeParticipantUser(1), 0);
  GameType_SetDrillStage(6);
  GAME_ACTOR* a = Slot(Home(), 4);
  a->controller->user_slot = -1;
  GameType_SetActorDrillBehavior(a, CHALLENGE_KIND_FREE_THROW, nullptr);
  EXPECT_EQ(a->controller->user_slot, 0);
}

// A match frame: the trainee's button gives him the pass row that throws
// the ball to the spot player; the computer receiver catches it, walks his
// step toward the basket, holds the ball and shoots; the block steps his
// spot's counter.
TEST_F(CHALLENGE_BEHAVIOR, AroundTheWorldsComputerReceiverCatchesStepsInAndShoots) {
  // The default clip set: the locomotion carries the players along their sticks.
  default_clips_fixture::LOADED_CLIPS clips;
  StartSingle(CHALLENGE_KIND_AROUND_THE_WORLD, 31);
  GameType_InstallChallengeBehaviors();
  static uint32_t pressed = 0;
  CLOSEOUT_CHALLENGE_SERVICES s = GameType_GetCloseoutChallengeServices();
  s.Online_GetInputPressed = [](int32_t) { return pressed; };
  GameType_SetCloseoutChallengeServices(&s);
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
    if (a->controller) a->controller->user_slot = -1;
  GAME_ACTOR* trainee = GameType_GetChallengeRoleActor(CHALLENGE_KIND_AROUND_THE_WORLD, 0);
  trainee->controller->user_slot = 0;
  GameType_StartAroundTheWorldAttempt();
  GameType_GetChallengeHookState()->clock_running = 1;
  GameType_GetChallengeHookState()->attempt_over = 0;
  GAME_BALL* ball = Ball_GetCurrentBall();
  ASSERT_EQ(ball->holder, trainee);
  GAME_ACTOR* receiver = Player_FindBySlot(trainee->team->opponent, 2);
  ASSERT_NE(receiver, nullptr);
  // Every spot player watches the ball (mode 3).
  for (GAME_ACTOR* a = trainee->team->opponent->first_player; a; a = Actor_GetNextTeammate(a)) {
    BEHAVIOR_ENTRY* watch = Behavior_FindEntry(a, &Behavior_BallWatch);
    ASSERT_NE(watch, nullptr);
    EXPECT_EQ(Behavior_GetParams<BEHAVIOR_WORD_PARAMS>(watch)->words[0], 3);
  }
  // Every spot player is AI-active and may touch every ball but the top bit's.
  for (GAME_ACTOR* a = trainee->team->opponent->first_player; a; a = Actor_GetNextTeammate(a)) {
    EXPECT_EQ(GameType_IsChallengeAiActive(a), 1);
    EXPECT_EQ(GameType_GetChallengeBallMask(a), 0x7fffffffu);
  }
  pressed = 0x8;
  Player_StepGameFrame(1.0f / 60.0f);
  pressed = 0;
  // The trainee's pass row throws the ball to the spot player, who catches it.
  ASSERT_NE(Behavior_FindEntry(trainee, &BEHAVIOR_CHALLENGE_PASS), nullptr);
  EXPECT_NE(trainee->controller->assist_flags & 0x400000u, 0u);
  bool thrown = false;
  for (int32_t f = 0; f < 3 * 60 && ball->holder != receiver; ++f) {
    Player_StepGameFrame(1.0f / 60.0f);
    thrown = thrown || (ball->state == 5 && ball->receiver == receiver);
  }
  EXPECT_TRUE(thrown);
  ASSERT_EQ(ball->holder, receiver);
  Player_StepGameFrame(1.0f / 60.0f);
  ASSERT_EQ(GameType_GetCloseoutReceiver(), receiver);
  // The catch matched the trainee up on him (help defence may switch later).
  EXPECT_EQ(CourtEval_GetTeamControl(trainee->team)->assigned_opponents[Actor_GetCourtSlot(trainee)], receiver);
  // Only the receiver stays active; the others keep only the top ball bit.
  for (GAME_ACTOR* a = trainee->team->opponent->first_player; a; a = Actor_GetNextTeammate(a)) {
    EXPECT_EQ(GameType_IsChallengeAiActive(a), a == receiver ? 1 : 0);
    EXPECT_EQ(GameType_GetChallengeBallMask(a), a == receiver ? 0x7fffffffu : CHALLENGE_BALL_MASK_TOP);
  }
  EXPECT_EQ(trainee->controller->assist_flags & 0x400000u, 0u);
  BEHAVIOR_ENTRY* top = Behavior_GetTop(receiver);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->row, &BEHAVIOR_DRILL_GO_TO);
  const float start_d = Ball_DistanceFromActorToBasket(receiver);
  // Under the walk, one hold of at most 1.5 s per drawn holding move.
  int32_t holds = 0;
  for (int32_t i = 0; i < receiver->behavior_stack->count; ++i)
    holds += receiver->behavior_stack->entries[i].row == &BEHAVIOR_CHALLENGE_WAIT ? 1 : 0;
  EXPECT_LE(holds, 3);
  // Below the shot attempt the ball play, pushed first.
  int32_t play_ball = -1, shot = -1;
  for (int32_t i = 0; i < receiver->behavior_stack->count; ++i) {
    const BEHAVIOR_DESC* row = receiver->behavior_stack->entries[i].row;
    if (row == &BEHAVIOR_CHALLENGE_PLAY_BALL) play_ball = i;
    if (row == &Behavior_ShotAttempt) shot = i;
  }
  EXPECT_GE(play_ball, 0);
  EXPECT_GT(shot, play_ball);
  // He walks toward the basket, holds the ball, then the shot attempt
  // below takes over.
  float t = 0.0f;
  while (t < 3.5f && Behavior_IsTopRow(receiver, &BEHAVIOR_DRILL_GO_TO)) {
    Player_StepGameFrame(1.0f / 60.0f);
    t += 1.0f / 60.0f;
  }
  EXPECT_LT(Ball_DistanceFromActorToBasket(receiver), start_d - 60.0f);
  const float hold_start = t;
  while (t < 10.0f && Behavior_IsTopRow(receiver, &BEHAVIOR_CHALLENGE_WAIT)) {
    Player_StepGameFrame(1.0f / 60.0f);
    t += 1.0f / 60.0f;
  }
  EXPECT_LE(t - hold_start, 1.5f * static_cast<float>(holds) + 0.05f);
  EXPECT_TRUE(Behavior_IsTopRow(receiver, &Behavior_ShotAttempt));
  for (int32_t i = 0; i < 240 && ball->holder == receiver; ++i) Player_StepGameFrame(1.0f / 60.0f);
  // The shot is in the air.
  EXPECT_EQ(ball->state, 3);
  EXPECT_EQ(ball->holder, nullptr);
  // The trainee blocks it: the spot's counter steps (50) and the block pays 200.
  GameType_OnAroundTheWorldBlock(ball, trainee);
  ChallengeRecord* r = GameType_GetDrillRecord();
  EXPECT_EQ((*r)[CHALLENGE_WORD_SCORE], 250);
  EXPECT_EQ(GameType_GetChallengeStageCounter(r, 1), 1);
}

TEST_F(CHALLENGE_BEHAVIOR, EachRoleWithABuiltRowGetsIt) {
  StartSingle(CHALLENGE_KIND_DENY_POSITION, 9);
  struct CASE {
    int32_t kind, role;
    const BEHAVIOR_DESC* row;  // null: nothing pushed
    bool holds_ball;
  };
  const CASE cases[] = {
      {CHALLENGE_KIND_PASSING, 7, &BEHAVIOR_DRILL_GUARD_CONTEST, false},
      {CHALLENGE_KIND_POST_OFFENSE, 7, &BEHAVIOR_DRILL_GUARD_CONTEST, false},
      {CHALLENGE_KIND_ATTACK_BASKET, 8, &BEHAVIOR_DRILL_GUARD_BALL, false},
      {CHALLENGE_KIND_STEAL, 2, &BEHAVIOR_CHALLENGE_PASS, true},
      {CHALLENGE_KIND_STEAL, 9, &BEHAVIOR_CHALLENGE_GET_OPEN, false},
      {CHALLENGE_KIND_PASSING, 9, &BEHAVIOR_CHALLENGE_GET_OPEN, false},
      {CHALLENGE_KIND_CHALLENGE_SHOT, 0, &BEHAVIOR_DRILL_GUARD_CONTEST, false},
      {CHALLENGE_KIND_POST_DEFENSE, 0, &BEHAVIOR_DRILL_DENY, false},
      {CHALLENGE_KIND_POST_DEFENSE, 1, &BEHAVIOR_CHALLENGE_DELAYED_PASS, true},
      {CHALLENGE_KIND_POST_DEFENSE, 2, &BEHAVIOR_DRILL_GO_TO, false},
      {CHALLENGE_KIND_POST_OFFENSE, 1, &BEHAVIOR_CHALLENGE_DELAYED_PASS, true},
      {CHALLENGE_KIND_GRAB_REBOUND, 2, &BEHAVIOR_CHALLENGE_WAITING_SHOOTER, true},
      {CHALLENGE_KIND_GRAB_REBOUND, 7, &BEHAVIOR_DRILL_REBOUND, false},
      {CHALLENGE_KIND_TWO_MAN_REBOUND_POST, 3, &BEHAVIOR_CHALLENGE_WAITING_SHOOTER, true},
      {CHALLENGE_KIND_TWO_MAN_REBOUND_POST, 2, &BEHAVIOR_CHALLENGE_POST_DRILL, false},
      {CHALLENGE_KIND_CHALLENGE_SHOT, 3, &Behavior_ShotAttempt, true},
      {CHALLENGE_KIND_DEFENSE, 2, &BEHAVIOR_HANDLER_ACTION, true},
      {CHALLENGE_KIND_DENY_POSITION, 2, &BEHAVIOR_DRILL_GO_TO, false},
      {CHALLENGE_KIND_DEFENSE, 5, nullptr, false},
      {CHALLENGE_KIND_ATTACK_BASKET, 0, nullptr, false},
  };
  GAME_ACTOR* a = Slot(Away(), 2);
  GAME_ACTOR* other = Slot(Away(), 3);
  GAME_BALL* ball = Ball_GetCurrentBall();
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.kind * 100 + c.role);
    Behavior_ClearStack(a);
    if (c.holds_ball) Ball_AttachToActor(ball, a);
    else if (ball->holder == a) Ball_ReleaseFromHolder(ball, 8);
    GameType_PushChallengeRoleBehavior(a, c.kind, c.role, other);
    if (c.row) EXPECT_NE(Behavior_FindEntry(a, c.row), nullptr);
    else EXPECT_EQ(a->behavior_stack->count, 0);
  }
}

// Match frames: STEAL's passer throws to his receiver (the pass row asks
// for it while he holds the ball and ends once it has left him), and
// GRAB_REBOUND's team-mate shoots once he holds the ball in live play.
TEST_F(CHALLENGE_BEHAVIOR, ThePassersBallIsThrownAndTheWaitingShooterShoots) {
  default_clips_fixture::LOADED_CLIPS clips;
  StartSingle(CHALLENGE_KIND_STEAL, 12);
  GameType_InstallChallengeBehaviors();
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
    if (a->controller) a->controller->user_slot = -1;
  GameType_StartStealAttempt();
  GameType_GetChallengeHookState()->clock_running = 1;
  GameType_GetChallengeHookState()->attempt_over = 0;
  GAME_ACTOR* passer = GameType_GetChallengeRoleActor(CHALLENGE_KIND_STEAL, 2);
  GAME_ACTOR* receiver = GameType_GetChallengeRoleActor(CHALLENGE_KIND_STEAL, 9);
  GAME_BALL* ball = Ball_GetCurrentBall();
  ASSERT_EQ(ball->holder, passer);
  ASSERT_NE(Behavior_FindEntry(passer, &BEHAVIOR_CHALLENGE_PASS), nullptr);
  bool thrown = false;
  for (int32_t f = 0; f < 4 * 60 && ball->holder != receiver; ++f) {
    Player_StepGameFrame(1.0f / 60.0f);
    thrown = thrown || (ball->state == 5 && ball->last_holder == passer);
  }
  EXPECT_TRUE(thrown);
  EXPECT_EQ(ball->holder, receiver);
  EXPECT_EQ(Behavior_FindEntry(passer, &BEHAVIOR_CHALLENGE_PASS), nullptr);

  CourtEval_EndDrill();
  GameType_EndChallengeDrill();
  GameType_ResetChallengeSession();
  StartSingle(CHALLENGE_KIND_GRAB_REBOUND, 12);
  GameType_InstallChallengeBehaviors();
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
    if (a->controller) a->controller->user_slot = -1;
  GameType_StartGrabReboundAttempt();
  GAME_ACTOR* mate = GameType_GetChallengeRoleActor(CHALLENGE_KIND_GRAB_REBOUND, 2);
  GAME_ACTOR* opponent = GameType_GetChallengeRoleActor(CHALLENGE_KIND_GRAB_REBOUND, 7);
  ASSERT_NE(opponent, nullptr);
  EXPECT_NE(Behavior_FindEntry(opponent, &BEHAVIOR_DRILL_REBOUND), nullptr);
  ball = Ball_GetCurrentBall();
  ASSERT_EQ(ball->holder, mate);
  bool shot = false;
  for (int32_t f = 0; f < 4 * 60 && !shot; ++f) {
    Player_StepGameFrame(1.0f / 60.0f);
    shot = ball->state == 3 && !ball->holder;
  }
  EXPECT_TRUE(shot);
}

// In stage 0 each code's computer-driven trainee gets its own row, once.
TEST_F(CHALLENGE_BEHAVIOR, EachCodesOwnRowIsPushedOnce) {
  StartSingle(CHALLENGE_KIND_PASSING, 5);
  GameType_InstallChallengeBehaviors();
  GameType_SetDrillStage(0);
  GAME_ACTOR* a = Slot(Home(), 2);
  GAME_ACTOR* partner = Slot(Home(), 3);
  struct ROW {
    int32_t code;
    const BEHAVIOR_DESC* row;
  };
  const ROW rows[] = {{CHALLENGE_KIND_LINE_COURSE, &BEHAVIOR_CHALLENGE_LINE_RUN},
                      {CHALLENGE_KIND_DRIBBLE_COURSE, &BEHAVIOR_CHALLENGE_COURSE_RUN},
                      {CHALLENGE_KIND_PASSING, &BEHAVIOR_CHALLENGE_PASS_OUT},
                      {CHALLENGE_KIND_SHOOTING, &BEHAVIOR_CHALLENGE_LONG_SHOOTER},
                      {CHALLENGE_KIND_ATTACK_BASKET, &BEHAVIOR_CHALLENGE_PLAY_BALL},
                      {CHALLENGE_KIND_GRAB_REBOUND, &BEHAVIOR_DRILL_REBOUND},
                      {CHALLENGE_KIND_STEAL, &BEHAVIOR_DRILL_DENY},
                      {CHALLENGE_KIND_DEFENSE, &BEHAVIOR_DRILL_GUARD_CONTEST},
                      {CHALLENGE_KIND_SCREEN_AND_ROLL, &BEHAVIOR_CHALLENGE_SCREEN_AND_ROLL},
                      {CHALLENGE_KIND_AROUND_THE_WORLD, &BEHAVIOR_CHALLENGE_PASS_OUT},
                      {CHALLENGE_KIND_TWO_MAN_REBOUND_POST, &BEHAVIOR_CHALLENGE_POST_DRILL},
                      {CHALLENGE_KIND_DENY_POSITION, &BEHAVIOR_CHALLENGE_WALK}};
  for (const ROW& row : rows) {
    SCOPED_TRACE(row.code);
    Behavior_ClearStack(a);
    GameType_SetActorDrillBehavior(a, row.code, partner);
    GameType_SetActorDrillBehavior(a, row.code, partner);
    ASSERT_NE(Behavior_FindEntry(a, row.row), nullptr);
    EXPECT_EQ(a->behavior_stack->count, 1);
  }
  // The court position holds x within 716.28.
  const float far[4] = {900.0f, 0.0f, 100.0f, 1.0f};
  GameType_PushChallengeCourtPosition(a, far);
  EXPECT_FLOAT_EQ(reinterpret_cast<const float*>(Behavior_GetTop(a)->params)[0], CHALLENGE_COURT_X_LIMIT);
}

// An attempt start draws the kind's random bits and nothing more: the
// formation pick (PASSING, STEAL), shooter or handler once, DENY_POSITION's target point
// twice, TWO_MAN_REBOUND_POST's shooting wing once and its post spot once
// more at the trainee's rebound.
TEST_F(CHALLENGE_BEHAVIOR, EachKindAdvancesTheGeneratorByItsOwnDraws) {
  struct CASE {
    int32_t kind;
    void (*start)();
    int32_t draws;
  };
  const CASE cases[] = {{CHALLENGE_KIND_PASSING, &GameType_StartPassingAttempt, 1},
                        {CHALLENGE_KIND_STEAL, &GameType_StartStealAttempt, 1},
                        {CHALLENGE_KIND_CHALLENGE_SHOT, &GameType_StartChallengeShotAttempt, 1},
                        {CHALLENGE_KIND_DEFENSE, &GameType_StartDefenseAttempt, 1},
                        {CHALLENGE_KIND_DENY_POSITION, &GameType_StartDenyPositionAttempt, 2},
                        {CHALLENGE_KIND_TWO_MAN_REBOUND_POST, &GameType_StartTwoManAttempt, 1}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.kind);
    StartSingle(c.kind, 21);
    // The kinds' own draws: the roles' rows (a shot, a handler's action)
    // draw for themselves.
    GameType_InstallChallengeBehaviors();
    DEFENCE_CHALLENGE_SERVICES defence = GameType_GetDefenceChallengeServices();
    defence.Behavior_PushChallengeBehavior = nullptr;
    GameType_SetDefenceChallengeServices(&defence);
    RANDOM_GENERATOR expected = Util_GetGameRandomGenerator();
    for (int32_t i = 0; i < c.draws; ++i) expected.Next();
    c.start();
    EXPECT_EQ(std::memcmp(&expected, &Util_GetGameRandomGenerator(), sizeof expected), 0);
    if (c.kind == CHALLENGE_KIND_TWO_MAN_REBOUND_POST) {
      GameType_GetChallengeHookState()->clock_running = 1;
      GameType_GetChallengeHookState()->attempt_over = 0;
      expected.Next();
      GameType_OnTwoManRebound(GameType_GetChallengeRoleActor(c.kind, 0));
      EXPECT_EQ(GameType_GetTwoManPhase(), 1);
      EXPECT_EQ(std::memcmp(&expected, &Util_GetGameRandomGenerator(), sizeof expected), 0);
    }
    CourtEval_EndDrill();
    GameType_EndChallengeDrill();
    GameType_ResetChallengeSession();
  }
  GameType_InstallChallengeBehaviors();
}

// Every kind in a default match: after its attempt start its computer
// players act, so within three seconds a player or the ball has moved.
TEST_F(CHALLENGE_BEHAVIOR, EveryKindsComputerPlayersActInAMatch) {
  default_clips_fixture::LOADED_CLIPS clips;
  for (int32_t kind = 1; kind < CHALLENGE_KIND_COUNT; ++kind) {
    SCOPED_TRACE(kind);
    StartSingle(kind, 41);
    GameType_InstallChallengeBehaviors();
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
      if (a->controller) a->controller->user_slot = -1;
    CourtEval_ResetDrillMatchups();
    GameType_GetChallengeHookState()->clock_running = 1;
    GameType_GetChallengeHookState()->attempt_over = 0;
    struct AT {
      GAME_ACTOR* actor;
      float x, z;
    };
    std::vector<AT> start;
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
      if (a->physics) start.push_back({a, a->physics->position[0], a->physics->position[2]});
    const GAME_BALL* ball = Ball_GetCurrentBall();
    const float ball_at[2] = {ball->position[0], ball->position[2]};
    float moved = 0.0f;
    for (int32_t f = 0; f < 3 * 60; ++f) Player_StepGameFrame(1.0f / 60.0f);
    for (const AT& at : start)
      moved = std::fmax(moved, std::hypot(at.actor->physics->position[0] - at.x, at.actor->physics->position[2] - at.z));
    const float ball_moved = std::hypot(ball->position[0] - ball_at[0], ball->position[2] - ball_at[1]);
    EXPECT_GT(std::fmax(moved, ball_moved), 30.0f);
    CourtEval_EndDrill();
    GameType_EndChallengeDrill();
    GameType_ResetChallengeSession();
  }
}

// A match frame of DENY_POSITION: the computer opponent, given the ball,
// walks to the record's target point.
TEST_F(CHALLENGE_BEHAVIOR, TheDenyOpponentWalksToTheTargetPoint) {
  default_clips_fixture::LOADED_CLIPS clips;
  StartSingle(CHALLENGE_KIND_DENY_POSITION, 9);
  GameType_InstallChallengeBehaviors();
  GameType_StartDenyPositionAttempt();
  GAME_ACTOR* opponent = GameType_GetChallengeRoleActor(CHALLENGE_KIND_DENY_POSITION, 2);
  ASSERT_NE(opponent, nullptr);
  float target[4];
  ASSERT_EQ(GameType_GetChallengeTargetPoint(GameType_GetDrillRecord(), target), 1);
  ASSERT_TRUE(Behavior_IsTopRow(opponent, &BEHAVIOR_DRILL_GO_TO));
  auto distance = [&] {
    const float* p = opponent->physics->position;
    return std::hypot(p[0] - target[0], p[2] - target[2]);
  };
  const float start = distance();
  for (int32_t i = 0; i < 60; ++i) Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_LT(distance(), start - 50.0f);
}

}  // namespace
}  // namespace challenge_behaviors_test
