#include "shell/main/cache_services.h"

#include <new>

#include "league/game_mode/state/shared_cache.h"
#include "online/session/online_frame.h"
#include "presentation/replay/heap_allocators.h"
#include "render/device/headless_device.h"
#include "render/effects/screen_transition.h"

namespace cache_services_local {

static_assert(sizeof(GFX_TEXTURE) <= SHARED_RESOURCE_TEXTURE_RECORD_BYTES, "a cache slot holds the texture record");
static_assert(alignof(GFX_TEXTURE) <= 16, "a cache slot's record is 16-byte aligned");

int32_t ComputeSize(uint32_t format, uint32_t width, uint32_t height, uint32_t levels, uint32_t,
                    uint32_t* out_size, uint32_t* out_alignment) {
  GFX_TEXTURE probe;
  if (levels == 0 || !Gfx_CreateTexture(&probe, format, width, height, 1, 1, levels, nullptr, 1, 0, nullptr, 0))
    return 0;
  Gfx_ReleaseTexture(&probe);
  return Gfx_ComputeTextureSize(format, width, height, 1, 1, levels, out_size, out_alignment, 0, nullptr);
}

GFX_TEXTURE* Create(void* record, uint32_t format, uint32_t width, uint32_t height, uint32_t levels, uint32_t,
                    void* pixels) {
  GFX_TEXTURE* texture = new (record) GFX_TEXTURE();
  if (levels == 0 || !Gfx_CreateTexture(texture, format, width, height, 1, 1, levels, nullptr, 1, 0, nullptr, 0))
    return nullptr;
  if (pixels && !Gfx_AttachTextureMemory(texture, pixels)) {
    Gfx_ReleaseTexture(texture);  // it is in the list of live textures
    return nullptr;
  }
  return texture;
}

// The pixels belong to the cache's heap, not the device's: never freed here.
void Release(GFX_TEXTURE* texture) {
  texture->flags &= ~GFX_TEXTURE_OWNS_DATA;
  Gfx_ReleaseTexture(texture);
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
      .clear_heap_allocators = Replay_ClearHeapAllocators,
      .compute_texture_size = cache_services_local::ComputeSize,
      .create_texture = cache_services_local::Create,
      .release_texture = cache_services_local::Release,
  };
  GameMode_SetCacheServices(&services);
}
