#include "gameplay/courteval/presentation/situation_id.h"

#include <gtest/gtest.h>

#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/possession/event_glue.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/support/match_fixture.h"

namespace situation_id_test {

using match_fixture::MATCH_TEST;

struct WORLD {
  int32_t word = 0, free_throw = 0, made = 0, missed = 0, third = 0, replay = 0;
};
WORLD world;

class SITUATION_ID_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    world = WORLD{};
    COURTEVAL_SITUATION_SERVICES s{};
    s.situation_word = [] { return world.word; };
    s.free_throw_state = [] { return world.free_throw; };
    s.last_shot_made = [] { return world.made; };
    s.last_shot_missed = [] { return world.missed; };
    s.third_test = [] { return world.third; };
    s.replay_has_unflagged_kind11 = [] { return world.replay; };
    CourtEval_SetSituationServices(&s);
  }
  void TearDown() override {
    CourtEval_SetSituationServices(nullptr);
    GameType_SetState(GAME_STATE_LIVE);
    Rules_ResetState();
    MATCH_TEST::TearDown();
  }
};

TEST_F(SITUATION_ID_TEST, WordStateAndShotPickTheId) {
  struct CASE {
    const char* name;
    int32_t state, word, free_throw, made, missed, third, replay, offence_side, shooter_side;
    int32_t expected;
  };
  const CASE cases[] = {
      {"live, word 0, home on offence", 10, 0, 0, 0, 0, 0, 0, 0, 0, 2},
      {"live, word 7, away on offence", 10, 7, 0, 0, 0, 0, 0, 1, 0, 3},
      {"live, word 4 passes unchanged", 10, 4, 0, 0, 0, 0, 0, 0, 0, 0},
      {"state 14, a home shot made", 14, 0, 0, 1, 0, 0, 0, 0, 0, 10},
      {"state 14, a home shot missed", 14, 0, 0, 0, 1, 0, 0, 0, 0, 9},
      {"state 14, a home shot neither", 14, 0, 0, 0, 0, 0, 0, 0, 0, 8},
      {"free throws, an away shot made", 8, 0, 1, 1, 0, 0, 0, 0, 1, 12},
      {"free throws, an away shot missed", 8, 0, 1, 0, 1, 0, 0, 0, 1, 13},
      {"free throws, an away shot neither", 8, 0, 1, 0, 0, 0, 0, 0, 1, 11},
      {"word 5, home made", 8, 5, 0, 1, 0, 0, 0, 0, 1, 16},
      {"word 5, home missed", 8, 5, 0, 0, 1, 0, 0, 0, 1, 15},
      {"word 5, home neither", 8, 5, 0, 0, 0, 0, 0, 0, 1, 14},
      {"word 5, away made", 8, 5, 0, 1, 0, 0, 0, 1, 0, 18},
      {"word 5, away missed", 8, 5, 0, 0, 1, 0, 0, 1, 0, 19},
      {"word 5, away neither", 8, 5, 0, 0, 0, 0, 0, 1, 0, 17},
      {"made elsewhere", 8, 2, 0, 1, 0, 0, 0, 0, 0, 4},
      {"missed elsewhere", 8, 6, 0, 0, 1, 0, 0, 0, 0, 5},
      {"word 6", 8, 6, 0, 0, 0, 1, 0, 0, 0, 21},
      {"word 6 with an unflagged kind-11 replay event", 8, 6, 0, 0, 0, 0, 1, 0, 0, 20},
      {"the third test", 8, 4, 0, 0, 0, 1, 0, 0, 0, 20},
      {"word 3 stays", 8, 3, 0, 0, 0, 0, 0, 0, 0, 3},
      {"word 9 is none", 8, 9, 0, 0, 0, 0, 0, 0, 0, 0},
      {"word 2 in live play with no offence stays", 10, 2, 0, 0, 0, 0, 0, -1, 0, 2},
  };
  for (const CASE& c : cases) {
    GameType_SetState(c.state);
    world = {c.word, c.free_throw, c.made, c.missed, c.third, c.replay};
    RULES_STATE* r = Rules_GetState();
    r->offence = c.offence_side < 0 ? nullptr : c.offence_side == 0 ? Home() : Away();
    r->last_shooter = Slot(c.shooter_side == 0 ? Home() : Away(), 1);
    EXPECT_EQ(CourtEval_GetSituationId(), c.expected) << c.name;
  }
}

// In the match: a shot the away side releases with the current ball makes
// him the rules' last shooter, so a made shot in state 14 reads as the
// second team record's (12); one released with another ball changes nothing.
TEST_F(SITUATION_ID_TEST, ReleasedShotNamesTheShootersSide) {
  GAME_ACTOR* home = Slot(Home(), 2);
  GAME_ACTOR* away = Slot(Away(), 3);
  CourtEval_OnShotRelease(Ball_GetCurrentBall(), home, 0.5f, 0.0f, 0.0f, 0u);
  EXPECT_EQ(Rules_GetState()->last_shooter, home);
  GameType_SetState(14);
  world.made = 1;
  EXPECT_EQ(CourtEval_GetSituationId(), 10);
  CourtEval_OnShotRelease(Ball_GetCurrentBall(), away, 0.5f, 0.0f, 0.0f, 0u);
  EXPECT_EQ(CourtEval_GetSituationId(), 12);
  GAME_BALL other{};
  CourtEval_OnShotRelease(&other, home, 0.5f, 0.0f, 0.0f, 0u);
  EXPECT_EQ(Rules_GetState()->last_shooter, away) << "not the current ball";
  EXPECT_EQ(other.shooter, home);
}

}  // namespace situation_id_test
