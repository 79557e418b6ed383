// The camera settings menu in the program's own match, drawn through OpenGL
// in a window on an Xvfb server of the test's own (skipped with a message
// without a server or a context), over the shipped data set: the match's
// start loads the static overlay package without a word of it missing, the
// pause list's camera row opens the menu over the match, whose scene from
// that package draws its panel, its cursor bar behind the current row and
// the rows' texts; a down key moves the bar to the next row, a right key
// steps that row's value and the back key stores the settings in the
// user's profile and returns to the match.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "camera/gameplay/gameplay_selection.h"
#include "camera/gameplay/gameplay_presets.h"
#include "frontend/menus/pause_rows.h"
#include "league/game_mode/settings/general_options.h"
#include "league/game_mode/state/shared_cache.h"
#include "presentation/overlay/menus/camera_menu.h"
#include "presentation/overlay/menus/shot_chart.h"
#include "presentation/overlay/presentation_hub.h"
#include "shell/match/match_screen.h"
#include "tests/support/program_window.h"
#include "tools/overlay/menu_scenes_writer.h"
#include "ui/layout/layout.h"
#include "ui/menu/menu_names.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/screen/menu_scene.h"
#include "ui/menu/user_slots.h"

namespace camera_menu_game_frame_test {

using program_window::kHeight;
using program_window::kWidth;

// A canvas box (y up from the centre) in pixels of the window's frame.
struct BOX {
  int32_t x0, y0, x1, y1;
};
BOX Canvas(float left, float top, float right, float bottom) {
  const auto px = [](float x) { return static_cast<int32_t>((x + 640.0f) * kWidth / 1280.0f); };
  const auto py = [](float y) { return static_cast<int32_t>((360.0f - y) * kHeight / 720.0f); };
  return {px(left), py(top), px(right), py(bottom)};
}
// The cursor bar's box on row r (its middle third of height, clear of the
// text's edges).
BOX Bar(int32_t row) {
  const float y = -(CAMERA_MENU_OWNER_DROP + CAMERA_MENU_ROW_PITCH * static_cast<float>(row));
  const float h = menu_scenes_writer::kCursorHalfHeight;
  return Canvas(-menu_scenes_writer::kCursorHalfWidth, y + h - 2.0f, menu_scenes_writer::kCursorHalfWidth, y - h + 2.0f);
}
// Pixels of the box whose colour is the light bar's (every channel above
// 150, blue the lowest).
int32_t BarPixels(const std::vector<uint32_t>& frame, const BOX& b) {
  int32_t n = 0;
  for (int32_t y = b.y0; y < b.y1; ++y)
    for (int32_t x = b.x0; x < b.x1; ++x) {
      const uint32_t p = frame[static_cast<size_t>(y * kWidth + x)];
      const int32_t r = (p >> 16) & 255, g = (p >> 8) & 255, bl = p & 255;
      n += r > 150 && g > 150 && bl > 120 && bl < r ? 1 : 0;
    }
  return n;
}
// Pixels of the box lighter than the dark panel (whose channels stay below
// 45): the glyphs printed on it.
int32_t Printed(const std::vector<uint32_t>& frame, const BOX& b) {
  int32_t n = 0;
  for (int32_t y = b.y0; y < b.y1; ++y)
    for (int32_t x = b.x0; x < b.x1; ++x) {
      const uint32_t p = frame[static_cast<size_t>(y * kWidth + x)];
      n += ((p >> 16) & 255) > 45 || ((p >> 8) & 255) > 45 || (p & 255) > 45 ? 1 : 0;
    }
  return n;
}

class CAMERA_MENU_GAME : public program_window::PROGRAM_WINDOW {};

TEST_F(CAMERA_MENU_GAME, TheMatchLoadsTheStaticOverlaysAndThePauseRowOpensTheMenuWhoseSceneDrawsAndFollowsTheKeys) {
  ToTitle();
  VelkoMenu_SetEventController(process, 0);
  ::testing::internal::CaptureStderr();
  ASSERT_EQ(VelkoMenu_PushMenuByName(process, FEATURED_GAME_MENU), 1);
  for (int32_t frame = 0; frame < 3000 && VelkoMenu_GetCurrentMenu(process) != &MATCH_SCREEN; ++frame) Frame();
  Frames(30);
  const std::string errors = ::testing::internal::GetCapturedStderr();
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), &MATCH_SCREEN) << errors;
  EXPECT_EQ(GameMode_IsSharedResourceReady(GameMode_GetSharedCache(GAMEMODE_CACHE_MATCH), OVERLAY_PACKAGE_OVERLAYS), 1)
      << "the hub's static package is loaded under its key";
  EXPECT_EQ(errors.find("\"overlay_static.iff\" not loaded"), std::string::npos) << errors;
  ASSERT_NE(VelkoMenu_FindMenuLayout(Overlay_GetCameraMenu()), nullptr) << "the menu's scene is in the package";

  const PAUSE_ROW& row = PAUSE_PLAYING_LIST[12];
  ASSERT_EQ(VelkoMenu_PushMenuByName(process, row.target), 1);
  Frames(3);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), Overlay_GetCameraMenu());
  EXPECT_NE(VelkoMenu_GetMenuScene(process), nullptr) << "bound as the menu's scene";
  const std::vector<uint32_t> opened = ReadFrame();
  EXPECT_EQ(Overlay_GetCameraMenuState().row, 0);
  const BOX bar0 = Bar(0), bar1 = Bar(1);
  const int32_t area = (bar0.x1 - bar0.x0) * (bar0.y1 - bar0.y0);
  EXPECT_GT(BarPixels(opened, bar0), area / 2) << "the bar lies behind the first row";
  EXPECT_LT(BarPixels(opened, bar0), area) << "the current row's dark text on it";
  EXPECT_LT(BarPixels(opened, bar1), area / 10) << "the second row lies on the dark panel";
  EXPECT_GT(Printed(opened, bar1), 20) << "its grey label and value";
  const BOX title = Canvas(-160.0f, 20.0f, 160.0f, 0.0f);
  EXPECT_GT(Printed(opened, title), 20) << "the heading prints";

  Tap(SDL_SCANCODE_DOWN);
  EXPECT_EQ(Overlay_GetCameraMenuState().row, 1) << "the owner's down key";
  const std::vector<uint32_t> moved = ReadFrame();
  EXPECT_GT(BarPixels(moved, bar1), area / 2) << "the bar moved with the row";
  EXPECT_LT(BarPixels(moved, bar0), area / 10);

  const int32_t type = Overlay_GetCameraMenuState().type;
  const int32_t height = Camera_GetPresetSettings(type)->height;
  Tap(SDL_SCANCODE_RIGHT);
  if (Overlay_IsCameraMenuRowAvailable(1)) {
    EXPECT_NE(Camera_GetPresetSettings(type)->height, height) << "the right key steps the row's value";
  }
  // Back stores the shown type and its values in the owner's profile and
  // leaves the menu for the match (with the local option off: no question,
  // whose modal box the fixture's match test answers).
  const int32_t option = GameMode_GetLocalOptionA();
  GameMode_SetLocalOptionA(0);
  Tap(SDL_SCANCODE_ESCAPE);
  GameMode_SetLocalOptionA(option);
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &MATCH_SCREEN);
  EXPECT_EQ(Overlay_IsCameraMenuOpen(), 0);
  const USER_SLOT* slot = VelkoMenu_GetLocalUserSlot(0);
  ASSERT_NE(slot, nullptr);
  const USER_OPTION_BLOCK& set = Camera_GetGameplayContext() == 10 ? slot->option_b : slot->option_a;
  EXPECT_EQ(set.set, 1);
  EXPECT_EQ(set.value, type);
  GameplayCameraSettings stored;
  std::memcpy(&stored, set.data, sizeof stored);
  EXPECT_EQ(stored.height, Camera_GetPresetSettings(type)->height);
}

}  // namespace camera_menu_game_frame_test
