#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "engine/math/random.h"
#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/anim_step.h"
#include "gameplay/ball/actions/ball_actor_anim.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/restarts/restart_record.h"
#include "gameplay/behavior/restarts/restart_steps.h"
#include "gameplay/behavior/restarts/throw_in_rows.h"
#include "gameplay/gametype/normal/game_state_steps.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/flow/restart_rules.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/passes/inbound_passer.h"
#include "gameplay/teamai/states/one_shot_state.h"
#include "gameplay/teamai/core/substitutions.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace restart_match_test {

constexpr float kFrame = 1.0f / 60.0f;

// A match started in the game start's own order with the default clip set,
// stepped frame by frame through the gameplay step.
class RESTART_MATCH_TEST : public match_fixture::GAME_START_TEST {
 protected:
  default_clips_fixture::LOADED_CLIPS clips;
  void SetUp() override {
    GAME_START_TEST::SetUp();
    Util_GetGameRandomGenerator().Seed(17);
    Player_StartGame(1);
  }
  void TearDown() override {
    Behavior_ResetRestartModules();
    GAME_START_TEST::TearDown();
  }
  static GAME_ACTOR* TossingReferee() {
    for (GAME_ACTOR* f = Actor_GetKindHead(ACTOR_KIND_REFEREE); f; f = Actor_GetNextOfKind(f))
      if (Actor_AsStaff(f)->kind_index == 1) return f;
    return nullptr;
  }
  // The away side throws in after a made basket: its slot-1 player is the
  // thrower-in, his spot behind the end line the away side defends.
  static GAME_ACTOR* MadeBasketThrowIn(float spot[4]) {
    RULES_STATE* rules = Rules_GetState();
    rules->offence = Away();
    rules->defence = Home();
    GAME_ACTOR* thrower = Slot(Away(), 1);
    rules->inbounder = thrower;
    rules->made_basket = 1;
    const float d = static_cast<float>(Away()->court_side->attack_direction);
    const float at[4] = {-335.28f, 0.0f, -d * 1537.56f, 1.0f};
    for (int32_t i = 0; i < 4; ++i) spot[i] = at[i];
    Rules_SetInboundSpot(Away(), spot);
    return thrower;
  }
  static float Distance(const GAME_ACTOR* a, const float p[4]) {
    const float dx = a->physics->position[0] - p[0], dz = a->physics->position[2] - p[2];
    return std::sqrt(dx * dx + dz * dz);
  }
};

