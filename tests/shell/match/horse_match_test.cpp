// HORSE played through by the program's own services in a match with the
// default clips: computer shooters walk to their places, take their shots
// in the HORSE shot state and the game runs turn by turn to its end.
#include <gtest/gtest.h>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/ball/ball_caught.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/possession/event_glue.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/street/horse_aim.h"
#include "gameplay/gametype/street/horse_game.h"
#include "gameplay/gametype/street/horse_shot.h"
#include "gameplay/gametype/street/horse_shot_state.h"
#include "gameplay/gametype/normal/rule_presets.h"
#include "tests/shell/match/default_match.h"

namespace horse_match_test {
namespace {

class HORSE_PLAY : public default_match::HORSE_MATCH_TEST {};

TEST_F(HORSE_PLAY, TwoComputerShootersPlayTurnsThroughTheShotStateUntilOneIsLeft) {
  default_match::DEFAULT_MATCH match;
  auto* horse = StartHorse(2, 7);
  ASSERT_EQ(horse->GetShooterCount(), 2);
  int32_t shot_states = 0, releases = 0, turns = 0;
  bool was_in_state = false, was_in_flight = false, aims_done = false;
  int32_t last_index = -1;
  for (int32_t f = 0; f < 30 * 60 * 60 && GameType_GetCurrentStateId() != 5; ++f) {
    default_match::DEFAULT_MATCH::Step();
    GAME_ACTOR* shooter = horse->GetCurrentShooter();
    const bool in_state = HorseShot_IsInShotState(shooter);
    aims_done |= in_state && HorseAim_GetRecord(1)->state == 6 && HorseAim_GetRecord(1)->released;
    shot_states += in_state && !was_in_state;
    was_in_state = in_state;
    bool in_flight = false;
    for (GAME_BALL* b = Ball_GetFirstBall(); b; b = b->next)
      in_flight |= !b->holder && b->state == 3 && (b->flags & HORSE_BALL_COUNTING) && b->shooter == shooter;
    releases += in_flight && !was_in_flight;
    was_in_flight = in_flight;
    if (horse->current_index != last_index) {
      ++turns;
      last_index = horse->current_index;
    }
  }
  ASSERT_EQ(GameType_GetCurrentStateId(), 5);
  EXPECT_EQ(horse->GetShootersIn(), 1);
  const int32_t winner = horse->GetWinnerIndex();
  ASSERT_GE(winner, 0);
  EXPECT_LT(horse->GetLetters(winner), horse->GetWordLength());
  EXPECT_EQ(horse->GetLetters(1 - winner), horse->GetWordLength());
  // Every turn's shot went through the state and left the hands: a loser
  // needs at least his word's letters, each after a setter's make.
  EXPECT_GE(shot_states, 2 * horse->GetWordLength());
  EXPECT_EQ(releases, shot_states);
  EXPECT_TRUE(aims_done);
  EXPECT_GE(turns, 2 * horse->GetWordLength());
}

// HORSE's catch operation takes every catch over: the bookkeeping stops at
// the game type's step, so no catch is counted as a rebound or a steal.
int32_t g_type_steps = 0, g_after_steps = 0;

TEST_F(HORSE_PLAY, EveryCatchStopsAtTheGameTypesCatchOperation) {
  default_match::DEFAULT_MATCH match;
  StartHorse(2, 7);
  g_type_steps = g_after_steps = 0;
  Anim_SetBallCaughtTrace([](int32_t step) {
    g_type_steps += step == 9;
    g_after_steps += step == 10;
  });
  for (int32_t f = 0; f < 3 * 60 * 60 && GameType_GetCurrentStateId() != 5; ++f) default_match::DEFAULT_MATCH::Step();
  Anim_SetBallCaughtTrace(nullptr);
  EXPECT_GE(g_type_steps, 2);
  EXPECT_EQ(g_after_steps, 0);
}

// The court evaluation's release asks the game type whether it takes the
// shot: HORSE takes every release, but only the armed shot leaving the
// HORSE shot state counts; an ordinary release by the armed shooter clears
// the counting mark a ball still carries.
TEST_F(HORSE_PLAY, TheReleaseTakesEveryShotAndCountsOnlyTheShotStates) {
  default_match::DEFAULT_MATCH match;
  auto* horse = StartHorse(2, 7);
  const auto takes_shot = CourtEval_GetEventServices().game_type_takes_shot;
  ASSERT_NE(takes_shot, nullptr);
  for (int32_t f = 0; f < 30 * 60 * 60 && !HorseShot_IsInShotState(horse->GetCurrentShooter()); ++f)
    default_match::DEFAULT_MATCH::Step();
  GAME_ACTOR* shooter = horse->GetCurrentShooter();
  ASSERT_TRUE(HorseShot_IsInShotState(shooter));
  const float spot[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  horse->ArmShot(0, spot, 1.0f);
  GAME_BALL* ball = Ball_GetCurrentBall();
  ASSERT_NE(ball, nullptr);
  ball->flags &= ~HORSE_BALL_COUNTING;
  EXPECT_EQ(takes_shot(shooter, ball), 1);
  EXPECT_NE(ball->flags & HORSE_BALL_COUNTING, 0u);

  // The same armed shooter once out of the shot state.
  for (int32_t f = 0; f < 30 * 60 && HorseShot_IsInShotState(shooter); ++f) default_match::DEFAULT_MATCH::Step();
  ASSERT_FALSE(HorseShot_IsInShotState(shooter));
  horse->ArmShot(0, spot, 1.0f);
  ASSERT_EQ(horse->GetCurrentShooter(), shooter);
  ball->flags |= HORSE_BALL_COUNTING;
  EXPECT_EQ(takes_shot(shooter, ball), 1);
  EXPECT_EQ(ball->flags & HORSE_BALL_COUNTING, 0u);
  // Another player's release never counts.
  for (GAME_ACTOR* other : {horse->GetShooter(0), horse->GetShooter(1)}) {
    if (other == shooter) continue;
    ball->flags |= HORSE_BALL_COUNTING;
    EXPECT_EQ(takes_shot(other, ball), 1);
    EXPECT_EQ(ball->flags & HORSE_BALL_COUNTING, 0u);
  }
}

}  // namespace
}  // namespace horse_match_test
