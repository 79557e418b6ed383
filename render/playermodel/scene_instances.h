// The player models' scene instances: measured and built in the caller's
// memory from a model resource (the creation flags are the clone flags),
// with a material resolver that swaps in venue uniform materials, and
// released. The venue and override tables hold no rows (no venue uniform
// scene exists), so every material resolves as authored.
//
// Main thread only.
#pragma once
#include <cstdint>

struct GFX_SCENE_INSTANCE;

// What a variant hands the material resolver while its instance is built:
// the floor word, a word that is 1, the part kind, the player's skin tone,
// the side context hash and the scene being instantiated.
struct PLAYERMODEL_RESOLVER_RECORD {
  int32_t floor_word;
  int32_t one;
  int32_t part_kind;
  int32_t skin_tone;
  uint32_t side_hash;
  GFX_SCENE_INSTANCE* scene;
};

// The resolver of a part instance's materials: only the replace-node
// request is answered, with the venue or override material list of the
// material's name; 0 (keep the authored material) for a name without a row.
uintptr_t PlayerModel_ResolveMaterial(uint32_t request_kind, uint32_t material_hash, uint32_t key2, void* record);

// The size and alignment an instance of the scene needs with those creation
// flags; 0 and 1 for a null scene.
void PlayerModel_CreateSceneInstance(GFX_SCENE_INSTANCE* scene, uint32_t flags, int32_t* size, uint32_t* alignment,
                                     PLAYERMODEL_RESOLVER_RECORD* record);
// The instance built in memory (measured beforehand); null when the scene
// is null or the memory does not suit.
GFX_SCENE_INSTANCE* PlayerModel_BuildSceneInstance(GFX_SCENE_INSTANCE* scene, uint32_t flags, void* memory,
                                                   PLAYERMODEL_RESOLVER_RECORD* record);
// The frame hook, then the instance's scene data unbound.
void PlayerModel_ReleaseSceneInstance(GFX_SCENE_INSTANCE* instance);
// Marks every material (scene node) of the scene for instancing: each is
// offered to PlayerModel_ResolveMaterial when an instance is measured or
// built. The parts' own flags stay (their value 4 is the view-test skip).
// Returns the scene.
GFX_SCENE_INSTANCE* PlayerModel_MarkSceneMaterials(GFX_SCENE_INSTANCE* scene);
