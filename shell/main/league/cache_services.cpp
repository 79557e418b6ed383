#include "shell/main/league/cache_services.h"

#include <new>

#include "league/game_mode/state/shared_cache.h"
#include "online/session/online_frame.h"
#include "presentation/replay/heap_allocators.h"
#include "render/device/headless_device.h"
#include "render/effects/screen_transition.h"
#include "render/resource/gpu_resource.h"

namespace cache_services_local {

int32_t ComputeSize(uint32_t format, uint32_t width, uint32_t height, uint32_t levels, uint32_t,
                    uint32_t* out_size, uint32_t* out_alignment) {
  GFX_TEXTURE probe;
  if (levels == 0 || !Gfx_CreateTexture(&probe, format, width, height, 1, 1, levels, nullptr, 1, 0, nullptr, 0))
    return 0;
  Gfx_ReleaseTexture(&probe);
  return Gfx_ComputeTextureSize(format, width, height, 1, 1, levels, out_size, out_alignment, 0, nullptr);
}

// The record goes in the address window, not in the slot's storage (the
// caches are outside it): a sampler names its texture by window offset and
// only a record in the window is given a device object.
GFX_TEXTURE* Create(void*, uint32_t format, uint32_t width, uint32_t height, uint32_t levels, uint32_t,
                    void* pixels) {
  void* memory = levels ? Gfx_AllocGraphicsMemory(sizeof(GFX_TEXTURE), alignof(GFX_TEXTURE)) : nullptr;
  if (!memory) return nullptr;
  GFX_TEXTURE* texture = new (memory) GFX_TEXTURE();
  if (!Gfx_CreateTexture(texture, format, width, height, 1, 1, levels, nullptr, 1, 0, nullptr, 0)) {
    Gfx_FreeGraphicsMemory(memory);
    return nullptr;
  }
  if (pixels && !Gfx_AttachTextureMemory(texture, pixels)) {
    Gfx_ReleaseTexture(texture);  // it is in the list of live textures
    Gfx_FreeGraphicsMemory(memory);
    return nullptr;
  }
  // Its device object is made where the device lives.
  Gfx_RequestGpuObject(&texture->device, 0, nullptr);
  return texture;
}

// The pixels belong to the cache's heap, not the device's: never freed here.
void Release(GFX_TEXTURE* texture) {
  texture->flags &= ~GFX_TEXTURE_OWNS_DATA;
  Gfx_ReleaseTexture(texture);
  Gfx_FreeGraphicsMemory(texture);
}

}  // namespace cache_services_local

void Main_InstallCacheServices() {
  static const GAMEMODE_CACHE_SERVICES services = {
      .is_sync_point_reached = Online_IsSyncPointReached,
      .consume_sync_point = Online_ConsumeSyncPoint,
      .signal_sync_point = Online_SignalSyncPoint,
      .is_screen_transition_running = Gfx_IsScreenTransitionActive,
      // No overlay scenes or presentation states exist yet.
      .count_pending_scenes = nullptr,
      .is_presentation_busy = nullptr,
      .add_heap_allocators = Replay_AddHeapAllocators,
      .clear_heap_allocators = Replay_RemoveHeapAllocators,
      .compute_texture_size = cache_services_local::ComputeSize,
      .create_texture = cache_services_local::Create,
      .release_texture = cache_services_local::Release,
  };
  GameMode_SetCacheServices(&services);
}
