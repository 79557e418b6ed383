#include <gtest/gtest.h>

#include "gameplay/anim/state/anim_state.h"
#include "gameplay/rules/flow/game_flow_hooks.h"
#include "tests/support/script_fixture.h"

namespace script_hooks_test {
namespace {

class ScriptHooks : public script_fixture::ScriptTest {};

TEST_F(ScriptHooks, Script37StartsWithTheActorsTwoRoutineWords) {
  ASSERT_NE(player->anim_state, nullptr);
  player->anim_state->routine_words[0] = 14;
  player->anim_state->routine_words[1] = -3;
  EXPECT_EQ(Rules_StartScript37(player), 0);  // no script blob: nothing starts
  EXPECT_EQ(record->next, nullptr);

  script_fixture::LoadSource(
      "script switch_to_composite_shot\n"
      "  play_to_time 0 f:0.5 f:0.5\n"
      "  end 1\n");
  record->clip_slot = SCRIPT_OWN_CLIP_SLOT;
  EXPECT_EQ(Rules_StartScript37(player), 1);
  EXPECT_EQ(record->name_hash, Player_GetNamedScriptRow(RULES_SCRIPT_37)->name_hash);
  EXPECT_EQ(record->start_words[0], 14);
  EXPECT_EQ(record->start_words[1], -3);
  EXPECT_EQ(Rules_StartScript37(nullptr), 0);
}

}  // namespace
}  // namespace script_hooks_test
