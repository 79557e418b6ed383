// Giving a ball by the actor's kind in a match: players through the rules'
// give, bench, ball-boy and kind-3 actors by the non-player gives (a held
// ball let go first, no shooter after), any other kind leaves it free; the
// free-ball give and the take of the nearest held ball; the pick-up by
// kind, which stamps its time and tells the game type even when it gives
// nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/anim/state/game_timer.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/ball/core/ball_gives.h"
#include "gameplay/ball/core/game_ball.h"
#include "engine/input/actor_controller.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/rules/stats/box_recorders.h"
#include "tests/support/match_fixture.h"

namespace ball_gives_test {

using match_fixture::MATCH_TEST;

class GIVES_MATCH : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
  }
};

TEST_F(GIVES_MATCH, EachKindHasItsGive) {
  struct CASE {
    ACTOR_KIND kind;
    bool takes;
  };
  const CASE cases[] = {{ACTOR_KIND_PLAYER, true},  {ACTOR_KIND_BENCH, true}, {ACTOR_KIND_REFEREE, true},
                        {ACTOR_KIND_BALL_BOY, true}, {ACTOR_KIND_COACH, false}, {ACTOR_KIND_SECOND_COACH, false}};
  GAME_ACTOR* passer = Slot(Away(), 1);
  // The kinds the match has no actor of borrow a bench actor for the give.
  GAME_ACTOR* stand_in = Actor_GetNextOfKind(Actor_GetKindHead(ACTOR_KIND_BENCH));
  ASSERT_NE(stand_in, nullptr);
  for (const CASE& c : cases) {
    GAME_ACTOR* actor = c.kind == ACTOR_KIND_PLAYER ? Slot(Home(), 3) : Actor_GetKindHead(c.kind);
    if (!actor) actor = stand_in;
    const int32_t kind = actor->kind;
    actor->kind = c.kind;
    GAME_BALL* ball = Ball_GetCurrentBall();
    Ball_SetHolder(ball, passer);
    ball->flags = 0x6000000u;
    Ball_GiveToActorByKind(ball, actor);
    if (c.takes) {
      EXPECT_EQ(ball->holder, actor) << c.kind;
      EXPECT_EQ(Actor_IsHoldingBall(actor), 1) << c.kind;
      EXPECT_EQ(ball->state, 1) << c.kind;
      EXPECT_EQ(ball->flags & 0x6000000u, 0u) << c.kind;
      EXPECT_EQ(ball->release_state, 7) << "the passer let go first";
      EXPECT_EQ(ball->shooter, c.kind == ACTOR_KIND_PLAYER ? passer : nullptr) << c.kind;
    } else {
      EXPECT_EQ(ball->holder, passer) << c.kind;
    }
    actor->kind = kind;
    Ball_ResetCurrentBall();
  }
  EXPECT_EQ(Ball_GiveToActorByKind(nullptr, passer), 0);
  EXPECT_EQ(Ball_GiveToActorByKind(Ball_GetCurrentBall(), nullptr), 0);
}

TEST_F(GIVES_MATCH, TheFreeBallGiveAndTheTakeOfTheNearestHeldBall) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* holder = Slot(Away(), 2);
  GAME_ACTOR* taker = Slot(Home(), 2);
  Ball_SetHolder(ball, holder);
  Ball_GiveIfFree(taker);
  EXPECT_EQ(ball->holder, holder) << "a held ball stays";
  Ball_TakeNearestHeldBall(taker);
  EXPECT_EQ(ball->holder, taker);
  EXPECT_EQ(ball->last_holder, holder);

  Ball_ReleaseFromHolder(ball, 7);
  Ball_TakeNearestHeldBall(holder);  // nothing is held
  EXPECT_EQ(ball->holder, nullptr);
  Ball_GiveIfFree(holder);
  EXPECT_EQ(ball->holder, holder);
}

