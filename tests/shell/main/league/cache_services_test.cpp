#include "audio/voice/voice_engine.h"
#include "shell/main/league/cache_services.h"

#include <gtest/gtest.h>

#include "engine/memory/main_heap.h"
#include "league/game_mode/state/shared_cache.h"
#include "render/device/headless_device.h"
#include "render/command/module_data.h"
#include "render/effects/screen_transition.h"
#include "render/render_services.h"
#include "render/resource/gpu_resource.h"
#include "render/command/command_list.h"
#include "render/frame/frame_cycle.h"
#include "render/frame/gpu_thread.h"
#include "render/scene/materials/texture_slot.h"
#include "shell/main/run/render_services.h"
#include "tests/support/pipeline_fixture.h"

namespace cache_services_test {

TEST(CacheServices, CacheTexturesAreDeviceTexturesOverSlotBMemory) {
  Main_InstallCacheServices();
  KZHEAPINTERFACE* heap = Main_GetMainHeap();
  // Made at their first use, kept for the program.
  Gfx_GetTextureLock();
  Gfx_GetModuleData();
  Audio_GetMutexHeap();  // the audio data's default heap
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

namespace cache_services_transition_test {

// The shell's pools behind a screen transition in the frame cycle on the
// headless device: the front-end cache's texture takes the last frame's
// pixels at the next frame's start, and the Blend draw samples it.
class CachePoolTransition : public ::testing::Test, public pipeline_fixture::PIPELINE {
 protected:
  void SetUp() override {
    GFX_MODULE_DATA* m = Gfx_GetModuleData();
    kept = m->display_settings;
    m->display_settings.width = 64;  // a frame that fits the cache's slot memory
    m->display_settings.height = 32;
    SetUpPipeline();
    if (HasFatalFailure()) return;
    Main_InstallCacheServices();
    Main_InstallRenderServices();
    cache = GameMode_GetSharedCache(GAMEMODE_CACHE_FRONT_END);
    // A front end an earlier test of the process entered leaves its cache
    // started with its own slot memory: this one starts it afresh.
    while (GameMode_StopResourceCache(cache) > 0) {
    }
    ASSERT_EQ(GameMode_StartResourceCache(cache, Main_GetMainHeap(), Main_GetMainHeap(), 0x100000, 0), 0);
    ASSERT_EQ(Gfx_InitScreenTransitions(), 1);
  }
  void TearDown() override {
    Gfx_ShutdownScreenTransitions();
    if (cache) GameMode_StopResourceCache(cache);
    Gfx_SetRenderServices(nullptr);
    GameMode_SetCacheServices(nullptr);
    TearDownPipeline();
    Gfx_GetModuleData()->display_settings = kept;
  }
  SHARED_RESOURCE_CACHE* cache = nullptr;
  GFX_DISPLAY_MODE kept{};
};

TEST_F(CachePoolTransition, TheCacheTextureTakesTheLastFrameAndIsSampled) {
  Gfx_BeginFrame();
  Gfx_ClearFrame(0xFFFF0000u, 0, 1.0f);
  Gfx_EndFrame();
  Gfx_StartScreenTransition(0, 1.0f);  // a cut between two frames
  GFX_TEXTURE* capture = Gfx_GetScreenTransitionTexture();
  ASSERT_NE(capture, nullptr) << "a front-end pool slot";
  Gfx_WaitGpuIdle();
  GpuHeadless_ClearCalls(device);
  Gfx_BeginFrame();
  Gfx_ClearFrame(0xFF0000FFu, 0, 1.0f);
  Gfx_UpdateScreenTransition(0.25f);
  Gfx_DrawScreenTransition();
  Gfx_EndFrame();
  Gfx_WaitGpuIdle();
  const auto* pixels = reinterpret_cast<const uint32_t*>(Gfx_GetTextureData(capture));
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(pixels[0], 0xFFFF0000u) << "the frame before the cut";
  const GPU_HANDLE object = Gfx_PeekGpuObject(&capture->device);
  ASSERT_NE(object, 0u) << "made for the draw";
  int32_t sampled = 0;
  for (uint32_t i = 0; i < GpuHeadless_GetCallCount(device); ++i) {
    const GPU_HEADLESS_CALL* c = GpuHeadless_GetCall(device, i);
    sampled += c->method == GFX_CMD_SET_TEXTURE && c->args[0] == 0 && c->args[1] == object;
  }
  EXPECT_EQ(sampled, 1) << "stage 0 samples the capture";
}

}  // namespace cache_services_transition_test
