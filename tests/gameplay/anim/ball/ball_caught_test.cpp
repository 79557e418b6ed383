#include "gameplay/anim/ball/ball_caught.h"

#include <gtest/gtest.h>

#include <vector>

#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/defence/ball_chase.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/stats/box_layout.h"
#include "gameplay/rules/stats/box_recorders.h"
#include "gameplay/rules/state/rules_catch.h"
#include "gameplay/rules/fouls/rules_events.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/stats/shot_box_records.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "gameplay/teamai/events/steal_posts.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/match_fixture.h"

namespace ball_caught_test {

using match_fixture::MATCH_TEST;

struct WORLD {
  std::vector<int32_t> steps;
  int32_t caught_events = 0;
  int32_t game_type_error = 0;
};
WORLD world;
const ANIM_STATE_DESC kCategory13 = {0x13000000u};

class BALL_CAUGHT_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    world = WORLD{};
    TeamAI_ResetSteals();
    GameTimer_InitRoot();
    GameTimer_StepRoot(2.0f);
    ball = Ball_GetCurrentBall();
    passer = Slot(Home(), 1);
    mate = Slot(Home(), 2);
    defender = Slot(Away(), 1);
    ANIM_BALL_CAUGHT_SERVICES sv{};
    sv.Presentation_PostBallCaughtEvent = [](GAME_ACTOR*, GAME_BALL*) { ++world.caught_events; };
    sv.GameType_OnCatch = [](GAME_BALL*, GAME_ACTOR*) { return world.game_type_error; };
    Anim_SetBallCaughtServices(&sv);
    Anim_SetBallCaughtTrace([](int32_t step) { world.steps.push_back(step); });
    GameType_SetState(GAME_STATE_LIVE);
    Ball_SetHolder(ball, passer);
  }
  void TearDown() override {
    Anim_SetBallCaughtTrace(nullptr);
    Anim_SetBallCaughtServices(nullptr);
    GameMode_SetPlayType(0);
    GameMode_SetPlayTypeOption(0);
    GameTimer_DetachRoot();
    MATCH_TEST::TearDown();
  }
  // The home team has the ball again, as at set-up: a defender's catch
  // changes possession.
  void HomeOnOffence() {
    Rules_GetState()->offence = Home();
    Rules_GetState()->defence = Away();
  }
  // The ball leaves the passer in the state and reaches the receiver.
  int32_t Catch(GAME_ACTOR* receiver, int32_t state) {
    Ball_ReleaseFromHolder(ball, state);
    return Rules_GiveBallToActor(ball, receiver);
  }
  GAME_BALL* ball = nullptr;
  GAME_ACTOR* passer = nullptr;
  GAME_ACTOR* mate = nullptr;
  GAME_ACTOR* defender = nullptr;
};

std::vector<int32_t> Steps(int32_t first, int32_t last) {
  std::vector<int32_t> v;
  for (int32_t n = first; n <= last; ++n) v.push_back(n);
  return v;
}

TEST_F(BALL_CAUGHT_TEST, StepsRunInOrderAndStopWhereThePlayEnds) {
  struct CASE {
    const char* name;
    int32_t game_state, play_type, option, error;
    std::vector<int32_t> steps;
  } cases[] = {
      {"live play", GAME_STATE_LIVE, 0, 0, 0, Steps(1, 19)},
      {"game state 2", 2, 0, 0, 0, Steps(1, 2)},
      {"play type 3, option 0", GAME_STATE_LIVE, 3, 0, 0, Steps(1, 17)},
      {"play type 3, option 2", GAME_STATE_LIVE, 3, 2, 0, Steps(1, 19)},
      {"the drill's catch", GAME_STATE_LIVE, 4, 1, 0, Steps(1, 9)},
      {"a game type's error", GAME_STATE_LIVE, 0, 0, 7, Steps(1, 9)},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    world.steps.clear();
    GameType_SetState(c.game_state);
    GameMode_SetPlayType(c.play_type);
    GameMode_SetPlayTypeOption(c.option);
    world.game_type_error = c.error;
    EXPECT_EQ(Catch(mate, 5), c.error);
    EXPECT_EQ(world.steps, c.steps);
  }
}

