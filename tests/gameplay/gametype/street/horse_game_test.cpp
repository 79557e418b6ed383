// HORSE's turns and letters: makes and misses taken over from the rules,
// the rotation and the end.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/random.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/fouls/made_basket.h"
#include "gameplay/rules/fouls/rules_events.h"
#include "gameplay/rules/stats/rules_queries.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/gametype/street/horse_game.h"
#include "gameplay/gametype/street/horse_shot.h"
#include "gameplay/gametype/normal/rule_presets.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/match_fixture.h"

namespace horse_game_test {

int32_t attempts = 1, bank_option = 0, swish_option = 0, free_turns = 1;
std::vector<GAME_BALL*> handed_back;

class HORSE_GAME : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    match_fixture::MATCH_TEST::SetUp();
    Start();
    attempts = 1;
    bank_option = swish_option = 0;
    free_turns = 1;
    handed_back.clear();
    HORSE_GAME_SERVICES s{};
    s.attempts_per_shot = [] { return attempts; };
    s.bank_option = [] { return bank_option; };
    s.swish_option = [] { return swish_option; };
    s.free_turns_option = [] { return free_turns; };
    s.hand_back_stuck_ball = [](GAME_BALL* b) { handed_back.push_back(b); };
    GameType_SetHorseServices(&s);
    Build();
  }
  void TearDown() override {
    GameType_DestroyCurrent();
    GameType_SetHorseServices(nullptr);
    match_fixture::MATCH_TEST::TearDown();
  }
  // A new game: the options as set, the first shooter's turn.
  void Build() {
    GameTypeRules rules;
    GameTypeRules_SetHorse(&rules, 5);
    horse = static_cast<GAMETYPE_HORSE*>(GameType_BuildHorse(rules));
    GameType_SetCurrent(horse);
    horse->Reset();
    GameType_SetState(GAME_STATE_LIVE);
  }
  // One attempt of the current shooter at an armed shot.
  void Shoot(bool in, bool banked = false, bool clean = true) {
    GAME_ACTOR* shooter = horse->GetCurrentShooter();
    ASSERT_NE(shooter, nullptr);
    if (!horse->armed) {
      const float spot[4] = {0.0f, 0.0f, -1000.0f, 1.0f};
      horse->ArmShot(0, spot, 2.0f);
    }
    ball = GAME_BALL{};
    ball.shooter = shooter;
    ball.position[1] = 100.0f;
    ball.position[2] = -1200.0f;
    horse->OnShotReleased(shooter, &ball);
    if (banked) horse->OnBallHitBackboard(&ball);
    if (!clean) horse->OnBallHitRim(&ball);
    if (in) horse->OnBasketMade(&ball, shooter);
    else horse->OnShotMissed(&ball, shooter);
  }
  void NextTurn() { GameType_SetState(GAME_STATE_LIVE); }

  GAMETYPE_HORSE* horse = nullptr;
  GAME_BALL ball{};
};

TEST_F(HORSE_GAME, TheTableHoldsTheHomePlayersAndTheFirstTurnIsRowZeros) {
  EXPECT_EQ(GameType_GetCurrentKind(), GAMETYPE_HORSE_KIND);
  EXPECT_EQ(horse->GetShooterCount(), 5);
  EXPECT_EQ(horse->current_index, 0);
  EXPECT_EQ(horse->setter, 0);
  EXPECT_EQ(horse->GetWordLength(), 3);
  EXPECT_EQ(horse->clean, 1);
  // A ball released by someone else, or with no shot armed, does not count.
  GAME_BALL other{};
  horse->OnShotReleased(horse->GetShooter(1), &other);
  EXPECT_EQ(other.flags & HORSE_BALL_COUNTING, 0u);
}

