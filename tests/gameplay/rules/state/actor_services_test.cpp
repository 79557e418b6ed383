#include "gameplay/rules/state/actor_services.h"

#include <gtest/gtest.h>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "tests/support/match_fixture.h"

namespace actor_services_test {
namespace {

TEST(RULES_PARAM_BLOCK_CLEAR, ClearsEveryWordThenStoresTheValueFirst) {
  RULES_PARAM_BLOCK b;
  for (int32_t& w : b.words) w = -7;
  Rules_ClearParamBlock(&b, 42);
  EXPECT_EQ(b.words[0], 42);
  for (int32_t i = 1; i < 9; ++i) EXPECT_EQ(b.words[i], 0) << i;
  Rules_ClearParamBlock(nullptr, 1);  // nothing to clear
}

class DEFLECT_TOUCH_MATCH : public match_fixture::GAME_START_TEST {};

// Two players of a started game: the actor's own record and state against
// the other's action bits and timer.
TEST_F(DEFLECT_TOUCH_MATCH, PassesOnlyAnActionOfTheOtherThatStartedLaterWhileTheActorIsNewInItsState) {
  Player_StartGame(1);
  GAME_ACTOR* actor = Slot(Home(), 1);
  GAME_ACTOR* other = Slot(Away(), 1);
  ASSERT_TRUE(actor && other && actor->anim_state);
  ActorAiRecord* own = Actor_GetAiRecord(actor);
  ActorAiRecord* theirs = Actor_GetAiRecord(other);
  ASSERT_TRUE(own && theirs);
  struct CASE {
    const char* name;
    uint32_t other_flags;
    int32_t own_timer, other_timer;
    float time_in_state;
    int32_t expected;
  } const cases[] = {
      {"bit 0x20", 0x20u, 100, 550, 0.05f, 1},
      {"bit 0x40", 0x40u, 100, 550, 0.0f, 1},
      {"other bits only", 0x10u | 0x80u, 100, 550, 0.05f, 0},
      {"equal timers", 0x20u, 550, 550, 0.05f, 0},
      {"own timer above", 0x20u, 600, 550, 0.05f, 0},
      {"0.1 s in the state", 0x20u, 100, 550, 0.1f, 0},
  };
  for (const CASE& c : cases) {
    theirs->ai_flags = c.other_flags;
    own->action_timer = c.own_timer;
    theirs->action_timer = c.other_timer;
    actor->anim_state->time_in_state = c.time_in_state;
    EXPECT_EQ(Anim_OnDeflectTouch(actor, other), c.expected) << c.name;
  }
  // The test is one-sided: the other actor's own bits do not count.
  own->ai_flags = 0x20u;
  theirs->ai_flags = 0;
  EXPECT_EQ(Anim_OnDeflectTouch(actor, other), 0);
  EXPECT_EQ(Anim_OnDeflectTouch(actor, nullptr), 0);
}

// The game start's own order resets the four entries, however a previous
// game left them.
TEST_F(DEFLECT_TOUCH_MATCH, TheGameStartResetsTheFourTransformEntries) {
  for (int32_t i = 0; i < RULES_TRANSFORM_ENTRIES; ++i)
    *Rules_GetTransformEntry(i) = RULES_TRANSFORM_ENTRY{{0.0f, 0.5f, 0.5f, 0.0f}, 3.0f, 9};
  Player_StartGame(1);
  for (int32_t i = 0; i < RULES_TRANSFORM_ENTRIES; ++i) {
    const RULES_TRANSFORM_ENTRY* e = Rules_GetTransformEntry(i);
    EXPECT_EQ(e->orientation[0], 1.0f) << i;
    EXPECT_EQ(e->orientation[1] + e->orientation[2] + e->orientation[3], 0.0f) << i;
    EXPECT_EQ(e->scale, 1.0f) << i;
    EXPECT_EQ(e->index, i);
  }
  EXPECT_EQ(Rules_GetTransformEntry(RULES_TRANSFORM_ENTRIES), nullptr);
  EXPECT_EQ(Rules_GetTransformEntry(-1), nullptr);
}

}  // namespace
}  // namespace actor_services_test
