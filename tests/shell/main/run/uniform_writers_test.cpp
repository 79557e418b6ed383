// The uniform writers the program hands the player models: a name copied
// from its atlas by the glyph metrics at full detail, and at detail level 2
// the name's and the number's lettering cells in one texture, compressed
// unless the uniform keeps it as it is.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/memory/window.h"

#include "league/game_mode/settings/general_options.h"
#include "league/game_mode/state/uniform_lettering.h"
#include "render/device/headless_device.h"
#include "render/playermodel/player_services.h"
#include "render/resource/pixel_convert.h"
#include "shell/main/league/uniform_services.h"
#include "shell/main/run/player_model_services.h"
#include "ui/text/textures/texture_compress.h"

namespace uniform_writers_test {

// The record and its pixels in window pages, as textures live.
struct TEXTURE {
  static constexpr uint64_t kBytes = 64 * 1024;
  uint8_t* page = static_cast<uint8_t*>(Window_AllocPages(kBytes, 1));
  GFX_TEXTURE& texture = *reinterpret_cast<GFX_TEXTURE*>(page);
  uint8_t* pixels = page + 256;
  TEXTURE(uint32_t width, uint32_t height, uint32_t argb) {
    std::memset(page, 0, kBytes);
    EXPECT_EQ(Gfx_CreateTexture(&texture, GFX_FORMAT_A8R8G8B8, width, height, 1, 1, 1, pixels, 1, 0, nullptr, 0), 1);
    Gfx_ClearTexture(&texture, argb, 0);
  }
  ~TEXTURE() {
    Gfx_ReleaseTexture(&texture);
    Window_FreePages(page, kBytes);
  }
  TEXTURE(const TEXTURE&) = delete;
  TEXTURE& operator=(const TEXTURE&) = delete;
};

class UniformWriters : public ::testing::Test {
 protected:
  void SetUp() override {
    kept_services = PlayerModel_GetPlayerServices();
    kept_lettering = GameMode_GetLetteringServices();
    kept_level = GameMode_GetPlayerDetailLevel();
    Main_InstallUniformServices();
    Main_InstallPlayerModelServices();
  }
  void TearDown() override {
    PlayerModel_SetPlayerServices(&kept_services);
    GameMode_SetLetteringServices(&kept_lettering);
    GameMode_SetPlayerDetailLevel(kept_level);
  }
  PLAYERMODEL_SERVICES kept_services{};
  GAMEMODE_LETTERING_SERVICES kept_lettering{};
  int32_t kept_level = 0;
};

TEST_F(UniformWriters, AtFullDetailTheNameIsCopiedFromItsAtlasByItsMetrics) {
  GameMode_SetPlayerDetailLevel(0);
  // Glyph g of the atlas is an 8-pixel column of colour g + 1.
  TEXTURE atlas(256, 16, 0);
  GAMEMODE_GLYPH_METRIC metrics[GAMEMODE_GLYPH_COUNT];
  for (uint32_t g = 0; g < GAMEMODE_GLYPH_COUNT; ++g) {
    metrics[g] = GAMEMODE_GLYPH_METRIC{static_cast<uint16_t>(8 * g), 8};
    for (uint32_t y = 0; y < 16; ++y)
      for (uint32_t x = 0; x < 8; ++x) Gfx_SetTexel(&atlas.texture, 0xFF000000u | (g + 1), 8 * g + x, y, 0, 0, 0, 0);
  }
  TEXTURE plate(128, 16, 0xFFFFFFFFu);
  PlayerModel_GetPlayerServices().draw_uniform_name(u"Ab", &atlas.texture, metrics, &plate.texture, 0x00102030u, 9);
  std::vector<uint32_t> seen;
  for (uint32_t x = 0; x < 128; ++x) {
    const uint32_t t = Gfx_GetTexel(&plate.texture, x, 8, 0, 0, 0, 0);
    if (seen.empty() || seen.back() != t) seen.push_back(t);
  }
  // Cleared to the colour's low byte, then A (glyph 2) and b (glyph 3).
  EXPECT_EQ(seen, (std::vector<uint32_t>{0x30303030u, 0xFF000003u, 0x30303030u, 0xFF000004u, 0x30303030u}));
}

TEST_F(UniformWriters, AtLevelTwoTheNumbersCellsJoinTheNamesAndTheTextureIsCompressedUnlessKept) {
  GameMode_SetPlayerDetailLevel(2);
  for (int32_t keep : {1, 0}) {
    TEXTURE plate(64, 16, 0xFFFFFFFFu);
    const PLAYERMODEL_SERVICES& s = PlayerModel_GetPlayerServices();
    s.draw_uniform_name(u"AB", nullptr, nullptr, &plate.texture, 0, 0);
    // The name band: glyphs 2 and 3 as cells (20, 5) and (22, 5) from
    // column (22 - 2) / 2 + 5 = 15 of row 13.
    auto cell = [&](uint32_t column, uint32_t row) {
      const uint8_t* at = plate.pixels + (row * 64 + column) * 2;
      return std::pair<int, int>(at[0], at[1]);
    };
    EXPECT_EQ(cell(15, 13), std::make_pair(20, 5));
    EXPECT_EQ(cell(16, 13), std::make_pair(22, 5));
    s.draw_number_atlas(7, nullptr, &plate.texture, keep);
    if (keep) {
      // One digit, centred: slot 3 from column 32 - 3 on row 3 takes digit
      // 7's cells from (896 / 16, 0); the name band is still there.
      EXPECT_EQ(cell(29, 3), std::make_pair(56, 0));
      EXPECT_EQ(cell(15, 13), std::make_pair(20, 5));
      EXPECT_EQ(plate.texture.format, GFX_FORMAT_A8R8G8B8);
    } else {
      TEXTURE probe(4, 4, 0xFF000000u);
      if (GameText_CompressTexture(&probe.texture))
        EXPECT_EQ(plate.texture.format, GAMETEXT_DXT5) << "compressed";
      else
        EXPECT_EQ(plate.texture.format, GFX_FORMAT_A8R8G8B8) << "no block compressor in this build";
    }
  }
}

}  // namespace uniform_writers_test
