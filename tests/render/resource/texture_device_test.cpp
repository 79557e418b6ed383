#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/memory/window.h"
#include "render/device/device_state.h"
#include "render/device/headless_device.h"
#include "render/device/headless_gpu.h"
#include "render/device/texture_limits.h"
#include "render/resource/format_convert.h"
#include "platform/gpu/gl_device.h"
#include "render/resource/pixel_convert.h"
#include "render/resource/texture_device.h"
#include "render/scene/scene_records.h"
#include "render/scene/materials/texture_slot.h"
#include <cstddef>
#include "render/command/module_data.h"
#include "render/command/render_state.h"
#include "render/command/writer_group.h"
#include "render/frame/device_setup.h"
#include "render/frame/frame_cycle.h"
#include "tests/support/pipeline_fixture.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace texture_device_test {

constexpr uint32_t kArgb = 21, kA8L8 = 51, kP8 = 41;

TEST(DEVICE_STATE, TwoInitsAndOneReleaseKeepBothDefaults) {
  const int users = Gfx_GetDeviceStateUsers();
  Gfx_InitDeviceState(nullptr, nullptr);
  Gfx_InitDeviceState(nullptr, nullptr);
  GFX_DEVICE_STATE* s = Gfx_GetDeviceState();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(Gfx_GetDeviceStateUsers(), users + 2);
  Gfx_ReleaseDeviceState();
  EXPECT_EQ(Gfx_GetTextureKind(&s->default_2d), GFX_TEXTURE_KIND_PLAIN);
  EXPECT_EQ(Gfx_GetTextureKind(&s->default_cube), GFX_TEXTURE_KIND_CUBE);
  EXPECT_EQ(s->default_2d.format, kArgb);
  EXPECT_EQ(s->default_2d.width, 8);
  EXPECT_EQ(Gfx_GetTextureByteSize(&s->default_cube), 6u * 8 * 8 * 4);
  const uint8_t* white = Gfx_GetTextureData(&s->default_cube);
  ASSERT_NE(white, nullptr);
  for (uint32_t i = 0; i < 6 * 8 * 8 * 4; ++i) ASSERT_EQ(white[i], 0xFF) << i;
  EXPECT_EQ(s->default_2d.device.type, 1);
  // The live list holds the two defaults, the newest first.
  EXPECT_EQ(s->sentinel.all_links.next, Window_ToOffset(&s->default_cube.all_links));
  EXPECT_EQ(s->default_cube.all_links.next, Window_ToOffset(&s->default_2d.all_links));
  EXPECT_EQ(s->default_2d.all_links.next, Window_ToOffset(&s->sentinel.all_links));
  EXPECT_EQ(s->max_texture_width, 65535);
  EXPECT_EQ(s->max_volume_depth, 255);
  Gfx_ReleaseDeviceState();
  EXPECT_EQ(Gfx_GetDeviceStateUsers(), users);
  if (users == 0) EXPECT_EQ(Gfx_GetTextureKind(&s->default_2d), 0u) << "the last release tears them down";
}

// While the state lives the replay's sampler rules read the texture's own
// sampler block and the configured anisotropy; after it, neither.
TEST(DEVICE_STATE, TheReplaysSamplerRulesAskTheTextureModuleWhileItLives) {
  if (Gfx_GetDeviceStateUsers() != 0) GTEST_SKIP() << "the state is already in use";
  Gfx_InitDeviceState(nullptr, nullptr);
  GFX_DEVICE_STATE* s = Gfx_GetDeviceState();
  ASSERT_NE(s, nullptr);
  const int32_t kept = s->max_anisotropy;
  s->max_anisotropy = 1;
  EXPECT_EQ(Gfx_GetSamplerBlock(&s->default_2d), &s->default_2d.sampler);
  EXPECT_EQ(Gfx_GetMaxAnisotropy(), 1u);
  s->max_anisotropy = 0;
  EXPECT_EQ(Gfx_GetMaxAnisotropy(), 1u) << "a configured 0 answers 1";

  s->max_anisotropy = kept;
  Gfx_ReleaseDeviceState();
  EXPECT_EQ(Gfx_GetSamplerBlock(&s->default_2d), nullptr);
}

