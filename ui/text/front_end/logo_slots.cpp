/*
 * Keeps a fixed table of slots holding team colours and texture names, and copies a slot's state
 * onto scene nodes. Setters fill the table, GameText_UpdateSlotFades advances the fades, and
 * GameText_ApplySlotToNode reads the result. No texture pointer is stored: a reference is looked
 * up again on each use, so its texture may come and go while a slot names it.
 */
#include "ui/text/front_end/logo_slots.h"

#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_registry.h"
#include "league/records/teams/team_queries.h"
#include "league/roster/uniform_lookup.h"
#include "render/scene/materials/texture_slot.h"
#include "render/scene/scene_node.h"
#include "ui/menu/menu_process.h"
#include "ui/text/game_text_front_end.h"
#include "ui/text/team_colours.h"

namespace logo_slots_local {

// Red sits in bits 16-23, green in 8-15 and blue in 0-7; the top byte is not used when colours go
// to a node.
constexpr uint32_t kDefaults[3] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
constexpr uint32_t kMainTexture = 0xB6E7AE40u;
constexpr uint32_t kTint = 0x9015351Fu;

GAMETEXT_LOGO_SLOT slots[GAMETEXT_LOGO_SLOTS];

GAMETEXT_LOGO_SLOT* At(int32_t slot) { return slot >= 0 && slot < GAMETEXT_LOGO_SLOTS ? &slots[slot] : nullptr; }

GFX_TEXTURE* Resident(const GAMETEXT_TEXTURE_REFERENCE& r) {
  if (!r.name) return nullptr;
  return static_cast<GFX_TEXTURE*>(
      Util_FindResource(KZRESOURCE_DATA_KIND, r.context, r.name, GAMETEXT_TEXTURE_TYPE, 0, nullptr, 0));
}

}  // namespace logo_slots_local

namespace LSL = logo_slots_local;

const GAMETEXT_LOGO_SLOT* GameText_GetLogoSlot(int32_t slot) { return LSL::At(slot); }

// The fade keeps its value here. Both names become 0, so the next real name counts as changed and
// restarts it.
void GameText_ResetSlot(int32_t slot) {
  GAMETEXT_LOGO_SLOT* s = LSL::At(slot);
  if (!s) return;
  s->alpha_scale = 255.0f;
  for (int i = 0; i < 3; ++i) s->colours[i] = LSL::kDefaults[i];
  s->references[0] = s->references[1] = {};
}

void GameText_ResetSlots() {
  for (int32_t i = 0; i < GAMETEXT_LOGO_SLOTS; ++i) GameText_ResetSlot(i);
}

void GameText_SetSlotColours(int32_t slot, uint32_t colour1, uint32_t colour2, uint32_t colour3) {
  GAMETEXT_LOGO_SLOT* s = LSL::At(slot);
  if (!s) return;
  s->colours[0] = colour1;
  s->colours[1] = colour2;
  s->colours[2] = colour3;
}

void GameText_SetSlotTeamColours(int32_t slot, const TEAMDATA* team) {
  if (!LSL::At(slot)) return;
  if (!team) {
    GameText_SetSlotColours(slot, LSL::kDefaults[0], LSL::kDefaults[1], LSL::kDefaults[2]);
    return;
  }
  // A team without a default uniform leaves the slot's earlier colours in place.
  if (const UNIFORMDATA* u = RosterData_GetDefaultTeamUniform(0, team))
    GameText_SetSlotColours(slot, RosterRecord_GetUniformColour1(u), RosterRecord_GetUniformColour2(u),
                            RosterRecord_GetUniformColour3(u));
}

void GameText_SetSlotTexture(int32_t slot, int32_t reference, uint32_t context, uint32_t name) {
  GAMETEXT_LOGO_SLOT* s = LSL::At(slot);
  if (!s || reference < 0 || reference > 1) return;
  GAMETEXT_TEXTURE_REFERENCE& r = s->references[reference];
  // Stored before the name test, so a new context under the same name takes effect without
  // restarting the fade.
  r.context = context;
  if (r.name == name) return;
  r.name = name;
  s->fade = 0.0f;
}

