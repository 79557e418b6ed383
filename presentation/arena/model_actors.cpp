/*
 * Places scene instances at a caller's transform and draws them in numbered render passes, either
 * as a single prop or as an actor with a main and a second scene. An actor built from scenes first
 * measures the block a copy needs; the copying constructor then clones both scenes through a
 * cursor moving along that block. Each frame an actor needs its input set before its passes run,
 * because pass 3 drops the transform.
 */
#include "presentation/arena/model_actors.h"

#include <cstring>
#include <new>

#include "presentation/arena/arena_player_draws.h"
#include "presentation/flow/global_lighting.h"
#include "render/scene/scene_binding.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_part.h"

namespace model_actors_local {

// Works for any nonzero alignment, not just powers of two: 100 at 16 gives 115 / 16 * 16 = 112.
uint64_t AlignUp(uint64_t v, uint64_t a) { return (v + a - 1) / a * a; }

GFX_SCENE_PART* Parts(GFX_SCENE_INSTANCE* scene) {
  return scene && scene->part_count > 0 && scene->parts ? reinterpret_cast<GFX_SCENE_PART*>(scene->Parts()) : nullptr;
}

// Every part of the scene stands at the transform (its first matrix places
// the part's bounding sphere and its one-joint models).
void PlaceParts(GFX_SCENE_INSTANCE* scene, const KZMATRIX& transform) {
  GFX_SCENE_PART* parts = Parts(scene);
  for (int32_t i = 0; parts && i < scene->part_count; ++i)
    if (KZMATRIX* m = parts[i].world_matrices.get()) *m = transform;
}

}  // namespace model_actors_local

namespace MAL = model_actors_local;

MODEL::~MODEL() = default;

void MODEL::DrawInstance(GFX_SCENE_INSTANCE* instance) { Arena_DrawInstance(instance); }

MODEL_PROP::MODEL_PROP(GFX_SCENE_INSTANCE* model, uint32_t size, uint32_t alignment, int32_t is_animated)
    : scene(model), animated(is_animated ? 1 : 0) {
  clone_size = size;
  clone_align = alignment ? alignment : 16;
}

// The instance is the resource's: released with its package.
MODEL_PROP::~MODEL_PROP() { scene = nullptr; }

void MODEL_PROP::SetTransform(const float matrix[16]) {
  if (!scene || !matrix) return;
  std::memcpy(&transform, matrix, sizeof transform);
  has_transform = 1;
}

void MODEL_PROP::RenderPass(int32_t pass) {
  // Unlike the actor's, this transform survives the pass, so a prop set once keeps drawing in
  // place.
  if (pass != 2 || !scene || !has_transform) return;
  Presentation_SetupPropMaterial(reinterpret_cast<const float*>(&transform), 0.0f);
  MAL::PlaceParts(scene, transform);
  DrawInstance(scene);
}

void Arena_MeasureSceneCopy(GFX_SCENE_INSTANCE* scene, uint32_t* size, uint32_t* alignment) {
  *size = 0;
  *alignment = 1;
  if (!scene) return;
  uint32_t bytes = 0, align = 1;
  scene->GetCloneSize(ARENA_MODEL_CLONE_FLAGS, &bytes, &align, nullptr, nullptr);
  *size = bytes;
  *alignment = align ? align : 1;
}

GFX_SCENE_INSTANCE* Arena_CloneSceneInstance(GFX_SCENE_INSTANCE* scene, uint8_t** cursor) {
  if (!scene || !cursor || !*cursor) return nullptr;
  uint32_t size = 0, alignment = 1;
  Arena_MeasureSceneCopy(scene, &size, &alignment);
  // The measured size excludes this padding, so the block needs room for both. With the cursor at
  // 0x1008, alignment 16 and size 0x200, the copy lands at 0x1010 and the cursor ends at 0x1210.
  auto* at = reinterpret_cast<uint8_t*>(MAL::AlignUp(reinterpret_cast<uintptr_t>(*cursor), alignment));
  GFX_SCENE_INSTANCE* copy = scene->Clone(ARENA_MODEL_CLONE_FLAGS, at, nullptr, nullptr);
  // A failed clone leaves the cursor alone, so the next one reuses the space.
  if (copy) *cursor = at + size;
  return copy;
}

