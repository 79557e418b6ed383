#include "render/playermodel/bench_props.h"

#include <cstring>

#include "engine/math/random.h"
#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_registry.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/small_records.h"
#include "league/records/teams/team_queries.h"
#include "league/schedule/schedule.h"
#include "render/effects/fx_tweakables.h"
#include "render/playermodel/dress/dress_colors.h"
#include "render/playermodel/dress/dress_lookup.h"
#include "render/playermodel/player_loader.h"
#include "render/playermodel/player_model.h"
#include "render/resource/texture_handler.h"
#include "render/scene/materials/texture_slot.h"
#include "render/scene/scene_handlers.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_node.h"
#include "render/scene/scene_part.h"

namespace bench_props_local {

constexpr uint32_t kLogoContexts[2] = {0xfd936591u, 0x643f16ebu};  // "{0}LOGO" of "HOME", "AWAY"
constexpr uint32_t kUniformTweakables = 0xf62c79b7u;
// The neck-style material's floats, in order.
constexpr uint32_t kUniformFloats[4] = {0x89438b22u, 0x169908bcu, 0x6d878a5fu, 0xf25d09c1u};
constexpr float kUniformFloatValues[4] = {0.596f, 0.631f, 0.655f, 0.592f};
constexpr int32_t kCareerMode = 3;
constexpr int32_t kCareerStageShown = 2;

BENCHPROPS_SERVICES g_services{};
BENCHPROPS_STATE g_state{};

GFX_TEXTURE* Texture(uint32_t context, uint32_t name) {
  return static_cast<GFX_TEXTURE*>(
      Util_FindResource(KZRESOURCE_DATA_KIND, context, name, GFX_TEXTURE_RESOURCE_TYPE, 0, nullptr, 0));
}

GFX_SCENE_INSTANCE* Scene(uint32_t context, uint32_t name) {
  return static_cast<GFX_SCENE_INSTANCE*>(
      Util_FindResource(KZRESOURCE_DATA_KIND, context, name, GFX_SCENE_RESOURCE_TYPE, 0, nullptr, 0));
}

GFX_SCENE_PART* Parts(const GFX_SCENE_INSTANCE* scene) {
  return scene && scene->part_count > 0 ? reinterpret_cast<GFX_SCENE_PART*>(scene->Parts()) : nullptr;
}

// 1 when the part's name ends in the suffix.
int32_t NameEndsIn(const GFX_SCENE_PART& part, const char16_t* suffix) {
  const char16_t* name = part.name.get();
  if (!name) return 0;
  size_t n = 0, s = 0;
  while (name[n]) ++n;
  while (suffix[s]) ++s;
  return n >= s && std::memcmp(name + n - s, suffix, s * sizeof(char16_t)) == 0 ? 1 : 0;
}

void ShowPart(GFX_SCENE_PART& part, bool on) {
  if (on)
    part.flags &= ~GFX_PART_HIDDEN;
  else
    part.flags |= GFX_PART_HIDDEN;
}

int32_t ModeRecord() { return g_services.GameMode_GetModeRecord ? g_services.GameMode_GetModeRecord() : 0; }

uint32_t UniformWord4(const UNIFORMDATA* uniform) { return uniform ? uniform->word4 : 0u; }

void TeamDressing(GFX_SCENE_INSTANCE* a) {
  const int32_t side = g_state.side;
  const TEAMDATA* team = g_services.Main_GetSideTeam ? g_services.Main_GetSideTeam(side) : nullptr;
  GFX_TEXTURE* logo =
      side == 0 ? Texture(kLogoContexts[0], BENCHPROPS_LOGO_TEXTURE) : Texture(0, BENCHPROPS_DEFAULT_TEXTURE);
  GFX_SCENE_NODE* logo_material = PlayerModel_FindNode(a, BENCHPROPS_LOGO_MATERIAL);
  GFX_PARAMETER_HANDLE slot{};
  if (logo_material && logo && logo_material->definition &&
      Gfx_FindSceneTextureSlot(logo_material, BENCHPROPS_PROP_TEXTURE, &slot)) {
    PlayerDress_BindSlot(logo_material, BENCHPROPS_PROP_TEXTURE, logo);
    if (g_services.GameText_ApplyTeamColours) g_services.GameText_ApplyTeamColours(logo_material, team, ModeRecord() != 0);
  }
  if (side == 0)
    if (GFX_SCENE_NODE* n = PlayerModel_FindNode(a, BENCHPROPS_TEAM_COLOUR_MATERIAL))
      if (team) Gfx_SetSceneParameter(n, BENCHPROPS_TEAM_COLOUR, RosterRecord_GetTeamColor(team));
  const UNIFORMDATA* uniform = g_services.Main_GetLoaderSideUniform ? g_services.Main_GetLoaderSideUniform(side) : nullptr;
  BenchProps_DressUniform(side == 0, uniform, a);
  PlayerDress_Show(PlayerModel_FindNode(a, BENCHPROPS_CAREER_MATERIAL),
                   GameMode_GetLeagueMode() == kCareerMode && GameMode_GetCareerStage() == kCareerStageShown);
}

void RandomBottles(GFX_SCENE_INSTANCE* a) {
  // The engine's generator: a dressing choice must not move the match's
  // own sequence.
  const int32_t variant =
      static_cast<int32_t>(static_cast<uint32_t>(Util_GetRandomGenerator().Next()) % BENCHPROPS_BOTTLE_VARIANTS);
  g_state.bottle_variant = variant;
  if (GFX_SCENE_NODE* n = PlayerModel_FindNode(a, BENCHPROPS_BOTTLE_MATERIAL))
    PlayerDress_BindSlot(n, BENCHPROPS_PROP_TEXTURE, Texture(0, BENCHPROPS_BOTTLE_TEXTURES[variant]));
  GFX_SCENE_PART* parts = Parts(a);
  for (int32_t i = 0; parts && i < a->part_count && static_cast<size_t>(i) < g_state.mesh_bits.size(); ++i) {
    const bool excluded = variant == 0 ? NameEndsIn(parts[i], u"g3_bottles") || NameEndsIn(parts[i], u"g3_cups")
                                       : NameEndsIn(parts[i], u"water_bottles") != 0;
    uint8_t& bits = g_state.mesh_bits[static_cast<size_t>(i)];
    bits = static_cast<uint8_t>(excluded ? bits | BENCHPROPS_MESH_EXCLUDED : bits & ~BENCHPROPS_MESH_EXCLUDED);
    if (excluded) ShowPart(parts[i], false);
  }
}

void UniformDressingAlone(GFX_SCENE_INSTANCE* a) {
  const UNIFORMDATA* uniform =
      g_services.Main_GetLoaderSideUniform ? g_services.Main_GetLoaderSideUniform(g_state.side) : nullptr;
  Gfx_ResetFxTweakables();
  if (g_services.Arena_RegisterVenueFxTweakables) g_services.Arena_RegisterVenueFxTweakables();
  Gfx_EnableFxTweakables();
  BenchProps_DressUniform(g_state.side == 0, uniform, a);
  Gfx_ArmFxTweakables();
  Gfx_ClearFxTweakables();
}

void Dress() {
  if (GFX_SCENE_INSTANCE* a = g_state.scenes[0]) {
    switch (g_state.venue_kind) {
      case BENCHPROPS_VENUE_TEAM:
        TeamDressing(a);
        break;
      case BENCHPROPS_VENUE_BOTTLES:
        RandomBottles(a);
        break;
      case BENCHPROPS_VENUE_UNIFORM:
        UniformDressingAlone(a);
        break;
      default:
        break;
    }
  }
  if (GFX_SCENE_INSTANCE* b = g_state.scenes[1])
    if (g_services.Main_SetupBenchSceneB) g_services.Main_SetupBenchSceneB(g_state.side, g_state.texture_d, b);
  g_state.dirty = 0;
}

void ClearState() {
  g_state.active = g_state.enabled = 0;
  for (GFX_SCENE_INSTANCE*& s : g_state.scenes) s = nullptr;
  g_state.texture_d = nullptr;
  g_state.side = g_state.dirty = g_state.venue_kind = g_state.bottle_variant = 0;
  g_state.visible = 1;
  g_state.bottle_textures[0] = g_state.bottle_textures[1] = nullptr;
  g_state.mesh_bits.clear();
}

}  // namespace bench_props_local