TEST_F(BALL_CAUGHT_TEST, HandOverRunsTheBookkeepingToo) {
  Behavior_GiveBall(passer, mate, 0, 0);
  EXPECT_EQ(ball->holder, mate);
  EXPECT_EQ(ball->previous_state, 1) << "from hand to hand";
  EXPECT_EQ(world.steps, Steps(1, 19));
  EXPECT_EQ(Rules_GetCatchRecord()->holder, mate);
}

TEST_F(BALL_CAUGHT_TEST, GameState2OnlyStartsEveryoneTrackingTheBall) {
  GameType_SetState(2);
  ball->spin[0] = 3.0f;
  ball->flags = ANIM_BALL_CAUGHT_CLEARS | ANIM_BALL_FLAG_STEAL_BLOCKED;
  Catch(defender, 5);
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) EXPECT_EQ(a->tracked_ball, ball);
  EXPECT_EQ(ball->spin[0], 3.0f) << "nothing past the first step";
  EXPECT_EQ(ball->flags, ANIM_BALL_CAUGHT_CLEARS | ANIM_BALL_FLAG_STEAL_BLOCKED);
  EXPECT_EQ(TeamAI_GetStealCount(), 0);
  EXPECT_EQ(world.caught_events, 0);
  EXPECT_EQ(Rules_GetCatchRecord()->holder, nullptr);

  GameType_SetState(GAME_STATE_LIVE);
  Catch(mate, 5);
  EXPECT_EQ(ball->spin[0], 0.0f);
  EXPECT_EQ(ball->rotation[0], 1.0f);
  EXPECT_EQ(ball->flags, 0u);
  EXPECT_EQ(world.caught_events, 1);
  EXPECT_EQ(Rules_GetCatchRecord()->holder, mate);
}

TEST_F(BALL_CAUGHT_TEST, DefenderCatchAfterAnOpponentsPassPostsTheStealOnce) {
  ASSERT_EQ(Rules_GetState()->defence, defender->team);
  Catch(mate, 5);
  EXPECT_EQ(TeamAI_GetStealCount(), 0) << "a team-mate's catch";
  Ball_SetHolder(ball, passer);
  Catch(defender, 5);
  EXPECT_EQ(TeamAI_GetStealCount(), 1);
  EXPECT_EQ(TeamAI_GetLastStealer(), defender);
  Catch(defender, 5);
  EXPECT_EQ(TeamAI_GetStealCount(), 1) << "the same ball's steal is posted once";

  // A new possession's steal, credited to the hand-over's actor.
  GAME_ACTOR* other = Slot(Away(), 2);
  TeamAI_ResetSteals();
  HomeOnOffence();
  Ball_SetHolder(ball, passer);
  ball->hand_over_actor = other;
  Catch(defender, 5);
  EXPECT_EQ(TeamAI_GetLastStealer(), other);
  ball->hand_over_actor = nullptr;
}