// The pass-or-drop action: with a target the holder's pass behaviour goes
// on his stack once and his input is cleared under the assist mark; without
// one the ball drops loose and still; an actor without a ball is untouched.
TEST_F(GIVES_MATCH, PassOrDropPushesThePassToTheTargetOnceOrDropsTheBall) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* holder = Slot(Home(), 1);
  GAME_ACTOR* mate = Slot(Home(), 2);
  Behavior_ClearStack(holder);
  Ball_SetHolder(ball, holder);
  ACTOR_CONTROLLER* c = holder->controller;
  c->assist_flags = 0;
  c->buttons = 0x13u;
  c->stick_magnitude = 0.8f;
  Ball_PassOrDropForActor(mate, holder);
  EXPECT_EQ(c->assist_flags, BALL_PASS_OR_DROP_ASSIST);
  EXPECT_EQ(c->buttons, 0u);
  EXPECT_EQ(c->stick_magnitude, 0.0f);
  ASSERT_TRUE(Behavior_IsTopRow(holder, &Behavior_PassToReceiver));
  BEHAVIOR_ENTRY* top = Behavior_GetTop(holder);
  EXPECT_EQ(Behavior_WordActor(static_cast<uint32_t>(Behavior_GetWord(top->params, 0))), mate);
  EXPECT_EQ(Behavior_WordBall(Behavior_GetWord(top->params, 1)), ball);
  Ball_PassOrDropForActor(Slot(Home(), 3), holder);
  EXPECT_EQ(Behavior_GetTop(holder), top) << "the pass on top is not pushed again";
  EXPECT_EQ(ball->holder, holder);

  Behavior_ClearStack(holder);
  ball->velocity[0] = 120.0f;
  ball->spin[1] = 3.0f;
  Ball_PassOrDropForActor(nullptr, holder);
  EXPECT_EQ(ball->holder, nullptr);
  EXPECT_EQ(ball->state, 7);
  EXPECT_EQ(ball->last_holder, holder);
  EXPECT_EQ(ball->velocity[0], 0.0f);
  EXPECT_EQ(ball->spin[1], 0.0f);
  EXPECT_EQ(Behavior_GetTop(holder), nullptr);

  c->buttons = 0x13u;
  Ball_PassOrDropForActor(mate, holder);  // no ball now
  EXPECT_EQ(c->buttons, 0x13u);
  EXPECT_EQ(Behavior_GetTop(holder), nullptr);
  Ball_PassOrDropForActor(mate, nullptr);
  c->assist_flags = 0;
}

std::vector<std::string> g_heard;

TEST_F(GIVES_MATCH, APickUpGivesByKindAndAlwaysStampsItsTime) {
  BALL_GIVE_SERVICES s{};
  s.CourtEval_PlayBallCatchSound = [](GAME_BALL*) { g_heard.emplace_back("sound"); };
  s.Presentation_PostPlayerPickupBallEvent = [](GAME_ACTOR*, GAME_BALL*) { g_heard.emplace_back("event"); };
  s.CourtEval_PostBallSaveOutcome = [](GAME_ACTOR*, int32_t o) { g_heard.push_back("save " + std::to_string(o)); };
  s.GameType_OnBallPickedUp = [](GAME_BALL*, GAME_ACTOR*) { g_heard.emplace_back("game type"); };
  Ball_SetGiveServices(&s);
  GAME_ACTOR* stand_in = Actor_GetNextOfKind(Actor_GetKindHead(ACTOR_KIND_BENCH));
  ASSERT_NE(stand_in, nullptr);
  struct CASE {
    ACTOR_KIND kind;
    bool held_before, takes, credited;
    std::vector<std::string> heard;
  };
  const CASE cases[] = {
      {ACTOR_KIND_PLAYER, false, true, true, {"sound", "event", "save 3", "game type"}},
      {ACTOR_KIND_BENCH, false, true, false, {"sound", "game type"}},
      {ACTOR_KIND_BALL_BOY, false, false, false, {"sound", "game type"}},
      {ACTOR_KIND_PLAYER, true, false, false, {"game type"}},  // held: no give, no sound
  };
  float now = 50.0f;
  for (const CASE& c : cases) {
    GAME_ACTOR* actor = c.kind == ACTOR_KIND_PLAYER ? Slot(Home(), 4) : stand_in;
    const int32_t kind = actor->kind;
    actor->kind = c.kind;
    GAME_BALL* ball = Ball_GetCurrentBall();
    if (c.held_before) Ball_SetHolder(ball, Slot(Away(), 1));
    g_heard.clear();
    GameTimer_SetRootSeconds(now += 1.0f);
    Ball_PickUpByActor(ball, actor);
    EXPECT_EQ(ball->holder == actor, c.takes) << c.kind;
    EXPECT_EQ(ball->possession_credit == actor, c.credited) << c.kind;
    EXPECT_FLOAT_EQ(ball->pick_up_time, now) << c.kind;
    EXPECT_EQ(g_heard, c.heard) << c.kind;
    actor->kind = kind;
    Ball_ResetCurrentBall();
  }
  Ball_SetGiveServices(nullptr);
}