namespace BPL = bench_props_local;

void BenchProps_SetServices(const BENCHPROPS_SERVICES* services) {
  BPL::g_services = services ? *services : BENCHPROPS_SERVICES{};
}

const BENCHPROPS_SERVICES& BenchProps_GetServices() { return BPL::g_services; }

const BENCHPROPS_STATE& BenchProps_GetState() { return BPL::g_state; }

void BenchProps_Begin() {
  BPL::ClearState();
  BPL::g_state.active = 1;
  BPL::g_state.venue_kind = BPL::g_services.GameMode_GetVenueKind ? BPL::g_services.GameMode_GetVenueKind() : 0;
}

void BenchProps_End() { BPL::ClearState(); }

void BenchProps_SetEnabled(int32_t enabled) { BPL::g_state.enabled = enabled; }

int32_t BenchProps_IsEnabled() { return BPL::g_state.enabled; }

void BenchProps_SetBottleVariant(int32_t variant) {
  if (variant >= 0 && variant < BENCHPROPS_BOTTLE_VARIANTS) BPL::g_state.bottle_variant = variant;
}

void BenchProps_Bind(int32_t venue_kind, int32_t side, uint32_t context_hash) {
  using namespace bench_props_local;
  g_state.scenes[0] = Scene(context_hash, BENCHPROPS_SCENE_A);
  g_state.scenes[1] = Scene(context_hash, BENCHPROPS_SCENE_B);
  g_state.scenes[2] = Scene(context_hash, BENCHPROPS_SCENE_C);
  g_state.texture_d = Texture(context_hash, BENCHPROPS_TEXTURE_D);
  g_state.mesh_bits.clear();
  if (GFX_SCENE_INSTANCE* a = g_state.scenes[0]) {
    GFX_SCENE_PART* parts = Parts(a);
    g_state.mesh_bits.assign(parts ? static_cast<size_t>(a->part_count) : 0u, 0);
    for (size_t i = 0; i < g_state.mesh_bits.size(); ++i)
      g_state.mesh_bits[i] = static_cast<uint8_t>((NameEndsIn(parts[i], u"reflection") ? BENCHPROPS_MESH_REFLECTION : 0) |
                                                  (NameEndsIn(parts[i], u"shadow") ? BENCHPROPS_MESH_SHADOW : 0));
  }
  if (g_state.scenes[0] || g_state.scenes[1] || g_state.scenes[2]) {
    g_state.venue_kind = venue_kind;
    g_state.side = side;
    g_state.dirty = 1;
  }
}