// A posted steal is the stealer's steal and the passer's turnover in the
// box score; once the other team has caught the ball again, in live play or
// at a throw-in, the same team's next interception is a new steal.
TEST_F(BALL_CAUGHT_TEST, AnInterceptionIsTheStealersStealAndThePassersTurnover) {
  BoxScoreBlock* steals = Rules_GetPlayerGameRecord(defender);
  BoxScoreBlock* losses = Rules_GetPlayerGameRecord(passer);
  ASSERT_NE(steals, nullptr);
  ASSERT_NE(losses, nullptr);
  const auto game = [](const BoxScoreBlock* b, int32_t group) { return b->period_groups[0][group]; };  // the game
  Catch(defender, 5);
  EXPECT_EQ(game(steals, BOX_GROUP_STEALS), 1);
  EXPECT_EQ(game(losses, BOX_GROUP_TURNOVERS), 1);
  Catch(defender, 5);
  EXPECT_EQ(game(steals, BOX_GROUP_STEALS), 1) << "the same steal caught again";

  GameTimer_StepRoot(1.0f);
  HomeOnOffence();
  Catch(passer, 5);  // home has the ball again
  GameTimer_StepRoot(1.0f);
  Catch(defender, 5);
  EXPECT_EQ(TeamAI_GetStealCount(), 2);
  EXPECT_EQ(game(steals, BOX_GROUP_STEALS), 2);
  EXPECT_EQ(game(losses, BOX_GROUP_TURNOVERS), 2);

  // Home's possession starts with a throw-in (caught while the ball is
  // dead), its first pass of live play is cut: a new steal too.
  GameTimer_StepRoot(1.0f);
  HomeOnOffence();
  GameType_SetState(GAME_STATE_DEAD_BALL);
  Catch(passer, 5);
  GameType_SetState(GAME_STATE_LIVE);
  GameTimer_StepRoot(1.0f);
  Catch(defender, 5);
  EXPECT_EQ(TeamAI_GetStealCount(), 3);
  EXPECT_EQ(game(steals, BOX_GROUP_STEALS), 3);
  EXPECT_EQ(game(losses, BOX_GROUP_TURNOVERS), 3);
}

// A pass knocked loose by a defender and taken by the defence: the passer
// lost the ball (his turnover) and the steal is the deflector's, whoever of
// his side picks the ball up. A ball his own side recovers is no turnover,
// and a released shot gives the ball up without losing it. The holder
// whose catch won the ball loses it when it is stripped from his hands.
TEST_F(BALL_CAUGHT_TEST, ADeflectedPassTakenByTheDefenceIsThePassersTurnoverAndTheDeflectorsSteal) {
  GAME_ACTOR* other = Slot(Away(), 2);
  struct CASE {
    const char* name;
    GAME_ACTOR* taker;
    bool shot;
    int32_t deflector_steals, other_steals, turnovers;
  } const cases[] = {
      {"another defender", other, false, 1, 0, 1},
      {"the deflector", defender, false, 1, 0, 1},
      {"the passer's team-mate", mate, false, 0, 0, 0},
      {"a blocked shot's rebound", other, true, 0, 0, 0},
  };
  const auto game = [](const GAME_ACTOR* a, int32_t group) {
    return Rules_GetPlayerGameRecord(a)->period_groups[0][group];
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    for (GAME_ACTOR* a : {passer, defender, other}) *Rules_GetPlayerGameRecord(a) = BoxScoreBlock{};
    TeamAI_ResetSteals();
    Rules_ResetCatchRecord();
    HomeOnOffence();
    Ball_SetHolder(ball, passer);
    Rules_RecordNewHolder(passer);
    if (c.shot) Rules_OpenShotRecord(passer, ball, 0.0f);
    Ball_ReleaseFromHolder(ball, c.shot ? 3 : 5);
    Rules_OnBallDeflected(ball, defender, 0);
    ball->last_holder = defender;  // the slap's and the deflection's own record
    Rules_GiveBallToActor(ball, c.taker);
    EXPECT_EQ(game(defender, BOX_GROUP_STEALS), c.deflector_steals);
    EXPECT_EQ(game(other, BOX_GROUP_STEALS), c.other_steals);
    EXPECT_EQ(game(passer, BOX_GROUP_TURNOVERS), c.turnovers);
    GameTimer_StepRoot(2.0f);  // the next case's deflection is a new one
  }
  // The interceptor's catch changed the possession; the ball stripped from
  // his hands (the stealer its last holder) is his turnover.
  for (GAME_ACTOR* a : {passer, defender, other}) *Rules_GetPlayerGameRecord(a) = BoxScoreBlock{};
  HomeOnOffence();
  Ball_SetHolder(ball, passer);
  Catch(defender, 5);
  ASSERT_EQ(Rules_GetState()->offence, Away());
  GameTimer_StepRoot(2.0f);
  Ball_ReleaseFromHolder(ball, 7);
  ball->last_holder = passer;
  Rules_GiveBallToActor(ball, passer);
  EXPECT_EQ(game(passer, BOX_GROUP_STEALS), 1);
  EXPECT_EQ(game(defender, BOX_GROUP_TURNOVERS), 1);
}

