/*
 * Picks the texture or team colour that a scene material shows for the player or team named in its
 * element's values. The binder reads a subject hash from those values, looks it up among the
 * current overlay element's parameters, and reads a second hash that chooses between portrait,
 * logo, name, overlay logo and colour. The textures come from the league data services, the large
 * logos or, while the reel maker is busy, the match's own teams. A material left without a texture
 * is hidden rather than drawn with an old one. The match logo binder works on a scene node
 * directly and takes its teams from the subject wipe.
 */
#include "presentation/hud/league_materials.h"

#include <cstring>
#include <initializer_list>

#include "league/game_mode/settings/game_settings.h"
#include "league/records/teams/team_data.h"
#include "league/records/teams/team_queries.h"
#include "presentation/hud/league_data.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/stat_subjects.h"
#include "render/scene/materials/texture_slot.h"
#include "render/scene/scene_node.h"
#include "render/scene/scene_records.h"
#include "ui/scene/ui_database.h"
#include "ui/scene/ui_element.h"
#include "ui/text/game_text_front_end.h"
#include "ui/text/team_colours.h"

namespace league_materials_local {

constexpr int32_t kPlayerParameter = 1;
constexpr int32_t kTeamParameter = 2;
// Team groups whose name texture is never shown.
constexpr uint32_t kNamelessGroupFirst = 0x10000000u;
constexpr uint32_t kNamelessGroupLast = 0x13ffffffu;
// While the reel maker is busy these elements show the next match's home
// team, every other one its away team.
constexpr uint32_t kHomeElements[] = {0x62b139eau, 0x15b6097cu, 0x4743e164u, 0x8bd29cdfu, 0xfbb86850u, 0xfc5f3c56u};

AROUND_THE_LEAGUE_MATERIAL_HANDLER handler;

// The record's address is stored as raw bytes in the parameter's words, so it is copied out
// instead of cast. The result means something just for the player and team kinds, so callers check
// the kind first.
const void* PointerOf(const OVERLAY_PARAMETER* p) {
  const void* pointer = nullptr;
  std::memcpy(&pointer, p->words, sizeof pointer);
  return pointer;
}

// A service that is not set counts as not busy, which keeps the subject's own team on show.
int32_t ReelMakerBusy() {
  const LEAGUE_DATA_SERVICES& s = Presentation_GetLeagueDataServices();
  return s.Replay_IsReelMakerBusy && s.Replay_IsReelMakerBusy() ? 1 : 0;
}

// Sets or clears all 32 pass bits, so any narrower mask the node had is lost.
void Show(GFX_SCENE_NODE* node, int32_t shown) { node->pass_mask = shown ? 0xFFFFFFFFu : 0u; }

}  // namespace league_materials_local

namespace LML = league_materials_local;