TEST(DEVICE_STATE, SamplerStatesOfABindingComeFromItsTextureOrTheMatchingDefault) {
  Gfx_InitDeviceState(nullptr, nullptr);
  GFX_DEVICE_STATE* s = Gfx_GetDeviceState();
  struct BLOCK {
    GFX_TEXTURE texture;
    GFX_TEXTURE_SLOT slot;
    GFX_TEXTURE_BINDING binding;  // the slot's data block starts here
    uint32_t pad[3];
    uint32_t states[14];
  };
  void* memory = Window_AllocPages(sizeof(BLOCK), 1);
  BLOCK* b = new (memory) BLOCK();
  b->slot.binding_offset = 0;
  b->slot.sampler_offset = static_cast<uint16_t>(offsetof(BLOCK, states) - offsetof(BLOCK, binding));
  b->slot.settable = 1u << 6;  // the node sets the minification filter
  b->binding.slot = &b->slot;
  Gfx_CreateTexture(&b->texture, kArgb, 4, 4, 1, 1, 1, nullptr, 1, 0, nullptr, 0);
  const uint32_t defaults[14] = {15, 1, 2, 3, 0xAB, 3, 3, 5, 0, 0, 0, 1, 0, 256};
  Gfx_SetSamplerBlock(&b->texture, defaults);
  b->states[6] = 7;
  struct CASE {
    const char* what;
    GFX_TEXTURE* texture;
    uint16_t slot_flags;
    GFX_TEXTURE* applied;
  };
  const CASE cases[] = {
      {"its own texture", &b->texture, 0, &b->texture},
      {"none on a cube slot", nullptr, 4 << 9, &s->default_cube},
      {"none on a plain slot", nullptr, 2 << 9, &s->default_2d},
  };
  for (const CASE& c : cases) {
    b->slot.flags = c.slot_flags;
    EXPECT_EQ(Gfx_ApplySamplerStates(&b->binding, c.texture), c.applied) << c.what;
    EXPECT_EQ(b->states[6], 7u) << "settable: left to the node, " << c.what;
    EXPECT_EQ(b->states[11], 2u) << "sRGB decided when applied, " << c.what;
    EXPECT_GE(b->states[10], 1u) << c.what;
  }
  Gfx_ApplySamplerStates(&b->binding, &b->texture);
  EXPECT_EQ(b->states[1], 1u);
  EXPECT_EQ(b->states[4], 0xABu);
  EXPECT_EQ(b->states[5], 2u) << "anisotropic magnification becomes linear";
  EXPECT_EQ(b->states[7], 2u) << "a mip filter above linear becomes linear";
  EXPECT_EQ(b->states[10], 1u) << "anisotropy 0 becomes 1";
  // A texture whose data is still a reference takes the default.
  b->texture.flags |= GFX_TEXTURE_REFERENCE;
  b->slot.flags = 4 << 9;
  EXPECT_EQ(Gfx_ApplySamplerStates(&b->binding, &b->texture), &s->default_cube);
  b->texture.flags &= ~GFX_TEXTURE_REFERENCE;
  Gfx_ReleaseTexture(&b->texture);
  Window_FreePages(memory, sizeof(BLOCK));
  Gfx_ReleaseDeviceState();
}

// A texture record with its pixels and a cell, all in the window.
struct WINDOW_TEXTURE {
  struct BLOCK {
    GFX_TEXTURE texture;
    uint32_t cell;
    alignas(16) uint8_t pixels[8192];
    uint32_t palette[256];
  };
  WINDOW_TEXTURE() {
    memory = Window_AllocPages(sizeof(BLOCK), 1);
    block = new (memory) BLOCK();
  }
  ~WINDOW_TEXTURE() {
    Gfx_ReleaseTexture(&block->texture);
    for (int i = 0; i < 5; ++i) pipeline_fixture::PIPELINE::Frame();
    Gfx_WaitGpuIdle();
    Window_FreePages(memory, sizeof(BLOCK));
  }
  GFX_TEXTURE* Make(uint32_t format, uint32_t w, uint32_t h, uint32_t levels, uint32_t depth = 1, uint32_t faces = 1) {
    Gfx_CreateTexture(&block->texture, format, w, h, depth, faces, levels, block->pixels, 1, 0, nullptr, 0);
    for (uint32_t i = 0; i < sizeof(block->pixels); ++i) block->pixels[i] = static_cast<uint8_t>(i * 13 + 1);
    return &block->texture;
  }
  // A render target; multisampled (one level) it is a target surface.
  GFX_TEXTURE* MakeTarget(uint32_t format, uint32_t w, uint32_t h, uint32_t faces, uint32_t multisample,
                          uint32_t quality, int32_t with_pixels) {
    GFX_TEXTURE_OPTIONS options{};
    options.words[4] = multisample;
    options.words[5] = quality;
    options.words[7] = 1;
    Gfx_CreateRenderTarget(&block->texture, format, w, h, 1, faces, 1, &options, with_pixels ? block->pixels : nullptr, 0);
    std::memset(block->pixels, 0xC3, sizeof(block->pixels));
    return &block->texture;
  }
  // Asks for the object on the main thread; the next frame makes it.
  GPU_HANDLE Made() {
    Gfx_RequestGpuObject(&block->texture.device, 0, &block->cell);
    EXPECT_EQ(block->texture.device.state, GFX_GPU_CREATION_POSTED) << "not made on the main thread";
    pipeline_fixture::PIPELINE::Frame();
    Gfx_WaitGpuIdle();
    return block->cell;
  }
  void* memory;
  BLOCK* block;
};

