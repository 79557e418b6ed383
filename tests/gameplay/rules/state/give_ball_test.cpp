// Handing a ball to an actor in a match: a counting shot caught in flight
// ends first, a holder lets go, the release and pass marks clear, and an
// actor already holding a ball keeps it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/pass_requests.h"
#include "gameplay/rules/flow/restart_rules.h"
#include "gameplay/rules/fouls/rule_tests.h"
#include "gameplay/rules/state/rules_ball.h"
#include "gameplay/rules/state/rules_catch.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/match_fixture.h"

namespace give_ball_test {

using match_fixture::MATCH_TEST;

class GIVE_MATCH : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
  }
  // The current ball as a shot in flight, last held by the shooter.
  static GAME_BALL* ShotInFlight(GAME_ACTOR* shooter, uint32_t flags) {
    GAME_BALL* ball = Ball_GetCurrentBall();
    Ball_SetHolder(ball, shooter);
    Ball_ReleaseFromHolder(ball, 3);
    ball->last_holder = shooter;
    ball->flags = flags;
    ball->shot_word = 1;
    return ball;
  }
};

TEST_F(GIVE_MATCH, ACountingShotEndsBeforeTheCatch) {
  GAME_ACTOR* referee = Actor_GetKindHead(ACTOR_KIND_REFEREE);
  ASSERT_NE(referee, nullptr);
  struct CASE {
    const char* name;
    GAME_ACTOR* last_holder;
    uint32_t flags;
    int32_t shot_word_after;
  };
  const CASE cases[] = {
      {"counting shot of a player", Slot(Home(), 1), RULES_BALL_SHOT_COUNTS, 0},
      {"shot that does not count", Slot(Home(), 1), 0u, 1},
      {"last held by a referee", referee, RULES_BALL_SHOT_COUNTS, 1},
  };
  for (const CASE& c : cases) {
    GAME_BALL* ball = ShotInFlight(c.last_holder, c.flags);
    GAME_ACTOR* rebounder = Slot(Away(), 4);
    Rules_GiveBallToActor(ball, rebounder);
    EXPECT_EQ(ball->shot_word, c.shot_word_after) << c.name;
    EXPECT_EQ(ball->holder, rebounder) << c.name;
    EXPECT_EQ(ball->state, 1) << c.name;
    EXPECT_EQ(ball->previous_state, 3) << c.name;
    Ball_ResetCurrentBall();
  }
}

// From one holder to another: the old holder lets go and the marks of the
// pass that carried it are cleared.
TEST_F(GIVE_MATCH, AHolderLetsGoAndThePassMarksClear) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* passer = Slot(Home(), 1);
  GAME_ACTOR* receiver = Slot(Home(), 2);
  Ball_SetHolder(ball, passer);
  ball->flags = 0x800u | 0x2000000u | 0x4000000u | 0x1u;
  ball->receiver = receiver;
  ball->catch_height_time = 3.0f;
  Rules_GiveBallToActor(ball, receiver);
  EXPECT_EQ(ball->holder, receiver);
  EXPECT_EQ(ball->last_holder, passer);
  EXPECT_EQ(Actor_IsHoldingBall(passer), 0);
  EXPECT_EQ(Actor_IsHoldingBall(receiver), 1);
  EXPECT_EQ(ball->flags, 0x1u);
  EXPECT_EQ(ball->receiver, nullptr);
  EXPECT_EQ(ball->catch_height_time, std::numeric_limits<float>::max());
}

TEST_F(GIVE_MATCH, AnActorHoldingABallKeepsIt) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* holder = Slot(Home(), 3);
  Ball_SetHolder(ball, holder);
  GAME_BALL other{};
  other.state = 7;
  EXPECT_EQ(Rules_GiveBallToActor(&other, holder), 0);
  EXPECT_EQ(other.holder, nullptr);
  EXPECT_EQ(other.state, 7);
  EXPECT_EQ(ball->holder, holder);
  EXPECT_EQ(Rules_GiveBallToActor(nullptr, holder), -1);
  EXPECT_EQ(Rules_GiveBallToActor(ball, nullptr), -1);
}

