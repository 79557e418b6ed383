// The shipped "drillschallenge.iff" loaded into the HUD's own context: the
// HUD's start finds the challenge card, the three medals by the names the
// drill module gives, the introduction model and the feedback ring; the
// medal of a score drill is the texture of its level; the introduction
// runs its animation's length before the drill goes on.
#include <gtest/gtest.h>

#include <vector>

#include "engine/hash/name_hash.h"
#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "presentation/overlay/panels/drills_hud.h"
#include "render/resource/texture_handler.h"
#include "render/scene/scene_handlers.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/overlay/panels_writer.h"

namespace drills_package_test {

int32_t g_phase = 0;
float g_score = 0.0f;

TEST(DRILLS_PACKAGE, TheHudFindsTheShippedCardMedalsAndModels) {
  std::vector<uint8_t> bytes, again;
  ASSERT_EQ(panels_writer::PanelsWriter_BuildDrillsPackage(&bytes), 1);
  ASSERT_EQ(panels_writer::PanelsWriter_BuildDrillsPackage(&again), 1);
  EXPECT_EQ(bytes, again) << "the same bytes on every run";
  test_support::ResetResourceRegistry();
  Gfx_RegisterTextureResourceHandler();
  Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
  package_test::PACKAGE_FILES files;
  package_test::TEST_HEAP heap;
  std::vector<uint8_t> work(1024 * 1024);
  files.Add("drillschallenge.iff", bytes);
  KZSTATICCONTEXT context;
  ASSERT_EQ(package_test::LoadPackage(&context, DRILLS_CONTEXT, "drillschallenge.iff", &heap, &work), 1);

  const DRILLS_HUD_SERVICES saved = Overlay_GetDrillsHudServices();
  DRILLS_HUD_SERVICES& s = Overlay_GetDrillsHudServices();
  s = DRILLS_HUD_SERVICES{};
  g_phase = 0;
  s.CourtEval_IsDrillRunning = [] { return 1; };
  s.CourtEval_GetDrillPhase = [] { return g_phase; };
  s.CourtEval_AdvanceDrill = [] { ++g_phase; };
  s.CourtEval_GetDrillScoringMode = [] { return 0; };
  s.CourtEval_GetDrillThreshold = [](int32_t, int32_t level) { return 10.0f * static_cast<float>(level); };
  s.CourtEval_GetDrillScore = [] { return g_score; };
  s.CourtEval_GetMedalTextureName = [](int32_t level) {
    return level >= 1 && level <= 3 ? Util_HashNameConst(panels_writer::kMedalTextures[level - 1]) : 0u;
  };
  s.Loader_RequestPackage = [](const char16_t*, uint32_t) { return 1; };
  s.Loader_GetStatus = [](uint32_t) { return static_cast<int32_t>(DRILLS_LOADED); };
  s.Resource_Find = [](uint32_t context_hash, uint32_t name, uint32_t type) {
    return Util_FindResource(KZRESOURCE_DATA_KIND, context_hash, name, type, 0, nullptr, 0);
  };
  s.Model_GetAnimationLength = [](void* model) { return model ? panels_writer::kIntroSeconds : 0.0f; };
  Overlay_StartDrillsChallengeHud();
  EXPECT_EQ(Overlay_IsDrillsHudLoaded(), 1);
  EXPECT_EQ(Overlay_HasDrillMedalTextures(), 1);
  // Score 25 is above level 2's threshold: the gold medal (level 3).
  g_score = 25.0f;
  EXPECT_EQ(Overlay_GetDrillMedalTexture(),
            Util_FindResource(KZRESOURCE_DATA_KIND, DRILLS_CONTEXT, Util_HashNameConst(panels_writer::kMedalTextures[2]),
                              GFX_TEXTURE_RESOURCE_TYPE, 0, nullptr, 0));
  EXPECT_NE(Overlay_GetDrillMedalTexture(), nullptr);
  // The introduction model found: phase 4 lasts its animation's 2 s.
  g_phase = 4;
  int32_t frames = 0;
  while (g_phase == 4 && frames < 600) {
    Overlay_UpdateDrillsChallengeHud(1.0f / 60.0f);
    ++frames;
  }
  EXPECT_NEAR(frames, 120, 2) << "the introduction's length";
  Overlay_EndDrillsChallengeHud();
  s = saved;
  context.Unload();
  test_support::ResetResourceRegistry();
}

}  // namespace drills_package_test