// With two attempts a make must be followed by a make; a make after a miss
// is a miss. For a setter that means no set shot, for a follower a letter.
TEST_F(HORSE_GAME, TwoAttemptsNeedTwoMakes) {
  struct CASE {
    bool first, second, follower;
    int32_t shot_set, letters;
  };
  const CASE cases[] = {
      {true, true, false, 1, 0},  {true, false, false, 0, 0}, {false, true, false, 0, 0},
      {true, true, true, 1, 0},   {true, false, true, 0, 1},  {false, true, true, 0, 1},
  };
  for (const CASE& c : cases) {
    attempts = 2;
    Build();
    if (c.follower) {
      Shoot(true);
      Shoot(true);
      ASSERT_EQ(horse->shot_set, 1);
      NextTurn();
      ASSERT_EQ(horse->current_index, 1);
    }
    Shoot(c.first);
    EXPECT_EQ(GameType_GetCurrentStateId(), GAME_STATE_LIVE) << "one attempt left";
    Shoot(c.second);
    EXPECT_EQ(GameType_GetCurrentStateId(), 12);
    EXPECT_EQ(horse->shot_set, c.shot_set) << c.first << c.second << c.follower;
    EXPECT_EQ(horse->GetLetters(horse->current_index), c.letters) << c.first << c.second << c.follower;
  }
}

TEST_F(HORSE_GAME, AFollowersMakeWithoutTheCalledBankOrSwishGetsALetterWhenItsOptionIsOn) {
  struct CASE {
    int32_t bank_required, swish_required, bank_on, swish_on;
    bool banked, clean;
    int32_t letters, failed_bank, failed_swish;
  };
  const CASE cases[] = {
      {1, 0, 1, 0, false, true, 1, 1, 0},  // unbanked: a letter
      {1, 0, 0, 0, false, true, 0, 0, 0},  // bank option off: the make counts
      {1, 0, 1, 0, true, false, 0, 0, 0},  // banked
      {0, 1, 0, 1, false, false, 1, 0, 1},  // rim touched on a called swish
  };
  for (const CASE& c : cases) {
    bank_option = c.bank_on;
    swish_option = c.swish_on;
    Build();
    Shoot(true);
    horse->bank_required = c.bank_required;
    horse->swish_required = c.swish_required;
    NextTurn();
    ASSERT_EQ(horse->current_index, 1);
    ASSERT_EQ(horse->bank_required, c.bank_required) << "a set shot keeps its calls";
    Shoot(true, c.banked, c.clean);
    EXPECT_EQ(horse->GetLetters(1), c.letters);
    EXPECT_EQ(horse->failed_bank, c.failed_bank);
    EXPECT_EQ(horse->failed_swish, c.failed_swish);
  }
}

TEST_F(HORSE_GAME, ClassicTurnsKeepTheSetShotAfterAFollowersMiss) {
  for (int32_t classic = 0; classic < 2; ++classic) {
    free_turns = !classic;
    Build();
    ASSERT_EQ(horse->classic_turns, classic);
    Shoot(true);  // shooter 0 sets
    NextTurn();
    Shoot(false);  // shooter 1 misses: a letter
    EXPECT_EQ(horse->GetLetters(1), 1);
    NextTurn();
    EXPECT_EQ(horse->current_index, 2);
    if (classic) {
      EXPECT_EQ(horse->shot_set, 1);
      EXPECT_EQ(horse->setter, 0);
      // A follower's make does not set a shot of his own.
      Shoot(true);
      NextTurn();
      EXPECT_EQ(horse->setter, 0);
    } else {
      EXPECT_EQ(horse->shot_set, 0);
      EXPECT_EQ(horse->setter, 2);  // the next shooter sets a new shot
    }
  }
}

TEST_F(HORSE_GAME, AStuckBallAboveTheRimBehindTheBasketIsNoMiss) {
  const float spot[4] = {0.0f, 0.0f, -1000.0f, 1.0f};
  horse->ArmShot(0, spot, 2.0f);
  ball = GAME_BALL{};
  ball.shooter = horse->GetCurrentShooter();
  ball.position[1] = 300.0f;
  ball.position[2] = -1320.0f;
  horse->OnShotReleased(ball.shooter, &ball);
  horse->OnShotMissed(&ball, ball.shooter);
  EXPECT_EQ(horse->attempts_used, 0);
  EXPECT_EQ(GameType_GetCurrentStateId(), GAME_STATE_LIVE);
  EXPECT_EQ(horse->stuck_ball, &ball);
  horse->UpdateState(GAME_STATE_LIVE);
  EXPECT_EQ(handed_back, std::vector<GAME_BALL*>{&ball});
  EXPECT_EQ(horse->stuck_ball, nullptr);
}

