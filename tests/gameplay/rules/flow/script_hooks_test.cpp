#include <gtest/gtest.h>

#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/flow/game_flow_hooks.h"
#include "tests/support/clip_fixture.h"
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

TEST_F(ScriptHooks, TheScriptToTheSpotCorrectsTheClipsRestOfTheWayPerSecond) {
  // 1 s of clip that travels 60 cm ahead (+z) and 30 cm to the side.
  CLIP_DESCRIPTION d = clip_fixture::Plain(2);
  d.gaps = {29};
  d.duration = 1.0f;
  d.root_keys = {{0, 0, 0, 0}, {30, 0, 60, 0}};
  clip_fixture::WINDOW_CLIP clip(d);
  ANIM_ROOT_DELTA all;
  Anim_SampleRootDelta(clip.Clip(), 0.5f, clip.Clip()->duration, &all);
  ASSERT_GT(all.dz, 0.0f);
  player->scale = 1.0f;
  player->physics->position[0] = 0.0f;
  player->physics->position[2] = 0.0f;
  float* spot = Rules_GetState()->inbound_spot;
  const float saved[2] = {spot[0], spot[2]};
  spot[0] = 0.0f;
  spot[2] = 600.0f;  // straight ahead: heading 0
  const RULES_SCRIPT_SPOT row{clip.Clip(), 0.5f, 0};
  EXPECT_EQ(Rules_StartScriptToSpot(&row, player, 0), 0);  // no blob: the script does not start
  const float rest = clip.Clip()->duration - 0.5f;
  EXPECT_NEAR(record->velocity[0], (0.0f - all.dx) / rest * 0.0328084f, 1e-4f);
  EXPECT_NEAR(record->velocity[2], (600.0f - all.dz) / rest * 0.0328084f, 1e-4f);
  EXPECT_EQ(record->own_clip, clip.Clip());
  EXPECT_EQ(record->facing_target, 0);
  EXPECT_FLOAT_EQ(record->rate, 1.0f);
  EXPECT_FLOAT_EQ(record->height, RULES_SCRIPT_SPOT_HEIGHT);
  // Mirrored the clip's travel is turned half round: the rest grows by it,
  // twice the model scale over.
  player->scale = 2.0f;
  Rules_StartScriptToSpot(&row, player, 1);
  EXPECT_EQ(record->facing_target, 0x8000);
  EXPECT_NEAR(record->velocity[0], (0.0f + 2.0f * all.dx) / rest * 0.0328084f, 1e-3f);
  EXPECT_NEAR(record->velocity[2], (600.0f + 2.0f * all.dz) / rest * 0.0328084f, 1e-3f);

  script_fixture::LoadSource(
      "script tipoff_jump_zq11\n"
      "  play_to_time 0 f:0.5 f:0.5\n"
      "  end 1\n");
  record->clip_slot = SCRIPT_OWN_CLIP_SLOT;
  EXPECT_EQ(Rules_StartScriptToSpot(&row, player, 0), 1);
  EXPECT_EQ(record->name_hash, Player_GetNamedScriptRow(RULES_SCRIPT_TO_SPOT)->name_hash);
  EXPECT_EQ(Rules_StartScriptToSpot(nullptr, player, 0), 0);
  spot[0] = saved[0];
  spot[2] = saved[1];
}

}  // namespace
}  // namespace script_hooks_test
