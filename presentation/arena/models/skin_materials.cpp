/*
 * Dresses skin material entries with tweakables, textures and tone values, and registers the
 * tweakable sets by name. Play type 6 is the toon style: it selects other tweakables, leaves out
 * several textures and prefers sets whose name carries a toon suffix, with the plain set as
 * fallback. Resources are found by hashed names, many of them built by adding a suffix to a base
 * hash. The refresh at the end resets the registered sets, registers a reduced selection and
 * reloads the ball models through the services table.
 */
#include "presentation/arena/models/skin_materials.h"

#include "engine/hash/name_hash.h"
#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_registry.h"
#include "league/game_mode/settings/game_settings.h"
#include "presentation/arena/models/arena_model.h"
#include "render/effects/fx_tweakables.h"
#include "render/playermodel/match_player.h"
#include "render/playermodel/player_loader.h"
#include "render/scene/materials/texture_slot.h"
#include "render/scene/scene_node.h"

// Indexed by part 0 to 9; the value picks a name from the table below, so part 5 has kind 2 and
// takes the third name.
const int32_t ARENA_SKIN_KIND[10] = {0, 1, 2, 0, 1, 2, 0, 1, 0, 1};
const uint32_t ARENA_SKIN_KIND_NAMES[3] = {0x05147b67u, 0xfb44b3b7u, 0xfd18438au};
const uint32_t ARENA_SKIN_TONE_VALUES[6] = {0xf4dbdf21u, 0x83dcefb7u, 0x1ad5be0du,
                                           0x6dd28e9bu, 0xf3b61b38u, 0x84b12baeu};
// Each row holds a parameter and its values for tones 0 to 5: tone 0 writes 3.0 to the second
// row's parameter, tone 5 writes 1.6.
const ARENA_TONE_FLOAT ARENA_SKIN_TONE_FLOATS[4] = {
    {0xf6f32db8u, {0.05f, 0.05f, 0.05f, 0.05f, 0.05f, 0.05f}},
    {0xb7167da9u, {3.0f, 2.0f, 2.0f, 2.0f, 1.8f, 1.6f}},
    {0x975c747du, {0.6f, 0.6f, 0.6f, 0.6f, 0.6f, 0.6f}},
    {0xacc04f09u, {3.5f, 3.5f, 3.5f, 3.5f, 3.5f, 2.5f}},
};
const uint32_t ARENA_DETAIL_SCALE_PARAMETERS[5] = {0x4da9aeaau, 0x401497c4u, 0x694bb1c7u, 0x016b1dc3u, 0xe41bfca1u};
const uint32_t ARENA_TWEAKABLE_SETS[ARENA_TWEAKABLE_SET_COUNT] = {
    0x643de885u, 0x1632287eu, 0x613518e8u, 0xf83c4952u, 0x8f3b79c4u, 0x115fec67u, 0x6658dcf1u, 0xcd0bb704u,
    0xba0c8792u, 0x2305d628u, 0x5402e6beu, 0xca66731du, 0xbd61438bu, 0x0f59c692u, 0x3fdc9136u, 0xe8a87ddbu,
    0x2eacc537u, 0xd192ffaau, 0x61b2f0a6u, 0x4409604bu, 0x9c2ccfedu, 0x8a2e8f2cu, 0x651ebcb3u, 0x513d1a4du,
    0x4bbd35bbu, 0x6c8e3490u, 0xa7c4431cu, 0x5bcf8a2bu, 0x49c1a632u, 0x2844443fu, 0x8303565cu, 0x0eb3e47du,
    0x118cb3eau, 0x6f5c4ab5u, 0xbb4c3d45u, 0xf7a89da9u, 0x714a5762u, 0x35916099u, 0x40067f79u, 0x155bdcafu,
    0xd89a8148u, 0x30db26abu, 0x5a26cd79u, 0x6012e2d8u, 0xc8c65795u, 0x167a2740u, 0x07b858c1u, 0x7d86cd59u,
    0xbd6572f7u, 0x4abc630du, 0x98511b7du, 0x9c1c2c2du, 0x0fa2304bu};
const uint32_t ARENA_TOON_EXTRA_SETS[6] = {0xa955af59u, 0x943586e9u, 0xd395fc39u,
                                          0xeef5d589u, 0x5cd50999u, 0x61b52029u};

