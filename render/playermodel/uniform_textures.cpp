#include "render/playermodel/uniform_textures.h"

#include <algorithm>
#include <cstring>

#include "engine/resource/resource_registry.h"
#include "league/records/player_data.h"
#include "render/device/headless_device.h"
#include "render/playermodel/match_player.h"
#include "render/playermodel/player_loader.h"
#include "render/playermodel/player_names.h"
#include "render/playermodel/player_services.h"
#include "render/resource/pixel_convert.h"
#include "render/resource/texture.h"

namespace uniform_textures_local {

const PLAYERMODEL_SERVICES& S() { return PlayerModel_GetPlayerServices(); }

// A texture of any context: through the player's loader (lookup kind 0)
// when he has one.
GFX_TEXTURE* AnyTexture(PLAYERLOADER_BASE* loader, uint32_t name) {
  if (loader) return static_cast<GFX_TEXTURE*>(loader->FindResource(PLAYERLOADER_LOOKUP_ANY, PLAYERLOADER_TEXTURE_TYPE, name));
  return static_cast<GFX_TEXTURE*>(
      Util_FindResource(PLAYERLOADER_RESOURCE_KIND, 0, name, PLAYERLOADER_TEXTURE_TYPE, 0, nullptr, 0));
}

template <typename T>
T* Find(PLAYERLOADER_BASE* loader, uint32_t kind, uint32_t type, uint32_t name) {
  return loader ? static_cast<T*>(loader->FindResource(kind, type, name)) : nullptr;
}

uint32_t UniformWord4(const void* uniform) {
  uint32_t w = 0;
  if (uniform) std::memcpy(&w, static_cast<const uint8_t*>(uniform) + 4, 4);
  return w;
}

// A glyph texture of the set, looked up where the set was.
GFX_TEXTURE* Glyph(PLAYERLOADER_BASE* loader, uint32_t kind, const UNIFORM_GLYPH_SET* set, int32_t index) {
  if (index < 0 || static_cast<uint32_t>(index) >= std::min<uint32_t>(set->glyph_count, UNIFORM_GLYPH_SET_GLYPHS))
    return nullptr;
  return Find<GFX_TEXTURE>(loader, kind, PLAYERLOADER_TEXTURE_TYPE, set->glyphs[index]);
}

bool EqualsNarrow(const char16_t* a, const char* b) {
  for (; *a && *b; ++a, ++b)
    if (*a != static_cast<unsigned char>(*b)) return false;
  return *a == 0 && *b == 0;
}

void BuildNamePlate(MATCH_PLAYER* player, int32_t slot, int32_t level, uint32_t kind, GFX_TEXTURE* base,
                    const UNIFORM_GLYPH_SET* glyphs) {
  GFX_TEXTURE* plate = AnyTexture(player->loader, PlayerNames_ExtendBySlot(level == 2 ? UNIFORM_LOW_PLATE : UNIFORM_NAME_PLATE, slot));
  if (!plate) return;
  player->name_plate_texture = plate;
  // The ink's alpha is 0 at every level (black at level 2).
  const uint32_t colour = level == 2 ? 0u : Gfx_GetTexel(base, 0, 0, 0, 0, 0, 0) & 0x00ffffffu;
  char16_t name[UNIFORM_NAME_CHARACTERS + 1] = {};
  if (const char16_t* text = S().localized_name(&player->row))
    for (int32_t i = 0; i < UNIFORM_NAME_CHARACTERS && text[i]; ++i) name[i] = text[i];
  const uint32_t* style =
      Find<uint32_t>(player->loader, PLAYERLOADER_LOOKUP_TEAM, UNIFORM_NAME_STYLE_TYPE, UNIFORM_NAME_STYLE);
  if (!style) style = Find<uint32_t>(player->loader, PLAYERLOADER_LOOKUP_SIDE, UNIFORM_NAME_STYLE_TYPE, UNIFORM_NAME_STYLE);
  // The name atlas and its metrics; the level-2 form writes atlas cells
  // and needs neither.
  const GFX_TEXTURE* atlas = nullptr;
  const GAMEMODE_GLYPH_METRIC* metrics = nullptr;
  if (level != 2) {
    if (glyphs->atlas) atlas = Find<GFX_TEXTURE>(player->loader, kind, PLAYERLOADER_TEXTURE_TYPE, glyphs->atlas);
    if (glyphs->metric_count >= GAMEMODE_GLYPH_COUNT) metrics = glyphs->metrics;
    if (!atlas || !metrics) return;
  }
  S().draw_uniform_name(name, atlas, metrics, plate, colour, style ? *style : 0);
}

void BuildNumber(MATCH_PLAYER* player, int32_t slot, int32_t level, uint32_t kind, const UNIFORM_GLYPH_SET* glyphs) {
  GFX_TEXTURE* texture = AnyTexture(player->loader, PlayerNames_ExtendBySlot(level == 2 ? UNIFORM_LOW_PLATE : UNIFORM_NUMBER, slot));
  if (!texture) return;
  player->number_texture = texture;
  const int32_t number = static_cast<int32_t>((player->row.word32 >> 13) & 0x7f);
  if (level == 2) {
    S().draw_number_atlas(number, glyphs, texture, PlayerModel_KeepsNumberUncompressed(player->uniform));
    return;
  }
  UNIFORM_NUMBER_LAYOUT layout{};
  const int32_t units_digit = number == 100 ? 0 : number % 10;
  const int32_t tens_digit = number == 100 ? 0 : number / 10;
  GFX_TEXTURE* units = Glyph(player->loader, kind, glyphs, units_digit);
  GFX_TEXTURE* tens = number >= 10 ? Glyph(player->loader, kind, glyphs, tens_digit) : nullptr;
  if (!units || (number >= 10 && !tens)) return;
  if (!PlayerModel_LayOutNumber(number, texture->width, tens ? tens->width : 0, units->width, &layout)) return;
  Gfx_ClearTexture(texture, glyphs->colour & 0x00ffffffu, 0);
  const int32_t texture_levels = static_cast<int32_t>(Gfx_GetTextureLevelCount(texture));
  if (tens)
    S().blit_texture(texture, layout.tens_x, 0, tens, 0, 0, layout.tens_width, tens->height,
                     std::min<int32_t>(texture_levels, static_cast<int32_t>(Gfx_GetTextureLevelCount(tens))));
  S().blit_texture(texture, layout.units_x, 0, units, 0, 0, layout.units_width, units->height,
                   std::min<int32_t>(texture_levels, static_cast<int32_t>(Gfx_GetTextureLevelCount(units))));
  S().compress_texture(texture);
  Gfx_CreateDeviceTexture(texture);
}

}  // namespace uniform_textures_local

