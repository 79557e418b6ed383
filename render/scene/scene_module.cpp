#include "render/scene/scene_module.h"

#include <cstring>
#include <new>

#include "engine/core/boot.h"
#include "render/scene/materials/texture_slot.h"

namespace scene_module_local {

constexpr uint32_t kStaticBytes = 256 * 1024;

struct STATIC_BLOCK {
  uint8_t* base = nullptr;
  uint32_t used = 0;
};
STATIC_BLOCK& Block() {
  static STATIC_BLOCK block;
  return block;
}

}  // namespace scene_module_local

void* Gfx_AllocStaticSceneMemory(uint32_t bytes, uint32_t alignment) {
  scene_module_local::STATIC_BLOCK& b = scene_module_local::Block();
  if (!b.base) {
    b.base = static_cast<uint8_t*>(Window_AllocPages(scene_module_local::kStaticBytes, 1));
    if (!b.base) return nullptr;
  }
  if (alignment == 0) alignment = 1;
  const uint32_t at = (b.used + alignment - 1) / alignment * alignment;
  if (at > scene_module_local::kStaticBytes || bytes > scene_module_local::kStaticBytes - at) return nullptr;
  b.used = at + bytes;
  std::memset(b.base + at, 0, bytes);
  return b.base + at;
}

GFX_SCENE_MODULE_DATA* Gfx_GetSceneModuleData() {
  KZBOOT_GLOBAL_MODULE_DATA* boot = Util_GetBootModuleData();
  if (void* found = Util_FindBootEntry(boot, GFX_SCENE_MODULE_KEY)) return static_cast<GFX_SCENE_MODULE_DATA*>(found);
  void* memory = Gfx_AllocStaticSceneMemory(sizeof(GFX_SCENE_MODULE_DATA), 16);
  if (!memory) return nullptr;
  auto* m = new (memory) GFX_SCENE_MODULE_DATA{};
  m->scene_lock.Init();
  m->sentinel.next = &m->sentinel;
  m->sentinel.previous = &m->sentinel;
  m->parked.next = &m->parked;
  m->parked.previous = &m->parked;
  Util_SetBootEntry(boot, GFX_SCENE_MODULE_KEY, m);
  return m;
}

UTIL_LOCK* Gfx_GetSceneLock() {
  GFX_SCENE_MODULE_DATA* m = Gfx_GetSceneModuleData();
  return m ? &m->scene_lock : nullptr;
}

void Gfx_StartSceneModule() {
  GFX_SCENE_MODULE_DATA* m = Gfx_GetSceneModuleData();
  if (!m || m->start_count++ != 0) return;
  // Bindings made before the first start take their states now and leave
  // the parked list.
  while (m->parked.next.get() != &m->parked) {
    GFX_TEXTURE_BINDING* b = m->parked.next.get();
    Gfx_UnlinkBinding(b);
    Gfx_CompleteSamplerStates(b, nullptr);
  }
}
