// Mip chains rendered on the OpenGL device (Mesa through EGL; skipped
// without an OpenGL 3.3 context): each level drawn from the one before
// through a scratch target smaller than level 1 and copied into the
// texture, within 1 of the processor's 2 x 2 box filter; a cube's faces
// each from their own; a volume's slices from two slices above.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/memory/window.h"
#include "render/command/render_targets.h"
#include "render/device/headless_device.h"
#include "render/resource/texture_device.h"
#include "tests/render/scene/gl_draw_fixture.h"

namespace gl_mip_levels_test {

using gl_draw_fixture::GL_DRAW_TEST;

constexpr uint32_t kEdge = 64, kLevels = 7;

struct BLOCK {
  GFX_TEXTURE texture;
  GFX_TEXTURE scratch;
  alignas(16) uint8_t pixels[kEdge * kEdge * 4 * 2];
};

class GL_MIP_LEVELS : public GL_DRAW_TEST {};

// The largest channel difference between a level and the 2 x 2 box filter
// of the w x w level above it.
int WorstAgainstBoxFilter(const uint32_t* above, const uint32_t* got, uint32_t w) {
  const uint32_t half = w / 2;
  int worst = 0;
  for (uint32_t y = 0; y < half; ++y)
    for (uint32_t x = 0; x < half; ++x)
      for (int shift = 0; shift < 32; shift += 8) {
        uint32_t sum = 0;
        for (uint32_t k = 0; k < 4; ++k) sum += (above[(2 * y + k / 2) * w + 2 * x + k % 2] >> shift) & 0xFF;
        const int want = static_cast<int>((sum + 2) / 4), have = static_cast<int>((got[y * half + x] >> shift) & 0xFF);
        worst = std::max(worst, std::abs(want - have));
      }
  return worst;
}

TEST_F(GL_MIP_LEVELS, EachRenderedMipLevelIsWithinOneOfTheBoxFilter) {
  Gfx_InitDeviceState(nullptr, nullptr);
  void* memory = Window_AllocPages(sizeof(BLOCK), 1);
  BLOCK* b = new (memory) BLOCK();
  ASSERT_EQ(Gfx_CreateTexture(&b->texture, 21, kEdge, kEdge, 1, 1, kLevels, b->pixels, 1, 0, nullptr, 0), 1);
  ASSERT_EQ(Gfx_CreateRenderTarget(&b->scratch, 21, 16, 16, 1, 1, 1, nullptr, nullptr, 0), 1);
  auto* level0 = reinterpret_cast<uint32_t*>(b->pixels);
  for (uint32_t y = 0; y < kEdge; ++y)
    for (uint32_t x = 0; x < kEdge; ++x)
      level0[y * kEdge + x] = 0xFF000000u | ((x * 4) & 0xFF) << 16 | ((y * 4) & 0xFF) << 8 | ((x * y * 7) & 0xFF);
  for (GFX_TEXTURE* t : {&b->texture, &b->scratch}) Gfx_CreateGpuObjectNow(&t->device);
  Gfx_CreateDeviceTexture(&b->texture);
  NewFrame(0xFF000000u);
  Gfx_SetColorAndDepthTargets(writer, &b->scratch, nullptr, 0, 0, 0);
  GFX_MATERIAL_DESC d = Description(1, 2, 1);
  d.min_filter = d.mag_filter = 2;  // linear: each sample averages the 2 x 2 texels it sits between
  d.mip_filter = 1;
  d.address_u = d.address_v = 3;
  Gfx_RenderMipLevels(writer, &b->texture, &d, 0, 0, 1, kLevels - 1, 1, 1);
  ReplayAndRead();
  // The processor's chain from level 0, each level from the one before.
  uint32_t w = kEdge;
  const uint32_t* above = level0;
  for (uint32_t level = 1; level < kLevels; ++level) {
    SCOPED_TRACE(level);
    const auto* got = reinterpret_cast<const uint32_t*>(b->pixels + Gfx_GetTextureLevelOffset(&b->texture, level));
    EXPECT_LE(WorstAgainstBoxFilter(above, got, w), 1);
    above = got;
    w /= 2;
  }
  // The shader lets go of the texture before it goes.
  GFX_MATERIAL_DESC none = Description(1, 2, 1);
  Gfx_SelectDefaultShader(&none, 0);
  for (GFX_TEXTURE* t : {&b->texture, &b->scratch}) {
    t->last_use = 0;
    Gfx_ReleaseTexture(t);
  }
  Window_FreePages(memory, sizeof(BLOCK));
  Gfx_ReleaseDeviceState();
}

// Six faces of their own patterns, 16 x 16 through an 8 x 8 scratch
// target: every face's levels come from that face (one face's shading or
// a flipped face would miss the filter by far).
constexpr uint32_t kCubeEdge = 16, kCubeLevels = 5;
struct CUBE_BLOCK {
  GFX_TEXTURE texture;
  GFX_TEXTURE scratch;
  alignas(16) uint8_t pixels[6 * kCubeEdge * kCubeEdge * 4 * 2];
};

TEST_F(GL_MIP_LEVELS, EachCubeFaceIsFilteredFromItsOwnLevelAbove) {
  Gfx_InitDeviceState(nullptr, nullptr);
  void* memory = Window_AllocPages(sizeof(CUBE_BLOCK), 1);
  CUBE_BLOCK* b = new (memory) CUBE_BLOCK();
  ASSERT_EQ(Gfx_CreateTexture(&b->texture, 21, kCubeEdge, kCubeEdge, 1, 6, kCubeLevels, b->pixels, 1, 0, nullptr, 0),
            1);
  ASSERT_EQ(Gfx_GetTextureKind(&b->texture), GFX_TEXTURE_KIND_CUBE);
  ASSERT_EQ(Gfx_CreateRenderTarget(&b->scratch, 21, 8, 8, 1, 1, 1, nullptr, nullptr, 0), 1);
  for (uint32_t face = 0; face < 6; ++face) {
    auto* level0 = reinterpret_cast<uint32_t*>(Gfx_GetLevelData(&b->texture, face, 0));
    for (uint32_t y = 0; y < kCubeEdge; ++y)
      for (uint32_t x = 0; x < kCubeEdge; ++x)
        level0[y * kCubeEdge + x] = 0xFF000000u | ((face * 40 + x * 13) & 0xFF) << 16 |
                                    ((y * 15 + x * face) & 0xFF) << 8 | ((x * y * (face + 3)) & 0xFF);
  }
  for (GFX_TEXTURE* t : {&b->texture, &b->scratch}) Gfx_CreateGpuObjectNow(&t->device);
  Gfx_CreateDeviceTexture(&b->texture);
  NewFrame(0xFF000000u);
  Gfx_SetColorAndDepthTargets(writer, &b->scratch, nullptr, 0, 0, 0);
  GFX_MATERIAL_DESC d = Description(1, 2, 1);
  d.min_filter = d.mag_filter = 2;
  d.mip_filter = 1;
  d.address_u = d.address_v = 3;
  Gfx_RenderMipLevels(writer, &b->texture, &d, 0, 5, 1, kCubeLevels - 1, 1, 1);
  ReplayAndRead();
  for (uint32_t face = 0; face < 6; ++face) {
    uint32_t w = kCubeEdge;
    const auto* above = reinterpret_cast<const uint32_t*>(Gfx_GetLevelData(&b->texture, face, 0));
    for (uint32_t level = 1; level < kCubeLevels; ++level) {
      SCOPED_TRACE(testing::Message() << "face " << face << " level " << level);
      const auto* got = reinterpret_cast<const uint32_t*>(Gfx_GetLevelData(&b->texture, face, level));
      EXPECT_LE(WorstAgainstBoxFilter(above, got, w), 1);
      above = got;
      w /= 2;
    }
  }
  GFX_MATERIAL_DESC none = Description(1, 2, 1);
  Gfx_ApplyDefaultShader(Gfx_GetDefaultShader(GFX_DEFAULT_CUBE), &none);
  for (GFX_TEXTURE* t : {&b->texture, &b->scratch}) {
    t->last_use = 0;
    Gfx_ReleaseTexture(t);
  }
  Window_FreePages(memory, sizeof(CUBE_BLOCK));
  Gfx_ReleaseDeviceState();
}

// 16 x 16 x 8 through an 8 x 8 scratch target: each slice of each level
// within 1 of the average of the 2 x 2 x 2 texels above it (one slice
// above when the level above has one). A sample off the boundary of two
// slices, or the same-numbered slice, misses by far on these slices.
constexpr uint32_t kVolumeEdge = 16, kVolumeDepth = 8, kVolumeLevels = 5;
struct VOLUME_BLOCK {
  GFX_TEXTURE texture;
  GFX_TEXTURE scratch;
  alignas(16) uint8_t pixels[kVolumeEdge * kVolumeEdge * kVolumeDepth * 4 * 2];
};

TEST_F(GL_MIP_LEVELS, EachVolumeSliceIsTheAverageOfTwoSlicesAbove) {
  Gfx_InitDeviceState(nullptr, nullptr);
  void* memory = Window_AllocPages(sizeof(VOLUME_BLOCK), 1);
  VOLUME_BLOCK* b = new (memory) VOLUME_BLOCK();
  ASSERT_EQ(Gfx_CreateTexture(&b->texture, 21, kVolumeEdge, kVolumeEdge, kVolumeDepth, 1, kVolumeLevels, b->pixels, 1,
                              0, nullptr, 0),
            1);
  ASSERT_EQ(Gfx_GetTextureKind(&b->texture), GFX_TEXTURE_KIND_VOLUME);
  ASSERT_EQ(Gfx_CreateRenderTarget(&b->scratch, 21, 8, 8, 1, 1, 1, nullptr, nullptr, 0), 1);
  auto* level0 = reinterpret_cast<uint32_t*>(b->pixels);
  for (uint32_t z = 0; z < kVolumeDepth; ++z)
    for (uint32_t y = 0; y < kVolumeEdge; ++y)
      for (uint32_t x = 0; x < kVolumeEdge; ++x)
        level0[(z * kVolumeEdge + y) * kVolumeEdge + x] =
            0xFF000000u | ((z * 36 + x * 3) & 0xFF) << 16 | ((y * 15 + z * 11) & 0xFF) << 8 | ((z & 1) * 200 + x);
  for (GFX_TEXTURE* t : {&b->texture, &b->scratch}) Gfx_CreateGpuObjectNow(&t->device);
  Gfx_CreateDeviceTexture(&b->texture);
  NewFrame(0xFF000000u);
  Gfx_SetColorAndDepthTargets(writer, &b->scratch, nullptr, 0, 0, 0);
  GFX_MATERIAL_DESC d = Description(1, 2, 1);
  d.min_filter = d.mag_filter = 2;
  d.mip_filter = 1;
  d.address_u = d.address_v = 3;
  Gfx_RenderMipLevels(writer, &b->texture, &d, 0, 0, 1, kVolumeLevels - 1, 1, 1);
  ReplayAndRead();
  const auto size = [](uint32_t v, uint32_t l) { return std::max(v >> l, 1u); };
  for (uint32_t level = 1; level < kVolumeLevels; ++level) {
    const uint32_t pw = size(kVolumeEdge, level - 1), pd = size(kVolumeDepth, level - 1);
    const uint32_t w = size(kVolumeEdge, level), depth = size(kVolumeDepth, level);
    const auto* above = reinterpret_cast<const uint32_t*>(Gfx_GetLevelData(&b->texture, 0, level - 1));
    const auto* got = reinterpret_cast<const uint32_t*>(Gfx_GetLevelData(&b->texture, 0, level));
    for (uint32_t z = 0; z < depth; ++z) {
      SCOPED_TRACE(testing::Message() << "level " << level << " slice " << z);
      int worst = 0;
      for (uint32_t y = 0; y < w; ++y)
        for (uint32_t x = 0; x < w; ++x)
          for (int shift = 0; shift < 32; shift += 8) {
            uint32_t sum = 0, n = 0;
            for (uint32_t k = 0; k < 8; ++k) {
              const uint32_t sz = 2 * z + (k >> 2);
              if (sz >= pd) continue;
              sum += (above[(sz * pw + 2 * y + (k >> 1 & 1)) * pw + 2 * x + (k & 1)] >> shift) & 0xFF;
              ++n;
            }
            const int want = static_cast<int>((sum + n / 2) / n);
            const int have = static_cast<int>((got[(z * w + y) * w + x] >> shift) & 0xFF);
            worst = std::max(worst, std::abs(want - have));
          }
      EXPECT_LE(worst, 1);
    }
  }
  GFX_MATERIAL_DESC none = Description(1, 2, 1);
  Gfx_ApplyDefaultShader(Gfx_GetDefaultShader(GFX_DEFAULT_VOLUME), &none);
  for (GFX_TEXTURE* t : {&b->texture, &b->scratch}) {
    t->last_use = 0;
    Gfx_ReleaseTexture(t);
  }
  Window_FreePages(memory, sizeof(VOLUME_BLOCK));
  Gfx_ReleaseDeviceState();
}

}  // namespace gl_mip_levels_test
