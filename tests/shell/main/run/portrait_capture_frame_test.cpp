// A portrait captured from the front end in the program's own frames, drawn
// through OpenGL in a window on an Xvfb server of the test's own (skipped
// with a message without a server or a context), over the shipped data
// set: a player asked for on the title page's frames is loaded into the
// front end's menu player, posed in the head preset, rendered at a frame's
// end into the capture target, compressed on the request thread and comes
// back as the cache's front texture.
#include <gtest/gtest.h>

#include "engine/loading/loading_thread.h"
#include "engine/resource/resource_lookup.h"
#include "engine/resource/resource_registry.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"
#include "frontend/pages/portrait_capture_switch.h"
#include "presentation/overlay/posed/portrait_capture.h"
#include "render/resource/format_convert.h"
#include "render/resource/texture.h"
#include "shell/menu_player/menu_player.h"
#include "tests/support/program_window.h"

namespace portrait_capture_frame_test {

class PORTRAIT_CAPTURE_FRAME : public program_window::PROGRAM_WINDOW {};

TEST_F(PORTRAIT_CAPTURE_FRAME, APlayerAskedForOnTheFrontEndsFramesIsCapturedThroughItsMenuPlayer) {
  ToTitle();
  // A player of the first team without a shipped picture of his own.
  const TEAMDATA* team = RosterData_GetTeam(0);
  ASSERT_NE(team, nullptr);
  const PLAYERDATA* player = nullptr;
  for (int32_t i = 0; i < 20 && !player; ++i) {
    const PLAYERDATA* p = team->players[i].get();
    if (p && Overlay_GetPlayerPortrait(p, 0) == Overlay_FindDefaultPortrait()) player = p;
  }
  ASSERT_NE(player, nullptr);
  ASSERT_EQ(FrontEnd_IsPortraitCaptureAllowed(), 1) << "the front end allows capture once its loads are in";
  FrontEnd_SetPortraitCaptureAllowed(0);
  const GFX_TEXTURE* barred = Overlay_GetPlayerPortrait(player, 1);
  EXPECT_EQ(barred, Overlay_FindDefaultPortrait());
  EXPECT_EQ(Overlay_IsPortraitCaptureBusy(), 0) << "the switch off: the default picture, no capture";
  FrontEnd_SetPortraitCaptureAllowed(1);

  // A screen asks for him every frame.
  GFX_TEXTURE* front = nullptr;
  bool target_seen = false, acquired = false, shown = false;
  for (int32_t f = 0; f < 900 && !front; ++f) {
    GFX_TEXTURE* picture = Overlay_GetPlayerPortrait(player, 1);
    target_seen |= picture && picture == Overlay_GetPortraitCaptureTarget();
    if (picture && picture != Overlay_GetPortraitCaptureTarget() && picture != barred) front = picture;
    Frame();
    acquired |= MenuPlayer_IsAcquired() != 0;
    shown |= MenuPlayer_IsReady() && MenuPlayer_GetSlot(0) == player;
  }
  EXPECT_TRUE(acquired) << "the capture took the front end's menu player";
  EXPECT_TRUE(shown) << "his model was loaded and shown";
  ASSERT_NE(front, nullptr) << "the capture came back";
  EXPECT_TRUE(target_seen) << "the uncompressed target was shown while it compressed";
  EXPECT_EQ(front, Overlay_GetPortraitCacheTexture(0));
  EXPECT_EQ(Overlay_GetPortraitCachePlayer(0), player);
  // The target's memory holds his lit head, the clear in a corner.
  GFX_TEXTURE* target = Overlay_GetPortraitCaptureTarget();
  const auto* argb = reinterpret_cast<const uint32_t*>(Gfx_GetLevelData(target, 0, 0));
  ASSERT_NE(argb, nullptr);
  int32_t lit = 0;
  for (int32_t i = 0; i < OVERLAY_PORTRAIT_SIZE * OVERLAY_PORTRAIT_SIZE; ++i)
    lit += ((argb[i] >> 16) & 255) + ((argb[i] >> 8) & 255) + (argb[i] & 255) >= 30;
  EXPECT_GT(lit, 1000) << "his head fills part of the picture";
  EXPECT_EQ(argb[0], 0u);
  // Asked again, the cached picture comes at once.
  EXPECT_EQ(Overlay_GetPlayerPortrait(player, 1), front);

  // The model's second picture, the special capture's action pose: one
  // 512 x 512 DXT1 texture while the player is held.
  ASSERT_EQ(MenuPlayer_IsAcquired(), 1);
  GFX_TEXTURE* second = MenuPlayer_GetSecondPicture();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->width, OVERLAY_PORTRAIT_SIZE);
  EXPECT_EQ(second->height, OVERLAY_PORTRAIT_SIZE);
  EXPECT_EQ(second->format, Gfx_FourCC("DXT1"));
  EXPECT_EQ(MenuPlayer_GetSecondPicture(), second) << "the same one asked again";

  // The capture's stop lets the menu player go with its packages.
  Overlay_StopPortraitCapture();
  EXPECT_EQ(MenuPlayer_IsAcquired(), 0);
  EXPECT_EQ(MenuPlayer_GetSecondPicture(), nullptr) << "the second picture went with the last release";
  for (int32_t f = 0; f < 120 && !Loading_GetService().IsIdle(); ++f) Frame();
  EXPECT_EQ(Util_FindContext(&Util_GetResourceRegistry().contexts, 0x8812A8A1u), nullptr) << "its scenes unloaded";
  EXPECT_EQ(Overlay_GetPlayerPortrait(player, 1), front) << "the cache keeps his picture";
}

}  // namespace portrait_capture_frame_test
