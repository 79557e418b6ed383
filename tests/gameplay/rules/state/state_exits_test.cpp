#include <gtest/gtest.h>

#include <vector>

#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/anim/ball/shooting_state.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/anim/state/transitional_states.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/rules/state/state_exits.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "tests/support/match_fixture.h"

namespace state_exits_test {
namespace {

using match_fixture::GAME_START_TEST;

struct CAPTURE {
  int32_t kind;
  int32_t channel;
};
std::vector<CAPTURE>& Captures() {
  static std::vector<CAPTURE> c;
  return c;
}

class StateExits : public GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    StartLiveGame(3);
    Captures().clear();
    ANIM_HANDLER_SERVICES s{};
    s.Replay_FindCaptureRecord = [](int32_t kind, int32_t channel, GAME_ACTOR*, int32_t) {
      Captures().push_back({kind, channel});
    };
    Anim_SetHandlerServices(&s);
  }
  void TearDown() override {
    Anim_SetHandlerServices(nullptr);
    GAME_START_TEST::TearDown();
  }
  static GAME_ACTOR* OfKind(int32_t kind) {
    for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
      if (a->kind == kind) return a;
    return nullptr;
  }
};

// The capture kind by actor kind; the others (referees, second coaches,
// camera operators and the rest) report nothing.
TEST_F(StateExits, OnlyTheCapturedKindsReportTheirReplayChannel) {
  struct {
    int32_t actor_kind;
    int32_t capture;
  } const cases[] = {{ACTOR_KIND_PLAYER, 1}, {ACTOR_KIND_BENCH, 2},        {ACTOR_KIND_COACH, 3},
                     {ACTOR_KIND_MASCOT, 4}, {ACTOR_KIND_CHEERLEADER, 5}, {ACTOR_KIND_REFEREE, 0},
                     {ACTOR_KIND_SECOND_COACH, 0}, {ACTOR_KIND_CAMERA_OPERATOR, 0}};
  int32_t with = 0, without = 0;
  for (const auto& c : cases) {
    GAME_ACTOR* a = OfKind(c.actor_kind);
    if (!a) continue;  // the game start places none of that kind
    (c.capture ? with : without) += 1;
    EXPECT_EQ(ANIM_CAPTURE_KIND_BY_ACTOR[c.actor_kind], c.capture) << c.actor_kind;
    Captures().clear();
    Rules_OnExitStateCat53(a);
    ASSERT_EQ(Captures().size(), c.capture ? 1u : 0u) << c.actor_kind;
    if (c.capture) {
      EXPECT_EQ(Captures()[0].kind, c.capture);
      EXPECT_EQ(Captures()[0].channel, 6);
    }
  }
  EXPECT_GE(with, 2);
  EXPECT_GE(without, 1);
}

// R puts the saved scale and the radii back; C cuts the chain and resets
// the contact flags and words. An actor without a collision body passes R.
TEST_F(StateExits, TheSharedStepsRestoreScaleRadiiAndContacts) {
  GAME_ACTOR* a = Slot(Home(), 1);
  GAME_ACTOR* b = Slot(Home(), 2);
  ASSERT_NE(a->body, nullptr);
  a->scale = a->base_scale * 1.3f;
  a->body->radius = 1.0f;
  a->body->linked_actor = b;
  b->body->linked_actor = a;
  a->body->flags |= 0x20u;
  ActorAiRecord* r = Actor_GetAiRecord(a);
  ASSERT_NE(r, nullptr);
  r->contact_words[0] = r->contact_words[1] = 7;
  a->behavior_stack->flags &= ~1u;
  Rules_OnExitStateCat77(a);
  EXPECT_EQ(a->scale, a->base_scale);
  EXPECT_EQ(a->body->radius, Actor_GetCollisionRadius(a));
  EXPECT_EQ(a->body->linked_actor, nullptr);
  EXPECT_EQ(b->body->linked_actor, nullptr);
  EXPECT_EQ(a->body->flags & 0x28u, 0x8u);
  EXPECT_EQ(r->contact_words[0] + r->contact_words[1], 0);
  EXPECT_EQ(a->behavior_stack->flags & 1u, 1u) << "pinned";
  ASSERT_EQ(Captures().size(), 1u);
  EXPECT_EQ(Captures()[0].channel, 20);

  COLLISION_BODY* body = a->body;
  a->body = nullptr;
  a->scale = a->base_scale * 2.0f;
  Rules_OnExitStateCat1B(a);
  EXPECT_EQ(a->scale, a->base_scale);
  a->body = body;
}

// A defender the shot names is held with the hold bit at priority 2000;
// when his hold ends (at once here: nothing holds him) he leaves with the
// priority every free player has and no hold mark left.
TEST_F(StateExits, ADefenderLeavingTheShotsHoldLosesItsPriorityAndMark) {
  GAME_ACTOR* shooter = Slot(Home(), 1);
  GAME_ACTOR* defender = Slot(Away(), 1);
  ASSERT_NE(defender->body, nullptr);
  ASSERT_NE(defender->anim_state, nullptr);
  Anim_StartScriptedDefence(defender, shooter, nullptr, 1, 0.0f, 0, 0.0f, 0.0f, 0, 1);
  ASSERT_EQ(defender->anim_state->desc, &ANIM_STATE_HOLD);
  EXPECT_EQ(defender->body->priority, 2000);
  defender->anim_state->hold_mark_flag = 0;
  Anim_UpdateHold(defender);
  EXPECT_NE(defender->anim_state->desc, &ANIM_STATE_HOLD);
  EXPECT_EQ(defender->body->priority, 0);
  EXPECT_EQ(defender->body->flags & 0x20u, 0u);
  EXPECT_EQ(shooter->body->linked_actor, nullptr);

  // The exit ends a hold mark still running.
  Anim_StartScriptedDefence(defender, shooter, nullptr, 1, 0.0f, 0, 0.0f, 0.0f, 0, 1);
  Anim_MarkHeld(defender);
  ASSERT_NE(defender->anim_state->hold_mark_flag, 0u);
  Rules_OnExitStateCat77(defender);
  EXPECT_EQ(defender->anim_state->hold_mark_flag, 0u);
  EXPECT_EQ(defender->anim_state->hold_mark_time, ANIM_NO_END_TIME);
  EXPECT_EQ(defender->body->priority, 0);
}

}  // namespace
}  // namespace state_exits_test