TEST_F(RESTART_MATCH_TEST, APeriodStartsWithTheTipOffAndAMadeBasketBecomesAStagedInbound) {
  GAME_ACTOR* referee = TossingReferee();
  ASSERT_NE(referee, nullptr);
  // The period starts: the tossing referee holds the ball, the jumpers hold
  // for the jump ball and everyone else stands. The set-up takes a free
  // ball; the game start left it in a referee's hands.
  Ball_ReleaseFromHolder(Ball_GetCurrentBall(), 8);
  GameType_SetState(7);
  for (int32_t f = 0; f < 30; ++f) Player_StepGameFrame(kFrame);
  GAME_BALL* ball = Ball_GetCurrentBall();
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(ball->holder, referee);
  EXPECT_EQ(ball->state, 1);
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    const bool jumper = Actor_GetCourtSlot(p) == 5;
    ASSERT_NE(Behavior_GetTop(p), nullptr);
    EXPECT_EQ(Behavior_GetTop(p)->row, jumper ? &Behavior_HoldWithStateFlag : &BEHAVIOR_TIP_OFF_STAND);
    if (jumper) EXPECT_NE(p->anim_state->flag_word1 & (1u << 3), 0u) << "the jump-ball hold mark";
  }
  EXPECT_EQ(Behavior_GetRestartRecord()->tip_off_count, 1) << "one set-up for the period";
  EXPECT_EQ(GameType_GetCurrentStateId(), 7);

  // A made basket: the away side inbounds from behind its own baseline.
  RULES_STATE* rules = Rules_GetState();
  rules->offence = Away();
  rules->defence = Home();
  GAME_ACTOR* thrower = Slot(Away(), 1);
  rules->inbounder = thrower;
  const float d = static_cast<float>(Away()->court_side->attack_direction);
  const float spot[4] = {120.0f, 0.0f, -d * 1500.0f, 1.0f};
  Rules_SetInboundSpot(Away(), spot);
  Place(thrower, 200.0f, 0.0f);
  GameType_SetState(8);
  Behavior_ClearStack(thrower);
  Behavior_PushTakeInboundSpot(thrower, spot, d > 0.0f ? 0 : 0x8000);
  const float start = Distance(thrower, spot);
  // While the thrower-in's skip mark holds, no pass may reach him.
  thrower->anim_state->busy_mark = 1;
  thrower->anim_state->busy_since = GameTimer_GetRootSeconds();
  for (int32_t f = 0; f < 120; ++f) {
    Player_StepGameFrame(kFrame);
    ASSERT_EQ(GameType_GetCurrentStateId(), 8) << "frame " << f;
    ASSERT_EQ(Behavior_GetTop(thrower)->row, &BEHAVIOR_TAKE_INBOUND_SPOT) << "frame " << f;
  }
  // The thrower-in walks to the baseline spot; the referee's hand-over
  // waits, frame by frame.
  EXPECT_LT(Distance(thrower, spot), start - 50.0f);
  EXPECT_EQ(ball->holder, referee);
  EXPECT_EQ(Behavior_GetRestartRecord()->inbound_pass_started, 0);
  // Once a pass may reach him the referee hands him the ball.
  thrower->anim_state->busy_mark = 0;
  Player_StepGameFrame(kFrame);
  EXPECT_EQ(ball->holder, thrower);
}

// A made basket's thrower-in who stands on his line may play any idle of
// his table while he waits: each plays once, ends within a few seconds and
// leaves him where he stood, free to turn and take the ball. Before, the
// table held standing and shuffle loops: a one-shot of a loop never ends, so
// the standing loop kept him locked with the ball until the count ran out
// and a shuffle carried him along the line.
// The game's first tip finds the ball in the referee's hands. Straight
// from the start of play, or from the opening the teaser ran in, it is set
// up all the same; from any other state a held ball is no tip's.
TEST_F(RESTART_MATCH_TEST, TheFirstTipFromTheStartOfPlayOrTheOpeningIsSetUpWithTheRefereeHoldingTheBall) {
  GAME_ACTOR* referee = TossingReferee();
  ASSERT_NE(referee, nullptr);
  for (const auto& [from, set_up] : {std::pair{GAME_STATE_START, 1}, std::pair{GAME_STATE_OPENING, 1},
                                     std::pair{GAME_STATE_DEAD_BALL, 0}}) {
    SCOPED_TRACE(from);
    Behavior_GetRestartRecord()->tip_off_count = 0;
    GAME_BALL* ball = Ball_GetCurrentBall();
    if (ball->holder != referee) {
      if (ball->holder) Ball_ReleaseFromHolder(ball, 8);
      Ball_AttachToActor(ball, referee);
    }
    GameType_SetState(from);
    GameType_SetState(GAME_STATE_JUMP_BALL);
    Player_StepGameFrame(kFrame);
    EXPECT_EQ(Behavior_GetRestartRecord()->tip_off_count, set_up);
  }
}

