/*
 * Finds the textures and colours of teams and players and puts them on scene nodes. The UI
 * runtime's material requests enter through the registered listener and reach
 * GameText_ResolveMaterialRequest, which reads the request's database, picks the team or player
 * and shows the node only if its texture was found. GameText_DrawTeamLogo instead draws a quad
 * itself. Every team logo path takes its item name from GameText_GetTeamTextureName, whose answer
 * depends on whether a match is active, and then looks that name up among the resources. Found
 * textures are not kept here, so each call searches again.
 */
#include "ui/text/game_text_front_end.h"

#include <cstring>

#include "engine/hash/name_hash.h"
#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_registry.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/teams/team_data.h"
#include "league/game_mode/career/career_offers.h"
#include "league/records/teams/team_queries.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/uniform_lookup.h"
#include "render/command/module_data.h"
#include "render/scene/primitive_batch.h"
#include "render/scene/materials/texture_slot.h"
#include "render/scene/scene_node.h"
#include "ui/menu/ui_system.h"
#include "ui/scene/ui_element.h"
#include "ui/scene/ui_primitives.h"
#include "ui/text/front_end/screen_parameters.h"
#include "ui/text/record_parameters.h"
#include "ui/text/team_colours.h"

namespace game_text_front_end_local {

struct MATERIAL_STATE {
  uint8_t bytes[GAMETEXT_MATERIAL_STATE_SIZE];
  int32_t entries_bound;
};
MATERIAL_STATE materials;

// The UI runtime hands it the scene node that holds the requested material
// and the request's element (its value database says what to show).
class GAMETEXT_MATERIAL_CALLBACK final : public KZUIMATERIALCALLBACKHANDLER {
 public:
  int HandleMaterial(void* node, uint32_t parameter, KZUIELEMENT*, KZUIELEMENT* request) override {
    return GameText_ResolveMaterialRequest(static_cast<GFX_SCENE_NODE*>(node), parameter,
                                           request ? UiElement_Database(request) : nullptr);
  }
};
// The UI system is handed this object's address, so it has static storage and stays valid for as
// long as it is linked.
GAMETEXT_MATERIAL_CALLBACK GLOBAL_MATERIALCALLBACK;

}  // namespace game_text_front_end_local

void GameText_ClearMaterialCallbacks() {
  namespace L = game_text_front_end_local;
  std::memset(L::materials.bytes, 0, sizeof L::materials.bytes);
  L::materials.entries_bound = 0;
}

void GameText_ResetMaterialCallbacks() {
  // The clear sets entries_bound to 0, so the 1 has to be written after it.
  GameText_ClearMaterialCallbacks();
  game_text_front_end_local::materials.entries_bound = 1;
}

void GameText_RegisterMaterialCallback() {
  UI_SYSTEM::AddMaterialCallbackHandler(VelkoMenu_GetUiSystem(), &game_text_front_end_local::GLOBAL_MATERIALCALLBACK);
}
void GameText_UnregisterMaterialCallback() { game_text_front_end_local::GLOBAL_MATERIALCALLBACK.Unlink(); }
int32_t GameText_IsMaterialCallbackRegistered() {
  return game_text_front_end_local::GLOBAL_MATERIALCALLBACK.IsLinked() ? 1 : 0;
}
int32_t GameText_AreMaterialEntriesBound() { return game_text_front_end_local::materials.entries_bound; }

namespace game_text_front_end_local {

GFX_TEXTURE* Find(uint32_t context, uint32_t name) {
  return static_cast<GFX_TEXTURE*>(
      Util_FindResource(KZRESOURCE_DATA_KIND, context, name, GAMETEXT_TEXTURE_TYPE, 0, nullptr, 0));
}

// Which finders give null for a computed name of 0 (the large ones look
// it up as it is).
GFX_TEXTURE* FindFor(const TEAMDATA* team, uint32_t context, int32_t watermark, int32_t null_name_is_none) {
  if (!team) return watermark ? nullptr : Find(context, GAMETEXT_DEFAULT_LOGO);
  uint32_t name = 0;
  // The context goes in as the wanted package and may come back changed: inside a match the name's
  // own context replaces it, so the small, medium and large finders then all search the same
  // place.
  GameText_GetTeamTextureName(team, watermark, &context, &name);
  if (name == 0 && null_name_is_none) return nullptr;
  return Find(context, name);
}

}  // namespace game_text_front_end_local