TEST_F(HORSE_GAME, ShootersAtTheWordLengthAreSkippedAndTheLastOneInWins) {
  for (int32_t i : {1, 3, 4}) horse->shooters[i].letters = 3;
  horse->shooters[2].letters = 2;
  Shoot(true);  // 0 sets
  NextTurn();
  EXPECT_EQ(horse->current_index, 2);  // 1 is out
  Shoot(false);  // 2's third letter: only 0 is left
  EXPECT_EQ(horse->GetLetters(2), 3);
  EXPECT_EQ(horse->GetShootersIn(), 1);
  EXPECT_EQ(GameType_GetCurrentStateId(), 5);
  EXPECT_EQ(horse->GetWinnerIndex(), 0);
}

// With nobody in, the search gives up after 50 steps and the turn stays.
TEST_F(HORSE_GAME, TheRotationStopsWhenNobodyIsIn) {
  for (HORSE_SHOOTER& s : horse->shooters) s.letters = 3;
  EXPECT_EQ(horse->GetNextShooterIndex(), -1);
  NextTurn();
  EXPECT_EQ(horse->current_index, 0);
}

// In the match frames: the game start resets HORSE, the frames run its
// intro into the first turn, and the rules hand a made basket and a miss
// to it instead of scoring them.
class HORSE_MATCH : public match_fixture::GAME_START_TEST {
 protected:
  void TearDown() override {
    GameType_DestroyCurrent();
    match_fixture::GAME_START_TEST::TearDown();
  }
  static void StepUntil(int32_t state, int32_t frames) {
    for (int32_t f = 0; f < frames && GameType_GetCurrentStateId() != state; ++f) Player_StepGameFrame(1.0f / 60.0f);
  }
  // The current shooter's armed shot through the rules' own ends of a shot.
  static void Shoot(GAMETYPE_HORSE* horse, bool in) {
    GAME_BALL* ball = Ball_GetCurrentBall();
    GAME_ACTOR* shooter = horse->GetCurrentShooter();
    const float spot[4] = {0.0f, 0.0f, -1000.0f, 1.0f};
    horse->ArmShot(0, spot, 2.0f);
    if (ball->holder) Ball_ReleaseFromHolder(ball, 3);
    ball->shooter = shooter;
    ball->position[1] = 200.0f;
    ball->position[2] = -1250.0f;
    horse->OnShotReleased(shooter, ball);
    if (in) Rules_OnBallThroughHoop(ball, 0);
    else Rules_OnShotEnded(ball, 2);
  }
};

TEST_F(HORSE_MATCH, TurnsRunThroughTheFramesAndTheRulesHandShotsToTheGame) {
  GameTypeRules rules;
  GameTypeRules_SetHorse(&rules, 5);
  auto* horse = static_cast<GAMETYPE_HORSE*>(GameType_BuildHorse(rules));
  GameType_SetCurrent(horse);
  Util_GetGameRandomGenerator().Seed(3);
  Player_StartGame(1);
  ASSERT_EQ(horse->GetShooterCount(), 5);
  if (GameType_GetCurrentStateId() == 0) GameType_SetState(1);
  StepUntil(GAME_STATE_LIVE, 200);
  ASSERT_EQ(GameType_GetCurrentStateId(), GAME_STATE_LIVE);
  EXPECT_EQ(horse->current_index, 0);
  const int32_t home_points = Rules_GetTeamOneScore();
  Shoot(horse, true);
  EXPECT_EQ(GameType_GetCurrentStateId(), 12);
  EXPECT_EQ(horse->shot_set, 1);
  EXPECT_EQ(Rules_GetTeamOneScore(), home_points);  // no points in HORSE
  StepUntil(GAME_STATE_LIVE, 400);
  ASSERT_EQ(GameType_GetCurrentStateId(), GAME_STATE_LIVE);
  EXPECT_EQ(horse->current_index, 1);
  Shoot(horse, false);
  EXPECT_EQ(horse->GetLetters(1), 1);
  EXPECT_EQ(GameType_GetCurrentStateId(), 12);
}