TEST_F(RESTART_MATCH_TEST, EveryIdleOfTheThrowerInOnHisLinePlaysOnceWhereHeStands) {
  RULES_STATE* rules = Rules_GetState();
  rules->offence = Away();
  rules->defence = Home();
  GAME_ACTOR* thrower = Slot(Away(), 1);
  rules->inbounder = thrower;
  rules->made_basket = 1;
  const float d = static_cast<float>(Away()->court_side->attack_direction);
  const float spot[4] = {120.0f, 0.0f, -d * 1537.56f, 1.0f};
  const int32_t heading = d > 0.0f ? 0 : 0x8000;
  Rules_SetInboundSpot(Away(), spot);
  GameType_SetState(8);
  // No pass reaches him: the referee keeps the ball.
  auto Step = [thrower]() {
    thrower->anim_state->busy_mark = 1;
    thrower->anim_state->busy_since = GameTimer_GetRootSeconds();
    Player_StepGameFrame(kFrame);
  };
  for (const uint32_t name : BEHAVIOR_INBOUND_IDLE_CLIP_NAMES) {
    SCOPED_TRACE(name);
    Rules_RestartThrowInCount();  // a fresh count for each
    Place(thrower, spot[0], spot[2]);
    Anim_TurnActorTo(thrower, heading);
    Behavior_ClearStack(thrower);
    BEHAVIOR_ENTRY* e = Behavior_PushTakeInboundSpot(thrower, spot, heading);
    ASSERT_NE(e, nullptr);
    Behavior_SetWord(e->params, 9, 0);  // no idle of the row's own draw
    for (int32_t f = 0; f < 30; ++f) Step();
    const ANIM_CLIP* clip = Anim_FindSingleActorAnim(name, 0, 1);
    ASSERT_NE(clip, nullptr) << "the default set has it";
    const float at[4] = {thrower->physics->position[0], 0.0f, thrower->physics->position[2], 1.0f};
    ASSERT_EQ(TeamAI_StartOneShot(thrower, clip, 1.0f, 0, 0.0f), 1);
    int32_t f = 0;
    for (; f < 5 * 60 && TeamAI_IsScriptedOneShot(thrower); ++f) Step();
    ASSERT_EQ(GameType_GetCurrentStateId(), 8);
    EXPECT_FALSE(TeamAI_IsScriptedOneShot(thrower)) << "the idle ends";
    EXPECT_EQ(thrower->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u) << "and leaves him free";
    EXPECT_LT(Distance(thrower, at), 10.0f) << "where he stood";
  }
  thrower->anim_state->busy_mark = 0;
}

// After a made basket the referee who holds the ball waits for the
// thrower-in at his spot: the ball comes once he stands on his line behind
// the end line, and he throws it in from there. Before, the referee handed
// it to him wherever he stood.
TEST_F(RESTART_MATCH_TEST, AfterAMadeBasketTheRefereeHandsTheBallOnceTheThrowerInIsOnHisLine) {
  GAME_ACTOR* referee = TossingReferee();
  ASSERT_NE(referee, nullptr);
  GAME_BALL* ball = Ball_GetCurrentBall();
  RULES_STATE* rules = Rules_GetState();
  float spot[4];
  GAME_ACTOR* thrower = MadeBasketThrowIn(spot);
  const float d = static_cast<float>(Away()->court_side->attack_direction);
  Place(thrower, 100.0f, -d * 900.0f);
  Behavior_ClearStack(thrower);
  if (ball->holder != referee) {
    if (ball->holder) Ball_ReleaseFromHolder(ball, 8);
    Ball_AttachToActor(ball, referee);
  }
  GameType_SetState(8);
  int32_t f = 0;
  for (; f < 8 * 60 && ball->holder != thrower; ++f) {
    Player_StepGameFrame(kFrame);
    ASSERT_EQ(GameType_GetCurrentStateId(), 8) << "frame " << f;
  }
  ASSERT_EQ(ball->holder, thrower) << "the ball reaches him";
  EXPECT_GT(f, 60) << "after his walk";
  EXPECT_GT(std::fabs(thrower->physics->position[2]), 1432.56f) << "beyond the end line";
  EXPECT_LT(Distance(thrower, spot), 110.0f) << "at his spot";
  rules->made_basket = 0;
}

