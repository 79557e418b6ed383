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

// A four-sample colour surface and depth surface, with the textures their
// resolves go to: one of the same size, one of half the size, and a plain
// one.
struct MULTISAMPLED {
  struct BLOCK {
    GFX_TEXTURE colour, depth, same, half, plain;
    alignas(16) uint8_t pixels[kEdge * kEdge * 4];
  };
  MULTISAMPLED() {
    Gfx_InitDeviceState(nullptr, nullptr);
    memory = Window_AllocPages(sizeof(BLOCK), 1);
    b = new (memory) BLOCK();
    GFX_TEXTURE_OPTIONS options{};
    options.words[4] = 4;  // samples
    options.words[7] = 1;
    Gfx_CreateRenderTarget(&b->colour, kArgb, kEdge, kEdge, 1, 1, 1, &options, nullptr, 0);
    Gfx_CreateRenderTarget(&b->depth, GPU_FMT_D24S8, kEdge, kEdge, 1, 1, 1, &options, nullptr, 0);
    Gfx_CreateRenderTarget(&b->same, kArgb, kEdge, kEdge, 1, 1, 1, nullptr, nullptr, 0);
    Gfx_CreateRenderTarget(&b->half, kArgb, kEdge / 2, kEdge / 2, 1, 1, 1, nullptr, nullptr, 0);
    Gfx_CreateTexture(&b->plain, kArgb, kEdge, kEdge, 1, 1, 1, b->pixels, 1, 0, nullptr, 0);
    for (GFX_TEXTURE* t : All()) Gfx_CreateGpuObjectNow(&t->device);
  }
  ~MULTISAMPLED() {
    for (GFX_TEXTURE* t : All()) {
      t->last_use = 0;
      Gfx_ReleaseTexture(t);
    }
    Window_FreePages(memory, sizeof(BLOCK));
    Gfx_ReleaseDeviceState();
  }
  std::vector<GFX_TEXTURE*> All() const { return {&b->colour, &b->depth, &b->same, &b->half, &b->plain}; }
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
  // Made, bound, cleared and resolved three ways: the resolves hold the
  // cleared colour. 0 when the device makes no four-sample surfaces.
  int ClearAndResolve(MULTISAMPLED& ms) {
    if (!Gfx_PeekGpuObject(&ms.b->colour.device) || !Gfx_PeekGpuObject(&ms.b->depth.device)) return 0;
    EXPECT_EQ(Gfx_GetTextureKind(&ms.b->colour), GFX_TEXTURE_KIND_COLOUR_SURFACE);
    Gfx_SetColorAndDepthTargets(writer, &ms.b->colour, &ms.b->depth, 0, 0, 0);
    Gfx_ClearColor(writer, 1, 1.0f, 0, 1, 0xFF806040u, 1);
    for (GFX_TEXTURE* to : {&ms.b->same, &ms.b->half, &ms.b->plain})
      Gfx_CopyTargetToTexture(writer, 0, to, 0, 0, 0, nullptr, nullptr, nullptr);
    const GFX_TARGET_RECT whole{0, 0, static_cast<int32_t>(kEdge), static_cast<int32_t>(kEdge)};
    const GFX_TARGET_RECT half{0, 0, static_cast<int32_t>(kEdge / 2), static_cast<int32_t>(kEdge / 2)};
    Gfx_CopyTargetToTexture(writer, 0, &ms.b->half, 0, 0, 0, &whole, &half, nullptr);  // scaled: filter 2
    Replay();
    EXPECT_STREQ(Gfx_GetReplayError(), "");
    return 1;
  }
  void Clear(uint32_t colour) { Gfx_ClearColor(writer, 0, 1.0f, 0, 0, colour, 1); }

  // The target cleared, its right half cleared again; the whole copied
  // into a target texture and its left 8 x 8 into (4, 4) of the plain one.
  void ClearAndCopy(TEXTURES& t) {
    Gfx_SetColorAndDepthTargets(writer, &t.b->target, nullptr, 0, 0, 0);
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

// The back buffer read through memory takes the device surface's size,
// not the record's (here shorter than the device's).
TEST_F(TARGET_REPLAY, TheBackBufferCopiesThroughMemoryAtTheDevicesSize) {
  TEXTURES t;
  Gfx_SetBackBufferSize(static_cast<int32_t>(Size()), 4);
  Gfx_SetTargetSlot(writer, 0, nullptr, 0, 0, 0);
  Clear(0xFF0000FFu);
  Gfx_CopyTargetToTexture(writer, 0, &t.b->plain, 0, 0, 0, nullptr, nullptr, nullptr);
  Replay();
  Gfx_SetBackBufferSize(static_cast<int32_t>(Size()), static_cast<int32_t>(Size()));
  EXPECT_EQ(t.Plain(0, 0), 0xFF0000FFu);
  EXPECT_EQ(t.Plain(kEdge - 1, 3), 0xFF0000FFu);
  EXPECT_EQ(t.Plain(0, 4), 0u) << "the record's four rows copied";
}

// Kind 47 reaches the device: the target's level surface as colour target,
// none as depth; an empty slot 0 binds the back buffer. A copy onto the
// slot's own texture records nothing.
TEST_F(TARGET_REPLAY, BindingsReachTheDeviceAndAnEmptySlotZeroIsTheBackBuffer) {
  TEXTURES t;
  const uint8_t* start = writer->cur;
  Gfx_SetColorAndDepthTargets(writer, &t.b->target, nullptr, 0, 0, 0);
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
  Gfx_SetTargetSlot(writer, 0, nullptr, 0, 0, 0);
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

TEST_F(TARGET_REPLAY, AMultisampledTargetResolvesIntoTargetsAndMemory) {
  MULTISAMPLED ms;
  ASSERT_EQ(ClearAndResolve(ms), 1);
  EXPECT_EQ(ReadTexture(&ms.b->same)[kEdge * kEdge - 1], 0xFF806040u);
  EXPECT_EQ(ReadTexture(&ms.b->half)[0], 0xFF806040u);
  EXPECT_EQ(reinterpret_cast<const uint32_t*>(ms.b->pixels)[kEdge + 1], 0xFF806040u) << "through memory";
  const auto copies = Calls(16);
  ASSERT_FALSE(copies.empty());
  EXPECT_EQ(copies.back().args[2], 2u) << "scaled: linear";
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

namespace target_replay_test {

TEST_F(GL_TARGET_REPLAY, AMultisampledTargetResolvesIntoTargetsAndMemory) {
  MULTISAMPLED ms;
  if (!ClearAndResolve(ms)) GTEST_SKIP() << "no four-sample surfaces on this device";
  EXPECT_EQ(ReadTexture(&ms.b->same)[kEdge * kEdge - 1], 0xFF806040u);
  EXPECT_EQ(ReadTexture(&ms.b->half)[5], 0xFF806040u) << "resolved, then scaled";
  EXPECT_EQ(reinterpret_cast<const uint32_t*>(ms.b->pixels)[kEdge + 1], 0xFF806040u) << "through memory";
}

}  // namespace target_replay_test