namespace skin_materials_local {

constexpr uint32_t kHistoricSpecular = 0xb7167da9u;
constexpr uint32_t kHomePackage = 0x4743e164u;
constexpr uint32_t kAwayPackage = 0x90ca4f65u;
constexpr uint32_t kNoTexture = 0xd43ce53bu;

ARENA_TWEAKABLES_SERVICES services;

bool Toon() { return GameMode_GetPlayType() == 6; }

GFX_TEXTURE* Global(uint32_t name) {
  return reinterpret_cast<GFX_TEXTURE*>(Util_FindResource(KZRESOURCE_DATA_KIND, ARENA_GLOBAL_PACKAGE, name,
                                                          ARENA_TEXTURE_RESOURCE_TYPE, 0, nullptr, 0));
}

// The definition is tested before the search, and the handle is cleared up front so that an entry
// without a definition leaves no stale one behind.
bool Has(GFX_SCENE_NODE* e, uint32_t parameter, GFX_PARAMETER_HANDLE* h) {
  *h = {};
  return e->definition && Gfx_FindSceneParameter(e, parameter, h) && h->entry;
}
// Bound only where the entry has the sampler (the set does nothing else).
void Bind(GFX_SCENE_NODE* e, uint32_t parameter, GFX_TEXTURE* texture) { Gfx_SetSceneTexture(e, parameter, texture); }
// Multiplies the value the entry holds now, so repeated calls compound: 2.0 by 2.5 gives 5.0, and
// a second call 12.5. An entry without the parameter is left alone.
void Scale(GFX_SCENE_NODE* e, uint32_t parameter, float factor) {
  GFX_PARAMETER_HANDLE h;
  if (!Has(e, parameter, &h)) return;
  float value = 0.0f;
  Gfx_ReadParameterFloatsHandle(h, &value, 1);
  value *= factor;
  Gfx_WriteSceneParameter(h, &value, 1);
}
void SetFloat(GFX_SCENE_NODE* e, uint32_t parameter, float value) {
  GFX_PARAMETER_HANDLE h;
  if (Has(e, parameter, &h)) Gfx_WriteSceneParameter(h, &value, 1);
}

GFX_FX_TWEAKABLES* FindSet(uint32_t name, uint32_t package = 0) {
  return static_cast<GFX_FX_TWEAKABLES*>(
      Util_FindResource(KZRESOURCE_DATA_KIND, package, name, FXTWEAKABLES_RESOURCE_TYPE, 0, nullptr, 0));
}
// The set named name + suffix, else the set named name.
GFX_FX_TWEAKABLES* FindSuffixed(uint32_t name, bool toon, uint32_t package = 0) {
  if (toon)
    if (GFX_FX_TWEAKABLES* s = FindSet(Arena_SuffixedName(name, u"_toon"), package)) return s;
  return FindSet(name, package);
}
// Takes null, so a search result can be passed straight in.
void Activate(GFX_FX_TWEAKABLES* set) {
  if (set) Gfx_RegisterFxTweakables(set);
}

}  // namespace skin_materials_local

namespace SML = skin_materials_local;

void Arena_SetTweakablesServices(const ARENA_TWEAKABLES_SERVICES* s) {
  SML::services = s ? *s : ARENA_TWEAKABLES_SERVICES{};
}

const ARENA_TWEAKABLES_SERVICES& Arena_GetTweakablesServices() { return SML::services; }

uint32_t Arena_SuffixedName(uint32_t base, const char16_t* suffix) {
  // The base hash serves as the running state, so a name known only by its hash can still take a
  // suffix.
  return Util_ContinueNameHash(base, suffix, KZHASH_NO_LIMIT);
}

void Arena_SetSkinToneFloats(GFX_SCENE_NODE* entry, int32_t tone) {
  // A tone out of range is refused here, whereas the material set-up clamps it before calling.
  if (!entry || tone < 0 || tone > 5) return;
  for (const ARENA_TONE_FLOAT& f : ARENA_SKIN_TONE_FLOATS) SML::SetFloat(entry, f.parameter, f.values[tone]);
}

void Arena_SetupSkinMaterial(GFX_SCENE_NODE* entry, int32_t part, int32_t tone, GFX_TEXTURE* colour,
                             GFX_TEXTURE* normal, GFX_TEXTURE* detail) {
  if (!entry || !entry->definition || part < 0 || part > 9) return;
  const bool toon = SML::Toon();
  const int32_t play_type = GameMode_GetPlayType();
  const uint32_t kind = ARENA_SKIN_KIND_NAMES[ARENA_SKIN_KIND[part]];
  // The tone indexes a table of six, so -1 becomes 0 and 9 becomes 5.
  const int32_t t = tone < 0 ? 0 : tone > 5 ? 5 : tone;
  Gfx_ApplyFxTweakables(entry, toon ? 0x06f6aefau : 0x0279681eu, 0x48e0c903u, ARENA_SKIN_TONE_VALUES[t]);
  // Applies to kinds 1 and 2, which are parts 1, 2, 4, 5, 7 and 9. It stands after the tweakables
  // call so that the factor works on the values in place once that is done.
  if (ARENA_SKIN_KIND[part] != 0)
    for (uint32_t p : ARENA_DETAIL_SCALE_PARAMETERS) SML::Scale(entry, p, 2.5f);
  if ((play_type == 4 || play_type == 5) && part <= 2) Arena_SetSkinToneFloats(entry, t);
  SML::Bind(entry, 0x65347cf4u, colour);
  SML::Bind(entry, 0xa2dde62du, detail);
  if (!toon) {
    SML::Bind(entry, 0x6096ed02u, normal);
    SML::Bind(entry, 0x3f7fb963u, SML::Global(0x7f6dcd0du));
    SML::Bind(entry, 0x21383f09u, SML::Global(0xb9acec6au));
    SML::Bind(entry, 0xe6c5ee26u, SML::Global(0xa68df075u));
    // Parts 8 and 9 ask for one fixed name; the others build theirs from the kind, so parts 1, 4
    // and 7 share a texture.
    SML::Bind(entry, 0xeeda1390u,
              SML::Global(part >= 8 ? SML::kNoTexture : Arena_SuffixedName(kind, u"_sweatstreak")));
  }
  if (part == 0 || part == 3) SML::Bind(entry, 0x99900f1bu, SML::Global(0xaebb654du));
  if (part == 0) SML::Bind(entry, 0xfa43c64au, SML::Global(0x97ae9fffu));
  // Parts 0, 1 and 2 have kinds 0, 1 and 2, so each gets its own pair of wrinkle textures, in toon
  // as well.
  if (part <= 2) {
    SML::Bind(entry, 0x81360d6au, SML::Global(Arena_SuffixedName(kind, u"_wrinkle_regions")));
    SML::Bind(entry, 0x32926e15u, SML::Global(Arena_SuffixedName(kind, u"_wrinkle_nrml")));
  }
}