class TEXTURE_DEVICE : public pipeline_fixture::PIPELINE_TEST {
 protected:
  void TearDown() override {
    Gfx_SetMaxTextureSize(0);
    PIPELINE_TEST::TearDown();
  }
  // Level bytes on the device, read under device access.
  std::vector<uint8_t> DeviceLevel(GPU_HANDLE object, uint32_t level, uint32_t bytes) {
    EXPECT_EQ(Gfx_BeginDeviceAccess(), 1);
    void* data = nullptr;
    uint32_t pitch = 0;
    std::vector<uint8_t> out;
    if (Gfx_GetThreadDevice()->LockRect(object, level, &data, &pitch, 0) == GPU_OK) {
      out.assign(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + bytes);
      Gfx_GetThreadDevice()->UnlockRect(object, level);
    }
    EXPECT_EQ(Gfx_EndDeviceAccess(), 1);
    return out;
  }
};

TEST_F(TEXTURE_DEVICE, AskedForOnTheMainThreadItIsMadeAndFilledOnPusherAndReadBack) {
  WINDOW_TEXTURE w;
  GFX_TEXTURE* t = w.Make(kArgb, 4, 4, 2);
  const GPU_HANDLE object = w.Made();
  ASSERT_NE(object, 0u);
  EXPECT_EQ(t->device.state, GFX_GPU_READY);
  EXPECT_EQ(t->device.request, GFX_GPU_REQUEST_NONE) << "creation's upload ran";
  const GPU_HEADLESS_OBJECT d = GpuHeadless_DescribeObject(device, object);
  EXPECT_EQ(d.width, 4u);
  EXPECT_EQ(d.format, kArgb);
  EXPECT_EQ(d.levels, 2u);
  EXPECT_EQ(DeviceLevel(object, 0, 64), std::vector<uint8_t>(w.block->pixels, w.block->pixels + 64));
  EXPECT_EQ(DeviceLevel(object, 1, 16), std::vector<uint8_t>(w.block->pixels + 64, w.block->pixels + 80));

  // The device's pixels change; a read-back now brings them into memory.
  ASSERT_EQ(Gfx_BeginDeviceAccess(), 1);
  void* data = nullptr;
  uint32_t pitch = 0;
  ASSERT_EQ(Gfx_GetThreadDevice()->LockRect(object, 0, &data, &pitch, 0), GPU_OK);
  std::memset(data, 0x5A, 64);
  Gfx_GetThreadDevice()->UnlockRect(object, 0);
  ASSERT_EQ(Gfx_EndDeviceAccess(), 1);
  Gfx_ReadBackTextureNow(t);
  EXPECT_EQ(t->device.request, GFX_GPU_REQUEST_NONE);
  EXPECT_EQ(w.block->pixels[0], 0x5A);
  EXPECT_EQ(w.block->pixels[63], 0x5A);
  EXPECT_NE(w.block->pixels[64], 0x5A) << "level 1 kept";
}

TEST_F(TEXTURE_DEVICE, DeviceObjectsAreMadeInWholeBlocksAndWithoutSkippedLevels) {
  struct CASE {
    const char* what;
    uint32_t format, w, h, levels;
    int32_t max_size;
    uint32_t device_format, device_w, device_h, device_levels, skipped;
  };
  const uint32_t dxt5 = Gfx_FourCC("DXT5"), dxt4 = Gfx_FourCC("DXT4"), dxt1 = Gfx_FourCC("DXT1"),
                 yuy2 = Gfx_FourCC("YUY2");
  const CASE cases[] = {
      {"DXT5 is made as DXT4", dxt5, 8, 8, 1, 0, dxt4, 8, 8, 1, 0},
      {"YUY2 width 5 is made 6 wide", yuy2, 5, 2, 1, 0, yuy2, 6, 2, 1, 0},
      {"DXT1 5 x 5 is made 8 x 8", dxt1, 5, 5, 1, 0, dxt1, 8, 8, 1, 0},
      {"6 levels, the top 2 above the limit", kArgb, 32, 32, 6, 8, kArgb, 8, 8, 4, 2},
  };
  for (const CASE& c : cases) {
    Gfx_SetMaxTextureSize(c.max_size);
    WINDOW_TEXTURE w;
    GFX_TEXTURE* t = w.Make(c.format, c.w, c.h, c.levels);
    const GPU_HANDLE object = w.Made();
    ASSERT_NE(object, 0u) << c.what;
    const GPU_HEADLESS_OBJECT d = GpuHeadless_DescribeObject(device, object);
    EXPECT_EQ(d.format, c.device_format) << c.what;
    EXPECT_EQ(d.width, c.device_w) << c.what;
    EXPECT_EQ(d.height, c.device_h) << c.what;
    EXPECT_EQ(d.levels, c.device_levels) << c.what;
    EXPECT_EQ((t->flags & GFX_TEXTURE_DROP_MASK) >> GFX_TEXTURE_DROP_SHIFT, c.skipped) << c.what;
    EXPECT_EQ(t->device.request, GFX_GPU_REQUEST_NONE) << c.what;
    if (c.skipped) {
      // Level 2 of the pixel memory is the device's level 0.
      EXPECT_EQ(DeviceLevel(object, 0, 256), std::vector<uint8_t>(Gfx_GetLevelData(t, 0, 2), Gfx_GetLevelData(t, 0, 2) + 256));
      ASSERT_EQ(Gfx_BeginDeviceAccess(), 1);
      EXPECT_EQ(Gfx_GetTextureSurface(t, object, 0, 1), 0u) << "a skipped level has no surface";
      const GPU_HANDLE first = Gfx_GetTextureSurface(t, object, 0, 2);
      EXPECT_EQ(GpuHeadless_DescribeObject(device, first).width, 8u) << "level 2 is the device's level 0";
      Gfx_ReleaseComObject(first);
      ASSERT_EQ(Gfx_EndDeviceAccess(), 1);
    }
  }
}

