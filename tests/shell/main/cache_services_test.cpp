#include "shell/main/cache_services.h"

#include <gtest/gtest.h>

#include "engine/memory/main_heap.h"
#include "league/game_mode/state/shared_cache.h"
#include "render/device/headless_device.h"
#include "render/command/module_data.h"
#include "render/scene/texture_slot.h"

namespace cache_services_test {

TEST(CacheServices, CacheTexturesAreDeviceTexturesOverSlotBMemory) {
  Main_InstallCacheServices();
  KZHEAPINTERFACE* heap = Main_GetMainHeap();
  // Made at their first use, kept for the program.
  Gfx_GetTextureLock();
  Gfx_GetModuleData();
  SHARED_RESOURCE_CACHE* cache = GameMode_GetSharedCache(GAMEMODE_CACHE_FRONT_END);
  uint32_t blocks = heap->GetAllocatedCount();
  ASSERT_EQ(GameMode_StartResourceCache(cache, heap, heap, 0x100000, 0), 0);
  EXPECT_NE(GameMode_GetResourceCacheAllocators(cache)->entries[0].kind_hash, 0u) << "lists built over the slots";
  GFX_TEXTURE* texture = GameMode_CreateCacheTexture(cache, GFX_FORMAT_A8R8G8B8, 16, 8, 1, 2, 1, 1);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width, 16);
  ASSERT_NE(Gfx_GetTextureData(texture), nullptr);
  EXPECT_TRUE(GameMode_GetResourceCacheHeap(cache, 1)->Contains(Gfx_GetTextureData(texture)));
  EXPECT_EQ(GameMode_CreateCacheTexture(cache, 12345, 16, 8, 1, 2, 1, 1), nullptr) << "a format the device refuses";
  GameMode_ReleaseCacheTexture(cache, texture);
  EXPECT_EQ(GameMode_GetResourceCacheHeap(cache, 1)->GetAllocatedCount(), 0u);
  EXPECT_EQ(GameMode_StopResourceCache(cache), 0);
  EXPECT_EQ(heap->GetAllocatedCount(), blocks);
  GameMode_SetCacheServices(nullptr);
}

}  // namespace cache_services_test
