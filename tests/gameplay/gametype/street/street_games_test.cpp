// The street games to a target score: the score test, the legends check
// ball, the game-over waits, the event start by kind, and a half-court
// legends game run through the game start and the gameplay frames.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/reactions/reaction_extra_states.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/gametype/core/gametype_game_order.h"
#include "gameplay/gametype/street/street_games.h"
#include "gameplay/gametype/street/twenty_one.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/flow/pending_hook.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/players/order/team_game_record.h"
#include "tests/support/match_fixture.h"
#include "tests/support/street_fixture.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/behavior/decisions/court_positioning.h"
#include "gameplay/reactions/special_states.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/default_clips_fixture.h"

namespace street_games_test {

constexpr float kFrame = 1.0f / 60.0f;

// What the fakes saw and answer.
struct SEEN {
  std::vector<int32_t> events;
  int32_t home = 0, away = 0, pressed = 0, wait = 0, idle = 1, menus = 0, check_balls = 0;
  GAME_ACTOR* receiver = nullptr;
};
SEEN& Seen() {
  static SEEN seen;
  return seen;
}

void InstallFakes() {
  Seen() = SEEN{};
  GAMETYPE_STREET_SERVICES& s = GameType_GetStreetServices();
  s.raise_event = [](int32_t e) { Seen().events.push_back(e); };
  s.home_score = [] { return Seen().home; };
  s.away_score = [] { return Seen().away; };
  s.any_user_pressed = [] { return Seen().pressed; };
  s.wait_for_input = [] { return Seen().wait; };
  s.announcement_queue_idle = [] { return Seen().idle; };
  s.open_post_match_menu = [] { ++Seen().menus; };
  s.give_check_ball = [](GAME_ACTOR* a) {
    ++Seen().check_balls;
    Seen().receiver = a;
  };
  s.end_game = nullptr;
  s.on_dead_ball = nullptr;
  s.step_state_behaviours = nullptr;
  s.check_ball_receiver = nullptr;
  s.celebrate_winners = nullptr;
}

class STREET_GAMES_TEST : public ::testing::Test {
 protected:
  void SetUp() override { InstallFakes(); }
  void TearDown() override {
    GameType_ResetStreetServices();
    GameType_DestroyCurrent();
  }
  static void Start(int32_t kind, int32_t target, int32_t by_two) {
    GAMETYPE_STREET_OPTIONS o = street_fixture::Options();
    o.target_score = target;
    o.win_by_two = by_two;
    ASSERT_EQ(street_fixture::Start(kind, o), 1);
    GameType_ResetStates();
  }
  // One frame: the state's time grows, then the kind's update.
  static void Frame(float dt = kFrame) {
    GAMETYPE_BASE* type = GameType_GetCurrent();
    type->states[type->current].seconds += dt;
    type->UpdateState(GameType_GetCurrentStateId());
  }
  static void Run(float seconds) {
    for (float t = 0.0f; t < seconds; t += kFrame) Frame();
  }
};

// A tie never wins (the away branch needs more points too); win by two
// holds a one-point lead.
TEST_F(STREET_GAMES_TEST, TheScoreTestNamesAWinnerOnlyAtTheTargetAndAhead) {
  struct CASE {
    int32_t home, away, target, by_two, winner;
  } cases[] = {
      {21, 20, 21, 1, -1}, {22, 20, 21, 1, 0}, {20, 22, 21, 1, 1},  {21, 19, 21, 0, 0},
      {21, 21, 21, 0, -1}, {23, 23, 21, 0, -1}, {19, 21, 21, 0, 1}, {20, 20, 21, 0, -1},
  };
  for (const CASE& c : cases)
    EXPECT_EQ(GameType_StreetWinner(c.home, c.away, c.target, c.by_two), c.winner) << c.home << "-" << c.away;
}

// Kinds 4..6 are half-court legends, 7 and 8 full-court; the presets give
// the players per side and the half-court bit; kind 2 installs HORSE and
// unknown kinds install nothing.
TEST_F(STREET_GAMES_TEST, TheEventStartBuildsTheKindsGameType) {
  struct CASE {
    int32_t kind, per_side, half_court, street;
  } cases[] = {{4, 1, 1, 1}, {6, 3, 1, 1}, {7, 4, 0, 0}, {8, 5, 0, 0}};
  for (const CASE& c : cases) {
    Start(c.kind, 21, 0);
    EXPECT_EQ(GameType_GetCurrentKind(), 4) << c.kind;
    EXPECT_EQ(GameType_GetRuleWord(4), static_cast<uint32_t>(c.per_side)) << c.kind;
    EXPECT_EQ(GameType_TestRuleBit(2, 5), c.half_court) << c.kind;
    EXPECT_EQ(GameType_GetCurrent()->IsStreetGame(), c.street) << c.kind;
  }
  EXPECT_EQ(street_fixture::Start(2, street_fixture::Options()), 1) << "HORSE";
  EXPECT_EQ(GameType_GetCurrent()->IsStreetGame(), 0);
  GameType_DestroyCurrent();
  for (int32_t kind : {9, -1}) {
    EXPECT_EQ(street_fixture::Start(kind, street_fixture::Options()), 0) << kind;
    EXPECT_EQ(GameType_GetCurrent(), nullptr) << kind;
  }
}

// Win by two keeps 21-20 going and ends 22-20; once in state 5 a late
// basket for the other side changes nothing.
TEST_F(STREET_GAMES_TEST, ALegendsGameEndsAtTheTargetAndKeepsItsWinner) {
  Start(5, 21, 1);
  GameType_SetState(GAME_STATE_DEAD_BALL);
  auto* type = static_cast<GAMETYPE_HALFCOURT*>(GameType_GetCurrent());
  Seen().home = 21;
  Seen().away = 20;
  Frame();
  EXPECT_EQ(GameType_GetCurrentStateId(), GAME_STATE_DEAD_BALL);
  Seen().home = 22;
  Frame();
  EXPECT_EQ(GameType_GetCurrentStateId(), GAME_STATE_GAME_OVER);
  EXPECT_EQ(type->winner, 0);
  Seen().away = 30;
  Run(0.5f);
  EXPECT_EQ(GameType_GetCurrentStateId(), GAME_STATE_GAME_OVER);
  EXPECT_EQ(type->winner, 0);
}

// After a basket (state 8 entered again) the check ball waits 2 s, or
// 0.5 s with a user's press.
TEST_F(STREET_GAMES_TEST, TheCheckBallWaitsTwoSecondsOrHalfASecondWithAPress) {
  for (int32_t pressed : {0, 1}) {
    Start(5, 21, 0);
    GameType_SetState(GAME_STATE_DEAD_BALL);
    Seen().check_balls = 0;
    Seen().pressed = pressed;
    const float wait = pressed ? 0.5f : 2.0f;
    Run(wait - 0.05f);
    EXPECT_EQ(Seen().check_balls, 0) << pressed;
    Run(0.1f);
    EXPECT_EQ(Seen().check_balls, 1) << pressed;
    EXPECT_EQ(Seen().receiver, GameType_GetSideFirstPlayer(1)) << "no receiver named: the away side's first";
    Run(3.0f);
    EXPECT_EQ(Seen().check_balls, 1) << "once per entry";
  }
}

// The post-match menu opens after 1 s in the full-court game, 4 s in the
// half-court ones, once the end event has been raised; once only.
TEST_F(STREET_GAMES_TEST, GameOverOpensTheMenuAfterTheKindsWait) {
  struct CASE {
    int32_t kind;
    float wait;
  } cases[] = {{7, 1.0f}, {5, 4.0f}};
  for (const CASE& c : cases) {
    Start(c.kind, 11, 0);
    Seen() = SEEN{};
    GameType_SetState(GAME_STATE_GAME_OVER);
    Frame();
    ASSERT_EQ(Seen().events, std::vector<int32_t>{STREET_EVENT_END_EVENT}) << c.kind;
    Run(c.wait - 0.1f);
    EXPECT_EQ(Seen().menus, 0) << c.kind;
    Run(0.2f);
    EXPECT_EQ(Seen().menus, 1) << c.kind;
    Run(2.0f);
    EXPECT_EQ(Seen().menus, 1) << c.kind;
  }
}

// The intro waits 1 s and for input when the wait-for-input flag is set.
TEST_F(STREET_GAMES_TEST, TheIntroWaitsASecondAndForInputWhenAsked) {
  Start(5, 21, 0);
  Seen().wait = 1;
  Frame();
  ASSERT_EQ(GameType_GetCurrentStateId(), GAME_STATE_INTRO);
  Run(2.0f);
  EXPECT_EQ(GameType_GetCurrentStateId(), GAME_STATE_INTRO);
  Seen().pressed = 1;
  Frame();
  EXPECT_EQ(GameType_GetCurrentStateId(), GAME_STATE_DEAD_BALL);
  EXPECT_EQ(Seen().check_balls, 1);
}

// Every street reset resolves the celebration animations again, after the
// base reset: half-court legends, full-court legends and 21.
TEST_F(STREET_GAMES_TEST, EachStreetResetResolvesTheCelebrationsAgain) {
  static int32_t resolved = 0;
  for (const int32_t kind : {4, 8, 3}) {
    Start(kind, 21, 0);
    resolved = 0;
    GameType_GetStreetServices().resolve_celebrations = [] { ++resolved; };
    GameType_GetCurrent()->Reset();
    EXPECT_EQ(resolved, 1) << kind;
    GameType_DestroyCurrent();
  }
}

// In a match started through the game start's order, with the rules'
// services (dead ball, end of game, the box-score points): a half-court
// legends game of three a side goes 1 -> 4 -> 8 and ends in state 5 when
// the home side reaches its target.
class STREET_MATCH_TEST : public match_fixture::GAME_START_TEST {
 protected:
  // No clips are loaded, so the shipped intro rows would never be ready.
  void SetUp() override {
    GAME_START_TEST::SetUp();
    *GameType_GetStreetIntroTable() = {};
  }
  void TearDown() override {
    GameType_RestoreStreetIntroTable();
    GameType_ResetStreetServices();
    // 21 leaves the game mode's local values set; the intro's fill reads them.
    GameMode_SetHomeVacantPlaces(0);
    GameMode_SetAwayVacantPlaces(0);
    Rules_ClearPendingHook();
    GAME_START_TEST::TearDown();
  }
};

TEST_F(STREET_MATCH_TEST, AHalfCourtLegendsGameRunsToItsTarget) {
  GAMETYPE_STREET_OPTIONS o = street_fixture::Options();
  o.target_score = 11;
  ASSERT_EQ(street_fixture::Start(6, o), 1);
  static int32_t resolved = 0;
  GameType_GetStreetServices().resolve_celebrations = [] {
    ++resolved;
    GameType_ResolveCelebrationTables();
  };
  Util_GetGameRandomGenerator().Seed(5);
  Player_StartGame(1);
  EXPECT_EQ(resolved, 1) << "the game start's reset resolves the celebrations again";
  GameTimer_InitRoot();
  std::vector<int32_t> states{GameType_GetCurrentStateId()};
  for (int32_t f = 0; f < 600; ++f) {
    Player_StepGameFrame(kFrame);
    if (GameType_GetCurrentStateId() != states.back()) states.push_back(GameType_GetCurrentStateId());
  }
  ASSERT_GE(states.size(), 3u);
  EXPECT_EQ(states[0], GAME_STATE_START);
  EXPECT_EQ(states[1], GAME_STATE_INTRO);
  EXPECT_EQ(states[2], GAME_STATE_DEAD_BALL);
  // The opening check ball: the away side takes the possession and its
  // first player holds the ball once the defender has checked it back.
  GAME_ACTOR* away = GameType_GetSideFirstPlayer(1);
  EXPECT_EQ(Rules_GetState()->offence, Player_GetTeamGameRecord(1));
  EXPECT_EQ(Rules_GetState()->inbounder, away);
  EXPECT_EQ(Ball_GetCurrentBall()->holder, away);
  match_fixture::ClearTeamBoxes();
  Player_AddBoxPoints(match_fixture::TeamBox(0), 11, 0);
  Player_AddBoxPoints(match_fixture::TeamBox(1), 7, 0);
  Player_StepGameFrame(kFrame);
  EXPECT_EQ(GameType_GetCurrentStateId(), GAME_STATE_GAME_OVER);
  EXPECT_EQ(static_cast<GAMETYPE_HALFCOURT*>(GameType_GetCurrent())->winner, 0);
  GameTimer_ResetTree();
}

// The street games have no shot-clock rule, yet the computer's time to act
// reads the shot clock (min of game and shot clock in their play type):
// in live play it counts down and, run out, starts again at its length
// with the same offence, uncalled, so a holder is never left with no time
// to shoot (half-court through its shot-clock step, full-court through the
// live-ball rules).
TEST_F(STREET_MATCH_TEST, AStreetShotClockStartsOverWhereItWouldRunOut) {
  const int32_t play_type = GameMode_GetPlayType();
  struct RESTORE {
    int32_t play_type;
    ~RESTORE() { GameMode_SetPlayType(play_type); }
  } restore{play_type};
  for (const int32_t kind : {6, 8}) {
    ASSERT_EQ(street_fixture::Start(kind, street_fixture::Options()), 1) << kind;
    ASSERT_EQ(GameType_TestRuleBit(0, 0), 0) << kind;
    // The event start's play type, which the clocks are set up by.
    GameMode_SetPlayType(6);
    Util_GetGameRandomGenerator().Seed(5);
    Player_StartGame(1);
    ASSERT_FLOAT_EQ(Rules_GetShotClockLength(), 40.0f);
    for (int32_t f = 0; f < 60 * 30 && GameType_GetCurrentStateId() != GAME_STATE_LIVE; ++f)
      Player_StepGameFrame(kFrame);
    ASSERT_EQ(GameType_GetCurrentStateId(), GAME_STATE_LIVE) << kind;
    RULES_STATE* r = Rules_GetState();
    const float before = Rules_GetShotClock();
    Player_StepGameFrame(kFrame);
    ASSERT_EQ(GameType_GetCurrentStateId(), GAME_STATE_LIVE) << kind;
    EXPECT_LT(Rules_GetShotClock(), before) << kind << ": it counts in live play";
    const TEAM_GAME_RECORD* offence = r->offence;
    r->shot_clock.value = 0.5f * kFrame;
    Player_StepGameFrame(kFrame);
    ASSERT_EQ(GameType_GetCurrentStateId(), GAME_STATE_LIVE) << kind;
    EXPECT_GT(Rules_GetShotClock(), Rules_GetShotClockLength() - 2.0f * kFrame) << kind;
    EXPECT_GT(Actor_GetClockTimeLeft(), 1.0f) << kind;
    EXPECT_EQ(r->offence, offence) << kind;
  }
}

// One a side, the check ball has nobody to be passed to: when its count
// runs out the inbounder plays it himself (live play); the rules' clocks
// run under the game start's timer tree.
TEST_F(STREET_MATCH_TEST, AOneOnOneCheckBallGoesLiveWithTheInbounder) {
  ASSERT_EQ(street_fixture::Start(4, street_fixture::Options()), 1);
  Util_GetGameRandomGenerator().Seed(5);
  Player_StartGame(1);
  GAME_ACTOR* inbounder = nullptr;
  int32_t f = 0;
  for (; f < 60 * 20 && GameType_GetCurrentStateId() != GAME_STATE_LIVE; ++f) {
    Player_StepGameFrame(kFrame);
    if (GameType_GetCurrentStateId() == GAME_STATE_DEAD_BALL) inbounder = Rules_GetState()->inbounder;
  }
  ASSERT_EQ(GameType_GetCurrentStateId(), GAME_STATE_LIVE);
  ASSERT_NE(inbounder, nullptr);
  EXPECT_EQ(inbounder, GameType_GetSideFirstPlayer(1));
  EXPECT_EQ(Ball_GetCurrentBall()->holder, inbounder);
  EXPECT_EQ(Rules_GetState()->offence, inbounder->team);
  EXPECT_GT(f, 60 * 6) << "not before the count ran out";
}

// The intro poses with the default clip set loaded: one a side the two
// first players greet each other (the pair clip's channels 120 cm apart),
// three a side each side lines up; every poser holds still in the pose
// behaviour through the intro, is back under his default control when the
// check ball starts play, and play goes live.
class STREET_INTRO_TEST : public STREET_MATCH_TEST {
 protected:
  void PoseThenPlay(int32_t kind, int32_t expected_posers) {
    default_clips_fixture::LOADED_CLIPS clips;
    GameType_RestoreStreetIntroTable();
    ASSERT_EQ(street_fixture::Start(kind, street_fixture::Options()), 1);
    Util_GetGameRandomGenerator().Seed(5);
    Player_StartGame(1);
    int32_t f = 0;
    for (; f < 60 * 5 && GameType_GetCurrentStateId() != GAME_STATE_INTRO; ++f) Player_StepGameFrame(kFrame);
    ASSERT_EQ(GameType_GetCurrentStateId(), GAME_STATE_INTRO);
    std::vector<GAME_ACTOR*> posers;
    for (int32_t side = 0; side < 2; ++side)
      for (GAME_ACTOR* a = GameType_GetSideFirstPlayer(side); a; a = Actor_GetNextTeammate(a))
        if (Behavior_FindEntry(a, &GAMETYPE_POSE_BEHAVIOUR)) posers.push_back(a);
    ASSERT_EQ(static_cast<int32_t>(posers.size()), expected_posers);
    if (kind == 4) {
      const float* h = GameType_GetSideFirstPlayer(0)->physics->position;
      const float* w = GameType_GetSideFirstPlayer(1)->physics->position;
      EXPECT_NEAR(std::hypot(h[0] - w[0], h[2] - w[2]), 120.0f, 0.5f);
    }
    while (f < 60 * 5) {
      Player_StepGameFrame(kFrame);
      ++f;
      if (GameType_GetCurrentStateId() != GAME_STATE_INTRO) break;
      for (GAME_ACTOR* a : posers) {
        ASSERT_EQ(GameType_GetPoseModeWord(a), 3);
        EXPECT_NE(a->controller->assist_flags & GAMETYPE_POSE_HOLD_BIT, 0u);
      }
    }
    ASSERT_EQ(GameType_GetCurrentStateId(), GAME_STATE_DEAD_BALL);
    for (GAME_ACTOR* a : posers) {
      EXPECT_EQ(Behavior_FindEntry(a, &GAMETYPE_POSE_BEHAVIOUR), nullptr);
      EXPECT_EQ(GameType_GetPoseModeWord(a), 0);
      EXPECT_EQ(a->controller->assist_flags & GAMETYPE_POSE_HOLD_BIT, 0u);
      EXPECT_NE(a->controller->on_state_switch, nullptr);
    }
    for (; f < 60 * 30 && GameType_GetCurrentStateId() != GAME_STATE_LIVE; ++f) Player_StepGameFrame(kFrame);
    EXPECT_EQ(GameType_GetCurrentStateId(), GAME_STATE_LIVE);
  }
};
TEST_F(STREET_INTRO_TEST, OneASideThePairGreetsThenPlaysOn) { PoseThenPlay(4, 2); }
TEST_F(STREET_INTRO_TEST, ThreeASideBothSidesLineUpThenPlayOn) { PoseThenPlay(6, 6); }

// 21's shot for the ball through the rules: the home side's first player
// on offence with the ball at the line in state 15 (the free-throw flow's
// placement), his award kind 4 with two attempts.
TEST_F(STREET_MATCH_TEST, TheShotForTheBallPutsTheShooterAtTheLineWithTheBall) {
  GAMETYPE_STREET_OPTIONS o = street_fixture::Options();
  o.participants = 2;
  ASSERT_EQ(street_fixture::Start(3, o), 1);
  Util_GetGameRandomGenerator().Seed(3);
  Player_StartGame(1);
  GAME_ACTOR* shooter = GameType_GetSideFirstPlayer(0);
  for (int32_t f = 0; f < 60 * 5 && Ball_GetCurrentBall()->holder != shooter; ++f) Player_StepGameFrame(kFrame);
  EXPECT_EQ(GameType_GetCurrentStateId(), GAME_STATE_SET_SHOT);
  ASSERT_EQ(Ball_GetCurrentBall()->holder, shooter);
  EXPECT_EQ(Rules_GetState()->offence, shooter->team);
  const RULES_FREE_THROW_AWARD& award = Rules_GetScoringState()->award;
  EXPECT_EQ(award.shooter, shooter);
  EXPECT_EQ(award.kind, 4);
  EXPECT_EQ(award.awarded, 2);
  float spot[4];
  Behavior_GetFreeThrowShooterSpot(spot, shooter);
  EXPECT_NEAR(shooter->physics->position[0], spot[0], 1.0f);
  EXPECT_NEAR(shooter->physics->position[2], spot[2], 1.0f);
}

}  // namespace street_games_test
