/*
 * Decides what a material shows and whether it is drawn. Overlay_ResolveMaterial and the parameter
 * and subject bindings work out a player or team, and Overlay_SetMaterialTexture finds the texture
 * or colour for the wanted kind. The outcome comes back in two parts: the result code, and the
 * shared `bound` pointer, which separates a set that put on a texture from one that had nothing to
 * show. Live renders take several calls: the first claims a slot and stays pending, later ones
 * with the same key collect the texture. The live preset is shared as well, so it is stored before
 * the render is requested.
 */
#include "presentation/overlay/overlay_materials.h"

#include <cstdio>
#include <cstring>

#include "engine/resource/resource_registry.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/teams/team_data.h"
#include "league/records/teams/team_queries.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/overlay_setups.h"
#include "presentation/overlay/overlay_ui.h"
#include "presentation/overlay/presentation_subjects.h"
#include "render/resource/texture.h"
#include "render/scene/materials/texture_slot.h"
#include "render/scene/scene_node.h"
#include "ui/layout/layout.h"
#include "ui/menu/ui_system.h"
#include "ui/scene/ui_database.h"
#include "ui/text/game_text_front_end.h"
#include "ui/text/team_colours.h"

namespace overlay_materials_local {

// Held by value, so the caller's struct need not outlive the set call. Each entry may be null and
// is tested before it is called.
OVERLAY_MATERIAL_SERVICES services;
// Overlay_SetMaterialTexture has no preset argument and reads this instead. 0 means no preset,
// which keeps a new live render from starting.
int32_t live_preset = 0;
// A slot's address is the user pointer of its render request, so slots must stay in place while a
// request is live.
OVERLAY_LIVE_RENDER slots[OVERLAY_LIVE_RENDERS];

// The colour parameters a material colour is tried on: the tint, the
// caller's name (the "INVALID" entry), the first team colour.
const uint32_t kColourParameters[3] = {OVERLAY_TINT_PARAMETER, OVERLAY_INVALID_NAME, GAMETEXT_TEAM_COLOUR_PARAMETERS[0]};

// The longest text built here, "LIVE_RENDER_68", is 14 characters and fits the buffer; a longer
// format would be cut off and hash to something else.
uint32_t Hash(const char* format, int32_t index) {
  char text[32];
  std::snprintf(text, sizeof text, format, static_cast<int>(index));
  return Util_HashString(text, KZHASH_NO_LIMIT);
}

// The presets (rows 1..68): "LIVE_RENDER_<i>" shows the model scene
// "live_render_<i>"; three sizes from head shots to full bodies.
const OVERLAY_RENDER_PRESET* Presets() {
  // Rows are indexed from 1 so that 0 can mean "no preset"; row 0 stays zeroed and
  // Overlay_GetRenderPreset never hands it out.
  static OVERLAY_RENDER_PRESET rows[OVERLAY_RENDER_PRESETS + 1];
  static bool built = false;
  if (!built) {
    static const int32_t sizes[3][2] = {{256, 256}, {256, 512}, {512, 512}};
    // The size cycles with i % 3: row 1 is 256x512, row 2 is 512x512, row 3 is 256x256, and row 68
    // (68 % 3 = 2) is 512x512 again.
    for (int32_t i = 1; i <= OVERLAY_RENDER_PRESETS; ++i)
      rows[i] = {Hash("LIVE_RENDER_%d", i), Hash("live_render_%d", i), sizes[i % 3][0], sizes[i % 3][1]};
    built = true;
  }
  return rows;
}

// The result word is the node's pass mask: all bits set lets it into every pass, 0 takes it out of
// all of them.
void SetResult(GFX_SCENE_NODE* material, int32_t set) { material->pass_mask = set ? 0xFFFFFFFFu : 0u; }

// The texture the last Overlay_SetMaterialTexture bound (null: none).
GFX_TEXTURE* bound = nullptr;
// Records the texture even when it is null, so callers can test `bound` afterwards. A null texture
// leaves whatever the material's sampler already had.
GFX_TEXTURE* Bind(GFX_SCENE_NODE* material, GFX_TEXTURE* texture) {
  if (texture) Gfx_SetSceneTexture(material, Overlay_GetCurrentElementBlock().sampler_hash, texture);
  bound = texture;
  return texture;
}

const void* PointerOf(const OVERLAY_PARAMETER* p) { return Overlay_GetParameterObject(p, 0); }

// The live render's steps, handed the slot.
void ShowModel(void* user) {
  auto* slot = static_cast<OVERLAY_LIVE_RENDER*>(user);
  if (services.PlayerModel_ShowPresetModel) services.PlayerModel_ShowPresetModel(slot->scene, slot->player);
}
// The preset row is looked up again from the slot's index rather than stored, so the slot must
// keep its preset until the request has ended.
void DrawModel(void* user, OVERLAY_RENDER_REQUEST* request) {
  auto* slot = static_cast<OVERLAY_LIVE_RENDER*>(user);
  if (services.PlayerModel_DrawPresetModel)
    services.PlayerModel_DrawPresetModel(slot->scene, slot->player, Overlay_GetRenderPreset(slot->preset), request);
}
void HideModel(void* user) {
  auto* slot = static_cast<OVERLAY_LIVE_RENDER*>(user);
  if (services.PlayerModel_HidePresetModel) services.PlayerModel_HidePresetModel(slot->scene);
}

// Searches from the narrowest context to the widest: the element's own, the global one, then
// context 0. A scene in the element's context therefore wins over one of the same name elsewhere.
void* FindScene(const OVERLAY_ELEMENT* element, uint32_t hash) {
  void* scene = nullptr;
  if (element && element->context_hash)
    scene = Util_FindResource(KZRESOURCE_DATA_KIND, element->context_hash, hash, OVERLAY_MODEL_SCENE_TYPE, 0, nullptr, 0);
  if (!scene)
    scene = Util_FindResource(KZRESOURCE_DATA_KIND, VELKO_GLOBAL_CONTEXT_HASH, hash, OVERLAY_MODEL_SCENE_TYPE, 0,
                              nullptr, 0);
  if (!scene) scene = Util_FindResource(KZRESOURCE_DATA_KIND, 0, hash, OVERLAY_MODEL_SCENE_TYPE, 0, nullptr, 0);
  return scene;
}

void Free(OVERLAY_LIVE_RENDER& slot) {
  // Cancelled before the fields are cleared, because the request's steps read the scene, player
  // and preset through the slot.
  Overlay_CancelRender(&slot.request);
  slot.element = nullptr;
  slot.key = nullptr;
  slot.player = nullptr;
  slot.preset = 0;
  slot.in_use = 0;
  slot.scene = nullptr;
}

// Writes the truth to the target node if there is one and hands it back unchanged.
int32_t Truth(const MENU_ELEMENT_CONTEXT* c, int32_t truth) {
  if (c && c->node) SetResult(c->node, truth);
  return truth;
}
// A null context yields a null argument, so callbacks that return on a null argument may then use
// the context without testing it.
const OVERLAY_BINDING_ARGUMENT* Argument(const MENU_ELEMENT_CONTEXT* c) {
  return c ? static_cast<const OVERLAY_BINDING_ARGUMENT*>(c->parameter) : nullptr;
}

}  // namespace overlay_materials_local

