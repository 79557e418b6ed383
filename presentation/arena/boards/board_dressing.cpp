/*
 * Puts the playing clubs into a clip scene by finding its materials by name hash and setting
 * textures and tints on them. Arena_DressClipSceneWithClubs picks the clubs and the featured
 * player, then runs Arena_DressClipScene once per slot side; that one forms the names, finds the
 * logo and colours, and writes them to the materials. A material that is not found is skipped, so
 * a scene may carry just some of them.
 */
#include "presentation/arena/boards/board_dressing.h"

#include "engine/hash/name_hash.h"
#include "engine/resource/resource_registry.h"
#include "engine/text/format_braces.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/teams/team_data.h"
#include "presentation/arena/boards/board_texts.h"
#include "presentation/arena/boards/video_boards.h"
#include "presentation/arena/models/arena_model.h"
#include "presentation/overlay/posed/portrait_capture.h"
#include "render/scene/materials/texture_slot.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_node.h"
#include "ui/text/team_colours.h"

namespace board_dressing_local {

constexpr uint32_t kBaseSampler = "BaseSampler"_kzhash;
constexpr uint32_t kDiffuseTint = "DiffuseTint"_kzhash;
constexpr uint32_t kTextureType = 0x5C369069u;
constexpr int32_t kNameChars = 16;

uint32_t FormHash(const char16_t* format, int32_t index) {
  char16_t name[kNameChars];
  Util_FormatBraces(name, kNameChars, format, index);
  return Util_HashWideString(name, kNameChars);
}

uint32_t PlainHash(const char16_t* text) {
  char16_t name[kNameChars];
  Util_FormatBraces(name, kNameChars, text);
  return Util_HashWideString(name, kNameChars);
}

// The bytes are in red, green, blue order and alpha is full: {0x12, 0x34, 0x56} becomes
// 0xFF123456.
uint32_t Colour(const uint8_t rgb[3]) {
  return 0xFF000000u | static_cast<uint32_t>(rgb[0]) << 16 | static_cast<uint32_t>(rgb[1]) << 8 | rgb[2];
}

GFX_TEXTURE* FindTexture(uint32_t context, uint32_t name) {
  return static_cast<GFX_TEXTURE*>(Util_FindResource(KZRESOURCE_DATA_KIND, context, name, kTextureType, 0, nullptr, 0));
}

// A missing service counts as no, so without either one the ordinary logo lookup is used.
bool CareerScene() {
  const ARENA_BOARD_SERVICES& sv = Arena_GetBoardServices();
  return (sv.Career_GetDraftRoomWord && sv.Career_GetDraftRoomWord()) ||
         (sv.Career_GetPressSceneWord && sv.Career_GetPressSceneWord());
}

}  // namespace board_dressing_local

namespace BDL = board_dressing_local;

void Arena_FormClipMaterialNames(int32_t home, uint32_t logos[10], uint32_t first[10], uint32_t second[10]) {
  for (int32_t i = 0; i < 10; ++i) logos[i] = BDL::FormHash(home ? u"logo_{0:D2}" : u"logoaway_{0:D2}", i);
  for (int32_t i = 0; i < 9; ++i) {
    first[i] = BDL::FormHash(home ? u"teamcolor01_{0:D2}" : u"teamawaycolor01_{0:D2}", i);
    second[i] = BDL::FormHash(home ? u"teamcolor02_{0:D2}" : u"teamawaycolor02_{0:D2}", i);
  }
  // Index 9 holds the name without a number, so the caller can walk both colour arrays in one loop
  // of ten.
  first[9] = BDL::PlainHash(home ? u"teamcolor01" : u"teamawaycolor01");
  second[9] = BDL::PlainHash(home ? u"teamcolor02" : u"teamawaycolor02");
}

void Arena_GetClubColours(const TEAMDATA* club, uint32_t* first, uint32_t* second) {
  *first = club ? BDL::Colour(club->primary_colour) : ARENA_NO_CLUB_COLOUR;
  *second = club ? BDL::Colour(club->secondary_colour) : ARENA_NO_CLUB_COLOUR;
}