// A referee holding the ball is no player holder but is still the last
// holder once it lets go; the local play variant hides the ball.
TEST_F(GIVE_MATCH, HolderQueriesByActorKindAndVariant) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* referee = Actor_GetKindHead(ACTOR_KIND_REFEREE);
  Ball_SetHolder(ball, referee);
  EXPECT_EQ(Rules_GetBallHolder(), nullptr);
  Ball_ReleaseFromHolder(ball, 7);
  EXPECT_EQ(Rules_GetLastBallHolder(), referee);
  EXPECT_EQ(Rules_GetLastBallHolderPlayer(), nullptr);

  GAME_ACTOR* player = Slot(Away(), 2);
  Rules_GiveBallToActor(ball, player);
  EXPECT_EQ(Rules_GetBallHolder(), player);
  EXPECT_EQ(Rules_GetBallState(), 1);
  const int32_t play_type = GameMode_GetPlayType();
  GameMode_SetPlayType(4);
  GameMode_SetPlayVariant(2);
  EXPECT_EQ(Rules_GetBallHolder(), nullptr);
  EXPECT_EQ(Rules_GetBallState(), RULES_BALL_OUT_OF_PLAY);
  EXPECT_EQ(Rules_GetLastBallHolder(), nullptr);
  GameMode_SetPlayType(play_type);
  GameMode_SetPlayVariant(0);
}

// Contact is barred by flag 0x8000, a cool-down still running, states 5
// and 6 even without a holder, and a holder in the local play variant.
TEST_F(GIVE_MATCH, BallContactAllowedByFlagCoolDownStateAndHolder) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  GameTimer_SetRootSeconds(50.0f);
  struct CASE {
    uint32_t flags;
    float stamp;
    int32_t state;
    bool held, local_variant;
    int32_t allowed;
  } cases[] = {
      {0, 0.0f, 7, false, false, 1},       {BALL_FLAG_NO_COOLDOWN, 0.0f, 7, false, false, 0},
      {0, 50.0f, 7, false, false, 1},      {0, 50.5f, 7, false, false, 0},
      {0, 0.0f, 5, false, false, 0},       {0, 0.0f, 6, false, false, 0},
      {0, 0.0f, 3, false, false, 1},       {0, 0.0f, 1, true, false, 1},
      {0, 0.0f, 1, true, true, 0},         {0, 0.0f, 7, false, true, 1},
  };
  const int32_t play_type = GameMode_GetPlayType();
  for (const CASE& c : cases) {
    if (c.held)
      Ball_SetHolder(ball, Slot(Home(), 1));
    else if (ball->holder)
      Ball_ReleaseFromHolder(ball, 7);
    ball->flags = c.flags;
    ball->step_stamp = c.stamp;
    ball->state = c.state;
    GameMode_SetPlayType(c.local_variant ? 4 : play_type);
    GameMode_SetPlayVariant(c.local_variant ? 2 : 0);
    EXPECT_EQ(Rules_IsBallContactAllowed(ball), c.allowed)
        << std::hex << c.flags << std::dec << " " << c.stamp << " " << c.state << " " << c.held << c.local_variant;
  }
  GameMode_SetPlayType(play_type);
  GameMode_SetPlayVariant(0);
  EXPECT_EQ(Rules_IsBallContactAllowed(nullptr), 0);
  GameTimer_SetRootSeconds(0.0f);
}

TEST_F(GIVE_MATCH, PlayerAtSlotClampsToThePlayersASide) {
  struct CASE {
    uint32_t per_side;
    int32_t slot, found;
  };
  for (const CASE& c : {CASE{0, 0, 1}, CASE{0, -3, 1}, CASE{0, 4, 4}, CASE{0, 9, 5}, CASE{3, 5, 3}}) {
    GameType_SetRuleWord(4, c.per_side);
    EXPECT_EQ(Rules_GetTeamPlayerAtSlot(c.slot, Home()), Slot(Home(), c.found)) << c.per_side << " " << c.slot;
  }
  GameType_SetRuleWord(4, 0);
  EXPECT_EQ(Rules_GetTeamPlayerAtSlot(1, nullptr), nullptr);
}

TEST(RulesHeadings, VectorsAndHeadings) {
  const float along_z[4] = {0.0f, 5.0f, 10.0f, 0.0f}, along_x[4] = {10.0f, 0.0f, 0.0f, 0.0f};
  EXPECT_EQ(Rules_GetVectorAngle(along_z), 0);
  EXPECT_EQ(Rules_GetVectorAngle(along_x), 0x4000);
  const float from[4] = {100.0f, 0.0f, 100.0f, 1.0f}, to[4] = {100.0f, 0.0f, 0.0f, 1.0f};
  EXPECT_EQ(std::abs(Rules_GetHeadingBetween(from, to)), 0x8000);
  float v[4];
  Rules_VectorFromAngle(0x4000, v, 2.0f);
  EXPECT_NEAR(v[0], 2.0f, 1e-5f);
  EXPECT_NEAR(v[2], 0.0f, 1e-5f);
  EXPECT_EQ(v[1], 0.0f);
  EXPECT_EQ(v[3], 0.0f);
}