namespace OML = overlay_materials_local;

void Overlay_SetMaterialServices(const OVERLAY_MATERIAL_SERVICES* services) {
  // Null resets every service to empty, which turns the optional steps off.
  OML::services = services ? *services : OVERLAY_MATERIAL_SERVICES{};
}
const OVERLAY_MATERIAL_SERVICES& Overlay_GetMaterialServices() { return OML::services; }

const OVERLAY_RENDER_PRESET* Overlay_GetRenderPreset(int32_t index) {
  return index >= 1 && index <= OVERLAY_RENDER_PRESETS ? &OML::Presets()[index] : nullptr;
}
int32_t Overlay_FindRenderPreset(uint32_t name_hash) {
  for (int32_t i = 1; i <= OVERLAY_RENDER_PRESETS; ++i)
    if (OML::Presets()[i].name_hash == name_hash) return i;
  return 0;
}
void Overlay_SetLivePreset(int32_t index) {
  // An index outside the range becomes 0 instead of being clamped: 69 selects no preset, not row
  // 68.
  OML::live_preset = index >= 0 && index <= OVERLAY_RENDER_PRESETS ? index : 0;
}
int32_t Overlay_GetLivePreset() { return OML::live_preset; }
const OVERLAY_LIVE_RENDER& Overlay_GetLiveRender(int32_t slot) {
  // An index out of range returns slot 0, so the reference is always valid.
  return OML::slots[slot >= 0 && slot < OVERLAY_LIVE_RENDERS ? slot : 0];
}

