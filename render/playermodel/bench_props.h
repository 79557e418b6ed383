// The bench props: the bench-area scenes of the arena (water bottles or
// branded bottles and cups, team-dressed items, their floor reflections
// and shadows). Bind finds the scenes in a context, the first update after
// a bind dresses them by the venue kind, and each pass draws the meshes
// that belong to it: the reflection pass only the reflection twins, any
// other pass neither reflections nor shadows (shadow meshes are never
// shown here).
//
// Main thread only.
#pragma once
#include <cstdint>
#include <vector>

struct GFX_SCENE_INSTANCE;
struct GFX_SCENE_NODE;
struct GFX_TEXTURE;
struct TEAMDATA;
struct UNIFORMDATA;

constexpr uint32_t BENCHPROPS_SCENE_A = 0x6453b532u;
constexpr uint32_t BENCHPROPS_SCENE_B = 0x338ed8c0u;
constexpr uint32_t BENCHPROPS_SCENE_C = 0x5615fe98u;
constexpr uint32_t BENCHPROPS_TEXTURE_D = 0x92255783u;
constexpr int32_t BENCHPROPS_REFLECTION_PASS = 1;
constexpr int32_t BENCHPROPS_BOTTLE_VARIANTS = 6;
// Venue kinds that dress the props.
constexpr int32_t BENCHPROPS_VENUE_TEAM = 2;
constexpr int32_t BENCHPROPS_VENUE_BOTTLES = 3;
constexpr int32_t BENCHPROPS_VENUE_UNIFORM = 6;
// Materials and parameters the dressing writes.
constexpr uint32_t BENCHPROPS_LOGO_MATERIAL = 0x89e4cc42u;
constexpr uint32_t BENCHPROPS_BOTTLE_MATERIAL = 0x97b30e84u;
constexpr uint32_t BENCHPROPS_TEAM_COLOUR_MATERIAL = 0xc29e383fu;
constexpr uint32_t BENCHPROPS_CAREER_MATERIAL = 0x2956b9d0u;
constexpr uint32_t BENCHPROPS_PROP_TEXTURE = 0xa3fb6ef9u;
constexpr uint32_t BENCHPROPS_TEAM_COLOUR = 0x9015351fu;
constexpr uint32_t BENCHPROPS_LOGO_TEXTURE = 0xe48e9a13u;
constexpr uint32_t BENCHPROPS_DEFAULT_TEXTURE = 0xd43ce53bu;
constexpr uint32_t BENCHPROPS_PASS_PARAMETER = 0x2ce33943u;
constexpr uint32_t BENCHPROPS_REFLECTION_PARAMETER = 0x7f921a62u;
constexpr uint32_t BENCHPROPS_REFLECTION_PARAMETER_B = 0x95dc7c25u;
// By neck style 0..6 (styles 5 and 6 share the first two).
constexpr uint32_t BENCHPROPS_NECK_MATERIALS[7] = {0xe9e4cd03u, 0x70ed9cb9u, 0xa784be6au, 0x4c1e452au,
                                                   0x1b2c8ae7u, 0xe9e4cd03u, 0x70ed9cb9u};
constexpr uint32_t BENCHPROPS_BOTTLE_TEXTURES[BENCHPROPS_BOTTLE_VARIANTS] = {
    0xd4682781u, 0x519ecd28u, 0x4d51e9d5u, 0x095b044du, 0x7416aff1u, 0x113194dau};

// What the props ask of the areas above render; a null entry answers 0 or
// nothing.
struct BENCHPROPS_SERVICES {
  int32_t (*GameMode_GetVenueKind)();
  int32_t (*GameMode_GetModeRecord)();
  // The match's team and the match loader's uniform of a side (0 home).
  const TEAMDATA* (*Main_GetSideTeam)(int32_t side);
  const UNIFORMDATA* (*Main_GetLoaderSideUniform)(int32_t side);
  void (*GameText_ApplyTeamColours)(GFX_SCENE_NODE* element, const TEAMDATA* team, int32_t flag);
  // The venue's effect-tweakable lists, registered between reset and enable.
  void (*Arena_RegisterVenueFxTweakables)();
  void (*Main_SetupBenchSceneB)(int32_t value, GFX_TEXTURE* texture, GFX_SCENE_INSTANCE* scene);
};
void BenchProps_SetServices(const BENCHPROPS_SERVICES* services);
const BENCHPROPS_SERVICES& BenchProps_GetServices();

// A mesh's bits.
constexpr uint8_t BENCHPROPS_MESH_REFLECTION = 0x1;
constexpr uint8_t BENCHPROPS_MESH_SHADOW = 0x2;
constexpr uint8_t BENCHPROPS_MESH_EXCLUDED = 0x4;

struct BENCHPROPS_STATE {
  int32_t active;
  int32_t enabled;
  GFX_SCENE_INSTANCE* scenes[3];  // A, B, C
  GFX_TEXTURE* texture_d;
  int32_t side;
  int32_t dirty;
  int32_t venue_kind;
  int32_t bottle_variant;
  int32_t visible;
  GFX_TEXTURE* bottle_textures[2];
  std::vector<uint8_t> mesh_bits;  // one per part of scene A
};
const BENCHPROPS_STATE& BenchProps_GetState();

// Clears the state, sets active and reads the venue kind.
void BenchProps_Begin();
void BenchProps_End();
void BenchProps_SetEnabled(int32_t enabled);
int32_t BenchProps_IsEnabled();
void BenchProps_SetBottleVariant(int32_t variant);
// Finds the scenes and texture D in the context (0: any); with any scene
// found keeps the venue kind and side and dresses on the next update.
void BenchProps_Bind(int32_t venue_kind, int32_t side, uint32_t context_hash);
void BenchProps_Unbind();
void BenchProps_SetVisible(int32_t flag);
void BenchProps_SetBottleTextures(GFX_TEXTURE* first, GFX_TEXTURE* second);
void BenchProps_Update(float dt);
void BenchProps_Draw(int32_t pass);

// The uniform dressing of every neck-style material of the scene: only the
// uniform's style is shown, and it takes the side's textures and colours.
void BenchProps_DressUniform(int32_t home, const UNIFORMDATA* uniform, GFX_SCENE_INSTANCE* scene);