void Arena_MarkSceneParts(uint32_t bits, GFX_SCENE_INSTANCE* scene) {
  GFX_SCENE_PART* parts = MAL::Parts(scene);
  // Bit 4 is set whatever the caller passes, and flags already present stay: passing 8 adds 12.
  for (int32_t i = 0; parts && i < scene->part_count; ++i) parts[i].flags |= bits | 4u;
}

MODEL_ACTOR_OLDSCHOOL::MODEL_ACTOR_OLDSCHOOL(GFX_SCENE_INSTANCE* main, GFX_SCENE_INSTANCE* second, uint32_t size,
                                             uint32_t alignment, int32_t kind)
    : list_kind(kind), main_scene(main), second_scene(second) {
  uint64_t bytes = size;
  uint64_t largest = alignment ? alignment : 16;
  // Sums in the order the copying constructor clones, main then second, so the padding agrees.
  // Size 100 at 16, then scenes of 50 at 16 and 40 at 32, gives 162, then 232, rounded up to 256.
  for (GFX_SCENE_INSTANCE* scene : {main, second}) {
    if (!scene) continue;
    uint32_t n = 0, a = 1;
    Arena_MeasureSceneCopy(scene, &n, &a);
    bytes = MAL::AlignUp(bytes, a) + n;
    if (a > largest) largest = a;
  }
  bytes = MAL::AlignUp(bytes, largest);
  // The sum is 64-bit, so a total too large for the field saturates instead of wrapping to a small
  // size.
  clone_size = bytes <= 0xFFFFFFFFull ? static_cast<uint32_t>(bytes) : 0xFFFFFFFFu;
  clone_align = static_cast<uint32_t>(largest);
  Arena_MarkSceneParts(8, main);
}

MODEL_ACTOR_OLDSCHOOL::MODEL_ACTOR_OLDSCHOOL(const MODEL_ACTOR_OLDSCHOOL& from, uint8_t** cursor)
    : list_kind(from.list_kind), owns_scenes(1) {
  clone_size = from.clone_size;
  clone_align = from.clone_align;
  // The cursor must start past the object's own bytes, in a block aligned to clone_align, for the
  // measured total to hold.
  main_scene = Arena_CloneSceneInstance(from.main_scene, cursor);
  second_scene = Arena_CloneSceneInstance(from.second_scene, cursor);
}

MODEL_ACTOR_OLDSCHOOL::~MODEL_ACTOR_OLDSCHOOL() {
  // A copy's instances leave their textures' user lists; their memory is
  // the owner's, so nothing is freed here.
  if (owns_scenes)
    for (GFX_SCENE_INSTANCE* scene : {second_scene, main_scene})
      if (scene) Gfx_UnbindSceneData(scene, nullptr);
  main_scene = second_scene = nullptr;
  has_transform = 0;
  clone_size = sizeof(MODEL_ACTOR_OLDSCHOOL);
  clone_align = 16;
}

void MODEL_ACTOR_OLDSCHOOL::SetFrameInput(const KZMATRIX* t, const float m[3]) {
  if (!IsReady()) return;
  // A null transform hides the actor until a later call supplies one; null motion is stored as
  // zeros.
  has_transform = t != nullptr;
  if (t) transform = *t;
  for (int k = 0; k < 3; ++k) motion[k] = m ? m[k] : 0.0f;
}

void MODEL_ACTOR_OLDSCHOOL::Update(float value) {
  for (GFX_SCENE_INSTANCE* scene : {main_scene, second_scene})
    if (scene) scene->AdvanceTime(value);
}

void MODEL_ACTOR_OLDSCHOOL::RenderPass(int32_t pass) {
  if (!IsReady() || !has_transform) return;
  switch (pass) {
    case 1:
      if (!MAL::Parts(second_scene)) return;
      MAL::PlaceParts(second_scene, transform);
      DrawInstance(second_scene);
      return;
    case 2:
      Presentation_SetupPropMaterial(reinterpret_cast<const float*>(&transform), 0.0f);
      MAL::PlaceParts(main_scene, transform);
      DrawInstance(main_scene);
      return;
    case 3:
      // Ends the frame's drawing: later passes do nothing until SetFrameInput supplies a transform
      // again.
      has_transform = 0;
      return;
    default:
      return;
  }
}
