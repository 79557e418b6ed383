// A texture block-compressed on the processor drawn on the OpenGL device
// (Mesa through EGL; skipped without an OpenGL 3.3 context): the DXT1
// chain built from four solid 4 x 4 quadrants reads back each quadrant's
// colour.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "render/device/headless_device.h"
#include "render/resource/dxt_compress.h"
#include "render/resource/format_convert.h"
#include "render/resource/gpu_resource.h"
#include "render/resource/texture.h"
#include "render/resource/texture_device.h"
#include "tests/render/scene/gl_draw_fixture.h"

namespace gl_dxt_draw_test {

using gl_draw_fixture::GL_DRAW_TEST;
using gl_draw_fixture::kSize;

class GL_DXT_DRAW : public GL_DRAW_TEST {};

// Colours a 5:6:5 endpoint holds exactly.
constexpr uint32_t kQuadrants[4] = {0xffff0000u, 0xff00ff00u, 0xff0000ffu, 0xffffffffu};

TEST_F(GL_DXT_DRAW, ADxt1ChainBuiltFromFourSolidQuadrantsDrawsEachQuadrantsColour) {
  Gfx_InitDeviceState(nullptr, nullptr);
  // The source: 8 x 8 A8R8G8B8 in the test's memory.
  GFX_TEXTURE source{};
  std::vector<uint32_t> pixels(8 * 8);
  for (uint32_t y = 0; y < 8; ++y)
    for (uint32_t x = 0; x < 8; ++x) pixels[y * 8 + x] = kQuadrants[(y / 4) * 2 + x / 4];
  ASSERT_EQ(Gfx_CreateTexture(&source, 21, 8, 8, 1, 1, 1, pixels.data(), 1, 0, nullptr, 0), 1);
  // The DXT1 texture with its levels in graphics memory.
  auto* texture = static_cast<GFX_TEXTURE*>(Gfx_AllocGraphicsMemory(sizeof(GFX_TEXTURE), 16));
  ASSERT_EQ(Gfx_CreateTexture(texture, Gfx_FourCC("DXT1"), 8, 8, 1, 1, 4, nullptr, 1, 0, nullptr, 0), 1);
  void* memory = Gfx_AllocGraphicsMemory(Gfx_GetTextureByteSize(texture), 16);
  Gfx_AttachTextureMemory(texture, memory);
  ASSERT_EQ(Arena_BuildDxtMipChain(texture, &source, 0, GFX_DXT_SOURCE_BGRA), 1);
  Gfx_CreateGpuObjectNow(&texture->device);
  Gfx_CreateDeviceTexture(texture);
  ASSERT_NE(Gfx_PeekGpuObject(&texture->device), 0u);

  NewFrame(0xff000000u);
  GFX_MATERIAL_DESC d = Description(1, 2, 1);
  d.texture = texture;
  d.min_filter = d.mag_filter = GFX_FILTER_POINT;
  d.address_u = d.address_v = GFX_ADDRESS_CLAMP;
  Quad(Gfx_SelectDefaultShader(&d, 0), 8, 8, 24, 24, 0xffffffffu);
  const std::vector<uint32_t> p = ReplayAndRead();
  // Each quadrant of the 16 x 16 quad, away from its edges.
  for (uint32_t q = 0; q < 4; ++q) {
    const uint32_t x = 8 + (q % 2) * 8 + 4, y = 8 + (q / 2) * 8 + 4;
    SCOPED_TRACE(testing::Message() << "quadrant " << q);
    ExpectNear(p[y * kSize + x], kQuadrants[q], "its colour");
  }
  ExpectNear(p[7 * kSize + 8], 0xff000000u, "outside");

  GFX_MATERIAL_DESC none = Description(1, 2, 1);
  Gfx_SelectDefaultShader(&none, 0);
  texture->last_use = 0;  // the test's frames are replayed in place
  Gfx_ReleaseTexture(texture);
  Gfx_FreeGraphicsMemory(memory);
  Gfx_FreeGraphicsMemory(texture);
  Gfx_ReleaseDeviceState();
}

}  // namespace gl_dxt_draw_test
