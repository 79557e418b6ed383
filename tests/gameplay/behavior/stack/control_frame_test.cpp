// The control pass in the gameplay frame step of a started match.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/math/random.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/behavior/stack/behavior_game_order.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/players/order/match_teams.h"
#include "league/records/teams/team_data.h"
#include "tests/support/match_fixture.h"

namespace control_frame_test {

using match_fixture::MATCH_TEST;

constexpr float kFrame = 1.0f / 60.0f;
TEAMDATA g_teams[2];

// Writes the stick on its first run only, requests move 50 on its first
// run only, and records the move it finds at the start of every run.
std::vector<int32_t> seen_moves;
int32_t OnceThenQuiet(GAME_ACTOR* a, void* params) {
  seen_moves.push_back(a->controller->requested_move);
  if (Behavior_GetWord(params, 0) == 0) {
    Behavior_SetWord(params, 0, 1);
    a->controller->stick_magnitude = 0.8f;
    a->controller->stick_angle = 0x2400;
    Behavior_WriteRequestedMove(a->controller, 50);
  }
  return BEHAVIOR_STAY;
}
const BEHAVIOR_DESC kOnce = {&OnceThenQuiet, nullptr, 0, &kOnce};

class FRAME_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    GAMEPLAY_MATCH_TEAMS teams = match_fixture::Teams();
    for (TEAMDATA& t : g_teams) t.player_count = match_fixture::kSideRows;
    teams.home_team = [] { return &g_teams[0]; };
    teams.away_team = [] { return &g_teams[1]; };
    Player_SetMatchTeams(&teams);
    GameType_SetRuleWord(4, 5);
  }
  void TearDown() override {
    *Player_GetGameOrderGlobals() = GAME_ORDER_GLOBALS{};
    MATCH_TEST::TearDown();
  }
  void StartLive(uint32_t seed) {
    Util_GetGameRandomGenerator().Seed(seed);
    Player_StartGame(1);
    GameType_SetState(GAME_STATE_LIVE);
    int32_t i = 0;
    for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p), ++i)
      Place(p, -500.0f + 110.0f * static_cast<float>(i), 200.0f + 60.0f * static_cast<float>(i % 3));
  }
  // Positions, stacks, saved states and controllers of every actor.
  static std::vector<uint8_t> Snapshot() {
    std::vector<uint8_t> out;
    auto add = [&out](const void* p, size_t n) {
      const uint8_t* b = static_cast<const uint8_t*>(p);
      out.insert(out.end(), b, b + n);
    };
    for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
      if (a->physics) add(a->physics->position, sizeof a->physics->position);
      if (ACTOR_CONTROLLER* c = a->controller) {
        add(&c->stick_magnitude, sizeof c->stick_magnitude);
        add(&c->stick_angle, 5 * sizeof(int32_t));
        add(&c->assist_flags, sizeof c->assist_flags);
      }
      if (const BEHAVIOR_STACK* s = a->behavior_stack) {
        add(&s->count, sizeof s->count);
        add(&s->flags, sizeof s->flags);
        for (int32_t i = 0; i < s->count; ++i) {
          const intptr_t row = reinterpret_cast<intptr_t>(s->entries[i].row);
          add(&row, sizeof row);
          add(s->entries[i].params, BEHAVIOR_PARAM_BYTES);
        }
        add(s->saved_control, sizeof *s->saved_control);
      }
    }
    return out;
  }
};

TEST_F(FRAME_TEST, ComputerPlayersInLivePlayGetTheirDefaultRows) {
  StartLive(7);
  Player_StepGameFrame(kFrame);
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    ASSERT_NE(Behavior_GetTop(p), nullptr);
    EXPECT_EQ(Behavior_GetTop(p)->row, p->team == Home() ? &Behavior_SpotThenMove54 : &BEHAVIOR_GUARD_MAN);
  }
  // The defence's default seeds its stack mark.
  EXPECT_NE(Slot(Away(), 1)->behavior_stack->flags & BEHAVIOR_STACK_FLAG0, 0u);
}

TEST_F(FRAME_TEST, SavedSticksSurviveAndARequestedMoveLastsOneFrame) {
  StartLive(7);
  GAME_ACTOR* p = Slot(Home(), 3);
  Behavior_Push(p, &kOnce);
  seen_moves.clear();
  Player_StepGameFrame(kFrame);
  EXPECT_EQ(p->behavior_stack->saved_control->requested_move, 50) << "saved at the end of the run";
  // Whatever the rest of the frame does to the live controller.
  p->controller->stick_magnitude = 0.0f;
  p->controller->stick_angle = 0;
  p->controller->requested_move = 77;
  Player_StepGameFrame(kFrame);
  Player_StepGameFrame(kFrame);
  EXPECT_FLOAT_EQ(p->controller->stick_magnitude, 0.8f);
  EXPECT_EQ(p->controller->stick_angle, 0x2400);
  EXPECT_EQ(seen_moves, (std::vector<int32_t>{0, 0, 0})) << "every run starts without a move";
  EXPECT_EQ(p->behavior_stack->saved_control->requested_move, 0) << "asked for once, lasted one frame";
}

TEST_F(FRAME_TEST, TwoSeededRunsOfSixHundredFramesEndAlike) {
  std::vector<uint8_t> runs[2];
  for (std::vector<uint8_t>& run : runs) {
    StartLive(4321);
    Behavior_Push(Slot(Home(), 2), &kOnce);
    for (int32_t f = 0; f < 600; ++f) Player_StepGameFrame(kFrame);
    run = Snapshot();
    TearDown();
    SetUp();
  }
  ASSERT_FALSE(runs[0].empty());
  EXPECT_EQ(runs[0], runs[1]);
}

}  // namespace control_frame_test