int32_t Overlay_SetMaterialColor(GFX_SCENE_NODE* material, uint32_t colour, int32_t keep_alpha, uint32_t parameter) {
  if (!material) return 0;
  GFX_PARAMETER_HANDLE h{};
  bool found = false;
  // With a name given the search starts at entry 1, so the tint is skipped: the name is tried,
  // then the first team colour. Without one, the tint is tried first and the "INVALID" entry
  // becomes 0 and is passed over.
  for (int32_t i = parameter ? 1 : 0; i < 3 && !found; ++i) {
    uint32_t name = OML::kColourParameters[i];
    if (name == OVERLAY_INVALID_NAME) name = parameter;
    found = name && Gfx_FindSceneParameter(material, name, &h);
  }
  if (!found) return 0;
  uint32_t current = 0;
  Gfx_ReadSceneParameter(h, &current);
  // For colour 0x80112233 over a current value of 0xFF000000, keep_alpha 0 writes 0xFF112233 and
  // keep_alpha 1 writes 0x80112233.
  const uint32_t alpha = (keep_alpha ? colour : current) & 0xFF000000u;
  Gfx_WriteParameterColor(h, alpha | (colour & 0x00FFFFFFu));
  OML::SetResult(material, 1);
  return 1;
}

int32_t Overlay_SetMaterialTexture(GFX_SCENE_NODE* material, int32_t kind, const PLAYERDATA* player,
                                   const TEAMDATA* team, uint32_t extra) {
  // Cleared before any early return, so a texture from an earlier material can't be mistaken for
  // this one's.
  OML::bound = nullptr;
  if (!material) return OVERLAY_MATERIAL_NOT_APPLICABLE;
  // An explicit team wins; the player's own team only fills the gap.
  if (!team && player) team = Overlay_GetTeamOfObject(player);
  switch (kind) {
    case OVERLAY_MATERIAL_PORTRAIT: {
      const OVERLAY_REGISTRY_SERVICES& r = Overlay_GetRegistryServices();
      const void* portrait = nullptr;
      if (player) {
        if (GameMode_GetLeagueMode() == 4)
          portrait = r.FrontEndPage_GetLegendPortrait ? r.FrontEndPage_GetLegendPortrait(player) : nullptr;
        else
          portrait = r.Overlay_GetPlayerPortrait ? r.Overlay_GetPlayerPortrait(player) : nullptr;
      }
      // A missing player and a portrait that isn't available yet both end here, so either one
      // reads as pending.
      if (!portrait) return OVERLAY_MATERIAL_PENDING;
      OML::Bind(material, static_cast<GFX_TEXTURE*>(const_cast<void*>(portrait)));
      return OVERLAY_MATERIAL_SET;
    }
    case OVERLAY_MATERIAL_LIVE_RENDER:
      // The material itself is the key, so asking again for the same material finds the render it
      // started. Every null, including "no free slot", is reported as pending and can be retried.
      if (!OML::Bind(material, Overlay_RequestLiveRender(material, OML::live_preset, player)))
        return OVERLAY_MATERIAL_PENDING;
      return OVERLAY_MATERIAL_SET;
    case OVERLAY_MATERIAL_TEAM_LOGO: {
      if (!team) return OVERLAY_MATERIAL_NOT_APPLICABLE;
      // The alternative logo is tried first and is the only one given the team colours; the
      // fallback logo goes on without them.
      GFX_TEXTURE* logo = GameText_FindTeamLogoTextureAlt(team);
      if (logo) GameText_ApplyTeamColours(material, team, 0);
      else logo = GameText_FindTeamLogoTexture(team);
      if (!OML::Bind(material, logo)) return OVERLAY_MATERIAL_PENDING;
      return OVERLAY_MATERIAL_SET;
    }
    case OVERLAY_MATERIAL_TEAM_COLOUR:
    case OVERLAY_MATERIAL_TEAM_COLOUR2: {
      // Stays grey when neither the caller nor the player supplies a team, so the material still
      // gets a defined colour.
      uint32_t colour = OVERLAY_GREY_TEAM_COLOUR;
      if (team)
        colour = kind == OVERLAY_MATERIAL_TEAM_COLOUR ? RosterRecord_GetTeamColor(team)
                                                      : RosterRecord_GetTeamSecondaryColor(team);
      Overlay_SetMaterialColor(material, colour, 0, extra);
      return OVERLAY_MATERIAL_SET;
    }
    case OVERLAY_MATERIAL_TEAM_NAME: {
      if (!team) return OVERLAY_MATERIAL_NOT_APPLICABLE;
      // Teams with a word in this range get no name art. The result is still "set", but `bound`
      // stays null, and the callers hide the material on that. Missing art further down ends the
      // same way.
      if (team->word496 >= 0x10000000u && team->word496 <= 0x13FFFFFFu) return OVERLAY_MATERIAL_SET;
      GFX_TEXTURE* art = OML::services.GameText_FindTeamNameTexture ? OML::services.GameText_FindTeamNameTexture(team)
                                                                    : nullptr;
      if (art) {
        GameText_ApplyTeamColours(material, team, 0);
        OML::Bind(material, art);
      }
      return OVERLAY_MATERIAL_SET;
    }
    case OVERLAY_MATERIAL_RENDERED_LAYOUT: {
      GFX_TEXTURE* texture = nullptr;
      // Here `extra` is the layout's hash. The surface size isn't passed along, so
      // Overlay_SetRenderSurface has to be called beforehand, as Overlay_ResolveMaterial does.
      const int32_t result = Overlay_RenderLayoutToSurface(extra, &texture);
      if (result == OVERLAY_MATERIAL_SET) OML::Bind(material, texture);
      return result;
    }
    default:
      return OVERLAY_MATERIAL_NOT_APPLICABLE;
  }
}