// Returns 1 once the material has been handled, even if it ends up hidden, and 0 when the subject
// or kind cannot be resolved; in that case the material is left as it was.
int32_t Presentation_BindLeagueMaterial(GFX_SCENE_NODE* material, uint32_t parameter, KZUIDATABASE* values,
                                        uint32_t element_name) {
  uint32_t subject = 0, kind = 0;
  if (!material || !KZUIDATABASE::GetHash(values, LEAGUE_MATERIAL_SUBJECT, &subject)) return 0;
  OVERLAY_ELEMENT* current = Overlay_GetCurrentElement();
  const OVERLAY_PARAMETER* p = current ? Overlay_FindParameter(current->parameters, subject) : nullptr;
  if (!p) return 0;
  const PLAYERDATA* player = nullptr;
  const TEAMDATA* team = nullptr;
  switch (p->kind) {
    case LML::kPlayerParameter:
      player = static_cast<const PLAYERDATA*>(LML::PointerOf(p));
      // The player's team is filled in too, so a player subject can also drive the logo, name and
      // colour kinds.
      team = Overlay_GetTeamOfObject(player);
      break;
    case LML::kTeamParameter:
      team = static_cast<const TEAMDATA*>(LML::PointerOf(p));
      break;
    default:
      // Other parameter kinds hold texts and values, not records.
      return 0;
  }
  if (!KZUIDATABASE::GetHash(values, LEAGUE_MATERIAL_KIND, &kind)) return 0;
  const LEAGUE_DATA_SERVICES& s = Presentation_GetLeagueDataServices();
  GFX_TEXTURE* texture = nullptr;
  switch (kind) {
    case LEAGUE_MATERIAL_PORTRAIT:
      // A team subject leaves the player null, so a portrait asked of it ends with no texture and
      // a hidden material.
      if (player && s.Overlay_FindPackagePortraitByNumber) texture = s.Overlay_FindPackagePortraitByNumber(player);
      break;
    case LEAGUE_MATERIAL_LOGO:
      if (LML::ReelMakerBusy()) {
        // The subject's team is replaced here, yet a valid subject was still needed to get this
        // far. For example, element 0x62b139ea gets the home team and an unlisted name gets the
        // away team.
        bool home = false;
        for (uint32_t h : LML::kHomeElements) home = home || h == element_name;
        team = home ? GameMode_GetHomeTeam() : GameMode_GetAwayTeam();
        texture = GameText_FindTeamLogoTextureThird(team);
      } else {
        texture = Presentation_GetTeamLogo(team);
      }
      if (team) GameText_ApplyTeamColours(material, team, 0);
      break;
    case LEAGUE_MATERIAL_NAME:
      // Both ends of the range are included: a word496 of 0x10000000 or 0x13ffffff gives no name,
      // while 0x14000000 does. Unlike the logo kinds, the colours are applied just when a texture
      // was found.
      if (team && !(team->word496 >= LML::kNamelessGroupFirst && team->word496 <= LML::kNamelessGroupLast)) {
        texture = s.GameText_FindTeamNameTexture ? s.GameText_FindTeamNameTexture(team) : nullptr;
        if (texture) GameText_ApplyTeamColours(material, team, 0);
      }
      break;
    case LEAGUE_MATERIAL_OVERLAY_LOGO:
      texture = team && s.Overlay_RequestTeamLogo ? s.Overlay_RequestTeamLogo(team) : nullptr;
      if (team) GameText_ApplyTeamColours(material, team, 0);
      break;
    // Returns before the shared tail, so visibility, flags and the missing value stay untouched.
    // It reports 1 even when the material has no such colour parameter.
    case LEAGUE_MATERIAL_COLOUR: {
      GFX_PARAMETER_HANDLE h;
      if (Gfx_FindSceneParameter(material, LEAGUE_MATERIAL_COLOUR_PARAMETER, &h))
        Gfx_WriteParameterColor(h, team ? RosterRecord_GetTeamColor(team) : LEAGUE_MATERIAL_NO_TEAM_COLOUR);
      return 1;
    }
    default:
      return 0;
  }
  // A parameter of 0 selects the default texture slot. A null texture is written as well, so the
  // previous subject's picture does not stay bound.
  Gfx_SetSceneTexture(material, parameter ? parameter : LEAGUE_MATERIAL_TEXTURE_PARAMETER, texture);
  material->flags &= ~1u;
  LML::Show(material, texture != nullptr);
  // Tells the element's own values whether a texture was found: 0 when it was, 1 when it was not.
  const UI_VALUE missing = UI_VALUE::Int(texture ? 0 : 1);
  if (values) values->Set(LEAGUE_MATERIAL_MISSING, &missing);
  return 1;
}

// The child, when given, supplies both the values and the name. With neither element the name is
// 0, which is not among the home elements.
int AROUND_THE_LEAGUE_MATERIAL_HANDLER::HandleMaterial(void* material, uint32_t request, KZUIELEMENT* element,
                                                      KZUIELEMENT* child) {
  KZUIELEMENT* e = child ? child : element;
  return Presentation_BindLeagueMaterial(static_cast<GFX_SCENE_NODE*>(material), request, UiElement_Database(e),
                                         e ? e->name : 0u);
}

AROUND_THE_LEAGUE_MATERIAL_HANDLER* Presentation_GetLeagueMaterialHandler() { return &LML::handler; }

// Side 0 is the home team and any other value the away team. No team colours are applied here.
void Presentation_BindMatchLogo(GFX_SCENE_NODE* element, int32_t side) {
  if (!element) return;
  GFX_TEXTURE* texture = nullptr;
  if (LML::ReelMakerBusy()) {
    texture = GameText_FindTeamLogoTextureThird(side ? GameMode_GetAwayTeam() : GameMode_GetHomeTeam());
  } else {
    // The subject wipe's teams, once the large logos have loaded.
    const OVERLAY_ELEMENT* wipe = Overlay_FindElement(Overlay_GetManager(), LEAGUE_MATCH_LOGO_ELEMENT, nullptr);
    const OVERLAY_PARAMETER* p =
        wipe ? Overlay_FindParameter(wipe->parameters, side ? LEAGUE_MATCH_LOGO_AWAY : LEAGUE_MATCH_LOGO_HOME) : nullptr;
    // The kind is checked before the pointer is read, since other kinds do not hold a team. A
    // missing wipe, parameter or logo leaves the texture null, and the node is hidden below.
    if (p && p->kind == LML::kTeamParameter)
      texture = Presentation_GetTeamLogo(static_cast<const TEAMDATA*>(LML::PointerOf(p)));
  }
  Gfx_SetSceneTexture(element, LEAGUE_MATERIAL_TEXTURE_PARAMETER, texture);
  LML::Show(element, texture != nullptr);
}
