// Passes that leave the court in a default match. A missed shot leaves the
// rim and backboard marks on the ball; the pass that follows a rebound is no
// longer that shot, so when it goes out the offence loses the ball and the
// passer is charged the turnover.
#include <gtest/gtest.h>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/rules/fouls/whistles.h"
#include "tests/shell/match/default_match.h"

namespace pass_out_of_bounds_test {
namespace {

using default_match::DEFAULT_MATCH;

constexpr int32_t kHeld = 1, kPass = 5;
constexpr uint32_t kShotMarks = BALL_FLAG_RIM | BALL_FLAG_BOARD;

class PASS_OUT_OF_BOUNDS : public match_fixture::GAME_START_TEST {
 protected:
  // The turnovers recorded, by player, on the way to the program's recorder.
  struct LOST {
    static inline GAME_ACTOR* last = nullptr;
    static inline int32_t count = 0;
    static inline void (*record)(GAME_ACTOR*, int32_t) = nullptr;
    RULES_SCORING_SERVICES saved = *Rules_GetScoringServices();
    LOST() {
      last = nullptr;
      count = 0;
      record = saved.Rules_RecordTurnover;
      RULES_SCORING_SERVICES s = saved;
      s.Rules_RecordTurnover = [](GAME_ACTOR* player, int32_t kind) {
        last = player;
        ++count;
        if (record) record(player, kind);
      };
      Rules_SetScoringServices(&s);
    }
    ~LOST() { Rules_SetScoringServices(&saved); }
  };
};

// An offensive player gets the ball in live play with a missed shot's marks
// on it (the rebound that gave it to him kept them); his pass clears them, and the pass sent out of bounds in flight is his turnover with the
// ball to the defence.
TEST_F(PASS_OUT_OF_BOUNDS, APassAfterARimTouchThatGoesOutIsThePassersTurnover) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    DEFAULT_MATCH match;
    LOST lost;
    DEFAULT_MATCH::Start(seed);
    GAME_BALL* ball = Ball_GetCurrentBall();
    bool passed = false;
    GAME_ACTOR* marked = nullptr;
    for (int32_t f = 0; f < 4 * 60 * 60 && !passed; ++f) {
      ball = Ball_GetCurrentBall();
      const bool live = GameType_GetCurrentStateId() == GAME_STATE_LIVE;
      if (live && ball->state == kHeld && ball->holder != marked) {
        marked = ball->holder;
        if (marked && marked->team == Rules_GetState()->offence) ball->flags |= kShotMarks;
      }
      DEFAULT_MATCH::Step();
      ball = Ball_GetCurrentBall();
      passed = GameType_GetCurrentStateId() == GAME_STATE_LIVE && ball->state == kPass && ball->receiver &&
               ball->last_holder && ball->last_holder->team == Rules_GetState()->offence;
    }
    ASSERT_TRUE(passed);
    EXPECT_EQ(ball->flags & kShotMarks, 0u) << "the pass still carries the shot's marks";
    GAME_ACTOR* passer = ball->last_holder;
    TEAM_GAME_RECORD* defence = passer->team->opponent;
    const int32_t before = lost.count;  // the turnovers of the play before it
    ASSERT_EQ(Rules_OnBallOutOfBounds(ball, 0, 0), 1);
    EXPECT_EQ(lost.count, before + 1);
    EXPECT_EQ(lost.last, passer);
    EXPECT_EQ(Rules_GetState()->inbound_team, defence);
  }
}

}  // namespace
}  // namespace pass_out_of_bounds_test