GFX_TEXTURE* Overlay_RequestLiveRender(const void* key, int32_t preset, const PLAYERDATA* player) {
  // A running render is matched by key alone. Asking with another player or preset keeps returning
  // the first render until its slot is freed, so cancel before changing either.
  for (OVERLAY_LIVE_RENDER& slot : OML::slots)
    if (slot.in_use && slot.key == key) {
      const int32_t state = slot.request.state;
      return state == OVERLAY_RENDER_RENDERED || state == OVERLAY_RENDER_DONE_STATE
                 ? Overlay_GetRenderTexture(&slot.request)
                 : nullptr;
    }
  const OVERLAY_RENDER_PRESET* row = Overlay_GetRenderPreset(preset);
  if (!row || !key) return nullptr;
  for (OVERLAY_LIVE_RENDER& slot : OML::slots) {
    if (slot.in_use) continue;
    // The element being drawn owns the render; Overlay_CancelLiveRenders finds the slot by it
    // later.
    slot.element = Overlay_GetCurrentElementBlock().element;
    slot.key = key;
    slot.player = player;
    slot.preset = preset;
    slot.scene = OML::FindScene(slot.element, row->scene_hash);
    // When no context has the scene, the model loader is asked for it and the render request still
    // goes ahead.
    if (!slot.scene && OML::services.PlayerModel_RequestScene) OML::services.PlayerModel_RequestScene(row->scene_hash);
    // The slot counts as used only once the request is accepted. A refusal empties it again, so it
    // stays available to the next caller.
    if (!Overlay_RequestRender(&slot.request, &OML::ShowModel, static_cast<float>(row->width),
                               static_cast<float>(row->height), &OML::DrawModel, &OML::HideModel, 0, 0, nullptr,
                               &slot, 0, 0)) {
      OML::Free(slot);
      return nullptr;
    }
    slot.in_use = 1;
    // Null even on success: the texture is available at the earliest on a later call with the same
    // key.
    return nullptr;
  }
  return nullptr;
}

