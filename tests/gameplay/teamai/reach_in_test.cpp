#include "gameplay/teamai/reach_in.h"

#include <gtest/gtest.h>

#include "engine/math/angle.h"
#include "gameplay/ball/game_ball.h"
#include "league/game_mode/state/game_mode_init.h"
#include "tests/support/match_fixture.h"

namespace reach_in_test {

using match_fixture::MATCH_TEST;

int32_t g_foul_checks = 0;

class REACH_IN_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    GameType_SetState(GAMETYPE_STATE_LIVE);
    GameTimer_SetRootSeconds(30.0f);
    TeamAI_ClearReachInContact();
    TeamAI_ResetReachInWords();
    g_foul_checks = 0;
    TEAMAI_REACH_IN_SERVICES s{};
    s.Rules_CheckReachInFoul = [](GAME_ACTOR*) { ++g_foul_checks; };
    TeamAI_SetReachInServices(&s);
    h = Slot(Home(), 1);
    d = Slot(Away(), 1);
  }
  void TearDown() override {
    TeamAI_SetReachInServices(nullptr);
    TeamAI_ClearReachInContact();
    TeamAI_ResetReachInWords();
    GameMode_SetScaleLevel(0, 0, 1);
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
  }
  GAME_ACTOR* h = nullptr;
  GAME_ACTOR* d = nullptr;
};

// A third fresh reach-in on the same handler always takes the ball (its
// bonus is 100 before the clamp); once stale the bonus is gone.
TEST_F(REACH_IN_TEST, AThirdFreshReachInAlwaysSucceeds) {
  TEAMAI_REACH_IN_WORDS* w = TeamAI_GetReachInWords(h);
  const float plain = TeamAI_GetReachInStealChance(h, d, 0, 0);
  EXPECT_LT(plain, 1.0f);
  w->reached = 3;
  w->reached_until = 31.0f;
  EXPECT_EQ(TeamAI_GetReachInStealChance(h, d, 0, 0), 1.0f);
  w->reached = 1;
  EXPECT_GT(TeamAI_GetReachInStealChance(h, d, 0, 0), plain) << "one fresh reach-in adds 0.05";
  EXPECT_LE(TeamAI_GetReachInStealChance(h, d, 0, 0), plain + 0.05f + 1e-6f);
  GameTimer_SetRootSeconds(31.0f);
  w->reached = 3;
  EXPECT_FLOAT_EQ(TeamAI_GetReachInStealChance(h, d, 0, 0), plain) << "stale";
}

// The foul factor: exactly 1.0 for a foul word of 1.0 at any level and
// count; otherwise level x word x count factor, count 5 or more giving 0.
TEST_F(REACH_IN_TEST, TheFoulFactor) {
  TEAMAI_REACH_IN_CONTACT* k = TeamAI_GetReachInContact();
  struct CASE {
    float word;
    int32_t level, count;
    float factor;
  };
  const CASE cases[] = {{1.0f, 4, 5, 1.0f}, {1.0f, 0, 0, 1.0f}, {0.5f, 1, 5, 0.0f}, {0.5f, 1, 9, 0.0f},
                        {0.5f, 2, 2, 1.0f}, {0.2f, 0, 0, 0.025f}, {0.4f, 3, 1, 0.6f}};
  for (const CASE& c : cases) {
    k->foul_word = c.word;
    GameMode_SetScaleLevel(0, 0, c.level);
    EXPECT_NEAR(TeamAI_GetReachInFoulFactor(c.count), c.factor, 1e-6f) << c.word << " " << c.level << " " << c.count;
  }
}

// The foul check runs once a contact, after its fresh time, in live play
// and never for a ball-winning table.
TEST_F(REACH_IN_TEST, TheFoulCheckRunsOnceOnlyWhereItMay) {
  h->anim_state->desc = &REACH_IN_HANDLER_STATE;
  struct CASE {
    int32_t steal_table, state, checks;
  };
  const CASE cases[] = {{0, GAMETYPE_STATE_LIVE, 1}, {1, GAMETYPE_STATE_LIVE, 0}, {0, 8, 0}};
  for (const CASE& c : cases) {
    TeamAI_ClearReachInContact();
    TEAMAI_REACH_IN_CONTACT* k = TeamAI_GetReachInContact();
    k->handler = h, k->defender = d, k->end_time = 10.0f, k->handler_release = -1.0f;
    k->fresh_until = 30.0f, k->steal_table = c.steal_table;
    GameType_SetState(c.state);
    g_foul_checks = 0;
    for (int32_t f = 0; f < 3; ++f) TeamAI_UpdateReachIn(h);
    EXPECT_EQ(g_foul_checks, c.checks) << c.steal_table << " " << c.state;
  }
  h->anim_state->desc = &ANIM_STATE_MOVE;
}

// The stick 59 degrees off the motion never breaks out; 60 degrees does
// after 0.25 s, and a stick back on the motion starts the count again.
TEST_F(REACH_IN_TEST, TheAwayTestNeedsSixtyDegreesForAQuarterSecond) {
  h->physics->velocity[0] = 0.0f;
  h->physics->velocity[2] = 100.0f;  // heading 0
  GameTimer_StepRoot(0.05f);
  float away = 0.0f;
  h->controller->stick_angle = Util_DegreesToAngle16(59.0f);
  for (int32_t f = 0; f < 20; ++f) EXPECT_EQ(TeamAI_IsStickAway(h, &away), 0);
  h->controller->stick_angle = Util_DegreesToAngle16(60.0f);
  for (int32_t f = 0; f < 4; ++f) EXPECT_EQ(TeamAI_IsStickAway(h, &away), 0) << f;
  EXPECT_EQ(TeamAI_IsStickAway(h, &away), 1);
  h->controller->stick_angle = 0;
  EXPECT_EQ(TeamAI_IsStickAway(h, &away), 0);
  EXPECT_EQ(away, 0.0f);
}

// A shot asked for before the release time stays latched and is carried
// out on the first frame after it, even once the request was cleared.
TEST_F(REACH_IN_TEST, ALatchedMoveLeavesAfterTheRelease) {
  h->anim_state->desc = &REACH_IN_HANDLER_STATE;
  TEAMAI_REACH_IN_CONTACT* k = TeamAI_GetReachInContact();
  k->handler = h, k->defender = d, k->end_time = 10.0f, k->handler_release = 0.5f, k->steal_table = 1;
  h->anim_player->layer_a->time = 0.2f;
  h->controller->requested_move = 3;
  TeamAI_UpdateReachIn(h);
  h->controller->requested_move = 0;
  TeamAI_UpdateReachIn(h);
  EXPECT_EQ(h->anim_state->desc, &REACH_IN_HANDLER_STATE) << "before the release";
  EXPECT_EQ(k->latched_move, 3);
  h->anim_player->layer_a->time = 0.6f;
  TeamAI_UpdateReachIn(h);
  EXPECT_NE(h->anim_state->desc, &REACH_IN_HANDLER_STATE);
  EXPECT_EQ(h->controller->requested_move, 3);
}

}  // namespace reach_in_test