// A pass request needs the team's own holder and a player at the slot; the
// stored request names both, the team, the game state and kind 2.
TEST_F(GIVE_MATCH, PassRequestsToASlot) {
  static int32_t calls = 0, side = -1, slot = -1;
  static PassRequestRecord* record = nullptr;
  calls = 0;
  PLAYER_PASS_REQUEST_SERVICES s{};
  s.team_pass = [](int32_t sd, GAME_ACTOR*, TEAM_GAME_RECORD*, int32_t sl, PassRequestRecord* r) {
    ++calls, side = sd, slot = sl, record = r;
  };
  Player_SetPassRequestServices(&s);
  GameType_SetState(GAME_STATE_LIVE);
  GAME_ACTOR* holder = Slot(Away(), 1);
  Ball_SetHolder(Ball_GetCurrentBall(), holder);

  Rules_RequestPassToSlot(Home(), 3);  // not the holder's team
  Rules_StorePassRequest(Home(), 3);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Player_GetPassRequestRecord(0)->passer, nullptr);

  Rules_RequestPassToSlot(Away(), 3);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(side, 1);
  EXPECT_EQ(slot, 3);
  EXPECT_EQ(record, Player_GetPassRequestRecord(1));

  Rules_StorePassRequest(Away(), 1);  // the holder's own slot: nothing
  EXPECT_EQ(Player_GetPassRequestRecord(1)->passer, nullptr);
  Rules_StorePassRequest(Away(), 3);
  const PassRequestRecord* r = Player_GetPassRequestRecord(1);
  EXPECT_EQ(r->passer, holder);
  EXPECT_EQ(r->receiver, Slot(Away(), 3));
  EXPECT_EQ(r->team, Away());
  EXPECT_EQ(r->game_state_id, GAME_STATE_LIVE);
  EXPECT_EQ(r->kind, 2);
  EXPECT_EQ(r->slot, 3);
  Player_SetPassRequestServices(nullptr);
  Player_ResetPassRequests();
}

// The half-court rule: while one player may take the ball, his opponents
// may not take the current ball (another ball stays free to them), his
// team-mates only under rule word 2 bit 10; nobody is held back without
// the rule set or without a designated player.
TEST_F(GIVE_MATCH, BallTakeRestrictedUnderTheHalfCourtRule) {
  GameType_SetState(GAME_STATE_LIVE);
  RULES_STATE* r = Rules_GetState();
  GAME_ACTOR* only = Slot(Home(), 1);
  GAME_ACTOR* mate = Slot(Home(), 2);
  GAME_ACTOR* opponent = Slot(Away(), 2);
  GAME_BALL other{};
  struct CASE {
    const char* what;
    bool rules, designated, bit10;
    GAME_ACTOR* actor;
    const GAME_BALL* ball;
    int32_t restricted;
  };
  const CASE cases[] = {
      {"no designated player", true, false, false, opponent, nullptr, 0},
      {"without the rule set", false, true, false, opponent, nullptr, 0},
      {"an opponent, the current ball", true, true, false, opponent, nullptr, 1},
      {"an opponent, another ball", true, true, false, opponent, &other, 0},
      {"the designated player", true, true, false, only, nullptr, 0},
      {"a team-mate", true, true, false, mate, nullptr, 0},
      {"a team-mate under bit 10", true, true, true, mate, nullptr, 1},
      {"no actor", true, true, false, nullptr, nullptr, 0},
  };
  for (const CASE& c : cases) {
    GameType_SetRuleWord(0, c.rules ? 1u << 27 : 0u);
    GameType_SetRuleWord(2, (c.rules ? 1u << 5 : 0u) | (c.bit10 ? 1u << 10 : 0u));
    r->ball_take_only_player = c.designated ? only : nullptr;
    EXPECT_EQ(Rules_IsBallTakeRestricted(c.actor, c.ball), c.restricted) << c.what;
  }
  r->ball_take_only_player = nullptr;
}

}  // namespace give_ball_test
