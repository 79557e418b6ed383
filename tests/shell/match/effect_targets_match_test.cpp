// The world-pass capture clip keeps the frame's effect targets: the colour
// and depth targets of the current writer are recorded first, the depth
// slot is empty while the floor reflection draws, and both are back before
// the effect system's pass, whatever the passes between them bound. The effect clip
// forgets the pair, so a capture without a depth target leaves slot 4 as
// the passes left it.
#include <gtest/gtest.h>

#include <string>

#include "render/command/command_list.h"
#include "render/command/module_data.h"
#include "render/command/render_targets.h"
#include "render/resource/texture.h"
#include "render/scene/primitive_batch.h"
#include "shell/match/match_frame.h"
#include "shell/match/match_services.h"

namespace effect_targets_match_test {
namespace {

GFX_TEXTURE colour{}, depth{}, reflection{};

struct SEEN {
  GFX_TEXTURE* colour = nullptr;
  GFX_TEXTURE* depth = nullptr;
};
SEEN g_at_reflection, g_at_effects;

GFX_TEXTURE* Slot(uint32_t slot) { return Gfx_GetTargetSlot(Gfx_GetCommandWriter(), slot, nullptr, nullptr, nullptr); }

// What the slots hold as the reflection and the effect system's pass are
// called (the full-screen effects then bind their own targets); the
// reflection pass draws into its own colour target.
void Trace(const char* name) {
  const std::string n = name;
  if (n == "Main_DrawFloorReflection") {
    g_at_reflection = {Slot(0), Slot(GFX_TARGET_DEPTH_SLOT)};
    Gfx_SetTargetSlot(Gfx_GetCommandWriter(), 0, &reflection, 0, 0, 0);
  } else if (n == "Gfx_DrawEffectSystem") {
    g_at_effects = {Slot(0), Slot(GFX_TARGET_DEPTH_SLOT)};
  }
}

}  // namespace

class EFFECT_TARGETS : public ::testing::Test {
 protected:
  void SetUp() override {
    world = Match_EmptyWorld();
    Match_SetServices(&world);
    Gfx_InitSceneDrawing();
    g_at_reflection = g_at_effects = {};
    Match_SetTrace(&Trace);
  }
  void TearDown() override {
    Match_SetTrace(nullptr);
    if (GFX_COMMAND_WRITER* w = Gfx_GetCommandWriter()) Gfx_SetBackBufferTargets(w);
    Match_SetServices(nullptr);
  }
  MATCH_SERVICES world{};
};

TEST_F(EFFECT_TARGETS, TheCaptureClipEmptiesTheDepthSlotForTheReflectionAndPutsThePairBack) {
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  ASSERT_NE(writer, nullptr);
  Gfx_SetColorAndDepthTargets(writer, &colour, &depth, 0, 0, 0);
  Main_DrawCaptureClip(&Main_GetWorldClip());
  EXPECT_EQ(g_at_reflection.colour, &colour);
  EXPECT_EQ(g_at_reflection.depth, nullptr) << "the reflection draws without the depth target";
  EXPECT_EQ(g_at_effects.colour, &colour) << "the recorded colour target is back";
  EXPECT_EQ(g_at_effects.depth, &depth);

  // Without a depth target nothing is emptied; the pair comes back as it was.
  Main_DrawEffectClip(&Main_GetEffectClip());
  Gfx_SetColorAndDepthTargets(writer, &colour, nullptr, 0, 0, 0);
  Main_DrawCaptureClip(&Main_GetWorldClip());
  EXPECT_EQ(g_at_reflection.depth, nullptr);
  EXPECT_EQ(g_at_effects.colour, &colour);
  EXPECT_EQ(g_at_effects.depth, nullptr);
}

}  // namespace effect_targets_match_test
