// Target bindings and target copies replayed on a device: the headless one
// and the OpenGL one (Mesa through EGL; skipped with a message where the
// machine gives no OpenGL 3.3 context). A target cleared and copied gives
// the copy's texture the cleared pixels, through StretchRect into a
// target texture and through memory into a plain one.
#include <gtest/gtest.h>

#include <new>
#include <vector>

#include "engine/memory/window.h"
#include "platform/gpu/gl_device.h"
#include "render/command/command_frame.h"
#include "render/command/writer_state.h"
#include "render/device/headless_device.h"
#include "render/frame/device_setup.h"
#include "render/frame/frame_cycle.h"
#include "render/resource/texture_device.h"
#include "tests/render/command/replay_device_fixture.h"

namespace target_replay_test {

using replay_device_fixture::REPLAY_DEVICE_TEST;

constexpr uint32_t kArgb = 21;
constexpr uint32_t kEdge = 16;

// Textures in the window, their device objects made on the test's device.
struct TEXTURES {
  struct BLOCK {
    GFX_TEXTURE target;  // a render-target texture
    GFX_TEXTURE into;    // a second one, the StretchRect path's destination
    GFX_TEXTURE plain;   // a managed texture with pixel memory
    alignas(16) uint8_t pixels[kEdge * kEdge * 4];
  };
  TEXTURES() {
    Gfx_InitDeviceState(nullptr, nullptr);
    memory = Window_AllocPages(sizeof(BLOCK), 1);
    b = new (memory) BLOCK();
    Gfx_CreateRenderTarget(&b->target, kArgb, kEdge, kEdge, 1, 1, 1, nullptr, nullptr, 0);
    Gfx_CreateRenderTarget(&b->into, kArgb, kEdge, kEdge, 1, 1, 1, nullptr, nullptr, 0);
    Gfx_CreateTexture(&b->plain, kArgb, kEdge, kEdge, 1, 1, 1, b->pixels, 1, 0, nullptr, 0);
    for (GFX_TEXTURE* t : {&b->target, &b->into, &b->plain}) Gfx_CreateGpuObjectNow(&t->device);
  }
  ~TEXTURES() {
    for (GFX_TEXTURE* t : {&b->target, &b->into, &b->plain}) {
      t->last_use = 0;  // the frames were replayed in place
      Gfx_ReleaseTexture(t);
    }
    Window_FreePages(memory, sizeof(BLOCK));
    Gfx_ReleaseDeviceState();
  }
  uint32_t Plain(uint32_t x, uint32_t y) const {
    return reinterpret_cast<const uint32_t*>(b->pixels)[y * kEdge + x];
  }
  void* memory;
  BLOCK* b;
};

class TARGET_REPLAY : public REPLAY_DEVICE_TEST {
 protected:
  // A surface's pixels as A8R8G8B8 rows.
  std::vector<uint32_t> Read(GPU_HANDLE surface, uint32_t w, uint32_t h) {
    std::vector<uint32_t> out(w * h);
    EXPECT_EQ(device->GetRenderTargetData(surface, out.data(), w * 4), GPU_OK);
    return out;
  }
  std::vector<uint32_t> ReadTexture(GFX_TEXTURE* t) {
    GPU_HANDLE s = 0;
    EXPECT_EQ(device->GetSurfaceLevel(Gfx_PeekGpuObject(&t->device), 0, &s), GPU_OK);
    std::vector<uint32_t> out = Read(s, t->width, t->height);
    device->Release(s);
    return out;
  }
  void Clear(uint32_t colour) { Gfx_ClearColor(writer, GPU_CLEAR_TARGET, colour, 1.0f, 0, 0); }