// The context is both input and output: for a null team or outside a match it keeps the caller's
// value, so callers set it first. A null context is allowed, while a null name makes the call do
// nothing. A name of 0 means that the team has no texture name.
void GameText_GetTeamTextureName(const TEAMDATA* team, int32_t watermark, uint32_t* context, uint32_t* name) {
  uint32_t unused = 0;
  if (!context) context = &unused;
  if (!name) return;
  if (!team) {
    *name = GAMETEXT_DEFAULT_LOGO;
    return;
  }
  const RECORD_MATCH_SERVICES& m = RosterRecord_GetMatchServices();
  // The services are optional function pointers; without is_match_active the code behaves as
  // outside a match.
  if (m.is_match_active && m.is_match_active()) {
    const TEAMDATA* home = m.get_home_game_team ? m.get_home_game_team() : nullptr;
    const TEAMDATA* away = m.get_away_game_team ? m.get_away_game_team() : nullptr;
    // Teams are compared by address, against both the match services and the game mode, and either
    // may identify a side. Home is tested first, so a team matching both counts as home. An unset
    // service gives null, which cannot match because the team is not null here.
    const int is_home = team == home || team == GameMode_GetHomeTeam();
    const int is_away = !is_home && (team == away || team == GameMode_GetAwayTeam());
    if (!is_home && !is_away) {
      *context = 0;
      *name = 0;
      return;
    }
    const int32_t play = GameMode_GetPlayType();
    // In this case the name alone tells the sides apart and the context is 0; the watermark
    // argument makes no difference.
    if ((play == 4 || play == 5) && !GameMode_IsLocalVariant2() && !GameMode_GetCareerOption() &&
        GameMode_GetLeagueMode() != 1) {
      *context = 0;
      *name = is_home ? 0x1B5C350Au : 0xAB15015Bu;
      return;
    }
    *name = 0xE48E9A13u;
    // Both sides share one item name here, so the context carries the side and the choice between
    // logo and watermark.
    if (is_home) *context = watermark ? 0x877B48F3u : 0xFD936591u;
    else *context = watermark ? 0x5E2F0607u : 0x643F16EBu;
    return;
  }
  // Outside a match: the team's name text, "_wm" after it for the
  // watermark, in a bounded buffer (a long text is cut to it).
  char16_t text[GAMETEXT_LOGO_NAME_CAPACITY] = {};
  // A null or empty name leaves n at 0, which gives name 0 for a logo; for a watermark the suffix
  // alone is still hashed.
  const char16_t* own = team->name.get();
  int32_t n = 0;
  for (; own && own[n] && n < GAMETEXT_LOGO_NAME_CAPACITY - 1; ++n) text[n] = own[n];
  // At most 63 characters fit before the terminator. A 62-character name gets only the "_" of the
  // suffix, and one of 63 or more gets none of it.
  if (watermark)
    for (const char16_t* w = u"_wm"; *w && n < GAMETEXT_LOGO_NAME_CAPACITY - 1; ++w) text[n++] = *w;
  text[n] = 0;
  *name = n ? Util_HashWideString(text, KZHASH_NO_LIMIT) : 0;
}

GFX_TEXTURE* GameText_FindTeamLogoTexture(const TEAMDATA* team) {
  return game_text_front_end_local::FindFor(team, GAMETEXT_LOGO_KIND_MEDIUM, 0, 1);
}
GFX_TEXTURE* GameText_FindTeamLogoTextureAlt(const TEAMDATA* team) {
  return game_text_front_end_local::FindFor(team, GAMETEXT_LOGO_KIND_SMALL, 0, 1);
}
GFX_TEXTURE* GameText_FindTeamLogoTextureThird(const TEAMDATA* team) {
  return game_text_front_end_local::FindFor(team, GAMETEXT_LOGO_KIND_LARGE, 0, 0);
}
GFX_TEXTURE* GameText_FindTeamWatermarkTexture(const TEAMDATA* team) {
  return game_text_front_end_local::FindFor(team, GAMETEXT_LOGO_KIND_MEDIUM, 1, 1);
}
GFX_TEXTURE* GameText_FindTeamWatermarkTextureAlt(const TEAMDATA* team) {
  return game_text_front_end_local::FindFor(team, GAMETEXT_LOGO_KIND_SMALL, 1, 1);
}
GFX_TEXTURE* GameText_FindTeamWatermarkTextureThird(const TEAMDATA* team) {
  return game_text_front_end_local::FindFor(team, GAMETEXT_LOGO_KIND_LARGE, 1, 0);
}

GFX_TEXTURE* GameText_FindLogoTextureByName(uint32_t name) {
  return game_text_front_end_local::Find(GAMETEXT_LOGO_KIND_SMALL, name);
}

int32_t GameText_AreTeamLogosLoaded() {
  const int32_t count = GameMode_GetLeagueSize();
  for (int32_t i = 0; i < count; ++i) {
    const TEAMDATA* team = GameMode_GetTeamBySlot(i);
    // Set again for each team, because the call below may overwrite the context.
    uint32_t context = GAMETEXT_LOGO_KIND_SMALL, name = 0;
    GameText_GetTeamTextureName(team, 0, &context, &name);
    // The first team that fails settles the answer. During a match a league team that is on
    // neither side has name 0, so the result is then 0; a league size of 0 gives 1.
    if (!name || !game_text_front_end_local::Find(context, name)) return 0;
  }
  return 1;
}

