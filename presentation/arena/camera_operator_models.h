// The court-side camera operators' model actors, which the camera's
// operator list builds through its services table: a template per variant
// on the variant's model scene and animation set found in any loaded
// package, copies built in the camera's block, dressing, the animation
// clock, the game actor each stands at, and their draw.
//
// A variant's scene holds two models: the figure (skeleton 0) and the
// camera he carries (skeleton 1), each a part of its own. Main thread.
#pragma once
#include <cstdint>

#include "presentation/arena/models/arena_model.h"

struct GAME_ACTOR;
struct GFX_SCENE_INSTANCE;
struct GFX_SCENE_NODE;

// The two material kinds (a node's definition name) the dressing fills:
// the clothing, which takes the colour variant, and the variant's own look.
constexpr uint32_t ARENA_OPERATOR_CLOTHING_KIND = 0x9bbb4146u;
constexpr uint32_t ARENA_OPERATOR_LOOK_KIND = 0xe544749du;
// The tweakables' keys the two kinds take, and their values.
constexpr uint32_t ARENA_OPERATOR_TWEAK_GROUP = 0xbb95d725u;
constexpr uint32_t ARENA_OPERATOR_TWEAK_KIND = 0x90797553u;
constexpr uint32_t ARENA_OPERATOR_CLOTHING_TWEAK = 85228391u;
constexpr uint32_t ARENA_OPERATOR_LOOK_TWEAK = 0xdba80bb2u;
// The four texture slots of a dressed body material, in order, and the
// three constant textures the clothing takes after its colour (made-up
// names of the arena data); the carried camera's materials take their one
// texture in the first slot.
extern const uint32_t ARENA_OPERATOR_TEXTURE_SLOTS[4];
extern const uint32_t ARENA_OPERATOR_CLOTHING_TEXTURES[3];
// The list kind under which operators enter the frame's actor list.
constexpr int32_t ARENA_OPERATOR_LIST_KIND = 2;

class CAMERA_OPERATOR_MODEL : public MODEL_ACTOR_OLDSCHOOL {
 public:
  using MODEL_ACTOR_OLDSCHOOL::MODEL_ACTOR_OLDSCHOOL;
  const GAME_ACTOR* actor = nullptr;  // where the operator stands; null: not placed
};

// The services table's entries (`CAMERA_SERVICES`, camera/core/camera_services.h).
// A template is null when the model scene is not loaded or the heap has
// no room; the animation set may be missing.
void* Arena_CreateOperatorModel(uint32_t model, uint32_t animations);
void Arena_GetOperatorModelSize(const void* model, uint32_t* size, uint32_t* alignment);
void* Arena_CloneOperatorModel(const void* model, void* memory);
// On the figure: clothing materials take the tweakables, the character
// set-up and the textures (colour, then the three constant ones); look
// materials the tweakables, the set-up and the variant's four names (model
// name, then its three textures); every other material stops drawing. On
// the carried camera: clothing takes the colour, look the model name, both
// the arena's light values. Each changed material's draw list is rebuilt.
void Arena_DressOperatorModel(void* model, uint32_t colour, const uint32_t textures[3], uint32_t model_name);
void Arena_UpdateOperatorModel(void* model, float value);
void Arena_AttachOperatorModel(void* model, const void* game_actor);
void Arena_DestroyOperatorModel(void* model);

// One pass of the match draw; pass 0 first takes a placed operator's frame
// input from its game actor: standing there, facing the court's centre.
void Arena_DrawOperatorModel(void* model, int32_t pass);
// The nodes a model (skeleton) of the instance draws with, each once, in
// draw order; the count written (at most `capacity`).
int32_t Arena_GetModelNodes(GFX_SCENE_INSTANCE* scene, int32_t skeleton, GFX_SCENE_NODE** out, int32_t capacity);
