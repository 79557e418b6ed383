// A default match through the program's frame step: a live holder who
// stops with the ball into his held-ball follow-up has his pivot foot
// watched from where he stopped. Playing the shipped rows on the spot he
// keeps the ball; made to step off his pivot foot, the referee calls the
// handling violation: his turnover, the other side's throw-in.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/pairs/lane_pairs.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/ball/held_ball_followup.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/fouls/whistles.h"
#include "tests/shell/match/default_match.h"

namespace travel_match_test {
namespace {

using default_match::DEFAULT_MATCH;

class TRAVEL_MATCH : public match_fixture::GAME_START_TEST {
 protected:
  void TearDown() override {
    Rules_SetWhistleTrace(nullptr);
    match_fixture::GAME_START_TEST::TearDown();
  }
  static std::vector<std::string>& Steps() {
    static std::vector<std::string> steps;
    return steps;
  }
  static int32_t Heard(const char* step) {
    return static_cast<int32_t>(std::count(Steps().begin(), Steps().end(), std::string(step)));
  }
  // His opponents far off along the court.
  static void ClearOpponents(GAME_ACTOR* p) {
    int32_t i = 0;
    for (GAME_ACTOR* o = p->team->opponent->first_player; o; o = Actor_GetNextTeammate(o), ++i) {
      o->physics->position[0] = -600.0f + 150.0f * static_cast<float>(i);
      o->physics->position[2] = p->physics->position[2] > 0.0f ? -1200.0f : 1200.0f;
    }
  }
  // The first holder in live play who is free to stop.
  static GAME_ACTOR* LiveHolder() {
    for (int32_t f = 0; f < 4 * 7200; ++f) {
      DEFAULT_MATCH::Step();
      GAME_ACTOR* h = Ball_GetCurrentBall()->holder;
      if (GameType_GetCurrentStateId() == GAME_STATE_LIVE && h && h->kind == ACTOR_KIND_PLAYER &&
          !(h->anim_state->state_flags & ANIM_STATE_MOVE_LOCK))
        return h;
    }
    return nullptr;
  }
};

bool Holding(const GAME_ACTOR* a) { return a->anim_state->desc == &ANIM_STATE_STANDING_WITH_BALL; }

TEST_F(TRAVEL_MATCH, AHolderWhoStepsOffHisPivotFootIsCalledForTravelling) {
  DEFAULT_MATCH match;
  DEFAULT_MATCH::Start(1);
  Steps().clear();
  Rules_SetWhistleTrace([](const char* whistle, const char* step) {
    if (std::string(whistle) == "Rules_CallHandlingViolation") Steps().push_back(step);
  });
  GAME_ACTOR* p = LiveHolder();
  ASSERT_NE(p, nullptr) << "no holder in live play";
  // He stops: his held-ball follow-up takes him into the ball-holding
  // state, a user's idle pad keeping him there. No opponent is at hand for
  // a pair row, which would take him into the pair's own state.
  p->controller->user_slot = 0;
  ClearOpponents(p);
  ASSERT_EQ(MultiAnim_StartHeldBallFollowUp(p, 0), 1);
  ASSERT_TRUE(Holding(p));
  const ANIM_STANDING_WORDS* w = Anim_StandingWords(p->anim_state);
  ASSERT_EQ(w->pivot_watch, 1) << "stopped in live play, his pivot foot is watched";
  const float stop[2] = {w->pivot_point[0], w->pivot_point[2]};

  // The shipped rows' pivots and fakes keep him on his pivot foot.
  for (int32_t f = 0; f < 30 && Holding(p); ++f) DEFAULT_MATCH::Step();
  ASSERT_TRUE(Holding(p));
  EXPECT_EQ(Heard("sound"), 0) << "no travel standing on the spot";
  EXPECT_EQ(GameType_GetCurrentStateId(), GAME_STATE_LIVE);
  EXPECT_FLOAT_EQ(w->pivot_point[0], stop[0]) << "the pivot point stays where he stopped";
  EXPECT_FLOAT_EQ(w->pivot_point[2], stop[1]);

  // Extra steps: in a fresh row he walks off with the ball, a stride of
  // 60 cm beyond any pivot foot's allowance.
  TEAM_GAME_RECORD* team = p->team;
  ClearOpponents(p);
  ASSERT_EQ(MultiAnim_StartHeldBallFollowUp(p, 0), 1);
  ASSERT_EQ(w->pivot_watch, 1) << "a row chained in the state keeps the stop's watch";
  p->physics->position[0] += 60.0f;
  for (int32_t f = 0; f < 3 && Heard("sound") == 0 && Holding(p); ++f) DEFAULT_MATCH::Step();
  EXPECT_EQ(Heard("sound"), 1) << "the travel is whistled once";
  EXPECT_EQ(Heard("turnover"), 1);
  EXPECT_EQ(GameType_GetCurrentStateId(), 18) << "the restart is armed";
  EXPECT_EQ(Rules_GetState()->inbound_team, team->opponent) << "the other side throws in";
}

}  // namespace
}  // namespace travel_match_test
