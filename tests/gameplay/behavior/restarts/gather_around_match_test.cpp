#include <gtest/gtest.h>

#include <cstring>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/courtside/courtside_behaviors.h"
#include "gameplay/behavior/restarts/gather_around.h"
#include "gameplay/behavior/stack/small_behaviors.h"
#include "gameplay/gametype/normal/game_state_steps.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/players/stoppage/injuries.h"
#include "gameplay/rules/flow/injury_focus.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "tests/support/match_fixture.h"

namespace gather_around_match_test {

using match_fixture::GAME_START_TEST;

class GATHER_MATCH : public GAME_START_TEST {
 protected:
  void TearDown() override {
    GameType_SetStoppageFocus(nullptr);
    GAME_START_TEST::TearDown();
  }
  static void EnterStoppage(GAME_ACTOR* focus) {
    GameType_SetStoppageFocus(focus);
    GameType_SetState(PLAYER_STOPPAGE_STATE);
  }
  static int32_t Depth(GAME_ACTOR* a) { return a->behavior_stack ? a->behavior_stack->count : -1; }
  static constexpr int32_t PLAYER_STOPPAGE_STATE = 16;
};

TEST_F(GATHER_MATCH, EveryOtherPlayerWaitsThenFacesTheMarkedPlayerOncePerStoppageAndTransitionsEnd) {
  StartLiveGame(5);
  GAME_ACTOR* focus = Slot(Home(), 2);
  Place(focus, 120.0f, -340.0f);
  // A transition a steal started is over once play stops; the other bits
  // stay.
  Home()->control->flags |= TEAM_COACH_FLAG_TURNOVER_START | TEAM_COACH_FLAG_SECOND_USER;
  Away()->control->flags |= TEAM_COACH_FLAG_TURNOVER_START;
  EnterStoppage(focus);
  const float start = GameTimer_GetRootSeconds();
  const int32_t focus_depth = Depth(focus);
  Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_EQ(Home()->control->flags & (TEAM_COACH_FLAG_TURNOVER_START | TEAM_COACH_FLAG_SECOND_USER),
            TEAM_COACH_FLAG_SECOND_USER);
  EXPECT_EQ(Away()->control->flags & TEAM_COACH_FLAG_TURNOVER_START, 0u);

  int32_t others = 0;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    if (a == focus) continue;
    ++others;
    BEHAVIOR_STACK* s = a->behavior_stack;
    ASSERT_NE(s, nullptr);
    ASSERT_GE(s->count, 2);
    const BEHAVIOR_ENTRY& wait = s->entries[s->count - 1];
    const BEHAVIOR_ENTRY& face = s->entries[s->count - 2];
    ASSERT_EQ(wait.row, &Behavior_WaitUntil);
    ASSERT_EQ(face.row, &Behavior_FacePoint);
    float wake = 0.0f;
    std::memcpy(&wake, wait.params + BEHAVIOR_WAIT_END_WORD * 4, sizeof wake);
    EXPECT_GE(wake, start + BEHAVIOR_GATHER_DELAY_MIN);
    EXPECT_LE(wake, start + 2.0f / 60.0f + BEHAVIOR_GATHER_DELAY_MAX);
    const auto* f = reinterpret_cast<const BEHAVIOR_FACE_POINT_PARAMS*>(face.params);
    EXPECT_FLOAT_EQ(f->point[0], 120.0f);
    EXPECT_FLOAT_EQ(f->point[2], -340.0f);
  }
  EXPECT_EQ(others, 9);
  EXPECT_EQ(Depth(focus), focus_depth) << "the marked player is left alone";

  // A later frame of the same stoppage gathers nobody again; past the
  // longest delay every wait gives way to the turn.
  const int32_t depth = Depth(Slot(Home(), 1));
  Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_EQ(Depth(Slot(Home(), 1)), depth);
  GameTimer_SetRootSeconds(start + BEHAVIOR_GATHER_DELAY_MAX + 0.1f);
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    if (a == focus) continue;
    Behavior_RunStack(a);
    const BEHAVIOR_ENTRY* top = Behavior_GetTop(a);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->row, &Behavior_FacePoint);
  }

  // A new stoppage gathers again; one without a focus gathers nobody.
  GAME_ACTOR* other = Slot(Away(), 3);
  const int32_t before = Depth(other);
  GameType_SetState(GAME_STATE_LIVE);
  EnterStoppage(focus);
  Behavior_GatherAroundActor();
  EXPECT_EQ(Depth(other), before + 2);
  GameType_SetState(GAME_STATE_LIVE);
  EnterStoppage(nullptr);
  Behavior_GatherAroundActor();
  EXPECT_EQ(Depth(other), before + 2);
}

// An injury pending in a stoppage turns it into the injury's focus: the
// injured player is marked, the presentation hears it, and the others
// gather around him.
TEST_F(GATHER_MATCH, AnInjuryInAStoppageMarksTheInjuredPlayer) {
  StartLiveGame(5);
  GAME_ACTOR* hurt = Slot(Away(), 4);
  PLAYER_INJURY_RECORD* injury = Player_GetInjuryRecord();
  injury->pending = 1;
  injury->actor = hurt;
  GameType_SetState(18);
  Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_EQ(GameType_GetStoppageFocus(), hurt);
  Player_StepGameFrame(1.0f / 60.0f);
  const BEHAVIOR_ENTRY* top = Behavior_GetTop(Slot(Home(), 1));
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->row, &Behavior_WaitUntil);
  // The record keeps the state the injury interrupted.
  Player_ClearInjuryRecord();
  EXPECT_EQ(Rules_StartInjuryFocus(), 0) << "no injury pending";
  injury->pending = 1;
  injury->actor = hurt;
  GameType_SetState(17);
  // The presentation hears the focus begin, naming the injured player.
  const RULES_FLOW_SERVICES kept = Rules_GetFlowServices();
  RULES_FLOW_SERVICES flow = kept;
  static GAME_ACTOR* focused;
  focused = nullptr;
  flow.Presentation_PostInjuryFocusStartEvent = [](GAME_ACTOR* a) { focused = a; };
  Rules_SetFlowServices(&flow);
  const int32_t started = Rules_StartInjuryFocus();
  Rules_SetFlowServices(&kept);
  ASSERT_EQ(started, 1);
  EXPECT_EQ(focused, hurt);
  EXPECT_EQ(injury->caller, 17);
  EXPECT_EQ(GameType_GetCurrentStateId(), RULES_INJURY_FOCUS_STATE);
  Player_ClearInjuryRecord();
}

}  // namespace gather_around_match_test