// A made basket's thrower-in who runs the baseline stays on his line: out
// of bounds, no farther behind the end line than his spot's margin, however
// his turn into the run carries him. Before, the run was bounded in x only,
// and a thrower-in who turned into it curved metres onto the court or past
// the end line.
TEST_F(RESTART_MATCH_TEST, AThrowerInRunningTheBaselineStaysOnHisLine) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  RULES_STATE* rules = Rules_GetState();
  float spot[4];
  GAME_ACTOR* thrower = MadeBasketThrowIn(spot);
  const float d = static_cast<float>(Away()->court_side->attack_direction);
  GameType_SetState(8);
  Behavior_GetRestartRecord()->inbound_pass_started = 1;
  struct START {
    float x, z;
    int32_t facing;
  };
  // At the spot facing the court, and just behind the line facing along it
  // toward the court's side of the run.
  const START starts[] = {{spot[0], spot[2], d > 0.0f ? 0 : 0x8000}, {-600.0f, -d * 1460.0f, 0x4000}};
  for (const START& s : starts) {
    SCOPED_TRACE(s.x);
    // He stands there: no motion of an earlier frame carries him.
    Place(thrower, s.x, s.z);
    Ball_RestoreActorDefaultAnim(thrower);
    Anim_ResetMoveSpring(thrower);
    Anim_SetLocomotion(thrower->anim_state, s.facing, 0.0f);
    for (int32_t i = 0; i < 3; ++i) thrower->physics->velocity[i] = 0.0f;
    Anim_TurnActorTo(thrower, s.facing);
    Behavior_ClearStack(thrower);
    if (ball->holder != thrower) {
      if (ball->holder) Ball_ReleaseFromHolder(ball, 8);
      Ball_AttachToActor(ball, thrower);
    }
    Rules_RestartThrowInCount();
    ASSERT_NE(TeamAI_PushInboundPasser(thrower, {1.0f, 600.0f, 1.0f, 0.0f, 1, 0, 1}), nullptr);
    float deepest = 0.0f, nearest = 1e9f;
    for (int32_t f = 0; f < 90 && ball->holder == thrower && GameType_GetCurrentStateId() == 8; ++f) {
      thrower->anim_state->busy_mark = 1;  // no pass: the run alone
      thrower->anim_state->busy_since = GameTimer_GetRootSeconds();
      Player_StepGameFrame(kFrame);
      const float beyond = std::fabs(thrower->physics->position[2]) - 1432.56f;
      deepest = std::fmax(deepest, beyond);
      nearest = std::fmin(nearest, beyond);
    }
    EXPECT_GT(nearest, 0.0f) << "he never steps onto the court";
    EXPECT_LT(deepest, std::fabs(spot[2]) - 1432.56f + 130.0f) << "nor far past the end line";
  }
  thrower->anim_state->busy_mark = 0;
  rules->made_basket = 0;
}

// A made basket's thrower-in who has the ball and stands a little inside
// the court, facing it (he slid past his spot as he stopped on his line),
// turns back to the spot where he stands and steps onto his line. Before,
// he ran where he faced and turned slowly toward the spot behind him: he
// circled it, metres wide, out past the end line until the count ran out.
TEST_F(RESTART_MATCH_TEST, AThrowerInWithTheBallWhoSlidPastHisSpotTurnsBackOntoHisLine) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  RULES_STATE* rules = Rules_GetState();
  float spot[4];
  GAME_ACTOR* thrower = MadeBasketThrowIn(spot);
  const float d = static_cast<float>(Away()->court_side->attack_direction);
  const int32_t into_court = d > 0.0f ? 0 : 0x8000;
  GameType_SetState(8);
  struct START {
    float inside, aside;  // cm toward the court and along the line from the spot
  };
  const START starts[] = {{55.0f, 0.0f}, {60.0f, 40.0f}, {90.0f, -30.0f}};
  for (const START& s : starts) {
    SCOPED_TRACE(s.inside);
    Place(thrower, spot[0] + s.aside, spot[2] + d * s.inside);
    Ball_RestoreActorDefaultAnim(thrower);
    Anim_ResetMoveSpring(thrower);
    Anim_SetLocomotion(thrower->anim_state, into_court, 0.0f);
    Anim_TurnActorTo(thrower, into_court);
    Behavior_ClearStack(thrower);
    if (ball->holder != thrower) {
      if (ball->holder) Ball_ReleaseFromHolder(ball, 8);
      Ball_AttachToActor(ball, thrower);
    }
    ASSERT_NE(Behavior_PushTakeInboundSpot(thrower, spot, into_court), nullptr);
    float farthest = 0.0f;
    bool on_line = false;
    for (int32_t f = 0; f < 3 * 60 && !on_line; ++f) {
      thrower->anim_state->busy_mark = 1;  // no pass: the walk alone
      thrower->anim_state->busy_since = GameTimer_GetRootSeconds();
      Player_StepGameFrame(kFrame);
      ASSERT_EQ(GameType_GetCurrentStateId(), 8) << "frame " << f;
      farthest = std::fmax(farthest, Distance(thrower, spot));
      const float at[4] = {thrower->physics->position[0], 0.0f, thrower->physics->position[2], 1.0f};
      on_line = Behavior_IsOnInboundLine(at, spot, 0) != 0;
    }
    EXPECT_TRUE(on_line) << "he reaches his line";
    EXPECT_LT(farthest, 200.0f) << "without running off";
  }
  thrower->anim_state->busy_mark = 0;
  rules->made_basket = 0;
}