void BenchProps_Unbind() {
  using namespace bench_props_local;
  for (GFX_SCENE_INSTANCE*& s : g_state.scenes) s = nullptr;
  g_state.texture_d = nullptr;
  g_state.mesh_bits.clear();
  g_state.dirty = 0;
}

void BenchProps_SetVisible(int32_t flag) { BPL::g_state.visible = flag & 1; }

void BenchProps_SetBottleTextures(GFX_TEXTURE* first, GFX_TEXTURE* second) {
  BPL::g_state.bottle_textures[0] = first;
  BPL::g_state.bottle_textures[1] = second;
}

void BenchProps_Update(float dt) {
  using namespace bench_props_local;
  if (g_state.dirty) Dress();
  if (!g_state.enabled) return;
  for (GFX_SCENE_INSTANCE* s : g_state.scenes)
    if (s) s->AdvanceTime(dt);
}

void BenchProps_Draw(int32_t pass) {
  using namespace bench_props_local;
  if (!g_state.enabled || !g_state.visible) return;
  const bool reflection = pass == BENCHPROPS_REFLECTION_PASS;
  if (GFX_SCENE_INSTANCE* a = g_state.scenes[0]) {
    GFX_SCENE_PART* parts = Parts(a);
    for (int32_t i = 0; parts && i < a->part_count && static_cast<size_t>(i) < g_state.mesh_bits.size(); ++i) {
      const uint8_t bits = g_state.mesh_bits[static_cast<size_t>(i)];
      bool on;
      if (bits & BENCHPROPS_MESH_EXCLUDED)
        on = false;
      else if (reflection)
        on = (bits & BENCHPROPS_MESH_REFLECTION) != 0;
      else
        on = (bits & (BENCHPROPS_MESH_REFLECTION | BENCHPROPS_MESH_SHADOW)) == 0;
      ShowPart(parts[i], on);
    }
    const uint32_t key = !reflection ? BENCHPROPS_PASS_PARAMETER
                         : ModeRecord() == 1 ? BENCHPROPS_REFLECTION_PARAMETER
                                             : BENCHPROPS_REFLECTION_PARAMETER_B;
    GFX_SCENE_NODE* nodes = a->Nodes();
    for (int32_t i = 0; nodes && i < a->node_count; ++i)
      if (PlayerDress_HasParameter(&nodes[i], key)) Gfx_SetSceneFloatParameter(&nodes[i], key, 1.0f);
    a->SubmitParts();
  }
  if (g_state.scenes[1] && !reflection) g_state.scenes[1]->SubmitParts();
  if (g_state.scenes[2]) g_state.scenes[2]->SubmitParts();
}

