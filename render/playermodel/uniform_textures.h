// A shown player's uniform textures: the logo from his logo context, and
// his own name-plate and number textures (one pair per player slot), onto
// which his name and jersey number are written with the glyph sets of the
// jersey and shorts bases. Missing textures fall back to the default
// texture; a missing per-slot texture leaves its field as it is and draws
// nothing.
//
// Main thread only.
#pragma once
#include <cstdint>

#include "league/game_mode/state/uniform_lettering.h"

struct GFX_TEXTURE;
struct MATCH_PLAYER;

constexpr uint32_t UNIFORM_DEFAULT_TEXTURE = 0xd43ce53bu;
constexpr uint32_t UNIFORM_LOGO_TEXTURE = 0xe48e9a13u;
constexpr uint32_t UNIFORM_JERSEY_BASE = 0xf2334940u;
constexpr uint32_t UNIFORM_SHORTS_BASE = 0x3e0620f6u;
constexpr uint32_t UNIFORM_LOW_BASE = 0x720ad60fu;  // both bases at detail level 2
constexpr uint32_t UNIFORM_NAME_PLATE = 0xd3d2d932u;
constexpr uint32_t UNIFORM_NUMBER = 0x25e96e71u;
constexpr uint32_t UNIFORM_LOW_PLATE = 0x5333d31du;  // name plates and numbers at level 2
constexpr uint32_t UNIFORM_GLYPH_SET_TYPE = 0x68b693b2u;
constexpr uint32_t UNIFORM_NAME_STYLE = 0x0957779bu;
constexpr uint32_t UNIFORM_NAME_STYLE_TYPE = 0x070d3d6bu;
constexpr int32_t UNIFORM_NAME_CHARACTERS = 33;

// A glyph set item: the ink colour and the name hashes of its glyph
// textures (digit d at index d), found where the set is; a set that writes
// names also names its name atlas (a texture found where the set is, 0 for
// none) and holds the atlas's glyph metrics (GAMEMODE_GLYPH_COUNT of them,
// metric_count 0 for none).
constexpr int32_t UNIFORM_GLYPH_SET_GLYPHS = 16;
struct UNIFORM_GLYPH_SET {
  uint32_t colour;  // 0xAARRGGBB
  uint32_t glyph_count;
  uint32_t glyphs[UNIFORM_GLYPH_SET_GLYPHS];
  uint32_t atlas;
  uint32_t metric_count;
  GAMEMODE_GLYPH_METRIC metrics[GAMEMODE_GLYPH_COUNT];
};
static_assert(sizeof(UNIFORM_GLYPH_SET) == 192, "glyph set item");

// Picks and writes the player's name-plate, logo and number textures for
// player slot n.
void PlayerModel_BindUniformTextures(MATCH_PLAYER* player, int32_t player_slot);

// The number layout of detail levels 0 and 1: the digits (tens -1 for
// none) and where each is blitted, with its blit width.
struct UNIFORM_NUMBER_LAYOUT {
  int32_t tens, units;
  int32_t tens_x, tens_width;
  int32_t units_x, units_width;
};
// 0 for a number above 100 (none is drawn).
int32_t PlayerModel_LayOutNumber(int32_t number, int32_t texture_width, int32_t tens_glyph_width,
                                 int32_t units_glyph_width, UNIFORM_NUMBER_LAYOUT* out);
// 1 when the uniform keeps its level-2 number texture uncompressed: bit 13
// of its word at byte 4, or the names "r1a006", "r1h006", "uh550", "ua550".
int32_t PlayerModel_KeepsNumberUncompressed(const void* uniform);
