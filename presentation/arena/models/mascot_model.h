// The club mascot: one model a match, built at match start on the club
// package's "mascot" scene, placed and scaled each frame by its gameplay
// actor, dressed in one of six costume variants (the scene's nine costume
// parts shown by variant), and in variant 2 carrying a cloth piece hung
// from bone 23. Drawn at 95 % of its scale; nothing at all while
// "VIDEOSETTING_SIDELINECHARACTER" is 1.
//
// Main thread only.
#pragma once
#include <cstdint>

#include "presentation/arena/models/arena_model.h"

struct CLOTH_INSTANCE;
struct CLOTH_RESOURCE;

constexpr uint32_t ARENA_MASCOT_SCENE = 0x27ec5b9cu;  // "mascot"
constexpr uint32_t ARENA_MASCOT_TRIM_SCENE = 0xd282ebe9u;
constexpr uint32_t ARENA_MASCOT_CLOTH = 0xfe164292u;  // the cloth scene and definition
constexpr uint32_t ARENA_CLOTH_RESOURCE_TYPE = 0xe1124f13u;
constexpr int32_t ARENA_MASCOT_LIST_KIND = 5;
constexpr int32_t ARENA_MASCOT_CARRIER_BONE = 23;
constexpr int32_t ARENA_MASCOT_VARIANTS = 6;

// A material set-up row: the material, its colour, normal, specular and
// occlusion textures, and 1 for the translucent finish.
struct ARENA_MASCOT_MATERIAL_ROW {
  uint32_t material;
  uint32_t textures[4];
  int32_t translucent;
};
extern const ARENA_MASCOT_MATERIAL_ROW ARENA_MASCOT_MATERIALS[7];
extern const uint32_t ARENA_MASCOT_COSTUME_PARTS[9];  // hidden first, in this order
constexpr uint32_t ARENA_MASCOT_ALWAYS_SHOWN = 0x6e3609cfu;
// The parts each variant shows besides the one always shown (0 ends a row).
extern const uint32_t ARENA_MASCOT_VARIANT_PARTS[ARENA_MASCOT_VARIANTS][3];

// What the mascot asks of the player models and the match: the cloth step
// (definition, bone block, gravity, scale, reset, time step, visible) that
// answers this frame's cloth instance, its draw (an unused first argument,
// the cloth scene, the bone block, the instance), the blend set-up of a
// material (mode, keep textures) and the frame's time step. Empty entries:
// no cloth is stepped or drawn, the blend mode alone is set, a time step
// of 0.
struct ARENA_MASCOT_SERVICES {
  CLOTH_INSTANCE* (*PlayerModel_StepCloth)(CLOTH_RESOURCE* definition, GFX_PALETTE_BLOCK* bones,
                                           const float gravity[4], float scale, int32_t reset, float time_step,
                                           int32_t visible) = nullptr;
  void (*PlayerModel_DrawCloth)(void* unused, GFX_SCENE_INSTANCE* cloth_scene, GFX_PALETTE_BLOCK* bones,
                                CLOTH_INSTANCE* instance) = nullptr;
  void (*PlayerModel_SetupMaterialBlend)(GFX_SCENE_NODE* entry, int32_t mode, int32_t keep_textures) = nullptr;
  float (*Main_GetFrameTimeStep)() = nullptr;
};
void Arena_SetMascotServices(const ARENA_MASCOT_SERVICES* services);
const ARENA_MASCOT_SERVICES& Arena_GetMascotServices();

class MASCOT final : public MODEL_ACTOR_SIMPLE {
 public:
  explicit MASCOT(GFX_SCENE_INSTANCE* main);
  ~MASCOT() override;
  static void operator delete(void* block);

  void InitResources();
  // Dresses the instance and shows the current variant's parts.
  void ApplyVariant(GFX_SCENE_INSTANCE* instance);
  void BuildClothBinding();

  float scale = 1.0f;
  int32_t variant = 0;
  CLOTH_RESOURCE* cloth_definition = nullptr;
  GFX_SCENE_INSTANCE* cloth_scene = nullptr;
  GFX_SCENE_INSTANCE* trim_scene = nullptr;
  uint32_t frame_stamp = 0;
  CLOTH_INSTANCE* cloth_instance = nullptr;
  uint32_t spare = 0;
  int32_t cloth_reset = 1;
  GFX_PALETTE_BLOCK* cloth_block = nullptr;
  KZMATRIX carrier_transform{};
};

void Arena_CreateMascot();
void Arena_DestroyMascot();
MASCOT* Arena_GetMascot();
void Arena_SetMascotVariant(int32_t variant);
int32_t Arena_GetMascotVariant();
int32_t Arena_IsMascotReady();
// The mascot's scale x 0.95 (0.95 without a mascot).
float Arena_GetMascotActorScale();
void Arena_ScaleMascotTransform(float* channel_block);
void Arena_PlaceMascot(float* channel_block, const float* transform);
void Arena_UpdateMascot(int32_t pass);
void Arena_RunMascotRig(const float* channels, const float* inputs, const GFX_SCENE_INSTANCE* instance,
                        float* outputs, float* part_values, float* model_values);
void Arena_FinishMascotMaterialOpaque(GFX_SCENE_NODE* entry);
void Arena_FinishMascotMaterialBlended(GFX_SCENE_NODE* entry);
GFX_TEXTURE* Arena_FindMascotTexture(uint32_t name);
