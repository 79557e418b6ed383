/*
 * Clones one scene instance several times into a single main-heap block and takes the set apart
 * again. The block has no pointer of its own: the last array element marks its start, so both
 * functions reach the allocation through out[n - 1]. The release needs the same count and flag as
 * the clone, since the flag tells whether out[0] is a copy or the borrowed source.
 */
#include "presentation/arena/models/scene_copies.h"

#include "engine/memory/main_heap.h"
#include "render/command/module_data.h"
#include "render/scene/scene_binding.h"
#include "render/scene/scene_instance.h"

void Arena_CloneSceneInstances(GFX_SCENE_INSTANCE* source, GFX_SCENE_INSTANCE** out, int32_t n, uint32_t kind,
                               int32_t include_source, uint32_t file_hash, uint32_t line) {
  if (!out || n <= 0) return;
  for (int32_t i = 0; i < n; ++i) out[i] = nullptr;
  if (!source) return;
  const int32_t copies = include_source ? n : n - 1;
  if (!include_source) out[0] = source;
  if (copies <= 0) return;
  uint32_t size = 0, alignment = 1;
  source->GetCloneSize(kind, &size, &alignment, nullptr, nullptr);
  if (!alignment) alignment = 1;
  // Rounds the size up so that each copy in the block starts aligned: size 100 with alignment 16
  // gives a stride of 112.
  const uint32_t stride = (size + alignment - 1) / alignment * alignment;
  const uint64_t bytes = uint64_t{stride} * static_cast<uint64_t>(copies);
  KZHEAPINTERFACE* heap = Main_GetMainHeap();
  if (!heap || !stride || bytes > 0xFFFFFFFFull) return;
  auto* block = static_cast<uint8_t*>(heap->Alloc(static_cast<uint32_t>(bytes), alignment, KZHEAP_PLACEMENT_DEFAULT,
                                                  file_hash, line));
  if (!block) return;
  // The first copy goes last: the block starts at out[n - 1].
  for (int32_t c = 0; c < copies; ++c) out[n - 1 - c] = source->Clone(kind, block + uint64_t{stride} * c, nullptr, nullptr);
  if (!out[n - 1]) {
    // A copy that failed at the block's start leaves nothing to free it by.
    for (int32_t c = 1; c < copies; ++c)
      if (out[n - 1 - c]) Gfx_UnbindSceneData(out[n - 1 - c], nullptr);
    for (int32_t c = 0; c < copies; ++c) out[n - 1 - c] = nullptr;
    heap->Free(block, file_hash, line);
  }
}

void Arena_ReleaseSceneInstances(GFX_SCENE_INSTANCE** out, int32_t n, int32_t include_source, uint32_t file_hash,
                                 uint32_t line) {
  if (!out || n <= 0) return;
  if (out[0]) {
    const int32_t first = include_source ? 0 : 1;
    bool any = false;
    // A borrowed source at out[0] is skipped. The pointers stay in the array during the loop
    // because out[n - 1] is still needed to free the block.
    for (int32_t i = first; i < n; ++i) {
      if (!out[i]) continue;
      Gfx_CallFrameHook();
      Gfx_UnbindSceneData(out[i], nullptr);
      any = true;
    }
    if (any && out[n - 1])
      if (KZHEAPINTERFACE* heap = Main_GetMainHeap()) heap->Free(out[n - 1], file_hash, line);
  }
  for (int32_t i = 0; i < n; ++i) out[i] = nullptr;
}