void Overlay_CancelLiveRenders(const OVERLAY_ELEMENT* element, const PLAYERDATA* player) {
  for (OVERLAY_LIVE_RENDER& slot : OML::slots) {
    if (!slot.in_use) continue;
    // A null filter matches everything. With both given, a slot must match both the element and
    // the player to be freed.
    if ((element && slot.element != element) || (player && slot.player != player)) continue;
    OML::Free(slot);
  }
}

void Overlay_CancelAllLiveRenders() { Overlay_CancelLiveRenders(nullptr, nullptr); }

int32_t Overlay_ResolveMaterial(GFX_SCENE_NODE* material, uint32_t request, KZUIDATABASE* values) {
  if (!values || !material) return 0;
  // The subject: a parameter of the element being drawn, then a
  // presentation subject.
  const PLAYERDATA* player = nullptr;
  const TEAMDATA* team = nullptr;
  int32_t preset = 0;
  bool preset_given = false;
  uint32_t name = 0;
  OVERLAY_ELEMENT* element = Overlay_GetCurrentElementBlock().element;
  if (element && KZUIDATABASE::GetHash(values, OVERLAY_PARAMETER_NAME_VALUE, &name))
    if (const OVERLAY_PARAMETER* p = Overlay_FindParameter(element->parameters, name)) {
      if (p->kind == 1) {
        player = static_cast<const PLAYERDATA*>(OML::PointerOf(p));
        // The parameter's format doubles as the preset index. Even a format of 0 counts as given
        // and stops the animation name from being consulted below.
        preset = p->format;
        preset_given = true;
      } else if (p->kind == 2) {
        team = static_cast<const TEAMDATA*>(OML::PointerOf(p));
      }
    }
  if (KZUIDATABASE::GetHash(values, OVERLAY_SUBJECT_NAME_VALUE, &name)) {
    const int32_t id = Overlay_FindSubjectId(name);
    const int32_t kind = Overlay_GetSubjectKind(id);
    // The two subject types rank differently: a player found through the parameter is kept, while
    // a team subject replaces the parameter's team.
    if ((kind == 0 || kind == 1) && !player) player = static_cast<const PLAYERDATA*>(Overlay_GetSubjectObject(id));
    else if (kind == 2) team = static_cast<const TEAMDATA*>(Overlay_GetSubjectObject(id));
  }
  if (!preset_given && KZUIDATABASE::GetHash(values, OVERLAY_ANIMATION_VALUE, &name))
    preset = Overlay_FindRenderPreset(name);
  // The tint remains the default when the node names no colour parameter.
  uint32_t colour_name = OVERLAY_TINT_PARAMETER;
  KZUIDATABASE::GetHash(values, OVERLAY_COLOUR_NAME_VALUE, &colour_name);

  uint32_t type = 0;
  KZUIDATABASE::GetHash(values, OVERLAY_MATERIAL_TYPE_VALUE, &type);
  OML::bound = nullptr;
  int32_t result = -1;  // -1: not this side's material
  bool holiday = false;
  switch (type) {
    case OVERLAY_TYPE_PORTRAIT:
      result = Overlay_SetMaterialTexture(material, OVERLAY_MATERIAL_PORTRAIT, player, team, 0);
      break;
    case OVERLAY_TYPE_LIVE_RENDER:
      // Without a preset the result stays -1 and the request goes to the scorebug handler, as it
      // does for a scene render lacking its width, height or layout.
      if (preset) {
        Overlay_SetLivePreset(preset);
        result = Overlay_SetMaterialTexture(material, OVERLAY_MATERIAL_LIVE_RENDER, player, team, 0);
      }
      break;
    case OVERLAY_TYPE_TEAM_LOGO:
      result = Overlay_SetMaterialTexture(material, OVERLAY_MATERIAL_TEAM_LOGO, player, team, 0);
      break;
    case OVERLAY_TYPE_TEAM_COLOUR:
      result = Overlay_SetMaterialTexture(material, OVERLAY_MATERIAL_TEAM_COLOUR, player, team, colour_name);
      break;
    case OVERLAY_TYPE_TEAM_NAME:
      result = Overlay_SetMaterialTexture(material, OVERLAY_MATERIAL_TEAM_NAME, player, team, 0);
      break;
    case OVERLAY_TYPE_SCENE_RENDER: {
      int32_t width = 0, height = 0, keep = 0;
      uint32_t layout = 0;
      if (KZUIDATABASE::GetInt(values, OVERLAY_RENDER_WIDTH_VALUE, &width) &&
          KZUIDATABASE::GetInt(values, OVERLAY_RENDER_HEIGHT_VALUE, &height) &&
          KZUIDATABASE::GetHash(values, OVERLAY_RENDER_SCENE_VALUE, &layout)) {
        // Marks the node resolved before rendering. If the render is then pending, the code below
        // finds a value present and doesn't overwrite the 1 with 0.
        if (KZUIDATABASE::GetInt(values, OVERLAY_RENDER_KEEP_VALUE, &keep) && keep == 1) {
          const UI_VALUE one = UI_VALUE::Int(1);
          values->SetValue(OVERLAY_RESOLVED_VALUE, &one);
        }
        // Must come before the texture call, which carries only the layout's hash and no size.
        Overlay_SetRenderSurface(width, height, keep == 1);
        result = Overlay_SetMaterialTexture(material, OVERLAY_MATERIAL_RENDERED_LAYOUT, player, team, layout);
        if (UI_SCENE_NODE* top = element ? element->scene : nullptr)
          if (top->database) {
            // The layout's hash is also stored on the element's top scene node, whatever the
            // render's result was.
            const UI_VALUE v = UI_VALUE::Hash(layout);
            top->database->SetValue(OVERLAY_RENDER_SCENE_VALUE, &v);
          }
      }
      break;
    }
    case OVERLAY_TYPE_HOLIDAY_LOGO: {
      uint32_t which = 0;
      KZUIDATABASE::GetHash(values, OVERLAY_HOLIDAY_GAME_VALUE, &which);
      result = Overlay_SetHolidayLogo(material, which == OVERLAY_HOLIDAY_FEATURED);
      // The holiday logo doesn't pass through Bind here, so this flag stands in for `bound` when
      // visibility is decided.
      holiday = result == OVERLAY_MATERIAL_SET;
      break;
    }
    case OVERLAY_TYPE_CLEAR:
      // Removing the texture counts as set, but with nothing bound the node's pass mask ends up 0.
      Gfx_SetSceneTexture(material, Overlay_GetCurrentElementBlock().sampler_hash, nullptr);
      OML::bound = nullptr;
      result = OVERLAY_MATERIAL_SET;
      break;
    default:
      break;
  }
  // Types not dealt with above go to the scorebug handler; without one the answer is 0, "not
  // handled".
  if (result < 0) {
    const int32_t handled = OML::services.Overlay_HandleScorebugMaterial
                                ? OML::services.Overlay_HandleScorebugMaterial(material, request, player, team)
                                : 0;
    return handled;
  }
  if (result != OVERLAY_MATERIAL_SET) {
    if (result == OVERLAY_MATERIAL_PENDING) {
      UI_VALUE had{};
      // The 0 is written only if the node has no resolved value yet, so an existing one survives
      // repeated pending requests.
      if (!values->Lookup(OVERLAY_RESOLVED_VALUE, &had)) {
        const UI_VALUE zero = UI_VALUE::Int(0);
        values->SetValue(OVERLAY_RESOLVED_VALUE, &zero);
      }
    }
    // Pending and not applicable both count as handled, and the pass mask is left as it was.
    return 1;
  }
  // Set: -1 when a texture or colour went on, refined by the node's own
  // switches.
  const bool colour_kind = type == OVERLAY_TYPE_TEAM_COLOUR;
  // A colour binds no texture, so its type alone is enough to show the material.
  bool shown = colour_kind || holiday || OML::bound != nullptr;
  int32_t v = 0;
  // The switches can only hide: a nonzero value never shows a material that got nothing. A switch
  // absent from the node has no effect.
  if (KZUIDATABASE::GetInt(values, OVERLAY_VISIBLE_VALUE, &v)) shown = shown && v != 0;
  if (KZUIDATABASE::GetInt(values, OVERLAY_ENABLE_MATERIAL_VALUE, &v)) shown = shown && v != 0;
  OML::SetResult(material, shown);
  // Only bit 0 of the flags changes, and only if the node carries the value.
  if (KZUIDATABASE::GetInt(values, OVERLAY_MATERIAL_FLAG_VALUE, &v))
    material->flags = v ? (material->flags | 1u) : (material->flags & ~1u);
  return 1;
}

