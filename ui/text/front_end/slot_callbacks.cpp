/*
 * Fills scene nodes with record contents when a bound element callback runs. The callbacks read an
 * index and a kind from the row's parameter record; the team, player and coach ones look up what
 * is set under that index, then write a texture, a tint or a pass mask to the node. Logos on
 * player rows go through the logo slots and so share their fade, while team rows and portraits
 * write their texture directly.
 */
#include "ui/text/front_end/slot_callbacks.h"

#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/records/teams/team_queries.h"
#include "league/roster/roster_lookup.h"
#include "render/scene/materials/material.h"
#include "render/scene/materials/texture_slot.h"
#include "render/scene/scene_node.h"
#include "ui/layout/layout.h"
#include "ui/text/front_end/logo_slots.h"
#include "ui/text/front_end/screen_parameters.h"
#include "ui/text/game_text_front_end.h"
#include "ui/text/record_parameters.h"
#include "ui/text/team_colours.h"

namespace slot_callbacks_local {

constexpr uint32_t kMainTexture = 0xB6E7AE40u;
constexpr uint32_t kPlayerShownBit = 1u << 11;

// Null when the context, node or parameter is missing, which the callbacks take as nothing to do.
const GAMETEXT_SLOT_PARAMETER* Parameter(const MENU_ELEMENT_CONTEXT* context) {
  return context && context->node ? static_cast<const GAMETEXT_SLOT_PARAMETER*>(context->parameter) : nullptr;
}

// Showing sets every pass bit, so a narrower mask set earlier is not brought back.
void Show(GFX_SCENE_NODE* node, int32_t shown) { node->pass_mask = shown ? 0xFFFFFFFFu : 0u; }

// The tint takes the colour's RGB; its alpha too when asked.
void Tint(GFX_SCENE_NODE* node, uint32_t colour, int32_t with_alpha) {
  GFX_PARAMETER_HANDLE h;
  if (!Gfx_FindSceneParameter(node, GAMETEXT_TINT_PARAMETER, &h)) return;
  uint32_t current = 0;
  Gfx_ReadSceneParameter(h, &current);
  // Without with_alpha, a current 0x80FFFFFF and a colour of 0xFF123456 give 0x80123456, so a fade
  // held in the node's alpha survives.
  Gfx_WriteParameterColor(h, with_alpha ? colour : (current & 0xFF000000u) | (colour & 0x00FFFFFFu));
}

using FINDER = GFX_TEXTURE* (*)(const TEAMDATA* team);
// Team-slot kinds 2 to 7.
constexpr FINDER kFinders[6] = {&GameText_FindTeamLogoTextureThird,      &GameText_FindTeamLogoTextureAlt,
                                &GameText_FindTeamLogoTexture,           &GameText_FindTeamWatermarkTextureThird,
                                &GameText_FindTeamWatermarkTexture,      &GameText_FindTeamWatermarkTextureAlt};

// The slot's logo of the package through logo slot `slot`, put on the node.
void SlotLogo(GFX_SCENE_NODE* node, int32_t slot, const TEAMDATA* team, uint32_t context) {
  // Repeated calls with an unchanged name let the slot's fade run on. Other rows using the same
  // slot see what is written here.
  GameText_SetSlotTeamLogo(slot, team, 0, context, 0);
  GameText_ApplySlotToNode(node, slot, 0);
}

}  // namespace slot_callbacks_local

namespace SCL = slot_callbacks_local;

uint32_t GameText_GetTeamDisplayColour(const TEAMDATA* team) {
  if (!team) return GAMETEXT_NO_TEAM_COLOUR;
  return team->word496 & GAMETEXT_TEAM_ALTERNATE_COLOUR ? RosterRecord_GetTeamSecondaryColor(team)
                                                        : RosterRecord_GetTeamColor(team);
}

