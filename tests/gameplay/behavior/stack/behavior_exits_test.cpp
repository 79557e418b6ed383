#include <gtest/gtest.h>

#include "gameplay/actors/collision/body_contact.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/collision/collision_world.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/behavior/stack/behavior_exits.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/courteval/defence/help_entries.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/offence/slot_states.h"
#include "tests/support/match_fixture.h"

namespace behavior_exits_test {

using match_fixture::MATCH_TEST;

class EXIT_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    Actor_AttachCollisionBodies(0);
    TeamAI_ResetSlotStates();
    a = Slot(Home(), 2);
  }
  void TearDown() override {
    TeamAI_ResetSlotStates();
    MATCH_TEST::TearDown();
  }
  GAME_ACTOR* a = nullptr;
  int32_t w[BEHAVIOR_PARAM_WORDS] = {};
};

TEST_F(EXIT_TEST, BitExits) {
  struct CASE {
    const char* name;
    void (*exit)(GAME_ACTOR*, void*);
    uint32_t buttons, assist, state_bits;
  };
  // From all bits set: what stays of buttons, assist flags and the first
  // state flag word.
  const CASE cases[] = {
      {"save, clear 0x10", &Behavior_ExitSaveControlClear10, ~0x10u, ~0u, ~0u},
      {"assist 2, release 5", &Behavior_ExitAssist2Release5, ~0x5u, ~0x2u, ~0u},
      {"button 0x20 and stop", &Behavior_ExitClearButton20Stop, ~0x20u, ~0u, ~0u},
      {"state bits and stop", &Behavior_ExitClearStateBitsStop, ~0u, ~0u, ~((7u << 10) | (1u << 30) | (1u << 21))},
      {"state bits", &Behavior_ExitClearStateBits, ~0u, ~0u, ~(7u << 10)},
      {"reaction clean-up", &Behavior_ExitReactionCleanup, ~0u, ~0x11u, ~(1u << 3)},
      {"dead ball", &Behavior_ExitDeadBall, ~0xBu, ~0u, ~0u},
      {"drill bit 21 outside drills", &Behavior_ExitDrillStateBit21, ~0u, ~0u, ~(1u << 21)},
      {"button 1", &Behavior_ExitClearButton1, ~1u, ~0u, ~0u},
      {"assist 0x2000", &Behavior_ExitClearAssist2000, ~0u, ~0x2000u, ~0u},
  };
  for (const CASE& c : cases) {
    a->controller->buttons = a->controller->assist_flags = ~0u;
    a->controller->stick_magnitude = 1.0f;
    a->anim_state->flag_word1 = ~0u;
    c.exit(a, w);
    EXPECT_EQ(a->controller->buttons, c.buttons) << c.name;
    EXPECT_EQ(a->controller->assist_flags, c.assist) << c.name;
    EXPECT_EQ(a->anim_state->flag_word1, c.state_bits) << c.name;
  }
  EXPECT_FLOAT_EQ(a->controller->stick_magnitude, 1.0f);
  Behavior_ExitClearAssist18(nullptr, w);
  Behavior_ExitAssist40000Mask(nullptr, w);
  a->controller->assist_flags = 0;
}

TEST_F(EXIT_TEST, TheRestoreOnlyTouchesAComputerPlayersControls) {
  *a->behavior_stack->saved_control = BEHAVIOR_SAVED_CONTROL{0.25f, 0x1234, 0, 0, 0, 0};
  for (int32_t user : {0, -1}) {
    a->controller->user_slot = user;
    a->controller->buttons = 0xFFu;
    a->controller->stick_magnitude = 0.9f;
    a->anim_state->behavior_hint = 4;
    Behavior_ExitRestoreControl(a, w);
    EXPECT_EQ(a->anim_state->behavior_hint, 0);
    EXPECT_EQ(a->controller->buttons, user == 0 ? 0xFFu : 0xE8u) << user;
    EXPECT_FLOAT_EQ(a->controller->stick_magnitude, user == 0 ? 0.9f : 0.25f) << user;
  }
  EXPECT_EQ(a->behavior_stack->saved_control->buttons, 0xE8u) << "the restored words are saved";
}