// ------------------------------------------------------- binding callbacks

void Overlay_BindHolidayLogo(const MENU_ELEMENT_CONTEXT* c) {
  const OVERLAY_BINDING_ARGUMENT* a = OML::Argument(c);
  if (!c || !c->node) return;
  // Without an argument the logo is requested with 0; any result other than "set" hides the node.
  OML::Truth(c, Overlay_SetHolidayLogo(c->node, a ? static_cast<int32_t>(a->words[0]) : 0) == OVERLAY_MATERIAL_SET);
}

void Overlay_BindLeagueModeVisible(const MENU_ELEMENT_CONTEXT* c) {
  const OVERLAY_BINDING_ARGUMENT* a = OML::Argument(c);
  // The words are unsigned, so one test rejects everything outside 0..4. The node then keeps its
  // state instead of being hidden.
  if (!a || a->words[0] > 4) return;
  OML::Truth(c, GameMode_GetLeagueMode() == static_cast<int32_t>(a->words[0]));
}

void Overlay_BindLeagueModeHidden(const MENU_ELEMENT_CONTEXT* c) {
  const OVERLAY_BINDING_ARGUMENT* a = OML::Argument(c);
  if (!a || a->words[0] > 4) return;
  OML::Truth(c, GameMode_GetLeagueMode() != static_cast<int32_t>(a->words[0]));
}