namespace game_text_front_end_local {

// The logo packages a request's integer 0x1ECBBFF1 chooses.
constexpr uint32_t kLogoPackages[3] = {GAMETEXT_LOGO_KIND_SMALL, GAMETEXT_LOGO_KIND_MEDIUM, GAMETEXT_LOGO_KIND_LARGE};

// Writes the whole pass mask, so a mask with only some passes set is not preserved.
void Show(GFX_SCENE_NODE* node, int32_t shown) { node->pass_mask = shown ? 0xFFFFFFFFu : 0u; }

// A logo or watermark of the chosen package; nothing without a choice (or
// with one outside the table).
void ShowLogo(GFX_SCENE_NODE* node, uint32_t parameter, KZUIDATABASE* request, const TEAMDATA* team,
              int32_t watermark) {
  int32_t choice = 0;
  // Leaving here keeps the node's texture and visibility as they were, yet the caller still
  // reports the request as handled.
  if (!KZUIDATABASE::GetInt(request, GAMETEXT_MATERIAL_LOGO_PACKAGE, &choice) || choice < 0 || choice > 2) return;
  uint32_t context = kLogoPackages[choice], name = 0;
  GameText_GetTeamTextureName(team, watermark, &context, &name);
  GFX_TEXTURE* texture = name ? Find(context, name) : nullptr;
  // A null texture is set as well, so the node does not keep the one from an earlier request.
  Gfx_SetSceneTexture(node, parameter, texture);
  if (texture) GameText_ApplyTeamColours(node, team, 0);
  Show(node, texture != nullptr);
}

void ShowPortrait(GFX_SCENE_NODE* node, uint32_t parameter, const PLAYERDATA* player, int32_t or_default) {
  const GAMETEXT_SCREEN_SERVICES* s = GameText_GetScreenServices();
  GFX_TEXTURE* texture = nullptr;
  // The default stands in when the player is null, the has_player_portrait service is unset or it
  // answers no. If it answers yes but get_player_portrait is unset or returns null, the node is
  // hidden and no default is tried.
  if (or_default && !(s->has_player_portrait && player && s->has_player_portrait(player)))
    texture = Find(0, GAMETEXT_DEFAULT_PORTRAIT);
  else if (s->get_player_portrait && player)
    texture = s->get_player_portrait(player, 1);
  Gfx_SetSceneTexture(node, parameter, texture);
  Show(node, texture != nullptr);
}

}  // namespace game_text_front_end_local