// A player's catch of a pass in flight: sound, give, credit, the pass
// completion named by the passer, flags 22 and 23 cleared and the gains
// told in their order; a quiet catch keeps the credit; a referee's catch
// stops after the give; a held ball is not taken from its holder.
std::vector<std::string> g_catch_calls;

TEST_F(GIVES_MATCH, ACatchRunsItsBookkeepingInOrderAndAQuietOneKeepsTheCredit) {
  BALL_GIVE_SERVICES s{};
  s.CourtEval_PlayBallCatchSound = [](GAME_BALL*) { g_catch_calls.push_back("sound"); };
  s.CourtEval_ClearOutOfBoundsWatch = [] { g_catch_calls.push_back("watch"); };
  s.TeamAI_OnPlayerGainsBall = [](GAME_ACTOR*) { g_catch_calls.push_back("gains"); };
  s.Ball_OnSetPlayPassCaught = [](GAME_ACTOR*, float) { g_catch_calls.push_back("completion"); };
  s.drill_catch_hook = [](GAME_ACTOR*, GAME_BALL*) { g_catch_calls.push_back("drill"); };
  s.TeamAI_OnPossessionGained = [](GAME_ACTOR*, GAME_BALL*) { g_catch_calls.push_back("team AI"); };
  s.GameMode_OnBallCaught = [](GAME_ACTOR*) { g_catch_calls.push_back("game mode"); };
  Ball_SetGiveServices(&s);
  GAME_ACTOR* passer = Slot(Home(), 1);
  GAME_ACTOR* catcher = Slot(Home(), 2);
  GAME_ACTOR* earlier = Slot(Home(), 4);
  GAME_BALL* ball = Ball_GetCurrentBall();
  struct CASE {
    uint32_t flags;
    GAME_ACTOR* credit_after;
  } cases[] = {{0, catcher}, {BALL_CATCH_QUIET, earlier}};
  for (const CASE& c : cases) {
    g_catch_calls.clear();
    Ball_SetHolder(ball, passer);
    Ball_ReleaseFromHolder(ball, 8);  // the pass: the passer is the shooter
    ball->possession_credit = earlier;
    ball->flags |= 0x200u;
    catcher->anim_state->state_flags = BALL_CATCH_CLEARED_ANIM_FLAGS | 1u;
    Rules_GetPlayTally()->catcher = nullptr;
    Ball_CatchByActor(catcher, ball, c.flags);
    EXPECT_EQ(Rules_GetPlayTally()->catcher, c.flags ? nullptr : catcher) << "the box score's catch, not in a quiet one";
    EXPECT_EQ(ball->holder, catcher);
    EXPECT_EQ(ball->state, 1);
    EXPECT_EQ(ball->possession_credit, c.credit_after) << c.flags;
    EXPECT_EQ(catcher->anim_state->state_flags, 1u);
    EXPECT_EQ(ball->flags & 0x200u, 0u) << "the rules' gain clears the counting mark";
    const std::vector<std::string> order = {"sound", "watch", "gains", "completion", "team AI", "game mode"};
    EXPECT_EQ(g_catch_calls, order) << "no drill hook without the override switch";
    Ball_ReleaseFromHolder(ball, 7);
  }
  // A referee's catch gives the ball and stops; a held ball stays held.
  g_catch_calls.clear();
  GAME_ACTOR* referee = Actor_GetKindHead(ACTOR_KIND_REFEREE);
  ball->possession_credit = earlier;
  Ball_CatchByActor(referee, ball, 0);
  EXPECT_EQ(ball->holder, referee);
  EXPECT_EQ(ball->possession_credit, earlier);
  EXPECT_EQ(g_catch_calls, std::vector<std::string>{"sound"});
  Ball_CatchByActor(catcher, ball, 0);
  EXPECT_EQ(ball->holder, referee) << "a catch never takes a held ball";
  EXPECT_EQ(ball->possession_credit, catcher) << "its player bookkeeping still runs";
  Ball_ReleaseFromHolder(ball, 7);
  Ball_SetGiveServices(nullptr);
}

}  // namespace ball_gives_test