void Overlay_BindReplayFlagVisible(const MENU_ELEMENT_CONTEXT* c) {
  const OVERLAY_BINDING_ARGUMENT* a = OML::Argument(c);
  if (!a || !OML::services.Replay_GetOverlayFlag) return;
  OML::Truth(c, OML::services.Replay_GetOverlayFlag() == static_cast<int32_t>(a->words[0]));
}

// {parameter name, material kind, kind override (0: none)}.
void Overlay_BindParameterMaterial(const MENU_ELEMENT_CONTEXT* c) {
  const OVERLAY_BINDING_ARGUMENT* a = OML::Argument(c);
  OVERLAY_ELEMENT* e = Overlay_GetCurrentElementBlock().element;
  if (!a || !c->node) return;
  const OVERLAY_PARAMETER* p = e ? Overlay_FindParameter(e->parameters, a->words[0]) : nullptr;
  // A parameter the element lacks hides the node, whereas a missing argument leaves it alone.
  if (!p) {
    OML::Truth(c, 0);
    return;
  }
  const PLAYERDATA* player = nullptr;
  const TEAMDATA* team = nullptr;
  // The override makes the parameter be read as another kind; for instance words[2] = 2 takes its
  // object as a team whatever the record says.
  const int32_t kind = a->words[2] ? static_cast<int32_t>(a->words[2]) : p->kind;
  if (kind == 1) {
    player = static_cast<const PLAYERDATA*>(OML::PointerOf(p));
  } else if (kind == 2) {
    team = static_cast<const TEAMDATA*>(OML::PointerOf(p));
  } else if (kind == 5) {
    // A statistic's source is its player, its subject the team.
    player = static_cast<const PLAYERDATA*>(Overlay_GetParameterObject(p, 0));
    team = static_cast<const TEAMDATA*>(Overlay_GetParameterObject(p, 2));
  } else if (kind == 6) {
    // A subject record's first word is its subject id.
    const int32_t id = static_cast<int32_t>(p->words[0]);
    const int32_t subject_kind = Overlay_GetSubjectKind(id);
    if (subject_kind == 0 || subject_kind == 1) player = static_cast<const PLAYERDATA*>(Overlay_GetSubjectObject(id));
    else if (subject_kind == 2) team = static_cast<const TEAMDATA*>(Overlay_GetSubjectObject(id));
  }
  const int32_t r = Overlay_SetMaterialTexture(c->node, static_cast<int32_t>(a->words[1]), player, team, 0);
  // Colour kinds are left out because they bind no texture: this test would hide a node that
  // Overlay_SetMaterialColor has just marked as shown. For the other kinds a pending result hides
  // the node until a later call succeeds.
  if (a->words[1] != OVERLAY_MATERIAL_TEAM_COLOUR && a->words[1] != OVERLAY_MATERIAL_TEAM_COLOUR2)
    OML::Truth(c, r == OVERLAY_MATERIAL_SET && OML::bound != nullptr);
}

