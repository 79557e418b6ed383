// The program in a window drawn through OpenGL (skipped with a message
// without a server or a context) with the data set lacking the front end's
// scenes ("VelkoFrontend.iff"): the title page and the main menu have no
// scene and no menu font, and each says so on screen in the engine's own
// font, read back from the drawn frame.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/diag/debug_text.h"
#include "frontend/menus/front_end_menu.h"
#include "frontend/menus/main_menu.h"
#include "tests/support/program_window.h"
#include "ui/menu/menu_process.h"

namespace no_scene_frame_test {

using program_window::kHeight;
using program_window::kWidth;

// The notice as drawn against the engine's font: each glyph's 8 x 16 cell
// from (16, 16) on, lit (white) where the font's atlas has the glyph's
// texel; the pixels that differ, those lit, and those lit outside the line.
struct NOTICE {
  int32_t differing = 0, lit = 0, lit_outside = 0;
};
NOTICE ReadNotice(const std::vector<uint32_t>& pixels, const std::string& text) {
  static std::vector<uint32_t> atlas(DEBUGFONT_TEXTURE_SIZE * DEBUGFONT_TEXTURE_SIZE);
  Util_BuildDebugFontImage(atlas.data());
  NOTICE n;
  const int32_t right = 16 + 8 * static_cast<int32_t>(text.size());
  for (int32_t y = 0; y < 64; ++y)
    for (int32_t x = 0; x < right + 32 && x < kWidth; ++x) {
      const uint32_t p = pixels[static_cast<size_t>(y) * kWidth + x];
      const bool white = ((p >> 16) & 255) > 200 && ((p >> 8) & 255) > 200 && (p & 255) > 200;
      if (x < 16 || x >= right || y < 16 || y >= 32) {
        n.lit_outside += white;
        continue;
      }
      const int32_t g = static_cast<unsigned char>(text[static_cast<size_t>((x - 16) / 8)]) - 32;
      const int32_t u = 8 * (g % 16) + (x - 16) % 8, v = 16 * (g / 16) + (y - 16);
      const bool set = (atlas[static_cast<size_t>(v) * DEBUGFONT_TEXTURE_SIZE + u] >> 24) != 0;
      n.lit += white;
      n.differing += white != set;
    }
  return n;
}
void ExpectNotice(const std::vector<uint32_t>& pixels, const std::string& text) {
  const NOTICE n = ReadNotice(pixels, text);
  EXPECT_GT(n.lit, 10 * static_cast<int32_t>(text.size())) << text;
  EXPECT_EQ(n.differing, 0) << text << ": pixels unlike the font's";
  EXPECT_EQ(n.lit_outside, 0) << text;
}

class NO_SCENE_FRAME : public program_window::PROGRAM_WINDOW {
 protected:
  // The build's data set but for the front end's scenes, as links.
  std::string DataFolder() override {
    const std::string data = home + "/dvd/";
    const std::filesystem::path source = std::string(KZ_BINARY_DIR) + "/bin/";
    std::error_code ec;
    std::filesystem::create_directories(data, ec);
    for (const auto& entry : std::filesystem::directory_iterator(source, ec))
      if (entry.path().filename() != "VelkoFrontend.iff")
        std::filesystem::create_symlink(entry.path(), data + entry.path().filename().string(), ec);
    return data;
  }
};

TEST_F(NO_SCENE_FRAME, TheTitlePageAndTheMainMenuWithoutTheirScenesSaySoOnScreen) {
  ToTitle();
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEnd_GetFrontEndMenu());
  ExpectNotice(ReadFrame(), "scene not loaded: TITLE");

  Tap(SDL_SCANCODE_RETURN);
  Frames(60);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEnd_GetMainMenu());
  char hash[16];
  std::snprintf(hash, sizeof hash, "%08X", static_cast<unsigned>(FrontEnd_GetMainMenu()->layout_hash));
  ExpectNotice(ReadFrame(), std::string("scene not loaded: ") + hash);
}

}  // namespace no_scene_frame_test