TEST_F(HORSE_MATCH, AUserShooterWarpsOntoASpotInTheFramesAndATwiceReleasingShotNeedsTwoMakes) {
  GameTypeRules rules;
  GameTypeRules_SetHorse(&rules, 5);
  auto* horse = static_cast<GAMETYPE_HORSE*>(GameType_BuildHorse(rules));
  GameType_SetCurrent(horse);
  Util_GetGameRandomGenerator().Seed(3);
  Player_StartGame(1);
  if (GameType_GetCurrentStateId() == 0) GameType_SetState(1);
  StepUntil(GAME_STATE_LIVE, 200);
  ASSERT_EQ(GameType_GetCurrentStateId(), GAME_STATE_LIVE);
  GAME_ACTOR* shooter = horse->GetCurrentShooter();
  ASSERT_NE(shooter, nullptr);
  shooter->controller->user_slot = 0;
  shooter->physics->position[0] = 1000.0f;
  shooter->physics->position[2] = -2000.0f;
  Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_EQ(HorseShot_GetSpotIndex(), 1);
  EXPECT_NEAR(shooter->physics->position[0], 1000.0f, 5.0f);
  EXPECT_NEAR(shooter->physics->position[2], -2500.0f, 5.0f);

  // The shot module's count: one make of a twice-releasing shot is not yet a make.
  HorseShot_GetModule()->two_releases = 1;
  Shoot(horse, true);
  EXPECT_EQ(GameType_GetCurrentStateId(), GAME_STATE_LIVE);
  EXPECT_EQ(horse->shot_set, 0);
  Shoot(horse, true);
  EXPECT_EQ(GameType_GetCurrentStateId(), 12);
  EXPECT_EQ(horse->shot_set, 1);
}

// HORSE is the home side's: its reset leaves all five away places vacant,
// so the frames' parking sync keeps every away player parked off the floor
// while the home shooters stay on. The next game's start frees them.
TEST_F(HORSE_MATCH, TheAwaySideIsParkedOffTheFloorUntilTheNextGameStarts) {
  GameTypeRules rules;
  GameTypeRules_SetHorse(&rules, 5);
  auto* horse = static_cast<GAMETYPE_HORSE*>(GameType_BuildHorse(rules));
  GameType_SetCurrent(horse);
  Util_GetGameRandomGenerator().Seed(3);
  Player_StartGame(1);
  EXPECT_EQ(GameMode_GetAwayVacantPlaces(), 5);
  EXPECT_EQ(GameMode_GetHomeVacantPlaces(), 0);
  if (GameType_GetCurrentStateId() == 0) GameType_SetState(1);
  StepUntil(GAME_STATE_LIVE, 200);
  ASSERT_EQ(GameType_GetCurrentStateId(), GAME_STATE_LIVE);
  for (int32_t f = 0; f < 20; ++f) Player_StepGameFrame(1.0f / 60.0f);
  int32_t away = 0;
  for (GAME_ACTOR* a = Away()->first_player; a; a = Actor_GetNextTeammate(a), ++away) {
    EXPECT_NE(a->flags & 1u, 0u) << "away slot " << Actor_GetCourtSlot(a);
    const float* p = a->physics->position;
    EXPECT_TRUE(std::fabs(p[0]) > 914.4f || std::fabs(p[2]) > 1584.96f) << "away slot " << Actor_GetCourtSlot(a);
  }
  EXPECT_EQ(away, 5);
  for (GAME_ACTOR* a = Home()->first_player; a; a = Actor_GetNextTeammate(a))
    EXPECT_EQ(a->flags & 1u, 0u) << "home slot " << Actor_GetCourtSlot(a);

  GameType_DestroyCurrent();
  Util_GetGameRandomGenerator().Seed(3);
  Player_StartGame(1);
  EXPECT_EQ(GameMode_GetAwayVacantPlaces(), 0);
  Player_StepGameFrame(1.0f / 60.0f);
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
    EXPECT_EQ(a->flags & 1u, 0u) << "slot " << Actor_GetCourtSlot(a) << " plays again";
}

}  // namespace horse_game_test