TEST_F(BALL_CAUGHT_TEST, NoStealWhenBlockedOrCountedAsARebound) {
  struct CASE {
    const char* name;
    int32_t state;
    uint32_t flags;
    int32_t steals, rebounds;
  } cases[] = {
      {"blocked", 5, ANIM_BALL_FLAG_STEAL_BLOCKED, 0, 0},
      {"a rebound", 3, 0, 0, 1},
      {"a pass", 5, 0, 1, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    TeamAI_ResetSteals();
    Rules_ResetCatchRecord();
    HomeOnOffence();
    Ball_SetHolder(ball, passer);
    ball->flags = c.flags;
    Catch(defender, c.state);
    EXPECT_EQ(TeamAI_GetStealCount(), c.steals);
    EXPECT_EQ(Rules_GetCatchRecord()->rebounds, c.rebounds);
    EXPECT_EQ(ball->flags & ANIM_BALL_FLAG_STEAL_BLOCKED, 0u) << "every catch clears it";
  }
}

// A catch in live play is a gain of possession: the defence's catch of a
// pass (an interception) or of a missed shot (a defensive rebound) gives
// its team the ball; a team-mate's catch and a dead ball's keep it.
TEST_F(BALL_CAUGHT_TEST, ADefendersCatchInLivePlayGivesHisTeamTheBall) {
  struct CASE {
    const char* name;
    int32_t game_state, ball_state;
    bool defender;
    bool changes;
  } cases[] = {
      {"a team-mate's pass", GAME_STATE_LIVE, 5, false, false},
      {"an interception", GAME_STATE_LIVE, 5, true, true},
      {"a defensive rebound", GAME_STATE_LIVE, 3, true, true},
      {"a dead ball", GAME_STATE_DEAD_BALL, 5, true, false},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    HomeOnOffence();
    GameType_SetState(c.game_state);
    Ball_SetHolder(ball, passer);
    Catch(c.defender ? defender : mate, c.ball_state);
    EXPECT_EQ(Rules_GetState()->offence, c.changes ? Away() : Home());
    EXPECT_EQ(Rules_GetState()->defence, c.changes ? Home() : Away());
  }
}

// A missed shot's ball is rebounded by whoever gains it in live play, also
// once it has dropped loose (state 7) after the shot was over (state 4): the
// gatherer's rebound, or the team-mate's who knocked it on to him; a
// loose ball that no shot left, and a shot's ball once somebody held it,
// are no rebounds.
TEST_F(BALL_CAUGHT_TEST, WhoeverGainsAMissedShotsBallTakesTheRebound) {
  const auto gain = [&](bool shot, bool held_between, GAME_ACTOR* receiver, GAME_ACTOR* knocked_by = nullptr) {
    HomeOnOffence();
    TeamAI_ResetSteals();
    Rules_ResetCatchRecord();
    Ball_SetHolder(ball, passer);
    ball->basket_shooter = shot ? passer : nullptr;
    Ball_ReleaseFromHolder(ball, shot ? 4 : 5);
    if (held_between) {
      Rules_GiveBallToActor(ball, mate);
      HomeOnOffence();
      Ball_ReleaseFromHolder(ball, 7);
    }
    ball->state = 7;  // dropped loose since
    if (knocked_by) ball->last_holder = knocked_by;
    const int32_t before = Rules_GetCatchRecord()->rebounds;
    Rules_GiveBallToActor(ball, receiver);
    return Rules_GetCatchRecord()->rebounds - before;
  };
  EXPECT_EQ(gain(true, false, defender), 1) << "a defensive rebound";
  EXPECT_EQ(Rules_GetCatchRecord()->rebounder, defender);
  EXPECT_EQ(Rules_GetState()->offence, Away()) << "it gives the defence the ball";
  EXPECT_EQ(TeamAI_GetStealCount(), 0) << "a rebound is no steal";
  EXPECT_EQ(gain(true, false, mate), 1) << "an offensive rebound";
  EXPECT_EQ(Rules_GetCatchRecord()->rebounder, mate) << "the gatherer's, not the shooter's";
  GAME_ACTOR* tipper = Slot(Home(), 3);
  EXPECT_EQ(gain(true, false, mate, tipper), 1);
  EXPECT_EQ(Rules_GetCatchRecord()->rebounder, tipper) << "a team-mate knocked it on to him";
  EXPECT_EQ(Rules_GetState()->offence, Home());
  EXPECT_EQ(gain(false, false, defender), 0) << "a loose pass";
  EXPECT_EQ(TeamAI_GetStealCount(), 1);
  EXPECT_EQ(gain(true, true, defender), 0) << "held since the shot";
  GameType_SetState(GAME_STATE_DEAD_BALL);
  EXPECT_EQ(gain(true, false, defender), 0) << "not in live play";
}

TEST_F(BALL_CAUGHT_TEST, ReceiverInCategory13GetsNoCaughtEventOrNewHolderRecord) {
  Anim_SwitchState(defender, &kCategory13);
  Catch(defender, 5);
  EXPECT_EQ(world.caught_events, 0);
  EXPECT_EQ(Rules_GetCatchRecord()->holder, nullptr);
  EXPECT_EQ(TeamAI_GetStealCount(), 0) << "nor a steal";
  EXPECT_EQ(world.steps, Steps(1, 19));
}

TEST_F(BALL_CAUGHT_TEST, ReachRadiusOfAScale2ModelIsTheSmallerOfCollisionRadiusAnd60_96) {
  GAME_ACTOR* bench = Home()->first_bench;
  ASSERT_NE(bench, nullptr);
  struct CASE {
    GAME_ACTOR* receiver;
    bool attach;
    float collision, reach;
  } cases[] = {
      {mate, true, 79.248f, 60.96f},     // a player holding the ball is wider than the cap
      {bench, false, 48.768f, 48.768f},  // a smaller body keeps its collision radius
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.collision);
    COLLISION_BODY body{};
    ActorAiRecord ai{};
    c.receiver->body = &body;
    Actor_SetAiRecords(c.receiver, &ai, nullptr);
    const float scale = c.receiver->scale;
    c.receiver->scale = 2.0f;
    if (c.attach)
      Catch(c.receiver, 5);
    else
      Anim_OnBallCaught(ball, c.receiver);
    EXPECT_NEAR(body.radius, c.collision, 1e-3f);
    EXPECT_NEAR(ai.reach_radius, c.reach, 1e-3f);
    c.receiver->scale = scale;
    c.receiver->body = nullptr;
    Actor_SetAiRecords(c.receiver, nullptr, nullptr);
  }
}

TEST_F(BALL_CAUGHT_TEST, ReactionTimerFollowsTheReceiversRating) {
  struct CASE {
    int32_t rating;
    float delay;
  } cases[] = {{35, 0.6f}, {60, 0.38f}, {99, 0.0f}};
  Player_SetGameFlags(0, 1);
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.rating);
    Player_GetActorGameState(mate)->rating_cache[11] = c.rating;
    Catch(mate, 5);
    EXPECT_NEAR(mate->behavior_stack->reaction_time, GameTimer_GetRootSeconds() + c.delay, 1e-5f);
  }
}

}  // namespace ball_caught_test
