// What dressing a player asks of the areas above render: the arena's skin
// material set-up, its two shared detail textures, the historic-roster
// material tweak and the team look tweakables, the league's jersey-name
// checks. The shell fills
// the table (PlayerDress_SetServices); an entry left null does nothing or
// finds nothing (no shared texture, no tweak).
//
// Main thread only.
#pragma once
#include <cstdint>

struct GFX_FX_TWEAKABLES;
struct GFX_SCENE_NODE;
struct GFX_TEXTURE;
struct MATCH_PLAYER;

struct PLAYERDRESS_SERVICES {
  // The skin material of a node: the quality index, the uniform variant and
  // three textures (colour, then two detail textures; any may be null).
  void (*setup_skin_material)(GFX_SCENE_NODE* node, int32_t quality, int32_t variant, GFX_TEXTURE* colour,
                              GFX_TEXTURE* second, GFX_TEXTURE* third);
  // One of the two shared arena detail textures (0 or 1).
  GFX_TEXTURE* (*shared_texture)(int32_t index);
  // The historic-roster tweak of a material just bound.
  void (*historic_material_tweak)(GFX_SCENE_NODE* node);
  // The team look tweakables of a player; null for none.
  GFX_FX_TWEAKABLES* (*find_team_look_tweakables)(MATCH_PLAYER* player);
  // 1 when the jersey takes its alternate name texture (the league state
  // check, no front-end option, not play type 8).
  int32_t (*alternate_jersey_name)();
  // The jersey-name tweakable key of a player (team id, historic uniform
  // name or side context) and whether his localized name is wider than the
  // jersey glyph set allows.
  uint32_t (*jersey_name_key)(MATCH_PLAYER* player);
  int32_t (*jersey_name_too_wide)(MATCH_PLAYER* player);
};

// Copied; null restores the empty table.
void PlayerDress_SetServices(const PLAYERDRESS_SERVICES* services);
const PLAYERDRESS_SERVICES& PlayerDress_GetServices();
