/*
 * Sets the display height in the game's module data, recomputes the height factor and compares it
 * with the expected value.
 */
#include <gtest/gtest.h>

#include "render/command/module_data.h"
#include "ui/text/game_text_draw.h"

namespace {

TEST(DisplayHeightFactor, RisesFromNothingAt720ToWholeAt480) {
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  const int32_t kept = m->display_settings.height;
  // Linear between the ends: (720 - 600) / (720 - 480) = 0.5; outside them the factor stays at 0
  // or 1.
  const struct {
    int32_t height;
    float factor;
  } cases[] = {{1080, 0.0f}, {720, 0.0f}, {600, 0.5f}, {480, 1.0f}, {240, 1.0f}};
  for (const auto& c : cases) {
    m->display_settings.height = c.height;
    GameText_UpdateDisplayHeightFactor();
    EXPECT_FLOAT_EQ(GameText_GetDisplayHeightFactor(), c.factor) << c.height;
  }
  m->display_settings.height = kept;
}

}  // namespace