TEST_F(EXIT_TEST, SlotReleasesActOnlyForTheOffence) {
  GAME_ACTOR* d = Slot(Away(), 2);
  for (GAME_ACTOR* p : {a, d}) TeamAI_GetSlotRecord(p)->state = 4;
  GameTimer_SetRootSeconds(33.0f);
  Behavior_ExitSlotState4(d, w);
  EXPECT_EQ(TeamAI_GetSlotRecord(d)->state, 4) << "a defence player keeps his record";
  Behavior_ExitSlotStep(a, w);
  EXPECT_EQ(TeamAI_GetSlotRecord(a)->state, 4) << "another state is left alone";
  Behavior_ExitSlotState4(a, w);
  const OFFENCE_SLOT_RECORD* r = TeamAI_GetSlotRecord(a);
  EXPECT_EQ(r->state, 0);
  EXPECT_EQ(r->previous_state, 4);
  EXPECT_FLOAT_EQ(r->leave_time, 33.0f);
  EXPECT_FLOAT_EQ(TeamAI_GetLastOffenceActionTime(0), 33.0f) << "no slot of the side holds a state any more";
}

TEST_F(EXIT_TEST, TheMultiStepExitSavesEveryActorsControls) {
  GAME_ACTOR* ref = Actor_GetKindHead(ACTOR_KIND_REFEREE);
  ref->controller->stick_angle = 0x777;
  a->controller->stick_angle = 0x555;
  Behavior_ExitMultiStepPinnedPush(a, w);
  EXPECT_EQ(ref->behavior_stack->saved_control->stick_angle, 0x777);
  EXPECT_EQ(a->behavior_stack->saved_control->stick_angle, 0x555);
}

TEST_F(EXIT_TEST, TheReleaseUnlessNowAndTheMarkSlotEnd) {
  GameTimer_SetRootSeconds(12.5f);
  a->controller->buttons = 0xFFu;
  Behavior_SetWordFloat(w, 1, 12.5f);
  Behavior_ExitReleaseUnlessNow(a, w);
  EXPECT_EQ(a->controller->buttons, 0xFFu) << "stored this frame";
  Behavior_SetWordFloat(w, 1, 12.0f);
  Behavior_ExitReleaseUnlessNow(a, w);
  EXPECT_EQ(a->controller->buttons, 0xC8u);

  GAME_ACTOR* d = Slot(Away(), 3);
  COURTEVAL_HELP_ENTRY* e = CourtEval_GetHelpEntry(d);
  e->help_target = a;
  e->help_flag = 3;
  BEHAVIOR_ENTRY* guard = Behavior_Push(d, &BEHAVIOR_GUARD_MAN);
  Behavior_ExitMarkSlotKind2(d, w);
  EXPECT_EQ(e->help_target, a) << "another kind";
  Behavior_ExitMarkSlotKind3(d, w);
  EXPECT_EQ(e->help_target, nullptr);
  EXPECT_EQ(e->help_flag, 0);
  EXPECT_EQ(Behavior_GetWord(guard->params, 4), 1);
}

TEST_F(EXIT_TEST, TheGroupMomentAndTheHelpEnd) {
  const KZVECTOR4 centre{0.0f, 0.0f, 0.0f, 1.0f};
  BEHAVIOR_GROUP_MOMENT* m = Behavior_GetGroupMoment();
  m->running = 1;
  m->obstacle = Actor_AddCircleObstacle(&centre, 304.8f);
  ASSERT_GE(m->obstacle, 0);
  const int32_t index = m->obstacle;
  Behavior_ExitClearSlotRecord(a, w);
  EXPECT_EQ(m->running, 0);
  EXPECT_EQ(m->obstacle, -1);
  EXPECT_EQ(Actor_GetCircleObstacle(index)->active, 0);
  EXPECT_NE(a->body->kind_mask & BEHAVIOR_BODY_HALF_BIT7, 0);

  GAME_ACTOR* helper = Slot(Away(), 1);
  BEHAVIOR_ENTRY* step = Behavior_Push(helper, &BEHAVIOR_STEP_OUT);
  TEAMAI_HELP_RECORD* help = TeamAI_GetHelpRecord();
  help->mode = 3;
  help->actors[0] = helper;
  Behavior_ExitHelpNearBallHandler(a, w);
  EXPECT_EQ(help->mode, 0);
  EXPECT_EQ(help->actors[0], nullptr);
  EXPECT_EQ(Behavior_GetWord(step->params, 8), 1) << "every help is told to end";
}

}  // namespace behavior_exits_test
