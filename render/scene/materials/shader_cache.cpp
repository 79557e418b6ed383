#include "render/scene/materials/shader_cache.h"

#include <new>
#include <string>

#include "engine/core/boot.h"
#include "engine/memory/memory.h"
#include "render/frame/frame_cycle.h"
#include "render/resource/gpu_resource.h"
#include "render/scene/scene_module.h"

namespace shader_cache_local {

GFX_SHADER_REGISTRY*& Cached() {
  static GFX_SHADER_REGISTRY* registry = nullptr;
  return registry;
}

// Deferred-release types of the two kinds of device shader.
constexpr int32_t kVertexShaderType = 2;
constexpr int32_t kPixelShaderType = 3;

}  // namespace shader_cache_local

GFX_SHADER_REGISTRY* Gfx_GetShaderRegistry() {
  GFX_SHADER_REGISTRY*& cached = shader_cache_local::Cached();
  if (cached) return cached;
  KZBOOT_GLOBAL_MODULE_DATA* boot = Util_GetBootModuleData();
  if (void* found = Util_FindBootEntry(boot, GFX_SHADER_REGISTRY_KEY)) {
    cached = static_cast<GFX_SHADER_REGISTRY*>(found);
    return cached;
  }
  // The registry's links are window offsets: it lives in the window.
  void* memory = Gfx_AllocStaticSceneMemory(sizeof(GFX_SHADER_REGISTRY), 16);
  if (!memory) return nullptr;
  auto* r = new (memory) GFX_SHADER_REGISTRY{};
  r->version = 0x10001;
  Util_SetBootEntry(boot, GFX_SHADER_REGISTRY_KEY, r);
  cached = r;
  return r;
}

uint32_t Gfx_GetShaderObject(GFX_SHADER_PROGRAM* record) {
  if (!record) return 0;
  if (!record->device_object && record->bytecode) Gfx_CreateShaderObject(record);
  return record->device_object;
}

void Gfx_CreateShaderObject(GFX_SHADER_PROGRAM* record) {
  GFX_SHADER_REGISTRY* r = Gfx_GetShaderRegistry();
  if (!r || !record || !record->bytecode) return;
  // Device access is given back at the end unless the thread held it.
  const int32_t held = Gfx_HoldsDevice();
  const int32_t taken = !held && Gfx_BeginDeviceAccess();
  struct GIVE_BACK {
    int32_t taken;
    ~GIVE_BACK() {
      if (taken) Gfx_EndDeviceAccess();
    }
  } give_back{taken};
  UTIL_LOCK* lock = Gfx_GetSceneLock();
  if (!lock) return;
  UTIL_SCOPED_LOCK scoped(*lock);
  if (!r->head.next && !r->head.previous) r->head.next = r->head.previous = &r->head;
  GPU_DEVICE* device = Gfx_GetThreadDevice();
  const uint32_t kind = record->Kind();
  if (!device || kind > 1 || record->device_object) return;
  const char* text = static_cast<const char*>(Window_FromOffset(record->bytecode));
  for (GFX_SHADER_PROGRAM* p = r->head.next.get(); p && p != &r->head; p = p->next.get()) {
    if (p->Kind() != kind || p->size != record->size || !p->device_object) continue;
    if (Util_CompareMemory(static_cast<const char*>(Window_FromOffset(p->bytecode)), text, record->size) != 0) continue;
    record->device_object = p->device_object;
    device->AddRef(record->device_object);
    break;
  }
  if (!record->device_object) {
    // The device takes NUL-ended text; the record's bytes need not end so.
    const std::string source(text, record->size);
    GPU_HANDLE made = 0;
    const int32_t result =
        kind == 0 ? device->CreateVertexShader(source.c_str(), &made) : device->CreatePixelShader(source.c_str(), &made);
    if (result != GPU_OK || !made) {
      record->device_object = 0;
      return;
    }
    record->device_object = made;
  }
  if (kind == 0)
    r->vertex_count += 1;
  else
    r->pixel_count += 1;
  GFX_SHADER_PROGRAM* last = r->head.previous.get();
  record->next = &r->head;
  record->previous = last;
  last->next = record;
  r->head.previous = record;
}

void Gfx_ReleaseShaderObject(void*, void*, GFX_SHADER_PROGRAM* record) {
  GFX_SHADER_REGISTRY* r = Gfx_GetShaderRegistry();
  if (!r || !record || record->Kind() > 1) return;
  if (UTIL_LOCK* lock = Gfx_GetSceneLock()) {
    UTIL_SCOPED_LOCK scoped(*lock);
    if (record->next && record->next.get() != record) {
      record->next->previous = record->previous;
      record->previous->next = record->next;
      if (record->Kind() == 0)
        r->vertex_count -= 1;
      else
        r->pixel_count -= 1;
    }
    record->next = record->previous = record;
  }
  const uint32_t object = record->device_object;
  record->device_object = 0;
  if (object)
    Gfx_DeferGpuRelease(record->Kind() == 1 ? shader_cache_local::kPixelShaderType
                                            : shader_cache_local::kVertexShaderType,
                        object);
}

void Gfx_ForgetShaderObjects() {
  GFX_SHADER_REGISTRY* r = Gfx_GetShaderRegistry();
  UTIL_LOCK* lock = Gfx_GetSceneLock();
  if (!r || !lock) return;
  UTIL_SCOPED_LOCK scoped(*lock);
  GFX_SHADER_PROGRAM* p = r->head.next.get();
  while (p && p != &r->head) {
    GFX_SHADER_PROGRAM* next = p->next.get();
    p->device_object = 0;
    p->next = p->previous = p;
    p = next;
  }
  r->head.next = r->head.previous = &r->head;
  r->vertex_count = r->pixel_count = 0;
}

void Gfx_VisitSceneDefinitions() {
  GFX_SCENE_MODULE_DATA* m = Gfx_GetSceneModuleData();
  if (!m) return;
  UTIL_SCOPED_LOCK scoped(m->scene_lock);
  for (GFX_SCENE_DEFINITION* d = m->sentinel.next.get(); d && d != &m->sentinel; d = d->next.get()) {
  }
}