TEST_F(TEXTURE_DEVICE, OwnedPixelsAreFreedAfterTheirUpload) {
  WINDOW_TEXTURE w;
  GFX_TEXTURE* t = w.Make(kArgb, 4, 4, 1);
  uint8_t* copy = static_cast<uint8_t*>(Gfx_AllocGraphicsMemory(64, 16));
  std::memcpy(copy, w.block->pixels, 64);
  Gfx_SetTextureData(t, copy);
  t->flags |= GFX_TEXTURE_OWNS_DATA;
  const GPU_HANDLE object = w.Made();
  ASSERT_NE(object, 0u);
  EXPECT_EQ(Gfx_GetTextureData(t), nullptr) << "the device keeps the pixels";
  EXPECT_FALSE(t->flags & GFX_TEXTURE_OWNS_DATA);
  EXPECT_EQ(DeviceLevel(object, 0, 64), std::vector<uint8_t>(w.block->pixels, w.block->pixels + 64));
  ASSERT_EQ(Gfx_BeginDeviceAccess(), 1);
  int32_t lost = 1;
  EXPECT_EQ(Gfx_TransferTexture(t, GFX_TRANSFER_UPLOAD, &lost), 0) << "nothing left to upload";
  EXPECT_EQ(lost, 0);
  ASSERT_EQ(Gfx_EndDeviceAccess(), 1);
}

TEST_F(TEXTURE_DEVICE, AnArgbDeviceCopyConvertsBothWays) {
  // A8L8 held as A8R8G8B8 on the device: the upload expands, the read-back
  // converts back into A8L8 (not four bytes a texel into two).
  WINDOW_TEXTURE w;
  GFX_TEXTURE* t = w.Make(kA8L8, 2, 2, 1);
  t->flags |= GFX_TEXTURE_DEVICE_ARGB;
  const uint8_t texels[8] = {0x10, 0xFF, 0x20, 0x80, 0x30, 0x40, 0x40, 0x00};
  std::memcpy(w.block->pixels, texels, 8);
  const GPU_HANDLE object = w.Made();
  ASSERT_NE(object, 0u);
  EXPECT_EQ(GpuHeadless_DescribeObject(device, object).format, kArgb);
  const std::vector<uint8_t> argb = DeviceLevel(object, 0, 16);
  ASSERT_EQ(argb.size(), 16u);
  uint32_t first;
  std::memcpy(&first, argb.data(), 4);
  EXPECT_EQ(first, 0xFF101010u);
  ASSERT_EQ(Gfx_BeginDeviceAccess(), 1);
  void* data = nullptr;
  uint32_t pitch = 0;
  ASSERT_EQ(Gfx_GetThreadDevice()->LockRect(object, 0, &data, &pitch, 0), GPU_OK);
  static_cast<uint32_t*>(data)[1] = 0x80777777u;
  Gfx_GetThreadDevice()->UnlockRect(object, 0);
  ASSERT_EQ(Gfx_EndDeviceAccess(), 1);
  Gfx_ReadBackTextureNow(t);
  EXPECT_EQ(w.block->pixels[0], 0x10);
  EXPECT_EQ(w.block->pixels[2], 0x77);
  EXPECT_EQ(w.block->pixels[3], 0x80);
  EXPECT_EQ(w.block->pixels[8], static_cast<uint8_t>(8 * 13 + 1)) << "nothing written past the texture";

  // P8 through its palette; without one nothing is written.
  WINDOW_TEXTURE p;
  GFX_TEXTURE* indexed = p.Make(kP8, 4, 1, 1);
  indexed->flags |= GFX_TEXTURE_DEVICE_ARGB;
  for (uint32_t i = 0; i < 256; ++i) p.block->palette[i] = 0xFF000000u | i * 0x010101u;
  indexed->palette = reinterpret_cast<uint8_t*>(p.block->palette);
  const uint8_t idx[4] = {0, 7, 128, 255};
  std::memcpy(p.block->pixels, idx, 4);
  const GPU_HANDLE po = p.Made();
  ASSERT_NE(po, 0u);
  const std::vector<uint8_t> expanded = DeviceLevel(po, 0, 16);
  uint32_t px[4];
  std::memcpy(px, expanded.data(), 16);
  EXPECT_EQ(px[1], 0xFF070707u);
  EXPECT_EQ(px[3], 0xFFFFFFFFu);
  uint32_t out[4] = {};
  GFX_TEXTURE none = *indexed;
  std::memset(static_cast<void*>(&none.device), 0, sizeof(none.device));  // a copy: no record of its own
  none.palette = nullptr;
  EXPECT_EQ(Gfx_ExpandPixelsToArgb(idx, out, 4, 1, &none), 0);
  EXPECT_EQ(out[1], 0u);
}

