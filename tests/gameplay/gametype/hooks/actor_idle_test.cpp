#include <gtest/gtest.h>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/gametype/hooks/actor_idle.h"
#include "gameplay/gametype/drills/drill_roles.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/reactions/reaction_tags.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/match_fixture.h"

namespace actor_idle_test {

namespace {

REACTION_SHOT_OUTCOME g_outcome{};
int32_t g_has_outcome = 0;

// Home defends; its slot-2 player stands in the away offence's back court
// (z times the away attack direction negative) and slot 3 in its front court.
class ACTOR_IDLE : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    Rules_GetState()->offence = Away();
    Rules_GetState()->defence = Home();
    const float d = static_cast<float>(Actor_GetAttackDirection(Away()));
    back_ = Slot(Home(), 2);
    front_ = Slot(Home(), 3);
    Place(back_, 0.0f, -d * 400.0f);
    Place(front_, 0.0f, d * 400.0f);
    REACTION_WORLD_SERVICES w{};
    w.Replay_GetNewestShotOutcome = [](REACTION_SHOT_OUTCOME* out) {
      *out = g_outcome;
      return g_has_outcome;
    };
    GameType_SetReactionWorldServices(&w);
  }
  void TearDown() override {
    GameType_SetReactionWorldServices(nullptr);
    GameType_SetDrillActor(0, nullptr);
    GameMode_SetOverrideEnabled(0);
    g_has_outcome = 0;
    MATCH_TEST::TearDown();
  }
  GAME_ACTOR* back_ = nullptr;
  GAME_ACTOR* front_ = nullptr;
};

}  // namespace

// Mode 1 answers a made shot's outcome, mode 0 a missed one's, each for
// under 2 s, and only for a player on the court in the back court.
TEST_F(ACTOR_IDLE, TheIdleAfterAShotByModeAgeAndCourtHalf) {
  struct CASE {
    int32_t has, made;
    float age;
    int32_t mode1, mode0;
  } cases[] = {{1, 1, 0.5f, 1, 0}, {1, 0, 0.5f, 0, 1}, {1, 1, 1.99f, 1, 0}, {1, 1, 2.0f, 0, 0}, {0, 1, 0.5f, 0, 0}};
  for (const CASE& c : cases) {
    g_has_outcome = c.has;
    g_outcome = REACTION_SHOT_OUTCOME{};
    g_outcome.made = c.made;
    g_outcome.age = c.age;
    EXPECT_EQ(GameType_TestIdleAfterEvent(back_, 1), c.mode1) << c.made << " " << c.age;
    EXPECT_EQ(GameType_TestIdleAfterEvent(back_, 0), c.mode0) << c.made << " " << c.age;
    EXPECT_EQ(GameType_TestIdleAfterEvent(front_, 1) + GameType_TestIdleAfterEvent(front_, 0), 0);
  }
  g_has_outcome = 1;
  g_outcome.made = 1;
  g_outcome.age = 0.5f;
  GAME_ACTOR* bench = Home()->first_bench;
  ASSERT_NE(bench, nullptr);
  EXPECT_EQ(GameType_IsActorAvailable(bench), 0);
  EXPECT_EQ(GameType_TestIdleAfterEvent(bench, 1), 0) << "not on the court";
  EXPECT_EQ(GameType_TestIdleAfterEvent(nullptr, 1), 0);
}

// The drill's actor in the back court while a drill that replaces the game
// logic runs; no one outside drill mode or other than that actor.
TEST_F(ACTOR_IDLE, TheDrillActorIdlesInTheBackCourtDuringADrill) {
  GameType_SetDrillActor(Home()->side_index, back_);
  EXPECT_EQ(GameType_TestActorIdle(back_), 0) << "drill mode off";
  GameMode_SetOverrideEnabled(1);
  EXPECT_EQ(GameType_TestActorIdle(back_), 1);
  EXPECT_EQ(GameType_TestActorIdle(Slot(Home(), 4)), 0) << "not the drill actor";
  GameType_SetDrillActor(Home()->side_index, front_);
  EXPECT_EQ(GameType_TestActorIdle(front_), 0) << "front court";
}

}  // namespace actor_idle_test