int32_t PlayerModel_LayOutNumber(int32_t number, int32_t texture_width, int32_t tens_glyph_width,
                                 int32_t units_glyph_width, UNIFORM_NUMBER_LAYOUT* out) {
  if (number < 0 || number > 100 || !out) return 0;
  out->units = number == 100 ? 0 : number % 10;
  out->tens = number == 100 ? 0 : (number >= 10 ? number / 10 : -1);
  const int32_t advance = out->tens >= 0 ? (tens_glyph_width + 5) & ~3 : 0;
  int32_t x = (texture_width - units_glyph_width - advance) / 2;
  x = std::max(x, 0) & ~3;
  out->tens_x = x;
  out->tens_width = out->tens >= 0 ? (tens_glyph_width + 3) & ~3 : 0;
  out->units_x = x + advance;
  out->units_width = (std::max(std::min(units_glyph_width, texture_width - out->units_x), 0) + 3) & ~3;
  return 1;
}

int32_t PlayerModel_KeepsNumberUncompressed(const void* uniform) {
  if (uniform_textures_local::UniformWord4(uniform) & (1u << 13)) return 1;
  const char16_t* name = uniform ? PlayerModel_GetPlayerServices().uniform_name(uniform) : nullptr;
  if (!name) return 0;
  for (const char* keep : {"r1a006", "r1h006", "uh550", "ua550"})
    if (uniform_textures_local::EqualsNarrow(name, keep)) return 1;
  return 0;
}

void PlayerModel_BindUniformTextures(MATCH_PLAYER* player, int32_t player_slot) {
  using namespace uniform_textures_local;
  if (!player) return;
  const int32_t level = S().detail_level();
  GFX_TEXTURE* fallback = AnyTexture(player->loader, UNIFORM_DEFAULT_TEXTURE);
  GFX_TEXTURE* logo = nullptr;
  if (UniformWord4(player->uniform) & (1u << 12))
    logo = Find<GFX_TEXTURE>(player->loader, PLAYERLOADER_LOOKUP_LOGO, PLAYERLOADER_TEXTURE_TYPE, UNIFORM_LOGO_TEXTURE);
  player->logo_texture = logo ? logo : fallback;
  const uint32_t kind = level == 2 ? PLAYERLOADER_LOOKUP_TEAM : PLAYERLOADER_LOOKUP_SIDE;

  GFX_TEXTURE* jersey = Find<GFX_TEXTURE>(player->loader, kind, PLAYERLOADER_TEXTURE_TYPE,
                                          level == 2 ? UNIFORM_LOW_BASE : UNIFORM_JERSEY_BASE);
  auto* jersey_glyphs = Find<const UNIFORM_GLYPH_SET>(player->loader, kind, UNIFORM_GLYPH_SET_TYPE, UNIFORM_JERSEY_BASE);
  if (jersey && jersey_glyphs)
    BuildNamePlate(player, player_slot, level, kind, jersey, jersey_glyphs);
  else
    player->name_plate_texture = fallback;

  GFX_TEXTURE* shorts = Find<GFX_TEXTURE>(player->loader, kind, PLAYERLOADER_TEXTURE_TYPE,
                                          level == 2 ? UNIFORM_LOW_BASE : UNIFORM_SHORTS_BASE);
  auto* shorts_glyphs = Find<const UNIFORM_GLYPH_SET>(player->loader, kind, UNIFORM_GLYPH_SET_TYPE, UNIFORM_SHORTS_BASE);
  if (shorts && shorts_glyphs)
    BuildNumber(player, player_slot, level, kind, shorts_glyphs);
  else
    player->number_texture = fallback;
}