// Every kind gets its own device object: plain and target surfaces, cube
// and volume textures, depth surfaces.
TEST_F(TEXTURE_DEVICE, EachKindIsMadeAsItsOwnDeviceObject) {
  using namespace gpu_object;
  struct CASE {
    const char* what;
    uint32_t kind;
    uint32_t format, w, h, depth, faces, levels;
    uint32_t device_kind, device_faces, device_depth, device_levels;
  };
  const CASE cases[] = {
      {"cube", GFX_TEXTURE_KIND_CUBE, kArgb, 4, 4, 1, 6, 2, kTexture, 6, 1, 2},
      {"volume", GFX_TEXTURE_KIND_VOLUME, kArgb, 4, 4, 4, 1, 3, kTexture, 1, 4, 3},
      {"plain surface", 1, kArgb, 4, 2, 1, 1, 1, kSurface, 1, 1, 0},
  };
  for (const CASE& c : cases) {
    WINDOW_TEXTURE w;
    GFX_TEXTURE* t = w.Make(c.format, c.w, c.h, c.levels, c.depth, c.faces);
    t->flags = (t->flags & ~GFX_TEXTURE_KIND_MASK) | c.kind;
    const GPU_HANDLE object = w.Made();
    ASSERT_NE(object, 0u) << c.what;
    const GPU_HEADLESS_OBJECT d = GpuHeadless_DescribeObject(device, object);
    EXPECT_EQ(d.kind, c.device_kind) << c.what;
    EXPECT_EQ(d.faces, c.device_faces) << c.what;
    EXPECT_EQ(d.depth, c.device_depth) << c.what;
    EXPECT_EQ(d.levels, c.device_levels) << c.what;
    EXPECT_EQ(t->device.request, GFX_GPU_REQUEST_NONE) << c.what << ": its upload ran";
    // What went up comes back: the device's bytes change, a read-back
    // brings them into memory.
    ASSERT_EQ(Gfx_BeginDeviceAccess(), 1);
    GPU_DEVICE* g = Gfx_GetThreadDevice();
    void* data = nullptr;
    uint32_t pitch = 0, slice = 0;
    if (c.kind == GFX_TEXTURE_KIND_CUBE) {
      for (uint32_t face = 0; face < 6; ++face) {
        ASSERT_EQ(g->LockCubeRect(object, face, 1, &data, &pitch, 0), GPU_OK);
        EXPECT_EQ(std::memcmp(data, Gfx_GetLevelData(t, face, 1), 16), 0) << "face " << face << " level 1";
        static_cast<uint8_t*>(data)[0] = static_cast<uint8_t>(0xE0 + face);
        g->UnlockCubeRect(object, face, 1);
      }
    } else if (c.kind == GFX_TEXTURE_KIND_VOLUME) {
      ASSERT_EQ(g->LockBox(object, 1, &data, &pitch, &slice, 0), GPU_OK);
      EXPECT_EQ(pitch, 8u);
      EXPECT_EQ(slice, 16u);
      EXPECT_EQ(std::memcmp(data, Gfx_GetLevelData(t, 0, 1), 32), 0) << "both slices of level 1";
      static_cast<uint8_t*>(data)[16] = 0xE5;
      g->UnlockBox(object, 1);
    } else {
      ASSERT_EQ(g->LockRect(object, 0, &data, &pitch, 0), GPU_OK);
      EXPECT_EQ(std::memcmp(data, Gfx_GetLevelData(t, 0, 0), 32), 0);
      static_cast<uint8_t*>(data)[0] = 0xE5;
      g->UnlockRect(object, 0);
    }
    ASSERT_EQ(Gfx_EndDeviceAccess(), 1);
    Gfx_ReadBackTextureNow(t);
    if (c.kind == GFX_TEXTURE_KIND_CUBE) {
      for (uint32_t face = 0; face < 6; ++face) EXPECT_EQ(Gfx_GetLevelData(t, face, 1)[0], 0xE0 + face) << face;
    } else if (c.kind == GFX_TEXTURE_KIND_VOLUME) {
      EXPECT_EQ(Gfx_GetLevelData(t, 0, 1)[16], 0xE5) << "the second slice";
    } else {
      EXPECT_EQ(Gfx_GetLevelData(t, 0, 0)[0], 0xE5);
    }
  }
}