// A substitution at a made basket's throw-in that takes the thrower-in off
// leaves his actor carrying the player who came on from the bench, far
// from the spot: the throw-in goes to a player on the court near the end
// line, who walks to the spot and has the ball there before the count
// runs out. Before, the rules kept the actor as thrower-in, and the
// player from the bench crossed the whole court to the spot while the
// count ran.
TEST_F(RESTART_MATCH_TEST, AThrowerInSubstitutedAtAMadeBasketHandsTheThrowInToAPlayerOnTheCourt) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  RULES_STATE* rules = Rules_GetState();
  float spot[4];
  MadeBasketThrowIn(spot);
  const float d = static_cast<float>(Away()->court_side->attack_direction);
  rules->inbound_team = Away();
  // The away side stands around the basket it defends, the thrower-in
  // nearest the end line.
  const float near_line[5][2] = {{150.0f, 1150.0f}, {-250.0f, 1200.0f}, {-100.0f, 1250.0f},
                                 {200.0f, 1300.0f}, {-300.0f, 1380.0f}};
  for (int32_t slot = 1; slot <= 5; ++slot)
    Place(Slot(Away(), slot), near_line[slot - 1][0], -d * near_line[slot - 1][1]);
  GAME_ACTOR* leaving = Slot(Away(), 5);
  rules->inbounder = leaving;
  GameType_SetState(8);
  PLAYERDATA* entering = Actor_GetPlayerRow(Away()->first_bench);
  ASSERT_NE(entering, nullptr);
  Away()->control->pairs[0] = {leaving, entering};
  Away()->control->pair_count = 1;
  TeamAI_ExecuteSubstitutions(Away()->control);
  ASSERT_EQ(Actor_GetPlayerRow(leaving), entering) << "the actor carries the player who came on";
  GAME_ACTOR* thrower = rules->inbounder;
  ASSERT_NE(thrower, nullptr);
  EXPECT_NE(thrower, leaving);
  EXPECT_EQ(thrower->team, Away());
  EXPECT_GT(Actor_GetCourtSlot(thrower), 0);
  EXPECT_LT(Distance(thrower, spot), 600.0f) << "one who stands near the end line";
  // The throw-in goes on: he walks to the spot and has the ball there
  // while the count still runs.
  bool held_on_line = false;
  for (int32_t f = 0; f < 12 * 60 && !held_on_line && GameType_GetCurrentStateId() == 8; ++f) {
    Player_StepGameFrame(kFrame);
    const float at[4] = {thrower->physics->position[0], 0.0f, thrower->physics->position[2], 1.0f};
    held_on_line = ball->holder == thrower && Behavior_IsOnInboundLine(at, spot, 1) != 0;
    if (held_on_line) EXPECT_GT(Rules_GetThrowInClock()->value, 0.0f) << "before the count ran out";
  }
  EXPECT_TRUE(held_on_line);
  rules->made_basket = 0;
  TeamAI_ResetSubstitutions();
}

}  // namespace restart_match_test