void BenchProps_DressUniform(int32_t home, const UNIFORMDATA* uniform, GFX_SCENE_INSTANCE* scene) {
  using namespace bench_props_local;
  if (!scene) return;
  const int32_t side = home ? 0 : 1;
  const uint32_t side_context = PlayerLoader_GetSideHash(side);
  const uint32_t word4 = UniformWord4(uniform);
  // Without a uniform record the style is 1, as the garments take it.
  const int32_t style = uniform ? static_cast<int32_t>(word4 >> 9 & 7u) : 1;
  const uint32_t shown = style < 7 ? BENCHPROPS_NECK_MATERIALS[style] : 0u;
  GFX_SCENE_NODE* nodes = scene->Nodes();
  for (int32_t i = 0; nodes && i < scene->node_count; ++i) {
    GFX_SCENE_NODE* n = &nodes[i];
    bool neck = false;
    for (uint32_t m : BENCHPROPS_NECK_MATERIALS) neck = neck || n->name_hash == m;
    if (!neck) continue;
    if (n->name_hash != shown) {
      PlayerDress_Show(n, 0);
      continue;
    }
    PlayerDress_Show(n, 1);
    Gfx_ApplyFxTweakables(n, 0, kUniformTweakables, side_context);
    for (int32_t f = 0; f < 4; ++f)
      if (PlayerDress_HasParameter(n, kUniformFloats[f]))
        Gfx_SetSceneFloatParameter(n, kUniformFloats[f], kUniformFloatValues[f]);
    PlayerModel_BindUniformRecordColors(n, uniform);
    GFX_TEXTURE* fallback = Texture(0, BENCHPROPS_DEFAULT_TEXTURE);
    GFX_TEXTURE* trim = Texture(side_context, 0x20d15abfu);
    PlayerDress_BindSlot(n, 0x3f7fb963u, Texture(0, 0x19faf95fu));
    PlayerDress_BindSlot(n, 0x8269ac09u, Texture(side_context, 0x82d86378u));
    PlayerDress_BindSlot(n, 0xa37d3e73u, trim ? trim : Texture(0, 0x74e68a86u));
    PlayerDress_BindSlot(n, 0xeb549571u, Texture(0, 0xf7f3d5afu));
    PlayerDress_BindSlot(n, 0x3054b91du, Texture(0, RosterData_IsSpecialScheduledGame() ? 0x853d76edu : 0x0dae36bfu));
    PlayerDress_BindSlot(n, 0xad237800u,
                         (word4 >> 12 & 1u) ? Texture(kLogoContexts[side], BENCHPROPS_LOGO_TEXTURE) : fallback);
    PlayerDress_BindSlot(n, 0x422526e7u, fallback);
    PlayerDress_BindSlot(n, 0x2f98f9abu, fallback);
    PlayerDress_BindSlot(n, 0x3f430383u, Texture(0, 0x7e4991beu));
    // Drawn from the values just written, not a copy kept in place.
    n->flags &= ~GFX_NODE_DRAWN_IN_PLACE;
  }
}