void Arena_ScaleHistoricSpecular(GFX_SCENE_NODE* entry) {
  // Lowers the held value by 5 percent, in toon only: 2.0 becomes 1.9. It compounds when called
  // again on the same value.
  if (entry && entry->definition && SML::Toon()) SML::Scale(entry, SML::kHistoricSpecular, 0.95f);
}

GFX_FX_TWEAKABLES* Arena_FindPlayerTweakables(MATCH_PLAYER* player) {
  if (!player || !player->loader) return nullptr;
  // A team without a toon set falls through to the plain lookup below.
  if (SML::Toon())
    if (void* found = player->loader->FindResource(PLAYERLOADER_LOOKUP_TEAM, FXTWEAKABLES_RESOURCE_TYPE,
                                                   Arena_SuffixedName(ARENA_CLUB_TWEAKABLES, u"_toon")))
      return static_cast<GFX_FX_TWEAKABLES*>(found);
  return static_cast<GFX_FX_TWEAKABLES*>(
      player->loader->FindResource(PLAYERLOADER_LOOKUP_TEAM, FXTWEAKABLES_RESOURCE_TYPE, ARENA_CLUB_TWEAKABLES));
}

void Arena_ActivatePlayerTweakables(int32_t mode, const ARENA_PLAYER_ITERATOR* players) {
  const bool toon = SML::Toon();
  // Mode 2 registers just the first set and goes no further. Other modes register the whole table,
  // with the extra sets in toon, and only mode 0 continues to the club sets.
  const int32_t sets = mode == 2 ? 1 : ARENA_TWEAKABLE_SET_COUNT;
  for (int32_t i = 0; i < sets; ++i) SML::Activate(SML::FindSuffixed(ARENA_TWEAKABLE_SETS[i], toon));
  if (toon && mode != 2)
    for (uint32_t name : ARENA_TOON_EXTRA_SETS) SML::Activate(SML::FindSet(name));
  if (mode != 0) return;
  if (SML::services.GameMode_GetMenuSetting && SML::services.GameMode_GetMenuSetting() == 2) return;
  const bool boot = SML::services.Main_IsBootSequence && SML::services.Main_IsBootSequence();
  if (toon || boot) {
    // In toon or during boot the club sets come through each player's own loader; a null player,
    // or one without a loader or set, is skipped.
    for (int32_t i = 0; players && players->player && i < players->count; ++i)
      SML::Activate(Arena_FindPlayerTweakables(players->player(i, players->user)));
    return;
  }
  // Toon has returned by now, so the plain name is searched. Both clubs use the same set name, so
  // each is registered under its package's name to keep the two apart.
  if (GFX_FX_TWEAKABLES* home = SML::FindSuffixed(ARENA_CLUB_TWEAKABLES, toon, SML::kHomePackage))
    Gfx_RegisterFxTweakablesAs(home, SML::kHomePackage);
  if (GFX_FX_TWEAKABLES* away = SML::FindSuffixed(ARENA_CLUB_TWEAKABLES, toon, SML::kAwayPackage))
    Gfx_RegisterFxTweakablesAs(away, SML::kAwayPackage);
}

void Arena_RefreshPlayerModels() {
  Gfx_ResetFxTweakables();
  const ARENA_PLAYER_ITERATOR players =
      SML::services.Main_GetGamePlayers ? SML::services.Main_GetGamePlayers() : ARENA_PLAYER_ITERATOR{};
  Arena_ActivatePlayerTweakables(2, &players);
  Gfx_EnableFxTweakables();
  // The ball models load between the enable and the disable, after the reset and with only the
  // first set registered by this function.
  if (SML::services.Arena_LoadBallModels) SML::services.Arena_LoadBallModels();
  Gfx_DisableFxTweakables();
  Gfx_EnableFxTweakables();
  Gfx_ArmFxTweakables();
  Gfx_ClearFxTweakables();
}
