#include "camera/core/camera_requests.h"

#include <gtest/gtest.h>

#include "camera/core/camera_object.h"
#include "camera/core/camera_services.h"
#include "camera/core/camera_system.h"
#include "camera/gameplay/gameplay_selection.h"
#include "render/effects/effect_slots.h"

namespace camera_requests_test {

int32_t updating = 0;
int32_t blocked = 0;

class CameraRequests : public ::testing::Test {
 protected:
  void SetUp() override {
    updating = 0;
    blocked = 0;
    CAMERA_SERVICES s = Camera_EmptyServices();
    s.Main_GetActiveMatch = [] { return 1; };
    s.Main_IsMatchUpdating = [] { return updating; };
    s.Overlay_IsPresentationBlocked = [] { return blocked; };
    Camera_SetServices(&s);
    Camera_Init(2, 1);
  }
  void TearDown() override {
    Camera_Shutdown();
    Camera_SetServices(nullptr);
  }
};

TEST_F(CameraRequests, ResetClearsTheBlockAndPutsEverySetOnTheGameplayCamera) {
  Camera_SetFocusHint(-1);
  Camera_GetSystemState().current_set = 1;
  Camera_ResetRequests(1);
  EXPECT_EQ(Camera_GetFocusHint(), 0);
  EXPECT_EQ(Camera_GetSystemState().current_set, 1);
  for (int32_t set = 0; set < 2; ++set) {
    const CAMERA_SET* s = Camera_GetSet(set);
    EXPECT_EQ(s->cameras[s->active].position.source, CAMERA_POSITION_GAMEPLAY) << set;
  }
  EXPECT_EQ(Gfx_GetEffectSlotLevel(2), 1);
}

// The focus stage's offset points along the hinted attack direction.
TEST_F(CameraRequests, FocusHintTurnsTheFocusOffset) {
  CAMERA_OBJECT* c = Camera_GetCurrentCamera();
  c->focus.offset = {10.0f, 20.0f, 30.0f, 0.0f};
  Camera_SetFocusHint(-1);
  EXPECT_EQ(c->focus.HintedOffset().z, -30.0f);
  Camera_SetFocusHint(1);
  EXPECT_EQ(c->focus.HintedOffset().z, 30.0f);
  EXPECT_EQ(c->focus.HintedOffset().x, 10.0f);
}

TEST_F(CameraRequests, DirectorShotShowsWhileTheMatchUpdates) {
  EXPECT_EQ(Camera_IsShowingDirectorShot(), 0);
  updating = 1;
  EXPECT_EQ(Camera_IsShowingDirectorShot(), 1);
}

// The bench moments: preset 25 while the override lasts, the preset before
// it afterwards; a second begin keeps the first saved preset.
TEST_F(CameraRequests, PresetOverrideSelectsPreset25AndRestoresTheSavedOne) {
  Camera_SetSelectedPreset(3, 0);
  Camera_BeginPresetOverride();
  EXPECT_EQ(Camera_GetSelectedPreset(), 25);
  EXPECT_EQ(Camera_GetCurrentCamera()->position.gameplay.preset, 25);
  Camera_BeginPresetOverride();
  EXPECT_EQ(Camera_GetRequestBlock().saved_preset, 3);
  Camera_PrepareDirectorRequests();  // the director runs the saved preset
  EXPECT_EQ(Camera_GetSelectedPreset(), 3);
  Camera_RestoreOverridePreset();
  EXPECT_EQ(Camera_GetSelectedPreset(), 25);
  Camera_EndPresetOverride();
  EXPECT_EQ(Camera_GetSelectedPreset(), 3);
  EXPECT_EQ(Camera_GetCurrentCamera()->position.gameplay.preset, 3);
  Camera_EndPresetOverride();
  EXPECT_EQ(Camera_GetSelectedPreset(), 3);
}

TEST_F(CameraRequests, BlockedPresentationDimsSlot3ForTheDirector) {
  Gfx_SetEffectSlot(3, 1, 0);
  Camera_PrepareDirectorRequests();
  EXPECT_EQ(Gfx_GetEffectSlotLevel(3), 1);
  blocked = 1;
  Camera_PrepareDirectorRequests();
  EXPECT_EQ(Gfx_GetEffectSlotLevel(3), 2);
  Camera_ReleaseRequests();
  EXPECT_EQ(Gfx_GetEffectSlotLevel(3), 1);
}

}  // namespace camera_requests_test
