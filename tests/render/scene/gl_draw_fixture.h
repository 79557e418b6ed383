// Drawing on the OpenGL device (Mesa's software rasterizer through EGL),
// replayed on the test's thread and read back: a 32 x 32 back buffer (or
// the test's own size), the
// default shaders made, frames cleared with the screen's view. Tests skip
// without an OpenGL 3.3 core context.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/gpu/gl_device.h"
#include "render/command/command_frame.h"
#include "render/command/module_data.h"
#include "render/command/render_state.h"
#include "render/command/writer_group.h"
#include "render/command/writer_state.h"
#include "render/device/device_state.h"
#include "render/frame/device_setup.h"
#include "render/frame/frame_cycle.h"
#include "render/scene/materials/default_shader.h"
#include "render/scene/materials/material.h"
#include "render/scene/primitive_batch.h"
#include "render/scene/materials/shader_cache.h"

namespace gl_draw_fixture {

constexpr uint32_t kSize = 32;

struct PLAIN_VERTEX {
  float x, y, z;
  uint32_t colour;
  float u, v;
};

class GL_DRAW_TEST : public ::testing::Test {
 protected:
  void SetUp() override {
    m = Gfx_GetModuleData();
    kept_caps = m->caps;
    kept_device = m->shared_device;
    d3d = PlatformGl_CreateDirect3D(0);
    ASSERT_NE(d3d, nullptr);
    GPU_PRESENT_PARAMETERS p{};
    p.back_buffer_width = width;
    p.back_buffer_height = height;
    p.back_buffer_format = GPU_FMT_A8R8G8B8;
    p.back_buffer_count = 1;
    p.windowed = 1;
    p.enable_auto_depth_stencil = 1;
    p.auto_depth_stencil_format = GPU_FMT_D24S8;
    p.presentation_interval = GPU_PRESENT_INTERVAL_IMMEDIATE;
    if (d3d->CreateDevice(0, GPU_DEVTYPE_HAL, 0, GPU_CREATE_HARDWARE_VERTEXPROCESSING, &p, &device) != GPU_OK)
      GTEST_SKIP() << "no OpenGL 3.3 core context: " << PlatformGl_GetError();
    device->GetDeviceCaps(&m->caps);
    m->shared_device = device;
    kept_size[0] = m->back_buffer.width;
    kept_size[1] = m->back_buffer.height;
    Gfx_SetBackBufferSize(static_cast<int32_t>(width), static_cast<int32_t>(height));
    m->screen_view_stamp = 0;
    Gfx_ForgetShaderObjects();
    Gfx_ForgetVertexDeclarations();
    // Held for the whole test: the context stays current on this thread.
    ASSERT_EQ(Gfx_BeginDeviceAccess(), 1);
    held = 1;
    Gfx_ResetDeviceState(nullptr);
    for (GPU_HANDLE& cached : m->shader_cache) cached = 0xFFFFFFFFu;
    ASSERT_EQ(Gfx_MakeDefaultShaders(), 1);
    buffer = Gfx_GetCurrentCommandBuffer();
    ASSERT_NE(buffer, nullptr);
  }
  void TearDown() override {
    if (!device) {
      if (d3d) d3d->ReleaseObject();
      return;
    }
    if (writer) Gfx_EmptyCommandWriter(writer);
    if (buffer) buffer->frame_number = 0;  // a frame left unpresented is not in flight for later tests
    Gfx_ForgetShaderObjects();
    Gfx_ForgetVertexDeclarations();
    Gfx_ForgetQuadIndices();
    Gfx_ReleaseDynamicVertices();
    if (held) Gfx_EndDeviceAccess();
    m->shared_device = kept_device;
    m->caps = kept_caps;
    Gfx_SetBackBufferSize(kept_size[0], kept_size[1]);
    Gfx_ResetDeviceState(nullptr);
    device->BindThread();  // its objects go with the context current
    device->ReleaseDevice();
    d3d->ReleaseObject();
  }
  // A frame cleared to the colour, with the screen's view: pixel (x, y),
  // row 0 the top, through a matrix that carries the half-pixel offset the
  // device cancels.
  void NewFrame(uint32_t clear) {
    Gfx_ResetCommandBuffer(buffer, ++frame);
    writer = buffer->writers;
    // The module's screen view is the display's; this device's target is
    // smaller: the whole target is the viewport.
    Gfx_SetClipState(writer, nullptr);
    Gfx_ClearColor(writer, 0, 1.0f, 0, 0, clear, 1);
    const float s = 2.0f / width, t = 2.0f / height;
    const float screen[4][4] = {{s, 0, 0, 0}, {0, -t, 0, 0}, {0, 0, 1, 0}, {-1 - 0.5f * s, 1 + 0.5f * t, 0, 1}};
    Gfx_SetViewProjectionConstants(writer, screen);
  }
  void Quad(GFX_SCENE_NODE* node, float x0, float y0, float x1, float y1, uint32_t colour) {
    auto* v = reinterpret_cast<PLAIN_VERTEX*>(Gfx_BeginPrimitives(5, Gfx_GetPlainVertexLayout(), node, nullptr));
    ASSERT_NE(v, nullptr);
    v[0] = PLAIN_VERTEX{x0, y0, 0, colour, 0, 0};
    v[1] = PLAIN_VERTEX{x1, y0, 0, colour, 1, 0};
    v[2] = PLAIN_VERTEX{x0, y1, 0, colour, 0, 1};
    v[3] = PLAIN_VERTEX{x1, y1, 0, colour, 1, 1};
    Gfx_EndPrimitives(4);
  }
  std::vector<uint32_t> ReplayAndRead() {
    Gfx_SetReplayError("");
    Gfx_PresentCommandBuffer(buffer);
    EXPECT_STREQ(Gfx_GetReplayError(), "");
    std::vector<uint32_t> pixels(width * height, 0);
    GPU_HANDLE back = 0;
    EXPECT_EQ(device->GetBackBuffer(0, 0, &back), GPU_OK);
    EXPECT_EQ(device->GetRenderTargetData(back, pixels.data(), width * 4), GPU_OK);
    device->Release(back);
    return pixels;
  }
  static GFX_MATERIAL_DESC Description(uint32_t operation, uint32_t source, uint32_t destination) {
    GFX_MATERIAL_DESC d{};
    d.flags = GFX_DESC_ALL_PASSES | 15u << 1;
    d.colour0 = 0xffffffffu;
    d.alpha_function = 8;
    d.blend_operation = operation;
    d.source_blend = source;
    d.destination_blend = destination;
    return d;
  }
  static void ExpectNear(uint32_t got, uint32_t want, const char* what) {
    for (int shift = 0; shift < 24; shift += 8) {
      const int g = (got >> shift) & 255, w = (want >> shift) & 255;
      EXPECT_LE(std::abs(g - w), 2) << what << std::hex << " got " << got << " want " << want;
    }
  }

  // The back buffer's size; a test may set another before SetUp.
  uint32_t width = kSize, height = kSize;
  GFX_MODULE_DATA* m = nullptr;
  GPU_CAPS kept_caps{};
  int32_t kept_size[2] = {};
  GPU_DEVICE* kept_device = nullptr;
  GPU_DIRECT3D* d3d = nullptr;
  GPU_DEVICE* device = nullptr;
  GFX_COMMAND_BUFFER* buffer = nullptr;
  GFX_COMMAND_WRITER* writer = nullptr;
  uint32_t frame = 3000;
  int held = 0;
};

}  // namespace gl_draw_fixture