// Outside a career scene the club is not looked at and logo_context alone decides, so the caller
// must pass the context that belongs to the club. In a career scene the two career contexts are
// tried in order, and a miss in both falls back to the same lookup.
GFX_TEXTURE* Arena_FindClubLogo(const TEAMDATA* club, uint32_t logo_context) {
  if (BDL::CareerScene() && club && club->name) {
    const uint32_t name = Util_HashWideString(club->name.get(), 256);
    for (uint32_t context : ARENA_CAREER_LOGO_CONTEXTS)
      if (GFX_TEXTURE* t = BDL::FindTexture(context, name)) return t;
  }
  return BDL::FindTexture(logo_context, ARENA_LOGO_TEXTURE);
}

GFX_TEXTURE* Arena_GetFeaturedPortrait() {
  const PLAYERDATA* player = Arena_GetFeaturedPlayer();
  // No featured player and a player without a portrait both end at the default, which can itself
  // be null.
  if (GFX_TEXTURE* t = player ? Overlay_GetPlayerPortrait(player, 1) : nullptr) return t;
  return Arena_GetBoardState().default_portrait;
}

void Arena_DressClipScene(GFX_SCENE_INSTANCE* scene, const TEAMDATA* club, uint32_t logo_context, int32_t home_slots,
                          const PLAYERDATA* featured) {
  if (!scene) return;
  GFX_TEXTURE* logo = Arena_FindClubLogo(club, logo_context);
  GFX_SCENE_NODE* nodes = scene->Nodes();
  // Clears bit 0 in each node and keeps the other flags; a null node array ends the loop at once.
  for (int32_t i = 0; nodes && i < scene->node_count; ++i) nodes[i].flags &= ~1u;
  uint32_t logos[10], first[10], second[10];
  Arena_FormClipMaterialNames(home_slots, logos, first, second);
  for (uint32_t name : logos)
    if (GFX_SCENE_NODE* m = Arena_FindSceneMaterial(scene, name)) {
      // Without a logo the material keeps the texture it has; without a club the tints below still
      // turn to ARENA_NO_CLUB_COLOUR.
      if (logo) Gfx_SetSceneTexture(m, BDL::kBaseSampler, logo);
      if (club) GameText_ApplyTeamColours(m, club, 0);
    }
  uint32_t colour1, colour2;
  Arena_GetClubColours(club, &colour1, &colour2);
  for (int32_t i = 0; i < 10; ++i) {
    if (GFX_SCENE_NODE* m = Arena_FindSceneMaterial(scene, first[i])) Gfx_SetSceneParameter(m, BDL::kDiffuseTint, colour1);
    if (GFX_SCENE_NODE* m = Arena_FindSceneMaterial(scene, second[i])) Gfx_SetSceneParameter(m, BDL::kDiffuseTint, colour2);
  }
  if (GFX_SCENE_NODE* m = Arena_FindSceneMaterial(scene, ARENA_BOARD_PORTRAIT_MATERIAL)) {
    GFX_TEXTURE* portrait = featured ? Overlay_GetPlayerPortrait(featured, 1) : nullptr;
    if (!portrait) portrait = Arena_GetBoardState().default_portrait;
    if (portrait) Gfx_SetSceneTexture(m, BDL::kBaseSampler, portrait);
  }
}

void Arena_DressClipSceneWithClubs(GFX_SCENE_INSTANCE* scene, int32_t swap) {
  const ARENA_BOARD_SERVICES& sv = Arena_GetBoardServices();
  const bool career = BDL::CareerScene();
  // Career scenes take the clubs from the game mode, other scenes from the services, where a
  // missing service gives a null club.
  const TEAMDATA* home = career ? GameMode_GetHomeTeam() : sv.Main_GetHomeGameTeam ? sv.Main_GetHomeGameTeam() : nullptr;
  const TEAMDATA* away = career ? GameMode_GetAwayTeam() : sv.Main_GetAwayGameTeam ? sv.Main_GetAwayGameTeam() : nullptr;
  const PLAYERDATA* featured = Arena_GetFeaturedPlayer();
  // The logo context follows the club, not the slot.
  Arena_DressClipScene(scene, swap ? away : home, swap ? ARENA_AWAY_LOGO_CONTEXT : ARENA_HOME_LOGO_CONTEXT, 1, featured);
  // With swap 0 the away slots get the away club, otherwise the home club. This second pass
  // repeats the node flags and the portrait with the same inputs.
  Arena_DressClipScene(scene, swap ? home : away, swap ? ARENA_HOME_LOGO_CONTEXT : ARENA_AWAY_LOGO_CONTEXT, 0, featured);
}
