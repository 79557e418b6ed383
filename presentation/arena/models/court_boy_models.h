// The court-side staff who fetch balls and mop the floor: one ball boy and
// two mop boys built at match start on their scenes, dressed in the club's
// colours (the mop takes the pants' textures), placed each frame by their
// gameplay actors and drawn through the model passes. Nothing of either
// kind is drawn while "VIDEOSETTING_SIDELINECHARACTER" is 1, and a boy the
// camera stands within 100 cm of is hidden until his next placement.
//
// Main thread only.
#pragma once
#include <cstdint>

#include "presentation/arena/models/arena_model.h"

constexpr uint32_t ARENA_BALLBOY_SCENE = 0x7ec6f88au;
constexpr uint32_t ARENA_BALLBOY_REFLECTION = 0x400058d2u;
constexpr uint32_t ARENA_MOPBOY_SCENE = 0x3084412au;
constexpr uint32_t ARENA_MOPBOY_REFLECTION = 0xb9109c4eu;
constexpr float ARENA_COURT_BOY_SCALE = 0.855f;

class BALLBOY final : public MODEL_ACTOR_SIMPLE {
 public:
  using MODEL_ACTOR_SIMPLE::MODEL_ACTOR_SIMPLE;
};
class MOPBOY final : public MODEL_ACTOR_SIMPLE {
 public:
  using MODEL_ACTOR_SIMPLE::MODEL_ACTOR_SIMPLE;
};

// The kinds' texture mappings and material set-ups (static objects; the
// mop boys' add the mop, which takes the pants' mappings).
class BALLBOY_TEXTURE_MAPPING final : public CUSTOMIZER_TEXTURE_MAPPING {
 public:
  using CUSTOMIZER_TEXTURE_MAPPING::CUSTOMIZER_TEXTURE_MAPPING;
};
class MOPBOY_TEXTURE_MAPPING final : public CUSTOMIZER_TEXTURE_MAPPING {
 public:
  using CUSTOMIZER_TEXTURE_MAPPING::CUSTOMIZER_TEXTURE_MAPPING;
};
class BALLBOY_MATERIAL_SETUP final : public CUSTOMIZER_MATERIAL_SETUP {
 public:
  using CUSTOMIZER_MATERIAL_SETUP::CUSTOMIZER_MATERIAL_SETUP;
};
class MOPBOY_MATERIAL_SETUP final : public CUSTOMIZER_MATERIAL_SETUP {
 public:
  using CUSTOMIZER_MATERIAL_SETUP::CUSTOMIZER_MATERIAL_SETUP;
};

// What the court-side kinds ask of the match: the sideline setting, the
// current camera's position and the floor reflection's five fade floats
// set on a material. Empty entries: the setting is 0, the camera far away,
// no fade set.
struct ARENA_COURT_BOY_SERVICES {
  int32_t (*Main_GetSidelineSetting)() = nullptr;
  const float* (*Camera_GetPosition)() = nullptr;
  void (*Main_SetReflectionFade)(GFX_SCENE_NODE* entry) = nullptr;
};
void Arena_SetCourtBoyServices(const ARENA_COURT_BOY_SERVICES* services);
const ARENA_COURT_BOY_SERVICES& Arena_GetCourtBoyServices();
// 1 when "VIDEOSETTING_SIDELINECHARACTER" holds 1.
int32_t Arena_IsSidelineHidden();

void Arena_CreateBallBoys(int32_t count);
void Arena_CreateMopBoys(int32_t count);
void Arena_DestroyBallBoys();
void Arena_DestroyMopBoys();
void Arena_DrawBallBoys(int32_t pass);
void Arena_DrawMopBoys(int32_t pass);
void Arena_PlaceBallBoy(int32_t index, float* channels, const float* transform);
void Arena_PlaceMopBoy(int32_t index, float* channels, const float* transform);
void Arena_ScaleBallBoyTransform(float transform[16]);
float Arena_GetMopBoyScale();
int32_t Arena_IsBallBoyReady(int32_t index);
int32_t Arena_GetBallBoyCount();
int32_t Arena_GetMopBoyCount();
BALLBOY* Arena_GetBallBoy(int32_t index);
MOPBOY* Arena_GetMopBoy(int32_t index);
void Arena_SetupBallBoyMaterials(BALLBOY* actor);
void Arena_SetupMopBoyMaterials(MOPBOY* actor);

void Arena_FinishBallBoyMaterial(GFX_SCENE_NODE* entry);
void Arena_FinishMopBoyMaterial(GFX_SCENE_NODE* entry);
void Arena_FinishReflectionMaterial(GFX_SCENE_NODE* entry);

// The two kinds' rig programs on the standard skeleton: each output bone
// follows its channel.
void Arena_RunBallBoyRig(const float* channels, const float* inputs, const GFX_SCENE_INSTANCE* instance,
                         float* outputs, float* part_values, float* model_values);
void Arena_RunMopBoyRig(const float* channels, const float* inputs, const GFX_SCENE_INSTANCE* instance,
                        float* outputs, float* part_values, float* model_values);
