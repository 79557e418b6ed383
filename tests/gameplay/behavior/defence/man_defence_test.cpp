// The man-to-man guard behaviour: the side test, the spot flags' caps and
// the screen fight.
#include <gtest/gtest.h>

#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/behavior/stack/behavior_game_order.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/launchers/defence_launchers.h"
#include "gameplay/ball/core/game_ball.h"
#include <cstdlib>
#include "gameplay/behavior/defence/man_defence.h"
#include "gameplay/courteval/defence/defender_slots.h"
#include "gameplay/courteval/defence/guard_spots.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/teamai/offence/slot_states.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace man_defence_test {

using match_fixture::MATCH_TEST;

COURTEVAL_GUARD_SPOT g_spot{};
int32_t FixedSpot(COURTEVAL_GUARD_SPOT* spot, GAME_ACTOR*, GAME_ACTOR*) {
  *spot = g_spot;
  return 1;
}

class GUARD_MAN_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    CourtEval_ResetDefenderSlots();
    GameTimer_SetRootSeconds(50.0f);
    int32_t i = 0;
    for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor, ++i)
      if (a->physics) Place(a, -3000.0f - 40.0f * static_cast<float>(i), 400.0f);
    d = Slot(Away(), 1);
    man = Slot(Home(), 1);
    Place(d, 0.0f, 0.0f);
    Place(man, 0.0f, -600.0f);
    CourtEval_GetTeamControl(Away())->assigned_opponents[Actor_GetCourtSlot(d)] = man;
    COURTEVAL_SPOT_SERVICES services{};
    services.CourtEval_GetDefenderSpot = &FixedSpot;
    CourtEval_SetSpotServices(&services);
    g_spot = COURTEVAL_GUARD_SPOT{{400.0f, 0.0f, 0.0f, 1.0f}, 0, 0x55};
    Behavior_ClearStack(d);
    entry = Behavior_Push(d, &BEHAVIOR_GUARD_MAN);
  }
  void TearDown() override {
    CourtEval_SetSpotServices(nullptr);
    CourtEval_ResetDefenderSlots();
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
  }
  int32_t Run(GAME_ACTOR* a) { return Behavior_UpdateGuardMan(a, Behavior_GetTop(a)->params); }
  GAME_ACTOR* d = nullptr;
  GAME_ACTOR* man = nullptr;
  BEHAVIOR_ENTRY* entry = nullptr;
};

TEST_F(GUARD_MAN_TEST, OffDefenceItPopsExceptAtAThrowInUnderTheInboundRule) {
  GAME_ACTOR* attacker = Slot(Home(), 2);
  Behavior_ClearStack(attacker);
  Behavior_Push(attacker, &BEHAVIOR_GUARD_MAN);
  GameType_SetState(GAME_STATE_LIVE);
  EXPECT_EQ(Run(attacker), BEHAVIOR_POP);
  GameType_SetState(GAME_STATE_DEAD_BALL);
  EXPECT_EQ(Run(attacker), BEHAVIOR_POP) << "without the inbound rule";
  GameType_SetRuleWord(2, 1u << 5);
  EXPECT_EQ(Run(attacker), BEHAVIOR_STAY);
  // The defence keeps guarding in any state.
  EXPECT_EQ(Run(d), BEHAVIOR_STAY);
}

TEST_F(GUARD_MAN_TEST, TheSpotSteersTheDefenderAndItsTagAndSideAreKept) {
  GameType_SetState(GAME_STATE_LIVE);
  GameTimer_SetRootSeconds(60.0f);
  EXPECT_EQ(Run(d), BEHAVIOR_STAY);
  EXPECT_EQ(d->controller->stick_angle, 0x4000) << "toward the spot at +x";
  EXPECT_GT(d->controller->stick_magnitude, 0.9f);
  const COURTEVAL_DEFENDER_SLOT* rec = CourtEval_GetDefenderSlot(Actor_GetCourtSlot(d));
  EXPECT_EQ(rec->tag, 0x55u);
  EXPECT_EQ(rec->tracked_opponent, man);
  EXPECT_EQ(Behavior_GetWord(entry->params, BEHAVIOR_GUARD_MAN_CLOSING), 1);
  EXPECT_NEAR(Behavior_GetWordFloat(entry->params, BEHAVIOR_GUARD_MAN_OUT_DISTANCE), 400.0f, 1e-3f);
  // The basket at +z is off to the left of the spot: side -1.
  EXPECT_EQ(Behavior_GetWord(entry->params, BEHAVIOR_GUARD_MAN_SIDE), -1);
  // The caps of the spot flags: 0x80 holds 0.85, 0x800 0.625.
  struct CASE {
    uint32_t flags;
    float cap;
  };
  for (const CASE& c : {CASE{0x80u, 0.85f}, CASE{0x800u, 0.625f}, CASE{0x81u, 1.0f}}) {
    g_spot.flags = c.flags;
    Run(d);
    EXPECT_LE(d->controller->stick_magnitude, c.cap + 1e-6f) << c.flags;
    EXPECT_GE(d->controller->stick_magnitude, c.cap - 0.2f) << c.flags;
  }
  // Button 2 with flag 0x200.
  g_spot.flags = 0x200u;
  d->controller->buttons = 0;
  Run(d);
  EXPECT_NE(d->controller->buttons & 0x2u, 0u);
}

