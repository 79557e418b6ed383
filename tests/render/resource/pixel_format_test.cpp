#include <gtest/gtest.h>

#include <cstring>

#include "render/device/headless_device.h"
#include "render/device/headless_gpu.h"
#include "render/resource/format_convert.h"
#include "render/resource/pixel_format.h"
#include "render/resource/texture_layout.h"

namespace pixel_format_test {

TEST(PIXEL_FORMAT, TableRowsAndTheFirstNameOfACode) {
  for (uint32_t i = 0; i < GFX_FORMAT_TABLE_ROWS; ++i) ASSERT_NE(GFX_FORMAT_TABLE.names[i], nullptr) << i;
  EXPECT_STREQ(GFX_FORMAT_TABLE.names[85], "CxV8U8");
  EXPECT_EQ(GFX_FORMAT_TABLE.codes[85], 117u);
  EXPECT_STREQ(GFX_FORMAT_TABLE.names[60], "DXN");
  EXPECT_EQ(GFX_FORMAT_TABLE.codes[60], Gfx_FourCC("DXN "));
  struct CASE {
    uint32_t code;
    const char* name;
  };
  const CASE cases[] = {{21, "A8R8G8B8"},           {25, "A1R5G5B5"},          {23, "R5G6B5"},
                        {Gfx_FourCC("DXT5"), "DXT5"}, {28, "UNKNOWN"},           {0, "UNKNOWN"},
                        {41, "INDEX8"},           {Gfx_FourCC("HLF3"), "B16G16R16F"}, {83, "D24FS8"},
                        {Gfx_FourCC("MET1"), "MULTI2_ARGB8"}, {102, "INDEX32"}};
  for (const CASE& c : cases) EXPECT_STREQ(Gfx_GetFormatName(c.code), c.name) << c.code;
}

TEST(PIXEL_FORMAT, BitsClassesAndBlockGeometry) {
  struct CASE {
    uint32_t code, bits, shift;
    int32_t indexed;
  };
  const CASE cases[] = {
      {Gfx_FourCC("DXN "), 8, 2, 0}, {Gfx_FourCC("DX5A"), 4, 2, 0}, {26, 16, 0, 0}, {30, 16, 0, 0},
      {0, 0, 0, 0},                  {100, 0, 0, 0},                {Gfx_FourCC("MET1"), 32, 0, 0},
      {Gfx_FourCC("YUY2"), 16, 1, 0}, {41, 8, 0, 1},                {Gfx_FourCC("IDX1"), 1, 0, 1},
      {Gfx_FourCC("FLT3"), 96, 0, 0}, {116, 128, 0, 0},             {20, 24, 0, 0}};
  for (const CASE& c : cases) {
    EXPECT_EQ(Gfx_GetFormatBits(c.code), c.bits) << c.code;
    EXPECT_EQ(Gfx_GetFormatBlockShift(c.code), c.shift) << c.code;
    EXPECT_EQ(Gfx_IsIndexedFormat(c.code), c.indexed) << c.code;
  }
  // Bits per block: 4 x 4 DXN is 16 bytes, DX5A 8.
  EXPECT_EQ(Gfx_GetFormatBits(Gfx_FourCC("DXN ")) * 16 / 8, 16u);
  EXPECT_EQ(Gfx_GetFormatBits(Gfx_FourCC("DX5A")) * 16 / 8, 8u);

  struct EXTENT {
    uint32_t code, width, height, level, across, rows;
  };
  const EXTENT extents[] = {{Gfx_FourCC("DXT1"), 5, 5, 0, 2, 2},   {Gfx_FourCC("DXT1"), 2, 2, 0, 1, 1},
                            {Gfx_FourCC("DXT1"), 256, 64, 9, 1, 1}, {Gfx_FourCC("YUY2"), 5, 3, 0, 3, 3},
                            {21, 256, 128, 3, 32, 16},              {21, 1, 1, 4, 1, 1},
                            {21, 8, 8, 40, 1, 1}};
  for (const EXTENT& e : extents) {
    GFX_TEXTURE t{};
    t.format = e.code, t.width = static_cast<uint16_t>(e.width), t.height = static_cast<uint16_t>(e.height);
    EXPECT_EQ(Gfx_GetLevelWidthInBlocks(&t, e.level), e.across) << e.code << " " << e.width << " " << e.level;
    EXPECT_EQ(Gfx_GetLevelHeightInBlocks(&t, e.level), e.rows) << e.code << " " << e.height << " " << e.level;
  }
}


// The headless device keeps a plain texture's levels in its own format,
// laid out in whole blocks.
TEST(PIXEL_FORMAT, HeadlessTextureLevelsLockInBlocksAndSampleThroughTheFastConverters) {
  GPU_DIRECT3D* d3d = GpuHeadless_CreateDirect3D(nullptr);
  GPU_PRESENT_PARAMETERS p{};
  p.back_buffer_width = p.back_buffer_height = 8;
  p.back_buffer_format = GPU_FMT_A8R8G8B8;
  p.windowed = 1;
  GPU_DEVICE* device = nullptr;
  ASSERT_EQ(d3d->CreateDevice(0, GPU_DEVTYPE_HAL, 0, 0, &p, &device), GPU_OK);
  struct CASE {
    uint32_t code, width, height, levels, level, pitch;
  };
  const CASE cases[] = {{Gfx_FourCC("DXT1"), 5, 5, 3, 0, 16}, {Gfx_FourCC("DXT1"), 5, 5, 3, 1, 8},
                        {Gfx_FourCC("DXT5"), 8, 8, 1, 0, 32}, {Gfx_FourCC("YUY2"), 5, 2, 1, 0, 12},
                        {21, 8, 4, 2, 1, 16},                 {23, 3, 3, 2, 0, 6}};
  for (const CASE& c : cases) {
    GPU_HANDLE t = 0;
    ASSERT_EQ(device->CreateTexture(c.width, c.height, c.levels, 0, c.code, GPU_POOL_MANAGED, &t), GPU_OK);
    void* data = nullptr;
    uint32_t pitch = 0;
    ASSERT_EQ(device->LockRect(t, c.level, &data, &pitch, 0), GPU_OK) << c.code;
    EXPECT_EQ(pitch, c.pitch) << c.code << " level " << c.level;
    EXPECT_NE(device->LockRect(t, c.level, &data, &pitch, 0), GPU_OK) << "one lock at a time";
    EXPECT_EQ(device->UnlockRect(t, c.level), GPU_OK);
    device->Release(t);
  }
  GPU_HANDLE t = 0;
  ASSERT_EQ(device->CreateTexture(3, 3, 1, 0, 23, GPU_POOL_MANAGED, &t), GPU_OK);
  void* data = nullptr;
  uint32_t pitch = 0;
  ASSERT_EQ(device->LockRect(t, 0, &data, &pitch, 0), GPU_OK);
  std::memset(data, 0xFF, pitch * 3);
  ASSERT_EQ(device->UnlockRect(t, 0), GPU_OK);
  uint32_t argb[9] = {};
  ASSERT_EQ(device->GetTextureData(t, 0, argb, 12), GPU_OK);
  for (uint32_t v : argb) EXPECT_EQ(v, 0xFFFFFFFFu);
  device->Release(t);
  device->ReleaseDevice();
  d3d->ReleaseObject();
}


TEST(TEXTURE_LAYOUT, CubeFaceDirections) {
  const float r = 0.70710678f;  // a corner's axis share on one edge
  struct CASE {
    float u, v, face, x, y, z;
  };
  const CASE cases[] = {
      {0.5f, 0.5f, 0, 1, 0, 0},  {0.5f, 0.5f, 1, -1, 0, 0}, {0.5f, 0.5f, 2, 0, 1, 0},  {0.5f, 0.5f, 3, 0, -1, 0},
      {0.5f, 0.5f, 4, 0, 0, 1},  {0.5f, 0.5f, 5, 0, 0, -1}, {1.0f, 0.5f, 0, r, 0, -r}, {0.5f, 0.0f, 4, 0, r, r},
      {1.0f, 0.5f, 5, -r, 0, -r}, {0.5f, 0.5f, 4.9f, 0, 0, 1}, {0.5f, 0.5f, 7, 1, 0, 0}, {0.5f, 0.5f, -1, 1, 0, 0},
  };
  for (const CASE& c : cases) {
    const float in[3] = {c.u, c.v, c.face};
    float out[4] = {9, 9, 9, 9};
    Gfx_GetCubeFaceDirection(in, out);
    EXPECT_NEAR(out[0], c.x, 1e-6f) << c.face << " " << c.u << " " << c.v;
    EXPECT_NEAR(out[1], c.y, 1e-6f) << c.face << " " << c.u << " " << c.v;
    EXPECT_NEAR(out[2], c.z, 1e-6f) << c.face << " " << c.u << " " << c.v;
    EXPECT_EQ(out[3], 0.0f);
  }
}

}  // namespace pixel_format_test