int32_t GameText_ResolveMaterialRequest(GFX_SCENE_NODE* node, uint32_t parameter, KZUIDATABASE* request) {
  namespace L = game_text_front_end_local;
  if (!node) return 0;
  int32_t handled = 0;
  uint32_t kind = 0;
  int32_t index = 0;
  // Both the kind and the slot must be present; otherwise no kind is served and only the words
  // further down apply.
  if (KZUIDATABASE::GetHash(request, GAMETEXT_MATERIAL_KIND, &kind) &&
      KZUIDATABASE::GetInt(request, GAMETEXT_MATERIAL_SLOT, &index)) {
    // These lambdas delay the lookups until a case needs them, so an unknown kind looks up no
    // player or team.
    auto player = [&] { return GameText_GetPlayerParameterData(index); };
    auto player_team = [&]() -> const TEAMDATA* {
      const PLAYERDATA* p = player();
      return p ? RosterData_GetPlayerTeam(p) : nullptr;
    };
    auto team = [&]() -> const TEAMDATA* {
      // Only the team kinds treat -1 as the browsed team; the player kinds pass the index on
      // unchanged.
      return index == -1 ? GameMode_GetBrowsedTeam() : GameText_GetTeamParameterData(index);
    };
    // Handled means that the kind is known, not that a texture was found; the default case takes
    // it back.
    handled = 1;
    switch (kind) {
      case GAMETEXT_MATERIAL_PLAYER_LOGO: L::ShowLogo(node, parameter, request, player_team(), 0); break;
      case GAMETEXT_MATERIAL_TEAM_LOGO: L::ShowLogo(node, parameter, request, team(), 0); break;
      case GAMETEXT_MATERIAL_PLAYER_WATERMARK: L::ShowLogo(node, parameter, request, player_team(), 1); break;
      case GAMETEXT_MATERIAL_TEAM_WATERMARK: L::ShowLogo(node, parameter, request, team(), 1); break;
      case GAMETEXT_MATERIAL_PLAYER_COLOUR: GameText_ApplyTeamColourToNode(node, player_team()); break;
      case GAMETEXT_MATERIAL_TEAM_COLOUR: GameText_ApplyTeamColourToNode(node, team()); break;
      case GAMETEXT_MATERIAL_PORTRAIT: L::ShowPortrait(node, parameter, player(), 0); break;
      case GAMETEXT_MATERIAL_PORTRAIT_OR_DEFAULT: L::ShowPortrait(node, parameter, player(), 1); break;
      default: handled = 0; break;
    }
  }
  int32_t value = 0;
  // These run after the kind so that they override the visibility its texture gave: a nonzero
  // value shows the node even when no texture was found.
  if (KZUIDATABASE::GetInt(request, GAMETEXT_MATERIAL_SHOW, &value)) L::Show(node, value != 0);
  if (KZUIDATABASE::GetInt(request, GAMETEXT_MATERIAL_SHOW_LAST, &value)) L::Show(node, value != 0);
  if (KZUIDATABASE::GetInt(request, GAMETEXT_MATERIAL_IN_PLACE, &value))
    node->flags = value ? node->flags | 1u : node->flags & ~1u;
  // A value of 0 means no tint, so black needs a bit above the low 24, such as 0x01000000.
  if (KZUIDATABASE::GetInt(request, GAMETEXT_MATERIAL_TINT, &value) && value) {
    GFX_PARAMETER_HANDLE h;
    if (Gfx_FindSceneParameter(node, GAMETEXT_TINT_PARAMETER, &h)) {
      uint32_t current = 0;
      Gfx_ReadSceneParameter(h, &current);
      // Keeps the alpha and replaces the rest: a current 0x80FFFFFF with the value 0x00336699
      // becomes 0x80336699.
      Gfx_WriteParameterColor(h, (current & 0xFF000000u) | (static_cast<uint32_t>(value) & 0x00FFFFFFu));
    }
    // A tint shows the node even if it lacks the tint parameter, and overrides a 0 in either
    // visibility word.
    L::Show(node, 1);
  }
  return handled;
}

void GameText_DrawTeamLogo(const TEAMDATA* team, float x, float y) {
  GFX_TEXTURE* texture = GameText_FindTeamLogoTextureAlt(team);
  if (!texture || !Gfx_GetCommandWriter()) return;
  GFX_SCENE_NODE* node = UiDraw_SelectNode(texture, 0);
  if (!node) return;
  uint32_t colours[3] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
  // Red, green and blue also remain when the team has no default uniform.
  if (const UNIFORMDATA* uniform = team ? RosterData_GetDefaultTeamUniform(0, team) : nullptr) {
    colours[0] = RosterRecord_GetUniformColour1(uniform);
    colours[1] = RosterRecord_GetUniformColour2(uniform);
    colours[2] = RosterRecord_GetUniformColour3(uniform);
  }
  Gfx_SetSceneTexture(node, GAMETEXT_LOGO_NODE_TEXTURE, texture);
  // Each 8-bit channel is scaled to 0..1 and the alpha is dropped: 0xFF804000 gives about 0.502,
  // 0.251 and 0.
  for (int32_t i = 0; i < 3; ++i)
    Gfx_SetSceneFloat3Parameter(node, GAMETEXT_LOGO_NODE_COLOURS[i], static_cast<float>(colours[i] >> 16 & 0xFF) / 255.0f,
                                static_cast<float>(colours[i] >> 8 & 0xFF) / 255.0f,
                                static_cast<float>(colours[i] & 0xFF) / 255.0f);
  node->flags &= ~GFX_NODE_DRAWN_IN_PLACE;
  // One world matrix, the identity.
  auto* v = reinterpret_cast<GFX_PLAIN_VERTEX*>(
      Gfx_BeginPrimitives(UI_PRIM_TRIANGLE_FAN, Gfx_GetPlainVertexLayout(), node, nullptr));
  // Without vertex memory nothing has been begun that needs the closing call.
  if (!v) return;
  // The corners go round the quad in order, as a fan needs. With x = 100 and y = 10 it spans 100
  // to 130 and 15.5 to 45.5.
  v[0] = {x, y + 5.5f, 20.0f, 0xFFFFFFFFu, 0.0f, 0.0f};
  v[1] = {x + 30.0f, y + 5.5f, 20.0f, 0xFFFFFFFFu, 1.0f, 0.0f};
  v[2] = {x + 30.0f, y + 35.5f, 20.0f, 0xFFFFFFFFu, 1.0f, 1.0f};
  v[3] = {x, y + 35.5f, 20.0f, 0xFFFFFFFFu, 0.0f, 1.0f};
  // The count must equal the number of vertices written above.
  Gfx_EndPrimitives(4);
}
