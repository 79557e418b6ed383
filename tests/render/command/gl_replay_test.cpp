// A frame recorded through the writer and replayed on the OpenGL device
// (Mesa's software rasterizer through EGL, off screen): blending, the
// colour-write mask and a two-pass block read back as the device states
// say. Skips with a message where the machine gives no OpenGL 3.3 context.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/gpu/gl_device.h"
#include "render/command/command_frame.h"
#include "render/command/draw_recording.h"
#include "tests/render/command/replay_device_fixture.h"

namespace gl_replay_test {

using replay_device_fixture::REPLAY_DEVICE_TEST;

class GL_REPLAY : public REPLAY_DEVICE_TEST {
 protected:
  GPU_DIRECT3D* MakeDirect3D() override { return PlatformGl_CreateDirect3D(0); }
  int32_t SkipWithoutDevice() override { return 1; }
  const char* WhyNoDevice() override { return PlatformGl_GetError(); }

  void Shaders() {
    ASSERT_EQ(device->CreateVertexShader("in vec3 kz_position;\n"
                                         "void main() { gl_Position = vec4(kz_position, 1.0); }\n",
                                         &vs),
              GPU_OK)
        << PlatformGl_GetError();
    ASSERT_EQ(device->CreatePixelShader("uniform vec4 kz_ps_constants[256];\nout vec4 colour;\n"
                                        "void main() { colour = kz_ps_constants[0]; }\n",
                                        &ps),
              GPU_OK)
        << PlatformGl_GetError();
    for (auto [kind, shader] : {std::pair{GFX_CMD_SET_VERTEX_SHADER, vs}, std::pair{GFX_CMD_SET_PIXEL_SHADER, ps}})
      Gfx_PutCommandWord(Gfx_AppendCommand(writer, kind, 4), shader);
  }
  // A quad over one quarter of the target (column, row from the top) in
  // the colour given as pixel constant 0.
  void Quad(int column, int row, const float colour[4]) {
    Gfx_SetPixelConstant(writer, 0, colour, 1);
    Draw(column, row);
  }
  void Draw(int column, int row) {
    const float x0 = column ? 0.0f : -1.0f, y0 = row ? -1.0f : 0.0f;
    const float v[4][3] = {{x0, y0 + 1, 0.5f}, {x0 + 1, y0 + 1, 0.5f}, {x0 + 1, y0, 0.5f}, {x0, y0, 0.5f}};
    Gfx_DrawPrimitives(writer, GFX_PRIMITIVE_QUADS, 4, v, sizeof(v[0]), 0);
  }
  uint32_t Pixel(const std::vector<uint32_t>& pixels, int column, int row) const {
    return pixels[(row * 32 + 16) * 64 + column * 32 + 16];
  }
  static void Near(uint32_t pixel, uint32_t expected) {
    for (int shift : {0, 8, 16, 24}) {
      const int a = static_cast<int>((pixel >> shift) & 0xFF), b = static_cast<int>((expected >> shift) & 0xFF);
      EXPECT_LE(std::abs(a - b), 2) << std::hex << pixel << " against " << expected << " at bit " << std::dec << shift;
    }
  }
  void TearDown() override {
    if (device) {
      device->Release(vs);
      device->Release(ps);
    }
    REPLAY_DEVICE_TEST::TearDown();
  }

  GPU_HANDLE vs = 0, ps = 0;
};

TEST_F(GL_REPLAY, BlendColourMaskAndATwoPassBlockReadBackWithinTwo) {
  Shaders();
  Gfx_ClearColor(writer, 0, 1.0f, 0, 0, 0xFF000000u, 1);  // after the frame's defaults
  Gfx_SetRenderState(writer, GFX_RS_SLOT_ZENABLE, 0, 1);
  const float red[4] = {1, 0, 0, 1}, half_blue[4] = {0, 0, 1, 0.5f}, white[4] = {1, 1, 1, 1};
  const float quarter_red[4] = {0.25f, 0, 0, 0}, quarter_green[4] = {0, 0.25f, 0, 0};
  // Top left: red, then half blue blended over it.
  Quad(0, 0, red);
  Gfx_SetRenderState(writer, 13, 1, 1);  // ALPHABLENDENABLE
  Gfx_SetRenderState(writer, 6, 5, 1);   // SRCBLEND: source alpha
  Gfx_SetRenderState(writer, 7, 6, 1);   // DESTBLEND: one minus source alpha
  Quad(0, 0, half_blue);
  Gfx_SetRenderState(writer, 13, 0, 1);
  // Top right: white through a green-only mask.
  Gfx_SetRenderState(writer, GFX_RS_SLOT_COLORWRITE, 0x2, 1);
  Quad(1, 0, white);
  Gfx_SetRenderState(writer, GFX_RS_SLOT_COLORWRITE, 0xF, 1);
  // Bottom left: two passes adding a quarter of red, then of green.
  Gfx_SetRenderState(writer, 13, 1, 1);
  Gfx_SetRenderState(writer, 6, 2, 1);  // one
  Gfx_SetRenderState(writer, 7, 2, 1);  // one
  Gfx_BeginPasses(writer, 2);
  Gfx_SetPassMask(writer, 1);
  Gfx_SetPixelConstant(writer, 0, quarter_red, 1);
  Gfx_SetPassMask(writer, 2);
  Gfx_SetPixelConstant(writer, 0, quarter_green, 1);
  Gfx_SetPassMask(writer, 3);
  Draw(0, 1);
  Gfx_EndPasses(writer);
  Replay();
  EXPECT_STREQ(Gfx_GetReplayError(), "");
  GPU_HANDLE back = 0;
  ASSERT_EQ(device->GetBackBuffer(0, 0, &back), GPU_OK);
  std::vector<uint32_t> pixels(64 * 64);
  ASSERT_EQ(device->GetRenderTargetData(back, pixels.data(), 64 * 4), GPU_OK);
  device->Release(back);
  Near(Pixel(pixels, 0, 0), 0xBF800080u);  // blend over red; alpha as blended
  Near(Pixel(pixels, 1, 0), 0xFF00FF00u);  // green only
  Near(Pixel(pixels, 0, 1), 0xFF404000u);  // one pass of each quarter
  Near(Pixel(pixels, 1, 1), 0xFF000000u);
}

}  // namespace gl_replay_test