void GameText_TeamSlotCallback(const MENU_ELEMENT_CONTEXT* context) {
  const GAMETEXT_SLOT_PARAMETER* p = SCL::Parameter(context);
  if (!p) return;
  GFX_SCENE_NODE* node = context->node;
  const TEAMDATA* team = GameText_GetTeamParameterData(p->index);
  if (p->kind == 0 || p->kind == 1) {
    SCL::Tint(node, GameText_GetTeamDisplayColour(team), 0);
    SCL::Show(node, 1);
    node->flags &= ~GFX_NODE_DRAWN_IN_PLACE;
    return;
  }
  if (p->kind < 2 || p->kind > 7) return;
  // Kind 2 maps to entry 0 and kind 7 to entry 5; the test above keeps the index inside the table.
  GFX_TEXTURE* texture = SCL::kFinders[p->kind - 2](team);
  Gfx_SetSceneTexture(node, SCL::kMainTexture, texture);
  Gfx_SetRenderStateOnAllParts(node, GFX_RS_BLENDING, 1);
  SCL::Show(node, texture != nullptr);
  GameText_ApplyTeamColours(node, team, 0);
  node->flags &= ~GFX_NODE_DRAWN_IN_PLACE;
}

void GameText_PlayerSlotCallback(const MENU_ELEMENT_CONTEXT* context) {
  const GAMETEXT_SLOT_PARAMETER* p = SCL::Parameter(context);
  if (!p) return;
  GFX_SCENE_NODE* node = context->node;
  const PLAYERDATA* player = GameText_GetPlayerParameterData(p->index);
  // Tested before the kind, so kind 5's team fallback serves only a player who has no team, not an
  // empty player slot.
  if (!player) {
    SCL::Show(node, 0);
    return;
  }
  const TEAMDATA* team = RosterData_GetPlayerTeam(player);
  switch (p->kind) {
    case 0: {
      const GAMETEXT_SCREEN_SERVICES* s = GameText_GetScreenServices();
      // The services pointer is never null but this entry can be, which counts as no portrait.
      GFX_TEXTURE* portrait = s->get_player_portrait ? s->get_player_portrait(player, 1) : nullptr;
      Gfx_SetSceneTexture(node, SCL::kMainTexture, portrait);
      SCL::Show(node, portrait != nullptr);
      break;
    }
    // Touches visibility only; the node's texture and tint stay as they were.
    case 1: SCL::Show(node, (player->word32 & SCL::kPlayerShownBit) != 0); break;
    case 2: SCL::SlotLogo(node, p->index, team, GAMETEXT_LOGO_KIND_MEDIUM); break;
    case 3: SCL::SlotLogo(node, p->index, team, GAMETEXT_LOGO_KIND_SMALL); break;
    case 4:
      // The colour's own alpha replaces the node's, unlike on team rows.
      SCL::Tint(node, GameText_GetTeamDisplayColour(team), 1);
      SCL::Show(node, 1);
      break;
    case 5:
      SCL::SlotLogo(node, p->index, team ? team : GameText_GetTeamParameterData(p->index), GAMETEXT_LOGO_KIND_MEDIUM);
      break;
    default: break;
  }
}

void GameText_LogoSlotCallback(const MENU_ELEMENT_CONTEXT* context) {
  const GAMETEXT_SLOT_PARAMETER* p = SCL::Parameter(context);
  // The kind field holds the reference here. A bad slot leaves the node untouched, while a bad
  // reference hides it.
  if (p) GameText_ApplySlotToNode(context->node, p->index, p->kind);
}

void GameText_CoachSlotCallback(const MENU_ELEMENT_CONTEXT* context) {
  const GAMETEXT_SLOT_PARAMETER* p = SCL::Parameter(context);
  if (!p) return;
  const GAMETEXT_SCREEN_SERVICES* s = GameText_GetScreenServices();
  const COACHDATA* coach = GameText_GetCoachParameterData(p->index);
  // An empty coach slot and an unset service both end as a null portrait, which hides the node
  // below.
  GFX_TEXTURE* portrait = coach && s->get_coach_portrait ? s->get_coach_portrait(coach) : nullptr;
  Gfx_SetSceneTexture(context->node, SCL::kMainTexture, portrait);
  context->node->flags &= ~GFX_NODE_DRAWN_IN_PLACE;
  SCL::Show(context->node, portrait != nullptr);
}