// Targets that cannot have the samples asked for step down, quality first,
// then type; type 2 steps to none, not to the non-maskable 1.
TEST_F(TEXTURE_DEVICE, MultisampledTargetsStepDownToWhatTheDeviceMakes) {
  struct CASE {
    const char* what;
    uint32_t format;
    uint32_t device_type, device_quality;  // the device's limits
    uint32_t made_type, made_quality;
  };
  const CASE cases[] = {
      {"no multisampling at all", kArgb, 0, 0, 0, 0},
      {"three samples, no quality levels", kArgb, 3, 0, 3, 0},
      {"four samples at quality 1", kArgb, 4, 1, 4, 1},
      {"a depth surface", 75, 2, 0, 2, 0},
  };
  for (const CASE& c : cases) {
    GpuHeadless_SetMultisampleLimit(device, c.device_type, c.device_quality);
    WINDOW_TEXTURE w;
    GFX_TEXTURE* t = w.MakeTarget(c.format, 8, 8, 1, 4, 2, 0);
    const GPU_HANDLE object = w.Made();
    ASSERT_NE(object, 0u) << c.what;
    const GPU_HEADLESS_OBJECT d = GpuHeadless_DescribeObject(device, object);
    EXPECT_EQ(d.multisample, c.made_type) << c.what;
    EXPECT_EQ(d.quality, c.made_quality) << c.what;
    EXPECT_EQ((t->flags & GFX_TEXTURE_VALUE_MASK) >> GFX_TEXTURE_VALUE_SHIFT, c.made_type) << c.what << ": kept";
    EXPECT_EQ(t->option, c.made_quality) << c.what;
  }
  GpuHeadless_SetMultisampleLimit(device, 1, 0);
  WINDOW_TEXTURE w;
  w.MakeTarget(kArgb, 8, 8, 1, 1, 0, 0);
  EXPECT_EQ(GpuHeadless_DescribeObject(device, w.Made()).multisample, 1u) << "the non-maskable type is made";
  GpuHeadless_SetMultisampleLimit(device, 16, 0);
}

// A target never uploads; it starts cleared and reads back through a
// system-memory staging surface.
TEST_F(TEXTURE_DEVICE, RenderTargetsReadBackThroughStagingAndNeverUpload) {
  struct CASE {
    const char* what;
    uint32_t faces, multisample;
  };
  const CASE cases[] = {{"a target texture", 1, 0}, {"a target surface", 1, 2}, {"a target cube", 6, 0}};
  for (const CASE& c : cases) {
    WINDOW_TEXTURE w;
    GFX_TEXTURE* t = w.MakeTarget(kArgb, 4, 4, c.faces, c.multisample, 0, 1);
    const GPU_HANDLE object = w.Made();
    ASSERT_NE(object, 0u) << c.what;
    EXPECT_EQ(w.block->pixels[0], 0xC3) << c.what << ": creation uploads nothing into a target";
    ASSERT_EQ(Gfx_BeginDeviceAccess(), 1);
    GPU_DEVICE* g = Gfx_GetThreadDevice();
    int32_t lost = 1;
    GpuHeadless_ClearCalls(device);
    EXPECT_EQ(Gfx_TransferTexture(t, GFX_TRANSFER_UPLOAD, &lost), 1) << c.what;
    EXPECT_EQ(GpuHeadless_GetCallCount(device), 0u) << c.what << ": an upload touches nothing";
    for (uint32_t face = 0; face < c.faces; ++face) {
      const GPU_HANDLE s = Gfx_GetTextureSurface(t, object, face, 0);
      ASSERT_NE(s, 0u) << c.what;
      std::vector<uint32_t> pixels(16, 1);
      ASSERT_EQ(g->GetRenderTargetData(s, pixels.data(), 16), c.multisample ? GPU_INVALIDCALL : GPU_OK);
      if (!c.multisample) EXPECT_EQ(pixels[5], 0u) << c.what << ": a new target is cleared";
      const GPU_RECT corner{2, 2, 4, 4};
      EXPECT_EQ(g->ColorFill(s, &corner, 0xFF00FF00u + face), GPU_OK);
      g->Release(s);
    }
    ASSERT_EQ(Gfx_EndDeviceAccess(), 1);
    Gfx_ReadBackTextureNow(t);
    for (uint32_t face = 0; face < c.faces; ++face) {
      const uint32_t* read = reinterpret_cast<const uint32_t*>(Gfx_GetLevelData(t, face, 0));
      EXPECT_EQ(read[0], 0u) << c.what << " face " << face;
      EXPECT_EQ(read[15], 0xFF00FF00u + face) << c.what << " face " << face;
    }
  }
}