  // The target cleared, its right half cleared again; the whole copied
  // into a target texture and its left 8 x 8 into (4, 4) of the plain one.
  void ClearAndCopy(TEXTURES& t) {
    Gfx_SetWriterTargets(writer, &t.b->target, nullptr, 0, 0, 0);
    Clear(0xFF204060u);
    Gfx_CopyTargetToTexture(writer, 0, &t.b->into, 0, 0, 0, nullptr, nullptr, nullptr);
    const GFX_TARGET_RECT from{0, 0, 8, 8}, to{4, 4, 12, 12};
    Gfx_CopyTargetToTexture(writer, 0, &t.b->plain, 0, 0, 0, &from, &to, nullptr);
    Replay();
    EXPECT_STREQ(Gfx_GetReplayError(), "");
  }
};

TEST_F(TARGET_REPLAY, ACopiedTargetGivesBothKindsOfTextureItsPixels) {
  TEXTURES t;
  ClearAndCopy(t);
  const std::vector<uint32_t> into = ReadTexture(&t.b->into);
  EXPECT_EQ(into[0], 0xFF204060u);
  EXPECT_EQ(into[kEdge * kEdge - 1], 0xFF204060u);
  EXPECT_EQ(t.Plain(4, 4), 0xFF204060u) << "through memory";
  EXPECT_EQ(t.Plain(11, 11), 0xFF204060u);
  EXPECT_EQ(t.Plain(3, 4), 0u) << "outside the rectangle, the pixels stay";
  EXPECT_EQ(t.Plain(12, 11), 0u);
  EXPECT_EQ(ReadTexture(&t.b->plain)[5 * kEdge + 5], 0xFF204060u) << "uploaded again";
  EXPECT_EQ(t.b->plain.flags & 0x40000000u, 0u) << "no longer busy";
}

// Kind 47 reaches the device: the target's level surface as colour target,
// none as depth; an empty slot 0 binds the back buffer. A copy onto the
// slot's own texture records nothing.
TEST_F(TARGET_REPLAY, BindingsReachTheDeviceAndAnEmptySlotZeroIsTheBackBuffer) {
  TEXTURES t;
  const uint8_t* start = writer->cur;
  Gfx_SetWriterTargets(writer, &t.b->target, nullptr, 0, 0, 0);
  Gfx_CopyTargetToTexture(writer, 0, &t.b->target, 0, 0, 0, nullptr, nullptr, nullptr);
  Clear(0xFF000000u);
  std::vector<int32_t> kinds = Kinds(start, writer->cur);
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), GFX_CMD_COPY_TARGET), 0);
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), GFX_CMD_BIND_TARGET), 2);
  Replay();
  GPU_HANDLE level = 0;
  ASSERT_EQ(device->GetSurfaceLevel(Gfx_PeekGpuObject(&t.b->target.device), 0, &level), GPU_OK);
  const auto colour = Calls(17), depth = Calls(18);
  ASSERT_FALSE(colour.empty());
  EXPECT_EQ(colour.back().args[0], 0u);
  EXPECT_EQ(colour.back().args[1], level);
  ASSERT_FALSE(depth.empty());
  EXPECT_EQ(depth.back().args[0], 0u);
  EXPECT_EQ(Gfx_GetDeviceStateModule()->targets[0], &t.b->target);
  device->Release(level);
  NewFrame();
  Gfx_SetWriterTargetSlot(writer, 0, nullptr, 0, 0, 0);
  Clear(0xFF000000u);
  Replay();
  GPU_HANDLE back = 0, swap_depth = 0;
  ASSERT_EQ(device->GetBackBuffer(0, 0, &back), GPU_OK);
  ASSERT_EQ(device->GetSwapChainDepthStencil(&swap_depth), GPU_OK);
  ASSERT_FALSE(Calls(17).empty());
  EXPECT_EQ(Calls(17).back().args[1], back);
  EXPECT_EQ(Gfx_GetDeviceStateModule()->targets[0], Gfx_GetBackBuffer());
  device->Release(back);
  device->Release(swap_depth);
}

class GL_TARGET_REPLAY : public TARGET_REPLAY {
 protected:
  GPU_DIRECT3D* MakeDirect3D() override { return PlatformGl_CreateDirect3D(0); }
  int32_t SkipWithoutDevice() override { return 1; }
  const char* WhyNoDevice() override { return PlatformGl_GetError(); }
};

TEST_F(GL_TARGET_REPLAY, ACopiedTargetGivesBothKindsOfTextureItsPixels) {
  TEXTURES t;
  ClearAndCopy(t);
  const std::vector<uint32_t> into = ReadTexture(&t.b->into);
  EXPECT_EQ(into[0], 0xFF204060u);
  EXPECT_EQ(into[kEdge * kEdge - 1], 0xFF204060u);
  EXPECT_EQ(t.Plain(4, 4), 0xFF204060u) << "through memory";
  EXPECT_EQ(t.Plain(11, 11), 0xFF204060u);
  EXPECT_EQ(t.Plain(3, 4), 0u);
  void* data = nullptr;
  uint32_t pitch = 0;
  ASSERT_EQ(device->LockRect(Gfx_PeekGpuObject(&t.b->plain.device), 0, &data, &pitch, GPU_LOCK_READONLY), GPU_OK);
  EXPECT_EQ(static_cast<const uint32_t*>(data)[5 * (pitch / 4) + 5], 0xFF204060u) << "uploaded again";
  device->UnlockRect(Gfx_PeekGpuObject(&t.b->plain.device), 0);
}

}  // namespace target_replay_test