TEST_F(GUARD_MAN_TEST, WithoutASpotTheDefenderStands) {
  CourtEval_SetSpotServices(nullptr);
  GameType_SetState(GAME_STATE_LIVE);
  d->controller->stick_magnitude = 0.8f;
  EXPECT_EQ(Run(d), BEHAVIOR_STAY);
  EXPECT_FLOAT_EQ(d->controller->stick_magnitude, 0.0f);
}

// The step-out holds the defender still for its first 0.25 s, then steps
// him off the line to the screen partner and ends once he is there.
TEST_F(GUARD_MAN_TEST, TheStepOutHoldsStillForAQuarterSecondThenStepsOut) {
  GameType_SetState(GAME_STATE_LIVE);
  Ball_SetHolder(Ball_GetCurrentBall(), man);
  Place(man, -600.0f, 700.0f);
  man->anim_state->stand_still_time = 0.0f;
  GAME_ACTOR* screener = Slot(Home(), 2);
  Place(screener, 200.0f, 0.0f);
  GameTimer_SetRootSeconds(60.0f);
  Behavior_ClearStack(d);
  BEHAVIOR_ENTRY* e = Behavior_PushHelpNearBallHandler(d, man, 1);
  ASSERT_NE(e, nullptr);
  ASSERT_EQ(Behavior_GetTop(d)->row, &BEHAVIOR_STEP_OUT);
  for (float t : {60.0f, 60.1f, 60.24f}) {
    GameTimer_SetRootSeconds(t);
    d->controller->stick_magnitude = 0.9f;
    d->controller->buttons = 0x1u;
    EXPECT_EQ(Behavior_UpdateStepOut(d, e->params), BEHAVIOR_STAY) << t;
    EXPECT_FLOAT_EQ(d->controller->stick_magnitude, 0.0f) << t;
    EXPECT_EQ(d->controller->buttons, 0u) << t;
  }
  EXPECT_NE(d->controller->assist_flags & 0x40u, 0u);
  EXPECT_EQ(d->controller->assist_flags & 0x400u, 0u);
  GameTimer_SetRootSeconds(60.3f);
  EXPECT_EQ(Behavior_UpdateStepOut(d, e->params), BEHAVIOR_STAY);
  EXPECT_GT(d->controller->stick_magnitude, 0.0f) << "stepping out";
  // Across the line to the partner (+x): along z.
  const int32_t a = d->controller->stick_angle;
  EXPECT_TRUE(std::abs(static_cast<int16_t>(a)) < 0x800 || std::abs(static_cast<int16_t>(a - 0x8000)) < 0x800) << a;
  // A standing target stops the step; a finished step-out ends.
  man->anim_state->stand_still_time = 0.1f;
  Behavior_UpdateStepOut(d, e->params);
  EXPECT_FLOAT_EQ(d->controller->stick_magnitude, 0.0f);
  Behavior_SetWord(e->params, 8, 1);
  EXPECT_EQ(Behavior_UpdateStepOut(d, e->params), BEHAVIOR_POP_AND_RUN);
  // Nobody holding the ball ends it at once.
  Behavior_ClearStack(d);
  e = Behavior_PushHelpNearBallHandler(d, man, 0);
  Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
  EXPECT_EQ(Behavior_UpdateStepOut(d, e->params), BEHAVIOR_POP_AND_RUN);
}

GAME_ACTOR* g_focus = nullptr;

// Outside live play the defender the camera follows, his heading record's
// bit 4 set, runs back toward his assignment while nobody holds the ball;
// any missing condition leaves him to his guard spot.
TEST_F(GUARD_MAN_TEST, TheFocusedDefenderRunsBackToHisAssignmentWhileTheBallIsFree) {
  ASSERT_NE(d->anim_player, nullptr);
  GAME_ACTOR* const kept_assignment = d->assignment;
  const uint32_t kept_clip_word = d->anim_player->clip_word;
  d->assignment = man;  // straight behind him: heading 0x8000
  BEHAVIOR_CONTROL_SERVICES camera{};
  camera.Camera_GetFocusActor = [] { return g_focus; };
  const struct {
    const char* what;
    int32_t state;
    bool heading_bit, camera, focused, held;
    bool runs_back;
  } cases[] = {
      {"a dead ball, focused, bit 4, the ball free", GAME_STATE_DEAD_BALL, true, true, true, false, true},
      {"live play", GAME_STATE_LIVE, true, true, true, false, false},
      {"bit 4 clear", GAME_STATE_DEAD_BALL, false, true, true, false, false},
      {"the camera follows another player", GAME_STATE_DEAD_BALL, true, true, false, false, false},
      {"no camera", GAME_STATE_DEAD_BALL, true, false, true, false, false},
      {"somebody holds the ball", GAME_STATE_DEAD_BALL, true, true, true, true, false},
  };
  for (const auto& c : cases) {
    GameType_SetState(c.state);
    GameTimer_SetRootSeconds(60.0f);
    Behavior_SetControlServices(c.camera ? &camera : nullptr);
    g_focus = c.focused ? d : man;
    d->anim_player->clip_word = c.heading_bit ? kept_clip_word | 0x10u : kept_clip_word & ~0x10u;
    Ball_SetHolder(Ball_GetCurrentBall(), c.held ? man : nullptr);
    d->controller->buttons = 0;
    d->controller->stick_magnitude = 0.0f;
    EXPECT_EQ(Run(d), BEHAVIOR_STAY) << c.what;
    EXPECT_EQ((d->controller->buttons & 0x20u) != 0, c.runs_back) << c.what;
    if (c.runs_back) {
      EXPECT_EQ(d->controller->stick_magnitude, 1.0f) << c.what;
      EXPECT_EQ(d->controller->stick_angle & 0xFFFF, 0x8000) << c.what;
    } else {
      EXPECT_NE(d->controller->stick_angle & 0xFFFF, 0x8000) << c.what << ": he goes to his spot at +x";
    }
  }
  Behavior_SetControlServices(nullptr);
  Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
  d->anim_player->clip_word = kept_clip_word;
  d->assignment = kept_assignment;
}