std::atomic<int32_t> replay_latch{0};
void HoldReplay(GFX_COMMAND_BUFFER*, void*) {
  while (!replay_latch.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// A texture sampled by a frame the GPU still replays is released only
// after that frame.
TEST_F(TEXTURE_DEVICE, ReleaseWaitsForTheFrameInFlightThatUsedIt) {
  WINDOW_TEXTURE w;
  GFX_TEXTURE* t = w.Make(kArgb, 4, 4, 1);
  replay_latch.store(0);
  Gfx_BeginFrame();
  GFX_COMMAND_BUFFER* frame = Gfx_GetModuleData()->current_buffer;
  Gfx_RecordSampler(Gfx_GetCommandWriter(), 0, t, 0);
  EXPECT_EQ(Gfx_GetTextureLastUse(t), frame->frame_number);
  ASSERT_NE(Gfx_AddFrameCallback(frame, &HoldReplay, nullptr, 1), nullptr);
  Gfx_EndFrame();
  std::atomic<int32_t> let_go{0};
  std::thread opener([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    let_go.store(1);
    replay_latch.store(1);
  });
  Gfx_ReleaseTexture(t);
  EXPECT_EQ(let_go.load(), 1) << "released while its frame was still replayed";
  EXPECT_EQ(Gfx_GetTextureKind(t), 0u);
  opener.join();
}

// Run-time textures are live-listed from creation to release; a device
// reset gives those of the default pool a fresh resource, made again on
// next use, and leaves the managed ones alone.
TEST_F(TEXTURE_DEVICE, ADeviceResetRemakesTheDefaultPoolTexturesOfTheLiveList) {
  auto listed = [](const GFX_TEXTURE* t) {
    const GFX_TEXTURE_LINKS* head = Gfx_GetTextureList();
    for (uint32_t at = head->next; at != Window_ToOffset(head);
         at = static_cast<GFX_TEXTURE_LINKS*>(Window_FromOffset(at))->next)
      if (at == Window_ToOffset(&t->all_links)) return true;
    return false;
  };
  WINDOW_TEXTURE target, managed;
  GFX_TEXTURE* rt = target.MakeTarget(kArgb, 8, 8, 1, 0, 0, 0);
  GFX_TEXTURE* plain = managed.Make(kArgb, 4, 4, 1);
  ASSERT_TRUE(listed(rt) && listed(plain));
  ASSERT_TRUE(rt->flags & GFX_TEXTURE_DEFAULT_POOL);
  ASSERT_FALSE(plain->flags & GFX_TEXTURE_DEFAULT_POOL);
  const GPU_HANDLE first = target.Made();
  const GPU_HANDLE kept = managed.Made();
  ASSERT_NE(first, 0u);
  ASSERT_NE(kept, 0u);
  Gfx_ResetDevice();
  EXPECT_EQ(rt->device.state, GFX_GPU_NOT_CREATED) << "no object until it is needed again";
  EXPECT_EQ(Gfx_PeekGpuObject(&plain->device), kept);
  for (int i = 0; i < 3; ++i) pipeline_fixture::PIPELINE::Frame();
  Gfx_WaitGpuIdle();
  EXPECT_EQ(GpuHeadless_DescribeObject(device, first).kind, 0u) << "the old object was released";
  EXPECT_NE(target.Made(), 0u) << "made again on request";
  Gfx_ReleaseTexture(plain);
  EXPECT_FALSE(listed(plain));
}

// The bindings that use a texture are its use nodes: a sampler change
// refreshes their copies; release detaches them, so they draw the default.
TEST_F(TEXTURE_DEVICE, BindingsAreTheTexturesUseNodes) {
  struct BLOCK {
    GFX_TEXTURE texture;
    GFX_TEXTURE_SLOT slot;
    GFX_TEXTURE_BINDING binding;
    uint32_t pad[3];
    uint32_t states[14];
  };
  void* memory = Window_AllocPages(sizeof(BLOCK), 1);
  BLOCK* b = new (memory) BLOCK();
  b->slot.sampler_offset = static_cast<uint16_t>(offsetof(BLOCK, states) - offsetof(BLOCK, binding));
  b->slot.flags = 2 << 9;
  b->binding.slot = &b->slot;
  Gfx_CreateTexture(&b->texture, kArgb, 4, 4, 1, 1, 1, nullptr, 1, 0, nullptr, 0);
  {
    UTIL_SCOPED_LOCK lock(*Gfx_GetTextureLock());
    Gfx_BindTexture(&b->binding, &b->texture, 0);
  }
  EXPECT_EQ(b->states[4], 0u);
  Gfx_SetTextureBorderColor(&b->texture, 0xFF123456u);
  EXPECT_EQ(b->states[4], 0xFF123456u) << "the user refreshed its copy";
  Gfx_ReleaseTexture(&b->texture);
  EXPECT_EQ(b->binding.texture.get(), nullptr) << "release detached the user";
  EXPECT_EQ(b->binding.next.get(), &b->binding);
  EXPECT_EQ(b->texture.users[0], 0u);
  EXPECT_EQ(Gfx_ApplySamplerStates(&b->binding, b->binding.texture.get()), Gfx_GetFallbackTexture0());
  Window_FreePages(memory, sizeof(BLOCK));
}

// On GL without s3tc (forced here) DXT blocks draw as this renderer's own
// decoders read them. Skips without a GL 3.3 core context.
TEST(GL_TEXTURE_DECODE, TheDecodedFallbackDrawsWhatOurDecodersRead) {
  GPU_DIRECT3D* d3d = PlatformGl_CreateDirect3D(0);
  ASSERT_NE(d3d, nullptr);
  GPU_PRESENT_PARAMETERS p{};
  p.back_buffer_width = p.back_buffer_height = 16;
  p.back_buffer_format = GPU_FMT_A8R8G8B8;
  p.back_buffer_count = 1;
  p.windowed = 1;
  p.presentation_interval = GPU_PRESENT_INTERVAL_IMMEDIATE;
  GPU_DEVICE* gl = nullptr;
  if (d3d->CreateDevice(0, GPU_DEVTYPE_HAL, 0, GPU_CREATE_HARDWARE_VERTEXPROCESSING, &p, &gl) != GPU_OK) {
    d3d->ReleaseObject();
    GTEST_SKIP() << "no OpenGL 3.3 core context: " << PlatformGl_GetError();
  }
  PlatformGl_SetBlockDecoder(Gfx_DecodeBlocks);
  PlatformGl_ForceS3tcFallback(1);
  constexpr uint32_t kSide = 8;
  for (const char* format : {"DXT1", "DXT5"}) {
    const uint32_t code = Gfx_FourCC(*reinterpret_cast<const char(*)[5]>(format));
    const uint32_t block_bytes = code == Gfx_FourCC("DXT1") ? 8 : 16;
    std::vector<uint8_t> blocks(4 * block_bytes);
    for (size_t i = 0; i < blocks.size(); ++i) blocks[i] = static_cast<uint8_t>(i * 89 + 17);
    GPU_HANDLE t = 0;
    ASSERT_EQ(gl->CreateTexture(kSide, kSide, 1, 0, code, GPU_POOL_MANAGED, &t), GPU_OK);
    void* data = nullptr;
    uint32_t pitch = 0;
    ASSERT_EQ(gl->LockRect(t, 0, &data, &pitch, 0), GPU_OK);
    std::memcpy(data, blocks.data(), blocks.size());
    ASSERT_EQ(gl->UnlockRect(t, 0), GPU_OK);
    std::vector<uint32_t> drawn(kSide * kSide), ours(kSide * kSide);
    ASSERT_EQ(gl->GetTextureData(t, 0, drawn.data(), kSide * 4), GPU_OK);
    for (uint32_t by = 0; by < 2; ++by)
      Gfx_DecodeBlocks(code, kSide * 4, blocks.data() + by * 2 * block_bytes, ours.data() + by * 4 * kSide, 2);
    EXPECT_EQ(drawn, ours) << format;
    gl->Release(t);
  }
  PlatformGl_ForceS3tcFallback(0);
  gl->ReleaseDevice();
  d3d->ReleaseObject();
}

// The options screen's current choice: the configured width within the
// device's (the headless device takes 8192).
TEST_F(TEXTURE_DEVICE, TheMaximumWidthIsTheConfiguredOneWithinTheDevices) {
  Gfx_SetMaxTextureSize(0);
  EXPECT_EQ(Gfx_GetMaxTextureSize(0), 0) << "none configured";
  EXPECT_EQ(Gfx_GetMaxTextureWidth(), 8192);
  Gfx_SetMaxTextureWidth(4096);
  Gfx_SetMaxTextureHeight(512);
  EXPECT_EQ(Gfx_GetMaxTextureWidth(), 4096);
  EXPECT_EQ(Gfx_GetMaxTextureSize(1), 512);
  EXPECT_EQ(Gfx_GetDeviceState()->max_texture_height, 512);
}

}  // namespace texture_device_test
