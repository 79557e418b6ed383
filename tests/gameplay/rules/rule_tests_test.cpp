// Whether a shot counts by game state and clock, and the team fouls a foul
// adds around the last two minutes.
#include <gtest/gtest.h>

#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/game_ball.h"
#include "gameplay/gametype/game_type_rules.h"
#include "gameplay/rules/pending_hook.h"
#include "gameplay/rules/rule_tests.h"
#include "gameplay/rules/rules_state.h"
#include "gameplay/rules/scoring_state.h"
#include "tests/support/match_fixture.h"

namespace rule_tests_test {

using match_fixture::MATCH_TEST;

class RULE_TESTS : public MATCH_TEST {};

TEST_F(RULE_TESTS, ShotCountsByStateAndClock) {
  Start();
  GAME_ACTOR* shooter = Slot(Home(), 1);
  GAME_ACTOR* other = Slot(Home(), 2);
  RULES_STATE* r = Rules_GetState();
  r->restart_actor = shooter;
  GAME_BALL* ball = Ball_GetCurrentBall();
  struct CASE {
    int32_t state;
    float clock;
    const GAME_ACTOR* who;
    bool counts;
  };
  for (const CASE& c : {CASE{GAME_STATE_LIVE, 0.0f, shooter, false}, CASE{GAME_STATE_LIVE, 0.1f, shooter, true},
                        CASE{16, 5.0f, shooter, true}, CASE{14, 5.0f, shooter, true}, CASE{14, 5.0f, other, false},
                        CASE{GAME_STATE_DEAD_BALL, 5.0f, shooter, false}}) {
    SCOPED_TRACE(c.state);
    GameType_SetState(c.state);
    r->game_clock.value = c.clock;
    ball->flags = c.counts ? 0u : RULES_BALL_SHOT_COUNTS;  // start from the other answer
    Rules_MarkShotCounts(c.who, ball);
    EXPECT_EQ((ball->flags & RULES_BALL_SHOT_COUNTS) != 0, c.counts) << c.clock;
  }
  EXPECT_EQ(r->free_throw_in_flight, 1);
}

TEST_F(RULE_TESTS, LateFoulsStartUnderTwoMinutes) {
  Start();
  GAME_ACTOR* fouler = Slot(Away(), 3);
  RULES_COURT_SIDE* side = Away()->court_side;
  ASSERT_NE(side, nullptr);
  struct CASE {
    float clock;
    int32_t counts, period_fouls, late_fouls;
  };
  for (const CASE& c : {CASE{119.9f, 1, 1, 1}, CASE{120.0f, 1, 1, 0}, CASE{30.0f, 0, 0, 0}}) {
    side->period_fouls = side->late_fouls = 0;
    Rules_GetState()->game_clock.value = c.clock;
    Rules_CountTeamFoul(fouler, c.counts);
    EXPECT_EQ(side->period_fouls, c.period_fouls) << c.clock;
    EXPECT_EQ(side->late_fouls, c.late_fouls) << c.clock;
  }
  EXPECT_EQ(Home()->court_side->period_fouls, 0);
}

// The court is settled unless a player is still busy with a shot, an
// offensive post step, a category 16/56/57 move or a held control, or a
// replay reel (other than kind 7) or the injury or timeout state runs; the
// period start's readiness waits for it as well.
TEST_F(RULE_TESTS, TheCourtSettlesOnceNobodyIsBusy) {
  Start();
  RULES_STATE* r = Rules_GetState();
  r->offence = Home();
  r->defence = Away();
  GameType_SetState(GAME_STATE_DEAD_BALL);
  static int32_t reel = -1;
  const RULES_SCORING_SERVICES saved = *Rules_GetScoringServices();
  RULES_SCORING_SERVICES sv = saved;
  sv.Replay_GetPlayingReelKind = [] { return reel; };
  Rules_SetScoringServices(&sv);
  EXPECT_EQ(Rules_IsCourtSettled(), 1);
  EXPECT_EQ(Rules_IsRestartReady(), 1);
  struct CASE {
    const char* name;
    uint32_t id;
    int32_t step;
    bool defender;
    uint32_t assist;
    bool settled;
  };
  const CASE cases[] = {
      {"shooting", 0x0a000000u, 0, false, 0, false},    {"post step 4", 0x50000000u, 4, false, 0, false},
      {"post step 5", 0x50000000u, 5, false, 0, true},  {"defender's post step", 0x50000000u, 0, true, 0, true},
      {"category 16", 0x10000000u, 0, true, 0, false},  {"category 57", 0x39000000u, 0, false, 0, false},
      {"assist 0x800", 0x01000000u, 0, false, 0x800u, false}, {"assist 0x200", 0x01000000u, 0, false, 0x200u, true},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    GAME_ACTOR* a = Slot(c.defender ? Away() : Home(), 2);
    const ANIM_STATE_DESC desc = {c.id, nullptr, nullptr, nullptr, nullptr};
    const ANIM_STATE_DESC* before = a->anim_state->desc;
    const int32_t step = a->anim_state->step_word;
    a->anim_state->desc = &desc;
    a->anim_state->step_word = c.step;
    a->controller->assist_flags |= c.assist;
    EXPECT_EQ(Rules_IsCourtSettled(), c.settled ? 1 : 0);
    EXPECT_EQ(Rules_IsRestartReady(), c.settled ? 1 : 0);
    a->controller->assist_flags &= ~c.assist;
    a->anim_state->desc = before;
    a->anim_state->step_word = step;
  }
  for (const int32_t kind : {0, 7}) {
    reel = kind;
    EXPECT_EQ(Rules_IsCourtSettled(), kind == 7 ? 1 : 0) << kind;
  }
  reel = -1;
  for (const int32_t state : {16, 17}) {
    GameType_SetState(state);
    EXPECT_EQ(Rules_IsCourtSettled(), 0) << state;
  }
  Rules_SetScoringServices(&saved);
}

// A player is in a shot state in the five shot categories and the
// ball-holding shot category, and as an attacker in the first five steps of
// a category-0x50 state; not as a defender there, nor in other states.
TEST_F(RULE_TESTS, ShotStatesByCategoryStepAndSide) {
  Start();
  RULES_STATE* r = Rules_GetState();
  r->offence = Home();
  r->defence = Away();
  struct CASE {
    uint32_t id;
    int32_t step;
    bool defender;
    int32_t in_shot;
  };
  const CASE cases[] = {
      {0x0a000000u, 0, false, 1}, {0x16000000u, 0, true, 1}, {0x17000000u, 0, false, 1}, {0x26000000u, 0, false, 1},
      {0x27000000u, 0, false, 1}, {0x30000000u, 0, false, 1}, {0x50000000u, 0, false, 1}, {0x50000000u, 4, false, 1},
      {0x50000000u, 5, false, 0}, {0x50000000u, 2, true, 0},  {0x01000000u, 0, false, 0}, {0x2f000000u, 0, false, 0},
  };
  for (const CASE& c : cases) {
    GAME_ACTOR* a = Slot(c.defender ? Away() : Home(), 2);
    const ANIM_STATE_DESC desc = {c.id, nullptr, nullptr, nullptr, nullptr};
    const ANIM_STATE_DESC* before = a->anim_state->desc;
    const int32_t step = a->anim_state->step_word;
    a->anim_state->desc = &desc;
    a->anim_state->step_word = c.step;
    EXPECT_EQ(Rules_IsInShotState(a), c.in_shot) << std::hex << c.id << " step " << c.step << " defender " << c.defender;
    a->anim_state->desc = before;
    a->anim_state->step_word = step;
  }
  EXPECT_EQ(Rules_IsInShotState(nullptr), 0);
}

}  // namespace rule_tests_test