int32_t g_spread = 0;
int32_t DoubleTeamSpot(COURTEVAL_GUARD_SPOT* spot, GAME_ACTOR*, GAME_ACTOR*, int32_t spread) {
  g_spread = spread;
  *spot = COURTEVAL_GUARD_SPOT{{0.0f, 0.0f, 400.0f, 1.0f}, 0, 0};
  return 1;
}

// The short guard: the double-team spot while the target holds the ball,
// until its end time; before its start time no ball check is needed; a
// double team ends it at once.
TEST_F(GUARD_MAN_TEST, TheShortGuardTakesTheDoubleTeamSpotUntilItsTime) {
  GameType_SetState(GAME_STATE_LIVE);
  GameTimer_SetRootSeconds(60.0f);
  COURTEVAL_SPOT_SERVICES services{};
  services.CourtEval_ComputeDoubleTeamSpot = &DoubleTeamSpot;
  CourtEval_SetSpotServices(&services);
  Ball_SetHolder(Ball_GetCurrentBall(), man);
  Behavior_ClearStack(d);
  BEHAVIOR_ENTRY* e = Behavior_PushTimedBallCheck(d, man, Slot(Home(), 2), 1.0f);
  ASSERT_NE(e, nullptr);
  ASSERT_EQ(Behavior_GetTop(d)->row, &BEHAVIOR_SHORT_GUARD);
  EXPECT_EQ(Behavior_UpdateShortGuard(d, e->params), BEHAVIOR_STAY);
  EXPECT_EQ(g_spread, 10923);
  EXPECT_EQ(d->controller->stick_angle, 0) << "up the court to the spot";
  EXPECT_GT(d->controller->stick_magnitude, 0.0f);
  // In a double team it ends at once.
  TeamAI_GetHelpRecord()->mode = 3;
  EXPECT_EQ(Behavior_UpdateShortGuard(d, e->params), BEHAVIOR_POP);
  TeamAI_GetHelpRecord()->mode = 0;
  // Past its end time (now + 2 s) it ends.
  GameTimer_SetRootSeconds(62.01f);
  EXPECT_EQ(Behavior_UpdateShortGuard(d, e->params), BEHAVIOR_POP);
}

// The man's clip says whether he is on the move: a running clip (its class
// in the clip word) lets the beaten defender of a tight spot sprint after
// him; a standing one does not.
class GUARD_MAN_CLIPS_TEST : public GUARD_MAN_TEST {
 protected:
  default_clips_fixture::LOADED_CLIPS clips_;
};

TEST_F(GUARD_MAN_CLIPS_TEST, AManOnARunningClipHasTheBeatenDefenderSprint) {
  GameType_SetState(GAME_STATE_LIVE);
  GameTimer_SetRootSeconds(60.0f);
  // Near enough that the spot's own chase does not sprint.
  g_spot = COURTEVAL_GUARD_SPOT{{300.0f, 0.0f, 0.0f, 1.0f}, GUARD_SPOT_TIGHT | GUARD_SPOT_BEATEN, 0x55};
  struct CASE {
    uint32_t clip;
    bool sprint;
  };
  for (const CASE& c : {CASE{ANIM_CLIP_IDLE, false}, CASE{ANIM_CLIP_RUN, true}, CASE{ANIM_CLIP_DRIBBLE_RUN, true},
                        CASE{ANIM_CLIP_WALK, false}}) {
    Anim_PlayOnActorSimple(man, clips_.Clip(c.clip), 0.0f, 0.0f, 1.0f, 0, 0, 0, nullptr);
    d->controller->buttons = 0;
    Run(d);
    ASSERT_GT(d->controller->stick_magnitude, 0.95f) << std::hex << c.clip;
    EXPECT_EQ((d->controller->buttons & 0x1u) != 0, c.sprint) << std::hex << c.clip;
  }
}

}  // namespace man_defence_test
