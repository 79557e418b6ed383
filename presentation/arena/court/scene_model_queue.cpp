/*
 * Keeps a fixed array of matrix and scene name pairs that a pass walks in queue order, looking
 * each scene up by name as it goes. Running a pass leaves the entries in place, so several passes
 * can draw the same queue until a flush with keep 0 or the end call resets the count.
 */
#include "presentation/arena/court/scene_model_queue.h"

#include "presentation/arena/models/arena_model.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_part.h"

namespace scene_model_queue_local {
struct ENTRY {
  KZMATRIX matrix;
  uint32_t name;
};
ENTRY g_entries[ARENA_SCENE_QUEUE_ENTRIES];
int32_t g_count = 0;
}  // namespace scene_model_queue_local

int32_t Arena_QueueSceneModel(const KZMATRIX* matrix, uint32_t name) {
  using namespace scene_model_queue_local;
  if (!matrix || g_count >= ARENA_SCENE_QUEUE_ENTRIES) return 0;
  g_entries[g_count++] = {*matrix, name};
  return 1;
}

int32_t Arena_GetSceneQueueCount() { return scene_model_queue_local::g_count; }

int32_t Arena_RunSceneQueuePass(int32_t pass) {
  using namespace scene_model_queue_local;
  int32_t drawn = 0;
  ARENA_PASS_STATE bracket(pass);
  for (int32_t i = 0; i < g_count; ++i) {
    GFX_SCENE_INSTANCE* scene = Arena_FindScene(g_entries[i].name, 0);
    if (!scene || !scene->parts) continue;
    auto* parts = reinterpret_cast<GFX_SCENE_PART*>(scene->Parts());
    for (int32_t p = 0; p < scene->part_count; ++p) {
      // The matrix goes into the loaded scene's own parts, so entries that share a name overwrite
      // each other's and it has to be set again before each draw.
      parts[p].local = g_entries[i].matrix;
      Gfx_ComputeScenePartMatrices(&parts[p]);
      Arena_DrawScenePart(&parts[p]);
    }
    ++drawn;
  }
  return drawn;
}

void Arena_FlushSceneQueue(int32_t, int32_t keep) {
  if (!keep) scene_model_queue_local::g_count = 0;
}

void Arena_EndSceneQueue() { scene_model_queue_local::g_count = 0; }