void Overlay_BindParameterPresence(const MENU_ELEMENT_CONTEXT* c) {
  const OVERLAY_BINDING_ARGUMENT* a = OML::Argument(c);
  OVERLAY_ELEMENT* e = Overlay_GetCurrentElementBlock().element;
  if (!a) return;
  // With no element being drawn the parameter counts as absent and the node is hidden.
  OML::Truth(c, e && Overlay_FindParameter(e->parameters, a->words[0]) != nullptr);
}

// {subject id 0..1315, kind 0..7, preset 0..68 for kind 1}.
void Overlay_BindSubjectMaterial(const MENU_ELEMENT_CONTEXT* c) {
  const OVERLAY_BINDING_ARGUMENT* a = OML::Argument(c);
  // Bad subject ids or kinds leave the node untouched. The argument is tested first because that
  // also covers a null context.
  if (!a || !c->node || a->words[0] > OVERLAY_SUBJECT_LAST || a->words[1] > 7) return;
  const int32_t id = static_cast<int32_t>(a->words[0]);
  const int32_t kind = Overlay_GetSubjectKind(id);
  const PLAYERDATA* player = nullptr;
  const TEAMDATA* team = nullptr;
  if (kind == 0 || kind == 1) player = static_cast<const PLAYERDATA*>(Overlay_GetSubjectObject(id));
  else if (kind == 2) team = static_cast<const TEAMDATA*>(Overlay_GetSubjectObject(id));
  // Stored before the texture call, which reads the shared preset. An index above 68 becomes 0, so
  // no new render starts and the node stays hidden.
  if (a->words[1] == OVERLAY_MATERIAL_LIVE_RENDER) Overlay_SetLivePreset(static_cast<int32_t>(a->words[2]));
  const int32_t r = Overlay_SetMaterialTexture(c->node, static_cast<int32_t>(a->words[1]), player, team, 0);
  if (a->words[1] != OVERLAY_MATERIAL_TEAM_COLOUR && a->words[1] != OVERLAY_MATERIAL_TEAM_COLOUR2)
    OML::Truth(c, r == OVERLAY_MATERIAL_SET && OML::bound != nullptr);
}

// {colour, parameter name}.
void Overlay_BindColour(const MENU_ELEMENT_CONTEXT* c) {
  const OVERLAY_BINDING_ARGUMENT* a = OML::Argument(c);
  if (!a || !c->node) return;
  // The alpha comes from the argument's colour, not from the material. A material with none of the
  // colour parameters gets 0 and is hidden.
  OML::Truth(c, Overlay_SetMaterialColor(c->node, a->words[0], 1, a->words[1]));
}