void GameText_SetSlotTeamLogo(int32_t slot, const TEAMDATA* team, int32_t reference, uint32_t context,
                              int32_t watermark) {
  if (!LSL::At(slot)) return;
  GameText_SetSlotTeamColours(slot, team);
  // Stays 0, an empty reference, unless the lookup fills it in.
  uint32_t name = 0;
  GameText_GetTeamTextureName(team, watermark, &context, &name);
  GameText_SetSlotTexture(slot, reference, context, name);
}

void GameText_SetSlotLogoName(int32_t slot, uint32_t name, uint32_t context) {
  GameText_SetSlotTexture(slot, 0, context, name);
}

void GameText_InitSlots() {
  // Must come first, because it empties the references of slots 30 and 31 too.
  GameText_ResetSlots();
  GameText_SetSlotTexture(30, 0, GAMETEXT_LOGO_KIND_SMALL, GAMETEXT_DEFAULT_LOGO);
  GameText_SetSlotTexture(31, 0, GAMETEXT_LOGO_KIND_MEDIUM, GAMETEXT_DEFAULT_LOGO);
}

void GameText_UpdateSlotFades(MENU_PROCESS* process) {
  const float dt = process && process->frame_seconds > 0.0f ? process->frame_seconds : 0.0f;
  for (GAMETEXT_LOGO_SLOT& s : LSL::slots) {
    // A frame of 1/60 s adds 0.025, so a full fade takes about 40 frames. The residency test below
    // then puts the fade back to 0 while a named texture is absent; a slot naming nothing simply
    // reaches 1.
    s.fade += 1.5f * dt;
    if (s.fade > 1.0f) s.fade = 1.0f;
    for (const GAMETEXT_TEXTURE_REFERENCE& r : s.references) {
      if (!r.name) continue;
      if (!LSL::Resident(r)) {
        s.fade = 0.0f;
        break;
      }
    }
  }
}

GFX_TEXTURE* GameText_GetSlotTexture(int32_t slot, int32_t reference) {
  const GAMETEXT_LOGO_SLOT* s = LSL::At(slot);
  return s && reference >= 0 && reference <= 1 ? LSL::Resident(s->references[reference]) : nullptr;
}

void GameText_ApplySlotToNode(GFX_SCENE_NODE* node, int32_t slot, int32_t reference) {
  const GAMETEXT_LOGO_SLOT* s = LSL::At(slot);
  if (!node || !s) return;
  GFX_TEXTURE* texture = GameText_GetSlotTexture(slot, reference);
  Gfx_SetSceneTexture(node, LSL::kMainTexture, texture);
  node->flags &= ~1u;
  node->pass_mask = texture ? 0xFFFFFFFFu : 0u;  // shown with its texture
  // With a scale of 255 and a fade of 0.5 the product 127.5 is cut to 127, giving the tint
  // 0x7FFFFFFF.
  const uint32_t alpha = static_cast<uint32_t>(static_cast<int32_t>(s->alpha_scale * s->fade)) & 0xFFu;
  Gfx_SetSceneParameter(node, LSL::kTint, alpha << 24 | 0x00FFFFFFu);
  // All three colour parameters must exist before one is written, so a node gets the whole set or
  // none. The texture and tint are already applied by then.
  for (uint32_t key : GAMETEXT_TEAM_COLOUR_PARAMETERS) {
    GFX_PARAMETER_HANDLE h;
    if (!Gfx_FindSceneParameter(node, key, &h)) return;
  }
  for (int32_t i = 0; i < 3; ++i) {
    const uint32_t c = s->colours[i];
    Gfx_SetSceneFloat3Parameter(node, GAMETEXT_TEAM_COLOUR_PARAMETERS[i], static_cast<float>(c >> 16 & 0xFF) / 255.0f,
                                static_cast<float>(c >> 8 & 0xFF) / 255.0f, static_cast<float>(c & 0xFF) / 255.0f);
  }
}
