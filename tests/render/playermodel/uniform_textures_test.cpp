#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/hash/name_hash.h"
#include "render/device/headless_device.h"
#include "render/playermodel/match_player.h"
#include "render/playermodel/player_loader.h"
#include "render/playermodel/player_names.h"
#include "render/playermodel/player_services.h"
#include "render/playermodel/uniform_textures.h"
#include "render/resource/pixel_convert.h"

namespace uniform_textures_test {

struct TEXTURE {
  TEXTURE(uint32_t width, uint32_t height, uint32_t argb) {
    EXPECT_EQ(Gfx_CreateTexture(&texture, GFX_FORMAT_A8R8G8B8, width, height, 1, 1, 1, nullptr, 1, 0, nullptr, 0), 1);
    memory.assign(Gfx_GetTextureByteSize(&texture), 0);
    Gfx_AttachTextureMemory(&texture, memory.data());
    Gfx_ClearTexture(&texture, argb, 0);
  }
  ~TEXTURE() { Gfx_ReleaseTexture(&texture); }
  uint32_t At(uint32_t x, uint32_t y) { return Gfx_GetTexel(&texture, x, y, 0, 0, 0, 0); }
  GFX_TEXTURE texture;
  std::vector<uint8_t> memory;
};

// A loader whose resources are the test's: kind 0 finds an entry of any
// kind.
class MAP_LOADER final : public PLAYERLOADER_BASE {
 public:
  int32_t RequestLoad(MATCH_PLAYER*, int32_t) override { return 0; }
  int32_t Unload() override { return 0; }
  uint32_t GetPlayerContext() override { return 0; }
  void* FindResource(uint32_t kind, uint32_t type, uint32_t name) override {
    for (const auto& [k, v] : entries)
      if ((kind == 0 || std::get<0>(k) == kind) && std::get<1>(k) == type && std::get<2>(k) == name) return v;
    return nullptr;
  }
  std::map<std::tuple<uint32_t, uint32_t, uint32_t>, void*> entries;
  void Add(uint32_t kind, uint32_t type, uint32_t name, void* data) { entries[{kind, type, name}] = data; }
};

struct HEARD {
  int32_t level = 0;
  std::u16string name;
  uint32_t colour = 1, style = 0;
  int32_t names = 0, atlases = 0, atlas_number = -1, atlas_keep = -1, compressions = 0;
  const char16_t* uniform_name = nullptr;
  const GFX_TEXTURE* atlas = nullptr;
  const GAMEMODE_GLYPH_METRIC* metrics = nullptr;
};
HEARD* g_heard = nullptr;

constexpr uint32_t kTexture = PLAYERLOADER_TEXTURE_TYPE;
constexpr int32_t kSlot = 3;
constexpr uint32_t kInk = 0xFF102030u;

struct Uniform : ::testing::Test {
  HEARD heard;
  MAP_LOADER loader;
  MATCH_PLAYER player{};
  uint32_t uniform[17] = {};
  TEXTURE fallback{1, 1, 0xFF808080u}, jersey{4, 4, 0xFF336699u}, shorts{4, 4, 0xFF112233u}, logo{2, 2, 0xFFFFFF00u};
  TEXTURE plate{64, 16, 0xFFFFFFFFu}, number{64, 16, 0xFFFFFFFFu}, name_atlas{32, 16, 0xFF000000u};
  std::vector<std::unique_ptr<TEXTURE>> digits;
  UNIFORM_GLYPH_SET glyphs{};

  void SetUp() override {
    g_heard = &heard;
    PLAYERMODEL_SERVICES s = PlayerModel_EmptyServices();
    s.detail_level = [] { return g_heard->level; };
    s.localized_name = [](const PLAYERDATA*) -> const char16_t* { return u"Abcdefghijklmnopqrstuvwxyz0123456789"; };
    s.uniform_name = [](const void*) { return g_heard->uniform_name; };
    s.draw_uniform_name = [](const char16_t* text, const GFX_TEXTURE* atlas, const GAMEMODE_GLYPH_METRIC* metrics,
                             GFX_TEXTURE*, uint32_t colour, uint32_t style) {
      g_heard->atlas = atlas;
      g_heard->metrics = metrics;
      g_heard->name = text;
      g_heard->colour = colour;
      g_heard->style = style;
      ++g_heard->names;
    };
    s.draw_number_atlas = [](int32_t n, const void*, GFX_TEXTURE*, int32_t keep) {
      g_heard->atlas_number = n;
      g_heard->atlas_keep = keep;
      ++g_heard->atlases;
    };
    s.compress_texture = [](GFX_TEXTURE*) { ++g_heard->compressions; };
    s.blit_texture = [](GFX_TEXTURE* target, int32_t x, int32_t y, const GFX_TEXTURE* source, int32_t sx, int32_t sy,
                        int32_t w, int32_t h, int32_t) {
      for (int32_t j = 0; j < h; ++j)
        for (int32_t i = 0; i < w; ++i)
          if (x + i < target->width && sx + i < source->width && y + j < target->height && sy + j < source->height)
            Gfx_SetTexel(target,
                         Gfx_GetTexel(const_cast<GFX_TEXTURE*>(source), sx + i, sy + j, 0, 0, 0, 0), x + i, y + j,
                         0, 0, 0, 0);
    };
    PlayerModel_SetPlayerServices(&s);
    // Digit d: an 8 x 16 glyph of colour 0xFF0000(d+1).
    glyphs.colour = kInk;
    glyphs.glyph_count = 10;
    for (uint32_t d = 0; d < 10; ++d) {
      digits.push_back(std::make_unique<TEXTURE>(8, 16, 0xFF000000u | (d + 1)));
      glyphs.glyphs[d] = 0x1000u + d;
      loader.Add(PLAYERLOADER_LOOKUP_SIDE, kTexture, glyphs.glyphs[d], &digits.back()->texture);
      loader.Add(PLAYERLOADER_LOOKUP_TEAM, kTexture, glyphs.glyphs[d], &digits.back()->texture);
    }
    loader.Add(PLAYERLOADER_LOOKUP_ANY, kTexture, UNIFORM_DEFAULT_TEXTURE, &fallback.texture);
    loader.Add(PLAYERLOADER_LOOKUP_LOGO, kTexture, UNIFORM_LOGO_TEXTURE, &logo.texture);
    for (uint32_t kind : {PLAYERLOADER_LOOKUP_SIDE, PLAYERLOADER_LOOKUP_TEAM}) {
      const bool low = kind == PLAYERLOADER_LOOKUP_TEAM;
      loader.Add(kind, kTexture, low ? UNIFORM_LOW_BASE : UNIFORM_JERSEY_BASE, &jersey.texture);
      loader.Add(kind, UNIFORM_GLYPH_SET_TYPE, UNIFORM_JERSEY_BASE, &glyphs);
      loader.Add(kind, UNIFORM_GLYPH_SET_TYPE, UNIFORM_SHORTS_BASE, &glyphs);
      if (!low) loader.Add(kind, kTexture, UNIFORM_SHORTS_BASE, &shorts.texture);
    }
    // The set's name atlas, found where the set is, and its metrics.
    glyphs.atlas = 0x2000u;
    glyphs.metric_count = GAMEMODE_GLYPH_COUNT;
    for (uint32_t kind : {PLAYERLOADER_LOOKUP_SIDE, PLAYERLOADER_LOOKUP_TEAM})
      loader.Add(kind, kTexture, glyphs.atlas, &name_atlas.texture);
    loader.Add(1, kTexture, PlayerNames_ExtendBySlot(UNIFORM_NAME_PLATE, kSlot), &plate.texture);
    loader.Add(1, kTexture, PlayerNames_ExtendBySlot(UNIFORM_NUMBER, kSlot), &number.texture);
    loader.Add(1, kTexture, PlayerNames_ExtendBySlot(UNIFORM_LOW_PLATE, kSlot), &number.texture);
    player.loader = &loader;
    player.uniform = uniform;
  }
  void TearDown() override {
    PlayerModel_SetPlayerServices(nullptr);
    g_heard = nullptr;
  }
  void Wear(int32_t n) { player.row.word32 = static_cast<uint32_t>(n) << 13; }
  // The digit colour over each column of row 0, 0 where the fill shows.
  std::vector<uint32_t> Columns() {
    std::vector<uint32_t> out;
    for (uint32_t x = 0; x < 64; ++x) {
      const uint32_t t = number.At(x, 0);
      out.push_back(t == (kInk & 0x00FFFFFFu) ? 0 : t);
    }
    return out;
  }
  static std::vector<uint32_t> Expect(std::initializer_list<std::tuple<int, int, uint32_t>> runs) {
    std::vector<uint32_t> out(64, 0);
    for (auto [from, to, digit] : runs)
      for (int x = from; x < to; ++x) out[x] = 0xFF000000u | (digit + 1);
    return out;
  }
};

TEST_F(Uniform, SevenIsOneCentredDigitAndHundredIsDoubleZero) {
  Wear(7);
  PlayerModel_BindUniformTextures(&player, kSlot);
  EXPECT_EQ(player.number_texture, &number.texture);
  EXPECT_EQ(Columns(), Expect({{28, 36, 7}}));  // (64 - 8) / 2 = 28
  EXPECT_EQ(heard.compressions, 1);
  EXPECT_EQ(number.At(0, 15), kInk & 0x00FFFFFFu) << "the fill takes the glyph set's colour with alpha 0";

  Wear(100);
  PlayerModel_BindUniformTextures(&player, kSlot);
  // Tens advance (8 + 5) & ~3 = 12; x = (64 - 8 - 12) / 2 = 22, down to 20.
  EXPECT_EQ(Columns(), Expect({{20, 28, 0}, {32, 40, 0}}));
  Wear(42);
  PlayerModel_BindUniformTextures(&player, kSlot);
  EXPECT_EQ(Columns(), Expect({{20, 28, 4}, {32, 40, 2}}));
  EXPECT_EQ(heard.atlases, 0);
}

TEST_F(Uniform, TheNumberLayoutRoundsToFoursAndClipsAtTheRightEdge) {
  struct CASE {
    int32_t number, width, tens_w, units_w;
    UNIFORM_NUMBER_LAYOUT want;
  } cases[] = {
      {7, 64, 8, 8, {-1, 7, 28, 0, 28, 8}},
      {100, 64, 8, 8, {0, 0, 20, 8, 32, 8}},
      {0, 64, 8, 9, {-1, 0, 24, 0, 24, 12}},     // units width 9 rounds up to 12
      {55, 16, 10, 10, {5, 5, 0, 12, 12, 4}},    // units clipped to the 4 columns left
      {99, 8, 20, 20, {9, 9, 0, 20, 24, 0}},     // nothing of the units fits
  };
  for (const CASE& c : cases) {
    UNIFORM_NUMBER_LAYOUT got{};
    ASSERT_TRUE(PlayerModel_LayOutNumber(c.number, c.width, c.tens_w, c.units_w, &got)) << c.number;
    EXPECT_EQ(std::memcmp(&got, &c.want, sizeof got), 0)
        << c.number << ": " << got.tens << " " << got.units << " " << got.tens_x << " " << got.tens_width << " "
        << got.units_x << " " << got.units_width;
  }
  UNIFORM_NUMBER_LAYOUT none;
  EXPECT_FALSE(PlayerModel_LayOutNumber(101, 64, 8, 8, &none));
}

TEST_F(Uniform, LevelTwoDrawsFromTheAtlasAndKeepsTheListedUniformsUncompressed) {
  Wear(23);
  const struct {
    const char16_t* name;
    uint32_t word4;
    int32_t keep;
  } cases[] = {{u"uh550", 0, 1}, {u"ua550", 0, 1}, {u"r1h006", 0, 1}, {u"r1a006", 0, 1},
               {u"uh551", 0, 0}, {u"uh551", 1u << 13, 1}, {nullptr, 0, 0}};
  heard.level = 2;
  for (const auto& c : cases) {
    heard.uniform_name = c.name;
    uniform[1] = c.word4;
    PlayerModel_BindUniformTextures(&player, kSlot);
    EXPECT_EQ(heard.atlas_keep, c.keep) << (c.name ? std::string(c.name, c.name + 5) : "none");
    EXPECT_EQ(heard.atlas_number, 23);
  }
  EXPECT_EQ(heard.compressions, 0);
  // The same uniform at level 0 is laid out here and compressed.
  heard.level = 0;
  heard.uniform_name = u"uh550";
  uniform[1] = 0;
  PlayerModel_BindUniformTextures(&player, kSlot);
  EXPECT_EQ(heard.compressions, 1);
}

TEST_F(Uniform, TheNamePlateInkHasAlphaZeroAndTheNameIsCut) {
  const uint32_t team_style = 7, side_style = 9;
  loader.Add(PLAYERLOADER_LOOKUP_SIDE, UNIFORM_NAME_STYLE_TYPE, UNIFORM_NAME_STYLE, const_cast<uint32_t*>(&side_style));
  PlayerModel_BindUniformTextures(&player, kSlot);
  EXPECT_EQ(player.name_plate_texture, &plate.texture);
  EXPECT_EQ(heard.colour, 0x00336699u) << "the jersey base's colour, alpha 0";
  EXPECT_EQ(heard.style, side_style);
  EXPECT_EQ(heard.name.size(), static_cast<size_t>(UNIFORM_NAME_CHARACTERS));
  EXPECT_EQ(heard.atlas, &name_atlas.texture);
  EXPECT_EQ(heard.metrics, glyphs.metrics);
  loader.Add(PLAYERLOADER_LOOKUP_TEAM, UNIFORM_NAME_STYLE_TYPE, UNIFORM_NAME_STYLE, const_cast<uint32_t*>(&team_style));
  heard.level = 2;
  loader.Add(1, kTexture, PlayerNames_ExtendBySlot(UNIFORM_LOW_PLATE, kSlot), &plate.texture);
  PlayerModel_BindUniformTextures(&player, kSlot);
  EXPECT_EQ(heard.colour, 0u) << "black, alpha 0";
  EXPECT_EQ(heard.style, team_style);

  // A set without a name atlas or with too few metrics writes no name at
  // levels 0 and 1 (the plate is still his); level 2 writes atlas cells
  // and needs neither.
  heard.level = 0;
  for (int32_t without_atlas : {1, 0}) {
    glyphs.atlas = without_atlas ? 0u : 0x2000u;
    glyphs.metric_count = without_atlas ? GAMEMODE_GLYPH_COUNT : GAMEMODE_GLYPH_COUNT - 1;
    const int32_t names = heard.names;
    PlayerModel_BindUniformTextures(&player, kSlot);
    EXPECT_EQ(heard.names, names) << without_atlas;
    EXPECT_EQ(player.name_plate_texture, &plate.texture);
  }
  heard.level = 2;
  const int32_t names = heard.names;
  PlayerModel_BindUniformTextures(&player, kSlot);
  EXPECT_EQ(heard.names, names + 1);
  EXPECT_EQ(heard.atlas, nullptr);
  EXPECT_EQ(heard.metrics, nullptr);
}

TEST_F(Uniform, MissingTexturesFallBackAndAMissingSlotTextureLeavesItsField) {
  uniform[1] = 1u << 12;  // the logo flag
  PlayerModel_BindUniformTextures(&player, kSlot);
  EXPECT_EQ(player.logo_texture, &logo.texture);
  uniform[1] = 0;
  PlayerModel_BindUniformTextures(&player, kSlot);
  EXPECT_EQ(player.logo_texture, &fallback.texture);

  // Another slot has no textures of its own: the fields stay, nothing drawn.
  const int32_t names = heard.names;
  PlayerModel_BindUniformTextures(&player, kSlot + 1);
  EXPECT_EQ(player.name_plate_texture, &plate.texture);
  EXPECT_EQ(player.number_texture, &number.texture);
  EXPECT_EQ(heard.names, names);

  // Without glyph sets both fields take the default texture.
  for (auto it = loader.entries.begin(); it != loader.entries.end();)
    it = std::get<1>(it->first) == UNIFORM_GLYPH_SET_TYPE ? loader.entries.erase(it) : std::next(it);
  PlayerModel_BindUniformTextures(&player, kSlot);
  EXPECT_EQ(player.name_plate_texture, &fallback.texture);
  EXPECT_EQ(player.number_texture, &fallback.texture);
}

}  // namespace uniform_textures_test
